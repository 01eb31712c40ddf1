/*
 * Opens the shared adjustment window on etiqueta1.INI with the eight captions of the large layout,
 * its "Restaurar Padrão" table and the top margin line. It then gives the two font fields a value
 * when they come up empty.
 */
#include "labels/LargeLabelSettingsWindow.h"

#include "labels/LabelSettings.h"

#include <QLineEdit>

LargeLabelSettingsWindow::LargeLabelSettingsWindow(QWidget *parent)
    : LabelAdjustWindow(parent, QStringLiteral("TFormAjuEti1"), QStringLiteral(".: Ajustar Etiqueta :."),
                        LabelSettings::largeFile(),
                        {QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
                         QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"),
                         QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"),
                         QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"),
                         QStringLiteral("Tamanho da fonte Codigo de Barra"),
                         QStringLiteral("Tamanho da fonte dos Caracteres")},
                        LabelSettings::Large::Defaults, LabelSettings::Large::TopMm)
{
    load();
    // These checks come after load(), so only a field still empty at that point takes 16 or 7; a
    // value load() put in stays as it is.
    if (field(LabelSettings::Large::BarcodeFont)->text().isEmpty())
        field(LabelSettings::Large::BarcodeFont)->setText(QStringLiteral("16"));
    if (field(LabelSettings::Large::TextFont)->text().isEmpty())
        field(LabelSettings::Large::TextFont)->setText(QStringLiteral("7"));
}
