// Labels for the thermal label printer: a code range and how many labels of each product.
#pragma once

#include "labels/LabelRows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Etiquetas Codigo de Barra / Impressora ARGOX": the code range (Edit1,
// Edit2, each with a search button SpeedButton1, SpeedButton2), "Quatidade
// de Etiqueta de cada" (Edit3), a sample barcode (Image1), "Confirmar"
// (BitBtn1) and "Retornar" (BitBtn2).
class ThermalLabelsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ThermalLabelsWindow(QWidget *parent = nullptr);

    // The example code the sample picture is drawn from.
    inline static const QString SampleCode = QStringLiteral("7891234567895");
    // At most 9999 labels of each product: one slip of the finger must not
    // build millions of labels.
    static constexpr int QuantityDigits = 4;

    const QList<LabelRow> &rows() const { return m_rows; }
    int labelCount() const { return m_labelCount; }

    void confirm();
    void pickFrom();
    void pickTo();

    void done(int result) override;

    // The labels of the range, quantity of each, three to a row.
    static QList<LabelRow> buildRows(const QList<LabelProduct> &products, int quantity, int *labelCount = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLineEdit *m_quantity;
    QLabel *m_sample;
    QPushButton *m_confirm;
    QList<LabelRow> m_rows;
    int m_labelCount = 0;
};
