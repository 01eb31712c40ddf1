// The printed listing of the products, group by group.
#pragma once

#include "reports/engine/QueryRows.h"
#include "reports/engine/ReportEngine.h"

// Layout of the products listing (Letter portrait): the company block, then
// for each group "CENTRO DE CUSTO : ", its code and name ("-" for products
// without a group), and each product's code, name and unit; a blank space
// after each group. Creating it opens the data module's company query.
class ProductListingReport : public Report
{
public:
    // rows: the products as read, ordered by Classe.
    explicit ProductListingReport(const SharedQuery &rows);

private:
    QueryRows m_rows;
};
