/*
 * Lets the operator type the server's IP address and saves it as the only line of SetupRede.Ini in
 * the installation folder, with a read-only note on server setup below. The constructor fills the
 * edit from that file's first line. Confirmar rewrites the file and then closes the main window,
 * so the new address takes effect at the next start. Retornar leaves the file untouched.
 */
#include "app/NetworkSetupWindow.h"

#include "app/MainWindow.h"
#include "data/Paths.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/Look.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const char *const ServerNotes[] = {
    "=======   SOMENTE NO SERVIDOR  =======",
    "Se esse computador for o SERVIDOR",
    "- Não esquecer de instalar o Firebird",
    "- Abrir a porte no FIREWALL do windows 3050",
    "- Excluir os arquivos na pasta",
    "  C:\\kestrum\\estoque",
    "    - aliases.conf,  firebird.conf ,  gds32.dll",
    "",
    " ",
};

} // namespace

// Static, so loading, saving and the error text all build the same path.
QString NetworkSetupWindow::setupFile() { return Paths::installFile(QStringLiteral("SetupRede.Ini")); }

NetworkSetupWindow::NetworkSetupWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormSetupRede"));
    setWindowTitle(QStringLiteral("..::  Setup da Rede::.."));
    Look::setFace(this);
    resize(460, 400);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    auto *band = new TitleBand(QStringLiteral("Configura o Sistema em Rede"), Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 0);
    layout->addLayout(body, 1);

    auto *title = new QLabel(QStringLiteral("Informe o Endereco IP do Servidor"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QPalette maroon = title->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    title->setPalette(maroon);
    body->addWidget(title);

    auto *label = new QLabel(QStringLiteral("Endereco IP"), this);
    label->setObjectName(QStringLiteral("Label2"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    label->setBuddy(m_edit);
    body->addWidget(label);
    body->addWidget(m_edit);

    auto *buttons = new QHBoxLayout;
    auto *confirmar = new QPushButton(QStringLiteral("&C-Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BitBtn1"));
    auto *retornar = new QPushButton(QStringLiteral("&R-Retornar"), this);
    retornar->setObjectName(QStringLiteral("BitBtn2"));
    // Both buttons have auto-default off, so Enter in the edit presses neither one.
    for (QPushButton *b : {confirmar, retornar}) {
        b->setMinimumSize(120, 34);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    body->addLayout(buttons);

    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    QStringList lines;
    for (const char *line : ServerNotes)
        lines << QString::fromUtf8(line);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    body->addWidget(memo, 1);

    onSignal(confirmar, &QPushButton::clicked, this, &NetworkSetupWindow::confirm);
    onSignal(retornar, &QPushButton::clicked, this, &NetworkSetupWindow::goBack);

    // With no file, or a blank first line, the edit stays empty.
    loadAddress();
    m_edit->setFocus();
}

void NetworkSetupWindow::loadAddress()
{
    QFile file(setupFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString line = QTextStream(&file).readLine();
    if (!line.trimmed().isEmpty())
        m_edit->setText(line);
}

void NetworkSetupWindow::confirm()
{
    // Whatever is typed, even nothing, replaces the file; the start judges it next time.
    QSaveFile file(setupFile());
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the previous address in place.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        QTextStream out(&file);
        out << m_edit->text() << '\n';
        out.flush();
        // A failed open or a failed commit both lead to the error box, and the window stays open
        // with the typed text.
        written = file.commit();
    }
    if (!written) {
        Dialogs::errorBox(QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2")
                              .arg(setupFile(), file.errorString()));
        return;
    }
    Dialogs::message(QStringLiteral("** IP do Servidor Gravado com sucesso...\n"
                                     "** O sistema precisa ser reiniciado para reconhecer o novo IP"));
    // accept comes before Form1->close, so this dialog is already finished when the main window's
    // closeEvent shows its reminder.
    accept();
    // The new address is read only at a start: the program ends through the
    // main window's own closing (backup reminder and exit row in the log).
    if (Form1)
        Form1->close();
}

// Retornar writes nothing and leaves the file as it was.
void NetworkSetupWindow::goBack() { reject(); }
