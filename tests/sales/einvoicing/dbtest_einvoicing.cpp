// Electronic invoicing against the real server and the stand-in agency: the issuing road
// (first issue, no record, lost answer recovered, mismatch, error, expired ticket, today's rules,
// a total that is not the sum), the transport's failures, tickets, certificates, the last-number
// and consultation forms with the import and the print, the barcode and the issuing dialog's
// electronic branch.
#include "AfipDouble.h"
#include "Controls.h"
#include "MenuDrive.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "reports/ReportHooks.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/einvoicing/frmVentasWSFEAutorizacion.h"
#include "sales/einvoicing/frmVentasWSFECargarCertificado.h"
#include "sales/einvoicing/frmVentasWSFEObtenerAutorizado.h"
#include "sales/einvoicing/frmVentasWSFEObtenerUltimo.h"
#include "sales/issuing/IssuingBranches.h"
#include "core/WindowRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::AfipDouble;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

void elegir(QComboBox* c, int id)
{
    c->setCurrentIndex(c->findData(id));
}

class Afip : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        agencia = new AfipDouble;
        registerAllWindows();
    }
    static void TearDownTestSuite()
    {
        delete agencia;
        agencia = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(agencia->ok());
        agencia->limpiar();
        agencia->setReglasActuales(false);
        agencia->setDemoraMs(0);
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_fe"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_fe"), QStringLiteral("clave"));
        for (const char* p : {"WSFEv1_URL", "UltimoAutorizado_URL", "Consultar_URL"}) parametro(p, agencia->wsfeUrl());
        parametro("LoginCms_URL", agencia->wsaaUrl());
        parametro("STR_CA_AFIP", agencia->caFile());
        parametro("CUIT", agencia->cuit());
        cargarAfipServicios();
        agencia->emitirTicket(token, sign);
        exec(QStringLiteral("INSERT INTO vel_wsfecertificando (cerCertificadoId, cerNombre, cerCuit, cerCert, cerKey, cerToken, cerSign) "
                            "VALUES (1, 'Homologación', ?, ?, ?, ?, ?)"),
             {agencia->cuit(), QString::fromLatin1(agencia->certPem()), QString::fromLatin1(agencia->keyPem()), token, sign});
        // Point of sale id 7, number 2 at the agency.
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId, cerCertificadoId) VALUES (7, 2, 'ELECTRONICO', 3, 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_condicioniva (civCondIvaId, civNombre, civCodigoAfip) VALUES (20, 'SIN CODIGO', NULL)"));
        // A condition the firm issues A to, without the agency's code: the agency refuses its vouchers.
        exec(QStringLiteral("INSERT INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId) VALUES (20, 1)"));
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit) "
                            "VALUES (2, 'CLIENTE A', 1, 80, 2, 1, 2, 1, 1, 3, ' 20-22222222-3 '), "
                            "(3, 'CLIENTE SIN CONDICION', 20, 80, 2, 1, 2, 1, 1, 3, '20333333334')"));
        mensajes = std::make_unique<MessageRecorder>();
    }
    void TearDown() override
    {
        mensajes.reset();
        WindowRegistry::instance().setModalRunner({});
        setFileDialogResponder({});
    }

    static void parametro(const char* nombre, const QString& valor)
    {
        exec(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES (?, ?) ON DUPLICATE KEY UPDATE parValor = VALUES(parValor)"),
             {QString::fromLatin1(nombre), valor});
    }

    // An invoice of letter A (net 1000 at 21 %) of point of sale 7, not issued yet.
    static int factura(int id, double total = 1210, int cliente = 2)
    {
        exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtSubTotal, fvtTotal, "
                            "fvtImpuesto, pvtPuntoVentaId, sucSucursalId) VALUES (?, ?, CURDATE(), 1, 1000, ?, 210, 7, 1)"),
             {id, cliente, total});
        exec(QStringLiteral("INSERT INTO vel_facturaventaimpuesto (fvtFacturaVentaId, impImpuestoId, ifvAlicuota, ifvBase, ifvTotal) "
                            "VALUES (?, 1, 21, 1000, 210)"),
             {id});
        return id;
    }
    static QVariant col(int id, const char* c)
    {
        return scalar(QStringLiteral("SELECT %1 FROM vel_facturaventa WHERE fvtFacturaVentaId = ?").arg(QLatin1String(c)), {id});
    }
    static long long ultimoRegistrado()
    {
        return scalar(QStringLiteral("SELECT IFNULL(MAX(cafUltimo), -1) FROM vel_afipultimoautorizado WHERE cafCodigoAfip = 1 AND pvtPuntoVentaId = 7")).toLongLong();
    }
    EmisionElectronica emitir(int id)
    {
        EmisionElectronica e;
        e.facturaElectronica(1, id, 7);
        return e;
    }
    bool mostro(const QString& parte) const
    {
        for (const auto& m : mensajes->shown)
            if (m.text.contains(parte)) return true;
        return false;
    }

    static AfipDouble* agencia;
    QString token, sign;
    std::unique_ptr<MessageRecorder> mensajes;
};
AfipDouble* Afip::agencia = nullptr;

TEST_F(Afip, FirstIssueStoresCodeNumberAndRecordedLastNumber)
{
    const EmisionElectronica e = emitir(factura(100));
    ASSERT_EQ(agencia->comprobantes().size(), 1);
    const AfipDouble::Comprobante c = agencia->comprobantes().at(0);
    // No record yet: number 1, on the point of sale's number at the agency, the CUIT's digits
    // and the buyer's VAT condition.
    EXPECT_EQ(c.nro, 1);
    EXPECT_EQ(c.ptoVta, 2);
    EXPECT_EQ(c.docNro, QStringLiteral("20222222223"));
    EXPECT_EQ(c.condicionIva, QStringLiteral("1"));
    EXPECT_EQ(e.txtNro, QStringLiteral("1"));
    EXPECT_EQ(e.txtCae, c.cae);
    EXPECT_TRUE(e.txtTiempo.startsWith(QStringLiteral("CAE OBTENIDO EN: ")));
    EXPECT_EQ(col(100, "fvtCae").toString(), c.cae);
    EXPECT_EQ(col(100, "fvtNroFactura").toInt(), 1);
    EXPECT_EQ(col(100, "DATE_FORMAT(fvtFechaVto, '%Y%m%d')").toString(), c.vto);
    EXPECT_EQ(ultimoRegistrado(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT numUltimo FROM vel_numeracion WHERE tdoTipoDocumentoId = 'FV' AND pvtPuntoVentaId = 7 AND tpfTipoFacturaId = 1")).toInt(), 1);
    EXPECT_TRUE(mensajes->shown.empty());

    // The next one goes on from the recorded number; the barcode carries its fields.
    const EmisionElectronica e2 = emitir(factura(101));
    EXPECT_EQ(e2.txtNro, QStringLiteral("2"));
    clsAppWebServicesAFIP a;
    EXPECT_EQ(a.getBarcodeWSFEv1(100, 1), agencia->cuit() + QStringLiteral("01") + QStringLiteral("0002") + c.cae + c.vto);
    ASSERT_TRUE(bool(reports::reportPrintHooks().barcodeWSFEv1));
    EXPECT_EQ(reports::reportPrintHooks().barcodeWSFEv1(100, 1).size(), 39);
    EXPECT_EQ(a.getBarcodeWSFEv1(100, 4), QString());
    EXPECT_EQ(a.getBarcodeWSFEv1(999, 1), QString());
    EXPECT_TRUE(a.getQrWSFEv1(100, 1).startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")));
}

TEST_F(Afip, LostAnswerIsRecoveredByConsultingTheSameNumber)
{
    agencia->setModo(AfipDouble::Modo::PerderRespuesta, 1);
    const EmisionElectronica e = emitir(factura(100));
    // Authorised at the agency, but no answer here: no code, number given back, still marked sent.
    EXPECT_EQ(agencia->ultimo(1, 2), 1);
    EXPECT_EQ(e.txtCae, QStringLiteral("0"));
    EXPECT_EQ(e.txtNro, QStringLiteral("0"));
    EXPECT_EQ(e.afip.ERRCode, QStringLiteral("1"));
    EXPECT_TRUE(mostro(QStringLiteral("1 - ")));
    EXPECT_TRUE(col(100, "fvtCae").isNull());
    EXPECT_EQ(col(100, "fvtTransAfip").toInt(), 1);
    EXPECT_EQ(ultimoRegistrado(), -1);

    const EmisionElectronica e2 = emitir(100);
    EXPECT_EQ(agencia->comprobantes().size(), 1);  // no second authorisation
    EXPECT_TRUE(agencia->pedidos().last().contains(QStringLiteral("FECompConsultar")));
    EXPECT_EQ(e2.txtCae, agencia->comprobantes().at(0).cae);
    EXPECT_EQ(e2.txtNro, QStringLiteral("1"));
    EXPECT_EQ(col(100, "fvtCae").toString(), agencia->comprobantes().at(0).cae);
    EXPECT_EQ(ultimoRegistrado(), 1);
}

TEST_F(Afip, ConsultationWithAnotherTotalRequestsAgainAndGivesTheNumberBack)
{
    agencia->setModo(AfipDouble::Modo::PerderRespuesta, 1);
    emitir(factura(100));
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtTotal = 1331, fvtSubTotal = 1100 WHERE fvtFacturaVentaId = 100"));
    exec(QStringLiteral("UPDATE vel_facturaventaimpuesto SET ifvBase = 1100, ifvTotal = 231 WHERE fvtFacturaVentaId = 100"));
    mensajes->shown.clear();
    const EmisionElectronica e = emitir(100);
    // The same number is asked again and the agency turns it down (not the next one).
    EXPECT_EQ(agencia->comprobantes().size(), 1);
    EXPECT_TRUE(agencia->pedidos().last().contains(QStringLiteral("<ar:CbteDesde>1</ar:CbteDesde>")));
    EXPECT_EQ(e.txtCae, QStringLiteral("0"));
    EXPECT_TRUE(mostro(QStringLiteral("10016-")));
    EXPECT_TRUE(col(100, "fvtCae").isNull());
    EXPECT_EQ(ultimoRegistrado(), -1);
}

TEST_F(Afip, FailedRequestsLeaveTheRecordAndShowTheError)
{
    struct Caso {
        const char* nombre;
        std::function<void(Afip&)> preparar;
        int cliente;
        const char* mensaje;
        // The sent mark: kept where the answer may have been lost (fault, error page, dropped
        // connection); cleared where the agency's own errors say nothing was authorised, so that
        // the next attempt does not adopt whatever voucher the agency holds at that number.
        int marcado;
    };
    const Caso casos[] = {
        {"error answer", [](Afip&) { agencia->setModo(AfipDouble::Modo::Error, 1); }, 2, "10015 - Error de prueba", 0},
        {"today's rules", [](Afip&) { agencia->setReglasActuales(true); }, 3, "10242 - ", 0},
        {"fault", [](Afip&) { agencia->setModo(AfipDouble::Modo::FaultSoap11, 1); }, 2, "1 - Falla de prueba", 1},
        {"error page", [](Afip&) { agencia->setModo(AfipDouble::Modo::HttpError, 1); }, 2, "HTTP 503", 1},
        {"dropped", [](Afip&) { agencia->setModo(AfipDouble::Modo::Cortar, 1); }, 2, "1 - ", 1},
        {"expired ticket", [](Afip&) { agencia->expirarTickets(); }, 2, "600 - ValidacionDeToken", 0},
    };
    int id = 200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes->shown.clear();
        c.preparar(*this);
        const EmisionElectronica e = [&] {
            factura(id, 1210, c.cliente);
            return emitir(id);
        }();
        EXPECT_EQ(e.txtCae, QStringLiteral("0"));
        EXPECT_EQ(e.txtNro, QStringLiteral("0"));
        EXPECT_TRUE(mostro(QLatin1String(c.mensaje)));
        EXPECT_EQ(mensajes->shown.back().icon, vbCritical);
        EXPECT_TRUE(col(id, "fvtCae").isNull());
        EXPECT_TRUE(col(id, "fvtNroFactura").isNull());
        EXPECT_EQ(col(id, "fvtTransAfip").toInt(), c.marcado);
        EXPECT_EQ(ultimoRegistrado(), -1);
        agencia->setReglasActuales(false);
        agencia->setModo(AfipDouble::Modo::Normal);
        ++id;
    }
    EXPECT_TRUE(agencia->comprobantes().isEmpty());
}

// Two workstations invoice one buyer for the same amounts at the same moment: the first takes
// number 1, the second's request for 1 is refused. The recorded last number is still 0 while the
// first has not recorded it yet (set back here to stand for that moment).
TEST_F(Afip, ARefusedDocumentNeverTakesAnotherDocumentsVoucher)
{
    const EmisionElectronica a = emitir(factura(100));
    ASSERT_EQ(a.txtNro, QStringLiteral("1"));
    const QString caeA = col(100, "fvtCae").toString();
    const auto antesDeRegistrar = [] { exec(QStringLiteral("UPDATE vel_afipultimoautorizado SET cafUltimo = 0")); };

    antesDeRegistrar();
    factura(101);
    const EmisionElectronica b1 = emitir(101);
    EXPECT_EQ(b1.txtCae, QStringLiteral("0"));
    EXPECT_TRUE(mostro(QStringLiteral("10016-")));
    // Refused in so many words: not marked as sent, so no consultation on the next attempt.
    EXPECT_EQ(col(101, "fvtTransAfip").toInt(), 0);

    // Still before the record: the retry asks for a new authorisation and is refused again,
    // instead of adopting the first invoice's voucher 1.
    const int consultas = agencia->pedidos().filter(QStringLiteral("FECompConsultar")).size();
    const EmisionElectronica b2 = emitir(101);
    EXPECT_EQ(agencia->pedidos().filter(QStringLiteral("FECompConsultar")).size(), consultas);
    EXPECT_EQ(b2.txtCae, QStringLiteral("0"));
    EXPECT_TRUE(col(101, "fvtCae").isNull());
    EXPECT_TRUE(col(101, "fvtNroFactura").isNull());

    // Once recorded, the second invoice gets its own number and code.
    exec(QStringLiteral("UPDATE vel_afipultimoautorizado SET cafUltimo = 1"));
    const EmisionElectronica b3 = emitir(101);
    ASSERT_EQ(agencia->comprobantes().size(), 2);
    EXPECT_EQ(b3.txtNro, QStringLiteral("2"));
    EXPECT_EQ(col(101, "fvtNroFactura").toInt(), 2);
    EXPECT_EQ(col(101, "fvtCae").toString(), agencia->comprobantes().at(1).cae);
    EXPECT_NE(col(101, "fvtCae").toString(), caeA);
    EXPECT_EQ(col(100, "fvtCae").toString(), caeA);
    EXPECT_EQ(col(100, "fvtNroFactura").toInt(), 1);
}

// A document still marked after a lost connection finds, at the number it consults, the voucher
// another document of the same buyer and amounts holds: the server refuses to store it there,
// and a new number past it is authorised for this one.
TEST_F(Afip, AConsultedVoucherAnotherDocumentHoldsIsNotAdopted)
{
    emitir(factura(100));
    const QString caeA = col(100, "fvtCae").toString();
    agencia->setModo(AfipDouble::Modo::Cortar, 1);
    emitir(factura(101));
    ASSERT_EQ(col(101, "fvtTransAfip").toInt(), 1);
    exec(QStringLiteral("UPDATE vel_afipultimoautorizado SET cafUltimo = 0"));
    mensajes->shown.clear();

    const EmisionElectronica b = emitir(101);
    EXPECT_TRUE(mostro(QStringLiteral("ya pertenece a otro documento")));
    ASSERT_EQ(agencia->comprobantes().size(), 2);
    const AfipDouble::Comprobante propio = agencia->comprobantes().at(1);
    EXPECT_EQ(propio.nro, 2);
    EXPECT_EQ(b.txtNro, QStringLiteral("2"));
    EXPECT_EQ(b.txtCae, propio.cae);
    EXPECT_EQ(col(101, "fvtCae").toString(), propio.cae);
    EXPECT_EQ(col(101, "fvtNroFactura").toInt(), 2);
    EXPECT_EQ(col(100, "fvtCae").toString(), caeA);
    EXPECT_EQ(ultimoRegistrado(), 2);
}

// The server's own guard, whoever calls it: a code or a number of the series that another
// document holds is refused with nothing changed; storing its own again is accepted.
TEST_F(Afip, StoringTheCodeRefusesAVoucherAnotherInvoiceHolds)
{
    factura(100);
    factura(101);
    factura(102);
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtCae = '71000000000001', fvtNroFactura = 5 WHERE fvtFacturaVentaId = 100"));
    // Between the issuing passes: no point of sale stored yet, so only the code can tell.
    exec(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = NULL WHERE fvtFacturaVentaId = 102"));
    struct Caso {
        const char* nombre;
        int id;
        const char* cae;
        int nro;
        int resultado;
    };
    const Caso casos[] = {
        {"code held", 101, "71000000000001", 6, -16},
        {"code held, no point of sale yet", 102, "71000000000001", 5, -16},
        {"number held", 101, "71000000000002", 5, -16},
        {"its own again", 100, "71000000000001", 5, 1},
        {"free", 101, "71000000000003", 6, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Recordset rs = CallProcedureRecordset(QStringLiteral("setFacturaVentasCae"),
                                              {c.id, QString::fromLatin1(c.cae), c.nro, QStringLiteral("20261231")});
        ASSERT_GT(rs.RecordCount(), 0);
        EXPECT_EQ(CLng(rs.value(QStringLiteral("Resultado"))), c.resultado);
        if (c.resultado < 0) EXPECT_TRUE(col(c.id, "fvtCae").isNull());
    }
    EXPECT_EQ(col(101, "fvtCae").toString(), QStringLiteral("71000000000003"));

    // A credit note between the passes takes neither the code and number of a note issued in full.
    exec(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvNotaCreditoId, ncvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, "
                        "pvtPuntoVentaId, ncvNroFactura, ncvCae) VALUES (300, CURDATE(), 2, 1, 1, 7, 5, '71000000000009'), "
                        "(301, CURDATE(), 2, 1, 1, NULL, NULL, NULL)"));
    Recordset rs = CallProcedureRecordset(QStringLiteral("setNotaCreditoVentasCae"),
                                          {301, QStringLiteral("71000000000009"), 5, QStringLiteral("20261231")});
    ASSERT_GT(rs.RecordCount(), 0);
    EXPECT_EQ(CLng(rs.value(QStringLiteral("Resultado"))), -16);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ncvCae FROM vel_notacreditoventa WHERE ncvNotaCreditoId = 301")).isNull());
}

// The agency authorised the voucher but the server stored nothing (a held invoice, a note that
// holds another number): the clerk reads the number, the CAE and its due date, the audit log
// keeps them, the document is left unnumbered and still marked, and once the cause is gone the
// next issue consults that very voucher and stores it, with no second authorisation.
TEST_F(Afip, AnAuthorisedVoucherTheServerDidNotStoreIsToldWithItsCode)
{
    exec(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvNotaDebitoId, ndvFecha, cliClienteId, tpfTipoFacturaId, ndvMonto, "
                        "ndvSubTotal, ndvTotalIva, ndvTotal, sucSucursalId, pvtPuntoVentaId, ndvNroFactura) "
                        "VALUES (400, CURDATE(), 2, 1, 1000, 1000, 210, 1210, 1, 7, 9)"));
    exec(QStringLiteral("INSERT INTO vel_notadebitoimpuesto (ndvNotaDebitoId, impImpuestoId, imdAlicuota, imdBase, imdTotal) "
                        "VALUES (400, 1, 21, 1000, 210)"));
    factura(100);
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = 1 WHERE fvtFacturaVentaId = 100"));
    const struct {
        const char* nombre;
        int clase, id;
        const char* tabla;
        const char* pre;
        const char* clave;
        const char* motivo;
        const char* liberar;  // what takes the cause away
    } casos[] = {
        {"held invoice (-21)", 1, 100, "vel_facturaventa", "fvt", "FacturaVentaId", "retenida",
         "UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = 0 WHERE fvtFacturaVentaId = 100"},
        {"note numbered otherwise (-17)", 2, 400, "vel_notadebitoventa", "ndv", "NotaDebitoId", "otro número",
         "UPDATE vel_notadebitoventa SET ndvNroFactura = NULL WHERE ndvNotaDebitoId = 400"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto campo = [&](const char* col) {
            return scalar(QStringLiteral("SELECT %1%2 FROM %3 WHERE %1%4 = ?")
                              .arg(QLatin1String(c.pre), QLatin1String(col), QLatin1String(c.tabla), QLatin1String(c.clave)),
                          {c.id});
        };
        const auto antes = agencia->comprobantes().size();
        mensajes->shown.clear();
        EmisionElectronica e;
        e.facturaElectronica(c.clase, c.id, 7);
        ASSERT_EQ(agencia->comprobantes().size(), antes + 1);
        const AfipDouble::Comprobante v = agencia->comprobantes().last();
        const QString vto = QDate::fromString(v.vto, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("dd/MM/yyyy"));
        ASSERT_EQ(mensajes->shown.size(), 1u);
        const QString dicho = mensajes->shown[0].text;
        for (const QString& parte : {v.cae, vto, QStringLiteral("no se guardó"), QString::fromUtf8(c.motivo)})
            EXPECT_TRUE(dicho.contains(parte)) << parte.toStdString() << " | " << dicho.toStdString();
        EXPECT_FALSE(dicho.contains(QStringLiteral("otro documento")));
        EXPECT_EQ(e.txtCae, QStringLiteral("0"));
        EXPECT_TRUE(campo("Cae").isNull());
        EXPECT_EQ(campo("TransAfip").toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_auditoria WHERE audDescripcion = 'CAE AUTORIZADO NO GUARDADO' "
                                        "AND audDetalle LIKE ? AND audDetalle LIKE ?"),
                         {QStringLiteral("%CAE ") + v.cae + QLatin1Char('%'), QLatin1Char('%') + vto + QLatin1Char('%')})
                      .toInt(),
                  1);

        exec(QString::fromLatin1(c.liberar));
        mensajes->shown.clear();
        EmisionElectronica e2;
        e2.facturaElectronica(c.clase, c.id, 7);
        EXPECT_EQ(agencia->comprobantes().size(), antes + 1);  // the same voucher, consulted
        EXPECT_EQ(campo("Cae").toString(), v.cae);
        EXPECT_EQ(campo("NroFactura").toInt(), v.nro);
        EXPECT_TRUE(mensajes->shown.empty()) << (mensajes->shown.empty() ? std::string() : mensajes->shown[0].text.toStdString());
    }
}

TEST_F(Afip, ATotalThatIsNotTheSumIsNotSent)
{
    const EmisionElectronica e = emitir(factura(100, 1300));
    EXPECT_TRUE(agencia->pedidos().isEmpty());
    EXPECT_EQ(e.txtCae, QStringLiteral("0"));
    EXPECT_TRUE(mostro(QStringLiteral("no es la suma")));
    EXPECT_TRUE(col(100, "fvtNroFactura").isNull());
}

TEST_F(Afip, TransportFailures)
{
    clsAppWebServicesAFIP a;
    QString d1, d2, d3, d4, d5, d6;
    // Time-out: the answer comes after the total time allowed.
    AfipServicios s = afipServicios();
    s.timeoutTotal = 1;
    setAfipServicios(s);
    agencia->setDemoraMs(2500);
    agencia->setModo(AfipDouble::Modo::Demorar, 1);
    EXPECT_EQ(a.callWSFEConsultar(1, 7, QStringLiteral("1"), d1, d2, d3, d4, d5, d6), QStringLiteral("0"));
    EXPECT_EQ(a.ERRCode, QStringLiteral("1"));
    EXPECT_EQ(a.ERRDesc, QStringLiteral("Los servicios de la AFIP no respondieron a tiempo. Intente nuevamente"));
    agencia->setDemoraMs(0);
    // A server whose certificate the configured authority did not sign.
    s.caFile = agencia->otraCaFile();
    setAfipServicios(s);
    EXPECT_EQ(a.callWSFEConsultar(1, 7, QStringLiteral("1"), d1, d2, d3, d4, d5, d6), QString());
    EXPECT_TRUE(mostro(QStringLiteral("No se puede acceder a los servicios de la AFIP")));
    EXPECT_FALSE(a.conexionPosible(agencia->wsfeUrl()));
    // Nobody listening.
    cargarAfipServicios();
    EXPECT_FALSE(a.conexionPosible(QStringLiteral("https://127.0.0.1:1/wsfev1/service.asmx")));
    EXPECT_FALSE(a.conexionPosible(QStringLiteral("http://127.0.0.1:1/")));
    // Not XML: no code, no number, nothing else.
    agencia->setModo(AfipDouble::Modo::NoXml, 1);
    EXPECT_EQ(a.callWSFEConsultar(1, 7, QStringLiteral("1"), d1, d2, d3, d4, d5, d6), QString());
    EXPECT_EQ(a.intCurrentNro, 0);
    EXPECT_EQ(a.ERRCode, QStringLiteral("0"));
    // A consultation of a number never authorised is an error answer, not an empty text.
    EXPECT_EQ(a.callWSFEConsultar(1, 7, QStringLiteral("5"), d1, d2, d3, d4, d5, d6), QStringLiteral("0"));
    EXPECT_EQ(a.ERRCode, QStringLiteral("602"));
}

TEST_F(Afip, TicketFormStoresPerRecordAndRefusesWhileValid)
{
    agencia->limpiar();  // no valid ticket: the login may issue one
    frmVentasWSFEAutorizacion f;
    f.show();
    auto* cbo = f.findChild<QComboBox*>(QStringLiteral("cboCert"));
    auto* token = f.findChild<QLineEdit*>(QStringLiteral("txtToken"));
    f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(mostro(QStringLiteral("CERTIFICADO")));  // nothing chosen
    mensajes->shown.clear();
    elegir(cbo, 1);
    f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(mensajes->shown.empty()) << (mensajes->shown.empty() ? "" : mensajes->shown[0].text.toStdString());
    const QString guardado = scalar(QStringLiteral("SELECT cerToken FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString();
    EXPECT_EQ(token->text(), guardado);
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtSign"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtOrigen"))->text(), QStringLiteral("CN=wsaahomo, O=AFIP, C=AR, SERIALNUMBER=CUIT 33693450239"));
    // The new ticket is the one every request of point of sale 7 carries, and it is accepted.
    EmisionElectronica e = emitir(factura(100));
    EXPECT_NE(e.txtCae, QStringLiteral("0"));
    // While it is valid the agency refuses another one: reported, the stored one kept.
    f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(mostro(QStringLiteral("coe.alreadyAuthenticated")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerToken FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(), guardado);

    // Record 0 stores the global pair.
    agencia->expirarTickets();
    clsAppWebServicesAFIP a;
    QString cms = QString::fromLatin1(clsAppWebServicesAFIP::firmarTRA(
        clsAppWebServicesAFIP::loginTicketRequest(QDateTime::currentDateTimeUtc(), 77).toUtf8(), agencia->certPem(), agencia->keyPem(), nullptr));
    const QString answer = a.callLoginCms(cms);
    EXPECT_TRUE(a.setTokenSing(answer, 0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'TOKEN'")).toString(),
              clsAppWebServicesAFIP::getLoginCmsToken(answer));
    // The same uniqueId again is refused.
    QString otra = QString::fromLatin1(clsAppWebServicesAFIP::firmarTRA(
        clsAppWebServicesAFIP::loginTicketRequest(QDateTime::currentDateTimeUtc(), 77).toUtf8(), agencia->certPem(), agencia->keyPem(), nullptr));
    agencia->expirarTickets();
    EXPECT_FALSE(a.setTokenSing(a.callLoginCms(otra), 0));
    EXPECT_TRUE(a.ERRDesc.contains(QStringLiteral("uniqueId")));
}

TEST_F(Afip, CertificatesAreSecretsOfTheirRoles)
{
    TestDb::createLogin(QStringLiteral("qvt_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
    TestDb::createLogin(QStringLiteral("qvt_fact"), QStringLiteral("clave"), {QStringLiteral("Facturación Electrónica")});
    clsAppWebServicesAFIP a;
    QString cert, key = QStringLiteral("previo"), s, t, c;
    a.getDataCertByPuntoId(7, cert, key, s, t, c);
    EXPECT_EQ(key, QString());  // never the key by point of sale
    EXPECT_EQ(t, token);
    TestDb::connectAs(QStringLiteral("qvt_vend"), QStringLiteral("clave"));
    EXPECT_EQ(a.getKeyByPuntoId(1), QString());
    EXPECT_EQ(a.setWSFECertKey(1, 1, QStringLiteral("x")), -20);
    TestDb::connectAs(QStringLiteral("qvt_fact"), QStringLiteral("clave"));
    EXPECT_EQ(a.getKeyByPuntoId(1), QString::fromLatin1(agencia->keyPem()));
    EXPECT_EQ(a.setWSFECertKey(9, 0, QStringLiteral("x")), -1);
}

TEST_F(Afip, CertificateFormStoresTheFilesLineByLine)
{
    QTemporaryDir dir;
    const QString crlf = dir.filePath(QStringLiteral("cert.pem")), lf = dir.filePath(QStringLiteral("key.pem"));
    {
        QFile f(crlf);
        f.open(QIODevice::WriteOnly);
        f.write("-----BEGIN CERTIFICATE-----\r\nABC\r\n-----END CERTIFICATE-----");
        QFile k(lf);
        k.open(QIODevice::WriteOnly);
        k.write("-----BEGIN PRIVATE KEY-----\nXYZ\n-----END PRIVATE KEY-----\n");
    }
    QString siguiente = crlf;
    setFileDialogResponder([&](const FileDialogRequest&) { return siguiente; });
    frmVentasWSFECargarCertificado f;
    f.show();
    elegir(f.findChild<QComboBox*>(QStringLiteral("cboCert")), 1);
    f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    siguiente = lf;
    f.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(f.findChild<QLineEdit*>(QStringLiteral("txtClave"))->text().contains(QStringLiteral("XYZ")));
    f.findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    f.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerCert FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(),
              QStringLiteral("-----BEGIN CERTIFICATE-----\r\nABC\r\n-----END CERTIFICATE-----\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerKey FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(),
              QStringLiteral("-----BEGIN PRIVATE KEY-----\nXYZ\n-----END PRIVATE KEY-----\n\r\n"));
    ASSERT_EQ(mensajes->shown.size(), 2u);
    EXPECT_EQ(mensajes->shown[0].text, QStringLiteral("CERTIFICADO ACTUALIZADO"));
    EXPECT_EQ(mensajes->shown[1].text, QStringLiteral("CLAVE ACTUALIZADA"));
}

// "Cargar Certificado" from the menu: a box with nothing loaded stores nothing and says so (the
// stored key and certificate stay whole), and Salir asks only while something typed is unsaved.
TEST_F(Afip, CertificateFormKeepsTheStoredKeyAndAsksOnlyWhenUnsaved)
{
    const QString keyAntes = scalar(QStringLiteral("SELECT cerKey FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString();
    const QString certAntes = scalar(QStringLiteral("SELECT cerCert FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString();
    ASSERT_FALSE(keyAntes.isEmpty());
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("nuevo.pem"));
    {
        QFile f(archivo);
        f.open(QIODevice::WriteOnly);
        f.write("-----BEGIN CERTIFICATE-----\r\nNUEVO\r\n-----END CERTIFICATE-----\r\n");
    }
    setFileDialogResponder([&](const FileDialogRequest&) { return archivo; });
    auto textos = [&] {
        QStringList t;
        for (const auto& m : mensajes->shown) t << m.text;
        mensajes->shown.clear();
        return t;
    };
    const QString pregunta = QStringLiteral("¿Desea salir sin guardar los datos ingresados?");
    const bool abierta = qvtest::driveMenu(QStringLiteral("mnFacturaVentaCargarCertificadosAFIP"), [&](QWidget* w) {
        elegir(qvtest::child<QComboBox>(w, "cboCert"), 1);
        auto* cert = qvtest::child<QPlainTextEdit>(w, "txtCert");
        auto* salir = qvtest::child<QPushButton>(w, "cmdSalir");
        // The key's Guardar with no key loaded, the certificate's with its box emptied by the clerk.
        qvtest::child<QPushButton>(w, "Command3")->click();
        cert->setFocus();
        QTest::keyClicks(cert, QStringLiteral("x"));
        QTest::keyClick(cert, Qt::Key_Backspace);
        qvtest::child<QPushButton>(w, "cmdGuardar")->click();
        QStringList t = textos();
        ASSERT_EQ(t.size(), 2);
        EXPECT_TRUE(t[0].startsWith(QStringLiteral("No hay ninguna clave cargada: no se guardó nada"))) << t[0].toStdString();
        EXPECT_TRUE(t[1].startsWith(QStringLiteral("El certificado está vacío: no se guardó nada"))) << t[1].toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT cerKey FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(), keyAntes);
        EXPECT_EQ(scalar(QStringLiteral("SELECT cerCert FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(), certAntes);
        // Typed and not stored: Salir asks, and No keeps the window.
        mensajes->answer = vbNo;
        QTest::mouseClick(salir, Qt::LeftButton);
        qvtest::settle();
        EXPECT_EQ(textos(), QStringList{pregunta});
        ASSERT_TRUE(w->isVisible());
        // A certificate loaded, edited and stored: Salir closes without a question.
        qvtest::child<QPushButton>(w, "Command1")->click();
        cert->setFocus();
        cert->moveCursor(QTextCursor::End);
        QTest::keyClicks(cert, QStringLiteral("Z"));
        qvtest::child<QPushButton>(w, "cmdGuardar")->click();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("CERTIFICADO ACTUALIZADO")});
        EXPECT_EQ(scalar(QStringLiteral("SELECT cerCert FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(),
                  QStringLiteral("-----BEGIN CERTIFICATE-----\r\nNUEVO\r\n-----END CERTIFICATE-----\r\nZ"));
        QTest::mouseClick(salir, Qt::LeftButton);
        qvtest::settle();
        EXPECT_EQ(textos(), QStringList{});
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(abierta);
    // The server refuses an empty text too, whoever calls it.
    clsAppWebServicesAFIP a;
    EXPECT_EQ(a.setWSFECertKey(1, 1, QStringLiteral(" \r\n")), -2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerKey FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(), keyAntes);
}

TEST_F(Afip, LastNumberFormRecordsTheAgencysNumber)
{
    agencia->setUltimo(1, 2, 41);
    frmVentasWSFEObtenerUltimo f;
    f.show();
    elegir(f.findChild<QComboBox*>(QStringLiteral("cboDoc")), 1);
    elegir(f.findChild<QComboBox*>(QStringLiteral("cboTipo")), 1);
    auto* consultar = f.findChild<QPushButton*>(QStringLiteral("cmdImprimir"));
    consultar->click();
    EXPECT_TRUE(mostro(QStringLiteral("PUNTO DE VENTA")));
    elegir(f.findChild<QComboBox*>(QStringLiteral("cboPuntoVta")), 7);
    mensajes->shown.clear();
    consultar->click();
    ASSERT_EQ(mensajes->shown.size(), 1u);
    EXPECT_TRUE(mensajes->shown[0].text.contains(QStringLiteral("<CbteNro>41</CbteNro>")));
    EXPECT_EQ(ultimoRegistrado(), 41);
    // A fault records nothing.
    agencia->setModo(AfipDouble::Modo::FaultSoap11, 1);
    agencia->setUltimo(1, 2, 50);
    consultar->click();
    EXPECT_EQ(ultimoRegistrado(), 41);
    // The road goes on from the recorded number.
    agencia->setUltimo(1, 2, 41);
    EXPECT_EQ(emitir(factura(100)).txtNro, QStringLiteral("42"));
}

TEST_F(Afip, ConsultationFormImportsAndPrints)
{
    emitir(factura(100));
    const AfipDouble::Comprobante c = agencia->comprobantes().at(0);
    frmVentasWSFEObtenerAutorizado f;
    f.show();
    elegir(f.findChild<QComboBox*>(QStringLiteral("cboDoc")), 1);
    elegir(f.findChild<QComboBox*>(QStringLiteral("cboTipo")), 1);
    elegir(f.findChild<QComboBox*>(QStringLiteral("cboPuntoVta")), 7);
    f.findChild<QLineEdit*>(QStringLiteral("txtNro"))->setText(QStringLiteral("1"));
    auto* consultar = f.findChild<QPushButton*>(QStringLiteral("cmdImprimir"));
    auto* importar = f.findChild<QPushButton*>(QStringLiteral("cmdImport"));
    auto* imprimir = f.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    consultar->click();
    // Stored already: only the print.
    EXPECT_EQ(f.vObjID, 100);
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->text(), QStringLiteral("CLIENTE A"));
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtCae"))->text(), c.cae);
    EXPECT_FALSE(importar->isEnabled());
    EXPECT_TRUE(imprimir->isEnabled());

    // Lost from the database: imported as a new invoice with its code.
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtCae = NULL, fvtNroFactura = NULL WHERE fvtFacturaVentaId = 100"));
    consultar->click();
    EXPECT_EQ(f.vObjID, 0);
    ASSERT_TRUE(importar->isEnabled());
    importar->click();
    ASSERT_GT(f.vObjID, 0) << (mensajes->shown.empty() ? "" : mensajes->shown.back().text.toStdString());
    const int nueva = f.vObjID;
    EXPECT_EQ(col(nueva, "fvtCae").toString(), c.cae);
    EXPECT_EQ(col(nueva, "fvtNroFactura").toInt(), 1);
    EXPECT_EQ(col(nueva, "fvtNota").toString(), QStringLiteral("FACTURA IMPORTADA DE AFIP "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', rfvPrecioUnitario)) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {nueva}).toString(),
              QStringLiteral("3:1000.0000"));
    EXPECT_FALSE(importar->isEnabled());
    EXPECT_TRUE(imprimir->isEnabled());
    QString informe;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) { informe = w->property("strReportName").toString(); });
    imprimir->click();
    EXPECT_EQ(informe, QStringLiteral("rptVentasFactura.rpt"));

    // A failed consultation empties everything.
    f.findChild<QLineEdit*>(QStringLiteral("txtNro"))->setText(QStringLiteral("9"));
    mensajes->shown.clear();
    consultar->click();
    EXPECT_TRUE(f.findChild<QLineEdit*>(QStringLiteral("txtCae"))->text().isEmpty());
    EXPECT_FALSE(importar->isEnabled());
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_TRUE(mostro(QStringLiteral("602 - ")));
}

TEST_F(Afip, IssuingDialogsElectronicBranch)
{
    std::unique_ptr<issuing::ElectronicIssuer> emisor = issuing::makeElectronicIssuer();
    ASSERT_TRUE(emisor);
    EXPECT_TRUE(emisor->agencyReachable());
    issuing::IssueRequest r;
    r.strDocumento = 1;
    r.strTipoFactura = 1;
    r.intFacID = factura(100);
    r.pvtPuntoVentaId = 7;
    const issuing::IssueResult ok = emisor->authorise(r);
    EXPECT_EQ(ok.outcome, issuing::IssueResult::Outcome::Number);
    EXPECT_EQ(ok.number, QStringLiteral("1"));
    agencia->setModo(AfipDouble::Modo::Error, 1);
    r.intFacID = factura(101);
    EXPECT_EQ(emisor->authorise(r).outcome, issuing::IssueResult::Outcome::Failure);
    // Sent before: the consultation comes first, then the request that is turned down.
    agencia->setModo(AfipDouble::Modo::Rechazar, 2);
    EXPECT_EQ(emisor->authorise(r).outcome, issuing::IssueResult::Outcome::NoNumber);
}

} // namespace
