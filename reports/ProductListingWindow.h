// The listing of every product by group, without stock figures.
#pragma once

#include "reports/engine/ReportWindow.h"

class QComboBox;
class QRadioButton;

namespace ProductListing {

// The three lines put on the shared query "atualiza": the products of one
// group (its code as the list shows it; empty for all), by group and then
// by code or, alphabetical, by name.
QString statement(const QString &groupCode, bool alphabetical);

} // namespace ProductListing

// "Listagem Geral dos Produtos": which group and in which order; always
// previewed, and the window closes after the preview.
//
// Object names: ComboBox1 "Grupo / Família", RadioGroup1 "| Ordem de
// Impressao |" with RadioButton1 "Codigo" and RadioButton2 "Alfabetica",
// BitBtn1 "&Imprimir", BitBtn2 "&Retorna", ProgressBar1.
class ProductListingWindow : public ReportWindow
{
    Q_OBJECT
public:
    explicit ProductListingWindow(QWidget *parent = nullptr);

    void print();

private:
    QComboBox *m_group;
    QRadioButton *m_byCode;
    QRadioButton *m_byName;
};
