// Purchase credit and debit notes against the server: a credit for all that is creditable and
// one unit more refused, the deletion giving it back and refused while a payment uses the note,
// payment discounts consumed once, numbers compared as integers, two workstations crediting the
// last unit; a debit note charging two cheques given to the supplier, its instalment, the cheques
// then offered to a sales debit note, its deletion returning them, a cheque charged twice and a
// box not the user's refused; and the time of a 50-line credit note.
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"
#include "../PurchasingFixture.h"
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "purchasing/notes/clsAppComprasNotaDeCredito.h"
#include "purchasing/notes/clsAppComprasNotaDeDebito.h"
#include "purchasing/notes/frmCompraBuscarNotaCompra.h"
#include "purchasing/notes/frmCompraCargarNotaDebito.h"
#include "purchasing/notes/frmCompraBuscarNotaCompra.h"
#include "purchasing/notes/frmCompraCargarNotaCredito.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <QElapsedTimer>
#include <functional>
#include <future>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
int scalarInt(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args).toInt(); }
int insertId(const QString& sql, const QVariantList& args = {})
{
    exec(sql, args);
    return scalarInt(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

// A combo set as the clerk picks an item, the item added when the list lacks it.
void elegir(QComboBox* c, int id)
{
    if (c->findData(id) < 0) c->addItem(QString::number(id), id);
    c->setCurrentIndex(c->findData(id));
    emit c->activated(c->currentIndex());
}

void buscarYElegirLaPrimera(QWidget* w)
{
    w->show();
    w->findChild<QPushButton*>(QStringLiteral("cmbBuscar"))->click();
    auto* lista = w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_GE(lista->topLevelItemCount(), 1);
    lista->setCurrentItem(lista->topLevelItem(0));
    w->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
}

// The invoice search the credit note opens, used as the clerk does: "Buscar", the first invoice,
// "Seleccionar". False when `w` is another window.
bool esLaBusquedaDeFacturas(QWidget* w)
{
    if (w->metaObject()->className() != QByteArray("qv::frmCompraBuscarFactura")) return false;
    buscarYElegirLaPrimera(w);
    return true;
}

// The credit note's header: supplier 7001, type A, reason 1, number 0002-`nro`, the first month
// and year where none is chosen; then "Aceptar".
void cabeceraNotaCredito(QWidget* f, const QString& nro)
{
    elegir(f->findChild<QComboBox*>(QStringLiteral("proProveedorId")), 7001);
    elegir(f->findChild<QComboBox*>(QStringLiteral("cboTipoDoc")), 1);
    elegir(f->findChild<QComboBox*>(QStringLiteral("cboMotivos")), 1);
    f->findChild<QLineEdit*>(QStringLiteral("txtPtoVta"))->setText(QStringLiteral("0002"));
    f->findChild<QLineEdit*>(QStringLiteral("txtNroNotaCred"))->setText(nro);
    for (const char* c : {"cboMeses", "cboAnos"}) {
        auto* cbo = f->findChild<QComboBox*>(QLatin1String(c));
        if (cbo->currentIndex() < 0 && cbo->count() > 0) cbo->setCurrentIndex(0);
    }
    f->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
}

class NotasCompra : public ::testing::Test {
protected:
    int factura = 0, reng1 = 0, reng2 = 0;

    static void SetUpTestSuite() { prepare(); }
    void SetUp() override
    {
        for (const char* t : {"vel_notacreditodetallepago", "vel_detallepago", "vel_pagofactura", "vel_pago", "vel_chequesrechazados",
                              "vel_notacreditocompra", "vel_notadebitocompra", "vel_facturacompra", "vel_cheques"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        SessionSettings().CANT_DECIMALES = 2;
        factura = insertId(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, "
                                          "fcoFechaIngreso, fcoFechaLibroIva, sucSucursalId) VALUES (7001, 1, '0001-00000010', "
                                          "'2026-11-02', '2026-11-02', '2026-11-15', 1)"));
        reng1 = insertId(QStringLiteral("INSERT INTO vel_renglonfaccompra (fcoFacturaCompraId, prdProductoId, rfcCantidad, rfcPrecioU, "
                                        "rfcPrecioUConDto, rfcSubTotal) VALUES (?, 8001, 5, 100, 100, 500)"), {factura});
        reng2 = insertId(QStringLiteral("INSERT INTO vel_renglonfaccompra (fcoFacturaCompraId, prdProductoId, rfcCantidad, rfcPrecioU, "
                                        "rfcPrecioUConDto, rfcSubTotal) VALUES (?, 8002, 2, 50, 50, 100)"), {factura});
    }

    static void nueva(clsAppComprasNotaDeCredito& o)
    {
        o.IniciaGrillaProductos();
        o.IniciaGrillaImpuestos();
        o.IniciaGrillaOtrosDescuentos();
        o.IniciaGrillaOtrosRecargos();
        o.IniciaGrillaOtrosImpuestos();
        o.setGrillaImpuestosFactura(1);
    }

    static void devolver(clsAppComprasNotaDeCredito& o, int reng, int prod, const char* cant, const char* precio)
    {
        o.addProducto(prod, QStringLiteral("CA0001"), QStringLiteral("CABLE"), cur(precio), cur(cant), {}, {}, {}, {}, {},
                      QStringLiteral("0"), cur(precio), reng, 0);
    }

    static int guardar(clsAppComprasNotaDeCredito& o, const QString& nro, int motivo = 1, const QString& pagos = QString(),
                       int premio = 0)
    {
        o.calcularImpuestos();
        o.calcularTotales();
        const Currency sub = Currency::fromDouble(o.dblMonto);
        const Currency iva = Currency::fromDouble(o.dblImpuestos);
        return o.addNotaCredito(7001, QDate(2026, 12, 15), 1, nro, QDate(2026, 12, 10), {}, sub, {}, o.nccDtoGeneral,
                                o.nccSubTotalConDto, iva, o.nccOtrosImpuestos, {}, {}, {}, o.nccRecargo, o.nccSubTotalConDto + iva, {},
                                {}, {}, motivo, premio, pagos.isEmpty() ? QStringLiteral("<ROOT></ROOT>") : pagos);
    }

    QString acreditado(int reng) const
    {
        return CStr(TestDb::scalar(QStringLiteral("SELECT rfcCantidadAcreditada FROM vel_renglonfaccompra WHERE rfcRenglonFacCompraId = ?"),
                                   {reng}));
    }
};

} // namespace

TEST_F(NotasCompra, CreditoPorTodoLoAcreditableYUnaUnidadMasRechazada)
{
    MessageRecorder msgs;
    clsAppComprasNotaDeCredito o;
    {
        // The line entry's boxes from the invoice line; an unknown line is an error before any box is filled.
        QLineEdit b[12];
        int prod = 0;
        o.setRenglonNotaCredito(reng1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11], prod);
        EXPECT_EQ(prod, 8001);
        EXPECT_EQ(b[0].text(), QStringLiteral("CA0001")); // the code as every grid shows it, not its letters alone
        EXPECT_EQ(b[2].text(), QStringLiteral("100,00"));  // an amount in the amount format
        EXPECT_EQ(b[10].text(), QStringLiteral("5"));
        EXPECT_EQ(b[1].text(), QStringLiteral("0"));
        QLineEdit c[12];
        EXPECT_THROW(o.setRenglonNotaCredito(-1, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11], prod),
                     qv::Error);
        EXPECT_TRUE(c[0].text().isEmpty());
    }
    nueva(o);
    devolver(o, reng1, 8001, "5", "100");
    devolver(o, reng2, 8002, "2", "50");
    const int id = guardar(o, QStringLiteral("0002-00000001"));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(acreditado(reng1), QStringLiteral("5"));
    EXPECT_EQ(acreditado(reng2), QStringLiteral("2"));
    EXPECT_EQ(o.getCantidadDisponibleByRengFactId(reng1), Currency());
    // Each rate's tax with its base brought back through the rate; the header's invoice.
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(impImpuestoId, ':', incBase, ':', incTotal ORDER BY impImpuestoId) "
                                                 "FROM vel_notacompraimpuesto WHERE nccNotaCreditoCompraId = ?"), {id})),
              QStringLiteral("1:500.0000:105.0000,2:100.0000:10.5000"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT fcoFacturaCompraId FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {id}),
              factura);
    {
        qvtest::ShippedReports shipped;
        qvtest::expectReportOpens(QStringLiteral("rptComprasNotaCredito.rpt"), {{QStringLiteral("intPedidoId"), id}}, {}, 2);
    }

    // One unit more, whatever the program believes, is refused and changes nothing.
    clsAppComprasNotaDeCredito otra;
    nueva(otra);
    devolver(otra, reng1, 8001, "1", "100");
    EXPECT_EQ(guardar(otra, QStringLiteral("0002-00000002")), -3);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Error al cargar el cobro: error al cargar un producto"));
    EXPECT_EQ(acreditado(reng1), QStringLiteral("5"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditocompra")), 1);

    // A line of another supplier's invoice is refused too.
    exec(QStringLiteral("UPDATE vel_facturacompra SET proProveedorId = 7002 WHERE fcoFacturaCompraId = ?"), {factura});
    exec(QStringLiteral("UPDATE vel_renglonfaccompra SET rfcCantidadAcreditada = 0 WHERE rfcRenglonFacCompraId = ?"), {reng1});
    EXPECT_EQ(guardar(otra, QStringLiteral("0002-00000003")), -3);
    exec(QStringLiteral("UPDATE vel_facturacompra SET proProveedorId = 7001 WHERE fcoFacturaCompraId = ?"), {factura});
    exec(QStringLiteral("UPDATE vel_renglonfaccompra SET rfcCantidadAcreditada = 5 WHERE rfcRenglonFacCompraId = ?"), {reng1});

    // The deletion gives the quantities back; while a payment uses the note it is refused.
    const int pago = insertId(QStringLiteral("INSERT INTO vel_pago (pagFecha, proProveedorId, tpfTipoFacturaId, sucSucursalId) "
                                             "VALUES ('2026-12-12', 7001, 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_detallepago (pagPagoId, fcoFormaCobroId, dpgMonto, nccNotaCreditoCompraId) VALUES (?, 4, 50, ?)"),
         {pago, id});
    msgs.shown.clear();
    EXPECT_EQ(o.Delete(id), -1);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("No se puede eliminar la nota de crédito, la nota de crédito posee un pago"));
    exec(QStringLiteral("DELETE FROM vel_detallepago WHERE pagPagoId = ?"), {pago});
    EXPECT_EQ(o.Delete(id), 1);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("0"));
    EXPECT_EQ(acreditado(reng2), QStringLiteral("0"));
    EXPECT_EQ(o.Delete(id), 0);
}

TEST_F(NotasCompra, NumeroPremioYDescuentosDePago)
{
    MessageRecorder msgs;
    const int pago = insertId(QStringLiteral("INSERT INTO vel_pago (pagFecha, proProveedorId, tpfTipoFacturaId, sucSucursalId) "
                                             "VALUES ('2026-12-01', 7001, 1, 1)"));
    const int dpg = insertId(QStringLiteral("INSERT INTO vel_detallepago (pagPagoId, fcoFormaCobroId, dpgMonto, dpgDescripcion) "
                                            "VALUES (?, 9, 30, 'DTO PRONTO PAGO')"), {pago});
    const int premio = insertId(QStringLiteral("INSERT INTO vel_proveedorpremio (proProveedorId, pvpDescrip, pvpMesId, pvpPeriodoId, "
                                               "pvpMeta, pvpPremio) VALUES (7001, 'VENTAS ANUALES', 1, 12, 100000, 2000)"));
    // The award motive is offered to purchases only.
    Recordset mot = CallProcedureRecordset(QStringLiteral("getMotivosNotaCreditoCompra"));
    QStringList ids;
    for (int r = 0; r < mot.RecordCount(); ++r) ids << CStr(mot.at(r, 0));
    EXPECT_EQ(ids, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    clsAppComprasNotaDeCredito o;
    EXPECT_EQ(o.getTipoNotaCredito(3), 2);
    EXPECT_FALSE(o.getTipoMotivo(3));
    EXPECT_TRUE(o.getTipoMotivo(1));

    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getComprasPagosOtrosDescuentosByProvId"), {1, 7001}).RecordCount(), 1);
    nueva(o);
    o.addProducto(0, QString(), QStringLiteral("PREMIO ANUAL"), cur("2000"), cur("1"), {}, {}, {}, {}, {}, QStringLiteral("0"),
                  cur("2000"), 0, 1);
    o.calcularImpuestosOtros();
    const QString pagos = clsAppComprasNotaDeCredito::pagosDescuentosXml({{QStringLiteral("PA-%1").arg(dpg), QStringLiteral("30")}});
    const int id = guardar(o, QStringLiteral("0003-00000010"), 3, pagos, premio);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT pvpProveedorPremioId FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {id}),
              premio);
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT dpgMontoAplicado FROM vel_detallepago WHERE dpgDetallePagoId = ?"), {dpg})),
              QStringLiteral("30"));
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getComprasPagosOtrosDescuentosByProvId"), {1, 7001}).RecordCount(), 0);

    // The same number written otherwise is the same number; a discount is consumed once.
    EXPECT_EQ(guardar(o, QStringLiteral("3-10"), 4), -5);
    EXPECT_EQ(guardar(o, QStringLiteral("3-11"), 4, pagos), -4);
    EXPECT_EQ(msgs.shown.size(), 2u);

    // Re-dating: another month, and a number already taken refused.
    const int otra = guardar(o, QStringLiteral("3-12"), 4);
    ASSERT_GT(otra, 0);
    EXPECT_EQ(o.setFechas(otra, QDate(2027, 1, 15), QDate(2026, 12, 30), QStringLiteral("0003-00000010")), -5);
    EXPECT_EQ(o.setFechas(otra, QDate(2027, 1, 15), QDate(2026, 12, 30), QStringLiteral("0003-00000013")), 1);
    o.load(otra);
    EXPECT_EQ(o.nccFechaLibroIva, QDate(2027, 1, 15));
    EXPECT_EQ(o.nccNroFactura, QStringLiteral("0003-00000013"));
    EXPECT_EQ(o.proNombre, QStringLiteral("CABLES DEL SUR"));

    // Deleting gives the payment discount back.
    EXPECT_EQ(o.Delete(id), 1);
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getComprasPagosOtrosDescuentosByProvId"), {1, 7001}).RecordCount(), 1);
}

TEST_F(NotasCompra, DosPuestosAcreditanLaUltimaUnidad)
{
    exec(QStringLiteral("UPDATE vel_renglonfaccompra SET rfcCantidadAcreditada = 4 WHERE rfcRenglonFacCompraId = ?"), {reng1});
    const QString lineas = QStringLiteral("<ROOT><File  ProductoID=\"8001\" PrecioU=\"100\" Cantidad=\"1\" Precio=\"100\" "
                                          "SubTotal=\"100\" idRegRemPedido=\"%1\" vDescripcion=\"CABLE\" /></ROOT>").arg(reng1);
    auto llamar = [&](Connection& c, const QString& nro) {
        QVariantList args{7001, QStringLiteral("20261215"), 1, 1, nro, QStringLiteral("20261210")};
        // The amounts from pfcoBonif to pfcoTotal: a net of 100, its 21 of VAT and their total.
        for (int i = 0; i < 15; ++i) args << QVariant::fromValue(Currency(i == 14 ? 121 : i == 1 || i == 4 ? 100 : i == 5 ? 21 : 0));
        // (its VAT in its tax row)
        args << lineas << QString() << QString() << QString()
             << QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"21\"/></ROOT>") << QString() << QString() << QString()
             << QString() << 0 << QString() << 1;
        Recordset rs = c.callRecordset(QStringLiteral("addCompraNotaCredito"), args);
        return CLng(rs.at(0, 0));
    };
    TestDb::setConnectionSettings(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    Connection a, b;
    a.open(ConnectionSettings());
    b.open(ConnectionSettings());
    a.executeStatement(QStringLiteral("START TRANSACTION"));
    ASSERT_GT(llamar(a, QStringLiteral("9-1")), 0);
    // The second workstation waits on the line until the first commits, then finds nothing left.
    auto segundo = std::async(std::launch::async, [&] { return llamar(b, QStringLiteral("9-2")); });
    EXPECT_EQ(segundo.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    a.executeStatement(QStringLiteral("COMMIT"));
    EXPECT_EQ(segundo.get(), -3);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("5"));
}

TEST_F(NotasCompra, NotaDebitoQueCargaChequesEntregados)
{
    MessageRecorder msgs;
    const int usuario = scalarInt(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_cmp'"));
    const int origen = insertId(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Tesoreria', 1, 1)"));
    const int caja = insertId(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Mostrador', 1, 1)"));
    const int ajena = insertId(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Ajena', 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?), (?, ?)"), {origen, usuario, caja, usuario});
    auto cheque = [&](const char* nro, int prov) {
        return insertId(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId, proProveedorId, cajCajaId, "
                                       "cheEnCartera, cheFechaCobro) VALUES (?, 250, 1, ?, ?, 0, '2026-12-01')"),
                        {QString::fromLatin1(nro), prov, origen});
    };
    const int ch1 = cheque("11110001", 7001), ch2 = cheque("11110002", 7001), ch3 = cheque("11110003", 7002);
    const QStringList claves{QStringLiteral("CH-%1").arg(ch1), QStringLiteral("CH-%1").arg(ch2)};

    clsAppComprasNotaDeDebito o;
    auto guardar = [&](const QString& nro, const QStringList& ch, int box) {
        return o.addNotaDebito(cur("1000"), cur("10"), cur("900"), cur("189"), cur("500"), cur("15"), cur("5"), cur("1609"),
                               QStringLiteral("CHEQUES RECHAZADOS"), QDate(2026, 12, 10), 7001, 1, nro, QDate(2026, 12, 15), ch, box,
                               {1});
    };
    EXPECT_EQ(guardar(QStringLiteral("4-1"), claves, ajena), -6);
    EXPECT_EQ(guardar(QStringLiteral("4-1"), {QStringLiteral("CH-%1").arg(ch3)}, caja), -7);
    const int id = guardar(QStringLiteral("0004-00000001"), claves, caja);
    ASSERT_GT(id, 0);
    EXPECT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(incBase, ':', incTotal) FROM vel_notacompraimpuesto "
                                                 "WHERE ndcNotaDebitoId = ?"), {id})),
              QStringLiteral("900.0000:189.0000"));
    // Its instalment is payable like an invoice's.
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT cucMonto FROM vel_cuotascompra WHERE ndcNotaDebitoId = ?"), {id})),
              QStringLiteral("1609"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE cheRechazado = 1 AND cajCajaId = ?"), {caja}), 2);
    {
        qvtest::ShippedReports shipped;
        qvtest::expectReportOpens(QStringLiteral("rptComprasNotaDebito.rpt"), {{QStringLiteral("intPedidoId"), id}}, {}, 2);
    }
    // A cheque charged twice is refused.
    EXPECT_EQ(guardar(QStringLiteral("4-2"), {claves[0]}, caja), -7);
    // The customer's rejected cheques are now offered to a sales debit note.
    Recordset rech = CallProcedureRecordset(QStringLiteral("getCajaBancoChequesRechazadosByCliId"), {1, 0, usuario});
    EXPECT_EQ(rech.RecordCount(), 2);

    // The VAT-book date follows the invoices' rule: the 15th of its month, never a month before the note's.
    EXPECT_EQ(o.setFechas(id, QDate(2026, 11, 20), QDate(2026, 12, 10), QStringLiteral("0004-00000001")), -9);
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la nota de débito"));
    EXPECT_EQ(o.setFechas(id, QDate(2027, 1, 3), QDate(2026, 12, 10), QStringLiteral("0004-00000001")), 1);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT ndcFechaLibroIva FROM vel_notadebitocompra WHERE ndcNotaDebitoId = ?"), {id}).toDate(),
              QDate(2027, 1, 15));

    // Deleting: refused while a payment settles its instalment; then the cheques go back.
    const int pago = insertId(QStringLiteral("INSERT INTO vel_pago (pagFecha, proProveedorId, tpfTipoFacturaId, sucSucursalId) "
                                             "VALUES ('2026-12-20', 7001, 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_pagofactura (pagPagoId, cucCuotasCompra, pfaMonto) "
                        "SELECT ?, cucCuotasCompra, 100 FROM vel_cuotascompra WHERE ndcNotaDebitoId = ?"), {pago, id});
    msgs.shown.clear();
    EXPECT_EQ(o.Delete(id), -1);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("No se puede eliminar esta nota de débito, la nota de débito posee un pago"));
    exec(QStringLiteral("DELETE FROM vel_pago WHERE pagPagoId = ?"), {pago});
    EXPECT_EQ(o.getChequesXML(id).count(QStringLiteral("<File ")), 2);
    EXPECT_EQ(o.Delete(id), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE cheRechazado = 0 AND cajCajaId = ? AND cheChequeId IN (?, ?)"),
                        {origen, ch1, ch2}),
              2);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_chequesrechazados")), 0);
    // And may be charged again.
    EXPECT_GT(guardar(QStringLiteral("0004-00000001"), claves, caja), 0);
}

TEST_F(NotasCompra, CincuentaRenglonesSeGuardanRapido)
{
    exec(QStringLiteral("INSERT INTO vel_renglonfaccompra (fcoFacturaCompraId, prdProductoId, rfcCantidad, rfcPrecioU, rfcPrecioUConDto, "
                        "rfcSubTotal) SELECT ?, 8001, 3, 10, 10, 30 FROM seq_1_to_50"), {factura});
    Recordset r = TestDb::admin().query(QStringLiteral("SELECT rfcRenglonFacCompraId FROM vel_renglonfaccompra "
                                                       "WHERE fcoFacturaCompraId = ? AND rfcCantidad = 3"), {factura});
    ASSERT_EQ(r.RecordCount(), 50);
    auto nota = [&](const QString& nro) {
        clsAppComprasNotaDeCredito o;
        nueva(o);
        for (int i = 0; i < 50; ++i)
            o.rsProductos->appendRow(QVariantList{8001, QStringLiteral("CA0001"), QStringLiteral("CABLE"), QVariant::fromValue(cur("10")),
                                                  QVariant::fromValue(cur("1")), {}, {}, {}, {}, {}, QStringLiteral("0"), 10.0,
                                                  QVariant::fromValue(cur("10")), r.at(i, 0), 0});
        o.dblMonto = 500;
        o.calcularImpuestos();
        o.calcularTotales();
        const int id = o.addNotaCredito(7001, QDate(2026, 12, 15), 1, nro, QDate(2026, 12, 10), {}, cur("500"), {}, {}, cur("500"),
                                        cur("105"), {}, {}, {}, {}, {}, cur("605"), {}, {}, {}, 1, 0, QStringLiteral("<ROOT></ROOT>"));
        EXPECT_GT(id, 0);
    };
    nota(QStringLiteral("5-1"));
    nota(QStringLiteral("5-2"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfaccompra WHERE fcoFacturaCompraId = ? AND rfcCantidadAcreditada = 2"),
                        {factura}),
              50);
}

// The debit note window: the net amount, the taxes ticked and the total as the user types them,
// the header confirmed first, then the note stored with the VAT-book month's 15th.
TEST_F(NotasCompra, VentanaNotaDebitoCalculaYGuarda)
{
    MessageRecorder msgs;
    SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
    frmCompraCargarNotaDebito f;
    f.vAccion = 1;
    f.show();
    auto box = [&](const char* n) { return f.findChild<QLineEdit*>(QLatin1String(n)); };
    auto* prov = f.findChild<QComboBox*>(QStringLiteral("cboCliente"));
    auto* tipo = f.findChild<QComboBox*>(QStringLiteral("cboTipoDoc"));
    prov->setCurrentIndex(prov->findData(7001));
    tipo->clear();
    tipo->addItem(QStringLiteral("Factura A"), 1);
    tipo->setCurrentIndex(0);
    box("txtPtoVta")->setText(QStringLiteral("3"));
    // A number of 0 is refused.
    f.Command2_Click();
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Ingrese un nro de nota de débito"));
    box("txtNro")->setText(QStringLiteral("77"));
    f.findChild<QComboBox*>(QStringLiteral("cboMeses"))->setCurrentIndex(2);
    f.findChild<QComboBox*>(QStringLiteral("cboAnos"))->setCurrentIndex(25);
    f.Command2_Click();
    EXPECT_EQ(box("ndcNroFactura")->text(), QStringLiteral("3-77"));
    box("txtMonto")->setText(QStringLiteral("100"));
    box("txtBoni")->setText(QStringLiteral("10"));
    emit box("txtBoni")->editingFinished();
    auto* lst = f.findChild<QListWidget*>(QStringLiteral("lstOtros"));
    ASSERT_GT(lst->count(), 0);
    for (int i = 0; i < lst->count(); ++i)
        if (lst->item(i)->data(Qt::UserRole).toInt() == 1) lst->item(i)->setSelected(true);
    EXPECT_EQ(box("txtSubTotal")->text(), QStringLiteral("90,00"));
    EXPECT_EQ(box("txtTotalImpuestos")->text(), QStringLiteral("18,90"));
    EXPECT_EQ(box("txtTotal")->text(), QStringLiteral("108,90"));
    box("txtNoGrab")->setText(QStringLiteral("5"));
    box("txtRetIva")->setText(QStringLiteral("1"));
    box("txtRetIngBrut")->setText(QStringLiteral("2"));
    emit box("txtRetIngBrut")->editingFinished();
    EXPECT_EQ(box("txtTotal")->text(), QStringLiteral("116,90"));
    f.findChild<QPlainTextEdit*>(QStringLiteral("txtConcepto"))->setPlainText(QStringLiteral("FLETE"));
    box("txtDate")->setText(QStringLiteral("10/03/2025"));  // the VAT-book month is never before the note's
    const int id = f.guardar(false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(ndcNroFactura, ' ', ndcFechaLibroIva, ' ', ndcTotal) "
                                                 "FROM vel_notadebitocompra WHERE ndcNotaDebitoId = ?"), {id})),
              QStringLiteral("3-77 2025-03-15 116.9000"));
    // The window is cleared for the next note, its total shown as every amount.
    EXPECT_EQ(box("txtTotal")->text(), QStringLiteral("0,00"));
}

// A debit note's taxes to the cent, the total their sum, on add and on change: 1.234,56 at 21 %
// (259,2576) and 1.001,19 at 10,5 % (exactly 105,12495) are typed in the window; changing the
// stored note with its own values leaves the total and the supplier's instalment as they were.
TEST_F(NotasCompra, NotaDebitoImpuestosAlCentavo)
{
    MessageRecorder msgs;
    SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
    struct Caso { const char* monto; int impuesto; const char* iva; const char* total; const char* guardado; };
    const Caso casos[] = {
        {"1234,56", 1, "259,26", "1.493,82", "259.2600/1493.8200/1493.8200"},
        {"1001,19", 2, "105,12", "1.106,31", "105.1200/1106.3100/1106.3100"},
    };
    int nro = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.monto);
        frmCompraCargarNotaDebito f;
        f.vAccion = 1;
        f.show();
        auto box = [&](const char* n) { return f.findChild<QLineEdit*>(QLatin1String(n)); };
        auto* prov = f.findChild<QComboBox*>(QStringLiteral("cboCliente"));
        prov->setCurrentIndex(prov->findData(7001));
        auto* tipo = f.findChild<QComboBox*>(QStringLiteral("cboTipoDoc"));
        tipo->clear();
        tipo->addItem(QStringLiteral("Factura A"), 1);
        tipo->setCurrentIndex(0);
        box("txtPtoVta")->setText(QStringLiteral("4"));
        box("txtNro")->setText(QString::number(++nro));
        f.Command2_Click();
        box("txtMonto")->setText(QString::fromLatin1(c.monto));
        emit box("txtMonto")->editingFinished();
        auto* lst = f.findChild<QListWidget*>(QStringLiteral("lstOtros"));
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->data(Qt::UserRole).toInt() == c.impuesto) lst->item(i)->setSelected(true);
        EXPECT_EQ(box("txtTotalImpuestos")->text(), QString::fromLatin1(c.iva));
        EXPECT_EQ(box("txtTotal")->text(), QString::fromLatin1(c.total));
        f.findChild<QPlainTextEdit*>(QStringLiteral("txtConcepto"))->setPlainText(QStringLiteral("FLETE"));
        const int id = f.guardar(false);
        ASSERT_GT(id, 0);
        const auto guardado = [&] {
            return CStr(TestDb::scalar(QStringLiteral(
                "SELECT CONCAT(n.ndcTotalIva, '/', n.ndcTotal, '/', c.cucMonto) FROM vel_notadebitocompra n "
                "JOIN vel_cuotascompra c ON c.ndcNotaDebitoId = n.ndcNotaDebitoId WHERE n.ndcNotaDebitoId = ?"), {id}));
        };
        EXPECT_EQ(guardado(), QString::fromLatin1(c.guardado));
        EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT SUM(incTotal) FROM vel_notacompraimpuesto WHERE ndcNotaDebitoId = ?"), {id})),
                  QString::fromLatin1(c.iva));
        clsAppComprasNotaDeDebito o;
        o.inttipodoc = 1;
        Currency monto;
        ASSERT_TRUE(parseAmount(QString::fromLatin1(c.monto), &monto));
        EXPECT_EQ(o.updateNotaDebito(id, QDate::currentDate(), 7001, QStringLiteral("4-%1").arg(nro), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 15),
                                     QStringLiteral("FLETE"), 0, 0, 0, monto.toDouble(), 0, {c.impuesto}).toInt(),
                  id);
        EXPECT_EQ(guardado(), QString::fromLatin1(c.guardado));
    }
    EXPECT_TRUE(msgs.shown.size() == 2u) << msgs.shown.size();  // the two "saved" notices
}

// The modify mode shows a stored note and stores no change: a changed amount at Guardar is said
// not to be stored, the window shows the note again and nothing changes on the server.
TEST_F(NotasCompra, NotaDebitoEnModoModificarDiceQueNoSeGuarda)
{
    MessageRecorder msgs;
    clsAppComprasNotaDeDebito o;
    const int id = o.addNotaDebito(cur("1000"), {}, cur("1000"), cur("210"), {}, {}, {}, cur("1210"), QStringLiteral("GASTOS"),
                                   QDate::currentDate(), 7001, 1, QStringLiteral("0006-00000001"),
                                   QDate(QDate::currentDate().year(), QDate::currentDate().month(), 15), {}, 0, {1});
    ASSERT_GT(id, 0);
    // As the search's "Modificar" opens it.
    auto* w = new frmCompraCargarNotaDebito;
    w->vAccion = 2;
    w->intNotaId = id;
    w->show();
    auto* monto = w->findChild<QLineEdit*>(QStringLiteral("txtMonto"));
    EXPECT_EQ(monto->text(), QStringLiteral("1.000,00"));
    monto->setText(QStringLiteral("1500"));
    emit monto->editingFinished();
    msgs.shown.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdGuardar")), Qt::LeftButton);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, clsAppComprasNotaDeDebito::mensajeModificarNoDisponible());
    EXPECT_EQ(monto->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(ndcMonto, '/', ndcTotal) FROM vel_notadebitocompra WHERE ndcNotaDebitoId = ?"), {id})),
              QStringLiteral("1000.0000/1210.0000"));
    delete w;
}

// A line whose product carries none of the type's rates (an exempt product on an A note) joins no
// base and still counts in the note's amount, as on the purchase invoice: the supplier's debt
// falls by the whole note.
TEST_F(NotasCompra, RenglonesSinTasaDelTipoCuentanEnElTotal)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) "
                        "VALUES (8009, 'EX', 1, 'LIBRO TECNICO', 7)"));
    clsAppComprasNotaDeCredito o;
    nueva(o);
    devolver(o, 0, 8001, "1", "100");
    devolver(o, 0, 8009, "1", "50");
    o.calcularImpuestos();
    o.calcularTotales();
    EXPECT_EQ(o.lineasSinBase, cur("50"));
    EXPECT_EQ(o.nccSubTotalConDto, cur("150"));
    EXPECT_DOUBLE_EQ(o.dblImpuestos, 21);
    // With an other discount of 10 %: it reduces the taxed base only, as on the invoice.
    o.addOtrosDescuentos(QStringLiteral("PRONTO PAGO"), cur("10"));
    o.calcularImpuestos();
    o.calcularTotales();
    EXPECT_EQ(o.nccSubTotalConDto, cur("140"));
}

// The purchase VAT books and the purchase information-regime export count every document of the
// month once by its VAT-book date: invoices 1000/210 and 200/21, a credit note 100/21/121
// (subtracting) and a debit note 50/10,50/60,50 dated the month before give net 1150, VAT 220,50
// and total 1370,50.
TEST_F(NotasCompra, LibrosIvaCuentanNotasDeCreditoYDebito)
{
    const auto doc = [](const char* tabla, const QString& cols, const QString& vals) {
        return insertId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(tabla), cols, vals));
    };
    const QString fc = QStringLiteral("proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, fcoFechaLibroIva, "
                                      "sucSucursalId, fcoSubTotalConDto, fcoImpuestos, fcoTotal");
    const int f1 = doc("vel_facturacompra", fc, QStringLiteral("7001, 1, '0002-00000001', '2026-12-02', '2026-12-02', '2026-12-15', 1, 1000, 210, 1210"));
    const int f2 = doc("vel_facturacompra", fc, QStringLiteral("7001, 1, '0002-00000002', '2026-12-03', '2026-12-03', '2026-12-15', 1, 200, 21, 221"));
    exec(QStringLiteral("INSERT INTO vel_facturacompraimpuesto (fcoFacturaCompraId, impImpuestoId, ifcAlicuota, ifcBase, ifcTotal) "
                        "VALUES (?, 1, 21, 1000, 210), (?, 2, 10.5, 200, 21)"), {f1, f2});
    const int nc = doc("vel_notacreditocompra",
                       QStringLiteral("proProveedorId, tpfTipoFacturaId, nccNroFactura, nccFecha, nccFechaLibroIva, sucSucursalId, "
                                      "nccSubTotalConDto, nccImpuestos, nccTotal"),
                       QStringLiteral("7001, 1, '0002-00000009', '2026-12-10', '2026-12-15', 1, 100, 21, 121"));
    const int nd = doc("vel_notadebitocompra",
                       QStringLiteral("proProveedorId, tpfTipoFacturaId, ndcNroFactura, ndcFecha, ndcFechaLibroIva, sucSucursalId, "
                                      "ndcMonto, ndcTotalIva, ndcTotal"),
                       QStringLiteral("7001, 1, '0002-00000007', '2026-11-28', '2026-12-15', 1, 50, 10.5, 60.5"));
    exec(QStringLiteral("INSERT INTO vel_notacompraimpuesto (nccNotaCreditoCompraId, ndcNotaDebitoId, impImpuestoId, incAlicuota, "
                        "incBase, incTotal) VALUES (?, NULL, 1, 21, 100, 21), (NULL, ?, 1, 21, 50, 10.5)"), {nc, nd});

    struct Libro { const char* archivo; QStringList cifras; };
    const Libro libros[] = {
        {"rptCompraLibroIvaResumido.rpt", {QStringLiteral("1.150,00"), QStringLiteral("220,50"), QStringLiteral("1.370,50")}},
        {"rptCompraLibroIvaDividido.rpt", {QStringLiteral("1.150,00"), QStringLiteral("220,50"), QStringLiteral("1.370,50")}},
        {"rptCompraLibroIvaExcel.rpt", {QStringLiteral("1.150,00"), QStringLiteral("220,50")}},
    };
    qvtest::ShippedReports shipped;
    for (const Libro& l : libros) {
        SCOPED_TRACE(l.archivo);
        reports::ReportRequest r;
        r.folder = QStringLiteral("reportes/");
        r.file = QString::fromLatin1(l.archivo);
        r.parameters = {{QStringLiteral("fechaDesde"), QDate(2026, 12, 1)}, {QStringLiteral("fechaHasta"), QDate(2026, 12, 31)}};
        reports::DbReportSource source;
        const QString key = reports::newSessionKey();
        auto d = reports::openReport(r, source, key);
        ASSERT_TRUE(d);
        QStringList textos;
        for (int p = 0; p < d->pageCount(); ++p) textos += d->pageTexts(p);
        for (const QString& c : l.cifras) EXPECT_TRUE(textos.contains(c)) << c.toStdString() << " en " << textos.join(QLatin1Char('|')).toStdString();
        reports::clearSession(key);
    }

    // The export places the debit note by its VAT-book month, as it does invoices and credit notes.
    CallProcedureExecute(QStringLiteral("contaSetLibroIvaCompras"), {QStringLiteral("20261201"), QStringLiteral("20261231")});
    Recordset rs = CallProcedureRecordset(QStringLiteral("contaGetRegInformacionCompraShow"), {});
    EXPECT_EQ(rs.RecordCount(), 4);
    CallProcedureExecute(QStringLiteral("contaSetLibroIvaCompras"), {QStringLiteral("20261101"), QStringLiteral("20261130")});
    Recordset nov = CallProcedureRecordset(QStringLiteral("contaGetRegInformacionCompraShow"), {});
    EXPECT_EQ(nov.RecordCount(), 1);  // the fixture's invoice only
}

// The purchase VAT books print each amount in its own column and every row adds up to its total,
// read back from the printed page by pdftotext: an invoice A of 600 taxed, 300 exempt (also stored
// as an exempt tax row), VAT 126, VAT perception 30 and gross-income perception 15,50; a credit note
// of 100 taxed, 50 exempt, VAT 21 and a perception of 5 (subtracting); a debit note of 50 taxed,
// 30 exempt, VAT 10,50 and 2 of VAT perception. The book by supplier type has the summary's columns
// and a subtotal per type; the detailed book lists the taxed rates only, so its totals are the
// summary's net and VAT; the perceptions report takes the notes' perceptions as the books do.
TEST_F(NotasCompra, LibrosIvaCadaImporteEnSuColumna)
{
    const int f = insertId(QStringLiteral(
        "INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, fcoFechaLibroIva, "
        "sucSucursalId, fcoSubTotalConDto, fcoImpuestos, fcoRetIVA, fcoRetIBrutos, fcoTotal) "
        "VALUES (7001, 1, '0003-00000021', '2026-12-02', '2026-12-02', '2026-12-15', 1, 900, 126, 30, 15.50, 1071.50)"));
    const int nc = insertId(QStringLiteral(
        "INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, nccNroFactura, nccFecha, nccFechaLibroIva, "
        "sucSucursalId, nccSubTotalConDto, nccImpuestos, nccIBrutos, nccTotal) "
        "VALUES (7001, 1, '0003-00000022', '2026-12-05', '2026-12-15', 1, 150, 21, 5, 176)"));
    const int nd = insertId(QStringLiteral(
        "INSERT INTO vel_notadebitocompra (proProveedorId, tpfTipoFacturaId, ndcNroFactura, ndcFecha, ndcFechaLibroIva, "
        "sucSucursalId, ndcMonto, ndcTotalIva, ndcRetIva, ndcTotal) "
        "VALUES (7001, 1, '0003-00000023', '2026-12-06', '2026-12-15', 1, 80, 10.5, 2, 92.5)"));
    exec(QStringLiteral("INSERT INTO vel_facturacompraimpuesto (fcoFacturaCompraId, impImpuestoId, ifcAlicuota, ifcBase, ifcTotal) "
                        "VALUES (?, 1, 21, 600, 126), (?, 7, 0, 300, 0)"), {f, f});
    exec(QStringLiteral("INSERT INTO vel_notacompraimpuesto (nccNotaCreditoCompraId, ndcNotaDebitoId, impImpuestoId, incAlicuota, "
                        "incBase, incTotal) VALUES (?, NULL, 1, 21, 100, 21), (NULL, ?, 1, 21, 50, 10.5)"), {nc, nd});
    const QString tipo = CStr(TestDb::scalar(QStringLiteral(
        "SELECT IFNULL(t.tpvDescrip, 'SIN TIPO') FROM vel_proveedores p LEFT JOIN vel_tipoproveedor t "
        "ON t.tpvTipoProveedorId = p.proTipoProveedor WHERE p.proProveedorId = 7001")));

    qvtest::ShippedReports shipped;
    struct Fila { const char* clave; const char* columnas; const char* fecha = nullptr; };
    struct Libro { const char* archivo; int columnas; std::vector<Fila> filas; };
    // Neto, exento, no gravado, IVA, the VAT and the gross-income perceptions apart (they stood
    // together under "Otros"), other taxes and total.
    const char* const totales = "550,00 280,00 0,00 115,50 32,00 10,50 0,00 988,00";
    const Libro libros[] = {
        {"rptCompraLibroIvaResumido.rpt", 8,
         {{"FC A 0003-00000021", "600,00 300,00 0,00 126,00 30,00 15,50 0,00 1.071,50", "02/12/2026"},
          {"NC A 0003-00000022", "-100,00 -50,00 0,00 -21,00 0,00 -5,00 0,00 -176,00", "05/12/2026"},
          {"ND A 0003-00000023", "50,00 30,00 0,00 10,50 2,00 0,00 0,00 92,50", "06/12/2026"},
          {"Totales", totales}}},
        {"rptCompraLibroIvaDividido.rpt", 8,
         {{"FC A 0003-00000021", "600,00 300,00 0,00 126,00 30,00 15,50 0,00 1.071,50", "02/12/2026"},
          {"NC A 0003-00000022", "-100,00 -50,00 0,00 -21,00 0,00 -5,00 0,00 -176,00", "05/12/2026"},
          {"ND A 0003-00000023", "50,00 30,00 0,00 10,50 2,00 0,00 0,00 92,50", "06/12/2026"},
          {"Totales", totales}}},
        {"rptCompraLibroIvaExcel.rpt", 2,
         {{"FC A 0003-00000021", "600,00 126,00", "02/12/2026"},
          {"NC A 0003-00000022", "-100,00 -21,00", "05/12/2026"},
          {"ND A 0003-00000023", "50,00 10,50", "06/12/2026"},
          {"Totales", "550,00 115,50"}}},
        {"rptCompraLibroIvaPercep.rpt", 3,
         {{"FC A 0003-00000021", "30,00 0,00 15,50", "02/12/2026"},
          {"NC A 0003-00000022", "0,00 -5,00 0,00", "05/12/2026"},
          {"ND A 0003-00000023", "2,00 0,00 0,00", "06/12/2026"},
          {"Totales", "32,00 -5,00 15,50"}}},
    };
    for (const Libro& l : libros) {
        SCOPED_TRACE(l.archivo);
        const QString texto = qvtest::shippedReportText(
            QString::fromLatin1(l.archivo),
            {{QStringLiteral("fechaDesde"), QDate(2026, 12, 1)}, {QStringLiteral("fechaHasta"), QDate(2026, 12, 31)}});
        // The amounts that end a printed line.
        const auto importes = [&](const QString& linea) {
            const QStringList partes = linea.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            return partes.mid(std::max<qsizetype>(0, partes.size() - l.columnas)).join(QLatin1Char(' '));
        };
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        for (const Fila& fila : l.filas) {
            SCOPED_TRACE(fila.clave);
            QString hallada, entera;
            for (const QString& linea : lineas)
                if (linea.contains(QString::fromLatin1(fila.clave))) {
                    hallada = importes(linea);
                    entera = linea;
                }
            EXPECT_EQ(hallada, QString::fromLatin1(fila.columnas)) << texto.toStdString();
            // A document's line shows its own date, not the VAT-book date that places it in the month.
            if (fila.fecha) {
                EXPECT_TRUE(entera.contains(QString::fromLatin1(fila.fecha))) << entera.toStdString();
                EXPECT_FALSE(entera.contains(QStringLiteral("15/12/2026"))) << entera.toStdString();
            }
        }
        if (QByteArray(l.archivo).contains("Dividido")) {
            // The supplier type heads its lines and its subtotal is the book's total (one type).
            EXPECT_TRUE(texto.contains(tipo)) << texto.toStdString();
            int subtotal = 0;
            for (const QString& linea : lineas)
                if (importes(linea) == QLatin1String(totales)) ++subtotal;
            EXPECT_EQ(subtotal, 2) << texto.toStdString();
        }
    }
}

// One rule for the VAT-book date of purchase documents: a credit note stores the 15th of the
// chosen month, and a month before the note's month is refused, on entry and on the date change.
TEST_F(NotasCompra, FechaLibroIvaDeLaNotaDeCreditoComoLaDeFacturas)
{
    MessageRecorder msgs;
    const auto nota = [&](const QDate& libro, const char* nro) {
        clsAppComprasNotaDeCredito o;
        nueva(o);
        devolver(o, reng1, 8001, "1", "100");
        o.calcularImpuestos();
        o.calcularTotales();
        const Currency sub = Currency::fromDouble(o.dblMonto);
        const Currency iva = Currency::fromDouble(o.dblImpuestos);
        return o.addNotaCredito(7001, libro, 1, QString::fromLatin1(nro), QDate(2026, 12, 10), {}, sub, {}, o.nccDtoGeneral,
                                o.nccSubTotalConDto, iva, o.nccOtrosImpuestos, {}, {}, {}, o.nccRecargo, o.nccSubTotalConDto + iva, {},
                                {}, {}, 1, 0, QStringLiteral("<ROOT></ROOT>"));
    };
    EXPECT_EQ(nota(QDate(2026, 11, 30), "0001-00000301"), -6);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la nota de crédito"));
    const int id = nota(QDate(2027, 1, 28), "0001-00000302");
    ASSERT_GT(id, 0);
    const QString libro = QStringLiteral("SELECT nccFechaLibroIva FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?");
    EXPECT_EQ(TestDb::scalar(libro, {id}).toDate(), QDate(2027, 1, 15));
    clsAppComprasNotaDeCredito o;
    EXPECT_EQ(o.setFechas(id, QDate(2026, 11, 15), QDate(2026, 12, 10), QStringLiteral("0001-00000302")), -6);
    EXPECT_EQ(o.setFechas(id, QDate(2027, 2, 3), QDate(2026, 12, 10), QStringLiteral("0001-00000302")), 1);
    EXPECT_EQ(TestDb::scalar(libro, {id}).toDate(), QDate(2027, 2, 15));
}

// The credit note window's tables end with a "B" column whose button removes the row and
// recomputes the note; a click on another cell removes nothing.
TEST_F(NotasCompra, UnaFilaSeQuitaConElBotonDeSuColumnaB)
{
    MessageRecorder msgs;
    frmCompraCargarNotaCredito f;
    f.vAccion = 1;
    f.show();
    clsAppComprasNotaDeCredito& o = *f.nota();
    o.setGrillaImpuestosFactura(1);
    devolver(o, reng1, 8001, "2", "100");
    devolver(o, reng2, 8002, "1", "50");
    o.addOtrosDescuentos(QStringLiteral("PRONTO PAGO"), cur("10"));
    f.recalcular();
    ASSERT_DOUBLE_EQ(o.dblMonto, 250.0);
    auto clic = [&](const char* grilla, int fila, int columna) {
        auto* g = f.findChild<QTableView*>(QLatin1String(grilla));
        const QModelIndex ix = g->model()->index(fila, columna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(ix).center());
    };
    auto* prod = f.findChild<QTableView*>(QStringLiteral("grdProd"));
    const int b = prod->model()->columnCount() - 1;
    ASSERT_EQ(prod->model()->headerData(b, Qt::Horizontal).toString(), QStringLiteral("B"));
    clic("grdProd", 0, 2);
    EXPECT_EQ(o.getQttyProd(), 2);
    clic("grdProd", 0, b);
    ASSERT_EQ(o.getQttyProd(), 1);
    EXPECT_DOUBLE_EQ(o.dblMonto, 50.0);
    EXPECT_EQ(o.nccDtoGeneral, cur("5"));  // the totals followed the removal
    auto* otros = f.findChild<QTableView*>(QStringLiteral("grdOtros"));
    clic("grdOtros", 0, otros->model()->columnCount() - 1);
    EXPECT_EQ(o.rsOtrosDtos->RecordCount(), 0);
    EXPECT_EQ(o.nccDtoGeneral, Currency());
    EXPECT_TRUE(msgs.shown.empty());
}

// A stored credit note is not opened for modifying: no save stores a changed note, so the search
// and the entry window say why instead of a "Guardar" that stores nothing.
TEST_F(NotasCompra, ModificarUnaNotaGuardadaSeRechazaConSuMotivo)
{
    clsAppComprasNotaDeCredito o;
    nueva(o);
    devolver(o, reng1, 8001, "1", "100");
    ASSERT_GT(guardar(o, QStringLiteral("3-55")), 0);
    MessageRecorder msgs;
    frmCompraBuscarNotaCredito b;
    b.vAccion = 2;
    b.show();
    auto* prov = b.findChild<QComboBox*>(QStringLiteral("cboProveedores"));
    prov->setCurrentIndex(prov->findData(7001));
    b.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    b.buscar();
    ASSERT_EQ(b.lista()->topLevelItemCount(), 1);
    const int ventanas = int(QApplication::topLevelWidgets().size());
    b.findChild<QPushButton*>(QStringLiteral("cmdEditar"))->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, clsAppComprasNotaDeCredito::mensajeModificarNoDisponible());
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), ventanas);

    QPointer<frmCompraCargarNotaCredito> e = new frmCompraCargarNotaCredito;
    e->setAttribute(Qt::WA_DeleteOnClose);
    e->vAccion = 2;
    e->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].text, clsAppComprasNotaDeCredito::mensajeModificarNoDisponible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.isNull() || !e->isVisible());
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditocompra")), 1);
}

// The line entry's refusals carry the error icon: a concept without text, price or quantity, and
// an other discount of 100 % or more.
TEST_F(NotasCompra, LosRechazosDeLaCargaDeRenglonesLlevanElIconoDeError)
{
    frmCompraCargarNotaCredito f;
    f.vAccion = 1;
    f.show();
    f.findChild<QWidget*>(QStringLiteral("frmOtrosConceptos"))->setEnabled(true);
    auto box = [&](const char* n) { return f.findChild<QLineEdit*>(QLatin1String(n)); };
    struct Caso {
        const char* concepto;
        const char* precio;
        const char* dto;  // the net price is worked out from the price and this discount when adding
        const char* cantidad;
        const char* mensaje;
    } casos[] = {{"", "100", "0", "1", "Ingrese un concepto"},
                 {"FLETE", "0", "0", "1", "Ingrese un precio"},
                 {"FLETE", "100", "100", "1", "Ingrese un precio"},
                 {"FLETE", "100", "0", "0", "Ingrese una cantidad"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        MessageRecorder msgs;
        box("txtConceptoOtros")->setText(QString::fromLatin1(c.concepto));
        box("txtPrecioUOtros")->setText(QString::fromLatin1(c.precio));
        box("txtDtoOtros")->setText(QString::fromLatin1(c.dto));
        box("txtPrecioUOtrosConDto")->setText(QStringLiteral("100"));  // a net price an earlier step left
        box("txtCantidadOtros")->setText(QString::fromLatin1(c.cantidad));
        f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown.back().text, QString::fromLatin1(c.mensaje));
        EXPECT_EQ(msgs.shown.back().icon, vbCritical);
        EXPECT_EQ(f.nota()->getQttyProd(), 0);
    }
    MessageRecorder msgs;
    box("txtDto")->setText(QStringLiteral("100"));
    emit box("txtDto")->editingFinished();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El descuento no puede superar el 100%"));
    EXPECT_EQ(msgs.shown[0].icon, vbCritical);
    EXPECT_EQ(box("txtDto")->text(), QStringLiteral("0"));
}

// A net price typed over the line's discounts starts the line again from that price: the five
// discounts go to 0, the further discounts apply once more, and the quantity comes next.
TEST_F(NotasCompra, ElPrecioNetoTipeadoPasaALaCantidad)
{
    frmCompraCargarNotaCredito f;
    f.vAccion = 1;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.findChild<QWidget*>(QStringLiteral("frmAgregaProductos"))->setEnabled(true);  // as after the header's acceptance
    auto box = [&](const char* n) { return f.findChild<QLineEdit*>(QLatin1String(n)); };
    box("dto1")->setText(QStringLiteral("10"));
    box("txtMasDtos")->setText(QStringLiteral("10"));
    box("txtPrecioU")->setText(QStringLiteral("50"));
    emit box("txtPrecioU")->editingFinished();
    EXPECT_EQ(box("txtPrecio")->text(), QStringLiteral("50"));
    EXPECT_EQ(box("dto1")->text(), QStringLiteral("0"));
    EXPECT_EQ(box("txtPrecioU")->text(), QStringLiteral("45,00"));
    EXPECT_EQ(f.focusWidget(), box("txtCantCargar")) << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
}

// The three lower frames fold: "PRODUCTOS" is open when the window opens, a double click on
// another frame opens it and folds the rest to their titles.
TEST_F(NotasCompra, LosMarcosSePleganYUnDobleClicAbreElElegido)
{
    frmCompraCargarNotaCredito f;
    f.vAccion = 1;
    f.show();
    auto abierto = [&](int i) { return f.findChild<QWidget*>(QStringLiteral("pnlProductos%1").arg(i))->isVisible(); };
    EXPECT_TRUE(abierto(0));
    EXPECT_FALSE(abierto(1));
    EXPECT_FALSE(abierto(2));
    auto* descuentos = f.findChild<QWidget*>(QStringLiteral("frmProductos1"));
    QTest::mouseDClick(descuentos, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(abierto(0));
    EXPECT_TRUE(abierto(1));
    EXPECT_FALSE(abierto(2));
}

// Enter in the note's number goes on to the header's acceptance, not to the VAT-book month.
TEST_F(NotasCompra, EnterEnElNumeroLlevaALaAceptacionDeLaCabecera)
{
    frmCompraCargarNotaCredito f;
    f.vAccion = 1;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* nro = f.findChild<QLineEdit*>(QStringLiteral("txtNroNotaCred"));
    nro->setFocus();
    QTest::keyClick(nro, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.focusWidget());
    EXPECT_EQ(f.focusWidget()->objectName(), QStringLiteral("Command2"));
}

// The header's and the line entry's typed boxes select their whole text when entered, so that
// what is typed replaces it.
TEST_F(NotasCompra, LasCajasSeleccionanSuTextoAlEntrar)
{
    frmCompraCargarNotaCredito f;
    f.vAccion = 1;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const char* marco : {"frmAgregaProductos", "frmOtrosConceptos", "pnlProductos1"}) {
        f.findChild<QWidget*>(QLatin1String(marco))->setEnabled(true);
        f.findChild<QWidget*>(QLatin1String(marco))->setVisible(true);
    }
    for (const char* n : {"txtCodigo", "txtPtoVta", "txtNroNotaCred", "txtPrecio", "dto3", "txtMasDtos", "txtPrecioU", "txtCantCargar",
                          "txtPrecioUOtros", "txtCantidadOtros", "txtDto", "txtRec", "txtImp", "fcoNoGrabado", "txtOtrasTasas"}) {
        auto* t = f.findChild<QLineEdit*>(QLatin1String(n));
        ASSERT_TRUE(t) << n;
        t->setText(QStringLiteral("12"));
        t->deselect();
        t->setFocus(Qt::MouseFocusReason);  // a click: the line edit itself selects nothing
        QCoreApplication::processEvents();
        // (leaving the box before may have rewritten this one: the whole of what it holds is selected)
        EXPECT_FALSE(t->text().isEmpty()) << n;
        EXPECT_EQ(t->selectedText(), t->text()) << n;
    }
}

// The debit note's entry and search windows: a code, number, date or amount box selects its
// whole text when entered, so that typing replaces it.
TEST_F(NotasCompra, VentanasNotaDebitoSeleccionanElTextoAlEntrar)
{
    frmCompraCargarNotaDebito entrada;
    entrada.vAccion = 1;
    entrada.show();
    frmCompraBuscarNotaDebito busqueda;
    busqueda.vAccion = 11;
    busqueda.show();
    const std::pair<QWidget*, std::vector<const char*>> casos[] = {
        {&entrada, {"txtCodigo", "txtDate", "txtMonto", "txtBoni", "txtNoGrab", "txtPtoVta", "txtNro", "txtRetIva", "txtRetIngBrut"}},
        {&busqueda, {"txtCodigo", "txtPtoVta", "txtNroNotaCred", "txtNroDesde", "txtNroHasta"}},
    };
    for (const auto& [w, cajas] : casos) {
        QApplication::setActiveWindow(w);
        for (const char* n : cajas) {
            auto* box = w->findChild<QLineEdit*>(QLatin1String(n));
            ASSERT_NE(box, nullptr) << n;
            for (QWidget* p = box; p && p != w; p = p->parentWidget()) {
                p->setEnabled(true);
                p->setVisible(true);
            }
            w->findChild<QComboBox*>()->setFocus();
            box->setText(QStringLiteral("12"));
            box->deselect();
            box->setFocus();
            EXPECT_EQ(box->selectedText(), QStringLiteral("12")) << w->metaObject()->className() << " " << n;
        }
    }
}

// The credit note against an invoice, from the menu: "Buscar Factura" finds the supplier's
// invoice and "Seleccionar" brings its lines to the note.
TEST_F(NotasCompra, LaFacturaElegidaEnLaBusquedaLlegaALaNota)
{
    MessageRecorder msgs;
    // A line of 5 at 1.000: the strip shows its amounts as the firm reads them.
    exec(QStringLiteral("UPDATE vel_renglonfaccompra SET rfcPrecioU = 1000, rfcPrecioUConDto = 1000, rfcSubTotal = 5000 "
                        "WHERE rfcRenglonFacCompraId = ?"),
         {reng1});
    WindowRegistry::instance().clear();
    registerPurchasingWindows();
    CurrentModule() = 3;
    int lineas = -1, elegida = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        if (esLaBusquedaDeFacturas(w)) return;
        auto* f = qobject_cast<frmCompraCargarNotaCredito*>(w);
        ASSERT_NE(f, nullptr) << w->metaObject()->className();
        f->show();
        cabeceraNotaCredito(f, QStringLiteral("00000077"));
        ASSERT_TRUE(f->findChild<QWidget*>(QStringLiteral("frmAgregaProductos"))->isEnabled()) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
        f->findChild<QPushButton*>(QStringLiteral("cmdBuscarFactura"))->click();
        auto* prod = f->findChild<QComboBox*>(QStringLiteral("cboProd"));
        lineas = prod->count();
        elegida = f->intFacturaId;
        // The chosen line fills the strip; on the 1366x768 screen every box shows its whole text.
        ASSERT_GT(prod->count(), 0);
        elegir(prod, prod->itemData(0).toInt());
        QCoreApplication::processEvents();
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("txtPrecio"))->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("txtPrecioU"))->text(), QStringLiteral("1.000,00"));
        for (auto* box : f->findChild<QWidget*>(QStringLiteral("frmAgregaProductos"))->findChildren<QLineEdit*>()) {
            if (box->text().isEmpty()) continue;
            EXPECT_GE(box->width() - 8, box->fontMetrics().horizontalAdvance(box->text()))
                << box->objectName().toStdString() << " " << box->text().toStdString() << " " << box->width() << " in " << f->width();
        }
        // The line's product is sold in whole units: 2,5 of it is refused in words, and added as
        // no line even when it stands in the box.
        auto* cantidad = f->findChild<QLineEdit*>(QStringLiteral("txtCantCargar"));
        cantidad->setText(QStringLiteral("1"));
        msgs.shown.clear();
        qvtest::typeIntoBox(cantidad, QStringLiteral("2,5"), true);
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown.front().text, QStringLiteral("Cantidad: ingrese un número entero"));
        EXPECT_EQ(cantidad->text(), QStringLiteral("1"));
        cantidad->setText(QStringLiteral("2,5"));
        msgs.shown.clear();
        f->findChild<QPushButton*>(QStringLiteral("cmdAgregarRenglon"))->click();
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown.front().text, QStringLiteral("Cantidad: ingrese un número entero"));
        EXPECT_EQ(f->findChild<QTableView*>(QStringLiteral("grdProd"))->model()->rowCount(), 0);
        // A price typed above the invoiced one credits nothing and says why; the invoiced price
        // typed back is taken.
        cantidad->setText(QStringLiteral("1"));
        auto* precio = f->findChild<QLineEdit*>(QStringLiteral("txtPrecio"));
        qvtest::typeIntoBox(precio, QStringLiteral("5000"));
        msgs.shown.clear();
        f->findChild<QPushButton*>(QStringLiteral("cmdAgregarRenglon"))->click();
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown.front().text, QStringLiteral("El precio con descuentos (5.000,00) supera el de la factura (1.000,00): la "
                                                          "nota de crédito no puede acreditar más de lo facturado"));
        EXPECT_EQ(f->findChild<QTableView*>(QStringLiteral("grdProd"))->model()->rowCount(), 0);
        qvtest::typeIntoBox(precio, QStringLiteral("1000"));
        // One unit of the line, then "Guardar": the note says what it stored.
        f->findChild<QPushButton*>(QStringLiteral("cmdAgregarRenglon"))->click();
        msgs.shown.clear();
        f->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
        const int nota = TestDb::scalar(QStringLiteral("SELECT MAX(nccNotaCreditoCompraId) FROM vel_notacreditocompra")).toInt();
        ASSERT_GT(nota, 0) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
        const QString nro = TestDb::scalar(QStringLiteral("SELECT nccNroFactura FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {nota}).toString();
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Nota de crédito de compra A %1 guardada correctamente (Nro interno %2)").arg(nro).arg(nota));
        // The line is stored with the product's name, without the list's quantity suffix (its
        // comma sent as a point, as every text of the note's line list is).
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT rncDescrip FROM vel_renglonnccompra WHERE nccNotaCreditoCompraId = ?"), {nota}).toString(),
                  QStringLiteral("CABLE 2.5 MM"));
        // What the strip showed is what the line stores.
        EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rncPrecioUnitario FROM vel_renglonnccompra WHERE nccNotaCreditoCompraId = ?"),
                                      {nota})),
                  Currency(1000));
    });
    ExecuteMenuCode(QStringLiteral("mnCompraNotaCreditoCargar"));
    WindowRegistry::instance().setModalRunner({});
    CurrentModule() = 0;
    EXPECT_EQ(elegida, factura);
    EXPECT_EQ(lineas, 2);
}

// The credit note's product strip after a refused quantity, from the menu as a clerk types it:
// "Cargar" adds what the box holds times the line's price (never the amount an earlier step left,
// never a line at 0,00); a valid quantity typed after the refusal is the line shown, stored and
// printed.
TEST_F(NotasCompra, ElRenglonTrasUnaCantidadRechazadaEsSuCantidadPorSuPrecio)
{
    WindowRegistry::instance().clear();
    registerPurchasingWindows();
    CurrentModule() = 3;
    struct Caso {
        const char* nro;
        const char* valida;  // nullptr: "Cargar" right after the refusal
        bool sinSalir;       // the valid quantity typed and "Cargar" pressed by its own activation, the box never left
        const char* dto = nullptr;  // then this discount typed the same way, the box never left
        const char* total = nullptr;
    };
    // The notes credit 3 of the line's 5 units, then 1, then the 1 left.
    for (const Caso& c : {Caso{"00000081", nullptr, false}, Caso{"00000082", "3", false, nullptr, "300,00"},
                          Caso{"00000083", "1", true, nullptr, "100,00"}, Caso{"00000084", "1", false, "10", "90,00"}}) {
        SCOPED_TRACE(std::string(c.valida ? c.valida : "Cargar") + (c.sinSalir ? " sin salir" : "") + (c.dto ? " con dto" : ""));
        auto msgs = std::make_unique<MessageRecorder>();
        int nota = 0;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (esLaBusquedaDeFacturas(w)) return;
            auto* f = qobject_cast<frmCompraCargarNotaCredito*>(w);
            ASSERT_NE(f, nullptr);
            f->show();
            QApplication::setActiveWindow(f);
            cabeceraNotaCredito(f, QString::fromLatin1(c.nro));
            f->findChild<QPushButton*>(QStringLiteral("cmdBuscarFactura"))->click();
            auto* prod = f->findChild<QComboBox*>(QStringLiteral("cboProd"));
            ASSERT_GT(prod->count(), 0) << msgs->said();
            elegir(prod, reng1);  // 5 units of 8001 at 100
            QCoreApplication::processEvents();
            auto* cant = f->findChild<QLineEdit*>(QStringLiteral("txtCantCargar"));
            auto* total = f->findChild<QLineEdit*>(QStringLiteral("txtTotalRenglon"));
            qvtest::typeIntoBox(cant, QStringLiteral("1"));
            ASSERT_EQ(total->text(), QStringLiteral("100,00"));
            msgs.reset();
            // The refusal's message takes the focus while it is up, as on screen.
            EXPECT_EQ(qvtest::typeKeysUnderModalMessages(cant, f, "-4").size(), 1u);
            msgs = std::make_unique<MessageRecorder>();
            if (c.valida && !c.sinSalir) {
                qvtest::typeIntoBox(cant, QString::fromLatin1(c.valida));
                if (!c.dto) EXPECT_EQ(total->text(), QString::fromLatin1(c.total));
            }
            if (c.sinSalir || c.dto) {
                QLineEdit* caja = c.dto ? f->findChild<QLineEdit*>(QStringLiteral("dto1")) : cant;
                caja->setFocus();
                caja->selectAll();
                QTest::keyClicks(caja, QString::fromLatin1(c.dto ? c.dto : c.valida));
                f->findChild<QPushButton*>(QStringLiteral("cmdAgregarRenglon"))->click();
            } else {
                QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("cmdAgregarRenglon")), Qt::LeftButton);
            }
            QCoreApplication::processEvents();
            const Recordset& r = *f->nota()->rsProductos;
            if (!c.valida) {
                for (int i = 0; i < r.RecordCount(); ++i) {
                    const Currency q = CCur(r.at(i, clsAppComprasNotaDeCredito::pCantidad));
                    EXPECT_GT(q, Currency());
                    EXPECT_EQ(CCur(r.at(i, clsAppComprasNotaDeCredito::pSubTotal)), q * Currency(100));
                }
                f->close();
                return;
            }
            ASSERT_EQ(r.RecordCount(), 1);
            f->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
            nota = TestDb::scalar(QStringLiteral("SELECT MAX(nccNotaCreditoCompraId) FROM vel_notacreditocompra")).toInt();
            f->close();
        });
        ExecuteMenuCode(QStringLiteral("mnCompraNotaCreditoCargar"));
        WindowRegistry::instance().setModalRunner({});
        if (!c.valida) continue;
        ASSERT_GT(nota, 0) << msgs->said();
        EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(rncCantidad, ' ', rncSubTotal) FROM vel_renglonnccompra "
                                                     "WHERE nccNotaCreditoCompraId = ?"), {nota})),
                  QStringLiteral("%1.0000 %2").arg(QString::fromLatin1(c.valida), QString::fromLatin1(c.total).replace(QLatin1Char(','), QLatin1Char('.')) + QStringLiteral("00")));
        qvtest::ShippedReports shipped;
        const QString texto = qvtest::shippedReportText(QStringLiteral("rptComprasNotaCredito.rpt"), {{QStringLiteral("intPedidoId"), nota}});
        const QStringList lineas = qvtest::printedLines(texto, QStringLiteral("CA0001"));
        ASSERT_EQ(lineas.size(), 1) << texto.toStdString();
        EXPECT_TRUE(lineas[0].endsWith(QString::fromLatin1(c.total))) << lineas[0].toStdString();
    }
    CurrentModule() = 0;
}

// The members that change a stored note: its goods lines read back for changing them, their
// credited quantities and taxes sent with the update, each refusal's message, a concept note
// taxed on its discounted amount, and the annulment giving the invoice lines back.
// A stored debit note changed and annulled: the amounts, taxes, total and instalment follow the
// change; a payment, another supplier's note or a used number refuse it in their words; the
// annulment gives the charged cheque back and takes the note out of the supplier's debts.
TEST_F(NotasCompra, CambioYAnulacionDeUnaNotaDeDebito)
{
    MessageRecorder msgs;
    const int usuario = scalarInt(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_cmp'"));
    const int origen = insertId(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Origen', 1, 1)"));
    const int caja = insertId(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Rechazos', 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?), (?, ?)"), {origen, usuario, caja, usuario});
    const int ch = insertId(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId, proProveedorId, cajCajaId, "
                                           "cheEnCartera, cheFechaCobro) VALUES ('22220001', 250, 1, 7001, ?, 0, '2026-12-01')"),
                            {origen});
    clsAppComprasNotaDeDebito o;
    const auto nueva = [&](const char* nro, const QStringList& cheques) {
        return o.addNotaDebito(cur("1000"), cur("10"), cur("900"), cur("189"), cur("250"), {}, {}, cur("1339"),
                               QStringLiteral("GASTOS"), QDate(2026, 12, 10), 7001, 1, QString::fromLatin1(nro), QDate(2026, 12, 15),
                               cheques, cheques.isEmpty() ? 0 : caja, {1});
    };
    const int id = nueva("0005-00000001", {QStringLiteral("CH-%1").arg(ch)});
    ASSERT_GT(id, 0);
    ASSERT_GT(nueva("0005-00000002", {}), 0);
    o.inttipodoc = 1;
    const auto cambiar = [&](int prov, const char* nro) {
        return o.updateNotaDebito(id, QDate(2026, 12, 12), prov, QString::fromLatin1(nro), QDate(2026, 12, 15),
                                  QStringLiteral("GASTOS DE FLETE"), 250, 20, 0, 2000, 5, {1, 2});
    };
    // 2000 less 5 % is 1900; 21 % and 10,5 % of it; the not-taxed 250 and the withholding 20.
    EXPECT_EQ(cambiar(7001, "0005-00000011").toInt(), id);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(ndcMonto, '/', ndcDto, '/', ndcTotalIva, '/', ndcTotal, '/', ndcNroFactura, "
                                                 "'/', ndcConcepto) FROM vel_notadebitocompra WHERE ndcNotaDebitoId = ?"), {id})),
              QStringLiteral("2000.0000/5.0000/598.5000/2768.5000/0005-00000011/GASTOS DE FLETE"));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(impImpuestoId, ':', incBase, ':', incTotal) ORDER BY impImpuestoId) "
                                                 "FROM vel_notacompraimpuesto WHERE ndcNotaDebitoId = ?"), {id})),
              QStringLiteral("1:1900.0000:399.0000,2:1900.0000:199.5000"));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT cucMonto FROM vel_cuotascompra WHERE ndcNotaDebitoId = ?"), {id})),
              QStringLiteral("2768,5"));

    struct Caso { int proveedor; const char* nro; bool pago; const char* mensaje; };
    const Caso casos[] = {
        {7002, "0005-00000011", false, "Error al cargar la nota de débito"},
        {7001, "5-2", false, "Ya existe una nota de débito de este proveedor con ese número"},
        {7001, "0005-00000011", true, "No se puede modificar esta nota de débito, la nota de débito posee un pago"},
    };
    int pago = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msgs.shown.clear();
        if (c.pago) {
            pago = insertId(QStringLiteral("INSERT INTO vel_pago (pagFecha, proProveedorId, tpfTipoFacturaId, sucSucursalId) "
                                           "VALUES ('2026-12-20', 7001, 1, 1)"));
            exec(QStringLiteral("INSERT INTO vel_pagofactura (pagPagoId, cucCuotasCompra, pfaMonto) "
                                "SELECT ?, cucCuotasCompra, 100 FROM vel_cuotascompra WHERE ndcNotaDebitoId = ?"), {pago, id});
        }
        EXPECT_FALSE(cambiar(c.proveedor, c.nro).isValid());
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT ndcTotal FROM vel_notadebitocompra WHERE ndcNotaDebitoId = ?"), {id})),
                  QStringLiteral("2768,5"));
    }
    // A payment also stops the annulment; without it the cheque goes back to its box.
    EXPECT_THROW(o.anular(id), qv::Error);
    exec(QStringLiteral("DELETE FROM vel_pago WHERE pagPagoId = ?"), {pago});
    o.anular(id);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT ndcAnulada FROM vel_notadebitocompra WHERE ndcNotaDebitoId = ?"), {id}), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE cheChequeId = ? AND cheRechazado = 0 AND cajCajaId = ?"),
                        {ch, origen}),
              1);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_chequesrechazados WHERE ndcNotaDebitoId = ?"), {id}), 0);
    Recordset deudas = CallProcedureRecordset(QStringLiteral("getComprasFacturasAPagarByProv"), {7001, 1});
    for (deudas.MoveFirst(); !deudas.eof(); deudas.MoveNext())
        EXPECT_NE(deudas.value(QStringLiteral("fcoNro")).toString(), QStringLiteral("0005-00000011"));
    EXPECT_THROW(o.anular(id), qv::Error);
    // The search grid's count: none before a search fills it.
    EXPECT_EQ(o.getQttyRows(), 0);
}

// A negative not-taxed amount, withholding or tax row would lower the supplier's debt: adding a
// debit or credit note refuses it as changing one does, stores nothing and says so.
TEST_F(NotasCompra, ImportesNegativosSeRechazanAlAgregarComoAlCambiar)
{
    MessageRecorder msgs;
    struct Caso { const char* que; const char* noGrabado; const char* retIva; const char* retIngBrut; };
    const Caso casos[] = {{"no gravado", "-50", "0", "0"}, {"ret. IVA", "0", "-1", "0"}, {"ret. IIBB", "0", "0", "-2"}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        msgs.shown.clear();
        clsAppComprasNotaDeDebito d;
        EXPECT_LE(d.addNotaDebito(cur("1000"), {}, cur("1000"), cur("210"), cur(c.noGrabado), cur(c.retIva), cur(c.retIngBrut),
                                  cur("1160"), QStringLiteral("GASTOS"), QDate(2026, 12, 10), 7001, 1,
                                  QStringLiteral("0009-%1").arg(++n, 8, 10, QLatin1Char('0')), QDate(2026, 12, 15), {}, 0, {1}),
                  0);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Error al cargar la nota de débito"));
        msgs.shown.clear();
        clsAppComprasNotaDeCredito o;
        nueva(o);
        devolver(o, reng1, 8001, "1", "100");
        o.calcularImpuestos();
        o.calcularTotales();
        const Currency iva = Currency::fromDouble(o.dblImpuestos);
        EXPECT_LE(o.addNotaCredito(7001, QDate(2026, 12, 15), 1, QStringLiteral("0009-%1").arg(++n, 8, 10, QLatin1Char('0')),
                                   QDate(2026, 12, 10), {}, Currency::fromDouble(o.dblMonto), {}, o.nccDtoGeneral, o.nccSubTotalConDto, iva,
                                   {}, cur(c.noGrabado), cur(c.retIva), cur(c.retIngBrut), {}, o.nccSubTotalConDto + iva, {}, {}, {}, 1, 0,
                                   QStringLiteral("<ROOT></ROOT>")),
                  0);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Error al cargar la nota de crédito"));
    }
    // A tax row of a negative amount, as the change refuses it (-2).
    const QString impuesto = QStringLiteral("<ROOT><File  ImpID=\"1\" Ali=\"21\" Monto=\"-210\"/></ROOT>");
    Recordset r = CallProcedureRecordset(QStringLiteral("addCompraNotaDebito"),
                                         {1000, 0, 1000, 210, 0, 0, 0, 1210, QStringLiteral("GASTOS"), QStringLiteral("20261210"), 7001, 1,
                                          impuesto, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("0009-00000099"),
                                          QStringLiteral("20261215"), QStringLiteral("<ROOT></ROOT>"), 0});
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.at(0, 0).toInt(), -2);
    // A discount of 100 % leaves a charge of nothing: refused in words (-35).
    Recordset d = CallProcedureRecordset(QStringLiteral("addCompraNotaDebito"),
                                         {1000, 100, 0, 0, 0, 0, 0, 1, QStringLiteral("GASTOS"), QStringLiteral("20261210"), 7001, 1,
                                          QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"), QStringLiteral("0009-00000098"),
                                          QStringLiteral("20261215"), QStringLiteral("<ROOT></ROOT>"), 0});
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(d.at(0, 0).toInt(), -35);
    EXPECT_EQ(clsAppComprasNotaDeDebito::mensajeError(-35),
              QStringLiteral("No se puede guardar la nota de débito: un descuento es del 100 % o más."));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitocompra")), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditocompra")), 0);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("0"));
}

// The credit note's add checks every amount as the invoice's does (one rule on the server): a
// perception, an other-tax or surcharge row below 0, or a total that is not the sum of its parts
// is refused (-1) and nothing is credited.
TEST_F(NotasCompra, LaNotaDeCreditoRechazaImportesNegativosYUnTotalQueNoSuma)
{
    const QString lineas = QStringLiteral("<ROOT><File  ProductoID=\"8001\" PrecioU=\"100\" Cantidad=\"1\" Precio=\"100\" "
                                          "SubTotal=\"100\" idRegRemPedido=\"%1\" vDescripcion=\"CABLE\" /></ROOT>").arg(reng1);
    // The amounts from pfcoBonif (0) to pfcoTotal (14), then the lists from the lines (15).
    enum { Sub = 1, SubConDto = 4, Iva = 5, OtrosImp = 6, Recargos = 12, IBrutos = 13, Total = 14, ListaRecargos = 18,
           ListaIva = 19, ListaOtrosImp = 20 };
    int n = 0;
    const auto llamar = [&](const std::function<void(QVariantList&)>& cambio) {
        QVariantList a;
        for (int i = 0; i < 15; ++i) a << 0;
        a[Sub] = a[SubConDto] = 100;
        a[Iva] = 21;
        a[Total] = 121;
        a << lineas;
        for (int i = 0; i < 7; ++i) a << QStringLiteral("<ROOT></ROOT>");
        a << QString() << 0 << QString() << 1;
        a[ListaIva] = QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"21\"/></ROOT>");  // its VAT in its row
        cambio(a);
        QVariantList args{7001, QStringLiteral("20261215"), 1, 1, QStringLiteral("0008-%1").arg(++n, 8, 10, QLatin1Char('0')),
                          QStringLiteral("20261210")};
        args << a;
        Recordset rs = CallProcedureRecordset(QStringLiteral("addCompraNotaCredito"), args);
        return CLng(rs.at(0, 0));
    };
    struct Caso {
        const char* que;
        std::function<void(QVariantList&)> cambio;
    };
    const Caso casos[] = {
        {"percepción", [](QVariantList& a) { a[IBrutos] = -50; a[Total] = 71; }},
        {"otros impuestos", [](QVariantList& a) { a[OtrosImp] = -50; a[Total] = 71; }},
        {"fila de otro impuesto", [](QVariantList& a) { a[ListaOtrosImp] = QStringLiteral("<ROOT><File Impuesto=\"T\" Importe=\"-5\" /></ROOT>"); }},
        {"fila de recargo", [](QVariantList& a) { a[ListaRecargos] = QStringLiteral("<ROOT><File Motivo=\"F\" Recargo=\"-5\" idIVA=\"0\" /></ROOT>"); }},
        {"recargos", [](QVariantList& a) { a[Recargos] = -5; a[Total] = 116; }},
        {"total que no suma", [](QVariantList& a) { a[Total] = 200; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(llamar(c.cambio), -1);
    }
    // Each line against its quantity and price (-35), the subtotal against the lines (-36): the
    // goods line at -100,00 under a header of 100 + 21 as it was found, and its neighbours.
    const auto renglon = [&](const char* precio, const char* cant, const char* sub, const char* dto1 = "0") {
        return QStringLiteral("<ROOT><File  ProductoID=\"8001\" PrecioU=\"%1\" Cantidad=\"%2\" Dto1=\"%4\" Precio=\"%1\" "
                              "SubTotal=\"%3\" idRegRemPedido=\"%5\" vDescripcion=\"CABLE\" /></ROOT>")
            .arg(QString::fromLatin1(precio), QString::fromLatin1(cant), QString::fromLatin1(sub), QString::fromLatin1(dto1))
            .arg(reng1);
    };
    enum { Lineas = 15 };
    struct CasoCodigo {
        const char* que;
        std::function<void(QVariantList&)> cambio;
        int codigo;
    };
    const CasoCodigo contraSusRenglones[] = {
        {"un renglón de mercadería a -100,00", [&](QVariantList& a) { a[Lineas] = renglon("-100", "1", "-100"); }, -35},
        {"un importe que no es cantidad por precio", [&](QVariantList& a) { a[Lineas] = renglon("100", "1", "150"); }, -35},
        {"un descuento del 100 %", [&](QVariantList& a) { a[Lineas] = renglon("100", "1", "100", "100"); }, -35},
        {"un subtotal del doble de los renglones", [](QVariantList& a) { a[Sub] = a[SubConDto] = 200; a[Total] = 221; }, -36},
    };
    for (const CasoCodigo& c : contraSusRenglones) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(llamar(c.cambio), c.codigo);
    }
    EXPECT_EQ(clsAppComprasNotaDeCredito::mensajeError(-36),
              QStringLiteral("No se puede guardar la nota de crédito: el subtotal, los descuentos, los recargos o los impuestos "
                             "no son los que dan sus renglones y sus ajustes."));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditocompra")), 0);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("0"));
    EXPECT_GT(llamar([](QVariantList& a) { a[IBrutos] = 3; a[Total] = 124; }), 0);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("1"));
}

// The notes objects' search by action mode: the notes of the supplier and date range that the
// action applies to; one a payment uses is printed but not modified, annulled or deleted; an
// annulled note is offered to none; another mode lists nothing.
TEST_F(NotasCompra, BusquedaPorAccionDeNotasDeCreditoYDebito)
{
    MessageRecorder msgs;
    clsAppComprasNotaDeCredito c;
    nueva(c);
    devolver(c, reng1, 8001, "1", "100");
    const int nc1 = guardar(c, QStringLiteral("0006-00000001"));
    clsAppComprasNotaDeCredito c2;
    nueva(c2);
    devolver(c2, reng2, 8002, "1", "50");
    const int nc2 = guardar(c2, QStringLiteral("0006-00000002"));
    ASSERT_GT(nc1, 0);
    ASSERT_GT(nc2, 0);
    exec(QStringLiteral("UPDATE vel_notacreditocompra SET nccMontoCancelado = 10 WHERE nccNotaCreditoCompraId = ?"), {nc2});
    clsAppComprasNotaDeDebito d;
    const auto debito = [&](const char* nro) {
        return d.addNotaDebito(cur("100"), {}, cur("100"), cur("21"), {}, {}, {}, cur("121"), QStringLiteral("FLETE"), QDate(2026, 12, 10),
                               7001, 1, QString::fromLatin1(nro), QDate(2026, 12, 15), {}, 0, {1});
    };
    const int nd1 = debito("0006-00000003"), nd2 = debito("0006-00000004"), nd3 = debito("0006-00000005");
    ASSERT_GT(nd3, 0);
    const int pago = insertId(QStringLiteral("INSERT INTO vel_pago (pagFecha, proProveedorId, tpfTipoFacturaId, sucSucursalId) "
                                             "VALUES ('2026-12-20', 7001, 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_pagofactura (pagPagoId, cucCuotasCompra, pfaMonto) "
                        "SELECT ?, cucCuotasCompra, 50 FROM vel_cuotascompra WHERE ndcNotaDebitoId = ?"), {pago, nd2});
    d.anular(nd3);
    const auto ids = [](const RecordsetPtr& t) {
        QList<int> v;
        for (int r = 0; t && r < t->RecordCount(); ++r) v << t->at(r, 1).toInt();
        return v;
    };
    struct Caso { int modo; QList<int> creditos, debitos; };
    const Caso casos[] = {
        {2, {nc1}, {nd1}}, {5, {nc1}, {nd1}}, {3, {nc1}, {nd1}}, {4, {nc1, nc2}, {nd1, nd2}}, {6, {}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modo);
        c.setGrillaBuscar(7001, QDate(2026, 12, 1), QDate(2026, 12, 31), k.modo);
        d.setGrillaBuscar(7001, QDate(2026, 12, 1), QDate(2026, 12, 31), k.modo);
        EXPECT_EQ(ids(c.rsNotaCredito), k.creditos);
        EXPECT_EQ(ids(d.rsNotaDebito), k.debitos);
        EXPECT_EQ(d.getQttyRows(), k.debitos.size());
    }
    d.setGrillaBuscar(7001, QDate(2026, 11, 1), QDate(2026, 11, 30), 4);
    EXPECT_EQ(d.getQttyRows(), 0) << "another month";
    c.setGrillaBuscar(7001, QDate(2026, 12, 1), QDate(2026, 12, 31), 4);
    EXPECT_EQ(c.rsNotaCredito->fieldName(0), QStringLiteral("Nota de Credito"));
    EXPECT_TRUE(c.rsNotaCredito->at(0, 0).toString().startsWith(QStringLiteral("0006-00000001 - 10/12/2026")));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(NotasCompra, CambioYAnulacionDeUnaNotaGuardada)
{
    MessageRecorder msgs;
    clsAppComprasNotaDeCredito o;
    nueva(o);
    devolver(o, reng1, 8001, "3", "100");
    devolver(o, reng2, 8002, "2", "50");
    const int id = guardar(o, QStringLiteral("0002-00000040"));
    ASSERT_GT(id, 0);

    // Read back: the invoice line credited, "name - invoiced quantity", the credited quantity.
    clsAppComprasNotaDeCredito e;
    nueva(e);
    e.setNotaDeCredito(id);
    ASSERT_EQ(e.getQttyProd(), 2);
    EXPECT_EQ(CStr(e.rsProductos->at(0, clsAppComprasNotaDeCredito::pDescripcion)), QStringLiteral("CABLE 2,5 MM - 5"));
    EXPECT_EQ(CLng(e.rsProductos->at(0, clsAppComprasNotaDeCredito::pID)), 8001);
    EXPECT_DOUBLE_EQ(e.dblMonto, 400.0);
    EXPECT_EQ(e.getRengXML(), QStringLiteral("<ROOT><File  RengID=\"%1\" CantNC=\"3\" /><File  RengID=\"%2\" CantNC=\"2\" /></ROOT>")
                                  .arg(reng1)
                                  .arg(reng2));

    // Four of the five units: the invoice line follows, the amount becomes the lines' and the
    // taxes are the tables'.
    e.rsProductos->setAt(0, clsAppComprasNotaDeCredito::pCantidad, QVariant::fromValue(cur("4")));
    e.rsProductos->setAt(0, clsAppComprasNotaDeCredito::pSubTotal, QVariant::fromValue(cur("400")));
    e.dblMonto = 500;
    e.calcularImpuestos();
    e.calcularTotales();
    e.inttipodoc = 1;
    double monto = 0;
    const QVariant r = e.updateNotaCredito(id, QDate(2026, 12, 11), 7001, QStringLiteral("0002-00000040"), QDate(2026, 12, 15), 1,
                                           QStringLiteral("DEVOLUCION PARCIAL"), 0, 0, 0, 0, monto, 0, nullptr);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(r.toInt(), id);
    EXPECT_DOUBLE_EQ(monto, 500.0);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("4"));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(nccSubTotal, '/', nccImpuestos, '/', nccTotal, '/', nccConcepto) "
                                                 "FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {id})),
              QStringLiteral("500.0000/94.5000/594.5000/DEVOLUCION PARCIAL"));

    // Six units are more than the invoice holds: -3, nothing changes.
    e.rsProductos->setAt(0, clsAppComprasNotaDeCredito::pCantidad, QVariant::fromValue(cur("6")));
    EXPECT_FALSE(e.updateNotaCredito(id, QDate(2026, 12, 11), 7001, QStringLiteral("0002-00000040"), QDate(2026, 12, 15), 1,
                                     QString(), 0, 0, 0, 0, monto, 0, nullptr)
                     .isValid());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Error al cargar el cobro: error al cargar un producto"));
    EXPECT_EQ(acreditado(reng1), QStringLiteral("4"));
    e.rsProductos->setAt(0, clsAppComprasNotaDeCredito::pCantidad, QVariant::fromValue(cur("4")));

    // Each refusal in its words: another supplier's note (-1), a payment using it (-4), no right.
    struct Caso {
        int proveedor;
        const char* login;
        bool pago;
        const char* mensaje;
    };
    const Caso casos[] = {{7002, "qvt_cmp", false, "Error al cargar la nota de crédito"},
                          {7001, "qvt_cmp", true, "Error al cargar el cobro: error al cargar la nota de crédito"},
                          {7001, "qvt_cmp_nada", false, "Error al cargar la nota de crédito: -20"}};
    for (const Caso& c : casos) {
        msgs.shown.clear();
        TestDb::connectAs(QString::fromLatin1(c.login), QStringLiteral("clave"));
        if (c.pago)
            exec(QStringLiteral("UPDATE vel_notacreditocompra SET nccMontoCancelado = 10 WHERE nccNotaCreditoCompraId = ?"), {id});
        EXPECT_FALSE(e.updateNotaCredito(id, QDate(2026, 12, 11), c.proveedor, QStringLiteral("0002-00000040"), QDate(2026, 12, 15), 1,
                                         QString(), 0, 0, 0, 0, monto, 0, nullptr)
                         .isValid())
            << c.mensaje;
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8(c.mensaje));
        exec(QStringLiteral("UPDATE vel_notacreditocompra SET nccMontoCancelado = 0 WHERE nccNotaCreditoCompraId = ?"), {id});
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    }

    // A concept note: the selected taxes on the amount less its discount, the lines untouched.
    msgs.shown.clear();
    QListWidget lst;
    for (int imp : {1, 2}) {
        auto* it = new QListWidgetItem(QStringLiteral("IVA"), &lst);
        it->setData(Qt::UserRole, imp);
    }
    lst.setSelectionMode(QAbstractItemView::MultiSelection);
    lst.item(0)->setSelected(true);
    monto = 1000;
    EXPECT_EQ(e.updateNotaCredito(id, QDate(2026, 12, 11), 7001, QStringLiteral("0002-00000040"), QDate(2026, 12, 15), 4,
                                  QStringLiteral("BONIFICACION"), 0, 0, 0, 0, monto, 10, &lst)
                  .toInt(),
              id);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_DOUBLE_EQ(monto, 1000.0);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("4"));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(nccDtoGeneral, '/', nccSubTotalConDto, '/', nccImpuestos, '/', nccTotal) "
                                                 "FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {id})),
              QStringLiteral("100.0000/900.0000/189.0000/1089.0000"));

    // Annulled: the invoice lines are creditable again, the note leaves the supplier's documents;
    // a second annulment is refused by the server.
    e.anular(id);
    EXPECT_EQ(acreditado(reng1), QStringLiteral("0"));
    EXPECT_EQ(acreditado(reng2), QStringLiteral("0"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT nccAnulada FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {id}), 1);
    EXPECT_THROW(e.anular(id), qv::Error);
    EXPECT_TRUE(msgs.shown.empty());
}

// The note windows' header shows its date, VAT month and supplier whole on the clerks' screen.
TEST_F(NotasCompra, LaCabeceraMuestraFechaMesYProveedorEnteros)
{
    MessageRecorder msgs;
    exec(QStringLiteral("UPDATE vel_proveedores SET proNombre = 'DISTRIBUIDORA ELECTRICA DEL LITORAL SRL' WHERE proProveedorId = 7001"));
    frmCompraCargarNotaDebito d;
    d.vAccion = 1;
    d.show();
    frmCompraCargarNotaCredito c;
    c.show();
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(&d), static_cast<QWidget*>(&c)}) {
        SCOPED_TRACE(w->metaObject()->className());
        auto* fecha = w->findChild<QLineEdit*>(QStringLiteral("txtDate"));
        ASSERT_NE(fecha, nullptr);
        EXPECT_LE(fecha->fontMetrics().horizontalAdvance(fecha->text()) + 8, fecha->width()) << fecha->text().toStdString();
        auto* meses = w->findChild<QComboBox*>(QStringLiteral("cboMeses"));
        ASSERT_NE(meses, nullptr);
        meses->setCurrentIndex(meses->findText(QStringLiteral("Diciembre"), Qt::MatchFixedString));
        EXPECT_LE(meses->fontMetrics().horizontalAdvance(meses->currentText()) + 24, meses->width()) << meses->currentText().toStdString();
    }
    auto* prov = d.findChild<QComboBox*>(QStringLiteral("cboCliente"));
    prov->setCurrentIndex(prov->findData(7001));
    EXPECT_LE(prov->fontMetrics().horizontalAdvance(prov->currentText()) + 24, prov->width()) << prov->currentText().toStdString();
}
