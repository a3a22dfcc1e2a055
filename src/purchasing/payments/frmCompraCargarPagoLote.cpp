#include "purchasing/payments/frmCompraCargarPagoLote.h"

#include "ui_frmCompraCargarPagoLote.h"

#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/EscapeGuard.h"
#include "core/CellDelegate.h"
#include "core/DocumentGridModel.h"
#include "core/InputBoxes.h"
#include "core/EnterAsTab.h"
#include "core/FormControls.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/SelectOnFocus.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "purchasing/payments/PagosWindows.h"
#include "purchasing/payments/PanelPagoCompra.h"
#include "purchasing/payments/clsAppComprasPagos.h"

#include <QAbstractTableModel>
#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPointer>

namespace qv {

namespace {
int itemData(const QComboBox* cbo) { return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt(); }

Currency importe(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return CCur(v);
}

QString texto(Currency c) { return formatNumber(c, SessionSettings().CANT_DECIMALES); }

// The payment's buttons follow the entry; "Cancelar" and "Salir" always work.
void habilitarBotones(Ui::frmCompraCargarPagoLote& ui, bool on)
{
    for (QPushButton* b : {ui.cmdGuardar, ui.Command9, ui.Command10}) b->setEnabled(on);
}

} // namespace

// The documents to pay, with the "Pago" column editable.
class DocumentosPagoModel : public QAbstractTableModel {
public:
    DocumentosPagoModel(frmCompraCargarPagoLote* form) : QAbstractTableModel(form), m_form(form) {}
    void reset() { beginResetModel(); endResetModel(); }
    RecordsetPtr rs() const { return m_form->objCobro() ? m_form->objCobro()->rsProductos : nullptr; }
    int rowCount(const QModelIndex& = {}) const override { return rs() ? rs()->RecordCount() : 0; }
    int columnCount(const QModelIndex& = {}) const override { return rs() ? rs()->fieldCount() : 0; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!rs() || !i.isValid()) return {};
        const QVariant v = rs()->at(i.row(), i.column());
        if (role == Qt::TextAlignmentRole && i.column() == clsAppComprasPagos::fTipo) return int(Qt::AlignCenter);
        if (role == Qt::TextAlignmentRole && i.column() >= clsAppComprasPagos::fNro && i.column() <= clsAppComprasPagos::fPago)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == NumberRuleRole)
            return i.column() == clsAppComprasPagos::fPago ? QVariant(int(NumberDotIsComma)) : QVariant();
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        if (v.metaType() == QMetaType::fromType<Currency>()) return texto(v.value<Currency>());
        if (i.column() == clsAppComprasPagos::fPago && v.typeId() != QMetaType::QString) return texto(importe(v));
        return v;
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && rs()) return rs()->fieldName(s);
        return QAbstractTableModel::headerData(s, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        return i.column() == clsAppComprasPagos::fPago ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex& i, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || i.column() != clsAppComprasPagos::fPago || !rs()) return false;
        const QString t = dotAsComma(value.toString());
        // A payment that is not a number is refused; the cell keeps what it had.
        Currency c;
        if (!acceptAmount(t, &c, QStringLiteral("Pago"), true)) return false;
        // A payment has the amounts' decimals: more would be rounded without a word.
        const int dec = SessionSettings().CANT_DECIMALES > 0 ? SessionSettings().CANT_DECIMALES : 2;
        if (c != c.rounded(dec)) {
            showAfterCommit(QStringLiteral("El pago admite hasta %1 decimales").arg(dec), vbExclamation);
            return false;
        }
        rs()->setAt(i.row(), i.column(), QVariant::fromValue(c));
        runGuarded([&] { m_form->pagoEditado(i.row()); });
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        return true;
    }

private:
    frmCompraCargarPagoLote* m_form;
};

frmCompraCargarPagoLote::frmCompraCargarPagoLote(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmCompraCargarPagoLote>())
{
    ui->setupUi(this);
    // Closed, the menu's window goes: its next opening is a new payment, with none of the last
    // one's supplier, rate, lines or panel fields.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    m_panel = new PanelPagoCompra(this, this);
    m_panel->cajaId = [this] { return itemData(ui->cboCaja); };
    m_panel->centroId = [this] { return vIntCentroCosto; };
    m_panel->deudaTotal = [this] { return Currency::fromDouble(m_obj->dblDeudaTotal); };
    m_panel->montoLineas = [this] { return m_obj->dblMontoDetalle; };
    m_panel->lineasDeForma = [this](int forma, int moneda) {
        Currency s;
        for (int r = 0; r < m_obj->getDetallesCount(); ++r)
            if (m_obj->rsDetalle->at(r, clsAppComprasPagos::dTipoCob).toInt() == forma &&
                (moneda == 0 || m_obj->rsDetalle->at(r, clsAppComprasPagos::dRecCheNC).toInt() == moneda))
                s += importe(m_obj->rsDetalle->at(r, clsAppComprasPagos::dMonto));
        return s;
    };
    m_panel->agregarNota = [this](const QString& t) { strNota += t; };
    m_panel->despuesDeAgregar = [this] { despuesDeCambiarLineas(); };
    m_docs = new DocumentosPagoModel(this);
    connect(ui->cboCliente, qOverload<int>(&QComboBox::activated), this, [this] { runGuarded([this] { cargarProveedor(); }); });
    wireComboFilter(ui->cboCliente);
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { proveedorPorCodigo(); }); });
    wireDatePicker(ui->txtFechaEmision, ui->Command4, ui->calFechaEmi);
    wireDatePicker(ui->txtFechaCobro, ui->Command5, ui->calFechaCobro);
    wireDatePicker(ui->txtFechaDeposito, ui->Command6, ui->calDeposito);
    selectTextOnFocus({ui->txtCodigo, ui->txtFechaCobro, ui->txtFechaDeposito, ui->txtFechaEmision, ui->txtNro, ui->txtNroDepositoCheques});
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { cargarDocumentos(); }); });
    connect(ui->Command7, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarCheques(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false, true); }); });
    connect(ui->Command8, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true, true); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        ui->frmProductos->setEnabled(true);
        ui->frmDetalle->setEnabled(true);
        habilitarBotones(*ui, true);
        ui->frmGuardar->setVisible(false);
    });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    connect(ui->Command10, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarComentario(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmCompraCargarPagoLote::~frmCompraCargarPagoLote()
{
    // The documents model reads the payment object, which goes before the grid does.
    ui->grdFactura->setModel(nullptr);
}

void frmCompraCargarPagoLote::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

int frmCompraCargarPagoLote::chekDocEnGrilla(int intRecCheNCId, int cboTipoCobId)
{
    return m_obj ? m_obj->chekDocEnGrilla(intRecCheNCId, cboTipoCobId) : 0;
}

void frmCompraCargarPagoLote::addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId,
                                              int intOrigen, int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision,
                                              const QDate& dtmFechaCobro, Currency curMontoMoneda, int pTipoChequeId,
                                              const QString& pTipoChequeDesc)
{
    if (!m_obj) return;
    m_obj->addDetalleCobro(cboTipoCobId, dblMonto, strDescrip, intRecCheNCId, intOrigen, intCtaBco, NroCheque, dtmFechaEmision,
                           dtmFechaCobro, curMontoMoneda, pTipoChequeId, pTipoChequeDesc);
}

void frmCompraCargarPagoLote::limpiarPago()
{
    m_obj = std::make_unique<clsAppComprasPagos>();
    for (QCalendarWidget* c : {ui->calFechaEmi, ui->calFechaCobro, ui->calDeposito}) {
        c->setSelectedDate(QDate::currentDate());
        c->hide();
    }
    m_obj->IniciaGrillaLoteFacturas();
    ui->grdFactura->setModel(m_docs);
    ui->grdFactura->setColumnHidden(clsAppComprasPagos::fID, true);
    // Widths in twips: Fecha, Doc, Tipo, Nro., Total, Cuota, Fecha Vto., Monto, Pagado, Deuda, Pago, Observación.
    const int anchos[] = {100, 1000, 500, 500, 1000, 1000, 500, 1000, 1000, 1000, 1000, 1000, 1000};
    // No column is narrower than its caption ("Cuota" and "Observación" were cut).
    for (int c = clsAppComprasPagos::fFecha; c <= clsAppComprasPagos::fObservacion; ++c)
        fitColumnWidth(ui->grdFactura, c, twipsToPixels(anchos[c]));
    m_docs->reset();
    m_obj->IniciaGrillaDetalle(ui->grdDetalle);
    // The "B" button of a line deletes it.
    if (auto* m = qobject_cast<DocumentGridModel*>(ui->grdDetalle->model()))
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row) { runGuarded([this, row] { borrarLinea(row); }); });
    m_obj->IniciaGrillaCheques(ui->grdCheques);
    m_obj->IniciaGrillaRecibos(ui->grdRecibos);
    for (QLineEdit* t : {ui->txtMontoPagado, ui->txtDeuda, ui->txtMontoDetalle, ui->txtMontoACancelar, ui->txtNC, ui->txtRC,
                         ui->txtCancelado, ui->txtPendiente})
        t->setText(QStringLiteral("0"));
    ui->txtAlicDefec->setText(QStringLiteral("0"));
    // A new payment names no supplier yet: neither the list nor its typed text keeps the last one.
    ui->cboCliente->setCurrentIndex(-1);
    if (ui->cboCliente->isEditable()) ui->cboCliente->clearEditText();
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->cboTipoDoc->clear();
    ui->frmDatosCliente->setEnabled(true);
    ui->frmDetalle->setEnabled(false);
    ui->frmProductos->setEnabled(false);
    habilitarBotones(*ui, false);
    ui->frmGuardar->setVisible(false);
    strNota.clear();
    ui->txtObserva->clear();
}

void frmCompraCargarPagoLote::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    limpiarPago();
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{2});
    mf.llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    mf.setComboBox(ui->cboCaja, SessionSettings().DefaultCashBox);
    mf.llenacbo(ui->cboRetencion, QStringLiteral("getComprasTipoRetencion"));
    m_panel->llenarListas();
    // A new payment names no supplier yet: neither the list nor its typed text keeps the last one.
    ui->cboCliente->setCurrentIndex(-1);
    if (ui->cboCliente->isEditable()) ui->cboCliente->clearEditText();
    dblMontoRetencion = Currency::fromVariant(mf.getValorParametro(QStringLiteral("MONTO_RETENCION")));
    if (vAccion == 3) {
        ui->cmdGuardar->setVisible(false);
        ui->Command9->setVisible(false);
        ui->cmdLimpiar->setVisible(false);
        ui->cmdEliminar->setVisible(true);
        int proveedor = 0, tipo = 0;
        // A payment deleted meanwhile at another workstation: nothing to show.
        if (!m_obj->setCobroToEdit(vIntPagoId, &proveedor, &tipo)) {
            MsgBox(QStringLiteral("El pago ya no existe"), vbInformation);
            ui->cmdEliminar->setEnabled(false);
        }
        if (proveedor) {
            mf.setComboBox(ui->cboCliente, proveedor);
            cargarProveedor();
        }
        if (tipo) mf.setComboBox(ui->cboTipoDoc, tipo);
        ui->txtMontoDetalle->setText(texto(m_obj->dblMontoDetalle));
        refreshPaymentLinesGrid(ui->grdDetalle);
        ui->frmDatosCliente->setEnabled(false);
        ui->frmProductos->setEnabled(false);
        ui->frmDetalle->setEnabled(false);
        habilitarBotones(*ui, true);
        return;
    }
    // A new payment starts at its supplier.
    ui->txtCodigo->setFocus();
    ui->txtCodigo->selectAll();
}

void frmCompraCargarPagoLote::cargarProveedor()
{
    if (ui->cboCliente->currentIndex() < 0) return;
    const int prov = itemData(ui->cboCliente);
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByProvID"), QVariantList{prov});
    ui->txtCodigo->setText(QString::number(prov));
    // The supplier's payment forms show as soon as it is chosen; loading its documents fills
    // them again with the credit notes and receipts of the chosen invoice type.
    m_panel->llenarListasProveedor(prov, 0);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {prov});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    const int ret = rs.value(QStringLiteral("trtTipoRetencionId")).toInt();
    if (ret != 0) MainFunctions().setComboBox(ui->cboRetencion, ret);
    else ui->cboRetencion->setCurrentIndex(-1);
    ui->txtAlic->setText(formatNumber(Currency::fromVariant(rs.value(QStringLiteral("proAlicRetencion"))), 2, false));
    const QVariant obs = rs.value(QStringLiteral("proObservacion"));
    ui->txtObserva->setText(obs.isNull() ? QString() : obs.toString());
}

void frmCompraCargarPagoLote::proveedorPorCodigo()
{
    // The supplier by its code: a code that is not a number or names no supplier clears the choice.
    const QString t = ui->txtCodigo->text().trimmed();
    bool ok = false;
    const int id = t.toInt(&ok);
    if (!ok || CallProcedureRecordset(QStringLiteral("getProveedorByID"), {id}).RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    if (ui->cboCliente->currentIndex() >= 0 && itemData(ui->cboCliente) == id) return;
    ui->cboCliente->setCurrentIndex(ui->cboCliente->findData(id));
    cargarProveedor();
}

void frmCompraCargarPagoLote::cargarDocumentos()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboCliente, QStringLiteral("proveedor")) || !mf.ValidarCbo(ui->cboCaja, QStringLiteral("caja")) ||
        !mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo documento")))
        return;
    const int prov = itemData(ui->cboCliente);
    const int tipo = itemData(ui->cboTipoDoc);
    m_obj->setGrillaLoteFactura(prov, tipo);
    m_docs->reset();
    ui->txtDeuda->setText(texto(Currency::fromDouble(m_obj->dblDeudaTotal)));
    for (QLineEdit* t : {ui->txtMontoPagado, ui->txtMontoDetalle, ui->txtMontoACancelar}) t->setText(QStringLiteral("0"));
    ui->frmDatosCliente->setEnabled(false);
    ui->frmDetalle->setEnabled(true);
    ui->frmProductos->setEnabled(true);
    habilitarBotones(*ui, true);
    clsAppCajaBancos caja;
    vIntCentroCosto = clsAppComprasPagos::centroDelTipo(tipo);
    // The box's balance first: the preselected form of payment then shows what its cash holds,
    // as it does when the clerk picks it.
    ui->txtMontoDisponible->setText(texto(caja.getCajaBancoSaldoV2(itemData(ui->cboCaja), vIntCentroCosto, 1, 0)));
    m_panel->llenarListasProveedor(prov, tipo);
    ui->txtCancelado->setText(ui->txtMontoDetalle->text());
    ui->txtPendiente->setText(texto(Currency::fromDouble(m_obj->dblDeudaTotal) - m_obj->dblMontoDetalle));
    ui->txtRC->setText(texto(m_obj->getMontoDisponibleReciboByProvId(prov, tipo)));
    ui->txtNC->setText(texto(m_obj->getMontoDisponibleNCByProvId(prov, tipo)));
    ui->cboFormaCobro->setFocus();
}

void frmCompraCargarPagoLote::buscarCheques()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboCaja, QStringLiteral("CAJA"))) return;
    if (ui->Check1->isChecked() && !mf.ValidarCbo(ui->cboCtaDepositoCheques, QStringLiteral("cuenta de banco"))) return;
    int antes = m_obj->getDetallesCount();
    {
        frmCajaBancoBuscarCheque picker(this);
        picker.cheRechazado = 0;
        picker.intCajaId = itemData(ui->cboCaja);
        picker.intCentroID = vIntCentroCosto;
        picker.vAccion = 3;
        picker.intEnCartera = 0;
        picker.setDestino(static_cast<DestinoChequesPago*>(this));
        WindowRegistry::instance().show(&picker, WindowRegistry::Show::Modal);
    }
    // The deposit note only when cheques were taken.
    if (ui->Check1->isChecked() && m_obj->getDetallesCount() > antes)
        strNota += QStringLiteral("CHEQUES DEPOSITADOS EN CUENTA: ") + ui->cboCtaDepositoCheques->currentText() + QStringLiteral(" NRO: ") +
                   ui->txtNroDepositoCheques->text() + QChar(13);
    despuesDeCambiarLineas();
}

Currency frmCompraCargarPagoLote::montoPagado() const { return m_obj->sumaPagos(); }

void frmCompraCargarPagoLote::pagoEditado(int row)
{
    const Currency deuda = importe(m_obj->rsProductos->at(row, clsAppComprasPagos::fDeuda));
    Currency pago = importe(m_obj->rsProductos->at(row, clsAppComprasPagos::fPago));
    // The debt is compared as the grid shows it: typing the "Deuda" shown pays the whole debt,
    // also one kept with more decimals than an amount shows.
    const int dec = SessionSettings().CANT_DECIMALES > 0 ? SessionSettings().CANT_DECIMALES : 2;
    if (pago == deuda.rounded(dec)) {
        pago = deuda;
    } else if (pago > deuda) {
        MsgBox(QStringLiteral("El importe ingresado supera el monto a cancelar"), vbInformation);
        pago = deuda;
    }
    if (pago < Currency()) {
        MsgBox(QStringLiteral("No se permiten valores negativos"), vbInformation);
        pago = Currency();
    }
    m_obj->rsProductos->setAt(row, clsAppComprasPagos::fPago, QVariant::fromValue(pago));
    calculaMontoPagado(pago.toDouble());
    calculaRetencion();
    // The withholding line just computed is part of what is cancelled: every total shows it.
    setTotales();
}

void frmCompraCargarPagoLote::calculaMontoPagado(double)
{
    // Recounted from the cells rather than swapping one cell's old value: a capped or refused
    // cell cannot drift the amount applied.
    m_obj->dblDeudaaCancelar = montoPagado().toDouble();
    m_obj->dblMontoaCancelar = (montoPagado() - m_obj->dblMontoDetalle).rounded(2).toDouble();
    setTotales();
}

void frmCompraCargarPagoLote::calculaSetTotales()
{
    ui->txtMontoACancelar->setText(texto(montoPagado() - m_obj->dblMontoDetalle));
}

void frmCompraCargarPagoLote::calculaRetencion()
{
    Currency alic;
    parseAmount(ui->txtAlic->text(), &alic);
    Currency alicDef;
    parseAmount(ui->txtAlicDefec->text(), &alicDef);
    const int tipo = itemData(ui->cboRetencion);
    const Currency ret = m_obj->calculaRetencion(dblMontoRetencion, tipo, alic, alicDef);
    // Nothing withheld (no kind, or not above the threshold) reads "0"; a kind with a rate shows
    // its amount with two decimals; any other kind leaves the box as it was.
    if (ui->cboRetencion->currentIndex() < 0 || montoPagado() <= dblMontoRetencion)
        ui->txtRetenciones->setText(QStringLiteral("0"));
    else if (tipo == 1 || tipo == 3 || tipo == 5)
        ui->txtRetenciones->setText(formatNumber(ret, 2));
}

void frmCompraCargarPagoLote::setTotales()
{
    ui->txtDeuda->setText(texto(Currency::fromDouble(m_obj->dblDeudaTotal)));
    ui->txtMontoPagado->setText(texto(Currency::fromDouble(m_obj->dblDeudaaCancelar)));
    ui->txtMontoDetalle->setText(texto(m_obj->dblMontoDetalle));
    ui->txtMontoACancelar->setText(texto(Currency::fromDouble(m_obj->dblDeudaaCancelar) - m_obj->dblMontoDetalle));
    ui->txtCancelado->setText(ui->txtMontoDetalle->text());
    ui->txtPendiente->setText(texto(Currency::fromDouble(m_obj->dblDeudaTotal) - m_obj->dblMontoDetalle));
    m_docs->reset();
    refreshPaymentLinesGrid(ui->grdDetalle);
}

void frmCompraCargarPagoLote::despuesDeCambiarLineas()
{
    if (ui->chkImputar->isChecked()) {
        // The withholding is taken once, on what the other lines apply: it leaves the lines, the
        // rest is imputed, and it is computed again on that amount.
        m_obj->quitaDetalleRetencion();
        m_obj->setMontosGrillaFacturas();
        calculaRetencion();
        m_obj->dblDeudaaCancelar = montoPagado().toDouble();
        m_obj->dblMontoaCancelar = (montoPagado() - m_obj->dblMontoDetalle).rounded(2).toDouble();
    }
    setTotales();
}

void frmCompraCargarPagoLote::borrarLinea(int row)
{
    if (row < 0 || row >= m_obj->getDetallesCount() || vAccion == 3) return;
    m_obj->rsDetalle->Move(row);
    m_obj->delProducto();
    despuesDeCambiarLineas();
    ui->cboFormaCobro->setFocus();
}

void frmCompraCargarPagoLote::guardar(bool imprimir, bool confirmado)
{
    if (vAccion == 3) return;
    if (!confirmado) {
        if (m_obj->getDetallesCount() == 0) {
            MsgBox(QStringLiteral("Debe Ingresar un pago para este cobro"), vbInformation);
            return;
        }
        const Currency aCancelar = montoPagado() - m_obj->dblMontoDetalle;
        if (aCancelar > Currency()) {
            MsgBox(QStringLiteral("Debe cancelar la totalidad del saldo"), vbInformation);
            return;
        }
        ui->frmDatosCliente->setEnabled(false);
        ui->frmProductos->setEnabled(false);
        ui->frmDetalle->setEnabled(false);
        habilitarBotones(*ui, false);
        if (m_obj->dblMontoDetalle > montoPagado()) {
            m_obj->setRecibos(m_obj->dblMontoDetalle - montoPagado());
            m_obj->IniciaGrillaRecibos(ui->grdRecibos);
            m_obj->setRecibos(m_obj->dblMontoDetalle - montoPagado());
            ui->frmGuardar->setVisible(true);
            return;
        }
        m_obj->delRecibos();
    }
    Currency alic;
    if (!parseAmount(ui->txtAlic->text(), &alic)) ui->txtAlic->setText(QStringLiteral("0"));
    int res = 0;
    try {
        res = m_obj->addCobroLote(itemData(ui->cboCaja), itemData(ui->cboTipoDoc), itemData(ui->cboCliente), strNota, alic);
    } catch (...) {
        ui->frmProductos->setEnabled(true);
        ui->frmDetalle->setEnabled(true);
        habilitarBotones(*ui, true);
        ui->frmGuardar->setVisible(false);
        throw;
    }
    if (res <= 0) {
        // Not stored: the payment stays as entered so that it can be corrected and saved again.
        ui->frmProductos->setEnabled(true);
        ui->frmDetalle->setEnabled(true);
        habilitarBotones(*ui, true);
        ui->frmGuardar->setVisible(false);
        return;
    }
    const Currency pagado = m_obj->dblMontoDetalle;
    // The stored payment leaves the screen before anything else talks to the server: a
    // connection lost from here on cannot leave it there to be stored a second time.
    limpiarPago();
    runAfterSave(QStringLiteral("el pago por $ %1 (Nro interno %2)").arg(texto(pagado)).arg(res), [&] {
        if (imprimir) abrirInformePago(this, "rptComprasPagoLoteFactura.rpt", "Orden de Pago", res);
        else MsgBox(QStringLiteral("Pago guardado correctamente por $ %1 (Nro interno %2)").arg(texto(pagado)).arg(res), vbInformation);
        initForm();
    });
}

void frmCompraCargarPagoLote::eliminar()
{
    const int res = m_obj->Delete(vIntPagoId);
    if (res > 0) {
        MsgBox(QStringLiteral("Pago eliminado correctamente"), vbInformation);
        close();
        return;
    }
    if (res == -3)
        MsgBox(QStringLiteral("El pago no se puede eliminar") + QChar(13) +
                   QStringLiteral("Algunos recibos generados por el cobro fueron utilizados para cancelar otra deuda"),
               vbInformation);
    else if (res < 0)
        MsgBox(pagoResultMessage(res), vbCritical);
}

void frmCompraCargarPagoLote::agregarComentario()
{
    WindowRegistry& reg = WindowRegistry::instance();
    QPointer<QWidget> w = reg.create(QStringLiteral("frmAppObservacion"));
    if (!w) {
        MsgBox(QStringLiteral("El ingreso de comentarios no está disponible"), vbExclamation);
        return;
    }
    if (auto* t = w->findChild<QPlainTextEdit*>(QStringLiteral("txtObservacion"))) t->setPlainText(strNota);
    w->setProperty("vOrigen", 18);
    w->setProperty("frmOrigen", QVariant::fromValue<QObject*>(this));
    reg.show(w, WindowRegistry::Show::Modal);
    if (w) delete w.data();
}

} // namespace qv
