// Buttons and labels made the same way in every window.
#pragma once

#include <QRect>
#include <QString>
#include <Qt>

class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QToolButton;
class QWidget;

// A window's button under its component name. Enter moves along the fields'
// chain, so no button takes Enter as the default by itself; Enter on the
// focused button presses it (ui/Keys.h, for every window).
QPushButton *makeButton(const char *name, const QString &text, QWidget *parent);

// A fixed label (or picture) at its place on a window laid out by pixels.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &where, bool bold = false,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QLabel *makePicture(QWidget *parent, const char *name, const QPixmap &picture, const QRect &where);

// A window's text field under its component name, with its hint; a width of
// 0 leaves the width to the layout.
QLineEdit *makeField(const char *name, QWidget *parent, int width = 0, const QString &hint = QString());

// The "..." search button beside a field. It never takes the focus, so
// pressing it does not count as leaving the field.
QToolButton *makeSearchButton(const char *name, QWidget *parent);
