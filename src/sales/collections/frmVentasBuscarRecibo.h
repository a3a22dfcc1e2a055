#pragma once
#include "sales/collections/BuscarCobrosBase.h"

#include <memory>

namespace Ui {
class frmVentasBuscarRecibo;
}

namespace qv {

class clsAppVentasRecibos;

// Finds a customer's sales receipts ("Buscar Recibo"); mode 3 opens the chosen one for deletion,
// mode 4 prints it, mode 2 shows it read-only.
class frmVentasBuscarRecibo : public BuscarCobrosBase {
    Q_OBJECT
public:
    explicit frmVentasBuscarRecibo(QWidget* parent = nullptr);
    ~frmVentasBuscarRecibo() override;

protected:
    void iniciaLista() override;
    void ultimos(int cantidad) override;
    void porUsuario(const QString& login) override;
    void porNumero(int desde, int hasta) override;
    void porFecha(const QDate& desde, const QDate& hasta) override;
    void accion(int id) override;

private:
    std::unique_ptr<Ui::frmVentasBuscarRecibo> ui;
    std::unique_ptr<clsAppVentasRecibos> m_obj;
};

} // namespace qv
