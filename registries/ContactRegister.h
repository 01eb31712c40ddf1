// The register of the companies and people the stock deals with: suppliers and customers.
#pragma once

#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>

class EnterChain;
class FieldBinder;
class QLabel;
class QLineEdit;
class QPushButton;
class WorkingCopy;

// Suppliers and customers are kept by one design: an integer code typed in a
// free field (looked up, or created after a question, when the field is
// left), a column of fields bound to a working copy of the table, and the
// buttons to create, search, delete and confirm. Each window gives its
// table, texts and statements, and the few rules in which the two differ.
//
// Object names:
//   Edit1      "Codigo" (free, upper case, not bound)
//   Button1    "Procura" beside it (no action)
//   DBEdit1..  the bound fields, in tab order
//   DBText1    the last operator (column OPERADOR)
//   Label2     the number of rows of the table (when the window shows it)
//   BitBtn1 "&Novo"   BitBtn2 "&Alterar"   BitBtn3 "&Excluir"
//   BitBtn4 "&Localizar"   BitBtn5 "&Retornar"   BitBtn6 the confirm button
class ContactRegister : public QDialog
{
    Q_OBJECT
public:
    enum class Letters { Upper, Lower, AsTyped, Digits };

    struct Field
    {
        QString caption;
        QString column;
        int length = 0;         // characters (digits for Letters::Digits)
        Letters letters = Letters::Upper;
    };

    struct Config
    {
        QString objectName;
        QString caption;
        QString band;
        QString table;          // FORNECEDOR, CLIENTES
        QString queryKey;       // the shared query the copy is fed from
        QString allSql;         // every row, by code
        QString oneSql;         // + quoted code
        QString codesSql;       // the codes, in order, for "&Novo"
        QString insertSql;      // + quoted code + ")"
        QString deleteSql;      // + quoted id
        QString notFound;       // the question when a code is not in the table
        QString confirmCaption;
        QString operatorCaption;
        QVector<Field> fields;  // the first is the name
        QString codeHint, novoHint, excluirHint, localizarHint, confirmHint;
        // How the code found by a search is shown ("0", "00").
        QString searchMask;
        // How the first code is shown when the window is created; empty: not shown.
        QString openingMask;
        // Leaving the code field: true, a text that is no code (or zero)
        // becomes "0" and keeps the focus; false, a text that is no number
        // closes the window.
        bool zeroKeepsFocus = true;
        // Enter in the code field goes to "Procura" instead of the name.
        bool codeEnterToProcura = false;
        // Enter in the last field focuses the confirm button; else it does nothing.
        bool lastEnterToConfirm = true;
        // The code that stands for the general public and is never deleted
        // (0: none), and what is said when it is tried.
        int protectedCode = 0;
        QString protectedText;
        // Shown after a confirmation that wrote everything; empty: nothing.
        QString successText;
        // "Quant ...: " and the number of rows of the table; empty: no count.
        QString countCaption;
        QString countSql;       // one row, column tg
        // Accents and apostrophes are taken off the name when it is left.
        bool plainName = false;
        // The current code is left in SelectedCode when the window closes.
        bool leaveSelectedCode = false;
        // Opens the pick window of the table (which leaves its choice in SelectedCode).
        std::function<void(QWidget *parent)> openPicker;
    };

    ContactRegister(QWidget *parent, const Config &config);
    ~ContactRegister() override;

    WorkingCopy *copy() const { return m_copy; }
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void prepare();      // when created
    void search();       // &Localizar
    void createCode();   // &Novo
    void alter();        // &Alterar
    void deleteRow();    // &Excluir
    void goBack();       // &Retornar
    void confirm();      // the confirm button
    void leaveCode();
    void leaveName();

private:
    void buildWindow();
    // Puts a statement on the copy's shared query and takes its rows, keeping
    // the operator's unconfirmed edits of the rows that come back.
    void loadCopy(const QString &sql);
    // Every row, on the first, and an empty code field waiting for a code.
    void showNoChoice();
    void createRow(const QString &code);
    void showCount();
    QString currentCode(const QString &mask) const;

    Config m_config;
    WorkingCopy *m_copy = nullptr;
    FieldBinder *m_binder = nullptr;
    EnterChain *m_enter = nullptr;
    QString m_copySql;

    QLineEdit *m_code = nullptr;
    QPushButton *m_procura = nullptr;
    QVector<QLineEdit *> m_fields;
    QLabel *m_operator = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_confirm = nullptr;

    bool m_shown = false;
    bool m_closed = false;
    bool m_inExit = false;
};
