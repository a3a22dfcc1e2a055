#pragma once
#include "cash/GroupReportDialog.h"

#include <memory>

namespace Ui { class frmCajaBancoGrupoTipoMoviento; }

namespace qv {

// "Grupos de Movimiento": movements totalled by a group of movement types, expense or income, summary or detailed.
class frmCajaBancoGrupoTipoMoviento : public GroupReportDialog {
    Q_OBJECT

public:
    explicit frmCajaBancoGrupoTipoMoviento(QWidget* parent = nullptr);
    ~frmCajaBancoGrupoTipoMoviento() override;

    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    QString reportFile() const override;
    std::unique_ptr<Ui::frmCajaBancoGrupoTipoMoviento> ui;
};

} // namespace qv
