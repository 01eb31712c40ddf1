// The item list of the several-item windows: typed or imported items, their total, and writing them one by one.
#pragma once

#include "reports/engine/ReportEngine.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <functional>

class Database;
class QTableView;
class QWidget;

namespace ItemTexts {
inline const QString FillError = QStringLiteral("|      Erro no preenchimento...      |");
// What starts the total label, and what it shows again once the list is written.
inline const QString StartTotal = QStringLiteral("0,00");
} // namespace ItemTexts

// One item of a document: a product, its quantity, its unit value (the
// cost) and its sale price. Its total is quantity x value.
struct ListItem
{
    QString code;
    QString name;
    double quantity = 0;
    double value = 0;     // "Custo" in the grid, Valor in the printed orders
    double salePrice = 0; // Vendedor
    double total() const { return quantity * value; }
};

// An item as the operator typed it, the texts of the window's fields.
// ItemList::addTyped repairs the cost and the sale price in place.
struct TypedItem
{
    QString code;
    QString name; // the name label, as the lookup on leaving the code left it
    QString quantity;
    QString cost;
    QString salePrice;
};

// The items of one document (an invoice entering stock, several items
// leaving it), held in memory until the window writes them. The same list is
// the window's grid (Codigo, Nome, Quantidade, Custo, Total) and the rows of
// its printed goods order (fields Codigo, Nome, Quantidade, Valor, Vendedor,
// Tot). Items keep the order in which they were added.
class ItemList : public QAbstractTableModel, public ReportSource
{
public:
    explicit ItemList(QObject *parent = nullptr);

    const QVector<ListItem> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const ListItem &at(int row) const { return m_items.at(row); }

    void append(const ListItem &item);
    void removeAt(int row);
    void clear();

    double total() const;
    // "#0.00" padded to 12, as the label beside "Total Custo" shows it.
    QString totalText() const;

    enum class Added { Added, FillError, ProductNotFound };
    // "&Confirme": a cost or sale price that is no number becomes "0"; a blank
    // code, or a quantity that is no number, is a fill error; a code that
    // matches no product is refused (looked up on the shared query
    // "produtos"). Shows the message of a refusal; appends otherwise.
    Added addTyped(Database &logon, TypedItem &typed);

    // "&Estornar": asks the deletion question and removes the item at row on
    // Yes; false when nothing was removed.
    bool removeAsked(int row);

    // Writing the list, item by item, in order.
    struct Failure
    {
        QString code;
        QString error; // the database's message
    };
    struct Outcome
    {
        int written = 0;
        QVector<Failure> rowsNotWritten; // these items stay in the list
        QVector<Failure> followUpsFailed; // written, but their follow-up failed
        bool complete() const { return rowsNotWritten.isEmpty(); }
        bool anyFailure() const { return !rowsNotWritten.isEmpty() || !followUpsFailed.isEmpty(); }
        // One message naming every failure, for the standard error box.
        QString message() const;
    };
    using Step = std::function<void(const ListItem &item)>;
    // writeRow writes an item's ledger row; an item whose writeRow throws
    // stays in the list and the next item follows. followUp (may be empty)
    // runs after a row is written (the entry's product update); when it
    // throws the item still counts as written. Written items leave the list,
    // so writing again writes only what failed.
    Outcome process(const Step &writeRow, const Step &followUp = Step());

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // ReportSource
    int rowCount() const override { return count(); }
    QVariant value(int row, const QString &field) const override;

private:
    QVector<ListItem> m_items;
};

// The read-only grid over a list ("DBGrid1", hint "Tabela visuliza os produtos vendidos").
QTableView *makeItemGrid(ItemList *list, QWidget *parent);

// Historico of the ledger rows of a document: "NF:" + the document number,
// trimmed, + " OBS:" + the observation, cut to the column's 30 characters.
QString documentHistory(const QString &document, const QString &observation);
