/*
 * Builds the dialog offered when the server in ServerAddress cannot be reached: five stacked
 * labels, the first two in 14-point bold Arial, then Abortar and Conectar pushed to the right.
 * Abortar sets m_aborted and rejects; Conectar clears it and accepts. The caller runs the dialog
 * modally and reads aborted() afterwards to choose between ending the program and opening the
 * local database.
 */
#include "data/ConnectionErrorWindow.h"

#include "data/Globals.h"
#include "ui/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConnectionErrorWindow::ConnectionErrorWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormErro"));
    setWindowTitle(QStringLiteral(".: Problema da Conexão :."));
    Look::setFace(this);

    auto *layout = new QVBoxLayout(this);
    QFont large(QStringLiteral("Arial"));
    large.setPointSize(14);
    large.setBold(true);

    // Captures layout and large by reference, which holds because the lambda is only called inside
    // this constructor; each label is parented to the dialog, which deletes it.
    auto addLabel = [&](const QString &name, const QString &text, bool big) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        if (big)
            label->setFont(large);
        layout->addWidget(label);
    };
    addLabel(QStringLiteral("Label1"), QStringLiteral("Erro ao Conectar com o servidor"), true);
    // ServerAddress is read once here, so the dialog must be built after it is set; later changes
    // do not reach the label.
    addLabel(QStringLiteral("Label2"), QStringLiteral("IP do servidor : ") + ServerAddress, true);
    addLabel(QStringLiteral("Label3"), QStringLiteral("Verificar se o computador esta conectado a rede local "), false);
    addLabel(QStringLiteral("Label4"), QStringLiteral("Se esse computador for o servidor click em Conectar"), false);
    addLabel(QStringLiteral("Label5"),
             QStringLiteral("Se for um terminal aborte e verifique as conexão /hub e tente novamente"), false);

    auto *buttons = new QHBoxLayout;
    auto *abortar = new QPushButton(QStringLiteral("Abortar"), this);
    abortar->setObjectName(QStringLiteral("BitBtnAbortar"));
    auto *conectar = new QPushButton(QStringLiteral("Conectar"), this);
    conectar->setObjectName(QStringLiteral("BitBtnConectar"));
    buttons->addStretch();
    buttons->addWidget(abortar);
    buttons->addWidget(conectar);
    layout->addLayout(buttons);

    connect(abortar, &QPushButton::clicked, this, &ConnectionErrorWindow::abortProgram);
    connect(conectar, &QPushButton::clicked, this, &ConnectionErrorWindow::connectLocally);
}

void ConnectionErrorWindow::abortProgram()
{
    m_aborted = true;
    reject();
}

void ConnectionErrorWindow::connectLocally()
{
    m_aborted = false;
    accept();
}
