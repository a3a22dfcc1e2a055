#pragma once
#include <QString>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

// The permission tree of the users-and-roles form, the roles of a user and the deletion of
// roles. Tree nodes carry their key ("key-<menu id>-0" at the top level, "key-<menu id>"
// below) under Qt::UserRole; setting a check box from here raises no check event.
class clsAppPermisos {
public:
    // The whole menu, each entry checked as the role's permission says.
    void loadTreeMenu(QTreeWidget* tree, int idRol);
    // Answers the server's result (the role's id, or a negative code, already shown).
    int deleteRol(int idRol);
    // Adds the entries under idPadre as children of parent (the top level when null), and
    // everything below them, depth first.
    void loadChild(QTreeWidget* tree, int idPadre, QTreeWidgetItem* parent, int idRol);
    bool isSelect(int idMenu, int idRol);
    // "<ROOT>" + "<File idMenu = \"id\" />" per checked node in tree order + "</ROOT>".
    QString getMenuXML(QTreeWidget* tree);
    // "<ROOT>" + "<File idRol = \"id\" />" per selected item in list order + "</ROOT>".
    QString getRolesXML(const QListWidget* lst);
    int setPermisos(QTreeWidget* tree, int idRol);
    int setRoles(const QListWidget* lst, int idUsuario);
    void setRolesUsuario(int idUsuario, QListWidget* lst);
    // True when users hold the role.
    bool validarEliminarRol(int idRol);

    // The menu id of a node: the second piece of its key.
    static int menuId(const QTreeWidgetItem* node);
};

} // namespace qv
