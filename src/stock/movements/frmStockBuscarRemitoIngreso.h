#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarRemitoIngreso; }

namespace qv {

class clsAppComprasRemitoOtros;
namespace stock { class StockNoteLookups; }

// "Buscar Remito Ingreso": the incoming notes of a supplier or a customer (the latest ones, by
// date of creation or of entry into stock, the user's own, or a number range), and the action
// of the mode it was opened in on the chosen one: 2 edit and 3 delete in the stock in-note
// window, 4 print. Every action ends with the search run again.
class frmStockBuscarRemitoIngreso : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vrmvTipo MEMBER vrmvTipo)
    Q_PROPERTY(int ClienteID READ clienteId WRITE setClienteId)
    Q_PROPERTY(int ProveedorId READ proveedorId WRITE setProveedorId)
public:
    explicit frmStockBuscarRemitoIngreso(QWidget* parent = nullptr);
    ~frmStockBuscarRemitoIngreso() override;

    int vAccion = 0;
    int vrmvTipo = 0;
    int clienteId() const;
    int proveedorId() const;
    void setClienteId(int v);
    void setProveedorId(int v);
    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();
    Q_INVOKABLE void buscar();
    clsAppComprasRemitoOtros* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criterio(int tipo);
    std::unique_ptr<Ui::frmStockBuscarRemitoIngreso> ui;
    std::unique_ptr<clsAppComprasRemitoOtros> m_obj;
    stock::StockNoteLookups* m_lookups = nullptr;
    int m_tipoBusqueda = 1;
};

} // namespace qv
