#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmProveedorActualizarPreciosDesdeLista;
}

namespace qv {

class clsAppProveedoresProveedores;
namespace stock {
class FamilyFilterPanel;
}

// "Actualizar Lista de Precios" from the stored list: every product of one supplier loaded into
// a grid, prices and discounts changed cell by cell, by family, by brand, or a product found, and
// the changed rows stored 50 a call. The supplier stays locked once its products are loaded.
class frmProveedorActualizarPreciosDesdeLista : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ProductoId MEMBER ProductoId)
public:
    explicit frmProveedorActualizarPreciosDesdeLista(QWidget* parent = nullptr);
    ~frmProveedorActualizarPreciosDesdeLista() override;

    int ProductoId = 0;

    Q_INVOKABLE void initForm();
    void setCboMarcas(int subCategoriaId, int clasificacionId);
    clsAppProveedoresProveedores* proveedor() const { return m_proveedor.get(); }
    // The recomputation of the current row after a cell of `columna` was edited.
    void celdaEditada(const QString& columna);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void proveedorClick();
    void codigoCheck();
    void Command1_Click();
    void cmdAddProdFlia_Click();
    void Command2_Click();
    void cmdAddProdMarca_Click();
    void cmdGuardar_Click();
    void botonMoneda();
    void buscarProductos(bool porNombre);
    void codigoProductoCheck();
    int proveedorId() const;

    std::unique_ptr<Ui::frmProveedorActualizarPreciosDesdeLista> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    stock::FamilyFilterPanel* m_familia = nullptr;
    bool m_loaded = false;
    bool m_redondear = false;
};

} // namespace qv
