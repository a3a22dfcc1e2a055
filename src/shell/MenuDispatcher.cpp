#include "shell/MenuDispatcher.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/modConect.h"
#include "shell/InputBox.h"
#include "shell/modMenu.h"

#include <limits>
#include <map>

namespace qv {

namespace {

using TableIndex = std::map<QString, const MenuCodeEntry*>;

const TableIndex& tableIndex(MenuCodeTable table)
{
    static const auto indexes = [] {
        std::map<MenuCodeTable, TableIndex> m;
        for (const MenuCodeEntry& e : menuCodeEntries()) m[e.table][QString::fromLatin1(e.code)] = &e;
        return m;
    }();
    static const TableIndex empty;
    auto it = indexes.find(table);
    return it == indexes.end() ? empty : it->second;
}

// Restores the main-window hook however the dispatch ends.
struct Unhook {
    QWidget* window = MainWindowHook().window;
    Unhook() { HookMainWindow(window, false); }
    ~Unhook() { HookMainWindow(window, true); }
};

void openWindow(const MenuCodeEntry& e, const QList<WindowSetting>& settings)
{
    const QString cls = QString::fromLatin1(e.window);
    if (!WindowRegistry::instance().isRegistered(cls)) return; // a code that opens nothing on purpose
    WindowRegistry::instance().open(cls, e.shared, settings,
                                    e.modal ? WindowRegistry::Show::Modal : WindowRegistry::Show::Modeless);
}

// "mnVentasFacturasVencidas": the number of days, then the report of the invoices falling due.
void facturasVencidas(const MenuCodeEntry& e)
{
    const QString answer = InputBox(QStringLiteral("Imgrese la cantidad de días"), QStringLiteral("Facturas Vencidas"),
                                    QStringLiteral("15"));
    // A number that does not fit the report's id parameter is refused like any other non-number.
    const bool numeric = IsNumeric(answer);
    const double value = numeric ? CDbl(answer) : 0.0;
    if (!numeric || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        MsgBox(QStringLiteral("Ingrese un nemero válido"), vbCritical);
        return;
    }
    openWindow(e, {{"pasarParametros", CLng(answer)},
                   {"strReportName", QStringLiteral("rptVentasFacturasProximasaVencer.rpt")}});
}

// "mnAsignafacturasVend": the server assigns each invoice without salesman its customer's one.
void asignarFacturasVendedor()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("arreglavendedorafacturas"));
    // The procedure answers -20 when the caller's roles lack the menu code; success is never
    // claimed for a refusal.
    if (rs.RecordCount() > 0 && rs.value(0).toInt() < 0) {
        MsgBox(QStringLiteral("No tiene permiso para asignar vendedores a las facturas."), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Facturas Asignadas Correctamente"), vbInformation);
}

} // namespace

MenuCodeTable menuCodeTableForModule(int module)
{
    if (module == 1) return MenuCodeTable::Clientes;
    if (module == 7) return MenuCodeTable::Contabilidad;
    return MenuCodeTable::General;
}

const MenuCodeEntry* findMenuCode(MenuCodeTable table, const QString& code)
{
    const TableIndex& index = tableIndex(table);
    auto it = index.find(code);
    return it == index.end() ? nullptr : it->second;
}

WindowSetting reportTitle(const QString& title)
{
    return {"pasarParametros", QVariantList{title, dayZero(), dayZero(), 0, 0, 0}};
}

void ExecuteMenuCode(const QString& code)
{
    Unhook unhook;
    const MenuCodeEntry* e = findMenuCode(menuCodeTableForModule(CurrentModule()), code);
    if (!e) return;
    switch (e->kind) {
    case MenuActionKind::Window: openWindow(*e, e->settings); break;
    case MenuActionKind::FacturasVencidas: facturasVencidas(*e); break;
    case MenuActionKind::AsignarFacturasVendedor: asignarFacturasVendedor(); break;
    }
}

QStringList absentMenuCodes()
{
    QStringList absent;
    for (const MenuCodeEntry& e : menuCodeEntries()) {
        if (!*e.window || WindowRegistry::instance().isRegistered(QString::fromLatin1(e.window))) continue;
        absent << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(e.code), QString::fromLatin1(e.window));
    }
    return absent;
}

} // namespace qv
