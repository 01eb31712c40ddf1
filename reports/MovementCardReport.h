// The movement card: one product's movements of a period, each with the stock after it.
#pragma once

#include "reports/engine/ReportEngine.h"

class WorkTable;

// Layout of the movement card: one line per ledger row in the order of
// recording, the running balance from the opening balance on, and the
// period's entries and exits at the end.
class MovementCardReport : public Report
{
public:
    // The rows of MovementCardWindow, ordered by ID, and the opening balance
    // as text (0 when it is not a number).
    MovementCardReport(const WorkTable &table, const QString &openingBalance);

    // "PRODUTO  : " and the name; "Periodo de " and the dates as typed.
    void setProduct(const QString &text);
    void setPeriod(const QString &text);

    double openingBalance() const { return m_opening; }

private:
    void detailBeforePrint(ReportBand &band);

    const WorkTable &m_table;
    int m_data, m_historico, m_lote, m_cliente, m_ccusto, m_entrada, m_saida;
    double m_opening = 0;
    double m_balance = 0;
    double m_totalIn = 0;
    double m_totalOut = 0;
};
