// Product family figures: saving a new family of 500 products (ten batches of 50 in one
// transaction), each with a supplier, a warehouse and its list prices.
#include "TestDb.h"
#include "core/modConect.h"
#include "products/clsAppStockProducto.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void BM_SaveFamilyOf500(benchmark::State& state)
{
    TestDb::reset();
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES ('Bench', 'BE')"));
    const int rub = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'Bench')"), {rub});
    const int sub = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    a.executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Proveedor bench')"));
    const int prov = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    TestDb::createLogin(QStringLiteral("qvt_benchprod"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_benchprod"), QStringLiteral("clave"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clsAppStockProducto obj;
        obj.IniciaGrillaProductos();
        obj.IniciaGrillaProveedores();
        obj.IniciaGrillaListas();
        obj.iniciaProductosBorrados();
        obj.iniciaProveeBorrados();
        obj.addProveedor(prov, QStringLiteral("C-1"), false, QStringLiteral("Proveedor bench"), 0, QString(), 100, 1, 100,
                         10, 0, 0, 0, 0, 90);
        obj.calculaPrecioListas(Currency(120), 1);
        ++round;
        for (int i = 0; i < 500; ++i) {
            clsAppStockProducto::DatosProducto d;
            d.nombre = QStringLiteral("Producto %1-%2").arg(round).arg(i);
            d.subCategoriaId = sub;
            d.ivaId = 1;
            d.unidadId = 1;
            d.precioCompra = 90;
            d.precioProd = 120;
            d.impuestosXml = clsAppStockProducto::getImpuestoXML(QList<int>{});
            d.depositosXml = clsAppStockProducto::getDepositoXML(QList<int>{1});
            d.listasXml = obj.getListasXML();
            d.proveedoresXml = obj.getProveedoresXML();
            obj.addProducto(d);
        }
        state.ResumeTiming();
        if (obj.addFliaProductos(rub, 0, sub, 0) < 0) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFamilyOf500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
