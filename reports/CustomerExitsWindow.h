// The exits by customer window: the period, the customer and the price the exits are valued at.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <QDate>
#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

// Rows of the exits by customer: each movement of one customer in the
// period, with its product, priced, in date order.
namespace CustomerExits {

enum class Price { Cost, Sale, Average };

WorkTable makeTable();
// Every movement of the customer, whatever its date; code as the list shows
// it ("000012").
QString movementsSql(const QString &customerCode);
void build(WorkTable &rows, const QString &customerCode, const QDate &first, const QDate &last, Price price,
           const std::function<void(int recNo, int recordCount)> &progress = {});

} // namespace CustomerExits

// "Balancete por Cliente (Saida)": the selection window of the exits by
// customer. It stays open for another print.
class CustomerExitsWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit CustomerExitsWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QLineEdit *m_first;
    QLineEdit *m_last;
    QComboBox *m_customer;
    QRadioButton *m_cost;
    QRadioButton *m_sale;
    QRadioButton *m_average;
    WorkTable m_table;
};
