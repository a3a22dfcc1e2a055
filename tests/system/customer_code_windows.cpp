// The customer code box of the entry windows, opened from their menus and typed as a clerk types:
// left again with the code of the customer the window holds (entered and left untouched, or the
// code typed again), it keeps what the clerk chose and typed since that customer loaded; another
// code loads its customer, a code of no customer clears it. "Nueva Factura" stores the bonus the
// clerk typed and the debit note the letter, and after the save the same code loads its customer
// again; so it does after "Limpiar" where clearing reads again what the customer set.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "Workstation.h"
#include "core/EscapeGuard.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

void settle()
{
    for (int i = 0; i < 6; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <class T = QWidget> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }
QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }

// The clerk picks an item of a combo by the mouse.
void elegir(QWidget* w, const char* combo, int id)
{
    auto* cbo = child<QComboBox>(w, combo);
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << combo << " has no item " << id;
    cbo->setCurrentIndex(i);
    emit cbo->activated(i);
    settle();
}

QString dato(QWidget* w, const char* combo)
{
    auto* cbo = child<QComboBox>(w, combo);
    return cbo->currentIndex() < 0 ? QString() : cbo->currentData().toString();
}

// A box's figure as a number, so that "10" and "10,00" read alike.
QString cifra(QWidget* w, const char* box)
{
    double n = 0;
    const QString t = child<QLineEdit>(w, box)->text();
    return parseNumber(t, &n) ? QString::number(n) : t;
}

// The box clicked into and then the focus clicked elsewhere, nothing typed.
void entrarYSalir(QLineEdit* box)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);
    settle();
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &out);
    settle();
}

constexpr int kCliente = 2, kOtro = 3;

// One entry window: how the clerk changes its header after the customer loaded, and what that
// header shows (`figura`).
struct Ventana {
    const char* menu;
    const char* clase;
    std::function<void(QWidget*)> elegir;
    std::function<QString(QWidget*)> figura;
    QString delCliente; // the header as customer kCliente loads it
    QString elegida;    // ... as the clerk left it
    QString delOtro;    // ... as customer kOtro loads it
};

class CajaCliente : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_puesto = std::make_unique<qvtest::Workstation>(QStringLiteral("qvt_cajacli"));
        s_main = s_puesto->main();
        const int u = s_puesto->userId();
        CurrentUser().usuSucursal = 1;
        CurrentUser().usuDeposito = 1;
        CurrentUser().usuVendedor = 1;
        CurrentSession().usuVendedor = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().DefaultDeposit = 1;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 2), (?, 4)"), {u, u, u});
        // Two registered VAT payers on current account, list 1 and the own transport; the other
        // one has a bonus of 5. The salesman also sells from a second list.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima, cliBonif) "
                            "VALUES (?, 'FERRETERIA NORTE', 1, 99, 1, 1, 1, 1, 1, 2, 0, 0), (?, 'CORRALON SUR', 1, 99, 1, 1, 1, 1, 1, 2, 0, 5)"),
             {kCliente, kOtro});
        exec(QStringLiteral("INSERT INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA MAYORISTA')"));
        exec(QStringLiteral("INSERT INTO vel_vendedorcatalogo (venVendedorId, cloCatalogoId) VALUES (1, 2)"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 100, 30), "
                            "(2, 1, 90, 30)"));
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 1000)"));
    }
    static void TearDownTestSuite()
    {
        s_puesto.reset();
        s_main = nullptr;
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        cerrarVentanas();
    }
    static void cerrarVentanas()
    {
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList()) {
            if (s->widget()) markEscapeGuardClean(s->widget());
            s->close();
        }
        settle();
    }

    // Opens the menu code and hands its window of class `clase` to `drive`, modal or in the
    // work area.
    static void conVentana(const char* menu, const char* clase, const std::function<void(QWidget*)>& drive)
    {
        bool conducida = false;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (conducida || QLatin1String(w->metaObject()->className()) != QLatin1String(clase)) return;
            conducida = true;
            w->show();
            settle();
            drive(w);
            markEscapeGuardClean(w);
        });
        CurrentModule() = 0;
        ExecuteMenuCode(QLatin1String(menu));
        settle();
        if (!conducida)
            for (QMdiSubWindow* sub : s_main->mdiArea()->subWindowList())
                if (!conducida && sub->widget() && sub->widget()->isVisible()
                    && QLatin1String(sub->widget()->metaObject()->className()) == QLatin1String(clase)) {
                    conducida = true;
                    drive(sub->widget());
                }
        // A dialog opened modeless stands over the main window.
        if (!conducida)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!conducida && t->isVisible() && QLatin1String(t->metaObject()->className()) == QLatin1String(clase)) {
                    conducida = true;
                    QPointer<QWidget> w = t;
                    drive(w);
                    if (w) {
                        markEscapeGuardClean(w);
                        w->close();
                    }
                }
        EXPECT_TRUE(conducida) << "the menu opened no " << clase;
        WindowRegistry::instance().setModalRunner({});
        cerrarVentanas();
    }

    // Drives the customer box of `w` through the sequence; `despues` runs with the clerk's header
    // still on (the invoice saves there).
    void recorrer(const Ventana& v, QWidget* w, const std::function<void(QWidget*)>& despues = {})
    {
        auto* codigo = child<QLineEdit>(w, "txtCodigo");
        auto* nombre = child<QLineEdit>(w, "txtCliente");
        qvtest::typeIntoBox(codigo, QString::number(kCliente));
        settle();
        ASSERT_EQ(nombre->text(), QStringLiteral("FERRETERIA NORTE")) << messages.said();
        EXPECT_EQ(v.figura(w).toStdString(), v.delCliente.toStdString());
        ASSERT_NE(v.delCliente, v.elegida);
        v.elegir(w);
        ASSERT_EQ(v.figura(w).toStdString(), v.elegida.toStdString());
        // Back into the box and out again; then the same code typed over itself.
        entrarYSalir(codigo);
        EXPECT_EQ(v.figura(w).toStdString(), v.elegida.toStdString()) << "box entered and left";
        qvtest::typeIntoBox(codigo, QString::number(kCliente));
        settle();
        EXPECT_EQ(v.figura(w).toStdString(), v.elegida.toStdString()) << "same code typed again";
        EXPECT_EQ(nombre->text().toStdString(), "FERRETERIA NORTE");
        if (despues) despues(w);
        // Another customer's code loads that customer; a code of no customer clears it.
        qvtest::typeIntoBox(codigo, QString::number(kOtro));
        settle();
        EXPECT_EQ(nombre->text().toStdString(), "CORRALON SUR");
        EXPECT_EQ(v.figura(w).toStdString(), v.delOtro.toStdString());
        qvtest::typeIntoBox(codigo, QStringLiteral("999"));
        settle();
        EXPECT_EQ(codigo->text(), QStringLiteral("0"));
        EXPECT_TRUE(nombre->text().isEmpty());
    }

    static inline std::unique_ptr<qvtest::Workstation> s_puesto;
    static inline frmMain* s_main = nullptr;
    MessageRecorder messages;
};

// The invoice's type and bonus, "tipo|bonus".
const Ventana kFactura{"mnVentasFacturasCargar", "qv::frmVentasCargarFactura",
                       [](QWidget* w) {
                           elegir(w, "cboTipoDoc", 1);
                           qvtest::typeIntoBox(child<QLineEdit>(w, "txtBoni"), QStringLiteral("10"));
                       },
                       [](QWidget* w) { return dato(w, "cboTipoDoc") + QLatin1Char('|') + cifra(w, "txtBoni"); },
                       QStringLiteral("|0"), QStringLiteral("1|10"), QStringLiteral("|5")};

// The debit note's letter; its seller follows the customer and is not the clerk's to choose.
const Ventana kNotaDebito{"mnVentasCargarND", "qv::frmVentasCargarNotaDebito", [](QWidget* w) { elegir(w, "cboTipoDoc", 1); },
                          [](QWidget* w) { return dato(w, "cboTipoDoc"); }, QString(), QStringLiteral("1"), QString()};

} // namespace

TEST_F(CajaCliente, LeavingTheBoxWithTheLoadedCustomerKeepsTheHeader)
{
    auto transporte = [](QWidget* w) { elegir(w, "cboTransporte", 2); };
    auto lista = [](QWidget* w) { elegir(w, "cboLista", 2); };
    auto deTransporte = [](QWidget* w) { return dato(w, "cboTransporte"); };
    auto deLista = [](QWidget* w) { return dato(w, "cboLista"); };
    auto vendedor = [](QWidget* w) { elegir(w, "cboVendedor", 2); };
    auto deVendedor = [](QWidget* w) { return dato(w, "cboVendedor"); };
    // Loading the customer lists its letters with none chosen.
    auto tipo = [](QWidget* w) { elegir(w, "cboTipoDoc", 1); };
    auto deTipo = [](QWidget* w) { return dato(w, "cboTipoDoc"); };
    const Ventana ventanas[] = {
        kFactura,
        {"mnVentasNotaPedidoCargar", "qv::frmVentasCargarNotaPedido", transporte, deTransporte, "1", "2", "1"},
        {"mnVentasNotaPedidoCargarMonedas", "qv::frmVentasCargarNotaPedidoMonedas", transporte, deTransporte, "1", "2", "1"},
        {"mnVentasCargarPresupuestoVenta", "qv::frmVentasCargarPresupuesto", lista, deLista, "1", "2", "1"},
        {"mnVentasCargarPresupuestoVentaMoneda", "qv::frmVentasCargarPresupuestoMoneda", lista, deLista, "1", "2", "1"},
        {"mnVentasRemitoAFacturarNuevo", "qv::frmVentasCargarRemitoFacturar", transporte, deTransporte, "1", "2", "1"},
        {"mnVentasCargarNotaCredito", "qv::frmVentasCargarNotaCredito", vendedor, deVendedor, "1", "2", "1"},
        kNotaDebito,
        {"mnVentasCargarRecibo", "qv::frmVentasCargarRecibo", tipo, deTipo, "", "1", ""},
        {"mnVentasCargarCobro", "qv::frmVentasCargarCobro", tipo, deTipo, "", "1", ""},
        {"mnVentasAcopioSinFactura", "qv::frmVentasCargarAcopio", vendedor, deVendedor, "1", "2", "1"},
        {"mnVentasRemitoVentaFacAcopio", "qv::frmVentasAcopioVentas", transporte, deTransporte, "1", "2", "1"},
        {"mnVentasTablerosNuevo", "qv::frmTableroCargar", vendedor, deVendedor, "1", "2", "1"},
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.clase);
        conVentana(v.menu, v.clase, [&](QWidget* w) { recorrer(v, w); });
    }
}

// The bonus the clerk typed is the one the accepted header gives the lines and the save stores;
// the cleared window holds no customer, so the same code loads it again.
TEST_F(CajaCliente, TheInvoiceStoresTheBonusTypedOverTheCustomers)
{
    conVentana(kFactura.menu, kFactura.clase, [&](QWidget* w) {
        recorrer(kFactura, w, [&](QWidget* f) {
            QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
            settle();
            EXPECT_EQ(cifra(f, "TXTBON"), QStringLiteral("10"));
            qvtest::typeIntoBox(child<QLineEdit>(f, "txtCod"), QStringLiteral("ZZ1"));
            qvtest::typeIntoBox(child<QLineEdit>(f, "TXTCANT"), QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(f, "cmdAgrContac"), Qt::LeftButton);
            settle();
            messages.shown.clear();
            QTest::mouseClick(child<QPushButton>(f, "cmdGuardar"), Qt::LeftButton);
            settle();
            const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt();
            ASSERT_GT(id, 0) << messages.said();
            EXPECT_EQ(scalar(QStringLiteral("SELECT cliClienteId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), kCliente);
            EXPECT_EQ(scalar(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 1);
            // The header's bonus goes into each line: 10 % off the list's 100.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvBoni FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 10);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvSubTotal FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 90);
            auto* codigo = child<QLineEdit>(f, "txtCodigo");
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            EXPECT_EQ(child<QLineEdit>(f, "txtCliente")->text(), QStringLiteral("FERRETERIA NORTE"));
            EXPECT_EQ(kFactura.figura(f), kFactura.delCliente);
        });
    });
}

// The letter the clerk chose is the one the debit note stores; the stored note's customer goes
// with the cleared header, so that the same code loads it (and its seller) for the next note.
TEST_F(CajaCliente, TheDebitNoteStoresTheLetterChosenAndTheNextNoteLoadsTheCustomer)
{
    conVentana(kNotaDebito.menu, kNotaDebito.clase, [&](QWidget* w) {
        recorrer(kNotaDebito, w, [&](QWidget* f) {
            elegir(f, "cboMotivo", 2);
            messages.shown.clear();
            QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
            settle();
            ASSERT_TRUE(child<QWidget>(f, "frmProductos")->isEnabled()) << messages.said();
            qvtest::typeIntoBox(child<QLineEdit>(f, "txtMonto"), QStringLiteral("100"));
            child<QPlainTextEdit>(f, "txtConcepto")->setPlainText(QStringLiteral("Gastos bancarios"));
            QTest::mouseClick(child<QPushButton>(f, "cmdGuardar"), Qt::LeftButton);
            settle();
            const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(ndvNotaDebitoId), 0) FROM vel_notadebitoventa")).toInt();
            ASSERT_GT(id, 0) << messages.said();
            EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(cliClienteId, '|', tpfTipoFacturaId, '|', venVendedorId, '|', ndvTotal) "
                                            "FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"),
                             {id}).toString(),
                      QStringLiteral("%1|1|1|100.0000").arg(kCliente));
            auto* codigo = child<QLineEdit>(f, "txtCodigo");
            ASSERT_TRUE(codigo->isEnabled());
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            EXPECT_EQ(child<QLineEdit>(f, "txtCliente")->text().toStdString(), "FERRETERIA NORTE");
            EXPECT_EQ(dato(f, "cboVendedor").toStdString(), "1");
            EXPECT_GE(child<QComboBox>(f, "cboTipoDoc")->findData(1), 0);
        });
    });
}

// "Limpiar" reads again what the customer set (the seller, the list): the window then holds no
// customer, and the same code typed again loads it.
TEST_F(CajaCliente, AClearedWindowLoadsTheSameCodeAgain)
{
    struct Caso {
        const char* menu;
        const char* clase;
        const char* limpiar;
    };
    const Caso casos[] = {
        {"mnVentasAcopioSinFactura", "qv::frmVentasCargarAcopio", "Command4"},
        {"mnVentasTablerosNuevo", "qv::frmTableroCargar", "cmdLimpiar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        conVentana(c.menu, c.clase, [&](QWidget* w) {
            auto* codigo = child<QLineEdit>(w, "txtCodigo");
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            elegir(w, "cboVendedor", 2);
            QTest::mouseClick(child<QPushButton>(w, c.limpiar), Qt::LeftButton);
            settle();
            ASSERT_NE(dato(w, "cboVendedor"), QStringLiteral("1"));
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            EXPECT_EQ(child<QLineEdit>(w, "txtCliente")->text().toStdString(), "FERRETERIA NORTE") << messages.said();
            EXPECT_EQ(dato(w, "cboVendedor").toStdString(), "1");
        });
    }
}
