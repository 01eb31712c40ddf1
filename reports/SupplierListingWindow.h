// The supplier listing's selection window.
#pragma once

#include "reports/ContactListing.h"

// "Relacao de Fornecedor": every supplier, by code or by name.
class SupplierListingWindow : public ContactListingWindow
{
    Q_OBJECT
public:
    explicit SupplierListingWindow(QWidget *parent = nullptr);
};
