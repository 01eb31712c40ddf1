// The supplier list from which a supplier is chosen by name or code.
#pragma once

#include "registries/PickWindow.h"

// Supplier search, always by name; leaves the chosen code in SelectedCode.
class SupplierPicker : public PickWindow
{
    Q_OBJECT
public:
    explicit SupplierPicker(QWidget *parent = nullptr);
};
