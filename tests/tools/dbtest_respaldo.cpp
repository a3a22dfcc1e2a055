// Backup and restore against the real server, through their two windows: a restored backup
// brings back a deleted row; a damaged file, another login still connected, an empty choice or
// a "No" leave the live database as it was.
#include "Controls.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/MD5.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "login/clsSistema.h"
#include "shell/MenuDispatcher.h"
#include "tools/ToolsWindows.h"
#include "tools/frmHerrRespaldo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Both logins are created with this typed password, and loginPuedeConectar tries no other, so a
// login whose password has changed counts there as unable to connect.
const QString kPass = QStringLiteral("clave");

QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
// The database is reset once for the whole suite and not between tests, so each test inserts a
// description of its own and a count of 0 or 1 speaks of that test's row alone.
int marcas(const QString& name)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_marcas WHERE marDescripcion = ?"), {name}).toInt();
}
// A plain UPDATE: a parameter name that has no row changes nothing and raises nothing. It goes
// through the admin connection, so it works whichever login the program is using.
void setParam(const char* name, const QString& value)
{
    TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = ?"), {value, QString::fromLatin1(name)});
}
using qvtest::child;
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }

// Each test drives the real windows through run(), which hands the opened window to a function
// instead of a user. Questions and notices land in `messages`, files in `dir`; both are new for
// each test, while the database and its two logins are shared by the suite.
class Respaldo : public ::testing::Test {
protected:
    // qvt_respaldo, the administrator, makes the backups and restores; qvt_otro is the bystander
    // whose account and session the tests watch. The registry is emptied first so that it holds
    // the tools windows alone.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_respaldo"), kPass, {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_otro"), kPass);
        WindowRegistry::instance().clear();
        registerToolsWindows();
    }
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().clear();
        // A successful restore leaves the former tables in qv_test_anterior, so the suite has to
        // drop that database itself. The other one should be gone already; IF EXISTS covers both
        // outcomes.
        TestDb::admin().executeStatement(QStringLiteral("DROP DATABASE IF EXISTS qv_test_anterior"));
        TestDb::admin().executeStatement(QStringLiteral("DROP DATABASE IF EXISTS qv_test_restauracion"));
    }
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no backup is tried without a
        // folder to hold it.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("copias"));
        // The two parameters differ on purpose. Backups go to "copias", while the restore window
        // lists from its parent, subfolders included; so it offers both the backups and the files
        // a test writes straight into `dir`.
        setParam("PATH_BACKUP_DATABASE", dir.filePath(QStringLiteral("copias")));
        setParam("STR_PATH_DIR_BACKUP", dir.path());
        // Repeated for each test because the connection settings are shared, and
        // loginPuedeConectar or a test's own connection may have left them on qvt_otro.
        TestDb::connectAs(QStringLiteral("qvt_respaldo"), kPass);
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    void TearDown() override
    {
        // The runner installed by run() refers to a function that ended with that call, so it must
        // not outlive the test.
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
    }
    // Opens the window of a menu code and lets `drive` act on it. `drive` has finished when this
    // returns, which is why callers can fill their local variables from inside it.
    void run(const QString& code, const std::function<void(QWidget*)>& drive)
    {
        WindowRegistry::instance().setModalRunner([&](QWidget* w) { drive(w); });
        ExecuteMenuCode(code);
        // Deferred deletions normally wait for an event loop, and none runs here; sending them now
        // destroys the closed window before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Makes a backup through its window; returns the file's full path.
    QString backup()
    {
        QString name;
        run(QStringLiteral("mnHerrCopiaSeguridadRealizar"), [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Realizar Backup"));
            // The proposed folder comes from PATH_BACKUP_DATABASE, as SetUp wrote it. A test that
            // empties that parameter can't use this helper and drives the window itself.
            EXPECT_EQ(child<QLineEdit>(w, "txtDestino")->text(), dir.filePath(QStringLiteral("copias")));
            // isVisibleTo(w) asks whether the field would show if the window did, so the check
            // holds even when the window itself is never put on screen.
            EXPECT_FALSE(child<QLineEdit>(w, "txtGenerado")->isVisibleTo(w));
            click(w, "cmdGuardar");
            EXPECT_EQ(child<QLabel>(w, "lbEstado")->text(), QStringLiteral("Backup realizado con éxito."));
            EXPECT_TRUE(child<QLineEdit>(w, "txtGenerado")->isVisibleTo(w));
            name = child<QLineEdit>(w, "txtGenerado")->text();
        });
        // txtGenerado gives the bare file name, so the folder is added here. When no backup was
        // made the name is empty and the result is the "copias/" folder, which exists but is not a
        // file.
        return dir.filePath(QStringLiteral("copias/") + name);
    }
    // Restores the listed file with this bare name, answering the question with `answer`;
    // returns the status label's text.
    QString restore(const QString& bareName, int answer = vbYes)
    {
        QString estado;
        // Set before the window opens, because the question is asked and answered while the click
        // on cmdGuardar is still being handled.
        messages->answer = answer;
        run(QStringLiteral("mnRestaurarCopiaSeguridad"), [&](QWidget* w) {
            auto* list = child<QListWidget>(w, "List1");
            const auto found = list->findItems(bareName, Qt::MatchExactly);
            // An empty name means pressing the button with nothing chosen in the list.
            if (!bareName.isEmpty()) {
                // ASSERT leaves the lambda only: the button is then not pressed, and restore()
                // returns an empty text, the same as for a restore that did not succeed.
                ASSERT_FALSE(found.isEmpty()) << bareName.toStdString();
                list->setCurrentItem(found.first());
            }
            click(w, "cmdGuardar");
            // Read while the window still exists; run() destroys it before returning.
            estado = child<QLabel>(w, "SkinLabel2")->text();
        });
        return estado;
    }
    // The texts pile up in order over the whole test, so with one restore index 0 is the question
    // and index 1 what followed. A test with several restores must clear the recorder or count on.
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& m : messages->shown) out << m.text;
        return out;
    }
    int triggers() { return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = 'qv_test'")).toInt(); }
    // Tells whether the server accepts the account with kPass; a locked, missing or changed
    // account gives false. It leaves the shared settings on `login`, so the caller must reconnect
    // as qvt_respaldo before opening a window again.
    bool loginPuedeConectar(const QString& login)
    {
        try {
            TestDb::setConnectionSettings(login, kPass);
            Connection c;
            c.open(ConnectionSettings());
            return true;
        } catch (const Error&) {
            return false;
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<qvtest::MessageRecorder> messages;
};

TEST_F(Respaldo, RestoredBackupBringsBackADeletedRow)
{
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('Marca respaldada')"));
    // Counted before the backup, to compare with the restored database.
    const int triggersAntes = triggers();
    const QString path = backup();
    const QString bare = QFileInfo(path).fileName();
    // A name such as qv_test_20260102_030405.bak: the database, eight digits, six digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^qv_test_\\d{8}_\\d{6}\\.bak$")).match(bare).hasMatch()) << bare.toStdString();
    // The mask keeps the read and write bits of group and others; an empty result means that only
    // the owner can read or write the dump.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    // Hidden files are listed too, so a temporary file left beside the backup would fail this.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("copias"))).entryList(QDir::Files | QDir::Hidden), QStringList{bare});

    TestDb::admin().query(QStringLiteral("DELETE FROM vel_marcas WHERE marDescripcion = 'Marca respaldada'"));
    EXPECT_EQ(restore(bare), QStringLiteral("Restauración finalizada con éxito."));
    // The question, then what was done to each login's account.
    ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shownTexts().at(1).contains(QStringLiteral("qvt_otro: su clave de la fecha de la copia")))
        << shownTexts().at(1).toStdString();
    EXPECT_EQ(marcas(QStringLiteral("Marca respaldada")), 1);
    EXPECT_EQ(triggers(), triggersAntes); // re-created on the restored tables
    // The replaced tables are kept in a second database, not dropped.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'qv_test_anterior' "
                                    "AND TABLE_NAME = 'vel_marcas'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'qv_test_restauracion'")).toInt(), 0);
    EXPECT_TRUE(loginPuedeConectar(QStringLiteral("qvt_otro"))); // unlocked again
}

TEST_F(Respaldo, DamagedFilesLeaveTheLiveDatabase)
{
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('Marca viva')"));
    const QString path = backup();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    // Now the backup holds the row and the live database does not, so a count of 0 after each
    // attempt proves that nothing of the file reached the live tables.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_marcas WHERE marDescripcion = 'Marca viva'"));
    struct Case { const char* name; QByteArray bytes; const char* message; };
    const Case cases[] = {
        // Cut short: the dump's closing line is missing.
        {"cortada.bak", whole.left(whole.size() / 2), "está incompleta o dañada"},
        // Complete-looking but broken inside: the load fails before any swap.
        {"danada.bak", whole.left(whole.size() / 2) + "\n-- Dump completed on hoy\n", "Carga de la copia de seguridad"},
        // A client command in the file runs nothing: the load refuses it.
        {"orden.bak", "\\! touch " + QFile::encodeName(dir.filePath(QStringLiteral("ejecutado"))) + "\n" + whole,
         "Carga de la copia de seguridad"},
    };
    for (const Case& c : cases) {
        // Written into `dir`, the folder the restore window lists, so restore() can find the file
        // by its bare name.
        QFile out(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Closed before the restore, since buffered bytes might otherwise not be on disk when the
        // file is read.
        out.close();
        // Without this the count of two below would grow with each case; the two are the question
        // and the error.
        messages->shown.clear();
        EXPECT_EQ(restore(QString::fromLatin1(c.name)), QString()) << c.name; // no success text
        ASSERT_EQ(messages->shown.size(), 2u) << c.name;
        EXPECT_TRUE(messages->shown[1].text.contains(QString::fromUtf8(c.message))) << messages->shown[1].text.toStdString();
        EXPECT_EQ(marcas(QStringLiteral("Marca viva")), 0) << c.name; // live database unchanged
        EXPECT_TRUE(loginPuedeConectar(QStringLiteral("qvt_otro"))) << c.name;
        // The login check above left the settings on qvt_otro, and the next case needs the
        // administrator again.
        TestDb::connectAs(QStringLiteral("qvt_respaldo"), kPass);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'qv_test_restauracion'")).toInt(), 0);
    // This file is what the \! touch line would have created.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ejecutado"))));
}

TEST_F(Respaldo, AnotherLoginConnectedStopsTheRestore)
{
    const QString path = backup();
    // Added after the backup, so a restore that went through would lose it; finding it afterwards
    // shows the live tables were kept.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('Marca posterior')"));
    Connection otro;
    // The settings are switched to qvt_otro just long enough to open its session, then connectAs
    // gives the program back to the administrator. The session stays open during the restore.
    TestDb::setConnectionSettings(QStringLiteral("qvt_otro"), kPass);
    otro.open(ConnectionSettings());
    TestDb::connectAs(QStringLiteral("qvt_respaldo"), kPass);
    EXPECT_EQ(restore(QFileInfo(path).fileName()), QString());
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_TRUE(messages->shown[1].text.contains(QStringLiteral("qvt_otro"))) << messages->shown[1].text.toStdString();
    EXPECT_EQ(marcas(QStringLiteral("Marca posterior")), 1);
    otro.close();
    EXPECT_TRUE(loginPuedeConectar(QStringLiteral("qvt_otro"))); // nothing stays locked
}

// Restored through the window on a new install (the accounts of this server are not the
// backup's): each login's account comes back with its password of the backup's day, created
// where it is missing, and the maintenance account's password stays this server's.
TEST_F(Respaldo, TheLoginsComeBackWithTheBackupAndTheMaintenanceAccountStaysThisServers)
{
    // Kept so that the account and the parameter can be put back at the end; the other tests share
    // this server.
    const QString clave = scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'STR_PASS_MANTENIMIENTO'")).toString();
    const QString bare = QFileInfo(backup()).fileName();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_respaldocuentas")).toInt(), 0); // only while the dump ran
    // With the account gone, the restore has to create it, not just set its password.
    TestDb::admin().executeStatement(QStringLiteral("DROP USER 'qvt_otro'@'%'"));
    // Account and parameter change together, as they must agree for the program to use the
    // account. The backup still carries the old value, so a restore that copied it over would
    // break the pair.
    TestDb::admin().executeStatement(QStringLiteral("ALTER USER 'mantenimiento'@'%' IDENTIFIED BY 'OtraClave12345'"));
    setParam("STR_PASS_MANTENIMIENTO", QStringLiteral("OtraClave12345"));
    const QString restored = restore(bare);
    // The results are gathered before the old password is put back, since afterwards the parameter
    // would read as `clave` whatever the restore did.
    const QString guardada = scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'STR_PASS_MANTENIMIENTO'")).toString();
    const int cuentas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_respaldocuentas")).toInt();
    const bool otroEntra = loginPuedeConectar(QStringLiteral("qvt_otro"));
    TestDb::connectAs(QStringLiteral("qvt_respaldo"), kPass);
    const QString otraCopia = backup(); // through the maintenance account as this server has it
    TestDb::admin().executeStatement(QStringLiteral("ALTER USER 'mantenimiento'@'%' IDENTIFIED BY '%1'").arg(clave));
    setParam("STR_PASS_MANTENIMIENTO", clave);

    EXPECT_EQ(restored, QStringLiteral("Restauración finalizada con éxito.")) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(guardada, QStringLiteral("OtraClave12345"));
    EXPECT_EQ(cuentas, 0);
    EXPECT_TRUE(otroEntra);
    // isFile and not exists: if the second backup failed, the path is the "copias/" folder, which
    // does exist.
    EXPECT_TRUE(QFileInfo(otraCopia).isFile()) << shownTexts().join(QLatin1Char('|')).toStdString();
}

// A login whose account also serves another database of the server (a copy restored beside the
// live books) keeps its password and its rights there through a restore from the window: its
// password changed after the backup stays, it logs in here with it, and the window says so.
TEST_F(Respaldo, ALoginThatServesAnotherDatabaseKeepsItsPassword)
{
    // The server account's password is the digest of what the user types, and vel_usuarios stores
    // the digest of that digest. Both have to change together for a login to work.
    const auto digest = [](const QString& typed) { return MD5().DigestStrToHexStr(typed); };
    Connection& admin = TestDb::admin();
    admin.executeStatement(QStringLiteral("DROP DATABASE IF EXISTS qv_test_otra"));
    admin.executeStatement(QStringLiteral("CREATE DATABASE qv_test_otra CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"));
    admin.executeStatement(QStringLiteral("CREATE TABLE qv_test_otra.vel_usuarios LIKE qv_test.vel_usuarios"));
    // The login's row and the grant below make the account one that serves qv_test_otra as well.
    admin.executeStatement(QStringLiteral("INSERT INTO qv_test_otra.vel_usuarios SELECT * FROM qv_test.vel_usuarios WHERE usuUserName = 'qvt_otro'"));
    admin.executeStatement(QStringLiteral("GRANT EXECUTE ON qv_test_otra.* TO 'qvt_otro'@'%'"));
    const QString bare = QFileInfo(backup()).fileName();
    // After the backup the login's password changes (through this database, as the users' window does).
    const QString nueva = QStringLiteral("otra clave");
    admin.executeStatement(QStringLiteral("ALTER USER 'qvt_otro'@'%' IDENTIFIED BY '%1'").arg(digest(nueva)));
    admin.query(QStringLiteral("UPDATE vel_usuarios SET usuPassword = ? WHERE usuUserName = 'qvt_otro'"), {digest(digest(nueva))});
    // The stored form of the password: if this string is the same after the restore, the password
    // was not touched.
    const QString cuenta = admin.query(QStringLiteral("SELECT authentication_string FROM mysql.user WHERE User = 'qvt_otro'")).at(0, 0).toString();

    // Its session on the other database stays open through the restore, and stops nothing.
    Connection enLaOtra;
    TestDb::setConnectionSettings(QStringLiteral("qvt_otro"), nueva);
    // A copy, so naming the other database here leaves the program's shared settings alone.
    ConnectionSettingsType otra = ConnectionSettings();
    otra.database = QStringLiteral("qv_test_otra");
    enLaOtra.open(otra);
    TestDb::connectAs(QStringLiteral("qvt_respaldo"), kPass);
    const QString estado = restore(bare);
    const QStringList dicho = shownTexts();
    // Stays false if the query throws, which is how a session cut off by the restore would show.
    bool sigue = false;
    try {
        sigue = enLaOtra.query(QStringLiteral("SELECT 1")).RecordCount() == 1;
    } catch (const Error&) {
    }
    enLaOtra.close();
    const QString despues = admin.query(QStringLiteral("SELECT authentication_string FROM mysql.user WHERE User = 'qvt_otro'")).at(0, 0).toString();
    const int otraBase = admin.query(QStringLiteral("SELECT COUNT(*) FROM mysql.db WHERE User = 'qvt_otro' AND Db = 'qv_test_otra'")).at(0, 0).toInt();
    // Two steps must succeed: the server accepts the account, then the program accepts the login.
    // A refusal by exception at either one counts as false.
    const auto entra = [&](const QString& typed) {
        try {
            TestDb::setConnectionSettings(QStringLiteral("qvt_otro"), typed);
            OpenConnections();
            return clsSistema().login(QStringLiteral("qvt_otro"), digest(typed));
        } catch (const Error&) {
            return false;
        }
    };
    // The backup's user row dates from before the change, so entering with the new password needs
    // the restored row to match the account. The settings end on qvt_otro; the next SetUp
    // reconnects.
    const bool conNueva = entra(nueva), conVieja = entra(kPass);
    // Back as the other tests expect it.
    admin.executeStatement(QStringLiteral("ALTER USER 'qvt_otro'@'%' IDENTIFIED BY '%1'").arg(digest(kPass)));
    admin.query(QStringLiteral("UPDATE vel_usuarios SET usuPassword = ? WHERE usuUserName = 'qvt_otro'"), {digest(digest(kPass))});
    admin.executeStatement(QStringLiteral("DROP DATABASE qv_test_otra"));
    // Dropping a database does not remove the privileges granted on it, so the grant is revoked
    // separately.
    admin.executeStatement(QStringLiteral("REVOKE EXECUTE ON qv_test_otra.* FROM 'qvt_otro'@'%'"));

    // The checks wait until the cleanup is done, because the ASSERT below leaves the test at once
    // and would skip it.
    EXPECT_EQ(estado, QStringLiteral("Restauración finalizada con éxito.")) << dicho.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(dicho.size(), 2) << dicho.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dicho.at(1).contains(QStringLiteral("qvt_otro: ya tenía cuenta en este servidor (base qv_test_otra), conserva su "
                                                    "clave actual")))
        << dicho.at(1).toStdString();
    EXPECT_TRUE(dicho.at(1).contains(QStringLiteral("qvt_respaldo: su clave de la fecha de la copia"))) << dicho.at(1).toStdString();
    EXPECT_EQ(despues, cuenta);
    EXPECT_EQ(otraBase, 1);
    EXPECT_TRUE(conNueva);
    EXPECT_FALSE(conVieja);
    EXPECT_TRUE(sigue);
}

// The folder typed in "Destino" receives the backup, also where no folder was configured.
TEST_F(Respaldo, TheFolderTypedInDestinoReceivesTheBackup)
{
    // The next SetUp writes this parameter again, so emptying it affects this test alone.
    setParam("PATH_BACKUP_DATABASE", QString());
    QDir(dir.path()).mkpath(QStringLiteral("elegida"));
    QString name;
    run(QStringLiteral("mnHerrCopiaSeguridadRealizar"), [&](QWidget* w) {
        auto* destino = child<QLineEdit>(w, "txtDestino");
        EXPECT_FALSE(destino->isReadOnly());
        destino->setText(dir.filePath(QStringLiteral("elegida")));
        click(w, "cmdGuardar");
        EXPECT_EQ(child<QLabel>(w, "lbEstado")->text(), QStringLiteral("Backup realizado con éxito."));
        name = child<QLineEdit>(w, "txtGenerado")->text();
    });
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("elegida/") + name)));
    // The folder SetUp made is still there, so this shows that the typed folder replaced it and
    // was not just an addition.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("copias/") + name)));

    // A folder that does not exist: the sentence alone, with no error code in front.
    run(QStringLiteral("mnHerrCopiaSeguridadRealizar"), [&](QWidget* w) {
        child<QLineEdit>(w, "txtDestino")->setText(dir.filePath(QStringLiteral("no-existe")));
        click(w, "cmdGuardar");
        EXPECT_EQ(child<QLabel>(w, "lbEstado")->text(), QString());
    });
    // The whole list is compared: the first backup showed nothing, so the one message is from this
    // attempt.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("No se encontró la carpeta de las copias de seguridad \"%1\".")
                                            .arg(dir.filePath(QStringLiteral("no-existe")))});
}

TEST_F(Respaldo, ADoubleClickOnTheButtonMakesOneBackup)
{
    run(QStringLiteral("mnHerrCopiaSeguridadRealizar"), [&](QWidget* w) {
        auto* boton = child<QAbstractButton>(w, "cmdGuardar");
        // Called directly and not through mouse events, so the backup is complete when the call
        // returns.
        boton->click();
        EXPECT_EQ(child<QLabel>(w, "lbEstado")->text(), QStringLiteral("Backup realizado con éxito."));
        // The second click of the double click, which waited while the backup ran, arrives
        // at once: were it to make a backup, it would go to a folder that does not exist and say so.
        child<QLineEdit>(w, "txtDestino")->setText(dir.filePath(QStringLiteral("no-existe")));
        boton->click();
    });
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("copias"))).entryList(QDir::Files).size(), 1);
}

TEST_F(Respaldo, EmptyChoiceAndNoChangeNothing)
{
    const QString path = backup();
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('Marca nueva')"));
    // With nothing chosen the only message is the request to choose; the confirming question is
    // never reached.
    EXPECT_EQ(restore(QString()), QString());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Seleccione la copia de seguridad que desea restaurar.")});
    // The file is chosen this time and the question is answered with vbNo, so the row added after
    // the backup must survive.
    EXPECT_EQ(restore(QFileInfo(path).fileName(), vbNo), QString());
    EXPECT_EQ(marcas(QStringLiteral("Marca nueva")), 1);
}

// Needs no database or window: it builds a small tree and searches it with a bare list widget.
TEST(BuscarArchivos, OwnFilesFirstThenEachSubfolderWithFullPaths)
{
    QTemporaryDir d;
    for (const char* p : {"b.bak", "a.txt", "sub1/c.bak", "sub1/hondo/d.bak", "sub2/b.bak"}) {
        // Creates the folder that holds the file, so for sub1/hondo/d.bak both levels are made.
        QDir(d.path()).mkpath(QFileInfo(d.filePath(QString::fromLatin1(p))).path());
        QFile f(d.filePath(QString::fromLatin1(p)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QDir(d.path()).mkpath(QStringLiteral("viejo.bak")); // a folder that matches is listed and searched
    QListWidget list;
    QString folder = d.path();
    int files = 0, folders = 0;
    buscarArchivos(folder, QStringLiteral("*.bak"), files, folders, &list);
    QStringList names, paths;
    for (int i = 0; i < list.count(); ++i) {
        names << list.item(i)->text();
        // The visible text is the bare name; the full path travels in UserRole, which is what
        // tells the two b.bak entries apart.
        paths << list.item(i)->data(Qt::UserRole).toString();
    }
    // The top folder's own matches come first, then sub1 with its subfolder hondo, then sub2.
    // a.txt does not match the pattern.
    EXPECT_EQ(names, (QStringList{"b.bak", "viejo.bak", "c.bak", "d.bak", "b.bak"}));
    EXPECT_EQ(paths.last(), d.filePath(QStringLiteral("sub2/b.bak")));
    // Four .bak files plus the matching folder viejo.bak make 5 entries; the folders searched
    // below the top are sub1, sub1/hondo, sub2 and viejo.bak, 4 in all.
    EXPECT_EQ(files, 5);
    EXPECT_EQ(folders, 4);
    // The folder is passed by reference and comes back with a closing slash, so a caller must not
    // expect its variable unchanged.
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));

    QString conNulo = QStringLiteral("abc") + QChar(u'\0') + QStringLiteral("def");
    // The text before the null is returned and the argument is cut as well, as the next check
    // shows.
    EXPECT_EQ(cortarEnNulo(conNulo), QStringLiteral("abc"));
    EXPECT_EQ(conNulo, QStringLiteral("abc"));
}

} // namespace
