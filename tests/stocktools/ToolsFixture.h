/*
 * Builds the small database world the stock tool tests start from, and gives them short helpers to
 * write and read it in SQL. The inserts and updates go through the admin connection, while
 * makeWorld() ends by logging the program in as qvt_tools, so data can be prepared whatever rights
 * that login has. makeWorld() has to come first in a test: it resets the database, and the ids
 * kept in World come from its own inserts.
 */
#pragma once
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include "EscribeConteo.h"

namespace toolstest {

using qvtest::TestDb;

inline QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
inline int insert(const QString& sql, const QVariantList& args = {})
{
    TestDb::admin().query(sql, args);
    // LAST_INSERT_ID() belongs to the connection and to its latest insert, so nothing may run
    // between the two statements.
    return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}
inline void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }

// A rubro with two sub-categories, a supplier, warehouses 1 and 40, and products AB0001 to
// AB0004 (AB0004 disabled) with stock in warehouse 1.
struct World {
    int rubro = 0, sub1 = 0, sub2 = 0, clasif = 0, marca = 0, proveedor = 0;
    int p1 = 0, p2 = 0, p3 = 0, baja = 0;
};

inline int producto(int numero, const QString& nombre, int sub, int clasif, int marca, int deshabilitar = 0)
{
    // NULLIF turns an id of 0 into NULL, so a caller passes 0 for "none" without pointing at a row
    // that does not exist.
    return insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, scaSubCategoriaId, claClasificacionId, "
                                 "marMarcaId, prdDeshabilitar, prdPrecio, eprEstadoProductoId) VALUES ('AB', ?, ?, NULLIF(?, 0), NULLIF(?, 0), NULLIF(?, 0), ?, 100, 1)"),
                  {numero, nombre, sub, clasif, marca, deshabilitar});
}

inline void ponerStock(int prod, int dep, const QString& cant)
{
    // Sets the quantity rather than adding to it: with 10 stored, a call with "4" leaves 4,
    // whether or not the row was there.
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, ?, ?) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"),
         {prod, dep, cant});
}

inline QString stockDe(int prod, int dep)
{
    // Read as text, so a test compares the exact decimal ("10.0000") and not a rounded double.
    const QVariant v = scalar(QStringLiteral("SELECT CAST(stoCantidad AS CHAR) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ?"), {prod, dep});
    return v.toString();
}

inline World makeWorld()
{
    TestDb::reset();
    World w;
    w.rubro = insert(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES ('FERRETERIA', 'FE')"));
    w.sub1 = insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'TORNILLOS')"), {w.rubro});
    w.sub2 = insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'TUERCAS')"), {w.rubro});
    w.clasif = insert(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, 'PLANA')"), {w.sub1});
    w.marca = insert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('ACME')"));
    w.proveedor = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR UNO')"));
    exec(QStringLiteral("INSERT INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (40, 'DEPOSITO NORTE', 1)"));
    w.p1 = producto(1, QStringLiteral("TORNILLO UNO"), w.sub1, w.clasif, w.marca);
    w.p2 = producto(2, QStringLiteral("TORNILLO DOS"), w.sub1, w.clasif, w.marca);
    w.p3 = producto(3, QStringLiteral("TUERCA TRES"), w.sub2, 0, w.marca);
    w.baja = producto(4, QStringLiteral("TUERCA BAJA"), w.sub2, 0, w.marca, 1);
    exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor) VALUES (?, ?, 'C-1')"),
         {w.p1, w.proveedor});
    ponerStock(w.p1, 1, QStringLiteral("10"));
    ponerStock(w.p2, 1, QStringLiteral("4"));
    // A stock below zero on purpose: an empty count against it has to give an entry of 2.
    ponerStock(w.p3, 1, QStringLiteral("-2"));
    ponerStock(w.p1, 40, QStringLiteral("3"));
    TestDb::createLogin(QStringLiteral("qvt_tools"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::createLogin(QStringLiteral("qvt_sinpermiso"), QStringLiteral("clave"), {});
    TestDb::connectAs(QStringLiteral("qvt_tools"), QStringLiteral("clave"));
    return w;
}

} // namespace toolstest
