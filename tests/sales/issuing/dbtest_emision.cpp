// Point-of-sale lookups, number proposal and storage, and the all-documents list against the
// real server.
#include "IssuingFixture.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QTreeWidget>

using namespace qv;
using issuingtest::IssuingFixture;
using qvtest::TestDb;

namespace {

class PuntosVenta : public IssuingFixture {};
class Numeracion : public IssuingFixture {};
class DocsTodos : public IssuingFixture {};

TEST_F(PuntosVenta, ElPuestoRegistradoGanaAlDelUsuario)
{
    clsAppWebServicesAFIP ws;
    const int centro = ws.getCentroCostoByTipoDoc(1);
    ASSERT_EQ(centro, 1);
    // Not registered: the workstation lookup finds nothing; the user's ordinary and electronic ones.
    EXPECT_EQ(ws.getPuntoVentaByCentroPcId(centro), 0);
    EXPECT_EQ(ws.getPuntoVentaByCentroUserId(centro, userId, 0), kPreUser);
    EXPECT_EQ(ws.getPuntoVentaByCentroUserId(centro, userId, 1), kElectronico);
    // The user id goes first to the server: the user's row for centre 2 is found by centre 2.
    exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                        "VALUES (?, 2, 0, ?)"),
         {userId, int(kPreWs)});
    EXPECT_EQ(ws.getPuntoVentaByCentroUserId(2, userId, 0), int(kPreWs));
    registrarPuesto(kPreWs);
    EXPECT_EQ(ws.getPuntoVentaByCentroPcId(centro), kPreWs);
    EXPECT_EQ(ws.getCentroCostoByTipoDoc(999), 0);
}

TEST_F(PuntosVenta, TipoYAjustesDeImpresora)
{
    clsAppWebServicesAFIP ws;
    EXPECT_EQ(ws.getTipoPuntoVentaByPtoVta(kPreWs), 1);
    EXPECT_EQ(ws.getTipoPuntoVentaByPtoVta(kFiscal), 2);
    EXPECT_EQ(ws.getTipoPuntoVentaByPtoVta(kElectronico), 3);
    EXPECT_EQ(ws.getTipoPuntoVentaByPtoVta(999), 0);

    int port = -1, baud = -1, maxc = -1, copias = -1, tam = -1, marca = -1;
    QString salida = QStringLiteral("x"), form = QStringLiteral("x"), factura = QStringLiteral("x");
    ws.getPropiedadesByPuntoId(kFiscal, port, baud, maxc, salida, copias, form, tam, marca, factura);
    EXPECT_EQ(port, 3);
    EXPECT_EQ(baud, 9600);
    EXPECT_EQ(maxc, 40);
    EXPECT_EQ(salida, QStringLiteral("S"));
    EXPECT_EQ(copias, 2);
    EXPECT_EQ(form, QStringLiteral("T"));
    EXPECT_EQ(tam, 1);
    EXPECT_EQ(marca, 2);
    EXPECT_EQ(factura, QStringLiteral("F"));
    // A baud rate above 16 bits is kept whole.
    exec(QStringLiteral("UPDATE vel_impresorasfiscales SET prtBaudRate = 115200"));
    ws.getPropiedadesByPuntoId(kFiscal, port, baud, maxc, salida, copias, form, tam, marca, factura);
    EXPECT_EQ(baud, 115200);
    // Without a printer row: zeros and empty texts.
    ws.getPropiedadesByPuntoId(kFiscalSinImpresora, port, baud, maxc, salida, copias, form, tam, marca, factura);
    EXPECT_EQ(port + baud + maxc + copias + tam + marca, 0);
    EXPECT_TRUE(salida.isEmpty() && form.isEmpty() && factura.isEmpty());
}

TEST_F(Numeracion, ProponeGuardaYReimprime)
{
    clsAppVentasFactura f;
    const int cli = cliente(0);
    const int fac = factura(cli, 1210);
    EXPECT_EQ(f.getNroFactura(fac, 1, QStringLiteral("FV"), kPreWs).toInt(), 1);
    // A number already held at that point of sale pushes the proposal past it.
    factura(cli, 100, 41, kPreWs);
    EXPECT_EQ(f.getNroFactura(fac, 1, QStringLiteral("FV"), kPreWs).toInt(), 42);

    EXPECT_EQ(f.setNroFactura(fac, 42, QStringLiteral("FV"), kPreWs, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 42);
    // The number is not the print: only the print that runs stamps its date (once).
    auto impresa = [&](int id) {
        return !scalar(QStringLiteral("SELECT fvtFechaImpresion FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).isNull();
    };
    EXPECT_FALSE(impresa(fac));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT fvtFechaNumero FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).isNull());
    auto estampar = [&](int id) { return CallProcedureRecordset(QStringLiteral("setVentasFacturaFechaImpresion"), {id}).at(0, 0).toInt(); };
    EXPECT_EQ(estampar(fac), 1);
    EXPECT_TRUE(impresa(fac));
    EXPECT_EQ(estampar(fac), 0);
    // A fiscal printer prints as it numbers: its number comes stamped.
    const int fiscal = factura(cli, 50);
    EXPECT_EQ(f.setNroFactura(fiscal, 7, QStringLiteral("FV"), kFiscal, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()), 1);
    EXPECT_TRUE(impresa(fiscal));
    EXPECT_EQ(f.getNroFactura(factura(cli, 5), 1, QStringLiteral("FV"), kPreWs).toInt(), 43);
    EXPECT_EQ(f.getNroDoc(fac, 1, QStringLiteral("FV")).toInt(), 42);
    // Storing the number it carries again is a reprint.
    EXPECT_EQ(f.setNroFactura(fac, 42, QStringLiteral("FV"), kPreWs, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()), 1);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(Numeracion, RechazosNoGuardanNada)
{
    clsAppVentasFactura f;
    const int cli = cliente(0);
    const int numerada = factura(cli, 100, 7, kPreWs);
    const int libre = factura(cli, 100);
    const int anulada = factura(cli, 100);
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtAnulada = 1 WHERE fvtFacturaVentaId = ?"), {anulada});
    struct Caso { int id; double nro; int esperado; };
    const Caso casos[] = {
        {libre, 7, -16},      // held by another invoice of the series
        {numerada, 8, -17},   // the invoice carries another number
        {999999, 9, -18},     // no such invoice
        {anulada, 9, -11},    // annulled
        {libre, 0, -22},      // not a number above 0
        {libre, 2.5, -22},
    };
    for (const Caso& c : casos) {
        messages->shown.clear();
        EXPECT_EQ(f.setNroFactura(c.id, c.nro, QStringLiteral("FV"), kPreWs, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()),
                  c.esperado);
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, clsAppVentasFactura::mensajeNroFactura(c.esperado));
    }
    EXPECT_TRUE(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {libre}).isNull());
    // The series did not move for a refused number.
    EXPECT_EQ(f.getNroFactura(libre, 1, QStringLiteral("FV"), kPreWs).toInt(), 8);
    // A collection into a cash box that is not the caller's is refused.
    EXPECT_EQ(f.setNroFactura(libre, 8, QStringLiteral("FV"), kPreWs, 1, 999, QStringLiteral("<ROOT><File Monto=\"1\"/></ROOT>"),
                              Currency(1), Currency()),
              -19);
}

TEST_F(Numeracion, SinPermisoSeRechaza)
{
    const int cli = cliente(0);
    const int fac = factura(cli, 100);
    TestDb::createLogin(QStringLiteral("qvt_sinrol"), QStringLiteral("clave"));
    TestDb::connectAs(QStringLiteral("qvt_sinrol"), QStringLiteral("clave"));
    clsAppVentasFactura f;
    EXPECT_EQ(f.setNroFactura(fac, 5, QStringLiteral("FV"), kPreWs, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()), -20);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).isNull());
}

TEST_F(Numeracion, DosPuestosElMismoNumero)
{
    const int cli = cliente(0);
    const int a = factura(cli, 100);
    const int b = factura(cli, 100);
    clsAppVentasFactura f;
    // Two workstations asking at once are proposed a number each, in turn; a number typed that
    // another stored first is refused, and the proposal stays the workstation's own.
    const int propuesto = f.getNroFactura(a, 1, QStringLiteral("FV"), kPreWs).toInt();
    ASSERT_EQ(f.getNroFactura(b, 1, QStringLiteral("FV"), kPreWs).toInt(), propuesto + 1);
    Connection otro;
    TestDb::setConnectionSettings(QStringLiteral("qvt_cajero"), QStringLiteral("clave"));
    otro.open(ConnectionSettings());
    Recordset r = otro.callRecordset(QStringLiteral("setVentasNroFactura"),
                                     {a, double(propuesto), QStringLiteral("FV"), int(kPreWs), 0, 0,
                                      QStringLiteral("<ROOT></ROOT>"), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_EQ(r.at(0, 0).toInt(), 1);
    EXPECT_EQ(f.setNroFactura(b, propuesto, QStringLiteral("FV"), kPreWs, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()),
              -16);
    EXPECT_EQ(f.getNroFactura(b, 1, QStringLiteral("FV"), kPreWs).toInt(), propuesto + 1);
}

TEST_F(Numeracion, NotasPorSuTipo)
{
    const int cli = cliente(1000);
    const int nc = notaCredito(cli, 50, 2);
    clsAppVentasFactura f;
    EXPECT_EQ(f.getNroDoc(nc, 2, QStringLiteral("NC")).toInt(), 0);
    EXPECT_EQ(f.getNroFactura(nc, 2, QStringLiteral("NC"), kPreWs).toInt(), 1);
    EXPECT_EQ(f.setNroFactura(nc, 1, QStringLiteral("NC"), kPreWs, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()), 1);
    EXPECT_EQ(f.getNroDoc(nc, 2, QStringLiteral("NC")).toInt(), 1);
    EXPECT_EQ(f.getPuntoVentaById(nc, QStringLiteral("NC")), int(kPreWs));
    // Invoices keep their own series at the same point of sale.
    EXPECT_EQ(f.getNroFactura(factura(cli, 1), 1, QStringLiteral("FV"), kPreWs).toInt(), 1);
}

TEST_F(DocsTodos, ListaFiltraYMuestraVacios)
{
    const int cli = cliente(0);
    const int fac = factura(cli, 1210, 15, kPreWs);
    const int nc = notaCredito(cli, 50);
    // Another user's invoice, and one outside the range.
    exec(QStringLiteral("UPDATE vel_facturaventa SET audUser = 'otro' WHERE fvtFacturaVentaId = ?"), {factura(cli, 9)});
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtFecha = '2001-01-01' WHERE fvtFacturaVentaId = ?"), {factura(cli, 9)});
    clsAppVentasFactura f;
    QTreeWidget lst;
    f.IniciaListaDocsTodos(&lst);
    ASSERT_EQ(lst.columnCount(), 9);
    EXPECT_EQ(lst.headerItem()->text(8), QStringLiteral("Estado"));
    const QDate hoy = QDate::currentDate();
    f.setListDocsTodos(&lst, cli, QString(), 0, 0, userId, hoy.addDays(-1), hoy);
    QStringList keys;
    for (int i = 0; i < lst.topLevelItemCount(); ++i) keys << lst.topLevelItem(i)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(keys.size(), 2) << keys.join(',').toStdString();
    EXPECT_TRUE(keys.contains(QStringLiteral("FV-%1").arg(fac)));
    EXPECT_TRUE(keys.contains(QStringLiteral("NC-%1").arg(nc)));
    for (int i = 0; i < lst.topLevelItemCount(); ++i) {
        const auto* it = lst.topLevelItem(i);
        if (it->text(0) == QLatin1String("FV")) {
            EXPECT_TRUE(it->text(1).startsWith(QStringLiteral("CLIENTE PRUEBA ")));
            EXPECT_EQ(it->text(2), QStringLiteral("A"));
            EXPECT_EQ(it->text(4), QStringLiteral("15"));
            EXPECT_EQ(it->text(5), QStringLiteral("1.210,00"));  // the amount form
            EXPECT_EQ(it->text(7), QString());  // no seller
        }
    }
    // A collection is listed by its own number, and an unnumbered one with none, never by its record's id.
    exec(QStringLiteral("INSERT INTO vel_cobro (cobCobroId, cobNro, cobFecha, cliClienteId, tpfTipoFacturaId, cobMonto, sucSucursalId) "
                        "VALUES (77, NULL, CURDATE(), ?, 1, 10, 1), (78, 3, CURDATE(), ?, 1, 20, 1)"),
         {cli, cli});
    f.setListDocsTodos(&lst, cli, QStringLiteral("CO"), 0, 0, 0, hoy, hoy);
    ASSERT_EQ(lst.topLevelItemCount(), 2);
    for (int i = 0; i < lst.topLevelItemCount(); ++i) {
        const auto* it = lst.topLevelItem(i);
        EXPECT_EQ(it->text(4), it->data(0, Qt::UserRole).toString() == QLatin1String("CO-78") ? QStringLiteral("3") : QString());
    }
    // Kind filter, and a seller filter (sent after the user) that matches nothing.
    f.setListDocsTodos(&lst, 0, QStringLiteral("NC"), 0, 0, 0, hoy, hoy);
    EXPECT_EQ(lst.topLevelItemCount(), 1);
    f.setListDocsTodos(&lst, 0, QString(), 0, 2, 0, hoy, hoy);
    EXPECT_EQ(lst.topLevelItemCount(), 0);
}

} // namespace
