// The balance by supplier window: the period and the supplier whose products' entries and exits are listed.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <QDate>
#include <functional>

class QComboBox;
class QLineEdit;

// Rows of the balance by supplier: the monthly balance's rows, with the
// products chosen and ordered by supplier.
namespace SupplierBalance {

WorkTable makeTable();
// The supplier of a list item ("00012 - ACME" gives "12"); "0", every
// supplier, when the code is not a number.
QString supplierOf(const QString &listText);
QString productsSql(const QString &supplier);
void build(WorkTable &rows, const QString &supplier, const QDate &first, const QDate &last,
           const std::function<void(int recNo, int recordCount)> &progress = {});

} // namespace SupplierBalance

// "Estoque por Fornecedor": the selection window of the entries and exits by
// supplier. It closes itself once the report has been previewed.
class SupplierBalanceWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit SupplierBalanceWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QLineEdit *m_first;
    QLineEdit *m_last;
    QComboBox *m_supplier;
    WorkTable m_table;
};
