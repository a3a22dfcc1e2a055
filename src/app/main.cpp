#include "app/AllWindows.h"
#include "core/GridFit.h"
#include "core/GuardedApplication.h"
#include "core/InputBoxes.h"
#include "core/ShownAmounts.h"
#include "core/Translations.h"
#include "core/WheelGuard.h"
#include "shell/frmMain.h"

int main(int argc, char** argv)
{
    // The C library reads the local time zone once: with TZ unset it checks /etc/localtime again
    // on every local date conversion (a system call for each of a long list's dates). The value
    // names that same default zone; a change of the system's zone shows at the next start.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    // Spanish (Argentina) for Qt's own widgets and texts too (dates, numbers, dialogs).
    qv::useArgentineLocale();
    // An exception no handler caught is shown, not the end of the program.
    qv::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quelvorant"));
    QApplication::setApplicationName(QStringLiteral("Quelvorant"));
    QApplication::setApplicationVersion(QStringLiteral("0.1"));
    qv::installQtSpanish(app);
    qv::installInputGuards(app);
    // The wheel scrolls the forms; it changes no combo, spin or date box the clerk did not click.
    qv::installWheelGuard(app);
    // Grids widen their columns to the captions and values they load, whatever layout was saved.
    qv::installGridFit(app);
    // Amounts in boxes the clerk does not type into show grouped, "10.400,00".
    qv::installAmountGrouping(app);
    qv::registerAllWindows();
    qv::frmMain w;
    if (!w.startup()) return 0;
    w.showMaximized();
    return app.exec();
}
