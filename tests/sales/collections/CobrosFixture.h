#pragma once
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace qv {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }
}

// The collections' world: a cashier whose role holds the collection and receipt menu codes and
// who owns one cash box and one bank account; a salesman without those codes, with a box of his
// own; a bank, a card on the account, a form of payment of kind 8; customer 1 (seed) and a second
// customer. Documents are written straight into the tables.
namespace cobrostest {

inline const QString kPass = QStringLiteral("clave");

struct World {
    int cajero = 0;
    int vendedor = 0;
    int caja = 0;
    int cuenta = 0;
    int cajaAjena = 0;
    int banco = 0;
    int tarjeta = 0;
    int formaOtra = 0; // kind 8
    int cliente = 1;
    int otroCliente = 0;
};

inline QVariant adminScalar(const QString& sql, const QVariantList& args = {}) { return qvtest::TestDb::scalar(sql, args); }
inline void adminExec(const QString& sql, const QVariantList& args = {}) { qvtest::TestDb::admin().query(sql, args); }
inline int adminInsert(const QString& sql, const QVariantList& args = {})
{
    adminExec(sql, args);
    return adminScalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

inline World makeWorld()
{
    using qvtest::TestDb;
    TestDb::reset();
    World w;
    w.cajero = TestDb::createLogin(QStringLiteral("qvt_cajero"), kPass, {QStringLiteral("Cobranzas")});
    w.vendedor = TestDb::createLogin(QStringLiteral("qvt_vendedor"), kPass, {QStringLiteral("Ventas")});
    adminExec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                             "WHERE r.rolNombre = 'Cobranzas' AND m.menNombreCodigo IN ('mnVentasCargarCobro', 'mnVentasCargarRecibo', "
                             "'mnVentasEliminarCobro', 'mnVentasEliminarRecibo')"));
    w.banco = adminInsert(QStringLiteral("INSERT INTO vel_bancos (banNombre) VALUES ('Banco Cobros')"));
    w.caja = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Caja Cobranzas', 1, 1)"));
    w.cuenta = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, cajBancoId, sucSucursalId) VALUES ('Cuenta Cobros', 0, ?, 1)"),
                           {w.banco});
    w.cajaAjena = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Caja Vendedor', 1, 1)"));
    for (int c : {w.caja, w.cuenta})
        adminExec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?)"), {c, w.cajero});
    adminExec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?)"), {w.cajaAjena, w.vendedor});
    w.tarjeta = adminInsert(QStringLiteral("INSERT INTO vel_tarjetas (tjcDescrip, cajCajaId) VALUES ('Visa Cobros', ?)"), {w.cuenta});
    w.formaOtra = adminInsert(QStringLiteral("INSERT INTO vel_formacobro (fcoDescripcion, fcoTipoBanco) VALUES ('Otros valores', 8)"));
    w.otroCliente = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Otro Cliente SA')"));
    return w;
}

inline void loginAs(const QString& login, int userId)
{
    qvtest::TestDb::connectAs(login, kPass);
    qv::CurrentSession().usuUsuarioId = userId;
    qv::SessionSettings().CANT_DECIMALES = 2;
    qv::SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
}

// An issued invoice of customer `cliente`, invoice type 1, with one instalment per amount.
inline int addInvoice(int cliente, const QList<QString>& cuotas, int tipo = 1)
{
    const int id = adminInsert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                                              "fvtFechaImpresion) VALUES (?, CURDATE(), ?, 1, 0, NOW())"),
                               {cliente, tipo});
    int n = 0;
    for (const QString& m : cuotas)
        adminExec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto) "
                                 "VALUES (?, ?, DATE_ADD(CURDATE(), INTERVAL ? DAY), ?)"),
                  {id, ++n, n, m});
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvtTotal = (SELECT SUM(cuvMonto) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?) "
                             "WHERE fvtFacturaVentaId = ?"),
              {id, id});
    return id;
}

inline int addCreditNote(int cliente, const QString& total, int tipo = 1)
{
    return adminInsert(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, ncvTotal) "
                                      "VALUES (CURDATE(), ?, ?, 1, ?)"),
                       {cliente, tipo, total});
}

inline int addReceipt(int cliente, const QString& monto, int tipo = 1)
{
    return adminInsert(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, recMonto) "
                                      "VALUES (CURDATE(), ?, ?, 1, ?)"),
                       {cliente, tipo, monto});
}

inline QString cuotaIds(int factura)
{
    return adminScalar(QStringLiteral("SELECT GROUP_CONCAT(cuvCuotaVentaId ORDER BY cuvNroCuota) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"),
                       {factura}).toString();
}

inline QString pagado(int cuota)
{
    return qv::Currency::fromVariant(adminScalar(QStringLiteral("SELECT cuvPagado FROM vel_cuotasventa WHERE cuvCuotaVentaId = ?"), {cuota}))
        .toString();
}

inline qv::Currency saldo(int caja, int forma)
{
    return qv::Currency::fromVariant(adminScalar(
        QStringLiteral("SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos WHERE cajCajaId = ? AND fcoFormaCobroId = ?"), {caja, forma}));
}

// A second workstation's connection as the same login, for races.
inline std::unique_ptr<qv::Connection> otherConnection(const QString& login)
{
    qvtest::TestDb::setConnectionSettings(login, kPass);
    auto c = std::make_unique<qv::Connection>();
    c->open(qv::ConnectionSettings());
    return c;
}

} // namespace cobrostest
