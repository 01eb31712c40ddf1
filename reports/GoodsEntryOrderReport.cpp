/*
 * Holds the drawing helpers of the goods order layouts and the entry order built with them. The
 * heading and column-title helpers return the y where the next element may start, so a caller
 * chains them down one band, as the constructor does for its title band. The detail and signature
 * helpers draw boxed cells and centred captions. The heading's title and the quantity column's
 * title are created empty and are filled afterwards through setTitle and setQuantityTitle.
 */
#include "reports/GoodsEntryOrderReport.h"

#include "data/Format.h"

namespace GoodsOrder {

namespace {
constexpr qreal RowHeight = 18;
constexpr qreal Pad = 4;
} // namespace

// The width comes from the A4 content area, matching the A4 page the entry order sets.
qreal pageWidth() { return PageSetup::a4().contentSizePx().width(); }

qreal addHeading(ReportBand &band, const ReportCommon::Company &company, qreal width)
{
    const QFont label = reportFont(9, true);
    const QFont body = reportFont(9);
    const qreal line = 17;
    const qreal valueX = 100;
    // The right half of the heading starts at 60% of the width: on a width of 500, the ESTADO
    // label sits at 300 and its value at 405.
    const qreal right = width * 0.6;
    const qreal rightValue = right + 105;

    band.addLine(0, 0, width, 0);
    band.addText(QStringLiteral("Titulo"), 0, 6, width, QString(), reportFont(18, true), Qt::AlignHCenter);
    qreal y = 48;
    band.addText(QString(), 0, y, valueX, QStringLiteral("EMPRESA"), label);
    band.addText(QStringLiteral("Empresa"), valueX, y, width - valueX, company.empresa, body);
    y += line;
    band.addText(QString(), 0, y, valueX, QStringLiteral("ENDEREÇO"), label);
    band.addText(QStringLiteral("Endereco"), valueX, y, width - valueX, company.endereco, body);
    y += line;
    band.addText(QString(), 0, y, valueX, QStringLiteral("CIDADE"), label);
    band.addText(QStringLiteral("Cidade"), valueX, y, right - valueX - 5, company.cidade, body);
    band.addText(QString(), right, y, 105, QStringLiteral("ESTADO"), label);
    band.addText(QStringLiteral("Estado"), rightValue, y, width - rightValue, company.estado, body);
    y += line;
    band.addText(QString(), 0, y, valueX, QStringLiteral("CNPJ"), label);
    band.addText(QStringLiteral("Cnpj"), valueX, y, right - valueX - 5, company.cnpj, body);
    band.addText(QString(), right, y, 105, QStringLiteral("INSC ESTADUAL"), label);
    band.addText(QStringLiteral("Iestadual"), rightValue, y, width - rightValue, company.iestadual, body);
    // The CNPJ row is at 48 + 3 × 17 = 99, so the returned y is 99 + 17 + 2 = 118.
    return y + line + 2;
}

qreal addColumnTitles(ReportBand &band, qreal y, const QVector<Column> &columns, qreal width)
{
    band.addLine(0, y, width, y);
    y += 3;
    for (const Column &c : columns)
        band.addText(QStringLiteral("Titulo") + c.field, c.x + Pad, y, c.width - 2 * Pad, c.title, reportFont(9, true),
                     c.right ? Qt::AlignRight : Qt::AlignLeft);
    y += RowHeight;
    band.addLine(0, y, width, y);
    // The band ends one unit below the lower rule, so the rule is drawn inside the band.
    band.setHeight(y + 1);
    return y + 1;
}

void addDetailRow(ReportBand &band, const QVector<Column> &columns, qreal width)
{
    const QFont body = reportFont(9);
    band.setHeight(RowHeight);
    // A left edge plus a right edge at x + width for each column form the cell borders; the box
    // closes at the page edge only when the last column ends at width.
    band.addLine(0, 0, 0, RowHeight);
    for (const Column &c : columns) {
        band.addText(c.field, c.x + Pad, 2, c.width - 2 * Pad, QString(), body, c.right ? Qt::AlignRight : Qt::AlignLeft);
        band.addLine(c.x + c.width, 0, c.x + c.width, RowHeight);
    }
    band.addLine(0, RowHeight, width, RowHeight);
}

void addSignatures(ReportBand &band, qreal y, qreal width, const QStringList &captions)
{
    const qreal third = width / 3;
    for (int i = 0; i < 3; ++i) {
        const qreal x = i * third + 15;
        band.addLine(x, y, x + third - 30, y);
        // A name under a line (a customer's, of up to 40 characters) may run
        // past the ends of its line, centred under it as far as the page
        // lets it; the captions beside it are short words.
        const qreal centre = x + (third - 30) / 2;
        // Example: a width of 600 gives a third of 200, with the first line from 15 to 185 and its
        // centre at 100. room = min(300, 2 × min(100, 500)) = 200, so the caption spans 0 to 200
        // and stays on the page.
        const qreal room = qMin(1.5 * third, 2 * qMin(centre, width - centre));
        band.addText(QStringLiteral("Assinatura%1").arg(i + 1), centre - room / 2, y + 3, room, captions.value(i),
                     reportFont(9), Qt::AlignHCenter);
    }
}

} // namespace GoodsOrder

GoodsEntryOrderReport::GoodsEntryOrderReport(const ReportSource *items)
{
    name = QStringLiteral("TFormEntSaiQui");
    caption = QStringLiteral("Ordem de Entrada de Mercadoria");
    page = PageSetup::a4();
    setSource(items);
    const qreal width = GoodsOrder::pageWidth();

    // The code takes 110, the quantity the last 130, and the name the rest of the width.
    const QVector<GoodsOrder::Column> columns = {
        {QStringLiteral("Codigo"), QStringLiteral("Codigo"), 0, 110, false},
        {QStringLiteral("Nome"), QStringLiteral("Produto"), 110, width - 110 - 130, false},
        {QStringLiteral("Quantidade"), QString(), width - 130, 130, true},
    };
    const qreal y = GoodsOrder::addHeading(title, ReportCommon::readCompany(), width);
    GoodsOrder::addColumnTitles(title, y, columns, width);

    GoodsOrder::addDetailRow(detail, columns, width);
    detail.beforePrint = [this](ReportBand &band) {
        const QVariant quantity = field(QStringLiteral("Quantidade"));
        band.setText(QStringLiteral("Codigo"), field(QStringLiteral("Codigo")).toString());
        band.setText(QStringLiteral("Nome"), field(QStringLiteral("Nome")).toString());
        // A null quantity leaves the cell blank instead of printing 0.
        band.setText(QStringLiteral("Quantidade"),
                     quantity.isNull() ? QString() : Format::FormatFloat(QString(), quantity.toDouble()));
    };

    summary.setHeight(110);
    summary.addLine(0, 0, width, 0);
    summary.addText(QString(), 4, 4, 200, QStringLiteral("Observação"), reportFont(9, true));
    // Only the first signature line has a caption; the other two print with empty captions.
    GoodsOrder::addSignatures(summary, 80, width, {QStringLiteral("Encarregado"), QString(), QString()});
    summary.addLine(0, 108, width, 108);
}

// Both setters write into named fields that the heading and column helpers created empty in the
// title band.
void GoodsEntryOrderReport::setTitle(const QString &text) { title.setText(QStringLiteral("Titulo"), text); }

void GoodsEntryOrderReport::setQuantityTitle(const QString &text)
{
    title.setText(QStringLiteral("TituloQuantidade"), text);
}
