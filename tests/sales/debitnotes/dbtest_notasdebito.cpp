// Sales debit notes against the real server: storing with taxes and rejected cheques, the refusal
// codes and messages, the update that works its totals out again, delete and annul undoing the
// instalment and the cheques, the issue's view of a note (issuing dialog and electronic issue),
// the search, the import of an authorised voucher, and two workstations charging one cheque.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/debitnotes/DebitNotesWindows.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/invoices/modVentasFactura.h"
#include "sales/issuing/IssuingNotes.h"

#include <QTreeWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <thread>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Both logins are created with this password and every connection in these tests uses it.
const QString kPass = QStringLiteral("clave");
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Runs through TestDb::admin() rather than the login chosen with connectAs, so a test can set up
// rows whatever the roles of the login it is trying out.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
int insert(const QString& sql, const QVariantList& a = {})
{
    exec(sql, a);
    // MySQL keeps LAST_INSERT_ID() per connection, so this id is right as long as exec and scalar
    // share one connection and no other insert comes between them.
    return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

// Every test starts from a reset database with two logins, a customer who has two rejected
// cheques, and a second customer. The tests count whole tables because no note exists until they
// store one.
class NotasDebito : public ::testing::Test {
protected:
    // googletest calls this once before the first test of the suite, so the windows are not
    // registered again for each test.
    static void SetUpTestSuite() { registerAllWindows(); }

    void SetUp() override
    {
        // The reset comes first: the logins, customers and cheques made below would not outlast
        // it, and the tests compare exact row counts.
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_nd"), kPass, {QStringLiteral("Administrador")});
        // A login with no role, used to see the server refuse a note with -20.
        TestDb::createLogin(QStringLiteral("qvt_ndsin"), kPass, {});
        TestDb::connectAs(QStringLiteral("qvt_nd"), kPass);
        // The session settings outlive a test, so they are set again here. The text of amounts,
        // such as 2.785,05 in the search list, depends on them.
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        // The tax number and the 80 agree with DocNro 30712345678 and DocTipo 80 in the voucher of
        // the import test; a customer that does not match is refused there.
        cliente = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliCuit, civCondIvaId, cliIndentConpradorId) "
                                        "VALUES ('Rechazos SA', '30-71234567-8', 1, 80)"));
        // Has no tax number, so the import refuses it, and owns the cheque that cliente may not be
        // charged for.
        otro = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Otro Cliente')"));
        // The two amounts add up to 1750.50, the part not taxed in the note that guardar stores.
        cheque1 = cheque(cliente, "1500.00");
        cheque2 = cheque(cliente, "250.50");
    }

    int cheque(int cli, const char* monto)
    {
        // All these cheques carry the number 9001, so tests tell them apart by id. The amount
        // travels as text, so 250.50 reaches the server without passing through a double.
        return insert(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId, cheRechazado, cheFachaEmision, "
                                     "cheFechaCobro) VALUES ('9001', ?, ?, 1, '2026-11-01', '2026-11-10')"),
                      {QString::fromLatin1(monto), cli});
    }

    // A note of amount 1000 less 10 % and 5 %, VAT 21 % on 855 and the cheques given (1750,50 for
    // the two of the fixture) not taxed.
    int guardar(clsAppVentasNotaDeDebito& nd, const QList<int>& cheques, int cli = 0)
    {
        // 1000 less 10 % is 900, less 5 % is 855; 21 % of that is 179.55, and 855 + 179.55 +
        // 1750.50 = 2785.05. The total is sent unchanged with one cheque or none, and the server
        // takes the excess as not taxed. A refusal returns 0 and leaves its code in ultimoCodigo.
        return nd.addNotaDebito(QDate(2026, 12, 1), cli ? cli : cliente, 1, 1, clsAppVentasNotaDeDebito::chequesXml(cheques), 1000, 2.5,
                                10, 5, Currency::fromString(QStringLiteral("855")), Currency(21),
                                Currency::fromString(QStringLiteral("2785.05")), Currency::fromString(QStringLiteral("179.55")),
                                QStringLiteral("Cheques rechazados & gastos"), clsAppVentasNotaDeDebito::impuestosXml({1}));
    }

    // Filled by SetUp. Since no row has id 0, guardar can take a cli of 0 to mean cliente.
    int cliente = 0, otro = 0, cheque1 = 0, cheque2 = 0;
};

TEST_F(NotasDebito, GuardaLineaImpuestosChequesYCuota)
{
    clsAppVentasNotaDeDebito nd;
    const int id = guardar(nd, {cheque1, cheque2});
    // The checks below look rows up by this id, so there is no point going on after a refusal.
    ASSERT_GT(id, 0);
    // One CONCAT checks the whole row at once. It gives NULL if any column is NULL, so a column
    // left unset fails the test too. The concept holds an ampersand to show that it comes back as
    // it was sent.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ndvMonto, '|', ndvDto, '|', ndvBonif, '|', ndvComision, '|', ndvSubTotal, '|', "
                                    "ndvTotalIva, '|', ndvTotal, '|', ndvConcepto, '|', ndvIva) FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"),
                     {id}).toString(),
              QStringLiteral("1000.0000|10.0000|5.0000|2.5000|855.0000|179.5500|2785.0500|Cheques rechazados & gastos|21.0000"));
    // The call names just tax 1. The stored base is 855, so the cheques' 1750.50 does not enter
    // it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(impImpuestoId, '|', imdBase, '|', imdTotal) FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = ?"),
                     {id}).toString(),
              QStringLiteral("1|855.0000|179.5500"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitocheque WHERE ndvNotaDebitoId = ?"), {id}).toInt(), 2);
    // The instalment is for the full total, cheques included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT cuvMonto FROM vel_cuotasventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("2785.0500"));

    // The reason is stored on its own call.
    EXPECT_EQ(nd.setMotivo(id, 1), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT mndMotivoId FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toInt(), 1);
}

// The server computes the note's taxes to the cent (10,5 % of 1.001,19 is 105,12495: 105,12) and
// stores what it was sent only when it is that: a caller that rounded twice (105,13) is refused,
// nothing stored; the amount not taxed (its total beyond its subtotal and tax, 50 here) is kept.
TEST_F(NotasDebito, ElIvaYElTotalSonLaSumaDeSusRenglones)
{
    clsAppVentasNotaDeDebito nd;
    // Hides the fixture's guardar in this test, so that the tax and the total can be varied alone.
    auto guardar = [&](const char* iva, const char* total) {
        // Both calls leave the same 50 not taxed: 1156.32 - 1001.19 - 105.13 and 1156.31 - 1001.19
        // - 105.12. The cent of tax is therefore the one thing that can cause the refusal.
        return nd.addNotaDebito(QDate(2026, 12, 1), cliente, 1, 1, QStringLiteral("<ROOT></ROOT>"), 1001.19, 0, 0, 0,
                                Currency::fromString(QStringLiteral("1001.19")), Currency::fromString(QStringLiteral("10.5")),
                                Currency::fromString(QString::fromLatin1(total)), Currency::fromString(QString::fromLatin1(iva)),
                                QStringLiteral("Intereses"), clsAppVentasNotaDeDebito::impuestosXml({2}));
    };
    EXPECT_EQ(guardar("105.13", "1156.32"), 0);
    EXPECT_EQ(nd.ultimoCodigo, -36);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt(), 0);
    // The same object is used after the refusal, which shows that a refused call does not hinder
    // the next one.
    const int id = guardar("105.12", "1156.31");
    ASSERT_GT(id, 0);
    // The joins read the note, its tax row and its instalment together, since all three must carry
    // the same rounded cents.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(n.ndvSubTotal, '|', n.ndvTotalIva, '|', n.ndvTotal, '|', i.imdTotal, '|', c.cuvMonto) "
                                    "FROM vel_notadebitoventa n JOIN vel_notadebitoimpuesto i ON i.ndvNotaDebitoId = n.ndvNotaDebitoId "
                                    "JOIN vel_cuotasventa c ON c.ndvNotaDebitoId = n.ndvNotaDebitoId WHERE n.ndvNotaDebitoId = ?"),
                     {id}).toString(),
              QStringLiteral("1001.1900|105.1200|1156.3100|105.1200|1156.3100"));
}

TEST_F(NotasDebito, CodigosDeRechazoNoGuardanNada)
{
    clsAppVentasNotaDeDebito nd;
    // Marked as rejected like the fixture's cheques, so its owner is the only reason to refuse it.
    const int ajeno = cheque(otro, "10");
    // Belongs to the right customer but is not marked as rejected, the reverse of the cheque
    // above.
    const int sano = insert(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId) VALUES ('1', 5, ?)"), {cliente});
    // A cli of 0 stands for the fixture's customer.
    struct Caso { QList<int> cheques; Currency total; int cli; int codigo; };
    const Caso casos[] = {
        {{ajeno}, Currency(100), 0, -5},         // another customer's cheque
        {{sano}, Currency(100), 0, -5},          // not rejected
        {{}, Currency(0), 0, -3},                // total 0
        {{}, Currency(100), 999999, -1},         // no such customer
    };
    for (const Caso& c : casos) {
        // The subtotal and the total are the same and the tax is zero, so the parts agree (100 + 0
        // = 100) and each case meets its own refusal rather than the one for sums.
        const int id = nd.addNotaDebito(QDate(2026, 12, 1), c.cli ? c.cli : cliente, 1, 1, clsAppVentasNotaDeDebito::chequesXml(c.cheques),
                                        100, 0, 0, 0, c.total, Currency(), c.total, Currency(), QStringLiteral("x"),
                                        clsAppVentasNotaDeDebito::impuestosXml({}));
        // addNotaDebito returns 0 for any refusal; ultimoCodigo is what tells one from another.
        EXPECT_EQ(id, 0);
        EXPECT_EQ(nd.ultimoCodigo, c.codigo);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt(), 0);

    // A cheque charged on a note in force cannot go on a second one; once annulled it can.
    const int primera = guardar(nd, {cheque1});
    ASSERT_GT(primera, 0);
    // -6 means that the cheque is already on a note in force. updateNotaDebito gives the same code
    // for a customer who does not own the note's cheques.
    EXPECT_EQ(guardar(nd, {cheque1}), 0);
    EXPECT_EQ(nd.ultimoCodigo, -6);
    EXPECT_EQ(nd.anular(primera), 1);
    EXPECT_GT(guardar(nd, {cheque1}), 0);

    // Without the menu code.
    TestDb::connectAs(QStringLiteral("qvt_ndsin"), kPass);
    // nd was created under the other login, yet the call goes out as the one now connected. The
    // cheque list is empty, so the refusal is not about a cheque.
    EXPECT_EQ(guardar(nd, {}), 0);
    EXPECT_EQ(nd.ultimoCodigo, -20);
}

TEST_F(NotasDebito, ModificarRecalculaLosTotalesYRechazaNumeradas)
{
    clsAppVentasNotaDeDebito nd;
    // Stored with its two cheques, because the update below is not given them and must still count
    // their 1750.50.
    const int id = guardar(nd, {cheque1, cheque2});
    // 2000 less 10 % = 1800, less 10 % = 1620; VAT 10.5 % = 170.10; the cheques (1750.50) stay.
    EXPECT_EQ(nd.updateNotaDebito(id, QDate(2026, 12, 2), cliente, 1, 1, 2000, 3, 10, 10, QStringLiteral("nuevo"),
                                  clsAppVentasNotaDeDebito::impuestosXml({2})),
              id);
    // 1620 + 170.10 + 1750.50 = 3540.60. The caller sends the amount, the percentages and the tax
    // id, and the server works out the rest.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ndvSubTotal, '|', ndvTotalIva, '|', ndvTotal, '|', ndvIva, '|', ndvComision) "
                                    "FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("1620.0000|170.1000|3540.6000|10.5000|3.0000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cuvMonto FROM vel_cuotasventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("3540.6000"));
    // The new tax replaces the old one; had the first row stayed, GROUP_CONCAT would return both
    // ids.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(impImpuestoId) FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("2"));
    // Numbered or printed notes are refused; so is a customer whose cheques these are not.
    EXPECT_EQ(nd.updateNotaDebito(id, QDate(2026, 12, 2), otro, 1, 1, 1, 0, 0, 0, QString(), QString()), -6);
    // The number is written straight to the table, which gives the state of an issued note without
    // going through the issue.
    exec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvNroFactura = 5 WHERE ndvNotaDebitoId = ?"), {id});
    // Unlike addNotaDebito, the update returns the refusal code itself, and the note's id when it
    // succeeds.
    EXPECT_EQ(nd.updateNotaDebito(id, QDate(2026, 12, 2), cliente, 1, 1, 1, 0, 0, 0, QString(), QString()), -1);
    // The number is cleared again so that the print date alone causes the -2.
    exec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvNroFactura = NULL, ndvFechaImpresion = NOW() WHERE ndvNotaDebitoId = ?"), {id});
    EXPECT_EQ(nd.updateNotaDebito(id, QDate(2026, 12, 2), cliente, 1, 1, 1, 0, 0, 0, QString(), QString()), -2);
}

TEST_F(NotasDebito, EliminarYAnularMuestranSusMensajes)
{
    // Collects the messages in the order they are shown, which the indexes below rely on.
    MessageRecorder mr;
    clsAppVentasNotaDeDebito nd;
    const int id = guardar(nd, {cheque1});
    exec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvNroFactura = 7 WHERE ndvNotaDebitoId = ?"), {id});
    EXPECT_EQ(nd.Delete(id), 0);
    exec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvNroFactura = NULL, ndvFechaImpresion = NOW() WHERE ndvNotaDebitoId = ?"), {id});
    EXPECT_EQ(nd.Delete(id), 0);
    // An id that does not exist has no wording of its own, so the message ends with the bare code.
    EXPECT_EQ(nd.Delete(999999), 0);
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(mr.shown.size(), 3u);
    EXPECT_EQ(mr.shown[0].text, QStringLiteral("ERROR AL ELIMINAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO POSEE NÚMERO"));
    EXPECT_EQ(mr.shown[1].text, QStringLiteral("ERROR AL ELIMINAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO POSEE FECHA DE IMPRESIÓN"));
    EXPECT_EQ(mr.shown[2].text, QStringLiteral("ERROR AL ELIMINAR LA NOTA DE DÉBITO: -4"));

    mr.shown.clear();
    // A paid instalment stops the annulment; it is set back to unpaid below so that the next
    // attempt can pass.
    exec(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = 1 WHERE ndvNotaDebitoId = ?"), {id});
    EXPECT_EQ(nd.anular(id), 0);
    exec(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = 0 WHERE ndvNotaDebitoId = ?"), {id});
    // The note still has its print date here. That date stops a deletion but not an annulment.
    EXPECT_EQ(nd.anular(id), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE ndvNotaDebitoId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(nd.anular(id), 0);
    // Three attempts but two messages: the annulment that succeeds shows none.
    ASSERT_EQ(mr.shown.size(), 2u);
    EXPECT_EQ(mr.shown[0].text, QStringLiteral("ERROR AL ANULAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO POSEE UN COBRO"));
    EXPECT_EQ(mr.shown[1].text, QStringLiteral("ERROR AL ANULAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO FUE ANULADA ANTERIORMENTE"));
}

// A note sent to the agency whose code was not stored is neither changed, deleted nor annulled;
// each refusal says why and to issue it again, and the note, its cheque and instalment stay.
TEST_F(NotasDebito, EnviadaSinCaeNoSeModificaEliminaNiAnula)
{
    MessageRecorder mr;
    clsAppVentasNotaDeDebito nd;
    const int id = guardar(nd, {cheque1});
    ASSERT_GT(id, 0);
    // The note has no number and no print date, so this flag is what the refusals below rest on.
    exec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvTransAfip = 1 WHERE ndvNotaDebitoId = ?"), {id});
    // Gathers the annulled flag, total, concept and the counts of instalments and cheques into one
    // text, so that a single comparison before and after shows any change.
    const QString nota = QStringLiteral("SELECT CONCAT(ndvAnulada, '|', ndvTotal, '|', ndvConcepto, '|', "
                                        "(SELECT COUNT(*) FROM vel_cuotasventa c WHERE c.ndvNotaDebitoId = n.ndvNotaDebitoId), '|', "
                                        "(SELECT COUNT(*) FROM vel_notadebitocheque q WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId)) "
                                        "FROM vel_notadebitoventa n WHERE ndvNotaDebitoId = ?");
    const QString antes = scalar(nota, {id}).toString();
    EXPECT_EQ(nd.updateNotaDebito(id, QDate(2026, 12, 2), cliente, 1, 1, 2000, 3, 10, 10, QStringLiteral("nuevo"),
                                  clsAppVentasNotaDeDebito::impuestosXml({2})),
              kEnviadoAfipSinCae);
    EXPECT_EQ(nd.Delete(id), 0);
    EXPECT_EQ(nd.anular(id), 0);
    // Two messages for three refusals: Delete and anular show theirs, while updateNotaDebito just
    // returns its code, which mensajeGuardar turns into the same text.
    ASSERT_EQ(mr.shown.size(), 2u);
    for (const auto& m : mr.shown) EXPECT_EQ(m.text, mensajeEnviadoAfipSinCae(2));
    EXPECT_EQ(clsAppVentasNotaDeDebito::mensajeGuardar(kEnviadoAfipSinCae), mensajeEnviadoAfipSinCae(2));
    EXPECT_EQ(scalar(nota, {id}).toString(), antes);
}

// A note with two cheques goes through the issue's hooks and is then deleted with everything.
TEST_F(NotasDebito, IdaYVueltaPorLaEmision)
{
    clsAppVentasNotaDeDebito nd;
    const int id = guardar(nd, {cheque1, cheque2});
    ASSERT_GT(id, 0);

    // This list is shared by the whole process. Three stale entries go in so that the size of 2
    // checked below proves load() replaces them instead of adding to them.
    ivaAfipItems().assign(3, IvaAfipItem{});  // whatever the last document left
    auto nota = issuing::makeNote(2);
    nota->load(id);
    EXPECT_EQ(nota->id(), id);
    EXPECT_EQ(nota->cliClienteId(), cliente);
    EXPECT_EQ(nota->tpfTipoFacturaId(), 1);
    EXPECT_EQ(nota->getCae(id), QString());
    EXPECT_TRUE(nota->vericarFacturaExiste(id));
    // The note has one tax, yet the size is 2 because its entry sits at index 1.
    ASSERT_EQ(ivaAfipItems().size(), 2u);
    // 5 is also the rate id that the import test's voucher carries for its 21 % VAT.
    EXPECT_EQ(ivaAfipItems()[1].idAfip, 5);
    EXPECT_DOUBLE_EQ(ivaAfipItems()[1].total, 179.55);

    clsAppVentasNotaDeDebito cargada;
    cargada.load(id);
    EXPECT_EQ(cargada.rdvCantidad, 1);
    // After loading, Monto holds the discounted 855 and not the 1000 entered, so that one unit at
    // Monto gives the subtotal.
    EXPECT_DOUBLE_EQ(cargada.Monto, cargada.SubTotal);
    // A NULL print date loads as an invalid QDate.
    EXPECT_FALSE(cargada.FechaImpresion.isValid());
    EXPECT_EQ(cargada.getTipoNotaDebitoById(id), 1);
    EXPECT_EQ(cargada.getTipoNotaDebitoById(999999), 0);

    const auto doc = cargarDocumentoAfip(2, id);
    ASSERT_TRUE(doc.has_value());
    EXPECT_DOUBLE_EQ(doc->neto, 855);
    EXPECT_DOUBLE_EQ(doc->iva, 179.55);
    // What the total holds beyond net and tax: 2785.05 - 855 - 179.55 = 1750.50.
    EXPECT_DOUBLE_EQ(doc->exento, 1750.50);  // the two cheques
    EXPECT_DOUBLE_EQ(doc->total, 2785.05);
    EXPECT_EQ(doc->cuit, QStringLiteral("30-71234567-8"));
    ASSERT_EQ(doc->alicuotas.size(), 1u);
    // An unknown id gives an empty optional, so callers must test it before reading the document.
    EXPECT_FALSE(cargarDocumentoAfip(2, 999999).has_value());

    {
        qvtest::ShippedReports shipped;
        for (const char* f : {"rptVentasNotaDebito.rpt", "rptVentasNotaDebitoB.rpt", "rptVentasNotaDebitoElectronica.rpt",
                              "rptVentasNotaDebitoElectronicaB.rpt"})
            qvtest::expectReportOpens(QString::fromLatin1(f), {{QStringLiteral("intPedidoId"), id}}, QString(), 3); // its line and two cheques
    }

    // Delete refuses a note with a print date, so this also shows that opening the four reports
    // did not stamp one.
    EXPECT_EQ(nd.Delete(id), 1);
    EXPECT_FALSE(nd.vericarFacturaExiste(id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitocheque")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE ndvNotaDebitoId IS NOT NULL")).toInt(), 0);
    EXPECT_GT(guardar(nd, {cheque1, cheque2}), 0);  // the cheques are free again
}

TEST_F(NotasDebito, BusquedaPorModo)
{
    clsAppVentasNotaDeDebito nd;
    // The three notes carry no cheques, since one cheque cannot be on two notes in force.
    const int libre = guardar(nd, {});
    const int numerada = guardar(nd, {});
    const int anulada = guardar(nd, {});
    // The id is 9 and the number is 3; the listed name below uses the number, as 0003.
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                        "VALUES (9, 3, 'MOSTRADOR', 1, 1, 1)"));
    exec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvNroFactura = 40, pvtPuntoVentaId = 9, ndvFechaImpresion = NOW() "
                        "WHERE ndvNotaDebitoId = ?"), {numerada});
    nd.anular(anulada);
    QTreeWidget lst;
    nd.IniciaListaFacturas(&lst);
    EXPECT_EQ(lst.columnCount(), 7);
    auto ids = [&] {
        // The row's key is text with three characters before the id, which mid(3) drops. The ids
        // are sorted so that the checks do not depend on the order of the list.
        QList<int> r;
        for (int i = 0; i < lst.topLevelItemCount(); ++i) r << lst.topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt();
        std::sort(r.begin(), r.end());
        return r;
    };
    // Mode 2 finds the note with neither number nor print date, 6 the one with both, and 5 the two
    // together. The annulled note appears in none of them.
    nd.setGrillaBuscarUltimas(cliente, 300, 2, 0, &lst);
    EXPECT_EQ(ids(), QList<int>{libre});
    nd.setGrillaBuscarUltimas(cliente, 300, 6, 0, &lst);
    EXPECT_EQ(ids(), QList<int>{numerada});
    nd.setGrillaBuscarUltimas(cliente, 300, 5, 0, &lst);
    EXPECT_EQ(ids(), (QList<int>{libre, numerada}));
    nd.setGrillaBuscarNroDesdeHasta(cliente, 1, 100, 6, 0, &lst);
    EXPECT_EQ(ids(), QList<int>{numerada});
    // Named as the invoices are: letter, point of sale and number.
    EXPECT_EQ(lst.topLevelItem(0)->text(0), QStringLiteral("A 0003-00000040"));
    nd.setGrillaBuscarUltimas(cliente, 300, 2, 0, &lst);
    EXPECT_EQ(lst.topLevelItem(0)->text(0), QStringLiteral("A sin número"));
    // The spaces around the user name do not stop the match.
    nd.setGrillaBuscarByUser(cliente, QStringLiteral(" qvt_nd "), 5, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 2);
    const QDate hoy = QDate::currentDate();
    // The notes are dated 2026-12-01 but the print date was set with NOW(), so today's range finds
    // the printed one. The server and this program must agree on the day.
    nd.setGrillaBuscar(cliente, hoy, hoy, 5, 0, 0, &lst);  // by print date: only the numbered one
    EXPECT_EQ(ids(), QList<int>{numerada});
    EXPECT_EQ(lst.topLevelItem(0)->text(3), QStringLiteral("2.785,05"));
}

QString respuesta(const QString& resultado, const QString& alicuotas, const QString& extra = {})
{
    // A full answer to a voucher query, in which just the result, the VAT rates and an extra block
    // vary. Its amounts agree: 1500.25 + 315.05 = 1815.30.
    return QStringLiteral("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<FECompConsultarResponse><FECompConsultarResult><ResultGet><Concepto>1</Concepto><DocTipo>80</DocTipo>"
                          "<DocNro>30712345678</DocNro><CbteDesde>15</CbteDesde><CbteFch>20260305</CbteFch><ImpTotal>1815.30</ImpTotal>"
                          "<ImpTotConc>0</ImpTotConc><ImpNeto>1500.25</ImpNeto><ImpOpEx>0</ImpOpEx><ImpTrib>0</ImpTrib>"
                          "<ImpIVA>315.05</ImpIVA><FchVto>20260315</FchVto><PtoVta>2</PtoVta><CbteTipo>2</CbteTipo><Iva>")
           + alicuotas + QStringLiteral("</Iva><Resultado>") + resultado
           + QStringLiteral("</Resultado><CodAutorizacion>76123456789012</CodAutorizacion>") + extra
           + QStringLiteral("</ResultGet></FECompConsultarResult></FECompConsultarResponse></soap:Body></soap:Envelope>");
}

// 21 % of 1500.25 is 315.0525, which is 315.05 to the cent.
const QString k21 = QStringLiteral("<AlicIva><Id>5</Id><BaseImp>1500.25</BaseImp><Importe>315.05</Importe></AlicIva>");

TEST_F(NotasDebito, ImportarComprobanteAutorizado)
{
    // Number 2 matches PtoVta in the answer, while the importer is given the id, 7.
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                        "VALUES (7, 2, 'ELECTRONICO', 3, 1, 1)"));
    MessageRecorder mr;
    const ImportadorAfip importar = importadorAfip(2);
    ASSERT_TRUE(importar);

    struct Caso { const char* nombre; QString xml; int cli; int tipo; int pto; };
    // Each case departs in one respect from the import accepted further down, so its refusal can
    // be put down to that alone.
    const Caso refusals[] = {
        {"rechazado", respuesta(QStringLiteral("R"), k21, QStringLiteral("<Obs><Code>10016</Code><Msg>Mal</Msg></Obs>")), cliente, 1, 7},
        {"otro cuit", respuesta(QStringLiteral("A"), k21), otro, 1, 7},
        {"otro tipo", respuesta(QStringLiteral("A"), k21), cliente, 2, 7},
        {"otro punto", respuesta(QStringLiteral("A"), k21), cliente, 1, 0},
        {"dos alicuotas", respuesta(QStringLiteral("A"), k21 + QStringLiteral("<AlicIva><Id>4</Id><BaseImp>1</BaseImp></AlicIva>")), cliente, 1, 7},
        {"alicuota sin impuesto", respuesta(QStringLiteral("A"), QStringLiteral("<AlicIva><Id>6</Id><BaseImp>1</BaseImp></AlicIva>")), cliente, 1, 7},
        {"con dtd", QStringLiteral("<!DOCTYPE x [<!ENTITY e \"A\">]>") + respuesta(QStringLiteral("A"), k21), cliente, 1, 7},
        // A VAT of 315,06 with a total of 1.815,30: its parts do not add up.
        {"partes que no suman", respuesta(QStringLiteral("A"), k21).replace(QStringLiteral("<ImpIVA>315.05</ImpIVA>"),
                                                                            QStringLiteral("<ImpIVA>315.06</ImpIVA>")), cliente, 1, 7},
    };
    for (const Caso& c : refusals) {
        // Cleared for each case, so the count below covers a single import.
        mr.shown.clear();
        EXPECT_EQ(importar(c.cli, QStringLiteral("15"), c.xml, c.tipo, c.pto), 0) << c.nombre;
        EXPECT_EQ(mr.shown.size(), 1u) << c.nombre;  // one message, once
    }
    EXPECT_EQ(mr.shown.back().text.isEmpty(), false);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt(), 0);

    mr.shown.clear();
    // The same call as the refused cases with nothing altered, so it must go through without a
    // message.
    const int id = importar(cliente, QStringLiteral("15"), respuesta(QStringLiteral("A"), k21), 1, 7);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(mr.shown.empty());
    // The date, due date, amounts, code and number come from the answer; the concept is a fixed
    // text that marks the note as imported.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ndvFecha, '|', ndvMonto, '|', ndvSubTotal, '|', ndvTotalIva, '|', ndvTotal, '|', "
                                    "ndvCae, '|', ndvNroFactura, '|', pvtPuntoVentaId, '|', ndvFechaVto, '|', ndvConcepto) "
                                    "FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("2026-03-05|1500.2500|1500.2500|315.0500|1815.3000|76123456789012|15|7|2026-03-15|ND IMPORTADA DE AFIP"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(impImpuestoId, '|', imdTotal) FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = ?"),
                     {id}).toString(), QStringLiteral("1|315.0500"));
    // The import also moves the point of sale's counter for debit notes up to the imported number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numUltimo FROM vel_numeracion WHERE tdoTipoDocumentoId = 'ND' AND pvtPuntoVentaId = 7")).toInt(), 15);

    // The same number again: refused, and the second note is not kept.
    EXPECT_EQ(importar(cliente, QStringLiteral("15"), respuesta(QStringLiteral("A"), k21), 1, 7), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt(), 1);
}

// Two workstations charge the same rejected cheque at once: exactly one note keeps it.
TEST_F(NotasDebito, DosConexionesUnSoloCheque)
{
    TestDb::setConnectionSettings(QStringLiteral("qvt_nd"), kPass);
    // Copied before the threads start, so that each opens its connection from this copy and not
    // from the shared settings.
    const ConnectionSettingsType ajustes = ConnectionSettings();
    // Calls the stored procedure directly on a connection of its own, since two callers on one
    // connection would not compete. The total of 1600 is the amount of 100 plus the cheque's 1500,
    // with no tax.
    auto intento = [&](int* resultado) {
        try {
            Connection c;
            c.open(ajustes);
            Recordset rs = c.callRecordset(QStringLiteral("addVentaNotaDebito"),
                                           {QStringLiteral("20261201"), cliente, 1, 1,
                                            clsAppVentasNotaDeDebito::lineaXml(100, 0, 0, 0), QStringLiteral("x"), 100, 0, 0, 100, 0,
                                            1600, 0, QStringLiteral("<ROOT></ROOT>"), clsAppVentasNotaDeDebito::chequesXml({cheque1})});
            *resultado = rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : 0;
        } catch (...) {
            *resultado = -999;
        }
    };
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        // Frees the cheque for the next round. The count of 1 checked at the end of each round
        // shows that the cheque's row goes with the deleted note.
        exec(QStringLiteral("DELETE FROM vel_notadebitoventa"));
        int a = 0, b = 0;
        std::thread t1(intento, &a), t2(intento, &b);
        // Both threads are joined before a and b are read; each thread writes just its own
        // variable.
        t1.join();
        t2.join();
        // Either may win, but the loser must get -6, the code for a cheque already charged, and
        // not some other failure.
        EXPECT_TRUE((a > 0 && b == -6) || (b > 0 && a == -6)) << a << " " << b;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitocheque WHERE cheChequeId = ?"), {cheque1}).toInt(), 1);
    }
}

} // namespace
