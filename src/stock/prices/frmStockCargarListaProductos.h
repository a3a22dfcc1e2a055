#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockCargarListaProductos; }

namespace qv {
class clsAppStockProducto;
namespace stock {
class FamilyFilterPanel;
class ProductFinderPanel;
}

// "Lista de Precios": a price list's header (name, discount, surcharge, commission), then its
// rows one selection at a time (a family, a brand, a supplier or one product), edited row by
// row or all at once, and stored with the header. intListaId 0 opens the header stage; a stored
// list opens in the rows stage.
class frmStockCargarListaProductos : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intListaId MEMBER intListaId)
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
public:
    explicit frmStockCargarListaProductos(QWidget* parent = nullptr);
    ~frmStockCargarListaProductos() override;

    int vAccion = 0;
    int intListaId = 0;
    int productoId() const;
    void setProductoId(int id);

    Q_INVOKABLE void initForm();
    void calculoPrecioDeLista();
    void redefinoPrecioDeLista();
    void setCboMarcas(int intCate, int intClasif);
    clsAppStockProducto* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setModoRenglones(bool renglones);
    void aceptarEncabezado();
    void seleccion(int cual);
    void aplicarATodas();
    void guardar();
    void limpiar();
    void bindGrid();
    std::unique_ptr<Ui::frmStockCargarListaProductos> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    stock::FamilyFilterPanel* m_familia = nullptr;
    stock::ProductFinderPanel* m_producto = nullptr;
};

} // namespace qv
