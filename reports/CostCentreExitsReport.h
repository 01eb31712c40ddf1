// The exits by cost centre report: what left stock for a cost centre in a period, per product, priced, by family.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the exits by cost centre: one line per product and group with
// the quantity and its value at the chosen price, grouped by product group.
class CostCentreExitsReport : public Report
{
public:
    // The rows of CostCentreExitsWindow, already ordered by CCusto and Nome.
    explicit CostCentreExitsReport(const WorkTable &table);

    // "Periodo de 01/03/26 a 31/03/26".
    void setPeriod(const QString &text);
    // The cost centre as the list shows it.
    void setCentre(const QString &text);
    // "Custo", "Venda" or "Medio".
    void setPriceTitle(const QString &title);

    inline static const QString GroupNotFound = QStringLiteral("Nao encontrado...");

private:
    void detailBeforePrint(ReportBand &band);

    const WorkTable &m_table;
    int m_codigo, m_nome, m_saida, m_custo;
    double m_groupQuantity = 0;
    double m_groupValue = 0;
    double m_grandValue = 0;
};
