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

void roundDigits(double value, int decimals, RoundedDigits &out)
{
    // Reports format every figure of every row: to_chars gives printf's
    // "%.14e" digits without printf's cost.
    char sci[40];
    const auto written = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    *written.ptr = '\0';
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1); // d.dddddddddddddde±xx
    qsizetype pointAt = exponent + 1;                         // digits before the decimal point
    QVarLengthArray<char, 64> &digits = out.digits;
    digits.clear();
    if (pointAt < 0) {
        digits.resize(-pointAt, '0');
        pointAt = 0;
    }
    digits.append(sci[0]);
    digits.append(sci + 2, 14);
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

} // namespace

namespace {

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

    QString out;
    out.reserve(1 + s->prefix.size() + wholeLength + wholeLength / 3 + 1 + fracLength + s->suffix.size());
    if (negative && !signInSection)
        out += QLatin1Char('-');
    out += s->prefix;
    // Digits of the whole part, counted from its left end, each followed by
    // a separator where three, six... digits remain.
    for (qsizetype i = 0; i < wholeLength; ++i) {
        out += i < padding ? QLatin1Char('0') : QLatin1Char(digits[first + i - padding]);
        const qsizetype remaining = wholeLength - 1 - i;
        if (s->grouping && remaining > 0 && remaining % 3 == 0)
            out += ThousandSeparator;
    }
    if (fracLength > 0) {
        out += DecimalSeparator;
        out += QLatin1String(digits + r.pointAt, fracLength);
    }
    out += s->suffix;
    return out;
}

QString shortDate(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yy")); }
QString longTime(const QTime &time) { return time.toString(QStringLiteral("hh:mm:ss")); }

} // namespace Format

QString PadNumber(const QString &pattern, int width, double value)
{
    const QString text = Format::FormatFloat(pattern, value);
    const int missing = qMin(width - int(text.size()), 19);
    return missing > 0 ? QString(missing, QLatin1Char(' ')) + text : text;
}
