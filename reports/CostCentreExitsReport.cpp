/*
 * Lays out the cost centre exits over the rows of a WorkTable, whose field indexes are resolved
 * once in the constructor. The page header holds the company heading, the date, and the centre and
 * period texts that the setters replace. Rows are grouped on CCUSTO. Each group header looks up
 * the group's name in tipos and clears the group totals. detailBeforePrint prints each row and
 * adds it to the group and grand totals, which the group footer and the summary print. The table
 * is held by reference and must outlive the report.
 */
#include "reports/CostCentreExitsReport.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/SqlLiterals.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"
#include "ui/Errors.h"

namespace {

struct Column
{
    qreal x, width;
};
// Room for a code of 14 digits.
constexpr Column Codigo{0, 106};
constexpr Column Produto{112, 286};
constexpr Column Saidas{400, 95};
constexpr Column Preco{500, 95};
constexpr qreal Width = ReportCommon::LetterWidth;
// Runs from 600 to the page width.
constexpr Column Total{600, Width - 600};

// Quantities print with one decimal and money with two, both with thousands grouping.
const QString Quantity = QStringLiteral("##,##0.0");
const QString Money = QStringLiteral("##,##0.00");

// The group's name, or "Nao encontrado..." when there is no such group or
// its code cannot even be looked up.
QString groupNameOrNotFound(const QString &code)
{
    // Any AppError from the lookup is swallowed, so a failed query gives the same text as a
    // missing group.
    try {
        DB->RunOnQuery(QStringLiteral("tipos"), QStringLiteral("select * from tipos where codigo = ") + QuoteSql(code),
                       QStringLiteral("open"));
        // The result is read from the shared Tipos query; first() and the isEmpty check keep an
        // empty result from being read as a name.
        SharedQuery &q = DB->Tipos;
        q.first();
        if (!q.isEmpty())
            return q.text(QStringLiteral("nome"));
    } catch (const AppError &) {
    }
    return CostCentreExitsReport::GroupNotFound;
}

} // namespace

// The indexes are found once, so each detail row reads its cells by index.
CostCentreExitsReport::CostCentreExitsReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("CODIGO"))),
      m_nome(table.fieldIndex(QStringLiteral("NOME"))), m_saida(table.fieldIndex(QStringLiteral("SAIDA"))),
      m_custo(table.fieldIndex(QStringLiteral("CUSTO")))
{
    name = QStringLiteral("TFormBalCenQui");
    caption = QStringLiteral("Relatorio por Centro de Custo (Saida)");
    page = PageSetup::letter();
    // Margins of 10 mm on every side, inside the letter page.
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    setSource(&m_table);

    const QFont body = reportFont(10);
    const QFont bold = reportFont(10, true);
    const QFont label = reportFont(8, true);

    // The heading returns the y below it; the centre line goes at that y, the period 14 below it,
    // and the band ends 16 further down.
    qreal y = ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Centro de Custo"),
                                             ReportCommon::readCompany(), Width, false);
    ReportCommon::addDateTopRight(pageHeader, Width);
    pageHeader.addText(QString(), 0, y, 110, QStringLiteral("CENTRO DE CUSTO"), label);
    pageHeader.addText(QStringLiteral("Centro"), 115, y, 400, QString(), reportFont(8));
    y += 14;
    pageHeader.addText(QStringLiteral("Periodo"), 0, y, 400, QString(), reportFont(8));
    y += 16;
    pageHeader.setHeight(y);

    columnHeader.setHeight(20);
    columnHeader.addText(QString(), Codigo.x, 2, Codigo.width, QStringLiteral("CODIGO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Produto.x, 2, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Saidas.x, 2, Saidas.width, QStringLiteral("SAIDAS"), bold, Qt::AlignRight);
    // This caption is named so that setPriceTitle can replace "Custo" with "Venda" or "Medio".
    columnHeader.addText(QStringLiteral("Preco"), Preco.x, 2, Preco.width, QStringLiteral("Custo"), bold,
                         Qt::AlignRight);
    columnHeader.addText(QString(), Total.x, 2, Total.width, QStringLiteral("TOTAL"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    // Groups break whenever CCUSTO changes, so each group's rows must be next to each other, as
    // the ordering by CCusto and Nome makes them.
    ReportGroup &group = addGroup(QStringLiteral("CCUSTO"));
    group.header.setHeight(22);
    group.header.addText(QString(), 0, 4, 120, QStringLiteral("GRUPO/FAMILIA"), bold);
    group.header.addText(QStringLiteral("Grupo"), 125, 4, 90, QString(), bold);
    group.header.addText(QStringLiteral("NomeGrupo"), 220, 4, 400, QString(), bold);
    // The header prints before its rows, so clearing the group totals here means the footer shows
    // only this group's sums.
    group.header.beforePrint = [this](ReportBand &band) {
        const QString code = field(QStringLiteral("CCUSTO")).toString();
        band.setText(QStringLiteral("Grupo"), code);
        band.setText(QStringLiteral("NomeGrupo"), groupNameOrNotFound(code));
        m_groupQuantity = m_groupValue = 0;
    };

    detail.setHeight(17);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("Saidas"), Saidas.x, 0, Saidas.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Preco"), Preco.x, 0, Preco.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Total"), Total.x, 0, Total.width, QString(), body, Qt::AlignRight);
    // The detail work is in detailBeforePrint, which also keeps the running totals.
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    group.footer.setHeight(26);
    group.footer.addLine(Saidas.x, 3, Width, 3);
    group.footer.addText(QString(), Produto.x, 6, Produto.width, QStringLiteral("TOTAL "), bold);
    group.footer.addText(QStringLiteral("GrupoSaidas"), Saidas.x, 6, Saidas.width, QString(), bold, Qt::AlignRight);
    group.footer.addText(QStringLiteral("GrupoTotal"), Total.x, 6, Total.width, QString(), bold, Qt::AlignRight);
    // The group quantity adds every product's exits together, whatever their units.
    group.footer.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("GrupoSaidas"), Format::FormatFloat(Quantity, m_groupQuantity));
        band.setText(QStringLiteral("GrupoTotal"), Format::FormatFloat(Money, m_groupValue));
    };

    summary.setHeight(30);
    summary.addLine(Total.x, 4, Width, 4);
    // "TOTAL GERAL" spans from the Saidas column to the end of Preco: from 400 to 595, a width of
    // 195.
    summary.addText(QString(), Saidas.x, 8, Preco.x + Preco.width - Saidas.x, QStringLiteral("TOTAL GERAL"), bold,
                    Qt::AlignRight, 18);
    summary.addText(QStringLiteral("TotalGeral"), Total.x, 8, Total.width, QString(), bold, Qt::AlignRight, 18);
    // The grand total is cleared once printed, so a later pass over the rows does not add on top
    // of it.
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("TotalGeral"), Format::FormatFloat(Money, m_grandValue));
        m_grandValue = 0;
    };
}

// The setters only change the text of named items and must be called before the layout is
// presented.
void CostCentreExitsReport::setPeriod(const QString &text) { pageHeader.setText(QStringLiteral("Periodo"), text); }
void CostCentreExitsReport::setCentre(const QString &text) { pageHeader.setText(QStringLiteral("Centro"), text); }
void CostCentreExitsReport::setPriceTitle(const QString &title) { columnHeader.setText(QStringLiteral("Preco"), title); }

void CostCentreExitsReport::detailBeforePrint(ReportBand &band)
{
    // For example, 3.5 units at 12.40 give 43.40; 3.5 goes into the group quantity and 43.40 into
    // both the group and grand values.
    const int row = currentRow();
    const double quantity = m_table.number(row, m_saida);
    const double price = m_table.number(row, m_custo);
    const double value = quantity * price;
    band.setText(QStringLiteral("Codigo"), m_table.text(row, m_codigo));
    band.setText(QStringLiteral("Nome"), m_table.text(row, m_nome));
    band.setText(QStringLiteral("Saidas"), Format::FormatFloat(Quantity, quantity));
    band.setText(QStringLiteral("Preco"), Format::FormatFloat(Money, price));
    band.setText(QStringLiteral("Total"), Format::FormatFloat(Money, value));
    m_groupQuantity += quantity;
    m_groupValue += value;
    m_grandValue += value;
}
