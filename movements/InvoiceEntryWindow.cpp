/*
 * Runs the supplier-invoice entry dialog: a header with invoice number, date, history text and
 * supplier, over an item list handled by ItemEntry and ItemList. Items are typed through ItemEntry
 * or appended from a purchase order by importOrder, which reads the order and its lines through
 * shared database queries. process hands each listed item to writeRow, which inserts a ledger row,
 * and to updateProduct, which rewrites the product's costs and sale price. It then clears or keeps
 * the list according to the outcome, and done closes the shared queries once.
 */
#include "movements/InvoiceEntryWindow.h"

#include "data/Clock.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "movements/ItemEntry.h"
#include "movements/Ledger.h"
#include "purchasing/PurchaseOrderPicker.h"
#include "registries/SupplierPicker.h"
#include "reports/GoodsEntryOrderReport.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/FieldHooks.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Mode strings for RunOnQuery: Open for selects that fill a shared query, Exec for inserts and
// updates.
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");
const QString MissingProducts = QStringLiteral("Produtos não cadastrados, deixados fora da importação:");

// EstFic.HISTORICO, and an INTEGER code (a sign and ten digits).
constexpr int HistoryLength = 30;
constexpr int IntegerLength = 11;

// Supplier, order and invoice texts that fail this test are set to 0 before they reach SQL.
bool wholeNumber(const QString &text) { return Parse::tryInteger(text); }

} // namespace

InvoiceEntryWindow::InvoiceEntryWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormNFEntrada"));
    setWindowTitle(QStringLiteral(".: Entrada N. Fiscais :."));
    setModal(true);
    Look::setFace(this);
    // ItemEntry needs the list, and it must exist before buildWindow, which asks it to build the
    // item line into the body.
    m_items = new ItemList(this);
    // Rows dated up to today: a movement typed ahead does not count yet.
    m_entry = new ItemEntry(this, m_items, &Ledger::datedBalance);
    // Each product the item line reads sets m_productSupplier, which leaveSupplier falls back to
    // when the supplier is unknown.
    m_entry->productRead = [this](const SharedQuery &product) {
        m_productSupplier = product.text(QStringLiteral("FORNECEDOR"));
    };
    buildWindow();

    // The hooks are created after buildWindow because m_supplier must already exist for them to
    // watch.
    m_hooks = new FieldHooks(this);
    m_hooks->onLeave(m_supplier, [this] { leaveSupplier(); });

    auto *enter = new EnterChain(this);
    enter->link(m_invoice, m_date);
    enter->link(m_date, m_obs);
    enter->link(m_obs, m_supplier);
    // Enter runs through the header fields into ItemEntry's code field. ItemEntry then wires its
    // own fields to the same hooks and chain.
    enter->link(m_supplier, m_entry->code);
    m_entry->connect(m_hooks, enter);

    onSignal(m_findSupplier, &QToolButton::clicked, this, &InvoiceEntryWindow::pickSupplier);
    onSignal(m_verPedidos, &QPushButton::clicked, this, &InvoiceEntryWindow::viewOrders);
    onSignal(m_importar, &QPushButton::clicked, this, &InvoiceEntryWindow::importOrder);
    onSignal(m_processar, &QPushButton::clicked, this, &InvoiceEntryWindow::process);
    onSignal(m_imprimir, &QPushButton::clicked, this, &InvoiceEntryWindow::printOrder);
    onSignal(m_retornar, &QPushButton::clicked, this, [this] { reject(); });

    m_hooks->start(m_invoice);
}

InvoiceEntryWindow::~InvoiceEntryWindow() = default;

void InvoiceEntryWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Entrada de Notas Fiscais"), Look::BandDark, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body, 1);

    // ---- the invoice
    auto *headerBox = new QGroupBox(QStringLiteral("| Entrada de Nota Fiscal |"), this);
    auto *header = new QGridLayout(headerBox);
    // Each caption is parented to its field's parent and made that field's buddy, so the caption's
    // mnemonic focuses the field.
    const auto caption = [](QGridLayout *grid, const QString &text, QWidget *buddy, int row, int column) {
        auto *label = new QLabel(text, buddy->parentWidget());
        label->setBuddy(buddy);
        grid->addWidget(label, row, column);
    };
    m_invoice = makeField("Edit7", headerBox, 100);
    Edits::upperCase(m_invoice);
    Edits::limit(m_invoice, IntegerLength);
    m_date = makeField("MaskEdit1", headerBox, 90, QStringLiteral("Data da movimentação"));
    // The mask takes day, month and a two-digit year, with blanks shown as _.
    m_date->setInputMask(QStringLiteral("00/00/99;_"));
    m_obs = makeField("Edit2", headerBox, 260, QStringLiteral("Historico da movimentação"));
    Edits::upperCase(m_obs);
    // What goes past the ledger's history column could never be kept.
    Edits::limit(m_obs, HistoryLength);
    m_supplier = makeField("Edit6", headerBox, 90);
    Edits::upperCase(m_supplier);
    Edits::limit(m_supplier, IntegerLength);
    m_findSupplier = makeSearchButton("SpeedButton2", headerBox);
    m_order = makeField("Edit8", headerBox, 90);
    Edits::limit(m_order, IntegerLength);
    m_verPedidos = makeButton("BitBtn6", QStringLiteral("Ver Pedidos"), headerBox);
    m_importar = makeButton("BitBtn7", QStringLiteral("Importar Pedido"), headerBox);

    caption(header, QStringLiteral("Nota Fiscal N."), m_invoice, 0, 0);
    caption(header, QStringLiteral("Data"), m_date, 0, 1);
    caption(header, QStringLiteral("Pedido/Obs"), m_obs, 0, 2);
    caption(header, QStringLiteral("Fornecedor"), m_supplier, 0, 3);
    header->addWidget(m_invoice, 1, 0);
    header->addWidget(m_date, 1, 1);
    header->addWidget(m_obs, 1, 2);
    auto *supplierLine = new QHBoxLayout;
    supplierLine->addWidget(m_supplier);
    supplierLine->addWidget(m_findSupplier);
    header->addLayout(supplierLine, 1, 3);
    caption(header, QStringLiteral("Pedido Numero"), m_order, 2, 0);
    auto *orderLine = new QHBoxLayout;
    orderLine->addWidget(m_order);
    orderLine->addWidget(m_verPedidos);
    orderLine->addWidget(m_importar);
    orderLine->addStretch();
    // The order line spans four columns of row 3, and column 4 takes the spare width.
    header->addLayout(orderLine, 3, 0, 1, 4);
    header->setColumnStretch(4, 1);
    body->addWidget(headerBox);

    m_entry->build(body);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 0);
    m_processar = makeButton("BitBtn3", QStringLiteral("&Processar entrada"), this);
    m_imprimir = makeButton("BitBtn4", QStringLiteral("Imprimir Saida"), this);
    m_retornar = makeButton("BitBtn5", QStringLiteral("&Retornar"), this);
    bottom->addWidget(m_processar);
    bottom->addWidget(m_imprimir);
    bottom->addStretch();
    bottom->addWidget(m_retornar);
    layout->addLayout(bottom);
}

// ---------------------------------------------------------------- fields

void InvoiceEntryWindow::leaveSupplier()
{
    // Supplier codes are whole numbers: anything else is supplier 0, which
    // the database can compare with its integer column.
    if (!wholeNumber(m_supplier->text()))
        m_supplier->setText(QStringLiteral("0"));
    // Fills the shared Fornecedor query; whether it comes back empty decides if the supplier
    // exists.
    DB->RunOnQuery(QStringLiteral("fornecedor"),
                   QStringLiteral("select * from fornecedor where codigo = ") + QuoteSql(m_supplier->text().trimmed()),
                   Open);
    if (DB->Fornecedor.isEmpty()) {
        Dialogs::message(Texts::SupplierNotFound);
        // An unknown supplier is replaced by the last product's supplier, which is empty if no
        // product has been read yet. Focus then returns to the field.
        m_supplier->setText(m_productSupplier);
        m_supplier->setFocus();
    }
}

void InvoiceEntryWindow::pickSupplier()
{
    ShowModalForm<SupplierPicker>(this);
    // The field takes SelectedCode as it is. The query runs only when that code is a whole number,
    // so other text never meets the integer column.
    m_supplier->setText(SelectedCode);
    if (wholeNumber(SelectedCode))
        DB->RunOnQuery(QStringLiteral("fornecedor"),
                       QStringLiteral("select * from fornecedor where codigo = ") + QuoteSql(SelectedCode.trimmed()), Open);
    m_supplier->setFocus();
}

// ---------------------------------------------------------------- the list

void InvoiceEntryWindow::viewOrders()
{
    ShowModalForm<PurchaseOrderPicker>(this);
    // No order to choose from: nothing to look up.
    if (SelectedCode.isEmpty())
        return;
    DB->RunOnQuery(QStringLiteral("compras"), QStringLiteral("select * from compras where codigo = ") + QuoteSql(SelectedCode),
                   Open);
    // If the chosen id matches no purchase, the order field keeps its text.
    if (!DB->COMPRAS.isEmpty())
        m_order->setText(DB->COMPRAS.text(QStringLiteral("CODIGO")));
}

void InvoiceEntryWindow::importOrder()
{
    // A non-numeric order number becomes 0. If no purchase matches, importOrder returns before
    // touching the header or the list.
    if (!wholeNumber(m_order->text()))
        m_order->setText(QStringLiteral("0"));
    const QString order = m_order->text().trimmed();
    DB->RunOnQuery(QStringLiteral("compras"), QStringLiteral("select * from compras where codigo = ") + QuoteSql(order),
                   Open);
    if (DB->COMPRAS.isEmpty())
        return;
    // The order's FORNE value becomes the supplier. The Fornecedor query is refreshed only when
    // that value is a whole number.
    m_supplier->setText(DB->COMPRAS.text(QStringLiteral("FORNE")));
    if (wholeNumber(m_supplier->text()))
        DB->RunOnQuery(QStringLiteral("fornecedor"),
                       QStringLiteral("select * from fornecedor where codigo = ") + QuoteSql(m_supplier->text().trimmed()),
                       Open);
    m_obs->setText(QStringLiteral("Pedido n.") + order);

    DB->RunOnQuery(QStringLiteral("COMPPED"), QStringLiteral(" select * from COMPPED where codped =") + QuoteSql(order),
                   Open);
    const SharedQuery &ordered = DB->COMPPED;
    QStringList missing;
    // Order lines are appended to whatever the list already holds. A line whose code has no
    // product row goes to missing and is skipped.
    for (int r = 0; r < ordered.count(); ++r) {
        const QString code = ordered.valueAt(r, QStringLiteral("CODIGO")).toString();
        // The sale price stays the product's own: processing writes it back unchanged.
        DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from produtos where codigo = ") + QuoteSql(code),
                       Open);
        if (DB->Produtos.isEmpty()) {
            missing << code;
            continue;
        }
        ListItem item;
        item.code = code;
        item.name = ordered.valueAt(r, QStringLiteral("Nome")).toString();
        item.quantity = ordered.valueAt(r, QStringLiteral("QUANT")).toDouble();
        const double cost = ordered.valueAt(r, QStringLiteral("CUSTO")).toDouble();
        const double ipi = ordered.valueAt(r, QStringLiteral("IPI")).toDouble();
        // The invoice's cost includes the IPI the order was taxed with.
        item.value = ipi != 0 ? cost * (1 + ipi / 100) : cost;
        item.salePrice = DB->Produtos.number(QStringLiteral("VALOR"));
        m_items->append(item);
    }
    // The total is redrawn after appending. Missing codes are reported in one message after focus
    // moves to the invoice field.
    m_entry->showTotal();
    m_invoice->setFocus();
    if (!missing.isEmpty())
        Dialogs::message(MissingProducts + QLatin1Char('\n') + missing.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- writing the invoice

void InvoiceEntryWindow::writeRow(const ListItem &item)
{
    // Invoice and supplier are normalised for each row, so every inserted row carries the numbers
    // the fields show.
    if (!wholeNumber(m_invoice->text()))
        m_invoice->setText(QStringLiteral("0"));
    if (!wholeNumber(m_supplier->text()))
        m_supplier->setText(QStringLiteral("0"));
    const QString invoice = m_invoice->text().trimmed();
    // The id comes from the ESTFIC generator through GEN_ID. The quantity goes into entrada and
    // the item's value into valor, each number quoted as SQL text, and the history comes from
    // documentHistory over the invoice and observation.
    const QStringList lines = {
        QStringLiteral("insert into EstFic (id,codigo,data,NFiscal,Historico,entrada,valor,pedido)  values ("),
        QStringLiteral("GEN_ID(ESTFIC,1),"),
        QuoteSql(item.code) + QLatin1Char(','),
        SqlDate(m_date->text()) + QLatin1Char(','),
        QuoteSql(SqlNumber(Parse::number(invoice))) + QLatin1Char(','),
        QuoteSql(documentHistory(invoice, m_obs->text())) + QLatin1Char(','),
        QuoteSql(SqlNumber(item.quantity)) + QLatin1Char(','),
        QuoteSql(SqlNumber(item.value)) + QLatin1Char(','),
        QuoteSql(SqlNumber(Parse::number(m_supplier->text()))) + QLatin1Char(')'),
    };
    // The pieces are joined with line breaks and run as one exec statement on the shared atualiza
    // query.
    DB->RunOnQuery(QStringLiteral("atualiza"), lines.join(QLatin1Char('\n')), Exec);
}

void InvoiceEntryWindow::updateProduct(const ListItem &item)
{
    // The average over a balance of 0 is the item's own cost; a quantity of 0
    // gives no average, and then the product is left as it is.
    if (item.quantity == 0)
        return;
    const double average = (item.value * item.quantity) / item.quantity;
    // Writes the computed average to medio, the item's value to custo and its sale price to Valor;
    // imported items carry the product's own sale price.
    DB->RunOnQuery(QStringLiteral("atualiza"),
                   QStringLiteral("update produtos set medio = ") + QuoteSql(SqlNumber(average))
                       + QStringLiteral(",custo = ") + QuoteSql(SqlNumber(item.value)) + QStringLiteral(",Valor = ")
                       + QuoteSql(SqlNumber(item.salePrice)) + QStringLiteral(" where codigo = ") + QuoteSql(item.code),
                   Exec);
}

void InvoiceEntryWindow::process()
{
    // Supplier and date are settled before any row is written. An invalid date becomes today's
    // short date, so every row of this run carries the same date.
    if (!wholeNumber(m_supplier->text()))
        m_supplier->setText(QStringLiteral("0"));
    if (IsDateText(m_date->text()) != QLatin1String("S"))
        m_date->setText(Format::shortDate(Clock::today()));

    // ItemList::process receives both steps as callbacks and reports in outcome how the run went.
    const ItemList::Outcome outcome = m_items->process([this](const ListItem &item) { writeRow(item); },
                                                       [this](const ListItem &item) { updateProduct(item); });
    // The order field is normalised as well, though it is not cleared below.
    if (!wholeNumber(m_order->text()))
        m_order->setText(QStringLiteral("0"));
    // Only a full success clears the list and these header fields; the order number stays in
    // either case.
    if (outcome.complete()) {
        m_entry->clear();
        for (QLineEdit *field : {m_obs, m_supplier, m_invoice, m_date})
            field->clear();
    } else {
        // The items not written stay, under the header they belong to.
        m_entry->showTotal();
    }
    // Failures are reported once, after the list and the total have been updated.
    if (outcome.anyFailure())
        Dialogs::errorBox(outcome.message());
}

void InvoiceEntryWindow::printOrder()
{
    // The report reads the current list and writes nothing.
    GoodsEntryOrderReport report(m_items);
    report.setTitle(QStringLiteral("ORDEM DE ENTRADA DE MERCADORIA"));
    report.setQuantityTitle(QStringLiteral("Entrada"));
    ReportOutput::preview(report.generate(), this);
}

void InvoiceEntryWindow::done(int result)
{
    // m_closed keeps the shared queries from being closed twice if done runs more than once. The
    // DB check skips closing when there is no database object.
    if (!m_closed) {
        m_closed = true;
        if (DB)
            guarded([] { DB->CloseSharedQueries(); });
    }
    QDialog::done(result);
}
