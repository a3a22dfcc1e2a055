// Framework agreements against the server: added, loaded, updated with their line ids kept,
// still in force for their customer after their day, deleted unless a document uses them, the
// rights of the stores, the import from Excel and the picker the order entry opens.
#include "MessageRecorder.h"
#include "SupplierPricesFixture.h"
#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "suppliers/SuppliersWindows.h"
#include "suppliers/clsAppProveedoresProveedores.h"
#include "suppliers/frmProveedorAcuerdoMarcoListar.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Runs the agreement class and its picker window against a test database, then reads the tables
// back with direct SQL. A test first fills the class's in-memory tables of customers and products;
// a call such as addAcuerdoMarco then writes them as one agreement and returns its id, or a
// negative code when refused. The price lists are prepared again and the user with rights logged
// in before each test. Rights follow the current connection, so a test changes user by
// reconnecting, and that also affects objects made earlier.
Currency c(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

class Acuerdos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lists come first and the login last, so a test starts as qvt_lp_admin whatever
        // connection the preparation used.
        f = prepareListas();
        TestDb::connectAs(QStringLiteral("qvt_lp_admin"), QStringLiteral("clave"));
    }
    // Gives an object whose product and customer tables are ready without a window: the grid
    // pointers are null, and the false asks for the layout of hand entry, where the import test
    // passes true.
    std::unique_ptr<clsAppProveedoresProveedores> nuevo()
    {
        auto p = std::make_unique<clsAppProveedoresProveedores>();
        p->IniciaGrillaProductosAcuerdos(nullptr, false);
        p->IniciaGrillaClientesAcuerdos(nullptr);
        return p;
    }
    // Stores one agreement with two lines and returns the id or the refusal code. The prices are
    // passed in already worked out. For the first line, 100 less 10 % and 5 % is 85.5; a 20 %
    // surcharge gives the sale price 102.6; the purchase price takes 2.5 % off 85.5, not off
    // 102.6, which gives 83.3625.
    int agregar(clsAppProveedoresProveedores& p)
    {
        p.addClienteAcuerdoMarco(f.cliente);
        // The same customer is added twice on purpose: the table must still hold one row, which
        // the first test checks.
        p.addClienteAcuerdoMarco(f.cliente);
        p.addProductosAcuerdoMarco(f.productos[0], 0, QStringLiteral("PESOS"), c("100"), c("1"), c("100"), QStringLiteral("10+5+"),
                                   c("85.5"), c("20"), c("102.6"), QStringLiteral("2,5+"), c("83.3625"));
        // A dollar line: 2 at a rate of 1000 gives 2000, and with no discounts or surcharge that
        // figure is carried through to the end.
        p.addProductosAcuerdoMarco(f.productos[1], 1, QStringLiteral("DOLAR"), c("2"), c("1000"), c("2000"), QStringLiteral("0"),
                                   c("2000"), c("0"), c("2000"), QStringLiteral("0"), c("2000"));
        return p.addAcuerdoMarco(f.proveedor, QStringLiteral("Obra <Norte> & \"Sur\""), QDate(2026, 1, 5), QDate(2026, 1, 5));
    }
    ListaFixture f;
};

} // namespace

TEST_F(Acuerdos, AddedLoadedUpdatedWithLineIdsKeptAndInForceByState)
{
    auto p = nuevo();
    const int id = agregar(*p);
    ASSERT_GT(id, 0);
    EXPECT_EQ(p->rsClientesAcuerdo->RecordCount(), 1);
    // The description has angle brackets, an ampersand and quotes, so escaping it anywhere on the
    // way to the table would show here.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT acuDesc FROM vel_acuerdomarco WHERE acuAcuerdoId = ?"), {id}).toString(),
              QStringLiteral("Obra <Norte> & \"Sur\""));
    // Discount chains keep their decimals.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT amrDtosComp FROM vel_acuerdomarcorenglon WHERE acuAcuerdoId = ? AND prdProductoId = ?"),
                             {id, f.productos[0]}).toString(),
              QStringLiteral("2.5+"));
    // The line id is noted before the update, because an update that deleted and inserted the
    // lines again would leave the same prices under new ids.
    const int linea = TestDb::scalar(QStringLiteral("SELECT amrAcuerdoMarcoRenglonId FROM vel_acuerdomarcorenglon WHERE acuAcuerdoId = ? "
                                                    "AND prdProductoId = ?"),
                                     {id, f.productos[1]}).toInt();

    // Its dates are long past: it still counts for the customer, by its state.
    Recordset cant = MainConnection().callRecordset(QStringLiteral("getClientesQttyAcuerdosMarcoByCliId"), {f.cliente});
    cant.MoveFirst();
    EXPECT_EQ(cant.value(0).toInt(), 1);

    // A second object, so that what is checked next was read from the server and not left over
    // from the entry.
    auto q = nuevo();
    q->loadAcuerdo(id);
    EXPECT_EQ(q->acuDesc, QStringLiteral("Obra <Norte> & \"Sur\""));
    EXPECT_EQ(q->proProveedorId, f.proveedor);
    ASSERT_EQ(q->rsProductos->RecordCount(), 2);
    // The chain is stored with a point, 2.5+, and comes back with the decimal comma that the user
    // typed.
    EXPECT_EQ(CStr(q->rsProductos->at(0, QStringLiteral("Dtos.Comp"))), QStringLiteral("2,5+"));
    EXPECT_EQ(q->rsClientesAcuerdo->RecordCount(), 1);
    // Both loaded lines count as marked without the test marking them.
    EXPECT_EQ(q->getQttyMarcadas(), 2);

    // One line changed, one product added, the state set: the kept product keeps its line id.
    q->addProductosAcuerdoMarco(f.productos[1], 1, QStringLiteral("DOLAR"), c("3"), c("1000"), c("3000"), QStringLiteral("0"), c("3000"),
                                c("0"), c("3000"), QStringLiteral("0"), c("3000"));
    q->addProductosAcuerdoMarco(f.productos[2], 0, QStringLiteral("PESOS"), c("50"), c("1"), c("50"), QStringLiteral("0"), c("50"),
                                c("0"), c("50"), QStringLiteral("0"), c("50"));
    // Two lines loaded and two adds make three rows, not four: adding a product that is already
    // there replaces its row.
    EXPECT_EQ(q->rsProductos->RecordCount(), 3);
    // The closing 1 disables the agreement. The dates are set to today, so the zero count further
    // down can come from the state alone and not from an expired date.
    EXPECT_EQ(q->updAcuerdoMarco(id, QStringLiteral("Obra Norte"), QDate::currentDate(), QDate::currentDate(), 1), id);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT amrAcuerdoMarcoRenglonId FROM vel_acuerdomarcorenglon WHERE acuAcuerdoId = ? "
                                            "AND prdProductoId = ?"),
                             {id, f.productos[1]}).toInt(),
              linea);
    // Looked up by the old line id, this shows that the kept row also took the new price, 3 at
    // 1000, and was not just left alone.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT amrPrecioVenta FROM vel_acuerdomarcorenglon WHERE amrAcuerdoMarcoRenglonId = ?"),
                             {linea}).toString(),
              QStringLiteral("3000.0000"));
    // Disabled: no longer counted nor offered to the customer's documents.
    cant = MainConnection().callRecordset(QStringLiteral("getClientesQttyAcuerdosMarcoByCliId"), {f.cliente});
    cant.MoveFirst();
    EXPECT_EQ(cant.value(0).toInt(), 0);
    EXPECT_EQ(q->getAcuerdoNombreById(id), QStringLiteral("Obra Norte"));
    // An unknown id gives an empty name instead of an error.
    EXPECT_EQ(q->getAcuerdoNombreById(999999), QString());
}

TEST_F(Acuerdos, DeleteRefusedOnceADocumentUsesItAndStoresNeedTheirRight)
{
    auto p = nuevo();
    const int id = agregar(*p);
    ASSERT_GT(id, 0);
    // The quotation is written straight to the table through the admin connection, so the
    // agreement is in use without going through the sales code.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_presupuesto (prsCliente, prsFecha, sucSucursalId, acuAcuerdoId) "
                                         "VALUES (?, CURDATE(), 1, ?)"),
                          {f.cliente, id});
    // -2 is the answer for an agreement in use. mensajeAcuerdo turns it into text, with 3 as the
    // action, the same number the entry window takes for deleting.
    EXPECT_EQ(p->deleteAcuerdoMarco(id), -2);
    EXPECT_TRUE(clsAppProveedoresProveedores::mensajeAcuerdo(-2, 3).startsWith(QStringLiteral("Error al eliminar el acuerdo")));
    // The quotation has to go, or the delete at the end would be refused for it again.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_presupuesto WHERE acuAcuerdoId = ?"), {id});

    // p was made under the other user and is kept: the refusals below show that rights are checked
    // at the call, not when the object is built.
    TestDb::connectAs(QStringLiteral("qvt_lp_nada"), QStringLiteral("clave"));
    EXPECT_EQ(agregar(*nuevo()), -20);
    EXPECT_EQ(p->updAcuerdoMarco(id, QStringLiteral("x"), QDate::currentDate(), QDate::currentDate(), 0), -20);
    EXPECT_EQ(p->deleteAcuerdoMarco(id), -20);
    // Still one agreement: the refused add left nothing behind and the refused delete removed
    // nothing.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_acuerdomarco")).toInt(), 1);

    TestDb::connectAs(QStringLiteral("qvt_lp_admin"), QStringLiteral("clave"));
    EXPECT_EQ(p->deleteAcuerdoMarco(id), 1);
    // Deleting the agreement takes its lines with it.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_acuerdomarcorenglon")).toInt(), 0);
    // A second delete finds no agreement and answers -3, distinct from in use (-2) and no right
    // (-20).
    EXPECT_EQ(p->deleteAcuerdoMarco(id), -3);
}

TEST_F(Acuerdos, FamilyLinesPriceThePurchaseFromTheAgreedPrice)
{
    auto p = nuevo();
    // The chain is passed by reference and comes back in its normal form with a closing plus, so
    // the argument has to be a variable.
    QString dtos = QStringLiteral("5+2");
    p->addProductosAcuerdoMarcoFlia(0, 0, 0, f.marca, f.proveedor, c("10"), dtos);
    EXPECT_EQ(dtos, QStringLiteral("5+2+"));
    ASSERT_EQ(p->rsProductos->RecordCount(), 5);
    // Cost 90: agreed 99, then less 5 % and 2 %: 94,05 and 92,169.
    EXPECT_EQ(CStr(p->rsProductos->at(0, QStringLiteral("P. Acuerdo"))), QStringLiteral("99"));
    EXPECT_EQ(CStr(p->rsProductos->at(0, QStringLiteral("P. Compra"))), QStringLiteral("92,169"));
    EXPECT_EQ(CStr(p->rsProductos->at(0, QStringLiteral("Dtos.Lista"))), QStringLiteral("10+"));
    QString cero = QStringLiteral("0");
    // Running the same selection again updates the five rows in place. With a chain of "0" the
    // purchase price is the cost, 90, and not the agreed 99.
    p->addProductosAcuerdoMarcoFlia(0, 0, 0, f.marca, f.proveedor, c("10"), cero);
    EXPECT_EQ(p->rsProductos->RecordCount(), 5);
    EXPECT_EQ(CStr(p->rsProductos->at(0, QStringLiteral("P. Compra"))), QStringLiteral("90"));
}

TEST_F(Acuerdos, ImportWithRepeatedDisabledAndUnknownCodes)
{
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdDeshabilitar = 1 WHERE prdProductoId = ?"), {f.productos[4]});
    // The stored code is padded with zeros so that "ab12" in the workbook matches it only if case
    // and padding are both ignored.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productoproveedor SET prpCodigoProveedor = 'AB0012' WHERE prdProductoId = ?"),
                          {f.productos[3]});
    QTemporaryDir dir;
    const QString libro = writeWorkbook(
        dir, QStringLiteral("Acuerdo"),
        {{QStringLiteral("CodProv"), QStringLiteral("Codigo"), QStringLiteral("Moneda"), QStringLiteral("Precio"),
          QStringLiteral("Venta"), QStringLiteral("Rec")},
         {QStringLiteral("AB-1"), QVariant(), QStringLiteral("USD"), 10.0, 15.0, 5.0},
         {QStringLiteral("ab12"), QVariant(), QStringLiteral("usd"), 20.0, 25.0, 0.0},       // normalised both sides
         {QStringLiteral("000"), QStringLiteral("P0002"), QVariant(), 30.0, 35.0, QVariant()}, // by the product's own code
         {QStringLiteral("X5"), QVariant(), QStringLiteral("EUR"), 40.0, 45.0, 1.0},          // disabled
         {QStringLiteral("NADA"), QVariant(), QVariant(), 1.0, 1.0, 1.0},                     // unknown
         {QStringLiteral("ab-1"), QVariant(), QStringLiteral("REL"), 11.0, 16.0, 5.0},         // repeated: the later wins
         {QVariant(), QStringLiteral("P00002"), QVariant(), -3.0, 4.0, 0.0},                   // negative: named as written
         {QVariant(), QVariant(), QVariant(), 99.0},                                           // end of the list
         {QStringLiteral("100"), QVariant(), QVariant(), 99.0, 99.0, 0.0}});
    auto p = std::make_unique<clsAppProveedoresProveedores>();
    // The customer table is left out here, so the agreement saved below has no customers.
    p->IniciaGrillaProductosAcuerdos(nullptr, true);
    // The supplier's products are loaded before the workbook is read, since the rows are matched
    // against them.
    p->loadListaProductos(f.proveedor);
    int encontrados = 0, finalizados = 0, noEncontrados = 0;
    p->leerEcxelAcuerdo(QStringLiteral("Acuerdo$"), libro, encontrados, finalizados, noEncontrados);
    // The three found are products 0, 3 and 1. AB-1 counts once although it has two rows, and the
    // negative row adds to none of the three counters. X5 is the one disabled and NADA the one
    // unknown.
    EXPECT_EQ(encontrados, 3);
    EXPECT_EQ(finalizados, 1);
    EXPECT_EQ(noEncontrados, 1);
    // Row numbers are those of the sheet, with the captions as row 1. The row without codes ends
    // the reading even though it has a price, and the notice names the row left unread after it.
    EXPECT_EQ(p->avisosLectura, QStringList({QStringLiteral("La fila 8 (código P00002) tiene un precio negativo (-3,00): no se guardará."),
                                             QStringLiteral("La lectura terminó en la fila 9, que está vacía: la fila 10 no se leyó.")}));
    EXPECT_EQ(p->getQttyMarcadas(), 3);
    // Leaves the three marked products in the table, which are the lines that addAcuerdoMarco then
    // writes.
    p->filtrarAcuerdoExcelGuardar();
    EXPECT_EQ(p->rsProductos->RecordCount(), 3);
    const int id = p->addAcuerdoMarco(f.proveedor, QStringLiteral("Importado"), QDate::currentDate(), QDate::currentDate());
    ASSERT_GT(id, 0);
    // Packs the lines into one string as product:currency:price. Product 0 has currency 3 and
    // price 16 from its later row, not 15 from the first; product 1 keeps 35 in spite of the
    // negative row for its code.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', IFNULL(amrMonedaId, 0), ':', "
                                            "FORMAT(amrPrecioVenta, 0)) ORDER BY prdProductoId) FROM vel_acuerdomarcorenglon "
                                            "WHERE acuAcuerdoId = ?"),
                             {id}).toString(),
              QStringLiteral("%1:3:16,%2:0:35,%3:0:25").arg(f.productos[0]).arg(f.productos[1]).arg(f.productos[3]));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_acuerdomarcocliente WHERE acuAcuerdoId = ?"), {id}).toInt(), 0);

    // A broken workbook: an error, nothing read.
    QFile roto(dir.filePath(QStringLiteral("roto.xlsx")));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    // The file starts with the two letters of a zip archive, as a real xlsx does, but no archive
    // follows.
    roto.write("PK no");
    roto.close();
    EXPECT_THROW(p->leerEcxelAcuerdo(QStringLiteral("Acuerdo$"), roto.fileName(), encontrados, finalizados, noEncontrados), Error);
    // The counters held 3, 1 and 1 from the good workbook, so a zero sum shows they are reset
    // before the failure.
    EXPECT_EQ(encontrados + finalizados + noEncontrados, 0);
}

TEST_F(Acuerdos, PickerOpenedByTheOrderEntryHandsBackTheCustomersAgreement)
{
    auto p = nuevo();
    const int id = agregar(*p);
    ASSERT_GT(id, 0);
    registerSuppliersWindows();
    WindowRegistry& reg = WindowRegistry::instance();
    // Starts at -1, a value the window does not hand back, so a runner that was not called cannot
    // pass for an empty choice.
    int elegido = -1;
    Currency cotiz;
    // Takes the place of the modal loop, which would otherwise wait for a user. It runs inside
    // reg.show, presses the buttons and reads the result from the window's properties while the
    // window still exists.
    reg.setModalRunner([&](QWidget* w) {
        auto* lv = w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        ASSERT_NE(lv, nullptr);
        EXPECT_EQ(lv->topLevelItemCount(), 1);
        // Asked relative to the window, so the answer is the button's own state and does not
        // depend on the window being on screen.
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdEditar"))->isVisibleTo(w));
        w->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
        elegido = w->property("vAcuerdoId").toInt();
        cotiz = Currency::fromVariant(w->property("vCotizDolar"));
    });
    // As the order entry opens it: a new window, the customer and mode 15 as properties.
    QPointer<QWidget> w = reg.create(QStringLiteral("frmProveedorAcuerdoMarcoListar"));
    ASSERT_TRUE(w);
    w->setProperty("vCliId", f.cliente);
    w->setProperty("vAccion", 15);
    reg.show(w, WindowRegistry::Show::Modal);
    // The runner holds references to this test's local variables and the registry outlives the
    // test, so it is taken out again.
    reg.setModalRunner({});
    EXPECT_EQ(elegido, id);
    EXPECT_EQ(cotiz, Currency(1));
    // w is a QPointer: had the window already been destroyed, it would be null and the delete
    // would do nothing.
    delete w;

    // Another customer has none: the list is empty and "Importar" hands back nothing.
    const int otro = listaInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Sin acuerdos')"));
    // Built directly this time, with the fields set before initForm, which fills the list from
    // them.
    frmProveedorAcuerdoMarcoListar lista;
    lista.vAccion = 15;
    lista.vCliId = otro;
    lista.initForm();
    lista.findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
    EXPECT_EQ(lista.vAcuerdoId, 0);
}
