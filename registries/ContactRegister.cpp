#include "registries/ContactRegister.h"

#include "data/Database.h"
#include "data/FieldBinder.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "data/WorkingCopy.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Codigo = QStringLiteral("CODIGO");
const QString Operador = QStringLiteral("OPERADOR");
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");

// OPERADOR VARCHAR(20).
constexpr int OperatorLength = 20;
// An INTEGER column: a sign and ten digits.
constexpr int CodeLength = 11;

} // namespace

ContactRegister::ContactRegister(QWidget *parent, const Config &config) : QDialog(parent), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    setModal(true);
    Look::setFace(this);

    m_copy = new WorkingCopy(config.table, QStringLiteral("ID"), this);
    m_binder = new FieldBinder(m_copy, this);
    m_enter = new EnterChain(this);
    buildWindow();

    guarded([this] { prepare(); });
}

ContactRegister::~ContactRegister() = default;

void ContactRegister::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new TitleBand(m_config.band, Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(12, 8, 12, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    layout->addLayout(grid);

    const QFontMetrics metrics(font());
    auto widthFor = [&](int characters) { return metrics.averageCharWidth() * (characters + 2) + 14; };

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Edit1"));
    Edits::upperCase(m_code);
    Edits::limit(m_code, CodeLength);
    m_code->setFixedWidth(widthFor(CodeLength));
    m_code->setToolTip(m_config.codeHint);
    m_code->installEventFilter(this);
    m_procura = makeButton("Button1", QStringLiteral("Procura"), this);
    auto *codeLabel = new QLabel(QStringLiteral("Codigo"), this);
    codeLabel->setBuddy(m_code);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(m_procura);
    codeRow->addStretch();
    grid->addWidget(codeLabel, 0, 0);
    grid->addLayout(codeRow, 0, 1);

    int row = 1;
    for (const Field &f : std::as_const(m_config.fields)) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(m_fields.size() + 1));
        switch (f.letters) {
        case Letters::Upper: Edits::upperCase(edit); break;
        case Letters::Lower: Edits::lowerCase(edit); break;
        case Letters::AsTyped: break;
        case Letters::Digits: Edits::digitsOnly(edit, f.length); break;
        }
        if (f.letters == Letters::Digits) {
            m_binder->bindNumber(edit, f.column, QStringLiteral("0"));
            // A typed number reaches the copy when the field is left, as a
            // bound field posts its value.
            connect(edit, &QLineEdit::editingFinished, this, [this] { guarded([this] { m_binder->post(); }); });
        } else {
            m_binder->bindText(edit, f.column, f.length);
        }
        edit->setMaximumWidth(qMin(widthFor(f.length), 460));
        edit->setMinimumWidth(qMin(widthFor(f.length), 300));
        auto *label = new QLabel(f.caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
        m_fields.append(edit);
    }
    grid->setColumnStretch(1, 1);
    m_fields.first()->installEventFilter(this);

    auto *displays = new QHBoxLayout;
    displays->setContentsMargins(12, 4, 12, 4);
    auto *operatorLabel = new QLabel(m_config.operatorCaption, this);
    operatorLabel->setObjectName(QStringLiteral("Label1"));
    m_operator = new QLabel(this);
    m_operator->setObjectName(QStringLiteral("DBText1"));
    QFont bold = m_operator->font();
    bold.setBold(true);
    m_operator->setFont(bold);
    m_operator->setMinimumWidth(widthFor(OperatorLength));
    displays->addWidget(operatorLabel);
    displays->addWidget(m_operator);
    displays->addStretch();
    if (!m_config.countCaption.isEmpty()) {
        displays->addWidget(new QLabel(m_config.countCaption, this));
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("Label2"));
        m_count->setFont(bold);
        displays->addWidget(m_count);
    }
    layout->addLayout(displays);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 0);
    auto *novo = makeButton("BitBtn1", QStringLiteral("&Novo"), this);
    novo->setToolTip(m_config.novoHint);
    auto *alterar = makeButton("BitBtn2", QStringLiteral("&Alterar"), this);
    auto *excluir = makeButton("BitBtn3", QStringLiteral("&Excluir"), this);
    excluir->setToolTip(m_config.excluirHint);
    auto *localizar = makeButton("BitBtn4", QStringLiteral("&Localizar"), this);
    localizar->setToolTip(m_config.localizarHint);
    auto *retornar = makeButton("BitBtn5", QStringLiteral("&Retornar"), this);
    m_confirm = makeButton("BitBtn6", m_config.confirmCaption, this);
    m_confirm->setToolTip(m_config.confirmHint);
    for (QPushButton *b : {novo, alterar, excluir, localizar, retornar, m_confirm}) {
        // Each caption whole, the longest ("&Confirma / Alterar") included.
        b->setMinimumWidth(qMax(b->minimumWidth(), b->sizeHint().width()));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    onSignal(novo, &QPushButton::clicked, this, &ContactRegister::createCode);
    onSignal(alterar, &QPushButton::clicked, this, &ContactRegister::alter);
    onSignal(excluir, &QPushButton::clicked, this, &ContactRegister::deleteRow);
    onSignal(localizar, &QPushButton::clicked, this, &ContactRegister::search);
    onSignal(retornar, &QPushButton::clicked, this, &ContactRegister::goBack);
    onSignal(m_confirm, &QPushButton::clicked, this, &ContactRegister::confirm);

    auto showOperator = [this] {
        m_operator->setText(m_copy->isEmpty() || !m_copy->hasField(Operador) ? QString() : m_copy->text(Operador));
    };
    connect(m_copy, &WorkingCopy::rowChanged, this, showOperator);
    connect(m_copy, &WorkingCopy::reset, this, showOperator);
    connect(m_copy, &WorkingCopy::valueChanged, this, showOperator);

    // Enter moves down the fields, in the order a new record is filled.
    if (m_config.codeEnterToProcura)
        m_enter->link(m_code, m_procura);
    else
        m_enter->link(m_code, m_fields.first());
    for (int i = 0; i + 1 < m_fields.size(); ++i)
        m_enter->link(m_fields.at(i), m_fields.at(i + 1));
    if (m_config.lastEnterToConfirm)
        m_enter->link(m_fields.last(), m_confirm);
    else
        m_enter->link(m_fields.last(), [] {});

    m_code->setFocus();
}

// ---------------------------------------------------------------- the copy

void ContactRegister::loadCopy(const QString &sql)
{
    m_copySql = sql;
    DB->RunOnQuery(m_config.queryKey, sql, Open);
    m_copy->reload(DB->query(m_config.queryKey));
}

QString ContactRegister::currentCode(const QString &mask) const
{
    if (m_copy->isEmpty() || m_copy->value(Codigo).isNull())
        return QString();
    return Format::FormatFloat(mask, m_copy->number(Codigo));
}

void ContactRegister::showNoChoice()
{
    loadCopy(m_config.allSql);
    m_copy->first();
    m_code->clear();
    m_code->setFocus();
}

void ContactRegister::showCount()
{
    if (!m_count)
        return;
    // The rows of the table, not of the copy, which may hold one row after a search.
    DB->RunOnQuery(QStringLiteral("pesquisa"), m_config.countSql, Open);
    m_count->setText(QString::number(DB->Pesquisa.integer(QStringLiteral("tg"))));
}

// ---------------------------------------------------------------- opening and closing

void ContactRegister::prepare()
{
    loadCopy(m_config.allSql);
    if (!m_config.openingMask.isEmpty())
        m_code->setText(currentCode(m_config.openingMask));
    showCount();
}

void ContactRegister::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    guarded([this] { search(); });
}

void ContactRegister::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        if (m_config.leaveSelectedCode)
            SelectedCode = currentCode(QStringLiteral("0"));
        // Edits never confirmed go with the copy.
        m_copy->clear();
        if (DB) {
            try {
                DB->query(m_config.queryKey).close();
            } catch (const AppError &) {
                // Closing a query that failed to close changes nothing for the operator.
            }
        }
    }
    QDialog::done(result);
}

// ---------------------------------------------------------------- buttons

void ContactRegister::search()
{
    m_copy->revertRow();
    m_config.openPicker(this);
    // A search closed on an empty list chose nothing: every row stays at hand
    // and the code field waits for a code.
    if (SelectedCode.trimmed().isEmpty()) {
        showNoChoice();
        return;
    }
    try {
        loadCopy(m_config.oneSql + QuoteSql(SelectedCode));
    } catch (const AppError &) {
        m_code->clear();
        m_code->setFocus();
        throw;
    }
    if (m_copy->isEmpty()) {
        // Deleted by another machine since the list was read.
        showNoChoice();
        return;
    }
    m_code->setText(currentCode(m_config.searchMask));
    m_code->setFocus();
}

void ContactRegister::createCode()
{
    m_code->clear();
    DB->RunOnQuery(QStringLiteral("pesquisa"), m_config.codesSql, Open);
    SharedQuery &codes = DB->Pesquisa;
    double next = 1;
    if (!codes.isEmpty()) {
        codes.last();
        next = codes.number(QStringLiteral("codigo")) + 1;
    }
    m_code->setText(Format::FormatFloat(QStringLiteral("000000"), next));
    m_code->setFocus();
}

void ContactRegister::alter() { m_fields.first()->setFocus(); }

void ContactRegister::goBack() { reject(); }

void ContactRegister::deleteRow()
{
    // With no row there is nothing to delete: no question, and no statement
    // with an id that does not exist.
    if (m_copy->isEmpty()) {
        m_code->setFocus();
        return;
    }
    // The row about to be deleted is what counts, not what the code field
    // shows: after "&Novo" it shows the proposed code while the current row
    // may be the protected one.
    if (m_config.protectedCode != 0) {
        bool ok = false;
        const qlonglong code = m_copy->value(Codigo).toLongLong(&ok);
        if (ok && code == m_config.protectedCode) {
            Dialogs::message(m_config.protectedText);
            return;
        }
    }
    if (Dialogs::askDelete()) {
        DB->RunOnQuery(QStringLiteral("atualiza"),
                       m_config.deleteSql
                           + QuoteSql(Format::FormatFloat(QStringLiteral("0"), m_copy->number(QStringLiteral("ID")))),
                       Exec);
        loadCopy(m_copySql);
        showCount();
        if (m_copy->isEmpty()) {
            showNoChoice();
            return;
        }
    }
    m_code->setText(currentCode(QStringLiteral("#0")));
    m_code->setFocus();
}

void ContactRegister::confirm()
{
    // A write that fails shows the database's message and stops here: the
    // edits stay in the copy for another try, and no success is announced.
    m_binder->post();
    if (!m_copy->isEmpty())
        m_copy->setValue(Operador, CurrentUserName.left(OperatorLength));
    m_copy->applyUpdates(*DB);
    showCount();
    if (!m_config.successText.isEmpty())
        Dialogs::message(m_config.successText);
}

// ---------------------------------------------------------------- leaving fields

bool ContactRegister::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_code || watched == m_fields.first()) && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only real moves of the focus inside this window count: not a message
        // box or a search window taking the focus for a while, nor the window
        // closing.
        const bool real = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                          && reason != Qt::NoFocusReason;
        QWidget *next = QApplication::focusWidget();
        if (real && next && next->window() == this && isVisible() && !m_inExit) {
            m_inExit = true;
            if (watched == m_code)
                guarded([this] { leaveCode(); });
            else
                guarded([this] { leaveName(); });
            m_inExit = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ContactRegister::leaveCode()
{
    const QString text = m_code->text().trimmed();
    // The code columns are integers: a code is a whole number within 32 bits,
    // so no look-up or insert can fail on what was typed.
    int number = 0;
    const bool isCode = Parse::tryInteger(text, &number);
    if (m_config.zeroKeepsFocus) {
        if (!isCode || number == 0) {
            m_code->setText(QStringLiteral("0"));
            m_code->setFocus();
            return;
        }
    } else if (!isCode) {
        reject();
        return;
    }

    // Looked up among every row of the table, whatever the copy holds now.
    const QString key = QString::number(number);
    bool found = m_copy->locate(Codigo, key);
    if (!found) {
        loadCopy(m_config.allSql);
        found = m_copy->locate(Codigo, key);
    }
    if (found) {
        m_code->setText(currentCode(QStringLiteral("0")));
        m_fields.first()->setFocus();
        return;
    }
    if (Dialogs::askYesNo(m_config.notFound, QStringLiteral("Cadastra?"), false, Dialogs::Icon::Question))
        createRow(text);
    else {
        m_code->clear();
        m_code->setFocus();
    }
}

void ContactRegister::createRow(const QString &code)
{
    try {
        DB->RunOnQuery(QStringLiteral("atualiza"), m_config.insertSql + QuoteSql(code) + QLatin1Char(')'), Exec);
    } catch (const AppError &) {
        // The field must not go on naming a record that was not created.
        m_code->clear();
        m_code->setFocus();
        throw;
    }
    loadCopy(m_config.allSql);
    m_copy->locate(Codigo, QString::number(Parse::integer(code)));
    showCount();
    m_fields.first()->setFocus();
}

void ContactRegister::leaveName()
{
    if (!m_config.plainName)
        return;
    QLineEdit *name = m_fields.first();
    const QString plain = RemoveAccents(name->text());
    if (plain != name->text())
        name->setText(plain);
}
