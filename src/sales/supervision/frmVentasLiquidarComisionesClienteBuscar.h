#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasLiquidarComisionesClienteBuscar;
}

namespace qv {

class ClienteLookup;
class clsAppVentasComisiones;

// "Liquidaciones": a customer's commission settlements within a date range; the chosen one prints
// (mode 4) or opens in the settlement window's delete view (mode 3).
class frmVentasLiquidarComisionesClienteBuscar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmVentasLiquidarComisionesClienteBuscar(QWidget* parent = nullptr);
    ~frmVentasLiquidarComisionesClienteBuscar() override;

    int ClienteID = 0;
    int vAccion = 4;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void buscar();
    Q_INVOKABLE void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasLiquidarComisionesClienteBuscar> ui;
    std::unique_ptr<clsAppVentasComisiones> m_obj;
    ClienteLookup* m_lookup = nullptr;
    bool m_loaded = false;
};

} // namespace qv
