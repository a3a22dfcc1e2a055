#include "sales/fiscal/manager/frmVentasPFManager.h"
#include "ui_frmVentasPFManager.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "core/OffUiThread.h"
#include "sales/fiscal/epson/EpsonIssuing.h"
#include "sales/fiscal/epson/EpsonPrinter.h"
#include "sales/fiscal/hasar/HasarSerial.h"

#include <QLocale>
#include <QShowEvent>

namespace qv {

using namespace fiscal;

namespace {

const char* const kHasarN[] = {"Número del último Comprobante Fiscal", "Fecha y Hora Fiscal", "Modelo", "Versión de Driver",
                               "Descripción del estado", "Hubo Error Fiscal?", "Hubo Error Mecanico?", "Hubo Falta Papel?"};
const char* const kEpsonN[] = {"Número del último Comprobante Fiscal", "Fecha del primer Comprobante Fiscal",
                               "Hora del primer Comprobante Fiscal", "Número del último Cierre de la Jornada Fiscal",
                               "Dato de Auditoría parcial", "Dato de Auditoría Total",
                               "Texto de Auditoría que Identifica el Impresor", "Texto de Auditoría"};
const char* const kP[] = {"Ancho de la Impresora en columnas a 10 CPI para Facturas",
                          "Ancho de la Impresora en columnas a 12 CPI para Facturas",
                          "Ancho de la Impresora en columnas a 17 CPI para Facturas",
                          "Ancho en columnas para Tiques ó Tiques-Factura", "Cantidad de líneas de Validación",
                          "Habilitada Tiques", "Habilitada Tiques-Factura", "Habilitada Facturas",
                          "Centavos en el cierre Z o en el subtotal",
                          "Estación principal actualmente seleccionada, donde se van a imprimir los datos.",
                          "Modelo de la Impresora"};
const char* const kC[] = {"Número de Clave Unica de Identificación Tributaria", "Número de Punto de Venta",
                          "Tipo de responsabilidad del contribuyente", "Tasa Estándar de Impuesto al Valor Agregado",
                          "Sin Uso", "Sin Uso", "Razón Social del comprador"};
const char* const kA[] = {"Número del último Cierre de la Jornada Fiscal o cierre Z ",
                          "Número de la última Factura B o C completamente emitido sin problemas",
                          "Número del último Tique impreso o Factura B, C o Tique-Factura B, C",
                          "Número del último Tique-Factura A o Factura A completamente emitido",
                          "Número del último Tique-Factura A o Factura A impreso",
                          "Número del último Documento No Fiscal emitido",
                          "Número del último Documento No Fiscal Homologado emitido",
                          "Número del último número de referencia", "Número del la última Nota de Credito tipo A emitida.",
                          "Número de la última Nota de Credito Tipo B-C emitida.", "Número del último Remito emitido."};
const char* const kD[] = {"Letra que indica el Tipo de Documento que se está emitiendo", "Letra que caracteriza al documento",
                          "Sin Uso."};
const char* const kS[] = {"Ancho hoja documentos sin zonas", "Alto hoja documentos sin zonas",
                          "Ancho hoja documentos con zonas", "Alto hoja documentos con zonas", "Coordenada X subtotal",
                          "Coordenada Y subtotal", "CPIs documentos sin zonas", "CPIs documentos con zonas",
                          "Imprime string Pago.", "Sin Uso."};
const char* const kZ[] = {"Número de cierre X / Z", "Cuenta de Documentos Fiscales Cancelados",
                          "Cuenta de documentos No Fiscales Homologados (D.N.F.H)",
                          "Cuenta de Documentos No Fiscales no homologados (D.N.F.)",
                          "Cuenta de Comprobantes Factura (A, B y C) emitidos", "Cuenta de Comprobantes Facturas ‘A’ emitidos.",
                          "Número de último comprobante de Factura B o C emitido", "Monto total Facturado",
                          "Monto total de IVA Cobrado", "Importe Total de las percepciones",
                          "Número de último comprobante Factura A emitido",
                          "Número de la última Nota de credito tipo A emitida.",
                          "Número de la última Nota de credito tipo B-C emitida", "Número del último remito emitido.",
                          "Total en Notas de Crédito", "Total de IVA en Notas de Crédito",
                          "Total de Percepciones en Nota de Crédito"};

template <size_t N>
QStringList lista(const char* const (&t)[N])
{
    QStringList r;
    for (const char* s : t) r << QString::fromUtf8(s);
    return r;
}

// Captions of a status letter; empty for a letter without a list.
QStringList captions(const QString& letra, bool hasar)
{
    if (letra == QLatin1String("N")) return hasar ? lista(kHasarN) : lista(kEpsonN);
    if (letra == QLatin1String("P")) return lista(kP);
    if (letra == QLatin1String("C")) return lista(kC);
    if (letra == QLatin1String("A")) return lista(kA);
    if (letra == QLatin1String("D")) return lista(kD);
    if (letra == QLatin1String("S")) return lista(kS);
    if (letra == QLatin1String("Z")) return lista(kZ);
    return {};
}

const char* const kLetras = "NPCADS";

QString booleano(bool b) { return b ? QStringLiteral("Verdadero") : QStringLiteral("Falso"); }

} // namespace

frmVentasPFManager::frmVentasPFManager(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasPFManager>())
{
    ui->setupUi(this);
    ui->cboTipoCierre->addItem(QStringLiteral("Cierre Z"), 1);
    ui->cboTipoCierre->addItem(QStringLiteral("Cambio de Cajero"), 2);
    ui->cboTipoCierre->setCurrentIndex(-1);
    const char* const estados[] = {"Información Normal", "Información sobre las características del Controlador Fiscal",
                                   "Información sobre el contribuyente",
                                   "Información sobre los contadores de documentos fiscales",
                                   "Información sobre el documento que se está emitiendo", "Información de Offset"};
    for (int i = 0; i < 6; ++i) ui->cboTipoEstados->addItem(QString::fromUtf8(estados[i]), i + 1);
    ui->cboTipoEstados->setCurrentIndex(-1);
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { Command4_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    ui->Command3->setEnabled(false); // "AUDITORIA" has no action of its own: shown, never clickable
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    m_animacion.setInterval(300);
    connect(&m_animacion, &QTimer::timeout, this, [this] {
        QString t = ui->lblImprimiendo->text();
        ui->lblImprimiendo->setText(t.count(QLatin1Char('.')) >= 3 ? QStringLiteral("Imprimiendo") : t + QLatin1Char('.'));
    });
}

frmVentasPFManager::~frmVentasPFManager() = default;

void frmVentasPFManager::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

QLineEdit* frmVentasPFManager::campo(int fila) const
{
    return findChild<QLineEdit*>(QStringLiteral("txtRtaCampo_%1").arg(fila));
}

QLineEdit* frmVentasPFManager::valor(int fila) const
{
    return findChild<QLineEdit*>(QStringLiteral("txtRtaValor_%1").arg(fila));
}

void frmVentasPFManager::initForm()
{
    applyUserSkin(this);
    // Only the points of sale that have a fiscal printer to close or ask.
    MainFunctions().llenacbo(ui->cboPuntoVta, QStringLiteral("getPuntosDeVentasFiscales"));
    ui->fraAcciones->setEnabled(false);
    initFields();
}

void frmVentasPFManager::initFields()
{
    for (int i = 3; i <= 19; ++i) {
        campo(i)->setText(QStringLiteral("CAMPO ") + QString::number(i));
        valor(i)->clear();
    }
}

void frmVentasPFManager::setValorCamposHasar(const QString& letra)
{
    const QStringList c = captions(letra, true);
    for (int i = 0; i < c.size(); ++i) campo(3 + i)->setText(c[i]);
}

void frmVentasPFManager::setValorCampos(const QString& letra)
{
    const QStringList c = captions(letra, false);
    for (int i = 0; i < c.size(); ++i) campo(3 + i)->setText(c[i]);
}

bool frmVentasPFManager::paso(const std::function<void()>& trabajo, QString* error)
{
    bool ok = true;
    ui->lblImprimiendo->setVisible(true);
    m_animacion.start();
    runOffUiThread([&] {
        try {
            trabajo();
        } catch (const HasarError& e) {
            ok = false;
            *error = e.description();
        } catch (const EpsonError& e) {
            ok = false;
            *error = QString::number(e.number()) + QStringLiteral(" - ") + e.description();
        } catch (const std::exception& e) {
            ok = false;
            *error = QString::fromLocal8Bit(e.what());
        }
    });
    m_animacion.stop();
    ui->lblImprimiendo->setVisible(false);
    return ok;
}

void frmVentasPFManager::conectar()
{
    m_control->setPuerto(m_puerto);
    m_control->Comenzar();
    m_control->Operacion36();
}

void frmVentasPFManager::Command4_Click()
{
    if (ui->cboPuntoVta->currentIndex() == -1) {
        ui->fraAcciones->setEnabled(false);
        return;
    }
    const int punto = ui->cboPuntoVta->currentData().toInt();
    int baudios = 0, maxChar = 0, copias = 0, tamano = 0;
    QString salida, form, factura;
    clsAppWebServicesAFIP().getPropiedadesByPuntoId(punto, m_puerto, baudios, maxChar, salida, copias, form, tamano, m_marca,
                                                    factura);
    m_baudios = baudios;
    if (m_marca == 2 || m_marca == 3) {
        m_control = crearHasarControl();
        QString error;
        if (!paso([this] {
                conectar();
                m_control->Finalizar();
            }, &error)) {
            paso([this] { m_control->Finalizar(); }, &error);
            MsgBox(QStringLiteral("Error Impresora: ") + error, vbCritical, QStringLiteral("Error"));
            return;
        }
    }
    ui->fraAcciones->setEnabled(true);
}

void frmVentasPFManager::Command1_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboTipoCierre, QStringLiteral("tipo de cierre"))) return;
    if (m_marca == 2 || m_marca == 3) {
        reporteZHasar();
    } else if (m_marca == 1) {
        setValorCampos(QStringLiteral("Z"));
        // "Cambio de Cajero" takes a partial (X) closing, as on the Hasar printers.
        const QString tipo = ui->cboTipoCierre->currentData().toInt() == 2 ? QStringLiteral("X") : QStringLiteral("Z");
        const QString imprimir = ui->Check1->isChecked() ? QStringLiteral("P") : QString();
        pedidoEpson([&](EpsonPrinter& pf) { return pf.CloseJournal(tipo, imprimir); });
    }
}

// The day's closing on the point of sale's printer: a Z closing, or an X closing for a cashier
// change. Each step that fails asks to retry it; Cancel ends the connection and the closing.
void frmVentasPFManager::reporteZHasar()
{
    if (!m_control) m_control = crearHasarControl();
    const bool cajero = ui->cboTipoCierre->currentData().toInt() == 2;
    const std::function<void()> pasos[] = {
        [this] { conectar(); },
        [this, cajero] { cajero ? m_control->ReporteX() : m_control->ReporteZ(); },
        [this] { m_control->Finalizar(); },
    };
    for (const auto& p : pasos) {
        QString error;
        while (!paso(p, &error)) {
            if (MsgBox(QStringLiteral("Error Impresora:") + error, vbRetryCancel, QStringLiteral("Errores")) != vbRetry) {
                paso([this] { m_control->Finalizar(); }, &error);
                return;
            }
        }
    }
}

void frmVentasPFManager::Command2_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboTipoEstados, QStringLiteral("TIPO INFORME"))) return;
    const int dato = ui->cboTipoEstados->currentData().toInt();
    const QString letra = dato >= 1 && dato <= 6 ? QString(QLatin1Char(kLetras[dato - 1])) : QString();
    if (m_marca == 2 || m_marca == 3) {
        setValorCamposHasar(letra);
        setRtaPfHasar(letra);
    } else if (m_marca == 1) {
        initFields();
        setValorCampos(letra);
        pedidoEpson([&](EpsonPrinter& pf) { return pf.Status(letra); });
    }
}

void frmVentasPFManager::pedidoEpson(const std::function<bool(EpsonPrinter&)>& pedido)
{
    std::unique_ptr<EpsonPrinter> pf = makeEpsonPrinter();
    pf->setPortNumber(m_puerto);
    pf->setBaudRate(m_baudios);
    QStringList valores;
    QString error;
    const bool ok = paso([&] {
        if (!pedido(*pf)) throw EpsonError(EpsonError::Refused, QStringLiteral("La impresora fiscal no aceptó el pedido"));
        for (int i = 3; i <= 19; ++i) valores << pf->AnswerField(i);
    }, &error);
    pf.reset();  // the port closes with the printer object, within the button's action
    if (!ok) {
        MsgBox(QStringLiteral("Error Impresora: ") + error, vbCritical, QStringLiteral("Error"));
        return;
    }
    for (int i = 3; i <= 19; ++i) valor(i)->setText(valores[i - 3]);
}

// Values of status N from the point of sale's printer; the other letters only open and end the
// connection.
void frmVentasPFManager::setRtaPfHasar(const QString& letra)
{
    if (!m_control) m_control = crearHasarControl();
    struct Valores {
        long a = 0;
        QString bc, estado;
        QDateTime fecha;
        int modelo = 0;
        bool fiscal = false, mecanico = false, papel = false;
    } v;
    const bool leer = letra == QLatin1String("N");
    QString error;
    const bool ok = paso([&] {
        conectar();
        if (leer) {
            v.a = m_control->UltimoDocumentoFiscalA();
            v.bc = m_control->CampoRespuesta(3);
            v.fecha = m_control->FechaHoraFiscal();
            v.modelo = m_control->Modelo();
            v.estado = m_control->DescripcionStatusFiscal();
            v.fiscal = m_control->HuboErrorFiscal();
            v.mecanico = m_control->HuboErrorMecanico();
            v.papel = m_control->HuboFaltaPapel();
        }
        m_control->Finalizar();
    }, &error);
    if (!ok) {
        paso([this] { m_control->Finalizar(); }, &error);
        MsgBox(QStringLiteral("Error Impresora: ") + error, vbCritical, QStringLiteral("Error"));
        return;
    }
    if (!leer) return;
    valor(3)->setText(QStringLiteral("DOC Fiscal A: ") + QString::number(v.a) + QStringLiteral(" | DOC Fiscal BC: ") + v.bc);
    valor(4)->setText(v.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    valor(5)->setText(QString::number(v.modelo));
    valor(7)->setText(v.estado);
    valor(8)->setText(booleano(v.fiscal));
    valor(9)->setText(booleano(v.mecanico));
    valor(10)->setText(booleano(v.papel));
}

} // namespace qv
