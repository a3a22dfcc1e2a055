#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockInformeProductosEtiquetas; }

namespace qv {
class clsAppStockProductoBusqueda;
namespace stock { class FamilyFilterPanel; class ProductFinderPanel; }

// Product labels ("Buscar Productos"): collects products, each with its number of copies (1 to
// 32767), by family, brand, supplier or one by one, and prints them on small, medium or large
// labels. Printing hands the list to "RptEtiquetasProductos" and opens the label report.
class frmStockInformeProductosEtiquetas : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
public:
    explicit frmStockInformeProductosEtiquetas(QWidget* parent = nullptr);
    ~frmStockInformeProductosEtiquetas() override;

    int productoId() const;
    void setProductoId(int id);
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    void imprimir();
    // The report file of the chosen size.
    QString reporteEtiquetas() const;

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void agregar(int way);
    std::unique_ptr<Ui::frmStockInformeProductosEtiquetas> ui;
    std::unique_ptr<clsAppStockProductoBusqueda> m_obj;
    stock::FamilyFilterPanel* m_panel = nullptr;
    stock::ProductFinderPanel* m_finder = nullptr;
    bool m_loaded = false;
};

} // namespace qv
