/*
 * Shows every kit on KitMaster, ordered by code, in a grid over a WorkingCopy that the constructor
 * loads from the shared KitMaster query after reopening it. The grid is only for looking: a double
 * click, any key pressed while the grid has the focus, or "Retorna" accepts the dialog. The shown
 * code passes no chosen kit back to the caller.
 */
#include "registries/KitViewer.h"

#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "ui/Guard.h"
#include "ui/Look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

KitViewer::KitViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormVerKits"));
    setWindowTitle(QStringLiteral(".: Ver Kits / Composições:."));
    setModal(true);
    Look::setFace(this);

    // The copy is keyed on ID and must exist before the grid, which is built over it.
    m_list = new WorkingCopy(QStringLiteral("KitMaster"), QStringLiteral("ID"), this);
    auto *layout = new QVBoxLayout(this);
    m_grid = new DataGrid(m_list,
                          {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), QString(), 90},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), QString(), 260},
                           {QStringLiteral("VALOT"), QStringLiteral("Valor"), QStringLiteral("0.00"), 80}},
                          this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMinimumSize(480, 320);
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    auto *retorna = new QPushButton(QStringLiteral("Retorna"), this);
    retorna->setObjectName(QStringLiteral("BitBtn1"));
    retorna->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(retorna);
    layout->addLayout(buttons);

    onSignal(retorna, &QPushButton::clicked, this, &KitViewer::goBack);
    onSignal(m_grid, &DataGrid::doubleClickedRow, this, &KitViewer::chooseKit);

    guarded([this] {
        // The shared KitMaster query is reopened on all kits, and only then is the copy loaded
        // from it.
        DB->RunOnQuery(QStringLiteral("KitMaster"), QStringLiteral("select * from KitMaster order by codigo"),
                          QStringLiteral("open"));
        m_list->load(DB->KitMaster);
    });
}

bool KitViewer::eventFilter(QObject *watched, QEvent *event)
{
    // Every key press on the grid is consumed, so even arrow keys close the dialog rather than
    // moving the row.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        guarded([this] { DBGrid1KeyDown(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void KitViewer::goBack() { accept(); }

void KitViewer::chooseKit() { accept(); }

void KitViewer::DBGrid1KeyDown() { accept(); }
