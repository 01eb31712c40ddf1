// The exits by cost centre window: the period, the cost centre and the price the exits are valued at.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

// Rows of the exits by cost centre: per product and product group, the
// quantity that left stock in the period for one cost centre (or all).
namespace CostCentreExits {

enum class Price { Cost, Sale, Average };

WorkTable makeTable();
// The exits of the period, dates typed as dd/mm/yy; centre "0" takes every
// cost centre.
QString exitsSql(const QString &first, const QString &last, const QString &centre);
// The cost centre of a list item ("000005  -  OFICINA" gives "5"); ConvertError
// when the code is not a number.
QString centreOf(const QString &listText);
void build(WorkTable &rows, const QString &first, const QString &last, const QString &centre, Price price,
           const std::function<void(int recNo, int recordCount)> &progress = {});

} // namespace CostCentreExits

// "Relatorio por Centro de Custo (Saida)": the selection window of the exits
// by cost centre. It stays open for another print.
class CostCentreExitsWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit CostCentreExitsWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QLineEdit *m_first;
    QLineEdit *m_last;
    QComboBox *m_centre;
    QRadioButton *m_cost;
    QRadioButton *m_sale;
    QRadioButton *m_average;
    WorkTable m_table;
};
