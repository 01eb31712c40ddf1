/*
 * Builds the main window and runs the start sequence from the constructor: database, upgrade, date
 * check, login, then keyboard hook. Every menu entry and toolbar button goes through checkAccess
 * to the opener registered for its id. The global Form1 points at this window while it exists, so
 * other windows can refresh its status bar or close it. A failed start, or a login with no user,
 * makes showEvent close the window as soon as it appears. closeEvent shows the backup reminder and
 * writes the exit row only once.
 */
#include "app/MainWindow.h"

#include "app/Access.h"
#include "app/Login.h"
#include "app/Openers.h"
#include "app/StopSignals.h"
#include "app/ToolbarButton.h"
#include "data/Clock.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Paths.h"
#include "data/Database.h"
#include "data/Upgrade.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/Look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

MainWindow *Form1 = nullptr;

namespace {

// A function-local static, so endOnStopSignals can set the flag before any MainWindow exists and
// startUp can read it.
bool &stopSignalsWanted()
{
    static bool wanted = false;
    return wanted;
}

const char *const DateWarning[] = {
    "O formato da data em seu computador",
    "precisa ser corrigido.",
    "O formato correto é DD/MM/AA, ",
    "os passos para resolver esse problema ",
    "são os seguintes:",
    "Iniciar , Configurações , Painel de Controle",
    "selecionar \"opções regionais e de idioma\"",
    "selecionar pesonalizado.. Data.. e selecionar",
    "o formato DD/MM/AA.",
};

// The file whose first line holds the path of the chosen logo picture.
QString logoFile() { return Paths::installFile(QStringLiteral("templogo.ini")); }

} // namespace

// The client area: a slate backdrop with the company logo centred over it.
class LogoArea : public QWidget
{
public:
    using QWidget::QWidget;
    void setLogo(const QPixmap &logo)
    {
        m_logo = logo;
        update();
    }
    const QPixmap &logo() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient backdrop(0, 0, 0, height());
        backdrop.setColorAt(0, Look::Face.lighter(108));
        backdrop.setColorAt(1, Look::Face.darker(112));
        p.fillRect(rect(), backdrop);
        if (m_logo.isNull())
            return;
        // The logo is scaled to fit with its proportions kept, but never enlarged. A 200x100 logo
        // in an 800x600 area fits to 800x400, which is wider than 200, so it is drawn at 200x100
        // with its corner at (300, 250).
        const QSize fitted = m_logo.size().scaled(size(), Qt::KeepAspectRatio);
        const QSize shown = fitted.width() > m_logo.width() ? m_logo.size() : fitted;
        const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, m_logo);
    }

private:
    QPixmap m_logo;
};

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    // Form1 is set before startUp runs, so anything reached during the start already sees this
    // window.
    Form1 = this;
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Tamblo :: versão %1 ::").arg(QStringLiteral(TAMBLO_VERSION)));
    Look::setFace(this);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_logoArea = new LogoArea(central);
    m_logoArea->setObjectName(QStringLiteral("Image1"));
    auto *logoLayout = new QVBoxLayout(m_logoArea);
    m_dateWarning = new QPlainTextEdit(m_logoArea);
    m_dateWarning->setObjectName(QStringLiteral("Memo1"));
    m_dateWarning->setReadOnly(true);
    QStringList lines;
    for (const char *line : DateWarning)
        lines << QString::fromUtf8(line);
    m_dateWarning->setPlainText(lines.join(QLatin1Char('\n')));
    m_dateWarning->setFixedSize(360, 200);
    m_dateWarning->hide();
    logoLayout->addWidget(m_dateWarning, 0, Qt::AlignLeft | Qt::AlignTop);
    logoLayout->addStretch();
    layout->addWidget(m_logoArea);
    setCentralWidget(central);

    buildMenu();
    buildToolbar();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    m_status->setFont(bold);
    statusBar()->addWidget(m_status, 1);
    statusBar()->setFixedHeight(33);
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { background: rgb(0,116,156); } "
                                              "QLabel { color: white; }"));
    statusBar()->setSizeGripEnabled(false);

    // startUp runs before the window is shown; its outcome is acted on later, in showEvent.
    startUp();
    refreshStatus();
}

MainWindow::~MainWindow()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void MainWindow::startUp()
{
    try {
        // m_logon is created first because the stop-signal handler and the upgrade both use it.
        m_logon = std::make_unique<Database>();                         // 1
        if (stopSignalsWanted())
            StopSignals::arm([this] { endForStopSignal(); });
        RunStartupUpgrade(*m_logon);                                   // 2
        QApplication::setApplicationName(QStringLiteral("Controle de Tamblo")); // 3
        // 4: the short date format is fixed by the program (Format::shortDate).
        setLogo(QString());                                            // 5
        const QString today = Format::shortDate(Clock::today()).trimmed(); // 6
        m_dateWarning->setVisible(!dateFormatOk(today));
        // RunLogin either returns true or throws EndProgram. When a login ran, an empty
        // CurrentUserName afterwards means the operator left with Sair.
        m_loginShown = RunLogin();                                     // 7
        // After Sair, m_loginShown is true and the name is empty, so m_started becomes false.
        m_started = !m_loginShown || !CurrentUserName.trimmed().isEmpty(); // 8
        installKeyboardHook();                                         // 9
    } catch (const EndProgram &) {
        // Form1 is cleared before the rethrow, so nothing reaches a window that will never be
        // shown.
        Form1 = nullptr; // the window is never shown: nobody may reach it
        throw;
    } catch (const std::exception &e) {
        // The rest of the start is skipped: no login, and the window closes when shown.
        Dialogs::errorBox(errorText(e));
        m_started = false;
    }
}

void MainWindow::endOnStopSignals(bool on) { stopSignalsWanted() = on; }

void MainWindow::endForStopSignal()
{
    // m_closing is set first, so a closeEvent during this shutdown skips the reminder and a second
    // exit row.
    m_closing = true;
    if (m_logon && m_logon->connected()) {
        try {
            m_logon->AppendLog(QStringLiteral("Saiu do sistema nessa data e hora"));
        } catch (const std::exception &) {
            // The server is gone: there is nobody to tell, and the end goes on.
        }
    }
    // The database is released before the engine is shut down.
    m_logon.reset();
    Database::shutdownEngine();
}

bool MainWindow::dateFormatOk(const QString &today)
{
    // Only the shape dd/mm/aa passes: 8 characters with slashes at positions 2 and 5. A four-digit
    // year gives 10 characters and shows the warning.
    return today.size() == 8 && today.at(2) == QLatin1Char('/') && today.at(5) == QLatin1Char('/');
}

void MainWindow::buildMenu()
{
    for (const MenuGroup &group : mainMenu()) {
        QMenu *menu = menuBar()->addMenu(group.caption);
        for (const MenuEntry &entry : group.entries) {
            if (entry.separatorBefore)
                menu->addSeparator();
            QAction *action = menu->addAction(entry.caption);
            action->setObjectName(QStringLiteral("menu_") + entry.id);
            // entry is captured by value, so each action keeps its own copy after the loop
            // variable is gone.
            connect(action, &QAction::triggered, this, [this, entry] { guarded([&] { openEntry(entry); }); });
            if (entry.separatorAfter)
                menu->addSeparator();
        }
    }
}

void MainWindow::buildToolbar()
{
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFixedHeight(97);
    bar->setStyleSheet(QStringLiteral("QToolBar { background: rgb(0,116,156); border: none; spacing: 2px; }"));
    // picture counts the buttons, so each button gets the next picture index in toolbar order,
    // starting at 0.
    int picture = 0;
    for (const MenuEntry &entry : toolbarButtons()) {
        auto *button = new ToolbarButton(entry.caption, picture++, bar);
        button->setObjectName(QStringLiteral("tool_") + entry.id);
        connect(button, &QToolButton::clicked, this, [this, entry] { guarded([&] { openEntry(entry); }); });
        bar->addWidget(button);
    }
}

void MainWindow::openEntry(const MenuEntry &entry)
{
    // Sair is handled before the access check, so leaving is never guarded.
    if (entry.id == QLatin1String("sair")) {
        close();
        return;
    }
    if (!checkAccess(entry.guard, entry.bit))
        return;
    // The logo entry is an action of this window, not a registered opener, so it is handled after
    // the check and before the table lookup.
    if (entry.id == QLatin1String("logo")) {
        changeLogo();
        return;
    }
    const auto &table = openers();
    const auto it = table.constFind(entry.id);
    // An id with no opener in the table does nothing.
    if (it != table.constEnd())
        (*it)(this);
}

void MainWindow::setLogo(const QString &file)
{
    QString path = file;
    // With no file given, the path comes from the first line of the logo file, as changeLogo
    // writes it.
    if (path.isEmpty()) {
        QFile ini(logoFile());
        if (ini.open(QIODevice::ReadOnly | QIODevice::Text))
            path = QTextStream(&ini).readLine();
    }
    // A missing or unreadable picture just leaves the area empty.
    QPixmap logo;
    if (!path.trimmed().isEmpty())
        logo.load(path.trimmed());
    m_logoArea->setLogo(logo);
}

bool MainWindow::hasLogo() const { return !m_logoArea->logo().isNull(); }

void MainWindow::changeLogo()
{
    const QString file = Dialogs::openFileName(this, QStringLiteral("Abrir"), QString(),
                                               QStringLiteral("Imagens (*.jpg *.jpeg *.bmp *.png *.gif *.ico)"));
    // A cancelled dialog keeps both the current logo and the saved path.
    if (file.isEmpty())
        return;
    setLogo(file);
    // The chosen path is saved after it is shown, so the next start loads it through setLogo's
    // empty-path case.
    QFile ini(logoFile());
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream out(&ini);
        out << file << '\n';
    }
}

QString MainWindow::statusText() const
{
    // Builds a text like "|  NAME    |   Operador: USER   | " from the globals, so refreshStatus
    // must be called again after either of them changes.
    return QStringLiteral("|") + QStringLiteral("  ") + CurrentCompanyName + QStringLiteral("  ")
         + QStringLiteral(" | ") + QStringLiteral("  Operador: ") + CurrentUserName
         + QStringLiteral("  ") + QStringLiteral(" | ");
}

void MainWindow::refreshStatus() { m_status->setText(statusText()); }

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    refreshStatus();
    // The close is queued with a zero timer rather than called here, so the show finishes first.
    if (!m_started || (m_loginShown && CurrentUserName.trimmed().isEmpty()))
        QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // m_closing makes the reminder and the exit row happen once, whether the close comes from the
    // menu, NetworkSetupWindow or a stop signal.
    if (!m_closing) {
        m_closing = true;
        Dialogs::message(QStringLiteral("** Faça backup do sistema regularmente **\n"
                                        "** Utilize o aplicativo instalado junto com o programa  **"));
        // With no connection there is nothing to log, and no second error to show.
        if (m_logon && m_logon->connected())
            guarded([&] { m_logon->AppendLog(QStringLiteral("Saiu do sistema nessa data e hora")); });
    }
    // The close is always accepted; the operator is never asked to confirm.
    event->accept();
}

QString findCalculator()
{
    // The names are tried in order and the first one found on the PATH wins. If none is found, the
    // result is empty and F2 does nothing.
    for (const char *name : {"galculator", "gnome-calculator", "kcalc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

void installKeyboardHook()
{
    // The hook is installed from startUp, after the login has run.
    Application::setKeyHook([](QKeyEvent *key) {
        if (key->key() == Qt::Key_F2) {
            const QString calculator = findCalculator();
            if (!calculator.isEmpty())
                Dialogs::startProgram(calculator);
        } else if (key->key() == Qt::Key_F3) {
            // Only the calendar call is wrapped in guarded; the calculator goes straight to
            // Dialogs::startProgram.
            guarded([] { OpenCalendar(); });
        }
    });
}
