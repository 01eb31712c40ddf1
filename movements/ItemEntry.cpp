/*
 * Builds and runs the one-item entry line of a several-item movement window: a code field with
 * product search, name and balance labels, quantity, cost and sale fields, the two item buttons,
 * and under them the item grid and its cost total. build must run before connect, because connect
 * wires the widgets that build creates and leaves null until then. Leaving the code reads the
 * product into the shared "produtos" query, calls productRead if it is set, and fills the name,
 * the balance (from the Balance callback), the cost and the sale price. Confirming hands the
 * fields' texts to ItemList::addTyped, writes back the cost and sale texts it may have repaired,
 * and on success refreshes the total. Product choice from the picker arrives through the global
 * SelectedCode.
 */
#include "movements/ItemEntry.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "movements/ItemList.h"
#include "registries/ProductPicker.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/FieldHooks.h"
#include "ui/Guard.h"
#include "ui/ShowModal.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Mode passed to RunOnQuery for the selects here, which leave the shared query open for reading.
const QString Open = QStringLiteral("open");

constexpr int CodeLength = 14; // Produtos.CODIGO

// A bold, named label parented to the window, so Qt deletes it with the window.
QLabel *makeName(const char *name, const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    return label;
}

} // namespace

// The entry is a child of the window and lives as long as it; every widget pointer stays null
// until build runs.
ItemEntry::ItemEntry(QDialog *window, ItemList *items, Balance balance)
    : QObject(window), m_window(window), m_items(items), m_balance(std::move(balance))
{
}

void ItemEntry::build(QVBoxLayout *body)
{
    QWidget *parent = m_window;
    QFont bold = parent->font();
    bold.setBold(true);
    // Each caption is parented to its field's parent and set as the field's buddy.
    const auto caption = [](QGridLayout *grid, const QString &text, QWidget *buddy, int row, int column) {
        auto *label = new QLabel(text, buddy->parentWidget());
        label->setBuddy(buddy);
        grid->addWidget(label, row, column);
    };

    // ---- the item being typed
    auto *itemBox = new QGridLayout;
    code = makeField("Edit1", parent, 130, QStringLiteral("Codigo do Produto"));
    Edits::upperCase(code);
    Edits::limit(code, CodeLength);
    findProduct = makeSearchButton("SpeedButton1", parent);
    name = makeName("Label2", QString(), bold, parent);
    name->setMinimumWidth(260);
    balance = makeName("Label15", QString(), bold, parent);
    quantity = makeField("Edit3", parent, 100,
                         QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    Edits::decimalComma(quantity);
    cost = makeField("Edit5", parent, 100,
                     QStringLiteral("Valor de venda do produto, \"só usar a virgula para separar centavos\""));
    Edits::decimalComma(cost);
    sale = makeField("Edit4", parent, 100);
    Edits::decimalComma(sale);
    confirme = makeButton("BitBtn1", QStringLiteral("&Confirme"), parent);
    estornar = makeButton("BitBtn2", QStringLiteral("&Estornar"), parent);

    // Row 0 holds captions over columns 0, 2, 3 and 4; the name column has none. Row 1 holds the
    // fields, and row 2 holds the balance under the name and the buttons spanning columns 2 to 4.
    caption(itemBox, QStringLiteral("Produto"), code, 0, 0);
    caption(itemBox, QStringLiteral("Quantidade"), quantity, 0, 2);
    caption(itemBox, QStringLiteral("Custo"), cost, 0, 3);
    caption(itemBox, QStringLiteral("Venda"), sale, 0, 4);
    auto *codeLine = new QHBoxLayout;
    codeLine->addWidget(code);
    codeLine->addWidget(findProduct);
    itemBox->addLayout(codeLine, 1, 0);
    itemBox->addWidget(name, 1, 1);
    itemBox->addWidget(quantity, 1, 2);
    itemBox->addWidget(cost, 1, 3);
    itemBox->addWidget(sale, 1, 4);
    itemBox->addWidget(balance, 2, 1);
    auto *itemButtons = new QHBoxLayout;
    itemButtons->addWidget(confirme);
    itemButtons->addWidget(estornar);
    itemButtons->addStretch();
    itemBox->addLayout(itemButtons, 2, 2, 1, 3);
    // Only the name column stretches, so extra width goes to the product's name.
    itemBox->setColumnStretch(1, 1);
    body->addLayout(itemBox);

    // ---- the list
    grid = makeItemGrid(m_items, parent);
    grid->setMinimumSize(640, 200);
    // Stretch factor 1 gives the grid all extra height.
    body->addWidget(grid, 1);
    auto *totalLine = new QHBoxLayout;
    totalLine->addStretch();
    totalLine->addWidget(new QLabel(QStringLiteral("Total Custo"), parent));
    // Shows StartTotal until the first showTotal.
    total = makeName("Label7", ItemTexts::StartTotal, bold, parent);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setFrameShape(QFrame::Panel);
    total->setFrameShadow(QFrame::Sunken);
    total->setMinimumWidth(110);
    totalLine->addWidget(total);
    body->addLayout(totalLine);
}

void ItemEntry::connect(FieldHooks *hooks, EnterChain *enter)
{
    // Entering the code starts a new item; leaving it looks the product up; leaving the cost may
    // copy it into the sale price.
    hooks->onEnter(code, [this] { enterCode(); });
    hooks->onLeave(code, [this] { leaveCode(); });
    hooks->onLeave(cost, [this] { leaveCost(); });

    // Enter walks code, quantity, cost, sale, then the confirm button.
    enter->link(code, quantity);
    enter->link(quantity, cost);
    enter->link(cost, sale);
    enter->link(sale, confirme);

    onSignal(findProduct, &QToolButton::clicked, this, &ItemEntry::pickProduct);
    onSignal(confirme, &QPushButton::clicked, this, &ItemEntry::confirm);
    onSignal(estornar, &QPushButton::clicked, this, &ItemEntry::removeItem);
}

void ItemEntry::showTotal() { total->setText(m_items->totalText()); }

// Only code, quantity, cost and name are emptied here; the sale price and the balance label keep
// their texts.
void ItemEntry::clear()
{
    total->setText(ItemTexts::StartTotal);
    for (QLineEdit *field : {code, quantity, cost})
        field->clear();
    name->clear();
}

// Runs on every focus entry, so each setFocus on the code in this class also empties the line.
void ItemEntry::enterCode()
{
    // A new item starts here; the sale price stays for products sold alike.
    code->clear();
    quantity->clear();
    cost->clear();
    name->clear();
    balance->clear();
}

void ItemEntry::leaveCode()
{
    // The code is normalized first; an empty result skips the lookup and leaves the other fields
    // empty as enterCode left them.
    code->setText(NormalizeProductCode(code->text()));
    const QString typed = code->text();
    if (typed.isEmpty())
        return;
    try {
        // The product lands in the shared DB->Produtos, which productRead also sees before cost
        // and sale are set.
        DB->RunOnQuery(QStringLiteral("produtos"),
                       QStringLiteral("select * from produtos where codigo = ") + QuoteSql(typed), Open);
        const SharedQuery &product = DB->Produtos;
        if (product.isEmpty()) {
            Dialogs::message(Texts::ProductNotFound);
            // Refocusing the code runs enterCode, so the unknown code is cleared with the rest of
            // the line.
            code->setFocus();
            return;
        }
        name->setText(product.text(QStringLiteral("NOME")));
        if (productRead)
            productRead(product);
        const double productCost = product.number(QStringLiteral("CUSTO"));
        const double productSale = product.number(QStringLiteral("VALOR"));
        balance->setText(QStringLiteral("Estoque..: ")
                         + Format::FormatFloat(QStringLiteral("0.0"), m_balance(*DB, typed)));
        cost->setText(Format::FormatFloat(QStringLiteral("0.00"), productCost));
        sale->setText(Format::FormatFloat(QStringLiteral("0.00"), productSale));
    } catch (const AppError &) {
        // what could not be read is left as it was
    }
}

// Reads the company row again each time the cost is left.
void ItemEntry::leaveCost()
{
    DB->RunOnQuery(QStringLiteral("empresa"), QStringLiteral("select * from empresa"), Open);
    // The company sells at cost: the sale price follows what was typed.
    double typed = 0;
    // When VENDA is nonzero and the cost parses, the sale price takes the typed cost; text that
    // does not parse leaves the sale price as it was.
    if (DB->Empresa.integer(QStringLiteral("VENDA")) != 0 && Parse::tryNumber(cost->text(), &typed))
        sale->setText(Format::FormatFloat(QString(), typed));
}

void ItemEntry::pickProduct()
{
    // The picker reports its choice through the global SelectedCode; an empty code ends here with
    // nothing changed.
    ShowModalForm<ProductPicker>(m_window);
    if (SelectedCode.isEmpty())
        return;
    // Entering the field starts a new item: it comes first, then the product chosen.
    code->setFocus();
    DB->RunOnQuery(QStringLiteral("produtos"),
                   QStringLiteral("select * from produtos where codigo = ") + QuoteSql(SelectedCode), Open);
    // Only the code and name are set here; cost, sale and balance are filled by leaveCode once
    // focus leaves the code field.
    code->setText(SelectedCode);
    name->setText(DB->Produtos.text(QStringLiteral("NOME")));
}

void ItemEntry::confirm()
{
    // The name is the label's text, not a fresh read of the product.
    TypedItem typed{code->text(), name->text(), quantity->text(), cost->text(), sale->text()};
    const ItemList::Added added = m_items->addTyped(*DB, typed);
    // addTyped may turn a cost or sale price that is not a number into "0"; the repaired texts are
    // shown even when the item is refused.
    cost->setText(typed.cost);
    sale->setText(typed.salePrice);
    // On a refusal the focus stays where it is, so the operator can correct the field.
    if (added != ItemList::Added::Added)
        return;
    showTotal();
    grid->scrollToBottom();
    code->setFocus();
}

void ItemEntry::removeItem()
{
    // With no current row the row is -1; removeAsked still asks first and then removes nothing.
    // The total is redrawn either way.
    m_items->removeAsked(grid->currentIndex().row());
    showTotal();
}
