// The exits by customer report: each movement of one customer in a period, day by day, priced.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the exits by customer: two lines per movement, grouped by day
// with a daily total, and the total of the period.
class CustomerExitsReport : public Report
{
public:
    // The rows of CustomerExitsWindow, already ordered by Data.
    explicit CustomerExitsReport(const WorkTable &table);

    // "CUSTO", "VALOR" or "MEDIO".
    void setPriceTitle(const QString &title);
    // The customer as the list shows it.
    void setCustomer(const QString &text);
    // "Periodo de 01/03/26 a 31/03/26".
    void setPeriod(const QString &text);

private:
    void detailBeforePrint(ReportBand &band);

    const WorkTable &m_table;
    int m_codigo, m_data, m_nome, m_saida, m_historico, m_unidade, m_locacao, m_custo;
    double m_dayQuantity = 0;
    double m_dayValue = 0;
    double m_grandValue = 0;
};
