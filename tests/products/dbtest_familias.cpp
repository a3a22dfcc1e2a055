// Product families against the server: entry tables, the batch save in one transaction, the
// load of a family and of one product for edit, move and delete.
#include "ProductsFixture.h"
#include "products/clsAppStockProducto.h"
#include "core/Numbers.h"
#include "products/clsCalculoPrecios.h"
#include "core/clsMainFunctions.h"
#include "products/frmStockCopiarFlia.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFocusEvent>

using namespace qv;
using qvtest::TestDb;

namespace {

// Amounts are written as text with a decimal point, so that a value such as 837.90 does not pass
// through a binary fraction on its way to Currency.
Currency c(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

// Gives each test a family key (rubro, sub-category, classification, brand), a supplier and a
// second price list, with the grids of obj already started. Tests then fill obj in memory and
// write it with addFliaProductos.
class Familias : public qvtest::ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        // Each level needs the id of the one above, so the order of these lines is fixed.
        rub = rubro(QStringLiteral("Electricidad"));
        sub = subcat(rub, QStringLiteral("Cables"));
        cla = clasif(sub, QStringLiteral("Unipolares"));
        mar = marca(QStringLiteral("Marca A"));
        // A tax other than VAT (every seed tax is a VAT rate, and a product keeps only its own).
        TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_impuestos (impImpuestoId, impDesc, impAlicuota, impEsIva) "
                                             "VALUES (60, 'Interno 8%', 8, 0)"));
        // The trailing spaces matter: a later test expects the name looked up by id to come back
        // trimmed.
        prov = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Proveedor Uno  ')"));
        // The list has to exist before IniciaGrillaListas runs, since that call fills rsListas
        // from the stored lists. It becomes row 1, after the seeded list, and its 10 % off and 20
        // % on are the figures behind the list prices worked out in the tests.
        lista2 = insert(QStringLiteral("INSERT INTO vel_catalogo (cloNombre, cloDto, cloRecargo) VALUES ('MAYORISTA', 10, 20)"));
        // The grids must be started before datos is used, because datos takes its list and
        // supplier texts from them.
        obj.IniciaGrillaProductos();
        obj.IniciaGrillaProveedores();
        obj.IniciaGrillaListas();
        obj.iniciaProductosBorrados();
        obj.iniciaProveeBorrados();
    }

    // The smallest product the server accepts here: no tax besides VAT, warehouse 1, no line. The
    // list and supplier texts are a picture of the grids at the time of the call, so a test that
    // changes the grids afterwards has to set them again.
    clsAppStockProducto::DatosProducto datos(const QString& nombre)
    {
        clsAppStockProducto::DatosProducto d;
        d.nombre = nombre;
        d.descripcion = nombre;
        d.subCategoriaId = sub;
        d.clasificacionId = cla;
        d.marcaId = mar;
        d.ivaId = 1;
        d.unidadId = 1;
        d.impuestosXml = clsAppStockProducto::getImpuestoXML(QList<int>{});
        d.depositosXml = clsAppStockProducto::getDepositoXML(QList<int>{1});
        d.listasXml = obj.getListasXML();
        d.proveedoresXml = obj.getProveedoresXML();
        return d;
    }
    // Counts over the whole sub-category, whatever the classification or brand, so products
    // created directly by the helpers are included.
    int storedCount() { return count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE scaSubCategoriaId = ?"), {sub}); }

    clsAppStockProducto obj;
    int rub = 0, sub = 0, cla = 0, mar = 0, prov = 0, lista2 = 0;
};

// Counts the products in one batch by their File elements and checks on the way that the text is
// well-formed XML. A text that does not parse fails the test and counts as 0.
int fileCount(const QString& xml)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml));
    return doc.documentElement().elementsByTagName(QStringLiteral("File")).count();
}

TEST_F(Familias, FamilyOfOneHundredTwentyGoesInBatchesOfFiftyAndIsStoredWhole)
{
    // Nothing reaches the server here; the rows stay in obj until addFliaProductos sends them.
    for (int i = 0; i < 120; ++i) obj.addProducto(datos(QStringLiteral("Cable %1 mm").arg(i)));
    // getXMLProductos writes at most 50 rows starting at desde and moves desde past them: 0, 50,
    // 100, 120. The loop ends when desde reaches the number of rows, and would not end if the call
    // left it where it was.
    int desde = 0;
    std::vector<int> batches;
    while (desde < obj.getProductosCount()) batches.push_back(fileCount(obj.getXMLProductos(&desde, 50)));
    EXPECT_EQ(batches, (std::vector<int>{50, 50, 20}));

    // The classification comes before the sub-category in this call, while setFormToEdit takes the
    // sub-category first. All are plain ints, so the compiler does not notice a swap.
    EXPECT_EQ(obj.addFliaProductos(rub, cla, sub, mar), 20); // the last batch's answer
    EXPECT_EQ(storedCount(), 120);
    // As many different numbers as products: the numbering goes on from one batch to the next
    // without repeating.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT prdNroCodigo) FROM vel_productos WHERE prdCodigo = 'XX'")), 120);
    // The shown() list holds the messages put before the user; a save that succeeds adds none.
    EXPECT_TRUE(shown().empty());
}

// Follows one product with everything attached from the grids to the tables, and checks the money
// at each stage.
TEST_F(Familias, ProductWithSupplierPricesTaxesAndWarehousesIsStored)
{
    // Supplier cost: 1.000 with 10, 5 and 2 gives 837,90; margin 35 and VAT 21 give the prices.
    const Currency neto = clsCalculoPrecios::calculaDtoProveedor(c("1000"), {c("10"), c("5"), c("2"), {}, {}});
    // The discounts apply one after the other: 1000 less 10 % is 900, less 5 % is 855, less 2 % is
    // 837.90. The supplier's name is passed empty so that the grid has to look it up, and the code
    // has characters that XML must escape.
    obj.addProveedor(prov, QStringLiteral("A&B <1>"), false, QString(), 1, QStringLiteral("DOLAR"), c("1000"), c("1"),
                     c("1000"), c("10"), c("5"), c("2"), {}, {}, neto);
    EXPECT_EQ(obj.rsProveedores->at(0, 1).toString().toStdString(), "Proveedor Uno"); // looked up, trimmed
    const Currency venta = clsCalculoPrecios::precioVenta(neto, c("35"));
    obj.calculaPrecioListas(venta, 1);
    // "Fijo" has no value yet: nothing is recomputed until the rows are set.
    EXPECT_EQ(CCur(obj.rsListas->at(0, 6)), Currency());
    // Column 8 is the "Fijo" mark. Only when it is set to false does calculaPrecioListas work out
    // the row's price, so the call is repeated after this loop.
    for (int r = 0; r < obj.rsListas->RecordCount(); ++r) obj.rsListas->setAt(r, 8, false);
    obj.calculaPrecioListas(venta, 1);

    auto d = datos(QStringLiteral("Cable, rojo"));
    d.nota = QStringLiteral("uso 1,5 mm");
    d.precioCompra = neto;
    d.renta = c("35");
    d.precioProd = venta;
    // Only the other tax is listed; the VAT rate travels apart, in the ivaId that datos has set.
    d.impuestosXml = clsAppStockProducto::getImpuestoXML(QList<int>{60});
    d.listasXml = obj.getListasXML();
    d.proveedoresXml = obj.getProveedoresXML();
    obj.addProducto(d);
    // A result below zero is an error code, so zero or more means stored. Without the product the
    // checks below would have nothing to read.
    ASSERT_GE(obj.addFliaProductos(rub, cla, sub, mar), 0);

    const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE scaSubCategoriaId = ?"), {sub});
    // Names and notes keep their commas; numbers arrive with the decimal point.
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdNombre FROM vel_productos WHERE prdProductoId = ?"), {id}).toString().toStdString(),
              "Cable, rojo");
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdNota FROM vel_productos WHERE prdProductoId = ?"), {id}).toString().toStdString(),
              "uso 1,5 mm");
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prdPrecioCompraConDto FROM vel_productos WHERE prdProductoId = ?"), {id})), c("837.90"));
    // The product's price keeps its third decimal, 837.90 x 1.35 = 1131.165, while the list prices
    // further down start from it rounded to cents.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?"), {id})), c("1131.165"));
    // The supplier's row stores the cost after discounts, not the 1000 of the price list.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prpPrecioCosto FROM vel_productoproveedor WHERE prdProductoId = ?"), {id})), c("837.90"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT prpCodigoProveedor FROM vel_productoproveedor WHERE prdProductoId = ?"), {id}).toString().toStdString(),
              "A&B <1>");
    // The chosen other tax is stored beside the row of the product's VAT rate.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoimpuesto WHERE prdProductoId = ? AND impImpuestoId = 60"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT depDepositoId FROM vel_stock WHERE prdProductoId = ?"), {id}), 1);
    // List MAYORISTA: 1131,17 less 10 % is 1018,05, plus 20 % is 1221,66; with VAT 21: 1478,21.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT crpPrecio FROM vel_catalogoproducto WHERE prdProductoId = ? AND cloCatalogoId = ?"),
                          {id, lista2})), c("1221.66"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT crpPrecioFinal FROM vel_catalogoproducto WHERE prdProductoId = ? AND cloCatalogoId = ?"),
                          {id, lista2})), c("1478.21"));
}

// The save is all or nothing across batches: an error in a later batch must also undo the earlier
// ones.
TEST_F(Familias, FailedBatchStoresNothingAndKeepsEveryRow)
{
    for (int i = 0; i < 60; ++i) {
        auto d = datos(QStringLiteral("Cable %1").arg(i));
        // Rows 0 to 49 make the first batch and 50 to 59 the second, so row 55 fails after the
        // first batch has already been sent.
        if (i == 55) d.ivaId = 9999; // no such VAT rate: the second batch fails on the server
        obj.addProducto(d);
    }
    EXPECT_LT(obj.addFliaProductos(rub, cla, sub, mar), 0);
    EXPECT_EQ(storedCount(), 0); // the first batch is undone with the second
    // The rows stay in obj after the failure, so the user can correct the wrong one and save again
    // without entering the family anew.
    EXPECT_EQ(obj.getProductosCount(), 60);
    // One message for the whole save, not one per batch. The size is asserted because the next
    // line reads the first element.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "ERROR EN LA CARGA DE PRODUCTOS");

    // Mended, the same rows are stored.
    obj.rsProductos->setAt(55, obj.rsProductos->fieldIndex("idIVA"), 1);
    // 60 rows go as 50 and 10, and the last batch's count comes back. The 60 stored rows also show
    // that nothing of the failed attempt was left to be doubled.
    EXPECT_EQ(obj.addFliaProductos(rub, cla, sub, mar), 10);
    EXPECT_EQ(storedCount(), 60);
}

TEST_F(Familias, GridGivenToATableShowsIt)
{
    QTableView view;
    // Giving the view makes the grid its model as well, so the table shows the same rows that the
    // code reads through rsListas.
    obj.IniciaGrillaListas(&view);
    ASSERT_NE(view.model(), nullptr);
    EXPECT_EQ(view.model()->rowCount(), obj.rsListas->RecordCount());
    EXPECT_EQ(view.model()->rowCount(), 2); // the seeded list and MAYORISTA
}

TEST_F(Familias, ResultCodesGiveTheirMessages)
{
    // Codes -3 and -11 share the bare text; the three below have the code added, so that the user
    // can report it. No server is involved in these calls.
    EXPECT_EQ(clsAppStockProducto::messageForResult(-3).toStdString(), "ERROR EN LA CARGA DE PRODUCTOS");
    EXPECT_EQ(clsAppStockProducto::messageForResult(-11).toStdString(), "ERROR EN LA CARGA DE PRODUCTOS");
    EXPECT_EQ(clsAppStockProducto::messageForResult(-7).toStdString(), "ERROR EN LA CARGA DE PRODUCTOS: -7");
    EXPECT_EQ(clsAppStockProducto::messageForResult(-8).toStdString(), "ERROR EN LA CARGA DE PRODUCTOS: -8");
    EXPECT_EQ(clsAppStockProducto::messageForResult(-13).toStdString(), "ERROR EN LA CARGA DE PRODUCTOS: -13");
}

// The form has no fields for some stored values. This test loads a product, changes its name as
// the form would, saves, and checks that the values the form does not know are still there.
TEST_F(Familias, EditedProductKeepsUnitHiddenAndNotInvoiceableFlags)
{
    // The last two arguments are the line, none, and the unit, 2; that unit has to survive the
    // save.
    const int id = producto(sub, cla, mar, 0, 2);
    // Price 100 and VAT rate 1 are the base of the list prices checked below, and the spaces after
    // the name show that loading trims it.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdOcultar = 1, prdDeshabilitar = 1, prdIva = 1, "
                                         "prdPrecio = 100, prdNombre = 'Cable viejo  ' WHERE prdProductoId = ?"), {id});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, "
                                         "prpPrecio, prpPrecioCosto) VALUES (?, ?, 'P-1', 50, 50)"), {id, prov});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (?, 60)"), {id});

    obj.setFormToEdit(sub, cla, mar, 0);
    ASSERT_EQ(obj.getProductosCount(), 1);
    EXPECT_EQ(obj.rsProductos->at(0, obj.rsProductos->fieldIndex("Descripcion")).toString().toStdString(), "Cable viejo");
    // Loading a family does not read the lists of each product; the text stays empty until the
    // product is opened or saved.
    EXPECT_TRUE(obj.rsProductos->at(0, obj.rsProductos->fieldIndex("strListas")).toString().isEmpty());
    // This is the row's key inside the grid, used by setProductToEdit and updProducto. The
    // database id is another number and arrives in productId.
    const int key = obj.rsProductos->at(0, obj.rsProductos->fieldIndex("ID")).toInt();

    clsAppStockProducto::ProductoEnEdicion e;
    // Besides filling e, the call loads the product's suppliers and list prices into the grids of
    // obj, which the checks below read.
    ASSERT_TRUE(obj.setProductToEdit(key, &e));
    EXPECT_EQ(e.productId, id);
    EXPECT_EQ(e.datos.unidadId, 2);
    EXPECT_EQ(e.impuestos, (QList<int>{1, 60})); // its VAT rate first (the form's list holds only the others)
    ASSERT_EQ(obj.getProveedoresCount(), 1);
    // No stored price on a list: 100 less the list's 10 % plus its 20 % is 108; with VAT 21, 130,68
    // (tax 60 is not one the document type applies).
    const int r2 = 1;
    // Column 6 is the list price without VAT and column 7 the price with it: 100 x 0.90 x 1.20 =
    // 108, and 108 x 1.21 = 130.68.
    EXPECT_EQ(CCur(obj.rsListas->at(r2, 6)), c("108"));
    EXPECT_EQ(CCur(obj.rsListas->at(r2, 7)), c("130.68"));
    EXPECT_EQ(CCur(obj.rsListas->at(0, 6)), c("100")); // the general list starts again from 100

    // The form changes the name; it has no fields for the flags and no unit chosen.
    auto d = e.datos;
    d.nombre = QStringLiteral("Cable nuevo");
    // Unit 0 means none chosen and must not erase the stored unit 2; the same goes for the two
    // flags sent as false on the next line.
    d.unidadId = 0;
    d.ocultar = d.deshabilitar = false;
    // Taken from the grid that setProductToEdit has just filled, so the stored supplier is sent
    // again and its row is still there after the save.
    d.proveedoresXml = obj.getProveedoresXML();
    // Changes the row in memory only; the server sees it with addFliaProductos. A key that is in
    // no row gives false.
    ASSERT_TRUE(obj.updProducto(key, d));
    EXPECT_FALSE(obj.updProducto(key + 1000, d));
    // The same call that stores new products updates the loaded ones.
    ASSERT_GE(obj.addFliaProductos(rub, cla, sub, mar), 0);

    EXPECT_EQ(count(QStringLiteral("SELECT uniUnidadesId FROM vel_productos WHERE prdProductoId = ?"), {id}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT prdOcultar FROM vel_productos WHERE prdProductoId = ?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT prdDeshabilitar FROM vel_productos WHERE prdProductoId = ?"), {id}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdNombre FROM vel_productos WHERE prdProductoId = ?"), {id}).toString().toStdString(),
              "Cable nuevo");
    // Exactly one row: the supplier is neither lost nor doubled by the save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoproveedor WHERE prdProductoId = ?"), {id}), 1);
    // The edited product keeps its other tax 60 beside its VAT rate's row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoimpuesto WHERE prdProductoId = ? AND impImpuestoId = 1"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoimpuesto WHERE prdProductoId = ? AND impImpuestoId = 60"), {id}), 1);
}

// A loaded row has no list text until it is opened. If the save sent it like that, a product
// nobody touched would lose its taxes and list prices, so the save has to fill the texts in first.
TEST_F(Familias, StoredRowNeverOpenedKeepsItsSubListsOnSave)
{
    const int id = producto(sub, cla, mar);
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (?, 60)"), {id});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, cprDescuento, crpPrecio) "
                                         "VALUES (?, ?, 12.5, 1234.5)"), {lista2, id});
    // The product is loaded with its family but never passed to setProductToEdit, which is the
    // case under test.
    obj.setFormToEdit(sub, cla, mar, 0);
    ASSERT_GE(obj.addFliaProductos(rub, cla, sub, mar), 0);
    // After the save the row carries the text that was sent. The stored discount appears in it as
    // 12.5, with a decimal point and not a comma.
    const QString listas = obj.rsProductos->at(0, obj.rsProductos->fieldIndex("strListas")).toString();
    EXPECT_TRUE(listas.contains(QStringLiteral("DtoP=\"12.5\""))) << listas.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT impImpuestoId FROM vel_productoimpuesto WHERE prdProductoId = ?"), {id}), 60);
    // The stored price comes back as it was. Working it out again from the list's 10 % and 20 %
    // would have given another figure.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT crpPrecio FROM vel_catalogoproducto WHERE prdProductoId = ? AND cloCatalogoId = ?"),
                          {id, lista2})), c("1234.5"));
}

// A list price worked out for a product with no stored row on the list is rounded once: 1,19
// with 10,5 % more is 1,31495, so 1,31 (not 1,3150 first and then 1,32).
TEST_F(Familias, ListPriceWithoutAStoredRowIsRoundedOnce)
{
    TestDb::admin().query(QStringLiteral("UPDATE vel_catalogo SET cloDto = 0, cloRecargo = 10.5 WHERE cloCatalogoId = ?"), {lista2});
    // The grid took the list's percentages when the set-up started it, so it has to be started
    // again to see the new ones.
    obj.IniciaGrillaListas();
    const int id = producto(sub, cla, mar);
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdPrecio = 1.19, prdIva = 1 WHERE prdProductoId = ?"), {id});
    obj.setFormToEdit(sub, cla, mar, 0);
    clsAppStockProducto::ProductoEnEdicion e;
    ASSERT_TRUE(obj.setProductToEdit(obj.rsProductos->at(0, obj.rsProductos->fieldIndex("ID")).toInt(), &e));
    EXPECT_EQ(CCur(obj.rsListas->at(1, 6)), c("1.31"));
}

// The product reads: every tax with its rate (the VAT rate of prdIva first, once), the taxes other
// than VAT alone, and the product's first supplier code.
TEST_F(Familias, ProductTaxesAndSupplierCodeAsTheReadersExpect)
{
    // Three cases: a product with a VAT rate in prdIva and tax rows, one with a tax row alone, and
    // one with neither.
    const int conIva = producto(sub, cla), soloFila = producto(sub, cla), sinNada = producto(sub, cla);
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdIva = 1 WHERE prdProductoId = ?"), {conIva});
    // The VAT row is placed second, after tax 60, and the rate is also in prdIva. A plain read of
    // the table would give it last, and joining both sources would give it twice.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden) VALUES (?, 60, 1), (?, 1, 2), "
                                         "(?, 2, 1)"), {conIva, conIva, soloFila});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor) VALUES (?, ?, 'CP-9')"),
                          {conIva, prov});
    // Turns a result into one text of tax:rate pairs, such as "1:21 60:8", so that a single
    // comparison checks the taxes, their rates, their order and any repetition. The rate is found
    // by column name because the two procedures need not place it alike.
    const auto filas = [](const QString& proc, int id) {
        const Recordset rs = CallProcedureRecordset(proc, {id});
        QStringList r;
        for (int i = 0; i < rs.RecordCount(); ++i)
            r << QStringLiteral("%1:%2").arg(rs.at(i, 1).toInt()).arg(rs.at(i, rs.fieldIndex(QStringLiteral("impAlicuota"))).toDouble());
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(filas(QStringLiteral("getImpuestosByProdID"), conIva), QStringLiteral("1:21 60:8"));
    EXPECT_EQ(filas(QStringLiteral("getImpuestosOtrosByProdId"), conIva), QStringLiteral("60:8"));
    // Without a rate in prdIva the tax row is still read, so the product is not taken as untaxed.
    EXPECT_EQ(filas(QStringLiteral("getImpuestosByProdID"), soloFila), QStringLiteral("2:10.5"));
    EXPECT_EQ(filas(QStringLiteral("getImpuestosByProdID"), sinNada), QString());

    Recordset p = CallProcedureRecordset(QStringLiteral("getProductoById"), {conIva});
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.at(0, p.fieldIndex(QStringLiteral("prpCodigoProveedor"))).toString(), QStringLiteral("CP-9"));
    p = CallProcedureRecordset(QStringLiteral("getProductoById"), {sinNada});
    // A product without a supplier must still be found: its row comes back with the code null
    // instead of vanishing from the result.
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_TRUE(p.at(0, p.fieldIndex(QStringLiteral("prpCodigoProveedor"))).isNull());
}

// Moves two of three products to another family, then deletes the families. One product in use
// keeps its whole family from being deleted.
TEST_F(Familias, MoveAndDeleteFamilies)
{
    const int p1 = producto(sub, cla, mar);
    const int p2 = producto(sub, cla, mar);
    const int p3 = producto(sub, cla, mar);
    const int cla2 = clasif(sub, QStringLiteral("Tipo taller"));
    const int lin = linea(mar, QStringLiteral("Línea 1"));

    EXPECT_EQ(obj.moveFliaProductos({}, cla2, sub, mar, lin), -3); // nothing ticked: refused
    // The result is the number of products moved. The third product was not in the list and has to
    // stay in its old classification.
    EXPECT_EQ(obj.moveFliaProductos({p1, p2}, cla2, sub, mar, lin), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE claClasificacionId = ? AND lnaLineaId = ?"), {cla2, lin}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT claClasificacionId FROM vel_productos WHERE prdProductoId = ?"), {p3}), cla);

    // A family with a used product is refused on the server, whatever the program checked.
    enOrdenVenta(p1);
    // The check gives 1 for a family in use, and the delete is tried all the same to see that the
    // server answers -7 by itself.
    EXPECT_EQ(obj.chekDeleteFliaProducto(cla2, sub, mar, lin), 1);
    EXPECT_EQ(obj.deleteFliaProducto(cla2, sub, mar, lin), -7);
    // Only p1 is in use, yet p2 stays too: the family is deleted whole or not at all.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE claClasificacionId = ?"), {cla2}), 2);
    // A free family goes.
    EXPECT_EQ(obj.chekDeleteFliaProducto(cla, sub, mar, 0), 0);
    // With p1 and p2 moved away, p3 is the only product left in this family. Here 1 means that the
    // delete was done.
    EXPECT_EQ(obj.deleteFliaProducto(cla, sub, mar, 0), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE prdProductoId = ?"), {p3}), 0);
}

TEST_F(Familias, RightsAreCheckedOnTheServer)
{
    loginWithMenus(QStringLiteral("qvt_sinstock"), {QStringLiteral("mnOtraCosa")});
    // Adding a row needs no right, since it stays in memory; the refusal comes when the family is
    // sent.
    obj.addProducto(datos(QStringLiteral("Cable")));
    EXPECT_EQ(obj.addFliaProductos(rub, cla, sub, mar), -20);
    EXPECT_EQ(storedCount(), 0);
    // The helper creates a product while the arguments are being built, and the copy below does
    // the same. These are the two products counted at the end; a third would mean that the refused
    // copy was stored.
    EXPECT_EQ(obj.moveFliaProductos({producto(sub, cla)}, cla, sub, 0, 0), -20);
    EXPECT_EQ(obj.copyFliaProductos(cla, sub, 0, QStringLiteral("<ROOT><File  ProdID=\"%1\"/></ROOT>").arg(producto(sub, cla)),
                                    QStringLiteral("<ROOT></ROOT>")),
              -20);
    EXPECT_EQ(storedCount(), 2);
}

// A copy is a new product of the destination family, numbered under the destination category's
// code, with the source's name, prices, taxes and list prices and the supplier rows asked for;
// the source stays as it was. A product that does not exist stores no copy at all.
TEST_F(Familias, CopyMakesNewProductsInTheDestinationFamily)
{
    // The source has a brand and a line, while the copies are asked for with 0 in their place and
    // must end with both null.
    const int p1 = producto(sub, cla, mar, linea(mar, QStringLiteral("Línea 1")));
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdNombre = 'Cable rojo', prdPrecio = 123.4567, prdIva = 1 "
                                         "WHERE prdProductoId = ?"), {p1});
    const int prov2 = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Proveedor Dos')"));
    // The source gets two suppliers, so that asking for one of them gives a different result from
    // asking for all.
    for (int pr : {prov, prov2})
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, "
                                             "prpPrecio) VALUES (?, ?, 'C-1', 80)"), {p1, pr});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden) VALUES (?, 1, 0), (?, 60, 1)"),
                          {p1, p1});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (?, ?, 150)"),
                          {lista2, p1});
    const int rub2 = insert(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES ('Iluminación', 'IL')"));
    const int sub2 = subcat(rub2, QStringLiteral("Lámparas"));
    const int cla2 = clasif(sub2, QStringLiteral("LED"));
    const QString uno = QStringLiteral("<ROOT><File  ProdID=\"%1\"/></ROOT>").arg(p1);
    const QString soloProv2 = QStringLiteral("<ROOT><File  ProvID=\"%1\"/></ROOT>").arg(prov2);

    // One id exists and the other does not. The whole copy is refused with -2, the good product
    // included.
    EXPECT_EQ(obj.copyFliaProductos(cla2, sub2, 0, QStringLiteral("<ROOT><File  ProdID=\"%1\"/><File  ProdID=\"999999\"/></ROOT>").arg(p1),
                                    soloProv2),
              -2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE scaSubCategoriaId = ?"), {sub2}), 0);
    EXPECT_EQ(obj.copyFliaProductos(cla2, sub2, 0, uno, soloProv2), 1);
    // An empty supplier list means all of the source's suppliers, not none: this second copy ends
    // with two rows, the first with one.
    EXPECT_EQ(obj.copyFliaProductos(cla2, sub2, 0, uno, QStringLiteral("<ROOT></ROOT>")), 1);

    // Reads one field of the nth copy. The field goes into the SQL text itself, so it can be an
    // expression such as a CAST as well as a column; the other values are bound.
    const auto copia = [&](int n, const char* campo) {
        return scalar(QStringLiteral("SELECT %1 FROM vel_productos WHERE scaSubCategoriaId = ? AND prdCodigo = 'IL' AND prdNroCodigo = ?")
                          .arg(QString::fromLatin1(campo)),
                      {sub2, n});
    };
    // The copies are numbers 1 and 2 of the destination's code, so the refused attempt before them
    // used up no number.
    for (int n : {1, 2}) {
        EXPECT_EQ(copia(n, "prdNombre").toString().toStdString(), "Cable rojo") << n;
        // Compared as text so that the four decimals are checked exactly, with no conversion to a
        // binary fraction.
        EXPECT_EQ(copia(n, "CAST(prdPrecio AS CHAR)").toString().toStdString(), "123.4567") << n;
        EXPECT_EQ(copia(n, "claClasificacionId").toInt(), cla2) << n;
        EXPECT_TRUE(copia(n, "marMarcaId").isNull()) << n;
        EXPECT_TRUE(copia(n, "lnaLineaId").isNull()) << n;
        const int id = copia(n, "prdProductoId").toInt();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoimpuesto WHERE prdProductoId = ?"), {id}), 2) << n;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_catalogoproducto WHERE prdProductoId = ? AND crpPrecio = 150"), {id}), 1);
        // Warehouses are not copied: the new products start without any stock row.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_stock WHERE prdProductoId = ?"), {id}), 0) << n;
    }
    const int primera = copia(1, "prdProductoId").toInt(), segunda = copia(2, "prdProductoId").toInt();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoproveedor WHERE prdProductoId = ?"), {primera}), 1);
    // The source names no supplier of its own at this point, and the copy takes the one that was
    // listed.
    EXPECT_EQ(copia(1, "proProveedorId").toInt(), prov2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoproveedor WHERE prdProductoId = ?"), {segunda}), 2);
    // The source keeps its family and its rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE prdProductoId = ? AND scaSubCategoriaId = ?"), {p1, sub}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productoproveedor WHERE prdProductoId = ?"), {p1}), 2);

    // A copy never goes without a supplier: the source's own one stays beside those listed, and a
    // source naming none keeps its first when none of its suppliers is listed.
    const int prov3 = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Proveedor Tres')"));
    const QString soloProv3 = QStringLiteral("<ROOT><File  ProvID=\"%1\"/></ROOT>").arg(prov3);
    // Gives the product's own supplier and its supplier rows as one text. An own supplier 5 with
    // rows 5 and 7 reads "5:5,7", and a dash stands for no own supplier. The rows are sorted by
    // id, so the text does not depend on the order of insertion.
    const auto proveedores = [&](int n) {
        const int id = copia(n, "prdProductoId").toInt();
        return scalar(QStringLiteral("SELECT CONCAT(IFNULL(p.proProveedorId, '-'), ':', IFNULL((SELECT GROUP_CONCAT(pp.proProveedorId "
                                     "ORDER BY pp.proProveedorId) FROM vel_productoproveedor pp WHERE pp.prdProductoId = p.prdProductoId), '')) "
                                     "FROM vel_productos p WHERE p.prdProductoId = ?"),
                      {id})
            .toString();
    };
    // None of the source's suppliers is listed and it names none, so the copy keeps the first,
    // prov, both as its own and as its only row.
    EXPECT_EQ(obj.copyFliaProductos(cla2, sub2, 0, uno, soloProv3), 1);
    EXPECT_EQ(proveedores(3), QStringLiteral("%1:%1").arg(prov));
    // From here on the source names its second supplier, and the copy must keep that one instead
    // of the first.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET proProveedorId = ? WHERE prdProductoId = ?"), {prov2, p1});
    EXPECT_EQ(obj.copyFliaProductos(cla2, sub2, 0, uno, soloProv3), 1);
    EXPECT_EQ(proveedores(4), QStringLiteral("%1:%1").arg(prov2));
    // The listed supplier and the source's own are different, so the copy has both. The own one is
    // prov2, and prov comes first among the rows because its id is lower.
    EXPECT_EQ(obj.copyFliaProductos(cla2, sub2, 0, uno, QStringLiteral("<ROOT><File  ProvID=\"%1\"/></ROOT>").arg(prov)), 1);
    EXPECT_EQ(proveedores(5), QStringLiteral("%1:%2,%1").arg(prov2).arg(prov));
}

// Drives the real form through its widgets. Rows leave the list only after a move the server
// accepted; a refused save leaves it as it was.
TEST_F(Familias, CopyFormMovesTickedRowsOnlyAfterTheServerAgrees)
{
    const int p1 = producto(sub, cla, mar);
    const int p2 = producto(sub, cla, mar);
    producto(sub, cla, mar);
    const int cla2 = clasif(sub, QStringLiteral("Destino"));
    frmStockCopiarFlia frm;
    // The properties name the source family and have to be set before show(), after which the list
    // is already expected to be filled.
    frm.setProperty("intcategoria", rub);
    frm.setProperty("intSubCategoria", sub);
    frm.setProperty("intClasificacion", cla);
    frm.setProperty("intMarca", mar);
    frm.show();
    // The widgets are found by object name, so renaming one in the form makes these pointers null.
    auto* lv = frm.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    auto* cboSub = frm.findChild<QComboBox*>(QStringLiteral("cboSubCategoria"));
    auto* cboCla = frm.findChild<QComboBox*>(QStringLiteral("cboClasificacion"));
    auto* cboMarca = frm.findChild<QComboBox*>(QStringLiteral("cboMarca"));
    auto* guardar = frm.findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
    ASSERT_EQ(lv->topLevelItemCount(), 3);
    EXPECT_EQ(frm.findChild<QGroupBox*>(QStringLiteral("fraDestino"))->title().toStdString(), "DESTINO: Electricidad");

    // Nothing ticked: refused, nothing sent.
    cboSub->setCurrentIndex(cboSub->findData(sub));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
    // Emitting it by hand makes the form fill the classifications, and the destination is looked
    // up there next.
    emit cboSub->activated(cboSub->currentIndex());
    cboCla->setCurrentIndex(cboCla->findData(cla2));
    // The destination is now complete, so the missing ticks are the only thing left for the form
    // to refuse.
    cboMarca->setCurrentIndex(cboMarca->findData(mar));
    guardar->click();
    EXPECT_EQ(lv->topLevelItemCount(), 3);
    ASSERT_FALSE(shown().empty());

    // The same family: refused.
    cboCla->setCurrentIndex(cboCla->findData(cla));
    // The tick survives the refusal and counts again in the next step, where only the second row
    // has to be added.
    lv->topLevelItem(0)->setCheckState(0, Qt::Checked);
    guardar->click();
    EXPECT_EQ(shown().back().text.toStdString(), "Estos productos ya pertenecen a la familia destino");
    EXPECT_EQ(lv->topLevelItemCount(), 3);

    // Two adjacent ticked rows move; the third stays listed.
    cboCla->setCurrentIndex(cboCla->findData(cla2));
    lv->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // The two rows are neighbours on purpose of the check: once row 0 is taken out, row 1 becomes
    // row 0, and a loop that simply counted upwards would pass over it.
    guardar->click();
    EXPECT_EQ(shown().back().text.toStdString(), "Los productos se movieron de familia de producto");
    EXPECT_EQ(lv->topLevelItemCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE claClasificacionId = ? AND prdProductoId IN (?, ?)"),
                    {cla2, p1, p2}), 2);
}

// The destination's category and sub-category take type-ahead: leaving the category (after a
// sub-category was chosen) refills the sub-categories with none chosen and empties the classes;
// a typed name that matches none is cleared.
TEST_F(Familias, CopyFormCategoryTypeAheadAndLeavingRefillsBelow)
{
    producto(sub, cla, mar);
    // A second sub-category makes the refill visible: the box must offer two entries and have none
    // chosen.
    subcat(rub, QStringLiteral("Caños"));
    frmStockCopiarFlia frm;
    frm.setProperty("intcategoria", rub);
    frm.show();
    auto* cboCat = frm.findChild<QComboBox*>(QStringLiteral("cboCategoria"));
    auto* cboSub = frm.findChild<QComboBox*>(QStringLiteral("cboSubCategoria"));
    auto* cboCla = frm.findChild<QComboBox*>(QStringLiteral("cboClasificacion"));
    ASSERT_TRUE(cboCat->isEditable());
    EXPECT_EQ(cboSub->count(), 2);
    EXPECT_EQ(cboSub->currentIndex(), -1);
    // Imitates leaving a box by sending the event directly, so no window needs the real focus.
    // sendEvent handles it before returning and does not take ownership, which is why the event
    // can live on the stack.
    const auto salir = [](QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    };
    cboSub->setCurrentIndex(cboSub->findData(sub));
    emit cboSub->activated(cboSub->currentIndex());
    EXPECT_EQ(cboCla->count(), 1);
    // The category itself has not changed; leaving it is enough to drop the chosen sub-category
    // and empty the classifications.
    salir(cboCat);
    EXPECT_EQ(cboCat->currentText().toStdString(), "Electricidad");
    EXPECT_EQ(cboSub->currentIndex(), -1);
    EXPECT_EQ(cboCla->count(), 0);
    // Typed in any case, the exact name is taken on leaving; a name of none is cleared.
    cboCat->setEditText(QStringLiteral("electricidad"));
    salir(cboCat);
    // The typed text has become a real choice, with the rubro's id behind it, even though the case
    // differs.
    EXPECT_EQ(MainFunctions().GetCboValor(cboCat), rub);
    // This is the beginning of "Cables" but not the whole name, so leaving the box clears it and
    // does not complete it.
    cboSub->setEditText(QStringLiteral("Cab"));
    salir(cboSub);
    EXPECT_EQ(cboSub->currentIndex(), -1);
    EXPECT_EQ(cboSub->currentText().toStdString(), "");
}

} // namespace

namespace {

// Same set-up under a suite name of its own, so the picture tests can be selected by themselves.
class FamiliaImagen : public Familias {};

// Writes a plain red picture of exact size, so that the fitted sizes can be worked out by hand.
// The file lives in the temporary directory and goes with it, so dir has to outlive the use of the
// path.
QString pictureFile(const QTemporaryDir& dir, const char* name, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = dir.filePath(QString::fromLatin1(name));
    img.save(path, "PNG");
    return path;
}

TEST_F(FamiliaImagen, StoredShownRemovedAndExported)
{
    QTemporaryDir dir;
    const QString wide = pictureFile(dir, "ancha.png", 40, 20);
    const QString tall = pictureFile(dir, "alta.png", 10, 30);
    const QString fam = QStringLiteral("SELECT COUNT(*) FROM vel_familiaproducto WHERE scaSubCategoriaId = ?");

    // A picture belongs to a family key, here sub-category and brand, with 0 for the parts not
    // given. The value 1 means stored.
    EXPECT_EQ(obj.SaveImage(sub, 0, mar, 0, wide), 1);
    EXPECT_EQ(obj.SaveImage(sub, 0, mar, 0, tall), 1);
    EXPECT_EQ(count(fam, {sub}), 1); // the new picture replaces the old one

    // Fitted to the box on both sides, whichever side is longer.
    QLabel box;
    // The smaller of the two scales decides. The tall picture, 10 x 30, could grow 9 or 2 times
    // and becomes 20 x 60; the wide one, 40 x 20, could grow 2.25 or 3 times and becomes 90 x 45.
    box.resize(90, 60);
    obj.LoadImage(sub, 0, mar, 0, &box);
    EXPECT_EQ(box.pixmap().size(), QSize(20, 60));
    obj.SaveImage(sub, 0, mar, 0, wide);
    obj.LoadImage(sub, 0, mar, 0, &box);
    EXPECT_EQ(box.pixmap().size(), QSize(90, 45));

    // Refused before anything is stored: not a picture, or too large.
    QFile junk(dir.filePath(QStringLiteral("nota.jpg")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The name ends in .jpg but the content is text: what the file holds decides, and the answer
    // is -3.
    junk.write("esto no es una imagen");
    junk.close();
    EXPECT_EQ(obj.SaveImage(sub, 0, mar, 0, junk.fileName()), -3);
    QFile big(dir.filePath(QStringLiteral("grande.png")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit. These bytes are no picture either, yet the answer is -2, so the
    // size is judged before the content.
    big.write(QByteArray(int(clsAppStockProducto::kMaxImagenBytes) + 1, 'x'));
    big.close();
    EXPECT_EQ(obj.SaveImage(sub, 0, mar, 0, big.fileName()), -2);
    // The picture stored before the two refused files is still the only one.
    EXPECT_EQ(count(fam, {sub}), 1);

    // Web export: the reduced baseline JPEG named from the family key, and nothing else.
    QTemporaryDir out;
    EXPECT_EQ(obj.getExportarImagenesWebCount(rub, 0, 0, 0, 0), 1);
    const QString name = obj.exportarImagenesWeb(sub, 0, mar, 0, out.path());
    // The parts of the name follow the arguments: sub-category 7 and brand 3 would give
    // img_7_0_3_0_mini.JPG.
    EXPECT_EQ(name, QStringLiteral("img_%1_0_%2_0_mini.JPG").arg(sub).arg(mar));
    QImageReader reader(QDir(out.path()).filePath(name));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    // The wide picture was the last one saved, and at 40 x 20 it is exported in its own size, not
    // enlarged.
    EXPECT_EQ(reader.size(), QSize(40, 20));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 1);

    // Removing the picture removes the stored one.
    box.setText(QStringLiteral("x"));
    obj.deleteImagen(sub, 0, mar, 0, &box);
    EXPECT_EQ(count(fam, {sub}), 0);
    // Loading a family without a picture leaves the label with none, and the export below gives an
    // empty name.
    obj.LoadImage(sub, 0, mar, 0, &box);
    EXPECT_TRUE(box.pixmap().isNull());
    EXPECT_TRUE(obj.exportarImagenesWeb(sub, 0, mar, 0, out.path()).isEmpty());
}

} // namespace

namespace {

// The trial tax text holds one marked element per tax of the stored product (VAT and others);
// the supplier ids text one row per supplier row.
TEST_F(Familias, TrialTaxTextAndSupplierIdsText)
{
    const int p = producto(sub, cla, mar);
    // A product without taxes gives an empty element, not an empty text, so the result can still
    // be read as XML.
    EXPECT_EQ(obj.getTempImpuestoXMLByProdId(p).toStdString(), "<Impuestos/>");
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdIva = 1 WHERE prdProductoId = ?"), {p});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden) VALUES (?, 60, 1)"), {p});
    // Both elements carry the same number although the second tax is 60. The attribute is a mark
    // and not the tax's id, so a reader can learn from this text how many taxes there are but not
    // which.
    EXPECT_EQ(obj.getTempImpuestoXMLByProdId(p).toStdString(),
              "<Impuestos><Impuesto IdImp=\"1\"><otro/></Impuesto><Impuesto IdImp=\"1\"><otro/></Impuesto></Impuestos>");

    // Without supplier rows the root element remains. The row added next appears with the
    // supplier's id, not with its position in the grid.
    EXPECT_EQ(obj.getXmlProvee().toStdString(), "<ROOT></ROOT>");
    obj.addProveedor(prov, QStringLiteral("C-1"), false, QStringLiteral("Proveedor Uno"), 0, QStringLiteral("PESOS"), {}, Currency(1),
                     Currency(10), {}, {}, {}, {}, {}, Currency(10));
    EXPECT_EQ(obj.getXmlProvee(), QStringLiteral("<ROOT><File  intID=\"%1\" /></ROOT>").arg(prov));
}

} // namespace
