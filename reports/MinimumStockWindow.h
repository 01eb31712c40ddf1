// The minimum stock window: the products whose stock is below their minimum.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <functional>

class QLineEdit;

// Rows of the minimum stock list: the products with a minimum whose stock is
// below it, ordered by group.
namespace MinimumStock {

void build(WorkTable &rows, const std::function<void(int recNo, int recordCount)> &progress = {});

} // namespace MinimumStock

// "Listagem de Estoque Minimo": the minimum stock list's selection window.
// It closes itself once the list has been shown.
//
// Object names: MaskEdit1 "Data"; BitBtn1 "&Imprimir", BitBtn2 "&Retorna".
class MinimumStockWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit MinimumStockWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QLineEdit *m_date;
    WorkTable m_table;
};
