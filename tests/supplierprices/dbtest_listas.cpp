// Supplier price lists against the server: the Excel price-list reading with its code
// differences and their report and store, the updates from the stored list, the supplier product
// list and its store, and the rights of the stores.
#include "MessageRecorder.h"
#include "SupplierPricesFixture.h"
#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/Numbers.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// gtest builds a new Listas object for each test, so the supplier object, the fixture ids and the
// temporary folder are never shared between tests. The tests drive p directly, with no window, and
// read the results in two places: its in-memory tables (rsProductos and rsProductosDiferencias)
// and the database through TestDb. Rows that a reading must see are changed through
// TestDb::admin() before the reading is called.
class Listas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows are prepared before the connection changes to qvt_lp_admin, so what p does
        // afterwards runs with that user's rights.
        f = prepareListas();
        TestDb::connectAs(QStringLiteral("qvt_lp_admin"), QStringLiteral("clave"));
        p = std::make_unique<clsAppProveedoresProveedores>();
        // The three tables are set up with a null grid: the tests need their columns and rows, not
        // a view of them.
        p->IniciaGrillaProductosActualizarPrecios(nullptr);
        p->IniciaGrillaProductosDiferencias(nullptr);
        p->IniciaGrillaDtosSeleccionar(nullptr);
    }
    // The row of a product in the product table (its position), -1 when absent.
    int fila(int productoId) const
    {
        // A plain search by ID that gives the first match, counted from 0.
        for (int i = 0; i < p->rsProductos->RecordCount(); ++i)
            if (p->rsProductos->at(i, QStringLiteral("ID")).toInt() == productoId) return i;
        return -1;
    }
    // The value comes back as text with a decimal comma, so 1234.5 is compared as "1234,5". The
    // product must be in the table, as the position found by fila is used as it is.
    QString celda(int productoId, const char* col) const
    {
        const QVariant v = p->rsProductos->at(fila(productoId), QString::fromUtf8(col));
        return CStr(v);
    }
    // Origin and code are joined in row order, so one comparison of the list checks the number of
    // differences, their order and their codes together. A product with an empty code gives "BASE
    // DE DATOS:" with nothing after the colon.
    QStringList diferencias() const
    {
        QStringList out;
        const MemoryTable& t = *p->rsProductosDiferencias;
        for (int i = 0; i < t.RecordCount(); ++i)
            out << CStr(t.at(i, QStringLiteral("Origen"))) + QLatin1Char(':') + CStr(t.at(i, QStringLiteral("Cod.Proveedor")));
        return out;
    }
    ListaFixture f;
    // Held by pointer so that it is built in SetUp, after the connection, and not together with
    // the fixture.
    std::unique_ptr<clsAppProveedoresProveedores> p;
    QTemporaryDir dir;
};

// A null value, written as a cell without content: here, a price whose row has no code.
const QVariant kNada;

} // namespace

TEST_F(Listas, ExcelReadingMatchesWholeCodesPricesAndCollectsDifferences)
{
    // The sheet name has a dot and an apostrophe, so it needs quoting. The rows are, in turn: a
    // code with other case and outer spaces, a code stored as a number with its price as text, a
    // code that only begins like a stored one, a code no product has, and a price without a code.
    const QString libro = writeWorkbook(dir, QStringLiteral("Lista.Prov'2"),
                                        {{QStringLiteral("Codigo"), QStringLiteral("Precio")},
                                         {QStringLiteral(" AB-1 "), 200.0},
                                         {100.0, QStringLiteral("1.234,5")},
                                         {QStringLiteral("ab-100"), 5.0},
                                         {QStringLiteral("ZZ9"), 7.0},
                                         {kNada, 3.0}});
    ExcelWorkbook wb;
    wb.open(libro);
    // The name is asked of the workbook because the listed form is not the plain tab title: it
    // carries a $ at the end, and quotes where the title needs them.
    const QString hoja = wb.sheetNames().value(0);
    wb.close();
    p->setGrillaDtosSeleccionar(f.proveedor);
    p->leerEcxelPrecios(hoja, libro, f.proveedor, 0, Currency(1), dir.path());

    ASSERT_EQ(p->rsProductos->RecordCount(), 4); // the dollar product is not in a pesos reading
    EXPECT_EQ(celda(f.productos[0], "Origen"), QStringLiteral("ENCONTRADO"));
    EXPECT_EQ(celda(f.productos[0], "P. Moneda"), QStringLiteral("200"));
    EXPECT_EQ(celda(f.productos[0], "PrecioCompra"), QStringLiteral("180"));   // 200 less 10 %
    EXPECT_EQ(celda(f.productos[0], "Nuevo P. Neto"), QStringLiteral("234")); // plus 30 %
    EXPECT_EQ(celda(f.productos[0], "booActualizada"), QStringLiteral("1"));
    EXPECT_EQ(celda(f.productos[1], "P. Moneda"), QStringLiteral("1234,5"));    // a number code, a price with a comma
    // "ab-10" is not found inside "ab-100"; an empty code finds nothing.
    EXPECT_EQ(celda(f.productos[2], "Origen"), QStringLiteral("NO ENCONTRADO"));
    // A product that the list doesn't name stays in the table but unmarked; only the two found
    // rows enter the count checked below.
    EXPECT_EQ(celda(f.productos[2], "booActualizada"), QStringLiteral("0"));
    EXPECT_EQ(celda(f.productos[3], "Origen"), QStringLiteral("NO ENCONTRADO"));
    // The products without a match come first and the list's codes without a product after them,
    // in sheet order. The sheet row that has a price but no code adds no difference, so there are
    // four entries and not five.
    EXPECT_EQ(diferencias(), (QStringList{QStringLiteral("BASE DE DATOS:ab-10"), QStringLiteral("BASE DE DATOS:"),
                                          QStringLiteral("LISTA PROVEEDOR:ab-100"), QStringLiteral("LISTA PROVEEDOR:ZZ9")}));
    // Taxes per row: 10,5 % is held as 10.
    ASSERT_EQ(p->RowTaxTable.size(), 4);
    EXPECT_TRUE(p->RowTaxTable[0].tieneImpuestos);
    EXPECT_EQ(p->RowTaxTable[0].alicuotas, QList<int>{10});
    EXPECT_EQ(p->getQttyMarcadas(), 2);
    // Nothing is written beside the supplier's file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista.xlsx")});

    // The differences report keeps its rows for the connection; the report copies them under its key.
    EXPECT_EQ(p->generarInformeCodigosDiferencia(), 4);
    // The call goes through MainConnection() because the report's rows belong to the connection
    // that wrote them; from another one there would be nothing to copy under 'sesion-1'.
    MainConnection().callExecute(QStringLiteral("RptDiferenciaCodigosProveedorSesion"), {QStringLiteral("sesion-1")});
    // GROUP_CONCAT skips nulls, so the gap between the two commas shows that the empty code was
    // stored as an empty text and kept its place.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(rdcCodigoProveedor ORDER BY rdcNro) FROM vel_rptdiferenciacodigos "
                                            "WHERE rptSesion = 'sesion-1'")).toString(),
              QStringLiteral("ab-10,,ab-100,ZZ9"));

    // A corrected code is stored for the product rows only, as typed.
    p->rsProductosDiferencias->setAt(0, QStringLiteral("Cod.Proveedor"), QStringLiteral("AB-100 & Cía"));
    EXPECT_TRUE(p->codigosDiferenciasXml().contains(QStringLiteral("CodProveedor=\"AB-100 &amp; Cía\"")));
    // The result 1 means stored; the same call gives -20 for a user without the right. The
    // ampersand is escaped in the XML only, and the column holds it as typed.
    EXPECT_EQ(p->actualizarCodigosDiferencias(), 1);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT prpCodigoProveedor FROM vel_productoproveedor WHERE prdProductoId = ?"),
                             {f.productos[2]}).toString(),
              QStringLiteral("AB-100 & Cía"));
}

// Reading is all or nothing: the row of "ab-1" is good, yet it must not stay in the table once a
// later row fails.
TEST_F(Listas, AnUnreadableListEndsTheReadingWithEmptyTables)
{
    const QString libro = writeWorkbook(dir, QStringLiteral("Hoja1"),
                                        {{QStringLiteral("Codigo"), QStringLiteral("Precio")},
                                         {QStringLiteral("ab-1"), 10.0},
                                         {100.0, QStringLiteral("diez")}});
    // A try block and not EXPECT_THROW, because the text of the error is checked too: it has to
    // name the row as the user sees it in the sheet, with the heading as row 1, so "diez" is in
    // row 3.
    try {
        p->leerEcxelPrecios(QStringLiteral("Hoja1$"), libro, f.proveedor, 0, Currency(1), dir.path());
        FAIL() << "a price that is no number must stop the reading";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("fila 3"))) << e.description().toStdString();
    }
    EXPECT_EQ(p->rsProductos->RecordCount(), 0);
    EXPECT_EQ(p->getProductosDiferenciasQtty(), 0);

    // Plain text under an .xls name, which fails on opening and not on a cell. The file is closed
    // before the reading so that its bytes are on disk.
    QFile roto(dir.filePath(QStringLiteral("roto.xls")));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un libro");
    roto.close();
    EXPECT_THROW(p->leerEcxelPrecios(QStringLiteral("Hoja1$"), roto.fileName(), f.proveedor, 0, Currency(1), dir.path()), Error);
    EXPECT_EQ(p->rsProductos->RecordCount(), 0);
}

TEST_F(Listas, AnXlsListIsReadToo)
{
    // The workbook of the Excel reader's own tests: "AB 12 " with 2,5 in column B.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productoproveedor SET prpCodigoProveedor = 'ab 12' WHERE prdProductoId = ?"),
                          {f.productos[0]});
    // QV_SOURCE_DIR must hold the root of the sources in the environment, or the workbook is not
    // found.
    const QString libro = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/data/libro.xls");
    p->leerEcxelPrecios(QStringLiteral("Hoja1$"), libro, f.proveedor, 0, Currency(1), dir.path());
    // The match ignores case and the space at the end but keeps the inner one: "AB 12 " finds 'ab
    // 12'.
    EXPECT_EQ(celda(f.productos[0], "P. Moneda"), QStringLiteral("2,5"));
}

TEST_F(Listas, UpdatesFromTheStoredListByBrandFamilyAndProduct)
{
    // No workbook takes part here: the rows come from the prices already stored for the supplier.
    // They start unmarked, and the dollar product is among them, hence five rows and not four.
    p->leerEcxelPreciosLista(Currency(), Currency(), f.proveedor, Currency());
    ASSERT_EQ(p->rsProductos->RecordCount(), 5);
    EXPECT_EQ(p->getQttyMarcadas(), 0);
    EXPECT_EQ(celda(f.productos[4], "Moneda"), QStringLiteral("DOLAR"));
    EXPECT_EQ(celda(f.productos[0], "Moneda"), QStringLiteral("PESOS"));

    p->updatePreciosByDtoMarca(f.marca, Currency(10));
    // 100 plus 10 % is 110, and the product's own 10 % discount then leaves 99 as the purchase
    // price. The change also marks the five rows it touched.
    EXPECT_EQ(celda(f.productos[0], "Nuevo P."), QStringLiteral("110"));
    EXPECT_EQ(celda(f.productos[0], "PrecioCompra"), QStringLiteral("99"));
    EXPECT_EQ(p->getQttyMarcadas(), 5);

    // A discount by family with no category reaches every row; Nuevo P. goes back to the current price.
    p->updateDtoByFlia(0, 0, 0, f.marca, Currency::fromString(QStringLiteral("7.5")), 3, -1);
    EXPECT_EQ(celda(f.productos[3], "Dto 3"), QStringLiteral("7,5"));
    EXPECT_EQ(celda(f.productos[3], "Nuevo P."), QStringLiteral("100"));
    // 100 less 10 % less 7,5 %.
    EXPECT_EQ(celda(f.productos[3], "PrecioCompra"), QStringLiteral("83,25"));

    // A price change by family in dollars only leaves the pesos rows alone.
    p->updatePreciosByDtoFlia(0, 0, 0, 0, Currency(20), 1);
    EXPECT_EQ(celda(f.productos[0], "P. Moneda"), QStringLiteral("0"));

    // The search leaves its answer in the table's current row: on the product when it is there,
    // past the end when it isn't.
    p->updatePreciosByProductoId(f.productos[2]);
    EXPECT_EQ(p->rsProductos->value(QStringLiteral("ID")).toInt(), f.productos[2]);
    p->updatePreciosByProductoId(999999);
    EXPECT_TRUE(p->rsProductos->eof());
}

// A category with a brand and no sub-category chooses the products of both; a percentage on a
// price is worked out exactly and rounded once (101,19 with 10,5 % more is 111,81495: 111,81).
TEST_F(Listas, CategoryWithBrandAndAPercentageRoundedOnce)
{
    // Creates a category with one sub-category and returns the id of the sub-category, since that
    // is what a product refers to. The category's own id is looked up afterwards.
    const auto categoria = [](const char* nombre) {
        const int c = listaInsert(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES (?, 'CA')"),
                                  {QString::fromLatin1(nombre)});
        return listaInsert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'SUB')"), {c});
    };
    const int sub1 = categoria("UNO"), sub2 = categoria("DOS");
    const int cat1 = TestDb::scalar(QStringLiteral("SELECT catCategoriaId FROM vel_subcategoria WHERE scaSubCategoriaId = ?"),
                                    {sub1}).toInt();
    const int otraMarca = listaInsert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('OTRA')"));
    const QString enSub = QStringLiteral("UPDATE vel_productos SET scaSubCategoriaId = ?, marMarcaId = ? WHERE prdProductoId = ?");
    // Products 0 and 1 have both the category and the brand, product 2 only the brand and product
    // 3 only the category. Product 4 is left as it was, so a filter that dropped either condition
    // would reach one row too many.
    TestDb::admin().query(enSub, {sub1, f.marca, f.productos[0]});
    TestDb::admin().query(enSub, {sub1, f.marca, f.productos[1]});
    TestDb::admin().query(enSub, {sub2, f.marca, f.productos[2]});
    TestDb::admin().query(enSub, {sub1, otraMarca, f.productos[3]});
    // Stored before the list is loaded, because the loaded rows take their current price from this
    // column.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productoproveedor SET prpPrecio = 101.19 WHERE prdProductoId = ?"), {f.productos[0]});
    p->leerEcxelPreciosLista(Currency(), Currency(), f.proveedor, Currency());
    p->updateDtoByFlia(cat1, 0, 0, f.marca, Currency(5), 3, -1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(celda(f.productos[i], "Dto 3"), QString::fromLatin1(i < 2 ? "5" : "0")) << i;
    // The figures tell one rounding from two: 111,81495 taken first to four decimals is 111,8150,
    // and that would round to 111,82.
    p->updatePreciosByDtoMarca(f.marca, Currency::fromString(QStringLiteral("10.5")));
    EXPECT_EQ(celda(f.productos[0], "Nuevo P."), QStringLiteral("111,81"));
}

TEST_F(Listas, SupplierProductListIsStoredInBatchesAsTyped)
{
    // This sets up another set of columns in rsProductos than SetUp did, with the supplier code,
    // the barcode and the discounts. The reference t is taken only after the table has been set up
    // and filled.
    p->IniciaGrillaProductos(nullptr);
    p->setProductos(f.proveedor);
    PriceTable& t = *p->rsProductos;
    ASSERT_EQ(t.RecordCount(), 5);
    // The comma and the quotes check that a code is neither cut at a separator nor able to end its
    // XML attribute early. The discount "12,5" is typed with a comma and has to reach the XML as
    // 12.5.
    t.setAt(0, QStringLiteral("Código Proveedor"), QStringLiteral("A,1 \"x\""));
    t.setAt(0, QStringLiteral("Barcode"), QStringLiteral("77-90"));
    t.setAt(0, QStringLiteral("Dto 2"), QStringLiteral("12,5"));
    // GeneraXMLCodigosProv writes from the current row onwards, so the table must stand on its
    // first row to begin with product 0.
    t.MoveFirst();
    // Attributes and columns are paired by position and not by name: "Dto 2" goes out as prpDto1,
    // which is why the 12,5 is looked for in prpDto1 after the store.
    const QString xml = p->GeneraXMLCodigosProv(
        t, {QStringLiteral("IDPP"), QStringLiteral("Codigo"), QStringLiteral("prpDto1")},
        {QStringLiteral("ID"), QStringLiteral("Código Proveedor"), QStringLiteral("Dto 2")});
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<ROOT><File  IDPP=\"%1\" Codigo=\"A,1 &quot;x&quot;\" prpDto1=\"12.5\"/>")
                                   .arg(f.productos[0])))
        << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<File ")), 5);

    int guardadas = 0;
    // The result says whether the store went well, and the number of rows stored comes back
    // through the pointer.
    EXPECT_EQ(p->updateCodigos(f.proveedor, &guardadas), 1);
    EXPECT_EQ(guardadas, 5);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(prpCodigoProveedor, '|', prpBarcode, '|', prpDto1) FROM vel_productoproveedor "
                                            "WHERE prdProductoId = ?"),
                             {f.productos[0]}).toString(),
              QStringLiteral("A,1 \"x\"|77-90|12.5000"));

    // A family discount with no category reaches every row, in the chosen column.
    p->updateDtoByFliaListaProveedor(0, 0, 0, f.marca, Currency::fromString(QStringLiteral("4.5")), 5);
    EXPECT_EQ(CStr(t.at(4, QStringLiteral("Dto 5"))), QStringLiteral("4,5"));

    // The same object keeps its rows and only the user changes, so the -20 comes from the rights
    // and not from an empty table. The counter falls from 5 to 0, so it doesn't keep the figure of
    // the earlier store.
    TestDb::connectAs(QStringLiteral("qvt_lp_nada"), QStringLiteral("clave"));
    EXPECT_EQ(p->updateCodigos(f.proveedor, &guardadas), -20);
    EXPECT_EQ(guardadas, 0);
    // No reading has filled the differences in this test, so one product row is added by hand to
    // give the store something to refuse.
    p->rsProductosDiferencias->appendRow({{QStringLiteral("ID"), f.productos[0]}, {QStringLiteral("ProvID"), f.proveedor},
                                          {QStringLiteral("Cod.Proveedor"), QStringLiteral("nuevo")}});
    EXPECT_EQ(p->actualizarCodigosDiferencias(), -20);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT prpCodigoProveedor FROM vel_productoproveedor WHERE prdProductoId = ?"),
                             {f.productos[0]}).toString(),
              QStringLiteral("A,1 \"x\""));
}

TEST_F(Listas, SupplierProductListGoesTenRowsACall)
{
    // seq_1_to_18 is a table of MariaDB's sequence engine. Its 18 products and the five of the
    // fixture make 23, which is two full batches and a rest of three.
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre) SELECT 'Q', seq, CONCAT('Extra ', seq) FROM seq_1_to_18"));
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId) SELECT prdProductoId, ? "
                                         "FROM vel_productos WHERE prdCodigo = 'Q'"),
                          {f.proveedor});
    p->IniciaGrillaProductos(nullptr);
    p->setProductos(f.proveedor);
    PriceTable& t = *p->rsProductos;
    ASSERT_EQ(t.RecordCount(), 23);
    t.MoveFirst();
    const QStringList a{QStringLiteral("IDPP")}, c{QStringLiteral("ID")};
    // Each call goes on from the row where the previous one stopped, so the order of these four
    // lines matters: 10, 10, 3 and then an empty root, which shows that no rows are left.
    EXPECT_EQ(p->GeneraXMLCodigosProv(t, a, c).count(QStringLiteral("<File ")), 10);
    EXPECT_EQ(p->GeneraXMLCodigosProv(t, a, c).count(QStringLiteral("<File ")), 10);
    EXPECT_EQ(p->GeneraXMLCodigosProv(t, a, c).count(QStringLiteral("<File ")), 3);
    EXPECT_EQ(p->GeneraXMLCodigosProv(t, a, c), QStringLiteral("<ROOT></ROOT>"));
    int guardadas = 0;
    // The table stands past its last row by now, and still all 23 rows are stored: updateCodigos
    // goes back to the start by itself.
    EXPECT_EQ(p->updateCodigos(f.proveedor, &guardadas), 1);
    EXPECT_EQ(guardadas, 23);
}

TEST_F(Listas, BenchmarkReadingFiveThousandRows)
{
    // 5,000 products of the supplier and a 5,000-row list.
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, prdCantVta, prdRenta, prdIva) "
        "SELECT 'BM', seq, CONCAT('Producto bench ', seq), 10, 1, 25, 1 FROM seq_1_to_5000"));
    // The code is put together as 'BM-' and the product's number, the same form the sheet rows get
    // below, so each product has exactly one row in the list.
    TestDb::admin().query(QStringLiteral(
                              "INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecio, "
                              "prpCantidadCompra) SELECT prdProductoId, ?, CONCAT('BM-', prdNroCodigo), 8, 1 FROM vel_productos "
                              "WHERE prdCodigo = 'BM'"),
                          {f.proveedor});
    QList<QVariantList> filas{{QStringLiteral("Codigo"), QStringLiteral("Precio")}};
    // The prices run from 9,5 to 15,5 and repeat every seven rows: row 7 has 9,5 and row 8 has
    // 10,5.
    for (int i = 1; i <= 5000; ++i) filas.append({QStringLiteral("BM-%1").arg(i), 9.5 + i % 7});
    const QString libro = writeWorkbook(dir, QStringLiteral("Hoja1"), filas);
    p->leerEcxelPrecios(QStringLiteral("Hoja1$"), libro, f.proveedor, 0, Currency(1), dir.path());
    // The fixture's own products are not in this list, so the count is exactly the 5,000 added
    // here. No time limit is checked; the duration is the one gtest prints for the test.
    EXPECT_EQ(p->getQttyMarcadas(), 5000);
}
