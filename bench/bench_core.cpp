// Start-up figure: from the settings file to the main window (the data layer's own figures are
// in bench_conect.cpp).
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/MD5.h"
#include "core/modConect.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "shell/frmMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void prepare()
{
    static bool done = false;
    if (done) return;
    done = true;
    TestDb::reset();
    Connection& a = TestDb::admin();
    TestDb::createLogin(QStringLiteral("qvt_bench"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    a.executeStatement(QStringLiteral("GRANT EXECUTE ON qv_test.* TO 'qvt_bench'@'%'"));
    TestDb::connectAs(QStringLiteral("qvt_bench"), QStringLiteral("clave"));
}

// What the login and the main window's load do between reading the ini and showing the window.
void BM_StartupIniToMainWindow(benchmark::State& state)
{
    prepare();
    QTemporaryDir dir;
    TestDb::writeIni(dir.path());
    setProgramFolder(dir.path());
    for (auto _ : state) {
        ReadServerSettings(programPath(QStringLiteral("Quelvorant.ini")));
        ConnectionSettingsType& s = ConnectionSettings();
        s.user = QStringLiteral("qvt_bench");
        s.password = MD5().DigestStrToHexStr(QStringLiteral("clave"));
        OpenConnections();
        clsSistema sys;
        if (!sys.login(s.user, s.password)) state.SkipWithError("login refused");
        CurrentUser() = clsUsuario();
        CurrentUser().loadByUserPass(s.user, s.password);
        publishCurrentUser();
        frmMain w;
        w.loadSession();
        w.show();
    }
    setProgramFolder(QString());
}
BENCHMARK(BM_StartupIniToMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
