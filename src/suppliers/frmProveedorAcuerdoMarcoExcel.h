#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmProveedorAcuerdoMarcoExcel;
}

namespace qv {

class clsAppProveedoresProveedores;

// "Cargar Acuerdo desde Excel": a framework agreement of one supplier read from a sheet (supplier
// code, product code, currency, price, agreed sale price and surcharge in columns A to F) and
// stored, without customers, with today's date.
class frmProveedorAcuerdoMarcoExcel : public QDialog {
    Q_OBJECT
public:
    explicit frmProveedorAcuerdoMarcoExcel(QWidget* parent = nullptr);
    ~frmProveedorAcuerdoMarcoExcel() override;

    Q_INVOKABLE void initForm();
    clsAppProveedoresProveedores* proveedor() const { return m_proveedor.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Command2_Click();
    void Command5_Click();
    void cmdGuardar_Click();
    void monedaClick();
    void ocupado(const QString& mensaje);

    std::unique_ptr<Ui::frmProveedorAcuerdoMarcoExcel> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    bool m_loaded = false;
};

} // namespace qv
