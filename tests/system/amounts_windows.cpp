// Amounts typed key by key, as a clerk types them, into the document windows opened from the
// menus, to what is stored: "Nueva Factura" (Precio U), the sales debit note (No Gravados), the
// purchase debit note (Monto) and the pre-order confirmation's grid (Cantidad). A grouped amount
// is kept as typed ("1.000,50" is one thousand and a half), a lone full stop is the decimal
// comma ("2.5" is two and a half). The quantity boxes of the sales windows take whole units,
// whatever key filter the window adds: "2.5" and "2,5" are refused in words, never read as 25,
// and "1.000" is a thousand.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "Workstation.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/EscapeGuard.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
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
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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
    // A box that holds the focus (the window's first, as it opens) loses it for real.
    if (t->hasFocus()) t->clearFocus();
    else focus(t, QEvent::FocusOut);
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
        // What a test typed is dropped on purpose: the windows close without their question.
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList()) {
            if (s->widget()) markEscapeGuardClean(s->widget());
            s->close();
        }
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

// A percentage of 100 or more is refused in words and the box keeps what it had, so that the line
// is never computed at 0 %: the invoice line's Dto. and Bon., and the purchase invoice's other discount (the invoice's own bonus keeps it too, tested with the
// invoice window). The amount of that discount is a number box of the shared
// rule: "1O0" or "%" is refused, never read as 0.
TEST_F(ImportesTecleados, UnPorcentajeRechazadoConservaLoQueTenia)
{
    CurrentModule() = 0;
    ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
    settle();
    QWidget* w = ventanaAbierta("qv::frmVentasCargarFactura");
    ASSERT_NE(w, nullptr);
    escribir(w, "txtCodigo", QStringLiteral("2"));
    elegir(w, "cboTipoDoc", 1);
    child<QPushButton>(w, "Command2")->click();
    settle();
    escribir(w, "txtCod", QStringLiteral("ZZ1"));
    qvtest::typeIntoBox(child<QLineEdit>(w, "TXTPRECIOU"), QStringLiteral("100"));
    const struct {
        const char* box;
        const char* message;
    } porcentajes[] = {{"TXTDTO", "El descuento debe ser menor que 100"},
                       {"TXTBON", "La bonificación debe ser menor que 100"}};
    for (const auto& p : porcentajes) {
        SCOPED_TRACE(p.box);
        QLineEdit* box = child<QLineEdit>(w, p.box);
        messages.shown.clear();
        qvtest::typeIntoBox(box, QStringLiteral("10"));
        EXPECT_TRUE(messages.shown.empty());
        const QString neto = child<QLineEdit>(w, "TXTPRECIODTOBONIVA")->text();
        const QString total = child<QLineEdit>(w, "TXTTOTAL")->text();
        for (const char* typed : {"100", "150"}) {
            messages.shown.clear();
            qvtest::typeIntoBox(box, QString::fromLatin1(typed));
            ASSERT_EQ(messages.shown.size(), 1u) << typed;
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(p.message));
            EXPECT_EQ(box->text(), QStringLiteral("10")) << typed;
            EXPECT_EQ(child<QLineEdit>(w, "TXTPRECIODTOBONIVA")->text(), neto) << typed;
            EXPECT_EQ(child<QLineEdit>(w, "TXTTOTAL")->text(), total) << typed;
        }
        qvtest::typeIntoBox(box, QStringLiteral("0"));
    }
    w->close();
    settle();

    int probadas = 0;
    abrir(QStringLiteral("mnCompraFacturaCargar"), [&](QWidget* f) {
        if (!f->inherits("qv::frmCompraCargarFactura")) return;
        QLineEdit* dto = child<QLineEdit>(f, "txtDto");
        QLineEdit* importe = child<QLineEdit>(f, "txtDtoImporte");
        alcanzar(dto);
        dto->setText(QStringLiteral("5"));
        messages.shown.clear();
        qvtest::typeIntoBox(dto, QStringLiteral("150"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("El descuento no puede superar el 100%"));
        EXPECT_EQ(dto->text(), QStringLiteral("5"));
        for (const char* typed : {"1O0", "%"}) {
            SCOPED_TRACE(typed);
            importe->setText(QStringLiteral("3"));
            messages.shown.clear();
            qvtest::typeIntoBox(importe, QString::fromLatin1(typed), true);
            EXPECT_FALSE(messages.shown.empty());
            EXPECT_EQ(importe->text(), QStringLiteral("3"));
        }
        ++probadas;
    });
    EXPECT_EQ(probadas, 1);
}

// Every amount, percentage and quantity box of the product form, the price list windows, the
// customer form and the document windows' entry strips, found by the shared number rule it is
// marked with: letters, a lone minus sign and a second comma are refused in words, and the box
// keeps the value it held, never a part of the entry ("12a" over 7 is 7, never 12); nothing is
// stored. (The sales price lists window has grid cells only, typed by the cell sweep.) A box named as an amount (a price, a discount, a quantity, a rate...) that is not marked
// is a box that reads what it is typed by a rule of its own: none is left.
TEST_F(ImportesTecleados, CadaCajaDeImporteRechazaLaEntradaEnteraYConservaSuValor)
{
    static const QRegularExpression comoImporte(
        QStringLiteral("prec|dto|bon|cant|monto|importe|total|porc|alic|renta|comis|cotiz|recargo|^txtrec|prvdto|flete|costo"),
        QRegularExpression::CaseInsensitiveOption);
    const char* const malos[] = {"abc", "12a", "-", "3x", "1,2,3"};
    const auto huella = [] {
        Recordset rs = TestDb::admin().query(QStringLiteral("CHECKSUM TABLE vel_productos, vel_catalogoproducto, vel_productoproveedor, "
                                                            "vel_clientes, vel_facturaventa, vel_ordenventa, vel_presupuesto, "
                                                            "vel_remitoventa, vel_notacreditoventa, vel_notadebitoventa, vel_facturacompra"));
        QStringList partes;
        for (int r = 0; r < rs.RecordCount(); ++r) partes << rs.at(r, 0).toString() + QLatin1Char('=') + rs.at(r, 1).toString();
        return partes.join(QLatin1Char(' '));
    };
    const QString antes = huella();
    int barridas = 0;
    QStringList vistas;
    const auto barrer = [&](QWidget* w) {
        ++barridas;
        vistas << QString::fromLatin1(w->metaObject()->className());
        int cajas = 0;
        for (QWidget* c : formControls(w)) {
            auto* box = qobject_cast<QLineEdit*>(c);
            if (!box || box->isReadOnly() || box->testAttribute(Qt::WA_ForceDisabled) || box->objectName().isEmpty()
                || box->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // A box disabled of its own is shown, never typed (a frame disabled until the header is
            // accepted is reached as the clerk reaches it). "Mas Descuentos" takes a chain of
            // discounts ("10+5"), read by the chain's own rule.
            if (box->objectName() == QLatin1String("txtMasDtos")) continue;
            const bool marcada = numberRules(box) >= 0;
            if (!marcada) {
                EXPECT_FALSE(comoImporte.match(box->objectName()).hasMatch() && !isDateBox(box))
                    << w->metaObject()->className() << "::" << box->objectName().toStdString() << " reads amounts by no shared rule";
                continue;
            }
            ++cajas;
            alcanzar(box);
            // A value typed as a clerk types it, then each bad entry over it: the box keeps it.
            teclear(box, QStringLiteral("7"));
            const QString valor = box->text();
            for (const char* malo : malos) {
                SCOPED_TRACE(std::string(w->metaObject()->className()) + "::" + box->objectName().toStdString() + " <- " + malo);
                messages.shown.clear();
                teclear(box, QString::fromLatin1(malo));
                EXPECT_FALSE(messages.shown.empty());
                EXPECT_EQ(box->text(), valor);
            }
        }
        EXPECT_GT(cajas, 0) << w->metaObject()->className() << " has no amount box";
        markEscapeGuardClean(w);
    };
    messages.answer = vbNo;
    const char* const menus[] = {"mnCargarProducto", "mnNuevaListasCatalogo", "mnActualizarPrecio", "mnProveedorActualizarPrecios",
                                 "mnProveedorActualizarPreciosVenta", "mnVentasFacturasCargar",
                                 "mnVentasNotaPedidoCargar", "mnVentasCargarPresupuestoVenta", "mnVentasRemitoCargar",
                                 "mnVentasCargarNotaCredito", "mnVentasCargarND", "mnCompraFacturaCargar",
                                 "mnCompraNotaCreditoCargar", "mnPreCompraNotaDeCompraCargar"};
    for (const char* menu : menus) {
        SCOPED_TRACE(menu);
        const int previas = barridas;
        bool una = false;
        abrir(QString::fromLatin1(menu), [&](QWidget* w) {
            if (una) return; // a window it opens in turn is not its own
            una = true;
            barrer(w);
            w->close();
            settle();
        });
        if (barridas == previas)
            for (QMdiSubWindow* sub : s_main->mdiArea()->subWindowList())
                if (sub->widget() && sub->widget()->isVisible()) {
                    barrer(sub->widget());
                    break;
                }
        EXPECT_EQ(barridas, previas + 1) << "the menu opened no window";
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList()) {
            if (s->widget()) markEscapeGuardClean(s->widget());
            s->close();
        }
        settle();
    }
    // The customer form (its perception's "Alícuota"), as the customers' menu opens it.
    QPointer<QWidget> cliente = WindowRegistry::instance().create(QStringLiteral("frmClientesCargar"));
    ASSERT_TRUE(cliente);
    cliente->setProperty("vAccion", 1);
    cliente->show();
    settle();
    barrer(cliente);
    delete cliente;
    settle();
    EXPECT_EQ(huella(), antes) << "a refused entry stored something";
    EXPECT_EQ(barridas, int(std::size(menus)) + 1) << vistas.join(QLatin1Char(' ')).toStdString();
}

// A window the menu opens as its shared instance and that starts afresh at each opening is built
// anew the second time: nothing the last clerk typed is there.
TEST_F(ImportesTecleados, UnaVentanaCompartidaQueSeDescargaVuelveNueva)
{
    const struct {
        const char* menu;
        const char* clase;
        const char* caja;
    } ventanas[] = {
        {"mnHrrCambiarPassword", "qv::frmUsuarioModificarPassword", "txtNewPass"},
        {"mnVentasModificarCobro", "qv::frmVentasBuscarCobro", "txtCliente"},
        {"mnVentasNotaPedidoCargarExcel", "qv::frmVentasCargarNotaPedidoExcel", "txtFile"},
        {"mnVentasCargarRecibo", "qv::frmVentasCargarRecibo", "txtMotivo"},
        {"mnVentasEditarRecibo", "qv::frmVentasBuscarRecibo", "txtCliente"},
        {"mnVentasMOdificarNotaCredito", "qv::frmVentasBuscarNotaCredito", "txtCliente"},
        {"mnVentasModificarND", "qv::frmVentasBuscarNotaDebito", "txtCliente"},
        {"mnCompraNotaCreditoCargar", "qv::frmCompraCargarNotaCredito", "txtPtoVta"},
    };
    // Leaving with typed data asks first: the clerk answers "Sí".
    messages.answer = vbYes;
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.clase);
        for (int vez = 0; vez < 2; ++vez) {
            int vistas = 0;
            abrir(QString::fromLatin1(v.menu), [&](QWidget* w) {
                if (!w->inherits(v.clase)) return;
                ++vistas;
                QLineEdit* box = child<QLineEdit>(w, v.caja);
                if (!box) return;
                if (vez == 0) box->setText(QStringLiteral("LO QUE TECLEO OTRO"));
                else EXPECT_NE(box->text(), QStringLiteral("LO QUE TECLEO OTRO"));
            });
            EXPECT_EQ(vistas, 1);
        }
    }
}

// One date box rule in every window: a date typed with its slashes or as its digits alone is taken
// and written out, an impossible one refused in words with the box keeping what it had. The
// issuing dialog's cheque panel turned "28/12/2026" into "28//1/2/2026"; the cheque crediting
// refused "28122026".
TEST_F(ImportesTecleados, UnaFechaSeTecleaConOSinBarras)
{
    const struct {
        const char* clase;
        const char* caja;
    } cajas[] = {{"frmVentasSetNroFactura", "txtFechaEmision"},
                 {"frmVentasSetNroFactura", "txtFechaCobro"},
                 {"frmCajaBancoRegistroAcreditacionCheques", "txtFecha"},
                 {"frmCajaBancoRegistroAcreditacionCheques", "txtFecDesde"}};
    for (const auto& c : cajas) {
        SCOPED_TRACE(std::string(c.clase) + "." + c.caja);
        std::unique_ptr<QWidget> w(WindowRegistry::instance().create(QString::fromLatin1(c.clase)));
        ASSERT_TRUE(w);
        QLineEdit* box = child<QLineEdit>(w.get(), c.caja);
        ASSERT_NE(box, nullptr);
        for (const char* typed : {"28/12/2026", "28122026", "281226"}) {
            box->setText(QStringLiteral("01/01/2026"));
            messages.shown.clear();
            qvtest::typeIntoBox(box, QString::fromLatin1(typed));
            EXPECT_TRUE(messages.shown.empty()) << typed;
            EXPECT_EQ(box->text(), QStringLiteral("28/12/2026")) << typed;
        }
        box->setText(QStringLiteral("01/01/2026"));
        messages.shown.clear();
        qvtest::typeIntoBox(box, QStringLiteral("31022026"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ingrese una fecha válida"));
        EXPECT_EQ(box->text(), QStringLiteral("01/01/2026"));
    }
}

// Keys as in the other windows: the boxes these windows name select their whole text when the
// clerk enters them, Enter moves on in the sales order search, and "Facturar Nota de Pedido"'s
// customer code takes a number's keys only.
TEST_F(ImportesTecleados, TeclasComoEnLasDemasVentanas)
{
    const struct {
        const char* clase;
        std::vector<const char*> cajas;
    } ventanas[] = {
        {"frmVentasRemitoVentas", {"txtCodigoCli", "txtCliente", "txtBultos", "txtValorDeclarado"}},
        {"frmVentasBuscarNotaPedido", {"txtCliente", "txtCodigo", "txtNroDesde", "txtNroHasta"}},
        {"frmVentasSetNroFactura", {"txtFechaEmision", "txtFechaCobro", "txtFechaDeposito", "txtFechaTarjeta", "txtCiudad", "txtCp", "txtNroCheque"}},
        {"frmCompraCargarNotaPedidoConDatos", {"txtCod", "txtCodPrv", "txtProd", "txtCotiza", "txtDto1", "txtDto5", "txtOtrosDto", "txtPrecio"}},
    };
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.clase);
        std::unique_ptr<QWidget> w(WindowRegistry::instance().create(QString::fromLatin1(v.clase)));
        ASSERT_TRUE(w);
        for (const char* name : v.cajas) {
            SCOPED_TRACE(name);
            QLineEdit* box = child<QLineEdit>(w.get(), name);
            if (!box) continue;
            box->setText(QStringLiteral("12"));
            box->deselect();
            // Entered by a click (a Tab selects the text of any box already).
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(box, &in);
            QApplication::processEvents();
            EXPECT_EQ(box->selectedText(), QStringLiteral("12"));
        }
    }
    // The customer code of "Facturar Nota de Pedido" refuses a key that is not a number's with the
    // entry it ends; the key typed after the message starts a new entry.
    {
        std::unique_ptr<QWidget> w(WindowRegistry::instance().create(QStringLiteral("frmVentasRemitoVentas")));
        QLineEdit* codigo = child<QLineEdit>(w.get(), "txtCodigoCli");
        codigo->clear();
        alcanzar(codigo);
        // Key by key, each after the last was answered.
        for (QChar k : QStringLiteral("1a2")) {
            QTest::keyClicks(codigo, QString(k));
            QApplication::processEvents();
        }
        EXPECT_EQ(codigo->text(), QStringLiteral("2"));
    }
    // Enter in the sales order search moves to the next control.
    {
        std::unique_ptr<QWidget> w(WindowRegistry::instance().create(QStringLiteral("frmVentasBuscarNotaPedido")));
        w->show();
        QApplication::setActiveWindow(w.get());
        settle();
        QLineEdit* desde = child<QLineEdit>(w.get(), "txtNroDesde");
        alcanzar(desde);
        desde->setVisible(true);
        desde->setFocus();
        settle();
        ASSERT_TRUE(desde->hasFocus());
        QTest::keyClick(desde, Qt::Key_Return);
        settle();
        EXPECT_FALSE(desde->hasFocus());
    }
}

// Packages are counted whole in every window that counts them, the document's count and a package
// line's alike: "2,5" typed in one burst has its comma refused in words, and the "5" behind it
// with it, the box getting back the 3 it held (never the 2 typed before the comma); pasted, it is
// refused in words as the box is left, and the box gets back what it had: never 2,5 nor 25.
TEST_F(ImportesTecleados, LosBultosSeCuentanEnterosEnCadaVentana)
{
    struct Caja {
        const char* menu;
        const char* clase;
        const char* caja;
        const char* campo;
    };
    const Caja cajas[] = {
        {"mnVentasFacturasCargar", "qv::frmVentasCargarFactura", "txtCantBulto", "Cant. Bultos"},
        {"mnVentasFacturasCargar", "qv::frmVentasCargarFactura", "txtCantidadEmpaque", "Cantidad"},
        {"mnVentasRemitoCargar", "qv::frmVentasRemitoVentas", "txtBultos", "Bultos"},
        {"mnVentasRemitoCargar", "qv::frmVentasRemitoVentas", "txtCant", "Cantidad"},
        {"mnVentasRemitoAFacturarFacturar", "qv::frmVentasCargarRemitoFacturarFactura", "txtBultos", "Cant. de Bultos"},
        {"mnVentasRemitoVentaFacturaCargar", "qv::frmVentasRemitoFactura", "txtBultos", "Cant. de Bultos"},
        {"mnVentasRemitoVentaFacturaCargar", "qv::frmVentasRemitoFactura", "txtCantRem", "Cantidad"},
        {"mnStockRemitodeEgresoAgregar", "qv::frmStockCargarRemitoEgreso", "rmvCantidadBultos", "Cant. de Bultos"},
        {"mnStockRemitodeEgresoAgregar", "qv::frmStockCargarRemitoEgreso", "txtCant", "Cantidad"},
    };
    for (const Caja& c : cajas) {
        SCOPED_TRACE(std::string(c.clase) + "." + c.caja);
        int probadas = 0;
        auto drive = [&](QWidget* w) {
            if (!w->inherits(c.clase)) return;
            auto* box = child<QLineEdit>(w, c.caja);
            if (!box) return;
            alcanzar(box);
            for (bool pegado : {false, true}) {
                SCOPED_TRACE(pegado ? "pegado" : "tecleado");
                box->setText(QStringLiteral("3"));
                messages.shown.clear();
                qvtest::typeIntoBox(box, QStringLiteral("2,5"), pegado);
                settle();
                ASSERT_FALSE(messages.shown.empty()) << "taken as \"" << box->text().toStdString() << "\"";
                EXPECT_EQ(messages.shown.back().text, QStringLiteral("%1: ingrese un número entero").arg(QString::fromUtf8(c.campo)));
                EXPECT_EQ(box->text(), QStringLiteral("3"));
            }
            // A whole count is taken as typed.
            messages.shown.clear();
            qvtest::typeIntoBox(box, QStringLiteral("12"));
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(box->text(), QStringLiteral("12"));
            ++probadas;
            w->close();
        };
        abrirYConducir(c.menu, c.clase, drive, probadas);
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

// A product sold by length takes the same quantities in every selling window's box as in the
// grids: with a cable chosen, "2.5" and "2,5" typed key by key are two and a half metres, no
// message; "2,5" of a product sold in whole units is refused in words. The rule is the product's,
// read when the box is typed into, not the window's.
TEST_F(ImportesTecleados, UnCableVendidoPorMetroTomaDosMetrosYMedioEnCadaVentanaDeVenta)
{
    const QString codigo =
        scalar(QStringLiteral("SELECT fnProductoCodigo(prdCodigo, prdNroCodigo) FROM vel_productos WHERE prdProductoId = 1")).toString();
    struct Ventana {
        const char* menu;
        const char* clase;
        const char* aceptar;
        bool tipo;
        const char* cantidad;
    };
    const Ventana ventanas[] = {
        {"mnVentasFacturasCargar", "qv::frmVentasCargarFactura", "Command2", true, "TXTCANT"},
        {"mnVentasCargarPresupuestoVenta", "qv::frmVentasCargarPresupuesto", "Command4", false, "txtCant"},
        {"mnVentasNotaPedidoCargar", "qv::frmVentasCargarNotaPedido", "Command4", false, "TXTCANT"},
        {"mnVentasRemitoAFacturarNuevo", "qv::frmVentasCargarRemitoFacturar", "Command4", true, "txtCant"},
        {"mnVentasAcopioSinFactura", "qv::frmVentasCargarAcopio", "Command2", false, "txtCant"},
        {"mnVentasTablerosNuevo", "qv::frmTableroCargar", "Command4", false, "TXTCANT"},
    };
    struct Tecleo {
        bool porMetro;
        const char* typed;
        const char* shown;  // "" : refused in words
    };
    const Tecleo tecleos[] = {{true, "2.5", "2,5"}, {true, "2,5", "2,5"}, {false, "2,5", ""}};
    for (const Tecleo& t : tecleos) {
        exec(QStringLiteral("UPDATE vel_productos SET prdBobina = ? WHERE prdProductoId = 1"), {t.porMetro ? 1 : 0});
        for (const Ventana& v : ventanas) {
            SCOPED_TRACE(std::string(v.clase) + " <- " + t.typed + (t.porMetro ? " (por metro)" : " (por unidad)"));
            int probadas = 0;
            auto drive = [&](QWidget* w) {
                if (!w->inherits(v.clase) || probadas > 0) return;
                ++probadas;
                escribir(w, "txtCodigo", QStringLiteral("2"));
                if (v.tipo) elegir(w, "cboTipoDoc", 1);
                if (auto* b = w->findChild<QPushButton*>(QLatin1String(v.aceptar)); b && b->isEnabled()) b->click();
                settle();
                auto* box = child<QLineEdit>(w, v.cantidad);
                auto* cod = child<QLineEdit>(w, "txtCod");
                ASSERT_TRUE(box && cod);
                alcanzar(cod);
                alcanzar(box);
                escribir(w, "txtCod", codigo);
                escribir(w, v.cantidad, QStringLiteral("1"));
                messages.shown.clear();
                teclear(box, QString::fromLatin1(t.typed));
                if (*t.shown) {
                    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
                    EXPECT_EQ(box->text(), QString::fromLatin1(t.shown));
                } else {
                    ASSERT_FALSE(messages.shown.empty()) << "taken as " << box->text().toStdString();
                    EXPECT_EQ(messages.shown.front().text, QStringLiteral("Cantidad: ingrese un número entero"));
                    EXPECT_FALSE(box->text().contains(QLatin1Char(','))) << box->text().toStdString();
                }
                w->close();
            };
            abrirYConducir(v.menu, v.clase, drive, probadas);
            settle();
        }
    }
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));
}
