// The customer module's report definitions: each loads, runs against the server and shows
// what it is about.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/modConect.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportEngine.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

// Loads report definitions from the source tree, runs them against the test database and looks for
// known values among the texts of the finished pages. The test calls run(), which hands the
// document an AdminSource, so the report's queries and procedures go through the administrator
// connection. The logins and base data must be prepared before a report is run.
void prepareCustomerLogins(); // dbtest_clientes.cpp

namespace {

// Queries on the test's administrator connection.
class AdminSource : public reports::ReportDataSource {
public:
    Recordset query(const QString& sql, const QVariantList& binds) override { return TestDb::admin().query(sql, binds); }
    Recordset procedure(const QString& name, const QVariantList& args) override { return TestDb::admin().callRecordset(name, args); }
    void prepare(const QString& name, const QVariantList& args) override { TestDb::admin().callExecute(name, args); }
    // Answers yes without asking the server, so a column is taken as present and a missing one
    // shows up when the query runs.
    bool columnExists(const QString&, const QString&) override { return true; }
};

// Returns the texts of all pages in one list, in page order. An empty param means the report takes
// none; a parameter the report rejects is recorded as a failure, yet the report still runs.
QStringList run(const char* file, const QString& param = {}, const QVariant& value = {})
{
    reports::ReportDocument doc(
        reports::loadDefinition(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes/") + QString::fromLatin1(file)));
    if (!param.isEmpty()) EXPECT_TRUE(doc.setParameter(param, value));
    AdminSource source;
    doc.run(source);
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p) texts += doc.pageTexts(p);
    return texts;
}

TEST(ReportesClientes, DefinitionsRunAndShowTheirRecords)
{
    prepareCustomerLogins();
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_clientes (cliClienteId, cliNombre, cddCiudadId, prvProvinciaId, cliCuit, cliIndentConpradorId, "
        "civCondIvaId, cliDeudaMaxima) VALUES (77, 'Ficha S.A.', 501, 21, '20-12345678-6', 80, 1, 1234.5)"));
    // The parameter is called intPedidoId but carries the customer's id, 77.
    const QStringList ficha = run("rptClientesFicha.rpt", QStringLiteral("intPedidoId"), 77);
    EXPECT_TRUE(ficha.contains(QStringLiteral("Ficha S.A."))) << ficha.join(QLatin1Char('|')).toStdString();
    // The insert gives only city id 501, so this name has to come from the city's own record.
    // QStringList::contains compares whole entries, so the text must stand alone on the page.
    EXPECT_TRUE(ficha.contains(QStringLiteral("Rosario")));
    EXPECT_TRUE(ficha.contains(QStringLiteral("20-12345678-6")));
    EXPECT_TRUE(run("rptHerrZonas.rpt").contains(QStringLiteral("GENERAL")));
    EXPECT_TRUE(run("rptHerrVendedores.rpt").contains(QStringLiteral("OFICINA")));
    EXPECT_TRUE(run("rptHerrTransporte.rpt").contains(QStringLiteral("RETIRA EL CLIENTE")));
}

} // namespace
