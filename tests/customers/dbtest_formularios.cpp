// The customer windows offscreen against the server: the entry form's modes, its save checks in
// order with their messages, sub-record editing, deletion, the city lookup, and the search
// window handing a customer back to the form that opened it.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "customers/frmClientesBuscar.h"
#include "customers/frmClientesCargar.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

// Works the customer entry form and the search window through controls found by object name, and
// judges them by the messages recorded, by whether the window is still visible and by the row in
// vel_clientes. The suite prepares the logins and registers the windows once; each test starts as
// qvt_cli_admin, and some change login midway to show what a role is refused. vAccion picks the
// form's mode and is set before show wherever the layout depends on it. Many tests start from
// nuevoFormulario, which is valid as it stands, and change what they are about. Stored customers
// stay for later tests, so names differ and idOf finds them again.
void prepareCustomerLogins(); // dbtest_clientes.cpp

namespace {

// ADD_FAILURE, unlike ASSERT, may be used in a function that returns a value. It logs the missing
// name before the caller gets the null pointer. The default type is enough for checks of visible
// or enabled.
template <class T = QWidget>
T* c(QWidget* f, const char* name)
{
    T* w = f->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no control " << name;
    return w;
}

// Chooses by the item's data, so the tests do not depend on the order of the list. A failed ASSERT
// leaves only this function; the calling test goes on.
void selectId(QComboBox* cbo, int id)
{
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << cbo->objectName().toStdString() << " has no item " << id;
    cbo->setCurrentIndex(i);
}

// Sends real mouse events, so a disabled button does not react, as it would not for a user.
void click(QWidget* f, const char* button) { QTest::mouseClick(c<QPushButton>(f, button), Qt::LeftButton); }

class Formularios : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prepareCustomerLogins();
        // The registry is shared by the whole process, so what another suite left in it is removed
        // before the windows are registered.
        WindowRegistry::instance().clear();
        registerAllWindows();
    }
    // Needed before each test, because those that change to qvt_cli_vend or qvt_cli_cred do not
    // change back.
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_cli_admin"), QStringLiteral("clave")); }
    // The runners hold references to a test's local variables, so none may outlive its test.
    void TearDown() override { WindowRegistry::instance().setModalRunner(nullptr); }

    // A new-customer form filled with a valid customer (CUIT 20-12345678-6, city Rosario).
    std::unique_ptr<frmClientesCargar> nuevoFormulario(const QString& nombre)
    {
        auto f = std::make_unique<frmClientesCargar>();
        // Set before show, which loads the defaults of the mode; the boxes are filled after it, or
        // the defaults could replace what was typed.
        f->vAccion = 1;
        f->show();
        c<QLineEdit>(f.get(), "txtNombre")->setText(nombre);
        selectId(c<QComboBox>(f.get(), "cboIdentCliente"), 80);
        // The last digit is a check digit. The first ten times 5,4,3,2,7,6,5,4,3,2 add up to 148,
        // which leaves 5 when divided by 11, and 11 - 5 = 6.
        c<QLineEdit>(f.get(), "txtCuit")->setText(QStringLiteral("20123456786"));
        c<QLineEdit>(f.get(), "txtDir")->setText(QStringLiteral("Mitre 100"));
        selectId(c<QComboBox>(f.get(), "cboCondIva"), 1);
        f->setCiudad(501);
        return f;
    }
    // MAX over no rows is null and IFNULL makes it 0, so 0 means not stored. For a repeated name
    // the newest id is returned.
    int idOf(const QString& nombre)
    {
        return TestDb::scalar(QStringLiteral("SELECT IFNULL(MAX(cliClienteId), 0) FROM vel_clientes WHERE cliNombre = ?"), {nombre}).toInt();
    }
    qvtest::MessageRecorder messages;
};

// Nothing is chosen after show, so these values come from mode 1 itself. The commission percentage
// and list start locked because DE LISTA uses neither; types 2 and 3, tested further down, open
// them.
TEST_F(Formularios, NewCustomerModeStartsOnTheDefaults)
{
    frmClientesCargar f;
    f.vAccion = 1;
    f.show();
    EXPECT_EQ(c<QComboBox>(&f, "cboZona")->currentData().toInt(), 1);
    EXPECT_EQ(c<QComboBox>(&f, "cboVendedor")->currentData().toInt(), 2);
    EXPECT_EQ(c<QComboBox>(&f, "cboTransporte")->currentData().toInt(), 2);
    EXPECT_EQ(c<QComboBox>(&f, "cboLista")->currentData().toInt(), 1);
    EXPECT_EQ(c<QComboBox>(&f, "cboListaNueva")->currentData().toInt(), 1);
    EXPECT_EQ(c<QComboBox>(&f, "cboFormaCobro")->currentData().toInt(), 1);
    EXPECT_EQ(c<QComboBox>(&f, "cboTipoCom")->currentText(), QStringLiteral("DE LISTA"));
    EXPECT_FALSE(c(&f, "txtPorcenCom")->isEnabled());
    EXPECT_FALSE(c(&f, "cboListaCom")->isEnabled());
    EXPECT_FALSE(c(&f, "cboLista")->isEnabled());
    EXPECT_FALSE(c(&f, "txtLimiteCredito")->isEnabled());
    // The requested limit is open to whoever enters the customer, while the granted one above is
    // locked.
    EXPECT_TRUE(c(&f, "txtLimiteCreditoPedido")->isEnabled());
    EXPECT_EQ(c<QLineEdit>(&f, "txtCliEstado")->text(), QStringLiteral("PENDIENTE DE AUTORIZAR"));
    EXPECT_EQ(c<QLineEdit>(&f, "cliClienteComisionId")->text(), QStringLiteral("0"));
    EXPECT_TRUE(c(&f, "frmPersona")->isVisible());
    EXPECT_FALSE(c(&f, "cmdEliminar")->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Formularios, SaveChecksRunInOrderWithTheirMessages)
{
    // spoil damages one field of a valid form. messages holds the full list expected, in order,
    // because the missing city gives two.
    struct Case {
        const char* what;
        std::function<void(QWidget*)> spoil;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"blank name", [](QWidget* f) { c<QLineEdit>(f, "txtNombre")->setText(QStringLiteral("   ")); },
         {QStringLiteral("El campo NOMBRE es obligatorio")}},
        {"no identification type", [](QWidget* f) { c<QComboBox>(f, "cboIdentCliente")->setCurrentIndex(-1); },
         {QStringLiteral("El campo TIPO DOC es obligatorio")}},
        {"CUIT of ten digits", [](QWidget* f) { c<QLineEdit>(f, "txtCuit")->setText(QStringLiteral("2012345678")); },
         {QStringLiteral("No estan todos los digitos. ")}},
        {"CUIL with a wrong check digit",
         [](QWidget* f) {
             selectId(c<QComboBox>(f, "cboIdentCliente"), 86);
             // The digits are those of the valid number, so the same sum gives 6 where 0 was
             // typed, and the message offers 20-12345678-6. The hyphens are accepted as typed.
             c<QLineEdit>(f, "txtCuit")->setText(QStringLiteral("20-12345678-0"));
         },
         {QStringLiteral("El CUIT ingresado es incorrecto. Verifíquelo e intente nuevamente.\r\rCUIT Ingresado: "
                         "20-12345678-0\rCUIT Estimativo: 20-12345678-6")}},
        {"bad e-mail", [](QWidget* f) { c<QLineEdit>(f, "txtEmail")->setText(QStringLiteral("ana@@x")); },
         {QStringLiteral("La direccion de e-mail es inválida")}},
        {"no city", [](QWidget* f) { static_cast<frmClientesCargar*>(f)->intCiudadId = 0; },
         {QStringLiteral("El campo CIUDAD es obligatorio"),
          QStringLiteral("Elija la ciudad escribiendo su nombre o su código postal. Las ciudades se cargan en "
                         "Herramientas > Mantenimiento > Sistema.")}},
        {"blank address", [](QWidget* f) { c<QLineEdit>(f, "txtDir")->clear(); },
         {QStringLiteral("El campo DIRECCIÓN es obligatorio")}},
        {"document type the VAT condition refuses", [](QWidget* f) {
             selectId(c<QComboBox>(f, "cboIdentCliente"), 96);
             // Eight digits suit this document type, so the number itself raises no message and
             // the refusal comes from the type against VAT condition 1.
             c<QLineEdit>(f, "txtCuit")->setText(QStringLiteral("30111222"));
         },
         {QStringLiteral("Tipo Doc Incorrecto")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new form for each case, so damage from one does not reach the next.
        auto f = nuevoFormulario(QStringLiteral("Rechazado"));
        k.spoil(f.get());
        messages.shown.clear();
        click(f.get(), "cmdGuardar");
        QStringList shown;
        for (const auto& m : messages.shown) shown << m.text;
        // Comparing whole lists also shows that the save stops at the first check that fails, with
        // no later message added.
        EXPECT_EQ(shown, k.messages);
        EXPECT_EQ(idOf(QStringLiteral("Rechazado")), 0);
        EXPECT_TRUE(f->isVisible());
    }
    // A wrong CUIT is said once and stays as typed, to be mended.
    auto f = nuevoFormulario(QStringLiteral("Rechazado"));
    c<QLineEdit>(f.get(), "txtCuit")->setText(QStringLiteral("2012345678"));
    click(f.get(), "cmdGuardar");
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtCuit")->text(), QStringLiteral("2012345678"));
}

TEST_F(Formularios, NewCustomerIsStoredAndTheFormIsReadyForTheNext)
{
    auto f = nuevoFormulario(QStringLiteral("Casa Ñandú"));
    // The decimal comma is read as such: 1500,5 is found below as 1500.5000 in cliDeudaMaxima, and
    // the 45 days in cliPlazoDias. The document number, typed as eleven digits, is stored with its
    // hyphens.
    c<QLineEdit>(f.get(), "txtLimiteCreditoPedido")->setText(QStringLiteral("1500,5"));
    c<QLineEdit>(f.get(), "txtPlazoPedido")->setText(QStringLiteral("45"));
    c<QLineEdit>(f.get(), "txtNom")->setText(QStringLiteral("Luis"));
    c<QLineEdit>(f.get(), "txtCargo")->setText(QStringLiteral("Compras"));
    c<QLineEdit>(f.get(), "txtTelCont")->setText(QStringLiteral("341"));
    click(f.get(), "cmdAgrContac");
    // The contact is so far only in the form's own table; its row in vel_clientecontactos is
    // looked for after the save.
    EXPECT_EQ(f->cliente()->rsContactos()->RecordCount(), 1);
    click(f.get(), "cmdGuardar");
    const int id = idOf(QStringLiteral("Casa Ñandú"));
    ASSERT_GT(id, 0) << (messages.shown.empty() ? std::string() : messages.shown[0].text.toStdString());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(cliCuit, '|', cliDeudaMaxima, '|', cliPlazoDias, '|', cddCiudadId) "
                                            "FROM vel_clientes WHERE cliClienteId = ?"), {id}).toString(),
              QStringLiteral("20-12345678-6|1500.5000|45|501"));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientecontactos WHERE cliClienteId = ?"), {id}).toInt(), 1);
    // In mode 1 a save empties the form instead of closing it. The contacts and the city must go
    // too, or the next customer would inherit them.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(c<QLineEdit>(f.get(), "txtNombre")->text().isEmpty());
    EXPECT_EQ(f->cliente()->rsContactos()->RecordCount(), 0);
    EXPECT_EQ(f->intCiudadId, 0);
    // The same name again is refused before the store.
    auto g = nuevoFormulario(QStringLiteral("Casa Ñandú"));
    messages.shown.clear();
    click(g.get(), "cmdGuardar");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El nombre de cliente ya existe"));
}

TEST_F(Formularios, EditModeLoadsAndAFailedUpdateKeepsTheEdits)
{
    // Created as administrator, so that the login change below affects only the editing.
    auto alta = nuevoFormulario(QStringLiteral("Para editar"));
    click(alta.get(), "cmdGuardar");
    const int id = idOf(QStringLiteral("Para editar"));
    ASSERT_GT(id, 0);

    TestDb::connectAs(QStringLiteral("qvt_cli_vend"), QStringLiteral("clave"));
    frmClientesCargar f;
    f.vAccion = 2;
    // Must be set before show, which loads the customer with this id.
    f.intClienteId = id;
    f.show();
    EXPECT_EQ(c<QLineEdit>(&f, "txtNombre")->text(), QStringLiteral("Para editar"));
    EXPECT_EQ(c<QLineEdit>(&f, "txtCiudad")->text(), QStringLiteral("Rosario"));
    EXPECT_EQ(c<QLineEdit>(&f, "txtCp")->text(), QStringLiteral("2000"));
    EXPECT_EQ(f.intCiudadId, 501);
    EXPECT_FALSE(c(&f, "cboLista")->isEnabled());
    // Raising the credit limit needs the credit role: refused, the form stays with the edits.
    c<QLineEdit>(&f, "txtLimiteCredito")->setText(QStringLiteral("99999"));
    c<QLineEdit>(&f, "txtDir")->setText(QStringLiteral("Nueva 1"));
    messages.shown.clear();
    click(&f, "cmdGuardar");
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the start is compared; the rest of the server's wording is left free.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Error al editar el cliente: No tiene permiso")));
    EXPECT_TRUE(f.isVisible());
    // A refused update must not reload the form, or the user would lose the address just typed.
    EXPECT_EQ(c<QLineEdit>(&f, "txtDir")->text(), QStringLiteral("Nueva 1"));
    // Without the limit change the same user saves, and the form closes.
    c<QLineEdit>(&f, "txtLimiteCredito")->setText(QStringLiteral("0"));
    // The same form is saved again with the new address still in it. The customer was created
    // without a requested limit, so 0 does not raise anything.
    click(&f, "cmdGuardar");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT cliDireccion FROM vel_clientes WHERE cliClienteId = ?"), {id}).toString(),
              QStringLiteral("Nueva 1"));
}

TEST_F(Formularios, DeleteModeReportsWhatTheServerAnswered)
{
    auto a = nuevoFormulario(QStringLiteral("Comisionista X"));
    click(a.get(), "cmdGuardar");
    const int usado = idOf(QStringLiteral("Comisionista X"));
    auto b = nuevoFormulario(QStringLiteral("Comitente X"));
    c<QLineEdit>(b.get(), "txtCuit")->setText(QStringLiteral("20123456786"));
    // Makes the second customer refer to the first, which is what blocks the first one's deletion
    // below. The setter also fills the name and city boxes that are checked next.
    b->setClienteComision(usado);
    EXPECT_EQ(c<QLineEdit>(b.get(), "txtNombreCom")->text(), QStringLiteral("Comisionista X"));
    EXPECT_EQ(c<QLineEdit>(b.get(), "txtCiudadCom")->text(), QStringLiteral("Rosario"));
    click(b.get(), "cmdGuardar");
    ASSERT_GT(idOf(QStringLiteral("Comitente X")), 0);

    frmClientesCargar f;
    // Mode 3 shows the customer for deletion: the delete button replaces the save button and the
    // fields are locked.
    f.vAccion = 3;
    f.intClienteId = usado;
    f.show();
    EXPECT_TRUE(c(&f, "cmdEliminar")->isVisible());
    EXPECT_FALSE(c(&f, "cmdGuardar")->isVisible());
    EXPECT_FALSE(c(&f, "frmPersona")->isEnabled());
    messages.shown.clear();
    click(&f, "cmdEliminar");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No se puede eliminar el cliente porque otros comprobantes o registros lo utilizan"));
    EXPECT_TRUE(f.isVisible());
    // The message alone would not prove the refusal, so the row is looked up again.
    EXPECT_EQ(idOf(QStringLiteral("Comisionista X")), usado);

    frmClientesCargar g;
    g.vAccion = 3;
    // Nothing refers to this customer, so the deletion goes through and the form closes. It has to
    // come second: without this row the first deletion would have nothing to stop it.
    g.intClienteId = idOf(QStringLiteral("Comitente X"));
    g.show();
    messages.shown.clear();
    click(&g, "cmdEliminar");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El cliente se eliminó exitosamente"));
    EXPECT_FALSE(g.isVisible());
}

TEST_F(Formularios, AuthorisingTheAccountNeedsAnActionAndTheCreditRole)
{
    auto alta = nuevoFormulario(QStringLiteral("Cuenta a autorizar"));
    click(alta.get(), "cmdGuardar");
    const int id = idOf(QStringLiteral("Cuenta a autorizar"));
    ASSERT_GT(id, 0);
    // Shared by both logins, so it also shows that mode 8 looks the same for each: the seller sees
    // the button too and is refused only on pressing it. The form comes by reference because a
    // widget cannot be copied.
    auto abrir = [&](frmClientesCargar& f) {
        f.vAccion = 8;
        f.intClienteId = id;
        f.show();
        EXPECT_TRUE(c(&f, "cmdAutorizar")->isVisible());
        EXPECT_TRUE(c(&f, "cboActualizar")->isVisible());
        EXPECT_FALSE(c(&f, "cmdLimpiar")->isVisible());
        EXPECT_TRUE(c(&f, "txtLimiteCredito")->isEnabled());
        EXPECT_EQ(c<QLineEdit>(&f, "txtCliEstado")->text(), QStringLiteral("PENDIENTE DE AUTORIZAR"));
    };
    TestDb::connectAs(QStringLiteral("qvt_cli_vend"), QStringLiteral("clave"));
    frmClientesCargar f;
    abrir(f);
    messages.shown.clear();
    click(&f, "cmdAutorizar");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El campo ACCIÓN es obligatorio"));
    // The action's number is also the state stored: the row read at the end has 2 in
    // cesClienteEstadoId.
    selectId(c<QComboBox>(&f, "cboActualizar"), 2);
    messages.shown.clear();
    click(&f, "cmdAutorizar");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("No tiene permiso")));
    EXPECT_TRUE(f.isVisible());

    TestDb::connectAs(QStringLiteral("qvt_cli_cred"), QStringLiteral("clave"));
    frmClientesCargar g;
    abrir(g);
    selectId(c<QComboBox>(&g, "cboActualizar"), 2);
    c<QPlainTextEdit>(&g, "txtMotivoAutorizacion")->setPlainText(QStringLiteral("Referencias buenas"));
    c<QLineEdit>(&g, "txtLimiteCredito")->setText(QStringLiteral("250000"));
    click(&g, "cmdAutorizar");
    // Closing is the form's sign of success here, as the refused attempt above left its window
    // open.
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(cesClienteEstadoId, '|', cliDeudaMaxima, '|', cliMotivoAutorizacion) "
                                            "FROM vel_clientes WHERE cliClienteId = ?"), {id}).toString(),
              QStringLiteral("2|250000.0000|Referencias buenas"));
    // An authorised account opened to modify keeps its limit and term locked.
    frmClientesCargar m;
    m.vAccion = 2;
    m.intClienteId = id;
    m.show();
    EXPECT_FALSE(c(&m, "txtLimiteCredito")->isEnabled());
    EXPECT_FALSE(c(&m, "txtPlazo")->isEnabled());
    EXPECT_TRUE(c(&m, "txtLimiteCreditoPedido")->isEnabled());
    EXPECT_EQ(c<QLineEdit>(&m, "txtCliEstado")->text(), QStringLiteral("CUENTA CORRIENTE AUTORIZADA"));
}

TEST_F(Formularios, PerceptionAndCommissionTypesSetTheirBoxes)
{
    frmClientesCargar f;
    f.vAccion = 1;
    f.show();
    auto* alic = c<QLineEdit>(&f, "txtAlicPerc");
    // Type 1 has no rate of its own, so the box is locked; type 2 opens it and starts it at 0.
    selectId(c<QComboBox>(&f, "cboPercep"), 1);
    EXPECT_FALSE(alic->isEnabled());
    selectId(c<QComboBox>(&f, "cboPercep"), 2);
    EXPECT_TRUE(alic->isEnabled());
    EXPECT_EQ(alic->text(), QStringLiteral("0"));
    auto* tipo = c<QComboBox>(&f, "cboTipoCom");
    auto* porc = c<QLineEdit>(&f, "txtPorcenCom");
    // Type 2 works with a percentage and type 3 with a price list, so each opens its own box.
    tipo->setCurrentIndex(tipo->findData(2));
    EXPECT_TRUE(porc->isEnabled());
    EXPECT_EQ(porc->text(), QStringLiteral("0"));
    EXPECT_FALSE(c(&f, "cboListaCom")->isEnabled());
    tipo->setCurrentIndex(tipo->findData(3));
    EXPECT_TRUE(c(&f, "cboListaCom")->isEnabled());
    // A value that differs from the starting 0, to show at the end that removing the commission
    // customer leaves the percentage alone.
    porc->setText(QStringLiteral("5"));
    // Id 1 is the entry that means no customer, and its name is shown like any other.
    f.setClienteComision(1);
    EXPECT_EQ(c<QLineEdit>(&f, "txtNombreCom")->text(), QStringLiteral("SIN CLIENTE"));
    // Removing the customer puts the id back to 0, the value a new form starts with, and clears
    // the name.
    click(&f, "Command11");
    EXPECT_EQ(c<QLineEdit>(&f, "cliClienteComisionId")->text(), QStringLiteral("0"));
    EXPECT_TRUE(c<QLineEdit>(&f, "txtNombreCom")->text().isEmpty());
    EXPECT_EQ(porc->text(), QStringLiteral("5"));
}

// The perception rate, the amounts and the days are refused in words when they are not one, at the
// key and at the save, and the box keeps what it held: "3x" is never stored as a rate of 0 or 3,
// nor "2,5" days as 3.
TEST_F(Formularios, RatesAmountsAndDaysThatAreNotOneAreRefusedInWords)
{
    const QString nombre = QStringLiteral("Percepcion Tecleada");
    auto f = nuevoFormulario(nombre);
    selectId(c<QComboBox>(f.get(), "cboPercep"), 2); // a perception with its own rate
    auto* alic = c<QLineEdit>(f.get(), "txtAlicPerc");
    alic->setText(QStringLiteral("2,5"));
    // With the text selected, the first key replaces it: "3" takes the place of "2,5", and the "x"
    // then makes an entry that is not a number.
    alic->setFocus();
    alic->selectAll();
    messages.shown.clear();
    QTest::keyClicks(alic, QStringLiteral("3x"));
    ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Alícuota: ingrese un número, por ejemplo 1.234,56"));
    // The box returns to the value it had before the entry, not to the last text that was a
    // number, which would be 3.
    EXPECT_EQ(alic->text(), QStringLiteral("2,5")) << "the entry is refused whole, never read as 3";

    // A text the keys did not make (pasted, or left by a form) is refused by Guardar: nothing stored.
    struct Caso {
        const char* box;
        const char* text;
        const char* message;
    } casos[] = {
        {"txtAlicPerc", "3x", "Alícuota: ingrese un número, por ejemplo 1.234,56"},
        {"txtPlazoPedido", "2,5", "Plazo Pedido: ingrese un número entero"},
        {"txtLimiteCreditoPedido", "1.00,5", "Crédito Pedido: ingrese un número, por ejemplo 1.234,56"},
        {"txtBonif", "-5", "Bon.: no se admiten números negativos"},
    };
    // The cases cover different faults: a letter, a fraction where whole days are needed, a dot
    // that does not mark thousands ("1.00,5" has two digits after it, not three) and a minus sign.
    for (const Caso& k : casos) {
        auto* box = c<QLineEdit>(f.get(), k.box);
        // Put back at the end of the round, so the next case fails on its own box and not on this
        // one.
        const QString antes = box->text();
        // setText bypasses the keys, so the check made while typing does not step in and the one
        // at the save is what is tested.
        box->setText(QString::fromLatin1(k.text));
        messages.shown.clear();
        click(f.get(), "cmdGuardar");
        EXPECT_EQ(messages.said(), std::string(k.message)) << k.box;
        EXPECT_EQ(idOf(nombre), 0) << k.box;
        EXPECT_EQ(box->text(), QString::fromLatin1(k.text)) << "kept to be corrected: " << k.box;
        box->setText(antes);
    }
    alic->setText(QStringLiteral("3,5"));
    c<QLineEdit>(f.get(), "txtPlazoPedido")->setText(QStringLiteral("30"));
    messages.shown.clear();
    // With the values mended the same form saves, which shows that the refusals left it usable.
    // 3,5 is stored as 3.5000.
    click(f.get(), "cmdGuardar");
    const int id = idOf(nombre);
    ASSERT_GT(id, 0) << messages.said();
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(cliAlicPercep, '|', cliPlazoDiasPedido) FROM vel_clientes WHERE cliClienteId = ?"), {id})
                  .toString(),
              QStringLiteral("3.5000|30"));
}

TEST_F(Formularios, QuickModeLeavesOnlyTheQuickFieldsAndHandsBackTheId)
{
    frmClientesCargar f;
    // Mode 9 opens a few fields and locks the rest. Labels are tested with their boxes, since they
    // follow the same state.
    f.vAccion = 9;
    f.show();
    for (const char* on : {"txtNombre", "cboIdentCliente", "txtCuit", "txtDir", "txtCp", "txtCiudad", "txtTel", "cboCondIva", "lbltxtNombre"})
        EXPECT_TRUE(c(&f, on)->isEnabled()) << on;
    for (const char* off : {"txtBonif", "cboZona", "cboVendedor", "txtEmail", "lbltxtEmail", "cboCargoFijos", "frmSociedad"})
        EXPECT_FALSE(c(&f, off)->isEnabled()) << off;
    click(&f, "cmdSalir");
    // Leaving without saving gives 0, which tells the opener that no customer was made.
    EXPECT_EQ(f.intClienteId, 0);

    auto q = nuevoFormulario(QStringLiteral("Rápido"));
    // The quick modes refuse a number already stored, and the usual one may have been stored by
    // other tests, so this one is new. Its check digit holds: the weighted sum is 42, which leaves
    // 9, and 11 - 9 = 2.
    c<QLineEdit>(q.get(), "txtCuit")->setText(QStringLiteral("20111111112"));
    // Changed after the form was filled in mode 1, where all its fields are open; the save goes by
    // the mode at the moment of the press.
    q->vAccion = 10;
    click(q.get(), "cmdGuardar");
    EXPECT_EQ(q->intClienteId, idOf(QStringLiteral("Rápido")));
    // Needed beside the comparison above, which would also hold if both sides were 0.
    EXPECT_GT(q->intClienteId, 0);
    EXPECT_FALSE(q->isVisible());
    // The same number again is refused in the quick modes.
    auto r = nuevoFormulario(QStringLiteral("Rápido 2"));
    // The name differs, so only the repeated number can cause the refusal. In mode 1 the other
    // tests store the same number for several customers.
    c<QLineEdit>(r.get(), "txtCuit")->setText(QStringLiteral("20111111112"));
    r->vAccion = 9;
    messages.shown.clear();
    click(r.get(), "cmdGuardar");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El nro de identificación de cliente ya existe"));
}

TEST_F(Formularios, SubRecordEditingAndRemovingTheRowBeingEdited)
{
    frmClientesCargar f;
    f.vAccion = 1;
    f.show();
    auto add = [&](const QString& nombre) {
        c<QLineEdit>(&f, "txtNom")->setText(nombre);
        c<QLineEdit>(&f, "txtCargo")->setText(QStringLiteral("Ventas"));
        c<QLineEdit>(&f, "txtTelCont")->setText(QStringLiteral("11"));
        click(&f, "cmdAgrContac");
    };
    add(QStringLiteral("Uno"));
    add(QStringLiteral("Dos"));
    // Sending the account by e-mail requires an address.
    c<QLineEdit>(&f, "txtNom")->setText(QStringLiteral("Tres"));
    c<QLineEdit>(&f, "txtCargo")->setText(QStringLiteral("Ventas"));
    c<QLineEdit>(&f, "txtTelCont")->setText(QStringLiteral("11"));
    c<QCheckBox>(&f, "Check1")->setChecked(true);
    messages.shown.clear();
    click(&f, "cmdAgrContac");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El campo EMAIL es obligatorio"));
    // The tick and the name of the refused contact are undone, so they do not leak into the edits
    // that follow.
    c<QCheckBox>(&f, "Check1")->setChecked(false);
    c<QLineEdit>(&f, "txtNom")->clear();

    auto* grid = c<QTableView>(&f, "grdCont");
    SubRecordTable* t = f.cliente()->rsContactos();
    // The signal below is emitted by hand, so the current row, which a real double click would
    // also move, has to be set by hand too.
    t->setCurrentRow(0);
    emit grid->doubleClicked(grid->model()->index(0, 0));
    // Counts from 1, so row 0 gives 1 and 0 is left to mean that no row is being edited.
    EXPECT_EQ(f.vContactoIndex, 1);
    EXPECT_EQ(c<QLineEdit>(&f, "txtNom")->text(), QStringLiteral("Uno"));
    c<QLineEdit>(&f, "txtNom")->setText(QStringLiteral("Uno bis"));
    click(&f, "cmdAgrContac");
    // The add button replaces the row while an edit is open: the count stays at 2, the name
    // changes and the index goes back to 0.
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(t->value(0, QStringLiteral("Nombre")).toString(), QStringLiteral("Uno bis"));
    EXPECT_EQ(f.vContactoIndex, 0);

    // Removing the row being edited ends the edit: the next press adds a new row.
    t->setCurrentRow(1);
    emit grid->doubleClicked(grid->model()->index(1, 0));
    EXPECT_EQ(f.vContactoIndex, 2);
    // The signal carries the row counted from 0, so this is the row that vContactoIndex calls 2.
    emit t->deleteClicked(1);
    EXPECT_EQ(t->RecordCount(), 1);
    // If the index stayed at 2, it would point past the one row left, and the next press would try
    // to replace a row that is gone.
    EXPECT_EQ(f.vContactoIndex, 0);
    EXPECT_TRUE(c<QLineEdit>(&f, "txtNom")->text().isEmpty());
    add(QStringLiteral("Cuatro"));
    EXPECT_EQ(t->RecordCount(), 2);

    // A fixed charge twice is refused; a payment condition twice is ignored.
    selectId(c<QComboBox>(&f, "cboCargoFijos"), 3);
    c<QLineEdit>(&f, "txtTasa")->setText(QStringLiteral("2,5"));
    click(&f, "Command1");
    // Cleared between the two presses, so that the message counted is that of the second.
    messages.shown.clear();
    click(&f, "Command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El cargo ya se encuentra cargado"));
    click(&f, "Command10");
    click(&f, "Command10");
    EXPECT_EQ(f.cliente()->rsFormaPago()->RecordCount(), 1);
    // One File element confirms that the repeated charge was not added. The rate typed as 2,5 is
    // written with a point, 2.5.
    EXPECT_EQ(f.cliente()->CargoXML(), QStringLiteral("<ROOT><File  IntID=\"3\" Tasa=\"2.5\" /></ROOT>"));
}

TEST_F(Formularios, CityIsChosenFromTheMatchesOfTheTypedText)
{
    frmClientesCargar f;
    f.vAccion = 1;
    f.show();
    // Offscreen no window manager activates the form, and without an active window setFocus would
    // not give the box the focus.
    QApplication::setActiveWindow(&f);
    auto* ciudad = c<QLineEdit>(&f, "txtCiudad");
    ciudad->setFocus();
    // One letter opens no list; the second one does.
    QTest::keyClicks(ciudad, QStringLiteral("r"));
    EXPECT_FALSE(c(&f, "txtCiudadLista")->isVisible());
    QTest::keyClicks(ciudad, QStringLiteral("d"));
    ASSERT_TRUE(c(&f, "txtCiudadLista")->isVisible());
    QTest::keyClick(ciudad, Qt::Key_Down);
    // Moving into the list chooses its first match at once.
    EXPECT_EQ(f.intCiudadId, 502);
    EXPECT_EQ(c<QLineEdit>(&f, "txtCp")->text(), QStringLiteral("5000"));
    EXPECT_EQ(c<QComboBox>(&f, "cboProv")->currentData().toInt(), 6);
    // Text with no match does not undo the choice: the city taken before stays.
    QTest::keyClicks(ciudad, QStringLiteral("zzz"));
    EXPECT_EQ(f.intCiudadId, 502);
}

// Once a city is taken, by Enter or by a click, no list stays open over the fields below: the
// postal code the form writes opens none, nor the keys that move on.
TEST_F(Formularios, NoCityListStaysOpenOnceACityIsTaken)
{
    for (bool conClic : {false, true}) {
        SCOPED_TRACE(conClic ? "click" : "Enter");
        frmClientesCargar f;
        f.vAccion = 1;
        f.show();
        QApplication::setActiveWindow(&f);
        auto* ciudad = c<QLineEdit>(&f, "txtCiudad");
        auto* lista = c<QListWidget>(&f, "txtCiudadLista");
        ciudad->setFocus();
        QTest::keyClicks(ciudad, QStringLiteral("rd"));
        ASSERT_TRUE(lista->isVisible());
        if (conClic) {
            // An item view receives its mouse events on the viewport, so the click goes there, at
            // the centre of the first item.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
        } else {
            // Down moves from the box into the list and Return, sent to the list itself, takes the
            // item.
            QTest::keyClick(ciudad, Qt::Key_Down);
            QTest::keyClick(lista, Qt::Key_Return);
        }
        // Lets queued events run first, so a list that opened late would be caught.
        QApplication::processEvents();
        EXPECT_EQ(f.intCiudadId, 502);
        EXPECT_EQ(c<QLineEdit>(&f, "txtCp")->text(), QStringLiteral("5000"));
        // Enter moves on from the city, through the postal code, to the fields below.
        for (int i = 0; i < 3; ++i) {
            // The key goes to whichever control has the focus now, so the loop follows the form's
            // own order without naming the fields.
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_FALSE(lista->isVisible()) << i;
            // The form fills in the postal code itself, and that must not open this second list as
            // if the user had typed it.
            EXPECT_FALSE(c(&f, "lstCodPostal")->isVisible()) << i;
        }
    }
}

TEST_F(Formularios, SearchWindowHandsTheChosenCustomerBackToItsOpener)
{
    auto alta = nuevoFormulario(QStringLiteral("Elegible S.A."));
    click(alta.get(), "cmdGuardar");
    const int id = idOf(QStringLiteral("Elegible S.A."));
    ASSERT_GT(id, 0);

    // The commission customer button opens the picker in mode 14 and shows what it hands back.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        // The runner plays the user while the picker is open. A failed ASSERT leaves only this
        // function, not the test.
        ASSERT_EQ(w->objectName(), QStringLiteral("frmClientesBuscar"));
        EXPECT_TRUE(c(w, "cmdImport")->isVisible());
        EXPECT_FALSE(c(w, "cmdEditar")->isVisible());
        auto* nombre = c<QLineEdit>(w, "txtBuscar");
        QTest::keyClicks(nombre, QStringLiteral("Elegi"));
        auto* grid = c<QTableView>(w, "grdProd");
        // The typed start of the name must leave one row, or the click on row 0 could choose
        // another customer.
        ASSERT_EQ(grid->model()->rowCount(), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        EXPECT_EQ(w->property("ClienteID").toInt(), id);
        // Hands the chosen customer to the opener, whose boxes are checked after the press of
        // Command9 returns.
        click(w, "cmdImport");
    });
    frmClientesCargar f;
    f.vAccion = 1;
    f.show();
    click(&f, "Command9");
    EXPECT_EQ(c<QLineEdit>(&f, "cliClienteComisionId")->text(), QString::number(id));
    EXPECT_EQ(c<QLineEdit>(&f, "txtNombreCom")->text(), QStringLiteral("Elegible S.A."));
    EXPECT_EQ(c<QLineEdit>(&f, "txtNroDocCom")->text(), QStringLiteral("20-12345678-6"));

    // Closed without a choice the picker hands back -1; the action asks for a customer first.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        messages.shown.clear();
        // Pressed with nothing chosen, so the picker asks for a customer and stays open for the
        // steps below.
        click(w, "cmdImport");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Seleccione un cliente"));
        // The quick choice by code sets the customer without acting.
        QApplication::setActiveWindow(w);
        auto* codigo = c<QLineEdit>(w, "txtCodigo");
        codigo->setText(QStringLiteral("abc"));
        codigo->setFocus();
        // Moving the focus away is what makes the code box read its text: "abc" is no number, so
        // it becomes 0 and the chosen id stays at -1.
        c<QLineEdit>(w, "txtCod")->setFocus();
        EXPECT_EQ(codigo->text(), QStringLiteral("0"));
        EXPECT_EQ(w->property("ClienteID").toInt(), -1);
        click(w, "cmdSalir");
    });
    // The runner left through cmdSalir without a choice, so the -1 still held is what the caller
    // gets.
    EXPECT_EQ(frmClientesBuscar::elegir(6), -1);
}

} // namespace
