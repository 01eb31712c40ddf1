// The minimum stock list: the products below their minimum, by group.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the minimum stock list: one line per product with its stock,
// its minimum and its cost, a blank after each group; no totals.
class MinimumStockReport : public Report
{
public:
    // The rows of MinimumStockWindow, ordered by classe.
    explicit MinimumStockReport(const WorkTable &table);

private:
    const WorkTable &m_table;
    int m_codigo, m_nome, m_unidade, m_estgeral, m_minimo, m_custo, m_classe;
};
