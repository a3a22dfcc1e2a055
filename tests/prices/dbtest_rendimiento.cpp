// Repricing 10,000 products: the bulk update's one call, and the foreign-currency update's 200
// batches of 50 with ten price lists, checked by what they store.
#include "PricesFixture.h"
#include "stock/prices/SupplierPriceUpdate.h"
#include "stock/prices/clsAppStockActualizarPrecios.h"

using namespace qv;
using namespace pricestest;

namespace {

// Both updates run over the same rows, so the second has to replace what the first stored. The
// products are joined to every list, which makes 100,000 list rows; an exact count of 80,000
// therefore covers the eight BENCH lists and shows that the other two end at different prices.
TEST(PricesBenchmark, TenThousandProducts)
{
    World w = makeWorld();
    exec("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, marMarcaId, prdPrecio, prdIva, proProveedorId, "
         "eprEstadoProductoId) SELECT 'BE', seq, CONCAT('PRODUCTO ', seq), ?, 100, 1, ?, 1 FROM seq_1_to_10000",
         {w.marcaA, w.prov1});
    // The price of 2 is in the foreign currency and carries a 10 % supplier discount; the second
    // update starts from here, not from prdPrecio.
    exec("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpMonedaId, prpPrecioMoneda, prpDto) "
         "SELECT prdProductoId, ?, CONCAT('C-', prdNroCodigo), ?, 2, 10 FROM vel_productos WHERE prdCodigo = 'BE'",
         {w.prov1, w.dolar});
    for (int i = 0; i < 8; ++i)
        exec("INSERT INTO vel_catalogo (cloNombre, cloDto, cloRecargo) VALUES (?, 5, 10)", {QStringLiteral("BENCH %1").arg(i)});
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) "
         "SELECT c.cloCatalogoId, p.prdProductoId, 1 FROM vel_catalogo c JOIN vel_productos p ON p.prdCodigo = 'BE'");
    // Two lists come from makeWorld; with another number the 80,000 below would no longer mean
    // eight lists.
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogo").toInt(), 10);

    clsAppStockActualizarPrecios bulk;
    bulk.IniciaGrillaProductos(nullptr);
    bulk.setProductsByMarca(w.marcaA);
    ASSERT_EQ(bulk.getRowQtty(), 10000);
    bulk.setNuevosPrecios(10, true);
    EXPECT_EQ(bulk.updatePrecios(), 10000);
    // 100 plus 10 % is 110; 5 % off leaves 104.50, and 10 % on gives 114.95.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogoproducto WHERE crpPrecio = 114.95").toInt(), 80000);

    std::shared_ptr<PriceTable> tabla;
    bool moneda = false;
    SupplierPriceUpdate ops(tabla, moneda);
    ops.IniciaGrillaProductosActualizarPreciosLista(nullptr, true, false);
    // At a rate of 1000 the supplier price of 2 becomes 2000.
    ops.leerEcxelPreciosListaMoneda({}, {}, w.dolar, Currency(1000));
    const auto r = ops.guardarMarcadas(nullptr, 0, true, false, "0", w.dolar, Currency(1000), 0);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.guardadas, 10000);
    // 2000 less 10 % = 1800 cost; the sale price is the cost (profitability 0); list 5 % off, 10 % on.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogoproducto WHERE crpPrecio = 1881").toInt(), 80000);
}

} // namespace
