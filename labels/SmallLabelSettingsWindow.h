// Fitting the small labels to the sheet: row height, the positions of the columns and the top margin.
#pragma once

#include "labels/LabelAdjustWindow.h"

// ".: Ajusta Etiqueta :.": the nine lines of etiqueta2.INI; the focus starts
// on the top alignment (Edit9).
class SmallLabelSettingsWindow : public LabelAdjustWindow
{
    Q_OBJECT
public:
    explicit SmallLabelSettingsWindow(QWidget *parent = nullptr);
};
