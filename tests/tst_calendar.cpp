// The F3 calendar: its title, its month buttons, how it closes, and that F3
// never stacks a second one.
#include "tests/support/TestEnv.h"

#include "app/MainWindow.h"
#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Globals.h"
#include "ui/CalendarWindow.h"
#include "ui/Dialogs.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// Tests CalendarWindow both directly and through the Dialogs modal hooks. QtTest runs init before
// and cleanup after every test function, so each one starts with the clock fixed and the open flag
// cleared.
class TestCalendar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnToday();
    void title_data();
    void title();
    void monthButtons();
    void titleFollowsTheGrid();
    void closes_data();
    void closes();
    void openCalendarMarksItselfOpen();
    void f3TwiceOpensOneCalendar();
};

namespace {

// Children are found by object name, so renaming a widget inside CalendarWindow makes these
// helpers return null and the test crash at the first use.
QLabel *titleLabel(QDialog *w) { return w->findChild<QLabel *>("Label1"); }
QCalendarWidget *grid(QDialog *w) { return w->findChild<QCalendarWidget *>("MonthCalendar1"); }
// The grid's inner view is where keyboard focus has to sit for arrow, Enter, Esc and F3 presses to
// arrive as a user's would.
QWidget *gridView(QDialog *w) { return grid(w)->findChild<QWidget *>("qt_calendar_calendarview"); }

// Counts only the entries that Dialogs recorded with kind "modal", so other recorded kinds do not
// add to the number of calendars started.
int modalsShown()
{
    int n = 0;
    for (const Dialogs::Shown &s : Dialogs::shown())
        n += s.kind == "modal" ? 1 : 0;
    return n;
}

// Counts visible top-level CalendarWindow instances. A hidden one does not count, which lets
// cleanup fail any test that leaves a calendar showing.
int calendarsOpen()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<CalendarWindow *>(w) && w->isVisible() ? 1 : 0;
    return n;
}

// Delivers a key where the operator's keyboard would: to the focused field
// of the window, made active first.
void pressIn(QWidget *window, QWidget *field, Qt::Key key)
{
    // The window is made active before the field takes focus. The QCOMPARE then confirms that
    // focus really landed, so a key is never sent to a widget that would not receive it.
    QApplication::setActiveWindow(window);
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, key);
}

} // namespace

void TestCalendar::init()
{
    // Fixing the clock at 15 March 2026, 9:30 makes Clock::today() give the same answer on every
    // run, so expectations such as "março, 2026" and day 15 hold.
    Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    CalendarOpen.clear();
    Dialogs::resetTest();
}

void TestCalendar::cleanup()
{
    // Clears the fixed time with a default QDateTime and resets the flag. The final check fails
    // the test that has just run if it left a calendar visible.
    Clock::setFixed(QDateTime());
    CalendarOpen.clear();
    QVERIFY(calendarsOpen() == 0);
}

void TestCalendar::opensOnToday()
{
    // Built from the fixed date, so the title, the selected day and the page shown all come from
    // 15 March 2026.
    CalendarWindow w(Clock::today());
    QCOMPARE(w.windowTitle(), QString("Calendario Kestrum"));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(titleLabel(&w)->text(), QString("março, 2026"));
    QCOMPARE(grid(&w)->selectedDate(), QDate(2026, 3, 15));
    QCOMPARE(grid(&w)->monthShown(), 3);
    QCOMPARE(grid(&w)->yearShown(), 2026);
    QCOMPARE(grid(&w)->firstDayOfWeek(), Qt::Sunday);
    auto *ok = w.findChild<QPushButton *>("BitBtn1");
    QCOMPARE(ok->text(), QString("&OK"));
    QVERIFY(ok->isDefault());
    w.show();
    // Equal minimum and maximum sizes mean the dialog cannot be resized. Geometry is checked after
    // show(), once the window has been placed.
    QCOMPARE(w.minimumSize(), w.maximumSize()); // fixed size
    QCOMPARE(w.frameGeometry().center(), w.screen()->availableGeometry().center());
    w.close();
}

void TestCalendar::title_data()
{
    // Each row pairs a year and month with the title the window must show: the Portuguese month
    // name in lower case, a comma, then the four-digit year.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("expected");
    QTest::newRow("january") << 2026 << 1 << "janeiro, 2026";
    QTest::newRow("february") << 2025 << 2 << "fevereiro, 2025";
    QTest::newRow("march") << 2026 << 3 << "março, 2026";
    QTest::newRow("june") << 2001 << 6 << "junho, 2001";
    QTest::newRow("december") << 1999 << 12 << "dezembro, 1999";
}

void TestCalendar::title()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, expected);
    // Checks the static formatter first and then a constructed window. The clock moves to day 1 of
    // the row's month, so Clock::today() falls in that month.
    QCOMPARE(CalendarWindow::titleFor(year, month), expected);
    Clock::setFixed(QDateTime(QDate(year, month, 1), QTime(8, 0)));
    CalendarWindow w(Clock::today());
    QCOMPARE(titleLabel(&w)->text(), expected);
}

void TestCalendar::monthButtons()
{
    CalendarWindow w(Clock::today());
    // SpeedButton1 steps back one month and SpeedButton2 steps forward one, as the clicks below
    // show.
    auto *previous = w.findChild<QPushButton *>("SpeedButton1");
    auto *next = w.findChild<QPushButton *>("SpeedButton2");
    QVERIFY(previous && next);
    previous->click();
    QCOMPARE(titleLabel(&w)->text(), QString("fevereiro, 2026"));
    // Trace: March back one month is February. Two more clicks give December 2025, crossing the
    // year boundary. One forward click then gives January 2026, and three more give April.
    previous->click();
    previous->click();
    QCOMPARE(titleLabel(&w)->text(), QString("dezembro, 2025"));
    QCOMPARE(grid(&w)->yearShown(), 2025);
    next->click();
    QCOMPARE(titleLabel(&w)->text(), QString("janeiro, 2026"));
    next->click();
    next->click();
    next->click();
    QCOMPARE(titleLabel(&w)->text(), QString("abril, 2026"));
    QCOMPARE(grid(&w)->monthShown(), 4);
    // The buttons only turn pages: the marked day stays today.
    QCOMPARE(grid(&w)->selectedDate(), QDate(2026, 3, 15));
}

void TestCalendar::titleFollowsTheGrid()
{
    // 31 March is the last day of its month, so one step right moves the selection to 1 April and
    // the grid turns its page.
    Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(8, 0)));
    CalendarWindow w(Clock::today());
    w.show();
    pressIn(&w, gridView(&w), Qt::Key_Right);
    QCOMPARE(grid(&w)->selectedDate(), QDate(2026, 4, 1));
    // The title follows the grid's page even though no month button was pressed.
    QCOMPARE(titleLabel(&w)->text(), QString("abril, 2026"));
    w.close();
}

void TestCalendar::closes_data()
{
    // how names the way the dialog is closed; result is the value that execModal must return for
    // it.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Enter in the grid") << "enter" << int(QDialog::Accepted);
    QTest::newRow("Esc in the grid") << "esc" << int(QDialog::Rejected);
}

void TestCalendar::closes()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    bool closedByIt = false;
    // The test relies on the queued callback acting on the dialog while execModal shows it.
    // Nothing else closes the dialog, so the closing step must happen inside the callback.
    Dialogs::queueModal([&](QDialog *dlg) {
        if (how == "ok")
            dlg->findChild<QPushButton *>("BitBtn1")->click();
        else
            pressIn(dlg, gridView(dlg), how == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        // Read straight after the click or key: the dialog must already be hidden at this point,
        // which shows that this particular action closed it.
        closedByIt = !dlg->isVisible();
    });
    CalendarWindow w(Clock::today());
    // Accepted for OK and Enter, Rejected for Esc, as listed in closes_data.
    QCOMPARE(Dialogs::execModal(&w), result);
    QVERIFY(closedByIt);
}

void TestCalendar::openCalendarMarksItselfOpen()
{
    QString flagWhileOpen;
    Dialogs::queueModal([&](QDialog *dlg) {
        // Captures the flag while the calendar is up. OpenCalendar must set it to "S" before
        // showing the dialog and clear it once the dialog has closed.
        flagWhileOpen = CalendarOpen;
        dlg->findChild<QPushButton *>("BitBtn1")->click();
    });
    // Exactly one modal is recorded, with the calendar's caption, which shows that OpenCalendar
    // displays the calendar through Dialogs.
    OpenCalendar();
    QCOMPARE(flagWhileOpen, QString("S"));
    QCOMPARE(CalendarOpen, QString());
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("modal"));
    QCOMPARE(shown[0].caption, QString("Calendario Kestrum"));

    // While the flag says a calendar shows, nothing opens.
    CalendarOpen = "S";
    // With the flag already "S", OpenCalendar shows nothing and leaves the flag as it was.
    OpenCalendar();
    QVERIFY(Dialogs::takeShown().isEmpty());
    QCOMPARE(CalendarOpen, QString("S"));
}

void TestCalendar::f3TwiceOpensOneCalendar()
{
    // The keyboard hook is installed so that F3 presses reach the handler that opens the calendar.
    installKeyboardHook();
    // A plain host window with a line edit gives the first F3 press an ordinary focused field to
    // arrive at.
    QWidget host;
    auto *edit = new QLineEdit(&host);
    host.show();

    // Each counter starts at -1, so a comparison that still sees -1 means the callback never ran.
    int modalsAfterSecondF3 = -1;
    int calendarsAfterSecondF3 = -1;
    int modalsAfterControl = -1;
    Dialogs::queueModal([&](QDialog *dlg) {
        // F3 again, inside the calendar that is showing.
        pressIn(dlg, gridView(dlg), Qt::Key_F3);
        // Still one modal and one visible calendar: the second F3 was refused because the flag
        // read "S".
        modalsAfterSecondF3 = modalsShown();
        calendarsAfterSecondF3 = calendarsOpen();
        // The same press with the flag down does reach the hook: the check
        // above is the flag at work, not a key lost on the way.
        CalendarOpen.clear();
        // With the flag cleared, the same press starts a second modal, so the count becomes 2.
        pressIn(dlg, gridView(dlg), Qt::Key_F3);
        modalsAfterControl = modalsShown();
        // Closing the first calendar lets the first F3 press below return.
        dlg->findChild<QPushButton *>("BitBtn1")->click();
    });
    // The whole callback runs during this press, nested inside the modal that this F3 opens.
    pressIn(&host, edit, Qt::Key_F3);

    QCOMPARE(modalsAfterSecondF3, 1);
    QCOMPARE(calendarsAfterSecondF3, 1);
    QCOMPARE(modalsAfterControl, 2);
    // Once every calendar has closed, the flag is empty again.
    QCOMPARE(CalendarOpen, QString());
    host.close();
}

TAMBLO_TEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
