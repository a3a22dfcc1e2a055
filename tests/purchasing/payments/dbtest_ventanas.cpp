// The payment order and purchase receipt windows offscreen: the cheque picker writing into them,
// a payment entered, refused and kept, then saved; a receipt entered and saved.
#include "PagosFixture.h"
#include "Relay.h"
#include "core/modConectErrors.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/payments/PanelPagoCompra.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "purchasing/payments/clsAppComprasRecibo.h"
#include "purchasing/payments/frmCompraBuscarPago.h"
#include "purchasing/payments/frmCompraBuscarPagoLote.h"
#include "purchasing/payments/frmCompraCargarPagoLote.h"
#include "purchasing/payments/frmCompraBuscarRecibo.h"
#include "purchasing/payments/frmCompraCargarRecibo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTableView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace qv;
using namespace pagostest;

namespace {

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }
void elegir(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    c->setCurrentIndex(c->findData(id));
    ASSERT_GE(c->currentIndex(), 0) << combo << " " << id;
}

class Ventanas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = makeWorld();
        adminExec(QStringLiteral("INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) SELECT ?, fcoFormaCobroId "
                                 "FROM vel_formacobro WHERE fcoFormaCobroId IN (1, 2, 3, 4, 5, 6, 8, 10)"),
                  {world.proveedor});
    }
    void SetUp() override
    {
        loginAs(QStringLiteral("qvt_tesorero"), world.cajero);
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    void TearDown() override { messages.reset(); }
    // The supplier, box and invoice type chosen, and the documents loaded.
    // Supplier `prov` (the world's when 0), the world's box and type A chosen, then `boton`.
    void cargar(QWidget* f, const char* boton = "Command1", int prov = 0)
    {
        elegir(f, "cboCliente", prov ? prov : world.proveedor);
        elegir(f, "cboCaja", world.caja);
        auto* tipo = child<QComboBox>(f, "cboTipoDoc");
        tipo->clear();
        tipo->addItem(QStringLiteral("A"), 1);
        tipo->setCurrentIndex(0);
        click(f, boton);
    }
    int cheque(const QString& nro, const QString& monto)
    {
        const int id = addPortfolioCheque(world.caja, world.centro, monto);
        adminExec(QStringLiteral("UPDATE vel_cheques SET cheNroCheque = ? WHERE cheChequeId = ?"), {nro, id});
        return id;
    }
    // The picker over the window's box, all cheques numbered from `nro` ticked and imported twice.
    void importar(int modo, DestinoChequesPago* destino, const QString& nro)
    {
        frmCajaBancoBuscarCheque picker;
        picker.vAccion = modo;
        picker.intCajaId = world.caja;
        picker.intEnCartera = 0;
        picker.intCentroID = -1;
        picker.setDestino(destino);
        picker.show();
        child<QLineEdit>(&picker, "txtNroDesde")->setText(nro);
        click(&picker, "cmbBuscar");
        click(&picker, "Command12");
        click(&picker, "cmdImport");
        click(&picker, "cmdImport");
    }
    QStringList shown() const
    {
        QStringList s;
        for (const auto& m : messages->shown) s << m.text;
        return s;
    }
    // A supplier paid in cash only, owing one instalment of `deuda`.
    static int proveedorEnEfectivo(const char* nombre, const char* deuda)
    {
        const int prov = adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES (?)"), {QString::fromLatin1(nombre)});
        adminExec(QStringLiteral("INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) VALUES (?, 1)"), {prov});
        addDocument(prov, {QString::fromLatin1(deuda)});
        return prov;
    }
    // The lot payment of that supplier's document: its "Pago" typed and a cash line of the same
    // amount added, the messages shown from then on.
    void pagarEnEfectivo(frmCompraCargarPagoLote& f, int prov, const char* monto)
    {
        f.show();
        cargar(&f, "Command1", prov);
        ASSERT_EQ(f.objCobro()->rsProductos->RecordCount(), 1);
        auto* grd = child<QTableView>(&f, "grdFactura");
        ASSERT_TRUE(grd->model()->setData(grd->model()->index(0, clsAppComprasPagos::fPago), QString::fromLatin1(monto), Qt::EditRole));
        EXPECT_EQ(child<QLineEdit>(&f, "txtMontoDisponible")->text(), QStringLiteral("0,00"));
        EXPECT_EQ(child<QLabel>(&f, "lblCentroDisponible")->text(), QStringLiteral("en el centro FISCAL"));
        messages->shown.clear();
        child<QLineEdit>(&f, "txtMonto")->setText(QString::fromLatin1(monto));
        click(&f, "cmdAdd");
    }
    static World world;
    std::unique_ptr<qvtest::MessageRecorder> messages;
};
World Ventanas::world;

} // namespace

TEST_F(Ventanas, ThePickerWritesChequesIntoThePaymentAndTheReceiptOnce)
{
    const int a = cheque(QStringLiteral("77001"), QStringLiteral("120"));
    frmCompraCargarPagoLote pago;
    pago.show();
    cargar(&pago);
    importar(3, &pago, QStringLiteral("77001"));
    ASSERT_EQ(pago.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(pago.objCobro()->chekDocEnGrilla(a, 2), 1);
    EXPECT_EQ(pago.objCobro()->dblMontoDetalle, Currency::fromString(QStringLiteral("120")));

    frmCompraCargarRecibo recibo;
    recibo.show();
    cargar(&recibo, "Command2");
    importar(6, &recibo, QStringLiteral("77001"));
    EXPECT_EQ(recibo.objRecibo()->rsDetalle->RecordCount(), 1);
    EXPECT_EQ(recibo.objRecibo()->rccMonto, Currency::fromString(QStringLiteral("120")));
}

// "Forma de Pago" lists the supplier's payment forms once the supplier is chosen, before its
// documents are loaded.
TEST_F(Ventanas, TheSuppliersPaymentFormsShowWhenItIsChosen)
{
    frmCompraCargarPagoLote f;
    f.show();
    auto* proveedor = child<QComboBox>(&f, "cboCliente");
    elegir(&f, "cboCliente", world.proveedor);
    emit proveedor->activated(proveedor->currentIndex());
    auto* formas = child<QComboBox>(&f, "cboFormaCobro");
    EXPECT_GT(formas->count(), 0);
    EXPECT_GE(formas->findData(1), 0);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('|')).toStdString();
}

TEST_F(Ventanas, APaymentRefusedByTheServerIsKeptThenSaved)
{
    addDocument(world.proveedor, {QStringLiteral("300")});
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    frmCompraCargarPagoLote f;
    f.show();
    cargar(&f);
    ASSERT_EQ(f.objCobro()->rsProductos->RecordCount(), 1);
    // The letter is centred, the number and the amounts right-aligned.
    const QAbstractItemModel* docs = child<QTableView>(&f, "grdFactura")->model();
    EXPECT_EQ(docs->index(0, clsAppComprasPagos::fTipo).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    for (int c : {clsAppComprasPagos::fNro, clsAppComprasPagos::fTotal, clsAppComprasPagos::fDeuda, clsAppComprasPagos::fPago})
        EXPECT_EQ(docs->index(0, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter)) << c;
    child<QCheckBox>(&f, "chkImputar")->setChecked(true);
    elegir(&f, "cboFormaCobro", 1);
    f.panel()->cambioFormaCobro();
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("300"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 1) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.objCobro()->sumaPagos(), Currency(300));

    // Another workstation spends the cash meanwhile: the server refuses, the payment stays.
    fund(world.caja, world.centro, 1, QStringLiteral("100"));
    click(&f, "cmdGuardar");
    EXPECT_TRUE(shown().contains(QStringLiteral("No posee fondos suficientes para hacer el pago: el centro FISCAL de la caja tiene "
                                                "$ 100,00 en Efectivo")))
        << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {world.proveedor}).toInt(), 0);

    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    click(&f, "cmdGuardar");
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ? AND pagTotal = 300"), {world.proveedor}).toInt(), 1);
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0); // a fresh payment after the save
}

TEST_F(Ventanas, AReceiptIsEnteredAndSaved)
{
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    frmCompraCargarRecibo f;
    f.show();
    cargar(&f, "Command2");
    // A receipt offers no credit notes or receipts; its withholding is a line of its own.
    auto* formas = child<QComboBox>(&f, "cboFormaCobro");
    EXPECT_LT(formas->findData(4), 0);
    EXPECT_LT(formas->findData(5), 0);
    ASSERT_GE(formas->findData(6), 0);
    elegir(&f, "cboFormaCobro", 1);
    f.panel()->cambioFormaCobro();
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("250"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objRecibo()->rccMonto, Currency(250)) << shown().join(QLatin1Char('|')).toStdString();
    // A withholding (kind 7): its description is required, then it is a line described as typed.
    elegir(&f, "cboFormaCobro", 6);
    f.panel()->cambioFormaCobro();
    EXPECT_TRUE(child<QWidget>(&f, "frmRetenciones")->isVisibleTo(&f));
    auto* retencion = child<QLineEdit>(&f, "txtRetenciones");
    EXPECT_EQ(retencion->text(), QString());
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("30"));
    messages->shown.clear();
    click(&f, "cmdAdd");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("El campo DESCRIPCIÓN DE RETENCIÓN es obligatorio")});
    EXPECT_EQ(f.objRecibo()->rsDetalle->RecordCount(), 1);
    retencion->setText(QStringLiteral("RETENCION GANANCIAS 0001-00000077"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objRecibo()->rsDetalle->RecordCount(), 2) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.objRecibo()->rccMonto, Currency(280));
    EXPECT_EQ(child<QLineEdit>(&f, "txtMontoTotal")->text(), QStringLiteral("280,00"));
    // The cash spent meanwhile: the server's refusal names the centre and what it holds; the
    // receipt stays as entered.
    fund(world.caja, world.centro, 1, QStringLiteral("100"));
    messages->shown.clear();
    EXPECT_LE(f.guardar(false), 0);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("No posee fondos suficientes para hacer el pago: el centro FISCAL de la caja tiene "
                                                  "$ 100,00 en Efectivo")});
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    const int id = f.guardar(false);
    ASSERT_GT(id, 0) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dec(QStringLiteral("SELECT rccMonto FROM vel_recibocompra WHERE rccReciboCompraId = ?"), {id}), QStringLiteral("280.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(fcoFormaCobroId, ' ', drcMonto, ' ', IFNULL(drcDescripcion, '-')) "
                                         "ORDER BY drcDetalleRecCompraId SEPARATOR '|') FROM vel_detallereccompra WHERE rccReciboCompraId = ?"),
                          {id}).toString(),
              QStringLiteral("1 250.0000 -|6 30.0000 RETENCION GANANCIAS 0001-00000077"));
    // Only the cash left the box; the withholding certificate belongs to payments.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_retenciones WHERE proProveedorId = ? AND pagPagoId = ?"),
                          {world.proveedor, id}).toInt(), 0);

    // Deleting it from the search asks first; "No" keeps it, "Sí" deletes it and the list is read again.
    frmCompraBuscarRecibo b;
    b.vAccion = 3;
    b.show();
    elegir(&b, "cboProveedor", world.proveedor);
    child<QRadioButton>(&b, "Option3")->setChecked(true);
    click(&b, "cmbBuscar");
    auto* lista = child<QTreeWidget>(&b, "ListView1");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    lista->setCurrentItem(lista->topLevelItem(0));
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM vel_recibocompra WHERE rccReciboCompraId = ?");
    messages->shown.clear();
    messages->answer = vbNo;
    click(&b, "cmdEliminar");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("Seguro que desea eliminar este recibo?"));
    EXPECT_EQ(messages->shown[0].buttons & 0xF, vbYesNo);
    EXPECT_EQ(qvtest::TestDb::scalar(cuenta, {id}).toInt(), 1);
    messages->answer = vbYes;
    click(&b, "cmdEliminar");
    EXPECT_EQ(qvtest::TestDb::scalar(cuenta, {id}).toInt(), 0) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lista->topLevelItemCount(), 0);
}

namespace {
Currency importeDe(const QLineEdit* t)
{
    Currency c;
    EXPECT_TRUE(parseAmount(t->text(), &c)) << t->objectName().toStdString() << " " << t->text().toStdString();
    return c;
}
// A click on the "B" cell of a line grid's row.
void clickB(QWidget* f, int row)
{
    auto* grd = child<QTableView>(f, "grdDetalle");
    const QModelIndex b = grd->model()->index(row, 11);
    ASSERT_EQ(grd->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("B"));
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, grd->visualRect(b).center());
}
} // namespace

// A payment line leaves the payment order and the receipt by the "B" button of its row (a click
// on any other cell keeps it); a receipt left without amount is refused with "Ingrese un monto".
TEST_F(Ventanas, ALineLeavesByItsBButtonAndAReceiptWithoutAmountIsRefused)
{
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    frmCompraCargarPagoLote pago;
    pago.show();
    cargar(&pago);
    elegir(&pago, "cboFormaCobro", 1);
    pago.panel()->cambioFormaCobro();
    for (const char* m : {"100", "40"}) {
        child<QLineEdit>(&pago, "txtMonto")->setText(QString::fromLatin1(m));
        click(&pago, "cmdAdd");
    }
    ASSERT_EQ(pago.objCobro()->getDetallesCount(), 2) << shown().join(QLatin1Char('|')).toStdString();
    auto* grd = child<QTableView>(&pago, "grdDetalle");
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, grd->visualRect(grd->model()->index(0, 0)).center());
    EXPECT_EQ(pago.objCobro()->getDetallesCount(), 2);
    clickB(&pago, 0);
    ASSERT_EQ(pago.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(pago.objCobro()->dblMontoDetalle, Currency(40));
    EXPECT_EQ(importeDe(child<QLineEdit>(&pago, "txtMontoDetalle")), Currency(40));

    frmCompraCargarRecibo recibo;
    recibo.show();
    EXPECT_EQ(recibo.windowTitle(), QStringLiteral("Quelvorant - Recibo Compra"));
    // "Proveedor" names the supplier list; the code box beside it only shows the chosen id.
    EXPECT_EQ(child<QLabel>(&recibo, "lbl_cboCliente")->buddy(), child<QComboBox>(&recibo, "cboCliente"));
    EXPECT_TRUE(child<QLineEdit>(&recibo, "txtCodigo")->isReadOnly());
    cargar(&recibo, "Command2");
    EXPECT_FALSE(child<QWidget>(&recibo, "frmDatosCliente")->isEnabled());
    elegir(&recibo, "cboFormaCobro", 1);
    recibo.panel()->cambioFormaCobro();
    child<QLineEdit>(&recibo, "txtMonto")->setText(QStringLiteral("250"));
    click(&recibo, "cmdAdd");
    ASSERT_EQ(recibo.objRecibo()->rsDetalle->RecordCount(), 1) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(importeDe(child<QLineEdit>(&recibo, "txtMontoTotal")), Currency(250));
    clickB(&recibo, 0);
    EXPECT_EQ(recibo.objRecibo()->rsDetalle->RecordCount(), 0);
    EXPECT_EQ(importeDe(child<QLineEdit>(&recibo, "txtMontoTotal")), Currency());
    messages->shown.clear();
    click(&recibo, "Command5");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("Ingrese un monto"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_recibocompra WHERE proProveedorId = ?"), {world.proveedor}).toInt(), 0);
    // "Cancelar" empties what was typed and opens the header again.
    child<QLineEdit>(&recibo, "txtMonto")->setText(QStringLiteral("99"));
    click(&recibo, "cmdLimpiar");
    EXPECT_TRUE(child<QLineEdit>(&recibo, "txtMonto")->text().isEmpty());
    EXPECT_TRUE(child<QWidget>(&recibo, "frmDatosCliente")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&recibo, "txtMontoTotal")->text(), QStringLiteral("0"));
}

// Every date box of the payment windows has its "..." button: it shows a hidden calendar and
// hides a shown one; a day clicked goes into the box and hides the calendar.
TEST_F(Ventanas, DateBoxesTakeTheirDayFromTheirCalendar)
{
    frmCompraCargarPagoLote pago;
    frmCompraBuscarPagoLote lote;
    frmCompraBuscarPago simple;
    frmCompraBuscarRecibo recibos;
    struct Caso {
        QWidget* form;
        const char* boton;
        const char* calendario;
        const char* caja;
    } casos[] = {{&pago, "Command4", "calFechaEmi", "txtFechaEmision"},
                 {&pago, "Command5", "calFechaCobro", "txtFechaCobro"},
                 {&pago, "Command6", "calDeposito", "txtFechaDeposito"},
                 {&lote, "cmdFechaDesde", "calFecDesde", "txtFecDesde"},
                 {&lote, "cmdFechaHasta", "calFechaHasta", "txtFecHasta"},
                 {&simple, "cmdFechaDesde", "calFecDesde", "txtFecDesde"},
                 {&simple, "cmdFechaHasta", "calFechaHasta", "txtFecHasta"},
                 {&recibos, "cmdFechaDesde", "calFecDesde", "txtFecDesde"},
                 {&recibos, "cmdFechaHasta", "calFechaHasta", "txtFecHasta"}};
    for (QWidget* f : {static_cast<QWidget*>(&pago), static_cast<QWidget*>(&lote), static_cast<QWidget*>(&simple),
                       static_cast<QWidget*>(&recibos)})
        f->show();
    // The payment order's panels and the receipt search's date frame are shown for the check.
    for (const char* panel : {"frmDetalle", "frmChequePropio", "frmDeposito"}) {
        child<QWidget>(&pago, panel)->setEnabled(true);
        child<QWidget>(&pago, panel)->setVisible(true);
    }
    child<QRadioButton>(&recibos, "Option1")->setChecked(true);
    const QDate dia(2026, 3, 17);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.form->objectName().toStdString()) + " " + c.boton);
        auto* cal = child<QCalendarWidget>(c.form, c.calendario);
        EXPECT_FALSE(cal->isVisible());
        click(c.form, c.boton);
        EXPECT_TRUE(cal->isVisible());
        click(c.form, c.boton);
        EXPECT_FALSE(cal->isVisible());
        click(c.form, c.boton);
        emit cal->clicked(dia);
        EXPECT_EQ(child<QLineEdit>(c.form, c.caja)->text(), QStringLiteral("17/03/2026"));
        EXPECT_FALSE(cal->isVisible());
    }
}

// The receipt search shows the boxes of the chosen criterion only; the payment order takes its
// supplier from a typed code (a code of no supplier clears the choice).
TEST_F(Ventanas, TheReceiptSearchShowsItsCriterionAndThePaymentTakesATypedSupplierCode)
{
    frmCompraBuscarRecibo b;
    b.vAccion = 3;
    b.show();
    const char* marcos[] = {"frmUltimos", "frmMiUsuario", "frmNroPedido", "frmFechaCreacion"};
    const char* opciones[] = {"Option3", "Option4", "Option6", "Option1"};
    EXPECT_EQ(child<QLineEdit>(&b, "txtNroDesde")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QTreeWidget>(&b, "ListView1")->columnWidth(1), 1400 / 15);  // "Fecha"
    for (int i = 3; i >= 0; --i) {
        child<QRadioButton>(&b, opciones[i])->setChecked(true);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(child<QWidget>(&b, marcos[k])->isVisible(), k == i) << opciones[i] << " " << marcos[k];
    }

    frmCompraCargarPagoLote f;
    f.show();
    auto* codigo = child<QLineEdit>(&f, "txtCodigo");
    auto* proveedor = child<QComboBox>(&f, "cboCliente");
    codigo->setText(QString::number(world.proveedor));
    emit codigo->editingFinished();
    ASSERT_GE(proveedor->currentIndex(), 0);
    EXPECT_EQ(proveedor->currentData().toInt(), world.proveedor);
    EXPECT_GT(child<QComboBox>(&f, "cboTipoDoc")->count(), 0);
    codigo->setText(QStringLiteral("999999"));
    emit codigo->editingFinished();
    EXPECT_EQ(codigo->text(), QStringLiteral("0"));
    EXPECT_EQ(proveedor->currentIndex(), -1);
}

// The payment order's typed boxes select their whole text when they get the focus, so that what
// is typed replaces it.
TEST_F(Ventanas, ThePaymentOrdersBoxesSelectTheirTextOnEntry)
{
    frmCompraCargarPagoLote f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const char* panel : {"frmDetalle", "frmChequePropio", "frmDeposito", "frmCheques", "frmMonedaExtrangera"}) {
        child<QWidget>(&f, panel)->setEnabled(true);
        child<QWidget>(&f, panel)->setVisible(true);
    }
    child<QLineEdit>(&f, "txtNroDepositoCheques")->setEnabled(true);
    for (const char* n : {"txtCodigo", "txtFechaCobro", "txtFechaDeposito", "txtFechaEmision", "txtMonto", "txtNro",
                          "txtNroDepositoCheques", "txtTotalMoneda"}) {
        auto* t = child<QLineEdit>(&f, n);
        t->setText(QStringLiteral("12"));
        t->deselect();
        t->setFocus(Qt::MouseFocusReason);  // a click: the line edit itself selects nothing
        QCoreApplication::processEvents();
        EXPECT_EQ(t->selectedText(), QStringLiteral("12")) << n;
    }
}

// The withholding box of the payment order: "0" while the amount to cancel withholds nothing,
// the amount with two decimals once it does (supplier of kind 1 at 2 %), with one "RETENCION" line.
TEST_F(Ventanas, TheWithholdingBoxReadsZeroUntilTheAmountWithholds)
{
    addDocument(world.proveedor, {QStringLiteral("300")});
    frmCompraCargarPagoLote f;
    f.show();
    auto* proveedor = child<QComboBox>(&f, "cboCliente");
    elegir(&f, "cboCliente", world.proveedor);
    emit proveedor->activated(proveedor->currentIndex());  // the supplier's withholding kind and rate
    ASSERT_GE(child<QComboBox>(&f, "cboRetencion")->currentIndex(), 0);
    cargar(&f);
    ASSERT_EQ(f.objCobro()->rsProductos->RecordCount(), 1);
    QAbstractItemModel* docs = child<QTableView>(&f, "grdFactura")->model();
    auto* ret = child<QLineEdit>(&f, "txtRetenciones");
    const QModelIndex pago = docs->index(0, clsAppComprasPagos::fPago);
    ASSERT_TRUE(docs->setData(pago, QStringLiteral("100"), Qt::EditRole));
    EXPECT_EQ(ret->text(), QStringLiteral("2,00"));
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(f.objCobro()->rsDetalle->at(0, clsAppComprasPagos::dDescripcion).toString(), QStringLiteral("RETENCION"));
    ASSERT_TRUE(docs->setData(pago, QStringLiteral("0"), Qt::EditRole));
    EXPECT_EQ(ret->text(), QStringLiteral("0"));
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0);
}

// The withholding a "Pago" brings is part of what the payment cancels from the moment it is
// computed: "Monto Cancelado" shows it beside its line, and the payment stores the same figures.
TEST_F(Ventanas, TheCancelledAmountShowsTheWithholdingAsSoonAsItIsComputed)
{
    const int prov = proveedorEnEfectivo("Retiene al Pagar SA", "300");
    adminExec(QStringLiteral("UPDATE vel_proveedores SET trtTipoRetencionId = 1, proAlicRetencion = 2 WHERE proProveedorId = ?"), {prov});
    fund(world.caja, world.centro, 1, QStringLiteral("20000"));
    frmCompraCargarPagoLote f;
    f.show();
    auto* proveedor = child<QComboBox>(&f, "cboCliente");
    elegir(&f, "cboCliente", prov);
    emit proveedor->activated(proveedor->currentIndex());
    cargar(&f, "Command1", prov);
    ASSERT_EQ(f.objCobro()->rsProductos->RecordCount(), 1);
    QAbstractItemModel* docs = child<QTableView>(&f, "grdFactura")->model();
    ASSERT_TRUE(docs->setData(docs->index(0, clsAppComprasPagos::fPago), QStringLiteral("300"), Qt::EditRole));
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(child<QLineEdit>(&f, "txtMontoDetalle")->text(), QStringLiteral("6,00"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtCancelado")->text(), QStringLiteral("6,00"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtMontoACancelar")->text(), QStringLiteral("294,00"));
    QAbstractItemModel* lineas = child<QTableView>(&f, "grdDetalle")->model();
    ASSERT_EQ(lineas->rowCount(), 1);
    elegir(&f, "cboFormaCobro", 1);
    f.panel()->cambioFormaCobro();
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("294"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 2) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(child<QLineEdit>(&f, "txtMontoDetalle")->text(), QStringLiteral("300,00"));
    // A rate and an amount typed and left unused: the next payment starts without them.
    child<QLineEdit>(&f, "txtCotizacion")->setText(QStringLiteral("1050"));
    child<QLineEdit>(&f, "txtTotalMoneda")->setText(QStringLiteral("10"));
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("294"));
    click(&f, "cmdGuardar");
    for (const char* caja : {"txtMonto", "txtCotizacion", "txtTotalMoneda"})
        EXPECT_TRUE(child<QLineEdit>(&f, caja)->text().isEmpty()) << caja;
    const int pago = adminScalar(QStringLiteral("SELECT MAX(pagPagoId) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt();
    ASSERT_GT(pago, 0) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Currency::fromVariant(adminScalar(QStringLiteral("SELECT dpgMonto FROM vel_detallepago WHERE pagPagoId = ? "
                                                               "AND fcoFormaCobroId = 6"), {pago})),
              Currency(6));
    EXPECT_EQ(Currency::fromVariant(adminScalar(QStringLiteral("SELECT SUM(dpgMonto) FROM vel_detallepago WHERE pagPagoId = ?"), {pago})),
              Currency(300));
}

// The supplier lists of the payment windows are type-ahead lists: a key typed drops the list down.
TEST_F(Ventanas, SupplierListsDropDownWhenAKeyIsTyped)
{
    frmCompraCargarPagoLote pago;
    frmCompraBuscarPagoLote lote;
    frmCompraBuscarPago simple;
    frmCompraCargarRecibo recibo;
    frmCompraBuscarRecibo recibos;
    const std::pair<QWidget*, const char*> listas[] = {
        {&pago, "cboCliente"}, {&lote, "cboCliente"}, {&simple, "cboCliente"}, {&recibo, "cboCliente"}, {&recibos, "cboProveedor"}};
    for (const auto& [f, nombre] : listas) {
        f->show();
        auto* cbo = child<QComboBox>(f, nombre);
        ASSERT_GT(cbo->count(), 0) << f->metaObject()->className();
        QTest::keyClick(cbo, Qt::Key_P);
        EXPECT_TRUE(cbo->view()->isVisible()) << f->metaObject()->className();
        cbo->hidePopup();
    }
}

// The lot payment as the clerk enters it from the menu: the preselected cash shows what the box
// holds and takes the payment; a refused "Pago" cell gets its old value back and the next number
// typed replaces it; after the save the window can still be cancelled and left.
// A supplier without payment forms offers nothing to pay with: the window says where they are given.
TEST_F(Ventanas, ASupplierWithoutPaymentFormsIsToldWhereToGiveThem)
{
    const int prov = adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Sin Formas SA')"));
    frmCompraCargarPagoLote f;
    f.show();
    messages->shown.clear();
    elegir(&f, "cboCliente", prov);
    auto* proveedor = child<QComboBox>(&f, "cboCliente");
    emit proveedor->activated(proveedor->currentIndex());
    EXPECT_EQ(child<QComboBox>(&f, "cboFormaCobro")->count(), 0);
    // The invoices' grid shows its whole captions.
    auto* grd = child<QTableView>(&f, "grdFactura");
    for (int c = 0; c < grd->model()->columnCount(); ++c)
        if (!grd->isColumnHidden(c))
            EXPECT_GE(grd->columnWidth(c), grd->horizontalHeader()->sectionSizeHint(c))
                << grd->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    EXPECT_TRUE(shown().contains(
        QStringLiteral("El proveedor no tiene formas de pago asignadas: asígnelas en su ficha, en \"Información de Pago\"")))
        << shown().join(QLatin1Char('|')).toStdString();
}

TEST_F(Ventanas, ALotPaymentFromTheMenuIsPaidInCashAndTheWindowStaysUsable)
{
    // A supplier of its own, with one invoice of 20.000 to pay.
    const int prov = adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Lote del Menu SA')"));
    adminExec(QStringLiteral("INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) SELECT ?, fcoFormaCobroId "
                             "FROM vel_formacobro WHERE fcoFormaCobroId IN (1, 2, 3)"),
              {prov});
    addDocument(prov, {QStringLiteral("20000")});
    fund(world.caja, world.centro, 1, QStringLiteral("20000"));
    CurrentModule() = 3;
    bool abierta = false;
    WindowRegistry::instance().clear();
    registerPurchasingWindows();
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        if (abierta) return;
        abierta = true;
        auto* f = qobject_cast<frmCompraCargarPagoLote*>(w);
        ASSERT_NE(f, nullptr);
        f->show();
        cargar(f, "Command1", prov);
        ASSERT_EQ(f->objCobro()->rsProductos->RecordCount(), 1);
        EXPECT_EQ(child<QComboBox>(f, "cboFormaCobro")->currentData().toInt(), 1);
        EXPECT_EQ(child<QLineEdit>(f, "txtMontoDisponible")->text(), QStringLiteral("20.000,00"));
        // The "Pago" cell: a letter refuses the entry it ends, the cell keeps the value it opened
        // with, selected, and takes what is typed after the message ("7x", then "1210"): never 7,
        // no silent 0,00.
        auto* grd = child<QTableView>(f, "grdFactura");
        const QModelIndex pago = grd->model()->index(0, clsAppComprasPagos::fPago);
        grd->setCurrentIndex(pago);
        grd->edit(pago);
        auto* ed = qobject_cast<QLineEdit*>(grd->indexWidget(pago));
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        const QString abierta = ed->text();
        QTest::keyClicks(ed, QStringLiteral("7x"));
        ASSERT_EQ(shown(), QStringList{QStringLiteral("Pago: ingrese un número, por ejemplo 1.234,56")});
        ASSERT_EQ(qobject_cast<QLineEdit*>(grd->indexWidget(pago)), ed) << "the cell closed on a refused key";
        EXPECT_EQ(ed->text(), abierta) << "the entry refused whole, never read as 7";
        QApplication::processEvents(); // the message answered
        if (grd->indexWidget(pago) != ed) grd->edit(pago); // its editor closed as it lost the focus
        ed = qobject_cast<QLineEdit*>(grd->indexWidget(pago));
        ASSERT_NE(ed, nullptr);
        // The cell's value selected, the payment typed over it: "1210" is what it holds.
        EXPECT_EQ(ed->selectedText(), ed->text());
        QTest::keyClicks(ed, QStringLiteral("1210"));
        QTest::keyClick(ed, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(Currency::fromVariant(f->objCobro()->rsProductos->at(0, clsAppComprasPagos::fPago)), Currency(1210));
        // "5.000" as the amounts show it, and "5000", are the same payment.
        grd->edit(pago);
        ed = qobject_cast<QLineEdit*>(grd->indexWidget(pago));
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClicks(ed, QStringLiteral("5.000,00"));
        EXPECT_EQ(ed->text(), QStringLiteral("5.000,00"));
        QTest::keyClick(ed, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(shown().size(), 1) << shown().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Currency::fromVariant(f->objCobro()->rsProductos->at(0, clsAppComprasPagos::fPago)), Currency(5000));
        // More decimals than an amount has are refused, never rounded into the payment.
        messages->shown.clear();
        ASSERT_FALSE(grd->model()->setData(pago, QStringLiteral("7,005"), Qt::EditRole));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(shown(), QStringList{QStringLiteral("El pago admite hasta 2 decimales")});
        EXPECT_EQ(Currency::fromVariant(f->objCobro()->rsProductos->at(0, clsAppComprasPagos::fPago)), Currency(5000));
        messages->shown.clear();
        child<QLineEdit>(f, "txtMonto")->setText(QStringLiteral("5000"));
        click(f, "cmdAdd");
        EXPECT_FALSE(shown().contains(QStringLiteral("No posee fondos suficientes"))) << shown().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(f->objCobro()->getDetallesCount(), 1);
        click(f, "cmdGuardar");
        EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ? AND pagTotal = 5000"),
                              {prov})
                      .toInt(),
                  1)
            << shown().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown().contains(QStringLiteral("Pago guardado correctamente por $ 5.000,00 (Nro interno %1)")
                                         .arg(adminScalar(QStringLiteral("SELECT MAX(pagPagoId) FROM vel_pago")).toInt())))
            << shown().join(QLatin1Char('|')).toStdString();
        // The next payment names no supplier until one is chosen.
        EXPECT_EQ(child<QComboBox>(f, "cboCliente")->currentIndex(), -1);
        EXPECT_TRUE(child<QComboBox>(f, "cboCliente")->currentText().isEmpty());
        EXPECT_TRUE(child<QPushButton>(f, "cmdLimpiar")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(f, "cmdSalir")->isEnabled());
        click(f, "cmdSalir");
        EXPECT_FALSE(f->isVisible());
    });
    ExecuteMenuCode(QStringLiteral("mnCompraCargarPagoLoteFacturas"));
    WindowRegistry::instance().setModalRunner({});
    CurrentModule() = 0;
    EXPECT_TRUE(abierta);
}

// The menu's lot payment opened a second time is a new payment: none of the first's supplier rate
// or panel fields, and the focus in the supplier's code box.
TEST_F(Ventanas, ALotPaymentOpenedAgainStartsAnew)
{
    CurrentModule() = 3;
    WindowRegistry::instance().clear();
    registerPurchasingWindows();
    QStringList vistos;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* f = qobject_cast<frmCompraCargarPagoLote*>(w);
        ASSERT_NE(f, nullptr);
        f->show();
        QApplication::processEvents();
        vistos << child<QLineEdit>(f, "txtAlic")->text() + QLatin1Char('|') + child<QLineEdit>(f, "txtNro")->text() + QLatin1Char('|') +
                      (f->focusWidget() ? f->focusWidget()->objectName() : QString());
        if (vistos.size() == 1) {
            cargar(f);
            // What the first payment left: its supplier's rate, an own cheque's number.
            child<QLineEdit>(f, "txtAlic")->setText(QStringLiteral("2,00"));
            child<QLineEdit>(f, "txtNro")->setText(QStringLiteral("99887766"));
        }
        messages->answer = vbYes;
        f->close();
    });
    ExecuteMenuCode(QStringLiteral("mnCompraCargarPagoLoteFacturas"));
    for (int i = 0; i < 5; ++i) QApplication::processEvents(); // the clerk back at the main window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExecuteMenuCode(QStringLiteral("mnCompraCargarPagoLoteFacturas"));
    WindowRegistry::instance().setModalRunner({});
    CurrentModule() = 0;
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[1], vistos[0]); // as the first opening showed them
    EXPECT_FALSE(vistos[1].contains(QStringLiteral("2,00")) || vistos[1].contains(QStringLiteral("99887766"))) << vistos[1].toStdString();
    EXPECT_TRUE(vistos[1].endsWith(QStringLiteral("|txtCodigo"))) << vistos[1].toStdString();
}

// The lot payment draws an A invoice's cash from the FISCAL centre: with 20.000 in the box under
// INTERNO and none under FISCAL the window shows 0,00 available and names the centre, and a cash
// line is refused naming the centre and what it holds; with 5.000 under FISCAL the line passes,
// and if the centre has been emptied to 100 before Guardar the save says so with the figure.
TEST_F(Ventanas, ALotPaymentShowsAndChecksTheCentreItDrawsFrom)
{
    const int prov = proveedorEnEfectivo("Lote por Centro SA", "4852.10");
    ASSERT_EQ(world.centro, 1);
    fund(world.caja, 2, 1, QStringLiteral("20000"));
    fund(world.caja, 1, 1, QStringLiteral("0"));
    frmCompraCargarPagoLote f;
    pagarEnEfectivo(f, prov, "4852,10");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("No posee fondos suficientes: el centro FISCAL de la caja tiene $ 0,00 en Efectivo")});
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0);

    fund(world.caja, 1, 1, QStringLiteral("5000"));
    messages->shown.clear();
    click(&f, "cmdAdd");
    EXPECT_EQ(child<QLineEdit>(&f, "txtMontoDisponible")->text(), QStringLiteral("5.000,00"));
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 1) << shown().join(QLatin1Char('|')).toStdString();
    fund(world.caja, 1, 1, QStringLiteral("100"));
    click(&f, "cmdGuardar");
    EXPECT_TRUE(shown().contains(
        QStringLiteral("No posee fondos suficientes para hacer el pago: el centro FISCAL de la caja tiene $ 100,00 en Efectivo")))
        << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt(), 0);
    fund(world.caja, 2, 1, QStringLiteral("0"));
}

// A document type without a cost-centre row: the save draws its cash from centre 1 (FISCAL), so
// the lot payment and the receipt show, check and name that centre, never the whole box; the
// cash of another centre is not offered.
TEST_F(Ventanas, ATypeWithoutItsCentreDrawsFromTheCentreTheSaveUses)
{
    struct SinCentro {
        SinCentro() { adminExec(QStringLiteral("DELETE FROM vel_centrocostotipofactura WHERE tpfTipoFacturaId = 1")); }
        ~SinCentro() { adminExec(QStringLiteral("INSERT INTO vel_centrocostotipofactura (tpfTipoFacturaId, cenCentroCostoId) VALUES (1, 1)")); }
    } sinCentro;
    ASSERT_EQ(adminScalar(QStringLiteral("SELECT fnVentasCentroTipoFactura(1)")).toInt(), 1);
    const int prov = proveedorEnEfectivo("Sin Centro SA", "300");
    fund(world.caja, 2, 1, QStringLiteral("500"));
    fund(world.caja, 1, 1, QStringLiteral("0"));
    const QString corto = QStringLiteral("No posee fondos suficientes: el centro FISCAL de la caja tiene $ 0,00 en Efectivo");
    {
        frmCompraCargarPagoLote f;
        pagarEnEfectivo(f, prov, "300");
        EXPECT_EQ(shown(), QStringList{corto});
        EXPECT_EQ(f.objCobro()->getDetallesCount(), 0);
    }
    {
        frmCompraCargarRecibo f;
        f.show();
        cargar(&f, "Command2", prov);
        elegir(&f, "cboFormaCobro", 1);
        f.panel()->cambioFormaCobro();
        EXPECT_EQ(child<QLineEdit>(&f, "txtMontoDisponible")->text(), QStringLiteral("0,00"));
        EXPECT_EQ(child<QLabel>(&f, "lblCentroDisponible")->text(), QStringLiteral("en el centro FISCAL"));
        messages->shown.clear();
        child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("300"));
        click(&f, "cmdAdd");
        EXPECT_EQ(shown(), QStringList{corto});
        EXPECT_EQ(f.objRecibo()->rsDetalle->RecordCount(), 0);
    }
    fund(world.caja, 2, 1, QStringLiteral("0"));
}

// The menu's lot payment closed with typed amounts and opened again is a new payment: no
// documents until they are loaded, and then every "Pago" cell at 0.
TEST_F(Ventanas, ANewLotPaymentStartsAtZeroAfterOneLeftUnsaved)
{
    const int prov = adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Lote Dejado SA')"));
    adminExec(QStringLiteral("INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) SELECT ?, fcoFormaCobroId "
                             "FROM vel_formacobro WHERE fcoFormaCobroId IN (1, 2, 3)"),
              {prov});
    addDocument(prov, {QStringLiteral("6534")});
    fund(world.caja, world.centro, 1, QStringLiteral("20000"));
    CurrentModule() = 3;
    WindowRegistry::instance().clear();
    registerPurchasingWindows();
    messages->answer = vbYes;
    int vuelta = 0;
    QPointer<QWidget> primera;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* f = qobject_cast<frmCompraCargarPagoLote*>(w);
        ASSERT_NE(f, nullptr);
        f->show();
        ++vuelta;
        if (vuelta == 2) {
            EXPECT_TRUE(primera.isNull()) << "the menu's window is made anew at each opening";
            EXPECT_EQ(f->objCobro()->rsProductos->RecordCount(), 0);
            EXPECT_TRUE(child<QWidget>(f, "frmDatosCliente")->isEnabled());
        }
        primera = w;
        cargar(f, "Command1", prov);
        ASSERT_EQ(f->objCobro()->rsProductos->RecordCount(), 1);
        EXPECT_EQ(Currency::fromVariant(f->objCobro()->rsProductos->at(0, clsAppComprasPagos::fPago)), Currency()) << "opening " << vuelta;
        if (vuelta == 1) {
            auto* grd = child<QTableView>(f, "grdFactura");
            const QModelIndex pago = grd->model()->index(0, clsAppComprasPagos::fPago);
            ASSERT_TRUE(grd->model()->setData(pago, QStringLiteral("6534"), Qt::EditRole));
            EXPECT_EQ(Currency::fromVariant(f->objCobro()->rsProductos->at(0, clsAppComprasPagos::fPago)), Currency(6534));
        }
        click(f, "cmdSalir");
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_FALSE(f->isVisible());
    });
    ExecuteMenuCode(QStringLiteral("mnCompraCargarPagoLoteFacturas"));
    ExecuteMenuCode(QStringLiteral("mnCompraCargarPagoLoteFacturas"));
    WindowRegistry::instance().setModalRunner({});
    CurrentModule() = 0;
    EXPECT_EQ(vuelta, 2);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt(), 0);
}

// The lot payment's "Pago" cell takes the debt as the grid shows it (an equal amount passes, also
// for a debt kept with more decimals), caps a larger one with its message, and the window says
// that the forms of payment offered are those the supplier accepts.
TEST_F(Ventanas, APaymentEqualToTheDebtPassesAndTheFormsOfferedAreExplained)
{
    const int prov = adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('DISTRIBUIDORA ELECTRICA DEL LITORAL SRL')"));
    adminExec(QStringLiteral("INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) VALUES (?, 1), (?, 4)"), {prov, prov});
    addDocument(prov, {QStringLiteral("1071.50"), QStringLiteral("333.3333")});
    frmCompraCargarPagoLote f;
    f.show();
    cargar(&f, "Command1", prov);
    ASSERT_EQ(f.objCobro()->rsProductos->RecordCount(), 2);
    // The supplier's and the box's names show whole.
    for (const char* nombre : {"cboCliente", "cboCaja"}) {
        auto* cbo = child<QComboBox>(&f, nombre);
        EXPECT_LE(cbo->fontMetrics().horizontalAdvance(cbo->currentText()) + 30, cbo->width()) << nombre;
    }
    EXPECT_EQ(child<QComboBox>(&f, "cboFormaCobro")->count(), 2);
    EXPECT_EQ(child<QLabel>(&f, "lblFormasProveedor")->text(),
              QStringLiteral("Se ofrecen las formas de pago que acepta el proveedor; las demás se le asignan en su ficha, en "
                             "\"Información de Pago\"."));
    auto* grd = child<QTableView>(&f, "grdFactura");
    const auto pagar = [&](int fila, const char* texto) {
        messages->shown.clear();
        EXPECT_TRUE(grd->model()->setData(grd->model()->index(fila, clsAppComprasPagos::fPago), QString::fromUtf8(texto), Qt::EditRole));
        QApplication::processEvents();
        return Currency::fromVariant(f.objCobro()->rsProductos->at(fila, clsAppComprasPagos::fPago));
    };
    struct Caso { int fila; const char* tecleado; const char* guardado; bool aviso; };
    const Caso casos[] = {
        {0, "1.071,50", "1071.50", false},
        {0, "1071,5", "1071.50", false},
        {1, "333,33", "333.3333", false},
        {0, "1071,51", "1071.50", true},
        {1, "333,34", "333.3333", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(pagar(c.fila, c.tecleado), Currency::fromString(QString::fromLatin1(c.guardado)));
        EXPECT_EQ(shown().contains(QStringLiteral("El importe ingresado supera el monto a cancelar")), c.aviso)
            << shown().join(QLatin1Char('|')).toStdString();
    }
}

// The network dies right after the lot payment's or the receipt's save answered, as the window
// reads its lists again: the document is stored once, the window holds a new, empty one and says
// it was stored; Guardar pressed again stores nothing more.
TEST_F(Ventanas, ALotPaymentStoredAsTheNetworkDiesIsStoredOnce)
{
    ASSERT_GT(qvtest::TestDb::port(), 0);
    qvtest::Relay red(qvtest::TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_tesorero"), kPass);
    const int prov = proveedorEnEfectivo("Red Caida SA", "300");
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    frmCompraCargarPagoLote f;
    f.show();
    cargar(&f, "Command1", prov);
    ASSERT_EQ(f.objCobro()->rsProductos->RecordCount(), 1);
    auto* grd = child<QTableView>(&f, "grdFactura");
    ASSERT_TRUE(grd->model()->setData(grd->model()->index(0, clsAppComprasPagos::fPago), QStringLiteral("300"), Qt::EditRole));
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("300"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 1) << shown().join(QLatin1Char('|')).toStdString();
    // Every call is prepared again (its name goes over the network), so that the relay finds the
    // first list the window reads after the save.
    qv::MainConnection().setStatementCacheLimit(1);
    red.cutBefore("`getProveedores`(");
    click(&f, "cmdGuardar");
    qv::MainConnection().setStatementCacheLimit(qv::Connection::DefaultStatementCacheLimit);
    const auto pagos = [&] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt(); };
    ASSERT_EQ(pagos(), 1);
    const int id = adminScalar(QStringLiteral("SELECT MAX(pagPagoId) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt();
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().back(), qv::connectionLostAfterSaveMessage(QStringLiteral("el pago por $ 300,00 (Nro interno %1)").arg(id)))
        << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0);
    click(&f, "cmdGuardar");
    EXPECT_EQ(pagos(), 1);

    // The supplier's receipt, the network lost as its set-up reads the lists again.
    frmCompraCargarRecibo r;
    r.show();
    cargar(&r, "Command2", prov);
    elegir(&r, "cboFormaCobro", 1);
    r.panel()->cambioFormaCobro();
    child<QLineEdit>(&r, "txtMonto")->setText(QStringLiteral("120"));
    click(&r, "cmdAdd");
    ASSERT_EQ(r.objRecibo()->rccMonto, Currency(120)) << shown().join(QLatin1Char('|')).toStdString();
    messages->shown.clear();
    qv::MainConnection().setStatementCacheLimit(1);
    red.cutBefore("`getProveedores`(");
    click(&r, "cmdGuardar");
    qv::MainConnection().setStatementCacheLimit(qv::Connection::DefaultStatementCacheLimit);
    const auto recibos = [&] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_recibocompra WHERE proProveedorId = ? AND pagPagoId IS NULL"), {prov}).toInt(); };
    ASSERT_EQ(recibos(), 1);
    const int recibo = adminScalar(QStringLiteral("SELECT MAX(rccReciboCompraId) FROM vel_recibocompra WHERE proProveedorId = ? AND pagPagoId IS NULL"), {prov}).toInt();
    EXPECT_EQ(shown(), QStringList{qv::connectionLostAfterSaveMessage(QStringLiteral("el recibo de compra (Nro interno %1)").arg(recibo))});
    EXPECT_EQ(r.objRecibo()->rsDetalle->RecordCount(), 0);
    EXPECT_EQ(child<QLineEdit>(&r, "txtMontoTotal")->text(), QStringLiteral("0"));
    click(&r, "cmdGuardar");
    EXPECT_EQ(recibos(), 1);
}
