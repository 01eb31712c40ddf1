// The calendar F3 opens from anywhere, for looking up a date.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The calendar F3 opens from anywhere: it only shows dates, it returns nothing.
class CalendarWindow : public QDialog
{
    Q_OBJECT
public:
    // Opens on the month of today, with today selected.
    explicit CalendarWindow(const QDate &today, QWidget *parent = nullptr);

    // "março, 2026": the full month name and the year of the page shown.
    static QString titleFor(int year, int month);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMonthTitle(int year, int month);
    void previousMonth();
    void nextMonth();
    void confirm();

    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_ok = nullptr;
};
