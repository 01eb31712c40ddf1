// The entry listing's selection window.
#pragma once

#include "reports/MovementListing.h"

// "Listagem de Entrada no estoque": the entries of one invoice, or of all,
// in a period.
class EntryListingWindow : public MovementListingWindow
{
    Q_OBJECT
public:
    explicit EntryListingWindow(QWidget *parent = nullptr);
};

namespace EntryListing {

// The entries of an invoice (as typed; "0" for all) from first to last (dd/mm/yy).
QString statement(const QString &invoice, const QString &first, const QString &last);

} // namespace EntryListing
