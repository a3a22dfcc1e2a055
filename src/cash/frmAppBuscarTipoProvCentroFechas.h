#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmAppBuscarTipoProvCentroFechas; }

namespace qv {

// "Buscar": type, cost centre and dates for the purchases by reason report, summary or detailed.
class frmAppBuscarTipoProvCentroFechas : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReporte MEMBER strReporte)
public:
    explicit frmAppBuscarTipoProvCentroFechas(QWidget* parent = nullptr);
    ~frmAppBuscarTipoProvCentroFechas() override;
    QString strReporte;
    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();

    std::unique_ptr<Ui::frmAppBuscarTipoProvCentroFechas> ui;
};

} // namespace qv
