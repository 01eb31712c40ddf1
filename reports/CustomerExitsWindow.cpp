/*
 * Turns one customer's ledger movements into a priced work table and prints it. build reads every
 * estfic row of the customer and keeps those dated inside the period. It looks each product up
 * once through a cache, writes one row per movement with the price column the user chose, and then
 * orders the rows by Data. The window collects the period, the customer and the price kind. print
 * checks them, disables the print button while building, and hands the table to a
 * CustomerExitsReport whose headers it fills with the price title, customer and period.
 */
#include "reports/CustomerExitsWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "reports/CustomerExitsReport.h"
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

namespace CustomerExits {

WorkTable makeTable()
{
    using T = WorkTable::Type;
    // CUSTO holds whichever price was chosen, not only the cost; the report's price title says
    // which one.
    return WorkTable({{QStringLiteral("CODIGO"), T::Text, 14},
                      {QStringLiteral("Data"), T::Date},
                      {QStringLiteral("NOME"), T::Text, 40},
                      {QStringLiteral("SAIDA"), T::Float},
                      {QStringLiteral("Historico"), T::Text, 30},
                      {QStringLiteral("UNIDADE"), T::Text, 3},
                      {QStringLiteral("LOCACAO"), T::Text, 5},
                      {QStringLiteral("CUSTO"), T::Float}});
}

// The statement takes every movement of the customer whatever its date; build filters out those
// outside the period.
QString movementsSql(const QString &customerCode)
{
    return QStringLiteral("select codigo,entrada,data, historico,saida,nfiscal from estfic where cliente = ")
           + QuoteSql(customerCode);
}

void build(WorkTable &rows, const QString &customerCode, const QDate &first, const QDate &last, Price price,
           const std::function<void(int, int)> &progress)
{
    rows.recreate();
    DB->RunOnQuery(QStringLiteral("atualiza"), movementsSql(customerCode), QStringLiteral("open"));
    const SharedQuery &moves = DB->Atualiza;

    // Each product is read once per print, however many of its movements
    // the customer has.
    struct Product
    {
        QString nome, unidade, locacao;
        // Null when no product has the code, so the row's price stays empty.
        QVariant price;
    };
    QHash<QString, Product> products;
    // Each price kind maps to a products column: Cost to custo, Sale to valor, Average to medio.
    const QString priceColumn = price == Price::Cost   ? QStringLiteral("custo")
                                : price == Price::Sale ? QStringLiteral("valor")
                                                       : QStringLiteral("medio");
    auto field = [&](const char *name) { return rows.fieldIndex(QLatin1String(name)); };
    const int codeField = field("CODIGO"), dateField = field("Data"), nameField = field("NOME"),
              exitField = field("SAIDA"), historyField = field("Historico"), unitField = field("UNIDADE"),
              placeField = field("LOCACAO"), priceField = field("CUSTO");
    auto column = [&](const char *name) { return moves.columnOf(QLatin1String(name)); };
    const int codeColumn = column("codigo"), dateColumn = column("data"), historyColumn = column("historico"),
              exitColumn = column("saida");
    const int count = moves.count();
    for (int i = 0; i < count; ++i) {
        // Progress counts every movement read, including those outside the period.
        if (progress)
            progress(i + 1, count);
        const QDate day = moves.cell(i, dateColumn).toDate();
        // A movement with no valid date is skipped; first and last are both inclusive.
        if (!day.isValid() || day < first || day > last)
            continue;
        const QString code = moves.cell(i, codeColumn).toString();
        // A blank code is looked up as product "0", but the row keeps the code as read.
        const QString key = code.trimmed().isEmpty() ? QStringLiteral("0") : code;
        auto known = products.constFind(key);
        if (known == products.constEnd()) {
            // Only a code's first movement queries produtos. Later movements reuse the copied
            // values, so reopening this query for another code does not change them.
            DB->RunOnQuery(QStringLiteral("produtos"),
                           QStringLiteral("select * from produtos where codigo = ") + QuoteSql(key),
                           QStringLiteral("open"));
            const SharedQuery &q = DB->Produtos;
            known = products.insert(key, {q.text(QStringLiteral("nome")), q.text(QStringLiteral("unidade")),
                                          q.text(QStringLiteral("locacao")),
                                          q.isEmpty() ? QVariant() : q.value(priceColumn)});
        }
        const int r = rows.append();
        const auto put = [&](int f, const QVariant &value) {
            try {
                rows.set(r, f, value);
            } catch (const AppError &) {
                // the field stays at its default
            }
        };
        put(codeField, code);
        put(dateField, day);
        put(nameField, known->nome);
        const QVariant exit = moves.cell(i, exitColumn);
        // A null exit is stored as 0, so every row holds a quantity.
        put(exitField, exit.isNull() ? QVariant(0.0) : exit);
        put(historyField, moves.cell(i, historyColumn));
        put(unitField, known->unidade);
        put(placeField, known->locacao);
        put(priceField, known->price);
    }
    // The report groups by day, which needs the rows in date order.
    rows.setIndexFieldNames(QStringLiteral("Data"));
}

} // namespace CustomerExits

CustomerExitsWindow::CustomerExitsWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Balancete por Cliente (Saida)"), QStringLiteral("Balancete por Cliente (Saida)")),
      m_table(CustomerExits::makeTable())
{
    setObjectName(QStringLiteral("TFormBalCli"));
    setStandardPrintHint();

    const Period period = addPeriod();
    m_first = period.first;
    m_last = period.last;

    m_customer = addList(QStringLiteral("Clientes"));

    // Three price kinds, with cost checked at the start.
    const auto prices = addChoice(QStringLiteral("| Selecione |"), "Selecione",
                                  {{"RadioButton1", QStringLiteral("Valor Custo")},
                                   {"RadioButton2", QStringLiteral("Valor Venda")},
                                   {"RadioButton3", QStringLiteral("Valor C Medio")}});
    m_cost = prices[0];
    m_sale = prices[1];
    m_average = prices[2];
    m_cost->setChecked(true);

    addProgress();

    DB->RunOnQuery(QStringLiteral("clientes"), QStringLiteral("select * from clientes order by nome"),
                   QStringLiteral("open"));
    SharedQuery &customers = DB->Clientes;
    // Each item reads like "000005  -  OFICINA": the code padded to six digits, two spaces on each
    // side of the dash, and at most 20 characters of the name.
    for (customers.first(); !customers.eof(); customers.next())
        m_customer->addItem(Format::FormatFloat(QStringLiteral("000000"), customers.number(QStringLiteral("codigo")))
                            + QStringLiteral("  -  ") + customers.text(QStringLiteral("nome")).left(20));
    // The first customer by name is chosen; with no customers, print returns without building.
    m_customer->setCurrentIndex(0);

    // The links run first date, last date, customer list, print button, in that order.
    auto *enter = new EnterChain(this);
    enter->link(m_first, m_last);
    enter->link(m_last, m_customer);
    enter->link(m_customer, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &CustomerExitsWindow::print);
}

void CustomerExitsWindow::print()
{
    // The table is cleared before the checks, so a refused print leaves it empty.
    m_table.recreate();
    QDate first, last;
    // The period is required, and a customer to report on; without them the
    // button does nothing.
    if (!Parse::tryDate(m_last->text(), &last) || !Parse::tryDate(m_first->text(), &first)
        || m_customer->count() == 0)
        return;
    // The button stays disabled during the build and the print; the guard below turns it back on
    // however print exits.
    printButton()->setEnabled(false);
    // A failed statement must not leave the window unable to print again.
    const auto enableAgain = qScopeGuard([this] { printButton()->setEnabled(true); });
    resetProgress();
    // Sale and average are tested first; if neither is checked, the price is cost.
    const CustomerExits::Price price = m_sale->isChecked()      ? CustomerExits::Price::Sale
                                       : m_average->isChecked() ? CustomerExits::Price::Average
                                                                : CustomerExits::Price::Cost;
    // listCode gives the customer code from the chosen item's text.
    CustomerExits::build(m_table, ReportCommon::listCode(m_customer->currentText()), first, last, price,
                         [this](int recNo, int count) { advanceProgress(recNo, count); });

    // The layout keeps a reference to m_table, a member that outlives this local layout.
    CustomerExitsReport layout(m_table);
    layout.setPriceTitle(price == CustomerExits::Price::Sale      ? QStringLiteral("VALOR")
                         : price == CustomerExits::Price::Average ? QStringLiteral("MEDIO")
                                                                  : QStringLiteral("CUSTO"));
    layout.setCustomer(m_customer->currentText());
    // The period title uses the dates as typed, not the parsed values.
    layout.setPeriod(QStringLiteral("Periodo de ") + m_first->text() + QStringLiteral(" a ") + m_last->text());
    present(layout);
}
