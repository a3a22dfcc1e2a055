// Invoice entry: the product name type-ahead of the line editor over 20,000 products, from the
// key release in the name box to the filled result list (target: under 50 ms), through the real
// window on the embedded server.
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "sales/invoices/frmVentasCargarFactura.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

using namespace qv;
using qvtest::TestDb;

namespace {

std::unique_ptr<frmVentasCargarFactura> prepararVentana()
{
    static bool cargado = false;
    if (!cargado) {
        cargado = true;
        TestDb::reset();
        Connection& a = TestDb::admin();
        a.executeStatement(QStringLiteral("SET SESSION max_recursive_iterations = 200000"));
        a.executeStatement(QStringLiteral(
            "INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "SELECT 'BF', i, CONCAT(ELT(1 + i % 7, 'CABLE', 'TERMICA', 'DISYUNTOR', 'CAÑO', 'TOMA', 'LLAVE', 'FICHA'), ' ', "
            "ELT(1 + i % 5, 'UNIPOLAR', 'BIPOLAR', 'TRIPOLAR', 'PVC', 'EXTERIOR'), ' ', i % 300, ' MM MODELO ', i), i % 1000 FROM n"));
        a.executeStatement(QStringLiteral("ANALYZE TABLE vel_productos, vel_productopalabra"));
        const int id = TestDb::createLogin(QStringLiteral("qvt_bench_fac"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        CurrentUser().usuUsuarioId = id;
    }
    TestDb::connectAs(QStringLiteral("qvt_bench_fac"), QStringLiteral("clave"));
    CurrentUser().usuSucursal = 1;
    CurrentUser().usuDeposito = 1;
    SessionSettings().CANT_DECIMALES = 2;
    auto w = std::make_unique<frmVentasCargarFactura>();
    w->show();
    return w;
}

void BM_InvoiceProductNameTypeAhead(benchmark::State& state)
{
    auto w = prepararVentana();
    auto* txtProd = w->findChild<QLineEdit*>(QStringLiteral("txtProd"));
    auto* cboProd = w->findChild<QListWidget*>(QStringLiteral("cboProd"));
    const QString textos[] = {QStringLiteral("cable+unip"), QStringLiteral("term+bipo+12"), QStringLiteral("llave ext")};
    int i = 0, filas = 0;
    for (auto _ : state) {
        txtProd->setText(textos[i++ % 3]);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
        QApplication::sendEvent(txtProd, &up);
        filas = cboProd->count();
    }
    state.counters["filas"] = filas;
}

BENCHMARK(BM_InvoiceProductNameTypeAhead)->Unit(benchmark::kMillisecond);

} // namespace
