#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppShowReportFechaDesdeHasta; }

namespace qv {

// The date-range report prompt: asks a from and a to date (the current month proposed) and
// opens strNombreReporte in the document report window with them; it stays open for more runs.
class frmAppShowReportFechaDesdeHasta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strNombreReporte MEMBER m_strNombreReporte)
public:
    explicit frmAppShowReportFechaDesdeHasta(QWidget* parent = nullptr);
    ~frmAppShowReportFechaDesdeHasta() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdImprimir_Click();

    std::unique_ptr<Ui::frmAppShowReportFechaDesdeHasta> ui;
    QString m_strNombreReporte;
    bool m_loaded = false;
};

} // namespace qv
