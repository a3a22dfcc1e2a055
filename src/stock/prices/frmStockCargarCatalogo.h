#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockCargarCatalogo; }

namespace qv {
class clsAppStockProducto;
namespace stock {
class FamilyFilterPanel;
class ProductFinderPanel;
}

// "Catálogo": a seller catalogue's name, price list and products, added one at a time or by
// brand, supplier or family; vAccion 1 enters a new one, 2 changes intListaId.
class frmStockCargarCatalogo : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intListaId MEMBER intListaId)
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
public:
    explicit frmStockCargarCatalogo(QWidget* parent = nullptr);
    ~frmStockCargarCatalogo() override;

    int vAccion = 0;
    int intListaId = 0;
    int productoId() const;
    void setProductoId(int id);
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    clsAppStockProducto* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void guardar();
    void agregarProducto();
    void agregarVarios(int cual);
    void buscarProducto();
    std::unique_ptr<Ui::frmStockCargarCatalogo> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    stock::FamilyFilterPanel* m_familia = nullptr;
    stock::ProductFinderPanel* m_producto = nullptr;
};

} // namespace qv
