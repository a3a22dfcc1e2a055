#pragma once
#include "cash/CashForms.h"
#include "cash/CashGroups.h"

#include <memory>

namespace Ui { class frmHerrMantenimientoGruposCajas; }

namespace qv {

// "Grupos de Cuentas": the groups of cash boxes and of bank accounts.
class frmHerrMantenimientoGruposCajas : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(QString strGrupo READ strGrupo)
public:
    explicit frmHerrMantenimientoGruposCajas(QWidget* parent = nullptr);
    ~frmHerrMantenimientoGruposCajas() override;
    QString strGrupo() const { return m_groups->strGrupo; }
    Q_INVOKABLE void initForm() { m_groups->reload(); }

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmHerrMantenimientoGruposCajas> ui;
    std::unique_ptr<GroupListController> m_groups;
};

} // namespace qv
