// Measures the program's main operations on a database of the standard data
// set, each beside its floor: the bare statements it needs, run on the same
// connection and read to the end.
#include "data/Clock.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/Upgrade.h"
#include "movements/MovementConfirm.h"
#include "movements/MovementWindow.h"
#include "reports/MonthlyBalanceReport.h"
#include "reports/MonthlyBalanceWindow.h"
#include "reports/MovementCardReport.h"
#include "reports/MovementCardWindow.h"
#include "reports/CurrentStock.h"
#include "reports/InventoryReport.h"
#include "reports/InventoryWindow.h"
#include "reports/engine/ReportPreview.h"
#include "reports/StockPositionWindow.h"
#include "reports/StockPositionReport.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/Look.h"
#include "tests/support/FbServer.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <functional>

namespace {

double median(QList<double> v)
{
    // Sorts the copy and takes the element at size/2, the upper middle for an even count: runs of
    // 4.1, 3.9, 5.0 and 4.0 sort to 3.9, 4.0, 4.1, 5.0 and give 4.1. An empty list gives 0.
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double timeIt(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    // Wall time of one call of f in milliseconds, from nanoseconds: 2,500,000 ns gives 2.5.
    return t.nsecsElapsed() / 1e6;
}

// The floor: the same statements, bare, on the same connection.
void replay(Database &logon, const QStringList &statements)
{
    QSqlDatabase db = logon.database();
    for (const QString &sql : statements) {
        // A fresh forward-only query per statement; forward-only lets the driver drop rows once
        // they have been read.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A failing statement stops the whole measurement, with the database's text and the
        // statement itself in the error.
        if (!q.exec(sql))
            throw DbError(q.lastError().databaseText() + QStringLiteral("\n") + sql);
        // Every value of every row is fetched, so the floor pays for reading the same results the
        // program read.
        if (q.isSelect()) {
            const int columns = q.record().count();
            while (q.next())
                for (int i = 0; i < columns; ++i)
                    (void)q.value(i);
        }
    }
}

// A ledger insert replayed must not reuse the id it was given.
QStringList freshIds(QStringList statements)
{
    // Only ledger inserts are changed; every other statement is replayed as recorded.
    for (QString &s : statements) {
        if (s.startsWith(QLatin1String("insert into EstFic"), Qt::CaseInsensitive)) {
            const int open = s.indexOf(QLatin1String("values ("));
            const int comma = s.indexOf(QLatin1Char(','), open);
            // The text from "values (" up to the first comma after it, the first value, is swapped
            // for a generator call: "values (57, '000123', ...)" becomes "values (", a line break,
            // "GEN_ID(ESTFIC,1)" and ", '000123', ...". The 8 is the length of "values (". Without
            // both marks the statement is left as it was.
            if (open >= 0 && comma > open)
                s = s.left(open + 8) + QStringLiteral("\nGEN_ID(ESTFIC,1)") + s.mid(comma);
        }
    }
    return statements;
}

// The process's peak resident size so far, in megabytes.
double peakMegabytes()
{
    rusage usage{};
    // ru_maxrss is the highest resident size of the whole process so far; as a maximum it never
    // goes down, so a later line shows at least the peak of every earlier one.
    getrusage(RUSAGE_SELF, &usage);
    // 524288 kilobytes, for example, give 512 megabytes.
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// One output line: the median times of the program and of its floor, and the peak memory at the
// moment the line was made.
struct Line
{
    // Made when the operation's runs end: the peak is what they needed,
    // with whatever ran before them (--only NAME gives one operation's own).
    Line(const QString &name, double ours, double floor)
        : name(name), ours(ours), floor(floor), peakMb(peakMegabytes())
    {
    }
    QString name;
    double ours, floor;
    double peakMb;
};

} // namespace

int main(int argc, char **argv)
{
    // A command-line tool: the windows it drives are never shown, so it needs
    // no display (one named in QT_QPA_PLATFORM is still used).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is set before the application object is built, because the GUI
    // application reads it when it is created.
    Application app(argc, argv);
    setupLocale(app);
    Look::applyStyle(app);
    Dialogs::setTestMode(true); // messages are recorded, never shown
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("PATH"), QStringLiteral("database of the standard data set"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("runs per operation (default 5)"),
                                        QStringLiteral("n"), QStringLiteral("5"));
    parser.addOption(runsOption);
    const QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("run just this operation (for profiling)"),
                                        QStringLiteral("name"));
    parser.addOption(onlyOption);
    const QCommandLineOption serverOption(
        QStringLiteral("server"),
        QStringLiteral("every operation through a private Firebird server on 127.0.0.1, as a terminal works"));
    parser.addOption(serverOption);
    parser.process(app);
    // Exactly one path is required; otherwise the help is printed and the tool exits with 1.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);
    const QString path = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    // A run count that is not a number or is below 1 becomes 1: "--runs abc" gives 0 from toInt
    // and then 1.
    const int runs = qMax(1, parser.value(runsOption).toInt());
    const QString only = parser.value(onlyOption);
    // With no --only every operation runs; with "--only start" just the start block runs, and an
    // unknown name runs none and prints no lines.
    auto wanted = [&](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    Database::Options options;
    options.localDatabase = path;
    options.readSetup = false;
    // A terminal pays a round trip per statement; the server runs on this machine.
    FbServer server;
    if (parser.isSet(serverOption)) {
        if (!server.start()) {
            std::fprintf(stderr, "erro: %s\n", qPrintable(server.error()));
            return 1;
        }
        // The database is then named as "address:path", so every Database opened below connects to
        // the started server.
        options.localDatabase = server.address() + QLatin1Char(':') + path;
        std::fprintf(stderr, "servidor: %s\n", qPrintable(server.address()));
    }
    QList<Line> lines;

    try {
        // start: connect, upgrade, company read (what stands before the login).
        if (wanted("start")) {
            QList<double> ours, floor;
            // Each run opens two connections of its own, so both sides include the connect: ours
            // runs the upgrade and the company read with recording on, and the floor replays only
            // what that recorded.
            for (int i = 0; i < runs; ++i) {
                QStringList statements;
                ours << timeIt([&] {
                    Database logon(options);
                    logon.setRecording(true);
                    RunStartupUpgrade(logon);
                    logon.RunOnQuery(QStringLiteral("pesquisa"), QStringLiteral("select * from empresa "), QStringLiteral("open"));
                    // Taken inside the timed call, so the statements of this run are the ones this
                    // run's floor replays.
                    statements = logon.takeStatements();
                });
                floor << timeIt([&] {
                    Database logon(options);
                    replay(logon, statements);
                });
            }
            // Each side's median is taken on its own, so the printed ratio is one of medians and
            // not a median of per-run ratios.
            lines << Line{QStringLiteral("start"), median(ours), median(floor)};
        }

        // One connection is shared by every operation below; recording is turned on just around
        // each timed part, so each floor gets only that part's statements.
        Database logon(options);
        CurrentUserName = QStringLiteral("KESTRUM");
        // The product code used by code_exit, confirm, card_sums and card.
        const QString code = QStringLiteral("000123");

        // code_exit: leaving the movement window's code field.
        if (wanted("code_exit")) {
            QList<double> ours, floor;
            MovementWindow window;
            window.show();
            // Focus changes need an active window, and leaving the code field is what is timed.
            if (!QTest::qWaitForWindowActive(&window))
                throw AppError(QStringLiteral("a janela de movimento não ficou ativa"));
            auto *codeEdit = window.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            auto *dateEdit = window.findChild<QLineEdit *>(QStringLiteral("MaskEdit1"));
            // runs + 1 passes, because the first is thrown away; with runs at 5, passes 1 to 5 are
            // kept.
            for (int i = 0; i < runs + 1; ++i) {
                codeEdit->setFocus();
                codeEdit->setText(code);
                logon.setRecording(true);
                // Moving the focus to the date field ends the code field's edit, so the time is
                // that of what leaving the code field sets off.
                const double t = timeIt([&] { dateEdit->setFocus(); });
                const QStringList statements = logon.takeStatements();
                logon.setRecording(false);
                if (i == 0)
                    continue; // the first pass warms the window
                ours << t;
                floor << timeIt([&] { replay(logon, statements); });
            }
            window.close();
            lines << Line{QStringLiteral("code_exit"), median(ours), median(floor)};
        }

        // confirm: one entry of one product, every statement of it.
        if (wanted("confirm")) {
            QList<double> ours, floor;
            for (int i = 0; i < runs; ++i) {
                MovementFields f;
                f.code = code;
                f.date = Format::shortDate(Clock::today());
                f.history = QStringLiteral("BENCH ENTRADA");
                f.type = QStringLiteral("1");
                f.quantity = QStringLiteral("2");
                f.cost = QStringLiteral("10,50");
                f.supplier = QStringLiteral("3");
                f.costCentre = QStringLiteral("0");
                f.customer = QStringLiteral("0");
                logon.setRecording(true);
                // Each run confirms an entry of quantity 2 at cost 10,50, and the floor then runs
                // its statements again, so each run writes them twice, the replayed ledger row
                // under a new generator id.
                ours << timeIt([&] { confirmMovement(logon, f); });
                const QStringList statements = freshIds(logon.takeStatements());
                logon.setRecording(false);
                floor << timeIt([&] { replay(logon, statements); });
            }
            lines << Line{QStringLiteral("confirm"), median(ours), median(floor)};
        }

        // position: the stock position of every product, built and rendered to PDF.
        if (wanted("position")) {
            QList<double> ours, floor;
            // The temporary directory holds the PDF that each run overwrites, and it is removed
            // when the block ends.
            QTemporaryDir dir;
            for (int i = 0; i < runs; ++i) {
                logon.setRecording(true);
                // built, laid and written split the timed total into rows, layout and PDF; they go
                // to the error stream for each run and not into the median.
                double built = 0, laid = 0, written = 0;
                ours << timeIt([&] {
                    WorkTable table = StockPosition::makeTable();
                    built = timeIt([&] { StockPosition::build(table, QString(), false); });
                    StockPositionReport layout(table);
                    layout.setPriceTitle(QStringLiteral("CUSTO"));
                    ReportDocument doc;
                    laid = timeIt([&] { doc = layout.generate(); });
                    written = timeIt([&] {
                        if (!ReportOutput::toPdf(doc, dir.path() + QStringLiteral("/posicao.pdf")))
                            throw AppError(QStringLiteral("PDF não gravado"));
                    });
                });
                std::fprintf(stderr, "position: rows %.0f ms, layout %.0f ms, pdf %.0f ms\n", built, laid, written);
                // Taken after the PDF is written, so the floor replays whatever the build, the
                // layout and the output sent.
                const QStringList statements = logon.takeStatements();
                logon.setRecording(false);
                floor << timeIt([&] { replay(logon, statements); });
            }
            lines << Line{QStringLiteral("position"), median(ours), median(floor)};
        }

        // The two ledger reads the monthly balance and the movement card stand on.
        const QDate today = Clock::today();
        const QDate monthStart(today.year(), today.month(), 1);
        // monthStart.addMonths(1).addDays(-1) is the last day of the current month whatever its
        // length, so this sums the ledger over the whole current month; dates are written month
        // first, as MM/dd/yyyy.
        const QString monthly =
            QStringLiteral("select codigo,SUM(entrada) as eent, SUM(saida) as esai from estfic where ( data between cast(")
            + QuoteSql(monthStart.toString(QStringLiteral("MM/dd/yyyy"))) + QStringLiteral("as date) and cast(") + QuoteSql(monthStart.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy")))
            + QStringLiteral(" as date)) group by codigo");
        // Reads every ledger row of the product from the start of 1980 up to today, in date order.
        const QString card = QStringLiteral("select * from estfic where codigo = '") + code
                           + QStringLiteral("' and ( data between cast('01/01/1980'as date) and cast(")
                           + QuoteSql(today.toString(QStringLiteral("MM/dd/yyyy"))) + QStringLiteral(" as date)) order by data");
        for (const auto &[name, sql] : {std::pair{QStringLiteral("monthly_sums"), monthly},
                                        std::pair{QStringLiteral("card_sums"), card}}) {
            // Compared by hand, since wanted takes a C string and name is a QString.
            if (!only.isEmpty() && only != name)
                continue;
            QList<double> ours, floor;
            for (int i = 0; i < runs; ++i) {
                // Both sides run the same single statement, so the ratio compares the program's
                // own query call with a bare query.
                ours << timeIt([&] { logon.RunOnQuery(QStringLiteral("pesquisa"), sql, QStringLiteral("open")); });
                floor << timeIt([&] { replay(logon, {sql}); });
            }
            lines << Line{name, median(ours), median(floor)};
        }
        // monthly: the monthly balance of the last whole month, every product,
        // built and rendered to PDF.
        if (wanted("monthly")) {
            QList<double> ours, floor;
            QTemporaryDir dir;
            // The last whole month: first is the first day of the month before this one, and last
            // the day before monthStart.
            const QDate first = monthStart.addMonths(-1);
            const QDate last = monthStart.addDays(-1);
            for (int i = 0; i < runs; ++i) {
                logon.setRecording(true);
                double built = 0, laid = 0, written = 0;
                int rows = 0, pages = 0;
                ours << timeIt([&] {
                    WorkTable table = MonthlyBalance::makeTable();
                    built = timeIt([&] { MonthlyBalance::build(table, QStringLiteral("0"), first, last); });
                    rows = table.rowCount();
                    MonthlyBalanceReport layout(table);
                    ReportDocument doc;
                    laid = timeIt([&] { doc = layout.generate(); });
                    pages = doc.pageCount();
                    written = timeIt([&] {
                        if (!ReportOutput::toPdf(doc, dir.path() + QStringLiteral("/balancete.pdf")))
                            throw AppError(QStringLiteral("PDF não gravado"));
                    });
                });
                std::fprintf(stderr, "monthly: %d rows, %d pages; rows %.0f ms, layout %.0f ms, pdf %.0f ms\n", rows,
                             pages, built, laid, written);
                const QStringList statements = logon.takeStatements();
                logon.setRecording(false);
                floor << timeIt([&] { replay(logon, statements); });
            }
            lines << Line{QStringLiteral("monthly"), median(ours), median(floor)};
        }
        // card: the movement card of one product over the five years of the
        // data set, built and rendered to PDF.
        if (wanted("card")) {
            QList<double> ours, floor;
            QTemporaryDir dir;
            // Five years back from today up to today, as the program's short date text.
            const QString first = Format::shortDate(today.addYears(-5));
            const QString last = Format::shortDate(today);
            for (int i = 0; i < runs; ++i) {
                logon.setRecording(true);
                double built = 0, laid = 0, written = 0;
                int rows = 0, pages = 0;
                ours << timeIt([&] {
                    WorkTable table = MovementCard::makeTable();
                    double opening = 0;
                    built = timeIt([&] {
                        opening = MovementCard::build(table, code, first, last, QString(), QString());
                        // The product row is read inside the rows time, because its name heads the
                        // report.
                        logon.RunOnQuery(QStringLiteral("produtos"),
                                         QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(code),
                                         QStringLiteral("open"));
                    });
                    rows = table.rowCount();
                    MovementCardReport layout(table, MovementCard::balanceText(opening));
                    layout.setProduct(QStringLiteral("PRODUTO  : ") + logon.Produtos.text(QStringLiteral("nome")));
                    layout.setPeriod(QStringLiteral("Periodo de ") + first + QStringLiteral(" - ") + last);
                    ReportDocument doc;
                    laid = timeIt([&] { doc = layout.generate(); });
                    pages = doc.pageCount();
                    written = timeIt([&] {
                        if (!ReportOutput::toPdf(doc, dir.path() + QStringLiteral("/ficha.pdf")))
                            throw AppError(QStringLiteral("PDF não gravado"));
                    });
                });
                std::fprintf(stderr, "card: %d rows, %d pages; rows %.2f ms, layout %.2f ms, pdf %.2f ms\n", rows, pages,
                             built, laid, written);
                const QStringList statements = logon.takeStatements();
                logon.setRecording(false);
                floor << timeIt([&] { replay(logon, statements); });
            }
            lines << Line{QStringLiteral("card"), median(ours), median(floor)};
        }
        // inventory: every product with stock, valued at cost, built and
        // rendered to PDF.
        if (wanted("inventory")) {
            QList<double> ours, floor;
            QTemporaryDir dir;
            for (int i = 0; i < runs; ++i) {
                logon.setRecording(true);
                double built = 0, laid = 0, written = 0;
                int rows = 0, pages = 0;
                ours << timeIt([&] {
                    WorkTable table = CurrentStock::makeTable();
                    // Timed like the other reports: rows, layout and PDF, each part printed per
                    // run.
                    built = timeIt([&] { Inventory::build(table, QString()); });
                    rows = table.rowCount();
                    InventoryReport layout(table);
                    layout.setDate(Format::shortDate(today));
                    layout.setPriceCaption(QStringLiteral("Custo"));
                    ReportDocument doc;
                    laid = timeIt([&] { doc = layout.generate(); });
                    pages = doc.pageCount();
                    written = timeIt([&] {
                        if (!ReportOutput::toPdf(doc, dir.path() + QStringLiteral("/inventario.pdf")))
                            throw AppError(QStringLiteral("PDF não gravado"));
                    });
                });
                std::fprintf(stderr, "inventory: %d rows, %d pages; rows %.0f ms, layout %.0f ms, pdf %.0f ms\n", rows,
                             pages, built, laid, written);
                const QStringList statements = logon.takeStatements();
                logon.setRecording(false);
                floor << timeIt([&] { replay(logon, statements); });
            }
            lines << Line{QStringLiteral("inventory"), median(ours), median(floor)};
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "erro: %s\n", qPrintable(errorText(e)));
        return 1;
    }

    for (const Line &l : lines)
        std::printf("%s ours_ms=%.2f floor_ms=%.2f ratio=%.2f peak_mb=%.0f\n", qPrintable(l.name), l.ours, l.floor,
                    l.floor > 0 ? l.ours / l.floor : 0.0, l.peakMb);
    return 0;
}
