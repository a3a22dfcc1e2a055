// "Facturar Nota de Pedido"'s "Cant. de Bultos" typed as a clerk types it: a refused "2,5" leaves the
// box showing 2, which is what "Guardar" stores, and the next entry typed over it is judged afresh.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/frmVentasRemitoVentas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kCliente = 52;

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

template <class T> T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void asentar()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class BultosTecleados : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int usuario = TestDb::createLogin(QStringLiteral("qvt_bultos"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        CurrentSession().usuUsuarioId = usuario;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 4)"), {usuario, usuario});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'FERRETERIA SUR', 1, 80, 1, 1, 2, 1, 1, 3)"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (32, 8, 'REMITOS', 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                            "VALUES (?, 1, 0, 32)"),
             {usuario});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_bultos"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        SessionSettings().BOOL_AUTORIZACION = false;
    }
    // A pending order of the customer, 4 x 100 of product 1, loaded into the window under type A.
    void cargarPedido(frmVentasRemitoVentas& w)
    {
        exec(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea) "
                            "VALUES (?, 1, CURDATE(), 1, 1)"),
             {kCliente});
        const int pedido = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
        exec(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, "
                            "rovPRECIODTOBONIVA, rovPRECIOUIVA) VALUES (?, 1, 4, 100, 100, 121)"),
             {pedido});
        control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(kCliente));
        w.txtCodigoCli_LostFocus();
        w.Command2_Click();
        auto* pedidos = control<QListWidget>(w, "lstPedidos");
        for (int k = 0; k < pedidos->count(); ++k)
            pedidos->item(k)->setCheckState(pedidos->item(k)->data(Qt::UserRole).toInt() == pedido ? Qt::Checked : Qt::Unchecked);
        MainFunctions().setComboBox(control<QComboBox>(w, "cboTipoDoc"), 1);
        w.Command4_Click();
    }
    qvtest::MessageRecorder messages;
};

// "2,5" typed key by key (the keys behind the refused comma go to its message): the box shows the 2
// typed before the comma, and "Guardar" takes it as shown, never refusing it again. The clerk's
// next entry, select-all and keys or Backspace and keys, is judged afresh: "Guardar" says only
// what it stored, and the note stores it.
TEST_F(BultosTecleados, ARefusedCountIsForgottenByTheNextEntry)
{
    const struct {
        const char* how;
        std::function<void(QLineEdit*)> next;
        int stored;
    } casos[] = {
        {"select-all and 4", [](QLineEdit* b) { b->selectAll(); QTest::keyClicks(b, QStringLiteral("4")); }, 4},
        {"Backspace and 3",
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_End);
             QTest::keyClick(b, Qt::Key_Backspace);
             QTest::keyClicks(b, QStringLiteral("3"));
         },
         3},
        {"nothing: the 2 it shows", [](QLineEdit*) {}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.how);
        frmVentasRemitoVentas w;
        w.show();
        cargarPedido(w);
        ASSERT_EQ(w.remito()->getProductosCount(), 1);
        auto* bultos = control<QLineEdit>(w, "txtBultos");
        ASSERT_EQ(bultos->text(), QStringLiteral("0"));
        QApplication::setActiveWindow(&w);
        bultos->setFocus(Qt::TabFocusReason);
        asentar();
        bultos->selectAll();
        messages.shown.clear();
        for (QChar k : QStringLiteral("2,5")) {
            QTest::keyClicks(bultos, QString(k));
            if (!messages.shown.empty()) break;
        }
        asentar();
        EXPECT_EQ(messages.said(), "Bultos: ingrese un número entero");
        EXPECT_EQ(bultos->text(), QStringLiteral("2"));
        c.next(bultos);
        messages.shown.clear();
        const int facturas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt();
        QTest::mouseClick(control<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        asentar();
        ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Se guardó la factura con su remito"))) << messages.said();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), facturas + 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT rmvCantidadBultos FROM vel_remitoventa WHERE fvtFacturaVentaId = "
                                        "(SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa)")).toInt(),
                  c.stored);
    }
}

} // namespace
