#pragma once
// A clerk's workstation for tests that drive windows from the menus: a clean database, the login
// as an administrator, every window registered and the main window loaded and shown. For test
// programs that link the program (qv_app).
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "shell/frmMain.h"

#include <QApplication>

namespace qvtest {

class Workstation {
public:
    explicit Workstation(const QString& login)
    {
        TestDb::reset();
        m_user = TestDb::createLogin(login, QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(login, QStringLiteral("clave"));
        qv::CurrentUser() = qv::clsUsuario();
        qv::CurrentUser().loadByUserPass(login, qv::ConnectionSettings().password);
        qv::publishCurrentUser();
        qv::WindowRegistry::instance().clear();
        qv::registerAllWindows();
        m_main = new qv::frmMain;
        m_main->loadSession();
        m_main->showMaximized();
        for (int i = 0; i < 6; ++i) QApplication::processEvents();
    }
    ~Workstation()
    {
        qv::WindowRegistry::instance().setModalRunner({});
        qv::WindowRegistry::instance().clear();
        delete m_main;
    }
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    qv::frmMain* main() const { return m_main; }
    int userId() const { return m_user; }

private:
    qv::frmMain* m_main = nullptr;
    int m_user = 0;
};

} // namespace qvtest
