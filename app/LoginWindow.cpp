/*
 * Builds the frameless login dialog at fixed pixel positions and checks the typed name and
 * password against each KESTRUM row when Confirmar is pressed or Enter is hit in the password. A
 * match stores the user's name, master flag and rights in the globals and appends a log row. When
 * LoginFailures passes 3, endRequested is set, and the caller turns it into the program's end.
 * Closing the window by any path releases the shared queries.
 */
#include "app/LoginWindow.h"

#include "app/AccessPictures.h"
#include "app/Credentials.h"
#include "app/FirstAccessHelp.h"
#include "data/Globals.h"
#include "data/Database.h"
#include "ui/Dialogs.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


LoginWindow::LoginWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormProtecao"));
    // No title bar and no close box: the way out is "Sair".
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Controle de Estoque"));
    setFixedSize(301, 432);
    Look::setFace(this);

    auto *band = new TitleBand(QStringLiteral("Controle de Estoque"), Look::BarBlue, this);
    band->setObjectName(QStringLiteral("Panel1"));
    band->setGeometry(0, 0, 301, 41);

    makeLabel(this, "Label5", QStringLiteral("Versão ") + QStringLiteral(TAMBLO_VERSION), QRect(0, 44, 301, 16),
             false, Qt::AlignCenter);
    makePicture(this, "Image1", cratesPicture(112, 96), QRect(94, 64, 112, 96));
    makeLabel(this, "Label1", QStringLiteral("Informe um usúario com permissão"), QRect(0, 168, 301, 18), true,
             Qt::AlignCenter);
    makeLabel(this, "Label2", QStringLiteral("para acessar o sistema"), QRect(0, 188, 301, 18), true,
             Qt::AlignCenter);
    makePicture(this, "Image2", padlockPicture(64), QRect(18, 230, 64, 64));

    const CredentialFields fields = addCredentialFields(this, 96, 218, "Label3", QStringLiteral("USÚARIO"), "Label4",
                                                        QStringLiteral("SENHA"));
    m_edit1 = fields.name;
    m_edit2 = fields.password;

    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("BitBtn2"));
    sair->setGeometry(18, 366, 104, 36);
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BitBtn1"));
    confirmar->setGeometry(132, 366, 104, 36);
    auto *help = new QPushButton(this);
    help->setObjectName(QStringLiteral("BitBtn3"));
    help->setGeometry(246, 366, 36, 36);
    help->setIcon(QIcon(helpPicture(24)));
    help->setIconSize(QSize(24, 24));
    // With auto-default off, no button becomes the dialog's default on focus, so Enter never
    // presses one of them; the EnterChain below alone decides what Enter does.
    for (QPushButton *button : {sair, confirmar, help})
        button->setAutoDefault(false);

    onSignal(confirmar, &QPushButton::clicked, this, &LoginWindow::confirm);
    onSignal(sair, &QPushButton::clicked, this, &LoginWindow::quit);
    onSignal(help, &QPushButton::clicked, this, &LoginWindow::showFirstAccessHelp);

    auto *chain = new EnterChain(this);
    chain->link(m_edit1, m_edit2);
    // Enter in the password field confirms directly, just like pressing Confirmar.
    chain->link(m_edit2, [this] { confirm(); });

    setTabOrder(m_edit1, m_edit2);
    setTabOrder(m_edit2, confirmar);
    setTabOrder(confirmar, sair);
    setTabOrder(sair, help);
    m_edit1->setFocus();
}

void LoginWindow::confirm()
{
    // 1. The company's name, for the status bar and the printed log.
    DB->RunOnQuery(QStringLiteral("Pesquisa"), QStringLiteral("select * from empresa "), QStringLiteral("open"));
    // The company name is read before the user check, so it is set even when the login fails.
    CurrentCompanyName = DB->Pesquisa.text(QStringLiteral("EMPRESA"));
    DB->Pesquisa.close();

    // 2-3. Every matching row logs in, so with duplicated users the last one decides.
    QString found = QStringLiteral("N");
    bool closing = false;
    DB->RunOnQuery(QStringLiteral("Pesquisa"), QStringLiteral("select * from kestrum "), QStringLiteral("open"));
    SharedQuery &users = DB->Pesquisa;
    for (users.first(); !users.eof(); users.next()) {
        if (!isTypedUser(users, m_edit1->text(), m_edit2->text()))
            continue;
        found = QStringLiteral("S");
        CurrentUserName = users.text(QStringLiteral("NOME"));
        OverrideIsMaster = users.text(QStringLiteral("MASTER"));
        CurrentUserRights = users.integer(QStringLiteral("CODVEND"));
        // OverrideRights starts equal to the user's own rights; checkAccess zeroes it before each
        // supervisor request, so this value serves only until the first one.
        OverrideRights = CurrentUserRights;
        DB->AppendLog(QStringLiteral("Entrou no sistema nessa data e hora "));
        // closing is set only on a match, so a failed attempt leaves the window open for another
        // try.
        closing = true;
    }

    // 4-5. Failures count across the whole login; the fourth ends the program.
    if (found == QLatin1String("N")) {
        ++LoginFailures;
        Dialogs::message(Texts::WrongUserOrPassword);
        m_edit1->setFocus();
        // The test comes after the increment: a count that reaches 4 shows the final message and
        // ends the login instead of allowing another try.
        if (LoginFailures > 3) {
            Dialogs::beep();
            Dialogs::message(QStringLiteral("Número de tentativas esgotadas."));
            // The flag is set before reject so that RunLogin finds it once execModal returns.
            m_endRequested = true;
            reject();
            return;
        }
    }
    if (closing)
        accept();
}

void LoginWindow::quit()
{
    // Nobody logged in: the main window closes as soon as it shows.
    reject();
}

void LoginWindow::showFirstAccessHelp() { ShowModalForm<FirstAccessHelp>(this); }

void LoginWindow::done(int result)
{
    // done runs for accept and reject alike, so the shared queries are closed however the window
    // ends. DB is checked because it may be null.
    if (DB)
        DB->CloseSharedQueries();
    QDialog::done(result);
}
