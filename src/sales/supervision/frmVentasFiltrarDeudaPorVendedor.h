#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltrarDeudaPorVendedor;
}

namespace qv {

// "Deuda por Vendedor": the total debt per customer, of one salesman or of all.
class frmVentasFiltrarDeudaPorVendedor : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasFiltrarDeudaPorVendedor(QWidget* parent = nullptr);
    ~frmVentasFiltrarDeudaPorVendedor() override;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();
    Q_INVOKABLE QString generateFormula() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltrarDeudaPorVendedor> ui;
    bool m_loaded = false;
};

} // namespace qv
