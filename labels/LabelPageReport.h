// One page of large labels chosen code by code: up to fifteen rows, each one product four times.
#pragma once

#include "labels/LabelLayout.h"

// Layout of the page mode: one band per line of the page window up to the
// last one filled, an empty line leaving its row blank so the others keep
// their places on the sheet.
// Each column prints the company, "R$:" and the price, "Cod:" and the code,
// the name, and the Code 39 barcode of the code.
class LabelPageReport : public Report
{
public:
    LabelPageReport(const QList<LabelRow> &rows, const QString &companyName, bool a4 = false);

    const QList<int> &settings() const { return m_settings; }

    static constexpr int Columns = 4;

private:
    void detailBeforePrint(ReportBand &band);

    LabelRowSource m_rows;
    QString m_company;
    QList<int> m_settings;
};
