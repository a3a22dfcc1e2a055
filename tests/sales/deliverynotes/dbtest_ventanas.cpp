// The order-invoicing window offscreen, through its controls: the loading checks in their order,
// the loaded lines and a quantity edited per letter, the save that clears the window, and the
// numbering window's proposal and storing.
#include "GridTyping.h"
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "Relay.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/frmVentasCargarBultoRemito.h"
#include "sales/deliverynotes/frmVentasRemitoVentas.h"
#include "sales/deliverynotes/frmVentasSetNroRemito.h"
#include "core/DocumentGridModel.h"
#include "core/WindowRegistry.h"
#include "customers/frmClientesBuscar.h"
#include "customers/frmClientesCargar.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QCompleter>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
constexpr int kCliente = 51;

template <class T> T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class VentanaRemitos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int usuario = TestDb::createLogin(QStringLiteral("qvt_remw"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        CurrentSession().usuUsuarioId = usuario;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 4)"), {usuario, usuario});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'CORRALON NORTE', 1, 80, 1, 1, 2, 1, 1, 3)"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 7, 'REMITOS', 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                            "VALUES (?, 1, 0, 31)"),
             {usuario});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_remw"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        SessionSettings().BOOL_AUTORIZACION = false;
    }
    // A pending order of the customer: 4 x 100 of product 1 and, unless `conProducto2` is false, 2 x 50 of product 2.
    int orden(int cliente = kCliente, bool conProducto2 = true)
    {
        exec(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea) "
                            "VALUES (?, 1, CURDATE(), 1, 1)"),
             {cliente});
        const int id = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
        exec(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, "
                            "rovPRECIODTOBONIVA, rovPRECIOUIVA) VALUES (?, 1, 4, 100, 100, 121)"),
             {id});
        if (conProducto2)
            exec(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, "
                                "rovPRECIODTOBONIVA, rovPRECIOUIVA) VALUES (?, 2, 2, 50, 50, 55.25)"),
                 {id});
        return id;
    }
    static Currency ultimoTotal()
    {
        return CCur(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = "
                                          "(SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa)")));
    }
    qvtest::MessageRecorder messages;
};

// Lets queued work run (a message shown once a cell's commit is over, a deferred focus).
void asentar()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A real left click on a list's item, where the clerk's mouse presses it.
void clic(QListWidget* lista, int fila, bool doble = false)
{
    const QPoint p = lista->visualItemRect(lista->item(fila)).center();
    // A double click: the first click, then the second press the system reports as a double click.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
    if (doble) QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

TEST_F(VentanaRemitos, LoadChecksRunInOrderThenAnEditedLetterIsInvoiced)
{
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    auto* codigo = control<QLineEdit>(w, "txtCodigoCli");
    auto* cargar = control<QPushButton>(w, "Command4");
    EXPECT_FALSE(cargar->isEnabled());                                 // nothing listed yet
    codigo->setText(QString::number(kCliente));
    w.txtCodigoCli_LostFocus();
    EXPECT_EQ(w.ClienteID(), kCliente);
    EXPECT_EQ(control<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("CORRALON NORTE"));
    auto* tipo = control<QComboBox>(w, "cboTipoDoc");
    ASSERT_EQ(tipo->count(), 3);                                       // A, X and "MIXTO"
    EXPECT_EQ(tipo->currentText(), QStringLiteral("MIXTO"));

    control<QPushButton>(w, "Command2")->click();
    auto* pedidos = control<QListWidget>(w, "lstPedidos");
    for (const auto& m : messages.shown) ADD_FAILURE() << m.text.toStdString();
    ASSERT_EQ(pedidos->count(), 1);
    EXPECT_EQ(pedidos->item(0)->data(Qt::UserRole).toInt(), pedido);
    EXPECT_TRUE(cargar->isEnabled());
    // A type chosen before the orders are listed again stays chosen: a Factura A never turns MIXTO.
    MainFunctions().setComboBox(tipo, 1);
    control<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(MainFunctions().GetCboValor(tipo), 1);
    ASSERT_EQ(pedidos->count(), 1);

    // The checks in their order: an order, a seller, the carrier, the list.
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe seleccionar una nota de pedido"));
    pedidos->item(0)->setCheckState(Qt::Checked);
    control<QComboBox>(w, "cboVendedor")->setCurrentIndex(-1);
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo VENDEDOR es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboVendedor"), 1);
    control<QComboBox>(w, "cboTransporte")->setCurrentIndex(-1);
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo TRANSPORTE es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTransporte"), 2);
    control<QComboBox>(w, "cboLista")->setCurrentIndex(-1);
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo LISTA es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboLista"), 1);
    MainFunctions().setComboBox(tipo, 1);                              // invoice type A only
    w.Command4_Click();
    EXPECT_FALSE(control<QWidget>(w, "Frame1")->isEnabled());

    clsAppVentasRemito* r = w.remito();
    ASSERT_EQ(r->getProductosCount(), 2);
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(500)); // 4 x 100 + 2 x 50
    // One unit less of the first line under A: the totals follow.
    auto* grd = control<QTableView>(w, "grdProductos");
    const int colA = r->DeliveryLinesTable->fieldIndex(QStringLiteral("A"));
    grd->model()->setData(grd->model()->index(0, colA), QStringLiteral("3"));
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(400));
    grd->model()->setData(grd->model()->index(0, colA), QStringLiteral("tres"));   // not a number: the old value
    EXPECT_EQ(CDbl(r->DeliveryLinesTable->at(0, colA)), 3);

    messages.shown.clear();
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt();
    control<QPushButton>(w, "cmdGuardar")->click();
    // The save says what it stored, and nothing else: the invoice and its delivery note by their
    // letter, unnumbered until printed, never by a record id.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt(), antes + 1);
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("Se guardó la factura con su remito: A sin número del %1 por $ %2")
                                               .arg(formatDate(QDate::currentDate()), formatNumber(ultimoTotal(), 2, true)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa WHERE fvtFacturaVentaId = (SELECT MAX(fvtFacturaVentaId) "
                                    "FROM vel_facturaventa) AND rmvNroFactura IS NULL")).toInt(),
              1);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = 1"),
                          {pedido})),
              Currency(3));
    // Cleared for the next note.
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_TRUE(control<QWidget>(w, "Frame1")->isEnabled());
    EXPECT_EQ(w.remito()->getProductosCount(), 0);
}

// Loads one of the customer's pending orders into the window under invoice type A.
static void cargarPedido(frmVentasRemitoVentas& w, int pedido, int cliente = kCliente)
{
    control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(cliente));
    w.txtCodigoCli_LostFocus();
    w.Command2_Click();
    auto* pedidos = control<QListWidget>(w, "lstPedidos");
    for (int k = 0; k < pedidos->count(); ++k)
        pedidos->item(k)->setCheckState(pedidos->item(k)->data(Qt::UserRole).toInt() == pedido ? Qt::Checked : Qt::Unchecked);
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTipoDoc"), 1);
    w.Command4_Click();
}

TEST_F(VentanaRemitos, StockpilePanelAsksTheAmountThenInvoicesIt)
{
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    cargarPedido(w, pedido);
    ASSERT_EQ(w.remito()->getProductosCount(), 2);
    auto* panel = control<QWidget>(w, "Frame7");
    auto* guardar = control<QPushButton>(w, "cmdGuardar");
    auto* iva = control<QComboBox>(w, "cboIvaAcopio");
    auto* sinIva = control<QLineEdit>(w, "txtImpAcoSinIva");
    auto* total = control<QLineEdit>(w, "txtImpAcoTotal");
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt();

    // The first "Guardar" of a stockpile only shows the panel, VAT 21 % chosen and locked.
    MainFunctions().setComboBoxConCero(control<QComboBox>(w, "cboRemito"), 3);
    guardar->click();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(guardar->isEnabled());
    EXPECT_EQ(iva->itemText(iva->count() - 1), QStringLiteral("-- SIN IVA --"));
    EXPECT_EQ(MainFunctions().GetCboValor(iva), 1);
    EXPECT_FALSE(iva->isEnabled());
    // "Salir" of the panel stores nothing and gives "Guardar" back.
    control<QPushButton>(w, "cmdGuardarAcopioSalir")->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(guardar->isEnabled());
    guardar->click();
    ASSERT_FALSE(panel->isHidden());

    for (const char* malo : {"0", "", "-5"}) {
        messages.shown.clear();
        sinIva->setText(QString::fromLatin1(malo));
        control<QPushButton>(w, "cmdGuardarAcopio")->click();
        ASSERT_EQ(messages.shown.size(), 1u) << malo;
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ingrese un importe válido"));
        EXPECT_FALSE(panel->isHidden());
    }
    sinIva->setText(QStringLiteral("1000"));
    emit sinIva->editingFinished();
    EXPECT_EQ(total->text(), QStringLiteral("1.210,00"));
    // TOTAL is what the invoice of type A stores, whose VAT comes from the type and the stockpile
    // product, not from the (locked) panel's choice.
    MainFunctions().setComboBoxConCero(iva, 0);
    w.calcularTotalAcopio();
    EXPECT_EQ(total->text(), QStringLiteral("1.210,00"));
    MainFunctions().setComboBox(iva, 1);

    messages.shown.clear();
    control<QPushButton>(w, "cmdGuardarAcopio")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("Se guardó la factura con su remito: A sin número del %1 por $ 1.210,00")
                                               .arg(formatDate(QDate::currentDate())));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt(), antes + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS(' ', f.fvtTipoAcopio, r.rfvPrecioUnitario * 1e0, r.rfvTotal * 1e0) FROM vel_facturaventa f "
                                    "JOIN vel_renglonfacventa r ON r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 0 "
                                    "WHERE f.fvtFacturaVentaId = (SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa)"))
                  .toString(),
              QStringLiteral("3 1000 1210"));
    // Cleared for the next note: the panel hidden, the plain note mode again.
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(MainFunctions().GetCboValor(control<QComboBox>(w, "cboRemito")), 0);
    EXPECT_EQ(sinIva->text(), QStringLiteral("0"));
}

// The network dies right after the note's save answered, as the window reads the stored invoice's
// number back: the invoice and its note are stored once, the window has already let them go and
// says they were stored; Guardar pressed again stores nothing more.
TEST_F(VentanaRemitos, AnInvoicedNoteStoredAsTheNetworkDiesIsStoredOnce)
{
    ASSERT_GT(TestDb::port(), 0);
    qvtest::Relay red(TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_remw"), QStringLiteral("clave"));
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    cargarPedido(w, pedido);
    ASSERT_EQ(w.remito()->getProductosCount(), 2);
    const auto facturas = [] { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt(); };
    const int antes = facturas();
    messages.shown.clear();
    // Every call is prepared again (its name goes over the network), so that the relay finds it.
    MainConnection().setStatementCacheLimit(1);
    red.cutBefore("getVentasFacturasById");
    control<QPushButton>(w, "cmdGuardar")->click();
    MainConnection().setStatementCacheLimit(Connection::DefaultStatementCacheLimit);
    ASSERT_EQ(facturas(), antes + 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, connectionLostAfterSaveMessage(QStringLiteral("la factura con su remito")));
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(facturas(), antes + 1);
}

// The stockpile panel's TOTAL is what the stockpile invoice stores: for a customer at 3 %
// perception, 1.000 net with 21 % VAT shows and stores 1.240,00.
TEST_F(VentanaRemitos, StockpilePanelTotalIncludesTheCustomersPerception)
{
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
    SessionSettings().MONTO_MIN_PERCEP = Currency(100);
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    cargarPedido(w, pedido);
    ASSERT_EQ(w.remito()->getProductosCount(), 2);
    MainFunctions().setComboBoxConCero(control<QComboBox>(w, "cboRemito"), 3);
    control<QPushButton>(w, "cmdGuardar")->click();
    auto* sinIva = control<QLineEdit>(w, "txtImpAcoSinIva");
    sinIva->setText(QStringLiteral("1000"));
    emit sinIva->editingFinished();
    EXPECT_EQ(control<QLineEdit>(w, "txtImpAcoTotal")->text(), QStringLiteral("1.240,00"));
    messages.shown.clear();
    control<QPushButton>(w, "cmdGuardarAcopio")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("Se guardó la factura con su remito: A sin número del %1 por $ 1.240,00")
                                               .arg(formatDate(QDate::currentDate())));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS(' ', fvtTotal * 1e0, fvtPercepImporte * 1e0) FROM vel_facturaventa "
                                    "WHERE fvtFacturaVentaId = (SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa)"))
                  .toString(),
              QStringLiteral("1240 30"));
    SessionSettings().MONTO_MIN_PERCEP = Currency();
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
}

// "Se facturará" is what each save stores, the customer's IIBB perception included, through the
// partials of one order: 3 of 4 units first (300 + 63 of VAT + 9 at 3 %), then the rest
// (1 x 100 + 2 x 50: 200 + 31,50 + 6).
TEST_F(VentanaRemitos, WhatWillBeInvoicedIncludesThePerceptionOnEachPartial)
{
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
    SessionSettings().MONTO_MIN_PERCEP = Currency(100);
    const int pedido = orden();
    struct Entrega {
        const char *primera, *segunda; // the A quantities typed, blank keeps the pending one
        const char *mostrado, *guardado;
    } entregas[] = {
        {"3", "0", "Se facturará (con impuestos): A 372,00", "372 9"},
        {"", "", "Se facturará (con impuestos): A 237,50", "237.5 6"},
    };
    for (const auto& e : entregas) {
        SCOPED_TRACE(e.mostrado);
        frmVentasRemitoVentas w;
        w.show();
        cargarPedido(w, pedido);
        clsAppVentasRemito* r = w.remito();
        ASSERT_EQ(r->getProductosCount(), 2);
        auto* grd = control<QTableView>(w, "grdProductos");
        const int colA = r->DeliveryLinesTable->fieldIndex(QStringLiteral("A"));
        if (*e.primera) grd->model()->setData(grd->model()->index(0, colA), QString::fromLatin1(e.primera));
        if (*e.segunda) grd->model()->setData(grd->model()->index(1, colA), QString::fromLatin1(e.segunda));
        EXPECT_EQ(control<QLabel>(w, "lblAFacturar")->text(), QString::fromUtf8(e.mostrado));
        const int antes = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt();
        messages.shown.clear();
        control<QPushButton>(w, "cmdGuardar")->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', fvtTotal * 1e0, fvtPercepImporte * 1e0)) "
                                        "FROM vel_facturaventa WHERE fvtFacturaVentaId > ?"),
                         {antes})
                      .toString(),
                  QString::fromLatin1(e.guardado));
    }
    SessionSettings().MONTO_MIN_PERCEP = Currency();
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
}

// A customer made in the customer form names no sale condition (the form has none): the invoice
// its order gives is stored and printed with the condition its account allows, "CONTADO" until
// the account is authorised, "CUENTA CORRIENTE" after; a customer's own condition is kept.
TEST_F(VentanaRemitos, TheInvoiceOfACustomerMadeInTheFormPrintsItsSaleCondition)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) VALUES (501, 'Rosario', '2000', 21)"));
    exec(QStringLiteral("ALTER TABLE vel_clientes AUTO_INCREMENT = 900")); // clear of the ids the other tests insert
    int cliente = 0;
    {
        frmClientesCargar f;
        f.vAccion = 1;
        f.show();
        control<QLineEdit>(f, "txtNombre")->setText(QStringLiteral("OBRAS DEL LITORAL"));
        auto* ident = control<QComboBox>(f, "cboIdentCliente");
        ident->setCurrentIndex(ident->findData(80));
        control<QLineEdit>(f, "txtCuit")->setText(QStringLiteral("20123456786"));
        control<QLineEdit>(f, "txtDir")->setText(QStringLiteral("Mitre 100"));
        auto* iva = control<QComboBox>(f, "cboCondIva");
        iva->setCurrentIndex(iva->findData(1));
        f.setCiudad(501);
        messages.shown.clear();
        control<QPushButton>(f, "cmdGuardar")->click();
        cliente = scalar(QStringLiteral("SELECT IFNULL(MAX(cliClienteId), 0) FROM vel_clientes WHERE cliNombre = 'OBRAS DEL LITORAL'")).toInt();
        ASSERT_GT(cliente, 0) << (messages.shown.empty() ? std::string() : messages.shown.back().text.toStdString());
    }
    struct Caso {
        const char* cuenta; // how the customer stands when its order is invoiced
        const char* forma;
    } casos[] = {
        {"UPDATE vel_clientes SET cvtCondicionVentaId = NULL WHERE cliClienteId = ?", "CONTADO"}, // as the form left it
        {"UPDATE vel_clientes SET cesClienteEstadoId = 2 WHERE cliClienteId = ?", "CUENTA CORRIENTE"},
        {"UPDATE vel_clientes SET cesClienteEstadoId = 1, cvtCondicionVentaId = 2 WHERE cliClienteId = ?", "CUENTA CORRIENTE"},
    };
    const qvtest::ShippedReports shipped;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        exec(QString::fromLatin1(c.cuenta), {cliente});
        const int pedido = orden(cliente);
        frmVentasRemitoVentas w;
        w.show();
        cargarPedido(w, pedido, cliente);
        ASSERT_EQ(w.remito()->getProductosCount(), 2);
        messages.shown.clear();
        control<QPushButton>(w, "cmdGuardar")->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        const int factura = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa WHERE cliClienteId = ?"), {cliente}).toInt();
        EXPECT_EQ(scalar(QStringLiteral("SELECT cv.cvtNombre FROM vel_facturaventa f JOIN vel_condicionventa cv USING (cvtCondicionVentaId) "
                                        "WHERE f.fvtFacturaVentaId = ?"),
                         {factura})
                      .toString(),
                  QString::fromLatin1(c.forma));
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasFactura.rpt"), {{QStringLiteral("intPedidoId"), factura}});
        const QRegularExpression forma(QStringLiteral("Forma de Pago:\\s+") + QString::fromLatin1(c.forma));
        EXPECT_TRUE(impreso.contains(forma)) << impreso.toStdString();
    }
}

TEST_F(VentanaRemitos, ProductEntryFindsByBarcodeSupplierCodeAndName)
{
    // A product with a barcode, a supplier's code, a price in list 1, VAT 21 % and stock.
    exec(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdBarcode, prdPrecio, eprEstadoProductoId) "
                        "VALUES ('CB', 12, 'CABLE UNIPOLAR 2X1', '7790000000012', 80, 1)"));
    const int prod = scalar(QStringLiteral("SELECT MAX(prdProductoId) FROM vel_productos")).toInt();
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (?, 1)"), {prod});
    exec(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('CABLES DEL SUR')"));
    exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor) "
                        "SELECT ?, MAX(proProveedorId), 'CAB-77' FROM vel_proveedores"),
         {prod});
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (1, ?, 100)"), {prod});
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, 1, 9)"), {prod});

    frmVentasRemitoVentas w;
    w.show();
    control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(kCliente));
    w.txtCodigoCli_LostFocus();                                          // the customer's list 1
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTipoDoc"), 1);
    auto* cod = control<QLineEdit>(w, "txtCod");
    auto* nombre = control<QLineEdit>(w, "txtProd");
    auto* precio = control<QLineEdit>(w, "TXTPRECIOU");
    auto* disp = control<QLineEdit>(w, "txtCantDESC");
    auto* lista = control<QListWidget>(w, "cboProd");
    auto* prv = control<QLineEdit>(w, "txtCodPrv");

    // Barcode: name, code and the list's price; the stock box is left alone.
    control<QLineEdit>(w, "txtCantProd")->setText(QStringLiteral("2"));
    control<QLineEdit>(w, "txtBarCode")->setText(QStringLiteral("7790000000012"));
    w.txtBarCode_LostFocus();
    EXPECT_EQ(w.property("ProductoId").toInt(), prod);
    EXPECT_EQ(nombre->text(), QStringLiteral("CABLE UNIPOLAR 2X1"));
    EXPECT_EQ(cod->text(), scalar(QStringLiteral("SELECT fnProductoCodigo('CB', 12)")).toString());
    EXPECT_EQ(precio->text(), QStringLiteral("100,00"));
    EXPECT_EQ(disp->text(), QStringLiteral("0"));
    EXPECT_EQ(CDbl(control<QLineEdit>(w, "TXTSUBTOTAL")->text()), 200);
    EXPECT_EQ(control<QLineEdit>(w, "TXTTOTAL")->text(), QStringLiteral("242,00"));

    // The name list: by supplier code from two characters, by up to three words of the name
    // from four characters; four words leave the list as it was.
    struct Caso {
        QLineEdit* box;
        const char* texto;
        int items;
    };
    const Caso casos[] = {{prv, "C", 0}, {prv, "CAB", 1}, {prv, "XX", 0}, {nombre, "cab", 0}, {nombre, "cable+2x1", 1},
                          {nombre, "cable+3x1", 0}, {nombre, "unip", 1}, {nombre, "a+b+c+d", 1}};
    for (const Caso& c : casos) {
        if (c.items == 0) lista->clear();
        c.box->setText(QString::fromLatin1(c.texto));
        if (c.box == prv) w.txtCodPrv_KeyUp();
        else w.txtProd_KeyUp(Qt::Key_A);
        ASSERT_EQ(lista->count(), c.items) << c.texto;
        EXPECT_EQ(lista->isHidden(), c.items == 0) << c.texto;
        if (c.items) {
            EXPECT_EQ(lista->item(0)->data(Qt::UserRole).toInt(), prod) << c.texto;
        }
    }

    // A click loads the product: code in display form, the list's price, the stock.
    cod->clear();
    lista->setCurrentRow(0);
    EXPECT_EQ(cod->text(), QStringLiteral("CB0012"));
    EXPECT_EQ(precio->text(), QStringLiteral("100,00"));
    EXPECT_EQ(CDbl(disp->text()), 9);
    // Without a list a click prices it 0 and a double click keeps the product's own price.
    control<QComboBox>(w, "cboLista")->setCurrentIndex(-1);
    lista->setCurrentRow(-1);
    EXPECT_EQ(w.property("ProductoId").toInt(), -1);
    lista->setCurrentRow(0);
    EXPECT_EQ(precio->text(), QStringLiteral("0"));
    nombre->clear();
    w.cboProd_DblClick();
    EXPECT_EQ(precio->text(), QStringLiteral("80,00"));
    EXPECT_EQ(nombre->text(), QStringLiteral("CABLE UNIPOLAR 2X1"));
    EXPECT_TRUE(lista->isHidden());
    EXPECT_EQ(w.property("ProductoId").toInt(), prod);

    // Entering the list again starts from the item after the one taken last, then wraps.
    exec(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, eprEstadoProductoId) "
                        "VALUES ('CB', 13, 'CABLE UNIPOLAR 4X1', 90, 1)"));
    nombre->setText(QStringLiteral("cable+unipolar"));
    w.txtProd_KeyUp(Qt::Key_A);
    ASSERT_EQ(lista->count(), 2);
    QStringList tomados;
    for (int k = 0; k < 3; ++k) {
        QFocusEvent entra(QEvent::FocusIn, Qt::OtherFocusReason), sale(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(lista, &entra);
        QApplication::sendEvent(lista, &sale);
        tomados << nombre->text();
    }
    EXPECT_EQ(tomados, (QStringList{QStringLiteral("CABLE UNIPOLAR 2X1"), QStringLiteral("CABLE UNIPOLAR 4X1"),
                                    QStringLiteral("CABLE UNIPOLAR 2X1")}));
    EXPECT_TRUE(lista->isHidden());
}

TEST_F(VentanaRemitos, SavingWithoutLinesIsRefused)
{
    frmVentasRemitoVentas w;
    w.show();
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTransporte"), 2);
    MainFunctions().setComboBox(control<QComboBox>(w, "cboVendedor"), 1);
    w.cmdGuardar_Click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe ingresar un artículo al remito"));
}

TEST_F(VentanaRemitos, StoredNoteOpenedToModifySaysItIsNotChangedAndStoresNothing)
{
    const int pedido = orden();
    int remito = 0;
    {
        frmVentasRemitoVentas w;
        w.show();
        cargarPedido(w, pedido);
        control<QPushButton>(w, "cmdGuardar")->click();
        remito = scalar(QStringLiteral("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa WHERE cliClienteId = ?"), {kCliente}).toInt();
    }
    ASSERT_GT(remito, 0);
    const int facturas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt();
    frmVentasRemitoVentas w;
    w.vAccion = 2;
    w.intRemitoId = remito;
    w.show();
    EXPECT_FALSE(control<QWidget>(w, "Frame1")->isEnabled());
    messages.shown.clear();
    control<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Un remito ya guardado no se puede modificar: para cambiarlo, elimínelo y genere uno nuevo."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt(), facturas);
}

TEST_F(VentanaRemitos, NumberingProposesFirstAndStoresOnTheSecondPress)
{
    orden();
    exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, tpfTipoFacturaId, sucSucursalId) "
                        "VALUES (CURDATE(), 1, ?, 1, 1)"),
         {kCliente});
    const int remito = scalar(QStringLiteral("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa")).toInt();
    frmVentasSetNroRemito w;
    w.setProperty("tpfTipoFacturaId", 1);
    w.setProperty("intFacID", remito);
    w.show();
    EXPECT_EQ(MainFunctions().GetCboValor(control<QComboBox>(w, "cboPuntoVta")), 31);
    EXPECT_EQ(w.tipoPuntoVenta(), 1);
    auto* nro = control<QLineEdit>(w, "txtNro");
    EXPECT_EQ(nro->text(), QStringLiteral("0"));
    const qint64 esperado = scalar(QStringLiteral("SELECT IFNULL(MAX(rmvNroFactura), 0) + 1 FROM vel_remitoventa WHERE pvtPuntoVentaId = 31")).toLongLong();
    w.Command2_Click();
    EXPECT_EQ(nro->text(), QStringLiteral("%1").arg(esperado, 8, 10, QLatin1Char('0')));
    EXPECT_FALSE(w.bolImprime());
    nro->setText(QStringLiteral("abc"));                              // not a number: refused, nothing stored
    w.Command2_Click();
    EXPECT_FALSE(w.bolImprime());
    nro->setText(QStringLiteral("%1").arg(esperado, 8, 10, QLatin1Char('0')));
    w.Command2_Click();
    EXPECT_TRUE(w.bolImprime());
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvNroFactura FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {remito}).toLongLong(), esperado);
}

TEST_F(VentanaRemitos, PackageTypesAreAddedAndTheDialogStaysReady)
{
    frmVentasCargarBultoRemito w;
    w.show();
    auto* descrip = control<QLineEdit>(w, "bulDescrip");
    descrip->setText(QStringLiteral("   "));
    EXPECT_FALSE(w.cmdGuardar_Click());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo DESCRIPCIÓN es obligatorio"));
    descrip->setText(QStringLiteral("CAJÓN \"GRANDE\""));
    EXPECT_TRUE(w.cmdGuardar_Click());
    EXPECT_TRUE(descrip->text().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_bultos WHERE bulDescrip = ?"), {QStringLiteral("CAJÓN \"GRANDE\"")}).toInt(), 1);
}

TEST_F(VentanaRemitos, LoadedOrdersShowTheirChargesAndWhatWillBeStored)
{
    // A 10 % exempt freight charge of the customer: shown on load, before any edit.
    exec(QStringLiteral("INSERT INTO vel_cargosfijos (carCagoFijoId, carDescripcion, impImpuestoId) VALUES (71, 'FLETE', NULL)"));
    exec(QStringLiteral("INSERT INTO vel_clientecargosfijos (cliClienteId, carCagoFijoId, cliAlicuota) VALUES (?, 71, 10)"), {kCliente});
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    cargarPedido(w, pedido);
    clsAppVentasRemito* r = w.remito();
    ASSERT_EQ(r->InvoiceTypeTotalsTable->RecordCount(), 1);
    EXPECT_EQ(CCur(r->InvoiceTypeTotalsTable->at(0, r->InvoiceTypeTotalsTable->fieldIndex(QStringLiteral("Cargos Fijos")))), Currency(50));
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(550)); // 4 x 100 + 2 x 50, and 10 %
    // The invoice stores the lines with their VAT (484 + 110,50) and the charge (50).
    EXPECT_EQ(control<QLabel>(w, "lblAFacturar")->text(), QStringLiteral("Se facturará (con impuestos): A 644,50"));

    // A line left without a price under its letter is refused by name; nothing is stored.
    auto* grd = control<QTableView>(w, "grdProductos");
    const int precio = r->DeliveryLinesTable->fieldIndex(QStringLiteral("Precio C/Dto"));
    r->DeliveryLinesTable->Move(1);
    grd->model()->setData(grd->model()->index(1, precio), QStringLiteral("0"));
    messages.shown.clear();
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt();
    w.cmdGuardar_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("El renglón 2 (ZZ0002 - VARIOS IVA 10,5%) no tiene precio en la factura \"A\"")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt(), antes);
    exec(QStringLiteral("DELETE FROM vel_clientecargosfijos WHERE carCagoFijoId = 71"));
    exec(QStringLiteral("DELETE FROM vel_cargosfijos WHERE carCagoFijoId = 71"));
}

// "MIXTO" with 30 % of the price under A and the rest under X: a quantity typed under one letter
// is the line's, under every letter with a share of the price. An order of 4 with "2" typed under
// X bills A 2 x 30 and X 2 x 70 (it billed A 4 x 30 and X 2 x 70, 314,60 for goods of 484,00) and
// sends 2 units.
TEST_F(VentanaRemitos, UnderSeveralLettersATypedQuantityGoesToEveryLetterWithAShare)
{
    exec(QStringLiteral("UPDATE vel_productos SET prdPorc = 30 WHERE prdProductoId = 1"));
    const int pedido = orden(kCliente, false);
    frmVentasRemitoVentas w;
    w.show();
    control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(kCliente));
    w.txtCodigoCli_LostFocus();
    w.Command2_Click();
    auto* pedidos = control<QListWidget>(w, "lstPedidos");
    for (int k = 0; k < pedidos->count(); ++k)
        pedidos->item(k)->setCheckState(pedidos->item(k)->data(Qt::UserRole).toInt() == pedido ? Qt::Checked : Qt::Unchecked);
    ASSERT_EQ(control<QComboBox>(w, "cboTipoDoc")->currentText(), QStringLiteral("MIXTO"));
    w.Command4_Click();
    clsAppVentasRemito* r = w.remito();
    Recordset& rs = *r->DeliveryLinesTable;
    const int a = rs.fieldIndex(QStringLiteral("A")), x = rs.fieldIndex(QStringLiteral("X"));
    ASSERT_GE(a, 0);
    ASSERT_GE(x, 0);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(CDbl(rs.at(0, a)), 4);
    EXPECT_EQ(CDbl(rs.at(0, x)), 4);
    EXPECT_EQ(CStr(rs.at(0, rs.fieldIndex(QStringLiteral("precioA")))), QStringLiteral("30,00"));
    EXPECT_EQ(CStr(rs.at(0, rs.fieldIndex(QStringLiteral("precioX")))), QStringLiteral("70,00"));
    auto* grd = control<QTableView>(w, "grdProductos");
    rs.Move(0);
    messages.shown.clear();
    ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(0, x), QStringLiteral("2")));
    asentar();
    EXPECT_EQ(CDbl(rs.at(0, x)), 2);
    EXPECT_EQ(CDbl(rs.at(0, a)), 2) << messages.said();
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(60));
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("X")), Currency(140));
    ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(0, x), QStringLiteral("3x")));
    asentar();
    ASSERT_EQ(messages.shown.size(), 1u); // refused with a message, both letters keep 2
    EXPECT_EQ(CDbl(rs.at(0, x)), 2);
    EXPECT_EQ(CDbl(rs.at(0, a)), 2);

    const int antes = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt();
    messages.shown.clear();
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(f.tpfTipoFacturaId, ' ', r.rfvCantidad, ' ', r.rfvPrecioUnitario) "
                                    "ORDER BY f.tpfTipoFacturaId SEPARATOR ' / ') FROM vel_facturaventa f "
                                    "JOIN vel_renglonfacventa r ON r.fvtFacturaVentaId = f.fvtFacturaVentaId WHERE f.fvtFacturaVentaId > ?"),
                     {antes}).toString(),
              QStringLiteral("1 2.0000 30.0000 / 4 2.0000 70.0000")) << messages.said();
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = 1"),
                          {pedido})),
              Currency(2));
    exec(QStringLiteral("UPDATE vel_productos SET prdPorc = 0 WHERE prdProductoId = 1"));
}

// "MIXTO" with 30 % of the price under A and the rest under X, typed and clicked as a clerk: the
// X invoice bills its share as "Nueva Factura" bills a letter X, with no taxes (X carries none),
// and stores and prints the unit price beside the amount it gives: 4 x 70,00 = 280,00 (it stored
// and printed 70,00 beside 338,80, the amount with VAT). The A invoice bills 4 x 30,00 plus VAT,
// its "PU C/Dto." the net price with VAT (36,30), as "Nueva Factura" stores an A line.
TEST_F(VentanaRemitos, MixedLettersStoreAndPrintXsUnitPriceBesideItsAmount)
{
    exec(QStringLiteral("UPDATE vel_productos SET prdPorc = 30 WHERE prdProductoId = 1"));
    const int pedido = orden(kCliente, false);
    const int antes = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt();
    {
        frmVentasRemitoVentas w;
        w.show();
        QApplication::setActiveWindow(&w);
        qvtest::typeIntoBox(control<QLineEdit>(w, "txtCodigoCli"), QString::number(kCliente));
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        auto* pedidos = control<QListWidget>(w, "lstPedidos");
        for (int k = 0; k < pedidos->count(); ++k)
            pedidos->item(k)->setCheckState(pedidos->item(k)->data(Qt::UserRole).toInt() == pedido ? Qt::Checked : Qt::Unchecked);
        ASSERT_EQ(control<QComboBox>(w, "cboTipoDoc")->currentText(), QStringLiteral("MIXTO"));
        QTest::mouseClick(control<QPushButton>(w, "Command4"), Qt::LeftButton);
        // The window's total under X is the amount the X invoice stores.
        EXPECT_EQ(w.remito()->getTotalByTipo(QStringLiteral("X")), Currency(280));
        messages.shown.clear();
        QTest::mouseClick(control<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        asentar();
    }
    auto linea = [&](int tipo) {
        return scalar(QStringLiteral("SELECT CONCAT_WS('|', r.rfvPRECIODTOBONIVA * 1e0, r.rfvSubTotal * 1e0, r.rfvTotal * 1e0) "
                                     "FROM vel_facturaventa f JOIN vel_renglonfacventa r "
                                     "ON r.fvtFacturaVentaId = f.fvtFacturaVentaId WHERE f.fvtFacturaVentaId > ? AND f.tpfTipoFacturaId = ?"),
                      {antes, tipo})
            .toString();
    };
    EXPECT_EQ(linea(1), QStringLiteral("36.3|120|145.2")) << messages.said();
    EXPECT_EQ(linea(4), QStringLiteral("70|280|280")) << messages.said();
    const int x = scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId > ? AND tpfTipoFacturaId = 4"),
                         {antes}).toInt();
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {x})), Currency(280));
    const qvtest::ShippedReports shipped;
    const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasFacturaB.rpt"), {{QStringLiteral("intPedidoId"), x}});
    const QStringList palabras =
        impreso.split(QLatin1Char('\n')).filter(QStringLiteral("VARIOS IVA 21%")).value(0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_TRUE(palabras.contains(QStringLiteral("70,00")) && palabras.contains(QStringLiteral("280,00"))) << impreso.toStdString();
    // "Nueva Factura" bills that unit price of a letter X alike: no taxes on it.
    clsAppVentasFactura nueva;
    Currency setenta(70);
    EXPECT_EQ(nueva.getPrecioConImpProducto(4, 1, setenta), Currency(70));
    exec(QStringLiteral("UPDATE vel_productos SET prdPorc = 0 WHERE prdProductoId = 1"));
}

// The package line: an empty package, a blank or zero quantity and, with a packing unit chosen, a
// blank or zero unit quantity are each refused with their message and store nothing (a unit line
// of quantity 0 used to be stored); a line that passes empties the combos and sets the boxes to 0.
TEST_F(VentanaRemitos, APackageLineNeedsItsQuantitiesAndLeavesTheBoxesReady)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_bultos (bulBultoId, bulDescrip) VALUES (71, 'CAJA')"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_unidadempaque (uemUnidadEmpaqueId, uemDescrip) VALUES (72, 'DOCENA')"));
    frmVentasRemitoVentas w;
    w.show();
    QApplication::setActiveWindow(&w);
    control<QTabBar>(w, "tb")->setCurrentIndex(1); // "Empaques"
    for (QWidget* p = control<QLineEdit>(w, "txtCant"); p; p = p->parentWidget()) p->setEnabled(true);
    auto* bultos = control<QComboBox>(w, "cboBultos");
    auto* unidad = control<QComboBox>(w, "cboUnidadEmpaque");
    auto* cant = control<QLineEdit>(w, "txtCant");
    auto* cantUnidad = control<QLineEdit>(w, "txtCantUnidad");
    auto lineas = [&] { return w.remito()->PackageLinesTable->RecordCount(); };
    struct Caso {
        int bulto, unidad;
        const char *cant, *cantUnidad, *mensaje;
        QLineEdit* foco;
    } casos[] = {
        {0, 0, "2", "", "El campo empaque es obligatorio", nullptr},
        {71, 0, "", "", "El campo CANTIDAD es obligatorio", cant},
        {71, 0, "0", "", "El campo CANTIDAD es obligatorio", cant},
        {71, 72, "2", "", "El campo CANTIDAD UNIDAD es obligatorio", cantUnidad},
        {71, 72, "2", "0", "El campo CANTIDAD UNIDAD es obligatorio", cantUnidad},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        bultos->setCurrentIndex(bultos->findData(c.bulto));
        if (c.bulto == 0) bultos->setEditText(QString());
        unidad->setCurrentIndex(unidad->findData(c.unidad));
        cant->setText(QString::fromLatin1(c.cant));
        cantUnidad->setText(QString::fromLatin1(c.cantUnidad));
        messages.shown.clear();
        w.cmdAgrContac_Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(lineas(), 0);
        if (c.foco) EXPECT_TRUE(c.foco->hasFocus());
    }
    // Two boxes of two dozens: stored with its unit, then every box ready for the next line.
    bultos->setCurrentIndex(bultos->findData(71));
    unidad->setCurrentIndex(unidad->findData(72));
    cant->setText(QStringLiteral("2"));
    cantUnidad->setText(QStringLiteral("2"));
    messages.shown.clear();
    w.cmdAgrContac_Click();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(lineas(), 1);
    const Recordset& p = *w.remito()->PackageLinesTable;
    EXPECT_EQ(p.at(0, p.fieldIndex(QStringLiteral("CantidadUnidad"))).toDouble(), 2.0);
    EXPECT_EQ(p.at(0, p.fieldIndex(QStringLiteral("uemUnidadEmpaqueId"))).toInt(), 72);
    EXPECT_EQ(p.at(0, p.fieldIndex(QStringLiteral("Descripcion"))).toString(), QStringLiteral("2  CAJA 2 DOCENA"));
    EXPECT_EQ(bultos->currentIndex(), -1);
    EXPECT_EQ(bultos->currentText(), QString());
    EXPECT_EQ(unidad->currentIndex(), -1);
    EXPECT_EQ(cant->text(), QStringLiteral("0"));
    EXPECT_EQ(cantUnidad->text(), QStringLiteral("0"));
    EXPECT_TRUE(cant->hasFocus());
    // The boxes as the reset left them are refused: no second line of 0.
    bultos->setCurrentIndex(bultos->findData(71));
    w.cmdAgrContac_Click();
    EXPECT_EQ(lineas(), 1);
}

// Enter in the lines grid moves to the next line; the grid's amounts are all grouped.
TEST_F(VentanaRemitos, EnterInTheLinesGridMovesToTheNextLine)
{
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    cargarPedido(w, pedido);
    auto* grd = control<QTableView>(w, "grdProductos");
    ASSERT_EQ(grd->model()->rowCount(), 2);
    grd->setFocus();
    grd->setCurrentIndex(grd->model()->index(0, 5));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(grd, &enter);
    EXPECT_EQ(grd->currentIndex().row(), 1);
    EXPECT_EQ(grd->currentIndex().column(), 5);
    EXPECT_EQ(w.remito()->DeliveryLinesTable->AbsolutePosition(), 1);
    // Prices and discounts read as the grouped totals beside them.
    const Recordset& rs = *w.remito()->DeliveryLinesTable;
    auto shown = [&](const char* f) { return grd->model()->index(0, rs.fieldIndex(QLatin1String(f))).data().toString(); };
    EXPECT_EQ(shown("Precio"), QStringLiteral("100,00"));
    EXPECT_EQ(shown("Dto."), QStringLiteral("0,00"));
    EXPECT_EQ(shown("Precio C/Dto"), QStringLiteral("100,00"));
    EXPECT_EQ(shown("TOTAL"), QStringLiteral("400,00"));
}

// The product-code box: a code's characters are typed, any other character is dropped, Tab
// leaves the box (and loads the code), Escape goes to Guardar.
TEST_F(VentanaRemitos, TheCodeBoxTakesACodesCharactersAndEscapeGoesToGuardar)
{
    frmVentasRemitoVentas w;
    w.show();
    QApplication::setActiveWindow(&w);
    auto* cod = control<QLineEdit>(w, "txtCod");
    for (QWidget* p = cod; p; p = p->parentWidget()) p->setEnabled(true);
    cod->setFocus();
    cod->clear();
    for (const char* t : {"a", "Z", "7", "[", "_", ".", "-", " ", "ñ", "+", "*"}) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(t));
        QApplication::sendEvent(cod, &k);
    }
    EXPECT_EQ(cod->text(), QStringLiteral("aZ7[_"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(cod, &esc);
    EXPECT_TRUE(control<QPushButton>(w, "cmdGuardar")->hasFocus());
}

// The product name list chosen with the mouse: a single click on a found product chooses it (a
// click makes the item current before it selects it), as the arrow keys do.
TEST_F(VentanaRemitos, ASingleClickOnAFoundProductChoosesIt)
{
    exec(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, eprEstadoProductoId) VALUES "
                        "('TC', 21, 'TORNILLO CHAPA 8', 10, 1), ('TC', 22, 'TORNILLO CHAPA 10', 12, 1)"));
    const int primero = scalar(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdCodigo = 'TC' AND prdNroCodigo = 21")).toInt();
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (1, ?, 15), (1, ?, 18)"),
         {primero, primero + 1});
    frmVentasRemitoVentas w;
    w.resize(1366, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(kCliente));
    w.txtCodigoCli_LostFocus(); // the customer's list 1
    auto* nombre = control<QLineEdit>(w, "txtProd");
    auto* lista = control<QListWidget>(w, "cboProd");
    auto* cod = control<QLineEdit>(w, "txtCod");
    auto* precio = control<QLineEdit>(w, "TXTPRECIOU");
    nombre->setText(QStringLiteral("tornillo+chapa"));
    w.txtProd_KeyUp(Qt::Key_A);
    ASSERT_EQ(lista->count(), 2);
    asentar();
    const QString codigo2 = lista->item(1)->text().contains(QStringLiteral("10")) ? QStringLiteral("TC0022") : QStringLiteral("TC0021");
    const int id2 = lista->item(1)->data(Qt::UserRole).toInt();
    // The list entered first (its first item taken on entering), then the second item clicked.
    lista->setFocus();
    asentar();
    clic(lista, 1);
    EXPECT_EQ(w.property("ProductoId").toInt(), id2);
    EXPECT_EQ(cod->text(), codigo2);
    EXPECT_EQ(precio->text(), id2 == primero ? QStringLiteral("15,00") : QStringLiteral("18,00"));
    // Back to the first one with a click, then to the second with the arrow key.
    clic(lista, 0);
    EXPECT_EQ(w.property("ProductoId").toInt(), lista->item(0)->data(Qt::UserRole).toInt());
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(w.property("ProductoId").toInt(), id2);
    EXPECT_EQ(cod->text(), codigo2);
}

// A letter column's quantity is a whole number of units: "2.5" or "2,5" typed into the cell is
// refused in words and the cell keeps its value (the order's 4, not 25); a whole number passes
// and is what the save invoices and sends. The entry frame's "Cant." box takes whole units only.
TEST_F(VentanaRemitos, ALetterQuantityAndTheCantBoxTakeWholeUnitsOnly)
{
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    cargarPedido(w, pedido);
    clsAppVentasRemito* r = w.remito();
    Recordset& rs = *r->DeliveryLinesTable;
    const int a = rs.fieldIndex(QStringLiteral("A"));
    auto* grd = control<QTableView>(w, "grdProductos");
    ASSERT_EQ(CDbl(rs.at(0, a)), 4);
    for (const char* malo : {"2.5", "2,5", "1.5"}) {
        SCOPED_TRACE(malo);
        messages.shown.clear();
        ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(0, a), QString::fromLatin1(malo)));
        asentar();
        EXPECT_EQ(messages.said(), "A: ingrese un número entero");
        EXPECT_EQ(CDbl(rs.at(0, a)), 4);
        EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(500));
    }
    grd->closePersistentEditor(grd->model()->index(0, a));
    ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(0, a), QStringLiteral("3")));
    EXPECT_EQ(CDbl(rs.at(0, a)), 3);
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(400));

    // "Cant.": the decimal comma is refused as it is typed; a fraction in the box adds no line.
    auto* cant = control<QLineEdit>(w, "txtCantProd");
    QApplication::setActiveWindow(&w);
    cant->setFocus();
    cant->clear();
    messages.shown.clear();
    QTest::keyClicks(cant, QStringLiteral("2,5"));
    asentar();
    EXPECT_FALSE(cant->text().contains(QLatin1Char(',')));
    EXPECT_EQ(messages.said(), "Cantidad: ingrese un número entero");
    control<QLineEdit>(w, "txtCod")->setText(scalar(QStringLiteral("SELECT fnProductoCodigo(prdCodigo, prdNroCodigo) FROM vel_productos "
                                                                   "WHERE prdProductoId = 2")).toString());
    w.txtCod_LostFocus();
    ASSERT_EQ(w.property("ProductoId").toInt(), 2);
    cant->setText(QStringLiteral("2,5"));
    messages.shown.clear();
    w.Command1_Click();
    EXPECT_EQ(messages.said(), "Cantidad: ingrese un número entero");
    EXPECT_EQ(rs.RecordCount(), 2);

    cant->setText(QStringLiteral("0"));
    // The number of packages is a count too: a fraction stores nothing.
    const int facturas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt();
    control<QLineEdit>(w, "txtBultos")->setText(QStringLiteral("2,5"));
    messages.shown.clear();
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.said(), "Bultos: ingrese un número entero");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), facturas);
    control<QLineEdit>(w, "txtBultos")->setText(QStringLiteral("2"));
    messages.shown.clear();
    control<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvCantidadBultos FROM vel_remitoventa WHERE fvtFacturaVentaId = "
                                    "(SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa)")).toInt(),
              2);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = 1"),
                          {pedido})),
              Currency(3));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(rfvCantidad) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = "
                                         "(SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa) AND prdProductoId = 1"))),
              Currency(3));
}

// The customer by name and by the keys: three letters fill the name list, Down enters it and
// takes its first customer, the arrows take each customer they reach, Enter keeps the one taken
// and hides the list; a click and a double click take theirs. A customer without a seller leaves
// the seller to be chosen. F1 in the code box opens the customer search; Enter and the right arrow
// move to the next control, the left arrow to the one before. A seller typed that is not in the
// list is not kept on screen.
TEST_F(VentanaRemitos, TheCustomerIsChosenByNameByTheSearchAndWithTheKeys)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                        "VALUES (52, 'CORRALON SUR', 1, 80, NULL, 1, 2, 1, 1, 3)"));
    frmVentasRemitoVentas w;
    w.resize(1366, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    auto* codigo = control<QLineEdit>(w, "txtCodigoCli");
    auto* nombre = control<QLineEdit>(w, "txtCliente");
    auto* lista = control<QListWidget>(w, "cboCliente");
    auto* vendedor = control<QComboBox>(w, "cboVendedor");
    auto* tipo = control<QComboBox>(w, "cboTipoDoc");

    nombre->setFocus();
    QTest::keyClicks(nombre, QStringLiteral("CO"));
    EXPECT_TRUE(lista->isHidden()); // two letters search nothing
    QTest::keyClicks(nombre, QStringLiteral("RRALON"));
    ASSERT_FALSE(lista->isHidden());
    ASSERT_EQ(lista->count(), 2);
    ASSERT_EQ(lista->item(0)->text(), QStringLiteral("CORRALON NORTE"));
    asentar();

    QTest::keyClick(nombre, Qt::Key_Down);
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(w.ClienteID(), kCliente);
    EXPECT_EQ(codigo->text(), QString::number(kCliente));
    EXPECT_EQ(vendedor->currentData().toInt(), 1);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("MIXTO"));
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(w.ClienteID(), 52);
    EXPECT_EQ(nombre->text(), QStringLiteral("CORRALON SUR"));
    EXPECT_EQ(vendedor->currentIndex(), -1); // not the last customer's seller
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(lista->isHidden());
    EXPECT_TRUE(nombre->hasFocus());
    EXPECT_EQ(w.ClienteID(), 52);

    // The mouse: a click takes its customer, a double click takes it and hides the list.
    nombre->selectAll();
    QTest::keyClicks(nombre, QStringLiteral("CORRALON"));
    ASSERT_FALSE(lista->isHidden());
    asentar();
    clic(lista, 0);
    EXPECT_EQ(w.ClienteID(), kCliente);
    EXPECT_EQ(codigo->text(), QString::number(kCliente));
    clic(lista, 1, true);
    EXPECT_EQ(w.ClienteID(), 52);
    EXPECT_TRUE(lista->isHidden());

    // F1 in the code box: the customer search in its mode 8; its customer is the window's.
    registerWindowClass<frmClientesBuscar>(QStringLiteral("frmClientesBuscar"));
    QList<int> modos;
    WindowRegistry::instance().setModalRunner([&](QWidget* s) {
        modos << s->property("vAccion").toInt();
        s->setProperty("ClienteID", kCliente);
    });
    codigo->setFocus();
    QTest::keyClick(codigo, Qt::Key_F1);
    WindowRegistry::instance().setModalRunner({});
    EXPECT_EQ(modos, QList<int>{8});
    EXPECT_EQ(w.ClienteID(), kCliente);
    EXPECT_EQ(nombre->text(), QStringLiteral("CORRALON NORTE"));

    // Enter and the right arrow go on, the left arrow back.
    codigo->setFocus();
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(nombre->hasFocus());
    QTest::keyClick(nombre, Qt::Key_Left);
    EXPECT_TRUE(codigo->hasFocus());
    QTest::keyClick(codigo, Qt::Key_Right);
    EXPECT_TRUE(nombre->hasFocus());
    EXPECT_EQ(w.ClienteID(), kCliente);

    // A typed seller that names no seller is emptied on leaving the box: the save then asks for one.
    ASSERT_EQ(vendedor->currentData().toInt(), 1);
    vendedor->setFocus();
    vendedor->lineEdit()->selectAll();
    QTest::keyClicks(vendedor, QStringLiteral("ZZZ"));
    ASSERT_EQ(vendedor->currentText(), QStringLiteral("ZZZ"));
    // Tab closes the list the typing dropped down (it matched nothing), then leaves the box.
    if (QCompleter* c = vendedor->completer()) c->popup()->hide();
    control<QLineEdit>(w, "txtBoni")->setFocus();
    asentar();
    EXPECT_EQ(vendedor->currentIndex(), -1);
    EXPECT_TRUE(vendedor->currentText().isEmpty());
}

// "Cant. de Bultos" typed as a clerk types it, "2,5" key by key (the keys behind the refused comma
// go to its message): the entry is refused whole, the box keeps its 0 (never the 2 typed before the
// comma), and "Guardar" takes it as shown, never refusing it again. The clerk's next entry, select-all and keys or Backspace and keys, is
// judged afresh: "Guardar" says only what it stored, and the note stores it.
TEST_F(VentanaRemitos, ARefusedCountIsForgottenByTheNextEntry)
{
    const struct {
        const char* how;
        std::function<void(QLineEdit*)> next;
        int stored;
    } casos[] = {
        {"select-all and 4", [](QLineEdit* b) { b->selectAll(); QTest::keyClicks(b, QStringLiteral("4")); }, 4},
        {"Backspace and 3",
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_End);
             QTest::keyClick(b, Qt::Key_Backspace);
             QTest::keyClicks(b, QStringLiteral("3"));
         },
         3},
        {"nothing: the 0 it shows", [](QLineEdit*) {}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.how);
        frmVentasRemitoVentas w;
        w.show();
        cargarPedido(w, orden(kCliente, false));
        ASSERT_EQ(w.remito()->getProductosCount(), 1);
        auto* bultos = control<QLineEdit>(w, "txtBultos");
        ASSERT_EQ(bultos->text(), QStringLiteral("0"));
        QApplication::setActiveWindow(&w);
        bultos->setFocus(Qt::TabFocusReason);
        asentar();
        bultos->selectAll();
        messages.shown.clear();
        qvtest::typeKeysUntilAMessage(bultos, QStringLiteral("2,5"), messages);
        asentar();
        EXPECT_EQ(messages.said(), "Bultos: ingrese un número entero");
        EXPECT_EQ(bultos->text(), QStringLiteral("0")); // the entry refused whole, never 2
        c.next(bultos);
        messages.shown.clear();
        const int facturas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt();
        QTest::mouseClick(control<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        asentar();
        ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Se guardó la factura con su remito"))) << messages.said();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), facturas + 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT rmvCantidadBultos FROM vel_remitoventa WHERE fvtFacturaVentaId = "
                                        "(SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa)")).toInt(),
                  c.stored);
    }
}
