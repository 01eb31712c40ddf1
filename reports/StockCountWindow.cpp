/*
 * Builds and prints the stock count sheet. The constructor lays out a group list, a stock filter
 * and a print order, and print passes the choices to StockCount::build. build turns the group and
 * order into a products query through productsSql and hands it to CurrentStock::build, which fills
 * the window's own work table. StockCountReport then lays out that table, and present shows it.
 */
#include "reports/StockCountWindow.h"

#include "reports/CurrentStock.h"
#include "reports/StockCountReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace StockCount {

QString productsSql(const QString &group, bool byName)
{
    QString sql = QStringLiteral("select * from produtos ");
    // The group is stored as typed (12) or as the list shows it (000012).
    if (!group.isEmpty())
        sql += QStringLiteral("where ") + ReportCommon::codeCondition(QStringLiteral("classe = "), group, 6)
               + QLatin1Char(' ');
    // Rows are ordered by classe first so each group's products stay together. The second key is
    // the name or the code, as chosen.
    return sql + (byName ? QStringLiteral("order by classe,nome ") : QStringLiteral("order by classe,codigo"));
}

void build(WorkTable &rows, const QString &group, bool byName, bool onlyWithStock,
           const std::function<void(int, int)> &progress)
{
    // Left unset when every product is wanted. Only the "Somente com saldos" filter gives it a
    // rule, which drops products whose stock counts as zero.
    CurrentStock::Keep keep;
    if (onlyWithStock)
        keep = [](const SharedQuery &, int, double stock) { return !CurrentStock::isZero(stock); };
    CurrentStock::build(rows, productsSql(group, byName), keep, progress);
}

} // namespace StockCount

StockCountWindow::StockCountWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Listagem para Contar Estoque"), QStringLiteral("Rel. Contar Estoque")),
      m_table(CurrentStock::makeTable())
{
    setObjectName(QStringLiteral("TFormContar"));

    m_group = addList(QStringLiteral("Grupo/Familia"));

    const auto filters = addChoice(QStringLiteral("| Filtros |"), "Filtros",
                                   {{"RadioButton1", QStringLiteral("Somente com saldos")},
                                    {"RadioButton2", QStringLiteral("Todos")}});
    m_withStock = filters[0];
    m_all = filters[1];
    // Both filter and order start on their second and first buttons, so a plain print lists every
    // product by code.
    m_all->setChecked(true);
    const auto order = addChoice(QStringLiteral("| Ordem de Impressao |"), "OrdemImpressao",
                                 {{"RadioButton3", QStringLiteral("Codigo")},
                                  {"RadioButton4", QStringLiteral("Alfabetica")}});
    m_byCode = order[0];
    m_byName = order[1];
    m_byCode->setChecked(true);

    addProgress();

    CurrentStock::fillGroupList(m_group, QStringLiteral("select * from tipos"));

    auto *enter = new EnterChain(this);
    // Enter on the group list moves straight to the print button.
    enter->link(m_group, printButton());

    onSignal(printButton(), &QPushButton::clicked, this, &StockCountWindow::print);
    m_group->setFocus();
}

void StockCountWindow::print()
{
    printButton()->setEnabled(false);
    // A failed statement must not leave the window unable to print again.
    const auto enableAgain = qScopeGuard([this] { printButton()->setEnabled(true); });
    resetProgress();
    StockCount::build(m_table, CurrentStock::chosenGroup(m_group), m_byName->isChecked(), m_withStock->isChecked(),
                      [this](int recNo, int count) { advanceProgress(recNo, count); });
    // The layout is made only after build has refilled m_table, so it shows this run's rows.
    StockCountReport layout(m_table);
    present(layout);
    accept();
}
