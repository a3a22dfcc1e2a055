#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmCajaBancoGrupoTipoMoviento; }

namespace qv {

// "Grupos de Movimiento": movements totalled by a group of movement types, expense or income, summary or detailed.
class frmCajaBancoGrupoTipoMoviento : public CashDialog {
    Q_OBJECT

public:
    explicit frmCajaBancoGrupoTipoMoviento(QWidget* parent = nullptr);
    ~frmCajaBancoGrupoTipoMoviento() override;

    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();
    void fillGroups();
    QString reportFile() const;
    std::unique_ptr<Ui::frmCajaBancoGrupoTipoMoviento> ui;
};

} // namespace qv
