// A clerk's stockpile sale without invoice, from the menu through its window: the header's
// salesman on the sale and on its internal debit note, the price list and the unit cost stored,
// the sale counted once in the sales of the period and in the debt at a date, and its delivery
// loaded in "Remito de Acopio" without a raw error.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "sales/stockpile/StockpileWindows.h"
#include "shell/MenuDispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
constexpr int kCliente = 71, kVendedor = 72;

template <class T> T* control(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
void escribir(QWidget* w, const char* box, const QString& t)
{
    auto* le = control<QLineEdit>(w, box);
    le->setText(t);
    emit le->editingFinished();
}

// The customer's receipt applied whole (18.150) in the first row of the receipts grid, then
// "Guardar Acopio".
void aplicarReciboYGuardar(QWidget* w)
{
    auto* m = control<QTableView>(w, "DataGrid1")->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("APLICAR")) m->setData(m->index(0, c), QStringLiteral("18150"));
    QApplication::processEvents();
    control<QPushButton>(w, "cmdGuardarAcopio")->click();
}

class SemanaAcopio : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        const int usuario = TestDb::createLogin(QStringLiteral("qvt_acos"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_acos"), QStringLiteral("clave"));
        saved = SessionSettings();
        CurrentSession().usuUsuarioId = usuario;
        CurrentUser().usuUsuarioId = usuario;
        CurrentUser().usuVendedor = 1;
        CurrentUser().usuDeposito = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().MaxInvoiceLines = 20;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1)"), {usuario});
        exec(QStringLiteral("INSERT INTO vel_vendedores (venVendedorId, venNombre) VALUES (?, 'JUAN PEREZ')"), {kVendedor});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'CORRALON SUR', 1, 80, ?, 1, 2, 1, 1, 2)"),
             {kCliente, kVendedor});
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 1500, 0) "
                            "ON DUPLICATE KEY UPDATE crpPrecio = 1500"));
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 1000 WHERE prdProductoId = 1"));
        // What the customer paid beforehand: the stockpile sale applies it.
        exec(QStringLiteral("INSERT INTO vel_recibo (cliClienteId, recFecha, tpfTipoFacturaId, recMonto, recMontoCancelado, sucSucursalId) "
                            "VALUES (?, CURDATE(), 1, 18150, 0, 1)"),
             {kCliente});
        WindowRegistry::instance().clear();
        registerStockpileWindows();
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        SessionSettings() = saved;
    }
    SessionSettingsType saved;
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(SemanaAcopio, SaleWithoutInvoiceKeepsItsSalesmanAndCountsOnce)
{
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        escribir(w, "txtCodigo", QString::number(kCliente));
        EXPECT_EQ(MainFunctions().GetCboValor(control<QComboBox>(w, "cboVendedor")), kVendedor);
        MainFunctions().setComboBox(control<QComboBox>(w, "cboTipoDoc"), 1);
        control<QPushButton>(w, "Command2")->click();
        escribir(w, "txtCod", QStringLiteral("ZZ1"));
        escribir(w, "txtCant", QStringLiteral("10"));
        control<QPushButton>(w, "cmdAgrContac")->click();
        aplicarReciboYGuardar(w);
    });
    ExecuteMenuCode(QStringLiteral("mnVentasAcopioSinFactura"));
    ASSERT_FALSE(messages.shown.empty());
    const int venta = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa WHERE fvtTipoAcopio = 4")).toInt();
    ASSERT_GT(venta, 0);
    // The save says what it stored: the sale's number, as the stockpile list names it, and its amount.
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Se ha guardado el acopio sin número (id %1) por $ 18.150,00").arg(venta));
    EXPECT_EQ(scalar(QStringLiteral("SELECT venVendedorId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {venta}).toInt(), kVendedor);
    EXPECT_EQ(scalar(QStringLiteral("SELECT n.venVendedorId FROM vel_notadebitoventa n JOIN vel_facturaventa f "
                                    "ON f.ndvNotaDebitoId = n.ndvNotaDebitoId WHERE f.fvtFacturaVentaId = ?"),
                     {venta})
                  .toInt(),
              kVendedor);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtListaPreciosId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {venta}).toInt(), 1);
    // The unit cost, whatever the quantity.
    EXPECT_EQ(scalar(QStringLiteral("SELECT rfvPrecioCosto FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {venta}).toDouble(),
              1000.0);

    // Sales of the period: the sale once (not again as its internal note); the debt at today: the
    // note owed, the receipt paid it, nothing left.
    CallProcedureExecute(QStringLiteral("setReporteVentaVenta"), {QStringLiteral("s1"), QDate::currentDate(), QDate::currentDate()});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_rptventaventa WHERE rptSesion = 's1'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Total) FROM vel_rptventaventa WHERE rptSesion = 's1'")).toDouble(), 18150.0);
    CallProcedureExecute(QStringLiteral("setVentasTablaTmpInformeDeudaAFecha"), {QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_rptdeudaafecha WHERE rdaLado = 'V' AND rdaEntidadId = ?"), {kCliente}).toInt(), 0);
    // The receipt paid the internal note: "Nuevo Cobro" does not offer it for collecting again, and
    // the customer owes nothing in the debt per customer.
    Recordset pendientes = CallProcedureRecordset(QStringLiteral("getCuotasPendientesCobro"), {kCliente, 1});
    int notas = 0;
    for (; !pendientes.eof(); pendientes.MoveNext())
        if (pendientes.value(QStringLiteral("Tipo")).toString() == QLatin1String("ND")) ++notas;
    EXPECT_EQ(notas, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM view_ventas_deuda_total_por_cliente WHERE cliClienteId = ?"), {kCliente}).toInt(), 0);

    // "Remito de Acopio": the customer's stockpiles are listed and the sale loads for delivery.
    messages.shown.clear();
    int filas = -1;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        escribir(w, "txtCodigo", QString::number(kCliente));
        control<QPushButton>(w, "Command2")->click();
        auto* lista = control<QComboBox>(w, "cboAcopios");
        EXPECT_GT(lista->count(), 0) << "the stockpile list is filled";
        lista->setCurrentIndex(lista->findData(venta));
        EXPECT_GE(lista->currentIndex(), 0);
        for (const char* c : {"cboDeposito", "cboTransporte", "cboVendedor"}) {
            auto* cbo = control<QComboBox>(w, c);
            if (cbo->currentIndex() < 0 && cbo->count() > 0) cbo->setCurrentIndex(0);
        }
        control<QPushButton>(w, "Command4")->click();
        if (auto* g = w->findChild<QTableView*>(QStringLiteral("grdProductos"))) filas = g->model() ? g->model()->rowCount() : -1;
    });
    ExecuteMenuCode(QStringLiteral("mnVentasRemitoVentaFacAcopio"));
    for (const auto& m : messages.shown) EXPECT_FALSE(m.text.contains(QLatin1String("Null"))) << m.text.toStdString();
    EXPECT_EQ(filas, 1);
}

// The clerk's line is what the boxes hold when "Agregar" is pressed: a quantity refused in words
// adds no line at 0,00, and a valid one typed over it (without leaving the box) goes in as that
// quantity times the price, in the grid and in what the sale stores.
TEST_F(SemanaAcopio, TheLineAddedIsTheQuantityTypedTimesThePrice)
{
    auto teclear = [](QWidget* w, const char* box, const QString& t) {
        auto* le = control<QLineEdit>(w, box);
        le->setFocus();
        le->selectAll();
        QTest::keyClicks(le, t);
    };
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        w->show();
        qvtest::typeIntoBox(control<QLineEdit>(w, "txtCodigo"), QString::number(kCliente));
        MainFunctions().setComboBox(control<QComboBox>(w, "cboTipoDoc"), 1);
        control<QPushButton>(w, "Command2")->click();
        qvtest::typeIntoBox(control<QLineEdit>(w, "txtCod"), QStringLiteral("ZZ1"));
        QAbstractItemModel* lineas = control<QTableView>(w, "grdProductos")->model();
        messages.shown.clear();
        qvtest::typeIntoBox(control<QLineEdit>(w, "txtCant"), QStringLiteral("2,5"));  // sold in whole units
        EXPECT_FALSE(messages.shown.empty());
        control<QPushButton>(w, "cmdAgrContac")->click();
        QApplication::processEvents();
        // Nothing added, or the line of what the box holds now: never a line at 0,00.
        for (int r = 0; r < lineas->rowCount(); ++r)
            for (int c = 0; c < lineas->columnCount(); ++c)
                if (lineas->headerData(c, Qt::Horizontal).toString().contains(QLatin1String("Total")))
                    EXPECT_NE(lineas->index(r, c).data().toString(), QStringLiteral("0,00"));
        for (int r = lineas->rowCount(); r > 0; --r) {
            control<QTableView>(w, "grdProductos")->setCurrentIndex(lineas->index(0, 0));
            QTest::keyClick(control<QTableView>(w, "grdProductos"), Qt::Key_Delete);
        }
        ASSERT_EQ(lineas->rowCount(), 0);

        qvtest::typeIntoBox(control<QLineEdit>(w, "txtCod"), QStringLiteral("ZZ1"));
        qvtest::typeIntoBox(control<QLineEdit>(w, "txtCant"), QStringLiteral("2,5"));
        teclear(w, "txtCant", QStringLiteral("3"));  // "Agregar" pressed with the focus still in the box
        control<QPushButton>(w, "cmdAgrContac")->click();
        QApplication::processEvents();
        ASSERT_EQ(lineas->rowCount(), 1);
        aplicarReciboYGuardar(w);
    });
    ExecuteMenuCode(QStringLiteral("mnVentasAcopioSinFactura"));
    const int venta = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa WHERE fvtTipoAcopio = 4")).toInt();
    ASSERT_GT(venta, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rfvCantidad FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {venta}).toDouble(), 3.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rfvSubTotal FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {venta}).toDouble(), 4500.0);
    EXPECT_GT(scalar(QStringLiteral("SELECT rfvTotal FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {venta}).toDouble(), 4500.0);
}
