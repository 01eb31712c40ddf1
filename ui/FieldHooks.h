// Entering and leaving the fields of a window, as the operator moves between them.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Runs a window's "entering a field" and "leaving a field" steps. Only focus
// moves between the window's own widgets count: a message box or a search
// window taking the focus for a while and giving it back to the same field is
// no move at all, nor is the window closing. A leaving step may keep the
// focus in its field (a look-up that failed) or send it elsewhere; only the
// widget that really has the focus afterwards is entered. Errors of a step go
// to the standard error box.
class FieldHooks : public QObject
{
    Q_OBJECT
public:
    explicit FieldHooks(QWidget *window);

    void onEnter(QWidget *field, std::function<void()> step);
    void onLeave(QWidget *field, std::function<void()> step);
    // The field the window opens in: focused, its entering step not run.
    void start(QWidget *field);

private:
    void focusMoved(QWidget *now);

    QWidget *m_window;
    QHash<QWidget *, std::function<void()>> m_enter;
    QHash<QWidget *, std::function<void()>> m_leave;
    QPointer<QWidget> m_current;
    bool m_moving = false;
};
