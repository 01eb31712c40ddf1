/*
 * Each dialog function either shows the real Qt window or, in test mode, records a Shown entry and
 * answers from queues. One static TestState holds the flag, the queued answers, texts and modal
 * handlers, a fallback handler and the log of what was shown. Tests queue answers before the code
 * asks, read the log with shown or takeShown and clear everything with resetTest. Queues are
 * consumed first in, first out, and an empty queue falls back to a default chosen per function.
 */
#include "ui/Dialogs.h"

#include "ui/Texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QQueue>
#include <QTimer>
#include <QUrl>

namespace Dialogs {
namespace {

struct TestState
{
    bool on = false;
    QQueue<Answer> answers;
    QQueue<QString> texts;
    QQueue<ModalHandler> modals;
    ModalHandler defaultModal;
    QList<Shown> shown;
};

TestState &state()
{
    // Built on first use and shared by every function in the namespace.
    static TestState s;
    return s;
}

void record(const QString &kind, const QString &caption, const QString &text)
{
    state().shown.append({kind, caption, text});
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QWidget *activeParent()
{
    // The active modal window is preferred so a box stacks above an open modal; with neither one
    // active the box has no parent.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

} // namespace

void message(const QString &text, const QString &caption, Icon icon)
{
    // An empty caption becomes the application name, and that is also what gets recorded.
    const QString title = caption.isEmpty() ? QApplication::applicationName() : caption;
    if (state().on) {
        record(QStringLiteral("message"), title, text);
        // A message uses up one queued answer without reading it, keeping the queue in step with
        // the order of dialogs: with Ok then Yes queued, a message followed by a question gives
        // the question Yes.
        if (!state().answers.isEmpty())
            state().answers.dequeue();
        return;
    }
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, activeParent());
    box.exec();
}

bool askYesNo(const QString &text, const QString &caption, bool defaultYes, Icon icon)
{
    if (state().on) {
        record(QStringLiteral("question"), caption, text);
        // With nothing queued the preset default is the answer; a queued Ok, No or Cancel all
        // count as No.
        if (state().answers.isEmpty())
            return defaultYes;
        return state().answers.dequeue() == Answer::Yes;
    }
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, activeParent());
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool askDelete()
{
    // No is preselected, so a stray Enter does not delete.
    return askYesNo(Texts::DeleteQuestion, Texts::DeleteCaption, false, Icon::Question);
}

void errorBox(const QString &text)
{
    if (state().on) {
        // Unlike message, an error box uses up no queued answer.
        record(QStringLiteral("error"), QApplication::applicationName(), text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text,
                    QMessageBox::Ok, activeParent());
    box.exec();
}

QString inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    if (state().on) {
        record(QStringLiteral("input"), caption, prompt);
        // Input boxes and file dialogs share one text queue, so texts must be queued in the order
        // the dialogs appear.
        return state().texts.isEmpty() ? defaultText : state().texts.dequeue();
    }
    bool ok = false;
    const QString typed = QInputDialog::getText(activeParent(), caption, prompt,
                                                QLineEdit::Normal, defaultText, &ok);
    // Cancelling returns the default text, never an empty string.
    return ok ? typed : defaultText;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter)
{
    if (state().on) {
        record(QStringLiteral("open"), caption, filter);
        return state().texts.isEmpty() ? QString() : state().texts.dequeue();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter, QString *selectedFilter)
{
    if (state().on) {
        record(QStringLiteral("save"), caption, filter);
        return state().texts.isEmpty() ? QString() : state().texts.dequeue();
    }
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

int execModal(QDialog *dialog)
{
    if (state().on) {
        // The window title and object name are logged so a test can tell which window was opened.
        record(QStringLiteral("modal"), dialog->windowTitle(), dialog->objectName());
        ModalHandler handler;
        if (!state().modals.isEmpty())
            handler = state().modals.dequeue();
        else
            handler = state().defaultModal;
        // With no handler the window is never shown and counts as rejected.
        if (!handler)
            return QDialog::Rejected;
        // The handler runs inside the window's own modal loop, as a user would;
        // a handler that forgets to close the window must not hang the test.
        QPointer<QDialog> guard(dialog);
        // A zero-delay timer runs the handler only once exec's loop is running; the QPointer guard
        // skips it if the window was destroyed first.
        QTimer::singleShot(0, dialog, [guard, handler] {
            if (!guard)
                return;
            handler(guard);
            // A window the handler left open is rejected, so exec always returns.
            if (guard && guard->isVisible())
                guard->reject();
        });
        return dialog->exec();
    }
    return dialog->exec();
}

void beep()
{
    if (state().on) {
        record(QStringLiteral("beep"), QString(), QString());
        return;
    }
    QApplication::beep();
}

void setTestMode(bool on) { state().on = on; }
bool testMode() { return state().on; }
void queueAnswer(Answer answer) { state().answers.enqueue(answer); }
void queueText(const QString &text) { state().texts.enqueue(text); }
void queueModal(const ModalHandler &handler) { state().modals.enqueue(handler); }
void setDefaultModal(const ModalHandler &handler) { state().defaultModal = handler; }

QList<Shown> takeShown()
{
    QList<Shown> out;
    // Swapping hands over the log and leaves it empty for the next check.
    out.swap(state().shown);
    return out;
}

// This is the live list, so it grows as more dialogs are recorded.
const QList<Shown> &shown() { return state().shown; }

// Test mode itself stays on; only the queues, fallback handler and log are cleared.
void resetTest()
{
    auto &s = state();
    s.answers.clear();
    s.texts.clear();
    s.modals.clear();
    s.defaultModal = nullptr;
    s.shown.clear();
}

} // namespace Dialogs


namespace Dialogs {
void startProgram(const QString &program, const QStringList &arguments)
{
    if (state().on) {
        // The arguments are recorded joined by spaces.
        record(QStringLiteral("program"), program, arguments.join(QLatin1Char(' ')));
        return;
    }
    // The program is started without waiting, and whether it started is not checked.
    QProcess::startDetached(program, arguments);
}
} // namespace Dialogs

namespace Dialogs {
void openFile(const QString &path)
{
    if (state().on) {
        record(QStringLiteral("url"), QString(), path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
} // namespace Dialogs
