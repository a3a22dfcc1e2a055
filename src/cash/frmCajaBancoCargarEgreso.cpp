/*
 * Records value leaving one cash box as an expense made of at most one typed amount plus picked
 * cheques. aceptarCaja() fixes the box and sets its balances, formaElegida() decides whether an
 * amount is typed or cheques are picked, cargar() and buscarCheques() add rows, quitar() takes
 * ticked ones out, and guardar() hands the list to objCaja. The total is kept only as the text of
 * movDebe: total() parses it, setTotal() writes it, and cargar() and quitar() adjust it row by
 * row. Each typed row keeps its ids in its key and its amount in column 4.
 */
#include "cash/frmCajaBancoCargarEgreso.h"
#include "ui_frmCajaBancoCargarEgreso.h"

#include "cash/CashReports.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/SavingButtons.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"

namespace qv {

namespace {

// Reads the second part of the key: CH-0-3-12-5 gives 0, which marks a typed amount, and another
// number marks a cheque row.
int chequeDe(const QTreeWidgetItem* it) { return it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt(); }

} // namespace

frmCajaBancoCargarEgreso::frmCajaBancoCargarEgreso(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoCargarEgreso>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    installEscapeGuard(this);
    wireAmountBox(ui->movDebe, [] { return QStringLiteral("0"); });
    wireAmountBox(ui->txtImporte, [] { return QStringLiteral("0"); });
    // The rows are drawn from one box, so a change of box drops them; clear() keeps the column
    // headers.
    connect(ui->cajCajaId, &QComboBox::currentIndexChanged, this, [this] { ui->ListView1->clear(); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { aceptarCaja(); }); });
    // Unlike currentIndexChanged, activated fires only for the user's own choice, so filling the
    // combos in initForm() neither enables controls nor asks for balances.
    connect(ui->fcoFormaCobroId, &QComboBox::activated, this, [this] { runGuarded([this] { formaElegida(); }); });
    connect(ui->cboCentro, &QComboBox::activated, this, [this] { runGuarded([this] { mostrarDisponible(); }); });
    connect(ui->cmdAgrIngreso, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarCheques(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { quitar(); });
    // The ticks choose rows for quitar(); guardar() passes the whole list without looking at them.
    connect(ui->Command12, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) ui->ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
    connect(ui->Command11, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) ui->ListView1->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoCargarEgreso::~frmCajaBancoCargarEgreso() = default;

QTreeWidget* frmCajaBancoCargarEgreso::ListView1() { return ui->ListView1; }
// With nothing selected currentData() is invalid and toInt() gives 0; the same holds for
// tmoTipoMovimientoId().
int frmCajaBancoCargarEgreso::fcoFormaCobroId() const { return ui->fcoFormaCobroId->currentData().toInt(); }
int frmCajaBancoCargarEgreso::tmoTipoMovimientoId() const { return ui->tmoTipoMovimientoId->currentData().toInt(); }
QString frmCajaBancoCargarEgreso::movDebe() const { return ui->movDebe->text(); }
void frmCajaBancoCargarEgreso::setMovDebe(const QString& monto)
{
    // The text is parsed and written again, so the total keeps one format whatever form the caller
    // sends.
    Currency c;
    parseAmount(monto, &c);
    setTotal(c);
}

int frmCajaBancoCargarEgreso::caja() const { return ui->cajCajaId->currentIndex() < 0 ? 0 : ui->cajCajaId->currentData().toInt(); }

Currency frmCajaBancoCargarEgreso::total() const
{
    // What setTotal() writes must stay readable here, or the next adjustment would start from a
    // wrong sum.
    Currency c;
    parseAmount(ui->movDebe->text(), &c);
    return c;
}

// The total in the lines' amount form ("100,10"): what is stored, as the lines show it.
void frmCajaBancoCargarEgreso::setTotal(Currency c) { ui->movDebe->setText(cashLineAmount(c)); }

void frmCajaBancoCargarEgreso::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    markEscapeGuardClean(this);
    ui->ListView1->clear();
    objCaja = std::make_unique<clsAppCajaBancos>();
    objCaja->IniciaListaCheques(ui->ListView1);
    ui->movDebe->setText(QStringLiteral("0"));
    ui->txtDisponible->setText(QStringLiteral("0"));
    ui->txtImporte->setText(QStringLiteral("0"));
    // Only the box can be chosen at first; aceptarCaja() reverses the three frames once its
    // balances are set.
    ui->frmCaja->setEnabled(true);
    ui->frmDatos->setEnabled(false);
    ui->frmLineas->setEnabled(false);
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->fcoFormaCobroId}) c->setCurrentIndex(-1);
    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    f.llenacbo(ui->tmoTipoMovimientoId, QStringLiteral("getCajaBancoTipoMovimiento"), QVariantList{1, 1});
    f.llenacbo(ui->fcoFormaCobroId, QStringLiteral("getCajaBancoFormaCobro"));
    f.llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    // Filling an empty QComboBox can select its first entry, so the three choices the user must
    // make are cleared again.
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->fcoFormaCobroId}) c->setCurrentIndex(-1);
    // The centre, unlike the others, starts on its first entry, or on none when the list is empty.
    ui->cboCentro->setCurrentIndex(ui->cboCentro->count() > 0 ? 0 : -1);
}

void frmCajaBancoCargarEgreso::aceptarCaja()
{
    int id = 0;
    if (!readChoice(ui->cajCajaId, QStringLiteral("caja"), &id)) return;
    // mostrarDisponible() relies on the balances set here; locking frmCaja below keeps the box
    // from changing under them.
    objCaja->setSaldosCaja(id);
    ui->frmDatos->setEnabled(true);
    ui->frmLineas->setEnabled(true);
    ui->frmCaja->setEnabled(false);
}

void frmCajaBancoCargarEgreso::formaElegida()
{
    if (ui->fcoFormaCobroId->currentIndex() < 0) return;
    const int kind = clsAppCajaBancos::getTipoCobro(fcoFormaCobroId());
    // Deposit receipts (3) and card coupons (6), like cheques, leave the box value by value: no
    // typed amount is offered for them, and the cheque picker serves only cheques.
    if (kind == 1 || kind == 0 || kind == 3 || kind == 6) {
        // Kind 0 takes a typed amount, kind 1 only the picker, and kinds 3 and 6 neither.
        ui->Command1->setEnabled(kind == 1);
        ui->cmdAgrIngreso->setEnabled(kind == 0);
        // An amount typed for the previous form must not carry over to this one.
        ui->txtImporte->setText(QStringLiteral("0"));
        ui->txtImporte->setEnabled(kind == 0);
    }
    mostrarDisponible();
}

void frmCajaBancoCargarEgreso::mostrarDisponible()
{
    // The balance is asked for a form and a centre together; until both are chosen the figure
    // stays as it was.
    if (ui->fcoFormaCobroId->currentIndex() < 0 || ui->cboCentro->currentIndex() < 0) return;
    const Currency saldo = objCaja->getCajaBancoSaldo(caja(), ui->cboCentro->currentData().toInt(), fcoFormaCobroId(), 0);
    ui->txtDisponible->setText(formatNumber(saldo, 2));
}

void frmCajaBancoCargarEgreso::cargar()
{
    int motivo = 0, forma = 0, centro = 0;
    if (!readChoice(ui->tmoTipoMovimientoId, QStringLiteral("motivo"), &motivo)) return;
    if (!readChoice(ui->fcoFormaCobroId, QStringLiteral("tipo de valor"), &forma)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("centro"), &centro)) return;
    Currency importe, disponible;
    // Zero, negative and unreadable amounts are refused before the list changes.
    if (!parseAmount(ui->txtImporte->text(), &importe) || importe <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un importe mayor a 0"), vbCritical);
        ui->txtImporte->setFocus();
        return;
    }
    // The figure on screen is the limit, so it has to belong to the chosen form and centre; the
    // two activated handlers refresh it. An earlier typed row does not count against it, because
    // that row is about to be replaced: with 500 available and 300 loaded, 450 is accepted.
    parseAmount(ui->txtDisponible->text(), &disponible);
    if (importe > disponible) {
        MsgBox(QStringLiteral("No posee fondos suficientes"), vbCritical);
        ui->txtImporte->setFocus();
        return;
    }
    // One typed line per expense: a new amount replaces the earlier one.
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        // Cheque rows stay; only the typed one is replaced.
        if (chequeDe(it) != 0) continue;
        Currency anterior;
        parseAmount(it->text(4), &anterior);
        // The old amount comes off before the new one is added. With a cheque of 100 and a typed
        // row of 300, the total falls from 400 to 100, and a new 450 brings it to 550.
        setTotal(total() - anterior);
        delete ui->ListView1->takeTopLevelItem(i);
        // There is at most one typed row, so the search can stop and the index need not survive
        // the removal.
        break;
    }
    auto* it = new QTreeWidgetItem(ui->ListView1);
    // The key stores cheque id 0, form, reason and centre in that order: form 3, reason 12 and
    // centre 5 give CH-0-3-12-5.
    it->setData(0, Qt::UserRole, QStringLiteral("CH-0-%1-%2-%3").arg(forma).arg(motivo).arg(centro));
    it->setText(0, ui->fcoFormaCobroId->currentText());
    // quitar() and the replacement above parse this cell to correct the total, so its column and
    // format must match what they read.
    it->setText(4, cashLineAmount(importe));
    it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    it->setText(5, ui->movNroComprobante->text());
    it->setText(6, ui->movDescripcion->text());
    // Setting a state, even an unticked one, is what gives the row its checkbox.
    it->setCheckState(0, Qt::Unchecked);
    setTotal(total() + importe);
    fitListColumns(ui->ListView1, 1200 / 15, 4);
}

void frmCajaBancoCargarEgreso::buscarCheques()
{
    int id = 0, motivo = 0, forma = 0, centro = 0;
    if (!readChoice(ui->cajCajaId, QStringLiteral("CAJA"), &id)) return;
    // Reason and form must be chosen but are not copied into the picker; tmoTipoMovimientoId() and
    // fcoFormaCobroId() can supply them.
    if (!readChoice(ui->tmoTipoMovimientoId, QStringLiteral("motivo"), &motivo)) return;
    if (!readChoice(ui->fcoFormaCobroId, QStringLiteral("tipo de valor"), &forma)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("CENTRO"), &centro)) return;
    auto* picker = new frmCajaBancoBuscarCheque(this);
    // Closing deletes the picker, so its fields are set before show() and nothing is read from it
    // afterwards; what it picked arrives as rows of ListView1.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->cheRechazado = 0;
    picker->intCajaId = id;
    picker->vAccion = 2;
    picker->intEnCartera = 0;
    picker->intCentroID = centro;
    picker->setDestino(static_cast<DestinoChequesEgreso*>(this));
    WindowRegistry::instance().show(picker, WindowRegistry::Show::Modal);
    // Rows that came without a check state get an empty checkbox, so that the user can tick them
    // for quitar(); the others keep their ticks.
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i)
        if (ui->ListView1->topLevelItem(i)->data(0, Qt::CheckStateRole).isNull()) ui->ListView1->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    fitListColumns(ui->ListView1, 1200 / 15, 4);
}

void frmCajaBancoCargarEgreso::quitar()
{
    for (int i = 0; i < ui->ListView1->topLevelItemCount();) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) {
            // The index moves on only past a row that stays. With rows 0 and 1 both ticked,
            // removing row 0 brings the other down to 0, where it is examined next.
            ++i;
            continue;
        }
        Currency monto;
        parseAmount(it->text(4), &monto);
        setTotal(total() - monto);
        // takeTopLevelItem() hands ownership to the caller, so the row is deleted here, after its
        // amount has been read.
        delete ui->ListView1->takeTopLevelItem(i);
    }
}

void frmCajaBancoCargarEgreso::guardar(bool imprimir)
{
    // Built for the button that was pressed and alive until the method returns, so it spans the
    // save, the messages and the reset.
    SavingButtons ocupado{imprimir ? ui->Command9 : ui->cmdGuardar};
    if (ui->cajCajaId->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una caja"), vbCritical);
        ui->cajCajaId->setFocus();
        return;
    }
    if (ui->ListView1->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un egreso"), vbCritical);
        return;
    }
    // No reason, form or centre is passed along: typed rows carry them in their keys.
    const int id = objCaja->addCajaBancoEgresosCaja(caja(), ui->ListView1);
    if (id <= 0) {
        // The lines stay on screen so that the user can mend and save them again.
        showSaveFailure(QStringLiteral("ERROR EN EL INGRESO DEL EGRESO DE CAJA"), id);
        return;
    }
    // total() is read before initForm() sets movDebe back to 0.
    showSaved(QStringLiteral("el egreso de caja"), id, total());
    // The stored expense leaves the screen before anything else talks to the server.
    ui->movDescripcion->clear();
    // initForm() leaves the description and the voucher number alone, so both are emptied here.
    ui->movNroComprobante->clear();
    // The lambda uses id and imprimir by reference, so it must run before guardar() returns.
    runAfterSave(documentoConId(QStringLiteral("el egreso de caja"), id), [&] {
        initForm();
        // The report is asked for by id, which does not depend on the rows just cleared.
        if (imprimir) printDocument(QStringLiteral("rptCajaBancosEgresos.rpt"), QStringLiteral("Egresos de Caja"), id);
    });
}

} // namespace qv
