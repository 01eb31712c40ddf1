/*
 * Builds the dialog that adds one item to a purchase order or alters one, and writes it. The
 * constructor builds the fields and, when altering, fills them from the item. It then wires leave
 * hooks that tidy each field, an Enter chain from Produto through Aliq IPI to Confirmar, and the
 * search, confirm and return buttons. Leaving the code or picking a product runs showProduct,
 * which fills the name, last cost and supplier. confirm tidies every field again, checks that the
 * product exists, inserts the item through write and, when altering, deletes the old row only
 * after that insert succeeds.
 */
#include "purchasing/OrderItemWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "registries/ProductPicker.h"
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

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Query modes passed to DB->RunOnQuery: Open goes with selects whose rows are read afterwards,
// Exec with the insert and the delete.
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");

// CompPed.CODIGO.
constexpr int CodeLength = 14;

// Gives every field the same fixed width of 110; the code field is widened to 130 after it is
// made.
QLineEdit *makeEdit(const char *name, QWidget *parent, const QString &hint = QString())
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    edit->setFixedWidth(110);
    return edit;
}

// A number as the operator would type it: no mask, decimal comma.
QString plain(double value) { return Format::FormatFloat(QString(), value); }

} // namespace

// buildWindow must run first, because the alter branch and the hooks below use the widgets it
// creates.
OrderItemWindow::OrderItemWindow(QWidget *parent, Mode mode, const QString &order, const PurchaseOrders::Item &item)
    : QDialog(parent), m_mode(mode), m_order(order), m_item(item)
{
    const bool alter = mode == Mode::Alter;
    setObjectName(alter ? QStringLiteral("TFormAltItens") : QStringLiteral("TFormInsItens"));
    setWindowTitle(alter ? QStringLiteral(".: Alterar Itens :.") : QStringLiteral(".: Inserir Itens :."));
    setModal(true);
    Look::setFace(this);
    buildWindow();

    // Insert starts with empty fields. Alter copies code, cost, quantity, ICMS and IPI in the
    // unmasked form of plain, but calls no lookup, so the name label keeps its caption until the
    // code is left.
    if (alter) {
        m_code->setText(item.code);
        m_cost->setText(plain(item.cost));
        m_quantity->setText(plain(item.quantity));
        m_icm->setText(plain(item.icm));
        m_ipi->setText(plain(item.ipi));
    }

    // Each leave handler rewrites its own field. Cost, ICMS and IPI share leaveNumber, while
    // quantity has the stricter integer rule.
    m_hooks = new FieldHooks(this);
    m_hooks->onLeave(m_code, [this] { leaveCode(); });
    m_hooks->onLeave(m_quantity, [this] { leaveQuantity(); });
    m_hooks->onLeave(m_cost, [this] { leaveNumber(m_cost); });
    m_hooks->onLeave(m_icm, [this] { leaveNumber(m_icm); });
    m_hooks->onLeave(m_ipi, [this] { leaveNumber(m_ipi); });

    // Enter follows the on-screen order of the fields and ends on Confirmar, so Enter pressed five
    // times from Produto reaches the button.
    auto *enter = new EnterChain(this);
    enter->link(m_code, m_quantity);
    enter->link(m_quantity, m_cost);
    enter->link(m_cost, m_icm);
    enter->link(m_icm, m_ipi);
    enter->link(m_ipi, m_confirmar);

    onSignal(m_findProduct, &QToolButton::clicked, this, &OrderItemWindow::pickProduct);
    onSignal(m_confirmar, &QPushButton::clicked, this, &OrderItemWindow::confirm);
    // Retornar rejects and writes nothing.
    onSignal(m_retornar, &QPushButton::clicked, this, [this] { reject(); });

    // start is called only after every hook is registered, with the code field as the first one.
    m_hooks->start(m_code);
}

// Title band on top, then a body holding the captioned field grid on the left and the Observação
// box on the right, then the buttons row.
void OrderItemWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(m_mode == Mode::Alter ? QStringLiteral("Alterar Itens")
                                                          : QStringLiteral("Inserir Itens"),
                                    Look::BandDark, this));

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 4);
    layout->addLayout(body);

    auto *grid = new QGridLayout;
    body->addLayout(grid, 1);
    int row = 0;
    // row is captured by reference: each call adds the caption (buddied to the field) in column 0
    // and the field plus an optional button in column 1, then moves down one row, so call order is
    // screen order.
    const auto line = [&](const QString &caption, QWidget *field, QWidget *beside = nullptr) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        auto *box = new QHBoxLayout;
        box->addWidget(field);
        if (beside)
            box->addWidget(beside);
        box->addStretch();
        grid->addLayout(box, row, 1);
        ++row;
    };

    // Upper-cased and cut at CodeLength, 14 characters.
    m_code = makeEdit("Edit1", this, QStringLiteral("Codigo do Produto"));
    Edits::upperCase(m_code);
    Edits::limit(m_code, CodeLength);
    m_code->setFixedWidth(130);
    // Like every search button beside a field, it never takes the focus: pressing
    // it does not count as leaving the field.
    m_findProduct = new QToolButton(this);
    m_findProduct->setObjectName(QStringLiteral("SpeedButton1"));
    m_findProduct->setText(QStringLiteral("..."));
    m_findProduct->setFocusPolicy(Qt::NoFocus);
    line(QStringLiteral("Produto"), m_code, m_findProduct);

    m_name = new QLabel(QStringLiteral("Nome do Produto"), this);
    m_name->setObjectName(QStringLiteral("Label2"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setMinimumWidth(280);
    // The name sits in column 1 of its own row under the code, with no caption; row++ keeps the
    // next line below it.
    grid->addWidget(m_name, row++, 1);

    m_quantity = makeEdit("Edit2", this, QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    line(QStringLiteral("Quantidade"), m_quantity);
    m_cost = makeEdit("Edit3", this);
    Edits::decimalComma(m_cost);
    line(QStringLiteral("Custo"), m_cost);
    m_icm = makeEdit("Edit4", this);
    line(QStringLiteral("Aliq ICMS"), m_icm);
    m_ipi = makeEdit("Edit5", this);
    line(QStringLiteral("Aliq IPI"), m_ipi);
    // Stretching the row after the last field keeps the lines packed at the top.
    grid->setRowStretch(row, 1);

    // Shows the last cost and supplier that showProduct fills in; nothing else writes them.
    auto *notes = new QGroupBox(QStringLiteral("| Observação |"), this);
    auto *notesLayout = new QGridLayout(notes);
    m_lastCost = new QLabel(notes);
    m_lastCost->setObjectName(QStringLiteral("Label8"));
    m_lastCost->setFont(bold);
    m_supplier = new QLabel(notes);
    m_supplier->setObjectName(QStringLiteral("Label9"));
    m_supplier->setFont(bold);
    m_supplier->setMinimumWidth(220);
    notesLayout->addWidget(new QLabel(QStringLiteral("Custo Anterior"), notes), 0, 0);
    notesLayout->addWidget(m_lastCost, 1, 0);
    notesLayout->addWidget(new QLabel(QStringLiteral("Fornecedor"), notes), 2, 0);
    notesLayout->addWidget(m_supplier, 3, 0);
    notesLayout->setRowStretch(4, 1);
    body->addWidget(notes);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 0);
    m_confirmar = makeButton("BitBtn1", QStringLiteral("Confirmar"), this);
    m_retornar = makeButton("BitBtn2", QStringLiteral("Retornar"), this);
    buttons->addWidget(m_confirmar);
    buttons->addStretch();
    buttons->addWidget(m_retornar);
    layout->addLayout(buttons);
}

// Looks the code up in Produtos. When there is no row it shows the message, puts the focus back on
// the code and leaves the labels as they were. Otherwise it shows the cost with two decimals, the
// supplier's name and the product's name, and rewrites the code with the stored CODIGO.
bool OrderItemWindow::showProduct(const QString &code)
{
    DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(code),
                   Open);
    const SharedQuery &product = DB->Produtos;
    if (product.isEmpty()) {
        Dialogs::message(Texts::ProductNotFound);
        m_code->setFocus();
        return false;
    }
    m_lastCost->setText(Format::FormatFloat(QStringLiteral("0.00"), product.number(QStringLiteral("CUSTO"))));
    m_supplier->setText(product.value(QStringLiteral("NomeForne")).toString());
    m_code->setText(product.text(QStringLiteral("CODIGO")));
    m_name->setText(product.text(QStringLiteral("NOME")));
    return true;
}

void OrderItemWindow::leaveCode()
{
    // Normalising first means the lookup and the field both use the normalised code.
    m_code->setText(NormalizeProductCode(m_code->text()));
    // A field left empty looks nothing up: "Confirmar" refuses it anyway.
    if (m_code->text().isEmpty())
        return;
    showProduct(m_code->text());
}

// Any text that does not parse as an integer, such as "abc", becomes "0".
void OrderItemWindow::leaveQuantity()
{
    // Ordered quantities are whole numbers.
    if (!Parse::tryInteger(m_quantity->text()))
        m_quantity->setText(QStringLiteral("0"));
}

// IsNumber answers "S" for a number; any other answer resets the field to "0".
void OrderItemWindow::leaveNumber(QLineEdit *field)
{
    if (IsNumber(field->text()) != QLatin1String("S"))
        field->setText(QStringLiteral("0"));
}

// ProductPicker leaves its choice in SelectedCode; empty means nothing was chosen and the fields
// stay as they were.
void OrderItemWindow::pickProduct()
{
    ShowModalForm<ProductPicker>(this);
    if (SelectedCode.isEmpty())
        return;
    // On failure showProduct has already moved the focus to the code, so it is moved here only on
    // success.
    if (showProduct(SelectedCode))
        m_code->setFocus();
}

// Sends the field texts as typed, already reduced by the leave checks to numbers or "0". Errors
// reach confirm uncaught.
void OrderItemWindow::write()
{
    DB->RunOnQuery(QStringLiteral("atualiza"),
                   PurchaseOrders::itemInsertSql(m_order, m_code->text(), m_quantity->text(), m_cost->text(),
                                                 m_icm->text(), m_ipi->text()),
                   Exec);
}

void OrderItemWindow::confirm()
{
    // The same tidying as the leave hooks runs again, so the values written do not depend on which
    // field was left last.
    m_code->setText(NormalizeProductCode(m_code->text()));
    for (QLineEdit *field : {m_quantity, m_cost, m_icm, m_ipi})
        leaveNumber(field);

    // An item must name a product: the order prints and imports it by code.
    bool found = false;
    // The product is queried again even if it is shown, because the code may have been typed
    // without leaving the field, or normalised to empty.
    if (!m_code->text().isEmpty()) {
        DB->RunOnQuery(QStringLiteral("produtos"),
                       QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(m_code->text()), Open);
        found = !DB->Produtos.isEmpty();
    }
    if (!found) {
        Dialogs::message(Texts::ProductNotFound);
        m_code->setFocus();
        return;
    }

    // A DbError shows its own message and then the fill error; any other AppError shows only the
    // fill error. In both cases the focus returns to the code and the window stays open.
    try {
        write();
    } catch (const DbError &e) {
        // Nothing was written: the window stays for another try.
        Dialogs::errorBox(e.message());
        Dialogs::message(PurchaseOrders::ItemFillError);
        m_code->setFocus();
        return;
    } catch (const AppError &) {
        Dialogs::message(PurchaseOrders::ItemFillError);
        m_code->setFocus();
        return;
    }

    if (m_mode == Mode::Alter) {
        // The old row goes only now that its replacement is written. Should the
        // deletion fail, both rows stay listed and the error says why; trying
        // again here would write the item a third time, so the window closes.
        try {
            // The id is formatted with mask "0" and quoted, so id 57 becomes the literal for "57".
            DB->RunOnQuery(QStringLiteral("atualiza"),
                           QStringLiteral("delete from compped where id = ")
                               + QuoteSql(Format::FormatFloat(QStringLiteral("0"), m_item.id)),
                           Exec);
        } catch (const AppError &e) {
            Dialogs::errorBox(e.message());
        }
    }
    // Reached after a written insert, and in Alter mode whether or not the delete succeeded.
    accept();
}
