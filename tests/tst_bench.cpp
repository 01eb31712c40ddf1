// The benchmark tools run end to end on a small data set.
#include "tests/support/TestEnv.h"

#include <QProcess>
#include <QRegularExpression>

class TestBench : public QObject
{
    Q_OBJECT
private slots:
    void smallDataSetGivesEveryLine();
};

void TestBench::smallDataSetGivesEveryLine()
{
    QTemporaryDir dir;
    const QString db = dir.path() + "/bench.fdb";
    QProcess data;
    data.start(TAMBLO_BIN_DIR "/tamblo-bench-data",
               {db, "--products", "300", "--families", "10", "--suppliers", "20", "--customers", "30",
                "--centres", "5", "--kits", "5", "--rows", "3000"});
    QVERIFY(data.waitForFinished(120000));
    QVERIFY2(data.exitCode() == 0, data.readAllStandardError().constData());

    QProcess bench;
    // As on a machine with no display at all: the tool needs none.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    bench.setProcessEnvironment(env);
    bench.start(TAMBLO_BIN_DIR "/tamblo-bench", {db, "--runs", "1"});
    QVERIFY(bench.waitForFinished(300000));
    QVERIFY2(bench.exitCode() == 0, bench.readAllStandardError().constData());
    const QStringList out = QString::fromUtf8(bench.readAllStandardOutput()).trimmed().split('\n');
    // Every operation prints one line of the same shape, whatever else the tool adds.
    static const QRegularExpression shape("^(\\w+) ours_ms=[0-9.]+ floor_ms=[0-9.]+ ratio=[0-9.]+");
    // and the peak resident size so far, which a running program always has.
    static const QRegularExpression peak(" peak_mb=([0-9]+)(\\s|$)");
    QStringList printed;
    for (const QString &line : out) {
        const auto m = shape.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        printed << m.captured(1);
        const auto p = peak.match(line);
        QVERIFY2(p.hasMatch() && p.captured(1).toInt() > 0, qPrintable(line));
    }
    for (const char *name : {"start", "code_exit", "confirm", "position", "monthly_sums", "card_sums", "monthly", "card", "inventory"})
        QVERIFY2(printed.contains(name), qPrintable(QString("%1 missing in: %2").arg(name, printed.join(' '))));
}

TAMBLO_TEST_MAIN(TestBench)
#include "tst_bench.moc"
