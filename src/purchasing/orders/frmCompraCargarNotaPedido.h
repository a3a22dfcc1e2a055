#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraCargarNotaPedido;
}

namespace qv {

class clsAppClientesClientes;
class clsAppComprasNotaPedido;

// "Pre Nota de Compra": a request to buy products, each line a product, its supplier, a
// quantity and optionally the customer it is for, with a reason and a note. vAccion 1 new, 2
// modify, 3 delete (intNotaPedidoId the stored pre-order). A save the server refuses is
// reported and the entries stay.
class frmCompraCargarNotaPedido : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaPedidoId MEMBER intNotaPedidoId)
    Q_PROPERTY(int intIdImportado MEMBER intIdImportado)
public:
    explicit frmCompraCargarNotaPedido(QWidget* parent = nullptr);
    ~frmCompraCargarNotaPedido() override;
    int vAccion = 1;
    int intNotaPedidoId = 0;
    int intIdImportado = 0;
    int ClienteID = 0;
    int ProductoId = 0;
    Q_INVOKABLE void initForm();
    void agregar();
    bool guardar();
    void guardarImprimir();
    void eliminar();
    clsAppComprasNotaPedido* orden() const { return m_orden.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void productoDeLista(bool doble);
    void codigoSalio();
    void barcodeSalio();
    void clienteSalio();
    // The description search; `tecleado` when the user typed the text (it becomes txtparcial).
    void buscarDescripcion(bool tecleado);
    // Entering the product list: the item after the one last left (txtselec), else the first.
    void entrarEnLista();
    std::unique_ptr<Ui::frmCompraCargarNotaPedido> ui;
    std::unique_ptr<clsAppComprasNotaPedido> m_orden;
    std::unique_ptr<clsAppClientesClientes> m_clientes;
    bool m_loaded = false;
};

} // namespace qv
