/*
 * Builds a form of one digit-only field per caption and ties it to a settings file that holds one
 * value per line. Derived windows pass in the captions, the default values and the file path, then
 * call load. load fills in the defaults first, so any line missing from the file keeps its
 * default. confirm writes the trimmed texts in field order, creating the folder first, and closes
 * the window only when the write succeeds. restoreDefaults refills the fields without writing
 * anything.
 */
#include "labels/LabelAdjustWindow.h"

#include "labels/LabelLayout.h"
#include "labels/LabelSettings.h"
#include "ui/Dialogs.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QVBoxLayout>

LabelAdjustWindow::LabelAdjustWindow(QWidget *parent, const QString &objectName, const QString &caption,
                                     const QString &path, const QStringList &captions, const QList<int> &defaults,
                                     int focusLine)
    : QDialog(parent), m_path(path), m_defaults(defaults)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    Look::setFace(this);

    auto *outer = new QVBoxLayout(this);
    auto *note1 = new QLabel(QStringLiteral("Coordenadas informadas em Pixels"), this);
    note1->setObjectName(QStringLiteral("Label9"));
    auto *note2 = new QLabel(QStringLiteral("Somente informar numeros inteiros"), this);
    note2->setObjectName(QStringLiteral("Label10"));
    outer->addWidget(note1);
    outer->addWidget(note2);

    auto *form = new QFormLayout;
    // Whole numbers of a few digits: pixels on a sheet, millimetres, font sizes.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this);
    for (int i = 0; i < captions.size(); ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMaxLength(4);
        edit->setValidator(digits);
        edit->setFixedWidth(70);
        form->addRow(captions.at(i), edit);
        m_fields.append(edit);
    }
    outer->addLayout(form);

    auto *buttons = new QHBoxLayout;
    QPushButton *ok = makeButton("BitBtn1", QStringLiteral("Confirmar"), this);
    QPushButton *restore = makeButton("BitBtn2", QStringLiteral("Restaurar Padrão"), this);
    QPushButton *back = makeButton("BitBtn3", QStringLiteral("Retornar"), this);
    buttons->addWidget(ok);
    buttons->addWidget(restore);
    buttons->addWidget(back);
    outer->addLayout(buttons);

    // Enter walks the fields in line order, from the last one to "Confirmar".
    auto *enter = new EnterChain(this);
    for (int i = 0; i + 1 < m_fields.size(); ++i)
        enter->link(m_fields.at(i), m_fields.at(i + 1));
    // This needs at least one caption, because the last field is taken from the list.
    enter->link(m_fields.last(), ok);

    onSignal(ok, &QPushButton::clicked, this, &LabelAdjustWindow::confirm);
    onSignal(restore, &QPushButton::clicked, this, &LabelAdjustWindow::restoreDefaults);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // focusLine must name an existing field. value() yields a null pointer past the end, and the
    // setFocus call that follows goes through that pointer.
    setFocusProxy(m_fields.value(focusLine));
    m_fields.value(focusLine)->setFocus(Qt::OtherFocusReason);
}

QStringList LabelAdjustWindow::texts() const
{
    QStringList out;
    for (const QLineEdit *edit : m_fields)
        out.append(edit->text());
    return out;
}

void LabelAdjustWindow::restoreDefaults()
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields.at(i)->setText(QString::number(m_defaults.value(i)));
}

void LabelAdjustWindow::load()
{
    restoreDefaults();
    // Without a file the fields keep the defaults.
    if (!QFile::exists(m_path))
        return;
    const QStringList lines = LabelSettings::readLines(m_path);
    // Lines beyond the last field are ignored. Fields beyond the last line keep their defaults.
    for (int i = 0; i < m_fields.size() && i < lines.size(); ++i)
        m_fields.at(i)->setText(lines.at(i).trimmed());
}

void LabelAdjustWindow::confirm()
{
    QStringList lines;
    for (const QLineEdit *edit : m_fields)
        lines.append(edit->text().trimmed());
    // The folder is created first so that a settings file in a new folder can still be written.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!LabelSettings::writeLines(m_path, lines)) {
        // On failure the window stays open with the operator's values, so they can try again.
        Dialogs::errorBox(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(m_path)));
        return;
    }
    accept();
}
