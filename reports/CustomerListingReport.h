// The printed list of customers.
#pragma once

#include "reports/ContactListing.h"

// Layout of the customer listing: a short page header ("Listegem de
// Clientes", the company's name and the date, no address block), then the
// three-line records. Creating it opens the data module's company query.
class CustomerListingReport : public ContactListingReport
{
public:
    explicit CustomerListingReport(const SharedQuery &rows);
};
