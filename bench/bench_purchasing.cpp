// Purchase invoice figures: a 100-line invoice of two VAT rates with a supplier's discount,
// recomputed (taxes per base, totals) and saved with its instalments, as the entry window does
// after its last line.
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kProveedor = 97001;

void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre) VALUES (?, 'PROVEEDOR BENCH')"), {kProveedor});
    a.query(QStringLiteral("INSERT INTO vel_dtoproveedores (dprDtoProveedoresId, proProveedorId, dprDescrip, dprDto) "
                           "VALUES (97001, ?, 'PRONTO PAGO', 10)"),
            {kProveedor});
    a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) "
                           "SELECT 97000 + seq, 'BF', seq, CONCAT('PRODUCTO ', seq), 1 + (seq MOD 2) FROM seq_1_to_100"));
    TestDb::createLogin(QStringLiteral("qvt_bench_fc"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_fc"), QStringLiteral("clave"));
    CurrentSession().usuSucursal = 1;
}

void llenar(clsAppComprasFacturas& f)
{
    f.IniciaGrillaProductos(nullptr, kProveedor, QStringLiteral("A"));
    f.strLetraDefault = QStringLiteral("A");
    f.setGrillaImpuestosFactura(1);
    const Currency precio = Currency::fromString(QStringLiteral("12,5")), cant(3);
    for (int i = 1; i <= 100; ++i)
        f.addProducto(97000 + i, QStringLiteral("BF%1").arg(i), QStringLiteral("PRODUCTO"), precio, cant, {}, {}, {}, {}, {},
                      QStringLiteral("0"), precio, 0);
    f.addProveeDescuentos(97001, Currency(10));
}

void recalcular(clsAppComprasFacturas& f)
{
    f.calcularImpuestos();
    f.calcularTotales();
}

void BM_PurchaseInvoice100LinesRecompute(benchmark::State& state)
{
    preparar();
    clsAppComprasFacturas f;
    llenar(f);
    for (auto _ : state) recalcular(f);
}
BENCHMARK(BM_PurchaseInvoice100LinesRecompute)->Unit(benchmark::kMillisecond);

void BM_PurchaseInvoice100LinesSave(benchmark::State& state)
{
    preparar();
    int nro = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clsAppComprasFacturas f;
        llenar(f);
        recalcular(f);
        QTreeWidget cuotas;
        const Currency total = f.fcoSubTotalConDto + Currency::fromDouble(f.dblImpuestos) + f.fcoRecargo + f.fcoOtrosImpuestos;
        f.setListVtoFacturas(total, &cuotas, QDate::currentDate(), 10);
        const QString numero = QStringLiteral("8-%1").arg(++nro);
        state.ResumeTiming();
        const int id = f.addFactura(kProveedor, QDate::currentDate(), 0, 1, numero, QDate::currentDate(), {},
                                    Currency::fromDouble(f.dblMonto), f.fcoDtoProveedor, f.fcoDtoGeneral, f.fcoSubTotalConDto,
                                    Currency::fromDouble(f.dblImpuestos), f.fcoOtrosImpuestos, {}, {}, {}, f.fcoRecargo, total,
                                    QStringLiteral("bench"), &cuotas, {}, {}, 1);
        if (id <= 0) state.SkipWithError("the purchase invoice was refused");
    }
}
BENCHMARK(BM_PurchaseInvoice100LinesSave)->Unit(benchmark::kMillisecond);

} // namespace
