#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/DocumentGridModel.h"

class QComboBox;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QWidget;

namespace qv {

// The purchase order and pre-order business object. It holds the document being edited as
// in-memory tables that the forms bind to their grids, computes an order's discounts, taxes
// per rate and totals, writes the XML lists the procedures read, and calls the procedures that
// load, store, annul and delete orders and pre-orders.
//
// The one line table rsRenglonesCompra has three shapes (order lines, pre-order entry lines,
// pre-order confirmation lines): the builder that ran last decides, and each builder empties it.
// Members that read columns of a shape need that shape. Storing members return the server's
// answer: an id (1 or more) or a negative code; a failure is never reported as success.
class clsAppComprasNotaPedido {
public:
    clsAppComprasNotaPedido();
    ~clsAppComprasNotaPedido();

    // --- Public state ---------------------------------------------------------------------
    int odcOrdenCompraId = 0;
    int proProveedorId = 0;
    QDate odcFecha;
    QString odcNota;
    int odcTipo = 0;
    int odcAnulada = 0;
    QDateTime odcFechaImpresion;
    Currency odcSubTotal;
    Currency odcDtoProveedor;
    Currency odcDtoGeneral;
    Currency odcTotal;
    Currency odcBonif;
    Currency odcTotalIva;
    int sucSucursalId = 0;
    int acuAcuerdoId = 0;
    int monMonedasId = 0;
    Currency monCotiza;
    int mocMotivoId = 0;          // the stored order's reason (editing)
    int pocOrdenCompraId = 0;
    QDate pocFecha;
    QString pocNotaMotivo;
    QString pocNotaNota;
    QString audUser;
    QDateTime audFecCrea;
    int epcPreNotaCompraEstadoId = 0;

    // --- Header and line table (order shape) -------------------------------------------------
    void load(int ocid);
    // Builds the empty order shape and binds it to grd (nullptr: no grid).
    void IniciaGrillaNotaCompraConDatos(QTableView* grd, int intMoneda);
    RecordsetPtr getRSProductos() const { return m_lineas; }
    DocumentGridModel* lineModel() const { return m_lineModel.data(); }
    bool getQttyProductosComprados() const;
    int getProductosCount() const;
    int movenext();

    // --- Discounts, totals and taxes -------------------------------------------------------
    void IniciaRsDtosProveedor();
    void addProveeDescuentos(int pIntID, Currency pDto);
    void delProveeDescuentos(int pIntID);
    void IniciaGrillaOtrosDescuentos(QTableView* grd);
    void addOtrosDescuentos(const QString& strdesc, Currency dblDto);
    void delOtrosDescuentos();
    RecordsetPtr dtosProveedor() const { return m_dtosProv; }
    RecordsetPtr otrosDescuentos() const { return m_otros; }
    RecordsetPtr impuestos() const { return m_impuestos; }
    DocumentGridModel* otrosModel() const { return m_otrosModel.data(); }
    void calcularTotales();
    void IniciarImpuestos();
    void calcularImpuestosTotales(const Recordset& lineas, const std::vector<int>& filas);
    void calcularImpuestosDescuentos();
    void calcularImpuestos();
    static QStringList explodeDescuentos(const QString& strDtos);

    // --- XML texts and storage -----------------------------------------------------------------
    QString getRenglonesToXML();
    // The older lines text (form B) of the lines with a quantity; no save sends it.
    QString getRenglonesNotaPedidoToXML() const;
    QString getRenglonesDtoProvToXML() const;
    QString getRenglonesDtoOtrosToXML() const;
    QString getRengXMLImpuestos() const;
    QString getRenglonesNotaCompraXML(int NotaCompraId) const;
    // The bonus (odcBonif) is stored; dblSubTotal is not read (odcSubTotal is stored).
    int addNotaPedido(int intPrvID, const QDate& dtmFecha, Currency dblBonif, Currency dblSubTotal, int MonedaId,
                      Currency monedaCotiza, int intMotivoId, const QString& txtNota, int intSucursal);
    int updateNotaPedido(int PedidoId, int intPrvID, const QDate& dtmFecha, Currency dblBonif, Currency dblSubTotal,
                         int MonedaId, Currency monedaCotiza, int intMotivoId, const QString& txtNota,
                         int intSucursal);
    // The server's answer: the order's id, or a negative code (see messageForCode).
    int deleteNota(int intNotaPedidoId);
    int anular(int intId);
    // The Spanish text of a refusal code of the order and pre-order procedures.
    static QString messageForCode(int code);

    // --- Proposed lines ----------------------------------------------------------------------
    void setGrillaNotaCompraConDatos(int intPrvID, int sinstock, int intMoneda, Currency curcotiza);
    void setGrillaNotaCompraConDatosAcuerdo(int AcuID, int intMoneda, Currency curcotiza);
    void addProductoConDatos(int intProductoId, Currency dblCantidad, Currency curPrecio, Currency curDto1,
                             Currency curDto2, Currency curDto3, Currency curDto4, Currency curDto5,
                             const QString& curOtrosDtos, Currency curPrecioFinal, Currency curSubTotal,
                             Currency& txtSubTotalNota, const QString& txtCod, const QString& txtDesc);
    void setRenglonByProductoId(int intProductoId);
    void getDatosCompraByProdID(int ProducID, Currency& vStock, Currency& vStockMin, Currency& vVtaMes);

    // --- Editing a stored order ----------------------------------------------------------------
    // Loads header, proposal and stored lines, and the stored supplier and other discounts
    // (storedSupplierDiscounts() lists the ticked named discounts). False when the order is
    // not found.
    bool setFormToEdit(int intNotaPedidoId, QTableView* grddata);
    // The same load for deletion; the supplier frame `frm` is disabled.
    bool setToDelete(int intNotaPedidoId, QTableView* grddata, QWidget* frm);
    void setPedido(int intPedidoId);
    QList<int> storedSupplierDiscounts() const { return m_dtosGuardados; }
    QString getObservacionByNotaId(int NotaId) const;

    // --- Pre-order lines bought into an order -------------------------------------------------
    void addProductoPreNota(int intProductoId, Currency dblCantidad, const QString& strCod, Currency curPrecioMon,
                            Currency curDto1, Currency curDto2, Currency curDto3, Currency curDto4, Currency curDto5,
                            const QString& curOtrosDtos, const QString& txtCod, const QString& txtDesc,
                            int prpoRengPreOrdenCompraId, int ppocOrdenCompraId, int prpMonedaId, int intMoneda,
                            Currency prpCotiz, Currency pCotiz, const QString& pMonDesc, Currency& pcurTOTAL);
    void setPreNotaCompraComprar(int pNotaId, int intMoneda, Currency Cotiz, Currency& curTotal, int pProvId);
    int getQttyPreNotasByProvId(int pProvId) const;
    int getQttyPreNotasPendientesByProvId(int pProvId) const;

    // --- Ordered and not received ------------------------------------------------------------
    void IniciaGrillaProdPend(QTableView* grd);
    void setProdPend(int intId);
    RecordsetPtr pendientes() const { return m_pend; }
    void IniciaListaProductosPendientes(QTreeWidget* lst, int pProvId);

    // --- Line edits of a line layout with "Cantidad", "Precio U", "Precio" (the line amount) and
    // "Dto." (no table shape of this object has it: a missing field is an error) -------------
    // Removes the current line and its amount from odcTotal.
    void delProducto();
    // Copies the current line into the edit controls; intRenglonToEdit takes its product id.
    void setRenglonEdit(QComboBox* cbo, QLineEdit* txtCant, QLineEdit* txtCod, QLineEdit* TXTPRECIOU, int& intRenglonToEdit);
    // Rewrites the line of product intRengId from edited values (nothing when none is found).
    void updateRenglon(const QString& cbo, double txtCant, const QString& txtCod, Currency TXTPRECIOU, int intRengId,
                       double curDto);
    // Runs "addVentaInicial" for the customer and the order; its answer is not read.
    void cargarVentaInicial(int intClienteId, int intNotaId);

    // --- Look-ups and preview ------------------------------------------------------------------
    bool getExistProducById(int intProductid);
    Currency getExistProducConCantidadById(int intProductid, bool& tieneCantidad);
    void IniciaListaVistaPrevia(QTreeWidget* lst);
    void setVistaPrevia(QTreeWidget* lst) const;

    // --- Pre-orders ----------------------------------------------------------------------------
    void IniciaGrillaProductos(QTableView* grd);
    void IniciaGrillaProductosConfirmar(QTableView* grd);
    void addProducto(int intProductoId, const QString& vCodigo, const QString& vCodPrv, const QString& vDescripcion,
                     const QString& vProveedor, Currency vCantidad, int ProveedorId, int ClienteID,
                     const QString& Cliente, int IdRengNP);
    void addProductoConfirmar(int intProductoId, const QString& vCodigo, const QString& vCodPrv,
                              const QString& vDescripcion, const QString& vProveedor, Currency vCantidad,
                              int ProveedorId, int IdRengNP, const QString& pMoneda, Currency pPrecioM,
                              Currency pCotiz, Currency pPrecio, Currency pDto1, Currency pDto2, Currency pDto3,
                              Currency pDto4, Currency pDto5, Currency pPrecioF, int ClienteId = 0);
    void delProductoPreNotaCompra();
    QString getRenglonesPreToXML() const;
    int addPreNotaPedido(const QString& strMotivo, const QString& strNota, const QDate& strFecha);
    // confirmar: stored from the confirmation form (the lines' quantities become confirmed).
    int updPreNotaPedido(int pNotaId, const QString& strMotivo, const QString& strNota, const QDate& strFecha,
                         bool confirmar = false);
    void loadPreNotaCompra(int intNotaPedidoId, bool boolConfirmar);
    int validarEditarPreNotaCompra(int pNotaId) const;
    int deletePreNota(int intNotaPedidoId);
    int anularPreNota(int intId, const QString& strMotivo);

    // --- Searches ------------------------------------------------------------------------------
    void IniciaListaPreNotaPedidos(QTreeWidget* lst);
    void setGrillaBuscarUltimosPre(int Ultimos, int vAccion, int vUsuario, QTreeWidget* lst);
    void setGrillaBuscarFechasPre(int intId, const QDate& desde, const QDate& hasta, int vAccion, QTreeWidget* lst);
    void setGrillaBuscarNroPre(int NroDesde, int NroHasta, int vAccion, int pFechaCreacion, QTreeWidget* lst);
    void setListaBuscarPreByProvee(int vProvee, QTreeWidget* lst);
    void IniciaListaNotaPedidos(QTreeWidget* lst);
    // A grid form of the order list: an empty table ("Nota de Pedido", "ID") bound to grd (which
    // may be null); getQttyRows counts its rows. The search window uses the list view instead.
    void IniciaGrillaNotaPedidos(QTableView* grd);
    int getQttyRows() const;
    void setGrillaBuscarPorFecha(int intId, const QDate& desde, const QDate& hasta, int vAccion, int pFechaCreacion,
                                 int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarUltimos(int intClienteId, int Ultimos, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarNroDesdeHasta(int intClienteId, int NroDesde, int NroHasta, int vAccion, int vSucursal,
                                      QTreeWidget* lst);
    void setGrillaBuscarPorNro(int intClienteId, int codprod, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarPorUsuario(int intId, const QString& strUser, int vAccion, int vSucursal, QTreeWidget* lst);

    // --- Text forms of the line table ------------------------------------------------------------
    // "1.234,50": two decimals with digit grouping.
    static QString priceText(Currency v);
    // "########.00": two decimals, no grouping, no digit before the decimal comma below 1.
    static QString hashText(Currency v);
    // A line's net price, one computation for the entry strip, the grid and the save: base less
    // the five chained discounts (four decimals after each) and the further discounts of the text
    // (each step rounded to three decimals: 1,00 less 0,5+0,5 is 0,990). The line's price is
    // that net price to two decimals (hashText), its subtotal that price times the quantity.
    // *dto gets the text as it must stay in the line ("0" when it was not a list of numbers, a
    // closing "+" added).
    static Currency netPrice(Currency base, const Currency (&dtos)[5], const QString& otros, QString* dto = nullptr);

    // The line grid's recomputation after the cell `campo` of row `row` (order shape) was edited:
    // packs, suggestion, typed net price, flag, net price and subtotal. cantDecimales rounds the
    // suggestion. Returns the row's new "Sub Total".
    static Currency recalcularLinea(Recordset& t, int row, const QString& campo, int cantDecimales);
    // A line's "Sub Total" as its net price and quantity give it now ("Precio" x "Compra", to the
    // cent), written into the row; every road that adds, edits or stores a line takes it from here.
    static Currency subtotalLinea(Recordset& t, int row);
    // Each line's subtotal worked out again from its price and quantity (subtotalLinea); answers
    // what the bought lines come to, the order's "Total" before its bonus.
    Currency recalcularSubtotales();

private:
    int saveOrder(int PedidoId, int intPrvID, const QDate& dtmFecha, Currency dblBonif, int MonedaId,
                  Currency monedaCotiza, int intMotivoId, const QString& txtNota, int intSucursal);
    void fillOrderSearch(QTreeWidget* lst, const QString& proc, const QVariantList& args) const;
    void fillPreSearch(QTreeWidget* lst, const QString& proc, const QVariantList& args, bool states) const;
    int findLine(const QString& field, const QVariant& value, int from = 0) const;
    // The product's line typed on the order itself (not taken from a pre-order), or -1.
    int lineaLibre(int productoId) const;

    RecordsetPtr m_lineas, m_dtosProv, m_otros, m_impuestos, m_pend;
    RecordsetPtr rsListaNotasCompra;
    QPointer<DocumentGridModel> m_listaModel;
    Currency m_importeLineas;  // what the lines being bought come to (the last tax computation)
    // Each model becomes its grid's child when bound; one without a grid is deleted here.
    QPointer<DocumentGridModel> m_lineModel, m_otrosModel, m_pendModel;
    QList<int> m_dtosGuardados;
};

} // namespace qv
