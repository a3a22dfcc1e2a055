#pragma once
// A command of the project's scripts/ folder run as the firm's administrator runs it, with the
// program's digest tool. For test programs whose target defines QV_MD5_TOOL; the project's folder
// is QV_SOURCE_DIR (set by ctest).
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qvtest {

// Runs scripts/`name` with `args` and the variables `vars` ("NAME=value"); its exit code (-1 when it
// did not end by itself), and all it printed in `out`.
inline int runProjectScript(const QString& name, const QStringList& args, QString* out, const QStringList& vars = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : vars) env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("QV_MD5"), QStringLiteral(QV_MD5_TOOL));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/scripts/") + name, args);
    const bool ended = p.waitForFinished(600000);
    *out = QString::fromUtf8(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace qvtest
