#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "core/SaveGroup.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/modFunciones.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <errmsg.h>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <mysql.h>
#include <mysqld_error.h>

namespace qv {

namespace {

std::unique_ptr<Connection>& mainPtr()
{
    static std::unique_ptr<Connection> p = std::make_unique<Connection>();
    return p;
}
std::unique_ptr<Connection>& lookupPtr()
{
    static std::unique_ptr<Connection> p = std::make_unique<Connection>();
    return p;
}

// Procedure names come from the program's own code; anything else is refused before it can
// reach the statement text.
QString checkedName(const QString& procedure)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!re.match(procedure).hasMatch())
        throw DbError(1305, QStringLiteral("Nombre de procedimiento inválido: %1").arg(procedure));
    return procedure;
}

QString callText(const QString& procedure, int argc)
{
    QString sql = QStringLiteral("CALL `") + checkedName(procedure) + QStringLiteral("`(");
    for (int i = 0; i < argc; ++i) sql += (i ? QStringLiteral(", ?") : QStringLiteral("?"));
    return sql + QLatin1Char(')');
}

// Storage for bound input values; it must outlive mysql_stmt_execute.
struct InputBinds {
    std::vector<MYSQL_BIND> binds;
    std::vector<QByteArray> bytes;
    std::vector<long long> ints;
    std::vector<double> doubles;
    std::vector<MYSQL_TIME> times;
    std::vector<unsigned long> lengths;

    explicit InputBinds(const QVariantList& args)
    {
        const size_t n = size_t(args.size());
        binds.assign(n, MYSQL_BIND{});
        bytes.resize(n); ints.resize(n); doubles.resize(n); times.resize(n); lengths.resize(n);
        for (size_t i = 0; i < n; ++i) bindOne(i, args[int(i)]);
    }

    void bindText(size_t i, QByteArray b, enum_field_types t = MYSQL_TYPE_STRING)
    {
        bytes[i] = std::move(b);
        lengths[i] = static_cast<unsigned long>(bytes[i].size());
        binds[i].buffer_type = t;
        binds[i].buffer = bytes[i].data();
        binds[i].buffer_length = lengths[i];
        binds[i].length = &lengths[i];
    }

    void bindOne(size_t i, const QVariant& v)
    {
        MYSQL_BIND& b = binds[i];
        if (!v.isValid() || v.isNull()) { bindText(i, QByteArray("")); return; }
        if (v.metaType() == QMetaType::fromType<Currency>()) { bindText(i, v.value<Currency>().toString().toLatin1()); return; }
        switch (v.metaType().id()) {
        case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short:
        case QMetaType::UShort: case QMetaType::LongLong: case QMetaType::Long: case QMetaType::Char:
        case QMetaType::SChar: case QMetaType::UChar:
            ints[i] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &ints[i];
            return;
        case QMetaType::ULongLong: case QMetaType::ULong:
            ints[i] = static_cast<long long>(v.toULongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.is_unsigned = 1;
            b.buffer = &ints[i];
            return;
        case QMetaType::Double: case QMetaType::Float:
            doubles[i] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &doubles[i];
            return;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            MYSQL_TIME& t = times[i];
            std::memset(&t, 0, sizeof t);
            t.year = unsigned(d.year()); t.month = unsigned(d.month()); t.day = unsigned(d.day());
            t.time_type = MYSQL_TIMESTAMP_DATE;
            b.buffer_type = MYSQL_TYPE_DATE;
            b.buffer = &t;
            return;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            MYSQL_TIME& t = times[i];
            std::memset(&t, 0, sizeof t);
            t.year = unsigned(dt.date().year()); t.month = unsigned(dt.date().month()); t.day = unsigned(dt.date().day());
            t.hour = unsigned(dt.time().hour()); t.minute = unsigned(dt.time().minute()); t.second = unsigned(dt.time().second());
            t.time_type = MYSQL_TIMESTAMP_DATETIME;
            b.buffer_type = MYSQL_TYPE_DATETIME;
            b.buffer = &t;
            return;
        }
        case QMetaType::QByteArray:
            bindText(i, v.toByteArray(), MYSQL_TYPE_BLOB);
            return;
        default:
            bindText(i, v.toString().toUtf8());
            return;
        }
    }
};

enum class Kind { Int, BigInt, Double, DecimalDouble, Decimal, Date, DateTime, Time, Text, Bytes };

[[noreturn]] void stmtFail(MYSQL_STMT* st)
{
    throw DbError(int(mysql_stmt_errno(st)), QString::fromUtf8(mysql_stmt_error(st)));
}

constexpr unsigned long kTextBuffer = 65536;

// Reads the statement's current result set (already stored) into rs: the values go from the
// client library's bound buffers straight into the recordset's cells.
void fetchInto(MYSQL_STMT* st, Recordset& rs)
{
    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
    if (!meta) { rs.open({}, {}); return; }
    const unsigned nf = mysql_num_fields(meta);
    MYSQL_FIELD* f = mysql_fetch_fields(meta);

    QStringList names;
    names.reserve(int(nf));
    std::vector<QMetaType> types;
    types.reserve(nf);
    std::vector<Kind> kinds(nf);
    std::vector<MYSQL_BIND> out(nf, MYSQL_BIND{});
    std::vector<unsigned long> lengths(nf);
    std::vector<my_bool> nulls(nf);
    std::vector<long long> ints(nf);
    std::vector<double> doubles(nf);
    std::vector<MYSQL_TIME> times(nf);
    std::vector<QByteArray> bufs(nf);

    for (unsigned c = 0; c < nf; ++c) {
        names << QString::fromUtf8(f[c].name, int(f[c].name_length));
        MYSQL_BIND& b = out[c];
        b.length = &lengths[c];
        b.is_null = &nulls[c];
        const bool isUnsigned = f[c].flags & UNSIGNED_FLAG;
        auto textBuffer = [&](unsigned long cap) {
            bufs[c].resize(qsizetype(cap));
            b.buffer_type = MYSQL_TYPE_STRING; b.buffer = bufs[c].data(); b.buffer_length = cap;
        };
        switch (f[c].type) {
        case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_INT24: case MYSQL_TYPE_YEAR:
        case MYSQL_TYPE_LONG:
            kinds[c] = (f[c].type == MYSQL_TYPE_LONG && isUnsigned) ? Kind::BigInt : Kind::Int;
            b.buffer_type = MYSQL_TYPE_LONGLONG; b.buffer = &ints[c]; b.is_unsigned = isUnsigned;
            types.push_back(QMetaType::fromType<int>());
            break;
        case MYSQL_TYPE_LONGLONG:
            kinds[c] = Kind::BigInt;
            b.buffer_type = MYSQL_TYPE_LONGLONG; b.buffer = &ints[c]; b.is_unsigned = isUnsigned;
            types.push_back(QMetaType::fromType<qlonglong>());
            break;
        case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE:
            kinds[c] = Kind::Double;
            b.buffer_type = MYSQL_TYPE_DOUBLE; b.buffer = &doubles[c];
            types.push_back(QMetaType::fromType<double>());
            break;
        case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL:
            // The binary protocol sends DECIMAL as its decimal text (at most 65 digits, a sign
            // and a point): it is parsed from the bound buffer, with no QString in between.
            kinds[c] = f[c].decimals <= 4 ? Kind::Decimal : Kind::DecimalDouble;
            textBuffer(80);
            types.push_back(kinds[c] == Kind::Decimal ? QMetaType::fromType<Currency>() : QMetaType::fromType<double>());
            break;
        case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE:
            kinds[c] = Kind::Date;
            b.buffer_type = MYSQL_TYPE_DATE; b.buffer = &times[c];
            types.push_back(QMetaType::fromType<QDate>());
            break;
        case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_TIMESTAMP:
            kinds[c] = Kind::DateTime;
            b.buffer_type = MYSQL_TYPE_DATETIME; b.buffer = &times[c];
            types.push_back(QMetaType::fromType<QDateTime>());
            break;
        case MYSQL_TYPE_TIME:
            kinds[c] = Kind::Time;
            b.buffer_type = MYSQL_TYPE_TIME; b.buffer = &times[c];
            types.push_back(QMetaType::fromType<QTime>());
            break;
        default: {
            const bool binary = f[c].charsetnr == 63 && f[c].type != MYSQL_TYPE_NULL;
            kinds[c] = binary ? Kind::Bytes : Kind::Text;
            // The declared length when it is modest; a longer value (TEXT columns) is read
            // whole on its own when the row arrives truncated.
            textBuffer((f[c].length > 0 && f[c].length <= kTextBuffer ? f[c].length : 1024) + 1);
            types.push_back(binary ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>());
            break;
        }
        }
    }
    mysql_free_result(meta);
    if (mysql_stmt_bind_result(st, out.data())) stmtFail(st);

    // The values go from the client library's bound buffers into the recordset as they are; each
    // becomes its QVariant when it is first read.
    std::vector<Recordset::Fetched> fetched(nf);
    for (unsigned c = 0; c < nf; ++c) {
        switch (kinds[c]) {
        case Kind::Int: fetched[c] = Recordset::Fetched::Int; break;
        case Kind::BigInt: fetched[c] = out[c].is_unsigned ? Recordset::Fetched::UInt64 : Recordset::Fetched::Int64; break;
        case Kind::Double: fetched[c] = Recordset::Fetched::Double; break;
        case Kind::DecimalDouble: fetched[c] = Recordset::Fetched::DecimalDouble; break;
        case Kind::Decimal: fetched[c] = Recordset::Fetched::Decimal; break;
        case Kind::Date: fetched[c] = Recordset::Fetched::Date; break;
        case Kind::DateTime: fetched[c] = Recordset::Fetched::DateTime; break;
        case Kind::Time: fetched[c] = Recordset::Fetched::Time; break;
        case Kind::Text: fetched[c] = Recordset::Fetched::Text; break;
        case Kind::Bytes: fetched[c] = Recordset::Fetched::Bytes; break;
        }
    }
    const int rows = int(mysql_stmt_num_rows(st));
    rs.openFetched(std::move(names), std::move(types), std::move(fetched), rows);
    for (;;) {
        const int r = mysql_stmt_fetch(st);
        if (r == MYSQL_NO_DATA) break;
        if (r == 1) stmtFail(st);
        if (rs.RecordCount() >= rows) throw DbError(2000, QStringLiteral("El servidor envió más filas de las anunciadas."));
        if (r == MYSQL_DATA_TRUNCATED) {
            // Each value that outgrew its buffer is read again whole into a grown buffer of its
            // own column. The columns are bound again only after the last one is read: binding
            // forgets where the current row's values lie, so a later column read after it would
            // come back empty (its buffer holding whatever was there before).
            bool grown = false;
            for (unsigned c = 0; c < nf; ++c) {
                if (nulls[c] || out[c].buffer_type != MYSQL_TYPE_STRING || lengths[c] < out[c].buffer_length) continue;
                QByteArray& buf = bufs[c]; // grows to the column's longest value so far
                buf.resize(qsizetype(lengths[c]) + 1);
                MYSQL_BIND b{};
                unsigned long n = 0;
                b.buffer_type = MYSQL_TYPE_STRING; b.buffer = buf.data(); b.buffer_length = lengths[c] + 1; b.length = &n;
                if (mysql_stmt_fetch_column(st, &b, c, 0)) stmtFail(st);
                if (n != lengths[c]) throw DbError(2000, QStringLiteral("No se pudo leer un valor largo de la fila."));
                out[c].buffer = buf.data(); out[c].buffer_length = lengths[c] + 1;
                grown = true;
            }
            if (grown && mysql_stmt_bind_result(st, out.data())) stmtFail(st);
        }
        for (unsigned c = 0; c < nf; ++c) {
            if (nulls[c]) { rs.fetchedNull(); continue; }
            const MYSQL_TIME& t = times[c];
            const char* text = bufs[c].constData();
            switch (kinds[c]) {
            case Kind::Int: rs.fetchedNumber(int(ints[c])); break;
            case Kind::BigInt: rs.fetchedNumber(ints[c]); break;
            case Kind::Double: rs.fetchedDouble(doubles[c]); break;
            case Kind::Decimal: case Kind::DecimalDouble: rs.fetchedBytes(text, lengths[c]); break;
            case Kind::Date: rs.fetchedDate(t.year, t.month, t.day); break;
            case Kind::DateTime: rs.fetchedDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second); break;
            case Kind::Time: rs.fetchedTime(t.hour, t.minute, t.second); break;
            case Kind::Text: case Kind::Bytes: rs.fetchedBytes(text, lengths[c]); break;
            }
        }
        rs.endFetchedRow();
    }
    rs.endFetched();
}

// Errors after which a statement may simply be prepared again: the server no longer knows it,
// or wants it re-prepared. Both come before the procedure runs.
bool isStaleStatement(int number)
{
    return number == ER_NEED_REPREPARE || number == ER_UNKNOWN_STMT_HANDLER;
}

bool inTransaction(MYSQL* db)
{
    unsigned int status = 0;
    if (mariadb_get_infov(db, MARIADB_CONNECTION_SERVER_STATUS, &status)) return false;
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

// Ends whatever transaction a conflict left open on the session; nothing of the program's is
// open when this runs (the call owned its transaction), so only the aborted one goes.
void endAbortedTransaction(MYSQL* db)
{
    if (mysql_query(db, "ROLLBACK") == 0) {
        if (MYSQL_RES* r = mysql_store_result(db)) mysql_free_result(r);
    }
}

ConflictRetryPolicy& retryPolicy()
{
    static ConflictRetryPolicy p;
    return p;
}

std::atomic<long long>& retryCounter()
{
    static std::atomic<long long> n{0};
    return n;
}

// A cluster node's last committed write set (wsrep_last_committed); -1 off a cluster.
long long clusterCommitted(MYSQL* db)
{
    if (mysql_query(db, "SHOW STATUS LIKE 'wsrep_last_committed'") != 0) return -1;
    MYSQL_RES* r = mysql_store_result(db);
    if (!r) return -1;
    long long v = -1;
    if (MYSQL_ROW row = mysql_fetch_row(r); row && row[1]) v = std::atoll(row[1]);
    mysql_free_result(r);
    return v;
}

// The conflicts of one call or transaction that count towards giving up. On a cluster node a
// conflict lost while the node went on committing (its last committed write set moved since the
// previous conflict) was lost to work that went on, not to a stall: it does not count, up to ten
// times the tries, so that a numbering never gives up while the cluster works. A lock wait that
// timed out always counts.
class ConflictCount {
public:
    // Called after a conflict (the session's transaction already ended): whether this one counts.
    void add(MYSQL* db, bool lockWait)
    {
        const long long seen = lockWait ? -1 : clusterCommitted(db);
        const bool movedOn = seen > 0 && m_seen > 0 && seen > m_seen && ++m_movedOn < 10 * retryPolicy().tries;
        if (seen > 0) m_seen = seen;
        if (!movedOn) ++m_counted;
    }
    int counted() const { return m_counted; }

private:
    int m_counted = 0;
    int m_movedOn = 0;
    long long m_seen = -1;
};

// A short random pause before running conflicting work again, so that two workstations that
// collided do not collide again in step; it grows with each try.
void conflictPause(int attempt)
{
    const ConflictRetryPolicy& p = retryPolicy();
    const int hi = std::max(p.minDelayMs + 1, p.maxDelayMs * (attempt + 1) / std::max(1, p.tries));
    QThread::msleep(unsigned(QRandomGenerator::global()->bounded(p.minDelayMs, hi + 1)));
}

// Executes a prepared statement with its arguments bound. The first ordinary result set goes
// into the returned recordset when wantRows; the output parameters' row (a result set of its
// own that the server flags) into *outputs when given; everything else is read and dropped.
Recordset runStatement(MYSQL* db, MYSQL_STMT* st, InputBinds& in, bool wantRows, QVariantList* outputs)
{
    if (mysql_stmt_param_count(st) != static_cast<unsigned long>(in.binds.size()))
        throw DbError(1318, QStringLiteral("Cantidad de argumentos incorrecta."));
    if (!in.binds.empty() && mysql_stmt_bind_param(st, in.binds.data())) stmtFail(st);
    if (mysql_stmt_execute(st)) stmtFail(st);

    Recordset rs;
    rs.open({}, {});
    bool got = false;
    for (;;) {
        // The connection's count, not the statement's: a statement executed again keeps the
        // column count of its last result set when this execution returns none.
        if (mysql_field_count(db) > 0) {
            const bool outParams = db->server_status & SERVER_PS_OUT_PARAMS;
            // Every result set is read whole, also those that nobody wants: a failure while
            // the server produces their rows must reach the caller, not pass for success.
            if (mysql_stmt_store_result(st)) stmtFail(st);
            if (outParams ? outputs != nullptr : (wantRows && !got)) {
                if (outParams) {
                    Recordset o;
                    fetchInto(st, o);
                    outputs->clear();
                    for (int c = 0; c < o.fieldCount(); ++c) *outputs << (o.RecordCount() ? o.at(0, c) : QVariant());
                } else {
                    fetchInto(st, rs);
                    got = true;
                }
            }
            mysql_stmt_free_result(st);
        }
        const int r = mysql_stmt_next_result(st);
        if (r == -1) break;
        if (r > 0) stmtFail(st);
    }
    return rs;
}

MYSQL_STMT* prepareStatement(MYSQL* db, const QString& sql)
{
    MYSQL_STMT* st = mysql_stmt_init(db);
    if (!st) throw DbError(int(mysql_errno(db)), QString::fromUtf8(mysql_error(db)));
    const QByteArray q = sql.toUtf8();
    if (mysql_stmt_prepare(st, q.constData(), static_cast<unsigned long>(q.size()))) {
        const DbError e(int(mysql_stmt_errno(st)), QString::fromUtf8(mysql_stmt_error(st)));
        mysql_stmt_close(st);
        throw e;
    }
    return st;
}

// A saving call and the key it reached the server with (see sendSaveKey).
struct SaveKey {
    QByteArray fingerprint; // the procedure and its arguments
    QByteArray key;
};

// What a connection keeps of its session beyond the client library's handle: how to open it
// again, whether it was lost (and by which error), and the statements a new session runs first.
// It also keeps the keys of the saving calls whose answer was lost (outlasting the session, so
// that the same call sent again on a new one finds what the first stored), and those made inside
// the program's transaction now running (lost with its commit when the session goes).
struct SessionState {
    ConnectionSettingsType settings;
    bool opened = false;
    std::unique_ptr<DbError> lost;
    QStringList setup;
    std::deque<SaveKey> lostSaves; // oldest first
    std::vector<SaveKey> heldSaves;
    // The saves of the SaveGroup now open on the connection (none open: no list), and whether the
    // answer of one of them was lost.
    std::optional<std::vector<SaveKey>> groupSaves;
    bool groupLost = false;
    // On a cluster node: when the session last checked it works through the node the
    // workstations write through (Connection::followClusterWriter), and whether it was on it
    // (else it works through another for now, and checks again soon).
    bool clusterNode = false;
    bool onClusterWriter = true;
    qint64 writerCheckedMs = 0;
    // On a cluster: the node the session works on (its client address as the group lists it),
    // the node each server given led to when the session entered by it, and the node the session
    // was lost on when that node had left its group (1047, as a node shutting down answers). The
    // next session is opened through the other nodes first: a node shutting down still accepts a
    // connection and drops it a second later, and the others list it until it is gone.
    QString node;
    QHash<QString, QString> entryNodes;
    QString nodeLeft;
    // Whether the session's reads now wait for the node to apply what the group committed before
    // them (wsrep_sync_wait): a wait the node bounds, answered as a timeout when it runs out.
    bool causalReads = false;
};

// Saves whose answers may be lost and sent again, kept per connection; a clerk retries the last
// few, never dozens.
constexpr size_t kLostSavesKept = 32;

// Calls that store documents: the procedures that add or set them. Each carries a save key.
bool isSavingCall(const QString& procedure)
{
    return procedure.startsWith(QLatin1String("add"), Qt::CaseInsensitive)
           || procedure.startsWith(QLatin1String("set"), Qt::CaseInsensitive);
}

// The procedure and every argument, typed: two calls agree only when they would store the same.
QByteArray callFingerprint(const QString& procedure, const QVariantList& args)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(procedure.toUtf8());
    for (const QVariant& v : args) {
        const int type = v.isValid() ? v.metaType().id() : 0;
        h.addData(QByteArray::number(type) + (v.isNull() ? QByteArrayLiteral("\x01n") : QByteArrayLiteral("\x01v")));
        QByteArray value;
        if (v.metaType() == QMetaType::fromType<Currency>()) value = v.value<Currency>().toString().toLatin1();
        else if (type == QMetaType::QByteArray) value = v.toByteArray();
        else if (type == QMetaType::Double || type == QMetaType::Float) value = QByteArray::number(v.toDouble(), 'g', 17);
        else value = v.toString().toUtf8();
        h.addData(QByteArray::number(value.size()) + '\x02' + value);
    }
    return h.result();
}

// The key of a saving call: the one its lost earlier sending reached the server with, else a new one.
SaveKey saveKeyFor(SessionState& st, const QString& procedure, const QVariantList& args)
{
    SaveKey k{callFingerprint(procedure, args), {}};
    for (auto it = st.lostSaves.begin(); it != st.lostSaves.end(); ++it)
        if (it->fingerprint == k.fingerprint) {
            k.key = it->key;
            st.lostSaves.erase(it);
            return k;
        }
    k.key = QUuid::createUuid().toByteArray(QUuid::Id128);
    return k;
}

void rememberLostSave(SessionState& st, SaveKey k, size_t kept = kLostSavesKept)
{
    st.lostSaves.push_back(std::move(k));
    while (st.lostSaves.size() > std::max(kept, kLostSavesKept)) st.lostSaves.pop_front();
}

// Sets the call's save key on the session, right before its CALL: the saving procedures record
// under it what they stored (db/procedures/shared/guardados.sql). The key is hexadecimal, ours.
void sendSaveKey(MYSQL* db, const QByteArray& key)
{
    const QByteArray sql = QByteArrayLiteral("SET @qvClaveGuardado = '") + key + '\'';
    if (mysql_real_query(db, sql.constData(), static_cast<unsigned long>(sql.size())))
        throw DbError(int(mysql_errno(db)), QString::fromUtf8(mysql_error(db)));
}

// Each connection's state by its address, for the free functions of the data layer.
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}
std::unordered_map<const Connection*, SessionState*>& registry()
{
    static std::unordered_map<const Connection*, SessionState*> r;
    return r;
}
SessionState* stateOf(const Connection& c)
{
    std::lock_guard<std::mutex> g(registryMutex());
    const auto it = registry().find(&c);
    return it == registry().end() ? nullptr : it->second;
}

// The connection whose work runInTransaction runs in this thread, and the first error that
// work met (kept even when the work caught it itself).
thread_local const Connection* t_held = nullptr;
thread_local std::unique_ptr<DbError> t_heldError;

// Lock waits that timed out, within the conflict tries: each already waited the server's lock
// wait timeout, and three outlast the server's idle-transaction timeout.
constexpr int kLockWaitTries = 3;

ConnectionTimeouts& timeoutsSetting()
{
    static ConnectionTimeouts t;
    return t;
}

std::atomic<quint64>& unreachableFailures()
{
    static std::atomic<quint64> n{0};
    return n;
}

// A node that could not apply in time what the group committed before a read of a session with
// causality waits ends the read with a lock wait timeout (the node's repl.causal_read_timeout): it
// is no conflict to run again, but a read that cannot be answered now.
DbError causalTimeoutOr(const SessionState& st, const DbError& e)
{
    if (e.number() == ER_LOCK_WAIT_TIMEOUT && st.causalReads && st.clusterNode)
        return DbError(ER_STATEMENT_TIMEOUT, causalReadTimeoutMessage());
    return e;
}

// Every error of a connection's statements passes here: a lost session is closed and
// remembered, its error given the Spanish text; inside held work the first error is kept.
[[noreturn]] void raiseError(const Connection& c, MYSQL*& db, SessionState& st, const std::function<void()>& clearCache,
                             const DbError& failure)
{
    const DbError e = causalTimeoutOr(st, failure);
    if (e.number() == ER_STATEMENT_TIMEOUT && failure.number() == ER_LOCK_WAIT_TIMEOUT) {
        if (t_held == &c && !t_heldError) t_heldError = std::make_unique<DbError>(e);
        throw e;
    }
    if (isConnectionLost(e.number())) {
        // The session and everything prepared on it are gone (or sit on a cluster node that
        // left its group); the next call opens a new one, on the next node in step.
        clearCache();
        if (db) { mysql_close(db); db = nullptr; }
        if (!st.lost) {
            st.lost = std::make_unique<DbError>(e.number(), connectionLostMessage());
            st.nodeLeft = nodeLeftItsGroup(e.number()) ? st.node : QString();
        }
        if (t_held == &c && !t_heldError) t_heldError = std::make_unique<DbError>(*st.lost);
        ++unreachableFailures();
        throw DbError(*st.lost);
    }
    const DbError shown(e.number(), serverErrorText(e.number(), e.description()));
    if (t_held == &c && !t_heldError) t_heldError = std::make_unique<DbError>(shown);
    throw shown;
}

// Before any statement: a session lost earlier opens again (once), or its error is thrown.
void ensureSession(Connection& c, SessionState& st)
{
    if (st.lost) {
        // Inside a transaction the program holds, a new session would not hold its work: the
        // work fails with the error that lost it. Elsewhere the session opens again, once.
        if (t_held == &c || !st.opened) {
            ++unreachableFailures();
            throw DbError(*st.lost);
        }
        const DbError original = *st.lost;
        try {
            c.open(st.settings);
        } catch (const DbError&) {
            st.lost = std::make_unique<DbError>(original);
            st.opened = true;
            ++unreachableFailures();
            throw DbError(original);
        }
    }
    if (!c.handle()) throw DbError(3709, QStringLiteral("La conexión con la base de datos no está abierta."));
    if (st.clusterNode && t_held != &c && !st.groupSaves) c.followClusterWriter();
}

struct StmtKey {
    QString name;
    int argc;
    bool operator==(const StmtKey& o) const { return argc == o.argc && name == o.name; }
};
size_t qHash(const StmtKey& k, size_t seed = 0) { return qHashMulti(seed, k.name, k.argc); }

} // namespace

// A deadlock, or on a cluster a transaction that lost certification against another node's: the
// server has rolled the whole transaction back. A lock wait that timed out: the statement was
// undone and the work gives way (the procedures and runInTransaction roll the rest back). Either
// way the same work may run again from its start.
bool isConflict(int number)
{
    // 1467: a bulk insert that lost a deadlock while waiting for a table's auto-increment lock
    // is answered with this number instead of 1213; its transaction is rolled back all the same.
    return number == ER_LOCK_DEADLOCK || number == ER_LOCK_WAIT_TIMEOUT || number == ER_AUTOINC_READ_FAILED;
}

bool nodeLeftItsGroup(int number)
{
    // 1047: a cluster node that left its group (or has not joined it yet) refuses every
    // statement. 1180: a commit it could not replicate, out of the group ("Error while appending
    // streaming replication fragment (provider status: Not connected to Primary Component)"; the
    // transaction was rolled back). 1053: a server shutting down ends the statements in flight.
    return number == ER_UNKNOWN_COM_ERROR || number == ER_ERROR_DURING_COMMIT || number == ER_SERVER_SHUTDOWN;
}

bool isConnectionLost(int number)
{
    // The errors of a node leaving its group, and a statement the group's library interrupted
    // (1317) while it did: the work goes on through another node, as after a lost server.
    return number == CR_SERVER_LOST || number == CR_SERVER_GONE_ERROR || number == ER_CONNECTION_KILLED
           || number == ER_QUERY_INTERRUPTED || nodeLeftItsGroup(number);
}

QString causalReadTimeoutMessage()
{
    return QStringLiteral("El servidor de base de datos no pudo ponerse al día con lo último guardado en unos segundos "
                          "(un nodo del grupo está atrasado o detenido). Lo ingresado se conserva: intente de nuevo en "
                          "un momento y, si el problema continúa, consulte al administrador.");
}

QString serverErrorText(int number, const QString& serverText)
{
    if (isConnectionLost(number)) return connectionLostMessage();
    switch (number) {
    case ER_ACCESS_DENIED_ERROR:
        return QStringLiteral("Usuario o contraseña incorrectos.");
    case ER_DBACCESS_DENIED_ERROR:
        return QStringLiteral("El usuario no tiene acceso a la base de datos de la empresa; consulte al administrador.");
    case ER_BAD_DB_ERROR:
        return QStringLiteral("La base de datos indicada en Quelvorant.ini no existe en el servidor.");
    case ER_CON_COUNT_ERROR: case ER_TOO_MANY_USER_CONNECTIONS: case ER_USER_LIMIT_REACHED:
        return QStringLiteral("El servidor de base de datos no admite más conexiones en este momento; "
                              "intente de nuevo en unos minutos.");
    case ER_HOST_IS_BLOCKED: case ER_HOST_NOT_PRIVILEGED:
        return QStringLiteral("Este equipo no tiene permitido conectarse al servidor de base de datos; "
                              "consulte al administrador.");
    case ER_LOCK_DEADLOCK: case ER_LOCK_WAIT_TIMEOUT: case ER_AUTOINC_READ_FAILED:
        return QStringLiteral("La operación chocó varias veces con la de otro puesto y no se completó. "
                              "Lo ingresado se conserva: intente de nuevo.");
    default:
        break;
    }
    if (number == CR_CONNECTION_ERROR || number == CR_CONN_HOST_ERROR || number == CR_UNKNOWN_HOST
        || number == CR_IPSOCK_ERROR)
        return QStringLiteral("No se pudo conectar con el servidor de base de datos. Verifique que el servidor "
                              "esté en marcha y la red, o consulte al administrador.");
    // Every other failure of the client library speaks English only.
    if ((number >= CR_MIN_ERROR && number <= CR_MAX_ERROR) || (number >= 5000 && number < 6000))
        return QStringLiteral("Falló la comunicación con el servidor de base de datos (código %1). Lo ingresado "
                              "se conserva: intente de nuevo y, si el problema continúa, consulte al administrador.")
            .arg(number);
    // The server's own texts come in Spanish (every session asks for them); a procedure's refusal
    // is its own text.
    return serverText;
}

quint64 serverUnreachableFailures() { return unreachableFailures().load(); }

QString connectionLostMessage()
{
    return QStringLiteral("Se perdió la conexión con el servidor de base de datos. Lo ingresado se conserva: "
                          "intente de nuevo y, si el problema continúa, verifique la red o consulte al administrador.");
}

QString connectionLostAfterSaveMessage(const QString& stored)
{
    return QStringLiteral("Se guardó %1 y después se perdió la conexión con el servidor de base de datos: lo guardado "
                          "queda guardado y el formulario se limpió, no lo cargue de nuevo. Si el problema continúa, "
                          "verifique la red o consulte al administrador.")
        .arg(stored);
}

void runAfterSave(const QString& stored, const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        const int n = e.number();
        if (!isConnectionLost(n) && !(n >= CR_MIN_ERROR && n <= CR_MAX_ERROR)) throw;
        throw DbError(n, connectionLostAfterSaveMessage(stored));
    }
}

ConnectionSettingsType& ConnectionSettings()
{
    static ConnectionSettingsType s;
    return s;
}

// Least recently used first out; the statements belong to the connection's current session.
struct Connection::StatementCache {
    struct Entry {
        StmtKey key;
        MYSQL_STMT* st;
    };
    std::list<Entry> lru; // most recently used first
    QHash<StmtKey, std::list<Entry>::iterator> index;
    int limit = DefaultStatementCacheLimit;
    SessionState state;

    MYSQL_STMT* find(const StmtKey& key)
    {
        const auto it = index.constFind(key);
        if (it == index.constEnd()) return nullptr;
        lru.splice(lru.begin(), lru, *it);
        return (*it)->st;
    }
    void insert(const StmtKey& key, MYSQL_STMT* st)
    {
        lru.push_front(Entry{key, st});
        index.insert(key, lru.begin());
        trim();
    }
    void trim()
    {
        while (int(lru.size()) > limit) {
            index.remove(lru.back().key);
            mysql_stmt_close(lru.back().st);
            lru.pop_back();
        }
    }
    // Closing a statement also reads whatever the server still had to send for it.
    void drop(MYSQL_STMT* st)
    {
        for (auto it = lru.begin(); it != lru.end(); ++it)
            if (it->st == st) {
                index.remove(it->key);
                lru.erase(it);
                break;
            }
        mysql_stmt_close(st);
    }
    void clear()
    {
        for (Entry& e : lru) mysql_stmt_close(e.st);
        lru.clear();
        index.clear();
    }
};

Connection::Connection() : m_cache(std::make_unique<StatementCache>())
{
    std::lock_guard<std::mutex> g(registryMutex());
    registry()[this] = &m_cache->state;
}

Connection::~Connection()
{
    close();
    std::lock_guard<std::mutex> g(registryMutex());
    registry().erase(this);
}

void Connection::close()
{
    m_cache->clear();
    if (m_db) { mysql_close(m_db); m_db = nullptr; }
    m_cache->state.opened = false;
    m_cache->state.lost.reset();
}

void Connection::setStatementCacheLimit(int limit)
{
    m_cache->limit = std::max(1, limit);
    m_cache->trim();
}

int Connection::statementCacheLimit() const { return m_cache->limit; }
int Connection::cachedStatementCount() const { return int(m_cache->lru.size()); }

void Connection::fail()
{
    raiseError(*this, m_db, m_cache->state, [this] { m_cache->clear(); },
               DbError(int(mysql_errno(m_db)), QString::fromUtf8(mysql_error(m_db))));
}

namespace {

// What a server says of its place in its cluster. A node that is joining, or lost its group,
// answers but must not take work (wsrep_ready OFF); one in the group may still be catching up
// (Joined) or giving a joining node its state (Donor/Desynced): only a node in step with the
// others (wsrep_local_state 4, Synced) is chosen to enter by or to write through.
enum class NodeState { NotCluster, Synced, Donor, NotReady };

NodeState nodeState(MYSQL* db)
{
    // A node out of its group may refuse even these reads (1047): not ready either.
    bool refused = false;
    const auto readOne = [db, &refused](const char* sql, int column) -> std::optional<QByteArray> {
        if (mysql_query(db, sql) != 0) {
            if (mysql_errno(db) == ER_UNKNOWN_COM_ERROR) refused = true;
            return std::nullopt;
        }
        MYSQL_RES* res = mysql_store_result(db);
        if (!res) return std::nullopt;
        std::optional<QByteArray> v;
        if (MYSQL_ROW row = mysql_fetch_row(res); row && row[column]) v = QByteArray(row[column]);
        mysql_free_result(res);
        return v;
    };
    const std::optional<QByteArray> on = readOne("SELECT @@wsrep_on", 0);
    if (refused) return NodeState::NotReady;
    if (!on || *on == "0") return NodeState::NotCluster;
    const std::optional<QByteArray> ready = readOne("SHOW STATUS LIKE 'wsrep_ready'", 1);
    if (!ready || ready->compare("ON", Qt::CaseInsensitive) != 0) return NodeState::NotReady;
    const std::optional<QByteArray> state = readOne("SHOW STATUS LIKE 'wsrep_local_state'", 1);
    if (state && *state == "4") return NodeState::Synced;
    if (state && *state == "2") return NodeState::Donor;
    return NodeState::NotReady;
}

} // namespace

namespace {

// An address with its own port: "host:port" or "[IPv6]:port" (as the SERVER setting and a
// cluster's wsrep_incoming_addresses write them); none when it names no port.
std::optional<ServerAddress> memberAddress(const QString& member)
{
    const QString e = member.trimmed();
    QString host, port;
    if (e.startsWith(QLatin1Char('['))) {
        const int close = e.indexOf(QStringLiteral("]:"));
        if (close < 0) return std::nullopt;
        host = e.mid(1, close - 1);
        port = e.mid(close + 2);
    } else {
        const int colon = e.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0 || e.count(QLatin1Char(':')) != 1) return std::nullopt;
        host = e.left(colon);
        port = e.mid(colon + 1);
    }
    bool ok = false;
    const unsigned p = port.toUInt(&ok);
    if (!ok || p == 0 || p > 65535 || host.isEmpty()) return std::nullopt;
    return ServerAddress{host, p};
}

} // namespace

QList<ServerAddress> parseServerList(const QString& servers, const QString& defaultPort)
{
    bool portOk = false;
    const unsigned port = defaultPort.trimmed().toUInt(&portOk);
    QList<ServerAddress> out;
    for (const QString& item : servers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString e = item.trimmed();
        if (e.isEmpty()) continue;
        // "host:port" names its own port; a socket path and a bare IPv6 address are taken whole.
        const std::optional<ServerAddress> own = e.startsWith(QLatin1Char('/')) ? std::nullopt : memberAddress(e);
        out << own.value_or(ServerAddress{e, portOk ? port : 0u});
    }
    return out;
}

namespace {

// How a workstation's session is opened on one server: its time limits, character set and the
// statement every session starts with.
struct OpenOptions {
    unsigned connectTimeout = 0, readTimeout = 0, writeTimeout = 0;
    QByteArray init, user, pass, base;
};

// A session on one server, or the server's refusal (with its Spanish text where it has one).
MYSQL* connectTo(const ServerAddress& a, const OpenOptions& o, std::unique_ptr<DbError>& failed)
{
    MYSQL* db = mysql_init(nullptr);
    if (!db) throw DbError(2008, QStringLiteral("Memoria insuficiente para abrir la conexión"));
    mysql_optionsv(db, MYSQL_OPT_CONNECT_TIMEOUT, &o.connectTimeout);
    mysql_optionsv(db, MYSQL_OPT_READ_TIMEOUT, &o.readTimeout);
    mysql_optionsv(db, MYSQL_OPT_WRITE_TIMEOUT, &o.writeTimeout);
    mysql_optionsv(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_optionsv(db, MYSQL_INIT_COMMAND, o.init.constData());
    const QByteArray host = a.host.toUtf8();
    const bool socket = host.startsWith('/');
    if (mysql_real_connect(db, socket ? nullptr : host.constData(), o.user.constData(), o.pass.constData(),
                           o.base.isEmpty() ? nullptr : o.base.constData(), a.port, socket ? host.constData() : nullptr,
                           CLIENT_MULTI_RESULTS))
        return db;
    const int number = int(mysql_errno(db));
    failed = std::make_unique<DbError>(number, serverErrorText(number, QString::fromUtf8(mysql_error(db))));
    mysql_close(db);
    return nullptr;
}

// The rows of a status or variable read, first column to second; empty when the read failed.
QHash<QByteArray, QByteArray> readPairs(MYSQL* db, const char* sql)
{
    QHash<QByteArray, QByteArray> out;
    if (mysql_query(db, sql) != 0) return out;
    MYSQL_RES* res = mysql_store_result(db);
    if (!res) return out;
    while (MYSQL_ROW row = mysql_fetch_row(res))
        if (row[0]) out.insert(QByteArray(row[0]).toLower(), row[1] ? QByteArray(row[1]) : QByteArray());
    mysql_free_result(res);
    return out;
}

// Addresses a working session could not reach as the node its cluster writes through (a node's
// own client address behind a network the workstation does not see): for a minute a working
// session does not wait for that connection again. A session being opened always tries the node
// the workstations write through: a failure a minute ago never sends it to another.
struct Unreached {
    std::mutex lock;
    QHash<QString, qint64> since; // user@address -> when it failed
};
Unreached& unreached()
{
    static Unreached u;
    return u;
}
const qint64 kUnreachedMs = 60000;

bool recentlyUnreached(const QString& key)
{
    Unreached& u = unreached();
    std::lock_guard<std::mutex> g(u.lock);
    const auto it = u.since.constFind(key);
    return it != u.since.constEnd() && QDateTime::currentMSecsSinceEpoch() - *it < kUnreachedMs;
}

void noteUnreached(const QString& key, bool failed)
{
    Unreached& u = unreached();
    std::lock_guard<std::mutex> g(u.lock);
    if (failed) u.since.insert(key, QDateTime::currentMSecsSinceEpoch());
    else u.since.remove(key);
}

// The first column of the first row of a call of the cluster's writer row, its argument bound;
// none when the call failed (*error: the server's number), as on a database without that row.
std::optional<QString> callWriterRow(MYSQL* db, const char* sql, const QVariantList& args, int* error = nullptr)
{
    MYSQL_STMT* st = nullptr;
    try {
        st = prepareStatement(db, QString::fromLatin1(sql));
        InputBinds in(args);
        const Recordset rs = runStatement(db, st, in, true, nullptr);
        mysql_stmt_close(st);
        return rs.RecordCount() ? rs.at(0, 0).toString().trimmed() : QString();
    } catch (const DbError& e) {
        if (st) mysql_stmt_close(st);
        if (error) *error = e.number();
        return std::nullopt;
    }
}

// What a session reads of its node's cluster: whether it is a node and in its group, the group's
// client addresses in the workstations' order (clusterWriterOrder), the node's own, and the node
// the workstations write through (vel_clusterescritor).
struct ClusterView {
    bool cluster = false;
    bool ready = false;
    bool ownSynced = false;
    QStringList order;
    QString own;
    QString named;
    bool namedKnown = false; // the database keeps the writer's row
};

ClusterView readClusterView(MYSQL* db)
{
    ClusterView v;
    const QHash<QByteArray, QByteArray> vars =
        readPairs(db, "SHOW VARIABLES WHERE Variable_name IN ('wsrep_on', 'wsrep_node_incoming_address')");
    v.cluster = vars.value("wsrep_on").compare("ON", Qt::CaseInsensitive) == 0;
    if (!v.cluster) return v;
    const QHash<QByteArray, QByteArray> status = readPairs(
        db, "SHOW STATUS WHERE Variable_name IN ('wsrep_incoming_addresses', 'wsrep_local_index', 'wsrep_ready', 'wsrep_local_state')");
    // A node out of its group knows only itself: its sessions fail and open again elsewhere.
    v.ready = status.value("wsrep_ready").compare("ON", Qt::CaseInsensitive) == 0;
    if (!v.ready) return v;
    v.ownSynced = status.value("wsrep_local_state") == "4";
    const QStringList members = QString::fromUtf8(status.value("wsrep_incoming_addresses")).split(QLatin1Char(','));
    v.order = clusterWriterOrder(members);
    // The node's own address: the one it was given when the members list it, else its place in
    // that list (a node left to find its own, "AUTO", is listed under the address it found).
    v.own = QString::fromUtf8(vars.value("wsrep_node_incoming_address")).trimmed();
    bool indexOk = false;
    const int index = status.value("wsrep_local_index").toInt(&indexOk);
    bool listed = false;
    for (const QString& m : members) listed = listed || m.trimmed() == v.own;
    if (!listed && indexOk && index >= 0 && index < members.size()) v.own = members.at(index).trimmed();
    // A login calls the procedure; the report account, which calls none, reads the row itself.
    std::optional<QString> named = callWriterRow(db, "CALL getClusterEscritor()", {});
    if (!named) named = callWriterRow(db, "SELECT IFNULL(MAX(cesDireccion), '') FROM vel_clusterescritor", {});
    if (named) {
        v.namedKnown = true;
        v.named = *named;
    }
    return v;
}

enum class Reach { Reached, NotInStep, Unreachable };

// A session on a member of the group, when it answers and is in step (Synced, or also giving a
// joining node its state when donorOk); an address a working session failed to reach a minute
// ago is not waited for again (`open`: the session is being opened, and tries it).
MYSQL* connectMember(const QString& member, const OpenOptions& o, bool open, bool donorOk, Reach* reach = nullptr)
{
    const std::optional<ServerAddress> at = memberAddress(member);
    const QString key = QString::fromUtf8(o.user) + QLatin1Char('@') + member;
    if (reach) *reach = Reach::Unreachable;
    if (!at || (!open && recentlyUnreached(key))) return nullptr;
    std::unique_ptr<DbError> failed;
    MYSQL* other = connectTo(*at, o, failed);
    noteUnreached(key, !other);
    if (!other) return nullptr;
    const NodeState state = nodeState(other);
    if (state == NodeState::Synced || (donorOk && state == NodeState::Donor)) {
        if (reach) *reach = Reach::Reached;
        return other;
    }
    if (reach) *reach = Reach::NotInStep;
    mysql_close(other);
    return nullptr;
}

// Where a session goes: a new session on another node (null: it stays), and whether it is then on
// the node the workstations write through (otherwise it works through another for now, and checks
// again soon).
struct WriterChoice {
    MYSQL* session = nullptr;
    bool onWriter = true;
    QString node;    // the node of the session it leaves the workstation on (new or db)
    QString entered; // db's own node
};


// On a cluster node in step, the node session db is to write through. Every workstation writes
// through the node vel_clusterescritor names while that node is in the group and answers (also
// while it gives a joining node its state, which with a state transfer that does not block it
// costs the workstations nothing, and moving every one of them at once is not possible): a node
// that comes back into the group takes nobody back, and a new session goes where the working ones
// are. When that node has left the group or is out of step, or none is named, the first node in
// clusterWriterOrder in step (Synced) is named in its place, by the first session that finds it
// so (setClusterEscritor, one compare-and-set on the server), and every other follows the name.
// A workstation that cannot reach a named node still in the group works meanwhile through the
// first other one in step, without naming it. `open` says whether db is a session being opened;
// `left`, a node the workstation's last session found gone from its group, which is not tried
// again (the others may still list it a moment): as a node out of step.
WriterChoice clusterWriterForView(MYSQL* db, const ClusterView& v, const OpenOptions& o, bool open, const QString& left);

WriterChoice clusterWriterFor(MYSQL* db, const OpenOptions& o, bool open, bool* clusterNode = nullptr,
                              const QString& left = {})
{
    const ClusterView v = readClusterView(db);
    if (clusterNode) *clusterNode = v.cluster;
    WriterChoice c = clusterWriterForView(db, v, o, open, left);
    c.entered = v.own;
    if (c.node.isEmpty()) c.node = v.own;
    return c;
}

WriterChoice clusterWriterForView(MYSQL* db, const ClusterView& v, const OpenOptions& o, bool open, const QString& left)
{
    if (!v.cluster || !v.ready) return {};
    const bool namedListed = v.namedKnown && !v.named.isEmpty() && v.order.contains(v.named);
    bool nameAnother = !namedListed;
    const bool passBy = !left.isEmpty() && left != v.own;
    if (namedListed) {
        if (v.named == v.own) return {};
        Reach reach = Reach::Unreachable;
        if (passBy && v.named == left) reach = Reach::NotInStep;
        else if (MYSQL* w = connectMember(v.named, o, open, true, &reach)) return {w, true, v.named, {}};
        nameAnother = reach == Reach::NotInStep;
    }
    // The first node in order in step, past the named one.
    MYSQL* candidate = nullptr;
    QString chosen;
    for (const QString& member : v.order) {
        if (namedListed && member == v.named) continue;
        if (passBy && member == left) continue;
        if (member == v.own) {
            if (!v.ownSynced) continue;
            chosen = member;
            break;
        }
        if (MYSQL* c = connectMember(member, o, open, false)) {
            candidate = c;
            chosen = member;
            break;
        }
    }
    if (chosen.isEmpty()) return {nullptr, false, {}, {}};
    if (!nameAnother) return {candidate, false, chosen, {}};
    if (!v.namedKnown) return {candidate, true, chosen, {}}; // a database without the writer's row: the order alone
    // Named on the chosen node itself: the server names only the node it runs on.
    MYSQL* on = candidate ? candidate : db;
    std::optional<QString> named;
    for (int attempt = 0; attempt < 5 && !named; ++attempt) {
        int error = 0;
        named = callWriterRow(on, "CALL setClusterEscritor(?)", {v.named}, &error);
        // Two sessions naming a node at once through two nodes: one loses certification, and reads
        // the other's name when it tries again.
        if (!named && error != ER_LOCK_DEADLOCK) break;
    }
    const QString now = named.value_or(QString());
    if (now == chosen) return {candidate, true, chosen, {}};
    // Another session named another node first: every session follows it.
    if (!now.isEmpty() && now != v.named && v.order.contains(now)) {
        if (now == v.own) {
            if (candidate) mysql_close(candidate);
            return {};
        }
        if (MYSQL* w = connectMember(now, o, open, true)) {
            if (candidate) mysql_close(candidate);
            return {w, true, now, {}};
        }
    }
    return {candidate, false, chosen, {}};
}

OpenOptions openOptions(const ConnectionSettingsType& s)
{
    // A silent network fails a call after these, instead of hanging the workstation.
    const ConnectionTimeouts t = connectionTimeouts();
    OpenOptions o;
    o.connectTimeout = unsigned(std::max(1, t.connectSeconds));
    o.readTimeout = unsigned(std::max(1, t.readSeconds));
    o.writeTimeout = unsigned(std::max(1, t.writeSeconds));
    // Strict mode on every session, whatever the server's own setting; the server's own error
    // texts in Spanish, since some of them reach the clerk.
    o.init = QByteArrayLiteral("SET SESSION sql_mode = '") + kSqlModePrograma + "', lc_messages = 'es_ES'";
    o.user = s.user.toUtf8();
    o.pass = s.password.toUtf8();
    o.base = s.database.toUtf8();
    return o;
}

} // namespace

QStringList clusterWriterOrder(const QStringList& incomingAddresses)
{
    struct Member {
        QString text;
        QHostAddress ip;
        QString host;
        unsigned port;
    };
    QList<Member> list;
    QSet<QString> seen;
    for (const QString& item : incomingAddresses) {
        const QString e = item.trimmed();
        if (e.isEmpty() || seen.contains(e)) continue;
        const std::optional<ServerAddress> a = memberAddress(e);
        // A node without a client address of its own ("AUTO" unresolved, a wildcard) is not one
        // to connect to.
        if (!a) continue;
        const QHostAddress ip(a->host);
        if (ip == QHostAddress::AnyIPv4 || ip == QHostAddress::AnyIPv6) continue;
        seen.insert(e);
        list << Member{e, ip, a->host.toLower(), a->port};
    }
    // IPv4 addresses, then IPv6, then host names.
    const auto kind = [](const Member& m) {
        return m.ip.protocol() == QAbstractSocket::IPv4Protocol ? 0 : m.ip.protocol() == QAbstractSocket::IPv6Protocol ? 1 : 2;
    };
    std::sort(list.begin(), list.end(), [&kind](const Member& x, const Member& y) {
        const int kx = kind(x), ky = kind(y);
        if (kx != ky) return kx < ky;
        if (kx == 0 && x.ip.toIPv4Address() != y.ip.toIPv4Address()) return x.ip.toIPv4Address() < y.ip.toIPv4Address();
        if (kx == 1) {
            const Q_IPV6ADDR a = x.ip.toIPv6Address(), b = y.ip.toIPv6Address();
            const int c = std::memcmp(a.c, b.c, sizeof a.c);
            if (c != 0) return c < 0;
        }
        if (kx == 2 && x.host != y.host) return x.host < y.host;
        return x.port < y.port;
    });
    QStringList out;
    for (const Member& m : list) out << m.text;
    return out;
}

void Connection::open(const ConnectionSettingsType& s)
{
    const ConnectionSettingsType keep = s; // s may be the state's own settings
    SessionState& st = m_cache->state;
    // A session opened again after one was lost on a node that left its group: the servers given
    // that led to that node are tried last.
    const QString left = st.lost ? st.nodeLeft : QString();
    close();
    QList<ServerAddress> servers = parseServerList(s.server, s.port);
    const auto entryKey = [](const ServerAddress& a) { return a.host + QLatin1Char(':') + QString::number(a.port); };
    if (!left.isEmpty())
        std::stable_partition(servers.begin(), servers.end(),
                              [&](const ServerAddress& a) { return st.entryNodes.value(entryKey(a)) != left; });
    if (servers.isEmpty())
        throw DbError(2005, QStringLiteral("No se indicó el servidor de base de datos (clave SERVER de Quelvorant.ini)."));
    const OpenOptions o = openOptions(s);
    // With several servers (the nodes of a cluster) the first one that answers and is in step
    // with the others lets the workstation in; the next ones take over when it stops.
    MYSQL* db = nullptr;
    std::unique_ptr<DbError> failed;
    // A node giving a joining node its state lets the workstation in only when none given is in
    // step (the others joining or stopped).
    MYSQL* donor = nullptr;
    QString entry, donorEntry;
    for (const ServerAddress& a : servers) {
        entry = entryKey(a);
        db = connectTo(a, o, failed);
        if (!db) continue;
        const NodeState state = servers.size() > 1 ? nodeState(db) : NodeState::NotCluster;
        if (state == NodeState::Donor || state == NodeState::NotReady) {
            failed = std::make_unique<DbError>(2003, QStringLiteral("El servidor %1 no está sincronizado con los demás.").arg(a.host));
            if (state == NodeState::Donor && !donor) {
                donor = db;
                donorEntry = entry;
            } else mysql_close(db);
            db = nullptr;
            continue;
        }
        failed.reset();
        break;
    }
    if (!db && donor) {
        db = donor;
        entry = donorEntry;
        donor = nullptr;
        failed.reset();
    }
    if (donor) mysql_close(donor);
    if (failed) throw DbError(*failed);
    // On a cluster every workstation then writes through one node, whichever node it was given
    // or reached first: saves of the same numbering, stock or cash rows on two nodes collide at
    // certification, and a replicated write waiting for a row a node's own commit holds can stall
    // every node until the lock wait times out.
    bool clusterNode = false;
    WriterChoice choice;
    if (!s.sameNode) {
        choice = clusterWriterFor(db, o, true, &clusterNode, left);
        if (choice.session) {
            mysql_close(db);
            db = choice.session;
        }
    }
    m_db = db;
    st.settings = keep;
    st.opened = true;
    st.clusterNode = clusterNode;
    st.onClusterWriter = choice.onWriter;
    st.node = choice.node;
    if (!choice.entered.isEmpty()) st.entryNodes.insert(entry, choice.entered);
    st.nodeLeft.clear();
    st.writerCheckedMs = QDateTime::currentMSecsSinceEpoch();
    for (const QString& sql : QStringList(st.setup)) executeStatement(sql);
}

namespace {

// Session state a later call relies on, carried to the new session when a working session moves
// to another node: the key of the report rows the session prepared (fnRptClaveConexion), which
// the report's next call reads back. (The numbering's node name, @qvNumeracionNodo, is the node's
// own and is read again there.)
const char* const kCarriedVariables[] = {"qvRptClaveConexion"};

// How often a session that works through another node than the one the workstations write
// through (that node unreachable from here a moment) checks again.
constexpr qint64 kAwayCheckMs = 2000;

} // namespace

void Connection::followClusterWriter()
{
    SessionState& st = m_cache->state;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A session on the writing node checks that the workstations still write through it; one
    // working elsewhere for now checks often, so that it joins them soon. Each at a moment none of
    // its transactions is open.
    const qint64 every = st.onClusterWriter ? qint64(std::max(1, connectionTimeouts().writerCheckSeconds)) * 1000 : kAwayCheckMs;
    if (!m_db || st.lost || now - st.writerCheckedMs < every || inTransaction(m_db)) return;
    st.writerCheckedMs = now;
    const WriterChoice choice = clusterWriterFor(m_db, openOptions(st.settings), false);
    st.node = choice.node;
    st.onClusterWriter = choice.onWriter;
    if (!choice.session) return;
    MYSQL* writer = choice.session;
    QList<QPair<QByteArray, QByteArray>> carried;
    for (const char* name : kCarriedVariables) {
        const QByteArray sql = QByteArrayLiteral("SELECT @") + name;
        if (mysql_real_query(m_db, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) continue;
        if (MYSQL_RES* res = mysql_store_result(m_db)) {
            if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) carried << qMakePair(QByteArray(name), QByteArray(row[0]));
            mysql_free_result(res);
        }
    }
    // The new session takes this one's place: its statements are prepared again there, it holds
    // the state carried, and it runs the same set-up.
    m_cache->clear();
    mysql_close(m_db);
    m_db = writer;
    for (const auto& [name, value] : carried) {
        MYSQL_STMT* set = nullptr;
        try {
            set = prepareStatement(m_db, QStringLiteral("SET @%1 = ?").arg(QString::fromLatin1(name)));
            InputBinds in({QString::fromUtf8(value)});
            runStatement(m_db, set, in, false, nullptr);
            mysql_stmt_close(set);
        } catch (const DbError& e) {
            if (set) mysql_stmt_close(set);
            raiseError(*this, m_db, st, [this] { m_cache->clear(); }, e);
        }
    }
    // What the session stored through the other node (the report rows of that key) is read here
    // only once this node holds it: one read that waits for the node to apply what the group
    // committed before it.
    if (!carried.isEmpty()) {
        struct Causal {
            bool& flag;
            const bool before;
            ~Causal() { flag = before; }
        } causal{st.causalReads, st.causalReads};
        executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        st.causalReads = true;
        executeStatement(QStringLiteral("SELECT 1"));
        executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = DEFAULT"));
    }
    for (const QString& sql : QStringList(st.setup)) executeStatement(sql);
}

Recordset Connection::call(const QString& procedure, const QVariantList& args, bool wantRows, QVariantList* outputs)
{
    ensureSession(*this, m_cache->state);
    InputBinds in(args);
    const StmtKey key{procedure, int(args.size())};
    // A call made outside a transaction of the program's owns its transaction (or runs in
    // autocommit): when it loses a conflict it is called again here. Inside the program's
    // transaction the conflict is thrown, and runInTransaction runs the whole work again.
    const bool ownsTransaction = !inTransaction(m_db);
    SessionState& state = m_cache->state;
    std::optional<SaveKey> save;
    if (isSavingCall(procedure)) save = saveKeyFor(state, procedure, args);
    ConflictCount conflicts;
    int lockWaits = 0;
    for (int attempt = 0;; ++attempt) {
        MYSQL_STMT* st = m_cache->find(key);
        const bool cached = st != nullptr;
        if (!st) {
            const QString sql = callText(procedure, key.argc);
            try {
                try {
                    st = prepareStatement(m_db, sql);
                } catch (const DbError& e) {
                    // The server's limit of prepared statements: this session's cache gives way.
                    if (e.number() != ER_MAX_PREPARED_STMT_COUNT_REACHED || m_cache->lru.empty()) throw;
                    m_cache->clear();
                    st = prepareStatement(m_db, sql);
                }
            } catch (const DbError& e) {
                raiseError(*this, m_db, m_cache->state, [this] { m_cache->clear(); }, e);
            }
            m_cache->insert(key, st);
        }
        try {
            if (save) sendSaveKey(m_db, save->key);
            Recordset rs = runStatement(m_db, st, in, wantRows, outputs);
            // Inside the program's transaction the save is only sure once that commits.
            if (save && t_held == this) state.heldSaves.push_back(*save);
            else if (save && state.groupSaves) state.groupSaves->push_back(*save);
            return rs;
        } catch (const DbError& failure) {
            const DbError e = causalTimeoutOr(state, failure);
            // A statement that failed is not trusted again; after a lost session none is.
            m_cache->drop(st);
            // The answer is lost, not necessarily the save: the same call sent again brings this key.
            if (save && isConnectionLost(e.number())) {
                if (t_held == this) state.heldSaves.push_back(*save);
                else if (state.groupSaves) {
                    state.groupSaves->push_back(*save);
                    state.groupLost = true;
                } else rememberLostSave(state, *save);
            }
            if (isConflict(e.number()) && ownsTransaction) {
                // The procedures undo their own transaction before passing a conflict on, but a
                // cluster node that aborts a transaction for a replicated write can leave it open
                // on the session when the procedure's handler did not run (seen while the
                // collection works on its temporary tables), and then refuses every later
                // statement of the session with 1213 until it ends: it ends here, before the call
                // runs again or the workstation hears of the conflict.
                endAbortedTransaction(m_db);
                const bool lockWait = e.number() == ER_LOCK_WAIT_TIMEOUT;
                conflicts.add(m_db, lockWait);
                if (conflicts.counted() < retryPolicy().tries && (!lockWait || ++lockWaits < kLockWaitTries)) {
                    ++retryCounter();
                    conflictPause(conflicts.counted());
                    continue;
                }
            }
            if (cached && attempt == 0 && isStaleStatement(e.number())) continue;
            raiseError(*this, m_db, m_cache->state, [this] { m_cache->clear(); }, e);
        }
    }
}

Recordset Connection::callRecordset(const QString& procedure, const QVariantList& args)
{
    return call(procedure, args, true, nullptr);
}

void Connection::callExecute(const QString& procedure, const QVariantList& args)
{
    call(procedure, args, false, nullptr);
}

void Connection::executeStatement(const QString& sql)
{
    ensureSession(*this, m_cache->state);
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m_db, q.constData(), static_cast<unsigned long>(q.size()))) fail();
    do {
        if (MYSQL_RES* r = mysql_store_result(m_db)) mysql_free_result(r);
        else if (mysql_field_count(m_db) != 0) fail();
    } while (mysql_next_result(m_db) == 0);
    if (mysql_errno(m_db)) fail();
}

Recordset Connection::query(const QString& sql, const QVariantList& args)
{
    ensureSession(*this, m_cache->state);
    MYSQL_STMT* st = nullptr;
    try {
        st = prepareStatement(m_db, sql);
    } catch (const DbError& e) {
        raiseError(*this, m_db, m_cache->state, [this] { m_cache->clear(); }, e);
    }
    InputBinds in(args);
    try {
        Recordset rs = runStatement(m_db, st, in, true, nullptr);
        mysql_stmt_close(st);
        return rs;
    } catch (const DbError& e) {
        mysql_stmt_close(st);
        raiseError(*this, m_db, m_cache->state, [this] { m_cache->clear(); }, e);
    } catch (...) {
        mysql_stmt_close(st);
        throw;
    }
}

ConflictRetryPolicy conflictRetryPolicy()
{
    return retryPolicy();
}

void setConflictRetryPolicy(const ConflictRetryPolicy& p)
{
    ConflictRetryPolicy& q = retryPolicy();
    q = p;
    q.tries = std::max(1, q.tries);
    q.minDelayMs = std::max(0, q.minDelayMs);
    q.maxDelayMs = std::max(q.minDelayMs, q.maxDelayMs);
}

long long conflictRetries()
{
    return retryCounter().load();
}

bool runInTransaction(Connection& conn, const std::function<bool()>& work)
{
    SessionState* st = stateOf(conn);
    // After a failure the session may be gone; the original error is the one to report.
    const auto rollbackQuietly = [&conn, st] {
        if (st && st->lost) return; // the server rolled the lost session back itself
        try {
            conn.executeStatement(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    };
    // Marks the connection as holding the work in this thread; the first error inside it is
    // kept, so that a conflict or a lost session that the work caught itself still decides.
    struct Held {
        const Connection* before;
        std::unique_ptr<DbError> beforeError;
        explicit Held(const Connection& c) : before(t_held), beforeError(std::move(t_heldError)) { t_held = &c; }
        ~Held()
        {
            t_held = before;
            t_heldError = std::move(beforeError);
        }
        std::unique_ptr<DbError> take() { return std::move(t_heldError); }
    };
    int lockWaits = 0;
    ConflictCount conflicts;
    // The saving calls of a transaction whose commit was lost with its session: the same work run
    // again by the clerk sends their keys again (see Connection::call).
    const auto keepHeldSaves = [st](const DbError* failure) {
        if (!st) return;
        if (failure && isConnectionLost(failure->number()))
            for (SaveKey& k : st->heldSaves) rememberLostSave(*st, std::move(k));
        st->heldSaves.clear();
    };
    for (int attempt = 1;; ++attempt) {
        conn.executeStatement(QStringLiteral("START TRANSACTION"));
        if (st) st->heldSaves.clear();
        std::unique_ptr<DbError> failure;
        {
            Held held(conn);
            try {
                const bool keep = work();
                failure = held.take();
                if (!failure || !(isConflict(failure->number()) || isConnectionLost(failure->number()))) {
                    failure.reset();
                    conn.executeStatement(keep ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
                    keepHeldSaves(nullptr);
                    return keep;
                }
            } catch (const DbError& e) {
                // The first error of the work is the one that counts (a lost session fails the
                // ROLLBACK too, with a later number).
                failure = held.take();
                if (!failure) failure = std::make_unique<DbError>(e);
            } catch (...) {
                held.take();
                rollbackQuietly();
                keepHeldSaves(nullptr);
                throw;
            }
        }
        rollbackQuietly();
        keepHeldSaves(failure.get());
        const DbError e = *failure;
        if (!isConflict(e.number())) throw e;
        if (st && !st->lost && conn.handle()) conflicts.add(conn.handle(), e.number() == ER_LOCK_WAIT_TIMEOUT);
        else conflicts.add(nullptr, true);
        if (conflicts.counted() >= retryPolicy().tries) throw e;
        if (e.number() == ER_LOCK_WAIT_TIMEOUT && ++lockWaits >= kLockWaitTries) throw e;
        ++retryCounter();
        conflictPause(conflicts.counted());
    }
}

bool inProgramTransaction(const Connection& conn)
{
    return t_held == &conn;
}

ConnectionTimeouts connectionTimeouts()
{
    return timeoutsSetting();
}

void setConnectionTimeouts(const ConnectionTimeouts& t)
{
    timeoutsSetting() = t;
}

void Connection::waitForClusterWrites()
{
    // On a cluster node, reads on this session first wait until the node has applied every
    // write the cluster committed before them; elsewhere (wsrep off) nothing changes.
    const QString sql = QStringLiteral("SET SESSION wsrep_sync_wait = IF(@@wsrep_on, 1, 0)");
    try {
        executeStatement(sql);
    } catch (const DbError& e) {
        if (e.number() != ER_UNKNOWN_SYSTEM_VARIABLE) throw;
        return;
    }
    if (!m_cache->state.setup.contains(sql)) m_cache->state.setup << sql; // a reopened session waits too
    m_cache->state.causalReads = true;
}

void Command::addParameter(const QString& name, int type, int direction, int size, const QVariant& value)
{
    m_params.push_back(Param{name, type, direction, size, direction == adParamInput ? value : QVariant()});
}

void Command::setValue(const QString& name, const QVariant& value)
{
    for (Param& p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) { p.value = value; return; }
    throw Error(3265, QStringLiteral("No se encontró el parámetro \"%1\".").arg(name));
}

Recordset Command::execute()
{
    // Every parameter has its placeholder; the server sends the outputs back as a row of
    // their own after the procedure's result sets, in the same round trip.
    QVariantList args;
    args.reserve(qsizetype(m_params.size()));
    for (const Param& p : m_params) {
        QVariant v = p.value;
        if (p.direction != adParamInput) v = QVariant();
        else if (!v.isNull() && v.isValid()) {
            switch (p.type) {
            case adInteger: v = v.toLongLong(); break;
            case adCurrency: v = QVariant::fromValue(Currency::fromVariant(v)); break;
            case adDouble: v = v.toDouble(); break;
            case adVarChar: case adLongVarWChar: v = v.toString(); break;
            default: break;
            }
        }
        args << v;
    }
    QVariantList outs;
    Recordset rs = m_conn->call(m_procedure, args, true, &outs);
    m_outputs.clear();
    int k = 0;
    for (const Param& p : m_params)
        if (p.direction != adParamInput) m_outputs.insert(p.name.toLower(), outs.value(k++));
    rs.MoveFirst();
    return rs;
}

QVariant Command::outputValue(const QString& name) const
{
    const auto it = m_outputs.constFind(name.toLower());
    if (it == m_outputs.constEnd())
        throw Error(3265, QStringLiteral("No se encontró el parámetro \"%1\".").arg(name));
    return *it;
}

SaveGroup::SaveGroup(Connection& conn) : m_conn(conn)
{
    SessionState* st = stateOf(conn);
    if (st && !st->groupSaves) {
        st->groupSaves.emplace();
        st->groupLost = false;
        m_outer = true;
    }
}

SaveGroup::~SaveGroup()
{
    SessionState* st = stateOf(m_conn);
    if (!m_outer || !st || !st->groupSaves) return;
    std::vector<SaveKey> saves = std::move(*st->groupSaves);
    st->groupSaves.reset();
    if (st->groupLost)
        for (SaveKey& k : saves) rememberLostSave(*st, std::move(k), saves.size() + kLostSavesKept);
    st->groupLost = false;
}

Connection& MainConnection() { return *mainPtr(); }
Connection& LookupConnection() { return *lookupPtr(); }

void ReadServerSettings(const QString& iniFile)
{
    ConnectionSettingsType& s = ConnectionSettings();
    const QString section = QStringLiteral("Server");
    s.driver = ReadIniValue(iniFile, section, QStringLiteral("DRIVER"), QString());
    s.port = ReadIniValue(iniFile, section, QStringLiteral("PORT"), QString());
    s.database = ReadIniValue(iniFile, section, QStringLiteral("DATABASE"), QString());
    s.server = ReadIniValue(iniFile, section, QStringLiteral("SERVER"), QString());
}

void checkServerSettings(Connection& c)
{
    Recordset rs = c.query(QStringLiteral("SELECT @@character_set_client, @@character_set_connection, @@character_set_results, "
                                          "@@character_set_database, DATABASE(), @@session.sql_mode"));
    if (!rs.RecordCount()) return;
    QStringList faltas;
    const QString cliente = rs.at(0, 0).toString(), conexion = rs.at(0, 1).toString(), resultados = rs.at(0, 2).toString();
    if (cliente != QLatin1String("utf8mb4") || conexion != QLatin1String("utf8mb4") || resultados != QLatin1String("utf8mb4"))
        faltas << QStringLiteral("sus sesiones no usan el juego de caracteres utf8mb4 que pide el programa (usan %1); revise "
                                 "que el servidor acepte el del cliente (character-set-client-handshake) y su init_connect")
                      .arg(cliente == conexion ? cliente : cliente + QStringLiteral(" y ") + conexion);
    if (!rs.at(0, 4).isNull() && rs.at(0, 3).toString() != QLatin1String("utf8mb4"))
        faltas << QStringLiteral("la base %1 usa el juego de caracteres %2 en lugar de utf8mb4")
                      .arg(rs.at(0, 4).toString(), rs.at(0, 3).toString());
    const QStringList modo = rs.at(0, 5).toString().split(QLatin1Char(','));
    if (!modo.contains(QLatin1String("STRICT_ALL_TABLES")) || !modo.contains(QLatin1String("NO_ZERO_DATE")))
        faltas << QStringLiteral("sus sesiones no quedan en el modo estricto del programa (sql_mode %1)").arg(rs.at(0, 5).toString());
    if (!faltas.isEmpty())
        throw DbError(ER_WRONG_VALUE_FOR_VAR,
                      QStringLiteral("El servidor de base de datos no está preparado para el programa: %1. No se ingresó al "
                                     "sistema, para no guardar datos alterados; consulte al administrador.")
                          .arg(faltas.join(QStringLiteral("; "))));
}

void OpenConnections()
{
    auto main = std::make_unique<Connection>();
    main->open(ConnectionSettings());
    checkServerSettings(*main);
    auto lookup = std::make_unique<Connection>();
    lookup->open(ConnectionSettings());
    mainPtr() = std::move(main);
    lookupPtr() = std::move(lookup);
}

void CallProcedureRecordset(Recordset& rs, const QString& procedure, const QVariant& args)
{
    QVariantList list;
    if (args.metaType().id() == QMetaType::QVariantList) list = args.toList();
    else if (args.metaType().id() == QMetaType::QStringList)
        for (const QString& s : args.toStringList()) list << s;
    rs = MainConnection().callRecordset(procedure, list);
}

void CallProcedureExecute(const QString& procedure, const QVariantList& args)
{
    MainConnection().callExecute(procedure, args);
}

QVariant CallProcedureCommand(const QString& procedure, const QStringList& names, const QVariantList& values,
                              const QList<int>& types, const QList<int>& directions, const QVariantList& sizes,
                              const QString& outputName)
{
    Command cmd(MainConnection(), procedure);
    for (int i = 0; i < names.size(); ++i) {
        const int dir = directions.value(i, adParamInput);
        const int size = (i < sizes.size() && !sizes[i].isNull()) ? sizes[i].toInt() : 0;
        cmd.addParameter(names[i], types.value(i, adVarChar), dir, size,
                         dir == adParamInput ? values.value(i) : QVariant());
    }
    cmd.execute();
    return cmd.outputValue(outputName);
}

} // namespace qv
