// The list of kits, for looking one up.
#pragma once

#include <QDialog>

class DataGrid;
class WorkingCopy;

// ".: Ver Kits / Composições:.": every kit by code, to look at only. A double
// click, any key in the grid or "Retorna" closes it.
//
// Components: DBGrid1 (Codigo, Nome, Valor), BitBtn1 "Retorna".
class KitViewer : public QDialog
{
    Q_OBJECT
public:
    explicit KitViewer(QWidget *parent = nullptr);

    WorkingCopy *list() const { return m_list; }

    void goBack();     // Retorna
    void chooseKit();
    void DBGrid1KeyDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WorkingCopy *m_list;
    DataGrid *m_grid;
};
