// The supplier register: who the products are bought from.
#pragma once

#include "registries/ContactRegister.h"

// Suppliers: table Fornecedor, by integer code. Products name their supplier
// by that code (Produtos.FORNECEDOR); deleting a supplier leaves them naming it.
// A code field left with letters, nothing or zero shows "0" and keeps the
// focus. "&Confirme" writes the edited columns and the operator's name,
// without a message.
//
// Object names (see ContactRegister): Edit1 "Codigo", Button1 "Procura",
// DBEdit1 Fornecedor (NOME), DBEdit2 Endereço, DBEdit3 Cidade, DBEdit4 Estado,
// DBEdit5 CEP, DBEdit6 CNPJ/CPF, DBEdit7 I Estadual/Identidade,
// DBEdit8 Telefone (FONE), DBEdit9 Fax, DBEdit10 Email, DBEdit11 homepage
// (PAGINA), DBEdit12 Contato; DBText1 the last operator; BitBtn1..BitBtn6
// "&Novo", "&Alterar", "&Excluir", "&Localizar", "&Retornar", "&Confirme".
class SuppliersWindow : public ContactRegister
{
    Q_OBJECT
public:
    explicit SuppliersWindow(QWidget *parent = nullptr);

    static Config config();
};
