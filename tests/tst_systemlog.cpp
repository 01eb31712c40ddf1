// The system-log print: which rows each choice prints, in which order, and
// the printed page read back from the PDF.
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "app/SystemLogWindow.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Rows 1..count: "ROW n" by user Un, dated as the program writes it.
void fillLog(Database &logon, int count)
{
    // Row i gets minute i mod 60 and user U(i mod 7), e.g. row 250 gives minute 10 and U5, row 1
    // gives minute 1 and U1.
    for (int i = 1; i <= count; ++i)
        logon.runStatement(QStringLiteral("insert into logs (id, data, historico, usuario) values "
                                          "(%1, '%2', 'ROW %1', 'U%3')")
                               .arg(i)
                               .arg(QStringLiteral("01/02/26 08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')))
                               .arg(i % 7),
                           false);
    // Moves the generator past the inserted ids so that later gen_id(logs, 1) rows come after
    // them.
    logon.runStatement(QStringLiteral("set generator logs to %1").arg(count), false);
}

// Returns an empty list when pdftotext fails or times out, so page-count checks fail.
QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // The piece after the last form feed is empty and is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The detail lines of a print, their cells joined by "|".
QStringList detailLines(const ReportDocument &doc)
{
    QStringList out;
    for (const ReportLine &line : doc.lines()) {
        if (line.kind != ReportBand::Kind::Detail)
            continue;
        QStringList cells;
        for (const auto &c : line.cells)
            cells << c.text;
        out << cells.join('|');
    }
    return out;
}

// What one print gave back: the previewed document and the button state seen while the preview was
// open.
struct Printed
{
    ReportDocument doc;
    bool buttonDisabledDuringPreview = false;
};

// "&Confirmar" with one of the choices, the preview answered (and saved as a
// PDF when a path is given).
Printed print(SystemLogWindow &w, int choice, const QString &pdf = QString())
{
    Printed out;
    const char *const names[] = {"RadioButton1", "RadioButton2", "RadioButton3"};
    child<QRadioButton>(w, names[choice])->click();
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        // On failure QVERIFY returns only from this lambda; the failure is still recorded for the
        // test.
        QVERIFY(preview);
        out.doc = preview->document();
        // Read while the preview is modal, the button's enabled state shows whether the window
        // locks it during the preview.
        out.buttonDisabledDuringPreview = !child<QPushButton>(w, "BitBtn1")->isEnabled();
        if (!pdf.isEmpty()) {
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
        }
        preview->findChild<QPushButton *>("PreviewClose")->click();
    });
    // The handler queued above runs inside this click, so out is complete when it returns.
    QTest::mouseClick(child<QPushButton>(w, "BitBtn1"), Qt::LeftButton);
    return out;
}

} // namespace

class TestSystemLog : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Dialogs::resetTest();
        // Clears the login globals, such as the company name, between tests.
        resetGlobals();
        Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)));
    }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void windowAsOpened();
    void choices_data();
    void choices();
    void rowsPrintAsStored();
    void longestValuesPrintWhole();
    void pdfPages_data();
    void pdfPages();
    void afterThePrint();
    void failedPrintLeavesTheButtonUsable();
    void openedFromTheMenu();
};

void TestSystemLog::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    // The window takes the company line from this global, not from the empresa table.
    CurrentCompanyName = QStringLiteral("LOJA D'OURO"); // as read at the login
    SystemLogWindow w;
    QCOMPARE(w.objectName(), QString("TFormLogs"));
    QCOMPARE(w.windowTitle(), QString(":: Relatorio de Log do Sistema"));
    QCOMPARE(w.size(), QSize(407, 266));
    QCOMPARE(child<QLabel>(w, "Panel1")->text(), QString("Log do Sistema"));
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QString("Relatório de controle de acesso"));
    QCOMPARE(child<QLabel>(w, "Label2")->text(), QString("Cadastro e alteração do sistema"));
    QCOMPARE(child<QLabel>(w, "Label1")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QVERIFY(child<QLabel>(w, "Label2")->font().bold());
    QCOMPARE(child<QRadioButton>(w, "RadioButton1")->text(), QString("Ultimos 100"));
    QCOMPARE(child<QRadioButton>(w, "RadioButton2")->text(), QString("Ultimos 200"));
    QCOMPARE(child<QRadioButton>(w, "RadioButton3")->text(), QString("Todos"));
    QVERIFY(child<QRadioButton>(w, "RadioButton1")->isChecked());
    QCOMPARE(child<QPushButton>(w, "BitBtn1")->text(), QString("&Confirmar"));
    QCOMPARE(child<QPushButton>(w, "BitBtn2")->text(), QString("&Retornar"));
}

void TestSystemLog::choices_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("printed");
    const QString last100 = "select first 100 * from logs order by id desc";
    const QString last200 = "select first 200 * from logs order by id desc";
    const QString all = "select * from logs order by id desc";
    // With fewer rows than the limit, every choice prints all 40.
    QTest::newRow("few rows, last 100") << 40 << 0 << last100 << 40;
    QTest::newRow("few rows, last 200") << 40 << 1 << last200 << 40;
    QTest::newRow("few rows, all") << 40 << 2 << all << 40;
    // With 250 rows, the limits print 100 and 200 of them, and "all" prints 250.
    QTest::newRow("250 rows, last 100") << 250 << 0 << last100 << 100;
    QTest::newRow("250 rows, last 200") << 250 << 1 << last200 << 200;
    QTest::newRow("250 rows, all") << 250 << 2 << all << 250;
    QTest::newRow("empty log") << 0 << 2 << all << 0;
}

void TestSystemLog::choices()
{
    QFETCH(int, rows);
    QFETCH(int, choice);
    QFETCH(QString, statement);
    QFETCH(int, printed);
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = QStringLiteral("LOJA D'OURO"); // as read at the login
    fillLog(*logon, rows);
    SystemLogWindow w;
    logon->setRecording(true);
    const Printed p = print(w, choice);
    // Exactly two statements: the log select and then the company read.
    QCOMPARE(logon->takeStatements(), QStringList({statement, "Select * from empresa"}));
    const QStringList lines = detailLines(p.doc);
    QCOMPARE(lines.size(), printed);
    // Newest first, one after the other.
    for (int i = 0; i < lines.size(); ++i) {
        const int id = rows - i;
        QCOMPARE(lines[i], QStringLiteral("01/02/26 08:%1:00|U%2|ROW %3")
                               .arg(id % 60, 2, 10, QLatin1Char('0'))
                               .arg(id % 7)
                               .arg(id));
    }
    // The title band, on the first page only, even with nothing under it.
    const QStringList first = p.doc.texts(0);
    for (const char *text : {"Relatório de Controle de Acesso do Sistema", "Empresa.:LOJA D'OURO",
                             "05/03/26 14:30:00", "Data/Hora", "Usuario", "Historico"})
        QVERIFY2(first.contains(QString::fromUtf8(text)), text);
    // Later pages must not repeat the column captions.
    for (int page = 1; page < p.doc.pageCount(); ++page)
        QVERIFY(!p.doc.texts(page).contains("Data/Hora"));
}

void TestSystemLog::rowsPrintAsStored()
{
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = QStringLiteral("LOJA D'OURO"); // as read at the login
    CurrentUserName = QStringLiteral("MARIA");
    // As the movement window writes its rows: 18 characters of date and
    // time, 30 of history.
    logon->AppendLog("Movimentou Produdo Entrada Qt 12345,678", 18, 30);
    logon->AppendLog("Entrou no sistema nessa data e hora ");
    logon->runStatement("insert into logs (id, data, historico, usuario) values (gen_id(logs, 1), null, "
                        "'SEM DATA', null)",
                        false);
    SystemLogWindow w;
    const Printed p = print(w, 0);
    // The gen_id row is newest and comes first; with a null date and user it prints only its
    // history. The 30-character limit cut the first history to "Movimentou Produdo Entrada Qt ",
    // trailing space kept.
    QCOMPARE(detailLines(p.doc),
             QStringList({"SEM DATA", "05/03/26 14:30:00|MARIA|Entrou no sistema nessa data e hora ",
                          "05/03/26 14:30:00|MARIA|Movimentou Produdo Entrada Qt "}));
}

// The longest company name and a full row must print without any cell being cut.
void TestSystemLog::longestValuesPrintWhole()
{
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = QStringLiteral("FERRAGENS E FERRAMENTAS SAO JOAO LTDA");
    // Every column as full as it can be: a user name of 15 capitals.
    logon->runStatement("insert into logs (id, data, historico, usuario) values (1, '05/03/26 14:30:00', "
                        "'MOVIMENTOU PRODUTO ENTRADA QT 12345,678', 'MARCOS WAGNER M')",
                        false);
    SystemLogWindow w;
    const Printed p = print(w, 0);
    QCOMPARE(detailLines(p.doc),
             QStringList({"05/03/26 14:30:00|MARCOS WAGNER M|MOVIMENTOU PRODUTO ENTRADA QT 12345,678"}));
    const QStringList cut = cutTexts(p.doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

void TestSystemLog::pdfPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("250 rows, all") << 250;
    QTest::newRow("empty log") << 0;
}

void TestSystemLog::pdfPages()
{
    QFETCH(int, rows);
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = QStringLiteral("LOJA D'OURO"); // as read at the login
    fillLog(*logon, rows);
    // The company line is the one of the login, not what Empresa holds now.
    logon->runStatement("update empresa set empresa = 'OUTRA'", false);
    SystemLogWindow w;
    const QString pdf = root.root() + "/log.pdf";
    const Printed p = print(w, 2, pdf);
    // Qualified with :: because the test slot of the same name hides the free function.
    const QStringList pages = ::pdfPages(pdf);
    QCOMPARE(pages.size(), p.doc.pageCount());
    QVERIFY(!pages.isEmpty());
    const QString &first = pages.first();
    const QStringList inOrder = {
        "Relatório de Controle de Acesso do Sistema",
        "Empresa\\.:LOJA D'OURO\\s+05/03/26 14:30:00",
        "Data/Hora\\s+Usuario\\s+Historico",
    };
    int last = -1;
    for (const QString &pattern : inOrder) {
        const int pos = int(first.indexOf(QRegularExpression(pattern)));
        QVERIFY2(pos > last, qPrintable(pattern + "\n" + first));
        last = pos;
    }
    QVERIFY(!first.contains("OUTRA"));
    if (rows == 0) {
        QCOMPARE(pages.size(), 1);
        QVERIFY(!first.contains("ROW"));
        return;
    }
    QVERIFY(pages.size() >= 5);
    // Row 250 (minute 10, U5) heads the first page and row 1 ends the last.
    QVERIFY(first.contains(QRegularExpression("01/02/26 08:10:00\\s+U5\\s+ROW 250\\n")));
    QVERIFY(pages.last().contains(QRegularExpression("01/02/26 08:01:00\\s+U1\\s+ROW 1\\n")));
    for (int i = 1; i < pages.size(); ++i) {
        QVERIFY(!pages[i].contains("Relatório de Controle"));
        QVERIFY(!pages[i].contains("Data/Hora"));
    }
    // Every row once, no totals.
    const QString all = pages.join('\n');
    // Each row appears exactly once across the pages.
    QCOMPARE(all.count(QRegularExpression("ROW \\d+\\n")), 250);
    QVERIFY(!all.contains("TOTAL"));
}

// The window is shown so that, after the print, it can be checked to still be visible and then
// hidden by "&Retornar".
void TestSystemLog::afterThePrint()
{
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = QStringLiteral("LOJA D'OURO"); // as read at the login
    fillLog(*logon, 3);
    SystemLogWindow w;
    w.show();
    const Printed p = print(w, 0);
    // The button is disabled while the preview is open and enabled again afterwards.
    QVERIFY(p.buttonDisabledDuringPreview);
    QVERIFY(child<QPushButton>(w, "BitBtn1")->isEnabled());
    QVERIFY(!logon->Pesquisa.active());
    QVERIFY(w.isVisible());
    // And again, from the same window.
    QCOMPARE(detailLines(print(w, 2).doc).size(), 3);
    QTest::mouseClick(child<QPushButton>(w, "BitBtn2"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestSystemLog::failedPrintLeavesTheButtonUsable()
{
    TestRoot root;
    auto logon = root.connect();
    fillLog(*logon, 3);
    // With the table gone, the log select fails and its error names LOGS.
    logon->runStatement("drop table logs", false);
    SystemLogWindow w;
    QTest::mouseClick(child<QPushButton>(w, "BitBtn1"), Qt::LeftButton);
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    QVERIFY2(shown[0].text.contains("LOGS"), qPrintable(shown[0].text));
    QVERIFY(child<QPushButton>(w, "BitBtn1")->isEnabled());
    QVERIFY(!logon->Pesquisa.active());
}

// The "logs" menu entry must open this window modally, once, identified by its object name.
void TestSystemLog::openedFromTheMenu()
{
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = QStringLiteral("LOJA D'OURO"); // as read at the login
    QVERIFY(openers().contains("logs"));
    // Called with a null parent.
    openers().value("logs")(nullptr);
    const auto shown = shownOfKind(Dialogs::takeShown(), "modal");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("TFormLogs"));
}

TAMBLO_TEST_MAIN(TestSystemLog)
#include "tst_systemlog.moc"
