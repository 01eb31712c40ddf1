#include "reports/StockPositionWindow.h"

#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "reports/StockPositionReport.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Errors.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <exception>
#include <thread>

namespace StockPosition {

WorkTable makeTable()
{
    using T = WorkTable::Type;
    return WorkTable({{QStringLiteral("Codigo"), T::Text, 15},
                      {QStringLiteral("Nome"), T::Text, 40},
                      {QStringLiteral("EstGeral"), T::Float},
                      {QStringLiteral("Custo"), T::Float},
                      {QStringLiteral("Classe"), T::Integer},
                      {QStringLiteral("fornecedor"), T::Integer},
                      {QStringLiteral("Valor"), T::Float}});
}

QString groupCodeOf(const QString &listText) { return ReportCommon::listCode(listText); }

QString productsSql(const QString &groupCode)
{
    if (groupCode.isEmpty())
        return QStringLiteral("select * from produtos");
    // The list shows the code with leading zeros (0012) while the product
    // registry stores it as typed (12): match both, or the group comes out empty.
    return QStringLiteral("select * from produtos where ") + ReportCommon::codeCondition(QStringLiteral("classe ="), groupCode, 4);
}

namespace {

const QString SumsSql =
    QStringLiteral("select codigo,SUM(entrada) as eent, SUM(saida) as esai from estfic  group by codigo");

// Where a product's fields are, in the products' result and in the table.
// A column the result lacks is -1 and reads as empty.
struct ProductCopy
{
    explicit ProductCopy(const SharedQuery &products, const WorkTable &table)
    {
        auto column = [&](const char *name) { return products.columnOf(QLatin1String(name)); };
        code = column("codigo"), name = column("nome"), cost = column("custo"), price = column("valor"),
        group = column("classe"), supplier = column("fornecedor");
        auto field = [&](const char *name) { return table.fieldIndex(QLatin1String(name)); };
        codeField = field("Codigo"), nameField = field("Nome"), stockField = field("EstGeral"),
        costField = field("Custo"), priceField = field("Valor"), groupField = field("Classe"),
        supplierField = field("fornecedor");
    }

    // A product without code or name is not listed.
    bool listed(const SharedQuery &products, int i) const
    {
        return !products.cell(i, code).toString().trimmed().isEmpty()
               && !products.cell(i, name).toString().trimmed().isEmpty();
    }

    static void put(WorkTable &table, int row, int field, const QVariant &value)
    {
        try {
            table.set(row, field, value);
        } catch (const AppError &) {
            // the column stays empty; the product is still listed
        }
    }

    // Appends product i's row, its stock aside.
    int append(WorkTable &table, const SharedQuery &products, int i) const
    {
        const int row = table.append();
        put(table, row, codeField, products.cell(i, code).toString());
        put(table, row, nameField, products.cell(i, name).toString());
        put(table, row, costField, products.cell(i, cost));
        put(table, row, priceField, products.cell(i, price));
        int groupNumber = 0;
        if (!Parse::tryInteger(products.cell(i, group).toString(), &groupNumber))
            groupNumber = 0;
        put(table, row, groupField, groupNumber);
        put(table, row, supplierField, products.cell(i, supplier));
        return row;
    }

    int code, name, cost, price, group, supplier;
    int codeField, nameField, stockField, costField, priceField, groupField, supplierField;
};

// Each code's stock in the grouped sums: entries less exits. Grouped, so one
// row per code; a column the result lacks reads as empty.
QHash<QString, double> stockByCode(const SharedQuery &sums)
{
    const int sumCode = sums.columnOf(QStringLiteral("codigo"));
    const int sumIn = sums.columnOf(QStringLiteral("eent"));
    const int sumOut = sums.columnOf(QStringLiteral("esai"));
    auto sum = [&](int row, int column) {
        const QVariant v = sums.cell(row, column);
        bool ok = false;
        const double d = v.toDouble(&ok);
        return v.isNull() || !ok ? 0.0 : d;
    };
    QHash<QString, double> stock;
    stock.reserve(sums.count());
    for (int i = 0; i < sums.count(); ++i) {
        const QVariant code = sums.cell(i, sumCode);
        if (!code.isNull())
            stock.insert(code.toString(), sum(i, sumIn) - sum(i, sumOut));
    }
    return stock;
}

} // namespace

void build(WorkTable &table, const QString &groupCode, bool onlyWithStock,
           const std::function<void(int, int)> &progress)
{
    DB->RunOnQuery(QStringLiteral("produtos"), productsSql(groupCode), QStringLiteral("open"));
    table.recreate();
    const SharedQuery &products = DB->Produtos;
    const ProductCopy copy(products, table);
    const int count = products.count();
    const QString index = QStringLiteral("classe;nome");

    if (onlyWithStock) {
        DB->RunOnQuery(QStringLiteral("pesquisa"), SumsSql, QStringLiteral("open"));
        // Sums paired with products by code through a hash: one pass over
        // each, whatever the size of the ledger.
        const QHash<QString, double> stock = stockByCode(DB->Pesquisa);
        for (int i = 0; i < count; ++i) {
            const double productStock = stock.value(products.cell(i, copy.code).toString(), 0.0);
            // "Somente com estoque" leaves out what would print as 0,00.
            if (copy.listed(products, i) && qAbs(productStock) >= 0.005)
                ProductCopy::put(table, copy.append(table, products, i), copy.stockField, productStock);
            if (progress)
                progress(i + 1, count);
        }
        table.setIndexFieldNames(index);
        return;
    }

    // Every product with a code and a name is listed, whatever its stock: its
    // row is copied and put in order on a second thread while the database
    // sums the ledger, which is most of the wait. Nothing else reads the
    // products' result or the table meanwhile.
    std::exception_ptr copyFailed;
    std::thread copier([&] {
        try {
            for (int i = 0; i < count; ++i)
                if (copy.listed(products, i))
                    copy.append(table, products, i);
            table.setIndexFieldNames(index);
        } catch (...) {
            copyFailed = std::current_exception();
        }
    });
    try {
        DB->RunOnQuery(QStringLiteral("pesquisa"), SumsSql, QStringLiteral("open"));
    } catch (...) {
        copier.join();
        table.recreate();
        throw;
    }
    copier.join();
    if (copyFailed)
        std::rethrow_exception(copyFailed);

    const QHash<QString, double> stock = stockByCode(DB->Pesquisa);
    const int rows = table.rowCount();
    for (int r = 0; r < rows; ++r)
        ProductCopy::put(table, r, copy.stockField, stock.value(table.text(r, copy.codeField), 0.0));
    if (progress)
        for (int i = 0; i < count; ++i)
            progress(i + 1, count);
}

} // namespace StockPosition

StockPositionWindow::StockPositionWindow(QWidget *parent)
    : ReportWindow(parent, QStringLiteral(".: Estoque Atual - Impressão Rapida :."),
                   QStringLiteral("Posição atual do Estoque")),
      m_table(StockPosition::makeTable())
{
    setObjectName(QStringLiteral("TFormImpRap"));
    closeButton()->setToolTip(QStringLiteral("Retornar ao menu principal"));

    m_group = addList(QStringLiteral("Grupo / Família"));

    addOutputChoice(QStringLiteral("| Opção |"));

    const auto prices = addChoice(QStringLiteral("| Usar valores |"), "UsarValores",
                                  {{"RadioButton1", QStringLiteral("Valor de custo")},
                                   {"RadioButton2", QStringLiteral("Valor de venda")}});
    m_cost = prices[0];
    m_sale = prices[1];
    m_sale->setChecked(true);

    addProgress();

    const auto kind = addChoice(QStringLiteral("| Tipo de Relatório |"), "TipoRelatorio",
                                {{"RadioButton3", QStringLiteral("Todos os Prrodutos")},
                                 {"RadioButton4", QStringLiteral("Somente com estoque")}});
    m_all = kind[0];
    m_withStock = kind[1];
    m_all->setChecked(true);

    m_group->addItem(QStringLiteral("0000 - Todos"));
    DB->RunOnQuery(QStringLiteral("tipos"), QStringLiteral("select * from tipos order by codigo"),
                      QStringLiteral("open"));
    SharedQuery &groups = DB->Tipos;
    for (groups.first(); !groups.eof(); groups.next())
        m_group->addItem(Format::FormatFloat(QStringLiteral("0000"), groups.number(QStringLiteral("codigo")))
                         + QStringLiteral(" - ") + groups.text(QStringLiteral("nome")));
    m_group->setCurrentIndex(0);

    onSignal(printButton(), &QPushButton::clicked, this, &StockPositionWindow::print);
}

void StockPositionWindow::print()
{
    printButton()->setEnabled(false);
    // A failed query must not leave the window unable to print again.
    const auto enableAgain = qScopeGuard([this] { printButton()->setEnabled(true); });
    resetProgress();

    DB->RunOnQuery(QStringLiteral("atualiza"),
                      QStringLiteral("update produtos set estgeral = '0',estoque = '0',entrada = '0',saida = '0'"),
                      QStringLiteral("exec"));
    const QString groupCode =
        m_group->currentIndex() <= 0 ? QString() : StockPosition::groupCodeOf(m_group->currentText());
    StockPosition::build(m_table, groupCode, m_withStock->isChecked(),
                         [this](int recNo, int count) { advanceProgress(recNo, count); });

    StockPositionReport layout(m_table);
    layout.setPriceTitle(m_sale->isChecked() ? QStringLiteral("VENDA") : QStringLiteral("CUSTO"));
    present(layout);
}
