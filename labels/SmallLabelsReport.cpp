/*
 * Lays out the small label sheet from etiqueta2.INI. The constructor reads the settings, sizes the
 * page and places five columns of name, price and barcode; detailBeforePrint fills them for each
 * row by item name.
 */
#include "labels/SmallLabelsReport.h"

#include "data/Format.h"
#include "data/Parse.h"
#include "labels/Barcode.h"
#include "labels/LabelSettings.h"

namespace {

QString itemName(const char *what, int column) { return QString::fromLatin1(what) + QString::number(column); }

} // namespace

SmallLabelsReport::SmallLabelsReport(const QList<LabelRow> &rows, bool a4) : m_rows(rows)
{
    using namespace LabelSettings::Small;
    // Fallback serves both for no file and for bad lines, and only the row height must be at least
    // 1.
    m_settings = LabelSettings::read(LabelSettings::smallFile(), Fallback, Fallback);

    name = QStringLiteral("TFormEtiqSimpQui");
    caption = QStringLiteral(".: Etiquetas Simples");
    const QMarginsF margins(10, m_settings[TopMm], 10, 10);
    page = LabelLayout::sheet(a4, margins);
    const int band = m_settings[RowHeight];
    if (rows.size() < 9) {
        const QSizeF paper = page.pageLayout().pageSize().size(QPageSize::Millimeter);
        // For example three rows of 80 pixels give 260 pixels, turned into millimetres and added
        // to the top and bottom margins, on paper as wide as the chosen sheet.
        const qreal contentMm = (rows.size() * band + 20) * 25.4 / PixelsPerInch;
        page = PageSetup::custom(paper.width(), margins.top() + contentMm + margins.bottom());
        page.marginsMm = margins;
    }
    setSource(&m_rows);

    detail.setHeight(band);
    for (int c = 0; c < Columns; ++c) {
        const qreal x = m_settings[Column1 + c];
        // Each barcode is as wide as its column: up to where the next one
        // starts (the last one as wide as the one before it).
        const qreal next = c + 1 < Columns ? m_settings[Column1 + c + 1]
                                           : x + (m_settings[Column5] - m_settings[Column4]);
        // With the fallback table the columns start at 1, 150, 300, 450 and 600, giving widths
        // 149, 150, 150, 150 and 600 - 450 = 150 for the last; columns set out of order give 0.
        const qreal width = qMax<qreal>(0, next - x);
        const qreal texts = LabelLayout::textWidth({int(x), int(next)}, 0, width);
        detail.addText(itemName("Nome", c), x, 0, texts, QString(), LabelLayout::pixelFont(9), Qt::AlignLeft, 12);
        detail.addText(itemName("Preco", c), x, 12, texts, QString(), LabelLayout::pixelFont(11), Qt::AlignLeft, 14);
        detail.addPaint(itemName("Barra", c), QRectF(x, 27, width, BarcodeHeight), {});
    }
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };
}

void SmallLabelsReport::detailBeforePrint(ReportBand &band)
{
    const LabelRow &row = m_rows.row(currentRow());
    for (int c = 0; c < Columns; ++c) {
        const bool printed = c < row.places.size();
        const LabelSlot slot = printed ? row.places.at(c) : LabelSlot();
        double price = 0;
        // A price that does not read as a number prints as zero; an empty place gets an empty name
        // and price and no barcode.
        if (!Parse::tryNumber(slot.price, &price))
            price = 0;
        band.setText(itemName("Nome", c), slot.name.left(15));
        band.setText(itemName("Preco", c),
                     printed ? QStringLiteral("R$ ") + Format::FormatFloat(QStringLiteral("#0.00"), price) : QString());
        // The barcode is encoded straight from the trimmed code.
        band.item(itemName("Barra", c)).paint =
            printed ? Barcode::painter(Barcode::encode(Barcode::Symbology::Code39, slot.code.trimmed()))
                    : ReportItem::Painter();
    }
}
