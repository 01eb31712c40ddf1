#include "data/Parse.h"

#include "data/Clock.h"
#include "ui/Errors.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Parse {

bool tryDate(const QString &text, QDate *out)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const QString p = parts.at(i).trimmed();
        if (p.isEmpty() || p.size() > 4)
            return false;
        for (QChar c : p)
            if (!c.isDigit() || c.unicode() > '9')
                return false;
        values[i] = p.toInt();
    }
    int year = values[2];
    if (parts.at(2).trimmed().size() <= 2) {
        const int base = Clock::today().year() - 50;
        year = base - base % 100 + year;
        if (year < base)
            year += 100;
    }
    const QDate d(year, values[1], values[0]);
    if (!d.isValid())
        return false;
    if (out)
        *out = d;
    return true;
}

QDate date(const QString &text)
{
    QDate d;
    if (!tryDate(text, &d))
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return d;
}

namespace {

// Where the parts of a typed number lie: [+-]digits[,digits][e[+-]digits],
// with a digit before or after the comma. Scanned by hand: reports read back
// a figure of every row.
struct NumberShape
{
    bool negative = false;
    qsizetype intStart = 0, intEnd = 0;   // digits before the comma
    qsizetype fracStart = 0, fracEnd = 0; // digits after it
    bool exponent = false;
};

bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool scanNumber(QStringView t, NumberShape &shape)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        shape.negative = t[i++] == QLatin1Char('-');
    shape.intStart = i;
    while (i < n && isAsciiDigit(t[i]))
        ++i;
    shape.intEnd = shape.fracStart = shape.fracEnd = i;
    if (i < n && t[i] == QLatin1Char(',')) {
        shape.fracStart = ++i;
        while (i < n && isAsciiDigit(t[i]))
            ++i;
        shape.fracEnd = i;
    }
    if (shape.intEnd == shape.intStart && shape.fracEnd == shape.fracStart)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        shape.exponent = true;
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        const qsizetype digits = i;
        while (i < n && isAsciiDigit(t[i]))
            ++i;
        if (i == digits)
            return false;
    }
    return i == n;
}

// The value of a number without exponent whose digits, leading zeros aside,
// are at most fifteen and whose fraction has at most 22: the digits are
// exact as a double and so is the power of ten, so one division rounds it as
// any correct conversion does. False for the others.
bool exactValue(QStringView t, const NumberShape &shape, double *value)
{
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const qsizetype fraction = shape.fracEnd - shape.fracStart;
    if (shape.exponent || fraction > 22)
        return false;
    qint64 mantissa = 0;
    int significant = 0;
    auto add = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const int digit = t[i].unicode() - '0';
            if ((significant > 0 || digit != 0) && ++significant > 15)
                return false;
            mantissa = mantissa * 10 + digit;
        }
        return true;
    };
    if (!add(shape.intStart, shape.intEnd) || !add(shape.fracStart, shape.fracEnd))
        return false;
    const double v = double(mantissa) / powersOfTen[fraction];
    *value = shape.negative ? -v : v;
    return true;
}

} // namespace

bool tryNumber(const QString &text, double *out)
{
    const QString t = text.trimmed();
    NumberShape shape;
    if (!scanNumber(t, shape))
        return false;
    double v = 0;
    if (!exactValue(t, shape, &v)) {
        QString c = t;
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        v = c.toDouble(&ok);
        if (!ok)
            return false;
    }
    // Every number is written with three decimals on its first fifteen
    // digits, in a text Firebird reads only up to 52 characters long: from
    // 10^15 up a typed number would be stored as another one (or break the
    // statement, 1e308), so it does not read as a number at all.
    if (!(std::fabs(v) < 1e15))
        return false;
    if (out)
        *out = v;
    return true;
}

double number(const QString &text)
{
    double v = 0;
    if (!tryNumber(text, &v))
        throw ConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    return v;
}

bool tryInteger(const QString &text, int *out)
{
    const QString t = text.trimmed();
    const qsizetype digits = !t.isEmpty() && (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'));
    if (t.size() == digits || !std::all_of(t.cbegin() + digits, t.cend(), isAsciiDigit))
        return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return false;
    if (out)
        *out = v;
    return true;
}

int integer(const QString &text)
{
    int v = 0;
    if (!tryInteger(text, &v))
        throw ConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    return v;
}

} // namespace Parse
