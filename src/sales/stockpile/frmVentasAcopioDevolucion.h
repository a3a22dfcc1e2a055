#pragma once
#include "core/Currency.h"

#include <QDialog>

#include <memory>

class QShowEvent;

namespace Ui {
class frmVentasAcopioDevolucion;
}

namespace qv {

class clsAppVentasAcopio;

// "Devolución de Acopio": goods delivered against a stockpile sale come back into a warehouse.
// The user picks one of the customer's stockpile delivery notes; its lines bound what may be
// returned, and the return is stored against the stockpile sale.
class frmVentasAcopioDevolucion : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ getProductoId WRITE setProductoId)
public:
    explicit frmVentasAcopioDevolucion(QWidget* parent = nullptr);
    ~frmVentasAcopioDevolucion() override;

    int vAccion = 1;
    int intRemitoId = 0;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    int getProductoId() const { return m_productoId; }
    void setProductoId(int id) { m_productoId = id; }
    clsAppVentasAcopio* acopio() const { return m_acopio.get(); }

    void initForm();
    void buscarRemito();
    // The chosen delivery note, as the delivery-note search hands it back.
    void elegirRemito(int remitoId);
    void confirmar();
    // Shows the amounts with this note's "Actual" and the balance they leave.
    void calcularSaldo();
    void calcularSaldo(Currency actual);
    bool guardar();
    void guardarEImprimir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void nuevaGrilla();
    std::unique_ptr<Ui::frmVentasAcopioDevolucion> ui;
    std::unique_ptr<clsAppVentasAcopio> m_acopio;
    int m_clienteId = 0;
    Currency m_actual; // this note's amount as "Actual" shows it
    int m_productoId = 0;
    int m_clienteRemito = 0; // the customer whose note was chosen
    bool m_cargado = false;
};

} // namespace qv
