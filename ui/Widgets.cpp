/*
 * Factory functions that create child widgets on a parent and set their object names from Latin-1
 * C strings. Buttons get minimum sizes and are never auto-default. Labels and pictures are placed
 * at absolute pixel rectangles. Fields get a tooltip and an optional fixed width. The search
 * button never takes the focus. Every widget is owned by its parent.
 */
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

QPushButton *makeButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault false, a button does not become the dialog's default when it is focused, so
    // Enter keeps moving along the fields.
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    // A caption with a line break needs two text rows, so 40 px instead of 28.
    button->setMinimumHeight(text.contains(QLatin1Char('\n')) ? 40 : 28);
    return button;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &where, bool bold,
                  Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The rectangle is in the parent's pixel coordinates; nothing moves the label on resize.
    label->setGeometry(where);
    label->setAlignment(align);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QLabel *makePicture(QWidget *parent, const char *name, const QPixmap &picture, const QRect &where)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(where);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(picture);
    return image;
}

QLineEdit *makeField(const char *name, QWidget *parent, int width, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    // A width of 0 or less leaves the size to the layout.
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

QToolButton *makeSearchButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    // Clicking the button leaves the focus in the field, so no focusChanged reaches FieldHooks and
    // the field's leave step does not run.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
