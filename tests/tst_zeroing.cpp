// Zeroing and the backup notices, driven through the real window and menu on
// a filled database.
#include "tests/support/TestEnv.h"

#include "app/MainWindow.h"
#include "app/Openers.h"
#include "app/ZeroingWindow.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every table a company fills; the last ones zeroing never touches.
const QStringList Tables = {"PRODUTOS", "ESTFIC",  "COMPRAS", "COMPPED", "CLIENTES", "FORNECEDOR", "TIPOS",
                            "GENERO",   "KITMASTER", "KITPROD", "FORNEPROD", "KESTRUM", "LOGS", "EMPRESA",
                            "GERAID"};

// Indexed 0 to 4 by group, in the order of fields Edit1 to Edit5; the "asked" data column refers
// to these indexes.
const QStringList Questions = {
    "Tem Certeza que deseja Excluir cadastro de Produtos ?",
    "Tem Certeza que deseja Excluir Ficha de MovimentoProdutos ?",
    "Tem Certeza que deseja Excluir Controle de Compras ?",
    "Tem Certeza que deseja Excluir Cadastros de Clientes ?",
    "Tem Certeza que deseja Excluir Cadastros de Fornecedores ?",
};

// The single message shown after a zeroing that completes, even when nothing was asked.
const QString Done = QStringLiteral("|       Processo Concluindo       |");

// Also used for sums and generator values, through the same scalar read.
int count(Database &logon, const QString &sql) { return scalar(logon, sql).toInt(); }

void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

void fill(Database &logon)
{
    // Products 000001 to 000003 get ESTGERAL 1, 2 and 3, so the stock sum starts at 6.
    for (int i = 1; i <= 3; ++i)
        run(logon, QStringLiteral("insert into produtos (id, codigo, nome, estgeral) values (GEN_ID(PRODUTO,1), "
                                  "'00000%1', 'PRODUTO %1', %1)")
                       .arg(i));
    // Codes follow 1 + i % 3, so i = 1 to 5 gives 000002, 000003, 000001, 000002, 000003. Entrada
    // is 2, 4, 6, 8, 10 and saida is 1 each time.
    for (int i = 1; i <= 5; ++i)
        run(logon, QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, saida) values "
                                  "(GEN_ID(ESTFIC,1), '00000%1', '03/01/2026', 'TESTE', %2, 1)")
                       .arg(1 + i % 3)
                       .arg(i * 2));
    run(logon, "insert into compras (id, codigo, forne, data) values (GEN_ID(COMPRAS,1), 41, 1, '03/01/2026')");
    run(logon, "insert into compras (id, codigo, forne, data) values (GEN_ID(COMPRAS,1), 42, 1, '03/02/2026')");
    // The three items of order 41 take their ids from the COMPRAS generator too, so it runs past
    // the highest compras id.
    for (int i = 1; i <= 3; ++i)
        run(logon, QStringLiteral("insert into compped (id, codped, codigo, quant, custo) values "
                                  "(GEN_ID(COMPRAS,1), 41, '00000%1', 2, 3)")
                       .arg(i));
    run(logon, "insert into clientes (id, codigo, nome) values (GEN_ID(CLIENTE,1), 1, 'CLIENTE UM')");
    run(logon, "insert into clientes (id, codigo, nome) values (GEN_ID(CLIENTE,1), 2, 'CLIENTE DOIS')");
    run(logon, "insert into fornecedor (id, codigo, nome) values (GEN_ID(FORNE,1), 1, 'FORNECEDOR UM')");
    run(logon, "insert into fornecedor (id, codigo, nome) values (GEN_ID(FORNE,1), 2, 'FORNECEDOR DOIS')");
    run(logon, "insert into tipos (id, codigo, nome) values (GEN_ID(OUTROS,1), 1, 'FERRAGENS')");
    run(logon, "insert into genero (id, codigo, genero) values (GEN_ID(GENERO,1), 1, 'COZINHA')");
    run(logon, "insert into kitmaster (id, codigo, nome) values (GEN_ID(KITMASTER,1), 'ALM001', 'ALMOCO')");
    run(logon, "insert into kitprod (id, codigo, codprod, nome, quant) values "
               "(GEN_ID(KITPROD,1), 'ALM001', '000001', 'PRODUTO 1', 1)");
    run(logon, "insert into kitprod (id, codigo, codprod, nome, quant) values "
               "(GEN_ID(KITPROD,1), 'ALM001', '000002', 'PRODUTO 2', 0.5)");
    run(logon, "insert into forneprod (id, forne, prod, nome) values (GEN_ID(FORPROD,1), 1, '000001', 'PRODUTO 1')");
    run(logon, "insert into logs (id, data, historico, usuario) values (GEN_ID(LOGS,1), '10/03/26 09:30', "
               "'Entrou no sistema nessa data e hora ', 'KESTRUM')");
    // SCL5 is set to 41 so idsAndOrderNumbersGoOn can show that zeroing leaves it alone.
    run(logon, "update empresa set scl5 = 41");
}

QHash<QString, int> counts(Database &logon)
{
    QHash<QString, int> out;
    for (const QString &table : Tables)
        out.insert(table, count(logon, "select count(*) from " + table));
    return out;
}

// Types each group's letter in its field and leaves it with Enter; the last
// Enter lands on "Confirmar", and one more presses it.
void typeAndConfirm(ZeroingWindow &w, const QStringList &letters)
{
    // Starts at Edit1 and then follows focus, since each Enter moves it to the next field.
    w.findChild<QLineEdit *>("Edit1")->setFocus(Qt::TabFocusReason);
    for (const QString &letter : letters) {
        QWidget *field = QApplication::focusWidget();
        // An empty entry leaves the field's initial N in place.
        if (!letter.isEmpty())
            QTest::keyClicks(field, letter);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // After the five Enters, focus must sit on Confirmar, BitBtn1.
    QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget *>("BitBtn1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

bool show(QWidget *w)
{
    w->show();
    w->activateWindow();
    // Waits until the window is active, so typed keys cannot reach another window; it returns
    // false if that never happens within the wait.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

} // namespace

class TestZeroing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void zeroesTheGroupsChosen_data();
    void zeroesTheGroupsChosen();
    void leavingAFieldKeepsOnlySorN_data();
    void leavingAFieldKeepsOnlySorN();
    void idsAndOrderNumbersGoOn();
    void aFailingStatementStopsTheLaterGroups();
    void closingAnyWayClosesTheSharedQueries_data();
    void closingAnyWayClosesTheSharedQueries();
    void opensOnlyAfterASupervisorWithRight1_data();
    void opensOnlyAfterASupervisorWithRight1();
    void backupAndRestoreEntriesShowTheNotice_data();
    void backupAndRestoreEntriesShowTheNotice();
};

void TestZeroing::init() { Dialogs::resetTest(); }

void TestZeroing::zeroesTheGroupsChosen_data()
{
    QTest::addColumn<QStringList>("letters");     // typed into the five fields ("" keeps "N")
    QTest::addColumn<QString>("answers");         // Y or N, one per question asked
    QTest::addColumn<QList<int>>("asked");        // the groups asked about, in order
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<bool>("stockZeroed");        // every product's ESTGERAL is 0 afterwards
    QTest::newRow("all N: nothing asked, still done")
        << QStringList{"", "", "", "", ""} << "" << QList<int>{} << QStringList{} << false;
    QTest::newRow("products take the ledger with them")
        << QStringList{"s", "", "", "", ""} << "Y" << QList<int>{0} << QStringList{"PRODUTOS", "ESTFIC"} << false;
    // The product group also deletes ESTFIC, so the second group deletes from an empty table.
    QTest::newRow("both: the ledger deleted twice without harm")
        << QStringList{"s", "s", "", "", ""} << "YY" << QList<int>{0, 1} << QStringList{"PRODUTOS", "ESTFIC"}
        << false;
    // Deleting the ledger alone keeps the products but sets every ESTGERAL to 0, so the sum goes
    // from 6 to 0.
    QTest::newRow("the ledger alone zeroes every product's stock")
        << QStringList{"", "s", "", "", ""} << "Y" << QList<int>{1} << QStringList{"ESTFIC"} << true;
    QTest::newRow("orders and their items")
        << QStringList{"", "", "s", "", ""} << "Y" << QList<int>{2} << QStringList{"COMPRAS", "COMPPED"} << false;
    QTest::newRow("customers and suppliers")
        << QStringList{"", "", "", "s", "s"} << "YY" << QList<int>{3, 4} << QStringList{"CLIENTES", "FORNECEDOR"}
        << false;
    // Groups 0, 2 and 4 are asked. The No for group 2 keeps COMPRAS and COMPPED.
    QTest::newRow("No skips only that group")
        << QStringList{"s", "", "s", "", "s"} << "YNY" << QList<int>{0, 2, 4}
        << QStringList{"PRODUTOS", "ESTFIC", "FORNECEDOR"} << false;
    QTest::newRow("every group")
        << QStringList{"s", "s", "s", "s", "s"} << "YYYYY" << QList<int>{0, 1, 2, 3, 4}
        << QStringList{"PRODUTOS", "ESTFIC", "COMPRAS", "COMPPED", "CLIENTES", "FORNECEDOR"} << false;
    QTest::newRow("No to all")
        << QStringList{"s", "s", "s", "s", "s"} << "NNNNN" << QList<int>{0, 1, 2, 3, 4} << QStringList{} << false;
}

void TestZeroing::zeroesTheGroupsChosen()
{
    QFETCH(QStringList, letters);
    QFETCH(QString, answers);
    QFETCH(QList<int>, asked);
    QFETCH(QStringList, emptied);
    QFETCH(bool, stockZeroed);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QHash<QString, int> before = counts(*logon);
    const int stockBefore = count(*logon, "select sum(estgeral) from produtos");
    // Each question shown takes the next queued answer, in order.
    for (const QChar a : answers)
        Dialogs::queueAnswer(a == 'Y' ? Dialogs::Answer::Yes : Dialogs::Answer::No);

    ZeroingWindow w;
    QVERIFY(show(&w));
    typeAndConfirm(w, letters);
    QVERIFY(!w.isVisible());

    const auto shown = Dialogs::takeShown();
    QStringList questions;
    for (const auto &s : shownOfKind(shown, "question")) {
        QCOMPARE(s.caption, QString("Excluir"));
        questions << s.text;
    }
    QStringList expected;
    for (int g : asked)
        expected << Questions.at(g);
    // Questions come only for fields left at S, in field order.
    QCOMPARE(questions, expected);
    const auto messages = shownOfKind(shown, "message");
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().text, Done);
    QVERIFY(shownOfKind(shown, "error").isEmpty());

    const QHash<QString, int> after = counts(*logon);
    for (const QString &table : Tables)
        QCOMPARE(after.value(table), emptied.contains(table) ? 0 : before.value(table));
    // The stock sum is checked only while products remain.
    if (!emptied.contains("PRODUTOS"))
        QCOMPARE(count(*logon, "select sum(estgeral) from produtos"), stockZeroed ? 0 : stockBefore);
    // Kits keep their items, even when these now name no product.
    QCOMPARE(count(*logon, "select count(*) from kitprod where codigo = 'ALM001'"), 2);
}

void TestZeroing::leavingAFieldKeepsOnlySorN_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("x becomes N") << "x" << "N";
    QTest::newRow("s stays S") << "s" << "S";
    QTest::newRow("a digit becomes N") << "1" << "N";
    QTest::newRow("a blank becomes N") << " " << "N";
    QTest::newRow("emptied becomes N") << "" << "N";
}

void TestZeroing::leavingAFieldKeepsOnlySorN()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    TestRoot root;
    auto logon = root.connect();
    ZeroingWindow w;
    QVERIFY(show(&w));
    // All five fields open holding N.
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(w.findChild<QLineEdit *>(QString("Edit%1").arg(i))->text(), QString("N"));
    auto *field = w.findChild<QLineEdit *>("Edit3");
    QCOMPARE(field->maxLength(), 1);
    field->setFocus(Qt::TabFocusReason);
    if (typed.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, typed);
    // Left with the mouse as well as with Enter.
    w.findChild<QLineEdit *>("Edit1")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(field->text(), left);
    w.close();
}

void TestZeroing::idsAndOrderNumbersGoOn()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const int lastProduct = count(*logon, "select max(id) from produtos");
    const int lastOrderRow = count(*logon, "select max(id) from compras");
    for (int i = 0; i < 5; ++i)
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
    ZeroingWindow w;
    QVERIFY(show(&w));
    typeAndConfirm(w, {"s", "s", "s", "s", "s"});
    // Generators are not reset and the order counter is left as it was.
    run(*logon, "insert into produtos (id, codigo) values (GEN_ID(PRODUTO,1), '000009')");
    // The new product's id is beyond the old maximum, so the generator was not reset.
    QVERIFY(count(*logon, "select id from produtos where codigo = '000009'") > lastProduct);
    // The generator also fed the COMPPED ids, so it is compared with at least, not equal.
    QVERIFY(count(*logon, "select gen_id(COMPRAS, 0) from rdb$database") >= lastOrderRow);
    QCOMPARE(count(*logon, "select scl5 from empresa"), 41);
    // Nothing is logged.
    QCOMPARE(count(*logon, "select count(*) from logs"), 1);
}

void TestZeroing::aFailingStatementStopsTheLaterGroups()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // The exception and trigger make every delete from compped fail with this text.
    run(*logon, "create exception RECUSADO 'exclusao recusada'");
    run(*logon, "create trigger T_RECUSA for compped before delete as begin exception RECUSADO; end");
    for (int i = 0; i < 5; ++i)
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
    ZeroingWindow w;
    QVERIFY(show(&w));
    // Groups 0, 2, 3 and 4 are chosen. The products question and the orders question are asked,
    // and then the orders group fails.
    typeAndConfirm(w, {"s", "", "s", "s", "s"});

    const auto shown = Dialogs::takeShown();
    const auto errors = shownOfKind(shown, "error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().text.contains("exclusao recusada"), qPrintable(errors.first().text));
    // Asked up to the failing group, then nothing more, and no closing message.
    QCOMPARE(shownOfKind(shown, "question").size(), 2);
    QVERIFY(shownOfKind(shown, "message").isEmpty());
    QVERIFY(w.isVisible());
    // After the failure Confirmar stays disabled, and Retornar still closes the window.
    QVERIFY(!w.findChild<QPushButton *>("BitBtn1")->isEnabled());
    // What went before stays emptied (each statement commits at once), the
    // failing group keeps what it had not deleted, later groups are untouched.
    QCOMPARE(count(*logon, "select count(*) from produtos"), 0);
    QCOMPARE(count(*logon, "select count(*) from estfic"), 0);
    QCOMPARE(count(*logon, "select count(*) from compras"), 0);
    // COMPRAS is already empty, so within the orders group its delete ran before the failing one
    // on COMPPED.
    QCOMPARE(count(*logon, "select count(*) from compped"), 3);
    QCOMPARE(count(*logon, "select count(*) from clientes"), 2);
    QCOMPARE(count(*logon, "select count(*) from fornecedor"), 2);
    w.findChild<QPushButton *>("BitBtn2")->click();
    QVERIFY(!w.isVisible());
}

void TestZeroing::closingAnyWayClosesTheSharedQueries_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Retornar") << "Retornar";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Confirmar") << "Confirmar";
}

void TestZeroing::closingAnyWayClosesTheSharedQueries()
{
    QFETCH(QString, how);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    ZeroingWindow w;
    QVERIFY(show(&w));
    // Opens the shared Pesquisa query after the window is shown, to see whether closing the window
    // closes it.
    logon->RunOnQuery("pesquisa", "select * from produtos", "open");
    QVERIFY(logon->Pesquisa.active());
    if (how == "Retornar")
        w.findChild<QPushButton *>("BitBtn2")->click();
    else if (how == "close box")
        w.close();
    else
        w.findChild<QPushButton *>("BitBtn1")->click();
    QVERIFY(!w.isVisible());
    QVERIFY(!logon->Pesquisa.active());
    QCOMPARE(count(*logon, "select count(*) from produtos"), 3);
}

void TestZeroing::opensOnlyAfterASupervisorWithRight1_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("opens");
    QTest::newRow("supervisor with right 1") << "CHEFE" << 1 << true;
    QTest::newRow("supervisor with every other right") << "CHEFE" << 126 << false;
}

void TestZeroing::opensOnlyAfterASupervisorWithRight1()
{
    QFETCH(QString, user);
    QFETCH(int, rights);
    QFETCH(bool, opens);
    TestRoot root;
    {
        // CHEFE is inserted through a connection whose scope ends before the main window starts.
        auto logon = root.connect();
        run(*logon, QStringLiteral("insert into kestrum (id, nome, senha, master, codvend) values "
                                   "(GEN_ID(SENHA,1), '%1', '123', 'N', %2)")
                        .arg(user)
                        .arg(rights));
    }
    queueLogin("KESTRUM", "7358");
    MainWindow form;
    // The main window logs in from the queued answer, and started() reports that it did.
    QVERIFY(form.started());
    // Drops the dialogs recorded at startup, so only those of the menu entry remain.
    Dialogs::takeShown();
    // Asked every time, even of the user who holds every right.
    Dialogs::queueModal([user](QDialog *supervisor) {
        supervisor->findChild<QLineEdit *>("Edit1")->setText(user);
        supervisor->findChild<QLineEdit *>("Edit2")->setText("123");
        QTest::keyClick(supervisor->findChild<QLineEdit *>("Edit2"), Qt::Key_Return);
    });
    QString opened;
    // A second modal, if shown, is the zeroing window. Its name is recorded and it is rejected so
    // the call returns.
    Dialogs::queueModal([&opened](QDialog *window) {
        opened = window->objectName();
        window->reject();
    });
    form.findChild<QAction *>("menu_zerar")->trigger();
    const auto shown = Dialogs::takeShown();
    const auto modals = shownOfKind(shown, "modal");
    QCOMPARE(modals.first().text, QString("TFormAcessos"));
    if (opens) {
        QCOMPARE(opened, QString("TFormLimpa"));
        QCOMPARE(modals.last().caption, QString(".: Inicializa os Arquivos"));
    } else {
        // 126 is every bit but 1, so the request is refused and no second modal opens.
        QCOMPARE(modals.size(), 1);
        QCOMPARE(shownOfKind(shown, "message").first().text, QString("       Acesso não autorizado         "));
    }
    // Drops the second modal handler when it went unused.
    Dialogs::resetTest();
    form.close();
}

void TestZeroing::backupAndRestoreEntriesShowTheNotice_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("backup") << "menu_backup";
    QTest::newRow("restore") << "menu_restore";
}

void TestZeroing::backupAndRestoreEntriesShowTheNotice()
{
    QFETCH(QString, entry);
    TestRoot root;
    queueLogin("KESTRUM", "7358");
    MainWindow form;
    QVERIFY(form.started());
    Dialogs::takeShown();
    form.findChild<QAction *>(entry)->trigger();
    const auto shown = Dialogs::takeShown();
    // Each entry shows exactly one message and does nothing more.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QString("message"));
    QCOMPARE(shown.first().text, QString("**     Utilize o Aplicativo instalado          /\n"
                                         "**     junto com o programa\n"
                                         "**     para fazer o Backup e restauração\n"
                                         "**     da base de dados"));
    form.close();
}

TAMBLO_TEST_MAIN(TestZeroing)
#include "tst_zeroing.moc"
