#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarRemitoInterno; }

namespace qv {

class clsAppStockRemitoInterno;

// "Buscar Remito Interno": the internal notes of a warehouse between two dates for the mode it
// was opened in (2 edit, 3 delete, 4 print, 8 receive, 13 discard; the server decides which notes
// each mode lists); the action opens the entry window, the report or the reception window for
// the chosen note, then searches again and selects the same position.
class frmStockBuscarRemitoInterno : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmStockBuscarRemitoInterno(QWidget* parent = nullptr);
    ~frmStockBuscarRemitoInterno() override;

    int vAccion = 0;
    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();
    Q_INVOKABLE void buscar();

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmStockBuscarRemitoInterno> ui;
    std::unique_ptr<clsAppStockRemitoInterno> m_obj;
};

} // namespace qv
