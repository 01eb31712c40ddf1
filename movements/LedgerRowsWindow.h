// Altering ledger rows, second step: the rows of the product and period, each corrected or deleted by itself.
#pragma once

#include <QDialog>
#include <QString>

class DataGrid;
class EnterChain;
class Navigator;
class QLineEdit;
class QPushButton;
class WorkingCopy;

// "Altera Lancamento": the ledger rows the first window selected on the data
// module's EstFic query, in date order. The date, history, entry, exit and
// cost centre of the current row are corrected after "&Alterar Lanc." and
// written by "&Confirma"; "&Excluir" deletes the row. Each write names the
// row's ID and is followed by a fresh read of the same selection. Nothing here
// writes the system log or touches the product's costs.
//
// Object names:
//   DBGrid1 the rows   DBNavigator1 first, prior, next, last
//   DBEdit1 Codigo (read only)  DBEdit2 Data  DBEdit3 Historico
//   DBEdit4 Entrada  DBEdit5 Saida  DBEdit6 C. Custo
//   BitBtn1 "&Confirma"  BitBtn2 "&Excluir"  BitBtn3 "&Retornar"  BitBtn4 "&Alterar Lanc."
class LedgerRowsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LedgerRowsWindow(QWidget *parent = nullptr);

    const WorkingCopy &rows() const { return *m_copy; }
    bool altering() const { return m_altering; }

    // The statement "&Confirma" runs for one row, from the fields' texts:
    // quantities and cost centre that do not convert are 0; a date that does
    // not convert raises ConvertError.
    static QString updateSql(int id, const QString &date, const QString &history, const QString &entry,
                             const QString &exit, const QString &costCentre);
    static QString deleteSql(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    void alter();     // Alterar Lanc.
    void confirm();   // Confirma
    void deleteRow(); // Excluir
    void goBack();    // Retornar
    // The grid or the navigator entered: back to browsing, typed changes dropped.
    void leaveAltering();

private:
    void showRow();
    void reread();
    void setFieldsEnabled(bool on, bool costCentreToo = true);
    int currentId() const;

    WorkingCopy *m_copy = nullptr;
    DataGrid *m_grid = nullptr;
    Navigator *m_navigator = nullptr;
    QLineEdit *m_code = nullptr;       // DBEdit1
    QLineEdit *m_date = nullptr;       // DBEdit2
    QLineEdit *m_history = nullptr;    // DBEdit3
    QLineEdit *m_entry = nullptr;      // DBEdit4
    QLineEdit *m_exit = nullptr;       // DBEdit5
    QLineEdit *m_costCentre = nullptr; // DBEdit6
    QPushButton *m_confirma = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_retornar = nullptr;
    QPushButton *m_alterar = nullptr;
    EnterChain *m_enter = nullptr;
    QString m_selection;
    bool m_altering = false;
};
