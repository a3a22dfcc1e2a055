#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmHerrGestionGruposCajas; }

namespace qv {

// The edit window of one group: its name and its members, marked in the list of candidates.
// GrupoID 0 makes a new group; the opener gives the group's name in strGrupo.
class frmHerrGestionGruposCajas : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int boolEgreso MEMBER boolEgreso)
    Q_PROPERTY(int GrupoID MEMBER GrupoID)
    Q_PROPERTY(QString strGrupo MEMBER strGrupo)
public:
    explicit frmHerrGestionGruposCajas(QWidget* parent = nullptr);
    ~frmHerrGestionGruposCajas() override;
    int boolEgreso = 0;
    int GrupoID = 0;
    QString strGrupo;
    Q_INVOKABLE void SetEgreso(int value) { boolEgreso = value; }
    Q_INVOKABLE void SetGrupoID(int value) { GrupoID = value; }
    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void fillCandidates();
    void save();
    std::unique_ptr<Ui::frmHerrGestionGruposCajas> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
