#include "reports/MinimumStockWindow.h"

#include "data/Database.h"
#include "reports/CurrentStock.h"
#include "reports/MinimumStockReport.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

namespace MinimumStock {

void build(WorkTable &rows, const std::function<void(int, int)> &progress)
{
    int minimumColumn = -1;
    CurrentStock::build(
        rows, QStringLiteral("select * from produtos where minimo <> '0' "),
        [&](const SharedQuery &q, int row, double stock) {
            if (minimumColumn < 0)
                minimumColumn = q.columnOf(QStringLiteral("minimo"));
            bool ok = false;
            const double minimum = q.cell(row, minimumColumn).toDouble(&ok);
            // Strictly below: a stock equal to its minimum is enough. The
            // stock is compared as it prints, at three decimals.
            return ok && minimum != 0 && std::round(stock * 1000.0) / 1000.0 < minimum;
        },
        progress);
    rows.setIndexFieldNames(QStringLiteral("classe"));
}

} // namespace MinimumStock

MinimumStockWindow::MinimumStockWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Listagem de Estoque Minimo"), QStringLiteral("Estoque Minimo")),
      m_table(CurrentStock::makeTable())
{
    setObjectName(QStringLiteral("TFormEstMin"));

    // Shown, never used by the list: the stock is always today's.
    m_date = addDate(QStringLiteral("Data"));

    addProgress();

    auto *enter = new EnterChain(this);
    enter->link(m_date, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &MinimumStockWindow::print);
    m_date->setFocus();
}

void MinimumStockWindow::print()
{
    printButton()->setEnabled(false);
    // A failed statement must not leave the window unable to print again.
    const auto enableAgain = qScopeGuard([this] { printButton()->setEnabled(true); });
    resetProgress();
    MinimumStock::build(m_table, [this](int recNo, int count) { advanceProgress(recNo, count); });
    MinimumStockReport layout(m_table);
    present(layout);
    accept();
}
