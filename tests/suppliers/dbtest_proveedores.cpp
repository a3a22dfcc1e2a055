// The supplier business object against the server: the sub-record tables and their XML texts,
// storing a supplier with its sub-records and editing it, the rows documents use, deletion,
// rights, the search and the lookups of the purchasing forms.
#include "MessageRecorder.h"
#include "SuppliersFixture.h"
#include "core/modConect.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Fills every field the tests need for a supplier the server accepts; a test changes single fields
// on the returned copy before saving. The values come back in later checks: the discount typed as
// 7,5 reads 7.5000 from the table, and payment forms 1 and 3 in the XML text read back as 1,3.
ProveedorDatos datosBasicos(const QString& nombre)
{
    ProveedorDatos d;
    d.strNombre = nombre;
    d.strDireccion = QStringLiteral("San Martín 1450");
    d.cliLocalidad = 501;
    d.cliCp = QStringLiteral("2000");
    d.prvTipoDoc = 80;
    d.strCuit = QStringLiteral("30-71234567-1");
    d.prvProvinciaId = 21;
    d.intCondIva = 1;
    d.prvTipoProveedor = 1;
    d.cliDto = Currency::fromString(QStringLiteral("7,5"));
    d.pCantDias = 30;
    d.XMLFormaCobro = QStringLiteral("<ROOT><File  FormaID =\"1\" /><File  FormaID =\"3\" /></ROOT>");
    return d;
}

// The business object works on its sub-record tables without a form, so each grid is given as
// null. The Inicia calls come first because the add, change and delete methods and the XML texts
// work on the tables they set up. A fresh object also numbers its rows from 1 again, which the
// tests rely on when they change a row by its key.
std::unique_ptr<clsAppProveedoresProveedores> nuevo()
{
    auto p = std::make_unique<clsAppProveedoresProveedores>();
    p->IniciaGrillaContactos(nullptr);
    p->IniciaGrillaDtos(nullptr);
    p->IniciaGrillaReferenciaBancaria(nullptr);
    p->IniciaGrillaPremios(nullptr);
    p->IniciaRdsPremiosEliminar();
    return p;
}

// Joins every cell of the result, row after row, with a bar and no separate mark between rows: two
// rows of two columns give a|b|c|d, and no rows give an empty text. It reads through the admin
// connection, so the login under test does not affect what is seen.
QString fila(const QString& sql, const QVariantList& args)
{
    const Recordset rs = TestDb::admin().query(sql, args);
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) out << rs.at(r, c).toString();
    return out.join(QLatin1Char('|'));
}

// A value that is null or not a number becomes 0, so the counts can be compared directly.
int scalarInt(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args).toInt(); }

// A payment line, a purchase adjustment and a purchase credit note that point at a supplier's
// bank reference, named discount and prize (the documents themselves do not matter here).
void usarEnDocumentos(int banco, int dto, int premio, int proveedor)
{
    Connection& a = TestDb::admin();
    // The payment, purchase order and other parents named here need not exist, for example order
    // 999999, so the key checks must be off for these inserts. The setting belongs to the session,
    // which is why all the statements go through the same connection.
    a.executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    // An id of 0 skips that document, so a caller can mark only some of the three as used.
    if (banco) a.executeStatement(QStringLiteral("INSERT INTO vel_detallepago (pagPagoId, fcoFormaCobroId, dpgMonto, pbaProveedorBancoId) "
                                                 "VALUES (1, 3, 100, %1)").arg(banco));
    if (dto) a.executeStatement(QStringLiteral("INSERT INTO vel_compraajuste (ajuTipo, dprDtoProveedoresId, odcOrdenCompraId) VALUES ('DP', %1, 999999)").arg(dto));
    if (premio)
        a.executeStatement(QStringLiteral(
            "INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, nccNroFactura, nccFecha, nccFechaLibroIva, "
            "pvpProveedorPremioId) VALUES (%1, 1, '0001-00000001', CURDATE(), CURDATE(), %2)").arg(proveedor).arg(premio));
    // Turning the checks on again does not test the rows already inserted, so the orphan documents
    // stay; later statements on this connection are checked as usual.
    a.executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
}

// The logins are prepared once for the whole suite, but the connection is made again before each
// test. A test that changes to a login with fewer rights therefore does not pass it on to the next
// one.
class Proveedores : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareSupplierLogins(); }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_prv_admin"), QStringLiteral("clave")); }
    qvtest::MessageRecorder messages;
};

TEST_F(Proveedores, RowKeysGrowAreNeverReusedAndChangesKeepThem)
{
    auto p = nuevo();
    // A reference to the table owned by p, not a copy, so each add or delete made through p is
    // seen here at once.
    SubRecordTable& c = *p->rsContactos();
    p->addContacto(QStringLiteral("Ana"), QStringLiteral("Compras"), {}, {}, {});
    p->addContacto(QStringLiteral("Luis"), QStringLiteral("Ventas"), {}, {}, {});
    EXPECT_EQ(c.value(0, QStringLiteral("IndexId")).toInt(), 1);
    EXPECT_EQ(c.currentRow(), 1);  // an add makes its row current
    // Deletes the current row, which is Luis because the last add made it current. Luis had key 2,
    // and Eva still gets 3: keys are not handed out again after a delete.
    p->deleteContacto();
    p->addContacto(QStringLiteral("Eva"), QStringLiteral("Pagos"), {}, {}, {});
    EXPECT_EQ(c.value(1, QStringLiteral("IndexId")).toInt(), 3);
    // The first argument is the row's key, not its position: key 3 is at position 1 by now.
    p->updContacto(3, QStringLiteral("Eva María"), QStringLiteral("Pagos"), {}, {}, QStringLiteral("nota"));
    EXPECT_EQ(c.value(1, QStringLiteral("Nombre")).toString(), QStringLiteral("Eva María"));
    EXPECT_EQ(c.currentRow(), -1);  // a change leaves no row current
    // A key that no row has changes nothing and adds nothing, so the two contacts remain.
    p->updContacto(99, QStringLiteral("nadie"), {}, {}, {}, {});
    EXPECT_EQ(c.RecordCount(), 2);

    // Prizes: a change keeps the stored id; removing a stored prize records it, a new one does not.
    p->addPremio(QStringLiteral("Anual"), QStringLiteral("enero"), 1, QStringLiteral("Mensual"), 1, Currency(1000), Currency(50), 44);
    p->addPremio(QStringLiteral("Nuevo"), QStringLiteral("marzo"), 3, QStringLiteral("Semestral"), 6, Currency(10), Currency(1), 0);
    // The change is found by key 1 and passes no stored id. The row must keep its 44, or the
    // server could not tell which stored prize is being changed.
    p->updPremio(1, QStringLiteral("Anual bis"), QStringLiteral("febrero"), 2, QStringLiteral("Bimestral"), 2, Currency(2000), Currency(60));
    EXPECT_EQ(p->rsPremios()->value(0, QStringLiteral("PremioId")).toInt(), 44);
    p->rsPremios()->setCurrentRow(1);
    // The removal has to be noted before the row is deleted, because both calls work on the
    // current row and the stored id goes away with it. This first pass removes the prize with id
    // 0, which the server has never stored and so need not be told about.
    p->addEliminarPremio();
    p->deletePremio();
    p->rsPremios()->setCurrentRow(0);
    p->addEliminarPremio();
    p->deletePremio();
    EXPECT_EQ(p->rsPremios()->RecordCount(), 0);
    EXPECT_EQ(p->PremiosEliminarXML(), QStringLiteral("<ROOT><File  PremioId=\"44\" /></ROOT>"));
}

TEST_F(Proveedores, XmlTextsKeepTextsWholeAndPointOnlyNumbers)
{
    auto p = nuevo();
    // An empty list still gives a complete document with its root element, not an empty text.
    for (const QString& x : {p->ContactosXML(), p->DtosXML(), p->RefBancariasXML(), p->PremiosXML(false), p->PremiosEliminarXML()})
        EXPECT_EQ(x, QStringLiteral("<ROOT></ROOT>"));
    // The commas in the name, telephone and note must survive, since they are part of texts; only
    // the characters that XML reserves are replaced. The fifth argument, a free note, travels in
    // the FechaNaci attribute.
    p->addContacto(QStringLiteral("Pérez, Juan"), QStringLiteral("Jefe <A&B>"), QStringLiteral("4412,5"), QStringLiteral("j@x.com"),
                   QStringLiteral("dice \"hola\", 3,5"));
    p->addDto(QStringLiteral("Pronto pago, contado"), QStringLiteral("5,5"));
    // The account number 12,34 looks like a decimal but is a text, so it keeps its comma, while
    // the discount 5,5 above becomes 5.5. The bank's name is for display only: the XML carries
    // just its id, 7.
    p->addRefBancaria(7, QStringLiteral("Banco Nación"), QStringLiteral("Centro, 2"), QStringLiteral("12,34"), {}, {}, QStringLiteral("0"));
    p->addPremio(QStringLiteral("Meta, anual"), QStringLiteral("enero"), 1, QStringLiteral("Mensual"), 1,
                 Currency::fromString(QStringLiteral("1500,25")), Currency(10), 0);
    EXPECT_EQ(p->ContactosXML(), QStringLiteral("<ROOT><File  Nombre=\"Pérez, Juan\" Cargo=\"Jefe &lt;A&amp;B&gt;\" Telefono=\"4412,5\" "
                                                "Mail=\"j@x.com\" FechaNaci=\"dice &quot;hola&quot;, 3,5\" /></ROOT>"));
    EXPECT_EQ(p->DtosXML(), QStringLiteral("<ROOT><File  descrip=\"Pronto pago, contado\" dto=\"5.5\" /></ROOT>"));
    EXPECT_EQ(p->RefBancariasXML(), QStringLiteral("<ROOT><File  IntID=\"7\" strSucursal=\"Centro, 2\" strTelefono=\"\" "
                                                   "strNroCta=\"12,34\" strDomicilio=\"\" CBU=\"0\" /></ROOT>"));
    // The month and period go as ids without their names, and the amounts are written with a
    // point: 1500,25 becomes 1500.25 and a whole 10 stays 10.
    EXPECT_EQ(p->PremiosXML(false), QStringLiteral("<ROOT><File  Descripcion=\"Meta, anual\" MesId=\"1\" PeriodoId=\"1\" "
                                                   "Meta=\"1500.25\" Premio=\"10\" /></ROOT>"));
    // With true, each prize also carries its stored id as the last attribute, with 0 standing for
    // a prize not stored yet. The edit needs it to tell changed prizes from new ones.
    EXPECT_TRUE(p->PremiosXML(true).contains(QStringLiteral("Premio=\"10\" PremioId=\"0\" />")));
}

TEST_F(Proveedores, AddStoresEverySubRecordAndRefusesARepeatedName)
{
    auto p = nuevo();
    // The letter n takes one byte, so LENGTH, which counts bytes, must give exactly 12000 below;
    // anything less would mean the note was cut on its way to the table.
    const QString nota = QString(12000, QLatin1Char('n'));  // longer than any declared size
    p->addContacto(QStringLiteral("Pérez, Juan"), QStringLiteral("Compras"), QStringLiteral("4412"), QStringLiteral("jp@prov.com"), nota);
    p->addDto(QStringLiteral("Pronto pago"), QStringLiteral("5,5"));
    p->addRefBancaria(7, QStringLiteral("Banco Nación"), QStringLiteral("Centro"), QStringLiteral("123/4"), QStringLiteral("4400"),
                      QStringLiteral("Córdoba 1"), QStringLiteral("0110123"));
    p->addPremio(QStringLiteral("Anual"), QStringLiteral("enero"), 1, QStringLiteral("Trimestral"), 3, Currency(1000), Currency(25), 0);
    const int id = p->Add(datosBasicos(QStringLiteral("Eléctrica del Sur, S.A.")));
    ASSERT_GT(id, 0);
    // The discount is cast to text so that its four stored decimals are compared exactly, and a
    // supplier without a group reads as 0 instead of null.
    EXPECT_EQ(fila(QStringLiteral("SELECT proNombre, proLocalidad, proCuit, CAST(proDto AS CHAR), proCantDiasFacturas, IFNULL(gprGrupoId, 0) "
                                  "FROM vel_proveedores WHERE proProveedorId = ?"), {id}),
              QStringLiteral("Eléctrica del Sur, S.A.|501|30-71234567-1|7.5000|30|0"));
    EXPECT_EQ(fila(QStringLiteral("SELECT conNombre, conEmail, LENGTH(conFecNac) FROM vel_proveedorcontactos WHERE proProveedorId = ?"), {id}),
              QStringLiteral("Pérez, Juan|jp@prov.com|12000"));
    EXPECT_EQ(fila(QStringLiteral("SELECT dprDescrip, CAST(dprDto AS CHAR) FROM vel_dtoproveedores WHERE proProveedorId = ?"), {id}),
              QStringLiteral("Pronto pago|5.5000"));
    EXPECT_EQ(fila(QStringLiteral("SELECT banBancoId, pbaSucursal, pbaNroCta, pbaCBU FROM vel_proveedorbanco WHERE proProveedorId = ?"), {id}),
              QStringLiteral("7|Centro|123/4|0110123"));
    EXPECT_EQ(fila(QStringLiteral("SELECT pvpDescrip, pvpMesId, pvpPeriodoId, CAST(pvpMeta AS CHAR) FROM vel_proveedorpremio WHERE proProveedorId = ?"), {id}),
              QStringLiteral("Anual|1|3|1000.0000"));
    EXPECT_EQ(fila(QStringLiteral("SELECT GROUP_CONCAT(fcoFormaCobroId ORDER BY 1) FROM vel_proveedorformacobro WHERE proProveedorId = ?"), {id}),
              QStringLiteral("1,3"));

    auto otro = nuevo();
    // The spaces around the name do not make it a different one: it is compared trimmed, and the
    // add gives -4.
    EXPECT_EQ(otro->Add(datosBasicos(QStringLiteral("  Eléctrica del Sur, S.A. "))), -4);
    EXPECT_EQ(clsAppProveedoresProveedores::mensajeError(-4, true, {}), QStringLiteral("El nombre de proveedor ya existe"));
    // True means the name may be used. The first argument is the supplier that is asking: 0, a new
    // one, finds the name taken, while the supplier that already has the name may keep it.
    EXPECT_FALSE(otro->chekProveedorExisteNombre(0, QStringLiteral("Eléctrica del Sur, S.A.")));
    EXPECT_TRUE(otro->chekProveedorExisteNombre(id, QStringLiteral("Eléctrica del Sur, S.A.")));
    // A bad number in a list fails the whole save: nothing of it is stored.
    otro->addDto(QStringLiteral("raro"), QStringLiteral("cinco"));
    EXPECT_EQ(otro->Add(datosBasicos(QStringLiteral("Otro"))), -3);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores WHERE proNombre = 'Otro'")), 0);
}

// Follows one supplier through an edit that must succeed and then through edits that must be
// refused. Payments, adjustments and credit notes point at sub-records by id, so an edit has to
// change those rows in place; deleting and inserting them again would leave the documents pointing
// at nothing.
TEST_F(Proveedores, EditKeepsTheIdsDocumentsUseAndRefusesTheirRemoval)
{
    auto p = nuevo();
    p->addRefBancaria(7, QStringLiteral("Banco Nación"), QStringLiteral("Centro"), QStringLiteral("111"), {}, {}, QStringLiteral("0"));
    p->addRefBancaria(8, QStringLiteral("Banco Galicia"), QStringLiteral("Norte"), QStringLiteral("222"), {}, {}, QStringLiteral("0"));
    p->addDto(QStringLiteral("Pronto pago"), QStringLiteral("5"));
    p->addDto(QStringLiteral("Volumen"), QStringLiteral("3"));
    p->addPremio(QStringLiteral("Anual"), QStringLiteral("enero"), 1, QStringLiteral("Mensual"), 1, Currency(1000), Currency(25), 0);
    p->addPremio(QStringLiteral("Semestral"), QStringLiteral("julio"), 7, QStringLiteral("Semestral"), 6, Currency(500), Currency(5), 0);
    const int id = p->Add(datosBasicos(QStringLiteral("Cables Norte")));
    ASSERT_GT(id, 0);
    const int banco = scalarInt(QStringLiteral("SELECT pbaProveedorBancoId FROM vel_proveedorbanco WHERE pbaNroCta = '111'"));
    const int dto = scalarInt(QStringLiteral("SELECT dprDtoProveedoresId FROM vel_dtoproveedores WHERE dprDescrip = 'Pronto pago'"));
    const int premioUsado = scalarInt(QStringLiteral("SELECT pvpProveedorPremioId FROM vel_proveedorpremio WHERE pvpDescrip = 'Anual'"));
    const int premioLibre = scalarInt(QStringLiteral("SELECT pvpProveedorPremioId FROM vel_proveedorpremio WHERE pvpDescrip = 'Semestral'"));
    // The second prize is deliberately left out of the documents, so that the edit below can
    // remove it.
    usarEnDocumentos(banco, dto, premioUsado, id);

    // The edit as the form sends it: both bank references and discounts again (one changed), the
    // used prize changed, the other removed, a new one added.
    auto e = nuevo();
    // Bank references and discounts are sent without any stored id, so the stored row has to be
    // recognised by its content. Here the branch and the CBU change while the bank and account 111
    // stay, and the row must keep its id.
    e->addRefBancaria(7, QStringLiteral("Banco Nación"), QStringLiteral("Centro nueva"), QStringLiteral("111"), {}, {}, QStringLiteral("9"));
    e->addRefBancaria(8, QStringLiteral("Banco Galicia"), QStringLiteral("Norte"), QStringLiteral("222"), {}, {}, QStringLiteral("0"));
    // The discount is recognised by its description: Pronto pago keeps its id and goes from 5 to
    // 6.5.
    e->addDto(QStringLiteral("Pronto pago"), QStringLiteral("6,5"));
    e->addDto(QStringLiteral("Volumen"), QStringLiteral("3"));
    e->addPremio(QStringLiteral("Anual"), QStringLiteral("enero"), 1, QStringLiteral("Mensual"), 1, Currency(1000), Currency(25), premioUsado);
    e->addPremio(QStringLiteral("Semestral"), QStringLiteral("julio"), 7, QStringLiteral("Semestral"), 6, Currency(500), Currency(5), premioLibre);
    e->updPremio(1, QStringLiteral("Anual 2025"), QStringLiteral("enero"), 1, QStringLiteral("Mensual"), 1, Currency(1200), Currency(30));
    e->rsPremios()->setCurrentRow(1);
    // The order matters again: note the stored id, then delete the row. The new prize is added
    // only afterwards, because an add would become the current row and be the one deleted.
    e->addEliminarPremio();
    e->deletePremio();
    e->addPremio(QStringLiteral("Nuevo"), QStringLiteral("marzo"), 3, QStringLiteral("Trimestral"), 3, Currency(1), Currency(1), 0);
    // A successful edit returns the supplier's own id; the refusals further down return negative
    // codes.
    ASSERT_EQ(e->update(id, datosBasicos(QStringLiteral("Cables Norte"))), id);
    // Looking the row up by the id noted before the edit proves it was changed in place. A row
    // deleted and inserted again would have a new id and give an empty text here.
    EXPECT_EQ(fila(QStringLiteral("SELECT pbaSucursal, pbaCBU FROM vel_proveedorbanco WHERE pbaProveedorBancoId = ?"), {banco}),
              QStringLiteral("Centro nueva|9"));
    EXPECT_EQ(fila(QStringLiteral("SELECT CAST(dprDto AS CHAR) FROM vel_dtoproveedores WHERE dprDtoProveedoresId = ?"), {dto}), QStringLiteral("6.5000"));
    // Ordered by id, the kept prize comes before the new one, and Semestral is gone because its id
    // was in the removal list.
    EXPECT_EQ(fila(QStringLiteral("SELECT GROUP_CONCAT(pvpDescrip ORDER BY pvpProveedorPremioId) FROM vel_proveedorpremio "
                                  "WHERE proProveedorId = ?"), {id}),
              QStringLiteral("Anual 2025,Nuevo"));
    EXPECT_EQ(fila(QStringLiteral("SELECT CAST(pvpMeta AS CHAR) FROM vel_proveedorpremio WHERE pvpProveedorPremioId = ?"), {premioUsado}),
              QStringLiteral("1200.0000"));

    // Removing what documents use refuses the whole edit, naming the row.
    struct Case {
        const char* what;
        std::function<void(clsAppProveedoresProveedores&)> quitar;
        int code;
        QString detalle;
    };
    const std::vector<Case> cases = {
        {"bank reference used by a payment",
         [](clsAppProveedoresProveedores& x) { x.rsReferenciasBancarias()->setCurrentRow(0); x.deleteRefBancaria(); }, -8,
         QStringLiteral("Banco Nación cuenta 111")},
        {"named discount used by an adjustment", [](clsAppProveedoresProveedores& x) { x.rsDtos()->setCurrentRow(0); x.deleteDto(); },
         -9, QStringLiteral("Pronto pago")},
        {"prize a credit note settles",
         [](clsAppProveedoresProveedores& x) { x.rsPremios()->setCurrentRow(0); x.addEliminarPremio(); x.deletePremio(); }, -10,
         QStringLiteral("Anual 2025")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto x = nuevo();
        QWidget none;
        int ciudad = 0;
        // Loads the stored supplier and its sub-records into x, so each case starts from what the
        // server holds. The bare widget has no controls to fill, and the load must cope with that;
        // the city comes back through the last argument.
        ASSERT_TRUE(x->setFormToEdit(id, &none, ciudad));
        c.quitar(*x);
        // A harmless addition sent along with the forbidden removal. If the refusal undid only the
        // removal, this discount would stay in the table, and the count below would find it.
        x->addDto(QStringLiteral("no debe quedar"), QStringLiteral("1"));
        EXPECT_EQ(x->update(id, datosBasicos(QStringLiteral("Cables Norte"))), c.code);
        // Read after the update, since it tells which row made that edit fail; the message for the
        // user must include the same text.
        EXPECT_EQ(x->detalleError(), c.detalle);
        EXPECT_TRUE(clsAppProveedoresProveedores::mensajeError(c.code, false, x->detalleError()).contains(c.detalle));
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_dtoproveedores WHERE dprDescrip = 'no debe quedar'")), 0);
    }
    // A renamed discount is a different discount: the one in use would go, so it is refused too.
    auto r = nuevo();
    QWidget none;
    int ciudad = 0;
    ASSERT_TRUE(r->setFormToEdit(id, &none, ciudad));
    EXPECT_EQ(ciudad, 501);
    // Changes the description directly in the loaded table. As discounts are matched by
    // description, the server sees Pronto pago missing and Pronto pago 2 as new, and answers -9 as
    // if the row had been removed.
    r->rsDtos()->setValue(0, QString::fromUtf8("Descripción"), QStringLiteral("Pronto pago 2"));
    EXPECT_EQ(r->update(id, datosBasicos(QStringLiteral("Cables Norte"))), -9);
}

TEST_F(Proveedores, DeleteIsRefusedWhileAnythingUsesTheSupplier)
{
    auto p = nuevo();
    // Gives the supplier a sub-record of its own: a contact must not block the deletion and must
    // disappear with it.
    p->addContacto(QStringLiteral("Ana"), QStringLiteral("Compras"), {}, {}, {});
    const int libre = p->Add(datosBasicos(QStringLiteral("Borrable")));
    const int usado = nuevo()->Add(datosBasicos(QStringLiteral("Con producto")));
    ASSERT_GT(libre, 0);
    ASSERT_GT(usado, 0);
    Connection& a = TestDb::admin();
    // Product 1 need not exist; only the link to the supplier matters for this test.
    a.executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId) VALUES (1, %1)").arg(usado));
    a.executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    EXPECT_EQ(p->getNotaPedidoByProveedorId(usado), 0);  // the form's counts see nothing...
    EXPECT_EQ(p->Delete(usado), -2);                      // ...the server does
    // The codes differ by outcome: 1 for a deletion made, -2 for a supplier in use, and -1 when
    // there is nothing left to delete, as in the second call below.
    EXPECT_EQ(p->Delete(libre), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_proveedorcontactos WHERE proProveedorId = ?"), {libre}), 0);
    EXPECT_EQ(p->Delete(libre), -1);
}

TEST_F(Proveedores, CallersWithoutTheRightAreRefused)
{
    // This login may add a supplier but not edit it, delete it or add a payment form description.
    // The same object that has just added the supplier is refused, so the right is judged for each
    // operation.
    TestDb::connectAs(QStringLiteral("qvt_prv_carga"), QStringLiteral("clave"));
    auto p = nuevo();
    const int id = p->Add(datosBasicos(QStringLiteral("Del cargador")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(nuevo()->update(id, datosBasicos(QStringLiteral("Cambiado"))), -20);
    EXPECT_EQ(p->Delete(id), -20);
    EXPECT_EQ(p->addFormaPagoDescript(QStringLiteral("Transferencia a 30 días")), -20);
    TestDb::connectAs(QStringLiteral("qvt_prv_nada"), QStringLiteral("clave"));
    EXPECT_EQ(nuevo()->Add(datosBasicos(QStringLiteral("Sin permiso"))), -20);
    // Both refused names are looked for through the admin connection, to show that -20 means
    // nothing was written and not only that an error was reported.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores WHERE proNombre IN ('Cambiado', 'Sin permiso')")), 0);
}

TEST_F(Proveedores, SearchByEachKindMatchesTheTypedTextLiterally)
{
    // The two suppliers are chosen so that a typed % or _ taken as a wildcard would match both:
    // 100% would also find 1000 Sur, and Calle_ would also find CalleXFalsa. Each search must find
    // only the first.
    auto d = datosBasicos(QStringLiteral("Ferretería 100% Norte"));
    d.strCuit = QStringLiteral("20-11111111-2");
    d.strDireccion = QStringLiteral("Calle_Falsa 123");
    const int a = nuevo()->Add(d);
    d = datosBasicos(QStringLiteral("Ferretería 1000 Sur"));
    d.strCuit = QStringLiteral("27-22222222-3");
    d.strDireccion = QStringLiteral("CalleXFalsa 9");
    const int b = nuevo()->Add(d);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    struct Case {
        int kind;
        QString text;
        QList<int> ids;
    };
    // Kind 1 looks by id, 3 by name, 4 by CUIT and 5 by address. A text that is no number,
    // searched as an id, finds nothing instead of failing, and Ferretería 1 finds both suppliers
    // in id order.
    const QList<Case> cases = {
        {1, QString::number(b), {b}},  {1, QStringLiteral("abc"), {}},          {3, QStringLiteral("100%"), {a}},
        {3, QStringLiteral("Ferretería 1"), {a, b}}, {4, QStringLiteral("27-"), {b}}, {5, QStringLiteral("Calle_"), {a}},
    };
    // The search does not touch the sub-record tables, so this object is used without the set-up
    // done by nuevo.
    clsAppProveedoresProveedores p;
    QTableView grid;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        p.setBusquedaDatosLike(2, c.kind, c.text, &grid);
        QList<int> got;
        for (int r = 0; r < grid.model()->rowCount(); ++r) got << grid.model()->index(r, 0).data().toInt();
        EXPECT_EQ(got, c.ids);
        // Checked for every case, so the headings must be there even when the search finds no
        // rows.
        EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    }
}

TEST_F(Proveedores, PurchasingLookupsWithAndWithoutRows)
{
    auto p = nuevo();
    p->addDto(QStringLiteral("Contado"), QStringLiteral("10"));
    p->addDto(QStringLiteral("Volumen"), QStringLiteral("2,5"));
    auto d = datosBasicos(QStringLiteral("Consultado"));
    d.prvTipoProveedor = 2;
    d.pCantDias = 45;
    d.prvImportador = 1;
    const int id = p->Add(d);
    ASSERT_GT(id, 0);
    // An id no supplier has. Each lookup must answer it with a zero value, so that the purchasing
    // forms can use the result without testing for a missing row.
    const int nada = id + 1000;
    EXPECT_EQ(Currency::fromVariant(p->getBonif(id)), Currency::fromString(QStringLiteral("7,5")));
    EXPECT_EQ(Currency::fromVariant(p->getBonif(nada)), Currency());
    EXPECT_EQ(p->getTipoProveedor(id), 2);
    EXPECT_EQ(p->getTipoProveedor(nada), 0);
    EXPECT_EQ(p->getProveedorCantDiasFactura(id), 45);
    EXPECT_EQ(p->getProveedorCantDiasFactura(nada), 0);
    EXPECT_EQ(p->isImportador(id), 1);
    EXPECT_EQ(p->isImportador(nada), 0);
    // A currency without a rate counts as 1, not 0, so an amount multiplied by it stays as it was.
    EXPECT_EQ(p->getCotizacionByMonedaId(987654), Currency(1));
    EXPECT_FALSE(p->getTieneAcuerdosMarco(id));
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_acuerdomarco (proProveedorId, acuDesc, acuFechaInicio, acuFechaFin) VALUES (%1, 'Marco', '2020-01-01', '2020-12-31')").arg(id));
    // The agreement ended in 2020 and still counts: the lookup asks whether the supplier has one,
    // not whether it is in force.
    EXPECT_TRUE(p->getTieneAcuerdosMarco(id));

    QTreeWidget lista;
    // A new QTreeWidget starts with one column, so it is emptied first; otherwise the count below
    // would include a column that the list did not add.
    lista.setColumnCount(0);
    p->setListDescuentosProveedor(&lista, id);
    p->setListDescuentosProveedor(&lista, id);  // columns added again, rows replaced
    // Two calls leave 4 columns and 2 rows, not 8 and 4, so a form may fill the same list again
    // for another supplier.
    EXPECT_EQ(lista.columnCount(), 4);
    ASSERT_EQ(lista.topLevelItemCount(), 2);
    EXPECT_TRUE(lista.topLevelItem(1)->data(0, Qt::UserRole).toString().startsWith(QStringLiteral("DTO-")));
    EXPECT_EQ(lista.topLevelItem(1)->text(0), QStringLiteral("Volumen"));
    // Compared as amounts, so the number of decimals shown in the cell does not matter.
    EXPECT_EQ(Currency::fromString(lista.topLevelItem(1)->text(1)), Currency::fromString(QStringLiteral("2,5")));
    // A supplier without discounts must clear the rows of the one shown before.
    p->setListDescuentosProveedor(&lista, nada);
    EXPECT_EQ(lista.topLevelItemCount(), 0);
}

} // namespace
