// The price arithmetic of the list rows, the bulk update, the price query and the list picker,
// and the list texts, without the database.
#include "core/Currency.h"
#include "core/Session.h"
#include "products/clsAppStockProducto.h"
#include "stock/prices/clsAppStockActualizarPrecios.h"
#include "stock/prices/frmStockInformeMonedaExtranjera.h"
#include "stock/prices/frmVentasListasPrecios.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Builds exact amounts from text with a decimal point, so no expected value passes through a
// double.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

// The discount is taken off first and the surcharge goes on the result: 100 less 10 % is 90, plus
// 5 % is 94.5. The flag decides between four decimals and two.
TEST(PrecioLista, ListDerivedAndOwnRowsRounding)
{
    struct Case {
        const char *base, *dto, *rec;
        bool redondear;
        const char* precio;
    };
    // The last two rows guard against rounding twice: 111.81495 cut to four decimals first would
    // be 111.8150 and then 111.82, where the right result is 111.81. Likewise 1.31495 would end at
    // 1.32.
    const Case cases[] = {
        {"100", "10", "5", false, "94.5"},
        {"33.33", "10", "0", false, "29.997"},  // the recomputation keeps four decimals
        {"33.33", "10", "0", true, "30"},       // the selection rounds to two
        {"99.99", "10", "0", true, "89.99"},    // 89.991
        {"0.05", "10", "0", true, "0.05"},      // 0.045 rounds half away from zero
        {"10.01", "50", "0", true, "5.01"},     // 5.005 -> 5.01
        {"100", "0", "0", false, "100"},
        {"101.19", "0", "10.5", true, "111.81"}, // 111,81495 rounded once
        {"1.19", "0", "10.5", true, "1.31"},     // 1,31495
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsAppStockProducto::precioLista(C(c.base), C(c.dto), C(c.rec), c.redondear), C(c.precio))
            << c.base << " " << c.dto << " " << c.rec;
}

// A product list without a database: fila() adds a row through the same method the form's code
// uses, and v() reads a cell back as an amount.
struct Lista {
    clsAppStockProducto o;
    // Both record sets have to exist before use: one takes the rows of the list, the other the ids
    // of removed products.
    Lista()
    {
        o.IniciaGrillaProductosLista(nullptr);
        o.IniciaRsProdListaDelete();
    }
    // Puts the same base into the four price fields, so a later difference comes from the
    // recomputation. Returns the zero-based position of the new row, as rows are added at the end.
    int fila(int id, const char* base, const char* dto = "0", const char* rec = "0", bool fijo = false)
    {
        o.addProductoLista(id, QStringLiteral("AB%1").arg(id), QStringLiteral("PROD %1").arg(id), C(dto), C(rec), C("2"),
                           C(base), C(base), C(base), C(base), fijo ? 1 : 0, 0);
        return o.rsProductos->RecordCount() - 1;
    }
    Currency v(int row, const char* col) const { return Currency::fromVariant(o.tablaLista->at(row, QString::fromUtf8(col))); }
};

TEST(PrecioLista, RecomputeAllRowsWithoutRatesOrWithOwnValues)
{
    // Rows whose VAT rate id is 0 read no rate: the price with taxes is the price.
    Lista l;
    l.fila(1, "100", "0", "0", true);
    l.fila(2, "33.33");
    // The 10 brings 100 down to 90 and 33.33 to 29.997, and the 3 replaces the commission of 2
    // that fila() gave the rows.
    l.o.setPreciosLista(C("0"), C("0"), C("3"), C("10"), C("0"));
    EXPECT_EQ(l.v(0, "Precio"), C("90"));
    EXPECT_EQ(l.v(0, "Precio C/DTO"), C("90"));
    EXPECT_EQ(l.v(1, "Precio"), C("29.997"));
    EXPECT_EQ(l.v(1, "Precio C/I"), C("30"));
    EXPECT_EQ(l.v(1, "Com."), C("3"));
    EXPECT_FALSE(l.o.tablaLista->at(0, "Fijo").toBool()); // fixed rows become computed ones

    // The second run starts again from the base: the two values of 50 cancel out and give 33.33,
    // not something derived from the 29.997 of the first run.
    l.o.setPreciosLista(C("10"), C("0"), C("0"), C("50"), C("50"));
    EXPECT_EQ(l.v(1, "Precio C/DTO"), C("33.33"));
    EXPECT_EQ(l.v(1, "Precio"), C("30"));
}

// Pins the exact text, down to the two spaces after File. Amounts are written with a point and
// without trailing zeros, and an empty list still gives a ROOT element.
TEST(PrecioLista, TextsOfTheSaveByteForByte)
{
    Lista l;
    EXPECT_EQ(l.o.PriceListRowsXml(), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(l.o.PriceListDeletedRowsXml(), QStringLiteral("<ROOT></ROOT>"));
    // The code contains characters that XML reserves, yet it does not turn up in the text: rows
    // are identified by the product id.
    l.o.addProductoLista(7, "A&\"<", "x", C("1.5"), C("0"), C("0"), C("1234.5"), C("1234.5"), C("1234.5"), C("1493.745"), 1, 1);
    l.o.addProdListaDelete(9, 0);
    EXPECT_EQ(l.o.PriceListRowsXml().toStdString(),
              "<ROOT><File  pId=\"7\" Dto=\"1.5\" Rec=\"0\" Com=\"0\" Precio=\"1234.5\" PrecioCI=\"1493.745\""
              " PrecioBasePrecio=\"1234.5\" PrecioDTO=\"1234.5\" Fijo=\"1\"/></ROOT>");
    EXPECT_EQ(l.o.PriceListDeletedRowsXml().toStdString(), "<ROOT><File  ProductoId=\"9\" /></ROOT>");
}

TEST(PrecioLista, ExistsAndRemove)
{
    Lista l;
    EXPECT_FALSE(l.o.getExistProducById(3));
    l.fila(3, "10");
    l.fila(4, "10");
    EXPECT_TRUE(l.o.getExistProducById(4));
    // Takes no id: it removes the current row, here the one for product 4, and notes the id for
    // the deleted rows' text.
    l.o.delProducto();
    EXPECT_FALSE(l.o.getExistProducById(4));
    EXPECT_EQ(l.o.rsProductos->RecordCount(), 1);
    EXPECT_EQ(l.o.PriceListDeletedRowsXml().toStdString(), "<ROOT><File  ProductoId=\"4\" /></ROOT>");
}

// The ids are written in the order they were added, 12 before 5. A successful lookup also moves
// the record set to the row it found; positions count from 0, so product 5 is at 1.
TEST(CatalogoVendedor, ProductsTextByteForByte)
{
    clsAppStockProducto o;
    o.IniciaGrillaProductosCataVend(nullptr);
    EXPECT_EQ(o.SellerCatalogueProductsXml(), QStringLiteral("<ROOT></ROOT>"));
    o.tablaCatalogoVend->addRow({{"ID", 12}, {"Código", "AB0001"}});
    o.tablaCatalogoVend->addRow({{"ID", 5}, {"Código", "AB0002"}});
    EXPECT_EQ(o.SellerCatalogueProductsXml().toStdString(), "<ROOT><File  pId=\"12\" /><File  pId=\"5\" /></ROOT>");
    EXPECT_TRUE(o.getExistProducCatVendById(5));
    EXPECT_EQ(o.rsProdCatalogoVendedor->AbsolutePosition(), 1);
    EXPECT_FALSE(o.getExistProducCatVendById(6));
}

TEST(ActualizacionMasiva, PercentageOnTheLoadedPriceOrAFixedAmount)
{
    // The results are formatted with the session's number of decimals, so it is set before the
    // first calculation.
    SessionSettings().CANT_DECIMALES = 2;
    clsAppStockActualizarPrecios o;
    o.IniciaGrillaProductos(nullptr);
    o.tabla->addRow({{"ID", 1}, {"P. Actual", QVariant::fromValue(C("100"))}, {"Precio", QVariant::fromValue(C("100"))}});
    o.tabla->addRow({{"ID", 2}, {"P. Actual", QVariant::fromValue(C("0.05"))}, {"Precio", QVariant::fromValue(C("0.05"))}});
    o.setNuevosPrecios(10, true);
    // Gives 105 and not 115.50, because P. Actual stays as it was loaded and Precio is worked out
    // from it again on each call.
    o.setNuevosPrecios(5, true); // over the loaded price, not over the first result
    EXPECT_EQ(o.tabla->at(0, "Precio").toString(), QStringLiteral("105,00"));
    EXPECT_EQ(o.tabla->at(1, "Precio").toString(), QStringLiteral("0,05"));
    o.setNuevosPrecios(-10, true);
    EXPECT_EQ(o.tabla->at(0, "Precio").toString(), QStringLiteral("90,00"));
    // Worked out exactly and rounded once: 101,19 with 10,5 % more is 111,81495.
    o.tabla->setAt(0, "P. Actual", QVariant::fromValue(C("101.19")));
    // Rounding to four decimals on the way would give 111.8150 and then 111,82.
    o.setNuevosPrecios(10.5, true);
    EXPECT_EQ(o.tabla->at(0, "Precio").toString(), QStringLiteral("111,81"));
    o.tabla->setAt(0, "P. Actual", QVariant::fromValue(C("100")));
    o.setNuevosPrecios(-10, true);
    // With false the number is the new price itself and goes to both rows, whatever they held. The
    // grid shows it as 1.234,50, while the text to be stored uses 1234.50.
    o.setNuevosPrecios(1234.5, false);
    EXPECT_EQ(o.tabla->at(1, "Precio").toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(o.PreciosXml().toStdString(),
              "<ROOT><File  Precio=\"1234.50\" prdProductoId=\"1\"/><File  Precio=\"1234.50\" prdProductoId=\"2\"/></ROOT>");
}

// The price as a percentage of the cost, so 100 over 80 is 125 and not a margin of 25. A cost of
// zero, or a null on either side, gives a plain 0 without decimals instead of a division.
TEST(ConsultaPrecios, ProfitabilityAsAPercentageOfTheNetCost)
{
    EXPECT_EQ(clsAppStockProducto::rentabilidad(100, 80, 2), QStringLiteral("125,00"));
    EXPECT_EQ(clsAppStockProducto::rentabilidad(100, 0, 2), QStringLiteral("0"));
    EXPECT_EQ(clsAppStockProducto::rentabilidad(100, QVariant(), 2), QStringLiteral("0"));
    EXPECT_EQ(clsAppStockProducto::rentabilidad(QVariant(), 80, 2), QStringLiteral("0"));
    EXPECT_EQ(clsAppStockProducto::rentabilidad(1000, 3, 2), QStringLiteral("33.333,33"));
}

// Action 0 returns the price untouched, and action 1 the difference to the reference in percent: 1
// against 3 is -66.6667, kept to four decimals. A reference of 0 gives 0, since there is nothing
// to divide by.
TEST(ListasPrecios, PriceOrPercentageDifference)
{
    struct Case {
        const char* precio;
        int accion;
        const char *referencia, *valor;
    };
    const Case cases[] = {
        {"110", 0, "100", "110"},   {"110", 1, "100", "10"},    {"99.99", 1, "100", "-0.01"},
        {"0", 1, "50", "-100"},     {"0", 0, "50", "0"},        {"110", 1, "0", "0"},
        {"1", 1, "3", "-66.6667"},  {"100.5", 1, "200", "-49.75"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmVentasListasPrecios::valorElegido(C(c.precio), c.accion, C(c.referencia)), C(c.valor)) << c.precio;
}

// The chosen filter decides which ids count: Familia ignores the supplier 9, while Marca and
// Proveedor use their own id and drop the rest. An id of 0 adds no condition, and each condition
// brings its own leading AND, so the result can be appended to another formula.
TEST(InformeMonedaExtranjera, SelectionFormulaFromIdsOnly)
{
    using F = frmStockInformeMonedaExtranjera::Filtro;
    EXPECT_EQ(frmStockInformeMonedaExtranjera::formula(F::Familia, 3, 0, 0, 0, 9),
              QStringLiteral(" AND {vel_categoria.catCategoriaId} = 3"));
    EXPECT_EQ(frmStockInformeMonedaExtranjera::formula(F::Familia, 3, 0, 7, 2, 0),
              QStringLiteral(" AND {vel_categoria.catCategoriaId} = 3 AND {vel_clasificacion.claClasificacionId} = 7"
                             " AND {vel_marcas.marMarcaId} = 2"));
    EXPECT_EQ(frmStockInformeMonedaExtranjera::formula(F::Marca, 3, 4, 7, 2, 9), QStringLiteral(" AND {vel_marcas.marMarcaId} = 2"));
    EXPECT_EQ(frmStockInformeMonedaExtranjera::formula(F::Proveedor, 3, 4, 7, 2, 9),
              QStringLiteral(" AND {vel_productoproveedor.proProveedorId} = 9"));
}

} // namespace
