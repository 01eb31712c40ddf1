/*
 * A report window where the operator picks one group or all of them and previews the sale price
 * table. The constructor fills the list, putting an entry for every group first and then the rows
 * of the tipos query. print turns the chosen entry into a statement, opens it on the shared
 * produtos query and presents a PriceTableReport over those rows. It then closes the window.
 */
#include "reports/PriceTableWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "reports/PriceTableReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace PriceTable {

QString statement(const QString &groupCode)
{
    // An empty code selects every product, still ordered by classe so the report's groups stay
    // together.
    if (groupCode.isEmpty())
        return QStringLiteral("select * from produtos order by classe,nome ");
    // The list shows the code with six digits (000012) while the product
    // registry stores it as typed (12): both spellings are the group's.
    return QStringLiteral("select * from produtos where ")
           + ReportCommon::codeCondition(QStringLiteral("classe = "), groupCode, 6)
           + QStringLiteral("order by classe,nome ");
}

} // namespace PriceTable

PriceTableWindow::PriceTableWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Tabela de Venda"), QStringLiteral("Tabela de Venda"))
{
    setObjectName(QStringLiteral("TFormVenda"));
    closeButton()->setToolTip(QStringLiteral("Retornar ao menu principal"));

    m_group = addList(QStringLiteral("Centro de Custo"));

    addProgress();

    // Item 0 is added before any group, so print can treat index 0 as every group.
    m_group->addItem(QStringLiteral("000000 - Todos"));
    guarded([this] {
        DB->RunOnQuery(QStringLiteral("tipos"), QStringLiteral("select * from tipos order by codigo"),
                       QStringLiteral("open"));
        SharedQuery &groups = DB->Tipos;
        // Each entry reads like "000012 - name", with the code padded to six digits; this is the
        // spelling that statement also matches.
        for (groups.first(); !groups.eof(); groups.next())
            m_group->addItem(Format::FormatFloat(QStringLiteral("000000"), groups.number(QStringLiteral("codigo")))
                             + QStringLiteral(" - ") + groups.text(QStringLiteral("nome")));
    });
    m_group->setCurrentIndex(0);

    onSignal(printButton(), &QPushButton::clicked, this, &PriceTableWindow::print);
}

void PriceTableWindow::print()
{
    // The first item is every group, whatever code a group may have.
    const QString group = m_group->currentIndex() <= 0 ? QString() : ReportCommon::listCode(m_group->currentText());
    // The query has to be open before the report is built, because the report takes its rows from
    // DB->Produtos.
    DB->RunOnQuery(QStringLiteral("produtos"), PriceTable::statement(group), QStringLiteral("open"));
    {
        // The report exists only inside this block, so it is destroyed before reject closes the
        // window.
        PriceTableReport layout(DB->Produtos);
        present(layout);
    }
    reject();
}
