/*
 * Builds and prints the balance by supplier for a period. The window offers two dates and a
 * supplier list read from the fornecedor table, and print passes them to SupplierBalance::build.
 * build opens the products of one supplier or all of them. It then hands them to
 * MonthlyBalance::buildRows with the period, an index per row keyed on fornecedor, and the product
 * columns to copy into the work table. SupplierBalanceReport then lays out those rows, and the
 * window closes once they are shown.
 */
#include "reports/SupplierBalanceWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "reports/MonthlyBalanceWindow.h"
#include "reports/SupplierBalanceReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace SupplierBalance {

WorkTable makeTable()
{
    using T = WorkTable::Type;
    return WorkTable({{QStringLiteral("Codigo"), T::Text, 14},
                      {QStringLiteral("Nome"), T::Text, 40},
                      {QStringLiteral("Referencia"), T::Text, 16},
                      {QStringLiteral("fornecedor"), T::Integer},
                      {QStringLiteral("NomeForne"), T::Text, 35},
                      {QStringLiteral("Custo"), T::Float},
                      {QStringLiteral("estoque"), T::Float},
                      {QStringLiteral("Entrada"), T::Float},
                      {QStringLiteral("Saida"), T::Float},
                      {QStringLiteral("Controle"), T::Float},
                      {QStringLiteral("Index"), T::Text, 50}});
}

QString supplierOf(const QString &listText)
{
    int supplier = 0;
    if (!Parse::tryInteger(ReportCommon::listCode(listText), &supplier))
        supplier = 0;
    return QString::number(supplier);
}

QString productsSql(const QString &supplier)
{
    // "0" stands for all suppliers, so no where clause is added.
    if (supplier == QLatin1String("0"))
        return QStringLiteral("select * from Produtos ");
    // The number is quoted as a literal rather than pasted in bare.
    return QStringLiteral("select * from Produtos where fornecedor = ") + QuoteSql(supplier);
}

void build(WorkTable &rows, const QString &supplier, const QDate &first, const QDate &last,
           const std::function<void(int, int)> &progress)
{
    DB->RunOnQuery(QStringLiteral("Produtos"), productsSql(supplier), QStringLiteral("open"));
    // Products without a supplier are grouped with supplier 0, where their
    // Index puts them, not in a group of their own between its rows.
    const auto supplier0 = [](const SharedQuery &products, int row) {
        return QVariant(MonthlyBalance::codeNumber(products.valueAt(row, QStringLiteral("fornecedor"))));
    };
    // Each entry pairs a table field with a products column; the fornecedor entry also carries
    // supplier0 to compute its value.
    MonthlyBalance::buildRows(
        rows, DB->Produtos, first, last,
        [](const SharedQuery &products, int row) {
            // Each row's Index is built from its fornecedor, which puts the rows in supplier order
            // for the report's groups.
            return MonthlyBalance::numberedIndex(products, row, QStringLiteral("fornecedor"));
        },
        {{QStringLiteral("Nome"), QStringLiteral("nome")},
         {QStringLiteral("Referencia"), QStringLiteral("referencia")},
         {QStringLiteral("fornecedor"), QStringLiteral("fornecedor"), supplier0},
         {QStringLiteral("NomeForne"), QStringLiteral("NomeForne")},
         {QStringLiteral("Custo"), QStringLiteral("custo")}},
        progress);
}

} // namespace SupplierBalance

SupplierBalanceWindow::SupplierBalanceWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Estoque por Fornecedor"), QStringLiteral("Estoque por Fornecedor")),
      m_table(SupplierBalance::makeTable())
{
    setObjectName(QStringLiteral("TFormEstFor"));
    setStandardPrintHint();

    const Period period = addPeriod();
    m_first = period.first;
    m_last = period.last;

    m_supplier = addList(QStringLiteral("Fornecedores"));

    addProgress();

    // The first entry stands for all suppliers, and supplierOf turns it into "0".
    m_supplier->addItem(QStringLiteral("00000 - Todos"));
    DB->RunOnQuery(QStringLiteral("fornecedor"), QStringLiteral("select * from fornecedor order by nome"),
                   QStringLiteral("open"));
    SharedQuery &suppliers = DB->Fornecedor;
    // Suppliers are listed by name, each with its code padded to five digits, so code 42 shows as
    // "00042 - name".
    for (suppliers.first(); !suppliers.eof(); suppliers.next())
        m_supplier->addItem(Format::FormatFloat(QStringLiteral("00000"), suppliers.number(QStringLiteral("codigo")))
                            + QStringLiteral(" - ") + suppliers.text(QStringLiteral("nome")));
    m_supplier->setCurrentIndex(0);

    // Enter moves from the first date to the last, then to the supplier list, then to the print
    // button.
    auto *enter = new EnterChain(this);
    enter->link(m_first, m_last);
    enter->link(m_last, m_supplier);
    enter->link(m_supplier, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &SupplierBalanceWindow::print);
}

void SupplierBalanceWindow::print()
{
    // Emptied before the dates are checked, so a run stopped by a bad date leaves no rows from the
    // last run.
    m_table.recreate();
    QDate first, last;
    // The period is required; without it the button does nothing.
    if (!Parse::tryDate(m_last->text(), &last) || !Parse::tryDate(m_first->text(), &first))
        return;
    // Reached only when both dates parse.
    resetProgress();
    SupplierBalance::build(m_table, SupplierBalance::supplierOf(m_supplier->currentText()), first, last,
                           [this](int recNo, int count) { advanceProgress(recNo, count); });
    SupplierBalanceReport layout(m_table);
    present(layout);
    // Closes the window once the report has been shown.
    accept();
}
