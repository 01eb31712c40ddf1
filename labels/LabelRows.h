// The rows of labels a sheet or a strip prints, built from the products of a code range.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A product as the labels read it.
struct LabelProduct
{
    QString codigo;
    QString nome;
    QVariant valor; // sale price; null when the register has none
    QVariant custo;
};

// One label of a row: the code, the name and the price as it prints.
struct LabelSlot
{
    QString code;   // 14 characters at most
    QString name;   // cut as the row list holds it
    QString price;  // already written; empty prints no price
    double value = 0; // the price as a number, for layouts that write it themselves
};

// One printed row of labels. An empty row still takes its place on the sheet.
struct LabelRow
{
    QString index;           // sort key: the first code as 14 digits, or a counter
    QList<LabelSlot> places;  // left to right; none for an empty row

    bool isEmpty() const { return places.isEmpty(); }
};

namespace LabelRows {

inline constexpr int CodeLength = 14;
inline constexpr int NameLength = 25;
inline constexpr int PriceLength = 15;

// "select * from produtos where (codigo between 'from' and 'to') order by codigo ".
QString rangeSql(const QString &fromCode, const QString &toCode);
// Runs it on the shared query "produtos" and reads the products in code order.
QList<LabelProduct> readRange(const QString &fromCode, const QString &toCode);
// The lowest and the highest product code; empty texts when there is no product.
void codeBounds(QString *lowest, QString *highest);

// A row's sort key: its first code read as a number and written with 14
// digits; a code that is not a number takes the counter (0, -1, -2, ...),
// which then counts down.
QString sortKey(const QString &code, int &counter);

// A number written plainly, with the decimal comma and only the decimals it has (12,5).
QString plainNumber(double value);
// A value of the register as a number; null or unreadable gives 0.
double numberOf(const QVariant &value);

// Consecutive labels in rows of perRow; when the labels run out inside a row,
// its remaining places repeat the last label. No label gives no row.
template <typename Item, typename SlotOf>
QList<LabelRow> fillRows(const QList<Item> &items, int perRow, SlotOf slotOf)
{
    QList<LabelRow> rows;
    if (perRow < 1)
        return rows;
    int counter = 0;
    for (qsizetype first = 0; first < items.size(); first += perRow) {
        LabelRow row;
        for (int place = 0; place < perRow; ++place) {
            const qsizetype at = qMin<qsizetype>(first + place, items.size() - 1);
            row.places.append(slotOf(items.at(at), place));
        }
        row.index = sortKey(row.places.first().code, counter);
        rows.append(row);
    }
    return rows;
}

} // namespace LabelRows
