// The customer business object against the server: the sub-record tables and their XML texts,
// storing and loading a customer, the result codes and their messages, rights and deletion.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

// Logins: an administrator, a clerk who may enter and change customers, and a credit manager
// who may also authorise accounts and change limits.
void prepareCustomerLogins()
{
    TestDb::reset();
    Connection& a = TestDb::admin();
    // The roles go in before the menu rights and the logins that refer to them by name. IGNORE
    // lets the statement pass over a role that already exists.
    a.executeStatement(QStringLiteral("INSERT IGNORE INTO vel_roles (rolNombre) VALUES ('Vendedores'), ('Cuentas Corrientes')"));
    // The join condition looks only at the role name, so every menu row is paired with both roles
    // and WHERE does the selecting. Both roles get the three entries for loading, changing and
    // deleting customers; only 'Cuentas Corrientes' gets the authorising entry as well. The credit
    // test depends on that single difference.
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m JOIN vel_roles r "
        "ON r.rolNombre IN ('Vendedores', 'Cuentas Corrientes') "
        "WHERE m.menNombreCodigo IN ('mnClientesCargar', 'mnClienteModificar', 'mnClienteEliminar') "
        "OR (r.rolNombre = 'Cuentas Corrientes' AND m.menNombreCodigo = 'mnClientesOtrasGestionesAutorizar')"));
    TestDb::createLogin(QStringLiteral("qvt_cli_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::createLogin(QStringLiteral("qvt_cli_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
    TestDb::createLogin(QStringLiteral("qvt_cli_cred"), QStringLiteral("clave"), {QStringLiteral("Cuentas Corrientes")});
    // This login has no role, so adding and deleting must both be refused with -20.
    TestDb::createLogin(QStringLiteral("qvt_cli_nada"), QStringLiteral("clave"));
    // The ids are fixed because the tests name them directly: city 501, bank 7 and charge 3 exist,
    // while 999 stands for an unknown record. City 501 belongs to province 21, which the stored
    // customer must show although the data passed in names only the city.
    a.executeStatement(QStringLiteral(
        "INSERT INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) VALUES "
        "(501, 'Rosario', '2000', 21), (502, 'Córdoba', '5000', 6)"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_bancos (banBancoId, banNombre) VALUES (7, 'Banco Nación')"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_cargosfijos (carCagoFijoId, carDescripcion) VALUES (3, 'Flete')"));
}

namespace {

ClienteDatos datosBasicos(const QString& nombre)
{
    // Every customer in this suite starts from these values, and a test changes just the field it
    // is about. The document number is the same for all of them, so saving must accept a repeated
    // number; only a repeated name is refused.
    ClienteDatos d;
    d.strNombre = nombre;
    d.strDireccion = QStringLiteral("Córdoba 1234");
    d.cboTipoDoc = 80;
    d.strCuit = QStringLiteral("20-12345678-6");
    d.intCondIva = 1;
    d.intTransporteId = 1;
    d.intZonaId = 1;
    d.intLista = 1;
    d.pcliListaPreciosPedido = 1;
    d.pCiudadId = 501;
    // The decimal comma is read as a decimal separator: "12,5" is stored as 12.5000.
    d.cliBonif = Currency::fromString(QStringLiteral("12,5"));
    // The limit and the term are what the credit test compares. A save by a clerk passes while
    // they equal the stored 50000 and 30, so changing them here changes what that test means.
    d.txtLimiteCredito = Currency(50000);
    d.dblPlazoDias = 30;
    return d;
}

class Clientes : public ::testing::Test {
protected:
    // The data is prepared once and customers pile up from test to test, so each test uses
    // customer names of its own. A name reused in another test would come back as -4.
    static void SetUpTestSuite() { prepareCustomerLogins(); }
    // Reconnecting before each test also undoes the change of login that the credit test makes.
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_cli_admin"), QStringLiteral("clave")); }

    // A business object with its seven tables set up, without grids.
    static std::unique_ptr<clsAppClientesClientes> nuevo()
    {
        // Passing nullptr for each grid still leaves a usable table, so rows can be added and
        // texts built straight away. The object keeps its rows between saves, which is why tests
        // that need a clean start ask for another one.
        auto c = std::make_unique<clsAppClientesClientes>();
        c->IniciaGrillaContactos(nullptr);
        c->IniciaGrillaCargosFijos(nullptr);
        c->IniciaGrillaReferenciaBancaria(nullptr);
        c->IniciaGrillaProveeMatElectricos(nullptr);
        c->IniciaGrillaProveeOtros(nullptr);
        c->IniciaGrillaAutorizacion(nullptr);
        c->IniciaGrillaFormasPago(nullptr);
        return c;
    }
    qvtest::MessageRecorder messages;
};

TEST_F(Clientes, SubRecordKeysGrowAndAreNeverReused)
{
    auto c = nuevo();
    SubRecordTable* t = c->rsContactos();
    // Ana, Beto and Carla receive keys 1, 2 and 3. Once Beto is deleted, Dora gets 4, neither the
    // freed 2 nor a number taken from the row count. Updates find their row by key, so a reused
    // key could let an old reference change the wrong contact.
    c->addContacto(QStringLiteral("Ana"), QStringLiteral("Compras"), QStringLiteral("111"), QString(), 1, QStringLiteral("nota"));
    c->addContacto(QStringLiteral("Beto"), QString(), QString(), QString(), 0, QString());
    c->addContacto(QStringLiteral("Carla"), QString(), QString(), QString(), 0, QString());
    // The flag is kept twice: as SI or NO for display and as a number for the text sent to the
    // server.
    EXPECT_EQ(t->value(0, QStringLiteral("Enviar Mail")).toString(), QStringLiteral("SI"));
    EXPECT_EQ(t->value(1, QStringLiteral("Enviar Mail")).toString(), QStringLiteral("NO"));
    // deleteContacto takes no argument and removes the current row, so the row must be set first.
    // Rows count from 0, which makes row 1 Beto.
    t->setCurrentRow(1);
    c->deleteContacto();
    c->addContacto(QStringLiteral("Dora"), QString(), QString(), QString(), 0, QString());
    QList<int> keys;
    for (int r = 0; r < t->RecordCount(); ++r) keys << t->value(r, QStringLiteral("Index")).toInt();
    EXPECT_EQ(keys, (QList<int>{1, 3, 4}));
    // Key 2 is gone and 0 is never a key: neither update changes anything.
    c->updateContacto(2, QStringLiteral("X"), QString(), QString(), QString(), 0, QString());
    c->updateContacto(0, QStringLiteral("X"), QString(), QString(), QString(), 0, QString());
    for (int r = 0; r < t->RecordCount(); ++r) EXPECT_NE(t->value(r, QStringLiteral("Nombre")).toString(), QStringLiteral("X"));
    // Clearing the flag must change both of its columns. If only the displayed one changed, the
    // customer would still be stored with mail switched on.
    c->updateContacto(1, QStringLiteral("Ana"), QStringLiteral("Compras"), QStringLiteral("111"), QString(), 0, QStringLiteral("nota"));
    EXPECT_EQ(t->value(0, QStringLiteral("Enviar Mail")).toString(), QStringLiteral("NO"));
    EXPECT_EQ(t->value(0, QStringLiteral("intEnviarMail")).toInt(), 0);
}

TEST_F(Clientes, ChecksOfChargesAndPaymentConditions)
{
    auto c = nuevo();
    // The two checks answer in opposite senses. getExistCargoById is true when the charge is
    // already in the table, whereas chekFormaPagoExiste is true when the condition is not there
    // yet and may be added. Swapping their meaning in a caller would admit duplicates.
    EXPECT_FALSE(c->getExistCargoById(3));
    EXPECT_TRUE(c->chekFormaPagoExiste(3));
    c->addCargo(3, Currency(2), QStringLiteral("Flete"));
    c->addFormaPago(3, QStringLiteral("Depósito"));
    EXPECT_TRUE(c->getExistCargoById(3));
    EXPECT_FALSE(c->chekFormaPagoExiste(3));
    EXPECT_TRUE(c->chekFormaPagoExiste(4));
    // Deletion works on the current row here too, and afterwards condition 3 counts as free again.
    c->rsFormaPago()->setCurrentRow(0);
    c->deleteFormaPago();
    EXPECT_TRUE(c->chekFormaPagoExiste(3));
}

TEST_F(Clientes, SubRecordTextsByteForByte)
{
    auto c = nuevo();
    // An empty table still gives a complete root element, never an empty string.
    for (const QString& x : {c->ContactosXML(), c->CargoXML(), c->RefBancariasXML(), c->RefMatElectricosXML(),
                             c->RefOtrosRubrosXML(), c->AutorizadosXML(), c->FormaPagoXML()})
        EXPECT_EQ(x, QStringLiteral("<ROOT></ROOT>"));
    // Texts keep their commas and are escaped; numbers carry a decimal point.
    c->addContacto(QStringLiteral("Pérez, Juan"), QStringLiteral("Jefe \"A\" & <B>"), QStringLiteral("341"),
                   QStringLiteral("j@x.com"), 1, QStringLiteral("vie, 9 a 12"));
    // The description is only for the grid; the text carries the id and the rate, with 12,5
    // written as 12.5.
    c->addCargo(3, Currency::fromString(QStringLiteral("12,5")), QStringLiteral("Flete"));
    // The account number comes before the telephone in the call but after it in the text. The
    // bank's name is left out and only its id is sent.
    c->addRefBancaria(7, QStringLiteral("Banco Nación"), QStringLiteral("12"), QStringLiteral("1-2,3"), QStringLiteral("44"),
                      QStringLiteral("Rosario"), 1500.25, 501);
    c->addRefMaterialesElec(QStringLiteral("Eléctrica S.A."), QStringLiteral("1"), QStringLiteral("Mitre 1"), QStringLiteral("Luis"));
    c->addRefOtros(QStringLiteral("Otra"), QStringLiteral("Pintura"), QStringLiteral("2"), QStringLiteral("Sarmiento 2"), QStringLiteral("Eva"));
    c->addAutorizacion(QStringLiteral("Gómez, Ana"), QStringLiteral("Paraná 3"), QStringLiteral("30111222"), QStringLiteral("AG"));
    c->addFormaPago(1, QStringLiteral("Efectivo"));
    // The comparison covers spacing and attribute order as well, including the two blanks after
    // File. The attribute FechaNaci carries the contact's note, and the row key is not sent at
    // all.
    EXPECT_EQ(c->ContactosXML(), QStringLiteral(
        "<ROOT><File  Nombre=\"Pérez, Juan\" Cargo=\"Jefe &quot;A&quot; &amp; &lt;B&gt;\" Telefono=\"341\" "
        "Mail=\"j@x.com\" FechaNaci=\"vie, 9 a 12\" intEnviarMail=\"1\" /></ROOT>"));
    EXPECT_EQ(c->CargoXML(), QStringLiteral("<ROOT><File  IntID=\"3\" Tasa=\"12.5\" /></ROOT>"));
    EXPECT_EQ(c->RefBancariasXML(), QStringLiteral(
        "<ROOT><File  IntID=\"7\" strSucursal=\"12\" strTelefono=\"44\" strNroCta=\"1-2,3\" strDomicilio=\"Rosario\" "
        "strDescubierto=\"1500.25\" CiudadId=\"501\" /></ROOT>"));
    // References and authorised persons have no id of their own, so IntID is 0 in their texts.
    EXPECT_EQ(c->RefMatElectricosXML(), QStringLiteral(
        "<ROOT><File  IntID=\"0\" strEmpresa=\"Eléctrica S.A.\" strTelefono=\"1\" strDomicilio=\"Mitre 1\" "
        "strContacto=\"Luis\" /></ROOT>"));
    EXPECT_EQ(c->RefOtrosRubrosXML(), QStringLiteral(
        "<ROOT><File  IntID=\"0\" strEmpresa=\"Otra\" strActividad=\"Pintura\" strTelefono=\"2\" "
        "strDomicilio=\"Sarmiento 2\" strContacto=\"Eva\" /></ROOT>"));
    EXPECT_EQ(c->AutorizadosXML(), QStringLiteral(
        "<ROOT><File  IntID=\"0\" strNombre=\"Gómez, Ana\" strDomicilio=\"Paraná 3\" strDNI=\"30111222\" "
        "strFirma=\"AG\" /></ROOT>"));
    // This attribute is spelled intID, unlike the IntID of the other texts. XML names are
    // case-sensitive, so the two spellings are not interchangeable.
    EXPECT_EQ(c->FormaPagoXML(), QStringLiteral("<ROOT><File  intID=\"1\" /></ROOT>"));
}

TEST_F(Clientes, StoredWithItsSubRecordsAndLoadedBack)
{
    auto c = nuevo();
    c->addContacto(QStringLiteral("Pérez, Juan"), QStringLiteral("Jefe"), QStringLiteral("341"), QStringLiteral("j@x.com"), 1,
                   QStringLiteral("  llamar \"tarde\" "));
    c->addCargo(3, Currency::fromString(QStringLiteral("12,5")), QStringLiteral("Flete"));
    c->addRefBancaria(7, QStringLiteral("Banco Nación"), QStringLiteral("12"), QStringLiteral("99"), QStringLiteral("44"),
                      QStringLiteral("Rosario"), 1500.25, 501);
    c->addRefMaterialesElec(QStringLiteral("Eléctrica, S.A."), QStringLiteral("1"), QStringLiteral("Mitre 1"), QStringLiteral("Luis"));
    c->addRefOtros(QStringLiteral("Otra"), QStringLiteral("Pintura"), QStringLiteral("2"), QStringLiteral("Sarmiento 2"), QStringLiteral("Eva"));
    c->addAutorizacion(QStringLiteral("Gómez, Ana"), QStringLiteral("Paraná 3"), QStringLiteral("30111222"), QStringLiteral("AG"));
    c->addFormaPago(1, QStringLiteral("Efectivo"));
    // The name has outer blanks, angle brackets and a comma: the blanks must go, while the rest
    // must reach the column unescaped.
    ClienteDatos d = datosBasicos(QStringLiteral("  Ferretería <El Rayo>, S.R.L.  "));
    // Two date notations are accepted: 15/03/2020 with slashes and 20190102 without separators.
    // They are stored as 2020-03-15 and 2019-01-02.
    d.dtmFechaContrato = QStringLiteral("15/03/2020");
    d.fecInicioActividad = QStringLiteral("20190102");
    d.chkDehabilita = 1;
    // A positive result is the new id and a negative one is a failure code, so the test stops here
    // unless the customer was stored.
    const int id = c->addCliente(d);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT cliNombre FROM vel_clientes WHERE cliClienteId = ?"), {id}).toString(),
              QStringLiteral("Ferretería <El Rayo>, S.R.L."));
    // One text compares nine columns at once. The single limit of 50000 fills both the account
    // limit and the order limit, and the customer starts in state 1. CONCAT yields NULL if any
    // part is NULL, so one unset column makes the whole comparison fail.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(cliBonif, '|', cliDeudaMaxima, '|', cliDeudaMaximaPedido, '|', "
                                            "cliPlazoDiasPedido, '|', cesClienteEstadoId, '|', cliDeshabilitar, '|', "
                                            "cliContFecha, '|', cliContInicioActividad, '|', prvProvinciaId) "
                                            "FROM vel_clientes WHERE cliClienteId = ?"), {id}).toString(),
              QStringLiteral("12.5000|50000.0000|50000.0000|30|1|1|2020-03-15|2019-01-02|21"));

    // Loading into a second object ensures that the rows come from the server and not from what
    // the first still holds. The widget has no input fields, so the load must cope with finding
    // none; the city comes back through the reference argument.
    auto back = nuevo();
    QWidget noForm;
    int ciudad = 0;
    ASSERT_TRUE(back->setFormToEdit(id, &noForm, ciudad));
    EXPECT_EQ(ciudad, 501);
    // What was stored comes back as the same texts (the contact's note trimmed on load).
    c->rsContactos()->setValue(0, QStringLiteral("Observación"), QStringLiteral("llamar \"tarde\""));
    EXPECT_EQ(back->ContactosXML(), c->ContactosXML());
    EXPECT_EQ(back->CargoXML(), c->CargoXML());
    EXPECT_EQ(back->RefBancariasXML(), c->RefBancariasXML());
    EXPECT_EQ(back->RefMatElectricosXML(), c->RefMatElectricosXML());
    EXPECT_EQ(back->RefOtrosRubrosXML(), c->RefOtrosRubrosXML());
    EXPECT_EQ(back->AutorizadosXML(), c->AutorizadosXML());
    EXPECT_EQ(back->FormaPagoXML(), c->FormaPagoXML());
    // The bank's name is not part of the texts compared above, so it needs a check of its own.
    EXPECT_EQ(back->rsReferenciasBancarias()->value(0, QStringLiteral("Banco")).toString(), QStringLiteral("Banco Nación"));

    // A plain save replaces the sub-records.
    back->rsContactos()->setCurrentRow(0);
    back->deleteContacto();
    // A count of 0 contacts shows that the deleted row is gone from the server. The count of 1
    // charge shows that the old rows were replaced: appending would give 2.
    EXPECT_EQ(back->updateCliente(id, d), id);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientecontactos WHERE cliClienteId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientecargosfijos WHERE cliClienteId = ?"), {id}).toInt(), 1);
}

TEST_F(Clientes, FailureCodesShowTheirMessages)
{
    auto c = nuevo();
    // This customer has to exist before the loop, because the first case collides with its name.
    ASSERT_GT(c->addCliente(datosBasicos(QStringLiteral("Duplicado"))), 0);
    // Each case spoils one thing in otherwise valid data, either in the record or in a sub-record
    // table, and names the code and the exact message expected.
    struct Case {
        const char* what;
        std::function<void(clsAppClientesClientes&, ClienteDatos&)> prepare;
        int code;
        const char* message;
    };
    // The first name is padded with blanks and must still collide, so names are compared trimmed.
    // Codes -3, -4 and -5 add a reason to the message, while -1 gives only the general text.
    const std::vector<Case> cases = {
        {"name in use", [](auto&, auto& d) { d.strNombre = QStringLiteral(" Duplicado "); }, -4,
         "Error al cargar el cliente: El nombre de cliente ya existe"},
        {"unknown fixed charge", [](auto& o, auto&) { o.addCargo(999, Currency(1), QStringLiteral("?")); }, -3,
         "Error al cargar el cliente: Error al cargar un cargo fijo"},
        {"unknown bank", [](auto& o, auto&) { o.addRefBancaria(999, QString(), QString(), QString(), QString(), QString(), 0, 0); }, -5,
         "Error al cargar el cliente: Error al cargar una referencia bancaria"},
        {"unknown carrier", [](auto&, auto& d) { d.intTransporteId = 999; }, -1, "Error al cargar el cliente"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The recorder lives for the whole test, so it is emptied to let each case expect exactly
        // one message.
        messages.shown.clear();
        // A new object is needed because the faulty rows stay in the one that received them and
        // would make the next case fail for the wrong reason.
        auto o = nuevo();
        ClienteDatos d = datosBasicos(QStringLiteral("Nuevo %1").arg(QString::fromLatin1(k.what)));
        k.prepare(*o, d);
        EXPECT_EQ(o->addCliente(d), k.code);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(k.message));
        EXPECT_EQ(messages.shown[0].icon, vbCritical);
        // A failed sub-record must take the customer row with it. The generated names all begin
        // with 'Nuevo ', so one count also catches rows left by earlier cases.
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientes WHERE cliNombre LIKE 'Nuevo %'")).toInt(), 0);
    }
}

TEST_F(Clientes, CreditAndAuthorisationNeedTheCreditRole)
{
    auto c = nuevo();
    // The administrator stores the customer with limit 50000 and term 30, the values against which
    // the clerk's saves are measured.
    const int id = c->addCliente(datosBasicos(QStringLiteral("Con crédito")));
    ASSERT_GT(id, 0);
    ClienteDatos d = datosBasicos(QStringLiteral("Con crédito"));

    // The object is kept while the login changes, so rights must follow the current connection and
    // not the one under which the object was made.
    TestDb::connectAs(QStringLiteral("qvt_cli_vend"), QStringLiteral("clave"));
    d.strDireccion = QStringLiteral("Otra 1");
    EXPECT_EQ(c->updateCliente(id, d), id); // same limit and term: a plain change
    d.txtLimiteCredito = Currency(90000);
    EXPECT_EQ(c->updateCliente(id, d), -20);
    d.txtLimiteCredito = Currency(50000);
    // The extra arguments ask for state 2 with a reason. That alone is refused to the clerk, even
    // with the limit back at its stored value.
    EXPECT_EQ(c->updateCliente(id, d, 2, QStringLiteral("ok")), -20);
    // Neither refusal may leave a partial change: the limit is still 50000 and the state still 1.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(cliDeudaMaxima, '|', cesClienteEstadoId) FROM vel_clientes "
                                            "WHERE cliClienteId = ?"), {id}).toString(),
              QStringLiteral("50000.0000|1"));
    // Two refusals give two messages, and the successful save adds none.
    EXPECT_EQ(messages.shown.size(), 2u);

    TestDb::connectAs(QStringLiteral("qvt_cli_cred"), QStringLiteral("clave"));
    d.txtLimiteCredito = Currency(90000);
    // The credit role may change the limit and authorise the account in one save, and the reason
    // is stored with it.
    EXPECT_EQ(c->updateCliente(id, d, 2, QStringLiteral("Buen pagador")), id);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(cliDeudaMaxima, '|', cesClienteEstadoId, '|', cliMotivoAutorizacion) "
                                            "FROM vel_clientes WHERE cliClienteId = ?"), {id}).toString(),
              QStringLiteral("90000.0000|2|Buen pagador"));

    TestDb::connectAs(QStringLiteral("qvt_cli_nada"), QStringLiteral("clave"));
    messages.shown.clear();
    EXPECT_EQ(nuevo()->addCliente(datosBasicos(QStringLiteral("Sin permiso"))), -20);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(c->Delete(id), -20);
}

TEST_F(Clientes, DeleteRefusedWhileAnotherRecordUsesTheCustomer)
{
    auto c = nuevo();
    const int usado = c->addCliente(datosBasicos(QStringLiteral("Comisionista")));
    ClienteDatos d = datosBasicos(QStringLiteral("Comitente"));
    // The second customer refers to the first as its commission customer, and this reference is
    // what blocks the deletion.
    d.pcliClienteComisionId = usado;
    const int otro = nuevo()->addCliente(d);
    ASSERT_GT(otro, 0);
    // The order matters. While the reference stands the result is -2 and the row remains; once the
    // referring customer is deleted, the same call succeeds with 1. Repeating it gives -1, because
    // the customer no longer exists.
    EXPECT_EQ(c->Delete(usado), -2);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientes WHERE cliClienteId = ?"), {usado}).toInt(), 1);
    EXPECT_EQ(c->Delete(otro), 1);
    EXPECT_EQ(c->Delete(usado), 1);
    EXPECT_EQ(c->Delete(usado), -1);
}

TEST_F(Clientes, DuplicateChecksAndRequiredDocumentType)
{
    auto c = nuevo();
    const int id = c->addCliente(datosBasicos(QStringLiteral("Único")));
    // True means that the name is free. The first argument is the customer being edited, so its
    // own row does not count as a duplicate, while 0 stands for a new customer and excludes
    // nobody.
    EXPECT_FALSE(c->chekClienteExisteNombre(0, QStringLiteral("Único")));
    EXPECT_TRUE(c->chekClienteExisteNombre(id, QStringLiteral("Único")));
    EXPECT_FALSE(c->chekClienteExisteNroDoc(0, QStringLiteral("20-12345678-6")));
    EXPECT_TRUE(c->chekClienteExisteNroDoc(0, QStringLiteral("20-99999999-0")));
    // Type 1 demands document type 80; the 0 for type 5 means that none is prescribed.
    EXPECT_EQ(c->validarTipoClienteTipoDoc(1), 80);
    EXPECT_EQ(c->validarTipoClienteTipoDoc(5), 0);
    EXPECT_EQ(c->getNotaPedidoByClienteId(id) + c->getFacturaByClienteId(id) + c->getRemitoByClienteId(id), 0);
}

} // namespace
