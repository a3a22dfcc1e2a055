// A line's price with and without its product's taxes, as the invoice and the credit note work it
// out: every rate the document type carries, each on the net on the way in and all undone at once
// on the way out, on letters A and B.
#include "TestDb.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void exec(const QString& sql) { TestDb::admin().query(sql, {}); }
Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

class ImpuestosLinea : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_imp"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_imp"), QStringLiteral("clave"));
        // Internal tax 8 % on letters A and B; a 3 % tax that only letter B carries.
        exec(QStringLiteral("INSERT INTO vel_impuestos (impImpuestoId, impDesc, impAlicuota, impEsIva) VALUES "
                            "(90, 'INTERNOS 8%', 8, 0), (91, 'TASA B 3%', 3, 0)"));
        exec(QStringLiteral("INSERT INTO vel_tipofacturaimpuesto (tpfTipoFacturaId, impImpuestoId) VALUES (1, 90), (2, 90), (2, 91)"));
        // 901 VAT 21 %; 902 VAT 21 % and internal 8 %; 903 VAT 10,5 % and the letter-B tax.
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) VALUES "
                            "(901, 'IM', 1, 'UNA TASA', 1), (902, 'IM', 2, 'DOS TASAS', 1), (903, 'IM', 3, 'TASA DE LA B', 2)"));
        exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (901, 1), (902, 1), (902, 90), "
                            "(903, 2), (903, 91)"));
    }
};

TEST_F(ImpuestosLinea, EveryRateIsAddedAndUndoneOnBothLetters)
{
    const struct {
        int producto, tipo;
        const char* conImpuestos;  // of a net price of 100, to the cent
    } casos[] = {
        {901, 1, "121"}, {901, 2, "121"},
        {902, 1, "129"}, {902, 2, "129"},  // 100 + 21 + 8, as the tax rows bill them
        {903, 1, "110.5"}, {903, 2, "113.50"},  // letter A does not carry the 3 %
    };
    clsAppVentasFactura factura;
    clsAppVentasNotaDeCredito nota;
    for (const auto& c : casos) {
        const Currency conImp = cur(c.conImpuestos);
        Currency p = cur("100");
        EXPECT_EQ(factura.getPrecioConImpProducto(c.tipo, c.producto, p), conImp) << c.producto << " " << c.tipo;
        EXPECT_EQ(p, conImp);
        p = cur("100");
        EXPECT_EQ(nota.getPrecioConImpProducto(c.tipo, c.producto, p), conImp) << c.producto << " " << c.tipo;
        const Currency bruto = conImp;
        // Back to the net price: a line of 2 at this price has a net subtotal of 200, not 242.
        EXPECT_EQ(factura.getPrecioCostoProducto(c.tipo, c.producto, bruto), cur("100")) << c.producto << " " << c.tipo;
        EXPECT_EQ(nota.getPrecioCostoProducto(c.tipo, c.producto, bruto), cur("100")) << c.producto << " " << c.tipo;
        EXPECT_EQ(factura.getPrecioCostoProducto(c.tipo, c.producto, bruto * cur("2")), cur("200"));
    }
    // A product without taxes keeps its price.
    EXPECT_EQ(factura.getPrecioCostoProducto(2, 999999, cur("57.3")), cur("57.3"));
}

// Every sales document adds a product's VAT as the invoice bills it: the price to the cent, then
// its VAT to the cent, never rounded to four places first (101,19 at 10,5 % is 111,81).
TEST_F(ImpuestosLinea, EveryDocumentAddsTheTaxToTheCent)
{
    clsAppVentasFactura factura;
    clsAppVentasNotaDeCredito nota;
    clsAppVentasRemito remito;
    clsAppVentasNotaPedido pedido;
    for (const auto& [neto, conIva] : {std::pair{"101.19", "111.81"}, std::pair{"1.19", "1.31"}, std::pair{"50", "55.25"}}) {
        SCOPED_TRACE(neto);
        Currency p = cur(neto);
        EXPECT_EQ(factura.getPrecioConImpProducto(1, 903, p), cur(conIva));
        p = cur(neto);
        EXPECT_EQ(nota.getPrecioConImpProducto(1, 903, p), cur(conIva));
        p = cur(neto);
        EXPECT_EQ(remito.getPrecioConImpProducto(1, 903, p), cur(conIva));
        EXPECT_EQ(pedido.getPrecioConImpProducto(1, 903, cur(neto)), cur(conIva));
        EXPECT_EQ(precioConImpuestos(cur(neto), {10.5}), cur(conIva));
    }
}

TEST(ImpuestosPrecio, UndoingIsTheInverseOfAddingTheTaxes)
{
    const QList<double> tasas[] = {{}, {21}, {21, 8}, {10.5, 3, 27}, {0}};
    for (const auto& t : tasas)
        for (const char* neto : {"0.01", "1", "99.99", "1234.5678", "-50"}) {
            const Currency n = cur(neto);
            EXPECT_EQ(precioSinImpuestos(precioConImpuestos(n, t), t).rounded(2), n.rounded(2)) << neto << " " << t.size();
        }
}

} // namespace
