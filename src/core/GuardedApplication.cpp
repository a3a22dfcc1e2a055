#include "core/GuardedApplication.h"

#include "core/MessageBox.h"

namespace qv {

bool notifyGuarded(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runGuarded([&] { handled = qApp->QApplication::notify(receiver, event); });
    return handled;
}

} // namespace qv
