// Fitting the large labels to the sheet: row height, column positions, top margin and font sizes.
#pragma once

#include "labels/LabelAdjustWindow.h"

// ".: Ajustar Etiqueta :.": the eight lines of etiqueta1.INI. The focus
// starts on the top alignment (Edit6); an empty barcode font field takes 16
// and an empty character font field 7.
class LargeLabelSettingsWindow : public LabelAdjustWindow
{
    Q_OBJECT
public:
    explicit LargeLabelSettingsWindow(QWidget *parent = nullptr);
};
