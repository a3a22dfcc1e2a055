// Held sales documents and current-account views against the server: the supervisor's
// decisions with and without the right, the lists of the authorisation windows, the current
// account and movements, and the customers whose account awaits authorisation.
#include "MessageRecorder.h"
#include "BoxTyping.h"
#include "MenuDrive.h"
#include "ReportCheck.h"
#include "app/AllWindows.h"
#include "core/WindowRegistry.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "customers/frmClientesAutorizarCuentaCorriente.h"
#include "core/WindowRegistry.h"
#include "customers/CustomersWindows.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <QTest>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

int nuevoCliente(const QString& nombre, int estado = 2, int condIva = 1)
{
    adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId, cliDeudaMaxima, "
                               "cliPlazoDias, cliCuit, cliDireccion) VALUES (?, ?, ?, 1000, 30, '20-1-3', 'Belgrano 5')"),
                {nombre, condIva, estado});
    return scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = ?"), {nombre}).toInt();
}

int nuevaFactura(int cli, int estado, int tipo = 1, const QString& fecha = QStringLiteral("2026-03-01"))
{
    adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                               "fvsFacturaVentaEstadoId) VALUES (?, ?, ?, 1, 121, ?)"),
                {cli, fecha, tipo, estado});
    return scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
}

QStringList filas(const QTreeWidget& l, int col)
{
    QStringList r;
    for (int i = 0; i < l.topLevelItemCount(); ++i) r << l.topLevelItem(i)->text(col);
    return r;
}
QStringList claves(const QTreeWidget& l)
{
    QStringList r;
    for (int i = 0; i < l.topLevelItemCount(); ++i) r << l.topLevelItem(i)->data(0, Qt::UserRole).toString();
    return r;
}

class Autorizaciones : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_aut_super"), QStringLiteral("clave"), {QStringLiteral("Supervisor de Ventas")});
        TestDb::createLogin(QStringLiteral("qvt_aut_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        TestDb::createLogin(QStringLiteral("qvt_aut_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_aut_super"), QStringLiteral("clave"));
        decimales = qv::SessionSettings().CANT_DECIMALES;
        qv::SessionSettings().CANT_DECIMALES = 2;
    }
    void TearDown() override
    {
        qv::SessionSettings().CANT_DECIMALES = decimales;
        for (const auto& m : messages.shown) ADD_FAILURE() << m.text.toStdString();
    }
    int decimales = 0;
    qvtest::MessageRecorder messages;
};

TEST_F(Autorizaciones, OnlyASupervisorDecidesAHeldInvoiceOnceAndTheLogNamesWho)
{
    const int cli = nuevoCliente(QStringLiteral("Retenido SA"));
    const int fv = nuevaFactura(cli, 1);
    clsAppClientesClientes c;

    TestDb::connectAs(QStringLiteral("qvt_aut_vend"), QStringLiteral("clave"));
    EXPECT_EQ(c.autorizarFacturaVenta(fv, QStringLiteral("yo mismo")), -20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fv}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventalogautoriza WHERE fvtFacturaVentaId = ?"), {fv}).toInt(), 0);

    TestDb::connectAs(QStringLiteral("qvt_aut_super"), QStringLiteral("clave"));
    EXPECT_EQ(c.autorizarFacturaVenta(fv, QStringLiteral("cliente de años")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fv}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvlUsuario, '|', fvlDesc) FROM vel_facturaventalogautoriza WHERE fvtFacturaVentaId = ?"),
                     {fv}).toString(),
              QStringLiteral("qvt_aut_super|AUTORIZADA: cliente de años"));
    // Decided already (here or on another workstation): reported as such, nothing changes.
    EXPECT_EQ(c.rechazarFacturaVenta(fv, QStringLiteral("tarde")), -2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fv}).toInt(), 2);
    EXPECT_EQ(c.autorizarFacturaVenta(999999, QString()), -1);
}

TEST_F(Autorizaciones, DecisionsOnOrdersAndQuotes)
{
    const int cli = nuevoCliente(QStringLiteral("Pedidos SA"));
    auto orden = [&](int estado) {
        adm().query(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvEstadoId, odvSucCrea) VALUES (?, CURDATE(), ?, 1)"),
                    {cli, estado});
        return scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    };
    auto presupuesto = [&](int estado) {
        adm().query(QStringLiteral("INSERT INTO vel_presupuesto (prsCliente, prsFecha, prsEstadoId, sucSucursalId) VALUES (?, CURDATE(), ?, 1)"),
                    {cli, estado});
        return scalar(QStringLiteral("SELECT MAX(prsPresupuestoId) FROM vel_presupuesto")).toInt();
    };
    clsAppClientesClientes c;
    struct Caso {
        const char* nombre;
        std::function<int()> crear;
        int (clsAppClientesClientes::*decidir)(int, const QString&);
        const char* estado;
        int resultado;
        int estadoFinal;
    };
    const Caso casos[] = {
        {"pedido retenido por crédito, autorizado", [&] { return orden(1); }, &clsAppClientesClientes::autorizarNotaVenta,
         "SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?", 1, 3},
        {"pedido retenido por rentabilidad, rechazado", [&] { return orden(2); }, &clsAppClientesClientes::rechazarNotaVenta,
         "SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?", 1, 4},
        {"pedido normal", [&] { return orden(0); }, &clsAppClientesClientes::autorizarNotaVenta,
         "SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?", -2, 0},
        {"presupuesto autorizado", [&] { return presupuesto(1); }, &clsAppClientesClientes::autorizarPresupuestoVenta,
         "SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?", 1, 2},
        {"presupuesto rechazado", [&] { return presupuesto(1); }, &clsAppClientesClientes::rechazarPresupuestoVenta,
         "SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?", 1, 3},
        {"presupuesto ya rechazado", [&] { return presupuesto(3); }, &clsAppClientesClientes::autorizarPresupuestoVenta,
         "SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?", -2, 3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const int id = k.crear();
        EXPECT_EQ((c.*k.decidir)(id, QStringLiteral("nota")), k.resultado);
        EXPECT_EQ(scalar(QString::fromLatin1(k.estado), {id}).toInt(), k.estadoFinal);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_presupuestolog WHERE plaUsuario = 'qvt_aut_super'")).toInt(), 2);
}

TEST_F(Autorizaciones, PendingListsAndMessageLogs)
{
    const int cli = nuevoCliente(QStringLiteral("Listas SA"));
    const int fv1 = nuevaFactura(cli, 1);
    nuevaFactura(cli, 0);
    const int fv2 = nuevaFactura(cli, 1, 2);
    adm().query(QStringLiteral("INSERT INTO vel_facturaventalogautoriza (fvtFacturaVentaId, fvlUsuario, fvlDesc) VALUES (?, 'ana', '  sin margen ')"),
                {fv1});
    adm().query(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvEstadoId, odvSucCrea, odvMonto, mavMotivoId) "
                               "VALUES (?, '2026-05-04', 1, 1, 50, 2)"), {cli});
    const int ov = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();

    clsAppClientesClientes c;
    QTreeWidget facturas, pedidos, mensajes;
    c.setListFacturasPendienteAutorizar(1, &facturas);
    c.setListNotaVentaAutorizar(1, &pedidos);
    c.setListMensajesFacturasPendienteAutorizar(1, &mensajes);
    EXPECT_EQ(facturas.columnCount(), 5);
    EXPECT_EQ(pedidos.headerItem()->text(6), QStringLiteral("Motivo"));
    for (int vez = 0; vez < 2; ++vez) c.actualizaListaFacturaPendienteAutorizar(cli, &facturas); // refilled, not doubled
    EXPECT_EQ(claves(facturas), (QStringList{QStringLiteral("FV-%1-1-%2").arg(fv1).arg(cli), QStringLiteral("FV-%1-2-%2").arg(fv2).arg(cli)}));
    EXPECT_EQ(filas(facturas, 1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Amounts as everywhere else: "1.234,56" (they showed "121").
    EXPECT_EQ(filas(facturas, 2), (QStringList{QStringLiteral("121,00"), QStringLiteral("121,00")}));
    c.actualizaListaNotaVentaAutorizar(cli, &pedidos);
    EXPECT_EQ(claves(pedidos), QStringList{QStringLiteral("OV-%1").arg(ov)});
    EXPECT_EQ(pedidos.topLevelItem(0)->text(1), QStringLiteral("04/05/2026"));
    EXPECT_EQ(pedidos.topLevelItem(0)->text(3), QStringLiteral("50,00"));
    EXPECT_EQ(pedidos.topLevelItem(0)->text(6), QStringLiteral("LÍMITE DE CRÉDITO SUPERADO"));
    c.actualizaListaLogsMensajesFacturas(fv1, &mensajes);
    ASSERT_EQ(mensajes.topLevelItemCount(), 1);
    EXPECT_EQ(mensajes.topLevelItem(0)->text(2), QStringLiteral("sin margen"));
    EXPECT_TRUE(claves(mensajes).front().startsWith(QStringLiteral("MS-")));
    c.actualizaListaFacturaPendienteAutorizar(nuevoCliente(QStringLiteral("Sin retenidos SA")), &facturas);
    EXPECT_EQ(facturas.topLevelItemCount(), 0);
    EXPECT_EQ(facturas.columnCount(), 5);

    // Earlier authorisations: the key ends with the row's position, so it is unique whatever the rows hold.
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtPasoAutorizacion = 1 WHERE fvtFacturaVentaId = ?"), {fv1});
    adm().query(QStringLiteral("INSERT INTO vel_presupuesto (prsPresupuestoId, prsCliente, prsFecha, prsEstadoId, sucSucursalId, "
                               "prsPasoAutorizacion) VALUES (9000, ?, '2026-03-01', 2, 1, 1), (9001, ?, '2026-03-01', 2, 1, 1)"),
                {cli, cli});
    QTreeWidget otras;
    otras.setColumnCount(9);
    c.load(cli);
    c.IniciaListClientesOtrasAutorizaciones(&otras);
    c.IniciaListClientesOtrasAutorizaciones(&otras);
    EXPECT_EQ(otras.columnCount(), 5);
    EXPECT_EQ(claves(otras), (QStringList{QStringLiteral("AUT-FV-%1-0").arg(fv1), QStringLiteral("AUT-PV-9001-1"),
                                          QStringLiteral("AUT-PV-9000-2")}));
}

// The account statement, one customer's and every customer's, printed: an invoice sent for
// authorisation (owed, as the credit check counts it) is named "(retenida)"; one held by the
// credit check or rejected owes nothing yet and is left out; a receipt on account lowers the
// balance. Every customer's account counted the held invoices as plain debt and left receipts and
// credit notes out (walked: 510,85 held counted, 1.234,50 received not shown).
TEST_F(Autorizaciones, TheStatementNamesAHeldInvoiceAndCountsAReceiptOnAccount)
{
    const int cli = nuevoCliente(QStringLiteral("Retenidas SRL"));
    const int normal = nuevaFactura(cli, 0, 1, QStringLiteral("2026-04-01"));
    const int enviada = nuevaFactura(cli, 0, 1, QStringLiteral("2026-04-02"));
    const int credito = nuevaFactura(cli, 1, 1, QStringLiteral("2026-04-03"));
    const int rechazada = nuevaFactura(cli, 3, 1, QStringLiteral("2026-04-04"));
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtAutorizar = 1, mavMotivoId = 5 WHERE fvtFacturaVentaId IN (?, ?)"),
                {enviada, credito});
    adm().query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvFechaVto, cuvMonto, cuvPagado) VALUES "
                               "(?, '2026-04-01', 100, 0), (?, '2026-04-02', 510.85, 0), (?, '2026-04-03', 200, 0), "
                               "(?, '2026-04-04', 300, 0)"),
                {normal, enviada, credito, rechazada});
    adm().query(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, recMonto, recMontoCancelado, "
                               "sucSucursalId) VALUES ('2026-04-05', ?, 1, 1234.5, 0, 1)"), {cli});
    const int rc = scalar(QStringLiteral("SELECT MAX(recReciboId) FROM vel_recibo")).toInt();
    const QString recibo = QStringLiteral("%1").arg(rc, 8, 10, QLatin1Char('0'));

    // "Cuenta Corriente" from its menu: the customer's code typed, then print; the window prepares
    // the statement and opens its report.
    const qvtest::ShippedReports shipped;
    WindowRegistry::instance().clear();
    registerAllWindows();
    QString abierto;
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnVentasInformeCtaCorriente"), [&](QWidget* w) {
        qvtest::typeIntoBox(w->findChild<QLineEdit*>(QStringLiteral("txtCodigo")), QString::number(cli));
        WindowRegistry::instance().setModalRunner([&](QWidget* r) { abierto = r->property("strReportName").toString(); });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
        w->close();
    }));
    WindowRegistry::instance().clear();
    EXPECT_EQ(abierto, QStringLiteral("rptVentasCtaCteCliente.rpt"));
    const QString uno = qvtest::shippedReportText(QStringLiteral("rptVentasCtaCteCliente.rpt"),
                                                  {{QStringLiteral("intPedidoId"), cli}, {QStringLiteral("cant_decimales"), 2}});
    const QString todos =
        qvtest::shippedReportText(QStringLiteral("rptVentasCtaCteClienteTodos.rpt"), {{QStringLiteral("cant_decimales"), 2}},
                                  QStringLiteral(" AND {vel_clientes.cliClienteId} = %1").arg(cli));
    const struct { const QString& texto; const char* retenida; const char* recibo; } informes[] = {
        {uno, "FVA sin número (retenida)", "RCA "}, {todos, "FV A sin número (retenida)", "RC A "}};
    for (const auto& i : informes) {
        SCOPED_TRACE(i.retenida);
        EXPECT_TRUE(i.texto.contains(QRegularExpression(QRegularExpression::escape(QString::fromUtf8(i.retenida)) +
                                                        QStringLiteral(".*510,85")))) << i.texto.toStdString();
        EXPECT_TRUE(i.texto.contains(QRegularExpression(QRegularExpression::escape(QString::fromLatin1(i.recibo) + recibo) +
                                                        QStringLiteral(".*-1\\.234,50")))) << i.texto.toStdString();
        // The invoices held by the credit check (200) and rejected (300) owe nothing yet.
        EXPECT_FALSE(i.texto.contains(QStringLiteral("200,00"))) << i.texto.toStdString();
        EXPECT_FALSE(i.texto.contains(QStringLiteral("300,00"))) << i.texto.toStdString();
        // The balance: 100 + 510,85 - 1.234,50.
        EXPECT_TRUE(i.texto.contains(QStringLiteral("-623,65"))) << i.texto.toStdString();
    }
}

// "Movimientos de Cuenta de Cliente" printed from its menu gives the customer the statement's
// balance: an invoice held by the credit check or rejected owes nothing, a receipt on account is
// paid, and a collection pays the money it brought in (its amount less the credit note it used,
// the surplus it left on account included), so that credit is never counted twice. Walked: the
// movements counted a held "FVA sin número 152,53" and left out a 1.234,50 receipt (2.152,53 owed
// where the statement read 765,50).
TEST_F(Autorizaciones, TheAccountMovementsGiveTheStatementsBalance)
{
    const int cli = nuevoCliente(QStringLiteral("Movimientos Saldo SA"));
    const auto factura = [&](int estado, const char* total, const char* fecha) {
        const int fv = nuevaFactura(cli, estado, 1, QString::fromLatin1(fecha));
        adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtTotal = ? WHERE fvtFacturaVentaId = ?"), {QString::fromLatin1(total), fv});
        adm().query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvFechaVto, cuvMonto) VALUES (?, ?, ?)"),
                    {fv, QString::fromLatin1(fecha), QString::fromLatin1(total)});
        return fv;
    };
    const int numerada = factura(0, "1000", "2026-05-02");
    const int enviada = factura(0, "510.85", "2026-05-03");
    factura(1, "152.53", "2026-05-04"); // held by the credit check
    factura(3, "300", "2026-05-05");    // rejected
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtAutorizar = 1, mavMotivoId = 5 WHERE fvtFacturaVentaId = ?"), {enviada});
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 1 WHERE fvtFacturaVentaId = ?"), {numerada});
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, ncvMontoCancelado, "
                               "sucSucursalId) VALUES ('2026-05-06', ?, 1, 100, 100, 1)"), {cli});
    const int nc = scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
    adm().query(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, recMonto, sucSucursalId) "
                               "VALUES ('2026-05-07', ?, 1, 1234.5, 1)"), {cli});
    // A collection of 650 (550 in cash and the credit note of 100) pays 600 of the numbered
    // invoice and leaves 50 on account.
    adm().query(QStringLiteral("INSERT INTO vel_cobro (cobNro, cobFecha, cliClienteId, tpfTipoFacturaId, cobMonto, sucSucursalId) "
                               "VALUES (8, '2026-05-08', ?, 1, 650, 1)"), {cli});
    const int cobro = scalar(QStringLiteral("SELECT MAX(cobCobroId) FROM vel_cobro")).toInt();
    adm().query(QStringLiteral("INSERT INTO vel_detallecobro (cobCobroId, fcoFormaCobroId, dtcMonto, ncvNotaCreditoId) VALUES "
                               "(?, 1, 550, NULL), (?, 4, 100, ?)"), {cobro, cobro, nc});
    adm().query(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, cuvCuotaVentaId, fvtFacturaVentaId, cfaMonto) "
                               "SELECT ?, 'FV', cuvCuotaVentaId, fvtFacturaVentaId, 600 FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"),
                {cobro, numerada});
    adm().query(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = 600 WHERE fvtFacturaVentaId = ?"), {numerada});
    adm().query(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, recMonto, cobCobroId, sucSucursalId) "
                               "VALUES ('2026-05-08', ?, 1, 50, ?, 1)"), {cli, cobro});

    // The balance: 400 and 510,85 owed, less 1.234,50 and 50 on account.
    const QString saldo = QStringLiteral("-373,65");
    const qvtest::ShippedReports shipped;
    CallProcedureExecute(QStringLiteral("RptCuentaCorrienteCliente"), {cli}); // as its window prepares it
    const QString estado = qvtest::shippedReportText(QStringLiteral("rptVentasCtaCteCliente.rpt"),
                                                     {{QStringLiteral("intPedidoId"), cli}, {QStringLiteral("cant_decimales"), 2}});
    EXPECT_TRUE(estado.contains(saldo)) << estado.toStdString();

    // The movements from their menu: the customer's code and the from date typed, then print.
    WindowRegistry::instance().clear();
    registerAllWindows();
    QString abierto;
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnVentasMovimientoCuentas"), [&](QWidget* w) {
        qvtest::typeIntoBox(w->findChild<QLineEdit*>(QStringLiteral("txtCodigo")), QString::number(cli));
        qvtest::typeIntoBox(w->findChild<QLineEdit*>(QStringLiteral("txtFecDesde")), QStringLiteral("01/01/2026"));
        WindowRegistry::instance().setModalRunner([&](QWidget* r) { abierto = r->property("strReportName").toString(); });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
        w->close();
    }));
    WindowRegistry::instance().clear();
    EXPECT_EQ(abierto, QStringLiteral("rptVentasMovimientoCliente.rpt"));
    const QString mov = qvtest::shippedReportText(QStringLiteral("rptVentasMovimientoCliente.rpt"),
                                                  {{QStringLiteral("intPedidoId"), cli},
                                                   {QStringLiteral("fechaDesde"), QDate(2026, 1, 1)},
                                                   {QStringLiteral("cant_decimales"), 2}});
    // Owed: the two invoices that count; paid: the credit note, the receipt on account and the
    // collection's 550 of money brought in (its 50 on account is part of it, never listed again).
    EXPECT_TRUE(mov.contains(QStringLiteral("FVA 0000-00000001"))) << mov.toStdString();
    EXPECT_TRUE(mov.contains(QStringLiteral("FVA sin número (retenida)"))) << mov.toStdString();
    EXPECT_FALSE(mov.contains(QStringLiteral("152,53"))) << mov.toStdString();
    EXPECT_FALSE(mov.contains(QStringLiteral("300,00"))) << mov.toStdString();
    EXPECT_TRUE(mov.contains(QRegularExpression(QStringLiteral("RCA \\d{8}.*1\\.234,50")))) << mov.toStdString();
    EXPECT_TRUE(mov.contains(QRegularExpression(QStringLiteral("COBRO 0*8.*550,00")))) << mov.toStdString();
    EXPECT_FALSE(mov.contains(QStringLiteral("650,00"))) << mov.toStdString();
    EXPECT_TRUE(mov.contains(QRegularExpression(QStringLiteral("1\\.510,85\\s+1\\.884,50")))) << mov.toStdString();
    EXPECT_TRUE(mov.contains(QRegularExpression(QStringLiteral("Saldo\\s+") + QRegularExpression::escape(saldo)))) << mov.toStdString();
}

// Every print of what customers owe counts what the statement counts: the collection
// projections, the invoices falling due, the debt per customer and the debt at a date, printed by
// the report account, leave out an invoice held by the credit check or rejected, and where they
// show a customer's balance it is the statement's (the receipt on account taken off). Walked: the
// projections listed the held invoice's instalment as owed.
TEST_F(Autorizaciones, TheDebtPrintsCountWhatTheStatementCounts)
{
    const int cli = nuevoCliente(QStringLiteral("Cuotas Retenidas SA"));
    const QDate hoy = QDate::currentDate();
    const auto factura = [&](int estado, const char* total, int dias) {
        const int fv = nuevaFactura(cli, estado, 1, hoy.addDays(-1).toString(Qt::ISODate));
        adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtTotal = ? WHERE fvtFacturaVentaId = ?"), {QString::fromLatin1(total), fv});
        adm().query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvFechaVto, cuvMonto) VALUES (?, ?, ?)"),
                    {fv, hoy.addDays(dias), QString::fromLatin1(total)});
        return fv;
    };
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 4 WHERE fvtFacturaVentaId = ?"), {factura(0, "1000", 5)});
    factura(1, "152.53", 6); // held by the credit check
    factura(3, "300", 7);    // rejected
    adm().query(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, recMonto, sucSucursalId) "
                               "VALUES (?, ?, 1, 234.5, 1)"), {hoy.addDays(-1), cli});

    const QString saldo = QStringLiteral("765,50"); // 1.000 owed less the 234,50 on account
    const qvtest::ShippedReports shipped;
    CallProcedureExecute(QStringLiteral("RptCuentaCorrienteCliente"), {cli});
    const QString estado = qvtest::shippedReportText(QStringLiteral("rptVentasCtaCteCliente.rpt"),
                                                     {{QStringLiteral("intPedidoId"), cli}, {QStringLiteral("cant_decimales"), 2}});
    ASSERT_TRUE(estado.contains(saldo)) << estado.toStdString();
    CallProcedureExecute(QStringLiteral("setVentasTablaTmpInformeDeudaAFecha"), {hoy.toString(QStringLiteral("yyyyMMdd"))});

    const reports::ParameterList periodo{{QStringLiteral("fechaDesde"), hoy}, {QStringLiteral("fechaHasta"), hoy.addDays(30)},
                                         {QStringLiteral("intPedidoId"), 0}, {QStringLiteral("cant_decimales"), 2}};
    const QString delCliente = QStringLiteral(" and {vel_clientes.cliClienteId} = %1").arg(cli);
    struct Informe {
        const char* file;
        reports::ParameterList params;
        QString formula;
        QString cifra; // the customer's figure as printed
    };
    const Informe informes[] = {
        {"rptVentasProyeccionDeudaSucursal.rpt", periodo, delCliente, QStringLiteral("1.000,00")},
        {"rptVentasProyeccionDeudaDetalladoSucursal.rpt", periodo, delCliente, QStringLiteral("1.000,00")},
        {"rptVentasFacturasProximasaVencer.rpt", {{QStringLiteral("intPedidoId"), 30}, {QStringLiteral("cant_decimales"), 2}},
         delCliente, QStringLiteral("1.000,00")},
        {"rptVentasDeudaTotalPorCliente.rpt", periodo,
         QStringLiteral(" and {view_ventas_deuda_total_por_cliente.cliClienteId} = %1").arg(cli), saldo},
        {"rptVentasInformeDeudaTotal.rpt", {{QStringLiteral("fechaHasta"), hoy}, {QStringLiteral("cant_decimales"), 2}}, QString(), saldo},
    };
    for (const Informe& i : informes) {
        SCOPED_TRACE(i.file);
        const QString texto = qvtest::shippedReportText(QString::fromLatin1(i.file), i.params, i.formula);
        const QStringList lineas = qvtest::printedLines(texto, i.cifra);
        EXPECT_FALSE(lineas.isEmpty()) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("152,53"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("300,00"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("1.452,53"))) << texto.toStdString();
    }
    // The balance is on the customer's own line: the instalment of 1.000 and the receipt's
    // -234,50, nothing paid on them yet.
    const QString deuda = qvtest::shippedReportText(QStringLiteral("rptVentasDeudaTotalPorCliente.rpt"), periodo,
                                                    QStringLiteral(" and {view_ventas_deuda_total_por_cliente.cliClienteId} = %1").arg(cli));
    EXPECT_TRUE(deuda.contains(QRegularExpression(QStringLiteral("Cuotas Retenidas SA\\s+765,50\\s+0,00\\s+") + saldo))) << deuda.toStdString();
    const QString aLaFecha = qvtest::shippedReportText(QStringLiteral("rptVentasInformeDeudaTotal.rpt"),
                                                       {{QStringLiteral("fechaHasta"), hoy}, {QStringLiteral("cant_decimales"), 2}});
    EXPECT_TRUE(aLaFecha.contains(QRegularExpression(QStringLiteral("Cuotas Retenidas SA.*") + saldo))) << aLaFecha.toStdString();
}

TEST_F(Autorizaciones, CurrentAccountAndMovementsGroupByInvoiceType)
{
    const int cli = nuevoCliente(QStringLiteral("Cuenta SA"));
    adm().query(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                               "VALUES (3, 'Mostrador', 1, 1, 1)"));
    const int pto = scalar(QStringLiteral("SELECT MAX(pvtPuntoVentaId) FROM vel_puntosventa")).toInt();
    const int a1 = nuevaFactura(cli, 0, 1, QStringLiteral("2026-01-10"));
    const int a2 = nuevaFactura(cli, 0, 1, QStringLiteral("2026-02-10"));
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 15, pvtPuntoVentaId = ?, "
                               "fvtFechaImpresion = '2026-01-10 10:30:00' WHERE fvtFacturaVentaId = ?"), {pto, a1});
    adm().query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvFechaVto, cuvMonto, cuvPagado) VALUES "
                               "(?, '2026-01-10', 100, 40), (?, '2026-02-10', 21.5, 0)"), {a1, a2});
    // An X note of 10 and an A note of 226,80 that no collection applied, issued at the counter,
    // and a receipt on account of 50 of which 20 paid something: each moves the balance.
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId) "
                               "VALUES ('2026-02-11', ?, 4, 10, 1)"), {cli});
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId, "
                               "pvtPuntoVentaId, ncvNroFactura) VALUES ('2026-02-12', ?, 1, 226.8, 1, ?, 7)"), {cli, pto});
    const int nc = scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
    adm().query(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, recMonto, recMontoCancelado, "
                               "sucSucursalId) VALUES ('2026-02-13', ?, 1, 50, 20, 1)"), {cli});
    const int rc = scalar(QStringLiteral("SELECT MAX(recReciboId) FROM vel_recibo")).toInt();
    // Annulled and used-up credit moves nothing.
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, ncvAnulada, "
                               "sucSucursalId) VALUES ('2026-02-12', ?, 1, 99, 1, 1)"), {cli});
    adm().query(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, recMonto, recMontoCancelado, "
                               "sucSucursalId) VALUES ('2026-02-13', ?, 1, 30, 30, 1)"), {cli});

    clsAppClientesClientes c;
    c.load(cli);
    QTreeWidget cc, mov;
    c.IniciaListClientesCuentaCorriente(&cc);
    // Type A (1): two invoices, the credit note and the receipt, then its total, gap and rule;
    // type X (4): the X note; the grand total.
    EXPECT_EQ(claves(cc), (QStringList{QStringLiteral("CCT-FV-%1").arg(a1), QStringLiteral("CCT-FV-%1").arg(a2),
                                        QStringLiteral("CCT-NC-%1").arg(nc), QStringLiteral("CCT-RC-%1").arg(rc),
                                        QStringLiteral("1Total"), QStringLiteral("1Space"), QStringLiteral("1Line"),
                                        QStringLiteral("CCT-NC-%1").arg(nc - 1), QStringLiteral("4Total"), QStringLiteral("4Space"),
                                        QStringLiteral("4Line"), QStringLiteral("TotalTotal")}));
    // Each document by its kind, letter, point of sale and number; one not yet numbered is
    // "sin número", never its record id.
    EXPECT_EQ(filas(cc, 1).mid(0, 4), (QStringList{QStringLiteral("FVA0003-00000015"), QStringLiteral("FVA sin número"),
                                                   QStringLiteral("NCA0003-00000007"),
                                                   QStringLiteral("RCA%1").arg(rc, 8, 10, QLatin1Char('0'))}));
    EXPECT_EQ(filas(cc, 2).mid(2, 2), (QStringList{QStringLiteral("-226,80"), QStringLiteral("-50,00")}));
    EXPECT_EQ(filas(cc, 3).mid(2, 2), (QStringList{QStringLiteral("0,00"), QStringLiteral("-20,00")}));
    EXPECT_EQ(filas(cc, 5).mid(0, 4), (QStringList{QStringLiteral("60,00"), QStringLiteral("81,50"), QStringLiteral("-145,30"),
                                                   QStringLiteral("-175,30")}));
    EXPECT_EQ(cc.topLevelItem(4)->text(3), QStringLiteral("TOTAL:"));
    EXPECT_EQ(cc.topLevelItem(4)->text(4), QStringLiteral("-175,30"));
    EXPECT_EQ(cc.topLevelItem(8)->text(4), QStringLiteral("-10,00"));
    EXPECT_EQ(cc.topLevelItem(6)->text(0), QStringLiteral("----------------"));
    // The balance is the sum of what is listed: 81,50 owed less 226,80 and 30 of credit, less 10.
    EXPECT_EQ(cc.topLevelItem(11)->text(4), QStringLiteral("-185,30"));
    EXPECT_EQ(cc.topLevelItem(11)->foreground(4).color(), QColor(Qt::red));

    c.IniciaListMovimientoCuenta(&mov);
    // Keys count on across types; an invoice not yet printed shows no date.
    EXPECT_EQ(claves(mov), (QStringList{QStringLiteral("CCT-1"), QStringLiteral("CCT-2"), QStringLiteral("CCT-3"), QStringLiteral("1Total"),
                                         QStringLiteral("1Space"), QStringLiteral("CCT-4"), QStringLiteral("4Total"),
                                         QStringLiteral("4Space"), QStringLiteral("TotalTotal")}));
    EXPECT_EQ(mov.topLevelItem(0)->text(0), QStringLiteral("10/01/2026 10:30:00"));
    EXPECT_EQ(mov.topLevelItem(0)->text(1), QStringLiteral("FVA0003-00000015"));
    EXPECT_EQ(mov.topLevelItem(1)->text(0), QString());
    EXPECT_EQ(mov.topLevelItem(1)->text(1), QStringLiteral("FVA sin número"));
    EXPECT_EQ(mov.topLevelItem(2)->text(1), QStringLiteral("NCA0003-00000007"));
    EXPECT_EQ(mov.topLevelItem(5)->text(2), QStringLiteral("-10,00"));
    EXPECT_EQ(mov.topLevelItem(8)->text(3), QStringLiteral("5,20"));

    // The statement prepared for the list is what the account report prints, with the balance
    // accumulated per type; another workstation preparing its own customer leaves it alone.
    Connection otra;
    otra.open(ConnectionSettings());
    otra.callExecute(QStringLiteral("RptCuentaCorrienteCliente"), {nuevoCliente(QStringLiteral("Otra estación SA"))});
    Recordset informe = CallProcedureRecordset(QStringLiteral("getRptCuentaCorrienteCliente"), {cli});
    ASSERT_EQ(informe.RecordCount(), 5);
    EXPECT_EQ(Currency::fromVariant(informe.at(3, informe.fieldIndex(QStringLiteral("Acumulada")))), Currency::fromDouble(-175.3));
    EXPECT_EQ(informe.at(2, informe.fieldIndex(QStringLiteral("Documento"))).toString(), QStringLiteral("NCA 0003-00000007"));
    {
        const qvtest::ShippedReports shipped;
        qvtest::expectReportOpens(QStringLiteral("rptVentasCtaCteCliente.rpt"), {{QStringLiteral("intPedidoId"), cli}}, QString(), 5);
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasCtaCteCliente.rpt"),
                                                          {{QStringLiteral("intPedidoId"), cli}, {QStringLiteral("cant_decimales"), 2}});
        EXPECT_TRUE(impreso.contains(QStringLiteral("NCA 0003-00000007"))) << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(QStringLiteral("FVA sin número"))) << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(QStringLiteral("NCX sin número"))) << impreso.toStdString();
        EXPECT_FALSE(impreso.contains(QStringLiteral("s/n"))) << impreso.toStdString();
        // Every customer's account names the documents the same way.
        const QString todos =
            qvtest::shippedReportText(QStringLiteral("rptVentasCtaCteClienteTodos.rpt"), {{QStringLiteral("cant_decimales"), 2}},
                                  QStringLiteral(" AND {vel_clientes.cliClienteId} = %1").arg(cli));
        EXPECT_TRUE(todos.contains(QStringLiteral("FV A 0003-00000015"))) << todos.toStdString();
        EXPECT_TRUE(todos.contains(QStringLiteral("FV A sin número"))) << todos.toStdString();
        EXPECT_TRUE(impreso.contains(QStringLiteral("-185,30"))) << impreso.toStdString();
    }

    clsAppClientesClientes vacio;
    vacio.load(999999);
    vacio.IniciaListClientesCuentaCorriente(&cc);
    ASSERT_EQ(cc.topLevelItemCount(), 1);
    EXPECT_EQ(cc.topLevelItem(0)->text(3), QStringLiteral("TOTAL:"));
    EXPECT_EQ(cc.topLevelItem(0)->text(4), QStringLiteral("0,00"));
}

// The movements list names each document as fnCtaCteNroDoc does, for every point of sale and
// number the documents may hold, and lists only the type asked for.
TEST_F(Autorizaciones, MovementsNameEachDocumentAsTheAccountDoes)
{
    const int cli = nuevoCliente(QStringLiteral("Movimientos SA"));
    auto punto = [](int nro) {
        adm().query(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                   "VALUES (?, 'Mostrador', 1, 1, 1)"),
                    {nro});
        return scalar(QStringLiteral("SELECT MAX(pvtPuntoVentaId) FROM vel_puntosventa")).toInt();
    };
    const int p3 = punto(3), pGrande = punto(123456);
    // Point of sale and number of each invoice, in date order (-1: none, NULL).
    const std::vector<std::pair<int, int>> casos{{p3, 15}, {p3, 0}, {-1, -1}, {-1, 42}, {pGrande, 7}, {p3, 123456789}, {p3, -5}};
    int dia = 1;
    for (const auto& [pto, nro] : casos) {
        const int f = nuevaFactura(cli, 0, 1, QStringLiteral("2026-04-%1").arg(dia++, 2, 10, QLatin1Char('0')));
        adm().query(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = NULLIF(?, -1), fvtNroFactura = NULLIF(?, -1) "
                                   "WHERE fvtFacturaVentaId = ?"),
                    {pto, nro, f});
    }
    nuevaFactura(cli, 0, 4, QStringLiteral("2026-04-20")); // another type: not listed
    adm().query(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, sucSucursalId, "
                               "pvtPuntoVentaId, ndvNroFactura) VALUES ('2026-04-21', ?, 1, 5, 1, ?, 9)"),
                {cli, p3});
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId, "
                               "ncvNroFactura) VALUES ('2026-04-22', ?, 1, 3, 1, NULL)"),
                {cli});
    Recordset esperado = adm().query(QStringLiteral(
        "SELECT tipo, nombre FROM ("
        "SELECT f.fvtFecha AS fecha, 1 AS orden, f.fvtFacturaVentaId AS id, 'FVA' AS tipo, fnCtaCteNroDoc(pv.pvtNro, f.fvtNroFactura) AS nombre "
        "  FROM vel_facturaventa f LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = f.pvtPuntoVentaId "
        " WHERE f.cliClienteId = ? AND f.tpfTipoFacturaId = 1 "
        "UNION ALL SELECT n.ndvFecha, 2, n.ndvNotaDebitoId, 'NDA', fnCtaCteNroDoc(pv.pvtNro, n.ndvNroFactura) "
        "  FROM vel_notadebitoventa n LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = n.pvtPuntoVentaId WHERE n.cliClienteId = ? "
        "UNION ALL SELECT n.ncvFecha, 3, n.ncvNotaCreditoId, 'NCA', fnCtaCteNroDoc(pv.pvtNro, n.ncvNroFactura) "
        "  FROM vel_notacreditoventa n LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = n.pvtPuntoVentaId WHERE n.cliClienteId = ?) d "
        "ORDER BY fecha, orden, id"),
        {cli, cli, cli});
    Recordset lista = CallProcedureRecordset(QStringLiteral("getVentasMovimientoCliente"), {cli, 1});
    ASSERT_EQ(lista.RecordCount(), 9);
    ASSERT_EQ(esperado.RecordCount(), 9);
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(lista.at(r, lista.fieldIndex(QStringLiteral("tipo"))).toString(), esperado.at(r, 0).toString()) << r;
        EXPECT_EQ(lista.at(r, lista.fieldIndex(QStringLiteral("fvtNroFactura"))).toString(), esperado.at(r, 1).toString()) << r;
    }
    EXPECT_EQ(lista.at(0, lista.fieldIndex(QStringLiteral("fvtNroFactura"))).toString(), QStringLiteral("0003-00000015"));
    EXPECT_EQ(lista.at(1, lista.fieldIndex(QStringLiteral("fvtNroFactura"))).toString(), QStringLiteral("sin número"));
    EXPECT_EQ(lista.at(3, lista.fieldIndex(QStringLiteral("fvtNroFactura"))).toString(), QStringLiteral("0000-00000042"));
}

TEST_F(Autorizaciones, AccountsAwaitingAuthorisationAndTheirSearch)
{
    const int pend = nuevoCliente(QStringLiteral("Ferretería Pendiente"), 1);
    adm().query(QStringLiteral("UPDATE vel_clientes SET cliDeudaMaximaPedido = 2500, cliPlazoDiasPedido = 0, cliPlazoDias = 0 "
                               "WHERE cliClienteId = ?"), {pend});
    nuevoCliente(QStringLiteral("Ferretería Autorizada"), 2);
    adm().query(QStringLiteral("INSERT INTO vel_clienteautretiro (cliClienteId, carNombre, carDomicilio, carDNI, carFirma) VALUES "
                               "(?, 'Juan Pérez', '  Mitre 1 ', NULL, 'JP')"), {pend});

    frmClientesAutorizarCuentaCorriente w;
    w.show();
    auto* lst = w.findChild<QTreeWidget*>(QStringLiteral("lstClientes"));
    auto* nombre = w.findChild<QLineEdit*>(QStringLiteral("txtBuscar"));
    ASSERT_TRUE(lst && nombre);
    EXPECT_EQ(lst->columnCount(), 5);
    ASSERT_EQ(lst->topLevelItemCount(), 1);
    EXPECT_EQ(lst->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("CLI-%1").arg(pend));
    EXPECT_EQ(lst->topLevelItem(0)->text(2), QStringLiteral("2500"));
    EXPECT_EQ(lst->topLevelItem(0)->text(3), QStringLiteral("0"));
    EXPECT_EQ(lst->topLevelItem(0)->text(4), QStringLiteral("PENDIENTE DE AUTORIZAR"));

    QTest::keyClicks(nombre, QStringLiteral("xy")); // two characters: no search
    EXPECT_EQ(lst->topLevelItemCount(), 1);
    QTest::keyClicks(nombre, QStringLiteral("z"));
    EXPECT_EQ(lst->topLevelItemCount(), 0);
    QTest::keyClick(nombre, Qt::Key_Backspace); // back to two: the last result stays
    EXPECT_EQ(lst->topLevelItemCount(), 0);

    // The account decided in the customer's form ("Aplicar") leaves the list once the form closes.
    {
        frmClientesAutorizarCuentaCorriente w2;
        w2.show();
        auto* lst2 = w2.findChild<QTreeWidget*>(QStringLiteral("lstClientes"));
        ASSERT_EQ(lst2->topLevelItemCount(), 1);
        if (!WindowRegistry::instance().isRegistered(QStringLiteral("frmClientesCargar"))) registerCustomersWindows();
        WindowRegistry::instance().setModalRunner([&](QWidget* f) {
            EXPECT_EQ(f->property("vAccion").toInt(), 8);
            adm().query(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = 2 WHERE cliClienteId = ?"), {pend});
        });
        lst2->setCurrentItem(lst2->topLevelItem(0));
        lst2->setFocus();
        QTest::keyClick(lst2, Qt::Key_Return);
        WindowRegistry::instance().setModalRunner({});
        EXPECT_EQ(lst2->columnCount(), 5);
        EXPECT_EQ(lst2->topLevelItemCount(), 0) << "the decided account is no longer listed as pending";
    }

    clsAppClientesClientes c;
    QTreeWidget personas;
    c.setListContactos(pend, &personas);
    ASSERT_EQ(personas.topLevelItemCount(), 1);
    EXPECT_EQ(personas.topLevelItem(0)->text(1), QStringLiteral("Mitre 1"));
    EXPECT_EQ(personas.topLevelItem(0)->text(2), QString());
    EXPECT_EQ(personas.topLevelItem(0)->text(4), QString());
    EXPECT_EQ(personas.columnCount(), 5);
}

} // namespace
