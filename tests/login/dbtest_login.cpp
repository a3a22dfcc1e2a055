/*
 * Drives the login dialog as a user would, filling its boxes and sending clicks and keys to its
 * buttons, against accounts created in a test database. The accounts are made once for the suite,
 * while each test gets its own program folder with an ini file, a message recorder and a blank
 * current user. An attempt is judged by the dialog's outcome, by whether it stays open, by the
 * messages recorded and by what it left in CurrentUser(). Two tests leave the dialog out and call
 * clsSistema or clsUsuario over a connection opened with connectAs. The last test needs no
 * account, only the dialog's position.
 */
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/MD5.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "login/frmLogIn.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// The accounts are shared by the tests, so a test that alters one, or a setting of the server, has
// to put it back.
class Login : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        // The ñ takes a character outside ASCII through the connection and the password digest,
        // where a difference in encoding would make the login fail.
        TestDb::createLogin(QStringLiteral("qvt_ana"), QStringLiteral("Clave-ñ1"), {QStringLiteral("Ventas"), QStringLiteral("Caja")});
        // The NULL surname and the depot number are read back by the test of the accepted login.
        TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuApellido = NULL, usuSucursal = 1, usuDeposito = 1 "
                                             "WHERE usuUserName = 'qvt_ana'"));
        // An account the server accepts but whose application user is inactive.
        TestDb::createLogin(QStringLiteral("qvt_baja"), QStringLiteral("clave"));
        TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuActivo = 0 WHERE usuUserName = 'qvt_baja'"));
        TestDb::createLogin(QStringLiteral("qvt_sinrol"), QStringLiteral("clave"));
    }

    void SetUp() override
    {
        // The login finds its ini in the program folder, so each test points that folder at its
        // own temporary directory before a dialog is used.
        setProgramFolder(dir.path());
        TestDb::writeIni(dir.path());
        messages = std::make_unique<qvtest::MessageRecorder>();
        // The current user outlives a test; without this, one left by an earlier login could
        // satisfy the next test's checks.
        CurrentUser() = clsUsuario();
    }
    void TearDown() override
    {
        messages.reset();
        // The folder is let go before `dir` is destroyed with the fixture and its files are
        // deleted.
        setProgramFolder(QString());
    }

    // Fills the boxes and clicks the button; the click is handled before mouseClick returns, so
    // the outcome can be read at once. The controls are looked up by object name: one renamed in
    // the dialog would come back as a null pointer here. A dialog that stayed open can be passed
    // in again, since both texts are replaced.
    frmLogIn::Outcome attempt(frmLogIn& f, const QString& user, const QString& pass)
    {
        f.show();
        f.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(user);
        f.findChild<QLineEdit*>(QStringLiteral("txtPass"))->setText(pass);
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdLogIn")), Qt::LeftButton);
        return f.outcome();
    }

    QTemporaryDir dir;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    const std::vector<MessageRequest>& shown() const { return messages->shown; }
};

TEST_F(Login, AcceptedLoginFillsTheCurrentUser)
{
    frmLogIn f;
    EXPECT_EQ(attempt(f, QStringLiteral("qvt_ana"), QStringLiteral("Clave-ñ1")), frmLogIn::Accepted);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(f.isVisible());
    const clsUsuario& u = CurrentUser();
    EXPECT_GT(u.usuUsuarioId, 0);
    EXPECT_EQ(u.usuNomUsuario.toStdString(), "qvt_ana");
    EXPECT_EQ(u.usuNombre.toStdString(), "Prueba");
    EXPECT_TRUE(u.usuApellido.isEmpty()); // Null keeps the (empty) value
    // The roles were given as Ventas, Caja: they come back with Caja first, joined by a dash.
    EXPECT_EQ(u.usrRoles.toStdString(), "Caja-Ventas");
    EXPECT_EQ(u.usuDeposito, 1);
    // 32 characters is the length of an MD5 digest written in hexadecimal; the value itself is not
    // compared.
    EXPECT_EQ(u.usuPassServer.size(), 32);
    EXPECT_EQ(CurrentSession().usuUsuarioId, u.usuUsuarioId);
}

TEST_F(Login, WrongPasswordEndsWithTheServerError)
{
    frmLogIn f;
    EXPECT_EQ(attempt(f, QStringLiteral("qvt_ana"), QStringLiteral("otra")), frmLogIn::ConnectionFailed);
    ASSERT_EQ(shown().size(), 1u);
    // 1045 is MySQL's number for a login denied; the message puts the number before the server's
    // text.
    EXPECT_TRUE(shown()[0].text.startsWith(QStringLiteral("1045 "))) << shown()[0].text.toStdString();
    EXPECT_EQ(shown()[0].icon, vbCritical);
    EXPECT_EQ(shown()[0].title.toStdString(), "Quelvorant");
    // A failed connection closes the dialog, unlike an account without an active user, which
    // leaves it open for another try.
    EXPECT_FALSE(f.isVisible());
}

// A server set otherwise than the program needs (sessions that end in another character set, as
// an init_connect of the server's sets them; the database in another character set) is refused at
// the login in words, naming what is set otherwise, before anything is read or saved; set right
// again, the same login enters.
TEST_F(Login, AServerSetOtherwiseIsRefusedAtTheLogin)
{
    // The statement that changes the server, the one that undoes it, and the words the refusal
    // must contain.
    struct Caso { const char* cambio; const char* vuelta; const char* dicho; };
    const QString base = TestDb::database();
    const Caso casos[] = {
        {"SET GLOBAL init_connect = 'SET NAMES latin1'", "SET GLOBAL init_connect = ''",
         "sus sesiones no usan el juego de caracteres utf8mb4 que pide el programa (usan latin1)"},
        {"ALTER DATABASE `%1` CHARACTER SET latin1 COLLATE latin1_swedish_ci",
         "ALTER DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci",
         "la base %1 usa el juego de caracteres latin1 en lugar de utf8mb4"},
    };
    // The name of the database is filled in only where the text has a place for it, since
    // QString::arg warns when there is no marker to replace.
    const auto sql = [&](const char* t) {
        const QString q = QString::fromLatin1(t);
        return q.contains(QLatin1String("%1")) ? q.arg(base) : q;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambio);
        // The recorder lasts for the whole test: without clearing it, the second case would count
        // the first one's message too.
        messages->shown.clear();
        TestDb::admin().executeStatement(sql(c.cambio));
        frmLogIn f;
        const frmLogIn::Outcome rechazo = attempt(f, QStringLiteral("qvt_ana"), QStringLiteral("Clave-ñ1"));
        // The setting is undone before anything is checked: a failing ASSERT leaves the test at
        // once, and the server would stay changed for the tests that follow.
        TestDb::admin().executeStatement(sql(c.vuelta));
        EXPECT_EQ(rechazo, frmLogIn::ConnectionFailed);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("El servidor de base de datos no está preparado para el programa")))
            << shown()[0].text.toStdString();
        const QString dicho = QString::fromUtf8(c.dicho);
        EXPECT_TRUE(shown()[0].text.contains(dicho.contains(QLatin1String("%1")) ? dicho.arg(base) : dicho))
            << shown()[0].text.toStdString();
        // The refused dialog has ended, so the second login uses a new one.
        frmLogIn g;
        EXPECT_EQ(attempt(g, QStringLiteral("qvt_ana"), QStringLiteral("Clave-ñ1")), frmLogIn::Accepted);
    }
}

TEST_F(Login, AcceptedAccountWithoutAnActiveUserSaysIncorrectAndStays)
{
    frmLogIn f;
    // The server accepts this account, so the attempt gets past the connection and stops at the
    // inactive user: NotLogged, not ConnectionFailed.
    EXPECT_EQ(attempt(f, QStringLiteral("qvt_baja"), QStringLiteral("clave")), frmLogIn::NotLogged);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "loging Incorrecto");
    EXPECT_EQ(shown()[0].title.toStdString(), "Sistema de Gestión de Biblioteca");
    EXPECT_EQ(shown()[0].icon, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtUser"))->text().toStdString(), "qvt_baja");
    // A second attempt opens new connections and can succeed.
    EXPECT_EQ(attempt(f, QStringLiteral("qvt_ana"), QStringLiteral("Clave-ñ1")), frmLogIn::Accepted);
}

TEST_F(Login, OneAccountCannotVouchForAnotherLogin)
{
    TestDb::connectAs(QStringLiteral("qvt_sinrol"), QStringLiteral("clave"));
    clsSistema s;
    MD5 md5;
    EXPECT_TRUE(s.login(QStringLiteral("qvt_sinrol"), md5.DigestStrToHexStr(QStringLiteral("clave"))));
    // The digest is the right one for qvt_ana, so the refusal comes from the connection belonging
    // to another account and not from a wrong password.
    EXPECT_FALSE(s.login(QStringLiteral("qvt_ana"), md5.DigestStrToHexStr(QStringLiteral("Clave-ñ1"))));

    // Nor test another user's password digest by id, nor read another user's row by password.
    const int sinrol = TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_sinrol'")).toInt();
    const int ana = TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_ana'")).toInt();
    EXPECT_TRUE(s.loginUserId(QStringLiteral("qvt_sinrol"), md5.DigestStrToHexStr(QStringLiteral("clave")), sinrol));
    EXPECT_FALSE(s.loginUserId(QStringLiteral("qvt_sinrol"), md5.DigestStrToHexStr(QStringLiteral("otra")), sinrol));
    EXPECT_FALSE(s.loginUserId(QStringLiteral("qvt_ana"), md5.DigestStrToHexStr(QStringLiteral("Clave-ñ1")), ana));
    clsUsuario otro;
    otro.loadByUserPass(QStringLiteral("qvt_ana"), md5.DigestStrToHexStr(QStringLiteral("Clave-ñ1")));
    // An id of 0 is how a load that found no row shows itself.
    EXPECT_EQ(otro.usuUsuarioId, 0);
    otro.loadByUserPass(QStringLiteral("qvt_sinrol"), md5.DigestStrToHexStr(QStringLiteral("clave")));
    EXPECT_EQ(otro.usuUsuarioId, sinrol);
}

TEST_F(Login, UserWithoutRolesHasEmptyRoles)
{
    frmLogIn f;
    EXPECT_EQ(attempt(f, QStringLiteral("qvt_sinrol"), QStringLiteral("clave")), frmLogIn::Accepted);
    EXPECT_TRUE(CurrentUser().usrRoles.isEmpty());
}

TEST_F(Login, MissingIniFailsWithOneMessage)
{
    // SetUp has just written this file, so it is removed here, before the attempt reads it.
    QFile::remove(dir.filePath(QStringLiteral("Quelvorant.ini")));
    frmLogIn f;
    EXPECT_EQ(attempt(f, QStringLiteral("qvt_ana"), QStringLiteral("Clave-ñ1")), frmLogIn::ConnectionFailed);
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(Login, CancelEndsWithoutLogin)
{
    frmLogIn f;
    f.show();
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.LoginAccepted());
    EXPECT_TRUE(shown().empty());
}

TEST_F(Login, EnterMovesToTheNextControl)
{
    frmLogIn f;
    f.show();
    // Keyboard focus is reported only for the active window; without this, focusWidget() could be
    // null even though the box had asked for the focus.
    QApplication::setActiveWindow(&f);
    auto* user = f.findChild<QLineEdit*>(QStringLiteral("txtUser"));
    user->setFocus();
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.findChild<QLineEdit*>(QStringLiteral("txtPass")));
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtPass"))->echoMode(), QLineEdit::Password);
}

TEST_F(Login, EnterOnTheLoginButtonLogsIn)
{
    frmLogIn f;
    f.show();
    QApplication::setActiveWindow(&f);
    auto* login = f.findChild<QPushButton*>(QStringLiteral("cmdLogIn"));
    EXPECT_TRUE(login->isDefault());
    auto* pass = f.findChild<QLineEdit*>(QStringLiteral("txtPass"));
    f.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(QStringLiteral("qvt_ana"));
    pass->setText(QStringLiteral("Clave-ñ1"));
    // Enter in the password box moves on to the button; Enter there logs in.
    pass->setFocus();
    QTest::keyClick(pass, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), login);
    // The button is the dialog's default, yet the first Enter must only move the focus: the login
    // is still untried at this point.
    EXPECT_EQ(f.outcome(), frmLogIn::NotLogged);
    QTest::keyClick(login, Qt::Key_Return);
    EXPECT_EQ(f.outcome(), frmLogIn::Accepted);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Login, LoadByIdReadsTheCashBox)
{
    TestDb::connectAs(QStringLiteral("qvt_ana"), QStringLiteral("Clave-ñ1"));
    const int id = TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName='qvt_ana'")).toInt();
    clsUsuario u;
    // A value that the load would have to overwrite, so that leaving it alone can be told from
    // setting it to 0.
    u.usuCaja = 9;
    u.load(id);
    EXPECT_EQ(u.usuUsuarioId, id);
    EXPECT_EQ(u.usuCaja, 9); // Null cash box leaves it unchanged
    clsUsuario none;
    // Starts from a nonzero id to show that a load finding no row resets it, and does not keep the
    // user that was there before.
    none.usuUsuarioId = 5;
    none.load(999999);
    EXPECT_EQ(none.usuUsuarioId, 0);
}

} // namespace

// The dialog opens in the middle of the screen, not over the corner where the main window behind
// it will open.
TEST(LoginDialog, OpensCentredOnTheScreen)
{
    // Qt would by default place a dialog over its parent, so the parent is given here to show that
    // it does not pull the dialog away from the centre.
    QWidget main; // not shown yet, as at start-up
    frmLogIn f(&main);
    f.show();
    // Lets the pending show and move events run, so that the frame is measured where it finally
    // stands.
    QApplication::processEvents();
    const QPoint centro = f.screen()->availableGeometry().center();
    // The distance is the horizontal offset plus the vertical one; 2 pixels leave room for centres
    // rounded to whole pixels.
    EXPECT_LE((f.frameGeometry().center() - centro).manhattanLength(), 2)
        << f.frameGeometry().center().x() << "," << f.frameGeometry().center().y();
}
