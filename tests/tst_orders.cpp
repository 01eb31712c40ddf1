// Purchase orders: the order window with its header and items, the item
// windows, the order list, the order number counter and the printed order.
#include "tests/support/ReportFit.h"
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/MainWindow.h"
#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/WorkingCopy.h"
#include "purchasing/OrderItemWindow.h"
#include "purchasing/PurchaseOrderPicker.h"
#include "purchasing/PurchaseOrderReport.h"
#include "purchasing/PurchaseOrderWindow.h"
#include "purchasing/PurchaseOrders.h"
#include "registries/PickWindow.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// These texts are compared with the shown message exactly, padding spaces included, so a trimmed
// or reworded message fails the comparison.
const QString NotFound = QStringLiteral("        Produto Nao Localizado          ");
const QString SupplierMissing = QStringLiteral("        Fornecedor não Localizado          ");
const QString FillError = QStringLiteral("|        Erro no preenchimento....         |");

// The false flag asks for no result rows. The reading helpers below pass true and read `.rows`.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// The cost fills both custo and valor, because both `%3` placeholders take the same `arg(cost)`.
// The code and name go inside quotes, so they must not contain a single quote.
void product(Database &logon, const QString &code, const QString &name, double cost, int supplier)
{
    run(logon, QStringLiteral("insert into produtos (id, codigo, nome, custo, valor, fornecedor) values "
                              "(GEN_ID(PRODUTO,1), '%1', '%2', %3, %3, %4)")
                   .arg(code, name)
                   .arg(cost)
                   .arg(supplier));
}

// `more` extends the column list after "forne", and `values` extends the value list after the
// supplier, so each must begin with a comma and both must have the same number of entries. The
// supplier is raw SQL, so passing "null" stores an order with no supplier.
void order(Database &logon, int code, const QString &supplier, const QString &more = QString(),
           const QString &values = QString())
{
    run(logon, QStringLiteral("insert into compras (id, codigo, forne%1) values (GEN_ID(COMPRAS,1), %2, %3%4)")
                   .arg(more)
                   .arg(code)
                   .arg(supplier, values));
}

// Items take their ids from the same COMPRAS generator as orders. Ids therefore grow in the order
// rows are written, and `storedItems` and `itemIds` rely on that order.
void item(Database &logon, int order, const QString &code, double quantity, double cost, int icm = 0, int ipi = 0)
{
    run(logon, QStringLiteral("insert into compped (id, codped, codigo, quant, custo, icm, ipi) values "
                              "(GEN_ID(COMPRAS,1), %1, '%2', %3, %4, %5, %6)")
                   .arg(order)
                   .arg(code)
                   .arg(quantity)
                   .arg(cost)
                   .arg(icm)
                   .arg(ipi));
}

// Suppliers 7 and 9; products 000001 to 000003; orders 5 (supplier 7, two
// items), 3 (supplier 9, one item) and 8 (no supplier, no items), written in
// that order so that the lowest number is not the first row written.
void fill(Database &logon)
{
    run(logon, "insert into fornecedor (id, codigo, nome, endereco, cidade, estado, cnpj, estadual) values "
               "(GEN_ID(FORNE,1), 7, 'FERRAGENS SILVA', 'RUA DO FERRO 12', 'FEIRA DE SANTANA', 'BA', "
               "'12.345.678/0001-90', '123.456.789')");
    run(logon, "insert into fornecedor (id, codigo, nome) values (GEN_ID(FORNE,1), 9, 'METAIS NORTE')");
    product(logon, "000001", "PARAFUSO", 2.5, 7);
    product(logon, "000002", "PORCA", 4, 9);
    product(logon, "000003", "ARRUELA", 0.35, 0);
    order(logon, 5, "7", ", data, entrega, prazo, obs", ", '05/10/2026', '05/20/2026', '30 DIAS', 'URGENTE'");
    order(logon, 3, "9");
    order(logon, 8, "null");
    item(logon, 5, "000001", 10, 2, 0, 0);
    item(logon, 5, "000002", 5, 4, 12, 10);
    item(logon, 3, "000003", 100, 0.35, 0, 0);
}

QString num(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'g', 12); }

// The items of one order as stored: "code qQ cC icmI ipiP", by id.
QStringList storedItems(Database &logon, int order)
{
    QStringList out;
    for (const auto &r : logon.runStatement(QStringLiteral("select codigo, quant, custo, icm, ipi from compped "
                                                           "where codped = %1 order by id")
                                                .arg(order),
                                            true)
                             .rows)
        out << QStringLiteral("%1 q%2 c%3 icm%4 ipi%5").arg(r[0].toString(), num(r[1]), num(r[2]), num(r[3]), num(r[4]));
    return out;
}

QList<int> itemIds(Database &logon, int order)
{
    QList<int> ids;
    for (const auto &r :
         logon.runStatement(QStringLiteral("select id from compped where codped = %1 order by id").arg(order), true).rows)
        ids << r[0].toInt();
    return ids;
}

// `coalesce` makes a counter that was never set read as 0 rather than as null.
int counter(Database &logon) { return scalar(logon, "select coalesce(scl5, 0) from empresa").toInt(); }

// Reads the header texts of the window's table named DBGrid1, left to right.
QStringList gridTitles(QWidget &w)
{
    auto *grid = child<QTableView>(w, "DBGrid1");
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Makes the row current through column 0. The windows' buttons act on the current row rather than
// on a selection.
void selectRow(QWidget &w, int row)
{
    auto *grid = child<QTableView>(w, "DBGrid1");
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

// Joins the three total labels with "/", keeping their padding. After `fill`, order 5 shows goods
// 40,00, IPI 2,00 and total 42,00.
QString totalsShown(QWidget &w)
{
    return text(w, "Label2") + "/" + text(w, "Label3") + "/" + text(w, "Label4");
}

// What an item window gets typed before "Confirmar".
struct Typed
{
    // Each field holds the text exactly as the operator types it, including values the window must
    // turn into 0, such as "x" or "abc".
    QString code, quantity, cost, icm, ipi;
};

// Fills the item window the way an operator does, Enter after each field.
void typeItem(QDialog &w, const Typed &t)
{
    QApplication::setActiveWindow(&w);
    const auto field = [&](const char *name, const QString &value) {
        type(w, name, value);
        QTest::keyClick(child(w, name), Qt::Key_Return);
    };
    field("Edit1", t.code);
    field("Edit2", t.quantity);
    field("Edit3", t.cost);
    field("Edit4", t.icm);
    field("Edit5", t.ipi);
}

// The order window on screen.
class OrderWindow
{
public:
    // The window is shown and made active so that focus checks and key clicks go to it.
    OrderWindow()
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    ~OrderWindow() { w.close(); }

    // Presses a button whose window (an item window, the order list) is driven by inside.
    void pressWith(const char *button, const std::function<void(QDialog &)> &inside)
    {
        Dialogs::queueModal([inside](QDialog *dialog) {
            QApplication::setActiveWindow(dialog);
            if (inside)
                inside(*dialog);
        });
        press(w, button);
        QApplication::setActiveWindow(&w);
    }

    void insertItem(const Typed &t)
    {
        // BitBtn5 is "&E-Inserir". Inside the item window, BitBtn1 is "Confirmar", which writes
        // the item.
        pressWith("BitBtn5", [t](QDialog &d) {
            typeItem(d, t);
            press(d, "BitBtn1");
        });
    }

    // Public so that the tests can reach the window's widgets and methods directly.
    PurchaseOrderWindow w;
};

// `-layout` keeps the columns on one line, so the " +" patterns in `expectInOrder` can match them.
// A failed or timed-out run gives no pages, which makes the page count comparison fail.
QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so splitting leaves an empty last piece, which is
    // then removed.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// Lets `QList<Typed>` be a data column in `items_data`.
Q_DECLARE_METATYPE(Typed)

class TestOrders : public QObject
{
    Q_OBJECT
private slots:
    // Runs before and after each test function, so every case starts from a fresh window setup.
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void windowAsOpened();
    void newOrder_data();
    void newOrder();
    void numbersOfTwoConnections();
    void headerSaved();
    void headerSaveThatFails();
    void supplierField_data();
    void supplierField();
    void supplierSearch();
    void items_data();
    void items();
    void itemWindowFields();
    void itemRefused_data();
    void itemRefused();
    void alteredItemComesLast();
    void alterationWhoseInsertFails();
    void itemDeleted();
    void orderList();
    void orderListKeys_data();
    void orderListKeys();
    void viewOrdersWithNothingToChoose();
    void orderDeleted();
    void orderDeletionThatFails();
    void printed();
    void longestValuesPrintWhole();
    void openedFromMenuAndToolbar();
};

void TestOrders::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Recording starts before the window exists, so the statements the window runs while opening
    // are captured.
    logon->setRecording(true);
    OrderWindow win;
    // The window opens on the lowest order number and then looks up that order's supplier. Order 3
    // has supplier 9.
    QCOMPARE(logon->takeStatements().mid(0, 2),
             QStringList({"select first 1 * from compras order by codigo", "select * from fornecedor where codigo = '9'"}));
    QCOMPARE(win.w.objectName(), QString("TFormCompras"));
    QCOMPARE(win.w.windowTitle(), QString(".: Controle de Compras :."));
    // The lowest number, though written after order 5.
    QCOMPARE(text(win.w, "DBEdit5"), QString("3"));
    QVERIFY(child(win.w, "DBEdit5")->isReadOnly());
    QCOMPARE(child(win.w, "DBEdit5")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(text(win.w, "Label1"), QString("METAIS NORTE"));
    QCOMPARE(child(win.w, "DBEdit4")->maxLength(), 15);
    QCOMPARE(child(win.w, "DBEdit6")->maxLength(), 60);
    QCOMPARE(gridTitles(win.w), QStringList({"CODIGO", "Nome", "QUANT", "CUSTO", "IPI", "ICM", "Total"}));
    // 100 × 0,35 gives the row total of 35,00. With no IPI, the order total equals the goods.
    QCOMPARE(gridRows(win.w), QStringList({"000003|ARRUELA|100|0,35|0,00|0,00|35,00"}));
    QCOMPARE(totalsShown(win.w), QString("       35,00/        0,00/       35,00"));
    QStringList captions;
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7", "BitBtn8",
                             "BitBtn9"})
        captions << child<QPushButton>(win.w, name)->text();
    QCOMPARE(captions, QStringList({"&A-Novo Pedido", "&B-Ver Pedidos", "&C-Excluir Pedido", "&D-Confirme",
                                    "&E-Inserir", "&F-Alterar", "&G-Excluir", "&P-Imprimir", "&R-Retornar"}));
    QCOMPARE(QApplication::focusWidget(), child(win.w, "DBEdit1"));

    // The header's Enter chain ends on "&D-Confirme"; fields typed in capitals.
    const char *chain[] = {"DBEdit1", "DBEdit3", "DBEdit4", "DBEdit2", "DBEdit6"};
    for (const char *name : chain) {
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(win.w, "BitBtn4"));
    type(win.w, "DBEdit4", "30 dias");
    QCOMPARE(text(win.w, "DBEdit4"), QString("30 DIAS"));
    // Supplier codes take digits only.
    type(win.w, "DBEdit2", "1a2.");
    // Letters and the point are dropped as they are typed, so "1a2." is left as "12".
    QCOMPARE(text(win.w, "DBEdit2"), QString("12"));

    // Closing runs CloseSharedQueries: the shared lists are empty afterwards.
    press(win.w, "BitBtn9");
    QVERIFY(!win.w.isVisible());
    // `Fornecedor` is a shared list kept on the connection. Closing the window deactivates it.
    QVERIFY(!logon->Fornecedor.active());
}

void TestOrders::newOrder_data()
{
    QTest::addColumn<QString>("counterBefore");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("counterAfter");
    // The counter goes from 41 to 42, and the new order 42 is shown.
    QTest::newRow("yes: 41 gives order 42") << "41" << true << 42 << 42;
    // With No, the window keeps showing order 3 and the counter stays at 41.
    QTest::newRow("no: nothing changes") << "41" << false << 3 << 41;
    // `coalesce(null, 0) + 1` gives 1, so an unset counter yields order 1.
    QTest::newRow("a counter never set starts at 1") << "null" << true << 1 << 1;
}

void TestOrders::newOrder()
{
    QFETCH(QString, counterBefore);
    QFETCH(bool, yes);
    QFETCH(int, shown);
    QFETCH(int, counterAfter);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // `counterBefore` is pasted into the SQL as it stands, so the text "null" clears the counter.
    run(*logon, "update empresa set scl5 = " + counterBefore);
    const int ordersBefore = scalar(*logon, "select count(*) from compras").toInt();
    OrderWindow win;
    // Discards anything shown while the window opened, so only the question from the press is
    // counted.
    Dialogs::takeShown();
    logon->setRecording(true);
    // The answer is queued before the press because the question is asked during it.
    Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    press(win.w, "BitBtn1");
    const QStringList statements = logon->takeStatements();
    const auto question = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(question.size(), 1);
    QCOMPARE(question[0].caption, QString("Cadastrar"));
    QCOMPARE(question[0].text, QString("Cadastrar um novo pedido de Compras ?"));
    QCOMPARE(counter(*logon), counterAfter);
    QCOMPARE(text(win.w, "DBEdit5"), QString::number(shown));
    QCOMPARE(scalar(*logon, "select count(*) from compras").toInt(), ordersBefore + (yes ? 1 : 0));
    if (!yes) {
        // With No, not a single statement reaches the database.
        QCOMPARE(statements, QStringList());
        return;
    }
    const QString n = QString::number(shown);
    // The number is taken and committed in one update, then written into the new row as text, and
    // then that row is read back.
    QCOMPARE(statements.mid(0, 3),
             QStringList({"update empresa set scl5 = coalesce(scl5,0)+1 returning scl5",
                          "insert into compras (id,codigo) values (GEN_ID(COMPRAS,1),'" + n + "')",
                          "select * from Compras where codigo = '" + n + "'"}));
    QVERIFY(statements.contains("select * from compped"));
    // The new order is empty and ready for its header.
    QCOMPARE(gridRows(win.w), QStringList());
    QCOMPARE(totalsShown(win.w), QString("        0,00/        0,00/        0,00"));
    QCOMPARE(text(win.w, "Label1"), QString());
    QCOMPARE(QApplication::focusWidget(), child(win.w, "DBEdit1"));
}

void TestOrders::numbersOfTwoConnections()
{
    // Two machines taking numbers by turns: each number once, the counter
    // holding the last one. (Two copies at the same instant: tst_ordernumbers.)
    TestRoot root;
    auto a = root.connect();
    auto b = root.connect();
    run(*a, "update empresa set scl5 = 41");
    QList<int> taken;
    // Numbers are taken alternately by the two connections. Each take must see the other
    // connection's last increment, or b's first take would also give 42.
    for (int i = 0; i < 5; ++i) {
        taken << PurchaseOrders::takeOrderNumber(*a);
        taken << PurchaseOrders::takeOrderNumber(*b);
    }
    QCOMPARE(taken, QList<int>({42, 43, 44, 45, 46, 47, 48, 49, 50, 51}));
    QCOMPARE(counter(*b), 51);
}

void TestOrders::headerSaved()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    // Dates are typed as day/month/year, so "12/05/26" is stored as 12 May 2026.
    type(win.w, "DBEdit1", "12/05/26");
    type(win.w, "DBEdit3", "01/06/26");
    type(win.w, "DBEdit4", "28 dd");
    type(win.w, "DBEdit2", "7");
    // 70 characters are cut to the field's 60 and saved in capitals.
    type(win.w, "DBEdit6", QString(70, 'x'));
    QCOMPARE(text(win.w, "DBEdit6").size(), 60);
    QCOMPARE(text(win.w, "Label1"), QString("FERRAGENS SILVA"));
    // Confirming writes to the order on screen, order 3, which the window opened on.
    press(win.w, "BitBtn4");
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "error").size(), 0);
    const auto r = logon->runStatement("select data, entrega, prazo, forne, obs from compras where codigo = 3", true);
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0][0].toDate(), QDate(2026, 5, 12));
    QCOMPARE(r.rows[0][1].toDate(), QDate(2026, 6, 1));
    QCOMPARE(r.rows[0][2].toString(), QString("28 DD"));
    QCOMPARE(r.rows[0][3].toInt(), 7);
    QCOMPARE(r.rows[0][4].toString(), QString(60, 'X'));
    // Saved: the focus goes on to the items.
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(win.w, "BitBtn5"));
    // The other orders are untouched.
    QCOMPARE(scalar(*logon, "select prazo from compras where codigo = 5").toString(), QString("30 DIAS"));
    QVERIFY(scalar(*logon, "select prazo from compras where codigo = 8").isNull());

    // A date field emptied again stores no date.
    type(win.w, "DBEdit3", "");
    press(win.w, "BitBtn4");
    QVERIFY(scalar(*logon, "select entrega from compras where codigo = 3").isNull());
}

void TestOrders::headerSaveThatFails()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    run(*logon, "create exception compras_recusada 'Pedido bloqueado pelo teste'");
    // The trigger raises an exception on every update of compras, so every header save fails.
    run(*logon, "create trigger compras_bloqueia for compras before update as begin "
                "exception compras_recusada; end");
    OrderWindow win;
    type(win.w, "DBEdit4", "A VISTA");
    press(win.w, "BitBtn4");
    const auto errors = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].text.contains("Pedido bloqueado pelo teste"), qPrintable(errors[0].text));
    QVERIFY(scalar(*logon, "select prazo from compras where codigo = 3").isNull());
    // The edit stays for another try, and the focus did not move on.
    QCOMPARE(text(win.w, "DBEdit4"), QString("A VISTA"));
    // After the failure, the header edit stays pending, so pressing Confirme again retries it.
    QVERIFY(win.w.header()->isModified());
    QVERIFY(QApplication::focusWidget() != child<QPushButton>(win.w, "BitBtn5"));

    // A date that is no date is not saved as anything either.
    run(*logon, "drop trigger compras_bloqueia");
    // 31 February is not a date. The save shows an error, and the order date stays null.
    type(win.w, "DBEdit1", "31/02/26");
    press(win.w, "BitBtn4");
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "error").size(), 1);
    QVERIFY(scalar(*logon, "select data from compras where codigo = 3").isNull());
}

void TestOrders::supplierField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("found") << "7" << "FERRAGENS SILVA" << false << "DBEdit6";
    // Code 77 matches no supplier. The name of order 3's supplier, 9, stays on screen and the
    // focus stays on the field.
    QTest::newRow("unknown: message, focus kept") << "77" << "METAIS NORTE" << true << "DBEdit2";
    // An empty field is not looked up, and the focus moves on to the remark.
    QTest::newRow("empty looks nothing up") << "" << "METAIS NORTE" << false << "DBEdit6";
}

void TestOrders::supplierField()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, message);
    QFETCH(QString, focus);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    Dialogs::takeShown();
    type(win.w, "DBEdit2", typed);
    QTest::keyClick(child(win.w, "DBEdit2"), Qt::Key_Return);
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shownOfKind(shown, "message").size(), message ? 1 : 0);
    if (message)
        QCOMPARE(shown[0].text, SupplierMissing);
    QCOMPARE(shownOfKind(shown, "error").size(), 0);
    QCOMPARE(text(win.w, "Label1"), name);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestOrders::supplierSearch()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    // The search lists suppliers by name: FERRAGENS SILVA first.
    Dialogs::takeShown();
    // Accepting without choosing takes the first row. Sorted by name, FERRAGENS SILVA comes before
    // METAIS NORTE.
    Dialogs::queueModal([](QDialog *search) { search->accept(); });
    QTest::mouseClick(child<QToolButton>(win.w, "SpeedButton1"), Qt::LeftButton);
    QApplication::setActiveWindow(&win.w);
    QCOMPARE(text(win.w, "DBEdit2"), QString("7"));
    QCOMPARE(text(win.w, "Label1"), QString("FERRAGENS SILVA"));
    // Saved with "&D-Confirme", not before.
    QCOMPARE(scalar(*logon, "select forne from compras where codigo = 3").toInt(), 9);
    press(win.w, "BitBtn4");
    QCOMPARE(scalar(*logon, "select forne from compras where codigo = 3").toInt(), 7);

    // A search that lists nothing changes nothing.
    Dialogs::queueModal([](QDialog *search) {
        // The filter matches no supplier, and the search is closed with reject. The field keeps 7
        // and no error is shown.
        static_cast<PickWindow *>(search)->searchBox()->setText("NINGUEM");
        search->reject();
    });
    QTest::mouseClick(child<QToolButton>(win.w, "SpeedButton1"), Qt::LeftButton);
    QApplication::setActiveWindow(&win.w);
    QCOMPARE(text(win.w, "DBEdit2"), QString("7"));
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "error").size(), 0);
}

void TestOrders::items_data()
{
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QString>("totals");
    // The codes "1" and "2" are stored as "000001" and "000002". Goods are 20 + 20 = 40, IPI is
    // 10% of 20 = 2, and the total is 42. ICM does not enter the totals.
    QTest::newRow("10 x 2,00 and 5 x 4,00 with IPI 10")
        << QList<Typed>{{"1", "10", "2,00", "0", "0"}, {"2", "5", "4,00", "18", "10"}}
        << QStringList{"000001 q10 c2 icm0 ipi0", "000002 q5 c4 icm18 ipi10"}
        << QStringList{"000001|PARAFUSO|10|2,00|0,00|0,00|20,00", "000002|PORCA|5|4,00|10,00|18,00|20,00"}
        << "       40,00/        2,00/       42,00";
    // A quantity of "2,5" is stored as 0, so the row total is 0. A cost with a point is read as
    // 1.25. An empty ICM and an IPI of "x" are both stored as 0.
    QTest::newRow("2,5 as quantity becomes 0; a cost typed with a point")
        << QList<Typed>{{"000003", "2,5", "1.25", "", "x"}} << QStringList{"000003 q0 c1.25 icm0 ipi0"}
        << QStringList{"000003|ARRUELA|0|1,25|0,00|0,00|0,00"} << "        0,00/        0,00/        0,00";
    // 17,5 is stored as 18 and 2,4 as 2. IPI is 2% of 3 × 10 = 0,60, so the total is 30,60.
    QTest::newRow("rates with decimals are stored rounded")
        << QList<Typed>{{"1", "3", "10", "17,5", "2,4"}} << QStringList{"000001 q3 c10 icm18 ipi2"}
        << QStringList{"000001|PARAFUSO|3|10,00|2,00|18,00|30,00"} << "       30,00/        0,60/       30,60";
}

void TestOrders::items()
{
    QFETCH(QList<Typed>, typed);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, grid);
    QFETCH(QString, totals);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(win.w, "BitBtn1"); // order 1, empty
    logon->setRecording(true);
    for (const Typed &t : typed)
        win.insertItem(t);
    QCOMPARE(storedItems(*logon, 1), stored);
    QCOMPARE(gridRows(win.w), grid);
    QCOMPARE(totalsShown(win.w), totals);
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "message").size(), 0);
    // Only the first row checks the exact statement: every value is quoted, and the numbers carry
    // three decimals.
    if (QTest::currentDataTag() == QByteArray("10 x 2,00 and 5 x 4,00 with IPI 10"))
        QVERIFY(logon->takeStatements().contains(
            "insert into compped (id,codped,codigo,quant,custo,icm,ipi) values (GEN_ID(COMPRAS,1),'1','000002',"
            "'5.000','4.000','18.000','10.000')"));
}

void TestOrders::itemWindowFields()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    // Every check runs while the item window is open, and the window must be closed by the last
    // step.
    win.pressWith("BitBtn5", [](QDialog &d) {
        QCOMPARE(d.objectName(), QString("TFormInsItens"));
        QCOMPARE(d.windowTitle(), QString(".: Inserir Itens :."));
        QCOMPARE(child(d, "Edit1")->toolTip(), QString("Codigo do Produto"));
        QCOMPARE(child(d, "Edit1")->maxLength(), 14);
        QCOMPARE(child(d, "Edit2")->toolTip(),
                 QString("Informar a quantidade movimentada,  (separar somente a fração)"));
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Label8", "Label9"})
            QCOMPARE(text(d, name), QString());
        QCOMPARE(QApplication::focusWidget(), child(d, "Edit1"));
        // Leaving the product: its last cost, its supplier, its name, the code as stored.
        type(d, "Edit1", "1");
        QTest::keyClick(child(d, "Edit1"), Qt::Key_Return);
        QCOMPARE(text(d, "Edit1"), QString("000001"));
        QCOMPARE(text(d, "Label2"), QString("PARAFUSO"));
        QCOMPARE(text(d, "Label8"), QString("2,50"));
        QCOMPARE(text(d, "Label9"), QString("FERRAGENS SILVA"));
        QCOMPARE(QApplication::focusWidget(), child(d, "Edit2"));
        // An unknown code: the message and the focus back.
        type(d, "Edit1", "999");
        QTest::keyClick(child(d, "Edit1"), Qt::Key_Return);
        const auto shown = shownOfKind(Dialogs::takeShown(), "message");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, NotFound);
        QCOMPARE(QApplication::focusWidget(), child(d, "Edit1"));
        // The Enter chain through the numbers to "Confirmar"; "abc" as a cost is 0.
        type(d, "Edit1", "2");
        for (const auto &[name, value] : {std::pair{"Edit1", ""}, {"Edit2", "7"}, {"Edit3", "abc"}, {"Edit4", "1"},
                                          {"Edit5", ""}}) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
            if (QString(value) != "")
                type(d, name, value);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(d, "BitBtn1"));
        // "abc" as a cost reads 0, and the empty IPI field also becomes 0.
        QCOMPARE(text(d, "Edit3"), QString("0"));
        QCOMPARE(text(d, "Edit5"), QString("0"));
        // "Retornar" writes nothing.
        press(d, "BitBtn2");
        QVERIFY(!d.isVisible());
    });
    // Order 3 still has only its one item, so "Retornar" wrote nothing.
    QCOMPARE(itemIds(*logon, 3).size(), 1);
}

void TestOrders::itemRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("a code of no product") << "999";
    QTest::newRow("no code") << "";
}

void TestOrders::itemRefused()
{
    QFETCH(QString, code);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    bool stayed = false;
    win.pressWith("BitBtn5", [&](QDialog &d) {
        // Typed where leaving the field cannot look it up first (a product
        // deleted meanwhile reads the same).
        type(d, "Edit2", "4");
        // `setText` does not pass through the leave lookup, so the refusal must come from
        // "Confirmar" checking the code itself.
        child(d, "Edit1")->setText(code);
        Dialogs::takeShown();
        press(d, "BitBtn1");
        const auto shown = shownOfKind(Dialogs::takeShown(), "message");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().text, NotFound);
        stayed = d.isVisible();
        QCOMPARE(QApplication::focusWidget(), child(d, "Edit1"));
    });
    // The item window is still open after the refusal, and order 3 keeps only its original item.
    QVERIFY(stayed);
    QCOMPARE(storedItems(*logon, 3), QStringList({"000003 q100 c0.35 icm0 ipi0"}));
}

void TestOrders::alteredItemComesLast()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    // The list shows the newest order first (8, 5, 3), so row 1 is order 5.
    win.pressWith("BitBtn2", [](QDialog &list) {
        // newest first: 8, 5, 3
        selectRow(list, 1);
        press(list, "BitBtn1");
    });
    QCOMPARE(text(win.w, "DBEdit5"), QString("5"));
    const QList<int> before = itemIds(*logon, 5);
    // Row 0 of order 5's items is 000001, the one being altered.
    selectRow(win.w, 0);
    win.pressWith("BitBtn6", [](QDialog &d) {
        QCOMPARE(d.objectName(), QString("TFormAltItens"));
        QCOMPARE(d.windowTitle(), QString(".: Alterar Itens :."));
        // The item as plain numbers.
        QCOMPARE(text(d, "Edit1"), QString("000001"));
        QCOMPARE(text(d, "Edit2"), QString("10"));
        // The cost is shown as a plain number, "2", not in the grid's "2,00" format.
        QCOMPARE(text(d, "Edit3"), QString("2"));
        QCOMPARE(text(d, "Edit4"), QString("0"));
        QCOMPARE(text(d, "Edit5"), QString("0"));
        type(d, "Edit2", "12");
        type(d, "Edit3", "2,10");
        press(d, "BitBtn1");
    });
    // An alteration deletes the item and writes it again. The untouched item's id now comes first,
    // and the altered item gets a higher id, so it moves to the end of the grid.
    const QList<int> after = itemIds(*logon, 5);
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0], before[1]);
    QVERIFY(after[1] > before[1]);
    QCOMPARE(storedItems(*logon, 5), QStringList({"000002 q5 c4 icm12 ipi10", "000001 q12 c2.1 icm0 ipi0"}));
    QCOMPARE(gridRows(win.w), QStringList({"000002|PORCA|5|4,00|10,00|12,00|20,00",
                                           "000001|PARAFUSO|12|2,10|0,00|0,00|25,20"}));
    // 12 × 2,10 = 25,20, plus 20,00 gives 45,20 in goods. IPI stays at 10% of 20 = 2,00, so the
    // total is 47,20.
    QCOMPARE(totalsShown(win.w), QString("       45,20/        2,00/       47,20"));
}

void TestOrders::alterationWhoseInsertFails()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    run(*logon, "create exception item_recusado 'Item recusado pelo teste'");
    // Only inserts with a quantity above 99 are refused, so the alteration to 150 fails at the
    // point where it writes the item again.
    run(*logon, "create trigger compped_bloqueia for compped before insert as begin "
                "if (new.quant > 99) then exception item_recusado; end");
    OrderWindow win; // order 3: 100 x 000003
    const QList<int> before = itemIds(*logon, 3);
    bool stayed = false;
    win.pressWith("BitBtn6", [&](QDialog &d) {
        type(d, "Edit2", "150");
        Dialogs::takeShown();
        press(d, "BitBtn1");
        const auto shown = Dialogs::takeShown();
        const auto errors = shownOfKind(shown, "error");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].text.contains("Item recusado pelo teste"), qPrintable(errors[0].text));
        const auto messages = shownOfKind(shown, "message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, FillError);
        stayed = d.isVisible();
        QCOMPARE(QApplication::focusWidget(), child(d, "Edit1"));
        // The item as it was, under its own id.
        QCOMPARE(storedItems(*logon, 3), QStringList({"000003 q100 c0.35 icm0 ipi0"}));
        QCOMPARE(itemIds(*logon, 3), before);
        // Another try that the database takes replaces the item.
        type(d, "Edit2", "90");
        press(d, "BitBtn1");
        QVERIFY(!d.isVisible());
    });
    QVERIFY(stayed);
    QCOMPARE(storedItems(*logon, 3), QStringList({"000003 q90 c0.35 icm0 ipi0"}));
    // The accepted retry writes the item again, so it ends up with a new id.
    QVERIFY(itemIds(*logon, 3).first() != before.first());
}

void TestOrders::itemDeleted()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    win.pressWith("BitBtn2", [](QDialog &list) {
        selectRow(list, 1);
        press(list, "BitBtn1");
    });
    // Row 1 of order 5 is 000002.
    selectRow(win.w, 1);
    // Answering No leaves both items in place. Each press asks once, so two questions are shown in
    // all.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    press(win.w, "BitBtn7");
    QCOMPARE(storedItems(*logon, 5).size(), 2);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(win.w, "BitBtn7");
    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), 2);
    QCOMPARE(questions[0].text, QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(questions[0].caption, QString("Excluir"));
    QCOMPARE(storedItems(*logon, 5), QStringList({"000001 q10 c2 icm0 ipi0"}));
    // With 000002 gone, its IPI goes too, leaving 20,00 / 0,00 / 20,00.
    QCOMPARE(totalsShown(win.w), QString("       20,00/        0,00/       20,00"));
}

void TestOrders::orderList()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    logon->setRecording(true);
    win.pressWith("BitBtn2", [&](QDialog &list) {
        QCOMPARE(list.objectName(), QString("TFormVerPedComp"));
        QCOMPARE(list.windowTitle(), QString(".: Ver pedidos pententes (Compras) :."));
        // Opening the list runs exactly one statement.
        QCOMPARE(logon->takeStatements(), QStringList({"select * from compras order by codigo desc"}));
        QCOMPARE(gridTitles(list), QStringList({"CODIGO", "DATA", "FORNECEDOR", "OBS"}));
        // "05/10/2026" was written month first and is shown day first, as 10/05/26. Order 8 has no
        // date, supplier or remark.
        QCOMPARE(gridRows(list), QStringList({"8|||", "5|10/05/26|FERRAGENS SILVA|URGENTE", "3||METAIS NORTE|"}));
        auto *grid = child<QTableView>(list, "DBGrid1");
        const QPoint row1 = grid->visualRect(grid->model()->index(1, 0)).center();
        // A click makes row 1 current. The double click then picks order 5 and closes the list.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row1);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row1);
        QVERIFY(!list.isVisible());
    });
    // `SelectedCode` is the global through which the list hands its choice to the order window.
    QCOMPARE(SelectedCode, QString("5"));
    QCOMPARE(text(win.w, "DBEdit5"), QString("5"));
    QCOMPARE(text(win.w, "DBEdit1"), QString("10/05/26"));
    QCOMPARE(text(win.w, "DBEdit3"), QString("20/05/26"));
    QCOMPARE(text(win.w, "DBEdit4"), QString("30 DIAS"));
    QCOMPARE(text(win.w, "DBEdit6"), QString("URGENTE"));
    QCOMPARE(text(win.w, "Label1"), QString("FERRAGENS SILVA"));
    QCOMPARE(gridRows(win.w).size(), 2);
    QCOMPARE(totalsShown(win.w), QString("       40,00/        2,00/       42,00"));

    // An order without supplier: the name of the one before does not stay.
    win.pressWith("BitBtn2", [](QDialog &list) { press(list, "BitBtn1"); });
    QCOMPARE(text(win.w, "DBEdit5"), QString("8"));
    QCOMPARE(text(win.w, "Label1"), QString());
    QCOMPARE(gridRows(win.w), QStringList());
}

void TestOrders::orderListKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("chosen");
    // Two moves down from order 8 reach order 3, and Enter picks it.
    QTest::newRow("down twice, then Enter") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << true << "3";
    // Down moves to order 5, and a letter closes the list with that row chosen.
    QTest::newRow("down, then a letter") << QList<int>{Qt::Key_Down, Qt::Key_A} << true << "5";
    // A digit closes the list at once, with the first row, order 8, chosen.
    QTest::newRow("a digit") << QList<int>{Qt::Key_7} << true << "8";
    // These keys move the current row but leave the list open. After `list.close()`,
    // `SelectedCode` is still expected to be "5".
    QTest::newRow("page down and up do not close") << QList<int>{Qt::Key_PageDown, Qt::Key_Up} << false << "5";
    QTest::newRow("shift alone does not close") << QList<int>{Qt::Key_Shift} << false << "8";
}

void TestOrders::orderListKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, closed);
    QFETCH(QString, chosen);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // The picker is opened on its own, without the order window, and its grid gets the key clicks
    // directly.
    PurchaseOrderPicker list;
    list.show();
    QApplication::setActiveWindow(&list);
    for (int key : keys)
        QTest::keyClick(list.grid(), Qt::Key(key));
    QCOMPARE(!list.isVisible(), closed);
    if (!closed) {
        QCOMPARE(list.grid()->currentIndex().row() >= 0, true);
        list.close();
    }
    QCOMPARE(SelectedCode, chosen);
}

void TestOrders::viewOrdersWithNothingToChoose()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    // Every order deleted by another machine after this one showed order 3.
    run(*logon, "delete from compras");
    win.pressWith("BitBtn2", [](QDialog &list) {
        QCOMPARE(gridRows(list), QStringList());
        press(list, "BitBtn1");
    });
    // Confirming an empty list chooses nothing. The window keeps order 3 with its one item, and no
    // error is shown.
    QCOMPARE(SelectedCode, QString());
    QCOMPARE(text(win.w, "DBEdit5"), QString("3"));
    QCOMPARE(gridRows(win.w).size(), 1);
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "error").size(), 0);
}

void TestOrders::orderDeleted()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    OrderWindow win;
    win.pressWith("BitBtn2", [](QDialog &list) {
        selectRow(list, 1);
        press(list, "BitBtn1");
    });
    QCOMPARE(text(win.w, "DBEdit5"), QString("5"));
    // No: the window goes back to the first order all the same.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    // Even with No, the window reloads the lowest order, 3, and all three orders remain.
    press(win.w, "BitBtn3");
    QCOMPARE(text(win.w, "DBEdit5"), QString("3"));
    QCOMPARE(scalar(*logon, "select count(*) from compras").toInt(), 3);

    // Yes on order 3: it goes with its items; the lowest left is 5.
    logon->setRecording(true);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(win.w, "BitBtn3");
    const QStringList statements = logon->takeStatements();
    // The order goes first, then its items, then the lowest remaining order is loaded.
    QCOMPARE(statements.mid(0, 3), QStringList({"delete from Compras where codigo = '3'",
                                                "delete from CompPed where codped = '3'",
                                                "select first 1 * from compras order by codigo"}));
    QCOMPARE(scalar(*logon, "select count(*) from compras where codigo = 3").toInt(), 0);
    QCOMPARE(storedItems(*logon, 3), QStringList());
    QCOMPARE(storedItems(*logon, 5).size(), 2);
    QCOMPARE(text(win.w, "DBEdit5"), QString("5"));
    QCOMPARE(SelectedCode, QString("5"));
    QCOMPARE(text(win.w, "Label1"), QString("FERRAGENS SILVA"));
    QCOMPARE(gridRows(win.w).size(), 2);

    // The last orders deleted: nothing shown, and the item buttons do nothing.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(win.w, "BitBtn3");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(win.w, "BitBtn3");
    QCOMPARE(scalar(*logon, "select count(*) from compras").toInt(), 0);
    QCOMPARE(scalar(*logon, "select count(*) from compped").toInt(), 0);
    QCOMPARE(text(win.w, "DBEdit5"), QString());
    QCOMPARE(gridRows(win.w), QStringList());
    Dialogs::takeShown();
    // With no order on screen, Inserir, Alterar and Imprimir open nothing and show no message.
    press(win.w, "BitBtn5");
    press(win.w, "BitBtn6");
    press(win.w, "BitBtn8");
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestOrders::orderDeletionThatFails()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    run(*logon, "create exception pedido_preso 'Pedido preso pelo teste'");
    // Every delete on compras raises an exception, so the deletion stops at the order itself.
    run(*logon, "create trigger compras_preso for compras before delete as begin exception pedido_preso; end");
    OrderWindow win;
    Dialogs::takeShown();
    logon->setRecording(true);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(win.w, "BitBtn3");
    const auto errors = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].text.contains("Pedido preso pelo teste"), qPrintable(errors[0].text));
    // The items were not touched: the deletion stopped at the order.
    QVERIFY(!logon->takeStatements().contains("delete from CompPed where codped = '3'"));
    QCOMPARE(storedItems(*logon, 3).size(), 1);
    QCOMPARE(text(win.w, "DBEdit5"), QString("3"));
}

void TestOrders::printed()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // The company's tax numbers are set so that the header lines of the printed order can be
    // checked.
    run(*logon, "update empresa set cnpj = '11.222.333/0001-44', iestadual = '555.666'");
    // A third item for order 5: 1000 × 0,35 = 350. Goods are 20 + 20 + 350 = 390, IPI is 2, and
    // the total is 392.
    item(*logon, 5, "000003", 1000, 0.35, 0, 0);
    OrderWindow win;
    win.pressWith("BitBtn2", [](QDialog &list) {
        selectRow(list, 1);
        press(list, "BitBtn1");
    });
    ReportDocument doc;
    logon->setRecording(true);
    win.pressWith("BitBtn8", [&](QDialog &d) {
        auto *preview = qobject_cast<ReportPreview *>(&d);
        QVERIFY(preview);
        doc = preview->document();
    });
    // Printing reads the order's supplier, 7, again for the supplier block.
    QVERIFY(logon->takeStatements().contains("select * from fornecedor where codigo = '7'"));
    QCOMPARE(doc.name, QString("TFormCompraQui"));
    QCOMPARE(doc.pageCount(), 1);

    // The print list: the three items in grid order, then 21 empty lines.
    WorkTable list = PurchaseOrderReport::makePrintList();
    PurchaseOrderReport::fillPrintList(list, win.w.items());
    QCOMPARE(list.rowCount(), 24);
    QStringList codes;
    for (int r = 0; r < list.rowCount(); ++r)
        codes << list.text(r, "Codigo");
    QCOMPARE(codes.mid(0, 3), QStringList({"000001", "000002", "000003"}));
    QCOMPARE(codes.mid(3), QStringList(21, QString()));
    QCOMPARE(list.text(3, "Ordem"), QString("1233"));

    const QString pdf = root.root() + "/pedido.pdf";
    QVERIFY(ReportOutput::toPdf(doc, pdf));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    const QString page = pages[0];
    // The patterns are regular expressions: " +" matches the spaces between columns, and "\\."
    // matches a literal point.
    expectInOrder(page, {"PEDIDO DE COMPRAS", "EMPRESA +LOJA TESTE", "PEDIDO N\\. +5", "ENDEREÇO +RUA DAS FLORES 10",
                         "CIDADE +SALVADOR +ESTADO +BA", "CNPJ +11\\.222\\.333/0001-44 +INSC ESTADUAL +555\\.666",
                         "FORNECEDOR", "EMPRESA +FERRAGENS SILVA", "ENDEREÇO +RUA DO FERRO 12",
                         "CIDADE +FEIRA DE SANTANA +ESTADO +BA", "CNPJ +12\\.345\\.678/0001-90 +INSC ESTADUAL +123\\.456\\.789",
                         "Data do Pedido +10/05/26 +PREVISTO ENTREGA +20/05/26 +PRAZO +30 DIAS", "OBS +URGENTE",
                         "CODIGO +PRODUTO +Quant +CUSTO +ICMS +IPI",
                         "000001 +PARAFUSO +10 +2,00 +0 +0", "000002 +PORCA +5 +4,00 +12 +10",
                         "000003 +ARRUELA +1000 +0,35 +0 +0",
                         "SUB-TOTAL +390,00", "IPI +2,00", "Total +392,00", "Compras +Gerência"});
    // 24 boxed lines below the column titles: 3 with items, 21 empty.
    int itemLines = 0;
    // Each Detail band is one boxed line: 3 filled and 21 empty.
    for (const PlacedBand &band : doc.pages[0].bands)
        if (band.kind == ReportBand::Kind::Detail)
            ++itemLines;
    QCOMPARE(itemLines, 24);
}

void TestOrders::longestValuesPrintWhole()
{
    TestRoot root;
    auto logon = root.connect();
    // Every field as full as it can be: a supplier of six digits with the
    // longest name, address, city and numbers, an order number of six digits,
    // terms of 15 characters, a remark of 60, items with codes of 14 digits,
    // names of 40 characters with wide letters and values in the hundreds of
    // millions.
    run(*logon, "update empresa set empresa = 'MWM MOTORES DIESEL WEG MAQUINAS LTDA EPP', endereco = "
                "'AV MARECHAL WANDERLEY MOURAO MWM 1234 SL', cidade = 'WENCESLAU GUIMARAES', estado = 'MG', cnpj = "
                "'012.345.678/0001-90', iestadual = '123.456.789.012.345'");
    run(*logon, "insert into fornecedor (id, codigo, nome, endereco, cidade, estado, cnpj, estadual) values "
                "(GEN_ID(FORNE,1), 123456, 'WEG MAQUINAS E MWM MOTORES DIESEL LTDA M', "
                "'AV MARECHAL WANDERLEY MOURAO MWM 1234 SL', 'WENCESLAU GUIMARAES', 'MG', '012.345.678/0001-90', "
                "'123.456.789.012.34')");
    // `Widest::Code` and `Widest::Name` are the widest values the print has to hold.
    product(*logon, Widest::Code, Widest::Name, 99999.99, 123456);
    product(*logon, "78912345678902", "MANGUEIRA METALICA WM MOD 3/4 X 50 MTS", 99999.99, 123456);
    order(*logon, 123456, "123456", ", data, entrega, prazo, obs",
          ", '05/10/2026', '05/20/2026', '30/60/90/120 DD', "
          "'ENTREGAR NO ALMOXARIFADO CENTRAL MWM DAS 8 AS 17 HORAS WM M'");
    item(*logon, 123456, Widest::Code, 9999, 99999.99, 18, 15);
    item(*logon, 123456, "78912345678902", 99999, 9999.99, 18, 15);
    // Order 123456 is the only order, so the window opens on it.
    OrderWindow win;
    ReportDocument doc;
    win.pressWith("BitBtn8", [&](QDialog &d) {
        auto *preview = qobject_cast<ReportPreview *>(&d);
        QVERIFY(preview);
        doc = preview->document();
    });
    // The order keeps the first 30 characters of a name.
    QVERIFY(doc.texts().contains(Widest::Name.left(30)));
    // `cutTexts` lists any text the print could not fit, and none may be listed.
    const QStringList cut = cutTexts(doc);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

void TestOrders::openedFromMenuAndToolbar()
{
    TestRoot root;
    queueLogin("KESTRUM", "7358");
    MainWindow form;
    QVERIFY(form.started());
    // With the rights set to 64, both the menu action and the toolbar button open the order window
    // modally, once each.
    CurrentUserRights = 64;
    Dialogs::takeShown();
    form.findChild<QAction *>("menu_pedido")->trigger();
    form.findChild<QToolButton *>("tool_pedido")->click();
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 2);
    for (const auto &s : shown) {
        QCOMPARE(s.kind, QString("modal"));
        QCOMPARE(s.text, QString("TFormCompras"));
    }
    // Without the right, a supervisor is asked first.
    CurrentUserRights = 63;
    form.findChild<QAction *>("menu_pedido")->trigger();
    const auto denied = Dialogs::takeShown();
    QVERIFY(!denied.isEmpty());
    QVERIFY(denied[0].text != QString("TFormCompras"));
    QVERIFY(std::none_of(denied.cbegin(), denied.cend(), [](const Dialogs::Shown &s) { return s.text == "TFormCompras"; }));
}

// Provides the test program's main for `TestOrders`.
TAMBLO_TEST_MAIN(TestOrders)
#include "tst_orders.moc"
