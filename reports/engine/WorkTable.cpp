/*
 * Holds a report's rows in memory as vectors of QVariant, one cell per declared field, and orders
 * them on request. The constructor builds two name hashes, and fieldIndex tries the exact spelling
 * before an upper-cased copy. set() converts each value to its field's type, parsing strings
 * through Parse and using QVariant conversions otherwise, and the typed readers turn an empty cell
 * into "", 0 or 0.0. setIndexFieldNames builds flat sort keys once, makes collation keys for the
 * texts, stable-sorts the row numbers and then moves the rows into that order.
 */
#include "reports/engine/WorkTable.h"

#include "data/Parse.h"
#include "ui/Errors.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// The Portuguese collation keys of many texts. A key costs some thousands of
// instructions: on a long table a second thread makes the second half.
class CollationKeys
{
public:
    // The split point. With 4096 texts or more, half go to each thread, so 5000 texts give 2500
    // and 2500. With fewer texts m_half equals the size, no second thread starts and m_second
    // stays empty.
    explicit CollationKeys(const std::vector<QString> &texts)
        : m_half(texts.size() >= 4096 ? texts.size() / 2 : texts.size())
    {
        std::thread second;
        if (m_half < texts.size())
            second = std::thread([&] { m_second = keysOf(texts, m_half, texts.size()); });
        // The guard joins the thread even when keysOf on this thread throws, because destroying a
        // joinable std::thread calls std::terminate.
        const auto join = qScopeGuard([&] {
            if (second.joinable())
                second.join();
        });
        m_first = keysOf(texts, 0, m_half);
    }

    // The indices are positions in the texts vector given to the constructor. The result is
    // negative, zero or positive.
    int compare(qsizetype a, qsizetype b) const { return key(a).compare(key(b)); }

private:
    const QCollatorSortKey &key(qsizetype i) const
    {
        // With m_half 2500, index 2600 reads m_second[100].
        return size_t(i) < m_half ? m_first[size_t(i)] : m_second[size_t(i) - m_half];
    }

    // A collator of each thread's own: the texts are only read.
    static std::vector<QCollatorSortKey> keysOf(const std::vector<QString> &texts, size_t from, size_t to)
    {
        QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        // Case-sensitive, so upper- and lower-case spellings of one word get different keys.
        collator.setCaseSensitivity(Qt::CaseSensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(to - from);
        for (size_t i = from; i < to; ++i)
            keys.push_back(collator.sortKey(texts[i]));
        return keys;
    }

    size_t m_half;
    std::vector<QCollatorSortKey> m_first, m_second;
};

} // namespace

// A later field overwrites an earlier one under the same upper-case name, and m_bySpelling gets
// only the winner's spelling. For example, with "Nome" then "NOME", the lookup "Nome" misses the
// spelling hash and then finds index 1 by upper case.
WorkTable::WorkTable(const QList<Field> &fields) : m_fields(fields)
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_byName.insert(m_fields.at(i).name.toUpper(), i);
    // Two names that differ only in case are one field: the last declared.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_byName.value(m_fields.at(i).name.toUpper()) == i)
            m_bySpelling.insert(m_fields.at(i).name, i);
}

// Only the rows and the recorded sort names go; the fields and both name hashes stay.
void WorkTable::recreate()
{
    m_rows.clear();
    m_index.clear();
}

int WorkTable::append()
{
    // Every cell starts as a null QVariant, which the typed readers report as "", 0 or 0.0.
    m_rows.append(QVector<QVariant>(m_fields.size()));
    return int(m_rows.size()) - 1;
}

int WorkTable::fieldIndex(const QString &field) const
{
    // Layouts name fields as the table declares them, row after row: that
    // spelling is found without making an upper-case copy.
    const auto spelled = m_bySpelling.constFind(field);
    if (spelled != m_bySpelling.constEnd())
        return *spelled;
    // The fallback finds any spelling that differs only in case.
    const auto it = m_byName.constFind(field.toUpper());
    if (it == m_byName.constEnd())
        throw AppError(QStringLiteral("Campo %1 não encontrado").arg(field));
    return *it;
}

void WorkTable::set(int row, const QString &field, const QVariant &value) { set(row, fieldIndex(field), value); }

void WorkTable::set(int row, int col, const QVariant &value)
{
    // The cell is cleared before any conversion, so a null value ends here as an empty cell.
    QVariant &cell = m_rows[row][col];
    cell = QVariant();
    if (value.isNull())
        return;
    const Field &f = m_fields.at(col);
    const auto fail = [&] {
        throw ConvertError(QStringLiteral("'%1' não é um valor válido para %2").arg(value.toString(), f.name));
    };
    switch (f.type) {
    case Type::Text: {
        QString t = value.toString();
        // A size of 0 means no limit.
        if (f.size > 0 && t.size() > f.size)
            t.truncate(f.size);
        cell = t;
        break;
    }
    case Type::Integer: {
        bool ok = false;
        int v = 0;
        if (value.typeId() == QMetaType::QString) {
            ok = Parse::tryInteger(value.toString(), &v);
        } else {
            const double d = value.toDouble(&ok);
            // The int range is checked before the cast, so 3e9 fails instead of wrapping. int(d)
            // truncates toward zero, so 2.7 stores 2.
            ok = ok && d >= -2147483648.0 && d <= 2147483647.0;
            v = int(d);
        }
        if (!ok)
            fail();
        cell = v;
        break;
    }
    case Type::Float: {
        bool ok = false;
        double v = 0;
        if (value.typeId() == QMetaType::QString)
            ok = Parse::tryNumber(value.toString(), &v);
        else
            v = value.toDouble(&ok);
        if (!ok)
            fail();
        cell = v;
        break;
    }
    case Type::Date: {
        QDate d;
        // The result of tryDate is not checked; the isValid test below decides.
        if (value.typeId() == QMetaType::QString)
            Parse::tryDate(value.toString(), &d);
        else
            d = value.toDate();
        if (!d.isValid())
            fail();
        cell = d;
        break;
    }
    }
}

QVariant WorkTable::value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
QString WorkTable::text(int row, const QString &field) const { return text(row, fieldIndex(field)); }
double WorkTable::number(int row, const QString &field) const { return number(row, fieldIndex(field)); }
int WorkTable::integer(int row, const QString &field) const { return integer(row, fieldIndex(field)); }

QVariant WorkTable::value(int row, int column) const
{
    // A row out of range reads as null, so the typed readers give their empty defaults. The column
    // is not range-checked.
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows.at(row).at(column);
}

QString WorkTable::text(int row, int column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QLocale().toString(v.toDouble(), 'g', 15);
    return v.toString();
}

double WorkTable::number(int row, int column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? 0.0 : v.toDouble();
}

int WorkTable::integer(int row, int column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? 0 : v.toInt();
}

void WorkTable::setIndexFieldNames(const QString &names)
{
    QList<int> cols;
    // Empty segments are skipped and names are trimmed, so "classe; nome" names two columns. An
    // unknown name throws from fieldIndex before m_index changes.
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        cols.append(fieldIndex(name.trimmed()));
    m_index = names;
    // The names are recorded even when no sort runs: with no names or fewer than two rows there is
    // nothing to order.
    if (cols.isEmpty() || m_rows.size() < 2)
        return;

    // Sort keys are made once per row, in one flat table: 20,000 products
    // sort in a blink.
    struct Key
    {
        bool null = true;
        double number = 0;   // numbers and dates
        qsizetype text = -1; // texts: their collation key in textKeys
    };
    const int n = int(m_rows.size());
    const qsizetype width = cols.size();
    // Row r, column i sits at r * width + i. For example, with width 2, row 3's second key is at
    // 7.
    std::vector<Key> keys(size_t(n * width));
    std::vector<QString> texts;
    for (int r = 0; r < n; ++r) {
        for (qsizetype i = 0; i < width; ++i) {
            const QVariant &v = m_rows.at(r).at(cols[i]);
            Key &k = keys[size_t(r * width + i)];
            k.null = v.isNull();
            if (k.null)
                continue;
            switch (m_fields.at(cols[i]).type) {
            case Type::Text:
                // The key keeps the text's position, so each text gets one collation key however
                // often the comparator meets it.
                k.text = qsizetype(texts.size());
                texts.push_back(v.toString());
                break;
            // Dates compare as Julian day numbers. Integers and floats compare as doubles.
            case Type::Date: k.number = double(v.toDate().toJulianDay()); break;
            default: k.number = v.toDouble(); break;
            }
        }
    }
    const CollationKeys textKeys(texts);

    QVector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (qsizetype i = 0; i < width; ++i) {
            const Key &ka = keys[size_t(a * width + i)];
            const Key &kb = keys[size_t(b * width + i)];
            int cmp = 0;
            // Nulls sort first: ka null and kb not gives 0 - 1 = -1, so a goes first. Two nulls
            // give 0 and move on to the next field.
            if (ka.null || kb.null)
                cmp = int(kb.null) - int(ka.null);
            else if (ka.text >= 0)
                cmp = textKeys.compare(ka.text, kb.text);
            else
                cmp = ka.number < kb.number ? -1 : (ka.number > kb.number ? 1 : 0);
            if (cmp != 0)
                return cmp < 0;
        }
        // Rows equal on every field keep their order of appending, since the sort is stable.
        return false;
    });
    QVector<QVector<QVariant>> sorted;
    sorted.reserve(n);
    // Each row is moved, not copied, into its sorted place.
    for (int r : order)
        sorted.append(std::move(m_rows[r]));
    m_rows = std::move(sorted);
}
