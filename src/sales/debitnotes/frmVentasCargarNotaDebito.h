#pragma once
#include "core/Recordset.h"
#include <QDialog>
#include <QVector>
#include <memory>

class QShowEvent;

namespace Ui { class frmVentasCargarNotaDebito; }

namespace qv {

class clsAppClientesClientes;
class clsAppVentasNotaDeDebito;

// "Nota de Débito Venta": a sales debit note by concept for a customer (mode 1), a stored note to
// modify (2) or to delete (3). The customer frame is confirmed first; then the amounts, the
// concept, the rejected cheques and the tax; the totals follow every exit from an amount box.
class frmVentasCargarNotaDebito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaId MEMBER intNotaId)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
public:
    explicit frmVentasCargarNotaDebito(QWidget* parent = nullptr);
    ~frmVentasCargarNotaDebito() override;

    int vAccion = 1;
    int intNotaId = 0;
    double vimpAlicuota = 0;  // the rate of the last selected tax (percent)
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    void initForm();
    void calculaImpuestos();

    // Button actions.
    void cmdGuardar_Click();
    void Command1_Click();
    void cmdGuarCobrar_Click();
    void cmdEliminar_Click();
    void Command3_Click();
    void Command4_Click();
    // What a pick hands over: the list and the not-taxed amount become those cheques'.
    void cargarCheques(const QVector<int>& ids);
    void Command2_Click();
    // Whether the last save stored the note (a refused one shows its code and keeps the entry).
    bool guardado() const { return m_guardado; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cargarDatosCliente();
    // What follows the chosen customer (its salesman, which the clerk cannot choose, and its
    // bonus), from its row of "getClientesAllById".
    void seguirAlCliente(Recordset& cliente);
    // "Limpiar": the set-up again; the customer and its document types stay, and so does what
    // follows the customer.
    void limpiar();
    void calculaMontos();
    void salirMonto();
    void clientePorCodigo();
    void cargarNotaGuardada();
    bool validarGuardar();
    void abrirInforme(int tipo, bool cargarCobro);
    void agregarCheques(const QVector<int>& ids);

    std::unique_ptr<Ui::frmVentasCargarNotaDebito> ui;
    std::unique_ptr<clsAppVentasNotaDeDebito> m_nota;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    QVector<int> m_cheques;
    int m_clienteId = 0;
    bool m_cargado = false;
    bool m_guardado = false;
};

} // namespace qv
