/*
 * Enters a payment against one supplier document, an invoice ("FC") or a debit note ("ND"). The
 * path is supplier, document, payment lines, store: elegirProveedor() lists the documents,
 * tomarDocumento() loads the chosen one and opens the entry frames, agregar() adds lines, and
 * guardar() closes the payment. When the lines exceed the debt, guardar() stops at a confirmation
 * panel that leads to confirmar() or cancelarConfirmacion(). The business object holds the lines
 * and figures, strDoc remembers the document's kind, and the debt and line total are read back
 * from their text boxes.
 */
#include "purchasing/payments/frmCompraCargarPago.h"
#include "ui_frmCompraCargarPago.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/payments/clsAppComprasPagos.h"

#include <QApplication>
#include <QKeyEvent>

namespace qv {

namespace {
// Gives 0 when nothing is selected; elegirProveedor() and elegirFormaCobro() stop on that value.
int itemData(const QComboBox* cbo) { return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt(); }
// Formats an amount with the number of decimals set for the session.
QString texto(Currency c) { return formatNumber(c, SessionSettings().CANT_DECIMALES); }
// A second data slot on each document item: the id sits in Qt::UserRole, which currentData() reads
// by default, and the kind goes in the next role.
constexpr int kRolDocumento = Qt::UserRole + 1;
// Day zero of OLE Automation dates, passed where a call wants a date and this form has none to
// give.
const QDate kFechaCero(1899, 12, 30);
} // namespace

frmCompraCargarPago::frmCompraCargarPago(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmCompraCargarPago>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    // Lets eventFilter() see the keys of the amount box before the box does.
    ui->txtMonto->installEventFilter(this);
    // Turns a member function into a slot that runs inside runGuarded(). The pointer f is captured
    // by value because the slot outlives this constructor.
    const auto g = [this](void (frmCompraCargarPago::*f)()) { return [this, f] { runGuarded([this, f] { (this->*f)(); }); }; };
    connect(ui->cboCliente, qOverload<int>(&QComboBox::activated), this, g(&frmCompraCargarPago::elegirProveedor));
    connect(ui->Command1, &QPushButton::clicked, this, g(&frmCompraCargarPago::tomarDocumento));
    connect(ui->cboFormaCobro, qOverload<int>(&QComboBox::activated), this, g(&frmCompraCargarPago::elegirFormaCobro));
    connect(ui->cboCheques, qOverload<int>(&QComboBox::activated), this, g(&frmCompraCargarPago::elegirCheque));
    connect(ui->cboNotaCredito, qOverload<int>(&QComboBox::activated), this, g(&frmCompraCargarPago::elegirNotaCredito));
    connect(ui->cboRecibos, qOverload<int>(&QComboBox::activated), this, g(&frmCompraCargarPago::elegirRecibo));
    connect(ui->cmdAdd, &QPushButton::clicked, this, g(&frmCompraCargarPago::agregar));
    connect(ui->cmdGuardar, &QPushButton::clicked, this, g(&frmCompraCargarPago::guardar));
    connect(ui->Command3, &QPushButton::clicked, this, g(&frmCompraCargarPago::confirmar));
    connect(ui->Command2, &QPushButton::clicked, this, g(&frmCompraCargarPago::cancelarConfirmacion));
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmCompraCargarPago::~frmCompraCargarPago() = default;

void frmCompraCargarPago::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // initForm() discards the payment being entered, so a repeated show event must not reach it.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// The amount box drops apostrophes and turns a typed point into the decimal comma.
bool frmCompraCargarPago::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->txtMonto && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Returning true swallows the key, so the box never receives it.
        if (k->text() == QLatin1String("'")) return true;
        if (k->text() == QLatin1String(".")) {
            // insert() writes at the cursor and replaces any selected text, as typing would: the
            // keys 12.5 leave "12,5" in the box.
            ui->txtMonto->insert(QStringLiteral(","));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// A text that cannot be read as an amount counts as zero, which agregar() then refuses as not
// greater than 0.
Currency frmCompraCargarPago::montoDe(const QString& t) const
{
    Currency c;
    return parseAmount(t.trimmed(), &c) ? c : Currency();
}

// Looks up the kind of a payment form, which decides the list to show and the checks to make. An
// unknown form or a null kind gives -1, which matches none of the kinds handled by the callers.
int frmCompraCargarPago::kindDeForma(int forma)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoCobro"), {forma});
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    const QVariant v = rs.value(QStringLiteral("fcoTipoBanco"));
    return v.isNull() ? -1 : v.toInt();
}

void frmCompraCargarPago::initForm()
{
    applyUserSkin(this);
    // terminar() calls this method too: replacing the object is what drops the lines of the
    // finished payment. The four grids must then be tied to the new object, further down.
    m_obj = std::make_unique<clsAppComprasPagos>();
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{2});
    ui->cboCliente->setCurrentIndex(-1);
    mf.llenacbo(ui->cboFormaCobro, QStringLiteral("getFormaDeCobro"));
    mf.llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    mf.setComboBox(ui->cboFormaCobro, 1);
    // Called by hand because activated is sent only for a choice made by the user, not for the
    // selection set in code above.
    elegirFormaCobro();
    mf.setComboBox(ui->cboCaja, SessionSettings().DefaultCashBox);
    m_obj->IniciaGrillaProductos(ui->grdFactura);
    m_obj->IniciaGrillaDetalle(ui->grdDetalle);
    m_obj->IniciaGrillaCheques(ui->grdCheques);
    m_obj->IniciaGrillaRecibos(ui->grdRecibos);
    // These boxes are later read back as amounts, so they start as a valid zero.
    for (QLineEdit* t : {ui->txtMontoDetalle, ui->txtMontoTotal, ui->txtMontoPagado, ui->txtDeuda}) t->setText(QStringLiteral("0"));
}

void frmCompraCargarPago::elegirProveedor()
{
    const int prov = itemData(ui->cboCliente);
    if (prov == 0) return;
    ui->cboNotasPedido->clear();
    // Invoices and debit notes share ids: each item keeps its kind beside its id.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasFacturasACobrar"), {prov});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // Column 0 is the document's id and column 1 the text shown.
        ui->cboNotasPedido->addItem(rs.value(1).toString(), rs.value(0));
        ui->cboNotasPedido->setItemData(ui->cboNotasPedido->count() - 1, rs.value(QStringLiteral("Documento")), kRolDocumento);
    }
    // Qt selects the first item added to an empty combo box; clearing it makes the user choose the
    // document.
    ui->cboNotasPedido->setCurrentIndex(-1);
}

void frmCompraCargarPago::tomarDocumento()
{
    if (ui->cboNotasPedido->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione una factura/nota de débito a pagar"), vbInformation);
        return;
    }
    if (ui->cboCaja->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione una caja"), vbInformation);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor however the method is left, an exception included.
    struct Restaura { ~Restaura() { QApplication::restoreOverrideCursor(); } } restaura;
    const int doc = itemData(ui->cboNotasPedido);
    const int prov = itemData(ui->cboCliente);
    const int caja = itemData(ui->cboCaja);
    // Kept for the rest of the payment: guardarPaso() uses it to pick the store call. It must be
    // read before getTipoDoc() below, since the id alone does not identify a document.
    strDoc = ui->cboNotasPedido->currentData(kRolDocumento).toString();
    // From here the frames allow entry of lines and no longer the choice of document; terminar()
    // turns this round.
    ui->frmDatosCliente->setEnabled(false);
    ui->frmDetalle->setEnabled(true);
    ui->frmProductos->setEnabled(true);
    ui->frmBotones->setEnabled(true);
    const int tipo = m_obj->getTipoDoc(doc, strDoc).toInt();
    clsMainFunctions& mf = MainFunctions();
    // The three lists of what can be used to pay depend on the document's type, and two of them
    // also on the cash box, so they are filled again for each document taken.
    mf.llenacbo(ui->cboRecibos, QStringLiteral("getComprasRecibosToCancel"), QVariantList{prov, tipo, caja});
    mf.llenacbo(ui->cboNotaCredito, QStringLiteral("getComprasNotasCreditoToCancel"), QVariantList{prov, tipo});
    mf.llenacbo(ui->cboCheques, QStringLiteral("getCajaBancoChequesByCajaIdTipoID"), QVariantList{caja, tipo});
    // With nothing preselected, agregar() can demand an explicit choice of cheque, note or
    // receipt.
    for (QComboBox* c : {ui->cboRecibos, ui->cboNotaCredito, ui->cboCheques}) c->setCurrentIndex(-1);
    // The document's lines and figures, so that the caps to the debt have a debt to cap to.
    if (strDoc == QLatin1String("FC")) m_obj->setFactura(doc, ui->txtObserva);
    else if (strDoc == QLatin1String("ND")) m_obj->setNotaDebito(doc);
    // Must follow the loading of the document, because it copies the figures that loading leaves
    // in the object.
    mostrarMontos();
}

// More than display: agregar() and guardar() take the debt and the line total from txtDeuda and
// txtMontoDetalle, so stale boxes would mean wrong caps and a wrong surplus.
void frmCompraCargarPago::mostrarMontos()
{
    ui->txtMontoTotal->setText(texto(m_obj->curTotalDocumento));
    ui->txtMontoPagado->setText(texto(m_obj->curPagadoDocumento));
    ui->txtDeuda->setText(texto(Currency::fromDouble(m_obj->dblDeudaTotal)));
    ui->txtMontoDetalle->setText(texto(m_obj->dblMontoDetalle));
}

void frmCompraCargarPago::elegirFormaCobro()
{
    // Choosing a cheque locks the amount, so a change of payment form must unlock it and start
    // again from 0.
    ui->txtMonto->setEnabled(true);
    ui->txtMonto->setText(QStringLiteral("0"));
    const int forma = itemData(ui->cboFormaCobro);
    if (forma == 0) return;
    // Kind 1 pays with a cheque, kind 0 needs no document, and kind 2 uses a credit note for form
    // 4 or a receipt otherwise. With any other kind the lists stay as they were.
    switch (kindDeForma(forma)) {
    case 1:
        ui->cboCheques->setVisible(true);
        ui->cboRecibos->setVisible(false);
        ui->cboNotaCredito->setVisible(false);
        break;
    case 0:
        ui->cboCheques->setVisible(false);
        ui->cboRecibos->setVisible(false);
        ui->cboNotaCredito->setVisible(false);
        break;
    case 2:
        ui->cboCheques->setVisible(false);
        ui->cboNotaCredito->setVisible(forma == 4);
        ui->cboRecibos->setVisible(forma != 4);
        break;
    default:
        break;
    }
}

void frmCompraCargarPago::elegirCheque()
{
    if (ui->cboCheques->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasChequeById"), {itemData(ui->cboCheques)});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtMonto->setText(texto(Currency::fromVariant(rs.value(QStringLiteral("cheMonto")))));
    // A cheque is used for its whole value, so its amount cannot be edited.
    ui->txtMonto->setEnabled(false);
}

void frmCompraCargarPago::elegirNotaCredito()
{
    if (ui->cboNotaCredito->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasMontoNotaCreditoByNCid"), {itemData(ui->cboNotaCredito)});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtMonto->setText(texto(Currency::fromVariant(rs.value(QStringLiteral("monto")))));
    // The note's amount is only a proposal: the user may lower it, and agregar() checks it against
    // what is available.
    ui->txtMonto->setEnabled(true);
}

void frmCompraCargarPago::elegirRecibo()
{
    if (ui->cboRecibos->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasReciboById"), {itemData(ui->cboRecibos)});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    // Proposes what is left of the receipt: one of 1000 with 300 already cancelled gives 700.
    ui->txtMonto->setText(texto(Currency::fromVariant(rs.value(QStringLiteral("rccMonto"))) -
                                Currency::fromVariant(rs.value(QStringLiteral("rccMontoCancelado")))));
}

// Checks the entry according to the kind of payment form, then adds one line to the payment. Each
// failed check leaves before addDetalleCobro(), so a refused entry changes no line.
void frmCompraCargarPago::agregar()
{
    const auto mayorACero = [this] {
        MsgBox(QStringLiteral("Debe ingresar un valor mayor a 0"), vbInformation);
        ui->txtMonto->setFocus();
    };
    Currency monto = montoDe(ui->txtMonto->text());
    if (monto <= Currency()) return mayorACero();
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboFormaCobro, QStringLiteral("Forma de Cobro")) || !mf.ValidarTxt(ui->txtMonto, QStringLiteral("Monto")))
        return;
    const int forma = itemData(ui->cboFormaCobro);
    const int kind = kindDeForma(forma);
    QString descripcion;
    int item = 0;
    // Kinds 1 and 0 are not capped to the debt: their lines may exceed it, and guardar() deals
    // with the surplus.
    if (kind == 1) {
        if (ui->cboCheques->currentIndex() < 0) {
            MsgBox(QStringLiteral("Seleccione un cheque"), vbInformation);
            return;
        }
        item = itemData(ui->cboCheques);
        // An answer of 1 means the same document is already in the payment. The form goes with the
        // id, as cheques, notes and receipts are looked up by separate ids.
        if (m_obj->chekDocEnGrilla(item, forma) == 1) {
            MsgBox(QStringLiteral("El cheque ya se encuentra cargado en el pago"), vbInformation);
            return;
        }
        descripcion = ui->cboCheques->currentText();
    } else if (kind == 0) {
        descripcion = QStringLiteral(" ");
    } else if (kind == 2 && (forma == 4 || forma == 5)) {
        // Form 4 is a credit note and form 5 a receipt; they share the checks and differ in list,
        // available amount and messages.
        const bool nc = forma == 4;
        QComboBox* lista = nc ? ui->cboNotaCredito : ui->cboRecibos;
        if (lista->currentIndex() < 0) {
            MsgBox(nc ? QStringLiteral("Seleccione una nota de crédito") : QStringLiteral("Seleccione un recibo"), vbInformation);
            return;
        }
        item = itemData(lista);
        if (m_obj->chekDocEnGrilla(item, forma) == 1) {
            MsgBox(nc ? QStringLiteral("La nota de credito ya se encuentra cargada en el pago")
                      : QStringLiteral("El recibo ya se encuentra cargada en el pago"),
                   vbInformation);
            return;
        }
        const Currency disponible = Currency::fromDouble(nc ? m_obj->getNotaCreditoMonto(item) : m_obj->getReciboMonto(item));
        // The typed amount is tested before the cap below. With 500 available, typing 600 is
        // refused even if the debt would have reduced it to 200.
        if (monto > disponible) {
            MsgBox(nc ? QStringLiteral("El importe ingresado supera el disponible en la nota de crédito")
                      : QStringLiteral("El importe ingresado supera el disponible en el recibo"));
            return;
        }
        const Currency deuda = montoDe(ui->txtDeuda->text());
        const Currency cancelado = montoDe(ui->txtMontoDetalle->text());
        // Cuts the line to the debt still uncovered: with a debt of 1000 and lines of 800, an
        // entry of 300 becomes 200.
        if (monto + cancelado > deuda) {
            monto = deuda - cancelado;
            ui->txtMonto->setText(formatNumber(monto, SessionSettings().CANT_DECIMALES, false));
        }
        if (monto <= Currency()) {
            ui->txtMonto->setText(QStringLiteral("0"));
            return mayorACero();
        }
        descripcion = lista->currentText();
    } else {
        // An unknown kind, or kind 2 with a form other than 4 and 5, adds nothing.
        return;
    }
    // For kind 0 the item is still 0, as no document stands behind the line.
    m_obj->addDetalleCobro(forma, monto, descripcion, item, 0, 0, QString(), kFechaCero, kFechaCero, Currency(), 0, QString());
    // The next call reads this box as the amount already covered, so it must be refreshed after
    // every line.
    ui->txtMontoDetalle->setText(texto(m_obj->dblMontoDetalle));
}

void frmCompraCargarPago::guardar()
{
    if (ui->cboNotasPedido->currentIndex() < 0) {
        MsgBox(QStringLiteral("Selecciones una factura para este cobro"), vbInformation);
        return;
    }
    if (m_obj->getDetallesCount() == 0) {
        MsgBox(QStringLiteral("Debe Ingresar un pago para este cobro"), vbInformation);
        return;
    }
    // The frames stay closed while the payment is stored or awaits confirmation, so the lines
    // cannot change in between; cancelarConfirmacion() opens the entry frames again.
    ui->frmDatosCliente->setEnabled(false);
    ui->frmProductos->setEnabled(false);
    ui->frmDetalle->setEnabled(false);
    ui->frmBotones->setEnabled(false);
    const Currency deuda = montoDe(ui->txtDeuda->text());
    const Currency cancelado = montoDe(ui->txtMontoDetalle->text());
    // A debt of 1000 with lines of 1200 passes a surplus of 200 to setRecibos() and waits for the
    // user. Lines equal to the debt or below it go straight to the store step.
    if (deuda < cancelado) {
        // The surplus of the lines over the debt, as the receipt it would leave.
        m_obj->setRecibos(cancelado - deuda);
        ui->frmGuardar->setVisible(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = guardarPaso();
    QApplication::restoreOverrideCursor();
    // A refused store step keeps the lines and gives the entry frames back, so the user can
    // correct the payment.
    if (!ok) return cancelarConfirmacion();
    terminar();
    ui->txtObserva->clear();
}

// The store step by the kind of the document: the box's funds check (nothing is stored).
bool frmCompraCargarPago::guardarPaso()
{
    const int doc = itemData(ui->cboNotasPedido), caja = itemData(ui->cboCaja);
    // Depends on the strDoc set by tomarDocumento(). Any other kind makes no call and counts as
    // accepted.
    if (strDoc == QLatin1String("FC")) return m_obj->addCobro(doc, caja, kFechaCero);
    if (strDoc == QLatin1String("ND")) return m_obj->addCobroND(doc, caja, QDate::currentDate());
    return true;
}

// Completes a payment that guardar() left waiting because of a surplus, with the same store step
// and ending as the direct path.
void frmCompraCargarPago::confirmar()
{
    if (!guardarPaso()) return cancelarConfirmacion();
    terminar();
}

// After the store step: the documents list empty, a fresh payment, back to choosing.
void frmCompraCargarPago::terminar()
{
    // The paid document must not stay on offer; the list is filled again when a supplier is next
    // chosen.
    ui->cboNotasPedido->clear();
    initForm();
    ui->frmDatosCliente->setEnabled(true);
    ui->frmDetalle->setEnabled(false);
    ui->frmProductos->setEnabled(false);
    ui->frmGuardar->setVisible(false);
}

// Serves both the panel's cancel button and a refused store step. The payment lines stay in the
// object, and frmDatosCliente stays disabled, so entry resumes on the same document.
void frmCompraCargarPago::cancelarConfirmacion()
{
    ui->frmProductos->setEnabled(true);
    ui->frmDetalle->setEnabled(true);
    ui->frmBotones->setEnabled(true);
    ui->frmGuardar->setVisible(false);
}

} // namespace qv
