// The entry and exit listings of the ledger, and the three forms other
// windows print (goods entry order, goods exit order, kit technical sheet).
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/WorkingCopy.h"
#include "movements/InvoiceEntryWindow.h"
#include "movements/SeveralExitsWindow.h"
#include "registries/KitsWindow.h"
#include "reports/EntryListingWindow.h"
#include "reports/ExitListingWindow.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <memory>

namespace {

// Runs one statement on the logon. Every insert and update made while setting up data in these
// tests goes through here, directly or through move.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// Adds one stock movement to estfic with the next ESTFIC generator value as id. Code, day and the
// "NF:" history are quoted, but entrada and saida are spliced in as written, so a caller can pass
// "NULL". For example, ("000001", "03/01/2026", "2.25", "0", 4, 123) stores 2.25 in and 0 out at 4
// each, with history 'NF:123'.
void move(Database &logon, const QString &code, const QString &day, const QString &entrada, const QString &saida,
          double valor, int nfiscal)
{
    run(logon, QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, valor, nfiscal, historico) values "
                              "(GEN_ID(ESTFIC,1), '%1', '%2', %3, %4, %5, %6, 'NF:%6')")
                   .arg(code, day, entrada, saida)
                   .arg(valor)
                   .arg(nfiscal));
}

// Three products; March 2026 has entries, exits, a movement with both, an
// exit of a product since deleted, an entry without a code and an exit
// written by the several-exits window (entrada null). One entry falls in April.
void fill(Database &logon)
{
    // The company name that the printed headers show after "EMPRESA".
    run(logon, "update empresa set empresa = 'LOJA TESTE'");
    // This name is longer than 30 characters, so the listings print it cut to LongName.
    run(logon, "insert into produtos (id, codigo, nome, locacao, valor, custo) values (GEN_ID(PRODUTO,1), '000001', "
               "'PARAFUSO SEXTAVADO INOX COM PORCA', 'A1', 4.5, 4)");
    // A NULL location, so the PORCA detail rows print no location.
    run(logon, "insert into produtos (id, codigo, nome, locacao, valor, custo) values (GEN_ID(PRODUTO,1), '000002', "
               "'PORCA', NULL, 2, 1.5)");
    run(logon, "insert into produtos (id, codigo, nome, locacao, valor, custo) values (GEN_ID(PRODUTO,1), '000003', "
               "'ARRUELA', 'B7', 0.5, 0.3)");
    // Days are month/day/year, as the casts in the expected statements read them, so this row
    // falls on 1 March.
    move(logon, "000001", "03/01/2026", "2.25", "0", 4, 123);
    move(logon, "000002", "03/02/2026", "10", "0", 1.5, 124);
    move(logon, "000001", "03/03/2026", "1", "0", 4, 124);
    // Out only, so this row appears in the exit listing and not in the entry listing.
    move(logon, "000001", "03/04/2026", "0", "2.25", 4, 123);
    // Both in and out, so this row appears in both listings.
    move(logon, "000003", "03/05/2026", "3", "1", 0.3, 125);
    // No product has this code. The exit listing's left join still lists it, with no name and a
    // sale value of 0,00.
    move(logon, "GONE", "03/06/2026", "0", "5", 2, 126);
    // A blank code. It lists with only date, value and quantity, and its product read uses '0'.
    move(logon, "", "03/07/2026", "1", "0", 1, 127);
    // A NULL entrada does not satisfy entrada <> '0' in SQL, so only the exit listing shows this
    // row.
    move(logon, "000002", "03/08/2026", "NULL", "4", 1.5, 128);
    // Invoice 123 again, but in April, so a March period leaves it out even when filtering by 123.
    move(logon, "000002", "04/10/2026", "7", "0", 1, 123);
}

// Looks a child up by object name, as a QLineEdit unless another type is given. A missing or
// renamed widget aborts the run with its name rather than returning null.
template <typename T = QLineEdit>
T *child(QObject &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Returns one string per document line of the given band kind, in document order, with that line's
// cell texts joined by '|'.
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

// Renders the document to the given PDF path and extracts its text with pdftotext -layout, which
// keeps a row's columns on one line. Render failure, a run longer than 60 s or a non-zero exit all
// give an empty string, which callers reject.
QString pdfText(const ReportDocument &doc, const QString &pdf)
{
    if (!ReportOutput::toPdf(doc, pdf))
        return {};
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The document a button previews (empty when no preview opened).
ReportDocument previewOf(const std::function<void()> &press)
{
    ReportDocument doc;
    // The handler is queued before press() runs, so it is in place when the button opens its
    // dialog. A dialog that is not a ReportPreview leaves doc default-constructed.
    Dialogs::queueModal([&](QDialog *dialog) {
        if (auto *preview = qobject_cast<ReportPreview *>(dialog))
            doc = preview->document();
    });
    press();
    return doc;
}

// "entries" gives the entry listing; any other text gives the exit listing.
std::unique_ptr<MovementListingWindow> makeWindow(const QString &listing)
{
    if (listing == "entries")
        return std::make_unique<EntryListingWindow>();
    return std::make_unique<ExitListingWindow>();
}

// The listing's window with its fields as typed, on screen.
std::unique_ptr<MovementListingWindow> typed(const QString &listing, const QString &invoice, const QString &first,
                                             const QString &last)
{
    auto w = makeWindow(listing);
    w->show();
    // Made active so that focus and key clicks land in this window.
    QApplication::setActiveWindow(w.get());
    // Edit1 holds the invoice number; MaskEdit1 and MaskEdit2 hold the first and last dates as
    // day/month/year.
    child(*w, "Edit1")->setText(invoice);
    child(*w, "MaskEdit1")->setText(first);
    child(*w, "MaskEdit2")->setText(last);
    return w;
}

// Presses "&Imprimir" and returns the document its preview showed.
ReportDocument print(QWidget &w)
{
    return previewOf([&] { child<QPushButton>(w, "BitBtn1")->click(); });
}

// Object name of the widget with focus, or an empty string when nothing has focus.
QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The first 30 characters of product 000001's name, which is what the listings print.
const QString LongName = QStringLiteral("PARAFUSO SEXTAVADO INOX COM PO");

} // namespace

// Qt Test runs init before each test function and cleanup after it, once per data row.
class TestMovementListings : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Dialogs::resetTest();
        // A fixed clock, so the headers print "02/04/26 09:15:00" and the exit order prints
        // DATA:02/04/26 Hora:09:15:00.
        Clock::setFixed(QDateTime(QDate(2026, 4, 2), QTime(9, 15, 0)));
    }
    void cleanup()
    {
        // The clock is released first, so that it is reset even when the visibility check below
        // fails. That check makes every test close the windows it showed.
        Clock::setFixed(QDateTime());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void windowAsOpened_data();
    void windowAsOpened();
    void statements_data();
    void statements();
    void listed_data();
    void listed();
    void printedPages_data();
    void printedPages();
    void eachProductReadOnce();
    void badDates_data();
    void badDates();
    void openedFromTheMenu();
    void goodsForms_data();
    void goodsForms();
    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();
};

void TestMovementListings::windowAsOpened_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("period");
    // The period label differs between the two windows: "Periodo de " against "Periodo ".
    QTest::newRow("entries") << "entries" << "TFormEntrada" << "Listagem de Entrada no estoque" << "Entrada no Estoque"
                             << "Periodo de ";
    QTest::newRow("exits") << "exits" << "TFormRelSai" << "Relatorio de Saida" << "Saida do Estoque" << "Periodo ";
}

void TestMovementListings::windowAsOpened()
{
    QFETCH(QString, listing);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, strip);
    QFETCH(QString, period);
    TestRoot root;
    auto logon = root.connect();
    auto w = makeWindow(listing);
    w->show();
    QApplication::setActiveWindow(w.get());
    QCOMPARE(w->objectName(), form);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(child<QLabel>(*w, "TitleStrip")->text(), strip);
    // "0" means every invoice, as Label3 says.
    QCOMPARE(child(*w, "Edit1")->text(), QString("0"));
    QCOMPARE(child<QLabel>(*w, "Label3")->text(), QString("Informar 0 (zero) para todas"));
    QStringList captions;
    // Only labels with a buddy are collected, and they are sorted, so the comparison does not
    // depend on child order.
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy())
            captions << label->buddy()->objectName() + "=" + label->text();
    captions.sort();
    QCOMPARE(captions, QStringList({"Edit1=N.Fiscal N.", "MaskEdit1=" + period, "MaskEdit2=a"}));
    // The empty date mask reads "//". An untouched first date is refused under that text in
    // badDates.
    QCOMPARE(child(*w, "MaskEdit1")->text(), QString("//"));
    QCOMPARE(child<QPushButton>(*w, "BitBtn1")->text(), QString("&Imprimir"));
    QCOMPARE(child<QPushButton>(*w, "BitBtn2")->text(), QString("&Retorna"));
    // Enter: the invoice, the two dates, then "&Imprimir".
    QCOMPARE(focused(), QString("Edit1"));
    for (const char *next : {"MaskEdit1", "MaskEdit2", "BitBtn1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focused(), QString(next));
    }
    // "&Retorna" hides the window without raising any message or dialog.
    child<QPushButton>(*w, "BitBtn2")->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestMovementListings::statements_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("sql");
    // The expected statements are compared character for character, spacing included. The typed
    // dates 01/03/26 to 31/03/26 appear as month/day/year inside the casts.
    const QString entries = "Select codigo,DATA,entrada,saida,valor,nfiscal,historico from estfic where ";
    const QString entryPeriod =
        " and ( data between cast('03/01/2026'as date) and cast('03/31/2026' as date))";
    const QString exits = "Select a.codigo,a.DATA,a.entrada,a.saida,a.valor,a.nfiscal,a.historico,b.codigo,b.nome,"
                          "b.valor as venda from estfic";
    const QString exitPeriod =
        " and ( a.data between cast('03/01/2026'as date) and cast('03/31/2026' as date))";
    // An invoice of 0 adds no Nfiscal condition, and blanks around the 0 still count as 0.
    QTest::newRow("entries, 0") << "entries" << "0" << entries + " entrada <> '0'" + entryPeriod;
    QTest::newRow("entries, blanks around 0") << "entries" << " 0 " << entries + " entrada <> '0'" + entryPeriod;
    QTest::newRow("entries, 123") << "entries" << "123"
                                  << entries + "Nfiscal = '123' and  entrada <> '0'" + entryPeriod;
    // Any other invoice is quoted exactly as typed, trailing blank included.
    QTest::newRow("entries, as typed") << "entries" << "12 "
                                       << entries + "Nfiscal = '12 ' and  entrada <> '0'" + entryPeriod;
    // The exit statement left-joins produtos so that movements whose product is gone still list;
    // its period condition uses the a. alias.
    QTest::newRow("exits, 0") << "exits" << "0"
                              << exits + "  a left join produtoS  b on a.codigo = b.codigo where  a.saida <> '0'"
                                     + exitPeriod;
    QTest::newRow("exits, blanks around 0")
        << "exits" << "  0"
        << exits + "  a left join produtoS  b on a.codigo = b.codigo where  a.saida <> '0'" + exitPeriod;
    QTest::newRow("exits, 123")
        << "exits" << "123"
        << exits + "   a left join produtoS  b on a.codigo = b.codigo where Nfiscal = '123' and  a.saida <> '0'"
               + exitPeriod;
}

void TestMovementListings::statements()
{
    QFETCH(QString, listing);
    QFETCH(QString, invoice);
    QFETCH(QString, sql);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = typed(listing, invoice, "01/03/26", "31/03/26");
    // Recording starts after fill, so only the listing's own statements are captured. value(0)
    // yields an empty string when nothing ran, so the comparison fails instead of crashing.
    logon->setRecording(true);
    const ReportDocument doc = print(*w);
    QCOMPARE(logon->takeStatements().value(0), sql);
    QCOMPARE(doc.pageCount(), 1);
    // Printed, the window closes and so do the shared queries.
    QVERIFY(!w->isVisible());
    QVERIFY(!logon->Atualiza.active());
}

void TestMovementListings::listed_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QStringList>("details"); // the printed cells: empty ones print nothing
    QTest::addColumn<QString>("summary");
    // Quantities print with one decimal, 2.25 as "2,3". The total is the sum of value times
    // quantity: 4×2.25 + 1.5×10 + 4×1 + 0.3×3 + 1×1 = 29,90.
    QTest::newRow("entries, all") << "entries" << "0"
                                  << QStringList{"000001|01/03/26|" + LongName + "|A1|4,00|2,3",
                                                 "000002|02/03/26|PORCA|1,50|10,0",
                                                 "000001|03/03/26|" + LongName + "|A1|4,00|1,0",
                                                 "000003|05/03/26|ARRUELA|B7|0,30|3,0",
                                                 "07/03/26|1,00|1,0"}
                                  << "Total|29,90";
    // Only the 1 March row, 4×2.25 = 9,00; the April row with invoice 123 is outside the period.
    QTest::newRow("entries, invoice 123") << "entries" << "123"
                                          << QStringList{"000001|01/03/26|" + LongName + "|A1|4,00|2,3"}
                                          << "Total|9,00";
    QTest::newRow("entries, an invoice with none") << "entries" << "999" << QStringList{} << "Total|0,00";
    // Each row shows sale value, cost and quantity out. The totals are 4.5×2.25 + 0.5×1 + 0×5 +
    // 2×4 = 18,625, printed as 18,63; then 4×2.25 + 0.3×1 + 2×5 + 1.5×4 = 25,30; then the
    // quantities 2.25 + 1 + 5 + 4 = 12,25.
    QTest::newRow("exits, all") << "exits" << "0"
                                << QStringList{"000001|04/03/26|" + LongName + "|4,50|4,00|2,25",
                                               "000003|05/03/26|ARRUELA|0,50|0,30|1,00",
                                               "GONE|06/03/26|0,00|2,00|5,00",
                                               "000002|08/03/26|PORCA|2,00|1,50|4,00"}
                                << "TOTAL GERAL|18,63|25,30|12,25";
    // Only the 4 March exit: 4.5×2.25 = 10,125, printed as 10,13, then 4×2.25 = 9,00.
    QTest::newRow("exits, invoice 123") << "exits" << "123"
                                        << QStringList{"000001|04/03/26|" + LongName + "|4,50|4,00|2,25"}
                                        << "TOTAL GERAL|10,13|9,00|2,25";
}

void TestMovementListings::listed()
{
    QFETCH(QString, listing);
    QFETCH(QString, invoice);
    QFETCH(QStringList, details);
    QFETCH(QString, summary);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = typed(listing, invoice, "01/03/26", "31/03/26");
    const ReportDocument doc = print(*w);
    // Each listing prints under its own form name, on Letter paper.
    QCOMPARE(doc.name, QString(listing == "entries" ? "TFormEntQui" : "TFormSaiQui"));
    QCOMPARE(doc.page.paper, PageSetup::Paper::Letter);
    QCOMPARE(printed(doc, ReportBand::Kind::Detail), details);
    QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList{summary});
    // The preview is the only dialog shown, so no message box appeared.
    QCOMPARE(Dialogs::takeShown().size(), 1); // the preview, nothing else
}

void TestMovementListings::printedPages_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("patterns");
    // Patterns are regular expressions found in order in the extracted text. " +" spans a column
    // gap, and "\\n" requires the match to end its line.
    QTest::newRow("entries")
        << "entries"
        << QStringList{"Controle de Estoque - Relatorio de Entradas", "EMPRESA +LOJA TESTE", "DATA +02/04/26 09:15:00",
                       "PERIODO DE +01/03/26 a 31/03/26",
                       "CODIGO +DATA +PRODUTO +Local/Estoque +Valor +Entrada",
                       "000001 +01/03/26 +PARAFUSO SEXTAVADO INOX COM PO +A1 +4,00 +2,3\\n",
                       "000002 +02/03/26 +PORCA +1,50 +10,0\\n", "Total +29,90"};
    QTest::newRow("exits") << "exits"
                           << QStringList{"Controle de Estoque - Relatorio de Saidas", "EMPRESA +LOJA TESTE",
                                          "PERIODO DE +01/03/26\\n", "CODIGO +DATA +PRODUTO +Valor +Custo +Saidas",
                                          "000001 +04/03/26 +PARAFUSO SEXTAVADO INOX COM PO +4,50 +4,00 +2,25\\n",
                                          "GONE +06/03/26 +0,00 +2,00 +5,00\\n",
                                          "TOTAL GERAL +18,63 +25,30 +12,25"};
}

void TestMovementListings::printedPages()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, patterns);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = typed(listing, "0", "01/03/26", "31/03/26");
    const ReportDocument doc = print(*w);
    // The PDF is written into the test's root folder, one file per listing.
    const QString text = pdfText(doc, root.root() + "/" + listing + ".pdf");
    QVERIFY(!text.isEmpty());
    expectInOrder(text, patterns);
}

void TestMovementListings::eachProductReadOnce()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Twenty more entries of 000001 on 20 March. With the five from fill, the listing has 25
    // detail rows.
    for (int i = 0; i < 20; ++i)
        move(*logon, "000001", "03/20/2026", "1", "0", 4, 200);
    auto w = typed("entries", "0", "01/03/26", "31/03/26");
    logon->setRecording(true);
    const ReportDocument doc = print(*w);
    QCOMPARE(printed(doc, ReportBand::Kind::Detail).size(), 25);
    // Only product reads are kept. Each code is read once, in first-seen order, however many rows
    // share it.
    const QStringList reads = logon->takeStatements().filter("from produtos");
    // 000001, 000002, 000003 and the blank code, read as "0".
    QCOMPARE(reads, QStringList({"select * from produtos where codigo = '000001'",
                                 "select * from produtos where codigo = '000002'",
                                 "select * from produtos where codigo = '000003'",
                                 "select * from produtos where codigo = '0'"}));
}

void TestMovementListings::badDates_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("dateMessage"); // "Erro em uma das datas" and the parser's message
    QTest::addColumn<QString>("refused");  // the text the error box names
    // A blank first date is refused as its mask text "//". 31/02/26 is not a calendar date.
    QTest::newRow("entries, blank first date") << "entries" << "" << "31/03/26" << true << "'//'";
    QTest::newRow("entries, bad last date") << "entries" << "01/03/26" << "31/02/26" << true << "'31/02/26'";
    QTest::newRow("exits, blank first date") << "exits" << "" << "31/03/26" << true << "'//'";
    // For the exit listing, a bad last date raises only the error box, without the "Erro em uma
    // das datas" message.
    QTest::newRow("exits, bad last date: the error box only") << "exits" << "01/03/26" << "31/02/26" << false
                                                              << "'31/02/26'";
}

void TestMovementListings::badDates()
{
    QFETCH(QString, listing);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, dateMessage);
    QFETCH(QString, refused);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    auto w = typed(listing, "0", first, last);
    auto *printButton = child<QPushButton>(*w, "BitBtn1");
    logon->setRecording(true);
    // The print button gets focus first, as a user tabbing to it would, before the click.
    printButton->setFocus();
    printButton->click();
    // No statement was run and the window stays open.
    QVERIFY(logon->takeStatements().isEmpty());
    QVERIFY(w->isVisible());
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), dateMessage ? 2 : 1);
    if (dateMessage) {
        QCOMPARE(shown[0].kind, QString("message"));
        QCOMPARE(shown[0].text, QString("Erro em uma das datas"));
    }
    QCOMPARE(shown.last().kind, QString("error"));
    QVERIFY2(shown.last().text.contains(refused), qPrintable(shown.last().text));
    if (dateMessage) {
        // Stopped before anything: the first date waits, "&Imprimir" is usable.
        QCOMPARE(focused(), QString("MaskEdit1"));
        QVERIFY(printButton->isEnabled());
    } else {
        // Stopped while the statement was built: usable again once a date is entered.
        QVERIFY(!printButton->isEnabled());
        // Focus entering the last date is what enables "&Imprimir" again. The corrected date then
        // prints one page.
        child(*w, "MaskEdit2")->setFocus(Qt::MouseFocusReason);
        QVERIFY(printButton->isEnabled());
        child(*w, "MaskEdit2")->setText("31/03/26");
        QCOMPARE(print(*w).pageCount(), 1);
    }
    // Closed here because a refused print leaves the window open, and cleanup fails on visible
    // windows.
    w->close();
}

void TestMovementListings::openedFromTheMenu()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Menu identifiers paired with the form each one must open.
    const QList<QPair<QString, QString>> entries = {{"relentrada", "TFormEntrada"}, {"relsaida", "TFormRelSai"}};
    for (const auto &[id, form] : entries) {
        QVERIFY2(openers().contains(id), qPrintable(id));
        QString shown;
        Dialogs::queueModal([&](QDialog *dialog) { shown = dialog->objectName(); });
        // Each opener is called with no parent. The queued handler records the name of the dialog
        // it shows.
        openers().value(id)(nullptr);
        QCOMPARE(shown, form);
    }
}

void TestMovementListings::goodsForms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QStringList>("patterns");
    // Code "2" typed in the item field lists as 000002 PORCA. The entry order shows only the
    // quantity in.
    QTest::newRow("entry order") << "entry" << "TFormEntSaiQui" << int(PageSetup::Paper::A4)
                                 << QStringList{"ORDEM DE ENTRADA DE MERCADORIA", "INSC ESTADUAL",
                                                "Codigo +Produto +Entrada", "000002 +PORCA +1000\\n", "Observação",
                                                "Encarregado"};
    // No customers exist in this test, so customer 404 leaves CLIENTE blank. Line totals use the
    // typed costs, 1000×9,87 = 9870,00 and 13×0,50 = 6,50, and their sum 9876,50 follows
    // "Observação".
    QTest::newRow("exit order, a customer that does not exist")
        << "exit" << "TFormEntSaiqui2" << int(PageSetup::Paper::A4)
        << QStringList{"ORDEM DE SAIDA DE MERCADORIA", "C CUSTO: 0 \\+\\n", "CLIENTE +DATA:02/04/26 Hora:09:15:00",
                       "Codigo +Produto +Saida +Custo +Total", "000002 +PORCA +1000 +9,87 +9870,00\\n",
                       "000003 +ARRUELA +13 +0,50 +6,50\\n", "Observação +9876,50", "Almoxarife +Almoxarife"};
    // The kit sheet takes costs from produtos: 0.125×1,50 = 0,1875, printed as 0,19, and 2000×0,30
    // = 600,00, for 600,19. Custo Total is kitmaster's valot, 1234.5.
    QTest::newRow("kit sheet") << "kit" << "TFormImpPratoQui" << int(PageSetup::Paper::Letter)
                               << QStringList{"FICHA TÉCNICA", "Produto +ALM001 / ALMOCO 1",
                                              "CODIGO +PRODUTO +QUANT\\. +CUSTO +TOTAL",
                                              "000002 +PORCA +0,12500000 +1,50 +0,19\\n",
                                              "000003 +ARRUELA +2\\.000,00000000 +0,30 +600,00\\n",
                                              "TOTAL GERAL +600,19", "Custo Total +1\\.234,50"};
}

void TestMovementListings::goodsForms()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(int, paper);
    QFETCH(QStringList, patterns);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    ReportDocument doc;
    // An item as the several-item windows take it: code, quantity, cost.
    const auto item = [](QWidget &w, const QString &code, const QString &quantity, const QString &cost) {
        child(w, "Edit1")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(child(w, "Edit1"), code);
        QTest::keyClick(child(w, "Edit1"), Qt::Key_Return);
        QTest::keyClicks(child(w, "Edit3"), quantity);
        child(w, "Edit5")->setText(cost);
        child<QPushButton>(w, "BitBtn1")->click();
    };
    if (form == "entry") {
        InvoiceEntryWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        item(w, "2", "1000", "9,87");
        doc = previewOf([&] { child<QPushButton>(w, "BitBtn4")->click(); });
        w.close();
    } else if (form == "exit") {
        SeveralExitsWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        item(w, "2", "1000", "9,87");
        item(w, "3", "13", "0,5");
        // The customer code the row name calls nonexistent.
        child(w, "Edit6")->setText("404");
        doc = previewOf([&] { child<QPushButton>(w, "BitBtn4")->click(); });
        w.close();
    } else {
        run(*logon, "insert into kitmaster (id, codigo, nome, valot) values (GEN_ID(KITMASTER,1), 'ALM001', "
                    "'ALMOCO 1', 1234.5)");
        run(*logon, "insert into kitprod (id, codigo, codprod, nome, quant) values (GEN_ID(KITPROD,1), 'ALM001', "
                    "'000002', 'PORCA', 0.125)");
        run(*logon, "insert into kitprod (id, codigo, codprod, nome, quant) values (GEN_ID(KITPROD,1), 'ALM001', "
                    "'000003', 'ARRUELA', 2000)");
        KitsWindow w;
        w.show();
        // The kit must be located on the working copy before printing, since the sheet prints the
        // current kit.
        w.copy()->locate("CODIGO", "ALM001");
        doc = previewOf([&] { child<QAction>(w, "BImprimir1")->trigger(); });
        w.close();
    }
    QCOMPARE(doc.name, name);
    QCOMPARE(int(doc.page.paper), paper);
    // Between 10 mm margins, whichever paper.
    QCOMPARE(doc.page.marginsMm, QMarginsF(10, 10, 10, 10));
    // All three forms fit on one page.
    QCOMPARE(doc.pageCount(), 1);
    const QString text = pdfText(doc, root.root() + "/" + form + ".pdf");
    QVERIFY(!text.isEmpty());
    expectInOrder(text, patterns);
}

void TestMovementListings::longestValuesPrintWhole_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("entry listing") << "entries";
    QTest::newRow("exit listing") << "exits";
    QTest::newRow("entry order") << "entry";
    QTest::newRow("exit order") << "exit";
}

void TestMovementListings::longestValuesPrintWhole()
{
    QFETCH(QString, form);
    TestRoot root;
    auto logon = root.connect();
    // Codes of 14 digits, names of 40 characters with wide letters (the
    // listings print 30 of them), a location of five, a customer and a cost
    // centre of six digits with the longest names, unit values in the tens of
    // thousands and totals in the hundreds of millions.
    run(*logon, QStringLiteral("insert into produtos (id, codigo, nome, locacao, valor, custo) values (1, '%1', '%2', "
                               "'MM-99', 99999.99, 99999.99)")
                    .arg(Widest::Code, Widest::Name));
    run(*logon,
        "insert into clientes (id, codigo, nome) values (1, 123456, 'MWM MOTORES DIESEL WEG MAQUINAS LTDA EPP')");
    run(*logon, "insert into genero (id, codigo, genero) values (1, 123456, 'MANUTENCAO MWM WEG M')");
    // Two movements of the widest product: an entry on 30 March and an exit on 31 March, both at
    // value 99999.99 with invoice 123456789.
    for (const char *values : {"'03/30/2026', 9999.999, 0", "'03/31/2026', 0, 9999.999"})
        run(*logon, QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, valor, nfiscal, historico) "
                                   "values (GEN_ID(ESTFIC,1), '%1', %2, 99999.99, 123456789, 'NF:123456789')")
                        .arg(Widest::Code, QString::fromLatin1(values)));
    const auto item = [](QWidget &w, const QString &code, const QString &quantity, const QString &cost) {
        child(w, "Edit1")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(child(w, "Edit1"), code);
        QTest::keyClick(child(w, "Edit1"), Qt::Key_Return);
        QTest::keyClicks(child(w, "Edit3"), quantity);
        child(w, "Edit5")->setText(cost);
        child<QPushButton>(w, "BitBtn1")->click();
    };
    // Focuses the field by mouse, as a user clicking into it would, then sets its text.
    const auto typeIn = [](QWidget &w, const char *name, const QString &text) {
        child(w, name)->setFocus(Qt::MouseFocusReason);
        child(w, name)->setText(text);
    };
    ReportDocument doc;
    if (form == "entries" || form == "exits") {
        auto w = typed(form, "0", "01/03/26", "31/03/26");
        doc = print(*w);
    } else if (form == "entry") {
        InvoiceEntryWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        item(w, Widest::Code, "9999,999", "99999,99");
        doc = previewOf([&] { child<QPushButton>(w, "BitBtn4")->click(); });
        w.close();
    } else {
        SeveralExitsWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        // The exit order's header fields are filled with long values before the item is added.
        typeIn(w, "Edit2", "SAIDA OBRA WM MWM REQ 12345678");
        typeIn(w, "Edit7", "123456789");
        typeIn(w, "Edit8", "123456789");
        typeIn(w, "Edit9", "123456");
        typeIn(w, "Edit6", "123456");
        item(w, Widest::Code, "9999,999", "99999,99");
        doc = previewOf([&] { child<QPushButton>(w, "BitBtn4")->click(); });
        w.close();
    }
    // The widest code must reach the document at all, so the check below is not passing on an
    // empty page.
    QVERIFY(doc.texts().contains(Widest::Code));
    // Any text cutTexts returns fails the test, and the message names those texts.
    const QStringList cut = cutTexts(doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

TAMBLO_TEST_MAIN(TestMovementListings)
#include "tst_movementlistings.moc"
