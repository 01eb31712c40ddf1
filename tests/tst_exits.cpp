// Exit of several items: the items of one document, for one cost centre and
// one customer, leaving stock at once; and the goods-exit order it prints.
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "data/Clock.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "movements/ItemList.h"
#include "movements/SeveralExitsWindow.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

// Qt Test cases that drive SeveralExitsWindow through its named widgets, against a database that
// fill() seeds with three products, stock rows of 000001, two cost centres and two customers. Each
// case opens its own TestRoot connection and builds an Exits wrapper that shows and activates the
// window, then types or sets fields and presses its buttons. Dialogs are scripted with
// Dialogs::queueModal or queueAnswer before the press that opens them, and read back afterwards
// with Dialogs::takeShown. Written stock rows are read from estfic by exitRows, product prices by
// productCosts, and the window's own statements are caught by turning on the connection's
// recording first. These two messages are compared verbatim, padding included.
const QString NotFound = QStringLiteral("        Produto Nao Localizado          ");
const QString CustomerMissing = QStringLiteral("        Cliente não Localizado          ");

// Used for statements whose result is not read; the readers in this file call runStatement with
// true and use its rows.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

void product(Database &logon, const QString &code, const QString &name, double cost, double sale)
{
    // Code and name go in as quoted literals and the prices as plain numbers; medio is fixed at 9
    // and minimo at 100 for every product, which productCosts later shows unchanged after an exit.
    run(logon, QStringLiteral("insert into produtos (id, codigo, nome, custo, valor, medio, minimo) values "
                              "(GEN_ID(PRODUTO,1), '%1', '%2', %3, %4, 9, 100)")
                   .arg(code, name)
                   .arg(cost)
                   .arg(sale));
}

// Products 000001 to 000003 (000001 with 12,5 in stock today and 100 more
// dated next month); cost centres 1 and 3; customers 5 and 8.
void fill(Database &logon)
{
    product(logon, "000001", "PARAFUSO", 3, 4.5);
    product(logon, "000002", "PORCA", 5, 7);
    product(logon, "000003", "ARRUELA", 0.3, 0.5);
    // The first two entries add up to 10 + 2,5 = 12,5; the third, dated a month later, brings the
    // sum over every date to 112,5, which is what Label15 shows for 000001.
    run(logon, "insert into estfic (id, codigo, data, entrada, saida) values (GEN_ID(ESTFIC,1), '000001', "
               "'05/01/2026', 10, 0)");
    run(logon, "insert into estfic (id, codigo, data, entrada, saida) values (GEN_ID(ESTFIC,1), '000001', "
               "'05/02/2026', 2.5, 0)");
    run(logon, "insert into estfic (id, codigo, data, entrada, saida) values (GEN_ID(ESTFIC,1), '000001', "
               "'06/20/2026', 100, 0)");
    // Centres 1 and 3 are the two entries ComboBox1 lists, in code order.
    run(logon, "insert into genero (id, codigo, genero) values (GEN_ID(GENERO,1), 1, 'ADMINISTRACAO')");
    run(logon, "insert into genero (id, codigo, genero) values (GEN_ID(GENERO,1), 3, 'OFICINA')");
    // By name, customer 5 sorts before customer 8, so the customer search tests that accept the
    // first row get code 5.
    run(logon, "insert into clientes (id, codigo, nome) values (GEN_ID(CLIENTE,1), 5, 'JOSE DA SILVA')");
    run(logon, "insert into clientes (id, codigo, nome) values (GEN_ID(CLIENTE,1), 8, 'OBRA CENTRAL')");
}

// Up to 12 significant digits, so 3.5 reads "3.5" and 2 reads "2"; an SQL null reads "null", which
// lets a test tell an unset column from a zero.
QString num(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'g', 12); }

// The rows written by the exit window (history starting "NF:"), by id:
// "code dd/mm/yy nfN [hist] eN sN vN ccN cliN pN sdata".
QStringList exitRows(Database &logon)
{
    QStringList out;
    // Only rows whose historico starts with "NF:" are the window's; the seeded stock rows have no
    // history and never appear. ids come from GEN_ID(ESTFIC,1), so ordering by id gives the order
    // of writing.
    const auto r = logon.runStatement("select codigo, data, nfiscal, historico, entrada, saida, valor, ccusto, cliente, "
                                      "pedido, sdata from estfic where historico starting with 'NF:' order by id",
                                      true);
    // The date prints day first with a two-digit year; sdata prints as text or as "null".
    for (const auto &row : r.rows)
        out << QStringLiteral("%1 %2 nf%3 [%4] e%5 s%6 v%7 cc%8 cli%9 p%10 %11")
                   .arg(row[0].toString(), row[1].toDate().toString("dd/MM/yy"), num(row[2]), row[3].toString(),
                        num(row[4]), num(row[5]), num(row[6]), num(row[7]), num(row[8]))
                   .arg(num(row[9]), row[10].isNull() ? "null" : row[10].toString());
    return out;
}

// "code medio custo valor" of every product: the exit window changes none.
QStringList productCosts(Database &logon)
{
    QStringList out;
    for (const auto &r :
         logon.runStatement("select codigo, medio, custo, valor from produtos order by codigo", true).rows)
        out << QStringLiteral("%1 m%2 c%3 v%4").arg(r[0].toString(), num(r[1]), num(r[2]), num(r[3]));
    return out;
}

// coalesce turns a sum over no rows, or over only nulls, into 0, so a product with no rows reads 0
// rather than null.
double balance(Database &logon, const QString &code)
{
    return scalar(logon, QStringLiteral("select coalesce(sum(entrada), 0) - coalesce(sum(saida), 0) from estfic "
                                        "where codigo = '%1'")
                             .arg(code))
        .toDouble();
}

// Focus is compared by objectName; the result is empty when no widget holds focus.
QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The text of one item as typed into Edit1, Edit3 and Edit5, in that order.
struct Typed
{
    QString code, quantity, cost;
};

// The header of a document: Documento, Pedido Numero, Data, Histórico,
// Centro de Custo, Cliente, put in place as if typed earlier.
struct Header
{
    QString document, order, date, history, costCentre, customer;
};

// The exit window on screen.
class Exits
{
public:
    // Shown and made active so that keystrokes and QApplication::focusWidget() reach the window;
    // the destructor closes it when the case's scope ends.
    Exits()
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    ~Exits() { w.close(); }

    // An item typed from its code on, Enter after each field, then "&Confirme".
    void item(const Typed &t)
    {
        type(w, "Edit1", t.code);
        enter(w, "Edit1");
        type(w, "Edit3", t.quantity);
        enter(w, "Edit3");
        type(w, "Edit5", t.cost);
        enter(w, "Edit5");
        // Edit4 gets only Enter, so the sale price keeps what the product lookup, or an earlier
        // item, left in it.
        enter(w, "Edit4");
        press(w, "BitBtn1");
    }

    // Each field is set with setText and no Enter, so none of the Enter steps that move focus run
    // here; the processing or printing press reads the text as it stands.
    void header(const Header &h)
    {
        const QList<QPair<const char *, QString>> fields = {{"Edit7", h.document}, {"Edit8", h.order},
                                                            {"MaskEdit1", h.date},  {"Edit2", h.history},
                                                            {"Edit9", h.costCentre}, {"Edit6", h.customer}};
        for (const auto &[name, value] : fields)
            child(w, name)->setText(value);
    }

    // The handler is queued before the press so it is waiting when the button opens its modal
    // dialog; it activates that dialog before running inside, and the window is made active again
    // once the press returns. An empty inside just lets the dialog be shown.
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

    SeveralExitsWindow w;
};

} // namespace

// Needed so Typed, Header and QList<Typed> can be columns of QTest data tables.
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(Header)

class TestExits : public QObject
{
    Q_OBJECT
private slots:
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void windowAsOpened();
    void typedFromTheKeyboard();
    void costCentreChosenInTheList();
    void costCentreField_data();
    void costCentreField();
    void customerField_data();
    void customerField();
    void productField();
    void salePriceFollowsCost();
    void itemsAndTotals();
    void processed_data();
    void processed();
    void failingItemStaysListed();
    void closingWritesNothing();
    void exitOrderPrinted_data();
    void exitOrderPrinted();
};

void TestExits::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Recording starts before the window is built, so the single statement expected is all the
    // window runs while opening.
    logon->setRecording(true);
    Exits ex;
    QCOMPARE(logon->takeStatements(), QStringList({"select * from genero order by codigo"}));
    QCOMPARE(ex.w.objectName(), QString("TFormNFSaida"));
    QCOMPARE(ex.w.windowTitle(), QString(".: Saida de Diversos Itens :."));
    QCOMPARE(child(ex.w, "MaskEdit1")->toolTip(), QString("Data da movimentação"));
    QCOMPARE(child(ex.w, "Edit2")->toolTip(), QString("Historico da movimentação"));
    QCOMPARE(child(ex.w, "Edit2")->maxLength(), 30);
    QCOMPARE(child(ex.w, "Edit1")->toolTip(), QString("Codigo do Produto"));
    QCOMPARE(child(ex.w, "Edit1")->maxLength(), 14);
    QCOMPARE(child(ex.w, "Edit3")->toolTip(), QString("Informar a quantidade movimentada,  (separar somente a fração)"));
    QCOMPARE(child(ex.w, "Edit5")->toolTip(),
             QString("Valor de venda do produto, \"só usar a virgula para separar centavos\""));
    auto *list = child<QComboBox>(ex.w, "ComboBox1");
    QCOMPARE(list->toolTip(), QString("Escolha um Centro de Custo"));
    QCOMPARE(list->count(), 2);
    // Each entry is the centre code right-aligned in ten characters, a dash and the name: nine
    // spaces before a one-digit code.
    QCOMPARE(list->itemText(0), QString("         1 - ADMINISTRACAO"));
    QCOMPARE(list->itemText(1), QString("         3 - OFICINA"));
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(child<QTableView>(ex.w, "DBGrid1")->toolTip(), QString("Tabela visuliza os produtos vendidos"));
    // Edit9 starts at "0", so a test typing a centre must replace that text, not add to it.
    QCOMPARE(text(ex.w, "Edit9"), QString("0"));
    QCOMPARE(text(ex.w, "Label16"), QString("+"));
    QCOMPARE(text(ex.w, "Label4"), QString("Cliente"));
    // The empty total reads "0,00" without the 12-character padding a computed total gets.
    QCOMPARE(text(ex.w, "Label7"), QString("0,00"));
    for (const char *name : {"Edit7", "Edit8", "Edit2", "Edit6", "Edit1", "Edit3", "Edit5", "Edit4"})
        QCOMPARE(text(ex.w, name), QString());
    // The empty date mask shows only its two slashes.
    QCOMPARE(text(ex.w, "MaskEdit1"), QString("//"));
    const QStringList captions = {child<QPushButton>(ex.w, "BitBtn1")->text(), child<QPushButton>(ex.w, "BitBtn2")->text(),
                                  child<QPushButton>(ex.w, "BitBtn3")->text(), child<QPushButton>(ex.w, "BitBtn4")->text(),
                                  child<QPushButton>(ex.w, "BitBtn5")->text()};
    QCOMPARE(captions, QStringList({"&Confirme", "&Estornar", "&Processar Saida", "&Imprimir", "&Retornar"}));
    QCOMPARE(focused(), QString("Edit7"));
    // A typed "." is the decimal comma in quantity, cost and sale price.
    for (const char *name : {"Edit3", "Edit5", "Edit4"}) {
        type(ex.w, name, "1.5");
        QCOMPARE(text(ex.w, name), QString("1,5"));
    }
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestExits::typedFromTheKeyboard()
{
    // One document of two items, from the keyboard alone.
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Exits ex;
    // Types into whatever holds focus and presses Return there, so each step follows only the
    // focus order the window itself sets.
    const auto keys = [](const QString &typed) {
        QWidget *field = QApplication::focusWidget();
        QTest::keyClicks(field, typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    QCOMPARE(focused(), QString("Edit7"));
    keys("45");
    QCOMPARE(focused(), QString("MaskEdit1"));
    // The six digits fill the dd/mm/yy mask.
    keys("120526");
    QCOMPARE(focused(), QString("Edit2"));
    keys("baixa");
    QCOMPARE(focused(), QString("Edit9"));
    // Selected first so the typed "3" replaces the "0" Edit9 opens with instead of being added to
    // it.
    child(ex.w, "Edit9")->selectAll();
    keys("3");
    QCOMPARE(focused(), QString("Edit6"));
    // Leaving Edit9 looked centre 3 up and put its name in Label16; leaving Edit6 does the same
    // for the customer in Label4.
    QCOMPARE(text(ex.w, "Label16"), QString("OFICINA"));
    keys("5");
    QCOMPARE(focused(), QString("Edit1"));
    QCOMPARE(text(ex.w, "Label4"), QString("JOSE DA SILVA"));
    for (const auto &t : {Typed{"1", "2", "3.5"}, Typed{"3", "10", ""}}) {
        QCOMPARE(focused(), QString("Edit1"));
        keys(t.code);
        QCOMPARE(focused(), QString("Edit3"));
        keys(t.quantity);
        QCOMPARE(focused(), QString("Edit5"));
        // The product lookup has put the product's cost in Edit5, so it is cleared before a new
        // cost is typed; when none is given it stays, which is how the second item gets 0,30.
        if (!t.cost.isEmpty()) {
            child(ex.w, "Edit5")->selectAll();
            QTest::keyClick(child(ex.w, "Edit5"), Qt::Key_Delete);
        }
        keys(t.cost);
        QCOMPARE(focused(), QString("Edit4"));
        keys(QString());
        QCOMPARE(focused(), QString("BitBtn1"));
        // Space presses the focused "&Confirme" button, adding the item to the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // 2 x 3,50 = 7,00 and 10 x 0,30 = 3,00, so Label7 reads 10,00, right-aligned in 12 characters.
    QCOMPARE(gridRows(ex.w), QStringList({"000001|PARAFUSO|2|3,50|7,00", "000003|ARRUELA|10|0,30|3,00"}));
    QCOMPARE(text(ex.w, "Label7"), QString("       10,00"));
    // On to "&Processar Saida" with Tab, and Space presses it.
    QWidget *button = child<QPushButton>(ex.w, "BitBtn3");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    // The typed history is stored upper-case behind "NF:45 OBS:"; each row sets saida, valor,
    // ccusto and cliente, and leaves entrada, pedido and sdata null.
    QCOMPARE(exitRows(*logon), QStringList({"000001 12/05/26 nf45 [NF:45 OBS:BAIXA] enull s2 v3.5 cc3 cli5 pnull null",
                                            "000003 12/05/26 nf45 [NF:45 OBS:BAIXA] enull s10 v0.3 cc3 cli5 pnull null"}));
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestExits::costCentreChosenInTheList()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Exits ex;
    auto *list = child<QComboBox>(ex.w, "ComboBox1");
    // The list is 31 wide while out of focus, widens to 210 when it gets focus and shrinks back
    // when Enter leaves it.
    QCOMPARE(list->width(), 31);
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->width(), 210);
    // Index 1 is centre 3; Enter writes its code into Edit9.
    list->setCurrentIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    // Enter in the list goes on to the code, which the list filled.
    QCOMPARE(focused(), QString("Edit9"));
    QCOMPARE(list->width(), 31);
    QCOMPARE(text(ex.w, "Edit9"), QString("3"));
    enter(ex.w, "Edit9");
    QCOMPARE(text(ex.w, "Label16"), QString("OFICINA"));
    QCOMPARE(focused(), QString("Edit6"));
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestExits::costCentreField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lookup");
    // lookup is the quoted value searched for: text that is no integer is searched as '0', while
    // an unknown integer is searched as typed and only the field is then set to 0, with Label16
    // emptied.
    QTest::newRow("known") << "1" << "1" << "ADMINISTRACAO" << "'1'";
    QTest::newRow("unknown: 0, silently") << "99" << "0" << "" << "'99'";
    QTest::newRow("a decimal is centre 0") << "1,5" << "0" << "" << "'0'";
    QTest::newRow("letters are centre 0") << "abc" << "0" << "" << "'0'";
    QTest::newRow("empty is centre 0") << "" << "0" << "" << "'0'";
}

void TestExits::costCentreField()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, lookup);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Exits ex;
    // A known customer: moving on from the customer field finds it.
    child(ex.w, "Edit6")->setText("5");
    // A centre chosen before: its name goes when the code becomes another.
    type(ex.w, "Edit9", "3");
    enter(ex.w, "Edit9");
    QCOMPARE(text(ex.w, "Label16"), QString("OFICINA"));
    // Typed over the "3"; recording starts only after, so the first statement caught is the lookup
    // made on leaving Edit9.
    type(ex.w, "Edit9", typed);
    logon->setRecording(true);
    enter(ex.w, "Edit9");
    QCOMPARE(logon->takeStatements().value(0), "select * from genero where codigo = " + lookup);
    QCOMPARE(text(ex.w, "Edit9"), code);
    QCOMPARE(text(ex.w, "Label16"), name);
    // Found or not, every row moves on to Edit6 with no dialog shown.
    QCOMPARE(focused(), QString("Edit6"));
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestExits::customerField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("message");
    // after is the text left in Edit6: an unknown integer stays as typed, while empty or
    // non-integer text becomes 0. Every miss shows the message and no error dialog.
    QTest::newRow("known") << "8" << "8" << "OBRA CENTRAL" << false;
    QTest::newRow("unknown") << "77" << "77" << "" << true;
    QTest::newRow("empty: not found, no error") << "" << "0" << "" << true;
    QTest::newRow("a decimal: not found, no error") << "1,5" << "0" << "" << true;
    QTest::newRow("letters: not found, no error") << "X1" << "0" << "" << true;
}

void TestExits::customerField()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, name);
    QFETCH(bool, message);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Exits ex;
    type(ex.w, "Edit6", typed);
    enter(ex.w, "Edit6");
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shownOfKind(shown, "error").size(), 0);
    QCOMPARE(shownOfKind(shown, "message").size(), message ? 1 : 0);
    if (message)
        QCOMPARE(shown[0].text, CustomerMissing);
    QCOMPARE(text(ex.w, "Edit6"), after);
    QCOMPARE(text(ex.w, "Label4"), name);
    // Not found keeps the operator in the field.
    QCOMPARE(focused(), QString(message ? "Edit6" : "Edit1"));

    // The customer search: the code chosen, in the field.
    Dialogs::queueModal([](QDialog *search) { search->accept(); }); // JOSE DA SILVA comes first by name
    // SpeedButton2 opens the customer search; accepting its first row puts code 5 in Edit6 and
    // leaves focus there, and Label4 is only filled by the Enter that follows.
    ex.w.findChild<QToolButton *>("SpeedButton2")->click();
    QApplication::setActiveWindow(&ex.w);
    QCOMPARE(text(ex.w, "Edit6"), QString("5"));
    QCOMPARE(focused(), QString("Edit6"));
    enter(ex.w, "Edit6");
    QCOMPARE(text(ex.w, "Label4"), QString("JOSE DA SILVA"));
}

void TestExits::productField()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Exits ex;
    // A sale price typed first, so the lookup can be seen replacing it with the product's own.
    type(ex.w, "Edit4", "99");
    // Recording starts after the typing, so only the two lookups made on Enter are caught: the
    // product by its code padded to six digits, then sums over all of its estfic rows.
    logon->setRecording(true);
    type(ex.w, "Edit1", "1");
    enter(ex.w, "Edit1");
    QCOMPARE(logon->takeStatements(),
             QStringList({"select * from produtos where codigo = '000001'",
                          "Select sum(saida) as tsai, sum(entrada) as tent from estfic where codigo = '000001'"}));
    QCOMPARE(text(ex.w, "Edit1"), QString("000001"));
    QCOMPARE(text(ex.w, "Label2"), QString("PARAFUSO"));
    // The balance of every date: the entry of next month counts too.
    QCOMPARE(text(ex.w, "Label15"), QString("Estoque..: 112,5"));
    // Edit5 and Edit4 take the product's custo and valor with two decimals.
    QCOMPARE(text(ex.w, "Edit5"), QString("3,00"));
    QCOMPARE(text(ex.w, "Edit4"), QString("4,50"));
    QCOMPARE(focused(), QString("Edit3"));
    // Entering the code again starts a new item; the sale price stays.
    type(ex.w, "Edit3", "5");
    child(ex.w, "Edit1")->setFocus(Qt::MouseFocusReason);
    for (const char *name : {"Edit1", "Edit3", "Edit5", "Label2", "Label15"})
        QCOMPARE(text(ex.w, name), QString());
    QCOMPARE(text(ex.w, "Edit4"), QString("4,50"));
    // A product with no rows at all: a balance of 0.
    type(ex.w, "Edit1", "2");
    enter(ex.w, "Edit1");
    // 000002 has no estfic rows: both sums are null and the label shows 0,0.
    QCOMPARE(text(ex.w, "Label15"), QString("Estoque..: 0,0"));
    // An unknown code: the message, the focus back.
    type(ex.w, "Edit1", "ABC");
    enter(ex.w, "Edit1");
    const auto shown = shownOfKind(Dialogs::takeShown(), "message");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, NotFound);
    QCOMPARE(focused(), QString("Edit1"));

    // The product search: the code chosen, then looked up on leaving.
    Dialogs::queueModal([](QDialog *search) { search->accept(); }); // ARRUELA comes first by name
    ex.w.findChild<QToolButton *>("SpeedButton1")->click();
    QApplication::setActiveWindow(&ex.w);
    QCOMPARE(text(ex.w, "Edit1"), QString("000003"));
    QCOMPARE(text(ex.w, "Label2"), QString("ARRUELA"));
    enter(ex.w, "Edit1");
    QCOMPARE(text(ex.w, "Edit5"), QString("0,30"));
}

void TestExits::salePriceFollowsCost()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Exits ex;
    // The window opens once and empresa changes between rounds, so the venda setting is read after
    // opening: with 0 Edit4 keeps the product's 4,50, with 1 it takes the typed cost as a number,
    // 12,50 showing as 12,5.
    for (int venda : {0, 1}) {
        run(*logon, QStringLiteral("update empresa set venda = %1").arg(venda));
        // Looked up again each round to put the product's sale price back in Edit4.
        type(ex.w, "Edit1", "1");
        enter(ex.w, "Edit1");
        type(ex.w, "Edit5", "12,50");
        enter(ex.w, "Edit5");
        QCOMPARE(text(ex.w, "Edit4"), QString(venda ? "12,5" : "4,50"));
    }
}

void TestExits::itemsAndTotals()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Exits ex;
    ex.item({"1", "2", "3,00"});
    ex.item({"2", "1", "5,00"});
    QCOMPARE(gridRows(ex.w), QStringList({"000001|PARAFUSO|2|3,00|6,00", "000002|PORCA|1|5,00|5,00"}));
    // 2 x 3,00 + 1 x 5,00 = 11,00, right-aligned in 12 characters.
    QCOMPARE(text(ex.w, "Label7"), QString("       11,00"));
    QCOMPARE(focused(), QString("Edit1"));
    // Refused: a quantity that is no number, and a code of no product.
    type(ex.w, "Edit3", "dois");
    child(ex.w, "Edit1")->setText("000001");
    press(ex.w, "BitBtn1");
    child(ex.w, "Edit3")->setText("1");
    child(ex.w, "Edit1")->setText("000099");
    press(ex.w, "BitBtn1");
    const auto refused = shownOfKind(Dialogs::takeShown(), "message");
    QCOMPARE(refused.size(), 2);
    QCOMPARE(refused[0].text, QString("|      Erro no preenchimento...      |"));
    QCOMPARE(refused[1].text, NotFound);
    // Neither refused press added an item.
    QCOMPARE(ex.w.items()->count(), 2);
    // "&Estornar" takes the chosen item away after the question.
    auto *grid = child<QTableView>(ex.w, "DBGrid1");
    // Row 0 is chosen and Yes is queued for the question "&Estornar" asks; the total drops to
    // 5,00, still padded to 12 characters.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(ex.w, "BitBtn2");
    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].text, QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(gridRows(ex.w), QStringList({"000002|PORCA|1|5,00|5,00"}));
    QCOMPARE(text(ex.w, "Label7"), QString("        5,00"));
}

void TestExits::processed_data()
{
    QTest::addColumn<bool>("forbidNegative");
    QTest::addColumn<Header>("header");
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<double>("balance"); // of 000001 afterwards

    // Balance of 000001 after: 112,5 - 2 = 110,5; the row takes centre 3 and customer 5 from the
    // header.
    QTest::newRow("document 45, BAIXA, centre 3, customer 5")
        << false << Header{"45", "", "10/05/26", "BAIXA", "3", "5"}
        << QList<Typed>{{"1", "2", "3"}, {"2", "1", "5"}}
        << QStringList{"000001 10/05/26 nf45 [NF:45 OBS:BAIXA] enull s2 v3 cc3 cli5 pnull null",
                       "000002 10/05/26 nf45 [NF:45 OBS:BAIXA] enull s1 v5 cc3 cli5 pnull null"}
        << 110.5;
    // With scl1 = 1 an exit of 200 against 112,5 is still written, leaving 112,5 - 200 = -87,5; an
    // empty history still gets "NF:46 OBS:".
    QTest::newRow("the setting on: beyond the balance, written all the same")
        << true << Header{"46", "", "10/05/26", "", "1", "8"} << QList<Typed>{{"1", "200", "3"}}
        << QStringList{"000001 10/05/26 nf46 [NF:46 OBS:] enull s200 v3 cc1 cli8 pnull null"} << -87.5;
    // historico keeps 30 characters in all: "NF:12345 OBS:" takes 13, leaving 17 of the typed
    // text.
    QTest::newRow("a longer history is cut to 30 characters")
        << false << Header{"12345", "", "10/05/26", "MATERIAL PARA A OBRA CENTRAL", "1", "8"}
        << QList<Typed>{{"3", "0,5", "0,3"}}
        << QStringList{"000003 10/05/26 nf12345 [NF:12345 OBS:MATERIAL PARA A O] enull s0.5 v0.3 cc1 cli8 pnull null"}
        << 112.5;
    // Text that is no integer becomes 0 for document, centre and customer, and the empty date
    // becomes the test clock's today; 000001 goes from 112,5 to 111,5.
    QTest::newRow("no document, no date, no customer, centre 1,5: 0, today, 0, 0")
        << false << Header{"A1", "", "", "X", "1,5", "abc"} << QList<Typed>{{"1", "1", "3"}}
        << QStringList{"000001 14/05/26 nf0 [NF:0 OBS:X] enull s1 v3 cc0 cli0 pnull null"} << 111.5;
}

void TestExits::processed()
{
    QFETCH(bool, forbidNegative);
    QFETCH(Header, header);
    QFETCH(QList<Typed>, typed);
    QFETCH(QStringList, rows);
    QFETCH(double, balance);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Set before the window opens, to the row's forbidNegative.
    run(*logon, QStringLiteral("update empresa set scl1 = %1").arg(forbidNegative ? 1 : 0));
    // Taken before processing, to show afterwards that no log row was added and no product
    // changed.
    const int logs = scalar(*logon, "select count(*) from logs").toInt();
    const QStringList products = productCosts(*logon);
    Exits ex;
    for (const Typed &t : typed)
        ex.item(t);
    ex.header(header);
    // Edit8 gets text that is no number and Edit4 a sale price, to see the first repaired to 0 and
    // the second kept.
    child(ex.w, "Edit8")->setText("XX");
    child(ex.w, "Edit4")->setText("9,99");
    logon->setRecording(true);
    press(ex.w, "BitBtn3");
    const QStringList statements = logon->takeStatements();
    QCOMPARE(exitRows(*logon), rows);
    // An exit row enters nothing: its null entrada is left out of the sums.
    QCOMPARE(::balance(*logon, "000001"), balance);
    // No product changed, no log row, no message.
    QCOMPARE(productCosts(*logon), products);
    QCOMPARE(scalar(*logon, "select count(*) from logs").toInt(), logs);
    QCOMPARE(Dialogs::takeShown().size(), 0);
    // Written: the list and the document emptied; the cost centre and the
    // sale price stay for the next one, the order number repaired.
    QCOMPARE(ex.w.items()->count(), 0);
    QCOMPARE(text(ex.w, "Label7"), QString("0,00"));
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Label2"})
        QCOMPARE(text(ex.w, name), QString());
    QCOMPARE(text(ex.w, "MaskEdit1"), QString("//"));
    QCOMPARE(text(ex.w, "Edit8"), QString("0"));
    // Edit9 keeps the centre as set, except "1,5", which processing had already turned into 0.
    QCOMPARE(text(ex.w, "Edit9"), header.costCentre == "1,5" ? QString("0") : header.costCentre);
    QCOMPARE(text(ex.w, "Edit4"), QString("9,99"));
    // Only this row checks statements: one insert per item and no update, the day-first date sent
    // month-first and numbers as quoted three-decimal text; pedido is not among the columns.
    if (QTest::currentDataTag() == QByteArray("document 45, BAIXA, centre 3, customer 5"))
        QCOMPARE(statements.filter(QRegularExpression("^(insert|update)")),
                 QStringList({"insert into EstFic (id,codigo,data,NFiscal,Historico,saida,ccusto,valor,cliente)  "
                              "values (\nGEN_ID(ESTFIC,1),\n'000001',\n'05/10/2026',\n'45.000',\n'NF:45 OBS:BAIXA',\n"
                              "'2.000',\n'3.000',\n'3.000',\n'5.000')",
                              "insert into EstFic (id,codigo,data,NFiscal,Historico,saida,ccusto,valor,cliente)  "
                              "values (\nGEN_ID(ESTFIC,1),\n'000002',\n'05/10/2026',\n'45.000',\n'NF:45 OBS:BAIXA',\n"
                              "'1.000',\n'3.000',\n'5.000',\n'5.000')"}));
}

void TestExits::failingItemStaysListed()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // A trigger raising a named exception on inserts of 000002 makes exactly that item's row fail.
    run(*logon, "create exception linha_recusada 'Linha recusada pelo teste'");
    run(*logon, "create trigger estfic_recusa for estfic before insert as begin "
                "if (new.codigo = '000002') then exception linha_recusada; end");
    Exits ex;
    ex.item({"1", "5", "2"});
    ex.item({"2", "3", "1,5"});
    ex.item({"3", "10", "0,3"});
    ex.header({"321", "7", "10/05/26", "OBRA", "3", "8"});
    press(ex.w, "BitBtn3");
    // One error dialog for the whole press, naming the failed code and the database message but
    // not the items that went through.
    const auto errors = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].text.contains("000002") && errors[0].text.contains("Linha recusada pelo teste"),
             qPrintable(errors[0].text));
    QVERIFY(!errors[0].text.contains("000001"));
    QCOMPARE(exitRows(*logon),
             QStringList({"000001 10/05/26 nf321 [NF:321 OBS:OBRA] enull s5 v2 cc3 cli8 pnull null",
                          "000003 10/05/26 nf321 [NF:321 OBS:OBRA] enull s10 v0.3 cc3 cli8 pnull null"}));
    // The failed item stays listed, under the header it belongs to.
    QCOMPARE(gridRows(ex.w), QStringList({"000002|PORCA|3|1,50|4,50"}));
    // The total is recomputed from what remains: 3 x 1,50 = 4,50.
    QCOMPARE(text(ex.w, "Label7"), QString("        4,50"));
    for (const auto &[name, value] : QList<QPair<const char *, QString>>{
             {"Edit7", "321"}, {"Edit8", "7"}, {"MaskEdit1", "10/05/26"}, {"Edit2", "OBRA"}, {"Edit9", "3"}, {"Edit6", "8"}})
        QCOMPARE(text(ex.w, name), value);

    // Processing again writes just that one.
    run(*logon, "drop trigger estfic_recusa");
    press(ex.w, "BitBtn3");
    QCOMPARE(Dialogs::takeShown().size(), 0);
    QCOMPARE(exitRows(*logon),
             QStringList({"000001 10/05/26 nf321 [NF:321 OBS:OBRA] enull s5 v2 cc3 cli8 pnull null",
                          "000003 10/05/26 nf321 [NF:321 OBS:OBRA] enull s10 v0.3 cc3 cli8 pnull null",
                          "000002 10/05/26 nf321 [NF:321 OBS:OBRA] enull s3 v1.5 cc3 cli8 pnull null"}));
    QCOMPARE(ex.w.items()->count(), 0);
    QCOMPARE(text(ex.w, "Edit7"), QString());
}

void TestExits::closingWritesNothing()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const int rows = scalar(*logon, "select count(*) from estfic").toInt();
    {
        Exits ex;
        ex.item({"1", "5", "2"});
        ex.header({"1", "", "10/05/26", "", "3", "5"});
        // "&Retornar" closes without a question and without writing the listed item.
        press(ex.w, "BitBtn5");
        QVERIFY(!ex.w.isVisible());
    }
    QCOMPARE(scalar(*logon, "select count(*) from estfic").toInt(), rows);
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "question").size(), 0);
    // Closing ran CloseSharedQueries: the product looked up is closed.
    QVERIFY(!logon->Produtos.active());
}

void TestExits::exitOrderPrinted_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QStringList>("expected"); // patterns, in the order they print
    QTest::addColumn<QString>("absent");
    // Patterns are regular expressions in which " +" allows any run of spaces. With customer 5 its
    // name signs beside Almoxarife; with no customer found, Almoxarife is printed twice and
    // "CLIENTE:" never appears.
    QTest::newRow("customer 5") << "5"
                                << QStringList{"C CUSTO: 3 OFICINA", "CLIENTE: 5 JOSE DA SILVA +DATA:14/05/26 Hora:10:30:00",
                                               "Observação", "Almoxarife +JOSE DA SILVA"}
                                << "CLIENTE\\s*\\n";
    QTest::newRow("customer 0, who does not exist")
        << "0"
        << QStringList{"C CUSTO: 3 OFICINA", "CLIENTE +DATA:14/05/26 Hora:10:30:00", "Observação",
                       "Almoxarife +Almoxarife"}
        << "CLIENTE:";
    QTest::newRow("a customer that is no number is 0")
        << "ABC" << QStringList{"CLIENTE +DATA:", "Almoxarife +Almoxarife"} << "CLIENTE:";
}

void TestExits::exitOrderPrinted()
{
    QFETCH(QString, customer);
    QFETCH(QStringList, expected);
    QFETCH(QString, absent);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    run(*logon, "update empresa set cnpj = '11.222.333/0001-44', iestadual = '555.666'");
    Exits ex;
    // The cost centre chosen first: its name goes to the order.
    type(ex.w, "Edit9", "3");
    type(ex.w, "Edit6", "5");
    ex.item({"1", "2", "3"});
    ex.item({"2", "1000", "9,87"});
    ex.item({"3", "2", "0,25"});
    // Label16 already shows the name once the items are in, before header() sets the same centre
    // again.
    QCOMPARE(text(ex.w, "Label16"), QString("OFICINA"));
    ex.header({"45", "7", "10/05/26", "BAIXA", "3", customer});
    ReportDocument doc;
    logon->setRecording(true);
    // The preview is a modal ReportPreview; its document is copied out while it is open.
    ex.pressWith("BitBtn4", [&](QDialog &d) {
        auto *preview = qobject_cast<ReportPreview *>(&d);
        QVERIFY(preview);
        doc = preview->document();
    });
    const QStringList statements = logon->takeStatements();
    // Printing looks the customer up by code, non-integer text being searched as, and written back
    // to Edit6 as, 0.
    const QString wanted = customer == "ABC" ? "0" : customer;
    QCOMPARE(statements, QStringList({"Select * from empresa", "select * from clientes where codigo = '" + wanted + "'"}));
    QCOMPARE(text(ex.w, "Edit6"), wanted);
    QCOMPARE(doc.name, QString("TFormEntSaiqui2"));
    QCOMPARE(doc.page.paper, PageSetup::Paper::A4);
    QCOMPARE(doc.pageCount(), 1);
    // Nothing written by printing; the list stays.
    QCOMPARE(exitRows(*logon), QStringList());
    QCOMPARE(ex.w.items()->count(), 3);
    // The document is rendered to a PDF under the test root and its extracted text checked in
    // order.
    const QString pdf = root.root() + "/saida.pdf";
    QVERIFY(ReportOutput::toPdf(doc, pdf));
    const QString page = pdfText(pdf);
    // Items totalling 9876,5: printed without thousands grouping.
    expectInOrder(page, QStringList{"ORDEM DE SAIDA DE MERCADORIA", "EMPRESA +LOJA TESTE",
                                    "CNPJ +11\\.222\\.333/0001-44 +INSC ESTADUAL +555\\.666"}
                            + QStringList{expected.first()}
                            + QStringList{"Codigo +Produto +Saida +Custo +Total", "000001 +PARAFUSO +2 +3,00 +6,00\\n",
                                          "000002 +PORCA +1000 +9,87 +9870,00\\n", "000003 +ARRUELA +2 +0,25 +0,50\\n",
                                          "Observação +9876,50", "BAIXA +Doc:45 Pedido:7"});
    // History, document and order number are joined with two spaces each.
    QVERIFY(doc.texts().contains("BAIXA  Doc:45 Pedido:7"));
    expectInOrder(page, expected);
    QVERIFY2(!page.contains(QRegularExpression(absent)), qPrintable(page));
}

TAMBLO_TEST_MAIN(TestExits)
#include "tst_exits.moc"
