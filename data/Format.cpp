#include "data/Format.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Format {
namespace {

struct Section
{
    QString prefix, suffix;
    int intMin = 0;
    int decMin = 0;
    int decMax = 0;
    bool grouping = false;
    bool hasDigits = false;
};

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.')
        || c == QLatin1Char(',');
}

// Splits at ";" outside quotes.
QStringList sections(const QString &mask)
{
    QStringList out;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

Section parse(const QString &text)
{
    Section s;
    bool afterPoint = false;
    bool seenDigit = false;
    QString literal;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (isPlaceholder(c)) {
            if (!seenDigit) {
                s.prefix = literal;
                seenDigit = true;
            }
            literal.clear();
            if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                if (!afterPoint)
                    s.grouping = true;
            } else {
                s.hasDigits = true;
                if (afterPoint) {
                    ++s.decMax;
                    if (c == QLatin1Char('0'))
                        s.decMin = s.decMax;
                } else if (c == QLatin1Char('0')) {
                    ++s.intMin;
                }
            }
            continue;
        }
        literal += c;
    }
    if (seenDigit)
        s.suffix = literal;
    else
        s.prefix = literal;
    return s;
}

// The digits of |value| rounded half away from zero at `decimals` places,
// working on its 15 significant digits as the operator would read them:
// digits[0, pointAt) before the decimal point, the rest after it.
struct RoundedDigits
{
    QVarLengthArray<char, 64> digits;
    qsizetype pointAt = 0;
};

// The fifteen significant digits of |value| as printf's "%.14e" gives them,
// and the power of ten of the first. Reports format every figure of every
// row, so the shortest digits that read back as the value come first: when
// they are fifteen or fewer they are those same digits (a double holds any
// fifteen), and finding them costs a fraction of printing fifteen.
int significantDigits(double value, char (&digits)[15])
{
    char text[40];
    const double magnitude = std::fabs(value);
    auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    // d[.ddd]e±xx
    const char *e = std::find(text, written.ptr, 'e');
    const qsizetype count = e - text - (e - text > 1 ? 1 : 0);
    if (count > 15) {
        written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14);
        e = std::find(text, written.ptr, 'e');
    }
    qsizetype n = 0;
    for (const char *c = text; c < e && n < 15; ++c)
        if (*c != '.')
            digits[n++] = *c;
    std::fill(digits + n, digits + 15, '0');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
    return exponent;
}

// The same digits for a value that is whole once shifted by `decimals`
// places, as most figures are (5,00, 1.500,00, 12,35): the shift is off from
// the exact product by half a unit in the last place at most, far less than
// half a step between numbers of fifteen digits, so those fifteen digits
// already end at the last decimal and rounding changes nothing. False for
// the other values.
bool wholeOnceShifted(double value, int decimals, RoundedDigits &out)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimals > 15)
        return false;
    const double shifted = std::fabs(value) * powersOfTen[decimals];
    if (!(shifted < 1e15) || shifted != std::floor(shifted))
        return false;
    char text[24];
    const char *end = std::to_chars(text, text + sizeof text, quint64(shifted)).ptr;
    const qsizetype length = end - text;
    // At least one digit before the decimal point, zeros to the left if need be.
    QVarLengthArray<char, 64> &digits = out.digits;
    digits.clear();
    if (length <= decimals)
        digits.resize(decimals + 1 - length, '0');
    digits.append(text, length);
    out.pointAt = digits.size() - decimals;
    return true;
}

void roundDigits(double value, int decimals, RoundedDigits &out)
{
    if (wholeOnceShifted(value, decimals, out))
        return;
    char significant[15];
    const int exponent = significantDigits(value, significant);
    qsizetype pointAt = exponent + 1; // digits before the decimal point
    QVarLengthArray<char, 64> &digits = out.digits;
    digits.clear();
    if (pointAt < 0) {
        digits.resize(-pointAt, '0');
        pointAt = 0;
    }
    digits.append(significant, 15);
    const qsizetype keep = pointAt + decimals;
    if (digits.size() < keep + 1)
        digits.resize(keep + 1, '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        qsizetype i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++pointAt;
        }
    }
    out.pointAt = pointAt;
}

QString generalFormat(double value)
{
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), DecimalSeparator);
    return s;
}

// A mask cut into its sections and read, once per distinct mask: a report
// formats every row with the same few.
struct Mask
{
    qsizetype parts = 0;
    Section positive, negative, zero;
    bool hasNegative = false; // a second section that is not empty
    bool hasZero = false;     // a third section that is not empty
};

const Mask &maskOf(const QString &text)
{
    thread_local QHash<QString, Mask> masks;
    const auto found = masks.constFind(text);
    if (found != masks.constEnd())
        return *found;
    // Masks built from data could be many: keep the cache small.
    if (masks.size() >= 256)
        masks.clear();
    const QStringList parts = sections(text);
    Mask m;
    m.parts = parts.size();
    m.positive = parse(parts.at(0));
    m.hasNegative = parts.size() >= 2 && !parts.at(1).isEmpty();
    if (m.hasNegative)
        m.negative = parse(parts.at(1));
    m.hasZero = parts.size() >= 3 && !parts.at(2).isEmpty();
    if (m.hasZero)
        m.zero = parse(parts.at(2));
    return *masks.insert(text, m);
}

} // namespace

QString FormatFloat(const QString &mask, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const Mask &m = maskOf(mask);
    const Section *s = &m.positive;
    if (!s->hasDigits && s->prefix.isEmpty() && m.parts == 1)
        return generalFormat(value);

    RoundedDigits r;
    roundDigits(value, s->decMax, r);
    const auto isZeroDigits = [](const RoundedDigits &d) {
        return std::all_of(d.digits.cbegin(), d.digits.cend(), [](char c) { return c == '0'; });
    };
    const bool isZero = isZeroDigits(r);
    const bool negative = value < 0 && !isZero;
    bool signInSection = false;

    if (isZero && m.hasZero) {
        s = &m.zero;
        roundDigits(0.0, s->decMax, r);
    } else if (negative && m.hasNegative) {
        s = &m.negative;
        roundDigits(value, s->decMax, r);
        signInSection = true; // the negative section writes its own sign, if any
    }

    // The whole part without its leading zeros, the fraction without the
    // trailing zeros the mask leaves optional.
    const char *digits = r.digits.constData();
    qsizetype first = 0;
    while (first < r.pointAt && digits[first] == '0')
        ++first;
    const qsizetype intLength = r.pointAt - first;
    qsizetype fracLength = r.digits.size() - r.pointAt;
    while (fracLength > s->decMin && digits[r.pointAt + fracLength - 1] == '0')
        --fracLength;
    const qsizetype padding = qMax<qsizetype>(0, s->intMin - intLength);
    const qsizetype wholeLength = padding + intLength;

    const bool sign = negative && !signInSection;
    const qsizetype separators = s->grouping && wholeLength > 0 ? (wholeLength - 1) / 3 : 0;
    QString out(sign + s->prefix.size() + wholeLength + separators + (fracLength > 0 ? 1 + fracLength : 0)
                    + s->suffix.size(),
                Qt::Uninitialized);
    QChar *d = out.data();
    if (sign)
        *d++ = QLatin1Char('-');
    d = std::copy(s->prefix.cbegin(), s->prefix.cend(), d);
    // Digits of the whole part, counted from its left end, each followed by
    // a separator where three, six... digits remain.
    for (qsizetype i = 0; i < wholeLength; ++i) {
        *d++ = i < padding ? QLatin1Char('0') : QLatin1Char(digits[first + i - padding]);
        const qsizetype remaining = wholeLength - 1 - i;
        if (s->grouping && remaining > 0 && remaining % 3 == 0)
            *d++ = ThousandSeparator;
    }
    if (fracLength > 0) {
        *d++ = DecimalSeparator;
        for (qsizetype i = 0; i < fracLength; ++i)
            *d++ = QLatin1Char(digits[r.pointAt + i]);
    }
    std::copy(s->suffix.cbegin(), s->suffix.cend(), d);
    return out;
}

namespace {
// Three two-digit numbers joined by a separator: a date or a time on every row
// of a listing, where QDate::toString would read its pattern again each time.
QString twoDigitTriple(int a, int b, int c, char16_t separator)
{
    const char16_t text[8] = {char16_t(u'0' + a / 10), char16_t(u'0' + a % 10), separator,
                              char16_t(u'0' + b / 10), char16_t(u'0' + b % 10), separator,
                              char16_t(u'0' + c / 10), char16_t(u'0' + c % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 8);
}
} // namespace

QString shortDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const int year = date.year();
    // Years before Christ keep Qt's own spelling of "yy".
    if (year < 0)
        return date.toString(QStringLiteral("dd/MM/yy"));
    return twoDigitTriple(date.day(), date.month(), year % 100, u'/');
}

QString longTime(const QTime &time)
{
    if (!time.isValid())
        return QString();
    return twoDigitTriple(time.hour(), time.minute(), time.second(), u':');
}

} // namespace Format

QString PadNumber(const QString &pattern, int width, double value)
{
    const QString text = Format::FormatFloat(pattern, value);
    const int missing = qMin(width - int(text.size()), 19);
    return missing > 0 ? QString(missing, QLatin1Char(' ')) + text : text;
}
