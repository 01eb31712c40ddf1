/*
 * Builds a search list from a PickDesign, which supplies the captions, table, shared query key,
 * opening statement, search kinds and grid columns. The constructor fills the list from the
 * opening statement and only then connects typing, so each later change in the box reruns the
 * chosen kind's statement with the typed text as a "%TEXT%" pattern. Enter moves from the box to
 * the grid and then chooses, and choosing or a double click accepts. Every close goes through
 * done, which stores the current row's CODIGO in SelectedCode and, when the design asks for it,
 * closes the shared query.
 */
#include "registries/PickWindow.h"

#include "data/Globals.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/Keys.h"
#include "ui/Look.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

PickWindow::PickWindow(QWidget *parent, const PickDesign &design) : QDialog(parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    Look::setFace(this);
    // Esc leaves the list as it is, with whatever code it left chosen.
    Keys::escapeCloses(this);
    resize(640, 440);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new TitleBand(design.band, Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(body, 1);

    auto *top = new QHBoxLayout;
    auto *searchColumn = new QVBoxLayout;
    auto *label = new QLabel(design.label, this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setToolTip(design.hint);
    Edits::upperCase(m_edit);
    label->setBuddy(m_edit);
    searchColumn->addWidget(label);
    searchColumn->addWidget(m_edit);
    searchColumn->addStretch();
    top->addLayout(searchColumn, 1);

    if (!design.kindsCaption.isEmpty()) {
        m_kinds = new QGroupBox(design.kindsCaption, this);
        m_kinds->setObjectName(QStringLiteral("RadioGroup1"));
        auto *kindsLayout = new QHBoxLayout(m_kinds);
        m_kindButtons = new QButtonGroup(this);
        for (int i = 0; i < design.kinds.size(); ++i) {
            auto *item = new QRadioButton(design.kinds.at(i).caption, m_kinds);
            item->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
            item->setFocusPolicy(Qt::NoFocus);
            m_kindButtons->addButton(item, i);
            kindsLayout->addWidget(item);
        }
        // A design with a kinds caption needs at least one kind; the first one is checked at the
        // start.
        m_kindButtons->button(0)->setChecked(true);
        top->addWidget(m_kinds);
        // Only a choice the operator makes counts, as with the original radio group.
        connect(m_kindButtons, &QButtonGroup::idClicked, this, [this] { guarded([this] { changeSearchKind(); }); });
    }
    body->addLayout(top);

    m_list = new WorkingCopy(design.table, QStringLiteral("ID"), this);
    // The labels exist only in this case, and showCurrent is connected only here because it writes
    // to them.
    if (design.showCurrent) {
        auto *current = new QHBoxLayout;
        m_code = new QLabel(this);
        m_code->setObjectName(QStringLiteral("DBText1"));
        m_code->setFont(bold);
        m_code->setMinimumWidth(130);
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("DBText2"));
        m_name->setFont(bold);
        current->addWidget(m_code);
        current->addWidget(m_name, 1);
        body->addLayout(current);
        connect(m_list, &WorkingCopy::rowChanged, this, &PickWindow::showCurrent);
        connect(m_list, &WorkingCopy::reset, this, &PickWindow::showCurrent);
    }

    m_grid = new DataGrid(m_list, design.columns, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    body->addWidget(m_grid, 1);

    auto *chain = new EnterChain(this);
    chain->link(m_edit, m_grid);
    // Enter on the grid chooses the current row, just as a double click does.
    chain->link(m_grid, [this] { choose(); });
    connect(m_grid, &DataGrid::doubleClickedRow, this, [this] { guarded([this] { choose(); }); });

    prepare();
    // Connected after the opening so that only the operator's typing searches.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { searchTyped(); });
    m_edit->setFocus();
}

PickWindow::~PickWindow() = default;

// Without a kinds group the kind is 0, and a checkedId of -1 is raised to 0.
int PickWindow::kind() const { return m_kindButtons ? qMax(0, m_kindButtons->checkedId()) : 0; }

QString PickWindow::pattern() const
{
    // For example, "abc" becomes "%ABC%", which matches the text anywhere in the column.
    return QStringLiteral("%") + m_edit->text().toUpper() + QStringLiteral("%");
}

QString PickWindow::searchStatement() const
{
    // Each kind's statement ends just where the quoted pattern is appended.
    return m_design.kinds.at(kind()).statement + QuoteSql(pattern());
}

void PickWindow::fill(const QString &sql)
{
    // Reruns the shared query kept under queryKey, then loads the list's copy from it.
    DB->RunOnQuery(m_design.queryKey, sql, QStringLiteral("open"));
    m_list->load(DB->query(m_design.queryKey));
}

void PickWindow::prepare()
{
    // The opening lines are joined with newlines into one statement.
    guarded([this] { fill(m_design.opening.join(QLatin1Char('\n'))); });
}

void PickWindow::searchTyped()
{
    const QString sql = searchStatement();
    // The upper-case pass of the box reports one keystroke twice; the list
    // already answers that text.
    if (sql == m_lastSearch)
        return;
    // Recorded before running, so a statement that failed is not run again for the same text.
    m_lastSearch = sql;
    // With quietFailures set, an AppError from the search is swallowed rather than passed to
    // guarded.
    if (m_design.quietFailures) {
        try {
            fill(sql);
        } catch (const AppError &) {
            // The previous list stays: the list is a copy, untouched by the failed statement.
        }
        return;
    }
    guarded([&] { fill(sql); });
}

void PickWindow::changeSearchKind()
{
    if (!m_design.kindEmptiesBox)
        return; // the new kind applies from the next keystroke
    // Forgets the last statement so that the search under the new kind runs even when the text
    // repeats.
    m_lastSearch.clear();
    if (m_edit->text().isEmpty())
        searchTyped(); // emptying an empty box changes nothing, yet the list must follow the kind
    else
        m_edit->clear();
    m_edit->setFocus();
}

void PickWindow::choose() { accept(); }

void PickWindow::done(int result)
{
    // Set on every close, whether by accept, reject or Esc, from the list's current row; it is
    // empty when the list has no rows.
    SelectedCode = m_list->isEmpty() ? QString() : m_list->text(QStringLiteral("CODIGO"));
    if (m_design.closeListOnClose && DB)
        DB->query(m_design.queryKey).close();
    QDialog::done(result);
}

void PickWindow::showCurrent()
{
    const bool any = !m_list->isEmpty();
    m_code->setText(any ? m_list->text(QStringLiteral("CODIGO")) : QString());
    m_name->setText(any ? m_list->text(QStringLiteral("NOME")) : QString());
}
