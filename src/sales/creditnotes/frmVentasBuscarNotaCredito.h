#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasBuscarNotaCredito;
}

namespace qv {

class clsAppVentasNotaDeCredito;

// "Buscar Nota de Crédito": finds stored credit notes by one of five criteria (the last N, the
// user's own, a number range, a creation-date or a printing-date range), restricted to the
// user's branch unless every branch is asked for and to one customer once one is chosen, and
// acts on the chosen row by mode: 2 edit and 3 delete in the entry window, 4 and 6 print through
// the report window, 5 annul here.
class frmVentasBuscarNotaCredito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intTipoDocId MEMBER intTipoDocId)
    Q_PROPERTY(bool setImprime MEMBER setImprime)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
public:
    explicit frmVentasBuscarNotaCredito(QWidget* parent = nullptr);
    ~frmVentasBuscarNotaCredito() override;

    int vAccion = 4;
    int intTipoDocId = 0;
    bool setImprime = false;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    void initForm();
    void cmbBuscar_Click();
    void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void elegirCliente();
    void accion(int id);

    std::unique_ptr<Ui::frmVentasBuscarNotaCredito> ui;
    std::unique_ptr<clsAppVentasNotaDeCredito> m_obj;
    int m_clienteId = 0;
    bool m_iniciado = false;
};

// The report file of a credit note of an invoice type: the X report for internal documents,
// else by whether the type shows the tax per line (as the entry window picks it).
QString informeNotaCredito(int tipoFacturaId);

} // namespace qv
