#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoConsultaRapida; }

namespace qv {

// "Consulta Rápida de Saldos": a box's movements over a date range with the balance before it,
// the running balance and the totals; prints the movements and each movement's receipt.
class frmCajaBancoConsultaRapida : public CashDialog {
    Q_OBJECT
public:
    explicit frmCajaBancoConsultaRapida(QWidget* parent = nullptr);
    ~frmCajaBancoConsultaRapida() override;
    clsAppCajaBancos* caja() const { return objCaja.get(); }

protected:
    void load() override;

private:
    bool readCriteria(int* caja, int* centro, QDate* desde, QDate* hasta);
    void search();
    void print();
    void printReceipt(const QModelIndex& index);
    std::unique_ptr<Ui::frmCajaBancoConsultaRapida> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
