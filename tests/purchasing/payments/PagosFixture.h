/*
 * Builds the database rows and the session that payment tests run against. Rows go in through the
 * admin connection, while the code under test works through the login that loginAs opens, so the
 * rights of that login still count. makeWorld has to come first: it resets the database, creates
 * the logins and returns the ids that the other helpers take as arguments. Document, cheque and
 * balance helpers then add rows to that world and return the new id where a test needs it. Amounts
 * travel as text, so no binary floating point value comes between the test and the database.
 */
#pragma once
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Currency.h"
#include "core/Session.h"
#include "core/modConect.h"

#include <gtest/gtest.h>
#include <memory>

// The payments' world: a cashier whose role holds the payment and receipt menu codes and who owns
// one cash box and one bank account with a chequebook; a box and a chequebook of someone else; a
// supplier with withholding kind 1. Documents (invoices with instalments, credit notes, receipts,
// portfolio cheques) and box balances are written straight into the tables.
namespace pagostest {

// Shared by both logins that makeWorld creates; loginAs and otherConnection rely on it, so they
// work for these logins without a password argument.
inline const QString kPass = QStringLiteral("clave");

// Ids of the rows makeWorld inserts. The fields ending in Ajena belong to the second user and
// serve to show that the cashier is not offered them.
struct World {
    int cajero = 0;
    int otro = 0;
    int caja = 0;
    int cuenta = 0;
    int chequera = 0;
    int cajaAjena = 0;
    int chequeraAjena = 0;
    int centro = 1;
    int proveedor = 0;
};

inline QVariant adminScalar(const QString& sql, const QVariantList& args = {}) { return qvtest::TestDb::scalar(sql, args); }
inline void adminExec(const QString& sql, const QVariantList& args = {}) { qvtest::TestDb::admin().query(sql, args); }
// LAST_INSERT_ID() is kept per connection and reports the latest insert there, so the scalar has
// to follow the insert directly and on the same connection.
inline int adminInsert(const QString& sql, const QVariantList& args = {})
{
    adminExec(sql, args);
    return adminScalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

inline World makeWorld()
{
    using qvtest::TestDb;
    // The reset comes before any insert; ids from an earlier World mean nothing afterwards.
    TestDb::reset();
    World w;
    w.cajero = TestDb::createLogin(QStringLiteral("qvt_tesorero"), kPass, {QStringLiteral("Tesoreria")});
    w.otro = TestDb::createLogin(QStringLiteral("qvt_sinpagos"), kPass, {QStringLiteral("Ventas")});
    // The join without a condition between menu and role gives one row per matching menu code for
    // the role Tesoreria. A code absent from vel_menu adds no row and raises no error. The second
    // login has the role Ventas and gets none of these rows.
    adminExec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                             "WHERE r.rolNombre = 'Tesoreria' AND m.menNombreCodigo IN ('mnCompraCargarPagoLoteFacturas', "
                             "'mnEliminarPagoLoteFactura', 'mnComprasReciboCargar', 'mnCompraBuscarRecibo')"));
    const int banco = adminInsert(QStringLiteral("INSERT INTO vel_bancos (banNombre) VALUES ('Banco Pagos')"));
    w.caja = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Caja Tesoreria', 1, 1)"));
    w.cuenta = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, cajBancoId, cajTitular, sucSucursalId) "
                                          "VALUES ('Cuenta Pagos', 0, ?, 'La Firma SA', 1)"),
                           {banco});
    w.cajaAjena = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, cajBancoId, sucSucursalId) VALUES ('Cuenta Ajena', 0, ?, 1)"),
                              {banco});
    // Ownership is a row in vel_cajausuarios. The cashier gets the cash box and the bank account,
    // the other user gets the foreign account, and no box is shared.
    for (int c : {w.caja, w.cuenta})
        adminExec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?)"), {c, w.cajero});
    adminExec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?)"), {w.cajaAjena, w.otro});
    // The two chequebooks have separate number ranges: 50 cheques from 1000 here and 50 from 1 in
    // the foreign one, so a cheque number tells which book it came from.
    w.chequera = adminInsert(QStringLiteral("INSERT INTO vel_chequeras (cajCajaId, chaNroChequera, chaCantCheques, chaNroInicial, chaFecha) "
                                            "VALUES (?, 'A1', 50, 1000, CURDATE())"),
                             {w.cuenta});
    w.chequeraAjena = adminInsert(QStringLiteral("INSERT INTO vel_chequeras (cajCajaId, chaNroChequera, chaCantCheques, chaNroInicial, chaFecha) "
                                                 "VALUES (?, 'B1', 50, 1, CURDATE())"),
                                  {w.cajaAjena});
    // The cost centre is asked of the database for invoice type 1, the type the documents below
    // use, and replaces the default of 1 in World.
    w.centro = adminScalar(QStringLiteral("SELECT fnVentasCentroTipoFactura(1)")).toInt();
    w.proveedor = adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre, trtTipoRetencionId, proAlicRetencion) "
                                             "VALUES ('Pagos del Sur SA', 1, 2)"));
    return w;
}

// Opens the connection as that login and fills the session by hand. The caller must pass the
// userId that belongs to the login, since nothing here checks the pair. Two decimals and the fixed
// number format keep the expected amount texts the same from test to test.
inline void loginAs(const QString& login, int userId)
{
    qvtest::TestDb::connectAs(login, kPass);
    qv::CurrentSession().usuUsuarioId = userId;
    qv::SessionSettings().CANT_DECIMALES = 2;
    qv::SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
}

// A purchase invoice ("FC") or debit note ("ND") of invoice type 1 with one instalment per amount.
inline int addDocument(int proveedor, const QList<QString>& cuotas, bool notaDebito = false)
{
    // The counter lives as long as the process and makeWorld does not set it back, so invoice and
    // debit note numbers stay unique. Padding to eight digits makes the first one 0001-00000001.
    static int nro = 0;
    const QString numero = QStringLiteral("0001-%1").arg(++nro, 8, 10, QLatin1Char('0'));
    const int id = notaDebito
        ? adminInsert(QStringLiteral("INSERT INTO vel_notadebitocompra (proProveedorId, tpfTipoFacturaId, ndcNroFactura, ndcFecha, "
                                     "ndcFechaLibroIva, sucSucursalId) VALUES (?, 1, ?, CURDATE(), CURDATE(), 1)"),
                      {proveedor, numero})
        : adminInsert(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, "
                                     "fcoFechaLibroIva, sucSucursalId) VALUES (?, 1, ?, CURDATE(), CURDATE(), CURDATE(), 1)"),
                      {proveedor, numero});
    // The instalment number also serves as the days until it falls due. Elements of a braced list
    // are evaluated from left to right, so ++n is done before the plain n is read: the second
    // amount gets number 2 and falls due in two days.
    int n = 0;
    QStringList montos;
    for (const QString& m : cuotas) {
        adminExec(notaDebito ? QStringLiteral("INSERT INTO vel_cuotascompra (ndcNotaDebitoId, cucNroCuota, cucFechaVto, cucMonto) "
                                              "VALUES (?, ?, DATE_ADD(CURDATE(), INTERVAL ? DAY), ?)")
                             : QStringLiteral("INSERT INTO vel_cuotascompra (fcoFacturaCompraId, cucNroCuota, cucFechaVto, cucMonto) "
                                              "VALUES (?, ?, DATE_ADD(CURDATE(), INTERVAL ? DAY), ?)"),
                  {id, ++n, n, m});
    }
    // The total is summed from the stored instalments, so both agree: 300 and 200 give 500. It
    // must run after the loop. An empty list would make SUM return NULL, not 0.
    if (notaDebito)
        adminExec(QStringLiteral("UPDATE vel_notadebitocompra SET ndcTotal = (SELECT SUM(cucMonto) FROM vel_cuotascompra "
                                 "WHERE ndcNotaDebitoId = ?) WHERE ndcNotaDebitoId = ?"),
                  {id, id});
    else
        adminExec(QStringLiteral("UPDATE vel_facturacompra SET fcoTotal = (SELECT SUM(cucMonto) FROM vel_cuotascompra "
                                 "WHERE fcoFacturaCompraId = ?) WHERE fcoFacturaCompraId = ?"),
                  {id, id});
    return id;
}

// Instalment ids of a document in the order of their numbers, so first() is instalment 1. The flag
// must match the one given to addDocument, because it picks the column the id is looked up in.
inline QList<int> cuotas(int documento, bool notaDebito = false)
{
    qv::Recordset rs = qvtest::TestDb::admin().query(
        notaDebito ? QStringLiteral("SELECT cucCuotasCompra FROM vel_cuotascompra WHERE ndcNotaDebitoId = ? ORDER BY cucNroCuota")
                   : QStringLiteral("SELECT cucCuotasCompra FROM vel_cuotascompra WHERE fcoFacturaCompraId = ? ORDER BY cucNroCuota"),
        {documento});
    QList<int> ids;
    for (int r = 0; r < rs.RecordCount(); ++r) ids << rs.at(r, 0).toInt();
    return ids;
}

inline int addCreditNote(int proveedor, const QString& total)
{
    static int nro = 0;
    return adminInsert(QStringLiteral("INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, nccNroFactura, nccFecha, "
                                      "nccFechaLibroIva, nccTotal, sucSucursalId) VALUES (?, 1, ?, CURDATE(), CURDATE(), ?, 1)"),
                       {proveedor, QStringLiteral("NC-%1").arg(++nro), total});
}

inline int addReceipt(int proveedor, const QString& monto, int caja)
{
    // The values are bound in column order, box before amount, which differs from the order of the
    // parameters.
    return adminInsert(QStringLiteral("INSERT INTO vel_recibocompra (proProveedorId, rccFecha, tpfTipoFacturaId, cajCajaId, rccMonto, "
                                      "sucSucursalId) VALUES (?, CURDATE(), 1, ?, ?, 1)"),
                       {proveedor, caja, monto});
}

// Money held by a box for a form of payment (and currency), as its balance row.
inline void fund(int caja, int centro, int forma, const QString& monto, int moneda = 0)
{
    // Sets the balance and does not add to it: funding a box with 100 and later with 1000 leaves
    // 1000. Currency 0 is stored as NULL.
    adminExec(QStringLiteral("INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, monMonedasId, salSaldoActual) "
                             "VALUES (?, ?, ?, NULLIF(?, 0), ?) ON DUPLICATE KEY UPDATE salSaldoActual = VALUES(salSaldoActual)"),
              {caja, centro, forma, moneda, monto});
}

// Adds up the balances of the box over its cost centres; a box without a matching row gives 0.
inline qv::Currency saldo(int caja, int forma, int moneda = 0)
{
    return qv::Currency::fromVariant(adminScalar(QStringLiteral("SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos "
                                                                "WHERE cajCajaId = ? AND fcoFormaCobroId = ? AND salMoneda = ?"),
                                                 {caja, forma, moneda}));
}

// A customer's cheque held in a box's portfolio, with its balance.
inline int addPortfolioCheque(int caja, int centro, const QString& monto)
{
    static int nro = 0;
    const int id = adminInsert(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId, cenCentroCostoId, cajCajaId, "
                                              "cheEnCartera, cheFechaCobro) VALUES (?, ?, 1, ?, ?, 1, CURDATE())"),
                               {QStringLiteral("T%1").arg(++nro), monto, centro, caja});
    // Form of payment 2 is the cheque balance. Unlike fund, this adds to the row, so cheques of
    // 250 and 90 in one box and centre give 340 and the balance keeps pace with the portfolio.
    adminExec(QStringLiteral("INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, salSaldoActual) VALUES (?, ?, 2, ?) "
                             "ON DUPLICATE KEY UPDATE salSaldoActual = salSaldoActual + VALUES(salSaldoActual)"),
              {caja, centro, monto});
    return id;
}

// A scalar as Currency text, so a comparison does not depend on how many decimals the column
// returns.
inline QString dec(const QString& sql, const QVariantList& args = {})
{
    return qv::Currency::fromVariant(adminScalar(sql, args)).toString();
}

// A second session beside the current one, for tests that need two users at once. The settings
// have to be set before open reads them. The caller owns the connection, and it must stay alive as
// long as it is used.
inline std::unique_ptr<qv::Connection> otherConnection(const QString& login)
{
    qvtest::TestDb::setConnectionSettings(login, kPass);
    auto c = std::make_unique<qv::Connection>();
    c->open(qv::ConnectionSettings());
    return c;
}

} // namespace pagostest
