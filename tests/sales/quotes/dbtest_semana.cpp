// A clerk's selling week from the menus, where it went wrong on screen: a quantity typed with a
// comma in the quote, order and invoice (the comma was dropped without a word, 2,5 became 25),
// the order's save saying what it stored, the quote's totals in one format, the customer made
// with "+" in "Facturar Nota de Pedido" taking its own invoice types, and the quote print's
// state fitting its box.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "reports/ReportDefinition.h"
#include "reports/frmAppObservacion.h"
#include "shell/MenuDispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <utility>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

template <class T = QWidget>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void tipear(QWidget* w, const char* name, const QString& text)
{
    auto* box = hijo<QLineEdit>(w, name);
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

void click(QWidget* w, const char* name) { hijo<QPushButton>(w, name)->click(); }

void elegir(QWidget* w, const char* combo, int id)
{
    auto* cbo = hijo<QComboBox>(w, combo);
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << combo << " has no item " << id;
    cbo->setCurrentIndex(i);
    emit cbo->activated(i);
}

// The window the menu entry opened.
QWidget* abierta(const char* clase)
{
    const QString nombre = QStringLiteral("qv::") + QLatin1String(clase);
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->metaObject()->className() == nombre) return t;
    ADD_FAILURE() << "no open " << clase;
    return nullptr;
}

class Semana : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WindowRegistry::instance().clear();
        registerAllWindows();
    }
    void SetUp() override
    {
        TestDb::reset();
        const int u = TestDb::createLogin(QStringLiteral("qvt_semana"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_semana"), QStringLiteral("clave"));
        clsUsuario& user = CurrentUser();
        user.usuUsuarioId = u;
        user.usuNomUsuario = QStringLiteral("qvt_semana");
        user.usuSucursal = 1;
        user.usuDeposito = 1;
        user.usuVendedor = 1;
        saved = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().DefaultDeposit = 1;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 2), (?, 4)"), {u, u, u});
        // Customer 60 a registered VAT payer with a 5 % bonus; 61 a final consumer. Both on
        // current account without a limit.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima, cliBonif) "
                            "VALUES (60, 'FERRETERIA SUR', 1, 80, 1, 1, 1, 1, 1, 2, 0, 5), "
                            "(61, 'JUAN GOMEZ', (SELECT civCondIvaId FROM vel_condicioniva WHERE civNombre = 'Consumidor Final'), "
                            "96, 1, 1, 1, 1, 1, 2, 0, 0)"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 100, 30)"));
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100)"));
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        reports::setNoteResponder({});
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) t->close();
        SessionSettings() = saved;
        CurrentUser() = clsUsuario();
    }
    // The entry window of `menu`, opened from the menu, with `cliente`'s header accepted and
    // product ZZ1 found for the line.
    QWidget* conCliente(const char* menu, const char* clase, int cliente, const char* aceptar = "Command4", bool facturaA = false)
    {
        ExecuteMenuCode(QLatin1String(menu));
        QWidget* w = abierta(clase);
        if (!w) return nullptr;
        tipear(w, "txtCodigo", QString::number(cliente));
        if (facturaA) elegir(w, "cboTipoDoc", 1);
        click(w, aceptar);
        tipear(w, "txtCod", QStringLiteral("ZZ1"));
        return w;
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : messages.shown) t << m.text;
        return t;
    }
    SessionSettingsType saved;
    qvtest::MessageRecorder messages;
};

// The quantity takes whole units. A comma typed into it was dropped without a word, so that
// "2,5" became 25 units; it is refused with the box's message and never read as another number.
TEST_F(Semana, AQuantityTypedWithACommaIsRefusedAndNeverReadAsAnotherNumber)
{
    struct Caso {
        const char* menu;
        const char* clase;
        const char* aceptar;
        const char* cantidad;
        bool tipo;
    };
    const Caso casos[] = {
        {"mnVentasCargarPresupuestoVenta", "frmVentasCargarPresupuesto", "Command4", "txtCant", false},
        {"mnVentasNotaPedidoCargar", "frmVentasCargarNotaPedido", "Command4", "TXTCANT", false},
        {"mnVentasFacturasCargar", "frmVentasCargarFactura", "Command2", "TXTCANT", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        QWidget* w = conCliente(c.menu, c.clase, 60, c.aceptar, c.tipo);
        ASSERT_NE(w, nullptr);
        auto* cant = hijo<QLineEdit>(w, c.cantidad);
        ASSERT_TRUE(cant->isEnabled());
        cant->setFocus();
        cant->selectAll();
        const QString antes = cant->text();
        messages.shown.clear();
        // Key by key, as a clerk types: once the message is up, the keys that follow go to it.
        for (QChar k : QStringLiteral("2,5")) {
            QTest::keyClicks(cant, QString(k));
            if (!messages.shown.empty()) break;
        }
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Cantidad: ingrese un número entero")});
        // The comma refuses the entry whole: the box holds what it held, never 2 nor 25.
        EXPECT_EQ(cant->text(), antes);
        w->close();
    }
}

// The invoice's line grid shows several lines: it showed one row under its header, the rest of
// the invoice to be scrolled through a slit.
TEST_F(Semana, TheInvoiceLineGridShowsSeveralLines)
{
    QWidget* w = conCliente("mnVentasFacturasCargar", "frmVentasCargarFactura", 60, "Command2", true);
    ASSERT_NE(w, nullptr);
    auto* grid = hijo<QTableView>(w, "grdProductos");
    QApplication::processEvents();
    EXPECT_GE(grid->viewport()->height(), 4 * grid->verticalHeader()->defaultSectionSize());
}

// A stored order says so, with its number, and a double click on it in the order search prints
// it; the quote's totals show as "1.234,56" beside its other totals (they showed "1000" and "1210").
TEST_F(Semana, TheOrderSaysWhatItStoredAndOpensOnADoubleClickAndTheQuoteTotalsShowOneFormat)
{
    QWidget* pedido = conCliente("mnVentasNotaPedidoCargar", "frmVentasCargarNotaPedido", 61);
    ASSERT_NE(pedido, nullptr);
    tipear(pedido, "TXTCANT", QStringLiteral("2"));
    click(pedido, "cmdAgrContac");
    messages.shown.clear();
    click(pedido, "cmdGuardar");
    const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(odvOrdenVentaId), 0) FROM vel_ordenventa")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(textos().contains(QStringLiteral("Se guardó la nota de pedido número %1").arg(id))) << textos().join(QLatin1Char('|')).toStdString();
    pedido->close();

    // "Imprimir Nota de Pedido" and "Imprimir Factura": a double click on the found document
    // prints it, as the window's button does (it did nothing).
    exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                        "fvsFacturaVentaEstadoId) VALUES (61, CURDATE(), 2, 1, 121, 0)"));
    for (const auto& [menu, clase] : {std::pair{"mnVentasNotaPedidoImprimir", "frmVentasBuscarNotaPedido"},
                                      std::pair{"mnVentasFacturaImprimir", "frmVentasBuscarFactura"}}) {
        SCOPED_TRACE(clase);
        QString abierto;
        WindowRegistry::instance().setModalRunner([&](QWidget* win) { abierto = QString::fromLatin1(win->metaObject()->className()); });
        ExecuteMenuCode(QLatin1String(menu));
        QWidget* buscar = abierta(clase);
        ASSERT_NE(buscar, nullptr);
        tipear(buscar, "txtCodigo", QStringLiteral("61"));
        click(buscar, "cmbBuscar");
        auto* lista = hijo<QTreeWidget>(buscar, "ListView1");
        ASSERT_GT(lista->topLevelItemCount(), 0);
        const QRect fila = lista->visualItemRect(lista->topLevelItem(0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
        EXPECT_EQ(abierto, QStringLiteral("qv::frmAppShowReportById"));
        WindowRegistry::instance().setModalRunner({});
        buscar->close();
    }

    QWidget* presupuesto = conCliente("mnVentasCargarPresupuestoVenta", "frmVentasCargarPresupuesto", 61);
    ASSERT_NE(presupuesto, nullptr);
    tipear(presupuesto, "txtCant", QStringLiteral("10"));
    click(presupuesto, "cmdAgrContac");
    EXPECT_EQ(hijo<QLineEdit>(presupuesto, "txtSubTotal")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(hijo<QLineEdit>(presupuesto, "txtSubTotalTotal")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(hijo<QLineEdit>(presupuesto, "txtTotalTotal")->text(), QStringLiteral("1.210,00"));
}

// "Facturar Nota de Pedido": the customer made with "+" (as the one chosen in the search) takes
// its own invoice types and bonus. It kept the previous customer's "Factura A" for a final
// consumer.
TEST_F(Semana, TheCustomerMadeWithPlusTakesItsOwnInvoiceTypesAndBonus)
{
    ExecuteMenuCode(QStringLiteral("mnVentasRemitoCargar"));
    QWidget* w = abierta("frmVentasRemitoVentas");
    ASSERT_NE(w, nullptr);
    tipear(w, "txtCodigoCli", QStringLiteral("60"));
    // The customer's name and the salesman read whole (they showed "TERIA SUR SRL" and "NDEDOR").
    QApplication::processEvents();
    for (const char* caja : {"txtCliente", "cboVendedor"}) {
        QWidget* c = hijo(w, caja);
        auto* linea = qobject_cast<QLineEdit*>(c);
        if (!linea) linea = hijo<QComboBox>(w, caja)->lineEdit();
        ASSERT_NE(linea, nullptr) << caja;
        EXPECT_LE(linea->fontMetrics().horizontalAdvance(linea->text()), linea->contentsRect().width() - 4)
            << caja << " \"" << linea->text().toStdString() << "\"";
    }
    auto* tipo = hijo<QComboBox>(w, "cboTipoDoc");
    ASSERT_GE(tipo->findData(1), 0) << "customer 60 takes Factura A";
    EXPECT_EQ(hijo<QLineEdit>(w, "txtBonif")->text(), QStringLiteral("5"));
    // The customer form stores customer 61 and closes, as when the clerk saves it.
    bool abrio = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        if (QString::fromLatin1(win->metaObject()->className()) != QLatin1String("qv::frmClientesCargar")) return;
        abrio = true;
        EXPECT_EQ(win->property("vAccion").toInt(), 10);
        win->setProperty("intClienteId", 61);
    });
    click(w, "Command3");
    ASSERT_TRUE(abrio);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCodigoCli")->text(), QStringLiteral("61"));
    EXPECT_LT(tipo->findData(1), 0) << "a final consumer is never offered Factura A";
    EXPECT_GE(tipo->findData(2), 0) << "it is offered Factura B";
    EXPECT_EQ(hijo<QLineEdit>(w, "txtBonif")->text(), QStringLiteral("0"));
}

// A held invoice authorised from its window leaves the window's list, and a decided quote's
// "Autorizar" is turned off (both stayed offered, and a second press said it was already decided).
TEST_F(Semana, ADecidedDocumentIsNotOfferedAgainInItsAuthorisingWindow)
{
    exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                        "fvsFacturaVentaEstadoId, fvtAutorizar) VALUES (60, CURDATE(), 1, 1, 1149.5, 1, 1)"));
    const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{true, QStringLiteral("visto")}; });
    messages.answer = vbYes;
    QWidget* w = WindowRegistry::instance().open(QStringLiteral("frmVentasCargarFacturaAutorizar"), false, {{"ClienteID", 60}},
                                                 WindowRegistry::Show::Modeless);
    ASSERT_NE(w, nullptr);
    auto* lista = hijo<QTreeWidget>(w, "lvFacturas");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(2), QStringLiteral("1.149,50"));
    click(w, "cmdAutorizar");
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 2);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    w->close();

    // A held quote decided from its window is not offered for authorising again.
    exec(QStringLiteral("INSERT INTO vel_presupuesto (prsPresupuestoId, prsCliente, prsFecha, prsEstadoId, sucSucursalId) "
                        "VALUES (700, 60, CURDATE(), 1, 1)"));
    QWidget* p = WindowRegistry::instance().open(QStringLiteral("frmVentasCargarPresupuestoAutorizar"), false, {{"FacturaId", 700}},
                                                 WindowRegistry::Show::Modeless);
    ASSERT_NE(p, nullptr);
    click(p, "cmdAutorizar");
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = 700")).toInt(), 2);
    EXPECT_FALSE(hijo<QPushButton>(p, "cmdAutorizar")->isEnabled());
    p->close();
}

// Every state a quote can be in fits the box the quote prints show it in: "PENDIENTE DE
// AUTORIZACIÓN" printed as "IENTE DE AUTORIZACIÓN".
TEST_F(Semana, TheQuotePrintsShowTheWholeState)
{
    Recordset estados = TestDb::admin().query(QStringLiteral("SELECT pseDesc FROM vel_presupuestoestado"));
    QStringList nombres;
    for (; !estados.eof(); estados.MoveNext()) nombres << estados.value(0).toString();
    ASSERT_TRUE(nombres.contains(QStringLiteral("PENDIENTE DE AUTORIZACIÓN")));
    QImage page(10, 10, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(600 / 0.0254));
    page.setDotsPerMeterY(qRound(600 / 0.0254));
    const double pxPerMm = 600 / 25.4;
    const QString dir = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes/");
    int vistos = 0;
    for (const QString& f : QDir(dir).entryList({QStringLiteral("rptVentasPresupuesto*.rpt")})) {
        const reports::ReportDefinition def = reports::loadDefinition(dir + f);
        for (const reports::ReportSection& s : def.sections)
            for (const reports::ReportObject& o : s.objects) {
                if (o.kind != reports::ObjectKind::Field || o.source != QLatin1String("pseDesc")) continue;
                ++vistos;
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPointSizeF(o.fontSize);
                font.setBold(o.bold);
                const QFontMetricsF fm(font, &page);
                for (const QString& n : nombres)
                    EXPECT_LE(fm.horizontalAdvance(n) / pxPerMm, o.rect.width()) << f.toStdString() << " " << n.toStdString();
            }
    }
    EXPECT_GE(vistos, 6);
}

} // namespace
