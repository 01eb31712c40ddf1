// Entries and exits of a period by supplier, by cost centre and by customer.
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/SqlLiterals.h"
#include "reports/CostCentreExitsWindow.h"
#include "reports/CustomerExitsWindow.h"
#include "reports/SupplierBalanceWindow.h"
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

// Primary-key counter shared by product and move; each call pre-increments it, and fill sets it to
// 100 once the fixed registers exist, so generated rows take ids 101, 102 and so on.
int s_id = 0;

// Every fixture insert and the test's own statements pass through here with the same false second
// argument.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// Used for every value placed inside quotes in the inserts, so names and codes reach SQL as quoted
// literals.
QString q(const QString &text) { return QuoteSql(text); }

void product(Database &logon, const QString &codigo, const QString &nome, const QString &referencia,
             const QString &classe, double custo, double valor, double medio, int fornecedor)
{
    // The single-argument arg fills %1 with the id, then the eight-string arg fills %2 to %9.
    // Prices go through SqlNumber before quoting. Every product gets unidade 'UN' and locacao
    // 'A1', which is why the customer layout prints "UN" and "A1". fornecedor holds the supplier's
    // codigo, not its id.
    run(logon, QStringLiteral("insert into produtos (id,codigo,nome,referencia,classe,custo,valor,medio,fornecedor,"
                              "unidade,locacao) values (%1,%2,%3,%4,%5,%6,%7,%8,%9,'UN','A1')")
                   .arg(++s_id)
                   .arg(q(codigo), q(nome), q(referencia), q(classe), q(SqlNumber(custo)), q(SqlNumber(valor)),
                        q(SqlNumber(medio)), q(QString::number(fornecedor))));
}

// date as 'MM/DD/YYYY'
void move(Database &logon, const QString &codigo, const QString &date, double entrada, double saida, int ccusto,
          int cliente, const QString &historico = QStringLiteral("MOV"))
{
    // The date goes in raw between literal quotes, so it must already be in the month-first form
    // noted above. ccusto and cliente are bare numbers that match the codigo of genero and
    // clientes. historico defaults to "MOV", the text the customer rows expect.
    run(logon, QStringLiteral("insert into estfic (id,codigo,data,historico,entrada,saida,ccusto,cliente) values "
                              "(%1,%2,'%3',%4,%5,%6,%7,%8)")
                   .arg(++s_id)
                   .arg(q(codigo), date, q(historico), q(SqlNumber(entrada)), q(SqlNumber(saida)),
                        QString::number(ccusto), QString::number(cliente)));
}

// The period of every case is March 2026.
void fill(Database &logon)
{
    run(logon, "insert into tipos (id,codigo,nome) values (1,1,'FERRAGENS')");
    run(logon, "insert into tipos (id,codigo,nome) values (2,2,'FIXACAO')");
    run(logon, "insert into fornecedor (id,codigo,nome) values (3,3,'BETA DISTRIBUIDORA')");
    run(logon, "insert into fornecedor (id,codigo,nome) values (4,7,'ACME FERRAGENS')");
    run(logon, "insert into fornecedor (id,codigo,nome) values (5,123456,'GRANDE FORNECEDOR')");
    run(logon, "insert into genero (id,codigo,genero) values (6,5,'OFICINA')");
    run(logon, "insert into genero (id,codigo,genero) values (7,8,'VENDAS')");
    run(logon, "insert into genero (id,codigo,genero) values (10,0,'GERAL')");
    run(logon, "insert into clientes (id,codigo,nome) values (8,12,'JOSE DA SILVA COMERCIO DE FERRAGENS')");
    run(logon, "insert into clientes (id,codigo,nome) values (9,30,'ANA')");
    // Keeps the generated ids clear of the fixed ids 1 to 10 above.
    s_id = 100;

    // Each product takes custo, valor and medio in that order. ARRUELA's 2, 5 and 3 become its
    // CUSTO at cost, at sale price and at average cost in the cost-centre rows.
    product(logon, "000001", "ARRUELA", "AR-1", "1", 2, 5, 3, 7);
    product(logon, "000002", "PARAFUSO", "PF-2", "1", 1, 4, 1.5, 7);
    product(logon, "000003", "PORCA", "PC-3", "2", 4, 10, 5, 3);
    // its group 77 is in no register
    product(logon, "000004", "BROCA", "BR-4", "77", 5, 20, 15, 123456);
    product(logon, "000005", "CABO", "CB-5", "2", 1, 2, 1, 3);
    // what movements without a product code are read as
    product(logon, "0", "DIVERSOS", "", "2", 1, 1, 1, 3);

    // ARRUELA takes 10 in before the period and sends out 4 + 2 at centre 5 and 1 at centre 8 in
    // March, all to customer 12. That gives 7 exits and a current stock of 10 + 0 - 7 = 3.
    move(logon, "000001", "02/10/2026", 10, 0, 0, 0);
    move(logon, "000001", "03/05/2026", 0, 4, 5, 12);
    move(logon, "000001", "03/05/2026", 0, 2, 5, 12);
    move(logon, "000001", "03/20/2026", 0, 1, 8, 12);
    // PARAFUSO's only movement falls before March, so none of the reports lists it.
    move(logon, "000002", "02/15/2026", 8, 0, 0, 0);
    // an entry of the customer, and an exit of nothing
    move(logon, "000003", "03/10/2026", 6, 0, 0, 12, "DEVOLUCAO");
    // An exit of quantity 0 at centre 5; the cost-centre query's saida > '0' leaves it out.
    move(logon, "000003", "03/12/2026", 0, 0, 5, 0);
    move(logon, "000004", "03/15/2026", 0, 3, 8, 30);
    // the customer's movements before and after the period
    move(logon, "000005", "02/20/2026", 0, 1, 5, 12);
    move(logon, "000005", "04/02/2026", 0, 1, 5, 12);
    // Dated inside the period for customer 12 at centre 5. With its blank code, the customer
    // report shows it as product "0".
    move(logon, "", "03/25/2026", 0, 1, 5, 12, "AVULSO");
}

// Text of each page of the PDF, as laid out by pdftotext. A timeout after 60 s or a non-zero exit
// gives an empty list, so the page-count checks fail.
QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends every page with a form feed, so the split leaves one empty piece after the
    // last page; the next step drops it.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The windows take day-first two-digit-year dates; the defaults cover March 2026, the period the
// fixtures are built around.
void setPeriod(QWidget &w, const QString &first = "01/03/26", const QString &last = "31/03/26")
{
    child<QLineEdit>(w, "MaskEdit1")->setText(first);
    child<QLineEdit>(w, "MaskEdit2")->setText(last);
}

// The first item that starts with prefix.
void choose(QWidget &w, const QString &prefix)
{
    auto *combo = child<QComboBox>(w, "ComboBox1");
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(prefix)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // qFatal aborts the whole test run, not only the current test.
    qFatal("no item %s", qPrintable(prefix));
}

// Item texts in combo order, so tests can check both the labels and how they are sorted.
QStringList items(QWidget &w)
{
    auto *combo = child<QComboBox>(w, "ComboBox1");
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Presses "&Imprimir" with the preview answered: keeps its pages, and saves
// them as a PDF when asked.
ReportDocument print(QWidget &w, const QString &pdf = QString())
{
    // The handler must be queued before the click, because the click opens the preview modally and
    // only returns once the preview is closed. doc stays default-constructed if no preview
    // appears.
    ReportDocument doc;
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        if (!preview)
            return;
        // Taken before the close button is pressed, while the preview still holds the document.
        doc = preview->document();
        if (!pdf.isEmpty()) {
            // Answers the save prompt that the PreviewSave click raises, with the PDF path.
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
        }
        preview->findChild<QPushButton *>("PreviewClose")->click();
    });
    child<QPushButton>(w, "BitBtn1")->click();
    return doc;
}

// One string per line of the given band kind, in document order, with the cell texts joined by
// '|'; lines of other kinds are skipped.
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

// Checks that Return steps focus along the two dates, the combo and the print button, in that
// order. The loop stops before the button, so nothing is printed, and no dialog may have been
// shown.
void enterMoves(QDialog &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QList<QWidget *> chain = {child<QLineEdit>(w, "MaskEdit1"), child<QLineEdit>(w, "MaskEdit2"),
                                    child<QComboBox>(w, "ComboBox1"), child<QPushButton>(w, "BitBtn1")};
    chain.first()->setFocus();
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), chain[i + 1]);
    }
    QVERIFY(Dialogs::takeShown().isEmpty());
}

} // namespace

class TestPeriodReports : public QObject
{
    Q_OBJECT
private slots:
    // The fixed time is what every layout prints as "DATA 06/04/26 16:40:00". resetTest runs first
    // so queued answers and shown-dialog records from an earlier test do not carry over.
    void init()
    {
        Dialogs::resetTest();
        Clock::setFixed(QDateTime(QDate(2026, 4, 6), QTime(16, 40, 0)));
    }
    // Passes a null QDateTime, the counterpart of init's setFixed, before the next test.
    void cleanup() { Clock::setFixed(QDateTime()); }

    void windowsAsOpened();
    void invalidDatesDoNothing_data();
    void invalidDatesDoNothing();
    void openedFromTheMenu_data();
    void openedFromTheMenu();

    void supplierRows_data();
    void supplierRows();
    void supplierLayout();

    void costCentreRows_data();
    void costCentreRows();
    void costCentreStatements();
    void costCentreLayoutAndPrintingTwice();

    void failedStatementLeavesThePrintButtonUsable_data();
    void failedStatementLeavesThePrintButtonUsable();

    void customerRowsAndStatement();
    void customerLayout();

    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();
};

// Each of the three windows is opened on the same fixtures and checked for its name, titles, combo
// items, default choice and Return order.
void TestPeriodReports::windowsAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    {
        SupplierBalanceWindow w;
        QCOMPARE(w.objectName(), QString("TFormEstFor"));
        QCOMPARE(w.windowTitle(), QString("Estoque por Fornecedor"));
        QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Estoque por Fornecedor"));
        QCOMPARE(items(w), QStringList({"00000 - Todos", "00007 - ACME FERRAGENS", "00003 - BETA DISTRIBUIDORA",
                                        "123456 - GRANDE FORNECEDOR"}));
        QVERIFY(child<QPushButton>(w, "BitBtn1")->toolTip().startsWith("Imprimir Relatorio\n"));
        QVERIFY(child<QLineEdit>(w, "MaskEdit2")->toolTip().startsWith("Informar o periodo"));
        QVERIFY(!w.findChild<QRadioButton *>("OpcaoImpressora")); // always previewed
        enterMoves(w);
    }
    {
        CostCentreExitsWindow w;
        QCOMPARE(w.objectName(), QString("TFormBalCen"));
        QCOMPARE(w.windowTitle(), QString("Relatorio por Centro de Custo (Saida)"));
        QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Relatório p/Centro Custo"));
        QCOMPARE(items(w), QStringList({"000000  -  Todos", "000005  -  OFICINA", "000008  -  VENDAS", "000000  -  GERAL"}));
        QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentIndex(), 0);
        // The label is checked exactly as the window shows it.
        QCOMPARE(child<QRadioButton>(w, "RadioButton3")->text(), QString("Cusro medio"));
        QVERIFY(child<QRadioButton>(w, "RadioButton1")->isChecked());
        enterMoves(w);
    }
    {
        CustomerExitsWindow w;
        QCOMPARE(w.objectName(), QString("TFormBalCli"));
        QCOMPARE(w.windowTitle(), QString("Balancete por Cliente (Saida)"));
        // Ordered by name, the name cut to 20 characters.
        QCOMPARE(items(w), QStringList({"000030  -  ANA", "000012  -  JOSE DA SILVA COMERC"}));
        QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentIndex(), 0);
        QCOMPARE(child<QRadioButton>(w, "RadioButton1")->text(), QString("Valor Custo"));
        QCOMPARE(child<QRadioButton>(w, "RadioButton3")->text(), QString("Valor C Medio"));
        QVERIFY(child<QRadioButton>(w, "RadioButton1")->isChecked());
        enterMoves(w);
    }
}

// Each window gets a blank period and a period with no such day. The customer window also gets a
// valid period with no customers at all.
void TestPeriodReports::invalidDatesDoNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    for (const char *window : {"supplier", "centre", "customer"}) {
        QTest::addRow("%s, blank", window) << window << "" << "";
        QTest::addRow("%s, no such day", window) << window << "01/03/26" << "32/03/26";
    }
    // Nobody to report on: the list is empty.
    QTest::addRow("customer, no customers") << "no customers" << "01/03/26" << "31/03/26";
}

// An invalid period, or no customer to report on, must make the print button a no-op: no dialog,
// no SQL, the window still shown and the button still enabled.
void TestPeriodReports::invalidDatesDoNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QString, last);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    std::unique_ptr<QDialog> w;
    if (window == "supplier")
        w = std::make_unique<SupplierBalanceWindow>();
    else if (window == "centre")
        w = std::make_unique<CostCentreExitsWindow>();
    else {
        if (window == "no customers")
            run(*logon, "delete from clientes");
        w = std::make_unique<CustomerExitsWindow>();
    }
    w->show();
    setPeriod(*w, first, last);
    // Recording starts after the window is built, so statements run while filling its combo are
    // not counted.
    logon->setRecording(true);
    child<QPushButton>(*w, "BitBtn1")->click();
    QVERIFY(Dialogs::takeShown().isEmpty());
    QVERIFY(logon->takeStatements().isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(child<QPushButton>(*w, "BitBtn1")->isEnabled());
}

// Each menu id is paired with the window it opens, the layout it prints and whether the window
// closes itself after printing; only the supplier window closes.
void TestPeriodReports::openedFromTheMenu_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("closesAfterPrinting");
    QTest::newRow("supplier") << "relforne" << "TFormEstFor" << "TFormBalFor" << true;
    QTest::newRow("cost centre") << "relccusto" << "TFormBalCen" << "TFormBalCenQui" << false;
    QTest::newRow("customer") << "relcliente" << "TFormBalCli" << "TFormBalCliQui" << false;
}

// The opener shows the window modally, so the checks run inside the queued handler, and print
// there queues a second handler for the preview.
void TestPeriodReports::openedFromTheMenu()
{
    QFETCH(QString, id);
    QFETCH(QString, form);
    QFETCH(QString, layout);
    QFETCH(bool, closesAfterPrinting);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    QVERIFY(openers().contains(id));
    bool ran = false;
    // If a QCOMPARE inside the handler fails, it returns only from the lambda; ran then stays
    // false, and the QVERIFY after the opener fails the test.
    Dialogs::queueModal([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), form);
        setPeriod(*dialog);
        const ReportDocument doc = print(*dialog);
        QCOMPARE(doc.name, layout);
        QCOMPARE(!dialog->isVisible(), closesAfterPrinting);
        ran = true;
    });
    // The opener is called with a null argument.
    openers().value(id)(nullptr);
    QVERIFY(ran);
}

void TestPeriodReports::supplierRows_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("products");
    QTest::addColumn<QStringList>("expected");
    // codigo|referencia|fornecedor|NomeForne|anterior|entradas|saidas|custo
    // PARAFUSO has opening stock and nothing in the period: not listed.
    QTest::newRow("every supplier, by supplier then name")
        << "00000" << "select * from Produtos "
        << QStringList({"000003|PC-3|3|BETA DISTRIBUIDORA|0|6|0|4", "000001|AR-1|7|ACME FERRAGENS|10|0|7|2",
                        "000004|BR-4|123456|GRANDE FORNECEDOR|0|0|3|5"});
    QTest::newRow("one supplier") << "00007" << "select * from Produtos where fornecedor = '7'"
                                  << QStringList({"000001|AR-1|7|ACME FERRAGENS|10|0|7|2"});
    QTest::newRow("code longer than the mask") << "123456" << "select * from Produtos where fornecedor = '123456'"
                                               << QStringList({"000004|BR-4|123456|GRANDE FORNECEDOR|0|0|3|5"});
}

// Recording starts after the supplier is chosen, so statement 0 is the window's product query. The
// rows are read from the window's work table once the preview is closed.
void TestPeriodReports::supplierRows()
{
    QFETCH(QString, supplier);
    QFETCH(QString, products);
    QFETCH(QStringList, expected);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    SupplierBalanceWindow w;
    w.show();
    setPeriod(w);
    choose(w, supplier);
    logon->setRecording(true);
    print(w);
    QCOMPARE(logon->takeStatements().value(0), products);
    QStringList rows;
    const WorkTable &t = w.workTable();
    for (int r = 0; r < t.rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                    .arg(t.text(r, "Codigo"), t.text(r, "Referencia"), t.text(r, "fornecedor"), t.text(r, "NomeForne"))
                    .arg(t.number(r, "estoque"))
                    .arg(t.number(r, "Entrada"))
                    .arg(t.number(r, "Saida"))
                    .arg(t.number(r, "Custo"));
    QCOMPARE(rows, expected);
    // The check runs after show, so a hidden window here means the print closed it.
    QVERIFY(!w.isVisible()); // closed after the preview
}

// The supplier layout is checked both as report bands and as the text of the saved PDF.
void TestPeriodReports::supplierLayout()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    SupplierBalanceWindow w;
    setPeriod(w);
    const QString pdf = root.root() + "/fornecedor.pdf";
    const ReportDocument doc = print(w, pdf);
    QCOMPARE(printed(doc, ReportBand::Kind::ColumnHeader).value(0),
             QString("CODIGO|REFERENCIA|FORN|PRODUTO|ENTRADAS|SAIDAS|ATUAL|CUSTO|TOTAL"));
    // One group per supplier, in code order, each showing code and name.
    QCOMPARE(printed(doc, ReportBand::Kind::GroupHeader),
             QStringList({"FORNECEDOR|3|BETA DISTRIBUIDORA", "FORNECEDOR|7|ACME FERRAGENS",
                          "FORNECEDOR|123456|GRANDE FORNECEDOR"}));
    // ATUAL takes in the opening stock: 10 + 0 - 7.
    QCOMPARE(printed(doc, ReportBand::Kind::Detail),
             QStringList({"000003|PC-3|3|PORCA|6,0|0,0|6,0|4,00|24,00", "000001|AR-1|7|ARRUELA|0,0|7,0|3,0|2,00|6,00",
                          "000004|BR-4|123456|BROCA|0,0|3,0|-3,0|5,00|-15,00"}));
    // Each group footer gives the group's entries, exits and money total. The grand total is 24 +
    // 6 - 15 = 15.
    QCOMPARE(printed(doc, ReportBand::Kind::GroupFooter),
             QStringList({"TOTAL |6,0|0,0|24,00", "TOTAL |0,0|7,0|6,00", "TOTAL |0,0|3,0|-15,00"}));
    QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList({"TOTAL GERAL|15,00"}));

    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // Patterns are regular expressions matched in order, with \s+ absorbing the spacing that
    // -layout puts between columns.
    expectInOrder(pages[0], {"Controle de Estoque - Balanço", "DATA\\s+06/04/26 16:40:00",
                             "CODIGO\\s+REFERENCIA\\s+FORN\\s+PRODUTO\\s+ENTRADAS\\s+SAIDAS\\s+ATUAL\\s+CUSTO\\s+TOTAL",
                             "FORNECEDOR\\s+3\\s+BETA DISTRIBUIDORA", "000003\\s+PC-3\\s+3\\s+PORCA",
                             "TOTAL\\s+6,0\\s+0,0\\s+24,00", "FORNECEDOR\\s+7\\s+ACME FERRAGENS",
                             "FORNECEDOR\\s+123456\\s+GRANDE FORNECEDOR", "TOTAL GERAL\\s+15,00"});
}

void TestPeriodReports::costCentreRows_data()
{
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("expected");
    // codigo|nome|saida|price|group. The exit of quantity 0 (PORCA) and the
    // one without a product code are not read; ARRUELA's exits are summed.
    QTest::newRow("every cost centre, at cost")
        << "000000" << "RadioButton1" << QStringList({"000001|ARRUELA|7|2|1", "000004|BROCA|3|5|77"});
    QTest::newRow("one cost centre, two exits in one row")
        << "000005" << "RadioButton1" << QStringList({"000001|ARRUELA|6|2|1"});
    QTest::newRow("another cost centre")
        << "000008" << "RadioButton1" << QStringList({"000001|ARRUELA|1|2|1", "000004|BROCA|3|5|77"});
    QTest::newRow("the cost centre of code 0 adds them all")
        << "000000  -  GERAL" << "RadioButton1" << QStringList({"000001|ARRUELA|7|2|1", "000004|BROCA|3|5|77"});
    QTest::newRow("sale price") << "000000" << "RadioButton2"
                                << QStringList({"000001|ARRUELA|7|5|1", "000004|BROCA|3|20|77"});
    QTest::newRow("average cost") << "000000" << "RadioButton3"
                                  << QStringList({"000001|ARRUELA|7|3|1", "000004|BROCA|3|15|77"});
}

// The window is never shown here, and printing still fills its work table.
void TestPeriodReports::costCentreRows()
{
    QFETCH(QString, centre);
    QFETCH(QString, price);
    QFETCH(QStringList, expected);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    CostCentreExitsWindow w;
    setPeriod(w);
    choose(w, centre);
    // The price column is a radio button's object name, picked by clicking it before printing.
    child<QRadioButton>(w, qPrintable(price))->click();
    print(w);
    QStringList rows;
    const WorkTable &t = w.workTable();
    for (int r = 0; r < t.rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(t.text(r, "CODIGO"), t.text(r, "NOME"))
                    .arg(t.number(r, "SAIDA"))
                    .arg(t.number(r, "CUSTO"))
                    .arg(t.text(r, "CCUSTO"));
    QCOMPARE(rows, expected);
}

void TestPeriodReports::costCentreStatements()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    CostCentreExitsWindow w;
    setPeriod(w);
    // Recording is switched on again for each pass; takeStatements empties what the previous pass
    // recorded.
    for (const QString centre : {"000000", "000005"}) {
        choose(w, centre);
        logon->setRecording(true);
        print(w);
        const QStringList sql = logon->takeStatements();
        // The period entered day-first reaches the SQL month-first with four-digit years: 01/03/26
        // becomes '03/01/2026'. Zero exits are filtered out in SQL.
        QString exits = "Select * \nfrom EstFic \nwhere ( data between '03/01/2026' and '03/31/2026') and saida >'0'";
        // A chosen centre is filtered by its code without leading zeros: "000005" gives '5'.
        if (centre != "000000")
            exits += "\nand CCusto = '5'";
        QCOMPARE(sql.value(0), exits);
        // Each product once, however many of its exits there are.
        QStringList reads = sql.filter("select * from Produtos where codigo = ");
        // Sorted because only which products are read is asserted, not their order.
        reads.sort();
        QCOMPARE(reads, centre == "000000" ? QStringList({"select * from Produtos where codigo = '000001'",
                                                          "select * from Produtos where codigo = '000004'"})
                                           : QStringList({"select * from Produtos where codigo = '000001'"}));
    }
}

// The same window prints three times: into a PDF, again unchanged, and then with the average-cost
// choice.
void TestPeriodReports::costCentreLayoutAndPrintingTwice()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    CostCentreExitsWindow w;
    w.show();
    setPeriod(w);
    const QString pdf = root.root() + "/centro.pdf";
    const ReportDocument first = print(w, pdf);
    QCOMPARE(printed(first, ReportBand::Kind::ColumnHeader).value(0), QString("CODIGO|PRODUTO|SAIDAS|Custo|TOTAL"));
    QCOMPARE(printed(first, ReportBand::Kind::GroupHeader),
             QStringList({"GRUPO/FAMILIA|1|FERRAGENS", "GRUPO/FAMILIA|77|Nao encontrado..."}));
    QCOMPARE(printed(first, ReportBand::Kind::Detail),
             QStringList({"000001|ARRUELA|7,0|2,00|14,00", "000004|BROCA|3,0|5,00|15,00"}));
    QCOMPARE(printed(first, ReportBand::Kind::GroupFooter), QStringList({"TOTAL |7,0|14,00", "TOTAL |3,0|15,00"}));
    QCOMPARE(printed(first, ReportBand::Kind::Summary), QStringList({"TOTAL GERAL|29,00"}));
    // The page header repeats the chosen combo text as it stands.
    QVERIFY(printed(first, ReportBand::Kind::PageHeader).contains("CENTRO DE CUSTO|000000  -  Todos"));

    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // The date stands at the top right, above the title's line.
    expectInOrder(pages[0], {"DATA\\s+06/04/26 16:40:00", "Controle de Estoque - Centro de Custo", "EMPRESA",
                             "CENTRO DE CUSTO\\s+000000\\s+-\\s+Todos", "Periodo de 01/03/26 a 31/03/26",
                             "CODIGO\\s+PRODUTO\\s+SAIDAS\\s+Custo\\s+TOTAL", "GRUPO/FAMILIA\\s+1\\s+FERRAGENS",
                             "000001\\s+ARRUELA\\s+7,0\\s+2,00\\s+14,00", "TOTAL\\s+7,0\\s+14,00",
                             "GRUPO/FAMILIA\\s+77\\s+Nao encontrado\\.\\.\\.", "TOTAL GERAL\\s+29,00"});

    // The window stays open; a second print gives the same.
    QVERIFY(w.isVisible());
    // The second print must match the first, so nothing from the first run accumulates in the work
    // table or the totals.
    QVERIFY(child<QPushButton>(w, "BitBtn1")->isEnabled());
    const ReportDocument second = print(w);
    QCOMPARE(printed(second, ReportBand::Kind::Detail), printed(first, ReportBand::Kind::Detail));
    QCOMPARE(printed(second, ReportBand::Kind::GroupFooter), printed(first, ReportBand::Kind::GroupFooter));
    QCOMPARE(printed(second, ReportBand::Kind::Summary), QStringList({"TOTAL GERAL|29,00"}));

    // The price choice titles the column.
    child<QRadioButton>(w, "RadioButton3")->click();
    // Average cost renames the price column to "Medio".
    QCOMPARE(printed(print(w), ReportBand::Kind::ColumnHeader).value(0), QString("CODIGO|PRODUTO|SAIDAS|Medio|TOTAL"));
}

// The supplier window is not among these cases.
void TestPeriodReports::failedStatementLeavesThePrintButtonUsable_data()
{
    QTest::addColumn<bool>("centre");
    QTest::newRow("cost centre") << true;
    QTest::newRow("customer") << false;
}

// Renaming estfic.saida makes the report's statement fail. The window must then show exactly one
// error naming SAIDA and leave its print button enabled for another try.
void TestPeriodReports::failedStatementLeavesThePrintButtonUsable()
{
    QFETCH(bool, centre);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    std::unique_ptr<QDialog> w;
    if (centre)
        w = std::make_unique<CostCentreExitsWindow>();
    else
        w = std::make_unique<CustomerExitsWindow>();
    setPeriod(*w);
    // Issued before the print button is clicked, on the same connection the window uses.
    logon->runStatement("alter table estfic alter column saida to saidas", false);
    child<QPushButton>(*w, "BitBtn1")->click();
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    QVERIFY2(shown[0].text.contains("SAIDA"), qPrintable(shown[0].text));
    QVERIFY(child<QPushButton>(*w, "BitBtn1")->isEnabled());
}

// The customer statement, the product reads and the listed rows are checked together at sale
// price.
void TestPeriodReports::customerRowsAndStatement()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    CustomerExitsWindow w;
    setPeriod(w);
    choose(w, "000012");
    child<QRadioButton>(w, "RadioButton2")->click();
    logon->setRecording(true);
    print(w);
    // Every movement of the customer is read; the period is applied here.
    const QStringList sql = logon->takeStatements();
    // The customer is matched by the combo's zero-padded code, and the date is not in the query,
    // so the window drops the February and April movements itself.
    QCOMPARE(sql.value(0),
             QString("select codigo,entrada,data, historico,saida,nfiscal from estfic where cliente = '000012'"));
    // Each product once, however many of its movements are listed.
    QStringList reads = sql.filter("select * from produtos where codigo = ");
    reads.sort();
    // CABO, whose movements for customer 12 all fall outside the period, is never read. This shows
    // the period is applied before products are looked up.
    QCOMPARE(reads, QStringList({"select * from produtos where codigo = '0'",
                                 "select * from produtos where codigo = '000001'",
                                 "select * from produtos where codigo = '000003'"}));
    QStringList rows;
    const WorkTable &t = w.workTable();
    // Data comes back from the work table in ISO form.
    for (int r = 0; r < t.rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(t.text(r, "Data"), t.text(r, "CODIGO"), t.text(r, "NOME"), t.text(r, "Historico"))
                    .arg(t.number(r, "SAIDA"))
                    .arg(t.number(r, "CUSTO"));
    // The entry is listed with SAIDA 0; the blank code reads product "0".
    QCOMPARE(rows, QStringList({"2026-03-05|000001|ARRUELA|MOV|4|5", "2026-03-05|000001|ARRUELA|MOV|2|5",
                                "2026-03-10|000003|PORCA|DEVOLUCAO|0|10", "2026-03-20|000001|ARRUELA|MOV|1|5",
                                "2026-03-25||DIVERSOS|AVULSO|1|1"}));
}

// The customer layout is checked at the default cost price, as report bands and as PDF text.
void TestPeriodReports::customerLayout()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    CustomerExitsWindow w;
    w.show();
    setPeriod(w);
    choose(w, "000012");
    const QString pdf = root.root() + "/cliente.pdf";
    const ReportDocument doc = print(w, pdf);
    QCOMPARE(printed(doc, ReportBand::Kind::ColumnHeader),
             QStringList({"DATA|CODIGO|UND|PRODUTO", "LOCAÇÂO|HISTORICO|SAIDAS|CUSTO|TOTAL"}));
    QCOMPARE(printed(doc, ReportBand::Kind::GroupHeader),
             QStringList({"Data : |05/03/26", "Data : |10/03/26", "Data : |20/03/26", "Data : |25/03/26"}));
    QCOMPARE(printed(doc, ReportBand::Kind::Detail).mid(0, 4),
             QStringList({"05/03/26|000001|UN|ARRUELA", "A1|MOV|4,0|2,00|8,00", "05/03/26|000001|UN|ARRUELA",
                          "A1|MOV|2,0|2,00|4,00"}));
    QCOMPARE(printed(doc, ReportBand::Kind::GroupFooter),
             QStringList({"TOTAL |6,0|12,00", "TOTAL |0,0|0,00", "TOTAL |1,0|2,00", "TOTAL |1,0|1,00"}));
    QCOMPARE(printed(doc, ReportBand::Kind::Summary), QStringList({"TOTAL GERAL|15,00"}));
    // The header shows the customer name cut to 20 characters, as in the combo.
    QVERIFY(printed(doc, ReportBand::Kind::PageHeader).contains("Cliente|000012  -  JOSE DA SILVA COMERC"));
    // Unlike the supplier window, this one stays open after printing.
    QVERIFY(w.isVisible());

    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    expectInOrder(pages[0], {"DATA\\s+06/04/26 16:40:00", "Controle de Estoque - Resumo por Cliente",
                             "Cliente\\s+000012\\s+-\\s+JOSE DA SILVA COMERC", "Periodo de 01/03/26 a 31/03/26",
                             "DATA\\s+CODIGO\\s+UND\\s+PRODUTO", "LOCAÇÂO\\s+HISTORICO\\s+SAIDAS\\s+CUSTO\\s+TOTAL",
                             "Data :\\s+05/03/26", "A1\\s+MOV\\s+4,0\\s+2,00\\s+8,00", "TOTAL\\s+6,0\\s+12,00",
                             "Data :\\s+10/03/26", "A1\\s+DEVOLUCAO\\s+0,0\\s+4,00\\s+0,00", "TOTAL GERAL\\s+15,00"});
}

// Runs the same over-wide data through each of the three reports.
void TestPeriodReports::longestValuesPrintWhole_data()
{
    QTest::addColumn<QString>("report");
    QTest::newRow("supplier") << "supplier";
    QTest::newRow("cost centre") << "cost centre";
    QTest::newRow("customer") << "customer";
}

// Every report must print the 14-digit code in full, and cutTexts must find nothing cut. Whatever
// it does find is joined into the failure message.
void TestPeriodReports::longestValuesPrintWhole()
{
    QFETCH(QString, report);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // A code of 14 digits, a reference of 15 characters and names with wide
    // letters, a supplier of six digits, values in the hundreds of millions.
    product(*logon, "78912345678901", "MANGUEIRA METALICA WM MOD 3/4 X 50 MTS", "WMW-MOD-345-XM1", "1", 12345.67,
            99999.99, 1234.5, 123456);
    // The February entry becomes opening stock. March adds a fractional entry and a 987.25 exit at
    // centre 5 to customer 12 with a long history, so all three reports have something to print.
    move(*logon, "78912345678901", "02/10/2026", 1234.5, 0, 0, 0);
    move(*logon, "78912345678901", "03/05/2026", 9999.999, 0, 0, 0);
    move(*logon, "78912345678901", "03/06/2026", 0, 987.25, 5, 12, "MANGUEIRAS WM PARA OBRA DO WM");
    std::unique_ptr<QDialog> w;
    if (report == "supplier")
        w = std::make_unique<SupplierBalanceWindow>();
    else if (report == "cost centre")
        w = std::make_unique<CostCentreExitsWindow>();
    else
        w = std::make_unique<CustomerExitsWindow>();
    setPeriod(*w);
    // The customer report needs a customer who has the new exit; customer 12 is the one.
    if (report == "customer")
        choose(*w, "000012");
    const ReportDocument doc = print(*w);
    QVERIFY(doc.texts().contains("78912345678901"));
    const QStringList cut = cutTexts(doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

TAMBLO_TEST_MAIN(TestPeriodReports)
#include "tst_periodreports.moc"
