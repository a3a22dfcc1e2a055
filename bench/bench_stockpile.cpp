// Stockpile sales: storing a 100-line stockpile delivery note (its lines, their links to the
// sale's lines, what each delivered and the stock they take out, in one transaction) on the
// embedded server.
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/stockpile/clsAppVentasAcopio.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kCliente = 7800;

void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                           "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                           "VALUES (?, 'CLIENTE ACOPIO', 1, 80, 2, 1, 2, 1, 1, 3)"),
            {kCliente});
    a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                           "eprEstadoProductoId, prdIva) SELECT 7800 + seq, 'AC', seq, CONCAT('ACOPIO ', seq), 1, 1, 1 "
                           "FROM seq_1_to_100"));
    TestDb::createLogin(QStringLiteral("qvt_bench_aco"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_aco"), QStringLiteral("clave"));
    SessionSettings().CANT_DECIMALES = 2;
}

// A paid list stockpile (kind 3) of 100 lines.
int nuevaVenta()
{
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtListaPreciosId, fvtTotal, fvtTipo, "
                           "fvtTipoAcopio, sucSucursalId) VALUES (?, CURDATE(), 1, 1, 100000, 1, 3, 1)"),
            {kCliente});
    const int id = a.query(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).at(0, 0).toInt();
    a.query(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvPRECIODTOBONIVA, "
                           "rfvTotal, rfvAcopio) SELECT ?, 7800 + seq, 10, 10, 100, 1 FROM seq_1_to_100"),
            {id});
    return id;
}

void BM_StockpileDelivery100Lines(benchmark::State& state)
{
    preparar();
    for (auto _ : state) {
        state.PauseTiming();
        const int id = nuevaVenta();
        clsAppVentasAcopio o;
        o.IniciaGrillaProductosPrevia(nullptr, false);
        o.setRemitoAcopio(id);
        for (int r = 0; r < o.rsProductos->RecordCount(); ++r) o.setCantidadRenglon(r, QStringLiteral("Remito"), Currency(2));
        Currency valor = o.curRemitidoActual;
        state.ResumeTiming();
        const int nota = o.addRemitoAcopio(kCliente, 16, QString(), Currency(), valor, 1, 1, 0, 1, id, 3, 1, 1);
        if (nota <= 0) state.SkipWithError("the stockpile delivery was not stored");
    }
}
BENCHMARK(BM_StockpileDelivery100Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
