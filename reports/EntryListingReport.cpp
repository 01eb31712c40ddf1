/*
 * Lays out and fills the entry listing. The constructor places the page header, the column titles,
 * the detail line and the summary, and hooks handlers to the detail and summary bands. For each
 * printed row, detailBeforePrint reads the code, date, value and quantity of the current row from
 * the shared query. It gets the product's name and place through product(), which caches each
 * code, and adds value times quantity to m_total, which the summary prints and then clears.
 */
#include "reports/EntryListingReport.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/SqlLiterals.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Errors.h"

namespace {

struct Column
{
    qreal x, width;
};
// Each column is an x and a width in page units; Entrada runs from 645 to the right edge of the
// Letter content width.
constexpr qreal Width = ReportCommon::LetterWidth;
constexpr Column Codigo{0, 90};
constexpr Column Data{100, 65};
constexpr Column Produto{170, 250};
constexpr Column Local{425, 120};
constexpr Column Valor{550, 90};
constexpr Column Entrada{645, Width - 645};

// Characters of the product's name the line has room for.
constexpr int NameLength = 30;

// A value that cannot be read counts as 0.
double numberOf(const QVariant &value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    // A null value or unreadable text fails the conversion and gives 0, so the line still prints
    // and adds nothing to the total.
    return ok ? n : 0.0;
}

} // namespace

// m_rows is the engine's row source over the query, while m_query keeps a reference to the same
// query so the handler can read any column of the current row by name; the query must outlive the
// report.
EntryListingReport::EntryListingReport(const SharedQuery &rows, const QString &period)
    : m_rows(rows), m_query(rows)
{
    name = QStringLiteral("TFormEntQui");
    caption = QStringLiteral("Relatorio de Entradas");
    page = PageSetup::letter();
    setSource(&m_rows);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);

    // addCompanyHeader returns the y just below the company block, so the period line goes there
    // and the band ends 16 below it.
    qreal y = ReportCommon::addCompanyHeader(pageHeader,
                                             ReportCommon::TitlePrefix + QStringLiteral("Relatorio de Entradas"),
                                             ReportCommon::readCompany(), Width);
    pageHeader.addText(QString(), 0, y, 75, QStringLiteral("PERIODO DE"), bold);
    pageHeader.addText(QStringLiteral("Periodo"), 80, y, 300, period, body);
    pageHeader.setHeight(y + 16);

    columnHeader.setHeight(18);
    columnHeader.addText(QString(), Codigo.x, 1, Codigo.width, QStringLiteral("CODIGO"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Data.x, 1, Data.width, QStringLiteral("DATA"), bold);
    columnHeader.addText(QString(), Produto.x, 1, Produto.width, QStringLiteral("PRODUTO"), bold);
    columnHeader.addText(QString(), Local.x, 1, Local.width, QStringLiteral("Local/Estoque"), bold);
    columnHeader.addText(QString(), Valor.x, 1, Valor.width, QStringLiteral("Valor"), bold, Qt::AlignRight);
    columnHeader.addText(QString(), Entrada.x, 1, Entrada.width, QStringLiteral("Entrada"), bold, Qt::AlignRight);
    columnHeader.addLine(0, 16, Width, 16);

    detail.setHeight(14);
    detail.addText(QStringLiteral("Codigo"), Codigo.x, 0, Codigo.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Data"), Data.x, 0, Data.width, QString(), body);
    detail.addText(QStringLiteral("Nome"), Produto.x, 0, Produto.width, QString(), body);
    detail.addText(QStringLiteral("Locacao"), Local.x, 0, Local.width, QString(), body);
    detail.addText(QStringLiteral("Valor"), Valor.x, 0, Valor.width, QString(), body, Qt::AlignRight);
    detail.addText(QStringLiteral("Entrada"), Entrada.x, 0, Entrada.width, QString(), body, Qt::AlignRight);
    // The detail texts are created empty and filled row by row in this handler.
    detail.beforePrint = [this](ReportBand &band) { detailBeforePrint(band); };

    summary.setHeight(22);
    summary.addLine(Valor.x, 3, Width, 3);
    summary.addText(QString(), Local.x, 6, Local.width, QStringLiteral("Total"), bold, Qt::AlignRight);
    summary.addText(QStringLiteral("Total"), Valor.x, 6, Width - Valor.x, QString(), bold, Qt::AlignRight);
    // Clearing m_total after it is printed lets a second run of the same layout start from zero.
    summary.beforePrint = [this](ReportBand &band) {
        band.setText(QStringLiteral("Total"), Format::FormatFloat(QStringLiteral("##,##0.00"), m_total));
        m_total = 0;
    };
}

EntryListingReport::Product EntryListingReport::product(const QString &code)
{
    // A blank or whitespace-only code shares the key "0", and trimming makes " 12" and "12" hit
    // the same cache entry.
    const QString key = code.trimmed().isEmpty() ? QStringLiteral("0") : code.trimmed();
    auto known = m_products.constFind(key);
    if (known != m_products.constEnd())
        return *known;
    Product p;
    try {
        DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from produtos where codigo = ") + QuoteSql(key),
                       QStringLiteral("open"));
        // The name is cut to NameLength characters: a 45-character name prints its first 30.
        p.name = DB->Produtos.text(QStringLiteral("nome")).left(NameLength);
        p.place = DB->Produtos.text(QStringLiteral("locacao"));
    } catch (const AppError &) {
        // a product that cannot be read prints with no name and no place
    }
    // A failed read is cached too, as an empty Product, so a missing product is queried only once
    // per print.
    return *m_products.insert(key, p);
}

void EntryListingReport::detailBeforePrint(ReportBand &band)
{
    const int row = currentRow();
    const QString code = m_query.valueAt(row, QStringLiteral("codigo")).toString();
    const QVariant day = m_query.valueAt(row, QStringLiteral("data"));
    const double value = numberOf(m_query.valueAt(row, QStringLiteral("valor")));
    const double quantity = numberOf(m_query.valueAt(row, QStringLiteral("entrada")));
    const Product p = product(code);
    band.setText(QStringLiteral("Codigo"), code);
    band.setText(QStringLiteral("Data"), day.isNull() ? QString() : Format::shortDate(day.toDate()));
    band.setText(QStringLiteral("Nome"), p.name);
    band.setText(QStringLiteral("Locacao"), p.place);
    band.setText(QStringLiteral("Valor"), Format::FormatFloat(QStringLiteral("0.00"), value));
    band.setText(QStringLiteral("Entrada"), Format::FormatFloat(QStringLiteral("##,##0.0"), quantity));
    // Example: a value of 2.50 with a quantity of 4 adds 10.00 to the total.
    m_total += value * quantity;
}
