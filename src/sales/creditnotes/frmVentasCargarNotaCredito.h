#pragma once
#include "core/Currency.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasCargarNotaCredito;
}

namespace qv {

class clsAppVentasNotaDeCredito;
class clsAppClientesClientes;

// "Quelvorant - Nota de Crédito Venta": a sales credit note for a customer, against lines of one
// of its invoices or by concept ("Sin Productos"), saved, saved and printed, changed (mode 2)
// or deleted (mode 3). The header is confirmed first; then the lines panel credits invoice
// lines (each checked against what the line still has and an annulled invoice) or the concept
// panel takes an amount with its discount, bonus and ticked taxes. A refused save shows the
// server's reason and keeps what was entered.
class frmVentasCargarNotaCredito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaCreditoId MEMBER intNotaCreditoId)
    Q_PROPERTY(int intFacturaId MEMBER intFacturaId)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
public:
    explicit frmVentasCargarNotaCredito(QWidget* parent = nullptr);
    ~frmVentasCargarNotaCredito() override;

    int vAccion = 1;
    int intNotaCreditoId = 0;
    int intFacturaId = 0;
    int ProductoId = -1;
    int ProdID = 0;
    QString strObservacion;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    clsAppVentasNotaDeCredito* nota() const { return m_nota.get(); }
    void initForm();
    // True when the note must not be saved.
    bool validarGuardar();
    // Mode 1: the new note's id (or the refusal code); mode 2: the update's answer. 0 when a
    // check stopped it before the server.
    int guardar();
    void calculaImpuestos();
    void calcularTotalesConcepto();
    void calcularPrecioRenglon();
    void agregarRenglon();
    void quitarRenglon(int fila);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void conectar();
    void cargarDatosCliente();
    void elegirCliente();
    void confirmarCabecera();
    void elegirTipoDoc();
    void buscarFactura();
    void elegirRenglon();
    void mostrarTotales();
    void limpiar();
    void imprimir(int id, int tipo);
    void eliminar();
    void comentario();
    void cargarGuardada();
    int tipoDoc() const;
    Currency netoConcepto() const;

    std::unique_ptr<Ui::frmVentasCargarNotaCredito> ui;
    std::unique_ptr<clsAppVentasNotaDeCredito> m_nota;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = -1;
    bool m_sinProductos = false;
    bool m_iniciado = false;
    bool m_cargando = false;
};

} // namespace qv
