/*
 * Configures the customer register: ContactRegister receives the Config built by config(). It
 * names table CLIENTES and its shared query, the SQL used to list, read, count, insert and delete
 * customers, the editable fields with their lengths and letter case, and the hints and captions.
 * The customer picker is reached through the openPicker callback.
 */
#include "registries/CustomersWindow.h"

#include "registries/CustomerPicker.h"
#include "ui/ShowModal.h"

CustomersWindow::CustomersWindow(QWidget *parent) : ContactRegister(parent, config()) {}

ContactRegister::Config CustomersWindow::config()
{
    using L = Letters;
    Config c;
    c.objectName = QStringLiteral("TFormCliente");
    c.caption = QStringLiteral(".:  Cadastro de Cliente  :.");
    c.band = QStringLiteral("Cadastro do Cliente");
    c.table = QStringLiteral("CLIENTES");
    c.queryKey = QStringLiteral("clientes");
    c.allSql = QStringLiteral("select * from clientes order by codigo");
    c.oneSql = QStringLiteral("select * from clientes where codigo = ");
    c.codesSql = QStringLiteral("select codigo from clientes order by codigo");
    // A new row is given only its generated ID and the code that follows this prefix.
    c.insertSql = QStringLiteral("insert into clientes (id,codigo) values (GEN_ID(CLIENTE,1),");
    c.deleteSql = QStringLiteral("delete from Clientes where id = ");
    c.notFound = QStringLiteral("Cliente Nao Cadastrado");
    c.confirmCaption = QStringLiteral("&Confirma / Alterar");
    c.operatorCaption = QStringLiteral("Alterado por");
    // Each entry gives the label, the column, the maximum length and the letter case kept for what
    // is typed.
    c.fields = {
        {QStringLiteral("Cliente"), QStringLiteral("NOME"), 40, L::Upper},
        {QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 50, L::Upper},
        {QStringLiteral("Bairro"), QStringLiteral("CENDERECO"), 50, L::Upper},
        {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 20, L::Upper},
        {QStringLiteral("Estado"), QStringLiteral("ESTADO"), 2, L::Upper},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), 9, L::Upper},
        {QStringLiteral("CPF/CNPJ"), QStringLiteral("CNPJ"), 18, L::Upper},
        {QStringLiteral("RG/I Estadual"), QStringLiteral("ESTADUAL"), 18, L::Upper},
        {QStringLiteral("Fone"), QStringLiteral("FAX"), 18, L::Upper},
        // Nine digits always fit the INTEGER column.
        {QStringLiteral("Vendedor"), QStringLiteral("VEDEDOR"), 9, L::Digits},
        {QStringLiteral("Email"), QStringLiteral("EMAIL"), 40, L::Lower},
        {QStringLiteral("Referência"), QStringLiteral("REF"), 50, L::AsTyped},
    };
    c.codeHint = QStringLiteral("Digite o Codigo  e tecle ENTER, para cadastrar cliente tecle en NOVO");
    c.novoHint = QStringLiteral("Click aqui para inserir novo cliente");
    c.excluirHint = QStringLiteral("Click aqui para deletar o cliente");
    c.localizarHint = QStringLiteral("Localiza cliente pelo Nome");
    c.confirmHint = QStringLiteral("Confirma ");
    c.searchMask = QStringLiteral("00");
    c.openingMask = QStringLiteral("000000");
    c.zeroKeepsFocus = false;
    c.codeEnterToProcura = true;
    c.lastEnterToConfirm = false;
    // Paired with ProtectedText: the code the header marks as never deleted, and the text kept for
    // that refusal.
    c.protectedCode = 1;
    c.protectedText = ProtectedText;
    c.successText = SuccessText;
    c.countCaption = QStringLiteral("Quant Clientes.: ");
    // The count comes back in the column named tg.
    c.countSql = QStringLiteral("select count(*) as tg from clientes");
    c.plainName = true;
    c.leaveSelectedCode = true;
    // The picker is shown modally with the given parent; the lambda captures nothing, so the
    // Config holds no reference to this window.
    c.openPicker = [](QWidget *parent) { ShowModalForm<CustomerPicker>(parent); };
    return c;
}
