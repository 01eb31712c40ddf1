// User maintenance: who may log in, with which password, whether master, and which functions each may open.
#pragma once

#include <QDialog>
#include <QVector>

class DataGrid;
class FieldBinder;
class QCheckBox;
class QLineEdit;
class QPushButton;
class WorkingCopy;

// "Manutenção de Senha": the users of KESTRUM in a working copy, their name,
// password and master flag edited in place and their rights mask in seven
// boxes, one per bit. Opened only after a master's confirmation. Changes reach
// a user at his next login; nothing here is logged.
//
// Object names:
//   DBGrid1 NOME / MASTER     DBEdit1 Nome   DBEdit2 Senha   DBEdit3 Tipo Master
//   CheckBox1 .. CheckBox7 the rights 1, 2, 4, 8, 16, 32, 64
//   Label1 the line under the grid   Memo1 the rules of the passwords
//   BitBtn1 "&Novo"  BitBtn2 "&Confirmar"  BitBtn3 "&Excluir"  BitBtn4 "&Retornar"
class UsersWindow : public QDialog
{
    Q_OBJECT
public:
    explicit UsersWindow(QWidget *parent = nullptr);
    ~UsersWindow() override;

    void done(int result) override;

    const WorkingCopy &users() const { return *m_copy; }
    // The mask the boxes show: the sum of the bits of the checked ones.
    int shownMask() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    void createUser();  // Novo
    void confirm();     // Confirmar
    void deleteUser();  // Excluir
    void goBack();      // Retornar
    void showRights();

private:
    void reread();
    QString currentId() const;
    void cleanUp();

    WorkingCopy *m_copy = nullptr;
    FieldBinder *m_binder = nullptr;
    DataGrid *m_grid = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_master = nullptr;
    QVector<QCheckBox *> m_rights;
    QPushButton *m_novo = nullptr;
    QPushButton *m_confirmar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_retornar = nullptr;
    bool m_closed = false;
};
