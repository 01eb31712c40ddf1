// The movement card: its selection window, its rows and opening balance, and its printed layout.
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "registries/PickWindow.h"
#include "reports/MovementCardReport.h"
#include "reports/MovementCardWindow.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"
#include "ui/Texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Runs one statement on the test connection and ignores any result. The false flag is passed
// through unchanged.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// entrada, saida, pedido and cliente as SQL ("null" for none).
void ledger(Database &logon, int id, const QString &code, const QString &mmddyyyy, const QString &historico,
            const QString &entrada, const QString &saida, const QString &pedido, const QString &cliente,
            const QString &ccusto, const QString &lote)
{
    // Entrada, saida, pedido, cliente and ccusto go in unquoted, so the text "null" becomes SQL
    // NULL. Dates are typed month first. The value column is always 1, and sdata receives the lot
    // text. The first arg() fills %1, then the multi-argument arg() fills %2 to %10 in one pass.
    run(logon, QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, saida, pedido, cliente, "
                              "ccusto, valor, sdata) values (%1, '%2', '%3', '%4', %5, %6, %7, %8, %9, 1, '%10')")
                   .arg(id)
                   .arg(code, mmddyyyy, historico, entrada, saida, pedido, cliente, ccusto, lote));
}

// Product 000001: rows before 1980, on its first day, before the period
// (supplier 7, customer 5, a null entrada), on both ends of March 2026, one
// recorded late with an earlier date, one after; product 000002 moves too.
void fill(Database &logon)
{
    // The three names sort ARRUELA, PARAFUSO, PORCA, so a name-ordered search lists product 1
    // first.
    run(logon, "insert into produtos (id, codigo, nome) values (1, '000001', 'ARRUELA')");
    run(logon, "insert into produtos (id, codigo, nome) values (2, '000002', 'PORCA')");
    run(logon, "insert into produtos (id, codigo, nome) values (3, 'ABC-1', 'PARAFUSO')");
    ledger(logon, 1, "000001", "12/31/1979", "ANTIGA", "100", "0", "null", "0", "0", "0");
    ledger(logon, 2, "000001", "01/01/1980", "INICIAL", "1", "0", "null", "0", "0", "0");
    ledger(logon, 3, "000001", "02/10/2026", "NF 10", "10", "0", "7", "0", "0", "L1");
    ledger(logon, 4, "000001", "02/15/2026", "SAIDA", "null", "3", "0", "5", "2", "0");
    ledger(logon, 5, "000001", "03/01/2026", "NF 11", "5", "0", "7", "0", "0", "L2");
    ledger(logon, 6, "000001", "03/10/2026", "VENDA", "0", "2.25", "0", "5", "2", "0");
    ledger(logon, 7, "000001", "03/20/2026", "VARIOS", "null", "1", "null", "9", "3", "0");
    ledger(logon, 8, "000001", "03/31/2026", "NF 12", "4", "0", "8", "0", "0", "0");
    // Inserted after row 8 but dated 03/05. Rows come out in the order they were recorded, so this
    // row prints last within March.
    ledger(logon, 9, "000001", "03/05/2026", "ATRASADA", "0", "1", "7", "5", "2", "0");
    ledger(logon, 10, "000001", "04/01/2026", "DEPOIS", "50", "0", "7", "5", "0", "0");
    ledger(logon, 11, "000002", "03/10/2026", "OUTRO", "30", "0", "7", "5", "0", "0");
}

// Fills the five selection fields directly, with no key events. A supplier or customer left out
// becomes an empty text, which applies no filter.
void choose(QWidget &w, const QString &code, const QString &first, const QString &last,
            const QString &supplier = QString(), const QString &customer = QString())
{
    child(w, "Edit1")->setText(code);
    child(w, "MaskEdit1")->setText(first);
    child(w, "MaskEdit2")->setText(last);
    child(w, "Edit3")->setText(supplier);
    child(w, "Edit4")->setText(customer);
}

// Presses "&Imprimir" with the preview answered: keeps its pages, and saves
// them as a PDF when asked. No preview leaves the document without pages.
ReportDocument print(QWidget &w, const QString &pdf = QString())
{
    ReportDocument doc;
    // The callback runs when the next modal dialog opens, while the click below is still in
    // progress. By the time click() returns, doc holds the preview's pages.
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        // Modal dialogs other than the preview, such as date error messages, are left alone, so
        // doc stays without pages.
        if (!preview)
            return;
        doc = preview->document();
        if (!pdf.isEmpty()) {
            // Queues the path as the answer to the text prompt that the save button raises.
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
        }
        preview->findChild<QPushButton *>("PreviewClose")->click();
    });
    child<QPushButton>(w, "BitBtn2")->click();
    return doc;
}

// Turns each line of one band kind into its cell texts joined by '|'. For example, the column
// header becomes "Data|Historico|Lote|Cliente|C Custo|Entrada|Saida|Estoque".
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

// The "Estoque" cell of every detail line.
QStringList balances(const ReportDocument &doc)
{
    QStringList out;
    for (const QString &line : printed(doc, ReportBand::Kind::Detail))
        out << line.section('|', -1);
    return out;
}

// Lists the "ID" column of the work table in row order, which is the order the card prints.
QStringList ids(const WorkTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.text(r, "ID");
    return out;
}

QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    // "-layout" keeps the columns on one line, so the regular expressions below can match a whole
    // printed row. The text is written to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    // A missing tool, a timeout after 60 s or a failed conversion all give no pages, so the page
    // count comparison fails.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // Pages are separated by form feeds. The text after the last form feed is blank and is dropped
    // below.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Common start of both ledger queries for product 000001. Statements are compared character for
// character, so spacing and letter case must match exactly.
const QString Ledger = "select * from estfic where codigo = '000001' and ( data between cast(";

} // namespace

class TestMovementCard : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Clears the queued dialog answers and the record of dialogs shown, so nothing carries
        // over between tests.
        Dialogs::resetTest();
        // Fixes "now" so the print stamp reads 02/04/26 09:15:00 on every run.
        Clock::setFixed(QDateTime(QDate(2026, 4, 2), QTime(9, 15, 0)));
    }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void windowAsOpened();
    void leaveCode_data();
    void leaveCode();
    void productSearch();
    void rows_data();
    void rows();
    void statements_data();
    void statements();
    void wrongDates_data();
    void wrongDates();
    void printedCells();
    void openingBalanceAsText_data();
    void openingBalanceAsText();
    void pdfLayout();
    void longestValuesPrintWhole();
    void openedFromTheMenu();
};

void TestMovementCard::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MovementCardWindow w;
    QCOMPARE(w.objectName(), QString("TFormFicMov2"));
    QCOMPARE(w.windowTitle(), QString("Ficha de Movimento"));
    QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Ficha do Produto"));
    QCOMPARE(child(w, "Edit1")->toolTip(), QString("Codigo do Produto"));
    QCOMPARE(child(w, "Edit1")->maxLength(), 14);
    QCOMPARE(child(w, "Edit2")->toolTip(), QString("Nome do produto"));
    QCOMPARE(child(w, "Edit2")->maxLength(), 40);
    for (const char *name : {"MaskEdit1", "MaskEdit2"}) {
        QCOMPARE(child(w, name)->text(), QString("//"));
        QCOMPARE(child(w, name)->toolTip(), QString("Periodo para filtro de data"));
    }
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QString("Deixar em branco para não selecionar"));
    QCOMPARE(child<QLabel>(w, "Label5")->text(), QString("Deixar em branco para não selecionar"));
    QCOMPARE(child<QPushButton>(w, "BitBtn1")->text(), QString("&Localizar"));
    QCOMPARE(child<QPushButton>(w, "BitBtn2")->text(), QString("&Imprimir"));
    QCOMPARE(child<QPushButton>(w, "BitBtn3")->text(), QString("&Sair"));
    QCOMPARE(child<QPushButton>(w, "BitBtn3")->toolTip(), QString("Retorna ao menu Principal"));
    // No output choice: the card is always previewed.
    QVERIFY(!w.findChild<QWidget *>("Opcao"));

    QStringList order;
    QWidget *at = child(w, "Edit1");
    // Walks the focus chain from Edit1 and records nine named, focusable widgets. Unnamed or
    // NoFocus widgets, such as labels, are skipped.
    for (int i = 0; i < 9; ++i, at = at->nextInFocusChain()) {
        while (at->focusPolicy() == Qt::NoFocus || at->objectName().isEmpty())
            at = at->nextInFocusChain();
        order << at->objectName();
    }
    QCOMPARE(order, QStringList({"Edit1", "MaskEdit1", "MaskEdit2", "BitBtn1", "Edit2", "BitBtn2", "BitBtn3",
                                 "Edit3", "Edit4"}));

    // Enter: code, first date, last date, then the print button.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), child(w, "Edit1"));
    // Return moves focus forward without printing, ending on "&Imprimir" rather than on
    // "&Localizar".
    QTest::keyClick(child(w, "Edit1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(w, "MaskEdit1"));
    QTest::keyClick(child(w, "MaskEdit1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(w, "MaskEdit2"));
    QTest::keyClick(child(w, "MaskEdit2"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "BitBtn2"));
    QVERIFY(Dialogs::takeShown().isEmpty()); // moving on prints nothing

    // "&Sair" closes the window and the shared queries with it.
    logon->RunOnQuery("produtos", "select * from produtos", "open");
    child<QPushButton>(w, "BitBtn3")->click();
    QVERIFY(!w.isVisible());
    // The products query opened on the shared connection is expected to be closed once the window
    // closes.
    QVERIFY(!logon->Produtos.active());
}

void TestMovementCard::leaveCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("notFound");
    // Numeric codes are zero-padded to six digits, so "1" becomes 000001 and "77" becomes 000077.
    QTest::newRow("a number is padded and looked up") << "1" << "000001" << "ARRUELA" << false;
    QTest::newRow("a text code is trimmed, in capitals") << " abc-1 " << "ABC-1" << "PARAFUSO" << false;
    // Edit2 is preset to "ANTES". An unknown code leaves it unchanged and shows ProductNotFound.
    QTest::newRow("unknown code") << "77" << "000077" << "ANTES" << true;
    QTest::newRow("empty: nothing happens") << "   " << "" << "ANTES" << false;
}

void TestMovementCard::leaveCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, notFound);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MovementCardWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child(w, "Edit2")->setText("ANTES");
    // From here the connection records the statements it runs, so the test can check that exactly
    // one product lookup happens, or none for a blank code.
    logon->setRecording(true);
    type(w, "Edit1", typed);
    QTest::keyClick(child(w, "Edit1"), Qt::Key_Return);
    QCOMPARE(child(w, "Edit1")->text(), code);
    QCOMPARE(child(w, "Edit2")->text(), name);
    const QStringList sql = logon->takeStatements();
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    if (code.isEmpty()) {
        QVERIFY(sql.isEmpty());
        // With no lookup, the print button keeps an empty tooltip. A lookup of any code, found or
        // not, sets its help text.
        QVERIFY(child<QPushButton>(w, "BitBtn2")->toolTip().isEmpty());
    } else {
        QCOMPARE(sql, QStringList({"select * from produtos where codigo = '" + code + "'"}));
        QVERIFY(child<QPushButton>(w, "BitBtn2")->toolTip().startsWith("Imprimir Relatorio\nCaso haja problema"));
    }
    if (notFound) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QString("message"));
        QCOMPARE(shown[0].text, Texts::ProductNotFound);
        // Focus stays on the code field after a failed lookup and moves to the first date
        // otherwise, including for a blank code.
        QCOMPARE(QApplication::focusWidget(), child(w, "Edit1"));
    } else {
        QVERIFY(shown.isEmpty());
        QCOMPARE(QApplication::focusWidget(), child(w, "MaskEdit1"));
    }
}

void TestMovementCard::productSearch()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MovementCardWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Accepted on its first row: the first product by name.
    Dialogs::queueModal([](QDialog *search) {
        QCOMPARE(search->objectName(), QString("TFormLcPro"));
        search->accept();
    });
    child<QPushButton>(w, "BitBtn1")->click();
    // The window is activated again after the modal search closes, so the focus check below
    // applies to this window.
    QApplication::setActiveWindow(&w);
    QCOMPARE(child(w, "Edit1")->text(), QString("000001"));
    QCOMPARE(child(w, "Edit2")->text(), QString("ARRUELA"));
    QCOMPARE(QApplication::focusWidget(), child(w, "MaskEdit1"));

    // A search that lists nothing empties both fields, without a word.
    Dialogs::queueModal([](QDialog *search) {
        // Types a search that lists no product, then cancels. The code and name fields are still
        // cleared.
        static_cast<PickWindow *>(search)->searchBox()->setText("NADA DISSO");
        search->reject();
    });
    child<QPushButton>(w, "BitBtn1")->click();
    QCOMPARE(child(w, "Edit1")->text(), QString());
    QCOMPARE(child(w, "Edit2")->text(), QString());
    QVERIFY(shownOfKind(Dialogs::takeShown(), "message").isEmpty());
}

void TestMovementCard::rows_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<double>("opening");
    QTest::addColumn<QStringList>("rows");     // ledger ids, in print order
    QTest::addColumn<QStringList>("balances"); // the "Estoque" column
    const QStringList all = {"5", "6", "7", "8", "9"};
    // No-filter trace: 8+5=13, 13-2.25=10.75, 9.75, 13.75, 12.75. Each value prints with one
    // decimal and a comma.
    const QStringList allBalances = {"13,0", "10,8", "9,8", "13,8", "12,8"};
    // Opening 1 + 10 - 3 (a null entrada is 0); 1979 never counts; the
    // first day is in the period; 9, recorded late, comes last; 2,25 out
    // prints 10,8 but the balance goes on from 10,75.
    QTest::newRow("no filter") << "000001" << "01/03/26" << "31/03/26" << "" << "" << 8.0 << all << allBalances;
    // Supplier 7 matches pedido 7, so the opening is row 3's 10. Row 5 gives 15 and row 9 gives
    // 14. Row 2 has a null pedido and is not counted.
    QTest::newRow("supplier 7") << "000001" << "01/03/26" << "31/03/26" << "7" << "" << 10.0
                                << QStringList({"5", "9"}) << QStringList({"15,0", "14,0"});
    // Customer 5 matches cliente 5. The opening is -3, from row 4's null entrada and saida 3. Row
    // 6 gives -5.25, printed -5,3, and row 9 gives -6.25.
    QTest::newRow("customer 5") << "000001" << "01/03/26" << "31/03/26" << "" << "5" << -3.0
                                << QStringList({"6", "9"}) << QStringList({"-5,3", "-6,3"});
    // Only row 9 has both pedido 7 and cliente 5, and no earlier row does, so the opening is 0 and
    // the balance is -1.
    QTest::newRow("supplier 7 and customer 5") << "000001" << "01/03/26" << "31/03/26" << "7" << "5" << 0.0
                                               << QStringList({"9"}) << QStringList({"-1,0"});
    QTest::newRow("filters 0 and -3 apply none") << "000001" << "01/03/26" << "31/03/26" << "0" << "-3" << 8.0 << all
                                                 << allBalances;
    QTest::newRow("letters apply none") << "000001" << "01/03/26" << "31/03/26" << "abc" << "7x" << 8.0 << all
                                        << allBalances;
    // Row 5 falls on the period's only day and is listed. The opening of 8 still leaves it out.
    QTest::newRow("one day: the first") << "000001" << "01/03/26" << "01/03/26" << "" << "" << 8.0
                                        << QStringList({"5"}) << QStringList({"13,0"});
    QTest::newRow("the ledger's first day is in the period, 1979 nowhere")
        << "000001" << "01/01/80" << "31/12/80" << "" << "" << 0.0 << QStringList({"2"}) << QStringList({"1,0"});
    // The opening runs up to the first date, 31/03: 1+10-3+5-2.25-1-1 = 8.75 from rows 2 to 7 and
    // row 9, leaving out row 8 of that day. The period query finds nothing because its bounds are
    // reversed.
    QTest::newRow("first date after the last") << "000001" << "31/03/26" << "01/03/26" << "" << "" << 8.75
                                               << QStringList() << QStringList();
    QTest::newRow("unknown code") << "999999" << "01/01/80" << "31/12/30" << "" << "" << 0.0 << QStringList()
                                  << QStringList();
    QTest::newRow("no code") << "" << "01/01/80" << "31/12/30" << "" << "" << 0.0 << QStringList() << QStringList();
}

void TestMovementCard::rows()
{
    QFETCH(QString, code);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, supplier);
    QFETCH(QString, customer);
    QFETCH(double, opening);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, balances);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MovementCardWindow w;
    choose(w, code, first, last, supplier, customer);
    const ReportDocument doc = print(w);
    // The opening balance is read from the window after printing, for the same selection.
    QCOMPARE(w.openingBalance(), opening);
    QCOMPARE(ids(w.workTable()), rows);
    QCOMPARE(::balances(doc), balances);
    // A filter that is not a whole number is written back as "0".
    bool isNumber = false;
    supplier.toInt(&isNumber);
    // Only the supplier field is checked here. "0" and "-3" count as whole numbers and stay as
    // typed, while "abc" is rewritten as "0".
    QCOMPARE(child(w, "Edit3")->text(), isNumber ? supplier : QString("0"));
    if (rows.isEmpty()) {
        // An empty card still prints a summary band with zero totals.
        QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList({"Total do Período|0,0|0,0"}));
        // Unknown or blank codes print an empty product name next to the period exactly as typed.
        // The first-after-last case is skipped because it names ARRUELA.
        if (code != "000001")
            QCOMPARE(printed(doc, ReportBand::Kind::PageHeader).filter("PRODUTO").value(0),
                     QString("PRODUTO  : |Periodo de ") + first + " - " + last);
    }
    // Printing again from the same window gives the same card.
    QCOMPARE(printed(print(w), ReportBand::Kind::Detail), printed(doc, ReportBand::Kind::Detail));
    // A second print does not add onto the earlier opening balance.
    QCOMPARE(w.openingBalance(), opening);
}

void TestMovementCard::statements_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("filters");
    QTest::newRow("none") << "" << "" << "";
    // A supplier of "0" adds no pedido condition, as the customer-only case shows.
    QTest::newRow("supplier") << "7" << "" << " and pedido = '7'";
    QTest::newRow("customer") << "0" << "5" << " and Cliente = '5'";
    QTest::newRow("both") << "7" << "5" << " and pedido = '7' and Cliente = '5'";
}

void TestMovementCard::statements()
{
    QFETCH(QString, supplier);
    QFETCH(QString, customer);
    QFETCH(QString, filters);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MovementCardWindow w;
    w.show();
    choose(w, "000001", "01/03/26", "31/03/26", supplier, customer);
    logon->setRecording(true);
    print(w);
    // Expected order: the opening query from 01/01/1980 to the first date, the period query, the
    // product, then the company. Dates typed day first as dd/mm/yy are sent as mm/dd/yyyy.
    QCOMPARE(logon->takeStatements(),
             QStringList({Ledger + "'01/01/1980'as date) and cast('03/01/2026' as date))" + filters,
                          Ledger + "'03/01/2026'as date) and cast('03/31/2026' as date))" + filters,
                          "select * from Produtos where codigo = '000001'", "Select * from empresa"}));
    // The window stays open for another card.
    QVERIFY(w.isVisible());
}

void TestMovementCard::wrongDates_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("refused");
    // A blank masked field reads as "//", and that is the text quoted in the error.
    QTest::newRow("first blank") << "" << "31/03/26" << "'//'";
    QTest::newRow("last blank") << "01/03/26" << "" << "'//'";
    QTest::newRow("no such day") << "30/02/26" << "31/03/26" << "'30/02/26'";
}

void TestMovementCard::wrongDates()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, refused);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MovementCardWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Supplier "x" is invalid, to show it is rewritten before the dates are checked.
    choose(w, "000001", first, last, "x", "");
    // Focus is put on the print button so the test can see it move back to the first date.
    child<QPushButton>(w, "BitBtn2")->setFocus();
    logon->setRecording(true);
    const ReportDocument doc = print(w);
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    // The fixed "Erro em uma das datas" message is followed by an error that quotes the refused
    // text.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, QString("message"));
    QCOMPARE(shown[0].text, QString("Erro em uma das datas"));
    QCOMPARE(shown[1].kind, QString("error"));
    QVERIFY2(shown[1].text.contains(refused), qPrintable(shown[1].text));
    QCOMPARE(doc.pageCount(), 0);
    // A refused date stops the print before any query runs and before the preview opens.
    QVERIFY(logon->takeStatements().isEmpty());
    QCOMPARE(QApplication::focusWidget(), child(w, "MaskEdit1"));
    // The filter was repaired before the dates were read.
    QCOMPARE(child(w, "Edit3")->text(), QString("0"));
}

void TestMovementCard::printedCells()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    MovementCardWindow w;
    choose(w, "000001", "01/03/26", "31/03/26");
    const ReportDocument doc = print(w);
    QCOMPARE(doc.name, QString("TFormFicQui"));
    QCOMPARE(doc.caption, QString("Ficha de Movimento"));
    const QStringList header = printed(doc, ReportBand::Kind::PageHeader);
    QCOMPARE(header.value(0), QString("Controle de Estoque - Ficha de Movimento"));
    QCOMPARE(header.last(), QString("PRODUTO  : ARRUELA|Periodo de 01/03/26 - 31/03/26"));
    // Print stamp from the fixed clock in init().
    QVERIFY(header.join('\n').contains("DATA|02/04/26 09:15:00"));
    QCOMPARE(printed(doc, ReportBand::Kind::ColumnHeader),
             QStringList({"Data|Historico|Lote|Cliente|C Custo|Entrada|Saida|Estoque"}));
    // Saida 2.25 prints as 2,3, yet the next balance goes on from 10.75.
    QCOMPARE(printed(doc, ReportBand::Kind::Detail),
             QStringList({"01/03/26|NF 11|L2|0|0|5,0|0,0|13,0", "10/03/26|VENDA|0|5|2|0,0|2,3|10,8",
                          "20/03/26|VARIOS|0|9|3|0,0|1,0|9,8", "31/03/26|NF 12|0|0|0|4,0|0,0|13,8",
                          "05/03/26|ATRASADA|0|5|2|0,0|1,0|12,8"}));
    // Entradas 5+4 = 9 and saidas 2.25+1+1 = 4.25, printed 9,0 and 4,3.
    QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList({"Total do Período|9,0|4,3"}));
    // The null entrada of row 7 is kept empty in the rows, and printed as 0.
    QVERIFY(w.workTable().value(2, "entrada").isNull());
}

void TestMovementCard::longestValuesPrintWhole()
{
    TestRoot root;
    auto logon = root.connect();
    // Widest::Code and Widest::Name come from the fit helpers, so that long product texts reach
    // the header.
    run(*logon, QStringLiteral("insert into produtos (id, codigo, nome) values (1, '%1', '%2')")
                    .arg(Widest::Code, Widest::Name));
    // Histories of 30 characters, lots of 9, customers and cost centres of six
    // digits, quantities and a balance in the hundreds of thousands.
    ledger(*logon, 1, Widest::Code, "02/10/2026", "SALDO ANTERIOR WM MWM 12345678", "876543.21", "0", "123456", "0",
           "0", "MWM-24031");
    ledger(*logon, 2, Widest::Code, "03/02/2026", "ENTRADA NF 123456 WM MOD MWMWM", "99999.999", "0", "123456",
           "0", "0", "WMW-24031");
    ledger(*logon, 3, Widest::Code, "03/03/2026", "SAIDA OBRA WM MWM REQ 12345678", "0", "998765.432", "0",
           "123456", "123456", "MWM-24032");
    MovementCardWindow w;
    choose(w, Widest::Code, "01/03/26", "31/03/26");
    const ReportDocument doc = print(w);
    // Trace: opening 876543.21 from row 1, then +99999.999 = 976543.209, then -998765.432 =
    // -22222.223. This prints as -22.222,2, with '.' grouping thousands.
    QCOMPARE(printed(doc, ReportBand::Kind::Detail).value(1),
             QString("03/03/26|SAIDA OBRA WM MWM REQ 12345678|MWM-24032|123456|123456|0,0|998.765,4|-22.222,2"));
    // cutTexts lists any printed texts that do not fit their cells. An empty list means every
    // value printed whole.
    const QStringList cut = cutTexts(doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

void TestMovementCard::openingBalanceAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("opening");
    QTest::addColumn<QString>("firstBalance");
    // balanceText turns a number into the text the report reads back as its opening. The test
    // checks that -3.25 becomes "-3,25".
    QTest::newRow("whole") << MovementCard::balanceText(8) << 8.0 << "13,0";
    // -3.25 + row 5's entrada of 5 = 1.75, printed 1,8.
    QTest::newRow("decimals") << MovementCard::balanceText(-3.25) << -3.25 << "1,8";
    // A third, written with fifteen digits, reads back as 0.333333333333333. Adding 5 gives 5,3.
    QTest::newRow("fifteen digits") << MovementCard::balanceText(1.0 / 3) << 0.333333333333333 << "5,3";
    // Unreadable or empty text reads as an opening of 0, so the only row shows 5,0.
    QTest::newRow("not a number") << "abc" << 0.0 << "5,0";
    QTest::newRow("empty") << "" << 0.0 << "5,0";
}

void TestMovementCard::openingBalanceAsText()
{
    QFETCH(QString, text);
    QFETCH(double, opening);
    QFETCH(QString, firstBalance);
    QCOMPARE(MovementCard::balanceText(-3.25), QString("-3,25"));
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    WorkTable rows = MovementCard::makeTable();
    // Builds the rows for 01/03/26 only, leaving out the window. Only row 5 falls in that period.
    MovementCard::build(rows, "000001", "01/03/26", "01/03/26", "", "");
    MovementCardReport layout(rows, text);
    QCOMPARE(layout.openingBalance(), opening);
    const ReportDocument doc = layout.generate();
    QCOMPARE(balances(doc), QStringList({firstBalance}));
    // Generated again, the running balance starts over from the opening balance.
    QCOMPARE(balances(layout.generate()), QStringList({firstBalance}));
}

void TestMovementCard::pdfLayout()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Enough movements for a second page.
    for (int i = 0; i < 80; ++i)
        ledger(*logon, 100 + i, "000001", "03/15/2026", QStringLiteral("ITEM %1").arg(i), "1", "0", "null", "0", "0",
               "0");
    MovementCardWindow w;
    w.show();
    choose(w, "000001", "01/03/26", "31/03/26");
    const QString pdf = root.root() + "/ficha.pdf";
    const ReportDocument doc = print(w, pdf);
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 2);
    // The PDF must have the same number of pages as the preview document.
    QCOMPARE(pages.size(), doc.pageCount());
    for (const QString &page : pages) {
        QVERIFY(page.contains("Controle de Estoque - Ficha de Movimento"));
        QVERIFY(page.contains(QRegularExpression("PRODUTO +: ARRUELA\\s+Periodo de 01/03/26 - 31/03/26")));
        QVERIFY(page.contains(QRegularExpression("Data\\s+Historico\\s+Lote\\s+Cliente\\s+C Custo\\s+Entrada\\s+Saida\\s+Estoque")));
    }
    // The "Estoque" column row by row, in the order of recording.
    QStringList estoque;
    // Captures the last number on a line that starts with a dd/mm/yy date. That number is the
    // running balance, such as "12,8" or "-22.222,2".
    const QRegularExpression detail("^\\s*\\d\\d/\\d\\d/\\d\\d\\s+.*\\s(-?[\\d.]+,\\d)\\s*$");
    for (const QString &line : pages.join('\n').split('\n')) {
        const auto m = detail.match(line);
        // Lines containing "DATA", from the header's print stamp, are skipped so they are not read
        // as movements.
        if (m.hasMatch() && !line.contains("DATA"))
            estoque << m.captured(1);
    }
    QCOMPARE(estoque.mid(0, 5), QStringList({"13,0", "10,8", "9,8", "13,8", "12,8"}));
    // 5 March rows plus 80 added rows. The last balance is 12.75 + 80 = 92.75, printed 92,8.
    QCOMPARE(estoque.size(), 85);
    QCOMPARE(estoque.last(), QString("92,8"));
    // Entradas 9 + 80 = 89. The total appears only after the last detail line, on the second page.
    QVERIFY(pages.last().contains(QRegularExpression("Total do Período\\s+89,0\\s+4,3")));
    QVERIFY(!pages.first().contains("Total do Período"));
}

void TestMovementCard::openedFromTheMenu()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // "ficha" is the menu key that opens this card.
    QVERIFY(openers().contains("ficha"));
    bool stayedOpen = false;
    Dialogs::queueModal([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QString("TFormFicMov2"));
        choose(*dialog, "000001", "01/03/26", "31/03/26");
        const ReportDocument doc = print(*dialog);
        QCOMPARE(doc.name, QString("TFormFicQui"));
        // Read inside the callback, before reject(), to check that printing leaves the window
        // open.
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    // The opener is called with no parent. It shows the window modally, so the queued callback
    // above handles it.
    openers().value("ficha")(nullptr);
    QVERIFY(stayedOpen);
}

TAMBLO_TEST_MAIN(TestMovementCard)
#include "tst_movementcard.moc"
