// The monthly balance: its selection window, its rows and its printed layout.
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/SqlLiterals.h"
#include "reports/MonthlyBalanceWindow.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// One ledger entry of a product, written by insertProduct into estfic with its date converted by
// isoDate.
struct Move
{
    // Must be exactly three parts split by '/', because isoDate indexes parts 0 to 2 without
    // checking.
    QString date; // dd/mm/yyyy
    // Quantities in and out; both are written through SqlNumber, so 0 is stored rather than null.
    double entrada, saida;
};

// One produtos row plus its ledger moves. insertProduct writes the product row first, then one
// estfic row per move under the same codigo.
struct Product
{
    QString codigo, nome;
    // A null QVariant is written as SQL null, while "" is written as a quoted empty text. The
    // tests treat both as group 0.
    QVariant classe; // text as stored; null for none
    double custo;
    // Goes through the same null rule as classe. VELHO and NULO therefore have no supplier.
    QVariant fornecedor;
    QList<Move> moves;
};

// The period of most cases is March 2026. Groups 0 (no family), 1, 2 (all at
// cost 0), 9, 10 and 12 (stored as '12' and '000012').
const QList<Product> &fixture()
{
    // Built once, on the first call, and kept for the whole run. sharedStepsGroupBySupplier
    // compares its first pass count with the size of this list, 14 products, so adding a product
    // changes that expectation too.
    static const QList<Product> products = {
        // opening 10, 5 in on the first day, 3 out on the last
        {"000001", "ARRUELA", "1", 2.5, 7, {{"10/02/2026", 10, 0}, {"01/03/2026", 5, 0}, {"31/03/2026", 0, 3}}},
        // opening stock, nothing in the period
        {"000002", "PARAFUSO", "1", 1, 3, {{"15/01/2026", 8, 0}}},
        // opening -5 and 5 in: Controle 0
        {"000003", "PORCA", "2", 4, 3, {{"01/02/2026", 0, 5}, {"10/03/2026", 5, 0}}},
        {"000004", "BROCA", "2", 0, 7, {{"10/03/2026", 2, 0}}},
        {"000006", "CORRENTE", "12", 3, 12, {{"10/03/2026", 4, 0}}},
        {"000007", "ZINCO", "000012", 1, 3, {{"10/03/2026", 0, 1}}},
        {"000008", "CABO", "9", 1, 3, {{"10/03/2026", 1, 0}}},
        {"000009", "GANCHO", "10", 2, 7, {{"10/03/2026", 1, 0}}},
        // never given a family: still valued at its cost
        {"000010", "SEM FAMILIA", "", 5, 7, {{"10/03/2026", 2, 0}}},
        {"000011", "NULO", QVariant(), 6, QVariant(), {{"10/03/2026", 1, 0}}},
        // moved before the ledger's first day: not part of the opening stock
        {"000012", "VELHO", "1", 1, QVariant(), {{"31/12/2000", 100, 0}, {"10/03/2026", 1, 0}}},
        // the ledger's first day and the day before the period are opening stock
        {"000013", "DIA ANTES", "1", 2, 3, {{"01/01/2001", 5, 0}, {"28/02/2026", 0, 2}, {"10/03/2026", 0, 1}}},
        {"000014", "PARAFUSO SEXTAVADO INOX 3/8 POLEGADA", "1", 1234.5, 3, {{"10/03/2026", 1000, 0}}},
        {"  ", "SEM CODIGO", "1", 1, 1, {{"10/03/2026", 1, 0}}},
    };
    // A reference to the static list, so it stays valid after the call.
    return products;
}

// One id counter for tipos, produtos and estfic alike. It is never reset, so ids keep rising
// across the tests of a run and no two inserts share one.
int s_id = 0;

// Swaps day and month and returns a quoted literal, e.g. "10/02/2026" becomes '02/10/2026'. This
// matches the month-first dates in the statements test.
QString isoDate(const QString &ddmmyyyy)
{
    const QStringList p = ddmmyyyy.split('/');
    // p[1] is the month and p[0] the day, so the literal reads month/day/year.
    return QStringLiteral("'%1/%2/%3'").arg(p[1], p[0], p[2]);
}

void insertProduct(Database &logon, const Product &p)
{
    // Only a null QVariant becomes an unquoted null. Any other value, including an empty string,
    // is quoted by QuoteSql.
    auto orNull = [](const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QuoteSql(v.toString()); };
    // The id is taken with ++s_id before the other fields, so the product row gets the next free
    // id.
    logon.runStatement(QStringLiteral("insert into produtos (id,codigo,nome,classe,custo,fornecedor) values "
                                      "(%1,%2,%3,%4,%5,%6)")
                           .arg(++s_id)
                           .arg(QuoteSql(p.codigo), QuoteSql(p.nome), orNull(p.classe), QuoteSql(SqlNumber(p.custo)),
                                orNull(p.fornecedor)),
                       false);
    // Each move becomes its own estfic row with historico 'MOV'. A product with the code "  " is
    // stored the same way.
    for (const Move &m : p.moves)
        logon.runStatement(QStringLiteral("insert into estfic (id,codigo,data,historico,entrada,saida) values "
                                          "(%1,%2,%3,'MOV',%4,%5)")
                               .arg(++s_id)
                               .arg(QuoteSql(p.codigo), isoDate(m.date), QuoteSql(SqlNumber(m.entrada)),
                                    QuoteSql(SqlNumber(m.saida))),
                           false);
}

// Writes the groups first, then every fixture product with its moves.
void fill(Database &logon)
{
    // Group codes are stored unpadded ("1", "12"). The window still lists them padded to six
    // digits, as windowAsOpened expects.
    const QList<QPair<int, QString>> groups = {
        {1, "FERRAGENS"}, {2, "FIXACAO"}, {9, "CABOS"}, {10, "GANCHOS"}, {12, "CORRENTES"}};
    for (const auto &g : groups)
        logon.runStatement(QStringLiteral("insert into tipos (id,codigo,nome) values (%1,%2,%3)")
                               .arg(++s_id)
                               .arg(QuoteSql(QString::number(g.first)), QuoteSql(g.second)),
                           false);
    // Insertion order does not decide report order; the rows tests expect sorting by group and
    // then name.
    for (const Product &p : fixture())
        insertProduct(logon, p);
}

// Runs pdftotext in layout mode with the text sent to stdout, and splits it at form feeds into one
// string per page.
QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // A run longer than 60 s or a non-zero exit gives an empty list, which then fails the page
    // count check in pdfLayout.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // The text after the last form feed is empty, so it is dropped to keep the count equal to the
    // real pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Writes the raw dd/mm/yy text into both date fields; no key events are sent.
void setPeriod(QWidget &w, const QString &first, const QString &last)
{
    child<QLineEdit>(w, "MaskEdit1")->setText(first);
    child<QLineEdit>(w, "MaskEdit2")->setText(last);
}

void chooseGroup(QWidget &w, const QString &prefix)
{
    auto *combo = child<QComboBox>(w, "ComboBox1");
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix))
            combo->setCurrentIndex(i);
}

// Presses "&Imprimir" with the preview answered: keeps its pages, and saves
// them as a PDF when asked.
ReportDocument print(QWidget &w, const QString &pdf = QString())
{
    // Stays default-constructed if no preview opens, as when the window shows a date error
    // instead.
    ReportDocument doc;
    // The handler is queued before the click, because the preview opens during the click. doc is
    // captured by reference and filled before the click returns.
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        // Other modal dialogs are left untouched by this handler.
        if (!preview)
            return;
        doc = preview->document();
        if (!pdf.isEmpty()) {
            // Queues the file name before pressing save, so the save step finds its answer
            // waiting.
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
        }
        // Closing the preview lets the print click return to the caller.
        preview->findChild<QPushButton *>("PreviewClose")->click();
    });
    child<QPushButton>(w, "BitBtn2")->click();
    return doc;
}

// "codigo|nome|classe|anterior|entradas|saidas|custo" per row.
QStringList tableRows(const WorkTable &t)
{
    // Numbers go through QString::arg(double), so 2.5 prints as "2.5", 1000 as "1000" and 0 as
    // "0", unlike the comma format of the printed report.
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(t.text(r, "Codigo"), t.text(r, "Nome"), t.text(r, "Classe"))
                   .arg(t.number(r, "estoque"))
                   .arg(t.number(r, "Entrada"))
                   .arg(t.number(r, "Saida"))
                   .arg(t.number(r, "Custo"));
    return out;
}

// Collects the lines of one band kind in document order, each as its cell texts joined by '|'.
// Empty cells keep their place.
QStringList printed(const ReportDocument &doc, ReportBand::Kind kind)
{
    QStringList out;
    for (const ReportLine &line : doc.lines()) {
        if (line.kind != kind)
            continue;
        QStringList cells;
        for (const auto &c : line.cells)
            cells << c.text;
        out << cells.join('|');
    }
    return out;
}

// Shared opening of both sum statements. The statements test appends each date range and compares
// the whole text verbatim, spacing included.
const QString Sums = "select codigo,SUM(entrada) as eent, SUM(saida) as esai from estfic where ( data between cast(";

} // namespace

// Each test builds its own TestRoot and connection, so no database state carries over except the
// s_id counter.
class TestMonthlyBalance : public QObject
{
    Q_OBJECT
private slots:
    // Clears queued and recorded dialogs, then fixes the clock at 02/04/2026 09:15. pdfLayout
    // expects exactly that time in the page header.
    void init()
    {
        Dialogs::resetTest();
        Clock::setFixed(QDateTime(QDate(2026, 4, 2), QTime(9, 15, 0)));
    }
    // A null QDateTime releases the fixed clock after each test.
    void cleanup() { Clock::setFixed(QDateTime()); }

    void windowAsOpened();
    void rows_data();
    void rows();
    void statements_data();
    void statements();
    void wrongDates_data();
    void wrongDates();
    void sharedStepsGroupBySupplier();
    void aFieldThatFailsLeavesOnlyThatField();
    void groupThatIsNoNumberIsGroup0_data();
    void groupThatIsNoNumberIsGroup0();
    void printedCellsAndTotals();
    void pdfLayout();
    void longestValuesPrintWhole();
    void openedFromTheMenu();
};

void TestMonthlyBalance::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MonthlyBalanceWindow w;
    QCOMPARE(w.objectName(), QString("TFormBalMen"));
    QCOMPARE(w.windowTitle(), QString("Balancete Mensal"));
    QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Balança Mensal do Estoque"));
    auto *combo = child<QComboBox>(w, "ComboBox1");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, QStringList({"000000-Todos", "000001-FERRAGENS", "000002-FIXACAO", "000009-CABOS",
                                 "000010-GANCHOS", "000012-CORRENTES"}));
    QCOMPARE(combo->currentIndex(), 0);
    for (const char *name : {"MaskEdit1", "MaskEdit2"}) {
        // Empty date fields read as just the two separators.
        QCOMPARE(child<QLineEdit>(w, name)->text(), QString("//"));
        QVERIFY(child<QLineEdit>(w, name)->toolTip().startsWith("Informar o periodo em que o sistema deva\n"));
    }
    QVERIFY(child<QRadioButton>(w, "OpcaoVideo")->isChecked());
    QCOMPARE(child<QPushButton>(w, "BitBtn2")->text(), QString("&Imprimir"));
    QVERIFY(child<QPushButton>(w, "BitBtn2")->toolTip().startsWith("Imprimir Relatorio\n"));
    QCOMPARE(child<QPushButton>(w, "BitBtn1")->text(), QString("&Retorna"));
    QCOMPARE(child<QPushButton>(w, "BitBtn1")->toolTip(), QString("Retornar ao menu principal"));
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QString("Esse relatório pode demorar um pouco a sua emissão"));
    QVERIFY(child<QLabel>(w, "Label3")->font().bold());

    // Enter: first date, last date, then the print button.
    w.show();
    // The window must be shown and active before keyboard focus can move.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QLineEdit>(w, "MaskEdit1")->setFocus();
    // Return moves focus from the first date to the second, and from the second to the print
    // button.
    QTest::keyClick(child<QLineEdit>(w, "MaskEdit1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "MaskEdit2"));
    QTest::keyClick(child<QLineEdit>(w, "MaskEdit2"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "BitBtn2"));
    // Moving focus onto the print button does not print.
    QVERIFY(Dialogs::takeShown().isEmpty()); // moving on prints nothing
}

void TestMonthlyBalance::rows_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("expected");
    // Left out: PARAFUSO (opening stock, no movement in the period), PORCA
    // (opening -5 and 5 in add up to zero), the product without a code.
    QTest::newRow("march, every group, by group number then name")
        << "01/03/26" << "31/03/26" << "000000"
        << QStringList({"000011|NULO|0|0|1|0|6", "000010|SEM FAMILIA|0|0|2|0|5", "000001|ARRUELA|1|10|5|3|2.5",
                        "000013|DIA ANTES|1|3|0|1|2", "000014|PARAFUSO SEXTAVADO INOX 3/8 POLEGADA|1|0|1000|0|1234.5",
                        "000012|VELHO|1|0|1|0|1", "000004|BROCA|2|0|2|0|0", "000008|CABO|9|0|1|0|1",
                        "000009|GANCHO|10|0|1|0|2", "000006|CORRENTE|12|0|4|0|3", "000007|ZINCO|12|0|0|1|1"});
    // Both products stored as "12" and as "000012" fall under the one group.
    QTest::newRow("group stored as 12 and as 000012")
        << "01/03/26" << "31/03/26" << "000012"
        << QStringList({"000006|CORRENTE|12|0|4|0|3", "000007|ZINCO|12|0|0|1|1"});
    // Only 01/03 counts, so ARRUELA has 5 in and 0 out, with 10 before.
    QTest::newRow("the first day is in the period")
        << "01/03/26" << "01/03/26" << "000001" << QStringList({"000001|ARRUELA|1|10|5|0|2.5"});
    // The opening now runs to 30/03 and includes the 5 of 01/03, so it is 10 + 5 = 15; the 3 out
    // on 31/03 falls in the period.
    QTest::newRow("the last day is in the period")
        << "31/03/26" << "31/03/26" << "000001" << QStringList({"000001|ARRUELA|1|15|0|3|2.5"});
    // A reversed period gives no rows, yet a summary line with a zero total is still printed.
    QTest::newRow("first date after the last lists nothing") << "31/03/26" << "01/03/26" << "000000" << QStringList();
}

void TestMonthlyBalance::rows()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MonthlyBalanceWindow w;
    setPeriod(w, first, last);
    chooseGroup(w, group);
    const ReportDocument doc = print(w);
    // The rows are read from the window's table after printing.
    QCOMPARE(tableRows(w.workTable()), expected);
    if (expected.isEmpty())
        QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList({"TOTAL GERAL|        0,00"}));
}

void TestMonthlyBalance::statements_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("products");
    // The trailing space is part of the expected statement text.
    QTest::newRow("all groups") << "000000" << "select * from Produtos ";
    // One group is searched under both spellings of its code.
    QTest::newRow("one group, either spelling")
        << "000012" << "select * from Produtos where Classe = '12' or Classe = '000012'";
}

void TestMonthlyBalance::statements()
{
    QFETCH(QString, group);
    QFETCH(QString, products);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MonthlyBalanceWindow w;
    setPeriod(w, "01/03/26", "31/03/26");
    chooseGroup(w, group);
    // Recording starts after fill, so the inserts are not among the captured statements.
    logon->setRecording(true);
    print(w);
    const QStringList sql = logon->takeStatements();
    // Expects the product query, then sums from 01/01/2001 to the day before the first date
    // (02/28/2026), then the period sums, then empresa. All dates are month-first.
    QCOMPARE(sql.mid(0, 4),
             QStringList({products, Sums + "'01/01/2001'as date) and cast('02/28/2026' as date)) group by codigo",
                          Sums + "'03/01/2026'as date) and cast('03/31/2026' as date)) group by codigo",
                          "Select * from empresa"}));
    // Every statement after the first four must be a tipos lookup by code.
    for (const QString &s : sql.mid(4))
        QVERIFY2(s.startsWith("select * from tipos where codigo = '"), qPrintable(s));
    // The window has closed itself, and its shared queries with it.
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!logon->Produtos.active());
    QVERIFY(!logon->Pesquisa.active());
}

void TestMonthlyBalance::wrongDates_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("both blank") << "" << "";
    QTest::newRow("first blank") << "" << "31/03/26";
    QTest::newRow("last blank") << "01/03/26" << "";
    // 30 February does not exist, so this counts as a wrong date too.
    QTest::newRow("no such day") << "30/02/26" << "31/03/26";
}

void TestMonthlyBalance::wrongDates()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MonthlyBalanceWindow w;
    w.show();
    setPeriod(w, first, last);
    logon->setRecording(true);
    // No modal handler is queued, so the message is only recorded by Dialogs.
    child<QPushButton>(w, "BitBtn2")->click();
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("message"));
    QCOMPARE(shown[0].text, QString("      data informada errada...      "));
    // Neither statements nor a closed window: the check stops everything before any query runs.
    QVERIFY(logon->takeStatements().isEmpty());
    QVERIFY(w.isVisible());
}

void TestMonthlyBalance::sharedStepsGroupBySupplier()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Opens Produtos over all products before buildRows reads it.
    logon->RunOnQuery("Produtos", "select * from Produtos ", "open");
    using T = WorkTable::Type;
    // Column list passed in place of makeTable's, with fornecedor in place of Classe and Custo.
    WorkTable rows({{"Codigo", T::Text, 14},
                    {"Nome", T::Text, 40},
                    {"fornecedor", T::Integer},
                    {"estoque", T::Float},
                    {"Entrada", T::Float},
                    {"Saida", T::Float},
                    {"Controle", T::Float},
                    {"Index", T::Text, 50}});
    QList<int> passes;
    // Arguments are the target table, the product query, the period, a per-row index builder,
    // pairs of table column and product column to copy, and a progress callback.
    MonthlyBalance::buildRows(
        rows, logon->Produtos, QDate(2026, 3, 1), QDate(2026, 3, 31),
        [](const SharedQuery &products, int row) {
            // The expected keys show the supplier padded to five digits before the name, with
            // "00000" for a null supplier.
            return MonthlyBalance::numberedIndex(products, row, "fornecedor");
        },
        {{"Nome", "nome"}, {"fornecedor", "fornecedor"}},
        [&](int recNo, int count) {
            // Records one count per pass, taken at its first record.
            if (recNo == 1)
                passes << count;
        });
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r)
        keys << rows.text(r, "Index") + "|" + QString::number(rows.number(r, "Controle"));
    // Controle is opening stock + entries + exits (the exits are added too).
    QCOMPARE(keys, QStringList({"00000NULO|1", "00000VELHO|1", "00003CABO|1", "00003DIA ANTES|4",
                                "00003PARAFUSO SEXTAVADO INOX 3/8 POLEGADA|1000", "00003ZINCO|1", "00007ARRUELA|18",
                                "00007BROCA|2", "00007GANCHO|1", "00007SEM FAMILIA|2", "00012CORRENTE|4"}));
    // Three passes: the products, the opening sums, the period sums.
    QCOMPARE(passes.size(), 3);
    // The first pass walks all 14 fixture products, including the ones later left out.
    QCOMPARE(passes[0], fixture().size());
}

void TestMonthlyBalance::aFieldThatFailsLeavesOnlyThatField()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Only ARRUELA is open, so one row results.
    logon->RunOnQuery("Produtos", "select * from Produtos where codigo = '000001'", "open");
    WorkTable rows = MonthlyBalance::makeTable();
    MonthlyBalance::buildRows(
        rows, logon->Produtos, QDate(2026, 3, 1), QDate(2026, 3, 31),
        [](const SharedQuery &, int) { return QString("X"); },
        {{"Nome", "nome"}, {"Classe", "nome"}, {"Custo", "no_such_column"}, {"fornecedor", "fornecedor"}});
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.text(0, "Nome"), QString("ARRUELA"));
    QVERIFY(rows.value(0, "Classe").isNull());
    QVERIFY(rows.value(0, "Custo").isNull());
    // The fields after a failed one are still copied: the supplier 7 arrives.
    QCOMPARE(rows.integer(0, "fornecedor"), 7);
    // The index text comes straight from the builder lambda.
    QCOMPARE(rows.text(0, "Index"), QString("X"));
}

void TestMonthlyBalance::groupThatIsNoNumberIsGroup0_data()
{
    QTest::addColumn<QVariant>("classe");
    // Each case is a classe that is not a whole number: empty, null, letters, digits followed by
    // letters, and a decimal.
    QTest::newRow("empty") << QVariant("");
    QTest::newRow("null") << QVariant();
    QTest::newRow("letters") << QVariant("FAM");
    QTest::newRow("digits and letters") << QVariant("7A");
    QTest::newRow("decimal") << QVariant("1,5");
}

void TestMonthlyBalance::groupThatIsNoNumberIsGroup0()
{
    QFETCH(QVariant, classe);
    TestRoot root;
    auto logon = root.connect();
    // A fresh database holding this one product and no tipos rows.
    insertProduct(*logon, {"000001", "SEM FAMILIA", classe, 5, 7, {{"10/03/2026", 2, 0}}});
    WorkTable rows = MonthlyBalance::makeTable();
    MonthlyBalance::build(rows, "0", QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Listed in group 0 with every other field copied: valued at its cost.
    QCOMPARE(tableRows(rows), QStringList({"000001|SEM FAMILIA|0|0|2|0|5"}));
    QCOMPARE(rows.integer(0, "fornecedor"), 7);
    // Group 0 padded to five digits before the name.
    QCOMPARE(rows.text(0, "Index"), QString("00000SEM FAMILIA"));
}

void TestMonthlyBalance::printedCellsAndTotals()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MonthlyBalanceWindow w;
    setPeriod(w, "01/03/26", "31/03/26");
    const ReportDocument doc = print(w);
    QCOMPARE(printed(doc, ReportBand::Kind::ColumnHeader).value(0),
             QString("CODIGO|PRODUTO|FORNECEDOR|ANTERIOR|ENTRADAS|SAIDAS|ATUAL|CUSTO|TOTAL"));
    const QStringList details = printed(doc, ReportBand::Kind::Detail);
    // Quantities print with three decimals and money with two, with '.' for thousands. Here 10 + 5
    // - 3 = 12 current, and 12 × 2.50 = 30,00.
    QVERIFY(details.contains("000001|ARRUELA|7|10,000|5,000|3,000|12,000|2,50|30,00"));
    // The name is cut to its first 25 characters. 1000 × 1.234,50 gives 1.234.500,00.
    QVERIFY(details.contains("000014|PARAFUSO SEXTAVADO INOX 3|3|0,000|1.000,000|0,000|1.000,000|1.234,50|1.234.500,00"));
    // Exits larger than the stock give a negative current of -1,000 and a total of -1,00.
    QVERIFY(details.contains("000007|ZINCO|3|0,000|0,000|1,000|-1,000|1,00|-1,00"));
    QVERIFY(details.contains("000010|SEM FAMILIA|7|0,000|2,000|0,000|2,000|5,00|10,00"));
    // Group 0 has no name cell, and group codes print unpadded.
    QCOMPARE(printed(doc, ReportBand::Kind::GroupHeader),
             QStringList({"CENTRO DE CUSTO : |0", "CENTRO DE CUSTO : |1|FERRAGENS", "CENTRO DE CUSTO : |2|FIXACAO",
                          "CENTRO DE CUSTO : |9|CABOS", "CENTRO DE CUSTO : |10|GANCHOS",
                          "CENTRO DE CUSTO : |12|CORRENTES"}));
    // Group 2 holds only products at cost 0.
    QCOMPARE(printed(doc, ReportBand::Kind::GroupFooter),
             QStringList({"TOTAL |3,000|0,000|16,00", "TOTAL |1.006,000|4,000|1.234.535,00",
                          "TOTAL |2,000|0,000|0,00", "TOTAL |1,000|0,000|1,00", "TOTAL |1,000|0,000|2,00",
                          "TOTAL |4,000|1,000|11,00"}));
    // The grand total adds up the group values: 16 + 1234535 + 0 + 1 + 2 + 11 = 1234565.
    QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList({"TOTAL GERAL|1.234.565,00"}));
}

void TestMonthlyBalance::pdfLayout()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Enough products of group 9 for more than one page.
    for (int i = 0; i < 120; ++i)
        insertProduct(*logon, {QStringLiteral("2%1").arg(i, 5, 10, QLatin1Char('0')),
                               QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')), "9", 1, 1, {{"05/03/2026", 1, 0}}});
    MonthlyBalanceWindow w;
    w.show();
    setPeriod(w, "01/03/26", "31/03/26");
    const QString pdf = root.root() + "/balancete.pdf";
    const ReportDocument doc = print(w, pdf);
    // Printing hides the window.
    QVERIFY(!w.isVisible());
    const QStringList pages = pdfPages(pdf);
    QVERIFY(pages.size() >= 2);
    // The saved file has the same number of pages as the document.
    QCOMPARE(pages.size(), doc.pageCount());
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY(pages[p].contains("Controle de Estoque - Balanço"));
        // Each page carries its own number at the end of a line.
        QVERIFY(pages[p].contains(QRegularExpression("Pagina " + QString::number(p + 1) + "\\n")));
        // The date comes from the clock fixed in init.
        QVERIFY(pages[p].contains(QRegularExpression("DATA\\s+02/04/26 09:15:00")));
        QVERIFY(pages[p].contains(
            QRegularExpression("CODIGO\\s+PRODUTO\\s+FORNECEDOR\\s+ANTERIOR\\s+ENTRADAS\\s+SAIDAS\\s+ATUAL\\s+CUSTO\\s+TOTAL")));
    }
    const QString all = pages.join("\n");
    const QStringList inOrder = {
        "CENTRO DE CUSTO :\\s+0\\s*\\n",
        "000011\\s+NULO\\s+0,000\\s+1,000\\s+0,000\\s+1,000\\s+6,00\\s+6,00",
        "TOTAL\\s+3,000\\s+0,000\\s+16,00",
        "CENTRO DE CUSTO :\\s+1\\s+FERRAGENS",
        "000001\\s+ARRUELA\\s+7\\s+10,000\\s+5,000\\s+3,000\\s+12,000\\s+2,50\\s+30,00",
        "TOTAL\\s+1\\.006,000\\s+4,000\\s+1\\.234\\.535,00",
        "CENTRO DE CUSTO :\\s+9\\s+CABOS",
        "200119\\s+ITEM 119",
        "TOTAL\\s+121,000\\s+0,000\\s+121,00",
        "CENTRO DE CUSTO :\\s+10\\s+GANCHOS",
        "CENTRO DE CUSTO :\\s+12\\s+CORRENTES",
        "TOTAL\\s+4,000\\s+1,000\\s+11,00",
        "TOTAL GERAL\\s+1\\.234\\.685,00",
    };
    // Each pattern must start after the previous one. A pattern with no match gives -1 and fails
    // the check.
    qsizetype last = -1;
    for (const QString &pattern : inOrder) {
        const qsizetype pos = QRegularExpression(pattern).match(all).capturedStart();
        QVERIFY2(pos > last, qPrintable(pattern));
        last = pos;
    }
    // The summary falls on a later page, not the first.
    QVERIFY(!pages.first().contains("TOTAL GERAL"));
}

void TestMonthlyBalance::longestValuesPrintWhole()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // A code of 14 digits, wide letters in the 25 characters of the name that
    // are printed, a supplier of six digits, values in the hundreds of millions.
    insertProduct(*logon, {"78912345678901", "MANGUEIRA METALICA WM MOD 3/4 X 50 MTS", "1", 12345.67, 123456,
                           {{"10/02/2026", 1234.5, 0}, {"05/03/2026", 9999.999, 987.25}}});
    insertProduct(*logon, {"000015", "PARAFUSO SEXTAVADO INOX 3/8 X 2 POL", "12", 99999.99, 3, {{"05/03/2026", 5000, 0}}});
    MonthlyBalanceWindow w;
    setPeriod(w, "01/03/26", "31/03/26");
    const ReportDocument doc = print(w);
    QVERIFY(printed(doc, ReportBand::Kind::Detail)
                .contains("78912345678901|MANGUEIRA METALICA WM MOD|123456|1.234,500|9.999,999|987,250|10.247,249|"
                          "12.345,67|126.509.154,56"));
    // The check passes only when cutTexts returns nothing. Any item it returns is named in the
    // failure message.
    const QStringList cut = cutTexts(doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

void TestMonthlyBalance::openedFromTheMenu()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // The menu opener is looked up by the key "balancete".
    QVERIFY(openers().contains("balancete"));
    bool closedItself = false;
    // Queued before the opener runs, because the window opens there as a modal dialog.
    Dialogs::queueModal([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QString("TFormBalMen"));
        setPeriod(*dialog, "01/03/26", "31/03/26");
        const ReportDocument doc = print(*dialog);
        // The report itself carries the name TFormBal, distinct from the window's name.
        QCOMPARE(doc.name, QString("TFormBal"));
        // Read after printing: true only if the dialog hid itself.
        closedItself = !dialog->isVisible();
    });
    // Called with nullptr as its argument. It returns once the dialog closes.
    openers().value("balancete")(nullptr);
    QVERIFY(closedItself);
}

TAMBLO_TEST_MAIN(TestMonthlyBalance)
#include "tst_monthlybalance.moc"
