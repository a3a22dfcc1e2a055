#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockCargarRemitoIngreso; }

namespace qv {

class clsAppComprasRemitoOtros;
namespace stock { class StockNoteLookups; }

// "Remito Ingreso": a stock in-note, goods that enter a warehouse from a supplier or a customer
// for an incoming reason (mode 1); a stored note with its lines editable and its header locked
// (mode 2, stored with "Modificar"); a stored note shown for its deletion (mode 3). A store the
// server refuses shows its message, keeps the form and prints nothing.
class frmStockCargarRemitoIngreso : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int ClienteID READ clienteId WRITE setClienteId)
    Q_PROPERTY(int ProveedorId READ proveedorId WRITE setProveedorId)
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
public:
    explicit frmStockCargarRemitoIngreso(QWidget* parent = nullptr);
    ~frmStockCargarRemitoIngreso() override;

    int vAccion = 1;
    int intRemitoId = 0;
    int clienteId() const;
    int proveedorId() const;
    int productoId() const;
    void setClienteId(int v);
    void setProveedorId(int v);
    void setProductoId(int v);
    Q_INVOKABLE void initForm();
    clsAppComprasRemitoOtros* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }

private:
    void tipoElegido();
    void confirmarCabecera();
    void agregarLinea();
    bool validarParte(bool foco);
    // Stores the note (mode 1) or its lines (mode 2): the id, or 0 after a check or a refusal.
    int guardar();
    void guardarImprimir();
    void eliminar();
    void limpiar();
    bool esProveedor() const;

    std::unique_ptr<Ui::frmStockCargarRemitoIngreso> ui;
    std::unique_ptr<clsAppComprasRemitoOtros> m_obj;
    stock::StockNoteLookups* m_lookups = nullptr;
};

} // namespace qv
