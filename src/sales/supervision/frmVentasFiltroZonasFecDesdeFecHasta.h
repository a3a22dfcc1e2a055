#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltroZonasFecDesdeFecHasta;
}

namespace qv {

// "Informe": a date range and a zone for the profitability by zone.
class frmVentasFiltroZonasFecDesdeFecHasta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmVentasFiltroZonasFecDesdeFecHasta(QWidget* parent = nullptr);
    ~frmVentasFiltroZonasFecDesdeFecHasta() override;
    QString strRptName;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltroZonasFecDesdeFecHasta> ui;
    bool m_loaded = false;
};

} // namespace qv
