/*
 * Sets the application-wide style and palette, and offers helpers for a window's background, for
 * filling the screen and for a coloured title strip. applyStyle wraps the Fusion style in a proxy
 * that changes only the two password hints and hands every other hint to Fusion. It then builds a
 * palette from default roles, overriding normal and disabled colours. setFace reuses the same Face
 * colour, so a window painted with it matches the application palette.
 */
#include "ui/Look.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

namespace Look {
namespace {

// Passwords show one "*" per character typed, as the operators know them,
// and never the last character typed.
class SlateStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // The character used to mask each typed password character.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        // A delay of 0 masks each character at once instead of briefly showing it.
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void applyStyle(QApplication &app)
{
    // The proxy takes ownership of the Fusion style and the application takes ownership of the
    // proxy.
    app.setStyle(new SlateStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Starts from a default palette, so roles not set below keep their defaults.
    QPalette p;
    const QColor slate(0x5f, 0x73, 0x87);
    p.setColor(QPalette::Window, Face);
    p.setColor(QPalette::WindowText, QColor(0x1e, 0x24, 0x2b));
    p.setColor(QPalette::Base, QColor(0xfb, 0xfc, 0xfd));
    p.setColor(QPalette::AlternateBase, QColor(0xe6, 0xeb, 0xf0));
    p.setColor(QPalette::Text, QColor(0x1e, 0x24, 0x2b));
    p.setColor(QPalette::Button, QColor(0xdd, 0xe3, 0xe9));
    p.setColor(QPalette::ButtonText, QColor(0x1e, 0x24, 0x2b));
    p.setColor(QPalette::Highlight, slate);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // Only these three roles get a greyed colour for disabled widgets; the others stay as in the
    // active state.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x88, 0x90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x88, 0x90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x88, 0x90));
    app.setPalette(p);
}

void setFace(QWidget *window)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Face);
    window->setPalette(p);
    // Without autoFillBackground the window does not paint its Window colour.
    window->setAutoFillBackground(true);
}

void maximize(QWidget *window)
{
    // Falls back to the primary screen when the window reports none; with no screen at all, only
    // the state flag below is set.
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    // Adds the maximized flag while keeping the other state flags.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace Look

TitleBand::TitleBand(const QString &text, const QColor &colour, QWidget *parent, int pixelSize)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(pixelSize);
    setFont(f);
    // Twice the font size leaves room around the text, e.g. 16 px gives a 32 px strip.
    setMinimumHeight(pixelSize * 2);
}
