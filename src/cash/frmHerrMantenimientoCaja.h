#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

class QListWidget;
namespace Ui { class frmHerrMantenimientoCaja; }

namespace qv {

// "Mantenimiento Caja y Banco": the lists of the cash and bank set-up, the edit windows of each
// entity, the deletion of boxes, banks and movement types, and the invoicing dollar rate.
class frmHerrMantenimientoCaja : public CashDialog {
    Q_OBJECT
public:
    explicit frmHerrMantenimientoCaja(QWidget* parent = nullptr);
    ~frmHerrMantenimientoCaja() override;

protected:
    void load() override;

private:
    void reload();
    void refill(QListWidget* lst);
    void openBox(bool cajas, bool edit);
    void deleteBox(QListWidget* lst);
    void openBank(bool edit);
    void deleteBank();
    void openType(QListWidget* lst, bool caja, bool debe, bool edit);
    void deleteType(QListWidget* lst, const QString& refusal);
    void openCurrency(bool edit);
    void saveDollar();
    // After an edit: everything reloaded, the edited list back at its position.
    void reloadAt(QListWidget* lst, int row);

    std::unique_ptr<Ui::frmHerrMantenimientoCaja> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
    QString m_dolarGuardado;
};

} // namespace qv
