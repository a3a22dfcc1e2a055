/*
 * Builds a deposit from cash and cheque lines in ListView1 and stores it through objCaja. The
 * usual path is fijarCabecera() for the receiving account, the choice of origin box, centre and
 * kind of value, confirmarForma() to open the cash or cheque panel, then cargarEfectivo() or
 * buscarCheques(), and guardar() at the end. objCaja supplies the balances and the running amount
 * dblMonto, which mostrarTotal() copies to txtMonto, the box guardar() checks. Mind the combo
 * names: cajCajaId is the account that receives the money, while cajCajaDestinoId is the box it
 * comes from.
 */
#include "cash/frmCajaBancoCargarDeposito.h"
#include "ui_frmCajaBancoCargarDeposito.h"

#include "cash/CashReports.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "core/InputBoxes.h"

namespace qv {

frmCajaBancoCargarDeposito::frmCajaBancoCargarDeposito(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoCargarDeposito>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    installEscapeGuard(this);
    wireDatePicker(ui->txtFechaEmision, ui->cmdFecEmision, ui->calFechaEmision);
    wireAmountBox(ui->txtMonto, [] { return QStringLiteral("0"); });
    wireAmountBox(ui->txtMontoDto, [] { return QStringLiteral("0"); });
    ui->frmCaja->hide();
    ui->frmCheques->hide();
    // Lines are not removed one by one ("Cancelar" empties the deposit): the button does nothing.
    ui->Command4->setEnabled(false);
    ui->Command4->setToolTip(QStringLiteral("Las líneas no se quitan de a una: \"Cancelar\" vacía el depósito"));
    // txtMonto shows the amount kept by objCaja, so it stops taking typing once a cash amount has
    // been entered.
    connect(ui->txtMontoDto, &QLineEdit::editingFinished, this, [this] { ui->txtMonto->setEnabled(false); });
    connect(ui->txtFechaEmision, &QLineEdit::editingFinished, this, [this] {
        QDate d;
        // Text that is not a date is replaced by today's date when editing ends.
        if (!parseDate(typedDateText(ui->txtFechaEmision->text().trimmed()), &d)) ui->txtFechaEmision->setText(formatDate(QDate::currentDate()));
    });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { fijarCabecera(); });
    // This signal also fires when code changes the index, so origenElegido() can run while
    // initForm() resets and refills the combo.
    connect(ui->cajCajaDestinoId, &QComboBox::currentIndexChanged, this, [this] { origenElegido(); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarForma(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { cargarEfectivo(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarCheques(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoCargarDeposito::~frmCajaBancoCargarDeposito() = default;

// Gives 0 when no origin box is chosen; confirmarForma() and cargarEfectivo() then ask for no
// centre and compare no balance.
int frmCajaBancoCargarDeposito::origen() const
{
    return ui->cajCajaDestinoId->currentIndex() < 0 ? 0 : ui->cajCajaDestinoId->currentData().toInt();
}

void frmCajaBancoCargarDeposito::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    markEscapeGuardClean(this);
    // dblMonto belongs to this object, so a new one starts without the amount of the previous
    // deposit.
    objCaja = std::make_unique<clsAppCajaBancos>();
    objCaja->IniciaListaDepositos(ui->ListView1);
    ui->txtMonto->setText(QStringLiteral("0"));
    ui->frmCuenta->setEnabled(true);
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->cajCajaDestinoId, ui->cboTipoValor, ui->cboCentro}) c->setCurrentIndex(-1);
    clsMainFunctions& f = MainFunctions();
    const int usuario = CurrentSession().usuUsuarioId;
    // One query fills both box combos; the last argument tells them apart, 0 for the receiving
    // account and 1 for the origin box.
    f.llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{usuario, 0});
    f.llenacbo(ui->tmoTipoMovimientoId, QStringLiteral("getCajaBancoTipoMovimiento"), QVariantList{0, 0});
    f.llenacbo(ui->cajCajaDestinoId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{usuario, 1});
    f.llenacbo(ui->cboTipoValor, QStringLiteral("getCajaBancoFormaCobro"));
    f.llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    // Cleared a second time because a QComboBox filled from empty can select its first entry by
    // itself, and such a default would count as the user's choice.
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->cajCajaDestinoId, ui->cboTipoValor, ui->cboCentro}) c->setCurrentIndex(-1);
    ui->calFechaEmision->setSelectedDate(QDate::currentDate());
    ui->txtFechaEmision->setText(formatDate(QDate::currentDate()));
    // The centre goes with an origin box: origenElegido() enables it when one is chosen.
    ui->cboCentro->setEnabled(false);
    // Each new deposit chooses its account and reason again.
}

void frmCajaBancoCargarDeposito::fijarCabecera()
{
    // The two values are read only to require a choice; guardar() reads them again. The frame
    // stays locked until initForm() enables it.
    int cuenta = 0, motivo = 0;
    if (!readChoice(ui->cajCajaId, QStringLiteral("caja destino"), &cuenta)) return;
    if (!readChoice(ui->tmoTipoMovimientoId, QStringLiteral("motivo"), &motivo)) return;
    ui->frmCuenta->setEnabled(false);
}

void frmCajaBancoCargarDeposito::origenElegido()
{
    // The figures belonged to the previous box, so both go to zero until confirmarForma() works
    // out the new balance. Loaded lines are left alone, since each key carries its own origin.
    ui->txtMontoDisponible->setText(QStringLiteral("0"));
    ui->txtMontoDto->setText(QStringLiteral("0"));
    const bool hay = ui->cajCajaDestinoId->currentIndex() >= 0;
    if (!hay) ui->cboCentro->setCurrentIndex(-1);
    ui->cboCentro->setEnabled(hay);
}

void frmCajaBancoCargarDeposito::confirmarForma()
{
    int forma = 0, centro = 0;
    if (!readChoice(ui->cboTipoValor, QStringLiteral("tipo de valor"), &forma)) return;
    if (origen() != 0) {
        if (!readChoice(ui->cboCentro, QStringLiteral("centro de costo"), &centro)) return;
        // The balances of the box are set before mostrarDisponible() asks objCaja for one.
        objCaja->setSaldosCaja(origen());
        mostrarDisponible(centro);
    } else {
        ui->txtMontoDisponible->setText(QStringLiteral("0"));
    }
    // Kind 0 opens the cash panel, with or without an origin box; kind 1 opens the cheque panel
    // and insists on a box, since the cheques are searched there. Another kind leaves both panels
    // as they are.
    const int kind = clsAppCajaBancos::getTipoCobro(forma);
    if (kind == 0) {
        ui->frmCaja->show();
        ui->frmCheques->hide();
    } else if (kind == 1) {
        int o = 0;
        if (!readChoice(ui->cajCajaDestinoId, QStringLiteral("CAja origen"), &o)) return;
        ui->frmCaja->hide();
        ui->frmCheques->show();
    }
}

void frmCajaBancoCargarDeposito::cargarEfectivo()
{
    // The void cast discards the helper's result, so the refusal and the exit fit in one
    // statement.
    if (ui->txtMontoDto->text().trimmed().isEmpty()) return void(refuseRequired(ui->txtMontoDto, QStringLiteral("importe")));
    int forma = 0;
    if (!readChoice(ui->cboTipoValor, QStringLiteral("tipo de valor"), &forma)) return;
    Currency monto;
    // Zero, negative and unreadable amounts stop here, before a balance is looked at.
    if (!parseAmount(ui->txtMontoDto->text(), &monto) || monto <= Currency()) {
        MsgBox(QStringLiteral("Importe debe ser mayor que cero"), vbCritical);
        return;
    }
    int centro = 0;
    // The limit is the box's whole balance in this centre, not the figure in txtMontoDisponible.
    // With 500 held and 300 already loaded the screen offers 200, yet 450 passes.
    if (origen() != 0) {
        if (!readChoice(ui->cboCentro, QStringLiteral("centro de costo"), &centro)) return;
        // The new cash line replaces the one loaded before: it may take the box's whole cash.
        if (monto > objCaja->getCajaBancoSaldo(origen(), centro, 1, 0)) {
            MsgBox(QStringLiteral("No posee fondos suficientes"), vbCritical);
            return;
        }
    }
    // Cheque id 0 marks the line as cash, which is how mostrarDisponible() recognises it.
    objCaja->addCajaBancoRenglonDepositoCuenta(forma, ui->cboTipoValor->currentText(), QString(), monto, ui->ListView1, 0, origen(), centro);
    // Both figures depend on the line just added, so they are worked out after it.
    mostrarTotal();
    if (origen() != 0) mostrarDisponible(centro);
}

// The origin box's cash in the centre less the cash line already loaded from it: what the
// deposit can still take.
void frmCajaBancoCargarDeposito::mostrarDisponible(int centro)
{
    Currency cargado;
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        const QString clave = it->data(0, Qt::UserRole).toString();
        // Parts 2 to 4 of the key, counted from 0, are cheque id, origin box and centre. For box 7
        // and centre 3 the key a-1-0-7-3 counts, while a-1-0-7-4 and the cheque line a-1-45-7-3
        // are passed over.
        if (clave.section(QLatin1Char('-'), 2, 2).toInt() != 0 || clave.section(QLatin1Char('-'), 3, 3).toInt() != origen()
            || clave.section(QLatin1Char('-'), 4, 4).toInt() != centro)
            continue;
        Currency linea;
        parseAmount(it->text(2), &linea);
        cargado += linea;
    }
    // This is the same balance call as in cargarEfectivo(); if one changes, the other must follow.
    // A balance of 500 less a line of 300 shows 200.
    ui->txtMontoDisponible->setText(formatNumber(objCaja->getCajaBancoSaldo(origen(), centro, 1, 0) - cargado, 2));
}

// The deposit's amount in the lines' amount form ("300,00", as its lines show it; it read "300").
void frmCajaBancoCargarDeposito::mostrarTotal() { ui->txtMonto->setText(cashLineAmount(Currency::fromDouble(objCaja->dblMonto))); }

// Lets the picker ask whether a cheque is already a line of this deposit.
bool frmCajaBancoCargarDeposito::checkChequeCargadoDeposito(int cheChequeId)
{
    return clsAppCajaBancos::checkChequeCargadoDeposito(cheChequeId, ui->ListView1);
}

void frmCajaBancoCargarDeposito::addCajaBancoRenglonDepositoCuenta(int tipoValorId, const QString& tipoValor, const QString& descripcion,
                                                                   Currency monto, int cheChequeId, int cajaOrigenId, int centroId)
{
    // Cheque lines go through the same routine as cash, told apart by cheChequeId. The total is
    // not refreshed here but once, in buscarCheques(), after the picker.
    objCaja->addCajaBancoRenglonDepositoCuenta(tipoValorId, tipoValor, descripcion, monto, ui->ListView1, cheChequeId, cajaOrigenId, centroId);
}

void frmCajaBancoCargarDeposito::buscarCheques()
{
    int caja = 0, centro = 0;
    if (!readChoice(ui->cajCajaDestinoId, QStringLiteral("CAJA"), &caja)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("centro de costo"), &centro)) return;
    auto* picker = new frmCajaBancoBuscarCheque(this);
    // The picker deletes itself on closing, so the pointer must not be used after show().
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->cheRechazado = 0;
    picker->intCajaId = caja;
    picker->intCentroID = centro;
    picker->vAccion = 5;
    picker->intEnCartera = 0;
    // Mode 5 writes through this interface; the cast names the setDestino() overload for deposits.
    picker->setDestino(static_cast<DestinoChequesDeposito*>(this));
    WindowRegistry::instance().show(picker, WindowRegistry::Show::Modal);
    mostrarTotal();
}

void frmCajaBancoCargarDeposito::guardar(bool imprimir)
{
    int cuenta = 0, motivo = 0;
    // The header is checked again, because saving does not depend on fijarCabecera() having been
    // pressed.
    if (!readChoice(ui->cajCajaId, QStringLiteral("caja"), &cuenta)) return;
    if (!readChoice(ui->tmoTipoMovimientoId, QStringLiteral("motivo"), &motivo)) return;
    if (ui->txtNroCheque->text().trimmed().isEmpty()) return void(refuseRequired(ui->txtNroCheque, QStringLiteral("nro deposito")));
    if (ui->ListView1->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un depósito"), vbCritical);
        return;
    }
    QDate fecha;
    if (!parseDate(typedDateText(ui->txtFechaEmision->text().trimmed()), &fecha)) {
        MsgBox(QStringLiteral("Debe ingresar una fecha válida"), vbInformation);
        ui->txtFechaEmision->setFocus();
        ui->txtFechaEmision->selectAll();
        return;
    }
    double total = 0;
    // The total serves the zero check and the confirmation message; the call that stores the
    // deposit gets the list instead.
    if (!parseNumber(ui->txtMonto->text(), &total) || total == 0) {
        MsgBox(QStringLiteral("Debe ingresar un importe"), vbInformation);
        return;
    }
    const int id = objCaja->addCajaBancoDepositoCuenta(cuenta, motivo, ui->txtNroCheque->text(), fecha, ui->ListView1, ui->movDescripcion->text());
    // A positive result is the new deposit's id; zero or less means failure and is handed on to
    // the message.
    if (id <= 0) {
        // The deposit stays on screen so that the user can mend and save it again.
        showSaveFailure(QStringLiteral("ERROR EN EL INGRESO DEL DEPÓSITO"), id);
        return;
    }
    showSaved(QStringLiteral("el depósito"), id, Currency::fromDouble(total));
    // The stored deposit leaves the screen before anything else talks to the server.
    for (QLineEdit* t : {ui->txtNroCheque, ui->movDescripcion, ui->txtMontoDisponible, ui->txtMontoDto}) t->clear();
    // initForm() does not touch the number or the description, hence the clearing above. The
    // lambda captures locals by reference, so it has to run before guardar() returns.
    runAfterSave(documentoConId(QStringLiteral("el depósito"), id), [&] {
        initForm();
        // Printing needs only the id, so it can follow the reset of the screen.
        if (imprimir) printDocument(QStringLiteral("rptCajaBancosDeposito.rpt"), QStringLiteral("DEPÓSITO"), id);
    });
}

} // namespace qv
