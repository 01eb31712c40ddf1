/*
 * Gathers the pieces the label layouts and windows share: a report source over label rows that
 * answers only INDEX, pixel-to-point fonts, column width clipping, page setup, the label windows'
 * frame, and product code fields. A code field normalises its text when the focus really moves to
 * another widget in the same window. Focus taken by a popup, by window activation or for no reason
 * leaves the text alone. codeRange builds its two fields with codeField and appends them to the
 * body layout that it is given.
 */
#include "labels/LabelLayout.h"

#include "data/Routines.h"
#include "ui/Edits.h"
#include "ui/Look.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QVariant LabelRowSource::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    // The field name is matched without regard to case. Every other field reads as null.
    if (field.compare(QLatin1String("INDEX"), Qt::CaseInsensitive) == 0)
        return m_rows.at(row).index;
    return QVariant();
}

namespace LabelLayout {

namespace {

// Normalises a code when the focus moves to another field of the same window;
// a message box taking the focus for a moment, or the window closing, is not leaving.
class CodeLeave : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            auto *edit = qobject_cast<QLineEdit *>(watched);
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Focus lost to a popup, to another active window or for no reason is not counted as
            // leaving the field.
            const bool real = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                              && reason != Qt::NoFocusReason;
            QWidget *next = QApplication::focusWidget();
            // Having no focus widget at all also counts as staying in the window, so the code is
            // still normalised.
            if (edit && real && (!next || next->window() == edit->window())) {
                const QString code = NormalizeProductCode(edit->text());
                // A code that is already normal is not set again.
                if (code != edit->text())
                    edit->setText(code);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Points are pixels × 72 / PixelsPerInch, so PixelsPerInch pixels make one inch, which is 72
// points.
QFont pixelFont(qreal pixels, bool bold) { return reportFont(pixels * 72.0 / PixelsPerInch, bold); }

qreal textWidth(const QList<int> &lefts, int column, qreal widest)
{
    constexpr qreal Gap = 4;
    const int x = lefts.value(column);
    // The last column, or one set left of its own, has no neighbour to stop at.
    if (column + 1 >= lefts.size() || lefts.at(column + 1) <= x)
        return widest;
    // Example: with lefts {10, 120, 230}, column 0 and widest 200, the width is 120 − 10 − 4 =
    // 106. Columns closer than the gap get 0.
    return qBound<qreal>(0, lefts.at(column + 1) - x - Gap, widest);
}

PageSetup sheet(bool a4, const QMarginsF &marginsMm)
{
    PageSetup page = a4 ? PageSetup::a4() : PageSetup::letter();
    page.marginsMm = marginsMm;
    return page;
}

QVBoxLayout *dress(QDialog *window, const QString &caption, const QString &band)
{
    window->setWindowTitle(caption);
    Look::setFace(window);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The band is 24 high, in the dark band colour, and sits above the body.
    auto *title = new TitleBand(band, Look::BandDark, window, 24);
    title->setObjectName(QStringLiteral("TitleStrip"));
    // Room either side of the title, so a narrow window grows to show it whole.
    title->setContentsMargins(16, 0, 16, 0);
    outer->addWidget(title);
    auto *body = new QWidget(window);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 12, 16, 12);
    outer->addWidget(body, 1);
    return layout;
}

void codeField(QLineEdit *edit)
{
    Edits::limit(edit, LabelRows::CodeLength);
    // The filter is parented to the edit, so it is deleted along with it.
    edit->installEventFilter(new CodeLeave(edit));
}

CodeRange codeRange(QDialog *window, QVBoxLayout *body)
{
    auto *line = new QHBoxLayout;
    CodeRange range{new QLineEdit(window), new QLineEdit(window)};
    range.from->setObjectName(QStringLiteral("Edit1"));
    range.to->setObjectName(QStringLiteral("Edit2"));
    codeField(range.from);
    codeField(range.to);
    line->addWidget(new QLabel(QStringLiteral("Codigo"), window));
    line->addWidget(range.from);
    line->addWidget(new QLabel(QStringLiteral("a"), window));
    line->addWidget(range.to);
    body->addLayout(line);
    return range;
}


} // namespace LabelLayout
