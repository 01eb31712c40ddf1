/*
 * Keeps a document's items in memory and shows them two ways: as a five-column read-only table
 * model for the grid and as a report source addressed by field name. Items arrive through
 * addTyped, which validates the typed texts and checks the product on the shared "produtos" query,
 * or directly through append. process writes every item through caller-given steps and keeps only
 * those whose row failed. Every change is wrapped in the model's begin/end insert, remove or reset
 * calls, so attached views stay in step.
 */
#include "movements/ItemList.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// Characters of EstFic.HISTORICO.
constexpr int HistoryLength = 30;

// Text counts as a number only when IsNumber answers "S".
bool isNumber(const QString &text) { return IsNumber(text) == QLatin1String("S"); }

} // namespace

ItemList::ItemList(QObject *parent) : QAbstractTableModel(parent) {}

void ItemList::append(const ListItem &item)
{
    // The new row index is the count before insertion, so items always go to the end.
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(item);
    endInsertRows();
}

void ItemList::removeAt(int row)
{
    // An out-of-range row is ignored without a message.
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
}

void ItemList::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

// Sums quantity times value over all items; an empty list gives 0. For example, 2 x 1.50 plus 3 x
// 2.00 gives 9.00.
double ItemList::total() const
{
    double sum = 0;
    for (const ListItem &item : m_items)
        sum += item.total();
    return sum;
}

QString ItemList::totalText() const { return PadNumber(QStringLiteral("#0.00"), 12, total()); }

ItemList::Added ItemList::addTyped(Database &logon, TypedItem &typed)
{
    // Cost and sale price are repaired before the fill check, so the caller gets the repaired
    // texts even on a fill error.
    if (!isNumber(typed.salePrice))
        typed.salePrice = QStringLiteral("0");
    if (!isNumber(typed.cost))
        typed.cost = QStringLiteral("0");
    if (typed.code.trimmed().isEmpty() || !isNumber(typed.quantity)) {
        Dialogs::message(ItemTexts::FillError);
        return Added::FillError;
    }
    // Every item names a product: its ledger row is read by that code.
    logon.RunOnQuery(QStringLiteral("produtos"),
                     QStringLiteral("select * from produtos where codigo = ") + QuoteSql(typed.code),
                     QStringLiteral("open"));
    // Only existence is checked; the item's name still comes from the typed texts.
    if (logon.Produtos.isEmpty()) {
        Dialogs::message(Texts::ProductNotFound);
        return Added::ProductNotFound;
    }
    ListItem item;
    item.code = typed.code;
    item.name = typed.name;
    item.quantity = Parse::number(typed.quantity);
    item.value = Parse::number(typed.cost);
    item.salePrice = Parse::number(typed.salePrice);
    append(item);
    return Added::Added;
}

bool ItemList::removeAsked(int row)
{
    // The question is asked before the row is checked, so an invalid row still shows it and then
    // returns false.
    if (!Dialogs::askDelete())
        return false;
    if (row < 0 || row >= count())
        return false;
    removeAt(row);
    return true;
}

ItemList::Outcome ItemList::process(const Step &writeRow, const Step &followUp)
{
    Outcome outcome;
    QVector<ListItem> kept;
    // Only std::exception is caught; any other exception leaves this loop before the reset below,
    // so the list stays as it was, written items included.
    for (const ListItem &item : std::as_const(m_items)) {
        try {
            writeRow(item);
        } catch (const std::exception &e) {
            outcome.rowsNotWritten.append({item.code, errorText(e)});
            // For example, with three items where the second row throws, written is 2 and the list
            // keeps only the second item.
            kept.append(item);
            continue;
        }
        ++outcome.written;
        if (!followUp)
            continue;
        try {
            followUp(item);
        } catch (const std::exception &e) {
            // A failed follow-up does not keep the item; it still leaves the list.
            outcome.followUpsFailed.append({item.code, errorText(e)});
        }
    }
    beginResetModel();
    m_items = kept;
    endResetModel();
    return outcome;
}

QString ItemList::Outcome::message() const
{
    QStringList lines;
    // With no failures the message is empty; when both sections are present, a blank line
    // separates them.
    if (!rowsNotWritten.isEmpty()) {
        lines << QStringLiteral("Itens não gravados (continuam na lista):");
        for (const Failure &f : rowsNotWritten)
            lines << f.code + QStringLiteral(": ") + f.error;
    }
    if (!followUpsFailed.isEmpty()) {
        if (!lines.isEmpty())
            lines << QString();
        lines << QStringLiteral("Itens gravados, mas o cadastro do produto não foi atualizado:");
        for (const Failure &f : followUpsFailed)
            lines << f.code + QStringLiteral(": ") + f.error;
    }
    return lines.join(QLatin1Char('\n'));
}

// A flat table: any valid parent has no children.
int ItemList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

int ItemList::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 5; }

QVariant ItemList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    // The numeric columns 2 to 4 align right and the text columns align left.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 2 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const ListItem &item = m_items.at(index.row());
    switch (index.column()) {
    case 0: return item.code;
    case 1: return item.name;
    case 2: return Format::FormatFloat(QString(), item.quantity);
    case 3: return Format::FormatFloat(QStringLiteral("0.00"), item.value);
    // The Total column is quantity x value, not the sale price.
    case 4: return Format::FormatFloat(QStringLiteral("0.00"), item.total());
    }
    return QVariant();
}

QVariant ItemList::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const titles[] = {"Codigo", "Nome", "Quantidade", "Custo", "Total"};
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < 5)
        return QString::fromLatin1(titles[section]);
    return QVariant();
}

// Field names are matched case-insensitively. Numbers come back as raw doubles, not formatted
// text, and an unknown field gives a null QVariant.
QVariant ItemList::value(int row, const QString &field) const
{
    if (row < 0 || row >= count())
        return QVariant();
    const ListItem &item = m_items.at(row);
    const QString f = field.toLower();
    if (f == QLatin1String("codigo"))
        return item.code;
    if (f == QLatin1String("nome"))
        return item.name;
    if (f == QLatin1String("quantidade"))
        return item.quantity;
    if (f == QLatin1String("valor"))
        return item.value;
    if (f == QLatin1String("vendedor"))
        return item.salePrice;
    if (f == QLatin1String("tot"))
        return item.total();
    return QVariant();
}

QTableView *makeItemGrid(ItemList *list, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setToolTip(QStringLiteral("Tabela visuliza os produtos vendidos"));
    grid->setModel(list);
    // Read-only, with whole-row single selection, so currentIndex().row() names one item.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setFixedWidth(14);
    const int widths[] = {100, 250, 80, 80, 90};
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, widths[c]);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QString documentHistory(const QString &document, const QString &observation)
{
    // The observation is not trimmed. For example, document " 123 " and observation "entrada" give
    // "NF:123 OBS:entrada", 18 characters, well under the cut.
    return (QStringLiteral("NF:") + document.trimmed() + QStringLiteral(" OBS:") + observation).left(HistoryLength);
}
