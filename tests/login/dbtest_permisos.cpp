// The users-and-roles desk and the per-user settings forms, driven offscreen against the
// test server: the permission tree, the texts sent to the server, roles with their panels,
// points of sale, delivery-note reasons and the quote-line switch.
#include "Controls.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/MD5.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/LoginWindows.h"
#include "login/clsAppPermisos.h"
#include "login/clsUsuario.h"
#include "login/frmHerrCargarRol.h"
#include "login/frmHerrUsuariosMotivoRemitos.h"
#include "login/frmHerrUsuariosPuntoVenta.h"
#include "login/frmHerrUsuariosRoles.h"
#include "login/frmHerrVentasMantenimiento.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

const QString kAdmin = QStringLiteral("qvt_jefe");
const QString kPass = QStringLiteral("clave");

using qvtest::child;

class Permisos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(kAdmin, kPass, {QStringLiteral("Administrador")});
        // A small menu: Ventas > (Facturas > (Alta, Baja), Pedidos); Compras.
        TestDb::admin().executeStatement(QStringLiteral(
            "INSERT INTO vel_menu (menMenuId, mdlModuloId, menPadreId, menOrden, menNombreVisible, menNombreCodigo) VALUES "
            "(9201, 3, 0, 1, ' Ventas ', 'mnV'), (9202, 3, 9201, 1, 'Facturas', 'mnF'), (9203, 3, 9202, 1, 'Alta', 'mnFA'),"
            "(9204, 3, 9202, 2, 'Baja', 'mnFB'), (9205, 3, 9201, 2, 'Pedidos', 'mnP'), (9206, 4, 0, 1, 'Compras', 'mnC')"));
        registerLoginWindows();
    }
    void SetUp() override
    {
        messages = std::make_unique<qvtest::MessageRecorder>();
        TestDb::connectAs(kAdmin, kPass);
        CurrentUser() = clsUsuario();
        CurrentUser().loadByUserPass(kAdmin, MD5().DigestStrToHexStr(kPass));
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
    }
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::vector<MessageRequest>& shown() { return messages->shown; }
};

QTreeWidgetItem* node(QTreeWidget* tree, int menuId)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (clsAppPermisos::menuId(*it) == menuId) return *it;
    throw std::runtime_error("no node");
}

QString checkedIds(QTreeWidget* tree)
{
    QStringList ids;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked) ids << QString::number(clsAppPermisos::menuId(*it));
    return ids.join(QLatin1Char(' '));
}

TEST_F(Permisos, TreeKeysAndCheckPropagation)
{
    frmHerrUsuariosRoles f;
    f.show();
    auto* tree = child<QTreeWidget>(&f, "tvMenu");
    EXPECT_EQ(node(tree, 9201)->data(0, Qt::UserRole).toString().toStdString(), "key-9201-0");
    EXPECT_EQ(node(tree, 9203)->data(0, Qt::UserRole).toString().toStdString(), "key-9203");
    // A top entry names its module: sales' and purchases' entries of the same name differ.
    EXPECT_EQ(node(tree, 9201)->text(0).toStdString(), "Ventas - Ventas");
    EXPECT_EQ(node(tree, 9206)->text(0).toStdString(), "Compras - Compras");
    EXPECT_EQ(node(tree, 9202)->text(0).toStdString(), "Facturas");
    // The whole menu: no two top entries read alike.
    QStringList tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tops << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(QSet<QString>(tops.cbegin(), tops.cend()).size(), tops.size()) << tops.join(QLatin1Char('|')).toStdString();
    for (const char* repetida : {"Facturas", "Notas de Crédito", "Notas de Débito", "Informes"})
        EXPECT_FALSE(tops.contains(QString::fromUtf8(repetida))) << repetida;
    EXPECT_EQ(checkedIds(tree).toStdString(), "");
    // The tree has the window's room: its captions show whole, and it runs down most of the window.
    QApplication::processEvents();
    EXPECT_GE(tree->viewport()->width(), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0));
    EXPECT_GE(tree->height(), f.height() * 6 / 10);

    struct Step { int id; bool check; const char* after; };
    const Step steps[] = {
        {9203, true, "9201 9202 9203"},            // a leaf checks every ancestor
        {9203, false, "9201"},                     // its parent goes, the grandparent stays
        {9202, true, "9201 9202 9203 9204"},       // an entry checks its whole subtree
        {9204, false, "9201 9202 9203"},           // a sibling still checked keeps the parent
        {9201, false, ""},                         // a top entry clears its subtree only
        {9205, true, "9201 9205"},
        {9206, true, "9201 9205 9206"},
        {9206, false, "9201 9205"},
    };
    for (const Step& s : steps) {
        node(tree, s.id)->setCheckState(0, s.check ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(checkedIds(tree).toStdString(), s.after) << s.id << (s.check ? " checked" : " unchecked");
    }
    EXPECT_EQ(clsAppPermisos().getMenuXML(tree).toStdString(),
              "<ROOT><File idMenu = \"9201\" /><File idMenu = \"9205\" /></ROOT>");
}

TEST_F(Permisos, RolePermissionsAreLoadedBeforeTheyAreStored)
{
    // A role of its own, so that the seeded grants of the menu tree do not mix with the fixture's.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('qvt Permisos')"));
    const int ventas = TestDb::scalar(QStringLiteral("SELECT rolRolId FROM vel_roles WHERE rolNombre = 'qvt Permisos'")).toInt();
    frmHerrUsuariosRoles f;
    f.show();
    auto* cbo = child<QComboBox>(&f, "cboRoles");
    auto* tree = child<QTreeWidget>(&f, "tvMenu");
    cbo->setCurrentIndex(cbo->findData(ventas));
    // Nothing can be ticked before the role's permissions are obtained.
    EXPECT_FALSE(tree->isEnabled());
    QTest::mouseClick(child<QPushButton>(&f, "Command6"), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Debe obtener los permisos del rol antes de modificarlos");
    shown().clear();

    QTest::mouseClick(child<QPushButton>(&f, "Command8"), Qt::LeftButton);
    EXPECT_TRUE(tree->isEnabled());
    node(tree, 9203)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(child<QPushButton>(&f, "Command6"), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Permisos Actualizados");
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(menMenuId ORDER BY menMenuId) FROM vel_menuroles WHERE rolRolId = ?"),
                             {ventas}).toString().toStdString(),
              "9201,9202,9203");
    // Loading the role again shows what was stored.
    QTest::mouseClick(child<QPushButton>(&f, "Command8"), Qt::LeftButton);
    EXPECT_EQ(checkedIds(tree).toStdString(), "9201 9202 9203");
}

TEST_F(Permisos, RolesOfAUserAndTheirText)
{
    const int id = TestDb::createLogin(QStringLiteral("qvt_roles"), kPass);
    TestDb::connectAs(kAdmin, kPass);
    frmHerrUsuariosRoles f;
    f.show();
    auto* users = child<QListWidget>(&f, "lstUsuarios");
    auto* roles = child<QListWidget>(&f, "lstRolesUsuarios");
    // With no user selected the save does nothing.
    QTest::mouseClick(child<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    EXPECT_TRUE(shown().empty());
    for (int i = 0; i < users->count(); ++i)
        if (users->item(i)->data(Qt::UserRole).toInt() == id) users->setCurrentRow(i);
    EXPECT_TRUE(roles->selectedItems().isEmpty());
    EXPECT_EQ(clsAppPermisos().getRolesXML(roles).toStdString(), "<ROOT></ROOT>");
    roles->setCurrentRow(0);
    const int rol = roles->item(0)->data(Qt::UserRole).toInt();
    EXPECT_EQ(clsAppPermisos().getRolesXML(roles), QStringLiteral("<ROOT><File idRol = \"%1\" /></ROOT>").arg(rol));
    QTest::mouseClick(child<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Permisos Actualizados");
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT rolRolId FROM vel_usuariosroles WHERE usuUsuarioId = ?"), {id}).toInt(), rol);

    // A role some user holds is not deleted.
    shown().clear();
    messages->answer = vbYes;
    QTest::mouseClick(child<QPushButton>(&f, "Command1"), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Seguro que desea eliminar el rol?");
    EXPECT_EQ(shown()[1].text.toStdString(), "Existen usuarios con el rol asignado");
}

// A click on a user shows that user's stored role, and Guardar stores for the user shown only
// what the administrator chose: clicking from one user to another and saving changes nobody.
TEST_F(Permisos, AClickedUserShowsAndKeepsItsOwnRole)
{
    const int cajero = TestDb::createLogin(QStringLiteral("qvt_clic_caja"), kPass, {QStringLiteral("Caja")});
    const int vendedor = TestDb::createLogin(QStringLiteral("qvt_clic_venta"), kPass, {QStringLiteral("Ventas")});
    TestDb::connectAs(kAdmin, kPass);
    const auto rolOf = [](int user) {
        return TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(r.rolNombre) FROM vel_usuariosroles u JOIN vel_roles r "
                                             "ON r.rolRolId = u.rolRolId WHERE u.usuUsuarioId = ?"), {user}).toString().toStdString();
    };
    frmHerrUsuariosRoles f;
    f.resize(1000, 700);
    f.show();
    QApplication::processEvents();
    auto* users = child<QListWidget>(&f, "lstUsuarios");
    auto* roles = child<QListWidget>(&f, "lstRolesUsuarios");
    const auto click = [&](int user) {
        for (int i = 0; i < users->count(); ++i)
            if (users->item(i)->data(Qt::UserRole).toInt() == user) {
                users->scrollToItem(users->item(i));
                QTest::mouseClick(users->viewport(), Qt::LeftButton, {}, users->visualItemRect(users->item(i)).center());
                return;
            }
        FAIL() << "no user " << user;
    };
    const auto shownRole = [&] {
        const auto sel = roles->selectedItems();
        return sel.size() == 1 ? sel[0]->text().trimmed().toStdString() : std::to_string(sel.size()) + " selected";
    };
    click(cajero);
    EXPECT_EQ(shownRole(), "Caja");
    click(vendedor);
    EXPECT_EQ(shownRole(), "Ventas");
    QTest::mouseClick(child<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    click(cajero);
    QTest::mouseClick(child<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    EXPECT_EQ(rolOf(cajero), "Caja");
    EXPECT_EQ(rolOf(vendedor), "Ventas");
    // What the administrator picks for the user shown is stored for that user alone.
    for (int i = 0; i < roles->count(); ++i)
        if (roles->item(i)->text().trimmed() == QStringLiteral("Ventas")) roles->setCurrentRow(i);
    shown().clear();
    QTest::mouseClick(child<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Permisos Actualizados");
    EXPECT_EQ(rolOf(cajero), "Ventas");
    EXPECT_EQ(rolOf(vendedor), "Ventas");
}

TEST_F(Permisos, RoleEntryFormStoresNameAndPanels)
{
    // New roles through the desk's button: the form stays open for the next one.
    frmHerrUsuariosRoles desk;
    desk.show();
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        ASSERT_EQ(w->objectName().toStdString(), "frmHerrCargarRol");
        auto* frm = static_cast<frmHerrCargarRol*>(w);
        auto* lst = child<QListWidget>(w, "lstTaskboard");
        ASSERT_EQ(lst->count(), 19);
        EXPECT_EQ(frm->RolePanelsXml().toStdString(), "<ROOT></ROOT>");
        lst->item(0)->setCheckState(Qt::Checked);
        lst->item(12)->setCheckState(Qt::Checked);
        EXPECT_EQ(frm->RolePanelsXml().toStdString(), "<ROOT><File  ImpID=\"0\"  /><File  ImpID=\"12\"  /></ROOT>");
        child<QLineEdit>(w, "txtNombre")->setText(QStringLiteral(" Depósito "));
        QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        EXPECT_TRUE(child<QLineEdit>(w, "txtNombre")->text().isEmpty());
        EXPECT_EQ(frm->RolePanelsXml().toStdString(), "<ROOT></ROOT>");
        child<QLineEdit>(w, "txtNombre")->setText(QStringLiteral("   "));
        QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        // A second role of the same name is refused in words about a role.
        child<QLineEdit>(w, "txtNombre")->setText(QStringLiteral(" Depósito "));
        QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(w, "txtNombre")->text(), QStringLiteral(" Depósito "));
        // Blanks around a name make no other role.
        child<QLineEdit>(w, "txtNombre")->setText(QStringLiteral("Depósito"));
        QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&desk, "Command5"), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 4u);
    EXPECT_EQ(shown()[3].text.toStdString(), "Ya existe un rol llamado «Depósito»: elija otro nombre.");
    // The save says what it stored; the required name keeps the field name its form gives it.
    EXPECT_EQ(shown()[0].text.toStdString(), "Se guardó el rol «Depósito» con 2 paneles del tablero.");
    EXPECT_EQ(shown()[1].text.toStdString(), "El campo NOMBRE es obligatorio");
    EXPECT_EQ(shown()[2].text.toStdString(), "Ya existe un rol llamado «Depósito»: elija otro nombre.");
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_roles WHERE TRIM(rolNombre) = 'Depósito'")).toInt(), 1);
    shown().clear();
    const int rol = TestDb::scalar(QStringLiteral("SELECT rolRolId FROM vel_roles WHERE rolNombre = ' Depósito '")).toInt();
    ASSERT_GT(rol, 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(tskTaskboardId ORDER BY tskTaskboardId) FROM vel_rolestaskboard "
                                            "WHERE rolRolId = ?"), {rol}).toString().toStdString(), "0,12");

    // Editing it: the stored panels come ticked and the name filled in by the desk.
    auto* roles = child<QListWidget>(&desk, "lstRolesUsuarios");
    int row = -1;
    for (int i = 0; i < roles->count(); ++i)
        if (roles->item(i)->data(Qt::UserRole).toInt() == rol) row = i;
    roles->setCurrentRow(row);
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* lst = child<QListWidget>(w, "lstTaskboard");
        EXPECT_EQ(child<QLineEdit>(w, "txtNombre")->text().toStdString(), "Depósito");
        EXPECT_EQ(lst->item(12)->checkState(), Qt::Checked);
        lst->item(0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&desk, "Command2"), Qt::LeftButton);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(tskTaskboardId) FROM vel_rolestaskboard WHERE rolRolId = ?"), {rol})
                  .toString().toStdString(), "12");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Se guardó el rol «Depósito» con 1 panel del tablero.");
    EXPECT_EQ(roles->currentRow(), row); // the same list position is selected again
}

TEST_F(Permisos, SelectionTextsOfTheUserForm)
{
    QListWidget lst;
    lst.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int id : {3, 7, 11}) {
        auto* it = new QListWidgetItem(QString::number(id), &lst);
        it->setData(Qt::UserRole, id);
    }
    EXPECT_EQ(SelectionXml(&lst, QStringLiteral("CAJAID")).toStdString(), "<ROOT></ROOT>");
    lst.item(2)->setSelected(true);
    lst.item(0)->setSelected(true);
    EXPECT_EQ(SelectionXml(&lst, QStringLiteral("CAJAID")).toStdString(),
              "<ROOT><File  CAJAID=\"3\" /><File  CAJAID=\"11\" /></ROOT>");
    EXPECT_EQ(SelectionXml(&lst, QStringLiteral("TIPOID")).toStdString(),
              "<ROOT><File  TIPOID=\"3\" /><File  TIPOID=\"11\" /></ROOT>");
}

TEST_F(Permisos, PointsOfSaleOfAUser)
{
    const int id = TestDb::createLogin(QStringLiteral("qvt_puntos"), kPass);
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) VALUES "
        "(801, 1, 'PV 0001', 1, 1, 1), (802, 2, 'PV 0002', 1, 1, 2), (803, 3, 'PV ELEC', 3, 1, 1)"));
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_puntoventausuario VALUES (?, 2, 0, 802)"), {id});
    TestDb::connectAs(kAdmin, kPass);
    frmHerrUsuariosPuntoVenta f;
    f.setProperty("vUsuarioId", id);
    f.show();
    EXPECT_EQ(child<QLineEdit>(&f, "txtUsuario")->text().toStdString(), "qvt_puntos");
    auto* grid = child<QTableView>(&f, "DataGrid1");
    auto* list = child<QListWidget>(&f, "List1");
    auto* elec = child<QComboBox>(&f, "cboElectronico");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(1, 2).data().toString().toStdString(), "PV 0002");
    EXPECT_EQ(elec->currentText().toStdString(), "-- NINGUNO --");
    EXPECT_EQ(list->item(list->count() - 1)->text().toStdString(), "-- SIN PUNTO DE VENTA --");
    // A "Punto Venta" cell opens its list from its drop-down button alone: a click on its text
    // does nothing, a click on the button shows the list under the row, a second one hides it.
    {
        const QRect cell = grid->visualRect(grid->model()->index(1, 2));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center() - QPoint(cell.width() / 4, 0));
        EXPECT_FALSE(list->isVisible());
        const QPoint button(cell.right() - 4, cell.center().y());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentItem()->text().toStdString(), "PV 0002");
        // Every point of sale shows whole, without scrolling the list.
        EXPECT_GE(list->viewport()->height(), list->count() * list->sizeHintForRow(0));
        EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
        EXPECT_GE(list->geometry().top(), grid->viewport()->mapTo(&f, cell.bottomLeft()).y());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button);
        EXPECT_FALSE(list->isVisible());
        // F4 on the cell, as on any drop-down list.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        QTest::keyClick(grid, Qt::Key_F4);
        EXPECT_TRUE(list->isVisible());
        QTest::keyClick(grid, Qt::Key_F4);
        EXPECT_FALSE(list->isVisible());
    }
    // The drop-down of the first row: choose PV 0001; the second row loses its point.
    f.DataGrid1_ButtonClick(grid->model()->index(0, 2));
    EXPECT_TRUE(list->isVisible());
    // Each row offers only its own centre's points of sale (FISCAL: not PV 0002 of centre 2).
    QStringList ofrecidos;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) ofrecidos << list->item(i)->text();
    EXPECT_EQ(ofrecidos.join(QLatin1Char('|')).toStdString(), "PV 0001|PV ELEC|-- SIN PUNTO DE VENTA --");
    list->setCurrentRow(0);
    f.List1_MouseUp();
    EXPECT_FALSE(list->isVisible());
    f.DataGrid1_ButtonClick(grid->model()->index(1, 2));
    list->setCurrentRow(list->count() - 1);
    f.List1_MouseUp();
    EXPECT_EQ(grid->model()->index(1, 2).data().toString().toStdString(), "-- SIN PUNTO DE VENTA --");
    elec->setCurrentIndex(elec->findData(803));
    QTest::mouseClick(child<QPushButton>(&f, "Command3"), Qt::LeftButton);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(cenCentroCostoId, ':', pvuElectronico, ':', pvtPuntoVentaId) "
                                            "ORDER BY pvuElectronico, cenCentroCostoId) FROM vel_puntoventausuario WHERE usuUsuarioId = ?"),
                             {id}).toString().toStdString(),
              "1:0:801,1:1:803");
    clsUsuario u;
    EXPECT_EQ(u.getPtoVtaElectronico(id), 803);
    // Another centre's point of sale for FISCAL is refused in words and stores nothing.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("updateUserPuntoVenta"),
                                     {id, QStringLiteral("<ROOT><File  CentroId=\"1\" PuntoId=\"802\" /></ROOT>"), 0})
                  .at(0, 0)
                  .toInt(),
              -7);
    EXPECT_TRUE(clsUsuario::resultMessage(-7).startsWith(QStringLiteral("Un punto de venta elegido es de otro centro de costo")));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(pvtPuntoVentaId ORDER BY pvtPuntoVentaId) FROM vel_puntoventausuario "
                                            "WHERE usuUsuarioId = ?"),
                             {id}).toString().toStdString(),
              "801,803");
}

TEST_F(Permisos, DeliveryNoteReasonsOfAUser)
{
    const int id = TestDb::createLogin(QStringLiteral("qvt_motivos"), kPass);
    // A reason of the firm's own: the reasons the system itself uses are granted to nobody.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_motivosotrosremitos (motMotivoOtrosRemitoId, motDescrip, motIngresoEgreso) "
                                         "VALUES (90, 'MUESTRAS', 0), (91, 'ROTURAS', 1), (92, 'PRÉSTAMO', 1)"));
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_motivosremitosusuarios VALUES (90, ?)"), {id});
    TestDb::connectAs(kAdmin, kPass);
    auto stored = [&] {
        return TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(motMotivoOtrosRemitoId ORDER BY motMotivoOtrosRemitoId) "
                                             "FROM vel_motivosremitosusuarios WHERE usuUsuarioId = ?"), {id}).toString().toStdString();
    };
    frmHerrUsuariosMotivoRemitos f;
    f.setProperty("vUsuarioId", id);
    f.show();
    auto* in = child<QListWidget>(&f, "lstMotivosIngresos");
    auto* out = child<QListWidget>(&f, "lstMotivosEgresos");
    int ticked = 0;
    for (int i = 0; i < in->count(); ++i)
        if (in->item(i)->checkState() == Qt::Checked) {
            ++ticked;
            EXPECT_EQ(in->item(i)->data(Qt::UserRole).toInt(), 90);
        }
    EXPECT_EQ(ticked, 1);
    QTest::mouseClick(child<QPushButton>(&f, "Command2"), Qt::LeftButton); // none incoming
    QTest::mouseClick(child<QPushButton>(&f, "Command5"), Qt::LeftButton); // every outgoing
    QStringList expected;
    for (int i = 0; i < out->count(); ++i) expected << out->item(i)->data(Qt::UserRole).toString();
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    // A new firm's outgoing reasons (30 to 32) and the firm's own.
    ASSERT_EQ(expected.join(QLatin1Char(',')).toStdString(), "30,31,32,91,92");
    QTest::mouseClick(child<QPushButton>(&f, "Command3"), Qt::LeftButton);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(stored(), expected.join(QLatin1Char(',')).toStdString());
}

TEST_F(Permisos, QuoteLineSwitchAsksAndStoresEachChange)
{
    const int id = TestDb::createLogin(QStringLiteral("qvt_renglon"), kPass);
    TestDb::connectAs(kAdmin, kPass);
    auto stored = [&] {
        return TestDb::scalar(QStringLiteral("SELECT usuRegEditable FROM vel_usuarios WHERE usuUsuarioId = ?"), {id}).toInt();
    };
    frmHerrVentasMantenimiento f;
    f.show();
    auto* lst = child<QTreeWidget>(&f, "lstUsuarios");
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < lst->topLevelItemCount(); ++i)
        if (ListViewItemId(lst->topLevelItem(i)) == id) item = lst->topLevelItem(i);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->checkState(0), Qt::Unchecked);
    messages->answer = vbNo;
    item->setCheckState(0, Qt::Checked);
    EXPECT_EQ(item->checkState(0), Qt::Unchecked);
    EXPECT_EQ(stored(), 0);
    messages->answer = vbYes;
    item->setCheckState(0, Qt::Checked);
    EXPECT_EQ(stored(), 1);
    item->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(stored(), 0);
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Desea habilitar este usuario");
    EXPECT_EQ(shown()[2].text.toStdString(), "Desea deshabilitar este usuario");
}

} // namespace

// A stored role's panels are ticked in a list: those the role has and the list holds; an item
// already ticked stays so, a panel the list lacks changes nothing.
TEST_F(Permisos, StoredRolePanelsAreTickedNeverUnticked)
{
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('qvt Paneles')"));
    const int rol = TestDb::scalar(QStringLiteral("SELECT rolRolId FROM vel_roles WHERE rolNombre = 'qvt Paneles'")).toInt();
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_rolestaskboard (rolRolId, tskTaskboardId) VALUES (?, 3), (?, 12), (?, 18)"),
                          {rol, rol, rol});
    QListWidget lst;
    for (int id : {0, 3, 7, 12}) {
        auto* it = new QListWidgetItem(QString::number(id), &lst);
        it->setData(Qt::UserRole, id);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(id == 7 ? Qt::Checked : Qt::Unchecked);
    }
    frmHerrCargarRol::setLstTaskBoardByRolId(rol, &lst);
    QStringList ticked;
    for (int i = 0; i < lst.count(); ++i)
        if (lst.item(i)->checkState() == Qt::Checked) ticked << lst.item(i)->text();
    EXPECT_EQ(ticked.join(QLatin1Char(' ')).toStdString(), "3 7 12");
}
