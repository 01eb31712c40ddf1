/*
 * Builds the movement card's rows and runs its selection window. build opens the shared EstFic
 * query twice through ledgerSql: first from FirstDay to the first day, to sum the opening balance
 * from rows dated before it, then over the period, to copy each row into the work table ordered by
 * ID. The window looks the product up when the code field loses focus or a product is picked.
 * print checks the dates, turns non-numeric filters into "0", calls build, reopens the product for
 * its name and previews MovementCardReport, passing the opening balance as text. The work table
 * and the opening balance remain readable after each print.
 */
#include "reports/MovementCardWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "registries/ProductPicker.h"
#include "reports/MovementCardReport.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/ShowModal.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace MovementCard {

namespace {

// Nothing the program recorded is older than this: the opening balance starts here.
const QString FirstDay = QStringLiteral("01/01/1980");

// A filter applies only when it is a whole number above zero.
bool applies(const QString &filter)
{
    // A blank or non-number filter fails tryInteger, and 0 or a negative number fails n > 0, so
    // none of these filters anything.
    int n = 0;
    return Parse::tryInteger(filter, &n) && n > 0;
}

// A null or non-numeric cell counts as 0, so one empty quantity does not spoil a sum.
double quantity(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? 0.0 : d;
}

} // namespace

WorkTable makeTable()
{
    using T = WorkTable::Type;
    // These field names are the ones build copies into and the report looks up by name; renaming
    // one breaks both lookups.
    return WorkTable({{QStringLiteral("ID"), T::Integer},
                      {QStringLiteral("Codigo"), T::Text, 14},
                      {QStringLiteral("Data"), T::Date},
                      {QStringLiteral("Historico"), T::Text, 30},
                      {QStringLiteral("entrada"), T::Float},
                      {QStringLiteral("saida"), T::Float},
                      {QStringLiteral("Cliente"), T::Integer},
                      {QStringLiteral("CCusto"), T::Integer},
                      {QStringLiteral("LOTE"), T::Text, 9}});
}

QString ledgerSql(const QString &code, const QString &from, const QString &to, const QString &supplier,
                  const QString &customer)
{
    // The code is quoted with QuoteSql and the dates go through SqlDate; both ends of the range
    // are included, so rows dated on "to" are read.
    QString sql = QStringLiteral("select * from estfic where codigo = ") + QuoteSql(code)
                  + QStringLiteral(" and ( data between cast(") + SqlDate(from) + QStringLiteral("as date) and cast(")
                  + SqlDate(to) + QStringLiteral(" as date))");
    // The supplier filter compares the ledger's pedido column.
    if (applies(supplier))
        sql += QStringLiteral(" and pedido = ") + QuoteSql(supplier);
    if (applies(customer))
        sql += QStringLiteral(" and Cliente = ") + QuoteSql(customer);
    return sql;
}

double build(WorkTable &rows, const QString &code, const QString &first, const QString &last,
             const QString &supplier, const QString &customer)
{
    // Emptied first so rows of an earlier print never remain, even when a date below turns out to
    // be invalid.
    rows.recreate();
    // A bad date throws ConvertError here, before either query is opened.
    const QDate firstDay = Parse::date(first);
    const QDate lastDay = Parse::date(last);
    SharedQuery &ledger = DB->EstFic;
    // The shared DB->EstFic query is closed before its statement changes, so each call replaces
    // what it held.
    auto open = [&](const QString &from, const QString &to) {
        ledger.close();
        ledger.setSql(ledgerSql(code, from, to, supplier, customer));
        ledger.open();
    };

    // Rows dated on the first day itself are read here but belong to the period.
    open(FirstDay, first);
    double opening = 0;
    {
        const int date = ledger.columnOf(QStringLiteral("data"));
        const int in = ledger.columnOf(QStringLiteral("entrada"));
        const int out = ledger.columnOf(QStringLiteral("saida"));
        for (int i = 0; i < ledger.count(); ++i) {
            const QDate day = ledger.cell(i, date).toDate();
            // Rows on the first day and rows without a valid date are left out of the opening
            // balance; for example, with the period starting on the 10th, a row of the 9th counts
            // and one of the 10th is listed in the period instead.
            if (day.isValid() && day < firstDay)
                opening += quantity(ledger.cell(i, in)) - quantity(ledger.cell(i, out));
        }
    }

    open(first, last);
    // Pairs a work-table field index with a ledger column index, resolved once before the loop
    // over rows.
    struct Copy
    {
        int field, column;
    };
    // Each card field with its ledger column; the card's LOTE is filled from the ledger's sdata
    // column.
    const QList<QPair<QString, QString>> names = {
        {QStringLiteral("ID"), QStringLiteral("id")},           {QStringLiteral("Codigo"), QStringLiteral("codigo")},
        {QStringLiteral("Data"), QStringLiteral("data")},       {QStringLiteral("Historico"), QStringLiteral("historico")},
        {QStringLiteral("entrada"), QStringLiteral("entrada")}, {QStringLiteral("saida"), QStringLiteral("saida")},
        {QStringLiteral("Cliente"), QStringLiteral("cliente")}, {QStringLiteral("CCusto"), QStringLiteral("ccusto")},
        {QStringLiteral("LOTE"), QStringLiteral("sdata")}};
    QList<Copy> copies;
    for (const auto &[field, column] : names)
        copies.append({rows.fieldIndex(field), ledger.columnOf(column)});
    const int date = ledger.columnOf(QStringLiteral("data"));
    for (int i = 0; i < ledger.count(); ++i) {
        const QDate day = ledger.cell(i, date).toDate();
        // Rows without a valid date are skipped, and the first day and the last day themselves are
        // kept.
        if (!day.isValid() || day < firstDay || day > lastDay)
            continue;
        const int r = rows.append();
        for (const Copy &c : copies) {
            // Each field is set on its own, so a value the table refuses costs only that field.
            try {
                rows.set(r, c.field, ledger.cell(i, c.column));
            } catch (const AppError &) {
                // this field stays empty; the row is still listed
            }
        }
    }
    // The order of recording, not of the dates: a row recorded late with an
    // earlier date comes after the rows recorded before it.
    rows.setIndexFieldNames(QStringLiteral("ID"));
    // The caller keeps this value; print stores it for openingBalance and the layout.
    return opening;
}

// Paired with balanceOf: the balance goes to the layout as text and is read back there.
QString balanceText(double balance) { return Format::FormatFloat(QString(), balance); }

double balanceOf(const QString &text)
{
    QString t = text.trimmed();
    // The local decimal separator becomes a dot, so with a comma separator " -3,25 " reads as
    // -3.25 and any text that is not a number gives 0.
    t.replace(Format::DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace MovementCard

namespace {

// Produtos.CODIGO and Produtos.NOME.
constexpr int CodeLength = 14;
constexpr int NameLength = 40;
const QString LeaveBlank = QStringLiteral("Deixar em branco para não selecionar");

// The object name lets the field be found by name; an empty hint leaves the field without a
// tooltip.
QLineEdit *makeEdit(QWidget *parent, const char *name, const QString &hint = QString())
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    return edit;
}

} // namespace

MovementCardWindow::MovementCardWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("Ficha de Movimento"), QStringLiteral("Ficha do Produto"),
                   QStringLiteral("&Sair")),
      m_table(MovementCard::makeTable())
{
    setObjectName(QStringLiteral("TFormFicMov2"));
    printButton()->setObjectName(QStringLiteral("BitBtn2"));
    closeButton()->setObjectName(QStringLiteral("BitBtn3"));
    closeButton()->setToolTip(QStringLiteral("Retorna ao menu Principal"));

    auto *grid = new QGridLayout;
    panelLayout()->addLayout(grid);
    m_code = makeEdit(panel(), "Edit1", QStringLiteral("Codigo do Produto"));
    // The code is forced to upper case and limited to the product code length.
    Edits::upperCase(m_code);
    Edits::limit(m_code, CodeLength);
    m_code->setFixedWidth(130);
    m_find = makeButton("BitBtn1", QStringLiteral("&Localizar"), panel());
    m_name = makeEdit(panel(), "Edit2", QStringLiteral("Nome do produto"));
    Edits::limit(m_name, NameLength);
    m_name->setMinimumWidth(320);
    m_supplier = makeEdit(panel(), "Edit3");
    m_supplier->setFixedWidth(90);
    m_customer = makeEdit(panel(), "Edit4");
    m_customer->setFixedWidth(90);

    auto label = [&](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, panel());
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Codigo Produto"), m_code), 0, 0);
    grid->addWidget(m_code, 0, 1);
    grid->addWidget(m_find, 0, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("Nome"), m_name), 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Fornecedor"), m_supplier), 2, 0);
    grid->addWidget(m_supplier, 2, 1);
    auto *note1 = new QLabel(LeaveBlank, panel());
    note1->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(note1, 2, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("Cliente"), m_customer), 3, 0);
    grid->addWidget(m_customer, 3, 1);
    auto *note2 = new QLabel(LeaveBlank, panel());
    note2->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(note2, 3, 2, 1, 2);
    grid->setColumnStretch(3, 1);

    const Period period = addPeriod();
    m_first = period.first;
    m_last = period.last;
    for (QLineEdit *date : {m_first, m_last})
        date->setToolTip(QStringLiteral("Periodo para filtro de data"));

    // Tab goes code, dates, Localizar, name, the two buttons, and only then the two filters.
    setTabOrder(m_code, m_first);
    setTabOrder(m_first, m_last);
    setTabOrder(m_last, m_find);
    setTabOrder(m_find, m_name);
    setTabOrder(m_name, printButton());
    setTabOrder(printButton(), closeButton());
    setTabOrder(closeButton(), m_supplier);
    setTabOrder(m_supplier, m_customer);

    // Enter moves from the code to both dates and then to the print button; the name and the
    // filters are not on this chain.
    auto *enter = new EnterChain(this);
    enter->link(m_code, m_first);
    enter->link(m_first, m_last);
    enter->link(m_last, printButton());

    // The filter lets leaving the code field trigger the product lookup in eventFilter.
    m_code->installEventFilter(this);
    onSignal(m_find, &QPushButton::clicked, this, &MovementCardWindow::findProduct);
    onSignal(printButton(), &QPushButton::clicked, this, &MovementCardWindow::print);
    m_code->setFocus();
}

bool MovementCardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the code field for another field or a button looks the product
    // up; a search window or message taking the focus for a while does not.
    if (watched == m_code && event->type() == QEvent::FocusOut) {
        // Focus lost because another window became active or a popup opened is ignored, so the
        // lookup runs only when the operator moves within this window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { leaveCode(); });
    }
    return ReportWindow::eventFilter(watched, event);
}

void MovementCardWindow::leaveCode()
{
    // The normalized code is written back; an empty code stops here without a lookup and leaves
    // the name as it was.
    m_code->setText(NormalizeProductCode(m_code->text()));
    if (m_code->text().isEmpty())
        return;
    setStandardPrintHint();
    // Looks the exact code up on the shared Produtos query; when nothing is found the name stays
    // unchanged and the focus returns to the code.
    DB->RunOnQuery(QStringLiteral("produtos"),
                   QStringLiteral("select * from produtos where codigo = ") + QuoteSql(m_code->text()),
                   QStringLiteral("open"));
    const SharedQuery &product = DB->Produtos;
    if (product.isEmpty()) {
        Dialogs::message(Texts::ProductNotFound);
        m_code->setFocus();
        return;
    }
    // A found product replaces both fields with the stored code and name.
    m_code->setText(product.text(QStringLiteral("codigo")));
    m_name->setText(product.text(QStringLiteral("nome")));
}

void MovementCardWindow::showProduct(const QString &code)
{
    // Unlike leaveCode, this shows no message when the code is not found.
    DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from produtos where codigo = ") + QuoteSql(code),
                   QStringLiteral("open"));
    // Nothing found empties both fields.
    m_code->setText(DB->Produtos.text(QStringLiteral("codigo")));
    m_name->setText(DB->Produtos.text(QStringLiteral("nome")));
}

void MovementCardWindow::findProduct()
{
    ShowModalForm<ProductPicker>(this);
    // Whatever SelectedCode holds after the picker closes is looked up, so an empty or unknown
    // code empties both fields.
    showProduct(SelectedCode);
    m_first->setFocus();
}

void MovementCardWindow::print()
{
    m_table.recreate();
    // A filter that is not a whole number is no filter.
    for (QLineEdit *filter : {m_supplier, m_customer}) {
        // A filter that is not a whole number is replaced by "0" in the field itself; negative
        // numbers stay as typed, and build ignores them as well.
        if (!Parse::tryInteger(filter->text()))
            filter->setText(QStringLiteral("0"));
    }
    try {
        // The dates are parsed only to check them; on an error the table stays empty and nothing
        // is previewed.
        Parse::date(m_first->text());
        Parse::date(m_last->text());
    } catch (const ConvertError &e) {
        Dialogs::message(QStringLiteral("Erro em uma das datas"));
        Dialogs::errorBox(e.message());
        m_first->setFocus();
        return;
    }
    const QString code = m_code->text();
    m_opening = MovementCard::build(m_table, code, m_first->text(), m_last->text(), m_supplier->text(),
                                    m_customer->text());
    // Produtos is reopened on the printed code because it may still hold another product looked up
    // since, and the header takes its name from it.
    DB->RunOnQuery(QStringLiteral("produtos"), QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(code),
                   QStringLiteral("open"));
    // The layout is local and lives only while present runs; the opening balance passes as text
    // and balanceOf reads it back.
    MovementCardReport layout(m_table, MovementCard::balanceText(m_opening));
    layout.setProduct(QStringLiteral("PRODUTO  : ") + DB->Produtos.text(QStringLiteral("nome")));
    layout.setPeriod(QStringLiteral("Periodo de ") + m_first->text() + QStringLiteral(" - ") + m_last->text());
    present(layout);
}
