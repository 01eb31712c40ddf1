/*
 * Lays out and fills the exit listing from a statement that joins each exit with its product. The
 * constructor finds the column positions once, including the movement's codigo, since the name
 * appears twice. detailBeforePrint then reads each row by position, prints the sale price, cost
 * and quantity, and adds to three totals. The summary prints the quantity-weighted totals at sale
 * price and at cost and the total quantity, then zeroes them.
 */
#include "reports/ExitListingReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"

namespace {

struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
constexpr Column Codigo{0, 90};
constexpr Column Data{100, 60};
constexpr Column Produto{165, 260};
constexpr Column Valor{430, 100};
constexpr Column Custo{535, 100};
constexpr Column Saidas{640, Width - 640};

constexpr int NameLength = 30;

// The lines and the totals use these same masks, so both show the same number of decimals.
const QString Money = QStringLiteral("0.00");
const QString Quantity = QStringLiteral("##,##0.00");

// A value that cannot be read (a product gone from the join) counts as 0.
double numberOf(const QVariant &value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok ? n : 0.0;
}

} // namespace

// m_cost is the movement's own valor, while m_sale is the product's valor, which the statement
// renames venda.
ExitListingReport::ExitListingReport(const SharedQuery &rows, const QString &period)
    : m_rows(rows), m_query(rows), m_date(rows.columnOf(QStringLiteral("data"))),
      m_name(rows.columnOf(QStringLiteral("nome"))), m_sale(rows.columnOf(QStringLiteral("venda"))),
      m_cost(rows.columnOf(QStringLiteral("valor"))), m_quantity(rows.columnOf(QStringLiteral("saida")))
{
    name = QStringLiteral("TFormSaiQui");
    caption = QStringLiteral("Relatorio de Saidas");
    page = PageSetup::letter();
    setSource(&m_rows);
    const QStringList names = rows.fieldNames();
    // The loop stops at the first field named codigo in any case, so m_code keeps the movement's
    // column rather than b.codigo; if none matches, m_code stays -1.
    for (int i = 0; i < names.size() && m_code < 0; ++i) {
        if (names.at(i).compare(QLatin1String("codigo"), Qt::CaseInsensitive) == 0)
            m_code = i;
    }

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);
    const QFont columnTitle = reportFont(9, true);

    // y is the first free line below the company block; the period goes there and the header ends
    // 16 below it.
    qreal y = ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Relatorio de Saidas"),
                                             ReportCommon::readCompany(), Width);
    pageHeader.addText(QString(), 0, y, 75, QStringLiteral("PERIODO DE"), bold);
    pageHeader.addText(QStringLiteral("Periodo"), 80, y, 300, period, body);
    pageHeader.setHeight(y + 16);

    columnHeader.setHeight(20);
    columnHeader.addText(QString(), Codigo.x, 1, Codigo.width, QStringLiteral("CODIGO"), columnTitle, Qt::AlignRight);
    columnHeader.addText(QString(), Data.x, 1, Data.width, QStringLiteral("DATA"), columnTitle);
    columnHeader.addText(QString(), Produto.x, 1, Produto.width, QStringLiteral("PRODUTO"), columnTitle);
    columnHeader.addText(QString(), Valor.x, 1, Valor.width, QStringLiteral("Valor"), columnTitle, Qt::AlignRight);
    columnHeader.addText(QString(), Custo.x, 1, Custo.width, QStringLiteral("Custo"), columnTitle, Qt::AlignRight);
    columnHeader.addText(QString(), Saidas.x, 1, Saidas.width, QStringLiteral("Saidas"), columnTitle, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    detail.setHeight(14);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Data"), Data.x, 0, Data.width, QString(), body);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("Valor"), Valor.x, 0, Valor.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Custo"), Custo.x, 0, Custo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Saidas"), Saidas.x, 0, Saidas.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    summary.setHeight(22);
    summary.addLine(Valor.x, 3, Width, 3);
    // "TOTAL GERAL" is right-aligned in the product column, so it ends next to the sale total.
    summary.addText(QString(), Produto.x, 6, Produto.width, QStringLiteral("TOTAL GERAL"), bold, Qt::AlignRight);
    summary.addText(QStringLiteral("TotalVenda"), Valor.x, 6, Valor.width, QString(), bold, Qt::AlignRight);
    summary.addText(QStringLiteral("TotalCusto"), Custo.x, 6, Custo.width, QString(), bold, Qt::AlignRight);
    summary.addText(QStringLiteral("TotalSaidas"), Saidas.x, 6, Saidas.width, QString(), bold, Qt::AlignRight);
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("TotalVenda"), Format::FormatFloat(Money, m_saleTotal));
        band.setText(QStringLiteral("TotalCusto"), Format::FormatFloat(Money, m_costTotal));
        band.setText(QStringLiteral("TotalSaidas"), Format::FormatFloat(Quantity, m_quantityTotal));
        // Zeroing after the summary lets the layout run again without carrying the previous
        // totals.
        m_saleTotal = m_costTotal = m_quantityTotal = 0;
    };
}

void ExitListingReport::detailBeforePrint(ReportBand &band)
{
    const int row = currentRow();
    const QVariant day = m_query.cell(row, m_date);
    const double sale = numberOf(m_query.cell(row, m_sale));
    const double cost = numberOf(m_query.cell(row, m_cost));
    const double quantity = numberOf(m_query.cell(row, m_quantity));
    // An exit whose product is gone from the join still shows its own code, while its name prints
    // blank and its sale price as 0.00.
    band.setText(QStringLiteral("Codigo"), m_query.cell(row, m_code).toString());
    band.setText(QStringLiteral("Data"), day.isNull() ? QString() : Format::shortDate(day.toDate()));
    band.setText(QStringLiteral("Nome"), m_query.cell(row, m_name).toString().left(NameLength));
    band.setText(QStringLiteral("Valor"), Format::FormatFloat(Money, sale));
    band.setText(QStringLiteral("Custo"), Format::FormatFloat(Money, cost));
    band.setText(QStringLiteral("Saidas"), Format::FormatFloat(Quantity, quantity));
    // The money totals are weighted by quantity: an exit of 3 at sale 5.00 and cost 4.00 adds
    // 15.00 to the sale total, 12.00 to the cost total and 3 to the quantity.
    m_saleTotal += quantity * sale;
    m_costTotal += quantity * cost;
    m_quantityTotal += quantity;
}
