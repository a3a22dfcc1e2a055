// Commission figures: a salesman's owed commission lines, 2,000 of them (200 collections of ten
// payments each on one invoice), loaded into the commissions grid as its window does.
#include "TestDb.h"
#include "core/modConect.h"
#include "sales/supervision/clsAppVentasComisiones.h"

#include <QTableView>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

int preparar()
{
    static int vendedor = 0;
    if (vendedor) return vendedor;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_vendedores (venNombre) VALUES ('VENDEDOR BENCH')"));
    vendedor = TestDb::scalar(QStringLiteral("SELECT MAX(venVendedorId) FROM vel_vendedores")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId, venVendedorId) VALUES ('COMISIONES BENCH', 1, 2, ?)"),
            {vendedor});
    const int cli = TestDb::scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, venVendedorId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                           "fvtTotal, fvtSubTotal, fvtComisionTotal, fvtFechaImpresion) "
                           "VALUES (?, ?, '2026-03-01', 1, 1, 100000000, 1000, 5000000, '2026-03-01 10:00:00')"),
            {cli, vendedor});
    const int fv = TestDb::scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_cobro (cobFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, cobMonto) "
                           "SELECT DATE '2026-01-01' + INTERVAL seq DIV 10 DAY, ?, 1, 1, 1000 FROM seq_1_to_200"),
            {cli});
    a.query(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, fvtFacturaVentaId, cfaMonto) "
                           "SELECT c.cobCobroId, 'FV', ?, 100 FROM vel_cobro c JOIN seq_1_to_10 s WHERE c.cliClienteId = ?"),
            {fv, cli});
    TestDb::createLogin(QStringLiteral("qvt_bench_com"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_com"), QStringLiteral("clave"));
    return vendedor;
}

void BM_CommissionsLoad2000OwedLines(benchmark::State& state)
{
    const int vendedor = preparar();
    for (auto _ : state) {
        clsAppVentasComisiones o;
        QTableView grid;
        o.IniciaGrillaComisiones(&grid);
        o.setGrillaComisiones(vendedor);
        if (o.getQttyRows() != 2000) {
            state.SkipWithError("the commission lines did not come whole");
            break;
        }
    }
}
BENCHMARK(BM_CommissionsLoad2000OwedLines)->Unit(benchmark::kMillisecond);

} // namespace
