// Whether a report's texts fit the cells they are printed in.
#pragma once

#include "reports/engine/ReportEngine.h"

#include <QFontMetricsF>
#include <QStringList>

// Values as wide as the registers let them be, for the fit checks: a product
// code of 14 digits and a name of 40 characters with wide letters.
namespace Widest {
inline const QString Code = QStringLiteral("78912345678901");
inline const QString Name = QStringLiteral("MOTOBOMBA WEG MMW 3/4 CV MONOFASICA 220W");
} // namespace Widest

// The texts of a report wider than their cells, which the PDF and the printer
// cut. Widths are the font's design widths, as the PDF writer measures them:
// a screen's hinted widths are narrower and would hide a cut.
inline QStringList cutTexts(const ReportDocument &doc)
{
    QStringList cut;
    for (const ReportLine &line : doc.lines()) {
        for (const ReportLine::Cell &cell : line.cells) {
            QFont design = cell.font;
            design.setPixelSize(1000);
            design.setHintingPreference(QFont::PreferNoHinting);
            design.setKerning(true);
            const qreal pixels =
                QFontMetricsF(design).horizontalAdvance(cell.text) / 1000 * cell.font.pointSizeF() * PixelsPerInch / 72;
            if (pixels > cell.width + 0.01)
                cut << QStringLiteral("%1 (%2 > %3)").arg(cell.text).arg(pixels, 0, 'f', 1).arg(cell.width);
        }
    }
    return cut;
}
