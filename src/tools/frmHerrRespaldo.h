#pragma once
#include "tools/ToolsForms.h"

#include <memory>
#include <QElapsedTimer>

class QListWidget;
namespace Ui { class frmHerrBackupRestore; class frmHerrRestaurarBase; }

namespace qv {

class clsAppHerramientas;

// The text up to its first NUL character, cut the same way in place.
QString cortarEnNulo(QString& text);
// Adds to the list every entry under the folder and its subfolders whose name matches the
// pattern ("*.bak"): a folder's own entries first (by name), then each subfolder's. Each item
// shows the bare name and keeps its full path (Qt::UserRole). Counts files and subfolders;
// returns the total size. A folder that cannot be read adds nothing.
qint64 buscarArchivos(QString& folder, const QString& pattern, int& fileCount, int& folderCount, QListWidget* list);

// "Realizar Backup": makes a backup of the database; the name of the file appears once made.
class frmHerrBackupRestore : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrBackupRestore(QWidget* parent = nullptr);
    ~frmHerrBackupRestore() override;

protected:
    void initForm() override;

private:
    void guardar();

    std::unique_ptr<Ui::frmHerrBackupRestore> ui;
    std::unique_ptr<clsAppHerramientas> objHerr;
    // When the last backup ended: the second click of a double click, which waited while the
    // backup ran, comes within the double-click interval and makes no second backup.
    QElapsedTimer m_fin;
};

// "Restaurar Base de Datos": lists the backups under "STR_PATH_DIR_BACKUP" and restores the
// chosen one after asking.
class frmHerrRestaurarBase : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrRestaurarBase(QWidget* parent = nullptr);
    ~frmHerrRestaurarBase() override;

protected:
    void initForm() override;

private:
    void restaurar();

    std::unique_ptr<Ui::frmHerrRestaurarBase> ui;
    std::unique_ptr<clsAppHerramientas> objHerr;
};

} // namespace qv
