#pragma once
// While it lives, the file dialogs' remembered folder (setting "Archivos"/"UltimaCarpeta") is the
// test's own; the user's value is put back after, so tests leave no folder of theirs behind.
#include "core/UserSettings.h"

#include <QSettings>
#include <QString>

namespace qvtest {

struct RememberedFolder {
    QString before = qv::GetSetting(QStringLiteral("Archivos"), QStringLiteral("UltimaCarpeta"));
    explicit RememberedFolder(const QString& folder = QString())
    {
        qv::SaveSetting(QStringLiteral("Archivos"), QStringLiteral("UltimaCarpeta"), folder);
    }
    ~RememberedFolder()
    {
        if (before.isEmpty()) QSettings(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant")).remove(QStringLiteral("Archivos/UltimaCarpeta"));
        else qv::SaveSetting(QStringLiteral("Archivos"), QStringLiteral("UltimaCarpeta"), before);
    }
    RememberedFolder(const RememberedFolder&) = delete;
    RememberedFolder& operator=(const RememberedFolder&) = delete;
};

} // namespace qvtest
