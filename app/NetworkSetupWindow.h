// The network setup: the address of the machine that holds the database.
#pragma once

#include <QDialog>

class QLineEdit;

// The database server's address for this machine, written to SetupRede.Ini;
// it takes effect at the next start, so confirming ends the program.
class NetworkSetupWindow : public QDialog
{
    Q_OBJECT
public:
    explicit NetworkSetupWindow(QWidget *parent = nullptr);

    static QString setupFile();

private:
    void loadAddress();
    void confirm();
    void goBack();

    QLineEdit *m_edit = nullptr;
};
