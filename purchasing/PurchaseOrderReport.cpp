/*
 * Lays out the printed purchase-order form. The title band carries the company, supplier and order
 * data plus the column heads, each row of a work table gets a boxed detail line, and the summary
 * carries totals and two signature lines. The constructor builds the print list, fills it from the
 * items, pads it with filler rows up to FormLines and sets it as the source. detail.beforePrint
 * then copies the current row into the named cells. Head and detail cells share the Column
 * constants so they line up, and the summary aligns with the ICMS and IPI columns.
 */
#include "purchasing/PurchaseOrderReport.h"

#include "data/Format.h"
#include "reports/engine/ReportCommon.h"

namespace {

// Left edge and width of one column. The columns abut: 0+96=96, 96+294=390, 390+70=460,
// 460+110=570, 570+80=650, and the IPI column ends at 740.
struct Column
{
    qreal x, width;
};
// Room for a code of 14 digits.
constexpr Column Codigo{0, 96};
constexpr Column Produto{96, 294};
constexpr Column Quant{390, 70};
constexpr Column Custo{460, 110};
constexpr Column Icms{570, 80};
constexpr Column Ipi{650, 90};
constexpr qreal Width = ReportCommon::LetterWidth;
constexpr qreal LineHeight = 18;
constexpr qreal Pad = 4;

// Field given EmptyLineKey only on filler rows, and used as the table's index.
const QString Ordem = QStringLiteral("Ordem");

// Caption in bold, then its value, on one line.
void labelled(ReportBand &band, const QString &caption, const QString &name, qreal x, qreal y, qreal captionWidth,
              qreal valueWidth, const QString &value)
{
    // The caption has no name; the value is named so it can be referred to by that name.
    band.addText(QString(), x, y, captionWidth, caption, reportFont(8, true));
    band.addText(name, x + captionWidth, y, valueWidth, value, reportFont(8));
}

// A boxed cell of a line of the form.
void cell(ReportBand &band, const QString &name, const Column &c, qreal y, const QString &text, const QFont &font,
          Qt::Alignment align)
{
    // The box spans the whole column at LineHeight 18. The text is inset by Pad on both sides and
    // 2 from the top, so Custo's text starts at 464 with width 102.
    band.addRect(QRectF(c.x, y, c.width, LineHeight));
    band.addText(name, c.x + Pad, y + 2, c.width - 2 * Pad, text, font, align);
}

} // namespace

WorkTable PurchaseOrderReport::makePrintList()
{
    // Codigo allows 14 characters, the same length as the code field.
    return WorkTable({{QStringLiteral("Codigo"), WorkTable::Type::Text, 14},
                      {QStringLiteral("Nome"), WorkTable::Type::Text, 40},
                      {QStringLiteral("Quant"), WorkTable::Type::Float},
                      {QStringLiteral("Custo"), WorkTable::Type::Float},
                      {QStringLiteral("Icm"), WorkTable::Type::Float},
                      {QStringLiteral("Ipi"), WorkTable::Type::Float},
                      {Ordem, WorkTable::Type::Text, 4}});
}

void PurchaseOrderReport::fillPrintList(WorkTable &table, const QVector<PurchaseOrders::Item> &items)
{
    // recreate empties the table, so a second fill does not append to the first.
    table.recreate();
    for (const PurchaseOrders::Item &item : items) {
        const int row = table.append();
        table.set(row, QStringLiteral("Codigo"), item.code);
        table.set(row, QStringLiteral("Nome"), item.name);
        table.set(row, QStringLiteral("Quant"), item.quantity);
        table.set(row, QStringLiteral("Custo"), item.cost);
        table.set(row, QStringLiteral("Icm"), item.icm);
        table.set(row, QStringLiteral("Ipi"), item.ipi);
    }
    // With fewer items than FormLines, filler rows are added until the count reaches FormLines;
    // with more items none are added and none are cut.
    while (table.rowCount() < FormLines)
        table.set(table.append(), Ordem, EmptyLineKey);
    table.setIndexFieldNames(Ordem);
}

// m_table is built in the initializer list so it exists before fillPrintList and setSource.
PurchaseOrderReport::PurchaseOrderReport(const QVector<PurchaseOrders::Item> &items, const Order &order)
    : m_table(makePrintList())
{
    name = QStringLiteral("TFormCompraQui");
    caption = QStringLiteral("Pedido de Compras");
    page = PageSetup::letter();
    fillPrintList(m_table, items);
    setSource(&m_table);

    const ReportCommon::Company company = ReportCommon::readCompany();
    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    // ---- title: the form's heading, the company, the order, the supplier
    title.addLine(0, 0, Width, 0);
    title.addText(QStringLiteral("Titulo"), 0, 6, Width, QStringLiteral("PEDIDO DE COMPRAS"), reportFont(16, true),
                  Qt::AlignHCenter);
    // Rows are 14 apart and blocks are separated by 18-point gaps and lines: company at 40, 54, 68
    // and 82, rule at 100, supplier from 122 to 164, rule at 182, dates at 187, obs at 201, column
    // heads at 221.
    qreal y = 40;
    // Second column of the title; widths of Width-right-95 run the values to the right edge.
    const qreal right = 470;
    labelled(title, QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 0, y, 95, right - 100, company.empresa);
    title.addText(QString(), right, y, 90, QStringLiteral("PEDIDO N."), reportFont(11, true));
    // One point higher to line up the larger 11-point order number with the caption.
    title.addText(QStringLiteral("Pedido"), right + 95, y - 1, Width - right - 95, order.code, reportFont(11, true));
    y += 14;
    labelled(title, QStringLiteral("ENDEREÇO"), QStringLiteral("Endereco"), 0, y, 95, right - 100, company.endereco);
    y += 14;
    labelled(title, QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 0, y, 95, 250, company.cidade);
    labelled(title, QStringLiteral("ESTADO"), QStringLiteral("Estado"), right, y, 95, 60, company.estado);
    y += 14;
    labelled(title, QStringLiteral("CNPJ"), QStringLiteral("Cnpj"), 0, y, 95, 250, company.cnpj);
    labelled(title, QStringLiteral("INSC ESTADUAL"), QStringLiteral("Iestadual"), right, y, 95, Width - right - 95,
             company.iestadual);
    y += 18;
    title.addLine(0, y, Width, y);
    y += 4;
    title.addText(QString(), 0, y, 200, QStringLiteral("FORNECEDOR"), reportFont(10, true));
    y += 18;
    labelled(title, QStringLiteral("EMPRESA"), QStringLiteral("FornNome"), 0, y, 95, right - 100, order.supplierName);
    y += 14;
    labelled(title, QStringLiteral("ENDEREÇO"), QStringLiteral("FornEndereco"), 0, y, 95, right - 100,
             order.supplierAddress);
    y += 14;
    labelled(title, QStringLiteral("CIDADE"), QStringLiteral("FornCidade"), 0, y, 95, 250, order.supplierCity);
    labelled(title, QStringLiteral("ESTADO"), QStringLiteral("FornEstado"), right, y, 95, 60, order.supplierState);
    y += 14;
    labelled(title, QStringLiteral("CNPJ"), QStringLiteral("FornCnpj"), 0, y, 95, 250, order.supplierCnpj);
    labelled(title, QStringLiteral("INSC ESTADUAL"), QStringLiteral("FornEstadual"), right, y, 95, Width - right - 95,
             order.supplierRegistration);
    y += 18;
    title.addLine(0, y, Width, y);
    y += 5;
    labelled(title, QStringLiteral("Data do Pedido"), QStringLiteral("Data"), 0, y, 95, 80, order.date);
    labelled(title, QStringLiteral("PREVISTO ENTREGA"), QStringLiteral("Entrega"), 200, y, 125, 80, order.delivery);
    labelled(title, QStringLiteral("PRAZO"), QStringLiteral("Prazo"), right, y, 95, Width - right - 95, order.term);
    y += 14;
    labelled(title, QStringLiteral("OBS"), QStringLiteral("Obs"), 0, y, 95, Width - 95, order.obs);
    y += 20;
    cell(title, QString(), Codigo, y, QStringLiteral("CODIGO"), bold, Qt::AlignLeft);
    cell(title, QString(), Produto, y, QStringLiteral("PRODUTO"), bold, Qt::AlignLeft);
    cell(title, QString(), Quant, y, QStringLiteral("Quant"), bold, Qt::AlignRight);
    cell(title, QString(), Custo, y, QStringLiteral("CUSTO"), bold, Qt::AlignRight);
    cell(title, QString(), Icms, y, QStringLiteral("ICMS"), bold, Qt::AlignRight);
    cell(title, QString(), Ipi, y, QStringLiteral("IPI"), bold, Qt::AlignRight);
    // The band ends at the bottom of the head cells: 221+18=239.
    title.setHeight(y + LineHeight);

    // ---- one boxed line per item of the print list
    detail.setHeight(LineHeight);
    cell(detail, QStringLiteral("Codigo"), Codigo, 0, QString(), body, Qt::AlignLeft);
    cell(detail, QStringLiteral("Nome"), Produto, 0, QString(), body, Qt::AlignLeft);
    cell(detail, QStringLiteral("Quant"), Quant, 0, QString(), body, Qt::AlignRight);
    cell(detail, QStringLiteral("Custo"), Custo, 0, QString(), body, Qt::AlignRight);
    cell(detail, QStringLiteral("Icm"), Icms, 0, QString(), body, Qt::AlignRight);
    cell(detail, QStringLiteral("Ipi"), Ipi, 0, QString(), body, Qt::AlignRight);
    // Filler rows print blank numbers instead of 0, and their text fields were never set. Cost
    // uses "#,##0.00"; the other numbers use the empty mask.
    detail.beforePrint = [this](ReportBand &band) {
        const int row = currentRow();
        const bool empty = m_table.text(row, Ordem) == EmptyLineKey;
        const auto number = [&](const QString &field, const QString &mask) {
            return empty ? QString() : Format::FormatFloat(mask, m_table.number(row, field));
        };
        band.setText(QStringLiteral("Codigo"), m_table.text(row, QStringLiteral("Codigo")));
        band.setText(QStringLiteral("Nome"), m_table.text(row, QStringLiteral("Nome")));
        band.setText(QStringLiteral("Quant"), number(QStringLiteral("Quant"), QString()));
        band.setText(QStringLiteral("Custo"), number(QStringLiteral("Custo"), QStringLiteral("#,##0.00")));
        band.setText(QStringLiteral("Icm"), number(QStringLiteral("Icm"), QString()));
        band.setText(QStringLiteral("Ipi"), number(QStringLiteral("Ipi"), QString()));
    };

    // ---- totals and signatures
    const qreal labelX = Icms.x;
    summary.addText(QString(), labelX, 6, Icms.width, QStringLiteral("SUB-TOTAL"), bold, Qt::AlignRight);
    // The totals are the order's own strings, trimmed, not sums of the printed items.
    summary.addText(QStringLiteral("SubTotal"), Ipi.x, 6, Ipi.width - Pad, order.subtotal.trimmed(), body,
                    Qt::AlignRight);
    summary.addText(QString(), labelX, 22, Icms.width, QStringLiteral("IPI"), bold, Qt::AlignRight);
    summary.addText(QStringLiteral("TotalIpi"), Ipi.x, 22, Ipi.width - Pad, order.ipi.trimmed(), body,
                    Qt::AlignRight);
    summary.addText(QString(), labelX, 38, Icms.width, QStringLiteral("Total"), bold, Qt::AlignRight);
    summary.addText(QStringLiteral("Total"), Ipi.x, 38, Ipi.width - Pad, order.total.trimmed(), bold,
                    Qt::AlignRight);
    // Two signature lines at y 110, from 40 to 300 and from 440 to 700, each with its caption
    // centred below; the band ends at 134.
    const qreal sign = 110;
    summary.addLine(40, sign, 300, sign);
    summary.addText(QString(), 40, sign + 4, 260, QStringLiteral("Compras"), body, Qt::AlignHCenter);
    summary.addLine(440, sign, 700, sign);
    summary.addText(QString(), 440, sign + 4, 260, QStringLiteral("Gerência"), body, Qt::AlignHCenter);
    summary.setHeight(sign + 24);
}
