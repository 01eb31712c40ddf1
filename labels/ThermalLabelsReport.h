// Labels for the thermal label printer: one row of the three-label strip per page, printed through its driver.
#pragma once

#include "labels/LabelLayout.h"

// Layout for the thermal printer: a page the size of one row of the strip
// (114.56 x 21.70 mm), one 68-pixel band per row, a "*" mark at its top left
// and three labels: name, barcode (EAN-13 for a 13-digit code, else Code 93),
// code and "R$ " price.
class ThermalLabelsReport : public Report
{
public:
    explicit ThermalLabelsReport(const QList<LabelRow> &rows);

    static constexpr qreal PageWidthMm = 114.56;
    static constexpr qreal PageHeightMm = 21.70;
    static constexpr qreal BarcodeWidth = 120;
    static constexpr qreal BarcodeHeight = 14;
    static constexpr int Places = 3;

private:
    void detailBeforePrint(ReportBand &band);

    LabelRowSource m_rows;
};
