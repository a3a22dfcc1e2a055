#pragma once
#include "core/modConect.h"

#include <QString>
#include <QStringList>

namespace qvtest {

// The test run's database server (started once by the CTest fixture): qv_test holds every
// migration and procedure; reset() puts back the seed rows of the tables tests changed.
class TestDb {
public:
    static QString socket();
    // The loopback port the server also listens on (0 when it has none).
    static int port();
    static QString database() { return QStringLiteral("qv_test"); }
    // An administrator connection to qv_test (the OS user over the socket), kept for the run.
    static qv::Connection& admin();
    // Opens c as a further administrator session (a second holder of locks in conflict tests).
    static void openAdmin(qv::Connection& c);
    // Waits (at most 20 s) until some session runs a statement that starts with `inicio`, then a
    // moment more for it to reach its lock wait.
    static void waitForStatement(const QString& inicio);
    // Back to the seed rows; drops the accounts tests made. Call at the start of each suite.
    static void reset();
    // Creates an application user with a database account, as the user administration does:
    // the account has the MD5 hex of the password as its password and EXECUTE on qv_test.
    // Login names must start with "qvt_". Returns the new user id.
    static int createLogin(const QString& login, const QString& typedPassword, const QStringList& roles = {});
    // Fills ConnectionSettings to reach qv_test through the socket as this login.
    static void setConnectionSettings(const QString& login, const QString& typedPassword);
    // setConnectionSettings and OpenConnections.
    static void connectAs(const QString& login, const QString& typedPassword);
    // Writes a Quelvorant.ini pointing at the test server into folder.
    static void writeIni(const QString& folder);
    // A single value from the admin connection.
    static QVariant scalar(const QString& sql, const QVariantList& args = {});
};

} // namespace qvtest
