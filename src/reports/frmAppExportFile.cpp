/*
 * Fills a grid with one of four exports and writes that grid to a file the user names. The opener
 * sets vExport before the first show, when load() runs its single time. Saving borrows the
 * frmAppFileSave dialog through the window registry, reads the name and path back as properties
 * and passes the path to clsAppExport. m_saved links saving and leaving: it decides whether
 * reject() still has something to report.
 */
#include "reports/frmAppExportFile.h"
#include "ui_frmAppExportFile.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QShowEvent>

namespace qv {

frmAppExportFile::frmAppExportFile(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAppExportFile>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    // Closing a visible QDialog goes through reject(), so this button gives the same notice as
    // Escape.
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppExportFile::~frmAppExportFile() = default;

void frmAppExportFile::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { load(); });
}

void frmAppExportFile::load()
{
    applyUserSkin(this);
    objExport = std::make_unique<clsAppExport>();
    switch (vExport) {
    case 1: objExport->regimenCompra(ui->dg); break;
    case 2: objExport->regimenCompraDetalle(ui->dg); break;
    case 3: objExport->regimenVenta(ui->dg); break;
    case 4: objExport->regimenVentaDetalle(ui->dg); break;
    // A vExport outside 1 to 4 leaves the grid as it was set up.
    default: break;
    }
}

void frmAppExportFile::cmdGuardar_Click()
{
    WindowRegistry& reg = WindowRegistry::instance();
    // The guarded pointer turns null if the dialog is destroyed while it is shown; the reads below
    // then give empty strings and the delete does nothing.
    QPointer<QWidget> dlg = reg.create(QStringLiteral("frmAppFileSave"));
    if (!dlg) return;
    reg.show(dlg, WindowRegistry::Show::Modal);
    const QString name = dlg ? dlg->property("vfilename").toString() : QString();
    const QString path = dlg ? dlg->property("vPathFile").toString() : QString();
    delete dlg.data();
    // Leaving the save dialog without a name ends here too, since its vfilename is then still
    // empty.
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Ingrese un nombre de archivo válido"), vbCritical);
        return;
    }
    // load() creates the exporter, but it runs guarded and may have stopped before reaching that
    // step.
    if (!objExport) objExport = std::make_unique<clsAppExport>();
    QString error;
    if (!objExport->exportFile(ui->dg, path, &error)) {
        MsgBox(QStringLiteral("No se pudo generar el archivo %1: %2").arg(path, error), vbCritical);
        return;
    }
    // Set only after a successful write, so a failed attempt still counts as unsaved when the user
    // leaves.
    m_saved = true;
    // What was written, and where: the clerk sends this file to the agency.
    const int lines = ui->dg->model() ? ui->dg->model()->rowCount() : 0;
    MsgBox(QStringLiteral("Archivo generado correctamente\r%1: %2 %3")
               .arg(path)
               .arg(lines)
               .arg(lines == 1 ? QStringLiteral("línea") : QStringLiteral("líneas")),
           vbInformation);
}

// Salir (or Escape) before any save: the file the filter offered is named as not written, so the
// clerk knows which of the agency's files is missing.
void frmAppExportFile::reject()
{
    if (!m_saved) {
        const QString file = windowTitle().trimmed().isEmpty() ? QStringLiteral("del régimen de información") : windowTitle().trimmed();
        MsgBox(QStringLiteral("No se generó el archivo \"%1\": se salió sin guardarlo.").arg(file), vbInformation);
    }
    m_saved = true; // said once, however the dialog closes
    QDialog::reject();
}

} // namespace qv
