#pragma once
#include "core/MessageBox.h"
#include "core/Skin.h"
#include "reports/ReportRuntime.h"

#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace qv::reports {

class ReportViewer;

using qv::applyUserSkin;

using qv::runGuarded;

// The part every report window shares: the report opened for the window, its loaded flag and
// its session key. load() opens the report with the hourglass pointer, shows it in the viewer
// and, on failure, shows the message of the report windows; a window whose load failed closes
// itself as soon as it is shown. release() drops the report and the rows its preparation
// procedures kept under the window's session key.
class ReportWindowCore {
public:
    ReportWindowCore(QWidget* window, ReportViewer* viewer);
    ~ReportWindowCore();

    bool load(const ReportRequest& request);
    bool loaded() const { return m_loaded; }
    ReportDocument* document() const { return m_doc.get(); }
    const QString& sessionKey() const { return m_session; }
    // After the window is shown: closes it when its load failed.
    void closeIfFailed();
    // The print step of the list windows: printer set-up and print dialogs, then print.
    bool printStep();
    void release();

private:
    QPointer<QWidget> m_window;
    ReportViewer* m_viewer;
    std::unique_ptr<ReportDocument> m_doc;
    QString m_session;
    bool m_loaded = false;
    bool m_usedWorkTables = false;
};

} // namespace qv::reports
