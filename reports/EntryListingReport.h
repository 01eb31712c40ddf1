// The entry listing: each entry of the ledger in a period, valued at its cost.
#pragma once

#include "reports/engine/QueryRows.h"
#include "reports/engine/ReportEngine.h"

#include <QHash>
#include <QString>

// "Controle de Estoque - Relatorio de Entradas" (Letter portrait): one line
// per ledger entry as the statement returned it, with the product's name and
// storage place, and the total of value x quantity.
//
// The product of a line is read by its code on the shared query "produtos",
// once per print however many entries it has.
class EntryListingReport : public Report
{
public:
    // rows: the entries, open on the shared query "atualiza"; period: the
    // text after "PERIODO DE".
    EntryListingReport(const SharedQuery &rows, const QString &period);

    // Products read by this print (a test counts them).
    int productsRead() const { return int(m_products.size()); }

private:
    struct Product
    {
        QString name, place;
    };
    Product product(const QString &code);
    void detailBeforePrint(ReportBand &band);

    QueryRows m_rows;
    const SharedQuery &m_query;
    QHash<QString, Product> m_products;
    double m_total = 0;
};
