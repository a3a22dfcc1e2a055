#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltroClienteFecDesdeFecHasta;
}

namespace qv {

class ClienteLookup;

// "Informe": a date range and, optionally, a customer for the customer profitability report and
// the collections by customer.
class frmVentasFiltroClienteFecDesdeFecHasta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
public:
    explicit frmVentasFiltroClienteFecDesdeFecHasta(QWidget* parent = nullptr);
    ~frmVentasFiltroClienteFecDesdeFecHasta() override;
    QString strRptName;
    int ClienteID = -1;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltroClienteFecDesdeFecHasta> ui;
    ClienteLookup* m_lookup = nullptr;
    bool m_loaded = false;
};

} // namespace qv
