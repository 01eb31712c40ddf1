// The barcodes printed on the labels: bars worked out by zint and drawn at the printer's own resolution.
#pragma once

#include "reports/engine/ReportEngine.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The labels' barcodes. zint works out the bars of a symbol as rectangles in
// module units, quiet zones included; they are scaled into the label's
// picture area when painted, so a 300 or 600 dpi printer gets sharp bars of
// its own dots instead of a screen bitmap blown up. No digits are printed
// under the bars: every label prints its code as text of its own.
namespace Barcode {

enum class Symbology { None, Ean13, Code39, Code93 };

struct Symbol
{
    Symbology symbology = Symbology::None;
    QString data;        // what the bars encode
    QSizeF size;         // the whole symbol in modules, quiet zones included
    QList<QRectF> bars;  // in modules, from the symbol's top-left corner

    bool isEmpty() const { return bars.isEmpty(); }
};

// The symbol of data in one symbology; an empty symbol when zint refuses the
// data (a letter in an EAN-13, a wrong check digit, a character Code 39 lacks).
Symbol encode(Symbology symbology, const QString &data);

// The labels' rule. The code is trimmed; one of exactly 13 characters is
// tried as EAN-13 of the code read as a number written with 13 digits; when
// that fails, or for any other length, the other symbology of the label
// (Code 39 or Code 93) of the trimmed code; when that fails too, no barcode.
Symbol forLabel(const QString &code, Symbology otherwise);

// Draws the bars stretched over the area, black on whatever is under them.
void paint(QPainter &painter, const QRectF &area, const Symbol &symbol);

// The same as the paint of a report item (ReportItem::Kind::Paint); an empty
// symbol paints nothing.
ReportItem::Painter painter(const Symbol &symbol);

} // namespace Barcode
