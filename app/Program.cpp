/*
 * Starts the program. It builds the application and its locale, lets only one copy run per machine
 * through a locked file in the temporary folder, applies the style, and offers an empty database
 * on first use. It then runs the main window's event loop. When either check fails or is declined,
 * runProgram returns 0 before the main window exists.
 */
#include "app/Program.h"

#include "app/MainWindow.h"
#include "data/Database.h"
#include "data/Paths.h"
#include "data/Schema.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/Application.h"
#include "ui/Look.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>



QString singleInstanceLockFile()
{
    return QDir::tempPath() + QStringLiteral("/InstanciaIniciadaEstoque.lock");
}

bool acquireSingleInstance(const QString &lockFile)
{
    // O_CREAT makes the file on the first start, and only the lock on it matters: nothing here
    // removes the file. O_CLOEXEC keeps the descriptor from passing to programs this one starts.
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return true; // no lock to be had is no reason to refuse the operator
    // LOCK_NB makes a held lock fail at once instead of waiting, so a second copy learns straight
    // away that the first one runs.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true; // the descriptor stays open, and the lock held, until the process ends
}

bool claimSingleCopy(QApplication &app, const QString &lockFile)
{
    if (acquireSingleInstance(lockFile))
        return true;
    // runProgram applies the style only after this check, so it is applied here as well and the
    // refusal message is drawn with it.
    Look::applyStyle(app);
    Dialogs::message(QStringLiteral("Você não pode executar outra cópia do aplicativo."),
                     QStringLiteral("Informação do Sistema"), Dialogs::Icon::Information);
    return false;
}

bool offerFirstDatabase()
{
    // A terminal of a server has no database of its own, and needs none.
    if (!Database::readServerAddress(Paths::installFile(QStringLiteral("SetupRede.Ini"))).isEmpty())
        return true;
    const QString database = Paths::database();
    if (QFileInfo::exists(database))
        return true;
    if (!Dialogs::askYesNo(QStringLiteral("Não há banco de dados da empresa neste computador:\n%1\n\n"
                                          "Instalar agora um banco de dados vazio?")
                               .arg(QDir::toNativeSeparators(database)),
                           QStringLiteral("Primeiro uso"), true))
        return false;
    try {
        if (!QDir().mkpath(Paths::install()))
            throw AppError(QStringLiteral("Não foi possível criar a pasta ") + Paths::install());
        Schema::install(database);
    } catch (const AppError &e) {
        QFile::remove(database); // a half-made database would stand in the way of the next try
        Dialogs::errorBox(e.message());
        return false;
    }
    return true;
}

int runProgram(int argc, char **argv)
{
    Application app(argc, argv);
    setupLocale(app);
    if (!claimSingleCopy(app, singleInstanceLockFile()))
        return 0;
    Look::applyStyle(app);
    QApplication::setApplicationName(QStringLiteral("Tamblo"));
    if (!offerFirstDatabase())
        return 0;
    MainWindow::endOnStopSignals(true);
    try {
        MainWindow window;
        Look::maximize(&window);
        window.show();
        return app.exec();
    } catch (const EndProgram &end) {
        return end.code;
    }
}
