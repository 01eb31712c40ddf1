/*
 * Runs a modal dialog that records several stock exits under one document header: document, order,
 * date, history, cost centre and customer. ItemEntry builds and manages the item list area and
 * shares the FieldHooks and EnterChain set up here. "Processar Saida" makes ItemList::process call
 * writeRow once per item, inserting one EstFic row each, and clears the form only when every item
 * was written. "Imprimir" previews an exit-order report built from the same item list and the
 * header. done closes the shared queries once.
 */
#include "movements/SeveralExitsWindow.h"

#include "data/Clock.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "movements/ItemEntry.h"
#include "movements/CostCentreField.h"
#include "movements/Ledger.h"
#include "movements/MovementConfirm.h"
#include "registries/CustomerPicker.h"
#include "reports/GoodsExitOrderReport.h"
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

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Modes passed to RunOnQuery: Open for selects, Exec for the inserts.
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");

// EstFic.HISTORICO, and an INTEGER code (a sign and ten digits).
constexpr int HistoryLength = 30;
constexpr int IntegerLength = 11;

// The cost-centre list: narrow beside its code, wide while the operator chooses.
constexpr int ListOpenWidth = 210;
// Width of the closed box beside its code, both at build time and after a choice; it widens to 210
// while open.
constexpr int ListLeftWidth = 31;

QLabel *makeName(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Only tests; no caller here needs the parsed value.
bool wholeNumber(const QString &text) { return Parse::tryInteger(text); }

} // namespace

SeveralExitsWindow::SeveralExitsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormNFSaida"));
    setWindowTitle(QStringLiteral(".: Saida de Diversos Itens :."));
    setModal(true);
    Look::setFace(this);
    // The item list and the entry must exist before buildWindow, which lays the entry out through
    // m_entry->build.
    m_items = new ItemList(this);
    // What is in stock now, whatever the dates: the operator sees what leaves.
    m_entry = new ItemEntry(this, m_items, &Ledger::displayedBalance);
    buildWindow();

    // The hooks are registered after buildWindow because they are keyed on the widgets it creates.
    m_hooks = new FieldHooks(this);
    m_hooks->onEnter(m_costCentres, [this] { enterCostCentreList(); });
    m_hooks->onLeave(m_costCentres, [this] { leaveCostCentreList(); });
    m_hooks->onLeave(m_costCentre, [this] { leaveCostCentre(); });
    m_hooks->onLeave(m_customer, [this] { leaveCustomer(); });

    auto *enter = new EnterChain(this);
    enter->link(m_document, m_date);
    enter->link(m_date, m_history);
    enter->link(m_history, m_costCentre);
    enter->link(m_costCentre, m_customer);
    // Enter from the customer passes into the item entry's code field. The order field is not in
    // the chain, so Enter from the document goes straight to the date.
    enter->link(m_customer, m_entry->code);
    enter->link(m_costCentres, m_costCentre);
    // The entry adds its own hooks and Enter links to the same hook set and chain.
    m_entry->connect(m_hooks, enter);

    onSignal(m_findCustomer, &QToolButton::clicked, this, &SeveralExitsWindow::pickCustomer);
    onSignal(m_processar, &QPushButton::clicked, this, &SeveralExitsWindow::process);
    onSignal(m_imprimir, &QPushButton::clicked, this, &SeveralExitsWindow::printOrder);
    onSignal(m_retornar, &QPushButton::clicked, this, [this] { reject(); });

    // Cost centre "0" is the default before the list is filled; process and writeRow also fall
    // back to it.
    m_costCentre->setText(QStringLiteral("0"));
    guarded([this] { fillCostCentres(); });
    // The focus starts in the document field.
    m_hooks->start(m_document);
}

SeveralExitsWindow::~SeveralExitsWindow() = default;

void SeveralExitsWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Saidas diversos Itens"), Look::BandDark, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body, 1);

    QFont bold = font();
    bold.setBold(true);
    // Labels take the buddy's parent, so each caption lives inside the group box with its field.
    const auto caption = [](QGridLayout *grid, const QString &text, QWidget *buddy, int row, int column) {
        auto *label = new QLabel(text, buddy->parentWidget());
        label->setBuddy(buddy);
        grid->addWidget(label, row, column);
    };

    // ---- the document
    auto *headerBox = new QGroupBox(QStringLiteral("| Saida de Mercadoria l |"), this);
    auto *header = new QGridLayout(headerBox);
    m_document = makeField("Edit7", headerBox, 100);
    Edits::upperCase(m_document);
    Edits::limit(m_document, IntegerLength);
    m_order = makeField("Edit8", headerBox, 90);
    Edits::limit(m_order, IntegerLength);
    m_date = makeField("MaskEdit1", headerBox, 90, QStringLiteral("Data da movimentação"));
    m_date->setInputMask(QStringLiteral("00/00/99;_"));
    m_history = makeField("Edit2", headerBox, 260, QStringLiteral("Historico da movimentação"));
    Edits::upperCase(m_history);
    // What goes past the ledger's history column could never be kept.
    Edits::limit(m_history, HistoryLength);

    m_costCentre = makeField("Edit9", headerBox, 70);
    Edits::limit(m_costCentre, IntegerLength);
    m_costCentres = new QComboBox(headerBox);
    m_costCentres->setObjectName(QStringLiteral("ComboBox1"));
    m_costCentres->setToolTip(QStringLiteral("Escolha um Centro de Custo"));
    m_costCentres->setFixedWidth(ListLeftWidth);
    m_costCentres->view()->setMinimumWidth(ListOpenWidth);
    // Starts as "+" until leaveCostCentre looks a name up.
    m_costCentreName = makeName("Label16", QStringLiteral("+"), headerBox);
    m_costCentreName->setFont(bold);
    m_customer = makeField("Edit6", headerBox, 90);
    Edits::upperCase(m_customer);
    Edits::limit(m_customer, IntegerLength);
    m_findCustomer = makeSearchButton("SpeedButton2", headerBox);
    m_customerName = makeName("Label4", QStringLiteral("Cliente"), headerBox);
    m_customerName->setFont(bold);

    caption(header, QStringLiteral("Documento"), m_document, 0, 0);
    caption(header, QStringLiteral("Pedido Numero"), m_order, 0, 1);
    caption(header, QStringLiteral("Data"), m_date, 0, 2);
    caption(header, QStringLiteral("Histórico"), m_history, 0, 3);
    header->addWidget(m_document, 1, 0);
    header->addWidget(m_order, 1, 1);
    header->addWidget(m_date, 1, 2);
    header->addWidget(m_history, 1, 3);
    caption(header, QStringLiteral("Centro de Custo"), m_costCentre, 2, 0);
    caption(header, QStringLiteral("Cliente"), m_customer, 2, 2);
    auto *centreLine = new QHBoxLayout;
    centreLine->addWidget(m_costCentre);
    centreLine->addWidget(m_costCentres);
    centreLine->addWidget(m_costCentreName, 1);
    header->addLayout(centreLine, 3, 0, 1, 2);
    auto *customerLine = new QHBoxLayout;
    customerLine->addWidget(m_customer);
    customerLine->addWidget(m_findCustomer);
    customerLine->addWidget(m_customerName, 1);
    header->addLayout(customerLine, 3, 2, 1, 3);
    header->setColumnStretch(4, 1);
    body->addWidget(headerBox);

    m_entry->build(body);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 0);
    m_processar = makeButton("BitBtn3", QStringLiteral("&Processar Saida"), this);
    m_imprimir = makeButton("BitBtn4", QStringLiteral("&Imprimir"), this);
    m_retornar = makeButton("BitBtn5", QStringLiteral("&Retornar"), this);
    bottom->addWidget(m_processar);
    bottom->addWidget(m_imprimir);
    bottom->addStretch();
    bottom->addWidget(m_retornar);
    layout->addLayout(bottom);
}

void SeveralExitsWindow::fillCostCentres() { CostCentreField::fill(m_costCentres); }

// ---------------------------------------------------------------- the header

void SeveralExitsWindow::enterCostCentreList() { m_costCentres->setFixedWidth(ListOpenWidth); }

void SeveralExitsWindow::leaveCostCentreList()
{
    m_costCentres->setFixedWidth(ListLeftWidth);
    CostCentreField::takeChosen(m_costCentres, m_costCentre);
}

void SeveralExitsWindow::leaveCostCentre() { CostCentreField::lookUp(m_costCentre, m_costCentreName); }

void SeveralExitsWindow::leaveCustomer()
{
    // Customer codes are whole numbers: anything else (an empty field too) is
    // customer 0, which the database can compare with its integer column.
    if (!wholeNumber(m_customer->text()))
        m_customer->setText(QStringLiteral("0"));
    DB->RunOnQuery(QStringLiteral("clientes"),
                   QStringLiteral("select * from clientes where codigo = ") + QuoteSql(m_customer->text().trimmed()),
                   Open);
    // The focus returns to the field, yet the name label is still set from the empty query.
    if (DB->Clientes.isEmpty()) {
        Dialogs::message(MovementTexts::CustomerNotFound);
        m_customer->setFocus();
    }
    m_customerName->setText(DB->Clientes.text(QStringLiteral("NOME")));
}

void SeveralExitsWindow::pickCustomer()
{
    // The focus goes back to the customer field, so leaving it runs leaveCustomer, which fills the
    // name.
    ShowModalForm<CustomerPicker>(this);
    m_customer->setText(SelectedCode);
    m_customer->setFocus();
}

// ---------------------------------------------------------------- writing the document

void SeveralExitsWindow::writeRow(const ListItem &item)
{
    // Run once per item by ItemList::process. The header is normalised on each call, so every row
    // carries a numeric document and customer even if process has not normalised them.
    if (!wholeNumber(m_document->text()))
        m_document->setText(QStringLiteral("0"));
    if (!wholeNumber(m_customer->text()))
        m_customer->setText(QStringLiteral("0"));
    // The trimmed document is used twice: as the NFiscal number and inside the history through
    // documentHistory.
    const QString document = m_document->text().trimmed();
    // entrada, sdata and pedido stay null: an exit row enters nothing, and the
    // lot normalisation gives it lot "0" later.
    const QStringList lines = {
        QStringLiteral("insert into EstFic (id,codigo,data,NFiscal,Historico,saida,ccusto,valor,cliente)  values ("),
        QStringLiteral("GEN_ID(ESTFIC,1),"),
        QuoteSql(item.code) + QLatin1Char(','),
        SqlDate(m_date->text()) + QLatin1Char(','),
        QuoteSql(SqlNumber(Parse::number(document))) + QLatin1Char(','),
        QuoteSql(documentHistory(document, m_history->text())) + QLatin1Char(','),
        QuoteSql(SqlNumber(item.quantity)) + QLatin1Char(','),
        QuoteSql(SqlNumber(Parse::number(m_costCentre->text()))) + QLatin1Char(','),
        QuoteSql(SqlNumber(item.value)) + QLatin1Char(','),
        QuoteSql(SqlNumber(Parse::number(m_customer->text()))) + QLatin1Char(')'),
    };
    // The lines form one insert, joined by newlines. Firebird's GEN_ID(ESTFIC,1) gives each row
    // the next value of that generator as its id.
    DB->RunOnQuery(QStringLiteral("atualiza"), lines.join(QLatin1Char('\n')), Exec);
}

void SeveralExitsWindow::process()
{
    // The header is made valid before any row is written: non-numeric cost centre and customer
    // become "0", and a date IsDateText does not accept becomes today.
    if (!wholeNumber(m_costCentre->text()))
        m_costCentre->setText(QStringLiteral("0"));
    if (!wholeNumber(m_customer->text()))
        m_customer->setText(QStringLiteral("0"));
    if (IsDateText(m_date->text()) != QLatin1String("S"))
        m_date->setText(Format::shortDate(Clock::today()));

    // Rows are written in list order; the outcome tells whether every item was written and whether
    // any failed.
    const ItemList::Outcome outcome = m_items->process([this](const ListItem &item) { writeRow(item); });
    if (!wholeNumber(m_order->text()))
        m_order->setText(QStringLiteral("0"));
    // Example: three items with the second failing leaves complete() false, so the header stays
    // and the total is redrawn. anyFailure then reports the message.
    if (outcome.complete()) {
        // The cost centre and the sale price stay for the next document.
        m_entry->clear();
        // The order number is not cleared, nor the cost centre.
        for (QLineEdit *field : {m_history, m_customer, m_document, m_date})
            field->clear();
    } else {
        // The items not written stay, under the header they belong to.
        m_entry->showTotal();
    }
    if (outcome.anyFailure())
        Dialogs::errorBox(outcome.message());
}

// The report reads the current item list and header fields; nothing is written to the database
// here.
void SeveralExitsWindow::printOrder()
{
    if (!wholeNumber(m_customer->text()))
        m_customer->setText(QStringLiteral("0"));
    const QString customer = m_customer->text().trimmed();
    GoodsExitOrderReport report(m_items);
    report.setTitle(QStringLiteral("ORDEM DE SAIDA DE MERCADORIA"));
    report.setQuantityTitle(QStringLiteral("Saida"));
    report.setCostCentreLine(QStringLiteral("C CUSTO: ") + m_costCentre->text().trimmed() + QLatin1Char(' ')
                             + m_costCentreName->text());
    report.setObservation(m_history->text() + QStringLiteral("  Doc:") + m_document->text() + QStringLiteral(" Pedido:")
                          + m_order->text());
    const QDateTime now = Clock::now();
    // The date line uses the current clock time, not the document date typed in the header.
    report.setDateLine(QStringLiteral("DATA:") + Format::shortDate(now.date()) + QStringLiteral(" Hora:")
                       + Format::longTime(now.time()));
    DB->RunOnQuery(QStringLiteral("clientes"), QStringLiteral("select * from clientes where codigo = ") + QuoteSql(customer),
                   Open);
    // An unknown customer leaves the form's own "CLIENTE" and "Almoxarife".
    if (!DB->Clientes.isEmpty()) {
        const QString name = DB->Clientes.text(QStringLiteral("NOME"));
        report.setCustomerLine(QStringLiteral("CLIENTE: ") + customer + QLatin1Char(' ') + name);
        report.setSecondSignature(name);
    }
    ReportOutput::preview(report.generate(), this);
}

// m_closed makes the shared queries close only once, however many times done is called.
void SeveralExitsWindow::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        if (DB)
            guarded([] { DB->CloseSharedQueries(); });
    }
    QDialog::done(result);
}
