/*
 * Lays out the balance by supplier on A4: a company header, column captions, one group per
 * fornecedor with its code and name, one line per product, and group and grand totals.
 * detailBeforePrint works out each product's closing stock from the table's opening stock, entries
 * and exits, values it at cost, and adds the entries, exits and value to the group sums. The group
 * header sets those sums to zero. The group footer prints them and adds the group's value to
 * m_grandValue, which the summary prints and clears.
 */
#include "reports/SupplierBalanceReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

namespace {

// Room for a code of 14 digits, a reference of 15 characters and the 35
// characters of the name that are printed.
struct Column
{
    qreal x, width;
};
constexpr Column Codigo{0, 74};
constexpr Column Referencia{77, 92};
// A narrow column: it holds only the supplier's number, right aligned.
constexpr Column Forn{171, 32};
constexpr Column Produto{207, 190};
constexpr Column Entradas{400, 56};
constexpr Column Saidas{459, 56};
constexpr Column Atual{518, 56};
constexpr Column Custo{577, 60};
// A4 between 10 mm margins.
constexpr qreal Width = 718;
// The last column takes what is left of the width: 718 − 640 = 78.
constexpr Column Total{640, Width - 640};

// Quantities print with one decimal and money with two.
const QString Quantity = QStringLiteral("##,##0.0");
const QString Money = QStringLiteral("##,##0.00");

} // namespace

SupplierBalanceReport::SupplierBalanceReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("Codigo"))),
      m_referencia(table.fieldIndex(QStringLiteral("Referencia"))),
      m_fornecedor(table.fieldIndex(QStringLiteral("fornecedor"))), m_nome(table.fieldIndex(QStringLiteral("Nome"))),
      m_estoque(table.fieldIndex(QStringLiteral("estoque"))), m_entrada(table.fieldIndex(QStringLiteral("Entrada"))),
      m_saida(table.fieldIndex(QStringLiteral("Saida"))), m_custo(table.fieldIndex(QStringLiteral("Custo")))
{
    name = QStringLiteral("TFormBalFor");
    caption = QStringLiteral("Estoque por Fornecedor");
    page = PageSetup::a4();
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    setSource(&m_table);

    const QFont body = reportFont(7);
    const QFont bold = reportFont(7, true);

    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Balanço"),
                                   ReportCommon::readCompany(), Width);

    columnHeader.setHeight(18);
    // Every caption sits 2 pixels down in bold; only the column, text and alignment change.
    const auto caption = [&](const Column &c, const QString &text, Qt::Alignment align) {
        columnHeader.addText(QString(), c.x, 2, c.width, text, bold, align);
    };
    caption(Codigo, QStringLiteral("CODIGO"), Qt::AlignLeft);
    caption(Referencia, QStringLiteral("REFERENCIA"), Qt::AlignLeft);
    caption(Forn, QStringLiteral("FORN"), Qt::AlignRight);
    caption(Produto, QStringLiteral("PRODUTO"), Qt::AlignLeft);
    caption(Entradas, QStringLiteral("ENTRADAS"), Qt::AlignRight);
    caption(Saidas, QStringLiteral("SAIDAS"), Qt::AlignRight);
    caption(Atual, QStringLiteral("ATUAL"), Qt::AlignRight);
    caption(Custo, QStringLiteral("CUSTO"), Qt::AlignRight);
    caption(Total, QStringLiteral("TOTAL"), Qt::AlignRight);
    columnHeader.addLine(0, 16, Width, 16);

    // Rows are grouped on the integer fornecedor field.
    ReportGroup &group = addGroup(QStringLiteral("fornecedor"));
    group.header.setHeight(18);
    group.header.addText(QString(), 0, 3, 80, QStringLiteral("FORNECEDOR"), bold);
    group.header.addText(QStringLiteral("Fornecedor"), 84, 3, 50, QString(), bold);
    group.header.addText(QStringLiteral("NomeForne"), 140, 3, 400, QString(), bold);
    group.header.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Fornecedor"), field(QStringLiteral("fornecedor")).toString());
        // The supplier's name comes from each row's NomeForne field, copied in from the products.
        band.setText(QStringLiteral("NomeForne"), field(QStringLiteral("NomeForne")).toString());
        // The group sums are cleared when a group begins. The footer only reads them, so they
        // still hold the last group's totals afterwards.
        m_groupIn = m_groupOut = m_groupValue = 0;
    };

    detail.setHeight(12);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body);
    detail.addText(QStringLiteral("Referencia"), Referencia.x, 0, Referencia.width, QString(), body);
    detail.addText(QStringLiteral("fornecedor"), Forn.x, 0, Forn.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("Entradas"), Entradas.x, 0, Entradas.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Saidas"), Saidas.x, 0, Saidas.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Atual"), Atual.x, 0, Atual.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Custo"), Custo.x, 0, Custo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Total"), Total.x, 0, Total.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    group.footer.setHeight(22);
    group.footer.addLine(Entradas.x, 2, Width, 2);
    group.footer.addText(QString(), Produto.x, 5, Produto.width, QStringLiteral("TOTAL "), bold);
    group.footer.addText(QStringLiteral("GrupoEntradas"), Entradas.x, 5, Entradas.width, QString(), bold, Qt::AlignRight);
    group.footer.addText(QStringLiteral("GrupoSaidas"), Saidas.x, 5, Saidas.width, QString(), bold, Qt::AlignRight);
    group.footer.addText(QStringLiteral("GrupoTotal"), Total.x, 5, Total.width, QString(), bold, Qt::AlignRight);
    group.footer.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("GrupoEntradas"), Format::FormatFloat(Quantity, m_groupIn));
        band.setText(QStringLiteral("GrupoSaidas"), Format::FormatFloat(Quantity, m_groupOut));
        band.setText(QStringLiteral("GrupoTotal"), Format::FormatFloat(Money, m_groupValue));
        // The grand total grows once per group, by that group's value, not row by row.
        m_grandValue += m_groupValue;
    };

    summary.setHeight(26);
    summary.addLine(Custo.x, 3, Width, 3);
    // The caption spans from Atual to the end of Custo: 577 + 60 − 518 = 119 pixels.
    summary.addText(QString(), Atual.x, 7, Custo.x + Custo.width - Atual.x, QStringLiteral("TOTAL GERAL"),
                    reportFont(8, true), Qt::AlignRight, 16);
    summary.addText(QStringLiteral("TotalGeral"), Total.x, 7, Total.width, QString(), reportFont(8, true),
                    Qt::AlignRight, 16);
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("TotalGeral"), Format::FormatFloat(Money, m_grandValue));
        // Cleared after printing, so a second run of the same layout starts from zero.
        m_grandValue = 0;
    };
}

void SupplierBalanceReport::detailBeforePrint(ReportBand &band)
{
    const int row = currentRow();
    band.setText(QStringLiteral("Codigo"), m_table.text(row, m_codigo));
    band.setText(QStringLiteral("Referencia"), m_table.text(row, m_referencia));
    band.setText(QStringLiteral("fornecedor"), m_table.text(row, m_fornecedor));
    // Trimmed and cut to 35 characters to fit the Produto column.
    band.setText(QStringLiteral("Nome"), m_table.text(row, m_nome).trimmed().left(35));

    const double in = m_table.number(row, m_entrada);
    const double out = m_table.number(row, m_saida);
    // Closing stock is the opening stock plus entries less exits. For example, 10 + 5 − 3 = 12.
    const double closing = m_table.number(row, m_estoque) + in - out;
    const double cost = m_table.number(row, m_custo);
    // Valued at the stored cost, not the printed one. For example, 12 units at 2.50 give 30.00.
    const double value = closing * cost;
    band.setText(QStringLiteral("Entradas"), Format::FormatFloat(Quantity, in));
    band.setText(QStringLiteral("Saidas"), Format::FormatFloat(Quantity, out));
    band.setText(QStringLiteral("Atual"), Format::FormatFloat(Quantity, closing));
    band.setText(QStringLiteral("Custo"), Format::FormatFloat(Money, cost));
    band.setText(QStringLiteral("Total"), Format::FormatFloat(Money, value));
    // Only entries, exits and value are summed per group; the closing stock and cost are not.
    m_groupIn += in;
    m_groupOut += out;
    m_groupValue += value;
}
