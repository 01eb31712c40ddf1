/*
 * Builds a table of stock exits per product and product group over a period, optionally for one
 * cost centre, and prints it with CostCentreExitsReport. build reads the exits through the shared
 * Atualiza query and looks up each distinct product once in Produtos. It merges the exits of one
 * product and group into a single row and sorts the table by CCusto and Nome. print checks the
 * period, runs build with progress, sets the report's titles and previews it. The window stays
 * open afterwards.
 */
#include "reports/CostCentreExitsWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "reports/CostCentreExitsReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QScopeGuard>

namespace CostCentreExits {

// CUSTO holds whichever price was chosen, not only the cost, and CCUSTO receives the product's
// classe.
WorkTable makeTable()
{
    using T = WorkTable::Type;
    return WorkTable({{QStringLiteral("CODIGO"), T::Text, 14},
                      {QStringLiteral("NOME"), T::Text, 30},
                      {QStringLiteral("SAIDA"), T::Float},
                      {QStringLiteral("CUSTO"), T::Float},
                      {QStringLiteral("CCUSTO"), T::Text, 12}});
}

// Between dates, only rows with a positive saida; the zero is passed quoted.
QString exitsSql(const QString &first, const QString &last, const QString &centre)
{
    QStringList lines = {QStringLiteral("Select * "), QStringLiteral("from EstFic "),
                         QStringLiteral("where ( data between ") + SqlDate(first) + QStringLiteral(" and ")
                             + SqlDate(last) + QStringLiteral(") and saida >") + QuoteSql(QStringLiteral("0"))};
    // A centre of "0" means every centre, so no CCusto condition is added.
    if (centre != QLatin1String("0"))
        lines << QStringLiteral("and CCusto = ") + QuoteSql(centre);
    return lines.join(QLatin1Char('\n'));
}

QString centreOf(const QString &listText) { return QString::number(Parse::integer(ReportCommon::listCode(listText))); }

void build(WorkTable &rows, const QString &first, const QString &last, const QString &centre, Price price,
           const std::function<void(int, int)> &progress)
{
    // The table is emptied first, so rows from an earlier print never mix in.
    rows.recreate();
    SharedQuery &exits = DB->Atualiza;
    // The shared query is closed before its statement changes.
    exits.close();
    exits.setSql(exitsSql(first, last, centre));
    exits.open();

    // Each product is read once per print, and its row for a group is found
    // by a hash of code and group: the cost stays that of the queries.
    struct Product
    {
        QString nome, classe;
        QVariant price;
    };
    QHash<QString, Product> products;
    QHash<QString, int> rowOf;
    // The chosen price decides which Produtos column fills CUSTO: custo, valor or medio.
    const QString priceColumn = price == Price::Cost   ? QStringLiteral("custo")
                                : price == Price::Sale ? QStringLiteral("valor")
                                                       : QStringLiteral("medio");
    const int codeField = rows.fieldIndex(QStringLiteral("CODIGO")), nameField = rows.fieldIndex(QStringLiteral("NOME")),
              exitField = rows.fieldIndex(QStringLiteral("SAIDA")), priceField = rows.fieldIndex(QStringLiteral("CUSTO")),
              groupField = rows.fieldIndex(QStringLiteral("CCUSTO"));
    const int codeColumn = exits.columnOf(QStringLiteral("codigo"));
    const int exitColumn = exits.columnOf(QStringLiteral("saida"));
    const int count = exits.count();
    for (int i = 0; i < count; ++i) {
        const QString code = exits.cell(i, codeColumn).toString();
        // A blank code is skipped before the progress call, so it neither adds a row nor advances
        // the bar.
        if (code.trimmed().isEmpty())
            continue;
        if (progress)
            progress(i + 1, count);
        auto known = products.constFind(code);
        // Only the first exit of a code queries Produtos; when the product is missing, its price
        // stays null.
        if (known == products.constEnd()) {
            DB->RunOnQuery(QStringLiteral("produtos"),
                           QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(code),
                           QStringLiteral("open"));
            const SharedQuery &q = DB->Produtos;
            known = products.insert(code, {q.text(QStringLiteral("nome")), q.text(QStringLiteral("classe")),
                                           q.isEmpty() ? QVariant() : q.value(priceColumn)});
        }
        const double quantity = exits.cell(i, exitColumn).toDouble();
        // The 0x1f separator keeps code "12" with class "3" apart from code "1" with class "23".
        const QString key = code + QChar(0x1f) + known->classe;
        const auto found = rowOf.constFind(key);
        // A repeated product and group only adds to the quantity: exits of 2 and 5 become one row
        // of 7.
        if (found != rowOf.constEnd()) {
            rows.set(*found, exitField, rows.number(*found, exitField) + quantity);
            continue;
        }
        const int r = rows.append();
        rowOf.insert(key, r);
        // A value the table refuses raises AppError; that field keeps its default and the row
        // stays.
        const auto put = [&](int field, const QVariant &value) {
            try {
                rows.set(r, field, value);
            } catch (const AppError &) {
                // the field stays at its default
            }
        };
        put(codeField, code);
        put(nameField, known->nome);
        put(exitField, quantity);
        put(priceField, known->price);
        put(groupField, known->classe);
    }
    // This order matches the report's grouping on CCUSTO, with names in order inside each group.
    rows.setIndexFieldNames(QStringLiteral("CCusto;Nome"));
}

} // namespace CostCentreExits

CostCentreExitsWindow::CostCentreExitsWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Relatorio por Centro de Custo (Saida)"),
                   QStringLiteral("Relatório p/Centro Custo")),
      m_table(CostCentreExits::makeTable())
{
    setObjectName(QStringLiteral("TFormBalCen"));
    setStandardPrintHint();

    const Period period = addPeriod();
    m_first = period.first;
    m_last = period.last;

    m_centre = addList(QStringLiteral("Centro de Custo"));

    const auto prices = addChoice(QStringLiteral("| Usar valores |"), "UsarValores",
                                  {{"RadioButton1", QStringLiteral("Valor de custo")},
                                   {"RadioButton2", QStringLiteral("Valor de venda")},
                                   {"RadioButton3", QStringLiteral("Cusro medio")}});
    m_cost = prices[0];
    m_sale = prices[1];
    m_average = prices[2];
    m_cost->setChecked(true);

    addProgress();

    // An item for every cost centre, so a run over all of them needs no
    // cost centre of code 0 in the register.
    m_centre->addItem(QStringLiteral("000000  -  Todos"));
    DB->RunOnQuery(QStringLiteral("genero"), QStringLiteral("select * from genero"), QStringLiteral("open"));
    SharedQuery &centres = DB->Genero;
    for (centres.first(); !centres.eof(); centres.next())
        m_centre->addItem(Format::FormatFloat(QStringLiteral("000000"), centres.number(QStringLiteral("codigo")))
                          + QStringLiteral("  -  ") + centres.text(QStringLiteral("genero")));
    // The all-centres item is selected by default.
    m_centre->setCurrentIndex(0);

    // Enter moves from the first date to the last, then to the centre list, then to the print
    // button.
    auto *enter = new EnterChain(this);
    enter->link(m_first, m_last);
    enter->link(m_last, m_centre);
    enter->link(m_centre, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &CostCentreExitsWindow::print);
}

void CostCentreExitsWindow::print()
{
    // The table is emptied even when the period is invalid, so a refused print leaves no old rows
    // behind.
    m_table.recreate();
    // The period is required; without it the button does nothing.
    if (!Parse::tryDate(m_last->text()) || !Parse::tryDate(m_first->text()))
        return;
    printButton()->setEnabled(false);
    // A failed statement must not leave the window unable to print again.
    const auto enableAgain = qScopeGuard([this] { printButton()->setEnabled(true); });
    resetProgress();
    const QString first = m_first->text(), last = m_last->text();
    // Sale and average are checked first; anything else means cost.
    const CostCentreExits::Price price = m_sale->isChecked()      ? CostCentreExits::Price::Sale
                                         : m_average->isChecked() ? CostCentreExits::Price::Average
                                                                  : CostCentreExits::Price::Cost;
    // The progress callback gets the record number and the total count of exits.
    CostCentreExits::build(m_table, first, last, CostCentreExits::centreOf(m_centre->currentText()), price,
                           [this](int recNo, int count) { advanceProgress(recNo, count); });

    // The layout reads m_table by reference; the table is a member, so it outlives the layout,
    // which is destroyed when print returns.
    CostCentreExitsReport layout(m_table);
    layout.setPeriod(QStringLiteral("Periodo de ") + first + QStringLiteral(" a ") + last);
    layout.setCentre(m_centre->currentText());
    layout.setPriceTitle(price == CostCentreExits::Price::Sale      ? QStringLiteral("Venda")
                         : price == CostCentreExits::Price::Average ? QStringLiteral("Medio")
                                                                    : QStringLiteral("Custo"));
    present(layout);
}
