/*
 * Builds a transfer of values between two cash boxes in stages. confirmarCabecera checks boxes and
 * cost centre, then locks them and opens the value frames. Choosing a form of payment shows its
 * panel; amounts enter through cargar, while cheques and receipts come from modal pickers that
 * receive this form as DestinoTransferencia. The lines and their running total dblMonto live in
 * objCaja, which initForm creates, so initForm has to run before the other handlers. guardar
 * stores the lines as one transfer, empties the screen and prints on request.
 */
#include "cash/frmCajaBancoTransferenciaCaja.h"
#include "ui_frmCajaBancoTransferenciaCaja.h"

#include "cash/CashReports.h"
#include "cash/CashTableModel.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "cash/frmCajaBancoBuscarComprobantes.h"
#include "core/SavingButtons.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"

#include <QApplication>

namespace qv {

frmCajaBancoTransferenciaCaja::frmCajaBancoTransferenciaCaja(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoTransferenciaCaja>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    installEscapeGuard(this);
    for (QLineEdit* t : {ui->txtMonto, ui->txtRetTransferir, ui->txtTotalMoneda}) wireAmountBox(t, [] { return QStringLiteral("0"); });
    // No widget equals nullptr, so this hides the six value panels until a form of payment is
    // chosen.
    mostrarPanel(nullptr);
    ui->frmMsg->hide();
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarCabecera(); }); });
    // activated fires on the user's choice only, so the setCurrentIndex calls in initForm and
    // cancelar do not run formaElegida or monedaElegida.
    connect(ui->fcoFormaCobroId, &QComboBox::activated, this, [this] { runGuarded([this] { formaElegida(); }); });
    connect(ui->cboMonedas, &QComboBox::activated, this, [this] { runGuarded([this] { monedaElegida(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarCheques(); }); });
    connect(ui->Command7, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarComprobantes(true); }); });
    connect(ui->Command8, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarComprobantes(false); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->grdIngresos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        auto* model = qobject_cast<CashTableModel*>(ui->grdIngresos->model());
        // Only a click on the button column removes a line; clicks on other cells are ignored.
        if (!model || !i.isValid() || !model->isButtonColumn(i.column())) return;
        // The clicked row must be made the current one first, because delRenglonTransferencia
        // takes no row and works on the current one.
        objCaja->setTransferenciaActual(i.row());
        objCaja->delRenglonTransferencia();
        mostrarTotal();
    });
}

frmCajaBancoTransferenciaCaja::~frmCajaBancoTransferenciaCaja() = default;

// Gives 0 when nothing is chosen. For the form of payment, 0 is also the data of the "CHEQUES
// RECHAZADOS" item, so code that must tell the two apart looks at currentIndex first.
int frmCajaBancoTransferenciaCaja::combo(const QComboBox* c) const { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }
int frmCajaBancoTransferenciaCaja::fcoFormaCobroId() const { return combo(ui->fcoFormaCobroId); }
QString frmCajaBancoTransferenciaCaja::fcoFormaCobroTexto() const { return ui->fcoFormaCobroId->currentText(); }
bool frmCajaBancoTransferenciaCaja::checkChequeCargadoTransferencia(int id) { return objCaja->checkChequeCargadoTransferencia(id); }
// Adds the line to objCaja without refreshing the total on screen; the methods that open a picker
// call mostrarTotal after it closes.
void frmCajaBancoTransferenciaCaja::addRenglonTransferencia(int forma, const QString& nombre, const QString& detalle, Currency monto, int id)
{
    objCaja->addRenglonTransferencia(forma, nombre, detalle, monto, id);
}

// Returns the form to its first stage with a new objCaja, no lines and a zero total. It clears
// more than cancelar does: the note, the cost centre and the currency go too, and the lists are
// read again.
void frmCajaBancoTransferenciaCaja::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    markEscapeGuardClean(this);
    objCaja = std::make_unique<clsAppCajaBancos>();
    objCaja->IniciaGrillaTransferencia(ui->grdIngresos);
    for (QLineEdit* t : {ui->txtMontoDisponible, ui->txtNota, ui->txtTotalIngresos}) t->clear();
    ui->txtMonto->setText(QStringLiteral("0"));
    ui->frmCabecera->setEnabled(true);
    ui->frmLineas->setEnabled(false);
    ui->frmValores->setEnabled(false);
    // The total is kept beside the grid lines, so it is set to zero together with them.
    objCaja->dblMonto = 0;
    for (QComboBox* c : {ui->cboCajaOrigen, ui->cboCajaDestino, ui->fcoFormaCobroId, ui->cboCentro, ui->cboMonedas}) c->setCurrentIndex(-1);
    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cboCajaOrigen, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    f.llenacbo(ui->cboCajaDestino, QStringLiteral("getAllCajaBancoByTipo"), QVariantList{1});
    f.llenacbo(ui->fcoFormaCobroId, QStringLiteral("getCajaBancoFormaCobroTransferencia"));
    // This entry is added by hand after the list is filled. Its data 0 is what formaElegida,
    // cargar and buscarCheques recognise as rejected cheques.
    ui->fcoFormaCobroId->addItem(QStringLiteral("CHEQUES RECHAZADOS"), 0);
    f.llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    f.llenacbo(ui->cboMonedas, QStringLiteral("getMonedas"));
    // Filling a combo box can select its first item, so the choices are cleared a second time.
    for (QComboBox* c : {ui->cboCajaOrigen, ui->cboCajaDestino, ui->fcoFormaCobroId, ui->cboCentro, ui->cboMonedas}) c->setCurrentIndex(-1);
}

// Shows one of the six value panels and hides the others; nullptr hides them all. The casts give
// the list a single element type, as the panels may be of different widget classes.
void frmCajaBancoTransferenciaCaja::mostrarPanel(QWidget* panel)
{
    for (QWidget* f : {static_cast<QWidget*>(ui->frmEfectivo), static_cast<QWidget*>(ui->frmRetenciones), static_cast<QWidget*>(ui->frmMonedaExtrangera),
                       static_cast<QWidget*>(ui->frmCheques), static_cast<QWidget*>(ui->frmTarjetas), static_cast<QWidget*>(ui->frmDeposito)})
        f->setVisible(f == panel);
}

// Closes the header stage. The origin box is locked once values can be entered, because the
// available amounts and the picked cheques belong to that box; cancelar is the way back.
void frmCajaBancoTransferenciaCaja::confirmarCabecera()
{
    int origen = 0, destino = 0, centro = 0;
    if (!readChoice(ui->cboCajaOrigen, QStringLiteral("caja origen"), &origen)) return;
    if (!readChoice(ui->cboCajaDestino, QStringLiteral("caja destino"), &destino)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("centro de costo"), &centro)) return;
    if (origen == destino) {
        MsgBox(QStringLiteral("Caja origen y destino no pueden ser iguales"), vbCritical);
        return;
    }
    ui->frmMsg->show();
    // The balance query blocks the event loop, so pending events are handled now to let frmMsg
    // appear. User input is excluded, which keeps a second click from starting another handler in
    // the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const WaitCursor espera;
    ui->frmValores->setEnabled(true);
    ui->frmLineas->setEnabled(true);
    ui->frmCabecera->setEnabled(false);
    ui->frmEfectivo->setEnabled(true);
    // The cash balance shown here is the limit that cargar later reads back from this field.
    ui->txtMontoDisponible->setText(formatNumber(objCaja->getCajaBancoSaldoV2(origen, centro, 1, 0), 2));
    ui->frmMsg->hide();
}

// Shows the panel that fits the chosen form of payment and, for kind 7, reads its balance as well.
void frmCajaBancoTransferenciaCaja::formaElegida()
{
    if (ui->fcoFormaCobroId->currentIndex() < 0) return;
    const int forma = fcoFormaCobroId();
    // Form 0 is the item added by hand for rejected cheques; it goes straight to the cheque panel
    // without a getTipoCobro lookup.
    if (forma == 0) return mostrarPanel(ui->frmCheques);
    switch (clsAppCajaBancos::getTipoCobro(forma)) {
    // The braces limit the wait cursor to this case and are also required by C++, since later case
    // labels may not jump over its initialisation.
    case 7: {
        mostrarPanel(ui->frmRetenciones);
        ui->lblRetencion->setText(QStringLiteral("TOTAL ") + ui->fcoFormaCobroId->currentText());
        ui->frmMsg->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const WaitCursor espera;
        ui->txtRetencion->setText(
            CStr(QVariant::fromValue(objCaja->getCajaBancoSaldo(combo(ui->cboCajaOrigen), combo(ui->cboCentro), forma, 0))));
        ui->frmMsg->hide();
        break;
    }
    case 1: mostrarPanel(ui->frmCheques); break;
    case 0: mostrarPanel(ui->frmEfectivo); break;
    case 3: mostrarPanel(ui->frmDeposito); break;
    case 4: mostrarPanel(ui->frmMonedaExtrangera); break;
    case 6: mostrarPanel(ui->frmTarjetas); break;
    // A kind without a panel leaves the panel already on screen in place.
    default: break;
    }
}

// Shows the origin box's balance in the chosen currency. Form, centre and currency together define
// it, so cargar compares the amount with the same currency that it puts in the line.
void frmCajaBancoTransferenciaCaja::monedaElegida()
{
    if (ui->cboMonedas->currentIndex() < 0) return;
    ui->txtMontoDisponibleMoneda->setText(formatNumber(
        objCaja->getCajaBancoSaldo(combo(ui->cboCajaOrigen), combo(ui->cboCentro), fcoFormaCobroId(), combo(ui->cboMonedas)), 2));
}

// Adds or updates a line for a value entered as an amount. The kind selects which pair of fields
// holds the amount and the available balance; the checks after that are common to the three kinds.
void frmCajaBancoTransferenciaCaja::cargar()
{
    int origen = 0, destino = 0, forma = 0;
    if (!readChoice(ui->cboCajaOrigen, QStringLiteral("Caja Origen"), &origen)) return;
    if (!readChoice(ui->cboCajaDestino, QStringLiteral("Caja Destino"), &destino)) return;
    if (origen == destino) {
        MsgBox(QStringLiteral("La caja origen debe ser distinta de la caja destino"), vbInformation);
        return;
    }
    if (!readChoice(ui->fcoFormaCobroId, QStringLiteral("Tipo de Valor"), &forma)) return;
    // Form 0 becomes kind -1 so that it reaches default. Kind 0 is cash, and the two zeros must
    // not be confused.
    const int kind = forma == 0 ? -1 : clsAppCajaBancos::getTipoCobro(forma);
    QLineEdit* importe = nullptr;
    QLineEdit* disponible = nullptr;
    int moneda = 0;
    QString detalle = ui->fcoFormaCobroId->currentText();
    switch (kind) {
    case 4:
        // Only foreign currency sets moneda; for cash and retentions it stays 0. The currency name
        // is appended to the detail, as in "form - currency", to tell such lines apart.
        if (!readChoice(ui->cboMonedas, QStringLiteral("moneda"), &moneda)) return;
        importe = ui->txtTotalMoneda;
        disponible = ui->txtMontoDisponibleMoneda;
        detalle += QStringLiteral(" - ") + ui->cboMonedas->currentText();
        break;
    case 7: importe = ui->txtRetTransferir; disponible = ui->txtRetencion; break;
    case 0: importe = ui->txtMonto; disponible = ui->txtMontoDisponible; break;
    default: return;  // cheques, receipts and coupons come through their pickers
    }
    Currency monto, hay;
    parseAmount(importe->text(), &monto);
    parseAmount(disponible->text(), &hay);
    // The whole balance may be moved: 500.00 against 500.00 passes, 500.01 does not. An amount of
    // 0 against a balance of 0 passes as well and is stopped by the next check.
    if (hay < monto) {
        MsgBox(QStringLiteral("No hay fondos suficientes"), vbCritical);
        return;
    }
    if (monto <= Currency()) {
        MsgBox(QStringLiteral("Debe ingresa un importe mayor a cero"), vbCritical);
        importe->setFocus();
        return;
    }
    // Form and currency together identify a line, so entering the same pair again updates its line
    // instead of adding a second one, while two currencies under one form keep separate lines.
    if (objCaja->checkFormaCobroCargadoTransferencia(forma, moneda))
        objCaja->updateRenglonTransferencia(forma, ui->fcoFormaCobroId->currentText(), detalle, monto, moneda);
    else
        objCaja->addRenglonTransferencia(forma, ui->fcoFormaCobroId->currentText(), detalle, monto, moneda);
    mostrarTotal();
    ui->fcoFormaCobroId->setFocus();
}

// Copies dblMonto to the screen; it has to be called after each change to the lines, as the field
// does not follow objCaja by itself.
void frmCajaBancoTransferenciaCaja::mostrarTotal() { ui->txtTotalIngresos->setText(formatNumber(objCaja->dblMonto, 2)); }

void frmCajaBancoTransferenciaCaja::buscarCheques()
{
    int origen = 0;
    if (!readChoice(ui->cboCajaOrigen, QStringLiteral("CAJA"), &origen)) return;
    auto* picker = new frmCajaBancoBuscarCheque(this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The index is tested first because fcoFormaCobroId also returns 0 when nothing is chosen, and
    // that case must open the ordinary cheque search.
    const bool rechazados = ui->fcoFormaCobroId->currentIndex() >= 0 && fcoFormaCobroId() == 0;
    picker->cheRechazado = rechazados ? 1 : 0;
    picker->vAccion = rechazados ? 8 : 4;
    picker->intCentroID = combo(ui->cboCentro);
    picker->intCajaId = origen;
    picker->intEnCartera = 0;
    // The picker gets the form as DestinoTransferencia, so it can work with the transfer without
    // knowing this window's class. This and the search settings have to be in place before show.
    picker->setDestino(static_cast<DestinoTransferencia*>(this));
    WindowRegistry::instance().show(picker, WindowRegistry::Show::Modal);
    // Lines may have been added while the picker was open, so the total is shown again afterwards.
    mostrarTotal();
}

// Opens the receipt picker for coupons (true) or other receipts (false). Only coupons depend on
// the cost centre, so in the other case it is neither read nor required.
void frmCajaBancoTransferenciaCaja::buscarComprobantes(bool cupones)
{
    int forma = 0, centro = 0, origen = 0;
    if (!readChoice(ui->fcoFormaCobroId, QStringLiteral("Tipo de valor"), &forma)) return;
    if (cupones) {
        if (!readChoice(ui->cboCentro, QStringLiteral("centro de costo"), &centro)) return;
        // Coupons are accepted from cost centre 1 alone; another centre ends here before a picker
        // is created.
        if (centro != 1) {
            MsgBox(QStringLiteral("SOLO SE PERMITEN TRANSFERENCIAS DE CUPONES EN EL CENTRO 1"), vbCritical);
            return;
        }
    }
    if (!readChoice(ui->cboCajaOrigen, QStringLiteral("caja origen"), &origen)) return;
    auto* picker = new frmCajaBancoBuscarComprobantes(this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->vAccion = 4;
    picker->vfcoFormaCobroId = forma;
    picker->intCajaId = origen;
    picker->setDestino(static_cast<DestinoTransferencia*>(this));
    WindowRegistry::instance().show(picker, WindowRegistry::Show::Modal);
    mostrarTotal();
}

// Stores the lines as one transfer. At least one line is required, and the header choices are read
// again although confirmarCabecera has checked them, because their ids are needed for the call.
void frmCajaBancoTransferenciaCaja::guardar(bool imprimir)
{
    // Lives until the method returns and names the button that was pressed, which depends on
    // whether printing was asked for.
    SavingButtons ocupado{imprimir ? ui->Command6 : ui->cmdGuardar};
    if (objCaja->getQttyRenglonTransferencias() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un valor a la tranferencia"), vbCritical);
        return;
    }
    int origen = 0, destino = 0, centro = 0;
    if (!readChoice(ui->cboCajaOrigen, QStringLiteral("caja origen"), &origen)) return;
    if (!readChoice(ui->cboCajaDestino, QStringLiteral("caja destino"), &destino)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("centro de costo"), &centro)) return;
    const int id = objCaja->addTransferencia(origen, destino, Currency::fromDouble(objCaja->dblMonto), centro, ui->txtNota->text());
    // A failed save returns here with lines, total and header untouched, so the user can try
    // again.
    if (id <= 0) {
        showSaveFailure(QStringLiteral("ERROR AL GUARDAR LA TRANSFERENCIA"), id);
        return;
    }
    // Must come before cancelar, which sets dblMonto to zero; in the other order the message would
    // show an amount of 0.
    showSaved(QStringLiteral("la transferencia"), id, Currency::fromDouble(objCaja->dblMonto));
    // The stored transfer leaves the screen before anything else talks to the server.
    cancelar();
    runAfterSave(documentoConId(QStringLiteral("la transferencia"), id), [&] {
        // initForm replaces objCaja, and the printout needs only the id, which was kept in a
        // local.
        initForm();
        if (imprimir) printDocument(QStringLiteral("rptCajaBancosTransferencia.rpt"), QStringLiteral("Transferencia"), id);
    });
}

// Reopens the header. The lines go too: values picked from one origin box never leave under
// another.
void frmCajaBancoTransferenciaCaja::cancelar()
{
    ui->txtMontoDisponible->setText(QStringLiteral("0"));
    // The amount typed for the old origin goes as well, together with the balance it was checked
    // against.
    ui->txtMonto->clear();
    // The cost centre keeps its value here, so after a cancel only the boxes and the form of
    // payment have to be chosen again.
    for (QComboBox* c : {ui->cboCajaOrigen, ui->cboCajaDestino, ui->fcoFormaCobroId}) c->setCurrentIndex(-1);
    ui->frmCabecera->setEnabled(true);
    for (QWidget* f : {static_cast<QWidget*>(ui->frmEfectivo), static_cast<QWidget*>(ui->frmCheques), static_cast<QWidget*>(ui->frmMonedaExtrangera)})
        f->hide();
    // Resetting the grid does not touch dblMonto from here, so the total is zeroed explicitly on
    // the next line.
    objCaja->IniciaGrillaTransferencia(ui->grdIngresos);
    objCaja->dblMonto = 0;
    ui->txtTotalIngresos->clear();
    // With both frames disabled, values can be entered again only after confirmarCabecera has
    // accepted a new header.
    ui->frmValores->setEnabled(false);
    ui->frmLineas->setEnabled(false);
}

} // namespace qv
