// The customer listing's selection window.
#pragma once

#include "reports/ContactListing.h"

// "Relação de Clientes": every customer, by code or by name.
class CustomerListingWindow : public ContactListingWindow
{
    Q_OBJECT
public:
    explicit CustomerListingWindow(QWidget *parent = nullptr);
};
