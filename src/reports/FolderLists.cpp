#include "reports/FolderLists.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/UserSettings.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QComboBox>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>

namespace qv {

FolderLists::FolderLists(QComboBox* drives, QListWidget* folders, QListWidget* files, QObject* parent)
    : QObject(parent), m_drives(drives), m_folders(folders), m_files(files), m_patterns{QStringLiteral("*")}
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady() && !roots.contains(s.rootPath())) roots << s.rootPath();
    std::sort(roots.begin() + 1, roots.end());
    {
        const QSignalBlocker block(m_drives);
        m_drives->addItems(roots);
    }
    connect(m_drives, &QComboBox::activated, this, &FolderLists::driveChosen);
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { enterFolder(item->text()); });
    // Return on a folder enters it; without this filter the dialog's default button would take
    // the key and close the dialog on the folder instead.
    m_folders->installEventFilter(this);
}

void FolderLists::enterFolder(const QString& name) { setFolder(QDir::cleanPath(QDir(m_folder).absoluteFilePath(name))); }

bool FolderLists::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_folders && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const QListWidgetItem* item = m_folders->currentItem()) enterFolder(item->text());
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

namespace {
const char* const kSection = "Archivos";
const char* const kLastFolder = "UltimaCarpeta";

bool readableFolder(const QString& path)
{
    if (path.trimmed().isEmpty()) return false;
    const QFileInfo info(path);
    return info.isDir() && info.isReadable();
}
} // namespace

QString FolderLists::startFolder()
{
    const QString last = GetSetting(QString::fromLatin1(kSection), QString::fromLatin1(kLastFolder));
    if (readableFolder(last)) return last;
    QString exports;
    if (MainConnection().isOpen()) {
        try {
            exports = CStr(MainFunctions().getValorParametro(QStringLiteral("PATH_EXPORT_XML_MOBILE"))).trimmed();
        } catch (...) {
            // The server did not answer: the home folder will do for where the dialog starts.
        }
    }
    if (readableFolder(exports)) return exports;
    return QDir::homePath();
}

void FolderLists::rememberFolder(const QString& path)
{
    if (readableFolder(path)) SaveSetting(QString::fromLatin1(kSection), QString::fromLatin1(kLastFolder), QDir::cleanPath(path));
}

void FolderLists::driveChosen(int index)
{
    const QString root = m_drives->itemText(index);
    if (setFolder(root)) return;
    MsgBox(QStringLiteral("No se puede leer %1").arg(root), vbCritical, QStringLiteral("Error en Dispositivo"));
    m_drives->setCurrentIndex(0);
    setFolder(m_drives->itemText(0));
}

bool FolderLists::setFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable() || !QDir(path).isReadable()) return false;
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    // The drive list shows the volume that holds the folder.
    int best = 0;
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = m_drives->itemText(i);
        if ((m_folder == root || m_folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))) &&
            root.size() > m_drives->itemText(best).size())
            best = i;
    }
    {
        const QSignalBlocker block(m_drives);
        m_drives->setCurrentIndex(best);
    }
    refresh();
    emit folderChanged(m_folder);
    return true;
}

void FolderLists::setPattern(const QString& pattern)
{
    m_patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : m_patterns) p = p.trimmed();
    if (m_patterns.isEmpty()) m_patterns << QStringLiteral("*");
    if (!m_folder.isEmpty()) refresh();
}

QString FolderLists::chosenFile() const
{
    const QListWidgetItem* item = m_files->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FolderLists::refresh()
{
    const QDir dir(m_folder);
    m_folders->clear();
    if (m_folder != QLatin1String("/")) m_folders->addItem(QStringLiteral(".."));
    m_folders->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    m_files->clear();
    QDir filtered(m_folder);
    filtered.setNameFilters(m_patterns == QStringList{QStringLiteral("*.*")} ? QStringList{QStringLiteral("*")} : m_patterns);
    m_files->addItems(filtered.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

} // namespace qv
