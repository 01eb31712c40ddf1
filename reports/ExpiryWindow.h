// The expiry window: the products in stock whose expiry date has come by a given day.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <QDate>
#include <functional>

class QLineEdit;

// Rows of the expiry report: the products in stock whose expiry date lies
// from 1 January 2001 to the chosen day, by group and name.
namespace Expiry {

QString productsSql(const QDate &until);
void build(WorkTable &rows, const QDate &until, const std::function<void(int recNo, int recordCount)> &progress = {});

} // namespace Expiry

// "Relatório de Produto por data de validade": the expiry report's selection
// window. It closes itself once the report has been printed or shown.
//
// Object names: MaskEdit1 "Data para verificação"; the output choice
// (OpcaoImpressora / OpcaoVideo); BitBtn1 "&Imprimir", BitBtn2 "&Retornar".
class ExpiryWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit ExpiryWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QLineEdit *m_date;
    WorkTable m_table;
};
