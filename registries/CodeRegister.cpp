/*
 * A modal register of integer codes and names, set up entirely by its Config: a grid fed from one
 * shared query, two fields, and buttons to propose, confirm, delete and leave. Rows reach the grid
 * through a WorkingCopy that loadGrid refills after every write, and copyRowToFields puts the
 * current row into the fields. Writes are statements built from the Config strings plus quoted
 * values, sent through DB. Closing runs cleanUp exactly once before the dialog finishes.
 */
#include "registries/CodeRegister.h"

#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Codigo = QStringLiteral("CODIGO");

// An INTEGER column: a sign and ten digits.
constexpr int CodeLength = 11;

} // namespace

CodeRegister::CodeRegister(QWidget *parent, const Config &config)
    : QDialog(parent), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    setModal(true);
    Look::setFace(this);

    // The copy is keyed on ID, so deletion works on the current row's ID, not on the code shown in
    // the field.
    m_copy = new WorkingCopy(config.table, QStringLiteral("ID"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(config.band, Look::BandDark, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body);

    m_grid = new DataGrid(m_copy, config.columns, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMinimumSize(420, 260);
    body->addWidget(m_grid, 1);

    // A titled frame where the window has one, a plain one otherwise.
    auto *frame = new QGroupBox(config.frameTitle, this);
    frame->setObjectName(QStringLiteral("GroupBox1"));
    auto *fields = new QGridLayout(frame);
    m_code = new QLineEdit(frame);
    m_code->setObjectName(QStringLiteral("Edit1"));
    m_code->setMaximumWidth(90);
    Edits::upperCase(m_code);
    Edits::limit(m_code, CodeLength);
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("Edit2"));
    Edits::upperCase(m_name);
    Edits::limit(m_name, config.nameLength);
    auto *codeLabel = new QLabel(QStringLiteral("Codigo"), frame);
    codeLabel->setBuddy(m_code);
    auto *nameLabel = new QLabel(QStringLiteral("SubIten"), frame);
    nameLabel->setBuddy(m_name);
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(nameLabel, 0, 1);
    fields->addWidget(m_code, 1, 0);
    fields->addWidget(m_name, 1, 1);
    fields->setColumnStretch(1, 1);
    body->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    m_novo = makeButton("BitBtn1", QStringLiteral("Novo"), this);
    m_confirme = makeButton("BitBtn2", QStringLiteral("Confirme"), this);
    m_excluir = makeButton("BitBtn3", QStringLiteral("Excluir"), this);
    m_retornar = makeButton("BitBtn4", QStringLiteral("Retornar"), this);
    for (QPushButton *b : {m_novo, m_confirme, m_excluir, m_retornar})
        buttons->addWidget(b);
    buttons->addStretch();
    body->addLayout(buttons);

    onSignal(m_novo, &QPushButton::clicked, this, &CodeRegister::createRow);
    onSignal(m_confirme, &QPushButton::clicked, this, &CodeRegister::confirm);
    onSignal(m_excluir, &QPushButton::clicked, this, &CodeRegister::deleteRow);
    onSignal(m_retornar, &QPushButton::clicked, this, &CodeRegister::goBack);
    // Choosing a row copies it into the fields, replacing anything typed and not yet confirmed.
    onSignal(m_grid, &DataGrid::rowChosen, this, &CodeRegister::showChosenRow);

    m_enter = new EnterChain(this);
    m_enter->link(m_code, m_name);
    m_enter->link(m_name, m_confirme);

    // prepare comes last because copyRowToFields writes to both fields, which must already exist.
    guarded([this] { prepare(); });
}

void CodeRegister::prepare()
{
    loadGrid();
    copyRowToFields();
}

void CodeRegister::loadGrid()
{
    // The same gridKey names the query that is opened and the one the copy loads from, so the two
    // calls must stay paired.
    DB->RunOnQuery(m_config.gridKey, m_config.gridSql, QStringLiteral("open"));
    m_copy->load(DB->query(m_config.gridKey));
}

void CodeRegister::copyRowToFields()
{
    // An empty table leaves the fields empty rather than proposing code 0.
    if (m_copy->isEmpty()) {
        m_code->clear();
        m_name->clear();
        return;
    }
    // With a mask, the code is formatted from its stored number; without one, it is copied as the
    // column's text.
    m_code->setText(m_config.codeMask.isEmpty()
                        ? m_copy->text(Codigo)
                        : Format::FormatFloat(m_config.codeMask, m_copy->number(Codigo)));
    m_name->setText(m_copy->text(m_config.nameField));
}

void CodeRegister::showChosenRow() { copyRowToFields(); }

void CodeRegister::createRow()
{
    m_code->clear();
    m_name->clear();
    // The proposal is the last row's code plus one (a last row of 14 gives 15), so it is the next
    // code only when gridSql lists rows by ascending code. An empty table or a non-numeric code
    // gives 1.
    qint64 next = 1;
    if (!m_copy->isEmpty()) {
        m_copy->last();
        bool ok = false;
        const qint64 highest = m_copy->value(Codigo).toLongLong(&ok);
        if (ok)
            next = highest + 1;
    }
    m_code->setText(QString::number(next));
    m_code->setFocus();
}

void CodeRegister::confirm()
{
    // The code column is an integer: anything else is written as family/centre 0.
    int number = 0;
    // Text that is not a whole number within int, such as "12A", is written as 0, and the field is
    // rewritten to show the code actually used.
    if (!Parse::tryInteger(m_code->text(), &number))
        number = 0;
    const QString code = QString::number(number);
    m_code->setText(code);
    QString name = m_name->text();

    // A row already holding this code means a rename. No row means a new code.
    DB->RunOnQuery(QStringLiteral("Atualiza3"), m_config.selectSql + QuoteSql(code),
                      QStringLiteral("open"));
    if (DB->Atualiza3.isEmpty()) {
        // The cut applies only on creation. A rename keeps the whole name, which the field already
        // limits to nameLength.
        if (m_config.insertCut >= 0)
            name = name.left(m_config.insertCut);
        DB->RunOnQuery(QStringLiteral("atualiza"),
                          m_config.insertSql + QuoteSql(code) + QLatin1Char(',') + QuoteSql(name)
                              + QLatin1Char(')'),
                          QStringLiteral("exec"));
    } else {
        // The update matches on the code, so every row carrying it gets the new name.
        DB->RunOnQuery(QStringLiteral("atualiza"),
                          m_config.updateSql + QuoteSql(name) + m_config.updateWhere + QuoteSql(code),
                          QStringLiteral("exec"));
    }
    // The grid is re-read so the new or renamed row appears. The fields keep what was typed.
    loadGrid();
}

void CodeRegister::deleteRow()
{
    // With no row there is nothing to delete: no question, and no statement
    // with an id that does not exist.
    if (!m_copy->isEmpty()) {
        const bool yes = Dialogs::askDelete();
        if (yes) {
            // The row is deleted by its ID, formatted as a whole number.
            DB->RunOnQuery(QStringLiteral("Atualiza"),
                              m_config.deleteSql
                                  + QuoteSql(Format::FormatFloat(QStringLiteral("0"),
                                                                 m_copy->number(QStringLiteral("ID")))),
                              QStringLiteral("exec"));
            loadGrid();
        } else if (m_config.rereadAfterNo) {
            // Answering No re-reads the grid only for windows that ask for it.
            loadGrid();
        }
    }
    // The fields then show the reloaded copy's current row, or are emptied if the table is now
    // empty.
    copyRowToFields();
    m_code->setFocus();
}

void CodeRegister::goBack() { reject(); }

void CodeRegister::done(int result)
{
    // The flag keeps cleanup to a single run however many times done is reached.
    if (!m_closed) {
        m_closed = true;
        guarded([this] { cleanUp(); });
    }
    QDialog::done(result);
}

void CodeRegister::cleanUp()
{
    // The copy is cleared even when there is no database left to close queries on.
    m_copy->clear();
    if (!DB)
        return;
    DB->query(m_config.gridKey).close();
    // Only the grid's own query is closed unless the window asks for the shared queries too.
    if (m_config.closeSharedQueries)
        DB->CloseSharedQueries();
}
