/*
 * Runs a private Firebird server process for one test. start() writes firebird.conf and
 * databases.conf into the temporary root and, on the first start, creates the security database
 * through isql-fb. launch() then starts the binary detached in its own session and polls its port.
 * serve() hands the database setup to a bash function from scripts/lib/server.sh and reads back
 * its SERVED= line. stop() and kill() signal the recorded pid and then reset it to 0, which
 * running() reads; the port picked on the first start is kept for later starts.
 */
#include "tests/support/FbServer.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
int freePort()
{
    // Port 0 lets the system pick a free port. The probe closes on return, so the port stays free
    // only until another process takes it; 3051 is used when listening fails.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 3051;
    return probe.serverPort();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // True only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}
} // namespace

FbServer::FbServer() = default;

FbServer::~FbServer() { stop(); }

QString FbServer::binary()
{
    const QString env = qEnvironmentVariable("TAMBLO_FBSERVER");
    if (!env.isEmpty())
        return env;
    return QStringLiteral(TAMBLO_BUILD_DIR "/fbserver/usr/sbin/firebird");
}

bool FbServer::start()
{
    const QString bin = binary();
    if (!QFileInfo(bin).isExecutable()) {
        m_error = QStringLiteral("servidor Firebird não encontrado em ") + bin;
        return false;
    }
    const QString root = m_root.path();
    if (m_port == 0)
        m_port = freePort(); // a restart keeps its port, as a real server does
    const QByteArray r = root.toLocal8Bit();
    writeFile(root + QStringLiteral("/firebird.conf"),
              "RemoteServicePort = " + QByteArray::number(m_port) + "\n"
              "RemoteBindAddress = 127.0.0.1\n"
              "ServerMode = Super\n"
              "SecurityDatabase = " + r + "/security3.fdb\n");
    writeFile(root + QStringLiteral("/databases.conf"), "security.db = " + r + "/security3.fdb\n");
    {
        // The server sees a changed databases.conf by its time in whole seconds:
        // dated back, an alias that serve() adds within the same second is seen too.
        QFile conf(root + QStringLiteral("/databases.conf"));
        // setFileTime needs the file open, which is why it is opened here.
        if (conf.open(QIODevice::ReadWrite))
            conf.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime);
    }
    QFile::copy(QStringLiteral("/etc/firebird/3.0/plugins.conf"), root + QStringLiteral("/plugins.conf"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));

    // A security database left by an earlier start in the same root means a restart skips creating
    // it.
    if (QFile::exists(root + QStringLiteral("/security3.fdb")))
        return launch(bin, env);
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.waitForStarted();
    // The statements go in through stdin; closing the write channel gives isql-fb its end of
    // input.
    isql.write("CREATE DATABASE '" + r + "/security3.fdb';\n"
               "CREATE USER SYSDBA PASSWORD 'quillform' USING PLUGIN Srp;\nCOMMIT;\nQUIT;\n");
    isql.closeWriteChannel();
    // It has 30 seconds to finish. A timeout or a non-zero exit fails with isql-fb's stderr as the
    // reason.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        m_error = QStringLiteral("isql-fb: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        return false;
    }

    return launch(bin, env);
}

bool FbServer::launch(const QString &bin, const QProcessEnvironment &env)
{
    const QString root = m_root.path();
    QProcess server;
    server.setProcessEnvironment(env);
    server.setProgram(bin);
    server.setStandardOutputFile(root + QStringLiteral("/server.log"));
    // Stdout truncates server.log and stderr appends to it, so both streams land in one file.
    server.setStandardErrorFile(root + QStringLiteral("/server.log"), QIODevice::Append);
    // Its own session, so a test's end never takes a half-stopped server with it.
    server.setChildProcessModifier([] { ::setsid(); });
    // startDetached stores the pid in m_pid, which stop() and kill() use afterwards.
    if (!server.startDetached(&m_pid)) {
        m_error = QStringLiteral("não foi possível iniciar ") + bin;
        return false;
    }
    // It waits up to 10 seconds. On failure the process is killed, which leaves m_pid at 0.
    if (!waitListening(10000)) {
        m_error = QStringLiteral("o servidor não abriu a porta %1").arg(m_port);
        kill();
        return false;
    }
    return true;
}

bool FbServer::waitListening(int ms) const
{
    QDeadlineTimer deadline(ms);
    // Each try waits up to 200 ms to connect, then pauses 50 ms.
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

QString FbServer::serve(const QString &localDatabase)
{
    QProcess setup;
    setup.setProcessChannelMode(QProcess::MergedChannels);
    const QString script = QStringLiteral(
        "source \"$1\"; tamblo_serve_database \"$2\" \"$3\" \"$4\" \"$5\" && echo \"SERVED=$TAMBLO_SERVED\"");
    // "bash" fills $0, so the script sees $1 as server.sh, $2 as the config folder, $3 as the data
    // folder, $4 as the local database and $5 as the installer.
    setup.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("bash"),
                                         QStringLiteral(TAMBLO_SOURCE_DIR "/scripts/lib/server.sh"), configFolder(),
                                         dataFolder(), localDatabase,
                                         QStringLiteral(TAMBLO_BUILD_DIR "/tamblo-install-db")});
    if (!setup.waitForFinished(60000) || setup.exitCode() != 0) {
        m_error = QStringLiteral("configuração do servidor falhou: ") + QString::fromLocal8Bit(setup.readAll());
        return QString();
    }
    m_serveOutput = QString::fromLocal8Bit(setup.readAll());
    // The last SERVED= is the one the echo printed. at + 7 skips the marker, and the text before
    // it is kept as serveOutput.
    const int at = m_serveOutput.lastIndexOf(QLatin1String("SERVED="));
    const QString served = m_serveOutput.mid(at + 7).trimmed();
    m_serveOutput = m_serveOutput.left(at);
    return served;
}

void FbServer::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGTERM);
    // It checks up to 200 times, 50 ms apart. Signal 0 fails once the process is gone, and waitpid
    // with WNOHANG reaps it in case it is a child of this process.
    for (int i = 0; i < 200; ++i) {
        if (::kill(pid_t(m_pid), 0) != 0)
            break;
        ::waitpid(pid_t(m_pid), nullptr, WNOHANG);
        QThread::msleep(50);
    }
    // A process still present after the wait gets SIGKILL.
    if (::kill(pid_t(m_pid), 0) == 0)
        ::kill(pid_t(m_pid), SIGKILL);
    m_pid = 0;
}

void FbServer::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGKILL);
    // It waits up to 100 checks of 20 ms for the process to disappear.
    for (int i = 0; i < 100 && ::kill(pid_t(m_pid), 0) == 0; ++i)
        QThread::msleep(20);
    m_pid = 0;
}
