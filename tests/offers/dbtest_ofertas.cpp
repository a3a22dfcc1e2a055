/*
 * Tests the offers tool against a real test database, first through clsAppHerrOfertas alone and
 * then through the frmHerrOfertas form, opened directly or from the menu. The fixture rebuilds the
 * same small data set for each test, connects as an administrator and records the messages shown.
 * Direct tests fill the offer's rows in memory, save them and read the tables or a stored
 * procedure back. Form tests type into named widgets, leave them so that their handlers run, and
 * compare the boxes, the rows grid's table and the saved rows. Most expected amounts come from the
 * one supplier price that the fixture stores.
 */
#include "MenuDrive.h"
#include "Controls.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "products/offers/clsAppHerrOfertas.h"
#include "products/offers/frmHerrOfertas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
// Returns the id of the row just added. LAST_INSERT_ID() is kept per connection, so this works
// only while scalar() and TestDb::admin() use the same one, with no other insert between the two
// calls.
int insert(const QString& sql, const QVariantList& args = {})
{
    TestDb::admin().query(sql, args);
    return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}
void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }

using qvtest::child;

// Shared ground for the tests: one supplier, two products and two logins. p1 has a supplier price
// and p2 has none, a difference the family load test depends on.
class Ofertas : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, whereas SetUp runs again before each one.
    static void SetUpTestSuite() { registerAllWindows(); }
    void SetUp() override
    {
        TestDb::reset();
        proveedor = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROV OFERTA')"));
        // The product's own price is 50, far from the supplier's 200, so a check that finds 200 or
        // 171 cannot have been met by the product's own price.
        const QString prd = QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, proProveedorId) "
                                           "VALUES ('OF', ?, ?, 50, ?)");
        p1 = insert(prd, {1, QStringLiteral("LAMPARA LED"), proveedor});
        p2 = insert(prd, {2, QStringLiteral("LAMPARA HALOGENA"), proveedor});
        // The stored figures give two different results on purpose of the checks: 200 less 10 % is
        // 180, less 5 % is 171, while the cost of 150 is stored as it is and follows from neither.
        // A test can therefore tell which of the two a box was filled from.
        exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecio, prpDto, "
                            "prpDto1, prpPrecioCosto) VALUES (?, ?, 'L-1', 200, 10, 5, 150)"),
             {p1, proveedor});
        // One login has the Administrador role and the other has no role at all;
        // RechazosDelServidor switches to the second to be refused.
        TestDb::createLogin(QStringLiteral("qvt_ofertas"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_ofsin"), QStringLiteral("clave"), {});
        // The code under test runs under this login, while the rows above go in through
        // TestDb::admin().
        TestDb::connectAs(QStringLiteral("qvt_ofertas"), QStringLiteral("clave"));
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    void TearDown() override { messages.reset(); }
    // The list of salespeople travels as XML with one File element per person; this builds a list
    // of exactly one, with the id in FormaID.
    QString vendedores(int id) const { return QStringLiteral("<ROOT><File  FormaID =\"%1\" /></ROOT>").arg(id); }
    // Adds one row with fixed figures, so tests vary just the product and the offer price. The
    // figures agree with each other: 171 is 200 less 10 % and 5 %, and 165,87 is 171 less the 3 %
    // of "3+". The price is text with a decimal comma, and ofp stays 0 for a row given without a
    // stored id.
    void fila(clsAppHerrOfertas& o, int prod, const char* precio, int ofp = 0)
    {
        o.addProductos(prod, 0, QStringLiteral("PESOS"), Currency(), Currency(1), Currency(200), QStringLiteral("10+5+"), Currency(171),
                       Currency(20), Currency::fromString(QString::fromLatin1(precio)), QStringLiteral("3+"),
                       Currency::fromString(QStringLiteral("165,87")), ofp, 1);
    }
    // Gives an empty string when nothing was shown, since back() on an empty list is undefined.
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    int proveedor = 0, p1 = 0, p2 = 0;
    std::unique_ptr<qvtest::MessageRecorder> messages;
};

// Follows one offer through its whole life: saved with two rows, loaded into a second object,
// changed, saved again, read as sales reads it, and deleted. The second object matters, because
// what it holds can come only from the database.
TEST_F(Ofertas, GuardadaRecargadaSinUnaFilaYLeidaPorVentasConSuId)
{
    const QDate hoy = QDate::currentDate();
    clsAppHerrOfertas o;
    // Both tables are set up before any row is added or loaded; each test that builds this object
    // itself starts with the same two calls.
    o.IniciaGrillaProductos();
    o.IniciaGrillaDel();
    fila(o, p1, "205,2");
    fila(o, p2, "12,5");
    EXPECT_EQ(o.getQttyProductosActualizar(), 2);
    // The price entered as "12,5" has to leave as 12.5, with a point, in the XML sent to the
    // server.
    EXPECT_TRUE(o.getRenglonXML().contains(QStringLiteral("vofpPrecio=\"12.5\"")));
    const int id = o.addOferta(QStringLiteral("Luces"), QStringLiteral("Promo"), hoy, hoy.addDays(10), 0, Currency(), vendedores(1));
    ASSERT_GT(id, 0);
    // Kept to compare after the update: if the update deleted and inserted p1's row again, the id
    // found by sales would differ from this one.
    const int ofp1 = scalar(QStringLiteral("SELECT ofpOfertaProductoId FROM vel_ofertaproducto WHERE ofeOfertaId = ? AND prdProductoId = ?"),
                            {id, p1})
                         .toInt();

    // Reloaded, one row removed, the other re-priced: its stored id stays.
    clsAppHerrOfertas e;
    e.IniciaGrillaProductos();
    e.IniciaGrillaDel();
    // loadOferta brings the offer's own fields, such as its title; the rows need the separate
    // loadProducto call.
    ASSERT_TRUE(e.loadOferta(id));
    EXPECT_EQ(e.ofeTitulo, QStringLiteral("Luces"));
    e.loadProducto(id);
    ASSERT_EQ(e.getProductosCount(), 2);
    EXPECT_EQ(e.getQttyProductosActualizar(), 2);
    // The discounts were sent as "10+5+" and come back spelled out in five places, the unused ones
    // as 0.
    EXPECT_EQ(e.OfferLinesTable->at(0, 8).toString(), QStringLiteral("10+5+0+0+0"));
    // The order of the loaded rows is not assumed: the row of p2 is looked for, and with two rows
    // it is 1 whenever it is not 0.
    const int r2 = CLng(e.OfferLinesTable->at(0, 0)) == p2 ? 0 : 1;
    // Column 15 has to be read and handed to addProdDel first, because delProducto then takes the
    // row out and the index no longer points to p2.
    e.addProdDel(e.OfferLinesTable->at(r2, 15));
    e.delProducto(r2);
    // p1 is already in the table and no stored id is passed, yet the checks below expect a single
    // row with its first id: adding a product again re-prices its row instead of adding a second
    // one.
    fila(e, p1, "199,99");
    EXPECT_EQ(e.updOferta(id, QStringLiteral("Luces"), QStringLiteral("Promo"), hoy, hoy.addDays(10), 0, Currency(), vendedores(1)), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ofertaproducto WHERE ofeOfertaId = ?"), {id}).toInt(), 1);

    // Looks up by salesperson and product, here salesperson 1, the one the offer was saved for;
    // salesperson 2 gets no row for the same product.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasOfertasByVendProdId"), {1, p1});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CLng(rs.value(QStringLiteral("ofpOfertaProductoId"))), ofp1);
    EXPECT_EQ(CLng(rs.value(QStringLiteral("ofeOfertaId"))), id);
    EXPECT_EQ(CCur(rs.value(QStringLiteral("ofpPrecio"))), Currency::fromString(QStringLiteral("199,99")));
    EXPECT_TRUE(CallProcedureRecordset(QStringLiteral("getVentasOfertasByVendProdId"), {2, p1}).eof()); // not its salesman

    // Delete reads its result.
    EXPECT_EQ(e.deleteOferta(id), 1);
    // Deleting an offer that is already gone gives 0 and not a negative refusal code.
    EXPECT_EQ(e.deleteOferta(id), 0);
}

// Each refusal has its own negative result, so a caller can tell them apart and can take any value
// above 0 as the new id.
TEST_F(Ofertas, RechazosDelServidor)
{
    const QDate hoy = QDate::currentDate();
    clsAppHerrOfertas o;
    o.IniciaGrillaProductos();
    o.IniciaGrillaDel();
    fila(o, p1, "10");
    EXPECT_EQ(o.addOferta(QStringLiteral("T"), QString(), hoy, hoy.addDays(-1), 0, Currency(), vendedores(1)), -3);
    // Starting and ending on the same day passes the date check, since the result is the one for
    // the unknown salesperson 999 and not -3.
    EXPECT_EQ(o.addOferta(QStringLiteral("T"), QString(), hoy, hoy, 0, Currency(), vendedores(999)), -4);
    // The same object is used on after the login changes, so the refusals below show that it works
    // with the connection current at the call, not the one it was created under.
    TestDb::connectAs(QStringLiteral("qvt_ofsin"), QStringLiteral("clave"));
    EXPECT_EQ(o.addOferta(QStringLiteral("T"), QString(), hoy, hoy, 0, Currency(), vendedores(1)), -20);
    // No offer exists at this point, yet the answer is -20 and not 0: the permission is checked
    // before the offer is looked for.
    EXPECT_EQ(o.deleteOferta(1), -20);
    // None of the refused saves may leave an offer behind, not even one without rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ofertas")).toInt(), 0);
}

TEST_F(Ofertas, FormularioNuevaOferta)
{
    auto* f = new frmHerrOfertas;
    // vAccion is set before show(): 1 opens the form for a new offer, 2, used further down, for
    // changing the one in OfertaID.
    f->vAccion = 1;
    f->show();
    EXPECT_FALSE(child<QWidget>(f, "frmProductos_0")->isEnabled());
    // The product frame stays disabled until this button accepts the header, and a missing title
    // stops it.
    child<QPushButton>(f, "Command1")->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo TITULO es obligatorio"));
    child<QLineEdit>(f, "txtTitulo")->setText(QStringLiteral("Semana de la luz"));
    child<QPushButton>(f, "Command1")->click();
    EXPECT_TRUE(child<QWidget>(f, "frmProductos_0")->isEnabled());

    // A product by its code loads its supplier price (list discounts only its own).
    f->ProductoId = 0;
    // A value left in the box beforehand, so that finding "10+5+" afterwards shows that the load
    // replaced it and did not add to it.
    child<QLineEdit>(f, "txtDtoVta")->setText(QStringLiteral("7+"));
    auto* cod = child<QLineEdit>(f, "txtCod");
    // The code is the product's prefix and its number filled with zeros to four digits: OF and 1
    // give OF0001.
    cod->setText(QStringLiteral("OF0001"));
    // The focus event is sent by hand, so the handler runs without the window having to be active.
    // sendEvent delivers at once and does not take ownership, which is why a local event will do.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(cod, &out);
    EXPECT_EQ(f->ProductoId, p1);
    EXPECT_EQ(child<QLineEdit>(f, "txtDtoVta")->text(), QStringLiteral("10+5+"));
    f->agregarProducto();
    EXPECT_EQ(f->oferta()->getProductosCount(), 1);
    // Adding the row also clears the chosen product, leaving the frame ready for the next one.
    EXPECT_EQ(f->ProductoId, 0);

    // An end before the start is refused before anything is sent.
    child<QLineEdit>(f, "txtFecDesde")->setText(QStringLiteral("10/05/2030"));
    child<QLineEdit>(f, "txtFecHasta")->setText(QStringLiteral("09/05/2030"));
    EXPECT_FALSE(f->guardar());
    EXPECT_EQ(lastMessage(), QStringLiteral("La fecha de fin no puede ser anterior a la de inicio"));
    // The same form goes on after the refusal; only the end date is corrected. Dates are read as
    // day/month/year, so 20/05/2030 is stored as 20 May.
    child<QLineEdit>(f, "txtFecHasta")->setText(QStringLiteral("20/05/2030"));
    EXPECT_TRUE(f->guardar());
    EXPECT_EQ(lastMessage(), QStringLiteral("Oferta Cargada"));
    EXPECT_GT(f->OfertaID, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ofeFechaHasta FROM vel_ofertas WHERE ofeOfertaId = ?"), {f->OfertaID}).toDate(),
              QDate(2030, 5, 20));
    f->close();
}

// Command3 saves and prints. When an existing offer is being changed, a refused save still prints,
// and the row removed on the form remains in the database.
TEST_F(Ofertas, GuardarEImprimirEnModificacionImprimeLaGuardadaAunqueElGuardadoSeRechace)
{
    const QDate hoy = QDate::currentDate();
    clsAppHerrOfertas o;
    o.IniciaGrillaProductos();
    o.IniciaGrillaDel();
    fila(o, p1, "10");
    const int id = o.addOferta(QStringLiteral("Luces"), QString(), hoy, hoy, 0, Currency(), vendedores(1));
    ASSERT_GT(id, 0);

    QStringList impresos;
    // Takes the place of showing modal windows: the report window is noted by its strReportName
    // and the test does not wait for anyone to close it.
    WindowRegistry::instance().setModalRunner(
        [&impresos](QWidget* w) { impresos << w->property("strReportName").toString(); });
    auto* f = new frmHerrOfertas;
    f->vAccion = 2;
    f->OfertaID = id;
    f->show();
    // Showing the form in this mode has already loaded the stored row.
    ASSERT_EQ(f->oferta()->getProductosCount(), 1);
    // Removes the row from the form's table only, which leaves nothing to save and so provokes the
    // refusal.
    f->eliminarFila(0);
    child<QPushButton>(f, "Command3")->click();
    // The runner lives in a shared instance and refers to the local list above, so it is cleared
    // here, ahead of the next ASSERT, which can leave the function.
    WindowRegistry::instance().setModalRunner({});
    ASSERT_FALSE(messages->shown.empty());
    // The first message is checked rather than the last, since printing comes after the refusal
    // and this check should not depend on what it shows.
    EXPECT_EQ(messages->shown.front().text, QStringLiteral("No hay productos a cargar/modificar en la oferta"));
    EXPECT_EQ(impresos, QStringList{QStringLiteral("rptHerramientasOfertas.rpt")});
    EXPECT_TRUE(f->isVisible()); // the refused save keeps the form open
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ofertaproducto WHERE ofeOfertaId = ?"), {id}).toInt(), 1);
    f->close();
}

} // namespace

namespace {
// From the menu at 1366x768: the bottom buttons say what they do, the salespeople's lists keep
// room to be read, and a product's prices show in the amount form.
TEST_F(Ofertas, FromTheMenuButtonsAreCaptionedAndTheSellersListsReadable)
{
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnHerrOfertasNueva"), [&](QWidget* f) {
        f->resize(1366, 740);
        qvtest::settle();
        const std::pair<const char*, const char*> botones[] = {{"Command3", "Guardar e Imprimir"}, {"cmdGuardar", "Guardar"},
                                                               {"cmdEliminar", "Eliminar"}, {"cmdLimpiar", "Cancelar"}, {"cmdSalir", "Salir"}};
        for (const auto& [nombre, texto] : botones) EXPECT_EQ(child<QPushButton>(f, nombre)->text(), QString::fromUtf8(texto));
        // The closed salespeople pane says how it opens; opened, its lists have room.
        auto* vendedores = child<QGroupBox>(f, "frmProductos_1");
        EXPECT_EQ(vendedores->title(), QStringLiteral("VENDEDORES (doble clic para abrir)"));
        // The point is near the top edge of the box, where its title is drawn.
        QTest::mouseDClick(vendedores, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
        qvtest::settle();
        EXPECT_EQ(vendedores->title(), QStringLiteral("VENDEDORES"));
        for (const char* lista : {"lstRol", "lstVend"}) {
            EXPECT_TRUE(child<QWidget>(f, lista)->isVisible()) << lista;
            EXPECT_GE(child<QWidget>(f, lista)->height(), 100) << lista;
        }
        EXPECT_EQ(child<QGroupBox>(f, "frmProductos_0")->title(), QStringLiteral("PRODUCTOS (doble clic para abrir)"));
        QTest::mouseDClick(child<QGroupBox>(f, "frmProductos_0"), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
        qvtest::settle();
        child<QLineEdit>(f, "txtTitulo")->setText(QStringLiteral("Semana de la luz"));
        child<QPushButton>(f, "Command1")->click();
        auto* cod = child<QLineEdit>(f, "txtCod");
        cod->setText(QStringLiteral("OF0001"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(cod, &out);
        qvtest::settle();
        // The supplier's prices in the amount form, as the computed ones.
        const std::pair<const char*, const char*> precios[] = {
            {"PrvPrecioBruto", "200,00"}, {"PrvPrecioFinal", "150,00"}, {"txtPrecioCompra", "150,00"}, {"PrvPrecioFinalFinal", "171,00"}};
        for (const auto& [caja, texto] : precios) EXPECT_EQ(child<QLineEdit>(f, caja)->text(), QString::fromLatin1(texto)) << caja;
        // Every caption of the rows grid is whole.
        auto* grd = child<QTableView>(f, "grdProd");
        // The size hint is the width the header needs for its caption. Hidden columns are skipped
        // because their width is reported as 0.
        for (int c = 0; c < grd->model()->columnCount(); ++c)
            if (!grd->isColumnHidden(c))
                EXPECT_GE(grd->columnWidth(c), grd->horizontalHeader()->sectionSizeHint(c)) << grd->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        f->grab().save(QStringLiteral("/tmp/cash_ofertas2.png"));
        f->close();
    }));
}
} // namespace

namespace {

// From the menu: a supplier price with more than two decimals is taken whole (rounded it would
// price the offer from a value the supplier never gave), and leaving the family combos fills the
// levels below them again.
TEST_F(Ofertas, SupplierPricesAreTakenWholeAndLeavingTheFamilyCombosRefillsBelow)
{
    // SetUp gives p2 no supplier price, so it gets one here. Rounded to two decimals the figures
    // would become 200,00 and 150,13, which the exact texts expected below would expose.
    exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecio, "
                        "prpPrecioCosto) VALUES (?, ?, 'L-2', 199.9950, 150.1255)"),
         {p2, proveedor});
    // One category, one sub-category and one class, so each combo below it holds either 1 entry or
    // none and a count is enough to tell filled from empty.
    const int cat = insert(QStringLiteral("INSERT INTO vel_categoria (catCod, catDescripcion) VALUES ('IL', 'ILUMINACION')"));
    const int sub = insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'LAMPARAS')"), {cat});
    insert(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, 'LED')"), {sub});
    // Runs a combo's leaving handler without changing its choice or moving the real focus.
    const auto salir = [](QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
        qvtest::settle();
    };
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnHerrOfertasNueva"), [&](QWidget* f) {
        child<QLineEdit>(f, "txtTitulo")->setText(QStringLiteral("Semana de la luz"));
        child<QPushButton>(f, "Command1")->click();
        // Typed as the clerk types it, and left with Tab (the code box's key filter lets Tab pass).
        auto* cod = child<QLineEdit>(f, "txtCod");
        // A widget gets the keyboard focus only in the active window; without this, Tab would have
        // no focus to take away and the code box would not be left.
        QApplication::setActiveWindow(f);
        cod->setFocus();
        QTest::keyClicks(cod, QStringLiteral("OF0002"));
        QTest::keyClick(cod, Qt::Key_Tab);
        qvtest::settle();
        EXPECT_FALSE(cod->hasFocus());
        EXPECT_EQ(child<QLineEdit>(f, "PrvPrecioBruto")->text(), QStringLiteral("199,995"));
        EXPECT_EQ(child<QLineEdit>(f, "PrvPrecioFinal")->text(), QStringLiteral("150,1255"));
        EXPECT_EQ(child<QLineEdit>(f, "txtPrecioCompra")->text(), QStringLiteral("150,1255"));

        auto* cboCat = child<QComboBox>(f, "cboCategoria");
        auto* cboSub = child<QComboBox>(f, "cboSubCategoria");
        auto* cboCla = child<QComboBox>(f, "cboClasificacion");
        // The order matters: choosing a category fills the sub-categories, and only then can
        // findData find the id of the next level; otherwise it returns -1.
        cboCat->setCurrentIndex(cboCat->findData(cat));
        cboSub->setCurrentIndex(cboSub->findData(sub));
        // Inside the lambda a failed ASSERT leaves only the lambda, not the whole test.
        ASSERT_EQ(cboCla->count(), 1);
        cboCla->setCurrentIndex(0);
        qvtest::settle();
        // Each family level asks the row for room to show its chosen name whole (the clerks'
        // 1366 px screen gives it), not the width it had while it was empty.
        for (QComboBox* c : {cboCat, cboSub, cboCla}) {
            const int texto = c->fontMetrics().horizontalAdvance(c->currentText());
            EXPECT_GE(c->sizeHint().width(), texto + 20) << c->objectName().toStdString() << " \"" << c->currentText().toStdString() << "\"";
        }
        // Back to the category and out again: the sub-category choice and the classes are gone.
        salir(cboCat);
        // The sub-category is listed again but not chosen, so there is nothing to fill the classes
        // from.
        EXPECT_EQ(cboSub->count(), 1);
        EXPECT_EQ(cboSub->currentIndex(), -1);
        EXPECT_EQ(cboCla->count(), 0);
        // The sub-category left with a choice fills the classes again.
        cboSub->setCurrentIndex(0);
        // Choosing the sub-category has already filled the classes. They are emptied by hand so
        // that the entry found below can come only from leaving the combo.
        cboCla->clear();
        salir(cboSub);
        EXPECT_EQ(cboCla->count(), 1);
        // A category typed that matches none empties every level below.
        cboCat->setEditText(QStringLiteral("NINGUNA"));
        salir(cboCat);
        EXPECT_EQ(cboCat->currentIndex(), -1);
        for (const char* c : {"cboSubCategoria", "cboClasificacion", "cboMarcaFlia"})
            EXPECT_EQ(child<QComboBox>(f, c)->count(), 0) << c;
        f->close();
    }));
}

// The family frame's "Cargar" adds the family's products, each priced from its supplier's price
// as the product frame prices one, with the frame's surcharge and purchase discounts; a product
// without a supplier price is named and left out, and the product frame keeps what it had.
TEST_F(Ofertas, FamilyLoadAddsTheFamilysProductsPricedWithItsSurchargeAndDiscounts)
{
    const int cat = insert(QStringLiteral("INSERT INTO vel_categoria (catCod, catDescripcion) VALUES ('IL', 'ILUMINACION')"));
    const int sub = insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'LAMPARAS')"), {cat});
    // Both products join the family, but only p1 has a supplier price: one is added and the other
    // is named in the message.
    exec(QStringLiteral("UPDATE vel_productos SET scaSubCategoriaId = ? WHERE prdProductoId IN (?, ?)"), {sub, p1, p2});
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnHerrOfertasNueva"), [&](QWidget* w) {
        // The menu hands over a plain QWidget; the cast gives access to oferta() and guardar(),
        // and is null if another window was opened.
        auto* f = qobject_cast<frmHerrOfertas*>(w);
        ASSERT_NE(f, nullptr);
        child<QLineEdit>(f, "txtTitulo")->setText(QStringLiteral("Semana de la luz"));
        child<QPushButton>(f, "Command1")->click();
        child<QPushButton>(f, "Command2")->click(); // no category: the required-field message
        EXPECT_EQ(lastMessage(), QStringLiteral("El campo CATEGORÍA es obligatorio"));
        // A surcharge in the product frame that differs from the family's 20, so that the load
        // using or overwriting the wrong box would show.
        child<QLineEdit>(f, "txtRec")->setText(QStringLiteral("7"));
        auto* cboCat = child<QComboBox>(f, "cboCategoria");
        cboCat->setCurrentIndex(cboCat->findData(cat));
        child<QLineEdit>(f, "txtRecFlia")->setText(QStringLiteral("20"));
        child<QLineEdit>(f, "txtDtoCompraFlia")->setText(QStringLiteral("10+"));
        child<QPushButton>(f, "Command2")->click();
        EXPECT_EQ(lastMessage().toStdString(), std::string("Se agregaron 1 productos de la familia a la oferta\n"
                                                "Sin precio de su proveedor, no se agregaron: OF0002 LAMPARA HALOGENA"));
        RecordsetPtr t = f->oferta()->OfferLinesTable;
        ASSERT_EQ(t->RecordCount(), 1);
        const auto v = [&](const char* c) { return CStr(t->at(0, t->fieldIndex(QString::fromUtf8(c)))); };
        EXPECT_EQ(CLng(t->at(0, t->fieldIndex(QStringLiteral("ID")))), p1);
        // Sale and purchase start from different amounts. The offer price starts from the list
        // price after these discounts, 171, and the purchase price from the cost of 150.
        EXPECT_EQ(v("Dtos.Lista"), QStringLiteral("10+5+"));
        EXPECT_EQ(CCur(t->at(0, t->fieldIndex(QStringLiteral("P. Lista")))), Currency(150)); // the supplier's net cost
        EXPECT_EQ(CCur(t->at(0, t->fieldIndex(QStringLiteral("Rec")))), Currency(20));
        EXPECT_EQ(CCur(t->at(0, t->fieldIndex(QStringLiteral("P. Oferta")))), Currency::fromString(QStringLiteral("205,2"))); // 171 + 20 %
        EXPECT_EQ(CCur(t->at(0, t->fieldIndex(QStringLiteral("P. Compra")))), Currency(135)); // 150 less 10 %
        EXPECT_EQ(child<QLineEdit>(f, "txtRec")->text(), QStringLiteral("7"));
        EXPECT_TRUE(f->guardar());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ofertaproducto WHERE ofeOfertaId = ?"), {f->OfertaID}).toInt(), 1);
        f->close();
    }));
}

} // namespace

// A price typed over the supplier's survives the product's code box left with the same product's
// code (typed again, or entered and left by the click on "Agregar"): the row carries it. After
// the row the same code loads the supplier's price afresh.
TEST_F(Ofertas, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedPrice)
{
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnHerrOfertasNueva"), [&](QWidget* f) {
        child<QLineEdit>(f, "txtTitulo")->setText(QStringLiteral("Semana de la luz"));
        child<QPushButton>(f, "Command1")->click();
        QApplication::setActiveWindow(f);
        auto* cod = child<QLineEdit>(f, "txtCod");
        auto* bruto = child<QLineEdit>(f, "PrvPrecioBruto");
        // Selects the old text first so that the typing replaces it, and leaves with Tab so that
        // the box's leaving handler runs as it does for a user.
        auto tipear = [](QLineEdit* box, const char* t) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(t));
            QTest::keyClick(box, Qt::Key_Tab);
            qvtest::settle();
        };
        tipear(cod, "OF0001");
        EXPECT_EQ(CCur(bruto->text()), Currency(200));
        tipear(bruto, "180");
        const QString final = child<QLineEdit>(f, "PrvPrecioFinal")->text();
        // The typed price goes through the same discounts: 180 less 10 % is 162, less 5 % is
        // 153,9. The stored cost of 150 no longer counts.
        EXPECT_EQ(CCur(final), Currency::fromString(QStringLiteral("153,9")));
        // A shorter spelling of the same code: the box is rewritten as OF0001, and the product is
        // recognised as the one already loaded, so 180 is not replaced by 200.
        tipear(cod, "OF001");
        EXPECT_EQ(cod->text(), QStringLiteral("OF0001"));
        EXPECT_EQ(CCur(bruto->text()), Currency(180));
        EXPECT_EQ(child<QLineEdit>(f, "PrvPrecioFinal")->text(), final);
        cod->setFocus();
        // A real mouse click is sent because calling click() would fire the button without any
        // mouse event, and leaving the code box by the mouse is the case being tried.
        QTest::mouseClick(child<QPushButton>(f, "cmdAgrContac"), Qt::LeftButton);
        qvtest::settle();
        auto* oferta = qobject_cast<frmHerrOfertas*>(f)->oferta();
        // On failure the recorded messages are printed, which can tell why no row was added.
        ASSERT_EQ(oferta->getProductosCount(), 1) << messages->said();
        const Recordset& t = *oferta->OfferLinesTable;
        EXPECT_EQ(CCur(t.at(0, t.fieldIndex(QStringLiteral("Precio")))), Currency(180));
        EXPECT_EQ(CCur(t.at(0, t.fieldIndex(QStringLiteral("P. Lista")))), Currency::fromString(QStringLiteral("153,9")));
        // With the row added, the typed 180 belongs to that row alone, and the same code counts as
        // a new choice.
        tipear(cod, "OF0001");
        EXPECT_EQ(CCur(bruto->text()), Currency(200));
        f->close();
    }));
}
