#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltrarLibroRosario;
}

namespace qv {

// "Informe": a date range and a city chosen by name for the sales VAT book of that city.
class frmVentasFiltrarLibroRosario : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
    Q_PROPERTY(int intCiudadId MEMBER intCiudadId)
public:
    explicit frmVentasFiltrarLibroRosario(QWidget* parent = nullptr);
    ~frmVentasFiltrarLibroRosario() override;
    QString strRptName;
    int intCiudadId = 0;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();
    Q_INVOKABLE void setCiudad(int ciudadId);
    void buscarCiudad();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltrarLibroRosario> ui;
    bool m_loaded = false;
};

} // namespace qv
