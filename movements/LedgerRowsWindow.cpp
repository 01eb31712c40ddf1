#include "movements/LedgerRowsWindow.h"

#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "data/WorkingCopy.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString Deleted = QStringLiteral("|   Lancamento Excluido...    |");
const QString Atualiza = QStringLiteral("atualiza");
const QString Exec = QStringLiteral("exec");

// EstFic.CODIGO and EstFic.HISTORICO; a date as dd/mm/yyyy at the longest;
// CCUSTO is an INTEGER (a sign and ten digits).
constexpr int CodeLength = 14;
constexpr int HistoryLength = 30;
constexpr int DateLength = 10;
constexpr int CostCentreLength = 11;

QLineEdit *makeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

double numberOrZero(const QString &text)
{
    double value = 0;
    return Parse::tryNumber(text, &value) ? value : 0.0;
}

// A quantity as the field shows it: every digit stored, the decimal comma,
// so that confirming an untouched field writes back what was there.
QString quantityText(const QVariant &value)
{
    return value.isNull() ? QString() : Format::FormatFloat(QString(), value.toDouble());
}

// CCUSTO is an INTEGER column. A code with decimals would be rounded into
// another centre, so it is centre 0 as in the movement window; and from
// 2147484 up Firebird refuses the three decimals of a quoted number, so large
// codes travel as whole numbers.
QString costCentreLiteral(const QString &text)
{
    int code = 0;
    if (!Parse::tryInteger(text, &code))
        code = 0;
    return std::abs(code) <= 2147483 ? QuoteSql(SqlNumber(code)) : QuoteSql(QString::number(code));
}

} // namespace

LedgerRowsWindow::LedgerRowsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormAltLan2"));
    setWindowTitle(QStringLiteral("Altera Lancamento"));
    setModal(true);
    Look::setFace(this);

    m_copy = new WorkingCopy(QStringLiteral("ESTFIC"), QStringLiteral("ID"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Alterar Lancamentos"), Look::BandDark, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body);

    m_grid = new DataGrid(m_copy,
                          {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), QString(), 100},
                           {QStringLiteral("DATA"), QStringLiteral("DATA"), QString(), 70},
                           {QStringLiteral("CCUSTO"), QStringLiteral("CCUSTO"), QString(), 60},
                           {QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), QString(), 220},
                           {QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA"), QString(), 80},
                           {QStringLiteral("SAIDA"), QStringLiteral("SAIDA"), QString(), 80}},
                          this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMinimumSize(640, 240);
    body->addWidget(m_grid, 1);
    m_navigator = new Navigator(m_copy, this);
    m_navigator->setObjectName(QStringLiteral("DBNavigator1"));
    body->addWidget(m_navigator);

    auto *fields = new QGridLayout;
    body->addLayout(fields);
    m_code = makeEdit("DBEdit1", this);
    Edits::limit(m_code, CodeLength);
    m_code->setReadOnly(true);
    // Read only: the focus has nothing to do there, so it skips it.
    m_code->setFocusPolicy(Qt::NoFocus);
    m_date = makeEdit("DBEdit2", this);
    Edits::limit(m_date, DateLength);
    m_history = makeEdit("DBEdit3", this);
    Edits::limit(m_history, HistoryLength);
    m_entry = makeEdit("DBEdit4", this);
    Edits::decimalComma(m_entry);
    m_exit = makeEdit("DBEdit5", this);
    Edits::decimalComma(m_exit);
    m_costCentre = makeEdit("DBEdit6", this);
    Edits::limit(m_costCentre, CostCentreLength);
    const struct
    {
        const char *caption;
        QLineEdit *edit;
        int width;
    } captions[] = {{"Codigo", m_code, 110},    {"Data", m_date, 80},   {"Historico", m_history, 230},
                    {"Entrada", m_entry, 80}, {"Saida", m_exit, 80}, {"C. Custo", m_costCentre, 70}};
    int column = 0;
    for (const auto &c : captions) {
        auto *label = new QLabel(QString::fromLatin1(c.caption), this);
        label->setBuddy(c.edit);
        c.edit->setMinimumWidth(c.width);
        fields->addWidget(label, 0, column);
        fields->addWidget(c.edit, 1, column);
        ++column;
    }

    auto *buttons = new QHBoxLayout;
    m_alterar = makeButton("BitBtn4", QStringLiteral("&Alterar Lanc."), this);
    m_confirma = makeButton("BitBtn1", QStringLiteral("&Confirma"), this);
    m_excluir = makeButton("BitBtn2", QStringLiteral("&Excluir"), this);
    m_retornar = makeButton("BitBtn3", QStringLiteral("&Retornar"), this);
    for (QPushButton *b : {m_alterar, m_confirma, m_excluir})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_retornar);
    body->addLayout(buttons);

    m_enter = new EnterChain(this);
    m_enter->link(m_date, m_history);
    m_enter->link(m_history, m_entry);
    m_enter->link(m_entry, m_exit);
    m_enter->link(m_exit, m_costCentre);
    m_enter->link(m_costCentre, m_confirma);

    onSignal(m_alterar, &QPushButton::clicked, this, &LedgerRowsWindow::alter);
    onSignal(m_confirma, &QPushButton::clicked, this, &LedgerRowsWindow::confirm);
    onSignal(m_excluir, &QPushButton::clicked, this, &LedgerRowsWindow::deleteRow);
    onSignal(m_retornar, &QPushButton::clicked, this, &LedgerRowsWindow::goBack);
    connect(m_copy, &WorkingCopy::rowChanged, this, &LedgerRowsWindow::showRow);
    connect(m_copy, &WorkingCopy::reset, this, &LedgerRowsWindow::showRow);

    // Entering the grid or the navigator: the press on a navigator button
    // comes before its move, as the focus would.
    m_grid->installEventFilter(this);
    for (QToolButton *b : m_navigator->findChildren<QToolButton *>())
        connect(b, &QToolButton::pressed, this, &LedgerRowsWindow::leaveAltering);

    // The rows the first window selected, as they are now.
    m_selection = DB->EstFic.sql();
    m_copy->load(DB->EstFic);
    setFieldsEnabled(false);
}

bool LedgerRowsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        leaveAltering();
    return QDialog::eventFilter(watched, event);
}

void LedgerRowsWindow::showRow()
{
    const bool none = m_copy->isEmpty();
    const auto value = [&](const char *field) {
        return none ? QVariant() : m_copy->value(QString::fromLatin1(field));
    };
    // A null column shows empty (a null INTEGER would read as "0").
    const auto text = [&](const char *field) {
        const QVariant v = value(field);
        return v.isNull() ? QString() : v.toString();
    };
    const QVariant date = value("DATA");
    m_code->setText(text("CODIGO"));
    m_date->setText(date.isNull() ? QString() : Format::shortDate(date.toDate()));
    m_history->setText(text("HISTORICO"));
    m_entry->setText(quantityText(value("ENTRADA")));
    m_exit->setText(quantityText(value("SAIDA")));
    m_costCentre->setText(text("CCUSTO"));
}

void LedgerRowsWindow::setFieldsEnabled(bool on, bool costCentreToo)
{
    for (QLineEdit *e : {m_code, m_date, m_history, m_entry, m_exit})
        e->setEnabled(on);
    if (costCentreToo)
        m_costCentre->setEnabled(on);
    m_altering = on;
}

void LedgerRowsWindow::alter()
{
    setFieldsEnabled(true);
    m_date->setFocus(Qt::OtherFocusReason);
}

void LedgerRowsWindow::leaveAltering()
{
    if (!m_altering && !m_costCentre->isEnabled())
        return;
    setFieldsEnabled(false);
    showRow();
}

int LedgerRowsWindow::currentId() const { return int(m_copy->number(QStringLiteral("ID"))); }

QString LedgerRowsWindow::updateSql(int id, const QString &date, const QString &history, const QString &entry,
                                    const QString &exit, const QString &costCentre)
{
    return QStringLiteral("update estfic set data = ") + SqlDate(date) + QStringLiteral(", Historico = ")
           + QuoteSql(history) + QStringLiteral(", entrada = ") + QuoteSql(SqlNumber(numberOrZero(entry)))
           + QStringLiteral(", saida = ") + QuoteSql(SqlNumber(numberOrZero(exit))) + QStringLiteral(", ccusto = ")
           + costCentreLiteral(costCentre) + QStringLiteral(" where id= ")
           + QuoteSql(Format::FormatFloat(QStringLiteral("0"), id));
}

QString LedgerRowsWindow::deleteSql(int id)
{
    return QStringLiteral("delete from estfic where id = ") + QuoteSql(Format::FormatFloat(QStringLiteral("0"), id));
}

void LedgerRowsWindow::reread()
{
    SharedQuery &ledger = DB->EstFic;
    ledger.close();
    ledger.setSql(m_selection);
    ledger.open();
    m_copy->reload(ledger);
}

void LedgerRowsWindow::confirm()
{
    // With no row there is nothing to write: no statement aimed at id 0.
    if (m_copy->isEmpty())
        return;
    // Built in full before it runs: a date that does not convert writes nothing.
    const QString sql = updateSql(currentId(), m_date->text(), m_history->text(), m_entry->text(), m_exit->text(),
                                  m_costCentre->text());
    DB->RunOnQuery(Atualiza, sql, Exec);
    // The fresh read shows what is stored in place of what was typed.
    reread();
    setFieldsEnabled(false);
}

void LedgerRowsWindow::deleteRow()
{
    // With no row there is nothing to delete, and nothing is reported deleted.
    if (m_copy->isEmpty())
        return;
    if (Dialogs::askDelete()) {
        DB->RunOnQuery(Atualiza, deleteSql(currentId()), Exec);
        reread();
        Dialogs::message(Deleted);
    }
    // Five fields leave the alteration; the cost centre keeps whatever state it had.
    setFieldsEnabled(false, false);
}

void LedgerRowsWindow::goBack() { close(); }
