/*
 * Builds the customer listing's layout on top of the shared contact listing: the base class takes
 * the rows and the heading of the name column, and this constructor only adds the page's identity
 * and its short header. Only the company's name and today's date go in the header, with no address
 * lines.
 */
#include "reports/CustomerListingReport.h"

#include "data/Clock.h"
#include "data/Format.h"
#include "reports/engine/ReportCommon.h"

CustomerListingReport::CustomerListingReport(const SharedQuery &rows)
    : ContactListingReport(rows, QStringLiteral("NOME DO CLIENTE"))
{
    name = QStringLiteral("TFormListCliQui");
    caption = QStringLiteral("Listagem de Clientes");

    const ReportCommon::Company company = ReportCommon::readCompany();
    const QFont bold = reportFont(8, true);
    const QFont body = reportFont(8);
    pageHeader.addText(QStringLiteral("Titulo"), 0, 0, Width, QStringLiteral("Listegem de Clientes"),
                       reportFont(13, true), Qt::AlignHCenter);
    pageHeader.addText(QString(), 0, 28, 60, QStringLiteral("EMPRESA"), bold);
    pageHeader.addText(QStringLiteral("Empresa"), 65, 28, 420, company.empresa, body);
    pageHeader.addText(QString(), Width - 150, 28, 40, QStringLiteral("DATA"), bold);
    pageHeader.addText(QStringLiteral("Data"), Width - 105, 28, 105, Format::shortDate(Clock::today()), body,
                       Qt::AlignRight);
    // The rule at 46 sits under the 28-high row of labels, and the band's height of 50 leaves 4
    // below it.
    pageHeader.addLine(0, 46, Width, 46);
    pageHeader.setHeight(50);
}
