#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppBuscarFecDesdeFecHasta; }

namespace qv {

// "Período": a date range and, for some reports, a branch and a point of sale. The sales VAT
// book is prepared on the server for the period and may write the information-regime files
// before it is shown; the dialog stays open for more runs.
class frmAppBuscarFecDesdeFecHasta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmAppBuscarFecDesdeFecHasta(QWidget* parent = nullptr);
    ~frmAppBuscarFecDesdeFecHasta() override;
    QString strRptName;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void fillPuntosVenta();
    void cmdImprimir_Click();

    std::unique_ptr<Ui::frmAppBuscarFecDesdeFecHasta> ui;
    bool m_loaded = false;
};

} // namespace qv
