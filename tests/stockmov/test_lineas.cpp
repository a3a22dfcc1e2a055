// The lines texts of the stock movement documents, byte for byte, and the line rules of the
// internal note, without the server.
#include "core/Numbers.h"
#include "stock/movements/clsAppComprasRemitoOtros.h"
#include "stock/movements/clsAppStockRemitoInterno.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {
// Takes decimal text, so an expected amount is never written as a binary double.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
} // namespace

TEST(LineasRemitoInterno, LongAndShortTextsOfANoteBeingComposed)
{
    clsAppStockRemitoInterno o;
    o.IniciaGrillaProductos(nullptr);
    EXPECT_EQ(o.lineasXml(), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(o.lineasCortasXml(), QStringLiteral("<ROOT></ROOT>"));
    // The angle brackets are deliberate test data: code and description appear in neither text, so
    // markup characters in them cannot break the XML.
    o.addProducto(12, QStringLiteral("AB0012"), QStringLiteral("Cable <2x1>"), 2.5, 0, Currency());
    o.addProducto(7, QStringLiteral("AB0007"), QStringLiteral("Caja"), 3, 601, C("6"));
    o.addProducto(12, QStringLiteral("otro"), QStringLiteral("otro"), 1, 0, Currency());
    // The comparison is exact: the two spaces after File, the attribute order and whole quantities
    // written as 3 rather than 3.0 all count.
    EXPECT_EQ(o.lineasXml(), QStringLiteral("<ROOT><File  intId=\"12\" dblCant=\"3.5\" IDRengPedId=\"0\" CantPedido=\"0\" />"
                                            "<File  intId=\"7\" dblCant=\"3\" IDRengPedId=\"601\" CantPedido=\"6\" /></ROOT>"));
    EXPECT_EQ(o.lineasCortasXml(),
              QStringLiteral("<ROOT><File  intId=\"12\" dblCant=\"3.5\" /><File  intId=\"7\" dblCant=\"3\" /></ROOT>"));
    // The merged line keeps its first code and description.
    EXPECT_EQ(o.rsProductos->at(0, 1).toString(), QStringLiteral("AB0012"));
}

// Lines of one product merge only when the request line matches too, so each request line keeps
// its own quantity and pending amount.
TEST(LineasRemitoInterno, RequestLinesStayOneLineEach)
{
    struct Caso {
        int producto, renglon;
        double cant;
        const char* pendiente;
    };
    // Two request lines of product 1, then the same request line again: two lines, the second
    // summed and carrying the last pending quantity.
    const Caso casos[] = {{1, 601, 6, "6"}, {1, 603, 2, "2"}, {1, 603, 1, "1"}, {2, 602, 3, "3"}};
    clsAppStockRemitoInterno o;
    o.IniciaGrillaProductos(nullptr);
    for (const Caso& c : casos) o.addProducto(c.producto, QStringLiteral("ZZ"), QStringLiteral("P"), c.cant, c.renglon, C(c.pendiente));
    // Four calls leave three lines, in order of first appearance: 601, 603, 602.
    ASSERT_EQ(o.getProductosCount(), 3);
    EXPECT_EQ(o.rsProductos->at(1, 4).toInt(), 603);
    // Rows and columns count from zero, so this is the quantity of the second line, summed as 2 +
    // 1 = 3.
    EXPECT_EQ(CCur(o.rsProductos->at(1, 3)), C("3"));
    // The pending quantity is replaced, not summed: 2 and then 1 leaves 1.
    EXPECT_EQ(CCur(o.rsProductos->at(1, 5)), C("1"));
    o.limpiarPedidoStock();
    EXPECT_EQ(o.getProductosCount(), 0);
    EXPECT_FALSE(o.getExistProducById(1));
}

TEST(LineasRemitoInterno, ReceptionTextCarriesTheNoteLinesAndWhatWasReceived)
{
    clsAppStockRemitoInterno o;
    o.IniciaGrillaProductosRecepcion(nullptr);
    EXPECT_EQ(o.recepcionXml(), QStringLiteral("<ROOT></ROOT>"));
    // Columns 3 to 5 hold different amounts, so the 2.5 in the text can only come from the last
    // one.
    o.rsProductos->appendRow(std::vector<QVariant>{55, QStringLiteral("ZZ1"), QStringLiteral("Uno"), QVariant::fromValue(C("10")),
                                                   QVariant::fromValue(C("6")), QVariant::fromValue(C("2.5"))});
    // A line with nothing received is still written, with dblCant 0, rather than skipped.
    o.rsProductos->appendRow(std::vector<QVariant>{56, QStringLiteral("ZZ2"), QStringLiteral("Dos"), QVariant::fromValue(C("1")),
                                                   QVariant::fromValue(C("1")), QVariant::fromValue(C("0"))});
    EXPECT_EQ(o.recepcionXml(),
              QStringLiteral("<ROOT><File  intId=\"55\" dblCant=\"2.5\" /><File  intId=\"56\" dblCant=\"0\" /></ROOT>"));
}

TEST(LineasRemitoIngreso, DeliveryNoteLinesTextAndTheLineTable)
{
    clsAppComprasRemitoOtros o;
    o.IniciaGrillaProductosOtros(nullptr);
    EXPECT_FALSE(o.getExistProducById(1));
    EXPECT_EQ(clsAppComprasRemitoOtros::getRenglonesOtrosXML(*o.rsProductos), QStringLiteral("<ROOT></ROOT>"));
    o.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("Uno"), 2.5);
    o.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("Uno"), 1);  // no duplicate check here
    // Checks that a quantity above a thousand is written with a decimal point and no grouping
    // separator.
    o.addProducto(2, QStringLiteral("ZZ0002"), QStringLiteral("Dos"), 1234.5);
    EXPECT_EQ(o.getProductosCount(), 3);
    EXPECT_EQ(clsAppComprasRemitoOtros::getRenglonesOtrosXML(*o.rsProductos),
              QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"2.5\" /><File  ProductoID=\"1\" Cant=\"1\" />"
                             "<File  ProductoID=\"2\" Cant=\"1234.5\" /></ROOT>"));
    EXPECT_TRUE(o.getExistProducById(2));
    // No argument names the line to remove; here the last one added goes, leaving both lines of
    // product 1.
    o.deleteProducto();
    EXPECT_EQ(o.getProductosCount(), 2);
    EXPECT_FALSE(o.getExistProducById(2));
}
