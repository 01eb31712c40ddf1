/*
 * Lays out the inventory on a letter page: a company page header with the date, the page number
 * and the price caption, column headings, a header per group showing the row's classe, one line
 * per product, a total per group and a grand total. detailBeforePrint reads code, name, unit and
 * quantity (estgeral) and the price column chosen by setPriceCaption, prints quantity × price and
 * adds it to both running sums. The group footer prints and zeroes the group sum; the summary
 * prints the grand sum and zeroes both. Field indexes are looked up once, from the table as it is
 * when the report is made.
 */
#include "reports/InventoryReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

namespace {

// Position and width of a column, shared by the headings, the detail and the totals so they line
// up.
struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
constexpr Column Codigo{0, 90};
constexpr Column Produto{100, 280};
constexpr Column Und{385, 30};
constexpr Column Qtd{420, 80};
constexpr Column Unitario{505, 105};
// Saldo takes the rest of the page width from 615.
constexpr Column Saldo{615, Width - 615};

const QString Money = QStringLiteral("##,##0.00");

} // namespace

InventoryReport::InventoryReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("codigo"))),
      m_nome(table.fieldIndex(QStringLiteral("nome"))), m_unidade(table.fieldIndex(QStringLiteral("unidade"))),
      m_estgeral(table.fieldIndex(QStringLiteral("estgeral")))
{
    name = QStringLiteral("TFormInvQui");
    caption = QStringLiteral("Inventário");
    page = PageSetup::letter();
    setSource(&m_table);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);
    const QFont ten = reportFont(10);

    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Inventário"),
                                   ReportCommon::readCompany(), Width, false);
    // At the top right, the date and the page; the price at the right of the last line.
    const qreal right = Width - 190;
    pageHeader.addText(QString(), right, 0, 95, QStringLiteral("INVENTÁRIO :"), ten, Qt::AlignRight);
    pageHeader.addText(QStringLiteral("Data"), right + 100, 0, 90, QString(), ten);
    pageHeader.addText(QStringLiteral("Pagina"), right, 20, 190, QString(), ten, Qt::AlignRight);
    // The price caption shares the y of the header's "Cnpj" item, so it stands at the right of the
    // company block's last line; that item must exist after addCompanyHeader.
    const qreal lastLine = pageHeader.item(QStringLiteral("Cnpj")).rect.y();
    pageHeader.addText(QStringLiteral("Preco"), right, lastLine, 190, QString(), bold, Qt::AlignRight);
    // The page number is padded by the "0000" mask: page 3 prints "Pagina :0003".
    pageHeader.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Pagina"),
                     QStringLiteral("Pagina :") + Format::FormatFloat(QStringLiteral("0000"), pageNumber()));
    };

    columnHeader.setHeight(20);
    columnHeader.addText(QString(), Codigo.x, 2, Codigo.width, QStringLiteral("CODIGO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Produto.x, 2, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Und.x, 2, Und.width, QStringLiteral("Und"), bold);
    columnHeader.addText(QString(), Qtd.x, 2, Qtd.width, QStringLiteral("QTD"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Unitario.x, 2, Unitario.width, QStringLiteral("VL. UNITARIO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Saldo.x, 2, Saldo.width, QStringLiteral("SALDO"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    // A new group header and footer each time "Grupo" changes from one row to the next, which is
    // why the window sorts the rows by Grupo first.
    ReportGroup &group = addGroup(QStringLiteral("Grupo"));
    group.header.setHeight(20);
    group.header.addText(QString(), 0, 4, 116, QStringLiteral("CENTRO DE CUSTO : "), bold);
    group.header.addText(QStringLiteral("Grupo"), 120, 4, 100, QString(), bold);
    // The header shows the row's classe, not the Grupo value the group breaks on.
    group.header.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Grupo"), m_table.text(currentRow(), QStringLiteral("classe")));
    };

    detail.setHeight(15);
    detail.addText(QStringLiteral("codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("unidade"), Und.x, 0, Und.width, QString(), body);
    detail.addText(QStringLiteral("Qtd"), Qtd.x, 0, Qtd.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Unitario"), Unitario.x, 0, Unitario.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Saldo"), Saldo.x, 0, Saldo.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    group.footer.setHeight(26);
    group.footer.addLine(Unitario.x, 3, Width, 3);
    group.footer.addText(QString(), Unitario.x, 6, Unitario.width, QStringLiteral("TOTAL"), bold, Qt::AlignRight, 18);
    group.footer.addText(QStringLiteral("TotalGrupo"), Saldo.x, 6, Saldo.width, QString(), bold, Qt::AlignRight, 18);
    // Printed, then zeroed, so each group starts from 0: rows 10 × 2.50 and 4 × 5.00 give a footer
    // of 45.00.
    group.footer.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("TotalGrupo"), Format::FormatFloat(Money, m_groupValue));
        m_groupValue = 0;
    };

    summary.setHeight(30);
    summary.addLine(Unitario.x, 4, Width, 4);
    summary.addText(QString(), Qtd.x, 8, Unitario.x + Unitario.width - Qtd.x, QStringLiteral("TOTAL GERAL"),
                    reportFont(10, true), Qt::AlignRight, 18);
    summary.addText(QStringLiteral("TotalGeral"), Saldo.x, 8, Saldo.width, QString(), bold, Qt::AlignRight, 18);
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("TotalGeral"), Format::FormatFloat(Money, m_grandValue));
        // Both sums are zeroed so that printing again does not add to the last run.
        m_groupValue = m_grandValue = 0;
    };
    // Custo by default, so m_price is valid before the first detail even if the caller never picks
    // a price.
    setPriceCaption(QStringLiteral("Custo"));
}

void InventoryReport::setDate(const QString &date) { pageHeader.setText(QStringLiteral("Data"), date); }

void InventoryReport::setPriceCaption(const QString &caption)
{
    pageHeader.setText(QStringLiteral("Preco"), caption);
    // Any caption other than "C.Medio" or "Venda" reads the custo column.
    m_price = m_table.fieldIndex(caption == QLatin1String("C.Medio") ? QStringLiteral("medio")
                                 : caption == QLatin1String("Venda") ? QStringLiteral("valor")
                                                                      : QStringLiteral("custo"));
}

void InventoryReport::detailBeforePrint(ReportBand &band)
{
    const int row = currentRow();
    band.setText(QStringLiteral("codigo"), m_table.text(row, m_codigo));
    band.setText(QStringLiteral("nome"), m_table.text(row, m_nome));
    band.setText(QStringLiteral("unidade"), m_table.text(row, m_unidade));
    // A price that cannot be read is 0 (number() of an empty field).
    const double quantity = m_table.number(row, m_estgeral);
    const double price = m_table.number(row, m_price);
    // Quantity 12.5 at price 3.20 prints Qtd with one decimal (12.5), Unitario 3.20 and Saldo
    // 40.00.
    const double value = quantity * price;
    band.setText(QStringLiteral("Qtd"), Format::FormatFloat(QStringLiteral("##,##0.0"), quantity));
    band.setText(QStringLiteral("Unitario"), Format::FormatFloat(Money, price));
    band.setText(QStringLiteral("Saldo"), Format::FormatFloat(Money, value));
    // The same value goes into the group sum and the grand sum; the footer and the summary clear
    // them.
    m_groupValue += value;
    m_grandValue += value;
}
