/*
 * Edits the kits on KitMaster through one WorkingCopy, which both the bound fields above and the
 * editable KitGrid follow, so moving either one moves the same current row. Creating a kit goes
 * straight to the database: "Novo Kit" lays a new-code field over the code, and leaving that field
 * inserts the row and reopens the copy on just that kit. Name and value edits stay in the copy
 * until "Confirma" posts the fields and applies the updates, while "Excluir" deletes the kit and
 * its KitProd rows at once and rereads the copy. Because the composition editor and the reports
 * reuse the shared queries, m_copySql records which statement the copy must be reread with, and
 * closing the window closes the shared queries once.
 */
#include "registries/KitsWindow.h"

#include "data/DataGrid.h"
#include "data/FieldBinder.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "registries/KitHelp.h"
#include "registries/KitItemsWindow.h"
#include "registries/KitViewer.h"
#include "reports/engine/ReportPreview.h"
#include "reports/KitListReport.h"
#include "reports/KitSheetReport.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Column keys shared by the copy, the field binder and the grid model.
const QString Codigo = QStringLiteral("CODIGO");
const QString Nome = QStringLiteral("NOME");
const QString Valot = QStringLiteral("VALOT");
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");

// Characters the KitMaster columns hold.
constexpr int CodeLength = 10;
constexpr int NameLength = 30;

const QString ValueMask = QStringLiteral("0.00");
// Shown as it stands by leaveNewCode when the typed code is already on KitMaster.
const QString CodeTaken = QStringLiteral("         Codigo Ja Existe, escolha outro..       ");

// The order of these entries sets the column indices (0 code, 1 name, 2 value) that KitGridModel
// and KitGridDelegate test for. It is built once and is used for both the model and the column
// widths.
const QVector<GridColumn> &gridColumns()
{
    static const QVector<GridColumn> columns = {
        {Codigo, QStringLiteral("CODIGO"), QString(), 90},
        {Nome, QStringLiteral("NOME"), QString(), 250},
        {Valot, QStringLiteral("VALOR"), ValueMask, 80},
    };
    return columns;
}

// The kits grid edits the copy: the name and the value, never the code. A
// kit's items and the movement window know the kit by its code, so changing
// it here would strand them.
class KitGridModel : public CopyModel
{
public:
    KitGridModel(WorkingCopy *copy, QObject *parent)
        : CopyModel(copy, gridColumns(), parent), m_copy(copy)
    {
    }

    // Column 1 is NOME and column 2 is VALOT, so column 0 (CODIGO) is never editable.
    static bool editable(int column) { return column == 1 || column == 2; }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = CopyModel::flags(index);
        if (index.isValid() && editable(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The editor opens on the same text that the cell shows, not on the raw stored value.
        if (role == Qt::EditRole && index.isValid())
            return CopyModel::data(index, Qt::DisplayRole);
        return CopyModel::data(index, role);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || !editable(index.column()))
            return false;
        // Stays false unless the body inside guarded runs to its end, so the view treats an edit
        // that failed to convert as not written.
        bool written = false;
        guarded([&] {
            const QString text = value.toString();
            QVariant stored;
            if (index.column() == 1) {
                // A name is stored in capitals and cut to the column's width: for example, 35
                // typed characters keep the first 30.
                stored = text.toUpper().left(NameLength);
            } else if (!text.trimmed().isEmpty()) {
                stored = Parse::number(text); // ConvertError: the standard box, the value stays
            }
            const QString field = index.column() == 1 ? Nome : Valot;
            // setValue writes to the copy's current row, so the copy is moved to the edited row
            // and then back again. Without this, editing a cell off the current row would change
            // the current kit, and restoring the row keeps the bound fields on the kit they
            // showed.
            const int keep = m_copy->row();
            if (keep != index.row())
                m_copy->setRow(index.row());
            m_copy->setValue(field, stored);
            if (keep != index.row())
                m_copy->setRow(keep);
            written = true;
        });
        return written;
    }

private:
    WorkingCopy *m_copy;
};

// The grid's editors follow the fields above it: the name in capitals, no
// longer than its column; the value with the decimal comma.
class KitGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(index.column() == 1 ? QStringLiteral("GridNome") : QStringLiteral("GridValor"));
        if (index.column() == 1) {
            Edits::upperCase(edit);
            Edits::limit(edit, NameLength);
        } else {
            Edits::decimalComma(edit);
        }
        return edit;
    }
};

// An editable grid over the copy that follows its current row and moves it.
class KitGrid : public QTableView
{
public:
    KitGrid(WorkingCopy *copy, QWidget *parent) : QTableView(parent), m_copy(copy)
    {
        m_model = new KitGridModel(copy, this);
        setModel(m_model);
        setItemDelegate(new KitGridDelegate(this));
        // A double click opens the composition, so it does not start an edit.
        setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::SingleSelection);
        verticalHeader()->setDefaultSectionSize(20);
        verticalHeader()->setFixedWidth(14);
        for (int i = 0; i < gridColumns().size(); ++i)
            setColumnWidth(i, gridColumns().at(i).width);
        horizontalHeader()->setStretchLastSection(true);

        // The view's current row drives the copy. The exception is while follow is moving the view
        // itself, which m_syncing marks, so the two never feed back into each other.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (!m_syncing && current.isValid())
                        m_copy->setRow(current.row());
                });
        connect(copy, &WorkingCopy::rowChanged, this, [this](int row) { follow(row); });
        connect(copy, &WorkingCopy::reset, this, [this] { follow(m_copy->row()); });
        follow(copy->row());
    }

private:
    // Rows outside the model are ignored, such as -1 on an empty copy. The current column is kept,
    // and when there is no current index its column of -1 becomes 0.
    void follow(int row)
    {
        if (m_syncing || row < 0 || row >= m_model->rowCount())
            return;
        m_syncing = true;
        const QModelIndex target = m_model->index(row, qMax(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
        m_syncing = false;
    }

    WorkingCopy *m_copy;
    KitGridModel *m_model;
    bool m_syncing = false;
};

// With autoDefault off, no button becomes the dialog's default, so Enter in a field is left to the
// EnterChain links.
QPushButton *makeButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setMinimumWidth(100);
    return button;
}

} // namespace

KitsWindow::KitsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormKit"));
    setWindowTitle(QStringLiteral(".: Composição de Custo :."));
    setModal(true);
    Look::setFace(this);

    // Built before buildWindow because the binder and the grid attach to this copy.
    m_copy = new WorkingCopy(QStringLiteral("KitMaster"), QStringLiteral("ID"), this);
    buildWindow();
    // Runs after the widgets exist, since it sets m_composicao's text and loads the copy they
    // follow.
    guarded([this] { loadKits(); });
}

void KitsWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);

    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(m_menu);
    auto addAction = [this](QMenu *menu, const char *name, const QString &text, void (KitsWindow::*handler)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        onSignal(action, &QAction::triggered, this, handler);
    };
    QMenu *manutencao = m_menu->addMenu(QStringLiteral("&1-Manutenção"));
    addAction(manutencao, "AVisualizar1", QStringLiteral("&A-Visualizar Arquivos"), &KitsWindow::viewKits);
    addAction(manutencao, "ZSair1", QStringLiteral("&Z-Sair do Kits"), &KitsWindow::goBack);
    QMenu *relatorios = m_menu->addMenu(QStringLiteral("&2-Relatórios"));
    addAction(relatorios, "ARelatorios1", QStringLiteral("&A-Relatorios dos Kits"), &KitsWindow::printKitList);
    addAction(relatorios, "BImprimir1", QStringLiteral("&B-Imprimir Composição"), &KitsWindow::printComposition);
    QMenu *ajuda = m_menu->addMenu(QStringLiteral("&3-Ajuda"));
    addAction(ajuda, "AComoUtilizar1", QStringLiteral("&A-Como utilizar os Kits"), &KitsWindow::showHelp);
    QMenu *sair = m_menu->addMenu(QStringLiteral("&4-Sair"));
    addAction(sair, "ZSair2", QStringLiteral("&Z-Sair do Kits"), &KitsWindow::goBack);

    auto *band = new TitleBand(QStringLiteral("Composição de Produtos"), Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body);

    auto *fields = new QGridLayout;
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("DBEdit1"));
    m_code->setReadOnly(true);
    // The code is shown only; NoFocus keeps Tab and Enter from stopping on it.
    m_code->setFocusPolicy(Qt::NoFocus);
    m_code->setMaximumWidth(110);
    m_newCode = new QLineEdit(this);
    m_newCode->setObjectName(QStringLiteral("Edit1"));
    m_newCode->setMaximumWidth(110);
    Edits::upperCase(m_newCode);
    Edits::limit(m_newCode, CodeLength);
    m_newCode->hide();
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("DBEdit2"));
    Edits::upperCase(m_nome);
    m_valor = new QLineEdit(this);
    m_valor->setObjectName(QStringLiteral("DBEdit3"));
    m_valor->setMaximumWidth(110);
    m_valor->setAlignment(Qt::AlignRight);

    auto *codeLabel = new QLabel(QStringLiteral("Codigo"), this);
    codeLabel->setBuddy(m_code);
    auto *nomeLabel = new QLabel(QStringLiteral("Nome"), this);
    nomeLabel->setBuddy(m_nome);
    auto *valorLabel = new QLabel(QStringLiteral("Valor"), this);
    valorLabel->setBuddy(m_valor);
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(nomeLabel, 0, 1);
    fields->addWidget(valorLabel, 0, 2);
    // The new-code field lies over the code while a kit is being created.
    fields->addWidget(m_code, 1, 0);
    // Both fields share one cell; newKit and leaveNewCode swap which one is visible.
    fields->addWidget(m_newCode, 1, 0);
    fields->addWidget(m_nome, 1, 1);
    fields->addWidget(m_valor, 1, 2);
    fields->setColumnStretch(1, 1);
    body->addLayout(fields);

    m_binder = new FieldBinder(m_copy, this);
    m_binder->bindText(m_code, Codigo, CodeLength);
    m_binder->bindText(m_nome, Nome, NameLength);
    m_binder->bindNumber(m_valor, Valot, ValueMask);

    auto *grid = new KitGrid(m_copy, this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setMinimumSize(480, 260);
    m_grid = grid;
    body->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    m_novo = makeButton("BitBtn1", QStringLiteral("Novo Kit"), this);
    m_excluir = makeButton("BitBtn2", QStringLiteral("Excluir"), this);
    m_confirma = makeButton("BitBtn3", QStringLiteral("Confirma"), this);
    // Its two-line caption is set in loadKits, which is why the button is made taller.
    m_composicao = makeButton("BitBtn4", QString(), this);
    m_composicao->setMinimumHeight(40);
    for (QPushButton *b : {m_novo, m_excluir, m_confirma, m_composicao})
        buttons->addWidget(b);
    buttons->addStretch();
    body->addLayout(buttons);

    onSignal(m_novo, &QPushButton::clicked, this, &KitsWindow::newKit);
    onSignal(m_excluir, &QPushButton::clicked, this, &KitsWindow::deleteKit);
    onSignal(m_confirma, &QPushButton::clicked, this, &KitsWindow::confirm);
    onSignal(m_composicao, &QPushButton::clicked, this, &KitsWindow::editComposition);
    onSignal(m_grid, &QTableView::doubleClicked, this, &KitsWindow::editComposition);
    // A typed value reaches the copy when the field is left, so that moving
    // to another kit does not drop it.
    // A value that does not convert stays on screen and "Confirma" reports it.
    onSignal(m_valor, &QLineEdit::editingFinished, this, [this] {
        // Blank or convertible text is posted; any other text stays unposted for "Confirma" to
        // report.
        if (m_valor->text().trimmed().isEmpty() || Parse::tryNumber(m_valor->text()))
            m_binder->post();
    });

    // The new-code field's FocusOut drives leaveNewCode through eventFilter.
    m_newCode->installEventFilter(this);

    // Enter moves from the new code to the name, then to the value, then to "Confirma".
    m_enter = new EnterChain(this);
    m_enter->link(m_newCode, m_nome);
    m_enter->link(m_nome, m_valor);
    m_enter->link(m_valor, m_confirma);
}

// Opens tipos, all of KitMaster and the KitProd rows of the first kit by code, in that order. It
// then records the same all-kits statement in m_copySql, so rereadCopy repeats it, and loads the
// copy from the shared query that was just opened.
void KitsWindow::loadKits()
{
    m_composicao->setText(QStringLiteral("Incluir/Alterar\nComposição"));
    DB->RunOnQuery(QStringLiteral("tipos"), QStringLiteral("select * from tipos order by codigo"), Open);
    DB->RunOnQuery(QStringLiteral("KitMaster"), QStringLiteral("select * from KitMaster order by codigo"), Open);
    SharedQuery &kits = DB->KitMaster;
    kits.first();
    const QString first = kits.isEmpty() ? QString() : kits.text(Codigo);
    DB->RunOnQuery(QStringLiteral("KitProd"), QStringLiteral("select * from KitProd where codigo = ") + QuoteSql(first),
                      Open);
    m_copySql = QStringLiteral("select * from KitMaster order by codigo");
    m_copy->load(kits);
}

// Remembers the statement so that later rereads of the copy use the same selection.
void KitsWindow::openCopy(const QString &sql)
{
    m_copySql = sql;
    DB->RunOnQuery(QStringLiteral("KitMaster"), sql, Open);
    m_copy->load(DB->KitMaster);
}

void KitsWindow::rereadCopy()
{
    // The copy's own statement, whatever the composition editor or a report
    // left on the shared query since.
    DB->RunOnQuery(QStringLiteral("KitMaster"), m_copySql, Open);
    m_copy->reload(DB->KitMaster);
}

// Empty when the copy has no rows.
QString KitsWindow::currentCode() const { return m_copy->isEmpty() ? QString() : m_copy->text(Codigo); }

// ---------------------------------------------------------------- new kit

void KitsWindow::newKit()
{
    m_newCode->clear();
    m_code->hide();
    m_newCode->show();
    m_newCode->raise();
    // Marks a creation as in progress; eventFilter acts on the field's FocusOut only while this is
    // set.
    m_newCodeOpen = true;
    m_newCode->setFocus(Qt::OtherFocusReason);
}

bool KitsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_newCode && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only a real move of the focus inside this window leaves the field:
        // not a message box taking the focus for a moment, nor the window closing.
        const bool real = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                       && reason != Qt::NoFocusReason;
        QWidget *next = QApplication::focusWidget();
        // m_inExit blocks re-entry, because leaveNewCode can show a message box and move the
        // focus, which raises more FocusOut events while it runs. Focus that goes to another
        // window does not count as leaving the field.
        if (real && m_newCodeOpen && !m_inExit && isVisible() && (!next || next->window() == this)) {
            m_inExit = true;
            guarded([this] { leaveNewCode(); });
            m_inExit = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KitsWindow::leaveNewCode()
{
    const QString code = m_newCode->text().trimmed();
    // Leaving the field empty rejects the whole dialog, not just the creation.
    if (code.isEmpty()) {
        m_newCodeOpen = false;
        reject();
        return;
    }
    const QString select = QStringLiteral("select * from KitMaster where codigo = ") + QuoteSql(code);
    DB->RunOnQuery(QStringLiteral("KitMaster"), select, Open);
    // A row means the code is taken, so the focus goes back to the field, which stays open. The
    // shared KitMaster query now holds this single-code select, while the copy still shows its
    // earlier rows.
    if (!DB->KitMaster.isEmpty()) {
        Dialogs::message(CodeTaken);
        m_newCode->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The insert writes only an ID from the KITMASTER generator and the code, so the name and
    // value are empty until they are edited and confirmed.
    DB->RunOnQuery(QStringLiteral("atualiza"),
                      QStringLiteral("insert into KitMaster (id,codigo) values (GEN_ID(KITMASTER,1),") + QuoteSql(code)
                          + QLatin1Char(')'),
                      Exec);
    // From here on, the copy and rereadCopy both use this single-kit statement, so the grid shows
    // only the new kit.
    openCopy(select);
    // Cleared before the field is hidden and the focus moves, so the FocusOut those cause does not
    // run leaveNewCode again.
    m_newCodeOpen = false;
    m_newCode->hide();
    m_code->show();
    m_nome->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- confirm, delete

void KitsWindow::confirm()
{
    // Every kit the copy holds is there already (kits are created in the
    // database at once), so confirming writes the edited names and values.
    // A value that does not convert or a write the database refuses reaches
    // the operator; the edits not written stay for another try.
    m_binder->post();
    // Only the pending edits in the copy are written; the rows themselves already exist.
    m_copy->applyUpdates(*DB);
}

void KitsWindow::deleteKit()
{
    if (m_copy->isEmpty())
        return;
    if (!Dialogs::askDelete())
        return;
    // The ID is formatted with the mask "0" as whole-number text, so 12.0 becomes "12".
    const QString id = Format::FormatFloat(QStringLiteral("0"), m_copy->number(QStringLiteral("ID")));
    // The code is read before the delete and the reread, while the copy still sits on this kit.
    const QString code = currentCode();
    DB->RunOnQuery(QStringLiteral("atualiza"), QStringLiteral("delete from KitMaster where id = ") + QuoteSql(id),
                      Exec);
    // Its items go with it: a kit created later with the same code must start empty.
    DB->RunOnQuery(QStringLiteral("atualiza"), QStringLiteral("delete from KitProd where codigo = ") + QuoteSql(code),
                      Exec);
    // Rereads with m_copySql, which after a creation selects only that kit's code, so the grid can
    // become empty.
    rereadCopy();
}

// ---------------------------------------------------------------- composition, menus

void KitsWindow::editComposition()
{
    // Takes the code from the bound field, meaning the copy's current kit. The KitProd rows for
    // that code are opened before the editor is built.
    const QString code = m_code->text();
    DB->RunOnQuery(QStringLiteral("kitprod"), QStringLiteral("select * from kitprod where Codigo = ") + QuoteSql(code),
                      Open);
    // The editor lives on the stack and runs modally, so editComposition returns only after it
    // closes.
    KitItemsWindow editor(this);
    editor.setKit(code, m_nome->text(), m_valor->text());
    Dialogs::execModal(&editor);
}

void KitsWindow::viewKits() { ShowModalForm<KitViewer>(this); }

void KitsWindow::printKitList()
{
    KitListReport report;
    ReportOutput::preview(report.generate(), this);
}

void KitsWindow::printComposition()
{
    const QString code = currentCode();
    DB->RunOnQuery(QStringLiteral("kitprod"), QStringLiteral("select * from KitProd where codigo = ") + QuoteSql(code),
                      Open);
    KitSheetReport sheet;
    sheet.setProductLine(code + QStringLiteral(" / ") + (m_copy->isEmpty() ? QString() : m_copy->text(Nome)));
    // The kit's stored VALOT goes on the sheet as its total, using 0 when there are no kits.
    sheet.setStoredTotal(Format::FormatFloat(QStringLiteral("#,##0.00"), m_copy->isEmpty() ? 0.0 : m_copy->number(Valot)));
    ReportOutput::preview(sheet.generate(), this);
}

void KitsWindow::showHelp() { ShowModalForm<KitHelp>(this); }

void KitsWindow::goBack() { reject(); }

// m_closed makes the cleanup run only once, even if done is called again. Clearing m_newCodeOpen
// keeps the FocusOut caused by closing from running leaveNewCode.
void KitsWindow::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        m_newCodeOpen = false;
        if (DB)
            guarded([] { DB->CloseSharedQueries(); });
    }
    QDialog::done(result);
}
