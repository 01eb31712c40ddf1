/*
 * Fills the shared ContactRegister with supplier values: the table Fornecedor, the statements that
 * list, load, insert and delete suppliers, the twelve edited columns, and the picker it opens.
 * Every behaviour (the code field, the buttons, confirming) belongs to ContactRegister; this file
 * only supplies the configuration that the constructor passes on.
 */
#include "registries/SuppliersWindow.h"

#include "registries/SupplierPicker.h"
#include "ui/ShowModal.h"

SuppliersWindow::SuppliersWindow(QWidget *parent) : ContactRegister(parent, config()) {}

ContactRegister::Config SuppliersWindow::config()
{
    using L = Letters;
    Config c;
    c.objectName = QStringLiteral("TFormForne");
    c.caption = QStringLiteral(".:  Cadastro de Fornecedor  :.");
    c.band = QStringLiteral("Cadastro de Fornecedor");
    c.table = QStringLiteral("FORNECEDOR");
    c.queryKey = QStringLiteral("fornecedor");
    c.allSql = QStringLiteral("select * from fornecedor order by codigo");
    // This statement and the delete statement end in "= ", so each needs a code or an id appended
    // before it can run.
    c.oneSql = QStringLiteral("select * from fornecedor where codigo = ");
    c.codesSql = QStringLiteral("select codigo from fornecedor order by codigo");
    // The id comes from the FORNE generator and only the code is given, so a new row starts with
    // every other column at the table's default; the statement still needs the code and a closing
    // parenthesis.
    c.insertSql = QStringLiteral("insert into fornecedor (id,codigo) values (GEN_ID(FORNE,1),");
    c.deleteSql = QStringLiteral("delete from fornecedor where id = ");
    c.notFound = QStringLiteral("Fornecedor Nao Cadastrado");
    c.confirmCaption = QStringLiteral("&Confirme");
    c.operatorCaption = QStringLiteral("Ultima Alteração feita por");
    // Each entry gives a caption, its column, a length and a letter case; Email and homepage are
    // the only lower-case columns, and the list order is the order of the edit boxes DBEdit1 to
    // DBEdit12.
    c.fields = {
        {QStringLiteral("Fornecedor"), QStringLiteral("NOME"), 40, L::Upper},
        {QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 40, L::Upper},
        {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 20, L::Upper},
        {QStringLiteral("Estado"), QStringLiteral("ESTADO"), 2, L::Upper},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), 9, L::Upper},
        {QStringLiteral("CNPJ/CPF"), QStringLiteral("CNPJ"), 20, L::Upper},
        {QStringLiteral("I Estadual/Identidade"), QStringLiteral("ESTADUAL"), 18, L::Upper},
        {QStringLiteral("Telefone"), QStringLiteral("FONE"), 18, L::Upper},
        {QStringLiteral("Fax"), QStringLiteral("FAX"), 18, L::Upper},
        {QStringLiteral("Email"), QStringLiteral("EMAIL"), 40, L::Lower},
        {QStringLiteral("homepage"), QStringLiteral("PAGINA"), 40, L::Lower},
        {QStringLiteral("Contato"), QStringLiteral("CONTATO"), 40, L::Upper},
    };
    c.searchMask = QStringLiteral("0");
    c.zeroKeepsFocus = true;
    c.lastEnterToConfirm = true;
    // The lambda captures nothing and shows a fresh SupplierPicker modally on each call.
    c.openPicker = [](QWidget *parent) { ShowModalForm<SupplierPicker>(parent); };
    return c;
}
