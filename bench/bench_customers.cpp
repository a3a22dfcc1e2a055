// Customer search: the search window's query over 100,000 customers, the call and the grid's
// recordset included (target: under 50 ms per search on a local server).
#include "TestDb.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"

#include <QTableView>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// The benchmark library calls a benchmark function several times while it settles on an iteration
// count, and there are six registrations below, so the static flag keeps this setup to one run per
// process.
void prepareCustomers()
{
    static bool done = false;
    if (done) return;
    done = true;
    Connection& a = TestDb::admin();
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientes")).toInt() < 100000) {
        // Each name is built from the sequence number: 9 gives 'Electricidad ' (9 % 8 = 1), 'Sur '
        // (9 DIV 8 = 1) and 9, so 'Electricidad Sur 9'. Names repeat their words but differ in the
        // number.
        a.executeStatement(QStringLiteral(
            "INSERT INTO vel_clientes (cliNombre, cliDireccion, cliCuit, civCondIvaId, cliIndentConpradorId) "
            "SELECT CONCAT(ELT(1 + seq % 8, 'Ferretería ', 'Electricidad ', 'Casa ', 'Distribuidora ', 'Comercial ', "
            "'Materiales ', 'Iluminación ', 'Obras '), ELT(1 + (seq DIV 8) % 6, 'Norte ', 'Sur ', 'Central ', 'del Sol ', "
            "'San Martín ', 'Belgrano '), seq), CONCAT('Calle ', seq % 900, ' ', seq), "
            "CONCAT('20-', LPAD(seq, 8, '0'), '-', seq % 10), 1, 80 FROM seq_1_to_100000"));
        // Refreshes the table statistics after the bulk load, so the optimizer plans the searches
        // for the new size.
        a.executeStatement(QStringLiteral("ANALYZE TABLE vel_clientes"));
    }
    // The login outlives the process in a kept database, hence the check before creating it.
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = 'qvt_bench_clientes'")).toInt() == 0)
        TestDb::createLogin(QStringLiteral("qvt_bench_clientes"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_clientes"), QStringLiteral("clave"));
}

// kind: 1 code, 3 name, 4 document number, 5 address.
void BM_CustomerSearch(benchmark::State& state, int kind, const char* text)
{
    prepareCustomers();
    clsAppClientesClientes cliente;
    QTableView grid;
    for (auto _ : state) {
        cliente.setBusquedaDatosLike(2, kind, QString::fromUtf8(text), &grid);
        benchmark::DoNotOptimize(grid.model()->rowCount());
    }
    // Row count of the last search, reported beside the time because a slow case may simply return
    // more rows.
    state.counters["filas"] = grid.model()->rowCount();
}
BENCHMARK_CAPTURE(BM_CustomerSearch, nombre_comun, 3, "Ferr")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, nombre_raro, 3, "Sol 9999")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, nombre_inexistente, 3, "zzzzzzzzzzzzzzzzzzzzzz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerSearch, codigo, 1, "54321")->Unit(benchmark::kMillisecond);
// Generated document numbers starting this way are those of 50000 to 59999, 10,000 rows.
BENCHMARK_CAPTURE(BM_CustomerSearch, documento, 4, "20-0005")->Unit(benchmark::kMillisecond);
// The trailing space keeps out 'Calle 450 ' and the like, leaving 112 generated rows.
BENCHMARK_CAPTURE(BM_CustomerSearch, direccion, 5, "Calle 45 ")->Unit(benchmark::kMillisecond);

} // namespace
