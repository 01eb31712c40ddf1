/*
 * A modal calendar for looking up a date: a bold month title between < and > buttons, a Qt
 * calendar grid with its own navigation bar hidden, and an OK button. The buttons page the grid
 * one month at a time, and the grid's currentPageChanged signal rewrites the title, so the title
 * follows the page however it changes. Enter on the grid is redirected to OK, which only accepts,
 * and the window is centred on its screen each time it is shown.
 */
#include "ui/CalendarWindow.h"

#include "ui/Dialogs.h"
#include "ui/Keys.h"
#include "ui/Look.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

CalendarWindow::CalendarWindow(const QDate &today, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormCalender"));
    setWindowTitle(QStringLiteral("Calendario Kestrum"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Look::setFace(this);
    Keys::escapeCloses(this);

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

    m_previous = new QPushButton(QStringLiteral("<"), this);
    m_previous->setObjectName(QStringLiteral("SpeedButton1"));
    // With autoDefault off, Enter never triggers < or > even when they have focus; OK is the
    // default button.
    m_previous->setAutoDefault(false);
    m_previous->setFixedWidth(32);
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_next->setObjectName(QStringLiteral("SpeedButton2"));
    m_next->setAutoDefault(false);
    m_next->setFixedWidth(32);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_title->setFont(bold);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setLocale(brazil);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    // The grid's own month bar is hidden because the title row above replaces it.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    m_calendar->setSelectedDate(today);
    // Selecting a date does not necessarily change the page, so the page is set to today's month
    // explicitly.
    m_calendar->setCurrentPage(today.year(), today.month());

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setDefault(true);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_previous);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_next);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(m_ok);
    okRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(m_calendar);
    layout->addLayout(okRow);
    // SetFixedSize pins the window to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The grid keeps Enter for itself; the operator expects Enter to mean OK.
    if (QWidget *grid = m_calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")))
        grid->installEventFilter(this);

    connect(m_calendar, &QCalendarWidget::currentPageChanged, this,
            &CalendarWindow::showMonthTitle);
    connect(m_previous, &QPushButton::clicked, this, &CalendarWindow::previousMonth);
    connect(m_next, &QPushButton::clicked, this, &CalendarWindow::nextMonth);
    connect(m_ok, &QPushButton::clicked, this, &CalendarWindow::confirm);

    // currentPageChanged fires only on a change, so the first title is written here or it would
    // stay empty.
    showMonthTitle(m_calendar->yearShown(), m_calendar->monthShown());
    m_calendar->setFocus();
}

QString CalendarWindow::titleFor(int year, int month)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // titleFor(2025, 12) gives "dezembro, 2025"; the year is padded to four digits, so year 5
    // gives "0005".
    return brazil.standaloneMonthName(month, QLocale::LongFormat) + QStringLiteral(", ")
        + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

void CalendarWindow::showEvent(QShowEvent *event)
{
    // The base class runs first so frameGeometry describes the window as it is being shown.
    QDialog::showEvent(event);
    if (QScreen *s = screen()) {
        QRect frame = frameGeometry();
        // The available geometry leaves out taskbars, so the window is centred on the usable area.
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool CalendarWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->click();
            // Returning true swallows the key so the grid never acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CalendarWindow::showMonthTitle(int year, int month)
{
    m_title->setText(titleFor(year, month));
}

void CalendarWindow::previousMonth() { m_calendar->showPreviousMonth(); }

void CalendarWindow::nextMonth() { m_calendar->showNextMonth(); }

// Accepting only closes the window; no date is handed back.
void CalendarWindow::confirm() { accept(); }
