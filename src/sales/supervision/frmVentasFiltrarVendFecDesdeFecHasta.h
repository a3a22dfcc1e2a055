#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltrarVendFecDesdeFecHasta;
}

namespace qv {

// "Informe": a date range and a salesman (or all) for the collections, commissions, sales and
// invoices by salesman.
class frmVentasFiltrarVendFecDesdeFecHasta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmVentasFiltrarVendFecDesdeFecHasta(QWidget* parent = nullptr);
    ~frmVentasFiltrarVendFecDesdeFecHasta() override;
    QString strRptName;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltrarVendFecDesdeFecHasta> ui;
    bool m_loaded = false;
};

} // namespace qv
