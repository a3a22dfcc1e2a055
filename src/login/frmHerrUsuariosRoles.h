#pragma once
#include <QDialog>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class frmHerrUsuariosRoles;
}

namespace qv {

class clsAppPermisos;

// The administrator's desk: users, roles, the roles of a user and the menu permissions of a
// role, shown as a tree whose check boxes stay consistent (a checked entry has its subtree
// and its ancestors checked; an entry with no checked child left is unchecked).
class frmHerrUsuariosRoles : public QDialog {
    Q_OBJECT
public:
    explicit frmHerrUsuariosRoles(QWidget* parent = nullptr);
    ~frmHerrUsuariosRoles() override;

    Q_INVOKABLE void initForm();
    int intCurrentRol = 0;

    // Check propagation.
    bool deseleccionar_Nodos_arriba(QTreeWidgetItem* objNode);
    void deseleccionar_Nodos(QTreeWidgetItem* objNode, QTreeWidgetItem* objPrimerNodo);
    void seleccionar_hijo(QTreeWidgetItem* objNode);
    void seleccionar_padre(QTreeWidgetItem* objNode);

public slots:
    void tvMenu_NodeCheck(QTreeWidgetItem* node);
    void Command1_Click();  // delete role
    void Command2_Click();  // edit role
    void Command3_Click();  // edit user
    void Command4_Click();  // new user
    void Command5_Click();  // new role
    void Command6_Click();  // store the tree as the chosen role's permissions
    void Command7_Click();  // delete user
    void Command8_Click();  // "Obtener Permisos"
    void Command9_Click();  // points of sale of the user
    void Command10_Click(); // delivery-note reasons of the user
    void cmdGuardar_Click(); // roles of the user
    void lstUsuarios_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillUsers();
    void fillRoles();
    int selectedUserId() const;

    std::unique_ptr<Ui::frmHerrUsuariosRoles> ui;
    std::unique_ptr<clsAppPermisos> m_permisos;
    bool m_loaded = false;
    int m_rolesUserId = 0; // the user whose stored roles lstRolesUsuarios was set from
    bool m_checking = false;
};

} // namespace qv
