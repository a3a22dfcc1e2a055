#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarProducto; }

namespace qv {
class clsAppStockProductoBusqueda;
namespace stock { class FamilyFilterPanel; }

// "Busqueda Avanzada": products of a family, brand or supplier with their stock per warehouse.
// vOrigen says where a pick goes: 1 nowhere (look-up only), 2, 3 and 4 into the code box of the
// invoice, order or quote form that opened it (the box given as the dynamic property
// "qvDestino", else the txtCod of that form's shared window); any other value ignores the pick.
class frmStockBuscarProducto : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vOrigen MEMBER vOrigen)
    Q_PROPERTY(QString strCod MEMBER strCod)
public:
    explicit frmStockBuscarProducto(QWidget* parent = nullptr);
    ~frmStockBuscarProducto() override;

    int vOrigen = 0;
    QString strCod;

    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    void pick();
    clsAppStockProductoBusqueda* producto() const { return m_producto.get(); }

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmStockBuscarProducto> ui;
    std::unique_ptr<clsAppStockProductoBusqueda> m_producto;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
