#pragma once
#include <QDialog>
#include <memory>


namespace Ui {
class frmProveedorAcuerdoMarco;
}

namespace qv {

class Recordset;
class clsAppProveedoresProveedores;
namespace stock {
class FamilyFilterPanel;
}

// "Acuerdo Marco": a framework agreement entered by hand (vAccion 1), changed (2) or shown to
// be deleted (3, vAcuerdoId the agreement): its supplier, name and state, its customers, and
// its product lines with the supplier's list price, list discounts, surcharge, agreed sale
// price, purchase discounts and agreed purchase price, added one product at a time or for a
// whole family of the supplier's list.
class frmProveedorAcuerdoMarco : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vAcuerdoId MEMBER vAcuerdoId)
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
    Q_PROPERTY(int ProductoId MEMBER ProductoId)
public:
    explicit frmProveedorAcuerdoMarco(QWidget* parent = nullptr);
    ~frmProveedorAcuerdoMarco() override;

    int vAccion = 0;
    int vAcuerdoId = 0;
    int ClienteID = -1;
    int ProductoId = 0;

    Q_INVOKABLE void initForm();
    void setCboMarcas(int subCategoriaId, int clasificacionId);
    void addProductoProveedor(Recordset& rs);
    void addProductoTodos(Recordset& rs);
    void calculaDtoProveedor();
    void calculaDtoCompra();
    clsAppProveedoresProveedores* proveedor() const { return m_proveedor.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool confirmarEncabezado();
    void proveedorClick();
    void codigoClienteCheck();
    void elegirCliente(bool ocultar);
    void Command3_Click();
    void cmdGuardar_Click();
    void cmdEliminar_Click();
    void Command2_Click();
    void buscarProductos(bool porNombre);
    void elegirProducto();
    void codigoProductoCheck();
    void monedaClick();
    void salirPrecioMoneda();
    void salirPrecioBruto();
    void cmdAgrContac_Click();
    void setPrecioLista(const QString& texto);
    int proveedorId() const;

    std::unique_ptr<Ui::frmProveedorAcuerdoMarco> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    stock::FamilyFilterPanel* m_familia = nullptr;
    bool m_loaded = false;
};

} // namespace qv
