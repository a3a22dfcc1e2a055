#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarRemitoEgreso; }

namespace qv {

class clsAppVentasRemitoOtros;
namespace stock { class StockNoteLookups; }

// "Buscar Remito Egreso": the latest out-notes of a customer or a supplier, and the action of the
// mode it was opened in on the chosen one: 2 edit and 3 delete in the out-note window (the
// invoice delivery-note delete menu passes motive 17 and lets the delete skip its invoice check),
// 4 print as a delivery note (numbered first). Every action ends with the search run again.
class frmStockBuscarRemitoEgreso : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intmotivo MEMBER intmotivo)
    Q_PROPERTY(int vValidarFacturaEliminar MEMBER vValidarFacturaEliminar)
    Q_PROPERTY(int ClienteID READ clienteId WRITE setClienteId)
    Q_PROPERTY(int ProveedorId READ proveedorId WRITE setProveedorId)
public:
    explicit frmStockBuscarRemitoEgreso(QWidget* parent = nullptr);
    ~frmStockBuscarRemitoEgreso() override;

    int vAccion = 0;
    int intmotivo = 0;
    int vValidarFacturaEliminar = 0;
    int clienteId() const;
    int proveedorId() const;
    void setClienteId(int v);
    void setProveedorId(int v);
    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();
    Q_INVOKABLE void buscar();

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmStockBuscarRemitoEgreso> ui;
    std::unique_ptr<clsAppVentasRemitoOtros> m_obj;
    stock::StockNoteLookups* m_lookups = nullptr;
};

} // namespace qv
