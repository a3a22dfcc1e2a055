/*
 * Registers frmAcerca under its class name, so WindowRegistry can open it.
 */
#include "shell/ShellWindows.h"
#include "core/WindowRegistry.h"
#include "shell/frmAcerca.h"

namespace qv {

void registerShellWindows()
{
    registerWindowClass<frmAcerca>(QStringLiteral("frmAcerca"));
}

} // namespace qv
