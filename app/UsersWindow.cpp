/*
 * Maintains the users of the KESTRUM table: name, password, master flag, and a rights mask kept in
 * CODVEND. A WorkingCopy holds the rows, the grid shows them, and a FieldBinder ties the three
 * edits to the current row. Seven check boxes show and set the bits of the mask. Novo inserts a
 * row holding only a new id, Confirmar posts the edits and then writes the mask, and Excluir
 * deletes after asking; each of them reads the table again afterwards. When the window ends, rows
 * left without a name are deleted, once.
 */
#include "app/UsersWindow.h"

#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/FieldBinder.h"
#include "data/Format.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "data/WorkingCopy.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Kestrum = QStringLiteral("Kestrum");
const QString Atualiza = QStringLiteral("atualiza");
const QString Exec = QStringLiteral("exec");
const QString Id = QStringLiteral("ID");

// KESTRUM.NOME, SENHA and MASTER.
constexpr int NameLength = 15;
constexpr int PasswordLength = 10;
constexpr int MasterLength = 1;

// One check box per entry: its caption and the bit it adds to the CODVEND mask.
struct Right
{
    const char *caption;
    int bit;
};
// The bits are distinct powers of two from 1 to 64, so any mix of the seven rights sums to a
// single number from 0 to 127; products and kits together, for example, give 1 + 32 = 33.
const Right Rights[] = {
    {"Acesso Cadastro de Produtos", 1},   {"Movimenta Estoque (Entrada/saida)", 2},
    {"Imprimir Balnço do Estoque", 4},    {"Imprimir Ficha do Estoque", 8},
    {"Cadastro Cli/fornec/Grupos..)", 16}, {"Cadastro de Kits", 32},
    {"Pedido de Compras", 64},
};

// Shown in the read-only memo under the fields, joined by line breaks.
const char *const Rules[] = {
    "É Obrigatório deixar uma senha com o tipo MASTER, pois somente uma senha do ",
    "tipo MASTER é que é possivel cadastrar novas senhas e acessar determinadas areas ",
    "do sistema",
    "TIPOS DE SENHAS",
    "  S - Master  (Acesso a todo o sistema",
    "  N - Não master acesso ao sistema  com restruição a determidadas areas",
    "AS SENHAS NÃO PODEM SER REPETIDAS",
};

QLineEdit *makeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    Edits::upperCase(edit);
    return edit;
}

} // namespace

UsersWindow::UsersWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormManSen"));
    setWindowTitle(QStringLiteral("Manutenção de Senha"));
    setModal(true);
    Look::setFace(this);

    m_copy = new WorkingCopy(QStringLiteral("KESTRUM"), Id, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Manutenção de Usuários"), Look::BandDark, this));

    auto *body = new QGridLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body);

    // Left: the fields over the grid and its line.
    auto *left = new QVBoxLayout;
    auto *fields = new QGridLayout;
    m_name = makeEdit("DBEdit1", this);
    m_password = makeEdit("DBEdit2", this);
    m_password->setEchoMode(QLineEdit::Password);
    m_master = makeEdit("DBEdit3", this);
    m_master->setMaximumWidth(30);
    const struct
    {
        const char *caption;
        QLineEdit *edit;
    } captions[] = {{"Nome", m_name}, {"Senha", m_password}, {"Tipo Master", m_master}};
    int column = 0;
    for (const auto &c : captions) {
        auto *label = new QLabel(QString::fromUtf8(c.caption), this);
        label->setBuddy(c.edit);
        fields->addWidget(label, 0, column);
        fields->addWidget(c.edit, 1, column);
        ++column;
    }
    left->addLayout(fields);
    m_grid = new DataGrid(m_copy,
                          {{QStringLiteral("NOME"), QStringLiteral("NOME"), QString(), 160},
                           {QStringLiteral("MASTER"), QStringLiteral("MASTER"), QString(), 60}},
                          this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMinimumSize(300, 180);
    left->addWidget(m_grid, 1);
    auto *line = new QLabel(
        QStringLiteral("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa"), this);
    line->setObjectName(QStringLiteral("Label1"));
    left->addWidget(line);
    body->addLayout(left, 0, 0);

    // Right: one box per right.
    auto *boxes = new QVBoxLayout;
    int n = 0;
    for (const Right &r : Rights) {
        auto *box = new QCheckBox(QString::fromUtf8(r.caption), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(++n));
        // The bit is stored on the box as a property, so showRights and shownMask can read it back
        // without a parallel list.
        box->setProperty("bit", r.bit);
        m_rights << box;
        boxes->addWidget(box);
    }
    boxes->addStretch();
    body->addLayout(boxes, 0, 1);

    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    QStringList rules;
    for (const char *rule : Rules)
        rules << QString::fromUtf8(rule);
    memo->setPlainText(rules.join(QLatin1Char('\n')));
    memo->setFixedHeight(120);
    body->addWidget(memo, 1, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 0);
    m_novo = makeButton("BitBtn1", QStringLiteral("&Novo"), this);
    m_confirmar = makeButton("BitBtn2", QStringLiteral("&Confirmar"), this);
    m_excluir = makeButton("BitBtn3", QStringLiteral("&Excluir"), this);
    m_retornar = makeButton("BitBtn4", QStringLiteral("&Retornar"), this);
    for (QPushButton *b : {m_novo, m_confirmar, m_excluir})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_retornar);
    layout->addLayout(buttons);

    m_binder = new FieldBinder(m_copy, this);
    // Each edit is tied to its KESTRUM column, with the lengths declared above.
    m_binder->bindText(m_name, QStringLiteral("NOME"), NameLength);
    m_binder->bindText(m_password, QStringLiteral("SENHA"), PasswordLength);
    m_binder->bindText(m_master, QStringLiteral("MASTER"), MasterLength);

    auto *enter = new EnterChain(this);
    enter->link(m_name, m_password);
    enter->link(m_password, m_master);
    // The keys pressed while Novo has the focus pass through eventFilter.
    m_novo->installEventFilter(this);

    onSignal(m_novo, &QPushButton::clicked, this, &UsersWindow::createUser);
    onSignal(m_confirmar, &QPushButton::clicked, this, &UsersWindow::confirm);
    onSignal(m_excluir, &QPushButton::clicked, this, &UsersWindow::deleteUser);
    onSignal(m_retornar, &QPushButton::clicked, this, &UsersWindow::goBack);
    // The boxes follow the current row however it moves (keys, mouse, a
    // fresh read): boxes left from the previous user would be written onto
    // this one by the next "&Confirmar".
    connect(m_copy, &WorkingCopy::rowChanged, this, &UsersWindow::showRights);
    connect(m_copy, &WorkingCopy::reset, this, &UsersWindow::showRights);
    // A click on a cell shows the stored rights again, even on the same user.
    connect(m_grid, &QTableView::clicked, this, &UsersWindow::showRights);
    connect(m_grid, &QTableView::doubleClicked, this, &UsersWindow::showRights);

    guarded([this] {
        DB->RunOnQuery(Kestrum, QStringLiteral("select * from kestrum"), QStringLiteral("open"));
        m_copy->load(DB->KESTRUM);
    });
    // Called once more after loading, so the boxes match the current row as soon as the window
    // opens.
    showRights();
}

bool UsersWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key that types something, pressed on "&Novo", goes to the name; Enter
    // is left to press the button.
    if (watched == m_novo && event->type() == QEvent::KeyPress) {
        // A printable key moves the focus to the name and is then swallowed by returning true, so
        // the key that caused the move is not typed into the name.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Tab
            && key->key() != Qt::Key_Backtab && !key->text().isEmpty()) {
            m_name->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UsersWindow::showRights()
{
    // An empty list reads as mask 0, which leaves every box clear, so CODVEND is never read from a
    // missing row.
    const int mask = m_copy->isEmpty() ? 0 : int(m_copy->number(QStringLiteral("CODVEND")));
    for (QCheckBox *box : std::as_const(m_rights))
        box->setChecked(false);
    // All boxes are cleared first, then each is checked only where HasRight answers "S" for the
    // stored mask and the box's bit.
    for (QCheckBox *box : std::as_const(m_rights))
        if (HasRight(mask, box->property("bit").toInt()) == QLatin1String("S"))
            box->setChecked(true);
}

int UsersWindow::shownMask() const
{
    int mask = 0;
    for (QCheckBox *box : m_rights)
        if (box->isChecked())
            mask += box->property("bit").toInt();
    return mask;
}

QString UsersWindow::currentId() const
{
    // The "0" pattern writes the id with no decimals, so 12 becomes "12", the form the where
    // clauses below quote.
    return Format::FormatFloat(QStringLiteral("0"), m_copy->number(Id));
}

void UsersWindow::reread()
{
    DB->RunOnQuery(Kestrum, QStringLiteral("select * from kestrum"), QStringLiteral("open"));
    // What was typed into other users and not confirmed yet stays typed.
    m_copy->reload(DB->KESTRUM);
}

void UsersWindow::createUser()
{
    // The new id comes from the SENHA counter through the Atualiza query. The row is inserted
    // holding only that id, so its name stays null until it is confirmed.
    const QString id = Format::FormatFloat(QStringLiteral("0"), DB->NextId(QStringLiteral("SENHA"), DB->Atualiza));
    DB->RunOnQuery(Atualiza, QStringLiteral("insert into kestrum (id) values (") + QuoteSql(id) + QLatin1Char(')'),
                   Exec);
    reread();
    // After the fresh read, the copy moves onto the inserted row so that what is typed next goes
    // into it.
    m_copy->locate(Id, id);
    m_name->setFocus(Qt::OtherFocusReason);
    showRights();
}

void UsersWindow::confirm()
{
    if (m_copy->isEmpty())
        return;
    // A failed write is shown and stops here: the rights are not written
    // after a name or password that was not.
    m_binder->post();
    m_copy->applyUpdates(*DB);
    const QStringList names = m_copy->fieldNames();
    // When the first column of the current row is still empty after the write, the table is read
    // again and the copy moves to its last row. That row then receives the mask written below.
    if (!names.isEmpty() && m_copy->text(names.first()).isEmpty()) {
        reread();
        m_copy->last();
    }
    const QString mask = Format::FormatFloat(QStringLiteral("0"), shownMask());
    // The mask is written by its own statement after the fields, against whichever row currentId
    // names at this point.
    DB->RunOnQuery(QStringLiteral("Atualiza"),
                   QStringLiteral("update KESTRUM set codvend = ") + QuoteSql(mask) + QStringLiteral(" where id = ")
                       + QuoteSql(currentId()),
                   Exec);
    reread();
}

void UsersWindow::deleteUser()
{
    // With no user there is nothing to delete.
    if (m_copy->isEmpty())
        return;
    // The table is read again even when the operator declines, so the grid and the boxes show the
    // stored state either way.
    if (Dialogs::askDelete())
        DB->RunOnQuery(QStringLiteral("Atualiza"),
                       QStringLiteral("delete from KESTRUM where id = ") + QuoteSql(currentId()), Exec);
    reread();
    showRights();
}

void UsersWindow::goBack() { close(); }

void UsersWindow::cleanUp()
{
    if (!DB)
        return;
    // Users made with "&Novo" and never named do not outlive the window.
    DB->RunOnQuery(Atualiza, QStringLiteral("delete from kestrum where nome is null "), Exec);
    DB->KESTRUM.close();
}

// A window freed without being closed still drops its nameless users.
UsersWindow::~UsersWindow()
{
    // m_closed makes cleanUp run only once, whichever of done and the destructor comes first.
    if (!m_closed) {
        m_closed = true;
        guarded([this] { cleanUp(); });
    }
}

// accept and reject both end here, so the nameless rows are deleted before the dialog ends. Errors
// from that cleanup are handled inside guarded rather than stopping the close.
void UsersWindow::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        guarded([this] { cleanUp(); });
    }
    QDialog::done(result);
}
