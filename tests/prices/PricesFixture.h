/*
 * Builds the database state that the price tests start from and gives them short helpers to write
 * and read it. makeWorld empties the ground with TestDb::reset, inserts the parent rows before the
 * rows that carry their ids, and then connects the program as an administrator. The tests add
 * products and supplier links to that World and read results back through scalar or money. Writes
 * go through TestDb::admin(), apart from the login under test.
 */
#pragma once
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

namespace pricestest {

using qvtest::TestDb;

inline QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
inline int insert(const QString& sql, const QVariantList& args = {})
{
    TestDb::admin().query(sql, args);
    // LAST_INSERT_ID() belongs to a connection, so this read has to run on the one that did the
    // INSERT, with no other insert in between.
    return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}
inline void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }
// Amounts are compared as the text the database gives, with the column's decimals: a price of 90
// reads "90.0000", not "90".
inline QString money(const QString& sql, const QVariantList& args = {}) { return scalar(sql, args).toString(); }

// One family path (rubro, sub-category, classification), two brands, two suppliers, the dollar
// and the euro, and list 1 ("LISTA GENERAL") with a second list at 10 % off and 5 % on.
struct World {
    // Zero means not inserted yet. List 1 has no field: tests name it by its literal id, and
    // makeWorld relies on it being there after the reset.
    int rubro = 0, sub = 0, clasif = 0, marcaA = 0, marcaB = 0, prov1 = 0, prov2 = 0;
    int dolar = 0, euro = 0, lista2 = 0;
};

// A product of the family at a sale price, VAT 21 % (tax 1).
inline int producto(const World& w, const QString& letras, int numero, const QString& nombre, const QString& precio,
                    int marca, int proveedor = 0, const QString& renta = QStringLiteral("0"))
{
    // The arguments follow the column list, with the tax fixed at 1 between price and supplier. A
    // proveedor of 0 is stored as NULL, so the product has no supplier.
    return insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, scaSubCategoriaId, "
                                 "claClasificacionId, marMarcaId, prdPrecio, prdIva, proProveedorId, prdRenta, "
                                 "eprEstadoProductoId) VALUES (?, ?, ?, ?, ?, ?, ?, 1, NULLIF(?, 0), ?, 1)"),
                  {letras, numero, nombre, w.sub, w.clasif, marca, precio, proveedor, renta});
}

inline void enlace(int producto, int proveedor, const QVariant& codigo, int moneda, const QString& precioMoneda,
                   const QString& dto = QStringLiteral("0"))
{
    // A moneda of 0 becomes NULL here, as the supplier does in producto.
    exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, "
                        "prpMonedaId, prpPrecioMoneda, prpDto) VALUES (?, ?, ?, NULLIF(?, 0), ?, ?)"),
         {producto, proveedor, codigo, moneda, precioMoneda, dto});
}

inline World makeWorld(const QString& login = QStringLiteral("qvt_precios"))
{
    TestDb::reset();
    World w;
    w.rubro = insert(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES ('ELECTRICIDAD', 'EL')"));
    w.sub = insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'CABLES')"), {w.rubro});
    w.clasif = insert(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, 'UNIPOLAR')"), {w.sub});
    w.marcaA = insert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('ACME')"));
    w.marcaB = insert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('OTRA')"));
    w.prov1 = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR UNO')"));
    w.prov2 = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR DOS')"));
    w.dolar = insert(QStringLiteral("INSERT INTO vel_monedas (monDescrip, monCotiza) VALUES ('DOLAR PRUEBA', 1000)"));
    w.euro = insert(QStringLiteral("INSERT INTO vel_monedas (monDescrip, monCotiza) VALUES ('EURO PRUEBA', 1100)"));
    // Both percentages apply in turn: a price of 100 goes to 90 and then to 94,50.
    w.lista2 = insert(QStringLiteral("INSERT INTO vel_catalogo (cloNombre, cloDto, cloRecargo) VALUES ('MAYORISTA', 10, 5)"));
    TestDb::createLogin(login, QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(login, QStringLiteral("clave"));
    // This changes the shared session settings and nothing here puts them back; a suite that must
    // leave them as found copies them before calling makeWorld.
    qv::SessionSettings().CANT_DECIMALES = 2;
    return w;
}

// A login whose only role is granted nothing.
inline void connectWithoutRights()
{
    // IGNORE lets the call be repeated when the role already exists.
    exec(QStringLiteral("INSERT IGNORE INTO vel_roles (rolNombre) VALUES ('qvt_sin_permisos')"));
    TestDb::createLogin(QStringLiteral("qvt_precios_no"), QStringLiteral("clave"), {QStringLiteral("qvt_sin_permisos")});
    TestDb::connectAs(QStringLiteral("qvt_precios_no"), QStringLiteral("clave"));
}

} // namespace pricestest
