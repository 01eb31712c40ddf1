// The goods of one supplier invoice entering stock at once, typed or imported from a purchase order.
#pragma once

#include "movements/ItemList.h"

#include <QDialog>

class FieldHooks;
class ItemEntry;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// ".: Entrada N. Fiscais :.": the header of one supplier invoice and its
// items, held in a list until "&Processar entrada" writes one ledger entry
// row per item and updates each product's costs and sale price. The items of
// a purchase order can be imported into the list; the order itself is never
// changed. Nothing is written to the system log.
//
// An item whose ledger row fails stays listed, with the header, and the
// failures are reported in one message; processing again writes just those.
//
// Object names:
//   Edit7 Nota Fiscal N.   MaskEdit1 Data   Edit2 Pedido/Obs
//   Edit6 Fornecedor (SpeedButton2 supplier search)   Edit8 Pedido Numero
//   the item line, grid and total as ItemEntry names them ("Estoque..: " is
//   the dated balance)   BitBtn3 "&Processar entrada"
//   BitBtn4 "Imprimir Saida"   BitBtn5 "&Retornar"   BitBtn6 "Ver Pedidos"
//   BitBtn7 "Importar Pedido"
class InvoiceEntryWindow : public QDialog
{
    Q_OBJECT
public:
    explicit InvoiceEntryWindow(QWidget *parent = nullptr);
    ~InvoiceEntryWindow() override;

    ItemList *items() const { return m_items; }
    void done(int result) override;

protected:
    void leaveSupplier();
    void pickSupplier();
    void viewOrders();   // Ver Pedidos
    void importOrder();  // Importar Pedido
    void process();      // &Processar entrada
    void printOrder();   // Imprimir Saida

private:
    void buildWindow();
    // The ledger row and the product update of one item, as processing writes them.
    void writeRow(const ListItem &item);
    void updateProduct(const ListItem &item);

    ItemList *m_items = nullptr;
    ItemEntry *m_entry = nullptr; // the item line, the grid and the total
    FieldHooks *m_hooks = nullptr;

    QLineEdit *m_invoice = nullptr;  // Edit7
    QLineEdit *m_date = nullptr;     // MaskEdit1
    QLineEdit *m_obs = nullptr;      // Edit2
    QLineEdit *m_supplier = nullptr; // Edit6
    QLineEdit *m_order = nullptr;    // Edit8
    QToolButton *m_findSupplier = nullptr;
    QPushButton *m_processar = nullptr;
    QPushButton *m_imprimir = nullptr;
    QPushButton *m_retornar = nullptr;
    QPushButton *m_verPedidos = nullptr;
    QPushButton *m_importar = nullptr;

    // The supplier of the product last looked up: an unknown supplier typed
    // over the field is put back to this one.
    QString m_productSupplier;
    bool m_closed = false;
};
