// The monthly balance window: the period and the product group of the balance.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <QDate>
#include <QList>
#include <functional>

class QComboBox;
class QLineEdit;
class SharedQuery;

// Rows of the balance of a period: every product that moved in it, with its
// stock on the day before, the period's entries and exits, ordered by the
// Index key. The supplier balance builds its rows with the same steps.
namespace MonthlyBalance {

// One field of the rows copied from each product: the products' column of
// that name, or what read computes from the product's row when it is set.
struct Copy
{
    QString field;
    QString column;
    std::function<QVariant(const SharedQuery &products, int row)> read = {};
};
// The sort key of a product's row (group or supplier code, then the name).
using IndexKey = std::function<QString(const SharedQuery &products, int row)>;
// After each row of each of the three passes (products, opening stock,
// period movements): the 1-based row and the rows of that pass.
using Progress = std::function<void(int recNo, int recordCount)>;

// The grouped sums of every product over a range of days, both included.
QString sumsSql(const QDate &from, const QDate &to);

// Builds the rows from the products query already open: one row per product
// with a code, each field of copies and the Index copied on its own (one
// that fails stays at its default); estoque from the movements of 1 January
// 2001 to the day before first; Entrada, Saida and Controle (estoque +
// entries + exits) from those of first to last. Rows whose Controle is zero
// are dropped; the rest are ordered by Index. The table needs the fields
// Codigo, estoque, Entrada, Saida, Controle and Index besides those of copies.
void buildRows(WorkTable &rows, const SharedQuery &products, const QDate &first, const QDate &last,
               const IndexKey &indexKey, const QList<Copy> &copies, const Progress &progress = {});

// A code of the products query as a number: 0 when it is empty or not one.
int codeNumber(const QVariant &value);
// "00012" followed by the product's name, from the number of column.
QString numberedIndex(const SharedQuery &products, int row, const QString &column);

WorkTable makeTable();
// The group of a list item ("000012-FERRAGENS" gives "12"); "0", all groups,
// when the code is not a number.
QString groupOf(const QString &listText);
QString productsSql(const QString &group);
// Opens the products of the group ("0": all) and builds the rows.
void build(WorkTable &rows, const QString &group, const QDate &first, const QDate &last,
           const Progress &progress = {});

} // namespace MonthlyBalance

// "Balancete Mensal": the monthly balance's selection window. It closes itself
// once the balance has been printed or previewed.
class MonthlyBalanceWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit MonthlyBalanceWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QLineEdit *m_first;
    QLineEdit *m_last;
    QComboBox *m_group;
    WorkTable m_table;
};
