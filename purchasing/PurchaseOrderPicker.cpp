/*
 * Lists every purchase order, newest first, and lets one be chosen. The constructor runs the
 * orders query into DB->COMPRAS, copies its rows into OrderListModel and puts the cursor on the
 * first row. OrderGrid turns Enter or any printable key into accept, a double click also accepts,
 * and Retornar rejects. done, which QDialog's accept and reject both reach, stores the CODIGO
 * under the cursor in SelectedCode before closing.
 */
#include "purchasing/PurchaseOrderPicker.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "ui/Guard.h"
#include "ui/Keys.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The orders as the list shows them; the supplier's name is looked up by
// code only for the rows on screen.
class OrderListModel : public QAbstractTableModel
{
public:
    // Raw values of one order; supplier holds the supplier's code, which data turns into a name.
    struct Row
    {
        QVariant code, date, supplier, obs;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The reset brackets the copy so attached views drop the old rows. Because values are copied,
    // later changes to the shared query do not reach the list until load runs again.
    void load(const SharedQuery &orders)
    {
        beginResetModel();
        m_rows.clear();
        for (int r = 0; r < orders.count(); ++r)
            m_rows.append({orders.valueAt(r, QStringLiteral("CODIGO")), orders.valueAt(r, QStringLiteral("DATA")),
                           orders.valueAt(r, QStringLiteral("FORNE")), orders.valueAt(r, QStringLiteral("OBS"))});
        endResetModel();
    }

    // Any row outside the list, such as -1 from an invalid index on an empty list, or a null code,
    // gives an empty string.
    QString codeAt(int row) const
    {
        if (row < 0 || row >= m_rows.size())
            return QString();
        const QVariant &code = m_rows.at(row).code;
        return code.isNull() ? QString() : code.toString();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const Row &row = m_rows.at(index.row());
        // Only the code column is right-aligned; other roles for other columns fall through to the
        // display switch.
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return QVariant();
        switch (index.column()) {
        case 0: return codeAt(index.row());
        case 1: return row.date.isNull() ? QString() : Format::shortDate(row.date.toDate());
        // The name is fetched from FORNECEDOR by code each time the cell is asked for; with no DB
        // the cell stays empty.
        case 2:
            return DB ? DB->lookup(QStringLiteral("FORNECEDOR"), QStringLiteral("NOME"), QStringLiteral("CODIGO"),
                                   row.supplier)
                            .toString()
                      : QString();
        case 3: return row.obs.toString();
        }
        return QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Column titles match the four columns, in the order data serves them.
        static const char *const titles[] = {"CODIGO", "DATA", "FORNECEDOR", "OBS"};
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < 4)
            return QString::fromLatin1(titles[section]);
        return QVariant();
    }

private:
    QVector<Row> m_rows;
};

namespace {

// Arrow and page keys move the cursor; Enter or a key that types a character
// takes the order under it.
class OrderGrid : public QTableView
{
public:
    // Keeps the dialog so a key in the grid can accept it.
    explicit OrderGrid(QDialog *window) : QTableView(window), m_window(window) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString text = event->text();
        // A key with printable text, such as a letter or digit, picks the row instead of typing.
        // Arrow and page keys carry no printable text, so they reach the base class and move the
        // cursor.
        if (enter || (!text.isEmpty() && text.at(0).isPrint())) {
            m_window->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    QDialog *m_window;
};

} // namespace

PurchaseOrderPicker::PurchaseOrderPicker(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormVerPedComp"));
    setWindowTitle(QStringLiteral(".: Ver pedidos pententes (Compras) :."));
    setModal(true);
    // A pick window: Esc leaves it with nothing chosen.
    Keys::escapeCloses(this);
    Look::setFace(this);
    resize(640, 420);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TitleBand(QStringLiteral("Ver pedidos pendentes"), Look::BandDark, this));

    m_model = new OrderListModel(this);
    m_grid = new OrderGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->setFixedWidth(14);
    m_grid->setColumnWidth(0, 80);
    m_grid->setColumnWidth(1, 80);
    m_grid->setColumnWidth(2, 240);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addWidget(m_grid, 1);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 0);
    m_retornar = makeButton("BitBtn1", QStringLiteral("Retornar"), this);
    buttons->addStretch();
    buttons->addWidget(m_retornar);
    layout->addLayout(buttons);

    onSignal(m_retornar, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { accept(); });

    // load runs only after the query has run, inside the same guarded call.
    guarded([this] {
        DB->RunOnQuery(QStringLiteral("Compras"), QStringLiteral("select * from compras order by codigo desc"),
                       QStringLiteral("open"));
        m_model->load(DB->COMPRAS);
    });
    // With at least one order, the cursor starts on the newest one, so Enter at once picks it.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->setFocus();
}

void PurchaseOrderPicker::done(int result)
{
    // An invalid current index has row -1, which codeAt turns into an empty SelectedCode.
    SelectedCode = m_model->codeAt(m_grid->currentIndex().row());
    QDialog::done(result);
}
