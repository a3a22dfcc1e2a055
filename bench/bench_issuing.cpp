// Issuing: storing an invoice's number together with a collection of 10 payment lines (cheques
// into the portfolio, the instalment paid, movements and balances) through "setVentasNroFactura"
// on the embedded server (target: under 100 ms per store). Each iteration stores a fresh invoice;
// writing that invoice is left out of the timing.
#include "TestDb.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

int s_cliente = 0;

void prepararEmision()
{
    static bool done = false;
    if (done) return;
    done = true;
    Connection& a = TestDb::admin();
    int user = TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_bench_emision'")).toInt();
    if (user == 0)
        user = TestDb::createLogin(QStringLiteral("qvt_bench_emision"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    a.query(QStringLiteral("INSERT IGNORE INTO vel_bancos (banBancoId, banNombre) VALUES (9701, 'BANCO BANCO')"));
    a.query(QStringLiteral("INSERT IGNORE INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (9701, 'CAJA BANCO', 1, 1)"));
    a.query(QStringLiteral("INSERT IGNORE INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (9701, ?)"), {user});
    a.query(QStringLiteral("INSERT IGNORE INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) "
                           "SELECT 9701, 'CIUDAD BANCO', '9701', MIN(prvProvinciaId) FROM vel_provincias"));
    a.query(QStringLiteral("INSERT IGNORE INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, "
                           "sucSucursalId, cenCentroCostoId) VALUES (9701, 97, 'PUNTO BANCO', 1, 1, 1)"));
    a.query(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliNombre, civCondIvaId, cliIndentConpradorId, cliListaPrecios, "
                           "cesClienteEstadoId, cliDeudaMaxima) VALUES ('CLIENTE BANCO EMISION', 1, 80, 1, 2, 1000000)"));
    s_cliente = TestDb::scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = 'CLIENTE BANCO EMISION'")).toInt();
    TestDb::connectAs(QStringLiteral("qvt_bench_emision"), QStringLiteral("clave"));
    CurrentSession().usuUsuarioId = user;
    SessionSettings().CANT_DECIMALES = 2;
}

int nuevaFactura()
{
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtTotal, sucSucursalId) "
                           "VALUES (?, CURDATE(), 1, 1000, 1)"),
            {s_cliente});
    const int fac = TestDb::scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvMonto, cuvFechaVto) VALUES (?, 1, 1000, CURDATE())"),
            {fac});
    return fac;
}

void BM_StoreNumberWith10LineCollection(benchmark::State& state)
{
    prepararEmision();
    clsAppVentasCobros cobros;
    cobros.IniciaGrillaDetalle(nullptr);
    cobros.IniciaGrillaRecibos(nullptr);
    for (int i = 0; i < 10; ++i)
        cobros.addDetalleCobro(2, Currency(100), 9701, QStringLiteral("5000%1").arg(i), QStringLiteral("CIUDAD BANCO"),
                               QDate::currentDate(), QDate::currentDate().addDays(30), QStringLiteral("TITULAR"), 0,
                               QStringLiteral("1"), QStringLiteral("2"), 9701, QStringLiteral("20-12345678-9"), 1);
    const QString xml = cobros.getXMLDetalles();
    clsAppVentasFactura f;
    QString mensaje;
    setMessageResponder([&](const MessageRequest& m) {
        mensaje = m.text;
        return int(vbOK);
    });
    for (auto _ : state) {
        state.PauseTiming();
        const int fac = nuevaFactura();
        const double nro = f.getNroFactura(fac, 1, QStringLiteral("FV"), 9701).toDouble();
        state.ResumeTiming();
        const int r = f.setNroFactura(fac, nro, QStringLiteral("FV"), 9701, 1, 9701, xml, Currency(1000), Currency());
        if (r <= 1) {
            state.SkipWithError(("el número y el cobro no se guardaron: " + mensaje).toStdString().c_str());
            break;
        }
    }
    setMessageResponder({});
    state.counters["renglones"] = 10;
}

} // namespace

BENCHMARK(BM_StoreNumberWith10LineCollection)->Unit(benchmark::kMillisecond);
