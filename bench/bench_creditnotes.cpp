// Credit note figures: a 50-line credit note (five products, two of them with two taxes, fixed
// charges on the invoice) recomputed and saved, as the entry window's "Guardar" does after its
// last line: the tax table rebuilt from every line, the texts written, the note stored with its
// invoice lines locked and checked and the goods returned to stock.
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kFactura = 90001;

void prepararFactura()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                           "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit) "
                           "VALUES (90001, 'CLIENTE NC BENCH', 1, 80, 2, 1, 2, 1, 1, 3, '20999999994')"));
    a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                           "eprEstadoProductoId, prdIva, prdOcultar) SELECT 90000 + seq, 'NC', seq, CONCAT('PRODUCTO NC ', seq), "
                           "1, 1, 1, 0 FROM seq_1_to_5"));
    a.query(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) SELECT 90000 + seq, 1 FROM seq_1_to_5 "
                           "UNION ALL SELECT 90000 + seq, 2 FROM seq_1_to_2"));
    a.query(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtDepositoId, "
                           "sucSucursalId) VALUES (?, 90001, CURDATE(), 1, 1, 1)"),
            {kFactura});
    a.query(QStringLiteral("INSERT IGNORE INTO vel_cargosfijos (carCagoFijoId, carDescripcion, impImpuestoId) VALUES (90001, 'FLETE NC', 1)"));
    a.query(QStringLiteral("INSERT INTO vel_facturaventacargofijo (fvtFacturaVentaId, carCagoFijoId, fcfAlic) VALUES (?, 90001, 2)"),
            {kFactura});
    // Quantities large enough for every iteration to credit one unit of each line.
    a.query(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                           "rfvPrecioUnitario, rfvSubTotal, rfvTotal) SELECT 900000 + seq, ?, 90001 + seq % 5, 1000000, "
                           "10 + seq, 10 + seq, 12.1 + seq FROM seq_1_to_50"),
            {kFactura});
    TestDb::createLogin(QStringLiteral("qvt_bench_nc"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_nc"), QStringLiteral("clave"));
    SessionSettings().CANT_DECIMALES = 2;
}

void BM_CreditNote50LinesRecomputeAndSave(benchmark::State& state)
{
    prepararFactura();
    for (auto _ : state) {
        state.PauseTiming();
        clsAppVentasNotaDeCredito nc;
        nc.IniciaGrillaProductosRS();
        nc.IniciaGrillaImpuestosRS();
        nc.setGrillaImpuestosFactura(1);
        for (int i = 1; i <= 50; ++i) {
            const Currency p = Currency(10 + i);
            // The line as the entry window computes it (the server checks every figure).
            const auto l = nc.lineaAcreditada(1, 90001 + i % 5, Currency(1), p, {}, {});
            nc.addProducto(900000 + i, 1000000, p, Currency(), Currency(), l.neto, l.netoConImpuestos, Currency(), 1, l.subTotal,
                           l.total, 90001, 1, 1, QStringLiteral("DEVOLUCIÓN"));
        }
        state.ResumeTiming();
        nc.calcularImpuesto();
        nc.calculaTotales();
        const int id = nc.addNotaCredito(90001, 1, 0, 1, QStringLiteral("BENCH"), false, 1, QString(), Currency(), Currency(),
                                         Currency());
        if (id <= 0) state.SkipWithError("the credit note was refused");
    }
}
BENCHMARK(BM_CreditNote50LinesRecomputeAndSave)->Unit(benchmark::kMillisecond);

} // namespace
