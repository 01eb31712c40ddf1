/*
 * Opens the shared adjustment window on etiqueta2.INI with nine captions, one for each line of the
 * small layout, its "Restaurar Padrão" table and the top margin line, and then loads the fields.
 */
#include "labels/SmallLabelSettingsWindow.h"

#include "labels/LabelSettings.h"

SmallLabelSettingsWindow::SmallLabelSettingsWindow(QWidget *parent)
    : LabelAdjustWindow(parent, QStringLiteral("TFormAjuEti2"), QStringLiteral(".: Ajusta Etiqueta :."),
                        LabelSettings::smallFile(),
                        {QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
                         QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 4 para a 5 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 5 para a 6 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 6 para a 7 (Horizontal)"),
                         QStringLiteral("Alinhamento do top da Etiqueta (Vertical)")},
                        LabelSettings::Small::Defaults, LabelSettings::Small::TopMm)
{
    // Nothing follows load(), so unlike the large window an empty field keeps no default.
    load();
}
