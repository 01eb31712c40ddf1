/*
 * Builds the small-label dialog, which turns a product code range and a paper choice into label
 * rows and previews them as a report. The constructor fills the range with the lowest and highest
 * codes that codeBounds reports. It chains Enter from the first code to the second and then to
 * Confirmar. confirm normalises both codes, reads the products in the range and packs them into
 * rows through buildRows. It keeps the rows in m_rows for rows(), previews them and accepts.
 */
#include "labels/SmallLabelsWindow.h"

#include "data/Database.h"
#include "data/Routines.h"
#include "labels/LabelLayout.h"
#include "labels/SmallLabelSettingsWindow.h"
#include "labels/SmallLabelsReport.h"
#include "reports/engine/ReportPreview.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/ShowModal.h"
#include "ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

QList<LabelRow> SmallLabelsWindow::buildRows(const QList<LabelProduct> &products)
{
    // The callback turns one product into its slot and ignores the place index, so every column
    // gets the same kind of slot. That slot holds the code, name and price text cut to the
    // LabelRows lengths, plus the cost as a number.
    return LabelRows::fillRows(products, SmallLabelsReport::Columns, [](const LabelProduct &p, int) {
        const double cost = LabelRows::numberOf(p.custo);
        // A cost the register lacks writes nothing, and prints as R$ 0,00.
        const QString price = p.custo.isNull() ? QString() : LabelRows::plainNumber(cost);
        return LabelSlot{p.codigo.left(LabelRows::CodeLength), p.nome.left(LabelRows::NameLength),
                         price.left(LabelRows::PriceLength), cost};
    });
}

SmallLabelsWindow::SmallLabelsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormEtiqsimples"));
    QVBoxLayout *body =
        LabelLayout::dress(this, QStringLiteral(".: Etiquetas Simples"), QStringLiteral("Etiqueta Cod Barra Pequena"));

    const LabelLayout::CodeRange range = LabelLayout::codeRange(this, body);
    m_from = range.from;
    m_to = range.to;

    auto *paperBox = new QGroupBox(QStringLiteral("| Tipo de Papel |"), this);
    paperBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto *paperRow = new QHBoxLayout(paperBox);
    m_letter = new QRadioButton(QStringLiteral("Folha Carta"), paperBox);
    m_letter->setObjectName(QStringLiteral("RadioButton1"));
    m_a4 = new QRadioButton(QStringLiteral("Folha A4"), paperBox);
    m_a4->setObjectName(QStringLiteral("RadioButton2"));
    // Letter paper is the default. Only m_a4 is read in confirm, and its state tells the report
    // which sheet to lay out.
    m_letter->setChecked(true);
    paperRow->addWidget(m_letter);
    paperRow->addWidget(m_a4);
    body->addWidget(paperBox);

    auto *model = new QLabel(QStringLiteral("Pimaco A4251 tamanho 21,2 X 38,2"), this);
    model->setObjectName(QStringLiteral("Label3"));
    body->addWidget(model);

    auto *buttons = new QHBoxLayout;
    m_confirm = makeButton("BitBtn1", QStringLiteral("Confirmar"), this);
    QPushButton *back = makeButton("BitBtn2", QStringLiteral("Retornar"), this);
    QPushButton *adjustButton = makeButton("BitBtn3", QStringLiteral("Ajustar Etiqueta na folha"), this);
    for (QPushButton *b : {m_confirm, back, adjustButton})
        buttons->addWidget(b);
    body->addLayout(buttons);

    auto *enter = new EnterChain(this);
    enter->link(m_from, m_to);
    enter->link(m_to, m_confirm);

    onSignal(m_confirm, &QPushButton::clicked, this, &SmallLabelsWindow::confirm);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    onSignal(adjustButton, &QPushButton::clicked, this, &SmallLabelsWindow::adjust);

    QString lowest, highest;
    LabelRows::codeBounds(&lowest, &highest);
    m_from->setText(lowest);
    m_to->setText(highest);
    m_from->setFocus(Qt::OtherFocusReason);
}

void SmallLabelsWindow::confirm()
{
    m_confirm->setEnabled(false);
    // The guard re-enables Confirmar however confirm leaves, so the button stays dead only while
    // rows are built and previewed.
    const auto enableAgain = qScopeGuard([this] { m_confirm->setEnabled(true); });
    m_rows.clear();
    // The normalised codes are written back into the fields before the read, so the range queried
    // is the one the fields show.
    m_from->setText(NormalizeProductCode(m_from->text()));
    m_to->setText(NormalizeProductCode(m_to->text()));
    m_rows = buildRows(LabelRows::readRange(m_from->text(), m_to->text()));

    SmallLabelsReport layout(m_rows, m_a4->isChecked());
    ReportOutput::preview(layout.generate(), this);
    // The dialog accepts once the preview call returns; the built rows stay readable through
    // rows().
    accept();
}

void SmallLabelsWindow::adjust() { ShowModalForm<SmallLabelSettingsWindow>(this); }

void SmallLabelsWindow::done(int result)
{
    // Closes the shared queries that the range read used, inside guarded, and only then lets the
    // base class close the dialog with its result.
    guarded([] { DB->CloseSharedQueries(); });
    QDialog::done(result);
}
