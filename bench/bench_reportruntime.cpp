// The report runtime's own speed on a large report, without the database: 100,000 rows of the
// sales-per-month report (twelve months of some 8,300 products each, as the client library hands
// them over) laid out into pages, and the time until the preview shows its first page.
//   qv_bench --benchmark_filter=ReportRuntime
// And the same report whole on a firm's fifth year (twelve months of every product, about
// 140,000 rows): its query alone, and from opening it until the preview shows its first page,
// best of five. It runs after BM_QuintoAnio (--benchmark_filter=QuintoAnio), on the database that
// one filled; with QV_TEST_SOCKET naming a server that BM_QuintoAnio filled, it also runs alone
// (--benchmark_filter=VentasPorMesQuintoAnio). On a smaller database it is skipped.
#include "SalesPerMonthRows.h"
#include "ReportRows.h"
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportViewer.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Twelve months of some 8,300 products each, in the query's order (month, then name).
qvtest::SalesPerMonthRows salesRows(int rows)
{
    const int perMonth = (rows + 11) / 12;
    return qvtest::SalesPerMonthRows(rows, [perMonth](int r) {
        const int month = r / perMonth, product = r % perMonth;
        return std::array<QByteArray, 5>{
            QByteArray("2026-") + (month < 9 ? "0" : "") + QByteArray::number(month + 1), "PR" + QByteArray::number(1000 + product),
            "PRODUCTO DE FERRETERIA " + QByteArray::number(100000 + product) + " X 1/2 PULGADA",
            QByteArray::number(1 + product % 37) + "." + QByteArray::number(1000 + product % 9000).left(4),
            QByteArray::number(1234 + product * 17 % 99991) + "." + QByteArray::number(1000 + product % 7).left(4)};
    });
}

// Five runs of one iteration each; "_min" is the best of them.
void bestOfFive(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime()->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The rows as the client library handed them over, made once: the runs time the runtime alone.
std::unique_ptr<reports::ReportDocument> salesPerMonth(int rows)
{
    static std::map<int, qvtest::SalesPerMonthRows> sources;
    qvtest::SalesPerMonthRows& source = sources.try_emplace(rows, salesRows(rows)).first->second;
    auto doc = std::make_unique<reports::ReportDocument>(
        reports::loadDefinition(QStringLiteral(QV_SOURCE_DIR "/reportes/rptStockEstadisticaVentasPorMes.rpt")));
    doc->setParameter(QStringLiteral("fechaDesde"), QDate(2026, 1, 1));
    doc->setParameter(QStringLiteral("fechaHasta"), QDate(2026, 12, 31));
    doc->setSelectionFragment(QStringLiteral(" AND {vel_productos.marMarcaId} = 1"));
    doc->decorate(true, QString(), QStringLiteral("Línea uno\rLínea dos"));
    doc->run(source);
    return doc;
}

// From a report's rows to its first page painted in the preview, as a report window shows it.
void showFirstPage(const reports::ReportDocument& doc)
{
    reports::ReportViewer viewer;
    viewer.resize(1366, 768);
    viewer.setDocument(&doc);
    viewer.show();
    QImage shot(viewer.size(), QImage::Format_RGB32);
    viewer.render(&shot);
    benchmark::DoNotOptimize(shot.bits());
}

// Reading the rows handed over and laying out every page.
void BM_ReportRuntime100000RowsLayout(benchmark::State& state)
{
    SessionSettings().CANT_DECIMALES = 2;
    int pages = 0;
    for (auto _ : state) {
        auto doc = salesPerMonth(100000);
        pages = doc->pageCount();
        if (doc->rowCount() != 100000) state.SkipWithError("the report did not read 100,000 rows");
    }
    state.counters["paginas"] = pages;
}
BENCHMARK(BM_ReportRuntime100000RowsLayout)->Apply(bestOfFive);

// From the rows handed over to the preview showing the first page ("Página 1 de N").
void BM_ReportRuntime100000RowsFirstPreviewPage(benchmark::State& state)
{
    SessionSettings().CANT_DECIMALES = 2;
    for (auto _ : state) showFirstPage(*salesPerMonth(100000));
}
BENCHMARK(BM_ReportRuntime100000RowsFirstPreviewPage)->Apply(bestOfFive);

// The best of five runs after one that warms the server, in ms. What a run returns is let go
// after its time is taken, as a window lets its report go when it closes.
double bestOfFiveMs(const std::function<std::shared_ptr<void>()>& run)
{
    run();
    double best = 1e12;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const std::shared_ptr<void> kept = run();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

void BM_VentasPorMesQuintoAnio(benchmark::State& state)
{
    using qvtest::TestDb;
    for (auto _ : state) {
        if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt() < 200000) {
            state.SkipWithError("la base no tiene el quinto año: correr antes BM_QuintoAnio sobre el mismo servidor");
            return;
        }
        // The report account, on the bench's server.
        TestDb::setConnectionSettings(QStringLiteral("qvt_sin_uso"), QString());
        QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
        pw.open(QIODevice::ReadOnly);
        reports::setReportPassword(QString::fromUtf8(pw.readAll()).trimmed());
        setProgramFolder(QStringLiteral(QV_SOURCE_DIR));
        SessionSettings().CANT_DECIMALES = 2;
        const QDate hasta = QDate::currentDate(), desde = hasta.addMonths(-12).addDays(1);
        reports::ReportRequest r;
        r.folder = QStringLiteral("reportes/");
        r.file = QStringLiteral("rptStockEstadisticaVentasPorMes.rpt");
        r.parameters = {{QStringLiteral("fechaDesde"), desde}, {QStringLiteral("fechaHasta"), hasta},
                        {QStringLiteral("cant_decimales"), 2}};
        int rows = 0, pages = 0;
        double data = 0, whole = 0;
        try {
            // The data alone: the definition's query read through the report account.
            data = bestOfFiveMs([&] {
                reports::DbReportSource source;
                reports::ReportDocument doc(reports::loadDefinition(reports::reportPath(r)));
                for (const auto& [name, value] : r.parameters) doc.setParameter(name, value);
                qvbench::ReportRowsOnly only(source);
                doc.run(only);
                rows = only.rows.RecordCount();
                return std::make_shared<Recordset>(std::move(only.rows));
            });
            // The whole report, as its window opens it: a connection of its own, the rows, the
            // pages, and the preview's first page.
            whole = bestOfFiveMs([&] {
                reports::DbReportSource source;
                std::shared_ptr<reports::ReportDocument> doc = reports::openReport(r, source, reports::newSessionKey());
                pages = doc->pageCount();
                showFirstPage(*doc);
                return doc;
            });
        } catch (const Error& e) {
            state.SkipWithError(e.text().toUtf8().constData());
            return;
        }
        std::printf("Ventas por mes por producto, doce meses, todos (%d filas, %d páginas), mejor de cinco: "
                    "su consulta sola %.1f ms; el informe entero hasta su primera página en la vista previa %.1f ms; "
                    "objetivo < 1000 ms: %s\n",
                    rows, pages, data, whole, whole < 1000 ? "cumple" : "NO CUMPLE");
        std::fflush(stdout);
        state.counters["consulta_ms"] = data;
        state.counters["informe_ms"] = whole;
    }
    setProgramFolder(QString());
}
BENCHMARK(BM_VentasPorMesQuintoAnio)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
