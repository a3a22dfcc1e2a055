#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockStockExcelAjustar; }

namespace qv {
class clsAppStock;

// "Ajuste de Stock": compares a count sheet (code in column A, counted quantity in B, from row
// 1 down) with a warehouse's stock and stores the differences as one in-note and one out-note,
// in one transaction, printing both. The warehouse stays fixed once a sheet was read.
class frmStockStockExcelAjustar : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockStockExcelAjustar(QWidget* parent = nullptr);
    ~frmStockStockExcelAjustar() override;
    Q_INVOKABLE void initForm();
    void elegirArchivo();
    void leer();
    void guardar();
    void imprimirRemitos(int ingreso, int egreso);
    clsAppStock* stock() const { return m_stock.get(); }

protected:
    void load() override;

private:
    std::unique_ptr<Ui::frmStockStockExcelAjustar> ui;
    std::unique_ptr<clsAppStock> m_stock;
    bool m_cargado = false;
};

} // namespace qv
