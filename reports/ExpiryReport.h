// The expiry report: the products in stock whose expiry date has come, by group.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the expiry report: one line per product with its expiry date
// and its stock, by group; no totals.
class ExpiryReport : public Report
{
public:
    // The rows of ExpiryWindow, ordered by classe and nome.
    explicit ExpiryReport(const WorkTable &table);

private:
    const WorkTable &m_table;
    int m_codigo, m_nome, m_unidade, m_validade, m_estgeral, m_classe;
};
