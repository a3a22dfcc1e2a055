// Amounts typed key by key, as a clerk types them, into the document windows opened from the
// menus, to what is stored: "Nueva Factura" (Precio U), the sales debit note (No Gravados), the
// purchase debit note (Monto) and the pre-order confirmation's grid (Cantidad). A grouped amount
// is kept as typed ("1.000,50" is one thousand and a half), a lone full stop is the decimal
// comma ("2.5" is two and a half). The quantity boxes of the sales windows take whole units,
// whatever key filter the window adds: "2.5" and "2,5" are refused in words, never read as 25,
// and "1.000" is a thousand.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "Workstation.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

const QString kLogin = QStringLiteral("qvt_importes");

struct Caso {
    const char* typed;
    const char* shown; // what the box holds once typed
    double stored;
};
// The table every window is typed.
const Caso kCasos[] = {
    {"1.000,50", "1.000,50", 1000.50},
    {"1.234,56", "1.234,56", 1234.56},
    {"2.5", "2,5", 2.50},
    {"12,75", "12,75", 12.75},
};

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

void focus(QWidget* w, QEvent::Type t)
{
    QFocusEvent e(t, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// Enters the box, types the text key by key over what it holds and leaves it.
void teclear(QLineEdit* box, const QString& typed)
{
    focus(box, QEvent::FocusIn);
    box->selectAll();
    for (QChar ch : typed) QTest::keyClicks(box, QString(ch));
    focus(box, QEvent::FocusOut);
    settle();
}

void escribir(QWidget* f, const char* box, const QString& text)
{
    QLineEdit* t = child<QLineEdit>(f, box);
    focus(t, QEvent::FocusIn);
    t->setText(text);
    emit t->editingFinished();
    focus(t, QEvent::FocusOut);
    settle();
}

// The enabled quantity box of a window whose header could not be accepted here: its frames are
// enabled so that its keys reach it (a key filter of the window acts whatever the frame).
void alcanzar(QWidget* box)
{
    for (QWidget* p = box; p && !p->isWindow(); p = p->parentWidget())
        if (!p->isEnabled()) p->setEnabled(true);
}

void elegir(QWidget* f, const char* combo, int id)
{
    auto* cbo = child<QComboBox>(f, combo);
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << combo << " has no item " << id;
    cbo->setCurrentIndex(i);
    emit cbo->activated(i);
}

void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }
QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }

class ImportesTecleados : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_puesto = std::make_unique<qvtest::Workstation>(kLogin);
        s_main = s_puesto->main();
        s_usuario = s_puesto->userId();
        CurrentUser().usuSucursal = 1;
        CurrentUser().usuDeposito = 1;
        CurrentUser().usuVendedor = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().DefaultDeposit = 1;
        // A registered VAT payer (invoice A) with prices in list 1, and a supplier of product 1.
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 2), (?, 4)"),
             {s_usuario, s_usuario, s_usuario});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima) "
                            "VALUES (2, 'FERRETERIA NORTE', 1, 99, 1, 1, 1, 1, 1, 2, 0)"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 100, 30)"));
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100000)"));
        exec(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre) VALUES (7101, 'CABLES DEL SUR')"));
        exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecio, "
                            "prpPrecioCosto) VALUES (1, 7101, 'C1', 50, 50)"));
    }
    static void TearDownTestSuite()
    {
        s_puesto.reset();
        s_main = nullptr;
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList()) s->close();
        settle();
    }

    // Opens the menu code; each modal window it (or a window it opens) shows goes to `drive`.
    static void abrir(const QString& code, const std::function<void(QWidget*)>& drive)
    {
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            w->show();
            settle();
            drive(w);
        });
        CurrentModule() = 0;
        ExecuteMenuCode(code);
        settle();
    }

    // Opens the menu code and drives its window of class `clase`, modal or in the workspace;
    // `drive` counts in `probadas` the windows it drove: one is expected.
    static void abrirYConducir(const char* menu, const char* clase, const std::function<void(QWidget*)>& drive,
                               const int& probadas)
    {
        abrir(QString::fromLatin1(menu), drive);
        if (probadas == 0)
            for (QMdiSubWindow* sub : s_main->mdiArea()->subWindowList())
                if (sub->widget() && sub->widget()->isVisible() && sub->widget()->inherits(clase)) drive(sub->widget());
        EXPECT_EQ(probadas, 1) << "the menu opened no " << clase;
    }

    static QWidget* ventanaAbierta(const char* cls)
    {
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList())
            if (s->widget() && s->widget()->isVisible() && s->widget()->inherits(cls)) return s->widget();
        return nullptr;
    }

    static inline std::unique_ptr<qvtest::Workstation> s_puesto;
    // Types the case's amount into the box: no message, and the box shows it as the case says.
    void teclearCaso(QLineEdit* box, const Caso& c)
    {
        messages.shown.clear();
        teclear(box, QString::fromUtf8(c.typed));
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    }

    static inline frmMain* s_main = nullptr;
    static inline int s_usuario = 0;
    MessageRecorder messages;
};

} // namespace

TEST_F(ImportesTecleados, NuevaFacturaPrecioU)
{
    CurrentModule() = 0;
    ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
    settle();
    QWidget* w = ventanaAbierta("qv::frmVentasCargarFactura");
    ASSERT_NE(w, nullptr);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.typed);
        escribir(w, "txtCodigo", QStringLiteral("2"));
        elegir(w, "cboTipoDoc", 1);
        child<QPushButton>(w, "Command2")->click();
        settle();
        escribir(w, "txtCod", QStringLiteral("ZZ1"));
        QLineEdit* precio = child<QLineEdit>(w, "TXTPRECIOU");
        teclearCaso(precio, c);
        escribir(w, "TXTCANT", QStringLiteral("1"));
        child<QPushButton>(w, "cmdAgrContac")->click();
        settle();
        child<QPushButton>(w, "cmdGuardar")->click();
        settle();
        const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
        ASSERT_GT(id, 0);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvPrecioUnitario FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id})
                             .toDouble(),
                         c.stored);
        // Invoice A: the price is net; the total carries 21 % VAT rounded to the cent.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(),
                         std::round(c.stored * 121.0) / 100.0);
    }
}

TEST_F(ImportesTecleados, NotaDeDebitoVentaNoGravados)
{
    int guardadas = 0;
    abrir(QStringLiteral("mnVentasCargarND"), [&](QWidget* f) {
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(c.typed);
            escribir(f, "txtCodigo", QStringLiteral("2"));
            elegir(f, "cboMotivo", 2);
            elegir(f, "cboTipoDoc", 1);
            child<QPushButton>(f, "Command2")->click();
            settle();
            escribir(f, "txtMonto", QStringLiteral("100"));
            QListWidget* impuestos = child<QListWidget>(f, "lstOtros");
            QListWidgetItem* iva21 = impuestos->findItems(QStringLiteral("IVA 21%"), Qt::MatchExactly).value(0);
            ASSERT_TRUE(iva21);
            iva21->setSelected(true);
            emit impuestos->itemClicked(iva21);
            QLineEdit* noGrab = child<QLineEdit>(f, "txtNoGrab");
            teclearCaso(noGrab, c);
            child<QPlainTextEdit>(f, "txtConcepto")->setPlainText(QStringLiteral("Gastos"));
            child<QPushButton>(f, "cmdGuardar")->click();
            settle();
            const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(ndvNotaDebitoId), 0) FROM vel_notadebitoventa")).toInt();
            ASSERT_GT(id, 0);
            ++guardadas;
            // 100 at 21 % and what is not taxed.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ndvTotal - ndvSubTotal - ndvTotalIva FROM vel_notadebitoventa "
                                                   "WHERE ndvNotaDebitoId = ?"), {id}).toDouble(),
                             c.stored);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ndvTotal FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toDouble(),
                             121 + c.stored);
        }
        f->close();
    });
    EXPECT_EQ(guardadas, int(std::size(kCasos)));
}

TEST_F(ImportesTecleados, NotaDeDebitoCompraMonto)
{
    int guardadas = 0;
    abrir(QStringLiteral("mnComprasNotaDebitoCargar"), [&](QWidget* f) {
        int nro = 500;
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(c.typed);
            auto* prov = child<QComboBox>(f, "cboCliente");
            prov->setCurrentIndex(prov->findData(7101));
            settle();
            elegir(f, "cboTipoDoc", 1);
            escribir(f, "txtPtoVta", QStringLiteral("3"));
            escribir(f, "txtNro", QString::number(++nro));
            child<QPushButton>(f, "Command2")->click();
            settle();
            QLineEdit* monto = child<QLineEdit>(f, "txtMonto");
            teclearCaso(monto, c);
            child<QPlainTextEdit>(f, "txtConcepto")->setPlainText(QStringLiteral("FLETE"));
            child<QPushButton>(f, "cmdGuardar")->click();
            settle();
            const QVariant id = scalar(QStringLiteral("SELECT ndcNotaDebitoId FROM vel_notadebitocompra WHERE ndcNroFactura = ?"),
                                       {QStringLiteral("3-%1").arg(nro)});
            ASSERT_TRUE(id.isValid() && !id.isNull()) << "nothing stored";
            ++guardadas;
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ndcMonto FROM vel_notadebitocompra WHERE ndcNotaDebitoId = ?"), {id}).toDouble(),
                             c.stored);
        }
        f->close();
    });
    EXPECT_EQ(guardadas, int(std::size(kCasos)));
}

TEST_F(ImportesTecleados, ConfirmacionDePreNotaCantidad)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.typed);
        exec(QStringLiteral("INSERT INTO vel_preordencompra (pocFecha, pocNotaMotivo, sucSucursalId, audUser) VALUES (CURDATE(), 'obra', 1, ?)"),
             {kLogin});
        const int pre = scalar(QStringLiteral("SELECT MAX(pocOrdenCompraId) FROM vel_preordencompra")).toInt();
        exec(QStringLiteral("INSERT INTO vel_renglonpreordcompra (pocOrdenCompraId, prdProductoId, proProveedorId, rpoCantidad) "
                            "VALUES (?, 1, 7101, 6)"),
             {pre});
        bool confirmada = false;
        abrir(QStringLiteral("mnPreCompraNotaDeCompraConfirmar"), [&](QWidget* w) {
            if (w->inherits("qv::frmCompraBuscarPreNotaPedido")) {
                child<QPushButton>(w, "cmbBuscar")->click();
                settle();
                auto* lista = child<QTreeWidget>(w, "ListView1");
                QTreeWidgetItem* fila = nullptr;
                for (int i = 0; i < lista->topLevelItemCount(); ++i)
                    if (lista->topLevelItem(i)->text(0).trimmed().toInt() == pre) fila = lista->topLevelItem(i);
                ASSERT_NE(fila, nullptr) << "the pre-order is not listed";
                lista->setCurrentItem(fila);
                child<QPushButton>(w, "cmdImprimir")->click(); // captioned "Confirmar"
                settle();
                w->close();
                return;
            }
            ASSERT_TRUE(w->inherits("qv::frmCompraCargarNotaPedidoConfirmar")) << w->metaObject()->className();
            auto* grd = child<QTableView>(w, "grdProductos");
            QAbstractItemModel* m = grd->model();
            int col = -1;
            for (int i = 0; i < m->columnCount(); ++i)
                if (m->headerData(i, Qt::Horizontal).toString() == QLatin1String("Cantidad")) col = i;
            ASSERT_GE(col, 0);
            ASSERT_EQ(m->rowCount(), 1);
            const QModelIndex cell = m->index(0, col);
            QApplication::setActiveWindow(w);
            grd->setCurrentIndex(cell);
            grd->edit(cell);
            auto* ed = qobject_cast<QLineEdit*>(grd->indexWidget(cell));
            ASSERT_NE(ed, nullptr);
            ed->selectAll();
            messages.shown.clear();
            for (QChar ch : QString::fromUtf8(c.typed)) QTest::keyClicks(ed, QString(ch));
            EXPECT_EQ(ed->text(), QString::fromUtf8(c.shown));
            QTest::keyClick(ed, Qt::Key_Return);
            settle();
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            child<QPushButton>(w, "cmdGuardar")->click();
            settle();
            confirmada = true;
        });
        ASSERT_TRUE(confirmada);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rpoCantConfirmada FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = ?"), {pre})
                             .toDouble(),
                         c.stored);
    }
}

TEST_F(ImportesTecleados, CantidadesEnterasDeLasVentanasDeVenta)
{
    struct Ventana {
        const char* menu;
        const char* clase;
        const char* aceptar; // the header's button ("": a window without a customer header)
        bool tipo;           // the header asks for the invoice type
        const char* cantidad;
    };
    const Ventana ventanas[] = {
        {"mnVentasFacturasCargar", "qv::frmVentasCargarFactura", "Command2", true, "TXTCANT"},
        {"mnVentasCargarPresupuestoVenta", "qv::frmVentasCargarPresupuesto", "Command4", false, "txtCant"},
        {"mnVentasNotaPedidoCargar", "qv::frmVentasCargarNotaPedido", "Command4", false, "TXTCANT"},
        {"mnVentasCargarNotaCredito", "qv::frmVentasCargarNotaCredito", "Command2", true, "TXTCANT"},
        {"mnVentasRemitoAFacturarNuevo", "qv::frmVentasCargarRemitoFacturar", "Command4", true, "txtCant"},
        {"mnVentasTablerosNuevo", "qv::frmTableroCargar", "Command4", false, "TXTCANT"},
        {"mnGestionDespachos", "qv::frmStockDepachos", "", false, "txtCant"},
    };
    struct Tecleo {
        const char* typed;
        bool refused;
    };
    const Tecleo tecleos[] = {{"2.5", true}, {"2,5", true}, {"1.000", false}};
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.clase);
        int probadas = 0;
        auto drive = [&](QWidget* w) {
            if (!w->inherits(v.clase)) return;
            if (*v.aceptar) {
                escribir(w, "txtCodigo", QStringLiteral("2"));
                if (v.tipo) elegir(w, "cboTipoDoc", 1);
                if (auto* b = w->findChild<QPushButton*>(QLatin1String(v.aceptar)); b && b->isEnabled()) b->click();
            }
            settle();
            auto* box = child<QLineEdit>(w, v.cantidad);
            if (!box) return;
            alcanzar(box);
            for (const Tecleo& t : tecleos) {
                SCOPED_TRACE(t.typed);
                escribir(w, v.cantidad, QStringLiteral("1"));
                messages.shown.clear();
                focus(box, QEvent::FocusIn);
                box->selectAll();
                // Key by key: once a message is up, the keys that follow go to it.
                for (QChar ch : QString::fromLatin1(t.typed)) {
                    QTest::keyClicks(box, QString(ch));
                    if (!messages.shown.empty()) break;
                }
                focus(box, QEvent::FocusOut);
                settle();
                double leido = 0;
                const bool numero = parseNumber(box->text(), &leido);
                EXPECT_NE(leido, 25) << "\"" << t.typed << "\" read as 25";
                if (t.refused) {
                    ASSERT_FALSE(messages.shown.empty()) << "\"" << t.typed << "\" taken as \"" << box->text().toStdString() << "\"";
                    EXPECT_EQ(messages.shown.front().text, QStringLiteral("Cantidad: ingrese un número entero"));
                    // The box keeps a whole number: what it had, or the 2 typed before the comma.
                    EXPECT_TRUE(numero && (leido == 1 || leido == 2)) << box->text().toStdString();
                } else {
                    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
                    EXPECT_TRUE(numero && leido == 1000) << box->text().toStdString();
                }
            }
            ++probadas;
            w->close();
        };
        abrirYConducir(v.menu, v.clase, drive, probadas);
    }
}

// The seller box of each selling window follows the customer taken: a customer without a seller
// on file, or with one that is no longer listed, leaves it empty (never the previous customer's
// seller, whose commission the document would carry), and where the window needs a seller its
// header is not confirmed without one. The stockpile delivery note starts from the clerk's seller
// and goes back to it.
TEST_F(ImportesTecleados, UnClienteSinVendedorListadoNoHeredaElVendedorDelAnterior)
{
    exec(QStringLiteral("INSERT INTO vel_vendedores (venVendedorId, venNombre, venDeshabilitar) VALUES (73, 'VENDEDOR ZONA SUR', 0), "
                        "(77, 'VENDEDOR DE BAJA', 1) ON DUPLICATE KEY UPDATE venDeshabilitar = VALUES(venDeshabilitar)"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima) VALUES "
                        "(61, 'CORRALON DEL SUR', 1, 99, 73, 1, 1, 1, 1, 2, 0), (62, 'SIN VENDEDOR', 1, 99, NULL, 1, 1, 1, 1, 2, 0), "
                        "(63, 'VENDEDOR DE BAJA', 1, 99, 77, 1, 1, 1, 1, 2, 0)"));
    struct Ventana {
        const char* menu;
        const char* clase;
        const char* codigo;    // the customer's code box
        const char* confirmar; // the header's button that needs a seller ("": none asks for one here)
        int sinVendedor;       // the seller shown for a customer without one (0: none)
    };
    const Ventana ventanas[] = {
        {"mnVentasFacturasCargar", "qv::frmVentasCargarFactura", "txtCodigo", "Command2", 0},
        {"mnVentasCargarNotaCredito", "qv::frmVentasCargarNotaCredito", "txtCodigo", "Command2", 0},
        {"mnVentasCargarND", "qv::frmVentasCargarNotaDebito", "txtCodigo", "Command2", 0},
        {"mnVentasCargarPresupuestoVenta", "qv::frmVentasCargarPresupuesto", "txtCodigo", "", 0},
        {"mnVentasCargarPresupuestoVentaMoneda", "qv::frmVentasCargarPresupuesto", "txtCodigo", "", 0},
        {"mnVentasAcopioSinFactura", "qv::frmVentasCargarAcopio", "txtCodigo", "Command2", 0},
        {"mnVentasRemitoVentaFacAcopio", "qv::frmVentasAcopioVentas", "txtCodigo", "", 1},
        {"mnVentasTablerosNuevo", "qv::frmTableroCargar", "txtCodigo", "", 0},
        {"mnVentasRemitoAFacturarFacturar", "qv::frmVentasCargarRemitoFacturarFactura", "txtCodigoCli", "", 0},
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.menu);
        int probadas = 0;
        auto drive = [&](QWidget* w) {
            if (!w->inherits(v.clase) || probadas > 0) return;
            ++probadas;
            auto* vendedor = child<QComboBox>(w, "cboVendedor");
            if (!vendedor) return;
            for (int cliente : {62, 63}) {
                SCOPED_TRACE(cliente);
                escribir(w, v.codigo, QStringLiteral("61"));
                ASSERT_EQ(vendedor->currentData().toInt(), 73) << "customer 61's seller";
                escribir(w, v.codigo, QString::number(cliente));
                if (v.sinVendedor == 0) {
                    EXPECT_EQ(vendedor->currentIndex(), -1) << vendedor->currentText().toStdString();
                    EXPECT_TRUE(vendedor->currentText().isEmpty()) << vendedor->currentText().toStdString();
                } else {
                    EXPECT_EQ(vendedor->currentData().toInt(), v.sinVendedor);
                }
                if (!*v.confirmar) continue;
                messages.shown.clear();
                child<QPushButton>(w, v.confirmar)->click();
                settle();
                ASSERT_FALSE(messages.shown.empty());
                EXPECT_EQ(messages.shown.front().text, QStringLiteral("El campo VENDEDOR es obligatorio"));
            }
            w->close();
        };
        abrirYConducir(v.menu, v.clase, drive, probadas);
        settle();
    }
}
