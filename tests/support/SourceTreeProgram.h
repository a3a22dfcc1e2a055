#pragma once
// The program as the window tests start it from the source tree, for test programs that link the
// program (qv_app): the administrator `login` signed in (SignIn.h), the reports read through the
// report account, the source tree as the program folder (its shipped reports and layouts) and the
// main window's session loaded, without showing the window.
#include "ReportCheck.h"
#include "SignIn.h"
#include "core/AppPaths.h"
#include "shell/frmMain.h"

#include <QString>

namespace qvtest {

class SourceTreeProgram {
public:
    explicit SourceTreeProgram(const QString& login)
    {
        signInAsAdministrator(login);
        qv::reports::setReportPassword(testReportPassword());
        qv::setProgramFolder(qEnvironmentVariable("QV_SOURCE_DIR"));
        m_main = new qv::frmMain;
        m_main->loadSession();
    }
    ~SourceTreeProgram()
    {
        delete m_main;
        qv::setProgramFolder(QString());
    }
    SourceTreeProgram(const SourceTreeProgram&) = delete;
    SourceTreeProgram& operator=(const SourceTreeProgram&) = delete;

    qv::frmMain* main() const { return m_main; }

private:
    qv::frmMain* m_main = nullptr;
};

} // namespace qvtest
