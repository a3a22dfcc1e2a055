#include "tools/frmHerrExportarModuloWeb.h"
#include "ui_frmHerrExportarModuloWeb.h"

#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WaitCursor.h"
#include "core/WebQuotePeers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modFunciones.h"
#include "products/clsAppStockProducto.h"
#include "reports/ReportRuntime.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <exception>

namespace qv {

namespace {

// Runs `work` on a worker thread while the window keeps repainting (no user input meanwhile);
// what it throws is thrown here.
void enSegundoPlano(const std::function<void()>& work)
{
    std::exception_ptr fallo;
    QEventLoop loop;
    QThread* t = QThread::create([&] {
        try {
            work();
        } catch (...) {
            fallo = std::current_exception();
        }
    });
    QObject::connect(t, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    t->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    t->wait();
    delete t;
    if (fallo) std::rethrow_exception(fallo);
}

void pendientes() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Runs a program with an argument list (no shell) on the calling thread; throws naming the step
// when it cannot start or ends with an error (its last error lines as the detail).
void ejecutar(const QString& paso, const QString& programa, const QStringList& args)
{
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programa, args);
    if (!p.waitForStarted(30000))
        throw Error(53, QStringLiteral("%1: no se pudo ejecutar el programa \"%2\".").arg(paso, programa));
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString detalle = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (detalle.size() > 400) detalle = detalle.right(400);
        throw Error(5, QStringLiteral("%1: el programa \"%2\" terminó con error (%3). %4")
                           .arg(paso, programa).arg(p.exitCode()).arg(detalle).trimmed());
    }
}

// A 0600 temporary file holding `texto`, removed with the object.
class ArchivoSecreto {
public:
    explicit ArchivoSecreto(const QByteArray& texto)
    {
        if (!m_file.open())
            throw Error(75, QStringLiteral("No se pudo crear un archivo temporal: %1").arg(m_file.errorString()));
        m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (m_file.write(texto) != texto.size() || !m_file.flush())
            throw Error(75, QStringLiteral("No se pudo escribir un archivo temporal."));
        m_file.close();
    }
    QString nombre() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

// The dump tool's option file: the report account, its password and where the server is.
QByteArray opcionesDump(const ConnectionSettingsType& c)
{
    auto q = [](QString v) {
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1Char('"') + v + QLatin1Char('"');
    };
    QString t = QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(q(c.user), q(c.password));
    const QString server = c.server.trimmed();
    if (server.startsWith(QLatin1Char('/'))) t += QStringLiteral("socket=%1\n").arg(q(server));
    else {
        t += QStringLiteral("host=%1\nprotocol=TCP\n").arg(q(server.isEmpty() ? QStringLiteral("localhost") : server));
        if (!c.port.trimmed().isEmpty()) t += QStringLiteral("port=%1\n").arg(c.port.trimmed().toUInt());
    }
    return t.toUtf8();
}

bool sinValor(const QString& v) { return v.trimmed().isEmpty() || v.trimmed() == QLatin1String("0"); }

} // namespace

frmHerrExportarModuloWeb::frmHerrExportarModuloWeb(QWidget* parent)
    : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrExportarModuloWeb>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboCategoria);
    wireComboFilter(ui->cboSubCategoria);
    ui->cboCategoria->installEventFilter(this);
    ui->cboSubCategoria->installEventFilter(this);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cboCategoria, &QComboBox::activated, this, [this] { runGuarded([this] { elegirCategoria(); }); });
    connect(ui->cboSubCategoria, &QComboBox::activated, this, [this] { runGuarded([this] { elegirSubCategoria(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { exportarImagenes(); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { subirImagenes(); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { actualizarDatos(); });
}

frmHerrExportarModuloWeb::~frmHerrExportarModuloWeb() = default;

void frmHerrExportarModuloWeb::initForm()
{
    clsMainFunctions& f = MainFunctions();
    objProducto = std::make_unique<clsAppStockProducto>();
    f.llenacbo(ui->cboCategoria, QStringLiteral("getCategorias"));
    f.llenacbo(ui->cboMarca, QStringLiteral("getMarcas"));
    ui->cboCategoria->setCurrentIndex(-1);
    ui->cboMarca->setCurrentIndex(-1);
    auto par = [&](const char* nombre, bool recortar) {
        const QString v = CStr(f.getValorParametro(QLatin1String(nombre)));
        return recortar ? v.trimmed() : v;
    };
    m.urlWeb = par("STR_URL_WEB", true);
    par("STR_NOMBRE_BASE", true); // the dump reads the database of the connection in use
    par("STR_SERVER", true);
    m.pathWeb = par("STR_PATH_WEB", false).replace(QLatin1Char('\\'), QLatin1Char('/'));
    m.usrSsh = par("STR_USR_SSH", false);
    m.passFtp = par("STR_PASS_FTP", true);
    m.serverFtp = par("STR_SERVER_FTP", false);
    m.userFtp = par("STR_USER_FTP", true);
    m.passSsh = par("STR_PASS_SSH", true);
    m.portSsh = par("STR_PORT_SSH", true);
    m.pathSrvExe = par("STR_PATH_SRV_EXE", true);
    m.pathServerImg = par("STR_PATH_SERVER_IMG", true);
    if (!sinValor(m.pathWeb) && !f.getDirExiste(m.pathWeb)) f.crearDirectorio(m.pathWeb);
    const QString ini = programPath(QStringLiteral("Quelvorant.ini"));
    ftp = std::make_unique<WebQuoteFtp>(m.serverFtp.trimmed(), ReadIniValue(ini, QStringLiteral("FTP"), QStringLiteral("CA"), QString()));
}

void frmHerrExportarModuloWeb::elegirCategoria()
{
    const int cat = MainFunctions().GetCboValor(ui->cboCategoria);
    if (ui->cboCategoria->currentIndex() < 0) return;
    MainFunctions().llenacbo(ui->cboSubCategoria, QStringLiteral("getSubCategorias"), QVariantList{cat});
    ui->cboSubCategoria->setCurrentIndex(-1);
    ui->cboClasificacion->clear();
}

void frmHerrExportarModuloWeb::elegirSubCategoria()
{
    if (ui->cboSubCategoria->currentIndex() < 0) return;
    MainFunctions().llenacbo(ui->cboClasificacion, QStringLiteral("getClasificacion"),
                             QVariantList{MainFunctions().GetCboValor(ui->cboSubCategoria)});
    ui->cboClasificacion->setCurrentIndex(-1);
}

// Leaving a type-ahead box acts as choosing, once the shared filter has matched the typed text.
bool frmHerrExportarModuloWeb::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (o == ui->cboCategoria || o == ui->cboSubCategoria)) {
        const bool categoria = o == ui->cboCategoria;
        QMetaObject::invokeMethod(this, [this, categoria] {
            runGuarded([&] {
                if (!categoria) elegirSubCategoria();
                else if (ui->cboCategoria->currentIndex() >= 0) elegirCategoria();
                else ui->cboSubCategoria->clear();
            });
        }, Qt::QueuedConnection);
    }
    return ToolsDialog::eventFilter(o, e);
}

void frmHerrExportarModuloWeb::closeEvent(QCloseEvent* e)
{
    if (m_ocupado) e->ignore();
    else ToolsDialog::closeEvent(e);
}

void frmHerrExportarModuloWeb::reject()
{
    if (!m_ocupado) ToolsDialog::reject();
}

void frmHerrExportarModuloWeb::ocupado(bool si)
{
    m_ocupado = si;
    ui->cmdSalir->setEnabled(!si);
    ui->Command1->setEnabled(!si);
    ui->Command3->setEnabled(!si);
    ui->Command4->setEnabled(!si);
}

void frmHerrExportarModuloWeb::exportarImagenes()
{
    clsMainFunctions& f = MainFunctions();
    int cat = 0, sub = 0, cla = 0;
    QString descripcion = QStringLiteral("TODOS los productos");
    if (ui->cboCategoria->currentIndex() >= 0) {
        cat = f.GetCboValor(ui->cboCategoria);
        descripcion = ui->cboCategoria->currentText();
        if (ui->cboSubCategoria->currentIndex() >= 0) {
            sub = f.GetCboValor(ui->cboSubCategoria);
            descripcion += QStringLiteral(" - ") + ui->cboSubCategoria->currentText();
            if (ui->cboClasificacion->currentIndex() >= 0) {
                cla = f.GetCboValor(ui->cboClasificacion);
                descripcion += QStringLiteral(" - ") + ui->cboClasificacion->currentText();
            }
        }
    }
    if (MsgBox(QStringLiteral("Desea comenzar el proceso de exportación de ") + descripcion + QStringLiteral("?"),
               vbYesNo + vbQuestion) != vbYes)
        return;
    ui->lstLocal->clear();
    ocupado(true);
    ui->Frame5->setEnabled(false);
    runGuarded([&] {
        if (sinValor(m.pathWeb))
            throw Error(76, QStringLiteral("No está configurada la carpeta de trabajo de la web (parámetro \"STR_PATH_WEB\")."));
        const QString carpeta = QDir(m.pathWeb).filePath(QStringLiteral("IMG"));
        if (!QDir().mkpath(carpeta)) throw Error(76, QStringLiteral("No se pudo crear la carpeta \"%1\".").arg(carpeta));
        QDir d(carpeta);
        for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (!d.remove(n)) throw Error(75, QStringLiteral("No se pudo borrar la imagen anterior \"%1\".").arg(d.filePath(n)));
        const int total = objProducto->getExportarImagenesWebCount(cat, sub, cla, 0, 0);
        if (total <= 0) {
            MsgBox(QStringLiteral("No hay imágenes para actualizar"), vbInformation);
            return;
        }
        ui->lbExportando->setText(QStringLiteral("Exportando... "));
        ui->lbMensaje->setText(QStringLiteral("Exportando... Aguarde unos minutos"));
        const WaitCursor espera;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoFotoAll"), {cat, sub, cla, 0, 0});
        ui->ProgressBar1->setValue(0);
        for (int i = 1; i <= total && !rs.eof(); ++i) {
            ui->lbExportando->setText(QStringLiteral("Exportando: Imagen %1 de %2").arg(i).arg(total));
            const QString nombre = objProducto->exportarImagenesWeb(
                CLng(rs[QStringLiteral("scaSubCategoriaId")]), CLng(rs[QStringLiteral("claClasificacionId")]),
                CLng(rs[QStringLiteral("marMarcaId")]), CLng(rs[QStringLiteral("lnaLineaId")]), carpeta);
            ui->ProgressBar1->setValue(int(double(i) * 100.0 / total));
            if (!nombre.isEmpty()) ui->lstLocal->addItem(nombre);
            pendientes();
            rs.MoveNext();
        }
        ui->lbExportando->setText(QStringLiteral("Finalizada..."));
        ui->lbMensaje->setText(QStringLiteral("Exportanción finalizada"));
    });
    ui->Frame5->setEnabled(true);
    ocupado(false);
}

void frmHerrExportarModuloWeb::conectarFtp()
{
    if (m.serverFtp.trimmed().isEmpty())
        throw Error(5, QStringLiteral("Subida por FTP: no está configurado el servidor (parámetro \"STR_SERVER_FTP\")."));
    bool ok = false;
    enSegundoPlano([&] { ok = ftp->open(m.userFtp, m.passFtp); });
    if (!ok) throw Error(5, QStringLiteral("Subida por FTP: no se pudo conectar a %1. %2").arg(ftp->host(), ftp->lastError()));
}

void frmHerrExportarModuloWeb::subir(const QString& local, const QString& remoto)
{
    bool ok = false;
    enSegundoPlano([&] { ok = ftp->putFile(local, remoto); });
    if (!ok) throw Error(5, QStringLiteral("Subida por FTP de \"%1\": %2").arg(QFileInfo(local).fileName(), ftp->lastError()));
}

void frmHerrExportarModuloWeb::subirImagenes()
{
    if (MsgBox(QStringLiteral("Desea comenzar el proceso de actualización?"), vbYesNo + vbQuestion) != vbYes) return;
    ui->lbMensaje->setText(QStringLiteral("Preparando para actualizar..."));
    ocupado(true);
    runGuarded([&] {
        conectarFtp();
        ui->lbMensaje->setText(QStringLiteral("Conectado..."));
        ui->ProgressBar1->setValue(0);
        const QString carpeta = QDir(m.pathWeb).filePath(QStringLiteral("IMG"));
        const int n = ui->lstLocal->count();
        for (int k = 1; k <= n; ++k) {
            const QString nombre = ui->lstLocal->item(k - 1)->text();
            ui->lbExportando->setText(QStringLiteral("Actualizando imagen %1 de %2").arg(k).arg(n));
            ui->lstLocal->setCurrentRow(k - 1);
            ui->lbMensaje->setText(QStringLiteral("Subiendo archivo ") + nombre + QStringLiteral(" ..."));
            subir(QDir(carpeta).filePath(nombre), m.pathServerImg + QLatin1Char('/') + nombre);
            ui->ProgressBar1->setValue(int(double(k) * 100.0 / n));
            ui->lstRemoto->addItem(nombre);
            pendientes();
        }
        ui->lbExportando->setText(QStringLiteral("Actualizacion Finalizada"));
        ui->lbMensaje->setText(QStringLiteral("Actualizacion Finalizada"));
    });
    ftp->close();
    ocupado(false);
}

void frmHerrExportarModuloWeb::fila(const QString& clave, const QString& texto)
{
    QTreeWidget* l = ui->lsMensajes;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->data(0, Qt::UserRole).toString() == clave) {
            l->topLevelItem(i)->setText(0, texto);
            pendientes();
            return;
        }
    auto* it = new QTreeWidgetItem(l, QStringList{texto});
    it->setData(0, Qt::UserRole, clave);
    pendientes();
}

void frmHerrExportarModuloWeb::dump(const QString& archivo, const QStringList& tablas, const QString& where)
{
    if (sinValor(m.pathWeb))
        throw Error(76, QStringLiteral("No está configurada la carpeta de trabajo de la web (parámetro \"STR_PATH_WEB\")."));
    if (!QDir().mkpath(m.pathWeb)) throw Error(76, QStringLiteral("No se pudo crear la carpeta \"%1\".").arg(m.pathWeb));
    const QString paso = QStringLiteral("Copia de datos \"%1\"").arg(archivo);
    const QString destino = QDir(m.pathWeb).filePath(archivo);
    const ConnectionSettingsType c = reports::reportConnectionSettings();
    QTemporaryFile parcial(destino + QStringLiteral(".XXXXXX"));
    if (!parcial.open()) throw Error(75, QStringLiteral("%1: no se pudo escribir en \"%2\".").arg(paso, m.pathWeb));
    parcial.close();
    enSegundoPlano([&] {
        const ArchivoSecreto opciones(opcionesDump(c));
        QStringList args{QStringLiteral("--defaults-extra-file=") + opciones.nombre(), QStringLiteral("--single-transaction"),
                         QStringLiteral("--skip-triggers"), QStringLiteral("--no-tablespaces"),
                         QStringLiteral("--result-file=") + parcial.fileName()};
        if (!where.isEmpty()) args << QStringLiteral("--where=") + where;
        args << QStringLiteral("--") << c.database;
        args += tablas;
        ejecutar(paso, QStringLiteral("mariadb-dump"), args);
    });
    // The shop's server may be older: the dump's "sandbox mode" first line goes.
    QFile in(parcial.fileName());
    if (!in.open(QIODevice::ReadOnly)) throw Error(75, QStringLiteral("%1: no se pudo leer el resultado.").arg(paso));
    QByteArray bytes = in.readAll();
    in.close();
    if (bytes.left(bytes.indexOf('\n')).contains("sandbox mode")) bytes.remove(0, bytes.indexOf('\n') + 1);
    QSaveFile out(destino);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw Error(75, QStringLiteral("%1: no se pudo escribir \"%2\".").arg(paso, destino));
}

void frmHerrExportarModuloWeb::ssh(const QString& script)
{
    const QString paso = QStringLiteral("Ejecución de \"%1\" en el servidor").arg(script);
    const QString ini = programPath(QStringLiteral("Quelvorant.ini"));
    const QString conocidos = ReadIniValue(ini, QStringLiteral("SSH"), QStringLiteral("CONOCIDOS"), QString()).trimmed();
    const QString identidad = ReadIniValue(ini, QStringLiteral("SSH"), QStringLiteral("IDENTIDAD"), QString()).trimmed();
    if (conocidos.isEmpty() || !QFileInfo(conocidos).isFile())
        throw Error(5, QStringLiteral("%1: falta el archivo de claves de servidores conocidos (Quelvorant.ini, [SSH] CONOCIDOS).").arg(paso));
    // "host" or "host:port" (the FTP port does not apply to SSH).
    QString host = m.serverFtp.trimmed();
    const int dos = host.lastIndexOf(QLatin1Char(':'));
    if (dos > 0 && host.indexOf(QLatin1Char(':')) == dos) host = host.left(dos);
    if (host.isEmpty() || host.startsWith(QLatin1Char('-')) || sinValor(m.usrSsh))
        throw Error(5, QStringLiteral("%1: no está configurado el servidor o la cuenta SSH (parámetros \"STR_SERVER_FTP\", \"STR_USR_SSH\").").arg(paso));
    QStringList args{QStringLiteral("-F"), QStringLiteral("/dev/null"),
                     QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=yes"),
                     QStringLiteral("-o"), QStringLiteral("UserKnownHostsFile=") + conocidos,
                     QStringLiteral("-o"), QStringLiteral("GlobalKnownHostsFile=/dev/null"),
                     QStringLiteral("-o"), QStringLiteral("ConnectTimeout=30"),
                     QStringLiteral("-l"), m.usrSsh};
    const int puerto = m.portSsh.toInt();
    if (puerto > 0) args << QStringLiteral("-p") << QString::number(puerto);
    const bool conClave = identidad.isEmpty() && !sinValor(m.passSsh);
    if (!identidad.isEmpty()) args << QStringLiteral("-i") << identidad << QStringLiteral("-o") << QStringLiteral("IdentitiesOnly=yes");
    args << QStringLiteral("-o") << (conClave ? QStringLiteral("BatchMode=no") : QStringLiteral("BatchMode=yes"));
    if (conClave) args << QStringLiteral("-o") << QStringLiteral("NumberOfPasswordPrompts=1");
    args << QStringLiteral("--") << host << m.pathSrvExe + script;
    enSegundoPlano([&] {
        if (!conClave) {
            ejecutar(paso, QStringLiteral("ssh"), args);
            return;
        }
        // The password reaches the tool through a 0600 file, never the command line.
        const ArchivoSecreto clave(m.passSsh.toUtf8() + '\n');
        ejecutar(paso, QStringLiteral("sshpass"), QStringList{QStringLiteral("-f"), clave.nombre(), QStringLiteral("ssh")} + args);
    });
}

bool frmHerrExportarModuloWeb::actualizarItem(int item, const QString& clave)
{
    const QString exe = QStringLiteral("/exe/");
    switch (item) {
    case 0:
        fila(clave, QStringLiteral("Actualizando productos... por favor no interrumpa el proceso"));
        dump(QStringLiteral("vel_productos.sql"), {QStringLiteral("vel_productos")});
        fila(clave, QStringLiteral("Subiendo productos ..."));
        conectarFtp();
        subir(QDir(m.pathWeb).filePath(QStringLiteral("vel_productos.sql")), exe + QStringLiteral("vel_productos.sql"));
        fila(clave, QStringLiteral("Actualizando productos... por favor no interrumpa el proceso"));
        ssh(QStringLiteral("actualiza_productos.sh"));
        fila(clave, QStringLiteral("Productos actualizados"));
        return true;
    case 1:
        fila(clave, QStringLiteral("Actualizando vendedores... función no disponible"));
        return true;
    case 2:
        fila(clave, QStringLiteral("Actualizando Datos... por favor no interrumpa el proceso"));
        dump(QStringLiteral("vel_categoria.sql"), {QStringLiteral("vel_categoria")}, QStringLiteral("catServicio = 1"));
        dump(QStringLiteral("vel_datos.sql"), {QStringLiteral("vel_subcategoria"), QStringLiteral("vel_clasificacion"),
                                               QStringLiteral("vel_marcas"), QStringLiteral("vel_linea"), QStringLiteral("vel_catalogo")});
        fila(clave, QStringLiteral("Subiendo datos ..."));
        conectarFtp();
        subir(QDir(m.pathWeb).filePath(QStringLiteral("vel_categoria.sql")), exe + QStringLiteral("vel_categoria.sql"));
        subir(QDir(m.pathWeb).filePath(QStringLiteral("vel_datos.sql")), exe + QStringLiteral("vel_datos.sql"));
        ssh(QStringLiteral("actualiza_datos.sh"));
        fila(clave, QStringLiteral("Datos actualizados ..."));
        return true;
    case 3:
        fila(clave, QStringLiteral("Actualizando cuentas corrientes... función no disponible"));
        return true;
    case 4:
        fila(clave, QStringLiteral("Actualizando ofertas... función no disponible"));
        return true;
    }
    return false;
}

void frmHerrExportarModuloWeb::actualizarDatos()
{
    ocupado(true);
    runGuarded([&] {
        // The shop's service must answer before anything runs.
        const QUrl url(m.urlWeb);
        bool alcanzable = false;
        if (url.isValid() && !url.host().isEmpty()) {
            const int puerto = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
            enSegundoPlano([&] {
                QTcpSocket s;
                s.connectToHost(url.host(), quint16(puerto));
                alcanzable = s.waitForConnected(10000);
            });
        }
        if (!alcanzable) {
            MsgBox(QStringLiteral("No se puede acceder a los servicios de Electricidad Tolda SRL. Verifique su conexión a Internet"),
                   vbInformation);
            return;
        }
        ui->lsMensajes->clear();
        static const char* const claves[] = {"1-A", "1-B", "1-C", "1-H", "1-I"};
        for (int i = 0; i < ui->lstActualizar->count() && i < 5; ++i) {
            if (!ui->lstActualizar->item(i)->isSelected()) continue;
            const QString clave = QLatin1String(claves[i]);
            try {
                actualizarItem(i, clave);
            } catch (const Error& e) {
                // The step that failed is named; what depended on it did not run.
                fila(clave, QStringLiteral("Error: ") + e.description());
                ftp->close();
                showError(e.number(), e.description());
            }
        }
        ftp->close();
    });
    ocupado(false);
}

} // namespace qv
