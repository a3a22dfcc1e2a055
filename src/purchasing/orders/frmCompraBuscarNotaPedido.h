#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraBuscarNotaPedido;
}

namespace qv {

class clsAppComprasNotaPedido;

// "Buscar Nota de Compra": a supplier's purchase orders by creation or close date, the latest
// N, the user's own, those holding a product, or a number range; the one action of the mode
// vAccion (2 modify, 3 delete, 4 print, 5 annul, 6 reprint) runs on the chosen order, and the
// search runs again afterwards. A refused annulment is reported with its reason.
class frmCompraBuscarNotaPedido : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmCompraBuscarNotaPedido(QWidget* parent = nullptr);
    ~frmCompraBuscarNotaPedido() override;
    int vAccion = 0;
    int ProductoId = 0;
    Q_INVOKABLE void initForm();
    void buscar();
    void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void opcion();
    void codigoSalio();
    void productoElegido();
    void accion(int id);
    std::unique_ptr<Ui::frmCompraBuscarNotaPedido> ui;
    std::unique_ptr<clsAppComprasNotaPedido> m_orden;
    bool m_loaded = false;
};

} // namespace qv
