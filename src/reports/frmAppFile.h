#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppFile; }

namespace qv {

class FolderLists;

// "Archivos": picks an existing file to be read. By vOrigenFile the chosen path goes into the
// opener's property (1 product family picture, 2 sales-order workbook, 3 supplier price list,
// which also gets the folder) or stays in vPathFile and vSqlFile. The opener may set the file
// pattern (Pattern, shown in cboTipo; "*.jpg" by design) and the starting folder. Nothing is
// opened here: an empty path means that nothing was chosen.
class frmAppFile : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vOrigenFile MEMBER vOrigenFile)
    Q_PROPERTY(QString vPathFile MEMBER vPathFile)
    Q_PROPERTY(QString vSqlFile MEMBER vSqlFile)
    Q_PROPERTY(QString Pattern READ pattern WRITE setPattern)
    Q_PROPERTY(QString Folder READ folder WRITE setFolder)
public:
    explicit frmAppFile(QWidget* parent = nullptr);
    ~frmAppFile() override;
    int vOrigenFile = 0;
    QString vPathFile;
    QString vSqlFile;

    QString pattern() const;
    void setPattern(const QString& pattern);
    QString folder() const;
    void setFolder(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();
    // The opener that receives the path: the window that holds this dialog or the shared
    // window of that class.
    QObject* target(const QString& className) const;

    std::unique_ptr<Ui::frmAppFile> ui;
    FolderLists* m_lists = nullptr;
    bool m_loaded = false;
};

} // namespace qv
