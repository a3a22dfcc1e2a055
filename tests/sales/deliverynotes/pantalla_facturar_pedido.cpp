// "Facturar Nota de Pedido" opened from its menu in the main window on the clerks' 1366x768
// screen, in each state a clerk reaches (as opened, an order loaded, the stockpile panel shown):
// its buttons and totals are on view whole, never cut by the work area.
#include "AppWindows.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/frmVentasRemitoVentas.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Whether `c` shows whole inside the window's visible part: every pixel of it on view (none
// scrolled away or under the work area's edge) and, for a button, not narrower than its text.
std::string cortado(QWidget* w, QWidget* c)
{
    if (!c->isVisibleTo(w)) return {};
    const QRegion visible = c->visibleRegion();
    if (visible.isEmpty() || visible.boundingRect() != c->rect())
        return c->objectName().toStdString() + " cut: " + std::to_string(visible.boundingRect().width()) + "x" +
               std::to_string(visible.boundingRect().height()) + " of " + std::to_string(c->width()) + "x" +
               std::to_string(c->height());
    if (auto* b = qobject_cast<QPushButton*>(c); b && b->width() < b->minimumSizeHint().width())
        return c->objectName().toStdString() + " narrower than its text";
    return {};
}

// A customer of one letter with an order of 4 units of product 1, and the window opened from its
// menu in the main window.
struct Abierta {
    frmVentasRemitoVentas* ventana = nullptr;
    int cliente = 0;
    int pedido = 0;
};
Abierta abrirConPedido(qvtest::AppWindowsWorld& world, const QString& login, const QString& nombre,
                       const QString& cantidad = QStringLiteral("4"))
{
    Abierta a;
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                                         "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                                         "VALUES (?, 1, 80, 1, 1, 2, 1, 1, 3)"),
                          {nombre});
    a.cliente = TestDb::scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) "
                                         "SELECT usuUsuarioId, 1 FROM vel_usuarios WHERE usuUserName = ?"),
                          {login});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea) "
                                         "VALUES (?, 1, CURDATE(), 1, 1)"),
                          {a.cliente});
    a.pedido = TestDb::scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, "
                                         "rovPRECIODTOBONIVA, rovPRECIOUIVA) VALUES (?, 1, ?, 100, 100, 121)"),
                          {a.pedido, cantidad});
    ExecuteMenuCode(QStringLiteral("mnVentasRemitoCargar"));
    qvtest::settleWindows();
    for (QMdiSubWindow* s : world.main()->mdiArea()->subWindowList())
        if (auto* f = s->widget()->findChild<frmVentasRemitoVentas*>(); f) a.ventana = f;
        else if (auto* g = qobject_cast<frmVentasRemitoVentas*>(s->widget())) a.ventana = g;
    return a;
}

TEST(PantallaFacturarPedido, ButtonsAndTotalsShowWholeInEveryState)
{
    qvtest::AppWindowsWorld world(QStringLiteral("qvt_pant_rv"));
    qvtest::MessageRecorder messages;
    const Abierta a = abrirConPedido(world, QStringLiteral("qvt_pant_rv"), QStringLiteral("CORRALON PANTALLA"));
    frmVentasRemitoVentas* w = a.ventana;
    const int cliente = a.cliente, pedido = a.pedido;
    ASSERT_NE(w, nullptr);
    auto revisar = [&](const char* estado) {
        SCOPED_TRACE(estado);
        qvtest::settleWindows();
        world.main()->grab().save(QStringLiteral("/tmp/qv-sales/%1.png").arg(QLatin1String(estado)));
        for (const char* n : {"cmdGuardar", "cmdEliminar", "cmdLimpiar", "cmdSalir", "Command2", "Command4", "cmdAgrContac",
                              "Command1", "grdImpuesto", "lstCargos"}) {
            QWidget* c = w->findChild<QWidget*>(QLatin1String(n));
            ASSERT_NE(c, nullptr) << n;
            const std::string problema = cortado(w, c);
            EXPECT_TRUE(problema.empty()) << problema;
        }
        // The totals per letter show every column, TOTAL too, without scrolling sideways.
        auto* totales = w->findChild<QTableView*>(QStringLiteral("grdImpuesto"));
        EXPECT_EQ(totales->horizontalScrollBar()->maximum(), 0);
        // The window itself does not scroll sideways in the work area.
        for (QScrollArea* a : world.main()->mdiArea()->findChildren<QScrollArea*>())
            if (a->isAncestorOf(w)) EXPECT_EQ(a->horizontalScrollBar()->maximum(), 0);
    };
    revisar("abierta");
    w->findChild<QLineEdit*>(QStringLiteral("txtCodigoCli"))->setText(QString::number(cliente));
    w->txtCodigoCli_LostFocus();
    w->Command2_Click();
    auto* pedidos = w->findChild<QListWidget*>(QStringLiteral("lstPedidos"));
    for (int k = 0; k < pedidos->count(); ++k)
        pedidos->item(k)->setCheckState(pedidos->item(k)->data(Qt::UserRole).toInt() == pedido ? Qt::Checked : Qt::Unchecked);
    MainFunctions().setComboBox(w->findChild<QComboBox*>(QStringLiteral("cboTipoDoc")), 1);
    MainFunctions().setComboBox(w->findChild<QComboBox*>(QStringLiteral("cboDeposito")), 1);
    w->Command4_Click();
    QStringList dichos;
    for (const auto& m : messages.shown) dichos << m.text;
    ASSERT_GT(w->remito()->getProductosCount(), 0) << dichos.join(QLatin1Char('|')).toStdString() << " pedidos " << pedidos->count();
    revisar("con-pedido");
    // A stockpile: the first Guardar shows the stockpile panel with its amounts and buttons.
    MainFunctions().setComboBoxConCero(w->findChild<QComboBox*>(QStringLiteral("cboRemito")), 3);
    w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    ASSERT_TRUE(w->findChild<QWidget*>(QStringLiteral("Frame7"))->isVisible()) << dichos.join(QLatin1Char('|')).toStdString();
    revisar("acopio");
    for (const char* n : {"cmdGuardarAcopio", "cmdGuardarAcopioSalir", "txtImpAcoSinIva", "txtImpAcoTotal", "cboIvaAcopio"}) {
        const std::string problema = cortado(w, w->findChild<QWidget*>(QLatin1String(n)));
        EXPECT_TRUE(problema.empty()) << problema;
    }
}

// The clerk's road from the menu, by the keys and the mouse: three letters of the customer's
// name, Down into the list and Enter; "Pedidos", the order ticked with a click, "Cargar"; "2.5"
// typed into the letter's cell is refused in words and the cell keeps the order's 4; a 3 typed
// there is what "Guardar" invoices and sends, and the save names the invoice by its letter.
TEST(PantallaFacturarPedido, AClerkTakesTheCustomerByNameAndInvoicesWholeUnits)
{
    qvtest::AppWindowsWorld world(QStringLiteral("qvt_pant_rv2"));
    qvtest::MessageRecorder messages;
    const Abierta a = abrirConPedido(world, QStringLiteral("qvt_pant_rv2"), QStringLiteral("ZAPATERIA TECLADO"));
    frmVentasRemitoVentas* w = a.ventana;
    const int cliente = a.cliente, pedido = a.pedido;
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(world.main());
    auto* nombre = w->findChild<QLineEdit*>(QStringLiteral("txtCliente"));
    auto* clientes = w->findChild<QListWidget*>(QStringLiteral("cboCliente"));
    nombre->setFocus();
    QTest::keyClicks(nombre, QStringLiteral("ZAP"));
    qvtest::settleWindows();
    ASSERT_EQ(clientes->count(), 1);
    QTest::keyClick(nombre, Qt::Key_Down);
    QTest::keyClick(clientes, Qt::Key_Return);
    EXPECT_EQ(w->ClienteID(), cliente);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtCodigoCli"))->text(), QString::number(cliente));
    EXPECT_TRUE(clientes->isHidden());

    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    auto* pedidos = w->findChild<QListWidget*>(QStringLiteral("lstPedidos"));
    ASSERT_EQ(pedidos->count(), 1);
    qvtest::settleWindows();
    // The tick box of the order, clicked.
    const QRect fila = pedidos->visualItemRect(pedidos->item(0));
    QTest::mouseClick(pedidos->viewport(), Qt::LeftButton, {}, QPoint(fila.left() + fila.height() / 2 + 2, fila.center().y()));
    ASSERT_EQ(pedidos->item(0)->checkState(), Qt::Checked);
    MainFunctions().setComboBox(w->findChild<QComboBox*>(QStringLiteral("cboDeposito")), 1);
    MainFunctions().setComboBox(w->findChild<QComboBox*>(QStringLiteral("cboTipoDoc")), 1); // the one letter, chosen
    w->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    ASSERT_EQ(w->remito()->getProductosCount(), 1) << messages.said();

    auto* grd = w->findChild<QTableView*>(QStringLiteral("grdProductos"));
    // The loaded lines show their quantity, prices, discounts and total beside the letter.
    for (const char* c : {"Cant.", "Precio", "Dto.", "Bon.", "Precio C/Dto", "TOTAL", "A"})
        EXPECT_FALSE(grd->isColumnHidden(w->remito()->DeliveryLinesTable->fieldIndex(QLatin1String(c)))) << c;
    const QModelIndex celda = grd->model()->index(0, w->remito()->DeliveryLinesTable->fieldIndex(QStringLiteral("A")));
    auto tipear = [&](const QString& texto) {
        grd->setFocus();
        grd->setCurrentIndex(celda);
        QTest::keyClick(grd, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        qobject_cast<QLineEdit*>(editor)->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        qvtest::settleWindows();
    };
    messages.shown.clear();
    tipear(QStringLiteral("2.5"));
    EXPECT_EQ(messages.said(), "A: ingrese un número entero");
    EXPECT_EQ(celda.data().toString(), QStringLiteral("4"));
    if (QWidget* abierto = QApplication::focusWidget(); qobject_cast<QLineEdit*>(abierto) && abierto->parentWidget() == grd->viewport())
        QTest::keyClick(abierto, Qt::Key_Escape);
    messages.shown.clear();
    tipear(QStringLiteral("3"));
    EXPECT_TRUE(messages.shown.empty()) << messages.said();
    EXPECT_EQ(celda.data().toString(), QStringLiteral("3"));

    messages.shown.clear();
    w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    qvtest::settleWindows();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Se guardó la factura con su remito: A sin número del ")))
        << messages.said();
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {pedido})),
              Currency(3));
}

// A cable sold by the metre on an order of 7,5 m: "2.5" typed into the letter's cell goes through
// the product's quantity rule as the boxes do, is taken as 2,5 m and is what the save delivers and
// invoices. "Notas de Pedido" grows while the clerk uses it and is back at rest once left.
TEST(PantallaFacturarPedido, ACableTakesAFractionInTheLettersCell)
{
    qvtest::AppWindowsWorld world(QStringLiteral("qvt_pant_rv3"));
    qvtest::MessageRecorder messages;
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
    const Abierta a = abrirConPedido(world, QStringLiteral("qvt_pant_rv3"), QStringLiteral("ELECTRICIDAD CABLE"), QStringLiteral("7.5"));
    frmVentasRemitoVentas* w = a.ventana;
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(world.main());
    auto* pedidos = w->findChild<QListWidget*>(QStringLiteral("lstPedidos"));
    EXPECT_EQ(pedidos->height(), 285 / 15);
    auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("txtCodigoCli"));
    codigo->setFocus();
    QTest::keyClicks(codigo, QString::number(a.cliente));
    QTest::keyClick(codigo, Qt::Key_Tab);
    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    qvtest::settleWindows();
    ASSERT_EQ(pedidos->count(), 1) << messages.said();
    // The list grows over what lies below it, which keeps its place.
    auto* lista = w->findChild<QComboBox*>(QStringLiteral("cboLista"));
    const QPoint listaEn = lista->mapTo(w, QPoint());
    const QRect fila = pedidos->visualItemRect(pedidos->item(0));
    QTest::mouseClick(pedidos->viewport(), Qt::LeftButton, {}, QPoint(fila.left() + fila.height() / 2 + 2, fila.center().y()));
    qvtest::settleWindows();
    EXPECT_EQ(pedidos->height(), 1185 / 15);
    EXPECT_EQ(lista->mapTo(w, QPoint()), listaEn);
    ASSERT_EQ(pedidos->item(0)->checkState(), Qt::Checked);
    MainFunctions().setComboBox(w->findChild<QComboBox*>(QStringLiteral("cboDeposito")), 1);
    MainFunctions().setComboBox(w->findChild<QComboBox*>(QStringLiteral("cboTipoDoc")), 1);
    w->findChild<QPushButton*>(QStringLiteral("Command4"))->setFocus();
    qvtest::settleWindows();
    EXPECT_EQ(pedidos->height(), 285 / 15);
    w->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    ASSERT_EQ(w->remito()->getProductosCount(), 1) << messages.said();

    auto* grd = w->findChild<QTableView*>(QStringLiteral("grdProductos"));
    const QModelIndex celda = grd->model()->index(0, w->remito()->DeliveryLinesTable->fieldIndex(QStringLiteral("A")));
    EXPECT_EQ(celda.data().toString(), QStringLiteral("7,5"));
    grd->setFocus();
    grd->setCurrentIndex(celda);
    QTest::keyClick(grd, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    messages.shown.clear();
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    qvtest::settleWindows();
    EXPECT_TRUE(messages.shown.empty()) << messages.said();
    EXPECT_EQ(celda.data().toString(), QStringLiteral("2,5"));

    w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    qvtest::settleWindows();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Se guardó la factura con su remito: A sin número del ")))
        << messages.said();
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"),
                                  {a.pedido})),
              Currency::fromDouble(2.5));
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rfvCantidad FROM vel_renglonfacventa WHERE fvtFacturaVentaId = "
                                                 "(SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa)"))),
              Currency::fromDouble(2.5));
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));
}

} // namespace
