#pragma once
#include "core/Numbers.h"
#include "reports/ReportWindowCore.h"

#include <QDate>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace Ui { class frmAppShowReportParams; }

namespace qv {

// The list report window whose values come as one list (dates expected): element n goes, as a
// "yyyymmdd" text, to the report's n-th declared parameter other than "cant_decimales".
class frmAppShowReportParams : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString reporte MEMBER m_reporte)
    Q_PROPERTY(QVariantList arrParams MEMBER m_arrParams)
public:
    explicit frmAppShowReportParams(QWidget* parent = nullptr);
    ~frmAppShowReportParams() override;

    reports::ReportDocument* document() const { return m_core->document(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    std::unique_ptr<Ui::frmAppShowReportParams> ui;
    std::unique_ptr<reports::ReportWindowCore> m_core;
    bool m_loadedOnce = false;
    QString m_reporte;
    QVariantList m_arrParams;
};

} // namespace qv
