#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmCajaBancoGrupoCajas; }

namespace qv {

// "Grupos de Cajas y Bancos": movements of the boxes of a box group.
class frmCajaBancoGrupoCajas : public CashDialog {
    Q_OBJECT

public:
    explicit frmCajaBancoGrupoCajas(QWidget* parent = nullptr);
    ~frmCajaBancoGrupoCajas() override;

    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();
    void fillGroups();
    QString reportFile() const;
    std::unique_ptr<Ui::frmCajaBancoGrupoCajas> ui;
};

} // namespace qv
