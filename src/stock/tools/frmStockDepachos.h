#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockDepachos; }

namespace qv {
class clsAppStockProducto;

// "Gestión de Despachos": a product's import dispatches; one added by hand with its quantity,
// a number corrected in the grid, an unused one deleted, and the use of a used one printed.
class frmStockDepachos : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int ProductoId MEMBER ProductoId)
public:
    explicit frmStockDepachos(QWidget* parent = nullptr);
    ~frmStockDepachos() override;
    Q_INVOKABLE void initForm();
    int ProductoId = -1;
    void buscar();
    void cargar();
    void verDespacho();
    // Asks and deletes the dispatch of a row; false when it stays.
    bool eliminar(int row);
    clsAppStockProducto* producto() const { return m_prod.get(); }

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void codigoLostFocus();
    void buscarNombre();
    void elegirItem(bool conCodigo);
    void bindGrilla();
    std::unique_ptr<Ui::frmStockDepachos> ui;
    std::unique_ptr<clsAppStockProducto> m_prod;
    bool m_cargado = false;
};

} // namespace qv
