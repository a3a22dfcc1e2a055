// The windows of delivery notes to be invoiced offscreen, through their controls: the entry
// window's three modes with the confirmation checks in their order, and the invoicing window's
// loading, grid refusals and save.
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "sales/deliverynotes/frmVentasCargarRemitoFacturar.h"
#include "sales/deliverynotes/frmVentasCargarRemitoFacturarFactura.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <functional>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
constexpr int kCliente = 70;

template <class T> T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
void elegir(QComboBox* c, int id) { c->setCurrentIndex(c->findData(id)); }

class VentanasRemitoFacturar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int usuario = TestDb::createLogin(QStringLiteral("qvt_rfw"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        CurrentSession().usuUsuarioId = usuario;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 4)"), {usuario, usuario});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'CORRALON SUR', 1, 80, 1, 1, 2, 1, 1, 2)"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 100, 30)"));
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_rfw"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuVendedor = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100) "
                            "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    }
    // The customer typed and the header confirmed for invoice type `tipo`: the lines open.
    static void confirmar(frmVentasCargarRemitoFacturar& w, int tipo = 1)
    {
        control<QLineEdit>(w, "txtCodigo")->setText(QString::number(kCliente));
        w.txtCodigo_LostFocus();
        elegir(control<QComboBox>(w, "cboTipoDoc"), tipo);
        w.Command4_Click();
    }
    // The entry window opened on stored note `id` in mode `modo` (2 edit, 3 delete).
    static void abrirNota(frmVentasCargarRemitoFacturar& w, int id, int modo)
    {
        w.vAccion = modo;
        w.intRemId = id;
        w.show();
    }
    // "Facturar Remito" for the customer under invoice type `tipo`: the notes listed, note `id`
    // chosen alone and loaded. False when the note is not listed under that type.
    static bool cargarNota(frmVentasCargarRemitoFacturarFactura& w, int id, int tipo = 1)
    {
        w.show();
        control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(kCliente));
        w.txtCodigoCli_LostFocus();
        elegir(control<QComboBox>(w, "cboTipoDoc"), tipo);
        w.Command2_Click();
        auto* notas = control<QListWidget>(w, "lstPedidos");
        bool listada = false;
        for (int i = 0; i < notas->count(); ++i) {
            const bool esta = notas->item(i)->data(Qt::UserRole).toInt() == id;
            notas->item(i)->setSelected(esta);
            listada = listada || esta;
        }
        if (listada) w.Command4_Click();
        return listada;
    }
    // A new note through the entry window: customer, confirmation, one line of product 1.
    int notaPorVentana(double cantidad, int tipo = 1)
    {
        frmVentasCargarRemitoFacturar w;
        w.show();
        confirmar(w, tipo);
        EXPECT_TRUE(control<QGroupBox>(w, "frmProductos")->isEnabled());
        control<QLineEdit>(w, "txtCod")->setText(QStringLiteral("ZZ1"));
        w.txtCod_LostFocus();
        control<QLineEdit>(w, "txtCant")->setText(CStr(cantidad));
        w.txtCant_LostFocus();
        w.cmdAgrContac_Click();
        EXPECT_EQ(w.remito()->getProductosCount(), 1);
        Currency total;
        EXPECT_TRUE(parseAmount(control<QLineEdit>(w, "txtTotalTOTAL")->text(), &total));
        messages.shown.clear();
        EXPECT_TRUE(w.cmdGuardar_Click());
        // The save says what it stored: the note's number and its amount.
        EXPECT_EQ(messages.shown.size(), 1u);
        if (!messages.shown.empty())
            EXPECT_EQ(messages.shown.back().text,
                      QStringLiteral("Se ha guardado el remito a facturar de CORRALON SUR por $ %1").arg(formatNumber(total, 2)));
        messages.shown.clear();
        // The window is ready for the next note.
        EXPECT_EQ(control<QLineEdit>(w, "txtCodigo")->text(), QStringLiteral("0"));
        EXPECT_EQ(w.remito()->getProductosCount(), 0);
        return w.intRemId;
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(VentanasRemitoFacturar, NewNoteIsPricedFromTheListAndStored)
{
    const int id = notaPorVentana(3);
    ASSERT_GT(id, 0);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rrvPRECIOUIVA FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id})), C("121"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rmvMonto FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id})), C("363"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 1"))), C("97"));
}

TEST_F(VentanasRemitoFacturar, ConfirmationChecksInOrder)
{
    frmVentasCargarRemitoFacturar w;
    w.show();
    control<QLineEdit>(w, "txtCodigo")->setText(QString::number(kCliente));
    w.txtCodigo_LostFocus();
    // Each missing choice stops the confirmation with its message, in this order; the branch list
    // answers to "Depósito", and the warehouse is checked at saving, not here.
    const std::pair<const char*, const char*> orden[] = {{"cboVendedor", "VENDEDOR"}, {"cboTransporte", "TRANSPORTE"},
                                                         {"cboSucursal", "DEPÓSITO"}, {"cboTipoDoc", "TIPO FACTURA"}};
    for (const auto& [combo, nombre] : orden) {
        control<QLineEdit>(w, "txtCodigo")->setText(QString::number(kCliente));
        w.txtCodigo_LostFocus();
        elegir(control<QComboBox>(w, "cboTipoDoc"), 1);
        // Everything before this combo stays chosen; this one is emptied.
        control<QComboBox>(w, combo)->setCurrentIndex(-1);
        messages.shown.clear();
        w.Command4_Click();
        ASSERT_EQ(messages.shown.size(), 1u) << combo;
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("El campo %1 es obligatorio").arg(QString::fromUtf8(nombre))) << combo;
        EXPECT_FALSE(control<QGroupBox>(w, "frmProductos")->isEnabled());
        // Back to a full header for the next case.
        w.initForm();
    }
    // A code that finds nobody leaves no customer: confirming says so and opens nothing.
    control<QLineEdit>(w, "txtCodigo")->setText(QStringLiteral("987654"));
    w.txtCodigo_LostFocus();
    EXPECT_EQ(w.ClienteID(), -1);
    EXPECT_EQ(control<QLineEdit>(w, "txtCodigo")->text(), QStringLiteral("0"));
    messages.shown.clear();
    w.Command4_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Debe seleccionar un cliente"));
    EXPECT_FALSE(control<QGroupBox>(w, "frmProductos")->isEnabled());
}

TEST_F(VentanasRemitoFacturar, EntryRulesOfTheLine)
{
    frmVentasCargarRemitoFacturar w;
    w.show();
    confirmar(w);
    control<QLineEdit>(w, "txtCod")->setText(QStringLiteral("ZZ1"));
    w.txtCod_LostFocus();
    struct Caso { const char* caja; const char* typed; const char* queda; } casos[] = {
        {"TXTDTO", "15", "10"}, {"txtRec", "-3", "0"}, {"txtCant", "0", "1"}};
    for (const auto& c : casos) {
        auto* box = control<QLineEdit>(w, c.caja);
        box->setText(QString::fromLatin1(c.typed));
        if (QLatin1String(c.caja) == QLatin1String("TXTDTO")) w.TXTDTO_LostFocus();
        else if (QLatin1String(c.caja) == QLatin1String("txtRec")) w.txtRec_LostFocus();
        else w.txtCant_LostFocus();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.queda)) << c.caja;
    }
    // Discount 10 on 100: 90 net, 108.90 with taxes.
    EXPECT_EQ(control<QLineEdit>(w, "TXTPRECIODTOBONIVA")->text(), QStringLiteral("108,90"));
    // A price with taxes typed back: 121 with discount 10 gives a unit price of 111.11 before it.
    control<QLineEdit>(w, "TXTPRECIODTOBONIVA")->setText(QStringLiteral("121"));
    w.TXTPRECIODTOBONIVA_LostFocus();
    EXPECT_EQ(control<QLineEdit>(w, "TXTPRECIOU")->text(), QStringLiteral("111,11"));
    EXPECT_EQ(control<QLineEdit>(w, "TXTPRECIODTOBONIVA")->text(), QStringLiteral("121,00"));
    w.cmdAgrContac_Click();
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    // The same product again is refused.
    control<QLineEdit>(w, "txtCod")->setText(QStringLiteral("ZZ1"));
    w.txtCod_LostFocus();
    control<QLineEdit>(w, "txtCant")->setText(QStringLiteral("1"));
    messages.shown.clear();
    w.cmdAgrContac_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El producto ya se encuentra cargado"));
    EXPECT_EQ(w.remito()->getProductosCount(), 1);
    // A negative quantity typed in the grid is refused and the cell keeps its value.
    QAbstractItemModel* m = control<QTableView>(w, "grdProductos")->model();
    const int col = w.remito()->rsProductos->fieldIndex(QStringLiteral("Cantidad"));
    messages.shown.clear();
    EXPECT_FALSE(m->setData(m->index(0, col), QStringLiteral("-2")));
    EXPECT_EQ(w.remito()->rsProductos->at(0, col).toDouble(), 1.0);
    EXPECT_FALSE(messages.shown.empty());
}

TEST_F(VentanasRemitoFacturar, ModifyKeepsTheStoredHeaderAndDeleteGivesTheStockBack)
{
    const int id = notaPorVentana(2);
    ASSERT_GT(id, 0);
    exec(QStringLiteral("UPDATE vel_remitoventa SET venVendedorId = 2, rmvTransporteId = 1, rmvFecha = '2026-11-30' WHERE rmvRemitoVentaId = ?"), {id});
    {
        frmVentasCargarRemitoFacturar w;
        abrirNota(w, id, 2);
        EXPECT_FALSE(control<QGroupBox>(w, "fraDatosCliente")->isEnabled());
        EXPECT_TRUE(control<QGroupBox>(w, "frmProductos")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(w, "Command1")->isVisible());
        EXPECT_EQ(control<QComboBox>(w, "cboVendedor")->currentData().toInt(), 2);
        EXPECT_EQ(control<QComboBox>(w, "cboTransporte")->currentData().toInt(), 1);
        EXPECT_EQ(w.remito()->getProductosCount(), 1);
        control<QPlainTextEdit>(w, "txtNota")->setPlainText(QStringLiteral("cambiada"));
        EXPECT_TRUE(w.cmdGuardar_Click());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT venVendedorId FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvFecha FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toDate(), QDate(2026, 11, 30));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvNota FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toString(), QStringLiteral("cambiada"));
    {
        frmVentasCargarRemitoFacturar w;
        abrirNota(w, id, 3);
        EXPECT_TRUE(control<QPushButton>(w, "cmdEliminar")->isVisible());
        EXPECT_FALSE(control<QPushButton>(w, "cmdGuardar")->isVisible());
        messages.shown.clear();
        w.cmdEliminar_Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Se ha eliminado la nota de pedido"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 1"))), C("100"));
}

TEST_F(VentanasRemitoFacturar, InvoicingWindowLoadsRefusesAndSaves)
{
    const int id = notaPorVentana(4);
    ASSERT_GT(id, 0);
    frmVentasCargarRemitoFacturarFactura w;
    w.show();
    // Loading, listing and saving before anything is chosen name the missing customer rather
    // than doing nothing.
    for (const auto& paso : std::initializer_list<std::function<void()>>{[&] { w.Command4_Click(); }, [&] { w.Command2_Click(); },
                                                                          [&] { w.cmdGuardar_Click(); }}) {
        messages.shown.clear();
        paso();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Debe seleccionar un cliente"));
    }
    control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(kCliente));
    w.txtCodigoCli_LostFocus();
    ASSERT_EQ(w.ClienteID(), kCliente);
    // Listing needs an invoice type.
    messages.shown.clear();
    w.Command2_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El campo TIPO DOCUMENTO es obligatorio"));
    elegir(control<QComboBox>(w, "cboTipoDoc"), 1);
    w.Command2_Click();
    auto* notas = control<QListWidget>(w, "lstPedidos");
    ASSERT_EQ(notas->count(), 1);
    // Loading: a note, a seller, a warehouse, a carrier and a list, in that order.
    messages.shown.clear();
    w.Command4_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Debe seleccionar una nota de pedido"));
    notas->item(0)->setSelected(true);
    w.Command4_Click();
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    EXPECT_FALSE(control<QGroupBox>(w, "Frame1")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(w, "txtTotalFinal")->text(), QStringLiteral("484,00"));

    // The grid refuses more than was delivered and a negative value; the old value stays.
    QAbstractItemModel* m = control<QTableView>(w, "grdProductos")->model();
    const int cLetra = w.remito()->rsProductos->fieldIndex(QStringLiteral("A"));
    messages.shown.clear();
    EXPECT_FALSE(m->setData(m->index(0, cLetra), QStringLiteral("5")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No puede ingresar una cantidad mayor a la remitida"));
    EXPECT_FALSE(m->setData(m->index(0, cLetra), QStringLiteral("-1")));
    EXPECT_EQ(Currency::fromVariant(w.remito()->rsProductos->at(0, cLetra)), C("4"));
    // A quantity of 3 is invoiced; the sums follow.
    EXPECT_TRUE(m->setData(m->index(0, cLetra), QStringLiteral("3")));
    EXPECT_EQ(control<QLineEdit>(w, "txtTotalFinal")->text(), QStringLiteral("363,00"));
    // The number of packages is a count: a fraction is refused in words and stores nothing.
    const int facturas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt();
    control<QLineEdit>(w, "txtBultos")->setText(QStringLiteral("2,5"));
    messages.shown.clear();
    w.cmdGuardar_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Cant. de Bultos: ingrese un número entero"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), facturas);
    control<QLineEdit>(w, "txtBultos")->setText(QStringLiteral("2"));
    messages.shown.clear();
    w.cmdGuardar_Click();
    // The save says what it stored.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Se guardó la factura por $ 363,00: queda en las facturas pendientes de imprimir"));
    EXPECT_GT(w.intRemitoId, 0);
    EXPECT_EQ(w.ClienteID(), 0);                                   // cleared for the next invoice
    EXPECT_EQ(scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toDouble(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtTipoAcopio FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {w.intRemitoId}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtCantBultos FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {w.intRemitoId}).toInt(), 2);
}

// A monotributista firm (C to every buyer): a note entered under C and invoiced through "Facturar
// Remito" shows, says and stores its amounts without VAT, the note's own price too.
TEST_F(VentanasRemitoFacturar, AMonotributistaInvoicesItsNoteUnderCWithoutVat)
{
    ASSERT_EQ(CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {6, 0}).at(0, 0).toInt(), 6);
    exec(QStringLiteral("INSERT IGNORE INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 3)"),
         {CurrentSession().usuUsuarioId});
    const int id = notaPorVentana(4, 3);
    ASSERT_GT(id, 0);
    // The note's line is priced as a C: its price with taxes is the price.
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rrvPRECIOUIVA FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id})),
              C("100"));
    frmVentasCargarRemitoFacturarFactura w;
    w.show();
    control<QLineEdit>(w, "txtCodigoCli")->setText(QString::number(kCliente));
    w.txtCodigoCli_LostFocus();
    auto* tipos = control<QComboBox>(w, "cboTipoDoc");
    EXPECT_GE(tipos->findData(3), 0); // the registered customer receives C now
    elegir(tipos, 3);
    w.Command2_Click();
    // The A notes the other cases left pending are listed under C too (the firm issues no A now).
    auto* notas = control<QListWidget>(w, "lstPedidos");
    ASSERT_GE(notas->count(), 1);
    for (int i = 0; i < notas->count(); ++i) notas->item(i)->setSelected(notas->item(i)->data(Qt::UserRole).toInt() == id);
    w.Command4_Click();
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    EXPECT_EQ(control<QLineEdit>(w, "txtTotalFinal")->text(), QStringLiteral("400,00"));
    QAbstractItemModel* m = control<QTableView>(w, "grdProductos")->model();
    EXPECT_TRUE(m->setData(m->index(0, w.remito()->rsProductos->fieldIndex(QStringLiteral("C"))), QStringLiteral("3")));
    EXPECT_EQ(control<QLineEdit>(w, "txtTotalFinal")->text(), QStringLiteral("300,00"));
    messages.shown.clear();
    w.cmdGuardar_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Se guardó la factura por $ 300,00: queda en las facturas pendientes de imprimir"));
    ASSERT_GT(w.intRemitoId, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {w.intRemitoId}).toInt(), 3);
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {w.intRemitoId})),
              C("300"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toDouble(), 3);
    ASSERT_EQ(CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {1, 0}).at(0, 0).toInt(), 1);
}

// What a clerk types into the cells of both windows' grids goes through the cells' editors: a
// letter, a minus sign or a text that is not a number is refused with a message and the cell
// keeps its value; a number the line takes is written.
TEST_F(VentanasRemitoFacturar, TypedCellsRefuseWhatTheirBoxesRefuseInWords)
{
    struct Caso { const char* campo; const char* typed; bool toma; };
    const auto probar = [&](QTableView* grd, const Recordset& rs, const std::vector<Caso>& casos) {
        for (const Caso& c : casos) {
            const int col = rs.fieldIndex(QString::fromUtf8(c.campo));
            ASSERT_GE(col, 0) << c.campo;
            const QModelIndex ix = grd->model()->index(0, col);
            const QVariant antes = ix.data(Qt::EditRole);
            messages.shown.clear();
            ASSERT_TRUE(qvtest::typeIntoCell(grd, ix, QString::fromUtf8(c.typed))) << c.campo;
            QApplication::processEvents();
            if (c.toma) {
                EXPECT_NE(ix.data(Qt::EditRole), antes) << c.campo << " \"" << c.typed << "\"";
                continue;
            }
            EXPECT_EQ(ix.data(Qt::EditRole), antes) << c.campo << " \"" << c.typed << "\"";
            EXPECT_FALSE(messages.shown.empty()) << c.campo << " \"" << c.typed << "\" refused without a word";
        }
    };
    const int id = notaPorVentana(4);
    ASSERT_GT(id, 0);
    {
        // The entry window's lines, in mode 2 on the stored note.
        frmVentasCargarRemitoFacturar w;
        abrirNota(w, id, 2);
        ASSERT_EQ(w.remito()->getProductosCount(), 1);
        probar(control<QTableView>(w, "grdProductos"), *w.remito()->rsProductos,
               {{"Cantidad", "2a", false}, {"Cantidad", "-2", false}, {"Cantidad", "1,2,3", false}, {"Precio U", "1O0", false},
                {"Precio U", "-100", false}, {"Dto.", "5x", false}, {"Rec.", "-1", false}, {"Cantidad", "2,5", false},
                {"Cantidad", "2.5", false}, {"Cantidad", "2", true}});
        // Amounts in the amount format, beside the price.
        const Recordset& rs = *w.remito()->rsProductos;
        QAbstractItemModel* m = control<QTableView>(w, "grdProductos")->model();
        EXPECT_EQ(m->index(0, rs.fieldIndex(QStringLiteral("Precio U"))).data().toString(), QStringLiteral("100,00"));
        EXPECT_EQ(m->index(0, rs.fieldIndex(QStringLiteral("Sub. Total"))).data().toString(), QStringLiteral("200,00"));
        EXPECT_EQ(m->index(0, rs.fieldIndex(QStringLiteral("TOTAL"))).data().toString(), QStringLiteral("242,00"));
    }
    // The invoicing worksheet: the letter's quantity, the price, its discount and bonus.
    frmVentasCargarRemitoFacturarFactura w;
    ASSERT_TRUE(cargarNota(w, id));
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    probar(control<QTableView>(w, "grdProductos"), *w.remito()->rsProductos,
           {{"A", "2a", false}, {"A", "-1", false}, {"A", "2,5", false}, {"Precio", "abc", false}, {"Precio", "-5", false},
            {"Dto.", "1-", false}, {"Bon.", "-3", false}, {"A", "3", true}});
    // The "Remito" column names the note: still unnumbered, never by its record id.
    const Recordset& rs = *w.remito()->rsProductos;
    EXPECT_EQ(control<QTableView>(w, "grdProductos")->model()->index(0, rs.fieldIndex(QStringLiteral("Remito"))).data().toString(),
              QStringLiteral("sin número"));

    // A product sold by length ("Fraccionado") takes a fraction in both grids.
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
    {
        frmVentasCargarRemitoFacturar e;
        abrirNota(e, id, 2);
        probar(control<QTableView>(e, "grdProductos"), *e.remito()->rsProductos, {{"Cantidad", "2,5", true}});
    }
    {
        frmVentasCargarRemitoFacturarFactura f;
        ASSERT_TRUE(cargarNota(f, id));
        probar(control<QTableView>(f, "grdProductos"), *f.remito()->rsProductos, {{"A", "2,5", true}});
    }
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));
}

// A list that lacks a product of the note: "Sí" to the change is refused naming the product, the
// line keeps its price (it used to become 0,00) and the window keeps the old list.
TEST_F(VentanasRemitoFacturar, AListChangeThatLacksAProductIsRefusedAndKeepsTheList)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA DOS')"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_vendedorcatalogo (venVendedorId, cloCatalogoId) VALUES (1, 2)"));
    frmVentasCargarRemitoFacturar w;
    w.show();
    confirmar(w);
    control<QLineEdit>(w, "txtCod")->setText(QStringLiteral("ZZ1"));
    w.txtCod_LostFocus();
    control<QLineEdit>(w, "txtCant")->setText(QStringLiteral("2"));
    w.txtCant_LostFocus();
    w.cmdAgrContac_Click();
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    const QString total = control<QLineEdit>(w, "txtTotalTOTAL")->text();
    auto* lista = control<QComboBox>(w, "cboLista");
    ASSERT_GE(lista->findData(2), 0);
    messages.answer = vbYes;
    messages.shown.clear();
    lista->setCurrentIndex(lista->findData(2));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("El producto ZZ0001 no tiene precio en la lista elegida: el remito sigue con la lista ")
                                          + lista->currentText());
    EXPECT_EQ(lista->currentData().toInt(), 1);
    const Recordset& rs = *w.remito()->rsProductos;
    EXPECT_EQ(CCur(rs.at(0, rs.fieldIndex(QStringLiteral("Precio U")))), C("100"));
    EXPECT_EQ(control<QLineEdit>(w, "txtTotalTOTAL")->text(), total);
    // The note is stored at the old list's prices.
    messages.answer = vbOK;
    EXPECT_TRUE(w.cmdGuardar_Click());
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rrvPrecioU FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {w.intRemId})), C("100"));
}

// A product code typed and left with Tab is loaded as with Enter; Escape goes to Guardar.
TEST_F(VentanasRemitoFacturar, TabLeavesTheCodeBoxAndLoadsTheProduct)
{
    frmVentasCargarRemitoFacturar w;
    w.show();
    QApplication::setActiveWindow(&w);
    confirmar(w);
    auto* cod = control<QLineEdit>(w, "txtCod");
    cod->setFocus();
    ASSERT_TRUE(cod->hasFocus());
    cod->setText(QStringLiteral("ZZ1"));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(cod, &tab);
    EXPECT_FALSE(cod->hasFocus());
    EXPECT_FALSE(control<QLineEdit>(w, "txtProd")->text().trimmed().isEmpty());
    cod->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(cod, &esc);
    EXPECT_TRUE(control<QPushButton>(w, "cmdGuardar")->hasFocus());
}

// "Facturar Remito" lists a note still without a number as such, neither as "Nro 0" nor by its id.
TEST_F(VentanasRemitoFacturar, AnUnnumberedNoteIsListedWithoutANumber)
{
    const int id = notaPorVentana(1);
    ASSERT_GT(id, 0);
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitosFacturarToAdd"), {kCliente, 0, 0, 1});
    QString texto;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (rs.at(r, 0).toInt() == id) texto = rs.at(r, 1).toString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Remito sin número - "))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Nro 0"))) << texto.toStdString();
}

// "Facturar Remito" for a customer subject to IIBB perception at 3 %: the 1.000,00 net of the note
// is charged 30,00, as the invoice window charges it, and the save says the total with it.
TEST_F(VentanasRemitoFacturar, TheCustomersPerceptionIsChargedOnTheInvoice)
{
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
    SessionSettings().MONTO_MIN_PERCEP = C("100");
    const int id = notaPorVentana(10);
    ASSERT_GT(id, 0);
    frmVentasCargarRemitoFacturarFactura w;
    ASSERT_TRUE(cargarNota(w, id));
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    // Before saving, TOTAL is what the invoice will store: 1.000 net, 210 VAT and 30 perception.
    EXPECT_EQ(control<QLineEdit>(w, "txtTotalFinal")->text(), QStringLiteral("1.240,00"));
    // The save fills the instalment list and then tells what it stored: the list is read there.
    QString cuota;
    messages.shown.clear();
    qv::setMessageResponder([&](const qv::MessageRequest& r) {
        messages.shown.push_back(r);
        auto* l = control<QTreeWidget>(w, "lstcuotas");
        if (l->topLevelItemCount() == 1) cuota = l->topLevelItem(0)->text(2);
        return int(qv::vbOK);
    });
    w.cmdGuardar_Click();
    qv::setMessageResponder([&](const qv::MessageRequest& r) {
        messages.shown.push_back(r);
        return messages.answer;
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Se guardó la factura por $ 1.240,00 (incluye percepción IIBB $ 30,00): queda en las facturas "
                             "pendientes de imprimir"));
    EXPECT_EQ(cuota, QStringLiteral("1.240,00"));
    ASSERT_GT(w.intRemitoId, 0);
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT SUM(cuvMonto) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"),
                                           {w.intRemitoId})),
              C("1240"));
    auto campo = [&](const char* c) {
        return Currency::fromVariant(scalar(QStringLiteral("SELECT %1 FROM vel_facturaventa WHERE fvtFacturaVentaId = ?").arg(QLatin1String(c)),
                                            {w.intRemitoId}));
    };
    EXPECT_EQ(campo("fvtPercepImporte"), C("30"));
    EXPECT_EQ(campo("fvtPercepAlic"), C("3"));
    EXPECT_EQ(campo("fvtTotal"), C("1240"));
    SessionSettings().MONTO_MIN_PERCEP = Currency();
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
}

// A note of letter A partly invoiced before the firm became monotributista: "Facturar Remito"
// lists it under C, the letter the firm issues today, and its rest is invoiced there; never under X.
TEST_F(VentanasRemitoFacturar, AnANoteLeftWhenTheFirmBecameMonotributistaIsFinishedUnderC)
{
    const int id = notaPorVentana(4);
    ASSERT_GT(id, 0);
    {
        frmVentasCargarRemitoFacturarFactura w;
        ASSERT_TRUE(cargarNota(w, id, 1));
        QAbstractItemModel* m = control<QTableView>(w, "grdProductos")->model();
        ASSERT_TRUE(m->setData(m->index(0, w.remito()->rsProductos->fieldIndex(QStringLiteral("A"))), QStringLiteral("1")));
        w.cmdGuardar_Click();
        ASSERT_GT(w.intRemitoId, 0);
    }
    ASSERT_EQ(CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {6, 0}).at(0, 0).toInt(), 6);
    exec(QStringLiteral("INSERT IGNORE INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 3)"),
         {CurrentSession().usuUsuarioId});
    {
        frmVentasCargarRemitoFacturarFactura w;
        EXPECT_FALSE(cargarNota(w, id, 4));
    }
    frmVentasCargarRemitoFacturarFactura w;
    ASSERT_TRUE(cargarNota(w, id, 3));
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    EXPECT_EQ(Currency::fromVariant(w.remito()->rsProductos->at(0, w.remito()->rsProductos->fieldIndex(QStringLiteral("C")))), C("3"));
    messages.shown.clear();
    w.cmdGuardar_Click();
    ASSERT_GT(w.intRemitoId, 0) << (messages.shown.empty() ? "" : messages.shown[0].text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {w.intRemitoId}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toDouble(), 4);
    ASSERT_EQ(CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {1, 0}).at(0, 0).toInt(), 1);
}

// The locked seller box takes the customer's seller: a customer whose seller is no longer listed
// leaves it empty (not the previous customer's), and the header is not confirmed without one.
TEST_F(VentanasRemitoFacturar, ACustomerWhoseSellerIsNotListedLeavesTheSellerEmpty)
{
    exec(QStringLiteral("INSERT INTO vel_vendedores (venVendedorId, venNombre, venDeshabilitar) VALUES (78, 'DE BAJA', 1) "
                        "ON DUPLICATE KEY UPDATE venDeshabilitar = 1"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                        "VALUES (58, 'VENDEDOR DE BAJA', 1, 80, 78, 1, 2, 1, 1, 2)"));
    frmVentasCargarRemitoFacturar w;
    w.show();
    auto* vendedor = control<QComboBox>(w, "cboVendedor");
    control<QLineEdit>(w, "txtCodigo")->setText(QString::number(kCliente));
    w.txtCodigo_LostFocus();
    ASSERT_EQ(vendedor->currentData().toInt(), 1);
    control<QLineEdit>(w, "txtCodigo")->setText(QStringLiteral("58"));
    w.txtCodigo_LostFocus();
    EXPECT_EQ(vendedor->currentIndex(), -1);
    messages.shown.clear();
    w.Command4_Click();
    EXPECT_EQ(messages.said(), "El campo VENDEDOR es obligatorio");
    EXPECT_FALSE(control<QGroupBox>(w, "frmProductos")->isEnabled());
}

// A key as the clerk's keyboard gives it: pressed in the box that has the focus, released in the
// box that has it then.
static void tecla(int key, const QString& texto = QString())
{
    QWidget* antes = QApplication::focusWidget();
    ASSERT_NE(antes, nullptr);
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(antes, &p);
    QApplication::processEvents();
    QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : antes, &r);
    QApplication::processEvents();
}

// The line entry as the clerk types it: a product by its code, Tab to the quantity, "Cargar". The
// prices show in the amount format, and after "Cargar" the entry row is empty for the next
// product; a name search typed is put back to go on with it, never the name of the product taken.
TEST_F(VentanasRemitoFacturar, TheEntryRowShowsGroupedPricesAndIsEmptyAfterCargar)
{
    exec(QStringLiteral("UPDATE vel_catalogoproducto SET crpPrecio = 1127.43 WHERE cloCatalogoId = 1 AND prdProductoId = 1"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 2, 50, 0)"));
    frmVentasCargarRemitoFacturar w;
    w.show();
    QApplication::setActiveWindow(&w);
    confirmar(w);
    auto* cant = control<QLineEdit>(w, "txtCant");
    auto* prod = control<QLineEdit>(w, "txtProd");
    auto hastaCantidad = [&] {
        for (int i = 0; i < 12 && QApplication::focusWidget() != cant; ++i) tecla(Qt::Key_Tab, QStringLiteral("\t"));
        ASSERT_EQ(QApplication::focusWidget(), cant);
    };
    auto* cod = control<QLineEdit>(w, "txtCod");
    cod->setFocus();
    QTest::keyClicks(cod, QStringLiteral("ZZ1"));
    hastaCantidad();
    EXPECT_EQ(control<QLineEdit>(w, "TXTPRECIOU")->text(), QStringLiteral("1.127,43"));
    EXPECT_EQ(control<QLineEdit>(w, "TXTPRECIODTOBONIVA")->text(), QStringLiteral("1.364,19"));
    QTest::keyClicks(cant, QStringLiteral("2"));
    tecla(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(control<QLineEdit>(w, "TXTTOTAL")->text(), QStringLiteral("2.728,38"));
    QTest::mouseClick(control<QPushButton>(w, "cmdAgrContac"), Qt::LeftButton);
    ASSERT_EQ(w.remito()->getProductosCount(), 1);
    EXPECT_EQ(CCur(w.remito()->rsProductos->at(0, w.remito()->rsProductos->fieldIndex(QStringLiteral("Precio U")))), C("1127.43"));
    for (const char* n : {"txtCod", "txtProd", "TXTPRECIOU"}) EXPECT_EQ(control<QLineEdit>(w, n)->text(), QString()) << n;
    for (const char* n : {"TXTPRECIODTOBONIVA", "txtCant", "TXTTOTAL"}) EXPECT_EQ(control<QLineEdit>(w, n)->text(), QStringLiteral("0")) << n;

    // By name: the search typed, the product taken from its list; "Cargar" puts the search back.
    prod->setFocus();
    QTest::keyClicks(prod, QStringLiteral("varios"));
    auto* lista = control<QListWidget>(w, "cboProd");
    ASSERT_GE(lista->count(), 2);
    tecla(Qt::Key_Down);
    ASSERT_TRUE(lista->hasFocus());
    for (int i = 0; i < lista->count() && lista->currentItem()->data(Qt::UserRole).toInt() != 2; ++i) tecla(Qt::Key_Down);
    ASSERT_EQ(lista->currentItem()->data(Qt::UserRole).toInt(), 2);
    tecla(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(prod->text(), QStringLiteral("VARIOS IVA 10,5%"));
    hastaCantidad();
    QTest::keyClicks(cant, QStringLiteral("1"));
    tecla(Qt::Key_Tab, QStringLiteral("\t"));
    QTest::mouseClick(control<QPushButton>(w, "cmdAgrContac"), Qt::LeftButton);
    ASSERT_EQ(w.remito()->getProductosCount(), 2);
    EXPECT_EQ(prod->text(), QStringLiteral("varios"));
    EXPECT_EQ(cod->text(), QString());
    exec(QStringLiteral("UPDATE vel_catalogoproducto SET crpPrecio = 100 WHERE cloCatalogoId = 1 AND prdProductoId = 1"));
    exec(QStringLiteral("DELETE FROM vel_catalogoproducto WHERE cloCatalogoId = 1 AND prdProductoId = 2"));
}

namespace {
// A key as the keyboard gives it: pressed where the focus is, released where the focus went.
void tecla(QWidget* w, int key)
{
    QTest::keyPress(w, Qt::Key(key));
    QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key(key));
    QApplication::processEvents();
}
} // namespace

// Both windows as the clerk types the customer's name: three letters, Down, Down, Enter take the
// customer the arrows reached (its code shows, "Confirmar" opens the lines); "Notas de Pedido"
// grows while in use and is back at rest once left.
TEST_F(VentanasRemitoFacturar, TheNameListTakesTheCustomerTheArrowsReachAndTheNotesListGrows)
{
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientes WHERE cliNombre = 'CORRALON ALFA'")).toInt() == 0)
        exec(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, venVendedorId, traTransporteId, cliListaPrecios, "
                            "cesClienteEstadoId) VALUES ('CORRALON ALFA', 1, 1, 2, 1, 2)"));
    const auto porNombre = [&](QWidget& w, const char* codigo) {
        QApplication::setActiveWindow(&w);
        auto* nombre = control<QLineEdit>(w, "txtCliente");
        auto* lista = control<QListWidget>(w, "cboCliente");
        nombre->setFocus();
        QTest::keyClicks(nombre, QStringLiteral("COR"));
        QApplication::processEvents();
        ASSERT_TRUE(lista->isVisible());
        ASSERT_GE(lista->count(), 2);
        EXPECT_EQ(lista->item(1)->text().trimmed(), QStringLiteral("CORRALON SUR"));
        tecla(nombre, Qt::Key_Down);
        tecla(lista, Qt::Key_Down);
        tecla(lista, Qt::Key_Return);
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(control<QLineEdit>(w, codigo)->text(), QString::number(kCliente));
        EXPECT_EQ(nombre->text().trimmed(), QStringLiteral("CORRALON SUR"));
    };
    {
        frmVentasCargarRemitoFacturar w;
        w.show();
        porNombre(w, "txtCodigo");
        elegir(control<QComboBox>(w, "cboTipoDoc"), 1);
        messages.shown.clear();
        control<QPushButton>(w, "Command4")->click();
        EXPECT_TRUE(control<QGroupBox>(w, "frmProductos")->isEnabled()) << messages.said();
    }
    frmVentasCargarRemitoFacturarFactura w;
    w.show();
    porNombre(w, "txtCodigoCli");
    EXPECT_EQ(w.ClienteID(), kCliente);
    auto* notas = control<QListWidget>(w, "lstPedidos");
    EXPECT_EQ(notas->height(), 285 / 15);
    notas->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(notas->height(), 1185 / 15);
    control<QLineEdit>(w, "txtCodigoCli")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(notas->height(), 285 / 15);
}
