/*
 * Builds the products listing as a banded report over a product query: a company header, column
 * headings, a group band for each Classe value and one line per product with code, name and unit.
 * The column constants place both the headings and the detail texts. The group header's
 * beforePrint fills in the code and name from the current row. The detail band's beforePrint
 * copies the three fields, and texts left empty here are filled only in those callbacks.
 */
#include "reports/ProductListingReport.h"

#include "reports/engine/ReportCommon.h"
#include "ui/Errors.h"

namespace {

struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
// Each column starts after the previous one ends, with a small gap; Unidade ends at 625.
constexpr Column Codigo{0, 100};
constexpr Column Produto{115, 420};
constexpr Column Unidade{545, 80};

QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

ProductListingReport::ProductListingReport(const SharedQuery &rows) : m_rows(rows)
{
    name = QStringLiteral("TFormLGeral");
    caption = QStringLiteral("Listagem Geral dos Produtos");
    page = PageSetup::letter();
    setSource(&m_rows);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Listagem Geral dos Produtos"),
                                   ReportCommon::readCompany(), Width, true);

    columnHeader.setHeight(18);
    columnHeader.addText(QString(), Codigo.x, 1, Codigo.width, QStringLiteral("CODIGO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Produto.x, 1, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Unidade.x, 1, Unidade.width, QStringLiteral("Unidade"), bold);
    columnHeader.addLine(0, 16, Width, 16);

    ReportGroup &group = addGroup(QStringLiteral("Classe"));
    group.header.setHeight(18);
    group.header.addText(QString(), 0, 3, 116, QStringLiteral("CENTRO DE CUSTO : "), bold);
    group.header.addText(QStringLiteral("Grupo"), 120, 3, 70, QString(), bold);
    group.header.addText(QStringLiteral("NomeGrupo"), 193, 3, 400, QString(), bold);
    // The code is trimmed before use. An empty code prints "-" as the name without any lookup. A
    // code the lookup rejects with AppError prints no name, and any other code prints what
    // groupName returns. For example, a Classe of " 12 " shows "12" and the name found for 12.
    group.header.beforePrint = [this](ReportBand &band) {
        const QString code = textOf(field(QStringLiteral("Classe"))).trimmed();
        band.setText(QStringLiteral("Grupo"), code);
        QString groupName = QStringLiteral("-");
        if (!code.isEmpty()) {
            try {
                groupName = ReportCommon::groupName(code);
            } catch (const AppError &) {
                // A group code that is no number names no group; the products still print.
                groupName.clear();
            }
        }
        band.setText(QStringLiteral("NomeGrupo"), groupName);
    };
    // The footer is blank; its 12 units are the space after each group.
    group.footer.setHeight(12);

    detail.setHeight(14);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("Unidade"), Unidade.x, 0, Unidade.width, QString(), body);
    // Fills the line from the current row, with a null field printing as empty.
    detail.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Codigo"), textOf(field(QStringLiteral("Codigo"))));
        band.setText(QStringLiteral("Nome"), textOf(field(QStringLiteral("Nome"))));
        band.setText(QStringLiteral("Unidade"), textOf(field(QStringLiteral("Unidade"))));
    };
}
