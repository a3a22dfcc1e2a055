#pragma once
#include "core/Currency.h"
#include "stock/StockDialog.h"
#include "stock/prices/SupplierPriceUpdate.h"

#include <memory>

namespace Ui { class frmStockActualizaPreciosMonedas; }

namespace qv {

// "Actualizar Precios": every supplier product priced in the currency intMonedaId, at the new
// rate Cotizacion, stored through the supplier price-update operations (50 a call); with
// "Actualizar Precios de Venta" the sale prices and the lists that derive from them follow.
// Opened by the currency form when a rate changes.
class frmStockActualizaPreciosMonedas : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int intMonedaId MEMBER intMonedaId)
    Q_PROPERTY(qv::Currency Cotizacion MEMBER Cotizacion)
public:
    explicit frmStockActualizaPreciosMonedas(QWidget* parent = nullptr);
    ~frmStockActualizaPreciosMonedas() override;

    int intMonedaId = 0;
    Currency Cotizacion;
    Q_INVOKABLE void initForm();
    // The product table (tests read it).
    PriceTable* productos() const { return m_tabla.get(); }

protected:
    void load() override { initForm(); }

private:
    void guardar();
    std::unique_ptr<Ui::frmStockActualizaPreciosMonedas> ui;
    std::shared_ptr<PriceTable> m_tabla;
    bool m_moneda = false;
    SupplierPriceUpdate m_precios{m_tabla, m_moneda};
};

} // namespace qv
