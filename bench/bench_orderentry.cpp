// Sales order entry, as the user drives the window offscreen: "Cargar" of the 100th line of an
// order (the line added, the totals and the profitability warning refreshed), and "Guardar" of
// an order of 100 lines (the decision, the lines' XML, the server's store, the window made ready
// for the next order).
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/entry/frmVentasCargarNotaPedido.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kPrimero = 70000;

void preparar()
{
    static bool hecho = false;
    Connection& a = TestDb::admin();
    if (!hecho) {
        hecho = true;
        a.query(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                               "eprEstadoProductoId, prdIva, prdPrecioCompraConDto) "
                               "SELECT ? + seq, 'BQ', seq, CONCAT('ARTICULO BENCH ', seq), 1, 1, 1, 40 FROM seq_1_to_120"),
                {kPrimero});
        a.query(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                               "SELECT 1, ? + seq, 100 + seq, 20 FROM seq_1_to_120"),
                {kPrimero});
    }
    a.query(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES ('CANT_RENG_PEDIDO', '200') "
                           "ON DUPLICATE KEY UPDATE parValor = '200'"));
    try {
        TestDb::connectAs(QStringLiteral("qvt_bench_pedido"), QStringLiteral("clave"));
    } catch (const std::exception&) {
        a.query(QStringLiteral("DELETE FROM vel_usuarios WHERE usuUserName = 'qvt_bench_pedido'"));
        TestDb::createLogin(QStringLiteral("qvt_bench_pedido"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_bench_pedido"), QStringLiteral("clave"));
    }
    CurrentSession().usuSucursal = 1;
    CurrentSession().usuVendedor = 1;
    SessionSettings().CANT_DECIMALES = 2;
    SessionSettings().BOOL_AUTORIZACION = false;
}

void salir(QLineEdit* box, const QString& text)
{
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

QLineEdit* caja(QWidget* w, const char* n) { return w->findChild<QLineEdit*>(QLatin1String(n)); }
QPushButton* boton(QWidget* w, const char* n) { return w->findChild<QPushButton*>(QLatin1String(n)); }

// Header accepted for the counter customer.
void cabecera(QWidget* w)
{
    salir(caja(w, "txtCodigo"), QStringLiteral("1"));
    boton(w, "Command4")->click();
}

// The line of product n prepared in the entry boxes.
void preparar(QWidget* w, int n)
{
    salir(caja(w, "txtCod"), QStringLiteral("BQ%1").arg(n));
    salir(caja(w, "TXTCANT"), QStringLiteral("2"));
}

void cargar(QWidget* w, int lineas)
{
    for (int n = 1; n <= lineas; ++n) {
        preparar(w, n);
        boton(w, "cmdAgrContac")->click();
    }
}

void BM_OrderEntryCargar100thLine(benchmark::State& state)
{
    preparar();
    frmVentasCargarNotaPedido w;
    w.setProperty("vAccion", 1);
    w.show();
    cabecera(&w);
    cargar(&w, 99);
    for (auto _ : state) {
        state.PauseTiming();
        preparar(&w, 100);
        state.ResumeTiming();
        boton(&w, "cmdAgrContac")->click();
        state.PauseTiming();
        if (w.pedido()->getProductosCount() != 100) state.SkipWithError("the 100th line was not added");
        // Take the line off again for the next round.
        w.pedido()->rsProductos->Move(99);
        w.pedido()->delProducto();
        w.pedido()->rsProductos->removeRow(99);
        state.ResumeTiming();
    }
    w.close();
}
BENCHMARK(BM_OrderEntryCargar100thLine)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OrderEntryGuardar100Lines(benchmark::State& state)
{
    preparar();
    frmVentasCargarNotaPedido w;
    w.setProperty("vAccion", 1);
    w.show();
    for (auto _ : state) {
        state.PauseTiming();
        cabecera(&w);
        cargar(&w, 100);
        const int antes = w.property("intNotaPedidoId").toInt();
        state.ResumeTiming();
        boton(&w, "cmdGuardar")->click();
        state.PauseTiming();
        if (w.property("intNotaPedidoId").toInt() <= antes) state.SkipWithError("the order was not stored");
        state.ResumeTiming();
    }
    w.close();
}
BENCHMARK(BM_OrderEntryGuardar100Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
