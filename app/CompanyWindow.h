// The company window: name, address and registration numbers printed on every report.
#pragma once

#include <QDialog>

class FieldBinder;
class QLineEdit;
class QPushButton;
class WorkingCopy;

// The company's own data: name, address, city and state are shown only; the
// tax numbers are edited on a local copy of the Empresa row.
class CompanyWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CompanyWindow(QWidget *parent = nullptr);

    WorkingCopy *copy() const { return m_copy; }

private:
    void loadCompany();
    void saveAndReturn();

    WorkingCopy *m_copy = nullptr;
    FieldBinder *m_binder = nullptr;
    QPushButton *m_retornar = nullptr;
};
