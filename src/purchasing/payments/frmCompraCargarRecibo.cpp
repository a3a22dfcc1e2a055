/*
 * Carries the entry of an on-account payment from the choice of supplier to the stored receipt.
 * Choosing a supplier fills the invoice types, cargar() closes the header and opens the line area,
 * the panel and the cheque picker then add lines to m_obj, and guardar() stores them. m_obj is
 * created by limpiarRecibo(), which initForm() runs on the first show, so the panel callbacks and
 * the buttons need a window that has been shown. The total on screen is copied from m_obj by
 * refrescar() after each change of lines, and guardar() reads it back from the text box.
 */
#include "purchasing/payments/frmCompraCargarRecibo.h"
#include "ui_frmCompraCargarRecibo.h"

#include "cash/clsAppCajaBancos.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/EscapeGuard.h"
#include "core/DocumentGridModel.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConectErrors.h"
#include "purchasing/payments/PagosWindows.h"
#include "purchasing/payments/PanelPagoCompra.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "purchasing/payments/clsAppComprasRecibo.h"

namespace qv {

namespace {
// Gives 0 when nothing is selected, and also when the item's data is not a number.
int itemData(const QComboBox* cbo) { return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt(); }
QString texto(Currency c) { return formatNumber(c, SessionSettings().CANT_DECIMALES); }
} // namespace

frmCompraCargarRecibo::frmCompraCargarRecibo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmCompraCargarRecibo>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    m_panel = new PanelPagoCompra(this, this);
    m_panel->permiteDocumentos = false;
    // These callbacks read the window at the moment they are called. They must not hold a copy of
    // m_obj or of the cost centre, because limpiarRecibo() replaces the first and cargar() the
    // second.
    m_panel->cajaId = [this] { return itemData(ui->cboCaja); };
    m_panel->centroId = [this] { return vIntCentroCosto; };
    m_panel->montoLineas = [this] { return m_obj->rccMonto; };
    // Adds up the lines of one form of payment; moneda 0 takes them all, another value only those
    // with that number in dRecCheNC. With lines of 100 (number 1) and 50 (number 3) of form 2, (2,
    // 0) gives 150 and (2, 3) gives 50.
    m_panel->lineasDeForma = [this](int forma, int moneda) {
        Currency s;
        const RecordsetPtr& rs = m_obj->rsDetalle;
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            if (rs->at(r, clsAppComprasPagos::dTipoCob).toInt() == forma &&
                (moneda == 0 || rs->at(r, clsAppComprasPagos::dRecCheNC).toInt() == moneda))
                s += Currency::fromVariant(rs->at(r, clsAppComprasPagos::dMonto));
        return s;
    };
    m_panel->despuesDeAgregar = [this] { refrescar(); };
    // The activated signal comes from a choice by the user, not from code, so filling the list in
    // initForm() asks for no invoice types.
    connect(ui->cboCliente, qOverload<int>(&QComboBox::activated), this, [this] {
        runGuarded([this] {
            const int prov = itemData(ui->cboCliente);
            ui->txtCodigo->setText(QString::number(prov));
            MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByProvID"), QVariantList{prov});
        });
    });
    wireComboFilter(ui->cboCliente);
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->Command7, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarCheques(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Second slot of the same button. Qt runs slots in the order they were connected, so the guard
    // is marked before the controls are emptied.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            MainFunctions().LimpiaCtlForm(this);
            initForm();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // A receipt takes no deposit note: its cash and cheque panels hold the amount and the picker only.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Check1, ui->Check2, ui->cboCtaDepositoCheques, ui->cboCuentaBancoEfectivo,
                                                      ui->txtNroDepositoCheques, ui->txtNroDepositoEfecti,
                                                      ui->lbl_txtNroDepositoCheques, ui->lbl_txtNroDepositoEfecti})
        w->setVisible(false);
}

frmCompraCargarRecibo::~frmCompraCargarRecibo() = default;

void frmCompraCargarRecibo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once. The flag is set before initForm() runs, so a show
    // event arriving meanwhile does not start it again.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

int frmCompraCargarRecibo::chekDocEnGrilla(int intRecCheNCId, int cboTipoCobId)
{
    // Answers 0, as for a cheque not yet in the grid, while there is no receipt object.
    return m_obj ? m_obj->chekDocEnGrilla(intRecCheNCId, cboTipoCobId) : 0;
}

void frmCompraCargarRecibo::addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId,
                                            int intOrigen, int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision,
                                            const QDate& dtmFechaCobro, Currency curMontoMoneda, int pTipoChequeId,
                                            const QString& pTipoChequeDesc)
{
    if (!m_obj) return;
    m_obj->addDetalleCobro(cboTipoCobId, dblMonto, strDescrip, intRecCheNCId, intOrigen, intCtaBco, NroCheque, dtmFechaEmision,
                           dtmFechaCobro, curMontoMoneda, pTipoChequeId, pTipoChequeDesc);
}

void frmCompraCargarRecibo::limpiarRecibo()
{
    // Replacing the object drops the lines entered and their total. IniciaGrillaDetalle() has to
    // run before the button is connected, because the connection is made to the model the grid
    // holds at that point.
    m_obj = std::make_unique<clsAppComprasRecibo>();
    m_obj->IniciaGrillaDetalle(ui->grdDetalle);
    // The "B" button of a line removes it.
    if (auto* m = qobject_cast<DocumentGridModel*>(ui->grdDetalle->model()))
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row) { runGuarded([this, row] { borrarLinea(row); }); });
    ui->txtConcepto->clear();
    ui->txtMontoTotal->setText(QStringLiteral("0"));
    ui->frmDatosCliente->setEnabled(true);
    // The line area stays closed until cargar() has checked the supplier, the box and the invoice
    // type.
    ui->frmDetalle->setEnabled(false);
}

void frmCompraCargarRecibo::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    limpiarRecibo();
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{2});
    mf.llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    // The default box can be selected only once the list above is filled.
    mf.setComboBox(ui->cboCaja, SessionSettings().DefaultCashBox);
    {
        // The withholding box of a receipt is the description of its kind-7 line: kept as typed.
        const QString descripcion = ui->txtRetenciones->text();
        m_panel->llenarListas();
        ui->txtRetenciones->setText(descripcion);
    }
}

void frmCompraCargarRecibo::cargar()
{
    clsMainFunctions& mf = MainFunctions();
    // The checks stop at the first combo that fails, and nothing on the window has changed by
    // then.
    if (!mf.ValidarCbo(ui->cboCliente, QStringLiteral("proveedor")) || !mf.ValidarCbo(ui->cboCaja, QStringLiteral("caja")) ||
        !mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo documento")))
        return;
    const int tipo = itemData(ui->cboTipoDoc);
    // Set before the balance and the supplier's lists are asked for: the balance query uses it,
    // and so does the panel through centroId.
    vIntCentroCosto = clsAppComprasPagos::centroDelTipo(tipo);
    ui->txtMontoTotal->setText(QStringLiteral("0"));
    ui->frmDatosCliente->setEnabled(false);
    ui->frmDetalle->setEnabled(true);
    ui->txtMontoDisponible->setText(texto(clsAppCajaBancos().getCajaBancoSaldoV2(itemData(ui->cboCaja), vIntCentroCosto, 1, 0)));
    m_panel->llenarListasProveedor(itemData(ui->cboCliente), tipo);
}

void frmCompraCargarRecibo::buscarCheques()
{
    if (!MainFunctions().ValidarCbo(ui->cboCaja, QStringLiteral("CAJA"))) return;
    {
        // The picker is a local object, so show() has to block until it is closed. Its cheques
        // arrive through addDetalleCobro() meanwhile, and the total is refreshed once, afterwards.
        frmCajaBancoBuscarCheque picker(this);
        picker.cheRechazado = 0;
        picker.intCajaId = itemData(ui->cboCaja);
        picker.intCentroID = vIntCentroCosto;
        picker.vAccion = 6;
        picker.intEnCartera = 0;
        picker.setDestino(static_cast<DestinoChequesPago*>(this));
        WindowRegistry::instance().show(&picker, WindowRegistry::Show::Modal);
    }
    refrescar();
}

void frmCompraCargarRecibo::borrarLinea(int row)
{
    if (!m_obj->rsDetalle || row < 0 || row >= m_obj->rsDetalle->RecordCount()) return;
    // delProducto() takes no row, so the recordset is first placed on the line to remove.
    m_obj->rsDetalle->Move(row);
    m_obj->delProducto();
    refrescar();
    ui->cboFormaCobro->setFocus();
}

void frmCompraCargarRecibo::refrescar()
{
    ui->txtMontoTotal->setText(texto(m_obj->rccMonto));
    refreshPaymentLinesGrid(ui->grdDetalle);
}

int frmCompraCargarRecibo::guardar(bool imprimir)
{
    Currency total;
    // A text that is not an amount and a total of zero both stop here, before any call to the
    // server.
    if (!parseAmount(ui->txtMontoTotal->text(), &total) || total.isZero()) {
        MsgBox(QStringLiteral("Ingrese un monto"), vbInformation);
        return 0;
    }
    const int res = m_obj->Add(itemData(ui->cboCliente), ui->txtConcepto->text(), total, itemData(ui->cboTipoDoc),
                               itemData(ui->cboCaja));
    if (res <= 0) return res; // not stored: the receipt stays as entered
    // The stored receipt leaves the screen before anything else talks to the server.
    limpiarRecibo();
    // The lambda captures locals by reference, so it must run before this function returns. The
    // report is opened before initForm() reads the lists again.
    runAfterSave(QStringLiteral("el recibo de compra (Nro interno %1)").arg(res), [&] {
        if (imprimir) abrirInformePago(this, "rptComprasRecibo.rpt", "Recibo de Compra", res);
        initForm();
    });
    return res;
}

} // namespace qv
