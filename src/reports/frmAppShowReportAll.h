#pragma once
#include "core/Numbers.h"
#include "reports/ReportWindowCore.h"

#include <QDate>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace Ui { class frmAppShowReportAll; }

namespace qv {

// The report catalogue's window: runs a report file unchanged (no parameters, no fragment),
// from a module's subfolder of the branch's report folder.
class frmAppShowReportAll : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString reporte MEMBER m_reporte)
public:
    explicit frmAppShowReportAll(QWidget* parent = nullptr);
    ~frmAppShowReportAll() override;

    reports::ReportDocument* document() const { return m_core->document(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    std::unique_ptr<Ui::frmAppShowReportAll> ui;
    std::unique_ptr<reports::ReportWindowCore> m_core;
    bool m_loadedOnce = false;
    QString m_reporte;
};

} // namespace qv
