#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"
#include "products/clsAppStockProducto.h"

#include <QString>

class QLineEdit;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

// The product business object as the lookup windows use it: the product searches that fill a
// grid with each product's stock per warehouse, the price, stock and supplier grids of the
// quick product view, and the label list. Everything of the product family object (pictures,
// the supplier table) is inherited. Server failures reach the caller as qv::DbError.
class clsAppStockProductoBusqueda : public clsAppStockProducto {
public:
    // --- Searches with stock per warehouse (grid caption "PRODUCTOS") -------------------------
    // Columns: 0 id (hidden), "Código", "Cod.Prv", "Nombre", "Marca", then the stock of each
    // warehouse of DepositList under its name, then the total; the warehouse columns are found
    // by the warehouse's id in the column's name, never by position.
    void setBusquedaProductoProvee(int pproProveedorId, QTableView* grd);
    void setBusquedaProductoFlia(int pcatCategoriaId, int pscaSubCategoriaId, int pclaClasificacionId, int pmarMarcaId,
                                 QTableView* grd);
    // By words of the name: "Código" and "Nombre", then the warehouses and the total.
    void setBusquedaProducto(QLineEdit* txtBuscar, QTableView* grd);
    // Name search with the prices of a list (no stored layout).
    void getBuscarProductosListaLike(QTableView* DataGrid1, int pListaId, const QString& pCriterio1,
                                     const QString& pCriterio2, const QString& pCriterio3);

    // --- The quick view's grids ---------------------------------------------------------------
    RecordsetPtr rsstock;
    // One row per price list ("getCatalogos": ID, Descripcion, Precio 0) / per warehouse
    // ("getStockDepositos": ID, Depósito, Stock 0), bound to the grid, ID hidden.
    void IniciaGrillaListaPrecios(QTableView* grid);
    void IniciaGrillaStockDeposito(QTableView* grid);
    // Each list's price of the product (nothing changes for product 0).
    void setPrecioListas(int productId);
    // Every list's price back to 0 (a product that is not found shows no prices).
    void limpiarPrecioListas();
    Currency getPreciosByLista(int productId, int listaId);
    void setStockByProducto(int productId);
    Currency getStockByProducto(int productId, int depositoId);
    // The product's suppliers replace the rows of the supplier table.
    void setProveedoresProducto(int productId);

    // --- The label list ----------------------------------------------------------------------
    // Columns "Código" 1100, "Producto" 5600 and "Cantidad" 1100 twips; one line per product,
    // keyed "pr-<id>-<copies>" (item data of column 0, Qt::UserRole).
    static void IniciaListViewEtiquetas(QTreeWidget* lv);
    void setListaEtiquetaByFlia(QTreeWidget* lv, int categoria, int subCategoria, int clasificacion, int marca, int copies);
    void setListaEtiquetaByMarca(QTreeWidget* lv, int marca, int copies);
    void setListaEtiquetaByProv(QTreeWidget* lv, int proveedor, int copies);
    void setListaEtiquetaByProdId(QTreeWidget* lv, int productId, int copies);
    static bool checkProductoCargadoEtiqueta(int productId, const QTreeWidget* lv);
    static QString lineKey(const QTreeWidgetItem* item);

private:
    enum class CodeColumn { NroCodigo, LetrasYNumero, Codigo };
    void addEtiquetas(QTreeWidget* lv, const QString& procedure, const QVariantList& args, CodeColumn code, int copies);
    void refreshGrid(const RecordsetPtr& rs);
    QTableView* m_gridListas = nullptr;
    QTableView* m_gridStock = nullptr;
};

// Builds the labels text from the list (lines in order, copies from each key) and hands it to
// "RptEtiquetasProductos", which keeps it for the label report of this connection.
void setInformeCodigosBarrasFromLista(const QTreeWidget* lv);

} // namespace qv
