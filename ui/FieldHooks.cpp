/*
 * Follows application-wide focus changes and, for one window, runs the leave step of the field
 * losing focus, then the enter step of whichever widget holds the focus afterwards. Steps run
 * through guarded(), so their errors end in the error box. start() sets the current field without
 * running its enter step. m_moving stops steps that move the focus from starting a nested pass.
 */
#include "ui/FieldHooks.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QWidget>

FieldHooks::FieldHooks(QWidget *window) : QObject(window), m_window(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

void FieldHooks::onEnter(QWidget *field, std::function<void()> step) { m_enter.insert(field, std::move(step)); }

void FieldHooks::onLeave(QWidget *field, std::function<void()> step) { m_leave.insert(field, std::move(step)); }

void FieldHooks::start(QWidget *field)
{
    m_current = field;
    field->setFocus();
}

void FieldHooks::focusMoved(QWidget *now)
{
    // Ignores focus given to other windows, or given back to the current field, and moves made by
    // a running step.
    if (m_moving || !now || now->window() != m_window || now == m_current)
        return;
    m_moving = true;
    // A QPointer becomes null if the field was destroyed, so its leave step is then skipped.
    QPointer<QWidget> left = m_current;
    m_current = now;
    if (left) {
        const auto leave = m_leave.constFind(left);
        if (leave != m_leave.constEnd())
            guarded(*leave);
    }
    // The focus is read again because the leave step may have kept it or moved it.
    QWidget *target = m_window->focusWidget();
    if (target && target != left) {
        m_current = target;
        const auto enter = m_enter.constFind(target);
        if (enter != m_enter.constEnd())
            guarded(*enter);
        // An entering step that sends the focus on leaves the operator there.
        if (QWidget *f = m_window->focusWidget())
            m_current = f;
    } else {
        // The leave step kept the focus: the old field stays current and no enter step runs.
        m_current = left;
    }
    m_moving = false;
}
