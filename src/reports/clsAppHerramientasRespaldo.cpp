// Backup and restore: the client tools of the server (mariadb-dump, mariadb) run as the
// maintenance account, their password in a 0600 option file deleted after the run.
#include "reports/clsAppHerramientas.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "migrations.h"
#include "core/modConect.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mysql.h>

namespace qv {

namespace {

const QString kCuenta = QStringLiteral("mantenimiento");
const QByteArray kDumpCompleto = "-- Dump completed";

QString maintenancePassword()
{
    const QString pw = CStr(MainFunctions().getValorParametro(QStringLiteral("STR_PASS_MANTENIMIENTO")));
    if (pw.isEmpty() || pw == QLatin1String("0"))
        throw Error(5, QStringLiteral("No está configurada la cuenta de mantenimiento, o su clave solo la puede leer un "
                                      "administrador (parámetro \"STR_PASS_MANTENIMIENTO\")."));
    return pw;
}

QString baseName()
{
    const QString base = ConnectionSettings().database.trimmed();
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]{1,50}$"));
    if (!valid.match(base).hasMatch())
        throw Error(5, QStringLiteral("El nombre de la base de datos \"%1\" no es válido para una copia de seguridad.").arg(base));
    return base;
}

ConnectionSettingsType maintenanceSettings(const QString& password, const QString& database)
{
    ConnectionSettingsType s = ConnectionSettings();
    s.user = kCuenta;
    s.password = password;
    s.database = database;
    return s;
}

// The option file of the client tools: the account, its password and where the server is.
class OptionFile {
public:
    OptionFile(const QString& password)
    {
        if (!m_file.open())
            throw Error(75, QStringLiteral("No se pudo crear el archivo temporal de opciones: %1").arg(m_file.errorString()));
        m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const ConnectionSettingsType& c = ConnectionSettings();
        auto quoted = [](QString v) {
            v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
            return QLatin1Char('"') + v + QLatin1Char('"');
        };
        QString text = QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(kCuenta, quoted(password));
        // The server the program's session works on: SERVER may list a cluster's nodes, and the
        // tools take one (the node the workstations write through, which holds every save).
        QString server;
        unsigned port = 0;
        if (MYSQL* db = MainConnection().isOpen() ? MainConnection().handle() : nullptr) {
            const char* socket = nullptr;
            const char* host = nullptr;
            if (mariadb_get_infov(db, MARIADB_CONNECTION_UNIX_SOCKET, &socket) == 0 && socket && *socket)
                server = QString::fromUtf8(socket);
            else if (mariadb_get_infov(db, MARIADB_CONNECTION_HOST, &host) == 0 && host && *host) {
                server = QString::fromUtf8(host);
                mariadb_get_infov(db, MARIADB_CONNECTION_PORT, &port);
            }
        }
        if (server.isEmpty()) {
            const QList<ServerAddress> given = parseServerList(c.server, c.port);
            if (!given.isEmpty()) {
                server = given.first().host;
                port = given.first().port;
            }
        }
        if (server.startsWith(QLatin1Char('/'))) text += QStringLiteral("socket=%1\n").arg(quoted(server));
        else {
            text += QStringLiteral("host=%1\nprotocol=TCP\n").arg(quoted(server.isEmpty() ? QStringLiteral("localhost") : server));
            if (port) text += QStringLiteral("port=%1\n").arg(port);
        }
        const QByteArray bytes = text.toUtf8();
        if (m_file.write(bytes) != bytes.size() || !m_file.flush())
            throw Error(75, QStringLiteral("No se pudo escribir el archivo temporal de opciones."));
        m_file.close();
    }
    QString option() const { return QStringLiteral("--defaults-extra-file=") + m_file.fileName(); }

private:
    QTemporaryFile m_file; // removed when the run ends, whatever its outcome
};

// Runs a tool with an argument list (no shell), its input from a file when given, letting the
// window repaint meanwhile. Throws naming the step when it cannot start or ends with an error.
void runTool(const QString& step, const QString& program, const QStringList& args, const QString& stdinFile = {})
{
    QProcess p;
    if (!stdinFile.isEmpty()) p.setStandardInputFile(stdinFile);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    p.start(program, args);
    if (p.state() != QProcess::NotRunning || p.error() != QProcess::FailedToStart) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (p.error() == QProcess::FailedToStart)
        throw Error(53, QStringLiteral("%1: no se encontró el programa \"%2\".").arg(step, program));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString detail = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (detail.size() > 400) detail = detail.right(400);
        throw Error(5, QStringLiteral("%1: el programa \"%2\" terminó con error (%3). %4")
                           .arg(step, program).arg(p.exitCode()).arg(detail).trimmed());
    }
}

bool dumpCompleto(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.size() > 512) f.seek(f.size() - 512);
    return f.readAll().contains(kDumpCompleto);
}

QString citar(const QString& name) { return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`'); }

} // namespace

QString clsAppHerramientas::crearBackup(const QString& carpeta)
{
    QString folder = carpeta.trimmed().isEmpty() ? CStr(MainFunctions().getValorParametro(QStringLiteral("PATH_BACKUP_DATABASE")))
                                                 : carpeta.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.trimmed().isEmpty() || folder == QLatin1String("0"))
        throw Error(76, QStringLiteral("No está configurada la carpeta de las copias de seguridad (parámetro \"PATH_BACKUP_DATABASE\")."));
    if (!QFileInfo(folder).isDir())
        throw Error(76, QStringLiteral("No se encontró la carpeta de las copias de seguridad \"%1\".").arg(folder));
    const QString base = baseName();
    const QString password = maintenancePassword();

    // The base tables, read as the maintenance account (the logins hold only EXECUTE).
    QStringList tables;
    {
        Connection c;
        c.open(maintenanceSettings(password, base));
        Recordset rs = c.query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                              "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"), {base});
        for (int r = 0; r < rs.RecordCount(); ++r) tables << CStr(rs.at(r, 0));
    }
    if (tables.isEmpty()) throw Error(5, QStringLiteral("La base de datos \"%1\" no tiene tablas que copiar.").arg(base));

    const QString name = base + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                         QStringLiteral(".bak");
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target)) throw Error(58, QStringLiteral("Ya existe la copia de seguridad \"%1\".").arg(target));
    // The dump goes into a 0600 file made beforehand (it holds every secret of the firm).
    const QString part = QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".parcial"));
    {
        QFile f(part);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            throw Error(75, QStringLiteral("No se pudo crear la copia de seguridad en \"%1\": %2").arg(folder, f.errorString()));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // The logins' accounts go into the backup with the data, so that a restore onto a new server
    // gives every user its login back; they stay in the table only while the dump runs.
    auto cuentas = [](int guardar) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("setRespaldoCuentas"), QVariantList{guardar});
        if (!rs.RecordCount() || rs.at(0, 0).toInt() != 1)
            throw Error(5, QStringLiteral("Solo un administrador puede realizar una copia de seguridad."));
    };
    try {
        cuentas(1);
        const OptionFile options(password);
        QStringList args{options.option(), QStringLiteral("--single-transaction"), QStringLiteral("--skip-triggers"),
                         QStringLiteral("--skip-routines"), QStringLiteral("--skip-events"), QStringLiteral("--no-create-db"),
                         QStringLiteral("--no-tablespaces"), QStringLiteral("--hex-blob"),
                         QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--result-file=") + part,
                         QStringLiteral("--"), base};
        args += tables;
        runTool(QStringLiteral("Copia de la base de datos"), QStringLiteral("mariadb-dump"), args);
        if (!dumpCompleto(part))
            throw Error(5, QStringLiteral("Copia de la base de datos: el archivo quedó incompleto."));
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
            throw Error(75, QStringLiteral("No se pudo nombrar la copia de seguridad \"%1\": %2")
                                .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        QFile::remove(part);
        try {
            cuentas(0);
        } catch (...) {
        }
        throw;
    }
    try {
        cuentas(0); // the backup is made; the next one empties the table again when this fails
    } catch (...) {
    }
    return name;
}

QString clsAppHerramientas::restaurarBackup(const QString& file)
{
    if (file.trimmed().isEmpty()) throw Error(5, QStringLiteral("Seleccione la copia de seguridad que desea restaurar."));
    if (!QFileInfo(file).isFile()) throw Error(53, QStringLiteral("No se encontró la copia de seguridad \"%1\".").arg(file));
    if (!dumpCompleto(file))
        throw Error(5, QStringLiteral("La copia de seguridad \"%1\" está incompleta o dañada. La base de datos no se modificó.").arg(file));
    const QString base = baseName();
    const QString password = maintenancePassword();
    const QString rest = base + QStringLiteral("_restauracion");

    Recordset inicio = CallProcedureRecordset(QStringLiteral("setRestauracionIniciar"));
    const int codigo = inicio.RecordCount() ? inicio.at(0, 0).toInt() : 0;
    if (codigo == -20) throw Error(5, QStringLiteral("Solo un administrador puede restaurar la base de datos."));
    if (codigo == -5)
        throw Error(5, QStringLiteral("Hay otros usuarios conectados a la base de datos: %1. Pídales que cierren el programa "
                                      "y vuelva a intentarlo. La base de datos no se modificó.")
                           .arg(CStr(inicio.value(QStringLiteral("Sesiones")))));
    if (codigo != 1) throw Error(5, QStringLiteral("No se pudo iniciar la restauración (código %1).").arg(codigo));

    Connection c;
    QString cuentas;
    try {
        c.open(maintenanceSettings(password, QString()));
        c.executeStatement(QStringLiteral("DROP DATABASE IF EXISTS ") + citar(rest));
        c.executeStatement(QStringLiteral("CREATE DATABASE ") + citar(rest) + QStringLiteral(" CHARACTER SET utf8mb4"));
        {
            const OptionFile options(password);
            runTool(QStringLiteral("Carga de la copia de seguridad"), QStringLiteral("mariadb"),
                    {options.option(), QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--binary-mode"),
                     QStringLiteral("--database=") + rest},
                    file);
        }
        // The copy must belong to this version of the program: the same migrations, no more, no fewer.
        QSet<QString> aplicadas;
        Recordset rs = c.query(QStringLiteral("SELECT migNombre FROM ") + citar(rest) + QStringLiteral(".vel_migraciones"));
        for (int r = 0; r < rs.RecordCount(); ++r) aplicadas.insert(CStr(rs.at(r, 0)));
        const QStringList esperadas = expectedMigrations();
        if (aplicadas != QSet<QString>(esperadas.begin(), esperadas.end()))
            throw Error(5, QStringLiteral("La copia de seguridad corresponde a otra versión del programa. La base de datos no se modificó."));

        Recordset swap = CallProcedureRecordset(QStringLiteral("setRestauracionIntercambiar"));
        const int r = swap.RecordCount() ? swap.at(0, 0).toInt() : 0;
        if (r == -2)
            throw Error(5, QStringLiteral("A la copia de seguridad le falta la tabla \"%1\". La base de datos no se modificó.")
                               .arg(CStr(swap.value(QStringLiteral("Detalle")))));
        if (r == -3) throw Error(5, QStringLiteral("La copia de seguridad corresponde a otra versión del programa. La base de datos no se modificó."));
        if (r == -20) throw Error(5, QStringLiteral("Solo un administrador puede restaurar la base de datos."));
        if (r != 1) throw Error(5, QStringLiteral("No se pudo completar la restauración (código %1). La base de datos no se modificó.").arg(r));
        cuentas = CStr(swap.value(QStringLiteral("Detalle"))).split(QStringLiteral("; "), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
    } catch (...) {
        try {
            if (c.isOpen()) c.executeStatement(QStringLiteral("DROP DATABASE IF EXISTS ") + citar(rest));
        } catch (...) {
        }
        try {
            CallProcedureRecordset(QStringLiteral("setRestauracionTerminar"));
        } catch (...) {
        }
        throw;
    }
    CallProcedureRecordset(QStringLiteral("setRestauracionTerminar"));
    return cuentas;
}

} // namespace qv
