// Program start and the main window.
#include "tests/support/TestEnv.h"

#include "app/Program.h"
#include "app/MainWindow.h"
#include "data/Globals.h"
#include "data/Database.h"
#include "data/Paths.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

#include <csignal>

// Most tests build a MainWindow inside a TestRoot after queueing a login, then inspect the dialogs
// that Dialogs::takeShown recorded instead of looking at a screen.
class TestStart : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyIsRefused();
    void lockOfACrashedCopyDoesNotBlock();
    void menuAndToolbarAsTabled();
    void statusBarAndClosingSteps();
    void missingDatabaseEndsTheStartWithOneError();
    void failedUpgradeEndsTheStartBeforeLogin();
    void dateFormatCheck_data();
    void dateFormatCheck();
    void f2StartsACalculatorEachTime();
    void logoIsKeptAcrossStarts();
    void firstStartOffersAnEmptyDatabase_data();
    void firstStartOffersAnEmptyDatabase();
    void stopSignalEndsTheProgramCleanly_data();
    void stopSignalEndsTheProgramCleanly();

private:
    // Flattens the menu bar into one list: each top-level title followed by its items indented two
    // spaces, with separators as "  ----".
    static QStringList menuDump(QMenuBar *bar);
};

// Both claims use the same lock path in one process: the first succeeds silently, the second fails
// and records exactly one information dialog.
void TestStart::secondCopyIsRefused()
{
    QTemporaryDir dir;
    const QString lock = dir.path() + "/InstanciaIniciadaEstoque.lock";
    QVERIFY(claimSingleCopy(*qApp, lock));
    QVERIFY(Dialogs::takeShown().isEmpty());
    QVERIFY(!claimSingleCopy(*qApp, lock));
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Você não pode executar outra cópia do aplicativo."));
    QCOMPARE(shown[0].caption, QString("Informação do Sistema"));
}

void TestStart::lockOfACrashedCopyDoesNotBlock()
{
    QTemporaryDir dir;
    const QString lock = dir.path() + "/InstanciaIniciadaEstoque.lock";
    QProcess holder;
    // flock takes the lock in another process; -n makes it give up instead of waiting, and
    // --no-fork makes flock itself the holder, so killing it drops the lock.
    holder.start("flock", {"--no-fork", "-n", lock, "sleep", "60"});
    QVERIFY(holder.waitForStarted());
    // Gives flock time to take the lock before the check.
    QTest::qWait(300);
    QVERIFY(!acquireSingleInstance(lock));
    holder.kill(); // the running copy dies without cleaning up
    holder.waitForFinished();
    // The lock file survives the kill, so acquireSingleInstance must go by whether the lock is
    // held, not by whether the file exists.
    QVERIFY(QFile::exists(lock));
    QVERIFY(acquireSingleInstance(lock));
}

QStringList TestStart::menuDump(QMenuBar *bar)
{
    QStringList out;
    for (QAction *top : bar->actions()) {
        out << top->text();
        // Every top-level action is taken to carry a menu; top->menu() is used without a check.
        for (QAction *a : top->menu()->actions())
            out << (a->isSeparator() ? QString("  ----") : "  " + a->text());
    }
    return out;
}

void TestStart::menuAndToolbarAsTabled()
{
    TestRoot root;
    // Queued before MainWindow is built, because the start, login included, has run by the time
    // started() is read.
    queueLogin("KESTRUM", "7358");
    MainWindow form;
    QVERIFY(form.started());
    // Compared entry by entry, so trailing spaces and accelerator marks must match exactly as
    // written.
    const QStringList expected = {
        "&1-Arquivos", "  &A-Movimenta Estoque", "  &C-Altera Lançamento", "  &D-Arquivo de Log do Sistema",
        "  ----", "  &E-Sair do Programa",
        "&2-Relatorios", "  &A-Posição do Estoque Atual", "  &B-Balancete mensal p/mês",
        "  &C-Relatório entrada/saida p/Fornecedor", "  &D-Relatório de Saida p/Centro de Custo  ",
        "  &E-Relatório de Saida por Cliente", "  &F-Ficha de Movimento", "  &G-Listagem Geral dos Produtos",
        "  I&-Etiqueta Argox", "  &H-Etiquetas Cod Barra (Grandes)", "  &Z-Etiquetas Cod Barra (Pequenas)",
        "  &R-Tabela de Venda", "  ----", "  &J-Relatorio de Entrada", "  &L-Relatorio de Saida", "  ----",
        "  &M-Listagem de Fornecedor", "  &N-Listagem de Clientes", "  &O-Inventário", "  &P-Estoque Minimo",
        "  &Q-Contar Estoque", "  &R-Relatório validade produtos",
        "&3-Cadastros", "  &A-Cadastro de Produtos", "  &B-Cadastro de Fornecedor", "  &C-Cadastro de Cliente",
        "  &D-Cadastro da Empresa", "  ----", "  &E-Cadastro de Familia / Grupos",
        "  &F-Cadastro de Centro de Custo ", "  ----", "  &G-Manutenção de Senha",
        "&4-Controle de Compras", "  ----", "  &A-Cadastro de Pedido", "  ----",
        "&5-Exporta", "  &A-Exporta arquivo para Excel",
        "&6-Setup", "  &X-Altera o Logo da Empresa", "  &L-Inicializar todos os arquivos  (Zerar)",
        "  &M-Configura Programa", "  ----", "  &E-Setup Configura Rede (IP Servidor)", "  ----",
        "  &H-Copia de Segurança (Backup)", "  &J-Copia de Segurança (Restore)",
        "&7-Sair do Programa", "  &A-Sair do Programa",
    };
    QCOMPARE(menuDump(form.menuBar()), expected);

    QStringList buttons;
    // Only buttons whose object name starts with tool_ count; each must measure 105 by 92, and
    // their texts must come in findChildren's order.
    for (QToolButton *b : form.findChildren<QToolButton *>()) {
        if (!b->objectName().startsWith("tool_"))
            continue;
        QCOMPARE(b->size(), QSize(105, 92));
        buttons << b->text();
    }
    QCOMPARE(buttons, QStringList({"Cadastro de produtos", "Movimenta estoque", "Composição Produto",
                                   "Pedido Compras", "Relatório Estoque", "Ficha do Produto", "Sair do Sistema"}));
}

void TestStart::statusBarAndClosingSteps()
{
    TestRoot root;
    // The login is typed in lower case, yet the status bar and the log show KESTRUM.
    queueLogin("kestrum", "7358");
    {
        MainWindow form;
        form.show();
        QCOMPARE(form.statusText(), QString("|  LOJA TESTE   |   Operador: KESTRUM   | "));
        // Drops the dialogs of the start, so that only those of closing are counted.
        Dialogs::takeShown();
        form.findChild<QAction *>("menu_sair")->trigger();
        QVERIFY(!form.isVisible());
        const auto shown = Dialogs::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QString("** Faça backup do sistema regularmente **\n"
                                        "** Utilize o aplicativo instalado junto com o programa  **"));
    }
    // Once the window is destroyed the log holds two rows in id order, the entry and then the exit
    // by KESTRUM; the entry text ends in a space.
    auto logon = root.connect();
    const Database::Result r = logon->runStatement("select historico, usuario from logs order by id", true);
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(r.rows[0][0].toString(), QString("Entrou no sistema nessa data e hora "));
    QCOMPARE(r.rows[1][0].toString(), QString("Saiu do sistema nessa data e hora"));
    QCOMPARE(r.rows[1][1].toString(), QString("KESTRUM"));
}

void TestStart::missingDatabaseEndsTheStartWithOneError()
{
    TestRoot root;
    // Without its database the start fails; the window, though shown, hides itself, and
    // QTRY_VERIFY waits for that.
    QVERIFY(QFile::remove(root.database()));
    MainWindow form;
    QVERIFY(!form.started());
    form.show();
    QTRY_VERIFY(!form.isVisible());
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 2); // the database's error, then the reminder: no login, no second error
    QCOMPARE(shown[0].kind, QString("error"));
    QVERIFY(!shown[0].text.isEmpty());
    QCOMPARE(shown[1].kind, QString("message"));
    QVERIFY(shown[1].text.startsWith("** Faça backup"));
}

void TestStart::failedUpgradeEndsTheStartBeforeLogin()
{
    TestRoot root;
    {
        auto logon = root.connect();
        // Dropping produtos makes the start fail before login, with one error that names the
        // table.
        logon->RunOnQuery("atualiza", "drop table produtos", "exec");
    }
    MainWindow form;
    QVERIFY(!form.started());
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    QVERIFY2(shown[0].text.contains("PRODUTOS", Qt::CaseInsensitive), qPrintable(shown[0].text));
}

void TestStart::dateFormatCheck_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<bool>("ok");
    // dateFormatOk accepts only two-digit day, month and year separated by slashes; dashes, dots,
    // a four-digit year or single-digit fields fail.
    QTest::newRow("slashes") << "25/03/21" << true;
    QTest::newRow("dashes") << "25-03-21" << false;
    QTest::newRow("dots") << "25.03.21" << false;
    QTest::newRow("four-digit year") << "25/03/2021" << false;
    QTest::newRow("short") << "5/3/21" << false;
}

void TestStart::dateFormatCheck()
{
    QFETCH(QString, today);
    QFETCH(bool, ok);
    QCOMPARE(MainWindow::dateFormatOk(today), ok);
}

void TestStart::f2StartsACalculatorEachTime()
{
    QTemporaryDir bin;
    QFile calc(bin.path() + "/xcalc");
    QVERIFY(calc.open(QIODevice::WriteOnly));
    calc.write("#!/bin/sh\n");
    calc.close();
    calc.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the folder with the stub xcalc, so F2 finds this script rather than any
    // installed calculator.
    qputenv("PATH", bin.path().toLocal8Bit());

    TestRoot root;
    queueLogin("KESTRUM", "7358");
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Dialogs::takeShown();
    QTest::keyClick(&form, Qt::Key_F2);
    QTest::keyClick(&form, Qt::Key_F2);
    // PATH is restored right after the presses, before any check can end the test.
    qputenv("PATH", path);
    int started = 0;
    // Started programs are recorded as entries of kind "program" with the path in the caption; two
    // presses must give two starts.
    for (const auto &s : Dialogs::takeShown())
        if (s.kind == "program" && s.caption.endsWith("/xcalc"))
            ++started;
    QCOMPARE(started, 2);
    form.close();
}

void TestStart::logoIsKeptAcrossStarts()
{
    TestRoot root;
    const QString picture = root.root() + "/logo.png";
    // A 40 by 20 red PNG inside the root serves as the logo.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    {
        queueLogin("KESTRUM", "7358");
        MainWindow form;
        QVERIFY(!form.hasLogo());
        // Answers the path prompt of menu_logo with the picture's path.
        Dialogs::queueText(picture);
        form.findChild<QAction *>("menu_logo")->trigger();
        QVERIFY(form.hasLogo());
        form.close();
    }
    QFile ini(root.install() + "/templogo.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The chosen path is kept as the first line of templogo.ini in the install folder, and the
    // next start reloads it from there.
    QCOMPARE(QString::fromUtf8(ini.readLine()).trimmed(), picture);
    ini.close();
    {
        queueLogin("KESTRUM", "7358");
        MainWindow form;
        QVERIFY(form.hasLogo());
        form.close();
    }
    // With the picture gone, the third start shows no logo and no error.
    QFile::remove(picture);
    Dialogs::takeShown();
    {
        queueLogin("KESTRUM", "7358");
        MainWindow form;
        QVERIFY(!form.hasLogo());
        form.close();
        for (const auto &s : Dialogs::takeShown())
            QVERIFY(s.kind != "error");
    }
}

void TestStart::firstStartOffersAnEmptyDatabase_data()
{
    QTest::addColumn<QByteArray>("setup");      // SetupRede.Ini, empty for none
    QTest::addColumn<int>("answer");            // -1: no question expected
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("installed");
    // Without SetupRede.Ini the start asks: Yes installs and goes on, No ends it. An address setup
    // marks a terminal, which is asked nothing and gets nothing installed; a host name is not
    // taken as a server, so the question comes back.
    QTest::newRow("yes installs") << QByteArray() << int(Dialogs::Answer::Yes) << true << true;
    QTest::newRow("no ends the start") << QByteArray() << int(Dialogs::Answer::No) << false << false;
    QTest::newRow("a terminal asks nothing") << QByteArray("127.0.0.2/3059\n") << -1 << true << false;
    QTest::newRow("a host name is no server") << QByteArray("servidor-loja\n") << int(Dialogs::Answer::No) << false << false;
}

void TestStart::firstStartOffersAnEmptyDatabase()
{
    QFETCH(QByteArray, setup);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, installed);
    TestRoot root;
    QVERIFY(QFile::remove(root.database()));
    if (!setup.isEmpty())
        root.writeFile("SetupRede.Ini", setup);
    if (answer >= 0)
        Dialogs::queueAnswer(Dialogs::Answer(answer));
    // offerFirstDatabase returns whether the start goes on, and the question must name the missing
    // database's path.
    QCOMPARE(offerFirstDatabase(), goesOn);
    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QVERIFY(questions.first().text.contains(root.database()));
    QCOMPARE(QFile::exists(root.database()), installed);
    if (installed) {
        auto logon = root.connect();
        // The installed database starts with one row in kestrum and one in geraid.
        QCOMPARE(scalar(*logon, "select count(*) from kestrum").toInt(), 1);
        QCOMPARE(scalar(*logon, "select count(*) from geraid").toInt(), 1);
    }
    // With a database in place nothing is asked.
    if (installed) {
        // With the database in place, a second call returns true and shows nothing.
        QVERIFY(offerFirstDatabase());
        QVERIFY(Dialogs::takeShown().isEmpty());
    }
}

void TestStart::stopSignalEndsTheProgramCleanly_data()
{
    // Each row sends a signal to the running program, at the main window or at the login, and
    // expects exit code 0 within 2 s.
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("logIn");
    QTest::newRow("SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("SIGINT") << int(SIGINT) << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << true;
    // The login window is modal and open: nobody is there to answer it either.
    QTest::newRow("SIGTERM at the login") << int(SIGTERM) << false;
}

void TestStart::stopSignalEndsTheProgramCleanly()
{
    QFETCH(int, signal);
    QFETCH(bool, logIn);
    // The real program on a display of the test's own, typed into as an operator would.
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    // Skips rather than fails when Xvfb or xdotool cannot be found on PATH.
    if (xvfb.isEmpty() || xdotool.isEmpty())
        QSKIP("Xvfb and xdotool drive the program here (scripts/setup.sh installs them)");
    TestRoot root;
    QProcess display;
    // -displayfd 1 makes Xvfb print its display number on stdout once ready; that line becomes
    // ":N", and -nolisten tcp keeps the display off the network.
    display.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    QVERIFY(display.waitForReadyRead(10000));
    const QString displayName = ":" + QString::fromLatin1(display.readLine()).trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", displayName);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TAMBLO_ROOT", root.root());
    env.insert("TMPDIR", root.root()); // the one-copy lock of its own
    // Runs one xdotool command with the program's environment, kills it after 20 s, and counts
    // only a normal exit with code 0 as success.
    auto xdo = [&](const QStringList &arguments) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xdotool, arguments);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(TAMBLO_PROGRAM, {});
    QVERIFY(program.waitForStarted());
    // --sync waits until a visible window titled exactly "Controle de Estoque" appears, which is
    // the window the typing that follows goes to.
    QVERIFY(xdo({"search", "--sync", "--onlyvisible", "--name", "^Controle de Estoque$"}));
    if (logIn) {
        // The user name and the password are each typed and confirmed with Return, then the test
        // waits for a window whose title starts with "Tamblo :: ".
        QVERIFY(xdo({"type", "--delay", "20", "kestrum"}));
        QVERIFY(xdo({"key", "Return"}));
        QVERIFY(xdo({"type", "--delay", "20", "7358"}));
        QVERIFY(xdo({"key", "Return"}));
        QVERIFY(xdo({"search", "--sync", "--onlyvisible", "--name", "^Tamblo :: "}));
    }
    // The clock runs from sending the signal until the program ends.
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(program.processId()), signal);
    const bool ended = program.waitForFinished(2000);
    const qint64 took = clock.elapsed();
    // A program still running after 2 s is killed, and the display is ended before any check, so a
    // failed check leaves no process behind.
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    display.terminate();
    display.waitForFinished();
    QVERIFY2(ended, "still running 2 s after the signal");
    // A normal exit with code 0 shows that the signal was handled and not fatal; otherwise stderr
    // is printed.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(program.readAllStandardError()));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(took < 2000);

    // The database was left sound, with the exit row written.
    QProcess gfix;
    // gfix -v -full validates the database; exit code 0 with no output means nothing was reported.
    gfix.start("gfix", {"-v", "-full", "-user", "SYSDBA", root.database()});
    QVERIFY(gfix.waitForFinished(60000));
    const QString check = QString::fromLocal8Bit(gfix.readAllStandardOutput() + gfix.readAllStandardError());
    QVERIFY2(gfix.exitCode() == 0 && check.trimmed().isEmpty(), qPrintable(check));
    auto logon = root.connect();
    const Database::Result r = logon->runStatement("select historico, usuario from logs order by id", true);
    // After a login the log holds the entry and the exit; at the login screen it holds only the
    // exit, with an empty user.
    QCOMPARE(r.rows.size(), logIn ? 2 : 1);
    QCOMPARE(r.rows.last()[0].toString(), QString("Saiu do sistema nessa data e hora"));
    QCOMPARE(r.rows.last()[1].toString(), logIn ? QString("KESTRUM") : QString());
}

TAMBLO_TEST_MAIN(TestStart)
#include "tst_start.moc"
