/*
 * Holds the purchase-order logic the order window calls: summing line totals and IPI, formatting
 * totals, drawing the next order number from the company counter, reading an order's items and
 * building the item insert statement. Each database step runs a statement on a named shared query
 * of Database and reads the rows back from the matching member, such as Atualiza or COMPPED.
 */
#include "purchasing/PurchaseOrders.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "ui/Errors.h"

#include <algorithm>

namespace PurchaseOrders {

// IPI is a percent of each line's total. A line totalling 200 with IPI 10 adds 200 to t.order and
// 10 / 100 × 200 = 20 to t.ipi.
Totals totals(const QVector<Item> &items)
{
    Totals t;
    for (const Item &item : items) {
        t.order += item.total();
        if (item.ipi != 0)
            t.ipi += item.ipi / 100.0 * item.total();
    }
    return t;
}

// Every total goes through the same pattern #0.00 and width 12, so the labels and the printed
// totals share one form.
QString totalText(double value) { return PadNumber(QStringLiteral("#0.00"), 12, value); }

int takeOrderNumber(Database &logon)
{
    // One statement raises SCL5 and returns the new value, and a null counter counts as 0, so the
    // first order number is 1.
    logon.RunOnQuery(QStringLiteral("Atualiza"),
                     QStringLiteral("update empresa set scl5 = coalesce(scl5,0)+1 returning scl5"),
                     QStringLiteral("open"));
    const SharedQuery &counter = logon.Atualiza;
    // The installer writes the company's one row; without it there is no counter.
    if (counter.isEmpty())
        throw DbError(QStringLiteral("Empresa: contador de pedidos (SCL5) não encontrado"));
    return counter.integer(QStringLiteral("SCL5"));
}

QVector<Item> readItems(Database &logon, int order)
{
    // All CompPed rows are read and then filtered here by CODPED; a null owner never matches, not
    // even order 0.
    logon.RunOnQuery(QStringLiteral("CompPed"), QStringLiteral("select * from compped"), QStringLiteral("open"));
    SharedQuery &rows = logon.COMPPED;
    QVector<Item> items;
    const int codped = rows.columnOf(QStringLiteral("CODPED"));
    for (int r = 0; r < rows.count(); ++r) {
        const QVariant owner = rows.cell(r, codped);
        if (owner.isNull() || owner.toInt() != order)
            continue;
        Item item;
        item.id = rows.valueAt(r, QStringLiteral("ID")).toInt();
        item.code = rows.valueAt(r, QStringLiteral("CODIGO")).toString();
        item.name = rows.valueAt(r, QStringLiteral("Nome")).toString();
        item.quantity = rows.valueAt(r, QStringLiteral("QUANT")).toDouble();
        item.cost = rows.valueAt(r, QStringLiteral("CUSTO")).toDouble();
        item.icm = rows.valueAt(r, QStringLiteral("ICM")).toDouble();
        item.ipi = rows.valueAt(r, QStringLiteral("IPI")).toDouble();
        items.append(item);
    }
    // Row ids come from a generator: by id is the order the items were written.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.id < b.id; });
    return items;
}

// Each value is passed through QuoteSql, and the four numbers are first parsed from the typed text
// and rewritten by SqlNumber. The id comes from the COMPRAS generator.
QString itemInsertSql(const QString &order, const QString &code, const QString &quantity, const QString &cost,
                      const QString &icm, const QString &ipi)
{
    return QStringLiteral("insert into compped (id,codped,codigo,quant,custo,icm,ipi) values (GEN_ID(COMPRAS,1),")
           + QuoteSql(order) + QLatin1Char(',') + QuoteSql(code) + QLatin1Char(',')
           + QuoteSql(SqlNumber(Parse::number(quantity))) + QLatin1Char(',')
           + QuoteSql(SqlNumber(Parse::number(cost))) + QLatin1Char(',')
           + QuoteSql(SqlNumber(Parse::number(icm))) + QLatin1Char(',')
           + QuoteSql(SqlNumber(Parse::number(ipi))) + QLatin1Char(')');
}

} // namespace PurchaseOrders
