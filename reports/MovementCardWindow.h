// The movement card window: one product, a period, and optionally one supplier or customer.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <QString>

class QLineEdit;
class QPushButton;

// Rows of the movement card: each ledger row of one product in a period, in
// the order the rows were recorded, and the balance the product had when the
// period began. A supplier or customer filter above zero keeps only that
// supplier's (pedido) or customer's rows, in the opening balance as in the rows.
namespace MovementCard {

WorkTable makeTable();

// The product's ledger rows dated from one day to another, both as typed
// (dd/mm/yy or dd/mm/yyyy), with the filters that are above zero; ConvertError
// when a date is not one.
QString ledgerSql(const QString &code, const QString &from, const QString &to, const QString &supplier,
                  const QString &customer);

// The rows of the period (first to last, as typed) and the opening balance:
// entries minus exits of the rows from 01/01/1980 to the day before first.
// A quantity left empty counts as 0. ConvertError when a date is not one.
double build(WorkTable &rows, const QString &code, const QString &first, const QString &last,
             const QString &supplier, const QString &customer);

// The opening balance as the layout receives it: general format, up to 15
// significant digits, decimal comma; and read back, 0 when it is not a number.
QString balanceText(double balance);
double balanceOf(const QString &text);

} // namespace MovementCard

// "Ficha de Movimento": the movement card's selection window. It is always
// previewed and stays open between prints, keeping the code, the period and
// the filters.
//
// Object names:
//   Edit1 Codigo Produto   Edit2 Nome   Edit3 Fornecedor   Edit4 Cliente
//   MaskEdit1 / MaskEdit2 the period
//   BitBtn1 "&Localizar"   BitBtn2 "&Imprimir"   BitBtn3 "&Sair"
class MovementCardWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit MovementCardWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }
    // The opening balance of the last print.
    double openingBalance() const { return m_opening; }

    void leaveCode();
    void findProduct(); // Localizar
    void print();       // Imprimir

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showProduct(const QString &code);

    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_supplier;
    QLineEdit *m_customer;
    QLineEdit *m_first;
    QLineEdit *m_last;
    QPushButton *m_find;
    WorkTable m_table;
    double m_opening = 0;
};
