// Where the labels stand on the sheet: the small settings files the adjustment windows write.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The label settings files etiqueta1.INI (large labels) and etiqueta2.INI
// (small labels) in the installation folder: one whole number per line.
namespace LabelSettings {

QString largeFile(); // etiqueta1.INI
QString smallFile(); // etiqueta2.INI

// The lines of the file as texts, untrimmed; an empty list when there is no file.
QStringList readLines(const QString &path);
// One text per line; false when the file could not be written.
bool writeLines(const QString &path, const QStringList &lines);

// The numbers a layout prints with. No file gives every value of noFile; a
// file gives each line's number, and notANumber's value for a line that is
// not a whole number or is missing. On the lines named in positive (by
// default the row height) a number below 1 counts as not a number too: rows
// of no height, or text of no size, would leave a blank sheet.
QList<int> read(const QString &path, const QList<int> &noFile, const QList<int> &notANumber,
                const QList<int> &positive = {0});

// The values each reader falls back to (the tables of the adjustment windows).
namespace Large {
inline const QList<int> Defaults = {69, 10, 180, 360, 536, 7, 20, 6};   // "Restaurar Padrão"
inline const QList<int> NoFile = {71, 8, 184, 360, 536, 7, 16, 7};
inline const QList<int> LabelNotANumber = {64, 30, 213, 385, 565, 11, 22, 6};
inline const QList<int> PageNotANumber = {71, 8, 184, 360, 536, 7, 16, 7};
// Line numbers, 0-based.
enum Line { RowHeight, Column1, Column2, Column3, Column4, TopMm, BarcodeFont, TextFont };
} // namespace Large

namespace Small {
inline const QList<int> Defaults = {57, 4, 109, 213, 322, 428, 534, 640, 12}; // "Restaurar Padrão"
// Lines 7 and 8 are kept in the file for columns the report does not have.
inline const QList<int> Fallback = {80, 1, 150, 300, 450, 600, 534, 640, 12};
enum Line { RowHeight, Column1, Column2, Column3, Column4, Column5, Column6, Column7, TopMm };
} // namespace Small

} // namespace LabelSettings
