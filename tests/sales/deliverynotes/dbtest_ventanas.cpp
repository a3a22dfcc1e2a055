// The order-invoicing window offscreen, through its controls: the loading checks in their order,
// the loaded lines and a quantity edited per letter, the save that clears the window, and the
// numbering window's proposal and storing.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/frmVentasCargarBultoRemito.h"
#include "sales/deliverynotes/frmVentasRemitoVentas.h"
#include "sales/deliverynotes/frmVentasSetNroRemito.h"
#include "sales/orders/OrderGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
constexpr int kCliente = 51;

template <class T> T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class VentanaRemitos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int usuario = TestDb::createLogin(QStringLiteral("qvt_remw"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        CurrentSession().usuUsuarioId = usuario;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 4)"), {usuario, usuario});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'CORRALON NORTE', 1, 80, 1, 1, 2, 1, 1, 3)"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 7, 'REMITOS', 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                            "VALUES (?, 1, 0, 31)"),
             {usuario});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_remw"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        SessionSettings().BOOL_AUTORIZACION = false;
    }
    int orden()
    {
        exec(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea) "
                            "VALUES (?, 1, CURDATE(), 1, 1)"),
             {kCliente});
        const int id = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
        exec(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, "
                            "rovPRECIODTOBONIVA, rovPRECIOUIVA) VALUES (?, 1, 4, 100, 100, 121), (?, 2, 2, 50, 50, 55.25)"),
             {id, id});
        return id;
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(VentanaRemitos, LoadChecksRunInOrderThenAnEditedLetterIsInvoiced)
{
    const int pedido = orden();
    frmVentasRemitoVentas w;
    w.show();
    auto* codigo = control<QLineEdit>(w, "txtCodigoCli");
    auto* cargar = control<QPushButton>(w, "Command4");
    EXPECT_FALSE(cargar->isEnabled());                                 // nothing listed yet
    codigo->setText(QString::number(kCliente));
    w.txtCodigoCli_LostFocus();
    EXPECT_EQ(w.ClienteID(), kCliente);
    EXPECT_EQ(control<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("CORRALON NORTE"));
    auto* tipo = control<QComboBox>(w, "cboTipoDoc");
    ASSERT_EQ(tipo->count(), 3);                                       // A, X and "MIXTO"
    EXPECT_EQ(tipo->currentText(), QStringLiteral("MIXTO"));

    control<QPushButton>(w, "Command2")->click();
    auto* pedidos = control<QListWidget>(w, "lstPedidos");
    for (const auto& m : messages.shown) ADD_FAILURE() << m.text.toStdString();
    ASSERT_EQ(pedidos->count(), 1);
    EXPECT_EQ(pedidos->item(0)->data(Qt::UserRole).toInt(), pedido);
    EXPECT_TRUE(cargar->isEnabled());

    // The checks in their order: an order, a seller, the carrier, the list.
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe seleccionar una nota de pedido"));
    pedidos->item(0)->setCheckState(Qt::Checked);
    control<QComboBox>(w, "cboVendedor")->setCurrentIndex(-1);
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo VENDEDOR es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboVendedor"), 1);
    control<QComboBox>(w, "cboTransporte")->setCurrentIndex(-1);
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo TRANSPORTE es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTransporte"), 2);
    control<QComboBox>(w, "cboLista")->setCurrentIndex(-1);
    w.Command4_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo LISTA es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboLista"), 1);
    MainFunctions().setComboBox(tipo, 1);                              // invoice type A only
    w.Command4_Click();
    EXPECT_FALSE(control<QWidget>(w, "Frame1")->isEnabled());

    clsAppVentasRemito* r = w.remito();
    ASSERT_EQ(r->getProductosCount(), 2);
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(500)); // 4 x 100 + 2 x 50
    // One unit less of the first line under A: the totals follow.
    auto* grd = control<QTableView>(w, "grdProductos");
    const int colA = r->DeliveryLinesTable->fieldIndex(QStringLiteral("A"));
    grd->model()->setData(grd->model()->index(0, colA), QStringLiteral("3"));
    EXPECT_EQ(r->getTotalByTipo(QStringLiteral("A")), Currency(400));
    grd->model()->setData(grd->model()->index(0, colA), QStringLiteral("tres"));   // not a number: the old value
    EXPECT_EQ(CDbl(r->DeliveryLinesTable->at(0, colA)), 3);

    messages.shown.clear();
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt();
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown.front().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt(), antes + 1);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = 1"),
                          {pedido})),
              Currency(3));
    // Cleared for the next note.
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_TRUE(control<QWidget>(w, "Frame1")->isEnabled());
    EXPECT_EQ(w.remito()->getProductosCount(), 0);
}

TEST_F(VentanaRemitos, SavingWithoutLinesIsRefused)
{
    frmVentasRemitoVentas w;
    w.show();
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTransporte"), 2);
    MainFunctions().setComboBox(control<QComboBox>(w, "cboVendedor"), 1);
    w.cmdGuardar_Click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe ingresar un artículo al remito"));
}

TEST_F(VentanaRemitos, NumberingProposesFirstAndStoresOnTheSecondPress)
{
    orden();
    exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, tpfTipoFacturaId, sucSucursalId) "
                        "VALUES (CURDATE(), 1, ?, 1, 1)"),
         {kCliente});
    const int remito = scalar(QStringLiteral("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa")).toInt();
    frmVentasSetNroRemito w;
    w.setProperty("tpfTipoFacturaId", 1);
    w.setProperty("intFacID", remito);
    w.show();
    EXPECT_EQ(MainFunctions().GetCboValor(control<QComboBox>(w, "cboPuntoVta")), 31);
    EXPECT_EQ(w.tipoPuntoVenta(), 1);
    auto* nro = control<QLineEdit>(w, "txtNro");
    EXPECT_EQ(nro->text(), QStringLiteral("0"));
    const qint64 esperado = scalar(QStringLiteral("SELECT IFNULL(MAX(rmvNroFactura), 0) + 1 FROM vel_remitoventa WHERE pvtPuntoVentaId = 31")).toLongLong();
    w.Command2_Click();
    EXPECT_EQ(nro->text(), QStringLiteral("%1").arg(esperado, 8, 10, QLatin1Char('0')));
    EXPECT_FALSE(w.bolImprime());
    nro->setText(QStringLiteral("abc"));                              // not a number: refused, nothing stored
    w.Command2_Click();
    EXPECT_FALSE(w.bolImprime());
    nro->setText(QStringLiteral("%1").arg(esperado, 8, 10, QLatin1Char('0')));
    w.Command2_Click();
    EXPECT_TRUE(w.bolImprime());
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvNroFactura FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {remito}).toLongLong(), esperado);
}

TEST_F(VentanaRemitos, PackageTypesAreAddedAndTheDialogStaysReady)
{
    frmVentasCargarBultoRemito w;
    w.show();
    auto* descrip = control<QLineEdit>(w, "bulDescrip");
    descrip->setText(QStringLiteral("   "));
    EXPECT_FALSE(w.cmdGuardar_Click());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo DESCRIPCIÓN es obligatorio"));
    descrip->setText(QStringLiteral("CAJÓN \"GRANDE\""));
    EXPECT_TRUE(w.cmdGuardar_Click());
    EXPECT_TRUE(descrip->text().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_bultos WHERE bulDescrip = ?"), {QStringLiteral("CAJÓN \"GRANDE\"")}).toInt(), 1);
}
