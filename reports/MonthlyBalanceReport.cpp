/*
 * Lays out the monthly balance on a letter page with 10 mm margins. Each product line shows its
 * opening stock, entries, exits, closing stock, cost and closing value, grouped by Classe, with a
 * footer of group totals and a final grand total. detailBeforePrint works out each line and adds
 * it into the group accumulators. The group header clears them and the group footer prints them
 * and adds the group value to the grand total, which the summary prints and clears. These sums are
 * only right if the engine calls header, details, footer and summary in that order.
 */
#include "reports/MonthlyBalanceReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

namespace {

// Columns, left to right, in pixels from the left margin: room for a code
// of 14 digits and for the 25 characters of the name that are printed.
struct Column
{
    qreal x, width;
};
// Codigo is 74 wide to fit a 14-digit code; each following column starts 4 past the end of the
// previous one, e.g. Produto ends at 232 and Fornecedor starts at 236.
constexpr Column Codigo{0, 74};
constexpr Column Produto{80, 152};
constexpr Column Fornecedor{236, 70};
constexpr Column Anterior{310, 66};
constexpr Column Entradas{380, 66};
constexpr Column Saidas{450, 66};
constexpr Column Atual{520, 66};
constexpr Column Custo{590, 62};
constexpr qreal Width = ReportCommon::LetterWidth;
// Total takes whatever is left from 656 to the page width.
constexpr Column Total{656, Width - 656};

// Quantities print with three decimals and thousands grouping; money prints with two.
const QString Quantity = QStringLiteral("##,##0.000");
const QString Money = QStringLiteral("##,##0.00");

} // namespace

// The table is held by reference and must outlive the report; field indexes are resolved once here
// for the detail callback.
MonthlyBalanceReport::MonthlyBalanceReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("Codigo"))),
      m_nome(table.fieldIndex(QStringLiteral("Nome"))), m_fornecedor(table.fieldIndex(QStringLiteral("fornecedor"))),
      m_estoque(table.fieldIndex(QStringLiteral("estoque"))), m_entrada(table.fieldIndex(QStringLiteral("Entrada"))),
      m_saida(table.fieldIndex(QStringLiteral("Saida"))), m_custo(table.fieldIndex(QStringLiteral("Custo")))
{
    name = QStringLiteral("TFormBal");
    caption = QStringLiteral("Balancete Mensal");
    page = PageSetup::letter();
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    setSource(&m_table);

    const QFont body = reportFont(7);
    const QFont bold = reportFont(7, true);

    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Balanço"),
                                   ReportCommon::readCompany(), Width);
    // The page number goes in the top right corner of every page header.
    ReportCommon::addPageNumberTopRight(pageHeader, Width);

    columnHeader.setHeight(18);
    // Every caption sits at y 2 in bold; only the alignment varies, matching its detail field.
    const auto caption = [&](const Column &c, const QString &text, Qt::Alignment align) {
        columnHeader.addText(QString(), c.x, 2, c.width, text, bold, align);
    };
    caption(Codigo, QStringLiteral("CODIGO"), Qt::AlignRight);
    caption(Produto, QStringLiteral("PRODUTO"), Qt::AlignLeft);
    caption(Fornecedor, QStringLiteral("FORNECEDOR"), Qt::AlignRight);
    caption(Anterior, QStringLiteral("ANTERIOR"), Qt::AlignRight);
    caption(Entradas, QStringLiteral("ENTRADAS"), Qt::AlignRight);
    caption(Saidas, QStringLiteral("SAIDAS"), Qt::AlignRight);
    caption(Atual, QStringLiteral("ATUAL"), Qt::AlignRight);
    caption(Custo, QStringLiteral("CUSTO"), Qt::AlignRight);
    caption(Total, QStringLiteral("TOTAL"), Qt::AlignRight);
    columnHeader.addLine(0, 16, Width, 16);

    // Grouping on Classe works because the rows are ordered by Index, whose first five digits are
    // the classe number, so rows of one group are consecutive.
    ReportGroup &group = addGroup(QStringLiteral("Classe"));
    group.header.setHeight(18);
    group.header.addText(QString(), 0, 3, 100, QStringLiteral("CENTRO DE CUSTO : "), bold);
    group.header.addText(QStringLiteral("Grupo"), 100, 3, 50, QString(), bold);
    group.header.addText(QStringLiteral("NomeGrupo"), 155, 3, 400, QString(), bold);
    // Clearing all three group sums here makes each footer cover only the rows printed since its
    // header.
    group.header.beforePrint = [this](ReportBand &band) {
        const QString code = field(QStringLiteral("Classe")).toString();
        band.setText(QStringLiteral("Grupo"), code);
        // An empty code skips the group name lookup and leaves the name blank.
        band.setText(QStringLiteral("NomeGrupo"), code.isEmpty() ? QString() : ReportCommon::groupName(code));
        m_groupIn = m_groupOut = m_groupValue = 0;
    };

    detail.setHeight(12);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("fornecedor"), Fornecedor.x, 0, Fornecedor.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Anterior"), Anterior.x, 0, Anterior.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Entradas"), Entradas.x, 0, Entradas.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Saidas"), Saidas.x, 0, Saidas.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Atual"), Atual.x, 0, Atual.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Custo"), Custo.x, 0, Custo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Total"), Total.x, 0, Total.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    group.footer.setHeight(22);
    // The footer rule spans from the entries column to the page edge, over the three totals
    // printed below it.
    group.footer.addLine(Entradas.x, 2, Width, 2);
    group.footer.addText(QString(), Produto.x, 5, Produto.width, QStringLiteral("TOTAL "), bold);
    group.footer.addText(QStringLiteral("GrupoEntradas"), Entradas.x, 5, Entradas.width, QString(), bold, Qt::AlignRight);
    group.footer.addText(QStringLiteral("GrupoSaidas"), Saidas.x, 5, Saidas.width, QString(), bold, Qt::AlignRight);
    group.footer.addText(QStringLiteral("GrupoTotal"), Total.x, 5, Total.width, QString(), bold, Qt::AlignRight);
    group.footer.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("GrupoEntradas"), Format::FormatFloat(Quantity, m_groupIn));
        band.setText(QStringLiteral("GrupoSaidas"), Format::FormatFloat(Quantity, m_groupOut));
        band.setText(QStringLiteral("GrupoTotal"), Format::FormatFloat(Money, m_groupValue));
        // The grand total only grows here, so it holds the sum of the group values printed so far.
        m_grandValue += m_groupValue;
        m_groupIn = m_groupOut = 0;
    };

    summary.setHeight(26);
    summary.addLine(Custo.x, 3, Width, 3);
    // The caption spans from the start of Atual to the end of Custo, 520 to 652, so its right edge
    // meets the Total column.
    summary.addText(QString(), Atual.x, 7, Custo.x + Custo.width - Atual.x, QStringLiteral("TOTAL GERAL"),
                    reportFont(8, true), Qt::AlignRight, 16);
    summary.addText(QStringLiteral("TotalGeral"), Total.x, 7, Total.width, QString(), reportFont(8, true),
                    Qt::AlignRight, 16);
    summary.beforePrint = [this](ReportBand &band) {
        // PadNumber formats the grand total with the money mask, padded to 12.
        band.setText(QStringLiteral("TotalGeral"), PadNumber(Money, 12, m_grandValue));
        // Cleared after printing so a second pass over the report starts from zero.
        m_grandValue = 0;
    };
}

// Fills one product line from the current row and adds its entries, exits and value to the running
// group sums.
void MonthlyBalanceReport::detailBeforePrint(ReportBand &band)
{
    const int row = currentRow();
    band.setText(QStringLiteral("Codigo"), m_table.text(row, m_codigo));
    // Only the first 25 characters of the name are printed, with surrounding spaces trimmed, to
    // fit the Produto column.
    band.setText(QStringLiteral("Nome"), m_table.text(row, m_nome).left(25).trimmed());
    band.setText(QStringLiteral("fornecedor"), m_table.text(row, m_fornecedor));

    const double opening = m_table.number(row, m_estoque);
    const double in = m_table.number(row, m_entrada);
    const double out = m_table.number(row, m_saida);
    const double cost = m_table.number(row, m_custo);
    // For example, opening 10, entries 5 and exits 3 give a closing stock of 12; with a cost of
    // 2.50 the line's value is 30.00.
    const double closing = opening + in - out;
    const double value = closing * cost;
    band.setText(QStringLiteral("Anterior"), Format::FormatFloat(Quantity, opening));
    band.setText(QStringLiteral("Entradas"), Format::FormatFloat(Quantity, in));
    band.setText(QStringLiteral("Saidas"), Format::FormatFloat(Quantity, out));
    band.setText(QStringLiteral("Atual"), Format::FormatFloat(Quantity, closing));
    band.setText(QStringLiteral("Custo"), Format::FormatFloat(Money, cost));
    band.setText(QStringLiteral("Total"), Format::FormatFloat(Money, value));
    // These sums feed the group footer; the header clears them.
    m_groupIn += in;
    m_groupOut += out;
    m_groupValue += value;
}
