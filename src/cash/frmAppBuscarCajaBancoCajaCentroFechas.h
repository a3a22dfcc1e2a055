#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmAppBuscarCajaBancoCajaCentroFechas; }

namespace qv {

// "Buscar Cajas": box, cost centre and dates for five cash and collection reports, chosen by strReporte.
class frmAppBuscarCajaBancoCajaCentroFechas : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReporte MEMBER strReporte)
public:
    explicit frmAppBuscarCajaBancoCajaCentroFechas(QWidget* parent = nullptr);
    ~frmAppBuscarCajaBancoCajaCentroFechas() override;
    QString strReporte;
    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();

    std::unique_ptr<Ui::frmAppBuscarCajaBancoCajaCentroFechas> ui;
};

} // namespace qv
