// The register listings, the sale price table and the spreadsheet export.
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/MainWindow.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Paths.h"
#include "reports/CustomerListingWindow.h"
#include "reports/PriceTableReport.h"
#include "reports/PriceTableWindow.h"
#include "reports/ProductListingWindow.h"
#include "reports/SpreadsheetExportWindow.h"
#include "reports/SupplierListingWindow.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

namespace {

// Runs a statement whose result is not read; every insert in these tests goes through it, while
// the login tests pass true when they read rows back.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// Last product id handed out; init sets it back to 0, so the first product of each test function
// or data row gets id 1.
int s_id = 0;

// classe and valor as SQL literals ("null" for none).
void product(Database &logon, const QString &codigo, const QString &nome, const QString &classe,
             const QString &valor = QStringLiteral("null"), const QString &referencia = QStringLiteral("null"))
{
    // Only codigo and nome are quoted here; classe, valor and referencia go in as written, so the
    // caller passes "'12'" or "null". Unit, cost and supplier are the same for every product. %1
    // takes the pre-incremented id, then the five strings fill %2 to %6 in order: as the first
    // call, product(logon, "000003", "TOMADA", "'12'", "12.5", "'TM-3'") inserts (1, '000003',
    // 'TOMADA', '12', 12.5, 'TM-3', 'PC', 2, 7).
    run(logon, QStringLiteral("insert into produtos (id, codigo, nome, classe, valor, referencia, unidade, custo, "
                              "fornecedor) values (%1, '%2', '%3', %4, %5, %6, 'PC', 2, 7)")
                   .arg(++s_id)
                   .arg(codigo, nome, classe, valor, referencia));
}

// Groups 7 FERRAGENS and 12 ELETRICA; products in group 12 stored both ways,
// one in group 7, one with no group, one in a group that is in no register.
void fillProducts(Database &logon)
{
    // Register ids and group codes differ: id 1 is code 12 and id 2 is code 7. The combo entries
    // are built from the codes, zero-padded to six digits, as in "000012 - ELETRICA".
    run(logon, "insert into tipos (id, codigo, nome) values (1, 12, 'ELETRICA')");
    run(logon, "insert into tipos (id, codigo, nome) values (2, 7, 'FERRAGENS')");
    // Products go in out of code order, with group codes both padded and unpadded. The listings'
    // order by clauses and their two-spelling WHERE therefore decide what prints, not insertion
    // order. SOBRA's group '99' has no row in tipos.
    product(logon, "000003", "TOMADA", "'12'", "12.5", "'TM-3'");
    product(logon, "000001", "FIO", "'12'", "10", "'FI-1'");
    product(logon, "000002", "DISJUNTOR", "'000012'", "30.25");
    product(logon, "000004", "PARAFUSO", "'7'", "0.1");
    product(logon, "000005", "AVULSO", "null");
    product(logon, "000006", "SOBRA", "'99'");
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
    // qFatal aborts the whole test process, not just the current function, so a wrong prefix in a
    // data row stops every later test too.
    qFatal("no item %s", qPrintable(prefix));
}

QStringList items(QWidget &w)
{
    // Entries come back in the order the combo shows them, which the window tests compare against
    // the expected group order.
    auto *combo = child<QComboBox>(w, "ComboBox1");
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    // Converts the saved PDF to text with pdftotext. "-layout" keeps a row's columns on one line,
    // separated by spaces, which the "\\s+" patterns in the checks rely on. "-" sends the text to
    // standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    // A failed start, a timeout after sixty seconds or a non-zero exit yields an empty list, so
    // the page count checks fail instead of indexing into nothing.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and "". The
    // empty tail is dropped below, leaving two pages.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Shows the window as the menu does, presses "&Imprimir" and answers the
// preview: keeps its pages and saves them as a PDF when asked.
ReportDocument print(QDialog &w, const QString &pdf = QString())
{
    // Stays default-constructed if no preview opens, which the callers' comparisons then catch.
    ReportDocument doc;
    // Queued before the click that opens the preview modally. A dialog that is not a ReportPreview
    // is left untouched.
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        if (!preview)
            return;
        // The document is copied out before the preview is closed.
        doc = preview->document();
        if (!pdf.isEmpty()) {
            // The file name is queued first, so it answers the save prompt that the PreviewSave
            // click raises.
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
        }
        preview->findChild<QPushButton *>("PreviewClose")->click();
    });
    // Shown first, as the menu would, so the tests can check that printing hides it again.
    w.show();
    // BitBtn1 is the "&Imprimir" button of every listing window used here.
    child<QPushButton>(w, "BitBtn1")->click();
    return doc;
}

// Every printed line of one kind of band, its cells joined by "|".
QStringList printed(const ReportDocument &doc, ReportBand::Kind kind)
{
    // Lines of other kinds are skipped. A column header with the cells CODIGO, REF., PRODUTO, Und
    // and VENDA becomes "CODIGO|REF.|PRODUTO|Und|VENDA".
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

// Group headers and details in print order: "G:12 ELETRICA", "000001|FIO|PC".
QStringList body(const ReportDocument &doc)
{
    // Group headers lose their first cell, and the rest are joined by spaces after "G:". Cells
    // "X", "12", "ELETRICA" give "G:12 ELETRICA", and a header with one cell gives "G:". Details
    // are joined by "|" as in printed(); other kinds are dropped.
    QStringList out;
    for (const ReportLine &line : doc.lines()) {
        QStringList cells;
        for (const auto &c : line.cells)
            cells << c.text;
        if (line.kind == ReportBand::Kind::GroupHeader)
            out << QStringLiteral("G:") + cells.mid(1).join(' ');
        else if (line.kind == ReportBand::Kind::Detail)
            out << cells.join('|');
    }
    return out;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a missing export fails the byte
    // comparison rather than crashing the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest runs init before and cleanup after each private slot, once per data row for the slots
// that have a _data companion.
class TestListings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void productListingWindow();
    void productListingStatements_data();
    void productListingStatements();
    void productListingRows_data();
    void productListingRows();
    void productListingPdf();
    void priceTableStatements_data();
    void priceTableStatements();
    void priceTableRows();
    void generalNumber_data();
    void generalNumber();
    void contactListings_data();
    void contactListings();
    void emptyRegistersPrintTheHeaders_data();
    void emptyRegistersPrintTheHeaders();
    void exportFiles_data();
    void exportFiles();
    void exportOfAnEmptyTable();
    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();
    void exportWritesTheCodePage();
    void exportReplacesTheFileOfTheSameSecond();
    void exportToAFolderThatCannotBeWritten();
    void menuEntries();

private:
    // Built in init and dropped in cleanup, so every test function and row starts fresh.
    std::unique_ptr<TestRoot> m_root;
    // Connection used to fill the registers and to record statements; cleanup releases it before
    // m_root.
    std::unique_ptr<Database> m_logon;
};

void TestListings::init()
{
    m_root = std::make_unique<TestRoot>();
    m_logon = m_root->connect();
    // With a fixed clock, the 37 seconds name the export files (ImpProduto37.csv) and the printed
    // date reads 14/05/26 14:05:37.
    Clock::setFixed(QDateTime(QDate(2026, 5, 14), QTime(14, 5, 37)));
    s_id = 0;
}

void TestListings::cleanup()
{
    // A window left visible fails the test and is named by its object name; tests hide theirs
    // through print's preview handling or with reject() before this check.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // An invalid QDateTime releases the fixed clock for whatever runs next.
    Clock::setFixed(QDateTime());
    // The connection goes before the root it was opened on.
    m_logon.reset();
    m_root.reset();
    Dialogs::resetTest();
}

void TestListings::productListingWindow()
{
    fillProducts(*m_logon);
    ProductListingWindow w;
    QCOMPARE(w.windowTitle(), QString("Listagem Geral dos Produtos"));
    QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Listagem dos Produtos"));
    // Groups in name order, after "all".
    QCOMPARE(items(w), QStringList({"000000 - Todos", "000012 - ELETRICA", "000007 - FERRAGENS"}));
    // Code order is the default.
    QVERIFY(child<QRadioButton>(w, "RadioButton1")->isChecked());
    QCOMPARE(child<QPushButton>(w, "BitBtn2")->text(), QString("&Retorna"));
    QCOMPARE(child<QPushButton>(w, "BitBtn2")->toolTip(), QString("Retornar ao menu principal"));

    // The returned document is not needed; only the window's state after printing is checked.
    print(w);
    // The window closes after the preview, with the shared queries.
    QVERIFY(!w.isVisible());
    // Atualiza is a shared query on the connection, and the listing must leave it closed.
    QVERIFY(!m_logon->Atualiza.active());
    // The progress bar must be back at 0 once printing ends.
    QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->value(), 0);
}

void TestListings::productListingStatements_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("alphabetical");
    QTest::addColumn<QString>("sql");
    // The statements are compared as exact text, newlines and trailing spaces included, so any
    // change in how the window builds them breaks these rows.
    const QString columns = "Select Codigo,Nome,Estoque, Custo, Classe, fornecedor, valor, impfiscal, unidade \n";
    QTest::newRow("all by code") << "000000" << false << columns + "from produtos \norder by Classe,Codigo";
    QTest::newRow("all by name") << "000000" << true << columns + "from produtos \norder by Classe,nome";
    // A group matches both its six-digit code and its code without leading zeros, '000012' or
    // '12'. The all-groups rows sort by "nome" and the group rows by "Nome", and the exact
    // comparison holds each spelling.
    QTest::newRow("group by code") << "000012" << false
                                   << columns + "from produtos WHERE classe = '000012' or classe = '12'\n"
                                                "order by Classe,Codigo";
    QTest::newRow("group by name") << "000007" << true
                                   << columns + "from produtos WHERE classe = '000007' or classe = '7'\n"
                                                "order by Classe,Nome";
}

void TestListings::productListingStatements()
{
    QFETCH(QString, group);
    QFETCH(bool, alphabetical);
    QFETCH(QString, sql);
    fillProducts(*m_logon);
    ProductListingWindow w;
    choose(w, group);
    // RadioButton1 is code order and RadioButton2 name order, in every listing window used here.
    child<QRadioButton>(w, alphabetical ? "RadioButton2" : "RadioButton1")->setChecked(true);
    // Recording starts after the window has filled its combo, so only statements from printing are
    // recorded.
    m_logon->setRecording(true);
    print(w);
    // Checked with contains, not equality, since printing may run other statements besides the
    // listing's select.
    QVERIFY(m_logon->takeStatements().contains(sql));
}

void TestListings::productListingRows_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("alphabetical");
    QTest::addColumn<QStringList>("rows");
    // Ordered by the stored classe: no group first, then '000012', '12', '7', '99'.
    QTest::newRow("all by code") << "000000" << false
                                 << QStringList{"G:-", "000005|AVULSO|PC", "G:000012 ELETRICA", "000002|DISJUNTOR|PC",
                                                "G:12 ELETRICA", "000001|FIO|PC", "000003|TOMADA|PC",
                                                "G:7 FERRAGENS", "000004|PARAFUSO|PC", "G:99", "000006|SOBRA|PC"};
    // Within one stored classe the names sort, so FIO comes before TOMADA under '12'. '000012' and
    // '12' print as two groups with the same name.
    QTest::newRow("group 12 by name, both spellings")
        << "000012" << true
        << QStringList{"G:000012 ELETRICA", "000002|DISJUNTOR|PC", "G:12 ELETRICA", "000001|FIO|PC", "000003|TOMADA|PC"};
    // With one group chosen, the null group and the unregistered '99' are left out.
    QTest::newRow("group 7") << "000007" << false << QStringList{"G:7 FERRAGENS", "000004|PARAFUSO|PC"};
}

void TestListings::productListingRows()
{
    QFETCH(QString, group);
    QFETCH(bool, alphabetical);
    QFETCH(QStringList, rows);
    fillProducts(*m_logon);
    ProductListingWindow w;
    choose(w, group);
    child<QRadioButton>(w, alphabetical ? "RadioButton2" : "RadioButton1")->setChecked(true);
    const ReportDocument doc = print(w);
    // body() drops titles, column headers and footers, so only group headers and details are
    // compared.
    QCOMPARE(body(doc), rows);
    // An error dialog during printing fails the row even when the rows match.
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
}

void TestListings::productListingPdf()
{
    fillProducts(*m_logon);
    ProductListingWindow w;
    const QString pdf = m_root->root() + "/produtos.pdf";
    // Passing a path makes print save the preview as that PDF.
    print(w, pdf);
    const QStringList pages = pdfPages(pdf);
    // Six products and their five group headers fit on one page.
    QCOMPARE(pages.size(), 1);
    // Each pattern is a regular expression that must appear in this order; "\\s+" stands for the
    // spaces pdftotext leaves between columns.
    expectInOrder(pages[0], {"Controle de Estoque - Listagem Geral dos Produtos", "EMPRESA\\s+LOJA TESTE",
                             "ENDEREÇO\\s+RUA DAS FLORES 10", "DATA\\s+14/05/26 14:05:37", "CODIGO\\s+PRODUTO\\s+Unidade",
                             "CENTRO DE CUSTO :\\s+-", "000005\\s+AVULSO\\s+PC", "CENTRO DE CUSTO :\\s+000012\\s+ELETRICA",
                             "CENTRO DE CUSTO :\\s+7\\s+FERRAGENS", "000004\\s+PARAFUSO\\s+PC"});
}

void TestListings::priceTableStatements_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("sql");
    // The exact text has a trailing space and, in the group row, no space before "order"; both are
    // part of what is compared.
    QTest::newRow("all") << "000000" << "select * from produtos order by classe,nome ";
    QTest::newRow("group") << "000012"
                           << "select * from produtos where classe = '000012' or classe = '12'order by classe,nome ";
}

void TestListings::priceTableStatements()
{
    QFETCH(QString, group);
    QFETCH(QString, sql);
    fillProducts(*m_logon);
    PriceTableWindow w;
    // Groups in code order here.
    QCOMPARE(items(w), QStringList({"000000 - Todos", "000007 - FERRAGENS", "000012 - ELETRICA"}));
    // choose() picks by prefix, so this window's code order of groups does not change which group
    // is selected.
    choose(w, group);
    m_logon->setRecording(true);
    print(w);
    QVERIFY(m_logon->takeStatements().contains(sql));
    QVERIFY(!w.isVisible());
    // Produtos is left closed after printing, while the customer and supplier listings leave their
    // shared query open.
    QVERIFY(!m_logon->Produtos.active());
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
}

void TestListings::priceTableRows()
{
    fillProducts(*m_logon);
    PriceTableWindow w;
    const QString pdf = m_root->root() + "/venda.pdf";
    // Prices print through generalNumber, with a comma and no trailing zeros: 30.25 as "30,25", 10
    // as "10", 0.1 as "0,1". DISJUNTOR has no reference, and AVULSO and SOBRA have no price; their
    // joined rows simply lack that part.
    const ReportDocument doc = print(w, pdf);
    QCOMPARE(printed(doc, ReportBand::Kind::ColumnHeader), QStringList({"CODIGO|REF.|PRODUTO|Und|VENDA"}));
    // A product without a group, and one whose group is in no register, show no name.
    QCOMPARE(body(doc), QStringList({"G:", "000005|AVULSO|PC", "G:000012 ELETRICA", "000002|DISJUNTOR|PC|30,25",
                                     "G:12 ELETRICA", "000001|FI-1|FIO|PC|10", "000003|TM-3|TOMADA|PC|12,5",
                                     "G:7 FERRAGENS", "000004|PARAFUSO|PC|0,1", "G:99", "000006|SOBRA|PC"}));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // The "\n" after 10 pins FIO's price as the last text on its line, so "10" cannot be the start
    // of a longer number.
    expectInOrder(pages[0], {"Controle de Estoque - Tabela de Venda", "14/05/26", "EMPRESA\\s+LOJA TESTE",
                             "CODIGO\\s+REF.\\s+PRODUTO\\s+Und\\s+VENDA", "CENTRO DE CUSTO :\\s+000012\\s+ELETRICA",
                             "000001\\s+FI-1\\s+FIO\\s+PC\\s+10\n", "000003\\s+TM-3\\s+TOMADA\\s+PC\\s+12,5"});
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
}

void TestListings::generalNumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // A whole value prints with no decimal part and no comma.
    QTest::newRow("whole") << QVariant(10.0) << "10";
    QTest::newRow("one decimal") << QVariant(12.5) << "12,5";
    // As a double, 0.1 + 0.2 is 0.30000000000000004; the expected "0,3" shows the formatting does
    // not print that noise.
    QTest::newRow("no trailing noise") << QVariant(0.1 + 0.2) << "0,3";
    QTest::newRow("negative") << QVariant(-3.75) << "-3,75";
    // An invalid QVariant, as from a null column, gives an empty string, matching the price-less
    // rows of the table above.
    QTest::newRow("null") << QVariant() << "";
}

void TestListings::generalNumber()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // Called as a static function, with no window or database involved.
    QCOMPARE(PriceTableReport::generalNumber(value), text);
}

void TestListings::contactListings_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("alphabetical");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("first"); // the first line of each record, in print order
    // ZECA has code 2 and ANA code 10, so ZECA comes first by code and ANA first by name, and the
    // two orders give opposite results. A record's first line is code, name and address joined by
    // "|".
    QTest::newRow("customers by code") << "cli" << false << "select * from clientes order by codigo"
                                       << QStringList{"2|ZECA|RUA A 1", "10|ANA|RUA B 2"};
    QTest::newRow("customers by name") << "cli" << true << "select * from clientes order by nome"
                                       << QStringList{"10|ANA|RUA B 2", "2|ZECA|RUA A 1"};
    QTest::newRow("suppliers by code") << "for" << false << "select * from fornecedor order by codigo"
                                       << QStringList{"2|ZECA|RUA A 1", "10|ANA|RUA B 2"};
    QTest::newRow("suppliers by name") << "for" << true << "select * from fornecedor order by nome"
                                       << QStringList{"10|ANA|RUA B 2", "2|ZECA|RUA A 1"};
}

void TestListings::contactListings()
{
    QFETCH(QString, window);
    QFETCH(bool, alphabetical);
    QFETCH(QString, sql);
    QFETCH(QStringList, first);
    // Any value other than "cli" selects the supplier listing.
    const bool customers = window == "cli";
    const QString table = customers ? "clientes" : "fornecedor";
    // ZECA fills every printed column; the insert goes into whichever table the row names.
    run(*m_logon, QStringLiteral("insert into %1 (id, codigo, nome, endereco, cidade, estado, cep, cnpj, estadual, fone, "
                                 "fax) values (1, 2, 'ZECA', 'RUA A 1', 'ILHEUS', 'BA', '45650-000', '11.111.111/0001-11', "
                                 "'123', '(73) 1111', '(73) 2222')")
                      .arg(table));
    // ANA leaves state, CEP, CNPJ, state registration and fax null; her later lines are not
    // checked field by field.
    run(*m_logon, QStringLiteral("insert into %1 (id, codigo, nome, endereco, cidade, fone) values (2, 10, 'ANA', "
                                 "'RUA B 2', 'ITABUNA', '(73) 3')")
                      .arg(table));
    // Either window is held through its QDialog base, so the rest of the test works on both.
    std::unique_ptr<QDialog> w;
    if (customers)
        w = std::make_unique<CustomerListingWindow>();
    else
        w = std::make_unique<SupplierListingWindow>();
    // The two titles differ in accents as well as in words; the exact strings are compared.
    QCOMPARE(w->windowTitle(), customers ? QString("Relação de Clientes") : QString("Relacao de Fornecedor"));
    QCOMPARE(child<QLabel>(*w, "Label1")->text(), customers ? QString("Listagem de Clientes") : QString("Listagem de Fornecedor"));
    QCOMPARE(child<QPushButton>(*w, "BitBtn2")->text(), QString("&Retornar"));
    child<QRadioButton>(*w, alphabetical ? "RadioButton2" : "RadioButton1")->setChecked(true);
    m_logon->setRecording(true);
    const QString pdf = m_root->root() + "/lista.pdf";
    const ReportDocument doc = print(*w, pdf);
    QVERIFY(m_logon->takeStatements().contains(sql));
    // Printing hides the window, as with the other listings.
    QVERIFY(!w->isVisible());
    // These two leave the shared queries as they are.
    QVERIFY((customers ? m_logon->Clientes : m_logon->Fornecedor).active());

    const QString nameCaption = customers ? "NOME DO CLIENTE" : "NOME DO FORNECEDOR";
    // Three column header lines, one for each line a record prints.
    QCOMPARE(printed(doc, ReportBand::Kind::ColumnHeader),
             QStringList({"CODIGO|" + nameCaption + "|ENDEREÇO", "CIDADE|ESTADO|CEP|CNPJ|I.ESTADUAL", "TELEFONE|FAX"}));
    const QStringList details = printed(doc, ReportBand::Kind::Detail);
    // Two records of three detail lines each: code, name and address; then city, state, CEP, CNPJ
    // and state registration; then phone and fax.
    QCOMPARE(details.size(), 6);
    QCOMPARE(QStringList({details[0], details[3]}), first);
    // ZECA's block starts at 0 when he prints first, else at 3. By name, first[0] is "10|ANA|RUA B
    // 2", so zeca is 3 and his city and phone lines are details[4] and details[5].
    const int zeca = first[0].startsWith("2|") ? 0 : 3;
    QCOMPARE(details[zeca + 1], QString("ILHEUS|BA|45650-000|11.111.111/0001-11|123"));
    QCOMPARE(details[zeca + 2], QString("(73) 1111|(73) 2222"));

    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    if (customers) {
        // The short header: the company's name and the date, no address block.
        expectInOrder(pages[0], {"Listegem de Clientes", "EMPRESA\\s+LOJA TESTE\\s+DATA\\s+14/05/26",
                                 "CODIGO\\s+NOME DO CLIENTE\\s+ENDEREÇO"});
        QVERIFY(!pages[0].contains("Controle de Estoque"));
        QVERIFY(!pages[0].contains("RUA DAS FLORES"));
        QVERIFY(!pages[0].contains("SALVADOR"));
    } else {
        // The supplier listing prints the full header: title, company, address, city, and the date
        // with time.
        expectInOrder(pages[0], {"Controle de Estoque - Listegem de Fornecedores", "EMPRESA\\s+LOJA TESTE",
                                 "ENDEREÇO\\s+RUA DAS FLORES 10", "CIDADE\\s+SALVADOR", "DATA\\s+14/05/26 14:05:37",
                                 "CODIGO\\s+NOME DO FORNECEDOR\\s+ENDEREÇO"});
    }
    // section('|', 1, 1) takes the second field, the name: "2|ZECA|RUA A 1" gives "ZECA". The two
    // names must appear in the expected print order.
    expectInOrder(pages[0], {"CIDADE\\s+ESTADO\\s+CEP\\s+CNPJ\\s+I.ESTADUAL", "TELEFONE\\s+FAX",
                             first[0].section('|', 1, 1), first[1].section('|', 1, 1)});
}

void TestListings::emptyRegistersPrintTheHeaders_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("header");
    QTest::newRow("products") << "prod" << "CODIGO\\s+PRODUTO\\s+Unidade";
    QTest::newRow("price table") << "venda" << "CODIGO\\s+REF.\\s+PRODUTO\\s+Und\\s+VENDA";
    QTest::newRow("customers") << "cli" << "CODIGO\\s+NOME DO CLIENTE\\s+ENDEREÇO";
    QTest::newRow("suppliers") << "for" << "CODIGO\\s+NOME DO FORNECEDOR\\s+ENDEREÇO";
}

void TestListings::emptyRegistersPrintTheHeaders()
{
    QFETCH(QString, window);
    QFETCH(QString, header);
    std::unique_ptr<QDialog> w;
    // Three listings put this prefix before their title in the PDF; the customer listing's title
    // replaces it entirely.
    QString title = "Controle de Estoque - ";
    if (window == "prod") {
        w = std::make_unique<ProductListingWindow>();
        title += "Listagem Geral dos Produtos";
    } else if (window == "venda") {
        w = std::make_unique<PriceTableWindow>();
        title += "Tabela de Venda";
    } else if (window == "cli") {
        w = std::make_unique<CustomerListingWindow>();
        title = "Listegem de Clientes";
    } else {
        w = std::make_unique<SupplierListingWindow>();
        title += "Listegem de Fornecedores";
    }
    const QString pdf = m_root->root() + "/vazio.pdf";
    const ReportDocument doc = print(*w, pdf);
    // A register with no rows still yields one page with its headers and no detail lines.
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(printed(doc, ReportBand::Kind::Detail).isEmpty());
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // Title, company name and column captions must appear in this order on that page.
    expectInOrder(pages[0], {title, "LOJA TESTE", header});
}

void TestListings::exportFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // File names end in the clock's seconds, 37 here. Each line ends with ";" and CRLF, and text
    // is in the Windows code page (\xc3 is Ã). Codes get a "Cod:" prefix, and numbers get two
    // decimals with a comma: 1234.567 becomes 1234,57 and -0.25 becomes -0,25. A null valor or
    // custo is written 0,00, while a null supplier or group is left empty.
    QTest::newRow("products")
        << "BitBtn1" << "ImpProduto37.csv"
        << QByteArray("CODIGO;NOME;FORNECEDOR;CUSTO;VALOR;CLASSE;\r\n"
                      "Cod:000001;FIO;7;12,50;0,00;12;\r\n"
                      "Cod:000002;CABO; FLEXIVEL;;0,00;1234,57;;\r\n"
                      "Cod:000003;S\xc3O JO\xc3O;3;-0,25;0,10;000007;\r\n");
    // Supplier codes are written without padding. A row holding only a code still writes all ten
    // fields, nine of them empty: "Cod:8" followed by ten ";". The ";" inside the address splits
    // it, as it does the product name.
    QTest::newRow("suppliers")
        << "BitBtn2" << "ImpForne37.csv"
        << QByteArray("CODIGO;NOME;ENDERECO;CIDADE;ESTADO;CEP;FONE;EMAIL;CNPJ;ESTADUAL;\r\n"
                      "Cod:3;A\xc7O BRASIL;RUA X; 10;ILH\xc9US;BA;45650-000;(73) 1;vendas@aco.com;1/0001;;\r\n"
                      "Cod:8;;;;;;;;;;\r\n");
}

void TestListings::exportFiles()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    // A null cost is written 0,00; a name holding ";" splits (kept, the files are read as they are).
    run(*m_logon, "insert into produtos (id, codigo, nome, fornecedor, custo, valor, classe) values "
                  "(1, '000001', 'FIO', 7, 12.5, null, '12')");
    run(*m_logon, "insert into produtos (id, codigo, nome, fornecedor, custo, valor, classe) values "
                  "(2, '000002', 'CABO; FLEXIVEL', null, null, 1234.567, null)");
    run(*m_logon, "insert into produtos (id, codigo, nome, fornecedor, custo, valor, classe) values "
                  "(3, '000003', 'SÃO JOÃO', 3, -0.25, 0.1, '000007')");
    run(*m_logon, "insert into fornecedor (id, codigo, nome, endereco, cidade, estado, cep, fone, email, cnpj) values "
                  "(1, 3, 'AÇO BRASIL', 'RUA X; 10', 'ILHÉUS', 'BA', '45650-000', '(73) 1', 'vendas@aco.com', '1/0001')");
    run(*m_logon, "insert into fornecedor (id, codigo) values (2, 8)");

    SpreadsheetExportWindow w;
    QCOMPARE(w.windowTitle(), QString("Exporta para Excel"));
    // Shown so the test can check that the window stays visible after an export.
    w.show();
    m_logon->setRecording(true);
    child<QPushButton>(w, qPrintable(button))->click();
    const QString path = m_root->root() + "/" + file;
    QCOMPARE(readFile(path), content);
    // ProductsSql and SuppliersSql are the export's own statement constants. Equality with a
    // one-item list means only that statement runs once recording starts.
    const QString sql = button == "BitBtn1" ? SpreadsheetExport::ProductsSql : SpreadsheetExport::SuppliersSql;
    QCOMPARE(m_logon->takeStatements(), QStringList{sql});
    // Handed to the desktop's program once written; the window stays, the bar back at 0.
    const auto shown = Dialogs::takeShown();
    // Exactly one dialog, of kind "url", carrying the written file's path.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("url"));
    QCOMPARE(shown[0].text, path);
    QVERIFY(w.isVisible());
    QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->value(), 0);

    // BitBtn3 closes the window, and Atualiza must be closed afterwards.
    child<QPushButton>(w, "BitBtn3")->click();
    QVERIFY(!w.isVisible());
    QVERIFY(!m_logon->Atualiza.active());
}

void TestListings::exportOfAnEmptyTable()
{
    SpreadsheetExportWindow w;
    w.show();
    child<QPushButton>(w, "BitBtn1")->click();
    // With no rows, only the header line is written.
    QCOMPARE(readFile(m_root->root() + "/ImpProduto37.csv"), QByteArray("CODIGO;NOME;FORNECEDOR;CUSTO;VALOR;CLASSE;\r\n"));
    // reject hides the window for the visibility check in cleanup.
    w.reject();
}

void TestListings::longestValuesPrintWhole_data()
{
    QTest::addColumn<QString>("listing");
    QTest::newRow("products") << "products";
    QTest::newRow("price table") << "prices";
    QTest::newRow("customers") << "customers";
    QTest::newRow("suppliers") << "suppliers";
}

void TestListings::longestValuesPrintWhole()
{
    QFETCH(QString, listing);
    // Every column as full as the registers let it be, in wide letters: codes
    // of 14 digits and of six, names of 40 characters, references of 15, the
    // longest addresses, a price in the millions.
    run(*m_logon,
        "insert into tipos (id, codigo, nome) values (1, 123456, 'MATERIAIS ELETRICOS E HIDRAULICOS WM MWM')");
    // The product's group code 123456 matches the tipos row above, so its long group name prints
    // too.
    run(*m_logon, QStringLiteral("insert into produtos (id, codigo, nome, classe, valor, referencia, unidade) values "
                                 "(1, '%1', '%2', '123456', 1234567.89, 'WMW-MOD-345-XM1', 'MM')")
                      .arg(Widest::Code, Widest::Name));
    // One insert text serves both tables: %1 is the table, %2 the address and %3 the CNPJ; the
    // rest is shared.
    const QString contact = QStringLiteral(
        "insert into %1 (id, codigo, nome, endereco, cidade, estado, cep, cnpj, estadual, fone, fax) values (1, "
        "123456, 'MWM MOTORES DIESEL WEG MAQUINAS LTDA EPP', '%2', 'WENCESLAU GUIMARAES', 'MG', '45650-000', "
        "'%3', '123.456.789.012.34', '(0XX73) 98765-4321', '(0XX73) 98765-4322')");
    run(*m_logon, contact.arg("clientes", "AVENIDA MARECHAL WANDERLEY MOURAO MWM 1234 SALA 12", "12.345.678/0001-90"));
    // The supplier row gets a shorter address and a CNPJ with a leading zero.
    run(*m_logon, contact.arg("fornecedor", "AV MARECHAL WANDERLEY MOURAO MWM 1234 SL", "012.345.678/0001-90"));
    std::unique_ptr<QDialog> w;
    if (listing == "products")
        w = std::make_unique<ProductListingWindow>();
    else if (listing == "prices")
        w = std::make_unique<PriceTableWindow>();
    else if (listing == "customers")
        w = std::make_unique<CustomerListingWindow>();
    else
        w = std::make_unique<SupplierListingWindow>();
    const ReportDocument doc = print(*w);
    // The long name must be in the document's texts as one whole string.
    QVERIFY(doc.texts().contains(listing == "products" || listing == "prices"
                                     ? Widest::Name
                                     : QString("MWM MOTORES DIESEL WEG MAQUINAS LTDA EPP")));
    // Any text cutTexts returns fails the row and is listed in the failure message.
    const QStringList cut = cutTexts(doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

void TestListings::exportWritesTheCodePage()
{
    using SpreadsheetExport::windows1252;
    // Latin-1 characters keep their byte value, so Ã is 0xC3.
    QCOMPARE(windows1252("SÃO JOÃO"), QByteArray("S\xc3O JO\xc3O"));
    QCOMPARE(windows1252("Ação ü ñ ÿ"), QByteArray("A\xe7\xe3o \xfc \xf1 \xff"));
    // The places of the code page that are not Latin-1.
    QCOMPARE(windows1252(QString::fromUtf8("€ “aspas” – — ™ Œ š Ÿ")),
             QByteArray("\x80 \x93" "aspas\x94 \x96 \x97 \x99 \x8c \x9a \x9f"));
    // Outside the code page: one "?" per character.
    QCOMPARE(windows1252(QString::fromUtf8("中 Ω \U0001F600 \u0081")), QByteArray("? ? ? ?"));
}

void TestListings::exportReplacesTheFileOfTheSameSecond()
{
    // The same name the export uses under the fixed clock.
    const QString path = m_root->root() + "/ImpProduto37.csv";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 500 bytes, longer than what the export writes, so any tail left from the old file would
    // show.
    old.write(QByteArray(500, 'x'));
    old.close();
    // Another minute, the same second.
    Clock::setFixed(QDateTime(QDate(2026, 5, 14), QTime(14, 9, 37)));
    SpreadsheetExportWindow w;
    w.show();
    child<QPushButton>(w, "BitBtn1")->click();
    // The old content is replaced entirely; the file holds only the header, since the products
    // table is empty here.
    QCOMPARE(readFile(path), QByteArray("CODIGO;NOME;FORNECEDOR;CUSTO;VALOR;CLASSE;\r\n"));
    // fileName joins the root, the prefix, the seconds as two digits and ".csv", so 5 seconds give
    // "ImpForne05.csv".
    QCOMPARE(SpreadsheetExport::fileName("ImpForne", QTime(9, 0, 5)), m_root->root() + "/ImpForne05.csv");
    w.reject();
}

void TestListings::exportToAFolderThatCannotBeWritten()
{
    // One product, so the export has a row to write.
    run(*m_logon, "insert into produtos (id, codigo, nome) values (1, '000001', 'FIO')");
    SpreadsheetExportWindow w;
    w.show();
    // The company folder is gone: the file cannot be created whoever runs the test.
    const QString gone = m_root->root() + "/naoexiste";
    // Points the root at a missing folder for the click alone.
    Paths::setRoot(gone);
    child<QPushButton>(w, "BitBtn1")->click();
    // Restored right after the click, before any check can end the test early and leave the root
    // pointing at the missing folder.
    Paths::setRoot(m_root->root());
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    // The error names the full path that could not be written. No url is shown, the bar is back at
    // 0 and the window stays open.
    QVERIFY2(shown[0].text.contains(gone + "/ImpProduto37.csv"), qPrintable(shown[0].text));
    QVERIFY(shownOfKind(shown, "url").isEmpty());
    QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->value(), 0);
    QVERIFY(w.isVisible());
    w.reject();
}

void TestListings::menuEntries()
{
    Paths::setRoot(m_root->root());
    // The test's connection is dropped before MainWindow is built; DB must be set once it is.
    m_logon.reset();
    MainWindow form;
    QVERIFY(DB);
    // Discards what start-up showed, so the final count covers only the five entries.
    Dialogs::takeShown();
    // No right is needed for any of them.
    CurrentUserRights = 0;
    QStringList opened;
    for (const char *id : {"listprod", "tabvenda", "listforne", "listcli", "exporta"}) {
        // One handler per entry, queued before its trigger. It records "objectName: title" and
        // rejects the dialog so the next entry can open.
        Dialogs::queueModal([&opened](QDialog *d) {
            opened << d->objectName() + ": " + d->windowTitle();
            d->reject();
        });
        // Each action's object name is "menu_" plus its id.
        QAction *entry = form.findChild<QAction *>(QStringLiteral("menu_") + QLatin1String(id));
        QVERIFY2(entry, id);
        entry->trigger();
    }
    QCOMPARE(opened, QStringList({"TFormListGeral: Listagem Geral dos Produtos", "TFormVenda: Tabela de Venda",
                                  "TFormRelFor: Relacao de Fornecedor", "TFormRelCli: Relação de Clientes",
                                  "TFormExpExcel: Exporta para Excel"}));
    // Five modal windows, one per entry.
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "modal").size(), 5);
    // Undoes CurrentUserRights and the other globals this test and the main window changed.
    resetGlobals();
}

// The .moc include after it supplies the meta-object code for the Q_OBJECT class declared in this
// .cpp file.
TAMBLO_TEST_MAIN(TestListings)
#include "tst_listings.moc"
