// The inventory, minimum stock, stock count and expiry lists: their windows,
// the current stock they share, their rows and their printed layouts.
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/SqlLiterals.h"
#include "reports/CurrentStock.h"
#include "reports/ExpiryWindow.h"
#include "reports/InventoryWindow.h"
#include "reports/MinimumStockWindow.h"
#include "reports/StockCountWindow.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

namespace {

// One product as the fixture writes it: a produtos row plus the estfic movements that give its
// stock.
struct Product
{
    QString codigo, nome;
    // A string is inserted quoted exactly as given, so "12" and "000012" stay two different stored
    // values. An empty string is still a string, not null.
    QVariant classe; // as stored
    QString unidade;
    // A QVariant so that a missing value can be written as SQL null, as with BROCA's average cost
    // and ZINCO's minimum. Any other value goes through SqlNumber and is quoted.
    QVariant custo, medio, valor, minimo;
    QString locacao;
    // Inserted unquoted, as a bare integer.
    int fornecedor;
    // An empty string is written as null, not as an empty text.
    QString validade; // mm/dd/yyyy, empty for none
    // Each pair becomes one estfic row. The stock the tests expect is the entries minus the exits;
    // for ARRUELA that is 10 - 4 = 6.
    QList<QPair<double, double>> moves; // entrada, saida
};

// Groups 1, 2 and 12 (stored as '12' and as '000012'), and a product
// without one. The stocks: 6, 0 (in and out cancel), 5 (equal to its
// minimum), 4,9 (below its minimum of 5), none at all (minimum 3), 3, 2,
// -2, and 0,1 + 0,2 - 0,3 (zero at three decimals).
const QList<Product> &fixture()
{
    // Static, so the list is built once and the reference stays valid. Its order is the codigo
    // order, so index 3 is BROCA, 7 is GANCHO and 8 is ROSCA; currentStockStep reads rows by these
    // positions.
    static const QList<Product> products = {
        {"000001", "ARRUELA", "1", "PC", 2.5, 2, 4, 5, "A-1", 7, "03/01/2026", {{10, 0}, {0, 4}}},
        {"000002", "PARAFUSO", "1", "PC", 1, 1, 2, 0, "A-2", 7, "01/01/2026", {{5, 0}, {0, 5}}},
        {"000003", "PORCA", "12", "UN", 1, 1.5, 3, 5, "B-1", 3, "", {{5, 0}}},
        {"000004", "BROCA", "000012", "UN", 10, QVariant(), 20, 5, "B-2", 3, "12/31/2000", {{4.9, 0}}},
        {"000005", "CORRENTE", "12", "MT", 4, 4, 8, 3, "B-3", 3, "04/02/2026", {}},
        {"000006", "ZINCO", "2", "KG", 2, 2, 2.5, QVariant(), "C-1", 9, "04/02/2026", {{3, 0}}},
        {"000007", "CABO", "2", "MT", 1.25, 1, 2, 0, "C-2", 9, "04/03/2026", {{2, 0}}},
        {"000008", "GANCHO", "", "PC", 3, 3, 5, 1, "D-1", 1, "", {{1, 0}, {0, 3}}},
        {"000009", "ROSCA", "1", "PC", 1, 1, 1, 0, "A-3", 7, "", {{0.1, 0}, {0.2, 0}, {0, 0.3}}},
    };
    return products;
}

// One counter for every id written to tipos, produtos and estfic, so no two rows share an id. It
// is never reset, so ids keep growing from one test function to the next.
int s_id = 0;

// Writes the product with estgeral stored as 7, then one movement per pair, all with the same day
// and the history 'MOV'. The nonzero estgeral lets rows() show that a run zeroes it.
void insertProduct(Database &logon, const Product &p)
{
    // Null becomes the bare literal null. A QString is quoted as is. Anything else is converted to
    // double, formatted by SqlNumber and quoted too, so numbers also reach the statement as quoted
    // text.
    auto sql = [](const QVariant &v) {
        if (v.isNull())
            return QStringLiteral("null");
        return v.typeId() == QMetaType::QString ? QuoteSql(v.toString()) : QuoteSql(SqlNumber(v.toDouble()));
    };
    // The first arg fills %1 with the next id. The nine-argument arg then fills %2 to %10 in one
    // pass, and the last two calls fill %11 and %12.
    logon.runStatement(
        QStringLiteral("insert into produtos (id,codigo,nome,classe,unidade,custo,medio,valor,minimo,locacao,"
                       "fornecedor,validade,estgeral) values (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,7)")
            .arg(++s_id)
            .arg(QuoteSql(p.codigo), QuoteSql(p.nome), sql(p.classe), QuoteSql(p.unidade), sql(p.custo),
                 sql(p.medio), sql(p.valor), sql(p.minimo), QuoteSql(p.locacao))
            .arg(p.fornecedor)
            .arg(p.validade.isEmpty() ? QStringLiteral("null") : QuoteSql(p.validade)),
        false);
    // Entry and exit are both quoted text, and each movement takes its own id from s_id.
    for (const auto &[in, out] : p.moves)
        logon.runStatement(QStringLiteral("insert into estfic (id,codigo,data,historico,entrada,saida) values "
                                          "(%1,%2,'03/10/2026','MOV',%3,%4)")
                               .arg(++s_id)
                               .arg(QuoteSql(p.codigo), QuoteSql(SqlNumber(in)), QuoteSql(SqlNumber(out))),
                           false);
}

// Writes three groups with their codes unpadded, then every fixture product. The windows still
// list the groups zero-padded and sorted by code, as windowsAsOpened checks.
void fill(Database &logon)
{
    for (const auto &[code, name] : QList<QPair<int, QString>>{{1, "FERRAGENS"}, {12, "CORRENTES"}, {2, "FIXACAO"}})
        logon.runStatement(QStringLiteral("insert into tipos (id,codigo,nome) values (%1,%2,%3)")
                               .arg(++s_id)
                               .arg(QuoteSql(QString::number(code)), QuoteSql(name)),
                           false);
    for (const Product &p : fixture())
        insertProduct(logon, p);
}

// Selects the combo item whose text begins with prefix. The loop does not stop at a match, so the
// last matching item wins; with no match the current choice stays. For example, "000012" matches
// only "000012 - CORRENTES".
void chooseGroup(QWidget &w, const QString &prefix)
{
    auto *combo = child<QComboBox>(w, "ComboBox1");
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix))
            combo->setCurrentIndex(i);
}

// Presses "&Imprimir" with the preview answered: keeps its pages (and saves
// them as a PDF when asked) and whether the window's buttons were enabled
// while it showed.
struct Printed
{
    // A copy of the preview's document. If no preview appears, it stays empty with zero pages,
    // which is what wrongDates expects.
    ReportDocument doc;
    // Both default to true, so a run without a preview reports them as enabled.
    bool printEnabled = true, closeEnabled = true;
};

// The handler is queued before the click, because the preview opens as a modal dialog during the
// click. Modal dialogs other than a ReportPreview are ignored by it.
Printed print(QWidget &w, const QString &pdf = QString())
{
    Printed out;
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        if (!preview)
            return;
        out.doc = preview->document();
        // Read while the preview is still open, so this records the buttons' state during the
        // report, not after it.
        out.printEnabled = child<QPushButton>(w, "BitBtn1")->isEnabled();
        out.closeEnabled = child<QPushButton>(w, "BitBtn2")->isEnabled();
        if (!pdf.isEmpty()) {
            // The file name is queued before Save is pressed, so the save prompt receives this
            // path as its answer.
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
        }
        // Closed last, after the document and both button states have been read.
        preview->findChild<QPushButton *>("PreviewClose")->click();
    });
    child<QPushButton>(w, "BitBtn1")->click();
    return out;
}

// Flattens every line of one band kind into its cell texts joined by "|". A detail line prints as,
// for example, "000001|ARRUELA|PC|6,0|2,50|15,00".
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

// Runs pdftotext in layout mode and writes its output to stdout ("-"), waiting up to 60 s. On a
// timeout or a nonzero exit it returns an empty list, so the page checks fail instead of reading
// partial output.
QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so the split leaves one empty piece after the
    // last page; the next step removes it.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// "codigo:stock" per row.
QStringList rowsOf(const WorkTable &t)
{
    QStringList out;
    // Formatted with 'g' and six significant digits: 6 prints "6", 4.9 prints "4.9", and ROSCA's
    // leftover from 0.1 + 0.2 - 0.3 prints "5.55112e-17", exactly as rows_data lists it.
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.text(r, "codigo") + ":" + QString::number(t.number(r, "estgeral"), 'g', 6);
    return out;
}

// One of the four windows, its options set ("group=000012", "order=name",
// "only=stock", "price=RadioButton3", "date=01/03/26", separated by ";").
std::unique_ptr<QDialog> makeWindow(const QString &report, const QString &options)
{
    // Any report name other than the first three opens the expiry window.
    std::unique_ptr<QDialog> w;
    if (report == "inventory")
        w = std::make_unique<InventoryWindow>();
    else if (report == "minimum")
        w = std::make_unique<MinimumStockWindow>();
    else if (report == "count")
        w = std::make_unique<StockCountWindow>();
    else
        w = std::make_unique<ExpiryWindow>();
    // The key is the text before the first '=', and the value is everything after it. Unknown keys
    // are ignored.
    for (const QString &option : options.split(';', Qt::SkipEmptyParts)) {
        const QString key = option.section('=', 0, 0), value = option.section('=', 1);
        // The group value is used as a prefix of the combo text.
        if (key == "group")
            chooseGroup(*w, value);
        else if (key == "order")
            child<QRadioButton>(*w, value == "name" ? "RadioButton4" : "RadioButton3")->setChecked(true);
        else if (key == "only")
            child<QRadioButton>(*w, value == "stock" ? "RadioButton1" : "RadioButton2")->setChecked(true);
        else if (key == "price")
            child<QRadioButton>(*w, qPrintable(value))->setChecked(true);
        else if (key == "date")
            child(*w, "MaskEdit1")->setText(value);
    }
    return w;
}

// Tries each window class in turn. Anything that is not one of the first three is taken as an
// ExpiryWindow.
const WorkTable &tableOf(QDialog &w)
{
    if (auto *x = qobject_cast<InventoryWindow *>(&w))
        return x->workTable();
    if (auto *x = qobject_cast<MinimumStockWindow *>(&w))
        return x->workTable();
    if (auto *x = qobject_cast<StockCountWindow *>(&w))
        return x->workTable();
    return qobject_cast<ExpiryWindow *>(&w)->workTable();
}

// The first statement every run records: it zeroes the stored stock of every product. It must
// match the recorded text exactly.
const QString Update = "update produtos set estgeral = '0'";
// The second recorded statement: one grouped pass that totals the entries and exits per product,
// instead of one query per row.
const QString Sums = "Select codigo, sum(saida) as tsai, sum(entrada) as tent from estfic group by codigo";

} // namespace

// GUI tests for the four stock lists. Each test builds its own database through TestRoot and fills
// it with the fixture.
class TestStockLists : public QObject
{
    Q_OBJECT
private slots:
    // Clears the queued answers and the recorded dialogs before each test, and fixes the clock.
    // The fixed clock is the source of the default date in the windows and of the time in the
    // expiry header.
    void init()
    {
        Dialogs::resetTest();
        Clock::setFixed(QDateTime(QDate(2026, 4, 2), QTime(9, 15, 0)));
    }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void windowsAsOpened();
    void rows_data();
    void rows();
    void wrongDates_data();
    void wrongDates();
    void aFailedStatementLeavesTheWindowUsable();
    void currentStockStep();
    void inventoryPrices_data();
    void inventoryPrices();
    void inventoryPdf();
    void minimumPdf();
    void countPdf();
    void expiryPdf();
    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();
    void openedFromTheMenu();
};

// Checks each window as it opens, before any printing: its names, titles, default date, group list
// and default choices.
void TestStockLists::windowsAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList groups = {"000000 - Todos", "000001 - FERRAGENS", "000002 - FIXACAO", "000012 - CORRENTES"};
    auto items = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    {
        InventoryWindow w;
        QCOMPARE(w.objectName(), QString("TFormInve"));
        QCOMPARE(w.windowTitle(), QString("Relatorio - Inventario"));
        QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Relatório do Inventário"));
        QCOMPARE(child(w, "MaskEdit1")->text(), QString("02/04/26"));
        QCOMPARE(items(child<QComboBox>(w, "ComboBox1")), groups);
        QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentText(), QString("000000 - Todos"));
        QCOMPARE(child<QWidget>(w, "RadioGroup1")->property("title").toString(), QString("RadioGroup1"));
        QCOMPARE(child<QRadioButton>(w, "RadioButton1")->text(), QString("Cusro Medio"));
        QVERIFY(child<QRadioButton>(w, "RadioButton2")->isChecked());
        QCOMPARE(child<QRadioButton>(w, "RadioButton2")->text(), QString("Custo Real"));
        QCOMPARE(child<QRadioButton>(w, "RadioButton3")->text(), QString("Venda"));
        QVERIFY(w.findChild<QWidget *>("Progresso"));
        QCOMPARE(child<QPushButton>(w, "BitBtn1")->text(), QString("&Imprimir"));
        QCOMPARE(child<QPushButton>(w, "BitBtn2")->text(), QString("&Retorna"));
    }
    {
        MinimumStockWindow w;
        QCOMPARE(w.objectName(), QString("TFormEstMin"));
        QCOMPARE(w.windowTitle(), QString("Listagem de Estoque Minimo"));
        QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Estoque Minimo"));
        QCOMPARE(child(w, "MaskEdit1")->text(), QString("02/04/26"));
        // Enter in the date goes to the print button, and prints nothing.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Focus starts in the date field.
        QCOMPARE(QApplication::focusWidget(), child(w, "MaskEdit1"));
        QTest::keyClick(child(w, "MaskEdit1"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "BitBtn1"));
        // Return only moves the focus to the print button, so no dialog is recorded.
        QVERIFY(Dialogs::takeShown().isEmpty());
    }
    {
        StockCountWindow w;
        QCOMPARE(w.objectName(), QString("TFormContar"));
        QCOMPARE(w.windowTitle(), QString("Listagem para Contar Estoque"));
        QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Rel. Contar Estoque"));
        // Groups in the order the table gives them.
        QCOMPARE(items(child<QComboBox>(w, "ComboBox1")).size(), 4);
        QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentIndex(), 0);
        QCOMPARE(child<QWidget>(w, "Filtros")->property("title").toString(), QString("| Filtros |"));
        QCOMPARE(child<QRadioButton>(w, "RadioButton1")->text(), QString("Somente com saldos"));
        QVERIFY(child<QRadioButton>(w, "RadioButton2")->isChecked());
        QCOMPARE(child<QWidget>(w, "OrdemImpressao")->property("title").toString(), QString("| Ordem de Impressao |"));
        QVERIFY(child<QRadioButton>(w, "RadioButton3")->isChecked());
        QCOMPARE(child<QRadioButton>(w, "RadioButton3")->text(), QString("Codigo"));
        QCOMPARE(child<QRadioButton>(w, "RadioButton4")->text(), QString("Alfabetica"));
    }
    {
        ExpiryWindow w;
        QCOMPARE(w.objectName(), QString("TFormDatValid"));
        QCOMPARE(w.windowTitle(), QString("Relatório de Produto por data de validade"));
        QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Rel. Data de Validade"));
        QCOMPARE(child(w, "MaskEdit1")->text(), QString("02/04/26"));
        QVERIFY(child<QRadioButton>(w, "OpcaoVideo")->isChecked());
        QCOMPARE(child<QPushButton>(w, "BitBtn2")->text(), QString("&Retornar"));
    }
}

void TestStockLists::rows_data()
{
    // The "products" column is the exact text the window must send, trailing spaces included.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("products"); // the products statement
    QTest::addColumn<QStringList>("expected");
    // Stock 0 (PARAFUSO, CORRENTE, ROSCA at three decimals) is no stock;
    // groups by number, then names; a negative stock is listed.
    QTest::newRow("inventory, every group")
        << "inventory" << "" << "select * from produtos"
        << QStringList({"000008:-2", "000001:6", "000007:2", "000006:3", "000004:4.9", "000003:5"});
    QTest::newRow("inventory of group 12, stored as 12 and as 000012")
        << "inventory" << "group=000012" << "select * from produtos where classe = '000012' or classe = '12'"
        << QStringList({"000004:4.9", "000003:5"});
    QTest::newRow("inventory of group 1") << "inventory" << "group=000001"
                                          << "select * from produtos where classe = '000001' or classe = '1'"
                                          << QStringList({"000001:6"});
    // Strictly below the minimum, by classe as stored: 5 with 5 stays out,
    // 4,9 is in, and so is a minimum with no movement at all.
    QTest::newRow("minimum") << "minimum" << "" << "select * from produtos where minimo <> '0' "
                             << QStringList({"000008:-2", "000004:4.9", "000005:0"});
    // Sorted by classe as text: "" (GANCHO), then "000012" (BROCA), "1", "12" and "2". Products
    // with zero stock stay in because "all" is the default filter.
    QTest::newRow("count, all, by code")
        << "count" << "" << "select * from produtos order by classe,codigo"
        << QStringList({"000008:-2", "000004:4.9", "000001:6", "000002:0", "000009:5.55112e-17", "000003:5",
                        "000005:0", "000006:3", "000007:2"});
    // Within each class the rows follow the name: CORRENTE before PORCA, and CABO before ZINCO.
    QTest::newRow("count, all, by name")
        << "count" << "order=name" << "select * from produtos order by classe,nome "
        << QStringList({"000008:-2", "000004:4.9", "000001:6", "000002:0", "000009:5.55112e-17", "000005:0",
                        "000003:5", "000007:2", "000006:3"});
    // Only stock: PORCA (5) and BROCA (4,9) remain, while CORRENTE, with no movement, is left out.
    QTest::newRow("count, group 12, only with stock")
        << "count" << "group=000012;only=stock"
        << "select * from produtos where classe = '000012' or classe = '12' order by classe,codigo"
        << QStringList({"000004:4.9", "000003:5"});
    QTest::newRow("count, group 1, all") << "count" << "group=000001;order=name"
                                         << "select * from produtos where classe = '000001' or classe = '1' order by "
                                            "classe,nome "
                                         << QStringList({"000001:6", "000002:0", "000009:5.55112e-17"});
    // Up to the chosen day included, from 2001 on, with stock.
    QTest::newRow("expiry today")
        << "expiry" << ""
        << "select * from produtos where (validade between '01/01/2001' and '04/02/2026' ) order by classe,nome "
        << QStringList({"000001:6", "000006:3"});
    QTest::newRow("expiry on the day itself")
        << "expiry" << "date=01/03/26"
        << "select * from produtos where (validade between '01/01/2001' and '03/01/2026' ) order by classe,nome "
        << QStringList({"000001:6"});
    QTest::newRow("expiry before anything expired")
        << "expiry" << "date=31/12/25"
        << "select * from produtos where (validade between '01/01/2001' and '12/31/2025' ) order by classe,nome "
        << QStringList();
}

void TestStockLists::rows()
{
    QFETCH(QString, report);
    QFETCH(QString, options);
    QFETCH(QString, products);
    QFETCH(QStringList, expected);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = makeWindow(report, options);
    w->show();
    // Recording starts only after fill and show, so the fixture inserts and anything run when the
    // window opened stay out of the list.
    logon->setRecording(true);
    const Printed out = print(*w);
    // The work table is still readable after the window has closed itself.
    QCOMPARE(rowsOf(tableOf(*w)), expected);
    // Step A, the products, the company block: no statement per row or per group.
    QCOMPARE(logon->takeStatements(), QStringList({Update, Sums, products, "Select * from empresa"}));
    // Every run zeroes the stored stock of every product, listed or not.
    QCOMPARE(scalar(*logon, "select count(*) from produtos where estgeral <> 0").toInt(), 0);
    // The button stays disabled while the report shows ("&Retornar" in the
    // expiry window); the window closes itself, and its shared queries.
    if (report == "expiry")
        QVERIFY(!out.closeEnabled);
    else
        QVERIFY(!out.printEnabled);
    // One page in every case, even for the expiry list with no rows.
    QCOMPARE(out.doc.pageCount(), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    // Produtos and Pesquisa are queries on the shared connection. Closing the window must leave
    // both inactive.
    QVERIFY(!logon->Produtos.active());
    QVERIFY(!logon->Pesquisa.active());
}

// "31/02/26" is a day that does not exist. The inventory rejects it with a message, while the
// expiry window does nothing at all.
void TestStockLists::wrongDates_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("inventory, blank") << "inventory" << "" << "   Informar a data      ";
    QTest::newRow("inventory, no such day") << "inventory" << "31/02/26" << "   Informar a data      ";
    QTest::newRow("expiry, blank: nothing at all") << "expiry" << "" << "";
    QTest::newRow("expiry, no such day") << "expiry" << "31/02/26" << "";
}

void TestStockLists::wrongDates()
{
    QFETCH(QString, report);
    QFETCH(QString, date);
    QFETCH(QString, message);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = makeWindow(report, "date=" + date);
    w->show();
    logon->setRecording(true);
    const Printed out = print(*w);
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    if (message.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QString("message"));
        QCOMPARE(shown[0].text, message);
    }
    // Validation happens before any SQL, so not even the zeroing update runs, and no preview
    // opens.
    QCOMPARE(out.doc.pageCount(), 0);
    QVERIFY(logon->takeStatements().isEmpty());
    // The window stays open with its print button enabled again.
    QVERIFY(w->isVisible());
    QVERIFY(child<QPushButton>(*w, "BitBtn1")->isEnabled());
}

// Renaming saida makes the grouped Sums statement fail. The column gets its name back right after
// printing, so the next window in the loop starts with a working table.
void TestStockLists::aFailedStatementLeavesTheWindowUsable()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    for (const char *report : {"inventory", "minimum", "count", "expiry"}) {
        auto w = makeWindow(report, "");
        w->show();
        logon->runStatement("alter table estfic alter column saida to saida_x", false);
        print(*w);
        logon->runStatement("alter table estfic alter column saida_x to saida", false);
        // takeShown empties the record, so each window is checked for exactly its own single
        // error.
        const QList<Dialogs::Shown> errors = shownOfKind(Dialogs::takeShown(), "error");
        QCOMPARE(errors.size(), 1);
        QVERIFY(w->isVisible());
        QVERIFY(child<QPushButton>(*w, "BitBtn1")->isEnabled());
        QVERIFY(child<QPushButton>(*w, "BitBtn2")->isEnabled());
    }
}

// Builds the shared current-stock table directly, outside any window. The added text column 'X' is
// the column that cannot be copied.
void TestStockLists::currentStockStep()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // A product whose column does not copy keeps the rest; progress after each row.
    WorkTable rows = CurrentStock::makeTable();
    QList<int> steps;
    CurrentStock::build(rows, "select p.*, 'X' as validade_texto from produtos p order by codigo", {},
                        [&](int recNo, int count) { steps << recNo * 100 + count; });
    QCOMPARE(rows.rowCount(), fixture().size());
    QCOMPARE(steps.size(), fixture().size());
    // 100 + 9: the first call comes with recNo 1 and the total row count.
    QCOMPARE(steps.first(), 100 + int(fixture().size()));
    QCOMPARE(rows.text(0, "codigo"), QString("000001"));
    QCOMPARE(rows.number(0, "estgeral"), 6.0);
    QCOMPARE(rows.number(0, "custo"), 2.5);
    QCOMPARE(rows.text(0, "locacao"), QString("A-1"));
    // Grupo is the classe read as a number, so both "12" and "000012" give 12, and an empty classe
    // gives 0.
    QCOMPARE(rows.integer(0, "Grupo"), 1);
    // The mm/dd/yyyy text is read as a date.
    QCOMPARE(rows.value(0, "validade").toDate(), QDate(2026, 3, 1));
    QVERIFY(rows.value(3, "medio").isNull());     // BROCA: no average cost
    QCOMPARE(rows.integer(3, "Grupo"), 12);       // stored 000012
    QCOMPARE(rows.integer(7, "Grupo"), 0);        // GANCHO: no group
    // ROSCA's leftover of about 5.6e-17 counts as zero, while 0.001 does not.
    QVERIFY(CurrentStock::isZero(rows.number(8, "estgeral")));
    QVERIFY(!CurrentStock::isZero(0.001));
}

// Worked totals at average cost. Group "" is GANCHO, -2 × 3 = -6. Group 1 is ARRUELA, 6 × 2 = 12.
// Group 2 is 2 × 1 + 3 × 2 = 8. Group 12 is PORCA 5 × 1,5 = 7,5 plus BROCA 4,9 × 0. The grand
// total is 21,50.
void TestStockLists::inventoryPrices_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("arruela");
    QTest::addColumn<QStringList>("groupTotals");
    QTest::addColumn<QString>("grandTotal");
    // BROCA has no average cost: 0.
    QTest::newRow("average cost") << "RadioButton1" << "C.Medio" << "000001|ARRUELA|PC|6,0|2,00|12,00"
                                  << QStringList({"TOTAL|-6,00", "TOTAL|12,00", "TOTAL|8,00", "TOTAL|7,50"})
                                  << "TOTAL GERAL|21,50";
    // At cost: -6, 6 × 2,5 = 15, 2 × 1,25 + 3 × 2 = 8,5, and 5 × 1 + 4,9 × 10 = 54, for 71,50 in
    // all.
    QTest::newRow("cost") << "RadioButton2" << "Custo" << "000001|ARRUELA|PC|6,0|2,50|15,00"
                          << QStringList({"TOTAL|-6,00", "TOTAL|15,00", "TOTAL|8,50", "TOTAL|54,00"})
                          << "TOTAL GERAL|71,50";
    // At sale price: -2 × 5 = -10, 6 × 4 = 24, 2 × 2 + 3 × 2,5 = 11,5, and 5 × 3 + 4,9 × 20 = 113,
    // for 138,50 in all.
    QTest::newRow("sale price") << "RadioButton3" << "Venda" << "000001|ARRUELA|PC|6,0|4,00|24,00"
                                << QStringList({"TOTAL|-10,00", "TOTAL|24,00", "TOTAL|11,50", "TOTAL|113,00"})
                                << "TOTAL GERAL|138,50";
}

void TestStockLists::inventoryPrices()
{
    QFETCH(QString, price);
    QFETCH(QString, caption);
    QFETCH(QString, arruela);
    QFETCH(QStringList, groupTotals);
    QFETCH(QString, grandTotal);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // The window is never shown here, because print() only needs the button click.
    auto w = makeWindow("inventory", "price=" + price + ";date=31/03/26");
    const ReportDocument doc = print(*w).doc;
    QCOMPARE(doc.name, QString("TFormInvQui"));
    const QStringList header = printed(doc, ReportBand::Kind::PageHeader);
    QCOMPARE(header.value(0), QString("Controle de Estoque - Inventário|INVENTÁRIO :|31/03/26"));
    // The page number is padded to four digits.
    QCOMPARE(header.value(1), QString("Pagina :0001"));
    // The last header line ends with the caption of the chosen price.
    QVERIFY2(header.last().endsWith("|" + caption), qPrintable(header.last()));
    QVERIFY(!header.join('\n').contains("DATA")); // the company block goes without the date
    QCOMPARE(printed(doc, ReportBand::Kind::ColumnHeader),
             QStringList({"CODIGO|PRODUTO|Und|QTD|VL. UNITARIO|SALDO"}));
    // One header per group, the code as its first product stores it.
    QCOMPARE(printed(doc, ReportBand::Kind::GroupHeader),
             QStringList({"CENTRO DE CUSTO : ", "CENTRO DE CUSTO : |1", "CENTRO DE CUSTO : |2",
                          "CENTRO DE CUSTO : |000012"}));
    QVERIFY(printed(doc, ReportBand::Kind::Detail).contains(arruela));
    QCOMPARE(printed(doc, ReportBand::Kind::GroupFooter), groupTotals);
    QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList({grandTotal}));
}

void TestStockLists::inventoryPdf()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Enough products of group 2 for a second page.
    for (int i = 0; i < 70; ++i)
        insertProduct(*logon, {QStringLiteral("2%1").arg(i, 5, 10, QLatin1Char('0')),
                               QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')), "2", "PC", 1, 1, 1, 0, "", 1,
                               "", {{1, 0}}});
    auto w = makeWindow("inventory", "");
    const QString pdf = root.root() + "/inventario.pdf";
    const ReportDocument doc = print(*w, pdf).doc;
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        QVERIFY(pages[p].contains("Controle de Estoque - Inventário"));
        // Layout mode spreads the columns with varying runs of spaces, hence \s+ in the patterns.
        QVERIFY(pages[p].contains(QRegularExpression("INVENTÁRIO :\\s+02/04/26")));
        QVERIFY(pages[p].contains(QStringLiteral("Pagina :000%1").arg(p + 1)));
        QVERIFY(pages[p].contains(QRegularExpression("CNPJ.*Custo")));
        QVERIFY(pages[p].contains(QRegularExpression("CODIGO\\s+PRODUTO\\s+Und\\s+QTD\\s+VL. UNITARIO\\s+SALDO")));
    }
    const QString all = pages.join('\n');
    const QStringList inOrder = {
        "000008\\s+GANCHO\\s+PC\\s+-2,0\\s+3,00\\s+-6,00",
        "TOTAL\\s+-6,00",
        "CENTRO DE CUSTO :\\s+1\\n",
        "000001\\s+ARRUELA\\s+PC\\s+6,0\\s+2,50\\s+15,00",
        "TOTAL\\s+15,00",
        "CENTRO DE CUSTO :\\s+2\\n",
        "000007\\s+CABO\\s+MT\\s+2,0\\s+1,25\\s+2,50",
        "200069\\s+ITEM 069",
        "000006\\s+ZINCO\\s+KG\\s+3,0\\s+2,00\\s+6,00",
        "TOTAL\\s+78,50",
        "CENTRO DE CUSTO :\\s+000012",
        "000004\\s+BROCA\\s+UN\\s+4,9\\s+10,00\\s+49,00",
        "TOTAL\\s+54,00",
        "TOTAL GERAL\\s+141,50",
    };
    // Each pattern must match after the previous one in the joined text. A missing pattern gives
    // -1 and fails at once, since positions must rise above the last one.
    qsizetype last = -1;
    for (const QString &pattern : inOrder) {
        const qsizetype pos = QRegularExpression(pattern).match(all).capturedStart();
        QVERIFY2(pos > last, qPrintable(pattern));
        last = pos;
    }
}

// Unlike the inventory, this list groups by classe as stored, so "000012" and "12" get separate
// headers.
void TestStockLists::minimumPdf()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = makeWindow("minimum", "");
    const QString pdf = root.root() + "/minimo.pdf";
    const ReportDocument doc = print(*w, pdf).doc;
    QCOMPARE(doc.name, QString("TFormMinQui"));
    QCOMPARE(printed(doc, ReportBand::Kind::GroupHeader),
             QStringList({"CENTRO DE CUSTO : ", "CENTRO DE CUSTO : |000012", "CENTRO DE CUSTO : |12"}));
    QCOMPARE(printed(doc, ReportBand::Kind::Detail),
             QStringList({"000008|GANCHO|PC|-2|1|3,00", "000004|BROCA|UN|4,9|5|10,00", "000005|CORRENTE|MT|0|3|4,00"}));
    const QString text = pdfPages(pdf).join('\n');
    QVERIFY(text.contains("Controle de Estoque - Estoque Minimo"));
    QVERIFY(!text.contains("DATA"));
    QVERIFY(text.contains(QRegularExpression("CODIGO\\s+PRODUTO\\s+Und\\s+ATUAL\\s+MINIMO\\s+CUSTO")));
    // Each pattern ties a group header to the detail line printed right after it.
    QVERIFY(text.contains(QRegularExpression("CENTRO DE CUSTO :\\s*\\n\\s*000008\\s+GANCHO\\s+PC\\s+-2\\s+1\\s+3,00")));
    QVERIFY(text.contains(QRegularExpression("CENTRO DE CUSTO :\\s+000012\\s*\\n\\s*000004\\s+BROCA\\s+UN\\s+4,9\\s+5\\s+10,00")));
    QVERIFY(text.contains(QRegularExpression("CENTRO DE CUSTO :\\s+12\\s*\\n\\s*000005\\s+CORRENTE")));
}

// Choosing group 000001 brings in the products stored with classe "1". ROSCA's tiny leftover
// prints as 0,0.
void TestStockLists::countPdf()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = makeWindow("count", "group=000001");
    const QString pdf = root.root() + "/contar.pdf";
    const ReportDocument doc = print(*w, pdf).doc;
    QCOMPARE(doc.name, QString("TFormConQui"));
    QCOMPARE(printed(doc, ReportBand::Kind::Detail),
             QStringList({"000001|ARRUELA|A-1|PC|7|5,0|6,0", "000002|PARAFUSO|A-2|PC|7|0,0|0,0",
                          "000009|ROSCA|A-3|PC|7|0,0|0,0"}));
    const QString text = pdfPages(pdf).join('\n');
    QVERIFY(text.contains("Controle de Estoque - Contar Estoque"));
    QVERIFY(!text.contains("DATA"));
    QVERIFY(text.contains(QRegularExpression("CODIGO\\s+PRODUTO\\s+LOCAL\\s+Und\\s+FORNEC.\\s+MINIMO\\s+ATUAL")));
    QVERIFY(text.contains(QRegularExpression("CENTRO DE CUSTO :\\s+1\\s*\\n")));
    QVERIFY(text.contains(QRegularExpression("000001\\s+ARRUELA\\s+A-1\\s+PC\\s+7\\s+5,0\\s+6,0")));
    // The line for the counted quantity closes every row.
    int rules = 0;
    for (const PlacedBand &band : doc.pages.value(0).bands)
        if (band.kind == ReportBand::Kind::Detail)
            for (const ReportItem &item : band.items)
                rules += item.kind == ReportItem::Kind::Line && item.rect.right() >= ReportCommon::LetterWidth - 1;
    QCOMPARE(rules, 3);
}

void TestStockLists::expiryPdf()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = makeWindow("expiry", "");
    const QString pdf = root.root() + "/validade.pdf";
    const ReportDocument doc = print(*w, pdf).doc;
    QCOMPARE(doc.name, QString("TFormDatValidQ"));
    QCOMPARE(printed(doc, ReportBand::Kind::Detail),
             QStringList({"000001|ARRUELA|PC|01/03/26|6", "000006|ZINCO|KG|02/04/26|3"}));
    const QString text = pdfPages(pdf).join('\n');
    QVERIFY(text.contains("Controle de Estoque - Relatório produtos com validade vencida"));
    // Unlike the other lists, this header carries the date and time from the fixed clock.
    QVERIFY(text.contains(QRegularExpression("DATA\\s+02/04/26 09:15:00")));
    QVERIFY(text.contains(QRegularExpression("CODIGO\\s+PRODUTO\\s+Unidade\\s+Validade\\s+Estoque")));
    QVERIFY(text.contains(QRegularExpression("CENTRO DE CUSTO :\\s+1\\s*\\n\\s*000001\\s+ARRUELA\\s+PC\\s+01/03/26\\s+6")));
    QVERIFY(text.contains(QRegularExpression("CENTRO DE CUSTO :\\s+2\\s*\\n\\s*000006\\s+ZINCO\\s+KG\\s+02/04/26\\s+3")));

    // "Impressora" prints at once, without the preview, and the window closes.
    Dialogs::takeShown();
    auto again = makeWindow("expiry", "");
    child<QRadioButton>(*again, "OpcaoImpressora")->setChecked(true);
    again->show();
    // Clicked directly, without print(), because no preview is expected.
    child<QPushButton>(*again, "BitBtn1")->click();
    QVERIFY(shownOfKind(Dialogs::shown(), "modal").isEmpty());
    QVERIFY(!again->isVisible());
}

void TestStockLists::longestValuesPrintWhole_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("options");
    QTest::newRow("inventory at average cost") << "inventory" << "price=RadioButton1";
    QTest::newRow("inventory at cost") << "inventory" << "";
    QTest::newRow("inventory at sale price") << "inventory" << "price=RadioButton3";
    QTest::newRow("minimum") << "minimum" << "";
    QTest::newRow("count") << "count" << "";
    QTest::newRow("expiry") << "expiry" << "";
}

void TestStockLists::longestValuesPrintWhole()
{
    QFETCH(QString, report);
    QFETCH(QString, options);
    TestRoot root;
    auto logon = root.connect();
    // The only group. Its code is inserted as a bare number.
    logon->runStatement("insert into tipos (id,codigo,nome) values (1,123456,'MATERIAIS ELETRICOS WM')", false);
    // A code of 14 digits, a name of 40 characters with wide letters, a group
    // and a supplier of six digits, a location of five characters, prices in
    // the tens of thousands, values in the hundreds of millions, a negative
    // stock and a minimum with three decimals.
    insertProduct(*logon, {Widest::Code, Widest::Name, "123456", "MM", 99999.99, 99999.99, 99999.99, 99999.999,
                           "MM-99", 123456, "03/31/2026", {{9999.999, 0}}});
    // No entry and an exit of 12345.678 give a negative stock of the same size.
    insertProduct(*logon, {"78912345678902", "MANGUEIRA METALICA WM MOD 3/4 X 50 MTS", "123456", "MW", 99999.99,
                           99999.99, 99999.99, 99999.999, "WM-99", 123456, "03/31/2026", {{0, 12345.678}}});
    const std::unique_ptr<QDialog> w = makeWindow(report, options);
    const ReportDocument doc = print(*w).doc;
    // The widest name must be printed in full somewhere in the document.
    QVERIFY(doc.texts().contains(Widest::Name));
    // Any text the helper reports as cut makes the test fail, and the list is shown in the failure
    // message.
    const QStringList cut = cutTexts(doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

// Each menu id must open its window as a modal dialog, and printing from it must produce a layout.
void TestStockLists::openedFromTheMenu()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QList<QPair<QString, QString>> entries = {
        {"inventario", "TFormInve"}, {"estmin", "TFormEstMin"}, {"contar", "TFormContar"}, {"validade", "TFormDatValid"}};
    for (const auto &[id, form] : entries) {
        QVERIFY2(openers().contains(id), qPrintable(id));
        QString shown, layout;
        // Queued before the opener runs, since the window opens modally inside that call. The
        // nested print() queues its own handler, which then answers the preview.
        Dialogs::queueModal([&](QDialog *dialog) {
            shown = dialog->objectName();
            layout = print(*dialog).doc.name;
        });
        // Opened with no parent. The call returns once the window has closed itself after
        // printing.
        openers().value(id)(nullptr);
        QCOMPARE(shown, form);
        // A non-empty name shows that the preview actually appeared.
        QVERIFY(!layout.isEmpty());
    }
}

TAMBLO_TEST_MAIN(TestStockLists)
#include "tst_stocklists.moc"
