// A line typed as a clerk types it, in each window with a line strip of the sales orders and the
// documents around them (the order, the special order, the quote, "Remito a Facturar" and
// "Facturar Nota de Pedido"): a quantity the box refuses, then the add button, adds nothing or a
// line of the quantity times the price; a refused quantity and then a valid one give a line of the
// valid quantity times the price, shown in the grid, stored by the save and, where the window
// prints, printed.
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/DocumentGridModel.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "login/clsUsuario.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "sales/deliverynotes/frmVentasCargarRemitoFacturar.h"
#include "sales/deliverynotes/frmVentasRemitoVentas.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/entry/frmVentasCargarNotaPedido.h"
#include "sales/orders/entry/frmVentasCargarNotaPedidoEspecial.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"
#include "sales/quotes/frmVentasCargarPresupuesto.h"
#include "shell/MenuDispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
constexpr int kCliente = 61;

template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void asentar()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The clerk enters a box, selects what it holds and types over it (the keys, one by one).
void teclear(QLineEdit* box, const QString& keys)
{
    box->setFocus();
    asentar();
    box->selectAll();
    QTest::keyClicks(box, keys);
    asentar();
}
// ... and leaves it with Tab.
void tabular(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Tab);
    asentar();
}
// A box typed and left as the clerk does.
void tipear(QWidget* w, const char* box, const QString& keys)
{
    auto* b = hijo<QLineEdit>(w, box);
    teclear(b, keys);
    tabular(b);
}
// The mouse on a button: the focus moves to it as it is pressed.
void clic(QWidget* w, const char* name)
{
    QTest::mouseClick(hijo<QPushButton>(w, name), Qt::LeftButton);
    asentar();
}

double numero(const QVariant& v)
{
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return parseNumber(v.toString(), &d) ? d : -1;
    }
    return Currency::fromVariant(v).toDouble();
}

// What a window's lines hold: quantity and amount before taxes of each line of product 1.
struct Linea {
    double cantidad = 0;
    double importe = 0;
};

// One window with a line strip, as the table drives it.
struct Ventana {
    const char* clase;
    const char* menu;     // the menu code that opens it, or null for a window no menu opens
    const char* cantidad; // the strip's quantity box
    const char* precio;   // the strip's unit price box
    const char* agregar;  // "Agregar" / "Cargar"
    const char* subtotal; // the strip's amount before taxes, or null when it shows none
    // Opens the header and takes product 1 into the strip.
    std::function<void(QWidget*)> preparar;
    // The window's grid table, and its columns of quantity and amount before taxes.
    std::function<const Recordset&(QWidget*)> tabla;
    const char* colCantidad;
    const char* colImporte;
    // The stored document's table and key: the save's document is the newest one.
    const char* tablaDoc;
    const char* claveDoc;
    // The stored line of product 1 of document ? : quantity and amount before taxes.
    const char* renglonGuardado;
    const char* reporte; // printed with intPedidoId = the stored id, or null when the window prints nothing
    bool importeImpreso;  // the print shows the line's amount (a delivery note prints quantities only)

    // The window's lines of product 1, as its grid holds them.
    QList<Linea> lineas(QWidget* w) const;
    // Saves; answers the stored document's id.
    int guardar(QWidget* w) const;
    // The stored line of product 1 of document `id`.
    Linea guardado(int id) const;
};

double numeroEn(const Recordset& rs, int r, const char* col) { return numero(rs.at(r, rs.fieldIndex(QLatin1String(col)))); }

int ultimo(const char* tabla, const char* clave)
{
    return scalar(QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(QLatin1String(clave), QLatin1String(tabla))).toInt();
}

QList<Linea> Ventana::lineas(QWidget* w) const
{
    const Recordset& rs = tabla(w);
    QList<Linea> l;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (numeroEn(rs, r, "ID") == 1) l << Linea{numeroEn(rs, r, colCantidad), numeroEn(rs, r, colImporte)};
    return l;
}

int Ventana::guardar(QWidget* w) const
{
    clic(w, "cmdGuardar");
    return ultimo(tablaDoc, claveDoc);
}

Linea Ventana::guardado(int id) const
{
    const Recordset rs = TestDb::admin().query(QLatin1String(renglonGuardado), {id});
    if (rs.RecordCount() == 0) return {-1, -1};
    return {numero(rs.at(0, 0)), numero(rs.at(0, 1))};
}

class RenglonTecleado : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int usuario =
            TestDb::createLogin(QStringLiteral("qvt_rt_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        registerAllWindows();
        exec(QStringLiteral("UPDATE vel_usuarios SET usuRegEditable = 1 WHERE usuUsuarioId = ?"), {usuario});
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1)"), {usuario});
        // A customer on current account without a bonus, list 1: product 1 (sold in whole units) at
        // 100, product 2 on an order of its waiting to be delivered.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliBonif) "
                            "VALUES (?, 'PINTURERIA OESTE', 1, 80, 1, 1, 1, 1, 1, 2, 0)"),
             {kCliente});
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 50, prdBobina = 0 WHERE prdProductoId IN (1, 2)"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 2, 200, 10)"));
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 500), (2, 1, 500) "
                            "ON DUPLICATE KEY UPDATE stoCantidad = 500"));
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_rt_admin"), QStringLiteral("clave"));
        CurrentSession().usuUsuarioId =
            scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_rt_admin'")).toInt();
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuVendedor = 1;
        CurrentSession().usuNomUsuario = QStringLiteral("qvt_rt_admin");
        CurrentUser().usuRegEditable = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().MinimumProfit = Currency();
        WindowRegistry::instance().setModalRunner([](QWidget*) {});
    }
    void TearDown() override { WindowRegistry::instance().setModalRunner({}); }
    // Opens the window as the clerk does, from its menu (the special order by its class, as no
    // menu opens it), and hands it to `manejar` while it is open (a modal one inside its run).
    void conVentana(const Ventana& v, const std::function<void(QWidget*)>& manejar)
    {
        auto preparada = [](QWidget* w) {
            w->show();
            QApplication::setActiveWindow(w->window());
            asentar();
        };
        const QString clase = QStringLiteral("qv::") + QLatin1String(v.clase);
        bool manejada = false;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (manejada || QLatin1String(w->metaObject()->className()) != clase) return;
            manejada = true;
            preparada(w);
            manejar(w);
        });
        const QWidgetList antes = QApplication::topLevelWidgets();
        if (v.menu) ExecuteMenuCode(QLatin1String(v.menu));
        else WindowRegistry::instance().open(QLatin1String(v.clase), false, {{"vAccion", 1}}, WindowRegistry::Show::Modeless);
        if (!manejada) {
            QPointer<QWidget> w;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!antes.contains(t) && QLatin1String(t->metaObject()->className()) == clase) w = t;
            manejada = true;
            EXPECT_TRUE(w) << "no se abrió " << v.clase;
            if (w) {
                preparada(w);
                manejar(w);
            }
            if (w) w->close();
        }
        WindowRegistry::instance().setModalRunner([](QWidget*) {});
        asentar();
    }
    // Each window of the table (those `cual` takes), opened, its header made and product 1 taken
    // into the strip, handed to `manejar` with the unit price the strip shows.
    void enCadaVentana(const std::function<void(const Ventana&, QWidget*, double precio)>& manejar,
                       const std::function<bool(const Ventana&)>& cual = {})
    {
        for (const Ventana& v : ventanas()) {
            if (cual && !cual(v)) continue;
            SCOPED_TRACE(v.clase);
            conVentana(v, [&](QWidget* w) {
                v.preparar(w);
                double precio = 0;
                ASSERT_TRUE(parseNumber(hijo<QLineEdit>(w, v.precio)->text(), &precio)) << messages.said();
                ASSERT_GT(precio, 0) << messages.said();
                manejar(v, w, precio);
            });
        }
    }
    static std::vector<Ventana> ventanas();
    qvtest::MessageRecorder messages;
};

std::vector<Ventana> RenglonTecleado::ventanas()
{
    auto conCliente = [](QWidget* w) {
        tipear(w, "txtCodigo", QString::number(kCliente));
        clic(w, "Command4");
        tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    };
    return {
        {"frmVentasCargarNotaPedido", "mnVentasNotaPedidoCargar", "TXTCANT", "TXTPRECIOU", "cmdAgrContac", "TXTSUBTOTAL", conCliente,
         [](QWidget* w) -> const Recordset& { return *qobject_cast<frmVentasCargarNotaPedido*>(w)->pedido()->rsProductos; },
         "Cantidad", "Sub. Total", "vel_ordenventa", "odvOrdenVentaId",
         "SELECT rovCantidad, rovSubTotal FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = 1",
         "rptVentasOrdenDeVenta.rpt", true},
        {"frmVentasCargarNotaPedidoEspecial", nullptr, "txtCantidad", "txtPrecioU", "cmdAgrContac", nullptr,
         [](QWidget* w) {
             hijo<QLineEdit>(w, "txtNota")->setText(QStringLiteral("OBRA CALLE 9"));
             tipear(w, "txtCod", QStringLiteral("ZZ0001"));
             tipear(w, "txtPrecioU", QStringLiteral("100"));
         },
         [](QWidget* w) -> const Recordset& { return *qobject_cast<frmVentasCargarNotaPedidoEspecial*>(w)->pedido()->rsProductos; },
         "Cantidad", "Sub. Total", "vel_ordenventa", "odvOrdenVentaId",
         "SELECT rovCantidad, rovSubTotal FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = 1",
         "rptVentasOrdenDeVentaEspecial.rpt", true},
        {"frmVentasCargarPresupuesto", "mnVentasCargarPresupuestoVenta", "txtCant", "TXTPRECIOU", "cmdAgrContac", "txtSubTotalSIva", conCliente,
         [](QWidget* w) -> const Recordset& { return *qobject_cast<frmVentasCargarPresupuesto*>(w)->presupuesto()->rsProductos; },
         "Cant.", "STotal Sin IVA.", "vel_presupuesto", "prsPresupuestoId",
         "SELECT rpsCantidad, rpsSTotalSinIVA FROM vel_renglonpresupuesto WHERE prsPresupuestoId = ? AND rpsProductoId = 1",
         "rptVentasPresupuestoVenta.rpt", true},
        {"frmVentasCargarRemitoFacturar", "mnVentasRemitoAFacturarNuevo", "txtCant", "TXTPRECIOU", "cmdAgrContac", "TXTSUBTOTAL",
         [](QWidget* w) {
             tipear(w, "txtCodigo", QString::number(kCliente));
             auto* tipo = hijo<QComboBox>(w, "cboTipoDoc");
             tipo->setCurrentIndex(tipo->findData(1));
             clic(w, "Command4");
             tipear(w, "txtCod", QStringLiteral("ZZ0001"));
         },
         [](QWidget* w) -> const Recordset& { return *qobject_cast<frmVentasCargarRemitoFacturar*>(w)->remito()->rsProductos; },
         "Cantidad", "Sub. Total", "vel_remitoventa", "rmvRemitoVentaId",
         "SELECT rrvCantidad, rrvSubTotal FROM vel_renglonremventa WHERE rmvRemitoVentaId = ? AND prdProductoId = 1",
         "rptVentasRemito.rpt", false},
        {"frmVentasRemitoVentas", "mnVentasRemitoCargar", "txtCantProd", "TXTPRECIOU", "Command1", "TXTSUBTOTAL",
         [](QWidget* w) {
             // An order of product 2 waiting for the customer, listed and loaded: the letters stand.
             exec(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea) "
                                 "VALUES (?, 1, CURDATE(), 1, 1)"),
                  {kCliente});
             const int pedido = ultimo("vel_ordenventa", "odvOrdenVentaId");
             exec(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, "
                                 "rovPRECIODTOBONIVA, rovPRECIOUIVA) VALUES (?, 2, 1, 200, 200, 242)"),
                  {pedido});
             tipear(w, "txtCodigoCli", QString::number(kCliente));
             clic(w, "Command2");
             auto* pedidos = hijo<QListWidget>(w, "lstPedidos");
             for (int k = 0; k < pedidos->count(); ++k)
                 pedidos->item(k)->setCheckState(pedidos->item(k)->data(Qt::UserRole).toInt() == pedido ? Qt::Checked
                                                                                                         : Qt::Unchecked);
             MainFunctions().setComboBox(hijo<QComboBox>(w, "cboTipoDoc"), 1);
             MainFunctions().setComboBox(hijo<QComboBox>(w, "cboDeposito"), 1);
             clic(w, "Command4");
             tipear(w, "txtCod", QStringLiteral("ZZ0001"));
         },
         [](QWidget* w) -> const Recordset& { return *qobject_cast<frmVentasRemitoVentas*>(w)->remito()->DeliveryLinesTable; },
         "Cant.", "TOTAL", "vel_facturaventa", "fvtFacturaVentaId",
         "SELECT rfvCantidad, rfvSubTotal FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND prdProductoId = 1",
         nullptr, false},
    };
}

} // namespace

// A quantity the box refuses as it is typed ("2,5" of a product sold in whole units, a minus, a
// letter) or none at all, then the button: the refusal is said in words and the button adds
// nothing, or a line of what the box holds times the price, never another amount.
TEST_F(RenglonTecleado, ARefusedQuantityThenAddAddsNothingOrQuantityTimesPrice)
{
    enCadaVentana([&](const Ventana& v, QWidget* w, double precio) {
        for (const char* texto : {"2,5", "-5", "3x", ""}) {
            SCOPED_TRACE(texto);
            messages.shown.clear();
            auto* cant = hijo<QLineEdit>(w, v.cantidad);
            teclear(cant, QString::fromLatin1(texto));
            if (!*texto) QTest::keyClick(cant, Qt::Key_Delete);
            clic(w, v.agregar);
            clic(w, v.agregar); // the clerk presses again after the message
            EXPECT_FALSE(messages.shown.empty());
            const QList<Linea> l = v.lineas(w);
            ASSERT_LE(l.size(), 1) << messages.said();
            if (!l.isEmpty()) {
                EXPECT_GT(l[0].cantidad, 0) << messages.said();
                EXPECT_DOUBLE_EQ(l[0].importe, l[0].cantidad * precio) << messages.said();
            }
            if (!l.isEmpty()) break; // a line went in: the strip is empty now
        }
    });
}

// A valid quantity typed and the button pressed at once by its own activation, the box never left
// (so its leave step never ran): the line is that quantity times the price, never the 0,00 the
// strip showed before.
TEST_F(RenglonTecleado, AQuantityAddedBeforeItsBoxIsLeftGoesInAsTyped)
{
    enCadaVentana([&](const Ventana& v, QWidget* w, double precio) {
        messages.shown.clear();
        teclear(hijo<QLineEdit>(w, v.cantidad), QStringLiteral("3"));
        hijo<QPushButton>(w, v.agregar)->click();
        asentar();
        const QList<Linea> l = v.lineas(w);
        ASSERT_EQ(l.size(), 1) << messages.said();
        EXPECT_DOUBLE_EQ(l[0].cantidad, 3) << messages.said();
        EXPECT_DOUBLE_EQ(l[0].importe, 3 * precio) << messages.said();
    });
}

// "-5" refused (its minus as it is typed, the entry as the box is left), then "10": the line is ten
// times the price in the grid, in the stored document and on its print.
TEST_F(RenglonTecleado, ARefusedQuantityThenAValidOneIsWhatIsShownStoredAndPrinted)
{
    const qvtest::ShippedReports shipped;
    enCadaVentana([&](const Ventana& v, QWidget* w, double precio) {
        auto* cant = hijo<QLineEdit>(w, v.cantidad);
        messages.shown.clear();
        teclear(cant, QStringLiteral("-5"));
        tabular(cant);
        EXPECT_FALSE(messages.shown.empty());
        messages.shown.clear();
        teclear(cant, QStringLiteral("10"));
        tabular(cant);
        EXPECT_TRUE(messages.shown.empty()) << messages.said();
        clic(w, v.agregar);
        const QList<Linea> l = v.lineas(w);
        ASSERT_EQ(l.size(), 1) << messages.said();
        EXPECT_DOUBLE_EQ(l[0].cantidad, 10);
        EXPECT_DOUBLE_EQ(l[0].importe, 10 * precio);

        messages.shown.clear();
        const int id = v.guardar(w);
        ASSERT_GT(id, 0) << messages.said();
        const Linea s = v.guardado(id);
        EXPECT_DOUBLE_EQ(s.cantidad, 10) << messages.said();
        EXPECT_DOUBLE_EQ(s.importe, 10 * precio) << messages.said();
        if (v.reporte) {
            // The product's printed line: its quantity and, where the print shows amounts, the amount.
            const QString impreso = qvtest::shippedReportText(QLatin1String(v.reporte), {{QStringLiteral("intPedidoId"), id}});
            const QString linea = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("VARIOS IVA 21%")).value(0);
            const QStringList palabras = linea.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            EXPECT_TRUE(palabras.contains(QStringLiteral("10")) || palabras.contains(QStringLiteral("10,00"))) << impreso.toStdString();
            if (v.importeImpreso) EXPECT_TRUE(palabras.contains(formatNumber(10 * precio, 2))) << impreso.toStdString();
        }
    });
}

// A cable sold by the metre, 2,5 m at 11,05: the amount the strip shows before "Cargar" is the
// line's amount in the grid and in the stored document, to the cent (27,63, never 27,625).
TEST_F(RenglonTecleado, ACablesLineIsTheAmountTheStripShowed)
{
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
    exec(QStringLiteral("UPDATE vel_catalogoproducto SET crpPrecio = 11.05 WHERE cloCatalogoId = 1 AND prdProductoId = 1"));
    enCadaVentana(
        [&](const Ventana& v, QWidget* w, double) {
            tipear(w, v.cantidad, QStringLiteral("2.5"));
            double mostrado = 0;
            ASSERT_TRUE(parseNumber(hijo<QLineEdit>(w, v.subtotal)->text(), &mostrado)) << messages.said();
            EXPECT_DOUBLE_EQ(mostrado, 27.63);
            clic(w, v.agregar);
            const QList<Linea> l = v.lineas(w);
            ASSERT_EQ(l.size(), 1) << messages.said();
            EXPECT_DOUBLE_EQ(l[0].cantidad, 2.5);
            EXPECT_DOUBLE_EQ(l[0].importe, mostrado);
            const int id = v.guardar(w);
            ASSERT_GT(id, 0) << messages.said();
            EXPECT_DOUBLE_EQ(v.guardado(id).importe, mostrado) << messages.said();
        },
        [](const Ventana& v) { return v.subtotal != nullptr; });
    exec(QStringLiteral("UPDATE vel_catalogoproducto SET crpPrecio = 100 WHERE cloCatalogoId = 1 AND prdProductoId = 1"));
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));
}

// The clerk types a price over the list price and goes back to the code box: leaving it with the
// same product's code (typed again, or entered and left by the click on the add button) keeps the
// typed price; the line is shown, stored and printed at it. Another code loads its own product,
// and after the line the same code loads the list price afresh.
TEST_F(RenglonTecleado, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedPrice)
{
    const qvtest::ShippedReports shipped;
    for (const Ventana& v : ventanas()) {
        SCOPED_TRACE(v.clase);
        conVentana(v, [&](QWidget* w) {
            v.preparar(w);
            auto* cod = hijo<QLineEdit>(w, "txtCod");
            auto* precio = hijo<QLineEdit>(w, v.precio);
            auto mostrado = [&] {
                double p = -1;
                EXPECT_TRUE(parseNumber(precio->text(), &p)) << precio->text().toStdString();
                return p;
            };
            // The price, then the quantity (leaving the quote's discount box sends the clerk there).
            tipear(w, v.precio, QStringLiteral("80"));
            tipear(w, v.cantidad, QStringLiteral("2"));
            // Another product's code loads its product; back to the first one, its own price.
            tipear(w, "txtCod", QStringLiteral("ZZ0002"));
            tipear(w, "txtCod", QStringLiteral("ZZ0001"));
            const double lista = mostrado();
            EXPECT_NE(lista, 80);
            tipear(w, v.precio, QStringLiteral("80"));
            tipear(w, v.cantidad, QStringLiteral("2"));
            // The same code typed again over itself, with padding zeros the box drops.
            tipear(w, "txtCod", QStringLiteral("ZZ001"));
            EXPECT_EQ(cod->text(), QStringLiteral("ZZ0001"));
            EXPECT_DOUBLE_EQ(mostrado(), 80) << messages.said();
            // Entered and left by the click on the add button.
            cod->setFocus();
            asentar();
            messages.shown.clear();
            clic(w, v.agregar);
            const QList<Linea> l = v.lineas(w);
            ASSERT_EQ(l.size(), 1) << messages.said();
            EXPECT_DOUBLE_EQ(l[0].cantidad, 2);
            EXPECT_DOUBLE_EQ(l[0].importe, 160) << messages.said();
            // The editor holds no product after the line: the same code loads it afresh.
            tipear(w, "txtCod", QStringLiteral("ZZ0001"));
            EXPECT_DOUBLE_EQ(mostrado(), lista);
            cod->clear();

            messages.shown.clear();
            const int id = v.guardar(w);
            ASSERT_GT(id, 0) << messages.said();
            const Linea s = v.guardado(id);
            EXPECT_DOUBLE_EQ(s.cantidad, 2) << messages.said();
            EXPECT_DOUBLE_EQ(s.importe, 160) << messages.said();
            if (v.reporte && v.importeImpreso) {
                const QString impreso = qvtest::shippedReportText(QLatin1String(v.reporte), {{QStringLiteral("intPedidoId"), id}});
                const QString linea = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("VARIOS IVA 21%")).value(0);
                EXPECT_TRUE(linea.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("160,00"))) << impreso.toStdString();
            }
        });
    }
}

// The special order's "Dto." and bonus as the clerk types them: 100 or more is refused in words,
// as the invoice refuses it (150 on 2 x 100 made a line of -100,00, 100 one of 0,00), in the box
// and in the grid's cell, the line keeping what it had; 10 on 2 x 100 is a line of 180,00, shown,
// stored and printed.
TEST_F(RenglonTecleado, TheSpecialOrdersDiscountIsBelowAHundred)
{
    const qvtest::ShippedReports shipped;
    int probadas = 0;
    enCadaVentana(
        [&](const Ventana& v, QWidget* w, double) {
            ++probadas;
            auto* dto = hijo<QLineEdit>(w, "txtDto");
            tipear(w, v.cantidad, QStringLiteral("2"));
            for (const char* typed : {"150", "100"}) {
                messages.shown.clear();
                tipear(w, "txtDto", QString::fromLatin1(typed));
                ASSERT_EQ(messages.shown.size(), 1u) << typed << messages.said();
                EXPECT_EQ(messages.shown[0].text, QStringLiteral("El descuento debe ser menor que 100"));
                EXPECT_EQ(dto->text(), QStringLiteral("0")) << typed;
            }
            messages.shown.clear();
            tipear(w, "txtDto", QStringLiteral("10"));
            clic(w, v.agregar);
            const Recordset& rs = v.tabla(w);
            ASSERT_EQ(rs.RecordCount(), 1) << messages.said();
            auto precioLinea = [&] { return numeroEn(rs, 0, "Precio"); };
            EXPECT_DOUBLE_EQ(precioLinea(), 180);
            auto* grd = hijo<QTableView>(w, "grdProductos");
            for (const char* typed : {"150", "100"}) {
                messages.shown.clear();
                ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(0, rs.fieldIndex(QStringLiteral("Dto."))), QString::fromLatin1(typed)));
                asentar();
                ASSERT_EQ(messages.shown.size(), 1u) << typed << messages.said();
                EXPECT_EQ(messages.shown[0].text, QStringLiteral("El descuento debe ser menor que 100"));
                EXPECT_DOUBLE_EQ(numeroEn(rs, 0, "Dto."), 10) << typed;
                EXPECT_DOUBLE_EQ(precioLinea(), 180) << typed;
            }
            messages.shown.clear();
            tipear(w, "txtBoni", QStringLiteral("100"));
            ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("La bonificación debe ser menor que 100"));
            messages.shown.clear();
            const int id = v.guardar(w);
            ASSERT_GT(id, 0) << messages.said();
            const Linea s = v.guardado(id);
            EXPECT_DOUBLE_EQ(s.cantidad, 2);
            EXPECT_DOUBLE_EQ(s.importe, 180) << messages.said();
            const QString impreso = qvtest::shippedReportText(QLatin1String(v.reporte), {{QStringLiteral("intPedidoId"), id}});
            const QString linea = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("VARIOS IVA 21%")).value(0);
            EXPECT_TRUE(linea.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("180,00"))) << impreso.toStdString();
        },
        [](const Ventana& v) { return QLatin1String(v.clase) == QLatin1String("frmVentasCargarNotaPedidoEspecial"); });
    EXPECT_EQ(probadas, 1);
}

// The order's and the quote's grids take a quantity cell under the product's rule, as their strips
// take it: a cable sold by the metre edited from 2,5 to "3,5" stays 3,5 (it became 4, billed 44,20,
// without a word), shown, stored and printed; a product sold in whole units refuses "2,5" in words.
TEST_F(RenglonTecleado, AGridQuantityCellFollowsTheProductsRule)
{
    const qvtest::ShippedReports shipped;
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
    exec(QStringLiteral("UPDATE vel_catalogoproducto SET crpPrecio = 11.05 WHERE cloCatalogoId = 1 AND prdProductoId = 1"));
    int probadas = 0;
    enCadaVentana(
        [&](const Ventana& v, QWidget* w, double precio) {
            ++probadas;
            tipear(w, v.cantidad, QStringLiteral("2.5"));
            clic(w, v.agregar);
            ASSERT_EQ(v.lineas(w).size(), 1) << messages.said();
            tipear(w, "txtCod", QStringLiteral("ZZ0002"));
            tipear(w, v.cantidad, QStringLiteral("1"));
            clic(w, v.agregar);
            const Recordset& rs = v.tabla(w);
            ASSERT_EQ(rs.RecordCount(), 2) << messages.said();
            auto* grd = hijo<QTableView>(w, "grdProductos");
            const int col = rs.fieldIndex(QLatin1String(v.colCantidad));
            auto fila = [&](int producto) {
                for (int r = 0; r < rs.RecordCount(); ++r)
                    if (numeroEn(rs, r, "ID") == producto) return r;
                return -1;
            };
            messages.shown.clear();
            ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(fila(1), col), QStringLiteral("3,5")));
            asentar();
            EXPECT_TRUE(messages.shown.empty()) << messages.said();
            const QList<Linea> l = v.lineas(w);
            ASSERT_EQ(l.size(), 1);
            EXPECT_DOUBLE_EQ(l[0].cantidad, 3.5);
            EXPECT_DOUBLE_EQ(l[0].importe, 38.68); // 3,5 x 11,05 to the cent, never 38,675
            ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(fila(2), col), QStringLiteral("2,5")));
            asentar();
            EXPECT_FALSE(messages.shown.empty());
            EXPECT_DOUBLE_EQ(numeroEn(rs, fila(2), v.colCantidad), 1);
            messages.shown.clear();
            const int id = v.guardar(w);
            ASSERT_GT(id, 0) << messages.said();
            const Linea s = v.guardado(id);
            EXPECT_DOUBLE_EQ(s.cantidad, 3.5) << messages.said();
            EXPECT_DOUBLE_EQ(s.importe, l[0].importe);
            const QString impreso = qvtest::shippedReportText(QLatin1String(v.reporte), {{QStringLiteral("intPedidoId"), id}});
            const QStringList palabras =
                impreso.split(QLatin1Char('\n')).filter(QStringLiteral("VARIOS IVA 21%")).value(0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            EXPECT_TRUE(palabras.contains(QStringLiteral("3,5")) || palabras.contains(QStringLiteral("3,50"))) << impreso.toStdString();
            if (v.importeImpreso) EXPECT_TRUE(palabras.contains(QStringLiteral("38,68"))) << impreso.toStdString();
        },
        [](const Ventana& v) {
            return QLatin1String(v.clase) == QLatin1String("frmVentasCargarNotaPedido")
                   || QLatin1String(v.clase) == QLatin1String("frmVentasCargarPresupuesto");
        });
    EXPECT_EQ(probadas, 2);
    exec(QStringLiteral("UPDATE vel_catalogoproducto SET crpPrecio = 100 WHERE cloCatalogoId = 1 AND prdProductoId = 1"));
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));
}
