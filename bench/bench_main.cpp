// Entry point of the benchmarks: an offscreen QApplication and a private database server
// (the test harness's), started here unless QV_TEST_SOCKET names one already running.
// Repetitions of different benchmarks are interleaved at random (unless the command line says
// otherwise), so that a pair compared by ratio shares the machine's ups and downs.
#include "BenchRatios.h"
#include "TestDb.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// The console report, plus every repetition's time per iteration kept by function name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                times[r.run_name.function_name].push_back(r.real_accumulated_time / double(r.iterations));
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printRatios(const RatioReporter& rep)
{
    for (const qvbench::Ratio& r : qvbench::ratios()) {
        const auto a = rep.times.find(r.ours);
        const auto b = rep.times.find(r.bare);
        if (a == rep.times.end() || b == rep.times.end()) continue;
        const double med = median(a->second) / median(b->second);
        const double best = *std::min_element(a->second.begin(), a->second.end())
                            / *std::min_element(b->second.begin(), b->second.end());
        std::printf("Relación %s: %.2f (mediana de %zu repeticiones), %.2f (mínimos); objetivo <= %.2f: %s\n",
                    r.label.c_str(), med, a->second.size(), best, r.target, med <= r.target ? "cumple" : "NO CUMPLE");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) { return std::strstr(a, "random_interleaving"); }))
        args.push_back(interleave);
    int n = int(args.size());
    ::benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    ::benchmark::Shutdown();
    if (own) QProcess::execute(script, {QStringLiteral("stop"), dir.path()});
    return 0;
}
