// The login, the supervisor window and the access checks of the main window,
// through the real windows on a fresh database.
#include "tests/support/TestEnv.h"

#include "app/Access.h"
#include "app/Login.h"
#include "app/MenuTable.h"
#include "app/MainWindow.h"
#include "app/SupervisorWindow.h"
#include "app/LoginWindow.h"
#include "data/Globals.h"
#include "data/Database.h"
#include "ui/Dialogs.h"
#include "ui/ShowModal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// These texts are compared exactly, blanks included, as the padding in Denied shows.
const QString WrongLogin = QStringLiteral("Usuário ou Senha -> Está Incorreta");
const QString Denied = QStringLiteral("       Acesso não autorizado         ");
const QString TooMany = QStringLiteral("Número de tentativas esgotadas.");
// Expected when the program ends through Sair, as sairEndsAfterBackupReminder checks.
const QString Backup = QStringLiteral("** Faça backup do sistema regularmente **\n"
                                      "** Utilize o aplicativo instalado junto com o programa  **");

// Users besides KESTRUM / 7358 (master, 127) delivered with the database.
void addUser(const TestRoot &root, const QString &name, const QString &password, const QString &master,
             const QVariant &rights)
{
    // Each call opens its own connection, dropped when the function returns.
    auto logon = root.connect();
    // An invalid rights value inserts SQL null, which the login reads as 0.
    const QString codvend = rights.isValid() ? QString::number(rights.toInt()) : QStringLiteral("null");
    // Ids come from the SENHA generator with a step of 1, so each added user gets a higher id than
    // the one before.
    logon->runStatement(QStringLiteral("insert into kestrum (id, nome, senha, master, codvend) values "
                                       "(GEN_ID(SENHA,1), '%1', '%2', '%3', %4)")
                            .arg(name, password, master, codvend),
                        false);
}

// Types as a keyboard would, accented letters included (keyClicks takes ASCII only).
void typeText(QWidget *w, const QString &text)
{
    // Each character is sent as the text of its own key event, so accented letters reach the field
    // the way a keyboard would deliver them.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void typeInto(QDialog *d, const QString &name, const QString &password)
{
    auto *user = d->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *secret = d->findChild<QLineEdit *>(QStringLiteral("Edit2"));
    QVERIFY(user && secret);
    // Clearing first lets one dialog take several attempts, since a refusal keeps what was typed.
    user->clear();
    secret->clear();
    typeText(user, name);
    typeText(secret, password);
    // Enter in the password field confirms, in both windows.
    QTest::keyClick(secret, Qt::Key_Return);
}

// Drives a login or supervisor window through attempts "NAME/PASSWORD" in
// turn; "-" presses the window's cancel button.
Dialogs::ModalHandler attempts(const QStringList &tries)
{
    // The list is copied into the handler. Attempts stop as soon as the dialog has closed, so
    // tries after a successful one are never typed.
    return [tries](QDialog *d) {
        for (const QString &attempt : tries) {
            if (!d->isVisible())
                return;
            // "-" ends the run too, and later attempts are ignored.
            if (attempt == QLatin1String("-")) {
                // "Sair" in the login, "Cancela" in the supervisor window.
                d->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
                return;
            }
            // Splits at the first "/": "KESTRUM/7358" gives name "KESTRUM" and password "7358".
            // With no "/", left(-1) and mid(0) both return the whole attempt.
            const int slash = attempt.indexOf(QLatin1Char('/'));
            typeInto(d, attempt.left(slash), attempt.mid(slash + 1));
        }
    };
}

int countShown(const QList<Dialogs::Shown> &shown, const QString &kind, const QString &text)
{
    // Counts only dialogs whose kind and text both match exactly.
    int n = 0;
    for (const Dialogs::Shown &s : shown)
        if (s.kind == kind && s.text == text)
            ++n;
    return n;
}

const MenuEntry *findEntry(const QString &objectName)
{
    // "tool_" and "menu_" both have five characters, so mid(5) leaves the id for either. Toolbar
    // ids are searched only among toolbarButtons(), and all others only in the main menu's groups.
    if (objectName.startsWith(QLatin1String("tool_"))) {
        for (const MenuEntry &e : toolbarButtons())
            if (e.id == objectName.mid(5))
                return &e;
        return nullptr;
    }
    for (const MenuGroup &g : mainMenu())
        for (const MenuEntry &e : g.entries)
            if (e.id == objectName.mid(5))
                return &e;
    // nullptr when no entry has the id.
    return nullptr;
}

struct LogRow
{
    QString history;
    // "" when USUARIO is null.
    QString user;
};

QList<LogRow> logRows(Database &logon)
{
    QList<LogRow> rows;
    // coalesce turns a null USUARIO into "", which compares equal to QString(). Rows come in id
    // order, the order they were written.
    const Database::Result r = logon.runStatement(
        QStringLiteral("select historico, coalesce(usuario, '') from logs order by id"), true);
    for (const auto &row : r.rows)
        rows.append({row.at(0).toString(), row.at(1).toString()});
    return rows;
}

} // namespace

// There is no init: each test builds its own TestRoot. For tests that build a MainWindow, the
// login runs inside its constructor.
class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void loginWindow();
    void helpWindow();
    void login_data();
    void login();
    void loginStatementsAndClosing();
    void duplicatedUsersLastOneDecides();
    void databaseErrorIsNoFailedLogin();
    void threeFailuresThenRightLogsIn();
    void fourthFailureEndsProgram();
    void sairEndsAfterBackupReminder();
    void supervisorWindow();
    void access_data();
    void access();
    void grantLastsOneOpening();
};

void TestLogin::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName() + QStringLiteral(" left open")));
    Dialogs::resetTest();
}

void TestLogin::loginWindow()
{
    TestRoot root;
    auto logon = root.connect();
    bool checked = false;
    // The handler runs while the login dialog is showing and checks it from inside.
    Dialogs::queueModal([&](QDialog *d) {
        QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(d->size(), QSize(301, 432));
        QCOMPARE(d->findChild<QLabel *>("Panel1")->text(), QString("Controle de Estoque"));
        QCOMPARE(d->findChild<QLabel *>("Label1")->text(), QString("Informe um usúario com permissão"));
        QCOMPARE(d->findChild<QLabel *>("Label2")->text(), QString("para acessar o sistema"));
        QCOMPARE(d->findChild<QLabel *>("Label3")->text(), QString("USÚARIO"));
        QCOMPARE(d->findChild<QLabel *>("Label4")->text(), QString("SENHA"));
        QVERIFY(d->findChild<QLabel *>("Label5")->text().contains(TAMBLO_VERSION));
        QVERIFY(!d->findChild<QLabel *>("Image1")->pixmap().isNull());
        QVERIFY(!d->findChild<QLabel *>("Image2")->pixmap().isNull());
        QCOMPARE(d->findChild<QPushButton *>("BitBtn1")->text(), QString("Confirmar"));
        QCOMPARE(d->findChild<QPushButton *>("BitBtn2")->text(), QString("Sair"));
        QCOMPARE(d->findChild<QPushButton *>("BitBtn3")->text(), QString());

        auto *user = d->findChild<QLineEdit *>("Edit1");
        auto *password = d->findChild<QLineEdit *>("Edit2");
        // Never more than KESTRUM.NOME and KESTRUM.SENHA hold.
        typeText(user, "joão da silva santos");
        QCOMPARE(user->text(), QString("JOÃO DA SILVA S"));
        // The password stops at 10 characters: "segredo12345" becomes "SEGREDO123".
        typeText(password, "segredo12345");
        QCOMPARE(password->text(), QString("SEGREDO123"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // Enter in the name moves to the password and confirms nothing.
        user->setFocus();
        QCOMPARE(d->focusWidget(), user);
        // Empties the shown list, so the next count covers only the Return press.
        Dialogs::takeShown();
        // Return in the name only moves focus; no message appears.
        QTest::keyClick(user, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), password);
        QCOMPARE(Dialogs::takeShown().size(), 0);
        checked = true;
        // "Sair" ends the login with no one accepted.
        d->findChild<QPushButton *>("BitBtn2")->click();
    });
    // RunLogin returns true here even though no one logged in, and the failure counter stays at 0.
    QVERIFY(RunLogin());
    QVERIFY(checked);
    QCOMPARE(CurrentUserName, QString());
    QCOMPARE(LoginFailures, 0);
}

void TestLogin::helpWindow()
{
    TestRoot root;
    auto logon = root.connect();
    QStringList lines;
    bool closed = false;
    Dialogs::queueModal([&](QDialog *login) {
        // Queued from inside the login handler, before the click that opens the help modally. It
        // reads the six labels and closes the help.
        Dialogs::queueModal([&](QDialog *help) {
            QCOMPARE(help->windowTitle(), QString("Ajuda ao Primeiro acesso."));
            for (int i = 1; i <= 6; ++i)
                lines << help->findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text();
            QVERIFY(help->findChild<QLabel *>("Label1")->font().bold());
            help->findChild<QPushButton *>("BitBtn1")->click();
            // Read after the click, so it shows that the button hid the help.
            closed = !help->isVisible();
        });
        login->findChild<QPushButton *>("BitBtn3")->click();
        // Back in the login after the help closes.
        QVERIFY(login->isVisible());
        // Sair then ends the login.
        login->findChild<QPushButton *>("BitBtn2")->click();
    });
    RunLogin();
    QVERIFY(closed);
    QCOMPARE(lines, QStringList({"Senha padrão", "Nome  KESTRUM", "Senha 7358",
                                 "Apos o primeiro acesso,  essa senha pode ser",
                                 "trocada por outra, utilizando no memu, ", "Manutenção de Senha"}));
    const auto shown = Dialogs::takeShown();
    // The help window opened exactly once.
    QCOMPARE(countShown(shown, "modal", "TFormAjuAcesso"), 1);
}

void TestLogin::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("user");   // CurrentUserName, empty when refused
    QTest::addColumn<int>("rights");
    QTest::addColumn<QString>("master");

    // The typed name is trimmed and upper-cased before comparing, and a trailing blank on the
    // password is ignored as well.
    QTest::newRow("blanks and lower case around the name") << " kestrum " << "7358" << "KESTRUM" << 127 << "S";
    QTest::newRow("blank after the password") << "KESTRUM" << "7358 " << "KESTRUM" << 127 << "S";
    // "maria"/"abc" matches the stored " maria "/"Abc", so both sides compare without case or
    // blanks. CurrentUserName keeps the stored " maria ", and the null rights read as 0.
    QTest::newRow("stored in lower case, kept as stored") << "maria" << "abc" << " maria " << 0 << "N";
    QTest::newRow("accented name") << "joão" << "x1" << "JOÃO" << 64 << "N";
    // In the refusal rows, the rights and master columns are not checked; the test returns before
    // reaching them.
    QTest::newRow("wrong password") << "KESTRUM" << "7359" << "" << 0 << "";
    QTest::newRow("another user's password") << "JOÃO" << "7358" << "" << 0 << "";
    QTest::newRow("nothing typed") << "" << "" << "" << 0 << "";
}

void TestLogin::login()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, user);
    QFETCH(int, rights);
    QFETCH(QString, master);

    TestRoot root;
    addUser(root, " maria ", "Abc", "N", QVariant()); // null rights read as 0
    addUser(root, "JOÃO", "X1", "N", 64);
    auto logon = root.connect();

    bool stayed = false;
    Dialogs::queueModal([&](QDialog *d) {
        // An accepted login closes the dialog, leaving nothing more for the handler to do.
        typeInto(d, name, password);
        if (!d->isVisible())
            return;
        // A refusal keeps what was typed and goes back to the name.
        auto *edit1 = d->findChild<QLineEdit *>("Edit1");
        // After a refusal the fields show the typed text upper-cased, as the fields convert what
        // is typed.
        QCOMPARE(edit1->text(), name.toUpper());
        QCOMPARE(d->findChild<QLineEdit *>("Edit2")->text(), password.toUpper());
        QCOMPARE(d->focusWidget(), edit1);
        stayed = true;
        d->findChild<QPushButton *>("BitBtn2")->click();
    });
    QVERIFY(RunLogin());

    const auto shown = Dialogs::takeShown();
    const QList<LogRow> log = logRows(*logon);
    QCOMPARE(CurrentUserName, user);
    QCOMPARE(CurrentCompanyName, QString("LOJA TESTE"));
    // A refusal counts one failure, shows the wrong-login message once and writes no log row.
    if (user.isEmpty()) {
        QVERIFY(stayed);
        QCOMPARE(LoginFailures, 1);
        QCOMPARE(countShown(shown, "message", WrongLogin), 1);
        QCOMPARE(log.size(), 0);
        return;
    }
    // After a success the counter stays at 0, and OverrideRights and OverrideIsMaster start from
    // the user's own values.
    QVERIFY(!stayed);
    QCOMPARE(LoginFailures, 0);
    QCOMPARE(CurrentUserRights, rights);
    QCOMPARE(OverrideRights, rights);
    QCOMPARE(OverrideIsMaster, master);
    QCOMPARE(countShown(shown, "message", WrongLogin), 0);
    // Exactly one log row, written under the user's name as stored.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].history, QString("Entrou no sistema nessa data e hora "));
    QCOMPARE(log[0].user, user);
}

void TestLogin::loginStatementsAndClosing()
{
    TestRoot root;
    auto logon = root.connect();
    // Recording starts before the login opens, so every statement it runs is caught.
    logon->setRecording(true);
    bool openWhileShown = false;
    Dialogs::queueModal([&](QDialog *d) {
        // The refused attempt comes first; the users query is still open while the dialog waits.
        typeInto(d, "nobody", "1");
        openWhileShown = logon->Pesquisa.active();
        typeInto(d, "kestrum", "7358");
    });
    RunLogin();
    const QStringList statements = logon->takeStatements();
    // Each attempt reads empresa, then kestrum, which makes four statements; the accepted attempt
    // adds the LOGS insert as the fifth.
    QCOMPARE(statements.size(), 5);
    QCOMPARE(statements[0], QString("select * from empresa "));
    QCOMPARE(statements[1], QString("select * from kestrum "));
    QCOMPARE(statements[2], QString("select * from empresa "));
    QCOMPARE(statements[3], QString("select * from kestrum "));
    // Only the start and the end are compared; the middle holds the current date and time.
    QVERIFY(statements[4].startsWith("insert into  LOGS (id,DATA,HISTORICO,USUARIO) values (\nGEN_ID(LOGS,1),\n'"));
    QVERIFY(statements[4].endsWith("',\n'Entrou no sistema nessa data e hora ',\n'KESTRUM')"));
    // The users stay in memory while the window shows; closing it lets them go.
    QVERIFY(openWhileShown);
    // Pesquisa is closed once the window has gone.
    QVERIFY(!logon->Pesquisa.active());
}

void TestLogin::duplicatedUsersLastOneDecides()
{
    TestRoot root;
    // Both rows match "ANA"/"1" once names are trimmed and upper-cased.
    addUser(root, "ANA", "1", "S", 4);
    addUser(root, "ana ", "1", "N", 8);
    auto logon = root.connect();
    Dialogs::queueModal(attempts({"ANA/1"}));
    RunLogin();
    // The later row decides the user, with rights 8 and master "N".
    QCOMPARE(CurrentUserName, QString("ana "));
    QCOMPARE(CurrentUserRights, 8);
    QCOMPARE(OverrideIsMaster, QString("N"));
    const QList<LogRow> log = logRows(*logon);
    // Each match writes a log row, in id order.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].user, QString("ANA"));
    QCOMPARE(log[1].user, QString("ana "));
}

void TestLogin::databaseErrorIsNoFailedLogin()
{
    TestRoot root;
    auto logon = root.connect();
    // Without the users table, the lookup fails with a database error.
    logon->runStatement("drop table kestrum", false);
    bool stayed = false;
    Dialogs::queueModal([&](QDialog *d) {
        typeInto(d, "KESTRUM", "7358");
        stayed = d->isVisible();
        d->findChild<QPushButton *>("BitBtn2")->click();
    });
    RunLogin();
    QVERIFY(stayed);
    const auto shown = Dialogs::takeShown();
    // Exactly one error dialog, no wrong-login message and no counted failure, so a database error
    // does not use up an attempt.
    QCOMPARE(std::count_if(shown.begin(), shown.end(), [](const Dialogs::Shown &s) { return s.kind == "error"; }), 1);
    QCOMPARE(countShown(shown, "message", WrongLogin), 0);
    QCOMPARE(LoginFailures, 0);
    QCOMPARE(CurrentUserName, QString());
}

void TestLogin::threeFailuresThenRightLogsIn()
{
    TestRoot root;
    // Three wrong attempts (two wrong passwords, one unknown name) before the right one.
    Dialogs::queueModal(attempts({"KESTRUM/1", "KESTRUM/2", "X/7358", "KESTRUM/7358"}));
    // The constructor runs the login.
    MainWindow form;
    QVERIFY(form.started());
    // The counter keeps its three failures after the success.
    QCOMPARE(LoginFailures, 3);
    QCOMPARE(CurrentUserName, QString("KESTRUM"));
    const auto shown = Dialogs::takeShown();
    QCOMPARE(countShown(shown, "message", WrongLogin), 3);
    // Fewer than four failures bring no beep and no "too many" message.
    QCOMPARE(countShown(shown, "beep", ""), 0);
    QCOMPARE(countShown(shown, "message", TooMany), 0);
    // The status bar names the company and the operator as soon as the window shows.
    const QString status = "|  LOJA TESTE   |   Operador: KESTRUM   | ";
    QCOMPARE(form.findChild<QLabel *>("StatusBar1")->text(), status);
    form.show();
    // The status text is the same after show() as before.
    QCOMPARE(form.findChild<QLabel *>("StatusBar1")->text(), status);
    const QList<LogRow> log = logRows(*form.logon());
    // One entry row; closing the window adds the exit row.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].history, QString("Entrou no sistema nessa data e hora "));
    QCOMPARE(log[0].user, QString("KESTRUM"));
    form.close();
    QCOMPARE(logRows(*form.logon()).size(), 2);
}

void TestLogin::fourthFailureEndsProgram()
{
    TestRoot root;
    // The fourth refusal ends the run, so the fifth attempt, the right one, is never typed.
    Dialogs::queueModal(attempts({"A/1", "B/2", "C/3", "D/4", "KESTRUM/7358"}));
    bool ended = false;
    // The constructor throws EndProgram, with code 0.
    try {
        MainWindow form;
    } catch (const EndProgram &end) {
        ended = true;
        QCOMPARE(end.code, 0);
    }
    QVERIFY(ended);
    QCOMPARE(LoginFailures, 4);
    QCOMPARE(CurrentUserName, QString());
    const auto shown = Dialogs::takeShown();
    QStringList order;
    for (const Dialogs::Shown &s : shown)
        if (s.kind != "modal")
            order << s.kind + ":" + s.text;
    // The non-modal dialogs, in order: four wrong-login messages, then a beep, then the "too many"
    // message.
    QCOMPARE(order, QStringList({"message:" + WrongLogin, "message:" + WrongLogin, "message:" + WrongLogin,
                                 "message:" + WrongLogin, "beep:", "message:" + TooMany}));
    // The main window never showed: no reminder, and nobody entered or left.
    auto logon = root.connect();
    QCOMPARE(logRows(*logon).size(), 0);
}

void TestLogin::sairEndsAfterBackupReminder()
{
    TestRoot root;
    // One failure, then Sair.
    Dialogs::queueModal(attempts({"KESTRUM/1", "-"}));
    MainWindow form;
    // The window is still built, but started() is false after Sair.
    QVERIFY(!form.started());
    form.show();
    // Up to 100 passes of the event loop, for the window to hide itself.
    for (int i = 0; i < 100 && form.isVisible(); ++i)
        QCoreApplication::processEvents();
    QVERIFY(!form.isVisible());
    const auto shown = Dialogs::takeShown();
    // The backup reminder exactly once, and no beep.
    QCOMPARE(countShown(shown, "message", Backup), 1);
    QCOMPARE(countShown(shown, "beep", ""), 0);
    const QList<LogRow> log = logRows(*form.logon());
    // One exit row with no user, since no one logged in.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].history, QString("Saiu do sistema nessa data e hora"));
    QCOMPARE(log[0].user, QString());
}

void TestLogin::supervisorWindow()
{
    TestRoot root;
    addUser(root, "CHEFE", "Abc", "N", 20);
    auto logon = root.connect();
    // Overrides set to known values, so taking CHEFE's values shows as a change.
    OverrideRights = 0;
    OverrideIsMaster = "N";
    logon->setRecording(true);
    int refusals = 0;
    Dialogs::queueModal([&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Operação Restrita"));
        QCOMPARE(d->size(), QSize(296, 388));
        QCOMPARE(d->findChild<QLabel *>("Panel1")->text(), QString("Controle de Acesso"));
        QCOMPARE(d->findChild<QLabel *>("Label1")->text(), QString("Essa Operação requer Senha Master"));
        QCOMPARE(d->findChild<QLabel *>("Label2")->text(), QString("Informe um usúario com permissão"));
        QCOMPARE(d->findChild<QLabel *>("Label3")->text(), QString("para acessar o sistema"));
        QCOMPARE(d->findChild<QLabel *>("Label4")->text(), QString("Usuario"));
        QCOMPARE(d->findChild<QLabel *>("Label5")->text(), QString("Senha:"));
        QCOMPARE(d->findChild<QPushButton *>("BitBtn1")->text(), QString("&Confirma"));
        QCOMPARE(d->findChild<QPushButton *>("BitBtn2")->text(), QString("Cancela"));
        auto *user = d->findChild<QLineEdit *>("Edit1");
        auto *password = d->findChild<QLineEdit *>("Edit2");
        // 15 and 10 characters, the same limits the login fields enforce.
        QCOMPARE(user->maxLength(), 15);
        QCOMPARE(password->maxLength(), 10);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // No limit on attempts here, unlike the login.
        for (int i = 0; i < 5; ++i) {
            // Passwords "0" to "4", all wrong for CHEFE.
            typeInto(d, "chefe", QString::number(i));
            QVERIFY(d->isVisible());
            QCOMPARE(d->focusWidget(), user);
            // Dialogs::shown() is read without taking, so the count keeps growing and reaches 5
            // after five refusals.
            refusals = countShown(Dialogs::shown(), "message", WrongLogin);
        }
        // Blanks around the name and the password, and lower case, still match CHEFE/Abc.
        typeInto(d, " chefe", "abc ");
    });
    ShowModalForm<SupervisorWindow>(nullptr);
    QCOMPARE(refusals, 5);
    // CHEFE's rights 20 and master "N" become the overrides.
    QCOMPARE(OverrideRights, 20);
    QCOMPARE(OverrideIsMaster, QString("N"));
    // Six reads of kestrum, one per attempt; here they have no trailing space, unlike the login's
    // statement.
    QCOMPARE(logon->takeStatements(), QStringList(6, "select * from kestrum"));
    // The supervisor window writes no log row and adds no login failure.
    QCOMPARE(logRows(*logon).size(), 0);
    QCOMPARE(LoginFailures, 0);
}

void TestLogin::access_data()
{
    QTest::addColumn<QVariant>("rights");     // the operator's CODVEND (invalid: null)
    QTest::addColumn<QString>("master");       // the operator's MASTER
    QTest::addColumn<QString>("entry");        // object name of the menu action or toolbar button
    QTest::addColumn<QString>("supervisor");   // what is typed in the supervisor window; "-" cancels
    QTest::addColumn<bool>("asked");           // the supervisor window showed
    QTest::addColumn<bool>("opens");

    const QVariant none;
    // Unprotected entries open for anyone.
    QTest::newRow("null rights, system log") << none << "N" << "menu_logs" << "" << false << true;
    QTest::newRow("rights 0, product listing") << QVariant(0) << "N" << "menu_listprod" << "" << false << true;
    QTest::newRow("rights 0, company data") << QVariant(0) << "N" << "menu_empresa" << "" << false << true;
    QTest::newRow("rights 0, backup notice") << QVariant(0) << "N" << "menu_backup" << "" << false << true;
    // Protected entries need the bit or a supervisor holding it.
    QTest::newRow("rights 0, stock position, cancelled") << QVariant(0) << "N" << "menu_imprap" << "-" << true << false;
    // KESTRUM, the delivered master with 127, opens an entry the operator has no rights for; the
    // name is typed in lower case.
    QTest::newRow("null rights, products button, KESTRUM lends")
        << none << "N" << "tool_prod" << "kestrum/7358" << true << true;
    // A comma separates attempts: "KESTRUM/1,-" is a wrong password, then Cancela.
    QTest::newRow("null rights, movement, wrong then cancelled")
        << none << "N" << "menu_movest" << "KESTRUM/1,-" << true << false;
    QTest::newRow("rights 64, purchase orders menu") << QVariant(64) << "N" << "menu_pedido" << "" << false << true;
    QTest::newRow("rights 64, purchase orders button") << QVariant(64) << "N" << "tool_pedido" << "" << false << true;
    QTest::newRow("rights 64, stock position asks") << QVariant(64) << "N" << "menu_imprap" << "-" << true << false;
    // CHEFE holds 16, which lacks bit 4; KESTRUM's 127 has it.
    QTest::newRow("rights 64, supervisor lacking bit 4")
        << QVariant(64) << "N" << "menu_imprap" << "CHEFE/111" << true << false;
    QTest::newRow("rights 64, supervisor holding bit 4")
        << QVariant(64) << "N" << "menu_imprap" << "KESTRUM/7358" << true << true;
    QTest::newRow("rights 64, kits button asks") << QVariant(64) << "N" << "tool_kits" << "-" << true << false;
    // 32 alone opens the kits button, where 64 was not enough.
    QTest::newRow("rights 32, kits button") << QVariant(32) << "N" << "tool_kits" << "" << false << true;
    QTest::newRow("rights 16, cost centres") << QVariant(16) << "N" << "menu_ccusto" << "" << false << true;
    QTest::newRow("rights 16, card asks, registries supervisor refused")
        << QVariant(16) << "N" << "tool_ficha" << "CHEFE/111" << true << false;
    QTest::newRow("rights 127, exits listing") << QVariant(127) << "N" << "menu_relsaida" << "" << false << true;
    // Users: a master confirms every time, the operator's own flag aside.
    QTest::newRow("master operator, users, own password")
        << QVariant(127) << "S" << "menu_senha" << "OPERADOR/9" << true << true;
    // Even a master operator must confirm here, and cancelling keeps the entry closed.
    QTest::newRow("master operator, users, cancelled") << QVariant(127) << "S" << "menu_senha" << "-" << true << false;
    // CHEFE is not master, so users stays closed even though the operator is.
    QTest::newRow("users, non-master supervisor") << QVariant(127) << "S" << "menu_senha" << "CHEFE/111" << true << false;
    // GERENTE is master with rights 0 and opens settings; ESTOQUE has every right but is not
    // master and does not.
    QTest::newRow("settings, master without rights")
        << QVariant(0) << "N" << "menu_cfg" << "GERENTE/222" << true << true;
    QTest::newRow("settings, non-master with every right")
        << QVariant(127) << "S" << "menu_cfg" << "ESTOQUE/333" << true << false;
    // Zeroing: a supervisor with right 1, whatever the operator holds.
    QTest::newRow("zeroing, all rights still asks, right 1 lends")
        << QVariant(127) << "S" << "menu_zerar" << "ESTOQUE/333" << true << true;
    // GERENTE is master but has rights 0, so zeroing stays closed.
    QTest::newRow("zeroing, master without right 1") << QVariant(127) << "S" << "menu_zerar" << "GERENTE/222" << true << false;
}

void TestLogin::access()
{
    QFETCH(QVariant, rights);
    QFETCH(QString, master);
    QFETCH(QString, entry);
    QFETCH(QString, supervisor);
    QFETCH(bool, asked);
    QFETCH(bool, opens);

    TestRoot root;
    // OPERADOR takes the row's rights and master flag. CHEFE (16, not master), GERENTE (0, master)
    // and ESTOQUE (127, not master) are added next to the delivered KESTRUM.
    addUser(root, "OPERADOR", "9", master, rights);
    addUser(root, "CHEFE", "111", "N", 16);
    addUser(root, "GERENTE", "222", "S", 0);
    addUser(root, "ESTOQUE", "333", "N", 127);
    Dialogs::queueModal(attempts({"OPERADOR/9"}));
    MainWindow form;
    QCOMPARE(CurrentUserName, QString("OPERADOR"));
    // Drops the login's dialogs, so only those of the entry are counted.
    Dialogs::takeShown();

    // Empty when nothing is typed in the supervisor window.
    const QStringList tries = supervisor.isEmpty() ? QStringList() : supervisor.split(',');
    // Queued only when the supervisor window is expected.
    if (asked)
        Dialogs::queueModal(attempts(tries));
    if (entry.startsWith("menu_")) {
        // "sair" stands twice in the menu; every other id once.
        const auto actions = form.findChildren<QAction *>(entry);
        // Exactly one action must carry the name.
        QCOMPARE(actions.size(), 1);
        actions.first()->trigger();
    } else {
        // Toolbar entries are tool buttons found by object name.
        auto *button = form.findChild<QToolButton *>(entry);
        QVERIFY(button);
        button->click();
    }
    const auto shown = Dialogs::takeShown();
    // The supervisor window's object name is TFormAcessos.
    QCOMPARE(countShown(shown, "modal", "TFormAcessos"), asked ? 1 : 0);
    // A refusal shows Denied once; an opening shows it never.
    QCOMPARE(countShown(shown, "message", Denied), opens ? 0 : 1);

    // The same check on its own says whether the window would open.
    const MenuEntry *found = findEntry(entry);
    QVERIFY(found);
    if (asked)
        Dialogs::queueModal(attempts(tries));
    // Called directly with the entry's guard and bit, the check must give the same verdict. The
    // attempts are queued again for this second showing.
    QCOMPARE(checkAccess(found->guard, found->bit), opens);
    QCOMPARE(countShown(Dialogs::takeShown(), "modal", "TFormAcessos"), asked ? 1 : 0);
    // Neither the operator nor the log is touched by a supervisor.
    QCOMPARE(CurrentUserName, QString("OPERADOR"));
    QCOMPARE(CurrentUserRights, rights.toInt());
    // Still only the login's log row.
    QCOMPARE(logRows(*form.logon()).size(), 1);
}

void TestLogin::grantLastsOneOpening()
{
    TestRoot root;
    addUser(root, "OPERADOR", "9", "N", 0);
    Dialogs::queueModal(attempts({"OPERADOR/9"}));
    MainWindow form;
    Dialogs::takeShown();
    // KESTRUM, master with 127, answers the first check only.
    Dialogs::queueModal(attempts({"KESTRUM/7358"}));
    // Guard::Right with bit 4 passes through KESTRUM's rights.
    QVERIFY(checkAccess(Guard::Right, 4));
    QCOMPARE(OverrideRights, 127);
    QCOMPARE(OverrideIsMaster, QString("S"));
    // A supervisor who lent rights once lends nothing to the next opening,
    // nor does his master flag carry over to a master-only entry.
    QVERIFY(!checkAccess(Guard::Right, 4));
    // The override rights drop back to 0 for the refused opening.
    QCOMPARE(OverrideRights, 0);
    // A master-only guard is refused, and OverrideIsMaster is back to "N".
    QVERIFY(!checkAccess(Guard::Master, 0));
    QCOMPARE(OverrideIsMaster, QString("N"));
    // Guard::Supervisor with bit 1 is refused too.
    QVERIFY(!checkAccess(Guard::Supervisor, 1));
    const auto shown = Dialogs::takeShown();
    // Four supervisor windows, one per check, including the three with nothing queued to answer
    // them.
    QCOMPARE(countShown(shown, "modal", "TFormAcessos"), 4);
    // Three denials, one for each refused check.
    QCOMPARE(countShown(shown, "message", Denied), 3);
}

// The .moc include after it supplies the meta-object code for the Q_OBJECT class declared in this
// .cpp file.
TAMBLO_TEST_MAIN(TestLogin)
#include "tst_login.moc"
