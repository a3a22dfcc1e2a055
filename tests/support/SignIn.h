#pragma once
// The administrator `login` signed in over a clean database as the login window signs a clerk in:
// its sessions open, its user loaded and published. Answers the login's user id.
#include "TestDb.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"

#include <QString>

namespace qvtest {

inline int signInAsAdministrator(const QString& login)
{
    TestDb::reset();
    const int user = TestDb::createLogin(login, QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(login, QStringLiteral("clave"));
    qv::CurrentUser() = qv::clsUsuario();
    qv::CurrentUser().loadByUserPass(login, qv::ConnectionSettings().password);
    qv::publishCurrentUser();
    return user;
}

} // namespace qvtest
