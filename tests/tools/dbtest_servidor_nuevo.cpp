// A firm's own server, as the README sets it up, and a backup restored whole onto a new server,
// as the README says: the commands of its blocks run as written against a private server of the
// test; then the program logs in there as the firm's users, saves, reports and backs up.
#include "Controls.h"
#include "MessageRecorder.h"
#include "ProjectScript.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/MD5.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "login/clsSistema.h"
#include "shell/MenuDispatcher.h"
#include "tools/ToolsWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace qv;
using qvtest::TestDb;
using qvtest::child;

namespace {

const QString kPass = QStringLiteral("clave");
const QString kSource = qEnvironmentVariable("QV_SOURCE_DIR");

QString osUser()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

// The lines of the README's shell block that runs `command`, without the lines that set the
// variables the test gives itself.
QStringList readmeBlock(const QString& command)
{
    QFile f(QDir(kSource).filePath(QStringLiteral("README.md")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList block;
    bool inside = false, found = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            if (inside && found) return block;
            inside = !inside && line == QLatin1String("```sh");
            block.clear();
            continue;
        }
        if (!inside) continue;
        if (line.startsWith(command + QLatin1Char(' '))) found = true;
        static const QRegularExpression given(QStringLiteral("^(SOCKET|DATA|BACKUP)="));
        if (!given.match(line).hasMatch()) block << line;
    }
    return {};
}

// Runs the README's block in the project's folder with these variables; the exit code, and
// everything it printed in `out`.
int runReadme(const QString& command, const QStringList& vars, QString* out)
{
    const QStringList block = readmeBlock(command);
    if (block.isEmpty()) {
        *out = QStringLiteral("el README no tiene el bloque de %1").arg(command);
        return -1;
    }
    QProcess p;
    p.setWorkingDirectory(kSource);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : vars) env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("QV_MD5"), QStringLiteral(QV_MD5_TOOL));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), block.join(QLatin1Char('\n'))});
    p.waitForFinished(600000);
    *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A private server of the test's own, as a firm's new machine has: nothing on it yet.
class NewServer {
public:
    NewServer()
    {
        QProcess p;
        p.start(kSource + QStringLiteral("/scripts/dbserver"), {QStringLiteral("start"), dir.filePath(QStringLiteral("servidor"))});
        p.waitForFinished(120000);
        started = p.exitCode() == 0;
        if (!started) error = QString::fromUtf8(p.readAllStandardError());
    }
    ~NewServer()
    {
        QProcess p;
        p.start(kSource + QStringLiteral("/scripts/dbserver"), {QStringLiteral("stop"), dir.filePath(QStringLiteral("servidor"))});
        p.waitForFinished(120000);
    }
    QString socket() const { return dir.filePath(QStringLiteral("servidor/mysqld.sock")); }
    QString data() const { return dir.filePath(QStringLiteral("datos")); }
    // The server's own administrator on this database.
    Connection& admin(const QString& database = QStringLiteral("quelvorant"))
    {
        if (!adminConn.isOpen()) {
            ConnectionSettingsType s;
            s.server = socket();
            s.user = osUser();
            s.database = database;
            adminConn.open(s);
        }
        return adminConn;
    }
    // The program's connections to this database as a login.
    void connectAs(const QString& login, const QString& typed, const QString& database = QStringLiteral("quelvorant"))
    {
        ConnectionSettingsType& s = ConnectionSettings();
        s.driver = QStringLiteral("MariaDB");
        s.server = socket();
        s.port = QString();
        s.database = database;
        s.user = login;
        s.password = MD5().DigestStrToHexStr(typed);
        OpenConnections();
    }
    QTemporaryDir dir;
    bool started = false;
    QString error;
    Connection adminConn;
};

QStringList column(Connection& c, const QString& sql, const QVariantList& args = {})
{
    QStringList out;
    Recordset rs = c.query(sql, args);
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.at(r, 0).toString();
    return out;
}

// Each base table's rows, as a digest per table (the same table definitions on both sides).
QStringList tableDigests(Connection& c, const QString& base)
{
    QStringList out;
    for (const QString& t : column(c, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                                     "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"), {base})) {
        Recordset rs = c.query(QStringLiteral("CHECKSUM TABLE `%1`.`%2` EXTENDED").arg(base, t));
        out << t + QLatin1Char('=') + rs.at(0, 1).toString();
    }
    return out;
}

// The database's views, triggers and routines, by name (with the trigger's table and event).
QStringList objects(Connection& c, const QString& base)
{
    return column(c, QStringLiteral(
        "SELECT CONCAT('vista ', TABLE_NAME) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = ? "
        "UNION ALL SELECT CONCAT('disparador ', TRIGGER_NAME, ' ', EVENT_OBJECT_TABLE, ' ', ACTION_TIMING, ' ', EVENT_MANIPULATION) "
        "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ? "
        "UNION ALL SELECT CONCAT(ROUTINE_TYPE, ' ', ROUTINE_NAME, ' ', SECURITY_TYPE) FROM information_schema.ROUTINES "
        "WHERE ROUTINE_SCHEMA = ? AND ROUTINE_NAME NOT LIKE 'qvt%' ORDER BY 1"), {base, base, base});
}

QString readFirstLine(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
}

class ServidorNuevo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        WindowRegistry::instance().clear();
        registerToolsWindows();
    }
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().clear();
        TestDb::reset();
    }
    void SetUp() override { messages = std::make_unique<qvtest::MessageRecorder>(); }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
        reports::setReportPassword(qvtest::testReportPassword());
    }
    // Makes a backup through its window, on the database the program is connected to, into
    // `folder`; returns the file's full path (empty when the window did not say it was made).
    QString backupThroughTheWindow(const QString& folder)
    {
        QString name;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            child<QLineEdit>(w, "txtDestino")->setText(folder);
            QTest::mouseClick(child<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
            if (child<QLabel>(w, "lbEstado")->text() == QStringLiteral("Backup realizado con éxito."))
                name = child<QLineEdit>(w, "txtGenerado")->text();
        });
        ExecuteMenuCode(QStringLiteral("mnHerrCopiaSeguridadRealizar"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return name.isEmpty() ? QString() : QDir(folder).filePath(name);
    }
    std::string shownFirst() const { return messages->shown.empty() ? std::string() : messages->shown.front().text.toStdString(); }
    std::unique_ptr<qvtest::MessageRecorder> messages;
};

TEST_F(ServidorNuevo, TheFirmsOwnServerIsSetUpByTheReadmesCommand)
{
    NewServer server;
    ASSERT_TRUE(server.started) << server.error.toStdString();
    QString out;
    const QStringList vars{QStringLiteral("SOCKET=") + server.socket(), QStringLiteral("DATA=") + server.data(),
                           QStringLiteral("QUELVORANT_ADMIN_PASSWORD=primera")};
    ASSERT_EQ(runReadme(QStringLiteral("scripts/server-setup"), vars, &out), 0) << out.toStdString();
    // The same objects as the test database the harness migrated, and the first administrator.
    EXPECT_EQ(objects(server.admin(), QStringLiteral("quelvorant")), objects(TestDb::admin(), TestDb::database()));
    for (const char* f : {"report-password", "maintenance-password"})
        EXPECT_EQ(QFile::permissions(QDir(server.data()).filePath(QString::fromLatin1(f))) &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions()) << f;

    // The first administrator logs in, saves and makes a backup into the default folder (the
    // maintenance account at work); the report account reads the reports.
    server.connectAs(QStringLiteral("admin"), QStringLiteral("primera"));
    const QString copias = QDir(server.data()).filePath(QStringLiteral("copias"));
    EXPECT_EQ(CStr(MainFunctions().getValorParametro(QStringLiteral("PATH_BACKUP_DATABASE"))), copias);
    const int prov = server.admin().query(QStringLiteral("SELECT MIN(prvProvinciaId) FROM vel_provincias")).at(0, 0).toInt();
    EXPECT_GT(clsSistema().addCiudad(prov, QStringLiteral("Funes"), QStringLiteral("2132")), 0);
    EXPECT_EQ(server.admin().query(QStringLiteral("SELECT COUNT(*) FROM vel_ciudades WHERE cddDesc = 'Funes'")).at(0, 0).toInt(), 1);
    const QString copia = backupThroughTheWindow(copias);
    EXPECT_TRUE(QFileInfo(copia).isFile()) << copia.toStdString();
    {
        const qvtest::ShippedReports shipped;
        reports::setReportPassword(readFirstLine(QDir(server.data()).filePath(QStringLiteral("report-password"))));
        qvtest::expectReportOpens(QStringLiteral("rptCajaBancosIngresosCobros.rpt"),
                                  reports::ParameterList{{QStringLiteral("fechaDesde"), QDate(2026, 1, 1)},
                                                         {QStringLiteral("fechaHasta"), QDate(2026, 12, 31)},
                                                         {QStringLiteral("cant_decimales"), 2}},
                                  QString(), 0);
        // The accounts a backup carries are no report's business.
        Connection reporte;
        reporte.open(reports::reportConnectionSettings());
        EXPECT_THROW(reporte.query(QStringLiteral("SELECT * FROM vel_respaldocuentas")), DbError);
    }

    // Run again (after an upgrade): nothing new, and no second administrator.
    ASSERT_EQ(runReadme(QStringLiteral("scripts/server-setup"), vars, &out), 0) << out.toStdString();
    EXPECT_EQ(column(server.admin(), QStringLiteral("SELECT usuUserName FROM vel_usuarios")), QStringList{QStringLiteral("admin")});
}

TEST_F(ServidorNuevo, ABackupIsRestoredWholeOntoANewServerAsTheReadmeSays)
{
    // The firm's books on the old server: a manager, a salesman, a city and a brand.
    TestDb::createLogin(QStringLiteral("qvt_gerente"), kPass, {QStringLiteral("Administrador")});
    TestDb::createLogin(QStringLiteral("qvt_vendedor"), QStringLiteral("otra clave"));
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('Marca de la firma')"));
    TestDb::connectAs(QStringLiteral("qvt_gerente"), kPass);
    QTemporaryDir copias;
    const QString backup = backupThroughTheWindow(copias.path());
    ASSERT_FALSE(backup.isEmpty()) << shownFirst();
    const QStringList datos = tableDigests(TestDb::admin(), TestDb::database());
    const QStringList objetos = objects(TestDb::admin(), TestDb::database());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_respaldocuentas")).toInt(), 0); // only during the dump

    NewServer server;
    ASSERT_TRUE(server.started) << server.error.toStdString();
    QString out;
    const QStringList vars{QStringLiteral("SOCKET=") + server.socket(), QStringLiteral("DATA=") + server.data(),
                           QStringLiteral("BACKUP=") + backup};
    ASSERT_EQ(runReadme(QStringLiteral("scripts/restore-backup"), vars, &out), 0) << out.toStdString();

    // Every view, trigger and routine; the data equal, table by table, but the parameters of this
    // server's own set-up (its maintenance account, the folders it made) and the accounts the
    // backup carried, which the restore put back and cleared.
    Connection& nuevo = server.admin();
    EXPECT_EQ(objects(nuevo, QStringLiteral("quelvorant")), objetos);
    QStringList restaurados = tableDigests(nuevo, QStringLiteral("quelvorant"));
    ASSERT_EQ(restaurados.size(), datos.size());
    for (int i = 0; i < datos.size(); ++i)
        if (!datos[i].startsWith(QLatin1String("vel_parametros="))) EXPECT_EQ(restaurados[i], datos[i]);
    const QString params = QStringLiteral(
        "SELECT GROUP_CONCAT(parNombre, '=', IFNULL(parValor, '') ORDER BY parNombre SEPARATOR '\\n') FROM %1.vel_parametros "
        "WHERE parNombre NOT IN ('STR_PASS_MANTENIMIENTO', 'PATH_EXPORT_XML_MOBILE', 'PATH_EXPORT_XML_WEB', "
        "'PATH_BACKUP_DATABASE', 'STR_PATH_DIR_BACKUP')");
    EXPECT_EQ(nuevo.query(params.arg(QStringLiteral("quelvorant"))).at(0, 0).toString(),
              TestDb::admin().query(params.arg(TestDb::database())).at(0, 0).toString());
    EXPECT_EQ(column(nuevo, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'quelvorant%'")),
              QStringList{QStringLiteral("quelvorant")});

    // The salesman logs in with his password; the manager saves, reports and backs up again
    // (the maintenance account's password is this server's).
    EXPECT_NO_THROW(server.connectAs(QStringLiteral("qvt_vendedor"), QStringLiteral("otra clave")));
    EXPECT_THROW(server.connectAs(QStringLiteral("qvt_vendedor"), kPass), Error);
    server.connectAs(QStringLiteral("qvt_gerente"), kPass);
    const int prov = nuevo.query(QStringLiteral("SELECT MIN(prvProvinciaId) FROM vel_provincias")).at(0, 0).toInt();
    const int ciudad = clsSistema().addCiudad(prov, QStringLiteral("Roldán"), QStringLiteral("2134"));
    EXPECT_GT(ciudad, 0);
    EXPECT_EQ(nuevo.query(QStringLiteral("SELECT cddDesc FROM vel_ciudades WHERE cddCiudadId = ?"), {ciudad}).at(0, 0).toString(),
              QStringLiteral("Roldán"));
    {
        const qvtest::ShippedReports shipped;
        reports::setReportPassword(readFirstLine(QDir(server.data()).filePath(QStringLiteral("report-password"))));
        // Reads view_caja_y_bancos_cobros, which a data-only load left missing.
        qvtest::expectReportOpens(QStringLiteral("rptCajaBancosIngresosCobros.rpt"),
                                  reports::ParameterList{{QStringLiteral("fechaDesde"), QDate(2026, 1, 1)},
                                                         {QStringLiteral("fechaHasta"), QDate(2026, 12, 31)},
                                                         {QStringLiteral("cant_decimales"), 2}},
                                  QString(), -1);
    }
    QTemporaryDir otra;
    EXPECT_TRUE(QFileInfo(backupThroughTheWindow(otra.path())).isFile()) << shownFirst();

    // A second restore over the database it made is refused, leaving it as it is.
    ASSERT_NE(runReadme(QStringLiteral("scripts/restore-backup"), vars, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("ya tiene tablas"))) << out.toStdString();
    EXPECT_EQ(nuevo.query(QStringLiteral("SELECT COUNT(*) FROM vel_ciudades WHERE cddCiudadId = ?"), {ciudad}).at(0, 0).toInt(), 1);

    // A backup cut short, or made by a newer program, restores nothing and leaves no database.
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    const qsizetype fin = whole.lastIndexOf("-- Dump completed");
    ASSERT_GT(fin, 0);
    struct Caso { const char* name; QByteArray bytes; const char* message; };
    const Caso casos[] = {
        {"cortada.bak", whole.left(whole.size() / 2), "está incompleta o dañada"},
        {"futura.bak", whole.left(fin) + "INSERT INTO vel_migraciones (migNombre) VALUES ('9999_futura.sql');\n" + whole.mid(fin),
         "más nueva del programa (migración 9999_futura.sql)"},
        // A client command in the file runs nothing.
        {"orden.bak", "\\! touch " + QFile::encodeName(copias.filePath(QStringLiteral("ejecutado"))) + "\n" + whole,
         "No se pudo cargar la copia de seguridad"},
    };
    for (const Caso& c : casos) {
        const QString path = copias.filePath(QString::fromLatin1(c.name));
        QFile o(path);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(c.bytes);
        o.close();
        QProcess p;
        p.start(kSource + QStringLiteral("/scripts/restore-backup"), {server.socket(), QStringLiteral("otra"), path, server.data()});
        ASSERT_TRUE(p.waitForFinished(600000));
        EXPECT_NE(p.exitCode(), 0) << c.name;
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(c.message))) << c.name;
        EXPECT_EQ(column(nuevo, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'otra%'")),
                  QStringList()) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(copias.filePath(QStringLiteral("ejecutado"))));

    // A backup that carries no accounts (made before backups carried them): the administrator
    // named gets the password given, every other login an account for the administrator to give
    // a new password to, and the restore names them.
    QByteArray sinCuentas = whole;
    const qsizetype desde = sinCuentas.indexOf("INSERT INTO `vel_respaldocuentas`");
    ASSERT_GT(desde, 0);
    sinCuentas.remove(desde, sinCuentas.indexOf(";\n", desde) + 2 - desde);
    const QString antigua = copias.filePath(QStringLiteral("antigua.bak"));
    QFile o(antigua);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(sinCuentas);
    o.close();
    // The accounts are the server's, not the database's: this server as a new one has none.
    nuevo.executeStatement(QStringLiteral("DROP USER 'qvt_gerente'@'%', 'qvt_vendedor'@'%'"));
    QString dicho;
    ASSERT_EQ(qvtest::runProjectScript(QStringLiteral("restore-backup"), {server.socket(), QStringLiteral("antigua"), antigua, server.data()},
                                       &dicho, {QStringLiteral("QUELVORANT_ADMIN=qvt_gerente"),
                                                QStringLiteral("QUELVORANT_ADMIN_PASSWORD=nueva clave")}), 0)
        << dicho.toStdString();
    EXPECT_TRUE(dicho.contains(QStringLiteral("ventana de usuarios: qvt_vendedor"))) << dicho.toStdString();
    EXPECT_NO_THROW(server.connectAs(QStringLiteral("qvt_gerente"), QStringLiteral("nueva clave"), QStringLiteral("antigua")));
    EXPECT_THROW(server.connectAs(QStringLiteral("qvt_vendedor"), QStringLiteral("otra clave"), QStringLiteral("antigua")), Error);
    EXPECT_EQ(nuevo.query(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = 'qvt_vendedor'")).at(0, 0).toInt(), 1);
}

} // namespace

namespace {

bool logsIn(NewServer& server, const QString& login, const QString& typed, const QString& database)
{
    try {
        server.connectAs(login, typed, database);
        return clsSistema().login(login, MD5().DigestStrToHexStr(typed));
    } catch (const Error&) {
        return false;
    }
}

} // namespace

// A backup of the live books restored beside them on the same server (a copy to check it): the
// live administrator's account, whose password changed after the backup, keeps its password and
// rights, and enters the restored copy with that same password, as the restore says; the report
// and maintenance accounts keep theirs. With another data folder (other report and maintenance
// passwords) the restore refuses before changing anything and names the account.
TEST_F(ServidorNuevo, ARestoreBesideTheLiveBooksChangesNoAccountOfThem)
{
    NewServer server;
    ASSERT_TRUE(server.started) << server.error.toStdString();
    QString out;
    ASSERT_EQ(qvtest::runProjectScript(QStringLiteral("server-setup"), {server.socket(), QStringLiteral("quelvorant"), server.data()}, &out,
                        {QStringLiteral("QUELVORANT_ADMIN_PASSWORD=primera")}), 0) << out.toStdString();
    server.connectAs(QStringLiteral("admin"), QStringLiteral("primera"));
    const QString backup = backupThroughTheWindow(QDir(server.data()).filePath(QStringLiteral("copias")));
    ASSERT_FALSE(backup.isEmpty()) << shownFirst();
    const int id = server.admin().query(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'admin'")).at(0, 0).toInt();
    ASSERT_EQ(clsSistema().CambiarPassword(id, QStringLiteral("segunda"), QStringLiteral("primera")), 1);
    const QString cuentas = QStringLiteral("SELECT GROUP_CONCAT(User, authentication_string ORDER BY User) FROM mysql.user "
                                           "WHERE User IN ('admin', 'reporte', 'mantenimiento')");
    const QString antes = server.admin().query(cuentas).at(0, 0).toString();
    const QString grantsViva = server.admin().query(QStringLiteral("SELECT GROUP_CONCAT(User, Db ORDER BY User, Db) FROM mysql.db "
                                                                   "WHERE Db = 'quelvorant'")).at(0, 0).toString();

    // Another data folder: other passwords for the server's report and maintenance accounts.
    QTemporaryDir otros;
    ASSERT_NE(qvtest::runProjectScript(QStringLiteral("restore-backup"), {server.socket(), QStringLiteral("qvotra"), backup, otros.path()}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("La cuenta \"reporte\" ya sirve a la base quelvorant"))) << out.toStdString();
    EXPECT_TRUE(column(server.admin(), QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'qvotra%'")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(otros.path()).filePath(QStringLiteral("report-password"))));

    ASSERT_EQ(qvtest::runProjectScript(QStringLiteral("restore-backup"), {server.socket(), QStringLiteral("qvrest"), backup, server.data()}, &out), 0)
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("admin: ya tenía cuenta en este servidor (base quelvorant), conserva su clave actual "
                                            "y ahora también entra a esta base"))) << out.toStdString();
    EXPECT_EQ(server.admin().query(cuentas).at(0, 0).toString(), antes);
    EXPECT_EQ(server.admin().query(QStringLiteral("SELECT GROUP_CONCAT(User, Db ORDER BY User, Db) FROM mysql.db "
                                                  "WHERE Db = 'quelvorant'")).at(0, 0).toString(), grantsViva);
    EXPECT_TRUE(logsIn(server, QStringLiteral("admin"), QStringLiteral("segunda"), QStringLiteral("quelvorant")));
    EXPECT_FALSE(logsIn(server, QStringLiteral("admin"), QStringLiteral("primera"), QStringLiteral("quelvorant")));
    EXPECT_TRUE(logsIn(server, QStringLiteral("admin"), QStringLiteral("segunda"), QStringLiteral("qvrest")));
    // The live books still make their backup (the maintenance account's password is theirs).
    server.connectAs(QStringLiteral("admin"), QStringLiteral("segunda"));
    QTemporaryDir otra;
    EXPECT_TRUE(QFileInfo(backupThroughTheWindow(otra.path())).isFile()) << shownFirst();
}

// A backup made by an earlier version of the program (its database at an earlier step of the
// migrations) restores with every later migration applied, every view, trigger and routine of
// this version, and the same data as those books upgraded in place.
TEST_F(ServidorNuevo, ABackupOfAnEarlierVersionIsBroughtUpToDate)
{
    NewServer server;
    ASSERT_TRUE(server.started) << server.error.toStdString();
    QStringList todas = QDir(kSource + QStringLiteral("/db/migrations")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    const qsizetype corte = todas.indexOf(QStringLiteral("1081_respaldo_cuentas.sql"));
    ASSERT_GT(corte, 0);
    QTemporaryDir tmp;
    const QString lista = tmp.filePath(QStringLiteral("lista"));
    {
        QFile f(lista);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((todas.mid(0, corte).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QString out;
    ASSERT_EQ(qvtest::runProjectScript(QStringLiteral("migrate"), {server.socket(), QStringLiteral("viejos"), lista}, &out), 0) << out.toStdString();
    Connection& s = server.admin(QStringLiteral("viejos"));
    s.executeStatement(QStringLiteral("INSERT INTO viejos.vel_marcas (marDescripcion) VALUES ('Marca de antes'), ('Otra marca')"));
    s.executeStatement(QStringLiteral("INSERT INTO viejos.vel_ciudades (prvProvinciaId, cddDesc, cddCodigo) "
                                      "SELECT MIN(prvProvinciaId), 'Casilda', '2170' FROM viejos.vel_provincias"));
    s.executeStatement(QStringLiteral("INSERT INTO viejos.vel_usuarios (usuUserName, usuPassword, usuNombre, usuApellido, usuSucursal) "
                                      "VALUES ('qvt_antiguo', REPEAT('A', 32), 'Usuario', 'de antes', 1)"));
    // That program's backup: its base tables and their rows, as the backup window dumps them.
    const QString backup = tmp.filePath(QStringLiteral("viejos.bak"));
    {
        QProcess d;
        d.start(QStringLiteral("mariadb-dump"),
                QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + server.socket(), QStringLiteral("-u"), osUser(),
                            QStringLiteral("--single-transaction"), QStringLiteral("--skip-triggers"), QStringLiteral("--skip-routines"),
                            QStringLiteral("--skip-events"), QStringLiteral("--no-create-db"), QStringLiteral("--hex-blob"),
                            QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--result-file=") + backup,
                            QStringLiteral("--"), QStringLiteral("viejos")}
                    + column(s, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'viejos' "
                                               "AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1")));
        ASSERT_TRUE(d.waitForFinished(120000));
        ASSERT_EQ(d.exitCode(), 0) << d.readAllStandardError().toStdString();
    }
    ASSERT_EQ(qvtest::runProjectScript(QStringLiteral("restore-backup"), {server.socket(), QStringLiteral("nuevos"), backup, server.data()}, &out), 0)
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("ventana de usuarios: qvt_antiguo"))) << out.toStdString();
    // The same books upgraded in place, as a firm's upgrade does.
    ASSERT_EQ(qvtest::runProjectScript(QStringLiteral("migrate"), {server.socket(), QStringLiteral("viejos")}, &out), 0) << out.toStdString();

    EXPECT_EQ(column(s, QStringLiteral("SELECT migNombre FROM nuevos.vel_migraciones ORDER BY 1")), todas);
    EXPECT_EQ(objects(s, QStringLiteral("nuevos")), objects(TestDb::admin(), TestDb::database()));
    const QStringList viejos = tableDigests(s, QStringLiteral("viejos"));
    const QStringList nuevos = tableDigests(s, QStringLiteral("nuevos"));
    ASSERT_EQ(nuevos.size(), viejos.size());
    // Beside the rows this server's set-up wrote (its parameters) and the migrations' dates.
    for (int i = 0; i < viejos.size(); ++i)
        if (!viejos[i].startsWith(QLatin1String("vel_parametros=")) && !viejos[i].startsWith(QLatin1String("vel_migraciones=")))
            EXPECT_EQ(nuevos[i], viejos[i]);
    EXPECT_EQ(s.query(QStringLiteral("SELECT COUNT(*) FROM nuevos.vel_marcas WHERE marDescripcion IN ('Marca de antes', 'Otra marca')"))
                  .at(0, 0).toInt(), 2);
}
