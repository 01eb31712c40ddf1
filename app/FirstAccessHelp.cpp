/*
 * Shows a small fixed-size dialog that lists the user delivered with the database and where to
 * change the password. It is closed by a single button.
 */
#include "app/FirstAccessHelp.h"

#include "ui/Guard.h"
#include "ui/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FirstAccessHelp::FirstAccessHelp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormAjuAcesso"));
    setWindowTitle(QStringLiteral("Ajuda ao Primeiro acesso."));
    Look::setFace(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(6);
    // The user delivered with the database: name KESTRUM, password 7358.
    const QString lines[] = {
        QStringLiteral("Senha padrão"),
        QStringLiteral("Nome  KESTRUM"),
        QStringLiteral("Senha ") + QStringLiteral("7358"),
        QStringLiteral("Apos o primeiro acesso,  essa senha pode ser"),
        QStringLiteral("trocada por outra, utilizando no memu, "),
        QStringLiteral("Manutenção de Senha"),
    };
    // n counts the labels as they are made, naming them Label1 to Label6 in the order of lines. It
    // is incremented before use, so the first label is 1.
    int n = 0;
    for (const QString &text : lines) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Label%1").arg(++n));
        // The heading (n == 1) is bold and 20% larger. After the third label, a 10-pixel gap sets
        // the name and password apart from the lines on changing them.
        if (n == 1) {
            QFont f = label->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.2);
            label->setFont(f);
        }
        layout->addWidget(label);
        if (n == 3)
            layout->addSpacing(10);
    }

    auto *buttons = new QHBoxLayout;
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addStretch();
    buttons->addWidget(fechar);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    onSignal(fechar, &QPushButton::clicked, this, &FirstAccessHelp::closeHelp);
    // The dialog is locked to its layout's preferred size but made at least 340 pixels wide;
    // height 0 in expandedTo keeps the hint's own height, so a 300x220 hint becomes 340x220.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void FirstAccessHelp::closeHelp() { close(); }
