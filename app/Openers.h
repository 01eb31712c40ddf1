// What each menu entry opens, and the calendar F3 opens from anywhere.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

// The windows the main window opens, by the ids of its menu table.
using Opener = std::function<void(QWidget *parent)>;
const QHash<QString, Opener> &openers();

// Opens the calendar modally unless one is already showing (CalendarOpen).
void OpenCalendar();
