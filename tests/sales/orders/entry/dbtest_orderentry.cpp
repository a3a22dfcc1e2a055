// The order entry windows driven offscreen against the server: the header's credit verdict,
// lines found, priced and loaded with "Cargar" in the order of its checks, the save's decision
// (normal, held by the credit check, held for profitability with the typed reason), a failed
// save keeping the entry, an edit round trip, a refused delete, the foreign-currency window's
// per-currency totals, the pending-lines import, and the special order stored and printed.
#include "BoxTyping.h"
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "reports/frmAppObservacion.h"
#include "core/DocumentGridModel.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/entry/frmVentasCargarNotaPedido.h"
#include "sales/orders/entry/frmVentasCargarNotaPedidoEspecial.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void salir(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

void tipear(QWidget* w, const char* name, const QString& text)
{
    auto* box = hijo<QLineEdit>(w, name);
    box->setText(text);
    salir(box);
}

void click(QWidget* w, const char* name) { hijo<QPushButton>(w, name)->click(); }

int ultimaOrden() { return scalar(QStringLiteral("SELECT IFNULL(MAX(odvOrdenVentaId), 0) FROM vel_ordenventa")).toInt(); }

class CargaPedido : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_ne_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_ne_nadie"), QStringLiteral("clave"), {});
        registerAllWindows();
        // Customer 50: current account, no credit limit, list 1. Customer 1 buys cash only.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliBonif) "
                            "VALUES (50, 'FERRETERIA SUR', 1, 80, 1, 1, 1, 1, 1, 2, 5)"));
        // List 1: product 1 at 100 (cost 50, profit 30), product 2 at 200 (cost 190, profit 10).
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 50, prdBarcode = '779001' WHERE prdProductoId = 1"));
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 190 WHERE prdProductoId = 2"));
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva, monMonedasId, prdPrecioCompraConDto) "
                            "VALUES (12, 'AB', 12, 'TORNILLO DOLAR', 1, 1, 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 2, 200, 10), (1, 12, 1000, 0)"));
        exec(QStringLiteral("UPDATE vel_monedas SET monCotiza = 250, monCotizaOficial = 250 WHERE monMonedasId = 1"));
        exec(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES ('CANT_RENG_PEDIDO', '3') "
                            "ON DUPLICATE KEY UPDATE parValor = '3'"));
    }
    void SetUp() override
    {
        conectar(QStringLiteral("qvt_ne_admin"));
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().MinimumProfit = Currency();
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        reports::setNoteResponder({});
        for (QWidget* w : m_abiertas)
            if (w) w->close();
    }
    void conectar(const QString& login)
    {
        TestDb::connectAs(login, QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuVendedor = 1;
        CurrentSession().usuNomUsuario = login;
    }
    QWidget* abrir(const char* clase, int accion, int id = 0)
    {
        QPointer<QWidget> w = WindowRegistry::instance().open(QLatin1String(clase), false,
                                                             {{"vAccion", accion}, {"intNotaPedidoId", id}},
                                                             WindowRegistry::Show::Modeless);
        EXPECT_TRUE(w);
        m_abiertas << w;
        return w;
    }
    // Customer chosen and header accepted.
    void cabecera(QWidget* w, int cliente)
    {
        tipear(w, "txtCodigo", QString::number(cliente));
        click(w, "Command4");
    }
    void renglon(QWidget* w, const QString& codigo, const QString& cant)
    {
        tipear(w, "txtCod", codigo);
        tipear(w, "TXTCANT", cant);
        click(w, "cmdAgrContac");
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : messages.shown) t << m.text;
        return t;
    }
    qvtest::MessageRecorder messages;
    QList<QPointer<QWidget>> m_abiertas;
};

TEST_F(CargaPedido, HeaderLookupPricingAndCargarChecksInOrder)
{
    QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
    EXPECT_FALSE(hijo<QWidget>(w, "frmProductos")->isEnabled());
    EXPECT_TRUE(hijo<QPushButton>(w, "cmdEliminar")->isHidden());
    EXPECT_EQ(hijo<QComboBox>(w, "cboSucursal")->currentData().toInt(), 1);

    tipear(w, "txtCodigo", QStringLiteral("abc"));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCodigo")->text(), QStringLiteral("0"));
    click(w, "Command4"); // no customer: said, and nothing opens
    EXPECT_FALSE(hijo<QWidget>(w, "frmProductos")->isEnabled());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Debe seleccionar un cliente")});
    messages.shown.clear();

    cabecera(w, 50);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("FERRETERIA SUR"));
    EXPECT_EQ(hijo<QComboBox>(w, "cboLista")->currentData().toInt(), 1);
    EXPECT_TRUE(hijo<QWidget>(w, "frmProductos")->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTBON")->text(), QStringLiteral("5")); // the customer's bonus goes into each line
    EXPECT_TRUE(messages.shown.empty());

    // Code forms: found with or without its zeros, shown as the product's code; an unknown code
    // leaves no product.
    tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCod")->text(), QStringLiteral("ZZ0001"));
    EXPECT_EQ(w->property("ProductoId").toInt(), 1);
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTPRECIOU")->text(), QStringLiteral("100"));
    tipear(w, "TXTDTO", QStringLiteral("15")); // at most 10
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTDTO")->text(), QStringLiteral("10"));
    tipear(w, "TXTCANT", QStringLiteral("3"));
    // 100 less 10 % less 5 %: 85,50; with 21 %: 103,46 each, 310,37 for three.
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTPRECIOUDTO")->text(), QStringLiteral("85,5"));
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTPRECIODTOBONIVA")->text(), QStringLiteral("103,46"));
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTSUBTOTAL")->text(), QStringLiteral("256,5"));
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTTOTAL")->text(), QStringLiteral("310,37"));
    click(w, "cmdAgrContac");
    auto* frm = qobject_cast<frmVentasCargarNotaPedido*>(w);
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->pedido()->getProductosCount(), 1);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalTOTAL")->text(), QStringLiteral("310,37"));

    // "Cargar" right after a line: product 0, quantity 0.
    click(w, "cmdAgrContac");
    tipear(w, "txtCod", QStringLiteral("NADA99"));
    EXPECT_EQ(w->property("ProductoId").toInt(), -1);
    EXPECT_TRUE(hijo<QLineEdit>(w, "txtProd")->text().isEmpty());
    click(w, "cmdAgrContac"); // no product: silent
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("1"));
    // Bar code of product 2 is unknown; product 1's bar code finds it (already a line).
    tipear(w, "txtBarCode", QStringLiteral("779001"));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCod")->text(), QStringLiteral("ZZ0001"));
    tipear(w, "TXTCANT", QStringLiteral("1"));
    click(w, "cmdAgrContac");
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Ingrese una cantidad mayor que 0"), QStringLiteral("El producto ya se encuentra cargado"),
                                     QStringLiteral("El producto ya se encuentra cargado")}));

    // The limit (3 lines): the third line enters, a fourth is refused before anything else.
    renglon(w, QStringLiteral("ZZ2"), QStringLiteral("1"));
    renglon(w, QStringLiteral("AB12"), QStringLiteral("1"));
    EXPECT_EQ(frm->pedido()->getProductosCount(), 3);
    messages.shown.clear();
    click(w, "cmdAgrContac");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No se pueden cargar mas productos en esta factura, genere una nueva factura")});

    // At the limit a line may still be replaced, but not by a product of another line.
    auto* grd = hijo<QTableView>(w, "grdProductos");
    grd->setCurrentIndex(grd->model()->index(1, 1));
    emit grd->doubleClicked(grd->currentIndex());
    EXPECT_EQ(w->property("ProductoId").toInt(), 2);
    tipear(w, "TXTCANT", QStringLiteral("4"));
    messages.shown.clear();
    click(w, "cmdAgrContac");
    EXPECT_TRUE(messages.shown.empty());
    const Recordset& rs = *frm->pedido()->rsProductos;
    EXPECT_DOUBLE_EQ(CDbl(rs.at(1, rs.fieldIndex(QStringLiteral("Cantidad")))), 4);
    grd->setCurrentIndex(grd->model()->index(1, 1));
    emit grd->doubleClicked(grd->currentIndex());
    tipear(w, "txtCod", QStringLiteral("ZZ1"));
    tipear(w, "TXTCANT", QStringLiteral("1"));
    click(w, "cmdAgrContac");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El producto ya se encuentra cargado")});
}

// The line shows the product's stock as it is: "Stock" beside "Disp." is the branch's stock, not 0.
TEST_F(CargaPedido, TheLineShowsTheProductsStockBesideWhatIsAvailable)
{
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100) "
                                         "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
    cabecera(w, 50);
    tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtSockTotal")->text(), QStringLiteral("100"));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtSockRes")->text(), QStringLiteral("0"));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCantDESC")->text(), QStringLiteral("100"));
}

// Every road that takes a product fills "Stock" and "Disp." from that product, never from the
// one before it: a bar code after a code, an unknown bar code, a line taken back from the grid.
TEST_F(CargaPedido, EveryRoadToAProductShowsThatProductsStock)
{
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100), (2, 1, 7) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = '779002' WHERE prdProductoId = 2"));
    QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
    cabecera(w, 50);
    auto strip = [&] {
        return hijo<QLineEdit>(w, "txtSockTotal")->text() + QLatin1Char('/') + hijo<QLineEdit>(w, "txtCantDESC")->text();
    };
    tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    EXPECT_EQ(strip(), QStringLiteral("100/100"));
    tipear(w, "txtBarCode", QStringLiteral("779002"));
    EXPECT_EQ(w->property("ProductoId").toInt(), 2);
    EXPECT_EQ(strip(), QStringLiteral("7/7"));
    tipear(w, "txtBarCode", QStringLiteral("000000"));
    EXPECT_EQ(strip(), QStringLiteral("0/0"));
    renglon(w, QStringLiteral("ZZ0002"), QStringLiteral("1"));
    EXPECT_EQ(strip(), QStringLiteral("0/0")); // the strip is ready for the next product
    tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    ASSERT_EQ(strip(), QStringLiteral("100/100"));
    auto* grd = hijo<QTableView>(w, "grdProductos");
    grd->setCurrentIndex(grd->model()->index(0, 0));
    emit grd->doubleClicked(grd->model()->index(0, 0)); // the line taken back into the strip
    EXPECT_EQ(strip(), QStringLiteral("7/7"));
    exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = NULL WHERE prdProductoId = 2"));
}

TEST_F(CargaPedido, GridEditsRecomputeTheLineAndTheTotals)
{
    QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
    auto* frm = qobject_cast<frmVentasCargarNotaPedido*>(w);
    cabecera(w, 1); // bonus 0
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("3"));
    renglon(w, QStringLiteral("ZZ2"), QStringLiteral("1"));
    clsAppVentasNotaPedido* o = frm->pedido();
    EXPECT_DOUBLE_EQ(o->odvSubTotal, 500);
    DocumentGridModel* m = o->productosModel();
    const Recordset& rs = *o->rsProductos;
    auto col = [&](const char* f) { return rs.fieldIndex(QLatin1String(f)); };

    // "Dto." to 10 on the first line: 90 each, 108,90 with taxes, 270 and 326,70 for three.
    ASSERT_TRUE(m->setData(m->index(0, col("Dto.")), QStringLiteral("10")));
    EXPECT_EQ(Currency::fromVariant(rs.at(0, col("PU C/Imp"))), Currency::fromString(QStringLiteral("108,9")));
    EXPECT_EQ(Currency::fromVariant(rs.at(0, col("TOTAL"))), Currency::fromString(QStringLiteral("326,7")));
    EXPECT_DOUBLE_EQ(o->odvSubTotal, 470);
    EXPECT_DOUBLE_EQ(o->odvMonto, 326.7 + 221); // product 2 carries VAT 10,5 %
    EXPECT_EQ(hijo<QLineEdit>(w, "txtSubTotalTotal")->text(), QStringLiteral("470,00"));

    // The quantity follows the product's rule: ZZ1, sold in whole units, refuses a fraction as its
    // entry box does; a minus sign is refused, never turned into another quantity, and the cell
    // keeps what it held.
    const std::pair<const char*, double> cantidades[] = {{"2,5", 3}, {"3,5", 3}, {"-3", 3}, {"1", 1}};
    for (const auto& [typed, kept] : cantidades) {
        const bool taken = m->setData(m->index(0, col("Cantidad")), QString::fromLatin1(typed));
        EXPECT_EQ(taken, QLatin1String(typed) == QLatin1String("1")) << typed;
        EXPECT_DOUBLE_EQ(CDbl(rs.at(0, col("Cantidad"))), kept) << typed;
    }
    EXPECT_DOUBLE_EQ(o->odvSubTotal, 90 + 200);
    EXPECT_FALSE(m->setData(m->index(0, col("Precio U")), QStringLiteral("abc")));
    EXPECT_EQ(Currency::fromVariant(rs.at(0, col("Precio U"))), Currency(100));
    EXPECT_DOUBLE_EQ(o->odvSubTotal, 290);

    // A line priced by an offer keeps its cells.
    const_cast<Recordset&>(rs).setAt(1, col("ofpOfertaProductoId"), 7);
    EXPECT_FALSE(m->setData(m->index(1, col("Cantidad")), QStringLiteral("5")));

    // Deleting a line takes its amounts off the totals.
    auto* grd = hijo<QTableView>(w, "grdProductos");
    grd->setCurrentIndex(grd->model()->index(1, 1));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(grd, &del);
    EXPECT_EQ(o->getProductosCount(), 1);
    EXPECT_DOUBLE_EQ(o->odvSubTotal, 90);
}

TEST_F(CargaPedido, SaveDecidesStateMotiveAndReason)
{
    int notas = 0;
    reports::setNoteResponder([&](const reports::NoteRequest& r) {
        ++notas;
        EXPECT_EQ(r.origin, 4);
        return reports::NoteAnswer{true, QStringLiteral("cliente de siempre")};
    });
    struct Caso {
        bool autorizacion;
        int cliente;
        const char* codigo;
        int estado, motivo, notas;
        const char* log;
    };
    const Caso casos[] = {
        {false, 50, "ZZ2", 0, 0, 0, ""},                      // switch off: normal, no prompt
        {true, 50, "ZZ1", 0, 0, 0, ""},                       // profit reached
        {true, 50, "ZZ2", 2, 5, 1, "cliente de siempre"},     // 200 - 5 % below 190 + 10 %
        {true, 1, "ZZ2", 1, 4, 1, "cliente de siempre"},      // cash-only customer held by the check
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        SessionSettings().BOOL_AUTORIZACION = c.autorizacion;
        notas = 0;
        QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
        cabecera(w, c.cliente);
        renglon(w, QString::fromLatin1(c.codigo), QStringLiteral("1"));
        const int antes = ultimaOrden();
        click(w, "cmdGuardar");
        const int id = ultimaOrden();
        ASSERT_GT(id, antes);
        EXPECT_EQ(w->property("intNotaPedidoId").toInt(), id);
        EXPECT_EQ(scalar(QStringLiteral("SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), c.estado);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(mavMotivoId, 0) FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(),
                  c.motivo);
        EXPECT_EQ(scalar(QStringLiteral("SELECT odvMoneda FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(MAX(odlDesc), '') FROM vel_ordenventalog WHERE odvOrdenVentaId = ?"), {id})
                      .toString(),
                  QString::fromLatin1(c.log));
        EXPECT_EQ(notas, c.notas);
        // Ready for the next order.
        EXPECT_EQ(w->property("ClienteID").toInt(), -1);
        EXPECT_TRUE(hijo<QWidget>(w, "fraDatosCliente")->isEnabled());
        w->close();
    }
}

TEST_F(CargaPedido, SaveChecksComeInOrderAndAFailedSaveKeepsTheEntry)
{
    QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
    click(w, "cmdGuardar");
    click(w, "cmdGuarSali");
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Debe seleccionar un cliente"), QStringLiteral("Debe seleccionar un cliente")}));
    EXPECT_TRUE(w->isVisible()); // a refused save does not close either
    cabecera(w, 50);
    messages.shown.clear();
    click(w, "cmdGuardar");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Debe ingresar un artículo al pedido")});
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("2"));

    // A login without the order menu: the server refuses, nothing is stored, nothing is lost.
    conectar(QStringLiteral("qvt_ne_nadie"));
    int informes = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget*) { ++informes; });
    const int antes = ultimaOrden();
    messages.shown.clear();
    click(w, "Command1");
    EXPECT_EQ(ultimaOrden(), antes);
    EXPECT_EQ(informes, 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->property("ClienteID").toInt(), 50);
    EXPECT_EQ(qobject_cast<frmVentasCargarNotaPedido*>(w)->pedido()->getProductosCount(), 1);

    // With the right the same entry is stored, then printed through the report window.
    conectar(QStringLiteral("qvt_ne_admin"));
    QStringList abiertos;
    WindowRegistry::instance().setModalRunner([&](QWidget* r) {
        abiertos << r->property("strReportName").toString() << r->property("strDocumento").toString();
    });
    click(w, "Command1");
    EXPECT_GT(ultimaOrden(), antes);
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("rptVentasOrdenDeVenta.rpt"), QStringLiteral("4")}));
}

TEST_F(CargaPedido, EditRoundTripAndRefusedDelete)
{
    QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
    cabecera(w, 50);
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("2"));
    hijo<QLineEdit>(w, "txtNota")->setText(QStringLiteral("entregar por la tarde"));
    click(w, "cmdGuardar");
    const int id = ultimaOrden();
    w->close();

    QWidget* e = abrir("frmVentasCargarNotaPedido", 2, id);
    EXPECT_TRUE(hijo<QPushButton>(e, "cmdGuarSali")->isHidden());
    EXPECT_FALSE(hijo<QWidget>(e, "fraDatosCliente")->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>(e, "txtNota")->text(), QStringLiteral("entregar por la tarde"));
    auto* frm = qobject_cast<frmVentasCargarNotaPedido*>(e);
    ASSERT_EQ(frm->pedido()->getProductosCount(), 1);
    renglon(e, QStringLiteral("ZZ2"), QStringLiteral("1"));
    QPointer<QWidget> guard(e);
    click(e, "cmdGuardar");
    EXPECT_FALSE(guard && guard->isVisible()); // an edit closes on success
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND rovAnulado = 0"), {id})
                  .toInt(),
              2);

    // Delete mode: only "Eliminar" and "Salir"; a printed order is refused with the guard's reason.
    exec(QStringLiteral("UPDATE vel_ordenventa SET odvFechaImpresion = NOW() WHERE odvOrdenVentaId = ?"), {id});
    QWidget* d = abrir("frmVentasCargarNotaPedido", 3, id);
    for (const char* b : {"cmdGuardar", "cmdGuarSali", "Command1", "cmdLimpiar"}) EXPECT_TRUE(hijo<QPushButton>(d, b)->isHidden()) << b;
    EXPECT_FALSE(hijo<QPushButton>(d, "cmdEliminar")->isHidden());
    messages.shown.clear();
    click(d, "cmdEliminar");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("El pedido ya fue impreso")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 1);
}

TEST_F(CargaPedido, ForeignCurrencyOrderKeepsTotalsPerCurrency)
{
    QWidget* w = abrir("frmVentasCargarNotaPedidoMonedas", 1);
    auto* moneda = hijo<QComboBox>(w, "cboMoneda");
    EXPECT_EQ(moneda->currentText(), QStringLiteral("PESOS"));
    EXPECT_EQ(moneda->currentData().toInt(), 0);
    cabecera(w, 50);
    // Taken from the list, the dollar product brings its currency and the list price in dollars.
    auto* prod = hijo<QListWidget>(w, "cboProd");
    hijo<QLineEdit>(w, "txtProd")->setText(QStringLiteral("TORNILLO"));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_O, Qt::NoModifier, QStringLiteral("O"));
    QApplication::sendEvent(hijo<QLineEdit>(w, "txtProd"), &up);
    ASSERT_EQ(prod->count(), 1);
    prod->setCurrentRow(0);
    EXPECT_EQ(moneda->currentData().toInt(), 1);
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTPRECIOU")->text(), QStringLiteral("4,00")); // 1000 / 250
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCotiz")->text(), QStringLiteral("250"));
    tipear(w, "TXTCANT", QStringLiteral("2"));
    click(w, "cmdAgrContac");
    moneda->setCurrentIndex(moneda->count() - 1); // pesos
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("1"));

    auto* frm = qobject_cast<frmVentasCargarNotaPedido*>(w);
    const Recordset& tot = *frm->pedido()->rsTotalesMonedas;
    ASSERT_EQ(tot.RecordCount(), 2);
    // 2 x 3,80 (5 % bonus) = 7,60 + 21 % = 9,20 dollars at 250; 95 + 21 % = 114,95 pesos at 1.
    EXPECT_DOUBLE_EQ(frm->pedido()->odvMontoShow, 9.2 * 250 + 114.95);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalTOTAL")->text(), QStringLiteral("2.414,95"));

    const int antes = ultimaOrden();
    click(w, "cmdGuardar");
    const int id = ultimaOrden();
    ASSERT_GT(id, antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvMoneda FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT IFNULL(monMonedasId, 0)) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"),
                     {id})
                  .toInt(),
              2);
}

TEST_F(CargaPedido, PendingLinesImportLinksExistingLinesAndStopsAtTheLimit)
{
    // An earlier order of customer 50 with three pending lines.
    clsAppVentasNotaPedido previa;
    previa.IniciaGrillaProductos(nullptr, 0);
    for (int p : {1, 2, 12})
        previa.addProducto(p, QStringLiteral("X"), Currency(10), {}, {}, {}, Currency(10), Currency(12), {}, 2, Currency(20),
                           Currency(24), 0, 0, 0, 50, 1, 1, {}, {}, 0, QString(), {});
    const int previaId = previa.addNotaPedido(1, 50, QDate::currentDate(), {}, {}, 1, QString(), 1, 0, QString(), 0, 1, 0, 0, 0);
    ASSERT_GT(previaId, 0);
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'CANT_RENG_PEDIDO'"));

    QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
    cabecera(w, 50);
    EXPECT_FALSE(hijo<QWidget>(w, "frmAviso")->isHidden());
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("5"));
    WindowRegistry::instance().setModalRunner([&](QWidget* dlg) {
        auto* lst = hijo<QListWidget>(dlg, "lstNotas");
        ASSERT_GE(lst->count(), 1);
        // The earlier order chosen with the mouse shows its pending lines.
        dlg->show();
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->data(Qt::UserRole).toInt() == previaId) {
                lst->scrollToItem(lst->item(i));
                QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, lst->visualItemRect(lst->item(i)).center());
            }
        EXPECT_EQ(hijo<QTableView>(dlg, "grdProd")->model()->rowCount(), 3);
        click(dlg, "cmdImport");
    });
    click(w, "Command2");
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '3' WHERE parNombre = 'CANT_RENG_PEDIDO'"));

    auto* frm = qobject_cast<frmVentasCargarNotaPedido*>(w);
    const Recordset& rs = *frm->pedido()->rsProductos;
    // Product 1 was typed: linked, keeping its quantity; product 2 appended; then the limit.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No se pueden cargar mas productos en este pedido, genere un nuevo pedido")});
    EXPECT_DOUBLE_EQ(CDbl(rs.at(0, rs.fieldIndex(QStringLiteral("Cantidad")))), 5);
    EXPECT_NE(rs.at(0, rs.fieldIndex(QStringLiteral("IdRengNP"))).toInt(), 0);
    EXPECT_EQ(rs.at(1, rs.fieldIndex(QStringLiteral("ID"))).toInt(), 2);
    EXPECT_NE(rs.at(1, rs.fieldIndex(QStringLiteral("IdRengNP"))).toInt(), 0);
}

TEST_F(CargaPedido, SpecialOrderIsStoredUnderItsNameAndPrinted)
{
    qvtest::ShippedReports shipped;
    QWidget* w = abrir("frmVentasCargarNotaPedidoEspecial", 1);
    click(w, "cmdGuardar");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Debe ingresar un nombre en el pedido")});
    hijo<QLineEdit>(w, "txtNota")->setText(QStringLiteral("Obra Martínez"));
    tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    EXPECT_EQ(hijo<QComboBox>(w, "cboProd")->currentData().toInt(), 1);
    hijo<QLineEdit>(w, "txtPrecioU")->setText(QStringLiteral("100"));
    hijo<QLineEdit>(w, "txtDto")->setText(QStringLiteral("10"));
    hijo<QLineEdit>(w, "txtCantidad")->setText(QStringLiteral("2"));
    click(w, "cmdAgrContac");
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotal")->text(), QStringLiteral("180"));
    tipear(w, "txtBoni", QStringLiteral("10"));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("162,00"));

    QStringList informes;
    WindowRegistry::instance().setModalRunner([&](QWidget* r) { informes << r->property("strReportName").toString(); });
    click(w, "Command1");
    const int id = ultimaOrden();
    EXPECT_EQ(informes, QStringList{QStringLiteral("rptVentasOrdenDeVentaEspecial.rpt")});
    EXPECT_EQ(w->property("intNotaPedidoId").toInt(), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvNota FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toString(),
              QStringLiteral("Obra Martínez"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cliClienteId FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT odvSubTotal FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id})),
              Currency(180));
    qvtest::expectReportOpens(QStringLiteral("rptVentasOrdenDeVentaEspecial.rpt"), {{QStringLiteral("intPedidoId"), id}}, QString(), 1);

    // Edit mode brings it back.
    QWidget* e = abrir("frmVentasCargarNotaPedidoEspecial", 2, id);
    EXPECT_EQ(hijo<QLineEdit>(e, "txtNota")->text(), QStringLiteral("Obra Martínez"));
    EXPECT_EQ(qobject_cast<frmVentasCargarNotaPedidoEspecial*>(e)->pedido()->getProductosCount(), 1);
}

TEST(OrderEntryProfit, ToleranceBands)
{
    const std::pair<const char*, int> casos[] = {{"0", 2},          {"1300", 2},  {"100000", 2}, {"100000,01", 3},
                                                 {"200000", 3},     {"200000,01", 5}, {"300000", 5}, {"300000,01", 10},
                                                 {"-1", 10}};
    for (const auto& [m, t] : casos)
        EXPECT_EQ(clsAppVentasNotaPedido::toleranciaRentabilidad(Currency::fromString(QString::fromLatin1(m))), Currency(t)) << m;
}

} // namespace

// The seller box is locked and filled from the customer: a customer without a seller on file, or
// with one that is no longer listed, leaves it empty (not the previous customer's seller), and the
// header is not confirmed until the customer has a seller.
// In the special order, a text that is not a number typed or pasted into the bonus or a line's
// box is refused in words and the box and the order's total keep what they had; only a box left
// blank reads 0.
TEST_F(CargaPedido, SpecialOrderRefusesATextThatIsNotANumberAndKeepsTheValue)
{
    QWidget* w = abrir("frmVentasCargarNotaPedidoEspecial", 1);
    tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    hijo<QLineEdit>(w, "txtPrecioU")->setText(QStringLiteral("100"));
    hijo<QLineEdit>(w, "txtDto")->setText(QStringLiteral("10"));
    hijo<QLineEdit>(w, "txtCantidad")->setText(QStringLiteral("2"));
    click(w, "cmdAgrContac");
    tipear(w, "txtBoni", QStringLiteral("10"));
    QLineEdit* monto = hijo<QLineEdit>(w, "txtMonto");
    ASSERT_EQ(monto->text(), QStringLiteral("162,00"));
    hijo<QLineEdit>(w, "txtPrecioU")->setText(QStringLiteral("50"));
    hijo<QLineEdit>(w, "Text1")->setText(QStringLiteral("4"));
    qvtest::expectEachRefused(w, messages, {
        {"txtBoni", "abc", false, "10"}, {"txtBoni", "abc", true, "10"},   {"txtBoni", "-5", true, "10"},
        {"txtPrecioU", "abc", false, "50"}, {"txtPrecioU", "abc", true, "50"}, {"txtDto", "x", true, "0"},
        {"Text1", "abc", true, "4"},   {"Text1", "abc", false, "4"},
    }, [&] {
        EXPECT_EQ(monto->text(), QStringLiteral("162,00"));
    });
    // A minus typed is refused in words as it is typed, and the entry with it as the box is left:
    // the 5 after it is not taken, the box keeps what it had.
    messages.shown.clear();
    qvtest::typeIntoBox(hijo<QLineEdit>(w, "txtBoni"), QStringLiteral("-5"), false);
    EXPECT_FALSE(messages.shown.empty());
    EXPECT_EQ(hijo<QLineEdit>(w, "txtBoni")->text(), QStringLiteral("10"));
    EXPECT_EQ(monto->text(), QStringLiteral("162,00"));
    messages.shown.clear();
    qvtest::typeIntoBox(hijo<QLineEdit>(w, "txtBoni"), QString(), true);
    EXPECT_TRUE(messages.shown.empty()) << textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(hijo<QLineEdit>(w, "txtBoni")->text(), QStringLiteral("0"));
    EXPECT_EQ(monto->text(), QStringLiteral("180,00"));
}

// A line's price, quantity and discount typed into the grid: a text that is not a number or a
// negative one is refused in words and the cell and the totals keep what they had; a number with
// a decimal comma goes in and the line and the order totals follow it.
TEST_F(CargaPedido, SpecialOrderGridCellsRefuseATextThatIsNotANumberAndKeepTheValue)
{
    auto* w = qobject_cast<frmVentasCargarNotaPedidoEspecial*>(abrir("frmVentasCargarNotaPedidoEspecial", 1));
    ASSERT_TRUE(w);
    tipear(w, "txtCod", QStringLiteral("ZZ0001"));
    hijo<QLineEdit>(w, "txtPrecioU")->setText(QStringLiteral("100"));
    hijo<QLineEdit>(w, "txtDto")->setText(QStringLiteral("10"));
    hijo<QLineEdit>(w, "txtCantidad")->setText(QStringLiteral("2"));
    click(w, "cmdAgrContac");
    QLineEdit* total = hijo<QLineEdit>(w, "txtTotal");
    QLineEdit* monto = hijo<QLineEdit>(w, "txtMonto");
    ASSERT_EQ(total->text(), QStringLiteral("180"));
    auto* grid = hijo<QTableView>(w, "grdProductos");
    Recordset& rs = *w->pedido()->rsProductos;
    ASSERT_EQ(rs.RecordCount(), 1);
    auto valor = [&](const char* f) {
        const QVariant v = rs.at(0, rs.fieldIndex(QLatin1String(f)));
        double d = -1;
        if (v.typeId() == QMetaType::QString) return parseNumber(v.toString(), &d) ? d : -1.0;
        return Currency::fromVariant(v).toDouble();
    };
    auto celda = [&](const char* f) { return grid->model()->index(0, rs.fieldIndex(QLatin1String(f))); };
    const QString montoAntes = monto->text();

    for (const char* campo : {"Precio U", "Cantidad", "Dto."}) {
        const double antes = valor(campo);
        for (const char* texto : {"abc", "-5", "1,2,3"}) {
            SCOPED_TRACE(std::string(campo) + " <- " + texto);
            messages.shown.clear();
            ASSERT_TRUE(qvtest::typeIntoCell(grid, celda(campo), QString::fromLatin1(texto)));
            QCoreApplication::processEvents(); // the message follows the commit
            EXPECT_FALSE(messages.shown.empty());
            EXPECT_DOUBLE_EQ(valor(campo), antes);
            EXPECT_DOUBLE_EQ(valor("Precio"), 180);
            EXPECT_EQ(total->text(), QStringLiteral("180"));
            EXPECT_EQ(monto->text(), montoAntes);
        }
    }

    // 2,5 as the unit price: 2 x 2,5 = 5, less 10 % = 4,5.
    messages.shown.clear();
    ASSERT_TRUE(qvtest::typeIntoCell(grid, celda("Precio U"), QStringLiteral("2,5")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty()) << textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(valor("Precio U"), 2.5);
    EXPECT_DOUBLE_EQ(valor("Precio"), 4.5);
    EXPECT_EQ(total->text(), QStringLiteral("4,5"));
    // 2,5 % off: 5 - 0,125 = 4,875, the line's price in the session's two decimals.
    ASSERT_TRUE(qvtest::typeIntoCell(grid, celda("Dto."), QStringLiteral("2,5")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty()) << textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(valor("Dto."), 2.5);
    EXPECT_DOUBLE_EQ(valor("Precio"), 4.88);
    EXPECT_EQ(total->text(), QStringLiteral("4,88"));
    // A discount cell left blank reads 0.
    ASSERT_TRUE(qvtest::typeIntoCell(grid, celda("Dto."), QString()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty()) << textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(valor("Dto."), 0);
    EXPECT_DOUBLE_EQ(valor("Precio"), 5);
    EXPECT_EQ(total->text(), QStringLiteral("5"));
}

TEST_F(CargaPedido, ACustomerWithoutAListedSellerLeavesTheSellerEmptyAndIsNotConfirmed)
{
    exec(QStringLiteral("INSERT INTO vel_vendedores (venVendedorId, venNombre, venDeshabilitar) VALUES (77, 'VENDEDOR DE BAJA', 1) "
                        "ON DUPLICATE KEY UPDATE venDeshabilitar = 1"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) VALUES "
                        "(56, 'SIN VENDEDOR', 1, 80, NULL, 1, 1, 1, 1, 2), (57, 'VENDEDOR DE BAJA', 1, 80, 77, 1, 1, 1, 1, 2)"));
    for (int cliente : {56, 57}) {
        SCOPED_TRACE(cliente);
        QWidget* w = abrir("frmVentasCargarNotaPedido", 1);
        auto* vendedor = hijo<QComboBox>(w, "cboVendedor");
        tipear(w, "txtCodigo", QStringLiteral("50"));
        ASSERT_EQ(vendedor->currentData().toInt(), 1); // customer 50's seller
        tipear(w, "txtCodigo", QString::number(cliente));
        EXPECT_EQ(vendedor->currentIndex(), -1);
        EXPECT_TRUE(vendedor->currentText().isEmpty());
        messages.shown.clear();
        click(w, "Command4");
        EXPECT_EQ(textos(), QStringList{QStringLiteral("El campo VENDEDOR es obligatorio")});
        EXPECT_FALSE(hijo<QWidget>(w, "frmProductos")->isEnabled());
        EXPECT_TRUE(hijo<QWidget>(w, "fraDatosCliente")->isEnabled());
        w->close();
    }
}
