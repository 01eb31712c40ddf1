// Purchase orders: one order at a time, its header, its items and its totals.
#pragma once

#include "purchasing/PurchaseOrders.h"

#include <QDialog>
#include <QVector>

class FieldBinder;
class FieldHooks;
class OrderItemsModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class WorkingCopy;

// ".: Controle de Compras :.": shows one purchase order, its header in edit
// fields (a working copy of its Compras row, written by "&D-Confirme") and
// its items in a grid with the totals "Pedido", "IPI" and "Total". Items are
// written at once by OrderItemWindow.
//
// Object names:
//   DBEdit5 Pedido (never editable)   DBEdit1 Data pedido   DBEdit3 Data para entrega
//   DBEdit4 Prazo   DBEdit2 Fornecedor (SpeedButton1 supplier search, Label1 its name)
//   DBEdit6 Observação   DBGrid1 the items
//   Label2 / Label3 / Label4 the totals Pedido, IPI, Total
//   BitBtn1 "&A-Novo Pedido"   BitBtn2 "&B-Ver Pedidos"   BitBtn3 "&C-Excluir Pedido"
//   BitBtn4 "&D-Confirme"      BitBtn5 "&E-Inserir"      BitBtn6 "&F-Alterar"
//   BitBtn7 "&G-Excluir"       BitBtn8 "&P-Imprimir"     BitBtn9 "&R-Retornar"
class PurchaseOrderWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PurchaseOrderWindow(QWidget *parent = nullptr);
    ~PurchaseOrderWindow() override;

    void done(int result) override;

    WorkingCopy *header() const { return m_copy; }
    const QVector<PurchaseOrders::Item> &items() const { return m_items; }
    PurchaseOrders::Totals totals() const { return m_totals; }

protected:
    void newOrder();     // &A-Novo Pedido
    void viewOrders();   // &B-Ver Pedidos
    void deleteOrder();  // &C-Excluir Pedido
    void confirm();      // &D-Confirme
    void insertItem();   // &E-Inserir
    void alterItem();    // &F-Alterar
    void deleteItem();   // &G-Excluir
    void print();        // &P-Imprimir
    void leaveSupplier();
    void pickSupplier();

private:
    void buildWindow();
    // The header copy takes the rows the order query holds now.
    void takeHeader();
    void showOrder(const QString &code);
    void showFirstOrder();
    void readItems();
    void showTotals();
    // Looks a supplier up on the shared query "fornecedor"; false when there is none.
    bool findSupplier(const QString &code);
    QString orderCode() const;
    int currentItem() const;

    WorkingCopy *m_copy = nullptr;
    FieldBinder *m_binder = nullptr;
    FieldHooks *m_hooks = nullptr;
    QVector<PurchaseOrders::Item> m_items;
    PurchaseOrders::Totals m_totals;

    QLineEdit *m_code = nullptr;     // DBEdit5
    QLineEdit *m_date = nullptr;     // DBEdit1
    QLineEdit *m_delivery = nullptr; // DBEdit3
    QLineEdit *m_term = nullptr;     // DBEdit4
    QLineEdit *m_supplier = nullptr; // DBEdit2
    QLineEdit *m_obs = nullptr;      // DBEdit6
    QLabel *m_supplierName = nullptr; // Label1
    QToolButton *m_findSupplier = nullptr;
    OrderItemsModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_orderTotal = nullptr;  // Label2
    QLabel *m_ipiTotal = nullptr;    // Label3
    QLabel *m_grandTotal = nullptr;  // Label4
    QPushButton *m_novo = nullptr;
    QPushButton *m_ver = nullptr;
    QPushButton *m_excluirPedido = nullptr;
    QPushButton *m_confirme = nullptr;
    QPushButton *m_inserir = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_imprimir = nullptr;
    QPushButton *m_retornar = nullptr;
    bool m_closed = false;
};
