/*
 * Sets up the supplier listing on the shared contact listing layout, with the supplier name
 * caption, the report's names and the company header.
 */
#include "reports/SupplierListingReport.h"

#include "reports/engine/ReportCommon.h"

SupplierListingReport::SupplierListingReport(const SharedQuery &rows)
    : ContactListingReport(rows, QStringLiteral("NOME DO FORNECEDOR"))
{
    name = QStringLiteral("TFormForQui");
    caption = QStringLiteral("Listagem de Fornecedor");
    // The title is the common report prefix followed by the listing's own words, and the company
    // block spans the full Width.
    ReportCommon::addCompanyHeader(pageHeader, ReportCommon::TitlePrefix + QStringLiteral("Listegem de Fornecedores"),
                                   ReportCommon::readCompany(), Width, true);
}
