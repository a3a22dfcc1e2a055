// The stockpile windows offscreen, through their controls: the checks of the delivery note in
// their order, the grids' refusals (a closed stockpile's line bound, a negative quantity, a
// return above the note, a delivery above the invoice), and the sale without invoice's header
// and applied-amount checks.
#include "BoxTyping.h"
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "Relay.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "login/clsUsuario.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/stockpile/clsAppVentasAcopio.h"
#include "sales/stockpile/frmVentasAcopioDevolucion.h"
#include "sales/stockpile/frmVentasAcopioVentas.h"
#include "sales/stockpile/frmVentasCargarAcopio.h"
#include "sales/stockpile/frmVentasRemitoFactura.h"
#include "sales/stockpile/StockpileWindows.h"
#include "shell/MenuDispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
constexpr int kCliente = 61;

template <class T> T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

int venta(int kind, bool debe)
{
    exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtListaPreciosId, fvtTotal, fvtTipo, "
                        "fvtTipoAcopio, sucSucursalId) VALUES (?, CURDATE(), 1, 1, 1000, 1, ?, 1)"),
         {kCliente, kind});
    const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    exec(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvPRECIODTOBONIVA, rfvTotal, "
                        "rfvRemitidos, rfvAcopio) VALUES (?, 1, 10, 100, 1000, 4, ?)"),
         {id, kind >= 3 ? 1 : 0});
    exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto, cuvPagado) "
                        "VALUES (?, 1, CURDATE(), 1000, ?)"),
         {id, debe ? 0 : 1000});
    return id;
}

// A delivery note of 3 units of the stockpile sale `id`, stored through the object.
int notaDeTres(int id)
{
    clsAppVentasAcopio o;
    o.IniciaGrillaProductosPrevia(nullptr, false);
    o.setRemitoAcopio(id);
    o.setCantidadRenglon(0, QStringLiteral("Remito"), C("3"));
    Currency valor;
    return o.addRemitoAcopio(kCliente, 16, QString(), Currency(), valor, 1, 1, 0, 1, id, 2, 1, 1);
}

// "Remito de Acopio" with the customer typed, its sales listed and sale `venta` loaded.
void cargarVenta(frmVentasAcopioVentas& w, int venta)
{
    w.show();
    auto* codigo = control<QLineEdit>(w, "txtCodigo");
    codigo->setText(QString::number(kCliente));
    emit codigo->editingFinished();
    control<QPushButton>(w, "Command2")->click();
    MainFunctions().setComboBox(control<QComboBox>(w, "cboAcopios"), venta);
    for (const char* c : {"cboDeposito", "cboTransporte", "cboVendedor"}) MainFunctions().setComboBox(control<QComboBox>(w, c), 1);
    control<QPushButton>(w, "Command4")->click();
}

void setCelda(QTableView* grd, const Recordset& rs, int row, const QString& field, const QString& value)
{
    grd->model()->setData(grd->model()->index(row, rs.fieldIndex(field)), value);
    QApplication::processEvents();
}

class VentanasAcopio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int usuario = TestDb::createLogin(QStringLiteral("qvt_acow"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        CurrentSession().usuUsuarioId = usuario;
        CurrentUser().usuUsuarioId = usuario;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 4)"), {usuario, usuario});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'FERRETERIA OESTE', 1, 80, 1, 1, 2, 1, 1, 3)"),
             {kCliente});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_acow"), QStringLiteral("clave"));
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().MaxInvoiceLines = 20;
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100) "
                            "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(VentanasAcopio, DeliveryNoteChecksInOrderAndTheClosedStockpileLineBound)
{
    const int debe = venta(1, true);
    const int paga = venta(1, false);
    frmVentasAcopioVentas w;
    w.show();
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo ACOPIO es obligatorio"));

    auto* codigo = control<QLineEdit>(w, "txtCodigo");
    codigo->setText(QString::number(kCliente));
    emit codigo->editingFinished();
    EXPECT_EQ(w.getClienteID(), kCliente);
    EXPECT_EQ(control<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("FERRETERIA OESTE"));
    control<QPushButton>(w, "Command2")->click();
    auto* acopios = control<QComboBox>(w, "cboAcopios");
    ASSERT_EQ(acopios->count(), 2);

    // The load's checks: the sale (the first listed is chosen; the clerk may leave none), the
    // warehouse, then a sale still owed.
    EXPECT_EQ(acopios->currentIndex(), 0);
    acopios->setCurrentIndex(-1);
    control<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo ACOPIO es obligatorio"));
    MainFunctions().setComboBox(acopios, debe);
    control<QComboBox>(w, "cboDeposito")->setCurrentIndex(-1);
    control<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo DEPÓSITO es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboDeposito"), 1);
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTransporte"), 1);
    MainFunctions().setComboBox(control<QComboBox>(w, "cboVendedor"), 1);
    control<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("EL ACOPIO AUN NO FUE CANCELADO"));
    EXPECT_TRUE(control<QWidget>(w, "fraCliente")->isEnabled());

    MainFunctions().setComboBox(acopios, paga);
    control<QPushButton>(w, "Command4")->click();
    EXPECT_FALSE(control<QWidget>(w, "fraCliente")->isEnabled());
    EXPECT_FALSE(control<QWidget>(w, "txtCod")->isEnabled()); // kind 1: no lines by hand
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe ingresar un artículo al remito"));

    // Line 10 sold, 4 delivered: 3 passes, then 7 is refused and the cell keeps its 3 (and the
    // amounts theirs), a negative is refused, 6 passes.
    auto* grd = control<QTableView>(w, "grdProductos");
    const Recordset& rs = *w.acopio()->rsProductos;
    setCelda(grd, rs, 0, QStringLiteral("Remito"), QStringLiteral("3"));
    EXPECT_EQ(control<QLineEdit>(w, "txtRemitidoActual")->text(), QStringLiteral("300,00"));
    setCelda(grd, rs, 0, QStringLiteral("Remito"), QStringLiteral("7"));
    QApplication::processEvents();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede ingresar una cantidad mayor a la ingresada en el acopio"));
    EXPECT_EQ(CCur(rs.at(0, rs.fieldIndex(QStringLiteral("Remito")))), C("3"));
    EXPECT_EQ(control<QLineEdit>(w, "txtRemitidoActual")->text(), QStringLiteral("300,00"));
    setCelda(grd, rs, 0, QStringLiteral("Remito"), QStringLiteral("-1"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La cantidad no puede ser negativa"));
    setCelda(grd, rs, 0, QStringLiteral("Remito"), QStringLiteral("6"));
    EXPECT_EQ(control<QLineEdit>(w, "txtRemitidoActual")->text(), QStringLiteral("600,00"));
    EXPECT_EQ(control<QLineEdit>(w, "txtSaldo")->text(), QStringLiteral("400,00"));
    // The amounts show grouped, as every amount.
    EXPECT_EQ(control<QLineEdit>(w, "txtTotalTOTAL")->text(), QStringLiteral("1.000,00"));
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_GT(w.intRemitoId, 0);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Se ha guardado el remito sin número (id %1) por $ 600,00").arg(w.intRemitoId));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 1"))), C("94"));
    EXPECT_TRUE(control<QWidget>(w, "fraCliente")->isEnabled()); // a new note starts

    // Mode 2 shows the stored note without a way to store it again.
    frmVentasAcopioVentas ver;
    ver.vAccion = 2;
    ver.intRemitoId = w.intRemitoId;
    ver.show();
    EXPECT_FALSE(control<QPushButton>(ver, "cmdGuardar")->isVisible());
    EXPECT_FALSE(control<QPushButton>(ver, "cmdEliminar")->isVisible());
    EXPECT_EQ(CCur(ver.acopio()->rsProductos->at(0, ver.acopio()->rsProductos->fieldIndex(QStringLiteral("Remito")))), C("6"));
}

TEST_F(VentanasAcopio, ReturnGridRefusesMoreThanTheNoteDelivered)
{
    const int nota = notaDeTres(venta(2, false));
    ASSERT_GT(nota, 0);

    frmVentasAcopioDevolucion w;
    w.show();
    control<QPushButton>(w, "Command5")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Seleccione un cliente"));
    auto* codigo = control<QLineEdit>(w, "txtCodigo");
    codigo->setText(QString::number(kCliente));
    emit codigo->editingFinished();
    w.elegirRemito(nota);
    EXPECT_EQ(control<QLabel>(w, "lbFactura")->text().left(9), QStringLiteral("FACTURA: "));
    auto* grd = control<QTableView>(w, "grdProductos");
    const Recordset& rs = *w.acopio()->rsProductos;
    ASSERT_EQ(rs.RecordCount(), 1);
    setCelda(grd, rs, 0, QStringLiteral("Devolución"), QStringLiteral("4"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede devolver una cantidad superior a la del remito"));
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe ingresar un artículo a la devolución"));
    setCelda(grd, rs, 0, QStringLiteral("Devolución"), QStringLiteral("2"));
    EXPECT_EQ(control<QLineEdit>(w, "txtRemitidoActual")->text(), QStringLiteral("-200,00"));
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Se ha guardado la devolución sin número (id %1)").arg(w.intRemitoId));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 1"))), C("99"));
}

// The return's "Cargar" with the note confirmed and no product chosen says so, and adds nothing.
TEST_F(VentanasAcopio, TheReturnsLoadWithNoProductSaysSo)
{
    const int nota = notaDeTres(venta(2, false));
    ASSERT_GT(nota, 0);
    frmVentasAcopioDevolucion w;
    w.show();
    qvtest::typeIntoBox(control<QLineEdit>(w, "txtCodigo"), QString::number(kCliente));
    w.elegirRemito(nota);
    control<QPushButton>(w, "Command4")->click();
    auto* cargar = control<QPushButton>(w, "Command3");
    ASSERT_TRUE(cargar->isEnabled()) << messages.said();
    const int lineas = w.acopio()->rsProductos->RecordCount();
    messages.shown.clear();
    QTest::mouseClick(cargar, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe seleccionar un producto"));
    EXPECT_EQ(w.acopio()->rsProductos->RecordCount(), lineas);
}

TEST_F(VentanasAcopio, DeliveryAgainstAnInvoiceAsksForTheInvoiceAndBoundsTheLine)
{
    frmVentasRemitoFactura w;
    w.show();
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Seleccione una factura"));
    control<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Seleccione una factura"));
    // An ordinary invoice of 10 units, 4 delivered.
    const int id = venta(0, false);
    w.elegirFactura(id);
    EXPECT_EQ(w.getClienteID(), kCliente);
    control<QComboBox>(w, "cboTransporte")->setCurrentIndex(-1);
    control<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo TRANSPORTE es obligatorio"));
    MainFunctions().setComboBox(control<QComboBox>(w, "cboTransporte"), 1);
    control<QPushButton>(w, "Command4")->click();
    EXPECT_FALSE(control<QWidget>(w, "Frame1")->isEnabled());
    auto* grd = control<QTableView>(w, "grdProductos");
    const Recordset& rs = *w.acopio()->rsProductos;
    ASSERT_EQ(rs.RecordCount(), 1);
    setCelda(grd, rs, 0, QStringLiteral("Remito"), QStringLiteral("7"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede remitir mas de lo disponible"));
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe ingresar un artículo al remito"));
    setCelda(grd, rs, 0, QStringLiteral("Remito"), QStringLiteral("6"));
    control<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Se ha guardado el remito sin número (id %1)").arg(w.intRemitoId));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rfvRemitidos FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id})), C("10"));
}

// A customer stored without a salesman or a price list is taken without an error.
TEST_F(VentanasAcopio, ACustomerWithoutSalesmanOrListIsTakenWithoutAnError)
{
    exec(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cliIndentConpradorId, cesClienteEstadoId) "
                        "VALUES ('SIN VENDEDOR NI LISTA', 1, 80, 3)"));
    const int cli = TestDb::scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    frmVentasCargarAcopio w;
    w.show();
    messages.shown.clear();
    auto* codigo = control<QLineEdit>(w, "txtCodigo");
    codigo->setText(QString::number(cli));
    emit codigo->editingFinished();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(control<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("SIN VENDEDOR NI LISTA"));
}

// The stockpile sale's commission and line boxes: a text that is not a number pasted into them
// is refused in words and the box keeps its value; only a box left blank reads 0.
TEST_F(VentanasAcopio, ATextThatIsNotANumberIsRefusedAndTheBoxKeepsItsValue)
{
    frmVentasCargarAcopio w;
    w.show();
    const struct {
        const char* caja;
        const char* texto;
        bool pegado;
    } casos[] = {{"txtCom", "abc", true}, {"txtCom", "-5", true},
                 {"TXTPRECIOU", "abc", true}, {"TXTDTO", "x", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.caja) + " <- " + k.texto + (k.pegado ? " (pegado)" : ""));
        auto* caja = control<QLineEdit>(w, k.caja);
        caja->setText(QStringLiteral("7"));
        messages.shown.clear();
        qvtest::typeIntoBox(caja, QString::fromLatin1(k.texto), k.pegado);
        EXPECT_FALSE(messages.shown.empty());
        EXPECT_EQ(caja->text(), QStringLiteral("7"));
    }
    messages.shown.clear();
    qvtest::typeIntoBox(control<QLineEdit>(w, "txtCom"), QString(), true);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(control<QLineEdit>(w, "txtCom")->text(), QStringLiteral("0"));
}

TEST_F(VentanasAcopio, SaleWithoutInvoiceHeaderAndAppliedAmounts)
{
    exec(QStringLiteral("INSERT INTO vel_recibo (cliClienteId, recFecha, tpfTipoFacturaId, recMonto, recMontoCancelado, sucSucursalId) "
                        "VALUES (?, CURDATE(), 1, 500, 100, 1)"),
         {kCliente});
    frmVentasCargarAcopio w;
    w.show();
    // A sale without invoice prints nothing: its "Guardar e Imprimir" is shown off, never idle.
    EXPECT_TRUE(control<QPushButton>(w, "cmdGuardarAcopioImprimir")->isVisible());
    EXPECT_FALSE(control<QPushButton>(w, "cmdGuardarAcopioImprimir")->isEnabled());
    control<QComboBox>(w, "cboVendedor")->setCurrentIndex(-1);
    control<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo VENDEDOR es obligatorio"));
    auto* codigo = control<QLineEdit>(w, "txtCodigo");
    codigo->setText(QString::number(kCliente));
    emit codigo->editingFinished();
    MainFunctions().setComboBox(control<QComboBox>(w, "cboVendedor"), 1);
    auto* tipo = control<QComboBox>(w, "cboTipoDoc");
    tipo->setCurrentIndex(-1);
    control<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo TIPO FACTURA es obligatorio"));
    ASSERT_GT(tipo->count(), 0);
    MainFunctions().setComboBox(tipo, 1);
    control<QPushButton>(w, "Command2")->click();
    EXPECT_FALSE(control<QWidget>(w, "fraDatosCliente")->isEnabled());
    control<QPushButton>(w, "cmdGuardarAcopio")->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El importe total no puede ser cero"));

    auto* grd = control<QTableView>(w, "DataGrid1");
    const Recordset& rs = *w.factura()->rsCobro;
    ASSERT_EQ(rs.RecordCount(), 1);
    setCelda(grd, rs, 0, QStringLiteral("APLICAR"), QStringLiteral("400,01"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede aplicar más que el saldo disponible"));
    setCelda(grd, rs, 0, QStringLiteral("APLICAR"), QStringLiteral("-5"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El importe a aplicar no puede ser negativo"));
    setCelda(grd, rs, 0, QStringLiteral("APLICAR"), QStringLiteral("400"));
    EXPECT_EQ(control<QLineEdit>(w, "txtImpAcoSinIva")->text(), QStringLiteral("400"));
}

// What a clerk types into the stockpile grids goes through the cells' editors: a letter, a minus
// sign or a text that is not a number is refused with a message and the cell keeps its value; a
// number the line takes is written. "Remito de Acopio", the return, the delivery against an
// invoice and the applied amounts of "Cargar Acopio".
TEST_F(VentanasAcopio, TypedCellsRefuseWhatTheirBoxesRefuseInWords)
{
    struct Caso { const char* typed; bool toma; };
    const auto probar = [&](QTableView* grd, const Recordset& rs, const char* campo, const std::vector<Caso>& casos) {
        const int col = rs.fieldIndex(QString::fromUtf8(campo));
        ASSERT_GE(col, 0) << campo;
        for (const Caso& c : casos) {
            const QModelIndex ix = grd->model()->index(0, col);
            const QVariant antes = ix.data(Qt::EditRole);
            messages.shown.clear();
            ASSERT_TRUE(qvtest::typeIntoCell(grd, ix, QString::fromUtf8(c.typed))) << campo;
            QApplication::processEvents();
            if (c.toma) {
                EXPECT_NE(ix.data(Qt::EditRole), antes) << campo << " \"" << c.typed << "\"";
                continue;
            }
            EXPECT_EQ(ix.data(Qt::EditRole), antes) << campo << " \"" << c.typed << "\"";
            EXPECT_FALSE(messages.shown.empty()) << campo << " \"" << c.typed << "\" refused without a word";
        }
    };
    // Product 1 is sold in whole units: half a unit is refused as its quantity boxes refuse it.
    const std::vector<Caso> cantidades = {{"2a", false}, {"-2", false}, {"1,2,3", false}, {"2,5", false}, {"2.5", false}, {"2", true}};

    const int paga = venta(1, false);
    {
        frmVentasAcopioVentas w;
        cargarVenta(w, paga);
        ASSERT_EQ(w.acopio()->rsProductos->RecordCount(), 1);
        probar(control<QTableView>(w, "grdProductos"), *w.acopio()->rsProductos, "Remito", cantidades);
        EXPECT_EQ(control<QLineEdit>(w, "txtRemitidoActual")->text(), QStringLiteral("200,00"));
        // Amounts in the amount format.
        const Recordset& rs = *w.acopio()->rsProductos;
        QAbstractItemModel* m = control<QTableView>(w, "grdProductos")->model();
        for (const char* f : {"Precio", "Total", "Imp. Remito"})
            EXPECT_TRUE(m->index(0, rs.fieldIndex(QString::fromUtf8(f))).data().toString().contains(QLatin1Char(','))) << f;
        EXPECT_EQ(m->index(0, rs.fieldIndex(QStringLiteral("Precio"))).data().toString(), QStringLiteral("100,00"));
    }
    {
        // A product sold by length takes a fraction.
        exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
        frmVentasAcopioVentas w;
        cargarVenta(w, paga);
        ASSERT_EQ(w.acopio()->rsProductos->RecordCount(), 1);
        probar(control<QTableView>(w, "grdProductos"), *w.acopio()->rsProductos, "Remito", {{"2,5", true}});
        EXPECT_EQ(control<QLineEdit>(w, "txtRemitidoActual")->text(), QStringLiteral("250,00"));
        exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));
    }
    {
        const int nota = notaDeTres(venta(2, false));
        ASSERT_GT(nota, 0);
        frmVentasAcopioDevolucion w;
        w.show();
        auto* codigo = control<QLineEdit>(w, "txtCodigo");
        codigo->setText(QString::number(kCliente));
        emit codigo->editingFinished();
        w.elegirRemito(nota);
        ASSERT_EQ(w.acopio()->rsProductos->RecordCount(), 1);
        probar(control<QTableView>(w, "grdProductos"), *w.acopio()->rsProductos, "Devolución", cantidades);
    }
    {
        frmVentasRemitoFactura w;
        w.show();
        w.elegirFactura(venta(0, false));
        MainFunctions().setComboBox(control<QComboBox>(w, "cboTransporte"), 1);
        control<QPushButton>(w, "Command4")->click();
        ASSERT_EQ(w.acopio()->rsProductos->RecordCount(), 1);
        probar(control<QTableView>(w, "grdProductos"), *w.acopio()->rsProductos, "Remito", cantidades);
    }
    {
        exec(QStringLiteral("INSERT INTO vel_recibo (cliClienteId, recFecha, tpfTipoFacturaId, recMonto, recMontoCancelado, sucSucursalId) "
                            "VALUES (?, CURDATE(), 1, 500, 100, 1)"),
             {kCliente});
        frmVentasCargarAcopio w;
        w.show();
        auto* codigo = control<QLineEdit>(w, "txtCodigo");
        codigo->setText(QString::number(kCliente));
        emit codigo->editingFinished();
        MainFunctions().setComboBox(control<QComboBox>(w, "cboVendedor"), 1);
        MainFunctions().setComboBox(control<QComboBox>(w, "cboTipoDoc"), 1);
        control<QPushButton>(w, "Command2")->click();
        ASSERT_GE(w.factura()->rsCobro->RecordCount(), 1);
        probar(control<QTableView>(w, "DataGrid1"), *w.factura()->rsCobro, "APLICAR",
               {{"2a", false}, {"-5", false}, {"4OO", false}, {"100", true}});
    }
}

// The product row: a barcode found goes on to the quantity, one that matches nothing is typed
// again; without a chosen list a click prices the product 0 and a double click keeps its own
// price; the code box takes a code's characters and Escape goes to Guardar.
TEST_F(VentanasAcopio, TheProductRowMovesOnFromTheBarcodeAndKeepsTheOwnPriceOnADoubleClick)
{
    exec(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdBarcode, prdPrecio, eprEstadoProductoId) "
                        "VALUES ('AC', 31, 'CEMENTO 50 KG', '7790000000031', 80, 1)"));
    const int prod = scalar(QStringLiteral("SELECT MAX(prdProductoId) FROM vel_productos")).toInt();
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (1, ?, 100)"), {prod});
    frmVentasAcopioVentas w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.handlerProductos(true);
    // The row as a kind-2 sale leaves it: its frames enabled.
    for (QWidget* p = control<QLineEdit>(w, "txtCod"); p; p = p->parentWidget()) p->setEnabled(true);
    auto* barra = control<QLineEdit>(w, "txtBarCode");
    auto* precio = control<QLineEdit>(w, "TXTPRECIOU");
    auto* lista = control<QComboBox>(w, "cboLista");
    auto salirDeBarra = [&](const char* codigo) {
        barra->setFocus();
        barra->setText(QString::fromLatin1(codigo));
        emit barra->editingFinished();
    };
    salirDeBarra("0000000000000");
    EXPECT_EQ(w.getProductoId(), -1);
    EXPECT_TRUE(barra->hasFocus());
    MainFunctions().setComboBox(lista, 1);
    salirDeBarra("7790000000031");
    EXPECT_EQ(w.getProductoId(), prod);
    EXPECT_TRUE(control<QLineEdit>(w, "TXTCANT")->hasFocus());
    EXPECT_EQ(CCur(precio->text()), C("100"));

    // Without a list: a click gives 0, a double click the product's own 80.
    lista->setCurrentIndex(-1);
    auto* productos = control<QListWidget>(w, "cboProd");
    productos->clear();
    auto* it = new QListWidgetItem(QStringLiteral("CEMENTO 50 KG"), productos);
    it->setData(Qt::UserRole, prod);
    emit productos->itemClicked(it);
    EXPECT_EQ(CCur(precio->text()), C("0"));
    emit productos->itemDoubleClicked(it);
    EXPECT_EQ(CCur(precio->text()), C("80"));
    EXPECT_EQ(w.getProductoId(), prod);

    auto* cod = control<QLineEdit>(w, "txtCod");
    cod->setFocus();
    cod->clear();
    for (const char* t : {"A", "c", "3", "-", ".", "^"}) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(cod, &k);
    }
    EXPECT_EQ(cod->text(), QStringLiteral("Ac3^"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(cod, &esc);
    EXPECT_TRUE(control<QPushButton>(w, "cmdGuardar")->hasFocus());
}

// "Remito de Acopio" shows today's date as the note's, takes the customer's salesman and, once
// the customer's stockpile sales are listed, has the first one chosen.
TEST_F(VentanasAcopio, TheDeliveryTakesTheCustomersSalesmanAndChoosesTheFirstSale)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_vendedores (venVendedorId, venNombre) VALUES (2, 'VENDEDOR DOS')"));
    exec(QStringLiteral("UPDATE vel_clientes SET venVendedorId = 2 WHERE cliClienteId = ?"), {kCliente});
    const int paga = venta(1, false);
    frmVentasAcopioVentas w;
    w.show();
    // The note is dated today: the date is shown, takes no focus and no keys.
    auto* fecha = control<QLineEdit>(w, "txtFecha");
    EXPECT_EQ(fecha->text(), formatDate(QDate::currentDate()));
    EXPECT_TRUE(fecha->isReadOnly());
    EXPECT_EQ(fecha->focusPolicy(), Qt::NoFocus);
    auto* codigo = control<QLineEdit>(w, "txtCodigo");
    codigo->setText(QString::number(kCliente));
    emit codigo->editingFinished();
    EXPECT_EQ(control<QComboBox>(w, "cboVendedor")->currentData().toInt(), 2);
    control<QPushButton>(w, "Command2")->click();
    auto* acopios = control<QComboBox>(w, "cboAcopios");
    ASSERT_GT(acopios->count(), 0);
    EXPECT_EQ(acopios->currentIndex(), 0);
    EXPECT_GE(acopios->findData(paga), 0);
    exec(QStringLiteral("UPDATE vel_clientes SET venVendedorId = 1 WHERE cliClienteId = ?"), {kCliente});
}

// A kind-4 delivery typed into "Remito de Acopio" for a customer subject to IIBB perception at
// 3 %: the invoice it issues charges 3 % of its net, as the invoice window charges it, and that
// perception stays owed on the invoice.
TEST_F(VentanasAcopio, AKindFourDeliveryInvoiceChargesTheCustomersPerception)
{
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
    SessionSettings().MONTO_MIN_PERCEP = C("100");
    frmVentasAcopioVentas w;
    cargarVenta(w, venta(4, false));
    ASSERT_EQ(w.acopio()->rsProductos->RecordCount(), 1);
    QTableView* grd = control<QTableView>(w, "grdProductos");
    ASSERT_TRUE(qvtest::typeIntoCell(grd, grd->model()->index(0, w.acopio()->rsProductos->fieldIndex(QStringLiteral("Remito"))),
                                     QStringLiteral("6")));
    QApplication::processEvents();
    control<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_GT(w.intRemitoId, 0) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    const int factura = scalar(QStringLiteral("SELECT rmvFacturaGeneradaId FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"),
                               {w.intRemitoId}).toInt();
    ASSERT_GT(factura, 0);
    auto f = [&](const char* c) {
        return CCur(scalar(QStringLiteral("SELECT %1 FROM vel_facturaventa WHERE fvtFacturaVentaId = ?").arg(QLatin1String(c)), {factura}));
    };
    EXPECT_GT(f("fvtPercepImporte"), Currency());
    EXPECT_EQ(f("fvtPercepImporte"), Currency::fromDouble(roundAmount(f("fvtSubTotal").toDouble() * 0.03, 2)));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(cuvMonto - cuvPagado) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {factura})),
              f("fvtPercepImporte"));
    // The save says what the delivery stored and the perception its invoice left owed.
    EXPECT_TRUE(messages.shown.back().text.endsWith(
        QStringLiteral("; su factura cobra la percepción IIBB de $ %1, que queda adeudada").arg(formatNumber(f("fvtPercepImporte"), 2))))
        << messages.shown.back().text.toStdString();
    SessionSettings().MONTO_MIN_PERCEP = Currency();
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
}

// The network dies right after a stockpile note's save answered, as the window reads the stored
// note's number back: each note is stored once, the window has already let it go and says it was
// stored; Guardar pressed again stores nothing more.
TEST_F(VentanasAcopio, ANoteStoredAsTheNetworkDiesIsStoredOnce)
{
    ASSERT_GT(TestDb::port(), 0);
    qvtest::Relay red(TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_acow"), QStringLiteral("clave"));
    struct Caso {
        const char* nombre;
        std::function<QWidget*()> preparar; // the window, its note ready to be stored
        std::function<int(QWidget*)> id;
        std::function<QString(int)> guardado;
    };
    const Caso casos[] = {
        {"Remito de Acopio",
         [&]() -> QWidget* {
             auto* w = new frmVentasAcopioVentas;
             cargarVenta(*w, venta(1, false));
             setCelda(control<QTableView>(*w, "grdProductos"), *w->acopio()->rsProductos, 0, QStringLiteral("Remito"), QStringLiteral("6"));
             return w;
         },
         [](QWidget* w) { return static_cast<frmVentasAcopioVentas*>(w)->intRemitoId; },
         [](int id) { return QStringLiteral("el remito (id %1) por $ 600,00").arg(id); }},
        {"Remito de Factura",
         [&]() -> QWidget* {
             auto* w = new frmVentasRemitoFactura;
             w->show();
             w->elegirFactura(venta(0, false));
             MainFunctions().setComboBox(control<QComboBox>(*w, "cboTransporte"), 1);
             control<QPushButton>(*w, "Command4")->click();
             setCelda(control<QTableView>(*w, "grdProductos"), *w->acopio()->rsProductos, 0, QStringLiteral("Remito"), QStringLiteral("6"));
             return w;
         },
         [](QWidget* w) { return static_cast<frmVentasRemitoFactura*>(w)->intRemitoId; },
         [](int id) { return QStringLiteral("el remito (id %1)").arg(id); }},
        {"Devolución",
         [&]() -> QWidget* {
             const int nota = notaDeTres(venta(2, false));
             auto* w = new frmVentasAcopioDevolucion;
             w->show();
             auto* codigo = control<QLineEdit>(*w, "txtCodigo");
             codigo->setText(QString::number(kCliente));
             emit codigo->editingFinished();
             w->elegirRemito(nota);
             setCelda(control<QTableView>(*w, "grdProductos"), *w->acopio()->rsProductos, 0, QStringLiteral("Devolución"),
                      QStringLiteral("2"));
             return w;
         },
         [](QWidget* w) { return static_cast<frmVentasAcopioDevolucion*>(w)->intRemitoId; },
         [](int id) { return QStringLiteral("la devolución (id %1)").arg(id); }},
    };
    const auto notas = [] { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa")).toInt(); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<QWidget> w(c.preparar());
        const int antes = notas();
        messages.shown.clear();
        // Every call is prepared again (its name goes over the network), so that the relay finds it.
        MainConnection().setStatementCacheLimit(1);
        red.cutBefore("getVentasRemitoNumeroById");
        control<QPushButton>(*w, "cmdGuardar")->click();
        MainConnection().setStatementCacheLimit(Connection::DefaultStatementCacheLimit);
        ASSERT_EQ(notas(), antes + 1);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, connectionLostAfterSaveMessage(c.guardado(c.id(w.get()))));
        control<QPushButton>(*w, "cmdGuardar")->click();
        EXPECT_EQ(notas(), antes + 1);
    }
}


// "Remito de Acopio"'s product row typed as a clerk types it: a quantity refused in words and a
// valid one typed over it, "Agregar" pressed with the focus still in the box: the line is the
// valid quantity at the row's price, in the grid, the note's amount and what is stored.
TEST_F(VentanasAcopio, TheDeliveryRowAddsTheQuantityTypedAtItsPrice)
{
    const int id = venta(2, false);
    frmVentasAcopioVentas w;
    cargarVenta(w, id);
    ASSERT_TRUE(control<QWidget>(w, "txtCod")->isEnabled());
    qvtest::typeIntoBox(control<QLineEdit>(w, "txtCod"), QStringLiteral("ZZ1"));  // sold in whole units
    qvtest::typeIntoBox(control<QLineEdit>(w, "TXTPRECIOU"), QStringLiteral("100"));
    messages.shown.clear();
    qvtest::typeIntoBox(control<QLineEdit>(w, "TXTCANT"), QStringLiteral("2,5"));
    EXPECT_FALSE(messages.shown.empty());
    auto* cant = control<QLineEdit>(w, "TXTCANT");
    cant->setFocus();
    cant->selectAll();
    QTest::keyClicks(cant, QStringLiteral("3"));
    control<QPushButton>(w, "Command3")->click();
    QApplication::processEvents();
    const Recordset& rs = *w.acopio()->rsProductos;
    ASSERT_EQ(rs.RecordCount(), 2);
    const Currency precio = CCur(rs.at(1, rs.fieldIndex(QStringLiteral("Precio"))));
    EXPECT_GT(precio, C("100"));  // with its taxes
    EXPECT_EQ(CCur(rs.at(1, rs.fieldIndex(QStringLiteral("Remito")))), C("3"));
    EXPECT_EQ(CCur(rs.at(1, rs.fieldIndex(QStringLiteral("Imp. Remito")))), roundAmount(precio * C("3"), 2));
    EXPECT_EQ(control<QLineEdit>(w, "txtRemitidoActual")->text(), formatNumber(roundAmount(precio * C("3"), 2), 2));
    control<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_GT(w.intRemitoId, 0);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(rrvCantidad) FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {w.intRemitoId})),
              C("3"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rmvValor FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {w.intRemitoId})),
              roundAmount(precio * C("3"), 2));
    // Its print ("Guardar e Imprimir" prints this layout) carries the 3 units.
    qvtest::ShippedReports shipped;
    const QString impreso =
        qvtest::shippedReportText(QStringLiteral("rptVentasRemitoAcopio.rpt"), {{QStringLiteral("intPedidoId"), w.intRemitoId}});
    const QStringList lineas = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("ZZ0001"));
    ASSERT_EQ(lineas.size(), 1) << impreso.toStdString();
    EXPECT_TRUE(lineas[0].trimmed().endsWith(QStringLiteral(" 3"))) << impreso.toStdString();
}

// A price typed over the list price survives the code box left with the same product's code
// (typed again, or entered and left by the click on the add button): the line is shown and stored
// at it, in the stockpile sale without invoice and in "Remito de Acopio", each opened from its
// menu. Another code loads its product, and after the line the same code loads the list price;
// "Agregar" before a product is chosen says so.
TEST_F(VentanasAcopio, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedPrice)
{
    registerStockpileWindows();
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                        "(1, 1, 1500, 0), (1, 2, 700, 0) ON DUPLICATE KEY UPDATE crpPrecio = VALUES(crpPrecio)"));
    exec(QStringLiteral("INSERT INTO vel_recibo (cliClienteId, recFecha, tpfTipoFacturaId, recMonto, recMontoCancelado, sucSucursalId) "
                        "VALUES (?, CURDATE(), 1, 1000, 0, 1)"),
         {kCliente});
    const int sale = venta(2, false);
    const struct Ventana {
        const char* menu;
        const char* cantidad;
        const char* agregar;
        std::function<void(QWidget*)> cabecera;
        // The added line of the product: its amount as the grid holds it; a stored note's amount.
        std::function<Currency(QWidget*)> linea;
        std::function<Currency(QWidget*)> guardar;
        Currency importe; // 2 at 80: before taxes in the sale, with them in the delivery
    } ventanas[] = {
        {"mnVentasAcopioSinFactura", "txtCant", "cmdAgrContac",
         [](QWidget* w) {
             qvtest::typeIntoBox(control<QLineEdit>(*w, "txtCodigo"), QString::number(kCliente));
             MainFunctions().setComboBox(control<QComboBox>(*w, "cboVendedor"), 1);
             MainFunctions().setComboBox(control<QComboBox>(*w, "cboTipoDoc"), 1);
             control<QPushButton>(*w, "Command2")->click();
         },
         [](QWidget* w) {
             const Recordset& rs = *qobject_cast<frmVentasCargarAcopio*>(w)->factura()->rsProductos;
             return rs.RecordCount() == 1 ? CCur(rs.at(0, rs.fieldIndex(QStringLiteral("Sub. Total")))) : Currency(-1);
         },
         [](QWidget* w) {
             auto* f = qobject_cast<frmVentasCargarAcopio*>(w);
             setCelda(control<QTableView>(*w, "DataGrid1"), *f->factura()->rsCobro, 0, QStringLiteral("APLICAR"),
                      QStringLiteral("193,6"));
             control<QPushButton>(*w, "cmdGuardarAcopio")->click();
             const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa WHERE fvtTipoAcopio = 4")).toInt();
             return CCur(scalar(QStringLiteral("SELECT rfvSubTotal FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}));
         },
         C("160")},
        {"mnVentasRemitoVentaFacAcopio", "TXTCANT", "Command3",
         [sale](QWidget* w) { cargarVenta(*qobject_cast<frmVentasAcopioVentas*>(w), sale); },
         [](QWidget* w) {
             const Recordset& rs = *qobject_cast<frmVentasAcopioVentas*>(w)->acopio()->rsProductos;
             return rs.RecordCount() == 2 ? CCur(rs.at(1, rs.fieldIndex(QStringLiteral("Imp. Remito")))) : Currency(-1);
         },
         [](QWidget* w) {
             auto* f = qobject_cast<frmVentasAcopioVentas*>(w);
             control<QPushButton>(*w, "cmdGuardar")->click();
             return CCur(scalar(QStringLiteral("SELECT rmvValor FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {f->intRemitoId}));
         },
         C("193.6")},
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.menu);
        bool abierta = false;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (abierta) return;
            abierta = true;
            w->show();
            v.cabecera(w);
            // "Agregar" before any product says what is missing.
            messages.shown.clear();
            control<QPushButton>(*w, v.agregar)->click();
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe seleccionar un producto"));
            auto* cod = control<QLineEdit>(*w, "txtCod");
            auto* precio = control<QLineEdit>(*w, "TXTPRECIOU");
            auto tipear = [&](QLineEdit* box, const char* t) { qvtest::typeIntoBox(box, QString::fromLatin1(t)); };
            auto mostrado = [&] {
                Currency p(-1);
                EXPECT_TRUE(parseAmount(precio->text(), &p)) << precio->text().toStdString();
                return p;
            };
            tipear(cod, "ZZ1");
            tipear(control<QLineEdit>(*w, v.cantidad), "2");
            tipear(precio, "80");
            tipear(cod, "ZZ2");
            EXPECT_EQ(mostrado(), C("700"));
            tipear(cod, "ZZ1");
            EXPECT_EQ(mostrado(), C("1500"));
            tipear(precio, "80");
            // The same code typed again, then the box entered and left by the click on the button.
            tipear(cod, "ZZ001");
            EXPECT_EQ(mostrado(), C("80")) << messages.said();
            cod->setFocus();
            QApplication::processEvents();
            QTest::mouseClick(control<QPushButton>(*w, v.agregar), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(v.linea(w), v.importe) << messages.said();
            tipear(cod, "ZZ1");
            EXPECT_EQ(mostrado(), C("1500"));
            cod->clear();
            EXPECT_EQ(v.guardar(w), v.importe) << messages.said();
        });
        ExecuteMenuCode(QLatin1String(v.menu));
        EXPECT_TRUE(abierta);
        WindowRegistry::instance().setModalRunner({});
    }
}

// The customer search button of "Remito de Acopio" is off while the chosen customer loads and on
// again however the load ends: the server lost then included, so the clerk can search again.
TEST_F(VentanasAcopio, TheCustomerSearchButtonAnswersAgainAfterALostServer)
{
    ASSERT_GT(TestDb::port(), 0);
    qvtest::Relay red(TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_acow"), QStringLiteral("clave"));
    frmVentasAcopioVentas w;
    w.show();
    QApplication::processEvents();
    auto* buscar = control<QPushButton>(w, "Command13");
    ASSERT_TRUE(buscar->isEnabled());
    bool abierta = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* b) {
        abierta = true;
        EXPECT_FALSE(buscar->isEnabled()); // off while the search runs
        b->setProperty("ClienteID", kCliente);
        // The chosen customer's load meets a lost server.
        MainConnection().setStatementCacheLimit(1);
        red.cutBefore("getClientesAllById");
    });
    messages.shown.clear();
    buscar->click();
    WindowRegistry::instance().setModalRunner({});
    MainConnection().setStatementCacheLimit(Connection::DefaultStatementCacheLimit);
    EXPECT_TRUE(abierta);
    EXPECT_FALSE(messages.shown.empty()); // the lost server is said
    EXPECT_TRUE(buscar->isEnabled());
}
