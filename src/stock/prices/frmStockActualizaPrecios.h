#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockActualizaPrecios; }

namespace qv {
class clsAppStockActualizarPrecios;
namespace stock { class FamilyFilterPanel; }

// "Actualizar Precios de Venta": the products of a family, a brand or a supplier with their
// price, new prices by a percentage or a fixed amount (or typed one by one), stored at once.
class frmStockActualizaPrecios : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockActualizaPrecios(QWidget* parent = nullptr);
    ~frmStockActualizaPrecios() override;

    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    clsAppStockActualizarPrecios* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cargarFamilia();
    void aplicar();
    void guardar();
    std::unique_ptr<Ui::frmStockActualizaPrecios> ui;
    std::unique_ptr<clsAppStockActualizarPrecios> m_obj;
    stock::FamilyFilterPanel* m_familia = nullptr;
};

} // namespace qv
