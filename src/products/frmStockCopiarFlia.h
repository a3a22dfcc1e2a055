#pragma once
#include "products/clsAppStockProducto.h"
namespace Ui {
class frmStockCopiarFlia;
}

#include <QDialog>
#include <memory>

namespace qv {

// "Copiar Productos": moves the ticked products of the entry form's family into another family.
// The opener sets the source family (intcategoria ... intLinea) before showing it modally.
class frmStockCopiarFlia : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intcategoria MEMBER intcategoria)
    Q_PROPERTY(int intSubCategoria MEMBER intSubCategoria)
    Q_PROPERTY(int intClasificacion MEMBER intClasificacion)
    Q_PROPERTY(int intMarca MEMBER intMarca)
    Q_PROPERTY(int intLinea MEMBER intLinea)
public:
    explicit frmStockCopiarFlia(QWidget* parent = nullptr);
    ~frmStockCopiarFlia() override;

    Q_INVOKABLE void initForm();
    // True (after its message) when the destination is the source family.
    bool validarFamiliaDestino(int marcaId, int clasificacionId, int lineaId);

    int intcategoria = 0, intSubCategoria = 0, intClasificacion = 0, intMarca = 0, intLinea = 0;

signals:
    // Emitted after a move, so that the entry form starts afresh.
    void productosMovidos();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The destination cascade: each refill empties the level below.
    void categoriaElegida();
    void subCategoriaElegida();
    void marcaElegida();
    void llenarProductos();
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmStockCopiarFlia> ui;
    std::unique_ptr<clsAppStockProducto> objProduct;
    bool m_loaded = false;
};

} // namespace qv
