/*
 * Lets the user pick a file and delivers its path to whoever asked. FolderLists keeps the drive,
 * folder and file lists in step, while cboTipo supplies its name pattern. On saving, vOrigenFile
 * selects either a property of another window, found by target(), or this dialog's own path
 * members, so it must be set before the user saves.
 */
#include "reports/frmAppFile.h"
#include "ui_frmAppFile.h"

#include "core/Skin.h"
#include "reports/FolderLists.h"
#include "core/WindowRegistry.h"

#include <QDir>
#include <QLabel>
#include <QShowEvent>

namespace qv {

frmAppFile::frmAppFile(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAppFile>())
{
    ui->setupUi(this);
    // The dialog is passed as parent and owns the lists, hence the plain pointer without a delete.
    m_lists = new FolderLists(ui->Drive1, ui->Dir1, ui->File1, this);
    m_lists->setPattern(ui->cboTipo->currentText());
    // Connected before the first setFolder, so that the label receives the starting folder as
    // well.
    connect(m_lists, &FolderLists::folderChanged, ui->lblCarpeta, &QLabel::setText);
    m_lists->setFolder(FolderLists::startFolder());
    connect(ui->cboTipo, &QComboBox::currentTextChanged, m_lists, &FolderLists::setPattern);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { cmdGuardar_Click(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, [this] {
        vPathFile.clear();
        close();
    });
}

frmAppFile::~frmAppFile() = default;

QString frmAppFile::pattern() const { return ui->cboTipo->currentText(); }

// Changing the combo's text also reaches the file list, through the currentTextChanged connection.
void frmAppFile::setPattern(const QString& p) { ui->cboTipo->setEditText(p); }

QString frmAppFile::folder() const { return m_lists->folder(); }

void frmAppFile::setFolder(const QString& path) { m_lists->setFolder(path); }

void frmAppFile::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    applyUserSkin(this);
    // Paths put into these members before the first show are dropped, so a leftover value cannot
    // pass for a choice.
    vPathFile.clear();
    vSqlFile.clear();
    m_lists->setPattern(ui->cboTipo->currentText());
}

QObject* frmAppFile::target(const QString& className) const
{
    // The search climbs from the parent, so the nearest enclosing window with that object name
    // wins over a shared one.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->objectName() == className) return w;
    return WindowRegistry::instance().existingShared(className);
}

void frmAppFile::cmdGuardar_Click()
{
    // The folder, a separator and the chosen name; with no file chosen the path is the
    // folder with its separator, which the openers fail to read and report.
    const QString dir = m_lists->folder();
    // The separator is added only where it is lacking: "/datos" and "a.xls" give "/datos/a.xls",
    // while the root "/" gives "/a.xls".
    const QString path = (dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/')) + m_lists->chosenFile();
    if (!m_lists->chosenFile().isEmpty()) FolderLists::rememberFolder(dir);
    auto put = [this](const QString& cls, const char* property, const QString& value) {
        // When no such window is found, the value is not delivered anywhere.
        if (QObject* o = target(cls)) o->setProperty(property, value);
    };
    switch (vOrigenFile) {
    case 1: put(QStringLiteral("frmStockCargarProducto"), "vPathCurrentFile", path); break;
    case 2: put(QStringLiteral("frmVentasCargarNotaPedidoExcel"), "strarchivo", path); break;
    case 3:
        put(QStringLiteral("frmProveedorActualizarPrecios"), "strpatharchivo", path);
        put(QStringLiteral("frmProveedorActualizarPrecios"), "strdirarchivo", dir);
        break;
    default:
        // Only this branch fills the dialog's own members; for origins 1 to 3 they stay empty even
        // after a choice.
        vPathFile = path;
        vSqlFile = path;
        break;
    }
    close();
}

} // namespace qv
