/*
 * Builds the SQL of the exit listing and sets up the shared movement listing window for exits.
 * Each estfic row with an exit is left-joined to its product for the name and the product's valor,
 * renamed venda. The opened rows go to an ExitListingReport, with the first date as the period
 * text.
 */
#include "reports/ExitListingWindow.h"

#include "data/SqlLiterals.h"
#include "reports/ExitListingReport.h"

namespace ExitListing {

QString statement(const QString &invoice, const QString &first, const QString &last)
{
    const QString columns = QStringLiteral(
        "Select a.codigo,a.DATA,a.entrada,a.saida,a.valor,a.nfiscal,a.historico,b.codigo,b.nome,b.valor as venda from ");
    // Only rows whose saida is not "0" count as exits.
    const QString exits = QStringLiteral(" a.saida <> ") + QuoteSql(QStringLiteral("0"));
    // The first date is known good; a bad last date stops the statement here.
    const QString period = MovementListing::periodCondition(QStringLiteral("a.data"), first, last);
    // The left join keeps an exit whose product row is missing, with b's columns null. With all
    // invoices the where clause holds only the exits test and the period; otherwise the Nfiscal
    // test comes first.
    if (MovementListing::allInvoices(invoice))
        return columns + QStringLiteral("estfic  a left join produtoS  b on a.codigo = b.codigo where ") + exits + period;
    return columns + QStringLiteral("estfic   a left join produtoS  b on a.codigo = b.codigo where Nfiscal = ")
           + QuoteSql(invoice) + QStringLiteral(" and ") + exits + period;
}

} // namespace ExitListing

namespace {

MovementListingWindow::Config exits()
{
    MovementListingWindow::Config c;
    c.objectName = QStringLiteral("TFormRelSai");
    c.caption = QStringLiteral("Relatorio de Saida");
    c.stripTitle = QStringLiteral("Saida do Estoque");
    c.periodCaption = QStringLiteral("Periodo ");
    c.checksLastDate = false;
    c.statement = &ExitListing::statement;
    // The header shows only the first date, while statement still receives both dates to limit the
    // rows.
    c.periodText = [](const QString &first, const QString &) { return first; };
    c.makeLayout = [](const SharedQuery &rows, const QString &period) {
        return std::make_unique<ExitListingReport>(rows, period);
    };
    return c;
}

} // namespace

ExitListingWindow::ExitListingWindow(QWidget *parent) : MovementListingWindow(parent, exits()) {}
