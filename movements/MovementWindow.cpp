/*
 * Runs a modal dialog where the operator records a single stock movement of a product or of a kit
 * whose code starts with "/". Leaving the code field looks the item up. Leaving the type field
 * switches the layout between an entry ("1") and an exit ("0"). "Confirme" hands a snapshot of all
 * fields to confirmMovement. Each field's behaviour is kept as enter and exit hooks in two hashes
 * keyed by widget; focusMoved, fed by the application's focus changes, runs the hook of the field
 * left and then the hook of the field that really holds the focus. Lookups use the shared queries
 * on DB, which done closes whenever the dialog ends.
 */
#include "movements/MovementWindow.h"

#include "data/Clock.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "movements/InvoiceEntryWindow.h"
#include "movements/CostCentreField.h"
#include "movements/Ledger.h"
#include "movements/SeveralExitsWindow.h"
#include "registries/CustomerPicker.h"
#include "registries/SupplierPicker.h"
#include "registries/ProductPicker.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Restored by leaveCode after leaveType has replaced the caption with "Entrada" or "Saida".
const QString TypeCaption = QStringLiteral("(0) Saida / (1) Entrada");
// Mode passed to RunOnQuery for every select statement in this window.
const QString Open = QStringLiteral("open");

// Column lengths: Produtos.CODIGO, EstFic.HISTORICO, EstFic.SDATA, and an
// INTEGER code (a sign and ten digits).
constexpr int CodeLength = 14;
constexpr int HistoryLength = 30;
constexpr int LotLength = 9;
constexpr int IntegerLength = 11;

// The cost-centre list: narrow while idle, wide while the operator chooses.
constexpr int ListIdleWidth = 21;
constexpr int ListOpenWidth = 240;
// After the operator leaves the list it settles at 31 pixels, not back to the 21 it was built
// with.
constexpr int ListLeftWidth = 31;

// The object names keep the field names listed in the header; an empty hint leaves the field with
// no tooltip.
QLineEdit *makeEdit(const char *name, QWidget *parent, const QString &hint = QString())
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    return edit;
}

QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The 110-pixel minimum also covers the two bulk buttons, which are created with empty text and
// only named in prepare.
QPushButton *makeButton(const char *name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setMinimumWidth(110);
    return button;
}

// Callers that only need the test pass no value pointer.
bool wholeNumber(const QString &text, int *value = nullptr) { return Parse::tryInteger(text, value); }

} // namespace

MovementWindow::MovementWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormMovEst2"));
    setWindowTitle(QStringLiteral(".: Movimenta Estoque :."));
    setModal(true);
    Look::setFace(this);
    buildWindow();
    linkEnterChain();

    // The hooks are keyed by widget pointer, so they can only be registered after buildWindow has
    // created the widgets.
    m_onEnter.insert(m_code, [this] { enterCode(); });
    m_onExit.insert(m_code, [this] { leaveCode(); });
    m_onExit.insert(m_lot, [this] { leaveLot(); });
    m_onExit.insert(m_type, [this] { leaveType(); });
    m_onEnter.insert(m_costCentres, [this] { enterCostCentreList(); });
    m_onExit.insert(m_costCentres, [this] { leaveCostCentreList(); });
    m_onExit.insert(m_costCentre, [this] { leaveCostCentre(); });
    m_onEnter.insert(m_supplier, [this] { enterSupplier(); });
    m_onExit.insert(m_supplier, [this] { leaveSupplier(); });
    m_onEnter.insert(m_customer, [this] { enterCustomer(); });
    m_onExit.insert(m_customer, [this] { leaveCustomer(); });
    // Every focus change in the whole application arrives here; focusMoved drops those that do not
    // move between fields of this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });

    onSignal(m_findProduct, &QToolButton::clicked, this, &MovementWindow::pickProduct);
    onSignal(m_findSupplier, &QToolButton::clicked, this, &MovementWindow::pickSupplier);
    onSignal(m_findCustomer, &QToolButton::clicked, this, &MovementWindow::pickCustomer);
    onSignal(m_confirme, &QPushButton::clicked, this, &MovementWindow::confirm);
    onSignal(m_retornar, &QPushButton::clicked, this, &MovementWindow::goBack);
    onSignal(m_naoConfirmar, &QPushButton::clicked, this, &MovementWindow::discard);
    onSignal(m_entradas, &QPushButton::clicked, this, &MovementWindow::openSeveralEntries);
    onSignal(m_saidas, &QPushButton::clicked, this, &MovementWindow::openSeveralExits);

    // The first reset runs through guarded, as every hook does, so a database failure here is
    // handled in the same way as one during editing.
    guarded([this] { prepare(); });
    // The window opens in the product-code field, as if the operator had entered it.
    m_current = m_code;
    // m_current already names m_code, so focusMoved ignores the focus change this causes, and
    // enterCode runs once, explicitly, below.
    m_code->setFocus();
    guarded([this] { enterCode(); });
}

MovementWindow::~MovementWindow() = default;

// Builds the stack: the title band, the two bulk buttons, a caption-and-field grid with the stock
// figures in a third column, then the action buttons.
void MovementWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Movimenta Estoque"), Look::BandDark, this));

    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 4, 8, 0);
    m_entradas = makeButton("BitBtn4", QString(), QStringLiteral("Somente se estiver usando o contas a pagar Kestrum"),
                            this);
    m_saidas = makeButton("BitBtn5", QString(), QString(), this);
    top->addWidget(m_entradas);
    top->addWidget(m_saidas);
    top->addStretch();
    layout->addLayout(top);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(8, 4, 8, 4);
    layout->addLayout(grid);
    int row = 0;
    // caption places a label on the current row without advancing it; line fills column 1 and
    // advances, so each caption must be called before its line.
    const auto caption = [&](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        grid->addWidget(label, row, 0);
        return label;
    };
    const auto line = [&](std::initializer_list<QWidget *> widgets) {
        auto *box = new QHBoxLayout;
        for (QWidget *w : widgets)
            box->addWidget(w);
        box->addStretch();
        grid->addLayout(box, row, 1);
        ++row;
    };

    m_code = makeEdit("Edit1", this, QStringLiteral("Codigo do Produto"));
    Edits::upperCase(m_code);
    Edits::limit(m_code, CodeLength);
    m_code->setFixedWidth(130);
    m_findProduct = makeSearchButton("SpeedButton1", this);
    caption(QStringLiteral("Produto"), m_code);
    line({m_code, m_findProduct});

    // The name takes a row of its own in column 1, with no caption.
    m_name = makeLabel("Label2", QStringLiteral("Nome do Produto"), this);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    grid->addWidget(m_name, row++, 1);

    // Lots are recorded as "0" by this window: the field is laid out, not offered.
    m_lot = makeEdit("Edit8", this);
    Edits::upperCase(m_lot);
    Edits::limit(m_lot, LotLength);
    m_lot->setFixedWidth(90);
    QLabel *lotCaption = caption(QStringLiteral("Lote"), m_lot);
    line({m_lot});
    // The lot row stays in the grid while hidden. The Enter chain's helper treats a hidden field
    // as unreachable.
    m_lot->hide();
    lotCaption->hide();

    m_date = makeEdit("MaskEdit1", this, QStringLiteral("Data da movimentação"));
    // The mask gives the field the nn/nn/nn shape that prepare fills from Format::shortDate.
    // Unfilled places show as "_".
    m_date->setInputMask(QStringLiteral("00/00/99;_"));
    m_date->setFixedWidth(90);
    caption(QStringLiteral("Data"), m_date);
    line({m_date});

    m_history = makeEdit("Edit2", this, QStringLiteral("Historico da movimentação"));
    Edits::upperCase(m_history);
    Edits::limit(m_history, HistoryLength);
    m_history->setMinimumWidth(260);
    caption(QStringLiteral("Historico"), m_history);
    line({m_history});

    m_type = makeEdit("MaskEdit2", this, QStringLiteral("informe 0 para saida e 1 para entrada "));
    // A single digit place, so the text may be empty or any digit; leaveType acts only on "0" and
    // "1".
    m_type->setInputMask(QStringLiteral("0;_"));
    m_type->setFixedWidth(30);
    m_typeCaption = makeLabel("Label11", TypeCaption, this);
    caption(QStringLiteral("Cod Movimento"), m_type);
    line({m_type, m_typeCaption});

    m_quantity = makeEdit("Edit3", this,
                          QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    Edits::decimalComma(m_quantity);
    m_quantity->setFixedWidth(110);
    caption(QStringLiteral("Quantidade"), m_quantity);
    line({m_quantity});

    m_cost = makeEdit("Edit4", this,
                      QStringLiteral("Custo do produto, \"só usar a virgula para separar centavos\""));
    Edits::decimalComma(m_cost);
    m_cost->setFixedWidth(110);
    caption(QStringLiteral("Custo"), m_cost);
    line({m_cost});

    // The supplier field holds an integer code, hence the INTEGER length limit.
    m_supplier = makeEdit("Edit6", this);
    Edits::upperCase(m_supplier);
    Edits::limit(m_supplier, IntegerLength);
    m_supplier->setFixedWidth(90);
    m_findSupplier = makeSearchButton("SpeedButton2", this);
    m_supplierName = makeLabel("Label23", QStringLiteral("Nome do Fornecedor"), this);
    caption(QStringLiteral("Fornecedor"), m_supplier);
    line({m_supplier, m_findSupplier, m_supplierName});

    m_costCentre = makeEdit("Edit7", this);
    Edits::upperCase(m_costCentre);
    Edits::limit(m_costCentre, IntegerLength);
    m_costCentre->setFixedWidth(90);
    // The box itself stays narrow. Its popup view is at least 240 pixels wide so the cost-centre
    // names stay readable.
    m_costCentres = new QComboBox(this);
    m_costCentres->setObjectName(QStringLiteral("ComboBox1"));
    m_costCentres->setToolTip(QStringLiteral("Escolha um Centro de Custo"));
    m_costCentres->setFixedWidth(ListIdleWidth);
    m_costCentres->view()->setMinimumWidth(ListOpenWidth);
    m_costCentreName = makeLabel("Label16", QString(), this);
    caption(QStringLiteral("Centro de Custo"), m_costCentre);
    line({m_costCentre, m_costCentres, m_costCentreName});

    m_customer = makeEdit("Edit5", this);
    Edits::upperCase(m_customer);
    Edits::limit(m_customer, IntegerLength);
    m_customer->setFixedWidth(90);
    m_findCustomer = makeSearchButton("SpeedButton3", this);
    m_customerName = makeLabel("Label15", QString(), this);
    caption(QStringLiteral("Cliente"), m_customer);
    line({m_customer, m_findCustomer, m_customerName});

    // The stock figures beside the fields.
    auto *stock = new QGridLayout;
    // Reset to "0.0" by enterCode and filled by leaveCode from Ledger::displayedBalance.
    m_balance = makeLabel("Label13", QStringLiteral("0.0"), this);
    m_balance->setToolTip(QStringLiteral("Informa o Estoque atual do produto"));
    m_balance->setFrameShape(QFrame::Box);
    m_balance->setAlignment(Qt::AlignCenter);
    m_balance->setMinimumWidth(110);
    QFont big = m_balance->font();
    big.setBold(true);
    big.setPixelSize(18);
    m_balance->setFont(big);
    m_lotBalance = makeLabel("Label20", QStringLiteral("0.0"), this);
    m_location = makeLabel("Label5", QString(), this);
    stock->addWidget(new QLabel(QStringLiteral("Estoque Atual"), this), 0, 0);
    stock->addWidget(m_balance, 1, 0);
    auto *lotCaptionBalance = new QLabel(QStringLiteral("Estoque Lote"), this);
    stock->addWidget(lotCaptionBalance, 2, 0);
    stock->addWidget(m_lotBalance, 3, 0);
    lotCaptionBalance->hide();
    m_lotBalance->hide();
    stock->addWidget(new QLabel(QStringLiteral("Localização"), this), 4, 0);
    stock->addWidget(m_location, 5, 0);
    stock->setRowStretch(6, 1);
    // The stock column starts at grid row 2 (the lot row) and spans six rows to the right of the
    // fields.
    grid->addLayout(stock, 2, 2, 6, 1);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 0);
    m_confirme = makeButton("BitBtn1", QStringLiteral("Confirme"), QStringLiteral("Confirmar a movimentação"), this);
    m_naoConfirmar =
        makeButton("BitBtn3", QStringLiteral("Nao Confirmar"), QStringLiteral("Não confirmar a movimentação"), this);
    m_retornar = makeButton("BitBtn2", QStringLiteral("Retornar"), QStringLiteral("Retornar ao menu principal"), this);
    buttons->addWidget(m_confirme);
    buttons->addWidget(m_naoConfirmar);
    buttons->addStretch();
    buttons->addWidget(m_retornar);
    layout->addLayout(buttons);
}

// Each link's second argument is either a widget or a callable that decides the next field at the
// moment Enter is pressed.
void MovementWindow::linkEnterChain()
{
    m_enter = new EnterChain(this);
    // A field that is hidden or disabled at that moment cannot take the
    // focus: Enter then goes on to "Confirme".
    const auto to = [this](QWidget *target) {
        // Returning a closure defers the visibility and enabled test to Enter time, when leaveType
        // may have shown or hidden the target.
        return [this, target] {
            if (target->isVisibleTo(this) && target->isEnabled())
                target->setFocus(Qt::TabFocusReason);
            else
                m_confirme->setFocus(Qt::TabFocusReason);
        };
    };
    m_enter->link(m_code, m_date);
    m_enter->link(m_lot, m_date);
    m_enter->link(m_date, m_history);
    // When the type field is disabled, Enter from the history skips straight to the quantity.
    m_enter->link(m_history, [this, to] { to(m_type->isEnabled() ? m_type : m_quantity)(); });
    m_enter->link(m_type, m_quantity);
    // An exit (type "0") goes on to the cost-centre list. Anything else goes to the cost, and to
    // Confirme instead whenever the cost field is disabled.
    m_enter->link(m_quantity,
                  [this, to] { to(m_type->text() == QLatin1String("0") ? static_cast<QWidget *>(m_costCentres)
                                                                        : m_cost)(); });
    // The supplier is hidden from enterCode until leaveType shows it, so before a type is left
    // Enter here lands on Confirme.
    m_enter->link(m_cost, to(m_supplier));
    // The supplier ends the entry path, as the customer ends the exit path below.
    m_enter->link(m_supplier, m_confirme);
    m_enter->link(m_costCentres, to(m_costCentre));
    m_enter->link(m_costCentre, m_customer);
    m_enter->link(m_customer, m_confirme);
    m_enter->link(m_retornar, m_date);
}

// Traced example: the operator leaves the code field for the date with an unknown product.
// leaveCode shows a message and refocuses the code. focusWidget then equals left, so no enter hook
// runs and m_current stays on the code field. m_moving makes the focus changes raised inside a
// hook (message boxes, setFocus) pass without running further hooks.
void MovementWindow::focusMoved(QWidget *now)
{
    // Focus leaving for a message box or a search window (now outside this
    // window) and coming back to the same field is no move at all.
    if (m_moving || !now || now->window() != this || now == m_current)
        return;
    m_moving = true;
    // A QPointer reads null if the field left has been deleted meanwhile.
    QPointer<QWidget> left = m_current;
    m_current = now;
    if (left) {
        const auto exit = m_onExit.constFind(left);
        if (exit != m_onExit.constEnd())
            guarded(*exit);
    }
    // The field just left may have kept the focus (a lookup that failed) or
    // sent it elsewhere; only the field that really has it is entered.
    QWidget *target = focusWidget();
    if (target && target != left) {
        m_current = target;
        const auto enter = m_onEnter.constFind(target);
        if (enter != m_onEnter.constEnd())
            guarded(*enter);
    } else {
        // Keeping the field left as current means its exit hook runs again on the next real move
        // away from it.
        m_current = left;
    }
    m_moving = false;
}

// Resets the movement figures, sets cost centre "0" and today's date, and names the bulk buttons.
// The supplier and customer are reset by enterCode instead.
void MovementWindow::prepare()
{
    m_code->clear();
    m_history->clear();
    m_quantity->clear();
    m_cost->clear();
    m_costCentre->setText(QStringLiteral("0"));
    m_date->setText(Format::shortDate(Clock::today()));
    m_type->clear();
    m_entradas->setText(QStringLiteral("Entrada Varios Itens"));
    m_saidas->setText(QStringLiteral("Saida Varios Itens"));
    fillCostCentres();
}

void MovementWindow::fillCostCentres() { CostCentreField::fill(m_costCentres); }

// Undoes what the previous product and type left behind. The supplier and cost-centre rows are
// hidden until leaveType shows them, and the type and cost are re-enabled, since an exit disables
// the cost.
void MovementWindow::enterCode()
{
    m_location->clear();
    m_customerName->clear();
    m_costCentreName->clear();
    m_findSupplier->hide();
    m_findCustomer->hide();
    m_supplier->clear();
    m_customer->clear();
    m_costCentre->hide();
    m_costCentres->hide();
    m_supplier->hide();
    m_balance->setText(QStringLiteral("0.0"));
    m_type->setEnabled(true);
    m_cost->setEnabled(true);
}

// Runs the shared "fornecedor" query and reads NOME from DB->Fornecedor. Callers test
// Fornecedor.isEmpty() afterwards to learn whether the code exists.
QString MovementWindow::supplierName(int code)
{
    DB->RunOnQuery(QStringLiteral("fornecedor"),
                      QStringLiteral("select * from fornecedor where codigo = ")
                          + QuoteSql(Format::FormatFloat(QStringLiteral("0"), code)),
                      Open);
    return DB->Fornecedor.text(QStringLiteral("NOME"));
}

// Each leave first has the Ledger normalise lots, then clears the figures typed for the previous
// item before deciding between a product and a "/" kit.
void MovementWindow::leaveCode()
{
    Ledger::normalizeLots(*DB);
    m_typeCaption->setText(TypeCaption);
    m_history->clear();
    m_quantity->clear();
    m_cost->clear();
    m_type->clear();
    // The normalised code is written back, so the confirmation and the balance lookup read the
    // same text.
    m_code->setText(NormalizeProductCode(m_code->text()));
    const QString code = m_code->text();

    if (!code.startsWith(QLatin1Char('/'))) {
        // The query runs even for an empty code, before the emptiness test below.
        DB->RunOnQuery(QStringLiteral("produtos"),
                          QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(code), Open);
        // An empty code is no error: no message is shown, and focus moves to Retornar.
        if (code.isEmpty()) {
            m_retornar->setFocus();
            return;
        }
        const SharedQuery &product = DB->Produtos;
        // On a miss the focus returns to the code field, which focusMoved treats as staying put.
        if (product.isEmpty()) {
            Dialogs::message(MovementTexts::ProductNotFound);
            m_code->setFocus();
            return;
        }
        const QString location = product.text(QStringLiteral("LOCACAO"));
        m_name->setText(product.text(QStringLiteral("NOME")));
        // The cost is shown with four decimals, trimmed of surrounding spaces.
        m_cost->setText(Format::FormatFloat(QStringLiteral("0.0000"), product.number(QStringLiteral("CUSTO"))).trimmed());
        m_supplier->setText(product.text(QStringLiteral("FORNECEDOR")));
        // Remembered so that leaveSupplier can put it back over an unknown supplier typed later.
        m_productSupplier = m_supplier->text();
        m_supplierName->clear();
        // The name is looked up only when the product carries a supplier, read as an integer code.
        if (!m_supplier->text().trimmed().isEmpty())
            m_supplierName->setText(supplierName(product.integer(QStringLiteral("FORNECEDOR"))));
        m_balance->setText(Format::FormatFloat(QStringLiteral("0.#"), Ledger::displayedBalance(*DB, code)));
        m_location->setText(location);
        return;
    }

    // A kit: its code as typed, the same form the confirmation moves.
    DB->RunOnQuery(QStringLiteral("kitmaster"),
                      QStringLiteral("select * from kitmaster where codigo = ") + QuoteSql(kitCodeOf(code)), Open);
    const SharedQuery &kit = DB->KitMaster;
    if (kit.isEmpty()) {
        Dialogs::message(MovementTexts::ProductNotFound);
        m_code->setFocus();
        return;
    }
    // The "[KIT] " prefix marks a kit in the name label; its cost comes from VALOT.
    m_name->setText(QStringLiteral("[KIT] ") + kit.text(QStringLiteral("NOME")));
    m_cost->setText(Format::FormatFloat(QStringLiteral("0.0000"), kit.number(QStringLiteral("VALOT"))).trimmed());
    m_supplier->clear();
    m_productSupplier.clear();
}

void MovementWindow::leaveLot()
{
    // Fills the hidden lot-balance label from the Ledger for the code and lot currently typed.
    m_lotBalance->setText(
        Format::FormatFloat(QStringLiteral("0.0"), Ledger::lotBalance(*DB, m_code->text(), m_lot->text())));
}

// "1" shows the entry fields and hides the cost-centre row. "0" disables the cost and shows both
// the cost centre and the supplier. Any other text (empty, or 2 to 9) puts the focus back on the
// type.
void MovementWindow::leaveType()
{
    const QString type = m_type->text();
    if (type == QLatin1String("1")) {
        m_typeCaption->setText(QStringLiteral("Entrada"));
        m_cost->show();
        m_supplier->show();
        m_findSupplier->show();
        m_costCentre->hide();
        m_costCentres->hide();
    } else if (type == QLatin1String("0")) {
        m_typeCaption->setText(QStringLiteral("Saida"));
        // An exit is valued at the product's cost, shown but not typed.
        m_cost->setEnabled(false);
        m_costCentre->show();
        m_costCentres->show();
        m_supplier->show();
        m_findSupplier->show();
    } else {
        m_type->setFocus();
    }
}

// Widened while the operator chooses, so the chosen text is not cut off in the box itself.
void MovementWindow::enterCostCentreList() { m_costCentres->setFixedWidth(ListOpenWidth); }

void MovementWindow::leaveCostCentreList()
{
    m_costCentres->setFixedWidth(ListLeftWidth);
    // The list and the code field go to CostCentreField::takeChosen once the box is narrowed
    // again.
    CostCentreField::takeChosen(m_costCentres, m_costCentre);
}

void MovementWindow::leaveCostCentre() { CostCentreField::lookUp(m_costCentre, m_costCentreName); }

void MovementWindow::enterSupplier() { m_findSupplier->show(); }

// Example: typed "ABC" fails the whole-number test, so the field shows "0" and supplier 0 is
// looked up. If it is not found, a message appears, the product's own supplier is put back and the
// focus stays here. The name label takes whatever NOME the query returned.
void MovementWindow::leaveSupplier()
{
    int code = 0;
    if (!wholeNumber(m_supplier->text(), &code))
        m_supplier->setText(QStringLiteral("0"));
    const QString name = supplierName(code);
    if (DB->Fornecedor.isEmpty()) {
        Dialogs::message(MovementTexts::SupplierNotFound);
        m_supplier->setText(m_productSupplier);
        m_supplier->setFocus();
    }
    m_supplierName->setText(name);
}

void MovementWindow::enterCustomer() { m_findCustomer->show(); }

void MovementWindow::leaveCustomer()
{
    // Anything that is not a whole number, empty included, becomes customer 0 before the lookup.
    if (!wholeNumber(m_customer->text()))
        m_customer->setText(QStringLiteral("0"));
    DB->RunOnQuery(QStringLiteral("clientes"),
                      QStringLiteral("select * from clientes where codigo = ") + QuoteSql(m_customer->text().trimmed()),
                      Open);
    if (!DB->Clientes.isEmpty()) {
        m_customerName->setText(DB->Clientes.text(QStringLiteral("NOME")));
        return;
    }
    // An unknown customer opens the customer search straight away rather than just refocusing the
    // field.
    Dialogs::message(MovementTexts::CustomerNotFound);
    pickCustomer();
}

void MovementWindow::pickProduct()
{
    // The picker leaves its choice in SelectedCode. The product is re-read so that the code and
    // name shown come from the Produtos row.
    ShowModalForm<ProductPicker>(this);
    DB->RunOnQuery(QStringLiteral("produtos"),
                      QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(SelectedCode), Open);
    m_code->setText(DB->Produtos.text(QStringLiteral("CODIGO")));
    m_name->setText(DB->Produtos.text(QStringLiteral("NOME")));
    // Refocusing the code field means that leaving it later runs leaveCode with the full lookup,
    // balance and supplier included.
    m_code->setFocus();
}

void MovementWindow::pickSupplier()
{
    ShowModalForm<SupplierPicker>(this);
    // The supplier name is only filled when the focus later leaves this field and leaveSupplier
    // runs.
    m_supplier->setText(SelectedCode);
    m_supplier->setFocus();
}

void MovementWindow::pickCustomer()
{
    ShowModalForm<CustomerPicker>(this);
    m_customer->setText(SelectedCode);
    // The search worked on the customers query: the name comes from the code chosen.
    m_customerName->clear();
    // A selection that is not a whole number skips the query and leaves the name empty.
    if (wholeNumber(SelectedCode)) {
        DB->RunOnQuery(QStringLiteral("clientes"),
                          QStringLiteral("select * from clientes where codigo = ") + QuoteSql(SelectedCode.trimmed()),
                          Open);
        m_customerName->setText(DB->Clientes.text(QStringLiteral("NOME")));
    }
    m_customer->setFocus();
}

// Labels are included as well as edits, so the confirmation sees the displayed balance and product
// name.
MovementFields MovementWindow::fields() const
{
    MovementFields f;
    f.code = m_code->text();
    f.lot = m_lot->text();
    f.date = m_date->text();
    f.history = m_history->text();
    f.type = m_type->text();
    f.quantity = m_quantity->text();
    f.cost = m_cost->text();
    f.supplier = m_supplier->text();
    f.costCentre = m_costCentre->text();
    f.customer = m_customer->text();
    f.balance = m_balance->text();
    f.lotBalance = m_lotBalance->text();
    f.productName = m_name->text();
    return f;
}

void MovementWindow::setFields(const MovementFields &f)
{
    m_code->setText(f.code);
    m_lot->setText(f.lot);
    m_date->setText(f.date);
    m_history->setText(f.history);
    m_type->setText(f.type);
    m_quantity->setText(f.quantity);
    m_cost->setText(f.cost);
    m_supplier->setText(f.supplier);
    m_costCentre->setText(f.costCentre);
    m_customer->setText(f.customer);
    m_balance->setText(f.balance);
    m_lotBalance->setText(f.lotBalance);
    m_name->setText(f.productName);
}

void MovementWindow::confirm()
{
    // confirmMovement works on this copy. setFields then writes back whatever it changed, on
    // success and on failure alike.
    MovementFields f = fields();
    ConfirmResult result;
    try {
        result = confirmMovement(*DB, f);
    } catch (...) {
        // What was repaired before the failure stays repaired on screen.
        setFields(f);
        // The exception is re-raised after the screen is updated, so the caller still sees the
        // failure.
        throw;
    }
    setFields(f);
    // A repaired movement leaves the supplier search button hidden.
    if (result.repaired)
        m_findSupplier->hide();
    // If the focus was elsewhere (usually on Confirme after the click), focusMoved runs enterCode
    // here. That clears the supplier, customer and cost-centre rows for the next movement.
    m_code->setFocus();
}

// close ends the dialog through done, which closes the shared queries.
void MovementWindow::goBack() { close(); }

// Unlike prepare, this leaves the date empty and does not touch the supplier, customer or cost
// centre.
void MovementWindow::discard()
{
    m_code->clear();
    m_history->clear();
    m_quantity->clear();
    m_cost->clear();
    m_date->clear();
    m_type->clear();
    m_code->setFocus();
}

// Both bulk windows run modally over this one.
void MovementWindow::openSeveralEntries() { ShowModalForm<InvoiceEntryWindow>(this); }

void MovementWindow::openSeveralExits() { ShowModalForm<SeveralExitsWindow>(this); }

void MovementWindow::done(int result)
{
    // Runs however the dialog ends (accept, reject or close), and only when a database object
    // exists.
    if (DB)
        DB->CloseSharedQueries();
    QDialog::done(result);
}
