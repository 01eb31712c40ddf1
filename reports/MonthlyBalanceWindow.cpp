/*
 * Builds the rows of the monthly balance and runs the window that asks for the period and the
 * group. build opens the chosen products on the shared Produtos query and hands them to buildRows.
 * buildRows lists each product with a code, then uses walkSums twice on the shared Pesquisa query:
 * the ledger sums before the period give the opening stock, and the sums inside the period give
 * entries and exits. It appends only products that moved with a non-zero control and orders the
 * rows by Index. print checks both dates, builds the rows, presents the report and closes the
 * window.
 */
#include "reports/MonthlyBalanceWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "reports/MonthlyBalanceReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Dialogs.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVector>

namespace MonthlyBalance {

namespace {

// The opening stock counts from the first day the program ever recorded.
const QDate LedgerStart(2001, 1, 1);

// Dates go into the SQL as quoted month/day/year text.
QString sqlDay(const QDate &date) { return QuoteSql(date.toString(QStringLiteral("MM/dd/yyyy"))); }

// A null or non-numeric sum counts as 0, so a product with no entries or no exits still gets a
// number.
double sumOf(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? 0.0 : d;
}

// Opens the grouped sums on the data module's Pesquisa dataset and hands
// each row's code and sums on.
template <typename F>
void walkSums(const QDate &from, const QDate &to, const Progress &progress, F &&each)
{
    // Pesquisa is shared: it is closed and its SQL cleared before the new statement, so anything
    // it held before this call is gone.
    SharedQuery &sums = DB->Pesquisa;
    sums.close();
    sums.setSql(QString());
    sums.setSql(sumsSql(from, to));
    sums.open();
    const int code = sums.columnOf(QStringLiteral("codigo"));
    const int in = sums.columnOf(QStringLiteral("eent"));
    const int out = sums.columnOf(QStringLiteral("esai"));
    // Progress is reported once per result row, after that row is handed on.
    const int count = sums.count();
    for (int i = 0; i < count; ++i) {
        each(sums.cell(i, code).toString(), sumOf(sums.cell(i, in)), sumOf(sums.cell(i, out)));
        if (progress)
            progress(i + 1, count);
    }
}

} // namespace

QString sumsSql(const QDate &from, const QDate &to)
{
    // BETWEEN includes both ends, so movements on the first and last days both count; one row per
    // codigo.
    return QStringLiteral("select codigo,SUM(entrada) as eent, SUM(saida) as esai from estfic where ( data between cast(")
           + sqlDay(from) + QStringLiteral("as date) and cast(") + sqlDay(to)
           + QStringLiteral(" as date)) group by codigo");
}

void buildRows(WorkTable &rows, const SharedQuery &products, const QDate &first, const QDate &last,
               const IndexKey &indexKey, const QList<Copy> &copies, const Progress &progress)
{
    // The table is emptied first so rows from an earlier run never mix with this one.
    rows.recreate();
    const int codeField = rows.fieldIndex(QStringLiteral("Codigo"));
    const int indexField = rows.fieldIndex(QStringLiteral("Index"));
    const int stockField = rows.fieldIndex(QStringLiteral("estoque"));
    const int inField = rows.fieldIndex(QStringLiteral("Entrada"));
    const int outField = rows.fieldIndex(QStringLiteral("Saida"));
    const int controlField = rows.fieldIndex(QStringLiteral("Controle"));
    // Each copy is resolved once: its target field and the column in the products query, or -1
    // when the query has no such column and the value is read by name instead.
    struct Resolved
    {
        int field, column;
        const Copy *copy;
    };
    QVector<Resolved> resolved;
    for (const Copy &c : copies)
        resolved.append({rows.fieldIndex(c.field), products.columnOf(c.column), &c});

    // Products with a code, in the query's order, and where each code's sums
    // go: one hash lookup per result row, whatever the size of either. A code
    // twice in the products gets its sums on the first, as a search by code
    // would; the other never moves and is left out.
    struct Product
    {
        int row;
        double opening = 0, in = 0, out = 0, control = 0;
        bool moved = false;
    };
    // listed keeps the query's order; byCode maps each code to its position in listed.
    QVector<Product> listed;
    listed.reserve(products.count());
    QHash<QString, int> byCode;
    byCode.reserve(products.count());
    const int codeColumn = products.columnOf(QStringLiteral("codigo"));
    const int count = products.count();
    for (int i = 0; i < count; ++i) {
        const QString code = products.cell(i, codeColumn).toString();
        // Blank or whitespace-only codes are skipped, and a repeated code keeps only its first
        // row.
        if (!code.trimmed().isEmpty() && !byCode.contains(code)) {
            byCode.insert(code, int(listed.size()));
            listed.append(Product{i});
        }
        if (progress)
            progress(i + 1, count);
    }

    // The opening stock is entries minus exits from the ledger start up to the day before the
    // period; with a period starting on the 1st, that is the last day of the previous month.
    walkSums(LedgerStart, first.addDays(-1), progress, [&](const QString &code, double in, double out) {
        const auto it = byCode.constFind(code);
        if (it != byCode.constEnd())
            listed[*it].opening = in - out;
    });
    // Codes in the ledger that are not among the listed products are ignored.
    walkSums(first, last, progress, [&](const QString &code, double in, double out) {
        const auto it = byCode.constFind(code);
        if (it == byCode.constEnd())
            return;
        Product &p = listed[*it];
        p.in = in;
        p.out = out;
        // Control adds opening, entries and exits; for example opening 0, entries 2 and exits 2
        // give 4, so the row is kept.
        p.control = p.opening + in + out;
        p.moved = true;
    });

    for (const Product &p : listed) {
        // Quantities carry three decimals: what would print as 0,000 is zero,
        // whatever the binary sums leave behind.
        if (!p.moved || qAbs(p.control) < 0.0005)
            continue;
        const int r = rows.append();
        // put runs the reader and stores its value; an AppError from either step leaves just that
        // field at its default.
        auto put = [&](int field, const auto &value) {
            try {
                rows.set(r, field, value());
            } catch (const AppError &) {
                // this field stays at its default; the others are still copied
            }
        };
        put(codeField, [&] { return products.cell(p.row, codeColumn); });
        for (const Resolved &c : resolved)
            put(c.field, [&] {
                // A copy with its own reader takes precedence over reading the column directly.
                if (c.copy->read)
                    return c.copy->read(products, p.row);
                return c.column >= 0 ? products.cell(p.row, c.column) : products.valueAt(p.row, c.copy->column);
            });
        put(indexField, [&] { return QVariant(indexKey(products, p.row)); });
        rows.set(r, stockField, p.opening);
        rows.set(r, inField, p.in);
        rows.set(r, outField, p.out);
        rows.set(r, controlField, p.control);
    }
    // Ordering by Index puts rows by classe number, then by name.
    rows.setIndexFieldNames(QStringLiteral("Index"));
}

// Null, unparsable text or a value that doesn't convert to an integer all give 0; for example "12"
// gives 12 and "abc" gives 0.
int codeNumber(const QVariant &value)
{
    if (value.isNull())
        return 0;
    int n = 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return Parse::tryInteger(value.toString(), &n) ? n : 0;
    bool ok = false;
    n = value.toInt(&ok);
    return ok ? n : 0;
}

QString numberedIndex(const SharedQuery &products, int row, const QString &column)
{
    // For example, classe 12 and name PARAFUSO give "00012PARAFUSO", so sorting by this key sorts
    // by group, then by name.
    return Format::FormatFloat(QStringLiteral("00000"), codeNumber(products.valueAt(row, column)))
           + products.valueAt(row, QStringLiteral("nome")).toString();
}

WorkTable makeTable()
{
    using T = WorkTable::Type;
    // Text fields carry their width: 14 for the code, 40 for the name, 50 for the sort key.
    return WorkTable({{QStringLiteral("Codigo"), T::Text, 14},
                      {QStringLiteral("Nome"), T::Text, 40},
                      {QStringLiteral("Classe"), T::Integer},
                      {QStringLiteral("fornecedor"), T::Integer},
                      {QStringLiteral("Custo"), T::Float},
                      {QStringLiteral("Entrada"), T::Float},
                      {QStringLiteral("Saida"), T::Float},
                      {QStringLiteral("Controle"), T::Float},
                      {QStringLiteral("estoque"), T::Float},
                      {QStringLiteral("Index"), T::Text, 50}});
}

// Takes the code part of the list entry through listCode; if that is "000012", the result is "12",
// and an entry whose code doesn't parse gives "0".
QString groupOf(const QString &listText)
{
    int group = 0;
    if (!Parse::tryInteger(ReportCommon::listCode(listText), &group))
        group = 0;
    return QString::number(group);
}

QString productsSql(const QString &group)
{
    // Group "0" means all products, with no condition.
    if (group == QLatin1String("0"))
        return QStringLiteral("select * from Produtos ");
    // The registry writes the group as its code, 12; rows of older lists
    // carry it padded, 000012: the group takes both.
    return QStringLiteral("select * from Produtos where ") + ReportCommon::codeCondition(QStringLiteral("Classe = "), group, 6);
}

void build(WorkTable &rows, const QString &group, const QDate &first, const QDate &last, const Progress &progress)
{
    // The products are opened on the shared Produtos query, which buildRows then reads.
    DB->RunOnQuery(QStringLiteral("Produtos"), productsSql(group), QStringLiteral("open"));
    // A product never given a family (classe empty or not a number) is
    // counted in group 0, with its cost and everything else copied.
    const auto group0 = [](const SharedQuery &products, int row) {
        // Classe goes through codeNumber, so an empty or non-numeric classe becomes 0.
        return QVariant(codeNumber(products.valueAt(row, QStringLiteral("classe"))));
    };
    buildRows(rows, DB->Produtos, first, last,
              [](const SharedQuery &products, int row) { return numberedIndex(products, row, QStringLiteral("classe")); },
              {{QStringLiteral("Nome"), QStringLiteral("nome")},
               {QStringLiteral("fornecedor"), QStringLiteral("fornecedor")},
               {QStringLiteral("Classe"), QStringLiteral("classe"), group0},
               {QStringLiteral("Custo"), QStringLiteral("custo")}},
              progress);
}

} // namespace MonthlyBalance

// Sets the object names and hint, adds the period, group list, output choice, progress and a note,
// then fills the group list.
MonthlyBalanceWindow::MonthlyBalanceWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Balancete Mensal"), QStringLiteral("Balança Mensal do Estoque")),
      m_table(MonthlyBalance::makeTable())
{
    setObjectName(QStringLiteral("TFormBalMen"));
    // Here "&Imprimir" is BitBtn2 and "&Retorna" BitBtn1.
    printButton()->setObjectName(QStringLiteral("BitBtn2"));
    closeButton()->setObjectName(QStringLiteral("BitBtn1"));
    closeButton()->setToolTip(QStringLiteral("Retornar ao menu principal"));
    setStandardPrintHint();

    const Period period = addPeriod();
    m_first = period.first;
    m_last = period.last;

    m_group = addList(QStringLiteral("Grupo / Família"));

    addOutputChoice();
    addProgress();

    auto *note = new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this);
    note->setObjectName(QStringLiteral("Label3"));
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->setAlignment(Qt::AlignCenter);
    panelLayout()->addWidget(note);

    // The first entry, with code 000000, gives group "0" through groupOf and so selects every
    // product.
    m_group->addItem(QStringLiteral("000000-Todos"));
    DB->RunOnQuery(QStringLiteral("tipos"), QStringLiteral("select * from tipos order by codigo"), QStringLiteral("open"));
    SharedQuery &groups = DB->Tipos;
    // Each group shows as its code padded to six digits, a dash and its name, the form groupOf
    // reads back.
    for (groups.first(); !groups.eof(); groups.next())
        m_group->addItem(Format::FormatFloat(QStringLiteral("000000"), groups.number(QStringLiteral("codigo")))
                         + QStringLiteral("-") + groups.text(QStringLiteral("nome")));
    m_group->setCurrentIndex(0);

    // Enter moves from the first date to the last, then to the print button.
    auto *enter = new EnterChain(this);
    enter->link(m_first, m_last);
    enter->link(m_last, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &MonthlyBalanceWindow::print);
}

void MonthlyBalanceWindow::print()
{
    // The table is emptied before the dates are checked, so a rejected date leaves no old rows
    // behind.
    m_table.recreate();
    QDate first, last;
    // If either date fails to parse, a message is shown and nothing is built or printed.
    if (!Parse::tryDate(m_last->text(), &last) || !Parse::tryDate(m_first->text(), &first)) {
        Dialogs::message(QStringLiteral("      data informada errada...      "));
        return;
    }
    resetProgress();
    MonthlyBalance::build(m_table, MonthlyBalance::groupOf(m_group->currentText()), first, last,
                          [this](int recNo, int count) { advanceProgress(recNo, count); });
    MonthlyBalanceReport layout(m_table);
    present(layout);
    // The window closes itself once the report has been presented.
    accept();
}
