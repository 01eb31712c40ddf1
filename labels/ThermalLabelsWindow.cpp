/*
 * Builds the thermal-label dialog and turns a code range and a per-product quantity into rows for
 * ThermalLabelsReport. The constructor draws a sample barcode, lays out the range fields with
 * product search buttons and the quantity field, and filters the quantity's keys. confirm
 * normalises the codes, checks the quantity, reads the products and repeats each one through
 * buildRows. It keeps the rows and the label count for rows() and labelCount(), then previews and
 * accepts.
 */
#include "labels/ThermalLabelsWindow.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "labels/LabelLayout.h"
#include "labels/ThermalLabelsReport.h"
#include "registries/ProductPicker.h"
#include "reports/engine/ReportPreview.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/ShowModal.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

QList<LabelRow> ThermalLabelsWindow::buildRows(const QList<LabelProduct> &products, int quantity, int *labelCount)
{
    QList<LabelSlot> labels;
    for (const LabelProduct &p : products) {
        const double cost = LabelRows::numberOf(p.custo);
        // Each label keeps up to 40 name characters and the cost as its value. The price text
        // stays empty because the report formats the value itself.
        const LabelSlot label{p.codigo.left(LabelRows::CodeLength), p.nome.left(40), QString(), cost};
        // Example: two products with quantity 3 give six labels, which fill two rows at three
        // places a row. A quantity of 0 gives no labels at all.
        for (int n = 0; n < quantity; ++n)
            labels.append(label);
    }
    if (labelCount)
        *labelCount = int(labels.size());
    return LabelRows::fillRows(labels, ThermalLabelsReport::Places, [](const LabelSlot &label, int place) {
        LabelSlot s = label;
        if (place == 2)
            s.name = s.name.left(30); // the third place of a row holds 30 characters
        return s;
    });
}

ThermalLabelsWindow::ThermalLabelsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormEtiqueta2"));
    QVBoxLayout *body = LabelLayout::dress(this, QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"),
                                           QStringLiteral("Etiqueta Codigo Barra (Argox)"));

    QPixmap sample(115, 95);
    sample.fill(Qt::white);
    {
        // The painter lives in its own block so that it ends before the pixmap is handed to the
        // picture widget.
        QPainter painter(&sample);
        DrawEan13(SampleCode, painter);
    }
    m_sample = makePicture(this, "Image1", sample, QRect());
    m_sample->setFixedSize(sample.size());
    body->addWidget(m_sample, 0, Qt::AlignHCenter);

    // Captions, fields and search buttons in columns, so the fields line up.
    auto *grid = new QGridLayout;
    // Column 3 holds nothing and takes all spare width, so captions, fields and buttons keep their
    // natural sizes at the left.
    grid->setColumnStretch(3, 1);
    body->addLayout(grid);
    int rows = 0;
    // Each call puts one caption, one field and an optional search button on the next grid row,
    // counted by rows.
    auto row = [&](const QString &caption, QLineEdit *edit, QPushButton *search) {
        const int at = rows++;
        grid->addWidget(new QLabel(caption, this), at, 0);
        grid->addWidget(edit, at, 1, Qt::AlignLeft);
        if (search)
            grid->addWidget(search, at, 2);
    };
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("Edit1"));
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("Edit2"));
    m_from->setMaxLength(LabelRows::CodeLength);
    m_to->setMaxLength(LabelRows::CodeLength);
    QPushButton *searchFrom = makeButton("SpeedButton1", QStringLiteral("..."), this);
    QPushButton *searchTo = makeButton("SpeedButton2", QStringLiteral("..."), this);
    searchFrom->setToolTip(QStringLiteral("Pesquisar produto"));
    searchTo->setToolTip(QStringLiteral("Pesquisar produto"));
    for (QPushButton *b : {searchFrom, searchTo}) {
        b->setMinimumWidth(0);
        b->setFixedWidth(32);
    }
    row(QStringLiteral("Codigo"), m_from, searchFrom);
    row(QStringLiteral("a"), m_to, searchTo);

    m_quantity = new QLineEdit(QStringLiteral("1"), this);
    m_quantity->setObjectName(QStringLiteral("Edit3"));
    // Four digits cap the typed quantity at 9999.
    m_quantity->setMaxLength(QuantityDigits);
    m_quantity->setFixedWidth(60);
    // Key presses on the quantity field reach eventFilter below before the field sees them.
    m_quantity->installEventFilter(this);
    row(QStringLiteral("Quatidade de Etiqueta de cada"), m_quantity, nullptr);

    auto *buttons = new QHBoxLayout;
    m_confirm = makeButton("BitBtn1", QStringLiteral("Confirmar"), this);
    QPushButton *back = makeButton("BitBtn2", QStringLiteral("Retornar"), this);
    buttons->addWidget(m_confirm);
    buttons->addWidget(back);
    body->addLayout(buttons);

    auto *enter = new EnterChain(this);
    enter->link(m_from, m_to);
    enter->link(m_to, m_quantity);
    enter->link(m_quantity, m_confirm);

    onSignal(m_confirm, &QPushButton::clicked, this, &ThermalLabelsWindow::confirm);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    onSignal(searchFrom, &QPushButton::clicked, this, &ThermalLabelsWindow::pickFrom);
    onSignal(searchTo, &QPushButton::clicked, this, &ThermalLabelsWindow::pickTo);

    // Tab stops on each search button between the fields, while the Enter chain above goes
    // straight from field to field.
    setTabOrder(m_from, searchFrom);
    setTabOrder(searchFrom, m_to);
    setTabOrder(m_to, searchTo);
    setTabOrder(searchTo, m_quantity);
    setTabOrder(m_quantity, m_confirm);
    setTabOrder(m_confirm, back);

    QString lowest, highest;
    // Starts the range at the lowest and highest codes that codeBounds reports, so confirming at
    // once covers everything between them.
    LabelRows::codeBounds(&lowest, &highest);
    m_from->setText(lowest);
    m_to->setText(highest);
    m_from->setFocus(Qt::OtherFocusReason);
}

bool ThermalLabelsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key other than a digit types a 0; keys that type nothing (erasing,
    // moving, Enter) keep their own meaning.
    if (watched == m_quantity && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only a single printable non-digit is replaced, and returning true swallows the key. For
        // example, typing x into 12 with the cursor at the end leaves 120.
        if (text.size() == 1 && text.at(0).isPrint() && !text.at(0).isDigit()) {
            m_quantity->insert(QStringLiteral("0"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ThermalLabelsWindow::pickFrom()
{
    ShowModalForm<ProductPicker>(this);
    // SelectedCode is the global the picker leaves behind; an empty one leaves the field as it
    // was.
    if (!SelectedCode.isEmpty())
        m_from->setText(SelectedCode);
}

void ThermalLabelsWindow::pickTo()
{
    ShowModalForm<ProductPicker>(this);
    if (!SelectedCode.isEmpty())
        m_to->setText(SelectedCode);
}

void ThermalLabelsWindow::confirm()
{
    m_rows.clear();
    m_labelCount = 0;
    m_confirm->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { m_confirm->setEnabled(true); });
    m_from->setText(NormalizeProductCode(m_from->text()));
    m_to->setText(NormalizeProductCode(m_to->text()));
    int quantity = 0;
    // Text that does not parse, or a negative number, resets the quantity to 1 and shows it back
    // in the field. A quantity of 0 passes and yields no labels.
    if (!Parse::tryInteger(m_quantity->text(), &quantity) || quantity < 0) {
        quantity = 1;
        m_quantity->setText(QStringLiteral("1"));
    }
    const QList<LabelProduct> products = LabelRows::readRange(m_from->text(), m_to->text());
    // The cap of 9999 matches QuantityDigits, whatever value was parsed.
    m_rows = buildRows(products, qMin(quantity, 9999), &m_labelCount);

    ThermalLabelsReport layout(m_rows);
    ReportOutput::preview(layout.generate(), this);
    accept();
}

void ThermalLabelsWindow::done(int result)
{
    // Closes the shared queries that the range read used, inside guarded, before the base class
    // closes the dialog.
    guarded([] { DB->CloseSharedQueries(); });
    QDialog::done(result);
}
