/*
 * Lays out the large label sheet from etiqueta1.INI. The constructor reads the settings, sets the
 * page and places four columns of company, name, code line and barcode in one detail band.
 * detailBeforePrint fills those items for each row; items are found by kind plus column number, so
 * both methods must build the same names.
 */
#include "labels/LargeLabelsReport.h"

#include "labels/Barcode.h"
#include "labels/LabelSettings.h"

#include <QtMath>

namespace {

QString itemName(const char *what, int column) { return QString::fromLatin1(what) + QString::number(column); }

} // namespace

LargeLabelsReport::LargeLabelsReport(const QList<LabelRow> &rows, int perLine, const QString &company, bool a4)
    : m_rows(rows), m_perLine(perLine), m_company(company)
{
    using namespace LabelSettings::Large;
    // RowHeight and TextFont are the positive lines here, so a zero or negative height or font
    // size takes the LabelNotANumber value instead.
    m_settings = LabelSettings::read(LabelSettings::largeFile(), NoFile, LabelNotANumber, {RowHeight, TextFont});

    name = QStringLiteral("TFormEtiqBar");
    caption = QStringLiteral("Etiquetas Codigo de Barra");
    page = LabelLayout::sheet(a4, QMarginsF(10, m_settings[TopMm], 10, 7));
    setSource(&m_rows);

    const QFont font = reportFont(m_settings[TextFont]);
    // Text lines are spaced at the font's size in pixels times 1.35, rounded up; the barcode
    // starts one pixel below the third line.
    const qreal line = qCeil(font.pointSizeF() * PixelsPerInch / 72.0 * 1.35);
    detail.setHeight(m_settings[RowHeight]);
    const QList<int> lefts = m_settings.mid(Column1, Columns);
    for (int c = 0; c < Columns; ++c) {
        const qreal x = m_settings[Column1 + c];
        const qreal width = LabelLayout::textWidth(lefts, c, BarcodeWidth + 12);
        detail.addText(itemName("Empresa", c), x, 0, width, QString(), font, Qt::AlignLeft, line);
        detail.addText(itemName("Nome", c), x, line, width, QString(), font, Qt::AlignLeft, line);
        detail.addText(itemName("Codigo", c), x, 2 * line, width, QString(), font, Qt::AlignLeft, line);
        detail.addPaint(itemName("Barra", c), QRectF(x, 3 * line + 1, BarcodeWidth, BarcodeHeight), {});
    }
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };
}

void LargeLabelsReport::detailBeforePrint(ReportBand &band)
{
    const LabelRow &row = m_rows.row(currentRow());
    for (int c = 0; c < Columns; ++c) {
        band.setText(itemName("Empresa", c), m_company);
        // Columns at or past perLine, or past the row's places, keep the company text but get an
        // empty name, an empty code line and no barcode.
        const bool printed = c < m_perLine && c < row.places.size();
        const LabelSlot slot = printed ? row.places.at(c) : LabelSlot();
        band.setText(itemName("Nome", c), printed ? slot.name.left(30) : QString());
        band.setText(itemName("Codigo", c), printed ? slot.code + QLatin1Char(' ') + slot.price : QString());
        band.item(itemName("Barra", c)).paint =
            printed ? Barcode::painter(Barcode::forLabel(slot.code, Barcode::Symbology::Code39)) : ReportItem::Painter();
    }
}
