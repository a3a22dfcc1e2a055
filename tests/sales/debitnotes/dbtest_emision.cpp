// A debit note charging two rejected cheques issued electronically through the loader,
// on the stand-in agency: the voucher adds up (the cheques as the amount not taxed) and the note
// keeps its code and number; a numbered note can no longer be deleted.
#include "AfipDouble.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/modConect.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::AfipDouble;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
void parametro(const char* nombre, const QString& valor)
{
    exec(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES (?, ?) ON DUPLICATE KEY UPDATE parValor = VALUES(parValor)"),
         {QString::fromLatin1(nombre), valor});
}

TEST(NotaDebitoElectronica, EmiteConLosChequesComoNoGravado)
{
    AfipDouble agencia;
    ASSERT_TRUE(agencia.ok());
    agencia.setReglasActuales(false);
    registerAllWindows();
    TestDb::reset();
    TestDb::createLogin(QStringLiteral("qvt_ndfe"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_ndfe"), QStringLiteral("clave"));
    for (const char* p : {"WSFEv1_URL", "UltimoAutorizado_URL", "Consultar_URL"}) parametro(p, agencia.wsfeUrl());
    parametro("LoginCms_URL", agencia.wsaaUrl());
    parametro("STR_CA_AFIP", agencia.caFile());
    parametro("CUIT", agencia.cuit());
    cargarAfipServicios();
    QString token, sign;
    agencia.emitirTicket(token, sign);
    exec(QStringLiteral("INSERT INTO vel_wsfecertificando (cerCertificadoId, cerNombre, cerCuit, cerCert, cerKey, cerToken, cerSign) "
                        "VALUES (1, 'Homologación', ?, ?, ?, ?, ?)"),
         {agencia.cuit(), QString::fromLatin1(agencia.certPem()), QString::fromLatin1(agencia.keyPem()), token, sign});
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId, cerCertificadoId) VALUES (7, 2, 'ELECTRONICO', 3, 1, 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, cliCuit) "
                        "VALUES (50, 'Rechazos SA', 1, 80, '30-71234567-8')"));
    QList<int> cheques;
    for (const char* monto : {"1500", "250.50"}) {
        exec(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId, cheRechazado) VALUES ('5', ?, 50, 1)"),
             {QString::fromLatin1(monto)});
        cheques << scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    }
    MessageRecorder mr;
    clsAppVentasNotaDeDebito nd;
    const int id = nd.addNotaDebito(QDate::currentDate(), 50, 1, 1, clsAppVentasNotaDeDebito::chequesXml(cheques), 1000, 0, 10, 5,
                                    Currency(855), Currency(21), Currency::fromString(QStringLiteral("2785.05")),
                                    Currency::fromString(QStringLiteral("179.55")), QStringLiteral("Cheques rechazados"),
                                    clsAppVentasNotaDeDebito::impuestosXml({1}));
    ASSERT_GT(id, 0);

    EmisionElectronica e;
    e.facturaElectronica(2, id, 7);
    ASSERT_EQ(agencia.comprobantes().size(), 1) << (mr.shown.empty() ? std::string() : mr.shown.back().text.toStdString());
    const AfipDouble::Comprobante c = agencia.comprobantes().at(0);
    EXPECT_EQ(c.tipo, 2);
    EXPECT_EQ(c.docNro, QStringLiteral("30712345678"));
    EXPECT_DOUBLE_EQ(c.impNeto.toDouble(), 855);
    EXPECT_DOUBLE_EQ(c.impIva.toDouble(), 179.55);
    EXPECT_DOUBLE_EQ(c.impOpEx.toDouble(), 1750.50);
    EXPECT_DOUBLE_EQ(c.impTotal.toDouble(), 2785.05);
    EXPECT_EQ(e.txtCae, c.cae);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ndvCae FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toString(), c.cae);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ndvNroFactura FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(nd.getVentasGetCaeByNDId(id), c.cae);

    mr.shown.clear();
    EXPECT_EQ(nd.Delete(id), 0);
    ASSERT_EQ(mr.shown.size(), 1u);
    EXPECT_EQ(mr.shown[0].text, QStringLiteral("ERROR AL ELIMINAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO POSEE NÚMERO"));
}

} // namespace
