/*
 * Selects and prints the products whose expiry date has come. productsSql limits the product table
 * by expiry date, and build passes that statement to CurrentStock::build, which keeps only rows
 * whose stock is not zero. print fills m_table that way and presents an ExpiryReport on it.
 */
#include "reports/ExpiryWindow.h"

#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "reports/CurrentStock.h"
#include "reports/ExpiryReport.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace Expiry {

QString productsSql(const QDate &until)
{
    // Expiry dates before 2001 are no expiry dates: the list starts there.
    return QStringLiteral("select * from produtos where (validade between ") + QuoteSql(QStringLiteral("01/01/2001"))
           + QStringLiteral(" and ") + QuoteSql(until.toString(QStringLiteral("MM/dd/yyyy")))
           + QStringLiteral(" ) order by classe,nome ");
}

void build(WorkTable &rows, const QDate &until, const std::function<void(int, int)> &progress)
{
    CurrentStock::build(
        rows, productsSql(until), [](const SharedQuery &, int, double stock) { return !CurrentStock::isZero(stock); },
        progress);
}

} // namespace Expiry

ExpiryWindow::ExpiryWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Relatório de Produto por data de validade"),
                   QStringLiteral("Rel. Data de Validade"), QStringLiteral("&Retornar")),
      m_table(CurrentStock::makeTable())
{
    setObjectName(QStringLiteral("TFormDatValid"));

    m_date = addDate(QStringLiteral("Data para verificação"));

    addOutputChoice();
    addProgress();

    auto *enter = new EnterChain(this);
    enter->link(m_date, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &ExpiryWindow::print);
    m_date->setFocus();
}

void ExpiryWindow::print()
{
    QDate until;
    // An unreadable date ends print with nothing built or shown, and the window stays open.
    if (!Parse::tryDate(m_date->text(), &until))
        return;
    // Here it is the way out that waits while the list is built.
    closeButton()->setEnabled(false);
    // The guard turns the close button back on along every path out, including an exception from
    // build or present.
    const auto enableAgain = qScopeGuard([this] { closeButton()->setEnabled(true); });
    resetProgress();
    Expiry::build(m_table, until, [this](int recNo, int count) { advanceProgress(recNo, count); });
    ExpiryReport layout(m_table);
    present(layout);
    // The window closes itself once the report has been presented.
    accept();
}
