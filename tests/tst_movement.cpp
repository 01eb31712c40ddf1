// The stock movement window and its confirmation: every ledger row, log row
// and product update that one "Confirme" writes.
#include "tests/support/TestEnv.h"

#include "data/Clock.h"
#include "data/Globals.h"
#include "data/Database.h"
#include "movements/MovementConfirm.h"
#include "movements/MovementWindow.h"
#include "ui/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Drives the stock movement window through Qt Test and checks what pressing Confirme writes to the
// ledger (estfic), the logs table and the products row. Each case builds a fresh database from
// standardWorld and opens a Window wrapper that moves focus by Enter or by mouse clicks, so each
// field's leave handling runs as it would for an operator. Afterwards it reads rows back through
// the small query helpers and compares them. Some cases call confirmMovement directly with a
// filled MovementFields and skip the widgets. init fixes the clock at Today 10:30, which makes log
// timestamps predictable, and cleanup requires every top-level window to be hidden again.
const QDate Today(2026, 5, 14);
const QDate Yesterday = Today.addDays(-1);
const QDate Tomorrow = Today.addDays(1);

// Exact text of the message for an unknown product code, blanks included. It appears both when the
// code field is left and when Confirme finds no product.
const QString NotFound = QStringLiteral("        Produto Nao Localizado          ");
// Exact text shown when the forbid-negative setting refuses an exit larger than the balance dated
// up to today.
const QString Negative = QStringLiteral(" ERRO Saida superior ao estoque ");

// Runs a statement whose result is not needed; the false flag is the same one rows() passes as
// true when it wants result rows back.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// Inserts a product with its id taken from the produto generator. All values are spliced into the
// SQL as literals, so names and codes here must not contain quotes.
void product(Database &logon, const QString &code, const QString &name, double custo, double medio, int fornecedor,
             double minimo = 0, const QString &locacao = QString())
{
    run(logon, QStringLiteral("insert into produtos (id, codigo, nome, custo, medio, fornecedor, minimo, locacao) "
                              "values (gen_id(produto, 1), '%1', '%2', %3, %4, %5, %6, '%7')")
                   .arg(code, name)
                   .arg(custo)
                   .arg(medio)
                   .arg(fornecedor)
                   .arg(minimo)
                   .arg(locacao));
}

// A ledger row as another window would have written it.
void ledger(Database &logon, const QString &code, const QDate &date, double entrada, double saida,
            const QString &lot = QStringLiteral("'0'"))
{
    // The date is written month/day/year, the same order as the casts in the period clause of
    // exactStatements. The lot argument is raw SQL, so callers pass a quoted literal or null. The
    // history is always ANTERIOR and the value 1.
    run(logon, QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, saida, valor, sdata) "
                              "values (gen_id(estfic, 1), '%1', '%2', 'ANTERIOR', %3, %4, 1, %5)")
                   .arg(code, date.toString(QStringLiteral("MM/dd/yyyy")))
                   .arg(entrada)
                   .arg(saida)
                   .arg(lot));
}

void supplier(Database &logon, int code, const QString &name)
{
    // Supplier codes are numeric and written unquoted; the name is quoted.
    run(logon, QStringLiteral("insert into fornecedor (id, codigo, nome) values (gen_id(forne, 1), %1, '%2')")
                   .arg(code)
                   .arg(name));
}

void customer(Database &logon, int code, const QString &name)
{
    // Customers follow the same shape as suppliers.
    run(logon, QStringLiteral("insert into clientes (id, codigo, nome) values (gen_id(cliente, 1), %1, '%2')")
                   .arg(code)
                   .arg(name));
}

void centre(Database &logon, int code, const QString &name)
{
    // Cost centres live in the genero table; the window lists them as code plus name.
    run(logon, QStringLiteral("insert into genero (id, codigo, genero) values (gen_id(genero, 1), %1, '%2')")
                   .arg(code)
                   .arg(name));
}

void kit(Database &logon, const QString &code, const QString &name, double valot,
         const QList<QPair<QString, double>> &items)
{
    // The kit header carries the cost that the window shows for the kit (valot, e.g. 12.5 shown as
    // 12,5000).
    run(logon, QStringLiteral("insert into kitmaster (id, codigo, nome, valot) values (gen_id(kitmaster, 1), '%1', "
                              "'%2', %3)")
                   .arg(code, name)
                   .arg(valot));
    // One kitprod row per component, each giving the product code and its quantity per kit; an
    // empty list leaves the kit with no components.
    for (const auto &item : items)
        run(logon, QStringLiteral("insert into kitprod (id, codigo, codprod, nome, quant) values "
                                  "(gen_id(kitprod, 1), '%1', '%2', 'ITEM', %3)")
                       .arg(code, item.first)
                       .arg(item.second));
}

void forbidNegative(Database &logon, bool on)
{
    // Sets the company flag scl1, which the forbidNegative cases use to switch the negative-stock
    // check on (1) or off (0).
    run(logon, QStringLiteral("update empresa set scl1 = %1").arg(on ? 1 : 0));
}

QList<QVariantList> rows(Database &logon, const QString &sql)
{
    // Copies each result row into a QVariantList so cases can compare whole rows with QCOMPARE.
    QList<QVariantList> out;
    for (const auto &row : logon.runStatement(sql, true).rows)
        out.append(QVariantList(row.begin(), row.end()));
    return out;
}

QString num(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble()); }

// Ledger rows with an id above the given one, one text per row.
QStringList ledgerAfter(Database &logon, int id)
{
    // Each ledger row becomes one compact string: code, e for entrada, s for saida, v for valor,
    // cc for ccusto, p for pedido and c for cliente. For example, an exit of 10 at 3.5 on centre
    // 12 prints as 000001 e0 s10 v3.5 cc12 p0 c0.
    QStringList out;
    for (const auto &r : rows(logon, QStringLiteral("select codigo, entrada, saida, valor, ccusto, pedido, cliente "
                                                    "from estfic where id > %1 order by id")
                                         .arg(id)))
        out << QStringLiteral("%1 e%2 s%3 v%4 cc%5 p%6 c%7")
                   .arg(r[0].toString(), num(r[1]), num(r[2]), num(r[3]), num(r[4]), num(r[5]), num(r[6]));
    return out;
}

// Returns 0 on an empty table because of the coalesce. Cases record it first so that ledgerAfter
// sees only rows written afterwards.
int maxLedgerId(Database &logon) { return scalar(logon, QStringLiteral("select coalesce(max(id), 0) from estfic")).toInt(); }

QStringList logTexts(Database &logon)
{
    // Log texts in insertion order, so a kit's three component logs compare in component order.
    QStringList out;
    for (const auto &r : rows(logon, QStringLiteral("select historico from logs order by id")))
        out << r[0].toString();
    return out;
}

double balanceOf(Database &logon, const QString &code)
{
    // Sums every dated row, future ones included. For PREGO that gives 10 + 5 = 15 before any
    // movement.
    return scalar(logon, QStringLiteral("select coalesce(sum(entrada), 0) - coalesce(sum(saida), 0) from estfic "
                                        "where codigo = '%1'")
                             .arg(code))
        .toDouble();
}

QStringList messages()
{
    // takeShown drains every recorded dialog, so errors and modals shown in the same span are
    // discarded here; only plain messages are returned.
    QStringList out;
    for (const auto &s : Dialogs::takeShown())
        if (s.kind == QLatin1String("message"))
            out << s.text;
    return out;
}

// The company every movement case starts from.
void standardWorld(Database &logon)
{
    // Two suppliers so that an entry can change a product's supplier from 7 to 9.
    supplier(logon, 7, "FORNECEDOR SETE");
    supplier(logon, 9, "FORNECEDOR NOVE");
    // One customer (3) and one cost centre (12); centre 12 is the only list entry, so an exit's
    // first centre is 12.
    customer(logon, 3, "CLIENTE TRES");
    centre(logon, 12, "OFICINA");
    // PARAFUSO: balance 10 dated yesterday, average 10 and cost 3.5.
    product(logon, "000001", "PARAFUSO", 3.5, 10, 7, 0, "A1");
    ledger(logon, "000001", Yesterday, 10, 0);
    // PORCA has minimum 5 and balance 6, so an exit of 2 leaves 4 and triggers the minimum
    // warning.
    product(logon, "000002", "PORCA", 2, 10, 7, 5);
    ledger(logon, "000002", Yesterday, 6, 0);
    // ARRUELA: balance 5 and cost 20.
    product(logon, "000003", "ARRUELA", 20, 10, 7);
    ledger(logon, "000003", Yesterday, 5, 0);
    // BUCHA starts at a balance of -5, so an entry of 5 brings it to exactly 0.
    product(logon, "000004", "BUCHA", 1, 10, 7);
    ledger(logon, "000004", Yesterday, 0, 5);
    // PREGO has 10 dated yesterday and 5 dated tomorrow; the shown balance is 15, but the exit
    // check only counts 10.
    product(logon, "000005", "PREGO", 1, 10, 7);
    ledger(logon, "000005", Yesterday, 10, 0);
    ledger(logon, "000005", Tomorrow, 5, 0);
    // FESTA components per kit: one PARAFUSO, two PORCA and half an ARRUELA, so two kits move 2, 4
    // and 1.
    kit(logon, "FESTA", "KIT FESTA", 12.5, {{"000001", 1}, {"000002", 2}, {"000003", 0.5}});
    // A kit with no kitprod rows, used to show that confirming it writes nothing.
    kit(logon, "VAZIO", "KIT VAZIO", 1, {});
    // A kit whose code is all digits; it is not zero-filled the way product codes are.
    kit(logon, "12", "KIT DOZE", 3, {{"000001", 1}});
}

// The window on screen, driven as an operator would: focus moves by Enter or
// by a click on the field, so leaving a field runs what leaving it runs.
class Window
{
public:
    // Showing and activating the window lets focus changes, and the handlers that run when a field
    // is left, take effect during the case.
    Window()
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    // Closing here is what lets cleanup's check for visible top-level windows pass.
    ~Window() { w.close(); }

    // Looks a child up by object name and stops the whole run with qFatal if it is missing, rather
    // than letting a null pointer be used.
    template <typename T = QLineEdit>
    T *get(const char *name) const
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    QLabel *label(const char *name) const { return get<QLabel>(name); }
    QString text(const char *name) const { return get(name)->text(); }
    // Reads the application-wide focus widget, so it also sees focus that has moved to a search
    // dialog.
    QWidget *focus() const { return QApplication::focusWidget(); }
    // A search window took the activation; the operator is back in this one.
    void reactivate() { QApplication::setActiveWindow(&w); }

    // MouseFocusReason makes the change look like an operator's click, so the field being left
    // runs its leave handling.
    void click(QWidget *field) { field->setFocus(Qt::MouseFocusReason); }
    // Enter goes to whatever has focus; the window's Enter chain decides where focus goes next.
    void enter() { QTest::keyClick(focus(), Qt::Key_Return); }
    // Types into the field that has the focus, over what it holds.
    void typeHere(const QString &text)
    {
        // QVERIFY inside a void helper only returns from this helper on failure. The calling case
        // carries on and is still reported as failed.
        auto *edit = qobject_cast<QLineEdit *>(focus());
        QVERIFY(edit);
        // Select-all then Delete empties the field first, so that the typed text replaces what the
        // window had filled in.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void type(const char *name, const QString &text)
    {
        click(get(name));
        typeHere(text);
    }
    void code(const QString &text)
    {
        // Code entry is always typed into Edit1 and then left by Enter, which looks the product or
        // kit up.
        type("Edit1", text);
        enter();
    }
    // A click on "Confirme": the focus moves to it first.
    void confirme()
    {
        // Moving focus to the button first runs the previous field's leave handling before the
        // click confirms. The click alone, as in unknownProductRefused, skips that.
        auto *b = get<QPushButton>("BitBtn1");
        click(b);
        b->click();
    }

    MovementWindow w;
};

// What one movements row types, field by field. type is the 0/1 exit or entry flag. When visitType
// is false the type field is skipped by a click straight to the quantity.
struct Typed
{
    QString code;
    QString type;
    QString quantity;
    QString cost;     // empty: keep what the window filled in
    QString supplier; // empty: keep what the window filled in
    bool visitType = true;
};

struct Expected
{
    // Expected fields for one movements row. Empty lists mean nothing is expected, and the product
    // and balance checks run only when their code is set.
    QString shown;        // the balance label once the code is left
    QStringList messages; // from "Confirme" on
    QStringList ledger;
    QStringList logs;
    QString product;      // checked when not empty
    double medio = 0, custo = 0;
    int fornecedor = 0;
    QString balanceCode;  // checked when not empty
    double balance = 0;
    // Whether any recorded statement updates the product's supplier.
    bool supplierUpdate = false;
};

} // namespace

// Registers both structs so QTest data columns can carry them.
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(Expected)

class TestMovement : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Clears recorded dialogs and queued modal handlers from the previous case.
        Dialogs::resetTest();
        // A fixed clock makes the date field and the log timestamps come out as 14/05/26 and
        // 10:30:00.
        Clock::setFixed(QDateTime(Today, QTime(10, 30, 0)));
    }
    void cleanup()
    {
        // An invalid QDateTime is what clears the fixed clock.
        Clock::setFixed(QDateTime());
        // A window left visible here means a case failed to close a window or a search dialog; its
        // object name is printed.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void movements_data();
    void movements();
    void exactStatements_data();
    void exactStatements();
    void keyboardOnly();

    void opening();
    void shownBalance_data();
    void shownBalance();
    void codeNormalisation_data();
    void codeNormalisation();
    void emptyCodeMovesToRetornar();
    void kitCode_data();
    void kitCode();
    void typeField_data();
    void typeField();
    void costEnabledAgainOnlyByTheCodeField();
    void costCentreList();
    void costCentreCode_data();
    void costCentreCode();
    void lotsBecomeZero();
    void supplierField_data();
    void supplierField();
    void customerField();
    void productSearch();
    void naoConfirmar();
    void retornarClosesSharedQueries();
    void severalItemButtons();

    void unknownProductRefused();
    void decimalCodesRepairedBeforeWriting_data();
    void decimalCodesRepairedBeforeWriting();
    void secondConfirmeWritesNothing();
    void exitWithoutQuantityWhenForbidden();
    void longTextsCutToTheirColumns();
};

void TestMovement::movements_data()
{
    QTest::addColumn<bool>("forbidNegative");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<Expected>("expected");

    // Exit logs append part of the typed quantity to this prefix; entry logs are this prefix cut
    // after Qt, with no quantity.
    const QString exitLog = QStringLiteral("Movimentou Produdo Saida Qt ");
    // An entry's log text is cut right after "Entrada Qt ".
    const QString entryLog = QStringLiteral("Movimentou Produdo Entrada Qt ");

    Expected e;
    e = {};
    e.shown = "10";
    e.messages = QStringList{Negative};
    e.balanceCode = "000001";
    e.balance = 10;
    // Balance dated up to today is 10, so with the setting on an exit of 12 is refused and the
    // ledger total stays 10.
    QTest::newRow("setting on, exit beyond the dated balance refused")
        << true << Typed{"1", "0", "12", "", ""} << e;

    e = {};
    e.shown = "10";
    e.ledger = QStringList{"000001 e0 s10 v3.5 cc12 p0 c0"};
    e.logs = QStringList{exitLog + "10"};
    e.balanceCode = "000001";
    e.balance = 0;
    // Exactly 10 is allowed, which shows the check refuses only more than the balance. It is
    // valued at cost 3.5 on centre 12, and nothing remains: 10 - 10 = 0.
    QTest::newRow("setting on, exit of the whole dated balance") << true << Typed{"1", "0", "10", "", ""} << e;

    e = {};
    e.shown = "10";
    e.ledger = QStringList{"000001 e0 s12 v3.5 cc12 p0 c0"};
    e.logs = QStringList{exitLog + "12"};
    e.balanceCode = "000001";
    e.balance = -2;
    // With the setting off the same exit of 12 is written and the balance goes to 10 - 12 = -2.
    QTest::newRow("setting off, exit beyond the balance") << false << Typed{"1", "0", "12", "", ""} << e;

    e = {};
    e.shown = "15";
    e.messages = QStringList{Negative};
    e.balanceCode = "000005";
    e.balance = 15;
    // The label shows 15, but the check sums only up to today, 10, so 12 is refused.
    QTest::newRow("row dated tomorrow shown but not counted") << true << Typed{"5", "0", "12", "", ""} << e;

    e = {};
    e.shown = "15";
    e.ledger = QStringList{"000005 e0 s10 v1 cc12 p0 c0"};
    e.logs = QStringList{exitLog + "10"};
    e.balanceCode = "000005";
    e.balance = 5;
    // 10 passes the dated check, leaving 15 - 10 = 5 over all rows.
    QTest::newRow("row dated tomorrow, exit of the dated balance") << true << Typed{"5", "0", "10", "", ""} << e;

    e = {};
    e.shown = "5";
    e.ledger = QStringList{"000003 e5 s0 v20 cc0 p9 c0"};
    e.logs = QStringList{entryLog};
    e.product = "000003";
    e.medio = 15;
    e.custo = 20;
    e.fornecedor = 9;
    e.supplierUpdate = true;
    // New average (10 x 5 + 20 x 5) / 10 = 15. The cost becomes the typed 20 and the supplier 9,
    // and that 9 is also written to the row's pedido column.
    QTest::newRow("entry updates average, cost and supplier") << false << Typed{"3", "1", "5", "20", "9"} << e;

    e = {};
    e.shown = "-5";
    e.ledger = QStringList{"000004 e5 s0 v20 cc0 p9 c0"};
    e.logs = QStringList{entryLog};
    e.product = "000004";
    e.medio = 10;
    e.custo = 20;
    e.fornecedor = 9;
    e.supplierUpdate = true;
    // -5 + 5 leaves a total of 0; the expected average stays at 10 while cost and supplier still
    // change.
    QTest::newRow("entry onto minus its quantity keeps the average") << false << Typed{"4", "1", "5", "20", "9"} << e;

    e = {};
    e.shown = "10";
    e.ledger = QStringList{"000001 e2 s0 v4 cc0 p7 c0"};
    e.logs = QStringList{entryLog};
    e.product = "000001";
    e.medio = 9; // (10 x 10 + 4 x 2) / 12
    e.custo = 4;
    e.fornecedor = 7;
    e.supplierUpdate = false;
    QTest::newRow("type never visited: entry without supplier update")
        << false << Typed{"1", "", "2", "4", "", false} << e;

    e = {};
    e.shown = "10";
    e.ledger = QStringList{"000001 e0 s0 v3.5 cc0 p7 c0"};
    e.logs = QStringList{entryLog};
    e.product = "000001";
    e.medio = 10;
    e.custo = 3.5;
    e.fornecedor = 7;
    e.supplierUpdate = true;
    // A quantity that is not a number is recorded as 0 and still writes a row and a log. The cost
    // stays at the filled-in 3.5.
    QTest::newRow("quantity abc records 0") << false << Typed{"1", "1", "abc", "", ""} << e;

    e = {};
    e.shown = "6";
    e.messages = QStringList{"Produto com estoque inferior ao minimo. \rminimo: 5   Estoque atual: 4"};
    e.ledger = QStringList{"000002 e0 s2 v2 cc12 p0 c0"};
    // An exit's log text keeps two characters of the quantity.
    e.logs = QStringList{exitLog + "2 "};
    // 6 - 2 leaves 4, under the minimum of 5, so the warning is shown and the exit is still
    // written.
    QTest::newRow("minimum-stock warning") << false << Typed{"2", "0", "2", "", ""} << e;

    e = {};
    e.shown = "0.0";
    e.ledger = QStringList{"000001 e2 s0 v3.5 cc0 p9 c0", "000002 e4 s0 v2 cc0 p9 c0", "000003 e1 s0 v20 cc0 p9 c0"};
    // Cut to the log column; uncut, the kit's name made the first insert fail.
    e.logs = QStringList{"Movimentou Produdo Entrada Qt 2,000 [KIT", "Movimentou Produdo Entrada Qt 4,000 [KIT",
                         "Movimentou Produdo Entrada Qt 1,000 [KIT"};
    // No warning: PORCA (minimum 5, stock 6) is left with 10, not 6 - 4.
    e.messages = QStringList{};
    // Each component row is valued at its own product cost (3.5, 2 and 20), not at the kit's 12.5.
    // The supplier 9 goes into pedido.
    e.product = "000001"; // a kit moves stock, never the products' costs
    e.medio = 10;
    e.custo = 3.5;
    e.fornecedor = 7;
    QTest::newRow("kit of three components, entry of 2") << false << Typed{"/FESTA", "1", "2", "", "9"} << e;

    e = {};
    e.shown = "0.0";
    // PORCA is left with 2, under its minimum of 5.
    e.messages = QStringList{"Produto com estoque inferior ao minimo. \rminimo: 5   Estoque atual: 2"};
    e.ledger = QStringList{"000001 e0 s2 v3.5 cc12 p0 c0", "000002 e0 s4 v2 cc12 p0 c0", "000003 e0 s1 v20 cc12 p0 c0"};
    e.logs = QStringList{"Movimentou Produdo Saida Qt 2,000 [KIT] ", "Movimentou Produdo Saida Qt 4,000 [KIT] ",
                         "Movimentou Produdo Saida Qt 1,000 [KIT] "};
    e.balanceCode = "000002";
    e.balance = 2;
    // Kit exit of 2 moves 2, 4 and 1: PARAFUSO 10 to 8, PORCA 6 to 2, ARRUELA 5 to 4. All are
    // covered, so all three rows are written.
    QTest::newRow("setting on, kit exit its components cover") << true << Typed{"/FESTA", "0", "2", "", ""} << e;

    e = {};
    e.shown = "0.0";
    e.messages = QStringList{Negative};
    e.balanceCode = "000001";
    e.balance = 10;
    // Four kits need 8 PORCA against 6, so the whole kit is refused; PARAFUSO, which alone could
    // cover 4, stays at 10.
    QTest::newRow("setting on, kit exit one component cannot cover") << true << Typed{"/FESTA", "0", "4", "", ""} << e;

    e = {};
    e.shown = "0.0";
    // No components means no rows and no logs, but the fields are still cleared afterwards, as if
    // something had been written.
    QTest::newRow("kit without components writes nothing") << false << Typed{"/VAZIO", "1", "2", "", "9"} << e;
}

void TestMovement::movements()
{
    QFETCH(bool, forbidNegative);
    QFETCH(Typed, typed);
    QFETCH(Expected, expected);
    TestRoot root;
    auto logon = root.connect();
    // The log rows must carry this user name.
    CurrentUserName = QStringLiteral("MARIA");
    standardWorld(*logon);
    ::forbidNegative(*logon, forbidNegative);
    // Taken after the standard rows, so ledgerAfter sees only this movement's rows.
    const int before = maxLedgerId(*logon);

    Window win;
    win.code(typed.code);
    // The balance label is filled when the code field is left, and focus then moves to the date
    // field.
    QCOMPARE(win.label("Label13")->text(), expected.shown);
    QCOMPARE(win.focus(), win.get("MaskEdit1"));
    // Enter moves from the date to the history field, keeping the date filled in on opening.
    win.enter();
    win.typeHere(QStringLiteral("teste"));
    if (typed.visitType) {
        win.enter();
        QCOMPARE(win.focus(), win.get("MaskEdit2"));
        win.typeHere(typed.type);
        win.enter();
    } else {
        // Clicking straight to the quantity leaves the type field never focused; the type then
        // stays empty.
        win.click(win.get("Edit3"));
    }
    QCOMPARE(win.focus(), win.get("Edit3"));
    win.typeHere(typed.quantity);
    win.enter();
    // An exit goes from the quantity to the cost-centre list; an entry goes to the cost, then the
    // supplier.
    if (typed.type == QLatin1String("0")) {
        // The first (only) cost centre, 12.
        QCOMPARE(win.focus(), win.get<QComboBox>("ComboBox1"));
        // Leaving the list copies the chosen centre's code into Edit7.
        win.enter();
        QCOMPARE(win.text("Edit7"), QString("12"));
    } else {
        QCOMPARE(win.focus(), win.get("Edit4"));
        // An empty cost keeps the product cost the window filled in when the code was left.
        if (!typed.cost.isEmpty())
            win.typeHere(typed.cost);
        win.enter();
        if (!typed.supplier.isEmpty()) {
            QCOMPARE(win.focus(), win.get("Edit6"));
            win.typeHere(typed.supplier);
        }
    }
    // Any message shown before Confirme would make the comparison below ambiguous, so none is
    // allowed here.
    QVERIFY(messages().isEmpty());
    // Recording starts only now, so the supplier-update check sees only statements issued by
    // Confirme.
    logon->setRecording(true);
    win.confirme();
    const QStringList statements = logon->takeStatements();

    QCOMPARE(messages(), expected.messages);
    QCOMPARE(ledgerAfter(*logon, before), expected.ledger);
    QCOMPARE(logTexts(*logon), expected.logs);
    // Every log row carries the user and the fixed clock's timestamp, in day/month/year order.
    for (const auto &r : rows(*logon, "select usuario, data from logs"))
        QCOMPARE(r, (QVariantList{"MARIA", "14/05/26 10:30:00"}));
    if (!expected.product.isEmpty()) {
        const auto p = rows(*logon, QStringLiteral("select medio, custo, fornecedor from produtos where codigo = '%1'")
                                        .arg(expected.product));
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0][0].toDouble(), expected.medio);
        QCOMPARE(p[0][1].toDouble(), expected.custo);
        QCOMPARE(p[0][2].toInt(), expected.fornecedor);
    }
    if (!expected.balanceCode.isEmpty())
        QCOMPARE(balanceOf(*logon, expected.balanceCode), expected.balance);
    // Detects the supplier update by its statement prefix, since the stored value alone cannot
    // tell an update to the same supplier from no update.
    bool supplierUpdate = false;
    for (const QString &s : statements)
        supplierUpdate |= s.startsWith(QLatin1String("update produtos set fornecedor = "));
    QCOMPARE(supplierUpdate, expected.supplierUpdate);

    // After the movement the window waits for the next one in the code field;
    // a refused one keeps what was typed.
    QCOMPARE(win.focus(), win.get("Edit1"));
    // VAZIO writes nothing but still counts as done, so it gets the same field reset as a written
    // movement.
    const bool written = !expected.ledger.isEmpty() || typed.code == QLatin1String("/VAZIO");
    if (written) {
        QCOMPARE(win.text("Edit1"), QString());
        QCOMPARE(win.text("Edit3"), QString());
        QCOMPARE(win.text("Edit4"), QString());
        // The history stays, upper-cased, for the next movement, and so does the type when it was
        // typed.
        QCOMPARE(win.text("Edit2"), QString("TESTE"));
        QCOMPARE(win.text("MaskEdit2"), typed.visitType ? typed.type : QString());
    } else {
        // A refused movement keeps the code and quantity so that the operator can correct them.
        QVERIFY(!win.text("Edit1").isEmpty());
        QCOMPARE(win.text("Edit3"), typed.quantity);
    }
}

namespace {

// The standard company on a fresh database, with MARIA at the keyboard.
struct World
{
    // root is declared before logon, so it is constructed first and connect() runs on a live root.
    World() : logon(root.connect())
    {
        CurrentUserName = QStringLiteral("MARIA");
        standardWorld(*logon);
    }
    TestRoot root;
    std::unique_ptr<Database> logon;
};

// From the code field to the quantity, through the Enter chain.
void upToQuantity(Window &win, const QString &code, const QString &type)
{
    // Code, Enter to the date, Enter to the history (typed as teste), Enter to the type, then
    // Enter leaves the type. Only a type of 0 or 1 lets focus reach the quantity.
    win.code(code);
    win.enter();
    win.typeHere(QStringLiteral("teste"));
    win.enter();
    win.typeHere(type);
    win.enter();
}

} // namespace

void TestMovement::exactStatements_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QStringList>("statements");
    // With the setting on, an exit or a kit issues this sum of saida and entrada for the product,
    // limited to the period below.
    const QString sums = "Select sum(saida) as tsai, sum(entrada) as tent from estfic where codigo = ";
    // The period runs from a fixed start date up to today, so rows dated tomorrow fall outside it.
    const QString period = " and ( data between cast('01/01/2001'as date) and cast('05/14/2026' as date))";
    // The log insert as the confirmation spells it, with the fixed clock's timestamp and MARIA.
    const QString log = "insert into  LOGS (id,DATA,HISTORICO,USUARIO) values (\nGEN_ID(LOGS,1),\n'14/05/26 "
                        "10:30:00',\n'%1',\n'MARIA')";
    // The ledger id comes from the ESTFIC generator before the insert, and is then written as a
    // quoted text.
    const QString nextId = "SELECT GEN_ID(ESTFIC,1) AS teste FROM GeraID";
    const QString productInsert = "insert into EstFic (id,codigo,sdata,data,NFiscal,Historico,entrada,saida,ccusto,"
                                  "valor,cliente,Pedido)  values (\n'ID',\n";
    const QString kitInsert = "insert into EstFic (id,codigo,sdata,data,NFiscal,Historico,entrada,saida,ccusto,"
                              "valor,cliente,pedido)  values (\n'ID',\n";

    // Product entry: product read, log, id, insert, then separate updates for average, cost and
    // supplier. Average (10 x 5 + 20 x 5) / 10 = 15.
    QTest::newRow("product entry")
        << Typed{"3", "1", "5", "20", "9"}
        << QStringList{"select * from Produtos where codigo = '000003'",
                       log.arg("Movimentou Produdo Entrada Qt "),
                       nextId,
                       productInsert + "'000003',\n'',\n'05/14/2026',\n'0',\n'TESTE',\n'5.000',\n'0.000',\n'0.000',\n"
                                       "'20.000',\n'0.000',\n'9.000')",
                       "update produtos set medio = '15.000' where codigo = '000003'",
                       "update produtos set Custo = '20.000' where codigo = '000003'",
                       "update produtos set fornecedor = '9' where codigo = '000003'"};
    // Product exit with the setting on: balance check, company read for the setting, product read,
    // log, id, insert. The quantity 2,5 is written as 2.500, the log keeps its first two
    // characters 2, and the value is the product cost 3.500.
    QTest::newRow("product exit")
        << Typed{"1", "0", "2,5", "", ""}
        << QStringList{sums + "'000001'" + period,
                       "select * from Empresa",
                       "select * from Produtos where codigo = '000001'",
                       log.arg("Movimentou Produdo Saida Qt 2,"),
                       nextId,
                       productInsert + "'000001',\n'',\n'05/14/2026',\n'0',\n'TESTE',\n'0.000',\n'2.500',\n'12.000',\n"
                                       "'3.500',\n'0.000',\n'0.000')"};
    // Kit entry: components first, then per component its product, log, dated sums and insert.
    // Even an entry runs the sums here, and the kit code 12 is used exactly as stored.
    QTest::newRow("kit entry")
        << Typed{"/12", "1", "3", "", "9"}
        << QStringList{"select * from KitProd where codigo = '12'",
                       "select * from Produtos where codigo = '000001'",
                       log.arg("Movimentou Produdo Entrada Qt 3,000 [KIT"),
                       sums + "'000001'" + period,
                       nextId,
                       kitInsert + "'000001',\n'',\n'05/14/2026',\n'0',\n'TESTE',\n'3.000',\n'0.000',\n'0.000',\n"
                                   "'3.500',\n'0.000',\n'9.000')"};
}

void TestMovement::exactStatements()
{
    QFETCH(Typed, typed);
    QFETCH(QStringList, statements);
    World world;
    // The setting is turned on so that the exit rows include the balance check.
    forbidNegative(*world.logon, true);
    // Generators are consecutive here, so the next GEN_ID should equal max + 1; the final
    // comparison checks no id was used beyond it.
    const int id = maxLedgerId(*world.logon) + 1;
    statements.replaceInStrings(QStringLiteral("'ID'"), QStringLiteral("'%1'").arg(id));

    Window win;
    upToQuantity(win, typed.code, typed.type);
    win.typeHere(typed.quantity);
    win.enter();
    if (typed.type == QLatin1String("0")) {
        win.enter();
    } else {
        if (!typed.cost.isEmpty())
            win.typeHere(typed.cost);
        win.enter();
        win.typeHere(typed.supplier);
    }
    auto *confirme = win.get<QPushButton>("BitBtn1");
    // Focus moves to Confirme before recording, so statements run when the last field is left are
    // not in the list; the dialogs they raised are discarded.
    win.click(confirme);
    Dialogs::takeShown();
    world.logon->setRecording(true);
    confirme->click();
    // Recording stops right after the click so that the maxLedgerId query below stays out of the
    // list.
    world.logon->setRecording(false);
    QCOMPARE(world.logon->takeStatements(), statements);
    QCOMPARE(maxLedgerId(*world.logon), id);
}

void TestMovement::keyboardOnly()
{
    World world;
    const int before = maxLedgerId(*world.logon);
    Window win;
    QCOMPARE(win.focus(), win.get("Edit1"));
    // Types with key clicks only, into whatever has focus, so each step relies on the Enter chain
    // having moved focus.
    const auto keys = [&win](const char *text) { QTest::keyClicks(win.focus(), QString::fromLatin1(text)); };
    keys("1");
    win.enter();
    // Six digits fill the date mask as 13/05/26, which is stored as the day before Today.
    keys("130526");
    win.enter();
    keys("venda balcao");
    win.enter();
    keys("1");
    win.enter();
    // Quantity typed with a dot, then the cost, then supplier 9, after which Enter reaches
    // Confirme and a further Enter presses it.
    keys("2.5");
    win.enter();
    keys("4.25");
    win.enter();
    keys("9");
    win.enter();
    QCOMPARE(win.focus(), win.get<QPushButton>("BitBtn1"));
    win.enter();

    QCOMPARE(messages(), QStringList());
    const auto r = rows(*world.logon, QStringLiteral("select codigo, data, historico, entrada, saida, valor, pedido, "
                                                     "ccusto from estfic where id > %1")
                                          .arg(before));
    QCOMPARE(r.size(), 1);
    // The history is upper-cased, the supplier 9 lands in pedido, and an entry's cost centre is 0.
    QCOMPARE(r[0], (QVariantList{"000001", QDate(2026, 5, 13), "VENDA BALCAO", 2.5, 0.0, 4.25, 9, 0}));
    const auto p = rows(*world.logon, "select medio, custo, fornecedor from produtos where codigo = '000001'");
    // (100 + 10.625) / 12.5 = 8.85; the cost becomes 4.25 and the supplier 9.
    QCOMPARE(p[0], (QVariantList{8.85, 4.25, 9})); // (10 x 10 + 4,25 x 2,5) / 12,5
    QCOMPARE(logTexts(*world.logon), QStringList{"Movimentou Produdo Entrada Qt "});
    // Ready for the next movement of the day: same date, history and type.
    QCOMPARE(win.focus(), win.get("Edit1"));
    QCOMPARE(win.text("Edit1"), QString());
    QCOMPARE(win.text("MaskEdit1"), QString("13/05/26"));
    QCOMPARE(win.text("Edit2"), QString("VENDA BALCAO"));
    QCOMPARE(win.text("MaskEdit2"), QString("1"));
}

void TestMovement::opening()
{
    World world;
    // Centres added out of code order, so the list's order must come from the query's order by
    // codigo.
    centre(*world.logon, 100, "DIRETORIA");
    centre(*world.logon, 3, "ALMOX");
    Window win;
    QCOMPARE(win.w.windowTitle(), QString(".: Movimenta Estoque :."));
    // The window has a label holding the title text without the dots.
    bool band = false;
    for (QLabel *l : win.w.findChildren<QLabel *>())
        band |= l->text() == QLatin1String("Movimenta Estoque");
    QVERIFY(band);
    QCOMPARE(win.focus(), win.get("Edit1"));
    QCOMPARE(win.text("Edit1"), QString());
    QCOMPARE(win.text("MaskEdit1"), QString("14/05/26"));
    QCOMPARE(win.text("MaskEdit2"), QString());
    // The cost-centre code starts at 0 and the balance label at 0.0, before any code is entered.
    QCOMPARE(win.text("Edit7"), QString("0"));
    QCOMPARE(win.label("Label2")->text(), QString("Nome do Produto"));
    QCOMPARE(win.label("Label11")->text(), QString("(0) Saida / (1) Entrada"));
    QCOMPARE(win.label("Label13")->text(), QString("0.0"));
    QCOMPARE(win.label("Label23")->text(), QString("Nome do Fornecedor"));

    auto *list = win.get<QComboBox>("ComboBox1");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    // Each entry is the code right-aligned to width 10, a dash and the name, in code order.
    QCOMPARE(items, (QStringList{"         3 - ALMOX", "        12 - OFICINA", "       100 - DIRETORIA"}));
    QCOMPARE(list->currentIndex(), 0);
    // The list is 21 wide while unfocused; costCentreList sees it widen to 240 on focus and go to
    // 31 after.
    QCOMPARE(list->width(), 21);

    // On opening the supplier, centre, lot and search controls stay hidden until the type decides
    // which apply.
    for (const char *hidden : {"Edit6", "Edit7", "ComboBox1", "SpeedButton2", "SpeedButton3", "Edit8", "Label20"})
        QVERIFY2(!win.get<QWidget>(hidden)->isVisible(), hidden);
    for (const char *shown : {"Edit1", "SpeedButton1", "Edit5", "Edit3", "Edit4", "Label13"})
        QVERIFY2(win.get<QWidget>(shown)->isVisible(), shown);

    const QList<QPair<const char *, QString>> buttons = {{"BitBtn1", "Confirme"},
                                                         {"BitBtn2", "Retornar"},
                                                         {"BitBtn3", "Nao Confirmar"},
                                                         {"BitBtn4", "Entrada Varios Itens"},
                                                         {"BitBtn5", "Saida Varios Itens"}};
    for (const auto &b : buttons)
        QCOMPARE(win.get<QPushButton>(b.first)->text(), b.second);
    QCOMPARE(win.get("Edit1")->toolTip(), QString("Codigo do Produto"));
    QCOMPARE(win.get("MaskEdit2")->toolTip(), QString("informe 0 para saida e 1 para entrada "));
    QCOMPARE(win.get("Edit4")->toolTip(), QString("Custo do produto, \"só usar a virgula para separar centavos\""));
    // The history and lot columns hold 30 and 9 characters.
    QCOMPARE(win.get("Edit2")->maxLength(), 30);
    QCOMPARE(win.get("Edit8")->maxLength(), 9);
    // The shared Genero query must be left ordered by code, which the list order above relies on.
    QCOMPARE(world.logon->Genero.sql(), QString("select * from genero order by codigo"));
    QCOMPARE(messages(), QStringList());
}

void TestMovement::shownBalance_data()
{
    // Each move is placed relative to Today, so a positive third value dates the row in the
    // future.
    QTest::addColumn<QList<QList<double>>>("moves"); // entrada, saida, days from today
    QTest::addColumn<QString>("shown");
    // With no rows the label shows 0, unlike the 0.0 it holds before any code or for a kit.
    QTest::newRow("no rows") << QList<QList<double>>{} << "0";
    // The label uses a comma and one decimal: 12,25 shows as 12,3, while a whole 5 shows as 5.
    QTest::newRow("12,25 rounds to one decimal") << QList<QList<double>>{{12.25, 0, -1}} << "12,3";
    QTest::newRow("a whole number") << QList<QList<double>>{{5, 0, -3}} << "5";
    QTest::newRow("entries and exits") << QList<QList<double>>{{10, 0, -2}, {0, 2.5, -1}} << "7,5";
    QTest::newRow("negative") << QList<QList<double>>{{0, 3, -1}} << "-3";
    // The label counts the future row, 5 + 5 = 10, unlike the exit check, which stops at today.
    QTest::newRow("rows dated in the future count") << QList<QList<double>>{{5, 0, -1}, {5, 0, 1}} << "10";
}

void TestMovement::shownBalance()
{
    QFETCH(QList<QList<double>>, moves);
    QFETCH(QString, shown);
    World world;
    product(*world.logon, "000010", "CHAVE", 3.5, 0, 9, 0, "B2");
    for (const auto &m : moves)
        ledger(*world.logon, "000010", Today.addDays(int(m[2])), m[0], m[1]);
    Window win;
    win.code("10");
    QCOMPARE(win.label("Label13")->text(), shown);
    QCOMPARE(win.label("Label2")->text(), QString("CHAVE"));
    QCOMPARE(win.label("Label5")->text(), QString("B2"));
    // The cost is shown with four decimals and a comma.
    QCOMPARE(win.text("Edit4"), QString("3,5000"));
    QCOMPARE(win.text("Edit6"), QString("9"));
    QCOMPARE(win.label("Label23")->text(), QString("FORNECEDOR NOVE"));
    QCOMPARE(messages(), QStringList());
}

void TestMovement::codeNormalisation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    // All-digit codes are zero-filled to six digits: 12 becomes 000012.
    QTest::newRow("12") << "12" << "000012" << true;
    QTest::newRow("letters") << "ABC" << "ABC" << true;
    // Blanks are trimmed before zero-filling. 000007 then is not a product in this world, so the
    // lookup fails.
    QTest::newRow("blanks around") << " 7 " << "000007" << false;
    // The minus sign is kept ahead of the zero-filled digits.
    QTest::newRow("negative") << "-5" << "-000005" << false;
    // A seven-digit code is left as typed, and a code with a letter is upper-cased but not
    // zero-filled.
    QTest::newRow("seven digits") << "1234567" << "1234567" << false;
    QTest::newRow("digits and a letter") << "12a" << "12A" << false;
}

void TestMovement::codeNormalisation()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(bool, found);
    World world;
    product(*world.logon, "000012", "DOZE", 1, 1, 7);
    product(*world.logon, "ABC", "LETRAS", 1, 1, 7);
    Window win;
    win.code(typed);
    QCOMPARE(win.text("Edit1"), code);
    QCOMPARE(messages(), found ? QStringList() : QStringList{NotFound});
    // Found moves on to the date; not found keeps focus in the code field.
    QCOMPARE(win.focus(), found ? win.get("MaskEdit1") : win.get("Edit1"));
}

void TestMovement::emptyCodeMovesToRetornar()
{
    World world;
    Window win;
    // Leaving the code field empty is not an error; focus goes to Retornar with no message.
    win.code(QString());
    QCOMPARE(win.focus(), win.get<QPushButton>("BitBtn2"));
    QCOMPARE(messages(), QStringList());
    // Enter on "Retornar" goes on to the date; it does not close the window.
    win.enter();
    QCOMPARE(win.focus(), win.get("MaskEdit1"));
    QVERIFY(win.w.isVisible());
}

void TestMovement::kitCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // empty: not found
    QTest::addColumn<QString>("cost");
    // Kit codes are upper-cased, so festa finds FESTA, and the name gets a [KIT] prefix.
    QTest::newRow("kit") << "/festa" << "[KIT] KIT FESTA" << "12,5000";
    // Kit codes are what the kit register stored, never zero-filled.
    QTest::newRow("numeric kit code as typed") << "/12" << "[KIT] KIT DOZE" << "3,0000";
    // Blanks after the slash are dropped, so / 12 finds kit 12.
    QTest::newRow("blanks after the slash") << "/ 12" << "[KIT] KIT DOZE" << "3,0000";
    QTest::newRow("unknown kit") << "/NADA" << "" << "";
    // A slash with nothing after it is looked up and not found.
    QTest::newRow("slash alone") << "/" << "" << "";
}

void TestMovement::kitCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, cost);
    World world;
    Window win;
    // A product first, so that the fields hold its supplier and balance.
    win.code("1");
    QCOMPARE(win.label("Label13")->text(), QString("10"));
    win.code(typed);
    if (name.isEmpty()) {
        QCOMPARE(messages(), QStringList{NotFound});
        QCOMPARE(win.focus(), win.get("Edit1"));
        return;
    }
    QCOMPARE(messages(), QStringList());
    QCOMPARE(win.label("Label2")->text(), name);
    QCOMPARE(win.text("Edit4"), cost);
    // A kit clears the product's supplier and resets the balance label to 0.0.
    QCOMPARE(win.text("Edit6"), QString());
    QCOMPARE(win.label("Label13")->text(), QString("0.0"));
}

void TestMovement::typeField_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption"); // empty: the focus stays in the type field
    // Only 0 and 1 let focus leave the type field; 2 or blank keep it there without a message.
    QTest::newRow("2") << "2" << "";
    QTest::newRow("blank") << "" << "";
    QTest::newRow("entry") << "1" << "Entrada";
    QTest::newRow("exit") << "0" << "Saida";
}

void TestMovement::typeField()
{
    QFETCH(QString, type);
    QFETCH(QString, caption);
    World world;
    Window win;
    upToQuantity(win, "1", type);
    if (caption.isEmpty()) {
        QCOMPARE(win.focus(), win.get("MaskEdit2"));
        QCOMPARE(win.label("Label11")->text(), QString("(0) Saida / (1) Entrada"));
        // Not by a click elsewhere either.
        win.click(win.get("Edit2"));
        QCOMPARE(win.focus(), win.get("MaskEdit2"));
        QCOMPARE(messages(), QStringList());
        return;
    }
    const bool exit = type == QLatin1String("0");
    QCOMPARE(win.focus(), win.get("Edit3"));
    QCOMPARE(win.label("Label11")->text(), caption);
    // Both types show the supplier field and its search button.
    QVERIFY(win.get("Edit6")->isVisible());
    QVERIFY(win.get<QToolButton>("SpeedButton2")->isVisible());
    // Only an exit shows the cost-centre code and list.
    QCOMPARE(win.get("Edit7")->isVisible(), exit);
    QCOMPARE(win.get<QComboBox>("ComboBox1")->isVisible(), exit);
    // An exit is valued at the product's cost: shown, not typed.
    QCOMPARE(win.get("Edit4")->isEnabled(), !exit);
    QCOMPARE(win.text("Edit4"), QString("3,5000"));
}

void TestMovement::costEnabledAgainOnlyByTheCodeField()
{
    World world;
    Window win;
    // After an exit the cost field is disabled.
    upToQuantity(win, "1", "0");
    QVERIFY(!win.get("Edit4")->isEnabled());
    // Changing the type back to an entry relabels the field but leaves the cost disabled.
    win.click(win.get("MaskEdit2"));
    win.typeHere("1");
    win.enter();
    QCOMPARE(win.label("Label11")->text(), QString("Entrada"));
    QVERIFY(!win.get("Edit4")->isEnabled());
    // Only focusing the code field enables the cost again.
    win.click(win.get("Edit1"));
    QVERIFY(win.get("Edit4")->isEnabled());
}

void TestMovement::costCentreList()
{
    World world;
    centre(*world.logon, 3, "ALMOX");
    centre(*world.logon, 100, "DIRETORIA");
    Window win;
    upToQuantity(win, "1", "0");
    // After quantity 1, Enter reaches the centre list with three centres: 3, 12 and 100.
    win.typeHere("1");
    win.enter();
    auto *list = win.get<QComboBox>("ComboBox1");
    QCOMPARE(win.focus(), list);
    QCOMPARE(list->width(), 240);
    // Index 1 is centre 12, since the list is in code order.
    list->setCurrentIndex(1);
    QCOMPARE(list->currentText(), QString("        12 - OFICINA"));
    win.enter();
    QCOMPARE(win.focus(), win.get("Edit7"));
    QCOMPARE(list->width(), 31);
    QCOMPARE(win.text("Edit7"), QString("12"));
    // From the centre code, Enter goes to the customer field and shows the centre's name.
    win.enter();
    QCOMPARE(win.focus(), win.get("Edit5"));
    QCOMPARE(win.label("Label16")->text(), QString("OFICINA"));
}

void TestMovement::costCentreCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("known") << "12" << "12" << "OFICINA";
    // Unknown, non-numeric or decimal centre codes become 0 with an empty name, and focus still
    // moves on.
    QTest::newRow("unknown") << "99" << "0" << "";
    QTest::newRow("letters") << "AB" << "0" << "";
    QTest::newRow("decimal") << "12,5" << "0" << "";
}

void TestMovement::costCentreCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    World world;
    Window win;
    upToQuantity(win, "1", "0");
    win.typeHere("1");
    win.enter();
    win.enter();
    win.typeHere(typed);
    win.enter();
    QCOMPARE(win.focus(), win.get("Edit5"));
    QCOMPARE(win.text("Edit7"), code);
    QCOMPARE(win.label("Label16")->text(), name);
    QCOMPARE(messages(), QStringList()); // an unknown centre is silently 0
}

void TestMovement::lotsBecomeZero()
{
    World world;
    const int before = maxLedgerId(*world.logon);
    // Three extra rows for PARAFUSO with lots null, empty and L1.
    ledger(*world.logon, "000001", Yesterday, 1, 0, "null");
    ledger(*world.logon, "000001", Yesterday, 1, 0, "''");
    ledger(*world.logon, "000001", Yesterday, 1, 0, "'L1'");
    Window win;
    // Leaving the code field for PORCA rewrote the null and empty lots of PARAFUSO's rows too, so
    // the rewrite is not limited to the product entered.
    win.code("2");
    const auto lots = [&] {
        QStringList out;
        for (const auto &r : rows(*world.logon, QStringLiteral("select sdata from estfic where id > %1 order by id")
                                                    .arg(before)))
            out << (r[0].isNull() ? QStringLiteral("null") : r[0].toString());
        return out;
    };
    QCOMPARE(lots(), (QStringList{"0", "0", "L1"}));

    // The window records its movements without a lot: they become "0" too.
    win.enter();
    win.enter();
    win.typeHere("1");
    win.enter();
    win.typeHere("1");
    win.confirme();
    // The window's own row is written with an empty lot.
    QCOMPARE(lots().last(), QString());
    // The next code entry turns that empty lot into 0 as well.
    win.code("2");
    QCOMPARE(lots().last(), QString("0"));
}

void TestMovement::supplierField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // empty: unknown, the product's supplier comes back
    QTest::newRow("known") << "9" << "FORNECEDOR NOVE";
    QTest::newRow("unknown") << "8" << "";
    // Letters and decimals count as unknown suppliers.
    QTest::newRow("letters") << "AB" << "";
    QTest::newRow("decimal") << "9,5" << "";
}

void TestMovement::supplierField()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    World world;
    Window win;
    upToQuantity(win, "1", "1");
    win.typeHere("1");
    win.enter();
    // From the cost, Enter goes to the supplier field, visible for an entry.
    win.enter();
    QCOMPARE(win.focus(), win.get("Edit6"));
    QVERIFY(win.get<QToolButton>("SpeedButton2")->isVisible());
    win.typeHere(typed);
    win.enter();
    QCOMPARE(win.label("Label23")->text(), name);
    if (name.isEmpty()) {
        // An unknown supplier shows a message, puts back the product's supplier 7 and keeps focus
        // there.
        QCOMPARE(messages(), QStringList{"        Fornecedor não Localizado          "});
        QCOMPARE(win.text("Edit6"), QString("7"));
        QCOMPARE(win.focus(), win.get("Edit6"));
    } else {
        QCOMPARE(messages(), QStringList());
        QCOMPARE(win.text("Edit6"), typed);
        // A known supplier moves focus straight to Confirme.
        QCOMPARE(win.focus(), win.get<QPushButton>("BitBtn1"));
    }
}

void TestMovement::customerField()
{
    World world;
    customer(*world.logon, 5, "CLIENTE CINCO");
    Window win;
    upToQuantity(win, "1", "0");
    win.typeHere("1");
    win.enter();
    // From the list, Enter to the centre code, then Enter to the customer field.
    win.enter();
    win.enter();
    QCOMPARE(win.focus(), win.get("Edit5"));
    QVERIFY(win.get<QToolButton>("SpeedButton3")->isVisible());
    win.typeHere("5");
    win.enter();
    QCOMPARE(win.label("Label15")->text(), QString("CLIENTE CINCO"));
    QCOMPARE(win.focus(), win.get<QPushButton>("BitBtn1"));
    QCOMPARE(messages(), QStringList());

    // An unknown customer opens the customer search at once; the chosen
    // customer (the first by name) fills the field.
    win.click(win.get("Edit5"));
    win.typeHere("8");
    // The queued handler accepts the search dialog as soon as it opens.
    Dialogs::queueModal([](QDialog *search) { search->accept(); });
    win.enter();
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QString("        Cliente não Localizado          "));
    QCOMPARE(shown[1].kind, QString("modal"));
    QCOMPARE(shown[1].caption, QString("Busca"));
    // Existing comment covers the search window. The window must be active again before its focus
    // is checked.
    win.reactivate();
    // Accepting picks the first customer by name: CLIENTE CINCO sorts before CLIENTE TRES.
    QCOMPARE(win.text("Edit5"), QString("5"));
    QCOMPARE(win.label("Label15")->text(), QString("CLIENTE CINCO"));
    QCOMPARE(win.focus(), win.get("Edit5"));
}

void TestMovement::productSearch()
{
    World world;
    Window win;
    // Accepting the product search picks the first product by name, with no code typed.
    Dialogs::queueModal([](QDialog *search) { search->accept(); });
    win.get<QToolButton>("SpeedButton1")->click();
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, QString("Localiza Produto"));
    win.reactivate();
    // The first product by name.
    QCOMPARE(win.text("Edit1"), QString("000003"));
    // ARRUELA sorts first among the five products.
    QCOMPARE(win.label("Label2")->text(), QString("ARRUELA"));
    QCOMPARE(win.focus(), win.get("Edit1"));
    win.enter();
    // The balance label is filled only when the code field is left by Enter.
    QCOMPARE(win.label("Label13")->text(), QString("5"));
}

void TestMovement::naoConfirmar()
{
    World world;
    const int before = maxLedgerId(*world.logon);
    Window win;
    upToQuantity(win, "1", "1");
    win.typeHere("5");
    auto *nao = win.get<QPushButton>("BitBtn3");
    // Nao Confirmar clears every field; the date mask keeps only its slashes.
    win.click(nao);
    nao->click();
    for (const char *field : {"Edit1", "Edit2", "Edit3", "Edit4", "MaskEdit1", "MaskEdit2"})
        QVERIFY2(win.text(field).remove(QLatin1Char('/')).isEmpty(), field);
    QCOMPARE(win.focus(), win.get("Edit1"));
    // Nothing is written and nothing is logged.
    QCOMPARE(maxLedgerId(*world.logon), before);
    QCOMPARE(logTexts(*world.logon), QStringList());

    // Without a date, the movement is dated today.
    upToQuantity(win, "1", "1");
    win.typeHere("5");
    win.confirme();
    QCOMPARE(scalar(*world.logon, QStringLiteral("select data from estfic where id = %1").arg(before + 1)).toDate(),
             Today);
    // After the movement the empty date field is refilled with today.
    QCOMPARE(win.text("MaskEdit1"), QString("14/05/26"));
}

void TestMovement::retornarClosesSharedQueries()
{
    World world;
    Window win;
    win.code("1");
    // Looking up a product leaves the shared Produtos query open.
    QVERIFY(world.logon->Produtos.active());
    auto *retornar = win.get<QPushButton>("BitBtn2");
    win.click(retornar);
    retornar->click();
    // Retornar hides the window and closes both shared queries.
    QVERIFY(!win.w.isVisible());
    QVERIFY(!world.logon->Produtos.active());
    QVERIFY(!world.logon->Atualiza.active());
}

void TestMovement::severalItemButtons()
{
    World world;
    Window win;
    // "Entrada Varios Itens" opens the invoice window, "Saida Varios Itens" the several-exits window.
    const QList<QPair<const char *, QString>> buttons = {{"BitBtn4", "TFormNFEntrada"}, {"BitBtn5", "TFormNFSaida"}};
    // The modal's recorded text is the class name of the window it opened; the movement window
    // stays open.
    for (const auto &[button, form] : buttons) {
        win.get<QPushButton>(button)->click();
        const auto shown = Dialogs::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QString("modal"));
        QCOMPARE(shown[0].text, form);
        QVERIFY(win.w.isVisible());
    }
}

void TestMovement::unknownProductRefused()
{
    World world;
    Window win;
    win.code("999");
    QCOMPARE(messages(), QStringList{NotFound});
    QCOMPARE(win.focus(), win.get("Edit1"));
    // "Confirme" all the same: refused before anything is written.
    win.get<QPushButton>("BitBtn1")->click();
    QCOMPARE(messages(), QStringList{NotFound});
    QCOMPARE(win.focus(), win.get("Edit1"));
    // The field keeps the zero-filled code for correction.
    QCOMPARE(win.text("Edit1"), QString("000999"));

    // The same straight through the confirmation: no row with an empty code.
    MovementFields f;
    f.code = "999";
    f.date = "14/05/26";
    f.type = "1";
    f.quantity = "5";
    f.cost = "2";
    f.balance = "0";
    // The confirmation zero-fills the code, finds no product and stops; it writes no row under an
    // empty or zero-filled code, and no log.
    const ConfirmResult result = confirmMovement(*world.logon, f);
    QCOMPARE(result.outcome, ConfirmResult::ProductNotFound);
    QCOMPARE(messages(), QStringList{NotFound});
    QCOMPARE(scalar(*world.logon, "select count(*) from estfic where coalesce(codigo, '') in ('', '000999')").toInt(),
             0);
    QCOMPARE(logTexts(*world.logon), QStringList());
}

void TestMovement::decimalCodesRepairedBeforeWriting_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("costCentre");
    QTest::addColumn<QString>("row");
    // Supplier 1,5 becomes 0 in pedido and in the product's supplier, while customer 3 goes into
    // cliente.
    QTest::newRow("supplier 1,5 on an entry") << "1" << "1,5" << "3" << "0" << "000001 e2 s0 v4 cc0 p0 c3";
    // Customer 2,5 becomes 0; the valid supplier 9 stays.
    QTest::newRow("customer 2,5") << "1" << "9" << "2,5" << "0" << "000001 e2 s0 v4 cc0 p9 c0";
    // An exit's pedido is 0 whatever supplier is given; centre 1,5 becomes 0.
    QTest::newRow("cost centre 1,5 on an exit") << "0" << "9" << "3" << "1,5" << "000001 e0 s2 v4 cc0 p0 c3";
    // Eleven digits are more than a 32-bit int holds (2147483647), so the supplier becomes 0.
    QTest::newRow("beyond an integer") << "1" << "99999999999" << "3" << "0" << "000001 e2 s0 v4 cc0 p0 c3";
}

void TestMovement::decimalCodesRepairedBeforeWriting()
{
    QFETCH(QString, type);
    QFETCH(QString, supplier);
    QFETCH(QString, customer);
    QFETCH(QString, costCentre);
    QFETCH(QString, row);
    World world;
    const int before = maxLedgerId(*world.logon);
    MovementFields f;
    f.code = "000001";
    f.date = "14/05/26";
    f.type = type;
    f.quantity = "2";
    f.cost = "4";
    f.supplier = supplier;
    f.customer = customer;
    f.costCentre = costCentre;
    // Balance 10 is the value the window would show for PARAFUSO.
    f.balance = "10";
    const ConfirmResult result = confirmMovement(*world.logon, f);
    QCOMPARE(result.outcome, ConfirmResult::Recorded);
    QCOMPARE(ledgerAfter(*world.logon, before), QStringList{row});
    QCOMPARE(logTexts(*world.logon).size(), 1);
    // The customer code is also written to nfiscal, with 0 when the code is not accepted.
    QCOMPARE(scalar(*world.logon, QStringLiteral("select nfiscal from estfic where id > %1").arg(before)).toString(),
             customer == QLatin1String("3") ? QString("3") : QString("0"));
    // Only an entry updates the product's supplier, to 9 or else 0.
    if (type == QLatin1String("1"))
        QCOMPARE(scalar(*world.logon, "select fornecedor from produtos where codigo = '000001'").toString(),
                 supplier == QLatin1String("9") ? QString("9") : QString("0"));
    // Cleared, so that a second "Confirme" has nothing to record.
    QCOMPARE(f.code, QString());
    QCOMPARE(f.quantity, QString());
}

void TestMovement::secondConfirmeWritesNothing()
{
    World world;
    const int before = maxLedgerId(*world.logon);
    Window win;
    upToQuantity(win, "1", "1");
    win.typeHere("2");
    win.confirme();
    // The second click finds an empty code and shows the not-found message instead of writing.
    win.confirme();
    QCOMPARE(messages(), QStringList{NotFound});
    QCOMPARE(ledgerAfter(*world.logon, before).size(), 1);
    QCOMPARE(logTexts(*world.logon).size(), 1);
}

void TestMovement::exitWithoutQuantityWhenForbidden()
{
    World world;
    forbidNegative(*world.logon, true);
    const int before = maxLedgerId(*world.logon);
    Window win;
    upToQuantity(win, "1", "0");
    // Enter from the empty quantity goes on without a value; Confirme then has to check an empty
    // exit quantity.
    win.enter();
    win.confirme();
    // The check cannot weigh a quantity that is no number: the conversion
    // error is shown and nothing is written.
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    QCOMPARE(maxLedgerId(*world.logon), before);
    QCOMPARE(logTexts(*world.logon), QStringList());
    // A refused movement leaves the code in place.
    QCOMPARE(win.text("Edit1"), QString("000001"));
}

void TestMovement::longTextsCutToTheirColumns()
{
    World world;
    const QString longText = QStringLiteral("HISTORICO COM MAIS DE TRINTA CARACTERES");
    Window win;
    win.code("1");
    win.enter();
    win.typeHere(longText);
    // The history field itself accepts only the first 30 characters.
    QCOMPARE(win.text("Edit2"), longText.left(30));

    const int before = maxLedgerId(*world.logon);
    MovementFields f;
    // Code 1 is zero-filled by the confirmation to 000001.
    f.code = "1";
    f.date = "14/05/26";
    f.type = "1";
    f.quantity = "1";
    f.cost = "1";
    f.history = longText;
    // The lot is trimmed and then cut to 9: LOTE-ABCDEFGH becomes LOTE-ABCD.
    f.lot = " LOTE-ABCDEFGH ";
    f.balance = "10";
    // Text given directly to the confirmation is cut too, so an over-long history is stored as its
    // first 30 characters.
    QCOMPARE(confirmMovement(*world.logon, f).outcome, ConfirmResult::Recorded);
    const auto r = rows(*world.logon, QStringLiteral("select historico, sdata from estfic where id > %1").arg(before));
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0], (QVariantList{longText.left(30), "LOTE-ABCD"}));
}

// The project's main macro runs the TestMovement slots.
TAMBLO_TEST_MAIN(TestMovement)
#include "tst_movement.moc"
