/*
 * Builds the SQL of the entry listing and sets up the shared movement listing window with it. The
 * window passes the typed invoice and dates to statement, shows the period as "first a last", and
 * hands the opened rows with that text to an EntryListingReport.
 */
#include "reports/EntryListingWindow.h"

#include "data/SqlLiterals.h"
#include "reports/EntryListingReport.h"

namespace EntryListing {

QString statement(const QString &invoice, const QString &first, const QString &last)
{
    const QString select = QStringLiteral("Select codigo,DATA,entrada,saida,valor,nfiscal,historico from estfic where ");
    // Only ledger lines whose entrada is not "0" count as entries.
    const QString entries = QStringLiteral(" entrada <> ") + QuoteSql(QStringLiteral("0"));
    const QString period = MovementListing::periodCondition(QStringLiteral("data"), first, last);
    // For all invoices there is no invoice filter; otherwise the Nfiscal test comes first and is
    // joined to the entries test by " and ".
    if (MovementListing::allInvoices(invoice))
        return select + entries + period;
    return select + QStringLiteral("Nfiscal = ") + QuoteSql(invoice) + QStringLiteral(" and ") + entries + period;
}

} // namespace EntryListing

namespace {

MovementListingWindow::Config entries()
{
    MovementListingWindow::Config c;
    c.objectName = QStringLiteral("TFormEntrada");
    c.caption = QStringLiteral("Listagem de Entrada no estoque");
    c.stripTitle = QStringLiteral("Entrada no Estoque");
    c.periodCaption = QStringLiteral("Periodo de ");
    c.checksLastDate = true;
    c.statement = &EntryListing::statement;
    c.periodText = [](const QString &first, const QString &last) { return first + QStringLiteral(" a ") + last; };
    c.makeLayout = [](const SharedQuery &rows, const QString &period) {
        return std::make_unique<EntryListingReport>(rows, period);
    };
    return c;
}

} // namespace

EntryListingWindow::EntryListingWindow(QWidget *parent) : MovementListingWindow(parent, entries()) {}
