#include "labels/Barcode.h"

#include <QPainter>
#include <zint.h>

#include <memory>

namespace Barcode {

namespace {

int zintType(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Code93: return BARCODE_CODE93;
    case Symbology::None: break;
    }
    return 0;
}

struct ZintDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

Symbol encode(Symbology symbology, const QString &data)
{
    Symbol out;
    const int type = zintType(symbology);
    if (type == 0 || data.isEmpty())
        return out;
    // EAN-13 takes its check digit from the code itself: a 13-digit code
    // whose last digit is wrong is refused, never silently corrected.
    if (symbology == Symbology::Ean13 && data.size() != 13)
        return out;

    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return out;
    symbol->symbology = type;
    symbol->show_hrt = 0;
    // The quiet zones are part of the area the bars are scaled into, so two
    // labels side by side never run their bars together.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray bytes = data.toLatin1();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                        int(bytes.size()))
        >= ZINT_ERROR)
        return out;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return out;

    const zint_vector *vector = symbol->vector;
    out.size = QSizeF(vector->width, vector->height);
    for (const zint_vector_rect *r = vector->rectangles; r; r = r->next)
        if (r->colour <= 0 || r->colour == 7) // the foreground, or black
            out.bars.append(QRectF(r->x, r->y, r->width, r->height));
    if (out.bars.isEmpty() || out.size.isEmpty()) {
        out.bars.clear();
        return out;
    }
    out.symbology = symbology;
    out.data = data;
    return out;
}

Symbol forLabel(const QString &code, Symbology otherwise)
{
    const QString trimmed = code.trimmed();
    if (trimmed.size() == 13) {
        bool ok = false;
        const qlonglong number = trimmed.toLongLong(&ok);
        if (ok && number >= 0) {
            Symbol ean = encode(Symbology::Ean13, QStringLiteral("%1").arg(number, 13, 10, QLatin1Char('0')));
            if (!ean.isEmpty())
                return ean;
        }
    }
    return encode(otherwise, trimmed);
}

void paint(QPainter &painter, const QRectF &area, const Symbol &symbol)
{
    if (symbol.isEmpty() || area.isEmpty())
        return;
    const qreal sx = area.width() / symbol.size.width();
    const qreal sy = area.height() / symbol.size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Edges land on whole device dots: every bar keeps its width to the dot,
    // with no grey seams a scanner would read as a bar of its own.
    for (const QRectF &bar : symbol.bars) {
        const qreal left = qRound(area.x() + bar.x() * sx);
        const qreal right = qRound(area.x() + (bar.x() + bar.width()) * sx);
        const qreal top = qRound(area.y() + bar.y() * sy);
        const qreal bottom = qRound(area.y() + (bar.y() + bar.height()) * sy);
        if (right > left && bottom > top)
            painter.drawRect(QRectF(left, top, right - left, bottom - top));
    }
    painter.restore();
}

ReportItem::Painter painter(const Symbol &symbol)
{
    if (symbol.isEmpty())
        return {};
    return [symbol](QPainter &p, const QRectF &area) { paint(p, area, symbol); };
}

} // namespace Barcode
