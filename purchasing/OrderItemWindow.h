// One item of a purchase order, typed anew or altered.
#pragma once

#include "purchasing/PurchaseOrders.h"

#include <QDialog>

class FieldHooks;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// ".: Inserir Itens :." and ".: Alterar Itens :.": one design, two captions.
// "Confirmar" writes the item of the order it was opened for and closes;
// altering writes the item anew (a new id, listed last) and removes the old
// row only once the new one is written, so a failure loses nothing.
//
// Object names:
//   Edit1 Produto (SpeedButton1 product search)   Label2 the product's name
//   Edit2 Quantidade   Edit3 Custo   Edit4 Aliq ICMS   Edit5 Aliq IPI
//   Label8 Custo Anterior   Label9 the supplier of the product
//   BitBtn1 "Confirmar"   BitBtn2 "Retornar"
class OrderItemWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Insert, Alter };

    // order: the order's CODIGO; item: the item being altered (Alter only).
    OrderItemWindow(QWidget *parent, Mode mode, const QString &order,
                    const PurchaseOrders::Item &item = PurchaseOrders::Item());

    Mode mode() const { return m_mode; }

protected:
    void leaveCode();
    void leaveQuantity();
    void leaveNumber(QLineEdit *field);
    void pickProduct();
    void confirm(); // Confirmar

private:
    void buildWindow();
    // Shows the product of this code; false (and the message) when there is none.
    bool showProduct(const QString &code);
    void write();

    Mode m_mode;
    QString m_order;
    PurchaseOrders::Item m_item;

    QLineEdit *m_code = nullptr;     // Edit1
    QLineEdit *m_quantity = nullptr; // Edit2
    QLineEdit *m_cost = nullptr;     // Edit3
    QLineEdit *m_icm = nullptr;      // Edit4
    QLineEdit *m_ipi = nullptr;      // Edit5
    QLabel *m_name = nullptr;        // Label2
    QLabel *m_lastCost = nullptr;    // Label8
    QLabel *m_supplier = nullptr;    // Label9
    QToolButton *m_findProduct = nullptr;
    QPushButton *m_confirmar = nullptr;
    QPushButton *m_retornar = nullptr;
    FieldHooks *m_hooks = nullptr;
};
