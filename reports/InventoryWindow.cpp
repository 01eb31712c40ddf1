/*
 * Takes the inventory's date, cost-centre group and price choice, builds the rows and shows
 * InventoryReport on them. productsSql chooses the products, CurrentStock::build keeps those whose
 * stock is not zero while reporting progress, and build then sorts the table so each group's rows
 * are together. print checks the date, disables the print button for the build, shows the report
 * and closes the window; the scope guard re-enables the button on every way out.
 */
#include "reports/InventoryWindow.h"

#include "data/Parse.h"
#include "reports/CurrentStock.h"
#include "reports/InventoryReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Dialogs.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace Inventory {

// An empty group selects every product.
QString productsSql(const QString &group)
{
    if (group.isEmpty())
        return QStringLiteral("select * from produtos");
    // The list shows the code with six digits (000012) while the product
    // registry stores it as typed (12): match both, or the group comes out empty.
    return QStringLiteral("select * from produtos where ") + ReportCommon::codeCondition(QStringLiteral("classe = "), group, 6);
}

void build(WorkTable &rows, const QString &group, const std::function<void(int, int)> &progress)
{
    // Keeps only the products whose stock CurrentStock::isZero does not count as zero, passing
    // progress through.
    CurrentStock::build(
        rows, productsSql(group),
        [](const SharedQuery &, int, double stock) { return !CurrentStock::isZero(stock); }, progress);
    // By group number, then name: each group gets one header and one total,
    // whichever way its products store the code.
    rows.setIndexFieldNames(QStringLiteral("Grupo;nome"));
}

} // namespace Inventory

InventoryWindow::InventoryWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Relatorio - Inventario"), QStringLiteral("Relatório do Inventário")),
      m_table(CurrentStock::makeTable())
{
    setObjectName(QStringLiteral("TFormInve"));

    m_date = addDate(QStringLiteral("Data do Inventario"));

    m_group = addList(QStringLiteral("Centro de Custo"));

    // addChoice returns the buttons in the order listed, so 0, 1 and 2 are average cost, real cost
    // and sale.
    const auto prices = addChoice(QStringLiteral("RadioGroup1"), "RadioGroup1",
                                  {{"RadioButton1", QStringLiteral("Cusro Medio")},
                                   {"RadioButton2", QStringLiteral("Custo Real")},
                                   {"RadioButton3", QStringLiteral("Venda")}});
    m_average = prices[0];
    m_cost = prices[1];
    m_sale = prices[2];
    // Real cost is checked first, matching the report's own default of "Custo".
    m_cost->setChecked(true);

    addProgress();

    CurrentStock::fillGroupList(m_group, QStringLiteral("select * from tipos order by codigo"));

    // Enter moves from the date to the group and from the group to the print button.
    auto *enter = new EnterChain(this);
    enter->link(m_date, m_group);
    enter->link(m_group, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &InventoryWindow::print);
    m_date->setFocus();
}

void InventoryWindow::print()
{
    // An unreadable date stops here, before the button is disabled.
    if (!Parse::tryDate(m_date->text())) {
        Dialogs::message(QStringLiteral("   Informar a data      "));
        return;
    }
    printButton()->setEnabled(false);
    // A failed statement must not leave the window unable to print again.
    const auto enableAgain = qScopeGuard([this] { printButton()->setEnabled(true); });
    resetProgress();
    // The rows are rebuilt into m_table each time print runs.
    Inventory::build(m_table, CurrentStock::chosenGroup(m_group),
                     [this](int recNo, int count) { advanceProgress(recNo, count); });

    // The layout holds a reference to m_table and lives only until print returns, so present must
    // be done with it by then.
    InventoryReport layout(m_table);
    layout.setDate(m_date->text());
    // These captions must be the exact strings setPriceCaption tests; anything else falls back to
    // custo.
    layout.setPriceCaption(m_average->isChecked() ? QStringLiteral("C.Medio")
                           : m_sale->isChecked()  ? QStringLiteral("Venda")
                                                  : QStringLiteral("Custo"));
    present(layout);
    // accept closes the window; the guard then re-enables the print button.
    accept();
}
