#pragma once
// Logins and reference rows shared by the supplier tests: an administrator, a clerk who may
// only enter suppliers, and a login without any supplier right; two cities, two banks, a
// withholding kind with a rate and one without.
#include "TestDb.h"
#include "core/modConect.h"

inline void prepareSupplierLogins()
{
    using qvtest::TestDb;
    TestDb::reset();
    qv::Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT IGNORE INTO vel_roles (rolNombre) VALUES ('Compras Carga')"));
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m JOIN vel_roles r "
        "ON r.rolNombre = 'Compras Carga' WHERE m.menNombreCodigo = 'mnProveedorCargar'"));
    TestDb::createLogin(QStringLiteral("qvt_prv_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::createLogin(QStringLiteral("qvt_prv_carga"), QStringLiteral("clave"), {QStringLiteral("Compras Carga")});
    TestDb::createLogin(QStringLiteral("qvt_prv_nada"), QStringLiteral("clave"));
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) VALUES "
        "(501, 'Rosario', '2000', 21), (502, 'Córdoba', '5000', 6)"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_bancos (banBancoId, banNombre) VALUES (7, 'Banco Nación'), (8, 'Banco Galicia')"));
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_tiporetencion (trtTipoRetencionId, trtDescrip, trtAlic, trtTieneAlic) VALUES "
        "(901, 'IIBB Santa Fe', 2.5, 1), (902, 'Exento', 0, 0)"));
}
