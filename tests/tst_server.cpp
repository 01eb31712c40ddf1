// The program on a database served by a Firebird server of the test's own on 127.0.0.1.
#include "tests/support/FbServer.h"
#include "tests/support/TestEnv.h"

#include "data/Globals.h"
#include "data/Schema.h"
#include "data/Database.h"
#include "data/Paths.h"
#include "movements/Ledger.h"
#include "movements/MovementConfirm.h"
#include "reports/StockPositionWindow.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <QDialog>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

// Each test gets a fresh FbServer from init, so a server that one test stops or kills does not
// carry into the next.
class TestServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void connectsThroughTheServer();
    void stoppedServerOffersTheLocalFile();
    void killedServerGivesAnErrorNotACrash();
    void terminalsWithOtherFoldersShareTheServersFile();
    void servingAgainChangesNothing();
    void servingNeverOverwritesNorDoubles();

private:
    // Replaced in init before every test; assigning the new pointer destroys the previous test's
    // server.
    std::unique_ptr<FbServer> m_server;
};

void TestServer::init()
{
    // If the server cannot start, the test is skipped with the server's error text rather than
    // failed.
    m_server = std::make_unique<FbServer>();
    if (!m_server->start())
        QSKIP(qPrintable(m_server->error()));
}

void TestServer::connectsThroughTheServer()
{
    TestRoot root;
    // A SetupRede.Ini holding only the server's address and a newline makes this root a terminal
    // of that server.
    root.writeFile("SetupRede.Ini", m_server->address().toUtf8() + "\n");
    // The server's copy comes from elsewhere; the terminal's own file stays as it was.
    const QString served = m_server->serve(QString());
    // An empty path from serve means failure, and error() says why; serving with an empty source
    // yields ESTFBKESTRUM20.FDB in the server's data folder.
    QVERIFY2(!served.isEmpty(), qPrintable(m_server->error()));
    QCOMPARE(served, m_server->dataFolder() + "/ESTFBKESTRUM20.FDB");
    auto logon = root.connect();
    QVERIFY(logon->connected());
    QCOMPARE(ServerAddress, m_server->address());
    // The name has the form address:ESTFBKESTRUM20, so the terminal reaches the file through its
    // alias and not through a path.
    QCOMPARE(logon->databaseName(), m_server->address() + ":ESTFBKESTRUM20");
    // The monitoring tables show that the attachment came over TCPv4, and the next check shows the
    // server opened exactly the served file.
    QCOMPARE(scalar(*logon, "select trim(mon$remote_protocol) from mon$attachments "
                            "where mon$attachment_id = current_connection").toString(),
             QString("TCPv4"));
    QCOMPARE(scalar(*logon, "select trim(mon$database_name) from mon$database").toString(), served);
    // The accented name checks that text comes back from the server unchanged.
    logon->RunOnQuery("atualiza", "insert into tipos (id, codigo, nome) values (GEN_ID(OUTROS,1), '1', 'SÃO JOÃO')", "exec");
    QCOMPARE(scalar(*logon, "select nome from tipos").toString(), QString("SÃO JOÃO"));
    // No dialog may have been shown; the next test shows that a failed server connection brings
    // one up.
    QVERIFY(Dialogs::takeShown().isEmpty());
    logon.reset();

    // With readSetup off, SetupRede.Ini is ignored and localDatabase is opened directly; an empty
    // tipos there shows the insert reached only the server's copy.
    Database::Options own;
    own.readSetup = false;
    own.localDatabase = root.database();
    Database local(own);
    QCOMPARE(scalar(local, "select count(*) from tipos").toInt(), 0);
}

void TestServer::stoppedServerOffersTheLocalFile()
{
    TestRoot root;
    root.writeFile("SetupRede.Ini", m_server->address().toUtf8() + "\n");
    m_server->stop();
    QString shown;
    // The handler is queued before connect because connect opens the modal dialog; it reads
    // Label2's text and clicks BitBtnConectar, which connects to the root's local database.
    Dialogs::queueModal([&](QDialog *d) {
        shown = d->findChild<QLabel *>("Label2")->text();
        d->findChild<QPushButton *>("BitBtnConectar")->click();
    });
    auto logon = root.connect();
    QCOMPARE(shown, "IP do servidor : " + m_server->address());
    QVERIFY(logon->connected());
    QCOMPARE(logon->databaseName(), root.database());
    QCOMPARE(scalar(*logon, "select count(*) from kestrum").toInt(), 1);
}

void TestServer::killedServerGivesAnErrorNotACrash()
{
    TestRoot root;
    root.writeFile("SetupRede.Ini", m_server->address().toUtf8() + "\n");
    QVERIFY2(!m_server->serve(QString()).isEmpty(), qPrintable(m_server->error()));
    auto logon = root.connect();
    QVERIFY(logon->connected());
    // Through the server, not the local file a failed connection falls back to.
    QCOMPARE(logon->databaseName(), m_server->address() + ":ESTFBKESTRUM20");
    // One log row is written while the server is up, so the failures that follow come from the
    // kill.
    logon->AppendLog("antes");
    m_server->kill();
    // A write and a query on the dead attachment must each come back as a DbError the caller can
    // catch.
    QVERIFY_THROWS_EXCEPTION(DbError, logon->AppendLog("depois"));
    QVERIFY_THROWS_EXCEPTION(DbError, logon->RunOnQuery("pesquisa", "select * from logs", "open"));
}

namespace {
// Fills the fields as the movement form holds them: today as dd/MM/yy, cost with a decimal comma,
// and zero for supplier, cost centre and customer; below, type "1" adds to the balance and "0"
// takes from it.
MovementFields movement(const QString &code, const QString &type, const QString &quantity)
{
    MovementFields f;
    f.code = code;
    f.date = QDate::currentDate().toString("dd/MM/yy");
    f.history = "REDE";
    f.type = type;
    f.quantity = quantity;
    f.cost = "1,00";
    f.supplier = "0";
    f.costCentre = "0";
    f.customer = "0";
    return f;
}

// StockPosition::build reads the global DB, so the terminal is swapped in and the previous pointer
// restored; returns EstGeral of the row whose Codigo matches, or -1 if none does.
double positionOf(Database &terminal, const QString &code)
{
    Database *const previous = DB;
    DB = &terminal;
    WorkTable table = StockPosition::makeTable();
    StockPosition::build(table, QString(), false);
    DB = previous;
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.text(r, "Codigo") == code)
            return table.number(r, "EstGeral");
    return -1;
}
} // namespace

void TestServer::terminalsWithOtherFoldersShareTheServersFile()
{
    // The machine that serves moves its own database into the server's folder.
    TestRoot serverMachine;
    const QString own = serverMachine.database();
    QVERIFY2(!m_server->serve(own).isEmpty(), qPrintable(m_server->error()));
    // serve moves the machine's own file into the server's folder, so nothing is left at the old
    // path.
    QVERIFY(!QFile::exists(own));

    // Two terminals whose folders differ from each other's and from the server's.
    TestRoot first, second;
    // The terminals share only the address; their own database paths differ, yet both must reach
    // the server's one file.
    for (const TestRoot *t : {&first, &second})
        t->writeFile("SetupRede.Ini", m_server->address().toUtf8() + "\n");
    auto a = first.connect();
    auto b = second.connect();
    QVERIFY(a->connected() && b->connected());
    QVERIFY(Dialogs::takeShown().isEmpty());

    CurrentUserName = "KESTRUM";
    a->RunOnQuery("atualiza", "insert into produtos (id, codigo, nome, custo, medio, valor) values "
                              "(GEN_ID(PRODUTO,1), '000777', 'PARAFUSO', '1.000', '1.000', '2.000')", "exec");
    MovementFields entry = movement("000777", "1", "10");
    // Entry of 10 through a, read as 10 through b; exit of 4 through b, read as 10 - 4 = 6 through
    // a; both stock positions agree at 6.
    QCOMPARE(confirmMovement(*a, entry).outcome, ConfirmResult::Recorded);
    QCOMPARE(Ledger::displayedBalance(*b, "000777"), 10.0);
    MovementFields exit = movement("000777", "0", "4");
    QCOMPARE(confirmMovement(*b, exit).outcome, ConfirmResult::Recorded);
    QCOMPARE(Ledger::displayedBalance(*a, "000777"), 6.0);
    QCOMPARE(positionOf(*a, "000777"), 6.0);
    QCOMPARE(positionOf(*b, "000777"), 6.0);

    // Neither terminal's own file saw any of it.
    a.reset();
    b.reset();
    // Each terminal's own file, opened directly, has no estfic rows.
    for (const TestRoot *t : {&first, &second}) {
        Database::Options options;
        options.readSetup = false;
        options.localDatabase = t->database();
        Database local(options);
        QCOMPARE(scalar(local, "select count(*) from estfic").toInt(), 0);
    }
}

void TestServer::servingAgainChangesNothing()
{
    const QString served = m_server->serve(QString());
    QVERIFY2(!served.isEmpty(), qPrintable(m_server->error()));
    // The first serve with no source creates an empty database and reports "vazio criado".
    QVERIFY(m_server->serveOutput().contains("vazio criado"));
    QFile conf(m_server->configFolder() + "/databases.conf");
    QVERIFY(conf.open(QIODevice::ReadOnly));
    const QByteArray before = conf.readAll();
    conf.close();
    QCOMPARE(before.count("ESTFBKESTRUM20 ="), 1);
    // The file's modification time and the databases.conf bytes are kept to compare after serving
    // again.
    const QDateTime written = QFileInfo(served).lastModified();

    // Serving again returns the same path, prints nothing, leaves databases.conf byte for byte as
    // it was and does not touch the file.
    QCOMPARE(m_server->serve(QString()), served);
    QVERIFY2(m_server->serveOutput().trimmed().isEmpty(), qPrintable(m_server->serveOutput()));
    QVERIFY(conf.open(QIODevice::ReadOnly));
    QCOMPARE(conf.readAll(), before);
    QCOMPARE(QFileInfo(served).lastModified(), written);
}

void TestServer::servingNeverOverwritesNorDoubles()
{
    TestRoot first;
    // The first machine's database becomes the company's file; a tipos row with code '7' is then
    // written to mark it.
    const QString served = m_server->serve(first.database());
    QVERIFY2(!served.isEmpty(), qPrintable(m_server->error()));
    {
        first.writeFile("SetupRede.Ini", m_server->address().toUtf8() + "\n");
        auto logon = first.connect();
        logon->RunOnQuery("atualiza", "insert into tipos (id, codigo, nome) values (GEN_ID(OUTROS,1), '7', 'DA EMPRESA')", "exec");
    }
    // A second machine's own database never replaces the company's file.
    TestRoot second;
    // serve returns the existing path and reports "ficou onde está", and the second machine's file
    // stays in place instead of being moved.
    QCOMPARE(m_server->serve(second.database()), served);
    QVERIFY(m_server->serveOutput().contains("ficou onde está"));
    QVERIFY(QFile::exists(second.database()));
    second.writeFile("SetupRede.Ini", m_server->address().toUtf8() + "\n");
    auto logon = second.connect();
    // Through the server the second machine sees the first one's row, so its own database neither
    // replaced the company's file nor was served beside it.
    QCOMPARE(scalar(*logon, "select nome from tipos").toString(), QString("DA EMPRESA"));
}

TAMBLO_TEST_MAIN(TestServer)
#include "tst_server.moc"
