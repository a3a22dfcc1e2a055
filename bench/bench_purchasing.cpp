// Purchasing figures: a 100-line invoice of two VAT rates with a supplier's discount, recomputed
// (taxes per base, totals) and saved with its instalments, as the entry window does after its
// last line; the goods received of a 100-line order, 20 of its products in batches ("addCompraRemito").
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <string>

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
    // An order of the hundred products, 20 of them received in batches; enough to receive again and again.
    a.query(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId BETWEEN 97001 AND 97020"));
    a.query(QStringLiteral("INSERT INTO vel_ordencompra (odcOrdenCompraId, proProveedorId, odcFecha, sucSucursalId, odcFechaImpresion) "
                           "VALUES (97199, ?, CURDATE(), 1, NOW())"),
            {kProveedor});
    a.query(QStringLiteral("INSERT INTO vel_renglonordcompra (odcOrdenCompraId, prdProductoId, rocCantidad, rocPrecio, rocPrecioConDto) "
                           "SELECT 97199, 97000 + seq, 1000000, 5, 5 FROM seq_1_to_100"));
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
    static int nro = 0;  // the runs of the benchmark go on numbering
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
        if (id <= 0) {
            state.SkipWithError(("the purchase invoice was refused: " + std::to_string(id)).c_str());
            break;
        }
    }
}
BENCHMARK(BM_PurchaseInvoice100LinesSave)->Unit(benchmark::kMillisecond);

void BM_GoodsReceived100LinesWith20Batches(benchmark::State& state)
{
    preparar();
    const int deposito = TestDb::scalar(QStringLiteral("SELECT MIN(depDepositoId) FROM vel_depositos")).toInt();
    static int nro = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clsAppComprasRemito o;
        o.IniciaGrillaProductos(nullptr);
        o.IniciaGrillaProductosLote(nullptr);
        o.setPedido(97199);
        Recordset& t = *o.getRSProductos();
        for (int r = 0; r < t.RecordCount(); ++r) t.setAt(r, t.fieldIndex(QStringLiteral("Cant. Recibida")), QVariant::fromValue(Currency(3)));
        o.getProductosFraccionadoQtty(QStringLiteral("CENTRAL"));
        const QString lineas = o.getXMLRenglonesGuardar(t), lotes = o.getXMLLotesGuardar();
        const QString remito = QStringLiteral("R-%1").arg(++nro);
        state.ResumeTiming();
        Recordset rs = MainConnection().callRecordset(
            QStringLiteral("addCompraRemito"), {kProveedor, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), lineas, lotes,
                                                deposito, remito, 10, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), 0,
                                                QString(), QStringLiteral("G"), 1, QString()});
        if (t.RecordCount() != 100 || rs.at(0, 0).toInt() <= 0) {
            state.SkipWithError(("the goods received were refused: " + rs.at(0, 0).toString().toStdString()).c_str());
            break;
        }
    }
}
BENCHMARK(BM_GoodsReceived100LinesWith20Batches)->Unit(benchmark::kMillisecond);

} // namespace
