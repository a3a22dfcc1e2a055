#pragma once
// Count workbooks for the tests, written by the escribe_conteo program.
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QVariant>

namespace toolstest {

// Column A the code, column B the count: a null leaves the cell empty, a text is written as
// text, anything else as a number. True when the workbook was written.
inline bool escribirConteo(const QString& path, const QString& hoja, const QList<QPair<QVariant, QVariant>>& filas)
{
    QString entrada;
    auto celda = [](const QVariant& v) -> QString {
        if (!v.isValid() || v.isNull()) return QString();
        if (v.typeId() == QMetaType::QString) return QStringLiteral("s:") + v.toString();
        return QStringLiteral("n:") + QString::number(v.toDouble(), 'g', 15);
    };
    for (const auto& f : filas) entrada += celda(f.first) + QLatin1Char('\t') + celda(f.second) + QLatin1Char('\n');
    QProcess p;
    p.start(QStringLiteral(QV_ESCRIBE_CONTEO), {path, hoja});
    if (!p.waitForStarted()) return false;
    p.write(entrada.toUtf8());
    p.closeWriteChannel();
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace toolstest
