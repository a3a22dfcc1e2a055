/*
 * Manages users, roles, the roles held by a user and the menu permissions of a role in one window.
 * The first show fills the lists and an inactive permission tree; each button then works on the
 * row selected in its list, and the windows that add or edit entries are followed by a refill of
 * that list. Two ids guard the storing of data: intCurrentRol names the role whose permissions the
 * tree holds, m_rolesUserId the user whose roles are selected in lstRolesUsuarios. Both are 0
 * until a load has finished, and the store commands compare them with the current choice before
 * writing.
 */
#include "login/frmHerrUsuariosRoles.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "login/LoginWindows.h"
#include "login/clsAppPermisos.h"
#include "login/clsUsuario.h"
#include "core/WindowRegistry.h"
#include "ui_frmHerrUsuariosRoles.h"

#include <QHeaderView>

#include <QApplication>
#include <QSignalBlocker>

namespace qv {

frmHerrUsuariosRoles::frmHerrUsuariosRoles(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmHerrUsuariosRoles>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // The entries show their whole names ("Compras - Notas de Crédito"), the tree scrolling
    // sideways where the frame is narrower.
    ui->tvMenu->header()->setStretchLastSection(false);
    ui->tvMenu->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Ties a button to a member slot of this window; the parameter type makes the compiler reject
    // a slot with another signature.
    auto click = [this](QPushButton* b, void (frmHerrUsuariosRoles::*slot)()) {
        connect(b, &QPushButton::clicked, this, slot);
    };
    click(ui->Command1, &frmHerrUsuariosRoles::Command1_Click);
    click(ui->Command2, &frmHerrUsuariosRoles::Command2_Click);
    click(ui->Command3, &frmHerrUsuariosRoles::Command3_Click);
    click(ui->Command4, &frmHerrUsuariosRoles::Command4_Click);
    click(ui->Command5, &frmHerrUsuariosRoles::Command5_Click);
    click(ui->Command6, &frmHerrUsuariosRoles::Command6_Click);
    click(ui->Command7, &frmHerrUsuariosRoles::Command7_Click);
    click(ui->Command8, &frmHerrUsuariosRoles::Command8_Click);
    click(ui->Command9, &frmHerrUsuariosRoles::Command9_Click);
    click(ui->Command10, &frmHerrUsuariosRoles::Command10_Click);
    click(ui->cmdGuardar, &frmHerrUsuariosRoles::cmdGuardar_Click);
    // A mouse click makes a row current before it selects it; the user's roles load once the
    // row is selected, whether a click or a key chose it.
    connect(ui->lstUsuarios, &QListWidget::itemSelectionChanged, this, &frmHerrUsuariosRoles::lstUsuarios_Click);
    // itemChanged also fires when code sets a check state, so the propagation below triggers this
    // again for the entries it touches; m_checking stops that.
    connect(ui->tvMenu, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) { tvMenu_NodeCheck(node); });
    // The tree can be ticked only for the role whose permissions it shows ("Obtener Permisos").
    connect(ui->cboRoles, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // With the permissions of role 3 loaded, choosing role 5 disables the tree and going back
        // to 3 enables it again without a reload. While intCurrentRol is 0 no choice enables it.
        ui->tvMenu->setEnabled(intCurrentRol != 0 && ui->cboRoles->currentIndex() >= 0
                               && MainFunctions().GetCboValor(ui->cboRoles) == intCurrentRol);
    });
}

// Defined here, where the Ui class and clsAppPermisos are complete types: the header only declares
// them, and unique_ptr needs the full type to delete its object.
frmHerrUsuariosRoles::~frmHerrUsuariosRoles() = default;

void frmHerrUsuariosRoles::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // Set before the load, so a later show event, such as a restore from the minimised state, does
    // not fill the window a second time and drop the selections.
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmHerrUsuariosRoles::initForm()
{
    // The lists are filled while m_permisos is still null on the first run, which makes fillRoles
    // skip its restore step: no user is selected yet.
    fillUsers();
    fillRoles();
    m_permisos = std::make_unique<clsAppPermisos>();
    // Role 0 stands for no chosen role. The tree stays disabled until Command8_Click has loaded a
    // real one.
    m_permisos->loadTreeMenu(ui->tvMenu, 0);
    intCurrentRol = 0;
    ui->tvMenu->setEnabled(false);
}

void frmHerrUsuariosRoles::fillUsers()
{
    // Without the block the refill and the reset of the current row could run lstUsuarios_Click
    // for rows nobody chose. As that slot stays silent, m_rolesUserId has to be cleared by hand
    // below.
    const QSignalBlocker block(ui->lstUsuarios);
    MainFunctions().llenaLst(ui->lstUsuarios, QStringLiteral("getUserLista"));
    // No row is current after a refill, so selectedUserId gives 0 and the commands on a user do
    // nothing until one is picked again.
    ui->lstUsuarios->setCurrentRow(-1);
    m_rolesUserId = 0;
}

// Fills both places that show roles from the same query: the list used to assign roles to a user
// and the drop-down that picks the role for the tree. Refilling loses the selection in the list,
// which is why it is set again at the end.
void frmHerrUsuariosRoles::fillRoles()
{
    MainFunctions().llenaLst(ui->lstRolesUsuarios, QStringLiteral("getUserRolesList"));
    ui->lstRolesUsuarios->setCurrentRow(-1);
    MainFunctions().llenacbo(ui->cboRoles, QStringLiteral("getUserRolesList"));
    // The refilled list shows the shown user's stored roles again, so that Guardar never strips
    // a role the administrator did not unselect.
    if (m_loaded && m_permisos && m_rolesUserId != 0 && selectedUserId() == m_rolesUserId)
        m_permisos->setRolesUsuario(m_rolesUserId, ui->lstRolesUsuarios);
}

// Returns 0 when no user is chosen. The current item alone is not enough, because a row can be
// current without being selected.
int frmHerrUsuariosRoles::selectedUserId() const
{
    const QListWidgetItem* it = ui->lstUsuarios->currentItem();
    return it && it->isSelected() ? it->data(Qt::UserRole).toInt() : 0;
}

// --- Check propagation ----------------------------------------------------------------------

void frmHerrUsuariosRoles::tvMenu_NodeCheck(QTreeWidgetItem* node)
{
    // Every setCheckState below that changes an entry raises itemChanged and comes back here. Only
    // the outermost call, the one for the entry the user clicked, may propagate.
    if (m_checking) return;
    m_checking = true;
    if (node->checkState(0) == Qt::Checked) {
        seleccionar_hijo(node);
        seleccionar_padre(node);
    } else {
        // The subtree is cleared first, the node included, so that the sibling test that follows
        // no longer finds the node itself checked.
        deseleccionar_Nodos(node, node);
        // The entry's key is split at its dashes; three parts with a last one of 0, as in "4-7-0",
        // mark a top-level entry, whose parent is left as it is.
        const QStringList parts = node->data(0, Qt::UserRole).toString().split(QLatin1Char('-'));
        const bool topLevel = parts.size() == 3 && parts[2].toInt() == 0;
        if (!topLevel && node->parent() && !deseleccionar_Nodos_arriba(node))
            node->parent()->setCheckState(0, Qt::Unchecked);
    }
    m_checking = false;
}

// Checks the node and then, depth first, everything below it.
void frmHerrUsuariosRoles::seleccionar_hijo(QTreeWidgetItem* objNode)
{
    objNode->setCheckState(0, Qt::Checked);
    for (int i = 0; i < objNode->childCount(); ++i) seleccionar_hijo(objNode->child(i));
}

// Climbs to the root checking each ancestor, since a checked entry under an unchecked one would
// break the tree's rule. Siblings on the way are not touched.
void frmHerrUsuariosRoles::seleccionar_padre(QTreeWidgetItem* objNode)
{
    objNode->setCheckState(0, Qt::Checked);
    if (objNode->parent()) seleccionar_padre(objNode->parent());
}

// Unchecks the node and its whole subtree. objPrimerNodo is passed down unchanged and does not
// influence the result.
void frmHerrUsuariosRoles::deseleccionar_Nodos(QTreeWidgetItem* objNode, QTreeWidgetItem* objPrimerNodo)
{
    objNode->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < objNode->childCount(); ++i) deseleccionar_Nodos(objNode->child(i), objPrimerNodo);
}

// Tells whether the parent must keep its check: true if one of its children is still checked, or
// if there is no parent. With three siblings of which one remains checked the answer is true; when
// that one is cleared too it is false, and the caller unchecks the parent.
bool frmHerrUsuariosRoles::deseleccionar_Nodos_arriba(QTreeWidgetItem* objNode)
{
    QTreeWidgetItem* parent = objNode->parent();
    if (!parent) return true;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->checkState(0) == Qt::Checked) return true;
    return false;
}

// --- Permissions of a role ------------------------------------------------------------------

void frmHerrUsuariosRoles::Command8_Click()
{
    if (ui->cboRoles->currentIndex() < 0) return;
    const int rol = MainFunctions().GetCboValor(ui->cboRoles);
    runGuarded([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        {
            const QSignalBlocker block(ui->tvMenu);
            ui->tvMenu->clear();
        }
        ui->Command8->setEnabled(false);
        m_permisos->loadTreeMenu(ui->tvMenu, rol);
        ui->Command8->setEnabled(true);
        // From here on the tree belongs to this role: Command6_Click accepts it, and the
        // drop-down's handler compares against this id.
        intCurrentRol = rol;
        ui->tvMenu->setEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    // Repeated outside the guarded block, so that the button does not stay disabled if the block
    // is left before its own line is reached and control returns here.
    ui->Command8->setEnabled(true);
}

void frmHerrUsuariosRoles::Command6_Click()
{
    if (ui->cboRoles->currentIndex() < 0) return;
    const int rol = MainFunctions().GetCboValor(ui->cboRoles);
    // The tree may still show another role than the one now in the drop-down. Storing it would
    // overwrite the chosen role's permissions with those of the other.
    if (rol != intCurrentRol) {
        MsgBox(QStringLiteral("Debe obtener los permisos del rol antes de modificarlos"), vbCritical);
        return;
    }
    runGuarded([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int rta = m_permisos->setPermisos(ui->tvMenu, rol);
        QApplication::restoreOverrideCursor();
        if (rta > 0) MsgBox(QStringLiteral("Permisos Actualizados"), vbInformation);
    });
}

// --- Roles of a user --------------------------------------------------------------------------

void frmHerrUsuariosRoles::lstUsuarios_Click()
{
    const int id = selectedUserId();
    // Cleared before the load and set only once it has succeeded. If setRolesUsuario throws, the
    // id stays 0 and cmdGuardar_Click stores nothing for this user.
    m_rolesUserId = 0;
    if (id == 0 || !m_permisos) return;
    runGuarded([&] {
        m_permisos->setRolesUsuario(id, ui->lstRolesUsuarios);
        m_rolesUserId = id;
    });
}

void frmHerrUsuariosRoles::cmdGuardar_Click()
{
    // Only the roles shown for the selected user are stored: nothing when they could not be loaded.
    const int id = selectedUserId();
    if (id == 0 || id != m_rolesUserId) return;
    runGuarded([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int rta = m_permisos->setRoles(ui->lstRolesUsuarios, id);
        QApplication::restoreOverrideCursor();
        if (rta > 0) MsgBox(QStringLiteral("Permisos Actualizados"), vbInformation);
    });
}

// --- Users ------------------------------------------------------------------------------------

void frmHerrUsuariosRoles::Command4_Click()
{
    runGuarded([this] {
        // vAccion 1 opens the window for a new user, 2 for editing the one given in vUsuId. The
        // list is refilled afterwards without asking whether something was saved.
        WindowRegistry::instance().open(QStringLiteral("frmHerrCargarUsuario"), false, {{"vAccion", 1}},
                                        WindowRegistry::Show::Modal);
        fillUsers();
    });
}

void frmHerrUsuariosRoles::Command3_Click()
{
    const int id = selectedUserId();
    if (id == 0) return;
    runGuarded([&] {
        WindowRegistry::instance().open(QStringLiteral("frmHerrCargarUsuario"), false, {{"vUsuId", id}, {"vAccion", 2}},
                                        WindowRegistry::Show::Modal);
        fillUsers();
    });
}

void frmHerrUsuariosRoles::Command7_Click()
{
    const QListWidgetItem* it = ui->lstUsuarios->currentItem();
    if (selectedUserId() == 0 || !it) return;
    // The user is deleted by the text of its row, not by its id, so the list must show exactly the
    // name delUser expects. The text is copied because fillUsers replaces the rows.
    const QString name = it->text();
    if (MsgBox(QStringLiteral("Seguro que desea eliminar el usuario:") + name, vbYesNo) != vbYes) return;
    runGuarded([&] {
        if (CurrentUser().delUser(name) > 0) MsgBox(QStringLiteral("Usuario eliminado"), vbInformation);
        fillUsers();
    });
}

void frmHerrUsuariosRoles::Command9_Click()
{
    const int id = selectedUserId();
    if (id == 0) return;
    runGuarded([&] {
        WindowRegistry::instance().open(QStringLiteral("frmHerrUsuariosPuntoVenta"), false, {{"vUsuarioId", id}},
                                        WindowRegistry::Show::Modal);
    });
}

void frmHerrUsuariosRoles::Command10_Click()
{
    const int id = selectedUserId();
    if (id == 0) return;
    runGuarded([&] {
        WindowRegistry::instance().open(QStringLiteral("frmHerrUsuariosMotivoRemitos"), false, {{"vUsuarioId", id}},
                                        WindowRegistry::Show::Modal);
    });
}

// --- Roles ------------------------------------------------------------------------------------

void frmHerrUsuariosRoles::Command5_Click()
{
    runGuarded([this] {
        WindowRegistry::instance().open(QStringLiteral("frmHerrCargarRol"), false, {{"vAccion", 1}},
                                        WindowRegistry::Show::Modal);
        fillRoles();
    });
}

void frmHerrUsuariosRoles::Command2_Click()
{
    // The list serves two purposes: its selection holds the roles of the shown user, while edit
    // and delete act on its current row alone, and only if that row is selected.
    const QListWidgetItem* it = ui->lstRolesUsuarios->currentItem();
    if (!it || !it->isSelected()) {
        MsgBox(QStringLiteral("Seleccione una rol para modificar"), vbInformation);
        return;
    }
    // Row, id and name are taken before the window opens; the item pointer must not be used after
    // fillRoles has refilled the list.
    const int row = ui->lstRolesUsuarios->currentRow();
    const int id = it->data(Qt::UserRole).toInt();
    const QString name = it->text().trimmed();
    runGuarded([&] {
        WindowRegistry::instance().open(QStringLiteral("frmHerrCargarRol"), false,
                                        {{"vAccion", 2}, {"intMarcaId", id}, {"txtNombre", name}},
                                        WindowRegistry::Show::Modal);
        fillRoles();
        // The position is restored, not the id: if the refilled list is ordered differently,
        // another role becomes current. A row past the new end is left alone.
        if (row < ui->lstRolesUsuarios->count()) ui->lstRolesUsuarios->setCurrentRow(row);
    });
}

void frmHerrUsuariosRoles::Command1_Click()
{
    const QListWidgetItem* it = ui->lstRolesUsuarios->currentItem();
    if (!it || !it->isSelected()) return;
    const int id = it->data(Qt::UserRole).toInt();
    if (MsgBox(QStringLiteral("Seguro que desea eliminar el rol?"), vbYesNo) != vbYes) return;
    runGuarded([&] {
        // A true result means that users still hold the role, and it is then kept. The return
        // leaves only the lambda.
        if (m_permisos->validarEliminarRol(id)) {
            MsgBox(QStringLiteral("Existen usuarios con el rol asignado"), vbInformation);
            return;
        }
        m_permisos->deleteRol(id);
        fillRoles();
    });
}

} // namespace qv
