#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasLiquidarComisionesCliente;
}

namespace qv {

class ClienteLookup;
class clsAppVentasComisiones;

// "Comisión de Clientes": the documents of a customer whose commission is due, settled on load,
// ticked and paid out of one of the user's cash boxes as one settlement, whose detail prints at
// once. Mode 3 shows a stored settlement read-only, with the box that paid it, and deletes it.
class frmVentasLiquidarComisionesCliente : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
    Q_PROPERTY(int intComId MEMBER intComId)
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmVentasLiquidarComisionesCliente(QWidget* parent = nullptr);
    ~frmVentasLiquidarComisionesCliente() override;

    int ClienteID = 0;
    int intComId = 0;
    int vAccion = 0;

    Q_INVOKABLE void initForm();
    clsAppVentasComisiones* objeto() const { return m_obj.get(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cargar();
    void Command1_Click();
    void cmdEliminar_Click();
    void marcar(bool todos);

    std::unique_ptr<Ui::frmVentasLiquidarComisionesCliente> ui;
    std::unique_ptr<clsAppVentasComisiones> m_obj;
    ClienteLookup* m_lookup = nullptr;
    bool m_loaded = false;
};

} // namespace qv
