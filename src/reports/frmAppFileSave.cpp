#include "reports/frmAppFileSave.h"
#include "ui_frmAppFileSave.h"

#include "core/Skin.h"
#include "reports/FolderLists.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QShowEvent>

namespace qv {

frmAppFileSave::frmAppFileSave(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAppFileSave>())
{
    ui->setupUi(this);
    ui->cboTipo->addItem(QStringLiteral(".TXT"));
    m_lists = new FolderLists(ui->Drive1, ui->Dir1, ui->File1, this);
    m_lists->setPattern(QStringLiteral("*.txt"));
    connect(m_lists, &FolderLists::folderChanged, ui->lblCarpeta, &QLabel::setText);
    m_lists->setFolder(FolderLists::startFolder());
    connect(m_lists, &FolderLists::folderChanged, this, &frmAppFileSave::composePath);
    connect(ui->txtNombre, &QLineEdit::textChanged, this, &frmAppFileSave::composePath);
    connect(ui->cboTipo, &QComboBox::currentIndexChanged, this, &frmAppFileSave::composePath);
    // A path typed in the path box is the file, as typed; choosing a folder, a name or the type
    // composes it again.
    connect(ui->txtFilePath, &QLineEdit::textEdited, this, [this] { m_pathTyped = true; });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        vPathFile = ui->txtFilePath->text().trimmed();
        if (vPathFile.startsWith(QLatin1String("~/"))) vPathFile = QDir::homePath() + vPathFile.mid(1);
        // A relative path is taken in the folder shown, not in the program's working folder.
        else if (m_pathTyped && !vPathFile.isEmpty() && QDir::isRelativePath(vPathFile))
            vPathFile = QDir(m_lists->folder()).filePath(vPathFile);
        vfilename = m_pathTyped ? (vPathFile.endsWith(QLatin1Char('/')) ? QString() : QFileInfo(vPathFile).completeBaseName())
                                : ui->txtNombre->text();
        if (!vfilename.trimmed().isEmpty()) FolderLists::rememberFolder(QFileInfo(vPathFile).absolutePath());
        close();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, [this] {
        vPathFile.clear();
        close();
    });
    composePath();
}

frmAppFileSave::~frmAppFileSave() = default;

QString frmAppFileSave::folder() const { return m_lists->folder(); }

void frmAppFileSave::setFolder(const QString& path) { m_lists->setFolder(path); }

void frmAppFileSave::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    applyUserSkin(this);
    vPathFile.clear();
    ui->cboTipo->setCurrentIndex(0);
    composePath();
}

// The folder, a separator, the name and the type. A name typed as a path of its own ("/datos/iva"
// or "~/iva") is that path, with the type after it.
void frmAppFileSave::composePath()
{
    QString name = ui->txtNombre->text();
    QString dir = m_lists->folder();
    if (name.startsWith(QLatin1Char('/'))) {
        dir.clear();
    } else if (name.startsWith(QLatin1String("~/"))) {
        dir = QDir::homePath() + QLatin1Char('/');
        name = name.mid(2);
    } else if (!dir.endsWith(QLatin1Char('/'))) {
        dir += QLatin1Char('/');
    }
    ui->txtFilePath->setText(dir + name + ui->cboTipo->currentText());
    m_pathTyped = false;
}

} // namespace qv
