#pragma once
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace stocktest {

using qvtest::TestDb;

// A small catalogue: one family path, two brands, one supplier, warehouses 1 and 40, and four
// products whose names, codes, barcodes and supplier codes tell the searches apart.
struct World {
    int rubro = 0, sub = 0, clasif = 0, marcaA = 0, marcaB = 0, proveedor = 0;
    int acero = 0;    // "TORNILLO ACERO 10%", TO0123, barcode 7791234567890, supplier code ABC-100, list 1 at 150
    int zinc = 0;     // "TORNILLO_ZINC", TO0124, barcode 12345, supplier code ABD-200
    int parecido = 0; // "TORNILLOXZINC", TO0125: a "_" searched as a wildcard would find it
    int baja = 0;     // "TUERCA ACERO", TU0005, disabled
};

inline QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
inline int insert(const QString& sql, const QVariantList& args = {})
{
    TestDb::admin().query(sql, args);
    return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}
inline void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }

inline int producto(const QString& letras, int numero, const QString& nombre, int sub, int clasif, int marca,
                    const QVariant& barcode, int deshabilitar = 0)
{
    return insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, scaSubCategoriaId, claClasificacionId, "
                                 "marMarcaId, prdBarcode, prdDeshabilitar, prdPrecio, eprEstadoProductoId) "
                                 "VALUES (?, ?, ?, NULLIF(?, 0), NULLIF(?, 0), NULLIF(?, 0), ?, ?, 100, 1)"),
                  {letras, numero, nombre, sub, clasif, marca, barcode, deshabilitar});
}

inline World makeWorld()
{
    TestDb::reset();
    World w;
    w.rubro = insert(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES ('FERRETERIA', 'FE')"));
    w.sub = insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'TORNILLOS')"), {w.rubro});
    w.clasif = insert(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, 'CABEZA PLANA')"), {w.sub});
    w.marcaA = insert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('ACME')"));
    w.marcaB = insert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('OTRA')"));
    w.proveedor = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR UNO')"));
    exec(QStringLiteral("INSERT INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (40, 'DEPOSITO NORTE', 1)"));
    w.acero = producto(QStringLiteral("TO"), 123, QStringLiteral("TORNILLO ACERO 10%"), w.sub, w.clasif, w.marcaA, QStringLiteral("7791234567890"));
    w.zinc = producto(QStringLiteral("TO"), 124, QStringLiteral("TORNILLO_ZINC"), w.sub, 0, w.marcaB, QStringLiteral("12345"));
    w.parecido = producto(QStringLiteral("TO"), 125, QStringLiteral("TORNILLOXZINC"), w.sub, 0, w.marcaB, QVariant());
    w.baja = producto(QStringLiteral("TU"), 5, QStringLiteral("TUERCA ACERO"), w.sub, w.clasif, w.marcaA, QVariant(), 1);
    const QString prp = QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor) VALUES (?, ?, ?)");
    exec(prp, {w.acero, w.proveedor, QStringLiteral("ABC-100")});
    exec(prp, {w.zinc, w.proveedor, QStringLiteral("ABD-200")});
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (1, ?, 150)"), {w.acero});
    const QString sto = QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, ?, ?)");
    exec(sto, {w.acero, 1, 5});
    exec(sto, {w.acero, 40, 7});
    exec(sto, {w.zinc, 1, 2});
    TestDb::createLogin(QStringLiteral("qvt_stock"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_stock"), QStringLiteral("clave"));
    qv::DepositList() = {{1, QStringLiteral("Depósito Central")}, {40, QStringLiteral("DEPOSITO NORTE")}};
    return w;
}

// The first column of each row a procedure returns.
inline QList<int> firstColumn(const QString& procedure, const QVariantList& args)
{
    qv::Recordset rs = qv::CallProcedureRecordset(procedure, args);
    QList<int> ids;
    for (int r = 0; r < rs.RecordCount(); ++r) ids << rs.at(r, 0).toInt();
    return ids;
}

} // namespace stocktest
