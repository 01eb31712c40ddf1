// Small barcode labels on sheets of five labels a row: which products and which paper.
#pragma once

#include "labels/LabelRows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// ".: Etiquetas Simples": the code range (Edit1 "Codigo", Edit2 "a",
// normalised on leaving), "| Tipo de Papel |" (RadioButton1 "Folha Carta",
// RadioButton2 "Folha A4"), "Confirmar" (BitBtn1), "Retornar" (BitBtn2) and
// "Ajustar Etiqueta na folha" (BitBtn3).
class SmallLabelsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SmallLabelsWindow(QWidget *parent = nullptr);

    const QList<LabelRow> &rows() const { return m_rows; }

    void confirm();
    void adjust();

    void done(int result) override;

    // Five consecutive products a row, one label each.
    static QList<LabelRow> buildRows(const QList<LabelProduct> &products);

private:
    QLineEdit *m_from;
    QLineEdit *m_to;
    QRadioButton *m_letter;
    QRadioButton *m_a4;
    QPushButton *m_confirm;
    QList<LabelRow> m_rows;
};
