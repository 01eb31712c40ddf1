// The customer list from which a customer is chosen by name or code.
#pragma once

#include "registries/PickWindow.h"

// Customer search: by name or by address; leaves the chosen code in SelectedCode.
class CustomerPicker : public PickWindow
{
    Q_OBJECT
public:
    explicit CustomerPicker(QWidget *parent = nullptr);
};
