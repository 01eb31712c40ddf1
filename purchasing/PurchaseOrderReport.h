// The printed purchase order: company, supplier, the order's dates, its items and totals, signatures.
#pragma once

#include "purchasing/PurchaseOrders.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/WorkTable.h"

#include <QString>
#include <QVector>

// "PEDIDO DE COMPRAS": the order as it goes to the supplier. Letter portrait,
// one boxed line per item, the list filled with empty lines to 24 so that
// every order looks like the printed form; the totals are the window's.
class PurchaseOrderReport : public Report
{
public:
    // What the order window hands over besides its items.
    struct Order
    {
        QString code, date, delivery, term, obs;
        // The supplier (Fornecedor): Nome, Endereco, Cidade, CNPJ, Estado, Estadual.
        QString supplierName, supplierAddress, supplierCity, supplierCnpj, supplierState, supplierRegistration;
        // As the window shows them.
        QString subtotal, ipi, total;
    };

    static constexpr int FormLines = 24;
    // The sort key of the empty lines, which keeps them after the items.
    static inline const QString EmptyLineKey = QStringLiteral("1233");

    PurchaseOrderReport(const QVector<PurchaseOrders::Item> &items, const Order &order);

    // The print list: the items in grid order, then empty lines up to FormLines.
    const WorkTable &printList() const { return m_table; }
    static WorkTable makePrintList();
    static void fillPrintList(WorkTable &table, const QVector<PurchaseOrders::Item> &items);

private:
    WorkTable m_table;
};
