/*
 * Lays out the three-line customer and supplier records and runs the window that prints them. The
 * report constructor puts every cell twice: as a caption in the column header and as a named text
 * in the detail band, which is filled from the current row before each print. The window opens the
 * shared query in the chosen order, builds the layout through the configured factory, previews it
 * and then closes itself.
 */
#include "reports/ContactListing.h"

#include "data/Database.h"
#include "ui/Guard.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// A position in report pixels across the page Width, plus the query column it prints.
struct Column
{
    qreal x, width;
    const char *field;
};
constexpr qreal Width = ContactListingReport::Width;
constexpr qreal Line = 13;

// Line 1.
constexpr Column Codigo{0, 60, "CODIGO"};
constexpr Column Nome{70, 290, "NOME"};
// Runs to the right edge: from 370 to 718, a width of 348.
constexpr Column Endereco{370, Width - 370, "ENDERECO"};
// Line 2.
constexpr Column Cidade{0, 170, "CIDADE"};
constexpr Column Estado{175, 50, "ESTADO"};
constexpr Column Cep{230, 80, "CEP"};
constexpr Column Cnpj{315, 150, "CNPJ"};
// From 470 to the edge at 718, a width of 248.
constexpr Column Estadual{470, Width - 470, "ESTADUAL"};
// Line 3.
constexpr Column Fone{0, 170, "FONE"};
constexpr Column Fax{175, 150, "FAX"};

struct Cell
{
    Column column;
    int line;
    const char *caption;
    bool right;
};

} // namespace

ContactListingReport::ContactListingReport(const SharedQuery &rows, const QString &nameCaption) : m_rows(rows)
{
    page = PageSetup::a4();
    setSource(&m_rows);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);
    const QList<Cell> cells = {
        {Codigo, 0, "CODIGO", true},  {Nome, 0, nullptr, false},      {Endereco, 0, "ENDEREÇO", false},
        {Cidade, 1, "CIDADE", false}, {Estado, 1, "ESTADO", false},   {Cep, 1, "CEP", false},
        {Cnpj, 1, "CNPJ", false},     {Estadual, 1, "I.ESTADUAL", false},
        {Fone, 2, "TELEFONE", false}, {Fax, 2, "FAX", false},
    };

    // Three lines of 13 plus 6 gives 45, so the rule at 3 * 13 + 3 = 42 sits inside both bands.
    columnHeader.setHeight(3 * Line + 6);
    detail.setHeight(3 * Line + 6);
    for (const Cell &c : cells) {
        const Qt::Alignment align = c.right ? Qt::AlignRight : Qt::AlignLeft;
        // Only Nome has a null caption, so only it shows nameCaption.
        const QString caption = c.caption ? QString::fromUtf8(c.caption) : nameCaption;
        columnHeader.addText(QString(), c.column.x, c.line * Line, c.column.width, caption, bold, align);
        // The detail text is named after its field, so beforePrint can find it by that name.
        detail.addText(QString::fromLatin1(c.column.field), c.column.x, c.line * Line, c.column.width, QString(), body,
                       align);
    }
    columnHeader.addLine(0, 3 * Line + 3, Width, 3 * Line + 3);
    detail.addLine(0, 3 * Line + 3, Width, 3 * Line + 3);
    // The lambda captures the cells by value, so it stays valid after the constructor returns; a
    // null value prints as an empty text.
    detail.beforePrint = [this, cells](ReportBand &band) {
        for (const Cell &c : cells) {
            const QString f = QString::fromLatin1(c.column.field);
            const QVariant v = field(f);
            band.setText(f, v.isNull() ? QString() : v.toString());
        }
    };
}

ContactListingWindow::ContactListingWindow(QWidget *parent, const Config &config)
    : ReportWindow(parent, config.caption, config.stripTitle, QStringLiteral("&Retornar")), m_config(config)
{
    setObjectName(config.objectName);
    setClosesSharedQueries(false);

    auto *label = new QLabel(config.label, panel());
    label->setObjectName(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    panelLayout()->addWidget(label);

    const auto order = addChoice(QStringLiteral("| Ordem de Impressao |"), "RadioGroup1",
                                 {{"RadioButton1", QStringLiteral("Codigo")},
                                  {"RadioButton2", QStringLiteral("Alfabetica")}});
    m_byCode = order[0];
    m_byName = order[1];
    // Ordering by code is the default.
    m_byCode->setChecked(true);

    addProgress();

    onSignal(printButton(), &QPushButton::clicked, this, &ContactListingWindow::print);
}

void ContactListingWindow::print()
{
    printButton()->setEnabled(false);
    // A failed query must not leave the window unable to print again.
    const auto enableAgain = qScopeGuard([this] { printButton()->setEnabled(true); });
    // Opens the shared query under the listing's key with the statement for the checked order.
    DB->RunOnQuery(m_config.queryKey, m_byName->isChecked() ? m_config.byName : m_config.byCode,
                   QStringLiteral("open"));
    {
        // The layout lives only inside this block, so it is destroyed before reject closes the
        // window.
        const std::unique_ptr<Report> layout = m_config.makeLayout(DB->query(m_config.queryKey));
        present(*layout);
    }
    // The window closes after the preview; the scope guard then re-enables the button.
    reject();
}
