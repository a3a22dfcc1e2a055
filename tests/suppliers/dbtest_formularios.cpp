// The supplier windows offscreen against the server: the entry form's checks in order with their
// messages, a supplier entered through the pages and loaded back, refused saves keeping the
// entries, deletion, the search window's choices and reports, and the groups and payment-form
// descriptions through their dialogs.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "SuppliersFixture.h"
#include "reports/ReportsWindows.h"
#include "suppliers/SuppliersWindows.h"
#include "suppliers/clsAppProveedoresProveedores.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "suppliers/frmHerrProveeMantenimiento.h"
#include "suppliers/frmProveedorBuscar.h"
#include "suppliers/frmProveedorCargar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Finds a child control at any depth by its object name, and returns it as the type asked for; the
// default QWidget is enough for checks of visibility or enabling. A missing name or a wrong type
// adds a failure that doesn't stop the test and gives back null, so the failure text is what tells
// which control was expected.
template <class T = QWidget>
T* c(QWidget* f, const char* name)
{
    T* w = f->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no control " << name;
    return w;
}

// Chooses a combo item by the id stored in its data, not by position or text. findData gives -1
// for an unknown id, and the ASSERT then leaves only this helper: the test goes on with the combo
// as it was, already marked as failed.
void selectId(QComboBox* cbo, int id)
{
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << cbo->objectName().toStdString() << " has no item " << id;
    cbo->setCurrentIndex(i);
}

// Handling one event can post another, as a focus change or a deferred message does, so the queue
// is run several times before a test looks at the result.
void asentar()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The press and release are delivered before this returns, so the messages, database rows and
// modal dialogs a button causes can be checked on the next line.
void click(QWidget* f, const char* button) { QTest::mouseClick(c<QPushButton>(f, button), Qt::LeftButton); }
// Sets the text as a program would: QLineEdit emits textChanged for it but not textEdited, and no
// key events. Tests about what happens while someone types use QTest::keyClicks instead.
void setText(QWidget* f, const char* box, const QString& t) { c<QLineEdit>(f, box)->setText(t); }

// The aggregate gives one row even when no supplier matches, so 0 means "not stored". If several
// suppliers had the name, the newest id would come back, which is why the tests give their
// suppliers different names.
int idOf(const QString& nombre)
{
    return TestDb::scalar(QStringLiteral("SELECT IFNULL(MAX(proProveedorId), 0) FROM vel_proveedores WHERE proNombre = ?"), {nombre}).toInt();
}

// The texts in the order they were shown. Comparing the whole list with the expected one also
// proves that no further message appeared.
QStringList texts(const qvtest::MessageRecorder& m)
{
    QStringList out;
    for (const auto& r : m.shown) out << r.text;
    return out;
}

// All tests here share one prepared database and one window registry. Rows stored by one test are
// still there for the next, so a test must use its own supplier names or delete what it adds.
class FormulariosProveedor : public ::testing::Test {
protected:
    // Runs once for the suite. The reports windows are registered beside the supplier ones because
    // the search window's print button opens one of them.
    static void SetUpTestSuite()
    {
        prepareSupplierLogins();
        WindowRegistry::instance().clear();
        registerReportsWindows();
        registerSuppliersWindows();
    }
    // Connects again before each test, since one of them switches to a login without rights and
    // would otherwise leave it to the tests that follow.
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_prv_admin"), QStringLiteral("clave")); }
    // The runners the tests install often capture their local variables by reference. Dropping the
    // runner here keeps a later test from calling one whose variables are gone.
    void TearDown() override { WindowRegistry::instance().setModalRunner(nullptr); }

    // A new-supplier window filled with a valid supplier (CUIT 30-71234567-1, city Rosario).
    std::unique_ptr<frmProveedorCargar> nuevoFormulario(const QString& nombre)
    {
        // The mode goes in before show(), because a window has its fields loaded by the time
        // show() returns. In these tests 1 enters a new supplier, 2 edits and 3 deletes the one in
        // intId. The caller owns the window, and each test case can spoil one field of an
        // otherwise valid entry.
        auto f = std::make_unique<frmProveedorCargar>();
        f->vAccion = 1;
        f->show();
        setText(f.get(), "txtNombre", nombre);
        selectId(c<QComboBox>(f.get(), "cboIdentProv"), 80);
        setText(f.get(), "txtCuit", QStringLiteral("30712345671"));
        selectId(c<QComboBox>(f.get(), "cboCondIva"), 1);
        selectId(c<QComboBox>(f.get(), "cboTipo"), 1);
        // Sets the city by id without going through the list, so the save has no reason to ask
        // about a city that was not chosen. Tests about the city change it afterwards.
        f->setCiudad(501);
        return f;
    }
    // Saves a valid new supplier through the window; its id.
    int guardarNuevo(const QString& nombre)
    {
        // The temporary window lives until the end of this statement, so it is still there for the
        // whole click and is destroyed before the lookup. A refused save gives 0, so callers
        // assert that the id is above 0.
        click(nuevoFormulario(nombre).get(), "cmdGuardar");
        return idOf(nombre);
    }
    // A new recorder for each test, as gtest builds a new fixture object every time. Within a test
    // it keeps adding up, so a test clears it just before the action whose messages it compares.
    qvtest::MessageRecorder messages;
};

TEST_F(FormulariosProveedor, SaveChecksRunInOrderAndStoreNothingWhenTheyFail)
{
    // Each case breaks a single field of a valid form, so the message shown can only come from
    // that field's check. The two document number cases expect two messages: the detailed one,
    // then the general one.
    struct Case {
        const char* what;
        std::function<void(QWidget*)> spoil;
        QStringList shown;
        QString cuitAfter;  // what txtCuit holds afterwards, when it matters
    };
    const QString bad = QString::fromUtf8("La direccion de e-mail es inválida");
    const std::vector<Case> cases = {
        {"blank name", [](QWidget* f) { setText(f, "txtNombre", QStringLiteral("   ")); }, {QStringLiteral("El campo NOMBRE es obligatorio")}, {}},
        {"no document type", [](QWidget* f) { c<QComboBox>(f, "cboIdentProv")->setCurrentIndex(-1); },
         {QStringLiteral("El campo TIPO DOC es obligatorio")}, {}},
        {"no document number", [](QWidget* f) { setText(f, "txtCuit", {}); }, {QStringLiteral("El campo NRO DOC es obligatorio")}, {}},
        {"no VAT condition", [](QWidget* f) { c<QComboBox>(f, "cboCondIva")->setCurrentIndex(-1); },
         {QStringLiteral("El campo COND. IVA es obligatorio")}, {}},
        {"no supplier kind", [](QWidget* f) { c<QComboBox>(f, "cboTipo")->setCurrentIndex(-1); },
         {QStringLiteral("El campo TIPO DE PROVEEDOR es obligatorio")}, {}},
        {"CUIT of ten digits", [](QWidget* f) { setText(f, "txtCuit", QStringLiteral("3071234567")); },
         {QStringLiteral("No estan todos los digitos. "), QStringLiteral("ERROR AL VERIFICAR EL NRO DE CUIT")}, QStringLiteral("3071234567")},
        {"CUIL with a wrong check digit",
         [](QWidget* f) {
             // The kind is changed first so that the number is judged as a CUIL. For 20-12345678
             // the weights 5,4,3,2,7,6,5,4,3,2 add up to 148; 148 mod 11 is 5 and 11 - 5 gives the
             // check digit 6, the one the message proposes in place of the typed 5.
             selectId(c<QComboBox>(f, "cboIdentProv"), 86);
             setText(f, "txtCuit", QStringLiteral("20-12345678-5"));
         },
         {QStringLiteral("El CUIT ingresado es incorrecto. Verifíquelo e intente nuevamente.\r\rCUIT Ingresado: 20-12345678-5\r"
                         "CUIT Estimativo: 20-12345678-6"),
          QStringLiteral("ERROR AL VERIFICAR EL NRO DE CUIT")},
         QStringLiteral("20-12345678-5")},
        {"two at signs", [](QWidget* f) { setText(f, "txtEmail", QStringLiteral("a@b@c.com")); }, {bad}, {}},
        {"a full stop first", [](QWidget* f) { setText(f, "txtEmail", QStringLiteral(".ana@b.com")); }, {bad}, {}},
        {"two specials in a row", [](QWidget* f) { setText(f, "txtEmail", QStringLiteral("ana_.x@b.com")); }, {bad}, {}},
        {"no full stop after the at sign", [](QWidget* f) { setText(f, "txtEmail", QStringLiteral("ana.x@bcom")); }, {bad}, {}},
    };
    // A new window for each case, so nothing spoiled in one reaches the next. The messages are
    // cleared after the spoiling and before the click, which leaves only those of the save.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto f = nuevoFormulario(QStringLiteral("Chequeado"));
        k.spoil(f.get());
        messages.shown.clear();
        click(f.get(), "cmdGuardar");
        EXPECT_EQ(texts(messages), k.shown);
        // The cases that give {} hold a null text and skip this check. The two refused numbers
        // must stay in the box exactly as typed, neither reformatted nor replaced by the proposed
        // one.
        if (!k.cuitAfter.isNull() || QLatin1String(k.what).startsWith(QLatin1String("CUIT"))) {
            EXPECT_EQ(c<QLineEdit>(f.get(), "txtCuit")->text(), k.cuitAfter);
        }
        EXPECT_EQ(idOf(QStringLiteral("Chequeado")), 0);
        EXPECT_TRUE(f->isVisible());
    }

    // The number is stored formatted for kinds 80 and 86, as typed for any other kind.
    struct Doc {
        int kind;
        QString typed, stored;
    };
    // Kind 80 shows the formatting: the spaces typed come back as hyphens. Kind 96 shows that
    // other kinds skip the digit check too, as a number with a letter is accepted and kept whole.
    const QList<Doc> docs = {{80, QStringLiteral("30 71234567 1"), QStringLiteral("30-71234567-1")},
                             {86, QStringLiteral("20-12345678-6"), QStringLiteral("20-12345678-6")},
                             {96, QStringLiteral("12.345.678 x"), QStringLiteral("12.345.678 x")}};
    int n = 0;
    for (const Doc& d : docs) {
        // Numbered names, because a second supplier with the same name would be refused for that
        // reason and hide what is being tested.
        const QString nombre = QStringLiteral("Documento %1").arg(++n);
        auto f = nuevoFormulario(nombre);
        selectId(c<QComboBox>(f.get(), "cboIdentProv"), d.kind);
        setText(f.get(), "txtCuit", d.typed);
        messages.shown.clear();
        click(f.get(), "cmdGuardar");
        // The expected text is built after the click, so it holds the id the server gave to this
        // very supplier.
        EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Proveedor Nro %1 guardado correctamente").arg(idOf(nombre))});
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT proCuit FROM vel_proveedores WHERE proNombre = ?"), {nombre}).toString(), d.stored);
    }
}

TEST_F(FormulariosProveedor, ASupplierEnteredThroughThePagesLoadsBackEqual)
{
    auto f = nuevoFormulario(QStringLiteral("Proveedor Completo"));
    QWidget* w = f.get();
    setText(w, "txtDir", QStringLiteral("Mitre 100"));
    setText(w, "txtEmail", QStringLiteral("ventas@completo.com"));
    setText(w, "txtDto", QStringLiteral("12,5"));
    setText(w, "txtCantDiasVtoFactura", QStringLiteral("30"));
    c<QCheckBox>(w, "chkImportador")->setChecked(true);
    // Ticks the first payment form whatever it is; the loaded window is checked at the same
    // position further down.
    c<QListWidget>(w, "lstFormasPago")->item(0)->setCheckState(Qt::Checked);
    // Pesos are offered beside the stored currencies, and a supplier in pesos stores none.
    selectId(c<QComboBox>(w, "cboMoneda"), 0);
    EXPECT_EQ(c<QComboBox>(w, "cboMoneda")->currentText(), QStringLiteral("PESOS"));
    // A contact, without and then with an invalid e-mail.
    setText(w, "txtNom", QStringLiteral("Pérez, Juan"));
    setText(w, "txtCargo", QStringLiteral("Compras"));
    setText(w, "txtEmailCont", QStringLiteral("mal@"));
    click(w, "cmdAgrContac");
    EXPECT_EQ(texts(messages), QStringList{QString::fromUtf8("La direccion de e-mail es inválida")});
    // The refused e-mail must keep the contact out of the list altogether. An empty e-mail is
    // accepted, so clearing the box is enough for the second attempt.
    EXPECT_EQ(f->proveedor()->rsContactos()->RecordCount(), 0);
    setText(w, "txtEmailCont", {});
    // Both this note and the contact's name contain a comma. They are read back whole after the
    // save, so a comma taken for a separator on the way would show.
    c<QPlainTextEdit>(w, "txtFecha")->setPlainText(QStringLiteral("Llamar de 9 a 12, sólo martes"));
    click(w, "cmdAgrContac");
    ASSERT_EQ(f->proveedor()->rsContactos()->RecordCount(), 1);
    EXPECT_TRUE(c<QLineEdit>(w, "txtNom")->text().isEmpty());
    // A bank reference leaving the CBU at its "0", a discount, a prize.
    selectId(c<QComboBox>(w, "cboRefBanBanco"), 7);
    setText(w, "txtRefBanSucursal", QStringLiteral("Centro"));
    setText(w, "txtRefBanNroCta", QStringLiteral("4455/1"));
    // The button names say little: in this window Command2 adds the bank reference, Command1 the
    // discount and Command3 the prize, each from the boxes filled just before. The maintenance
    // window uses the same names for other actions.
    click(w, "Command2");
    setText(w, "txtDescripDto", QStringLiteral("Pronto pago"));
    setText(w, "txtDtoDto", QStringLiteral("5,5"));
    click(w, "Command1");
    messages.shown.clear();
    setText(w, "txtDescPremio", QStringLiteral("Meta anual"));
    // With only the description filled in, the prize is refused. The entry is completed below and
    // the same button pressed again, and the count of 1 proves that the refused attempt added no
    // row.
    click(w, "Command3");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("El campo PREMIO es obligatorio")});
    selectId(c<QComboBox>(w, "cboMesPremio"), 3);
    selectId(c<QComboBox>(w, "cboPeriodo"), 6);
    setText(w, "txtMetaPremio", QStringLiteral("15000"));
    setText(w, "txtPremio", QStringLiteral("300"));
    click(w, "Command3");
    ASSERT_EQ(f->proveedor()->rsPremios()->RecordCount(), 1);
    messages.shown.clear();
    click(w, "cmdGuardar");
    const int id = idOf(QStringLiteral("Proveedor Completo"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Proveedor Nro %1 guardado correctamente").arg(id)});
    // Cleared for the next supplier.
    EXPECT_TRUE(f->isVisible());
    // After a new supplier is saved the window stays open and goes back to its starting values:
    // number boxes to "0" rather than empty, and the sub-lists and the city id emptied as well.
    EXPECT_TRUE(c<QLineEdit>(w, "txtNombre")->text().isEmpty());
    EXPECT_EQ(c<QLineEdit>(w, "txtDto")->text(), QStringLiteral("0"));
    EXPECT_EQ(c<QLineEdit>(w, "txtRefBanDescubierto")->text(), QStringLiteral("0"));
    EXPECT_EQ(c<QComboBox>(w, "cboGrupo")->currentText(), QStringLiteral("-- SIN GRUPO --"));
    // Still twelve months: resetting the form must not append a second set to the combo.
    EXPECT_EQ(c<QComboBox>(w, "cboMesPremio")->count(), 12);
    EXPECT_EQ(f->proveedor()->rsContactos()->RecordCount(), 0);
    EXPECT_EQ(f->intCiudadId, 0);

    // A second window reads the supplier back from the database, so the checks below cover both
    // the storing and the loading, not what the first window still had in memory.
    frmProveedorCargar e;
    e.vAccion = 2;
    e.intId = id;
    e.show();
    EXPECT_EQ(c<QLineEdit>(&e, "txtNombre")->text(), QStringLiteral("Proveedor Completo"));
    EXPECT_EQ(c<QLineEdit>(&e, "txtCuit")->text(), QStringLiteral("30-71234567-1"));
    EXPECT_EQ(c<QLineEdit>(&e, "txtCiudad")->text(), QStringLiteral("Rosario"));
    // The province was never chosen by hand; 21 is the one the Rosario row carries in the prepared
    // cities.
    EXPECT_EQ(c<QComboBox>(&e, "cboProv")->currentData().toInt(), 21);
    EXPECT_EQ(e.intCiudadId, 501);
    EXPECT_TRUE(c<QCheckBox>(&e, "chkImportador")->isChecked());
    EXPECT_EQ(c<QComboBox>(&e, "cboMoneda")->currentText(), QStringLiteral("PESOS"));  // stored as no currency
    EXPECT_EQ(c<QLineEdit>(&e, "txtCantDiasVtoFactura")->text(), QStringLiteral("30"));
    EXPECT_EQ(c<QListWidget>(&e, "lstFormasPago")->item(0)->checkState(), Qt::Checked);
    SubRecordTable* contactos = e.proveedor()->rsContactos();
    ASSERT_EQ(contactos->RecordCount(), 1);
    EXPECT_EQ(contactos->value(0, QString::fromUtf8("Observación")).toString(), QStringLiteral("Llamar de 9 a 12, sólo martes"));
    EXPECT_EQ(e.proveedor()->rsReferenciasBancarias()->value(0, QStringLiteral("CBU")).toString(), QStringLiteral("0"));
    SubRecordTable* premios = e.proveedor()->rsPremios();
    ASSERT_EQ(premios->RecordCount(), 1);
    // The combo numbers its months from 1 and its rows from 0, so the month chosen as id 3 is the
    // text at row 2.
    EXPECT_EQ(premios->value(0, QStringLiteral("Mes Inicio")).toString(), c<QComboBox>(&e, "cboMesPremio")->itemText(2));
    EXPECT_EQ(premios->value(0, QString::fromUtf8("Período")).toString(), QStringLiteral("Semestral"));
    // An id above 0 shows that the row came from the database.
    EXPECT_GT(premios->value(0, QStringLiteral("PremioId")).toInt(), 0);
    // Compared as amounts, so a different number of decimals in the loaded text, such as 5,5
    // against 5,50, makes no difference.
    EXPECT_EQ(Currency::fromString(e.proveedor()->rsDtos()->value(0, QStringLiteral("Dto.")).toString()),
              Currency::fromString(QStringLiteral("5,5")));

    // Editing a contact through its row changes it and adds none; saving closes the window.
    auto* grd = c<QTableView>(&e, "grdCont");
    grd->setCurrentIndex(grd->model()->index(0, 0));
    // The signal is emitted directly instead of double-clicking with the mouse, which would need
    // the cell to be on a visible page. The current row is set first, so the handler finds the
    // same row whether it reads the index or the selection.
    emit grd->doubleClicked(grd->model()->index(0, 0));
    EXPECT_EQ(c<QLineEdit>(&e, "txtNom")->text(), QStringLiteral("Pérez, Juan"));
    setText(&e, "txtTelCont", QStringLiteral("4401122"));
    click(&e, "cmdAgrContac");
    EXPECT_EQ(contactos->RecordCount(), 1);
    setText(&e, "txtTel", QStringLiteral("155"));
    messages.shown.clear();
    click(&e, "cmdGuardar");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Proveedor Nro %1 modificado correctamente").arg(id)});
    // Unlike a new entry, which leaves the window open for the next supplier, a saved edit closes
    // it.
    EXPECT_FALSE(e.isVisible());
    // proLocalidad holds the city's id and not its name. It must still be 501 after an edit that
    // only touched telephone numbers.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(proTelefono, '|', proLocalidad) FROM vel_proveedores WHERE proProveedorId = ?"), {id})
                  .toString(),
              QStringLiteral("155|501"));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT conTelefono FROM vel_proveedorcontactos WHERE proProveedorId = ?"), {id}).toString(),
              QStringLiteral("4401122"));
}

TEST_F(FormulariosProveedor, RefusedSavesKeepTheWindowAndWhatWasTyped)
{
    const int id = guardarNuevo(QStringLiteral("Ya Existe"));
    ASSERT_GT(id, 0);
    // A name another supplier has, in a new window and in an edit.
    auto f = nuevoFormulario(QStringLiteral(" Ya Existe "));
    messages.shown.clear();
    click(f.get(), "cmdGuardar");
    // The spaces around the name don't make it a different one: the check finds the stored "Ya
    // Existe". The box still keeps them, since a refused save must not alter what was typed.
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("El nombre de proveedor ya existe")});
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtNombre")->text(), QStringLiteral(" Ya Existe "));
    // The server refuses a login without the right: the message, and the entries stay.
    TestDb::connectAs(QStringLiteral("qvt_prv_nada"), QStringLiteral("clave"));
    // The window opens and its combos fill under this login as well; only the save is refused, so
    // the refusal comes after all the form's own checks have passed.
    auto g = nuevoFormulario(QStringLiteral("Sin Permiso"));
    setText(g.get(), "txtDescripDto", QStringLiteral("Contado"));
    click(g.get(), "Command1");
    messages.shown.clear();
    click(g.get(), "cmdGuardar");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Error al cargar el proveedor: No tiene permiso para esta operación")});
    EXPECT_EQ(messages.shown.front().icon, vbInformation);
    EXPECT_EQ(c<QLineEdit>(g.get(), "txtNombre")->text(), QStringLiteral("Sin Permiso"));
    // The discount row was added in the window and never stored. It has to survive the refusal, or
    // the user would have to enter it again after getting the right.
    EXPECT_EQ(g->proveedor()->rsDtos()->RecordCount(), 1);
    EXPECT_EQ(g->intCiudadId, 501);
    frmProveedorCargar e;
    e.vAccion = 2;
    e.intId = id;
    e.show();
    messages.shown.clear();
    click(&e, "cmdGuardar");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Error al editar el proveedor: No tiene permiso para esta operación")});
    EXPECT_EQ(messages.shown.front().icon, vbInformation);
    EXPECT_TRUE(e.isVisible());
}

TEST_F(FormulariosProveedor, DeleteShowsTheFirstGuardAndReadsTheServersAnswer)
{
    const int pedido = guardarNuevo(QStringLiteral("Con Pedido")), producto = guardarNuevo(QStringLiteral("Con Producto")),
              libre = guardarNuevo(QStringLiteral("Libre"));
    // An id is 0 when its save failed, so the product is above 0 only if all three suppliers were
    // stored.
    ASSERT_GT(pedido * producto * libre, 0);
    Connection& a = TestDb::admin();
    // The order and the product link below point to rows that need not exist, so the key checks
    // are off while they are inserted. The setting lasts for the whole session, and the admin
    // connection is used by later tests, so it has to be switched on again straight after.
    a.executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_ordencompra (proProveedorId, odcFecha, sucSucursalId) VALUES (%1, CURDATE(), 1)").arg(pedido));
    a.executeStatement(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId) VALUES (1, %1)").arg(producto));
    a.executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // The stock adjustments' supplier, which a system parameter names.
    const int ajuste = TestDb::scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'ID_PROVEEDOR_AJUSTE_STOCK'")).toInt();
    // Without this supplier the case below would try to delete id 0 and prove nothing about the
    // guard.
    ASSERT_GT(ajuste, 0);
    struct Case {
        int id;
        QString message;
        bool closes;
    };
    // The order has a message of its own, the product link gets the general one and the parameter
    // a third. The supplier with nothing attached comes last and is the only one whose window
    // closes.
    const QList<Case> cases = {
        {pedido, QStringLiteral("No se puede eliminar el proveedor porque posee notas de pedido cargadas"), false},
        {producto, QStringLiteral("No se puede eliminar el proveedor porque posee datos relacionados"), false},
        {ajuste, QStringLiteral("No se puede eliminar el proveedor porque un parámetro del sistema lo utiliza "
                                "(por ejemplo, el proveedor de los ajustes de stock)"), false},
        {libre, QString::fromUtf8("El proveedor se eliminó exitosamente"), true},
    };
    for (const Case& k : cases) {
        frmProveedorCargar f;
        f.vAccion = 3;
        f.intId = k.id;
        f.show();
        // In delete mode the entry can be looked at but not changed: the save button is hidden and
        // the frame with the fields is disabled.
        EXPECT_FALSE(c(&f, "cmdGuardar")->isVisible());
        EXPECT_FALSE(c(&f, "Frame1")->isEnabled());
        messages.shown.clear();
        click(&f, "cmdEliminar");
        EXPECT_EQ(texts(messages), QStringList{k.message});
        EXPECT_EQ(f.isVisible(), !k.closes);
    }
    EXPECT_EQ(idOf(QStringLiteral("Libre")), 0);
    EXPECT_GT(idOf(QStringLiteral("Con Producto")), 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores WHERE proProveedorId = ?"), {ajuste}).toInt(), 1);
}

TEST_F(FormulariosProveedor, SearchChoosesByCodeAndOpensTheModesWindows)
{
    const int id = guardarNuevo(QStringLiteral("Buscado Uno"));
    ASSERT_GT(id, 0);
    // The text begins with " and " because it is meant to follow another condition. An id of 0
    // stands for "no choice" and leaves its part out, so two zeros give an empty text.
    EXPECT_EQ(frmProveedorBuscar::formulaPendientes(12, 3),
              QStringLiteral(" and {vel_proveedores.proProveedorId} = 12 and {vel_ordencompra.sucSucursalId} = 3"));
    EXPECT_EQ(frmProveedorBuscar::formulaPendientes(0, 0), QString());

    frmProveedorBuscar b;
    b.vAccion = 2;
    b.show();
    // Focus only moves inside the active window. The code box is judged when it loses the focus,
    // so without this line the steps below would not trigger the lookup.
    QApplication::setActiveWindow(&b);
    EXPECT_TRUE(c(&b, "cmdEditar")->isVisible());
    EXPECT_FALSE(c(&b, "cboSucursal")->isVisible());
    messages.shown.clear();
    click(&b, "cmdEditar");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("El campo PROVEEDOR es obligatorio")});
    auto* codigo = c<QLineEdit>(&b, "txtCodigo");
    // Text that is no number and a number no supplier has end the same way: the code returns to 0
    // and no supplier stays chosen.
    for (const QString& t : {QStringLiteral("abc"), QStringLiteral("999999")}) {
        codigo->setFocus();
        codigo->setText(t);
        c<QLineEdit>(&b, "txtBuscar")->setFocus();
        EXPECT_EQ(codigo->text(), QStringLiteral("0"));
        EXPECT_EQ(c<QComboBox>(&b, "cboProveedor")->currentIndex(), -1);
    }
    codigo->setFocus();
    codigo->setText(QString::number(id));
    c<QLineEdit>(&b, "txtBuscar")->setFocus();
    EXPECT_EQ(c<QComboBox>(&b, "cboProveedor")->currentData().toInt(), id);
    // The type-ahead fills the grid; the row selected is the supplier "Editar" edits.
    QTest::keyClicks(c<QLineEdit>(&b, "txtBuscar"), QStringLiteral("Buscado"));
    auto* grid = c<QTableView>(&b, "grdProd");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // The choice made through the code is removed first; otherwise the combo would already show
    // the supplier and the check on the grid's row would pass by itself.
    c<QComboBox>(&b, "cboProveedor")->setCurrentIndex(-1);
    grid->selectRow(0);
    EXPECT_EQ(c<QComboBox>(&b, "cboProveedor")->currentData().toInt(), id);
    int abierto = -1, modo = -1;
    // The runner takes the place of the dialog's own event loop, so the test doesn't block, and
    // notes what the window was given before it would open. The starting values of -1 would show
    // that it never ran.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        ASSERT_EQ(w->objectName(), QStringLiteral("frmProveedorCargar"));
        abierto = w->property("intId").toInt();
        modo = w->property("vAccion").toInt();
    });
    click(&b, "cmdEditar");
    EXPECT_EQ(abierto, id);
    EXPECT_EQ(modo, 2);

    // The pending purchase-order report: optional supplier and branch, the summary variant.
    frmProveedorBuscar p;
    p.vAccion = 4;
    p.rptName = QStringLiteral("rptCompraOrdenDeCompraPendientes.rpt");
    p.show();
    EXPECT_TRUE(c(&p, "Check1")->isVisible());
    EXPECT_TRUE(c(&p, "cboSucursal")->isVisible());
    EXPECT_EQ(c<QComboBox>(&p, "cboSucursal")->currentText(), QStringLiteral("-- TODAS LAS SUCURSALES --"));
    QString formula, reporte, titulo;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        ASSERT_EQ(w->objectName(), QStringLiteral("frmAppShowReportById"));
        formula = w->property("strSelectFormula").toString();
        reporte = w->property("strReportName").toString();
        titulo = w->property("strFormCaption").toString();
    });
    click(&p, "cmdImprimir");
    // With no supplier and the entry for all branches, the filter is empty. That alone would also
    // hold if no report had opened; the report name checked next proves that one did.
    EXPECT_EQ(formula, QString());
    EXPECT_EQ(reporte, QStringLiteral("rptCompraOrdenDeCompraPendientes.rpt"));
    EXPECT_EQ(titulo, QStringLiteral("Productos Pendientes"));
    selectId(c<QComboBox>(&p, "cboProveedor"), id);
    selectId(c<QComboBox>(&p, "cboSucursal"), 1);
    c<QCheckBox>(&p, "Check1")->setChecked(true);
    // While "Resumido" is ticked the search boxes do not search.
    const int filas = c<QTableView>(&p, "grdProd")->model()->rowCount();
    QTest::keyClicks(c<QLineEdit>(&p, "txtBuscar"), QStringLiteral("Buscado"));
    EXPECT_EQ(c<QTableView>(&p, "grdProd")->model()->rowCount(), filas);
    click(&p, "cmdImprimir");
    EXPECT_EQ(formula, frmProveedorBuscar::formulaPendientes(id, 1));
    // The tick changes the report file, while the supplier and branch filter is built in the same
    // way for both.
    EXPECT_EQ(reporte, QStringLiteral("rptCompraOrdenDeCompraPendienteResumido.rpt"));
}

TEST_F(FormulariosProveedor, GroupsAndDescriptionsThroughTheirDialogs)
{
    frmHerrProveeMantenimiento m;
    m.show();
    auto* grupos = c<QListWidget>(&m, "lstGrupos");
    auto* formas = c<QListWidget>(&m, "lstFormasPago");
    // New group: named, stored, the list refilled with nothing selected; left with "Salir": silence.
    auto dialogo = [](const QString& nombre, const char* boton) {
        // Plays the user's part in the small name dialog: fills in the name, if one is given, and
        // presses a button. The name is captured by value because the runner is called later, when
        // this helper's argument no longer exists.
        WindowRegistry::instance().setModalRunner([nombre, boton](QWidget* w) {
            ASSERT_EQ(w->objectName(), QStringLiteral("frmHerrCargarValor"));
            if (!nombre.isNull()) c<QLineEdit>(w, "txtNombre")->setText(nombre);
            click(w, boton);
        });
    };
    dialogo(QStringLiteral("Eléctricos"), "cmdGuardar");
    click(&m, "Command5");
    ASSERT_EQ(grupos->count(), 1);
    EXPECT_EQ(grupos->currentRow(), -1);
    dialogo(QStringLiteral("Eléctricos"), "cmdGuardar");
    click(&m, "Command5");
    dialogo(QStringLiteral("Otro"), "cmdSalir");
    click(&m, "Command5");
    // One message for three openings: storing the new name and leaving with "Salir" are silent,
    // and only the repeated name speaks. The "Otro" typed before leaving must not be stored.
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("El grupo ya existe")});
    EXPECT_EQ(grupos->count(), 1);
    messages.shown.clear();
    click(&m, "Command2");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Seleccione un grupo para editar")});
    // Rename (the dialog shows the stored name), then a group in use refuses its delete.
    grupos->setCurrentRow(0);
    WindowRegistry::instance().setModalRunner([](QWidget* w) {
        EXPECT_EQ(c<QLineEdit>(w, "txtNombre")->text(), QStringLiteral("Eléctricos"));
        EXPECT_TRUE(c<QPushButton>(w, "cmdLimpiar")->isHidden()); // no button without an action
        c<QLineEdit>(w, "txtNombre")->setText(QStringLiteral("Electricidad"));
        click(w, "cmdGuardar");
    });
    click(&m, "Command2");
    EXPECT_EQ(grupos->item(0)->text(), QStringLiteral("Electricidad"));
    const int grupo = grupos->item(0)->data(Qt::UserRole).toInt();
    // Puts a supplier in the group directly in the database, so that the delete below has
    // something to run into.
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre, gprGrupoId) VALUES ('En grupo', %1)").arg(grupo));
    grupos->setCurrentRow(0);
    messages.shown.clear();
    // A null name leaves the dialog's box alone, so only the delete button is pressed. The runner
    // stays installed for the second attempt, which succeeds once the supplier is gone.
    dialogo(QString(), "cmdEliminar");
    click(&m, "Command1");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Error al eliminar el grupo")});
    TestDb::admin().executeStatement(QStringLiteral("DELETE FROM vel_proveedores WHERE proNombre = 'En grupo'"));
    grupos->setCurrentRow(0);
    messages.shown.clear();
    click(&m, "Command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(grupos->count(), 0);

    // Three descriptions in one opening of the dialog; the first is selected afterwards.
    WindowRegistry::instance().setModalRunner([](QWidget* w) {
        ASSERT_EQ(w->objectName(), QStringLiteral("frmProveedorCargarFormaPago"));
        // The dialog stays open after each save, so the three descriptions go in one after the
        // other within a single run of the runner.
        for (const char* t : {"Cheque a 30 días", "Transferencia", "Efectivo contra entrega"}) {
            c<QLineEdit>(w, "txtNombre")->setText(QString::fromUtf8(t));
            click(w, "cmdGuardar");
        }
    });
    click(&m, "Command4");
    ASSERT_EQ(formas->count(), 3);
    EXPECT_EQ(formas->currentRow(), 0);
    // Delete after the question; a description a supplier uses stays.
    const int usada = formas->item(1)->data(Qt::UserRole).toInt();
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre, dcpDescPagoId) VALUES ('Paga así', %1)").arg(usada));
    formas->setCurrentRow(1);
    // The answer stays in force for both deletes. The question is answered yes each time, so the
    // first description remains because it is in use and not because the delete was called off.
    messages.answer = vbYes;
    click(&m, "Command7");
    EXPECT_EQ(formas->count(), 3);
    formas->setCurrentRow(0);
    click(&m, "Command7");
    EXPECT_EQ(formas->count(), 2);
    TestDb::admin().executeStatement(QStringLiteral("DELETE FROM vel_proveedores WHERE proNombre = 'Paga así'"));
}

} // namespace

// A city not yet loaded does not keep a supplier from being finished: typed and not chosen from
// the list, the save asks whether to store the supplier without it, and says so when it does;
// a city chosen and then typed over is not stored under the old city's id.
// The days and the discounts take what is one or say why not, in words: "2,5" days is not rounded
// to 2, a discount "5x" is not dropped without a word.
TEST_F(FormulariosProveedor, DaysAndDiscountsThatAreNotOneAreRefusedInWords)
{
    const QString nombre = QStringLiteral("Dias Tecleados");
    auto f = nuevoFormulario(nombre);
    auto* dias = c<QLineEdit>(f.get(), "txtCantDiasVtoFactura");
    dias->setText(QStringLiteral("2,5"));
    messages.shown.clear();
    click(f.get(), "cmdGuardar");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Cant. de Días Vto Factura: ingrese un número entero")});
    EXPECT_EQ(idOf(nombre), 0);
    EXPECT_EQ(dias->text(), QStringLiteral("2,5"));

    setText(f.get(), "txtDescripDto", QStringLiteral("Contado"));
    setText(f.get(), "txtDtoDto", QStringLiteral("5x"));
    messages.shown.clear();
    click(f.get(), "Command1");
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Dto.: ingrese un número, por ejemplo 1.234,56")});
    // The refused discount is not added to the list, not even with a value of 0.
    EXPECT_EQ(f->proveedor()->rsDtos()->RecordCount(), 0);

    // With the days corrected the same window saves, so an earlier refusal leaves nothing behind
    // that blocks it.
    dias->setText(QStringLiteral("30"));
    setText(f.get(), "txtDtoDto", QStringLiteral("0"));
    messages.shown.clear();
    click(f.get(), "cmdGuardar");
    const int id = idOf(nombre);
    ASSERT_GT(id, 0) << texts(messages).join(QLatin1Char('|')).toStdString();
}

// Once a city is taken from the list, the keys that only move about in the city and postal-code
// boxes open no list over the fields below.
TEST_F(FormulariosProveedor, NoCityListOpensOnceACityIsTaken)
{
    frmProveedorCargar f;
    f.vAccion = 1;
    f.show();
    QApplication::setActiveWindow(&f);
    auto* ciudad = c<QLineEdit>(&f, "txtCiudad");
    auto* nombres = c<QListWidget>(&f, "txtCiudadLista");
    auto* codigos = c<QListWidget>(&f, "lstCodPostal");
    ciudad->setFocus();
    // Of the two cities the fixture stores only Córdoba contains "rd". The Down key goes from the
    // box into the open list, and Return there takes the city and fills in its postal code.
    QTest::keyClicks(ciudad, QStringLiteral("rd"));
    ASSERT_TRUE(nombres->isVisible());
    QTest::keyClick(ciudad, Qt::Key_Down);
    QTest::keyClick(nombres, Qt::Key_Return);
    EXPECT_EQ(f.intCiudadId, 502);
    EXPECT_EQ(c<QLineEdit>(&f, "txtCp")->text(), QStringLiteral("5000"));
    // Each key is sent to both boxes and both lists are checked after it, as either box could open
    // a list of its own.
    for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_Shift}) {
        QTest::keyClick(ciudad, k);
        QTest::keyClick(c<QLineEdit>(&f, "txtCp"), k);
        EXPECT_FALSE(nombres->isVisible()) << k;
        EXPECT_FALSE(codigos->isVisible()) << k;
    }
}

TEST_F(FormulariosProveedor, ACityNotInTheListLetsTheSupplierBeSavedWithoutIt)
{
    struct Caso {
        const char* nombre;
        bool elegida;  // Rosario chosen before the typing
    } casos[] = {{"Sin Ciudad Cargada", false}, {"Ciudad Tipeada Encima", true}};
    for (const Caso& k : casos) {
        const QString nombre = QString::fromLatin1(k.nombre);
        auto f = nuevoFormulario(nombre);
        // nuevoFormulario has already chosen city 501. The first case removes it, to stand for a
        // city never chosen; the second keeps it, so that the text typed next no longer belongs to
        // the id held.
        if (!k.elegida) f->intCiudadId = 0;
        setText(f.get(), "txtCiudad", QStringLiteral("Villa Nueva del Sur"));
        // Answering no must cancel the whole save: nothing is stored and the typed city stays,
        // which lets the same window be saved again below with a yes.
        messages.answer = vbNo;
        messages.shown.clear();
        click(f.get(), "cmdGuardar");
        ASSERT_EQ(messages.shown.size(), 1u) << k.nombre;
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("La ciudad \"Villa Nueva del Sur\" no se eligió de la lista")))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(idOf(nombre), 0) << k.nombre;
        EXPECT_EQ(c<QLineEdit>(f.get(), "txtCiudad")->text(), QStringLiteral("Villa Nueva del Sur"));
        messages.answer = vbYes;
        messages.shown.clear();
        click(f.get(), "cmdGuardar");
        const int id = idOf(nombre);
        ASSERT_GT(id, 0) << k.nombre;
        // The question comes first in the list, so the result of the save is the last text.
        EXPECT_EQ(texts(messages).last(), QStringLiteral("Proveedor Nro %1 guardado correctamente (sin ciudad)").arg(id));
        // NULL and not 501: in the second case this is what shows that the old city's id was
        // dropped.
        EXPECT_TRUE(TestDb::scalar(QStringLiteral("SELECT proLocalidad FROM vel_proveedores WHERE proProveedorId = ?"), {id}).isNull());
    }
    // A city chosen from the list is stored without a question.
    messages.shown.clear();
    const int id = guardarNuevo(QStringLiteral("Con Ciudad Elegida"));
    ASSERT_GT(id, 0);
    // The answer is still yes from the loop, so a question would pass unnoticed in the result; the
    // exact list of messages is what shows that none was asked.
    EXPECT_EQ(texts(messages), QStringList{QStringLiteral("Proveedor Nro %1 guardado correctamente").arg(id)});
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT proLocalidad FROM vel_proveedores WHERE proProveedorId = ?"), {id}).toInt(), 501);
}

// "2x" typed into the days and the discount (the keys behind the refused letter go to its
// message): the entry is refused whole and each box keeps the 0 it held, never the 2 typed before
// the letter. "Guardar" then stores the supplier with what the boxes show, without refusing them
// again; an entry typed over them after the refusal is judged afresh and stored.
TEST_F(FormulariosProveedor, ARefused2xLeavesWhatTheBoxShowsAndIsForgottenByTheNextEntry)
{
    // next is what the user does after the refusal: nothing in the first case, a new entry over
    // the selected text in the second. The two numbers are what the database must then hold for
    // the days and the discount.
    const struct {
        const char* nombre;
        std::function<void(QLineEdit*)> next;
        int dias;
        int dto;
    } casos[] = {
        {"Proveedor Refusado", [](QLineEdit*) {}, 0, 0},
        {"Proveedor Retecleado", [](QLineEdit* b) { b->selectAll(); QTest::keyClicks(b, QStringLiteral("3")); }, 3, 3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto f = nuevoFormulario(QString::fromLatin1(k.nombre));
        QApplication::setActiveWindow(f.get());
        for (const char* name : {"txtCantDiasVtoFactura", "txtDto"}) {
            SCOPED_TRACE(name);
            auto* box = c<QLineEdit>(f.get(), name);
            ASSERT_EQ(box->text(), QStringLiteral("0"));
            box->setFocus(Qt::TabFocusReason);
            asentar();
            // Selecting the 0 makes the typed keys replace it. Otherwise they would be added to
            // it, and the check that the box returns to 0 would say less.
            box->selectAll();
            messages.shown.clear();
            qvtest::typeKeysUntilAMessage(box, QStringLiteral("2x5"), messages);
            asentar();
            // Exactly one message: moving the focus and settling the events afterwards must not
            // refuse the same entry a second time.
            ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
            EXPECT_EQ(box->text(), QStringLiteral("0"));
            k.next(box);
        }
        messages.shown.clear();
        QTest::mouseClick(c<QPushButton>(f.get(), "cmdGuardar"), Qt::LeftButton);
        asentar();
        // Gives an empty list unless exactly one supplier has the name, so the size check below
        // catches both a save that was refused and one that was stored twice.
        const QVariantList fila = [&] {
            const auto rs = TestDb::admin().query(
                QStringLiteral("SELECT proCantDiasFacturas, proDto FROM vel_proveedores WHERE proNombre = ?"), {QString::fromLatin1(k.nombre)});
            return rs.RecordCount() == 1 ? QVariantList{rs.at(0, 0), rs.at(0, 1)} : QVariantList{};
        }();
        ASSERT_EQ(fila.size(), 2) << messages.said();
        EXPECT_EQ(fila[0].toInt(), k.dias);
        EXPECT_EQ(fila[1].toDouble(), k.dto);
        // The refusals for days and for amounts both contain "ingrese", so this one word is enough
        // to show that the save did not bring up either of them again.
        for (const auto& m : messages.shown) EXPECT_FALSE(m.text.contains(QStringLiteral("ingrese"))) << m.text.toStdString();
    }
}
