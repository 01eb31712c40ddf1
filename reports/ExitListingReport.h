// The exit listing: each exit of the ledger in a period, at sale price and at cost.
#pragma once

#include "reports/engine/QueryRows.h"
#include "reports/engine/ReportEngine.h"

#include <QString>

// "Controle de Estoque - Relatorio de Saidas" (Letter portrait): one line per
// ledger exit as the statement returned it, with the product's name and sale
// price from the statement's join, the exit's own cost and quantity, and the
// totals of the quantity and of its value at sale price and at cost.
class ExitListingReport : public Report
{
public:
    // rows: the exits joined with their products, open on the shared query
    // "atualiza"; period: the text after "PERIODO DE".
    ExitListingReport(const SharedQuery &rows, const QString &period);

private:
    void detailBeforePrint(ReportBand &band);

    QueryRows m_rows;
    const SharedQuery &m_query;
    // The statement names two columns CODIGO: the movement's comes first.
    int m_code = -1;
    int m_date, m_name, m_sale, m_cost, m_quantity;
    double m_saleTotal = 0;
    double m_costTotal = 0;
    double m_quantityTotal = 0;
};
