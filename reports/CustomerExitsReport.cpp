/*
 * Lays out the exits by customer over the CustomerExits work table: a page header with company,
 * customer and period, a two-line column header, a two-line detail band per movement, a day group
 * with its totals, and a grand total. The detail's beforePrint fills every cell from the current
 * row and adds quantity times price to three running sums. The day header and footer reset the day
 * sums, and the summary prints the grand sum and then resets it. setPriceTitle, setCustomer and
 * setPeriod fill named texts that the constructor leaves blank or at a default.
 */
#include "reports/CustomerExitsReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

namespace {

// The horizontal place and width of a column; the first-line and second-line columns share these x
// ranges.
struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
// First line.
constexpr Column Data{0, 70};
constexpr Column Codigo{75, 100};
constexpr Column Und{180, 35};
constexpr Column Produto{220, 400};
// Second line.
constexpr Column Locacao{0, 70};
constexpr Column Historico{75, 260};
constexpr Column Saidas{340, 100};
constexpr Column Preco{445, 120};
// Width − 570 makes the total column end exactly at the page width.
constexpr Column Total{570, Width - 570};

} // namespace

CustomerExitsReport::CustomerExitsReport(const WorkTable &table)
    : m_table(table), m_codigo(table.fieldIndex(QStringLiteral("CODIGO"))),
      m_data(table.fieldIndex(QStringLiteral("Data"))), m_nome(table.fieldIndex(QStringLiteral("NOME"))),
      m_saida(table.fieldIndex(QStringLiteral("SAIDA"))), m_historico(table.fieldIndex(QStringLiteral("Historico"))),
      m_unidade(table.fieldIndex(QStringLiteral("UNIDADE"))), m_locacao(table.fieldIndex(QStringLiteral("LOCACAO"))),
      m_custo(table.fieldIndex(QStringLiteral("CUSTO")))
{
    name = QStringLiteral("TFormBalCliQui");
    caption = QStringLiteral("Balancete por Cliente (Saida)");
    page = PageSetup::letter();
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    setSource(&m_table);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    qreal y = ReportCommon::addCompanyHeader(pageHeader,
                                             ReportCommon::TitlePrefix + QStringLiteral("Resumo por Cliente"),
                                             ReportCommon::readCompany(), Width, false);
    ReportCommon::addDateTopRight(pageHeader, Width);
    // An empty name marks a fixed label; named texts such as "Cliente" and "Periodo" are filled
    // later through setText.
    pageHeader.addText(QString(), 0, y, 60, QStringLiteral("Cliente"), bold);
    pageHeader.addText(QStringLiteral("Cliente"), 65, y, 400, QString(), body);
    y += 14;
    pageHeader.addText(QStringLiteral("Periodo"), 0, y, 400, QString(), body);
    y += 16;
    pageHeader.setHeight(y);

    // A height of 32 holds the label rows at y 1 and 15 and the rule at 30.
    columnHeader.setHeight(32);
    columnHeader.addText(QString(), Data.x, 1, Data.width, QStringLiteral("DATA"), bold);
    columnHeader.addText(QString(), Codigo.x, 1, Codigo.width, QStringLiteral("CODIGO"), bold);
    columnHeader.addText(QString(), Und.x, 1, Und.width, QStringLiteral("UND"), bold);
    columnHeader.addText(QString(), Produto.x, 1, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Locacao.x, 15, Locacao.width, QStringLiteral("LOCAÇÂO"), bold);
    columnHeader.addText(QString(), Historico.x, 15, Historico.width, QStringLiteral("HISTORICO"), bold);
    columnHeader.addText(QString(), Saidas.x, 15, Saidas.width, QStringLiteral("SAIDAS"), bold, Qt::AlignRight);
    // Named "Preco" so that setPriceTitle can replace the default "CUSTO" with the chosen price
    // kind.
    columnHeader.addText(QStringLiteral("Preco"), Preco.x, 15, Preco.width, QStringLiteral("CUSTO"), bold,
                         Qt::AlignRight);
    columnHeader.addText(QString(), Total.x, 15, Total.width, QStringLiteral("TOTAL"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 30, Width, 30);

    // Groups on Data; build orders the rows by Data, so each day is one run of rows with one
    // header and one footer.
    ReportGroup &group = addGroup(QStringLiteral("Data"));
    group.header.setHeight(18);
    group.header.addText(QString(), 0, 3, 45, QStringLiteral("Data : "), bold);
    group.header.addText(QStringLiteral("Dia"), 48, 3, 100, QString(), bold);
    // Resetting here as well as in the footer makes each day's sums start at zero, the first day
    // included.
    group.header.beforePrint = [this](ReportBand &band) {
        const QVariant day = field(QStringLiteral("Data"));
        band.setText(QStringLiteral("Dia"), day.isNull() ? QString() : Format::shortDate(day.toDate()));
        m_dayQuantity = m_dayValue = 0;
    };

    // A height of 28 fits the first line at y 0 and the second at y 13.
    detail.setHeight(28);
    detail.addText(QStringLiteral("Data"), Data.x, 0, Data.width, QString(), body);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body);
    detail.addText(QStringLiteral("Unidade"), Und.x, 0, Und.width, QString(), body);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("Locacao"), Locacao.x, 13, Locacao.width, QString(), body);
    detail.addText(QStringLiteral("Historico"), Historico.x, 13, Historico.width, QString(), body);
    detail.addText(QStringLiteral("Saidas"), Saidas.x, 13, Saidas.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Preco"), Preco.x, 13, Preco.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Total"), Total.x, 13, Total.width, QString(), body, Qt::AlignRight);
    // Every cell is set in one place from the current row, and the same place feeds the totals.
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    group.footer.setHeight(22);
    group.footer.addLine(Saidas.x, 2, Width, 2);
    group.footer.addText(QString(), Historico.x, 5, Historico.width, QStringLiteral("TOTAL "), bold);
    group.footer.addText(QStringLiteral("DiaSaidas"), Saidas.x, 5, Saidas.width, QString(), bold, Qt::AlignRight);
    group.footer.addText(QStringLiteral("DiaTotal"), Total.x, 5, Total.width, QString(), bold, Qt::AlignRight);
    group.footer.beforePrint = [this](ReportBand &band) {
        // The day quantity prints with one decimal and the day value with two.
        band.setText(QStringLiteral("DiaSaidas"), Format::FormatFloat(QStringLiteral("0.0"), m_dayQuantity));
        band.setText(QStringLiteral("DiaTotal"), Format::FormatFloat(QStringLiteral("0.00"), m_dayValue));
        m_dayQuantity = m_dayValue = 0;
    };

    summary.setHeight(28);
    summary.addLine(Total.x, 3, Width, 3);
    // The label spans from the exits column to the right edge of the price column: 445 + 120 − 340
    // = 225 wide.
    summary.addText(QString(), Saidas.x, 7, Preco.x + Preco.width - Saidas.x, QStringLiteral("TOTAL GERAL"),
                    reportFont(9, true), Qt::AlignRight, 16);
    summary.addText(QStringLiteral("TotalGeral"), Total.x, 7, Total.width, QString(), reportFont(9, true),
                    Qt::AlignRight, 16);
    summary.beforePrint = [this](ReportBand &band) {
        // "##,##0.00" groups thousands, unlike the per-day "0.00".
        band.setText(QStringLiteral("TotalGeral"), Format::FormatFloat(QStringLiteral("##,##0.00"), m_grandValue));
        // Reset after printing, so a later run of the same layout starts its grand total from
        // zero.
        m_grandValue = 0;
    };
}

void CustomerExitsReport::setPriceTitle(const QString &title) { columnHeader.setText(QStringLiteral("Preco"), title); }
void CustomerExitsReport::setCustomer(const QString &text) { pageHeader.setText(QStringLiteral("Cliente"), text); }
void CustomerExitsReport::setPeriod(const QString &text) { pageHeader.setText(QStringLiteral("Periodo"), text); }

// A movement's value is its exit quantity times the chosen price: 3 units at 2.5 give 7.5, printed
// with two decimals.
void CustomerExitsReport::detailBeforePrint(ReportBand &band)
{
    // currentRow is the table row being printed; the field indices were resolved once in the
    // constructor.
    const int row = currentRow();
    const QVariant day = m_table.value(row, m_data);
    const double quantity = m_table.number(row, m_saida);
    const double price = m_table.number(row, m_custo);
    const double value = quantity * price;
    band.setText(QStringLiteral("Data"), day.isNull() ? QString() : Format::shortDate(day.toDate()));
    band.setText(QStringLiteral("Codigo"), m_table.text(row, m_codigo));
    band.setText(QStringLiteral("Unidade"), m_table.text(row, m_unidade));
    band.setText(QStringLiteral("Nome"), m_table.text(row, m_nome));
    band.setText(QStringLiteral("Locacao"), m_table.text(row, m_locacao));
    band.setText(QStringLiteral("Historico"), m_table.text(row, m_historico));
    band.setText(QStringLiteral("Saidas"), Format::FormatFloat(QStringLiteral("0.0"), quantity));
    band.setText(QStringLiteral("Preco"), Format::FormatFloat(QStringLiteral("0.00"), price));
    band.setText(QStringLiteral("Total"), Format::FormatFloat(QStringLiteral("0.00"), value));
    // The same value goes into both the day sums and the grand sum, so the day totals add up to
    // the grand total of the period.
    m_dayQuantity += quantity;
    m_dayValue += value;
    m_grandValue += value;
}
