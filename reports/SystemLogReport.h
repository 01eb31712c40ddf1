// The printed system log: who entered, left and moved stock, and when, newest first.
#pragma once

#include "reports/engine/ReportEngine.h"

class SharedQuery;

// Layout of the system log: A4 portrait, Arial 10. The title band (first page
// only) carries the title, "Empresa.:" with the company, the date and time of
// the print and the column captions; then one line per LOGS row of the query,
// each column as stored. No totals.
class SystemLogReport : public Report
{
public:
    // rows: the LOGS rows as read (ID, DATA, HISTORICO, USUARIO). Creating
    // the layout opens the data module's company query.
    explicit SystemLogReport(const SharedQuery &rows);
    ~SystemLogReport() override;

    // The text at the left under the title ("Empresa.:" + the company).
    void setCompanyLine(const QString &text);
    QString companyLine() const;

private:
    class Rows;
    Rows *m_rows;
};
