#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraBuscarLegajoRecepcion;
}

namespace qv {

class clsAppComprasRemito;

// "Legajos de Recepción": reception files found by one of six criteria and, by vAccion, printed
// (1), transferred to another user (2), confirmed by their receiver (3) or finished (4). Each
// action reports what the server answered for each file.
class frmCompraBuscarLegajoRecepcion : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmCompraBuscarLegajoRecepcion(QWidget* parent = nullptr);
    ~frmCompraBuscarLegajoRecepcion() override;
    int vAccion = 1;
    void initForm();
    void buscar();
    void accion();
    void imprimir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void elegirCriterio();
    void proveedorPorCodigo();
    std::unique_ptr<Ui::frmCompraBuscarLegajoRecepcion> ui;
    std::unique_ptr<clsAppComprasRemito> m_remito;
    bool m_loaded = false;
};

} // namespace qv
