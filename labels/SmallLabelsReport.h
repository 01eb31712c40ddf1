// The sheet of small labels: name, price and the Code 39 barcode of the code, five to a row.
#pragma once

#include "labels/LabelLayout.h"

// Layout of the small labels: one band per row, five columns at the
// positions of etiqueta2.INI. A sheet of fewer than nine rows is cut to the
// height of its rows plus 20 pixels, so a part-used sheet comes out short.
class SmallLabelsReport : public Report
{
public:
    SmallLabelsReport(const QList<LabelRow> &rows, bool a4);

    const QList<int> &settings() const { return m_settings; }

    static constexpr int Columns = 5;
    static constexpr qreal BarcodeHeight = 27;

private:
    void detailBeforePrint(ReportBand &band);

    LabelRowSource m_rows;
    QList<int> m_settings;
};
