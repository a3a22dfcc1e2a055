#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoControl; }

namespace qv {

// "Control de Cajas": the cash boxes marked controlled per working day, over a date range
// (the current week's Monday to Saturday when it opens); saves every box's marks and prints
// the control report.
class frmCajaBancoControl : public CashDialog {
    Q_OBJECT
public:
    explicit frmCajaBancoControl(QWidget* parent = nullptr);
    ~frmCajaBancoControl() override;
    clsAppCajaBancos* caja() const { return objCaja.get(); }

protected:
    void load() override;

private:
    void search();
    void cellClicked(const QModelIndex& index);
    void save();
    void print();
    std::unique_ptr<Ui::frmCajaBancoControl> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
    QDate m_desde, m_hasta; // the days the grid shows
};

} // namespace qv
