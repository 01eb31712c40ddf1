// One copy of the program on its own machine, confirming movements through
// the movement window's confirmation code. Prints a line per movement:
//   done <n> <code> <quantity signed>    (a kit: done <n> /<kit> <quantity signed>)
//   error <n> <message>
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Database.h"
#include "movements/MovementConfirm.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QThread>

#include <cstdio>

// The worker runs unattended: in test mode Dialogs::errorBox records its text and returns instead
// of opening a box, so a failing movement never blocks the loop.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    setupLocale(app);
    Dialogs::setTestMode(true);
    QCommandLineParser parser;
    const QCommandLineOption dbOption("db", "database string", "db");
    const QCommandLineOption workerOption("worker", "worker number", "n", "1");
    const QCommandLineOption countOption("count", "movements", "n", "200");
    const QCommandLineOption productsOption("products", "comma-separated product codes", "codes");
    const QCommandLineOption kitOption("kit", "kit code", "kit");
    const QCommandLineOption giveUpOption("give-up", "stop after this many errors in a row", "n", "20");
    const QCommandLineOption stopOption("stop-file", "stop cleanly once this file exists", "path");
    parser.addOptions({dbOption, workerOption, countOption, productsOption, kitOption, giveUpOption, stopOption});
    parser.process(app);

    const int worker = parser.value(workerOption).toInt();
    const int count = parser.value(countOption).toInt();
    // SkipEmptyParts drops the empty pieces left by stray or trailing commas, so "A,,B," yields
    // just the two codes A and B.
    const QStringList products = parser.value(productsOption).split(',', Qt::SkipEmptyParts);
    const QString kit = parser.value(kitOption);
    const int giveUp = parser.value(giveUpOption).toInt();

    Database::Options options;
    options.localDatabase = parser.value(dbOption);
    options.readSetup = false;
    try {
        Database logon(options);
        CurrentUserName = QStringLiteral("W%1").arg(worker);
        int errorsInARow = 0;
        const QString stopFile = parser.value(stopOption);
        // The loop ends after count movements or after giveUp consecutive failures; with giveUp at
        // 0 no movement runs at all.
        for (int i = 0; i < count && errorsInARow < giveUp; ++i) {
            // The stop file is checked only between movements, so a movement already being
            // confirmed is finished before the worker stops.
            if (!stopFile.isEmpty() && QFile::exists(stopFile))
                break;
            MovementFields f;
            // The kind cycles 0 to 4 with i + worker, so workers are out of phase with each other;
            // kinds 3 and 4 are exits, and kind 4 becomes a kit only when --kit was given. Worker
            // 1 at i = 3 gives kind 4.
            const int kind = (i + worker) % 5;
            const bool isKit = kind == 4 && !kit.isEmpty();
            const bool exit = kind >= 3;
            // Quantities run from 1 to 9 and a kit always moves 1; worker 2 at i = 5 gives (35 +
            // 2) % 9 = 1, so quantity 2.
            const int quantity = isKit ? 1 : 1 + (i * 7 + worker) % 9;
            // Products are picked with a stride of 3; worker 1 at i = 2 takes index 7 %
            // products.size().
            f.code = isKit ? QStringLiteral("/") + kit : products.at((i * 3 + worker) % products.size());
            f.date = Format::shortDate(QDate::currentDate());
            // The worker and index pair is unique per movement, so each output line can be matched
            // to its record.
            f.history = QStringLiteral("W%1-%2").arg(worker).arg(i);
            f.type = exit ? QStringLiteral("0") : QStringLiteral("1");
            f.quantity = QString::number(quantity);
            f.cost = QStringLiteral("2,50");
            f.supplier = exit ? QStringLiteral("0") : QStringLiteral("1");
            f.costCentre = exit ? QStringLiteral("1") : QStringLiteral("0");
            f.customer = exit ? QStringLiteral("1") : QStringLiteral("0");
            // The code is kept aside so the printed line shows the code this loop chose, whatever
            // confirmMovement does with f.
            const QString code = f.code;
            try {
                const ConfirmResult r = confirmMovement(logon, f);
                // Any outcome other than Recorded is raised as an error, so it prints as an error
                // line carrying the outcome's number and counts toward giving up.
                if (r.outcome != ConfirmResult::Recorded)
                    throw AppError(QStringLiteral("recusado %1").arg(int(r.outcome)));
                // Exits print a negative quantity and entries a positive one.
                std::printf("done %d %s %d\n", i, qPrintable(code), exit ? -quantity : quantity);
                // A success resets the count, so only failures in a row stop the worker.
                errorsInARow = 0;
            } catch (const std::exception &e) {
                // What the operator would see in the standard error box.
                Dialogs::errorBox(errorText(e));
                // simplified() folds line breaks, so each error stays on one output line.
                std::printf("error %d %s\n", i, qPrintable(errorText(e).simplified()));
                ++errorsInARow;
                QThread::msleep(50);
            }
            // Flushing after each movement lets a reader of the pipe see every line as it happens.
            std::fflush(stdout);
        }
        // The last line reports how many conflict retries the database session made.
        std::printf("retries %d\n", logon.conflictRetries());
    } catch (const std::exception &e) {
        // Failures outside the loop, such as opening the database, end the worker with exit code
        // 1.
        std::printf("fatal %s\n", qPrintable(errorText(e).simplified()));
        return 1;
    }
    return 0;
}
