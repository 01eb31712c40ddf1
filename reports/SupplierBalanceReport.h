// The entries and exits by supplier report: each supplier's products with their period entries, exits and stock value.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the balance by supplier: one line per product that moved in the
// period, grouped by supplier, with the closing stock valued at cost.
class SupplierBalanceReport : public Report
{
public:
    // The rows of SupplierBalanceWindow, already ordered by Index.
    explicit SupplierBalanceReport(const WorkTable &table);

private:
    void detailBeforePrint(ReportBand &band);

    const WorkTable &m_table;
    int m_codigo, m_referencia, m_fornecedor, m_nome, m_estoque, m_entrada, m_saida, m_custo;
    double m_groupIn = 0;
    double m_groupOut = 0;
    double m_groupValue = 0;
    double m_grandValue = 0;
};
