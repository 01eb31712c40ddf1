// Altering ledger rows, first step: the product and the period whose rows are to be corrected.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Altera Lançamento": chooses a product and a period; "&Confirma" selects
// that product's ledger rows of the period on the data module's EstFic query
// and opens LedgerRowsWindow over them.
//
// Object names:
//   Edit1 Codigo Produto   Edit2 Nome   MaskEdit1 / MaskEdit2 the period
//   BitBtn1 "&Confirma"    BitBtn2 "&Localizar"   BitBtn3 "&Sair"
class LedgerEditWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LedgerEditWindow(QWidget *parent = nullptr);

    void done(int result) override;

    // The selection "&Confirma" puts on the EstFic query; ConvertError when a
    // period date is not a date.
    static QString selectionSql(const QString &code, const QString &start, const QString &end);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    void leaveCode();
    void findProduct(); // Localizar
    void confirm();     // Confirma
    void goBack();      // Sair

private:
    void lookUp(const QString &code);

    QLineEdit *m_code = nullptr;  // Edit1
    QLineEdit *m_name = nullptr;  // Edit2
    QLineEdit *m_start = nullptr; // MaskEdit1
    QLineEdit *m_end = nullptr;   // MaskEdit2
    QPushButton *m_confirma = nullptr;
    QPushButton *m_localizar = nullptr;
    QPushButton *m_sair = nullptr;
};
