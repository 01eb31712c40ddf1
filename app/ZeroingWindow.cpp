/*
 * Lets the operator mark, with "S" or "N", which groups of tables to empty, and on Confirmar runs
 * the statements of each marked group that the operator confirms once more. The fields are built
 * by walking groups(), so field i always belongs to group i and confirm pairs them by index. Every
 * close goes through done, which closes the database's shared queries once before the dialog ends.
 */
#include "app/ZeroingWindow.h"

#include "data/Database.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One group of tables: the field's label, the question asked before, and the
// statements run, in this order.
struct Group
{
    const char *label;
    const char *question;
    QStringList statements;
};

// The order of this list sets the order of the fields and of the runs. Marking both of the first
// two groups, for example, deletes the products and the ledger first, so the second group's delete
// and update then find no rows.
const QList<Group> &groups()
{
    // Kits, their items, users, the log, the company row and the id counters
    // are never touched: new rows go on from the old ids, and purchase orders
    // from the company's order counter.
    static const QList<Group> list = {
        {"Arquivo de Produtos", "Tem Certeza que deseja Excluir cadastro de Produtos ?",
         {QStringLiteral("delete from produtos"), QStringLiteral("delete from estfic")}},
        {"Ficha de Movimento do estoque", "Tem Certeza que deseja Excluir Ficha de MovimentoProdutos ?",
         {QStringLiteral("delete from estfic"), QStringLiteral("update produtos set estgeral = '0' ")}},
        {"Controle de Compras", "Tem Certeza que deseja Excluir Controle de Compras ?",
         {QStringLiteral("delete from compras"), QStringLiteral("delete from CompPed")}},
        {"Cadastro Clientes", "Tem Certeza que deseja Excluir Cadastros de Clientes ?",
         {QStringLiteral("delete from clientes")}},
        {"Cadastro fornecedores", "Tem Certeza que deseja Excluir Cadastros de Fornecedores ?",
         {QStringLiteral("delete from fornecedor")}},
    };
    return list;
}

// Compared exactly, case included; Edits::upperCase turns typed letters to upper case, and
// leaveField sets anything else back to "N".
const QString Yes = QStringLiteral("S");
const QString No = QStringLiteral("N");

} // namespace

ZeroingWindow::ZeroingWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormLimpa"));
    setWindowTitle(QStringLiteral(".: Inicializa os Arquivos"));
    setModal(true);
    Look::setFace(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    auto *band = new TitleBand(QStringLiteral("Inicializa Arquivos"), Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 0);
    layout->addLayout(body, 1);

    auto *note = new QLabel(QStringLiteral("Marque  S para os arquivos que deseja zerar"), this);
    note->setObjectName(QStringLiteral("Label1"));
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    QPalette maroon = note->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    note->setPalette(maroon);
    body->addWidget(note);

    auto *fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    int row = 0;
    // Row 0 gets Edit1 and Label2, row 4 gets Edit5 and Label6: the labels start at 2 because
    // Label1 is the note above.
    for (const Group &group : groups()) {
        auto *field = new QLineEdit(No, this);
        field->setObjectName(QStringLiteral("Edit%1").arg(row + 1));
        field->setFixedWidth(32);
        field->setAlignment(Qt::AlignCenter);
        Edits::upperCase(field);
        Edits::limit(field, 1);
        auto *label = new QLabel(QString::fromUtf8(group.label), this);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 2));
        label->setBuddy(field);
        fields->addWidget(field, row, 0);
        fields->addWidget(label, row, 1);
        // editingFinished comes on Enter or when the field loses focus, so a field is checked as
        // soon as the operator leaves it.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { leaveField(field); });
        m_fields << field;
        ++row;
    }
    body->addLayout(fields);
    body->addStretch();

    auto *buttons = new QHBoxLayout;
    m_confirmar = makeButton("BitBtn1", QStringLiteral("Confirmar"), this);
    auto *retornar = makeButton("BitBtn2", QStringLiteral("Retornar"), this);
    buttons->addWidget(m_confirmar);
    buttons->addStretch();
    buttons->addWidget(retornar);
    body->addLayout(buttons);

    onSignal(m_confirmar, &QPushButton::clicked, this, &ZeroingWindow::confirm);
    onSignal(retornar, &QPushButton::clicked, this, &ZeroingWindow::goBack);

    auto *enter = new EnterChain(this);
    // Enter walks the fields from top to bottom, and from the last one on to Confirmar.
    for (int i = 0; i + 1 < m_fields.size(); ++i)
        enter->link(m_fields.at(i), m_fields.at(i + 1));
    enter->link(m_fields.last(), m_confirmar);

    resize(420, 330);
    // The "N" is selected: the letter typed replaces it.
    m_fields.first()->setFocus();
    m_fields.first()->selectAll();
}

void ZeroingWindow::leaveField(QLineEdit *field)
{
    // After trimming, anything but "S" or "N", the empty text included, is replaced by "N", so a
    // blank field means the group is kept.
    const QString text = field->text().trimmed();
    if (text != Yes && text != No)
        field->setText(No);
}

void ZeroingWindow::confirm()
{
    // Stays disabled, also when a statement fails: the window is then left
    // open with what was already emptied gone for good (each statement
    // commits at once), and the remaining groups untouched.
    m_confirmar->setEnabled(false);
    for (int i = 0; i < groups().size(); ++i) {
        const Group &group = groups().at(i);
        // Only an exact "S" selects the group; "N" or anything else skips it without a question.
        if (m_fields.at(i)->text() != Yes)
            continue;
        // Answering no skips just this group; the loop goes on with the next marked one.
        if (!Dialogs::askYesNo(QString::fromUtf8(group.question), QStringLiteral("Excluir"), false,
                               Dialogs::Icon::Question))
            continue;
        // The group's statements run in the listed order, each on the shared "atualiza" query.
        for (const QString &statement : group.statements)
            DB->RunOnQuery(QStringLiteral("atualiza"), statement, QStringLiteral("exec"));
    }
    Dialogs::message(QStringLiteral("|       Processo Concluindo       |"));
    accept();
}

void ZeroingWindow::goBack() { reject(); }

void ZeroingWindow::done(int result)
{
    // Accept, reject and closing the window all end here; the flag keeps the shared queries from
    // being closed a second time if done is reached again.
    if (!m_closed) {
        m_closed = true;
        // DB may be null here, and then there is nothing to close.
        if (DB) {
            try {
                DB->CloseSharedQueries();
            } catch (const AppError &) {
                // A query that does not close changes nothing for the operator.
            }
        }
    }
    QDialog::done(result);
}

void ShowBackupNotice()
{
    Dialogs::message(QStringLiteral("**     Utilize o Aplicativo instalado          /\n"
                                    "**     junto com o programa\n"
                                    "**     para fazer o Backup e restauração\n"
                                    "**     da base de dados"));
}
