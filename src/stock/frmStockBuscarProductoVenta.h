#pragma once
#include "core/Recordset.h"
#include "stock/StockDialog.h"

#include <functional>
#include <memory>

class QTableView;

namespace Ui { class frmStockBuscarProductoVenta; }

namespace qv::stock {
class FamilyFilterPanel;
}

namespace qv {

// "Bucar Productos": the product search with list prices that the document forms open from
// their code box. The opener sets ListaId (the list whose prices show) and vOrigen, shows the
// dialog modally and reads strCod (empty when the user left without a choice). Searches by
// words of the name ("+" joins up to three), by supplier code, family, brand or supplier.
class frmStockBuscarProductoVenta : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int ListaId MEMBER ListaId)
    Q_PROPERTY(int vOrigen MEMBER vOrigen)
    Q_PROPERTY(QString strCod MEMBER strCod)
public:
    explicit frmStockBuscarProductoVenta(QWidget* parent = nullptr);
    ~frmStockBuscarProductoVenta() override;

    int ListaId = 0;
    int vOrigen = 0;
    QString strCod;

    Q_INVOKABLE void initForm();
    void getBuscarProductosListaLike(QTableView* DataGrid1, int pListaId, const QString& pCriterio1, const QString& pCriterio2,
                                     const QString& pCriterio3);
    void getBuscarProductosFamilia(QTableView* DataGrid1, int pListaId, int pCriterio1, int pCriterio2, int pCriterio3,
                                   int pCriterio4);
    void getBuscarProductosProveedor(QTableView* DataGrid1, int pListaId, int pProveedor);
    void setCboMarcas(int intCate, int intClasif);
    // The word search of the name box (Enter).
    void buscarPorTexto();
    // Hands the current row's code back and closes; nothing without a current row.
    void pick();

protected:
    void load() override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setUpGrid();
    void withWait(const std::function<void()>& work);
    void sortBy(int col);
    std::unique_ptr<Ui::frmStockBuscarProductoVenta> ui;
    stock::FamilyFilterPanel* m_panel = nullptr;
    RecordsetPtr m_rs;
    bool m_loaded = false;
};

} // namespace qv
