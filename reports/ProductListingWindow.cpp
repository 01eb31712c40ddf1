/*
 * A report window for the products listing. The operator picks a group from the tipos list, which
 * is sorted by name, and an order, either by code or by name. print turns these choices into a
 * three-line statement and opens it on the shared atualiza query. It then previews a
 * ProductListingReport over those rows and closes the window. The first list entry stands for
 * every group, and the code button is checked at start.
 */
#include "reports/ProductListingWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "reports/ProductListingReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ProductListing {

QString statement(const QString &groupCode, bool alphabetical)
{
    // Of these columns the report uses only Codigo, Nome, Unidade and Classe.
    const QString columns = QStringLiteral("Select Codigo,Nome,Estoque, Custo, Classe, fornecedor, valor, impfiscal, unidade ");
    // Both branches sort by Classe first, as the report expects, and then by Codigo or by name;
    // the three parts are joined by newlines.
    if (groupCode.isEmpty())
        return columns + QLatin1Char('\n') + QStringLiteral("from produtos ") + QLatin1Char('\n')
               + (alphabetical ? QStringLiteral("order by Classe,nome") : QStringLiteral("order by Classe,Codigo"));
    // The list shows the code with six digits (000012) while the product
    // registry stores it as typed (12): both spellings are the group's.
    return columns + QLatin1Char('\n') + QStringLiteral("from produtos WHERE ")
           + ReportCommon::codeCondition(QStringLiteral("classe = "), groupCode, 6) + QLatin1Char('\n')
           + (alphabetical ? QStringLiteral("order by Classe,Nome") : QStringLiteral("order by Classe,Codigo"));
}

} // namespace ProductListing

ProductListingWindow::ProductListingWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Listagem Geral dos Produtos"), QStringLiteral("Listagem dos Produtos"))
{
    setObjectName(QStringLiteral("TFormListGeral"));
    setStandardPrintHint();
    closeButton()->setToolTip(QStringLiteral("Retornar ao menu principal"));

    m_group = addList(QStringLiteral("Grupo / Família"));

    // order[0] is taken as the Codigo button and order[1] as Alfabetica, following the order of
    // the list passed in.
    const auto order = addChoice(QStringLiteral("| Ordem de Impressao |"), "RadioGroup1",
                                 {{"RadioButton1", QStringLiteral("Codigo")},
                                  {"RadioButton2", QStringLiteral("Alfabetica")}});
    m_byCode = order[0];
    m_byName = order[1];
    // Order by code is the default.
    m_byCode->setChecked(true);

    addProgress();

    // Item 0 is added before any group, so print can read index 0 as every group.
    m_group->addItem(QStringLiteral("000000 - Todos"));
    guarded([this] {
        DB->RunOnQuery(QStringLiteral("tipos"), QStringLiteral("select * from tipos order by nome"),
                       QStringLiteral("open"));
        SharedQuery &groups = DB->Tipos;
        // The tipos rows arrive sorted by name here, so the list is alphabetical; each entry shows
        // the code padded to six digits, the spelling statement matches.
        for (groups.first(); !groups.eof(); groups.next())
            m_group->addItem(Format::FormatFloat(QStringLiteral("000000"), groups.number(QStringLiteral("codigo")))
                             + QStringLiteral(" - ") + groups.text(QStringLiteral("nome")));
    });
    m_group->setCurrentIndex(0);

    onSignal(printButton(), &QPushButton::clicked, this, &ProductListingWindow::print);
}

void ProductListingWindow::print()
{
    // The first item is every group, whatever code a group may have.
    const QString group = m_group->currentIndex() <= 0 ? QString() : ReportCommon::listCode(m_group->currentText());
    // Only the alphabetical button is read; when it is not checked, the order is by code.
    DB->RunOnQuery(QStringLiteral("atualiza"), ProductListing::statement(group, m_byName->isChecked()),
                   QStringLiteral("open"));
    {
        // The report exists only inside this block, so it is destroyed before reject closes the
        // window.
        ProductListingReport layout(DB->Atualiza);
        present(layout);
    }
    reject();
}
