// The main window: the menu and toolbar from which every other window opens.
#pragma once

#include "app/MenuTable.h"

#include <QMainWindow>
#include <QPixmap>
#include <memory>

class QLabel;
class QPlainTextEdit;
class Database;

// The main window: the hub from which every other window opens.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // False when the start stopped (connection or upgrade error, no login):
    // the window then closes as soon as it shows.
    bool started() const { return m_started; }
    Database *logon() const { return m_logon.get(); }

    void openEntry(const MenuEntry &entry);
    void setLogo(const QString &file);
    bool hasLogo() const;
    void refreshStatus();
    QString statusText() const;

    // The check of the short date format, on today's date formatted and trimmed.
    static bool dateFormatOk(const QString &today);

    // The program (not a test) ends on the system's stop signals; they are
    // taken over right after the connection is made (see StopSignals).
    static void endOnStopSignals(bool on);
    // The end for a stop signal: no question and no reminder (nobody is there
    // to answer), the exit row when the database still answers, the database
    // detached.
    void endForStopSignal();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildToolbar();
    void changeLogo();
    void startUp();

    std::unique_ptr<Database> m_logon;
    bool m_started = false;
    bool m_loginShown = false;
    bool m_closing = false;
    QLabel *m_status = nullptr;
    QPlainTextEdit *m_dateWarning = nullptr;
    class LogoArea *m_logoArea = nullptr;
};

extern MainWindow *Form1;

// The F2 / F3 keys of the whole program.
void installKeyboardHook();
// The first calculator this machine has, or empty.
QString findCalculator();
