// Printing the system log: the last 100 or 200 entries, or all of them.
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// ":: Relatorio de Log do Sistema": chooses how much of LOGS to print and
// previews SystemLogReport over it, newest first. Stays open for another print.
//
// Object names:
//   RadioButton1 "Ultimos 100"  RadioButton2 "Ultimos 200"  RadioButton3 "Todos"
//   BitBtn1 "&Confirmar"  BitBtn2 "&Retornar"
class SystemLogWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SystemLogWindow(QWidget *parent = nullptr);

    // The statement of each choice, 0 to 2.
    static QString statementFor(int choice);

protected:
    void print(); // Confirmar

private:
    QRadioButton *m_choices[3] = {};
    QPushButton *m_confirmar = nullptr;
    QPushButton *m_retornar = nullptr;
};
