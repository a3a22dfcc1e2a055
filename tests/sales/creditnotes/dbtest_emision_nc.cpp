// A credit note in issuing, against the real server and the stand-in agency: the issuing
// dialog's note, the electronic issue (amounts, VAT, the credited invoice as associated voucher,
// the code stored), and the import of an authorised note with its checks of the answer.
#include "AfipDouble.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "reports/ReportsWindows.h"
#include "sales/creditnotes/CreditNotesWindows.h"
#include "sales/invoices/InvoicesWindows.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/creditnotes/CreditNotesWindows.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/issuing/IssuingNotes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::AfipDouble;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace ncemision {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Runs on the admin connection, so the tests can plant or alter rows directly, whatever rights the
// login under test has. The code being tested goes through MainConnection instead.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

// Each test starts from a reset database holding one certificate, one point of sale, two customers
// and invoice 100, with the agency double emptied. The double itself lives for the whole suite, so
// anything a test changes in it has to be put back by SetUp.
class EmisionNota : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        agencia = new AfipDouble;
        registerReportsWindows();
        registerInvoicesWindows();
        registerCreditNotesWindows();
    }
    static void TearDownTestSuite()
    {
        delete agencia;
        agencia = nullptr;
    }
    void SetUp() override
    {
        // The double is shared, so its vouchers and its two switches are reset here. The tests
        // count comprobantes() from zero and expect the first number issued to be 1.
        ASSERT_TRUE(agencia->ok());
        agencia->limpiar();
        agencia->setReglasActuales(false);
        agencia->setDemoraMs(0);
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_fenc"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_fenc"), QStringLiteral("clave"));
        // SessionSettings() gives access to state shared by the process. The copy is taken before
        // the decimals are changed, so that TearDown can put back what was there.
        guardado = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        // The three voucher service addresses lead to one endpoint of the double, while the login
        // service has its own. The parameters are written before cargarAfipServicios() is called.
        for (const char* p : {"WSFEv1_URL", "UltimoAutorizado_URL", "Consultar_URL"}) parametro(p, agencia->wsfeUrl());
        parametro("LoginCms_URL", agencia->wsaaUrl());
        parametro("STR_CA_AFIP", agencia->caFile());
        parametro("CUIT", agencia->cuit());
        cargarAfipServicios();
        // Fills token and sign, which go into the certificate row below, so that row already
        // carries a ticket the double has issued.
        agencia->emitirTicket(token, sign);
        exec(QStringLiteral("INSERT INTO vel_wsfecertificando (cerCertificadoId, cerNombre, cerCuit, cerCert, cerKey, cerToken, cerSign) "
                            "VALUES (1, 'Homologación', ?, ?, ?, ?, ?)"),
             {agencia->cuit(), QString::fromLatin1(agencia->certPem()), QString::fromLatin1(agencia->keyPem()), token, sign});
        // The row's id is 7 but its number is 2. The program's calls take the id, while the
        // vouchers sent to the agency carry the number, so a mix-up of the two shows in the tests.
        // The last value ties it to certificate 1.
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId, cerCertificadoId) VALUES (7, 2, 'ELECTRONICO', 3, 1, 1, 1)"));
        // Customer 2 is the one invoiced and credited, and its debt limit of 700 is read back by
        // the dialog test. Customer 3 differs in CUIT and serves as the wrong customer in the
        // import test. One CUIT is written with dashes and the other without.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit, cliDeudaMaxima) "
                            "VALUES (2, 'CLIENTE A', 1, 80, 2, 1, 2, 1, 1, 3, '20-22222222-3', 700), "
                            "(3, 'CLIENTE B', 1, 80, 2, 1, 2, 1, 1, 3, '20333333334', 0)"));
        // Invoice 100 of letter A, number 8 of point of sale 7, with a line of product 1 (21 %).
        exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtDepositoId, "
                            "fvtNroFactura, pvtPuntoVentaId, sucSucursalId) VALUES (100, 2, '2026-12-01', 1, 1, 8, 7, 1)"));
        exec(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                            "rfvPrecioUnitario, rfvSubTotal, rfvTotal) VALUES (1001, 100, 1, 4, 250, 1000, 1210)"));
        mensajes = std::make_unique<MessageRecorder>();
    }
    void TearDown() override
    {
        mensajes.reset();
        SessionSettings() = guardado;
    }
    // Inserts or overwrites, so it works whether or not the reset database already holds a
    // parameter of that name.
    static void parametro(const char* nombre, const QString& valor)
    {
        exec(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES (?, ?) ON DUPLICATE KEY UPDATE parValor = VALUES(parValor)"),
             {QString::fromLatin1(nombre), valor});
    }
    // A credit note of 2 of the 4 units: net 500, VAT 105.
    static int nota()
    {
        clsAppVentasNotaDeCredito nc;
        nc.IniciaGrillaProductosRS();
        nc.IniciaGrillaImpuestosRS();
        nc.setGrillaImpuestosFactura(1);
        nc.addProducto(1001, 4, Currency(250), Currency(), Currency(), Currency(250), Currency::fromString(QStringLiteral("302,50")),
                       Currency(), 2, Currency(500), Currency(605), 2, 1, 1, QStringLiteral("DEVOLUCIÓN"));
        return nc.addNotaCredito(2, 1, 0, 1, QStringLiteral("DEVOLUCIÓN"), false, 1, QString(), Currency(), Currency(),
                                 Currency());
    }
    // The column text is placed into the SQL as it stands and only the id is bound, so an
    // expression such as DATE_FORMAT(...) works as well as a plain column name. Pass literals
    // only.
    static QVariant col(int id, const char* c)
    {
        return scalar(QStringLiteral("SELECT %1 FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?").arg(QLatin1String(c)), {id});
    }

    static AfipDouble* agencia;
    QString token, sign;
    SessionSettingsType guardado;
    std::unique_ptr<MessageRecorder> mensajes;
};
AfipDouble* EmisionNota::agencia = nullptr;

TEST_F(EmisionNota, IssuingDialogReadsTheNoteThroughItsObject)
{
    const int id = nota();
    ASSERT_GT(id, 0);
    // Class 3 selects the credit note here, as it does in cargarDocumentoAfip, facturaElectronica
    // and importadorAfip; class 1 is the invoice.
    auto n = issuing::makeNote(3);
    ASSERT_TRUE(n);
    n->load(id);
    EXPECT_EQ(n->id(), id);
    EXPECT_EQ(n->cliClienteId(), 2);
    EXPECT_EQ(n->cliDeudaMaxima(), Currency(700));
    EXPECT_EQ(n->tpfTipoFacturaId(), 1);
    // The note is stored but not yet issued, so it has no code.
    EXPECT_TRUE(n->getCae(id).isEmpty());
    EXPECT_TRUE(n->vericarFacturaExiste(id));
    // The database was reset and holds a single note, so an id 100 higher cannot exist.
    EXPECT_FALSE(n->vericarFacturaExiste(id + 100));
}

TEST_F(EmisionNota, ElectronicIssueNamesTheInvoiceAndStoresTheCode)
{
    const int id = nota();
    ASSERT_GT(id, 0);
    // Loads what would be sent without contacting the agency, so the amounts and the credited
    // invoice can be checked apart from the issue itself.
    const auto doc = cargarDocumentoAfip(3, id);
    ASSERT_TRUE(doc);
    EXPECT_DOUBLE_EQ(doc->total, 605);
    EXPECT_DOUBLE_EQ(doc->neto, 500);
    EXPECT_DOUBLE_EQ(doc->iva, 105);
    // The note has one product at 21 %, so its VAT falls into a single rate entry: 500 net gives
    // 105. The entry is identified by the agency's code for the rate, not by the percentage.
    ASSERT_EQ(doc->alicuotas.size(), 1u);
    EXPECT_EQ(doc->alicuotas[0].id, 5);
    EXPECT_EQ(doc->asociado.tipo, 1);
    // The associated voucher names the point of sale by its number 2, not by its id 7. The 8 and
    // the date come from invoice 100 as planted in SetUp.
    EXPECT_EQ(doc->asociado.ptoVta, 2);
    EXPECT_EQ(doc->asociado.nro, QStringLiteral("8"));
    EXPECT_EQ(doc->asociado.fecha, QStringLiteral("20261201"));

    EmisionElectronica e;
    e.facturaElectronica(3, id, 7);
    // Nothing may be read from the list unless the issue reached the agency, so this stops the
    // test and prints the last message shown to the user as the likely reason.
    ASSERT_EQ(agencia->comprobantes().size(), 1) << (mensajes->shown.empty() ? "" : mensajes->shown.back().text.toStdString());
    const AfipDouble::Comprobante c = agencia->comprobantes().at(0);
    EXPECT_EQ(c.tipo, 3);
    EXPECT_EQ(c.ptoVta, 2);
    EXPECT_DOUBLE_EQ(c.impTotal.toDouble(), 605);
    // The fragment ends after the number because further elements follow it inside the same
    // associated voucher.
    EXPECT_TRUE(c.pedido.contains(QStringLiteral("<ar:CbteAsoc><ar:Tipo>1</ar:Tipo><ar:PtoVta>2</ar:PtoVta><ar:Nro>8</ar:Nro>")));
    EXPECT_EQ(col(id, "ncvCae").toString(), c.cae);
    EXPECT_EQ(col(id, "ncvNroFactura").toInt(), 1);
    EXPECT_EQ(issuing::makeNote(3)->getCae(id), c.cae);
    // The local counter for credit notes has to follow the number the agency gave, here 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numUltimo FROM vel_numeracion WHERE tdoTipoDocumentoId = 'NC'")).toInt(), 1);
    // The note's voucher fields, as its bar code is composed from them.
    const Recordset v = CallProcedureRecordset(QStringLiteral("getVentasNotasDeCreditoByID"), {id});
    ASSERT_EQ(v.RecordCount(), 1);
    EXPECT_EQ(v.value(QStringLiteral("ncvCae")).toString(), c.cae);
    EXPECT_FALSE(v.value(QStringLiteral("ncvFechaVto")).isNull());
    EXPECT_EQ(v.value(QStringLiteral("ncvNroFactura")).toInt(), 1);
    // An unknown id gives an empty recordset, not a row of nulls.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getVentasNotasDeCreditoByID"), {999999}).RecordCount(), 0);
}

TEST_F(EmisionNota, ImportChecksTheAnswerAndStoresTheNoteWithItsCode)
{
    const int id = nota();
    EmisionElectronica e;
    e.facturaElectronica(3, id, 7);
    ASSERT_EQ(agencia->comprobantes().size(), 1);
    const QString cae = agencia->comprobantes().at(0).cae;
    clsAppWebServicesAFIP afip;
    QString docNro, total, neto, iva, fecha, vto;
    // The query returns the code and fills the other strings by reference. The raw answer stays in
    // XMLResponse, and that text is what the importer is given below.
    ASSERT_EQ(afip.callWSFEConsultar(3, 7, QStringLiteral("1"), docNro, total, neto, iva, fecha, vto), cae);
    const QString answer = afip.XMLResponse;
    const ImportadorAfip importar = importadorAfip(3);
    ASSERT_TRUE(importar);

    // Lost from the database: the number is free again, so it can be imported.
    exec(QStringLiteral("DELETE FROM vel_stockmovimientos"));
    // Removing the stored note leaves the voucher known to the agency only, which is the state an
    // import is meant for.
    exec(QStringLiteral("DELETE FROM vel_notacreditoventa"));
    struct Caso { const char* nombre; int cli; int tipo; int pv; const char* mensaje; };
    // Each case changes one argument of the import that succeeds further down (customer 2, type 1,
    // point of sale 7), so the message expected can come from that difference alone.
    const Caso casos[] = {
        {"another customer", 3, 1, 7, "El CUIT del comprobante no coincide con el del cliente elegido"},
        {"another type", 2, 2, 7, "El comprobante no es una nota de crédito del tipo elegido"},
        {"another point of sale", 2, 1, 8, "El punto de venta del comprobante no coincide con el elegido"},
    };
    // Point of sale 8 has to exist with a number other than 2. Its number 5 then disagrees with
    // the answer, and the refusal is not due to a missing row.
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (8, 5, 'OTRO', 3, 1, 1)"));
    for (const Caso& c : casos) {
        // Cleared per case so that the count of one below means one message for this case.
        mensajes->shown.clear();
        EXPECT_EQ(importar(c.cli, QStringLiteral("1"), answer, c.tipo, c.pv), 0) << c.nombre;
        ASSERT_EQ(mensajes->shown.size(), 1u) << c.nombre;
        EXPECT_EQ(mensajes->shown[0].text, QString::fromUtf8(c.mensaje)) << c.nombre;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditoventa")).toInt(), 0) << c.nombre;
    }
    // A rejection is shown once and stores nothing.
    mensajes->shown.clear();
    QString rechazo = answer;
    // Turns the genuine answer into a rejection with one observation; code and text are then shown
    // joined as 10-Rechazado. The search text must match the double's answer exactly, or nothing
    // is replaced and the import goes through.
    rechazo.replace(QStringLiteral("<Resultado>A</Resultado>"), QStringLiteral("<Resultado>R</Resultado><Obs><Code>10</Code><Msg>Rechazado</Msg></Obs>"));
    EXPECT_EQ(importar(2, QStringLiteral("1"), rechazo, 1, 7), 0);
    ASSERT_EQ(mensajes->shown.size(), 1u);
    EXPECT_EQ(mensajes->shown[0].text, QStringLiteral("10-Rechazado"));

    mensajes->shown.clear();
    const int nueva = importar(2, QStringLiteral("1"), answer, 1, 7);
    ASSERT_GT(nueva, 0) << (mensajes->shown.empty() ? "" : mensajes->shown.back().text.toStdString());
    EXPECT_TRUE(mensajes->shown.empty());
    EXPECT_EQ(col(nueva, "ncvCae").toString(), cae);
    EXPECT_EQ(col(nueva, "ncvNroFactura").toInt(), 1);
    EXPECT_EQ(col(nueva, "pvtPuntoVentaId").toInt(), 7);
    EXPECT_EQ(col(nueva, "ncvConcepto").toString(), QStringLiteral("NC IMPORTADA DE AFIP"));
    EXPECT_EQ(col(nueva, "ncvTotal").toString(), QStringLiteral("605.0000"));
    // The answer carries totals and no product lines, so the imported note gets a single line of
    // one unit at the net amount: 1 x 500, where the issued note had 2 x 250.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', rnvPrecioUnitario, ':', rnvCantidad)) "
                                    "FROM vel_renglonnotacredito WHERE ncvNotaCreditoId = ?"), {nueva}).toString(),
              QStringLiteral("1:500.0000:1.0000"));
    // The number is taken: a second import stores the note but refuses the number.
    exec(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId) VALUES (CURDATE(), 2, 1, 1)"));
    // The bare note just inserted has the highest id, and it has neither number nor code yet.
    const int sinNumero = scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
    Recordset r = CallProcedureRecordset(QStringLiteral("setNotaCreditoVentasCaeImport"),
                                         {sinNumero, cae, QStringLiteral("1"), QStringLiteral("20261231"), QStringLiteral("20261210"), 7});
    // Number 1 already belongs to the imported note, so giving it to another note is refused with
    // -2. The call below tries the reverse, a new number 2 for the note that already has 1, and
    // gets -1.
    EXPECT_EQ(r.at(0, 0).toInt(), -2);
    r = CallProcedureRecordset(QStringLiteral("setNotaCreditoVentasCaeImport"),
                               {nueva, cae, QStringLiteral("2"), QStringLiteral("20261231"), QStringLiteral("20261210"), 7});
    EXPECT_EQ(r.at(0, 0).toInt(), -1);
}

// The note, its number and its code are stored together: an authorised voucher whose number a
// stored note holds is refused with nothing stored (no unnumbered note is left for a second
// import to double), and stock and the customer's notes are as before.
TEST_F(EmisionNota, ImportOfANumberAlreadyHeldStoresNothing)
{
    const int id = nota();
    EmisionElectronica e;
    e.facturaElectronica(3, id, 7);
    ASSERT_EQ(agencia->comprobantes().size(), 1);
    clsAppWebServicesAFIP afip;
    QString docNro, total, neto, iva, fecha, vto;
    ASSERT_FALSE(afip.callWSFEConsultar(3, 7, QStringLiteral("1"), docNro, total, neto, iva, fecha, vto).isEmpty());
    // Count and sum in one string, so an added note or a changed total both show. IFNULL keeps the
    // text from turning null when the table is empty.
    const QString notas = QStringLiteral("SELECT CONCAT(COUNT(*), ':', IFNULL(SUM(ncvTotal), 0)) FROM vel_notacreditoventa");
    const QString movimientos = QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos");
    const QString antes = scalar(notas).toString(), stockAntes = scalar(movimientos).toString();
    // Held as this very voucher (its code and number), and as the number of the point of sale's series.
    for (const char* caso : {"same code", "same series"}) {
        if (QLatin1String(caso) == QLatin1String("same series"))
            exec(QStringLiteral("UPDATE vel_notacreditoventa SET pvtPuntoVentaId = 7, ncvCae = '70000000000001' WHERE ncvNotaCreditoId = ?"),
                 {id});
        mensajes->shown.clear();
        EXPECT_EQ(importadorAfip(3)(2, QStringLiteral("1"), afip.XMLResponse, 1, 7), 0) << caso;
        ASSERT_EQ(mensajes->shown.size(), 1u) << caso;
        EXPECT_EQ(mensajes->shown[0].text, QStringLiteral("Otra nota de crédito ya tiene ese número: no se importó la nota de crédito"));
        EXPECT_EQ(scalar(notas).toString(), antes) << caso;
        EXPECT_EQ(scalar(movimientos).toString(), stockAntes) << caso;
        // Both the issued note and a refused import must leave no note without a number.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditoventa WHERE ncvNroFactura IS NULL")).toInt(), 0) << caso;
    }
}

// The agency's code is stored only on a note that has no other number, with a number no other note
// of its series holds; either refusal leaves the note as it was.
TEST_F(EmisionNota, CodeStoreRefusesANumberedNoteAndANumberInUse)
{
    const int a = nota();
    const int b = nota();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // Both notes are put in the same series, with number 5 on a and none on b.
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET pvtPuntoVentaId = 7, ncvNroFactura = IF(ncvNotaCreditoId = ?, 5, NULL) "
                        "WHERE ncvNotaCreditoId IN (?, ?)"),
         {a, a, b});
    const struct {
        int nota;
        int nro;
        int esperado;
        // The cases run in this order on the same two notes. First b asks for 5, held by a (-16);
        // then a, which has 5, asks for 6 (-17); then a gets its code with its own number, and b
        // with the free number 7. The refusals come first because their check is that the code
        // column is still null.
        bool guardado;
    } casos[] = {{b, 5, -16, false}, {a, 6, -17, false}, {a, 5, 1, true}, {b, 7, 1, true}};
    for (const auto& c : casos) {
        Recordset r = MainConnection().callRecordset(QStringLiteral("setNotaCreditoVentasCae"),
                                                     {c.nota, QStringLiteral("71234567890123"), c.nro, QStringLiteral("20261231")});
        EXPECT_EQ(r.at(0, 0).toInt(), c.esperado) << c.nota << " " << c.nro;
        EXPECT_EQ(col(c.nota, "ncvCae").isNull(), !c.guardado) << c.nota << " " << c.nro;
    }
    EXPECT_EQ(col(a, "ncvNroFactura").toInt(), 5);
    EXPECT_EQ(col(b, "ncvNroFactura").toInt(), 7);
}

// An invoice entered yesterday and authorised today, then credited: the agency holds today's date,
// and so do the stored invoice and note, the QR code (with the authorised amount, two decimals) and
// the note's associated voucher.
TEST_F(EmisionNota, VoucherEnteredOneDayAndAuthorisedTheNextCarriesTheAgencysDate)
{
    // Clearing the number makes the invoice one still to be issued. The total of 1210.0049 has
    // more decimals than a voucher carries, so it shows whether the amount is rounded to 1210
    // before it is sent and put in the QR code.
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtFecha = CURDATE() - INTERVAL 1 DAY, fvtNroFactura = NULL, fvtSubTotal = 1000, "
                        "fvtImpuesto = 210, fvtTotal = 1210.0049 WHERE fvtFacturaVentaId = 100"));
    // The tax row supplies the VAT breakdown: 21 % of 1000 is 210, which agrees with the invoice's
    // net and total.
    exec(QStringLiteral("INSERT INTO vel_facturaventaimpuesto (fvtFacturaVentaId, impImpuestoId, ifvAlicuota, ifvBase, ifvTotal) "
                        "VALUES (100, 1, 21, 1000, 210)"));
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Reads the date from the database at each call, because it is checked after the invoice is
    // issued and again after the note is.
    const auto fechaFactura = [] {
        return scalar(QStringLiteral("SELECT DATE_FORMAT(fvtFecha, '%Y%m%d') FROM vel_facturaventa WHERE fvtFacturaVentaId = 100")).toString();
    };

    EmisionElectronica f;
    f.facturaElectronica(1, 100, 7);
    ASSERT_EQ(agencia->comprobantes().size(), 1) << (mensajes->shown.empty() ? "" : mensajes->shown.back().text.toStdString());
    const AfipDouble::Comprobante factura = agencia->comprobantes().at(0);
    EXPECT_EQ(factura.fecha, hoy);
    EXPECT_EQ(factura.impTotal, QStringLiteral("1210"));
    EXPECT_EQ(fechaFactura(), hoy);

    clsAppWebServicesAFIP afip;
    // The arguments here are document id and then class, the opposite order to facturaElectronica.
    const QString qr = afip.getQrWSFEv1(100, 1);
    const int p = qr.indexOf(QStringLiteral("?p="));
    ASSERT_GT(p, 0);
    // The QR text is an address whose p parameter is Base64 of a JSON object. Adding 3 steps over
    // the marker itself.
    const QJsonObject datos = QJsonDocument::fromJson(QByteArray::fromBase64(qr.mid(p + 3).toLatin1())).object();
    EXPECT_EQ(datos.value(QStringLiteral("fecha")).toString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(datos.value(QStringLiteral("importe")).toDouble(), factura.impTotal.toDouble());
    EXPECT_EQ(datos.value(QStringLiteral("nroCmp")).toInteger(), factura.nro);

    // Created only now, so that the invoice it credits already has its new number and date.
    const int id = nota();
    ASSERT_GT(id, 0);
    // Dated back so that today's date on the stored note can only come from the issue.
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET ncvFecha = CURDATE() - INTERVAL 1 DAY WHERE ncvNotaCreditoId = ?"), {id});
    EmisionElectronica n;
    n.facturaElectronica(3, id, 7);
    // The double keeps the invoice's voucher too, so the note is the second entry, at index 1.
    ASSERT_EQ(agencia->comprobantes().size(), 2) << (mensajes->shown.empty() ? "" : mensajes->shown.back().text.toStdString());
    const AfipDouble::Comprobante credito = agencia->comprobantes().at(1);
    // The invoice is now named by number 1, the one it got from the agency, and no longer by the 8
    // planted in SetUp.
    EXPECT_TRUE(credito.pedido.contains(QStringLiteral("<ar:CbteAsoc><ar:Tipo>1</ar:Tipo><ar:PtoVta>2</ar:PtoVta><ar:Nro>1</ar:Nro>")))
        << credito.pedido.toStdString();
    EXPECT_TRUE(credito.pedido.contains(QStringLiteral("<ar:CbteFch>%1</ar:CbteFch></ar:CbteAsoc>").arg(hoy)));
    EXPECT_EQ(credito.fecha, hoy);
    EXPECT_EQ(col(id, "DATE_FORMAT(ncvFecha, '%Y%m%d')").toString(), hoy);
    // Issuing the note must leave the date of the credited invoice as it was.
    EXPECT_EQ(fechaFactura(), hoy);
}

// The date is stored only for a document holding its code, only as a real date, only by a login
// that may issue.
TEST_F(EmisionNota, AuthorisedDateIsStoredOnlyForAnAuthorisedDocument)
{
    // Goes through MainConnection at the time of the call, so the same lambda runs under the other
    // login after connectAs below.
    const auto fijar = [](int id, int clase, const QString& fecha) {
        return MainConnection().callRecordset(QStringLiteral("setVentasDocFechaAfip"), {id, clase, fecha}).at(0, 0).toInt();
    };
    EXPECT_EQ(fijar(100, 1, QStringLiteral("20261215")), 0);  // no code yet
    // The code is set before the bad dates are tried; otherwise the answer would be 0 for the
    // missing code and the date check would not be seen.
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtCae = '71234567890123' WHERE fvtFacturaVentaId = 100"));
    // In turn: month 13, 30 February, a dashed form, an empty text and a date one digit short.
    for (const char* mala : {"20261301", "20260230", "2026-12-15", "", "2026121"})
        EXPECT_EQ(fijar(100, 1, QString::fromLatin1(mala)), -1) << mala;
    EXPECT_EQ(fijar(100, 1, QStringLiteral("20261215")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtFecha FROM vel_facturaventa WHERE fvtFacturaVentaId = 100")).toDate(), QDate(2026, 12, 15));

    TestDb::createLogin(QStringLiteral("qvt_sinfe"), QStringLiteral("clave"), {});
    TestDb::connectAs(QStringLiteral("qvt_sinfe"), QStringLiteral("clave"));
    // The invoice has its code and the date is a real one, so only the login, created without any
    // role, can cause the refusal. The stored date stays at the 15th.
    EXPECT_EQ(fijar(100, 1, QStringLiteral("20261216")), -20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtFecha FROM vel_facturaventa WHERE fvtFacturaVentaId = 100")).toDate(), QDate(2026, 12, 15));
}

} // namespace ncemision
