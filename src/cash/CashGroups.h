#pragma once
#include <QString>

class QListWidget;
class QPushButton;
class QWidget;

namespace qv {

// The behaviour the two group list windows share (movement-type groups, box groups): two lists
// by the group's kind flag, new, edit and delete buttons beside each, and the edit window of
// the kind opened modally.
struct GroupListSpec {
    QString listProcedure;  // lists the groups of a kind (1 or 0)
    QString editorClass;    // the edit window
    bool boxes = false;     // box groups (delete and save procedures of boxes)
};

class GroupListController {
public:
    GroupListController(QWidget* window, GroupListSpec spec, QListWidget* lstTrue, QListWidget* lstFalse);
    void connectButtons(QPushButton* newTrue, QPushButton* newFalse, QPushButton* editTrue, QPushButton* editFalse,
                        QPushButton* delTrue, QPushButton* delFalse);
    void reload();
    QString strGrupo;

private:
    void openNew(bool kind);
    void edit(bool kind);
    void remove(bool kind);
    QWidget* m_window;
    GroupListSpec m_spec;
    QListWidget* m_true;
    QListWidget* m_false;
};

// The candidate lists of the group windows: a check box per item, the group's members checked.
void markableList(QListWidget* lst);
void markMembers(QListWidget* lst, const QString& procedure, int grupoId, const QString& field);

} // namespace qv
