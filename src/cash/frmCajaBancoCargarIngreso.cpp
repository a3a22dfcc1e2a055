#include "cash/frmCajaBancoCargarIngreso.h"
#include "cash/clsAppCajaBancosCheques.h"
#include "ui_frmCajaBancoCargarIngreso.h"

#include "cash/CashReports.h"
#include "cash/CashTableModel.h"
#include "core/SavingButtons.h"
#include "core/DateCriterion.h"
#include "core/EscapeGuard.h"
#include "core/FormControls.h"
#include "core/EnterAsTab.h"
#include "core/SelectOnFocus.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modFunciones.h"
#include "core/modConectErrors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include "core/InputBoxes.h"

namespace qv {

frmCajaBancoCargarIngreso::frmCajaBancoCargarIngreso(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoCargarIngreso>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    installEscapeGuard(this);
    // Enter in the bank list settles the typed bank and keeps the focus there; the two city lists
    // are reached with the Down arrow and answer Enter themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cboBancos, ui->txtCp, ui->txtCiudad, ui->txtNroCheque, ui->lstCodPostal,
                                                     ui->txtCiudadLista})
        w->installEventFilter(this);
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista}) l->viewport()->installEventFilter(this);
    selectTextOnFocus({ui->txtNroCta, ui->txtCuit, ui->txtNroDeposito, ui->txtFechaEmision, ui->txtFechaCobro, ui->txtFechaDeposito,
                       ui->txtCiudad, ui->txtCp, ui->txtNroCheque});
    wireDatePicker(ui->txtFechaEmision, ui->cmdFecEmision, ui->calFechaEmi);
    wireDatePicker(ui->txtFechaCobro, ui->Command4, ui->calFechaCobro);
    wireDatePicker(ui->txtFechaDeposito, ui->Command1, ui->calDatosDeposito);
    wireDatePicker(ui->txtFechaTarjeta, ui->Command6, ui->calTarjeta);
    wireAmountBox(ui->movDebe, [] { return QStringLiteral("0"); });
    wireWholeNumberBox(ui->txtNroSuc, QStringLiteral("Suc."));
    wireComboFilter(ui->cboBancos);
    for (QWidget* f : {static_cast<QWidget*>(ui->frmCheques), static_cast<QWidget*>(ui->frmDeposito), static_cast<QWidget*>(ui->frmTarjeta),
                       static_cast<QWidget*>(ui->frmMonedaExtrangera), static_cast<QWidget*>(ui->lstCodPostal),
                       static_cast<QWidget*>(ui->txtCiudadLista)})
        f->hide();
    connect(ui->fcoFormaCobroId, &QComboBox::activated, this, [this] { runGuarded([this] { formaElegida(); }); });
    connect(ui->cboMonedas, &QComboBox::activated, this, [this] { runGuarded([this] { monedaElegida(); }); });
    connect(ui->cmdAgrIngreso, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    // The cheque, deposit and coupon numbers are the line's receipt number.
    for (QLineEdit* nro : {ui->txtNroCheque, ui->txtNroDeposito, ui->txtNroTicket})
        connect(nro, &QLineEdit::editingFinished, this, [this, nro] { ui->movNroComprobante->setText(nro->text()); });
    // A date box left with a text that is not a date: emptied (cheque) or today (deposit).
    for (QLineEdit* f : {ui->txtFechaEmision, ui->txtFechaCobro})
        connect(f, &QLineEdit::editingFinished, this, [f] {
            QDate d;
            if (!parseDate(typedDateText(f->text().trimmed()), &d)) f->clear();
        });
    connect(ui->txtFechaDeposito, &QLineEdit::editingFinished, this, [this] {
        QDate d;
        if (!parseDate(typedDateText(ui->txtFechaDeposito->text().trimmed()), &d)) ui->txtFechaDeposito->setText(formatDate(QDate::currentDate()));
    });
    connect(ui->movDescripcion, &QLineEdit::editingFinished, this, [this] {
        if (ui->movDescripcion->text().trimmed().isEmpty()) ui->movDescripcion->clear();
    });
    // The city lists open as a name or postal code is typed and close when their box is left.
    wireTypedLookup(ui->txtCp, ui->lstCodPostal, [this] { runGuarded([this] { buscarCiudad(true); }); });
    wireTypedLookup(ui->txtCiudad, ui->txtCiudadLista, [this] { runGuarded([this] { buscarCiudad(false); }); });
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista}) {
        connect(l, &QListWidget::currentRowChanged, this, [this, l](int row) {
            if (row >= 0) runGuarded([&] { setCiudad(l->item(row)->data(Qt::UserRole).toInt()); });
        });
        connect(l, &QListWidget::itemActivated, this, [this, l](QListWidgetItem* it) {
            runGuarded([&] { setCiudad(it->data(Qt::UserRole).toInt()); });
            l->hide();
            ui->txtCiudad->setFocus();
        });
    }
    connect(ui->grdIngresos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        auto* model = qobject_cast<CashTableModel*>(ui->grdIngresos->model());
        if (!model || !i.isValid() || !model->isButtonColumn(i.column())) return;
        objCaja->setIngresoActual(i.row());
        objCaja->delIngreso();
        mostrarTotal();
    });
}

frmCajaBancoCargarIngreso::~frmCajaBancoCargarIngreso() = default;

bool frmCajaBancoCargarIngreso::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == ui->txtCiudad) {
            ui->lstCodPostal->hide();
        } else if (o == ui->txtCp || o == ui->txtNroCheque) {
            ui->txtCiudadLista->hide();
        } else if (o == ui->lstCodPostal || o == ui->txtCiudadLista) {
            // A list that gets the focus offers its first entry.
            auto* l = static_cast<QListWidget*>(o);
            if (l->currentRow() < 0 && l->count() > 0) l->setCurrentRow(0);
        }
    } else if (e->type() == QEvent::MouseButtonRelease && (o == ui->lstCodPostal->viewport() || o == ui->txtCiudadLista->viewport())) {
        // A click where there is no city chooses none.
        QListWidget* l = o == ui->lstCodPostal->viewport() ? ui->lstCodPostal : ui->txtCiudadLista;
        if (!l->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            ui->txtCiudad->clear();
            intCiudadId = 0;
        }
    } else if (e->type() == QEvent::FocusOut && o == ui->txtCiudadLista) {
        ui->txtCiudadLista->hide();
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (o == ui->cboBancos && enter) return true;
        if (key == Qt::Key_Down && (o == ui->txtCp || o == ui->txtCiudad)) {
            QListWidget* l = o == ui->txtCp ? ui->lstCodPostal : ui->txtCiudadLista;
            if (!l->isVisible()) return false;
            l->setFocus();
            return true;
        }
        if (enter && (o == ui->lstCodPostal || o == ui->txtCiudadLista)) {
            auto* l = static_cast<QListWidget*>(o);
            if (o == ui->lstCodPostal && l->currentItem())
                runGuarded([&] { setCiudad(l->currentItem()->data(Qt::UserRole).toInt()); });
            l->hide();
            ui->txtCiudad->setFocus();
            return true;
        }
    }
    return CashDialog::eventFilter(o, e);
}

void frmCajaBancoCargarIngreso::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server:
    // a connection lost meanwhile leaves no line, total or choice of the income before.
    markEscapeGuardClean(this);
    objCaja = std::make_unique<clsAppCajaBancos>();
    objCaja->IniciaGrillaIngresosCajas(ui->grdIngresos);
    ui->movDebe->setText(QStringLiteral("0"));
    ui->txtTotalIngresos->clear();
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->fcoFormaCobroId, ui->cboBancos, ui->cboCentro, ui->cboMonedas,
                         ui->cboTarjetas, ui->cboCuenta})
        c->setCurrentIndex(-1);
    const QDate hoy = QDate::currentDate();
    setDateBox(ui->txtFechaEmision, ui->calFechaEmi, hoy);
    setDateBox(ui->txtFechaCobro, ui->calFechaCobro, hoy);
    setDateBox(ui->txtFechaTarjeta, ui->calTarjeta, hoy);
    setDateBox(ui->txtFechaDeposito, ui->calDatosDeposito, hoy);
    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    f.llenacbo(ui->tmoTipoMovimientoId, QStringLiteral("getCajaBancoTipoMovimiento"), QVariantList{1, 0});
    f.llenacbo(ui->fcoFormaCobroId, QStringLiteral("getCajaBancoFormaCobroIngresoCaja"));
    f.llenacbo(ui->cboBancos, QStringLiteral("getBancos"));
    f.llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    f.llenacbo(ui->cboMonedas, QStringLiteral("getMonedas"));
    f.llenacbo(ui->cboTarjetas, QStringLiteral("getTarjetas"));
    f.llenacbo(ui->cboCuenta, QStringLiteral("getAllCajaBancoByTipo"), QVariantList{0});
    f.llenacbo(ui->cboTipoCheque, QStringLiteral("getCajaBancoTipoDeCheque"));
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->fcoFormaCobroId, ui->cboBancos, ui->cboCentro, ui->cboMonedas,
                         ui->cboTarjetas, ui->cboCuenta})
        c->setCurrentIndex(-1);
    ui->cboTipoCheque->setCurrentIndex(ui->cboTipoCheque->count() > 0 ? 0 : -1);
}

void frmCajaBancoCargarIngreso::formaElegida()
{
    if (ui->fcoFormaCobroId->currentIndex() < 0) return;
    const int kind = clsAppCajaBancos::getTipoCobro(MainFunctions().GetCboValor(ui->fcoFormaCobroId));
    QWidget* panel = nullptr;
    switch (kind) {
    case 0: break;
    case 1: panel = ui->frmCheques; break;
    case 3: panel = ui->frmDeposito; break;
    case 4: panel = ui->frmMonedaExtrangera; break;
    case 6: panel = ui->frmTarjeta; break;
    default: return;
    }
    for (QWidget* f : {static_cast<QWidget*>(ui->frmCheques), static_cast<QWidget*>(ui->frmDeposito), static_cast<QWidget*>(ui->frmTarjeta),
                       static_cast<QWidget*>(ui->frmMonedaExtrangera)})
        f->setVisible(f == panel);
    if (kind == 0) ui->movNroComprobante->setEnabled(true);
    else if (kind != 4) ui->movNroComprobante->setEnabled(false);
}

void frmCajaBancoCargarIngreso::monedaElegida()
{
    if (ui->cboMonedas->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {MainFunctions().GetCboValor(ui->cboMonedas)});
    if (rs.RecordCount() > 0) ui->txtCotizacion->setText(Format(rs.at(0, rs.fieldIndex(QStringLiteral("monCotiza"))), cashNumberFormat()));
}

void frmCajaBancoCargarIngreso::setCiudad(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    intCiudadId = id;
    ui->txtCp->setText(CStr(rs[QStringLiteral("cddCodigo")]));
    ui->txtCiudad->setText(CStr(rs[QStringLiteral("cddDesc")]));
}

void frmCajaBancoCargarIngreso::buscarCiudad(bool porCodigo)
{
    QLineEdit* box = porCodigo ? ui->txtCp : ui->txtCiudad;
    QListWidget* lista = porCodigo ? ui->lstCodPostal : ui->txtCiudadLista;
    if (box->text().size() < 2) return;
    MainFunctions().llenaLst(lista, porCodigo ? QStringLiteral("getCiudadByCodPostalLike") : QStringLiteral("getCiudadByNombreLike"),
                             QVariantList{box->text()});
    lista->setVisible(lista->count() > 0);
}

void frmCajaBancoCargarIngreso::limpiarLinea()
{
    for (QComboBox* c : {ui->tmoTipoMovimientoId, ui->fcoFormaCobroId, ui->cboCentro}) c->setCurrentIndex(-1);
    ui->movDebe->setText(QStringLiteral("0"));
    ui->movDescripcion->clear();
    ui->movNroComprobante->clear();
    ui->tmoTipoMovimientoId->setFocus();
    mostrarTotal();
}

// After a stored income nothing of its values stays on screen: the value panels are hidden and
// emptied, so the next income does not start from the last cheque, deposit or coupon.
void frmCajaBancoCargarIngreso::limpiarPaneles()
{
    for (QWidget* f : {static_cast<QWidget*>(ui->frmCheques), static_cast<QWidget*>(ui->frmDeposito), static_cast<QWidget*>(ui->frmTarjeta),
                       static_cast<QWidget*>(ui->frmMonedaExtrangera), static_cast<QWidget*>(ui->lstCodPostal),
                       static_cast<QWidget*>(ui->txtCiudadLista)})
        f->hide();
    for (QLineEdit* t : {ui->txtNroCheque, ui->txtNroSuc, ui->txtNroCta, ui->txtCp, ui->txtCiudad, ui->txtTitular, ui->txtCuit,
                         ui->txtNroDeposito, ui->txtNroTicket, ui->txtCotizacion, ui->movDescripcion, ui->movNroComprobante})
        t->clear();
    intCiudadId = 0;
    ui->movNroComprobante->setEnabled(true);
}

void frmCajaBancoCargarIngreso::mostrarTotal() { ui->txtTotalIngresos->setText(formatNumber(objCaja->dblImporteIngresosCaja, 2)); }

void frmCajaBancoCargarIngreso::cargar()
{
    int motivo = 0, forma = 0, centro = 0;
    if (!readChoice(ui->tmoTipoMovimientoId, QStringLiteral("Tipo Movimiento"), &motivo)) return;
    if (!readChoice(ui->fcoFormaCobroId, QStringLiteral("Tipo de Valor"), &forma)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("Centro de Costo"), &centro)) return;
    Currency monto;
    if (!parseAmount(ui->movDebe->text(), &monto) || monto <= Currency()) {
        MsgBox(QStringLiteral("Monto debe ser Mayor a 0"), vbOKOnly);
        ui->movDebe->setFocus();
        return;
    }
    if (ui->movNroComprobante->text().isEmpty()) ui->movNroComprobante->setText(QStringLiteral("0"));
    const int kind = clsAppCajaBancos::getTipoCobro(forma);
    const QString motivoTxt = ui->tmoTipoMovimientoId->currentText(), formaTxt = ui->fcoFormaCobroId->currentText();
    const QString comp = ui->movNroComprobante->text(), desc = ui->movDescripcion->text(), centroTxt = ui->cboCentro->currentText();
    const auto falta = [](QWidget* w, const QString& msg) {
        MsgBox(msg, vbCritical);
        w->setFocus();
        return false;
    };
    switch (kind) {
    case 0:
        objCaja->addIngresosCaja(motivo, motivoTxt, forma, formaTxt, monto, comp, desc, centroTxt, centro, 0, 0, 0, {}, {}, {}, 0, {}, {}, {},
                                 {}, {}, {}, 0, {});
        break;
    case 1: {
        int banco = 0;
        if (!readChoice(ui->cboBancos, QStringLiteral("Banco"), &banco)) return;
        if (ui->txtNroCheque->text().isEmpty()) return void(falta(ui->txtNroCheque, QStringLiteral("Ingrese un número de cheque")));
        if (ui->txtNroSuc->text().isEmpty()) return void(falta(ui->txtNroSuc, QStringLiteral("Ingrese un número de sucursal")));
        if (ui->txtNroCta->text().isEmpty()) return void(falta(ui->txtNroCta, QStringLiteral("Ingrese un número de cuenta")));
        if (intCiudadId == 0) {
            // A city is one of the stored ones: the refusal says why, with where cities are
            // added; the typed cheque stays as it is.
            return void(falta(ui->txtCiudad, clsAppCajaBancosCheques::refusalSinCiudad(QStringLiteral("Ingrese la localidad"),
                                                                                     ui->txtCiudad->text())));
        }
        QDate emi, cob;
        if (!parseDate(typedDateText(ui->txtFechaEmision->text().trimmed()), &emi)) return void(falta(ui->txtFechaEmision, QStringLiteral("Ingrese una fecha válida")));
        if (!parseDate(typedDateText(ui->txtFechaCobro->text().trimmed()), &cob)) return void(falta(ui->txtFechaCobro, QStringLiteral("Ingrese una fecha válida")));
        if (ui->txtTitular->text().isEmpty()) return void(falta(ui->txtTitular, QStringLiteral("Ingrese un titular")));
        if (ui->txtCuit->text().isEmpty()) return void(falta(ui->txtCuit, QStringLiteral("Ingrese un CUIT de titular")));
        QString cuit = ui->txtCuit->text();
        bool ok = false;
        ui->txtCuit->setText(ValidateCuit(cuit, ok));
        if (!ok) return void(falta(ui->txtCuit, QStringLiteral("ERROR AL VERIFICAR EL NRO DE CUIT")));
        const int tipoCheque = ui->cboTipoCheque->currentIndex() >= 0 ? MainFunctions().GetCboValor(ui->cboTipoCheque) : 0;
        objCaja->addIngresosCaja(motivo, motivoTxt, forma, formaTxt, monto, comp, desc, centroTxt, centro, 0, 0, banco, ui->cboBancos->currentText(),
                                 ui->txtNroSuc->text(), ui->txtNroCta->text(), intCiudadId, ui->txtCiudad->text(), ui->txtNroCheque->text(), emi,
                                 cob, ui->txtTitular->text(), ui->txtCuit->text(), tipoCheque, ui->cboTipoCheque->currentText());
        ui->cboBancos->setCurrentIndex(-1);
        for (QLineEdit* t : {ui->txtNroCheque, ui->txtNroSuc, ui->txtNroCta, ui->txtCiudad, ui->txtCp, ui->txtTitular, ui->txtCuit}) t->clear();
        intCiudadId = 0;
        setDateBox(ui->txtFechaEmision, nullptr, QDate::currentDate());
        setDateBox(ui->txtFechaCobro, nullptr, QDate::currentDate());
        break;
    }
    case 3: {
        int cuenta = 0;
        if (!readChoice(ui->cboCuenta, QStringLiteral("CUENTA"), &cuenta)) return;
        if (ui->txtNroDeposito->text().trimmed().isEmpty()) return void(refuseRequired(ui->txtNroDeposito, QStringLiteral("NRO DEPÓSITO")));
        // A blank deposit date is today, as on leaving its box; a text that is no date is refused.
        QDate fecha;
        if (!readDateBoxOr(ui->txtFechaDeposito, &fecha, QDate::currentDate())) return;
        objCaja->addIngresosCaja(motivo, motivoTxt, forma, formaTxt, monto, comp, desc, centroTxt, centro, 0, 0, cuenta, ui->cboCuenta->currentText(),
                                 {}, {}, 0, {}, ui->txtNroDeposito->text(), QDate::currentDate(), fecha, {}, {}, 0, {});
        break;
    }
    case 4: {
        int moneda = 0;
        if (!readChoice(ui->cboMonedas, QStringLiteral("moneda"), &moneda)) return;
        const QString nombre = ui->cboMonedas->currentText();
        objCaja->addIngresosCaja(motivo, motivoTxt, forma, formaTxt + QStringLiteral(" - ") + nombre, monto, comp, desc + QStringLiteral(" ") + nombre,
                                 centroTxt, centro, moneda, 0, 0, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, 0, {});
        break;
    }
    case 6: {
        int tarjeta = 0;
        if (!readChoice(ui->cboTarjetas, QStringLiteral("tarjeta"), &tarjeta)) return;
        if (ui->txtNroTicket->text().trimmed().isEmpty()) return void(refuseRequired(ui->txtNroTicket, QStringLiteral("Ticket/Cupon")));
        if (centro != 1) {
            MsgBox(QStringLiteral("Puede ingresar cupones de tarjeta solo en el centro 1"), vbCritical);
            return;
        }
        QDate fecha;
        if (!parseDate(typedDateText(ui->txtFechaTarjeta->text().trimmed()), &fecha))
            return void(falta(ui->txtFechaTarjeta, QStringLiteral("Ingrese una fecha válida")));
        objCaja->addIngresosCaja(motivo, motivoTxt, forma, formaTxt + QStringLiteral(" - ") + ui->cboTarjetas->currentText(), monto, comp, desc,
                                 centroTxt, centro, tarjeta, tarjeta, 0, {}, {}, {}, 0, {}, ui->txtNroTicket->text(), fecha, {}, {}, {}, 0, {});
        break;
    }
    default: break;
    }
    limpiarLinea();
}

void frmCajaBancoCargarIngreso::guardar(bool imprimir)
{
    SavingButtons ocupado{imprimir ? ui->Command9 : ui->cmdGuardar};
    if (objCaja->getQttyRenglonesIngresos() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un ingreso de caja"), vbCritical);
        return;
    }
    int caja = 0;
    if (!readChoice(ui->cajCajaId, QStringLiteral("Caja Destino"), &caja)) return;
    const int id = objCaja->addCajaBancoIngresosCaja(caja);
    if (id <= 0) {
        // The lines stay on screen so that the user can mend and save them again.
        showSaveFailure(QStringLiteral("ERROR AL CARGAR EL INGRESO"), id);
        return;
    }
    // The confirmation of the save, with the id and amount it stored, whichever button stored it.
    MsgBox(QStringLiteral("Ingresos Registrador Correctamente: %1 por $ %2")
               .arg(documentoConId(QStringLiteral("ingreso de caja"), id))
               .arg(formatNumber(objCaja->dblImporteIngresosCaja, 2)),
           vbInformation);
    // The stored income leaves the screen before anything else talks to the server.
    limpiarPaneles();
    runAfterSave(documentoConId(QStringLiteral("el ingreso de caja"), id), [&] {
        initForm();
        if (imprimir) printDocument(QStringLiteral("rptCajaBancosIngreso.rpt"), QStringLiteral("Ingreso de Caja"), id);
    });
    ui->cajCajaId->setFocus();
}

} // namespace qv
