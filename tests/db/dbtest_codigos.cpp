// A product's code is its letters and its number with at least four digits: every list that
// builds it keeps every digit of a number of five or more ("FE123456", never "FE1234").
#include "TestDb.h"
#include "core/modConect.h"

#include <gtest/gtest.h>

using qvtest::TestDb;

namespace {

void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

class CodigosProducto : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdStockMinimo) "
                            "VALUES (970001, 'FE', 123456, 'CAÑO LARGO', 5), (970002, 'FE', 7, 'CAÑO CORTO', 5)"));
        // Only the rows the readers join: the documents they belong to are not what is read here.
        exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
        exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpMonedaId) "
                            "VALUES (970001, 9701, 1), (970002, 9701, 1)"));
        exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId) "
                            "VALUES (970100, 1, '2026-12-29', 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId) VALUES (970100, 970001), (970100, 970002)"));
        exec(QStringLiteral("INSERT INTO vel_renglonfaccompra (fcoFacturaCompraId, prdProductoId) VALUES (970200, 970001), (970200, 970002)"));
        exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    }
};

// The codes a reader answers for the two products, joined from its letters and number columns.
QStringList codigos(const qv::Recordset& rs, const char* letras, const char* numero)
{
    QStringList out;
    const int id = rs.fieldIndex(QStringLiteral("prdProductoId"));
    const int l = letras ? rs.fieldIndex(QString::fromLatin1(letras)) : -1;
    const int n = rs.fieldIndex(QString::fromLatin1(numero));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int p = rs.at(i, id).toInt();
        if (p != 970001 && p != 970002) continue;
        out << (l >= 0 ? rs.at(i, l).toString() : QString()) + rs.at(i, n).toString();
    }
    out.sort();
    return out;
}

} // namespace

TEST_F(CodigosProducto, EveryReaderKeepsEveryDigitOfTheNumber)
{
    const QStringList esperados{QStringLiteral("FE0007"), QStringLiteral("FE123456")};
    const struct {
        const char* que;
        QString sql;
        const char* letras;
        const char* numero;
    } casos[] = {
        {"renglones de una factura de venta", QStringLiteral("CALL getRenglonesFacturaVentaByFacturaId(970100)"), nullptr, "codigo"},
        {"renglones de una factura de compra", QStringLiteral("CALL getRenglonesFacturaCompraToEditByFacturaId(970200)"), "prdCodigo", "prdNroCodigo"},
        {"productos de proveedor por moneda", QStringLiteral("CALL getProductosProveedorALLByMonedaId(1)"), "prdCodigo", "prdNroCodigo"},
        {"productos bajo su stock mínimo", QStringLiteral("CALL getStockMinimoMaximo()"), nullptr, "Codigo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(codigos(TestDb::admin().query(c.sql), c.letras, c.numero), esperados);
    }
}
