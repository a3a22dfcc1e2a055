// Collections: one collection of 20 payment lines (cash, cheques, deposits) over 50 instalments,
// stored through the collection object as the window stores it (documents text, surplus
// receipt, payment lines; the server locks and charges every instalment, enters the cheques,
// writes the movements), then the post-save check.
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/collections/clsAppVentasCobros.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

struct Mundo {
    int caja = 0;
    int cliente = 0;
    int banco = 0;
};

const Mundo& mundo()
{
    static Mundo m;
    if (m.caja) return m;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Caja Cobros Bench', 1, 1)"));
    m.caja = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_bancos (banNombre) VALUES ('Banco Bench Cobros')"));
    m.banco = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cliente Bench Cobros')"));
    m.cliente = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    const int user = TestDb::createLogin(QStringLiteral("qvt_bench_cobros"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    a.query(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?)"), {m.caja, user});
    TestDb::connectAs(QStringLiteral("qvt_bench_cobros"), QStringLiteral("clave"));
    CurrentSession().usuUsuarioId = user;
    SessionSettings().CANT_DECIMALES = 2;
    return m;
}

// Ten invoices of five instalments of 100 each.
void nuevasCuotas(int cliente)
{
    Connection& a = TestDb::admin();
    for (int f = 0; f < 10; ++f) {
        a.query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal) "
                               "VALUES (?, CURDATE(), 1, 1, 500)"),
                {cliente});
        a.query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto) "
                               "SELECT LAST_INSERT_ID(), seq, CURDATE() + INTERVAL seq MONTH, 100 FROM seq_1_to_5"));
    }
}

void BM_CollectionOf20LinesOver50Instalments(benchmark::State& state)
{
    const Mundo& m = mundo();
    for (auto _ : state) {
        state.PauseTiming();
        nuevasCuotas(m.cliente);
        clsAppVentasCobros obj;
        obj.IniciaGrillaDetalle(nullptr);
        obj.IniciaGrillaRecibos(nullptr);
        obj.IniciaGrillaFacturas(nullptr);
        obj.setGrillaFacturas(m.cliente, 1);
        // 5,000 in 20 lines: one cash line of 1,000, 15 cheques of 200, 4 deposits of 250.
        obj.addDetalleCobro(1, Currency(1000), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
        for (int i = 0; i < 15; ++i)
            obj.addDetalleCobro(2, Currency(200), m.banco, QString::number(1000 + i), QStringLiteral("Rosario"), QDate(2026, 12, 1),
                                QDate(2026, 12, 30), QStringLiteral("Titular SA"), 0, QStringLiteral("1"), QStringLiteral("2"), 0,
                                QStringLiteral("30-1-2"), 0);
        for (int i = 0; i < 4; ++i)
            obj.addDetalleCobro(3, Currency(250), m.caja, QString::number(500 + i), QStringLiteral(" "), QDate::currentDate(),
                                QDate::currentDate(), QStringLiteral(" "), 0, {}, {}, 0, {}, 0);
        obj.setMontosGrillaFacturas();
        obj.setRecibos();
        state.ResumeTiming();
        const int id = obj.addCobro(m.cliente, m.caja, 1, QDate::currentDate());
        if (id <= 0) state.SkipWithError("the collection was not stored");
    }
}
BENCHMARK(BM_CollectionOf20LinesOver50Instalments)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
