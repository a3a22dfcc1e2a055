#include "reports/ReportRuntime.h"

#include <QRegularExpression>
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Session.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUuid>
#include <optional>
#include <thread>

namespace qv::reports {

namespace {
QString& passwordOverride()
{
    static QString p;
    return p;
}
bool& passwordOverridden()
{
    static bool b = false;
    return b;
}
} // namespace

QString reportUser() { return QStringLiteral("reporte"); }

QString reportPassword()
{
    if (passwordOverridden()) return passwordOverride();
    QSettings ini(programPath(QStringLiteral("Quelvorant.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Reportes/PASSWORD")).toString();
}

void setReportPassword(const QString& password)
{
    passwordOverride() = password;
    passwordOverridden() = true;
}

ConnectionSettingsType reportConnectionSettings()
{
    ConnectionSettingsType s = ConnectionSettings();
    s.user = reportUser();
    s.password = reportPassword();
    return s;
}

Connection& DbReportSource::connection()
{
    if (!m_conn) {
        auto c = std::make_unique<Connection>();
        c->open(reportConnectionSettings());
        // A report often follows a save made on the main connection: on a cluster its reads
        // wait for that write to reach the node this session is on.
        c->waitForClusterWrites();
        m_conn = std::move(c);
    }
    return *m_conn;
}

Recordset DbReportSource::query(const QString& sql, const QVariantList& binds) { return connection().query(sql, binds); }

std::vector<Recordset> DbReportSource::queries(const QString& sql, const std::vector<QVariantList>& bindsList)
{
    const size_t n = bindsList.size();
    std::vector<Recordset> out(n);
    if (n == 0) return out;
    Connection& first = connection();
    const ConnectionSettingsType settings = reportConnectionSettings();
    if (m_spanConns.size() < n - 1) m_spanConns.resize(n - 1);
    std::vector<std::optional<Error>> errors(n);
    std::vector<std::thread> threads;
    for (size_t i = 1; i < n; ++i) {
        threads.emplace_back([&, i] {
            try {
                std::unique_ptr<Connection>& c = m_spanConns[i - 1];
                if (!c || !c->isOpen()) {
                    auto opened = std::make_unique<Connection>();
                    opened->open(settings);
                    opened->waitForClusterWrites();
                    c = std::move(opened);
                }
                out[i] = c->query(sql, bindsList[i]);
            } catch (const Error& e) {
                errors[i] = e;
            } catch (const std::exception& e) {
                errors[i] = Error(-1, QString::fromLocal8Bit(e.what()));
            }
        });
    }
    try {
        out[0] = first.query(sql, bindsList[0]);
    } catch (const Error& e) {
        errors[0] = e;
    }
    for (std::thread& t : threads) t.join();
    // A connection that failed is opened anew next time; the first span's error is told.
    for (size_t i = 1; i < n; ++i)
        if (errors[i]) m_spanConns[i - 1].reset();
    for (const auto& e : errors)
        if (e) throw *e;
    return out;
}

Recordset DbReportSource::procedure(const QString& name, const QVariantList& args)
{
    return MainConnection().callRecordset(name, args);
}

void DbReportSource::prepare(const QString& name, const QVariantList& args) { MainConnection().callExecute(name, args); }

bool DbReportSource::columnExists(const QString& table, const QString& column)
{
    auto it = m_columns.find(table);
    if (it == m_columns.end()) {
        QSet<QString> cols;
        Recordset rs = connection().query(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                         "WHERE table_schema = DATABASE() AND table_name = ?"),
                                          {table});
        for (int r = 0; r < rs.RecordCount(); ++r) cols.insert(rs.at(r, 0).toString().toLower());
        // The catalogue hides the columns of a view that calls a routine from an account that may
        // only read it (the account views apply the account's rule so): its columns are then those
        // an empty read of it returns.
        static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (cols.isEmpty() && nombre.match(table).hasMatch()) {
            try {
                const Recordset vacio = connection().query(QStringLiteral("SELECT * FROM `%1` LIMIT 0").arg(table), {});
                for (const QString& c : vacio.fieldNames()) cols.insert(c.toLower());
            } catch (const Error&) {
                // Neither a table nor a view the account reads: no column of it exists.
            }
        }
        it = m_columns.emplace(table, cols).first;
    }
    return it->second.contains(column.toLower());
}

QString newSessionKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

void clearSession(const QString& key)
{
    if (key.isEmpty() || !MainConnection().isOpen()) return;
    MainConnection().callExecute(QStringLiteral("delRptSesion"), {key});
}

QString reportPath(const ReportRequest& request) { return resolveReportFile(request.folder, request.file); }

std::unique_ptr<ReportDocument> openReport(const ReportRequest& request, ReportDataSource& source, const QString& sessionKey)
{
    const QString path = reportPath(request);
    if (path.isEmpty())
        throw Error(kReportFileNotFound, QStringLiteral("Nombre de archivo de reporte no admitido: %1").arg(request.file));
    auto doc = std::make_unique<ReportDocument>(loadDefinition(path));
    doc->setReportFolder(request.folder, request.file);
    for (const auto& [name, value] : request.parameters) doc->setParameter(name, value);
    doc->setSubreportParameters(request.subreportParameters);
    doc->setSelectionFragment(request.selectionFragment);
    const SessionSettingsType& s = SessionSettings();
    doc->decorate(request.decorateReportHeader, programPath(QStringLiteral("logo.JPG")),
                  s.STR_LINEA1_REPORTE + QLatin1Char('\r') + s.STR_LINEA2_REPORTE);
    doc->setSessionKey(sessionKey);
    doc->run(source);
    return doc;
}

QString loadFailureMessage(int number, const QString& description)
{
    if (number == kReportFileNotFound)
        return QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación");
    return description;
}

} // namespace qv::reports
