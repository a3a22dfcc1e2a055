#include "sales/orders/web/frmVentasImportarPedidosWeb.h"
#include "ui_frmVentasImportarPedidosWeb.h"

#include "core/AppPaths.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modFunciones.h"
#include "core/ProgressDialog.h"
#include "sales/orders/web/WebQuotationRequest.h"
#include "core/WebQuotePeers.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace qv {

namespace {

QString parametro(const char* name)
{
    const QVariant v = MainFunctions().getValorParametro(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant campo(const Recordset& rs, int row, const char* name)
{
    const int c = rs.fieldIndex(QString::fromLatin1(name));
    return c < 0 ? QVariant() : rs.at(row, c);
}

QString enCarpeta(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

// The file names of a local folder, as the folder lists them.
QStringList archivos(const QString& folder)
{
    if (folder.isEmpty()) return {};
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

frmVentasImportarPedidosWeb::frmVentasImportarPedidosWeb(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasImportarPedidosWeb>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->TabStrip1->addTab(QStringLiteral("Download de Pedidos"));
    ui->TabStrip1->addTab(QStringLiteral("Enviar Cotizaciones"));
    // Kept without an action, as the window has always had it: nothing to archive beyond
    // "Procesados".
    ui->cmdArchivar->setEnabled(false);
    connect(ui->TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) { mostrarTab(i); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->Command7, &QPushButton::clicked, this, [this] { runGuarded([this] { Command7_Click(); }); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { runGuarded([this] { Command6_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { Command3_Click(); }); });
    connect(ui->cmdProcesar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdProcesar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    setConectado(false);
}

frmVentasImportarPedidosWeb::~frmVentasImportarPedidosWeb()
{
    if (m_ftp) m_ftp->close();
}

void frmVentasImportarPedidosWeb::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasImportarPedidosWeb::closeEvent(QCloseEvent* e)
{
    // Not while a transfer runs: it ends first.
    if (ProgressDialog::isBusy(this)) {
        e->ignore();
        return;
    }
    if (m_ftp) m_ftp->close();
    QWidget::closeEvent(e);
}

void frmVentasImportarPedidosWeb::initForm()
{
    applyUserSkin(this);
    strPathProcesar = parametro("PATH_COTIZACIONES_WEB_PROCESAR");
    strPathProcesadas = parametro("PATH_COTIZACIONES_WEB_PROCEDAS");
    strPathProcesarServer = parametro("PATH_COTIZACIONES_WEB_PROCESAR_WEB");
    strPathProcesadasServer = parametro("PATH_COTIZACIONES_WEB_PROCESADAS_WEB");
    const QString ini = programPath(QStringLiteral("Quelvorant.ini"));
    const QString host = ReadIniValue(ini, QStringLiteral("FTP"), QStringLiteral("SERVIDOR"), QString());
    m_ftp = std::make_unique<WebQuoteFtp>(host, ReadIniValue(ini, QStringLiteral("FTP"), QStringLiteral("CA"), QString()));
    ui->lbServidor->setText(host);
    ui->lbPath->setText(strPathProcesarServer);
    mostrarTab(0);
    setConectado(false);

    // The two local folders must exist before anything is fetched into them.
    const QList<std::pair<QString, QString>> locales = {{strPathProcesar, QStringLiteral("PATH_COTIZACIONES_WEB_PROCESAR")},
                                                        {strPathProcesadas, QStringLiteral("PATH_COTIZACIONES_WEB_PROCEDAS")}};
    for (const auto& [folder, name] : locales) {
        if (folder.isEmpty())
            MsgBox(QStringLiteral("No está configurada la carpeta de cotizaciones web (parámetro %1).").arg(name), vbExclamation);
        else if (!QDir().mkpath(folder))
            MsgBox(QStringLiteral("No se puede crear la carpeta %1 (parámetro %2).").arg(folder, name), vbExclamation);
    }
    actualizarListas();
}

void frmVentasImportarPedidosWeb::mostrarTab(int index)
{
    if (index < 0) return;
    ui->TabStrip1->setCurrentIndex(index);
    ui->frmDownload->setVisible(index == 0);
    ui->frmEnviar->setVisible(index == 1);
}

void frmVentasImportarPedidosWeb::setConectado(bool conectado)
{
    ui->Command1->setEnabled(!conectado);
    ui->Command7->setEnabled(conectado);
    ui->Command6->setEnabled(conectado);
}

void frmVentasImportarPedidosWeb::setCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void frmVentasImportarPedidosWeb::setCursorNormal()
{
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmVentasImportarPedidosWeb::actualizarListas()
{
    ui->lstEnviar->clear();
    ui->lstEnviar->addItems(archivos(strPathProcesar));
    ui->lstEnviado->clear();
    ui->lstEnviado->addItems(archivos(strPathProcesadas));
}

void frmVentasImportarPedidosWeb::Command1_Click()
{
    if (!m_ftp) return;
    ProgressDialog progreso(this, QStringLiteral("Conectando con el servidor FTP..."));
    if (!progreso.isActive()) return;
    const QString usuario = parametro("STR_USER_FTP");
    QString clave = parametro("STR_PASS_FTP");
    ui->lbUsuario->setText(usuario);
    bool abierta = false;
    progreso.run([&] { abierta = m_ftp->open(usuario, clave); });
    clave.fill(QLatin1Char(' '));
    clave.clear();
    if (abierta) {
        ui->Estado->setText(QStringLiteral("Conectado..."));
        m_ftp->setCurrentDirectory(strPathProcesarServer);
        ui->Estado->setText(QStringLiteral("Listando.."));
        listarArchivosFTP(progreso);
        ui->Estado->setText(QStringLiteral("Conectado.."));
        setConectado(true);
    }
}

void frmVentasImportarPedidosWeb::listarArchivosFTP(ProgressDialog& progreso)
{
    progreso.setCaption(QStringLiteral("Listando las cotizaciones del servidor..."));
    bool ok = false;
    QStringList nombres;
    progreso.run([&] { nombres = m_ftp->list(&ok); });
    ui->ProgressBar1->setValue(0);
    for (int i = 0; i < nombres.size(); ++i) {
        ui->lv->addItem(nombres.at(i));
        ui->ProgressBar1->setValue(100 * (i + 1) / nombres.size());
        ui->Estado->setText(QStringLiteral("Listando.. ") + QString::number(ui->ProgressBar1->value()) + QStringLiteral(" %"));
    }
}

void frmVentasImportarPedidosWeb::Command6_Click()
{
    if (!m_ftp || !m_ftp->isOpen()) return;
    const int total = ui->lv->count();
    // Each file is whole once downloaded: the user may stop between two of them.
    ProgressDialog progreso(this, QStringLiteral("Descargando cotizaciones..."), total, ProgressDialog::Cancelable);
    if (!progreso.isActive()) return;
    ui->ProgressBar1->setValue(0);
    for (int i = 0; i < total && i < ui->lv->count(); ++i) {
        ui->lv->setCurrentRow(i);
        const QString name = ui->lv->item(i)->text();
        if (!progreso.step(i, name)) break;
        const QString local = enCarpeta(strPathProcesar, name);
        bool bajado = false;
        QString error;
        progreso.run([&] {
            bajado = !strPathProcesar.isEmpty() && m_ftp->getFile(name, local);
            if (!bajado) {
                error = strPathProcesar.isEmpty()
                            ? QStringLiteral("No está configurada la carpeta de cotizaciones web (parámetro "
                                             "PATH_COTIZACIONES_WEB_PROCESAR).")
                            : m_ftp->lastError();
                return;
            }
            // The server keeps a copy among its processed requests; neither step is reported.
            m_ftp->deleteFile(strPathProcesarServer + name);
            m_ftp->putFile(local, strPathProcesadasServer + name);
        });
        if (!bajado) {
            MsgBox(error, vbOKOnly);
            continue;
        }
        ui->lstDescargadas->addItem(name);
        ui->lstEnviar->addItem(name);
        ui->ProgressBar1->setValue(100 * (i + 1) / total);
        ui->Estado->setText(QStringLiteral("Descargando.. ") + QString::number(ui->ProgressBar1->value()) + QStringLiteral(" %"));
    }
}

void frmVentasImportarPedidosWeb::Command7_Click()
{
    if (m_ftp) m_ftp->close();
    ui->lv->clear();
    ui->Estado->setText(QStringLiteral("Desconectado.."));
    setConectado(false);
}

bool frmVentasImportarPedidosWeb::moverArchivo(const QString& desde, const QString& hacia, const QString& name)
{
    const QString origen = enCarpeta(desde, name);
    QString destino = enCarpeta(hacia, name);
    for (int n = 1; QFileInfo::exists(destino); ++n) destino = enCarpeta(hacia, QStringLiteral("%1.%2").arg(name).arg(n));
    if (hacia.isEmpty() || !QFile::rename(origen, destino)) {
        MsgBox(QStringLiteral("No se pudo mover el archivo %1 a %2.").arg(origen, hacia), vbExclamation);
        return false;
    }
    return true;
}

void frmVentasImportarPedidosWeb::Command2_Click()
{
    const QListWidgetItem* it = ui->lstEnviar->currentItem();
    if (!it || !it->isSelected()) return;
    moverArchivo(strPathProcesar, strPathProcesadas, it->text());
    actualizarListas();
}

void frmVentasImportarPedidosWeb::Command3_Click()
{
    const QListWidgetItem* it = ui->lstEnviado->currentItem();
    if (!it || !it->isSelected()) return;
    moverArchivo(strPathProcesadas, strPathProcesar, it->text());
    actualizarListas();
}

QString frmVentasImportarPedidosWeb::generaEncabezadoMensaje(const QString& nombre, const QString&, const QString&)
{
    return webquote::encabezadoMensaje(nombre);
}

QString frmVentasImportarPedidosWeb::generaEncabezadoDetalle() { return webquote::encabezadoDetalle(); }

QString frmVentasImportarPedidosWeb::generaDetalleCotizacion(int intProdId, int intCant, Currency& dblMontoRenglon)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProdId});
    if (rs.RecordCount() == 0) return {};
    const int r = 0;
    const Currency precio = Currency::fromVariant(campo(rs, r, "prdPrecio"));
    dblMontoRenglon += precio * Currency(intCant);
    return webquote::detalleProducto(MainFunctions().getCodProducto(CStr(campo(rs, r, "codigo"))),
                                     CStr(campo(rs, r, "prdNombre")),
                                     CStr(campo(rs, r, "prdCantidad")), intCant, precio);
}

QString frmVentasImportarPedidosWeb::generaPieMensaje()
{
    QList<webquote::CuentaBanco> cuentas;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoDatosCuentasBanco"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto v = [&](const char* c) { return CStr(campo(rs, r, c)); };
        cuentas << webquote::CuentaBanco{v("cueBanco"),  v("cueTitular"),   v("cueTipo"), v("cueNro"),
                                         v("cueCbu"),    v("cueCiudad"),    v("cueProvincia"), v("cuePais")};
    }
    return webquote::pieMensaje(parametro("STR_DIR_EMPRESA_PRESUPUESTO"), parametro("STR_CIUDAD_EMPRESA_PRESUPUESTO"), cuentas);
}

void frmVentasImportarPedidosWeb::cmdProcesar_Click()
{
    const QListWidgetItem* it = ui->lstEnviar->currentItem();
    if (!it || !it->isSelected()) {
        MsgBox(QStringLiteral("Debe seleccionar un pedido a generar"), vbInformation);
        return;
    }
    const QString name = it->text();
    setCursorEspera();
    QFile f(enCarpeta(strPathProcesar, name));
    webquote::Request req;
    QString motivo;
    if (!f.open(QIODevice::ReadOnly))
        motivo = QStringLiteral("No se puede leer %1: %2").arg(f.fileName(), f.errorString());
    else if (f.size() > webquote::kMaxRequestBytes)
        motivo = QStringLiteral("El pedido supera el tamaño admitido (1 MB).");
    else
        webquote::parseRequest(f.read(webquote::kMaxRequestBytes + 1), &req, &motivo);
    f.close();
    if (!motivo.isEmpty()) {
        setCursorNormal();
        MsgBox(motivo, vbOKOnly);
        return;
    }

    QString tabla = webquote::encabezadoTabla();
    Currency total;
    for (const auto& p : req.productos) tabla += generaDetalleCotizacion(p.productId, p.cantidad, total);
    tabla += webquote::lineaTotal(total);
    const QString cotizacion = generaEncabezadoDetalle() + tabla + generaPieMensaje();
    const QString encabezado = generaEncabezadoMensaje(req.nombre, req.ciudad, req.comentario);

    boolMailEnviado = false;
    setCursorNormal();
    WindowRegistry::instance().open(QStringLiteral("frmVistaPreviaEnvioCotizacionWeb"), false,
                                    {{"strEmail", req.email},
                                     {"strDestinatario", req.nombre},
                                     {"strConsulta", req.comentario},
                                     {"strCotizacion", cotizacion},
                                     {"strMensajeEncabezado", encabezado},
                                     {"frmOrigen", QVariant::fromValue<QObject*>(this)}},
                                    WindowRegistry::Show::Modal);
    if (boolMailEnviado) moverArchivo(strPathProcesar, strPathProcesadas, name);
    actualizarListas();
}

} // namespace qv
