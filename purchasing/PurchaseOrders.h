// Purchase orders: their numbers, their items and what the items add up to.
#pragma once

#include <QString>
#include <QVector>

class Database;

// Purchase orders live in Compras (one row per order) and CompPed (one row
// per ordered item, CODPED being the order's CODIGO). Orders have no status:
// an order is pending until it is deleted, and importing it into an invoice
// leaves it as it is.
namespace PurchaseOrders {

inline const QString ItemFillError = QStringLiteral("|        Erro no preenchimento....         |");

// One ordered item as the order window lists it.
struct Item
{
    int id = 0;
    QString code;
    QString name;       // the product's name, empty when no product has the code
    double quantity = 0;
    double cost = 0;
    double icm = 0;     // ICMS rate, percent
    double ipi = 0;     // IPI rate, percent
    double total() const { return quantity * cost; }
};

struct Totals
{
    double order = 0; // "Pedido": the items' totals
    double ipi = 0;   // "IPI": IPI / 100 x total over the items taxed
    double total() const { return order + ipi; }
};

Totals totals(const QVector<Item> &items);
// A total as the window shows it: "#0.00" padded to 12.
QString totalText(double value);

// The next order number. Counter and number are taken in one statement, so
// two machines creating orders at the same moment never get the same number
// (a conflict between them makes the database run it again). Empresa.SCL5
// stays the counter: it holds the last number given.
int takeOrderNumber(Database &logon);

// The items of one order ("select * from compped" on the shared query
// "CompPed", those of the order kept), oldest first: an altered item, written
// anew, comes last.
QVector<Item> readItems(Database &logon, int order);

// The insert of one item, values as typed (not numbers: ConvertError).
QString itemInsertSql(const QString &order, const QString &code, const QString &quantity, const QString &cost,
                      const QString &icm, const QString &ipi);

} // namespace PurchaseOrders
