/*
 * Drives a window that turns a customer's pending delivery notes into one invoice. Control runs in
 * a fixed order: a customer is taken by code, name or search, an invoice type is picked,
 * Command2_Click lists the notes, Command4_Click checks them and fills the grid, and
 * cmdGuardar_Click stores the result. The grid, the charges list and the totals share one m_remito
 * object, which initForm replaces, so nothing of the previous invoice survives a clear.
 * m_clienteId ties the steps together: above 0 is a taken customer, 0 an untouched form, -1 a
 * customer that was lost or not found.
 */
#include "sales/deliverynotes/frmVentasCargarRemitoFacturarFactura.h"
#include "products/clsAppStock.h"
#include "sales/orders/LetrasCliente.h"
#include "ui_frmVentasCargarRemitoFacturarFactura.h"

#include "core/SavingButtons.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/SelectOnFocus.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "customers/ClientePorCodigo.h"
#include "reports/frmAppObservacion.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>

namespace qv {

namespace {

QString amount(Currency c) { return formatNumber(c, 2); } // grouped, "10.400,00"

} // namespace

// Only builds and wires the controls. The combos are filled and m_remito and m_cliente are created
// in initForm, at the first show, so both pointers are null until then.
frmVentasCargarRemitoFacturarFactura::frmVentasCargarRemitoFacturarFactura(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasCargarRemitoFacturarFactura>())
{
    ui->setupUi(this);
    ui->cboCliente->setVisible(false);
    ui->frmMsg->setVisible(false);
    ui->cmdEliminar->setVisible(false);
    // The order of these two tabs fixes the indexes that the currentChanged handler below tests: 0
    // shows frmProd, 1 shows frmPaquetes.
    ui->tb->addTab(QStringLiteral("Productos"));
    ui->tb->addTab(QStringLiteral("Empaques"));
    // Several notes can go into one invoice, so rows toggle independently. The charges are ticked
    // rather than selected, and a tick is reported through itemChanged.
    ui->lstPedidos->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->lstCargos->setSelectionMode(QAbstractItemView::NoSelection);
    // Packages are counted whole: "2,5" is refused, never stored as 2.
    markCountBox(ui->txtBultos, QStringLiteral("Cant. de Bultos"));
    markCountBox(ui->txtCant, QStringLiteral("Cantidad"));
    markAmountBox(ui->txtValorDeclarado, QStringLiteral("Valor Declarado"));
    markAmountBox(ui->txtBoni, QStringLiteral("Bonificacion"));
    markDateBox(ui->txtFecha);
    for (QLineEdit* t : {ui->txtCodigoCli, ui->txtBultos, ui->txtValorDeclarado}) wireTxtNumber(t);
    wireComboFilter(ui->cboVendedor);
    selectTextOnFocus({ui->txtCodigoCli, ui->txtCliente, ui->txtBultos, ui->txtValorDeclarado});

    // Wraps a handler so that it runs inside runGuarded: Qt does not support exceptions leaving a
    // slot, and the handlers below query the database.
    auto guard = [](auto f) { return [f] { runGuarded(f); }; };
    // editingFinished comes on Enter and again when the focus leaves, so the handler has to put up
    // with a second call for the same code.
    connect(ui->txtCodigoCli, &QLineEdit::editingFinished, this, guard([this] { txtCodigoCli_LostFocus(); }));
    // The name box: the list takes the customer its selection reaches; the name typed over (or
    // the selection emptied), the window has no customer, no types and no notes of the one it named.
    clienteEnCajas(ui->txtCodigoCli, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem* it) { cargarCliente(it->data(Qt::UserRole).toInt(), false); }, [this] {
                       // -1 and not 0: with 0 an emptied code box would be taken for a form nobody
                       // has touched yet, and txtCodigoCli_LostFocus would do nothing.
                       m_clienteId = -1;
                       soltarDatosDelCliente({}, {ui->cboTipoDoc}, {ui->txtBonif});
                       ui->lstPedidos->clear();
                       ui->lbMensaje->clear();
                   });
    // "Notas de Pedido" grows while in use, over the controls below it.
    listaQueCrece(ui->lstPedidos, 285, 1185);
    connect(ui->Command13, &QPushButton::clicked, this, guard([this] {
                // The button stays disabled while the search is open, so a second click cannot
                // start another one. The customer found goes through cargarCliente, as a typed
                // code does.
                ui->Command13->setEnabled(false);
                buscarClienteDesdeCajas(8, ui->txtCodigoCli, ui->txtCliente, [this](int id) { cargarCliente(id, true); });
                ui->Command13->setEnabled(true);
            }));
    // The notes were listed for the type chosen at that moment, so another type makes the list
    // stale. activated is raised by the user's choice only, not when cargarCliente refills the
    // combo.
    connect(ui->cboTipoDoc, qOverload<int>(&QComboBox::activated), this, [this] { ui->lstPedidos->clear(); });
    connect(ui->Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    // The box is a parameter of the notes query, so toggling it lists them again. Without a
    // customer it does nothing, instead of raising the message of hayCliente.
    connect(ui->chkAutoriza, &QCheckBox::clicked, this, guard([this] {
                if (m_clienteId > 0) Command2_Click();
            }));
    connect(ui->Command4, &QPushButton::clicked, this, guard([this] { Command4_Click(); }));
    connect(ui->cmdGuardar, &QPushButton::clicked, this, guard([this] { cmdGuardar_Click(); }));
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, guard([this] {
                initForm();
                ui->txtCodigoCli->setFocus();
            }));
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    // Raised by a change in any item, including those made by code, which is why Command4_Click
    // blocks the list's signals while filling it.
    connect(ui->lstCargos, &QListWidget::itemChanged, this, guard([this] { lstCargos_Click(); }));
    connect(ui->tb, &QTabBar::currentChanged, this, [this](int i) {
        ui->frmProd->setVisible(i == 0);
        ui->frmPaquetes->setVisible(i == 1);
    });
    // The invoice's note: the prompt shows it and writes it back into strObservacion.
    connect(ui->Command14, &QPushButton::clicked, this, guard([this] {
                reports::NoteRequest r;
                r.origin = 7;
                r.opener = this;
                reports::askNote(r);
            }));
    // The packages tab records nothing: its button checks the inputs and clears them.
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, guard([this] {
                if (ui->cboBultos->currentIndex() < 0) {
                    MsgBox(QStringLiteral("El campo empaque es obligatorio"), vbInformation);
                    ui->cboBultos->setFocus();
                    return;
                }
                if (!MainFunctions().ValidarTxt(ui->txtCant, QStringLiteral("Cantidad"))) return;
                // The unit is optional: its quantity is asked for only when a unit is selected.
                if (ui->cboUnidadEmpaque->currentIndex() >= 0
                    && !MainFunctions().ValidarTxt(ui->txtCantUnidad, QStringLiteral("Cantidad Unidad")))
                    return;
                ui->cboBultos->setCurrentIndex(-1);
                ui->cboUnidadEmpaque->setCurrentIndex(-1);
                ui->txtCant->setText(QStringLiteral("0"));
                ui->txtCantUnidad->setText(QStringLiteral("0"));
                ui->txtCant->setFocus();
            }));
    // Enter moves to the next control; the grid's Enter (installed after) moves to the next line.
    installEnterAsTab(this);
    enterPropio(ui->grdProductos);
    // Qt calls the filter installed last on an object first, so these come after the Enter
    // handling is set up. The search is recursive and also reaches line edits nested in other
    // controls.
    for (QWidget* w : findChildren<QLineEdit*>()) w->installEventFilter(this);
    ui->grdProductos->installEventFilter(this);
}

frmVentasCargarRemitoFacturarFactura::~frmVentasCargarRemitoFacturarFactura() = default;

void frmVentasCargarRemitoFacturarFactura::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events come again when the window is hidden and shown or restored. Without this flag
    // each of them would run initForm and wipe the invoice being prepared.
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

bool frmVentasCargarRemitoFacturarFactura::eventFilter(QObject* o, QEvent* e)
{
    // F1 in the code box opens the same search as its button. It acts on the release of the key,
    // and the event goes no further.
    if (e->type() == QEvent::KeyRelease && o == ui->txtCodigoCli && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        ui->Command13->click();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The arrows move between the controls like Tab and Shift+Tab.
        if (qobject_cast<QLineEdit*>(o) && o->parent() != ui->grdProductos->viewport()
            && (k->key() == Qt::Key_Right || k->key() == Qt::Key_Left)) {
            // The arrow is consumed here, so in these boxes it changes the control and does not
            // move the text cursor. Cell editors, whose parent is the grid's viewport, are
            // excluded above.
            focusNextPrevChild(k->key() == Qt::Key_Right);
            return true;
        }
        // The grid's own keys (an open cell editor has the focus and its own keys).
        if (o == ui->grdProductos && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_remito
            && m_remito->rsProductos) {
            // The record cursor moves first and the grid follows it, staying in the same column.
            // Past the last line the selection does not move: with 3 lines, position 3 fails the
            // test against RecordCount.
            m_remito->movenext();
            const int r = m_remito->rsProductos->AbsolutePosition();
            if (r < m_remito->rsProductos->RecordCount())
                ui->grdProductos->setCurrentIndex(ui->grdProductos->model()->index(r, ui->grdProductos->currentIndex().column()));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

int frmVentasCargarRemitoFacturarFactura::tipoDoc() const { return MainFunctions().GetCboValor(ui->cboTipoDoc); }

// Returns the window to a blank invoice. It runs at the first show, from the clear button and
// after a save, so any state added to the window has to be reset here too.
void frmVentasCargarRemitoFacturarFactura::initForm()
{
    applyUserSkin(this);
    // The new objects come first because the grids and lists set up below are bound to them. Lines
    // and totals held by the previous m_remito go with it.
    m_remito = std::make_unique<clsAppVentasRemitoFacturar>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    MainFunctions().llenacbo(ui->cboBultos, QStringLiteral("getVentasBultos"));
    MainFunctions().llenacbo(ui->cboUnidadEmpaque, QStringLiteral("getVentasUnidadEmpaques"));
    MainFunctions().llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    MainFunctions().llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositosBySucId"), QVariantList{CurrentSession().usuSucursal});
    // Nothing stays preselected, so the checks for a missing choice can work. cboDeposito is in
    // the loop as well, so its default has to be set after it.
    for (QComboBox* c : {ui->cboBultos, ui->cboUnidadEmpaque, ui->cboTransporte, ui->cboVendedor, ui->cboLista, ui->cboDeposito})
        c->setCurrentIndex(-1);
    MainFunctions().setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);

    m_remito->IniciaGrillaProductosPrevia(ui->grdProductos);
    m_remito->IniciaGrillaDetalleRemito(ui->grdDetalle);
    m_remito->IniciaGrillaTotales(ui->grdImpuesto);
    m_remito->IniciaListViewCuotas(ui->lstcuotas);

    ui->txtCodigoCli->clear();
    ui->txtCliente->clear();
    ui->txtBoni->setText(QStringLiteral("0"));
    ui->lstCargos->clear();
    ui->lstPedidos->clear();
    ui->lbMensaje->clear();
    // 0 marks the untouched form: leaving the empty code box then causes no lookup and no "0" in
    // it.
    m_clienteId = 0;
    ui->txtFecha->setText(formatDate(QDate::currentDate()));
    // The note belongs to one invoice: left here, it would be stored with the next one.
    strObservacion.clear();
    ui->Frame1->setEnabled(true);
    ui->cboCliente->setEnabled(true);
    ui->cmdGuardar->setEnabled(true);
    dblOldValue = 0;
    ui->txtBultos->setText(QStringLiteral("0"));
    // When the first tab is already current this raises no currentChanged, so the two frames are
    // set explicitly.
    ui->tb->setCurrentIndex(0);
    ui->frmProd->setVisible(true);
    ui->frmPaquetes->setVisible(false);
    ui->txtValorDeclarado->setText(QStringLiteral("0"));
    for (QLineEdit* t : {ui->txtSubTotalFinal, ui->txtDtoFinal, ui->txtTotalFinal}) t->setText(QStringLiteral("0"));
}

void frmVentasCargarRemitoFacturarFactura::sinCliente()
{
    // A code that finds nobody leaves the window without a customer: no earlier customer is
    // kept behind a box that shows "0".
    m_clienteId = -1;
    ui->txtCodigoCli->setText(QStringLiteral("0"));
    ui->txtCliente->clear();
    ui->cboCliente->setCurrentRow(-1);
    ui->cboTipoDoc->clear();
    ui->lstPedidos->clear();
}

void frmVentasCargarRemitoFacturarFactura::txtCodigoCli_LostFocus()
{
    const QString t = ui->txtCodigoCli->text().trimmed();
    // Leaving the box with the loaded code must not reload, because cargarCliente empties the list
    // of notes. The comparison is by text: with customer 7 loaded, "7" returns here while "07"
    // goes on to the lookup.
    if (m_clienteId > 0 && t == QString::number(m_clienteId)) return;
    double code = 0;
    if (t.isEmpty() && m_clienteId == 0) return;
    // The parsed number serves only as a check; the query below receives the text as typed.
    if (!parseNumber(t, &code)) {
        sinCliente();
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {t});
    if (rs.RecordCount() == 0) {
        sinCliente();
        return;
    }
    cargarCliente(CLng(rs.at(0, rs.fieldIndex(QStringLiteral("cliClienteId")))), false);
}

// Takes a customer and everything that depends on it. desdeBuscador matters only when the customer
// has no transport on file: true empties that combo, false leaves its current choice. An id that
// is not found ends in sinCliente.
void frmVentasCargarRemitoFacturarFactura::cargarCliente(int id, bool desdeBuscador)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {id});
    if (rs.RecordCount() == 0) {
        sinCliente();
        return;
    }
    m_clienteId = id;
    // A column absent from the result yields an invalid QVariant, whose isNull is true, so the
    // tests below treat it like a null value.
    auto v = [&](const char* n) { return rs.fieldIndex(QLatin1String(n)) >= 0 ? rs.at(0, rs.fieldIndex(QLatin1String(n))) : QVariant(); };
    ui->txtCodigoCli->setText(QString::number(id));
    ui->txtCliente->setText(CStr(v("cliNombre")).trimmed());
    // A customer without a listed seller leaves the seller to be chosen, never the last one.
    MainFunctions().setComboBoxOrNone(ui->cboVendedor, v("venVendedorId"));
    if (!v("traTransporteId").isNull() && CStr(v("traTransporteId")) != QString())
        MainFunctions().setComboBox(ui->cboTransporte, CLng(v("traTransporteId")));
    else if (desdeBuscador)
        ui->cboTransporte->setCurrentIndex(-1);
    // Null and 0 both mean no price list. The combo is then left without a choice, and
    // Command4_Click refuses to load until one is picked.
    const int lista = v("cliListaPrecios").isNull() ? 0 : CLng(v("cliListaPrecios"));
    if (lista == 0) ui->cboLista->setCurrentIndex(-1);
    else MainFunctions().setComboBox(ui->cboLista, lista);
    const QVariant bonif = m_cliente->getBonif(id);
    // This box shows the customer's own figure, "0" when there is none. The bonus that the save
    // reads is in another box, txtBoni.
    ui->txtBonif->setText(bonif.isValid() ? CStr(bonif) : QStringLiteral("0"));
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaEmpresaByCliID"), QVariantList{id});
    for (int k = 0; k < ui->cboTipoDoc->count(); ++k) ui->cboTipoDoc->setItemText(k, ui->cboTipoDoc->itemText(k).trimmed());
    // The type is left to the user: Command2_Click needs it to list the notes, and the grid is
    // laid out for it.
    ui->cboTipoDoc->setCurrentIndex(-1);
    // The notes listed so far belong to the previous customer or to an earlier type.
    ui->lstPedidos->clear();
    avisarSiSinLetra(ui->cboTipoDoc, id);
}

// A step that needs the customer says so when none is taken.
bool frmVentasCargarRemitoFacturarFactura::hayCliente()
{
    if (m_clienteId > 0) return true;
    MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
    if (ui->txtCodigoCli->isEnabled()) ui->txtCodigoCli->setFocus();
    return false;
}

// Reloads the customer in hand as if it came from the search, so a transport it does not have is
// cleared.
void frmVentasCargarRemitoFacturarFactura::cargarDatosCliente() { if (m_clienteId > 0) cargarCliente(m_clienteId, true); }

void frmVentasCargarRemitoFacturarFactura::Command2_Click()
{
    // No customer: that is what is missing (its types are none to choose from).
    if (!hayCliente()) return;
    if (!MainFunctions().ValidarCbo(ui->cboTipoDoc, QStringLiteral("Tipo Documento"))) return;
    const WaitCursor espera;
    ui->frmMsg->setVisible(true);
    // The query blocks the event loop, so pending events are handled now for the message to be
    // painted before it starts.
    QApplication::processEvents();
    // On failure the message is hidden before the error travels on to the caller; otherwise it
    // would stay over the window.
    try {
        MainFunctions().llenaLst(ui->lstPedidos, QStringLiteral("getVentasRemitosFacturarToAdd"),
                                 QVariantList{m_clienteId, ui->chkAutoriza->isChecked() ? 1 : 0, CurrentSession().usuSucursal, tipoDoc()});
    } catch (...) {
        ui->frmMsg->setVisible(false);
        throw;
    }
    ui->frmMsg->setVisible(false);
    ui->lstPedidos->setFocus();
}

bool frmVentasCargarRemitoFacturarFactura::setDeudasPendientes()
{
    // Customer 1 is exempt: no account state or debt is looked at.
    if (m_clienteId == 1) {
        ui->lbMensaje->clear();
        return true;
    }
    // Reads the fields that m_cliente->load filled, so Command4_Click loads the customer before
    // calling this.
    switch (m_cliente->casHabilitaCueta) {
    case 0:
        ui->lbMensaje->setText(QStringLiteral("VENTA SOLO AL CONTADO"));
        return true;
    case 2:
        ui->lbMensaje->setText(QStringLiteral("LA CUENTA SE ENCUENTRA SUSPENDIDA"));
        return false;
    case 1: {
        const Currency deuda = m_cliente->getDeudaTotal(m_clienteId);
        // Reaching the limit counts as exceeding it: a debt of 1000 against a limit of 1000 gives
        // the message. The second condition keeps a customer with limit 0 and no debt out. The
        // message is a warning only, and the load goes on.
        if (deuda >= m_cliente->cliDeudaMaxima && deuda > Currency()) {
            // Overdue is tested only when the limit is not reached. With a term of 30 days, on 30
            // June a debt dated 30 May is overdue and one dated 31 May is not.
            ui->lbMensaje->setText(QStringLiteral("LA DEUDA DEL CLIENTE SUPERÓ EL LÍMITE DE CRÉDITO - VENTA SUJETA A AUTORIZACIÓN"));
        } else if (deuda > Currency() && m_cliente->getFechaDeuda(m_clienteId) < QDate::currentDate().addDays(-m_cliente->cliPlazoDias)) {
            ui->lbMensaje->setText(QStringLiteral("EL CLIENTE POSEE DEUDA VENCIDA - VENTA SUJETA A AUTORIZACIÓN"));
        }
        return true;
    }
    default:
        return false;
    }
}

// Hooks the model that m_remito holds at this moment, so it is called after the product grid has
// been set up. An edit passes validarCelda before it is written and reaches celdaEditada once
// committed.
void frmVentasCargarRemitoFacturarFactura::enlazarGrilla()
{
    DocumentGridModel* m = m_remito->productosModel();
    if (!m) return;
    m->setCommitCheck([this](int row, const QString& field, const QVariant& value) { return validarCelda(row, field, value); });
    connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& field) {
        runGuarded([this, row, field] { celdaEditada(row, field); });
    });
}

// Validates the choices, then loads the selected notes into the grid. The checks come first so
// that a refusal leaves the current grid and charges untouched.
void frmVentasCargarRemitoFacturarFactura::Command4_Click()
{
    if (!hayCliente()) return;
    bool alguno = false;
    for (int k = 0; k < ui->lstPedidos->count(); ++k) alguno = alguno || elegido(ui->lstPedidos->item(k));
    if (!alguno) {
        MsgBox(QStringLiteral("Debe seleccionar una nota de pedido"), vbInformation);
        return;
    }
    if (ui->cboVendedor->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo VENDEDOR es obligatorio"), vbCritical);
        return;
    }
    if (!clsAppStock::validarDepositoSucursal(ui->cboDeposito, QStringLiteral("Depósito"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte"))) return;
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo LISTA es obligatorio"), vbCritical);
        return;
    }
    m_cliente->load(m_clienteId);
    // For a customer whose seller is 2, the seller is taken from the chosen notes; for others it
    // is the customer's own. The result is then set in the combo in place of the one picked there.
    const int vendedor = m_cliente->venVendedorId == 2 ? m_remito->getVendedorByNotasVentas(ui->lstPedidos) : m_cliente->venVendedorId;
    MainFunctions().setComboBox(ui->cboVendedor, vendedor);
    if (!setDeudasPendientes()) return;
    if (!MainFunctions().ValidarCbo(ui->cboTipoDoc, QStringLiteral("Tipo Documento"))) return;
    // Filling the list can raise itemChanged, which would recompute totals from a half-built
    // worksheet.
    ui->lstCargos->blockSignals(true);
    ui->lstCargos->clear();
    m_remito->IniciaGrillaProductosFacturar(ui->grdProductos, m_clienteId, ui->lstCargos, tipoDoc());
    ui->lstCargos->blockSignals(false);
    // The grid must already have its columns for this type. The totals come after the lines
    // because they are worked out from them.
    m_remito->setPedido(m_clienteId, ui->lstPedidos, tipoDoc());
    enlazarGrilla();
    m_remito->refrescarTotales(ui->lstCargos, m_clienteId);
    // Locked because the loaded lines depend on the choices made so far; initForm unlocks it.
    ui->Frame1->setEnabled(false);
    ui->cboCliente->setEnabled(false);
    mostrarSumas();
}

void frmVentasCargarRemitoFacturarFactura::mostrarSumas()
{
    // odvSubTotal is brought up to date by refrescarTotales, so callers run that first.
    ui->txtSubTotalFinal->setText(amount(m_remito->odvSubTotal));
    ui->txtDtoFinal->setText(QStringLiteral("0"));
    // TOTAL is what the save stores: the invoice built from the worksheet as the save builds it,
    // with the ticked fixed charges and the customer's IIBB perception (the form has no box of
    // its own for the perception; the save message names it).
    m_remito->calcularFactura(m_clienteId, ui->lstCargos);
    // totalFactura is the result of calcularFactura, so it can be read only after that call.
    ui->txtTotalFinal->setText(amount(m_remito->totalFactura));
}

bool frmVentasCargarRemitoFacturarFactura::validarCelda(int row, const QString& field, const QVariant& value)
{
    const Recordset& rs = *m_remito->rsProductos;
    const int c = rs.fieldIndex(field);
    // An unknown column or a row outside the table refuses the edit, before any cell is read.
    if (c < 0 || row < 0 || row >= rs.RecordCount()) return false;
    const QVariant previo = rs.at(row, c);
    dblOldValue = previo.isNull() ? 0.0 : CDbl(previo);
    const Currency nuevo = Currency::fromVariant(value);
    if (nuevo < Currency()) {
        MsgBox(QStringLiteral("El valor no puede ser negativo"), vbExclamation);
        return false;
    }
    // letra() is also the name of the column with the quantity to invoice. It is limited by
    // "Cant." of the same row: with 10 delivered, 10 or 4 is accepted and 11 is refused.
    if (field == m_remito->letra()) {
        if (nuevo > Currency::fromVariant(rs.at(row, rs.fieldIndex(QStringLiteral("Cant."))))) {
            MsgBox(QStringLiteral("No puede ingresar una cantidad mayor a la remitida"), vbCritical);
            return false;
        }
    } else if (field == QLatin1String("Dto.") || field == QLatin1String("Bon.")) {
        // 99.99 passes and 100 does not, since a full discount would leave nothing of the price.
        if (nuevo >= Currency(100)) {
            MsgBox(QStringLiteral("El porcentaje debe ser menor que 100"), vbExclamation);
            return false;
        }
    }
    return true;
}

void frmVentasCargarRemitoFacturarFactura::celdaEditada(int row, const QString&)
{
    // The row comes first: the totals add up the rows, and the boxes show those totals. The field
    // name is not needed because the whole row is recomputed.
    m_remito->recalcularRenglonFacturar(row);
    m_remito->refrescarTotales(ui->lstCargos, m_clienteId);
    mostrarSumas();
}

void frmVentasCargarRemitoFacturarFactura::lstCargos_Click()
{
    // An empty letra() is taken as no lines loaded, so there is nothing to total yet.
    if (!m_remito || m_remito->letra().isEmpty()) return;
    m_remito->refrescarTotales(ui->lstCargos, m_clienteId);
    mostrarSumas();
}

void frmVentasCargarRemitoFacturarFactura::cmdGuardar_Click()
{
    if (!hayCliente()) return;
    if (!clsAppStock::validarDepositoSucursal(ui->cboDeposito, QStringLiteral("depósito"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboVendedor, QStringLiteral("Vendedor"))) return;
    // Both conditions are needed: the letter names the quantity column and is passed to the save
    // along with the lines.
    if (m_remito->getProductosCount() == 0 || m_remito->letra().isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al remito"), vbInformation);
        return;
    }
    if (vAccion != 1) return;
    if (!clsAppVentasRemitoFacturar::tipoFacturable(tipoDoc())) {
        MsgBox(QStringLiteral("El tipo de factura elegido no se puede facturar desde remitos"), vbCritical);
        return;
    }
    QDate fecha;
    // The inputs are read into local variables before anything is stored, so a bad date, count or
    // amount stops the save with the form as it was.
    if (!parseDate(typedDateText(ui->txtFecha->text()), &fecha)) {
        MsgBox(QStringLiteral("La fecha ingresada no es válida"), vbExclamation);
        ui->txtFecha->setFocus();
        return;
    }
    int bultos = 0;
    Currency valor, boni;
    if (!readCountBox(ui->txtBultos, &bultos)) return;
    if (!acceptAmount(ui->txtValorDeclarado->text(), &valor, QStringLiteral("Valor Declarado"), true)) return;
    if (!acceptAmount(ui->txtBoni->text(), &boni, QStringLiteral("Bonificacion"), true)) return;
    int id = 0;
    {
        // These two live only in this inner block, so their destructors have run before a message
        // box waits for the user.
        const WaitCursor espera;
        SavingButtons saving{ui->cmdGuardar};
        QString otros = m_remito->getXMLOtrosCargos(ui->lstCargos);
        id = m_remito->addRemito(m_clienteId, fecha, boni, MainFunctions().GetCboValor(ui->cboDeposito),
                                 MainFunctions().GetCboValor(ui->cboTransporte), bultos, valor,
                                 MainFunctions().GetCboValor(ui->cboVendedor), otros, strObservacion, 5,
                                 MainFunctions().GetCboValor(ui->cboLista), tipoDoc(), m_remito->letra(), ui->lstcuotas,
                                 ui->lstCargos);
    }
    // Published through the intRemitoId property, 0 included when nothing was stored.
    intRemitoId = id;
    if (id != 0) {
        // What was stored: the invoice is numbered when it is printed, so the clerk is told its
        // amount (with the perception it includes, as TOTAL showed it) and where it waits.
        const QString percepcion = m_remito->percepcionGuardada.isZero()
                                       ? QString()
                                       : QStringLiteral(" (incluye percepción IIBB $ %1)").arg(amount(m_remito->percepcionGuardada));
        // With a stored perception the text reads like "por $ 10.400,00 (incluye percepción IIBB $
        // 200,00)"; when it is zero the bracket is left out.
        MsgBox(QStringLiteral("Se guardó la factura por $ %1%2: queda en las facturas pendientes de imprimir")
                   .arg(formatNumber(m_remito->totalGuardado, 2), percepcion),
               vbInformation);
        // The controls are emptied before initForm queries the server again, so a failure there
        // does not leave the stored invoice's data in them. The amount for runAfterSave is
        // formatted before the call, while the m_remito that holds it still exists.
        MainFunctions().LimpiaCtlForm(this);
        // The set-up starts a new note before it reads its lists again.
        runAfterSave(QStringLiteral("la factura por $ %1").arg(formatNumber(m_remito->totalGuardado, 2)), [&] { initForm(); });
        return;
    }
    // Reached only with id 0. The form is not cleared, so the quantities can be corrected and
    // saved again.
    MsgBox(QStringLiteral("No se ha generado ningun remito\nVerifique las cantidades ingresadas"), vbCritical);
}

} // namespace qv
