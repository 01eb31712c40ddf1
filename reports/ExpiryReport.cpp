/*
 * Lays out the expiry report over a WorkTable of products. The constructor resolves the column
 * indexes once and groups rows by classe, with a header naming each group. Each detail line is
 * filled from the current row. The table must stay alive while the report prints, since m_table is
 * a reference to it.
 */
#include "reports/ExpiryReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

#include <cmath>

namespace {

struct Column
{
    qreal x, width;
};
// Columns are in page units; Estoque ends at 640, short of the page width.
constexpr qreal Width = ReportCommon::LetterWidth;
constexpr Column Codigo{0, 90};
constexpr Column Produto{100, 300};
constexpr Column Unidade{405, 55};
constexpr Column Validade{465, 80};
constexpr Column Estoque{550, 90};

} // namespace

// Each fieldIndex lookup runs once here, so the handlers index the table by number for every row.
ExpiryReport::ExpiryReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("codigo"))),
      m_nome(table.fieldIndex(QStringLiteral("nome"))), m_unidade(table.fieldIndex(QStringLiteral("unidade"))),
      m_validade(table.fieldIndex(QStringLiteral("validade"))), m_estgeral(table.fieldIndex(QStringLiteral("estgeral"))),
      m_classe(table.fieldIndex(QStringLiteral("classe")))
{
    name = QStringLiteral("TFormDatValidQ");
    caption = QStringLiteral("Relatório produtos com validade vencida");
    page = PageSetup::letter();
    setSource(&m_table);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    ReportCommon::addCompanyHeader(pageHeader,
                                   ReportCommon::TitlePrefix + QStringLiteral("Relatório produtos com validade vencida"),
                                   ReportCommon::readCompany(), Width);

    columnHeader.setHeight(20);
    columnHeader.addText(QString(), Codigo.x, 2, Codigo.width, QStringLiteral("CODIGO"), bold);
    columnHeader.addText(QString(), Produto.x, 2, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Unidade.x, 2, Unidade.width, QStringLiteral("Unidade"), bold);
    columnHeader.addText(QString(), Validade.x, 2, Validade.width, QStringLiteral("Validade"), bold);
    columnHeader.addText(QString(), Estoque.x, 2, Estoque.width, QStringLiteral("Estoque"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    // The group breaks on changes of classe, so the rows must come ordered by classe, which the
    // product statement's order by classe,nome gives.
    ReportGroup &group = addGroup(QStringLiteral("classe"));
    group.header.setHeight(20);
    group.header.addText(QString(), 0, 4, 116, QStringLiteral("CENTRO DE CUSTO : "), bold);
    group.header.addText(QStringLiteral("Grupo"), 120, 4, 100, QString(), bold);
    group.header.beforePrint = [this](ReportBand &band) {
        // The header's handler runs on the first row of the new group and takes the group's name
        // from it.
        band.setText(QStringLiteral("Grupo"), m_table.text(currentRow(), m_classe));
    };

    detail.setHeight(15);
    detail.addText(QStringLiteral("codigo"), Codigo.x, 0, Codigo.width, QString(), body);
    detail.addText(QStringLiteral("nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("unidade"), Unidade.x, 0, Unidade.width, QString(), body);
    detail.addText(QStringLiteral("validade"), Validade.x, 0, Validade.width, QString(), body);
    detail.addText(QStringLiteral("estgeral"), Estoque.x, 0, Estoque.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) {
        const int row = currentRow();
        band.setText(QStringLiteral("codigo"), m_table.text(row, m_codigo));
        band.setText(QStringLiteral("nome"), m_table.text(row, m_nome));
        band.setText(QStringLiteral("unidade"), m_table.text(row, m_unidade));
        const QVariant expiry = m_table.value(row, m_validade);
        // A null expiry date prints blank.
        band.setText(QStringLiteral("validade"), expiry.isNull() ? QString() : Format::shortDate(expiry.toDate()));
        // General number format, the stock at the ledger's three decimals.
        const double stock = std::round(m_table.number(row, m_estgeral) * 1000.0) / 1000.0;
        // Example: 1.23456 rounds to 1.235 and 2.0004 to 2.
        band.setText(QStringLiteral("estgeral"), Format::FormatFloat(QString(), stock));
    };

    // Empty group footer and summary: a blank after each group and at the end.
    group.footer.setHeight(10);
    summary.setHeight(10);
}
