/*
 * Fills the contact listing window's configuration with the supplier table's names, queries and
 * layout, so the shared window serves suppliers.
 */
#include "reports/SupplierListingWindow.h"

#include "reports/SupplierListingReport.h"

namespace {

// byName and byCode are the two orders the window offers, and makeLayout hands the selected rows
// to a new SupplierListingReport.
ContactListingWindow::Config suppliers()
{
    ContactListingWindow::Config c;
    c.objectName = QStringLiteral("TFormRelFor");
    c.caption = QStringLiteral("Relacao de Fornecedor");
    c.stripTitle = QStringLiteral("Listagem de Fornecedor");
    c.label = QStringLiteral("Listagem de Fornecedor");
    c.queryKey = QStringLiteral("fornecedor");
    c.byName = QStringLiteral("select * from fornecedor order by nome");
    c.byCode = QStringLiteral("select * from fornecedor order by codigo");
    c.makeLayout = [](const SharedQuery &rows) { return std::make_unique<SupplierListingReport>(rows); };
    return c;
}

} // namespace

SupplierListingWindow::SupplierListingWindow(QWidget *parent) : ContactListingWindow(parent, suppliers()) {}
