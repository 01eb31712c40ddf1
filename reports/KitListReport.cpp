/*
 * Reads all kits and their items into a work table and lays them out on A4: a page header with the
 * company and the kit headings, a group per kit (on Ordem) printing its code, name and value over
 * the item headings, and a detail line per item. build runs two queries, pairs the items with
 * their kits through a hash on the code and writes one row per item, or one row with HasItem 0 for
 * a kit without items; the detail's beforePrint skips those rows. The constructor builds the table
 * after the bands, so the report carries its data from creation.
 */
#include "reports/KitListReport.h"

#include "data/Format.h"
#include "data/Database.h"
#include "reports/engine/ReportCommon.h"
#include "ui/Errors.h"

#include <QHash>
#include <QtMath>

namespace KitList {

// Ordem is the integer the kit group breaks on; the text fields have fixed lengths, Valot and
// Quant are floats.
WorkTable makeTable()
{
    using T = WorkTable::Type;
    return WorkTable({{QStringLiteral("Ordem"), T::Integer},
                      {QStringLiteral("Codigo"), T::Text, 10},
                      {QStringLiteral("Nome"), T::Text, 30},
                      {QStringLiteral("Valot"), T::Float},
                      {QStringLiteral("HasItem"), T::Integer},
                      {QStringLiteral("CodProd"), T::Text, 14},
                      {QStringLiteral("NomeProd"), T::Text, 25},
                      {QStringLiteral("Quant"), T::Float}});
}

void build(WorkTable &table)
{
    // Emptied first, so a second build does not add to the old rows.
    table.recreate();
    // Each query is opened under a name and then read through DB->KitMaster and DB->KitProd.
    DB->RunOnQuery(QStringLiteral("KitMaster"), QStringLiteral("select * from KitMaster order by codigo"),
                      QStringLiteral("open"));
    DB->RunOnQuery(QStringLiteral("KitProd"), QStringLiteral("select * from KitProd order by id"),
                      QStringLiteral("open"));

    // Items by kit code in one pass, so the list costs two queries however
    // many kits there are.
    const SharedQuery &items = DB->KitProd;
    // Kit code to the item positions, in id order since the query is ordered by id; items with a
    // null CODIGO belong to no kit.
    QHash<QString, QList<int>> itemsOf;
    for (int i = 0; i < items.count(); ++i) {
        const QVariant code = items.valueAt(i, QStringLiteral("CODIGO"));
        if (!code.isNull())
            itemsOf[code.toString()].append(i);
    }

    const SharedQuery &kits = DB->KitMaster;
    for (int k = 0; k < kits.count(); ++k) {
        const QVariant code = kits.valueAt(k, QStringLiteral("CODIGO"));
        // A kit with a null code gets no items and comes out as a single placeholder row.
        const QList<int> own = code.isNull() ? QList<int>() : itemsOf.value(code.toString());
        auto addRow = [&](int item) {
            const int row = table.append();
            auto put = [&](const QString &field, const QVariant &value) {
                // A value the table refuses leaves that one field as the table had it; the other
                // fields are still written.
                try {
                    table.set(row, field, value);
                } catch (const AppError &) {
                    // an unreadable value prints empty; the row is still listed
                }
            };
            // The kit's place in the list, not its code: two kits both coded "A" at places 3 and 4
            // become two groups, and each lists all the items coded "A".
            put(QStringLiteral("Ordem"), k);
            put(QStringLiteral("Codigo"), code);
            put(QStringLiteral("Nome"), kits.valueAt(k, QStringLiteral("NOME")));
            put(QStringLiteral("Valot"), kits.valueAt(k, QStringLiteral("VALOT")));
            // HasItem tells item rows (1) from a kit's placeholder row (0).
            put(QStringLiteral("HasItem"), item >= 0 ? 1 : 0);
            if (item >= 0) {
                put(QStringLiteral("CodProd"), items.valueAt(item, QStringLiteral("CODPROD")));
                put(QStringLiteral("NomeProd"), items.valueAt(item, QStringLiteral("NOME")));
                put(QStringLiteral("Quant"), items.valueAt(item, QStringLiteral("QUANT")));
            }
        };
        if (own.isEmpty())
            addRow(-1); // the kit's band still prints
        for (int item : own)
            addRow(item);
    }
}

} // namespace KitList

namespace {

// A4 between 10 mm margins.
const qreal Width = qFloor(mmToPx(190));

struct Column
{
    qreal x, width;
};
constexpr Column KitCode{0, 90};
constexpr Column KitName{100, 400};
// Ends exactly at Width, so the value is right-aligned on the margin; not constexpr because Width
// is computed at run time.
const Column KitValue{Width - 160, 160};
// The item columns are indented 30 under the kit's columns.
constexpr Column ItemCode{30, 95};
constexpr Column ItemName{130, 280};
constexpr Column ItemQuant{420, 120};

} // namespace

KitListReport::KitListReport() : m_table(KitList::makeTable())
{
    name = QStringLiteral("TFormImpKits");
    caption = QStringLiteral("Relatório de Kits");
    page = PageSetup::a4();
    setSource(&m_table);

    const QFont body = reportFont(8);
    const QFont bold = reportFont(8, true);
    const ReportCommon::Company company = ReportCommon::readCompany();

    // Title, the company lines (the state follows the city), a rule, the headings.
    const qreal line = 16;
    pageHeader.addText(QStringLiteral("Titulo"), 0, 0, Width,
                       QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS"), reportFont(13, true),
                       Qt::AlignHCenter);
    qreal y = 28;
    const qreal valueX = 70;
    // Label, item name and value of each company line.
    const struct
    {
        const char *label, *name;
        QString value;
    } lines[] = {
        {"EMPRESA", "Empresa", company.empresa},
        {"ENDEREÇO", "Endereco", company.endereco},
        {"CIDADE", "Cidade", (company.cidade.trimmed() + QLatin1Char(' ') + company.estado.trimmed()).trimmed()},
        {"CNPJ", "Cnpj", company.cnpj},
    };
    // Four lines of 16 from y 28 end at 92; the rule then stands at 95, the headings at 99 and the
    // header is 117 tall.
    for (const auto &l : lines) {
        pageHeader.addText(QString(), 0, y, valueX, QString::fromUtf8(l.label), bold);
        pageHeader.addText(QString::fromLatin1(l.name), valueX, y, Width - valueX, l.value, body);
        y += line;
    }
    y += 3;
    pageHeader.addLine(0, y, Width, y);
    y += 4;
    pageHeader.addText(QString(), KitCode.x, y, KitCode.width, QStringLiteral("CODIGO"), bold);
    pageHeader.addText(QString(), KitName.x, y, KitName.width, QStringLiteral("DESCRIÇÃO"), bold);
    pageHeader.addText(QString(), KitValue.x, y, KitValue.width, QStringLiteral("VALOR"), bold, Qt::AlignRight);
    pageHeader.setHeight(y + line + 2);

    // One band per kit: its line, a short rule and the item headings.
    ReportGroup &kit = addGroup(QStringLiteral("Ordem"));
    kit.header.setHeight(40);
    kit.header.addText(QStringLiteral("Codigo"), KitCode.x, 4, KitCode.width, QString(), bold);
    kit.header.addText(QStringLiteral("Nome"), KitName.x, 4, KitName.width, QString(), bold);
    kit.header.addText(QStringLiteral("Valot"), KitValue.x, 4, KitValue.width, QString(), bold, Qt::AlignRight);
    // The rule runs from 30 to 540, over the item columns only.
    kit.header.addLine(ItemCode.x, 21, ItemQuant.x + ItemQuant.width, 21);
    kit.header.addText(QString(), ItemCode.x, 23, ItemCode.width, QStringLiteral("Codigo"), body);
    kit.header.addText(QString(), ItemName.x, 23, ItemName.width, QStringLiteral("Produto"), body);
    kit.header.addText(QString(), ItemQuant.x, 23, ItemQuant.width, QStringLiteral("Quantidade"), body,
                       Qt::AlignRight);
    kit.header.beforePrint = [this](ReportBand &band) {
        const int row = currentRow();
        band.setText(QStringLiteral("Codigo"), m_table.text(row, QStringLiteral("Codigo")));
        band.setText(QStringLiteral("Nome"), m_table.text(row, QStringLiteral("Nome")));
        // A null value prints empty instead of 0.00.
        const QVariant value = m_table.value(row, QStringLiteral("Valot"));
        band.setText(QStringLiteral("Valot"),
                     value.isNull() ? QString() : Format::FormatFloat(QStringLiteral("0.00"), value.toDouble()));
    };

    detail.setHeight(15);
    detail.addText(QStringLiteral("CodProd"), ItemCode.x, 0, ItemCode.width, QString(), body);
    detail.addText(QStringLiteral("NomeProd"), ItemName.x, 0, ItemName.width, QString(), body);
    detail.addText(QStringLiteral("Quant"), ItemQuant.x, 0, ItemQuant.width, QString(), body, Qt::AlignRight);
    detail.beforePrint = [this](ReportBand &band) {
        const int row = currentRow();
        // A placeholder row prints no line, so a kit without items shows only its header.
        if (m_table.integer(row, QStringLiteral("HasItem")) == 0) {
            band.skipThisPrint();
            return;
        }
        band.setText(QStringLiteral("CodProd"), m_table.text(row, QStringLiteral("CodProd")));
        band.setText(QStringLiteral("NomeProd"), m_table.text(row, QStringLiteral("NomeProd")));
        const QVariant quant = m_table.value(row, QStringLiteral("Quant"));
        // A null quantity prints empty; others go through an empty mask.
        band.setText(QStringLiteral("Quant"),
                     quant.isNull() ? QString() : Format::FormatFloat(QString(), quant.toDouble()));
    };

    // Runs last, after the bands exist; it reads the database as the report is created.
    KitList::build(m_table);
}
