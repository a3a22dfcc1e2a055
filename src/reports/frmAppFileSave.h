#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppFileSave; }

namespace qv {

class FolderLists;

// "Guardar Archivo": names a text file to be written: a folder, a typed name and the type
// ".TXT" make the full path (vPathFile); vfilename keeps the name as typed. A path typed in the
// path box is taken as it stands (vfilename its file's name without the type). Cancel leaves
// both empty. Nothing is checked or written here.
class frmAppFileSave : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString vPathFile MEMBER vPathFile)
    Q_PROPERTY(QString vfilename MEMBER vfilename)
    Q_PROPERTY(QString Folder READ folder WRITE setFolder)
public:
    explicit frmAppFileSave(QWidget* parent = nullptr);
    ~frmAppFileSave() override;
    QString vPathFile;
    QString vfilename;

    QString folder() const;
    void setFolder(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void composePath();

    std::unique_ptr<Ui::frmAppFileSave> ui;
    FolderLists* m_lists = nullptr;
    bool m_loaded = false;
    bool m_pathTyped = false;  // the path box holds a path the user typed
};

} // namespace qv
