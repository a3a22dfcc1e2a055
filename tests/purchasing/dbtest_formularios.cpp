// The purchasing windows offscreen against the server: an order proposed, priced in the grid,
// saved and reloaded for edit; a refused save keeps the order and says why; the search annuls
// and reports a refusal; a pre-order entered, confirmed and bought into an order.
#include "BoxTyping.h"
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "PurchasingFixture.h"
#include "ReportCheck.h"
#include "core/AppPaths.h"
#include "core/Session.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportViewer.h"
#include "reports/ReportsWindows.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/orders/PreOrderImport.h"
#include "core/Numbers.h"
#include "core/DocumentGridModel.h"
#include "core/clsMainFunctions.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "purchasing/orders/frmCompraBuscarNotaPedido.h"
#include "purchasing/orders/frmCompraBuscarPreNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoMensaje.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void elegir(QComboBox* cbo, int id)
{
    for (int i = 0; i < cbo->count(); ++i)
        if (cbo->itemData(i, Qt::UserRole).toInt() == id) cbo->setCurrentIndex(i);
}

int scalarInt(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args).toInt(); }

// Types a quantity into the grid's "Compra" cell of product `prod`, as the user does.
void tipearCompra(frmCompraCargarNotaPedidoConDatos& f, int prod, const char* cantidad)
{
    auto* grd = child<QTableView>(&f, "grdProductos");
    const Recordset& t = *f.orden()->getRSProductos();
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == prod)
            grd->model()->setData(grd->model()->index(r, t.fieldIndex(QStringLiteral("Compra"))), QString::fromLatin1(cantidad));
}

// An order of today for supplier 7001, one unit of its first product: its id.
int ordenDeHoy()
{
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    o.setGrillaNotaCompraConDatos(7001, 0, 0, Currency(1));
    Recordset& t = *o.getRSProductos();
    t.setAt(0, t.fieldIndex(QStringLiteral("Compra")), QStringLiteral("1"));
    clsAppComprasNotaPedido::recalcularLinea(t, 0, QStringLiteral("Compra"), 2);
    o.odcSubTotal = o.recalcularSubtotales();  // the server refuses a subtotal that is not its lines'
    o.calcularTotales();
    return o.addNotaPedido(7001, QDate::currentDate(), {}, {}, 0, Currency(1),
                           scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")), {}, 1);
}

class ComprasFormularios : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        asBuyer();
    }
    void TearDown() override { WindowRegistry::instance().setModalRunner({}); }
    // A new order of supplier 7001 in pesos, its header accepted, product 8003 listed at 75.
    static void pedidoEnPesosA75(frmCompraCargarNotaPedidoConDatos& f)
    {
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecio = 75 WHERE prdProductoId = 8003"));
        f.vAccion = 1;
        f.show();
        elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
        elegir(child<QComboBox>(&f, "cboMoneda"), 0);
        child<QPushButton>(&f, "Command1")->click();
    }
};

} // namespace

TEST_F(ComprasFormularios, OrderIsProposedPricedSavedAndEdited)
{
    qvtest::MessageRecorder msgs;
    int id = 0;
    // The supplier has a city and a province: choosing it shows the city's name and the province.
    exec(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, prvProvinciaId) SELECT 'Rosario', MIN(prvProvinciaId) FROM vel_provincias"));
    exec(QStringLiteral("UPDATE vel_proveedores SET proLocalidad = (SELECT MAX(cddCiudadId) FROM vel_ciudades), "
                        "proProvinciaId = (SELECT MIN(prvProvinciaId) FROM vel_provincias) WHERE proProveedorId = 7001"));
    const QString provincia = TestDb::scalar(QStringLiteral("SELECT prvNombre FROM vel_provincias ORDER BY prvProvinciaId LIMIT 1")).toString();
    {
        frmCompraCargarNotaPedidoConDatos f;
        f.vAccion = 1;
        f.show();
        elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
        EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
        EXPECT_EQ(child<QLineEdit>(&f, "txtLocalidad")->text(), QStringLiteral("Rosario - ") + provincia);
        EXPECT_EQ(child<QLineEdit>(&f, "txtCodigo")->text(), QStringLiteral("7001"));
        // Pesos are offered beside the stored currencies, at rate 1.
        auto* moneda = child<QComboBox>(&f, "cboMoneda");
        ASSERT_GE(moneda->findText(QStringLiteral("PESOS")), 0);
        elegir(moneda, 0);
        EXPECT_EQ(moneda->currentText(), QStringLiteral("PESOS"));
        EXPECT_EQ(child<QLineEdit>(&f, "txtCotiza")->text(), QStringLiteral("1"));
        child<QPushButton>(&f, "Command1")->click();
        ASSERT_EQ(f.orden()->getProductosCount(), 2);
        EXPECT_EQ(child<QLineEdit>(&f, "txtCotiza")->text(), QStringLiteral("1"));
        // Packs of 6: 10 becomes 12, at 427,50 net.
        tipearCompra(f, 8001, "10");
        EXPECT_EQ(child<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("5.130,00"));
        tipearCompra(f, 8002, "2");
        EXPECT_EQ(child<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("7.070,00"));
        child<QLineEdit>(&f, "txtBoni")->setText(QStringLiteral("0"));
        f.setTotales();
        // Tick the supplier's 10 % discount.
        auto* dtos = child<QTreeWidget>(&f, "lstDecuentos");
        ASSERT_EQ(dtos->topLevelItemCount(), 2);
        child<QPushButton>(&f, "cmdGuardar")->click();
        EXPECT_TRUE(child<QGroupBox>(&f, "frmOtrosDatos")->isVisible());
        dtos->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(child<QLineEdit>(&f, "txtDtoProvee")->text(), QStringLiteral("707,00"));
        // Without a reason nothing is stored.
        child<QPushButton>(&f, "Command2")->click();
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("El campo MOTIVO es obligatorio"));
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra")), 0);
        elegir(child<QComboBox>(&f, "cboPedidoPor"), scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")));
        child<QPushButton>(&f, "Command2")->click();
        id = scalarInt(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra"));
        ASSERT_GT(id, 0);
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Nota de compra cargada/editada correctamente\nNota de compra Nro %1").arg(id));
        EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT odcDtoProveedor FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id})),
                  Currency(707));
        // Mode 1 starts a new order.
        EXPECT_EQ(f.orden()->getProductosCount(), 0);
    }
    {
        frmCompraCargarNotaPedidoConDatos f;
        f.vAccion = 2;
        f.intNotaPedidoId = id;
        f.show();
        EXPECT_EQ(child<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("7.070,00"));
        auto* dtos = child<QTreeWidget>(&f, "lstDecuentos");
        ASSERT_EQ(dtos->topLevelItemCount(), 2);
        EXPECT_EQ(dtos->topLevelItem(0)->checkState(0), Qt::Checked);  // the stored discount comes back ticked
        EXPECT_EQ(dtos->topLevelItem(1)->checkState(0), Qt::Unchecked);
        tipearCompra(f, 8002, "0");
        EXPECT_EQ(child<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("5.130,00"));
        child<QPushButton>(&f, "cmdGuardar")->click();
        // A refusal (the order was received meanwhile) keeps the order on the form.
        exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocContidadRecibida = 1 WHERE odcOrdenCompraId = ?"), {id});
        msgs.shown.clear();
        child<QPushButton>(&f, "Command2")->click();
        ASSERT_EQ(msgs.shown.size(), 2u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Error al cargar la nota de compra"));
        EXPECT_EQ(msgs.shown[1].text, QStringLiteral("La nota de compra ya tiene mercadería recibida"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(child<QGroupBox>(&f, "frmOtrosDatos")->isVisible());
        exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocContidadRecibida = 0 WHERE odcOrdenCompraId = ?"), {id});
        msgs.shown.clear();
        child<QPushButton>(&f, "Command2")->click();
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Nota de compra cargada/editada correctamente\nNota de compra Nro %1").arg(id));
    }
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?"), {id}), 1);
}

TEST_F(ComprasFormularios, SearchAnnulsAndReportsARefusal)
{
    const int a = ordenDeHoy();
    const int b = ordenDeHoy();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, a);
    qvtest::MessageRecorder msgs;
    msgs.answer = vbYes;
    frmCompraBuscarNotaPedido f;
    f.vAccion = 5;
    f.show();
    EXPECT_TRUE(child<QPushButton>(&f, "cmdAnular")->isVisibleTo(&f));
    EXPECT_FALSE(child<QPushButton>(&f, "cmdEditar")->isVisibleTo(&f));
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    child<QPushButton>(&f, "cmbBuscar")->click();
    auto* lst = child<QTreeWidget>(&f, "ListView1");
    ASSERT_EQ(lst->topLevelItemCount(), 2);
    lst->setCurrentItem(lst->topLevelItem(0));  // the latest first: b
    child<QPushButton>(&f, "cmdAnular")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Nota de compra anulada correctamente"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT odcAnulada FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {b}), 1);
    ASSERT_EQ(lst->topLevelItemCount(), 1);  // annulled orders are no longer offered
    exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocContidadRecibida = 1 WHERE odcOrdenCompraId = ?"), {a});
    lst->setCurrentItem(lst->topLevelItem(0));
    child<QPushButton>(&f, "cmdAnular")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("La nota de compra ya tiene mercadería recibida"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT odcAnulada FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {a}), 0);
}

TEST_F(ComprasFormularios, PreOrderEnteredConfirmedAndBought)
{
    qvtest::MessageRecorder msgs;
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '50' WHERE parNombre = 'CANT_RENG_PEDIDO'"));
    int pre = 0;
    {
        frmCompraCargarNotaPedido f;
        f.vAccion = 1;
        f.show();
        child<QLineEdit>(&f, "txtMotivo")->setText(QStringLiteral("obra"));
        child<QPushButton>(&f, "Command1")->click();
        // Saving without lines is refused.
        child<QPushButton>(&f, "cmdGuardar")->click();
        EXPECT_EQ(msgs.shown.back().text, QString::fromUtf8("Debe ingresar un artículo al pedido"));
        f.ProductoId = 8001;
        auto* prov = child<QComboBox>(&f, "cboProveedor");
        prov->addItem(QStringLiteral("CABLES DEL SUR"), 7001);
        prov->setCurrentIndex(0);
        child<QLineEdit>(&f, "txtCantidad")->setText(QStringLiteral("6"));
        child<QPushButton>(&f, "cmdAgrContac")->click();
        ASSERT_EQ(f.orden()->getProductosCount(), 1);
        // The same product twice is refused.
        f.ProductoId = 8001;
        prov->addItem(QStringLiteral("CABLES DEL SUR"), 7001);
        prov->setCurrentIndex(0);
        child<QLineEdit>(&f, "txtCantidad")->setText(QStringLiteral("1"));
        child<QPushButton>(&f, "cmdAgrContac")->click();
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("El producto ya se encuentra cargado"));
        child<QPushButton>(&f, "cmdGuardar")->click();
        pre = f.intNotaPedidoId;
        ASSERT_GT(pre, 0);
        EXPECT_EQ(f.orden()->getProductosCount(), 0);  // ready for the next one
    }
    // Confirmed at 6 through the object (the confirmation form is a grid over the same member).
    clsAppComprasNotaPedido c;
    c.IniciaGrillaProductosConfirmar(nullptr);
    c.loadPreNotaCompra(pre, true);
    ASSERT_EQ(c.updPreNotaPedido(pre, c.pocNotaMotivo, c.pocNotaNota, c.pocFecha, true), pre);

    frmCompraCargarNotaPedidoConDatos f;
    f.vAccion = 1;
    f.show();
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    child<QPushButton>(&f, "Command1")->click();
    EXPECT_TRUE(child<QPushButton>(&f, "cmdPreNotaCompra")->isEnabled());
    // The import dialog hands back the ticked pre-order; a list left from an earlier import is emptied first.
    PreOrderImportList() = {999999};
    WindowRegistry::instance().setModalRunner([](QWidget* w) {
        auto* lst = w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        ASSERT_EQ(lst->topLevelItemCount(), 1);
        w->findChild<QPushButton*>(QStringLiteral("Command12"))->click();  // "Todas"
        auto* importar = w->findChild<QPushButton*>(QStringLiteral("cmdImport"));
        ASSERT_NE(importar, nullptr);
        EXPECT_EQ(importar->toolTip(), QStringLiteral("Importar"));
        importar->click();
    });
    child<QPushButton>(&f, "cmdPreNotaCompra")->click();
    EXPECT_EQ(f.orden()->getProductosCount(), 3);  // the proposal's two and the pre-order's line
    EXPECT_EQ(child<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("2.565,00"));  // 6 x 427,50
    child<QPushButton>(&f, "cmdGuardar")->click();
    elegir(child<QComboBox>(&f, "cboPedidoPor"), scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")));
    child<QPushButton>(&f, "Command2")->click();
    EXPECT_TRUE(msgs.shown.back().text.startsWith(QStringLiteral("Nota de compra cargada/editada correctamente\nNota de compra Nro ")));
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rpoCantEnviada FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = ?"),
                                  {pre})), Currency(6));
}

// The customer row of the order data panel: the Down key enters the name list, each move in it
// chooses that customer, Enter closes it, a letter goes back to the name; a code not on file leaves
// no customer (-1, code "0").
TEST_F(ComprasFormularios, CustomerBoxFollowsTheListAndTheCode)
{
    const int a = scalarInt(QStringLiteral("SELECT COALESCE(MAX(cliClienteId), 0) + 1 FROM vel_clientes"));
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre) VALUES (?, 'ZAPATA HNOS'), (?, 'ZAPATERIA SUR')"),
         {a, a + 1});
    frmCompraCargarNotaPedidoConDatos f;
    f.vAccion = 1;
    f.show();
    QApplication::setActiveWindow(&f);
    child<QGroupBox>(&f, "frmOtrosDatos")->setVisible(true);
    auto* nombre = child<QLineEdit>(&f, "txtCliente");
    auto* codigo = child<QLineEdit>(&f, "txtCodigoCli");
    auto* lista = child<QListWidget>(&f, "cboCliente");
    QTest::keyClicks(nombre, QStringLiteral("ZA"));
    EXPECT_FALSE(lista->isVisible());  // two letters do not search
    QTest::keyClicks(nombre, QStringLiteral("P"));
    ASSERT_EQ(lista->count(), 2);
    ASSERT_TRUE(lista->isVisible());
    nombre->setFocus();
    QTest::keyClick(nombre, Qt::Key_Down);
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(f.ClienteID, a);
    EXPECT_EQ(codigo->text(), QString::number(a));
    EXPECT_EQ(nombre->text(), QStringLiteral("ZAPATA HNOS"));
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(f.ClienteID, a + 1);
    EXPECT_EQ(nombre->text(), QStringLiteral("ZAPATERIA SUR"));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(f.ClienteID, a + 1);
    // A letter typed in the list goes back to the name box, which takes it after the name shown.
    nombre->setFocus();
    nombre->selectAll();
    QTest::keyClicks(nombre, QStringLiteral("ZAP"));
    ASSERT_TRUE(lista->isVisible());
    QTest::keyClick(nombre, Qt::Key_Down);
    const QString antes = nombre->text();
    QTest::keyClick(lista, 'A');
    EXPECT_TRUE(nombre->hasFocus());
    EXPECT_EQ(nombre->text(), antes + QLatin1Char('A'));

    struct { QString texto; int cliente; const char* codigo; const char* nombre; } casos[] = {
        {QStringLiteral("00") + QString::number(a), a, nullptr, "ZAPATA HNOS"},
        {QString::number(a + 99), -1, "0", ""},
        {QStringLiteral("x1"), -1, "0", ""},
    };
    for (const auto& c : casos) {
        codigo->setText(c.texto);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(codigo, &out);
        EXPECT_EQ(f.ClienteID, c.cliente) << c.texto.toStdString();
        EXPECT_EQ(codigo->text(), c.codigo ? QString::fromLatin1(c.codigo) : QString::number(a)) << c.texto.toStdString();
        EXPECT_EQ(nombre->text(), QString::fromLatin1(c.nombre)) << c.texto.toStdString();
    }
}

// The pre-order search opens with nothing listed and "Ultimos" on "10"; a count typed that is not
// one of the list's entries goes back to "10" when the box is left; "Número" lists a range.
TEST_F(ComprasFormularios, PreOrderSearchCountsAndNumberRange)
{
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO vel_preordencompra (pocFecha, pocNotaMotivo, sucSucursalId, audUser) "
                            "VALUES (CURDATE(), 'obra', 1, 'qvt_cmp')"));
    const int ultimo = scalarInt(QStringLiteral("SELECT MAX(pocOrdenCompraId) FROM vel_preordencompra"));
    frmCompraBuscarPreNotaPedido f;
    f.vAccion = 4;
    f.show();
    auto* lista = child<QTreeWidget>(&f, "ListView1");
    auto* ultimos = child<QComboBox>(&f, "txtUltimos");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_TRUE(child<QRadioButton>(&f, "Option3")->isChecked());
    EXPECT_EQ(ultimos->currentText(), QStringLiteral("10"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtNroDesde")->text(), QStringLiteral("0"));

    const struct { const char* tipeado; const char* queda; } cuentas[] = {{"25", "10"}, {"30", "30"}, {"Mas de 50", "Mas de 50"}};
    for (const auto& c : cuentas) {
        ultimos->setEditText(QString::fromLatin1(c.tipeado));
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(ultimos, &out);
        EXPECT_EQ(ultimos->currentText(), QString::fromLatin1(c.queda)) << c.tipeado;
        EXPECT_EQ(ultimos->count(), 5) << c.tipeado;  // a typed count is never added to the list
    }

    child<QRadioButton>(&f, "Option6")->setChecked(true);
    EXPECT_TRUE(child<QWidget>(&f, "frmNroPedido")->isVisible());
    EXPECT_FALSE(child<QWidget>(&f, "frmUltimos")->isVisible());
    child<QLineEdit>(&f, "txtNroDesde")->setText(QString::number(ultimo - 1));
    child<QLineEdit>(&f, "txtNroHasta")->setText(QString::number(ultimo));
    child<QPushButton>(&f, "cmbBuscar")->click();
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QString::number(ultimo));
}

// The order's report comes from the folder of the order's branch (here only branch 2 has it),
// and "Imprimir y Cerrar" stamps the order once it was printed (a cancelled print leaves it
// open), which the task board then lists as open.
TEST_F(ComprasFormularios, OrderPrintsFromItsBranchFolderAndCloses)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'SUCURSAL NORTE')"));
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    o.setGrillaNotaCompraConDatos(7001, 0, 0, Currency(1));
    Recordset& t = *o.getRSProductos();
    t.setAt(0, t.fieldIndex(QStringLiteral("Compra")), QStringLiteral("1"));
    clsAppComprasNotaPedido::recalcularLinea(t, 0, QStringLiteral("Compra"), 2);
    o.odcSubTotal = o.recalcularSubtotales();  // the server refuses a subtotal that is not its lines'
    o.calcularTotales();
    const int id = o.addNotaPedido(7001, QDate::currentDate(), {}, {}, 0, Currency(1),
                                   scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")), {}, 2);
    ASSERT_GT(id, 0);

    QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
    ASSERT_TRUE(pw.open(QIODevice::ReadOnly));
    reports::setReportPassword(QString::fromUtf8(pw.readAll()).trimmed());
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("reportes2")));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes/rptCompraOrdenDeCompra.rpt"),
                            dir.filePath(QStringLiteral("reportes2/rptCompraOrdenDeCompra.rpt"))));
    setProgramFolder(dir.path());
    SessionSettings().ReportFolder = QStringLiteral("reportes1/");
    registerReportsWindows();
    // The print dialogs answer: the first print is cancelled, the second goes to the printer.
    int impresiones = 0;
    bool imprime = false;
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        ++impresiones;
        p.setOutputFileName(dir.filePath(QStringLiteral("orden.pdf")));
        return imprime;
    });
    qvtest::MessageRecorder msgs;
    msgs.answer = vbYes;
    std::vector<int> selladaTrasClick;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdNotaCompraCerrar"));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisibleTo(w));
        for (bool respuesta : {false, true}) {
            imprime = respuesta;
            b->click();
            selladaTrasClick.push_back(scalarInt(
                QStringLiteral("SELECT odcFechaImpresion IS NOT NULL FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id}));
        }
    });
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", id},
                                     {"strReportName", QStringLiteral("rptCompraOrdenDeCompra.rpt")},
                                     {"strDocumento", 6},
                                     {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                                    WindowRegistry::Show::Modal);
    setProgramFolder(QString());
    reports::ReportViewer::setPrintResponder({});
    EXPECT_EQ(impresiones, 2);  // each close prints the order
    // A cancelled print leaves the order open; the printed one is stamped.
    EXPECT_EQ(selladaTrasClick, (std::vector<int>{0, 1}));
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.front().text, QStringLiteral("Desea cerrar esta nota de compra?"));
    EXPECT_EQ(msgs.shown.size(), 2u) << msgs.shown.back().text.toStdString();
    Recordset abiertas;
    CallProcedureRecordset(abiertas, QStringLiteral("getTareaComprasAbiertas"), QVariantList{0});
    ASSERT_EQ(abiertas.RecordCount(), 1);
    EXPECT_EQ(abiertas.at(0, 0).toInt(), id);
}

namespace {
void salirCon(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &out);
}
void entrarA(QWidget* w)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
}
void dobleClick(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

// The order form from the keyboard: grid cells take "." as the comma and Enter goes down a row,
// the code and description headers sort the lines, the pending band folds and unfolds, the
// code box takes code keys only (Escape goes to "Guardar"), and leaving the further discounts
// or the net price goes on to the quantity.
TEST_F(ComprasFormularios, OrderFormGridBandsAndEntryKeys)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedidoConDatos f;
    f.vAccion = 1;
    f.show();
    auto* banda = child<QGroupBox>(&f, "Frame2");
    EXPECT_EQ(banda->maximumHeight(), twipsToPixels(500));
    dobleClick(banda);
    EXPECT_EQ(banda->maximumHeight(), twipsToPixels(2200));
    dobleClick(banda);
    EXPECT_EQ(banda->maximumHeight(), twipsToPixels(500));

    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    child<QPushButton>(&f, "Command1")->click();
    ASSERT_EQ(f.orden()->getProductosCount(), 2);
    auto* grd = child<QTableView>(&f, "grdProductos");
    Recordset& t = *f.orden()->getRSProductos();
    // "Descripcion" sorts one way, then the other; "Sub Total" sorts nothing.
    emit grd->horizontalHeader()->sectionClicked(t.fieldIndex(QStringLiteral("Descripcion")));
    const int primero = t.at(0, 0).toInt();
    emit grd->horizontalHeader()->sectionClicked(t.fieldIndex(QStringLiteral("Descripcion")));
    EXPECT_NE(t.at(0, 0).toInt(), primero);
    EXPECT_EQ(t.at(1, 0).toInt(), primero);
    emit grd->horizontalHeader()->sectionClicked(t.fieldIndex(QStringLiteral("Sub Total")));
    EXPECT_EQ(t.at(1, 0).toInt(), primero);

    // 2.5 typed in "Compra" of the line without packs is two and a half, not twenty-five.
    int fila = t.at(0, 0).toInt() == 8002 ? 0 : 1;
    const int cCompra = t.fieldIndex(QStringLiteral("Compra"));
    grd->setCurrentIndex(grd->model()->index(fila, cCompra));
    grd->edit(grd->currentIndex());
    auto* editor = grd->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    EXPECT_EQ(editor->text(), QStringLiteral("2,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(CCur(t.at(fila, cCompra)), Currency::fromString(QStringLiteral("2.5")));
    EXPECT_EQ(CCur(t.at(fila, t.fieldIndex(QStringLiteral("Sub Total")))), Currency(2425));  // 2,5 x 970
    EXPECT_EQ(grd->currentIndex().row(), std::min(fila + 1, 1));
    // Enter on the grid itself goes down one row and stops at the last.
    grd->setCurrentIndex(grd->model()->index(0, cCompra));
    QTest::keyClick(grd, Qt::Key_Return);
    EXPECT_EQ(grd->currentIndex().row(), 1);
    QTest::keyClick(grd, Qt::Key_Return);
    EXPECT_EQ(grd->currentIndex().row(), 1);

    // The code box: code keys only; Escape goes to "Guardar".
    auto* cod = child<QLineEdit>(&f, "txtCod");
    cod->clear();
    QTest::keyClicks(cod, QStringLiteral("ca-0 1"));
    EXPECT_EQ(cod->text(), QStringLiteral("ca01"));
    QTest::keyClick(cod, Qt::Key_Escape);
    EXPECT_EQ(f.focusWidget(), child<QWidget>(&f, "cmdGuardar"));
    // Leaving "Mas Descuentos" or the net price goes on to the quantity; a typed net price
    // becomes the list price.
    auto* precio = child<QLineEdit>(&f, "txtPrecio");
    for (const char* caja : {"txtOtrosDto", "txtPrecio"}) {
        child<QLineEdit>(&f, caja)->setFocus();
        if (QLatin1String(caja) == QLatin1String("txtPrecio")) {
            // typed, as a clerk does: a net price only passed through is no new list price
            precio->clear();
            QTest::keyClicks(precio, QStringLiteral("80"));
        }
        salirCon(child<QLineEdit>(&f, caja));
        EXPECT_EQ(f.focusWidget(), child<QWidget>(&f, "txtCantidad")) << caja;
    }
    EXPECT_EQ(CCur(child<QLineEdit>(&f, "txtPrecioU")->text()), Currency(80));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
}

// "Bonificación" as a clerk types it: a bonus above 100 or a letter is refused in words and the
// box keeps the bonus it had; the total follows only an accepted bonus.
TEST_F(ComprasFormularios, BonusAbove100OrALetterIsRefusedInWords)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedidoConDatos f;
    f.vAccion = 1;
    f.show();
    QApplication::setActiveWindow(&f);
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    elegir(child<QComboBox>(&f, "cboMoneda"), 0);
    child<QPushButton>(&f, "Command1")->click();
    tipearCompra(f, 8002, "2");
    auto* boni = child<QLineEdit>(&f, "txtBoni");
    auto* total = child<QLineEdit>(&f, "txtMonto");
    const auto tipear = [&](const char* texto) {
        msgs.shown.clear();
        boni->setFocus();
        boni->selectAll();
        QTest::keyClicks(boni, QString::fromLatin1(texto));
        QTest::keyClick(boni, Qt::Key_Tab);
        QApplication::processEvents();
    };
    tipear("10");
    EXPECT_EQ(boni->text(), QStringLiteral("10"));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
    const QString conDiez = total->text();
    EXPECT_EQ(CCur(conDiez), Currency(1746));
    tipear("150");
    ASSERT_EQ(msgs.shown.size(), 1u) << boni->text().toStdString();
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("La bonificación no puede superar el 100 %"));
    EXPECT_EQ(boni->text(), QStringLiteral("10"));
    EXPECT_EQ(total->text(), conDiez);
    tipear("abc");
    ASSERT_FALSE(msgs.shown.empty()) << boni->text().toStdString();
    EXPECT_EQ(boni->text(), QStringLiteral("10"));
    EXPECT_EQ(total->text(), conDiez);
}

// With "Todos los productos" clear, a typed code of a product the supplier does not list fills
// the strip from the product's own record (its code, name and list price, no discounts), so
// "Cargar" adds that product as it is, never with the previous product's name and prices.
TEST_F(ComprasFormularios, TypedCodeOfAProductTheSupplierDoesNotListFillsTheStrip)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedidoConDatos f;
    pedidoEnPesosA75(f);
    ASSERT_FALSE(child<QCheckBox>(&f, "Check1")->isChecked());
    // The supplier's list prices show in the amount format, as the grid's other prices do; so
    // do the prices and amounts of the preview.
    {
        auto* grd = child<QTableView>(&f, "grdProductos");
        const Recordset& lineas = *f.orden()->getRSProductos();
        QStringList precios;
        for (int r = 0; r < lineas.RecordCount(); ++r)
            precios << grd->model()->index(r, lineas.fieldIndex(QStringLiteral("Precio U"))).data().toString();
        precios.sort();
        EXPECT_EQ(precios, (QStringList{QStringLiteral("1.000,00"), QStringLiteral("12,50")}));
        tipearCompra(f, 8002, "2");
        child<QPushButton>(&f, "Command6")->click();
        auto* vista = child<QTreeWidget>(&f, "ListView1");
        ASSERT_EQ(vista->topLevelItemCount(), 1);
        EXPECT_EQ(vista->topLevelItem(0)->text(7), QStringLiteral("1.000,00"));
        EXPECT_EQ(vista->topLevelItem(0)->text(15), QStringLiteral("1.940,00"));
        child<QPushButton>(&f, "Command6")->click();
        tipearCompra(f, 8002, "0");
    }
    auto* cod = child<QLineEdit>(&f, "txtCod");
    const auto tipear = [&](const char* codigo) {
        cod->setFocus();
        cod->selectAll();
        QTest::keyClicks(cod, QString::fromLatin1(codigo));
        salirCon(cod);
    };
    tipear("CA0002");  // the supplier's own product: its price and discounts
    EXPECT_EQ(f.ProductoId, 8002);
    EXPECT_EQ(child<QLineEdit>(&f, "txtProd")->text(), QStringLiteral("CABLE 4 MM"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtDto1")->text(), QStringLiteral("3"));
    // Its prices in the amount format, as the strip's subtotal and the grid show them.
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecioU")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecio")->text(), QStringLiteral("970,00"));
    tipear("LU0001");  // another supplier's product
    EXPECT_EQ(f.ProductoId, 8003);
    EXPECT_EQ(cod->text(), QStringLiteral("LU0001"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtProd")->text(), QStringLiteral("LAMPARA LED"));
    EXPECT_EQ(CCur(child<QLineEdit>(&f, "txtPrecioU")->text()), Currency(75));
    for (const char* d : {"txtDto1", "txtDto2", "txtDto3", "txtDto4", "txtDto5"}) EXPECT_EQ(child<QLineEdit>(&f, d)->text(), QStringLiteral("0")) << d;
    EXPECT_EQ(CCur(child<QLineEdit>(&f, "txtPrecio")->text()), Currency(75));
    child<QLineEdit>(&f, "txtCantidad")->setText(QStringLiteral("2"));
    salirCon(child<QLineEdit>(&f, "txtCantidad"));
    child<QPushButton>(&f, "Command4")->click();
    const Recordset& t = *f.orden()->getRSProductos();
    int fila = -1;
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == 8003) fila = r;
    ASSERT_GE(fila, 0);
    EXPECT_EQ(CStr(t.at(fila, t.fieldIndex(QStringLiteral("Descripcion")))), QStringLiteral("LAMPARA LED"));
    EXPECT_EQ(CCur(t.at(fila, t.fieldIndex(QStringLiteral("Precio")))), Currency(75));
    EXPECT_EQ(CCur(t.at(fila, t.fieldIndex(QStringLiteral("Sub Total")))), Currency(150));
    // This order's supplier-code matches are not offered to the next order.
    auto* lista = child<QListWidget>(&f, "cboProd");
    QTest::keyClicks(child<QLineEdit>(&f, "txtCodPrv"), QStringLiteral("C4"));
    ASSERT_GT(lista->count(), 0);
    child<QPushButton>(&f, "cmdLimpiar")->click();
    EXPECT_EQ(lista->count(), 0);
    EXPECT_FALSE(lista->isVisibleTo(&f));
    EXPECT_EQ(f.ProductoId, 0);
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
}

// In an order in dollars, a typed product the supplier does not list brings its own price (in
// pesos) in the order's currency, as the supplier's products do: $ 1.500 at 1.000 is 1,50, shown
// in the amount format and stored as 1,50 dollars.
TEST_F(ComprasFormularios, ProductTheSupplierDoesNotListIsPricedInTheOrdersCurrency)
{
    qvtest::MessageRecorder msgs;
    exec(QStringLiteral("UPDATE vel_productos SET prdPrecio = 1500 WHERE prdProductoId = 8003"));
    exec(QStringLiteral("UPDATE vel_monedas SET monCotiza = 1000 WHERE monMonedasId = 901"));
    frmCompraCargarNotaPedidoConDatos f;
    f.vAccion = 1;
    f.show();
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    elegir(child<QComboBox>(&f, "cboMoneda"), 901);
    ASSERT_EQ(CCur(child<QLineEdit>(&f, "txtCotiza")->text()), Currency(1000));
    child<QPushButton>(&f, "Command1")->click();
    auto* cod = child<QLineEdit>(&f, "txtCod");
    cod->setFocus();
    QTest::keyClicks(cod, QStringLiteral("LU0001"));
    salirCon(cod);
    ASSERT_EQ(f.ProductoId, 8003);
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecioU")->text(), QStringLiteral("1,50"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecio")->text(), QStringLiteral("1,50"));
    child<QLineEdit>(&f, "txtCantidad")->setText(QStringLiteral("2"));
    salirCon(child<QLineEdit>(&f, "txtCantidad"));
    child<QPushButton>(&f, "Command4")->click();
    child<QPushButton>(&f, "cmdGuardar")->click();
    elegir(child<QComboBox>(&f, "cboPedidoPor"), scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")));
    child<QPushButton>(&f, "Command2")->click();
    const int id = scalarInt(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra"));
    ASSERT_GT(id, 0) << (msgs.shown.empty() ? std::string() : msgs.shown.back().text.toStdString());
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT monMonedasId FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id}), 901);
    const QVariantList linea = {id};
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rocPrecio FROM vel_renglonordcompra WHERE odcOrdenCompraId = ? "
                                                 "AND prdProductoId = 8003"), linea)),
              Currency::fromString(QStringLiteral("1.5")));
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rocTotal FROM vel_renglonordcompra WHERE odcOrdenCompraId = ? "
                                                 "AND prdProductoId = 8003"), linea)),
              Currency(3));
}

// The pre-order form from the keyboard: the code box takes code keys only and Escape goes to
// "Guardar"; the customer list is reached with Down, offers its first customer and Enter takes
// it; entering the supplier or the quantity puts the product list away.
TEST_F(ComprasFormularios, PreOrderFormKeysAndCustomerList)
{
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre) VALUES (41, 'OBRAS SA')"));
    frmCompraCargarNotaPedido f;
    f.vAccion = 1;
    f.show();
    child<QPushButton>(&f, "Command1")->click();
    auto* cod = child<QLineEdit>(&f, "txtCod");
    QTest::keyClicks(cod, QStringLiteral("ca-0 1"));
    EXPECT_EQ(cod->text(), QStringLiteral("ca01"));
    QTest::keyClick(cod, Qt::Key_Escape);
    EXPECT_EQ(f.focusWidget(), child<QWidget>(&f, "cmdGuardar"));

    auto* cliente = child<QLineEdit>(&f, "txtCliente");
    cliente->setFocus();
    QTest::keyClicks(cliente, QStringLiteral("OBRAS"));
    auto* lista = child<QListWidget>(&f, "cboCliente");
    ASSERT_FALSE(lista->isHidden());
    QTest::keyClick(cliente, Qt::Key_Down);
    EXPECT_EQ(f.focusWidget(), lista);
    entrarA(lista);
    EXPECT_EQ(lista->currentRow(), 0);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(lista->isHidden());
    EXPECT_EQ(f.ClienteID, 41);
    EXPECT_EQ(child<QLineEdit>(&f, "txtCodigo")->text(), QStringLiteral("41"));

    auto* prod = child<QListWidget>(&f, "cboProd");
    for (const char* caja : {"cboProveedor", "txtCantidad"}) {
        prod->setVisible(true);
        entrarA(child<QWidget>(&f, caja));
        EXPECT_TRUE(prod->isHidden()) << caja;
    }
}

// A code typed in the pre-order entry, with or without its zeros, is shown and carried by the
// line as the firm reads it.
TEST_F(ComprasFormularios, PreOrderLineCarriesTheProductsCodeAsTheFirmReadsIt)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedido f;
    f.vAccion = 1;
    f.show();
    child<QPushButton>(&f, "Command1")->click();
    auto* cod = child<QLineEdit>(&f, "txtCod");
    cod->setFocus();
    QTest::keyClicks(cod, QStringLiteral("CA0002"));
    salirCon(cod);
    ASSERT_EQ(f.ProductoId, 8002);
    EXPECT_EQ(cod->text(), QStringLiteral("CA0002"));
    auto* prov = child<QComboBox>(&f, "cboProveedor");
    if (prov->findData(7001) < 0) prov->addItem(QStringLiteral("CABLES DEL SUR"), 7001);
    prov->setCurrentIndex(prov->findData(7001));
    child<QLineEdit>(&f, "txtCantidad")->setText(QStringLiteral("3"));
    child<QPushButton>(&f, "cmdAgrContac")->click();
    ASSERT_EQ(f.orden()->getProductosCount(), 1) << (msgs.shown.empty() ? std::string() : msgs.shown.back().text.toStdString());
    EXPECT_EQ(CStr(f.orden()->getRSProductos()->at(0, 1)), QStringLiteral("CA0002"));
}

// The order search gives the normal pointer back while the chosen order's window is up, and its
// product list sets the product by a double click, also once the supplier is cleared.
TEST_F(ComprasFormularios, SearchShowsTheOrderWithTheNormalPointerAndPicksProducts)
{
    qvtest::MessageRecorder msgs;
    registerReportsWindows();
    ASSERT_GT(ordenDeHoy(), 0);
    for (int modo : {2, 4}) {
        QStringList abiertas;
        bool relojAlAbrir = true;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            abiertas << w->metaObject()->className();
            relojAlAbrir = QApplication::overrideCursor() != nullptr;
        });
        frmCompraBuscarNotaPedido f;
        f.vAccion = modo;
        f.show();
        elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
        child<QPushButton>(&f, "cmbBuscar")->click();
        auto* lst = child<QTreeWidget>(&f, "ListView1");
        ASSERT_EQ(lst->topLevelItemCount(), 1);
        lst->setCurrentItem(lst->topLevelItem(0));
        f.btnAccion();
        EXPECT_EQ(abiertas.size(), 1) << modo;
        EXPECT_FALSE(relojAlAbrir) << modo;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << modo;
        WindowRegistry::instance().setModalRunner({});
    }

    frmCompraBuscarNotaPedido f;
    f.vAccion = 2;
    f.show();
    // A count typed in "Buscar Últimos" that is none of the offered ones becomes the first, 10.
    auto* ultimos = child<QComboBox>(&f, "txtUltimos");
    ultimos->setCurrentIndex(2);
    ultimos->setEditText(QStringLiteral("25"));
    salirCon(ultimos->lineEdit());
    EXPECT_EQ(ultimos->currentIndex(), 0);
    EXPECT_EQ(ultimos->currentText(), QStringLiteral("10"));
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    child<QRadioButton>(&f, "Option5")->setChecked(true);
    auto* prv = child<QLineEdit>(&f, "txtCodPrv");
    prv->setText(QStringLiteral("C2"));
    emit prv->textEdited(prv->text());
    auto* prod = child<QListWidget>(&f, "cboProd");
    ASSERT_EQ(prod->count(), 1);
    child<QComboBox>(&f, "cboProveedores")->setCurrentIndex(-1);
    f.ProductoId = 0;
    emit prod->itemDoubleClicked(prod->item(0));
    EXPECT_EQ(f.ProductoId, 8001);
    EXPECT_FALSE(child<QLineEdit>(&f, "txtCod")->text().isEmpty());
}

// The question asked when the product is already on the order: its caption, its two lines and
// what each button answers.
TEST(ComprasMensajeProductoCargado, TextosYRespuestas)
{
    const struct { const char* boton; const char* texto; int respuesta; } casos[] = {
        {"Command1", "Sumar las Cantidadades", 2},
        {"Command2", "Respetar las Cantidades Anteriores", 0},
        {"Command3", "Respetar las Nuevas Cantidades", 1},
    };
    for (const auto& c : casos) {
        auto* d = new frmCompraCargarNotaPedidoMensaje;
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nota de Pedido"));
        QStringList lineas;
        for (const QLabel* l : d->findChildren<QLabel*>()) lineas << l->text();
        EXPECT_EQ(lineas, (QStringList{QStringLiteral("EL PRODUCTO YA SE ENCUENTRA CARGADO EN LA NOTA DE COMPRA."),
                                       QStringLiteral("QUE ACCIÓN DESEA REALIZAR?")}));
        d->show();
        auto* b = child<QPushButton>(d, c.boton);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.texto));
        b->click();
        EXPECT_EQ(d->vAccionAgregarRenglon, c.respuesta) << c.boton;
        EXPECT_FALSE(d->isVisible());
        delete d;
    }
}

// The pre-order's description list: entering the box again keeps the description as typed, and
// entering the list again goes on to the item after the one last left. The order and pre-order
// searches by date put the month's first and last day into a blank box, and search with them; a
// text that is no date is refused in words and nothing is searched.
TEST_F(ComprasFormularios, DescriptionListGoesOnAndABlankSearchDateIsTheMonths)
{
    {
        frmCompraCargarNotaPedido f;
        f.vAccion = 1;
        f.show();
        child<QPushButton>(&f, "Command1")->click();
        auto* prod = child<QLineEdit>(&f, "txtProd");
        auto* lista = child<QListWidget>(&f, "cboProd");
        prod->setFocus();
        QTest::keyClicks(prod, QStringLiteral("CABLE"));
        ASSERT_EQ(lista->count(), 2);
        EXPECT_EQ(child<QLineEdit>(&f, "txtparcial")->text(), QStringLiteral("CABLE"));
        entrarA(lista);
        EXPECT_EQ(lista->currentRow(), 0);
        const QString primero = lista->item(0)->text();
        salirCon(lista);
        EXPECT_EQ(child<QLineEdit>(&f, "txtselec")->text(), QStringLiteral("0"));
        EXPECT_EQ(prod->text(), primero);
        lista->setVisible(true);
        entrarA(lista);
        EXPECT_EQ(lista->currentRow(), 1) << "the item after the one last left";
        salirCon(lista);
        entrarA(prod);
        EXPECT_EQ(child<QLineEdit>(&f, "txtparcial")->text(), QStringLiteral("CABLE")) << "entering the box keeps what was typed";
    }

    ASSERT_GT(ordenDeHoy(), 0);
    const QDate hoy = QDate::currentDate();
    const QString primero = formatDate(QDate(hoy.year(), hoy.month(), 1));
    const QString ultimo = formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    frmCompraBuscarNotaPedido f;
    f.vAccion = 2;
    f.show();
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    child<QRadioButton>(&f, "Option1")->setChecked(true);  // by creation date
    child<QLineEdit>(&f, "txtFecDesde")->setText(QString());
    child<QLineEdit>(&f, "txtFecHasta")->setText(QStringLiteral("31/02/2026"));
    auto* lista = child<QTreeWidget>(&f, "ListView1");
    qvtest::MessageRecorder msgs;
    child<QPushButton>(&f, "cmbBuscar")->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Ingrese una fecha válida"));
    EXPECT_EQ(lista->topLevelItemCount(), 0) << "nothing searched";
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecHasta")->text(), QStringLiteral("31/02/2026"));
    child<QLineEdit>(&f, "txtFecHasta")->setText(QString());
    child<QPushButton>(&f, "cmbBuscar")->click();
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecDesde")->text(), primero);
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecHasta")->text(), ultimo);
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    // The creation moment shows whole, time included.
    EXPECT_LE(lista->fontMetrics().horizontalAdvance(lista->topLevelItem(0)->text(1)) + 6, lista->columnWidth(1))
        << lista->topLevelItem(0)->text(1).toStdString();

    frmCompraBuscarPreNotaPedido p;
    p.vAccion = 2;
    p.show();
    child<QRadioButton>(&p, "Option1")->setChecked(true);
    child<QLineEdit>(&p, "txtFecDesde")->setText(QStringLiteral("x"));
    child<QLineEdit>(&p, "txtFecHasta")->setText(QString());
    msgs.shown.clear();
    child<QPushButton>(&p, "cmbBuscar")->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Ingrese una fecha válida"));
    EXPECT_EQ(child<QLineEdit>(&p, "txtFecDesde")->text(), QStringLiteral("x"));
    child<QLineEdit>(&p, "txtFecDesde")->setText(QString());
    msgs.shown.clear();
    child<QPushButton>(&p, "cmbBuscar")->click();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.said();
    EXPECT_EQ(child<QLineEdit>(&p, "txtFecDesde")->text(), primero);
    EXPECT_EQ(child<QLineEdit>(&p, "txtFecHasta")->text(), ultimo);
}

// A price and quantity typed over the product's own survive the code box left with the same
// product's code (typed again, or entered and left by the click on "Cargar"): the line is shown
// and stored at them. Another code loads its product, and after the line the same code loads it
// afresh.
TEST_F(ComprasFormularios, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedFigures)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedidoConDatos f;
    pedidoEnPesosA75(f);
    auto* cod = child<QLineEdit>(&f, "txtCod");
    auto* precio = child<QLineEdit>(&f, "txtPrecioU");
    auto* cant = child<QLineEdit>(&f, "txtCantidad");
    auto tipear = [&](QLineEdit* box, const char* t) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(t));
        salirCon(box);
    };
    tipear(cod, "LU0001");
    ASSERT_EQ(f.ProductoId, 8003);
    tipear(cant, "2");
    tipear(precio, "60");
    tipear(cod, "CA0002");
    EXPECT_EQ(precio->text(), QStringLiteral("1.000,00"));
    tipear(cod, "LU0001");
    EXPECT_EQ(CCur(precio->text()), Currency(75));
    tipear(cant, "2");
    tipear(precio, "60");
    tipear(cod, "LU001");
    EXPECT_EQ(cod->text(), QStringLiteral("LU0001"));
    EXPECT_EQ(CCur(precio->text()), Currency(60));
    EXPECT_EQ(cant->text(), QStringLiteral("2"));
    cod->setFocus();
    QTest::mouseClick(child<QPushButton>(&f, "Command4"), Qt::LeftButton);
    const Recordset& t = *f.orden()->getRSProductos();
    int fila = -1;
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == 8003) fila = r;
    ASSERT_GE(fila, 0) << msgs.said();
    EXPECT_EQ(CCur(t.at(fila, t.fieldIndex(QStringLiteral("Precio")))), Currency(60));
    EXPECT_EQ(CCur(t.at(fila, t.fieldIndex(QStringLiteral("Sub Total")))), Currency(120));
    tipear(cod, "LU0001");
    EXPECT_EQ(CCur(precio->text()), Currency(75));
    EXPECT_EQ(cant->text(), QStringLiteral("0"));
    cod->clear();
    child<QPushButton>(&f, "cmdGuardar")->click();
    elegir(child<QComboBox>(&f, "cboPedidoPor"), scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")));
    child<QPushButton>(&f, "Command2")->click();
    const int id = scalarInt(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra"));
    ASSERT_GT(id, 0) << msgs.said();
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(rocCantidad, ' ', rocPrecio, ' ', rocTotal) FROM vel_renglonordcompra "
                                            "WHERE odcOrdenCompraId = ? AND prdProductoId = 8003"),
                             {id}).toString(),
              QStringLiteral("2.0000 60.0000 120.0000"));
}

// "Mas Descuentos" as the clerk types it: price 1,00 less 0,5+0,5 is 0,990 (each further discount
// to three decimals), priced at 0,99; 1000 of it are 990,00 in the strip, in the grid once added,
// again after the quantity cell is typed over with the same 1000, and in the stored order.
TEST_F(ComprasFormularios, FurtherDiscountsAreOneComputationForTheStripTheGridAndTheSave)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedidoConDatos f;
    pedidoEnPesosA75(f);
    auto tipear = [&](const char* caja, const char* t) {
        auto* box = child<QLineEdit>(&f, caja);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(t));
        salirCon(box);
    };
    tipear("txtCod", "LU0001");
    ASSERT_EQ(f.ProductoId, 8003);
    tipear("txtPrecioU", "1");
    tipear("txtOtrosDto", "0,5+0,5");
    tipear("txtCantidad", "1000");
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecio")->text(), QStringLiteral("0,99"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtSubTotalReng")->text(), QStringLiteral("990,00"));
    QTest::mouseClick(child<QPushButton>(&f, "Command4"), Qt::LeftButton);
    const Recordset& t = *f.orden()->getRSProductos();
    int fila = -1;
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == 8003) fila = r;
    ASSERT_GE(fila, 0) << msgs.said();
    auto enGrilla = [&](const char* col) { return CCur(t.at(fila, t.fieldIndex(QLatin1String(col)))); };
    EXPECT_EQ(enGrilla("Precio"), Currency::fromString(QStringLiteral("0.99")));
    EXPECT_EQ(enGrilla("Sub Total"), Currency(990));
    auto* grd = child<QTableView>(&f, "grdProductos");
    ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(fila, t.fieldIndex(QStringLiteral("Compra"))), QStringLiteral("1000")));
    QApplication::processEvents();
    EXPECT_EQ(enGrilla("Precio"), Currency::fromString(QStringLiteral("0.99")));
    EXPECT_EQ(enGrilla("Sub Total"), Currency(990)) << msgs.said();
    child<QPushButton>(&f, "cmdGuardar")->click();
    elegir(child<QComboBox>(&f, "cboPedidoPor"), scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")));
    child<QPushButton>(&f, "Command2")->click();
    const int id = scalarInt(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra"));
    ASSERT_GT(id, 0) << msgs.said();
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(rocCantidad, ' ', rocPrecio, ' ', rocPrecioConDto, ' ', rocTotal) "
                                            "FROM vel_renglonordcompra WHERE odcOrdenCompraId = ? AND prdProductoId = 8003"),
                             {id}).toString(),
              QStringLiteral("1000.0000 1.0000 0.9900 990.0000"));
}

namespace {

// Keys typed into a box that has the focus, then Tab: the focus goes on as the form moves it.
void teclearYTab(QLineEdit* box, const QString& texto)
{
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, texto);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

class MasDescuentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        asBuyer();
        // Product 8002 at the supplier's 1.000, with no discounts of its own.
        exec(QStringLiteral("UPDATE vel_productoproveedor SET prpDto = 0 WHERE prdProductoId = 8002"));
    }
};

} // namespace

// The purchase order's "Mas Descuentos" as a clerk types them: the further discounts come off the
// supplier's price once (1.000 less 10+5 is 855,00 a unit), the price box keeps the supplier's
// price, and the strip, the grid, what is stored and what is printed are one computation; a net
// price typed in its box is the new list price.
TEST_F(MasDescuentos, TypedFurtherDiscountsComeOffOnceAndTheSupplierPriceStays)
{
    qvtest::MessageRecorder msgs;
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmCompraCargarNotaPedidoConDatos"));
    ASSERT_TRUE(w);
    auto* f = qobject_cast<frmCompraCargarNotaPedidoConDatos*>(w.data());
    ASSERT_NE(f, nullptr);
    f->vAccion = 1;
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    elegir(child<QComboBox>(f, "cboProveedores"), 7001);
    child<QPushButton>(f, "Command1")->click();
    QApplication::processEvents();

    auto* precioU = child<QLineEdit>(f, "txtPrecioU");
    auto* precio = child<QLineEdit>(f, "txtPrecio");
    auto* otros = child<QLineEdit>(f, "txtOtrosDto");
    auto* cantidad = child<QLineEdit>(f, "txtCantidad");
    qvtest::typeIntoBox(child<QLineEdit>(f, "txtCod"), QStringLiteral("CA0002"));
    EXPECT_EQ(CCur(precioU->text()), Currency(1000));
    // "10+5", Tab: the focus passes through the net price on to the quantity.
    teclearYTab(otros, QStringLiteral("10+5"));
    EXPECT_EQ(f->focusWidget(), cantidad);
    EXPECT_EQ(otros->text(), QStringLiteral("10+5+"));
    EXPECT_EQ(CCur(precioU->text()), Currency(1000));
    EXPECT_EQ(precio->text(), QStringLiteral("855,00"));
    teclearYTab(cantidad, QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(f, "txtSubTotalReng")->text(), QStringLiteral("1.710,00"));
    // Tab round again through the same boxes changes nothing.
    teclearYTab(otros, QStringLiteral("10+5+"));
    EXPECT_EQ(precio->text(), QStringLiteral("855,00"));
    EXPECT_EQ(CCur(precioU->text()), Currency(1000));

    child<QPushButton>(f, "Command4")->click();  // "Cargar"
    QApplication::processEvents();
    const Recordset& t = *f->orden()->getRSProductos();
    int fila = -1;
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == 8002) fila = r;
    ASSERT_GE(fila, 0);
    EXPECT_EQ(CStr(t.at(fila, t.fieldIndex(QStringLiteral("Precio")))), QStringLiteral("855,00"));
    EXPECT_EQ(CStr(t.at(fila, t.fieldIndex(QStringLiteral("Sub Total")))), QStringLiteral("1710,00"));
    EXPECT_EQ(CCur(t.at(fila, t.fieldIndex(QStringLiteral("Precio $")))), Currency(1000));

    // Saved: the supplier's price, the net and the amount as shown.
    child<QPushButton>(f, "cmdGuardar")->click();
    QApplication::processEvents();
    auto* motivo = child<QComboBox>(f, "cboPedidoPor");
    motivo->setCurrentIndex(motivo->count() > 1 ? 1 : 0);
    child<QPushButton>(f, "Command2")->click();
    QApplication::processEvents();
    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra")).toInt();
    ASSERT_GT(id, 0) << (msgs.shown.empty() ? std::string() : msgs.shown.back().text.toStdString());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(rocPrecio, ' ', rocDtoReng, ' ', rocPrecioConDto, ' ', rocTotal) "
                                            "FROM vel_renglonordcompra WHERE odcOrdenCompraId = ? AND prdProductoId = 8002"),
                             {id})
                  .toString(),
              QStringLiteral("1000.0000 10+5+ 855.0000 1710.0000"));
    // Printed so.
    qvtest::ShippedReports shipped;
    const QString texto = qvtest::shippedReportText(QStringLiteral("rptCompraOrdenDeCompra.rpt"), {{QStringLiteral("intPedidoId"), id}});
    const QStringList lineas = qvtest::printedLines(texto, QStringLiteral("CABLE 4 MM"));
    ASSERT_EQ(lineas.size(), 1) << texto.toStdString();
    // (the print shows the supplier's price, the discounts and the amount)
    EXPECT_TRUE(lineas[0].contains(QStringLiteral(" 2 1.000,00 10+5 1.710,00"))) << lineas[0].toStdString();
    EXPECT_FALSE(lineas[0].contains(QStringLiteral("855,00 "))) << lineas[0].toStdString();
    if (w) w->close();
}

TEST_F(MasDescuentos, ANetPriceTypedIsTheNewListPrice)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedidoConDatos f;
    f.vAccion = 1;
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    child<QPushButton>(&f, "Command1")->click();
    qvtest::typeIntoBox(child<QLineEdit>(&f, "txtCod"), QStringLiteral("CA0002"));
    teclearYTab(child<QLineEdit>(&f, "txtOtrosDto"), QStringLiteral("10"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecio")->text(), QStringLiteral("900,00"));
    // 80 typed as the net price: the list price becomes 80 and "Mas Descuentos" come off it.
    teclearYTab(child<QLineEdit>(&f, "txtPrecio"), QStringLiteral("80"));
    EXPECT_EQ(CCur(child<QLineEdit>(&f, "txtPrecioU")->text()), Currency(80));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecio")->text(), QStringLiteral("72,00"));
}
