#pragma once
#include "sales/stockpile/AcopioPrecios.h"
#include "core/Currency.h"

#include <QDialog>

#include <memory>

class QShowEvent;

namespace Ui {
class frmVentasAcopioVentas;
}

namespace qv {

class clsAppVentasAcopio;
class clsAppClientesClientes;

// "Remito de Acopio": delivers part of a paid stockpile sale on a stockpile delivery note.
// vAccion 1 a new note (the menu); 2 shows a stored note (intRemitoId) without changing it; 3
// shows it to delete it. The stockpile object is made anew at every start.
class frmVentasAcopioVentas : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ getProductoId WRITE setProductoId)
public:
    explicit frmVentasAcopioVentas(QWidget* parent = nullptr);
    ~frmVentasAcopioVentas() override;

    int vAccion = 1;
    int intRemitoId = 0;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    int getProductoId() const { return m_productoId; }
    void setProductoId(int id) { m_productoId = id; }
    clsAppVentasAcopio* acopio() const { return m_acopio.get(); }

    void initForm();
    void setFormDatos();
    void calcularSaldo();
    void handlerProductos(bool enable);
    void listarAcopios();
    void cargarAcopio();
    bool guardar();
    void guardarEImprimir();
    void eliminar();
    void agregarRenglon();
    // The product row as its boxes hold it now, shown in the strip and answered (the one line
    // computation of the strip: its leave steps and "Agregar" call it).
    RenglonAcopio calcularImportesRenglon();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cargarDatosCliente();
    void conectarGrilla();
    std::unique_ptr<Ui::frmVentasAcopioVentas> ui;
    std::unique_ptr<clsAppVentasAcopio> m_acopio;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = 0;
    Currency m_saldo; // the balance shown, as calcularSaldo worked it out
    int m_productoId = 0;
    bool m_cargado = false;
};

} // namespace qv
