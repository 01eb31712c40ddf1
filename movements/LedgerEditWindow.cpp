/*
 * A modal dialog that picks a product, either typed or found with the picker, and a date period,
 * then shows the ledger rows of that product in that period. An event filter on the code field
 * looks the product up on the shared "produtos" query when focus moves to another control.
 * Confirming reloads the shared EstFic query with the selection and then opens LedgerRowsWindow
 * over it. Closing the dialog by any path closes the database's shared queries.
 */
#include "movements/LedgerEditWindow.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "movements/LedgerRowsWindow.h"
#include "registries/ProductPicker.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"
#include "ui/Widgets.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown when the picker returns no code.
const QString NotFound = QStringLiteral(" produtos nao Localizado...  ");
const QString PeriodHint = QStringLiteral("Periodo para filtro de data");

// Produtos.CODIGO and Produtos.NOME.
constexpr int CodeLength = 14;
constexpr int NameLength = 40;

QLineEdit *makeEdit(const char *name, const QString &hint, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    return edit;
}

QLineEdit *makeDate(const char *name, QWidget *parent)
{
    QLineEdit *edit = makeEdit(name, PeriodHint, parent);
    // dd/mm/yy with the slashes kept; a blank place shows as "_".
    edit->setInputMask(QStringLiteral("00/00/99;_"));
    edit->setFixedWidth(80);
    return edit;
}

} // namespace

LedgerEditWindow::LedgerEditWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormAltLan"));
    setWindowTitle(QStringLiteral("Altera Lançamento"));
    setModal(true);
    Look::setFace(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Altera Lancamento"), Look::BandDark, this));

    auto *grid = new QGridLayout;
    grid->setContentsMargins(12, 8, 12, 8);
    layout->addLayout(grid);

    m_code = makeEdit("Edit1", QStringLiteral("Codigo do Produto"), this);
    Edits::upperCase(m_code);
    Edits::limit(m_code, CodeLength);
    m_code->setFixedWidth(130);
    m_name = makeEdit("Edit2", QStringLiteral("Nome do produto"), this);
    Edits::limit(m_name, NameLength);
    m_name->setMinimumWidth(300);
    m_start = makeDate("MaskEdit1", this);
    m_end = makeDate("MaskEdit2", this);

    auto *codeLabel = new QLabel(QStringLiteral("Codigo Produto"), this);
    codeLabel->setBuddy(m_code);
    auto *nameLabel = new QLabel(QStringLiteral("Nome"), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(codeLabel, 0, 0);
    grid->addWidget(nameLabel, 0, 1);
    grid->addWidget(m_code, 1, 0);
    grid->addWidget(m_name, 1, 1);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    period->addWidget(m_start);
    period->addWidget(new QLabel(QStringLiteral("a"), this));
    period->addWidget(m_end);
    period->addStretch();
    grid->addLayout(period, 2, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    m_confirma = makeButton("BitBtn1", QStringLiteral("&Confirma"), this);
    m_localizar = makeButton("BitBtn2", QStringLiteral("&Localizar"), this);
    m_sair = makeButton("BitBtn3", QStringLiteral("&Sair"), this);
    m_sair->setToolTip(QStringLiteral("Retorna ao menu Principal"));
    buttons->addWidget(m_confirma);
    buttons->addWidget(m_localizar);
    buttons->addStretch();
    buttons->addWidget(m_sair);
    layout->addLayout(buttons);

    // The name field comes after the buttons in the Tab order, out of its place on screen.
    setTabOrder(m_code, m_start);
    setTabOrder(m_start, m_end);
    setTabOrder(m_end, m_confirma);
    setTabOrder(m_confirma, m_localizar);
    setTabOrder(m_localizar, m_name);
    setTabOrder(m_name, m_sair);

    // Enter goes where Tab goes; on a button it presses the button.
    auto *enter = new EnterChain(this);
    enter->link(m_code, m_start);
    enter->link(m_start, m_end);
    enter->link(m_end, m_confirma);
    // Localizar is not on the Enter chain; Enter in the name field goes to Sair.
    enter->link(m_name, m_sair);

    // Leaving the code is caught here by this window's event filter.
    m_code->installEventFilter(this);
    onSignal(m_confirma, &QPushButton::clicked, this, &LedgerEditWindow::confirm);
    onSignal(m_localizar, &QPushButton::clicked, this, &LedgerEditWindow::findProduct);
    onSignal(m_sair, &QPushButton::clicked, this, &LedgerEditWindow::goBack);
    m_code->setFocus();
}

bool LedgerEditWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the code field for another field or a button looks the product
    // up; a search window or message taking the focus for a while does not.
    if (watched == m_code && event->type() == QEvent::FocusOut) {
        // Focus lost to another window or to a popup is skipped; only moves within the dialog
        // trigger a lookup.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { leaveCode(); });
    }
    // The base result is returned, so the focus event still reaches the field.
    return QDialog::eventFilter(watched, event);
}

void LedgerEditWindow::lookUp(const QString &code)
{
    DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from produtos where codigo = ") + QuoteSql(code),
                   QStringLiteral("open"));
    // A code that matches nothing empties both fields, without a word.
    m_code->setText(DB->Produtos.text(QStringLiteral("CODIGO")));
    m_name->setText(DB->Produtos.text(QStringLiteral("NOME")));
}

void LedgerEditWindow::leaveCode()
{
    m_code->setText(NormalizeProductCode(m_code->text()));
    if (m_code->text().isEmpty())
        return;
    lookUp(m_code->text());
}

void LedgerEditWindow::findProduct()
{
    ShowModalForm<ProductPicker>(this);
    // Unlike leaveCode, an empty choice shows the not-found message.
    if (SelectedCode.isEmpty()) {
        Dialogs::message(NotFound);
        return;
    }
    lookUp(SelectedCode);
}

QString LedgerEditWindow::selectionSql(const QString &code, const QString &start, const QString &end)
{
    // The dates are the mask texts as typed, and the rows come back ordered by date.
    return QStringLiteral("select * from estfic where codigo = ") + QuoteSql(code)
           + QStringLiteral(" and ( data between cast(") + SqlDate(start) + QStringLiteral("as date) and cast(")
           + SqlDate(end) + QStringLiteral(" as date)) order by data");
}

void LedgerEditWindow::confirm()
{
    SharedQuery &ledger = DB->EstFic;
    // The shared query is closed before its SQL is replaced.
    ledger.close();
    // Both dates are required: one that is not a date stops here with its
    // conversion error, and the rows window does not open.
    ledger.setSql(selectionSql(m_code->text(), m_start->text(), m_end->text()));
    ledger.open();
    ShowModalForm<LedgerRowsWindow>(this);
}

void LedgerEditWindow::goBack() { close(); }

// done runs for accept, reject and close alike; DB is checked because it may be null.
void LedgerEditWindow::done(int result)
{
    if (DB)
        DB->CloseSharedQueries();
    QDialog::done(result);
}
