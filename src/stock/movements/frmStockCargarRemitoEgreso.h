#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockCargarRemitoEgreso; }

namespace qv {

class clsAppVentasRemitoOtros;
namespace stock { class StockNoteLookups; }

// "Remito Egreso": a stock out-note, goods that leave a warehouse for a customer or a supplier
// for an outgoing reason, with its packages, carrier and document type, stored as a delivery
// note without order (mode 1) and printed as one (numbered first); a stored note with its lines
// and packages editable and its header locked (mode 2, stored with "Modificar"); a stored note
// shown for its deletion (mode 3). A store the server refuses shows its message, keeps the form
// and prints nothing.
class frmStockCargarRemitoEgreso : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int pNoValidaFacturaEliminar MEMBER pNoValidaFacturaEliminar)
    Q_PROPERTY(int ClienteID READ clienteId WRITE setClienteId)
    Q_PROPERTY(int ProveedorId READ proveedorId WRITE setProveedorId)
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
public:
    explicit frmStockCargarRemitoEgreso(QWidget* parent = nullptr);
    ~frmStockCargarRemitoEgreso() override;

    int vAccion = 1;
    int intRemitoId = 0;
    int pNoValidaFacturaEliminar = 0;
    int clienteId() const;
    int proveedorId() const;
    int productoId() const;
    void setClienteId(int v);
    void setProveedorId(int v);
    void setProductoId(int v);
    Q_INVOKABLE void initForm();
    clsAppVentasRemitoOtros* objeto() const { return m_obj.get(); }
    // The Spanish text of a code the out-note procedures answer (0 or less).
    static QString mensaje(int codigo);

protected:
    void load() override { initForm(); }

private:
    void tipoElegido();
    bool validarParte(bool foco);
    void confirmarCabecera();
    void agregarLinea();
    void agregarBulto();
    int guardar();
    void guardarImprimir();
    void eliminar();
    void limpiar();
    bool esCliente() const;
    void conectarGrillas();

    std::unique_ptr<Ui::frmStockCargarRemitoEgreso> ui;
    std::unique_ptr<clsAppVentasRemitoOtros> m_obj;
    stock::StockNoteLookups* m_lookups = nullptr;
};

} // namespace qv
