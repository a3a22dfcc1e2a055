// Sales invoice: saving an invoice of 50 lines (lines, their taxes, delivery-note lines and
// stock, invoice taxes, instalments) through "addVentaFacturaVenta" on the embedded server
// (target: under 100 ms per save). The in-memory invoice is built once; each iteration writes its
// texts and saves it.
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void prepareProducts()
{
    static bool done = false;
    if (done) return;
    done = true;
    Connection& a = TestDb::admin();
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE prdCodigo = 'BV'")).toInt() < 50) {
        a.executeStatement(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdIva, prdPrecioCompraConDto) "
                                          "SELECT 'BV', seq, CONCAT('Producto de banco ', seq), 1, 70 FROM seq_1_to_50"));
        a.executeStatement(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) "
                                          "SELECT prdProductoId, 1 FROM vel_productos WHERE prdCodigo = 'BV'"));
        a.executeStatement(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                          "SELECT 1, prdProductoId, 100, 20 FROM vel_productos WHERE prdCodigo = 'BV'"));
    }
    if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = 'qvt_bench_ventas'")).toInt() == 0)
        TestDb::createLogin(QStringLiteral("qvt_bench_ventas"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_ventas"), QStringLiteral("clave"));
    SessionSettings().CANT_DECIMALES = 2;
}

void BM_SaveInvoice50Lines(benchmark::State& state)
{
    prepareProducts();
    clsAppVentasFactura f;
    f.IniciaProductosRS();
    f.IniciaImpuestosRS();
    f.IniciaCargosFijosRS();
    f.IniciaDetalleRemitoRS();
    f.tpfTipoFacturaId = 1;
    f.inttipodoc = 1;
    f.setGrillaImpuestosFactura(1);
    Recordset ids = TestDb::admin().query(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdCodigo = 'BV' ORDER BY 1 LIMIT 50"));
    for (int i = 0; i < ids.RecordCount(); ++i)
        f.addProductoCalculado(ids.at(i, 0).toInt(), QStringLiteral("BV"), Currency(100), Currency(), Currency(), Currency(), 2, 0, 1,
                               1, 1);
    for (auto _ : state) {
        QString cuotas, acopio;
        const int id = f.addFactura(1, QDate::currentDate(), 1, 1, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(),
                                    QString(), 1, QString(), 0, 0, acopio, 1, cuotas, 1, QStringLiteral("<ROOT></ROOT>"),
                                    QString(), QString(), 0, 0);
        if (id <= 0) state.SkipWithError("la factura no se guardó");
    }
    state.counters["renglones"] = f.getProductosCount();
}
BENCHMARK(BM_SaveInvoice50Lines)->Unit(benchmark::kMillisecond);

} // namespace
