// The customer register: who the goods leaving the stock go to.
#pragma once

#include "registries/ContactRegister.h"

// Customers: table Clientes, by integer code. Exits of stock name their
// customer by that code (EstFic.CLIENTE); deleting a customer leaves them
// naming it. Customer 1 stands for counter sales to the general public and is
// never deleted. Leaving the code field with something that is no number
// closes the window; on closing the current customer's code is left in
// SelectedCode. The telephone is kept in column FAX.
//
// Object names (see ContactRegister): Edit1 "Codigo", Button1 "Procura",
// DBEdit1 Cliente (NOME), DBEdit2 Endereço, DBEdit3 Bairro (CENDERECO),
// DBEdit4 Cidade, DBEdit5 Estado, DBEdit6 CEP, DBEdit7 CPF/CNPJ,
// DBEdit8 RG/I Estadual, DBEdit9 Fone (FAX), DBEdit10 Vendedor (VEDEDOR),
// DBEdit11 Email, DBEdit12 Referência (REF); DBText1 "Alterado por",
// Label2 the number of customers; BitBtn1..BitBtn6 "&Novo", "&Alterar",
// "&Excluir", "&Localizar", "&Retornar", "&Confirma / Alterar".
class CustomersWindow : public ContactRegister
{
    Q_OBJECT
public:
    explicit CustomersWindow(QWidget *parent = nullptr);

    static Config config();

    inline static const QString ProtectedText = QStringLiteral(" Venda consumidor nao pode ser excluido  ");
    inline static const QString SuccessText = QStringLiteral("   Comando executado com sucesso...   ");
};
