/*
 * Builds the stock count sheet as a banded report over a WorkTable. It has a company header,
 * column headings, a group band showing each classe code, and one line per product that ends in a
 * rule for the counted quantity. The constructor looks up each field's column index once, and the
 * beforePrint callbacks then read cells by currentRow() and those indices. The report keeps only a
 * reference to the table, so the table must outlive it.
 */
#include "reports/StockCountReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

namespace {

struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
// The columns run left to right without overlap; Atual ends at 610, before the counting rule
// starts.
constexpr Column Codigo{0, 80};
constexpr Column Produto{90, 240};
constexpr Column Local{335, 45};
constexpr Column Und{385, 25};
constexpr Column Fornec{415, 50};
constexpr Column Minimo{470, 65};
constexpr Column Atual{540, 70};
// Where the counted quantity is written.
constexpr Column Counted{625, Width - 625};

// Pattern for minimo and estgeral: thousands grouping and one decimal, so a zero still prints its
// 0 and one decimal.
const QString Quantity = QStringLiteral("##,##0.0");

} // namespace

// Every index is found once here by field name; the callbacks below reuse them for each row.
StockCountReport::StockCountReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("codigo"))),
      m_nome(table.fieldIndex(QStringLiteral("nome"))), m_locacao(table.fieldIndex(QStringLiteral("locacao"))),
      m_unidade(table.fieldIndex(QStringLiteral("unidade"))), m_fornecedor(table.fieldIndex(QStringLiteral("fornecedor"))),
      m_minimo(table.fieldIndex(QStringLiteral("minimo"))), m_estgeral(table.fieldIndex(QStringLiteral("estgeral"))),
      m_classe(table.fieldIndex(QStringLiteral("classe")))
{
    name = QStringLiteral("TFormConQui");
    caption = QStringLiteral("Contar Estoque");
    page = PageSetup::letter();
    setSource(&m_table);

    const QFont body = reportFont(7);
    const QFont bold = reportFont(7, true);

    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Contar Estoque"),
                                   ReportCommon::readCompany(), Width, false, 7);

    columnHeader.setHeight(18);
    columnHeader.addText(QString(), Codigo.x, 2, Codigo.width, QStringLiteral("CODIGO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Produto.x, 2, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Local.x, 2, Local.width, QStringLiteral("LOCAL"), bold);
    columnHeader.addText(QString(), Und.x, 2, Und.width, QStringLiteral("Und"), bold);
    columnHeader.addText(QString(), Fornec.x, 2, Fornec.width, QStringLiteral("FORNEC."), bold);
    columnHeader.addText(QString(), Minimo.x, 2, Minimo.width, QStringLiteral("MINIMO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Atual.x, 2, Atual.width, QStringLiteral("ATUAL"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 16, Width, 16);

    ReportGroup &group = addGroup(QStringLiteral("classe"));
    group.header.setHeight(18);
    group.header.addText(QString(), 0, 4, 100, QStringLiteral("CENTRO DE CUSTO : "), bold);
    group.header.addText(QStringLiteral("Grupo"), 105, 4, 100, QString(), bold);
    // Unlike the other reports, only the classe code is shown here, read from the table with no
    // name lookup.
    group.header.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Grupo"), m_table.text(currentRow(), m_classe));
    };

    detail.setHeight(16);
    detail.addText(QStringLiteral("codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("locacao"), Local.x, 0, Local.width, QString(), body);
    detail.addText(QStringLiteral("unidade"), Und.x, 0, Und.width, QString(), body);
    detail.addText(QStringLiteral("fornecedor"), Fornec.x, 0, Fornec.width, QString(), body);
    detail.addText(QStringLiteral("minimo"), Minimo.x, 0, Minimo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("estgeral"), Atual.x, 0, Atual.width, QString(), body, Qt::AlignRight);
    // The rule runs from the Counted column to the page edge at height 13, near the bottom of the
    // 16-unit line, where the counted quantity is written.
    detail.addLine(Counted.x, 13, Width, 13);
    // Reads the cells by currentRow() and the cached indices. minimo and estgeral are numbers
    // formatted with Quantity, and the rest are plain text.
    detail.beforePrint = [this](ReportBand &band) {
        const int row = currentRow();
        band.setText(QStringLiteral("codigo"), m_table.text(row, m_codigo));
        band.setText(QStringLiteral("nome"), m_table.text(row, m_nome));
        band.setText(QStringLiteral("locacao"), m_table.text(row, m_locacao));
        band.setText(QStringLiteral("unidade"), m_table.text(row, m_unidade));
        band.setText(QStringLiteral("fornecedor"), m_table.text(row, m_fornecedor));
        band.setText(QStringLiteral("minimo"), Format::FormatFloat(Quantity, m_table.number(row, m_minimo)));
        band.setText(QStringLiteral("estgeral"), Format::FormatFloat(Quantity, m_table.number(row, m_estgeral)));
    };

    // Empty: a blank after each group.
    group.footer.setHeight(10);
}
