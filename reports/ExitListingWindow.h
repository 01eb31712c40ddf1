// The exit listing's selection window.
#pragma once

#include "reports/MovementListing.h"

// "Relatorio de Saida": the exits of one document, or of all, in a period,
// with their products' sale prices.
class ExitListingWindow : public MovementListingWindow
{
    Q_OBJECT
public:
    explicit ExitListingWindow(QWidget *parent = nullptr);
};

namespace ExitListing {

// The exits of a document (as typed; "0" for all) from first to last
// (dd/mm/yy), each with its product's name and sale price.
QString statement(const QString &invoice, const QString &first, const QString &last);

} // namespace ExitListing
