#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/frmAcerca.h"

namespace qv {

void registerShellWindows()
{
    registerWindowClass<frmAcerca>(QStringLiteral("frmAcerca"));
}

} // namespace qv
