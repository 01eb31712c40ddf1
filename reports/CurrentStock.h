// The current stock of every product, as the inventory, minimum stock, stock count and expiry lists start from it.
#pragma once

#include "reports/engine/WorkTable.h"

#include <QString>
#include <functional>

class QComboBox;
class SharedQuery;

// The first step of the inventory, minimum stock, stock count and expiry
// lists: the products a statement gives, each with its current stock (every
// movement ever recorded) in estgeral.
namespace CurrentStock {

// The product columns the four lists print, with estgeral holding the
// stock, and Grupo, the group code as a number (0 when it is none).
WorkTable makeTable();

// Whether a product stays in the list, given its row in the products query
// and its stock.
using Keep = std::function<bool(const SharedQuery &products, int row, double stock)>;
using Progress = std::function<void(int recNo, int recordCount)>;

// Sets the stored estgeral of every product to zero, opens the grouped sums
// of the whole ledger and the products of productsSql, and copies each
// product that keep lets through (all when keep is empty) with its stock,
// in the order of the statement. A column that cannot be copied stays empty.
void build(WorkTable &table, const QString &productsSql, const Keep &keep = {}, const Progress &progress = {});

// Quantities carry three decimals: what would print as 0,000 is no stock,
// whatever the binary sums leave behind.
bool isZero(double stock);

// "000000 - Todos" and then each group of the statement: its code with the
// mask "000000", " - ", its name.
void fillGroupList(QComboBox *list, const QString &groupsSql);
// The group a list item names, as the list shows it ("000012"); empty for
// all groups ("000000 - Todos", or a code that is no number above zero).
QString chosenGroup(const QComboBox *list);

} // namespace CurrentStock
