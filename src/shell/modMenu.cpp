/*
 * Keeps the state behind the run-time module menus and turns a command id into the menu code to
 * run. The accessors return references to function-local statics, so the whole program shares one
 * table, one module number and one hook state. MainWindowProc searches the table while the hook is
 * on and passes the code it finds to ExecuteMenuCode.
 */
#include "shell/modMenu.h"
#include "shell/MenuDispatcher.h"

#include <QAction>
#include <QMenu>

namespace qv {

std::vector<MenuEntry>& MenuTable()
{
    static std::vector<MenuEntry> table(1, MenuEntry{false, {}, 0, QStringLiteral("Archivos")});
    return table;
}

void resetMenuTable()
{
    // Drops the entries but not the menus and actions they point to, so ClearModuleMenu deletes
    // those first.
    MenuTable().assign(1, MenuEntry{false, {}, 0, QStringLiteral("Archivos")});
}

int newMenuCommandId()
{
    static int next = 0;
    // The first id is 1, so 0 stays with the placeholder entry.
    return ++next;
}

int& CurrentModule()
{
    static int module = 0;
    return module;
}

MainWindowHookState& MainWindowHook()
{
    static MainWindowHookState hook;
    return hook;
}

void HookMainWindow(QWidget* window, bool on)
{
    MainWindowHookState& hook = MainWindowHook();
    hook.window = window;
    hook.hooked = on;
}

void ClearModuleMenu()
{
    // Deleting a QMenu also removes the item that shows it from its parent menu or bar.
    for (MenuEntry& e : MenuTable()) {
        // Works from the leaves up: a menu deletes the actions it owns, so removing it first could
        // leave pointers to deleted actions.
        for (MenuEntryNivel2& j : e.children) {
            for (MenuEntryNivel3& k : j.children) delete k.action;
            delete j.action;
            delete j.menu;
        }
        delete e.action;
        delete e.menu;
    }
    resetMenuTable();
}

bool MainWindowProc(int commandId)
{
    if (!MainWindowHook().hooked) return false;
    QString code;
    bool found = false;
    for (const MenuEntry& e : MenuTable()) {
        if (!e.hasChildren) {
            if (e.commandId == commandId) { code = e.code; found = true; }
        } else {
            for (const MenuEntryNivel2& j : e.children) {
                if (!j.hasChildren) {
                    if (j.commandId == commandId) { code = j.code; found = true; }
                } else {
                    for (const MenuEntryNivel3& k : j.children)
                        if (k.commandId == commandId) { code = k.code; found = true; break; }
                }
                if (found) break;
            }
        }
        if (found) break;
    }
    if (!found) return false;
    ExecuteMenuCode(code);
    return true;
}

} // namespace qv
