// A shared query's rows as a report reads them, for listings printed straight from a query.
#pragma once

#include "data/SharedQuery.h"
#include "reports/engine/ReportEngine.h"

// The rows of a shared query as they were read, column by column: the
// listings print the register as the query returns it, with no work table.
class QueryRows : public ReportSource
{
public:
    explicit QueryRows(const SharedQuery &query) : m_query(query) {}
    int rowCount() const override { return m_query.count(); }
    QVariant value(int row, const QString &field) const override { return m_query.valueAt(row, field); }

private:
    const SharedQuery &m_query;
};
