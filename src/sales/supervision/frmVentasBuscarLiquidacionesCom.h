#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasBuscarLiquidacionesCom;
}

namespace qv {

class clsAppVentasComisiones;

// "Buscar Liquidación de Comisiones": a salesman's settlements dated within a range; the chosen
// one opens in the settlement window, to delete it (mode 3) or to see it (mode 2).
class frmVentasBuscarLiquidacionesCom : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmVentasBuscarLiquidacionesCom(QWidget* parent = nullptr);
    ~frmVentasBuscarLiquidacionesCom() override;

    int vAccion = 3;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void buscar();
    Q_INVOKABLE void btnAccion();
    clsAppVentasComisiones* objeto() const { return m_obj.get(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasBuscarLiquidacionesCom> ui;
    std::unique_ptr<clsAppVentasComisiones> m_obj;
    bool m_loaded = false;
};

} // namespace qv
