// A product with two or more taxes (its VAT and an internal tax of letter A) is priced with them
// as the invoice bills one unit of it, each rate on the net, on every road: the program's and the
// server's computations against the invoice's own tax rows, the typed price with taxes back to
// the net, the price-list rows and the upgrade of rows stored compounded.
#include "BoxTyping.h"
#include "PricesFixture.h"
#include "ReportCheck.h"
#include "core/Numbers.h"
#include "app/AllWindows.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "products/clsAppStockProducto.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/invoices/frmVentasCargarFactura.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/entry/OrderLineMath.h"
#include "stock/prices/clsAppStockActualizarPrecios.h"
#include "switchboards/clsAppVentasTablero.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace qv;
using namespace pricestest;

namespace {

Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

class Impuestos : public ::testing::Test {
protected:
    void SetUp() override
    {
        antes = SessionSettings();
        antesUsuario = CurrentUser();
        w = makeWorld();
        interno = scalar("SELECT impImpuestoId FROM vel_impuestos WHERE impEsIva = 0 AND impAlicuota = 8 LIMIT 1").toInt();
        ASSERT_GT(interno, 0);
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM vel_tipofacturaimpuesto WHERE tpfTipoFacturaId = 1 AND impImpuestoId = ?",
                         {interno}).toInt(), 1);
        // A 3 % tax of letter A, for a product with three rates.
        tasa3 = insert("INSERT INTO vel_impuestos (impDesc, impAlicuota, impEsIva) VALUES ('TASA 3%', 3, 0)");
        exec("INSERT INTO vel_tipofacturaimpuesto (tpfTipoFacturaId, impImpuestoId) VALUES (1, ?)", {tasa3});
        dos = producto(w, "IM", 1, "VAT 21 E INTERNO", "100", w.marcaA);
        diez = producto(w, "IM", 2, "VAT 10,5 E INTERNO", "100", w.marcaA);
        una = producto(w, "IM", 3, "SOLO VAT 21", "100", w.marcaA);
        tres = producto(w, "IM", 4, "VAT 27, INTERNO Y TASA", "100", w.marcaA);
        exec("UPDATE vel_productos SET prdIva = 2 WHERE prdProductoId = ?", {diez});
        exec("UPDATE vel_productos SET prdIva = 3 WHERE prdProductoId = ?", {tres});
        exec("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden) VALUES "
             "(?, 1, 0), (?, ?, 1), (?, 2, 0), (?, ?, 1), (?, 1, 0), (?, 3, 0), (?, ?, 1), (?, ?, 2)",
             {dos, dos, interno, diez, diez, interno, una, tres, tres, interno, tres, tasa3});
    }

    // What an invoice of letter A with one unit of the product at `precio` bills, through its own
    // tax rows and total.
    Currency facturado(int prod, Currency precio)
    {
        clsAppVentasFactura f;
        f.iniciarSinVentana(1, 0);
        f.IniciaDetalleRemitoRS();
        f.tpfTipoFacturaId = 1;
        f.inttipodoc = 1;
        f.addProducto(prod, QStringLiteral("IM"), precio, {}, {}, precio, precio, {}, 1, precio, precio, precio, 0, 0, 1, 1, 0);
        return Currency::fromDouble(f.fvtTotal);
    }

    void TearDown() override
    {
        SessionSettings() = antes;
        CurrentUser() = antesUsuario;
    }

    SessionSettingsType antes;
    clsUsuario antesUsuario;
    World w;
    int interno = 0, tasa3 = 0, dos = 0, diez = 0, una = 0, tres = 0;
};

// The program's and the server's price with taxes give the invoice's cent for every rate set and
// price; with one rate nothing moved (121 and the list rows' VAT step).
TEST_F(Impuestos, ProgramAndServerGiveWhatTheInvoiceBills)
{
    const struct { int* prod; const char* de100; } productos[] = {
        {&dos, "129"}, {&diez, "118.50"}, {&una, "121"}, {&tres, "138"}};
    clsAppStockProducto producto;
    clsAppVentasFactura factura;
    clsAppVentasRemito remito;
    clsAppVentasNotaPedido pedido;
    clsAppVentasTablero tablero;
    for (const auto& p : productos) {
        EXPECT_EQ(producto.getPrecioConImpProducto(*p.prod, 1, Currency(100)), C(p.de100)) << *p.prod;
        for (const char* precio : {"100", "0.06", "0.07", "10.005", "99.99", "101.19", "1234.56", "7.77", "0"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(*p.prod).arg(QLatin1String(precio)).toStdString());
            const Currency x = C(precio);
            const Currency billed = facturado(*p.prod, x);
            EXPECT_EQ(producto.getPrecioConImpProducto(*p.prod, 1, x), billed);
            EXPECT_EQ(CCur(scalar("SELECT fnPrecioConImpuestos(?, 1, ?)", {*p.prod, precio})), billed);
            EXPECT_EQ(CCur(scalar("SELECT fnPrecioConImpuestosProducto(?, 1, ?)", {*p.prod, precio})), billed);
            Currency y = x;
            EXPECT_EQ(factura.getPrecioConImpProducto(1, *p.prod, y), billed);
            y = x;
            EXPECT_EQ(remito.getPrecioConImpProducto(1, *p.prod, y), billed);
            EXPECT_EQ(pedido.getPrecioConImpProducto(1, *p.prod, x), billed);
            y = x;
            EXPECT_EQ(tablero.getPrecioConImpProducto(1, *p.prod, y), billed);
        }
    }
}

// A price with taxes typed in a document goes back to the net over 100 plus the sum of the rates,
// on every document, and that net priced again is the price typed.
TEST_F(Impuestos, ATypedPriceWithTaxesGoesBackToTheNet)
{
    const struct { int* prod; const char* final; const char* neto; } casos[] = {
        {&dos, "129", "100"}, {&diez, "118.50", "100"}, {&una, "121", "100"}, {&tres, "138", "100"},
        {&dos, "64.50", "50"}};
    clsAppVentasFactura factura;
    clsAppVentasRemito remito;
    clsAppVentasNotaPedido pedido;
    for (const auto& k : casos) {
        SCOPED_TRACE(*k.prod);
        const Currency final = C(k.final);
        EXPECT_EQ(factura.getPrecioCostoProducto(1, *k.prod, final), C(k.neto));
        EXPECT_EQ(remito.getPrecioCostoProducto(*k.prod, final, 1), C(k.neto));
        EXPECT_EQ(pedido.getPrecioCostoProducto(1, *k.prod, final), C(k.neto));
        Currency n = C(k.neto);
        EXPECT_EQ(factura.getPrecioConImpProducto(1, *k.prod, n), final);
    }
    // The order window's own line: 129 typed as the final price of one unit gives a unit price
    // of 100, and the line shows and totals 129.
    const QList<Currency> tasas{Currency(21), Currency(8)};
    const Currency u = OrderLineMath::precioDesdeFinal(C("129"), {}, {}, {}, tasas, 2, Currency(1));
    EXPECT_EQ(u, Currency(100));
    const auto linea = OrderLineMath::cadena(u, {}, {}, {}, 1, tasas);
    EXPECT_EQ(linea.puImp, C("129"));
    EXPECT_EQ(linea.total, C("129"));
}

// The list rows show and store the price with taxes the invoice bills: a row typed in the price
// list, a row of the product form for a list without a stored price, and the rows the bulk
// update prices again.
TEST_F(Impuestos, ListRowsShowAndStoreTheBilledPrice)
{
    clsAppStockProducto o;
    o.IniciaGrillaProductosLista(nullptr);
    o.setProductsFiltrarByProd(dos, 1, {}, {}, {});
    o.setProductsFiltrarByProd(una, 1, {}, {}, {});
    ASSERT_EQ(o.rsProductos->RecordCount(), 2);
    EXPECT_EQ(Currency::fromVariant(o.tablaLista->at(0, QStringLiteral("Precio C/I"))), C("129"));
    EXPECT_EQ(Currency::fromVariant(o.tablaLista->at(1, QStringLiteral("Precio C/I"))), C("121"));
    // The window's discount and surcharge applied to every row price each with all its taxes (the
    // internal tax was left out: 121,00).
    o.setPreciosLista(C("10"), {}, {}, {}, {}, nullptr);
    EXPECT_EQ(Currency::fromVariant(o.tablaLista->at(0, QStringLiteral("Precio C/I"))), C("116.10"));
    EXPECT_EQ(Currency::fromVariant(o.tablaLista->at(1, QStringLiteral("Precio C/I"))), C("108.90"));
    o.tablaLista->setAt(0, QStringLiteral("Precio"), QStringLiteral("50"));
    o.editaCeldaLista(0, QStringLiteral("Precio"), {}, {});
    EXPECT_EQ(Currency::fromVariant(o.tablaLista->at(0, QStringLiteral("Precio C/I"))), C("64.50"));

    // The product form: list 2 (10 % off, 5 % on) without a stored price for the product.
    clsAppStockProducto form;
    form.IniciaGrillaListas(nullptr);
    form.setRstListas(diez, Currency(100));
    int fila = -1;
    for (int r = 0; r < form.rsListas->RecordCount(); ++r)
        if (form.rsListas->at(r, 0).toInt() == w.lista2) fila = r;
    ASSERT_GE(fila, 0);
    EXPECT_EQ(CCur(form.rsListas->at(fila, 6)), C("94.50"));
    EXPECT_EQ(CCur(form.rsListas->at(fila, 7)), C("111.98")); // 94,50 + 9,92 + 7,56

    // The bulk update stores the list rows it prices again with every rate on the net.
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (1, ?, 1), (1, ?, 1)", {dos, una});
    const QString filas = QStringLiteral("<ROOT><File Precio=\"200\" prdProductoId=\"%1\"/><File Precio=\"200\" prdProductoId=\"%2\"/></ROOT>")
                              .arg(dos)
                              .arg(una);
    EXPECT_EQ(CLng(CallProcedureRecordset(QStringLiteral("updatePreciosProductos"), {filas}).at(0, 0)), 2);
    const auto final = [](int p) {
        return money("SELECT crpPrecioFinal FROM vel_catalogoproducto WHERE cloCatalogoId = 1 AND prdProductoId = ?", {p});
    };
    EXPECT_EQ(final(dos), "258.0000");
    EXPECT_EQ(final(una), "242.0000");
}

// The upgrade brings the rows stored with the rates compounded to the billed figure, and touches
// no other row: a product with one rate, a figure worked out with the VAT alone, a typed one.
TEST_F(Impuestos, UpgradeMovesOnlyTheRowsStoredCompounded)
{
    const int otra = insert("INSERT INTO vel_catalogo (cloNombre) VALUES ('OTRA')");
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, crpPrecioFinal, crpPrecioFijo) VALUES "
         "(1, ?, 100, 130.68, 0), (1, ?, 100, 119.34, 0), (1, ?, 100, 141.27, 1), (1, ?, 100, 121, 0), "
         "(?, ?, 100, 121, 0), (?, ?, 100, 135, 1), (?, ?, 33.33, 39.78, 0)",
         {dos, diez, tres, una, otra, dos, w.lista2, dos, otra, diez});
    QFile f(QDir(qEnvironmentVariable("QV_SOURCE_DIR")).filePath("db/migrations/1080_precio_con_impuestos_sobre_el_neto.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TestDb::admin().executeStatement(QString::fromUtf8(f.readAll()));
    const auto final = [](int l, int p) {
        return money("SELECT crpPrecioFinal FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {l, p});
    };
    EXPECT_EQ(final(1, dos), "129.0000");        // from 130,68
    EXPECT_EQ(final(1, diez), "118.5000");       // from 119,34
    EXPECT_EQ(final(1, tres), "138.0000");       // from 127, 137,16, 141,27; a fixed row's too
    EXPECT_EQ(final(otra, diez), "39.5000");     // from 36,83, 39,78: 33,33 + 3,50 + 2,67
    EXPECT_EQ(final(1, una), "121.0000");        // one rate: not touched
    EXPECT_EQ(final(otra, dos), "121.0000");     // worked out with its VAT alone: kept
    EXPECT_EQ(final(w.lista2, dos), "135.0000"); // typed: kept
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogoproducto WHERE crpActualizado IS NOT NULL").toInt(), 4);
    // Every row moved now holds what the server's function gives.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_catalogoproducto WHERE crpActualizado IS NOT NULL "
                     "AND crpPrecioFinal <> fnPrecioConImpuestos(prdProductoId, 1, crpPrecio)").toInt(), 0);
}

// One invoice of letter A typed as a clerk types it, a unit of each product: the strip shows the
// price with taxes the invoice then bills, stores and prints (each rate on the net).
TEST_F(Impuestos, TheInvoiceWindowShowsStoresAndPrintsEachRateOnTheNet)
{
    const int usuario = scalar("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_precios'").toInt();
    clsUsuario& u = CurrentUser();
    u.usuUsuarioId = usuario;
    u.usuNomUsuario = QStringLiteral("qvt_precios");
    u.usuSucursal = 1;
    u.usuDeposito = 1;
    u.usuVendedor = 1;
    SessionSettings().BOOL_AUTORIZACION = false;
    SessionSettings().DefaultDeposit = 1;
    const qvtest::MessageRecorder messages;
    exec("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1)", {usuario});
    exec("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
         "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima) "
         "VALUES (2, 'KIOSCO CENTRAL', 1, 99, 1, 1, 1, 1, 1, 2, 0)");
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (1, ?, 100), (1, ?, 100), (1, ?, 100)",
         {dos, diez, una});
    exec("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, 1, 10), (?, 1, 10), (?, 1, 10)",
         {dos, diez, una});

    // "Cargar Factura" opened from its menu code, as the clerk opens it.
    WindowRegistry::instance().clear();
    registerAllWindows();
    ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
    frmVentasCargarFactura* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<frmVentasCargarFactura*>(t); x && x->isVisible()) w = x;
    ASSERT_TRUE(w);
    frmVentasCargarFactura& f = *w;
    const auto box = [&](const char* name) { return f.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    box("txtCodigo")->setText(QStringLiteral("2"));
    QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box("txtCodigo"), &fuera);
    auto* tipo = f.findChild<QComboBox*>(QStringLiteral("cboTipoDoc"));
    ASSERT_TRUE(tipo);
    tipo->setCurrentIndex(tipo->findData(1));
    emit tipo->activated(tipo->currentIndex());
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    const struct { const char* codigo; const char* conImp; } lineas[] = {
        {"IM1", "129,00"}, {"IM2", "118,50"}, {"IM3", "121,00"}};
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.codigo);
        qvtest::typeIntoBox(box("txtCod"), QString::fromLatin1(l.codigo));
        qvtest::typeIntoBox(box("TXTCANT"), QStringLiteral("1"));
        EXPECT_EQ(box("TXTPRECIOUIVA")->text(), QString::fromLatin1(l.conImp));
        EXPECT_EQ(box("TXTTOTAL")->text(), QString::fromLatin1(l.conImp));
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdAgrContac")), Qt::LeftButton);
    }
    EXPECT_EQ(box("txtTotalTOTAL")->text(), QStringLiteral("368,50"));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdGuardar")), Qt::LeftButton);
    const int id = scalar("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa").toInt();
    ASSERT_GT(id, 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Se guardó la factura por $ 368,50: queda en las facturas pendientes de imprimir"));
    EXPECT_EQ(money("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?", {id}), "368.5000");
    EXPECT_EQ(money("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', rfvPRECIOUIVA, ':', rfvTotal) ORDER BY prdProductoId) "
                    "FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?", {id}),
              QStringLiteral("%1:129.0000:129.0000,%2:118.5000:118.5000,%3:121.0000:121.0000").arg(dos).arg(diez).arg(una));
    EXPECT_EQ(money("SELECT GROUP_CONCAT(CONCAT(impImpuestoId, ':', ifvBase, ':', ifvTotal) ORDER BY impImpuestoId) "
                    "FROM vel_facturaventaimpuesto WHERE fvtFacturaVentaId = ? AND ifvTotal <> 0", {id}),
              QStringLiteral("1:200.0000:42.0000,2:100.0000:10.5000,%1:200.0000:16.0000").arg(interno));
    {
        const qvtest::ShippedReports shipped;
        const QString t = qvtest::shippedReportText(QStringLiteral("rptVentasFactura.rpt"), {{QStringLiteral("intPedidoId"), id}});
        // The VAT rows on their nets, the internal 16,00 charged on 200,00 under its own name, and
        // "Total IVA" the VAT alone.
        for (const char* fila : {"IVA 21%\\s+200,00\\s+42,00", "IVA 10,5%\\s+100,00\\s+10,50",
                                 "IMPUESTOS INTERNOS 8%\\s+200,00\\s+16,00", "Total IVA:\\s+52,50", "TOTAL:\\s+368,50"})
            EXPECT_TRUE(t.contains(QRegularExpression(QString::fromLatin1(fila)))) << fila << "\n" << t.toStdString();
    }
    f.close();
    f.deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
