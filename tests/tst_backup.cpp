// The backup and restore commands, as installed with the program, on this
// machine's own database and through a Firebird server of the test's own.
#include "tests/support/FbServer.h"
#include "tests/support/TestEnv.h"

#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// The tables whose row counts a snapshot records; fill adds no rows to GENERO, KESTRUM or EMPRESA,
// so their counts are those of TestRoot's fresh database.
const QStringList Tables = {"PRODUTOS", "ESTFIC", "COMPRAS", "COMPPED", "CLIENTES", "FORNECEDOR", "TIPOS",
                            "GENERO",   "KITMASTER", "KITPROD", "KESTRUM", "LOGS", "EMPRESA"};

void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

void fill(Database &logon)
{
    // Four products, codes 000001 to 000004, each name with accented letters, which the snapshot
    // reads back for 000002.
    for (int i = 1; i <= 4; ++i)
        run(logon, QStringLiteral("insert into produtos (id, codigo, nome, custo) values (GEN_ID(PRODUTO,1), "
                                  "'00000%1', 'PRODUTO AÇÚCAR %1', %1.25)")
                       .arg(i));
    // Nine ledger rows with codes from 1 + i % 4, cycling 2,3,4,1,2,3,4,1,2, so 000002 gets three
    // rows (i = 1, 5, 9); entrada sums 2.5 × 45 = 112.5, saida from i % 3 × 0.125 sums 9 × 0.125 =
    // 1.125, and the day 1 + i % 9 stays one digit (2 to 9, then 1).
    for (int i = 1; i <= 9; ++i)
        run(logon, QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, saida) values "
                                  "(GEN_ID(ESTFIC,1), '00000%1', '03/0%2/2026', 'MOVIMENTO', %3, %4)")
                       .arg(1 + i % 4)
                       .arg(1 + i % 9)
                       .arg(i * 2.5)
                       .arg(i % 3 * 0.125));
    run(logon, "insert into compras (id, codigo, forne, data) values (GEN_ID(COMPRAS,1), 41, 1, '03/01/2026')");
    run(logon, "insert into compped (id, codped, codigo, quant, custo) values (GEN_ID(COMPRAS,1), 41, '000001', 2, 3)");
    run(logon, "insert into clientes (id, codigo, nome) values (GEN_ID(CLIENTE,1), 1, 'JOÃO')");
    run(logon, "insert into fornecedor (id, codigo, nome) values (GEN_ID(FORNE,1), 1, 'FORNECEDOR')");
    run(logon, "insert into tipos (id, codigo, nome) values (GEN_ID(OUTROS,1), 1, 'FERRAGENS')");
    run(logon, "insert into kitmaster (id, codigo, nome) values (GEN_ID(KITMASTER,1), 'K1', 'KIT')");
    run(logon, "insert into kitprod (id, codigo, codprod, nome, quant) values (GEN_ID(KITPROD,1), 'K1', '000001', 'X', 0.5)");
    run(logon, "insert into logs (id, data, historico, usuario) values (GEN_ID(LOGS,1), '10/03/26 09:30', 'Entrou', 'KESTRUM')");
}

// What a restore must give back: rows per table, the ledger's sums, a name
// with accents and where the ids go on from.
QStringList snapshot(const TestRoot &root)
{
    std::unique_ptr<Database> logon;
    // A failed connection becomes a one-line result instead of an exception, so the comparison
    // using the snapshot fails and shows why.
    try {
        logon = root.connect();
    } catch (const std::exception &e) {
        return {QStringLiteral("no connection: ") + QString::fromLocal8Bit(e.what())};
    }
    QStringList out;
    for (const QString &table : Tables)
        out << table + "=" + scalar(*logon, "select count(*) from " + table).toString();
    out << "entrada=" + scalar(*logon, "select sum(entrada) from estfic").toString();
    out << "saida=" + scalar(*logon, "select sum(saida) from estfic").toString();
    out << "nome=" + scalar(*logon, "select nome from produtos where codigo = '000002'").toString();
    // gen_id with a step of 0 reads a generator without moving it, so a restore that leaves
    // PRODUTO or ESTFIC at another value shows here.
    out << "next ids=" + scalar(*logon, "select gen_id(PRODUTO, 0) || '/' || gen_id(ESTFIC, 0) from rdb$database").toString();
    return out;
}

// Rows that a restore must take away again.
void change(const TestRoot &root)
{
    // Each step moves the snapshot: the three 000002 ledger rows go (entrada drops by 2.5 + 12.5 +
    // 22.5 = 37.5), PRODUTO advances with product 000099, and the one customer is deleted.
    auto logon = root.connect();
    run(*logon, "delete from estfic where codigo = '000002'");
    run(*logon, "insert into produtos (id, codigo, nome) values (GEN_ID(PRODUTO,1), '000099', 'DEPOIS')");
    run(*logon, "delete from clientes");
}

struct Result
{
    // Stays -1 when the command timed out or did not exit normally, so such a run never passes a
    // check for 0.
    int code = -1;
    QString output;
};

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, init before every row of every test, and each _data slot to
    // build its test's rows.
    void initTestCase();
    void init();
    void backupThenRestoreGivesTheRowsBack_data();
    void backupThenRestoreGivesTheRowsBack();
    void aFailingRestoreLeavesTheDatabaseUntouched_data();
    void aFailingRestoreLeavesTheDatabaseUntouched();
    void refusedWhileTheProgramRunsHere_data();
    void refusedWhileTheProgramRunsHere();
    void restoreRefusedWhileAnotherMachineIsConnected();

private:
    // The command as installed (bin/tamblo-backup) or from the source tree (scripts/backup).
    Result command(const QString &name, const QStringList &arguments, bool installed = true);
    // Puts the test's database behind a server of its own; false when no server binary.
    bool serve(const TestRoot &root);

    // The install prefix, filled once by initTestCase and used by every installed command.
    QTemporaryDir m_prefix;
    QTemporaryDir m_tmp;   // TMPDIR of the commands: where the program's lock would be
    // Replaced by init before each row, so each row starts on a freshly filled database.
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FbServer> m_server;
};

void TestBackup::initTestCase()
{
    // Installed as the package installs them: found from there, never from the sources.
    QProcess install;
    // The build is installed with cmake --install into the temporary prefix, with two minutes
    // allowed.
    install.start(TAMBLO_CMAKE, {"--install", TAMBLO_BUILD, "--prefix", m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
    // Both commands and the shared shell file must be in place before any test runs them.
    for (const char *name : {"bin/tamblo-backup", "bin/tamblo-restore", "share/tamblo/database.sh"})
        QVERIFY2(QFile::exists(m_prefix.path() + "/" + name), name);
}

void TestBackup::init()
{
    // The server is dropped first, so only rows that call serve have one.
    m_server.reset();
    m_root = std::make_unique<TestRoot>();
    {
        // The filling connection lives only in this block and is closed before any command runs;
        // the last test shows a restore through the server refusing while a connection is open.
        auto logon = m_root->connect();
        fill(*logon);
    }
}

Result TestBackup::command(const QString &name, const QStringList &arguments, bool installed)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TAMBLO_ROOT and the working directory point the command at this row's root; TMPDIR makes it
    // look for the program's lock in m_tmp, where the refusal test places one.
    env.insert("TAMBLO_ROOT", m_root->root());
    env.insert("TMPDIR", m_tmp.path());
    p.setProcessEnvironment(env);
    // Standard error is merged in, so texts the tests look for, such as "Erro:" and the refusals,
    // are in output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(m_root->root());
    p.start(installed ? m_prefix.path() + "/bin/tamblo-" + name : QStringLiteral(TAMBLO_SOURCE) + "/scripts/" + name,
            arguments);
    Result r;
    // On timeout the process is killed and waited for, so no command outlives the row.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.output = "did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

bool TestBackup::serve(const TestRoot &root)
{
    // Kept in m_server even when it fails to start; init drops it on the next row.
    m_server = std::make_unique<FbServer>();
    if (!m_server->start())
        return false;
    // An empty path means the server did not take the database.
    const QString served = m_server->serve(root.database());
    if (served.isEmpty())
        return false;
    // From here the root's SetupRede.Ini holds the server's address on one line, which the
    // through-the-server rows rely on.
    root.writeFile("SetupRede.Ini", m_server->address().toUtf8() + "\n");
    return true;
}

void TestBackup::backupThenRestoreGivesTheRowsBack_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("installed");
    QTest::newRow("this machine's file") << false << true;
    QTest::newRow("through the server") << true << true;
    QTest::newRow("this machine's file, from the sources") << false << false;
}

void TestBackup::backupThenRestoreGivesTheRowsBack()
{
    QFETCH(bool, server);
    QFETCH(bool, installed);
    // Through-the-server rows are skipped, not failed, where no Firebird server can be started.
    if (server && !serve(*m_root))
        QSKIP("no Firebird server for the test");
    const QStringList before = snapshot(*m_root);
    const QString file = m_root->root() + "/copia.fbk";

    const Result backup = command("backup", {file}, installed);
    QVERIFY2(backup.code == 0, qPrintable(backup.output));
    QVERIFY(QFileInfo(file).size() > 0);
    // A successful backup leaves no file ending in .parcial beside the copy.
    QVERIFY(!QFile::exists(file + ".parcial"));

    change(*m_root);
    // Checked so the equality after the restore cannot pass merely because nothing changed.
    QVERIFY(snapshot(*m_root) != before);

    const Result restore = command("restore", {file}, installed);
    QVERIFY2(restore.code == 0, qPrintable(restore.output));
    QCOMPARE(snapshot(*m_root), before);
    if (server) {
        // The server keeps the company file only: the restore's first copy is gone.
        QCOMPARE(QDir(m_server->dataFolder()).entryList(QDir::Files), QStringList{"ESTFBKESTRUM20.FDB"});
    } else {
        // No .restaurando file may remain beside the database after a local restore.
        QVERIFY(!QFile::exists(m_root->database() + ".restaurando"));
        // The file it replaced is kept, with the rows it had.
        QVERIFY(QFile::exists(m_root->database() + ".anterior"));
    }
    // A second restore of the same copy changes nothing.
    const Result again = command("restore", {file}, installed);
    QVERIFY2(again.code == 0, qPrintable(again.output));
    QCOMPARE(snapshot(*m_root), before);
}

void TestBackup::aFailingRestoreLeavesTheDatabaseUntouched_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a backup") << false << "not a backup";
    QTest::newRow("cut short") << false << "cut short";
    QTest::newRow("missing") << false << "missing";
    QTest::newRow("not a backup, through the server") << true << "not a backup";
    QTest::newRow("cut short, through the server") << true << "cut short";
}

void TestBackup::aFailingRestoreLeavesTheDatabaseUntouched()
{
    QFETCH(bool, server);
    QFETCH(QString, damage);
    if (server && !serve(*m_root))
        QSKIP("no Firebird server for the test");
    const QString file = m_root->root() + "/copia.fbk";
    const Result backup = command("backup", {file});
    QVERIFY2(backup.code == 0, qPrintable(backup.output));
    // Three damages: the contents replaced by a line of text, the file cut to half its size, or
    // the file removed.
    if (damage == "not a backup") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("isto nao e uma copia\n");
    } else if (damage == "cut short") {
        QVERIFY(QFile::resize(file, QFileInfo(file).size() / 2));
    } else {
        QVERIFY(QFile::remove(file));
    }
    // The rows change after the backup and the snapshot is taken after that, so a failed restore
    // must keep the changed rows, not the copy's.
    change(*m_root);
    const QStringList before = snapshot(*m_root);

    const Result restore = command("restore", {file});
    QVERIFY2(restore.code != 0, qPrintable(restore.output));
    // Besides a nonzero exit, the merged output must carry the command's "Erro:" text.
    QVERIFY2(restore.output.contains("Erro:"), qPrintable(restore.output));
    QCOMPARE(snapshot(*m_root), before);
    if (server) {
        QCOMPARE(QDir(m_server->dataFolder()).entryList(QDir::Files), QStringList{"ESTFBKESTRUM20.FDB"});
    } else {
        // The install folder must again hold only the company file, with nothing a failed restore
        // left behind.
        QCOMPARE(QDir(m_root->install()).entryList(QDir::Files), QStringList{"ESTFBKESTRUM20.FDB"});
    }
}

void TestBackup::refusedWhileTheProgramRunsHere_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("restore") << false << "restore" << true;
    QTest::newRow("restore through the server") << true << "restore" << true;
    // The program holds this machine's own file for itself ...
    QTest::newRow("backup") << false << "backup" << true;
    // ... but a server copies its database while the terminals work.
    QTest::newRow("backup through the server") << true << "backup" << false;
}

void TestBackup::refusedWhileTheProgramRunsHere()
{
    QFETCH(bool, server);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    if (server && !serve(*m_root))
        QSKIP("no Firebird server for the test");
    const QString file = m_root->root() + "/copia.fbk";
    const Result first = command("backup", {file});
    QVERIFY2(first.code == 0, qPrintable(first.output));
    change(*m_root);
    const QStringList before = snapshot(*m_root);
    // QFile::copy does not overwrite, hence the remove; a refused backup must leave the copy byte
    // for byte as this saved one.
    QFile::remove(file + ".old");
    QFile::copy(file, file + ".old");

    // A running copy of the program holds this lock for as long as it lives.
    QProcess program;
    // flock holds the lock file in the commands' TMPDIR while sleep runs; --no-fork keeps the lock
    // in the process QProcess kills, and -n gives up at once if the lock is taken.
    program.start("flock", {"--no-fork", "-n", m_tmp.path() + "/InstanciaIniciadaEstoque.lock", "sleep", "60"});
    QVERIFY(program.waitForStarted());
    // waitForStarted only means the process exists; the short wait lets flock take the lock before
    // the command checks it.
    QTest::qWait(300);
    const Result r = command(name, {file});
    program.kill();
    program.waitForFinished();

    if (refused) {
        QVERIFY2(r.code != 0, qPrintable(r.output));
        QVERIFY2(r.output.contains("o programa está aberto neste computador"), qPrintable(r.output));
        QCOMPARE(snapshot(*m_root), before);
        QFile old(file + ".old"), now(file);
        QVERIFY(old.open(QIODevice::ReadOnly) && now.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll() == now.readAll());
    } else {
        QVERIFY2(r.code == 0, qPrintable(r.output));
    }
}

void TestBackup::restoreRefusedWhileAnotherMachineIsConnected()
{
    if (!serve(*m_root))
        QSKIP("no Firebird server for the test");
    const QString file = m_root->root() + "/copia.fbk";
    const Result backup = command("backup", {file});
    QVERIFY2(backup.code == 0, qPrintable(backup.output));
    change(*m_root);
    const QStringList before = snapshot(*m_root);
    {
        // A terminal working on the server's database.
        auto terminal = m_root->connect();
        // The terminal's connection stays open across the restore and closes at the end of the
        // block, before the final snapshot connects.
        QVERIFY(terminal->connected());
        const Result r = command("restore", {file});
        QVERIFY2(r.code != 0, qPrintable(r.output));
        // The refusal counts the open connections, here only the terminal's.
        QVERIFY2(r.output.contains("em uso por 1 conexão"), qPrintable(r.output));
    }
    QCOMPARE(snapshot(*m_root), before);
}

TAMBLO_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
