#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraCargarRemito;
}

namespace qv {

class clsAppComprasRemito;
class clsAppComprasNotaPedido;

// "Remito Compra": goods received against the supplier's open purchase orders. vAccion 1 enters
// receipts one after another; 2 shows the stored receipt intRemitoId read-only; 3 shows it for
// deletion. A refused save keeps what was typed; "Guardar y Salir" closes only after a success.
class frmCompraCargarRemito : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
public:
    explicit frmCompraCargarRemito(QWidget* parent = nullptr);
    ~frmCompraCargarRemito() override;
    int vAccion = 1;
    int intRemitoId = 0;
    // The id of the last receipt stored (0 before any).
    int remitoNuevo() const { return m_remitoNuevo; }

    void initForm();
    void confirmarCabecera();  // Command1
    void guardar();            // cmdGuardar: checks, batches, then the save frame
    bool guardarRemito();      // Command3: true when the server stored the receipt
    void guardarYSalir();      // cmdGuarSali
    void eliminar();           // cmdEliminar

protected:
    void showEvent(QShowEvent* e) override;

private:
    void elegirProveedor();
    void proveedorPorCodigo();
    void cargarNotas();
    void notaMarcada(class QTreeWidgetItem* it);
    void marcarTodas(bool ticked);
    // What follows a stored receipt: its printouts (chosen before the reset) and the pre-orders'
    // notice.
    void despuesDeGuardar(int remito, bool conLotes, bool legajo, bool etiquetas);
    std::unique_ptr<Ui::frmCompraCargarRemito> ui;
    std::unique_ptr<clsAppComprasRemito> m_remito;
    std::unique_ptr<clsAppComprasNotaPedido> m_nota;
    int m_remitoNuevo = 0;
    bool m_loaded = false;
    bool m_llenando = false;
};

} // namespace qv
