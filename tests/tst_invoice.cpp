// Invoice entry: the items of one supplier invoice, typed or imported from a
// purchase order, entering stock at once; and the goods-entry order it prints.
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "data/Clock.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "movements/InvoiceEntryWindow.h"
#include "movements/ItemList.h"
#include "movements/MovementWindow.h"
#include "reports/GoodsEntryOrderReport.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

// Qt Test cases that drive InvoiceEntryWindow against a database fill() seeds with two suppliers,
// three products, stock rows of 000001 and purchase order 7 of supplier 9 with two lines. Each
// case opens its own TestRoot connection and an Invoice wrapper that shows and activates the
// window, then types header fields and items and presses its buttons. Rows written to estfic are
// read back by invoiceRows and product prices by productCosts, since processing an entry can also
// update medio, custo and valor of each product. Dialogs are scripted with Dialogs::queueModal or
// queueAnswer before the press that opens them and read after with Dialogs::takeShown; statements
// are caught by turning on the connection's recording first.
const QString NotFound = QStringLiteral("        Produto Nao Localizado          ");
const QString SupplierMissing = QStringLiteral("        Fornecedor não Localizado          ");
const QString FillError = QStringLiteral("|      Erro no preenchimento...      |");

void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// medio defaults to 9 so that productCosts can show which products processing touched.
void product(Database &logon, const QString &code, const QString &name, double cost, double sale, int supplier,
             double medio = 9)
{
    run(logon, QStringLiteral("insert into produtos (id, codigo, nome, custo, valor, medio, fornecedor) values "
                              "(GEN_ID(PRODUTO,1), '%1', '%2', %3, %4, %5, %6)")
                   .arg(code, name)
                   .arg(cost)
                   .arg(sale)
                   .arg(medio)
                   .arg(supplier));
}

// Suppliers 7 and 9; products 000001 to 000003 (000001 with 12,5 in stock
// today and 100 more dated next month); purchase order 7 of supplier 9.
void fill(Database &logon)
{
    run(logon, "insert into fornecedor (id, codigo, nome) values (GEN_ID(FORNE,1), 7, 'FERRAGENS SILVA')");
    run(logon, "insert into fornecedor (id, codigo, nome) values (GEN_ID(FORNE,1), 9, 'METAIS NORTE')");
    product(logon, "000001", "PARAFUSO", 2, 3, 7);
    product(logon, "000002", "PORCA", 1.2, 2, 9);
    product(logon, "000003", "ARRUELA", 0.3, 0.5, 9);
    run(logon, "insert into estfic (id, codigo, data, entrada, saida) values (GEN_ID(ESTFIC,1), '000001', "
               "'05/01/2026', 10, 0)");
    run(logon, "insert into estfic (id, codigo, data, entrada, saida) values (GEN_ID(ESTFIC,1), '000001', "
               "'05/02/2026', 2.5, 0)");
    run(logon, "insert into estfic (id, codigo, data, entrada, saida) values (GEN_ID(ESTFIC,1), '000001', "
               "'06/20/2026', 100, 0)");
    // Order 7 belongs to supplier 9; its lines are 20 of 000002 at 10 with icm 18 and ipi 15, and
    // 4 of 000003 at 0,5 with neither.
    run(logon, "insert into compras (id, codigo, forne) values (GEN_ID(COMPRAS,1), 7, 9)");
    run(logon, "insert into compped (id, codped, codigo, quant, custo, icm, ipi) values "
               "(GEN_ID(COMPRAS,1), 7, '000002', 20, 10, 18, 15)");
    run(logon, "insert into compped (id, codped, codigo, quant, custo, icm, ipi) values "
               "(GEN_ID(COMPRAS,1), 7, '000003', 4, 0.5, 0, 0)");
}

// Up to 12 significant digits, so 4.2 reads "4.2"; an SQL null reads "null", telling an unset
// column from a zero.
QString num(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'g', 12); }

// The rows written by the invoice window (history starting "NF:"), by id:
// "code dd/mm/yy nfN hist eN sN vN pN sdata ccusto cliente".
QStringList invoiceRows(Database &logon)
{
    QStringList out;
    const auto r = logon.runStatement("select codigo, data, nfiscal, historico, entrada, saida, valor, pedido, sdata, "
                                      "ccusto, cliente from estfic where historico starting with 'NF:' order by id",
                                      true);
    // An entry row sets entrada and leaves saida, sdata, ccusto and cliente null; pedido receives
    // the supplier code typed in Edit6.
    for (const auto &row : r.rows)
        out << QStringLiteral("%1 %2 nf%3 [%4] e%5 s%6 v%7 p%8 %9 %10 %11")
                   .arg(row[0].toString(), row[1].toDate().toString("dd/MM/yy"), num(row[2]), row[3].toString(),
                        num(row[4]), num(row[5]), num(row[6]), num(row[7]))
                   .arg(row[8].isNull() ? "null" : row[8].toString(), num(row[9]), num(row[10]));
    return out;
}

// "code medio custo valor" of every product.
QStringList productCosts(Database &logon)
{
    QStringList out;
    for (const auto &r :
         logon.runStatement("select codigo, medio, custo, valor from produtos order by codigo", true).rows)
        out << QStringLiteral("%1 m%2 c%3 v%4").arg(r[0].toString(), num(r[1]), num(r[2]), num(r[3]));
    return out;
}

// The text of one item as typed into Edit1, Edit3, Edit5 and Edit4.
struct Typed
{
    QString code, quantity, cost, sale;
};

// The invoice window on screen.
class Invoice
{
public:
    // Shown and made active so keystrokes and QApplication::focusWidget() reach the window; the
    // destructor closes it when the case's scope ends.
    Invoice()
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    ~Invoice() { w.close(); }

    // Typed into invoice number, date, observation and supplier, with no Enter after any of them,
    // so no supplier lookup runs here.
    void header(const QString &invoice, const QString &date, const QString &obs, const QString &supplier)
    {
        type(w, "Edit7", invoice);
        type(w, "MaskEdit1", date);
        type(w, "Edit2", obs);
        type(w, "Edit6", supplier);
    }

    // An item typed from its code on, Enter after each field, then "&Confirme".
    void item(const Typed &t)
    {
        type(w, "Edit1", t.code);
        QTest::keyClick(child(w, "Edit1"), Qt::Key_Return);
        type(w, "Edit3", t.quantity);
        QTest::keyClick(child(w, "Edit3"), Qt::Key_Return);
        type(w, "Edit5", t.cost);
        QTest::keyClick(child(w, "Edit5"), Qt::Key_Return);
        // isNull, not isEmpty: a sale given as "" is empty but not null in Qt, so it is still
        // typed; only a default-constructed sale leaves Edit4 as it was.
        if (!t.sale.isNull())
            type(w, "Edit4", t.sale);
        QTest::keyClick(child(w, "Edit4"), Qt::Key_Return);
        press(w, "BitBtn1");
    }

    // The handler is queued before the press so it is waiting when the button opens its modal
    // dialog; it activates that dialog before running inside, and the window is made active again
    // once the press returns.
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

    InvoiceEntryWindow w;
};

} // namespace

// Needed so Typed and QList<Typed> can be columns of QTest data tables.
Q_DECLARE_METATYPE(Typed)

class TestInvoice : public QObject
{
    Q_OBJECT
private slots:
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void windowAsOpened();
    void typedFromTheKeyboard();
    void productField();
    void items_data();
    void items();
    void refused_data();
    void refused();
    void removed();
    void salePriceFollowsCost_data();
    void salePriceFollowsCost();
    void supplierField_data();
    void supplierField();
    void processed_data();
    void processed();
    void failingItemStaysListed();
    void closingWritesNothing();
    void imported();
    void orderChosen();
    void entryOrderPrinted();
    void openedFromTheMovementWindow();
};

void TestInvoice::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Invoice inv;
    QCOMPARE(inv.w.objectName(), QString("TFormNFEntrada"));
    QCOMPARE(inv.w.windowTitle(), QString(".: Entrada N. Fiscais :."));
    QCOMPARE(child(inv.w, "MaskEdit1")->toolTip(), QString("Data da movimentação"));
    QCOMPARE(child(inv.w, "Edit2")->toolTip(), QString("Historico da movimentação"));
    QCOMPARE(child(inv.w, "Edit1")->toolTip(), QString("Codigo do Produto"));
    QCOMPARE(child(inv.w, "Edit1")->maxLength(), 14);
    QCOMPARE(child(inv.w, "Edit3")->toolTip(), QString("Informar a quantidade movimentada,  (separar somente a fração)"));
    QCOMPARE(child(inv.w, "Edit5")->toolTip(),
             QString("Valor de venda do produto, \"só usar a virgula para separar centavos\""));
    auto *grid = child<QTableView>(inv.w, "DBGrid1");
    QCOMPARE(grid->toolTip(), QString("Tabela visuliza os produtos vendidos"));
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"Codigo", "Nome", "Quantidade", "Custo", "Total"}));
    QCOMPARE(text(inv.w, "Label7"), QString("0,00"));
    for (const char *name : {"Edit7", "Edit2", "Edit6", "Edit8", "Edit1", "Edit3", "Edit5", "Edit4"})
        QCOMPARE(text(inv.w, name), QString());
    // Focus starts on the invoice number.
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit7"));
    // A typed "." is the decimal comma in quantity, cost and sale price.
    for (const char *name : {"Edit3", "Edit5", "Edit4"}) {
        type(inv.w, name, "1.5");
        QCOMPARE(text(inv.w, name), QString("1,5"));
    }
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestInvoice::typedFromTheKeyboard()
{
    // One invoice of two items, from the keyboard alone.
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Invoice inv;
    // Types into whatever holds focus and presses Return there, so each step follows only the
    // focus order the window sets.
    const auto keys = [](const QString &typed) {
        QWidget *field = QApplication::focusWidget();
        QTest::keyClicks(field, typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit7"));
    keys("555");
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "MaskEdit1"));
    // The six digits fill the dd/mm/yy mask.
    keys("120526");
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit2"));
    keys("conferido");
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit6"));
    // Supplier 7 is known, so Enter moves on to the code field.
    keys("7");
    for (const auto &t : {Typed{"1", "4", "2.5", ""}, Typed{"3", "10", "", ""}}) {
        QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit1"));
        keys(t.code);
        QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit3"));
        keys(t.quantity);
        QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit5"));
        // The product lookup has put the product's cost in Edit5, so it is cleared before a new
        // cost is typed; when none is given it stays, which is how the second item gets 0,30.
        if (!t.cost.isEmpty()) {
            child(inv.w, "Edit5")->selectAll();
            QTest::keyClick(child(inv.w, "Edit5"), Qt::Key_Delete);
        }
        keys(t.cost);
        QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit4"));
        // An empty sale only presses Return, keeping the product's sale price, and moves focus to
        // "&Confirme".
        keys(t.sale);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(inv.w, "BitBtn1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // 4 x 2,50 = 10,00 and 10 x 0,30 = 3,00.
    QCOMPARE(gridRows(inv.w), QStringList({"000001|PARAFUSO|4|2,50|10,00", "000003|ARRUELA|10|0,30|3,00"}));
    // On to "&Processar entrada" with Tab, and Space presses it.
    QWidget *button = child<QPushButton>(inv.w, "BitBtn3");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    // The typed observation is stored upper-case; entrada holds the quantity, valor the cost and
    // pedido supplier 7.
    QCOMPARE(invoiceRows(*logon), QStringList({"000001 12/05/26 nf555 [NF:555 OBS:CONFERIDO] e4 snull v2.5 p7 null null null",
                                               "000003 12/05/26 nf555 [NF:555 OBS:CONFERIDO] e10 snull v0.3 p7 null null null"}));
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestInvoice::productField()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Invoice inv;
    // A sale price typed first, so the lookup can be seen replacing it with the product's own.
    type(inv.w, "Edit4", "99");
    logon->setRecording(true);
    type(inv.w, "Edit1", "1");
    QTest::keyClick(child(inv.w, "Edit1"), Qt::Key_Return);
    // Recording starts after the typing; the stock sums cover only rows dated from a fixed start
    // up to the test clock's today.
    QCOMPARE(logon->takeStatements(),
             QStringList({"select * from produtos where codigo = '000001'",
                          "Select sum(saida) as tsai, sum(entrada) as tent from estfic where codigo = '000001' and ( "
                          "data between cast('01/01/2001'as date) and cast('05/14/2026' as date))"}));
    QCOMPARE(text(inv.w, "Edit1"), QString("000001"));
    QCOMPARE(text(inv.w, "Label2"), QString("PARAFUSO"));
    // The dated balance: the entry of next month is not counted.
    QCOMPARE(text(inv.w, "Label15"), QString("Estoque..: 12,5"));
    // Edit5 and Edit4 take the product's custo and valor with two decimals, replacing the 99.
    QCOMPARE(text(inv.w, "Edit5"), QString("2,00"));
    QCOMPARE(text(inv.w, "Edit4"), QString("3,00"));
    // Entering the code again starts a new item; the sale price stays.
    type(inv.w, "Edit3", "5");
    child(inv.w, "Edit1")->setFocus(Qt::MouseFocusReason);
    for (const char *name : {"Edit1", "Edit3", "Edit5", "Label2", "Label15"})
        QCOMPARE(text(inv.w, name), QString());
    QCOMPARE(text(inv.w, "Edit4"), QString("3,00"));
    // An unknown code: the message, the focus back.
    type(inv.w, "Edit1", "ABC");
    QTest::keyClick(child(inv.w, "Edit1"), Qt::Key_Return);
    const auto shown = shownOfKind(Dialogs::takeShown(), "message");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, NotFound);
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit1"));

    // The product search: the code chosen, then looked up on leaving.
    Dialogs::queueModal([](QDialog *search) { search->accept(); }); // ARRUELA comes first by name
    inv.w.findChild<QToolButton *>("SpeedButton1")->click();
    QApplication::setActiveWindow(&inv.w);
    QCOMPARE(text(inv.w, "Edit1"), QString("000003"));
    QCOMPARE(text(inv.w, "Label2"), QString("ARRUELA"));
    QTest::keyClick(child(inv.w, "Edit1"), Qt::Key_Return);
    QCOMPARE(text(inv.w, "Edit5"), QString("0,30"));
}

void TestInvoice::items_data()
{
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    // 5 x 2,00 + 3 x 1,50 = 10,00 + 4,50 = 14,50, right-aligned in 12 characters.
    QTest::newRow("5 x 2,00 and 3 x 1,50")
        << QList<Typed>{{"1", "5", "2,00", ""}, {"2", "3", "1,50", ""}}
        << QStringList{"000001|PARAFUSO|5|2,00|10,00", "000002|PORCA|3|1,50|4,50"} << "       14,50";
    // A full code is kept as given; 2,5 x 0,40 = 1,00, and the cost "x" counts as 0, so the second
    // row totals 0,00.
    QTest::newRow("fractions; a cost that is no number is 0")
        << QList<Typed>{{"000003", "2,5", "0,4", "1"}, {"1", "1", "x", "7"}}
        << QStringList{"000003|ARRUELA|2,5|0,40|1,00", "000001|PARAFUSO|1|0,00|0,00"} << "        1,00";
    // 1000 x 12,34 = 12340,00, printed without thousands grouping.
    QTest::newRow("thousands") << QList<Typed>{{"2", "1000", "12,34", ""}}
                               << QStringList{"000002|PORCA|1000|12,34|12340,00"} << "    12340,00";
}

void TestInvoice::items()
{
    QFETCH(QList<Typed>, typed);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Invoice inv;
    for (const Typed &t : typed)
        inv.item(t);
    QCOMPARE(gridRows(inv.w), rows);
    QCOMPARE(text(inv.w, "Label7"), total);
    QCOMPARE(inv.w.items()->count(), rows.size());
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "message").size(), 0);
    // After each item the code field waits, empty, for the next.
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit1"));
    QCOMPARE(text(inv.w, "Edit1"), QString());
}

void TestInvoice::refused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    // An empty code, or an empty or non-numeric quantity, gives the fill error; a code of no
    // product gives the not-found message.
    QTest::newRow("no code") << "" << "1" << FillError;
    QTest::newRow("a quantity that is no number") << "000001" << "dois" << FillError;
    QTest::newRow("no quantity") << "000001" << "" << FillError;
    QTest::newRow("a code of no product") << "000099" << "1" << NotFound;
}

void TestInvoice::refused()
{
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Invoice inv;
    type(inv.w, "Edit3", quantity);
    // A cost that is no number, so its repair to 0 on the press can be seen.
    type(inv.w, "Edit5", "abc");
    // Put there as if the field had been left earlier (a product deleted meanwhile reads the same).
    child(inv.w, "Edit1")->setText(code);
    // Messages from the typing are dropped, so the single one counted after is the press's own.
    Dialogs::takeShown();
    press(inv.w, "BitBtn1");
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, message);
    QCOMPARE(inv.w.items()->count(), 0);
    QCOMPARE(text(inv.w, "Label7"), QString("0,00"));
    // The cost and sale price were repaired all the same.
    QCOMPARE(text(inv.w, "Edit5"), QString("0"));
    QCOMPARE(text(inv.w, "Edit4"), QString("0"));
}

void TestInvoice::removed()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Invoice inv;
    inv.item({"1", "5", "2", ""});
    inv.item({"2", "3", "1,5", ""});
    inv.item({"3", "10", "0,3", ""});
    auto *grid = child<QTableView>(inv.w, "DBGrid1");
    // Row 1 is PORCA; No is queued for the first question, so nothing is removed.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    Dialogs::queueAnswer(Dialogs::Answer::No);
    press(inv.w, "BitBtn2");
    QCOMPARE(inv.w.items()->count(), 3);
    // Chosen again before the second press, which is answered Yes.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(inv.w, "BitBtn2");
    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), 2);
    // questions[1] is the second, answered question.
    QCOMPARE(questions[1].caption, QString("Excluir"));
    QCOMPARE(questions[1].text, QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(gridRows(inv.w), QStringList({"000001|PARAFUSO|5|2,00|10,00", "000003|ARRUELA|10|0,30|3,00"}));
    // 10,00 + 3,00 = 13,00 left.
    QCOMPARE(text(inv.w, "Label7"), QString("       13,00"));
}

void TestInvoice::salePriceFollowsCost_data()
{
    QTest::addColumn<int>("venda");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("sale");
    // With venda set the typed cost goes to Edit4 as a number, so 12,50 reads 12,5; text that is
    // no number leaves the product's 3,00 in place.
    QTest::newRow("VENDA set: 12,50 gives 12,5") << 1 << "12,50" << "12,5";
    QTest::newRow("VENDA set: a cost that is no number changes nothing") << 1 << "abc" << "3,00";
    QTest::newRow("VENDA 0: the product's price stays") << 0 << "12,50" << "3,00";
}

void TestInvoice::salePriceFollowsCost()
{
    QFETCH(int, venda);
    QFETCH(QString, cost);
    QFETCH(QString, sale);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Set before the window opens.
    run(*logon, QStringLiteral("update empresa set venda = %1").arg(venda));
    Invoice inv;
    type(inv.w, "Edit1", "1");
    QTest::keyClick(child(inv.w, "Edit1"), Qt::Key_Return);
    type(inv.w, "Edit5", cost);
    QTest::keyClick(child(inv.w, "Edit5"), Qt::Key_Return);
    QCOMPARE(text(inv.w, "Edit4"), sale);
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestInvoice::supplierField_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focus");
    // product is a code looked up first, giving the window that product's supplier; an unknown
    // supplier then goes back to it, 9 for 000002, while with no product a miss leaves the field
    // empty.
    QTest::newRow("known") << "" << "9" << false << "9" << "Edit1";
    QTest::newRow("empty: not found, no error") << "" << "" << true << "" << "Edit6";
    QTest::newRow("not a number: not found, no error") << "" << "1,5" << true << "" << "Edit6";
    QTest::newRow("unknown: back to the product's supplier") << "2" << "77" << true << "9" << "Edit6";
}

void TestInvoice::supplierField()
{
    QFETCH(QString, product);
    QFETCH(QString, typed);
    QFETCH(bool, message);
    QFETCH(QString, after);
    QFETCH(QString, focus);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Invoice inv;
    if (!product.isEmpty()) {
        type(inv.w, "Edit1", product);
        QTest::keyClick(child(inv.w, "Edit1"), Qt::Key_Return);
    }
    // Drops whatever the product lookup showed, so only the supplier field's messages are counted.
    Dialogs::takeShown();
    type(inv.w, "Edit6", typed);
    QTest::keyClick(child(inv.w, "Edit6"), Qt::Key_Return);
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shownOfKind(shown, "error").size(), 0);
    QCOMPARE(shownOfKind(shown, "message").size(), message ? 1 : 0);
    if (message)
        QCOMPARE(shown[0].text, SupplierMissing);
    QCOMPARE(text(inv.w, "Edit6"), after);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestInvoice::processed_data()
{
    QTest::addColumn<QStringList>("header"); // invoice, date, observation, supplier
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("products");
    // Prices as fill() left them, expected when processing touches no product.
    const QStringList untouched = {"000001 m9 c2 v3", "000002 m9 c1.2 v2", "000003 m9 c0.3 v0.5"};
    // The item sets medio and custo of 000002 to its cost 4,20 and valor to its sale 6,00; pedido
    // takes supplier 9.
    QTest::newRow("invoice 123, order 7 noted")
        << QStringList{"123", "10/05/26", "PEDIDO N.7", "9"} << QList<Typed>{{"2", "5", "4,20", "6,00"}}
        << QStringList{"000002 10/05/26 nf123 [NF:123 OBS:PEDIDO N.7] e5 snull v4.2 p9 null null null"}
        << QStringList{"000001 m9 c2 v3", "000002 m4.2 c4.2 v6", "000003 m9 c0.3 v0.5"};
    // historico keeps 30 characters: "NF:123 OBS:" takes 11, leaving 19 of the observation.
    QTest::newRow("a longer observation is cut to 30 characters")
        << QStringList{"123", "10/05/26", "MERCADORIA CONFERIDA NO DEPOSITO", "7"}
        << QList<Typed>{{"1", "1", "2,00", "3,00"}}
        << QStringList{"000001 10/05/26 nf123 [NF:123 OBS:MERCADORIA CONFERID] e1 snull v2 p7 null null null"}
        << QStringList{"000001 m2 c2 v3", "000002 m9 c1.2 v2", "000003 m9 c0.3 v0.5"};
    // A quantity of 0 still writes its row but changes no product.
    QTest::newRow("quantity 0: its row, the product left alone")
        << QStringList{"8", "10/05/26", "", "9"} << QList<Typed>{{"3", "0", "5", "9"}}
        << QStringList{"000003 10/05/26 nf8 [NF:8 OBS:] e0 snull v5 p9 null null null"} << untouched;
    // Two items of 000001: both rows are written and the later cost 1,7 is what medio and custo
    // keep; "A1" becomes invoice 0 and the empty date the test clock's today.
    QTest::newRow("no invoice number, no date: 0 and today")
        << QStringList{"A1", "", "X", "7"} << QList<Typed>{{"1", "2", "1,5", "3"}, {"1", "1", "1,7", "3"}}
        << QStringList{"000001 14/05/26 nf0 [NF:0 OBS:X] e2 snull v1.5 p7 null null null",
                       "000001 14/05/26 nf0 [NF:0 OBS:X] e1 snull v1.7 p7 null null null"}
        << QStringList{"000001 m1.7 c1.7 v3", "000002 m9 c1.2 v2", "000003 m9 c0.3 v0.5"};
}

void TestInvoice::processed()
{
    QFETCH(QStringList, header);
    QFETCH(QList<Typed>, typed);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, products);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const int logs = scalar(*logon, "select count(*) from logs").toInt();
    Invoice inv;
    for (const Typed &t : typed)
        inv.item(t);
    inv.header(header[0], header[1], header[2], header[3]);
    // Text that is no number, to see Edit8 repaired to 0.
    child(inv.w, "Edit8")->setText("XX");
    logon->setRecording(true);
    press(inv.w, "BitBtn3");
    const QStringList statements = logon->takeStatements();
    QCOMPARE(invoiceRows(*logon), rows);
    QCOMPARE(productCosts(*logon), products);
    QCOMPARE(scalar(*logon, "select count(*) from logs").toInt(), logs);
    QCOMPARE(Dialogs::takeShown().size(), 0);
    // Written: the list and the header emptied, the order number repaired.
    QCOMPARE(inv.w.items()->count(), 0);
    QCOMPARE(text(inv.w, "Label7"), QString("0,00"));
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Label2"})
        QCOMPARE(text(inv.w, name), QString());
    QCOMPARE(text(inv.w, "MaskEdit1"), QString("//"));
    QCOMPARE(text(inv.w, "Edit8"), QString("0"));
    // Only this row checks statements: the insert then the product update, the day-first date sent
    // month-first and numbers as quoted three-decimal text.
    if (QTest::currentDataTag() == QByteArray("invoice 123, order 7 noted"))
        QCOMPARE(statements.filter(QRegularExpression("^(insert|update)")), QStringList({"insert into EstFic (id,codigo,data,NFiscal,Historico,entrada,valor,pedido)  "
                                          "values (\nGEN_ID(ESTFIC,1),\n'000002',\n'05/10/2026',\n'123.000',\n"
                                          "'NF:123 OBS:PEDIDO N.7',\n'5.000',\n'4.200',\n'9.000')",
                                          "update produtos set medio = '4.200',custo = '4.200',Valor = '6.000' where "
                                          "codigo = '000002'"}));
}

void TestInvoice::failingItemStaysListed()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // A trigger raising a named exception on inserts of 000002 makes exactly that item's row fail.
    run(*logon, "create exception linha_recusada 'Linha recusada pelo teste'");
    run(*logon, "create trigger estfic_recusa for estfic before insert as begin "
                "if (new.codigo = '000002') then exception linha_recusada; end");
    Invoice inv;
    inv.item({"1", "5", "2", "3"});
    inv.item({"2", "3", "1,5", "2"});
    inv.item({"3", "10", "0,3", "0,5"});
    inv.header("321", "10/05/26", "NOTA", "9");
    press(inv.w, "BitBtn3");
    // One error dialog for the whole press, naming the failed code and the database message but
    // not the items that went through.
    const auto errors = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].text.contains("000002") && errors[0].text.contains("Linha recusada pelo teste"),
             qPrintable(errors[0].text));
    QVERIFY(!errors[0].text.contains("000001"));
    QCOMPARE(invoiceRows(*logon),
             QStringList({"000001 10/05/26 nf321 [NF:321 OBS:NOTA] e5 snull v2 p9 null null null",
                          "000003 10/05/26 nf321 [NF:321 OBS:NOTA] e10 snull v0.3 p9 null null null"}));
    // The failed item stays listed, under the header it belongs to.
    QCOMPARE(gridRows(inv.w), QStringList({"000002|PORCA|3|1,50|4,50"}));
    QCOMPARE(text(inv.w, "Label7"), QString("        4,50"));
    QCOMPARE(text(inv.w, "Edit7"), QString("321"));
    QCOMPARE(text(inv.w, "MaskEdit1"), QString("10/05/26"));
    QCOMPARE(text(inv.w, "Edit2"), QString("NOTA"));
    QCOMPARE(text(inv.w, "Edit6"), QString("9"));
    // Its product was not touched; the others were.
    QCOMPARE(productCosts(*logon), QStringList({"000001 m2 c2 v3", "000002 m9 c1.2 v2", "000003 m0.3 c0.3 v0.5"}));

    // Processing again writes just that one.
    run(*logon, "drop trigger estfic_recusa");
    // With the trigger gone, the second press writes only the item still listed, then empties list
    // and header.
    press(inv.w, "BitBtn3");
    QCOMPARE(Dialogs::takeShown().size(), 0);
    QCOMPARE(invoiceRows(*logon),
             QStringList({"000001 10/05/26 nf321 [NF:321 OBS:NOTA] e5 snull v2 p9 null null null",
                          "000003 10/05/26 nf321 [NF:321 OBS:NOTA] e10 snull v0.3 p9 null null null",
                          "000002 10/05/26 nf321 [NF:321 OBS:NOTA] e3 snull v1.5 p9 null null null"}));
    QCOMPARE(inv.w.items()->count(), 0);
    QCOMPARE(text(inv.w, "Edit7"), QString());

    // A product update that fails is reported; its row stays written and is not written again.
    run(*logon, "create exception produto_preso 'Produto preso pelo teste'");
    // Every product update now raises, while estfic inserts go through.
    run(*logon, "create trigger produtos_preso for produtos before update as begin exception produto_preso; end");
    inv.item({"1", "1", "2", "3"});
    inv.header("322", "10/05/26", "", "9");
    press(inv.w, "BitBtn3");
    const auto second = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(second.size(), 1);
    QVERIFY2(second[0].text.contains("000001") && second[0].text.contains("Produto preso pelo teste"),
             qPrintable(second[0].text));
    // 3 earlier rows + 1 new: the row is written before its product update fails.
    QCOMPARE(invoiceRows(*logon).size(), 4);
    // The item is not kept for another try.
    QCOMPARE(inv.w.items()->count(), 0);
}

void TestInvoice::closingWritesNothing()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const int rows = scalar(*logon, "select count(*) from estfic").toInt();
    {
        Invoice inv;
        inv.item({"1", "5", "2", ""});
        inv.header("1", "10/05/26", "", "7");
        // "&Retornar" closes without a question and without writing the listed item.
        press(inv.w, "BitBtn5");
        QVERIFY(!inv.w.isVisible());
    }
    QCOMPARE(scalar(*logon, "select count(*) from estfic").toInt(), rows);
    // Prices as fill() left them: nothing was processed.
    QCOMPARE(productCosts(*logon), QStringList({"000001 m9 c2 v3", "000002 m9 c1.2 v2", "000003 m9 c0.3 v0.5"}));
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "question").size(), 0);
}

void TestInvoice::imported()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // An item whose product is gone since the order was written.
    run(*logon, "insert into compped (id, codped, codigo, quant, custo, icm, ipi) values "
                "(GEN_ID(COMPRAS,1), 7, '000077', 1, 1, 0, 0)");
    // A sale price of 000002 other than fill()'s, to show that import and processing keep it.
    run(*logon, "update produtos set valor = 2.75 where codigo = '000002'");
    Invoice inv;
    // A typed item first, so the import can be seen appending after it.
    inv.item({"1", "1", "2", ""});
    type(inv.w, "Edit8", "7");
    logon->setRecording(true);
    // BitBtn7 imports the order in Edit8: the order is read first, then its lines.
    press(inv.w, "BitBtn7");
    const QStringList statements = logon->takeStatements();
    QCOMPARE(statements.mid(0, 1), QStringList({"select * from compras where codigo = '7'"}));
    QVERIFY(statements.contains(" select * from COMPPED where codped ='7'"));
    // Appended after what was typed; the IPI folded into the cost.
    QCOMPARE(gridRows(inv.w), QStringList({"000001|PARAFUSO|1|2,00|2,00", "000002|PORCA|20|11,50|230,00",
                                           "000003|ARRUELA|4|0,50|2,00"}));
    QCOMPARE(text(inv.w, "Label7"), QString("      234,00"));
    // The supplier comes from the order.
    QCOMPARE(text(inv.w, "Edit6"), QString("9"));
    // The field keeps its capitals, as when typed.
    QCOMPARE(text(inv.w, "Edit2"), QString("PEDIDO N.7"));
    // After the import, focus goes to the invoice number.
    QCOMPARE(QApplication::focusWidget(), child(inv.w, "Edit7"));
    const auto shown = shownOfKind(Dialogs::takeShown(), "message");
    QCOMPARE(shown.size(), 1);
    // The line of the missing product is left out of the grid, with one message naming its code.
    QVERIFY2(shown[0].text.contains("000077"), qPrintable(shown[0].text));
    // The sale price is the product's: processing leaves it as it was.
    inv.header("900", "12/05/26", "PEDIDO N.7", "9");
    press(inv.w, "BitBtn3");
    // medio and custo become the imported 11,5, while valor stays at 2.75.
    QCOMPARE(productCosts(*logon)[1], QString("000002 m11.5 c11.5 v2.75"));
    // The order itself is not changed.
    QCOMPARE(scalar(*logon, "select count(*) from compped where codped = 7").toInt(), 3);
    QCOMPARE(scalar(*logon, "select count(*) from compras where codigo = 7").toInt(), 1);

    // An order number that is no number, or of no order, imports nothing.
    for (const QString &order : {QString("abc"), QString("55")}) {
        type(inv.w, "Edit8", order);
        press(inv.w, "BitBtn7");
        QCOMPARE(inv.w.items()->count(), 0);
    }
    QCOMPARE(text(inv.w, "Edit8"), QString("55"));
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "error").size(), 0);
}

void TestInvoice::orderChosen()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // A second order, 12 of supplier 7, so the list holds two.
    run(*logon, "insert into compras (id, codigo, forne) values (GEN_ID(COMPRAS,1), 12, 7)");
    Invoice inv;
    // BitBtn6 opens the order list; Enter on its row 1 puts that order's code in Edit8.
    inv.pressWith("BitBtn6", [](QDialog &list) {
        QCOMPARE(list.objectName(), QString("TFormVerPedComp"));
        auto *grid = child<QTableView>(list, "DBGrid1");
        grid->setCurrentIndex(grid->model()->index(1, 0)); // newest first: 12, 7
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QCOMPARE(text(inv.w, "Edit8"), QString("7"));

    // No order at all: nothing is looked up, the number stays.
    run(*logon, "delete from compras");
    logon->setRecording(true);
    inv.pressWith("BitBtn6", [](QDialog &list) { press(list, "BitBtn1"); });
    QCOMPARE(logon->takeStatements(), QStringList({"select * from compras order by codigo desc"}));
    QCOMPARE(text(inv.w, "Edit8"), QString("7"));
    // One dialog per pressWith: the order list, with no message for the empty one.
    QCOMPARE(Dialogs::takeShown().size(), 2); // the two lists, nothing else
}

void TestInvoice::entryOrderPrinted()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    run(*logon, "update empresa set cnpj = '11.222.333/0001-44', iestadual = '555.666'");
    Invoice inv;
    inv.item({"1", "5", "2", ""});
    inv.item({"2", "2,5", "1,5", ""});
    inv.item({"3", "1000", "0,3", ""});
    ReportDocument doc;
    inv.pressWith("BitBtn4", [&](QDialog &d) {
        auto *preview = qobject_cast<ReportPreview *>(&d);
        QVERIFY(preview);
        doc = preview->document();
    });
    QCOMPARE(doc.name, QString("TFormEntSaiQui"));
    QCOMPARE(doc.page.paper, PageSetup::Paper::A4);
    QCOMPARE(doc.pageCount(), 1);
    // Nothing written by printing.
    QCOMPARE(invoiceRows(*logon), QStringList());
    QCOMPARE(inv.w.items()->count(), 3);
    const QString pdf = root.root() + "/entrada.pdf";
    QVERIFY(ReportOutput::toPdf(doc, pdf));
    const QString page = pdfText(pdf);
    // Each item prints its code, name and quantity as typed, 2,5 and 1000 with no decimals or
    // grouping added.
    expectInOrder(page, {"ORDEM DE ENTRADA DE MERCADORIA", "EMPRESA +LOJA TESTE", "ENDEREÇO +RUA DAS FLORES 10",
                         "CIDADE +SALVADOR +ESTADO +BA", "CNPJ +11\\.222\\.333/0001-44 +INSC ESTADUAL +555\\.666",
                         "Codigo +Produto +Entrada", "000001 +PARAFUSO +5\\n", "000002 +PORCA +2,5\\n",
                         "000003 +ARRUELA +1000\\n", "Observação", "Encarregado"});
    // One Detail band per item on the single page.
    int lines = 0;
    for (const PlacedBand &band : doc.pages[0].bands)
        if (band.kind == ReportBand::Kind::Detail)
            ++lines;
    QCOMPARE(lines, 3);
}

void TestInvoice::openedFromTheMovementWindow()
{
    TestRoot root;
    auto logon = root.connect();
    MovementWindow movement;
    movement.show();
    QApplication::setActiveWindow(&movement);
    QCOMPARE(child<QPushButton>(movement, "BitBtn4")->text(), QString("Entrada Varios Itens"));
    // Earlier dialogs are dropped, so the one counted is the window BitBtn4 opens modally,
    // recorded under its object name.
    Dialogs::takeShown();
    press(movement, "BitBtn4");
    const auto shown = shownOfKind(Dialogs::takeShown(), "modal");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("TFormNFEntrada"));
    movement.close();
}

TAMBLO_TEST_MAIN(TestInvoice)
#include "tst_invoice.moc"
