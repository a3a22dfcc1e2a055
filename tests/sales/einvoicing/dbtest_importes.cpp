// The one rule of every import of an authorised voucher (invoice, debit note, credit note), against
// the real server: what the agency authorised is stored as authorised (a VAT a cent from its rate
// of the net included, the document's total then the voucher's), and only a voucher whose parts do
// not add up to its total is refused, with nothing stored.
#include "MessageRecorder.h"
#include "Relay.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Error.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "sales/einvoicing/AfipXml.h"
#include "sales/einvoicing/ImportarFacAfip.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

// A FECompConsultar answer of voucher 15 of point of sale 2: net 1.500,25 at 21 %, with the VAT,
// the rate's VAT and the total given.
QString respuesta(int cbteTipo, const char* iva, const char* ivaAlicuota, const char* total)
{
    return QStringLiteral("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<FECompConsultarResponse><FECompConsultarResult><ResultGet><Concepto>1</Concepto><DocTipo>80</DocTipo>"
                          "<DocNro>30712345678</DocNro><CbteDesde>15</CbteDesde><CbteFch>20261205</CbteFch><ImpTotal>%1</ImpTotal>"
                          "<ImpTotConc>0</ImpTotConc><ImpNeto>1500.25</ImpNeto><ImpOpEx>0</ImpOpEx><ImpTrib>0</ImpTrib>"
                          "<ImpIVA>%2</ImpIVA><FchVto>20261215</FchVto><PtoVta>2</PtoVta><CbteTipo>%3</CbteTipo><Iva><AlicIva>"
                          "<Id>5</Id><BaseImp>1500.25</BaseImp><Importe>%4</Importe></AlicIva></Iva><Resultado>A</Resultado>"
                          "<CodAutorizacion>76123456789012</CodAutorizacion></ResultGet></FECompConsultarResult>"
                          "</FECompConsultarResponse></soap:Body></soap:Envelope>")
        .arg(QLatin1String(total), QLatin1String(iva))
        .arg(cbteTipo)
        .arg(QLatin1String(ivaAlicuota));
}

// What each class stores: its table, id, VAT, total and tax rows.
struct Clase {
    int clase;
    int cbteTipo;
    const char* nombre;
    const char* documento;  // header: VAT and total
    const char* impuestos;  // the tax rows' amounts
};
const Clase kClases[] = {
    {1, 1, "factura",
     "SELECT CONCAT(fvtImpuesto, '|', fvtTotal, '|', (SELECT SUM(cuvMonto) FROM vel_cuotasventa c WHERE c.fvtFacturaVentaId = f.fvtFacturaVentaId)) "
     "FROM vel_facturaventa f WHERE fvtFacturaVentaId = ?",
     "SELECT CONCAT((SELECT SUM(ifvTotal) FROM vel_facturaventaimpuesto i WHERE i.fvtFacturaVentaId = ?), '|', "
     "(SELECT SUM(x.rfiTotal) FROM vel_renglonfacventaimpuesto x JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = x.rfvRenglonFacVentaId "
     "WHERE r.fvtFacturaVentaId = ?))"},
    {2, 2, "nota de débito",
     "SELECT CONCAT(ndvTotalIva, '|', ndvTotal, '|', (SELECT SUM(cuvMonto) FROM vel_cuotasventa c WHERE c.ndvNotaDebitoId = n.ndvNotaDebitoId)) "
     "FROM vel_notadebitoventa n WHERE ndvNotaDebitoId = ?",
     "SELECT CONCAT((SELECT SUM(imdTotal) FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = ?), '|', ?)"},
    {3, 3, "nota de crédito",
     "SELECT CONCAT(ncvTotalIva, '|', ncvTotal, '|', ncvTotal) FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?",
     "SELECT CONCAT((SELECT SUM(invTotal) FROM vel_notacreditoimpuesto WHERE ncvNotaCreditoId = ?), '|', ?)"},
};

class ImportesAutorizadosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAllWindows(); }
    void SetUp() override
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_imp"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_imp"), QStringLiteral("clave"));
        guardado = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit) VALUES "
                            "(2, 'CLIENTE A', 1, 80, 2, 1, 2, 1, 1, 3, '30-71234567-8')"));
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (7, 2, 'ELECTRONICO', 3, 1, 1)"));
    }
    void TearDown() override { SessionSettings() = guardado; }
    SessionSettingsType guardado;
    MessageRecorder mensajes;
};

// 21 % of 1.500,25 is 315,0525: the agency authorised 315,06 and a total of 1.815,31.
TEST_F(ImportesAutorizadosTest, AVatACentFromItsRateIsStoredAsAuthorised)
{
    for (const Clase& c : kClases) {
        SCOPED_TRACE(c.nombre);
        mensajes.shown.clear();
        const int id = importadorAfip(c.clase)(2, QStringLiteral("15"), respuesta(c.cbteTipo, "315.06", "315.06", "1815.31"), 1, 7);
        ASSERT_GT(id, 0) << (mensajes.shown.empty() ? "" : mensajes.shown.back().text.toStdString());
        EXPECT_TRUE(mensajes.shown.empty());
        EXPECT_EQ(scalar(QString::fromLatin1(c.documento), {id}).toString(), QStringLiteral("315.0600|1815.3100|1815.3100"));
        EXPECT_EQ(scalar(QString::fromLatin1(c.impuestos), {id, c.clase == 1 ? QVariant(id) : QVariant(QStringLiteral("315.0600"))})
                      .toString(),
                  QStringLiteral("315.0600|315.0600"));
    }
}

// Parts that do not add up: the VAT and the total disagree, or the rate's VAT is not the voucher's.
TEST_F(ImportesAutorizadosTest, PartsThatDoNotAddUpAreRefusedWithNothingStored)
{
    const struct { const char* iva; const char* ivaAlicuota; const char* total; const char* motivo; } casos[] = {
        {"315.06", "315.06", "1815.30", "Los importes del comprobante no suman su total (1.815,30 informado, 1.815,31 la suma de sus partes)"},
        {"315.05", "315.06", "1815.30", "Las alícuotas del comprobante no suman su neto y su IVA"},
    };
    const QString cuantos = QStringLiteral("SELECT (SELECT COUNT(*) FROM vel_facturaventa) + (SELECT COUNT(*) FROM vel_notadebitoventa) "
                                           "+ (SELECT COUNT(*) FROM vel_notacreditoventa)");
    for (const Clase& c : kClases) {
        for (const auto& k : casos) {
            SCOPED_TRACE(std::string(c.nombre) + " " + k.total + " " + k.ivaAlicuota);
            mensajes.shown.clear();
            EXPECT_EQ(importadorAfip(c.clase)(2, QStringLiteral("15"), respuesta(c.cbteTipo, k.iva, k.ivaAlicuota, k.total), 1, 7), 0);
            ASSERT_EQ(mensajes.shown.size(), 1u);
            EXPECT_TRUE(mensajes.shown[0].text.startsWith(QString::fromUtf8(k.motivo))) << mensajes.shown[0].text.toStdString();
            EXPECT_EQ(scalar(cuantos).toInt(), 0);
        }
    }
}

// What the documents cannot carry (they hold VAT at 21 % and 10,5 % only) is refused by every
// import rather than stored short: an exempt or untaxed amount, tributes, another rate.
TEST_F(ImportesAutorizadosTest, WhatTheDocumentsCannotCarryIsRefusedByEveryImport)
{
    struct Caso { const char* nombre; const char* de; const char* a; };
    const Caso casos[] = {
        {"exento", "<ImpTotal>1815.30</ImpTotal>", "<ImpTotal>1915.30</ImpTotal><ImpOpEx>100</ImpOpEx>"},
        {"no gravado", "<ImpTotal>1815.30</ImpTotal>", "<ImpTotal>1915.30</ImpTotal><ImpTotConc>100</ImpTotConc>"},
        {"tributos", "<ImpTotal>1815.30</ImpTotal>", "<ImpTotal>1915.30</ImpTotal><ImpTrib>100</ImpTrib>"},
        {"alicuota 27", "<Id>5</Id>", "<Id>6</Id>"},
    };
    const QString cuantos = QStringLiteral("SELECT (SELECT COUNT(*) FROM vel_facturaventa) + (SELECT COUNT(*) FROM vel_notadebitoventa) "
                                           "+ (SELECT COUNT(*) FROM vel_notacreditoventa)");
    for (const Clase& c : kClases) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(c.nombre) + " " + k.nombre);
            QString xml = respuesta(c.cbteTipo, "315.05", "315.05", "1815.30");
            // The answer's own zero of the amount given is dropped, so that it is read once.
            for (const char* cero : {"<ImpOpEx>0</ImpOpEx>", "<ImpTotConc>0</ImpTotConc>", "<ImpTrib>0</ImpTrib>"})
                if (QString::fromLatin1(k.a).contains(QString::fromLatin1(cero).section(QLatin1Char('>'), 0, 0)))
                    xml.remove(QString::fromLatin1(cero));
            xml.replace(QString::fromLatin1(k.de), QString::fromLatin1(k.a));
            mensajes.shown.clear();
            EXPECT_EQ(importadorAfip(c.clase)(2, QStringLiteral("15"), xml, 1, 7), 0);
            ASSERT_EQ(mensajes.shown.size(), 1u);
            EXPECT_TRUE(mensajes.shown[0].text.endsWith(QStringLiteral("que la importación no admite"))) << mensajes.shown[0].text.toStdString();
            EXPECT_EQ(scalar(cuantos).toInt(), 0);
        }
    }
}

// The workstation's network dies right after the import's commit left: the document and its code
// are stored, the clerk met the lost connection. The same import run again finds the document by
// its save key and answers it as imported, silently, with nothing stored twice.
TEST_F(ImportesAutorizadosTest, AnImportWhoseCommitAnswerWasLostIsImportedWhenRunAgain)
{
    qvtest::Relay red(TestDb::port());
    ASSERT_GT(TestDb::port(), 0);
    qvtest::connectThrough(red, QStringLiteral("qvt_imp"), QStringLiteral("clave"));
    const char* cuantos[] = {"SELECT COUNT(*) FROM vel_facturaventa", "SELECT COUNT(*) FROM vel_notadebitoventa",
                             "SELECT COUNT(*) FROM vel_notacreditoventa"};
    const char* voucher[] = {"SELECT CONCAT(fvtCae, '|', fvtNroFactura) FROM vel_facturaventa",
                             "SELECT CONCAT(ndvCae, '|', ndvNroFactura) FROM vel_notadebitoventa",
                             "SELECT CONCAT(ncvCae, '|', ncvNroFactura) FROM vel_notacreditoventa"};
    for (const Clase& c : kClases) {
        SCOPED_TRACE(c.nombre);
        const QString xml = respuesta(c.cbteTipo, "315.05", "315.05", "1815.30");
        mensajes.shown.clear();
        red.loseAnswerTo("COMMIT");
        int perdida = 0;
        try {
            importadorAfip(c.clase)(2, QStringLiteral("15"), xml, 1, 7);
        } catch (const DbError& e) {
            perdida = e.number();
        }
        ASSERT_TRUE(isConnectionLost(perdida)) << perdida;
        ASSERT_EQ(scalar(QString::fromLatin1(cuantos[c.clase - 1])).toInt(), 1);
        const int id = importadorAfip(c.clase)(2, QStringLiteral("15"), xml, 1, 7);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(mensajes.shown.empty()) << mensajes.shown.front().text.toStdString();
        EXPECT_EQ(scalar(QString::fromLatin1(cuantos[c.clase - 1])).toInt(), 1);
        EXPECT_EQ(scalar(QString::fromLatin1(voucher[c.clase - 1])).toString(), QStringLiteral("76123456789012|15"));
    }
}

// The reader itself: an amount the answer leaves out is 0, one that is not a number is refused.
TEST_F(ImportesAutorizadosTest, AmountsAreReadAsTheAnswerStatesThem)
{
    ImportesAutorizados r;
    EXPECT_TRUE(leerImportesAutorizados(AfipXml::leer(respuesta(1, "315.06", "315.06", "1815.31")), &r).isEmpty());
    EXPECT_EQ(r.total, Currency::fromString(QStringLiteral("1815.31")));
    EXPECT_EQ(r.ivaDe(5), Currency::fromString(QStringLiteral("315.06")));
    EXPECT_EQ(r.ivaDe(4), Currency());
    QString sinTributos = respuesta(1, "315.06", "315.06", "1815.31");
    sinTributos.remove(QStringLiteral("<ImpTrib>0</ImpTrib>"));
    EXPECT_TRUE(leerImportesAutorizados(AfipXml::leer(sinTributos), &r).isEmpty());
    QString letras = respuesta(1, "315.06", "315.06", "1815.31");
    letras.replace(QStringLiteral("<ImpNeto>1500.25</ImpNeto>"), QStringLiteral("<ImpNeto>1500,25x</ImpNeto>"));
    EXPECT_EQ(leerImportesAutorizados(AfipXml::leer(letras), &r),
              QStringLiteral("Los importes informados por la AFIP no son números: no se importó el comprobante"));
}

} // namespace
