#pragma once
#include "cash/CashForms.h"
#include "cash/CashGroups.h"

#include <memory>

namespace Ui { class frmHerrMantenimientoGruposEgresos; }

namespace qv {

// "Gestión de Grupos de Movimientos": the expense and income groups of movement types.
class frmHerrMantenimientoGruposEgresos : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(QString strGrupo READ strGrupo)
public:
    explicit frmHerrMantenimientoGruposEgresos(QWidget* parent = nullptr);
    ~frmHerrMantenimientoGruposEgresos() override;
    QString strGrupo() const { return m_groups->strGrupo; }
    Q_INVOKABLE void initForm() { m_groups->reload(); }

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmHerrMantenimientoGruposEgresos> ui;
    std::unique_ptr<GroupListController> m_groups;
};

} // namespace qv
