#pragma once
// Opens a shipped report definition against the test server as the report window does (report
// account, parameters by name, selection fragment) and checks that it renders; rows < 0 leaves
// the row count unchecked. For test programs that link the report runtime.
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "reports/ReportRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qvtest {

// The report account's password the test server made, as the program reads it from its settings.
inline QString testReportPassword()
{
    QFile f(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// While it lives, reports open from the source tree's reportes/ as the report account.
struct ShippedReports {
    ShippedReports()
    {
        qv::reports::setReportPassword(testReportPassword());
        qv::setProgramFolder(qEnvironmentVariable("QV_SOURCE_DIR"));
    }
    ~ShippedReports() { qv::setProgramFolder(QString()); }
    ShippedReports(const ShippedReports&) = delete;
    ShippedReports& operator=(const ShippedReports&) = delete;
};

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

// A shipped report rendered with these parameters to the PDF file `pdf`, as the report window
// writes it; a report that does not open is a failure of the test.
inline void renderShippedReport(const QString& file, const qv::reports::ParameterList& params, const QString& pdf,
                                const QString& fragment = QString())
{
    SCOPED_TRACE(file.toStdString());
    qv::reports::ReportRequest r;
    r.folder = QStringLiteral("reportes/");
    r.file = file;
    r.parameters = params;
    r.selectionFragment = fragment;
    qv::reports::DbReportSource source;
    const QString key = qv::reports::newSessionKey();
    try {
        auto doc = qv::reports::openReport(r, source, key);
        if (doc) doc->writePdf(pdf);
        else ADD_FAILURE() << "no se abrió el informe";
    } catch (const qv::Error& e) {
        ADD_FAILURE() << e.text().toStdString();
    }
    qv::reports::clearSession(key);
}

// What pdftotext (poppler-utils) reads of a PDF, keeping the layout of each line.
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext no terminó o no está instalado: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A shipped report's printed text, as a reader of the page sees it (with the selection fragment
// a filter window adds, when given).
inline QString shippedReportText(const QString& file, const qv::reports::ParameterList& params,
                                 const QString& fragment = QString())
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    renderShippedReport(file, params, pdf, fragment);
    return pdfText(pdf);
}

// The lines of a printed text that hold `part`, each with its runs of spaces made one.
inline QStringList printedLines(const QString& text, const QString& part)
{
    QStringList lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (l.contains(part)) lines << l.simplified();
    return lines;
}

} // namespace qvtest
