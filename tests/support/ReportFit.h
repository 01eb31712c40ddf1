// Whether a report's texts fit the cells they are printed in.
#pragma once

#include "reports/engine/ReportEngine.h"

#include <QFontMetricsF>
#include <QStringList>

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
