#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltrarLibroConvenio;
}

namespace qv {

// "Informe Convenio Multilateral": a date range and a province for the sales VAT book of the
// multilateral agreement or of one province.
class frmVentasFiltrarLibroConvenio : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmVentasFiltrarLibroConvenio(QWidget* parent = nullptr);
    ~frmVentasFiltrarLibroConvenio() override;
    QString strRptName;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltrarLibroConvenio> ui;
    bool m_loaded = false;
};

} // namespace qv
