// Several items leaving stock under one document, for one cost centre and one customer.
#pragma once

#include "movements/ItemList.h"

#include <QDialog>

class FieldHooks;
class ItemEntry;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// ".: Saida de Diversos Itens :.": the header of one exit document and its
// items, held in a list until "&Processar Saida" writes one ledger exit row
// per item. Unlike a single movement it checks neither the negative-stock
// setting nor the minimum stock, expands no kit, changes no product and
// writes no system-log row: the document is what left, as it left.
//
// An item whose ledger row fails stays listed, with the header, and the
// failures are reported in one message; processing again writes just those.
// The cost centre and the sale price stay for the next document.
//
// Object names:
//   Edit7 Documento   Edit8 Pedido Numero   MaskEdit1 Data   Edit2 Histórico
//   Edit9 Centro de Custo (ComboBox1 the cost centres, Label16 the name)
//   Edit6 Cliente (SpeedButton2 customer search, Label4 the name)
//   the item line, grid and total as ItemEntry names them ("Estoque..: " is
//   the balance of every row)   BitBtn3 "&Processar Saida"
//   BitBtn4 "&Imprimir"   BitBtn5 "&Retornar"
class SeveralExitsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SeveralExitsWindow(QWidget *parent = nullptr);
    ~SeveralExitsWindow() override;

    ItemList *items() const { return m_items; }
    void done(int result) override;

protected:
    void enterCostCentreList();
    void leaveCostCentreList();
    void leaveCostCentre();
    void leaveCustomer();
    void pickCustomer();
    void process();     // &Processar Saida
    void printOrder();  // &Imprimir

private:
    void buildWindow();
    void fillCostCentres();
    // The ledger exit row of one item, as processing writes it.
    void writeRow(const ListItem &item);

    ItemList *m_items = nullptr;
    ItemEntry *m_entry = nullptr; // the item line, the grid and the total
    FieldHooks *m_hooks = nullptr;

    QLineEdit *m_document = nullptr;   // Edit7
    QLineEdit *m_order = nullptr;      // Edit8
    QLineEdit *m_date = nullptr;       // MaskEdit1
    QLineEdit *m_history = nullptr;    // Edit2
    QLineEdit *m_costCentre = nullptr; // Edit9
    QComboBox *m_costCentres = nullptr; // ComboBox1
    QLabel *m_costCentreName = nullptr; // Label16
    QLineEdit *m_customer = nullptr;   // Edit6
    QLabel *m_customerName = nullptr;  // Label4
    QToolButton *m_findCustomer = nullptr;
    QPushButton *m_processar = nullptr;
    QPushButton *m_imprimir = nullptr;
    QPushButton *m_retornar = nullptr;

    bool m_closed = false;
};
