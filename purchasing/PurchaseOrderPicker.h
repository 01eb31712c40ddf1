// The pending purchase orders, newest first, from which one is chosen.
#pragma once

#include <QDialog>

class QPushButton;
class QTableView;
class OrderListModel;

// ".: Ver pedidos pententes (Compras) :.": every order, newest first, with
// its date, its supplier's name and its observation. However it closes (a
// double click, Enter or a typed character in the grid, "Retornar"),
// SelectedCode holds the CODIGO of the order under the cursor; empty when
// there is no order.
//
// Object names: DBGrid1 the orders   BitBtn1 "Retornar"
class PurchaseOrderPicker : public QDialog
{
    Q_OBJECT
public:
    explicit PurchaseOrderPicker(QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    void done(int result) override;

private:
    OrderListModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_retornar = nullptr;
};
