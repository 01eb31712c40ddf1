// Large barcode labels on sheets of four labels a row: which products, how many of each, and the sheet.
#pragma once

#include "labels/LabelRows.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Etiquetas Codigo de Barra": a code range, labels per product and per
// line, the company text, the paper. "Confirmar" builds the rows, previews
// the sheet and closes the window; "Ajustar Etiqueta na folha" and
// "Formatar Pagina" open the adjustment and the page windows.
//
// Components: Edit1 "Codigo", Edit2 "a", CheckBox1 "Não imprimir com o preço
// de venda /Marca", ComboBox1 "Opção de impressão", RadioButton1..4 "| Etiqueta
// por linha |", Edit3 "| Empresa |", RadioButton5 "Folha Carta", RadioButton6
// "Folha A4", BitBtn1 "Confirmar", BitBtn2 "Retornar", BitBtn3 "Ajustar
// Etiqueta na folha", BitBtn4 "Formatar Pagina".
class LargeLabelsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LargeLabelsWindow(QWidget *parent = nullptr);

    // The rows the last "Confirmar" built.
    const QList<LabelRow> &rows() const { return m_rows; }

    void confirm();
    void adjust();
    void formatPage();

    void done(int result) override;

    // The rows of a sheet: perLine labels a row (1 to 4); option 0 is "01 de
    // cada", option p (1 to 15) gives every product p + 1 rows of four.
    static QList<LabelRow> buildRows(const QList<LabelProduct> &products, int option, int perLine, bool noPrice);

private:
    int perLine() const;

    QLineEdit *m_from;
    QLineEdit *m_to;
    QCheckBox *m_noPrice;
    QComboBox *m_option;
    QList<QRadioButton *> m_perLine;
    QLineEdit *m_company;
    QRadioButton *m_letter;
    QRadioButton *m_a4;
    QPushButton *m_confirm;
    QList<LabelRow> m_rows;
};
