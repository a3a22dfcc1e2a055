#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace qv {

// The drive, folder and file lists of the file dialogs on Linux: the drive list holds the
// roots of the mounted volumes ("/" first), the folder list the sub-folders of the current
// folder ("..", to go up, first), the file list the files of the current folder that match the
// pattern (letter case aside). A double click on a folder, or Return on it, enters it.
class FolderLists : public QObject {
    Q_OBJECT
public:
    FolderLists(QComboBox* drives, QListWidget* folders, QListWidget* files, QObject* parent);

    // Points the lists at a folder; false (nothing changed) when it cannot be read.
    bool setFolder(const QString& path);
    QString folder() const { return m_folder; }
    void setPattern(const QString& pattern);
    // The chosen file's name, or empty.
    QString chosenFile() const;

    // Where a file dialog opens: the folder the user last took a file from or saved one to (kept
    // per user), else the firm's export folder ("PATH_EXPORT_XML_MOBILE"), else the user's home;
    // a folder that is gone or unreadable is skipped.
    static QString startFolder();
    // Keeps the folder for the next file dialog.
    static void rememberFolder(const QString& path);

signals:
    void folderChanged(const QString& path);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void enterFolder(const QString& name);
    void driveChosen(int index);
    void refresh();

    QComboBox* m_drives;
    QListWidget* m_folders;
    QListWidget* m_files;
    QString m_folder;
    QStringList m_patterns;
};

} // namespace qv
