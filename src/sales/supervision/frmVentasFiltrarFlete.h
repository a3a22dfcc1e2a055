#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltrarFlete;
}

namespace qv {

// "Informe de Fletes": a date range and a carrier for the freight settlement report.
class frmVentasFiltrarFlete : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasFiltrarFlete(QWidget* parent = nullptr);
    ~frmVentasFiltrarFlete() override;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltrarFlete> ui;
    bool m_loaded = false;
};

} // namespace qv
