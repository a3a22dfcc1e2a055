#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockInformeMonedaExtranjera; }

namespace qv {
namespace stock { class FamilyFilterPanel; }

// "Informe de Productos en Moneda Extranjera": a currency with its rate (shown, and changeable
// for the print) and a family, brand or supplier; prints strReporte with the currency's name
// and the rate as the report's "strMoneda" and "dblcotizacion".
class frmStockInformeMonedaExtranjera : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReporte MEMBER strReporte)
public:
    explicit frmStockInformeMonedaExtranjera(QWidget* parent = nullptr);
    ~frmStockInformeMonedaExtranjera() override;

    QString strReporte;
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    // The selection formula of a print: by family (category required by the caller, then
    // sub-category, classification and brand when chosen), by brand or by supplier; ids only.
    enum class Filtro { Familia, Marca, Proveedor };
    static QString formula(Filtro filtro, int categoria, int subCategoria, int clasificacion, int marca, int proveedor);

protected:
    void load() override { initForm(); }

private:
    void imprimir(Filtro filtro);
    std::unique_ptr<Ui::frmStockInformeMonedaExtranjera> ui;
    stock::FamilyFilterPanel* m_familia = nullptr;
};

} // namespace qv
