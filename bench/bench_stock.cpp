// Product lookup figures: the product searches over 100,000 products, as the pickers and the
// finder fields call them, through the program's data layer (each must answer in under 50 ms).
#include "TestDb.h"
#include "core/modConect.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void loadCatalogue()
{
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    TestDb::reset();
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("SET SESSION max_recursive_iterations = 200000"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Proveedor bench')"));
    const int prov = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdBarcode, prdPrecio) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "SELECT 'BE', i, CONCAT(ELT(1 + i % 7, 'TORNILLO', 'TUERCA', 'ARANDELA', 'BULON', 'CLAVO', 'MECHA', 'TARUGO'), ' ', "
        "ELT(1 + i % 5, 'ACERO', 'ZINC', 'BRONCE', 'INOX', 'HIERRO'), ' ', i % 300, ' MM MODELO ', i), LPAD(i, 13, '7'), i % 1000 FROM n"));
    a.query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor) "
                           "SELECT prdProductoId, ?, CONCAT('PV-', prdNroCodigo) FROM vel_productos WHERE prdCodigo = 'BE'"),
            {prov});
    a.executeStatement(QStringLiteral("ANALYZE TABLE vel_productos, vel_productoproveedor, vel_productopalabra"));
    TestDb::createLogin(QStringLiteral("qvt_benchstock"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_benchstock"), QStringLiteral("clave"));
}

void search(benchmark::State& state, const char* procedure, QVariantList args)
{
    loadCatalogue();
    int rows = 0;
    for (auto _ : state) {
        Recordset rs = CallProcedureRecordset(QString::fromLatin1(procedure), args);
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

// A model number: few products.
void BM_SearchRareWord(benchmark::State& s) { search(s, "getProductosNombreLikeConListaTres", {1, "modelo", "4242", ""}); }
// Two common words: stops at the limit.
void BM_SearchCommonWords(benchmark::State& s) { search(s, "getProductosNombreLikeConListaTres", {1, "tornillo", "acero", ""}); }
// The start of a supplier's code.
void BM_SearchSupplierCode(benchmark::State& s) { search(s, "getProductoByCodPrvConListaLike", {1, "PV-4242", "", ""}); }
// The finder fields' match list while typing a name.
void BM_MatchListWords(benchmark::State& s) { search(s, "getProductosNombreLikeTres", {0, "tuer", "inox", "1"}); }
// One product by its code and by its barcode.
void BM_ProductByCode(benchmark::State& s) { search(s, "getProductoAllByCod", {"BE4242"}); }
void BM_ProductByBarcode(benchmark::State& s) { search(s, "getProductoByBarCod", {"7777777774242"}); }

BENCHMARK(BM_SearchRareWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommonWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSupplierCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchListWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductByCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductByBarcode)->Unit(benchmark::kMillisecond);

} // namespace
