// Report figures: the 1,000-customer list report read through the report account and written
// as PDF (must stay under 1 s), and the time until its first page shows in the preview
// (under 200 ms).
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

reports::ReportRequest request()
{
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes1/");
    r.file = QStringLiteral("rptClientesLista.rpt");
    r.parameters = {{QStringLiteral("strTitulo"), QStringLiteral("Catálogo")}, {QStringLiteral("cant_decimales"), 2}};
    return r;
}

void prepareReports()
{
    static bool done = false;
    if (done) return;
    done = true;
    TestDb::reset();
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_clientes (cliNombre, cliDireccion, cliCuit, zonZonaId, cliDeudaMaxima) "
        "SELECT CONCAT('CLIENTE DE PRUEBA ', LPAD(seq, 4, '0')), CONCAT('Calle ', seq), '20-12345678-9', 1, seq * 10.5 "
        "FROM seq_1_to_999"));
    TestDb::createLogin(QStringLiteral("qvt_bench_rep"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_rep"), QStringLiteral("clave"));
    QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
    pw.open(QIODevice::ReadOnly);
    reports::setReportPassword(QString::fromUtf8(pw.readAll()).trimmed());
    QDir().mkpath(folder().filePath(QStringLiteral("reportes1")));
    QFile::copy(QStringLiteral(QV_SOURCE_DIR "/reportes/rptClientesLista.rpt"),
                folder().filePath(QStringLiteral("reportes1/rptClientesLista.rpt")));
    setProgramFolder(folder().path());
    SessionSettings().CANT_DECIMALES = 2;
}

void BM_ListReport1000RowsToPdf(benchmark::State& state)
{
    prepareReports();
    const QString pdf = folder().filePath(QStringLiteral("lista.pdf"));
    int pages = 0;
    for (auto _ : state) {
        reports::DbReportSource source;
        auto doc = reports::openReport(request(), source, reports::newSessionKey());
        doc->writePdf(pdf);
        pages = doc->pageCount();
        if (doc->rowCount() != 1000) state.SkipWithError("the report did not read 1,000 rows");
    }
    state.counters["paginas"] = pages;
}
BENCHMARK(BM_ListReport1000RowsToPdf)->Unit(benchmark::kMillisecond);

// From opening the report to its first page painted on the screen: the viewer's preview.
void BM_ListReport1000RowsFirstPreviewPage(benchmark::State& state)
{
    prepareReports();
    for (auto _ : state) {
        reports::DbReportSource source;
        auto doc = reports::openReport(request(), source, reports::newSessionKey());
        reports::ReportViewer viewer;
        viewer.resize(1000, 800);
        viewer.setDocument(doc.get());
        viewer.show();
        QImage shot(viewer.size(), QImage::Format_RGB32);
        viewer.render(&shot);
        benchmark::DoNotOptimize(shot.bits());
    }
}
BENCHMARK(BM_ListReport1000RowsFirstPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// Reading the rows and laying out the pages, without painting.
void BM_ListReport1000RowsLayout(benchmark::State& state)
{
    prepareReports();
    for (auto _ : state) {
        reports::DbReportSource source;
        auto doc = reports::openReport(request(), source, reports::newSessionKey());
        benchmark::DoNotOptimize(doc->pageCount());
    }
}
BENCHMARK(BM_ListReport1000RowsLayout)->Unit(benchmark::kMillisecond);

// One page painted on a screen-sized image.
void BM_ListReportPaintOnePage(benchmark::State& state)
{
    prepareReports();
    reports::DbReportSource source;
    auto doc = reports::openReport(request(), source, reports::newSessionKey());
    QImage img(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        doc->paintPage(p, 1);
    }
}
BENCHMARK(BM_ListReportPaintOnePage)->Unit(benchmark::kMillisecond);
} // namespace
