/*
 * Lays out the minimum stock list on a letter page: a company header, bold column captions, a
 * header naming each classe, one detail line per row with a short rule for notes, and an empty
 * footer after each group. The constructor looks up the row fields once by name. The detail and
 * group header callbacks then read the current row of the same WorkTable the engine walks. The
 * rows must already be ordered by classe, so that each group's products come together under one
 * header.
 */
#include "reports/MinimumStockReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

#include <cmath>

namespace {

// Horizontal start and width of one printed column; a caption and its detail field share one
// Column so they line up.
struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
// Columns run left to right with small gaps: Codigo ends at 90 and Produto starts at 100; Produto
// ends at 380 and Und starts at 385; Custo ends at 650, leaving 15 before the rule.
constexpr Column Codigo{0, 90};
constexpr Column Produto{100, 280};
constexpr Column Und{385, 30};
constexpr Column Atual{420, 80};
constexpr Column Minimo{505, 75};
constexpr Column Custo{585, 65};
// The short rule where the buyer notes what to order.
constexpr Column Rule{665, Width - 665};

} // namespace

// The table is held by reference, so it must outlive the report; the field indexes are resolved
// here so each detail line reads cells by index, not by name.
MinimumStockReport::MinimumStockReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("codigo"))),
      m_nome(table.fieldIndex(QStringLiteral("nome"))), m_unidade(table.fieldIndex(QStringLiteral("unidade"))),
      m_estgeral(table.fieldIndex(QStringLiteral("estgeral"))), m_minimo(table.fieldIndex(QStringLiteral("minimo"))),
      m_custo(table.fieldIndex(QStringLiteral("custo"))), m_classe(table.fieldIndex(QStringLiteral("classe")))
{
    name = QStringLiteral("TFormMinQui");
    caption = QStringLiteral("Estoque Minimo");
    page = PageSetup::letter();
    // The engine walks this same table, so currentRow() in the callbacks indexes rows of m_table.
    setSource(&m_table);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Estoque Minimo"),
                                   ReportCommon::readCompany(), Width, false);

    columnHeader.setHeight(20);
    columnHeader.addText(QString(), Codigo.x, 2, Codigo.width, QStringLiteral("CODIGO"), bold);
    columnHeader.addText(QString(), Produto.x, 2, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Und.x, 2, Und.width, QStringLiteral("Und"), bold);
    columnHeader.addText(QString(), Atual.x, 2, Atual.width, QStringLiteral("ATUAL"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Minimo.x, 2, Minimo.width, QStringLiteral("MINIMO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Custo.x, 2, Custo.width, QStringLiteral("CUSTO"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    // A new group starts whenever classe changes from one row to the next, which is why the rows
    // must arrive sorted by classe.
    ReportGroup &group = addGroup(QStringLiteral("classe"));
    group.header.setHeight(20);
    group.header.addText(QString(), 0, 4, 116, QStringLiteral("CENTRO DE CUSTO : "), bold);
    group.header.addText(QStringLiteral("Grupo"), 120, 4, 100, QString(), bold);
    group.header.beforePrint = [this](ReportBand &band) {
        // The group header shows the classe of the row that opens the group.
        band.setText(QStringLiteral("Grupo"), m_table.text(currentRow(), m_classe));
    };

    detail.setHeight(16);
    detail.addText(QStringLiteral("codigo"), Codigo.x, 0, Codigo.width, QString(), body);
    detail.addText(QStringLiteral("nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("unidade"), Und.x, 0, Und.width, QString(), body);
    detail.addText(QStringLiteral("estgeral"), Atual.x, 0, Atual.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("minimo"), Minimo.x, 0, Minimo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("custo"), Custo.x, 0, Custo.width, QString(), body, Qt::AlignRight);
    // The rule runs from Rule.x to the page width at y 13, just under the text baseline area, on
    // every product line.
    detail.addLine(Rule.x, 13, Width, 13);
    detail.beforePrint = [this](ReportBand &band) {
        const int row = currentRow();
        band.setText(QStringLiteral("codigo"), m_table.text(row, m_codigo));
        band.setText(QStringLiteral("nome"), m_table.text(row, m_nome));
        band.setText(QStringLiteral("unidade"), m_table.text(row, m_unidade));
        // General number format: as many decimals as the number has; the
        // stock at the ledger's three, whatever the binary sums leave behind.
        const double stock = std::round(m_table.number(row, m_estgeral) * 1000.0) / 1000.0;
        band.setText(QStringLiteral("estgeral"), Format::FormatFloat(QString(), stock));
        band.setText(QStringLiteral("minimo"), Format::FormatFloat(QString(), m_table.number(row, m_minimo)));
        // Minimum prints in the general format; cost always prints with two decimals through the
        // "0.00" mask.
        band.setText(QStringLiteral("custo"), Format::FormatFloat(QStringLiteral("0.00"), m_table.number(row, m_custo)));
    };

    // Empty: a blank after each group.
    group.footer.setHeight(12);
}
