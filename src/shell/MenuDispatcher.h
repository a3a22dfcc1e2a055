#pragma once
#include "core/WindowRegistry.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

// The menu dispatcher: a menu code becomes an opened window (with its settings, as a new or
// the shared instance, modal or modeless) or one of two special actions. The codes live in
// three tables: the customers table while module 1 is current, the accounting table while
// module 7 is, the general table for every other module. A code is matched whole and
// case-sensitively in the chosen table only; an unknown code, or one whose window class is not
// registered, does nothing and shows nothing.

enum class MenuCodeTable { Clientes, Contabilidad, General };

enum class MenuActionKind {
    Window,                  // open the window as the entry says
    FacturasVencidas,        // ask the number of days, then the report of invoices falling due
    AsignarFacturasVendedor, // run "arreglavendedorafacturas" and say so
};

struct MenuCodeEntry {
    MenuCodeTable table;
    const char* code;
    MenuActionKind kind;
    const char* window; // class name in the window registry; empty for an action without window
    bool shared;        // the class's shared instance, else a new one
    bool modal;
    QList<WindowSetting> settings; // applied in this order before showing
};

// Every entry of the three tables.
const std::vector<MenuCodeEntry>& menuCodeEntries();
MenuCodeTable menuCodeTableForModule(int module);
// The entry of code in the table, or nullptr.
const MenuCodeEntry* findMenuCode(MenuCodeTable table, const QString& code);

// Runs the action of code in the table of CurrentModule(). The main-window hook is off while it
// runs and back on when it returns, also when a window fails to open (the failure propagates).
void ExecuteMenuCode(const QString& code);

// The codes whose window class is not registered, each as "code (class)", in table order.
QStringList absentMenuCodes();

// The settings of a report window for a list report: the title text and zeros for the other
// five parameters of its pasarParametros.
WindowSetting reportTitle(const QString& title);

} // namespace qv
