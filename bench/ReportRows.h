#pragma once
// A report's rows alone, read as the report reads them (its spans of months at once, on the
// source's connections), without the pages: the query's share of a report's time.
#include "core/Recordset.h"
#include "reports/ReportEngine.h"

#include <vector>

namespace qvbench {

struct ReportRowsOnly : qv::reports::ReportDataSource {
    qv::reports::ReportDataSource& db;
    qv::Recordset rows;
    explicit ReportRowsOnly(qv::reports::ReportDataSource& d) : db(d) {}
    qv::Recordset query(const QString& sql, const QVariantList& binds) override
    {
        rows = db.query(sql, binds);
        return qv::Recordset();
    }
    std::vector<qv::Recordset> queries(const QString& sql, const std::vector<QVariantList>& b) override
    {
        rows = qv::Recordset();
        for (const qv::Recordset& part : db.queries(sql, b)) rows.appendRows(part);
        return std::vector<qv::Recordset>(b.size());
    }
    qv::Recordset procedure(const QString& n, const QVariantList& a) override { return db.procedure(n, a); }
    void prepare(const QString& n, const QVariantList& a) override { db.prepare(n, a); }
    bool columnExists(const QString& t, const QString& c) override { return db.columnExists(t, c); }
};

} // namespace qvbench
