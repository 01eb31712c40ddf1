/*
 * Builds the sale price table as a banded report over a product query. The constructor lays out a
 * page header with the company block and the date, a column header, a group band for each Classe
 * value, the detail line and the blank trailing bands. The column constants place both the
 * headings and the detail texts, so each heading sits over its values. The detail and group texts
 * are named and left empty here; beforePrint callbacks fill them from the current row as each band
 * prints, and the group header also looks up the group's name.
 */
#include "reports/PriceTableReport.h"

#include "data/Clock.h"
#include "data/Format.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Errors.h"

#include <cmath>

namespace {

// Horizontal place and width of one column, in report units, shared by the column header and the
// detail band so the two line up.
struct Column
{
    qreal x, width;
};
constexpr qreal Width = ReportCommon::LetterWidth;
// Room for a code of 14 digits, a reference of 15 characters and a name of 40.
constexpr Column Codigo{0, 95};
constexpr Column Ref{101, 122};
constexpr Column Produto{229, 321};
constexpr Column Und{555, 40};
// The last column runs from 600 to the page width, so the right-aligned price ends at the right
// edge.
constexpr Column Venda{600, Width - 600};

// A null field prints as empty text rather than whatever toString gives for null.
QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

QString PriceTableReport::generalNumber(const QVariant &value)
{
    if (value.isNull())
        return QString();
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return QString();
    // The shortest text that reads back as the same number, with the decimal comma.
    QString text = QString::number(v, 'g', 15);
    text.replace(QLatin1Char('.'), Format::DecimalSeparator);
    return text;
}

PriceTableReport::PriceTableReport(const SharedQuery &rows) : m_rows(rows)
{
    name = QStringLiteral("TFormVenQui");
    caption = QStringLiteral("Tabela de Venda");
    page = PageSetup::letter();
    setSource(&m_rows);

    const QFont body = reportFont(9);
    const QFont bold = reportFont(9, true);

    // addCompanyHeader returns the height it used, and that height is set on the page header once
    // the date has been added beside it.
    const qreal height = ReportCommon::addCompanyHeader(
        pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Tabela de Venda"), ReportCommon::readCompany(), Width,
        false, 9);
    // Today's date, taken when the report is built, right-aligned in the last 120 units of the
    // header.
    pageHeader.addText(QStringLiteral("Data"), Width - 120, 0, 120, Format::shortDate(Clock::today()), reportFont(10),
                       Qt::AlignRight);
    pageHeader.setHeight(height);

    columnHeader.setHeight(20);
    columnHeader.addText(QString(), Codigo.x, 1, Codigo.width, QStringLiteral("CODIGO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Ref.x, 1, Ref.width, QStringLiteral("REF."), bold);
    columnHeader.addText(QString(), Produto.x, 1, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Und.x, 1, Und.width, QStringLiteral("Und"), bold);
    columnHeader.addText(QString(), Venda.x, 1, Venda.width, QStringLiteral("VENDA"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 18, Width, 18);

    // A new group starts when the Classe field changes, which is why the rows are expected in
    // classe order.
    ReportGroup &group = addGroup(QStringLiteral("Classe"));
    group.header.setHeight(20);
    group.header.addText(QString(), 0, 3, 131, QStringLiteral("CENTRO DE CUSTO : "), bold);
    group.header.addText(QStringLiteral("Grupo"), 135, 3, 70, QString(), bold);
    group.header.addText(QStringLiteral("NomeGrupo"), 210, 3, 400, QString(), bold);
    // Shows the current row's Classe and the name ReportCommon::groupName finds for it. An
    // AppError from the lookup leaves the name empty, so the band still prints.
    group.header.beforePrint = [this](ReportBand &band) {
        const QString code = textOf(field(QStringLiteral("Classe")));
        band.setText(QStringLiteral("Grupo"), code);
        QString groupName;
        try {
            groupName = ReportCommon::groupName(code);
        } catch (const AppError &) {
            // No such group (or no group at all): the name stays empty.
        }
        band.setText(QStringLiteral("NomeGrupo"), groupName);
    };
    // The footer has no content; its 12 units are the blank after each group.
    group.footer.setHeight(12);

    detail.setHeight(15);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Referencia"), Ref.x, 0, Ref.width, QString(), body);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("Unidade"), Und.x, 0, Und.width, QString(), body);
    detail.addText(QStringLiteral("Valor"), Venda.x, 0, Venda.width, QString(), body, Qt::AlignRight);
    // Runs before each product's line: each text is copied from the field of the same name, with
    // nulls as empty, and Valor goes through generalNumber.
    detail.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Codigo"), textOf(field(QStringLiteral("Codigo"))));
        band.setText(QStringLiteral("Referencia"), textOf(field(QStringLiteral("Referencia"))));
        band.setText(QStringLiteral("Nome"), textOf(field(QStringLiteral("Nome"))));
        band.setText(QStringLiteral("Unidade"), textOf(field(QStringLiteral("Unidade"))));
        band.setText(QStringLiteral("Valor"), generalNumber(field(QStringLiteral("Valor"))));
    };

    // The summary is empty; its height is the blank space at the end.
    summary.setHeight(12);
}
