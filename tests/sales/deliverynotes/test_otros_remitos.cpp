// Other delivery notes without the server: the short lines layout and its grid, the product
// search and the lines text written byte for byte.
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "core/DocumentGridModel.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace qv;

// Drives the lines table of one clsAppVentasRemito through its public methods and reads the result
// back from the table, the grid or the lines text. IniciaGrillaProductosOtrosRemitos comes first
// in each test, since it lays out the DeliveryLinesTable that the other calls work on; it accepts
// a null grid. The search and the delete share that table's cursor: getExistProducById places it
// and deleteProducto, which takes no argument, removes the line under it. The lines text is built
// from the same table, so an edit made in the grid reaches it.
TEST(OtrosRemitosLineas, GridShowsProductsWithButtonColumnAndHiddenId)
{
    clsAppVentasRemito o;
    QTableView grd;
    o.IniciaGrillaProductosOtrosRemitos(&grd);
    EXPECT_EQ(o.DeliveryLinesTable->fieldNames(),
              (QStringList{QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cant.")}));
    EXPECT_EQ(grd.windowTitle(), QStringLiteral("PRODUCTOS"));
    ASSERT_EQ(grd.model(), o.linesModel());
    // Four table fields plus the button column, which exists in the model alone and so comes last,
    // at index 4.
    ASSERT_EQ(grd.model()->columnCount(), 5);
    EXPECT_EQ(grd.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("B"));
    EXPECT_TRUE(grd.isColumnHidden(0));
    EXPECT_FALSE(grd.isColumnHidden(3));
    EXPECT_EQ(grd.columnWidth(2), twipsToPixels(5300));

    // Lines added and deleted show in the grid.
    o.addProducto(7, QStringLiteral("AB0007"), QStringLiteral("Tornillo"), 2);
    o.addProducto(9, QStringLiteral("AB0009"), QStringLiteral("Tuerca"), 1);
    EXPECT_EQ(grd.model()->rowCount(), 2);
    // Must succeed before the delete: it puts the cursor on product 7, so that line goes and 9
    // moves up to row 0.
    ASSERT_TRUE(o.getExistProducById(7));
    o.deleteProducto();
    EXPECT_EQ(grd.model()->rowCount(), 1);
    EXPECT_EQ(grd.model()->index(0, 1).data().toString(), QStringLiteral("AB0009"));
}

TEST(OtrosRemitosLineas, SearchByProductLeavesTheCursorOnTheLineOrPastTheLast)
{
    clsAppVentasRemito o;
    o.IniciaGrillaProductosOtrosRemitos(nullptr);
    EXPECT_FALSE(o.getExistProducById(5));   // an empty table

    o.addProducto(5, QStringLiteral("A"), QStringLiteral("Uno"), 1);
    o.addProducto(6, QStringLiteral("B"), QStringLiteral("Dos"), 1);
    o.addProducto(7, QStringLiteral("C"), QStringLiteral("Tres"), 1);
    EXPECT_TRUE(o.getExistProducById(6));
    // Positions count from 0: product 6 is the second line, so 1.
    EXPECT_EQ(o.DeliveryLinesTable->AbsolutePosition(), 1);
    EXPECT_FALSE(o.getExistProducById(8));
    EXPECT_TRUE(o.DeliveryLinesTable->eof());

    // The object itself would take a product twice: the windows ask first.
    o.addProducto(6, QStringLiteral("B"), QStringLiteral("Dos"), 4);
    EXPECT_EQ(o.DeliveryLinesTable->RecordCount(), 4);
    EXPECT_TRUE(o.getExistProducById(6));
    // The lines are now 5, 6, 7, 6; the search stops at position 1 and does not reach the repeat
    // at 3.
    EXPECT_EQ(o.DeliveryLinesTable->AbsolutePosition(), 1);   // the first one
}

TEST(OtrosRemitosLineas, LinesTextByteForByte)
{
    clsAppVentasRemito o;
    o.IniciaGrillaProductosOtrosRemitos(nullptr);
    EXPECT_EQ(clsAppVentasRemito::getRenglonesOtrosRemitosXML(*o.DeliveryLinesTable), QStringLiteral("<ROOT></ROOT>"));

    // The ampersand and angle brackets need no escaping here, because the description is not part
    // of the text.
    o.addProducto(12, QStringLiteral("X"), QStringLiteral("A & <B>"), 1.25);
    o.addProducto(3, QStringLiteral("Y"), QStringLiteral("C"), 2.5);
    // 1234 must come out without a thousands separator, and 0.0001 below without an exponent.
    o.addProducto(4, QStringLiteral("Z"), QStringLiteral("D"), 1234);
    o.addProducto(5, QStringLiteral("W"), QStringLiteral("E"), 0.0001);
    EXPECT_EQ(clsAppVentasRemito::getRenglonesOtrosRemitosXML(*o.DeliveryLinesTable),
              QStringLiteral("<ROOT><File  ProductoID=\"12\" Cant=\"1.25\" /><File  ProductoID=\"3\" Cant=\"2.5\" />"
                             "<File  ProductoID=\"4\" Cant=\"1234\" /><File  ProductoID=\"5\" Cant=\"0.0001\" /></ROOT>"));
}

TEST(OtrosRemitosLineas, QuantityTypedInTheGridIsSentWithAPoint)
{
    clsAppVentasRemito o;
    QTableView grd;
    o.IniciaGrillaProductosOtrosRemitos(&grd);
    o.addProducto(1, QStringLiteral("A"), QStringLiteral("Uno"), 1);
    o.addProducto(2, QStringLiteral("B"), QStringLiteral("Dos"), 1);
    ASSERT_TRUE(grd.model()->setData(grd.model()->index(0, 3), QStringLiteral("1,25")));
    // The point groups thousands and the comma marks decimals, so 1.234,5 is stored as 1234.5, not
    // 1.2345.
    ASSERT_TRUE(grd.model()->setData(grd.model()->index(1, 3), QStringLiteral("1.234,5")));
    EXPECT_EQ(clsAppVentasRemito::getRenglonesOtrosRemitosXML(*o.DeliveryLinesTable),
              QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1.25\" /><File  ProductoID=\"2\" Cant=\"1234.5\" /></ROOT>"));
}
