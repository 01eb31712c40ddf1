// The goods order forms: the entry order, and the pieces the exit order shares with it.
#pragma once

#include "reports/engine/ReportCommon.h"
#include "reports/engine/ReportEngine.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What both goods orders (entry and exit) are made of. A4 portrait; the rows
// are the items of the window that prints them (fields Codigo, Nome,
// Quantidade, Valor, Tot).
namespace GoodsOrder {

// One column of the item table.
struct Column
{
    QString field;  // the row's field, and the name of the detail's item
    QString title;  // its title; the title item is "Titulo" + field
    qreal x = 0;
    qreal width = 0;
    bool right = false; // numbers stand right-aligned
};

// The top of the title band: a rule, the title in 18 point (item "Titulo"),
// then the company block in 9 point: EMPRESA, ENDEREÇO, CIDADE with ESTADO
// further right, CNPJ with INSC ESTADUAL further right (items "Empresa",
// "Endereco", "Cidade", "Estado", "Cnpj", "Iestadual"). Returns the y under it.
qreal addHeading(ReportBand &band, const ReportCommon::Company &company, qreal width);

// A rule at y, the column titles, a rule under them; the band ends there
// (its height is set). Returns that height.
qreal addColumnTitles(ReportBand &band, qreal y, const QVector<Column> &columns, qreal width);

// One row per item: a text item per column (named by its field), vertical
// rules between the columns and a rule under the row.
void addDetailRow(ReportBand &band, const QVector<Column> &columns, qreal width);

// Three signature lines side by side at y with a caption under each (items
// "Assinatura1" to "Assinatura3"; an empty caption prints nothing).
void addSignatures(ReportBand &band, qreal y, qreal width, const QStringList &captions);

// The width between the margins of the order forms' A4 page.
qreal pageWidth();

} // namespace GoodsOrder

// "ORDEM DE ENTRADA DE MERCADORIA": the items an invoice brings into stock,
// with their codes, names and quantities, for the storeman to sign.
class GoodsEntryOrderReport : public Report
{
public:
    // items: the invoice window's list (kept by the caller while printing).
    explicit GoodsEntryOrderReport(const ReportSource *items);

    void setTitle(const QString &text);
    void setQuantityTitle(const QString &text);
};
