/*
 * Edits the products that make up one kit, and setKit must be called before the window is shown.
 * On a programmatic show, prepare reads the kit from KitMaster and its items from KitProd into
 * m_items and the grid, each with its product's unit cost, and totals the cost. "Novo Prod"
 * reveals the entry row, and leaving "Cod Produto" checks the kit and the product. "Confirma"
 * inserts the item and "Excluir" deletes the current one; both reload the list. The shared queries
 * KitMaster, KitProd and Produtos are re-run and then read directly, so each read must follow its
 * query.
 */
#include "registries/KitItemsWindow.h"

#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "registries/ProductPicker.h"
#include "reports/KitSheetReport.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The mode argument of RunOnQuery: open for the selects read back here, exec for the inserts and
// deletes.
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");
const QString SelectKit = QStringLiteral("select * from KitMaster where codigo = ");
const QString SelectItems = QStringLiteral("select * from KitProd where codigo = ");
const QString ChooseKit = QStringLiteral("  Selecione uma composição..  ");
const QString NoProduct = QStringLiteral("         Produto não localizado          ");

// Characters KitProd.CODPROD holds.
constexpr int ProductCodeLength = 14;
// The item keeps a copy of the product's name cut to this many characters.
constexpr int ItemNameLength = 19;

// Read-only edits also refuse the focus, so the keyboard passes over them.
QLineEdit *makeEdit(const char *name, QWidget *parent, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

KitItemsWindow::KitItemsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormKitItens"));
    setWindowTitle(QStringLiteral("Composição Pratos/Drinks"));
    setModal(true);
    Look::setFace(this);
    // buildWindow creates every child used later; nothing is read from the database until the
    // window is shown.
    buildWindow();
}

void KitItemsWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new TitleBand(QStringLiteral("Composição / Produtos"), Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body);

    auto *kit = new QGridLayout;
    // The kit's code, name and sale price are only shown, and setKit fills them.
    m_codigo = makeEdit("Edit1", this, true);
    m_codigo->setMaximumWidth(110);
    m_nome = makeEdit("Edit2", this, true);
    m_venda = makeEdit("Edit3", this, true);
    m_venda->setMaximumWidth(100);
    m_venda->setAlignment(Qt::AlignRight);
    kit->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    kit->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 1);
    kit->addWidget(new QLabel(QStringLiteral("Venda"), this), 0, 2);
    kit->addWidget(m_codigo, 1, 0);
    kit->addWidget(m_nome, 1, 1);
    kit->addWidget(m_venda, 1, 2);
    kit->setColumnStretch(1, 1);
    body->addLayout(kit);

    auto *entry = new QGridLayout;
    m_codProd = makeEdit("Edit4", this, false);
    m_codProd->setMaximumWidth(130);
    // Typed product codes are upper-cased and held to the 14 characters KitProd.CODPROD takes.
    Edits::upperCase(m_codProd);
    Edits::limit(m_codProd, ProductCodeLength);
    // A speed button: it never takes the focus, so using it does not leave
    // "Cod Produto".
    m_search = new QToolButton(this);
    m_search->setObjectName(QStringLiteral("SpeedButton1"));
    m_search->setText(QStringLiteral("..."));
    m_search->setToolTip(QStringLiteral("Localiza Produto"));
    m_search->setFocusPolicy(Qt::NoFocus);
    m_nomeProd = makeEdit("Edit5", this, true);
    m_quant = makeEdit("Edit6", this, false);
    m_quant->setMaximumWidth(100);
    m_quant->setAlignment(Qt::AlignRight);
    Edits::decimalComma(m_quant);
    auto *codeRow = new QHBoxLayout;
    codeRow->setSpacing(2);
    codeRow->addWidget(m_codProd);
    codeRow->addWidget(m_search);
    entry->addWidget(new QLabel(QStringLiteral("Cod Produto"), this), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Nome do Produto"), this), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 0, 2);
    entry->addLayout(codeRow, 1, 0);
    entry->addWidget(m_nomeProd, 1, 1);
    entry->addWidget(m_quant, 1, 2);
    entry->setColumnStretch(1, 1);
    body->addLayout(entry);

    // The grid is filled by readItems from m_items, not bound to a query. Its cells cannot be
    // edited, and one whole row is selected at a time.
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Cod Produto"), QStringLiteral("Nome"), QStringLiteral("QUANT"), QStringLiteral("VALOR")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->setFixedWidth(14);
    m_grid->setColumnWidth(0, 110);
    m_grid->setColumnWidth(1, 220);
    m_grid->setColumnWidth(2, 70);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(520, 220);
    body->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    m_novo = makeButton("BitBtn1", QStringLiteral("Novo Prod"), this);
    m_confirma = makeButton("BitBtn2", QStringLiteral("Confirma"), this);
    m_excluir = makeButton("BitBtn3", QStringLiteral("Excluir"), this);
    m_custo = makeEdit("Edit7", this, true);
    m_custo->setMaximumWidth(100);
    m_custo->setAlignment(Qt::AlignRight);
    m_custo->setText(QStringLiteral("0,00"));
    for (QPushButton *b : {m_novo, m_confirma, m_excluir})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Custo"), this));
    bottom->addWidget(m_custo);
    body->addLayout(bottom);

    // The entry row starts hidden, and "Novo Prod" shows it.
    showEntry(false);

    onSignal(m_novo, &QPushButton::clicked, this, &KitItemsWindow::newItem);
    onSignal(m_confirma, &QPushButton::clicked, this, &KitItemsWindow::addItem);
    onSignal(m_excluir, &QPushButton::clicked, this, &KitItemsWindow::removeItem);
    onSignal(m_search, &QToolButton::clicked, this, &KitItemsWindow::pickProduct);
    // Focus changes of "Cod Produto" are handled in eventFilter.
    m_codProd->installEventFilter(this);

    m_enter = new EnterChain(this);
    m_enter->link(m_codProd, m_quant);
    m_enter->link(m_quant, m_confirma);
}

// Only stores and shows the kit; nothing is read until the window is next shown.
void KitItemsWindow::setKit(const QString &code, const QString &name, const QString &value)
{
    m_kitCode = code;
    m_codigo->setText(code);
    m_nome->setText(name);
    m_venda->setText(value);
}

void KitItemsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as the window being restored, do not reload the kit.
    if (event->spontaneous())
        return;
    guarded([this] { prepare(); });
}

void KitItemsWindow::prepare()
{
    clearEntry();
    DB->RunOnQuery(QStringLiteral("KitMaster"), SelectKit + QuoteSql(m_kitCode), Open);
    SharedQuery &kit = DB->KitMaster;
    kit.first();
    // If no kit has m_kitCode, code stays empty and the items are looked up for an empty code.
    const QString code = kit.isEmpty() ? QString() : kit.text(QStringLiteral("CODIGO"));
    DB->RunOnQuery(QStringLiteral("KitProd"), SelectItems + QuoteSql(code), Open);
    readItems();
    // showCost sums m_items, so it must come after readItems.
    showCost();
}

// ---------------------------------------------------------------- the entry row

void KitItemsWindow::clearEntry()
{
    m_codProd->clear();
    m_nomeProd->clear();
    m_quant->clear();
}

// Only the code, the search button and the quantity are toggled; the product name stays visible.
void KitItemsWindow::showEntry(bool on)
{
    // Hiding the field that has the focus moves it: not a move of the operator's.
    m_quiet = true;
    m_codProd->setVisible(on);
    m_search->setVisible(on);
    m_quant->setVisible(on);
    m_quiet = false;
}

void KitItemsWindow::newItem()
{
    // Without a kit set, "Novo Prod" does nothing.
    if (m_kitCode.isEmpty())
        return;
    showEntry(true);
    clearEntry();
    m_codProd->setFocus(Qt::OtherFocusReason);
}

// Focus coming into "Cod Produto" clears the entry row, and focus leaving it checks the code.
// m_inExit keeps the check from running again when its own message box or setFocus moves the
// focus.
bool KitItemsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_codProd && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only real moves of the focus inside this window count: not a message
        // box or the search window taking it for a moment, nor the window closing.
        const bool real = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                       && reason != Qt::NoFocusReason;
        if (real && !m_quiet && isVisible() && m_codProd->isVisible()) {
            if (event->type() == QEvent::FocusIn) {
                guarded([this] { enterProduct(); });
            } else {
                // The widget now holding the focus decides: one in another top-level window means
                // no exit.
                QWidget *next = QApplication::focusWidget();
                if (!m_inExit && (!next || next->window() == this)) {
                    m_inExit = true;
                    guarded([this] { leaveProduct(); });
                    m_inExit = false;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Entering the code field wipes the name and quantity too, so every item is typed afresh.
void KitItemsWindow::enterProduct() { clearEntry(); }

void KitItemsWindow::leaveProduct()
{
    // The normalised code is written back, so the field shows what is looked up.
    const QString code = NormalizeProductCode(m_codProd->text());
    m_codProd->setText(code);
    if (!kitExists()) {
        Dialogs::message(ChooseKit);
        // The focus returns to the code, so leaving it again repeats the check.
        m_codProd->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString name;
    if (!findProduct(code, &name)) {
        Dialogs::message(NoProduct);
        m_codProd->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_nomeProd->setText(name);
}

void KitItemsWindow::pickProduct()
{
    // The picker leaves its choice in SelectedCode; an empty choice clears both fields.
    ShowModalForm<ProductPicker>(this);
    const QString code = SelectedCode;
    QString name;
    // A returned code that products does not hold is shown with an empty name; addItem checks it
    // again.
    if (!code.isEmpty() && !findProduct(code, &name))
        name.clear();
    m_codProd->setText(code);
    m_nomeProd->setText(name);
}

// Re-runs the KitMaster select each time, replacing what the shared query held.
bool KitItemsWindow::kitExists()
{
    DB->RunOnQuery(QStringLiteral("KitMaster"), SelectKit + QuoteSql(m_kitCode), Open);
    return !DB->KitMaster.isEmpty();
}

// Moves the shared Produtos query onto this code; name is written only when a row is found.
bool KitItemsWindow::findProduct(const QString &code, QString *name)
{
    DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from produtos where codigo = ") + QuoteSql(code),
                      Open);
    SharedQuery &product = DB->Produtos;
    product.first();
    if (product.isEmpty())
        return false;
    *name = product.text(QStringLiteral("NOME"));
    return true;
}

// ---------------------------------------------------------------- add, remove

void KitItemsWindow::addItem()
{
    // The entry row is hidden first, whatever the outcome. A quantity that is no number becomes 0
    // and is stored as such.
    showEntry(false);
    if (IsNumber(m_quant->text()) != QLatin1String("S"))
        m_quant->setText(QStringLiteral("0"));
    // An empty code inserts nothing and only reloads the list.
    const QString code = NormalizeProductCode(m_codProd->text());
    if (!code.isEmpty()) {
        // Checked again here: the button can be pressed while "Cod Produto"
        // still holds a code its exit refused, and an item must name a kit
        // and a product that exist.
        QString name;
        if (!kitExists()) {
            Dialogs::message(ChooseKit);
        } else if (!findProduct(code, &name)) {
            Dialogs::message(NoProduct);
        } else {
            m_nomeProd->setText(name);
            // The item stores the product's name cut to 19 characters, so a 25-character name
            // keeps its first 19.
            DB->RunOnQuery(QStringLiteral("atualiza"),
                              QStringLiteral("insert into kitprod (id,codigo,codprod,nome,quant) values (GEN_ID(KITPROD,1),")
                                  + QuoteSql(m_kitCode) + QLatin1Char(',') + QuoteSql(code) + QLatin1Char(',')
                                  + QuoteSql(name.left(ItemNameLength)) + QLatin1Char(',')
                                  + QuoteSql(SqlNumber(Parse::number(m_quant->text()))) + QLatin1Char(')'),
                              Exec);
        }
    }
    // The list is reloaded after every press, also after a refusal.
    DB->RunOnQuery(QStringLiteral("KitProd"), SelectItems + QuoteSql(m_kitCode), Open);
    readItems();
    showCost();
    clearEntry();
}

void KitItemsWindow::removeItem()
{
    // Nothing is deleted without a current row and the operator's yes; the list is reloaded
    // anyway.
    const int row = m_grid->currentRow();
    if (row >= 0 && row < m_items.size()
        && Dialogs::askDelete()) {
        // The ID is an int formatted with pattern "0", so 37 goes out as "37" before quoting.
        DB->RunOnQuery(QStringLiteral("atualiza"),
                          QStringLiteral("delete from kitprod where id = ")
                              + QuoteSql(Format::FormatFloat(QStringLiteral("0"), m_items.at(row).id)),
                          Exec);
    }
    DB->RunOnQuery(QStringLiteral("KitProd"), SelectItems + QuoteSql(m_kitCode), Open);
    readItems();
    showCost();
}

// ---------------------------------------------------------------- items and cost

void KitItemsWindow::readItems()
{
    // Rebuilds m_items from the rows KitProd holds now, so it must follow a re-run of that query.
    const SharedQuery &rows = DB->KitProd;
    QList<Item> items;
    QSet<QString> codes;
    for (int r = 0; r < rows.count(); ++r) {
        Item item;
        item.id = rows.valueAt(r, QStringLiteral("ID")).toInt();
        item.codprod = rows.valueAt(r, QStringLiteral("CODPROD")).toString();
        item.nome = rows.valueAt(r, QStringLiteral("NOME")).toString();
        item.quant = rows.valueAt(r, QStringLiteral("QUANT")).toDouble();
        items.append(item);
        codes.insert(item.codprod);
    }
    // An item whose product has gone costs nothing.
    const QHash<QString, double> costs = codes.isEmpty() ? QHash<QString, double>() : KitCost::unitCosts(codes);
    for (Item &item : items)
        item.custo = costs.value(item.codprod, 0.0);
    m_items = items;

    // Resetting to 0 first drops the old cells before the new row count is set.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_items.size()));
    for (int r = 0; r < m_items.size(); ++r) {
        const Item &item = m_items.at(r);
        auto put = [&](int column, const QString &text, bool right) {
            auto *cell = new QTableWidgetItem(text);
            if (right)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, column, cell);
        };
        put(0, item.codprod, false);
        put(1, item.nome, false);
        // As written: a quantity of 0,125 is what the cost and the sheet use.
        put(2, Format::FormatFloat(QStringLiteral("0.###"), item.quant), true);
        put(3, Format::FormatFloat(QStringLiteral("0.00"), item.custo), true);
    }
    // The first row becomes current, so "Excluir" has a target right away.
    if (!m_items.isEmpty())
        m_grid->setCurrentCell(0, 0);
}

// The kit cost is the sum of unit cost times quantity. For example, items at 2,00 × 0,5 and 3,00 ×
// 2 give 1,00 + 6,00 = 7,00, which is kept in m_cost and shown with two decimals.
void KitItemsWindow::showCost()
{
    double cost = 0;
    for (const Item &item : std::as_const(m_items))
        cost += item.custo * item.quant;
    m_cost = cost;
    m_custo->setText(Format::FormatFloat(QStringLiteral("0.00"), cost));
}
