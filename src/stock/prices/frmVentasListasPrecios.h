#pragma once
#include "core/Currency.h"
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmVentasListasPrecios; }

namespace qv {
class clsAppStockProductoBusqueda;

// "Listas de Precios": one product's price in every list; choosing a list hands back its price
// (vPrecioAccion 0) or the price's percentage difference from vPrecioCalculo, read with
// getValorLista after the window closes.
class frmVentasListasPrecios : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vProdId MEMBER vProdId)
    Q_PROPERTY(int vPrecioAccion MEMBER vPrecioAccion)
    Q_PROPERTY(qv::Currency vPrecioCalculo MEMBER vPrecioCalculo)
    Q_PROPERTY(qv::Currency valorLista READ getValorLista)
public:
    explicit frmVentasListasPrecios(QWidget* parent = nullptr);
    ~frmVentasListasPrecios() override;

    int vProdId = 0;
    int vPrecioAccion = 0;
    Currency vPrecioCalculo;
    void setValorLista(Currency v) { m_valor = v; }
    Currency getValorLista() const { return m_valor; }
    // The value handed back for a list price: the price, or its percentage difference from the
    // reference (four decimals, halves to even); 0 when the reference is 0.
    static Currency valorElegido(Currency precio, int accion, Currency referencia);
    Q_INVOKABLE void initForm();
    void aceptar();

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasListasPrecios> ui;
    std::unique_ptr<clsAppStockProductoBusqueda> objProductos;
    Currency m_valor;
};

} // namespace qv
