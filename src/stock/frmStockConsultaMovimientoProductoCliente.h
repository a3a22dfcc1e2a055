#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockConsultaMovimientoProductoCliente; }

namespace qv {

// "Consulta de Movimiento de Producto Por Cliente": one product and one customer, each chosen
// in its list or by its code, and the report "rptStockMovimientoProductoCliente.rpt" for the
// pair. The choices are the lists' record ids; a code chooses the item of its id.
class frmStockConsultaMovimientoProductoCliente : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockConsultaMovimientoProductoCliente(QWidget* parent = nullptr);
    ~frmStockConsultaMovimientoProductoCliente() override;

    Q_INVOKABLE void initForm();
    void imprimir();

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void productoElegido();
    void codigoProductoSalir();
    void clienteElegido();
    void codigoClienteSalir();
    std::unique_ptr<Ui::frmStockConsultaMovimientoProductoCliente> ui;
    bool m_loaded = false;
};

} // namespace qv
