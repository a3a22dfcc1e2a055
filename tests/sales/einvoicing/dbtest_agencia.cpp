// Electronic invoicing against what the agency itself publishes: its recorded answers replayed
// byte for byte from the local HTTPS stand-in, the headers its WSDLs bind, export vouchers and
// observations; the set-up command; and a new firm's walk from the menus (point of sale,
// certificate and key, ticket, invoice), with the agency answering and with nothing listening.
#include "AfipDouble.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/issuing/IssuingBranches.h"
#include "sales/issuing/frmVentasSetNroFactura.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::AfipDouble;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

QString respuesta(const char* nombre)
{
    QFile f(QStringLiteral(QV_AFIP_DATOS "/respuestas/") + QLatin1String(nombre));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
    return QString::fromUtf8(f.readAll());
}

template <class T> T* hijo(QWidget* w, const char* nombre)
{
    T* c = w->findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

class Agencia : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The firm's certificate and RSA-2048 key of the sizes the agency issues.
        agencia = new AfipDouble(AfipDouble::ClaveFirma::Rsa2048AutoridadRsa);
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
        TestDb::reset();
        usuario = TestDb::createLogin(QStringLiteral("qvt_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_admin"), QStringLiteral("clave"));
        guardadas = SessionSettings();
        sesion = CurrentSession();
        CurrentSession().usuUsuarioId = usuario;
        mensajes = std::make_unique<MessageRecorder>();
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        setFileDialogResponder({});
        mensajes.reset();
        SessionSettings() = guardadas;
        CurrentSession() = sesion;
    }
    static void parametro(const char* nombre, const QString& valor)
    {
        exec(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES (?, ?) ON DUPLICATE KEY UPDATE parValor = VALUES(parValor)"),
             {QString::fromLatin1(nombre), valor});
    }
    // The agency's addresses of this run: the stand-in's, or a port where nothing listens.
    static void direcciones(const QString& wsfe, const QString& wsaa)
    {
        for (const char* p : {"WSFEv1_URL", "UltimoAutorizado_URL", "Consultar_URL"}) parametro(p, wsfe);
        parametro("LoginCms_URL", wsaa);
        parametro("STR_CA_AFIP", agencia->caFile());
        cargarAfipServicios();
    }
    // A ready electronic point of sale (id 7, number 1) served by record 1 with a valid ticket.
    void puntoListo()
    {
        direcciones(agencia->wsfeUrl(), agencia->wsaaUrl());
        parametro("CUIT", agencia->cuit());
        cargarAfipServicios();
        QString token, sign;
        agencia->emitirTicket(token, sign);
        exec(QStringLiteral("INSERT INTO vel_wsfecertificando (cerCertificadoId, cerNombre, cerCuit, cerToken, cerSign) VALUES (1, 'Empresa', ?, ?, ?)"),
             {agencia->cuit(), token, sign});
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId, cerCertificadoId) VALUES (7, 1, 'ELECTRONICO', 3, 1, 1, 1)"));
    }
    // The buyer of the agency's recorded vouchers (CUIT 30521189203), a current-account customer.
    static int cliente()
    {
        static int n = 0;
        exec(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cliIndentConpradorId, cliListaPrecios, cesClienteEstadoId, "
                            "cliDeudaMaxima, cliPlazoDias, cliCuit) VALUES (CONCAT('CLIENTE DE LA AFIP ', ?), 1, 80, 1, 2, 100000, 30, "
                            "'30-52118920-3')"),
             {++n});
        return scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    }
    // An invoice of the given type (1 A, 6 E): net 1049.98 at 21 %, as the recorded voucher.
    static int factura(int cli, int punto, int tipo = 1)
    {
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtSubTotal, fvtTotal, fvtImpuesto, "
                            "pvtPuntoVentaId, sucSucursalId, audUser) VALUES (?, CURDATE(), ?, 1049.98, 1270.48, 220.5, NULLIF(?, 0), 1, 'qvt_admin')"),
             {cli, tipo, punto});
        const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
        exec(QStringLiteral("INSERT INTO vel_facturaventaimpuesto (fvtFacturaVentaId, impImpuestoId, ifvAlicuota, ifvBase, ifvTotal) "
                            "VALUES (?, 1, 21, 1049.98, 220.5)"),
             {id});
        return id;
    }
    // The issuing dialog's request for an invoice of point of sale 7.
    static issuing::IssueRequest pedido(int tipo, int id)
    {
        issuing::IssueRequest r;
        r.strDocumento = 1;
        r.strTipoFactura = tipo;
        r.intFacID = id;
        r.pvtPuntoVentaId = 7;
        return r;
    }
    static QVariant col(int id, const char* c)
    {
        return scalar(QStringLiteral("SELECT %1 FROM vel_facturaventa WHERE fvtFacturaVentaId = ?").arg(QLatin1String(c)), {id});
    }
    bool mostro(const QString& parte) const
    {
        for (const auto& m : mensajes->shown)
            if (m.text.contains(parte)) return true;
        return false;
    }
    QString todos() const
    {
        QString t;
        for (const auto& m : mensajes->shown) t += m.text + QStringLiteral(" | ");
        return t;
    }
    // scripts/afip-config as the administrator; its exit code and output.
    int configurar(const QStringList& args, QString* salida = nullptr, const QString& login = QStringLiteral("qvt_admin"))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUELVORANT_PASSWORD"), QStringLiteral("clave"));
        env.insert(QStringLiteral("QV_MD5"), QStringLiteral(QV_MD5_TOOL));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QV_AFIP_CONFIG), QStringList{TestDb::socket(), TestDb::database(), login} + args);
        p.waitForFinished(60000);
        if (salida) *salida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static AfipDouble* agencia;
    int usuario = 0;
    SessionSettingsType guardadas;
    SessionIdentity sesion;
    std::unique_ptr<MessageRecorder> mensajes;
};
AfipDouble* Agencia::agencia = nullptr;

// The agency's own answers, replayed as recorded: each is read as the agency meant it.
TEST_F(Agencia, RecordedAnswersOfTheAgencyAreReadRight)
{
    puntoListo();
    const int cli = cliente();

    // Approved: its code, number and due date stored, the document dated as the agency holds it.
    agencia->grabar(200, respuesta("fecaesolicitar-aprobada.xml"));
    const int a = factura(cli, 7);
    EmisionElectronica e;
    e.facturaElectronica(1, a, 7);
    EXPECT_EQ(e.txtCae, QStringLiteral("61023008595705"));
    EXPECT_EQ(e.txtNro, QStringLiteral("1"));
    EXPECT_EQ(col(a, "fvtCae").toString(), QStringLiteral("61023008595705"));
    EXPECT_EQ(col(a, "fvtNroFactura").toInt(), 1);
    EXPECT_EQ(col(a, "DATE_FORMAT(fvtFechaVto, '%Y%m%d')").toString(), QStringLiteral("20110123"));
    EXPECT_EQ(col(a, "DATE_FORMAT(fvtFecha, '%Y%m%d')").toString(), QStringLiteral("20110113"));
    EXPECT_TRUE(mensajes->shown.empty()) << todos().toStdString();

    // Rejected with two observations and no Err: its first code and text shown, nothing stored,
    // the number given back.
    agencia->grabar(200, respuesta("fecaesolicitar-rechazada.xml"));
    const int r = factura(cli, 7);
    EmisionElectronica e2;
    e2.facturaElectronica(1, r, 7);
    EXPECT_EQ(e2.txtCae, QStringLiteral("0"));
    EXPECT_TRUE(col(r, "fvtCae").isNull() || col(r, "fvtCae").toString().isEmpty());
    EXPECT_TRUE(col(r, "fvtNroFactura").isNull() || col(r, "fvtNroFactura").toInt() == 0);
    EXPECT_TRUE(mostro(QStringLiteral("10048-El campo  'Importe Total' ImpTotal")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_docafipobservacion")).toInt(), 0);

    // An Err about the ticket: its code and text shown with the critical icon.
    mensajes->shown.clear();
    agencia->grabar(200, respuesta("wsfe-error-token.xml"));
    EmisionElectronica e3;
    e3.facturaElectronica(1, factura(cli, 7), 7);
    EXPECT_EQ(e3.txtCae, QStringLiteral("0"));
    EXPECT_TRUE(mostro(QStringLiteral("600 - No se corresponden token con firma")));

    // The last number and the consultation.
    clsAppWebServicesAFIP w;
    agencia->grabar(200, respuesta("fecompultimoautorizado.xml"));
    EXPECT_EQ(w.getUltimoAutorizadoWSFEv1(w.callWSFEUltimoAutorizado(1, 7, false)), QStringLiteral("20"));
    agencia->grabar(200, respuesta("fecompconsultar.xml"));
    QString docNro, total, neto, iva, fecha, vto;
    EXPECT_EQ(w.callWSFEConsultar(1, 7, QStringLiteral("1"), docNro, total, neto, iva, fecha, vto), QStringLiteral("61023008595705"));
    EXPECT_EQ(docNro, QStringLiteral("30521189203"));
    EXPECT_EQ(total, QStringLiteral("1270.48"));
    EXPECT_EQ(neto, QStringLiteral("1049.98"));
    EXPECT_EQ(iva, QStringLiteral("220.5"));
    EXPECT_EQ(vto, QStringLiteral("20110123"));

    // The login ticket (escaped inside its answer) stored for its record; the fault stores nothing.
    agencia->grabar(200, respuesta("logincms-ticket.xml"));
    QString cms = QStringLiteral("MIIB");
    const QString ticket = w.callLoginCms(cms);
    EXPECT_EQ(clsAppWebServicesAFIP::getLoginCmsSource(ticket), QStringLiteral("CN=wsaahomo, O=AFIP, C=AR, SERIALNUMBER=CUIT 33693450239"));
    EXPECT_TRUE(w.setTokenSing(ticket, 1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerToken FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(), QStringLiteral("PD94="));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerSign FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(), QStringLiteral("i9xDN="));
    agencia->grabar(500, respuesta("logincms-fault.xml"));
    EXPECT_FALSE(w.setTokenSing(w.callLoginCms(cms), 1));
    EXPECT_EQ(w.ERRCode, QStringLiteral("1"));
    EXPECT_EQ(w.ERRDesc, QStringLiteral("El CMS no es valido"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerToken FROM vel_wsfecertificando WHERE cerCertificadoId = 1")).toString(), QStringLiteral("PD94="));

    // Every request went as SOAP 1.1 binds it: text/xml in UTF-8, the WSDLs' SOAPAction, quoted;
    // loginCms with its empty action sent as "".
    const QStringList acciones = agencia->acciones(), tipos = agencia->tiposContenido();
    ASSERT_EQ(acciones.size(), 7);
    EXPECT_EQ(acciones[0], QStringLiteral("\"http://ar.gov.afip.dif.FEV1/FECAESolicitar\""));
    EXPECT_EQ(acciones[3], QStringLiteral("\"http://ar.gov.afip.dif.FEV1/FECompUltimoAutorizado\""));
    EXPECT_EQ(acciones[4], QStringLiteral("\"http://ar.gov.afip.dif.FEV1/FECompConsultar\""));
    EXPECT_EQ(acciones[5], QStringLiteral("\"\""));
    for (const QString& t : tipos) EXPECT_EQ(t, QStringLiteral("text/xml; charset=utf-8"));
    EXPECT_TRUE(agencia->pedidos()[5].contains(QStringLiteral("xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"")));
}

// What the agency says of a voucher it approves stays with the voucher, and the clerk reads it.
TEST_F(Agencia, ObservationsOfAnApprovedVoucherAreStoredAndShown)
{
    puntoListo();
    // The recorded approval with an observation where the schema places it (FEDetResponse).
    QString cuerpo = respuesta("fecaesolicitar-aprobada.xml");
    cuerpo.replace(QStringLiteral("<Resultado>A</Resultado>\n                  <CAE>"),
                   QStringLiteral("<Resultado>A</Resultado>\n                  <Observaciones><Obs><Code>10217</Code><Msg>El credito fiscal "
                                  "discriminado en el presente comprobante solo podra ser computado a efectos del Procedimiento "
                                  "permanente de transicion al Regimen General.</Msg></Obs></Observaciones>\n                  <CAE>"));
    ASSERT_TRUE(cuerpo.contains(QStringLiteral("10217")));
    agencia->grabar(200, cuerpo);
    const int id = factura(cliente(), 7);
    std::unique_ptr<issuing::ElectronicIssuer> emisor = issuing::makeElectronicIssuer();
    const issuing::IssueRequest req = pedido(1, id);
    EXPECT_EQ(emisor->refusal(req), QString());
    const issuing::IssueResult res = emisor->authorise(req);
    EXPECT_EQ(res.outcome, issuing::IssueResult::Outcome::Number);
    EXPECT_EQ(res.cae, QStringLiteral("61023008595705"));
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasDocObservacionesAfip"), {id, 1});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.value(QStringLiteral("daoObservaciones")).toString().startsWith(QStringLiteral("10217 - El credito fiscal")));
    ASSERT_EQ(mensajes->shown.size(), 1u) << todos().toStdString();
    EXPECT_TRUE(mensajes->shown[0].text.contains(QStringLiteral("autorizó el comprobante 1 (CAE 61023008595705) con estas observaciones")));
    EXPECT_TRUE(mensajes->shown[0].text.contains(QStringLiteral("10217 - El credito fiscal")));
    // Only a document that holds its code keeps observations.
    EXPECT_EQ(CLng(CallProcedureRecordset(QStringLiteral("setVentasDocObservacionesAfip"), {factura(cliente(), 7), 1, QStringLiteral("x")}).at(0, 0)), -1);
}

// Export vouchers (letter E) are not WSFEv1's: refused before any number is taken or anything sent.
TEST_F(Agencia, ExportVouchersAreRefusedBeforeAnythingIsNumbered)
{
    puntoListo();
    const int id = factura(cliente(), 7, 6);
    std::unique_ptr<issuing::ElectronicIssuer> emisor = issuing::makeElectronicIssuer();
    issuing::IssueRequest req = pedido(6, id);
    EXPECT_TRUE(emisor->refusal(req).contains(QStringLiteral("exportación (letra E)")));
    // The road itself refuses too, whoever calls it.
    EmisionElectronica e;
    e.facturaElectronica(1, id, 7);
    EXPECT_EQ(e.txtCae, QStringLiteral("0"));
    EXPECT_TRUE(mostro(QStringLiteral("No se numeró ni se envió nada")));
    EXPECT_TRUE(agencia->pedidos().isEmpty());
    EXPECT_TRUE(col(id, "fvtNroFactura").isNull() || col(id, "fvtNroFactura").toInt() == 0);
    EXPECT_EQ(col(id, "fvtTransAfip").toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_afipultimoautorizado")).toInt(), 0);
    // What no window sets is said before numbering too.
    parametro("CUIT", QString());
    cargarAfipServicios();
    req.strTipoFactura = 1;
    req.intFacID = factura(cliente(), 7);
    EXPECT_TRUE(emisor->refusal(req).contains(QStringLiteral("scripts/afip-config --cuit")));
    parametro("CUIT", agencia->cuit());
    cargarAfipServicios();
    exec(QStringLiteral("UPDATE vel_puntosventa SET cerCertificadoId = NULL WHERE pvtPuntoVentaId = 7"));
    EXPECT_TRUE(emisor->refusal(req).contains(QStringLiteral("scripts/afip-config --punto-venta")));
}

// The set-up command: through the program's procedures, as an administrator only.
TEST_F(Agencia, SetUpCommandSetsWhatNoWindowSets)
{
    QString out;
    EXPECT_EQ(configurar({QStringLiteral("--cuit"), QStringLiteral("20-11111111-2"), QStringLiteral("--produccion"),
                          QStringLiteral("--nuevo-certificado"), QStringLiteral("Empresa SA"), QStringLiteral("20111111112")},
                         &out),
              0)
        << out.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'CUIT'")).toString(), QStringLiteral("20111111112"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'WSFEv1_URL'")).toString(),
              QStringLiteral("https://servicios1.afip.gov.ar/wsfev1/service.asmx"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'LoginCms_URL'")).toString(),
              QStringLiteral("https://wsaa.afip.gov.ar/ws/services/LoginCms"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerCuit FROM vel_wsfecertificando WHERE cerNombre = 'Empresa SA'")).toString(), QStringLiteral("20111111112"));
    EXPECT_TRUE(out.contains(QStringLiteral("Empresa SA")));
    EXPECT_EQ(configurar({QStringLiteral("--homologacion")}), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'Consultar_URL'")).toString(),
              QStringLiteral("https://wswhomo.afip.gov.ar/wsfev1/service.asmx"));
    // Refused: a CUIT that is not eleven digits, a point of sale that is not electronic, a name
    // that could change the statement, a user who is not an administrator.
    EXPECT_EQ(configurar({QStringLiteral("--cuit"), QStringLiteral("2011111")}), 2);
    // Eleven digits with a wrong check digit: the program's own check refuses it in its words,
    // for the firm and for a certificate alike, and nothing is stored.
    EXPECT_EQ(configurar({QStringLiteral("--cuit"), QStringLiteral("20-11111111-3")}, &out), 2);
    EXPECT_TRUE(out.contains(QStringLiteral("El CUIT ingresado es incorrecto"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Listo")));
    EXPECT_EQ(configurar({QStringLiteral("--nuevo-certificado"), QStringLiteral("Otra SA"), QStringLiteral("20111111113")}), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_wsfecertificando WHERE cerNombre = 'Otra SA'")).toInt(), 0);
    EXPECT_EQ(configurar({QStringLiteral("--punto-venta"), QStringLiteral("999"), QStringLiteral("1")}, &out), 1);
    EXPECT_EQ(configurar({QStringLiteral("--nuevo-certificado"), QStringLiteral("x'); DROP TABLE vel_parametros; --"), QStringLiteral("20111111112")}), 2);
    TestDb::createLogin(QStringLiteral("qvt_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
    EXPECT_EQ(configurar({QStringLiteral("--cuit"), QStringLiteral("20222222223")}, &out, QStringLiteral("qvt_vend")), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("no es Administrador")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'CUIT'")).toString(), QStringLiteral("20111111112"));
}

// A certificate and key of the agency's real sizes, stored, read back in one row and signing
// the ticket the agency accepts.
TEST_F(Agencia, RealSizeCertificateAndKeySignTheTicket)
{
    AfipDouble real(AfipDouble::ClaveFirma::Rsa2048AutoridadRsa);
    ASSERT_TRUE(real.ok());
    ASSERT_GT(real.certPem().size(), 1024);
    ASSERT_GT(real.keyPem().size(), 1600);
    parametro("LoginCms_URL", real.wsaaUrl());
    parametro("STR_CA_AFIP", real.caFile());
    cargarAfipServicios();
    exec(QStringLiteral("INSERT INTO vel_wsfecertificando (cerCertificadoId, cerNombre, cerCuit) VALUES (1, 'Empresa', ?)"), {real.cuit()});
    clsAppWebServicesAFIP a;
    ASSERT_EQ(a.setWSFECertKey(1, 0, QString::fromLatin1(real.certPem())), 1);
    ASSERT_EQ(a.setWSFECertKey(1, 1, QString::fromLatin1(real.keyPem())), 1);
    // Both long texts of the one row come back whole.
    a.loadCert(1);
    ASSERT_EQ(a.cerKey, QString::fromLatin1(real.keyPem()));
    EXPECT_EQ(a.cerCert, QString::fromLatin1(real.certPem()));
    QString error;
    QString cms = QString::fromLatin1(clsAppWebServicesAFIP::firmarTRA(
        clsAppWebServicesAFIP::loginTicketRequest(QDateTime::currentDateTimeUtc(), 4242).toUtf8(), a.cerCert.toUtf8(),
        a.cerKey.toUtf8(), &error));
    ASSERT_FALSE(cms.isEmpty()) << error.toStdString();
    EXPECT_TRUE(a.setTokenSing(a.callLoginCms(cms), 1)) << a.ERRDesc.toStdString();
}

// A new firm from the menus: the certificate record by the set-up command, the electronic point
// of sale naming it, certificate and key files, the ticket, and an invoice authorised by the
// agency's recorded answer; then the same with nothing listening.
TEST_F(Agencia, NewFirmWalksFromItsFilesToAnAuthorisedInvoice)
{
    // The windows before any record exists say where records are made.
    CurrentModule() = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        if (QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String("frmVentasWSFECargarCertificado"))) {
            EXPECT_EQ(hijo<QLabel>(w, "lblCert")->text(), QStringLiteral("Certificado"));
            EXPECT_FALSE(hijo<QLabel>(w, "lblSinCertificados")->isHidden());
            hijo<QPushButton>(w, "cmdGuardar")->click();
        }
        w->close();
    });
    ExecuteMenuCode(QStringLiteral("mnFacturaVentaCargarCertificadosAFIP"));
    EXPECT_TRUE(mostro(QStringLiteral("scripts/afip-config"))) << todos().toStdString();
    EXPECT_FALSE(mostro(QStringLiteral("El campo CERTIFICADO es obligatorio")));
    // The last-number window, before any electronic point of sale exists, says where they are made.
    mensajes->shown.clear();
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        hijo<QPushButton>(w, "cmdImprimir")->click();
        w->close();
    });
    ExecuteMenuCode(QStringLiteral("mnFacturaVentaFEUltimoAutorizado"));
    EXPECT_TRUE(mostro(QStringLiteral("No hay puntos de venta electrónicos"))) << todos().toStdString();

    QString out;
    ASSERT_EQ(configurar({QStringLiteral("--cuit"), agencia->cuit(), QStringLiteral("--nuevo-certificado"), QStringLiteral("Empresa"),
                          agencia->cuit()},
                         &out),
              0)
        << out.toStdString();
    direcciones(agencia->wsfeUrl(), agencia->wsaaUrl());
    const int cert = scalar(QStringLiteral("SELECT cerCertificadoId FROM vel_wsfecertificando WHERE cerNombre = 'Empresa'")).toInt();

    // "Mantenimiento de Sucursales" > new point of sale: electronic, naming its certificate.
    bool abrio = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        if (cls.endsWith(QLatin1String("frmHerrSucursalesMantenimiento"))) {
            hijo<QPushButton>(w, "Command1")->click();
        } else if (cls.endsWith(QLatin1String("frmHerrPuntoVenta"))) {
            abrio = true;
            auto* cboCert = hijo<QComboBox>(w, "cboCertificado");
            EXPECT_FALSE(cboCert->isEnabled());
            hijo<QLineEdit>(w, "txtNro")->setText(QStringLiteral("1"));
            hijo<QLineEdit>(w, "txtNombre")->setText(QStringLiteral("ELECTRONICO"));
            auto* tipo = hijo<QComboBox>(w, "cboTipo");
            tipo->setCurrentIndex(tipo->findData(3));
            EXPECT_TRUE(cboCert->isEnabled());
            cboCert->setCurrentIndex(cboCert->findData(cert));
            auto* suc = hijo<QComboBox>(w, "cboSucursal");
            suc->setCurrentIndex(suc->findData(1));
            hijo<QPushButton>(w, "cmdGuardar")->click();
        }
        w->close();
    });
    ExecuteMenuCode(QStringLiteral("mnsHerrMantenimientoSucursales"));
    ASSERT_TRUE(abrio);
    const int punto = scalar(QStringLiteral("SELECT pvtPuntoVentaId FROM vel_puntosventa WHERE pvtNro = 1 AND ppvTipoPtoVtaId = 3")).toInt();
    ASSERT_GT(punto, 0) << todos().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cerCertificadoId FROM vel_puntosventa WHERE pvtPuntoVentaId = ?"), {punto}).toInt(), cert);

    // "Cargar Certificado": the firm's certificate and key files (RSA-2048).
    QTemporaryDir dir;
    const QString certFile = dir.filePath(QStringLiteral("empresa.crt")), keyFile = dir.filePath(QStringLiteral("empresa.key"));
    for (const auto& [path, datos] : {std::pair{certFile, agencia->certPem()}, std::pair{keyFile, agencia->keyPem()}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    ASSERT_GT(agencia->keyPem().size(), 1600);
    ASSERT_GT(agencia->certPem().size(), 1024);
    QString siguiente;
    setFileDialogResponder([&](const FileDialogRequest&) { return siguiente; });
    mensajes->shown.clear();
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* cbo = hijo<QComboBox>(w, "cboCert");
        EXPECT_TRUE(hijo<QLabel>(w, "lblSinCertificados")->isHidden());
        cbo->setCurrentIndex(cbo->findData(cert));
        siguiente = certFile;
        hijo<QPushButton>(w, "Command1")->click();
        hijo<QPushButton>(w, "cmdGuardar")->click();
        siguiente = keyFile;
        hijo<QPushButton>(w, "Command2")->click();
        hijo<QPushButton>(w, "Command3")->click();
        w->close();
    });
    ExecuteMenuCode(QStringLiteral("mnFacturaVentaCargarCertificadosAFIP"));
    EXPECT_TRUE(mostro(QStringLiteral("CERTIFICADO ACTUALIZADO"))) << todos().toStdString();
    EXPECT_TRUE(mostro(QStringLiteral("CLAVE ACTUALIZADA")));

    // "Obtener Autorización de AFIP": the ticket signed with them, stored for the record.
    mensajes->shown.clear();
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* cbo = hijo<QComboBox>(w, "cboCert");
        cbo->setCurrentIndex(cbo->findData(cert));
        hijo<QPushButton>(w, "Command1")->click();
        w->close();
    });
    ExecuteMenuCode(QStringLiteral("mnFacturaVentaAutorizacionAFIP"));
    EXPECT_TRUE(mensajes->shown.empty()) << todos().toStdString();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT IFNULL(cerToken, '') FROM vel_wsfecertificando WHERE cerCertificadoId = ?"), {cert}).toString().isEmpty());
    ASSERT_FALSE(agencia->acciones().isEmpty());
    EXPECT_EQ(agencia->acciones().last(), QStringLiteral("\"\""));

    // The invoice, issued in the numbering dialog, authorised by the agency's recorded answer.
    SessionSettings().BOOL_CTACTE_FE = 1;
    exec(QStringLiteral("INSERT IGNORE INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) VALUES (?, 1, 1, ?)"),
         {usuario, punto});
    const int cli = cliente();
    auto emitir = [&](int id, int tipo = 1) {
        DocumentNumberAssigned() = true;
        ElectronicIssueRequested() = true;
        QPointer<QWidget> d = WindowRegistry::instance().open(QStringLiteral("frmVentasSetNroFactura"), false,
                                                              {{"strDocumento", 1}, {"strTipoFactura", tipo}, {"intFacID", id}},
                                                              WindowRegistry::Show::Modeless);
        EXPECT_TRUE(d);
        if (!d) return;
        hijo<QPushButton>(d, "Command2")->click();
        if (d) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    agencia->grabar(200, respuesta("fecaesolicitar-aprobada.xml"));
    mensajes->shown.clear();
    const int id = factura(cli, 0);
    emitir(id);
    EXPECT_EQ(col(id, "fvtCae").toString(), QStringLiteral("61023008595705")) << todos().toStdString();
    EXPECT_EQ(col(id, "fvtNroFactura").toInt(), 1);
    EXPECT_EQ(col(id, "pvtPuntoVentaId").toInt(), punto);

    // Nothing listening: a clear message that nothing was numbered or collected, nothing shown as
    // authorised, and Aceptar left for a retry, which issues it once the agency answers again.
    const QString caido = QStringLiteral("https://127.0.0.1:1/wsfev1/service.asmx");
    direcciones(caido, QStringLiteral("https://127.0.0.1:1/ws/services/LoginCms"));
    mensajes->shown.clear();
    const int otra = factura(cli, 0);
    {
        QPointer<QWidget> d = WindowRegistry::instance().open(QStringLiteral("frmVentasSetNroFactura"), false,
                                                              {{"strDocumento", 1}, {"strTipoFactura", 1}, {"intFacID", otra}},
                                                              WindowRegistry::Show::Modeless);
        ASSERT_TRUE(d);
        hijo<QPushButton>(d, "Command2")->click();
        EXPECT_TRUE(mostro(QStringLiteral("No se puede acceder a los servicios de la AFIP. Verifique su conexión a Internet"))) << todos().toStdString();
        EXPECT_TRUE(mostro(QStringLiteral("No se numeró ni se cobró el comprobante"))) << todos().toStdString();
        EXPECT_TRUE(col(otra, "fvtNroFactura").isNull() || col(otra, "fvtNroFactura").toInt() == 0);
        EXPECT_TRUE(col(otra, "fvtCae").isNull() || col(otra, "fvtCae").toString().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT cafUltimo FROM vel_afipultimoautorizado WHERE cafCodigoAfip = 1 AND pvtPuntoVentaId = ?"), {punto}).toInt(), 1);
        ASSERT_TRUE(d && d->isVisible());
        EXPECT_TRUE(hijo<QPushButton>(d, "Command2")->isEnabled());
        direcciones(agencia->wsfeUrl(), agencia->wsaaUrl());
        agencia->setUltimo(1, 1, 1); // the recorded answer above was number 1
        mensajes->shown.clear();
        hijo<QPushButton>(d, "Command2")->click();
        EXPECT_FALSE(col(otra, "fvtCae").toString().trimmed().isEmpty()) << todos().toStdString();
        EXPECT_EQ(col(otra, "fvtNroFactura").toInt(), 2);
        if (d) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        direcciones(caido, QStringLiteral("https://127.0.0.1:1/ws/services/LoginCms"));
    }
    // "Obtener Autorización de AFIP" with nothing listening says why in Spanish and fills nothing.
    mensajes->shown.clear();
    QStringList campos;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* cbo = hijo<QComboBox>(w, "cboCert");
        cbo->setCurrentIndex(cbo->findData(cert));
        hijo<QPushButton>(w, "Command1")->click();
        for (const char* n : {"txtOrigen", "txtDestino", "txtToken", "txtSign", "txtTimeGeneracion", "txtExpiracion"})
            campos << hijo<QLineEdit>(w, n)->text();
        w->close();
    });
    ExecuteMenuCode(QStringLiteral("mnFacturaVentaAutorizacionAFIP"));
    EXPECT_EQ(todos(), QStringLiteral("No se puede acceder a los servicios de la AFIP. Verifique su conexión a Internet | "));
    EXPECT_EQ(campos.join(QString()), QString()) << campos.join(QLatin1Char('|')).toStdString();

    // An export invoice is refused for what it is, before the agency is even looked for.
    mensajes->shown.clear();
    const int exportacion = factura(cli, 0, 6);
    emitir(exportacion, 6);
    EXPECT_TRUE(mostro(QStringLiteral("exportación (letra E)"))) << todos().toStdString();
    EXPECT_FALSE(mostro(QStringLiteral("No se puede acceder")));
    EXPECT_TRUE(col(exportacion, "fvtNroFactura").isNull() || col(exportacion, "fvtNroFactura").toInt() == 0);
    EXPECT_EQ(col(exportacion, "fvtTransAfip").toInt(), 0);
}

} // namespace
