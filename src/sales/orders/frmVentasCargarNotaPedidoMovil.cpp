/*
 * Imports a folder of XML order files from mobile devices, one order text per file. The first show
 * reads the folder from a parameter, and cmdImport_Click then walks the files listed in File1.
 * importarArchivo checks and stores each one, returning the line to show and telling through mover
 * whether the file may leave the folder. Files that may are copied to "procesados" and then
 * deleted from the source, rejected ones included.
 */
#include "sales/orders/frmVentasCargarNotaPedidoMovil.h"
#include "ui_frmVentasCargarNotaPedidoMovil.h"

#include "core/WindowRegistry.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Recordset.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "reports/FolderLists.h"
#include "sales/orders/MobileOrderFile.h"
#include "sales/orders/clsAppVentasNotaPedido.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv {

namespace {
const QString kError = QStringLiteral("Error al procesar el archivo: ");
}

frmVentasCargarNotaPedidoMovil::frmVentasCargarNotaPedidoMovil(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasCargarNotaPedidoMovil>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    m_lists = new FolderLists(ui->Drive1, ui->Dir1, ui->File1, this);
    m_lists->setPattern(QStringLiteral("*.xml"));
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImport_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasCargarNotaPedidoMovil::~frmVentasCargarNotaPedidoMovil() = default;

void frmVentasCargarNotaPedidoMovil::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The flag keeps a later show from resetting the folder the user has chosen.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarNotaPedidoMovil::initForm()
{
    applyUserSkin(this);
    m_pedido = std::make_unique<clsAppVentasNotaPedido>();
    const QVariant v = MainFunctions().getValorParametro(QStringLiteral("PATH_IMPORT_XML_MOBILE"));
    vPathFile = v.isNull() ? QString() : v.toString().trimmed();
    m_lists->setPattern(QStringLiteral("*.xml"));
    // A missing parameter and a folder that cannot be opened end the same way: the lists start at
    // the home folder and the user is told to choose.
    if (vPathFile.isEmpty() || !m_lists->setFolder(vPathFile)) {
        m_lists->setFolder(QDir::homePath());
        MsgBox(QStringLiteral("No se encuentra la carpeta de pedidos del dispositivo móvil (%1); elija la carpeta "
                              "de los archivos.")
                   .arg(vPathFile),
               vbExclamation);
    }
}

QString frmVentasCargarNotaPedidoMovil::ArchivoLeer(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return mobile::fileText(f.readAll());
}

// Returns the text for the result list, either an error or the answer of m_pedido. The checks run
// from the name to the customer, the size and the content, so a bad file is turned away before
// anything is stored.
QString frmVentasCargarNotaPedidoMovil::importarArchivo(const QString& folder, const QString& name, bool& mover)
{
    // True by default, so a file rejected for its name, customer, size or content still leaves the
    // folder and is not tried again at the next import.
    mover = true;
    // The customer number is the part of the name before the underscore: "125_pedido.xml" belongs
    // to customer 125.
    const int cliente = mobile::customerFromName(name);
    if (cliente <= 0) return kError + name + QStringLiteral(" (el nombre no empieza con el número de cliente y \"_\")");
    if (CallProcedureRecordset(QStringLiteral("getClientesByID"), {QString::number(cliente)}).RecordCount() == 0)
        return kError + name + QStringLiteral(" (el cliente %1 no existe)").arg(cliente);
    QFile f(QDir(folder).filePath(name));
    if (f.size() > mobile::kMaxFileBytes) return kError + name + QStringLiteral(" (archivo demasiado grande)");
    if (!f.open(QIODevice::ReadOnly)) {
        // Left in its folder: it may be readable later.
        mover = false;
        return kError + name + QStringLiteral(" (no se puede leer: %1)").arg(f.errorString());
    }
    // The read stops one byte past the limit, so memory use stays bounded even if the file has
    // grown since its size was tested.
    const QByteArray bytes = f.read(mobile::kMaxFileBytes + 1);
    f.close();
    // checkXml answers with the reason for a refusal, and an empty text lets the file through.
    const QString motivo = mobile::checkXml(bytes);
    if (!motivo.isEmpty()) return kError + name + QStringLiteral(" (") + motivo + QStringLiteral(")");
    return m_pedido->addPedidoMovil(mobile::fileText(bytes), name, cliente);
}

void frmVentasCargarNotaPedidoMovil::cmdImport_Click()
{
    const QString destino = programPath(QStringLiteral("procesados"));
    // The target folder is created before any order is stored. Without it, imported files would
    // stay in the source folder and be offered again.
    if (!QDir().mkpath(destino)) {
        MsgBox(QStringLiteral("No se puede crear la carpeta %1").arg(destino), vbCritical);
        return;
    }
    const QString folder = m_lists->folder();
    QStringList files;
    // The names are copied first, so the loop does not depend on the list widget while files are
    // being moved.
    for (int i = 0; i < ui->File1->count(); ++i) files << ui->File1->item(i)->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& name : files) {
        bool mover = true;
        QString linea;
        // Each file has its own try block, so one failure becomes a line in the list and the
        // remaining files are still imported.
        try {
            linea = importarArchivo(folder, name, mover);
        } catch (const DbError& e) {
            linea = kError + name;
            // Left in its folder to import it again: the order it may have stored is not doubled.
            if (isConnectionLost(e.number())) {
                mover = false;
                linea += QStringLiteral(" (se perdió la conexión con la base de datos: vuelva a importarlo)");
            }
        } catch (...) {
            // mover is left as importarArchivo set it, so a file that fails in this way is moved
            // like a rejected one.
            linea = kError + name;
        }
        if (mover) {
            const QString origen = QDir(folder).filePath(name);
            // If "a.xml" is already there the copy is named "a.xml.1", and if that exists too,
            // "a.xml.2".
            QString copia = QDir(destino).filePath(name);
            // A file of the same name processed before is kept; the new one gets a suffix.
            for (int n = 1; QFileInfo::exists(copia); ++n)
                copia = QDir(destino).filePath(QStringLiteral("%1.%2").arg(name).arg(n));
            // The source is deleted only after the copy succeeded, so a failure at either step
            // leaves the original in place and adds a remark to its line.
            if (!QFile::copy(origen, copia))
                linea += QStringLiteral(" - no se pudo mover a procesados");
            else if (!QFile::remove(origen))
                linea += QStringLiteral(" - no se pudo borrar de la carpeta de origen");
        }
        ui->lstCargados->addItem(linea);
    }
    // Reached once for the whole run, because exceptions from importing a file are caught inside
    // the loop.
    QApplication::restoreOverrideCursor();
    MsgBox(QStringLiteral("Pedidos Procesados"), vbOKOnly);
    // The folder is set again because the files moved above are no longer in it.
    m_lists->setFolder(folder);
}

} // namespace qv
