// Zeroing: emptying chosen groups of tables so that a company can start over.
#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

// The zeroing window, opened only after a supervisor holding right 1 confirmed.
//
// Components: Panel1 (title band), Label1 (the maroon note), Edit1..Edit5 (one
// "S" or "N" per group) with Label2..Label6, BitBtn1 "Confirmar",
// BitBtn2 "Retornar".
class ZeroingWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ZeroingWindow(QWidget *parent = nullptr);

    void confirm();  // Confirmar
    void goBack();   // Retornar
    void done(int result) override;

private:
    void leaveField(QLineEdit *field);

    QList<QLineEdit *> m_fields;
    QPushButton *m_confirmar = nullptr;
    bool m_closed = false;
};

// The backup and restore entries: they only say where backups are made.
void ShowBackupNotice();
