#pragma once

// Driving the real windows as an operator does, and reading back what they
// show or print.

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

// A window's component by its object name; a test that asks for one the
// window lacks stops there.
template <typename T = QLineEdit>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Types into a field as an operator does: a click on it, then the keys. A
// masked date takes its text whole, slashes and all.
void type(QWidget &w, const char *name, const QString &text);
// Enter on a component, as the keyboard sends it.
void enter(QWidget &w, const char *name);
// A mouse click on a button.
void press(QWidget &w, const char *name);
// What a field or a label shows.
QString text(QWidget &w, const char *name);
// The rows of the grid DBGrid1 as shown, cells joined by "|".
QStringList gridRows(QWidget &w);

// The text of a PDF as pdftotext lays it out; empty when it cannot be read.
QString pdfText(const QString &pdf);
// Each pattern matches somewhere after the one before it.
void expectInOrder(const QString &text, const QStringList &patterns);

// A case on a window: the clock stands at 14/05/26 10:30:00, MARIA is the
// operator and nothing was shown yet; at its end the clock runs again and no
// window may be left open.
void startWindowCase();
void endWindowCase();
