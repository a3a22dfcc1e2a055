#include "core/Skin.h"
#include "core/AppPaths.h"
#include "core/Session.h"

#include <QFile>
#include <QWidget>

namespace qv {

void applyUserSkin(QWidget* window)
{
    const QString skin = SessionSettings().UserSkin;
    if (skin.isEmpty() || !window) return;
    QFile f(programPath(QStringLiteral("Skins/") + skin));
    if (f.open(QIODevice::ReadOnly)) window->setStyleSheet(QString::fromUtf8(f.readAll()));
}

} // namespace qv
