#include "cash/frmCajaBancoCargarExtraccion.h"
#include "ui_frmCajaBancoCargarExtraccion.h"

#include "cash/CashReports.h"
#include "core/DateCriterion.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "core/InputBoxes.h"

namespace qv {

namespace {
constexpr int kChequePropio = 10;
constexpr int kEfectivo = 1;
} // namespace

frmCajaBancoCargarExtraccion::frmCajaBancoCargarExtraccion(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoCargarExtraccion>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    installEscapeGuard(this);
    wireDatePicker(ui->txtFechaEmision, ui->cmdFecEmision, ui->calFechaEmision);
    wireDatePicker(ui->txtFechaEmi, ui->Command4, ui->calFecEmi);
    wireDatePicker(ui->txtFechaCobro, ui->Command5, ui->calFecCob);
    connect(ui->calFechaEmision, &QCalendarWidget::clicked, this, [this] { ui->txtMonto->setFocus(); });
    wireAmountBox(ui->txtMonto, [] { return QStringLiteral("0"); });
    // A date box left with a text that is not a date gets today's date.
    for (QLineEdit* f : {ui->txtFechaEmision, ui->txtFechaEmi, ui->txtFechaCobro})
        connect(f, &QLineEdit::editingFinished, this, [f] {
            QDate d;
            if (!parseDate(typedDateText(f->text().trimmed()), &d)) f->setText(formatDate(QDate::currentDate()));
        });
    // With an own cheque the movement's date follows the cheque's payment date.
    connect(ui->txtFechaCobro, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (chequePropio()) ui->txtFechaEmision->setText(t);
    });
    connect(ui->cajCajaId, &QComboBox::activated, this, [this] { runGuarded([this] { cuentaElegida(); }); });
    connect(ui->cboCtaBanco, &QComboBox::activated, this, [this] {
        runGuarded([this] {
            if (ui->cboCtaBanco->currentIndex() >= 0)
                ui->txtNro->setText(QString::number(objCaja->getProximoNroCheque(ui->cboCtaBanco->currentData())));
        });
    });
    connect(ui->fcoFormaCobroId, &QComboBox::currentIndexChanged, this, [this] { formaElegida(); });
    connect(ui->cboTipoDoc, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { mostrarCentro(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoCargarExtraccion::~frmCajaBancoCargarExtraccion() = default;

bool frmCajaBancoCargarExtraccion::chequePropio() const
{
    return ui->fcoFormaCobroId->currentIndex() >= 0 && ui->fcoFormaCobroId->currentData().toInt() == kChequePropio;
}

void frmCajaBancoCargarExtraccion::initForm()
{
    markEscapeGuardClean(this);
    clsMainFunctions& f = MainFunctions();
    const int usuario = CurrentSession().usuUsuarioId;
    f.llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{usuario, 0});
    f.llenacbo(ui->tmoTipoMovimientoId, QStringLiteral("getCajaBancoTipoMovimiento"), QVariantList{0, 1});
    f.llenacbo(ui->cajCajaDestinoId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{usuario, 2});
    f.llenacbo(ui->fcoFormaCobroId, QStringLiteral("getCajaBancoFormaCobroExtraccionBanco"));
    f.llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFactura"));
    f.llenacbo(ui->cboTipoCheque, QStringLiteral("getCajaBancoTipoDeCheque"));
    m_centros.clear();
    Recordset centros = CallProcedureRecordset(QStringLiteral("getCentrosCostos"));
    for (centros.MoveFirst(); !centros.eof(); centros.MoveNext())
        m_centros.insert(CLng(centros[0]), CStr(centros[1]).trimmed());
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->cajCajaDestinoId, ui->fcoFormaCobroId, ui->cboTipoDoc}) c->setCurrentIndex(-1);
    ui->cboTipoCheque->setCurrentIndex(ui->cboTipoCheque->count() > 0 ? 0 : -1);
    const QDate hoy = QDate::currentDate();
    setDateBox(ui->txtFechaEmision, ui->calFechaEmision, hoy);
    setDateBox(ui->txtFechaEmi, ui->calFecEmi, hoy);
    setDateBox(ui->txtFechaCobro, ui->calFecCob, hoy);
    objCaja = std::make_unique<clsAppCajaBancos>();
    ui->txtMonto->setText(QStringLiteral("0"));
    mostrarCentro();
}

void frmCajaBancoCargarExtraccion::cuentaElegida()
{
    if (ui->cajCajaId->currentIndex() < 0) return;
    // The list names each chequebook by its number and carries its id: the procedure's first two
    // columns are the number and the cheque count, which the shared filler would take as id
    // and text.
    ui->cboCtaBanco->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoChequerasByCaja"), {ui->cajCajaId->currentData()});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString nro = CStr(rs[QStringLiteral("chaNroChequera")]).trimmed();
        if (!nro.isEmpty()) ui->cboCtaBanco->addItem(nro, CLng(rs[QStringLiteral("chaChequeraId")]));
    }
    ui->cboCtaBanco->setCurrentIndex(-1);
}

// The document type decides the cost centre the money leaves, read from the server's rule the
// save books by (the type's centre, FISCAL when it has none): the window says which, so that
// the closing of that centre is what the clerk expects.
QString frmCajaBancoCargarExtraccion::centroDeTipoDoc(int tipo) const
{
    const int centro = clsAppCajaBancos().getCentroCostoByTipoDocId(tipo);
    return m_centros.value(centro, QString::number(centro));
}

void frmCajaBancoCargarExtraccion::mostrarCentro()
{
    ui->lblCentro->setText(ui->cboTipoDoc->currentIndex() < 0
                               ? QStringLiteral("Centro: elija el Tipo Doc.")
                               : QStringLiteral("Centro: ") + centroDeTipoDoc(ui->cboTipoDoc->currentData().toInt()));
}

void frmCajaBancoCargarExtraccion::formaElegida()
{
    if (ui->fcoFormaCobroId->currentIndex() < 0) return;
    const int forma = ui->fcoFormaCobroId->currentData().toInt();
    if (forma != kChequePropio && forma != kEfectivo) return;
    ui->frmChequePropio->setEnabled(forma == kChequePropio);
    ui->txtFechaEmision->setEnabled(forma == kEfectivo);
    ui->cmdFecEmision->setEnabled(forma == kEfectivo);
}

void frmCajaBancoCargarExtraccion::guardar(bool imprimir)
{
    const auto info = [](QWidget* w, const QString& msg) {
        MsgBox(msg, vbInformation);
        if (w) w->setFocus();
    };
    if (ui->cajCajaId->currentIndex() < 0) return info(ui->cajCajaId, QStringLiteral("Debe seleccionar una caja"));
    if (ui->tmoTipoMovimientoId->currentIndex() < 0) return info(ui->tmoTipoMovimientoId, QStringLiteral("Debe seleccionar un motivo"));
    if (ui->fcoFormaCobroId->currentIndex() < 0) return info(ui->fcoFormaCobroId, QStringLiteral("Debe seleccionar un tipo de valor"));
    const QString datos = QStringLiteral("Debe ingresar todos los datos del cheque");
    if (ui->txtNroCheque->text().isEmpty()) return info(ui->txtNroCheque, datos);
    QDate fecha;
    if (ui->txtFechaEmision->text().trimmed().isEmpty()) return info(ui->txtFechaEmision, datos);
    if (!readDateBox(ui->txtFechaEmision, &fecha)) {
        // With an own cheque the box follows the cheque's payment date, where it is typed.
        if (!ui->txtFechaEmision->isEnabled()) ui->txtFechaCobro->setFocus();
        return;
    }
    if (ui->cboTipoDoc->currentIndex() < 0) return info(ui->cboTipoDoc, datos);
    double monto = 0;
    if (!parseNumber(ui->txtMonto->text(), &monto) || monto == 0) return info(ui->txtMonto, QStringLiteral("Debe ingresar un importe"));
    const int cuenta = ui->cajCajaId->currentData().toInt();
    const int destino = ui->cajCajaDestinoId->currentIndex() < 0 ? 0 : ui->cajCajaDestinoId->currentData().toInt();
    if (destino == cuenta) return info(nullptr, QStringLiteral("La caja origen desbe ser distinta a la destino"));
    int chequera = 0, tipoCheque = 0;
    QDate emision, cobro;
    if (chequePropio()) {
        if (!readChoice(ui->cboCtaBanco, QStringLiteral("Chequera"), &chequera)) return;
        if (!readChoice(ui->cboTipoCheque, QStringLiteral("Tipo de Cheque"), &tipoCheque)) return;
        if (ui->txtNro->text().trimmed().isEmpty()) return void(refuseRequired(ui->txtNro, QStringLiteral("nro de cheque")));
    } else {
        ui->txtNro->setText(QStringLiteral("0"));
    }
    // A blank cheque date is today, as on leaving its box; a text that is no date is refused.
    if (!readDateBoxOr(ui->txtFechaEmi, &emision, QDate::currentDate()) || !readDateBoxOr(ui->txtFechaCobro, &cobro, QDate::currentDate()))
        return;
    const QString centro = centroDeTipoDoc(ui->cboTipoDoc->currentData().toInt());
    const int id = objCaja->addCajaBancoEgresoCuenta(ui->tmoTipoMovimientoId->currentData().toInt(), cuenta, monto, ui->movDescripcion->text(),
                                                     ui->txtNroCheque->text(), fecha, destino, ui->fcoFormaCobroId->currentData().toInt(),
                                                     ui->cboTipoDoc->currentData().toInt(), chequera, ui->txtNro->text(), emision, cobro,
                                                     tipoCheque);
    if (id <= 0) {
        // The extraction stays on screen so that the user can mend it.
        showSaveFailure(QStringLiteral("ERROR EN EL INGRESO DE LA EXTRACCIÓN"), id);
        return;
    }
    MsgBox(QStringLiteral("Se registró %1 por $ %2 en el centro %3")
               .arg(documentoConId(QStringLiteral("la extracción"), id))
               .arg(formatNumber(Currency::fromDouble(monto), 2))
               .arg(centro),
           vbInformation);
    // The stored extraction leaves the screen before anything else talks to the server.
    limpiar();
    runAfterSave(documentoConId(QStringLiteral("la extracción"), id), [&] {
        if (imprimir) printDocument(QStringLiteral("rptCajaBancosExtraccion.rpt"), QStringLiteral("Extracción"), id);
    });
}

void frmCajaBancoCargarExtraccion::limpiar()
{
    for (QLineEdit* t : {ui->movDescripcion, ui->txtNroCheque, ui->txtNro}) t->clear();
    for (QComboBox* c : {ui->cajCajaId, ui->tmoTipoMovimientoId, ui->cajCajaDestinoId, ui->fcoFormaCobroId, ui->cboTipoDoc, ui->cboCtaBanco,
                         ui->cboTipoCheque})
        c->setCurrentIndex(-1);
    ui->txtMonto->setText(QStringLiteral("0"));
    const QDate hoy = QDate::currentDate();
    setDateBox(ui->txtFechaEmi, ui->calFecEmi, hoy);
    setDateBox(ui->txtFechaCobro, ui->calFecCob, hoy);
    setDateBox(ui->txtFechaEmision, ui->calFechaEmision, hoy);
    // The extraction is stored and the window holds a new one: Salir does not ask.
    markEscapeGuardClean(this);
    ui->cajCajaId->setFocus();
}

} // namespace qv
