/*
 * Runs the entry of a stockpile sale without an invoice. A customer is looked up,
 * confirmarCabecera locks the header and opens the product strip, and agregarRenglon hands each
 * line to m_factura, which holds the sale until guardar stores it. The strip has one computation,
 * calcularRenglon, reached from the product lookup, from the boxes as they are left and from the
 * add button. The amount stored comes from txtImpAcoSinIva, which is refilled from the applied
 * documents in the second grid. initForm must have run before the other steps, because it creates
 * m_factura and m_cliente; it runs again for each new sale.
 */
#include "sales/stockpile/frmVentasCargarAcopio.h"
#include "sales/orders/LetrasCliente.h"
#include "ui_frmVentasCargarAcopio.h"

#include "core/CantidadProducto.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/InputBoxes.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "login/clsUsuario.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/stockpile/AcopioPrecios.h"
#include "sales/stockpile/StockpileCommon.h"
#include "stock/ProductSearch.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QShowEvent>
#include <QTableView>

namespace qv {

namespace {
// Text that does not parse reads as zero instead of raising an error. The checks in agregarRenglon
// and guardar rely on this: an empty or unreadable box fails their "greater than zero" test and is
// refused there.
Currency monto(const QLineEdit* box)
{
    Currency c;
    return parseAmount(box->text().trimmed(), &c) ? c : Currency();
}
QString texto(Currency c) { return CStr(QVariant::fromValue(c)); }
// Shows an amount with the decimals of the session settings, whereas texto shows it as it is held.
// calcularRenglon uses both, so which of the two a box gets is a deliberate choice there.
QString conDecimales(Currency c) { return formatNumber(c, SessionSettings().CANT_DECIMALES, false); }

// Delete in the lines grid deletes the current line.
class BorrarRenglon : public QObject {
public:
    BorrarRenglon(QObject* parent, std::function<void(int)> borrar) : QObject(parent), m_borrar(std::move(borrar)) {}

protected:
    // Answering false lets the grid handle the event as usual; true swallows the key once the line
    // has been handed over for deletion.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The type is tested first because the cast to QKeyEvent is valid only for key events.
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete) return false;
        auto* grd = qobject_cast<QTableView*>(o);
        if (!grd || !grd->currentIndex().isValid()) return false;
        // The current cell decides the row, not the selection: with several rows selected, one
        // press deletes one line.
        m_borrar(grd->currentIndex().row());
        return true;
    }

private:
    std::function<void(int)> m_borrar;
};
} // namespace

// Only wires the boxes and buttons; the data comes later, when initForm runs at the first show.
// The handlers reach m_factura and m_cliente through the form at the moment they run, so they keep
// working after initForm replaces both objects.
frmVentasCargarAcopio::frmVentasCargarAcopio(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarAcopio>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    installEscapeGuard(this);
    wireTxtNumber(ui->txtImpAcoSinIva);
    // The id is stored before cargarDatosCliente runs, since that method reads m_clienteId. The
    // last function lets the shared lookup ask which customer the form holds now.
    acopio::conectarCliente(this, ui->txtCodigo, ui->txtCliente, ui->cboCliente, ui->Command13, 6, [this](int id, bool) {
        m_clienteId = id;
        cargarDatosCliente();
    }, [this] { return m_clienteId; });
    acopio::conectarProducto(this, ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->cboProd,
                             [this](const acopio::Producto& p) {
                                 // A negative id means that no product was found. The price and
                                 // commission of the former product are zeroed so that they cannot
                                 // be taken for the new one, and a failed barcode also clears the
                                 // code box.
                                 if (p.id < 0) {
                                     ui->txtProd->clear();
                                     if (p.origen == acopio::Origen::Barcode) ui->txtCod->clear();
                                     for (QLineEdit* b : {ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA, ui->txtCom}) b->setText(QStringLiteral("0"));
                                     // With -1 calcularRenglon does nothing and agregarRenglon
                                     // asks for a product, so a failed lookup cannot add the
                                     // product chosen before it.
                                     m_productoId = -1;
                                     return;
                                 }
                                 // Remembers how the product was found, so that agregarRenglon
                                 // returns the focus to the barcode box or the code box. Other
                                 // origins than these two leave the flag as it was.
                                 if (p.origen == acopio::Origen::Barcode) boolVieneBarcode = true;
                                 if (p.origen == acopio::Origen::Lista) boolVieneBarcode = false;
                                 // The two flags depend on the origin: stock is read for
                                 // everything but a barcode, and the commission is kept only for a
                                 // product picked from the list.
                                 ponerProducto(p.id, p.codigo, p.nombre, p.precio, p.comision, p.origen != acopio::Origen::Barcode,
                                               p.origen == acopio::Origen::Lista);
                             }, 3, QString(), [this] { return m_productoId; });
    stock::attachProductSearchKeys(ui->txtCod, [this] {
        return MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista")) ? MainFunctions().GetCboValor(ui->cboLista) : -1;
    }, 2);
    connect(ui->cmdBuscaInteligencia, &QPushButton::clicked, this,
            [this] { runGuarded([this] { stock::buscarProductoAvanzado(1, ui->txtCod); }); });
    connect(ui->TXTPRECIOU, &QLineEdit::editingFinished, this, [this] {
        MainFunctions().setTxtNumber_LostFocus(ui->TXTPRECIOU);  // a blank box reads 0
        if (m_productoId != -1) runGuarded([this] { calcularRenglon(); });
    });
    connect(ui->TXTDTO, &QLineEdit::editingFinished, this, [this] {
        MainFunctions().setTxtNumber_LostFocus(ui->TXTDTO);  // a blank box reads 0
        runGuarded([this] { calcularRenglon(); });
    });
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCant, [this] { return m_productoId; });
    // A quantity of zero or less, or one that cannot be read, becomes 1 as the box is left: "0"
    // and "-3" both turn into "1". The line is computed after that, so it uses the corrected
    // quantity.
    connect(ui->txtCant, &QLineEdit::editingFinished, this, [this] {
        if (monto(ui->txtCant) <= Currency()) ui->txtCant->setText(QStringLiteral("1"));
        runGuarded([this] { calcularRenglon(); });
    });
    // The commission is a number box of the shared rule: a text that is not a number is refused
    // in words and the box keeps its value.
    markAmountBox(ui->txtCom, QStringLiteral("Comisión"));
    // A discount or bonus of 100 or more is refused in words as the box is left, which keeps what it had.
    markPercentBox(ui->TXTDTO, QStringLiteral("Dto."), QStringLiteral("El descuento debe ser menor que 100"));
    markPercentBox(ui->TXTBON, QStringLiteral("Bon."), QStringLiteral("La bonificación debe ser menor que 100"));
    // No recalculation follows here, because the commission is not an input of calcularRenglon; it
    // is only passed on when the line is added.
    connect(ui->txtCom, &QLineEdit::editingFinished, this, [this] {
        MainFunctions().setTxtNumber_LostFocus(ui->txtCom);  // a blank box reads 0
    });
    // The activated signal comes from a choice by the user, not from code that sets the combo, so
    // filling the list for a customer does not bring up the question of cambiarLista.
    connect(ui->cboLista, qOverload<int>(&QComboBox::activated), this, [this] { runGuarded([this] { cambiarLista(); }); });
    connect(ui->grdProductos, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) vModoRenglon = 2;
    });
    // The filter is a child of the form and is deleted with it, so the captured form outlives the
    // callback.
    ui->grdProductos->installEventFilter(new BorrarRenglon(this, [this](int row) { runGuarded([this, row] { borrarRenglon(row); }); }));
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarCabecera(); }); });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarRenglon(); }); });
    connect(ui->cmdGuardarAcopio, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            initForm();
            ui->txtCodigo->setFocus();
        });
    });
    connect(ui->cmdGuardarAcopioSalir, &QPushButton::clicked, this, &QDialog::close);
    // "Guardar e Imprimir" has no action on this form (a stockpile sale without invoice prints
    // nothing): shown, but off, as the idle buttons of the authorising windows.
    ui->cmdGuardarAcopioImprimir->setEnabled(false);
}

// The body runs before the members are destroyed, while the child widgets are deleted later by the
// base class. Without the block, their handlers could use m_factura or m_cliente after these are
// gone.
frmVentasCargarAcopio::~frmVentasCargarAcopio()
{
    // The boxes that lose the focus while the window goes would call back into a half-gone form.
    for (QObject* c : findChildren<QObject*>()) c->blockSignals(true);
}

// Sets the form up at the first show only, so hiding and showing it again keeps the sale being
// entered.
void frmVentasCargarAcopio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    // Set before initForm runs, so that a show event arriving during the set-up cannot start it a
    // second time.
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarAcopio::closeEvent(QCloseEvent* e)
{
    // The lines grid's layout, shared with the invoice entry window.
    QSettings s(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
    // Written before the base class handles the event, so the layout is stored even if the close
    // is then refused.
    s.setValue(QStringLiteral("ConfigGrillas/ProductosFacturaVenta"), MainFunctions().getDataGridConfig(ui->grdProductos));
    QDialog::closeEvent(e);
}

// Serves the first show, the clear button and the restart after a save. The lines live in
// m_factura, so replacing that object drops the lines of the former sale without a question.
void frmVentasCargarAcopio::initForm()
{
    // A new or cleared sale starts with no customer, as the window opens (its seller and list are
    // read again below): a code typed, the former one too, loads its customer.
    m_clienteId = 0;
    ui->txtCodigo->clear();
    ui->txtCliente->clear();
    ui->cboTipoDoc->clear();
    markEscapeGuardClean(this);
    applyUserSkin(this);
    // While this is true cambiarLista returns at once, so the price list can be changed without a
    // question until confirmarCabecera turns it off.
    onLoad = true;
    ui->fraDatosCliente->setEnabled(true);
    // The product strip stays off until the header is confirmed, because the line computation
    // needs the document type and the tax setting fixed there.
    ui->frmProductos0->setEnabled(false);
    m_factura = std::make_unique<clsAppVentasFactura>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    MainFunctions().llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    m_factura->IniciaGrillaProductos(ui->grdProductos);
    // The applied documents: only APLICAR is typed, each against its own balance.
    m_factura->IniciaGrillaDetalleRecibosNotasCreditos(nullptr);
    m_aplicados = new DocumentGridModel(m_factura->rsCobro, ui->DataGrid1);
    for (const char* f : {"ID", "TIPO", "NRO", "FECHA", "MOTIVO", "TOTAL", "CANCELADO", "SALDO"}) m_aplicados->setLocked(QLatin1String(f));
    for (const char* f : {"TIPO", "NRO", "MOTIVO", "TOTAL", "CANCELADO", "SALDO", "APLICAR"}) m_aplicados->setRightAligned(QLatin1String(f));
    m_aplicados->bind(ui->DataGrid1);
    ui->DataGrid1->setColumnHidden(0, true);
    // Checks an amount to apply against the balance of its own row. With a SALDO of 500, the
    // values 0 and 500 pass, while -1 and 600 are refused with a message. Other fields pass
    // unchecked.
    m_aplicados->setCommitCheck([this](int row, const QString& field, const QVariant& value) {
        if (field != QStringLiteral("APLICAR")) return true;
        const Recordset& rs = *m_factura->rsCobro;
        const Currency aplicar = CCur(value);
        if (aplicar < Currency()) {
            MsgBox(QStringLiteral("El importe a aplicar no puede ser negativo"), vbCritical);
            return false;
        }
        if (aplicar > CCur(rs.at(row, rs.fieldIndex(QStringLiteral("SALDO"))))) {
            MsgBox(QStringLiteral("No puede aplicar más que el saldo disponible"), vbCritical);
            return false;
        }
        return true;
    });
    // Each accepted amount recomputes the total and overwrites what txtImpAcoSinIva held; guardar
    // stores the value of that box.
    connect(m_aplicados, &DocumentGridModel::cellCommitted, this,
            [this] { ui->txtImpAcoSinIva->setText(texto(m_factura->calcularDetalleRecibosNotasCreditos())); });
    // The sale starts with state and authorisation at 0; confirmarCabecera raises both to 1 for a
    // customer who fails its check.
    m_factura->fvsFacturaVentaEstadoId = 0;
    m_factura->IniciaListViewCuotas(ui->lstcuotas);
    m_factura->fvtAutorizar = 0;
    vModoRenglon = 1;
    ui->txtCant->setText(QStringLiteral("0"));
    ui->txtCom->setText(QStringLiteral("0"));
    ui->TXTDTO->setText(QStringLiteral("0"));
    ui->TXTBON->setText(QStringLiteral("0"));
    ui->txtImpAcoSinIva->setText(QStringLiteral("0"));
    ui->lbMsjRent->clear();
    ui->lbMensaje->clear();
}

// Fills the header from m_clienteId. The value -1 stands for no customer: the code box then shows
// 0, the name is emptied and the database is not asked.
void frmVentasCargarAcopio::cargarDatosCliente()
{
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        auto v = [&](const char* n) { return rs.at(0, rs.fieldIndex(QLatin1String(n))); };
        clsMainFunctions& f = MainFunctions();
        // A customer without a listed seller leaves the seller to be chosen, never the last one.
        f.setComboBoxOrNone(ui->cboVendedor, v("venVendedorId"));
        // The list combo is refilled for this customer and the user's seller before the customer's
        // own list is selected in it; the other way round, the refill would replace the selection.
        f.llenacbo(ui->cboLista, QStringLiteral("getCatalogosByCliIDVendId"), QVariantList{m_clienteId, CurrentUser().usuVendedor});
        // A null list counts as 0, and with 0 neither the selection nor vListaId is set here.
        const int lista = v("cliListaPrecios").isNull() ? 0 : CLng(v("cliListaPrecios"));
        if (lista != 0) {
            f.setComboBox(ui->cboLista, lista);
            // vListaId holds the list in force: cambiarLista compares the new choice with it and
            // goes back to it when the user answers no.
            vListaId = lista;
        }
        f.llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliIDUsuId"), QVariantList{m_clienteId, CurrentUser().usuUsuarioId});
        avisarSiSinLetra(ui->cboTipoDoc, m_clienteId);
        ui->txtCliente->setText(CStr(v("cliNombre")).trimmed());
    }
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

// Closes the header and opens the product strip. The seller and the document type must be valid
// first; a failed check leaves the form as it was.
void frmVentasCargarAcopio::confirmarCabecera()
{
    if (m_clienteId == -1) return;
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor")) || !f.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura")))
        return;
    m_cliente->load(m_clienteId);
    m_factura->mavMotivoId = 0;
    QString mensaje;
    int motivo = 0;
    Currency credito;
    // A customer who fails this check does not stop the sale. The reason is shown, and the sale
    // goes on with its motive recorded and marked for authorisation.
    if (!m_cliente->validarClienteHabilitado(mensaje, motivo, 0, credito)) {
        ui->lbMensaje->setText(mensaje);
        m_factura->mavMotivoId = motivo;
        m_factura->fvtAutorizar = 1;
        m_factura->fvsFacturaVentaEstadoId = 1;
    }
    ui->frmProductos0->setEnabled(true);
    const int tipo = f.GetCboValor(ui->cboTipoDoc);
    // Must be set before a line is computed: calcularRenglon passes it to the computation and uses
    // it to decide which total is shown with the session's decimals.
    m_factura->fvtIvaEnFactura = m_factura->getIvaEnRenglonByTipoDoc(tipo); // A and M: net prices
    m_factura->tpfTipoFacturaId = tipo;
    ui->txtCod->setFocus();
    // From here on, a change of price list asks for confirmation.
    onLoad = false;
    ui->fraDatosCliente->setEnabled(false);
    // The documents depend on the customer and the document type, so they are loaded only now. The
    // load goes through m_factura and not through the grid model, hence the refresh, and the total
    // is worked out last.
    m_factura->setGrillaDetalleRecibosNotasCreditos(m_clienteId, tipo);
    m_aplicados->refresh();
    ui->txtImpAcoSinIva->setText(texto(m_factura->calcularDetalleRecibosNotasCreditos()));
}

// Puts a found product in the strip and computes its line. Despite its name, conservarComision
// also decides whether the product name is written. Take a commission of 5 with a price list
// selected: 5 stays when the flag is true and becomes 0 when it is false. With no list selected, 5
// stays in both cases.
void frmVentasCargarAcopio::ponerProducto(int id, const QString& codigo, const QString& nombre, const QVariant& precio,
                                          const QVariant& comision, bool stock, bool conservarComision)
{
    // Set first, because calcularRenglon at the end reads the product from this field.
    m_productoId = id;
    if (!codigo.isEmpty() && !conservarComision) ui->txtProd->setText(nombre);
    if (!codigo.isEmpty()) ui->txtCod->setText(codigo);
    // A product read without a price or commission (the code lookup gives neither) shows 0.
    auto importe = [](const QVariant& v) { return v.isNull() ? Currency() : CCur(v); };
    // Provisional: both branches below replace this price, by that of the selected list or by 0
    // when no list is selected.
    ui->TXTPRECIOU->setText(texto(importe(precio)));
    ui->txtCom->setText(texto(importe(comision)));
    const int lista = MainFunctions().GetCboValor(ui->cboLista);
    if (lista > 0) {
        ui->TXTPRECIOU->setText(texto(m_cliente->getPreciosByLista(id, lista)));
        // Reads the stock of the user's own depot. When stock is false the box is not touched.
        if (stock) ui->txtCantDESC->setText(texto(m_cliente->getStockByProdIdDepId(id, CurrentUser().usuDeposito)));
        if (!conservarComision) ui->txtCom->setText(QStringLiteral("0"));
    } else {
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
        if (stock) ui->txtCantDESC->setText(QStringLiteral("0"));
    }
    calcularRenglon();
}

// Computes the line from the boxes as they stand, shows it and, if asked, hands it back through
// out. On false, neither the result boxes nor out have been changed. A missing product gives false
// silently, a refused discount or bonus gives it with a message.
bool frmVentasCargarAcopio::calcularRenglon(RenglonAcopio* out)
{
    if (m_productoId == -1 || m_productoId == 0) return false;
    const int tipo = MainFunctions().GetCboValor(ui->cboTipoDoc);
    const int prod = m_productoId;
    RenglonAcopio r;
    if (!calcularRenglonAcopioSinFactura(
            monto(ui->TXTPRECIOU), monto(ui->TXTDTO), monto(ui->TXTBON), monto(ui->txtCant), m_factura->fvtIvaEnFactura,
            SessionSettings().CANT_DECIMALES, [&](Currency c) { return m_factura->getPrecioConImpProducto(tipo, prod, c); },
            [&](Currency c) { return m_factura->getPrecioCostoProducto(tipo, prod, c); }, &r)) {
        MsgBox(QStringLiteral("El descuento y la bonificación deben ser menores que 100"), vbCritical);
        return false;
    }
    ui->rfvPrecioSinIva->setText(texto(r.neto));
    ui->TXTPRECIOUIVA->setText(conDecimales(r.precioUIva));
    ui->TXTPRECIODTOBONIVA->setText(conDecimales(r.precioDtoBonIva));
    // One of the two totals is shown as computed and the other with the session's decimals, and
    // the tax setting swaps them. With 2 decimals and the setting on, a total of 12.3456 shows as
    // 12.35 while the subtotal keeps its digits. The unrounded figures travel in r, so
    // agregarRenglon does not depend on these texts.
    if (m_factura->fvtIvaEnFactura) {
        ui->TXTSUBTOTAL->setText(texto(r.subTotal));
        ui->TXTTOTAL->setText(conDecimales(r.total));
    } else {
        ui->TXTTOTAL->setText(texto(r.total));
        ui->TXTSUBTOTAL->setText(conDecimales(r.subTotal));
    }
    if (out) *out = r;
    return true;
}

// Only sets or clears the warning text; it does not stop the line or the sale.
void frmVentasCargarAcopio::actualizarRentabilidad()
{
    ui->lbMsjRent->setText(m_factura->getRentabilidadSuperada()
                               ? QString()
                               : QStringLiteral("Venta con rentabilidad insuficiente - Venta sujeta a autorización"));
}

// All the checks come before the first change, so a refused line leaves the strip as typed for
// correction.
void frmVentasCargarAcopio::agregarRenglon()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboLista, QStringLiteral("lista"))) return;
    // With a limit of 20, the twentieth line still goes in because 19 are counted before it; the
    // next one is refused.
    if (m_factura->getProductosCount() >= SessionSettings().MaxInvoiceLines) {
        MsgBox(QStringLiteral("No se pueden cargar mas productos en esta factura, genere una nueva factura"), vbInformation);
        return;
    }
    // No product chosen yet (none looked up, or the last one already added): said, not ignored.
    if (m_productoId <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un producto"), vbInformation);
        ui->txtCod->setFocus();
        return;
    }
    if (!f.ValidarTxt(ui->txtCant, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->txtCant)) return;
    // Still needed although leaving the box turns 0 into 1: initForm and the clearing below put 0
    // there, and it stays if the user never enters the box.
    if (!(monto(ui->txtCant) > Currency())) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        ui->txtCant->setFocus();
        return;
    }
    if (!(monto(ui->TXTPRECIOU) > Currency())) {
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        ui->TXTPRECIOU->setFocus();
        return;
    }
    // Duplicates are refused only in mode 1, which initForm and cambiarLista set; a double click
    // on a line sets mode 2.
    if (vModoRenglon == 1 && m_factura->getExistProducById(m_productoId)) {
        MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
        return;
    }
    // The line goes in as its boxes hold it now, through the strip's one computation: never the
    // totals an earlier step left in the strip.
    RenglonAcopio r;
    // No message is needed on failure, since calcularRenglon has already shown it.
    if (!calcularRenglon(&r)) return;
    // Typed values are read from the boxes and computed ones from r. This must come before the
    // clearing below, which empties those same boxes.
    m_factura->addProductoAcopioSinFactrua(m_productoId, ui->txtCod->text(), monto(ui->TXTPRECIOU), monto(ui->TXTDTO),
                                           monto(ui->TXTBON), r.precioDtoBonIva, r.precioUIva, monto(ui->txtCom),
                                           monto(ui->txtCant).toDouble(), r.subTotal, r.total, r.neto, 0, m_clienteId,
                                           f.GetCboValor(ui->cboTipoDoc), f.GetCboValor(ui->cboLista));
    for (QLineEdit* b : {ui->txtCod, ui->txtBarCode, ui->TXTPRECIOU, ui->txtCantDESC}) b->clear();
    ui->cboProd->setCurrentItem(nullptr);
    // The next line names its product afresh, the same one too.
    m_productoId = -1;
    (boolVieneBarcode ? ui->txtBarCode : ui->txtCod)->setFocus();
    for (QLineEdit* b : {ui->txtCant, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->txtCom})
        b->setText(QStringLiteral("0"));
    ui->txtProd->clear();
    ui->txtCodPrv->clear();
    ui->txtProd->setText(ui->txtparcial->text());
    actualizarRentabilidad();
}

// Removes one line, given its row in the grid. A row outside the recordset is ignored: with 3
// lines, rows 0 to 2 are accepted.
void frmVentasCargarAcopio::borrarRenglon(int row)
{
    RecordsetPtr rs = m_factura->rsProductos;
    if (!rs || row < 0 || row >= rs->RecordCount()) return;
    // delProducto receives no row, so the recordset has to stand on the line before the call. The
    // row itself is removed only afterwards, while the grids are refreshed last to show the
    // result.
    rs->Move(row);
    m_factura->delProducto(m_clienteId);
    rs->removeRow(row);
    m_factura->refrescarGrillas();
}

// Changes the price list in force and empties the product strip, whose price came from the former
// list. The lines already added are not touched here.
void frmVentasCargarAcopio::cambiarLista()
{
    const int nueva = MainFunctions().GetCboValor(ui->cboLista);
    // Nothing to do before the header is confirmed, with no list selected, or when the list in
    // force is picked again.
    if (onLoad || nueva == 0 || nueva == vListaId) return;
    if (MsgBox(QStringLiteral("Desea cambiar la lista de precios?"), vbYesNo + vbQuestion) != vbYes) {
        MainFunctions().setComboBoxConCero(ui->cboLista, vListaId);
        return;
    }
    vListaId = nueva;
    for (QLineEdit* b : {ui->txtProd, ui->txtCod, ui->txtBarCode, ui->txtCodPrv}) {
        b->setEnabled(true);
        b->clear();
    }
    ui->cboProd->setCurrentItem(nullptr);
    for (QLineEdit* b : {ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->txtCant}) b->setText(QStringLiteral("0"));
    // The product has to be looked up again, which brings its price from the new list.
    m_productoId = -1;
    vModoRenglon = 1;
    actualizarRentabilidad();
    ui->txtProd->setText(ui->txtparcial->text());
}

// Stores the sale and answers its id, or a value not above zero if it was not stored. The total is
// read once at the start, because the restart at the end resets its box to 0 and the message still
// needs the amount.
int frmVentasCargarAcopio::guardar()
{
    const Currency total = monto(ui->txtImpAcoSinIva);
    if (!(total > Currency())) {
        MsgBox(QStringLiteral("El importe total no puede ser cero"), vbCritical);
        return 0;
    }
    int res = 0;
    {
        // The inner block ends the wait cursor before the message below is shown.
        const WaitCursor espera;
        clsMainFunctions& f = MainFunctions();
        res = m_factura->addAcopioSinFactura(m_clienteId, f.GetCboValor(ui->cboTipoDoc), QString(), total,
                                             f.GetCboValor(ui->cboVendedor), f.GetCboValor(ui->cboLista));
    }
    // A refusal was shown by the invoice object and keeps the sale on the form; a stored sale is
    // reported and the form starts a new one, so that a second press cannot store it twice.
    if (res > 0) {
        // What was stored and its amount: the sale carries no number (it is no invoice), so it is
        // named by its id, as the stockpile lists show it ("S/N 12").
        MsgBox(QStringLiteral("Se ha guardado el acopio sin número (id %1) por $ %2").arg(res).arg(formatNumber(total, 2)), vbInformation);
        // The set-up starts a new sale before it reads its lists again.
        runAfterSave(QStringLiteral("el acopio sin número (id %1)").arg(res), [&] { initForm(); });
        ui->txtCodigo->setFocus();
    }
    return res;
}

} // namespace qv
