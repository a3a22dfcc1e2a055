// A product code typed in a window's code box, as a clerk types it ("FE1", "FE01" or "FE0001"),
// finds the product, and the box then shows the product's own code ("FE0001"): what the window's
// line, grid, stored document and print carry. Every window with such a box, made as the menus
// make it, over a product FE0001.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "Workstation.h"
#include "app/AllWindows.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qv;
using qvtest::TestDb;

namespace {

const QString kLogin = QStringLiteral("qvt_codigos");

void settle()
{
    for (int i = 0; i < 6; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class CodigosTipeados : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_puesto = std::make_unique<qvtest::Workstation>(kLogin);
        TestDb::admin().executeStatement(QStringLiteral(
            "INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio) VALUES ('FE', 1, 'TORNILLO FE', 100)"));
        const int id = TestDb::scalar(QStringLiteral("SELECT MAX(prdProductoId) FROM vel_productos")).toInt();
        TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                             "VALUES (1, ?, 100, 0)"),
                              {id});
    }
    static void TearDownTestSuite() { s_puesto.reset(); }
    static inline std::unique_ptr<qvtest::Workstation> s_puesto;
    qvtest::MessageRecorder messages;
};

// Every window with a product code box, as the menus make it.
struct CajaDeCodigo {
    const char* ventana;
    const char* box;
    std::function<void(QWidget*)> preparar;  // what the clerk does first, where the box needs it
    bool buscaCodigo = true;                   // a box that looks the code up and shows the product's own
};

const CajaDeCodigo kCajas[] = {
    {"frmStockCargarRemitoIngreso", "txtCod", {}},
    {"frmStockCargarRemitoEgreso", "txtCod", {}},
    {"frmStockCargarRemitoInterno", "txtCod", {}},
    {"frmStockDepachos", "txtCod", {}},
    {"frmStockConsultaMovimientoProducto", "txtCod", {}},
    {"frmStockProductoBuscar", "txtCod", {}},
    {"frmStockConsultaRapidaProducto", "txtCod", {}},
    {"frmStockInformeProductosEtiquetas", "txtCod", {}},
    {"frmStockCargarListaProductos", "txtCod", {}},
    {"frmStockConsultaMovimientoProductoCliente", "txtCod", {}},
    {"frmVentasCargarFactura", "txtCod", {}},
    {"frmVentasBuscarFactura", "txtCod", {}},
    {"frmAppBuscarNotasPedido", "txtCod", {}},
    {"frmVentasCargarNotaPedido", "txtCod", {}},
    {"frmVentasCargarNotaPedidoEspecial", "txtCod", {}},
    {"frmVentasRemitoVentas", "txtCod", {}},
    {"frmVentasCargarRemitoFacturar", "txtCod", {}},
    {"frmVentasCargarPresupuesto", "txtCod", {}},
    {"frmVentasAcopioVentas", "txtCod", {}},
    {"frmVentasCargarAcopio", "txtCod", {}},
    {"frmVentasAcopioDevolucion", "txtCod", {}},
    {"frmTableroCargar", "txtCod", {}},
    {"frmTableroPedirProductos", "txtCod", {}},
    {"frmHerrOfertas", "txtCod", {}},
    {"frmProveedorAcuerdoMarco", "txtCod", [](QWidget* f) {
         // Among all products (the product is on no supplier's list).
         if (auto* c = f->findChild<QCheckBox*>(QStringLiteral("Check2"))) c->setChecked(true);
     }},
    {"frmProveedorActualizarPreciosDesdeLista", "txtCod", {}},
    {"frmProveedorListaProductos", "txtCod", {}, false},
    {"frmCompraBuscarFactura", "txtCod", {}},
    {"frmCompraCargarNotaPedido", "txtCod", {}},
    {"frmCompraCargarNotaPedidoConDatos", "txtCod", {}},
    {"frmCompraBuscarNotaPedido", "txtCod", {}},
    {"frmCompraBuscarRemito", "txtCod", {}},
};

} // namespace

TEST_F(CodigosTipeados, EveryCodeBoxShowsTheProductsOwnCode)
{
    for (const auto& c : kCajas) {
        if (!c.buscaCodigo) continue;
        QPointer<QWidget> f = WindowRegistry::instance().create(QString::fromLatin1(c.ventana));
        ASSERT_TRUE(f) << c.ventana;
        f->show();
        settle();
        if (c.preparar) c.preparar(f);
        auto* box = f->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        if (!box) {
            ADD_FAILURE() << c.ventana << " has no " << c.box;
            f->deleteLater();
            continue;
        }
        // The product frame as the clerk reaches it (after the window's header, where it has one).
        for (QWidget* p = box; p && p != f; p = p->parentWidget()) p->setEnabled(true);
        for (const char* escrito : {"FE1", "FE01", "FE0001"}) {
            SCOPED_TRACE(std::string(c.ventana) + " <- " + escrito);
            qvtest::typeIntoBox(box, QString::fromLatin1(escrito));
            settle();
            EXPECT_EQ(box->text(), QStringLiteral("FE0001"));
        }
        messages.answer = vbYes;
        if (f) f->close();
        if (f) f->deleteLater();
        settle();
    }
}

// A key that types no character passes every code box's key filter: Tab moves on (the clerk
// was kept in some of them), and a code's letters and digits are typed.
TEST_F(CodigosTipeados, EveryCodeBoxLetsTabMoveOn)
{
    for (const auto& c : kCajas) {
        SCOPED_TRACE(c.ventana);
        QPointer<QWidget> f = WindowRegistry::instance().create(QString::fromLatin1(c.ventana));
        ASSERT_TRUE(f);
        f->show();
        settle();
        if (c.preparar) c.preparar(f);
        auto* box = f->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        for (QWidget* p = box; p && p != f; p = p->parentWidget()) p->setEnabled(true);
        f->activateWindow();
        QApplication::setActiveWindow(f->window());
        box->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("fe1"));
        EXPECT_EQ(box->text(), QStringLiteral("fe1"));
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_NE(QApplication::focusWidget(), box);
        messages.answer = vbYes;
        if (f) f->close();
        if (f) f->deleteLater();
        settle();
    }
}
