// Supplier search: the search window's type-ahead query over 20,000 suppliers, the call and the
// grid's recordset included (target: under 50 ms per search on a local server).
#include "TestDb.h"
#include "core/modConect.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QTableView>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void prepareSuppliers()
{
    static bool done = false;
    if (done) return;
    done = true;
    Connection& a = TestDb::admin();
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores")).toInt() < 20000) {
        a.executeStatement(QStringLiteral(
            "INSERT INTO vel_proveedores (proNombre, proDireccion, proCuit) "
            "SELECT CONCAT(ELT(1 + seq % 6, 'Ferretería ', 'Eléctrica ', 'Distribuidora ', 'Cables ', 'Materiales ', "
            "'Iluminación '), 'Proveedor ', seq), CONCAT('Calle ', seq % 900, ' ', seq), "
            "CONCAT('30-', LPAD(seq, 8, '0'), '-', seq % 10) FROM seq_1_to_20000"));
        a.executeStatement(QStringLiteral("ANALYZE TABLE vel_proveedores"));
    }
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = 'qvt_bench_prov'")).toInt() == 0)
        TestDb::createLogin(QStringLiteral("qvt_bench_prov"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_prov"), QStringLiteral("clave"));
}

// kind: 1 code, 3 name, 4 document number, 5 address.
void BM_SupplierSearch(benchmark::State& state, int kind, const char* text)
{
    prepareSuppliers();
    clsAppProveedoresProveedores proveedor;
    QTableView grid;
    for (auto _ : state) {
        proveedor.setBusquedaDatosLike(2, kind, QString::fromUtf8(text), &grid);
        benchmark::DoNotOptimize(grid.model()->rowCount());
    }
    state.counters["filas"] = grid.model()->rowCount();
}
BENCHMARK_CAPTURE(BM_SupplierSearch, nombre_comun, 3, "Ferr")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SupplierSearch, nombre_inexistente, 3, "zzzzzzzzzzzzzzzzzzzzzz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SupplierSearch, codigo, 1, "12345")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SupplierSearch, documento, 4, "30-0001")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SupplierSearch, direccion, 5, "Calle 45 ")->Unit(benchmark::kMillisecond);

} // namespace
