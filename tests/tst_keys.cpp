// The keyboard alone drives every window: Enter along the chain and on the
// focused button, Esc only where it means something, "*" for passwords.
#include "tests/support/TestEnv.h"

#include "app/LoginWindow.h"
#include "app/NetworkSetupWindow.h"
#include "app/SupervisorWindow.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Paths.h"
#include "movements/InvoiceEntryWindow.h"
#include "movements/SeveralExitsWindow.h"
#include "purchasing/PurchaseOrderPicker.h"
#include "purchasing/PurchaseOrderWindow.h"
#include "registries/CostCentresWindow.h"
#include "registries/FamiliesWindow.h"
#include "registries/InitialStockWindow.h"
#include "registries/KitItemsWindow.h"
#include "registries/KitsWindow.h"
#include "registries/ProductPicker.h"
#include "registries/ProductWindow.h"
#include "registries/SuppliersWindow.h"
#include "ui/CalendarWindow.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Reads the first value the query returns as an int; a value that cannot convert, such as a null,
// becomes 0, which the checks below treat as "no rows".
int count(Database &logon, const QString &sql) { return scalar(logon, sql).toInt(); }

// Shows the window and makes it the active one, so that keys go where the
// operator's would: to the focused widget.
bool show(QWidget *w)
{
    // Keys are sent to whichever widget holds focus, so the window must be the active one first,
    // or they would go nowhere.
    w->show();
    w->activateWindow();
    // qWaitFor keeps processing events until the window is active or its default timeout of five
    // seconds runs out, and returns false in the second case. That is why every caller wraps this
    // in QVERIFY.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// Null when no widget in the application has focus, for example after the last window has closed.
QWidget *focused() { return QApplication::focusWidget(); }

// Each item is typed into the focused widget; "<Return>", "<Enter>" (the
// keypad's), "<Tab>" and "<Esc>" are keys.
void typeKeys(const QStringList &keys)
{
    // The target is looked up again for each item because a Return can move focus to the next
    // field or close the window. Later keys must reach wherever focus went.
    for (const QString &k : keys) {
        QWidget *target = focused();
        // QVERIFY2 inside a void helper only returns from the helper, but the test is already
        // marked failed.
        QVERIFY2(target, qPrintable("no focus before " + k));
        // Only these exact four tokens are keys; any other string, even one like "<Return> ", is
        // typed character by character by keyClicks.
        if (k == "<Return>")
            QTest::keyClick(target, Qt::Key_Return);
        else if (k == "<Enter>")
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        else if (k == "<Tab>")
            QTest::keyClick(target, Qt::Key_Tab);
        else if (k == "<Esc>")
            QTest::keyClick(target, Qt::Key_Escape);
        else
            QTest::keyClicks(target, k);
    }
}

void focusOn(QWidget *w, const char *name)
{
    // findChild searches every descendant by object name, not just direct children, so the name
    // must be unique in the window.
    auto *child = w->findChild<QWidget *>(QString::fromLatin1(name));
    QVERIFY2(child, name);
    // TabFocusReason makes the field react as if the operator tabbed into it; a QLineEdit selects
    // its whole text then, so the first typed text replaces it.
    child->setFocus(Qt::TabFocusReason);
}

void addProduct(Database &logon, const QString &code, const QString &name)
{
    // The code and name are pasted into the SQL unquoted by arg, so they must not contain a single
    // quote; the id comes from the PRODUTO generator and the cost is always 2.
    logon.runStatement(QStringLiteral("insert into produtos (id, codigo, nome, custo) values (GEN_ID(PRODUTO,1), '%1', '%2', 2)")
                           .arg(code, name),
                       false);
}

// A window, how it is readied, and what its button does once pressed by Enter.
struct Scenario
{
    // Builds the window unshown; the caller takes ownership of the returned pointer.
    std::function<QDialog *()> open;
    // Runs after the window is shown and active, putting focus where the key chain starts.
    std::function<void(QDialog *)> ready;
    // Checks, after all keys are typed, that the final Enter on the button had its effect, in the
    // database or in the dialog's result and globals.
    std::function<bool(Database &, QDialog *)> done;
};

QHash<QString, Scenario> scenarios()
{
    // The table is rebuilt on each call; value() on a name not in it yields a Scenario whose
    // functions are empty, and calling those would throw bad_function_call.
    QHash<QString, Scenario> s;
    s["families"] = {[] { return new FamiliesWindow(nullptr); }, [](QDialog *w) { focusOn(w, "Edit1"); },
                     [](Database &db, QDialog *) {
                         // Lower-case text is typed but upper-case is expected, so the check also
                         // covers the window's case conversion.
                         return count(db, "select count(*) from tipos where codigo = 7 and nome = 'FERRAGENS'") == 1;
                     }};
    s["cost centres"] = {[] { return new CostCentresWindow(nullptr); }, [](QDialog *w) { focusOn(w, "Edit1"); },
                         [](Database &db, QDialog *) {
                             return count(db, "select count(*) from genero where codigo = 7 and genero = 'FERRAGENS'")
                                 == 1;
                         }};
    // "Novo Kit" itself is pressed with Enter.
    s["kits"] = {[] { return new KitsWindow(nullptr); }, [](QDialog *w) { focusOn(w, "BitBtn1"); },
                 [](Database &db, QDialog *) {
                     // The typed "12,50" must be stored as 12.5, so the decimal comma is parsed;
                     // code and name are typed lower-case and expected upper-case.
                     return count(db, "select count(*) from kitmaster where codigo = 'ALM001' and nome = 'ALMOCO' "
                                      "and valot = 12.5")
                         == 1;
                 }};
    s["composition"] = {[] {
                            auto *w = new KitItemsWindow(nullptr);
                            // The kit must be set before the window is shown; K1 is the kit row
                            // the test inserts before opening it.
                            w->setKit("K1", "KIT", "0,00");
                            return w;
                        },
                        [](QDialog *w) { focusOn(w, "BitBtn1"); },
                        [](Database &db, QDialog *) {
                            // Only "12" is typed, yet '000012' is expected, so the product code is
                            // padded to six digits on entry.
                            return count(db, "select count(*) from kitprod where codigo = 'K1' and codprod = '000012' "
                                             "and quant = 0.125")
                                == 1;
                        }};
    s["login"] = {[] { return new LoginWindow(nullptr); }, [](QDialog *w) { focusOn(w, "Edit1"); },
                  [](Database &db, QDialog *w) {
                      // All three effects of a successful login are required: the dialog accepted,
                      // the current user global set, and exactly one log row starting with
                      // 'Entrou'.
                      return w->result() == QDialog::Accepted && CurrentUserName == "KESTRUM"
                          && count(db, "select count(*) from logs where historico starting with 'Entrou'") == 1;
                  }};
    s["supervisor"] = {[] { return new SupervisorWindow(nullptr); }, [](QDialog *w) { focusOn(w, "Edit1"); },
                       [](Database &, QDialog *w) {
                           // The supervisor's rights and master flag are copied into globals on
                           // acceptance; the check compares them with the values the test's
                           // credentials must give.
                           return w->result() == QDialog::Accepted && OverrideRights == 127 && OverrideIsMaster == "S";
                       }};
    s["network setup"] = {[] { return new NetworkSetupWindow(nullptr); },
                          [](QDialog *w) {
                              focusOn(w, "Edit1");
                              // Clearing the field makes the typed value its whole content,
                              // whatever was prefilled.
                              w->findChild<QLineEdit *>("Edit1")->clear();
                          },
                          [](Database &, QDialog *w) {
                              QFile file(NetworkSetupWindow::setupFile());
                              // The file is opened only when the dialog was accepted, since &&
                              // stops at the first false; trimmed() drops the line ending before
                              // comparing.
                              return w->result() == QDialog::Accepted && file.open(QIODevice::ReadOnly)
                                  && file.readLine().trimmed() == "192.168.0.10";
                          }};
    s["initial stock"] = {[] {
                              // These globals are set before the window is built, and the done
                              // check looks for the row under this product code and date.
                              SelectedCode = "000012";
                              InitialStockDate = QDate(2026, 5, 14);
                              return new InitialStockWindow(nullptr, nullptr);
                          },
                          [](QDialog *w) { focusOn(w, "MaskEdit1"); },
                          [](Database &db, QDialog *w) {
                              // The 5 typed as quantity must land in the entrada column under the
                              // preset code and date.
                              return w->result() == QDialog::Accepted
                                  && count(db, "select count(*) from estfic where codigo = '000012' and entrada = 5 "
                                               "and data = '2026-05-14'")
                                  == 1;
                          }};
    return s;
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    void enterAlongTheChainAndOnTheButton_data();
    void enterAlongTheChainAndOnTheButton();
    void enterInDataMovesToTheQuantity();
    void aButtonMadeAnyWayTakesNoEnterFromAField();
    void escapeOnlyWhereItMeansSomething_data();
    void escapeOnlyWhereItMeansSomething();
    void passwordsShowStars_data();
    void passwordsShowStars();
};

void TestKeys::enterAlongTheChainAndOnTheButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("keys");
    // The first Return moves from code to name, the second from name to the button, and the third
    // presses it.
    QTest::newRow("families") << "families" << QStringList{"7", "<Return>", "ferragens", "<Return>", "<Return>"};
    QTest::newRow("families, keypad Enter")
        << "families" << QStringList{"7", "<Enter>", "ferragens", "<Enter>", "<Enter>"};
    QTest::newRow("cost centres") << "cost centres" << QStringList{"7", "<Return>", "ferragens", "<Return>", "<Return>"};
    QTest::newRow("kits") << "kits"
                          << QStringList{"<Return>", "alm001", "<Return>", "almoco", "<Return>", "12,50", "<Return>",
                                         "<Return>"};
    QTest::newRow("composition") << "composition" << QStringList{"<Return>", "12", "<Return>", "0,125", "<Return>",
                                                                  "<Return>"};
    // Tab, not Return, takes focus from the password field to the button here, and the final
    // Return presses the button.
    QTest::newRow("login, Confirmar reached with Tab")
        << "login" << QStringList{"kestrum", "<Return>", "7358", "<Tab>", "<Return>"};
    QTest::newRow("supervisor, &Confirma reached with Tab")
        << "supervisor" << QStringList{"kestrum", "<Return>", "7358", "<Tab>", "<Return>"};
    QTest::newRow("network setup") << "network setup" << QStringList{"192.168.0.10", "<Tab>", "<Return>"};
    // The first Return leaves the date field for the quantity field; the final Return presses the
    // focused button.
    QTest::newRow("initial stock") << "initial stock" << QStringList{"<Return>", "5", "<Return>", "<Return>"};
}

void TestKeys::enterAlongTheChainAndOnTheButton()
{
    QFETCH(QString, window);
    QFETCH(QStringList, keys);
    TestRoot root;
    auto logon = root.connect();
    // Both the product and the kit are inserted for every row, so each scenario finds the data its
    // check needs.
    addProduct(*logon, "000012", "PARAFUSO");
    logon->runStatement("insert into kitmaster (id, codigo, nome) values (GEN_ID(KITMASTER,1), 'K1', 'KIT')", false);
    const Scenario scenario = scenarios().value(window);
    // The unique_ptr deletes the window when the row ends, even after a failed check.
    std::unique_ptr<QDialog> w(scenario.open());
    QVERIFY(show(w.get()));
    scenario.ready(w.get());
    typeKeys(keys);
    QVERIFY2(scenario.done(*logon, w.get()), qPrintable(window));
    // takeShown hands over every message the run produced; any of kind "error" fails the row and
    // reports the message's text.
    for (const auto &s : Dialogs::takeShown())
        QVERIFY2(s.kind != "error", qPrintable(s.text));
}

void TestKeys::enterInDataMovesToTheQuantity()
{
    TestRoot root;
    auto logon = root.connect();
    SelectedCode = "000012";
    InitialStockDate = QDate(2026, 5, 14);
    InitialStockWindow w(nullptr, nullptr);
    QVERIFY(show(&w));
    focusOn(&w, "MaskEdit1");
    // Return in the date field must only move focus: the window stays open, focus lands on Edit1,
    // and no estfic row is written.
    typeKeys({"<Return>"});
    // Still open, nothing written: the quantity is yet to be typed.
    QVERIFY(w.isVisible());
    QCOMPARE(focused(), w.findChild<QWidget *>("Edit1"));
    QCOMPARE(count(*logon, "select count(*) from estfic"), 0);
    w.close();
}

void TestKeys::aButtonMadeAnyWayTakesNoEnterFromAField()
{
    // A window whose buttons are made as Qt makes them by default: the first
    // would become the default and answer Enter typed in any field.
    QDialog w;
    // Every widget is parented to w, so w's destructor frees them at the end of the test.
    auto *layout = new QVBoxLayout(&w);
    auto *field = new QLineEdit(&w);
    auto *ok = new QPushButton("OK", &w);
    auto *other = new QPushButton("Outro", &w);
    layout->addWidget(field);
    layout->addWidget(ok);
    layout->addWidget(other);
    int oks = 0, others = 0;
    // Using w as the connection context ties each lambda's life to the dialog, so they stop firing
    // once it is gone.
    connect(ok, &QPushButton::clicked, &w, [&] { ++oks; });
    connect(other, &QPushButton::clicked, &w, [&] { ++others; });
    QVERIFY(show(&w));
    field->setFocus();
    // Both Return and keypad Enter are typed in the field, and neither button may fire nor the
    // dialog close.
    typeKeys({"abc", "<Return>", "<Enter>"});
    QCOMPARE(oks + others, 0);
    QVERIFY(w.isVisible());
    // With focus on a button, Return must press that button only, not the first one added.
    other->setFocus();
    typeKeys({"<Return>"});
    QCOMPARE(others, 1);
    QCOMPARE(oks, 0);
}

void TestKeys::escapeOnlyWhereItMeansSomething_data()
{
    QTest::addColumn<QString>("window");
    // true only for windows where Esc should dismiss: pickers, the calendar, the message box, and
    // the supervisor's cancel.
    QTest::addColumn<bool>("closes");
    QTest::newRow("product registry") << "product registry" << false;
    QTest::newRow("kits") << "kits" << false;
    QTest::newRow("families") << "families" << false;
    QTest::newRow("initial stock") << "initial stock" << false;
    QTest::newRow("login") << "login" << false;
    QTest::newRow("suppliers") << "suppliers" << false;
    QTest::newRow("purchase orders") << "purchase orders" << false;
    QTest::newRow("invoice entry") << "invoice entry" << false;
    QTest::newRow("several exits") << "several exits" << false;
    QTest::newRow("order list") << "order list" << true;
    QTest::newRow("supervisor: Cancela") << "supervisor" << true;
    QTest::newRow("product search") << "product search" << true;
    QTest::newRow("calendar") << "calendar" << true;
    QTest::newRow("message box") << "message box" << true;
}

void TestKeys::escapeOnlyWhereItMeansSomething()
{
    QFETCH(QString, window);
    QFETCH(bool, closes);
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000012", "PARAFUSO");
    // Any name not matched below falls through to the plain message box.
    std::unique_ptr<QDialog> w;
    if (window == "product registry")
        w = std::make_unique<ProductWindow>(nullptr);
    else if (window == "kits")
        w = std::make_unique<KitsWindow>(nullptr);
    else if (window == "families")
        w = std::make_unique<FamiliesWindow>(nullptr);
    else if (window == "initial stock")
        w = std::make_unique<InitialStockWindow>(nullptr, nullptr);
    else if (window == "login")
        w = std::make_unique<LoginWindow>(nullptr);
    else if (window == "supervisor")
        w = std::make_unique<SupervisorWindow>(nullptr);
    else if (window == "suppliers")
        w = std::make_unique<SuppliersWindow>(nullptr);
    else if (window == "purchase orders")
        w = std::make_unique<PurchaseOrderWindow>(nullptr);
    else if (window == "invoice entry")
        w = std::make_unique<InvoiceEntryWindow>(nullptr);
    else if (window == "several exits")
        w = std::make_unique<SeveralExitsWindow>(nullptr);
    else if (window == "order list")
        w = std::make_unique<PurchaseOrderPicker>(nullptr);
    else if (window == "product search")
        w = std::make_unique<ProductPicker>(nullptr);
    else if (window == "calendar")
        w = std::make_unique<CalendarWindow>(QDate(2026, 5, 14));
    else
        w = std::make_unique<QMessageBox>(QMessageBox::Information, "Tamblo", "Aviso", QMessageBox::Ok);
    QVERIFY(show(w.get()));
    if (window == "product registry") {
        // What the operator typed and has not confirmed yet.
        QTest::keyClicks(w->findChild<QLineEdit *>("DBEdit2"), "X");
        // Focus is put back on the field so that Esc goes to it rather than to another widget.
        w->findChild<QLineEdit *>("DBEdit2")->setFocus();
    }
    typeKeys({"<Esc>"});
    // A window that closed is no longer visible, so this compares "closed" against the expected
    // outcome in both directions.
    QCOMPARE(!w->isVisible(), closes);
    if (window == "login")
        QVERIFY(!static_cast<LoginWindow *>(w.get())->endRequested());
    if (window == "supervisor")
        QCOMPARE(w->result(), int(QDialog::Rejected));
    if (window == "product registry")
        QVERIFY(w->findChild<QLineEdit *>("DBEdit2")->text().endsWith("X"));
    // Closed explicitly for rows where Esc left the window open.
    w->close();
}

void TestKeys::passwordsShowStars_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("login") << "login";
    QTest::newRow("supervisor") << "supervisor";
}

void TestKeys::passwordsShowStars()
{
    QFETCH(QString, window);
    TestRoot root;
    auto logon = root.connect();
    std::unique_ptr<QDialog> w;
    if (window == "login")
        w = std::make_unique<LoginWindow>(nullptr);
    else
        w = std::make_unique<SupervisorWindow>(nullptr);
    QVERIFY(show(w.get()));
    // Edit2 is the password field in both windows.
    auto *password = w->findChild<QLineEdit *>("Edit2");
    password->setFocus();
    QTest::keyClicks(password, "7358");
    // text() keeps the real characters for the code that checks them, while displayText() shows
    // one star per character, so four typed characters show as "****".
    QCOMPARE(password->text(), QString("7358"));
    QCOMPARE(password->displayText(), QString("****"));
    w->close();
}

TAMBLO_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
