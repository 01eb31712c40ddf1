// The inventory window: the date printed on the inventory, the group and the price.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

// Rows of the inventory: every product with stock, of one group or all,
// ordered by group number and name, so that each group is listed once.
namespace Inventory {

// "select * from produtos", or only the products of the group (the code as
// the list shows it, "000012"), which are stored as "000012" or as "12".
QString productsSql(const QString &group);
void build(WorkTable &rows, const QString &group, const std::function<void(int recNo, int recordCount)> &progress = {});

} // namespace Inventory

// "Relatorio - Inventario": the inventory's selection window. It closes
// itself once the inventory has been shown.
//
// Object names: MaskEdit1 "Data do Inventario", ComboBox1 "Centro de Custo",
// RadioGroup1 with RadioButton1 "Cusro Medio", RadioButton2 "Custo Real",
// RadioButton3 "Venda"; BitBtn1 "&Imprimir", BitBtn2 "&Retorna".
class InventoryWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit InventoryWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QLineEdit *m_date;
    QComboBox *m_group;
    QRadioButton *m_average;
    QRadioButton *m_cost;
    QRadioButton *m_sale;
    WorkTable m_table;
};
