/*
 * Builds a fixed sales invoice, has many threads save and number copies of it at one shared point
 * of sale, and then checks the database for anything lost, doubled or half stored. The order is
 * prepareSalesLoad, salesLoadInvoice, runSalesLoad, checkSalesLoad: the first clears the numbering
 * and resets the stock that the last one counts from. Each thread works on its own connection
 * through saveAndNumber, and the note passed as nota ties the stored invoices to their run. Two
 * process-wide atomics gather the renumbering counts, so runs must follow one another and not
 * overlap.
 */
#include "SalesLoad.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/MD5.h"
#include "core/modConectErrors.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <atomic>
#include <mutex>
#include <thread>

namespace qvtest {

namespace {

// Answers the first column of the first row. With no rows the QVariant is invalid and converts to
// 0, which callers rely on: a product without a stock row reads as stock 0.
QVariant scalarOn(qv::Connection& c, const QString& sql, const QVariantList& args = {})
{
    qv::Recordset rs = c.query(sql, args);
    return rs.RecordCount() ? rs.at(0, 0) : QVariant();
}

// Logins are numbered from 1. prepareSalesLoad creates the accounts and salesLoadSettings connects
// with them, both through this name, so the two cannot drift apart.
QString login(const SalesLoadSetup& s, int i) { return s.loginPrefix + QString::number(i); }

// Numbers proposed again after another workstation stored the one proposed (-16), and the most
// one invoice needed, since the program started.
std::atomic<long long> g_repropuestas{0};
// A high-water mark that runSalesLoad sets back to 0 at its start. The counter above is not reset;
// a run reports it as the difference between two readings.
std::atomic<int> g_maxRepropuestas{0};

// Nearest rank, with p from 0 to 1; v is a copy because it gets sorted. For 200 values and p =
// 0.99, 0.99 * 199 + 0.5 = 197.51, so index 197 is answered.
double percentile(std::vector<double> v, double p)
{
    // Without this an empty vector would make size() - 1 wrap round to a huge index.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

} // namespace

QVariantList SalesLoadInvoice::argumentos(const QString& nota, const QString& fecha) const
{
    // The procedure takes its arguments by position, so a value added or moved here shifts the
    // meaning of those after it. There are 33, and nota is the 26th.
    return {kCliente, fecha, lineas, bultos, impuestos, 1, 1, 1, 1, 0, 2, 0, 0.0, cargos, cuotas, 1, 1,
            0.0, monto, exento, impuesto, subtotal, total, 0.0, 0.0, nota, 0, 0, 0, 1, 0, 0, QString()};
}

// May be run again on the same database: rows inserted with INSERT IGNORE keep the values they
// already have, while numbering, stock and database accounts are set anew. Call it before each run
// that is to be checked.
void prepareSalesLoad(qv::Connection& admin, const SalesLoadSetup& s, int logins)
{
    admin.query(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, "
                               "venVendedorId, zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                               "VALUES (?, 'MOSTRADOR INSCRIPTO', 1, 80, 1, 1, 2, 1, 1, 3)"),
                {SalesLoadInvoice::kCliente});
    admin.query(QStringLiteral("INSERT IGNORE INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, "
                               "sucSucursalId, cenCentroCostoId) VALUES (?, ?, 'MOSTRADORES', 1, 1, 1)"),
                {s.puntoVenta, s.puntoVenta});
    // Takes the number off every invoice at this point of sale, whatever its note, but keeps the
    // invoices. checkSalesLoad looks at all numbers of the point of sale, so those of an earlier
    // run would be counted as this run's.
    admin.query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = NULL WHERE pvtPuntoVentaId = ?"), {s.puntoVenta});
    // The numbers are expected to begin at 1 again, so the stored numbering of this point of sale
    // goes too, here and in the proposals below.
    admin.query(QStringLiteral("DELETE FROM vel_numeracion WHERE tdoTipoDocumentoId = 'FV' AND pvtPuntoVentaId = ?"),
                {s.puntoVenta});
    admin.query(QStringLiteral("DELETE FROM vel_numeracionpropuesta WHERE tdoTipoDocumentoId = 'FV' AND pvtPuntoVentaId = ?"),
                {s.puntoVenta});
    for (int p : s.productos) {
        admin.query(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdPrecio) "
                                   "VALUES (?, 'MS', ?, CONCAT('PRODUCTO DE MOSTRADOR ', ?), 100)"),
                    {p, p, p});
        admin.query(QStringLiteral("INSERT IGNORE INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (?, 1)"), {p});
        admin.query(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                   "VALUES (1, ?, 100, 0)"),
                    {p});
        // Unlike the rows above, an existing stock row is overwritten: the check expects
        // stockInicial less what this run's note sold, and sales of earlier runs would otherwise
        // show as a difference.
        admin.query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, ?, ?) "
                                   "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"),
                    {p, s.deposito, s.stockInicial});
    }
    // The password is digested twice. This first digest is what the database account gets and what
    // salesLoadSettings connects with.
    const QString hex = qv::MD5().DigestStrToHexStr(s.clave);
    // The digest of the first digest's hex text is what the user row stores, so the row does not
    // hold the password the database accepts.
    const QString guardada = qv::MD5().DigestStrToHexStr(hex);
    admin.query(QStringLiteral("INSERT IGNORE INTO vel_roles (rolNombre) VALUES ('Administrador')"));
    for (int i = 1; i <= logins; ++i) {
        const QString l = login(s, i);
        admin.query(QStringLiteral("INSERT IGNORE INTO vel_usuarios (usuUserName, usuPassword, usuNombre, usuApellido, usuSucursal) "
                                   "VALUES (?, ?, 'Puesto', ?, 1)"),
                    {l, guardada, QString::number(i)});
        // Picks the ids by name, so the user and the role must have been inserted first; if either
        // is missing the SELECT is empty and nothing is granted.
        admin.query(QStringLiteral("INSERT IGNORE INTO vel_usuariosroles (usuUsuarioId, rolRolId) "
                                   "SELECT u.usuUsuarioId, r.rolRolId FROM vel_usuarios u, vel_roles r "
                                   "WHERE u.usuUserName = ? AND r.rolNombre = 'Administrador'"),
                    {l});
        // Name and digest become part of the statement's text, so loginPrefix must contain no
        // quote. OR REPLACE drops an existing account with its privileges, which is why the grant
        // below has to follow every time. The '%' host is left alone by arg(), as no digit follows
        // it.
        admin.executeStatement(QStringLiteral("CREATE OR REPLACE USER '%1'@'%' IDENTIFIED BY '%2'").arg(l, hex));
        const QString base = scalarOn(admin, QStringLiteral("SELECT DATABASE()")).toString();
        // The grant covers the database admin is using, whereas salesLoadSettings always names
        // qv_test; admin must therefore be on that database for the logins to work.
        admin.executeStatement(QStringLiteral("GRANT EXECUTE ON `%1`.* TO '%2'@'%'").arg(base, l));
    }
    // Comes after the login loop because the box is given to the users found by prefix. That
    // includes users left from an earlier call with more logins.
    if (s.cajaCobro) {
        admin.query(QStringLiteral("INSERT IGNORE INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) "
                                   "VALUES (?, 'CAJA MOSTRADORES', 1, 1)"),
                    {s.cajaCobro});
        admin.query(QStringLiteral("INSERT IGNORE INTO vel_cajausuarios (cajCajaId, usuUsuarioId) SELECT ?, usuUsuarioId "
                                   "FROM vel_usuarios WHERE usuUserName LIKE CONCAT(?, '%')"),
                    {s.cajaCobro, s.loginPrefix});
    }
}

qv::ConnectionSettingsType salesLoadSettings(const SalesLoadSetup& s, int i, const QString& server, int port)
{
    qv::ConnectionSettingsType c;
    c.driver = QStringLiteral("MariaDB");
    c.server = server;
    // An empty port goes with a socket path in server; 0 is the caller's way of saying so.
    c.port = port ? QString::number(port) : QString();
    c.database = QStringLiteral("qv_test");
    c.user = login(s, i);
    // Has to be the same single digest that prepareSalesLoad put in IDENTIFIED BY.
    c.password = qv::MD5().DigestStrToHexStr(s.clave);
    return c;
}

// Works on the program's open connections, so a caller signs in first, as salesLoadInvoice does.
// The unit price of 100 is the one prepareSalesLoad writes for the product and its catalogue row.
void fillSalesLoadDocument(qv::clsAppVentasFactura& f, const SalesLoadSetup& s)
{
    f.IniciaProductosRS();
    f.IniciaImpuestosRS();
    f.IniciaCargosFijosRS();
    f.IniciaDetalleRemitoRS();
    f.tpfTipoFacturaId = 1;
    f.inttipodoc = 1;
    f.setGrillaImpuestosFactura(1);
    // Each line at 100 priced as the invoice prices it (its VAT of 21 %).
    for (int prod : s.productos)
        f.addProductoCalculado(prod, QStringLiteral("MS%1").arg(prod), qv::Currency(100), {}, {}, {}, 1, 0, 1, 1, 1);
}

// Needs login 1 to exist already. It replaces the program's global connection settings and opens
// its connections, and leaves both that way. The result is plain texts and amounts, so the
// workstation threads can share it read-only without touching a document object.
SalesLoadInvoice salesLoadInvoice(const SalesLoadSetup& s, const QString& server, int port)
{
    qv::ConnectionSettings() = salesLoadSettings(s, 1, server, port);
    qv::OpenConnections();
    qv::clsAppVentasFactura f;
    fillSalesLoadDocument(f, s);
    SalesLoadInvoice r;
    r.lineas = f.getRengXML(1);
    r.bultos = f.getRengDescpXML();
    r.impuestos = f.getXMLRenglonesImpuestos();
    r.cargos = QStringLiteral("<ROOT></ROOT>");
    // The instalments are worked out from the document's total, so they can only be asked for
    // after the lines are in.
    r.cuotas = f.getCuotasXMLRs(qv::Currency::fromDouble(f.fvtTotal));
    r.monto = f.fvtMonto;
    r.exento = f.fvtExento;
    r.impuesto = f.dblImpuestos;
    r.subtotal = f.fvtSubTotal;
    r.total = f.fvtTotal;
    return r;
}

// Two stages: the save answers the invoice id, then a loop asks for a number and tries to store it
// until it is accepted. If numbering fails the saved invoice stays behind without a number, and
// checkSalesLoad reports it.
int saveAndNumber(qv::Connection& c, const SalesLoadInvoice& f, const QString& nota, int puntoVenta, int caja,
                  int* lostPressedAgain)
{
    // As the clerk does after the lost-connection message: the same button pressed again.
    const auto pressing = [lostPressedAgain](const std::function<qv::Recordset()>& call) {
        // Each step may be repeated five times, six calls in all. A loss is counted only when the
        // step is repeated, so the sixth is thrown uncounted; other errors, or a null
        // lostPressedAgain, go straight to the caller. The repeat sends identical arguments, and
        // the invoice count in checkSalesLoad would show a save stored twice.
        for (int veces = 0;; ++veces) {
            try {
                return call();
            } catch (const qv::Error& e) {
                if (!lostPressedAgain || veces >= 5 || !qv::isConnectionLost(e.number())) throw;
                ++*lostPressedAgain;
            }
        }
    };
    const QString monto = QString::number(f.total, 'f', 2);
    // With a box the whole total is collected as a single cash entry; without one the list is
    // empty and the amount sent is 0.
    const QString efectivo = caja ? QStringLiteral("<ROOT><File  cboTipoCobId=\"1\" Monto=\"%1\"/></ROOT>").arg(monto)
                                  : QStringLiteral("<ROOT></ROOT>");
    qv::Recordset rs = pressing([&] { return c.callRecordset(QStringLiteral("addVentaFacturaVenta"), f.argumentos(nota)); });
    const int id = rs.RecordCount() ? rs.at(0, 0).toInt() : 0;
    // An empty answer was turned into id 0 above, so it ends here too. The procedure's own code
    // travels as the error number.
    if (id <= 0) throw qv::Error(id, QStringLiteral("addVentaFacturaVenta respondió %1").arg(id));
    // As the clerk does on the issuing dialog: a number another workstation took is replaced by the
    // next proposal and accepted again, for as long as the proposals move on (each -16 means another
    // invoice got that number). Only proposals that stop moving on (a node that has not yet seen the
    // other's number, a fault) count towards giving up.
    double anterior = 0;
    for (int sinAvance = 0, veces = 0;; ++veces) {
        // Raises the shared maximum without a lock. A failed exchange reloads m, so the loop ends
        // once another thread has stored as much: with m = 3 and veces = 5, if another thread
        // stores 7 first, m becomes 7 and 5 > 7 stops it.
        for (int m = g_maxRepropuestas.load(); veces > m && !g_maxRepropuestas.compare_exchange_weak(m, veces);) {
        }
        const double nro = pressing([&] {
                               return c.callRecordset(QStringLiteral("getVentasNroFactura"), {id, 1, QStringLiteral("FV"), puntoVenta});
                           }).at(0, 0).toDouble();
        // Compares with the previous proposal only. Proposals 7, 7, 8 give sinAvance 0, 1, 0, so
        // heavy competition that keeps the numbers rising never adds up to giving up.
        sinAvance = nro > anterior ? 0 : sinAvance + 1;
        anterior = nro;
        const int r = pressing([&] {
                          return c.callRecordset(QStringLiteral("setVentasNroFactura"),
                                                 {id, nro, QStringLiteral("FV"), puntoVenta, caja ? 1 : 0, caja, efectivo,
                                                  caja ? monto : QStringLiteral("0"), QStringLiteral("0")});
                      }).at(0, 0).toInt();
        // The success answer depends on the box: exactly 1 without one, more than 1 with one. An
        // answer of 1 with a box is therefore thrown as an error below.
        if (caja ? r > 1 : r == 1) return id;
        if (r == -16) ++g_repropuestas;
        // Anything but -16 fails at once. If the same number kept coming back, the first proposal
        // counts 0 and the 102nd reaches 101, which ends the loop.
        if (r != -16 || sinAvance > 100) throw qv::Error(r, QStringLiteral("setVentasNroFactura respondió %1").arg(r));
    }
}

namespace {

// A server's counts since it started: deadlocks, certification failures, brute-force aborts.
std::array<long long, 3> serverCounts(const std::vector<qv::Connection*>& admins)
{
    std::array<long long, 3> n{0, 0, 0};
    for (qv::Connection* a : admins) {
        // A server that lacks one of these variables returns no row for it, and its count stays as
        // it was. With no admins all three remain 0.
        qv::Recordset rs = a->query(QStringLiteral("SHOW GLOBAL STATUS WHERE Variable_name IN "
                                                   "('Innodb_deadlocks', 'wsrep_local_cert_failures', 'wsrep_local_bf_aborts')"));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QString nombre = rs.at(r, 0).toString().toLower();
            const long long v = rs.at(r, 1).toLongLong();
            // The query lets only three names through, so the last else can only be
            // wsrep_local_bf_aborts. Adding a name to the query needs a branch here.
            if (nombre == QLatin1String("innodb_deadlocks")) n[0] += v;
            else if (nombre == QLatin1String("wsrep_local_cert_failures")) n[1] += v;
            else n[2] += v;
        }
    }
    return n;
}

} // namespace

// Each thread collects its results in local variables and merges them once at the end, so
// workstations do not wait for each other's bookkeeping while selling. The threads hold references
// to this function's locals and arguments, which is sound because all are joined before it
// returns.
SalesLoadResult runSalesLoad(const SalesLoadSetup& s, const SalesLoadInvoice& f, const QString& nota, int workstations,
                             int each, const QStringList& servers, const std::vector<qv::Connection*>& admins)
{
    SalesLoadResult out;
    const std::array<long long, 3> cuentasAntes = serverCounts(admins);
    out.workstations = workstations;
    std::mutex m;
    std::vector<double> lat;
    // Also a running total, so only the difference at the end belongs to this run.
    const long long antes = qv::conflictRetries();
    const long long repropuestasAntes = g_repropuestas.load();
    g_maxRepropuestas = 0;
    QElapsedTimer total;
    // Runs from before the first thread starts, so seconds and perSecond include opening the
    // connections; the time of each invoice does not.
    total.start();
    std::vector<std::thread> hilos;
    for (int w = 1; w <= workstations; ++w) {
        // w is captured by value because the loop changes it while the threads run.
        hilos.emplace_back([&, w] {
            std::vector<SalesLoadResult::Invoice> cuales;
            QStringList errores;
            int perdidas = 0;
            try {
                // servers must not be empty. Workstations are dealt out in turn: with two servers,
                // workstations 1, 2 and 3 get indexes 0, 1 and 0.
                const QString server = servers[(w - 1) % servers.size()];
                const int colon = server.lastIndexOf(QLatin1Char(':'));
                qv::Connection c;
                // A leading slash marks a socket path, even one with a colon in it. Otherwise the
                // text is split at the last colon: "host:3307" gives "host" and port 3307.
                if (!server.startsWith(QLatin1Char('/')) && colon > 0)
                    c.open(salesLoadSettings(s, w, server.left(colon), server.mid(colon + 1).toInt()));
                else
                    c.open(salesLoadSettings(s, w, server));
                for (int i = 0; i < each; ++i) {
                    QElapsedTimer t;
                    t.start();
                    const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
                    // A failed invoice is noted and the workstation goes on with its next one.
                    try {
                        saveAndNumber(c, f, nota, s.puntoVenta, s.cajaCobro, s.pressAgainWhenLost ? &perdidas : nullptr);
                        cuales.push_back({inicio, double(t.nsecsElapsed()) / 1e6, w});
                    } catch (const qv::Error& e) {
                        errores << e.text();
                    }
                }
            } catch (const std::exception& e) {
                // Reached for instance when the connection cannot be opened. An exception leaving
                // a thread's function would end the whole program, so it becomes an error text;
                // the workstation's remaining invoices are skipped, but those it already stored
                // are still merged below.
                errores << QString::fromUtf8(e.what());
            }
            // Whole blocks are appended under the lock, so invoices are grouped by workstation but
            // in the order the workstations finish.
            std::lock_guard<std::mutex> g(m);
            out.invoices.insert(out.invoices.end(), cuales.begin(), cuales.end());
            out.errors << errores;
            out.lostShown += perdidas;
        });
    }
    // After the joins no thread writes to out any more, so the rest reads it without the mutex.
    // The elapsed time is that of the slowest workstation.
    for (std::thread& h : hilos) h.join();
    out.seconds = double(total.nsecsElapsed()) / 1e9;
    for (const SalesLoadResult::Invoice& i : out.invoices) lat.push_back(i.ms);
    // Counts invoices both saved and numbered. One that was saved but failed at numbering is
    // missing here, yet salesLoadStored includes it.
    out.stored = int(lat.size());
    out.perSecond = out.seconds > 0 ? out.stored / out.seconds : 0;
    out.p50Ms = percentile(lat, 0.5);
    out.p99Ms = percentile(lat, 0.99);
    out.maxMs = lat.empty() ? 0 : *std::max_element(lat.begin(), lat.end());
    out.conflictsRerun = qv::conflictRetries() - antes;
    out.reproposals = g_repropuestas.load() - repropuestasAntes;
    out.maxReproposals = g_maxRepropuestas.load();
    // These are server-wide counters, so events caused by other sessions during the run are in the
    // differences as well.
    const std::array<long long, 3> cuentas = serverCounts(admins);
    out.deadlocks = cuentas[0] - cuentasAntes[0];
    out.certFailures = cuentas[1] - cuentasAntes[1];
    out.bfAborts = cuentas[2] - cuentasAntes[2];
    return out;
}

// Gathers every kind of fault and does not stop at the first. It holds only for the first run
// after prepareSalesLoad, with the same setup, since numbers and stock are compared with the state
// left there.
QStringList checkSalesLoad(qv::Connection& admin, const SalesLoadSetup& s, const QString& nota, int expected)
{
    QStringList faltas;
    auto count = [&](const QString& sql, const QVariantList& args) { return scalarOn(admin, sql, args).toLongLong(); };
    const QVariantList n{nota};
    const long long facturas = salesLoadStored(admin, nota);
    if (facturas != expected) faltas << QStringLiteral("%1 facturas guardadas, se esperaban %2").arg(facturas).arg(expected);

    qv::Recordset nros = admin.query(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE pvtPuntoVentaId = ? "
                                                    "AND tpfTipoFacturaId = 1 AND fvtNroFactura IS NOT NULL ORDER BY 1"),
                                     {s.puntoVenta});
    if (nros.RecordCount() != expected) faltas << QStringLiteral("%1 números usados, se esperaban %2").arg(nros.RecordCount()).arg(expected);
    // In ascending order row r must hold r + 1, which catches gaps and duplicates alike: 1, 2, 2,
    // 4 fails at the third place, where 2 stands for 3. Only the first is reported, because one
    // gap displaces all the numbers after it.
    for (int r = 0; r < nros.RecordCount(); ++r)
        if (nros.at(r, 0).toLongLong() != r + 1) {
            faltas << QStringLiteral("el número %1 ocupa el lugar %2").arg(nros.at(r, 0).toLongLong()).arg(r + 1);
            break;
        }
    const long long sinNumero = count(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtNota = ? "
                                                     "AND (fvtNroFactura IS NULL OR pvtPuntoVentaId <> ?)"),
                                      {nota, s.puntoVenta});
    if (sinNumero) faltas << QStringLiteral("%1 facturas sin número").arg(sinNumero);

    const int lineas = int(s.productos.size());
    // Each invoice whole: its lines, a tax row per line, its taxes, one instalment, its delivery
    // note with one line and one stock movement per line.
    const struct { const char* que; const char* sql; } enteras[] = {
        {"facturas con renglones de más o de menos",
         "SELECT COUNT(*) FROM vel_facturaventa f WHERE f.fvtNota = ? AND "
         "(SELECT COUNT(*) FROM vel_renglonfacventa r WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId) <> ?"},
        {"renglones sin su impuesto",
         "SELECT COUNT(*) FROM vel_facturaventa f JOIN vel_renglonfacventa r ON r.fvtFacturaVentaId = f.fvtFacturaVentaId "
         "WHERE f.fvtNota = ? AND ? > 0 AND NOT EXISTS (SELECT 1 FROM vel_renglonfacventaimpuesto i "
         "WHERE i.rfvRenglonFacVentaId = r.rfvRenglonFacVentaId)"},
        {"facturas sin sus impuestos",
         "SELECT COUNT(*) FROM vel_facturaventa f WHERE f.fvtNota = ? AND ? > 0 AND NOT EXISTS "
         "(SELECT 1 FROM vel_facturaventaimpuesto i WHERE i.fvtFacturaVentaId = f.fvtFacturaVentaId)"},
        {"facturas sin exactamente una cuota",
         "SELECT COUNT(*) FROM vel_facturaventa f WHERE f.fvtNota = ? AND ? > 0 AND "
         "(SELECT COUNT(*) FROM vel_cuotasventa c WHERE c.fvtFacturaVentaId = f.fvtFacturaVentaId) <> 1"},
        {"remitos con renglones de más o de menos",
         "SELECT COUNT(*) FROM vel_facturaventa f WHERE f.fvtNota = ? AND "
         "(SELECT COUNT(*) FROM vel_renglonremventa r WHERE r.rmvRemitoVentaId = f.rmvRemitoVentaId) <> ?"},
        {"remitos con movimientos de stock de más o de menos",
         "SELECT COUNT(*) FROM vel_facturaventa f WHERE f.fvtNota = ? AND "
         "(SELECT COUNT(*) FROM vel_stockmovimientos m WHERE m.rmvRemitoVentaId = f.rmvRemitoVentaId) <> ?"},
    };
    // Every query gets the same two arguments, the note and the line count. Those that have no use
    // for the count take it as "? > 0", which is true while there are products.
    for (const auto& c : enteras)
        if (const long long k = count(QString::fromLatin1(c.sql), {nota, lineas}))
            faltas << QStringLiteral("%1 %2").arg(k).arg(QString::fromLatin1(c.que));
    if (s.cajaCobro) {
        // Counts instalments not paid in full or whose invoice lacks exactly one collection. An
        // invoice without instalments drops out of the join; the instalment check above reports
        // that case.
        const long long k = count(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa f JOIN vel_cuotasventa c "
                                                 "ON c.fvtFacturaVentaId = f.fvtFacturaVentaId WHERE f.fvtNota = ? AND "
                                                 "(c.cuvPagado <> c.cuvMonto OR (SELECT COUNT(*) FROM vel_cobrofactura x "
                                                 "WHERE x.fvtFacturaVentaId = f.fvtFacturaVentaId) <> 1)"),
                                  n);
        if (k) faltas << QStringLiteral("%1 facturas sin su cobro").arg(k);
    }
    // Nothing left behind by a save that was undone.
    const struct { const char* que; const char* sql; } huerfanos[] = {
        {"impuestos de renglón sin renglón",
         "SELECT COUNT(*) FROM vel_renglonfacventaimpuesto i WHERE NOT EXISTS "
         "(SELECT 1 FROM vel_renglonfacventa r WHERE r.rfvRenglonFacVentaId = i.rfvRenglonFacVentaId)"},
        {"cuotas sin factura",
         "SELECT COUNT(*) FROM vel_cuotasventa c WHERE NOT EXISTS "
         "(SELECT 1 FROM vel_facturaventa f WHERE f.fvtFacturaVentaId = c.fvtFacturaVentaId)"},
        {"remitos de factura sin su factura",
         "SELECT COUNT(*) FROM vel_remitoventa r WHERE r.fvtFacturaVentaId IS NULL AND EXISTS "
         "(SELECT 1 FROM vel_renglonremventa l WHERE l.rmvRemitoVentaId = r.rmvRemitoVentaId AND l.prdProductoId BETWEEN ? AND ?)"},
        {"movimientos de stock sin remito",
         "SELECT COUNT(*) FROM vel_stockmovimientos m WHERE m.prdProductoId BETWEEN ? AND ? AND (m.rmvRemitoVentaId IS NULL "
         "OR NOT EXISTS (SELECT 1 FROM vel_remitoventa r WHERE r.rmvRemitoVentaId = m.rmvRemitoVentaId))"},
    };
    // productos must not be empty, or the end iterator would be dereferenced. BETWEEN covers each
    // id from lowest to highest, so the ids should be consecutive, as the default 98001 to 98005
    // are; a foreign product in a gap would be checked too.
    const int lo = *std::min_element(s.productos.begin(), s.productos.end());
    const int hi = *std::max_element(s.productos.begin(), s.productos.end());
    for (const auto& c : huerfanos) {
        const QString sql = QString::fromLatin1(c.sql);
        // Queries with placeholders are limited to the load's products; those without look at the
        // entire table. None filters by note, so rows orphaned by earlier activity are reported as
        // well.
        const long long k = count(sql, sql.count(QLatin1Char('?')) ? QVariantList{lo, hi} : QVariantList{});
        if (k) faltas << QStringLiteral("%1 %2").arg(k).arg(QString::fromLatin1(c.que));
    }
    for (int p : s.productos) {
        const double vendido = scalarOn(admin, QStringLiteral("SELECT IFNULL(SUM(r.rfvCantidad), 0) FROM vel_renglonfacventa r "
                                                              "JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId "
                                                              "WHERE f.fvtNota = ? AND r.prdProductoId = ?"),
                                        {nota, p})
                                   .toDouble();
        const double stock = scalarOn(admin, QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ?"),
                                      {p, s.deposito})
                                 .toDouble();
        // The exact comparison of doubles suits whole quantities: 100 invoices with one unit each
        // must leave 1000000 - 100 = 999900.
        if (stock != s.stockInicial - vendido)
            faltas << QStringLiteral("stock del producto %1: %2, se esperaba %3").arg(p).arg(stock).arg(s.stockInicial - vendido);
    }
    return faltas;
}

int salesLoadStored(qv::Connection& admin, const QString& nota)
{
    return scalarOn(admin, QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtNota = ?"), {nota}).toInt();
}

// The timeouts are a setting of the whole process, so they are shortened just around open() and
// put back on both ways out. Another connection opened by a different thread in that moment could
// pick up the short value.
void openSalesLoadThroughRelay(qv::Connection& c, const SalesLoadSetup& s, int i, int relayPort, int readSeconds)
{
    const qv::ConnectionTimeouts normales = qv::connectionTimeouts();
    qv::ConnectionTimeouts cortos = normales;
    cortos.readSeconds = readSeconds;
    qv::setConnectionTimeouts(cortos);
    try {
        c.open(salesLoadSettings(s, i, QStringLiteral("127.0.0.1"), relayPort));
    } catch (...) {
        qv::setConnectionTimeouts(normales);
        throw;
    }
    qv::setConnectionTimeouts(normales);
}

} // namespace qvtest
