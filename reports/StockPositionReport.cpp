/*
 * Lays out the current stock position on letter paper: a company header, column captions, one
 * group per Classe with its name, one line per product, and group and grand totals.
 * detailBeforePrint fills each line, values the stock at the price picked by setPriceTitle, and
 * adds that value to m_groupTotal and m_grandTotal. The group footer and the summary print those
 * sums and then set them back to zero. The constructor picks CUSTO; calling setPriceTitle again
 * before printing switches to the sale price.
 */
#include "reports/StockPositionReport.h"

#include "data/Format.h"
#include "data/Parse.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

namespace {

// Columns, left to right, in pixels from the left margin: room for a code of
// 14 digits, a name of 40 characters, the caption "FORNECEDOR" and values in
// the hundreds of millions.
struct Column
{
    qreal x, width;
};
constexpr Column Codigo{0, 88};
constexpr Column Nome{93, 285};
constexpr Column Fornecedor{383, 78};
constexpr Column Atual{466, 70};
constexpr Column Preco{541, 80};
constexpr Column Total{626, 114};
// Lines and totals run to the full letter width.
constexpr qreal Width = ReportCommon::LetterWidth;

// Mask for each row's value and for the totals.
const QString Money = QStringLiteral("##,##0.00");

} // namespace

StockPositionReport::StockPositionReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("Codigo"))),
      m_nome(table.fieldIndex(QStringLiteral("Nome"))), m_fornecedor(table.fieldIndex(QStringLiteral("fornecedor"))),
      m_estGeral(table.fieldIndex(QStringLiteral("EstGeral")))
{
    name = QStringLiteral("TFormRapQui");
    caption = QStringLiteral("Posição atual do Estoque");
    page = PageSetup::letter();
    page.marginsMm = QMarginsF(10, 10, 10, 20);
    setSource(&m_table);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Estoque "),
                                   ReportCommon::readCompany(), Width);

    columnHeader.setHeight(20);
    columnHeader.addText(QString(), Codigo.x, 2, Codigo.width, QStringLiteral("CODIGO"), bold);
    columnHeader.addText(QString(), Nome.x, 2, Nome.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Fornecedor.x, 2, Fornecedor.width, QStringLiteral("FORNECEDOR"), bold);
    columnHeader.addText(QString(), Atual.x, 2, Atual.width, QStringLiteral("ATUAL"), bold, Qt::AlignRight);
    // This is the only named caption, so setPriceTitle can rewrite its text later.
    columnHeader.addText(QStringLiteral("Preco"), Preco.x, 2, Preco.width, QStringLiteral("CUSTO"), bold,
                         Qt::AlignRight);
    columnHeader.addText(QString(), Total.x, 2, Total.width, QStringLiteral("TOTAL"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    // Groups on the integer Classe field of the work table.
    ReportGroup &group = addGroup(QStringLiteral("Classe"));
    group.header.setHeight(20);
    group.header.addText(QString(), 0, 4, 95, QStringLiteral("GRUPO/FAMILIA: "), bold);
    group.header.addText(QStringLiteral("Grupo"), 100, 4, 50, QString(), bold);
    group.header.addText(QStringLiteral("NomeGrupo"), 155, 4, 400, QString(), bold);
    group.header.beforePrint = [this](ReportBand &band) {
        // An empty code prints an empty name, so groupName is never asked for one.
        const QString code = field(QStringLiteral("Classe")).toString();
        band.setText(QStringLiteral("Grupo"), code);
        band.setText(QStringLiteral("NomeGrupo"), code.isEmpty() ? QString() : ReportCommon::groupName(code));
    };

    detail.setHeight(15);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body);
    detail.addText(QStringLiteral("Nome"), Nome.x, 0, Nome.width, QString(), body);
    detail.addText(QStringLiteral("fornecedor"), Fornecedor.x, 0, Fornecedor.width, QString(), body);
    detail.addText(QStringLiteral("Atual"), Atual.x, 0, Atual.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Preco"), Preco.x, 0, Preco.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Total"), Total.x, 0, Total.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    group.footer.setHeight(26);
    group.footer.addLine(Preco.x, 3, Width, 3);
    group.footer.addText(QString(), Preco.x, 6, Preco.width, QStringLiteral("TOTAL "), reportFont(10), Qt::AlignLeft, 18);
    group.footer.addText(QStringLiteral("TotalGrupo"), Total.x, 6, Total.width, QString(), bold, Qt::AlignRight, 18);
    group.footer.beforePrint = [this](ReportBand &band) {
        // The sum is printed first and then cleared, so the next group starts from zero.
        band.setText(QStringLiteral("TotalGrupo"), Format::FormatFloat(Money, m_groupTotal));
        m_groupTotal = 0;
    };

    summary.setHeight(30);
    summary.addLine(Total.x, 4, Width, 4);
    summary.addText(QString(), Atual.x, 8, Preco.x + Preco.width - Atual.x, QStringLiteral("TOTAL GERAL"),
                    reportFont(10, true), Qt::AlignRight, 18);
    summary.addText(QStringLiteral("TotalGeral"), Total.x, 8, Total.width, QString(), bold, Qt::AlignRight, 18);
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("TotalGeral"), Format::FormatFloat(Money, m_grandTotal));
        // Cleared after printing, so a second run of the same layout starts its grand total from
        // zero.
        m_grandTotal = 0;
    };
    // Called here so that m_price and m_priceMask are set before any row prints.
    setPriceTitle(QStringLiteral("CUSTO"));
}

void StockPositionReport::setPriceTitle(const QString &title)
{
    columnHeader.setText(QStringLiteral("Preco"), title);
    // Only the exact text CUSTO picks cost; VENDA or any other title values the stock at Valor.
    const bool cost = title == QLatin1String("CUSTO");
    m_price = m_table.fieldIndex(cost ? QStringLiteral("Custo") : QStringLiteral("Valor"));
    m_priceMask = cost ? QStringLiteral("####0.00") : QStringLiteral("###0.00");
}

// Reads the caption back, so it returns whatever title was last set.
QString StockPositionReport::priceTitle() const { return columnHeader.text(QStringLiteral("Preco")); }

void StockPositionReport::detailBeforePrint(ReportBand &band)
{
    const int row = currentRow();
    band.setText(QStringLiteral("Codigo"), m_table.text(row, m_codigo));
    band.setText(QStringLiteral("Nome"), m_table.text(row, m_nome));
    band.setText(QStringLiteral("fornecedor"), m_table.text(row, m_fornecedor));

    const double stock = m_table.number(row, m_estGeral);
    band.setText(QStringLiteral("Atual"), Format::FormatFloat(QStringLiteral("####0.00"), stock));
    const QString price = Format::FormatFloat(m_priceMask, m_table.number(row, m_price));
    band.setText(QStringLiteral("Preco"), price);

    // The value is worked out from the price as printed, rounded to cents,
    // so that the column adds up to what the reader multiplies by hand.
    double printedPrice = 0;
    // If the formatted price does not parse back, the row is valued at zero instead of failing.
    if (!Parse::tryNumber(price, &printedPrice))
        printedPrice = 0;
    // For example, 3 units at a cost of 12.345 print the price as 12.35, so the value is 3 × 12.35
    // = 37.05 rather than 37.035.
    m_rowValue = stock * printedPrice;
    band.setText(QStringLiteral("Total"), Format::FormatFloat(Money, m_rowValue));
    // Each row feeds both sums. The group footer empties the first, and the summary empties the
    // second.
    m_groupTotal += m_rowValue;
    m_grandTotal += m_rowValue;
}
