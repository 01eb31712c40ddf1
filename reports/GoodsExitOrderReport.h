// The goods-exit order: the items of one exit, priced, for the storeman and the customer to sign.
#pragma once

#include "reports/engine/ReportEngine.h"

#include <QString>

// "ORDEM DE SAIDA DE MERCADORIA": the items a document takes out of stock,
// with their quantities, costs and totals, the cost centre and the customer
// they went to, and three signature lines. A4 portrait.
//
// Until the printing window says otherwise the customer line reads
// "CLIENTE" and both the first and the second signature line "Almoxarife":
// an exit to no known customer is signed by the storeman twice.
class GoodsExitOrderReport : public Report
{
public:
    // items: the exit window's list (fields Codigo, Nome, Quantidade, Valor,
    // Tot), kept by the caller while printing.
    explicit GoodsExitOrderReport(const ReportSource *items);

    void setTitle(const QString &text);
    void setQuantityTitle(const QString &text);
    // "C CUSTO: " + code + " " + name.
    void setCostCentreLine(const QString &text);
    // "CLIENTE: " + code + " " + name.
    void setCustomerLine(const QString &text);
    // "DATA:" + date + " Hora:" + time.
    void setDateLine(const QString &text);
    // The history + "  Doc:" + document + " Pedido:" + order.
    void setObservation(const QString &text);
    // The name under the second signature line.
    void setSecondSignature(const QString &text);

private:
    double m_total = 0;
};
