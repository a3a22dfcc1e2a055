// The supplier price-update table: the chained price, the batch text and its split.
#include "core/Currency.h"
#include "products/PriceTable.h"
#include "stock/prices/SupplierPriceUpdate.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

struct Tabla {
    std::shared_ptr<PriceTable> t;
    bool moneda = false;
    // ops is built while t is still empty, and the constructor body fills t afterwards. The tests
    // reach the table through ops, so it has to follow this member itself and not a copy taken
    // here; t and moneda must stay declared above it.
    SupplierPriceUpdate ops{t, moneda};
    Tabla() { t = std::make_shared<PriceTable>(SupplierPriceUpdate::columnas()); }
    int fila(const QVariant& id, const QVariant& cod, int marca = 1)
    {
        return t->addRow({{"ID", id}, {"Cod.Proveedor", cod}, {"booActualizada", marca}});
    }
};

TEST(PrecioProveedor, ChainedDiscountsAndProfitability)
{
    struct Case {
        const char *base, *renta, *d1, *d2, *d3, *bonif, *otros, *neto, *venta;
    };
    // First row: 100 less 10 % is 90, less 5 % is 85.5, and 30 % on top gives 111.15. Each
    // discount works on what the one before left, so 10 and 5 do not add up to 15.
    const Case cases[] = {
        {"100", "30", "10", "5", "0", "0", "0", "85.5", "111.15"},
        {"100", "0", "0", "0", "0", "0", "0", "100", "100"},
        {"0.5", "0", "1", "0", "0", "0", "0", "0.495", "0.495"},
        {"12.345", "0", "0.5", "0", "0", "0", "0", "12.2833", "12.2833"}, // 6.1725 / 100 -> 0.0617
        {"10", "0", "0", "0", "0", "10", "10", "8.1", "8.1"},             // bonus, then other discount
    };
    for (const Case& c : cases) {
        Tabla tb;
        // calculaNuevoPrecio takes otros ahead of bonif, while the list for precioNeto starts with
        // bonif. The table has no rows here, so the price must come back without a current row.
        const Currency venta = tb.ops.calculaNuevoPrecio(C(c.base), C(c.renta), {}, C(c.otros), C(c.bonif), C(c.d1),
                                                         C(c.d2), C(c.d3), Currency(), Currency());
        EXPECT_EQ(venta, C(c.venta)) << c.base << " " << c.d1;
        EXPECT_EQ(SupplierPriceUpdate::precioNeto(C(c.base), {C(c.bonif), C(c.otros), C(c.d1), C(c.d2), C(c.d3)}),
                  C(c.neto));
    }
}

TEST(PrecioProveedor, HalvesToEvenOnTheQuotient)
{
    // x*p = 0.0050 and 0.0150: the hundredth of them ties and goes to the even unit.
    EXPECT_EQ(SupplierPriceUpdate::masPorcentaje(C("0.01"), C("50")), C("0.015"));
    // This pair fixes the rounding: half up would leave 0.0099 here, and cutting off would leave
    // 0.0299 on the next line.
    EXPECT_EQ(SupplierPriceUpdate::precioNeto(C("0.01"), {C("0.5")}), C("0.01"));   // 0.00005 -> 0
    EXPECT_EQ(SupplierPriceUpdate::precioNeto(C("0.03"), {C("0.5")}), C("0.0298")); // 0.00015 -> 0.0002
}

TEST(PrecioProveedor, WritesTheNetPriceIntoTheCurrentRow)
{
    Tabla tb;
    tb.fila(7, "A");
    // The price goes into the row under the cursor, so one has to be current. What is stored is
    // the net 85.5, before the 30 % margin.
    tb.t->MoveFirst();
    tb.ops.calculaNuevoPrecio(C("100"), C("30"), {}, {}, {}, C("10"), C("5"), {}, {}, {});
    EXPECT_EQ(Currency::fromVariant(tb.t->at(0, "PrecioCompra")), C("85.5"));
}

TEST(PrecioProveedor, BatchTextByteForByte)
{
    Tabla tb;
    // The code holds characters XML must escape and also a dot and a comma. Only the escaping may
    // change it, whereas the price text below loses its grouping dot and gets a decimal point.
    const int r = tb.fila(42, QStringLiteral("A&\"<1.5,2"));
    tb.t->setAt(r, "Nuevo P.", QStringLiteral("1.234,56"));
    tb.t->setAt(r, "Dto 1", QVariant::fromValue(C("10.5")));
    tb.t->setAt(r, "ProveedorId", 3);
    tb.t->setAt(r, "% Rent.", QVariant::fromValue(C("30")));
    tb.t->setAt(r, "prpMonedaId", 2);
    tb.t->MoveFirst();
    const QString xml = SupplierPriceUpdate::GeneraXMLUpdateLista(*tb.t, false, SupplierPriceUpdate::atributosXml(),
                                                                  SupplierPriceUpdate::columnasXml());
    EXPECT_EQ(xml.toStdString(),
              "<ROOT><File  CodProveedor=\"A&amp;&quot;&lt;1.5,2\" PRDID=\"42\" NuevoPrecioCompra=\"1234.56\""
              " Dto1=\"10.5\" Dto2=\"0\" Dto3=\"0\" Dto4=\"0\" Dto5=\"0\" vPMoneda=\"0\" ProveedorId=\"3\""
              " Rent=\"30\" Rec=\"0\" PVtaActual=\"0\" NuevoPVta=\"0\" PVtaFinal=\"0\" PrecioCompra=\"0\""
              " Cotiz=\"0\" vMonedaId=\"2\"/></ROOT>"); // "Rent" once
    EXPECT_TRUE(tb.t->eof());
}

TEST(PrecioProveedor, BatchesOfFiftyMarkedRowsSkippingRowsWithoutCode)
{
    Tabla tb;
    for (int i = 1; i <= 125; ++i) {
        // Row 10 is marked but has no code: it uses up one of the first fifty places and writes no
        // element, hence 49 below.
        tb.fila(i, i == 10 ? QVariant() : QVariant(QStringLiteral("C%1").arg(i)));
        tb.fila(1000 + i, QStringLiteral("X"), 0); // not marked
    }
    EXPECT_EQ(tb.ops.getproductosqtty(), 250);
    EXPECT_EQ(tb.ops.getQttyProductosActualizar(), 125);
    EXPECT_EQ(tb.ops.getproductosqtty(), 125); // the filter stays on
    QList<int> filas;
    // The count leaves the cursor on the first marked row, so no MoveFirst is needed; the loop
    // ends only because each call moves the cursor past the rows it took.
    while (!tb.t->eof()) {
        const QString xml = SupplierPriceUpdate::GeneraXMLUpdateLista(*tb.t, false, SupplierPriceUpdate::atributosXml(),
                                                                      SupplierPriceUpdate::columnasXml());
        filas << int(xml.count(QStringLiteral("<File ")));
        EXPECT_FALSE(xml.contains(QStringLiteral("PRDID=\"10\"")));
        EXPECT_FALSE(xml.contains(QStringLiteral("PRDID=\"1001\"")));
    }
    EXPECT_EQ(filas, (QList<int>{49, 50, 25}));
    tb.t->clearFilter();
    EXPECT_EQ(tb.ops.getproductosqtty(), 250);
}

TEST(PrecioProveedor, NoMarkedRows)
{
    Tabla tb;
    tb.fila(1, "A", 0);
    // With no row left by the filter the cursor is already at the end, and the text is still a
    // complete, empty root.
    EXPECT_EQ(tb.ops.getQttyProductosActualizar(), 0);
    EXPECT_TRUE(tb.t->eof());
    EXPECT_EQ(SupplierPriceUpdate::GeneraXMLUpdateLista(*tb.t, false, SupplierPriceUpdate::atributosXml(),
                                                        SupplierPriceUpdate::columnasXml()),
              QStringLiteral("<ROOT></ROOT>"));
}

} // namespace
