// The product list from which a product is chosen by name, code or reference.
#pragma once

#include "registries/PickWindow.h"

// Product search: by name or by code; leaves the chosen code in SelectedCode.
class ProductPicker : public PickWindow
{
    Q_OBJECT
public:
    explicit ProductPicker(QWidget *parent = nullptr);
};
