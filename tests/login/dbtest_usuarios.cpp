// Users and their database accounts, end to end against the test server: the user entry
// form, the login, the password change, rename and delete, and the refusals.
#include "Controls.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/MD5.h"
#include "core/modConect.h"
#include "login/LoginWindows.h"
#include "login/clsAppPermisos.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "login/frmHerrCargarUsuario.h"
#include "login/frmLogIn.h"
#include "login/frmUsuarioModificarPassword.h"
#include "core/WindowRegistry.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

const QString kAdmin = QStringLiteral("qvt_admin");
const QString kAdminPass = QStringLiteral("Admin-1");

// Gives the first cell of the first row, or an invalid QVariant when the procedure returns no
// rows. An invalid value reads as 0 through toInt(), so an empty result cannot pass for a refusal
// code such as -20.
QVariant firstValue(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    return rs.RecordCount() ? rs.at(0, 0) : QVariant();
}

// Looks at the server's own account table, not at vel_usuarios. A user is a row plus an account,
// and the tests check the two separately because one can change without the other.
bool accountExists(const QString& login)
{
    return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ?"), {login}).toInt() > 0;
}

// A successful probe replaces the program's session with that login, so a test must connect as
// kAdmin again before its next administrator call. Only DbError counts as a refusal; another
// exception ends the test.
bool canConnect(const QString& login, const QString& password)
{
    try {
        TestDb::connectAs(login, password);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// The database lives for the whole suite while the recorder, session and current user are renewed
// for each test. Rows left by one test are still there in the next, so each test works with login
// names of its own.
class Usuarios : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        // This is the only login of the suite created with the administrators' role; the test of
        // the last administrator depends on that.
        TestDb::createLogin(kAdmin, kAdminPass, {QStringLiteral("Administrador")});
        // A role with one menu entry of a small menu fixture, and an entry it lacks.
        TestDb::admin().executeStatement(QStringLiteral(
            "INSERT INTO vel_menu (menMenuId, mdlModuloId, menPadreId, menOrden, menNombreVisible, menNombreCodigo) VALUES "
            "(9101, 3, 0, 1, 'Ventas', 'mnVentasPrueba'), (9102, 3, 9101, 1, 'Facturas', 'mnFacturasPrueba'),"
            "(9103, 3, 0, 2, 'Compras', 'mnComprasPrueba')"));
        TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('Vendedor Prueba')"));
        // The join of the role with the two-row subquery yields (9101, role) and (9102, role).
        // Entry 9103 is left out, which gives the round trip one menu entry to find refused.
        TestDb::admin().executeStatement(QStringLiteral(
            "INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m, rolRolId FROM vel_roles, "
            "(SELECT 9101 AS m UNION SELECT 9102) x WHERE rolNombre = 'Vendedor Prueba'"));
        registerLoginWindows();
    }

    void SetUp() override
    {
        // A new recorder means shown() starts empty, so the size checks count only the messages of
        // the running test.
        messages = std::make_unique<qvtest::MessageRecorder>();
        TestDb::connectAs(kAdmin, kAdminPass);
        // The current user is shared by the whole program and a test may log in as somebody else.
        // It is blanked before loading so that nothing of the previous user remains. The password
        // goes in as its hex digest, not as typed.
        CurrentUser() = clsUsuario();
        CurrentUser().loadByUserPass(kAdmin, MD5().DigestStrToHexStr(kAdminPass));
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
    }

    std::unique_ptr<qvtest::MessageRecorder> messages;
    // This is the recorder's own vector, not a copy: clearing it between two steps makes the next
    // size check count the second step alone.
    std::vector<MessageRequest>& shown() { return messages->shown; }
};

using qvtest::child;

// Fills in a new user's name, login, password, branch and warehouse, and leaves the boxes, lists
// and other controls as the form set them. It does not save; the caller presses cmdGuardar.
void fillUserForm(QWidget& f, const QString& login, const QString& password)
{
    child<QLineEdit>(&f, "txtNombre")->setText(QStringLiteral("Juana"));
    child<QLineEdit>(&f, "txtApellido")->setText(QStringLiteral("Pérez"));
    child<QLineEdit>(&f, "txtUsuario")->setText(login);
    child<QLineEdit>(&f, "txtPassword")->setText(password);
    // The branch goes before the warehouse: a change of branch refills the warehouse list and can
    // leave it with nothing selected, so the reverse order could lose the choice.
    child<QComboBox>(&f, "cboSucursal")->setCurrentIndex(0);
    child<QComboBox>(&f, "cboDeposito")->setCurrentIndex(0);
}

// One user goes through its whole life, and each stage needs what the one before left: the id
// found after the save, the role given to it, the session opened by the login form and then the
// changed password. Most of the gates are ASSERTs for that reason, since going on after a failure
// would only add noise.
TEST_F(Usuarios, RoundTripFromCreationToDeletion)
{
    // Created through the entry form: a row and an account with the digest as its password.
    const QString pass = QStringLiteral("Primera-ñ");
    {
        frmHerrCargarUsuario f;
        // With vAccion 1 the save adds a user; the editing tests use 2 together with vUsuId. The
        // properties are set before show(), as the form already displays the user's data right
        // after it.
        f.setProperty("vAccion", 1);
        f.show();
        fillUserForm(f, QStringLiteral("qvt_juana"), pass);
        QTest::mouseClick(child<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
        ASSERT_EQ(shown().size(), 1u) << shown()[0].text.toStdString();
        EXPECT_EQ(shown()[0].text.toStdString(), "Usuario Agregado");
        EXPECT_FALSE(f.isVisible());
    }
    const int id = TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_juana'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(accountExists(QStringLiteral("qvt_juana")));

    // The role through the permissions object, as the users-and-roles form stores it.
    const int rol = TestDb::scalar(QStringLiteral("SELECT rolRolId FROM vel_roles WHERE rolNombre = 'Vendedor Prueba'")).toInt();
    // A bare list takes the place of the form's role list: setRoles needs only selected items that
    // carry the role id in Qt::UserRole. The item is built with the list as its parent because
    // setSelected does nothing on an item outside a list. The call returns the user's id when the
    // roles are stored and 0 when they are refused.
    QListWidget roles;
    auto* item = new QListWidgetItem(QStringLiteral("Vendedor Prueba"), &roles);
    item->setData(Qt::UserRole, rol);
    item->setSelected(true);
    EXPECT_EQ(clsAppPermisos().setRoles(&roles, id), id);

    // The real login as the new user; it sees its role's menu entries only.
    QTemporaryDir dir;
    // The temporary folder becomes the program folder and receives the ini with the test server's
    // settings, so the login form is run with its real way of connecting. The path is emptied
    // again after the login, before the folder is deleted at the end of the test.
    setProgramFolder(dir.path());
    TestDb::writeIni(dir.path());
    // Blanked so that the role name checked after the login can only have come from that login,
    // not from the administrator loaded in SetUp.
    CurrentUser() = clsUsuario();
    {
        frmLogIn login;
        login.show();
        child<QLineEdit>(&login, "txtUser")->setText(QStringLiteral("qvt_juana"));
        child<QLineEdit>(&login, "txtPass")->setText(pass);
        QTest::mouseClick(child<QPushButton>(&login, "cmdLogIn"), Qt::LeftButton);
        ASSERT_EQ(login.outcome(), frmLogIn::Accepted);
    }
    setProgramFolder(QString());
    EXPECT_EQ(CurrentUser().usrRoles.toStdString(), "Vendedor Prueba");
    // The function receives a menu code but no user: the server answers for the connected session.
    // The result therefore also shows that the login form left MainConnection open as qvt_juana.
    auto tiene = [](const char* code) {
        return MainConnection().query(QStringLiteral("SELECT fnSesionTieneMenu(?)"), {QString::fromLatin1(code)}).at(0, 0).toInt();
    };
    // The role was granted entry 9102 but not 9103, hence 1 for the first code and 0 for the
    // second.
    EXPECT_EQ(tiene("mnFacturasPrueba"), 1);
    EXPECT_EQ(tiene("mnComprasPrueba"), 0);
    EXPECT_EQ(firstValue(QStringLiteral("delUser"), {kAdmin}).toInt(), -20);

    // The password change, through its dialog, as the logged-in user.
    shown().clear();
    {
        frmUsuarioModificarPassword f;
        f.show();
        EXPECT_EQ(child<QLabel>(&f, "Label6")->text().toStdString(), "qvt_juana");
        child<QLineEdit>(&f, "txtPassword")->setText(pass);
        child<QLineEdit>(&f, "txtNewPass")->setText(QStringLiteral("Segunda_2"));
        child<QLineEdit>(&f, "txtReNewPass")->setText(QStringLiteral("Segunda_2"));
        QTest::mouseClick(child<QPushButton>(&f, "Command3"), Qt::LeftButton);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text.toStdString(), "Password cambiada correctamente");
        EXPECT_EQ(shown()[0].icon, vbInformation);
    }
    // Both halves matter: the old password has to stop working and the new one has to work. The
    // successful probe connects with the new password, and the program's own login is then tried
    // with its digest.
    EXPECT_FALSE(canConnect(QStringLiteral("qvt_juana"), pass));
    ASSERT_TRUE(canConnect(QStringLiteral("qvt_juana"), QStringLiteral("Segunda_2")));
    EXPECT_TRUE(clsSistema().login(QStringLiteral("qvt_juana"), MD5().DigestStrToHexStr(QStringLiteral("Segunda_2"))));

    // Renamed by the administrator (password kept), then deleted with its account.
    TestDb::connectAs(kAdmin, kAdminPass);
    // The empty password stands for no change, which the connection as qvt_juana2 with the old
    // password confirms below. The call returns the user's id on success and 0 on a refusal, with
    // the reason shown as a message.
    EXPECT_EQ(CurrentUser().updateUser(id, QStringLiteral("Juana"), QStringLiteral("Pérez"), QStringLiteral("qvt_juana2"),
                                       QString(), QStringLiteral("<ROOT></ROOT>"), 1, 1, 0, 0,
                                       QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>")),
              id);
    EXPECT_FALSE(accountExists(QStringLiteral("qvt_juana")));
    EXPECT_TRUE(canConnect(QStringLiteral("qvt_juana2"), QStringLiteral("Segunda_2")));
    TestDb::connectAs(kAdmin, kAdminPass);
    // Deletion goes by login name and returns the id of the deleted user. The count by that id and
    // the account check then show that neither the row nor the account remains.
    EXPECT_EQ(CurrentUser().delUser(QStringLiteral("qvt_juana2")), id);
    EXPECT_FALSE(accountExists(QStringLiteral("qvt_juana2")));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUsuarioId = ?"), {id}).toInt(), 0);
}

TEST_F(Usuarios, UnsafeLoginNamesAreRefusedWithAClearMessage)
{
    // Each name carries one character that is not accepted: a quote, a space, a semicolon, a
    // letter outside ASCII or a backtick. They are decoded with fromUtf8 because ñ is two bytes in
    // the source; read as Latin-1 it would turn into two other characters.
    for (const char* name : {"qvt_a'b", "qvt a", "qvt_a;DROP", "qvt_ñ", "qvt_a`"}) {
        shown().clear();
        const int rta = CurrentUser().addUser(QStringLiteral("N"), QStringLiteral("A"), QString::fromUtf8(name),
                                              QStringLiteral("clave"), QStringLiteral("<ROOT></ROOT>"), 1, 1, 0, 0,
                                              QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"));
        EXPECT_EQ(rta, 0) << name;
        ASSERT_EQ(shown().size(), 1u) << name;
        EXPECT_TRUE(shown()[0].text.startsWith(QStringLiteral("El nombre de usuario sólo puede tener"))) << name;
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = ?"),
                                 {QString::fromUtf8(name)}).toInt(), 0);
        EXPECT_FALSE(accountExists(QString::fromUtf8(name)));
    }
    // An existing account of the server (not a user) cannot be taken over.
    shown().clear();
    EXPECT_EQ(CurrentUser().addUser(QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("root"), QStringLiteral("x"),
                                    QStringLiteral("<ROOT></ROOT>"), 1, 1, 0, 0, QStringLiteral("<ROOT></ROOT>"),
                                    QStringLiteral("<ROOT></ROOT>")),
              0);
    // The message names an existing user although root is only a server account, so the same text
    // covers both a taken row and a taken account.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "El usuario ya existe");
}

TEST_F(Usuarios, AFailedSaveLeavesRowAndAccountAsTheyWere)
{
    const int id = TestDb::createLogin(QStringLiteral("qvt_firme"), QStringLiteral("vieja"));
    TestDb::connectAs(kAdmin, kAdminPass);
    // A box that does not exist makes the rows fail after the account was renamed and re-keyed.
    EXPECT_EQ(CurrentUser().updateUser(id, QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("qvt_firme2"),
                                       QStringLiteral("nueva"), QStringLiteral("<ROOT><File  CAJAID=\"987654\" /></ROOT>"),
                                       1, 1, 0, 0, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>")),
              0);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "ERROR AL CARGAR EL USARIO");
    // On MySQL and MariaDB, account statements commit by themselves and a rollback does not undo
    // them. A correct row therefore says nothing about the account, and the old name, the new name
    // and the old password are each checked.
    EXPECT_TRUE(accountExists(QStringLiteral("qvt_firme")));
    EXPECT_FALSE(accountExists(QStringLiteral("qvt_firme2")));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT usuUserName FROM vel_usuarios WHERE usuUsuarioId = ?"), {id}).toString(),
              QStringLiteral("qvt_firme"));
    EXPECT_TRUE(canConnect(QStringLiteral("qvt_firme"), QStringLiteral("vieja")));
}

// A user works with a warehouse of its own branch: one of another branch is refused by the
// server, said in words, and nothing is stored; its own branch's is taken.
TEST_F(Usuarios, AUsersWarehouseIsOneOfItsBranch)
{
    TestDb::admin().executeStatement(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Norte')"));
    TestDb::admin().executeStatement(QStringLiteral("INSERT IGNORE INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (7, 'Depósito Norte', 2)"));
    const QString vacio = QStringLiteral("<ROOT></ROOT>");
    // After the first XML text come the warehouse and then the branch. Here warehouse 1 is paired
    // with branch 2 and refused; the later call pairs 7 with 2, which belong together, and returns
    // an id.
    EXPECT_EQ(CurrentUser().addUser(QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("qvt_norte"), QStringLiteral("clave"), vacio,
                                    1, 2, 0, 0, vacio, vacio),
              0);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.startsWith(QStringLiteral("El depósito elegido es de otra sucursal"))) << shown()[0].text.toStdString();
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = 'qvt_norte'")).toInt(), 0);
    EXPECT_FALSE(accountExists(QStringLiteral("qvt_norte")));
    const int id = CurrentUser().addUser(QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("qvt_norte"), QStringLiteral("clave"),
                                         vacio, 7, 2, 0, 0, vacio, vacio);
    ASSERT_GT(id, 0);
    // A new user starts with no stock-note reason: they are granted in the user's "Remitos" window.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_motivosremitosusuarios WHERE usuUsuarioId = ?"), {id}).toInt(), 0);
    shown().clear();
    EXPECT_EQ(CurrentUser().updateUser(id, QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("qvt_norte"), QString(), vacio, 1, 2, 0,
                                       0, vacio, vacio),
              0);
    ASSERT_EQ(shown().size(), 1u);
    // The edit tried warehouse 1 with branch 2, the pair already refused when adding. The stored 7
    // shows that a refused edit leaves the former warehouse in place.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT usuDeposito FROM vel_usuarios WHERE usuUsuarioId = ?"), {id}).toInt(), 7);

    // The entry window offers only the chosen branch's warehouses, and keeps the chosen one when
    // it is one of them.
    frmHerrCargarUsuario f;
    f.setProperty("vUsuId", id);
    f.setProperty("vAccion", 2);
    f.show();
    auto* suc = child<QComboBox>(&f, "cboSucursal");
    auto* dep = child<QComboBox>(&f, "cboDeposito");
    // Reads the combo anew at each call, so the same lambda serves before and after the branch is
    // changed.
    auto nombres = [&] {
        QStringList l;
        for (int i = 0; i < dep->count(); ++i) l << dep->itemText(i);
        return l;
    };
    EXPECT_EQ(suc->currentData().toInt(), 2);
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("Depósito Norte")});
    EXPECT_EQ(dep->currentData().toInt(), 7);
    // findData looks for branch id 1, which need not be at position 1 of the combo.
    suc->setCurrentIndex(suc->findData(1));
    EXPECT_FALSE(nombres().contains(QStringLiteral("Depósito Norte")));
    EXPECT_TRUE(nombres().contains(QStringLiteral("Depósito Central"))) << nombres().join(QLatin1Char('|')).toStdString();
    // Warehouse 7 is not in the list of branch 1, so the choice is dropped and nothing takes its
    // place: the user has to pick a warehouse instead of getting the first one unnoticed.
    EXPECT_EQ(dep->currentIndex(), -1);
}

// Needs kAdmin to be the only administrator. The script test at the end of the suite creates a
// second one, so this test has to run before it, as it does in gtest's default order of
// definition.
TEST_F(Usuarios, TheLastAdministratorStays)
{
    const int admin = CurrentUser().usuUsuarioId;
    EXPECT_EQ(CurrentUser().delUser(kAdmin), -6);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "No se puede quitar el último administrador del sistema.");
    // A list with no selected item asks for a user without roles, which here would take away the
    // last administrator's role. setRoles reports that refusal as 0, while delUser hands back the
    // code -6.
    QListWidget none;
    EXPECT_EQ(clsAppPermisos().setRoles(&none, admin), 0);
    EXPECT_TRUE(accountExists(kAdmin));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuariosroles WHERE usuUsuarioId = ?"), {admin}).toInt(), 1);
    // The administrators' role keeps its name and cannot be deleted.
    EXPECT_EQ(firstValue(QStringLiteral("updateHerrRol"), {1, QStringLiteral("Jefes"), QStringLiteral("<ROOT></ROOT>")}).toInt(), -3);
    // Role 1 is the administrators' role. The call is made by an administrator, so the answer is
    // -2 for the role itself and not the -20 given to callers without the right.
    EXPECT_EQ(firstValue(QStringLiteral("delHerrRol"), {1}).toInt(), -2);
}

// Connects as a user without roles and calls the procedures directly, with no form in between, so
// the refusals seen here are the server's own.
TEST_F(Usuarios, NonAdministratorsAreRefused)
{
    const int other = TestDb::createLogin(QStringLiteral("qvt_comun"), QStringLiteral("clave"));
    TestDb::connectAs(QStringLiteral("qvt_comun"), QStringLiteral("clave"));
    MD5 md5;
    const QString hex = md5.DigestStrToHexStr(QStringLiteral("x"));
    const QString xml = QStringLiteral("<ROOT></ROOT>");
    // The entries name real things where they can: an existing user, the real administrator, role
    // 1. That way -20 points to the caller's missing right and not to a bad argument. The add and
    // edit procedures receive the digest of hex ahead of hex itself. A new procedure reserved to
    // administrators needs an entry here.
    const struct { const char* procedure; QVariantList args; } calls[] = {
        {"addUser", {"A", "N", "", "qvt_intruso", md5.DigestStrToHexStr(hex), hex, xml, 1, 1, 0, 0, xml, xml}},
        {"updateUser", {other, "A", "N", "", "qvt_comun", md5.DigestStrToHexStr(hex), hex, xml, 1, 1, 0, 0, xml, xml}},
        {"delUser", {kAdmin}},
        {"setUserRoles", {other, QStringLiteral("<ROOT><File idRol = \"1\" /></ROOT>")}},
        {"setUserPermisos", {1, xml}},
        {"addHerrRol", {"Intrusos", xml}},
        {"updateHerrRol", {1, "Administrador", xml}},
        {"delHerrRol", {2}},
        {"updateUserPuntoVenta", {other, xml, 0}},
        {"updateStockMotivosOtrosRemitosByUser", {other, xml, xml}},
        {"setUserEstadoRenglon", {other, 1}},
    };
    for (const auto& c : calls)
        EXPECT_EQ(firstValue(QString::fromLatin1(c.procedure), c.args).toInt(), -20) << c.procedure;
    // The account statements themselves are reserved too.
    EXPECT_THROW(CallProcedureExecute(QStringLiteral("setCuentaCrear"), {QStringLiteral("qvt_intruso"), hex, 0}), DbError);
    // These two are refused with an exception instead of a code in a result row, so firstValue
    // would not fit them.
    EXPECT_THROW(CallProcedureExecute(QStringLiteral("setCuentaClave"), {kAdmin, hex, 0}), DbError);
    EXPECT_FALSE(accountExists(QStringLiteral("qvt_intruso")));
    // The setUserRoles call above tried to give this user role 1; a count of 0 shows that the
    // refusal also stored nothing.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuariosroles WHERE usuUsuarioId = ?"), {other}).toInt(), 0);
    // The password change touches only the caller's own user.
    const int admin = TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = ?"), {kAdmin}).toInt();
    // The arguments are the user, the new password and the current one. The administrator's
    // current password is given correctly, so -20 can only be about whose user it is. The next
    // call uses the caller's own id with a wrong current password and gets -1.
    EXPECT_EQ(clsSistema().CambiarPassword(admin, QStringLiteral("robada"), kAdminPass), -20);
    EXPECT_EQ(clsSistema().CambiarPassword(other, QStringLiteral("nueva"), QStringLiteral("equivocada")), -1);
    // The connection probes come last because each success changes the session, and the calls
    // above had to run as qvt_comun.
    EXPECT_TRUE(canConnect(kAdmin, kAdminPass));
    EXPECT_TRUE(canConnect(QStringLiteral("qvt_comun"), QStringLiteral("clave")));
}

TEST_F(Usuarios, EditingKeepsTheLoginNameAndAnEmptyPasswordKeepsThePassword)
{
    const int id = TestDb::createLogin(QStringLiteral("qvt_edita"), QStringLiteral("clave"));
    // The test does not touch the warehouse combo, so the form has to take the warehouse from the
    // stored row.
    TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuDeposito = 1 WHERE usuUsuarioId = ?"), {id});
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (901, 'Caja A', 1, 1), (902, 'Caja B', 1, 1)"));
    TestDb::connectAs(kAdmin, kAdminPass);
    frmHerrCargarUsuario f;
    f.setProperty("vUsuId", id);
    f.setProperty("vAccion", 2);
    f.show();
    EXPECT_FALSE(child<QLineEdit>(&f, "txtUsuario")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&f, "txtUsuario")->text().toStdString(), "qvt_edita");
    auto* cajas = child<QListWidget>(&f, "lstCajas");
    // The combo of the default box is filled from the boxes selected here, which is why the counts
    // match. It starts at -1, with no box chosen, and index 1 can be set only after this loop.
    for (int i = 0; i < cajas->count(); ++i) cajas->item(i)->setSelected(true);
    auto* def = child<QComboBox>(&f, "cboCajaDefault");
    ASSERT_EQ(def->count(), cajas->count());
    EXPECT_EQ(def->currentIndex(), -1);
    def->setCurrentIndex(1);
    child<QCheckBox>(&f, "Check1")->setChecked(true);
    child<QListWidget>(&f, "lstListas")->item(0)->setSelected(true);
    QTest::mouseClick(child<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u) << shown()[0].text.toStdString();
    EXPECT_EQ(shown()[0].text.toStdString(), "Usuario Modificado");
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cajausuarios WHERE usuUsuarioId = ?"), {id}).toInt(),
              cajas->count());
    // The combo item carries the box id as its data, and that id, not the position 1, is what
    // usuCaja must hold.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT usuCaja FROM vel_usuarios WHERE usuUsuarioId = ?"), {id}).toInt(),
              def->itemData(1).toInt());
    // The join goes through the user's venVendedorId, so the count is above 0 only if the save
    // left the user with one and stored at least one list for it.
    EXPECT_GT(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_vendedorcatalogo vc JOIN vel_usuarios u "
                                            "ON u.venVendedorId = vc.venVendedorId WHERE u.usuUsuarioId = ?"), {id}).toInt(), 0);
    // No password was typed in the form, so the one given by createLogin must still open the
    // account.
    EXPECT_TRUE(canConnect(QStringLiteral("qvt_edita"), QStringLiteral("clave")));
}

TEST_F(Usuarios, FirstAdministratorScriptTakesAPasswordOfAnyLength)
{
    // Without this variable the path would become /scripts/create-admin, the process would not
    // start and the wait below would fail the test.
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    // 56 characters: a length where the system's digest differs from the standard one.
    const QString password = QStringLiteral("abcdefghij").repeated(5) + QStringLiteral("Ñ12345");
    // Five times ten characters plus six make 56. Ñ is one byte in Latin-1, so the digest also
    // sees 56 bytes; in UTF-8 it would see 57. At 56 bytes the MD5 padding no longer fits in the
    // first 64-byte block, since the marker byte and the 8-byte length bring it to 65.
    ASSERT_EQ(password.size(), 56);
    // Makes sure the password really tells the two digests apart; if they were equal, the rest
    // would pass with either one. The standard digest is put in upper case so that a difference of
    // letter case alone does not satisfy the check.
    ASSERT_NE(MD5().DigestStrToHexStr(password),
              QString::fromLatin1(QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Md5).toHex().toUpper()));
    QTemporaryDir dir;
    QProcess p;
    // Starts from the system environment because setProcessEnvironment replaces the whole set, and
    // the script would otherwise lose PATH. The password travels in a variable and is not among
    // the arguments.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUELVORANT_ADMIN_PASSWORD"), password);
    env.insert(QStringLiteral("QV_MD5"), QStringLiteral(QV_MD5_TOOL));
    p.setProcessEnvironment(env);
    p.start(root + QStringLiteral("/scripts/create-admin"),
            {TestDb::socket(), TestDb::database(), QStringLiteral("qvt_primero"), dir.filePath(QStringLiteral("pw"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // This probe also opens the session as qvt_primero, which the role question below needs:
    // fnSesionTieneRol answers for the connected account.
    ASSERT_TRUE(canConnect(QStringLiteral("qvt_primero"), password));
    EXPECT_TRUE(clsSistema().login(QStringLiteral("qvt_primero"), MD5().DigestStrToHexStr(password)));
    EXPECT_EQ(MainConnection().query(QStringLiteral("SELECT fnSesionTieneRol('Administrador')")).at(0, 0).toInt(), 1);

    // A fresh database lets it work at once: it issues every invoice type (the final consumer
    // gets its letters), collects into its branch's cash box, and its record has a surname, as
    // the user and role forms require.
    const int id = TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_primero'")).toInt();
    // The two counts must be equal, one row for each invoice type, so the check holds whatever
    // number of types the database is created with.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuariotipofactura WHERE usuUsuarioId = ?"), {id}).toInt(),
              TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tipofactura")).toInt());
    EXPECT_GT(CallProcedureRecordset(QStringLiteral("getTipoFacturaByCliIDUsuId"), {1, id}).RecordCount(), 0);
    EXPECT_GT(CallProcedureRecordset(QStringLiteral("getCajaBancoCajasByUserId"), {id, 1}).RecordCount(), 0);
    EXPECT_GT(TestDb::scalar(QStringLiteral("SELECT usuCaja FROM vel_usuarios WHERE usuUsuarioId = ?"), {id}).toInt(), 0);
    EXPECT_FALSE(TestDb::scalar(QStringLiteral("SELECT usuApellido FROM vel_usuarios WHERE usuUsuarioId = ?"), {id}).toString().isEmpty());
}

} // namespace
