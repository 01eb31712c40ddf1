// User maintenance: users, passwords, master flags and rights as the window
// stores them, and when they take effect.
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Access.h"
#include "app/Login.h"
#include "app/Openers.h"
#include "app/UsersWindow.h"
#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/WorkingCopy.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Runs a statement that returns no rows; the second argument is true only where rows are read
// back, as in users below.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// KESTRUM (id 1, rights 127) as delivered, ANA with 1 + 4 and BETO with 64;
// new ids come after 10.
void fill(Database &logon)
{
    // Each box i stands for the bit 2 to the power i-1, so ANA's 5 is 1 + 4 (boxes 1 and 3) and
    // BETO's 64 is box 7 alone.
    run(logon, "insert into kestrum (id, nome, senha, master, codvend) values (2, 'ANA', '11', 'N', 5)");
    run(logon, "insert into kestrum (id, nome, senha, master, codvend) values (3, 'BETO', '22', 'N', 64)");
    // With the generator at 10, the first GEN_ID(SENHA,1) the window asks for returns 11, the id
    // newUsers, anyKeyOnNovoGoesToName and newMasterConfirmsAtOnce expect.
    run(logon, "set generator senha to 10");
}

// Every user, "id name password master rights", in id order.
QStringList users(Database &logon)
{
    // A null column prints as the word null, so a row created by New and not yet named still turns
    // into a line that can be counted and compared.
    QStringList out;
    for (const auto &r :
         logon.runStatement("select id, nome, senha, master, codvend from kestrum order by id", true).rows)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r[0].toInt())
                   .arg(r[1].isNull() ? QStringLiteral("null") : r[1].toString(),
                        r[2].isNull() ? QStringLiteral("null") : r[2].toString(),
                        r[3].isNull() ? QStringLiteral("null") : r[3].toString(),
                        r[4].isNull() ? QStringLiteral("null") : r[4].toString());
    return out;
}

// The maintenance tests expect 0 here: nothing they do writes to the log table.
int logRows(Database &logon) { return scalar(logon, "select count(*) from logs").toInt(); }

// Stops the run with qFatal instead of returning null, so every caller can dereference the result.
// The default type is QLineEdit because most lookups are the DBEdit fields.
template <typename T = QLineEdit>
T *child(QWidget &w, const QString &name)
{
    T *c = w.findChild<T *>(name);
    if (!c)
        qFatal("no child %s", qPrintable(name));
    return c;
}

// The boxes shown checked, by number: "137" for the first, third and seventh.
QString checked(QWidget &w)
{
    // The loop runs upward, so the digits come out ascending, for example "137" and never "731".
    QString out;
    for (int i = 1; i <= 7; ++i)
        if (child<QCheckBox>(w, QStringLiteral("CheckBox%1").arg(i))->isChecked())
            out += QString::number(i);
    return out;
}

// Clicks boxes until exactly those given are checked.
void setBoxes(QWidget &w, const QString &boxes)
{
    for (int i = 1; i <= 7; ++i) {
        auto *box = child<QCheckBox>(w, QStringLiteral("CheckBox%1").arg(i));
        // A click toggles, so only boxes whose state differs from the wanted set are clicked.
        // Clicking a box that already matched would undo it. The point lies inside the widget, six
        // pixels from its left edge.
        if (box->isChecked() != boxes.contains(QString::number(i)))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // A click that did not toggle fails here, before anything is written.
    QCOMPARE(checked(w), boxes);
}

// The window on screen, as the master check opens it.
class Window
{
public:
    // Showing and activating the window lets key clicks and focus checks behave as they would on
    // screen.
    Window()
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    // Closes only if the test has not already closed it, so cleanup finds no visible top-level
    // widget.
    ~Window()
    {
        if (w.isVisible())
            w.close();
    }
    // A click on the grid's row of that user.
    void clickUser(const QString &name)
    {
        // Finds the row by its NOME value in the window's working copy, then clicks the centre of
        // that row's first cell in the grid.
        auto *grid = child<DataGrid>(w, "DBGrid1");
        const WorkingCopy &copy = w.users();
        for (int r = 0; r < copy.count(); ++r) {
            if (copy.valueAt(r, "NOME").toString() == name) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(r, 0)).center());
                // Confirms that the click on the grid moved the working copy's current row too.
                QCOMPARE(copy.row(), r);
                return;
            }
        }
        // Reached only when no row carries that name.
        QFAIL("user not listed");
    }
    // Name of the working copy's current row, as text.
    QString current() const { return w.users().text("NOME"); }

    UsersWindow w;
};

} // namespace

class TestUsers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Clears queued dialog answers, recorded dialogs and globals such as CurrentUserName and
        // CurrentUserRights, so one test's login or answers cannot reach the next.
        Dialogs::resetTest();
        resetGlobals();
    }
    void cleanup()
    {
        // A window left visible fails the test, named by its objectName.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void windowAsOpened();
    void rightsStored_data();
    void rightsStored();
    void newUsers_data();
    void newUsers();
    void boxesFollowTheCurrentUser_data();
    void boxesFollowTheCurrentUser();
    void deletion_data();
    void deletion();
    void failedConfirmationIsShownAndWritesNoRights();
    void anyKeyOnNovoGoesToName();
    void newMasterConfirmsAtOnce();
    void changedRightsReachTheUserAtHisNextLogin();
    void openedFromTheMenu();
};

void TestUsers::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Window win;
    QWidget &w = win.w;
    QCOMPARE(w.objectName(), QString("TFormManSen"));
    QCOMPARE(w.windowTitle(), QString("Manutenção de Senha"));
    QVERIFY(!w.findChildren<QLabel *>().isEmpty());
    QStringList labels;
    for (QLabel *l : w.findChildren<QLabel *>())
        labels << l->text();
    QVERIFY(labels.contains("Manutenção de Usuários"));
    QVERIFY(labels.contains("Nome") && labels.contains("Senha") && labels.contains("Tipo Master"));
    QCOMPARE(child<QLabel>(w, "Label1")->text(),
             QString("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa"));
    QCOMPARE(child<QPlainTextEdit>(w, "Memo1")->toPlainText().split('\n'),
             QStringList({"É Obrigatório deixar uma senha com o tipo MASTER, pois somente uma senha do ",
                          "tipo MASTER é que é possivel cadastrar novas senhas e acessar determinadas areas ",
                          "do sistema", "TIPOS DE SENHAS", "  S - Master  (Acesso a todo o sistema",
                          "  N - Não master acesso ao sistema  com restruição a determidadas areas",
                          "AS SENHAS NÃO PODEM SER REPETIDAS"}));
    QVERIFY(child<QPlainTextEdit>(w, "Memo1")->isReadOnly());
    QStringList boxes;
    for (int i = 1; i <= 7; ++i)
        boxes << child<QCheckBox>(w, QStringLiteral("CheckBox%1").arg(i))->text();
    QCOMPARE(boxes, QStringList({"Acesso Cadastro de Produtos", "Movimenta Estoque (Entrada/saida)",
                                 "Imprimir Balnço do Estoque", "Imprimir Ficha do Estoque",
                                 "Cadastro Cli/fornec/Grupos..)", "Cadastro de Kits", "Pedido de Compras"}));
    auto *grid = child<DataGrid>(w, "DBGrid1");
    QCOMPARE(grid->model()->columnCount(), 2);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("NOME"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("MASTER"));
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(child(w, "DBEdit1")->maxLength(), 15);
    QCOMPARE(child(w, "DBEdit2")->maxLength(), 10);
    QCOMPARE(child(w, "DBEdit2")->echoMode(), QLineEdit::Password);
    // In password echo mode each stored character shows as one mask character.
    QCOMPARE(child(w, "DBEdit2")->displayText(), QString("****"));
    QCOMPARE(child(w, "DBEdit3")->maxLength(), 1);
    // The first user, as delivered, holds every right.
    QCOMPARE(child(w, "DBEdit1")->text(), QString("KESTRUM"));
    QCOMPARE(checked(w), QString("1234567"));
    // Upper case as typed; Enter moves name, password, master.
    type(w, "DBEdit1", "maria");
    QCOMPARE(child(w, "DBEdit1")->text(), QString("MARIA"));
    QTest::keyClick(child(w, "DBEdit1"), Qt::Key_Return);
    // Enter on the name field moves focus to the password field, and Enter there moves it to the
    // master field.
    QCOMPARE(QApplication::focusWidget(), child(w, "DBEdit2"));
    QTest::keyClicks(child(w, "DBEdit2"), "abc");
    QCOMPARE(child(w, "DBEdit2")->text(), QString("ABC"));
    QTest::keyClick(child(w, "DBEdit2"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(w, "DBEdit3"));
}

void TestUsers::rightsStored_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("mask");
    QTest::newRow("none") << "" << 0;
    // The boxes become the bit sum 1 + 4 + 64 = 69.
    QTest::newRow("first, third and seventh") << "137" << 69;
    QTest::newRow("movements only") << "2" << 2;
    // All seven boxes give 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127.
    QTest::newRow("all seven") << "1234567" << 127;
}

void TestUsers::rightsStored()
{
    QFETCH(QString, boxes);
    QFETCH(int, mask);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // ANA is logged in with 5 and edits her own rights; the final check shows the session's rights
    // do not change with the write.
    CurrentUserName = "ANA";
    CurrentUserRights = 5;
    const QStringList before = users(*logon);
    Window win;
    win.clickUser("ANA");
    QCOMPARE(checked(win.w), QString("13"));
    setBoxes(win.w, boxes);
    // Recording starts after the clicks, so only the statements of the confirm button are
    // captured.
    logon->setRecording(true);
    press(win.w, "BitBtn2");
    const QStringList sql = logon->takeStatements();
    // Confirming sends one update with the mask quoted and keyed by the current row's id, then
    // reopens the table. For "137" that is set codvend = '69' where id = '2'.
    QCOMPARE(sql, QStringList({QStringLiteral("update KESTRUM set codvend = '%1' where id = '2'").arg(mask),
                               "select * from kestrum"}));
    QStringList expected = before;
    // Index 1 is ANA, the second row in id order after KESTRUM.
    expected[1] = QStringLiteral("2 ANA 11 N %1").arg(mask);
    QCOMPARE(users(*logon), expected);
    // Still on ANA, showing what is stored.
    QCOMPARE(win.current(), QString("ANA"));
    QCOMPARE(checked(win.w), boxes);
    // The mask the window computes from its boxes equals the one it stored.
    QCOMPARE(win.w.shownMask(), mask);
    QCOMPARE(CurrentUserRights, 5);
    QCOMPARE(logRows(*logon), 0);
}

void TestUsers::newUsers_data()
{
    QTest::addColumn<QStringList>("names"); // each one "&Novo", typed and confirmed; "" left unnamed
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QStringList>("added");
    // Without a name, closing the window removes the row New inserted, so nothing is added.
    QTest::newRow("unnamed, Retornar") << QStringList{""} << false << QStringList();
    QTest::newRow("unnamed, close box") << QStringList{""} << true << QStringList();
    QTest::newRow("named and confirmed stays") << QStringList{"CARLA"} << false << QStringList{"11 CARLA 9 S 4"};
    // New takes ids 11, 12 and 13. The unnamed 12 is deleted on close, so two ANA rows remain.
    // Nothing prevents the same name and password twice. The s typed becomes S, and box 3 gives 4.
    QTest::newRow("same name and password twice")
        << QStringList{"ANA", "", "ANA"} << false << QStringList{"11 ANA 9 S 4", "13 ANA 9 S 4"};
}

void TestUsers::newUsers()
{
    QFETCH(QStringList, names);
    QFETCH(bool, closeBox);
    QFETCH(QStringList, added);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList before = users(*logon);
    {
        Window win;
        // The generator was set to 10 in fill, and each press of New consumes the next value, so
        // id tracks what the window should insert.
        int id = 10;
        for (const QString &name : names) {
            // Drops statements recorded by earlier iterations, so each press of New is compared on
            // its own.
            logon->takeStatements();
            logon->setRecording(true);
            press(win.w, "BitBtn1");
            ++id;
            // New reads the next generator value, inserts a row holding only that id, and reopens
            // the table.
            QCOMPARE(logon->takeStatements(),
                     QStringList({"SELECT GEN_ID(SENHA,1) AS teste FROM GeraID",
                                  QStringLiteral("insert into kestrum (id) values ('%1')").arg(id),
                                  "select * from kestrum"}));
            // The new row is current, with nothing in it.
            QCOMPARE(win.w.users().value("ID").toInt(), id);
            QCOMPARE(QApplication::focusWidget(), child(win.w, "DBEdit1"));
            QCOMPARE(child(win.w, "DBEdit1")->text(), QString());
            QCOMPARE(checked(win.w), QString());
            // The row is left without a name here, so the delete on close removes it.
            if (name.isEmpty())
                continue;
            type(win.w, "DBEdit1", name);
            type(win.w, "DBEdit2", "9");
            type(win.w, "DBEdit3", "s");
            setBoxes(win.w, "3");
            press(win.w, "BitBtn2");
        }
        logon->takeStatements();
        logon->setRecording(true);
        if (closeBox)
            win.w.close();
        else
            press(win.w, "BitBtn4");
        QVERIFY(!win.w.isVisible());
        // Either way of closing sends one delete of the rows whose nome is null, then closes the
        // KESTRUM query.
        QCOMPARE(logon->takeStatements(), QStringList({"delete from kestrum where nome is null "}));
        QVERIFY(!logon->KESTRUM.active());
    }
    // Named rows follow the three delivered ones in id order, so they are appended to the earlier
    // list.
    QCOMPARE(users(*logon), before + added);
    QCOMPARE(logRows(*logon), 0);
}

void TestUsers::boxesFollowTheCurrentUser_data()
{
    QTest::addColumn<bool>("keys");
    QTest::newRow("arrow keys") << true;
    QTest::newRow("mouse") << false;
}

void TestUsers::boxesFollowTheCurrentUser()
{
    QFETCH(bool, keys);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    Window win;
    win.clickUser("ANA");
    QCOMPARE(checked(win.w), QString("13"));
    if (keys)
        QTest::keyClick(child<DataGrid>(win.w, "DBGrid1"), Qt::Key_Down);
    else
        win.clickUser("BETO");
    QCOMPARE(win.current(), QString("BETO"));
    // BETO's 64 shows as box 7 alone.
    QCOMPARE(checked(win.w), QString("7"));
    // Confirming writes what is shown onto him, and nothing onto ANA.
    press(win.w, "BitBtn2");
    // The first entry is KESTRUM, which mid(1) drops.
    QCOMPARE(users(*logon).mid(1), QStringList({"2 ANA 11 N 5", "3 BETO 22 N 64"}));
    setBoxes(win.w, "27");
    press(win.w, "BitBtn2");
    // Boxes 2 and 7 give 2 + 64 = 66, and only BETO's row changes.
    QCOMPARE(users(*logon).mid(1), QStringList({"2 ANA 11 N 5", "3 BETO 22 N 66"}));
    // Back up by keys after the write: ANA's own boxes.
    QTest::keyClick(child<DataGrid>(win.w, "DBGrid1"), Qt::Key_Up);
    QCOMPARE(win.current(), QString("ANA"));
    QCOMPARE(checked(win.w), QString("13"));
}

void TestUsers::deletion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes deletes that user only") << true;
    QTest::newRow("no deletes nothing") << false;
}

void TestUsers::deletion()
{
    QFETCH(bool, yes);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList before = users(*logon);
    Window win;
    win.clickUser("ANA");
    // The question is modal, so the answer is queued before the button is pressed.
    Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    logon->setRecording(true);
    press(win.w, "BitBtn3");
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("question"));
    QCOMPARE(shown[0].caption, QString("Excluir"));
    QCOMPARE(shown[0].text, QString("Deseja Excluir Este Registro ?"));
    const QStringList sql = logon->takeStatements();
    QCOMPARE(sql.last(), QString("select * from kestrum"));
    // With No only the reopen runs. With Yes the delete by id comes first.
    QCOMPARE(sql.size(), yes ? 2 : 1);
    if (yes)
        QCOMPARE(sql.first(), QString("delete from KESTRUM where id = '2'"));
    QStringList expected = before;
    if (yes)
        expected.removeAt(1);
    QCOMPARE(users(*logon), expected);
    // The boxes show whoever is current now.
    QCOMPARE(win.current(), QString(yes ? "BETO" : "ANA"));
    QCOMPARE(checked(win.w), QString(yes ? "7" : "13"));
}

void TestUsers::failedConfirmationIsShownAndWritesNoRights()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // The unique constraint on nome makes renaming BETO to ANA fail when the row is written.
    run(*logon, "alter table kestrum add constraint kestrum_nome_unico unique (nome)");
    const QStringList before = users(*logon);
    Window win;
    win.clickUser("BETO");
    type(win.w, "DBEdit1", "ANA");
    setBoxes(win.w, "17");
    logon->setRecording(true);
    press(win.w, "BitBtn2");
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    QVERIFY2(shown[0].text.contains("KESTRUM_NOME_UNICO"), qPrintable(shown[0].text));
    // No statement touches codvend, so a failed row write leaves BETO's stored rights at 64.
    for (const QString &s : logon->takeStatements())
        QVERIFY2(!s.contains("codvend"), qPrintable(s));
    QCOMPARE(users(*logon), before);
    // What was typed is still there to be corrected.
    QCOMPARE(child(win.w, "DBEdit1")->text(), QString("ANA"));
}

void TestUsers::anyKeyOnNovoGoesToName()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList before = users(*logon);
    Window win;
    auto *novo = child<QPushButton>(win.w, "BitBtn1");
    // A letter, a blank and a digit typed on New each move focus to the name field, without
    // creating a row or reaching the field's text.
    for (const char *key : {"x", " ", "7"}) {
        novo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(novo, QString::fromLatin1(key));
        QCOMPARE(QApplication::focusWidget(), child(win.w, "DBEdit1"));
    }
    // Nothing was created or typed by those keys.
    QCOMPARE(child(win.w, "DBEdit1")->text(), QString("KESTRUM"));
    QCOMPARE(users(*logon), before);
    // Enter presses it: a new user, nameless until the window closes.
    novo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(novo, Qt::Key_Return);
    // The first generator value after fill.
    QCOMPARE(win.w.users().value("ID").toInt(), 11);
    QCOMPARE(QApplication::focusWidget(), child(win.w, "DBEdit1"));
    QCOMPARE(users(*logon).size(), before.size() + 1);
    // Closing deletes the nameless row, so the table is as it was before.
    win.w.close();
    QCOMPARE(users(*logon), before);
}

void TestUsers::newMasterConfirmsAtOnce()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    {
        Window win;
        press(win.w, "BitBtn1");
        type(win.w, "DBEdit1", "chefe");
        type(win.w, "DBEdit2", "x9");
        type(win.w, "DBEdit3", "s");
        setBoxes(win.w, "2");
        press(win.w, "BitBtn2");
        // Asked while the window is still open, as the next function would be.
        queueLogin(" chefe ", "X9");
        // The master check with right 0 passes for the new user, and the override globals take his
        // master flag and his rights: box 2 gives 2.
        QVERIFY(checkAccess(Guard::Master, 0));
        QCOMPARE(OverrideIsMaster, QString("S"));
        QCOMPARE(OverrideRights, 2);
    }
    // The typed x9 and chefe were stored in upper case, under the first generator id, 11.
    QCOMPARE(users(*logon).last(), QString("11 CHEFE X9 S 2"));
}

void TestUsers::changedRightsReachTheUserAtHisNextLogin()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    queueLogin("BETO", "22");
    RunLogin();
    QCOMPARE(CurrentUserName, QString("BETO"));
    // Login loads the stored rights into CurrentUserRights.
    QCOMPARE(CurrentUserRights, 64);
    {
        Window win;
        win.clickUser("BETO");
        // Boxes 1 and 2 give 1 + 2 = 3.
        setBoxes(win.w, "12");
        press(win.w, "BitBtn2");
    }
    // Writing the new mask does not touch the logged-in session's rights.
    QCOMPARE(CurrentUserRights, 64);
    queueLogin("BETO", "22");
    RunLogin();
    // Only the next login reads the new value.
    QCOMPARE(CurrentUserRights, 3);
}

void TestUsers::openedFromTheMenu()
{
    TestRoot root;
    auto logon = root.connect();
    QVERIFY(openers().contains("senha"));
    // The "senha" entry is called with no parent and opens the window modally; the recorded modal
    // carries the window's objectName.
    openers().value("senha")(nullptr);
    const auto shown = shownOfKind(Dialogs::takeShown(), "modal");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("TFormManSen"));
}

TAMBLO_TEST_MAIN(TestUsers)
#include "tst_users.moc"
