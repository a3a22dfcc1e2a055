// The invoice entry and invoice search windows offscreen against the server: an invoice typed,
// stored and read back; the edit that keeps what the header load brings; refusals and required
// fields; held invoices with their reason; stockpile kinds; the add command's checks; the five
// searches with their branch and document-type filters; annulling and undoing it from the search.
#include "CustomerCodeSearch.h"
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "Relay.h"
#include "PrintThroughIssuing.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/CellDelegate.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "login/clsUsuario.h"
#include "reports/ReportViewer.h"
#include "reports/ReportsWindows.h"
#include "reports/frmAppObservacion.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/invoices/InvoicesWindows.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/invoices/frmVentasBuscarFactura.h"
#include "sales/invoices/frmVentasCargarFactura.h"
#include "shell/MenuDispatcher.h"
#include "reports/ReportHooks.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <mysql.h>
#include <functional>
#include <memory>
#include <vector>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

template <class T = QWidget>
T* c(QWidget* f, const char* name)
{
    T* w = f->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no control " << name;
    return w;
}

void click(QWidget* f, const char* button) { QTest::mouseClick(c<QPushButton>(f, button), Qt::LeftButton); }

// The focus leaving a control, as when the user tabs out of it.
void salir(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

void escribir(QWidget* f, const char* box, const QString& text)
{
    auto* le = c<QLineEdit>(f, box);
    le->setText(text);
    salir(le);
}

void elegir(QWidget* f, const char* combo, int id)
{
    auto* cbo = c<QComboBox>(f, combo);
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << combo << " has no item " << id;
    cbo->setCurrentIndex(i);
    emit cbo->activated(i);
}

// A statement on the admin connection, with its arguments bound.
void ejecutar(const QString& sql, const QVariantList& args = {})
{
    if (args.isEmpty()) TestDb::admin().executeStatement(sql);
    else TestDb::admin().query(sql, args);
}

QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
int cuenta(const QString& sql, const QVariantList& args = {}) { return scalar(sql, args).toInt(); }

QStringList textos(const MessageRecorder& m)
{
    QStringList out;
    for (const auto& r : m.shown) out << r.text;
    return out;
}

class Ventanas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WindowRegistry::instance().clear();
        registerAllWindows();
    }
    void SetUp() override
    {
        TestDb::reset();
        usuario = TestDb::createLogin(QStringLiteral("qvt_fac"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        sinPermiso = TestDb::createLogin(QStringLiteral("qvt_fac_nada"), QStringLiteral("clave"));
        conectar(QStringLiteral("qvt_fac"), usuario);
        saved = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().DefaultDeposit = 1;
        messages = std::make_unique<MessageRecorder>();
        for (int u : {usuario, sinPermiso})
            ejecutar(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 2), (?, 4)"),
                               {u, u, u});
        // Customer 2: registered VAT payer (types A and X), current account without limit.
        ejecutar(QStringLiteral(
            "INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima) "
            "VALUES (2, 'FERRETERIA NORTE', 1, 99, 1, 1, 1, 1, 1, 2, 0)"));
        ejecutar(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                          "VALUES (1, 1, 100, 30), (1, 2, 50, 10)"));
        ejecutar(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100), (2, 1, 4)"));
        ejecutar(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Norte')"));
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        reports::setNoteResponder({});
        messages.reset();
        SessionSettings() = saved;
        CurrentUser() = clsUsuario();
    }

    static void conectar(const QString& login, int id)
    {
        TestDb::connectAs(login, QStringLiteral("clave"));
        clsUsuario& u = CurrentUser();
        u.usuUsuarioId = id;
        u.usuNomUsuario = login;
        u.usuSucursal = 1;
        u.usuDeposito = 1;
        u.usuVendedor = 1;
    }

    std::unique_ptr<frmVentasCargarFactura> ventana(int accion = 1, int id = 0)
    {
        auto w = std::make_unique<frmVentasCargarFactura>();
        w->vAccion = accion;
        w->intFacturaId = id;
        w->show();
        return w;
    }

    // Customer, invoice type, header accepted, and one line of `prod` x `cant`.
    void cabecera(frmVentasCargarFactura* w, int cliente = 2, int tipo = 1)
    {
        escribir(w, "txtCodigo", QString::number(cliente));
        elegir(w, "cboTipoDoc", tipo);
        click(w, "Command2");
    }
    void renglon(frmVentasCargarFactura* w, const QString& cod, const QString& cant)
    {
        escribir(w, "txtCod", cod);
        escribir(w, "TXTCANT", cant);
        click(w, "cmdAgrContac");
    }
    // A second price list of the salesman: product 1 at 90, product 2 without a price.
    static void listaMayorista()
    {
        ejecutar(QStringLiteral("INSERT INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA MAYORISTA')"));
        ejecutar(QStringLiteral("INSERT INTO vel_vendedorcatalogo (venVendedorId, cloCatalogoId) VALUES (1, 2)"));
        ejecutar(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (2, 1, 90, 30)"));
    }
    int ultimaFactura() { return scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt(); }
    int guardarUna()
    {
        auto w = ventana();
        cabecera(w.get());
        renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("2"));
        click(w.get(), "cmdGuardar");
        messages->shown.clear();
        return ultimaFactura();
    }

    int usuario = 0, sinPermiso = 0;
    SessionSettingsType saved;
    std::unique_ptr<MessageRecorder> messages;
};

TEST_F(Ventanas, NewInvoiceIsTypedStoredAndTheWindowClearsItself)
{
    auto w = ventana();
    escribir(w.get(), "txtCodigo", QStringLiteral("2"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtCliente")->text(), QStringLiteral("FERRETERIA NORTE"));
    EXPECT_EQ(c<QComboBox>(w.get(), "cboTipoDoc")->currentIndex(), -1) << "the user picks the type";
    EXPECT_EQ(c<QComboBox>(w.get(), "cboTipoDoc")->count(), 2); // A and X: the customer's and the user's
    EXPECT_FALSE(c<QGroupBox>(w.get(), "frmProductos")->isEnabled());
    elegir(w.get(), "cboTipoDoc", 1);
    click(w.get(), "Command2");
    EXPECT_TRUE(c<QGroupBox>(w.get(), "frmProductos")->isEnabled());
    EXPECT_FALSE(c<QGroupBox>(w.get(), "fraDatosCliente")->isEnabled());
    EXPECT_TRUE(c<QLabel>(w.get(), "lbMensaje")->text().isEmpty());

    escribir(w.get(), "txtCod", QStringLiteral("ZZ0001"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtCod")->text(), QStringLiteral("ZZ0001"));  // the product's code, as the line carries it
    EXPECT_EQ(w->ProductoId(), 1);
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTPRECIOU")->text(), QStringLiteral("100"));
    escribir(w.get(), "TXTCANT", QStringLiteral("2"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTTOTAL")->text(), QStringLiteral("242,00"));
    click(w.get(), "cmdAgrContac");
    EXPECT_EQ(w->factura()->getProductosCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QStringLiteral("242,00"));
    elegir(w.get(), "cboFormaPago", 2);
    click(w.get(), "cmdGuardar");

    // The save says what it stored: the invoice has no number until it is issued.
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("Se guardó la factura por $ 242,00: queda en las facturas pendientes de imprimir")});
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    EXPECT_EQ(w->intFacturaId, id);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT cliClienteId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 242);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT cvtCondicionVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(rfvCantidad) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 2);
    // One instalment for the whole total.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id}), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(cuvMonto) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 242);
    // Ready for the next invoice.
    EXPECT_TRUE(c<QGroupBox>(w.get(), "fraDatosCliente")->isEnabled());
    EXPECT_EQ(w->factura()->getProductosCount(), 0);
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtDate")->text(), formatDate(QDate::currentDate()));
    EXPECT_EQ(c<QComboBox>(w.get(), "cboRemito")->currentData().toInt(), 0);
    EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuardar")->isEnabled());
}

// A quantity typed as a clerk does: the box entered, the keys typed, then Tab.
void teclear(QLineEdit* box, const QString& keys)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    box->selectAll();
    QTest::keyClicks(box, keys);
    salir(box);
    QCoreApplication::processEvents();  // the refusal's message comes once the focus change is over
}

// A quantity that is not a whole number is refused in words, and the box and the line's totals
// stay as they were, whether the box held the clerk's quantity or still the form's own.
TEST_F(Ventanas, ARefusedQuantityLeavesTheBoxAndTheTotalsAsTheyWere)
{
    auto w = ventana();
    cabecera(w.get());
    escribir(w.get(), "txtCod", QStringLiteral("ZZ1"));
    auto* cant = c<QLineEdit>(w.get(), "TXTCANT");
    auto* total = c<QLineEdit>(w.get(), "TXTTOTAL");
    const QString antesCaja = cant->text(), antesTotal = total->text();
    messages->shown.clear();
    teclear(cant, QStringLiteral("2.5"));
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(cant->text(), antesCaja);
    EXPECT_EQ(total->text(), antesTotal);

    teclear(cant, QStringLiteral("3"));
    EXPECT_EQ(cant->text(), QStringLiteral("3"));
    EXPECT_EQ(total->text(), QStringLiteral("363,00"));
    messages->shown.clear();
    for (const char* malo : {"2.5", "12.5"}) {
        teclear(cant, QString::fromLatin1(malo));
        EXPECT_EQ(cant->text(), QStringLiteral("3")) << malo;
        EXPECT_EQ(total->text(), QStringLiteral("363,00")) << malo;
    }
    EXPECT_EQ(messages->shown.size(), 2u);
    click(w.get(), "cmdAgrContac");
    ASSERT_EQ(w->factura()->getProductosCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QStringLiteral("363,00"));
}

// The invoice's bonus and commission boxes: a text that is not a number, typed or pasted, is
// refused in words and the box keeps its value; a bonus of 100 or more is refused in words and
// the box gets back the bonus it had, never 0; a box left blank reads 0.
TEST_F(Ventanas, ARefusedBonusOrCommissionKeepsTheValueTheBoxHad)
{
    auto w = ventana();
    escribir(w.get(), "txtCodigo", QStringLiteral("2"));
    auto* boni = c<QLineEdit>(w.get(), "txtBoni");
    // The clerk is in the bonus box: the focus a refusal gives back to it comes from nowhere else.
    boni->setFocus();
    teclear(boni, QStringLiteral("10"));
    ASSERT_EQ(boni->text(), QStringLiteral("10"));
    const struct {
        const char* caja;
        const char* texto;
        bool pegado;
        const char* mensaje;  // the refusal's text, when it is one of this window's own
    } casos[] = {
        {"txtBoni", "150", false, "La bonificación debe ser menor que 100"},
        {"txtBoni", "100", true, "La bonificación debe ser menor que 100"},
        {"txtBoni", "abc", false, nullptr},
        {"txtBoni", "abc", true, nullptr},
        {"txtBoni", "-5", true, nullptr},
        {"txtCom", "abc", true, nullptr},
    };
    c<QLineEdit>(w.get(), "txtCom")->setText(QStringLiteral("10"));
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.caja) + " <- " + k.texto + (k.pegado ? " (pegado)" : ""));
        auto* caja = c<QLineEdit>(w.get(), k.caja);
        messages->shown.clear();
        qvtest::typeIntoBox(caja, QString::fromLatin1(k.texto), k.pegado);
        ASSERT_FALSE(messages->shown.empty());
        if (k.mensaje) EXPECT_EQ(messages->shown.back().text, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(caja->text(), QStringLiteral("10")) << messages->said();
    }
    messages->shown.clear();
    qvtest::typeIntoBox(boni, QString(), true);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(boni->text(), QStringLiteral("0"));
}

// The customer's name list opens for what is typed into the name box, not for the Tab that
// left the number box (its release reaches the name box).
TEST_F(Ventanas, TheNameListOpensOnlyForTypedNames)
{
    auto w = ventana();
    auto* nombre = c<QLineEdit>(w.get(), "txtCliente");
    auto* lista = c<QListWidget>(w.get(), "cboCliente");
    escribir(w.get(), "txtCodigo", QStringLiteral("2"));
    nombre->setFocus();
    QTest::keyRelease(nombre, Qt::Key_Tab);
    QTest::keyRelease(nombre, Qt::Key_Return);
    EXPECT_TRUE(lista->isHidden());
    nombre->clear();
    QTest::keyClicks(nombre, QStringLiteral("FER"));
    EXPECT_FALSE(lista->isHidden());
    EXPECT_EQ(lista->count(), 1);
}

TEST_F(Ventanas, EditKeepsPaymentConditionPackagesAndDeclaredValue)
{
    const int id = guardarUna();
    ASSERT_GT(id, 0);
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET cvtCondicionVentaId = 2, fvtCantBultos = 3, fvtValorDeclarado = 150 "
                                      "WHERE fvtFacturaVentaId = ?"), {id});
    ejecutar(QStringLiteral("INSERT INTO vel_renglondescripremito (rmvRemitoVentaId, rdrCantidadBulto, rdrDescrip) "
                                      "SELECT rmvRemitoVentaId, 3, '3  CAJA' FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id});
    auto w = ventana(2, id);
    EXPECT_EQ(w->ClienteID(), 2);
    EXPECT_EQ(c<QComboBox>(w.get(), "cboFormaPago")->currentData().toInt(), 2);
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtCantBulto")->text(), QStringLiteral("3"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtValorDeclarado")->text(), QStringLiteral("150"));
    EXPECT_EQ(c<QTableView>(w.get(), "grdDetalle")->model()->rowCount(), 1);
    EXPECT_EQ(w->factura()->getProductosCount(), 1);
    EXPECT_FALSE(c<QPushButton>(w.get(), "Command1")->isVisible());
    renglon(w.get(), QStringLiteral("ZZ2"), QStringLiteral("1"));
    messages->shown.clear();
    click(w.get(), "cmdGuardar");
    EXPECT_FALSE(w->isVisible()) << "an edit closes the window after its save";
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_TRUE(messages->shown.back().text.startsWith(QStringLiteral("Se guardaron los cambios de la factura por $ "))) << messages->shown.back().text.toStdString();
    EXPECT_EQ(ultimaFactura(), id);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT cvtCondicionVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtCantBultos FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtValorDeclarado FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 150);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_renglondescripremito d JOIN vel_facturaventa f "
                                    "ON f.rmvRemitoVentaId = d.rmvRemitoVentaId WHERE f.fvtFacturaVentaId = ?"), {id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}), 2);
}

TEST_F(Ventanas, NoteStartsWithTheNoteTypedAndIsStored)
{
    QStringList vistos;
    QString nueva = QStringLiteral("entregar por la tarde");
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        auto* txt = win->findChild<QPlainTextEdit*>(QStringLiteral("txtObservacion"));
        ASSERT_NE(txt, nullptr);
        vistos << txt->toPlainText();
        txt->setPlainText(nueva);
        click(win, "cmdGuardar");
    });
    auto w = ventana();
    click(w.get(), "Command14");
    nueva = QStringLiteral("entregar por la tarde, con remito");
    click(w.get(), "Command14");
    EXPECT_EQ(vistos, (QStringList{QString(), QStringLiteral("entregar por la tarde")}));
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(w.get(), "cmdGuardar");
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNota FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {ultimaFactura()}).toString(),
              QStringLiteral("entregar por la tarde, con remito"));
}

TEST_F(Ventanas, DeleteModeShowsOnlyDeleteAndRemovesTheInvoice)
{
    const int id = guardarUna();
    auto w = ventana(3, id);
    for (const char* oculto : {"cmdGuardar", "Command1", "cmdGuarCobrar", "cmdLimpiar", "Command14"})
        EXPECT_FALSE(c<QPushButton>(w.get(), oculto)->isVisible()) << oculto;
    EXPECT_TRUE(c<QPushButton>(w.get(), "cmdEliminar")->isVisible());
    EXPECT_FALSE(c<QGroupBox>(w.get(), "frmProductos")->isEnabled());
    click(w.get(), "cmdEliminar");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("La factura se ha eliminado")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 0);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Ventanas, SaveRefusedByTheServerLeavesTheWindowAsItWas)
{
    conectar(QStringLiteral("qvt_fac_nada"), sinPermiso);
    auto w = ventana();
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("2"));
    click(w.get(), "cmdGuardar");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("No tiene permiso para realizar esta operación.")});
    EXPECT_EQ(ultimaFactura(), 0);
    EXPECT_EQ(w->factura()->getProductosCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtCodigo")->text(), QStringLiteral("2"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QStringLiteral("242,00"));
    EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuardar")->isEnabled());
    EXPECT_FALSE(c<QGroupBox>(w.get(), "fraDatosCliente")->isEnabled());
}

TEST_F(Ventanas, MissingHeaderFieldsAreRequiredInOrder)
{
    const struct {
        const char* caso;
        std::function<void(frmVentasCargarFactura*)> quitar;
        const char* mensaje;
    } casos[] = {
        {"vendedor", [](frmVentasCargarFactura* w) { c<QComboBox>(w, "cboVendedor")->setCurrentIndex(-1); }, "El campo VENDEDOR es obligatorio"},
        {"transporte", [](frmVentasCargarFactura* w) { c<QComboBox>(w, "cboTransporte")->setCurrentIndex(-1); }, "El campo TRANSPORTE es obligatorio"},
        {"renglones", [](frmVentasCargarFactura*) {}, "Debe ingresar un artículo al pedido"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        messages->shown.clear();
        auto w = ventana();
        cabecera(w.get());
        if (QLatin1String(k.caso) != QLatin1String("renglones")) renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
        k.quitar(w.get());
        click(w.get(), "cmdGuardar");
        EXPECT_EQ(textos(*messages), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuardar")->isEnabled());
    }
    // An empty new invoice, without a customer, says what is missing.
    messages->shown.clear();
    auto w = ventana();
    click(w.get(), "cmdGuardar");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("Debe seleccionar un cliente")});
    EXPECT_EQ(ultimaFactura(), 0);
}

// A clerk of a branch with no warehouse yet is told where one is made, not asked to choose from an
// empty list; once the branch has one, the header is accepted.
TEST_F(Ventanas, ABranchWithoutAWarehouseSaysWhereOneIsMade)
{
    CurrentUser().usuSucursal = 2;
    SessionSettings().DefaultDeposit = 0;
    {
        auto w = ventana();
        EXPECT_EQ(c<QComboBox>(w.get(), "cboDeposito")->count(), 0);
        messages->shown.clear();
        cabecera(w.get());
        ASSERT_EQ(messages->shown.size(), 1u) << textos(*messages).join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages->shown[0].text.contains(QStringLiteral("Stock > Control de Stock > Mantenimiento Stock")))
            << messages->shown[0].text.toStdString();
        EXPECT_TRUE(c<QWidget>(w.get(), "fraDatosCliente")->isEnabled()); // the header is not taken
    }
    ejecutar(QStringLiteral("INSERT INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (7, 'Depósito Norte', 2)"));
    auto w = ventana();
    elegir(w.get(), "cboDeposito", 7);
    cabecera(w.get());
    EXPECT_FALSE(c<QWidget>(w.get(), "fraDatosCliente")->isEnabled()) << textos(*messages).join(QLatin1Char('|')).toStdString();
}

TEST_F(Ventanas, CreditVerdictHoldsTheInvoiceAndTheReasonIsStored)
{
    // Per customer state: the state's description and the motive; a current account with limit 0 passes.
    // A cash sale ("CONTADO", condition 1) asks no credit: a cash-only customer's is not held, and
    // the verdict is shown saying so; an account pending authorisation or rejected holds the cash
    // sale too.
    const struct {
        int estado;
        int motivo;
        const char* mensaje;
        int condicion;
    } casos[] = {{1, 1, "PENDIENTE DE AUTORIZAR", 0}, {3, 4, "SOLO CONTADO", 0}, {4, 1, "RECHAZADA", 0}, {2, 0, "", 0},
                 {3, 0, "SOLO CONTADO - VENTA DE CONTADO: NO REQUIERE AUTORIZACIÓN", 1}, {3, 4, "SOLO CONTADO", 2},
                 {1, 1, "PENDIENTE DE AUTORIZAR", 1}, {4, 1, "RECHAZADA", 1}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.estado * 10 + k.condicion);
        ejecutar(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = ? WHERE cliClienteId = 2"), {k.estado});
        auto w = ventana();
        if (k.condicion) elegir(w.get(), "cboFormaPago", k.condicion);
        cabecera(w.get());
        EXPECT_EQ(c<QLabel>(w.get(), "lbMensaje")->text(), QString::fromUtf8(k.mensaje));
        EXPECT_EQ(w->factura()->mavMotivoId, k.motivo);
        EXPECT_EQ(w->factura()->fvtAutorizar, k.motivo ? 1 : 0);
        EXPECT_TRUE(c<QGroupBox>(w.get(), "frmProductos")->isEnabled()) << "a refusal does not stop the invoice";
    }
    ejecutar(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = 3 WHERE cliClienteId = 2"));
    QStringList pedidos;
    QString dice;
    bool sale = false;
    reports::setNoteResponder([&](const reports::NoteRequest& r) {
        pedidos << QString::number(r.origin) + QLatin1Char(' ') + r.title;
        dice = r.message;
        return sale ? reports::NoteAnswer{false, QString()} : reports::NoteAnswer{true, QStringLiteral("cliente de contado, paga al retirar")};
    });
    auto w = ventana();
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(w.get(), "cmdGuardar");
    // The prompt that asks the reason says what it is for.
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("19 Solicitar Autorización")});
    // ... and what leaving it does.
    EXPECT_EQ(dice, QStringLiteral("La factura se guarda retenida (CUENTA NO HABILITADA) hasta que un supervisor la autorice. Escriba el "
                                   "motivo de la solicitud y presione Guardar; con Salir la factura se guarda igual, retenida, sin motivo."));
    // The user is told the invoice was held, and why.
    EXPECT_TRUE(textos(*messages).contains(
        QStringLiteral("La factura quedó retenida (CUENTA NO HABILITADA): un supervisor debe autorizarla antes de emitirla.")))
        << textos(*messages).join(QLatin1Char('|')).toStdString();
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtAutorizar FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT mavMotivoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvlDesc FROM vel_facturaventalogautoriza WHERE fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("cliente de contado, paga al retirar"));

    // Salir in the prompt: the invoice is stored held all the same, as the prompt said, without a reason.
    sale = true;
    auto otra = ventana();
    cabecera(otra.get());
    renglon(otra.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(otra.get(), "cmdGuardar");
    const int retenida = ultimaFactura();
    ASSERT_GT(retenida, id);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtAutorizar FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {retenida}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventalogautoriza WHERE fvtFacturaVentaId = ?"), {retenida}), 0);
}

// The network dies right after the invoice's save answered, as the window stores the reason of the
// held invoice: the invoice is stored once, the window shows a new, empty invoice and says the
// invoice was stored; Guardar pressed again stores nothing more.
TEST_F(Ventanas, AnInvoiceStoredAsTheNetworkDiesIsStoredOnce)
{
    ASSERT_GT(TestDb::port(), 0);
    qvtest::Relay red(TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_fac"), QStringLiteral("clave"));
    ejecutar(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = 3 WHERE cliClienteId = 2"));
    reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{true, QStringLiteral("retira hoy")}; });
    auto w = ventana();
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    ASSERT_EQ(w->factura()->getProductosCount(), 1);
    const QString total = c<QLineEdit>(w.get(), "txtTotalTOTAL")->text();
    const int antes = ultimaFactura();
    messages->shown.clear();
    red.cutBefore("addVentasFacturaLogAutoriza");
    click(w.get(), "cmdGuardar");
    const auto facturas = [&] { return cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId > ?"), {antes}); };
    ASSERT_EQ(facturas(), 1);
    EXPECT_EQ(textos(*messages), QStringList{connectionLostAfterSaveMessage(QStringLiteral("la factura por $ %1").arg(total))});
    EXPECT_EQ(w->factura()->getProductosCount(), 0);
    EXPECT_TRUE(c<QLineEdit>(w.get(), "txtCliente")->text().isEmpty());
    EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuardar")->isEnabled());
    click(w.get(), "cmdGuardar");
    EXPECT_EQ(facturas(), 1);
    reports::setNoteResponder({});
}

// The server stopped when "Guardar" or "Guardar e Imprimir" is pressed: the window keeps the
// invoice and, once the server is back, both buttons answer again (also after another line is
// added) and the next press stores it once. Lost after the save answered (as a held invoice's
// reason is stored): the invoice is stored once, the window starts a new one, both buttons answer.
TEST_F(Ventanas, AfterALostServerTheInvoiceIsSavedAgainFromEitherButton)
{
    ASSERT_GT(TestDb::port(), 0);
    qvtest::Relay red(TestDb::port());
    qvtest::setConnectionSettingsThrough(red, QStringLiteral("qvt_fac"), QStringLiteral("clave"));
    // The server stops for this workstation: its sessions end and no new one opens.
    const auto parar = [] {
        ejecutar(QStringLiteral("ALTER USER 'qvt_fac'@'%' ACCOUNT LOCK"));
        for (Connection* c : {&MainConnection(), &LookupConnection()})
            ejecutar(QStringLiteral("KILL CONNECTION %1").arg(mysql_thread_id(c->handle())));
    };
    const auto arrancar = [] { ejecutar(QStringLiteral("ALTER USER 'qvt_fac'@'%' ACCOUNT UNLOCK")); };
    QStringList informes; // the reports "Guardar e Imprimir" showed
    WindowRegistry::instance().setModalRunner([&](QWidget* v) { informes << v->property("strReportName").toString(); });
    reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{true, QStringLiteral("retira hoy")}; });
    struct Caso {
        const char* boton;
        bool despues; // lost once the save answered
    };
    for (const Caso& caso : {Caso{"cmdGuardar", false}, Caso{"Command1", false}, Caso{"Command1", true}}) {
        SCOPED_TRACE(std::string(caso.boton) + (caso.despues ? " lost after the answer" : " server stopped"));
        // A held invoice stores its reason once it is stored: the call the network dies before.
        ejecutar(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = ? WHERE cliClienteId = 2"), {caso.despues ? 3 : 2});
        // New sessions, so that the reason's call is prepared again: its text is what the relay cuts.
        OpenConnections();
        auto w = ventana();
        cabecera(w.get());
        renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
        ASSERT_EQ(w->factura()->getProductosCount(), 1);
        const QString total = c<QLineEdit>(w.get(), "txtTotalTOTAL")->text();
        const int antes = ultimaFactura();
        const auto facturas = [&] { return cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId > ?"), {antes}); };
        messages->shown.clear();
        informes.clear();
        if (caso.despues) red.cutBefore("addVentasFacturaLogAutoriza");
        else parar();
        click(w.get(), caso.boton);
        arrancar();
        EXPECT_EQ(facturas(), caso.despues ? 1 : 0);
        if (caso.despues)
            EXPECT_EQ(textos(*messages), QStringList{connectionLostAfterSaveMessage(QStringLiteral("la factura por $ %1").arg(total))});
        else
            EXPECT_EQ(messages->shown.size(), 1u) << textos(*messages).join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(informes.empty());
        EXPECT_EQ(w->factura()->getProductosCount(), caso.despues ? 0 : 1);
        EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuardar")->isEnabled());
        EXPECT_TRUE(c<QPushButton>(w.get(), "Command1")->isEnabled());
        if (caso.despues) {
            // Nothing is left to store: pressed again, the empty invoice stores nothing.
            click(w.get(), caso.boton);
            EXPECT_EQ(facturas(), 1);
            continue;
        }
        renglon(w.get(), QStringLiteral("ZZ2"), QStringLiteral("1"));
        ASSERT_EQ(w->factura()->getProductosCount(), 2);
        EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuardar")->isEnabled());
        messages->shown.clear();
        click(w.get(), caso.boton);
        ASSERT_EQ(facturas(), 1) << textos(*messages).join(QLatin1Char('|')).toStdString();
        const int id = ultimaFactura();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}), 2);
        EXPECT_EQ(w->factura()->getProductosCount(), 0);
        EXPECT_EQ(informes, QByteArray(caso.boton) == "Command1" ? QStringList{QStringLiteral("rptVentasFactura.rpt")} : QStringList{});
        EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuardar")->isEnabled());
        EXPECT_TRUE(c<QPushButton>(w.get(), "Command1")->isEnabled());
    }
    reports::setNoteResponder({});
}

// The clerk's road: a "Solo contado" customer's invoice on current account is saved held; then
// "Imprimir Factura" from the menu, the invoice chosen, printed, and the issuing dialog accepted
// twice. It stays unnumbered, unprinted and uncollected; the server refuses the number as well.
TEST_F(Ventanas, HeldInvoiceIsNeverNumberedPrintedOrCollected)
{
    ejecutar(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = 3 WHERE cliClienteId = 2"));
    ejecutar(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 1, 'MOSTRADOR', 1, 1, 1)"));
    ejecutar(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                            "VALUES (?, 1, 0, 31)"),
             {usuario});
    reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{true, QStringLiteral("retirar")}; });
    const SessionIdentity sesion = CurrentSession();
    CurrentSession().usuUsuarioId = usuario; // the issuing dialog finds the user's point of sale
    {
        auto w = ventana();
        elegir(w.get(), "cboFormaPago", 2);
        cabecera(w.get());
        renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
        click(w.get(), "cmdGuardar");
    }
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    ASSERT_EQ(cuenta(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 1);

    QString mensaje;
    bool aceptable = true;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        const QString clase = QString::fromLatin1(win->metaObject()->className());
        if (clase == QLatin1String("qv::frmAppShowReportById")) {
            // The preview's print: the document is issued first, printed only when numbered.
            bool electronica = false;
            EXPECT_FALSE(reports::reportPrintHooks().issueDocument(win, 1, 1, id, &electronica));
        } else if (clase == QLatin1String("qv::frmVentasSetNroFactura")) {
            mensaje = c<QLabel>(win, "lbMensaje")->text();
            aceptable = c<QPushButton>(win, "Command2")->isEnabled();
            // On the clerk's 1366x768 screen the held invoice's dialog fits, its reason and
            // Aceptar on view without scrolling; nothing else in it can be typed or ticked; the
            // point of sale's kind reads as such, not as the invoice's "Tipo 1".
            QApplication::processEvents();
            EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(win->frameGeometry()))
                << win->frameGeometry().width() << "x" << win->frameGeometry().height();
            for (const char* n : {"lbMensaje", "Command2", "cmdSalir"})
                EXPECT_FALSE(c<QWidget>(win, n)->visibleRegion().isEmpty()) << n << " is out of view";
            EXPECT_FALSE(c<QLineEdit>(win, "txtNro")->isEnabled());
            EXPECT_FALSE(c<QCheckBox>(win, "Check1")->isEnabled());
            EXPECT_FALSE(c<QCheckBox>(win, "Check1")->isChecked());
            EXPECT_EQ(c<QLineEdit>(win, "txtTipoPuntoVenta")->text(), QStringLiteral("PREIMPRESO"));
            EXPECT_TRUE(c<QLineEdit>(win, "txtTipo")->isHidden());
            // Even forced, the accept step stores nothing.
            QMetaObject::invokeMethod(c<QPushButton>(win, "Command2"), "clicked");
            QMetaObject::invokeMethod(c<QPushButton>(win, "Command2"), "clicked");
        }
    });
    ExecuteMenuCode(QStringLiteral("mnVentasFacturaImprimir"));
    QWidget* buscar = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->inherits("qv::frmVentasBuscarFactura")) buscar = t;
    ASSERT_NE(buscar, nullptr);
    click(buscar, "cmbBuscar");
    auto* lista = c<QTreeWidget>(buscar, "ListView1");
    ASSERT_GT(lista->topLevelItemCount(), 0);
    lista->setCurrentItem(lista->topLevelItem(0));
    click(buscar, "cmdImprimir");
    delete buscar;

    EXPECT_EQ(mensaje, clsAppVentasFactura::mensajeRetenida());
    EXPECT_FALSE(aceptable);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId = ? "
                                    "AND fvtNroFactura IS NULL AND fvtFechaImpresion IS NULL"),
                     {id}),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_cobrofactura WHERE fvtFacturaVentaId = ?"), {id}), 0);
    // The server: no number, however it is asked (and none while rejected either).
    for (int estado : {1, 3}) {
        ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = ? WHERE fvtFacturaVentaId = ?"), {estado, id});
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setVentasNroFactura"),
                                         {id, 7.0, QStringLiteral("FV"), 31, 0, 0, QStringLiteral("<ROOT></ROOT>"),
                                          QStringLiteral("0"), QStringLiteral("0")})
                      .at(0, 0)
                      .toInt(),
                  -21);
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setFacturaVentasCae"), {id, QStringLiteral("12345678901234"), 7, QString()})
                      .at(0, 0)
                      .toInt(),
                  -21);
    }
    // Authorised, it is issued as any other.
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = 2, fvtAutorizar = 0, fvtPasoAutorizacion = 1 "
                            "WHERE fvtFacturaVentaId = ?"),
             {id});
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setVentasNroFactura"),
                                     {id, 7.0, QStringLiteral("FV"), 31, 0, 0, QStringLiteral("<ROOT></ROOT>"),
                                      QStringLiteral("0"), QStringLiteral("0")})
                  .at(0, 0)
                  .toInt(),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 7);
    CurrentSession() = sesion;
}

TEST_F(Ventanas, StockpileKindsStoreOneLineOfTheStockpileProductWithTheGoodsAsItsList)
{
    for (int kind : {3, 4}) {
        SCOPED_TRACE(kind);
        const int antes = ultimaFactura();
        auto w = ventana();
        cabecera(w.get());
        renglon(w.get(), QStringLiteral("ZZ2"), QStringLiteral("3"));
        elegir(w.get(), "cboRemito", kind);
        click(w.get(), "cmdGuardar");
        EXPECT_TRUE(c<QGroupBox>(w.get(), "fraAcopio")->isVisible());
        EXPECT_TRUE(w->vCancel);
        EXPECT_EQ(ultimaFactura(), antes) << "the first press only shows the stockpile frame";
        EXPECT_EQ(c<QComboBox>(w.get(), "cboIvaAcopio")->currentData().toInt(), 1);
        escribir(w.get(), "txtImpAcoSinIva", QStringLiteral("100"));
        EXPECT_EQ(c<QLineEdit>(w.get(), "txtImpAcoTotal")->text(), QStringLiteral("121,00"));
        click(w.get(), "cmdGuardarAcopio");
        const int id = ultimaFactura();
        ASSERT_GT(id, antes);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND rfvAcopio = 0"), {id}), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT prdProductoId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND rfvAcopio = 0"), {id}), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT prdProductoId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND rfvAcopio = 1"), {id}), 2);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 121);
        EXPECT_FALSE(c<QGroupBox>(w.get(), "fraAcopio")->isVisible());
    }
}

// A stockpile invoice charges the customer's perception whichever road builds it: this window's
// frame shows and stores what "Facturar Nota de Pedido"'s stockpile panel works out for the same
// customer, type and amount (1.000 + 21 % VAT + 3 % of 1.000).
TEST_F(Ventanas, StockpileInvoiceChargesTheCustomersPerceptionAsTheOrderRoadDoes)
{
    ejecutar(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = 2"));
    auto w = ventana();
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ2"), QStringLiteral("3"));
    elegir(w.get(), "cboRemito", 3);
    click(w.get(), "cmdGuardar");
    ASSERT_TRUE(c<QGroupBox>(w.get(), "fraAcopio")->isVisible());
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "txtImpAcoSinIva"), QStringLiteral("1000"));
    // The frame's TOTAL is what the invoice stores, as the order window's panel shows it.
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtImpAcoTotal")->text(), QStringLiteral("1.240,00"));
    messages->shown.clear();
    click(w.get(), "cmdGuardarAcopio");
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    const QString guardado = scalar(QStringLiteral("SELECT CONCAT(fvtSubTotal, '|', fvtPercepImporte, '|', fvtTotal) FROM vel_facturaventa "
                                                   "WHERE fvtFacturaVentaId = ?"), {id}).toString();
    EXPECT_EQ(guardado, QStringLiteral("1000.0000|30.0000|1240.0000"));
    EXPECT_TRUE(textos(*messages).join(QLatin1Char('|')).contains(QStringLiteral("$ 1.240,00"))) << textos(*messages).join(QLatin1Char('|')).toStdString();

    clsAppVentasRemito pedido;
    pedido.curMontoAcopioSinIva = Currency(1000);
    pedido.curMontoAcopioConIva = Currency(1210);
    EXPECT_EQ(pedido.totalFacturaAcopio(1, 2, nullptr, 1), Currency(1240));
}

// A clerk's refused entry and the line it leaves: "Agregar" adds the line its boxes give at that
// moment, through the editor's one computation, never amounts an earlier step left; a line that
// cannot be computed is refused in words. Product 1 is sold in whole units at 100,00 (A, 21 %).
TEST_F(Ventanas, RefusedEntryThenAgregarAddsWhatTheBoxesHold)
{
    using Paso = qvtest::TypedStep;
    const struct {
        const char* caso;
        std::vector<Paso> pasos;
        int cantidad; // the line added; 0 for none
        const char* subtotal;
        const char* total;
    } casos[] = {
        {"cantidad rechazada", {{"TXTCANT", "2,5"}}, -1, nullptr, nullptr},
        {"rechazada y luego valida", {{"TXTCANT", "2,5"}, {"TXTCANT", "3"}}, 3, "300,00", "363,00"},
        {"precio rechazado y luego valido", {{"TXTCANT", "2"}, {"TXTPRECIOU", "-5"}, {"TXTPRECIOU", "120"}}, 2, "240,00", "290,40"},
        {"descuento de 100 rechazado", {{"TXTCANT", "2"}, {"TXTDTO", "100"}, {"TXTDTO", "10"}}, 2, "180,00", "217,80"},
        {"tecleada sin salir", {{"TXTCANT", "2,5"}, {"TXTCANT", "4", true}}, 4, "400,00", "484,00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // Opened from its menu, as the clerk does.
        ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
        std::unique_ptr<frmVentasCargarFactura> w;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmVentasCargarFactura*>(t); f && f->isVisible() && !w) w.reset(f);
        ASSERT_TRUE(w);
        cabecera(w.get());
        escribir(w.get(), "txtCod", QStringLiteral("ZZ1"));
        bool sinSalir = false;
        for (const Paso& p : k.pasos) {
            auto* caja = c<QLineEdit>(w.get(), p.box);
            caja->setFocus(); // the clerk is in the box: the click on "Agregar" leaves it
            sinSalir = p.unleft;
            if (p.unleft) qvtest::typeWithoutLeaving(caja, QString::fromUtf8(p.text));
            else qvtest::typeIntoBox(caja, QString::fromUtf8(p.text));
        }
        messages->shown.clear();
        if (sinSalir) c<QPushButton>(w.get(), "cmdAgrContac")->click();
        // What the strip shows before "Agregar" is the line its boxes give.
        else if (k.cantidad > 0) EXPECT_EQ(c<QLineEdit>(w.get(), "TXTSUBTOTAL")->text(), QString::fromUtf8(k.subtotal));
        else {
            double q = 0;
            parseNumber(c<QLineEdit>(w.get(), "TXTCANT")->text(), &q);
            EXPECT_EQ(c<QLineEdit>(w.get(), "TXTSUBTOTAL")->text(), formatNumber(q * 100, 2));
        }
        if (!sinSalir) QTest::mouseClick(c<QPushButton>(w.get(), "cmdAgrContac"), Qt::LeftButton);
        const Recordset& rs = *w->factura()->rsProductos;
        if (k.cantidad < 0) {
            // Nothing at 0,00: either no line (said in words) or one of its quantity times the price.
            for (int r = 0; r < rs.RecordCount(); ++r) {
                const double q = CDbl(rs.at(r, rs.fieldIndex(QStringLiteral("Cantidad"))));
                EXPECT_GT(q, 0);
                EXPECT_EQ(CCur(rs.at(r, rs.fieldIndex(QStringLiteral("Sub. Total")))), Currency::fromDouble(q * 100));
            }
            if (rs.RecordCount() == 0) EXPECT_FALSE(messages->shown.empty());
            continue;
        }
        ASSERT_EQ(rs.RecordCount(), 1) << textos(*messages).join(QLatin1Char('|')).toStdString();
        QAbstractItemModel* grid = c<QTableView>(w.get(), "grdProductos")->model();
        EXPECT_EQ(grid->index(0, rs.fieldIndex(QStringLiteral("Sub. Total"))).data().toString(), QString::fromUtf8(k.subtotal));
        EXPECT_EQ(grid->index(0, rs.fieldIndex(QStringLiteral("TOTAL"))).data().toString(), QString::fromUtf8(k.total));
        EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QString::fromUtf8(k.total));
        QTest::mouseClick(c<QPushButton>(w.get(), "cmdGuardar"), Qt::LeftButton);
        const int id = ultimaFactura();
        ASSERT_GT(id, 0);
        double sub = 0, tot = 0;
        parseNumber(QString::fromUtf8(k.subtotal), &sub);
        parseNumber(QString::fromUtf8(k.total), &tot);
        const auto guardado = [&](const char* col) {
            return scalar(QStringLiteral("SELECT %1 FROM vel_renglonfacventa r JOIN vel_facturaventa f USING (fvtFacturaVentaId) "
                                         "WHERE f.fvtFacturaVentaId = ?").arg(QLatin1String(col)), {id}).toDouble();
        };
        EXPECT_DOUBLE_EQ(guardado("r.rfvCantidad"), k.cantidad);
        EXPECT_DOUBLE_EQ(guardado("r.rfvSubTotal"), sub);
        EXPECT_DOUBLE_EQ(guardado("r.rfvTotal"), tot);
        EXPECT_DOUBLE_EQ(guardado("f.fvtTotal"), tot);
        const qvtest::ShippedReports shipped;
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasFactura.rpt"), {{QStringLiteral("intPedidoId"), id}});
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(k.subtotal))) << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(k.total))) << impreso.toStdString();
    }
}

// Leaving the code box with the code of the product the editor holds keeps the price the clerk
// typed (the focus left in the box, "Agregar" clicked from there); another code loads its product.
TEST_F(Ventanas, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedPrice)
{
    auto w = ventana();
    cabecera(w.get());
    auto* cod = c<QLineEdit>(w.get(), "txtCod");
    auto* precio = c<QLineEdit>(w.get(), "TXTPRECIOU");
    auto precioEs = [&](double esperado) {
        double p = 0;
        EXPECT_TRUE(parseNumber(precio->text(), &p)) << precio->text().toStdString();
        EXPECT_DOUBLE_EQ(p, esperado);
    };
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ1"));
    precioEs(100);
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTCANT"), QStringLiteral("2"));
    qvtest::typeIntoBox(precio, QStringLiteral("80"));
    // Another product's code loads its list price, and back to the first one its own.
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ2"));
    precioEs(50);
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ1"));
    precioEs(100);
    qvtest::typeIntoBox(precio, QStringLiteral("80"));
    // The same code typed again, then the box entered and left untouched: the typed price stays.
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ1"));
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(cod, &in);
    salir(cod);
    precioEs(80);
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTSUBTOTAL")->text(), QStringLiteral("160,00"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTTOTAL")->text(), QStringLiteral("193,60"));
    click(w.get(), "cmdAgrContac");
    const Recordset& rs = *w->factura()->rsProductos;
    ASSERT_EQ(rs.RecordCount(), 1) << textos(*messages).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(CCur(rs.at(0, rs.fieldIndex(QStringLiteral("Sub. Total")))), Currency(160));
    // After the line the editor holds no product: the same code loads it afresh.
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ1"));
    precioEs(100);
    cod->clear();
    for (const char* caja : {"TXTPRECIOU", "TXTCANT"}) c<QLineEdit>(w.get(), caja)->setText(QStringLiteral("0"));
    click(w.get(), "cmdGuardar");
    const int id = ultimaFactura();
    ASSERT_GT(id, 0) << textos(*messages).join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvPrecioUnitario FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 80);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 193.6);
}

// The strip's price with VAT and line total are what the invoice bills: the sale price to the
// cent, then its VAT to the cent (101,19 at 10,5 % is 111,81, 1,19 is 1,31), shown and stored.
TEST_F(Ventanas, TheStripShowsThePriceWithVatTheInvoiceBills)
{
    const struct {
        const char* precio;
        const char* conIva;
    } casos[] = {{"101,19", "111,81"}, {"1,19", "1,31"}, {"50", "55,25"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.precio);
        auto w = ventana();
        cabecera(w.get());
        qvtest::typeIntoBox(c<QLineEdit>(w.get(), "txtCod"), QStringLiteral("ZZ2"));
        qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTCANT"), QStringLiteral("1"));
        qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTPRECIOU"), QString::fromLatin1(k.precio));
        EXPECT_EQ(c<QLineEdit>(w.get(), "TXTPRECIOUIVA")->text(), QString::fromLatin1(k.conIva));
        EXPECT_EQ(c<QLineEdit>(w.get(), "TXTTOTAL")->text(), QString::fromLatin1(k.conIva));
        click(w.get(), "cmdAgrContac");
        EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QString::fromLatin1(k.conIva));
        click(w.get(), "cmdGuardar");
        const int id = ultimaFactura();
        ASSERT_GT(id, 0) << textos(*messages).join(QLatin1Char('|')).toStdString();
        double esperado = 0;
        parseNumber(QString::fromLatin1(k.conIva), &esperado);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvTotal FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), esperado);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), esperado);
    }
}

TEST_F(Ventanas, AddCommandChecksInOrder)
{
    auto w = ventana();
    cabecera(w.get());
    auto intentar = [&](const QString& cod, const QString& cant) {
        messages->shown.clear();
        renglon(w.get(), cod, cant);
        return textos(*messages);
    };
    // Product 2 has 4 in stock; the user's branch is not 1.
    CurrentUser().usuSucursal = 2;
    EXPECT_EQ(intentar(QStringLiteral("ZZ2"), QStringLiteral("5")), QStringList{QStringLiteral("No tiene stock suficiente")});
    EXPECT_EQ(intentar(QStringLiteral("ZZ2"), QStringLiteral("4")), QStringList{});
    EXPECT_EQ(intentar(QStringLiteral("ZZ2"), QStringLiteral("1")), QStringList{QStringLiteral("El producto ya se encuentra cargado")});
    // At the line limit (2 lines allowed, then 1 already past it).
    ejecutar(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'CANT_RENG_FACTURA'"));
    EXPECT_EQ(intentar(QStringLiteral("ZZ1"), QStringLiteral("1")), QStringList{});
    EXPECT_EQ(intentar(QStringLiteral("ZZ1"), QStringLiteral("1")),
              QStringList{QStringLiteral("No se pueden cargar mas productos en esta factura, genere una nueva factura")});
    ejecutar(QStringLiteral("UPDATE vel_parametros SET parValor = '20' WHERE parNombre = 'CANT_RENG_FACTURA'"));
    // A price of 0, and a discount of 100 refused before it divides by zero.
    escribir(w.get(), "txtCod", QStringLiteral("ZZ3"));
    EXPECT_EQ(intentar(QStringLiteral("ZZ3"), QStringLiteral("1")), QStringList{QStringLiteral("Ingrese un precio mayor que 0")});
    messages->shown.clear();
    escribir(w.get(), "txtCod", QStringLiteral("ZZ1"));
    // Typed as a clerk types it: refused in words, the box gets back what it had.
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTDTO"), QStringLiteral("100"));
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("El descuento debe ser menor que 100")});
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTDTO")->text(), QStringLiteral("0"));
    // No price list chosen.
    c<QComboBox>(w.get(), "cboLista")->setCurrentIndex(-1);
    EXPECT_EQ(intentar(QStringLiteral("ZZ1"), QStringLiteral("1")), QStringList{QStringLiteral("El campo LISTA es obligatorio")});
    EXPECT_EQ(w->factura()->getProductosCount(), 2);
}

// The stock is read when the product is taken: goods that arrive while the window is open (an
// in-note stored on another workstation) are seen when the clerk types the code again, even the
// same code, and when the line is added, never the figure read before.
TEST_F(Ventanas, TheStockIsReadWhenTheProductIsTaken)
{
    auto w = ventana();
    cabecera(w.get());
    CurrentUser().usuSucursal = 2; // a branch whose lines are checked against the stock
    auto* cod = c<QLineEdit>(w.get(), "txtCod");
    auto* stock = c<QLineEdit>(w.get(), "txtCantDESC");
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ2"));
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTCANT"), QStringLiteral("20"));
    EXPECT_EQ(stock->text(), QStringLiteral("4"));
    messages->shown.clear();
    click(w.get(), "cmdAgrContac");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("No tiene stock suficiente")});
    ejecutar(QStringLiteral("UPDATE vel_stock SET stoCantidad = 24 WHERE prdProductoId = 2 AND depDepositoId = 1"));
    // The same code typed again shows the stock there is now.
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ2"));
    EXPECT_EQ(stock->text(), QStringLiteral("24"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTCANT")->text(), QStringLiteral("20")) << "the line typed stays";
    messages->shown.clear();
    click(w.get(), "cmdAgrContac");
    EXPECT_TRUE(messages->shown.empty()) << textos(*messages).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->factura()->getProductosCount(), 1);

    // Goods taken away meanwhile: Agregar reads the stock again and refuses what is not there.
    qvtest::typeIntoBox(cod, QStringLiteral("ZZ1"));
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTCANT"), QStringLiteral("50"));
    EXPECT_EQ(stock->text(), QStringLiteral("100"));
    ejecutar(QStringLiteral("UPDATE vel_stock SET stoCantidad = 10 WHERE prdProductoId = 1 AND depDepositoId = 1"));
    messages->shown.clear();
    click(w.get(), "cmdAgrContac");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("No tiene stock suficiente")});
    EXPECT_EQ(stock->text(), QStringLiteral("10"));
    EXPECT_EQ(w->factura()->getProductosCount(), 1);
}

// A price-list change refused because a line has no price in the new list leaves the list box on
// the invoice's list: the next line is priced from it and the invoice stores one list.
TEST_F(Ventanas, ARefusedPriceListChangeKeepsTheInvoicesList)
{
    listaMayorista();
    auto w = ventana();
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ2"), QStringLiteral("1"));  // no price in the wholesale list
    messages->answer = vbYes;
    messages->shown.clear();
    elegir(w.get(), "cboLista", 2);
    EXPECT_EQ(textos(*messages),
              (QStringList{QStringLiteral("Desea cambiar la lista de precios?"),
                           QStringLiteral("El producto ZZ0002 no tiene precio en la lista elegida: la factura sigue con la lista LISTA GENERAL")}));
    EXPECT_EQ(c<QComboBox>(w.get(), "cboLista")->currentData().toInt(), 1);
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(w.get(), "cmdGuardar");
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtListaPreciosId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvPrecioUnitario FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND prdProductoId = 1"),
                            {id}).toDouble(),
                     100);
}

// The lines grid shows amounts in the amount form and numbers at the right of their cells, also
// after a re-pricing turns a line's amounts into plain numbers ("135" and "163,35" for 1,5 x 90;
// the product is sold by length, so 1,5 of it is a quantity).
TEST_F(Ventanas, TheLinesGridShowsAmountsInAmountFormAtTheRight)
{
    ejecutar(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
    struct PorUnidad {
        ~PorUnidad() { ejecutar(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1")); }
    } alSalir;
    listaMayorista();
    auto w = ventana();
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1,5"));
    messages->answer = vbYes;
    elegir(w.get(), "cboLista", 2);
    auto* grd = c<QTableView>(w.get(), "grdProductos");
    auto* model = grd->model();
    auto celda = [&](const char* columna) {
        int col = -1;
        for (int i = 0; i < model->columnCount(); ++i)
            if (model->headerData(i, Qt::Horizontal).toString() == QLatin1String(columna)) col = i;
        EXPECT_GE(col, 0) << columna;
        QStyleOptionViewItem o;
        o.initFrom(grd);
        auto* d = qobject_cast<QStyledItemDelegate*>(grd->itemDelegateForIndex(model->index(0, col)));
        EXPECT_NE(d, nullptr) << columna;
        if (auto* cd = dynamic_cast<CellDelegate*>(d)) cd->initStyleOption(&o, model->index(0, col));
        return std::make_pair(o.text, int(o.displayAlignment & Qt::AlignHorizontal_Mask));
    };
    const struct {
        const char* columna;
        const char* texto;
    } casos[] = {{"Precio U", "90,00"}, {"PU C/Imp", "108,90"}, {"PU C/Dto.", "108,90"}, {"Bon.", "0,00"},
                 {"Sub. Total", "135,00"}, {"TOTAL", "163,35"}, {"Cantidad", "1,5"}, {"Dto.", "0,00"}};
    for (const auto& k : casos) {
        const auto [texto, alineacion] = celda(k.columna);
        EXPECT_EQ(texto, QString::fromLatin1(k.texto)) << k.columna;
        EXPECT_EQ(alineacion, int(Qt::AlignRight)) << k.columna;
    }
    EXPECT_EQ(celda("Descripcion").second, int(Qt::AlignLeft));
}

TEST_F(Ventanas, DeletingAGridLineRefreshesTotalsAndProfitability)
{
    SessionSettings().BOOL_AUTORIZACION = true;
    ejecutar(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 500 WHERE prdProductoId = 2"));
    auto w = ventana();
    cabecera(w.get());
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    EXPECT_TRUE(c<QLabel>(w.get(), "lbMsjRent")->text().isEmpty());
    renglon(w.get(), QStringLiteral("ZZ2"), QStringLiteral("1"));
    EXPECT_FALSE(c<QLabel>(w.get(), "lbMsjRent")->text().isEmpty()) << "product 2 sells below its cost";
    auto* grd = c<QTableView>(w.get(), "grdProductos");
    grd->setCurrentIndex(grd->model()->index(1, 1));
    QTest::keyClick(grd, Qt::Key_Delete);
    EXPECT_EQ(w->factura()->getProductosCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QStringLiteral("121,00"));
    EXPECT_TRUE(c<QLabel>(w.get(), "lbMsjRent")->text().isEmpty());
}

TEST_F(Ventanas, SaveAndCollectOpensTheReportOrSaysTheIssuingDialogIsMissing)
{
    ejecutar(QStringLiteral("UPDATE vel_parametros SET parValor = '1' WHERE parNombre = 'BOOL_CARGAR_COBRO_ENFC'"));
    QStringList abiertas;
    QString reporte;
    bool cobro = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        abiertas << win->metaObject()->className();
        reporte = win->property("strReportName").toString();
        cobro = win->property("bolCargarCobro").toBool();
    });
    // Type X does not print its number: straight from the save to the report, with "Cargar Cobro".
    auto w = ventana();
    EXPECT_TRUE(c<QPushButton>(w.get(), "cmdGuarCobrar")->isVisible());
    cabecera(w.get(), 2, 4);
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(w.get(), "cmdGuarCobrar");
    EXPECT_GT(ultimaFactura(), 0);
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("qv::frmAppShowReportById")});
    // "Guardar y Cobrar" chooses by the type's VAT-per-line flag: X shows prices with taxes.
    EXPECT_EQ(reporte, QStringLiteral("rptVentasFacturaB.rpt"));
    EXPECT_TRUE(cobro);
    // Type A, whose lines are net of taxes, prints on the A layout.
    ejecutar(QStringLiteral("UPDATE vel_tipofactura SET tptImprimeNro = 0 WHERE tpfTipoFacturaId = 1"));
    cabecera(w.get(), 2, 1);
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(w.get(), "cmdGuarCobrar");
    EXPECT_EQ(reporte, QStringLiteral("rptVentasFactura.rpt"));
    ejecutar(QStringLiteral("UPDATE vel_tipofactura SET tptImprimeNro = 1 WHERE tpfTipoFacturaId = 1"));

    // Type A prints its number: without the issuing dialog the invoice stays stored, unnumbered.
    WindowRegistry::instance().clear();
    registerReportsWindows();
    registerInvoicesWindows();
    abiertas.clear();
    messages->shown.clear();
    cabecera(w.get(), 2, 1);
    renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
    const int antes = ultimaFactura();
    click(w.get(), "cmdGuarCobrar");
    EXPECT_GT(ultimaFactura(), antes);
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_EQ(textos(*messages),
              QStringList{QStringLiteral("La emisión de comprobantes no está disponible: la factura quedó guardada sin número")});
    WindowRegistry::instance().clear();
    registerAllWindows();
}

// Letters C, M and E through "Guardar e Imprimir" and the search's "Imprimir Factura": they print
// on the layout their VAT-per-line flag gives (C and E with prices with their taxes, M with the
// VAT discriminated as an A), and C and E, which carry no VAT, show none in their lines either
// (prices and line totals as the invoice totals them).
// After "Agregar" the line editor keeps no derived price of the line it added.
TEST_F(Ventanas, LettersCMAndEPrintOnTheirFlagsLayoutAndTheirLinesShowTheTaxesTheyCarry)
{
    ejecutar(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 3), (?, 5), (?, 6)"),
             {usuario, usuario, usuario});
    ejecutar(QStringLiteral("INSERT IGNORE INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId) VALUES (1, 3), (1, 5), (1, 6)"));
    QString reporte;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) { reporte = win->property("strReportName").toString(); });
    const struct {
        int tipo;
        const char* conImpuestos;
        const char* totalLinea; // the line's amount, to the cent
        const char* total;
        double guardado;
        const char* layout = "rptVentasFacturaB.rpt";
    } casos[] = {{3, "100,00", "200,00", "200,00", 200},
                 {5, "121,00", "242,00", "242,00", 242, "rptVentasFactura.rpt"},
                 {6, "100,00", "200,00", "200,00", 200}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        auto w = ventana();
        cabecera(w.get(), 2, k.tipo);
        escribir(w.get(), "txtCod", QStringLiteral("ZZ1"));
        escribir(w.get(), "TXTCANT", QStringLiteral("2"));
        EXPECT_EQ(c<QLineEdit>(w.get(), "TXTPRECIOUIVA")->text(), QLatin1String(k.conImpuestos));
        EXPECT_EQ(c<QLineEdit>(w.get(), "TXTTOTAL")->text(), QLatin1String(k.totalLinea));
        click(w.get(), "cmdAgrContac");
        ASSERT_EQ(w->factura()->getProductosCount(), 1);
        const Recordset& rs = *w->factura()->rsProductos;
        Currency esperado;
        parseAmount(QLatin1String(k.conImpuestos), &esperado);
        EXPECT_EQ(CCur(rs.at(0, rs.fieldIndex(QStringLiteral("PU C/Imp")))), esperado);
        EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QLatin1String(k.total));
        for (const char* box : {"rfvPrecioSinIva", "TXTPRECIOUIVA", "TXTPRECIODTOBONIVA", "TXTTOTAL"})
            EXPECT_EQ(c<QLineEdit>(w.get(), box)->text(), QStringLiteral("0")) << box;
        reporte.clear();
        click(w.get(), "Command1");
        EXPECT_EQ(reporte, QLatin1String(k.layout));
        const int id = ultimaFactura();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), k.tipo);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(),
                         k.guardado);

        auto b = std::make_unique<frmVentasBuscarFactura>();
        b->vAccion = 4;
        b->show();
        click(b.get(), "cmbBuscar");
        auto* lst = c<QTreeWidget>(b.get(), "ListView1");
        for (int i = 0; i < lst->topLevelItemCount(); ++i)
            if (lst->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt() == id) lst->setCurrentItem(lst->topLevelItem(i));
        ASSERT_NE(lst->currentItem(), nullptr);
        reporte.clear();
        click(b.get(), "cmdImprimir");
        EXPECT_EQ(reporte, QLatin1String(k.layout));
    }
}

// An invoice stored as the order and delivery-note roads store one (no sale condition named), its
// line at 200,00 less 5 %: every invoice layout prints the price the line is charged at (190,00,
// the amount 380,00 being two of it) with no discount beside it to apply again, and "Forma de Pago"
// the customer's sale condition.
TEST_F(Ventanas, PrintedLinesShowThePriceChargedAndTheFormOfPayment)
{
    const qvtest::ShippedReports shipped;
    ejecutar(QStringLiteral("UPDATE vel_clientes SET cvtCondicionVentaId = 2 WHERE cliClienteId = 2"));
    auto guardar = [&](int tipo) {
        clsAppVentasFactura f;
        f.IniciaProductosRS();
        f.IniciaImpuestosRS();
        f.IniciaCargosFijosRS();
        f.IniciaDetalleRemitoRS();
        f.tpfTipoFacturaId = tipo;
        f.inttipodoc = tipo;
        f.setGrillaImpuestosFactura(tipo);
        EXPECT_TRUE(f.addProductoCalculado(1, QStringLiteral("ZZ1"), Currency(200), Currency(5), Currency(), Currency(), 2, 0, 2, tipo, 1));
        QString cuotas, acopio;
        return f.addFactura(2, QDate::currentDate(), 1, tipo, Currency(), 1, 1, 1, 1, 0, Currency(), Currency(), QString(), 0,
                            QStringLiteral("pedido"), 0, 1, acopio, 1, cuotas, 1, f.getXMLRenglonCargoFijo(), QString(), QString(),
                            0, 0);
    };
    const int a = guardar(1);
    const int x = guardar(4);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId IN (?, ?) AND rfvSubTotal = 380 "
                                    "AND rfvTotal = IF(fvtFacturaVentaId = ?, 459.80, 380)"),
                     {a, x, a}),
              2);
    ASSERT_GT(a, 0);
    ASSERT_GT(x, 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT cvtCondicionVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {a}), 2);
    const struct { const char* file; int id; } casos[] = {
        {"rptVentasFactura.rpt", a}, {"rptVentasFacturaElectronicaA.rpt", a}, {"rptVentasFacturaX.rpt", x},
        {"rptVentasFacturaB.rpt", x}, {"rptVentasFacturaElectronicaB.rpt", x}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.file);
        const QString t = qvtest::shippedReportText(QString::fromLatin1(k.file), {{QStringLiteral("intPedidoId"), k.id}});
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Cant\\.\\s+P\\.U\\. c/Dto\\.\\s+Importe")))) << t.toStdString();
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("(?<!c/)Dto\\.")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b2\\s+190,00\\s+380,00")))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("200,00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Forma de Pago:\\s+CUENTA CORRIENTE")))) << t.toStdString();
    }
}

// "PU C/Dto." is the line's own unit price, shown and not typed: "100" typed over 121,00 on a B
// line of 2 (it was put back after the line was computed, stored and printed as "2 100,00 242,00")
// leaves 121,00, and what is stored and printed as the unit price times the quantity is the
// line's amount: "2 121,00 242,00".
TEST_F(Ventanas, TheUnitPriceStoredAndPrintedTimesTheQuantityIsTheLinesAmount)
{
    const qvtest::ShippedReports shipped;
    ejecutar(QStringLiteral("INSERT IGNORE INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId) VALUES (1, 2)"));
    auto w = ventana();
    cabecera(w.get(), 2, 2);
    escribir(w.get(), "txtCod", QStringLiteral("ZZ1"));
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTCANT"), QStringLiteral("2"));
    QLineEdit* puDto = c<QLineEdit>(w.get(), "TXTPRECIODTOBONIVA");
    EXPECT_EQ(puDto->text(), QStringLiteral("121,00"));
    EXPECT_TRUE(puDto->isReadOnly());
    qvtest::typeIntoBox(puDto, QStringLiteral("100"));
    EXPECT_EQ(puDto->text(), QStringLiteral("121,00"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTTOTAL")->text(), QStringLiteral("242,00"));
    click(w.get(), "cmdAgrContac");
    ASSERT_EQ(w->factura()->getProductosCount(), 1) << messages->said();
    const Recordset& rs = *w->factura()->rsProductos;
    EXPECT_EQ(CCur(rs.at(0, rs.fieldIndex(QStringLiteral("PU C/Dto.")))), Currency(121));
    EXPECT_EQ(CCur(rs.at(0, rs.fieldIndex(QStringLiteral("TOTAL")))), Currency(242));
    click(w.get(), "cmdGuardar");
    const int id = ultimaFactura();
    ASSERT_GT(id, 0) << messages->said();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(rfvCantidad, ' ', rfvPRECIODTOBONIVA, ' ', rfvTotal) FROM vel_renglonfacventa "
                                    "WHERE fvtFacturaVentaId = ?"),
                     {id}).toString(),
              QStringLiteral("2.0000 121.0000 242.0000"));
    const QString t = qvtest::shippedReportText(QStringLiteral("rptVentasFacturaB.rpt"), {{QStringLiteral("intPedidoId"), id}});
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b2\\s+121,00\\s+242,00")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("100,00"))) << t.toStdString();
}

// "Guardar e Imprimir", then the preview's "Imprimir Factura": the issuing dialog stores the
// number; a print cancelled in the page set-up leaves the invoice unprinted and still offered by
// "Imprimir Factura"; the print that runs stamps its date.
TEST_F(Ventanas, OnlyAPrintThatRanStampsTheInvoicePrinted)
{
    const qvtest::ShippedReports shipped;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    ejecutar(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 1, 'MOSTRADOR', 1, 1, 1)"));
    ejecutar(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                            "VALUES (?, 1, 0, 31)"),
             {usuario});
    const SessionIdentity sesion = CurrentSession();
    CurrentSession().usuUsuarioId = usuario; // the issuing dialog's user
    // A current-account customer: the invoice is issued without a collection.
    ejecutar(QStringLiteral("UPDATE vel_clientes SET cliDeudaMaxima = 100000 WHERE cliClienteId = 2"));
    qvtest::PrintThroughIssuing impresora; // Cancelar in the page set-up until told to print
    auto fecha = [&](int id) { return scalar(QStringLiteral("SELECT fvtFechaImpresion FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}); };
    auto nro = [&](int id) { return cuenta(QStringLiteral("SELECT IFNULL(fvtNroFactura, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}); };
    {
        auto w = ventana();
        cabecera(w.get());
        renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
        click(w.get(), "Command1");
    }
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    EXPECT_GT(nro(id), 0) << textos(*messages).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fecha(id).isNull()) << "nothing was printed";
    EXPECT_EQ(impresora.impresos, 0);

    // Still offered by "Imprimir Factura"; printed from there, it is stamped.
    auto b = std::make_unique<frmVentasBuscarFactura>();
    b->vAccion = 4;
    b->show();
    click(b.get(), "cmbBuscar");
    auto* lst = c<QTreeWidget>(b.get(), "ListView1");
    QTreeWidgetItem* fila = nullptr;
    for (int i = 0; i < lst->topLevelItemCount(); ++i)
        if (lst->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt() == id) fila = lst->topLevelItem(i);
    ASSERT_NE(fila, nullptr) << "a numbered invoice never printed is still to print";
    lst->setCurrentItem(fila);
    const int numero = nro(id);
    impresora.imprime = true;
    click(b.get(), "cmdImprimir");
    EXPECT_EQ(impresora.impresos, 1);
    EXPECT_FALSE(fecha(id).isNull());
    EXPECT_EQ(nro(id), numero) << "the number it had is kept";
    // Printed, it leaves the list of invoices to print.
    click(b.get(), "cmbBuscar");
    for (int i = 0; i < lst->topLevelItemCount(); ++i)
        EXPECT_NE(lst->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt(), id);
    CurrentSession() = sesion;
}

// ---------------------------------------------------------------------------------------------
// The search.

class Busqueda : public Ventanas {
protected:
    void SetUp() override
    {
        Ventanas::SetUp();
        a1 = guardarUna();
        a2 = guardarUna();
        x = guardarUna();
        ejecutar(QStringLiteral("UPDATE vel_facturaventa SET sucSucursalId = 2 WHERE fvtFacturaVentaId = ?"), {a2});
        ejecutar(QStringLiteral("UPDATE vel_facturaventa SET tpfTipoFacturaId = 4 WHERE fvtFacturaVentaId = ?"), {x});
        ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 100 + fvtFacturaVentaId WHERE fvtFacturaVentaId IN (?, ?, ?)"), {a1, a2, x});
    }
    static QList<int> ids(const QTreeWidget& lst)
    {
        QList<int> out;
        for (int i = 0; i < lst.topLevelItemCount(); ++i)
            out << lst.topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt();
        return out;
    }
    int a1 = 0, a2 = 0, x = 0;
};

// A held invoice is named in the authorisation prompt as the clerk knows it (it has no number
// yet), a numbered one by its letter, point of sale and number; never by its internal id.
TEST_F(Busqueda, InvoicesAreNamedAsTheClerkKnowsThem)
{
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = NULL, fvtAutorizar = 1, fvsFacturaVentaEstadoId = 1 "
                            "WHERE fvtFacturaVentaId = ?"),
             {a1});
    messages->answer = vbNo;
    QWidget* w = WindowRegistry::instance().open(QStringLiteral("frmVentasCargarFacturaAutorizar"), false, {{"ClienteID", 2}},
                                                 WindowRegistry::Show::Modeless);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(c<QTreeWidget>(w, "lvFacturas")->topLevelItemCount(), 1);
    click(w, "cmdAutorizar");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("Desea autorizar la factura A sin número del %1 por $ 242,00 ?")
                                                 .arg(formatDate(QDate::currentDate()))});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {a1}), 1);
    w->close();

    ejecutar(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 3, 'MOSTRADOR', 1, 1, 1)"));
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = 31 WHERE fvtFacturaVentaId = ?"), {a2});
    EXPECT_EQ(clsAppVentasFactura::nombreFactura(a2), QStringLiteral("A 0003-%1").arg(100 + a2, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(clsAppVentasFactura::nombreFactura(x), QStringLiteral("X 0000-%1").arg(100 + x, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(clsAppVentasFactura::nombreFactura(999999), QString());
}

TEST_F(Busqueda, EachSearchWithBranchAndDocumentTypeFilters)
{
    clsAppVentasFactura f;
    QTreeWidget lst;
    f.IniciaListaFacturas(&lst);
    EXPECT_EQ(lst.columnCount(), 7);
    const QDate hoy = QDate::currentDate();
    const struct {
        const char* busqueda;
        bool filtraTipo;
        std::function<void(int sucursal)> run;
    } casos[] = {
        {"fecha", true, [&](int s) { f.setGrillaBuscar(0, hoy, hoy, 9, 1, &lst, s); }},
        {"ultimas", true, [&](int s) { f.setGrillaBuscarUltimas(0, 10, 9, s, &lst); }},
        {"usuario", false, [&](int s) { f.setGrillaBuscarByUser(0, QStringLiteral(" qvt_fac "), 9, s, &lst); }},
        {"producto", true, [&](int s) { f.setGrillaBuscarByProducto(0, 1, 9, s, &lst); }},
        {"numero", false, [&](int s) { f.setGrillaBuscarNroDesdeHasta(0, 0, 100000, 9, s, &lst); }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.busqueda);
        f.inttipodoc = 0;
        k.run(1);
        EXPECT_EQ(ids(lst), (QList<int>{x, a1}));
        k.run(0);
        EXPECT_EQ(ids(lst), (QList<int>{x, a2, a1})) << "every branch";
        // Every search names the invoice by its letter, point of sale and number.
        EXPECT_EQ(lst.topLevelItem(0)->text(0), QStringLiteral("X 0000-%1").arg(100 + x, 8, 10, QLatin1Char('0')));
        f.inttipodoc = 4;
        k.run(0);
        EXPECT_EQ(ids(lst), (k.filtraTipo ? QList<int>{x} : QList<int>{x, a2, a1}));
    }
    // Columns of a row: letter, point of sale and number, creation date, empty print date,
    // formatted total, user, branch, state.
    ejecutar(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 3, 'MOSTRADOR', 1, 1, 1)"));
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = 31 WHERE fvtFacturaVentaId = ?"), {a1});
    f.inttipodoc = 0;
    f.setGrillaBuscarNroDesdeHasta(0, 100 + a1, 100 + a1, 9, 0, &lst);
    ASSERT_EQ(lst.topLevelItemCount(), 1);
    const QTreeWidgetItem* it = lst.topLevelItem(0);
    EXPECT_EQ(it->text(0), QStringLiteral("A 0003-%1").arg(100 + a1, 8, 10, QLatin1Char('0')));
    EXPECT_TRUE(it->text(2).isEmpty());
    EXPECT_EQ(it->text(3), QStringLiteral("242,00"));
    EXPECT_EQ(it->text(4), QStringLiteral("qvt_fac"));
    EXPECT_EQ(it->text(5), QStringLiteral("Casa Central"));
    // The customer filter, and no row for another customer.
    f.setGrillaBuscarUltimas(1, 10, 9, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 0);
}

// The window opens with the focus in the empty code box: leaving it, or leaving a 0, keeps the
// search on every customer (it listed nothing before); a code of no customer stays as typed and
// "Buscar" says so.
TEST_F(Busqueda, LeavingTheEmptyCodeBoxKeepsTheSearchOnEveryCustomer)
{
    const int cliente = cuenta(QStringLiteral("SELECT cliClienteId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {a1});
    auto w = std::make_unique<frmVentasBuscarFactura>();
    w->vAccion = 5;
    w->intTipoFactura = -1;
    w->show();
    c<QCheckBox>(w.get(), "Check1")->setChecked(true);
    qvtest::expectCustomerCodeFilter(
        {w.get(), qvtest::leaveByFocus, [](QTreeWidgetItem* it) { return it->data(0, Qt::UserRole).toString().mid(3).toInt(); },
         messages.get()},
        cliente, {x, a2, a1}, {x, a2, a1});
}

// "Imprimir Factura": typing another customer's code empties the list of the one before, so that
// no invoice of the previous customer is printed under the new name; "Buscar" lists the new one's.
TEST_F(Busqueda, TheListFollowsTheCustomerShown)
{
    ejecutar(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima) "
                            "SELECT 3, 'CORRALON SUR', civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, traTransporteId, "
                            "cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima FROM vel_clientes WHERE cliClienteId = 2"));
    int otra = 0;
    {
        auto w = ventana();
        cabecera(w.get(), 3);
        renglon(w.get(), QStringLiteral("ZZ1"), QStringLiteral("1"));
        click(w.get(), "cmdGuardar");
        otra = ultimaFactura();
    }
    ASSERT_EQ(cuenta(QStringLiteral("SELECT cliClienteId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {otra}), 3);
    auto b = std::make_unique<frmVentasBuscarFactura>();
    b->vAccion = 4;
    b->intTipoFactura = -1;
    b->show();
    auto* lst = c<QTreeWidget>(b.get(), "ListView1");
    escribir(b.get(), "txtCodigo", QStringLiteral("2"));
    click(b.get(), "cmbBuscar");
    ASSERT_FALSE(ids(*lst).isEmpty());
    EXPECT_FALSE(ids(*lst).contains(otra));
    lst->setCurrentItem(lst->topLevelItem(0));
    escribir(b.get(), "txtCodigo", QStringLiteral("3"));
    EXPECT_EQ(c<QLineEdit>(b.get(), "txtCliente")->text(), QStringLiteral("CORRALON SUR"));
    EXPECT_EQ(lst->topLevelItemCount(), 0);
    // Nothing listed, nothing printed: the action does nothing until "Buscar".
    QStringList abiertas;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) { abiertas << QString::fromLatin1(win->metaObject()->className()); });
    click(b.get(), "cmdImprimir");
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(QLatin1Char(' ')).toStdString();
    click(b.get(), "cmbBuscar");
    EXPECT_EQ(ids(*lst), QList<int>{otra});
    // Leaving the same code again keeps what is listed.
    escribir(b.get(), "txtCodigo", QStringLiteral("3"));
    EXPECT_EQ(ids(*lst), QList<int>{otra});
}

// The customer list of the search opens under the typed name and pushes what is below it down; a
// click on a customer chooses it and closes the list, "Buscar" is back in its place and lists that
// customer's invoices.
TEST_F(Busqueda, AClickedCustomerClosesTheListAndBuscarIsBackInPlace)
{
    auto b = std::make_unique<frmVentasBuscarFactura>();
    b->vAccion = 4;
    b->intTipoFactura = -1;
    b->resize(1000, 700);
    b->show();
    QApplication::processEvents();
    auto* buscar = c<QPushButton>(b.get(), "cmbBuscar");
    const QPoint lugar = buscar->mapTo(b.get(), QPoint());
    auto* nombre = c<QLineEdit>(b.get(), "txtCliente");
    auto* lista = c<QListWidget>(b.get(), "cboCliente");
    nombre->setFocus();
    QTest::keyClicks(nombre, QStringLiteral("FER"));
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->count(), 1);
    const QRect fila = lista->visualItemRect(lista->item(0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
    // The layouts settle one level per pass of the event loop.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(c<QLineEdit>(b.get(), "txtCodigo")->text(), QStringLiteral("2"));
    EXPECT_EQ(buscar->mapTo(b.get(), QPoint()), lugar);
    QTest::mouseClick(buscar, Qt::LeftButton);
    EXPECT_FALSE(ids(*c<QTreeWidget>(b.get(), "ListView1")).isEmpty());
}

// The other searches that open and print a customer's documents follow the customer shown too:
// a row listed for one customer is gone once another customer's code is typed.
TEST_F(Busqueda, EverySearchThatPrintsFollowsTheCustomerShown)
{
    for (const char* clase : {"frmVentasBuscarFactura", "frmVentasBuscarNotaCredito", "frmVentasBuscarNotaDebito",
                              "frmVentasBuscarCobro", "frmVentasBuscarRecibo", "frmVentasSetNroDeFacturas"}) {
        SCOPED_TRACE(clase);
        std::unique_ptr<QWidget> w(WindowRegistry::instance().create(QString::fromLatin1(clase)));
        ASSERT_TRUE(w);
        w->show();
        auto* lst = c<QTreeWidget>(w.get(), "ListView1");
        auto* codigo = c<QLineEdit>(w.get(), "txtCodigo");
        ASSERT_TRUE(lst && codigo);
        auto dejar = [&](const QString& t) {
            codigo->setText(t);
            emit codigo->editingFinished();
            salir(codigo);
        };
        dejar(QStringLiteral("0"));
        lst->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("de todos")}));
        dejar(QStringLiteral("0"));
        EXPECT_EQ(lst->topLevelItemCount(), 1) << "the same customer keeps the list";
        dejar(QStringLiteral("2"));
        EXPECT_EQ(lst->topLevelItemCount(), 0);
    }
}

TEST_F(Busqueda, AnnulAndUndoFromTheSearchWindow)
{
    auto abrir = [](int accion) {
        auto w = std::make_unique<frmVentasBuscarFactura>();
        w->vAccion = accion;
        w->intTipoFactura = -1;
        w->show();
        return w;
    };
    auto w = abrir(5);
    EXPECT_EQ(c<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 0) << "nothing listed before Buscar";
    EXPECT_TRUE(c<QPushButton>(w.get(), "cmdAnular")->isVisible());
    EXPECT_FALSE(c<QPushButton>(w.get(), "cmdEditar")->isVisible());
    click(w.get(), "cmbBuscar");
    auto* lst = c<QTreeWidget>(w.get(), "ListView1");
    EXPECT_EQ(ids(*lst), (QList<int>{x, a1}));
    click(w.get(), "cmdAnular");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("Seleccione una factura")});
    messages->shown.clear();
    messages->answer = vbYes;
    // An invoice with a collection is refused before the question is asked.
    ASSERT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {x}), 0);
    ejecutar(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = 1 WHERE fvtFacturaVentaId = ?"), {x});
    lst->setCurrentItem(lst->topLevelItem(0));
    click(w.get(), "cmdAnular");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("No se puede anular, modificar ni eliminar la factura\rLa factura posee un cobro")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtAnulada FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {x}), 0);
    ejecutar(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = 0 WHERE fvtFacturaVentaId = ?"), {x});
    messages->shown.clear();
    lst->setCurrentItem(lst->topLevelItem(1));
    click(w.get(), "cmdAnular");
    const QStringList esperados{QStringLiteral("¿Desea anular esta factura?"), QStringLiteral("La factura se ha anulado")};
    EXPECT_EQ(textos(*messages), esperados);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtAnulada FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {a1}), 1);
    EXPECT_EQ(ids(*lst), QList<int>{x}) << "the list is searched again";

    auto u = abrir(8);
    c<QCheckBox>(u.get(), "Check1")->setChecked(true);
    click(u.get(), "cmbBuscar");
    auto* lu = c<QTreeWidget>(u.get(), "ListView1");
    ASSERT_EQ(ids(*lu), QList<int>{a1});
    messages->shown.clear();
    lu->setCurrentItem(lu->topLevelItem(0));
    click(u.get(), "cmdEditar");
    EXPECT_EQ(textos(*messages).last(), QStringLiteral("Deshacer anular correcto"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT fvtAnulada FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {a1}), 0);
}

TEST_F(Busqueda, EachModeShowsItsActionButtonsAndThePicksHandTheIdBack)
{
    const struct {
        int modo;
        QStringList botones;
    } casos[] = {{2, {"cmdEditar"}}, {3, {"cmdEliminar"}}, {4, {"cmdImprimir"}}, {5, {"cmdAnular"}}, {6, {"cmdImprimir"}},
                 {7, {"cmdImport"}}, {8, {"cmdEditar"}}, {9, {"cmdImprimir"}}, {11, {"cmdImport"}},
                 {12, {"cmdEditar", "cmdEliminar", "cmdImprimir", "cmdAnular", "cmdImport"}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        auto w = std::make_unique<frmVentasBuscarFactura>();
        w->vAccion = k.modo;
        w->show();
        QStringList visibles;
        for (const char* n : {"cmdEditar", "cmdEliminar", "cmdImprimir", "cmdAnular", "cmdImport"})
            if (!c<QPushButton>(w.get(), n)->isHidden()) visibles << QLatin1String(n);
        EXPECT_EQ(visibles, k.botones);
    }
    // Mode 12: whichever button the clerk presses picks the chosen invoice and closes.
    for (const char* boton : {"cmdEditar", "cmdAnular"}) {
        auto p = std::make_unique<frmVentasBuscarFactura>();
        p->vAccion = 12;
        p->show();
        click(p.get(), "cmbBuscar");
        auto* lp = c<QTreeWidget>(p.get(), "ListView1");
        QTreeWidgetItem* fila = nullptr;
        for (int i = 0; i < lp->topLevelItemCount(); ++i)
            if (lp->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt() == a1) fila = lp->topLevelItem(i);
        ASSERT_NE(fila, nullptr);
        lp->setCurrentItem(fila);
        click(p.get(), boton);
        EXPECT_EQ(p->intFacturaId, a1) << boton;
        EXPECT_FALSE(p->isVisible()) << boton;
    }
}

TEST_F(Busqueda, EditOpensTheEntryWindowAndPickHandsTheIdBack)
{
    // Numbered invoices count as printed: they can be neither edited nor deleted.
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = NULL"));
    auto w = std::make_unique<frmVentasBuscarFactura>();
    w->vAccion = 2;
    w->show();
    click(w.get(), "cmbBuscar");
    auto* lst = c<QTreeWidget>(w.get(), "ListView1");
    lst->setCurrentItem(lst->topLevelItem(1));
    QString caption;
    int abierta = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        caption = win->windowTitle();
        abierta = win->property("intFacturaId").toInt();
    });
    click(w.get(), "cmdEditar");
    EXPECT_EQ(caption, QStringLiteral("Editar Factura"));
    EXPECT_EQ(abierta, a1);
    EXPECT_EQ(lst->currentItem(), lst->topLevelItem(1)) << "the same position is selected again";

    // A number criterion that is not a number is refused with a message.
    c<QRadioButton>(w.get(), "Option6")->setChecked(true);
    c<QLineEdit>(w.get(), "txtNroDesde")->setText(QStringLiteral("99999999999"));
    messages->shown.clear();
    click(w.get(), "cmbBuscar");
    EXPECT_EQ(textos(*messages), QStringList{QStringLiteral("Ingrese un número válido")});

    auto p = std::make_unique<frmVentasBuscarFactura>();
    p->vAccion = 7;
    p->intClienteId = 2;
    p->intTipoDocId = 4;
    p->show();
    EXPECT_FALSE(c<QLineEdit>(p.get(), "txtCodigo")->isEnabled());
    // The fixed customer is named beside its code (the credit note's invoice search).
    EXPECT_EQ(c<QLineEdit>(p.get(), "txtCodigo")->text(), QStringLiteral("2"));
    EXPECT_EQ(c<QLineEdit>(p.get(), "txtCliente")->text(), QStringLiteral("FERRETERIA NORTE"));
    click(p.get(), "cmbBuscar");
    auto* lp = c<QTreeWidget>(p.get(), "ListView1");
    EXPECT_EQ(lp->topLevelItemCount(), 0) << "mode 7 lists printed invoices only";
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvtFechaImpresion = NOW(), fvtNroFactura = 100 + fvtFacturaVentaId"));
    click(p.get(), "cmbBuscar");
    ASSERT_EQ(ids(*lp), QList<int>{x});
    lp->setCurrentItem(lp->topLevelItem(0));
    click(p.get(), "cmdImport");
    EXPECT_EQ(p->intFacturaId, x);
    EXPECT_FALSE(p->isVisible());
}

TEST_F(Busqueda, InvoiceReportsOpenForAStoredInvoice)
{
    const qvtest::ShippedReports shipped;
    // a2 stands for a stockpile of kind 3: its goods are stockpile lines.
    ejecutar(QStringLiteral("UPDATE vel_renglonfacventa SET rfvAcopio = 1 WHERE fvtFacturaVentaId = ?"), {a2});
    const int tipoAcopio = scalar(QStringLiteral("SELECT fvtTipoAcopio FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {a2}).toInt();
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvtTipoAcopio = 3 WHERE fvtFacturaVentaId = ?"), {a2});
    const struct {
        const char* file;
        int id;
    } casos[] = {{"rptVentasFactura.rpt", a1}, {"rptVentasFacturaB.rpt", a1}, {"rptVentasFacturaX.rpt", x},
                 {"rptVentasInformeRentabilidadFactura.rpt", a1}, {"rptVentasAcopioInforme.rpt", a2},
                 {"rptVentasFacturaElectronicaA.rpt", a1}, {"rptVentasFacturaElectronicaB.rpt", a1}};
    // The electronic layouts get the bar code and QR texts the report window hands them.
    const QString barcode = QStringLiteral("2011111111201000155123456789012342024010");
    const QString qr = QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjF9");
    for (const auto& k : casos)
        qvtest::expectReportOpens(QString::fromLatin1(k.file),
                                  {{QStringLiteral("intPedidoId"), k.id}, {QStringLiteral("barcode"), barcode},
                                   {QStringLiteral("qr"), qr}},
                                  QString(), 1);
    ejecutar(QStringLiteral("UPDATE vel_facturaventa SET fvtTipoAcopio = ? WHERE fvtFacturaVentaId = ?"), {tipoAcopio, a2});
}

} // namespace

namespace {
// A unit price typed with more decimals than the invoice keeps ("33,333") would be rounded before
// it is multiplied (3 x 33,33 = 99,99, not 100,00): the box refuses it in words, keeping what was
// typed, and "Agregar" adds nothing with it; a price to the cent is shown, stored and printed as
// one computation.
TEST_F(Ventanas, APriceBeyondTheInvoicesDecimalsIsRefusedAndTheLineIsItsQuantityTimesItsPrice)
{
    const qvtest::ShippedReports shipped;
    auto w = ventana();
    cabecera(w.get());
    escribir(w.get(), "txtCod", QStringLiteral("ZZ1"));
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTCANT"), QStringLiteral("3"));
    messages->shown.clear();
    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTPRECIOU"), QStringLiteral("33,333"));
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->shown.back().text,
              QStringLiteral("El precio unitario admite hasta 2 decimales: la factura guarda cada precio con 2 decimales."));
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTPRECIOU")->text(), QStringLiteral("33,333"));
    click(w.get(), "cmdAgrContac");
    EXPECT_EQ(w->factura()->getProductosCount(), 0);

    qvtest::typeIntoBox(c<QLineEdit>(w.get(), "TXTPRECIOU"), QStringLiteral("33,33"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTSUBTOTAL")->text(), QStringLiteral("99,99"));
    EXPECT_EQ(c<QLineEdit>(w.get(), "TXTTOTAL")->text(), QStringLiteral("120,99"));
    click(w.get(), "cmdAgrContac");
    ASSERT_EQ(w->factura()->getProductosCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w.get(), "txtTotalTOTAL")->text(), QStringLiteral("120,99"));
    elegir(w.get(), "cboFormaPago", 2);
    click(w.get(), "cmdGuardar");
    const int id = ultimaFactura();
    ASSERT_GT(id, 0) << textos(*messages).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(rfvPrecioUnitario, '|', rfvPrecioSinIva, '|', rfvSubTotal, '|', rfvTotal) "
                                    "FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("33.3300|33.3300|99.9900|120.9900"));
    const QString t = qvtest::shippedReportText(QStringLiteral("rptVentasFactura.rpt"), {{QStringLiteral("intPedidoId"), id}});
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b3\\s+33,33\\s+99,99")))) << t.toStdString();
}
} // namespace
