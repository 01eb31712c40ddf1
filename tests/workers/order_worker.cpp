// One copy of the program on its own machine, creating purchase orders as
// "&A-Novo Pedido" does. Prints a line per order:
//   order <number>
//   error <message>
#include "data/Database.h"
#include "data/SqlLiterals.h"
#include "purchasing/PurchaseOrders.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char **argv)
{
    Application app(argc, argv);
    setupLocale(app);
    Dialogs::setTestMode(true);
    QCommandLineParser parser;
    const QCommandLineOption dbOption("db", "database string", "db");
    const QCommandLineOption countOption("count", "orders", "n", "100");
    parser.addOptions({dbOption, countOption});
    parser.process(app);

    Database::Options options;
    options.localDatabase = parser.value(dbOption);
    options.readSetup = false;
    try {
        Database logon(options);
        const int count = parser.value(countOption).toInt();
        for (int i = 0; i < count; ++i) {
            try {
                // The number comes from PurchaseOrders::takeOrderNumber and is then stored, quoted
                // by QuoteSql, as the codigo of a new compras row whose id comes from the COMPRAS
                // generator.
                const QString n = QString::number(PurchaseOrders::takeOrderNumber(logon));
                logon.RunOnQuery(QStringLiteral("atualiza"),
                                 QStringLiteral("insert into compras (id,codigo) values (GEN_ID(COMPRAS,1),")
                                     + QuoteSql(n) + QLatin1Char(')'),
                                 QStringLiteral("exec"));
                // Order lines carry no index, so a reader pairs them by number alone.
                std::printf("order %s\n", qPrintable(n));
            } catch (const std::exception &e) {
                // A failed order only prints an error line; there is no give-up limit, so all
                // count attempts are made.
                std::printf("error %s\n", qPrintable(errorText(e).simplified()));
            }
            std::fflush(stdout);
        }
        // The closing line reports the conflict retries seen by this session.
        std::printf("retries %d\n", logon.conflictRetries());
    } catch (const std::exception &e) {
        std::printf("fatal %s\n", qPrintable(errorText(e).simplified()));
        return 1;
    }
    return 0;
}
