#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmProveedorListaProductos;
}

namespace qv {

class clsAppProveedoresProveedores;
namespace stock {
class FamilyFilterPanel;
}

// "Lista de Productos": one supplier's codes, barcodes, discounts, purchase quantities and
// currencies of the products it sells, edited in a grid, a discount set on a whole family at
// once, printed, and stored.
class frmProveedorListaProductos : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ProductoId MEMBER ProductoId)
public:
    explicit frmProveedorListaProductos(QWidget* parent = nullptr);
    ~frmProveedorListaProductos() override;

    int ProductoId = 0;

    Q_INVOKABLE void initForm();
    void setCboMarcas(int subCategoriaId, int clasificacionId);
    clsAppProveedoresProveedores* proveedor() const { return m_proveedor.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void codigoProveedorCheck();
    void Command2_Click();
    void Command1_Click();
    void cmdGuardar_Click();
    void cmdImprimir_Click();
    void celdaEditada(const QString& columna);
    void botonMoneda();
    void buscarProductos(bool porNombre);
    int proveedorId() const;

    std::unique_ptr<Ui::frmProveedorListaProductos> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    stock::FamilyFilterPanel* m_familia = nullptr;
    bool m_loaded = false;
};

} // namespace qv
