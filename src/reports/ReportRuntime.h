#pragma once
#include "core/modConect.h"
#include "reports/ReportEngine.h"

#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// What every report window does with a report: find its file below the branch's report folder,
// read it through the report account, fill its parameters by exact name, append the window's
// selection fragment, decorate it with the logo and the footer lines, and lay it out.
namespace qv::reports {

// The report account: a read-only database login named "reporte". Its password is a setting
// of the installation (Quelvorant.ini next to the program, section "Reportes", key "PASSWORD"),
// never written in the program.
QString reportUser();
QString reportPassword();
// Replaces the password read from the settings file (tests).
void setReportPassword(const QString& password);
// The settings file's server and database, with the report account as the user.
ConnectionSettingsType reportConnectionSettings();

// Reads queries through the report account's own connection (opened at first use, closed with
// this object) and calls procedures on the main connection, as the user.
class DbReportSource : public ReportDataSource {
public:
    DbReportSource() = default;
    Recordset query(const QString& sql, const QVariantList& binds) override;
    Recordset procedure(const QString& name, const QVariantList& args) override;
    void prepare(const QString& name, const QVariantList& args) override;
    bool columnExists(const QString& table, const QString& column) override;
    // The first list on this connection, each other at the same time on a connection of the
    // report account of its own (opened once, kept for the next report of this source).
    std::vector<Recordset> queries(const QString& sql, const std::vector<QVariantList>& bindsList) override;
    Connection& connection();

private:
    std::unique_ptr<Connection> m_conn;
    std::vector<std::unique_ptr<Connection>> m_spanConns;
    std::map<QString, QSet<QString>> m_columns; // table -> lower-case column names
};

// A new session key for the rows a report's preparation procedures write.
QString newSessionKey();
// Deletes the rows of every work table kept under the key ("delRptSesion").
void clearSession(const QString& key);

using ParameterList = std::vector<std::pair<QString, QVariant>>;

struct ReportRequest {
    QString folder;            // below the program folder: "reportes1/"
    QString file;              // "rptClientesLista.rpt", or "3\rptX.rpt" below the folder
    ParameterList parameters;  // the main report's, by exact name
    ParameterList subreportParameters;
    QString selectionFragment; // appended to the stored formula, nothing between them
    bool decorateReportHeader = true; // false: the logo goes only into "PH"
};

// The full path of a request's file (resolveReportFile): the folder's own definition, else the
// shipped one; empty for a name that would leave the report folders.
QString reportPath(const ReportRequest& request);

// Opens, fills, decorates and lays out a report. Throws qv::Error: kReportFileNotFound for a
// missing file; any other failure with its own description.
std::unique_ptr<ReportDocument> openReport(const ReportRequest& request, ReportDataSource& source,
                                           const QString& sessionKey);

// The message for a failed load: the missing-file text for kReportFileNotFound, else the
// error's own description.
QString loadFailureMessage(int number, const QString& description);

} // namespace qv::reports
