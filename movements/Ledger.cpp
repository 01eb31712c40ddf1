/*
 * Builds the sum statements over estfic that give a product's stock, overall, dated, or for one
 * lot, and reads each as the entries' sum minus the exits' sum. Every read runs on the shared
 * "atualiza" query and replaces whatever that query held before.
 */
#include "movements/Ledger.h"

#include "data/Clock.h"
#include "data/Format.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"

namespace Ledger {

namespace {

// The code literal is appended directly after the "=", and period or lot conditions follow it.
const QString Sums = QStringLiteral("Select sum(saida) as tsai, sum(entrada) as tent from estfic where codigo = ");

// The period of the dated balances: 1 January 2001 up to today, inclusive.
QString period()
{
    return QStringLiteral(" and ( data between cast(") + SqlDate(QStringLiteral("01/01/01"))
           + QStringLiteral("as date) and cast(") + SqlDate(Format::shortDate(Clock::today()))
           + QStringLiteral(" as date))");
}

double readSums(Database &logon, const QString &sql)
{
    // The statement is opened on the shared "atualiza" query, and the first row's tent minus tsai
    // is returned.
    logon.RunOnQuery(QStringLiteral("atualiza"), sql, QStringLiteral("open"));
    const SharedQuery &q = logon.Atualiza;
    return q.number(QStringLiteral("tent")) - q.number(QStringLiteral("tsai"));
}

} // namespace

QString balanceSql(const QString &code) { return Sums + QuoteSql(code); }

QString datedBalanceSql(const QString &code) { return Sums + QuoteSql(code) + period(); }

QString lotBalanceSql(const QString &code, const QString &lot)
{
    // The lot is matched on the sdata column before the period is added.
    return Sums + QuoteSql(code) + QStringLiteral("and  sdata = ") + QuoteSql(lot) + period();
}

double displayedBalance(Database &logon, const QString &code) { return readSums(logon, balanceSql(code)); }

double datedBalance(Database &logon, const QString &code) { return readSums(logon, datedBalanceSql(code)); }

double lotBalance(Database &logon, const QString &code, const QString &lot)
{
    return readSums(logon, lotBalanceSql(code, lot));
}

void normalizeLots(Database &logon)
{
    // Two updates are needed because a comparison with an empty string never matches a null.
    const QString zero = QuoteSql(QStringLiteral("0"));
    logon.RunOnQuery(QStringLiteral("atualiza"),
                     QStringLiteral("update estfic set sdata = ") + zero + QStringLiteral(" where sdata is null"),
                     QStringLiteral("exec"));
    logon.RunOnQuery(QStringLiteral("atualiza"),
                     QStringLiteral("update estfic set sdata = ") + zero + QStringLiteral(" where sdata = ")
                         + QuoteSql(QString()),
                     QStringLiteral("exec"));
}

} // namespace Ledger
