// The printed list of suppliers.
#pragma once

#include "reports/ContactListing.h"

// Layout of the supplier listing: the title "Controle de Estoque - Listegem
// de Fornecedores" with the company block, date and time, then the
// three-line records. Creating it opens the data module's company query.
class SupplierListingReport : public ContactListingReport
{
public:
    explicit SupplierListingReport(const SharedQuery &rows);
};
