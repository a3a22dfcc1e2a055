#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmAppBuscarfecDesdeFecHastaCaja; }

namespace qv {

// "Buscar": one of the user's bank accounts and two dates for the report its opener names.
class frmAppBuscarfecDesdeFecHastaCaja : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(QString strNombreInforme MEMBER strNombreInforme)
public:
    explicit frmAppBuscarfecDesdeFecHastaCaja(QWidget* parent = nullptr);
    ~frmAppBuscarfecDesdeFecHastaCaja() override;
    QString strNombreInforme;
    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();

    std::unique_ptr<Ui::frmAppBuscarfecDesdeFecHastaCaja> ui;
};

} // namespace qv
