// The sales order object without the server: profitability bands and verdict, per-currency peso
// totals, the lines text byte for byte, the cutting of sheet rows into blocks, the removal of a
// line from the totals, and the search window's default dates.
#include "MessageRecorder.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/frmVentasBuscarNotaPedido.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Amounts are written as text so that a cent such as 100000.01 does not pass through a binary
// double.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
QVariant cur(const char* s) { return QVariant::fromValue(C(s)); }

// A line written straight into the table, as addProducto leaves it.
void linea(clsAppVentasNotaPedido& o, const QVariantMap& v)
{
    // The table must already exist: call IniciaGrillaProductos on the order before this.
    Recordset& rs = *o.rsProductos;
    QVariantList row;
    // A column missing from the map gets a zero Currency, which is why the texts below show "0"
    // for it. A key that matches no column is dropped silently, so a misspelt name shows up as a
    // zero.
    for (int c = 0; c < rs.fieldCount(); ++c) row << v.value(rs.fieldName(c), QVariant::fromValue(Currency()));
    rs.appendRow(row);
}

Recordset hoja(const QStringList& cols, const QList<QVariantList>& rows)
{
    Recordset rs;
    // Columns are typed as QVariant so that one column can mix text, numbers and empty cells, as
    // sheet rows do.
    rs.open(cols, std::vector<QMetaType>(cols.size(), QMetaType::fromType<QVariant>()));
    for (const auto& r : rows) rs.appendRow(r);
    // The block reader starts from the current row, so the sheet is handed over standing on its
    // first one.
    rs.MoveFirst();
    return rs;
}

} // namespace

TEST(NotaPedidoRentabilidad, ToleranceBandsIncludeTheirUpperBound)
{
    // Pairs one cent apart pin the bounds: 100000 still has tolerance 2 and 100000.01 already has
    // 3. A negative minimum falls into the widest band, 10.
    const struct { const char* minimo; int tol; } cases[] = {
        {"0", 2}, {"100000", 2}, {"100000.01", 3}, {"200000", 3}, {"200000.01", 5},
        {"300000", 5}, {"300000.01", 10}, {"-0.01", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsAppVentasNotaPedido::toleranciaRentabilidad(C(c.minimo)), Currency(c.tol)) << c.minimo;
}

TEST(NotaPedidoRentabilidad, VerdictComparesSubtotalPlusToleranceWithCostPlusAverageProfit)
{
    // The switch belongs to the session, not to the order: turning it off further down changes the
    // verdict of the same object.
    SessionSettings().BOOL_AUTORIZACION = true;
    clsAppVentasNotaPedido o;
    o.dblMontoCompra = Currency(1000);
    o.dblPorcRent = Currency(20); // minimum 1200, tolerance 2
    // 1198 + 2 reaches 1000 + 20 % = 1200 exactly, and equality passes; 1197.99 + 2 = 1199.99
    // falls a cent short.
    const struct { double sub; bool pasa; } cases[] = {{1198, true}, {1197.99, false}, {5000, true}, {0, false}};
    for (const auto& c : cases) {
        o.odvSubTotal = c.sub;
        EXPECT_EQ(o.getRentabilidadSuperada(), c.pasa) << c.sub;
    }
    clsAppVentasNotaPedido vacia; // no lines: cost 0 passes
    EXPECT_TRUE(vacia.getRentabilidadSuperada());
    SessionSettings().BOOL_AUTORIZACION = false;
    o.odvSubTotal = 0;
    EXPECT_TRUE(o.getRentabilidadSuperada()); // without authorisations even a sale below cost passes
}

TEST(NotaPedidoRentabilidad, LineProfitOfAZeroSubtotalIsZero)
{
    // Profit is measured on the sale, not on the cost: (3000 - 2469) / 3000 = 17.70 %. Over the
    // cost it would be about 21.5 %.
    EXPECT_EQ(clsAppVentasNotaPedido::rentabilidadRenglon(Currency(3000), Currency(2469)), C("17.70"));
    // With nothing sold there is no divisor, so the answer is zero even though the cost is 50.
    EXPECT_EQ(clsAppVentasNotaPedido::rentabilidadRenglon(Currency(0), Currency(50)), Currency());
}

TEST(NotaPedidoMonedas, PesoTotalsRoundTheRunningSumAfterEachRow)
{
    clsAppVentasNotaPedido o;
    o.calcularSubTotalesShow(); // no table yet
    EXPECT_EQ(o.odvSubTotalShow, 0);
    o.IniciaRSTotalesMonedas();
    o.calcularSubTotalesShow();
    EXPECT_EQ(o.odvMontoShow, 0);
    // The last value is the rate to pesos: 100 x 3.5 = 350 for the subtotal and 121 x 3.5 = 423.5
    // for the total.
    o.rsTotalesMonedas->appendRow(QVariantList{1, QStringLiteral("Dólar"), cur("100"), cur("21"), cur("121"), cur("3.5")});
    o.calcularSubTotalesShow();
    EXPECT_DOUBLE_EQ(o.odvSubTotalShow, 350);
    EXPECT_DOUBLE_EQ(o.odvMontoShow, 423.5);
    // A subtotal with a third decimal forces the rounding: 350 + 10.006 = 360.006 becomes 360.01,
    // while the total is 423.5 + 12.1 = 435.6.
    o.rsTotalesMonedas->appendRow(QVariantList{2, QStringLiteral("Euro"), cur("10.006"), cur("2.094"), cur("12.1"), cur("1")});
    o.calcularSubTotalesShow();
    EXPECT_DOUBLE_EQ(o.odvSubTotalShow, 360.01);
    EXPECT_DOUBLE_EQ(o.odvMontoShow, 435.6);
    // Taking a line's amounts out leaves the row at zero, counted as zero.
    o.delSubTotalMoneda(2, QString(), C("10.006"), C("2.094"), C("12.1"));
    o.delSubTotalMoneda(9, QString(), C("1"), C("1"), C("1")); // no row: nothing changes
    // The emptied currency keeps its row, and the unknown currency 9 has not added one.
    ASSERT_EQ(o.rsTotalesMonedas->RecordCount(), 2);
    o.calcularSubTotalesShow();
    EXPECT_DOUBLE_EQ(o.odvSubTotalShow, 350);
}

TEST(NotaPedidoTextos, LinesTextIsByteForByteWithPointDecimalsAndEscaping)
{
    clsAppVentasNotaPedido o;
    // The columns can be set up without a grid widget, which lets the order be tested without a
    // window.
    o.IniciaGrillaProductos(nullptr, 0);
    EXPECT_EQ(o.getRenglonesToXML(), QStringLiteral("<ROOT></ROOT>"));
    linea(o, {{QStringLiteral("ID"), 7}, {QStringLiteral("Codigo"), QStringLiteral("A<1>")}, {QStringLiteral("Cantidad"), 2.5},
              {QStringLiteral("Precio U"), cur("1234.5")}, {QStringLiteral("PU C/Imp"), cur("0.25")},
              {QStringLiteral("Dto."), cur("10")}, {QStringLiteral("Sub. Total"), cur("3086.25")},
              {QStringLiteral("IdRengNP"), 0}, {QStringLiteral("ofpOfertaProductoId"), 0}, {QStringLiteral("monMonedasId"), 0}});
    // The comparison covers attribute order and the two spaces after File. The product travels by
    // its ID; Codigo is not in the text. Amounts lose their trailing zeros.
    EXPECT_EQ(o.getRenglonesToXML(),
              QStringLiteral("<ROOT><File  ProductoID=\"7\" Cantidad=\"2.5\" PrecioU=\"1234.5\" PUCImp=\"0.25\" Dto=\"10\" Bon=\"0\" "
                             "Rec=\"0\" PUCDto=\"0\" SubTotal=\"3086.25\" TOTAL=\"0\" Comision=\"0\" idRengNP=\"0\" "
                             "PrecioCompra=\"0\" RentDeseada=\"0\" pofpOfertaProductoId=\"0\" monMonedasId=\"0\"/></ROOT>"));
    // Writing the text walks the table's own cursor to the end, so code that reads a line
    // afterwards has to position it again.
    EXPECT_TRUE(o.rsProductos->eof());
}

TEST(NotaPedidoTextos, RemovingALineKeepsTheAverageProfitOverTheLinesThatRemain)
{
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    linea(o, {{QStringLiteral("ID"), 1}, {QStringLiteral("Cantidad"), 2.0}, {QStringLiteral("PrecioCompra"), cur("50")},
              {QStringLiteral("RentDeseada"), cur("30")}, {QStringLiteral("TOTAL"), cur("121")},
              {QStringLiteral("Sub. Total"), cur("100")}});
    linea(o, {{QStringLiteral("ID"), 2}, {QStringLiteral("Cantidad"), 1.0}, {QStringLiteral("PrecioCompra"), cur("10")},
              {QStringLiteral("RentDeseada"), cur("10")}, {QStringLiteral("TOTAL"), cur("12.1")},
              {QStringLiteral("Sub. Total"), cur("10")}});
    // The totals are set by hand to what the two lines add up to: 121 + 12.1 = 133.1, 100 + 10 =
    // 110, cost 2 x 50 + 1 x 10 = 110, profits 30 + 10 = 40, average 40 / 2 = 20.
    o.odvMonto = 133.1;
    o.odvSubTotal = 110;
    o.dblMontoCompra = Currency(110);
    o.dblSumaRent = Currency(40);
    o.dblPorcRent = Currency(20);
    EXPECT_FALSE(clsAppVentasNotaPedido().getExistProducById(2)); // empty object
    // The search also leaves the cursor on the line it finds, and delProducto, which takes no id,
    // works from there.
    ASSERT_TRUE(o.getExistProducById(2));
    // This subtracts the line's amounts while the line is still in the table, so removeRow has to
    // come after it. The average becomes (40 - 10) / 1 = 30.
    o.delProducto();
    o.rsProductos->removeRow(1);
    EXPECT_DOUBLE_EQ(o.odvMonto, 121);
    EXPECT_DOUBLE_EQ(o.odvSubTotal, 100);
    EXPECT_EQ(o.dblMontoCompra, Currency(100));
    EXPECT_EQ(o.dblPorcRent, Currency(30));
    ASSERT_TRUE(o.getExistProducById(1));
    // Removing the last line leaves no lines to average over; the average must come out as zero
    // rather than a division by zero.
    o.delProducto();
    o.rsProductos->removeRow(0);
    EXPECT_EQ(o.dblSumaRent, Currency());
    EXPECT_EQ(o.dblPorcRent, Currency());
    EXPECT_FALSE(o.getExistProducById(1));
}

TEST(NotaPedidoExcel, BlocksSkipRowsWithoutQuantityOrCodeAndStopAtTheLimit)
{
    qvtest::MessageRecorder messages;
    clsAppVentasNotaPedido o;
    const QStringList tres = {QStringLiteral("Codigo"), QStringLiteral("Cantidad"), QStringLiteral("Dto")};
    // Between the two usable rows stand an empty quantity, a zero quantity and an empty code.
    Recordset rs = hoja(tres, {{QStringLiteral("AB 12 "), 2.5, 7.5},
                               {QStringLiteral("X1"), QVariant(), 0.0},
                               {QStringLiteral("X2"), 0.0, 0.0},
                               {QStringLiteral(""), 3.0, 0.0},
                               {QStringLiteral("C\"3"), 1.0, QVariant()},
                               {QStringLiteral("D4"), 4.0, 1.0}});
    // Skipped rows do not count towards the limit of 2: the block runs through the fifth row to
    // find its second product. Spaces inside the code go too, and an empty discount is written as
    // 0.
    const QString b1 = o.getRenglonesToXMLExcel(rs, {}, 0, 2);
    EXPECT_EQ(b1, QStringLiteral("<ROOT><File CodProd=\"AB12\" Cantidad=\"2.5\" Dto=\"7.5\"/>"
                                 "<File CodProd=\"C&quot;3\" Cantidad=\"1\" Dto=\"0\"/></ROOT>"));
    // Positions count from 0, so 5 is the sixth row, D4.
    EXPECT_EQ(rs.AbsolutePosition(), 5); // on the row after the block
    // The next call resumes at the cursor; rewinding between calls would send the first block
    // again. It ends at the end of the sheet with fewer lines than the limit.
    EXPECT_EQ(o.getRenglonesToXMLExcel(rs, {}, 0, 2), QStringLiteral("<ROOT><File CodProd=\"D4\" Cantidad=\"4\" Dto=\"1\"/></ROOT>"));
    EXPECT_TRUE(rs.eof());

    // Two columns: every discount "0"; a limit of 0 ends each block after its first row.
    Recordset dos = hoja({QStringLiteral("Codigo"), QStringLiteral("Cantidad")},
                         {{QStringLiteral("A1"), QVariant()}, {QStringLiteral("A2"), 1.0}});
    // The limit is tested after a skipped row as well: A1 has no quantity, the count stays 0, and
    // the block closes empty. An empty block therefore does not mean the sheet is finished; eof
    // tells that.
    EXPECT_EQ(o.getRenglonesToXMLExcel(dos, {}, 0, 0), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(o.getRenglonesToXMLExcel(dos, {}, 0, 0), QStringLiteral("<ROOT><File CodProd=\"A2\" Cantidad=\"1\" Dto=\"0\"/></ROOT>"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(NotaPedidoBuscar, DefaultDatesAreTheMonthsFirstAndLastDays)
{
    // The cases cover a day that is already the month's last, a December whose end must stay in
    // its own year, and a leap February.
    const struct { QDate hoy, desde, hasta; } cases[] = {
        {QDate(2026, 1, 31), QDate(2026, 1, 1), QDate(2026, 1, 31)},
        {QDate(2026, 12, 5), QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {QDate(2028, 2, 10), QDate(2028, 2, 1), QDate(2028, 2, 29)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frmVentasBuscarNotaPedido::primerDiaMes(c.hoy), c.desde);
        EXPECT_EQ(frmVentasBuscarNotaPedido::ultimoDiaMes(c.hoy), c.hasta);
    }
}
