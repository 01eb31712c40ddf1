// The stock count sheet: every product with its place, its stock and a line for what is counted.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the stock count sheet: one line per product, by group, ending
// in a rule where the counted quantity is written; no totals.
class StockCountReport : public Report
{
public:
    // The rows of StockCountWindow, in the order of its products statement.
    explicit StockCountReport(const WorkTable &table);

private:
    const WorkTable &m_table;
    int m_codigo, m_nome, m_locacao, m_unidade, m_fornecedor, m_minimo, m_estgeral, m_classe;
};
