// The price windows offscreen against the server: the currency update from the currency form's
// opening, a second click during its batches, the price list form from header to save, the
// list search's delete and print, and the list picker.
#include "PricesFixture.h"
#include "Controls.h"
#include "MenuDrive.h"
#include "shell/MenuDispatcher.h"
#include "app/AllWindows.h"
#include "core/ProgressDialog.h"
#include "core/WindowRegistry.h"
#include "products/clsAppStockProducto.h"
#include "stock/prices/PricesReports.h"
#include "stock/prices/frmStockActualizaPreciosMonedas.h"
#include "stock/prices/frmStockActualizaPrecios.h"
#include "stock/prices/frmStockBuscarCatalogos.h"
#include "stock/prices/frmStockCargarCatalogo.h"
#include "stock/prices/frmStockCargarListaProductos.h"
#include "stock/prices/frmStockConsultarPrecios.h"
#include "stock/prices/frmStockFiltraActualizacion.h"
#include "stock/prices/frmStockInformeMonedaExtranjera.h"
#include "stock/prices/frmVentasListasPrecios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace qv;
using namespace pricestest;

namespace {

using qvtest::child;
// Finds the button by its object name and clicks it. click() runs the connected slots before it
// returns, so the next line of a test can already check the outcome; on a disabled button it does
// nothing.
void click(QWidget* w, const char* name) { child<QAbstractButton>(w, name)->click(); }

// Gives each test a new world and puts recorders in place of what would wait for a person:
// messages land in the recorder, report requests in a vector. A test that opens a modal window
// also installs its own runner, which works the window while open() is still in progress.
class PriceWindows : public ::testing::Test {
protected:
    // The registry is one instance for the whole process, so the windows are registered once for
    // the suite and not before each test.
    static void SetUpTestSuite() { registerAllWindows(); }
    void SetUp() override
    {
        w = makeWorld();
        messages = std::make_unique<qvtest::MessageRecorder>();
        // The opener captures this fixture, so it has to be taken out again in TearDown before the
        // fixture is destroyed.
        setPriceReportOpener([this](const PriceReportRequest& r) { reports.push_back(r); });
        // Without a delay the progress dialog comes up even in runs as short as these, which the
        // test that clicks during the batches needs.
        ProgressDialog::setShowDelay(0);
    }
    // Both hooks outlive a test while their lambdas hold references to the fixture or to a test's
    // locals; left installed, a later test could call into destroyed objects.
    void TearDown() override
    {
        setPriceReportOpener({});
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
    }
    // Gives an empty string while nothing has been shown, so a comparison with an expected text
    // fails instead of reading past an empty list.
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    World w;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::vector<PriceReportRequest> reports;
};

// Windows are opened by class name as text, so a missing registration is no compile error; the
// name is streamed to tell which one failed.
TEST_F(PriceWindows, EveryWindowIsRegistered)
{
    for (const char* cls : {"frmStockCargarListaProductos", "frmStockBuscarCatalogos", "frmStockCargarCatalogo",
                            "frmStockBuscarCatalogosVend", "frmStockActualizaPrecios", "frmStockFiltraActualizacion",
                            "frmStockActualizaPreciosMonedas", "frmStockInformeMonedaExtranjera", "frmStockConsultarPrecios",
                            "frmVentasListasPrecios"})
        EXPECT_TRUE(WindowRegistry::instance().isRegistered(QString::fromLatin1(cls))) << cls;
}

// Runs the window once per currency. Each product is linked to a supplier in one currency, so each
// round may load one row and must leave the other product's price alone.
TEST_F(PriceWindows, CurrencyUpdateOverTwoCurrenciesRepricesTheLists)
{
    const int a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    const int b = producto(w, "CA", 2, "CABLE B", "100", w.marcaA, w.prov2);
    enlace(a, w.prov1, "P-1", w.dolar, "2");
    enlace(b, w.prov2, "P-2", w.euro, "3");
    // Both list rows start at 1, a price that no calculation here yields, so a row left out of the
    // update is noticed.
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (?, ?, 1), (?, ?, 1)",
         {w.lista2, a, w.lista2, b});
    for (const auto& [moneda, cotiz] : {std::pair{w.dolar, 1000}, std::pair{w.euro, 1100}}) {
        // Stays at -1 if the runner is not called or gives up at its ASSERT, which leaves only the
        // lambda and not the test; the check for 1 after open() catches both.
        int filas = -1;
        // Takes the place of the modal loop: open() hands over the window with its properties set,
        // and everything done to it happens before open() returns.
        WindowRegistry::instance().setModalRunner([&](QWidget* win) {
            auto* f = qobject_cast<frmStockActualizaPreciosMonedas*>(win);
            ASSERT_TRUE(f);
            filas = f->productos()->RecordCount();
            child<QCheckBox>(f, "chkActualiza")->setChecked(true);
            click(f, "cmdGuardar");
        });
        // The rate and the currency id travel as named properties, as the currency form passes
        // them when it opens this window.
        WindowRegistry::instance().open(QStringLiteral("frmStockActualizaPreciosMonedas"), false,
                                        {{"Cotizacion", QVariant::fromValue(Currency(cotiz))}, {"intMonedaId", moneda}},
                                        WindowRegistry::Show::Modal);
        EXPECT_EQ(filas, 1);
        EXPECT_EQ(lastMessage(), QStringLiteral("Los precios se actualizaron exitosamente"));
    }
    // 2 at 1000 is 2000. Read after the euro round, so it also shows that the second update did
    // not touch the dollar product.
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "2000.0000");
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {b}), "3300.0000");
    // 3300 less 10 % = 2970, plus 5 % = 3118.50.
    EXPECT_EQ(money("SELECT crpPrecio FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {w.lista2, b}),
              "3118.5000");
}

// The 120 products fill two batches of 50 and one of 20, which gives the event loop chances to
// deliver clicks while the first save is still running.
TEST_F(PriceWindows, ASecondClickDuringTheBatchesStartsNothing)
{
    for (int i = 1; i <= 120; ++i) {
        const int p = producto(w, "CA", i, QStringLiteral("CABLE %1").arg(i), "100", w.marcaA, w.prov1);
        enlace(p, w.prov1, QStringLiteral("P-%1").arg(i), w.dolar, "1");
    }
    auto* f = new frmStockActualizaPreciosMonedas;
    f->intMonedaId = w.dolar;
    f->Cotizacion = Currency(5);
    f->show();
    ASSERT_EQ(f->productos()->RecordCount(), 120);
    int clics = 0;
    // Clicks that arrive while the batches run (the progress dialog lets events through).
    QTimer t;
    // The lambda uses f directly and the connection has no context object that would end it, so
    // the timer has to be stopped before the window is deleted.
    QObject::connect(&t, &QTimer::timeout, [&] {
        ++clics;
        child<QPushButton>(f, "cmdGuardar")->click();
    });
    // A timer of 0 fires whenever events are processed, so the clicks come in as soon as the
    // running save lets events through.
    t.start(0);
    // Becomes null if the window deletes itself during or after the save, so the delete at the end
    // cannot hit a window that is already gone.
    QPointer<QWidget> guard(f);
    click(f, "cmdGuardar");
    t.stop();
    // Without at least one click during the run, the checks that follow would pass without having
    // tested anything.
    EXPECT_GT(clics, 0);
    long ok = 0;
    for (const auto& m : messages->shown) ok += m.text == QStringLiteral("Los precios se actualizaron exitosamente");
    // A second run that got through would report success a second time, so the messages are
    // counted and not just the last one read.
    EXPECT_EQ(ok, 1);
    // 1 at a rate of 5 is 5, and the 120 links must have it: turning the extra clicks away must
    // not cut the first run short.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_productoproveedor WHERE prpPrecio = 5").toInt(), 120);
    if (guard) delete f;
}

// No product is linked in euros here, while the rate of 2 is a valid one, so the refusal can only
// come from the empty grid. The window stays open after it.
TEST_F(PriceWindows, EmptyCurrencySaysThereIsNothingToUpdate)
{
    auto* f = new frmStockActualizaPreciosMonedas;
    f->intMonedaId = w.euro;
    f->Cotizacion = Currency(2);
    f->show();
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("No hay productos a actualizar"));
    EXPECT_TRUE(f->isVisible());
    f->close();
}

// Walks the form in the order it requires: the header is stored first and gives the list its id,
// then products are filtered in, one price is typed by hand and the rows are saved. Filtering by
// category brings both products although their brands differ.
TEST_F(PriceWindows, PriceListFromHeaderToSave)
{
    const int a = producto(w, "CA", 1, "CABLE A", "1666.58", w.marcaA, w.prov1);
    producto(w, "CA", 2, "CABLE B", "50", w.marcaB, w.prov1);
    auto* f = new frmStockCargarListaProductos;
    f->show();
    EXPECT_TRUE(child<QLineEdit>(f, "txtNombre")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "txtBoni")->text(), QStringLiteral("0"));
    click(f, "Command1"); // no name: refused
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo NOMBRE es obligatorio"));
    // The id is still 0, so the refused header was not stored.
    EXPECT_EQ(f->intListaId, 0);
    child<QLineEdit>(f, "txtNombre")->setText("LISTA VENTANA");
    child<QLineEdit>(f, "txtBoni")->setText("10");
    click(f, "Command1");
    // The new id shows that the header is stored; from here on the name is locked and the rows can
    // be saved under this list.
    ASSERT_GT(f->intListaId, 0);
    EXPECT_FALSE(child<QLineEdit>(f, "txtNombre")->isEnabled());
    auto* cat = child<QComboBox>(f, "cboCategoria");
    cat->setCurrentIndex(cat->findData(w.rubro));
    click(f, "cmdFiltrarFlia");
    auto* grid = child<QTableView>(f, "grdProd");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Every price shown grouped and to the cent: 1.666,58 less 10 % is 1.499,92, with VAT 1.814,9032.
    const auto shown = [&](const char* col) {
        return grid->model()->index(0, f->objeto()->tablaLista->columnIndex(QString::fromUtf8(col))).data().toString();
    };
    EXPECT_EQ(shown("Precio Base"), QStringLiteral("1.666,58"));
    EXPECT_EQ(shown("Precio"), QStringLiteral("1.499,92"));
    EXPECT_EQ(shown("Precio C/I"), QStringLiteral("1.814,90"));
    // A price typed in the grid fixes the row.
    const int colPrecio = f->objeto()->tablaLista->columnIndex("Precio");
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, colPrecio), QStringLiteral("77.5")));
    // The row must now count as fixed, because its price no longer follows from the base price and
    // the list's discount.
    EXPECT_TRUE(f->objeto()->tablaLista->at(0, "Fijo").toBool());
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("El catálogo se actualizó correctamente"));
    // A successful save empties the grid but keeps the header. The view may be left without a
    // model, hence the test for null before counting.
    EXPECT_EQ(grid->model() ? grid->model()->rowCount() : 0, 0);
    EXPECT_EQ(child<QLineEdit>(f, "txtNombre")->text(), QStringLiteral("LISTA VENTANA"));
    // The typed 77.50 is what gets stored, not the calculated 1499.92.
    EXPECT_EQ(money("SELECT crpPrecio FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {f->intListaId, a}),
              "77.5000");
    f->close();
}

// Opens the form on a list that exists, by setting its id before show(), and lets the save fail:
// the loaded row must still be there, so that the work is not lost with the refusal.
TEST_F(PriceWindows, AFailedSaveKeepsTheRows)
{
    producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    auto* f = new frmStockCargarListaProductos;
    f->intListaId = 1;
    f->show();
    auto* cat = child<QComboBox>(f, "cboCategoria");
    cat->setCurrentIndex(cat->findData(w.rubro));
    click(f, "cmdFiltrarFlia");
    ASSERT_EQ(child<QTableView>(f, "grdProd")->model()->rowCount(), 1);
    // The rights are taken away after the rows are loaded, so the filter still works and the save
    // alone meets the refusal.
    connectWithoutRights();
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("No tiene permiso para modificar listas de precios"));
    EXPECT_EQ(child<QTableView>(f, "grdProd")->model()->rowCount(), 1);
    f->close();
}

// One window is used for both tasks: with vAccion 3 it deletes, then vAccion is set to 4 and it
// prints. The list to delete is made here, so no other data depends on it.
TEST_F(PriceWindows, ListSearchDeletesAfterTheQuestionAndPrints)
{
    clsAppStockProducto o;
    // The id 0 asks for a new list, and the return value is the id it received.
    const int id = o.addupdateCatalogo(0, "A BORRAR", {}, {}, {}, 0);
    auto* f = new frmStockBuscarCatalogos;
    f->vAccion = 3;
    f->show();
    EXPECT_FALSE(child<QPushButton>(f, "cmdEditar")->isVisibleTo(f));
    auto* lst = child<QListWidget>(f, "lstCatalogos");
    // Looks the row up by the id kept in UserRole, because row positions shift once a list is
    // deleted.
    auto seleccionar = [&] {
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->data(Qt::UserRole).toInt() == id) lst->setCurrentRow(i);
    };
    seleccionar();
    // The recorder gives this answer to the question that follows: No must leave the list in the
    // database, Yes must remove it.
    messages->answer = vbNo;
    click(f, "cmdEliminar");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogo WHERE cloCatalogoId = ?", {id}).toInt(), 1);
    seleccionar();
    messages->answer = vbYes;
    click(f, "cmdEliminar");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogo WHERE cloCatalogoId = ?", {id}).toInt(), 0);
    // List 1 is the system's default list: refused, and said.
    for (int i = 0; i < lst->count(); ++i)
        if (lst->item(i)->data(Qt::UserRole).toInt() == 1) lst->setCurrentRow(i);
    // The answer is still Yes here, so it is the rule about the default list that stops the
    // delete, not the question.
    click(f, "cmdEliminar");
    EXPECT_NE(lastMessage().indexOf(QStringLiteral("no se puede eliminar")), -1);
    f->vAccion = 4;
    lst->setCurrentRow(0);
    // The ticked box is what the report with photos, expected below, stands for.
    child<QCheckBox>(f, "chkImg")->setChecked(true);
    click(f, "cmdImprimir");
    // Asserted, not just expected, because the next lines index into the vector.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptCatalogoProductosCatalogoConFotos.rpt"));
    EXPECT_EQ(reports[0].caption, QStringLiteral("Catálogo"));
    f->close();
    delete f;
}

// With vPrecioAccion 1 the picker returns the difference to vPrecioCalculo as a percentage: the
// list price of 110 against 100 gives 10. The row is found by the list's name, so its position
// does not matter.
TEST_F(PriceWindows, ListPickerHandsBackThePriceOrThePercentage)
{
    const int a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, crpPrecioFinal) VALUES (1, ?, 110, 133.1)", {a});
    auto* f = new frmVentasListasPrecios;
    f->vProdId = a;
    f->vPrecioAccion = 1;
    f->vPrecioCalculo = Currency(100);
    f->show();
    auto* g = child<QTableView>(f, "grdListaPrecios");
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 1).data().toString() == QStringLiteral("LISTA GENERAL")) g->setCurrentIndex(g->model()->index(r, 1));
    click(f, "cmdImportar");
    // The chosen value is kept in the window object, so it has to be read before the delete.
    EXPECT_EQ(f->getValorLista(), Currency(10));
    delete f;
}

} // namespace

namespace {

// Sends the focus-out event straight to the widget, so it need not really have the focus, which an
// offscreen window may not get. sendEvent returns after the handler has run, so the result can be
// checked at once.
void leave(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Follows one pick through the three ways of making it: by code, by barcode and from the
// suggestions. productoId() is -1 while nothing is picked, and adding in that state must leave the
// grid empty.
TEST_F(PriceWindows, PickingBoxPicksByCodeOrBarcodeAndDropsAPickThatMatchesNothing)
{
    const int a = producto(w, "CA", 123, "CABLE A", "100", w.marcaA, w.prov1);
    exec("UPDATE vel_productos SET prdBarcode = '7790001' WHERE prdProductoId = ?", {a});
    auto* f = new frmStockCargarListaProductos;
    f->intListaId = 1;
    f->show();
    EXPECT_EQ(f->productoId(), -1);
    auto* cod = child<QLineEdit>(f, "txtCod");
    // One zero more than the real code: the match goes by prefix and number, and the box is then
    // rewritten as CA0123.
    cod->setText("CA00123");
    leave(cod);
    EXPECT_EQ(cod->text(), QStringLiteral("CA0123"));  // the product's code
    EXPECT_EQ(f->productoId(), a);
    cod->setText("ZZ999");
    leave(cod);
    EXPECT_EQ(f->productoId(), -1); // the old pick is not kept behind a code that matches nothing
    click(f, "cmbAddProd");          // nothing picked: nothing happens
    EXPECT_EQ(child<QTableView>(f, "grdProd")->model()->rowCount(), 0);
    auto* bar = child<QLineEdit>(f, "txtBarCode");
    // The failed code has just reset the pick to -1, so the product id found next can only come
    // from the barcode.
    bar->setText("7790001");
    leave(bar);
    EXPECT_EQ(f->productoId(), a);
    EXPECT_EQ(child<QLineEdit>(f, "txtProd")->text(), QStringLiteral("CABLE A"));
    click(f, "cmbAddProd");
    EXPECT_EQ(child<QTableView>(f, "grdProd")->model()->rowCount(), 1);
    // A double click on a suggestion picks it and, as a click does, leaves the list shown.
    auto* nombre = child<QLineEdit>(f, "txtProd");
    nombre->setText("CABLE");
    // setText sends no key events, so the release of a key is sent by hand to make the suggestion
    // list fill and appear.
    QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_E, Qt::NoModifier, QStringLiteral("E"));
    QApplication::sendEvent(nombre, &soltar);
    auto* lista = child<QListWidget>(f, "cboProd");
    ASSERT_GT(lista->count(), 0);
    ASSERT_FALSE(lista->isHidden());
    // Stays at -1 if the product is not among the suggestions; the check below stops the test
    // before a missing item is used.
    int fila = -1;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toInt() == a) fila = i;
    ASSERT_GE(fila, 0);
    lista->setCurrentRow(fila);
    // Emptied first, so that the code found in the box afterwards must have been written by the
    // double click.
    cod->clear();
    emit lista->itemDoubleClicked(lista->item(fila));
    EXPECT_EQ(f->productoId(), a);
    EXPECT_TRUE(cod->text().startsWith(QStringLiteral("CA")));
    EXPECT_FALSE(lista->isHidden());
    f->close();
}

// Takes the form through its refusals in order: no product, a product already in the grid, no list
// chosen, no rights. Then the same window saves, without anything being entered again.
TEST_F(PriceWindows, CatalogueFormAddsEachProductOnceAndKeepsAFailedSave)
{
    const int a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    auto* f = new frmStockCargarCatalogo;
    f->vAccion = 1;
    f->show();
    click(f, "cmbAddProd");
    EXPECT_EQ(lastMessage(), QStringLiteral("Producto el obligatorio"));
    f->setProductoId(a);
    click(f, "cmbAddProd");
    // The pick stays set after the first add; if it were cleared, this click would bring the
    // message about the missing product and not the one about the duplicate.
    click(f, "cmbAddProd");
    EXPECT_EQ(lastMessage(), QStringLiteral("El producto ya se encuentra cargado"));
    EXPECT_EQ(child<QTableView>(f, "grdProd")->model()->rowCount(), 1);
    child<QLineEdit>(f, "txtNombre")->setText("CATALOGO");
    // The name is filled in by now, so the missing list is the reason for the refusal.
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo LISTA es obligatorio"));
    auto* lista = child<QComboBox>(f, "cboLista");
    lista->setCurrentIndex(lista->findData(w.lista2));
    connectWithoutRights();
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("No tiene permiso para guardar catálogos"));
    EXPECT_EQ(child<QTableView>(f, "grdProd")->model()->rowCount(), 1);
    // With the rights restored, the same rows are saved, which shows that the refused attempt left
    // the form usable.
    TestDb::connectAs(QStringLiteral("qvt_precios"), QStringLiteral("clave"));
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("El catálogo se creó correctamente"));
    // Here the grid is emptied, as opposed to the refused save above, where the row had to stay.
    EXPECT_EQ(child<QTableView>(f, "grdProd")->model()->rowCount(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogovendedorproducto").toInt(), 1);
    f->close();
}

// Command3 loads the products of a brand, Command4 those of a supplier, Command1 applies the
// percentage to the grid and cmdGuardar stores the result. The test first runs into the refusal
// that guards each of these steps.
TEST_F(PriceWindows, BulkUpdateWindowAppliesAndStores)
{
    const int a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    auto* f = new frmStockActualizaPrecios;
    f->show();
    click(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("Elija productos a actualizar"));
    auto* marca = child<QComboBox>(f, "cboMarca");
    click(f, "Command3");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo MARCA es obligatorio"));
    click(f, "Command4");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo PROVEEDOR es obligatorio"));
    marca->setCurrentIndex(marca->findData(w.marcaA));
    click(f, "Command3");
    // The products are loaded by now, so the message is about the percentage: 0 is refused because
    // it would change nothing.
    child<QLineEdit>(f, "txtPorc")->setText("0");
    click(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("Ingrese un porcentaje"));
    child<QLineEdit>(f, "txtPorc")->setText("10");
    click(f, "Command1");
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("Los precios se actualizaron correctamente"));
    // 100 plus 10 %.
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "110.0000");
    f->close();
}

} // namespace

namespace {

// As a clerk walks it: "Actualizar Precios de Venta" at -10 % on a brand, then "Editar Producto".
// The margin shown is the one the new price makes over the cost, a Tab through the unchanged cost
// keeps the price, Agregar and Guardar store it as it was; a margin typed there works the price
// out again, and the quick view shows the stored list price once the entry form closes.
TEST_F(PriceWindows, PercentageUpdateSurvivesTheProductFormAndTheQuickViewShowsWhatWasStored)
{
    // The cost is 20 and the margin 50 %, so the price of 30 is consistent before the update
    // starts. The MAYORISTA row agrees as well: 30 less 10 % is 27, plus 5 % is 28.35.
    const int a = producto(w, "CA", 1, "CABLE A", "30", w.marcaA, w.prov1, QStringLiteral("50"));
    exec("UPDATE vel_productos SET prdDesc = 'A', prdPrecioCompra = 20, prdPrecioCompraConDto = 20 WHERE prdProductoId = ?", {a});
    exec("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpPrecio, prpPrecioCosto) VALUES (?, ?, 20, 20)",
         {a, w.prov1});
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecioBase, crpPrecio) VALUES (?, ?, 30, 28.35)",
         {w.lista2, a});

    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnActualizarPrecio"), [&](QWidget* f) {
        auto* marca = child<QComboBox>(f, "cboMarca");
        marca->setCurrentIndex(marca->findData(w.marcaA));
        click(f, "Command3");
        child<QLineEdit>(f, "txtPorc")->setText(QStringLiteral("-10"));
        click(f, "Command1");
        click(f, "cmdGuardar");
        EXPECT_EQ(lastMessage(), QStringLiteral("Los precios se actualizaron correctamente"));
        f->close();
    }));
    // 30 less 10 % is 27, and 27 over a cost of 20 is a margin of 35 %. Price and margin are
    // joined into one text so that both are checked together.
    EXPECT_EQ(money("SELECT CONCAT_WS('|', prdPrecio, prdRenta) FROM vel_productos WHERE prdProductoId = ?", {a}),
              "27.0000|35.0000");

    const auto box = [](QWidget* f, const char* name) { return child<QLineEdit>(f, name)->text(); };
    // Leaves the field as the Tab key would and then lets pending events run, so that values
    // worked out later are in place before they are read.
    const auto tab = [](QWidget* f, const char* name) {
        auto* e = child<QLineEdit>(f, name);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
        qvtest::settle();
    };
    // Finds the list by name and returns its displayed price; if the list is missing, the empty
    // string makes the comparison fail.
    const auto listPrice = [](QWidget* f) {
        QAbstractItemModel* m = child<QTableView>(f, "grdListaPrecios")->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == QLatin1String("MAYORISTA")) return m->index(r, 2).data().toString();
        return QString();
    };
    QString antes, despues;
    int abiertas = 0;
    // Called twice, the second time from inside the first: clicking cmdEditar in the quick view
    // opens the entry form, and that click returns after the form is closed. The count tells which
    // window is being worked.
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        ++abiertas;
        win->show();
        qvtest::settle();
        if (abiertas == 1) { // "Editar Producto": the quick view
            child<QLineEdit>(win, "txtCod")->setText(QStringLiteral("CA0001"));
            click(win, "Command3");
            antes = listPrice(win);
            click(win, "cmdEditar");
            // Read after cmdEditar has returned, so the entry form has already stored its changes
            // and the quick view must show the new list price.
            despues = listPrice(win);
            win->close();
            return;
        }
        // The family's entry form: the stored row loaded into the fields.
        auto* grid = child<QTableView>(win, "grdProd");
        ASSERT_EQ(grid->model()->rowCount(), 1);
        // The signal is emitted directly, as a double click on the row would, and loads the stored
        // product into the fields.
        emit grid->doubleClicked(grid->model()->index(0, 1));
        qvtest::settle();
        EXPECT_EQ(box(win, "txtRenta"), QStringLiteral("35,00"));
        EXPECT_EQ(box(win, "txtPrecioProd"), QStringLiteral("27,00"));
        // Nothing was typed in either field. Working the price out again from a stale margin of 50
        // % would bring back 30, so 27 has to survive both.
        tab(win, "txtPrecioCompra");
        tab(win, "txtRenta");
        EXPECT_EQ(box(win, "txtPrecioProd"), QStringLiteral("27,00"));
        // 27 with 21 % VAT is 32.67.
        EXPECT_EQ(box(win, "txtPrecioVentaFinal"), QStringLiteral("32,67"));
        click(win, "Command1");
        click(win, "cmdGuardar");
        EXPECT_EQ(lastMessage(), QStringLiteral("Se guardaron 1 productos de la familia"));
        EXPECT_EQ(money("SELECT CONCAT_WS('|', prdPrecio, prdRenta) FROM vel_productos WHERE prdProductoId = ?", {a}),
                  "27.0000|35.0000");
        // A margin typed works the price out again, and the list prices with it.
        emit grid->doubleClicked(grid->model()->index(0, 1));
        qvtest::settle();
        // Ticked for this second save, the one after which the list price is expected to have
        // moved.
        child<QCheckBox>(win, "Check8")->setChecked(true);
        child<QLineEdit>(win, "txtRenta")->setText(QStringLiteral("50"));
        tab(win, "txtRenta");
        // A cost of 20 plus 50 % is 30.
        EXPECT_EQ(box(win, "txtPrecioProd"), QStringLiteral("30,00"));
        click(win, "Command1");
        click(win, "cmdGuardar");
        EXPECT_EQ(lastMessage(), QStringLiteral("Se guardaron 1 productos de la familia"));
        win->close();
    });
    ExecuteMenuCode(QStringLiteral("mnEditarProducto"));
    // The runner holds references to locals of this test, so it is removed as soon as the menu
    // action has ended.
    WindowRegistry::instance().setModalRunner({});
    // Windows given to deleteLater wait for an event loop that does not run here; this destroys
    // them now, while the test's objects still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The checks inside the runner count for nothing if a window did not open, so both openings
    // are required.
    ASSERT_EQ(abiertas, 2);
    EXPECT_EQ(money("SELECT CONCAT_WS('|', prdPrecio, prdRenta) FROM vel_productos WHERE prdProductoId = ?", {a}),
              "30.0000|50.0000");
    // 24.30 plus 5 % is 25.515, which rounds up to 25,52.
    EXPECT_EQ(antes, QStringLiteral("25,52"));   // 27 less 10 % = 24,30, plus 5 %
    EXPECT_EQ(despues, QStringLiteral("28,35")); // 30 less 10 % = 27, plus 5 %
}

// A change that leaves a price at 0,00, or a price typed by hand that is no price, is refused
// with the product named; nothing is stored.
TEST_F(PriceWindows, BulkUpdateRefusesAPriceLeftAtZeroNamingTheProduct)
{
    const int a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    const int b = producto(w, "CA", 2, "CABLE B", "0.004", w.marcaA, w.prov1);
    auto* f = new frmStockActualizaPrecios;
    f->show();
    auto* marca = child<QComboBox>(f, "cboMarca");
    marca->setCurrentIndex(marca->findData(w.marcaA));
    click(f, "Command3");
    auto* grid = child<QTableView>(f, "grdProd");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // The loaded prices show grouped, to the cent.
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("100,00"));
    const struct {
        const char* porc;
        const char* said;
    } cases[] = {{"-100", "El precio de CA0001 CABLE A quedaría en 0,00: corríjalo antes de guardar"}};
    for (const auto& k : cases) {
        child<QLineEdit>(f, "txtPorc")->setText(QString::fromLatin1(k.porc));
        click(f, "Command1");
        EXPECT_EQ(lastMessage(), QString::fromUtf8(k.said)) << k.porc;
    }
    // Column 3 holds the loaded price and column 4 the new one; after the refusal the new one must
    // still be 100,00 and not 0,00.
    EXPECT_EQ(grid->model()->index(0, 4).data().toString(), QStringLiteral("100,00")); // the grid is untouched
    // Two kinds of refusal: 0 and 0,001 are numbers that come to 0,00 at the cent, while -5 and
    // abc are no valid price and are quoted back as typed.
    const struct {
        int row;
        const char* typed;
        const char* said;
    } typed[] = {{0, "0", "El precio de CA0001 CABLE A quedaría en 0,00: corríjalo antes de guardar"},
                 {0, "0,001", "El precio de CA0001 CABLE A quedaría en 0,00: corríjalo antes de guardar"},
                 {0, "-5", "El precio de CA0001 CABLE A no es válido: \"-5\""},
                 {0, "abc", "El precio de CA0001 CABLE A no es válido: \"abc\""}};
    for (const auto& k : typed) {
        // The grid accepts the text as it is; the check comes with the save, so each case types
        // first and then tries to store.
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(k.row, 4), QString::fromLatin1(k.typed)));
        click(f, "cmdGuardar");
        EXPECT_EQ(lastMessage(), QString::fromUtf8(k.said)) << k.typed;
        EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "100.0000") << k.typed;
    }
    // A product already at 0,00 may stay there while the others are stored.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, 4), QStringLiteral("120")));
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage(), QStringLiteral("Los precios se actualizaron correctamente"));
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "120.0000");
    // Still 0.0040: saving the others must not round this price to the 0,00 it is displayed as.
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {b}), "0.0040");
    f->close();
}

// Checks what the two filter windows hand to the report opener. The count of requests tells a
// refused print from an accepted one, since a refusal adds none.
TEST_F(PriceWindows, ReportFiltersPassDateCurrencyRateAndFormula)
{
    auto* fecha = new frmStockFiltraActualizacion;
    fecha->strRptName = QStringLiteral("rptCatalogoCodigoPrecio.rpt");
    fecha->show();
    EXPECT_EQ(child<QLineEdit>(fecha, "txtFecha")->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The first click opens the calendar and the second closes it.
    click(fecha, "cmdCal");
    click(fecha, "cmdCal");
    EXPECT_FALSE(child<QWidget>(fecha, "cal")->isVisible());
    child<QLineEdit>(fecha, "txtFecha")->setText("01/02/2026");
    click(fecha, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptCatalogoCodigoPrecio.rpt"));
    EXPECT_EQ(reports[0].caption, QStringLiteral("Actualización de precios"));
    // The text is read day first, so 01/02/2026 is the first of February.
    EXPECT_EQ(*reports[0].desde, QDate(2026, 2, 1));
    EXPECT_TRUE(fecha->isVisible()); // stays for another print
    delete fecha;

    auto* mon = new frmStockInformeMonedaExtranjera;
    mon->strReporte = QStringLiteral("rptInformeProductosMonedaExtranjera.rpt");
    mon->show();
    auto* monedas = child<QComboBox>(mon, "cboMonedas");
    monedas->setCurrentIndex(monedas->findData(w.dolar));
    // Setting the index from code does not emit activated, which a choice made by a user does, so
    // it is emitted here to have the currency's rate filled in.
    emit monedas->activated(monedas->currentIndex());
    EXPECT_EQ(child<QLineEdit>(mon, "txtCotizacion")->text(), QStringLiteral("1.000,00"));
    click(mon, "cmdImprimir"); // no category
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo CATEGORÍA es obligatorio"));
    auto* cat = child<QComboBox>(mon, "cboCategoria");
    cat->setCurrentIndex(cat->findData(w.rubro));
    // Typed over the stored rate of 1.000,00, in the local notation: the point groups and the
    // comma marks the decimals, so the report must get 1234.5.
    child<QLineEdit>(mon, "txtCotizacion")->setText("1.234,5");
    click(mon, "cmdImprimir");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].selectFormula, QStringLiteral(" AND {vel_categoria.catCategoriaId} = %1").arg(w.rubro));
    EXPECT_EQ(*reports[1].moneda, QStringLiteral("DOLAR PRUEBA"));
    EXPECT_DOUBLE_EQ(reports[1].cotizacion, 1234.5);
    EXPECT_EQ(reports[1].caption, QStringLiteral("Imforme de Productos"));
    delete mon;
}

// The rows come with PROVEEDOR DOS before PROVEEDOR UNO, the reverse of the order they are
// inserted in. The last figure is the price as a percentage of the cost: 100 over 80 is 125,00,
// and a cost of 0 shows a plain 0 in place of a division.
TEST_F(PriceWindows, PriceQueryBySupplierShowsEachSupplier)
{
    const int a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    exec("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpPrecio, prpPrecioCosto) VALUES (?, ?, 100, 80), (?, ?, 90, 0)",
         {a, w.prov1, a, w.prov2});
    auto* f = new frmStockConsultarPrecios;
    f->show();
    auto* prod = child<QComboBox>(f, "cboProducto");
    prod->setCurrentIndex(prod->findData(a));
    click(f, "Command1");
    auto* g = child<QTableView>(f, "grdPrecios");
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->model()->index(1, 5).data().toString(), QStringLiteral("125,00")); // PROVEEDOR UNO: 100 / 80
    EXPECT_EQ(g->model()->index(1, 2).data().toString(), QStringLiteral("100,00"));  // amounts grouped, to the cent
    EXPECT_EQ(g->model()->index(1, 3).data().toString(), QStringLiteral("80,00"));
    EXPECT_EQ(g->model()->index(0, 5).data().toString(), QStringLiteral("0"));      // PROVEEDOR DOS: no cost
    // Hiding a column affects the view alone; the model still counts it, so the column numbers
    // used above include it.
    EXPECT_TRUE(g->isColumnHidden(0));
    delete f;
}

} // namespace
