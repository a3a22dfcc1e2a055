#pragma once
// Opens a window as the clerk does, through the menu dispatcher: the modal window the menu code
// opens is shown and handed to `drive` (windows it opens in turn are left to `drive`); false when
// the code opened no modal window. For test programs that link the shell.
#include "core/WindowRegistry.h"
#include "shell/MenuDispatcher.h"

#include <QApplication>
#include <functional>

namespace qvtest {

// Lets queued work run (messages shown after a commit, deferred closes).
inline void settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

inline bool driveMenu(const QString& code, const std::function<void(QWidget*)>& drive)
{
    bool opened = false;
    qv::WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        if (opened) return;
        opened = true;
        w->show();
        settle();
        drive(w);
    });
    qv::ExecuteMenuCode(code);
    qv::WindowRegistry::instance().setModalRunner({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opened;
}

} // namespace qvtest
