#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraImportarPreNotaCompra;
}

namespace qv {

class clsAppComprasNotaPedido;

// "Pre Nota de Compra": the confirmed pre-orders of supplier vProvId with something still to
// send, to be ticked ("Todas", "Ninguna"); "Importar" writes the ticked ids into
// PreOrderImportList and closes, "Salir" closes without touching it.
class frmCompraImportarPreNotaCompra : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vProvId MEMBER vProvId)
public:
    explicit frmCompraImportarPreNotaCompra(QWidget* parent = nullptr);
    ~frmCompraImportarPreNotaCompra() override;
    int vProvId = 0;
    void importar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void marcar(bool si);
    std::unique_ptr<Ui::frmCompraImportarPreNotaCompra> ui;
    std::unique_ptr<clsAppComprasNotaPedido> m_orden;
    bool m_loaded = false;
};

} // namespace qv
