#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraBuscarRemito;
}

namespace qv {

class clsAppComprasRemito;

// "Buscar Remito Compra": a supplier's goods receipts found by one of six criteria and handed to
// the opener's action (vAccion): 2 shown in the entry form, 3 deleted there, 4 printed, 12 its
// labels, 14 its received pre-orders report. After the action the search runs again and the
// same position is selected.
class frmCompraBuscarRemito : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int ProductoId MEMBER ProductoId)
public:
    explicit frmCompraBuscarRemito(QWidget* parent = nullptr);
    ~frmCompraBuscarRemito() override;
    int vAccion = 4;
    int ProductoId = 0;
    void initForm();
    void buscar();
    void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void elegirCriterio();
    void proveedorPorCodigo();
    void productoPorCodigo();
    void buscarProductos(bool porCodigoProveedor);
    void productoElegido(bool dobleClick);
    std::unique_ptr<Ui::frmCompraBuscarRemito> ui;
    std::unique_ptr<clsAppComprasRemito> m_remito;
    bool m_loaded = false;
};

} // namespace qv
