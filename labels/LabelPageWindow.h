// One page of large labels typed code by code: fifteen lines, each a row of one product.
#pragma once

#include "labels/LabelRows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// ".: Imprmir Pagina :.": "Linha 01" to "Linha 15" (Edit1..Edit15) and
// "Imprimir" (BitBtn1). A line's code that is found prints one row of that
// product four times; an empty line or an unknown code keeps its row empty,
// so the rest of the page stays where the sheet expects it.
class LabelPageWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LabelPageWindow(QWidget *parent = nullptr, bool a4 = false);

    static constexpr int Lines = 15;

    QLineEdit *line(int index) const { return m_lines.at(index); }
    const QList<LabelRow> &rows() const { return m_rows; }

    void print();

private:
    bool m_a4;
    QList<QLineEdit *> m_lines;
    QPushButton *m_print;
    QList<LabelRow> m_rows;
};
