#pragma once
#include "cash/GroupReportDialog.h"

#include <memory>

namespace Ui { class frmCajaBancoGrupoCajas; }

namespace qv {

// "Grupos de Cajas y Bancos": movements of the boxes of a box group.
class frmCajaBancoGrupoCajas : public GroupReportDialog {
    Q_OBJECT

public:
    explicit frmCajaBancoGrupoCajas(QWidget* parent = nullptr);
    ~frmCajaBancoGrupoCajas() override;

    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    QString reportFile() const override;
    std::unique_ptr<Ui::frmCajaBancoGrupoCajas> ui;
};

} // namespace qv
