#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppBuscarProveeFecDesdeFecHasta; }

namespace qv {

// "Informe": a supplier (optional), a date range and, for the purchase-order period report, a
// branch and the detailed switch; opens the purchase-order, received-products and
// purchases-by-supplier reports.
class frmAppBuscarProveeFecDesdeFecHasta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strNombreInforme MEMBER strNombreInforme)
public:
    explicit frmAppBuscarProveeFecDesdeFecHasta(QWidget* parent = nullptr);
    ~frmAppBuscarProveeFecDesdeFecHasta() override;
    QString strNombreInforme;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdImprimir_Click();

    std::unique_ptr<Ui::frmAppBuscarProveeFecDesdeFecHasta> ui;
    bool m_loaded = false;
};

} // namespace qv
