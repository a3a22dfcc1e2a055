#pragma once
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace qv {

// The run-time module menus of the main window. Each module button rebuilds them from the
// database; MenuTable describes exactly the items on the menu bar and maps each item's command
// id to its menu code. Command ids are handed out from one counter and never reused, so an id of
// menus that were cleared matches nothing. Branches own a QMenu, leaves a QAction.

struct MenuEntryNivel3 {
    QString code;
    int commandId = 0;
    QAction* action = nullptr;
};

struct MenuEntryNivel2 {
    bool hasChildren = false;
    std::vector<MenuEntryNivel3> children;
    QString code;
    int commandId = 0;
    QMenu* menu = nullptr;     // a branch
    QAction* action = nullptr; // a leaf
};

struct MenuEntry {
    bool hasChildren = false;
    std::vector<MenuEntryNivel2> children;
    int commandId = 0;
    QString code;
    QMenu* menu = nullptr;
    QAction* action = nullptr;
};

// The top level of the current module's menus. Entry 0 stands for the design-time "&Archivo"
// menu: code "Archivos", no children, command id 0.
std::vector<MenuEntry>& MenuTable();
// Back to the single placeholder entry.
void resetMenuTable();
// A command id no other item holds.
int newMenuCommandId();

// The id of the module whose button was pressed last (0 before the first press); the dispatcher
// chooses its table by it.
int& CurrentModule();

// Whether menu commands are dispatched: on from the end of start-up, off while ExecuteMenuCode
// runs, so that a command arriving meanwhile is not dispatched.
struct MainWindowHookState {
    QWidget* window = nullptr;
    bool hooked = false;
};
MainWindowHookState& MainWindowHook();
void HookMainWindow(QWidget* window, bool on);

// Removes every run-time menu from the menu bar and resets MenuTable.
void ClearModuleMenu();

// A menu command: the first leaf of MenuTable whose command id matches (top level, then its
// second level, then its third) has its code dispatched, when the hook is on. Answers whether a
// code was dispatched.
bool MainWindowProc(int commandId);

} // namespace qv
