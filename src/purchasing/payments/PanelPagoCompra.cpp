/*
 * Drives the controls with which a payment line is entered, on a form that owns them. The form
 * fills the general lists with llenarListas and then the supplier's with llenarListasProveedor;
 * the chosen payment form gives a kind, which decides the panel shown by cambioFormaCobro and the
 * checks made by agregar. A line that passes goes to m_destino, which keeps the lines. What the
 * panel must know about the form, such as the cash box, the centre, the debt or the lines so far,
 * comes through callbacks that may be unset and then count as zero.
 */
#include "purchasing/payments/PanelPagoCompra.h"

#include "cash/clsAppCajaBancos.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "core/InputBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace qv {

namespace {
// Gives 0 for a missing combo or one with nothing chosen, so 0 stands for "none" in the calls that
// take the result.
int itemData(const QComboBox* cbo) { return cbo && cbo->currentIndex() >= 0 ? cbo->currentData().toInt() : 0; }

// False for a missing box, an empty one or text that is no amount. agregar uses it directly to
// tell these apart from a typed zero, a difference importeDe drops by returning zero for them all.
bool leerImporte(const QLineEdit* t, Currency* out)
{
    const QString s = t ? t->text().trimmed() : QString();
    return !s.isEmpty() && parseAmount(s, out);
}

Currency importeDe(const QLineEdit* t)
{
    Currency c;
    return leerImporte(t, &c) ? c : Currency();
}

// Unreadable text gives an invalid QDate, which callers test with isValid. Unlike the amount
// helpers it needs an existing box.
QDate fechaDe(const QLineEdit* t)
{
    QDate d;
    return parseDate(typedDateText(t->text()), &d) ? d : QDate();
}
} // namespace

// Searches the form's whole tree by object name and type, and gives null when there is no match.
// Most uses here do not test the result, so a form using this panel must have those controls under
// these exact names; txtRetenciones, lblFormasProveedor and lblCentroDisponible are tested and may
// be absent.
template <class T> T* PanelPagoCompra::hijo(const char* name) const { return m_form->findChild<T*>(QString::fromLatin1(name)); }

// The controls are looked up and connected here, so the form must have built them before it
// creates the panel. The form is the QObject parent and deletes the panel with itself; destino
// must stay valid for as long as lines can be added.
PanelPagoCompra::PanelPagoCompra(QWidget* form, DestinoChequesPago* destino)
    : QObject(form), m_form(form), m_destino(destino), m_caja(std::make_unique<clsAppCajaBancos>())
{
    cboFormaCobro = hijo<QComboBox>("cboFormaCobro");
    txtMonto = hijo<QLineEdit>("txtMonto");
    txtRetenciones = hijo<QLineEdit>("txtRetenciones");
    // Amounts: checked as typed, a typed point enters the decimal comma, the text selected on entry.
    wireTxtNumber(txtMonto);
    wireTxtNumber(hijo<QLineEdit>("txtTotalMoneda"));
    // Qt emits activated for a choice by the user and not for one made in code, so filling the
    // lists does not start these slots. Code that selects a payment form has to call
    // cambioFormaCobro itself.
    connect(cboFormaCobro, qOverload<int>(&QComboBox::activated), this, [this] { runGuarded([this] { cambioFormaCobro(); }); });
    connect(hijo<QPushButton>("cmdAdd"), &QPushButton::clicked, this, [this] { runGuarded([this] { agregar(); }); });
    connect(hijo<QComboBox>("cboCtaBanco"), qOverload<int>(&QComboBox::activated), this, [this] {
        runGuarded([this] {
            if (auto* c = hijo<QComboBox>("cboCtaBanco"); c->currentIndex() >= 0)
                hijo<QLineEdit>("txtNro")->setText(QString::number(m_caja->getProximoNroCheque(itemData(c))));
        });
    });
    connect(hijo<QComboBox>("cboMonedas"), qOverload<int>(&QComboBox::activated), this, [this] { runGuarded([this] { actualizarDisponible(); }); });
    // With 100 in txtTotalMoneda, a rate of 950.50 and two decimals, txtMonto becomes 95050.00. An
    // empty or unreadable box counts as zero and makes the amount zero as well.
    connect(hijo<QLineEdit>("txtTotalMoneda"), &QLineEdit::editingFinished, this, [this] {
        // The foreign amount times the rate is the line's amount in pesos.
        const Currency total = importeDe(hijo<QLineEdit>("txtTotalMoneda")) * importeDe(hijo<QLineEdit>("txtCotizacion"));
        txtMonto->setText(formatNumber(total.rounded(SessionSettings().CANT_DECIMALES), SessionSettings().CANT_DECIMALES));
    });
    connect(hijo<QComboBox>("cboNotaCredito"), qOverload<int>(&QComboBox::activated), this, [this] {
        runGuarded([this] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasMontoNotaCreditoByNCid"),
                                                  {itemData(hijo<QComboBox>("cboNotaCredito"))});
            const QVariant v = rs.RecordCount() > 0 ? rs.value(QStringLiteral("monto")) : QVariant();
            txtMonto->setText(formatNumber(Currency::fromVariant(v), SessionSettings().CANT_DECIMALES));
        });
    });
    // Proposes what is left of the receipt: rccMonto 1000 with rccMontoCancelado 400 gives 600.
    // The user may still change it, so agregar compares the final amount with the receipt again.
    connect(hijo<QComboBox>("cboRecibos"), qOverload<int>(&QComboBox::activated), this, [this] {
        runGuarded([this] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasReciboById"), {itemData(hijo<QComboBox>("cboRecibos"))});
            const QVariant v = rs.RecordCount() > 0 ? QVariant::fromValue(Currency::fromVariant(rs.value(QStringLiteral("rccMonto"))) -
                                                                          Currency::fromVariant(rs.value(QStringLiteral("rccMontoCancelado"))))
                                                    : QVariant();
            txtMonto->setText(formatNumber(Currency::fromVariant(v), SessionSettings().CANT_DECIMALES));
        });
    });
    // Each tick box governs an account combo and a deposit number, both disabled until it is
    // ticked. Unticking also clears the account and puts the number back to 0, so a later tick
    // does not bring back the old values.
    for (auto [tick, cuenta, nro] : {std::tuple{"Check2", "cboCuentaBancoEfectivo", "txtNroDepositoEfecti"},
                                     std::tuple{"Check1", "cboCtaDepositoCheques", "txtNroDepositoCheques"}}) {
        auto* chk = hijo<QCheckBox>(tick);
        auto* cbo = hijo<QComboBox>(cuenta);
        auto* txt = hijo<QLineEdit>(nro);
        cbo->setEnabled(false);
        txt->setEnabled(false);
        connect(chk, &QCheckBox::toggled, this, [cbo, txt](bool on) {
            cbo->setEnabled(on);
            txt->setEnabled(on);
            if (!on) {
                cbo->setCurrentIndex(-1);
                txt->setText(QStringLiteral("0"));
            }
        });
    }
}

PanelPagoCompra::~PanelPagoCompra() = default;

// Prepares the panel for a new payment with the lists that depend on the user and not on the
// supplier. It ends with the panels hidden; one appears again when llenarListasProveedor or the
// user chooses a payment form.
void PanelPagoCompra::llenarListas()
{
    m_caja = std::make_unique<clsAppCajaBancos>();
    clsMainFunctions& mf = MainFunctions();
    const int usuario = CurrentSession().usuUsuarioId;
    mf.llenacbo(hijo<QComboBox>("cboMonedas"), QStringLiteral("getMonedas"));
    mf.llenacbo(hijo<QComboBox>("cboCtaBanco"), QStringLiteral("getCajaBancoChequerasByUserId"), QVariantList{usuario});
    mf.llenacbo(hijo<QComboBox>("cboCuenta"), QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{usuario, 0});
    auto* tipos = hijo<QComboBox>("cboTipoCheque");
    mf.llenacbo(tipos, QStringLiteral("getCajaBancoTipoDeCheque"));
    if (tipos->count() > 0) tipos->setCurrentIndex(0);
    for (const char* t : {"txtNroDepositoEfecti", "txtNroDepositoCheques", "txtMontoDisponible"}) hijo<QLineEdit>(t)->setText(QStringLiteral("0"));
    // A new payment keeps nothing of the last one: no amount, no currency rate or foreign total.
    for (const char* t : {"txtMonto", "txtCotizacion", "txtTotalMoneda", "txtDisponibleMoneda"}) hijo<QLineEdit>(t)->clear();
    if (txtRetenciones) txtRetenciones->setText(QStringLiteral("0"));
    fechasIniciales();
    ocultarPaneles();
}

void PanelPagoCompra::llenarListasProveedor(int proveedorId, int tipoFactura)
{
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(cboFormaCobro, QStringLiteral("getFormasDePagoByProvId"), QVariantList{proveedorId});
    // Rows are removed from the last to the first so that those still to be visited keep their
    // index. With kinds 0, 2, 2, 5, rows 2 and 1 go and 0 and 5 remain; going forward, the second
    // 2 would move into the place just visited and be skipped.
    if (!permiteDocumentos) {
        // A receipt takes no credit note nor earlier receipt (nothing lists them there); its
        // withholdings and plain lines (kind 7) are lines like the others.
        for (int i = cboFormaCobro->count() - 1; i >= 0; --i)
            if (clsAppComprasPagos().getTipoBancoByFormaCobro(cboFormaCobro->itemData(i).toInt()) == 2) cboFormaCobro->removeItem(i);
    }
    // The list holds the forms the supplier accepts: say so, and where the others are given.
    if (auto* aviso = hijo<QLabel>("lblFormasProveedor"))
        aviso->setText(proveedorId == 0 ? QString()
                                        : QStringLiteral("Se ofrecen las formas de pago que acepta el proveedor; las demás se le "
                                                         "asignan en su ficha, en \"Información de Pago\"."));
    // Nothing can be paid to a supplier without payment forms: say where they are given.
    if (proveedorId != 0 && cboFormaCobro->count() == 0)
        MsgBox(QStringLiteral("El proveedor no tiene formas de pago asignadas: asígnelas en su ficha, en \"Información de Pago\""),
               vbInformation);
    // The same list of the supplier's bank accounts serves the transfer and the deposits of cash
    // and of cheques.
    for (const char* c : {"cboCuentaDestino", "cboCtaDepositoCheques", "cboCuentaBancoEfectivo"})
        mf.llenacbo(hijo<QComboBox>(c), QStringLiteral("getComprasCuentasBancoProveedor"), QVariantList{proveedorId});
    mf.llenacbo(hijo<QComboBox>("cboNotaCredito"), QStringLiteral("getComprasNotasCreditoToCancel"), QVariantList{proveedorId, tipoFactura});
    mf.llenacbo(hijo<QComboBox>("cboRecibos"), QStringLiteral("getComprasRecibosToCancel"), QVariantList{proveedorId, tipoFactura, cajaId ? cajaId() : 0});
    mf.setComboBox(cboFormaCobro, 1);
    // Called by hand because a selection made in code emits no activated; it brings the visible
    // panel and the amount into line with the form just set.
    cambioFormaCobro();
}

void PanelPagoCompra::fechasIniciales()
{
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const char* t : {"txtFechaEmision", "txtFechaCobro", "txtFechaDeposito"}) hijo<QLineEdit>(t)->setText(hoy);
}

// Has to name each panel that cambioFormaCobro can show, or one left out would stay visible beside
// the next. The two document lists are combos that act as panels of their own.
void PanelPagoCompra::ocultarPaneles()
{
    for (const char* p : {"frmEfectivo", "frmCheques", "cboRecibos", "cboNotaCredito", "frmChequePropio", "frmDeposito",
                          "frmMonedaExtrangera", "frmRetenciones", "frmOtrosDtos"})
        hijo<QWidget>(p)->setVisible(false);
}

// The amount goes back to 0 before anything else, so a figure entered for one payment form is not
// carried over to another.
void PanelPagoCompra::cambioFormaCobro()
{
    txtMonto->setEnabled(true);
    txtMonto->setText(QStringLiteral("0"));
    if (cboFormaCobro->currentIndex() < 0) return;
    const int forma = itemData(cboFormaCobro);
    const int kind = clsAppComprasPagos().getTipoBancoByFormaCobro(forma);
    const char* panel = nullptr;
    switch (kind) {
    case 0: panel = "frmEfectivo"; break;
    case 1: panel = "frmCheques"; break;
    // Both document forms share kind 2, so the form id decides: 4 shows the credit notes, another
    // id the receipts.
    case 2: panel = forma == 4 ? "cboNotaCredito" : "cboRecibos"; break;
    case 3: panel = "frmDeposito"; break;
    case 4: panel = "frmMonedaExtrangera"; break;
    case 5: panel = "frmChequePropio"; break;
    case 7: panel = "frmRetenciones"; break;
    case 8: panel = "frmOtrosDtos"; break;
    default: return;
    }
    ocultarPaneles();
    hijo<QWidget>(panel)->setVisible(true);
    // Foreign currency needs no refresh at this point, as its figures follow the choice in
    // cboMonedas.
    if (kind == 0) actualizarDisponible();
}

void PanelPagoCompra::actualizarDisponible()
{
    const int caja = cajaId ? cajaId() : 0;
    const int centro = centroId ? centroId() : 0;
    const int forma = itemData(cboFormaCobro);
    const int dec = SessionSettings().CANT_DECIMALES;
    // The cash of the centre the payment draws from, the one the save checks, and the centre named.
    if (caja > 0 && forma > 0)
        hijo<QLineEdit>("txtMontoDisponible")->setText(formatNumber(clsAppComprasPagos::disponibleEnCentro(caja, centro, forma), dec));
    if (auto* nombre = hijo<QLabel>("lblCentroDisponible")) {
        const QString c = clsAppComprasPagos::nombreCentro(centro);
        nombre->setText(c.isEmpty() ? QStringLiteral("(toda la caja)") : QStringLiteral("en el centro ") + c);
    }
    // Skipped while no currency is chosen. Otherwise the stored rate replaces whatever
    // txtCotizacion held, and the balance is asked for this currency in the same cash box, centre
    // and payment form.
    if (auto* m = hijo<QComboBox>("cboMonedas"); m->currentIndex() >= 0) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {itemData(m)});
        if (rs.RecordCount() > 0) hijo<QLineEdit>("txtCotizacion")->setText(formatNumber(Currency::fromVariant(rs.value(QStringLiteral("monCotiza"))), dec));
        hijo<QLineEdit>("txtDisponibleMoneda")->setText(formatNumber(m_caja->getCajaBancoSaldo(caja, centro, forma, itemData(m)), dec));
    }
}

// Checks the entry according to its kind and hands one line to m_destino. True means a line was
// added; a failed check reports or returns false at once, before the callback at the end. Kinds
// that add nothing here also give false, but they do reach that callback.
bool PanelPagoCompra::agregar()
{
    clsMainFunctions& mf = MainFunctions();
    Currency monto;
    if (!leerImporte(txtMonto, &monto)) {
        MsgBox(QStringLiteral("Debe ingresar un valor numérico"), vbInformation);
        txtMonto->setFocus();
        return false;
    }
    if (monto <= Currency()) {
        MsgBox(QStringLiteral("Debe ingresar un valor mayor a 0"), vbInformation);
        txtMonto->setFocus();
        return false;
    }
    if (!mf.ValidarCbo(cboFormaCobro, QStringLiteral("Forma de Cobro")) || !mf.ValidarTxt(txtMonto, QStringLiteral("Monto"))) return false;
    const int forma = itemData(cboFormaCobro);
    const int kind = clsAppComprasPagos().getTipoBancoByFormaCobro(forma);
    const QDate cero;
    bool agregado = false;
    // The one way to m_destino in this method: it adds the payment form common to all lines and
    // records that a line was made. An empty date, cero, or a 0 marks what the kind does not use.
    auto linea = [&](Currency m, const QString& desc, int doc, int cuenta, const QString& nro, const QDate& emi, const QDate& cob,
                     Currency moneda, int tipoCheque, const QString& tipoDesc) {
        m_destino->addDetalleCobro(forma, m, desc, doc, 1, cuenta, nro, emi, cob, moneda, tipoCheque, tipoDesc);
        agregado = true;
    };
    switch (kind) {
    case 0: {
        // The available cash is compared with this line and the lines of the same form already entered.
        // The box is read again: the figure shown may be older than the money in it.
        actualizarDisponible();
        const Currency ya = lineasDeForma ? lineasDeForma(forma, 0) : Currency();
        // With 1000 available and 700 already entered in this form, 400 more makes 1100 and is
        // refused, while 300 makes exactly 1000 and passes.
        if (monto + ya > importeDe(hijo<QLineEdit>("txtMontoDisponible"))) {
            MsgBox(clsAppComprasPagos::mensajeSinFondos(QStringLiteral("No posee fondos suficientes"), cajaId ? cajaId() : 0,
                                                        centroId ? centroId() : 0, forma),
                   vbCritical);
            return false;
        }
        // The deposit does not alter the cash line: account and number go into the payment's note,
        // ended by a carriage return. The account is checked first, so a missing one leaves
        // neither note nor line.
        if (hijo<QCheckBox>("Check2")->isChecked()) {
            auto* cta = hijo<QComboBox>("cboCuentaBancoEfectivo");
            if (!mf.ValidarCbo(cta, QStringLiteral("cuenta de banco"))) return false;
            if (agregarNota)
                agregarNota(QStringLiteral("EFECTIVO DEPOSITADO EN CUENTA: ") + cta->currentText() + QStringLiteral(" NRO: ") +
                            hijo<QLineEdit>("txtNroDepositoEfecti")->text() + QChar(13));
        }
        linea(monto, QString(), 0, 0, QString(), cero, cero, Currency(), 0, QString());
        break;
    }
    case 2: {
        if (!permiteDocumentos || (forma != 4 && forma != 5)) break;
        auto* cbo = hijo<QComboBox>(forma == 4 ? "cboNotaCredito" : "cboRecibos");
        if (cbo->currentIndex() < 0) return false;
        const int doc = itemData(cbo);
        // Looked up by document and payment form together, because credit notes and receipts are
        // numbered by separate lists and may share an id.
        if (m_destino->chekDocEnGrilla(doc, forma) == 1) {
            MsgBox(forma == 4 ? QStringLiteral("La nota de credito ya se encuentra cargada en el pago")
                              : QStringLiteral("El recibo ya se encuentra cargada en el pago"),
                   vbInformation);
            return false;
        }
        clsAppComprasPagos consulta;
        // Asked for again instead of trusting txtMonto, which the user can edit after the
        // proposal. This test comes before the cap below: 600 typed against a note of 500 is
        // refused even if the debt is only 200.
        const Currency disponible = Currency::fromDouble(forma == 4 ? consulta.getNotaCreditoMonto(doc) : consulta.getReciboMonto(doc));
        if (monto > disponible) {
            MsgBox(forma == 4 ? QStringLiteral("El importe ingresado supera el disponible en la nota de crédito")
                              : QStringLiteral("El importe ingresado supera el disponible en el recibo"),
                   vbOKOnly);
            return false;
        }
        // Capped to what the documents still owe.
        const Currency deuda = deudaTotal ? deudaTotal() : Currency();
        const Currency lineas = montoLineas ? montoLineas() : Currency();
        // With a debt of 1000 and lines of 850, a typed 300 is cut to 150 and shown so in the box.
        // Once the lines reach the debt the result is zero or less, and the next test refuses it.
        // A form that allows documents must therefore supply deudaTotal, since an unset one counts
        // as no debt.
        if (monto + lineas > deuda) {
            monto = deuda - lineas;
            txtMonto->setText(formatNumber(monto, SessionSettings().CANT_DECIMALES, false));
        }
        if (monto <= Currency()) {
            txtMonto->setText(QStringLiteral("0"));
            MsgBox(QStringLiteral("Debe ingresar un valor mayor a 0"), vbInformation);
            txtMonto->setFocus();
            return false;
        }
        linea(monto, cbo->currentText(), doc, 0, QString(), cero, cero, Currency(), 0, QString());
        break;
    }
    case 3: {
        auto* cuenta = hijo<QComboBox>("cboCuenta");
        auto* destino = hijo<QComboBox>("cboCuentaDestino");
        if (!mf.ValidarCbo(cuenta, QStringLiteral("CUENTA")) || !mf.ValidarCbo(destino, QStringLiteral("CUENTA DESTINO"))) return false;
        const QDate f = fechaDe(hijo<QLineEdit>("txtFechaDeposito"));
        if (!f.isValid()) {
            MsgBox(QStringLiteral("Ingrese una fecha válida"), vbCritical);
            hijo<QLineEdit>("txtFechaDeposito")->setFocus();
            return false;
        }
        // The line carries the id of the source account, while the destination goes only into the
        // description. The deposit date takes the place of the issue date, and the cashing date
        // stays empty.
        linea(monto, QStringLiteral("DEPÓSITO/TRANSFERENCIA - ") + cuenta->currentText().trimmed() + QStringLiteral("->") + destino->currentText(),
              0, itemData(cuenta), hijo<QLineEdit>("txtNroDeposito")->text(), f, cero, Currency(), 0, QString());
        break;
    }
    case 4: {
        auto* monedas = hijo<QComboBox>("cboMonedas");
        if (!mf.ValidarCbo(monedas, QStringLiteral("MONEDA"))) return false;
        const Currency cotiz = importeDe(hijo<QLineEdit>("txtCotizacion"));
        const Currency total = importeDe(hijo<QLineEdit>("txtTotalMoneda"));
        // The rate and the foreign total are tested on their own because txtMonto can be typed
        // over and so proves nothing about them.
        if (cotiz <= Currency()) {
            MsgBox(QStringLiteral("Cotización debe ser mayor a 0"), vbCritical);
            return false;
        }
        if (total <= Currency()) {
            MsgBox(QStringLiteral("Total debe ser mayor a 0"), vbCritical);
            return false;
        }
        const Currency ya = lineasDeForma ? lineasDeForma(forma, itemData(monedas)) : Currency();
        if (monto + ya > Currency::fromDouble(0) && total > importeDe(hijo<QLineEdit>("txtDisponibleMoneda"))) {
            MsgBox(QStringLiteral("No posee fondos suficientes"), vbCritical);
            return false;
        }
        // Here the document argument carries the currency id. The line holds both figures: monto
        // in pesos and total in the foreign currency, such as 95050 and 100.
        linea(monto, monedas->currentText().trimmed() + QStringLiteral(" - TOTAL: ") + hijo<QLineEdit>("txtTotalMoneda")->text() +
                         QStringLiteral(" - Cotiz.") + hijo<QLineEdit>("txtCotizacion")->text(),
              itemData(monedas), 0, QString(), QDate::currentDate(), QDate::currentDate(), total, 0, QString());
        break;
    }
    case 5: {
        auto* chequera = hijo<QComboBox>("cboCtaBanco");
        if (!mf.ValidarCbo(chequera, QStringLiteral("CUENTA"))) return false;
        auto* tipo = hijo<QComboBox>("cboTipoCheque");
        if (!mf.ValidarCbo(tipo, QStringLiteral("TIPO DE CHEQUE"))) return false;
        const QDate emi = fechaDe(hijo<QLineEdit>("txtFechaEmision"));
        const QDate cob = fechaDe(hijo<QLineEdit>("txtFechaCobro"));
        // Both dates are needed; the focus goes to the issue date if that one is wrong, otherwise
        // to the cashing date, so the user lands on the box to correct.
        if (!emi.isValid() || !cob.isValid()) {
            hijo<QLineEdit>(!emi.isValid() ? "txtFechaEmision" : "txtFechaCobro")->setFocus();
            MsgBox(QStringLiteral("Ingrese una fecha válida"), vbCritical);
            return false;
        }
        const QString nro = hijo<QLineEdit>("txtNro")->text();
        const QString desc = clsAppComprasPagos().getDescripChequeByChequera(itemData(chequera), nro, emi, cob);
        linea(monto, desc, 0, itemData(chequera), nro, emi, cob, Currency(), itemData(tipo), tipo->currentText());
        break;
    }
    case 7:
        // A form without this box gets no withholding line, and agregar returns false.
        if (!txtRetenciones) break;
        if (!mf.ValidarTxt(txtRetenciones, QStringLiteral("descripción de retención"))) return false;
        linea(monto, txtRetenciones->text(), 0, 0, QString(), cero, cero, Currency(), 0, QString());
        break;
    case 8:
        linea(monto, hijo<QLineEdit>("Text1")->text(), 0, 0, QString(), cero, cero, Currency(), 0, QString());
        // Text and amount are cleared once the line is in, so a second press does not repeat it:
        // the zero is stopped by the test at the top.
        hijo<QLineEdit>("Text1")->clear();
        txtMonto->setText(QStringLiteral("0"));
        break;
    default:
        break; // cheques come from the picker
    }
    // Called after the line has been handed over, so the form's callback already finds it among
    // the lines.
    if (despuesDeAgregar) despuesDeAgregar();
    cboFormaCobro->setFocus();
    return agregado;
}

} // namespace qv
