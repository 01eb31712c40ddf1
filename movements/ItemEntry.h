// The item line, item grid and total that the several-item windows share.
#pragma once

#include <QObject>
#include <functional>

class Database;
class EnterChain;
class FieldHooks;
class ItemList;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class SharedQuery;

// One item typed at a time under the document's header: the product code
// (with its search), the product's name and balance, quantity, cost and sale
// price, then "&Confirme" adds it to the list and "&Estornar" takes the
// current one out. Below, the grid of the list and its total.
//
// Object names:
//   Edit1 Produto (SpeedButton1 product search)   Label2 the product's name
//   Label15 "Estoque..: " and the balance
//   Edit3 Quantidade   Edit5 Custo   Edit4 Venda
//   BitBtn1 "&Confirme"   BitBtn2 "&Estornar"
//   DBGrid1 the items   Label7 the total beside "Total Custo"
class ItemEntry : public QObject
{
public:
    // The balance shown beside a product once its code is left.
    using Balance = std::function<double(Database &, const QString &code)>;
    ItemEntry(QDialog *window, ItemList *items, Balance balance);

    // Lays the item line, the grid and the total into body.
    void build(QVBoxLayout *body);
    // Code, quantity, cost and sale price, then "&Confirme", on the window's
    // Enter chain; the fields' own steps on its hooks; the buttons.
    void connect(FieldHooks *hooks, EnterChain *enter);

    void showTotal();
    // After a whole document was written: the item line and the total start again.
    void clear();

    // Runs after the product of a code just left was read (on "produtos").
    std::function<void(const SharedQuery &product)> productRead;

    QLineEdit *code = nullptr;     // Edit1
    QLineEdit *quantity = nullptr; // Edit3
    QLineEdit *cost = nullptr;     // Edit5
    QLineEdit *sale = nullptr;     // Edit4
    QLabel *name = nullptr;        // Label2
    QLabel *balance = nullptr;     // Label15
    QLabel *total = nullptr;       // Label7
    QTableView *grid = nullptr;    // DBGrid1
    QToolButton *findProduct = nullptr; // SpeedButton1
    QPushButton *confirme = nullptr;    // BitBtn1
    QPushButton *estornar = nullptr;    // BitBtn2

private:
    void enterCode();
    void leaveCode();
    void leaveCost();
    void pickProduct();
    void confirm();    // &Confirme
    void removeItem(); // &Estornar

    QDialog *m_window;
    ItemList *m_items;
    Balance m_balance;
};
