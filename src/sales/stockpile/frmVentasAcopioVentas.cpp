/*
 * Delivers goods from a stockpile sale, or shows a stored delivery note and can delete it,
 * depending on vAccion. For a new note the path is customer, listarAcopios, cargarAcopio,
 * quantities typed in the grid or lines added by agregarRenglon, then guardar, which stores the
 * note and starts the window over. m_acopio holds the sale, the lines and the sums, and initForm
 * replaces it together with m_cliente, so the grid has to be hooked again each time. m_saldo is a
 * copy of the balance that cargarAcopio and guardar test, so calcularSaldo has to run after the
 * lines change.
 */
#include "sales/stockpile/frmVentasAcopioVentas.h"
#include "ui_frmVentasAcopioVentas.h"

#include "core/SavingButtons.h"
#include "core/CantidadProducto.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "login/clsUsuario.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/deliverynotes/NombreRemito.h"
#include "sales/stockpile/AcopioPrecios.h"
#include "sales/stockpile/StockpileCommon.h"
#include "sales/stockpile/clsAppVentasAcopio.h"
#include "stock/ProductSearch.h"

#include <QApplication>
#include <QShowEvent>
#include <QTimer>

namespace qv {

namespace {
Currency monto(const QLineEdit* box)
{
    Currency c;
    return parseAmount(box->text().trimmed(), &c) ? c : Currency();
}
QString texto(Currency c) { return CStr(QVariant::fromValue(c)); }
QString conDecimales(Currency c) { return formatNumber(c, SessionSettings().CANT_DECIMALES, false); }
} // namespace

frmVentasAcopioVentas::frmVentasAcopioVentas(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasAcopioVentas>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    // The code box left again with the customer's code keeps its stockpile sales listed and the
    // carrier and seller the clerk chose.
    acopio::conectarCliente(this, ui->txtCodigo, ui->txtCliente, ui->cboCliente, ui->Command13, 8, [this](int id, bool desdePicker) {
        m_clienteId = id;
        // A customer typed or taken from the list brings its invoice types; a code of no customer
        // empties the name box too.
        if (id > 0 && !desdePicker)
            MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaEmpresaByCliID"), QVariantList{id});
        cargarDatosCliente();
        // A change of customer forgets the stockpile sales listed for the former one.
        ui->cboAcopios->clear();
    }, [this] { return m_clienteId; });
    acopio::conectarProducto(this, ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->cboProd,
                             [this](const acopio::Producto& p) {
                                 // A failed search stores its negative id, so agregarRenglon
                                 // refuses the line, and the prices go to 0 so that none of the
                                 // former product's stays on screen.
                                 m_productoId = p.id;
                                 if (p.id < 0) {
                                     ui->txtProd->clear();
                                     if (p.origen == acopio::Origen::Barcode) ui->txtCod->clear();
                                     ui->TXTPRECIOU->setText(QStringLiteral("0"));
                                     ui->TXTPRECIODTOBONIVA->setText(QStringLiteral("0"));
                                     // A barcode that matches nothing is typed again.
                                     if (p.origen == acopio::Origen::Barcode) ui->txtBarCode->setFocus();
                                     return;
                                 }
                                 if (p.origen != acopio::Origen::Lista) ui->txtProd->setText(p.nombre);
                                 if (p.origen != acopio::Origen::Codigo) ui->txtCod->setText(p.codigo);
                                 if (p.origen == acopio::Origen::Lista)
                                     ui->txtCantDESC->setText(texto(m_cliente->getStockByProdIdDepId(p.id, CurrentUser().usuDeposito)));
                                 // Without a chosen list a double click keeps the product's own price.
                                 const int lista = ui->cboLista->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboLista);
                                 // The price of the chosen list comes first, then the product's
                                 // own price on a double click, else 0. agregarRenglon refuses a
                                 // price of 0, so in that last case one has to be typed.
                                 ui->TXTPRECIOU->setText(lista > 0        ? texto(m_cliente->getPreciosByLista(p.id, lista))
                                                         : p.dobleClick ? texto(CCur(p.precio))
                                                                        : QStringLiteral("0"));
                                 calcularImportesRenglon();
                                 if (p.origen == acopio::Origen::Barcode) ui->TXTCANT->setFocus();
                             }, 3, QString(), [this] { return m_productoId; });
    stock::attachProductSearchKeys(ui->txtCod, [this] {
        return MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista")) ? MainFunctions().GetCboValor(ui->cboLista) : -1;
    }, 2);
    stock::attachProductCodeKeys(ui->txtCod, ui->cmdGuardar);
    connect(ui->TXTPRECIOU, &QLineEdit::editingFinished, this, [this] {
        MainFunctions().setTxtNumber_LostFocus(ui->TXTPRECIOU);  // a blank box reads 0
        if (m_productoId != -1) runGuarded([this] { calcularImportesRenglon(); });
    });
    for (QLineEdit* box : {ui->TXTDTO, ui->TXTBON})
        connect(box, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { calcularImportesRenglon(); }); });
    // Whole units, as every quantity box of selling takes them.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->TXTCANT, [this] { return m_productoId; }, QStringLiteral("Cant."));
    connect(ui->TXTCANT, &QLineEdit::editingFinished, this, [this] {
        // Currency::fromUnits counts in parts of a unit, so fromUnits(Currency::Scale) is 1. A
        // smaller quantity, or text that monto reads as 0, becomes 1 before the amounts are worked
        // out, so that they match the box.
        if (monto(ui->TXTCANT) < Currency::fromUnits(Currency::Scale)) ui->TXTCANT->setText(QStringLiteral("1"));
        runGuarded([this] { calcularImportesRenglon(); });
    });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { listarAcopios(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { cargarAcopio(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarRenglon(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            guardar();
        });
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarEImprimir(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            initForm();
            ui->txtCodigo->setFocus();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// A cell or box still being edited as the window goes commits nothing into it (core/WindowAlive.h).
frmVentasAcopioVentas::~frmVentasAcopioVentas() = default;

// initForm reads vAccion and, for a stored note, intRemitoId, so both must be set before the first
// show; later shows do not load again.
void frmVentasAcopioVentas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

// Hooks the model of the current m_acopio, so it runs after IniciaGrillaProductosPrevia has set up
// that object's line table. Without it the quantities would go unchecked and the balance would not
// follow them.
void frmVentasAcopioVentas::conectarGrilla()
{
    DocumentGridModel* m = m_acopio->productosModel();
    if (!m) return;
    m->setCommitCheck([this](int row, const QString& field, const QVariant& value) {
        if (field != QStringLiteral("Remito")) return true;
        const Currency q = CCur(value);
        if (q < Currency()) {
            MsgBox(QStringLiteral("La cantidad no puede ser negativa"), vbCritical);
            return false;
        }
        const Recordset& rs = *m_acopio->rsProductos;
        const auto campo = [&](const char* n) { return CCur(rs.at(row, rs.fieldIndex(QString::fromUtf8(n)))); };
        // For kinds 1 and 2 a line delivers at most what is left of it: with Cant. 10 and Remitido
        // 4, typing 6 is accepted and 7 refused. Other kinds have no upper limit per line here;
        // for them the money balance tested in guardar is what stops an excess.
        if ((m_acopio->fvtTipoAcopio == 1 || m_acopio->fvtTipoAcopio == 2) && q > campo("Cant.") - campo("Remitido")) {
            // Refused, the cell keeps what it held: what the line delivers stays as it was.
            MsgBox(QStringLiteral("No puede ingresar una cantidad mayor a la ingresada en el acopio"), vbCritical);
            return false;
        }
        return true;
    });
    connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& field) {
        if (field != QStringLiteral("Remito")) return;
        const Recordset& rs = *m_acopio->rsProductos;
        m_acopio->setCantidadRenglon(row, field, CCur(rs.at(row, rs.fieldIndex(field))));
        calcularSaldo();
    });
}

// Starts the window over with new objects. It runs on the first show, on cmdLimpiar, after a
// stored note and when cargarAcopio finds the sale used up. It leaves intRemitoId as it is, which
// guardarEImprimir needs after the save.
void frmVentasAcopioVentas::initForm()
{
    applyUserSkin(this);
    m_acopio = std::make_unique<clsAppVentasAcopio>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    ui->fraCliente->setEnabled(true);
    ui->tb->setEnabled(false);
    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    f.setComboBox(ui->cboVendedor, CurrentUser().usuVendedor);
    f.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    f.llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    f.llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    f.setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    m_acopio->IniciaGrillaProductosPrevia(ui->grdProductos, false);
    m_acopio->IniciaGrillaDetalleRemito(ui->grdDetalle);
    conectarGrilla();
    ui->txtCodigo->clear();
    ui->txtCliente->clear();
    for (QLineEdit* b : {ui->txtTotalTOTAL, ui->txtRemitido, ui->txtRemitidoActual, ui->txtSaldo, ui->TXTDTO, ui->TXTBON, ui->TXTCANT})
        b->setText(QStringLiteral("0"));
    ui->cboAcopios->clear();
    m_clienteId = 0;
    // vAccion 1 makes a new note and gets the save, save-and-print and clear buttons; 3 gets only
    // the delete button; 2 gets none of the four and just shows the note.
    ui->cmdGuardar->setVisible(vAccion == 1);
    ui->Command1->setVisible(vAccion == 1);
    ui->cmdLimpiar->setVisible(vAccion == 1);
    ui->cmdEliminar->setVisible(vAccion == 3);
    if (vAccion == 1) {
        ui->txtFecha->setText(formatDate(QDate::currentDate()));
    } else {
        // Must follow the reset above, which has just set the customer to 0 and emptied boxes that
        // setFormDatos fills. setRemitoAcopioEditar comes after it, once the header and the sale
        // are loaded.
        setFormDatos();
        // A stored note is shown as it was stored: saving it again would deliver its goods twice.
        if (vAccion == 2) m_acopio->setRemitoAcopioEditar(intRemitoId);
    }
}

void frmVentasAcopioVentas::cargarDatosCliente()
{
    // -1 means that no customer matched. The method ends here, so the carrier, the seller and the
    // invoice types stay as they were.
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        const QVariant tra = rs.at(0, rs.fieldIndex(QStringLiteral("traTransporteId")));
        // A customer without a carrier keeps the one already selected, unlike the seller below,
        // which is chosen again.
        if (!tra.isNull()) MainFunctions().setComboBox(ui->cboTransporte, CLng(tra));
        // The customer's salesman, as the invoice window takes it; a customer without a listed one
        // goes back to the clerk's (none when that one is not listed), never the last customer's.
        MainFunctions().setComboBoxOrNone(ui->cboVendedor, rs.at(0, rs.fieldIndex(QStringLiteral("venVendedorId"))));
        if (ui->cboVendedor->currentIndex() < 0) MainFunctions().setComboBoxOrNone(ui->cboVendedor, CurrentUser().usuVendedor);
        ui->txtCliente->setText(CStr(rs.at(0, rs.fieldIndex(QStringLiteral("cliNombre")))).trimmed());
    }
    ui->txtCodigo->setText(QString::number(m_clienteId));
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaEmpresaByCliID"), QVariantList{m_clienteId});
}

void frmVentasAcopioVentas::listarAcopios()
{
    if (m_clienteId == 0 || m_clienteId == -1) return;
    const WaitCursor espera;
    ui->frmMsg->show();
    // Lets Qt paint frmMsg before the query blocks the event loop; otherwise the notice could be
    // hidden again without having been seen.
    QApplication::processEvents();
    MainFunctions().llenacbo(ui->cboAcopios, QStringLiteral("getVentasAcopiosPendByCliIdTipoDocId"), QVariantList{m_clienteId, 0});
    // The first sale listed is chosen, ready to load; the clerk may pick another.
    if (ui->cboAcopios->count() > 0) ui->cboAcopios->setCurrentIndex(0);
    ui->frmMsg->hide();
    ui->cboAcopios->setFocus();
}

// mostrarImportesAcopio both fills the four boxes and returns the balance. The sale's total and
// the two sums come from m_acopio, so they must be up to date before this call.
void frmVentasAcopioVentas::calcularSaldo()
{
    m_saldo = acopio::mostrarImportesAcopio(ui->txtTotalTOTAL, ui->txtRemitido, ui->txtRemitidoActual, ui->txtSaldo,
                                            m_acopio->fvtTotal, m_acopio->curRemitidoTotal, m_acopio->curRemitidoActual);
}

void frmVentasAcopioVentas::handlerProductos(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->txtStock, ui->txtRes,
                                                      ui->txtCantDESC, ui->TXTPRECIOU, ui->TXTDTO, ui->TXTBON,
                                                      ui->TXTPRECIODTOBONIVA, ui->TXTCANT, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->Command3})
        w->setEnabled(enable);
}

// Loads the chosen sale into m_acopio once the four lists and the payment check allow it. A
// refusal before setRemitoAcopio leaves the lines and the balance untouched.
void frmVentasAcopioVentas::cargarAcopio()
{
    if (m_clienteId == -1) return;
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboAcopios, QStringLiteral("Acopio")) || !f.ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito"))
        || !f.ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte")) || !f.ValidarCbo(ui->cboVendedor, QStringLiteral("Vendedor")))
        return;
    const int venta = f.GetCboValor(ui->cboAcopios);
    if (!m_acopio->validarPagoAcopio(venta)) {
        MsgBox(QStringLiteral("EL ACOPIO AUN NO FUE CANCELADO"), vbCritical);
        return;
    }
    m_acopio->setRemitoAcopio(venta);
    calcularSaldo();
    ui->fraCliente->setEnabled(false);
    // Kind 1 delivers only the lines of the sale itself, so adding other products is switched off.
    handlerProductos(m_acopio->fvtTipoAcopio != 1);
    f.setComboBox(ui->cboLista, m_acopio->fvtListaPreciosId);
    // Tested after calcularSaldo has renewed m_saldo. A balance of exactly 0 goes on, one of -0.01
    // is refused, and initForm then unlocks the customer frame and drops the loaded sale.
    if (m_saldo < Currency()) {
        MsgBox(QStringLiteral("El acopio esta agotado"), vbCritical);
        initForm();
        return;
    }
    ui->tb->setEnabled(true);
}

// Works out the line in the entry boxes, shows its amounts and returns them. An unknown product
// (-1) or a window not yet set up gives an empty result and leaves the boxes alone.
RenglonAcopio frmVentasAcopioVentas::calcularImportesRenglon()
{
    if (m_productoId == -1 || !m_acopio) return {};
    const int tipo = m_acopio->tpfTipoFacturaId;
    const int prod = m_productoId;
    // The arithmetic is in calcularRenglonRemitoAcopio; the two lambdas give it the price lookups
    // for this product. getPrecioConImpProducto takes its price by reference, and c, being the
    // lambda's own copy, keeps the caller's figure from changing.
    const RenglonAcopio r = calcularRenglonRemitoAcopio(
        monto(ui->TXTPRECIOU), monto(ui->TXTDTO), monto(ui->TXTBON), monto(ui->TXTCANT), tipo, SessionSettings().CANT_DECIMALES,
        [&](Currency c) { return m_acopio->getPrecioConImpProducto(tipo == 1 ? 1 : tipo, prod, c); },
        [&](Currency c) { return m_acopio->getPrecioCostoProducto(tipo, prod, c); });
    ui->TXTPRECIODTOBONIVA->setText(conDecimales(r.precioDtoBonIva));
    // Which amount is shown as calculated and which is formatted with CANT_DECIMALS swaps with the
    // invoice type. Only the boxes differ: r goes back to the caller as calculated.
    if (tipo == 1) {
        ui->TXTSUBTOTAL->setText(texto(r.subTotal));
        ui->TXTTOTAL->setText(conDecimales(r.total));
    } else {
        ui->TXTTOTAL->setText(texto(r.total));
        ui->TXTSUBTOTAL->setText(conDecimales(r.subTotal));
    }
    return r;
}

void frmVentasAcopioVentas::agregarRenglon()
{
    if (!MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("lista"))) return;
    // No product chosen yet (none looked up, or the last one already added): said, not ignored.
    if (m_productoId < 1) {
        MsgBox(QStringLiteral("Debe seleccionar un producto"), vbInformation);
        ui->txtCod->setFocus();
        return;
    }
    if (!checkProductQuantityBox(ui->TXTCANT)) return;
    if (!(monto(ui->TXTCANT) > Currency())) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        ui->TXTCANT->setFocus();
        return;
    }
    if (!(monto(ui->TXTPRECIOU) > Currency())) {
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        ui->TXTPRECIOU->setFocus();
        return;
    }
    // The line goes in as its boxes hold it now, never with the figures an earlier step left.
    const RenglonAcopio r = calcularImportesRenglon();
    // The quantity is passed twice, as pCantidad and as pRemito, with pRemitidos at zero between
    // them: 3 units go in as 3, 0 and 3, a line delivered in full by this note.
    m_acopio->addRenglon(m_productoId, 0, ui->txtCod->text(), ui->txtCodPrv->text(), ui->txtProd->text(), monto(ui->TXTPRECIOU),
                         monto(ui->TXTDTO), r.precioDtoBonIva, monto(ui->TXTCANT), r.subTotal, r.total, Currency(),
                         monto(ui->TXTCANT));
    calcularSaldo();
    // With no product left, a second click on Command3 is refused instead of adding the line
    // twice.
    m_productoId = 0;
    for (QLineEdit* b : {ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd}) b->clear();
    for (QLineEdit* b : {ui->txtStock, ui->txtRes, ui->txtCantDESC, ui->TXTPRECIOU, ui->TXTDTO, ui->TXTBON, ui->TXTPRECIODTOBONIVA,
                         ui->TXTCANT, ui->TXTSUBTOTAL, ui->TXTTOTAL})
        b->setText(QStringLiteral("0"));
    ui->txtCod->setFocus();
}

// Stores the delivery and answers true only for a positive id. intRemitoId tells the outcome as
// well: 0 when another check stopped the save, -1 when the balance did, otherwise what
// addRemitoAcopio answered.
bool frmVentasAcopioVentas::guardar()
{
    intRemitoId = 0;
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboAcopios, QStringLiteral("Acopio"))) return false;
    if (m_clienteId == -1) return false;
    if (!f.ValidarCbo(ui->cboDeposito, QStringLiteral("depósito")) || !f.ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte")))
        return false;
    if (m_acopio->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al remito"), vbCritical);
        return false;
    }
    // An overrun of up to 10 is let through: a balance of -10 goes on to be stored and -10.01 is
    // refused. cargarAcopio is stricter and stops at anything below 0.
    if (m_saldo < Currency::fromUnits(-10 * Currency::Scale)) {
        MsgBox(QStringLiteral("Saldo insuficiente"), vbCritical);
        intRemitoId = -1;
        return false;
    }
    if (vAccion != 1) return false;
    // A variable of its own because addRemitoAcopio takes it by reference and may change it; the
    // message further down shows what the call left in it.
    Currency valor = m_acopio->curRemitidoActual;
    {
        SavingButtons saving{ui->cmdGuardar};
        const WaitCursor espera;
        intRemitoId = m_acopio->addRemitoAcopio(m_clienteId, 16, ui->txtNota->text(), Currency(), valor,
                                                f.GetCboValor(ui->cboDeposito), f.GetCboValor(ui->cboTransporte), 0,
                                                m_acopio->tpfTipoFacturaId, f.GetCboValor(ui->cboAcopios),
                                                m_acopio->fvtTipoAcopio, f.GetCboValor(ui->cboLista),
                                                f.GetCboValor(ui->cboVendedor));
    }
    // A refused save keeps what the user typed (the object showed why).
    if (intRemitoId <= 0) return false;
    // What was stored, named by its number (unnumbered until printed) and the amount it delivered,
    // whichever button stored it.
    // A kind-4 delivery's invoice also charges the customer's perception, which stays owed.
    const QString percepcion = m_acopio->percepcionFactura.isZero()
                                   ? QString()
                                   : QStringLiteral("; su factura cobra la percepción IIBB de $ %1, que queda adeudada")
                                         .arg(formatNumber(m_acopio->percepcionFactura, 2));
    // The stored note leaves the screen before anything else talks to the server (its number is
    // read back): a connection lost there cannot leave it to be stored a second time.
    f.LimpiaCtlForm(this);
    runAfterSave(QStringLiteral("el remito (id %1) por $ %2").arg(intRemitoId).arg(formatNumber(valor, 2)), [&] {
        // The three texts go into one arg call, which replaces the markers in a single pass, so a
        // % inside one of the inserted texts is not taken for a marker.
        MsgBox(QStringLiteral("Se ha guardado el %1 por $ %2%3").arg(nombreRemito(intRemitoId), formatNumber(valor, 2), percepcion),
               vbInformation);
        initForm();
    });
    ui->txtCodigo->setFocus();
    return true;
}

void frmVentasAcopioVentas::guardarEImprimir()
{
    SavingButtons saving{ui->Command1};
    // Read before guardar, whose initForm puts a new m_acopio in place; read afterwards, the type
    // would come from an object with no sale loaded.
    const int tipo = m_acopio->tpfTipoFacturaId;
    if (guardar() && intRemitoId > 0)
        acopio::imprimir(intRemitoId, QStringLiteral("rptVentasRemitoAcopio.rpt"), QStringLiteral("Remito de Venta"), tipo, 21, true);
}

// Shows a stored note. load fills the header, including the id of the sale, and only then can
// setRemitoAcopio load the sale by that id.
void frmVentasAcopioVentas::setFormDatos()
{
    m_acopio->load(intRemitoId, false);
    m_acopio->setRemitoAcopio(m_acopio->fvtFacturaVentaId);
    clsMainFunctions& f = MainFunctions();
    f.setComboBox(ui->cboLista, m_acopio->fvtListaPreciosId);
    ui->txtCliente->setText(m_acopio->cliNombre);
    ui->txtCodigo->setText(QString::number(m_acopio->cliClienteId));
    m_clienteId = m_acopio->cliClienteId;
    f.setComboBox(ui->cboTransporte, m_acopio->rmvTransporteId);
    f.setComboBox(ui->cboDeposito, m_acopio->depDepositoId);
    ui->cboAcopios->clear();
    // The list gets just the note's own sale, with its id as the item's data, so the sale shows
    // without listarAcopios being run.
    ui->cboAcopios->addItem(m_acopio->strAcopio, m_acopio->fvtFacturaVentaId);
    ui->cboAcopios->setCurrentIndex(0);
    calcularSaldo();
    ui->fraCliente->setEnabled(false);
    ui->fraImportes->setEnabled(false);
    ui->txtNota->setText(m_acopio->rmvNota);
    ui->cmdGuardar->hide();
    ui->cmdLimpiar->hide();
    ui->Command1->hide();
    ui->cmdEliminar->setVisible(vAccion == 3);
}

// Passes the generated invoice's id along so that note and invoice are deleted in one action. Only
// a positive result is confirmed here, as deleteRemito shows a refusal itself; the window closes
// in both cases.
void frmVentasAcopioVentas::eliminar()
{
    if (m_acopio->deleteRemito(intRemitoId, m_acopio->FacturaGeneradaId) > 0)
        MsgBox(QStringLiteral("Se ha eliminado el remito"), vbInformation);
    close();
}

} // namespace qv
