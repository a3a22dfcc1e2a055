// A clerk's workstation, windows opened from the menus as the clerk opens them:
// - "Salir" of a window holding typed data asks as Escape does, and No keeps all of it;
// - a window opened while the server is stopped does not open half-loaded: it says why, and opens
//   whole once the server is back.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "MenuDrive.h"
#include "SignIn.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include <mysql.h>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

const QString kLogin = QStringLiteral("qvt_puesto");
const QString kPregunta = QStringLiteral("¿Desea salir sin guardar los datos ingresados?");

void settle()
{
    for (int i = 0; i < 6; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

class Puesto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qvtest::signInAsAdministrator(kLogin);
        WindowRegistry::instance().clear();
        registerAllWindows();
        s_main = new frmMain;
        s_main->loadSession();
        s_main->showMaximized();
        settle();
        // A supplier to pay, with its payment forms.
        TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Puesto Proveedor SA')"));
        s_proveedor = TestDb::scalar(QStringLiteral("SELECT MAX(proProveedorId) FROM vel_proveedores")).toInt();
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) SELECT ?, fcoFormaCobroId "
                                             "FROM vel_formacobro WHERE fcoFormaCobroId IN (1, 2, 3)"),
                              {s_proveedor});
    }
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().setModalRunner({});
        WindowRegistry::instance().clear();
        delete s_main;
        s_main = nullptr;
    }
    void TearDown() override
    {
        arrancarServidor();
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList()) s->close();
        settle();
    }

    // The server stops for this workstation: its session ends, and no new one opens.
    static void pararServidor()
    {
        TestDb::admin().executeStatement(QStringLiteral("ALTER USER '%1'@'%' ACCOUNT LOCK").arg(kLogin));
        TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(mysql_thread_id(MainConnection().handle())));
        s_parado = true;
    }
    static void arrancarServidor()
    {
        if (!s_parado) return;
        TestDb::admin().executeStatement(QStringLiteral("ALTER USER '%1'@'%' ACCOUNT UNLOCK").arg(kLogin));
        s_parado = false;
    }
    static QWidget* ventanaAbierta(const char* cls)
    {
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList())
            if (s->widget() && s->widget()->isVisible() && s->widget()->inherits(cls)) return s->widget();
        return nullptr;
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : messages.shown) t << m.text;
        return t;
    }
    // A window of its own opened from menu `code` in `module`, `typed` typed into its box `box` (or
    // the first box the clerk can type into as it opens), then closed by `cerrar`: No keeps the
    // window and what was typed, Sí closes it, and no supplier is stored.
    struct Tipeo {
        const char* code;
        int module;
        const char* box;
        const char* typed;
    };
    void preguntaAntesDeCerrar(const Tipeo& c, const std::function<void(QWidget*)>& cerrar)
    {
        SCOPED_TRACE(c.code);
        messages.shown.clear();
        CurrentModule() = c.module;
        const int proveedores = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores")).toInt();
        const bool abierta = qvtest::driveMenu(QString::fromLatin1(c.code), [&](QWidget* w) {
            // The lot payment takes its boxes once a supplier is chosen.
            if (auto* prov = w->findChild<QComboBox*>(QStringLiteral("cboCliente")); prov && s_proveedor) {
                prov->setCurrentIndex(prov->findData(s_proveedor));
                settle();
            }
            // The named box, or the first box the clerk can type into as the window opens.
            auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
            if (!box || !box->isEnabled() || !box->isVisible() || box->isReadOnly()) {
                box = nullptr;
                for (QLineEdit* e : w->findChildren<QLineEdit*>())
                    if (!box && e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())) box = e;
            }
            ASSERT_NE(box, nullptr);
            box->setFocus();
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
            settle();
            messages.shown.clear();
            const QString antes = box->text();
            messages.answer = vbNo;
            cerrar(w);
            EXPECT_EQ(textos(), QStringList{kPregunta});
            ASSERT_TRUE(w->isVisible());
            // (A code box is looked up as the click leaves it: the window's own rule.)
            if (!box->objectName().contains(QLatin1String("Codigo"))) EXPECT_EQ(box->text(), antes) << box->objectName().toStdString();
            messages.answer = vbYes;
            cerrar(w);
            EXPECT_EQ(textos().size(), 2);
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(abierta);
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores")).toInt(), proveedores);
    }

    static inline frmMain* s_main = nullptr;
    static inline bool s_parado = false;
    static inline int s_proveedor = 0;
    MessageRecorder messages;
};

} // namespace

TEST_F(Puesto, AWindowOpenedWithTheServerStoppedDoesNotOpenHalfLoaded)
{
    pararServidor();
    CurrentModule() = 0;
    ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
    settle();
    EXPECT_EQ(ventanaAbierta("qv::frmVentasCargarFactura"), nullptr) << "Nueva Factura opened without its lists";
    ASSERT_EQ(textos().size(), 1) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("No se pudo abrir la ventana «Factura Venta»"))) << textos()[0].toStdString();
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("se perdió la conexión con el servidor"))) << textos()[0].toStdString();

    // A modal window too (the users and roles): it closes as soon as its set-up is over.
    messages.shown.clear();
    QPointer<QWidget> roles;
    bool abierta = qvtest::driveMenu(QStringLiteral("mnHrrUsuariosPermisos"), [&](QWidget* w) {
        roles = w;
        settle();
        EXPECT_TRUE(!roles || !roles->isVisible()) << "the roles window stayed open without its lists";
    });
    EXPECT_TRUE(abierta);
    settle();
    EXPECT_TRUE(!roles) << "its instance stays, to load again at the next opening";
    ASSERT_EQ(textos().size(), 1) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("No se pudo abrir la ventana «Roles y Permisos de Usuarios"))) << textos()[0].toStdString();

    // A module button with the server stopped says so in words, without the client's code.
    messages.shown.clear();
    s_main->findChild<QPushButton*>(QStringLiteral("cmdVentas"))->click();
    settle();
    ASSERT_FALSE(messages.shown.empty());
    for (const QString& t : textos()) EXPECT_FALSE(t.startsWith(QStringLiteral("20"))) << t.toStdString();

    // The server back: both open whole, their lists read.
    arrancarServidor();
    messages.shown.clear();
    ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
    settle();
    QWidget* f = ventanaAbierta("qv::frmVentasCargarFactura");
    ASSERT_NE(f, nullptr) << textos().join(QLatin1Char('|')).toStdString();
    for (const char* lista : {"cboVendedor", "cboFormaPago", "cboDeposito"})
        EXPECT_GT(child<QComboBox>(f, lista)->count(), 0) << lista;
    EXPECT_TRUE(messages.shown.empty()) << textos().join(QLatin1Char('|')).toStdString();
    abierta = qvtest::driveMenu(QStringLiteral("mnHrrUsuariosPermisos"), [&](QWidget* w) {
        settle();
        ASSERT_TRUE(w->isVisible());
        EXPECT_GT(child<QListWidget>(w, "lstUsuarios")->count(), 0);
        EXPECT_GT(child<QTreeWidget>(w, "tvMenu")->topLevelItemCount(), 0);
    });
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(messages.shown.empty()) << textos().join(QLatin1Char('|')).toStdString();
}

// "Salir" with typed data, in the windows where it dropped them: the expense, the supplier, the
// lot payment. No keeps the window and what was typed; Sí closes it and nothing is stored.
TEST_F(Puesto, SalirAsksBeforeItDropsWhatWasTyped)
{
    for (const Tipeo& c : {Tipeo{"mnCajaBancosRegistrarEgreso", 0, "movDescripcion", "150"},
                           Tipeo{"mnProveedorCargar", 3, "txtNombre", "Salir Sin Guardar SA"},
                           Tipeo{"mnCompraCargarPagoLoteFacturas", 3, "txtObserva", "150"}})
        preguntaAntesDeCerrar(c, [](QWidget* w) {
            QTest::mouseClick(child<QPushButton>(w, "cmdSalir"), Qt::LeftButton);
            settle();
        });
    CurrentModule() = 0;
}

namespace {
// The window's close box, as the clerk clicks it: the X of its frame in the work area, or the
// title-bar X a window of its own gets from the window system.
void cerrarPorX(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->close();
    } else {
        ASSERT_NE(w->windowHandle(), nullptr);
        QCloseEvent e;
        QApplication::sendEvent(w->windowHandle(), &e);
    }
    settle();
}
} // namespace

// The close box asks as "Salir" does: "Nota de Pedido Venta" with a customer and a line of 3, the
// cash out-note and the supplier form, each opened from the menu and typed into, closed by their
// X: No keeps the window and what was typed, Sí closes it and stores nothing. The main window
// closing over the order asks too, and No keeps both.
TEST_F(Puesto, TheCloseBoxAsksAsSalirDoes)
{
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
        "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) VALUES (50, 'CIERRE SUR', 1, 80, 1, 1, 1, 1, 1, 2) "
        "ON DUPLICATE KEY UPDATE cliNombre = cliNombre"));
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                                    "VALUES (1, 1, 100, 30) ON DUPLICATE KEY UPDATE crpPrecio = 100"));
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100) "
                                                    "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    const auto tipear = [](QWidget* w, const char* name, const QString& text) {
        auto* box = child<QLineEdit>(w, name);
        ASSERT_NE(box, nullptr);
        qvtest::typeIntoBox(box, text);
        settle();
    };
    const int pedidos = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa")).toInt();

    // The order, a window of the work area.
    CurrentModule() = 0;
    ExecuteMenuCode(QStringLiteral("mnVentasNotaPedidoCargar"));
    settle();
    QPointer<QWidget> pedido = ventanaAbierta("qv::frmVentasCargarNotaPedido");
    ASSERT_TRUE(pedido);
    tipear(pedido, "txtCodigo", QStringLiteral("50"));
    QTest::mouseClick(child<QPushButton>(pedido, "Command4"), Qt::LeftButton);
    settle();
    tipear(pedido, "txtCod", QStringLiteral("ZZ1"));
    tipear(pedido, "TXTCANT", QStringLiteral("3"));
    QTest::mouseClick(child<QPushButton>(pedido, "cmdAgrContac"), Qt::LeftButton);
    settle();
    auto* lineas = child<QTableView>(pedido, "grdProductos");
    ASSERT_EQ(lineas->model()->rowCount(), 1) << textos().join(QLatin1Char('|')).toStdString();
    messages.shown.clear();
    messages.answer = vbNo;
    cerrarPorX(pedido);
    EXPECT_EQ(textos(), QStringList{kPregunta});
    ASSERT_TRUE(pedido && pedido->isVisible());
    EXPECT_EQ(lineas->model()->rowCount(), 1);
    EXPECT_EQ(child<QLineEdit>(pedido, "txtCodigo")->text(), QStringLiteral("50"));
    // The main window closing over it asks the same; No keeps the main window and the order.
    messages.shown.clear();
    s_main->close();
    settle();
    EXPECT_EQ(textos(), QStringList{kPregunta});
    EXPECT_TRUE(s_main->isVisible());
    ASSERT_TRUE(pedido && pedido->isVisible());
    messages.shown.clear();
    messages.answer = vbYes;
    cerrarPorX(pedido);
    EXPECT_EQ(textos(), QStringList{kPregunta});
    EXPECT_TRUE(!pedido || !pedido->isVisible());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa")).toInt(), pedidos);

    // Two windows of their own, shown modally.
    for (const Tipeo& c : {Tipeo{"mnCajaBancosRegistrarEgreso", 0, "movDescripcion", "150"},
                           Tipeo{"mnProveedorCargar", 3, "txtNombre", "Cerrado Por La X SA"}})
        preguntaAntesDeCerrar(c, cerrarPorX);
    CurrentModule() = 0;
    messages.answer = vbOK;
}

// The supplier form's save formats the CUIT and then refuses, with the information icon, a name
// already in use: nothing was stored, so its X and Escape ask, No keeps every box, and no second
// supplier of that name is stored.
TEST_F(Puesto, ASupplierRefusedAfterItsCuitWasFormattedStillAsksBeforeClosing)
{
    const int proveedores = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores")).toInt();
    CurrentModule() = 3;
    const bool abierta = qvtest::driveMenu(QStringLiteral("mnProveedorCargar"), [&](QWidget* w) {
        qvtest::typeIntoBox(child<QLineEdit>(w, "txtNombre"), QStringLiteral("Puesto Proveedor SA"));
        // "TIPO DOC" CUIT; the first VAT condition and supplier type.
        const struct { const char* lista; int indice; } elegidos[] = {
            {"cboIdentProv", child<QComboBox>(w, "cboIdentProv")->findData(80)}, {"cboCondIva", 0}, {"cboTipo", 0}};
        for (const auto& e : elegidos) {
            child<QComboBox>(w, e.lista)->setCurrentIndex(e.indice);
            ASSERT_GE(child<QComboBox>(w, e.lista)->currentIndex(), 0) << e.lista;
        }
        qvtest::typeIntoBox(child<QLineEdit>(w, "txtCuit"), QStringLiteral("20123456786"));
        messages.shown.clear();
        QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        settle();
        ASSERT_EQ(textos(), QStringList{QStringLiteral("El nombre de proveedor ya existe")});
        EXPECT_EQ(child<QLineEdit>(w, "txtCuit")->text(), QStringLiteral("20-12345678-6"));
        for (bool porX : {true, false}) {
            SCOPED_TRACE(porX ? "X" : "Escape");
            messages.shown.clear();
            messages.answer = vbNo;
            if (porX) cerrarPorX(w);
            else QTest::keyClick(child<QLineEdit>(w, "txtNombre"), Qt::Key_Escape);
            settle();
            EXPECT_EQ(textos(), QStringList{kPregunta});
            ASSERT_TRUE(w->isVisible());
            EXPECT_EQ(child<QLineEdit>(w, "txtNombre")->text(), QStringLiteral("Puesto Proveedor SA"));
            EXPECT_EQ(child<QLineEdit>(w, "txtCuit")->text(), QStringLiteral("20-12345678-6"));
        }
        messages.answer = vbYes;
        cerrarPorX(w);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(abierta);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_proveedores")).toInt(), proveedores);
    CurrentModule() = 0;
    messages.answer = vbOK;
}

// The purchase order's first "Guardar" stores nothing: it only takes the typed lines on to the
// order's second step. There Escape asks before it drops the lines, and No keeps the step.
TEST_F(Puesto, ThePurchaseOrdersSecondStepStillAsksBeforeEscapeDropsTheLines)
{
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, "
                                         "prpPrecioMoneda, prpPrecio, prpPrecioCosto, prpDto, prpDto1) VALUES (1, ?, 'PP1', 100, 100, 100, 0, 0) "
                                         "ON DUPLICATE KEY UPDATE prpPrecio = 100"),
                          {s_proveedor});
    const int ordenes = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra")).toInt();
    CurrentModule() = 3;
    const bool abierta = qvtest::driveMenu(QStringLiteral("mnComprasNotaCompraCargarConDatos"), [&](QWidget* w) {
        auto* prov = child<QComboBox>(w, "cboProveedores");
        prov->setCurrentIndex(prov->findData(s_proveedor));
        auto* moneda = child<QComboBox>(w, "cboMoneda");
        moneda->setCurrentIndex(moneda->findData(0));
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        settle();
        // The quantity typed into the line's "Compra" cell, committed by Enter.
        auto* grd = child<QTableView>(w, "grdProductos");
        ASSERT_GT(grd->model()->rowCount(), 0) << textos().join(QLatin1Char('|')).toStdString();
        int compra = -1;
        for (int c = 0; c < grd->model()->columnCount(); ++c)
            if (grd->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Compra")) compra = c;
        ASSERT_GE(compra, 0);
        grd->setFocus();
        grd->setCurrentIndex(grd->model()->index(0, compra));
        QTest::keyClicks(grd, QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        ASSERT_EQ(grd->model()->index(0, compra).data().toString(), QStringLiteral("3"));
        messages.shown.clear();
        QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        settle();
        ASSERT_TRUE(child<QWidget>(w, "frmOtrosDatos")->isVisibleTo(w)) << textos().join(QLatin1Char('|')).toStdString();
        messages.answer = vbNo;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
        settle();
        EXPECT_EQ(textos(), QStringList{kPregunta});
        ASSERT_TRUE(w->isVisible());
        EXPECT_TRUE(child<QWidget>(w, "frmOtrosDatos")->isVisibleTo(w));
        EXPECT_EQ(grd->model()->index(0, compra).data().toString(), QStringLiteral("3"));
        messages.answer = vbYes;
        cerrarPorX(w);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(abierta);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra")).toInt(), ordenes);
    CurrentModule() = 0;
}

// A window opened from the menu takes the clerk's keys at once, in its first box (the one it
// chose, else the first box of its tab order), and keeps them there when its sub-window's frame
// takes the focus: keys typed into the frame were lost.
TEST_F(Puesto, AWindowOpenedFromTheMenuTakesTheKeysInItsFirstBox)
{
    CurrentModule() = 0;
    struct Caso {
        const char* code;
        const char* cls;
        const char* box;
    };
    for (const Caso& c : {Caso{"mnVentasFacturasCargar", "qv::frmVentasCargarFactura", "txtCodigo"},
                          Caso{"mnVentasNotaPedidoCargar", "qv::frmVentasCargarNotaPedido", "txtCodigo"},
                          Caso{"mnVentasNotaPedidoCargarMonedas", "qv::frmVentasCargarNotaPedidoMonedas", "txtCodigo"}}) {
        SCOPED_TRACE(c.code);
        QApplication::setActiveWindow(s_main);
        ExecuteMenuCode(QString::fromLatin1(c.code));
        settle();
        QWidget* w = ventanaAbierta(c.cls);
        ASSERT_NE(w, nullptr);
        auto* box = child<QLineEdit>(w, c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), box)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string());
        // The frame takes the focus as the window system activates the main window again after
        // the menu's popup (or the clerk clicks the title bar): it hands the focus back.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->setFocus(Qt::ActiveWindowFocusReason);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), box);
        if (QApplication::focusWidget()) QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        settle();
        EXPECT_EQ(box->text(), QStringLiteral("7"));
        messages.answer = vbYes;
        cerrarPorX(w);
    }
    messages.answer = vbOK;
}
