/*
 * Shows and changes the one system setting, kept in the SCL1 column of the company table: whether
 * exits may leave stock below zero. The constructor reads the value into a check box through the
 * shared company query. confirm writes it back through the same query and then puts the query's
 * select statement back.
 */
#include "app/SettingsWindow.h"

#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "ui/Guard.h"
#include "ui/Look.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Report layouts open the company query directly and expect a select of its own table.
const QString CompanySelect = QStringLiteral("select * from empresa");
} // namespace

SettingsWindow::SettingsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormCFG"));
    setWindowTitle(QStringLiteral("Configuração do Sistema"));
    setFont(QFont(QStringLiteral("Tahoma")));
    Look::setFace(this);
    resize(420, 190);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    auto *band = new TitleBand(QStringLiteral("Configura Sistema"), Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 0);
    m_check = new QCheckBox(QStringLiteral("Nao Permite saida no estoque Negativo"), this);
    m_check->setObjectName(QStringLiteral("CheckBox1"));
    body->addWidget(m_check);
    body->addStretch();
    auto *buttons = new QHBoxLayout;
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BitBtn1"));
    confirmar->setMinimumSize(110, 34);
    buttons->addStretch();
    buttons->addWidget(confirmar);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    onSignal(confirmar, &QPushButton::clicked, this, &SettingsWindow::confirm);
    loadSettings();
}

void SettingsWindow::loadSettings()
{
    guarded([this] {
        DB->RunOnQuery(QStringLiteral("empresa"), CompanySelect, QStringLiteral("open"));
        // Only a stored 1 checks the box; any other value leaves it clear.
        m_check->setChecked(DB->Empresa.integer(QStringLiteral("SCL1")) == 1);
        DB->Empresa.close();
    });
}

void SettingsWindow::confirm()
{
    {
        // The select goes back even when the update fails: a failed update
        // left on the company query would break every later report header.
        struct PutBack
        {
            ~PutBack() { DB->Empresa.setSql(CompanySelect); }
        } putBack;
        // The update has no where clause, so it sets SCL1 on every row of the company table. The
        // box writes "1" when checked and "0" when clear.
        DB->RunOnQuery(QStringLiteral("empresa"),
                          QStringLiteral("update empresa  set SCL1 = ")
                              + QuoteSql(m_check->isChecked() ? QStringLiteral("1") : QStringLiteral("0")),
                          QStringLiteral("exec"));
    }
    // Reached only when the update call returns. The PutBack guard has run by then, because its
    // block closed above.
    accept();
}
