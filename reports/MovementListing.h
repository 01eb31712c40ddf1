// What the entry and exit listings share: one invoice or all of them, over a period.
#pragma once

#include "reports/engine/ReportWindow.h"

#include <QString>
#include <functional>
#include <memory>

class FieldHooks;
class QLineEdit;
class Report;
class SharedQuery;

// The selection window of the entry and exit listings: "N.Fiscal N." (0 for
// every invoice), the period, "&Imprimir" and "&Retorna". Printing checks
// the dates, opens the listing's statement on the shared query "atualiza",
// previews the layout over it and closes the window; the shared queries are
// closed whenever it closes.
//
// "&Imprimir" is disabled while a print runs; when a print stops on an error
// it stays disabled until the operator goes back into one of the dates.
//
// Object names: Edit1 N.Fiscal N., MaskEdit1 and MaskEdit2 the period,
// BitBtn1 "&Imprimir", BitBtn2 "&Retorna".
class MovementListingWindow : public ReportWindow
{
    Q_OBJECT
public:
    struct Config
    {
        QString objectName;
        QString caption;
        QString stripTitle;
        QString periodCaption; // before the first date
        // The entries read both dates before anything else; the exits only
        // the first, and a bad last date stops the statement being built.
        bool checksLastDate = true;
        // The statement for an invoice number as typed ("0" or blank around
        // it: every invoice), from and to dd/mm/yy.
        std::function<QString(const QString &invoice, const QString &first, const QString &last)> statement;
        // The period as the layout prints it after "PERIODO DE".
        std::function<QString(const QString &first, const QString &last)> periodText;
        std::function<std::unique_ptr<Report>(const SharedQuery &rows, const QString &period)> makeLayout;
    };

    void print();

protected:
    MovementListingWindow(QWidget *parent, const Config &config);

private:
    Config m_config;
    FieldHooks *m_hooks;
    QLineEdit *m_invoice;
    QLineEdit *m_first;
    QLineEdit *m_last;
};

namespace MovementListing {

// True when the invoice field asks for every invoice: "0", blanks around it or not.
bool allInvoices(const QString &invoice);
// The period condition of both listings, on the ledger's date column as the
// statement names it ("data" or "a.data").
QString periodCondition(const QString &column, const QString &first, const QString &last);

} // namespace MovementListing
