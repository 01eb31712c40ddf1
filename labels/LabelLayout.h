// What the label layouts share: their rows as a report source, pixel fonts, the label windows' frame.
#pragma once

#include "labels/LabelRows.h"
#include "reports/engine/ReportEngine.h"

#include <QObject>

class QDialog;
class QLineEdit;
class QVBoxLayout;

// The row list of a label layout, one detail band per row.
class LabelRowSource : public ReportSource
{
public:
    explicit LabelRowSource(const QList<LabelRow> &rows) : m_rows(rows) {}
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;
    const LabelRow &row(int index) const { return m_rows.at(index); }
    const QList<LabelRow> &rows() const { return m_rows; }

private:
    QList<LabelRow> m_rows;
};

namespace LabelLayout {

// The layouts give their texts in screen pixels; the engine sizes fonts in
// points, which keeps them the same size on every device.
QFont pixelFont(qreal pixels, bool bold = false);
// The width of a column's texts: up to a small gap before the next column
// (lefts in pixels, in column order), never wider than widest. A name too
// long for its label is cut there instead of running into its neighbour's.
qreal textWidth(const QList<int> &lefts, int column, qreal widest);
// Letter or A4, portrait, with these margins in millimetres.
PageSetup sheet(bool a4, const QMarginsF &marginsMm);

// The face colour, the title band across the top and a body under it whose
// layout the window fills.
QVBoxLayout *dress(QDialog *window, const QString &caption, const QString &band);

// A product code field: at most the 14 characters of a code, normalised
// (000012) when the focus really leaves it for another field of the window.
void codeField(QLineEdit *edit);

// "Codigo" Edit1 "a" Edit2: the range of product codes a sheet of labels
// covers, two code fields on one line appended to body.
struct CodeRange
{
    QLineEdit *from;
    QLineEdit *to;
};
CodeRange codeRange(QDialog *window, QVBoxLayout *body);


} // namespace LabelLayout
