// The sheet of large barcode labels: company, name, code and price, and the barcode of the code, four to a row.
#pragma once

#include "labels/LabelLayout.h"

// Layout of the large labels: one band per row of the list, four columns at
// the positions of etiqueta1.INI. Columns beyond the labels per line print
// the company text only.
class LargeLabelsReport : public Report
{
public:
    // company: already cut as it prints; perLine 1 to 4.
    LargeLabelsReport(const QList<LabelRow> &rows, int perLine, const QString &company, bool a4);

    // The settings the sheet was laid out with (etiqueta1.INI, or its fallbacks).
    const QList<int> &settings() const { return m_settings; }

    static constexpr int Columns = 4;
    static constexpr qreal BarcodeWidth = 161;
    static constexpr qreal BarcodeHeight = 17;

private:
    void detailBeforePrint(ReportBand &band);

    LabelRowSource m_rows;
    int m_perLine;
    QString m_company;
    QList<int> m_settings;
};
