// The stockpile object's texts and the line arithmetic of the stockpile windows, without the
// server: delivered, returned and package lines byte for byte, and the pricing of both windows.
#include "core/Numbers.h"
#include "core/Session.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/stockpile/AcopioPrecios.h"
#include "sales/stockpile/clsAppVentasAcopio.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

// A line typed by hand and a line of the sale, with the quantities given.
void lineas(clsAppVentasAcopio& o)
{
    o.IniciaGrillaProductosPrevia(nullptr, false);
    o.addRenglon(7, 0, QStringLiteral("AB0001"), QStringLiteral("P-1"), QStringLiteral("CABLE \"2x1\" <rojo> & negro"), C("1"),
                 C("0"), C("1210.5"), C("2"), C("0"), C("2421"), C("0"), C("2"));
    o.addRenglon(8, 55, QStringLiteral("AB0002"), QString(), QStringLiteral("CAJA"), C("1"), C("0"), C("617.25"), C("10"), C("0"),
                 C("0"), C("0"), C("0"));
    o.addRenglon(9, 56, QStringLiteral("AB0003"), QString(), QStringLiteral("TUBO"), C("1"), C("0"), C("1234.5"), C("1"), C("0"),
                 C("0"), C("0"), C("1"));
}
} // namespace

TEST(AcopioTextos, RemittedLinesXmlLeavesOutUndeliveredLinesAndWritesValuesWithPoints)
{
    clsAppVentasAcopio o;
    lineas(o);
    EXPECT_EQ(o.getRemittedLinesXml(),
              QStringLiteral("<ROOT><File  RengID=\"0\" Cant=\"2\" ProductoID=\"7\" PrecioU=\"1210.5\" Total=\"2421.00\"/>"
                             "<File  RengID=\"56\" Cant=\"1\" ProductoID=\"9\" PrecioU=\"1234.5\" Total=\"1234.50\"/></ROOT>"));
    EXPECT_EQ(o.getProductosCount(), 2);
    EXPECT_EQ(o.curRemitidoActual, C("3655.5"));
    // A quantity changed in the grid moves the note's amount: the former amount off, the new one on.
    o.setCantidadRenglon(2, QStringLiteral("Remito"), C("0"));
    EXPECT_EQ(o.curRemitidoActual, C("2421"));
    o.setCantidadRenglon(0, QStringLiteral("Remito"), C("0"));
    EXPECT_EQ(o.getRemittedLinesXml(), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(o.curRemitidoActual, C("0"));
}

TEST(AcopioTextos, ReturnLinesXmlWritesOnlyReturnedLines)
{
    clsAppVentasAcopio o;
    o.IniciaGrillaProductosPrevia(nullptr, true);
    o.addRenglonAcopio(7, 0, QStringLiteral("AB0001"), QString(), QStringLiteral("CABLE"), C("0"), C("0"), C("75.5"), C("5"),
                       C("377.5"), C("5"), C("5"));
    o.addRenglonAcopio(8, 55, QStringLiteral("AB0002"), QString(), QStringLiteral("CAJA"), C("0"), C("0"), C("1000"), C("3"), C("3000"),
                       C("3"), C("3"));
    EXPECT_EQ(o.getReturnLinesXml(), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(o.getProductosDevolucionCount(), 0);
    o.setCantidadRenglon(0, QStringLiteral("Devolución"), C("2"));
    o.setCantidadRenglon(1, QStringLiteral("Devolución"), C("1.5"));
    EXPECT_EQ(o.getReturnLinesXml(),
              QStringLiteral("<ROOT><File  ProductoID=\"7\" Cant=\"2\" vrrcPrecioU=\"75.5\" vrrcTotal=\"151.00\" vRengID=\"0\"/>"
                             "<File  ProductoID=\"8\" Cant=\"1.5\" vrrcPrecioU=\"1000\" vrrcTotal=\"1500.00\" vRengID=\"55\"/></ROOT>"));
    EXPECT_EQ(o.curRemitidoActual, C("1651"));
    o.setCantidadRenglon(0, QStringLiteral("Devolución"), C("1"));
    EXPECT_EQ(o.curRemitidoActual, C("1575.5"));
}

TEST(AcopioTextos, PackageLinesXmlEscapesTheDescriptionAndKeepsItsComma)
{
    clsAppVentasAcopio o;
    EXPECT_EQ(o.getRengDescpXML(), QStringLiteral("<ROOT></ROOT>"));
    o.IniciaGrillaDetalleRemito(nullptr);
    o.addDescripRemito(2, QStringLiteral("2 CAJAS \"A\" <x> & y, grandes"), 3, 0, 0, QString());
    o.addDescripRemito(1.5, QStringLiteral("PALLET"), 4, 9, 2.5, QStringLiteral("ROLLOS"));
    EXPECT_EQ(o.getRengDescpXML(),
              QStringLiteral("<ROOT><File  pbulBultoId=\"3\" pCantidadBulto=\"2\" puemUnidadEmpaqueId=\"0\" pCantidadUnidad=\"0\" "
                             "Descripcion=\"2 CAJAS &quot;A&quot; &lt;x&gt; &amp; y, grandes\" />"
                             "<File  pbulBultoId=\"4\" pCantidadBulto=\"1.5\" puemUnidadEmpaqueId=\"9\" pCantidadUnidad=\"2.5\" "
                             "Descripcion=\"PALLET 2,5 ROLLOS\" /></ROOT>"));
    // Deleting the current line keeps the others in order; with no lines it does nothing.
    o.rsDetalleRemito->Move(0);
    o.deleteDescrip();
    EXPECT_EQ(o.rsDetalleRemito->RecordCount(), 1);
    o.deleteDescrip();
    o.deleteDescrip();
    EXPECT_EQ(o.rsDetalleRemito->RecordCount(), 0);
}

TEST(AcopioPrecios, TwoRatesAndBack)
{
    // Each rate on the net, as the invoice's tax rows; taking them out undoes them all at once.
    const QList<double> dos{21, 10};
    EXPECT_EQ(precioConImpuestos(C("100"), dos), C("131"));
    EXPECT_EQ(precioSinImpuestos(C("131"), dos), C("100"));
    EXPECT_EQ(precioSinImpuestos(C("121"), QList<double>{21}), C("100"));
    EXPECT_EQ(precioSinImpuestos(C("121"), QList<double>{}), C("121"));
}

namespace {
Currency iva21(Currency c) { return precioConImpuestos(c, {21}); }
Currency sin21(Currency c) { return precioSinImpuestos(c, {21}); }
} // namespace

TEST(AcopioPrecios, EntryRowOfTheDeliveryNote)
{
    struct Caso {
        const char *precio, *dto, *bon, *cant;
        int tipo;
        const char *precioIva, *sub, *total;
    };
    const Caso casos[] = {
        {"100", "10", "0", "3", 1, "108.9", "270", "326.7"},   // taxes apart: from the net
        {"100", "10", "10", "1", 1, "98.01", "81", "98.01"},   // a bonus of 10 on a net of 90 gives 81
        {"100", "10", "0", "3", 2, "108.9", "270", "326.7"},   // other types: from the price with taxes
        {"33.33", "0", "0", "3", 2, "40.33", "99.99", "120.99"},
    };
    for (const Caso& c : casos) {
        const RenglonAcopio r = calcularRenglonRemitoAcopio(C(c.precio), C(c.dto), C(c.bon), C(c.cant), c.tipo, 2, iva21, sin21);
        EXPECT_EQ(r.precioDtoBonIva, C(c.precioIva)) << c.precio << " tipo " << c.tipo;
        EXPECT_EQ(r.subTotal, C(c.sub)) << c.precio << " tipo " << c.tipo;
        EXPECT_EQ(r.total, C(c.total)) << c.precio << " tipo " << c.tipo;
    }
}

TEST(AcopioPrecios, LinesOfTheSaleWithoutInvoice)
{
    RenglonAcopio r;
    ASSERT_TRUE(calcularRenglonAcopioSinFactura(C("100"), C("10"), C("10"), C("3"), true, 2, iva21, sin21, &r));
    EXPECT_EQ(r.neto, C("81"));
    EXPECT_EQ(r.precioUIva, C("98.01"));
    EXPECT_EQ(r.precioDtoBonIva, C("98.01"));
    EXPECT_EQ(r.subTotal, C("243"));
    EXPECT_EQ(r.total, C("294.03"));
    ASSERT_TRUE(calcularRenglonAcopioSinFactura(C("100"), C("10"), C("10"), C("3"), false, 2, iva21, sin21, &r));
    EXPECT_EQ(r.precioDtoBonIva, C("98.01"));
    EXPECT_EQ(r.precioUIva, C("121")); // 98.01 -> 108.90 -> 121.00
    EXPECT_EQ(r.total, C("294.03"));
    EXPECT_EQ(r.subTotal, C("243"));
    // Prices with taxes divide by 100 - bonus and 100 - discount: 100 is refused, not divided by.
    EXPECT_FALSE(calcularRenglonAcopioSinFactura(C("100"), C("0"), C("100"), C("1"), false, 2, iva21, sin21, &r));
    EXPECT_FALSE(calcularRenglonAcopioSinFactura(C("100"), C("100"), C("0"), C("1"), false, 2, iva21, sin21, &r));
    EXPECT_TRUE(calcularRenglonAcopioSinFactura(C("100"), C("100"), C("0"), C("1"), true, 2, iva21, sin21, &r));
    EXPECT_EQ(r.total, C("0"));
}
