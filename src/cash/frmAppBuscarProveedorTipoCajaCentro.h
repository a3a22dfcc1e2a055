#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmAppBuscarProveedorTipoCajaCentro; }

namespace qv {

// "Buscar": supplier type or supplier, box, cost centre and dates for the supplier payments report.
class frmAppBuscarProveedorTipoCajaCentro : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReporte MEMBER strReporte)
public:
    explicit frmAppBuscarProveedorTipoCajaCentro(QWidget* parent = nullptr);
    ~frmAppBuscarProveedorTipoCajaCentro() override;
    QString strReporte;
    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();

    std::unique_ptr<Ui::frmAppBuscarProveedorTipoCajaCentro> ui;
};

} // namespace qv
