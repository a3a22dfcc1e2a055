#pragma once
// The rows of the sales-per-month report's query (mes, codigo, prdNombre, cantidad, total) as
// the client library hands them over (texts and decimals as their bytes), for the report
// runtime's tests and benchmark. For test programs that link the report runtime.
#include "core/Currency.h"
#include "core/Recordset.h"
#include "reports/ReportEngine.h"

#include <QByteArray>
#include <array>
#include <functional>

namespace qvtest {

class SalesPerMonthRows : public qv::reports::ReportDataSource {
public:
    // Row r's five values; a null QByteArray is NULL.
    using Row = std::function<std::array<QByteArray, 5>(int r)>;
    SalesPerMonthRows(int rows, Row row) : m_rows(rows), m_row(std::move(row)) {}

    // The rows are made on the first query; later ones get the same rows again.
    qv::Recordset query(const QString&, const QVariantList&) override
    {
        if (m_made) return m_rs;
        using F = qv::Recordset::Fetched;
        qv::Recordset& rs = m_rs;
        rs.openFetched({QStringLiteral("mes"), QStringLiteral("codigo"), QStringLiteral("prdNombre"), QStringLiteral("cantidad"),
                        QStringLiteral("total")},
                       {QMetaType::fromType<QString>(), QMetaType::fromType<QString>(), QMetaType::fromType<QString>(),
                        QMetaType::fromType<qv::Currency>(), QMetaType::fromType<qv::Currency>()},
                       {F::Text, F::Text, F::Text, F::Decimal, F::Decimal}, m_rows);
        for (int r = 0; r < m_rows; ++r) {
            for (const QByteArray& v : m_row(r)) {
                if (v.isNull()) rs.fetchedNull();
                else rs.fetchedBytes(v.constData(), size_t(v.size()));
            }
            rs.endFetchedRow();
        }
        rs.endFetched();
        m_made = true;
        return rs;
    }
    qv::Recordset procedure(const QString&, const QVariantList&) override { return {}; }
    void prepare(const QString&, const QVariantList&) override {}
    bool columnExists(const QString&, const QString&) override { return true; }

private:
    int m_rows;
    Row m_row;
    qv::Recordset m_rs;
    bool m_made = false;
};

} // namespace qvtest
