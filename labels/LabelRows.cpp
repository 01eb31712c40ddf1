/*
 * Reads products for the label rows through the shared produtos query and turns their codes and
 * values into row keys and numbers. readRange and codeBounds both reopen that one query, so the
 * later call replaces what the earlier one read.
 */
#include "labels/LabelRows.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/SqlLiterals.h"

namespace LabelRows {

QString rangeSql(const QString &fromCode, const QString &toCode)
{
    return QStringLiteral("select * from produtos where (codigo between ") + QuoteSql(fromCode)
           + QStringLiteral(" and ") + QuoteSql(toCode) + QStringLiteral(") order by codigo ");
}

QList<LabelProduct> readRange(const QString &fromCode, const QString &toCode)
{
    // The rows are read, so the statement is opened rather than only executed.
    DB->RunOnQuery(QStringLiteral("produtos"), rangeSql(fromCode, toCode), QStringLiteral("open"));
    const SharedQuery &q = DB->Produtos;
    // Column positions are looked up once here, not once per row.
    const int code = q.columnOf(QStringLiteral("codigo")), name = q.columnOf(QStringLiteral("nome")),
              valor = q.columnOf(QStringLiteral("valor")), custo = q.columnOf(QStringLiteral("custo"));
    QList<LabelProduct> products;
    products.reserve(q.count());
    for (int i = 0; i < q.count(); ++i)
        products.append({q.cell(i, code).toString(), q.cell(i, name).toString(), q.cell(i, valor), q.cell(i, custo)});
    return products;
}

void codeBounds(QString *lowest, QString *highest)
{
    DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from produtos order by codigo"),
                   QStringLiteral("open"));
    SharedQuery &q = DB->Produtos;
    lowest->clear();
    highest->clear();
    // An empty table leaves both texts empty, since they were cleared just above.
    if (q.isEmpty())
        return;
    q.first();
    *lowest = q.text(QStringLiteral("codigo"));
    q.last();
    *highest = q.text(QStringLiteral("codigo"));
}

QString sortKey(const QString &code, int &counter)
{
    bool ok = false;
    const qlonglong number = code.trimmed().toLongLong(&ok);
    // For example "00123" gives 123 and then "00000000000123"; a code such as "A7" takes the
    // counter, 0 the first time, and leaves it at -1 for the next such code.
    const qlonglong key = ok ? number : counter--;
    return Format::FormatFloat(QStringLiteral("00000000000000"), double(key));
}

QString plainNumber(double value)
{
    // 'g' with 15 significant digits drops trailing zeros, so 12.5 gives "12.5" before the
    // separator is swapped.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), Format::DecimalSeparator);
    return text;
}

double numberOf(const QVariant &value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    return value.isNull() || !ok ? 0.0 : d;
}

} // namespace LabelRows
