/*
 * Lays out the thermal-printer labels as a report over LabelRow data. Each detail band is one row
 * with up to three places, and each place holds a name, a barcode, the code and a price. The
 * constructor creates the named items of every place once. detailBeforePrint then fills those
 * items from the current row before each band prints.
 */
#include "labels/ThermalLabelsReport.h"

#include "data/Format.h"
#include "labels/Barcode.h"

namespace {

QString itemName(const char *what, int place) { return QString::fromLatin1(what) + QString::number(place); }

// Left edges of the three places in band pixels. Places start 130 and then 128 apart, so each
// 126-wide text ends before the next place begins (10 + 126 = 136 < 140).
constexpr qreal Left[ThermalLabelsReport::Places] = {10, 140, 268};

} // namespace

ThermalLabelsReport::ThermalLabelsReport(const QList<LabelRow> &rows) : m_rows(rows)
{
    name = QStringLiteral("TFormArgQui");
    caption = QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX");
    page = PageSetup::custom(PageWidthMm, PageHeightMm);
    page.marginsMm = QMarginsF(2.0, 1.0, 2.0, 2.0);
    setSource(&m_rows);

    detail.setHeight(68);
    detail.addText(QStringLiteral("Marca"), 0, 0, 8, QStringLiteral("*"), LabelLayout::pixelFont(8), Qt::AlignLeft, 10);
    for (int i = 0; i < Places; ++i) {
        const qreal x = Left[i];
        detail.addText(itemName("Nome", i), x, 0, 126, QString(), LabelLayout::pixelFont(8), Qt::AlignLeft, 10);
        detail.addPaint(itemName("Barra", i), QRectF(x, 11, BarcodeWidth, BarcodeHeight), {});
        detail.addText(itemName("Codigo", i), x, 26, 126, QString(), LabelLayout::pixelFont(9), Qt::AlignLeft, 11);
        detail.addText(itemName("Valor", i), x, 38, BarcodeWidth, QString(), LabelLayout::pixelFont(16, true),
                       Qt::AlignRight, 20);
    }
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };
}

void ThermalLabelsReport::detailBeforePrint(ReportBand &band)
{
    const LabelRow &row = m_rows.row(currentRow());
    for (int i = 0; i < Places; ++i) {
        // Places past the end of a short last row get an empty slot and no painter, so they print
        // blank instead of repeating an earlier label.
        const bool printed = i < row.places.size();
        const LabelSlot slot = printed ? row.places.at(i) : LabelSlot();
        // The printed name is cut to 23 characters here, whatever length buildRows kept.
        band.setText(itemName("Nome", i), slot.name.left(23));
        band.setText(itemName("Codigo", i), slot.code);
        band.setText(itemName("Valor", i),
                     printed ? QStringLiteral("R$ ") + Format::FormatFloat(QStringLiteral("0.00"), slot.value) : QString());
        band.item(itemName("Barra", i)).paint =
            printed ? Barcode::painter(Barcode::forLabel(slot.code, Barcode::Symbology::Code93)) : ReportItem::Painter();
    }
}
