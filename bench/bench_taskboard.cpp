// Task board: opening the panel of invoices to print over 10,000 pending documents, the server's
// list, the 10,000 items and the panel's layout included (target: under 50 ms per opening on a
// local server).
#include "TestDb.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "shell/frmMain.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kPending = 10000;

void preparePending()
{
    static bool done = false;
    if (done) return;
    done = true;
    Connection& a = TestDb::admin();
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientes WHERE cliNombre LIKE 'Tablero %'")).toInt() == 0)
        a.executeStatement(QStringLiteral("INSERT INTO vel_clientes (cliNombre) SELECT CONCAT('Tablero ', seq) FROM seq_1_to_500"));
    const int first = TestDb::scalar(QStringLiteral("SELECT MIN(cliClienteId) FROM vel_clientes WHERE cliNombre LIKE 'Tablero %'")).toInt();
    // Pending invoices, debit and credit notes of the branch, and as many issued ones that the
    // list must pass over.
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_facturaventa (cliClienteId, tpfTipoFacturaId, fvtTotal, fvtFecha, sucSucursalId, fvtFechaImpresion) "
        "SELECT %1 + MOD(seq, 500), 1 + MOD(seq, 2), 100 + seq, DATE '2026-01-01' + INTERVAL MOD(seq, 300) DAY, 1, "
        "IF(seq > %2, NOW(), NULL) FROM seq_1_to_%3").arg(first).arg(kPending - 1000).arg(2 * kPending));
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, sucSucursalId) "
        "SELECT DATE '2026-01-01' + INTERVAL MOD(seq, 300) DAY, %1 + MOD(seq, 500), 1, 10 + seq, 1 FROM seq_1_to_500").arg(first));
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId) "
        "SELECT DATE '2026-01-01' + INTERVAL MOD(seq, 300) DAY, %1 + MOD(seq, 500), 2, 10 + seq, 1 FROM seq_1_to_500").arg(first));
    a.executeStatement(QStringLiteral("ANALYZE TABLE vel_facturaventa, vel_notadebitoventa, vel_notacreditoventa"));
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = 'qvt_bench_tablero'")).toInt() == 0)
        TestDb::createLogin(QStringLiteral("qvt_bench_tablero"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_tablero"), QStringLiteral("clave"));
    CurrentUser() = clsUsuario();
    CurrentUser().loadByUserPass(QStringLiteral("qvt_bench_tablero"), ConnectionSettings().password);
    publishCurrentUser();
}

void BM_TaskBoardOpenPanel(benchmark::State& state)
{
    preparePending();
    frmMain w;
    w.resize(1200, 800);
    w.loadSession();
    auto* list = w.findChild<QTreeWidget*>(QStringLiteral("ListView1_0"));
    for (auto _ : state) {
        w.Frame1_DblClick(0);
        benchmark::DoNotOptimize(list->topLevelItemCount());
    }
    state.counters["filas"] = list->topLevelItemCount();
}
BENCHMARK(BM_TaskBoardOpenPanel)->Unit(benchmark::kMillisecond);

} // namespace
