// The monthly balance report: opening stock, entries, exits and closing stock of every product in a period, by family.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the monthly balance: one line per product that moved in the
// period, grouped by product group, with the closing stock valued at cost.
class MonthlyBalanceReport : public Report
{
public:
    // The rows of MonthlyBalanceWindow, already ordered by Index.
    explicit MonthlyBalanceReport(const WorkTable &table);

private:
    void detailBeforePrint(ReportBand &band);

    const WorkTable &m_table;
    int m_codigo, m_nome, m_fornecedor, m_estoque, m_entrada, m_saida, m_custo;
    double m_groupIn = 0;
    double m_groupOut = 0;
    double m_groupValue = 0;
    double m_grandValue = 0;
};
