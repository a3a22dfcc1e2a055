// Delivery notes from sales orders: one save that invoices 500 note lines of an order as 25
// invoices of 20 lines, in one transaction, on the embedded server.
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"

#include <QListWidget>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kCliente = 7700;
constexpr int kLineas = 500;

void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                           "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                           "VALUES (?, 'CLIENTE REMITOS', 1, 80, 2, 1, 2, 1, 1, 3)"),
            {kCliente});
    a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                           "eprEstadoProductoId, prdIva, prdPrecioCompraConDto) "
                           "SELECT 7700 + seq, 'RM', seq, CONCAT('ARTICULO ', seq), 1, 1, 1, 5 FROM seq_1_to_50"));
    a.query(QStringLiteral("UPDATE vel_parametros SET parValor = '20' WHERE parNombre = 'CANT_RENG_FACTURA'"));
    TestDb::createLogin(QStringLiteral("qvt_bench_rem"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_rem"), QStringLiteral("clave"));
    CurrentSession().usuSucursal = 2; // the stock check runs
    SessionSettings().CANT_DECIMALES = 2;
}

// A fresh order of 500 lines (50 products, 10 lines each) with the stock to deliver it.
int nuevaOrden()
{
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) "
                           "SELECT 7700 + seq, 1, 100000 FROM seq_1_to_50 ON DUPLICATE KEY UPDATE stoCantidad = 100000"));
    a.query(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea) "
                           "VALUES (?, 1, CURDATE(), 1, 1)"),
            {kCliente});
    const int id = a.query(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).at(0, 0).toInt();
    a.query(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, "
                           "rovPRECIODTOBONIVA, rovPRECIOUIVA) "
                           "SELECT ?, 7701 + seq % 50, 2, 10 + seq % 7, 10 + seq % 7, (10 + seq % 7) * 1.21 FROM seq_1_to_%1")
                .arg(kLineas),
            {id});
    return id;
}

void BM_DeliveryNoteSave500Lines(benchmark::State& state)
{
    preparar();
    for (auto _ : state) {
        state.PauseTiming();
        QListWidget pedidos, cargos;
        QTreeWidget cuotas;
        auto* it = new QListWidgetItem(QStringLiteral("orden"), &pedidos);
        it->setData(Qt::UserRole, nuevaOrden());
        it->setSelected(true);
        clsAppVentasRemito o;
        o.IniciaGrillaDetalleRemito(nullptr);
        o.IniciaGrillaTotales(nullptr);
        o.IniciaGrillaProductos(nullptr, kCliente, &cargos, 1);
        int lista = 1;
        o.setPedido(kCliente, &pedidos, lista, 1);
        o.updateTotalesRemito();
        QString otros = o.getXMLOtrosCargos(&cargos);
        state.ResumeTiming();
        const QString id = o.addRemito(kCliente, QDate::currentDate(), Currency(), 1, 0, 0, Currency(), 1, otros, QString(), 0, 1,
                                       &cuotas, 0, &cargos);
        if (id == QStringLiteral("0")) state.SkipWithError("the delivery note was not invoiced");
    }
}
BENCHMARK(BM_DeliveryNoteSave500Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
