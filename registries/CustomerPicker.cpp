/*
 * Builds the customer search by giving PickWindow a PickDesign: the shared clientes query, the
 * grid columns, and the search kinds, each a caption paired with a select that ends in LIKE.
 */
#include "registries/CustomerPicker.h"

namespace {

PickDesign customerDesign()
{
    PickDesign d;
    d.objectName = QStringLiteral("TFormBusca");
    d.caption = QStringLiteral("Busca");
    d.band = QStringLiteral("Pesquisa Cliente");
    d.queryKey = QStringLiteral("clientes");
    d.table = QStringLiteral("CLIENTES");
    // The window opens on only the first 20 customers in name order, while each search kind
    // returns at most 25.
    d.opening = {QStringLiteral("Select First 20 * from clientes  order by nome")};
    d.columns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), QString(), 70},
                 {QStringLiteral("NOME"), QStringLiteral("NOME"), QString(), 220},
                 {QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO"), QString(), 200},
                 {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QString(), 0}};
    d.label = QStringLiteral("Digite Pesquisar");
    d.hint = QStringLiteral("Digite o nome ou somente parte dele");
    d.kindsCaption = QStringLiteral("| Tipo de Busca |");
    // Both selects stop at LIKE, so what is appended must be a quoted pattern.
    d.kinds = {{QStringLiteral("Nome"), QStringLiteral("SELECT first 25 * FROM Clientes WHERE NOME LIKE ")},
               {QStringLiteral("Endereço"), QStringLiteral("SELECT first 25 * FROM clientes WHERE Endereco LIKE ")}};
    return d;
}

} // namespace

CustomerPicker::CustomerPicker(QWidget *parent) : PickWindow(parent, customerDesign()) {}
