// Two copies of the program on one database through a server, creating
// purchase orders at the same time: every order gets a number of its own.
#include "tests/support/FbServer.h"
#include "tests/support/TestEnv.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QProcess>
#include <QSet>

class TestOrderNumbers : public QObject
{
    Q_OBJECT
private slots:
    void twoCopiesCreatingOrders();
};

void TestOrderNumbers::twoCopiesCreatingOrders()
{
    // The workers reach the database only through this server, so without a running server there
    // is nothing to test, and the case is skipped with the server's own error text.
    FbServer server;
    if (!server.start())
        QSKIP(qPrintable(server.error()));
    QTemporaryDir dir;
    // The name has the form "address:path", which connects through the server rather than opening
    // the file directly, so both workers share one database.
    const QString db = server.address() + ":" + dir.path() + "/pedidos.fdb";
    Schema::install(db);
    Database::Options options;
    options.localDatabase = db;
    options.readSetup = false;
    Database logon(options);
    // The counter starts at 41, so the 2 × 150 numbers that are handed out must be exactly 42 to
    // 341.
    logon.runStatement("update empresa set scl5 = 41", false);

    constexpr int count = 150;
    std::vector<std::unique_ptr<QProcess>> workers;
    // Both workers are started before either is waited on, so their order creation overlaps in
    // time.
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->start(TAMBLO_ORDER_WORKER, {"--db", db, "--count", QString::number(count)});
        workers.push_back(std::move(p));
    }
    QList<int> numbers;
    QStringList errors;
    int retries = 0;
    for (auto &p : workers) {
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitCode(), 0);
        // Each output line is sorted by its first word: "order N" records a number, "retries N"
        // adds to the conflict count, and any other line is kept as an error.
        for (const QString &line : QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(' ');
            if (f.value(0) == "order")
                numbers << f.value(1).toInt();
            else if (f.value(0) == "retries")
                retries += f.value(1).toInt();
            else
                errors << line;
        }
    }
    qInfo("%d orders by two copies; %d statements run again after an update conflict", int(numbers.size()), retries);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(numbers.size(), 2 * count);
    // With 300 distinct numbers, a minimum of 42 and a maximum of 341, the numbers are exactly 42
    // to 341, with no number repeated and none skipped.
    const QSet<int> distinct(numbers.cbegin(), numbers.cend());
    QCOMPARE(distinct.size(), 2 * count);
    QCOMPARE(*std::min_element(numbers.cbegin(), numbers.cend()), 42);
    QCOMPARE(*std::max_element(numbers.cbegin(), numbers.cend()), 41 + 2 * count);
    // The counter must end at the last number given out, 41 + 300 = 341.
    QCOMPARE(scalar(logon, "select scl5 from empresa").toInt(), 41 + 2 * count);
    QCOMPARE(scalar(logon, "select count(distinct codigo) from compras").toInt(), 2 * count);
}

TAMBLO_TEST_MAIN(TestOrderNumbers)
#include "tst_ordernumbers.moc"
