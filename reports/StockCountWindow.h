// The stock count window: the sheet on which the stock is counted, by group.
#pragma once

#include "reports/engine/ReportWindow.h"
#include "reports/engine/WorkTable.h"

#include <functional>

class QComboBox;
class QRadioButton;

// Rows of the stock count sheet: the products of one group or all, by
// group and then code or name, all of them or only those with stock.
namespace StockCount {

// group as the list shows it ("000012"), empty for all groups.
QString productsSql(const QString &group, bool byName);
void build(WorkTable &rows, const QString &group, bool byName, bool onlyWithStock,
           const std::function<void(int recNo, int recordCount)> &progress = {});

} // namespace StockCount

// "Listagem para Contar Estoque": the stock count sheet's selection window.
// It closes itself once the sheet has been shown.
//
// Object names: ComboBox1 "Grupo/Familia"; "| Filtros |" RadioButton1
// "Somente com saldos", RadioButton2 "Todos"; "| Ordem de Impressao |"
// RadioButton3 "Codigo", RadioButton4 "Alfabetica"; BitBtn1 "&Imprimir",
// BitBtn2 "&Retorna".
class StockCountWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit StockCountWindow(QWidget *parent = nullptr);

    const WorkTable &workTable() const { return m_table; }

    void print();

private:
    QComboBox *m_group;
    QRadioButton *m_withStock;
    QRadioButton *m_all;
    QRadioButton *m_byCode;
    QRadioButton *m_byName;
    WorkTable m_table;
};
