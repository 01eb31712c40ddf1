/*
 * Runs the purchase order dialog, one Compras row at a time. The row is loaded into a WorkingCopy
 * that the FieldBinder ties to the header edits, and the order's CompPed rows are read into
 * m_items, shown by OrderItemsModel in the grid and summed into the three total labels. Every
 * display path ends in takeHeader, which loads the shared query COMPRAS into the copy, looks up
 * the supplier's name and rereads the items, so a select on "Compras" must run before it. Header
 * edits reach the database only through confirm, while items are written by OrderItemWindow or
 * deleted here, each followed by readItems. Closing the dialog closes the database's shared
 * queries once.
 */
#include "purchasing/PurchaseOrderWindow.h"

#include "data/Database.h"
#include "data/FieldBinder.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "data/WorkingCopy.h"
#include "purchasing/OrderItemWindow.h"
#include "purchasing/PurchaseOrderPicker.h"
#include "purchasing/PurchaseOrderReport.h"
#include "registries/SupplierPicker.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/FieldHooks.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using PurchaseOrders::Item;

// The items grid: CODIGO, Nome, QUANT, CUSTO, IPI, ICM, Total.
class OrderItemsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the whole list inside a model reset, so the view drops its old rows and current
    // index before the new items appear; readItems calls it after each reread.
    void setItems(const QVector<Item> &items)
    {
        beginResetModel();
        m_items = items;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table: only the invisible root has children, one row per item.
        return parent.isValid() ? 0 : int(m_items.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 7; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        // Columns 2 to 6 (QUANT to Total) hold numbers and align right, while CODIGO and Nome
        // align left.
        if (role == Qt::TextAlignmentRole)
            return index.column() >= 2 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return QVariant();
        const Item &item = m_items.at(index.row());
        // The four money columns use the pattern 0.00, while the quantity is formatted with an
        // empty pattern.
        const QString money = QStringLiteral("0.00");
        switch (index.column()) {
        case 0: return item.code;
        case 1: return item.name;
        case 2: return Format::FormatFloat(QString(), item.quantity);
        case 3: return Format::FormatFloat(money, item.cost);
        case 4: return Format::FormatFloat(money, item.ipi);
        case 5: return Format::FormatFloat(money, item.icm);
        // The line total comes from Item::total(), the same value PurchaseOrders::totals adds up,
        // so each grid line agrees with the Pedido label.
        case 6: return Format::FormatFloat(money, item.total());
        }
        return QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const titles[] = {"CODIGO", "Nome", "QUANT", "CUSTO", "IPI", "ICM", "Total"};
        // Titles only for the seven horizontal sections, and no text for the row header.
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < 7)
            return QString::fromLatin1(titles[section]);
        return QVariant();
    }

private:
    QVector<Item> m_items;
};

namespace {

// Mode strings for Database::RunOnQuery: here open goes with selects whose rows are read back from
// a shared query, and exec goes with inserts and deletes.
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");
const QString Codigo = QStringLiteral("CODIGO");

// Compras.PRAZO and Compras.OBS.
constexpr int TermLength = 15;
constexpr int ObsLength = 60;

// A width of 0 leaves the edit free to grow with its layout, as the OBS edit does.
QLineEdit *makeEdit(const char *name, QWidget *parent, int width = 0)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

QLabel *makeTotal(const char *name, QWidget *parent)
{
    // Starts with the text of a zero total, the same text showTotals writes for an order without
    // items.
    auto *label = new QLabel(PurchaseOrders::totalText(0), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// Order matters here: the working copy must exist before buildWindow binds edits to it, and the
// edits must exist before the hooks and Enter links refer to them.
PurchaseOrderWindow::PurchaseOrderWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormCompras"));
    setWindowTitle(QStringLiteral(".: Controle de Compras :."));
    setModal(true);
    Look::setFace(this);

    m_copy = new WorkingCopy(QStringLiteral("COMPRAS"), QStringLiteral("ID"), this);
    buildWindow();

    m_hooks = new FieldHooks(this);
    // Leaving the supplier field checks the typed code and shows that supplier's name.
    m_hooks->onLeave(m_supplier, [this] { leaveSupplier(); });

    // Enter moves through the header as date, delivery, term, supplier and observation, then lands
    // on Confirme.
    auto *enter = new EnterChain(this);
    enter->link(m_date, m_delivery);
    enter->link(m_delivery, m_term);
    enter->link(m_term, m_supplier);
    enter->link(m_supplier, m_obs);
    enter->link(m_obs, m_confirme);

    onSignal(m_novo, &QPushButton::clicked, this, &PurchaseOrderWindow::newOrder);
    onSignal(m_ver, &QPushButton::clicked, this, &PurchaseOrderWindow::viewOrders);
    onSignal(m_excluirPedido, &QPushButton::clicked, this, &PurchaseOrderWindow::deleteOrder);
    onSignal(m_confirme, &QPushButton::clicked, this, &PurchaseOrderWindow::confirm);
    onSignal(m_inserir, &QPushButton::clicked, this, &PurchaseOrderWindow::insertItem);
    onSignal(m_alterar, &QPushButton::clicked, this, &PurchaseOrderWindow::alterItem);
    onSignal(m_excluir, &QPushButton::clicked, this, &PurchaseOrderWindow::deleteItem);
    onSignal(m_imprimir, &QPushButton::clicked, this, &PurchaseOrderWindow::print);
    onSignal(m_retornar, &QPushButton::clicked, this, [this] { reject(); });
    onSignal(m_findSupplier, &QToolButton::clicked, this, &PurchaseOrderWindow::pickSupplier);

    guarded([this] {
        // The first order is the one of the lowest number.
        DB->RunOnQuery(QStringLiteral("Compras"), QStringLiteral("select first 1 * from compras order by codigo"),
                       Open);
        takeHeader();
    });
    m_hooks->start(m_date);
}

PurchaseOrderWindow::~PurchaseOrderWindow() = default;

void PurchaseOrderWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Controle de Pedido de Compras"), Look::BandDark, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body, 1);

    auto *top = new QHBoxLayout;
    m_novo = makeButton("BitBtn1", QStringLiteral("&A-Novo Pedido"), this);
    m_ver = makeButton("BitBtn2", QStringLiteral("&B-Ver Pedidos"), this);
    m_excluirPedido = makeButton("BitBtn3", QStringLiteral("&C-Excluir Pedido"), this);
    for (QPushButton *b : {m_novo, m_ver, m_excluirPedido})
        top->addWidget(b);
    top->addStretch();
    body->addLayout(top);

    // ---- header
    auto *headerBox = new QGroupBox(QStringLiteral("| Dados do Pedido |"), this);
    auto *fields = new QGridLayout(headerBox);
    // Every bind call below ties an edit to a column of the same working copy m_copy, which
    // confirm later writes.
    m_binder = new FieldBinder(m_copy, this);

    m_code = makeEdit("DBEdit5", headerBox, 90);
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    // The order number is bound but read-only and without focus: it changes only when an order is
    // loaded or created.
    m_binder->bindNumber(m_code, Codigo, QStringLiteral("0"));

    m_date = makeEdit("DBEdit1", headerBox, 90);
    // The mask holds the date to the 00/00/99 layout with _ for blanks; a text that is still no
    // date surfaces when the binder posts.
    m_date->setInputMask(QStringLiteral("00/00/99;_"));
    m_binder->bindDate(m_date, QStringLiteral("DATA"));
    m_delivery = makeEdit("DBEdit3", headerBox, 90);
    m_delivery->setInputMask(QStringLiteral("00/00/99;_"));
    m_binder->bindDate(m_delivery, QStringLiteral("ENTREGA"));

    m_term = makeEdit("DBEdit4", headerBox, 140);
    Edits::upperCase(m_term);
    m_binder->bindText(m_term, QStringLiteral("PRAZO"), TermLength);

    m_supplier = makeEdit("DBEdit2", headerBox, 90);
    // Supplier codes are whole numbers: only digits, never more than the column holds.
    m_supplier->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_supplier));
    m_binder->bindNumber(m_supplier, QStringLiteral("FORNE"), QStringLiteral("0"));
    m_findSupplier = new QToolButton(headerBox);
    m_findSupplier->setObjectName(QStringLiteral("SpeedButton1"));
    m_findSupplier->setText(QStringLiteral("..."));
    // Like every search button beside a field, it never takes the focus.
    m_findSupplier->setFocusPolicy(Qt::NoFocus);
    m_supplierName = new QLabel(headerBox);
    m_supplierName->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_supplierName->font();
    bold.setBold(true);
    m_supplierName->setFont(bold);
    m_supplierName->setMinimumWidth(260);

    m_obs = makeEdit("DBEdit6", headerBox);
    Edits::upperCase(m_obs);
    m_binder->bindText(m_obs, QStringLiteral("OBS"), ObsLength);
    m_obs->setMinimumWidth(420);

    // Places a caption in the given grid cell with its edit as buddy.
    const auto caption = [&](const QString &text, QWidget *buddy, int row, int column) {
        auto *label = new QLabel(text, headerBox);
        label->setBuddy(buddy);
        fields->addWidget(label, row, column);
    };
    caption(QStringLiteral("Pedido"), m_code, 0, 0);
    caption(QStringLiteral("Data pedido"), m_date, 0, 1);
    caption(QStringLiteral("Data para entrega"), m_delivery, 0, 2);
    caption(QStringLiteral("Prazo"), m_term, 0, 3);
    fields->addWidget(m_code, 1, 0);
    fields->addWidget(m_date, 1, 1);
    fields->addWidget(m_delivery, 1, 2);
    fields->addWidget(m_term, 1, 3);
    caption(QStringLiteral("Fornecedor"), m_supplier, 2, 0);
    auto *supplierLine = new QHBoxLayout;
    supplierLine->addWidget(m_supplier);
    supplierLine->addWidget(m_findSupplier);
    supplierLine->addWidget(m_supplierName, 1);
    // The supplier code, its search button and its name share row 3 across all four columns, and
    // the name takes the extra width.
    fields->addLayout(supplierLine, 3, 0, 1, 4);
    caption(QStringLiteral("Observação"), m_obs, 4, 0);
    fields->addWidget(m_obs, 5, 0, 1, 4);
    // Column 4 holds no widgets; stretching it keeps columns 0 to 3 at their natural widths.
    fields->setColumnStretch(4, 1);

    m_confirme = makeButton("BitBtn4", QStringLiteral("&D-Confirme"), this);
    auto *headerLine = new QHBoxLayout;
    headerLine->addWidget(headerBox, 1);
    auto *confirmColumn = new QVBoxLayout;
    // The stretch pushes Confirme to the bottom of its column, level with the last header row.
    confirmColumn->addStretch();
    confirmColumn->addWidget(m_confirme);
    headerLine->addLayout(confirmColumn);
    body->addLayout(headerLine);

    // ---- items
    auto *itemsBox = new QGroupBox(QStringLiteral("|  Itens do Pedido |"), this);
    auto *itemsLayout = new QVBoxLayout(itemsBox);
    auto *itemButtons = new QHBoxLayout;
    m_inserir = makeButton("BitBtn5", QStringLiteral("&E-Inserir"), itemsBox);
    m_alterar = makeButton("BitBtn6", QStringLiteral("&F-Alterar"), itemsBox);
    m_excluir = makeButton("BitBtn7", QStringLiteral("&G-Excluir"), itemsBox);
    for (QPushButton *b : {m_inserir, m_alterar, m_excluir})
        itemButtons->addWidget(b);
    itemButtons->addStretch();
    itemsLayout->addLayout(itemButtons);

    m_model = new OrderItemsModel(this);
    m_grid = new QTableView(itemsBox);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    // The grid only shows and selects: items change through the item buttons, and single whole-row
    // selection gives currentItem exactly one row.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->setFixedWidth(14);
    // Widths in the model's column order, CODIGO through Total; the last column also stretches.
    const int widths[] = {90, 210, 60, 75, 60, 60, 80};
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(700, 220);
    itemsLayout->addWidget(m_grid, 1);

    auto *totalsLine = new QHBoxLayout;
    totalsLine->addStretch();
    m_orderTotal = makeTotal("Label2", itemsBox);
    m_ipiTotal = makeTotal("Label3", itemsBox);
    m_grandTotal = makeTotal("Label4", itemsBox);
    // Each total gets a caption before it: Pedido is the sum of line totals, IPI the tax on them,
    // Total the two together.
    for (auto [text, label] : {std::pair{"Pedido", m_orderTotal}, {"IPI", m_ipiTotal}, {"Total", m_grandTotal}}) {
        totalsLine->addWidget(new QLabel(QString::fromLatin1(text), itemsBox));
        totalsLine->addWidget(label);
    }
    itemsLayout->addLayout(totalsLine);
    body->addWidget(itemsBox, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 0);
    m_imprimir = makeButton("BitBtn8", QStringLiteral("&P-Imprimir"), this);
    m_retornar = makeButton("BitBtn9", QStringLiteral("&R-Retornar"), this);
    bottom->addWidget(m_imprimir);
    bottom->addStretch();
    bottom->addWidget(m_retornar);
    layout->addLayout(bottom);
}

// Empty when no order is loaded; that test keeps the item and print actions from running without
// an order.
QString PurchaseOrderWindow::orderCode() const { return m_code->text().trimmed(); }

int PurchaseOrderWindow::currentItem() const
{
    // A row counts only if it lies inside m_items. An empty grid has an invalid current index (row
    // -1), so the result is -1 and callers never index past the list.
    const int row = m_grid->currentIndex().row();
    return row >= 0 && row < m_items.size() ? row : -1;
}

// ---------------------------------------------------------------- showing an order

void PurchaseOrderWindow::takeHeader()
{
    // Loads whatever rows the COMPRAS shared query holds now, so each caller runs its select
    // first.
    m_copy->load(DB->COMPRAS);
    // The supplier's name always belongs to the order shown.
    m_supplierName->clear();
    // The supplier is looked up only when an order is loaded and its FORNE is not null. The stored
    // number is formatted with the pattern 0 into the code text findSupplier quotes. A supplier
    // not found leaves the name empty.
    if (!m_copy->isEmpty() && !m_copy->value(QStringLiteral("FORNE")).isNull()
        && findSupplier(Format::FormatFloat(QStringLiteral("0"), m_copy->number(QStringLiteral("FORNE")))))
        m_supplierName->setText(DB->Fornecedor.text(QStringLiteral("NOME")));
    // Items are reread for the order just loaded, so the grid and totals never show another
    // order's items.
    readItems();
}

void PurchaseOrderWindow::showOrder(const QString &code)
{
    // Reruns the Compras shared query for the one code, quoted by QuoteSql, and then displays it
    // through takeHeader.
    DB->RunOnQuery(QStringLiteral("compras"), QStringLiteral("select * from Compras where codigo = ") + QuoteSql(code),
                   Open);
    takeHeader();
}

void PurchaseOrderWindow::showFirstOrder()
{
    // Used after a delete to land on the lowest-numbered order that is left.
    DB->RunOnQuery(QStringLiteral("Compras"), QStringLiteral("select first 1 * from compras order by codigo"), Open);
    // The first row's code decides the path. An empty code means no orders are left, and
    // takeHeader shows the empty query; otherwise that order is reloaded by its code.
    SelectedCode = DB->COMPRAS.text(Codigo);
    if (SelectedCode.isEmpty())
        takeHeader(); // no order left: nothing to show
    else
        showOrder(SelectedCode);
}

void PurchaseOrderWindow::readItems()
{
    // With no order loaded, order 0 is asked for, so only items whose CODPED is 0 would appear.
    const int order = m_copy->isEmpty() ? 0 : int(m_copy->number(Codigo));
    m_items = PurchaseOrders::readItems(*DB, order);
    m_model->setItems(m_items);
    // The first item becomes current, so Alterar and Excluir have a row without a click.
    if (!m_items.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    showTotals();
}

void PurchaseOrderWindow::showTotals()
{
    // Totals are kept in m_totals for totals(), and each label gets the same text form through
    // totalText.
    m_totals = PurchaseOrders::totals(m_items);
    m_orderTotal->setText(PurchaseOrders::totalText(m_totals.order));
    m_ipiTotal->setText(PurchaseOrders::totalText(m_totals.ipi));
    m_grandTotal->setText(PurchaseOrders::totalText(m_totals.total()));
}

bool PurchaseOrderWindow::findSupplier(const QString &code)
{
    DB->RunOnQuery(QStringLiteral("fornecedor"), QStringLiteral("select * from fornecedor where codigo = ") + QuoteSql(code),
                   Open);
    return !DB->Fornecedor.isEmpty();
}

// ---------------------------------------------------------------- orders

void PurchaseOrderWindow::newOrder()
{
    // Only a yes creates an order; either way showTotals repaints the totals.
    if (Dialogs::askYesNo(QStringLiteral("Cadastrar um novo pedido de Compras ?"), QStringLiteral("Cadastrar"))) {
        // takeOrderNumber raises the company counter and returns it, so numbers keep rising even
        // after orders are deleted. For example, if 7 was the last number handed out, the next
        // order is 8 even when 7 is gone.
        const QString n = Format::FormatFloat(QStringLiteral("0"), PurchaseOrders::takeOrderNumber(*DB));
        // Only ID and CODIGO are written here; the other header columns stay empty until Confirme
        // posts them.
        DB->RunOnQuery(QStringLiteral("atualiza"),
                       QStringLiteral("insert into compras (id,codigo) values (GEN_ID(COMPRAS,1),") + QuoteSql(n)
                           + QLatin1Char(')'),
                       Exec);
        // The new row is read back by its code so the working copy holds it, and the cursor waits
        // on the date.
        showOrder(n);
        m_date->setFocus();
    }
    showTotals();
}

void PurchaseOrderWindow::viewOrders()
{
    // When the picker closes, SelectedCode is read as the choice made in it.
    ShowModalForm<PurchaseOrderPicker>(this);
    // No order to choose from: the order shown stays.
    if (SelectedCode.isEmpty())
        return;
    try {
        showOrder(SelectedCode);
    } catch (const AppError &) {
        // a choice that cannot be read shows nothing new
    }
}

void PurchaseOrderWindow::deleteOrder()
{
    if (Dialogs::askDelete()) {
        // The number comes from the working copy rather than the edit; with no order loaded it is
        // 0.
        const QString n = Format::FormatFloat(QStringLiteral("0"), m_copy->isEmpty() ? 0.0 : m_copy->number(Codigo));
        // The order and then its items; a statement that fails stops here and says why.
        try {
            DB->RunOnQuery(QStringLiteral("atualiza"), QStringLiteral("delete from Compras where codigo = ") + QuoteSql(n),
                           Exec);
            DB->RunOnQuery(QStringLiteral("atualiza"),
                           QStringLiteral("delete from CompPed where codped = ") + QuoteSql(n), Exec);
        } catch (const AppError &e) {
            Dialogs::errorBox(e.message());
        }
    }
    // Whether the delete was declined, done or failed, the window then shows the first order that
    // is left.
    showFirstOrder();
}

void PurchaseOrderWindow::confirm()
{
    // A date that is no date, or a write the database refuses, reaches the
    // operator; the edits not written stay on screen for another try.
    m_binder->post();
    // post first moves the edit texts into the copy, then applyUpdates writes the copy's changes
    // to Compras.
    m_copy->applyUpdates(*DB);
    // With an order loaded, focus moves on to Inserir to add its items.
    if (!orderCode().isEmpty())
        m_inserir->setFocus();
}

// ---------------------------------------------------------------- supplier

void PurchaseOrderWindow::leaveSupplier()
{
    // An empty code passes without a check; a code not found shows a message and keeps the focus
    // on the field.
    const QString code = m_supplier->text().trimmed();
    if (code.isEmpty())
        return;
    if (!findSupplier(code)) {
        Dialogs::message(Texts::SupplierNotFound);
        m_supplier->setFocus();
        return;
    }
    // The name comes from the Fornecedor shared query that findSupplier has just filled.
    m_supplierName->setText(DB->Fornecedor.text(QStringLiteral("NOME")));
}

void PurchaseOrderWindow::pickSupplier()
{
    // An empty SelectedCode after the picker means nothing was chosen, and the field stays as it
    // was.
    ShowModalForm<SupplierPicker>(this);
    if (SelectedCode.isEmpty())
        return;
    if (!findSupplier(SelectedCode)) {
        Dialogs::message(Texts::SupplierNotFound);
        return;
    }
    // The edit gets the code as the Fornecedor row stores it, and the label gets the name from
    // that same row.
    m_supplier->setText(DB->Fornecedor.text(Codigo));
    m_supplierName->setText(DB->Fornecedor.text(QStringLiteral("NOME")));
}

// ---------------------------------------------------------------- items

void PurchaseOrderWindow::insertItem()
{
    if (orderCode().isEmpty())
        return;
    // OrderItemWindow writes the item itself, so the list is reread afterward whether or not one
    // was added.
    ShowModalForm<OrderItemWindow>(this, OrderItemWindow::Mode::Insert, orderCode());
    readItems();
}

void PurchaseOrderWindow::alterItem()
{
    const int row = currentItem();
    if (orderCode().isEmpty() || row < 0)
        return;
    // The item on the current row is handed over for editing, which happens only when the grid has
    // a row inside the list.
    ShowModalForm<OrderItemWindow>(this, OrderItemWindow::Mode::Alter, orderCode(), m_items.at(row));
    readItems();
}

void PurchaseOrderWindow::deleteItem()
{
    if (orderCode().isEmpty())
        return;
    const int row = currentItem();
    if (Dialogs::askDelete()) {
        // The current row's id picks the single CompPed row the delete statement names.
        const double id = row < 0 ? 0.0 : m_items.at(row).id;
        DB->RunOnQuery(QStringLiteral("atualiza"),
                       QStringLiteral("delete from CompPed where id = ")
                           + QuoteSql(Format::FormatFloat(QStringLiteral("0"), id)),
                       Exec);
        readItems();
    }
    showTotals();
}

// ---------------------------------------------------------------- printing

void PurchaseOrderWindow::print()
{
    if (orderCode().isEmpty())
        return;
    // The order prints as typed, so far as it reads: a date that is no date prints as stored.
    try {
        m_binder->post();
    } catch (const AppError &) {
    }
    int supplier = 0;
    // The supplier code comes from the copy's FORNE, which post has just updated from the edit.
    Parse::tryInteger(m_copy->text(QStringLiteral("FORNE")), &supplier);
    findSupplier(Format::FormatFloat(QStringLiteral("0"), supplier));
    // The report's supplier columns are read from the row this lookup left in the Fornecedor
    // query.
    const SharedQuery &found = DB->Fornecedor;

    PurchaseOrderReport::Order order;
    order.code = orderCode();
    // Dates print in short form; a null DATA or ENTREGA prints as an empty text.
    const auto date = [this](const QString &field) {
        const QVariant v = m_copy->value(field);
        return v.isNull() ? QString() : Format::shortDate(v.toDate());
    };
    order.date = date(QStringLiteral("DATA"));
    order.delivery = date(QStringLiteral("ENTREGA"));
    order.term = m_copy->text(QStringLiteral("PRAZO"));
    order.obs = m_copy->text(QStringLiteral("OBS"));
    order.supplierName = found.text(QStringLiteral("NOME"));
    order.supplierAddress = found.text(QStringLiteral("ENDERECO"));
    order.supplierCity = found.text(QStringLiteral("CIDADE"));
    order.supplierCnpj = found.text(QStringLiteral("CNPJ"));
    order.supplierState = found.text(QStringLiteral("ESTADO"));
    order.supplierRegistration = found.text(QStringLiteral("ESTADUAL"));
    // The totals print exactly as the labels show them, since the report takes the window's totals
    // rather than computing its own.
    order.subtotal = m_orderTotal->text();
    order.ipi = m_ipiTotal->text();
    order.total = m_grandTotal->text();

    // The report gets the items in grid order and fills its list with empty lines to FormLines
    // itself.
    PurchaseOrderReport report(m_items, order);
    ReportOutput::preview(report.generate(), this);
}

void PurchaseOrderWindow::done(int result)
{
    // m_closed makes the shared queries close only once, even if done runs more than once.
    if (!m_closed) {
        m_closed = true;
        // With no database object, closing the shared queries is skipped.
        if (DB)
            guarded([] { DB->CloseSharedQueries(); });
    }
    QDialog::done(result);
}
