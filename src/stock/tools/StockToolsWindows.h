#pragma once
// The stock control tools' and the offers' windows, and the two note stores the stock
// adjustment saves through. The stores belong to modules built above the stock module, so this
// one call is made where every module is linked (registerAllWindows).
#include "products/clsAppStock.h"
#include "purchasing/clsAppComprasRemito.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"

namespace qv {

// The windows of src/stock/tools (StockToolsWindows.cpp) and of src/products/offers.
void registerStockToolsWindowClasses();
void registerOffersWindows();

inline void registerStockToolsWindows()
{
    registerStockToolsWindowClasses();
    registerOffersWindows();
    AjusteStockStores s;
    s.addIngreso = [](const QDate& fecha, const QString& nota, int tipo, int proveedor, int deposito, const QString& nro,
                      int cliente, Currency valor, int motivo, const QString& lineas) {
        clsAppComprasRemito remito;
        return remito.addOtrosRemitos(fecha, nota, tipo, proveedor, deposito, nro, cliente, valor, motivo, lineas);
    };
    s.addEgreso = [](int cliente, int tipo, const QString& nota, Currency bultos, Currency valor, int deposito, int transporte,
                     int proveedor, int tipoFactura, const QString& lineas) {
        clsAppVentasRemito remito;
        return remito.addOtrosRemitos(cliente, tipo, nota, bultos, valor, deposito, transporte, proveedor, tipoFactura, lineas);
    };
    setAjusteStockStores(std::move(s));
}

} // namespace qv
