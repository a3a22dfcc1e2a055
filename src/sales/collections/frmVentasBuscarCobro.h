#pragma once
#include "sales/collections/BuscarCobrosBase.h"

#include <memory>

namespace Ui {
class frmVentasBuscarCobro;
}

namespace qv {

class clsAppVentasCobros;

// Finds a customer's collections ("Buscar Cobro"); mode 3 opens the chosen one for deletion,
// mode 4 prints it, mode 2 shows it read-only.
class frmVentasBuscarCobro : public BuscarCobrosBase {
    Q_OBJECT
public:
    explicit frmVentasBuscarCobro(QWidget* parent = nullptr);
    ~frmVentasBuscarCobro() override;

protected:
    void iniciaLista() override;
    void ultimos(int cantidad) override;
    void porUsuario(const QString& login) override;
    void porNumero(int desde, int hasta) override;
    void porFecha(const QDate& desde, const QDate& hasta) override;
    void accion(int id) override;

private:
    std::unique_ptr<Ui::frmVentasBuscarCobro> ui;
    std::unique_ptr<clsAppVentasCobros> m_obj;
};

} // namespace qv
