// Data layer against the bare client library: the same procedures on the same server, in one
// run, the bare side with a CALL statement prepared once (the best the library offers). Each side
// on its own gives the absolute figures; the paired benchmarks alternate the two sides call by
// call, so that both meet the same load on the machine, and the run prints their ratios at its
// end (targets: 1.3 for a call without rows, 1.1 for a recordset of 10,000 rows by 10 columns).
#include "BenchRatios.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/modConect.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <mysql.h>

using namespace qv;
using qvtest::TestDb;

namespace {

const QString kLogin = QStringLiteral("qvt_bench_conect");

// Procedures and rows once per run; the login again whenever another benchmark's reset of the
// test database dropped it; MainConnection as that login for every benchmark.
void prepare()
{
    static bool done = false;
    Connection& a = TestDb::admin();
    if (!done) {
        done = true;
        a.executeStatement(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_nada() BEGIN END"));
        // Its own schema: the test database's reset knows only the tables of the database.
        a.executeStatement(QStringLiteral("CREATE DATABASE IF NOT EXISTS qv_bench_datos"));
        a.executeStatement(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS qv_bench_datos.filas (id INT PRIMARY KEY, nombre VARCHAR(60), codigo VARCHAR(20), "
            "monto DECIMAL(19,4), cantidad DECIMAL(19,4), fecha DATE, estado INT, detalle VARCHAR(100), "
            "iva DECIMAL(19,4), activo TINYINT)"));
        a.executeStatement(QStringLiteral(
            "INSERT IGNORE INTO qv_bench_datos.filas SELECT seq, CONCAT('Producto ', seq), CONCAT('P', seq), seq * 1.25, "
            "seq % 17, DATE('2026-01-01') + INTERVAL (seq % 365) DAY, seq % 3, REPEAT('x', 40), 21, seq % 2 "
            "FROM seq_1_to_10000"));
        a.executeStatement(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_bench_10k() SELECT * FROM qv_bench_datos.filas ORDER BY id"));
    }
    try {
        TestDb::connectAs(kLogin, QStringLiteral("clave"));
    } catch (const DbError&) {
        a.query(QStringLiteral("DELETE FROM vel_usuarios WHERE usuUserName = ?"), {kLogin});
        TestDb::createLogin(kLogin, QStringLiteral("clave"));
        TestDb::connectAs(kLogin, QStringLiteral("clave"));
    }
}

// A statement of the bare client library, prepared once on MainConnection's own session: the
// two sides then share the session, its server thread and its place on the machine, and differ
// only in what the program adds to the library.
struct BareSession {
    MYSQL* db = nullptr;
    MYSQL_STMT* st = nullptr;
    explicit BareSession(const char* sql) : db(MainConnection().handle())
    {
        st = mysql_stmt_init(db);
        if (mysql_stmt_prepare(st, sql, static_cast<unsigned long>(std::strlen(sql))))
            throw std::runtime_error(mysql_stmt_error(st));
    }
    ~BareSession() { mysql_stmt_close(st); }
    void drain()
    {
        for (;;) {
            mysql_stmt_free_result(st);
            if (mysql_stmt_next_result(st) != 0) break;
        }
    }
};

void oursCall() { CallProcedureExecute(QStringLiteral("qvt_nada"), {}); }

void bareCall(BareSession& b)
{
    if (mysql_stmt_execute(b.st)) throw std::runtime_error(mysql_stmt_error(b.st));
    b.drain();
}

void oursRead()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("qvt_bench_10k"));
    if (rs.RecordCount() != 10000 || rs.fieldCount() != 10) throw std::runtime_error("unexpected shape");
    benchmark::DoNotOptimize(rs);
}

// The same rows read with the library alone: typed buffers bound once per execution, every row
// fetched into them (integers as integers, DECIMAL as its text, dates as MYSQL_TIME).
void bareRead(BareSession& b)
{
    if (mysql_stmt_execute(b.st) || mysql_stmt_store_result(b.st)) throw std::runtime_error(mysql_stmt_error(b.st));
    MYSQL_RES* meta = mysql_stmt_result_metadata(b.st);
    const unsigned nf = mysql_num_fields(meta);
    MYSQL_FIELD* f = mysql_fetch_fields(meta);
    std::vector<MYSQL_BIND> bind(nf, MYSQL_BIND{});
    std::vector<long long> ints(nf);
    std::vector<MYSQL_TIME> times(nf);
    std::vector<std::vector<char>> texts(nf);
    std::vector<unsigned long> lengths(nf);
    std::vector<my_bool> nulls(nf);
    for (unsigned c = 0; c < nf; ++c) {
        bind[c].length = &lengths[c];
        bind[c].is_null = &nulls[c];
        switch (f[c].type) {
        case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_LONGLONG:
            bind[c].buffer_type = MYSQL_TYPE_LONGLONG; bind[c].buffer = &ints[c];
            break;
        case MYSQL_TYPE_DATE:
            bind[c].buffer_type = MYSQL_TYPE_DATE; bind[c].buffer = &times[c];
            break;
        default:
            texts[c].resize(f[c].length + 1);
            bind[c].buffer_type = MYSQL_TYPE_STRING; bind[c].buffer = texts[c].data();
            bind[c].buffer_length = f[c].length + 1;
            break;
        }
    }
    mysql_free_result(meta);
    mysql_stmt_bind_result(b.st, bind.data());
    long long rows = 0, sum = 0;
    while (mysql_stmt_fetch(b.st) == 0) {
        ++rows;
        sum += ints[0] + long(lengths[1]);
    }
    if (rows != 10000 || nf != 10) throw std::runtime_error("unexpected shape");
    benchmark::DoNotOptimize(sum);
    b.drain();
}

void BM_CallWithoutRows(benchmark::State& state)
{
    prepare();
    for (auto _ : state) oursCall();
}
BENCHMARK(BM_CallWithoutRows)->Unit(benchmark::kMicrosecond);

void BM_CallWithoutRowsBare(benchmark::State& state)
{
    prepare();
    BareSession b("CALL qvt_nada()");
    for (auto _ : state) bareCall(b);
}
BENCHMARK(BM_CallWithoutRowsBare)->Unit(benchmark::kMicrosecond);

void BM_Recordset10000x10(benchmark::State& state)
{
    prepare();
    for (auto _ : state) oursRead();
}
BENCHMARK(BM_Recordset10000x10)->Unit(benchmark::kMillisecond);

void BM_Recordset10000x10Bare(benchmark::State& state)
{
    prepare();
    BareSession b("CALL qvt_bench_10k()");
    for (auto _ : state) bareRead(b);
}
BENCHMARK(BM_Recordset10000x10Bare)->Unit(benchmark::kMillisecond);

double quantile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

// One iteration is one call of each side, the side that goes first alternating; the ratio is
// of the medians of the two sides' times (robust to the spikes of a busy machine), with that of
// the tenth percentiles beside it. QV_BENCH_DETALLE=1 prints the spread of each side.
template <class Ours, class Bare>
void pairedRatio(benchmark::State& state, const char* label, double target, Ours ours, Bare bare)
{
    using clock = std::chrono::steady_clock;
    std::vector<double> a, b;
    bool oursFirst = true;
    try {
        for (auto _ : state) {
            const auto t0 = clock::now();
            oursFirst ? ours() : bare();
            const auto t1 = clock::now();
            oursFirst ? bare() : ours();
            const auto t2 = clock::now();
            const double first = std::chrono::duration<double>(t1 - t0).count();
            const double second = std::chrono::duration<double>(t2 - t1).count();
            a.push_back(oursFirst ? first : second);
            b.push_back(oursFirst ? second : first);
            oursFirst = !oursFirst;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (qEnvironmentVariableIsSet("QV_BENCH_DETALLE"))
        std::printf("%s: percentiles 10/50/90 propio %.0f/%.0f/%.0f, cliente %.0f/%.0f/%.0f us\n", label,
                    quantile(a, .1) * 1e6, quantile(a, .5) * 1e6, quantile(a, .9) * 1e6, quantile(b, .1) * 1e6,
                    quantile(b, .5) * 1e6, quantile(b, .9) * 1e6);
    const double r = quantile(a, .5) / quantile(b, .5);
    state.counters["relacion"] = r;
    qvbench::ratios()[label] = qvbench::Ratio{r, quantile(a, .1) / quantile(b, .1), target, a.size()};
}

void BM_RatioCallWithoutRows(benchmark::State& state)
{
    prepare();
    BareSession b("CALL qvt_nada()");
    pairedRatio(state, "llamada sin filas / llamada preparada del cliente", 1.3, oursCall, [&] { bareCall(b); });
}
BENCHMARK(BM_RatioCallWithoutRows)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_RatioRecordset10000x10(benchmark::State& state)
{
    prepare();
    BareSession b("CALL qvt_bench_10k()");
    pairedRatio(state, "recordset 10.000x10 / lectura del cliente", 1.1, oursRead, [&] { bareRead(b); });
}
BENCHMARK(BM_RatioRecordset10000x10)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
