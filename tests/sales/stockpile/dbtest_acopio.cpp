// Stockpile sales against the server: deliveries of the four kinds (goods leave once; kind 4
// issues one settled invoice), the server's own bounds (paid, line, balance), returns, deletions
// with and without the invoice a delivery issued, a delivery against an invoice replacing its
// unprinted note, two workstations delivering the last units, and a failure inside each
// transaction leaving nothing behind.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/stockpile/clsAppVentasAcopio.h"

#include <QElapsedTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>
#include <thread>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
Currency cur(const QString& sql, const QVariantList& a = {}) { return CCur(scalar(sql, a)); }

constexpr int kCliente = 60;

Currency stock(int prod)
{
    return cur(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"), {prod});
}
Currency remitidos(int linea)
{
    return cur(QStringLiteral("SELECT rfvRemitidos FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = ?"), {linea});
}
int lineaDe(int venta, int prod)
{
    return scalar(QStringLiteral("SELECT MIN(rfvRenglonFacVentaId) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND prdProductoId = ?"),
                  {venta, prod})
        .toInt();
}

// A stockpile sale of the customer: kind, total, lines (product, quantity, unit price with VAT),
// and whether its instalment is still owed.
int venta(int kind, const char* total, const std::vector<std::tuple<int, double, double>>& lineas, bool debe = false)
{
    exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtListaPreciosId, fvtTotal, fvtTipo, "
                        "fvtTipoAcopio, sucSucursalId) VALUES (?, CURDATE(), 1, 1, ?, 1, ?, 1)"),
         {kCliente, QString::fromLatin1(total), kind});
    const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    for (const auto& [prod, cant, precio] : lineas)
        exec(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvPRECIODTOBONIVA, "
                            "rfvTotal, rfvPrecioSinIva, rfvAcopio) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, prod, cant, precio, cant * precio, precio / 1.21, kind >= 3 ? 1 : 0});
    exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto, cuvPagado) "
                        "VALUES (?, 1, CURDATE(), ?, ?)"),
         {id, QString::fromLatin1(total), debe ? QStringLiteral("0") : QString::fromLatin1(total)});
    return id;
}

// Loads the sale as the delivery window does and types the quantities (row -> quantity).
void cargar(clsAppVentasAcopio& o, int id, const std::vector<std::pair<int, const char*>>& cantidades)
{
    o.IniciaGrillaProductosPrevia(nullptr, false);
    o.IniciaGrillaDetalleRemito(nullptr);
    o.setRemitoAcopio(id);
    for (const auto& [row, q] : cantidades) o.setCantidadRenglon(row, QStringLiteral("Remito"), C(q));
}

int entregar(clsAppVentasAcopio& o, int id, int deposito = 1)
{
    Currency valor = o.curRemitidoActual;
    return o.addRemitoAcopio(kCliente, 16, QStringLiteral("entrega"), Currency(), valor, deposito, 1, 0, o.tpfTipoFacturaId, id,
                             o.fvtTipoAcopio, 1, 1);
}

int notas(int id, int tipo)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa WHERE fvtFacturaVentaId = ? AND rmvTipo = ?"), {id, tipo}).toInt();
}

class Acopio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_aco_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'CORRALON NORTE', 1, 80, 2, 1, 2, 1, 1, 3)"),
             {kCliente});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_aco_admin"), QStringLiteral("clave"));
        SessionSettings().CANT_DECIMALES = 2;
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100), (2, 1, 100) "
                            "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    }
};

} // namespace

TEST_F(Acopio, KindsOneAndTwoDeliverTheInvoiceLinesAndMoveStockOnce)
{
    MessageRecorder msgs;
    // The sale itself, stored as a kind-1 stockpile, takes no goods out.
    clsAppVentasFactura fac;
    fac.IniciaProductosRS();
    fac.IniciaImpuestosRS();
    fac.IniciaCargosFijosRS();
    fac.IniciaGrillaDetalleRemitoRS();
    fac.setGrillaImpuestosFactura(1);
    fac.addProducto(1, QStringLiteral("ZZ0001"), C("100"), C("0"), C("0"), C("121"), C("121"), C("0"), 10, C("1000"), C("1210"),
                    C("100"), 0, kCliente, 1, 1, 0);
    QString acopio, cuotas;
    const int id = fac.addFactura(kCliente, QDate::currentDate(), 1, 1, Currency(), 1, 1, 1, 1, 0, Currency(), Currency(), QString(),
                                  0, QString(), 1, 1, acopio, 1, cuotas, 1, fac.getXMLRenglonCargoFijo(), QString(), QString(), 1, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stock(1), C("100"));
    exec(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = cuvMonto WHERE fvtFacturaVentaId = ?"), {id});

    clsAppVentasAcopio o;
    cargar(o, id, {{0, "6"}});
    ASSERT_EQ(o.rsProductos->RecordCount(), 1);
    EXPECT_EQ(o.fvtTipoAcopio, 1);
    EXPECT_EQ(o.curRemitidoTotal, C("0"));
    const int nota = entregar(o, id);
    ASSERT_GT(nota, 0) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
    EXPECT_EQ(stock(1), C("94"));
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("6"));

    // What was delivered is read back; the line may still deliver 4, not 5 (the server checks too).
    clsAppVentasAcopio o2;
    cargar(o2, id, {{0, "5"}});
    EXPECT_EQ(o2.curRemitidoTotal, C("726")); // 6 at the line's price with VAT, 121
    EXPECT_EQ(entregar(o2, id), clsAppVentasAcopio::CantidadMayor);
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("No puede ingresar una cantidad mayor a la ingresada en el acopio"));
    EXPECT_EQ(stock(1), C("94"));
    EXPECT_EQ(notas(id, 16), 1);
    // A line added by hand never goes on a closed stockpile.
    clsAppVentasAcopio o3;
    cargar(o3, id, {});
    o3.addRenglon(2, 0, QStringLiteral("ZZ0002"), QString(), QStringLiteral("X"), C("1"), C("0"), C("10"), C("1"), C("0"), C("10"),
                  C("0"), C("1"));
    EXPECT_LT(entregar(o3, id), 0);
    EXPECT_EQ(stock(2), C("100"));
}

TEST_F(Acopio, TheServerRefusesAnUnpaidSaleAndABalanceBelowMinusTen)
{
    MessageRecorder msgs;
    const int debe = venta(3, "1000", {{1, 10, 100}}, true);
    clsAppVentasAcopio o;
    EXPECT_FALSE(o.validarPagoAcopio(debe));
    cargar(o, debe, {{0, "1"}});
    EXPECT_EQ(entregar(o, debe), clsAppVentasAcopio::NoCancelado);
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("EL ACOPIO AUN NO FUE CANCELADO"));

    // A list stockpile has no line bound, only the balance: -10 passes, -10,01 does not.
    const int id = venta(3, "1000", {{1, 10, 100}, {2, 1, 0.01}});
    EXPECT_TRUE(o.validarPagoAcopio(id));
    clsAppVentasAcopio a;
    cargar(a, id, {{0, "10.1"}, {1, "1"}});
    EXPECT_EQ(a.curRemitidoActual, C("1010.01"));
    EXPECT_EQ(entregar(a, id), clsAppVentasAcopio::SaldoInsuficiente);
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Saldo insuficiente"));
    EXPECT_EQ(notas(id, 16), 0);
    clsAppVentasAcopio b;
    cargar(b, id, {{0, "10.1"}});
    EXPECT_GT(entregar(b, id), 0);
    EXPECT_EQ(stock(1), C("89.9"));
    EXPECT_EQ(cur(QStringLiteral("SELECT fnVentasAcopioRemitido(?)"), {id}), C("1010"));
}

TEST_F(Acopio, KindFourIssuesOneSettledInvoiceThatOnlyCharges)
{
    MessageRecorder msgs;
    const int id = venta(4, "5000", {{1, 10, 121}, {2, 10, 110.5}});
    clsAppVentasAcopio o;
    cargar(o, id, {{0, "2"}, {1, "3"}});
    Currency valor = o.curRemitidoActual;
    const int nota = o.addRemitoAcopio(kCliente, 16, QString(), Currency(), valor, 1, 1, 0, 1, id, 4, 1, 1);
    ASSERT_GT(nota, 0) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
    const int generada = scalar(QStringLiteral("SELECT rmvFacturaGeneradaId FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {nota}).toInt();
    ASSERT_GT(generada, 0);
    // Two lines without VAT (121 -> 100, 110,50 -> 100 at 10,5 %), charging only; one instalment, paid.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', rfvCantidad * 1, ':', rfvSinEntrega) "
                                    "ORDER BY rfvRenglonFacVentaId) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"),
                     {generada}).toString(),
              QStringLiteral("1:2.0000:1,2:3.0000:1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ':', SUM(cuvMonto = cuvPagado)) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"),
                     {generada}).toString(),
              QStringLiteral("1:1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtAcopioFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {generada}).toInt(), id);
    const Currency total = cur(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {generada});
    EXPECT_EQ(valor, total);
    EXPECT_EQ(cur(QStringLiteral("SELECT rmvValor FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {nota}), total);
    // The goods left once, by the note.
    EXPECT_EQ(stock(1), C("98"));
    EXPECT_EQ(stock(2), C("97"));

    // Deleting the note takes its unnumbered invoice with it, and the goods come back.
    ASSERT_GT(o.deleteRemito(nota, generada), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {generada}).toInt(), 0);
    EXPECT_EQ(stock(1), C("100"));
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("0"));

    // A numbered invoice keeps its note: nothing is deleted.
    clsAppVentasAcopio p;
    cargar(p, id, {{0, "1"}});
    Currency v2;
    const int nota2 = p.addRemitoAcopio(kCliente, 16, QString(), Currency(), v2, 1, 1, 0, 1, id, 4, 1, 1);
    ASSERT_GT(nota2, 0);
    const int gen2 = scalar(QStringLiteral("SELECT rmvFacturaGeneradaId FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {nota2}).toInt();
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 777 WHERE fvtFacturaVentaId = ?"), {gen2});
    EXPECT_EQ(p.deleteRemito(nota2, gen2), 0);
    EXPECT_TRUE(msgs.shown.back().text.startsWith(QStringLiteral("No puede eliminar el remito.")));
    EXPECT_EQ(notas(id, 16), 1);
    exec(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = NULL WHERE fvtFacturaVentaId = ?"), {gen2});

    // A failure inside the deletion (the invoice was collected meanwhile) keeps the note too.
    exec(QStringLiteral("INSERT INTO vel_cobro (cliClienteId, cobFecha, tpfTipoFacturaId, sucSucursalId) VALUES (?, CURDATE(), 1, 1)"),
         {kCliente});
    exec(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, fvtFacturaVentaId, cfaMonto) "
                        "SELECT MAX(cobCobroId), 'FC', ?, 1 FROM vel_cobro"),
         {gen2});
    EXPECT_EQ(p.deleteRemito(nota2, gen2), 0);
    EXPECT_EQ(notas(id, 16), 1);
    EXPECT_EQ(stock(1), C("99"));
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("1"));
}

TEST_F(Acopio, AFailedKindFourNoteTakesItsInvoiceBack)
{
    MessageRecorder msgs;
    const int id = venta(4, "5000", {{1, 10, 121}});
    const int facturas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt();
    clsAppVentasAcopio o;
    cargar(o, id, {{0, "2"}});
    Currency valor;
    EXPECT_LE(o.addRemitoAcopio(kCliente, 16, QString(), Currency(), valor, 999, 1, 0, 1, id, 4, 1, 1), 0); // no such warehouse
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), facturas);
    EXPECT_EQ(notas(id, 16), 0);
    EXPECT_EQ(stock(1), C("100"));
}

TEST_F(Acopio, AReturnGivesBackWhatWasDeliveredAndNoMore)
{
    MessageRecorder msgs;
    const int id = venta(2, "2000", {{1, 10, 100}});
    clsAppVentasAcopio o;
    cargar(o, id, {{0, "3"}});
    const int nota = entregar(o, id);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(stock(1), C("97"));

    clsAppVentasAcopio d;
    d.IniciaGrillaProductosPrevia(nullptr, true);
    d.load(nota, true);
    ASSERT_EQ(d.rsProductos->RecordCount(), 1);
    EXPECT_EQ(d.fvtFacturaVentaId, id);
    EXPECT_EQ(d.cliClienteId, kCliente);
    EXPECT_EQ(d.curRemitidoTotal, C("300"));
    EXPECT_EQ(d.getQttyStockRemitido(id, 1), C("3"));
    d.setCantidadRenglon(0, QStringLiteral("Devolución"), C("2"));
    const int dev = d.addRemitoDevolucionAcopio(QStringLiteral("vuelve"), 2, 1, QStringLiteral("1"), kCliente, 2, id);
    ASSERT_GT(dev, 0);
    EXPECT_EQ(stock(1), C("99"));
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("1"));
    EXPECT_EQ(cur(QStringLiteral("SELECT fnVentasAcopioRemitido(?)"), {id}), C("100"));
    EXPECT_EQ(d.getQttyStockRemitido(id, 1), C("1"));
    // The same return again would give back more than was delivered.
    EXPECT_EQ(d.addRemitoDevolucionAcopio(QString(), 2, 1, QStringLiteral("1"), kCliente, 2, id), clsAppVentasAcopio::CantidadMayor);
    EXPECT_EQ(stock(1), C("99"));
    // Another customer's return of this sale is refused.
    EXPECT_EQ(d.addRemitoDevolucionAcopio(QString(), 2, 1, QStringLiteral("1"), 1, 2, id), clsAppVentasAcopio::SinAcopio);
}

// Returns name the sale's lines, not the delivery they take back: a delivery whose goods partly
// came back is not deleted while that would give the returned units back a second time; once
// later deliveries cover the returns, it goes and gives back only what is still out.
TEST_F(Acopio, ADeliveryWhoseGoodsPartlyCameBackGivesThemBackOnce)
{
    MessageRecorder msgs;
    const int id = venta(2, "2000", {{1, 10, 100}});
    clsAppVentasAcopio o;
    cargar(o, id, {{0, "6"}});
    const int nota = entregar(o, id);
    ASSERT_GT(nota, 0);
    clsAppVentasAcopio d;
    d.IniciaGrillaProductosPrevia(nullptr, true);
    d.load(nota, true);
    d.setCantidadRenglon(0, QStringLiteral("Devolución"), C("2"));
    ASSERT_GT(d.addRemitoDevolucionAcopio(QString(), 2, 1, QStringLiteral("1"), kCliente, 2, id), 0);
    ASSERT_EQ(stock(1), C("96"));

    clsAppVentasAcopio b;
    EXPECT_EQ(b.deleteRemito(nota, 0), clsAppVentasAcopio::ConDevolucion);
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, clsAppVentasAcopio::mensaje(clsAppVentasAcopio::ConDevolucion));
    EXPECT_EQ(stock(1), C("96"));
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("4"));
    EXPECT_EQ(notas(id, 16), 1);
    // The 10-unit line still has 6 to deliver, not 12.
    clsAppVentasAcopio mas;
    cargar(mas, id, {{0, "7"}});
    EXPECT_EQ(entregar(mas, id), clsAppVentasAcopio::CantidadMayor);

    // Three more delivered cover the two returned: the first note goes, its six come back, and
    // one unit is still out (9 delivered, 2 returned, 6 undone).
    clsAppVentasAcopio tres;
    cargar(tres, id, {{0, "3"}});
    ASSERT_GT(entregar(tres, id), 0);
    EXPECT_EQ(b.deleteRemito(nota, 0), nota);
    EXPECT_EQ(stock(1), C("99"));
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("1"));
}

TEST_F(Acopio, ADeliveryAgainstAnInvoiceReplacesItsUnprintedNote)
{
    MessageRecorder msgs;
    clsAppVentasFactura fac;
    fac.IniciaProductosRS();
    fac.IniciaImpuestosRS();
    fac.IniciaCargosFijosRS();
    fac.IniciaGrillaDetalleRemitoRS();
    fac.setGrillaImpuestosFactura(1);
    fac.addProducto(1, QStringLiteral("ZZ0001"), C("100"), C("0"), C("0"), C("121"), C("121"), C("0"), 5, C("500"), C("605"), C("100"),
                    0, kCliente, 1, 1, 0);
    QString acopio, cuotas;
    const int id = fac.addFactura(kCliente, QDate::currentDate(), 1, 1, Currency(), 1, 1, 1, 1, 0, Currency(), Currency(), QString(),
                                  0, QString(), 1, 0, acopio, 1, cuotas, 1, fac.getXMLRenglonCargoFijo(), QString(), QString(), 1, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stock(1), C("95"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT fnFacturaPorRemitir(?)"), {id}).toInt(), 1);

    clsAppVentasAcopio o;
    o.IniciaGrillaProductosRemitoFactura(nullptr);
    o.IniciaGrillaDetalleRemito(nullptr);
    o.setRemitoFactura(id);
    ASSERT_EQ(o.rsProductos->RecordCount(), 1);
    EXPECT_EQ(o.tpfTipoFacturaId, 1);
    // Too much: the whole action is undone, the invoice's note included.
    o.setCantidadRenglon(0, QStringLiteral("Remito"), C("6"));
    EXPECT_LT(o.addRemitoFactura(kCliente, 17, QString(), Currency(), Currency(), 1, 1, 0, 1, id), 0);
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("No puede remitir mas de lo disponible"));
    EXPECT_EQ(stock(1), C("95"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId = ? AND rmvRemitoVentaId IS NOT NULL"),
                     {id}).toInt(),
              1);

    o.setCantidadRenglon(0, QStringLiteral("Remito"), C("3"));
    const int nota = o.addRemitoFactura(kCliente, 17, QStringLiteral("parcial"), C("2"), C("500"), 1, 1, 0, 1, id);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(stock(1), C("97")); // the invoice's own note gave its 5 back; this one took 3
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId = ? AND rmvRemitoVentaId IS NULL"), {id})
                  .toInt(),
              1);
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getVentasRemitosToDeleteByFacID"), {id}).RecordCount(), 0);
    // The invoice's lines read once each, whatever delivered them.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getRenglonesFacturaVentaByFacturaId"), {id}).RecordCount(), 1);

    clsAppVentasAcopio r;
    r.IniciaGrillaProductosRemitoFactura(nullptr);
    r.setRemitoFactura(id);
    EXPECT_EQ(CCur(r.rsProductos->at(0, r.rsProductos->fieldIndex(QStringLiteral("Remitido")))), C("3"));
    r.setCantidadRenglon(0, QStringLiteral("Remito"), C("2"));
    ASSERT_GT(r.addRemitoFactura(kCliente, 17, QString(), Currency(), Currency(), 1, 1, 0, 1, id), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fnFacturaPorRemitir(?)"), {id}).toInt(), 0);
    EXPECT_EQ(stock(1), C("95"));
    // Deleting a delivery gives its goods and its quantity back.
    EXPECT_GT(r.deleteRemito(nota, 0), 0);
    EXPECT_EQ(remitidos(lineaDe(id, 1)), C("2"));
    EXPECT_EQ(stock(1), C("98"));
}

TEST_F(Acopio, TwoWorkstationsDeliveringTheLastUnitsOneIsRefused)
{
    const int id = venta(1, "1000", {{1, 10, 100}});
    const int linea = lineaDe(id, 1);
    const QString xml = QStringLiteral("<ROOT><File  RengID=\"%1\" Cant=\"4\" ProductoID=\"1\" PrecioU=\"100\" Total=\"400.00\"/></ROOT>")
                            .arg(linea);
    exec(QStringLiteral("UPDATE vel_renglonfacventa SET rfvRemitidos = 6 WHERE rfvRenglonFacVentaId = ?"), {linea});
    int res[2] = {0, 0};
    auto entrega = [&](int i) {
        Connection c;
        TestDb::setConnectionSettings(QStringLiteral("qvt_aco_admin"), QStringLiteral("clave"));
        c.open(ConnectionSettings());
        const Recordset rs = c.callRecordset(QStringLiteral("addVentasAcopiosRemitos"),
                                             {kCliente, 16, QString(), 0, 0, 1, 1, 0, xml, QStringLiteral("<ROOT></ROOT>"), 1, id, 0});
        res[i] = rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : 0;
    };
    std::thread a(entrega, 0), b(entrega, 1);
    a.join();
    b.join();
    EXPECT_TRUE((res[0] > 0) != (res[1] > 0)) << res[0] << " " << res[1];
    EXPECT_EQ(std::min(res[0], res[1]), clsAppVentasAcopio::CantidadMayor);
    EXPECT_EQ(remitidos(linea), C("10"));
    EXPECT_EQ(stock(1), C("96"));
}

TEST_F(Acopio, HundredLineDelivery)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                        "eprEstadoProductoId, prdIva) SELECT 5000 + seq, 'BM', seq, CONCAT('BENCH ', seq), 1, 1, 1 FROM seq_1_to_100"));
    std::vector<std::tuple<int, double, double>> lineas;
    for (int i = 1; i <= 100; ++i) lineas.emplace_back(5000 + i, 10, 10);
    const int id = venta(3, "100000", lineas);
    clsAppVentasAcopio o;
    std::vector<std::pair<int, const char*>> q;
    for (int i = 0; i < 100; ++i) q.emplace_back(i, "2");
    cargar(o, id, q);
    QElapsedTimer t;
    t.start();
    const int nota = entregar(o, id);
    const qint64 ms = t.elapsed();
    ASSERT_GT(nota, 0);
    // The timing is the benchmark's (bench_stockpile); here the hundred lines and their links.
    std::cout << "100-line stockpile delivery stored in " << ms << " ms" << std::endl;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonremventa WHERE rmvRemitoVentaId = ? "
                                    "AND rfvRenglonFacVentaId IS NOT NULL"), {nota}).toInt(), 100);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(rfvRemitidos) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 200);
}

// A kind-4 delivery for a customer subject to IIBB perception at 3 %: its invoice charges 30,00 on
// the 1.000,00 delivered, as the invoice window charges it. The stockpile paid the goods, so the
// note carries their 1.210,00 and the perception stays owed on the invoice.
TEST_F(Acopio, AKindFourDeliveryChargesTheCustomersPerception)
{
    MessageRecorder msgs;
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
    SessionSettings().MONTO_MIN_PERCEP = C("100");
    const int id = venta(4, "5000", {{1, 20, 121}});
    clsAppVentasAcopio o;
    cargar(o, id, {{0, "10"}});
    Currency valor = o.curRemitidoActual;
    const int nota = o.addRemitoAcopio(kCliente, 16, QString(), Currency(), valor, 1, 1, 0, 1, id, 4, 1, 1);
    ASSERT_GT(nota, 0) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
    const int generada = scalar(QStringLiteral("SELECT rmvFacturaGeneradaId FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {nota}).toInt();
    ASSERT_GT(generada, 0);
    auto f = [&](const char* c) {
        return cur(QStringLiteral("SELECT %1 FROM vel_facturaventa WHERE fvtFacturaVentaId = ?").arg(QLatin1String(c)), {generada});
    };
    EXPECT_EQ(f("fvtPercepImporte"), C("30"));
    EXPECT_EQ(f("fvtTotal"), C("1240"));
    EXPECT_EQ(cur(QStringLiteral("SELECT rmvValor FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {nota}), C("1210"));
    EXPECT_EQ(cur(QStringLiteral("SELECT SUM(cuvMonto - cuvPagado) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {generada}), C("30"));
    SessionSettings().MONTO_MIN_PERCEP = Currency();
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
}

// "Informe de Acopio" as pdftotext reads it: the sale, each good with what was sold, delivered and
// is pending, for a stockpile of every kind (kinds 1 and 2 keep their goods on the invoice's own
// lines, kinds 3 and 4 on the stockpile lines beside the amount's line).
TEST_F(Acopio, TheStockpileReportListsTheGoodsDeliveredAndPendingOfEveryKind)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre) VALUES (71, 'AC', 71, 'LADRILLO HUECO')"));
    const qvtest::ShippedReports reportes;
    for (int kind : {1, 2, 3, 4}) {
        const int id = venta(kind, "1210", {{71, 10, 121}});
        if (kind >= 3)  // the amount's own line, as the invoice of a stockpile of kind 3 or 4 stores it
            exec(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvPRECIODTOBONIVA, "
                                "rfvTotal, rfvPrecioSinIva, rfvAcopio) VALUES (?, 1, 1, 1210, 1210, 1000, 0)"),
                 {id});
        exec(QStringLiteral("UPDATE vel_renglonfacventa SET rfvRemitidos = 6 WHERE fvtFacturaVentaId = ? AND prdProductoId = 71"), {id});
        const QString texto = qvtest::shippedReportText(QStringLiteral("rptVentasAcopioInforme.rpt"), {{QStringLiteral("intPedidoId"), id}});
        SCOPED_TRACE(QStringLiteral("tipo %1:\n%2").arg(kind).arg(texto).toStdString());
        EXPECT_TRUE(texto.contains(QStringLiteral("CORRALON NORTE")));
        EXPECT_TRUE(texto.contains(QStringLiteral("A sin número")));
        const QStringList lineas = texto.split(QLatin1Char('\n')).filter(QStringLiteral("LADRILLO HUECO"));
        ASSERT_EQ(lineas.size(), 1);
        EXPECT_EQ(lineas[0].simplified(), QStringLiteral("AC0071 LADRILLO HUECO 10 6 4"));
    }
}
