/*
 * Gathers a code range, the labels per product and per line, the company text and the paper. On
 * Confirmar it reads the products of the range, turns them into rows with buildRows and previews a
 * LargeLabelsReport of them. The window starts on the lowest to the highest code of the table and
 * closes the shared queries whenever it finishes.
 */
#include "labels/LargeLabelsWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Routines.h"
#include "labels/LabelLayout.h"
#include "labels/LabelPageWindow.h"
#include "labels/LargeLabelSettingsWindow.h"
#include "labels/LargeLabelsReport.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/ShowModal.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Values go through numberOf, so a product with no cost or sale price prints a zero price.
QString costText(const LabelProduct &p) { return Format::FormatFloat(QStringLiteral("0.00"), LabelRows::numberOf(p.custo)).trimmed(); }
QString saleText(const LabelProduct &p) { return Format::FormatFloat(QStringLiteral("0.00"), LabelRows::numberOf(p.valor)).trimmed(); }

LabelSlot slotOf(const LabelProduct &p, const QString &price)
{
    // Code, name and price are cut to 14, 25 and 15 characters; value stays 0, as these rows carry
    // the price only as text.
    return {p.codigo.left(LabelRows::CodeLength), p.nome.left(LabelRows::NameLength), price.left(LabelRows::PriceLength),
            0};
}

} // namespace

QList<LabelRow> LargeLabelsWindow::buildRows(const QList<LabelProduct> &products, int option, int perLine,
                                             bool noPrice)
{
    // Option 0 fills rows with consecutive products: with perLine 4 and five products the rows are
    // p1 p2 p3 p4 and p5 p5 p5 p5, the last row repeating its final label.
    if (option <= 0) {
        // One label each, consecutive products along the row. The second
        // label of a row shows the sale price, the others the cost.
        return LabelRows::fillRows(products, perLine, [noPrice](const LabelProduct &p, int place) {
            if (noPrice)
                return slotOf(p, QString());
            return slotOf(p, place == 1 ? saleText(p) : costText(p));
        });
    }
    // Any other option ignores perLine when building: each product fills all four places with its
    // cost label and the row is added option + 1 times, so option 1 gives two rows of that
    // product.
    QList<LabelRow> rows;
    int counter = 0;
    for (const LabelProduct &p : products) {
        LabelRow row;
        const LabelSlot slot = slotOf(p, noPrice ? QString() : costText(p));
        for (int i = 0; i < LargeLabelsReport::Columns; ++i)
            row.places.append(slot);
        // The key is taken once per product, so the repeated rows share it.
        row.index = LabelRows::sortKey(slot.code, counter);
        for (int r = 0; r <= option; ++r)
            rows.append(row);
    }
    return rows;
}

LargeLabelsWindow::LargeLabelsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormEtiqueta"));
    QVBoxLayout *body =
        LabelLayout::dress(this, QStringLiteral("Etiquetas Codigo de Barra"), QStringLiteral("Etiqueta Codigo Barra- Grande"));

    const LabelLayout::CodeRange range = LabelLayout::codeRange(this, body);
    m_from = range.from;
    m_to = range.to;

    m_noPrice = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda /Marca"), this);
    m_noPrice->setObjectName(QStringLiteral("CheckBox1"));
    body->addWidget(m_noPrice);

    auto *optionRow = new QHBoxLayout;
    m_option = new QComboBox(this);
    m_option->setObjectName(QStringLiteral("ComboBox1"));
    m_option->addItem(QStringLiteral("01 de cada"));
    // Index 0 is "01 de cada", then one item for each of 4, 8, ... 60, sixteen items in all;
    // buildRows reads the index, not the text.
    for (int n = 4; n <= 60; n += 4)
        m_option->addItem(QStringLiteral("%1 de cada").arg(n, 2, 10, QLatin1Char('0')));
    m_option->setCurrentIndex(0);
    optionRow->addWidget(new QLabel(QStringLiteral("Opção de impressão"), this));
    optionRow->addWidget(m_option);
    optionRow->addStretch();
    body->addLayout(optionRow);

    auto *perLineBox = new QGroupBox(QStringLiteral("| Etiqueta por linha |"), this);
    perLineBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto *perLineRow = new QHBoxLayout(perLineBox);
    for (int k = 1; k <= 4; ++k) {
        auto *radio = new QRadioButton(QStringLiteral("%1 p/linha").arg(k), perLineBox);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(k));
        perLineRow->addWidget(radio);
        m_perLine.append(radio);
    }
    // Four labels a line is the starting choice.
    m_perLine.last()->setChecked(true);
    body->addWidget(perLineBox);

    auto *companyBox = new QGroupBox(QStringLiteral("| Empresa |"), this);
    companyBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *companyRow = new QHBoxLayout(companyBox);
    m_company = new QLineEdit(CurrentCompanyName.toUpper(), companyBox);
    m_company->setObjectName(QStringLiteral("Edit3"));
    Edits::upperCase(m_company);
    companyRow->addWidget(m_company);
    body->addWidget(companyBox);

    auto *paperBox = new QGroupBox(QStringLiteral("| Tipo de Papel |"), this);
    paperBox->setObjectName(QStringLiteral("RadioGroup2"));
    auto *paperRow = new QHBoxLayout(paperBox);
    m_letter = new QRadioButton(QStringLiteral("Folha Carta"), paperBox);
    m_letter->setObjectName(QStringLiteral("RadioButton5"));
    m_a4 = new QRadioButton(QStringLiteral("Folha A4"), paperBox);
    m_a4->setObjectName(QStringLiteral("RadioButton6"));
    m_letter->setChecked(true);
    paperRow->addWidget(m_letter);
    paperRow->addWidget(m_a4);
    body->addWidget(paperBox);

    auto *modelBox = new QGroupBox(QStringLiteral("Modelo da Etiqueta"), this);
    modelBox->setObjectName(QStringLiteral("GroupBox2"));
    auto *modelRow = new QHBoxLayout(modelBox);
    auto *model = new QLabel(QStringLiteral("16,93 x 44,45 mm  pimaco 6089"), modelBox);
    model->setObjectName(QStringLiteral("Label3"));
    modelRow->addWidget(model);
    body->addWidget(modelBox);

    auto *buttons = new QHBoxLayout;
    m_confirm = makeButton("BitBtn1", QStringLiteral("Confirmar"), this);
    QPushButton *back = makeButton("BitBtn2", QStringLiteral("Retornar"), this);
    QPushButton *adjustButton = makeButton("BitBtn3", QStringLiteral("Ajustar Etiqueta na folha"), this);
    QPushButton *page = makeButton("BitBtn4", QStringLiteral("Formatar Pagina"), this);
    for (QPushButton *b : {m_confirm, back, adjustButton, page})
        buttons->addWidget(b);
    body->addLayout(buttons);

    // Enter moves from the first code to the second and from there to Confirmar.
    auto *enter = new EnterChain(this);
    enter->link(m_from, m_to);
    enter->link(m_to, m_confirm);

    onSignal(m_confirm, &QPushButton::clicked, this, &LargeLabelsWindow::confirm);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    onSignal(adjustButton, &QPushButton::clicked, this, &LargeLabelsWindow::adjust);
    onSignal(page, &QPushButton::clicked, this, &LargeLabelsWindow::formatPage);

    // The range starts as the whole table; an empty table leaves both fields empty.
    QString lowest, highest;
    LabelRows::codeBounds(&lowest, &highest);
    m_from->setText(lowest);
    m_to->setText(highest);
    m_from->setFocus(Qt::OtherFocusReason);
}

int LargeLabelsWindow::perLine() const
{
    for (int k = 0; k < m_perLine.size(); ++k)
        if (m_perLine.at(k)->isChecked())
            return k + 1;
    // Reached only when no radio button is checked, which gives the full four columns.
    return LargeLabelsReport::Columns;
}

void LargeLabelsWindow::confirm()
{
    m_confirm->setEnabled(false);
    // The guard enables the button again however confirm leaves, including when the read or the
    // preview throws.
    const auto enableAgain = qScopeGuard([this] { m_confirm->setEnabled(true); });
    m_rows.clear();
    // The fields are rewritten with the normalized codes before the query, so they show the codes
    // the range was read with.
    m_from->setText(NormalizeProductCode(m_from->text()));
    m_to->setText(NormalizeProductCode(m_to->text()));
    const QList<LabelProduct> products = LabelRows::readRange(m_from->text(), m_to->text());
    m_rows = buildRows(products, m_option->currentIndex(), perLine(), m_noPrice->isChecked());

    // The company text is upper-cased and cut to 20 characters here; perLine is passed again so
    // columns past it print only the company.
    LargeLabelsReport layout(m_rows, perLine(), m_company->text().toUpper().left(20), m_a4->isChecked());
    ReportOutput::preview(layout.generate(), this);
    // accept closes the window once preview has been called, and done then closes the shared
    // queries.
    accept();
}

void LargeLabelsWindow::adjust() { ShowModalForm<LargeLabelSettingsWindow>(this); }

void LargeLabelsWindow::formatPage() { ShowModalForm<LabelPageWindow>(this, m_a4->isChecked()); }

void LargeLabelsWindow::done(int result)
{
    // Runs on every finish, whether by Confirmar, Retornar or closing the window, so the queries
    // codeBounds and readRange opened are closed before the dialog ends.
    guarded([] { DB->CloseSharedQueries(); });
    QDialog::done(result);
}
