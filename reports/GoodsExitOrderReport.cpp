/*
 * Builds the goods-exit order in the constructor from the GoodsOrder pieces: the heading,
 * cost-centre, customer and date lines and the column titles in the title band, one detail row per
 * item, and a summary with the observation, the total and the signatures. The detail's beforePrint
 * fills each row from the source's fields and adds each readable Tot to m_total; the summary's
 * beforePrint prints that sum and sets it back to zero, so the next run starts from nothing. The
 * setters only replace the text of items the constructor created, by name.
 */
#include "reports/GoodsExitOrderReport.h"

#include "data/Format.h"
#include "reports/GoodsEntryOrderReport.h"
#include "reports/engine/ReportCommon.h"

namespace {

// Mask for the cost and total cells and for the summary's total.
const QString Money = QStringLiteral("0.00");

// A cell as the order prints it: numbers with the mask, nothing for a null.
QString number(const QVariant &value, const QString &mask)
{
    // A null field prints empty rather than as 0; the quantity passes an empty mask.
    return value.isNull() ? QString() : Format::FormatFloat(mask, value.toDouble());
}

} // namespace

GoodsExitOrderReport::GoodsExitOrderReport(const ReportSource *items)
{
    name = QStringLiteral("TFormEntSaiqui2");
    caption = QStringLiteral("Ordem de Saida de Mercadoria");
    page = PageSetup::a4();
    setSource(items);
    const qreal width = GoodsOrder::pageWidth();
    const QFont body = reportFont(9);
    const QFont bold = reportFont(9, true);

    // Room for a code of 14 digits.
    const qreal quantityX = width - 300;
    // Quantidade's title is left empty here; setQuantityTitle writes it later into
    // "TituloQuantidade".
    const QVector<GoodsOrder::Column> columns = {
        {QStringLiteral("Codigo"), QStringLiteral("Codigo"), 0, 106, false},
        {QStringLiteral("Nome"), QStringLiteral("Produto"), 106, quantityX - 106, false},
        {QStringLiteral("Quantidade"), QString(), quantityX, 100, true},
        {QStringLiteral("Valor"), QStringLiteral("Custo"), quantityX + 100, 90, true},
        {QStringLiteral("Tot"), QStringLiteral("Total"), quantityX + 190, 110, true},
    };

    // The cost-centre line starts right under the company block and stays empty until
    // setCostCentreLine.
    qreal y = GoodsOrder::addHeading(title, ReportCommon::readCompany(), width);
    title.addText(QStringLiteral("CCusto"), 0, y, width, QString(), bold);
    y += 17;
    // The customer takes the left 60% of the line and the right-aligned date the other 40%.
    title.addText(QStringLiteral("Cliente"), 0, y, width * 0.6, QStringLiteral("CLIENTE"), bold);
    title.addText(QStringLiteral("DataHora"), width * 0.6, y, width * 0.4, QString(), bold, Qt::AlignRight);
    y += 19;
    // addColumnTitles sets the title band's height, so it must be the last thing added to the
    // title band.
    GoodsOrder::addColumnTitles(title, y, columns, width);

    GoodsOrder::addDetailRow(detail, columns, width);
    detail.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Codigo"), field(QStringLiteral("Codigo")).toString());
        band.setText(QStringLiteral("Nome"), field(QStringLiteral("Nome")).toString());
        const QVariant quantity = field(QStringLiteral("Quantidade"));
        band.setText(QStringLiteral("Quantidade"), number(quantity, QString()));
        band.setText(QStringLiteral("Valor"), number(field(QStringLiteral("Valor")), Money));
        const QVariant total = field(QStringLiteral("Tot"));
        band.setText(QStringLiteral("Tot"), number(total, Money));
        // A Tot that does not convert to a number still prints through number() but adds nothing:
        // rows of 10.50, an unreadable value and 4.25 give 14.75.
        bool readable = false;
        const double value = total.toDouble(&readable);
        if (readable)
            m_total += value;
    };

    // The total sits under the Tot column, and the observation fills the width to its left, 4 in
    // from each side.
    const qreal totalX = columns.last().x;
    // 122 tall, so that the signatures at 92 and the closing rule at 120 fit.
    summary.setHeight(122);
    summary.addLine(0, 0, width, 0);
    summary.addText(QString(), 4, 4, 200, QStringLiteral("Observação"), bold);
    summary.addText(QStringLiteral("Observacao"), 4, 21, totalX - 8, QString(), body);
    summary.addText(QStringLiteral("Total"), totalX + 4, 4, width - totalX - 8, QString(), bold, Qt::AlignRight);
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Total"), Format::FormatFloat(Money, m_total));
        m_total = 0;
    };
    // The third caption is empty, so only two signature lines carry a name; setSecondSignature
    // replaces the second.
    GoodsOrder::addSignatures(summary, 92, width,
                              {QStringLiteral("Almoxarife"), QStringLiteral("Almoxarife"), QString()});
    summary.addLine(0, 120, width, 120);
}

void GoodsExitOrderReport::setTitle(const QString &text) { title.setText(QStringLiteral("Titulo"), text); }

// "TituloQuantidade" is the title item addColumnTitles made for the Quantidade column ("Titulo" +
// field).
void GoodsExitOrderReport::setQuantityTitle(const QString &text)
{
    title.setText(QStringLiteral("TituloQuantidade"), text);
}

void GoodsExitOrderReport::setCostCentreLine(const QString &text) { title.setText(QStringLiteral("CCusto"), text); }

void GoodsExitOrderReport::setCustomerLine(const QString &text) { title.setText(QStringLiteral("Cliente"), text); }

void GoodsExitOrderReport::setDateLine(const QString &text) { title.setText(QStringLiteral("DataHora"), text); }

void GoodsExitOrderReport::setObservation(const QString &text)
{
    summary.setText(QStringLiteral("Observacao"), text);
}

void GoodsExitOrderReport::setSecondSignature(const QString &text)
{
    summary.setText(QStringLiteral("Assinatura2"), text);
}
