/*
 * Provides the selection window shared by the entry and exit listings, plus two helpers their
 * statements use. The window is driven by a Config: statement builds the SQL from the invoice and
 * the dates, makeLayout wraps the query's rows in a report, and periodText gives the period the
 * report prints. print checks the dates, disables the print button, opens the statement on
 * DB->Atualiza, previews the layout and accepts the window. FieldHooks enables the button again
 * when either date field is entered.
 */
#include "reports/MovementListing.h"

#include "data/Database.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "reports/engine/ReportEngine.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/FieldHooks.h"
#include "ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// EstFic.NFISCAL is an INTEGER: a sign and ten digits.
constexpr int InvoiceLength = 11;

} // namespace

namespace MovementListing {

// Only a "0" means every invoice; an empty field trims to "", so it does not.
bool allInvoices(const QString &invoice) { return invoice.trimmed() == QLatin1String("0"); }

// The column name is inserted as given, and the condition starts with " and", so it must follow an
// existing where clause.
QString periodCondition(const QString &column, const QString &first, const QString &last)
{
    const QString from = SqlDate(first);
    const QString to = SqlDate(last);
    return QStringLiteral(" and ( ") + column + QStringLiteral(" between cast(") + from
           + QStringLiteral("as date) and cast(") + to + QStringLiteral(" as date))");
}

} // namespace MovementListing

MovementListingWindow::MovementListingWindow(QWidget *parent, const Config &config)
    : ReportWindow(parent, config.caption, config.stripTitle), m_config(config)
{
    setObjectName(config.objectName);

    auto *invoiceRow = new QHBoxLayout;
    auto *invoiceLabel = new QLabel(QStringLiteral("N.Fiscal N."), panel());
    m_invoice = new QLineEdit(QStringLiteral("0"), panel());
    m_invoice->setObjectName(QStringLiteral("Edit1"));
    m_invoice->setFixedWidth(100);
    Edits::limit(m_invoice, InvoiceLength);
    invoiceLabel->setBuddy(m_invoice);
    auto *note = new QLabel(QStringLiteral("Informar 0 (zero) para todas"), panel());
    note->setObjectName(QStringLiteral("Label3"));
    invoiceRow->addWidget(invoiceLabel);
    invoiceRow->addWidget(m_invoice);
    invoiceRow->addWidget(note);
    invoiceRow->addStretch();
    panelLayout()->addLayout(invoiceRow);

    const Period period = addPeriod();
    m_first = period.first;
    m_last = period.last;
    // The period's captions are each listing's own.
    for (QLabel *label : panel()->findChildren<QLabel *>()) {
        // The period labels are found through their buddies because addPeriod creates them; the
        // first takes the listing's caption and the second reads "a".
        if (label->buddy() == m_first)
            label->setText(config.periodCaption);
        else if (label->buddy() == m_last)
            label->setText(QStringLiteral("a"));
    }

    auto *enter = new EnterChain(this);
    enter->link(m_invoice, m_first);
    enter->link(m_first, m_last);
    enter->link(m_last, printButton());

    m_hooks = new FieldHooks(this);
    for (QLineEdit *date : {m_first, m_last})
        m_hooks->onEnter(date, [this] { printButton()->setEnabled(true); });

    onSignal(printButton(), &QPushButton::clicked, this, &MovementListingWindow::print);
    m_hooks->start(m_invoice);
}

void MovementListingWindow::print()
{
    try {
        Parse::date(m_first->text());
        // When checksLastDate is false only the first date is checked here, and a bad last date
        // surfaces later while the statement is built.
        if (m_config.checksLastDate)
            Parse::date(m_last->text());
    } catch (const ConvertError &e) {
        Dialogs::message(QStringLiteral("Erro em uma das datas"));
        Dialogs::errorBox(e.message());
        m_first->setFocus();
        return;
    }
    // Disabled before the statement runs, so an error from here on leaves it disabled until a date
    // field is entered again.
    printButton()->setEnabled(false);
    const QString sql = m_config.statement(m_invoice->text(), m_first->text(), m_last->text());
    DB->RunOnQuery(QStringLiteral("atualiza"), sql, QStringLiteral("open"));
    {
        // The block frees the layout once present returns, before accept closes the window.
        const std::unique_ptr<Report> layout =
            m_config.makeLayout(DB->Atualiza, m_config.periodText(m_first->text(), m_last->text()));
        present(*layout);
    }
    accept();
}
