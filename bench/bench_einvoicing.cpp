// Electronic issue: from the accept to the stored code (load the invoice, mark it sent, ask the
// stand-in agency over loopback HTTPS, store code, due date and number, record the last number)
// on the embedded server (target: under 300 ms per document).
#include "AfipDouble.h"
#include "TestDb.h"
#include "core/modConect.h"
#include "sales/einvoicing/EmisionElectronica.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Everything before the loop is untimed but runs again on each call the library makes, so each
// call adds its own certificate and point of sale.
void BM_ElectronicIssueToStoredCode(benchmark::State& state)
{
    // Static, so repeated calls share one running agency instead of starting another.
    static qvtest::AfipDouble agencia;
    if (!agencia.ok()) {
        state.SkipWithError("la agencia de prueba no arrancó");
        return;
    }
    Connection& a = TestDb::admin();
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = 'qvt_bench_fe'")).toInt() == 0)
        TestDb::createLogin(QStringLiteral("qvt_bench_fe"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_fe"), QStringLiteral("clave"));
    QString token, sign;
    agencia.emitirTicket(token, sign);
    // The ticket just issued is stored with the certificate, which the point of sale below refers
    // to by id.
    a.query(QStringLiteral("INSERT INTO vel_wsfecertificando (cerNombre, cerCuit, cerToken, cerSign) VALUES ('Banco', ?, ?, ?)"),
            {agencia.cuit(), token, sign});
    // Taking the highest id as the new row's relies on nothing else inserting meanwhile; the same
    // holds for the two lookups below.
    const int cert = TestDb::scalar(QStringLiteral("SELECT MAX(cerCertificadoId) FROM vel_wsfecertificando")).toInt();
    // Adding the certificate id keeps the number different on each call: certificate 7 gives 9007.
    a.query(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId, cerCertificadoId) "
                           "VALUES (9000 + ?, 'BANCO FE', 3, 1, 1, ?)"),
            {cert, cert});
    const int pv = TestDb::scalar(QStringLiteral("SELECT MAX(pvtPuntoVentaId) FROM vel_puntosventa")).toInt();
    AfipServicios s;
    // All three addresses lead to the local agency, and must be set before the first issue.
    s.wsfeUrl = s.consultarUrl = s.ultimoUrl = agencia.wsfeUrl();
    s.caFile = agencia.caFile();
    s.cuit = agencia.cuit();
    setAfipServicios(s);
    a.query(QStringLiteral("UPDATE vel_clientes SET cliCuit = '20-22222222-3', cliIndentConpradorId = 80 WHERE cliClienteId = 1"));
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration issues a fresh invoice, inserted with the clock stopped. Its figures
        // agree with the tax row below: 21% of 1000 is 210, total 1210.
        a.query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtSubTotal, fvtTotal, fvtImpuesto, "
                               "pvtPuntoVentaId, sucSucursalId) VALUES (1, CURDATE(), 1, 1000, 1210, 210, ?, 1)"),
                {pv});
        const int id = TestDb::scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
        a.query(QStringLiteral("INSERT INTO vel_facturaventaimpuesto (fvtFacturaVentaId, impImpuestoId, ifvAlicuota, ifvBase, ifvTotal) "
                               "VALUES (?, 1, 21, 1000, 210)"),
                {id});
        state.ResumeTiming();
        EmisionElectronica e;
        e.facturaElectronica(1, id, pv);
        // A code of "0" means none was obtained, so the run is reported as an error, not as a fast
        // time.
        if (e.txtCae == QLatin1String("0")) state.SkipWithError("no se obtuvo el CAE");
    }
}
// Wall time is used because the thread's CPU time would leave out the waits on the agency and the
// database.
BENCHMARK(BM_ElectronicIssueToStoredCode)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
