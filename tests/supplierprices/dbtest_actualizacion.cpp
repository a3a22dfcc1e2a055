// The price updates stored: an Excel reading stored into the supplier prices with its list number,
// the window by product, family or brand (nothing marked, a cell edit, the supplier locked), the
// Excel window's cell edit, and the benchmark of storing 5,000 marked rows.
#include "MessageRecorder.h"
#include "SupplierPricesFixture.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "suppliers/clsAppProveedoresProveedores.h"
#include "suppliers/frmProveedorActualizarPrecios.h"
#include "suppliers/frmProveedorActualizarPreciosDesdeLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cstdio>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Googletest builds a new object for each test, so every test starts with a reset database, its
// own product ids and an empty temporary folder.
class Actualizacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This creates the login used on the next line, so it has to run before connectAs.
        f = prepareListas();
        TestDb::connectAs(QStringLiteral("qvt_lp_admin"), QStringLiteral("clave"));
        ProgressDialog::setShowDelay(0);
    }
    ListaFixture f;
    // The folder is removed with the fixture object, so a workbook written here lasts only as long
    // as its test.
    QTemporaryDir dir;
};

// The tests use this table position as a column of the grid's model, which holds only while the
// model shows the columns in table order.
int columna(PriceTable* t, const char* c) { return t->columnIndex(QString::fromUtf8(c)); }

} // namespace

TEST_F(Actualizacion, AnExcelReadingIsStoredIntoTheSupplierPrices)
{
    const QString libro = writeWorkbook(dir, QStringLiteral("Hoja1"),
                                        {{QStringLiteral("Codigo"), QStringLiteral("Precio")}, {QStringLiteral("ab-1"), 200.0}});
    clsAppProveedoresProveedores p;
    // The three grids are started without a widget, so reading and storing run here with no
    // window.
    p.IniciaGrillaProductosActualizarPrecios(nullptr);
    p.IniciaGrillaProductosDiferencias(nullptr);
    p.IniciaGrillaDtosSeleccionar(nullptr);
    p.leerEcxelPrecios(QStringLiteral("Hoja1$"), libro, f.proveedor, 0, Currency(1), dir.path());
    const auto r = p.preciosProveedor().guardarMarcadas(nullptr, f.proveedor, false, false, QStringLiteral("L-7"), 0, Currency(1), 0);
    EXPECT_TRUE(r.ok()) << SupplierPriceUpdate::mensajeFallo(r).toStdString();
    // One row is marked although the supplier has five products. The code "ab-10" begins with
    // "ab-1" but must not match it; that is the product whose price is checked last.
    EXPECT_EQ(r.marcadas, 1);
    // Joining the price and the list number lets one query check both. The price comes back with
    // the four decimals of its column.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(prpPrecio, '|', prpNroLista) FROM vel_productoproveedor WHERE prdProductoId = ?"),
                             {f.productos[0]}).toString(),
              QStringLiteral("200.0000|L-7"));
    // The products not found keep their price.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT prpPrecio FROM vel_productoproveedor WHERE prdProductoId = ?"), {f.productos[2]}).toString(),
              QStringLiteral("100.0000"));
}

// The new sale price is stored to the amount decimals ("CANT_DECIMALES"), whether it comes with
// the row's profitability or from the product's own (30 %, on a net cost of 100,5555); the bulk
// sale-price store answers the products it stored, not the rows it was sent.
TEST_F(Actualizacion, SalePricesGoToTheAmountDecimalsAndTheStoreCountsWhatItStored)
{
    // With Rent 10 the price sent, 123.4567, is rounded: 123.457 to three decimals, 123 to none.
    // With Rent 0 it is worked out from the cost, 100.5555 x 1.30 = 130.72215, which gives 131,
    // 130.722 and 130.72 for zero, three and two decimals. The column pads each result to four
    // decimals.
    const struct { const char* decimales; const char* rent; const char* esperado; } casos[] = {
        {"3", "10", "123.4570"}, {"0", "10", "123.0000"}, {"0", "0", "131.0000"}, {"3", "0", "130.7220"}, {"2", "0", "130.7200"}};
    for (const auto& c : casos) {
        // Each case from the product's own 30 %: a stored sale price restates the product's margin.
        TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdRenta = 30 WHERE prdProductoId = ?"), {f.productos[0]});
        // Works whether or not the parameter already has a row, so each pass of the loop can set
        // its own value.
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES ('CANT_DECIMALES', ?) "
                                             "ON DUPLICATE KEY UPDATE parValor = VALUES(parValor)"),
                              {QString::fromLatin1(c.decimales)});
        const QString fila = QStringLiteral("<ROOT><File CodProveedor=\"ab-1\" PRDID=\"%1\" NuevoPrecioCompra=\"100.5555\" Dto1=\"0\" "
                                            "Dto2=\"0\" Dto3=\"0\" Dto4=\"0\" Dto5=\"0\" vPMoneda=\"0\" ProveedorId=\"0\" Rent=\"%2\" "
                                            "NuevoPVta=\"123.4567\" PVtaFinal=\"0\" PrecioCompra=\"100.5555\" Cotiz=\"1\" "
                                            "vMonedaId=\"0\"/></ROOT>")
                                 .arg(f.productos[0])
                                 .arg(QString::fromLatin1(c.rent));
        // The procedure is called directly with an XML row, without guardarMarcadas, so the
        // rounding checked below is done in the database.
        const Recordset rs = CallProcedureRecordset(QStringLiteral("updatePreciosProductosFromProveedorList"),
                                                    {f.proveedor, 1, 0, fila, QStringLiteral("L-1"), 0, 1, 0, QStringLiteral("<ROOT></ROOT>")});
        // Stops the test when nothing was stored, since the price read next would be left over
        // from the case before.
        ASSERT_EQ(CLng(rs.at(0, 0)), 1) << c.decimales << " " << c.rent;
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?"), {f.productos[0]}).toString(),
                  QString::fromLatin1(c.esperado))
            << "CANT_DECIMALES " << c.decimales << ", profitability " << c.rent;
    }
    // Two rows are sent, but 999999 is no product of the fixture, so the count expected is 1.
    const QString precios = QStringLiteral("<ROOT><File Precio=\"200\" prdProductoId=\"%1\"/><File Precio=\"300\" prdProductoId=\"999999\"/></ROOT>")
                                .arg(f.productos[1]);
    EXPECT_EQ(CLng(CallProcedureRecordset(QStringLiteral("updatePreciosProductos"), {precios}).at(0, 0)), 1);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?"), {f.productos[1]}).toString(),
              QStringLiteral("200.0000"));
}

TEST_F(Actualizacion, WindowFromTheStoredList)
{
    // Declared before the window so that every message it shows is recorded instead of waited on.
    MessageRecorder mensajes;
    frmProveedorActualizarPreciosDesdeLista w;
    w.initForm();
    auto* cbo = w.findChild<QComboBox*>(QStringLiteral("cboProveedores"));
    // The combo keeps the supplier id as item data. An id that is not listed gives index -1, which
    // leaves no supplier chosen.
    cbo->setCurrentIndex(cbo->findData(f.proveedor));
    w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Loading the products locks the supplier; the end of this test checks that storing them frees
    // it again.
    EXPECT_FALSE(cbo->isEnabled());
    PriceTable* t = w.proveedor()->rsProductos.get();
    ASSERT_EQ(t->RecordCount(), 5);

    // Nothing marked: the message, and the products show again.
    w.findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    // ASSERT, because the next line reads the first message and would run past an empty list.
    ASSERT_EQ(mensajes.shown.size(), 1u);
    EXPECT_EQ(mensajes.shown[0].text, QStringLiteral("No hay productos a actualizar"));
    EXPECT_EQ(t->RecordCount(), 5);

    // A new price typed with a point: the net price with the row's discount (250,5 less 10 %), and
    // as the new sale price before taxes that net plus the row's 30 %, which is what is stored.
    QAbstractItemModel* m = w.findChild<QTableView*>(QStringLiteral("grdProd"))->model();
    // Despite its name this is a product id, not a row number. It is read before storing so that
    // the final query finds the product without relying on the table's order.
    const int fila = t->at(t->rowAt(0), QStringLiteral("ID")).toInt();
    // Goes through the model, as an edit in the grid does; a refused edit returns false.
    ASSERT_TRUE(m->setData(m->index(0, columna(t, "Nuevo P.")), QStringLiteral("250.5")));
    // The edit itself marks the row, so no separate step is needed before storing.
    EXPECT_EQ(CStr(t->at(t->rowAt(0), QStringLiteral("booActualizada"))), QStringLiteral("1"));
    // 250.5 x 0.90 = 225.45, the price after the row's 10 % discount.
    EXPECT_EQ(CStr(t->at(t->rowAt(0), QStringLiteral("PrecioCompra"))), QStringLiteral("225,45"));
    // 225.45 x 1.30 = 293.085, rounded to 293,09. In this window "Nuevo P. Neto" holds the sale
    // price, while in the Excel window the same column holds the net purchase price.
    EXPECT_EQ(CStr(t->at(t->rowAt(0), QStringLiteral("Nuevo P. Neto"))), QStringLiteral("293,09"));
    // Drops the "nothing to update" message so that only those from the second store are looked
    // at.
    mensajes.shown.clear();
    // Ticked before storing, because the last query also expects the product's own sale price to
    // have changed.
    w.findChild<QCheckBox*>(QStringLiteral("chkActualiza"))->setChecked(true);
    w.findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    ASSERT_FALSE(mensajes.shown.empty());
    EXPECT_EQ(mensajes.shown.back().text, QStringLiteral("Los precios se actualizaron exitosamente"));
    // The three values follow the calculation above: the list price as typed, the cost after the
    // discount, and the sale price on the product itself.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(pp.prpPrecio, '|', pp.prpPrecioCosto, '|', p.prdPrecio) FROM "
                                            "vel_productoproveedor pp JOIN vel_productos p USING (prdProductoId) "
                                            "WHERE pp.prdProductoId = ?"),
                             {fila})
                  .toString(),
              QStringLiteral("250.5000|225.4500|293.0900"));
    EXPECT_TRUE(cbo->isEnabled());
}

TEST_F(Actualizacion, FamilyChangesWithNoFamilyChosenReachEveryLoadedRow)
{
    MessageRecorder mensajes;
    frmProveedorActualizarPreciosDesdeLista w;
    w.initForm();
    auto* cbo = w.findChild<QComboBox*>(QStringLiteral("cboProveedores"));
    cbo->setCurrentIndex(cbo->findData(f.proveedor));
    w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    PriceTable* t = w.proveedor()->rsProductos.get();
    ASSERT_EQ(t->RecordCount(), 5);
    // With no row marked beforehand, the five marks counted further down can only come from the
    // family change.
    ASSERT_EQ(w.proveedor()->getQttyMarcadas(), 0);
    w.findChild<QLineEdit*>(QStringLiteral("txtRecFlia"))->setText(QStringLiteral("10"));
    w.findChild<QPushButton*>(QStringLiteral("cmdAddProdFlia"))->click();
    // The text after << is evaluated only when the check fails, so shown[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(mensajes.shown.empty()) << mensajes.shown[0].text.toStdString();
    EXPECT_EQ(w.proveedor()->getQttyMarcadas(), 5);
    // The discount change with no family chosen asks only for the discount position.
    w.initForm();
    // The second initForm starts the window over, so the supplier is chosen and loaded again
    // before the discount is tried.
    cbo->setCurrentIndex(cbo->findData(f.proveedor));
    w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    auto* dto = w.findChild<QComboBox*>(QStringLiteral("cboDto"));
    // Chooses the discount by its item data, 2; the new value is then looked for in the column
    // "Dto 2".
    dto->setCurrentIndex(dto->findData(2));
    w.findChild<QLineEdit*>(QStringLiteral("txtDtoActualizar"))->setText(QStringLiteral("7,5"));
    w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_TRUE(mensajes.shown.empty()) << mensajes.shown[0].text.toStdString();
    // Fetched again because the reload may have replaced the table, and the pointer taken earlier
    // does not keep the old one alive.
    t = w.proveedor()->rsProductos.get();
    EXPECT_EQ(w.proveedor()->getQttyMarcadas(), 5);
    // Looks at the last of the five rows, to show that the change went through to the end of the
    // table.
    EXPECT_EQ(CStr(t->at(t->rowAt(4), QStringLiteral("Dto 2"))), QStringLiteral("7,5"));
}

TEST_F(Actualizacion, ExcelWindowCellEditShowsTheNetPrice)
{
    MessageRecorder mensajes;
    const QString libro = writeWorkbook(dir, QStringLiteral("Hoja1"),
                                        {{QStringLiteral("Codigo"), QStringLiteral("Precio")}, {QStringLiteral("ab-1"), 200.0}});
    frmProveedorActualizarPrecios w;
    w.initForm();
    auto* cbo = w.findChild<QComboBox*>(QStringLiteral("cboProveedores"));
    cbo->setCurrentIndex(cbo->findData(f.proveedor));
    w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    w.findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(libro);
    auto* hojas = w.findChild<QComboBox*>(QStringLiteral("cboHojas"));
    // The path and the sheet are filled in by hand, which takes the place of choosing a file. The
    // name carries the closing "$", as in the sheet lists.
    hojas->addItem(QStringLiteral("Hoja1$"), 1);
    hojas->setCurrentIndex(0);
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    ASSERT_TRUE(mensajes.shown.empty()) << mensajes.shown[0].text.toStdString();
    PriceTable* t = w.proveedor()->rsProductos.get();
    // The supplier has five products, one of them with an empty supplier code, and four rows are
    // expected here.
    ASSERT_EQ(t->RecordCount(), 4);
    QAbstractItemModel* m = w.findChild<QTableView*>(QStringLiteral("grdProd"))->model();
    // Row 0 is the product found (supplier code ab-1): the net column shows 100 less 10 %; the
    // sale price sent with it carries the row's 30 % (stored as such in dbtest_planillas).
    ASSERT_TRUE(m->setData(m->index(0, columna(t, "Nuevo P.")), QStringLiteral("100")));
    EXPECT_EQ(CStr(t->at(t->rowAt(0), QStringLiteral("Nuevo P. Neto"))), QStringLiteral("90"));
    // 90 x 1.30 = 117: the profitability is added to the net price, not to the 100 typed, which
    // stays as it was in "P. Moneda".
    EXPECT_EQ(CStr(t->at(t->rowAt(0), SupplierPriceUpdate::kVentaNueva)), QStringLiteral("117"));
    EXPECT_EQ(CStr(t->at(t->rowAt(0), QStringLiteral("P. Moneda"))), QStringLiteral("100"));
    // One difference is enough to print.
    EXPECT_GE(w.proveedor()->getProductosDiferenciasQtty(), 1);
}

TEST_F(Actualizacion, BenchmarkStoringFiveThousandMarkedRows)
{
    // seq_1_to_5000 is a virtual table of MariaDB's Sequence engine, so this statement needs a
    // server that has it. The numbers become prdNroCodigo, from which the supplier codes are built
    // next.
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, prdCantVta, prdRenta, prdIva) "
        "SELECT 'BM', seq, CONCAT('Producto bench ', seq), 10, 1, 25, 1 FROM seq_1_to_5000"));
    // Gives the supplier one price row per new product, with codes BM-1 to BM-5000, the same ones
    // the workbook lists below. The price stored is 8.
    TestDb::admin().query(QStringLiteral(
                              "INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecio, "
                              "prpCantidadCompra) SELECT prdProductoId, ?, CONCAT('BM-', prdNroCodigo), 8, 1 FROM vel_productos "
                              "WHERE prdCodigo = 'BM'"),
                          {f.proveedor});
    QList<QVariantList> filas{{QStringLiteral("Codigo"), QStringLiteral("Precio")}};
    // The prices run from 9.5 (i = 7) to 15.5 (i = 6), so every row differs from the stored 8 and
    // brings a real change.
    for (int i = 1; i <= 5000; ++i) filas.append({QStringLiteral("BM-%1").arg(i), 9.5 + i % 7});
    const QString libro = writeWorkbook(dir, QStringLiteral("Hoja1"), filas);
    clsAppProveedoresProveedores p;
    p.IniciaGrillaProductosActualizarPrecios(nullptr);
    p.IniciaGrillaProductosDiferencias(nullptr);
    p.IniciaGrillaDtosSeleccionar(nullptr);
    p.leerEcxelPrecios(QStringLiteral("Hoja1$"), libro, f.proveedor, 0, Currency(1), dir.path());
    const auto r = p.preciosProveedor().guardarMarcadas(nullptr, f.proveedor, true, false, QStringLiteral("B"), 0, Currency(1), 0);
    EXPECT_TRUE(r.ok());
    // The five products of the fixture are not in the workbook, so they add nothing to this count.
    EXPECT_EQ(r.guardadas, 5000);
}
