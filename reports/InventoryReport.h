// The inventory: every product with stock, valued at the chosen price, by group, with totals.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the inventory: one line per product with its quantity, unit
// price and value, a total per group and the grand total.
class InventoryReport : public Report
{
public:
    // The rows of InventoryWindow, ordered by group number and name.
    explicit InventoryReport(const WorkTable &table);

    // The inventory's date, as typed.
    void setDate(const QString &date);
    // "C.Medio", "Custo" or "Venda": printed in the header, it also picks
    // the price (medio, custo or valor).
    void setPriceCaption(const QString &caption);

private:
    void detailBeforePrint(ReportBand &band);

    const WorkTable &m_table;
    int m_codigo, m_nome, m_unidade, m_estgeral;
    int m_price = 0;
    double m_groupValue = 0;
    double m_grandValue = 0;
};
