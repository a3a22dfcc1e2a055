#include "TestDb.h"
#include "core/Error.h"
#include "core/MD5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <stdexcept>
#include <unistd.h>
#include <pwd.h>

namespace qvtest {

namespace {
QString osUser()
{
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("root");
}
}

QString TestDb::socket()
{
    const QString s = qEnvironmentVariable("QV_TEST_SOCKET");
    if (s.isEmpty()) throw std::runtime_error("QV_TEST_SOCKET is not set: run the tests through ctest");
    return s;
}

int TestDb::port()
{
    QFile f(QFileInfo(socket()).dir().filePath(QStringLiteral("port")));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().toInt();
}

qv::Connection& TestDb::admin()
{
    static qv::Connection c;
    if (!c.isOpen()) openAdmin(c);
    return c;
}

void TestDb::openAdmin(qv::Connection& c)
{
    qv::ConnectionSettingsType s;
    s.server = socket();
    s.user = osUser();
    s.database = database();
    s.sameNode = true; // on a cluster, the node the test names
    c.open(s);
}

void TestDb::waitForStatement(const QString& inicio)
{
    for (int i = 0; i < 1000 && scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE info LIKE ?"),
                                       {inicio + QLatin1Char('%')}).toInt() == 0; ++i)
        QThread::msleep(20);
    QThread::msleep(100);
}

void TestDb::reset()
{
    admin().executeStatement(QStringLiteral("CALL qv_seed.reset_all()"));
}

int TestDb::createLogin(const QString& login, const QString& typedPassword, const QStringList& roles)
{
    static const QRegularExpression ok(QStringLiteral("^qvt_[A-Za-z0-9_]+$"));
    if (!ok.match(login).hasMatch()) throw std::runtime_error("test logins are named qvt_...");
    qv::MD5 md5;
    const QString hex = md5.DigestStrToHexStr(typedPassword);
    const QString stored = md5.DigestStrToHexStr(hex);
    qv::Connection& a = admin();
    a.query(QStringLiteral("INSERT INTO vel_usuarios (usuUserName, usuPassword, usuNombre, usuApellido, usuSucursal) "
                           "VALUES (?, ?, 'Prueba', 'Usuario', 1)"),
            {login, stored});
    const int id = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = ?"), {login}).toInt();
    for (const QString& r : roles) {
        a.query(QStringLiteral("INSERT IGNORE INTO vel_roles (rolNombre) VALUES (?)"), {r});
        a.query(QStringLiteral("INSERT INTO vel_usuariosroles (usuUsuarioId, rolRolId) "
                               "SELECT ?, rolRolId FROM vel_roles WHERE rolNombre = ?"),
                {id, r});
    }
    a.executeStatement(QStringLiteral("CREATE OR REPLACE USER '%1'@'%' IDENTIFIED BY '%2'").arg(login, hex));
    a.executeStatement(QStringLiteral("GRANT EXECUTE ON `%1`.* TO '%2'@'%'").arg(database(), login));
    return id;
}

void TestDb::setConnectionSettings(const QString& login, const QString& typedPassword)
{
    qv::ConnectionSettingsType& s = qv::ConnectionSettings();
    s.driver = QStringLiteral("MariaDB");
    s.server = socket();
    s.port = QString();
    s.database = database();
    s.user = login;
    qv::MD5 md5;
    s.password = md5.DigestStrToHexStr(typedPassword);
}

void TestDb::connectAs(const QString& login, const QString& typedPassword)
{
    setConnectionSettings(login, typedPassword);
    qv::OpenConnections();
}

void TestDb::writeIni(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("Quelvorant.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write the ini");
    f.write(QStringLiteral("[Server]\nDRIVER=MariaDB\nPORT=\nDATABASE=%1\nSERVER=%2\n").arg(database(), socket()).toUtf8());
}

QVariant TestDb::scalar(const QString& sql, const QVariantList& args)
{
    qv::Recordset rs = admin().query(sql, args);
    return rs.RecordCount() ? rs.at(0, 0) : QVariant();
}

} // namespace qvtest
