#pragma once
#include <QDialog>

#include <memory>

class QShowEvent;
class QTreeWidget;

namespace Ui {
class frmVentasBuscarRemito;
}

namespace qv {

class clsAppVentasRemito;

// "Buscar Remitos": lists one customer's delivery notes of a kind (intmotivo: 4 to be invoiced
// later, 16 stockpile deliveries, any other value the notes made by order invoicing) and runs
// the window's one action on the chosen note: 2 edit, 3 delete, 4 print, 5 hand its id back in
// vRemId. Always shown modally.
class frmVentasBuscarRemito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intmotivo MEMBER intmotivo)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
    Q_PROPERTY(int vRemId MEMBER vRemId)
public:
    explicit frmVentasBuscarRemito(QWidget* parent = nullptr);
    ~frmVentasBuscarRemito() override;

    int vAccion = 0;
    int intmotivo = 0;
    int vRemId = 0;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    void initForm();
    void buscar();
    void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void elegirCliente();
    void imprimir(int remitoId, int tipoFactura);
    void abrir(const char* cls, const char* idProp, int remitoId, const QString& caption);

    std::unique_ptr<Ui::frmVentasBuscarRemito> ui;
    std::unique_ptr<clsAppVentasRemito> m_obj;
    int m_clienteId = -1;
};

} // namespace qv
