#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasPerformanceVendedor;
}

namespace qv {

// "Performance de Vendedor": the logged-in salesman's own sales, cost and profitability for a date
// range, after typing his login and password again (checked by the server for this session's user).
class frmVentasPerformanceVendedor : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasPerformanceVendedor(QWidget* parent = nullptr);
    ~frmVentasPerformanceVendedor() override;

    Q_INVOKABLE void initForm();
    void cmdConsultar_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasPerformanceVendedor> ui;
    bool m_loaded = false;
};

} // namespace qv
