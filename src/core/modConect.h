#pragma once
#include "core/Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct st_mysql;

namespace qv {

// Driver, port, database, server, user, password: filled by the login before OpenConnections.
// The driver is kept for the settings file's sake; the client library needs none.
struct ConnectionSettingsType {
    QString driver;
    QString port;
    QString database;
    QString server;
    QString user;
    QString password;
    // Work through the server reached, even on a cluster whose workstations write through one
    // node: for the tools that read each node's own state.
    bool sameNode = false;
};
ConnectionSettingsType& ConnectionSettings();

// One entry of the SERVER setting: a host name or address (with its own port after ":" or the
// PORT setting's) or the absolute path of the server's socket. SERVER may list several, comma
// separated: the nodes of a cluster, tried in that order.
struct ServerAddress {
    QString host;
    unsigned port = 0;
};
QList<ServerAddress> parseServerList(const QString& servers, const QString& defaultPort);

// The order in which a cluster's workstations choose the node they write through, from the client
// addresses of the nodes in the group (wsrep_incoming_addresses: "host:port", comma separated):
// IPv4 addresses first, lowest first, then IPv6, then host names, then ports; entries without a usable
// address left out. The first of them in step (Synced) is named the writing node in the database
// (vel_clusterescritor) when none is, or when the one named has left the group or is out of step;
// every workstation writes through the node named.
QStringList clusterWriterOrder(const QStringList& incomingAddresses);

// Parameter codes of CallProcedureCommand and Command.
enum ParamType { adInteger = 3, adCurrency = 6, adDouble = 5, adDate = 7, adVarChar = 200, adLongVarWChar = 203 };
enum ParamDirection { adParamInput = 1, adParamOutput = 2 };

// One open session with the database server (MariaDB Connector/C). Procedures are called as
// prepared CALL statements with every argument bound, never spliced into the statement text.
// Each connection keeps its prepared CALL statements, keyed by procedure name and argument
// count, so that a repeated call costs one round trip; the least recently used statement is
// dropped beyond the cache's bound, a statement that fails is dropped (and prepared again, once,
// when the server calls it stale), and closing or re-opening the connection empties the cache.
class Connection {
public:
    static constexpr int DefaultStatementCacheLimit = 64;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the session; the user and password travel as separate arguments of the client
    // library, never inside a connection text. Throws DbError (server's number and text).
    void open(const ConnectionSettingsType& s);
    bool isOpen() const { return m_db != nullptr; }
    void close();

    // Calls a procedure with the arguments bound in order and returns its first result set
    // (an open, empty recordset when it returns none). Later result sets are discarded.
    Recordset callRecordset(const QString& procedure, const QVariantList& args);
    // Calls a procedure and discards whatever it returns.
    void callExecute(const QString& procedure, const QVariantList& args);
    // Runs a plain statement without arguments (administration and tests only).
    void executeStatement(const QString& sql);
    // A statement with bound arguments, prepared for this one use (administration and tests).
    Recordset query(const QString& sql, const QVariantList& args = {});

    // For a session whose reads must see writes the same workstation made through another
    // session, possibly on another cluster node (the report connection): sets the cluster's
    // causality wait on this session. Without a cluster it changes nothing.
    void waitForClusterWrites();

    // The bound of the statement cache (at least 1); lowering it drops the oldest statements.
    void setStatementCacheLimit(int limit);
    int statementCacheLimit() const;
    int cachedStatementCount() const;

    st_mysql* handle() const { return m_db; }

    // On a cluster, a session no transaction holds moves to the node the workstations write
    // through when it is not on it (the others named another node when that one left the group,
    // or this workstation could not reach it a moment); checked before a call, at most every 30 s
    // on that node and every 2 s elsewhere. The new session holds the old one's report key
    // (fnRptClaveConexion) and the rows stored under it. Elsewhere nothing happens.
    void followClusterWriter();

private:
    friend class Command;
    struct StatementCache;
    // A cached CALL of `procedure` with args.size() placeholders. When outputs is given, the
    // values of the procedure's output parameters (bound to their placeholders) land there.
    Recordset call(const QString& procedure, const QVariantList& args, bool wantRows, QVariantList* outputs);
    [[noreturn]] void fail();
    st_mysql* m_db = nullptr;
    std::unique_ptr<StatementCache> m_cache;
};

// A procedure call with named, typed parameters, prepared by a business object and executed
// by the data layer; output parameters are read back by name after execute(). The call goes
// through the connection's statement cache and brings its outputs back in the same round trip.
class Command {
public:
    Command(Connection& conn, QString procedure) : m_conn(&conn), m_procedure(std::move(procedure)) {}
    void addParameter(const QString& name, int type, int direction, int size, const QVariant& value = {});
    void setValue(const QString& name, const QVariant& value);
    // Executes and returns the first result set (open and empty when there is none).
    Recordset execute();
    QVariant outputValue(const QString& name) const;
    const QString& procedure() const { return m_procedure; }

private:
    struct Param { QString name; int type; int direction; int size; QVariant value; };
    Connection* m_conn;
    QString m_procedure;
    std::vector<Param> m_params;
    QVariantMap m_outputs;
};

// Conflicts: a deadlock, or on a Galera cluster a transaction that lost certification to another
// node's (both error 1213), rolls the transaction back on the server. A procedure called outside a
// transaction of the program's is called again (the procedures pass 1213 on after rolling back);
// a transaction the program holds is run again from its start by runInTransaction. Bounded
// tries with a short random pause; then the server's error is thrown.
struct ConflictRetryPolicy {
    // Enough attempts to outlast a cluster's change of members (a node leaving or joining aborts
    // the transactions in flight for a second or two), a few seconds in all at worst.
    int tries = 20;       // attempts in all, the first included
    int minDelayMs = 5;   // pause before a new attempt, random, growing with the attempt
    int maxDelayMs = 500;
};
ConflictRetryPolicy conflictRetryPolicy();
void setConflictRetryPolicy(const ConflictRetryPolicy& p);
// Attempts run again after a conflict since the program started (for tests and benchmarks).
long long conflictRetries();

// Runs work as one transaction of conn: START TRANSACTION, work, then COMMIT when work answers
// true or ROLLBACK when it answers false (its return value). An error rolls back; a conflict runs
// work again from its start, so work must rebuild whatever it keeps in memory each time.
bool runInTransaction(Connection& conn, const std::function<bool()>& work);

// The main connection (every call) and the lookup connection (price-list lookups).
Connection& MainConnection();
Connection& LookupConnection();

// Reads the driver, port, database and server of ConnectionSettings from the settings file
// (section "Server"; each empty when missing).
void ReadServerSettings(const QString& iniFile);

// Opens both connections from ConnectionSettings, replacing any earlier pair. Throws DbError.
void OpenConnections();

// Calls a procedure into rs (which is replaced). A list argument gives the procedure's
// arguments in order; anything that is not a list, or an empty list, calls it without
// arguments. Empty or null arguments reach the procedure as empty texts.
void CallProcedureRecordset(Recordset& rs, const QString& procedure, const QVariant& args = {});
inline Recordset CallProcedureRecordset(const QString& procedure, const QVariantList& args = {})
{
    Recordset rs;
    CallProcedureRecordset(rs, procedure, QVariant(args));
    return rs;
}
void CallProcedureExecute(const QString& procedure, const QVariantList& args);
// Named, typed parameters; values are read only for inputs, so `values` may be shorter than
// `names`. Returns the value of the parameter called outputName.
QVariant CallProcedureCommand(const QString& procedure, const QStringList& names, const QVariantList& values,
                              const QList<int>& types, const QList<int>& directions, const QVariantList& sizes,
                              const QString& outputName);

} // namespace qv
