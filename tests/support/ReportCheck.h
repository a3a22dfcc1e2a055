#pragma once
// Opens a shipped report definition against the test server as the report window does (report
// account, parameters by name, selection fragment) and checks that it renders; rows < 0 leaves
// the row count unchecked. For test programs that link the report runtime.
#include "core/Error.h"
#include "reports/ReportRuntime.h"

#include <gtest/gtest.h>
#include <memory>

namespace qvtest {

inline void expectReportOpens(const QString& file, const qv::reports::ParameterList& params, const QString& fragment,
                              int rows)
{
    SCOPED_TRACE(file.toStdString());
    qv::reports::ReportRequest r;
    r.folder = QStringLiteral("reportes/");
    r.file = file;
    r.parameters = params;
    r.selectionFragment = fragment;
    qv::reports::DbReportSource source;
    const QString key = qv::reports::newSessionKey();
    std::unique_ptr<qv::reports::ReportDocument> doc;
    try {
        doc = qv::reports::openReport(r, source, key);
    } catch (const qv::Error& e) {
        ADD_FAILURE() << e.text().toStdString();
        return;
    }
    ASSERT_TRUE(doc);
    EXPECT_GE(doc->pageCount(), 1);
    if (rows >= 0) EXPECT_EQ(doc->rowCount(), rows);
    qv::reports::clearSession(key);
}

} // namespace qvtest
