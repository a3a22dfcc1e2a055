#pragma once
// Shared set-up of the stock movement tests: warehouses 1 and 2 of branch 1 and warehouse 3 of
// branch 2, a customer and a supplier, an administrator and logins that hold single menu codes.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/modConect.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace stockmov {

using qvtest::TestDb;

inline QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
inline void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
inline int count(const QString& sql, const QVariantList& a = {}) { return scalar(sql, a).toInt(); }
inline qv::Currency C(const char* s) { return qv::Currency::fromString(QString::fromLatin1(s)); }

// A product's stock in a warehouse (0 without a row).
inline qv::Currency existencia(int prod, int dep)
{
    return qv::CCur(scalar(QStringLiteral("SELECT IFNULL((SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND "
                                          "depDepositoId = ?), 0)"),
                           {prod, dep}));
}
inline void setStock(int prod, int dep, const char* qty)
{
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, ?, ?) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"),
         {prod, dep, QString::fromLatin1(qty)});
}
constexpr int kCliente = 70;
constexpr int kProveedor = 71;
constexpr int kMotivoIngreso = 80;  // incoming, moves stock
constexpr int kMotivoEgreso = 81;   // outgoing, moves stock

// Grants one menu code to a new role and makes a login holding it (branch 1 unless told).
inline void loginConMenu(const QString& login, const QStringList& codigos, int sucursal = 1)
{
    const QString rol = QStringLiteral("Rol ") + login;
    exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES (?)"), {rol});
    for (const QString& c : codigos)
        exec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, "
                            "vel_roles r WHERE m.menNombreCodigo = ? AND r.rolNombre = ?"),
             {c, rol});
    TestDb::createLogin(login, QStringLiteral("clave"), {rol});
    exec(QStringLiteral("UPDATE vel_usuarios SET usuSucursal = ? WHERE usuUserName = ?"), {sucursal, login});
}

// The suite's data; call from SetUpTestSuite.
inline void datosBase()
{
    TestDb::reset();
    TestDb::createLogin(QStringLiteral("qvt_smv_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    exec(QStringLiteral("INSERT INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Norte')"));
    exec(QStringLiteral("INSERT INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES "
                        "(2, 'Depósito Obra', 1), (3, 'Depósito Norte', 2)"));
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                        "VALUES (?, 'OBRA NORTE', 1, 80, 2, 1, 2, 1, 1, 3)"),
         {kCliente});
    exec(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre) VALUES (?, 'TALLER SUR')"), {kProveedor});
    exec(QStringLiteral("INSERT INTO vel_motivosotrosremitos (motMotivoOtrosRemitoId, motDescrip, motIngresoEgreso, motImpactaStock) "
                        "VALUES (?, 'INGRESO DE MUESTRAS', 0, 1), (?, 'PRESTAMO', 1, 1)"),
         {kMotivoIngreso, kMotivoEgreso});
}

inline void comoAdmin() { TestDb::connectAs(QStringLiteral("qvt_smv_admin"), QStringLiteral("clave")); }

} // namespace stockmov
