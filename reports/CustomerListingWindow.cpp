/*
 * Sets up the shared contact listing window for customers: the config gives its captions, the
 * shared query key "clientes", the two orderings the window offers, and a factory that builds a
 * CustomerListingReport on the opened rows.
 */
#include "reports/CustomerListingWindow.h"

#include "reports/CustomerListingReport.h"

namespace {

ContactListingWindow::Config customers()
{
    ContactListingWindow::Config c;
    c.objectName = QStringLiteral("TFormRelCli");
    c.caption = QStringLiteral("Relação de Clientes");
    c.stripTitle = QStringLiteral("Listagem de Clientes");
    c.label = QStringLiteral("Listagem de Clientes");
    c.queryKey = QStringLiteral("clientes");
    c.byName = QStringLiteral("select * from clientes order by nome");
    c.byCode = QStringLiteral("select * from clientes order by codigo");
    c.makeLayout = [](const SharedQuery &rows) { return std::make_unique<CustomerListingReport>(rows); };
    return c;
}

} // namespace

CustomerListingWindow::CustomerListingWindow(QWidget *parent) : ContactListingWindow(parent, customers()) {}
