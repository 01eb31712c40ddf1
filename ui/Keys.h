// Enter and Esc the same way in every window, without each window doing anything.
#pragma once

#include <QPointer>

class QEvent;
class QObject;
class QWidget;

// The program is driven from the keyboard alone:
// - Enter (or keypad Enter) on a focused button presses it, in every window.
// - Enter that no field used (a field with no Enter rule) does nothing: no
//   button is a default that takes Enter away from the fields.
// - Esc closes a window only where closing it means something (a list to pick
//   from, the calendar, the supervisor's "Cancela", a report's preview, the
//   message boxes and the system's own dialogs); anywhere else one stray Esc
//   would throw away every edit not yet confirmed, so it is ignored.
// The rules act on a key only once it reaches its window unused: the fields'
// Enter chains, a grid's cell editor and a drop-down list keep their keys.
namespace Keys {

// Esc closes this window (its own reject, as a "Cancela" button would).
void escapeCloses(QWidget *window);
bool escapeClosesWindow(const QWidget *window);

// The application's part, around the delivery of every event: puts the rules
// on each window as it is first polished, and remembers which widget a key
// press was sent to while the key travels up to its window.
class Delivery
{
public:
    Delivery(QObject *receiver, QEvent *event);
    ~Delivery();
    Delivery(const Delivery &) = delete;
    Delivery &operator=(const Delivery &) = delete;

private:
    bool m_key = false;
    QPointer<QObject> m_previous;
};

} // namespace Keys
