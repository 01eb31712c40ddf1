// The pick windows for products, customers and suppliers.
#include "tests/support/TestEnv.h"

#include "data/DataGrid.h"
#include "data/Globals.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "registries/CustomerPicker.h"
#include "registries/SupplierPicker.h"
#include "registries/ProductPicker.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace {

void addProduct(Database &logon, const QString &code, const QString &name, double price = 0)
{
    // The id comes from the PRODUTO generator; code and name pass through QuoteSql, and the price
    // is formatted by SqlNumber before quoting, so callers pass plain values such as "O'BRIEN
    // CHAVE" or 3.5.
    logon.runStatement("insert into produtos (id, codigo, nome, valor) values (GEN_ID(PRODUTO,1), "
                           + QuoteSql(code) + ", " + QuoteSql(name) + ", " + QuoteSql(SqlNumber(price)) + ")",
                       false);
}

void addPerson(Database &logon, const QString &table, int code, const QString &name, const QString &address)
{
    // The table name is concatenated unquoted, so callers pass "clientes" or "fornecedor" exactly.
    // Both tables draw ids from the CLIENTE generator, and every row gets the same fixed CNPJ.
    logon.runStatement("insert into " + table + " (id, codigo, nome, endereco, cnpj) values (GEN_ID(CLIENTE,1), "
                           + QuoteSql(QString::number(code)) + ", " + QuoteSql(name) + ", " + QuoteSql(address)
                           + ", '12.345.678/0001-90')",
                       false);
}

// Three rows per register whose name order differs from their insertion order:
// in name order the second row is always code 2 (products 000002).
void addThreeOfEach(Database &logon)
{
    // The rows are inserted as GAMA, ALFA, BETA, so a picker that listed rows in insertion order
    // would fail the name-order checks.
    addProduct(logon, "000003", "GAMA");
    addProduct(logon, "000001", "ALFA");
    addProduct(logon, "000002", "BETA");
    // The same three people go into both person tables, so customer and supplier rows line up code
    // for code.
    for (const QString table : {"clientes", "fornecedor"}) {
        addPerson(logon, table, 3, "GAMA", "RUA C");
        addPerson(logon, table, 1, "ALFA", "RUA A");
        addPerson(logon, table, 2, "BETA", "RUA B");
    }
}

std::unique_ptr<PickWindow> makeWindow(const QString &which)
{
    // Any string other than "produto" or "cliente" yields a SupplierPicker, which is how
    // "fornecedor" reaches it.
    if (which == "produto")
        return std::make_unique<ProductPicker>();
    if (which == "cliente")
        return std::make_unique<CustomerPicker>();
    return std::make_unique<SupplierPicker>();
}

// Shows the window modally and lets the handler act as the operator inside it.
void runModal(PickWindow &window, const std::function<void(PickWindow &)> &operate)
{
    // The handler is queued before execModal runs. Window and operate are captured by reference,
    // so they must stay alive until the handler has run.
    Dialogs::queueModal([&](QDialog *) { operate(window); });
    Dialogs::execModal(&window);
}

QStringList column(const PickWindow &window, const QString &field)
{
    // Reads one field from every list row in row order, as text; an empty list gives an empty
    // QStringList.
    QStringList out;
    for (int r = 0; r < window.list()->count(); ++r)
        out << window.list()->valueAt(r, field).toString();
    return out;
}

QStringList shownKinds()
{
    QStringList kinds;
    // Collects the kind of each entry returned by takeShown, in order. Tests compare this against
    // the kinds of dialogs they expect.
    for (const Dialogs::Shown &s : Dialogs::takeShown())
        kinds << s.kind;
    return kinds;
}

} // namespace

// Each slot paired with a _data slot runs once per row added there, fetching its columns with
// QFETCH.
class TestPick : public QObject
{
    Q_OBJECT
private slots:
    void productOpening();
    void openingStatements_data();
    void openingStatements();
    void typing_data();
    void typing();
    void productKindChoiceSearchesAgain();
    void customerKindChoiceWaitsForKeystroke();
    void closing_data();
    void closing();
    void enterInBoxMovesToGrid();
    void failedSearch_data();
    void failedSearch();
};

void TestPick::productOpening()
{
    TestRoot root;
    auto logon = root.connect();
    // 30 products inserted out of name order.
    QStringList names;
    // Because 7 and 30 share no factor, n = (i * 7) % 30 visits 0..29 exactly once (i = 0, 1, 2
    // give n = 0, 7, 14). Row n gets code n+1 padded to six digits, name "ITEM nn" and price n +
    // 0.5.
    for (int i = 0; i < 30; ++i) {
        const int n = (i * 7) % 30;
        addProduct(*logon, QString("%1").arg(n + 1, 6, 10, QChar('0')), QString("ITEM %1").arg(n, 2, 10, QChar('0')),
                   n + 0.5);
    }
    // Only the first 20 names are expected, since the opening query takes the first 20 rows by
    // name.
    for (int n = 0; n < 20; ++n)
        names << QString("ITEM %1").arg(n, 2, 10, QChar('0'));

    ProductPicker window;
    QCOMPARE(window.windowTitle(), QString("Localiza Produto"));
    QCOMPARE(column(window, "NOME"), names);

    auto *grid = window.findChild<DataGrid *>("DBGrid1");
    QVERIFY(grid);
    QAbstractItemModel *model = grid->model();
    QCOMPARE(model->rowCount(), 20);
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("CODIGO"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("NOME"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("VALOR"));
    // Row 3 is ITEM 03, priced 3.5, which the grid shows with a decimal comma as "3,50".
    QCOMPARE(model->index(3, 2).data().toString(), QString("3,50"));

    // The current row's code and name above the grid follow the grid.
    auto *code = window.findChild<QLabel *>("DBText1");
    auto *name = window.findChild<QLabel *>("DBText2");
    // The first row is ITEM 00 with code 000001; two Down keys reach row 2, ITEM 02, whose code is
    // 000003.
    QCOMPARE(code->text(), QString("000001"));
    QCOMPARE(name->text(), QString("ITEM 00"));
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(code->text(), QString("000003"));
    QCOMPARE(name->text(), QString("ITEM 02"));
    // Opening and moving through the grid must not show any dialog.
    QVERIFY(Dialogs::takeShown().isEmpty());
}

void TestPick::openingStatements_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("captions");
    // Statements are compared as exact strings, so the double spaces, newline and mixed
    // capitalisation must match what each picker sends. The product picker has a shorter label and
    // no tooltip.
    QTest::newRow("produto") << "produto" << "Select  first 20 * from Produtos \norder by nome" << "Digite" << ""
                             << QStringList{"CODIGO", "NOME", "VALOR"};
    QTest::newRow("cliente") << "cliente" << "Select First 20 * from clientes  order by nome"
                             << "Digite Pesquisar" << "Digite o nome ou somente parte dele"
                             << QStringList{"CODIGO", "NOME", "ENDERECO", "CNPJ"};
    QTest::newRow("fornecedor") << "fornecedor" << "Select First 20 * from Fornecedor  order by nome"
                                << "Digite Pesquisar" << "Digite o nome ou somente parte dele"
                                << QStringList{"CODIGO", "NOME", "ENDERECO", "CNPJ"};
}

void TestPick::openingStatements()
{
    QFETCH(QString, which);
    QFETCH(QString, statement);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    QFETCH(QStringList, captions);
    TestRoot root;
    auto logon = root.connect();
    addThreeOfEach(*logon);
    // Recording starts after the inserts, so the single expected statement is the one the window
    // issues while being constructed.
    logon->setRecording(true);
    auto window = makeWindow(which);
    QCOMPARE(logon->takeStatements(), QStringList{statement});
    QCOMPARE(column(*window, "NOME"), (QStringList{"ALFA", "BETA", "GAMA"}));
    QCOMPARE(window->findChild<QLabel *>("Label1")->text(), label);
    QCOMPARE(window->searchBox()->toolTip(), hint);
    QStringList shownCaptions;
    // Captions are read from the grid model's horizontal headers: three columns for products, four
    // for people.
    for (int c = 0; c < window->grid()->model()->columnCount(); ++c)
        shownCaptions << window->grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shownCaptions, captions);
}

void TestPick::typing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("rows");

    // Kind 0 searches names. Kind 1 searches codes for products and addresses for people. "a"
    // matches 32 product names but the query limit caps the list at 25.
    QTest::newRow("produto letra") << "produto" << 0 << "a"
                                   << "SELECT first 25 * FROM PRODUTOS WHERE NOME LIKE '%A%'" << "NOME" << 25;
    // The apostrophe is doubled in the SQL literal, and the one match is O'BRIEN CHAVE.
    QTest::newRow("produto apostrofo") << "produto" << 0 << "o'brien"
                                       << "SELECT first 25 * FROM PRODUTOS WHERE NOME LIKE '%O''BRIEN%'" << "NOME" << 1;
    // The codes holding "12" are 000012, 001234 and 120000, giving three rows.
    QTest::newRow("produto codigo") << "produto" << 1 << "12"
                                    << "SELECT first 25 * FROM PRODUTOS WHERE CODIGO LIKE '%12%'" << "CODIGO" << 3;
    QTest::newRow("cliente nome") << "cliente" << 0 << "silva"
                                  << "SELECT first 25 * FROM Clientes WHERE NOME LIKE '%SILVA%'" << "NOME" << 2;
    QTest::newRow("cliente endereco") << "cliente" << 1 << "flores"
                                      << "SELECT first 25 * FROM clientes WHERE Endereco LIKE '%FLORES%'" << "ENDERECO"
                                      << 1;
    QTest::newRow("cliente apostrofo") << "cliente" << 0 << "d'avila"
                                       << "SELECT first 25 * FROM Clientes WHERE NOME LIKE '%D''AVILA%'" << "NOME" << 1;
    QTest::newRow("fornecedor nome") << "fornecedor" << 0 << "silva"
                                     << "SELECT first 25 * FROM fornecedor WHERE NOME LIKE '%SILVA%'" << "NOME" << 2;
}

void TestPick::typing()
{
    QFETCH(QString, which);
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, statement);
    QFETCH(QString, field);
    QFETCH(int, rows);
    TestRoot root;
    auto logon = root.connect();
    // More names with an A than one search shows; three codes holding 12.
    for (int i = 1; i <= 30; ++i)
        addProduct(*logon, QString("%1").arg(i, 6, 10, QChar('0')), QString("PARAFUSO %1").arg(i));
    addProduct(*logon, "001234", "PORCA");
    addProduct(*logon, "120000", "O'BRIEN CHAVE");
    for (const QString table : {"clientes", "fornecedor"}) {
        addPerson(*logon, table, 1, "JOSE SILVA", "RUA DAS FLORES 10");
        addPerson(*logon, table, 2, "MARIA DA SILVA", "AV SETE 3");
        addPerson(*logon, table, 3, "PEDRO D'AVILA", "RUA CHILE 1");
    }
    auto window = makeWindow(which);
    // Kind 0 is what the window starts with, so only other kinds click the radio button named
    // RadioGroup1_<kind>.
    if (kind > 0) {
        window->findChild<QRadioButton *>(QString("RadioGroup1_%1").arg(kind))->click();
        QCOMPARE(window->kind(), kind);
    }
    // Recording starts after the kind click, so any search triggered by the click is not counted.
    logon->setRecording(true);
    QTest::keyClicks(window->searchBox(), typed);
    // The box upper-cases what is typed; the SQL patterns above hold the upper-cased text.
    QCOMPARE(window->searchBox()->text(), typed.toUpper());
    const QStringList statements = logon->takeStatements();
    // One search per keystroke, the last one on the whole text.
    QCOMPARE(statements.size(), typed.size());
    QCOMPARE(statements.last(), statement);
    QCOMPARE(window->list()->count(), rows);
    // Every listed value must contain the search text; for "a" this checks all 25 rows.
    for (const QString &value : column(*window, field))
        QVERIFY2(value.contains(typed.toUpper()), qPrintable(value));
    QVERIFY(Dialogs::takeShown().isEmpty());
}

void TestPick::productKindChoiceSearchesAgain()
{
    TestRoot root;
    auto logon = root.connect();
    // ARRUELA has code 000012 and BUCHA 12 has 12 in its name, so the same text "12" finds a
    // different row depending on the kind.
    addProduct(*logon, "000012", "ARRUELA");
    addProduct(*logon, "000034", "BUCHA 12");
    ProductPicker window;
    QTest::keyClicks(window.searchBox(), "bu");
    QCOMPARE(column(window, "CODIGO"), QStringList{"000034"});
    logon->setRecording(true);
    // On the product picker, changing kind clears the box and searches at once with an empty
    // pattern, '%%', which matches both products.
    window.findChild<QRadioButton *>("RadioGroup1_1")->click();
    QVERIFY(window.searchBox()->text().isEmpty());
    QCOMPARE(logon->takeStatements(), QStringList{"SELECT first 25 * FROM PRODUTOS WHERE CODIGO LIKE '%%'"});
    QCOMPARE(window.list()->count(), 2);
    // With the box already empty, going back to names still follows the choice.
    window.findChild<QRadioButton *>("RadioGroup1_0")->click();
    QCOMPARE(logon->takeStatements(), QStringList{"SELECT first 25 * FROM PRODUTOS WHERE NOME LIKE '%%'"});
    QTest::keyClicks(window.searchBox(), "12");
    // With names chosen again, "12" finds BUCHA 12 (000034) and not the code 000012.
    QCOMPARE(column(window, "CODIGO"), QStringList{"000034"});
}

void TestPick::customerKindChoiceWaitsForKeystroke()
{
    TestRoot root;
    auto logon = root.connect();
    addPerson(*logon, "clientes", 1, "ANA", "RUA B");
    addPerson(*logon, "clientes", 2, "BRUNO", "AV A");
    CustomerPicker window;
    QTest::keyClicks(window.searchBox(), "b");
    QCOMPARE(column(window, "NOME"), QStringList{"BRUNO"});
    logon->setRecording(true);
    // On the customer picker, changing kind keeps the typed "B", sends no statement and leaves the
    // list unchanged until the next keystroke.
    window.findChild<QRadioButton *>("RadioGroup1_1")->click();
    QCOMPARE(window.searchBox()->text(), QString("B"));
    QVERIFY(logon->takeStatements().isEmpty());
    QCOMPARE(column(window, "NOME"), QStringList{"BRUNO"});
    // Backspace empties the box, then "rua" searches addresses. Only ANA lives on a RUA; .last()
    // ignores the earlier per-key statements.
    QTest::keyClick(window.searchBox(), Qt::Key_Backspace);
    QTest::keyClicks(window.searchBox(), "rua");
    QCOMPARE(logon->takeStatements().last(),
             QString("SELECT first 25 * FROM clientes WHERE Endereco LIKE '%RUA%'"));
    QCOMPARE(column(window, "NOME"), QStringList{"ANA"});
}

void TestPick::closing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    // The expected code belongs to BETA, the second row in name order. Each register also gets a
    // row where "zzz" matches nothing, so closing leaves an empty code.
    const char *codes[][2] = {{"produto", "000002"}, {"cliente", "2"}, {"fornecedor", "2"}};
    for (const auto &c : codes) {
        for (const char *way : {"fechar", "enter", "duplo clique"})
            QTest::addRow("%s %s", c[0], way) << c[0] << way << "" << c[1];
        QTest::addRow("%s lista vazia", c[0]) << c[0] << "fechar" << "zzz" << "";
    }
}

void TestPick::closing()
{
    QFETCH(QString, which);
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    TestRoot root;
    auto logon = root.connect();
    addThreeOfEach(*logon);
    // SelectedCode starts as "999" so the test shows the window overwrote it, including with an
    // empty string when the list is empty.
    SelectedCode = "999";
    auto window = makeWindow(which);
    runModal(*window, [&](PickWindow &w) {
        QTest::keyClicks(w.searchBox(), typed);
        DataGrid *grid = w.grid();
        // The first row is current after opening; Down makes BETA current, or does nothing when
        // the list is empty.
        QTest::keyClick(grid, Qt::Key_Down); // the second row
        if (way == "fechar") {
            w.close();
        } else if (way == "enter") {
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            // Index (1, 1) is the NOME cell of the second row.
            const QRect cell = grid->visualRect(grid->model()->index(1, 1));
            // A view takes a double click only on the row its first click pressed.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // Each way of closing must hide the window while still inside the handler.
        QVERIFY(!w.isVisible());
    });
    QCOMPARE(SelectedCode, code);
    if (which == "produto")
        QVERIFY(!logon->Pesquisa.active()); // the product list is closed with the window
}

void TestPick::enterInBoxMovesToGrid()
{
    TestRoot root;
    auto logon = root.connect();
    addThreeOfEach(*logon);
    // One connection serves all three windows; each window is destroyed at the end of its
    // iteration.
    for (const QString which : {"produto", "cliente", "fornecedor"}) {
        auto window = makeWindow(which);
        runModal(*window, [&](PickWindow &w) {
            QTest::keyClicks(w.searchBox(), "a");
            // Return in the search box keeps the window open and hands focus to the grid instead
            // of choosing a row.
            QTest::keyClick(w.searchBox(), Qt::Key_Return);
            QVERIFY(w.isVisible());
            QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.grid()));
            w.close();
        });
    }
}

void TestPick::failedSearch_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("shown");
    // The product picker fails without showing anything, while the customer and supplier pickers
    // show one dialog of kind "error".
    QTest::newRow("produto silencioso") << "produto" << QStringList{};
    QTest::newRow("cliente mostra o erro") << "cliente" << QStringList{"error"};
    QTest::newRow("fornecedor mostra o erro") << "fornecedor" << QStringList{"error"};
}

void TestPick::failedSearch()
{
    QFETCH(QString, which);
    QFETCH(QStringList, shown);
    TestRoot root;
    auto logon = root.connect();
    addThreeOfEach(*logon);
    auto window = makeWindow(which);
    // Only BETA contains a B among ALFA, BETA and GAMA.
    QTest::keyClicks(window->searchBox(), "b");
    QCOMPARE(column(*window, "NOME"), QStringList{"BETA"});
    // The connection drops: every statement now fails.
    logon->database().close();
    // This keystroke makes the text "BE", and its search is the one that fails.
    QTest::keyClicks(window->searchBox(), "e");
    QCOMPARE(shownKinds(), shown);
    // The list still shows what the last search found.
    QCOMPARE(column(*window, "NOME"), QStringList{"BETA"});
}

TAMBLO_TEST_MAIN(TestPick)
#include "tst_pick.moc"
