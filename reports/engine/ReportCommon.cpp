/*
 * Builds the parts that every stock report layout shares. readCompany and groupName run their
 * statements on the data module's shared queries Empresa and Tipos and read the first row.
 * addCompanyHeader, addPageNumberTopRight and addDateTopRight only add items to the band they are
 * given, measured in the engine's 96-per-inch pixels. listCode and codeCondition turn a code
 * picked from a list into the text of an SQL condition.
 */
#include "reports/engine/ReportCommon.h"

#include "data/Clock.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"

#include <QDateTime>
#include <QStringList>
#include <QtMath>

namespace ReportCommon {

Company readCompany()
{
    DB->RunOnQuery(QStringLiteral("Empresa"), QStringLiteral("Select * from empresa"), QStringLiteral("open"));
    SharedQuery &q = DB->Empresa;
    // The query is moved to its first row before it is read; an empty company table gives a
    // Company whose fields are all empty.
    q.first();
    Company c;
    if (q.isEmpty())
        return c;
    c.empresa = q.text(QStringLiteral("Empresa"));
    c.endereco = q.text(QStringLiteral("Endereco"));
    c.cidade = q.text(QStringLiteral("Cidade"));
    c.estado = q.text(QStringLiteral("Estado"));
    c.cnpj = q.text(QStringLiteral("CNPJ"));
    c.iestadual = q.text(QStringLiteral("Iestadual"));
    return c;
}

qreal addCompanyHeader(ReportBand &band, const QString &title, const Company &company, qreal width,
                       bool withDate, qreal bodyPoints)
{
    const QFont titleFont = reportFont(13, true);
    const QFont label = reportFont(bodyPoints, true);
    const QFont body = reportFont(bodyPoints);
    // Line pitch is the body size in pixels times 1.45, rounded up: at 8 points, 8 × 96 / 72 ×
    // 1.45 = 15.47, so each row takes 16 px.
    const qreal line = qCeil(bodyPoints * PixelsPerInch / 72.0 * 1.45);
    // Room for "ENDEREÇO" in bold and a gap before its value, at any size.
    const qreal valueX = qMax<qreal>(70, bodyPoints * 8.75);
    // At the default width of 740 the right column starts at 458.8 and its values at 513.8. That
    // leaves a 3 px gap after the 52 px ESTADO/DATA label.
    const qreal rightLabel = width * 0.62;
    const qreal rightValue = rightLabel + 55;

    band.addText(QStringLiteral("Titulo"), 0, 0, width, title, titleFont, Qt::AlignHCenter);
    // Row 28 leaves room under the 13-point bold title, whose box addText makes 18 px high (13 ×
    // 96 / 72 × 1.35 = 17.3, rounded up).
    qreal y = 28;
    band.addText(QString(), 0, y, valueX, QStringLiteral("EMPRESA"), label);
    // The value box stops 5 px short of the right column, so a long company name is cut off there
    // instead of running into ESTADO or DATA.
    band.addText(QStringLiteral("Empresa"), valueX, y, rightLabel - valueX - 5, company.empresa, body);
    y += line;
    band.addText(QString(), 0, y, valueX, QStringLiteral("ENDEREÇO"), label);
    band.addText(QStringLiteral("Endereco"), valueX, y, rightLabel - valueX - 5, company.endereco, body);
    y += line;
    band.addText(QString(), 0, y, valueX, QStringLiteral("CIDADE"), label);
    band.addText(QStringLiteral("Cidade"), valueX, y, rightLabel - valueX - 5, company.cidade, body);
    band.addText(QString(), rightLabel, y, 52, QStringLiteral("ESTADO"), label);
    band.addText(QStringLiteral("Estado"), rightValue, y, width - rightValue, company.estado, body);
    y += line;
    band.addText(QString(), 0, y, valueX, QStringLiteral("CNPJ"), label);
    band.addText(QStringLiteral("Cnpj"), valueX, y, rightLabel - valueX - 5, company.cnpj, body);
    if (withDate) {
        const QDateTime now = Clock::now();
        band.addText(QString(), rightLabel, y, 52, QStringLiteral("DATA"), label);
        band.addText(QStringLiteral("Data"), rightValue, y, width - rightValue,
                     Format::shortDate(now.date()) + QLatin1Char(' ') + Format::longTime(now.time()), body);
    }
    // The rule sits 3 px under the last row and the band ends 4 px below it. At 8 points: 28 + 3 ×
    // 16 = 76 for the CNPJ row, plus 19 gives the rule at 95 and a band height of 99.
    y += line + 3;
    band.addLine(0, y, width, y);
    y += 4;
    band.setHeight(y);
    return y;
}

void addPageNumberTopRight(ReportBand &band, qreal width, qreal bodyPoints)
{
    // The 120 px box ends at the right edge, and right alignment keeps the number flush with it.
    // The text holds only the prefix, with its trailing space; the page number is added when the
    // band is placed.
    band.addPageNumber(QStringLiteral("Pagina"), width - 120, 0, 120, QStringLiteral("Pagina "),
                       reportFont(bodyPoints), Qt::AlignRight);
}

void addDateTopRight(ReportBand &band, qreal width, qreal bodyPoints)
{
    const QDateTime now = Clock::now();
    // The 40 px label box ends 5 px before the 120 px value box, which is right-aligned against
    // the band's right edge.
    band.addText(QString(), width - 165, 0, 40, QStringLiteral("DATA"), reportFont(bodyPoints, true));
    band.addText(QStringLiteral("Data"), width - 120, 0, 120,
                 Format::shortDate(now.date()) + QLatin1Char(' ') + Format::longTime(now.time()), reportFont(bodyPoints),
                 Qt::AlignRight);
}

QString groupName(const QString &code)
{
    DB->RunOnQuery(QStringLiteral("Tipos"), QStringLiteral("select * from tipos where codigo = ") + QuoteSql(code),
                      QStringLiteral("open"));
    SharedQuery &q = DB->Tipos;
    q.first();
    // A code with no row in tipos gives an empty name.
    return q.isEmpty() ? QString() : q.text(QStringLiteral("nome"));
}

QString listCode(const QString &listText)
{
    const qsizetype dash = listText.indexOf(QLatin1Char('-'));
    // "0012 - FERRAGENS" gives "0012", and text without a dash comes back whole, only trimmed.
    return (dash < 0 ? listText : listText.left(dash)).trimmed();
}

QString codeCondition(const QString &prefix, const QString &code, int paddedWidth)
{
    // The code as given always comes first. Only when Parse::tryInteger reads it as a non-negative
    // number are two more spellings added. For example, "0012" with width 6 gives "0012", "12" and
    // "000012", while "12" with width 2 gives three times "12" and keeps one.
    QStringList spellings{code};
    int number = 0;
    if (Parse::tryInteger(code, &number) && number >= 0) {
        // The field width is a minimum, so a number with more digits than paddedWidth is written
        // whole, not cut.
        spellings << QString::number(number) << QStringLiteral("%1").arg(number, paddedWidth, 10, QLatin1Char('0'));
        spellings.removeDuplicates();
    }
    QStringList parts;
    for (const QString &s : spellings)
        parts << prefix + QuoteSql(s);
    // The result has no surrounding parentheses, so a statement that joins it to other conditions
    // with "and" has to add them.
    return parts.join(QStringLiteral(" or "));
}

} // namespace ReportCommon
