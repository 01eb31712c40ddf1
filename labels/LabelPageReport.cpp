/*
 * Lays out a page of large labels. The constructor reads the large-label settings and takes the
 * top margin, the band height and the four column lefts from them. At each column it places four
 * text lines stacked LineHeight apart, with a barcode area under them. detailBeforePrint fills
 * those same named items for each row as the row is printed. Empty rows after the last filled one
 * are dropped before the source is set.
 */
#include "labels/LabelPageReport.h"

#include "data/Format.h"
#include "data/Parse.h"
#include "labels/Barcode.h"
#include "labels/LabelSettings.h"
#include "labels/LargeLabelsReport.h"

namespace {

QString itemName(const char *what, int column) { return QString::fromLatin1(what) + QString::number(column); }

// Lines sit at 0, 11, 22 and 33, and the barcode starts at 45.
constexpr qreal LineHeight = 11;

// The empty lines after the last code hold no other row in its place; left
// in, they run past the sheet and push a blank page out of the printer.
QList<LabelRow> upToLastLabel(QList<LabelRow> rows)
{
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

LabelPageReport::LabelPageReport(const QList<LabelRow> &rows, const QString &companyName, bool a4)
    : m_rows(upToLastLabel(rows)), m_company(companyName.left(25))
{
    using namespace LabelSettings::Large;
    m_settings = LabelSettings::read(LabelSettings::largeFile(), NoFile, PageNotANumber);

    name = QStringLiteral("TFormEtiqBar3");
    caption = QStringLiteral("Etiquetas Codigo de Barra");
    // The left and right margins are 10 mm and the bottom is 7 mm. Only the top margin comes from
    // the settings.
    page = LabelLayout::sheet(a4, QMarginsF(10, m_settings[TopMm], 10, 7));
    // The source is a member, so it lives exactly as long as the report.
    setSource(&m_rows);

    const QFont font = reportFont(6);
    detail.setHeight(m_settings[RowHeight]);
    // These are the column lefts in column order, used to stop each column's text before the next
    // column.
    const QList<int> lefts = m_settings.mid(Column1, Columns);
    for (int c = 0; c < Columns; ++c) {
        const qreal x = m_settings[Column1 + c];
        const qreal width = LabelLayout::textWidth(lefts, c, LargeLabelsReport::BarcodeWidth + 12);
        detail.addText(itemName("Empresa", c), x, 0, width, QString(), font, Qt::AlignLeft, LineHeight);
        detail.addText(itemName("Preco", c), x, LineHeight, width, QString(), font, Qt::AlignLeft, LineHeight);
        detail.addText(itemName("Codigo", c), x, 2 * LineHeight, width, QString(), font, Qt::AlignLeft, LineHeight);
        detail.addText(itemName("Nome", c), x, 3 * LineHeight, width, QString(), font, Qt::AlignLeft, LineHeight);
        // Where the sheet printed "*" + code + "*" in a Code 39 font, the bars
        // of that Code 39 take the size of the large labels' barcode.
        detail.addPaint(itemName("Barra", c),
                        QRectF(x, 4 * LineHeight + 1, LargeLabelsReport::BarcodeWidth, LargeLabelsReport::BarcodeHeight), {});
    }
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };
}

void LabelPageReport::detailBeforePrint(ReportBand &band)
{
    const LabelRow &row = m_rows.row(currentRow());
    for (int c = 0; c < Columns; ++c) {
        const bool printed = c < row.places.size();
        // A column beyond the row's places gets an empty slot, and all of its items print blank.
        const LabelSlot slot = printed ? row.places.at(c) : LabelSlot();
        double price = 0;
        // A price that does not parse prints as 0.00.
        if (!Parse::tryNumber(slot.price, &price))
            price = 0;
        band.setText(itemName("Empresa", c), printed ? m_company : QString());
        band.setText(itemName("Preco", c),
                     printed ? QStringLiteral("R$:") + Format::FormatFloat(QStringLiteral("0.00"), price) : QString());
        band.setText(itemName("Codigo", c), printed ? QStringLiteral("Cod:") + slot.code : QString());
        band.setText(itemName("Nome", c), printed ? slot.name.left(30) : QString());
        // An empty painter draws nothing. That happens for an unused column or a code that Code 39
        // refuses.
        band.item(itemName("Barra", c)).paint =
            printed ? Barcode::painter(Barcode::encode(Barcode::Symbology::Code39, slot.code.trimmed()))
                    : ReportItem::Painter();
    }
}
