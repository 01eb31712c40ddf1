// The settings window: whether an exit may leave a product's stock below zero.
#pragma once

#include <QDialog>

class QCheckBox;

// The one system setting: whether exits may take a product's stock below zero (Empresa.SCL1).
class SettingsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsWindow(QWidget *parent = nullptr);

private:
    void loadSettings();
    void confirm();

    QCheckBox *m_check = nullptr;
};
