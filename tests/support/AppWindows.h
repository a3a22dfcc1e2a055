#pragma once
// The program's windows as the app tests open them: as the administrator over a firm's day of
// data (lists fill with its documents), on the main window, every window the menus open through
// the menu dispatcher and then every other registered window as a new modal instance.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace qv {
class frmMain;
}

namespace qvtest {

struct ShippedReports;

// Lets posted events and deferred deletions run (windows closed by a walk are gone after it).
void settleWindows(int rounds = 4);
// A widget's class name without its namespace ("frmVentasCargarCobro").
QString windowClassName(const QWidget* w);

// The world of the app tests, made once per suite: a clean database, the login `login` as
// administrator over a firm's day, the shipped reports, writable import folders, every window
// registered and the main window shown maximized. Messages are the caller's (MessageRecorder).
class AppWindowsWorld {
public:
    explicit AppWindowsWorld(const QString& login);
    ~AppWindowsWorld();
    AppWindowsWorld(const AppWindowsWorld&) = delete;
    AppWindowsWorld& operator=(const AppWindowsWorld&) = delete;

    qv::frmMain* main() const { return m_main; }

private:
    std::unique_ptr<ShippedReports> m_reports;
    std::unique_ptr<QTemporaryDir> m_dir;
    qv::frmMain* m_main = nullptr;
};

// What a walk calls for each window it opened: the window and the menu code that opened it
// ("sin menú" for the windows no menu opens).
using WindowProbe = std::function<void(QWidget* window, const QString& code)>;

// Opens each menu code's window through the dispatcher, in the code's module and mode (modal
// windows are handed to `probe` by the registry's modal runner, modeless ones once open), then
// every registered class that `probed` does not name, modally as a new instance with no settings
// (a dialog such a window runs by itself as it loads is closed). Every window it opened is closed
// after its probe. Answers how many windows it opened.
int walkAllWindows(qv::frmMain* main, const WindowProbe& probe, const std::function<bool(const QString& cls)>& probed);

} // namespace qvtest
