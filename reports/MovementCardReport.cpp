/*
 * Lays out the movement card report and fills each detail line as it is printed. The constructor
 * finds the work table's field indexes once, places the page header, column header, detail and
 * summary bands on fixed columns of a letter page, and hooks detailBeforePrint and the summary's
 * beforePrint. Each detail line adds its entry minus exit to m_balance, which starts at the
 * opening balance, and adds both quantities to the period totals. The summary prints the totals
 * and then resets them and the balance, so a second pass over the same layout starts again from
 * the opening balance. The window calls setProduct and setPeriod to fill the header before
 * presenting the layout.
 */
#include "reports/MovementCardReport.h"

#include "data/Format.h"
#include "reports/MovementCardWindow.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/WorkTable.h"

namespace {

// One column's left edge and width, shared by the column header and the detail band so each
// caption sits over its values.
struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
// Room for a history of 30 characters, a lot of 9 and codes of six digits;
// the quantities need less than they had.
constexpr Column Data{0, 55};
constexpr Column Historico{62, 220};
constexpr Column Lote{287, 68};
constexpr Column Cliente{360, 50};
constexpr Column CCusto{415, 50};
constexpr Column Entrada{470, 85};
constexpr Column Saida{560, 85};
// The stock column takes whatever is left of the page width from 650 on.
constexpr Column Estoque{650, Width - 650};

// Thousands grouping and one decimal digit, used for every quantity, running balance and total.
const QString Quantity = QStringLiteral("##,##0.0");

} // namespace

// Field indexes are resolved once here so each detail line reads by index; a non-number opening
// balance text becomes 0 through balanceOf.
MovementCardReport::MovementCardReport(const WorkTable &table, const QString &openingBalance)
    : m_table(table), m_data(table.fieldIndex(QStringLiteral("Data"))),
      m_historico(table.fieldIndex(QStringLiteral("Historico"))), m_lote(table.fieldIndex(QStringLiteral("LOTE"))),
      m_cliente(table.fieldIndex(QStringLiteral("Cliente"))), m_ccusto(table.fieldIndex(QStringLiteral("CCusto"))),
      m_entrada(table.fieldIndex(QStringLiteral("entrada"))), m_saida(table.fieldIndex(QStringLiteral("saida"))),
      m_opening(MovementCard::balanceOf(openingBalance))
{
    name = QStringLiteral("TFormFicQui");
    caption = QStringLiteral("Ficha de Movimento");
    page = PageSetup::letter();
    // The report walks the rows of the referenced work table, which must outlive this layout
    // because only a reference is kept.
    setSource(&m_table);
    m_balance = m_opening;

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    // addCompanyHeader returns the y below the company lines; the product and period texts go on
    // that line and the band ends 18 points lower.
    qreal y = ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Ficha de Movimento"),
                                             ReportCommon::readCompany(), Width);
    // Named texts that start empty; setProduct and setPeriod fill them by these names.
    pageHeader.addText(QStringLiteral("Produto"), 0, y, 430, QString(), bold);
    pageHeader.addText(QStringLiteral("Periodo"), 450, y, Width - 450, QString(), bold);
    pageHeader.setHeight(y + 18);

    columnHeader.setHeight(20);
    // Header texts have no name and a fixed caption, while the detail texts below have a name and
    // no caption because detailBeforePrint sets them on each row.
    columnHeader.addText(QString(), Data.x, 2, Data.width, QStringLiteral("Data"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Historico.x, 2, Historico.width, QStringLiteral("Historico"), bold);
    columnHeader.addText(QString(), Lote.x, 2, Lote.width, QStringLiteral("Lote"), bold);
    columnHeader.addText(QString(), Cliente.x, 2, Cliente.width, QStringLiteral("Cliente"), bold);
    columnHeader.addText(QString(), CCusto.x, 2, CCusto.width, QStringLiteral("C Custo"), bold);
    columnHeader.addText(QString(), Entrada.x, 2, Entrada.width, QStringLiteral("Entrada"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Saida.x, 2, Saida.width, QStringLiteral("Saida"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Estoque.x, 2, Estoque.width, QStringLiteral("Estoque"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    detail.setHeight(15);
    detail.addText(QStringLiteral("Data"), Data.x, 0, Data.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Historico"), Historico.x, 0, Historico.width, QString(), body);
    detail.addText(QStringLiteral("LOTE"), Lote.x, 0, Lote.width, QString(), body);
    detail.addText(QStringLiteral("Cliente"), Cliente.x, 0, Cliente.width, QString(), body);
    detail.addText(QStringLiteral("CCusto"), CCusto.x, 0, CCusto.width, QString(), body);
    detail.addText(QStringLiteral("Entrada"), Entrada.x, 0, Entrada.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Saida"), Saida.x, 0, Saida.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Estoque"), Estoque.x, 0, Estoque.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    summary.setHeight(26);
    summary.addLine(0, 3, Width, 3);
    summary.addText(QString(), Historico.x, 6, 200, QStringLiteral("Total do Período"), bold, Qt::AlignLeft, 18);
    summary.addText(QStringLiteral("TotalEntrada"), Entrada.x, 6, Entrada.width, QString(), bold, Qt::AlignRight, 18);
    summary.addText(QStringLiteral("TotalSaida"), Saida.x, 6, Saida.width, QString(), bold, Qt::AlignRight, 18);
    // Runs after the last detail line, so the totals cover every printed row.
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("TotalEntrada"), Format::FormatFloat(Quantity, m_totalIn));
        band.setText(QStringLiteral("TotalSaida"), Format::FormatFloat(Quantity, m_totalOut));
        // Ready for another printing of the same layout.
        m_totalIn = m_totalOut = 0;
        m_balance = m_opening;
    };
}

void MovementCardReport::setProduct(const QString &text) { pageHeader.setText(QStringLiteral("Produto"), text); }

void MovementCardReport::setPeriod(const QString &text) { pageHeader.setText(QStringLiteral("Periodo"), text); }

void MovementCardReport::detailBeforePrint(ReportBand &band)
{
    const int row = currentRow();
    const QVariant day = m_table.value(row, m_data);
    // A null date prints blank instead of an invalid date's text.
    band.setText(QStringLiteral("Data"), day.isNull() ? QString() : Format::shortDate(day.toDate()));
    band.setText(QStringLiteral("Historico"), m_table.text(row, m_historico));
    band.setText(QStringLiteral("LOTE"), m_table.text(row, m_lote));
    band.setText(QStringLiteral("Cliente"), m_table.text(row, m_cliente));
    band.setText(QStringLiteral("CCusto"), m_table.text(row, m_ccusto));

    // Rows of the several-item windows leave the other quantity empty: it counts as 0.
    const double in = m_table.number(row, m_entrada);
    const double out = m_table.number(row, m_saida);
    // Running balance, for example: opening 10, a row with entry 5 gives 15, a next row with exit
    // 3 gives 12.
    m_balance += in - out;
    band.setText(QStringLiteral("Entrada"), Format::FormatFloat(Quantity, in));
    band.setText(QStringLiteral("Saida"), Format::FormatFloat(Quantity, out));
    band.setText(QStringLiteral("Estoque"), Format::FormatFloat(Quantity, m_balance));
    // The totals feed the summary band and are reset there.
    m_totalIn += in;
    m_totalOut += out;
}
