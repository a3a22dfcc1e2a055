// The collection taken at issue: the payment panel of the issuing dialog, its lines held by the
// collections' payment-line engine.
#include "sales/issuing/frmVentasSetNroFactura.h"

#include "core/DateCriterion.h"
#include "core/SelectOnFocus.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "cash/clsAppCajaBancosCheques.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/collections/CobrosGridModel.h"
#include "sales/collections/PanelPagos.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "ui_frmVentasSetNroFactura.h"

#include <QKeyEvent>

namespace qv {

namespace {

// A detail document with no lines, which xmlDetalles answers when there is no collection object,
// so its caller still gets well-formed XML.
const QString kRoot = QStringLiteral("<ROOT></ROOT>");

// Runs the procedure and answers one column of its first row. No row gives an invalid QVariant,
// while a database null can come back as a valid but null one, so the callers test both isValid()
// and isNull().
QVariant primerCampo(const QString& procedure, const QVariantList& args, const char* field)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    return rs.value(QLatin1String(field));
}

// An invalid QDate stands for a text that cannot be read as a date, a blank box included, so
// callers test isValid() instead of handling a second result.
QDate fecha(const QLineEdit* t)
{
    QDate d;
    return parseDate(typedDateText(t->text()), &d) ? d : QDate();
}

} // namespace

// Connects the panel's signals; each call would add a second set of connections, so it must run
// once per dialog. The totals work as a chain of text changes: txtMontoDetalle recalculates
// txtPendiente, which fills txtMonto. With an invoice of 1000 and 400 paid, 600 is pending and 600
// is offered for the next line.
void frmVentasSetNroFactura::wireCobro()
{
    connect(ui->Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            habilitarCobro();
        else
            deshabilitarCobro();
    });
    // Paid total -> pending balance -> amount offered for the next line.
    connect(ui->txtMontoDetalle, &QLineEdit::textChanged, this, [this] {
        // Amounts are shown as the firm reads them (1.234,56).
        ui->txtPendiente->setText(formatNumber(importeFactura() - montoDetalle(), 2, true));
    });
    // textChanged fires only when the text differs, so an unchanged balance leaves txtMonto as it
    // stands. An overpaid invoice offers 0 and never a negative amount: 1000 billed with 1200 paid
    // leaves -200 pending and 0 offered.
    connect(ui->txtPendiente, &QLineEdit::textChanged, this, [this] {
        ui->txtMonto->setText(pendiente() > Currency() ? ui->txtPendiente->text() : QStringLiteral("0"));
    });
    connect(ui->cboFormaCobro, &QComboBox::currentIndexChanged, this, [this] { cboFormaCobro_Click(); });
    connect(ui->cboCuentasBanco, &QComboBox::currentIndexChanged, this, [this] { cboCuentasBanco_Click(); });
    connect(ui->cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(ui->grdDetalle, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Only the grid's button column deletes. The model is looked up at the time of the click
        // because initCobro replaces m_objCobros with a new object.
        if (!m_objCobros || !m_objCobros->modelDetalle() || !m_objCobros->modelDetalle()->isButtonColumn(i.column())) return;
        borrarLinea(i.row());
    });
    // Detail fields: dates, calendars, rate, documents' amounts, city lookups, numeric boxes.
    struct Cal { QLineEdit* txt; QPushButton* btn; QCalendarWidget* cal; };
    for (const Cal& c : {Cal{ui->txtFechaEmision, ui->cmdFecEmision, ui->calFechaEmision},
                         Cal{ui->txtFechaCobro, ui->Command4, ui->calFechaCobro},
                         Cal{ui->txtFechaDeposito, ui->Command5, ui->calDeposito},
                         Cal{ui->txtFechaTarjeta, ui->Command6, ui->calFechaTarjeta}}) {
        // The lambdas below capture these copied pointers by value; a reference to c would dangle
        // once the loop's temporary list is gone.
        QLineEdit* txt = c.txt;
        QCalendarWidget* cal = c.cal;
        connect(c.btn, &QPushButton::clicked, this, [cal] { cal->setVisible(!cal->isVisible()); });
        connect(cal, &QCalendarWidget::clicked, this, [txt, cal](const QDate& d) {
            txt->setText(formatDate(d));
            cal->setVisible(false);
        });
        selectTextOnFocus({txt});
        // Typed with its slashes or without them, the date box rule reads it (a date that does not
        // exist is refused in words); a box left empty gets today's date.
        markDateBox(txt);
        connect(txt, &QLineEdit::editingFinished, this, [txt] {
            if (!fecha(txt).isValid()) txt->setText(formatDate(QDate::currentDate()));
        });
    }
    // Entering a box, by Tab or by a click, selects its text.
    selectTextOnFocus({ui->txtCiudad, ui->txtCp, ui->txtNroCheque, ui->txtCuit, ui->txtNroCta, ui->txtNroSuc});
    connect(ui->cboMonedas, &QComboBox::currentIndexChanged, this, [this] {
        if (ui->cboMonedas->currentIndex() < 0) return;
        const QVariant v = primerCampo(QStringLiteral("getCotizacionByMonedaId"), {ui->cboMonedas->currentData().toInt()}, "monCotiza");
        if (v.isValid() && !v.isNull()) ui->txtCotizacion->setText(Format(v, SessionSettings().NumberFormat));
    });
    // The line's amount is derived from the foreign total: 100 units at a rate of 350,50 put 35050
    // in txtMonto. The calculation runs when txtTotalMoneda is left or Enter is pressed, so the
    // rate has to be in place by then.
    connect(ui->txtTotalMoneda, &QLineEdit::editingFinished, this, [this] {
        double cot = 0, total = 0;
        parseNumber(ui->txtCotizacion->text(), &cot);
        parseNumber(ui->txtTotalMoneda->text(), &total);
        ui->txtMonto->setText(formatNumber(cot * total, SessionSettings().CANT_DECIMALES, true));
    });
    // Choosing a credit note replaces the offered amount with the one the server gives for it,
    // even if that is more than the pending balance; cmdAdd_Click cuts it down later. Receipts
    // work the same way in the next handler.
    connect(ui->cboNotaCredito, &QComboBox::currentIndexChanged, this, [this] {
        if (ui->cboNotaCredito->currentIndex() < 0) return;
        const QVariant v = primerCampo(QStringLiteral("getMontoNotaCreditoVenta"), {ui->cboNotaCredito->currentData().toInt()}, "monto");
        if (v.isValid() && !v.isNull()) ui->txtMonto->setText(Format(v, SessionSettings().NumberFormat));
    });
    connect(ui->cboRecibos, &QComboBox::currentIndexChanged, this, [this] {
        if (ui->cboRecibos->currentIndex() < 0) return;
        const QVariant v = primerCampo(QStringLiteral("getMontoReciboVenta"), {ui->cboRecibos->currentData().toInt()}, "monto");
        if (v.isValid() && !v.isNull()) ui->txtMonto->setText(formatNumber(CCur(v), 2, true));
    });
    // The cheque's city and postcode lists: the collection windows' own piece.
    new ListasCiudad(this, [this](int ciudadId) { setCiudad(ciudadId); }, [this] { m_intCiudadId = -1; });
    for (QLineEdit* t : {ui->txtMonto, ui->txtCotizacion, ui->txtTotalMoneda}) wireTxtNumber(t);
    // The branch is a whole number, as in the collection windows' panel: never "1,5" stored as text.
    marcarSucursalCheque(ui->txtNroSuc);
    wireComboFilter(ui->cboBancos);
    // What the clerk types into a line not yet added counts for Escape and Salir.
    seguirTecleo(this);
}

// Must name the same widgets as deshabilitarCobro, or one of them would stay locked after Check1
// is ticked again. The casts give the braced list a single element type, which the differing
// pointer classes would not.
void frmVentasSetNroFactura::habilitarCobro()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->cboCaja), static_cast<QWidget*>(ui->Frame4),
                       static_cast<QWidget*>(ui->cboFormaCobro), static_cast<QWidget*>(ui->cboTarjetas),
                       static_cast<QWidget*>(ui->txtNroTicket), static_cast<QWidget*>(ui->txtFechaTarjeta),
                       static_cast<QWidget*>(ui->txtMonto), static_cast<QWidget*>(ui->cmdAdd),
                       static_cast<QWidget*>(ui->frmRecibo), static_cast<QWidget*>(ui->frmNotaCredito)})
        w->setEnabled(true);
}

// Locks the input only: lines already added stay in m_objCobros, so they still count in the paid
// total and still come out of xmlDetalles.
void frmVentasSetNroFactura::deshabilitarCobro()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->cboCaja), static_cast<QWidget*>(ui->Frame4),
                       static_cast<QWidget*>(ui->cboFormaCobro), static_cast<QWidget*>(ui->cboTarjetas),
                       static_cast<QWidget*>(ui->txtNroTicket), static_cast<QWidget*>(ui->txtFechaTarjeta),
                       static_cast<QWidget*>(ui->txtMonto), static_cast<QWidget*>(ui->cmdAdd),
                       static_cast<QWidget*>(ui->frmRecibo), static_cast<QWidget*>(ui->frmNotaCredito)})
        w->setEnabled(false);
}

// Every path of cboFormaCobro_Click ends here, so cheque data entered before the payment form is
// chosen is lost. Branch, account, city and CUIT are not touched; habilitarBanco empties those.
void frmVentasSetNroFactura::limpiarBanco()
{
    ui->cboBancos->setCurrentIndex(-1);
    ui->cboBancos->setEditText(QString());
    ui->txtNroCheque->clear();
    ui->txtFechaEmision->clear();
    ui->txtFechaCobro->clear();
    ui->txtTitular->clear();
}

// Empties the bank fields whether it opens or locks them. Locked boxes still accept setText, which
// is how cboCuentasBanco_Click fills them. The city id goes back to -1 together with the city
// text, so that cmdAdd_Click cannot store a city that is no longer shown.
void frmVentasSetNroFactura::habilitarBanco(bool on)
{
    ui->cboBancos->setCurrentIndex(-1);
    for (QLineEdit* t : {ui->txtNroSuc, ui->txtNroCta, ui->txtCp, ui->txtCiudad, ui->txtTitular, ui->txtCuit}) {
        t->clear();
        t->setEnabled(on);
    }
    ui->cboBancos->setEnabled(on);
    m_intCiudadId = -1;
}

// An id without a row leaves m_intCiudadId and both boxes as they were, so the stored id and the
// city on screen stay in step.
void frmVentasSetNroFactura::setCiudad(int ciudadId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {ciudadId});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    m_intCiudadId = ciudadId;
    ui->txtCp->setText(CStr(rs.value(QStringLiteral("cddCodigo"))));
    ui->txtCiudad->setText(CStr(rs.value(QStringLiteral("cddDesc"))));
}

// Tells whether the payments entered are enough to issue the sale. A customer whose cliDeudaMaxima
// is zero must cover the whole invoice whatever the state of Check1: for 1000, a paid total of
// 999,99 is refused. Paying more than the invoice passes.
bool frmVentasSetNroFactura::verificarPago()
{
    const auto cli = m_objFactura ? m_objFactura->objCliente : nullptr;
    const bool corto = montoDetalle() < importeFactura();
    if (cli && cli->cliDeudaMaxima == Currency() && corto) {
        MsgBox(QStringLiteral("Debe cancelar la totalidad de la venta"), vbCritical);
        return false;
    }
    // It is the enabled state that decides here, not the tick: while Check1 can be used, a short
    // payment is accepted, and once it is disabled the sale must be paid in full.
    if (ui->Check1->isEnabled()) return true;
    if (corto) {
        MsgBox(QStringLiteral("Debe cancelar la totalidad de la venta"), vbCritical);
        return false;
    }
    return true;
}

// Starts a new collection with empty detail lines and fresh lists. m_objFactura must already carry
// its customer and invoice type, since they select the receipts, credit notes and payment forms on
// offer.
void frmVentasSetNroFactura::initCobro()
{
    m_objCobros = std::make_shared<clsAppVentasCobros>();
    ui->txtFechaTarjeta->setText(formatDate(QDate::currentDate()));
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cboTipoCheque, QStringLiteral("getCajaBancoTipoDeCheque"));
    mf.llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    mf.llenacbo(ui->cboCuentas, QStringLiteral("getCajaBancoBancos"));
    mf.llenacbo(ui->cboMonedas, QStringLiteral("getMonedas"));
    mf.llenacbo(ui->cboTarjetas, QStringLiteral("getTarjetas"));
    mf.llenacbo(ui->cboBancos, QStringLiteral("getBancos"));
    // A combo box makes its first item current when it is filled from empty. Setting -1 forces a
    // choice; otherwise a bank, card or currency that nobody picked could end up in a payment
    // line.
    for (QComboBox* c : {ui->cboTipoCheque, ui->cboCaja, ui->cboCuentas, ui->cboMonedas, ui->cboTarjetas, ui->cboBancos})
        c->setCurrentIndex(-1);
    // Has to follow the reset to -1, which would undo the session's default cash box.
    mf.setComboBox(ui->cboCaja, SessionSettings().DefaultCashBox);
    ui->txtNotaCredito->setText(QStringLiteral("0"));
    ui->txtRecibo->setText(QStringLiteral("0"));
    m_objCobros->IniciaGrillaDetalle(ui->grdDetalle);
    m_objCobros->IniciaGrillaRecibos(ui->grdrec);
    m_objCobros->IniciaGrillaCheques();
    m_objCobros->IniciaGrillaDepositos();
    const QDate hoy = QDate::currentDate();
    const QDate primero(hoy.year(), hoy.month(), 1);
    ui->calFechaEmision->setSelectedDate(primero);
    // Going one month ahead from the first and one day back finds the month's last day whatever
    // its length: from 1 February to 1 March, then back to 28 or 29 February.
    ui->calFechaCobro->setSelectedDate(primero.addMonths(1).addDays(-1));
    ui->txtFechaEmision->setText(formatDate(primero));
    ui->txtFechaCobro->setText(formatDate(primero));
    ui->txtFechaDeposito->setText(formatDate(hoy));
    const int cli = m_objFactura->cliClienteId;
    const int tipo = m_objFactura->tpfTipoFacturaId;
    mf.llenacbo(ui->cboRecibos, QStringLiteral("getVentasRecibosToCancel"), QVariantList{cli, tipo});
    mf.llenacbo(ui->cboNotaCredito, QStringLiteral("getVentasNotasCreditoToCancel"), QVariantList{cli, tipo});
    ui->cboRecibos->setCurrentIndex(-1);
    ui->cboNotaCredito->setCurrentIndex(-1);
    // What is available is what the lists offer: the documents of the invoice's own letter (the
    // cost centre's total also counted, say, a letter C note that cannot pay a B invoice).
    Currency notas, recibos;
    // An empty list leaves the total at zero; two listed notes of 150,00 and 80,50 show 230,50 as
    // available.
    for (int i = 0; i < ui->cboNotaCredito->count(); ++i)
        notas += Currency::fromDouble(m_objCobros->getNotaCreditoMonto(ui->cboNotaCredito->itemData(i).toInt()));
    for (int i = 0; i < ui->cboRecibos->count(); ++i)
        recibos += Currency::fromDouble(m_objCobros->getReciboMonto(ui->cboRecibos->itemData(i).toInt()));
    ui->txtNotaCredito->setText(formatNumber(notas, 2));
    ui->txtRecibo->setText(formatNumber(recibos, 2));
    {
        // Without the blocker, filling the list would run cboFormaCobro_Click for the first item,
        // with its server query and change of panel, before the clerk had chosen anything.
        QSignalBlocker b(ui->cboFormaCobro);
        mf.llenacbo(ui->cboFormaCobro, QStringLiteral("getClientesFormaPagoByCliId"), QVariantList{cli});
        ui->cboFormaCobro->setCurrentIndex(-1);
    }
    // Placed last, after the boxes have been filled by code, so that these starting values do not
    // count as the clerk's typing.
    olvidarTecleo(this);
}

// The kind read here picks both the frame shown by cboFormaCobro_Click and the branch taken in
// cmdAdd_Click. -1 stands for a form with no row or a null kind; 0 could not serve, being a kind
// of its own.
int frmVentasSetNroFactura::tipoCobro(int forma) const
{
    const QVariant v = primerCampo(QStringLiteral("getTipoCobro"), {forma}, "fcoTipoBanco");
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

void frmVentasSetNroFactura::cboFormaCobro_Click()
{
    if (ui->cboFormaCobro->currentIndex() < 0) {
        limpiarBanco();
        return;
    }
    const int forma = ui->cboFormaCobro->currentData().toInt();
    const int kind = tipoCobro(forma);
    // A kind outside 0 to 7 leaves the frames as they are. Kinds 0 and 7 match none of the
    // conditions below, so every frame is hidden and only the amount is asked. Kind 5 shows both
    // cheque frames, kind 1 only the first.
    if (kind >= 0 && kind <= 7) {
        ui->frmCheques->setVisible(kind == 1 || kind == 5);
        ui->frmChequePropio->setVisible(kind == 5);
        ui->frmNotaCredito->setVisible(kind == 2 && forma == 4);
        ui->frmRecibo->setVisible(kind == 2 && forma != 4);
        ui->frmDeposito->setVisible(kind == 3);
        ui->frmMonedaExtrangera->setVisible(kind == 4);
        ui->frmTarjeta->setVisible(kind == 6);
        // Kind 5 locks the bank boxes because they are filled from the account chosen in
        // cboCuentasBanco. For the other kinds the call also removes what the previous form left
        // in them.
        habilitarBanco(kind != 5);
    }
    limpiarBanco();
}

// Copies a stored bank reference into the cheque's boxes, the only way to fill them while kind 5
// keeps them locked. A bank that cboBancos does not list leaves that combo unchanged.
void frmVentasSetNroFactura::cboCuentasBanco_Click()
{
    if (ui->cboCuentasBanco->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRefBancoClienteById"), {ui->cboCuentasBanco->currentData().toInt()});
    if (rs.RecordCount() == 0) return;  // a reference that vanished changes nothing
    rs.MoveFirst();
    const int banco = rs.value(QStringLiteral("banBancoId")).toInt();
    const int i = ui->cboBancos->findData(banco);
    if (i >= 0) ui->cboBancos->setCurrentIndex(i);
    ui->txtNroSuc->setText(CStr(rs.value(QStringLiteral("rbaSucursal"))));
    ui->txtNroCta->setText(CStr(rs.value(QStringLiteral("rbaNroCta"))));
    ui->txtCiudad->setText(CStr(rs.value(QStringLiteral("cddDesc"))));
    ui->txtCp->setText(CStr(rs.value(QStringLiteral("cddCodigo"))));
    ui->txtTitular->setText(CStr(rs.value(QStringLiteral("cliNombre"))));
    ui->txtCuit->setText(CStr(rs.value(QStringLiteral("cliCuit"))));
    const QVariant ciudad = rs.value(QStringLiteral("cddCiudadId"));
    // A reference without a city gives -1, and cmdAdd_Click then refuses the cheque, which needs
    // an id of at least 1.
    m_intCiudadId = ciudad.isNull() ? -1 : ciudad.toInt();
}

// Writing this box sets off the chain of wireCobro, so this one call refreshes the pending balance
// and the next amount after a line is added or removed.
void frmVentasSetNroFactura::mostrarPagado(bool formateado)
{
    const double total = m_objCobros ? m_objCobros->dblMontoDetalle : 0;
    ui->txtMontoDetalle->setText(formateado ? formatNumber(total, SessionSettings().CANT_DECIMALES, true)
                                            : CStr(QVariant::fromValue(total)));
}

// Checks the line being entered and hands it to m_objCobros. The common fields come first, then
// those of the payment kind, and a refusal returns before anything is added or the line is
// cleared, so the clerk can correct it. Only credit notes and receipts are compared here with the
// pending balance.
void frmVentasSetNroFactura::cmdAdd_Click()
{
    if (!m_objCobros) return;
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboCaja, QStringLiteral("caja"))) return;
    if (!mf.ValidarCbo(ui->cboFormaCobro, QStringLiteral("Forma de Cobro"))) return;
    if (!mf.ValidarTxt(ui->txtMonto, QStringLiteral("Monto"))) return;
    Currency monto;
    // ValidarTxt is given the box; this test looks at the value, so a text that is no amount, a
    // zero and a negative figure all get the same refusal.
    if (!parseAmount(ui->txtMonto->text(), &monto) || monto <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un monto"), vbCritical);
        return;
    }
    // Money is collected in the firm's decimals: 3.448,505 is refused, never taken as 3.448,51.
    const int decimales = SessionSettings().CANT_DECIMALES;
    if (roundAmount(monto, decimales) != monto) {
        MsgBox(QStringLiteral("Monto: ingrese como máximo %1 decimales").arg(decimales), vbExclamation);
        ui->txtMonto->setFocus();
        ui->txtMonto->selectAll();
        return;
    }
    const int forma = ui->cboFormaCobro->currentData().toInt();
    const int kind = tipoCobro(forma);  // read again on every add
    // Picks the check by the widget's actual class, so combos and text boxes can share one ||
    // chain. The chain stops at the first field refused, and the later ones are not checked in
    // that attempt.
    auto req = [&](QWidget* w, const char* campo) {
        const QString c = QString::fromUtf8(campo);
        if (auto* cbo = qobject_cast<QComboBox*>(w)) return mf.ValidarCbo(cbo, c);
        return mf.ValidarTxt(w, c);
    };
    const QDate hoy = QDate::currentDate();
    switch (kind) {
    case 1:
    case 5: {
        // The account is asked for first because choosing it is what fills the locked bank boxes
        // checked next.
        if (kind == 5 && !req(ui->cboCuentasBanco, "Cuenta")) return;
        if (!req(ui->cboBancos, "Banco") || !req(ui->txtNroSuc, "Nro Sucursal") || !req(ui->txtNroCta, "Nro Cuenta")) return;
        // Text in txtCiudad is not enough, since the line stores the city's id: it must have come
        // through setCiudad or with a bank reference.
        if (m_intCiudadId < 1) {
            MsgBox(clsAppCajaBancosCheques::refusalSinCiudad(QStringLiteral("El campo ciudad es obligatorio"), ui->txtCiudad->text()), vbCritical);
            return;
        }
        if (!req(ui->txtCiudad, "Localidad") || !req(ui->txtNroCheque, "Numero de Cheque") || !req(ui->txtTitular, "Titular")
            || !req(ui->txtCuit, "CUIT") || !req(ui->txtFechaEmision, "Fecha de Emision") || !req(ui->txtFechaCobro, "Fecha de Cobro"))
            return;
        // A cheque date that is no date is refused in words, the focus back in its box.
        QDate emision, cobro;
        if (!readDateBox(ui->txtFechaEmision, &emision) || !readDateBox(ui->txtFechaCobro, &cobro)) return;
        if (!req(ui->cboTipoCheque, "Tipo de cheque")) return;
        // Every cheque is recorded under payment form 2, whichever cheque form was chosen.
        m_objCobros->addDetalleCobro(2, monto, ui->cboBancos->currentData().toInt(), ui->txtNroCheque->text(),
                                     ui->txtCiudad->text(), emision, cobro,
                                     ui->txtTitular->text(), 0, ui->txtNroSuc->text(), ui->txtNroCta->text(), m_intCiudadId,
                                     ui->txtCuit->text(), ui->cboTipoCheque->currentData().toInt());
        break;
    }
    // These kinds carry no document, so only the form and the amount are stored and the remaining
    // arguments are blank or 0.
    case 0:
    case 7:
        m_objCobros->addDetalleCobro(forma, monto, 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0,
                                     QString(), 0);
        break;
    case 2: {
        if (forma != 4 && forma != 5) break;
        const bool recibo = forma == 5;
        QComboBox* docs = recibo ? ui->cboRecibos : ui->cboNotaCredito;
        if (!req(docs, recibo ? "Recibo" : "Nota de Crédito")) return;
        const int doc = docs->currentData().toInt();
        // The document's own limit is tested on the typed amount, before any cut to the pending
        // balance: a note with 500 available refuses 600 even when only 300 is pending.
        const Currency disponible =
            Currency::fromDouble(recibo ? m_objCobros->getReciboMonto(doc) : m_objCobros->getNotaCreditoMonto(doc));
        if (monto > disponible) {
            MsgBox(recibo ? QStringLiteral("El importe ingresado supera el disponible en el recibo")
                          : QStringLiteral("El importe ingresado supera el disponible en la nota de credito"));
            return;
        }
        // Documents are held to the pending balance.
        const Currency pagado = montoDetalle();
        // With an invoice of 1000 and 800 paid, typing 300 goes over, so resto is 200 and the line
        // is cut to 200. With 1100 already paid, resto is -100: the document is refused and the
        // box set to 0.
        if (pagado + monto > importeFactura()) {
            const Currency resto = importeFactura() - pagado;
            if (resto < Currency()) {
                ui->txtMonto->setText(QStringLiteral("0"));
                MsgBox(QStringLiteral("El monto pagado supera al de la deuda") + QStringLiteral("\r\n")
                           + (recibo ? QStringLiteral("No puede cargar recibos en este cobro")
                                     : QStringLiteral("No puede cargar notas de créditos en este cobro")),
                       vbInformation);
                return;
            }
            ui->txtMonto->setText(formatNumber(resto, 2, true));
        }
        Currency cortado;
        // Read back from the box because it may now hold the cut amount; monto still has the
        // figure the clerk typed.
        parseAmount(ui->txtMonto->text(), &cortado);
        m_objCobros->addDetalleCobro(forma, cortado, doc, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0,
                                     QString(), 0);
        break;
    }
    case 3: {
        if (!req(ui->cboCuentas, "Cuenta") || !req(ui->txtnrodeposito, "Numero de Depósito")
            || !req(ui->txtFechaDeposito, "Fecha de Depósito"))
            return;
        QDate deposito;
        if (!readDateBox(ui->txtFechaDeposito, &deposito)) return;
        // The deposit travels in the arguments a cheque uses: the account in the bank's place, the
        // deposit number in the cheque number's, the deposit date as issue date and today as
        // collection date.
        m_objCobros->addDetalleCobro(forma, monto, ui->cboCuentas->currentData().toInt(), ui->txtnrodeposito->text(),
                                     QStringLiteral(" "), deposito, hoy, QString(), 0, QString(), QString(),
                                     0, QString(), 0);
        break;
    }
    case 4: {
        if (!req(ui->cboMonedas, "Moneda") || !req(ui->txtCotizacion, "Cotización") || !req(ui->txtTotalMoneda, "Total"))
            return;
        // Total and rate are stored as the text in their boxes: 100 at 350,50 is described as "100
        // COTIZADO A: $350,50". They also go separately, in the arguments a cheque uses for holder
        // and branch. The line's value is monto, not recalculated here.
        const QString total = ui->txtTotalMoneda->text();
        const QString cotiza = ui->txtCotizacion->text();
        m_objCobros->addDetalleCobro(forma, monto, ui->cboMonedas->currentData().toInt(), ui->cboMonedas->currentText(),
                                     total + QStringLiteral(" COTIZADO A: $") + cotiza, {}, {}, total, 0, cotiza, QString(),
                                     0, QString(), 0);
        break;
    }
    case 6: {
        if (!req(ui->cboTarjetas, "TARJETA") || !req(ui->txtNroTicket, "NÚMERO")) return;
        // The coupon date: a blank box is today, as on leaving it; a text that is no date is refused.
        QDate cupon;
        if (!readDateBoxOr(ui->txtFechaTarjeta, &cupon, hoy)) return;
        // The card's id is passed twice: in the bank's place and in the ninth argument, which the
        // other kinds send as 0. The coupon date takes the collection date's place.
        m_objCobros->addDetalleCobro(forma, monto, ui->cboTarjetas->currentData().toInt(), ui->txtNroTicket->text(),
                                     QStringLiteral(" "), {}, cupon, QString(),
                                     ui->cboTarjetas->currentData().toInt(), QString(), QString(), 0, QString(), 0);
        break;
    }
    default: break;  // no row for the form, or a kind that adds nothing
    }
    // The next line starts afresh: the added cheque cannot be added twice by a second click.
    limpiarLineaPago(this);
    // The city id is a member and not a box, so it is reset on its own; left over, it would let
    // the next cheque pass the city check with the previous cheque's city.
    m_intCiudadId = -1;
    // Comes after the clearing because it makes the chain of wireCobro write the next amount into
    // txtMonto, which a later clearing could wipe.
    mostrarPagado(true);
    ui->cboFormaCobro->setFocus();
}

// The clicked grid row is used as the position in rsDetalle, so both must keep the same order.
// Move comes first because delProducto takes no row and works on the current record.
void frmVentasSetNroFactura::borrarLinea(int row)
{
    if (!m_objCobros || !m_objCobros->rsDetalle || row < 0 || row >= m_objCobros->rsDetalle->RecordCount()) return;
    m_objCobros->rsDetalle->Move(row);
    m_objCobros->delProducto();
    mostrarPagado(false);
}

// Without a collection object these three answer an empty document, a count of 0 and a check
// result of 0, so callers need no test of their own.
QString frmVentasSetNroFactura::xmlDetalles() const { return m_objCobros ? m_objCobros->getXMLDetalles() : kRoot; }
int frmVentasSetNroFactura::qttyDetalle() const { return m_objCobros ? m_objCobros->getDetallesCount() : 0; }
int frmVentasSetNroFactura::checkVerificarCorbro(int cobroId)
{
    return m_objCobros ? m_objCobros->checkVerificarCorbro(cobroId) : 0;
}

} // namespace qv
