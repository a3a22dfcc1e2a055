// Price lists, seller catalogues and the bulk update against the server: a list created, filled
// by family, edited, saved and reloaded; a catalogue kept in order; refused callers and deletes.
#include "PricesFixture.h"
#include "core/Numbers.h"
#include "products/clsAppStockProducto.h"
#include "stock/prices/clsAppStockActualizarPrecios.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>

using namespace qv;
using namespace pricestest;

namespace {

Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
Currency cell(clsAppStockProducto& o, int row, const char* col)
{
    return Currency::fromVariant(o.tablaLista->at(row, QString::fromUtf8(col)));
}

class PriceLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = makeWorld();
        a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
        b = producto(w, "CA", 2, "CABLE B", "33.33", w.marcaA, w.prov1);
        c = producto(w, "CA", 3, "CABLE C", "50", w.marcaB, w.prov2);
    }
    World w;
    int a = 0, b = 0, c = 0;
};

TEST_F(PriceLists, CreatedFilledByFamilyEditedSavedAndReloaded)
{
    clsAppStockProducto o;
    o.IniciaRsProdListaDelete();
    const int id = o.addupdateCatalogo(0, "LISTA NUEVA", C("10"), C("5"), C("2"), 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(o.addupdateCatalogo(id, "LISTA NUEVA", C("10"), C("5"), C("2"), 1), id);
    EXPECT_EQ(o.addupdateCatalogo(0, "LISTA GENERAL", {}, {}, {}, 0), -2); // the name is taken

    o.IniciaGrillaProductosLista(nullptr);
    QLineEdit cant, agregados;
    o.setProductsFiltrarByFlia(w.rubro, 0, 0, 0, id, C("10"), C("5"), {&cant, &agregados, nullptr, nullptr});
    EXPECT_EQ(cant.text(), QStringLiteral("3"));
    EXPECT_EQ(agregados.text(), QStringLiteral("3"));
    ASSERT_EQ(o.rsProductos->RecordCount(), 3);
    // Ordered by name: A, B, C. A: 100 less 10 plus 5 = 94.50, with VAT 114,345 rounded once to
    // the cent, as the product form and the server take it.
    EXPECT_EQ(cell(o, 0, "Precio"), C("94.5"));
    EXPECT_EQ(cell(o, 0, "Precio C/I"), C("114.35"));
    EXPECT_EQ(cell(o, 1, "Precio"), C("31.5"));  // 29.997 -> 30.00, plus 5 % = 31.50

    // A typed price is read as every typed amount: grouped as typed, a lone point the comma.
    for (const auto& [typed, read] : {std::pair{"1.000,50", "1000.5"}, std::pair{"2.5", "2.5"}}) {
        o.tablaLista->setAt(0, "Precio", QString::fromLatin1(typed));
        o.editaCeldaLista(0, "Precio", C("10"), C("5"));
        EXPECT_EQ(cell(o, 0, "Precio C/DTO"), C(read)) << typed;
    }
    // Edits: a typed price fixes row A; an own discount on B.
    o.tablaLista->setAt(0, "Precio", QStringLiteral("120"));
    o.editaCeldaLista(0, "Precio", C("10"), C("5"));
    EXPECT_TRUE(o.tablaLista->at(0, "Fijo").toBool());
    EXPECT_EQ(cell(o, 0, "Precio C/DTO"), C("120"));
    EXPECT_EQ(cell(o, 0, "Precio C/I"), C("145.2"));
    o.tablaLista->setAt(1, "Dto.", QStringLiteral("10"));
    o.editaCeldaLista(1, "Dto.", C("10"), C("5"));
    EXPECT_EQ(cell(o, 1, "Precio C/DTO"), C("33.33"));
    EXPECT_EQ(cell(o, 1, "Precio"), C("29.997"));
    o.tablaLista->setAt(2, "Rec.", QStringLiteral("abc"));
    o.editaCeldaLista(2, "Rec.", C("10"), C("5"));
    EXPECT_EQ(cell(o, 2, "Rec."), C("0"));
    EXPECT_EQ(cell(o, 2, "Precio"), C("47.25"));

    ASSERT_EQ(o.updateCatalogo(id, "LISTA NUEVA", C("10"), C("5"), C("2"), 1), id);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND crpActualizado IS NOT NULL", {id}).toInt(), 3);
    EXPECT_EQ(money("SELECT crpPrecio FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {id, a}), "120.0000");
    EXPECT_EQ(scalar("SELECT crpPrecioFijo FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {id, a}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT cloRedondea FROM vel_catalogo WHERE cloCatalogoId = ?", {id}).toInt(), 1);

    // Reloaded: the header, then a selection shows the stored rows (fixed A keeps its price).
    clsAppStockProducto o2;
    QLineEdit nombre, dto, rec, com;
    QCheckBox redondea, dif;
    o2.setCatalogoToEdit(id, &nombre, &dto, &rec, &com, &redondea, &dif);
    EXPECT_EQ(nombre.text(), QStringLiteral("LISTA NUEVA"));
    // The rates in the grouped form of the other amounts.
    EXPECT_EQ(dto.text(), QStringLiteral("10,00"));
    EXPECT_EQ(rec.text(), QStringLiteral("5,00"));
    EXPECT_EQ(com.text(), QStringLiteral("2,00"));
    EXPECT_TRUE(redondea.isChecked());
    EXPECT_FALSE(dif.isChecked());
    o2.IniciaGrillaProductosLista(nullptr);
    o2.setProductsFiltrarByProd(a, id, C("10"), C("5"), {});
    EXPECT_EQ(cell(o2, 0, "Precio"), C("120"));
    EXPECT_EQ(cell(o2, 0, "Precio C/DTO"), C("100"));
    EXPECT_TRUE(o2.tablaLista->at(0, "Fijo").toBool());

    // A removal takes the product out of the stored list.
    o2.IniciaRsProdListaDelete();
    o2.delProducto();
    EXPECT_EQ(o2.updateCatalogo(id, "LISTA NUEVA", C("10"), C("5"), C("2"), 1), id);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogoproducto WHERE cloCatalogoId = ?", {id}).toInt(), 2);
}

// The upgrade brings list prices with VAT stored with four decimals to the cent, as every road now
// works them out; a row already to the cent and a product with other taxes of its own stay.
TEST_F(PriceLists, UpgradeBringsStoredPricesWithVatToTheCent)
{
    exec("UPDATE vel_productos SET prdIva = 2 WHERE prdProductoId IN (?, ?)", {a, b}); // 10,5 %
    exec("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) SELECT ?, t.impImpuestoId FROM vel_tipofacturaimpuesto t "
         "JOIN vel_impuestos i ON i.impImpuestoId = t.impImpuestoId WHERE t.tpfTipoFacturaId = 1 AND i.impEsIva = 0 LIMIT 1", {c});
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM vel_productoimpuesto WHERE prdProductoId = ?", {c}).toInt(), 1);
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, crpPrecioFinal) VALUES "
         "(1, ?, 101.19, 111.815), (1, ?, 1.19, 1.315), (1, ?, 10, 12.1234)", {a, b, c});
    QFile f(QDir(qEnvironmentVariable("QV_SOURCE_DIR")).filePath("db/migrations/1073_precio_final_lista_al_centavo.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TestDb::admin().executeStatement(QString::fromUtf8(f.readAll()));
    const auto final = [](int p) { return money("SELECT crpPrecioFinal FROM vel_catalogoproducto WHERE cloCatalogoId = 1 AND prdProductoId = ?", {p}); };
    EXPECT_EQ(final(a), "111.8100");
    EXPECT_EQ(final(b), "1.3100");
    EXPECT_EQ(final(c), "12.1234");
}

TEST_F(PriceLists, DeleteRefusedWhileUsedAndForACallerWithoutTheRight)
{
    clsAppStockProducto o;
    const int id = o.addupdateCatalogo(0, "LISTA BORRAR", {}, {}, {}, 0);
    exec("INSERT INTO vel_catalogovendedor (cvdNombre, cloCatalogoId) VALUES ('VEND', ?)", {id});
    EXPECT_EQ(o.deleteCatalogo(id), -2);
    exec("DELETE FROM vel_catalogovendedor");
    connectWithoutRights();
    EXPECT_EQ(o.deleteCatalogo(id), -20);
    EXPECT_EQ(o.addupdateCatalogo(0, "OTRA", {}, {}, {}, 0), -20);
    o.IniciaGrillaProductosLista(nullptr);
    o.addProductoLista(a, "x", "x", {}, {}, {}, C("1"), C("1"), C("1"), C("1"), 0, 0);
    EXPECT_EQ(o.updateCatalogo(id, "LISTA BORRAR", {}, {}, {}, 0), -20);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogoproducto WHERE cloCatalogoId = ?", {id}).toInt(), 0);
    TestDb::connectAs(QStringLiteral("qvt_precios"), QStringLiteral("clave"));
    EXPECT_EQ(o.deleteCatalogo(id), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogo WHERE cloCatalogoId = ?", {id}).toInt(), 0);
}

TEST_F(PriceLists, SellerCatalogueKeptInOrderWithoutDuplicates)
{
    enlace(c, w.prov2, "P-3", 0, "1");
    clsAppStockProducto o;
    o.IniciaGrillaProductosCataVend(nullptr);
    o.addProdCatVend(c);
    QLineEdit cant, agregados;
    o.setProdCatVendByMarca(w.marcaA, {&cant, &agregados, nullptr, nullptr});
    o.setProdCatVendByProv(w.prov2, {&cant, &agregados, nullptr, nullptr}); // c again: skipped
    EXPECT_EQ(agregados.text(), QStringLiteral("1"));
    ASSERT_EQ(o.rsProdCatalogoVendedor->RecordCount(), 3);
    const int id = o.addCatalogoVend("CATALOGO & <CIA>", 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(prdProductoId ORDER BY cvpOrden) FROM vel_catalogovendedorproducto WHERE cvdCatalogoVendId = ?",
                     {id}).toString(),
              QStringLiteral("%1,%2,%3").arg(c).arg(a).arg(b));

    clsAppStockProducto o2;
    o2.IniciaGrillaProductosCataVend(nullptr);
    QLineEdit nombre;
    QComboBox lista;
    lista.addItem("LISTA GENERAL", 1);
    lista.setCurrentIndex(-1);
    o2.setCatalogoVendToEdit(id, &nombre, &lista);
    EXPECT_EQ(nombre.text(), QStringLiteral("CATALOGO & <CIA>"));
    EXPECT_EQ(lista.currentIndex(), 0);
    ASSERT_EQ(o2.rsProdCatalogoVendedor->RecordCount(), 3);
    EXPECT_EQ(o2.tablaCatalogoVend->at(1, "Código").toString(), QStringLiteral("CA0001"));
    o2.rsProdCatalogoVendedor->Move(0);
    o2.delProdCatVend();
    EXPECT_EQ(o2.updateCatalogoVend(id, "CATALOGO", 1), id);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogovendedorproducto WHERE cvdCatalogoVendId = ?", {id}).toInt(), 2);
    EXPECT_EQ(o2.deleteCatalogoVend(id), 1);
    EXPECT_EQ(o2.deleteCatalogoVend(id), -1);
}

TEST_F(PriceLists, BulkUpdateStoresAndRepricesDerivedRows)
{
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (?, ?, 1)", {w.lista2, a});
    clsAppStockActualizarPrecios o;
    o.IniciaGrillaProductos(nullptr);
    o.setProductsByMarca(w.marcaA);
    ASSERT_EQ(o.getRowQtty(), 2);
    o.setNuevosPrecios(10, true);
    EXPECT_EQ(o.updatePrecios(), 2);
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "110.0000");
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {b}), "36.6600");
    EXPECT_EQ(money("SELECT crpPrecio FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {w.lista2, a}),
              "103.9500"); // 110 less 10 % = 99, plus 5 %
    // "P. Actual" now shows what was stored, and a new percentage works on it.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(CCur(o.tabla->at(r, "P. Actual")),
                  CCur(scalar("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {o.tabla->at(r, "ID")})))
            << r;
    // A price that does not read as a number stores nothing.
    o.tabla->setAt(1, "Precio", QStringLiteral("x"));
    EXPECT_EQ(o.updatePrecios(), -1);
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {b}), "36.6600");
    connectWithoutRights();
    EXPECT_EQ(o.updatePrecios(), -20);
}

// Every bulk road keeps the product's stored figures consistent: the margin is restated from the
// new price and the cost (the product form works prices out from them), every list row that
// derives from the price follows it, its own discount for a list included, a fixed price stays;
// a negative price is refused whole.
TEST_F(PriceLists, BulkRoadsKeepMarginAndListRowsConsistentAndRefuseNegativePrices)
{
    exec("UPDATE vel_productos SET prdPrecioCompra = 20, prdPrecioCompraConDto = 20, prdRenta = 50, prdPrecio = 30 "
         "WHERE prdProductoId = ?", {a});
    exec("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpPrecio, prpPrecioCosto) VALUES (?, ?, 20, 20)",
         {a, w.prov1});
    const int propia = insert("INSERT INTO vel_catalogo (cloNombre, cloDto, cloRecargo) VALUES ('PROPIA', 0, 0)");
    const int fija = insert("INSERT INTO vel_catalogo (cloNombre, cloDto, cloRecargo) VALUES ('FIJA', 0, 0)");
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, cprDescuento, crpPrecioBase, crpPrecio, crpPrecioFijo) "
         "VALUES (?, ?, 0, 30, 28.35, 0), (?, ?, 10, 30, 27, 0), (?, ?, 0, 30, 31, 1)",
         {w.lista2, a, propia, a, fija, a});
    const auto producto = [&] {
        return money("SELECT CONCAT_WS('|', prdPrecio, prdRenta) FROM vel_productos WHERE prdProductoId = ?", {a});
    };
    const auto lista = [&](int l) {
        return money("SELECT CONCAT_WS('|', crpPrecioBase, crpPrecioSinDto, crpPrecio) FROM vel_catalogoproducto "
                     "WHERE cloCatalogoId = ? AND prdProductoId = ?", {l, a});
    };
    const auto venta = [](const QString& filas) {
        return CLng(CallProcedureRecordset(QStringLiteral("updatePreciosProductos"), {filas}).at(0, 0));
    };

    // The bulk sale-price update: 30 less 10 %.
    EXPECT_EQ(venta(QStringLiteral("<ROOT><File Precio=\"27\" prdProductoId=\"%1\"/></ROOT>").arg(a)), 1);
    EXPECT_EQ(producto(), "27.0000|35.0000");
    EXPECT_EQ(lista(w.lista2), "27.0000|25.5200|25.5200"); // 27 less 10 % = 24,30, plus 5 %
    EXPECT_EQ(lista(propia), "27.0000|27.0000|24.3000");   // its own 10 % off the new price
    EXPECT_EQ(lista(fija), "30.0000|0.0000|31.0000");       // a fixed price stays
    // A price that already follows the margin keeps it (no drift from rounding).
    EXPECT_EQ(venta(QStringLiteral("<ROOT><File Precio=\"27\" prdProductoId=\"%1\"/></ROOT>").arg(a)), 1);
    EXPECT_EQ(producto(), "27.0000|35.0000");

    // A negative price anywhere in the text: refused whole, nothing stored.
    EXPECT_EQ(venta(QStringLiteral("<ROOT><File Precio=\"50\" prdProductoId=\"%1\"/><File Precio=\"-1\" prdProductoId=\"%2\"/></ROOT>")
                        .arg(b)
                        .arg(a)),
              -3);
    EXPECT_EQ(producto(), "27.0000|35.0000");
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {b}), "33.3300");

    // The supplier's price list: a new cost of 24 without touching the sale price restates the
    // margin the kept price makes; with the sale price at the row's 40 %, that margin is stored.
    const auto proveedor = [&](const char* costo, int actualiza, const char* rent, const char* pvta) {
        const QString fila = QStringLiteral("<ROOT><File CodProveedor=\"x\" PRDID=\"%1\" NuevoPrecioCompra=\"%2\" Dto1=\"0\" Dto2=\"0\" "
                                            "Dto3=\"0\" Dto4=\"0\" Dto5=\"0\" vPMoneda=\"0\" ProveedorId=\"0\" Rent=\"%3\" "
                                            "NuevoPVta=\"%4\" PVtaFinal=\"0\" PrecioCompra=\"%2\" Cotiz=\"1\" vMonedaId=\"0\"/></ROOT>")
                                 .arg(a)
                                 .arg(QString::fromLatin1(costo), QString::fromLatin1(rent), QString::fromLatin1(pvta));
        const QString listas = QStringLiteral("<ROOT><File cloCatalogoId=\"%1\" cloDto=\"10\" cloRecargo=\"5\"/></ROOT>").arg(w.lista2);
        return CLng(CallProcedureRecordset(QStringLiteral("updatePreciosProductosFromProveedorList"),
                                           {w.prov1, actualiza, 0, fila, QStringLiteral("L"), 0, 1, 0, listas})
                        .at(0, 0));
    };
    EXPECT_EQ(proveedor("24", 0, "0", "0"), 1);
    EXPECT_EQ(producto(), "27.0000|12.5000");
    EXPECT_EQ(proveedor("24", 1, "40", "33.6"), 1);
    EXPECT_EQ(producto(), "33.6000|40.0000");
    EXPECT_EQ(lista(w.lista2), "33.6000|31.7500|31.7500"); // 33,60 less 10 % = 30,24, plus 5 %
}

} // namespace
