// Every report the program can open: its file exists in reportes/, parses, names only tables
// and procedures the server has, and runs once to PDF through the report account (its columns
// checked by the runtime) on the test data, with its parameters' defaults.
#include "ReportCheck.h"
#include "SourceScan.h"
#include "TestDb.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "reports/ReportDefinition.h"
#include "sales/supervision/FiltrosVentas.h"

#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qvtest;

namespace {

// Names the period filters never open as they stand: archivoPeriodo turns each into its
// branch's file, which must exist instead.
const QStringList kMappedByPeriodFilter = {
    QStringLiteral("rptVentasProyeccionDeuda.rpt"), QStringLiteral("rptVentasProyeccionDeudaDetallado.rpt"),
    QStringLiteral("rptVentasVentasPorPeriodo.rpt"), QStringLiteral("rptVentasVentasPorPeriodoDetallada.rpt")};

QString reportRoot() { return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes/"); }

// Every report file name written in the program: the menu table's, the windows' and the print
// hooks'. "3\rptX.rpt" is the catalogue's module folder 3.
std::map<QString, QString> namesInProgram()
{
    static const QRegularExpression lit(QStringLiteral(R"re("((?:[^"\\]|\\.)*\.rpt)")re"), QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QString> names; // name -> first place
    for (const SourceFile& f : programSources())
        for (auto it = lit.globalMatch(f.code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString n = m.captured(1);
            n.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
            if (!names.count(n)) names[n] = QStringLiteral("%1:%2").arg(f.path).arg(f.lineOf(m.capturedStart()));
        }
    return names;
}

class AllReports : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_informes"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_informes"), QStringLiteral("clave"));
    }
};

TEST_F(AllReports, EveryReportTheProgramNamesIsShipped)
{
    const auto names = namesInProgram();
    ASSERT_GT(names.size(), 100u) << "no report names found in the program";
    for (const auto& [name, where] : names) {
        if (kMappedByPeriodFilter.contains(name)) {
            const QString file = qv::archivoPeriodo(name);
            EXPECT_NE(file, name) << name.toStdString() << " is no longer mapped to its branch's file";
            EXPECT_TRUE(QFileInfo::exists(reportRoot() + file)) << "reportes/ lacks " << file.toStdString();
            continue;
        }
        if (QFileInfo::exists(reportRoot() + name)) continue;
        ADD_FAILURE() << where.toStdString() << " opens " << name.toStdString() << ", which reportes/ lacks";
    }
}

// Each shipped definition (those the windows name and the catalogue's own folders): parsed,
// its tables and procedures on the server, and one run to PDF.
TEST_F(AllReports, EveryShippedReportParsesNamesWhatExistsAndRunsToPdf)
{
    QSet<QString> tables, procedures;
    qv::Recordset rs = TestDb::admin().query(
        QStringLiteral("SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
    for (int i = 0; i < rs.RecordCount(); ++i) tables << rs.at(i, 0).toString();
    rs = TestDb::admin().query(QStringLiteral(
        "SELECT LOWER(ROUTINE_NAME) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() AND ROUTINE_TYPE = 'PROCEDURE'"));
    for (int i = 0; i < rs.RecordCount(); ++i) procedures << rs.at(i, 0).toString();

    ShippedReports shipped;
    QTemporaryDir out;
    int ran = 0;
    QDirIterator it(reportRoot(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(reportRoot()).relativeFilePath(path);
        SCOPED_TRACE(rel.toStdString());
        qv::reports::ReportDefinition def;
        try {
            def = qv::reports::loadDefinition(path);
        } catch (const qv::Error& e) {
            ADD_FAILURE() << "does not parse: " << e.description().toStdString();
            continue;
        }
        for (const QString& t : def.tables)
            EXPECT_TRUE(tables.contains(t.toLower())) << "names the table or view " << t.toStdString() << ", which the server lacks";
        for (const QString& p : {def.procedure, def.prepare}) {
            if (!p.isEmpty())
                EXPECT_TRUE(procedures.contains(p.toLower())) << "calls " << p.toStdString() << ", which the server lacks";
        }
        // The run: the report window's way (report account, session key), then a PDF.
        qv::reports::ReportRequest r;
        r.folder = QStringLiteral("reportes/");
        r.file = rel;
        qv::reports::DbReportSource source;
        const QString key = qv::reports::newSessionKey();
        try {
            auto doc = qv::reports::openReport(r, source, key);
            ASSERT_TRUE(doc);
            EXPECT_GE(doc->pageCount(), 1);
            const QString pdf = out.filePath(QFileInfo(rel).completeBaseName() + QStringLiteral(".pdf"));
            doc->writePdf(pdf);
            EXPECT_GT(QFileInfo(pdf).size(), 0) << "no PDF written";
            ++ran;
        } catch (const qv::Error& e) {
            ADD_FAILURE() << "does not run: " << e.description().toStdString();
        }
        qv::reports::clearSession(key);
    }
    EXPECT_GT(ran, 100);
}

} // namespace
