// Entry point of the benchmarks: an offscreen QApplication and a private database server
// (the test harness's), started here unless QV_TEST_SOCKET names one already running. With
// QV_DIA_PUESTO set, the process is one workstation of the firm's day benchmark instead.
#include "BenchRatios.h"
#include "FirmDay.h"
#include "TestDb.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void printRatios()
{
    for (const auto& [label, r] : qvbench::ratios())
        std::printf("Relación %s: %.2f (medianas; %.2f con los percentiles 10; %zu pares de llamadas alternadas); "
                    "objetivo <= %.2f: %s\n",
                    label.c_str(), r.value, r.low, r.pairs, r.target, r.value <= r.target ? "cumple" : "NO CUMPLE");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The local time zone read once, as the program does (src/app/main.cpp).
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    // One workstation of the firm's day benchmark: a child process of the run, on its server.
    if (const int puesto = qEnvironmentVariableIntValue("QV_DIA_PUESTO"); puesto > 0) return qvtest::firmDayWorkstationMain(puesto);
    QTemporaryDir dir;
    const bool own = qEnvironmentVariableIsEmpty("QV_TEST_SOCKET");
    const QString script = QStringLiteral(QV_SOURCE_DIR "/tests/support/testdb");
    if (own) {
        if (QProcess::execute(script, {QStringLiteral("start"), dir.path()}) != 0) {
            std::fprintf(stderr, "no se pudo iniciar el servidor de base de datos\n");
            return 1;
        }
        qputenv("QV_TEST_SOCKET", dir.filePath(QStringLiteral("mysqld.sock")).toUtf8());
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    printRatios();
    ::benchmark::Shutdown();
    if (own) QProcess::execute(script, {QStringLiteral("stop"), dir.path()});
    return 0;
}
