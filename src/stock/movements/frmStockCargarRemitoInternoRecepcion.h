#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockCargarRemitoInternoRecepcion; }

namespace qv {

class clsAppStockRemitoInterno;

// "Recepcion de Remito Interno": the pending lines of an internal note, with what arrived now
// typed in "Recibido" (mode 8, "RECHAZAR NO RECIBIDOS" sends what did not arrive back), or the
// note discarded (mode 13). A store or discard the server refuses shows its message and keeps the
// window; a stored one closes it, after printing for "Guardar e Imprimir".
class frmStockCargarRemitoInternoRecepcion : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int RemitoId MEMBER RemitoId)
public:
    explicit frmStockCargarRemitoInternoRecepcion(QWidget* parent = nullptr);
    ~frmStockCargarRemitoInternoRecepcion() override;

    int vAccion = 8;
    int RemitoId = 0;
    Q_INVOKABLE void initForm();
    clsAppStockRemitoInterno* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }

private:
    void guardar(bool imprimir);
    std::unique_ptr<Ui::frmStockCargarRemitoInternoRecepcion> ui;
    std::unique_ptr<clsAppStockRemitoInterno> m_obj;
};

} // namespace qv
