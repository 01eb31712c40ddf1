// The printed sale price table.
#pragma once

#include "reports/engine/QueryRows.h"
#include "reports/engine/ReportEngine.h"

// Layout of the price table (Letter portrait, 9 point): the company block and
// the date, then for each group "CENTRO DE CUSTO : ", its code and name, and
// each product's code, reference, name, unit and sale price; a blank space
// after each group and at the end. Creating it opens the company query.
class PriceTableReport : public Report
{
public:
    // rows: the products as read, ordered by classe.
    explicit PriceTableReport(const SharedQuery &rows);

    // A price as the general number format writes it: 12,5; 10; empty for none.
    static QString generalNumber(const QVariant &value);

private:
    QueryRows m_rows;
};
