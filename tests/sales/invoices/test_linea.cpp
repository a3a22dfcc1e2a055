// The line editor's arithmetic (both VAT modes, with their rounded and unrounded texts), the
// refused percentages, the product-name word split, the product code forms and the invoice
// report per type.
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "sales/invoices/LineaFactura.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// One tax of `alic` percent on the product.
LineaEntrada linea(double p, double d, double b, double q, bool iva, double alic = 21)
{
    LineaEntrada in;
    in.precio = p;
    in.descuento = d;
    in.bonif = b;
    in.cantidad = q;
    in.ivaEnLinea = iva;
    in.decimales = 2;
    in.tasas = {Currency::fromDouble(alic)};
    return in;
}

struct Caso {
    const char* nombre;
    LineaEntrada in;
    const char* sinIva;
    const char* puDto;
    const char* puImp;
    const char* subtotal;
    const char* total;
};

TEST(LineaFactura, ChainInBothVatModes)
{
    const Caso casos[] = {
        // Net prices (taxes added per line): the total from the subtotal.
        {"iva en renglon", linea(99.99, 7, 3, 2, true), "90,2", "109,14", "109,14", "180,40", "218,28"},
        // Prices with taxes: "PU C/Imp" computed back over bonus and discount; the subtotal from the total.
        {"iva incluido", linea(99.99, 7, 3, 2, false), "90,2", "109,14", "120,99", "180,40", "218,28"},
        // No discount or bonus: N is the price rounded to the decimals.
        {"sin descuentos", linea(10.005, 0, 0, 1, true, 0), "10,01", "10,01", "10,01", "10,01", "10,01"},
        // Amounts past 1.000 are grouped; only the net unit price is plain.
        {"miles iva en renglon", linea(1000, 0, 0, 3, true), "1000", "1.210,00", "1.210,00", "3.000,00", "3.630,00"},
        {"miles iva incluido", linea(1000, 0, 0, 3, false), "1000", "1.210,00", "1.210,00", "3.000,00", "3.630,00"},
        // A length (2,5 m) is amounted to the cent, halves away from zero: 27,625 is 27,63.
        {"metros iva incluido", linea(9.1322, 0, 0, 2.5, false), "9,13", "11,05", "11,05", "22,83", "27,63"},
        {"metros iva en renglon", linea(11.05, 0, 0, 2.5, true), "11,05", "13,37", "13,37", "27,63", "33,43"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const LineaResultado r = calcularLinea(c.in);
        EXPECT_EQ(r.rfvPrecioSinIva, QString::fromUtf8(c.sinIva));
        EXPECT_EQ(r.TXTPRECIODTOBONIVA, QString::fromUtf8(c.puDto));
        EXPECT_EQ(r.TXTPRECIOUIVA, QString::fromUtf8(c.puImp));
        EXPECT_EQ(r.TXTSUBTOTAL, QString::fromUtf8(c.subtotal));
        EXPECT_EQ(r.TXTTOTAL, QString::fromUtf8(c.total));
    }
}

TEST(LineaFactura, DiscountOrBonusOfHundredIsRefused)
{
    EXPECT_TRUE(porcentajeValido(99.99));
    EXPECT_FALSE(porcentajeValido(100));
    EXPECT_FALSE(porcentajeValido(150));
}

TEST(LineaFactura, NameSearchWords)
{
    const struct {
        const char* texto;
        QStringList palabras;
    } casos[] = {
        {"cable", {"cable"}},
        {" cable + 10 ", {"cable", "10"}},
        {"cable+10+mm", {"cable", "10", "mm"}},
        {"cable+10+mm+x", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(palabrasBusqueda(QString::fromUtf8(c.texto)), c.palabras) << c.texto;
}

TEST(LineaFactura, ProductCodeForms)
{
    const struct {
        const char* codigo;
        const char* corto;
    } casos[] = {{"AB0123", "AB123"}, {"000123", "123"}, {"A10", "A10"}, {"AB123", "AB123"}};
    for (const auto& c : casos)
        EXPECT_EQ(MainFunctions().CodigoSinCeros(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.corto)) << c.codigo;
    EXPECT_EQ(MainFunctions().getCodProducto(QStringLiteral("AB123")), QStringLiteral("AB0123"));
}

TEST(LineaFactura, ReportFilePerInvoiceType)
{
    EXPECT_EQ(reporteFacturaPorTipo(1), QStringLiteral("rptVentasFactura.rpt"));
    EXPECT_EQ(reporteFacturaPorTipo(2), QStringLiteral("rptVentasFacturaB.rpt"));
    EXPECT_EQ(reporteFacturaPorTipo(4), QStringLiteral("rptVentasFacturaX.rpt"));
    // Other letters go by their type's flag on the server (the window tests print C, M and E).
}

} // namespace
