/*
 * Describes the supplier search as data and hands it to PickWindow, which builds the window from
 * it. The design names the table and the shared query key, lists the first twenty suppliers
 * ordered by name on opening, sets four grid columns and offers a single search kind.
 */
#include "registries/SupplierPicker.h"

namespace {

PickDesign supplierDesign()
{
    PickDesign d;
    d.objectName = QStringLiteral("TFormBuscaForne");
    d.caption = QStringLiteral("Busca");
    d.band = QStringLiteral("Pesquisa Fornecedor");
    d.queryKey = QStringLiteral("fornecedor");
    d.table = QStringLiteral("FORNECEDOR");
    // The opening list is capped at 20 rows, so a large register shows only its first names
    // alphabetically until a search runs.
    d.opening = {QStringLiteral("Select First 20 * from Fornecedor  order by nome")};
    d.columns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), QString(), 70},
                 {QStringLiteral("NOME"), QStringLiteral("NOME"), QString(), 220},
                 {QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO"), QString(), 200},
                 {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QString(), 0}};
    d.label = QStringLiteral("Digite Pesquisar");
    d.hint = QStringLiteral("Digite o nome ou somente parte dele");
    // The only kind searches by name; its statement stops at LIKE, so it is complete only once a
    // pattern follows it, and at most 25 matches come back.
    d.kinds = {{QStringLiteral("Nome"), QStringLiteral("SELECT first 25 * FROM fornecedor WHERE NOME LIKE ")}};
    return d;
}

} // namespace

// The design is built again for each window, so nothing is shared between two open pickers.
SupplierPicker::SupplierPicker(QWidget *parent) : PickWindow(parent, supplierDesign()) {}
