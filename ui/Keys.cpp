#include "ui/Keys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace Keys {
namespace {

const char *const EscapeProperty = "tambloEscapeCloses";

// The system's own dialogs keep their keys: Esc and Enter mean there what
// they mean everywhere else on the desktop.
bool isSystemDialog(const QWidget *window)
{
    static const char *const classes[] = {"QMessageBox", "QInputDialog", "QFileDialog", "QProgressDialog",
                                          "QColorDialog", "QFontDialog", "QErrorMessage", "QAbstractPrintDialog",
                                          "QPageSetupDialog", "QPrintPreviewDialog", "QWizard"};
    for (const char *name : classes)
        if (window->inherits(name))
            return true;
    return false;
}

bool isEnter(const QKeyEvent *key)
{
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// The widget the key press now travelling was sent to (the focused one, or
// whichever a test sends it to).
QPointer<QObject> &keyReceiver()
{
    static QPointer<QObject> receiver;
    return receiver;
}

QAbstractButton *pressableButton(QObject *object, const QWidget *window)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
        return nullptr;
    if (button->window() != window || !button->isEnabled() || !button->isVisible())
        return nullptr;
    return button;
}

// Sees each key press that reached a window with nobody below it using it.
class WindowRules : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (isSystemDialog(window))
            return false;
        if (isEnter(key)) {
            // A button ignores Enter unless it is a default; the focused one is pressed.
            if (QAbstractButton *button = pressableButton(keyReceiver(), window)) {
                // A held key would press it again and again.
                if (!key->isAutoRepeat())
                    button->click();
                return true;
            }
            // Nothing to press: a dialog's default button must not take it.
            return qobject_cast<QDialog *>(window) != nullptr;
        }
        if (key->matches(QKeySequence::Cancel) && qobject_cast<QDialog *>(window))
            return !escapeClosesWindow(window);
        return false;
    }
};

WindowRules *rules()
{
    static QPointer<WindowRules> r;
    if (!r)
        r = new WindowRules(QCoreApplication::instance());
    return r;
}

} // namespace

void escapeCloses(QWidget *window) { window->setProperty(EscapeProperty, true); }

bool escapeClosesWindow(const QWidget *window) { return window->property(EscapeProperty).toBool(); }

Delivery::Delivery(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::Polish && receiver->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(receiver);
        const Qt::WindowType type = widget->windowType();
        // Popups (menus, drop-down lists) and tooltips keep their own keys.
        if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
            widget->installEventFilter(rules());
    } else if (event->type() == QEvent::KeyPress) {
        m_key = true;
        m_previous = keyReceiver();
        keyReceiver() = receiver;
    }
}

Delivery::~Delivery()
{
    // A press delivered inside another's handler (a modal window's loop) ends first.
    if (m_key)
        keyReceiver() = m_previous;
}

} // namespace Keys
