#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmHerrCargarCaja; }

namespace qv {

// "Caja": a cash box or a bank account with its bank data and chequebooks, new (vAccion 1, stays
// open for the next one) or changed (vAccion 2, closes after saving).
class frmHerrCargarCaja : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intId MEMBER intId)
    Q_PROPERTY(bool boolTipoCaja MEMBER boolTipoCaja)
    Q_PROPERTY(int ChequeraId MEMBER ChequeraId)
public:
    explicit frmHerrCargarCaja(QWidget* parent = nullptr);
    ~frmHerrCargarCaja() override;

    int vAccion = 1;
    int intId = 0;
    bool boolTipoCaja = true;
    int ChequeraId = 0;
    clsAppCajaBancos* caja() const { return objCaja.get(); }

protected:
    void load() override;

private:
    void prepare();
    void addOrRewriteChequebook();
    void chequebookClicked(const QModelIndex& index);
    void chequebookDoubleClicked(const QModelIndex& index);
    bool save();
    void clearForNext();

    std::unique_ptr<Ui::frmHerrCargarCaja> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
