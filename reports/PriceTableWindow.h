// The sale price table: every product's sale price, group by group.
#pragma once

#include "reports/engine/ReportWindow.h"

class QComboBox;

namespace PriceTable {

// The products of one group (its code as the list shows it; empty for all),
// by group and name, as put on the shared query "produtos".
QString statement(const QString &groupCode);

} // namespace PriceTable

// "Tabela de Venda": which group; always previewed, and the window closes
// after the preview.
//
// Object names: ComboBox1 "Centro de Custo", BitBtn1 "&Imprimir",
// BitBtn2 "&Retorna", ProgressBar1.
class PriceTableWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit PriceTableWindow(QWidget *parent = nullptr);

    void print();

private:
    QComboBox *m_group;
};
