#include "reports/CurrentStock.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Errors.h"

#include <QComboBox>
#include <QHash>
#include <QVector>

#include <cmath>

namespace CurrentStock {

namespace {

// The products' columns the lists print, copied under the same names.
const char *const Copied[] = {"codigo", "nome",  "unidade", "classe", "locacao", "fornecedor",
                              "minimo", "custo", "medio",   "valor",  "validade"};

// A null sum (a code whose movements have no value in that column) or a value that is not a number
// counts as 0.
double sumOf(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? 0.0 : d;
}

// The group code as a number; a null or non-integer classe gives 0, the same value as no group.
int groupNumber(const QVariant &classe)
{
    int n = 0;
    return !classe.isNull() && Parse::tryInteger(classe.toString(), &n) ? n : 0;
}

} // namespace

WorkTable makeTable()
{
    using T = WorkTable::Type;
    return WorkTable({{QStringLiteral("codigo"), T::Text, 14},
                      {QStringLiteral("nome"), T::Text, 40},
                      {QStringLiteral("unidade"), T::Text, 2},
                      {QStringLiteral("classe"), T::Text, 6},
                      {QStringLiteral("locacao"), T::Text, 5},
                      {QStringLiteral("fornecedor"), T::Integer},
                      {QStringLiteral("minimo"), T::Float},
                      {QStringLiteral("custo"), T::Float},
                      {QStringLiteral("medio"), T::Float},
                      {QStringLiteral("valor"), T::Float},
                      {QStringLiteral("validade"), T::Date},
                      {QStringLiteral("estgeral"), T::Float},
                      {QStringLiteral("Grupo"), T::Integer}});
}

// Compares in thousandths: 0.0004 becomes 0.4 and rounds to 0, so it is no stock; 0.0005 becomes
// 0.5, which std::round takes away from zero to 1, so it is stock.
bool isZero(double stock) { return std::round(stock * 1000.0) == 0; }

void build(WorkTable &table, const QString &productsSql, const Keep &keep, const Progress &progress)
{
    table.recreate();
    // Every product's stored estgeral is zeroed; the stock written to the table comes from the
    // ledger sums below, not from this column.
    DB->RunOnQuery(QStringLiteral("atualiza"), QStringLiteral("update produtos set estgeral = '0'"),
                   QStringLiteral("exec"));
    // Sums the whole ledger rather than a period, so a code's stock covers every movement it ever
    // had.
    DB->RunOnQuery(QStringLiteral("pesquisa"),
                   QStringLiteral("Select codigo, sum(saida) as tsai, sum(entrada) as tent from estfic group by codigo"),
                   QStringLiteral("open"));
    DB->RunOnQuery(QStringLiteral("produtos"), productsSql, QStringLiteral("open"));

    // Each code's stock from its grouped sums, found by a hash: one pass over
    // the sums and one over the products, whatever the size of either.
    const SharedQuery &sums = DB->Pesquisa;
    const int sumCode = sums.columnOf(QStringLiteral("codigo"));
    const int sumOut = sums.columnOf(QStringLiteral("tsai"));
    const int sumIn = sums.columnOf(QStringLiteral("tent"));
    QHash<QString, double> stockOf;
    stockOf.reserve(sums.count());
    for (int i = 0; i < sums.count(); ++i) {
        const QVariant code = sums.cell(i, sumCode);
        // Rows with a null code are left out because they match no product; for the others, tent
        // 10 and tsai 3.5 give a stock of 6.5.
        if (!code.isNull())
            stockOf.insert(code.toString(), sumOf(sums.cell(i, sumIn)) - sumOf(sums.cell(i, sumOut)));
    }

    const SharedQuery &products = DB->Produtos;
    struct Copy
    {
        // field is the index in the work table and column the index in the products query, both
        // resolved once before the loop.
        int field, column;
    };
    QVector<Copy> copies;
    for (const char *name : Copied)
        copies.append({table.fieldIndex(QLatin1String(name)), products.columnOf(QLatin1String(name))});
    const int codeColumn = products.columnOf(QStringLiteral("codigo"));
    const int groupColumn = products.columnOf(QStringLiteral("classe"));
    const int stockField = table.fieldIndex(QStringLiteral("estgeral"));
    const int groupField = table.fieldIndex(QStringLiteral("Grupo"));

    const int count = products.count();
    for (int i = 0; i < count; ++i) {
        // Codes are matched as exact strings; a product with no ledger row gets a stock of 0.
        const double stock = stockOf.value(products.cell(i, codeColumn).toString(), 0.0);
        // keep is given the stock before any row is added, so it can filter on it.
        if (!keep || keep(products, i, stock)) {
            const int r = table.append();
            for (const Copy &c : copies) {
                try {
                    // A value the field refuses throws AppError; only that column is lost and the
                    // other columns are still copied.
                    table.set(r, c.field, products.cell(i, c.column));
                } catch (const AppError &) {
                    // this column stays empty and reads as 0; the product is still listed
                }
            }
            table.set(r, stockField, stock);
            table.set(r, groupField, groupNumber(products.cell(i, groupColumn)));
        }
        // Progress counts every product read, kept or not, and ends at count of count.
        if (progress)
            progress(i + 1, count);
    }
}

void fillGroupList(QComboBox *list, const QString &groupsSql)
{
    list->clear();
    // Index 0 is always this item, which chosenGroup reads as all groups.
    list->addItem(QStringLiteral("000000 - Todos"));
    DB->RunOnQuery(QStringLiteral("tipos"), groupsSql, QStringLiteral("open"));
    SharedQuery &groups = DB->Tipos;
    for (groups.first(); !groups.eof(); groups.next())
        list->addItem(Format::FormatFloat(QStringLiteral("000000"), groups.number(QStringLiteral("codigo")))
                      + QStringLiteral(" - ") + groups.text(QStringLiteral("nome")));
    list->setCurrentIndex(0);
}

QString chosenGroup(const QComboBox *list)
{
    if (list->currentIndex() <= 0)
        return QString();
    const QString code = ReportCommon::listCode(list->currentText());
    int n = 0;
    // The code text is returned rather than n, so the list's padding stays; a code of 0, a
    // negative code or a non-numeric code means all groups.
    return Parse::tryInteger(code, &n) && n > 0 ? code : QString();
}

} // namespace CurrentStock
