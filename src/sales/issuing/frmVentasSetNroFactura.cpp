#include "sales/issuing/frmVentasSetNroFactura.h"

#include "core/SavingButtons.h"
#include "core/EscapeGuard.h"
#include "sales/collections/PanelPagos.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "reports/ReportWindowCore.h"
#include "reports/frmAppObservacion.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/issuing/IssuingBranches.h"
#include "sales/issuing/IssuingNotes.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "ui_frmVentasSetNroFactura.h"

#include <cmath>
#include <QApplication>
#include <QPainter>
#include <QShowEvent>

namespace qv {

bool& DocumentNumberAssigned()
{
    static bool flag = false;
    return flag;
}

bool& ElectronicIssueRequested()
{
    static bool flag = false;
    return flag;
}

namespace {

const QString kRootVacio = QStringLiteral("<ROOT></ROOT>");
const QString kSinPuntoDeVenta = QString::fromUtf8(
    "Este usuario no tiene un punto de venta asignado para este tipo de comprobante, ni lo tiene esta terminal. "
    "El administrador lo asigna en Herramientas > Usuarios > Roles y Permisos de Usuarios (botón \"Puntos de "
    "Ventas\" del usuario); los puntos de venta se crean en Herramientas > Mantenimiento > Sucursales.");

// The same, naming the cost centre the point of sale must have (INTERNO for a Comprobante X).
QString sinPuntoDeVenta(int centro)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCentrosCostos"), {});
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (rs.at(r, 0).toInt() == centro)
            return kSinPuntoDeVenta + QStringLiteral(" Este comprobante necesita un punto de venta del centro de costo %1.")
                                          .arg(rs.at(r, 1).toString().trimmed());
    return kSinPuntoDeVenta;
}

// The six pictures of the printing animation: a dial whose hand turns a sixth each frame.
QPixmap cuadro(int n)
{
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawEllipse(3, 3, 26, 26);
    p.translate(16, 16);
    p.rotate(60.0 * n);
    p.setPen(QPen(Qt::darkBlue, 3));
    p.drawLine(0, 0, 0, -10);
    return px;
}

} // namespace

frmVentasSetNroFactura::frmVentasSetNroFactura(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasSetNroFactura>())
{
    ui->setupUi(this);
    ui->cmdAutoriza->setVisible(false);
    ui->lstContactos->setVisible(false);
    ui->Frame5->setVisible(false);
    ui->txtTipo->setReadOnly(true);
    // The amounts are the document's and its payment lines': shown, never typed.
    for (QLineEdit* t : {ui->txtImporteFactura, ui->txtMontoDetalle, ui->txtPendiente, ui->txtNotaCredito, ui->txtRecibo})
        t->setReadOnly(true);
    // The kind's code drives the accept step; the clerk reads its name beside it ("1" would read
    // as the invoice's type).
    ui->txtTipo->setVisible(false);
    ui->cboPuntoVta->setEnabled(false);
    for (QWidget* cal : {static_cast<QWidget*>(ui->calFechaEmision), static_cast<QWidget*>(ui->calFechaCobro),
                         static_cast<QWidget*>(ui->calDeposito), static_cast<QWidget*>(ui->calFechaTarjeta),
                         static_cast<QWidget*>(ui->lstCodPostal), static_cast<QWidget*>(ui->txtCiudadLista)})
        cal->setVisible(false);
    for (QWidget* f : {ui->frmCheques, ui->frmChequePropio, ui->frmDeposito, ui->frmRecibo, ui->frmNotaCredito,
                       ui->frmMonedaExtrangera, ui->frmTarjeta})
        f->setVisible(false);

    connect(ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui->cmdAutoriza, &QPushButton::clicked, this, [this] { cmdAutoriza_Click(); });
    connect(ui->cmdVerAutorizados, &QPushButton::clicked, this, [this] { cmdVerAutorizados_Click(); });
    connect(ui->cboPuntoVta, &QComboBox::currentIndexChanged, this, [this] { cboPuntoVta_Click(); });
    ui->Frame1->installEventFilter(this);
    m_Timer1.setInterval(50);
    connect(&m_Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    installEnterAsTab(this);
    // After Enter-as-Tab: the collection panel's quick-pick lists take their own Enter first.
    wireCobro();
    // Escape and Salir ask before a collection with payment lines, or anything typed or chosen in
    // the collection panel (its box, form and amount, a cheque's bank, number, holder...), is
    // dropped, as the entry windows do; with neither the dialog closes at once.
    installEscapeGuard(this, [this] { return (m_objCobros && m_objCobros->getDetallesCount() > 0) || lineaPagoTecleada(this); },
                       {ui->Frame4, ui->frmCheques, ui->frmChequePropio, ui->frmDeposito, ui->frmRecibo, ui->frmNotaCredito,
                        ui->frmMonedaExtrangera, ui->frmTarjeta});
}

frmVentasSetNroFactura::~frmVentasSetNroFactura() = default;

void frmVentasSetNroFactura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    initForm();
    // The warning frame shows only with a warning in it.
    ui->frmMensaje->setVisible(!ui->lbMensaje->text().isEmpty() || !ui->cmdAutoriza->isHidden());
    // A document this dialog cannot issue (held, suspended, awaiting authorisation) takes neither
    // a number nor a collection here.
    if (!ui->Command2->isEnabled()) {
        ui->txtNro->setEnabled(false);
        ui->Check1->setChecked(false);
        ui->Check1->setEnabled(false);
        deshabilitarCobro();
    }
}

bool frmVentasSetNroFactura::eventFilter(QObject* o, QEvent* e)
{
    // A click on the number frame hides the list of authorised persons.
    if (o == ui->Frame1 && e->type() == QEvent::MouseButtonPress) ui->lstContactos->setVisible(false);
    return QDialog::eventFilter(o, e);
}

void frmVentasSetNroFactura::setAlto(int twips)
{
    resize(width(), std::max(height(), twips / 15));
}

QString frmVentasSetNroFactura::kindText() const
{
    switch (m_strDocumento) {
    case 1: return QStringLiteral("FV");
    case 2: return QStringLiteral("ND");
    case 3: return QStringLiteral("NC");
    default: return {};
    }
}

int frmVentasSetNroFactura::puntoVentaId() const { return MainFunctions().GetCboValor(ui->cboPuntoVta); }

// --- Opening -------------------------------------------------------------------------------

void frmVentasSetNroFactura::initForm()
{
    reports::applyUserSkin(this);
    DocumentNumberAssigned() = false;
    ElectronicIssueRequested() = false;

    m_objFactura = std::make_unique<clsAppVentasFactura>();
    m_objWebServices = std::make_unique<clsAppWebServicesAFIP>();
    m_objNota = issuing::makeNote(m_strDocumento);

    // The point of sale: the invoice type's cost centre, this workstation, else the user's own.
    MainFunctions().llenacbo(ui->cboPuntoVta, QStringLiteral("getPuntosDeVentas"));
    ui->cboPuntoVta->setCurrentIndex(-1);
    bool dePuesto = false;
    const int punto =
        m_objWebServices->getPuntoVentaByTipoDoc(m_strTipoFactura, CurrentSession().usuUsuarioId, &m_centro, &dePuesto);
    m_origenPunto = dePuesto ? OrigenPunto::Puesto : OrigenPunto::Usuario;
    MainFunctions().setComboBox(ui->cboPuntoVta, punto);
    cboPuntoVta_Click();
    ui->cboPuntoVta->setEnabled(false);
    m_puntoInicial = punto;

    const QString hoy = formatDate(QDate::currentDate());
    for (QLineEdit* t : {ui->txtFechaEmision, ui->txtFechaCobro, ui->txtFechaDeposito, ui->txtFechaTarjeta})
        t->setText(hoy);

    m_vrtas = false;
    deshabilitarCobro();

    int puntoMostrar = m_puntoInicial;
    int cliente = 0;
    Currency limite;
    int tipo = 0;
    if (m_strDocumento == 1) {
        m_objFactura->load(m_intFacID, false);
        initCobro();
        MainFunctions().llenacbo(ui->cboCuentasBanco, QStringLiteral("getClientesRefBanco"),
                                 QVariantList{m_objFactura->cliClienteId});
        // The total as the firm reads it (1.234,56); the pending amount and "Monto" follow it.
        ui->txtImporteFactura->setText(formatNumber(Currency::fromDouble(roundAmount(m_objFactura->fvtTotal, 2)), 2, true));
        ui->txtPendiente->setText(ui->txtImporteFactura->text());
        auto cli = m_objFactura->objCliente;
        cliente = m_objFactura->cliClienteId;
        limite = cli ? cli->cliDeudaMaxima : Currency();
        tipo = m_objFactura->tpfTipoFacturaId;
        double numero = 0;
        parseNumber(m_objFactura->fvtNroFactura, &numero);
        m_yaNumerado = numero != 0;
        if (m_yaNumerado) {
            ui->txtNro->setText(CStr(numero));
            // A reprint takes no collection: what it shows as paid and pending is what the stored
            // collections say of the invoice (its instalments less what is still owed of them).
            const Recordset saldo = CallProcedureRecordset(QStringLiteral("getVentasSaldoFacturaByFacId"), {m_intFacID});
            const Currency pendiente = saldo.RecordCount() > 0 ? Currency::fromVariant(saldo.at(0, 0)) : Currency();
            ui->txtMontoDetalle->setText(formatNumber(importeFactura() - pendiente, 2, true));
            for (QWidget* f : {ui->frmChequePropio, ui->frmMonedaExtrangera, ui->frmCheques, ui->frmRecibo,
                               ui->frmNotaCredito, ui->frmDeposito, ui->frmTarjeta})
                f->setVisible(false);
            ui->Check1->setEnabled(false);
            ui->Frame4->setEnabled(false);
        } else if (cli) {
            if (cli->casHabilitaCueta == 2) {
                ui->lbMensaje->setText(QStringLiteral("CUENTA SUSPENDIDA"));
                ui->Command2->setEnabled(false);
                setAlto(6150);
                return;
            }
            // A held or rejected invoice waits on the authorisation desk: nothing here issues it.
            if (m_objFactura->retenida()) {
                ui->lbMensaje->setText(clsAppVentasFactura::mensajeRetenida());
                ui->Command2->setEnabled(false);
                setAlto(6150);
                return;
            }
            if (SessionSettings().BOOL_AUTORIZACION && m_objFactura->fvtPasoAutorizacion == 0) {
                if (m_objFactura->fvtAutorizar == 1) {
                    ui->lbMensaje->setText(QStringLiteral("LA VENTA REQUIERE AUTORIZACIÓN"));
                    ui->cmdAutoriza->setVisible(true);
                    ui->Command2->setEnabled(false);
                    setAlto(6750);
                }
                if (m_objFactura->fvtAutorizar != 2 && cli->cliDeudaMaxima != Currency()) {
                    ui->Check1->setChecked(false);
                    deshabilitarCobro();
                    const Currency deuda = cli->getDeudaTotal(cliente);
                    ui->Check1->setEnabled(true);
                    if (deuda > cli->cliDeudaMaxima) {
                        ui->lbMensaje->setText(ui->lbMensaje->text()
                                               + QStringLiteral("EL IMPORTE TOTAL DE LA DEUDA: $") + CStr(deuda.toDouble())
                                               + QStringLiteral(" SUPERA EL IMPORTE DEL LÍMITE DE CRÉDITO ASIGNADO: $")
                                               + CStr(cli->cliDeudaMaxima.toDouble()));
                        m_objFactura->mavMotivoId = 2;
                        ui->cmdAutoriza->setVisible(true);
                        setAlto(6750);
                        ui->Check1->setChecked(true);
                        ui->Check1->setEnabled(false);
                    } else if (deuda > Currency()) {
                        const QDate fecha = cli->getFechaDeuda(cliente);
                        // Overdue when older than now less the customer's term (the same instant is not).
                        if (QDateTime(fecha, QTime(0, 0)) < QDateTime::currentDateTime().addDays(-cli->cliPlazoDias)) {
                            ui->lbMensaje->setText(
                                QStringLiteral("EL CLIENTE POSEE DEUDA VENCIDA - LA VENTA REQUIERE AUTORIZACIÓN"));
                            m_objFactura->mavMotivoId = 3;
                            ui->cmdAutoriza->setVisible(true);
                            ui->Command2->setEnabled(false);
                            setAlto(6750);
                        }
                    }
                }
            }
            if (cli->cliDeudaMaxima == Currency()) {
                ui->Check1->setChecked(true);
                ui->Check1->setEnabled(false);
            }
        }
    } else if ((m_strDocumento == 2 || m_strDocumento == 3) && m_objNota) {
        m_objNota->load(m_intFacID);
        ui->txtCae->setText(m_objNota->getCae(m_intFacID));
        const QVariant nro = m_objFactura->getNroDoc(m_intFacID, m_strTipoFactura, kindText());
        double numero = 0;
        if (nro.isValid() && !nro.isNull()) parseNumber(CStr(nro), &numero);
        m_yaNumerado = numero != 0;
        ui->txtNro->setText(Format(numero, QStringLiteral("00000000")));
        puntoMostrar = m_objFactura->getPuntoVentaById(m_intFacID, kindText());
        ui->Check1->setChecked(false);
        ui->Check1->setEnabled(false);
        ui->cboCaja->setEnabled(false);
        deshabilitarCobro();
        cliente = m_objNota->cliClienteId();
        limite = m_objNota->cliDeudaMaxima();
        tipo = m_objNota->tpfTipoFacturaId();
        // The note's amount, for the clerk to see which note is numbered (it takes no collection).
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasDocEmisionById"), {m_intFacID, kindText()});
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            ui->txtImporteFactura->setText(formatNumber(CCur(rs.value(QStringLiteral("Total"))), 2, true));
        }
    }

    if (ui->txtNro->text() != QLatin1String("00000000")) {
        ui->txtNro->setEnabled(false);
        MainFunctions().setComboBox(ui->cboPuntoVta, puntoMostrar);
        cboPuntoVta_Click();
        ui->cboPuntoVta->setEnabled(false);
        if (m_strDocumento != 1 && puntoMostrar != 0) m_origenPunto = OrigenPunto::Nota;
    }

    MainFunctions().setComboBox(ui->cboFormaCobro, 1);

    const int electronico = m_objWebServices->getPuntoVentaByCentroUserId(m_centro, CurrentSession().usuUsuarioId, 1);
    if (SessionSettings().BOOL_CTACTE_FE == 1 && cliente != 0) {
        if (electronico != 0 && limite != Currency() && tipo != 4) {
            MainFunctions().setComboBox(ui->cboPuntoVta, electronico);
            cboPuntoVta_Click();
            m_origenPunto = OrigenPunto::Electronico;
        }
    }
    mostrarPuntoElegido(electronico, cliente != 0 && limite != Currency(), tipo);
    // Without a point of sale nothing can be issued here: say where one is given at once, not
    // only after "Aceptar".
    const bool sinPunto = ui->cboPuntoVta->currentIndex() < 0;
    ui->lblSinPuntoVenta->setText(sinPunto ? sinPuntoDeVenta(m_centro) : QString());
    ui->lblSinPuntoVenta->setVisible(sinPunto);
}

// The clerk does not choose the point of sale: say which one numbers the document and why, and
// why the user's electronic one, when it is another, is not the one.
void frmVentasSetNroFactura::mostrarPuntoElegido(int electronico, bool ctaCte, int tipo)
{
    if (ui->cboPuntoVta->currentIndex() < 0) {
        ui->lblPuntoVentaElegido->clear();
        ui->lblPuntoVentaElegido->setVisible(false);
        return;
    }
    QString clase;
    switch (ui->txtTipo->text().toInt()) {
    case 1: clase = QStringLiteral("formularios preimpresos"); break;
    case 2: clase = QStringLiteral("impresora fiscal"); break;
    case 3: clase = QStringLiteral("electrónico, con autorización de la AFIP"); break;
    default: clase = QStringLiteral("sin tipo definido"); break;
    }
    QString porque;
    switch (m_origenPunto) {
    case OrigenPunto::Puesto: porque = QStringLiteral("es el de esta terminal para este tipo de comprobante"); break;
    case OrigenPunto::Usuario: porque = QStringLiteral("es el punto de venta del usuario para este tipo de comprobante"); break;
    case OrigenPunto::Nota: porque = QStringLiteral("es el punto de venta con que se numeró el comprobante"); break;
    case OrigenPunto::Electronico:
        porque = QStringLiteral("es el punto electrónico del usuario, que se usa para los clientes en cuenta corriente");
        break;
    }
    QString texto = QStringLiteral("Se numera en el punto de venta %1 (%2): %3.")
                        .arg(ui->cboPuntoVta->currentText(), clase, porque);
    if (electronico != 0 && electronico != puntoVentaId()) {
        const int i = ui->cboPuntoVta->findData(electronico);
        const QString nombre = i >= 0 ? ui->cboPuntoVta->itemText(i) : QString::number(electronico);
        QString cuando;
        if (m_origenPunto == OrigenPunto::Nota) cuando = QStringLiteral("no numera un comprobante ya numerado en otro punto");
        else if (SessionSettings().BOOL_CTACTE_FE != 1)
            cuando = QStringLiteral("se usa sólo para clientes en cuenta corriente cuando el parámetro del sistema "
                                    "BOOL_CTACTE_FE vale 1, y hoy no vale 1");
        else if (tipo == 4) cuando = QStringLiteral("no numera comprobantes X");
        else if (!ctaCte) cuando = QStringLiteral("se usa sólo para clientes en cuenta corriente, y este cliente compra de contado");
        if (!cuando.isEmpty()) texto += QStringLiteral(" El punto electrónico del usuario (%1) %2.").arg(nombre, cuando);
    }
    ui->lblPuntoVentaElegido->setText(texto);
    ui->lblPuntoVentaElegido->setVisible(true);
}

void frmVentasSetNroFactura::cboPuntoVta_Click()
{
    if (!m_objWebServices) return;
    const int tipo = ui->cboPuntoVta->currentIndex() < 0 ? 0 : m_objWebServices->getTipoPuntoVentaByPtoVta(puntoVentaId());
    ui->txtTipo->setText(QString::number(tipo));
    switch (tipo) {
    case 1: ui->txtTipoPuntoVenta->setText(QStringLiteral("PREIMPRESO")); break;
    case 2: ui->txtTipoPuntoVenta->setText(QStringLiteral("FISCAL")); break;
    case 3: ui->txtTipoPuntoVenta->setText(QStringLiteral("ELECTRÓNICO")); break;
    default: ui->txtTipoPuntoVenta->setText(ui->cboPuntoVta->currentIndex() < 0 ? QString() : QStringLiteral("SIN TIPO")); break;
    }
}

void frmVentasSetNroFactura::cmdAutoriza_Click()
{
    reports::NoteRequest req;
    req.origin = 11;
    req.opener = this;
    req.title = QStringLiteral("Solicitar Autorización");
    req.facturaId = m_objFactura ? m_objFactura->fvtFacturaVentaId : 0;
    const auto outcome = reports::askNote(req);
    if (!outcome.boolExito) return;
    m_objFactura->solicitarAutorizacion(m_objFactura->fvtFacturaVentaId, m_objFactura->mavMotivoId, m_vObservacion);
    reject();
}

void frmVentasSetNroFactura::cmdVerAutorizados_Click()
{
    const bool visible = !ui->lstContactos->isVisible();
    ui->lstContactos->setVisible(visible);
    if (visible && m_strDocumento == 1 && m_objFactura && m_objFactura->objCliente) {
        ui->lstContactos->clear();
        ui->lstContactos->setHeaderLabels({});
        m_objFactura->objCliente->setListContactos(m_objFactura->cliClienteId, ui->lstContactos);
    }
}

void frmVentasSetNroFactura::Timer1_Timer()
{
    if (cuadroActual > 5) cuadroActual = 0;
    ui->Animacion->setPixmap(cuadro(cuadroActual));
    ++cuadroActual;
}

// --- Accepting -----------------------------------------------------------------------------

void frmVentasSetNroFactura::Command2_Click()
{
    if (m_strDocumento == 1 && !m_yaNumerado && m_objFactura && m_objFactura->retenida()) {
        MsgBox(clsAppVentasFactura::mensajeRetenida(), vbCritical);
        return;
    }
    if (ui->cboPuntoVta->currentIndex() < 0) {
        MsgBox(QStringLiteral("EL PUNTO DE VENTA ES OBLIGATORIO"), vbCritical);
        // Nothing here can choose one: say where it is given.
        MsgBox(sinPuntoDeVenta(m_centro), vbInformation);
        return;
    }
    // Each road below enables "Aceptar" again where the dialog stays to be accepted again; an
    // error met on the way (a server lost) enables it too.
    SavingButtons saving{ui->Command2};
    saving.enableOnErrorOnly();
    Paso paso = Paso::Primera;
    for (;;) {
        switch (paso) {
        case Paso::Primera: paso = primeraPasada(); break;
        case Paso::Segunda: paso = segundaPasada(); break;
        case Paso::Cierre: cierre(); return;
        case Paso::Detener: return;
        }
    }
}

frmVentasSetNroFactura::Paso frmVentasSetNroFactura::primeraPasada()
{
    const QString tipo = ui->txtTipo->text();
    if (tipo == QLatin1String("1")) return pasadaPreImpresa();
    if (tipo == QLatin1String("3")) return pasadaElectronica();
    if (tipo == QLatin1String("2")) return pasadaFiscal();
    // A point of sale without a kind would print the document unnumbered.
    MsgBox(QStringLiteral("EL PUNTO DE VENTA NO TIENE DEFINIDO SI ES PREIMPRESO, FISCAL O ELECTRÓNICO"), vbCritical);
    ui->Command2->setEnabled(true);
    return Paso::Detener;
}

frmVentasSetNroFactura::Paso frmVentasSetNroFactura::segundaPasada()
{
    const QString tipo = ui->txtTipo->text();
    if (tipo == QLatin1String("3")) {
        if (seteaNumero()) return Paso::Cierre;
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    if (tipo == QLatin1String("2")) return guardarFiscal();
    return Paso::Cierre;
}

void frmVentasSetNroFactura::cierre()
{
    if (m_strDocumento >= 1 && m_strDocumento <= 3) {
        DocumentNumberAssigned() = true;
        m_vrtas = true;
    }
    accept();
}

bool frmVentasSetNroFactura::leerNumero(double* nro, bool avisar)
{
    // A document number is a whole number: "1a", "-5" or "1,5" are never read as another one.
    const QString texto = ui->txtNro->text().trimmed();
    if (parseNumber(texto, nro) && *nro >= 0 && *nro == std::trunc(*nro) && !texto.contains(QLatin1Char(','))) return true;
    if (avisar) {
        if (texto.isEmpty())
            MsgBox(QStringLiteral("El campo NÚMERO es obligatorio"), vbCritical, QStringLiteral("Campo Obligatorio"));
        else
            MsgBox(QStringLiteral("El NÚMERO debe ser un número entero, sin letras ni signos"), vbCritical);
        if (ui->txtNro->isEnabled()) ui->txtNro->setFocus();
    }
    return false;
}

void frmVentasSetNroFactura::proponerNumero(const QString& doc)
{
    const QVariant v = m_objFactura->getNroFactura(m_intFacID, m_strTipoFactura, doc, puntoVentaId());
    double n = 0;
    if (v.isValid() && !v.isNull()) parseNumber(CStr(v), &n);
    ui->txtNro->setText(Format(n, QStringLiteral("00000000")));
}

namespace {
// An amount box in the Argentine form ("1.200,50"); 0 when it does not read as a number.
Currency montoDe(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}
} // namespace

Currency frmVentasSetNroFactura::montoDetalle() const { return montoDe(ui->txtMontoDetalle); }
Currency frmVentasSetNroFactura::importeFactura() const { return montoDe(ui->txtImporteFactura); }
Currency frmVentasSetNroFactura::pendiente() const { return montoDe(ui->txtPendiente); }

Currency frmVentasSetNroFactura::montoRecibo() const
{
    const Currency p = pendiente();
    return p < Currency() ? -p : Currency();
}

int frmVentasSetNroFactura::cajaId() const { return MainFunctions().GetCboValor(ui->cboCaja); }

bool frmVentasSetNroFactura::controlesCobro(bool exigirCompleto)
{
    if (ui->Check1->isChecked()) {
        if (montoDetalle() == Currency()) {
            MsgBox(QStringLiteral("INGRESE LOS DATOS DEL COBRO"), vbCritical);
            return false;
        }
        if (!MainFunctions().ValidarCbo(ui->cboCaja, QStringLiteral("CAJA"))) return false;
        if (xmlDetalles() == kRootVacio) {
            MsgBox(QStringLiteral("VERIFIQUE EL INGRESO DEL DETALLE DEL COBRO"), vbCritical);
            return false;
        }
    }
    return !exigirCompleto || verificarPago();
}

void frmVentasSetNroFactura::postCheck(int result)
{
    if (checkVerificarCorbro(result) < 0)
        MsgBox(QStringLiteral("SE REGISTRO EL PROCESO PARA EVITAR FUTURAS FALLAS") + QChar(13)
                   + QStringLiteral("INTENTE NUEVAMENTE LA CARGA"),
               vbCritical);
}

bool frmVentasSetNroFactura::notaExiste()
{
    if (m_objNota && m_objNota->vericarFacturaExiste(m_objNota->id() ? m_objNota->id() : m_intFacID)) return true;
    MsgBox(QStringLiteral("NO EXISTE LA FACTURA, VERIFIQUE SI FUE ELIMINADA"), vbCritical);
    return false;
}

// Pre-printed forms: the first accept proposes, the next one stores.
frmVentasSetNroFactura::Paso frmVentasSetNroFactura::pasadaPreImpresa()
{
    bool ok = false;
    switch (m_strDocumento) {
    case 1: {
        double nro = 0;
        if (!leerNumero(&nro, true)) break;
        if (!m_yaNumerado) {
            if (ui->Check1->isChecked() && montoDetalle() == Currency()) {
                MsgBox(QStringLiteral("INGRESE LOS DATOS DEL COBRO"), vbCritical);
                break;
            }
            // Checked on both presses: lines removed after the proposal must not slip through.
            const bool contado = m_objFactura->objCliente && m_objFactura->objCliente->cliDeudaMaxima == Currency();
            if ((contado || !ui->Check1->isEnabled()) && importeFactura() > montoDetalle()) {
                MsgBox(QStringLiteral("DEBE CANCELAR LA TOTALIDAD DE LA VENTA"), vbCritical);
                break;
            }
        }
        facturaPreImpresa(ok);
        break;
    }
    case 2: notadebitoPreImpresa(ok); break;
    case 3: notacreditoPreImpresa(ok); break;
    default: return Paso::Cierre;
    }
    ui->Command2->setEnabled(true);
    return ok ? Paso::Cierre : Paso::Detener;
}

void frmVentasSetNroFactura::facturaPreImpresa(bool& ok)
{
    ok = false;
    double nro = 0;
    if (!leerNumero(&nro, true)) return;
    if (nro == 0) {
        proponerNumero(QStringLiteral("FV"));
        return;
    }
    if (!m_objFactura->vericarFacturaExiste(m_objFactura->fvtFacturaVentaId)) {
        MsgBox(QStringLiteral("NO EXISTE LA FACTURA, VERIFIQUE SI FUE ELIMINADA"), vbCritical);
        return;
    }
    QString xml = kRootVacio;
    int caja = 0;
    const bool cobra = ui->Check1->isChecked() && !m_yaNumerado;
    if (cobra) {
        if (!MainFunctions().ValidarCbo(ui->cboCaja, QStringLiteral("CAJA"))) return;
        caja = cajaId();
        xml = xmlDetalles();
        if (xml == kRootVacio) {
            MsgBox(QStringLiteral("VERIFIQUE EL INGRESO DEL DETALLE DEL COBRO"), vbCritical);
            return;
        }
    }
    const int r = m_objFactura->setNroFactura(m_intFacID, nro, QStringLiteral("FV"), puntoVentaId(), cobra ? 1 : 0,
                                              caja, xml, montoDetalle(), montoRecibo());
    if (r <= 0) {
        // Nothing was stored; a number another workstation took is replaced by the next one.
        if (r == -16) proponerNumero(QStringLiteral("FV"));
        return;
    }
    if (cobra && r > 0) postCheck(r);
    ok = true;
}

void frmVentasSetNroFactura::notadebitoPreImpresa(bool& ok)
{
    ok = false;
    double nro = 0;
    if (!leerNumero(&nro, true)) return;
    if (nro == 0) {
        proponerNumero(QStringLiteral("ND"));
        return;
    }
    if (!notaExiste()) return;
    const int r = m_objFactura->setNroFactura(m_intFacID, nro, QStringLiteral("ND"), puntoVentaId(), 0, 0, kRootVacio,
                                              montoDetalle(), Currency());
    if (r <= 0) {
        if (r == -16) proponerNumero(QStringLiteral("ND"));
        return;
    }
    ok = true;
}

void frmVentasSetNroFactura::notacreditoPreImpresa(bool& ok)
{
    ok = false;
    double nro = 0;
    if (!leerNumero(&nro, true)) return;
    if (nro == 0) {
        proponerNumero(QStringLiteral("NC"));
        return;
    }
    if (!notaExiste()) return;
    const int r = m_objFactura->setNroFactura(m_intFacID, nro, QStringLiteral("NC"), puntoVentaId(), 0, 0, kRootVacio,
                                              montoDetalle(), Currency());
    if (r <= 0) {
        if (r == -16) proponerNumero(QStringLiteral("NC"));
        return;
    }
    ok = true;
}

// Electronic point of sale: the agency authorises, the second pass stores.
frmVentasSetNroFactura::Paso frmVentasSetNroFactura::pasadaElectronica()
{
    ElectronicIssueRequested() = true;
    double nro = 0;
    if (!leerNumero(&nro, true)) {
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    if (nro != 0) return Paso::Segunda;
    auto emisor = issuing::makeElectronicIssuer();
    if (!emisor) {
        MsgBox(QStringLiteral("LA FACTURACIÓN ELECTRÓNICA NO ESTÁ DISPONIBLE EN ESTE EQUIPO"), vbCritical);
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    issuing::IssueRequest req{this, m_strDocumento, m_strTipoFactura, m_intFacID, puntoVentaId(),
                              m_strDocumento == 1 ? m_objFactura.get() : nullptr, m_objCobros.get(),
                              ui->Check1->isChecked()};
    // A document the agency's service cannot take is refused before anything is numbered.
    if (const QString motivo = emisor->refusal(req); !motivo.isEmpty()) {
        MsgBox(motivo, vbCritical);
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    // The collection is checked before the agency is asked: an authorised number must be storable.
    if (m_strDocumento == 1 && !m_yaNumerado && !controlesCobro(true)) {
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    if (!emisor->agencyReachable()) {
        // Nothing was asked of the agency: the clerk may press Aceptar again once it answers.
        MsgBox(QStringLiteral("No se puede acceder a los servicios de la AFIP. Verifique su conexión a Internet\r"
                              "No se numeró ni se cobró el comprobante: cuando la AFIP responda, pulse Aceptar "
                              "de nuevo."),
               vbInformation);
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    const issuing::IssueResult res = emisor->authorise(req);
    using O = issuing::IssueResult::Outcome;
    if (res.outcome == O::Failure && !res.message.isEmpty()) MsgBox(res.message, vbCritical);
    double autorizado = 0;
    if (res.outcome != O::Number || !parseNumber(res.number, &autorizado) || autorizado <= 0) {
        ui->txtNro->setText(QStringLiteral("0"));
        ui->txtCae->setText(res.cae.isEmpty() ? QStringLiteral("0") : res.cae);
        return Paso::Detener;
    }
    ui->txtNro->setText(res.number.trimmed());
    ui->txtCae->setText(res.cae);
    return Paso::Segunda;
}

bool frmVentasSetNroFactura::seteaNumero()
{
    double nro = 0;
    if (!leerNumero(&nro, true)) return false;
    if (m_strDocumento == 1) {
        QString xml = kRootVacio;
        int caja = 0;
        const bool cobra = ui->Check1->isChecked() && !m_yaNumerado;
        if (cobra) {
            if (!MainFunctions().ValidarCbo(ui->cboCaja, QStringLiteral("CAJA"))) return false;
            caja = cajaId();
            xml = xmlDetalles();
        }
        // The payment lines and the surplus go as on the pre-printed path.
        const int r = m_objFactura->setNroFactura(m_intFacID, nro, QStringLiteral("FV"), puntoVentaId(), cobra ? 1 : 0,
                                                  caja, xml, montoDetalle(), montoRecibo());
        if (cobra && r > 0) postCheck(r);
        return r > 0;
    }
    if (m_strDocumento == 2 || m_strDocumento == 3) {
        const int r = m_objFactura->setNroFactura(m_intFacID, nro, kindText(), puntoVentaId(), 0, 0, kRootVacio,
                                                  montoDetalle(), Currency());
        return r > 0;
    }
    return true;
}

// Fiscal printer: print, then store the number the printer gave.
frmVentasSetNroFactura::Paso frmVentasSetNroFactura::pasadaFiscal()
{
    double nro = 0;
    if (!leerNumero(&nro, true)) {
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    if (nro != 0) return Paso::Segunda;
    if (m_fiscalImpreso) {
        // Printed already: the number is typed from the ticket, the document is never printed twice.
        MsgBox(QStringLiteral("INGRESE EL NÚMERO QUE IMPRIMIÓ LA IMPRESORA FISCAL"), vbCritical);
        ui->txtNro->setEnabled(true);
        ui->txtNro->setFocus();
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    issuing::FiscalPrinterSettings s;
    m_objWebServices->getPropiedadesByPuntoId(puntoVentaId(), s.prtPort, s.prtBaudRate, vMaxChar, vTipoSalida,
                                              vCantCopias, vTipoForm, vTamaCaracter, vMarca, s.pvtFactura);
    s.prtMaxCharPrd = vMaxChar;
    s.prtTipoSalida = vTipoSalida;
    s.prtCantCopias = vCantCopias;
    s.prtTipoForm = vTipoForm;
    s.prtTamanoCaracter = vTamaCaracter;
    s.prtMarca = vMarca;
    if (vMarca < 1 || vMarca > 3) {
        MsgBox(QStringLiteral("EL PUNTO DE VENTA NO TIENE UNA IMPRESORA FISCAL CONFIGURADA\n\nNo se numeró el comprobante. "
                              "Un administrador le asigna su impresora con el comando scripts/impresora-fiscal "
                              "--punto-venta (vea «Impresoras fiscales» en el README)."),
               vbCritical);
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    if (m_strDocumento == 1 && !m_yaNumerado && !controlesCobro(true)) {
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    auto impresora = issuing::makeFiscalPrinter(vMarca);
    if (!impresora) {
        MsgBox(vMarca == 1 ? QStringLiteral("NO TIENE INSTALADO EL CONTROLADOR FISCAL EPSON")
                           : QStringLiteral("NO TIENE INSTALADO EL CONTROLADOR FISCAL HASAR"),
               vbCritical);
        return Paso::Detener;
    }
    issuing::IssueRequest req{this, m_strDocumento, m_strTipoFactura, m_intFacID, puntoVentaId(),
                              m_strDocumento == 1 ? m_objFactura.get() : nullptr, m_objCobros.get(),
                              ui->Check1->isChecked()};
    ui->Frame5->setVisible(true);
    m_Timer1.start();
    QApplication::processEvents();
    const issuing::IssueResult res = impresora->print(req, s);
    m_Timer1.stop();
    ui->Frame5->setVisible(false);
    QApplication::processEvents();
    ui->Command2->setEnabled(true);
    using O = issuing::IssueResult::Outcome;
    if (res.outcome == O::Failure && !res.message.isEmpty()) MsgBox(res.message, vbCritical);
    if (res.outcome != O::Number) return Paso::Detener;
    m_fiscalImpreso = true;
    double impreso = 0;
    if (!parseNumber(res.number, &impreso) || impreso <= 0) {
        ui->txtNro->setText(QStringLiteral("0"));
        ui->txtNro->setEnabled(true);
        MsgBox(QStringLiteral("LA IMPRESORA FISCAL NO DEVOLVIÓ UN NÚMERO VÁLIDO") + QChar(13)
                   + QStringLiteral("INGRESE EL NÚMERO IMPRESO EN EL COMPROBANTE"),
               vbCritical);
        return Paso::Detener;
    }
    ui->txtNro->setText(res.number.trimmed());
    return Paso::Segunda;
}

frmVentasSetNroFactura::Paso frmVentasSetNroFactura::guardarFiscal()
{
    double nro = 0;
    if (!leerNumero(&nro, true)) {
        ui->Command2->setEnabled(true);
        return Paso::Detener;
    }
    if (m_strDocumento == 1) {
        QString xml = kRootVacio;
        int caja = 0;
        bool cobra = ui->Check1->isChecked() && !m_yaNumerado;
        if (cobra) {
            if (!MainFunctions().ValidarCbo(ui->cboCaja, QStringLiteral("CAJA"))) {
                ui->Command2->setEnabled(true);
                return Paso::Detener;
            }
            caja = cajaId();
            if (qttyDetalle() == 0) ui->Check1->setChecked(false);
            xml = xmlDetalles();
            if (xml == kRootVacio) {
                MsgBox(QStringLiteral("VERIFIQUE EL INGRESO DEL DETALLE DEL COBRO"), vbCritical);
                ui->Command2->setEnabled(true);
                return Paso::Detener;
            }
        }
        const int r = m_objFactura->setNroFactura(m_intFacID, nro, QStringLiteral("FV"), puntoVentaId(),
                                                  cobra ? 1 : 0, caja, xml, montoDetalle(), montoRecibo());
        if (r <= 0) {
            // The printed number stays in the box; the next accept stores it again.
            ui->Command2->setEnabled(true);
            return Paso::Detener;
        }
        if (cobra && r > 0) postCheck(r);
        if (!cobra && qttyDetalle() > 0) {
            MsgBox(QStringLiteral("SE IMPRIMIO UN COBRO QUE NO INGRESO CORRECTAMENTE") + QChar(13)
                       + QStringLiteral("INTENTE NUEVAMENTE LA CARGA"),
                   vbCritical);
            MainFunctions().addLog(QStringLiteral("IMPRESION DE COBRO NO CARGADO EN FISCAL"),
                                   QStringLiteral("fac nro: ") + ui->txtNro->text());
        }
        return Paso::Cierre;
    }
    if (m_strDocumento == 2 || m_strDocumento == 3) {
        const int r = m_objFactura->setNroFactura(m_intFacID, nro, kindText(), puntoVentaId(), 0, 0, kRootVacio,
                                                  montoDetalle(), Currency());
        if (r <= 0) {
            ui->Command2->setEnabled(true);
            return Paso::Detener;
        }
    }
    return Paso::Cierre;
}

} // namespace qv
