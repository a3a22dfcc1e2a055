#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>

class QTableView;
class QTreeWidget;

namespace qv {

class DocumentGridModel;
class clsAppVentasFactura;

// The switchboard job business object: one job in memory while a window works on it (its header,
// its material lines in rsProductos with their running totals, its other costs in rsOtrosGastos)
// and the members that store, load, delete, confirm and search stored jobs through the server.
//
// The totals change only through the line operations (addProducto, delProducto, cambiarLista,
// setPedido) and the profitability builders, never by adding the table up again. Each builder of
// rsProductos replaces it with a table of its own columns: the job's lines, or the profitability
// table. Procedure failures throw qv::Error to the caller; the saves show their own messages and
// return the server's code unchanged.
class clsAppVentasTablero {
public:
    clsAppVentasTablero();
    ~clsAppVentasTablero();
    clsAppVentasTablero(const clsAppVentasTablero&) = delete;
    clsAppVentasTablero& operator=(const clsAppVentasTablero&) = delete;

    // --- Header fields.
    int talTableroId = 0;
    // The invoice the last successful confirmation stored (0 before one).
    int intFacturaConfirmacion = 0;
    // The IIBB perception that invoice charged on top of the job's amount.
    Currency percepcionConfirmacion;
    QDate talFecha;
    QDate talFechaEntrega;
    QString talNota;
    int cliClienteId = 0;
    QString talNombre;
    int cloCatalogoId = 0;
    QString cliNombre;
    QString cloNombre;
    Currency cloRecargo;
    int tesTableroEstadoId = 0;
    Currency talImporteManoObra; // sum of the other costs
    Currency talImporteSinIva;   // sum of the lines' "STotal Sin IVA."
    Currency talImporteIva;      // sum of "Total Iva"
    Currency talImporteTotal;    // sum of "TOTAL"
    Currency dblMontoCompra;     // sum of "PrecioCompra" (lines) or "Costo T." (profitability)
    Currency dblSumaRent;        // sum of "RentDeseada" (lines) or "Rent." (profitability)
    Currency dblPorcRent;        // average wanted profit (lines) or the job's profitability
    Currency dblSubTotalParcial;
    Currency dblSubTotalPresupuestado;
    int tddTableroPedidoId = 0;
    QString tddDesc;
    // The stored salesman and discount, read by load so that an edit keeps them.
    int venVendedorId = 0;
    Currency talBonif;

    // --- Tables.
    RecordsetPtr rsProductos;      // the job's lines (or the profitability table)
    RecordsetPtr rsOtrosGastos;    // "ID", "Descrip", "Importe"
    RecordsetPtr rsNotasPedido;    // unused by the windows
    RecordsetPtr rsProdPendientes; // "ID", "Codigo", "Descripcion", "Cantidad"
    RecordsetPtr rsNPImportadas;   // unused
    DocumentGridModel* productosModel() const { return m_productosModel; }
    DocumentGridModel* otrosGastosModel() const { return m_otrosModel; }

    // --- Lines.
    void IniciaGrillaProductos(QTableView* grd);
    void addProducto(int intProductoId, double dblCantidad, const QString& strCod, Currency curPU, Currency curDto,
                     Currency curRec, Currency curPUConDto, Currency curTotal, Currency curAlicIva, Currency curImpIva,
                     Currency curPUConIva, Currency curSTotalSinIva, Currency curTotalIva, Currency curTotalConIva,
                     int intListaId, Currency pPrecioCompra, Currency pRentDeseada, int pOrden, int pofpOfertaProductoId,
                     int vTVenta);
    // Takes the current line out of the totals; the caller removes the row afterwards.
    void delProducto();
    void reenumerarRenglones(bool boolReenumerar);
    // Rewrites the first line numbered pNroId with the product and amounts given, keeping its
    // number and place, and moves the running figures by the difference. No such line changes
    // nothing but the average profit.
    void updateRenglon(int pNroId, int ProductoId, double txtCant, Currency TXTPRECIOU, Currency TXTDTO, Currency curRec,
                       Currency curPUConDto, Currency curAlicIva, Currency curImpIva, Currency curPUConIva,
                       Currency curSTotalSinIva, Currency curTotalIva, Currency curTotalConIva, int intListaId,
                       int pofpOfertaProductoId);
    // After "PU", "Dto.", "Rec." or "Cant." of a line was typed in the grid: the line's amounts
    // computed again from them and its VAT rate, and the totals moved by the difference.
    void recalcularRenglon(int row, int intListaId);
    int getProductosCount() const;
    Currency getImpuestoByProdID(int ProdID);
    void getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras, Currency& pRecargo);
    Currency getPrecioConImpProducto(int inttipodoc, int intProId, Currency& precio);
    void IniciaGrillaProdPend(QTableView* grd);
    // True when a line holds the product; that line is then the current row.
    bool getExistProducById(int intProductid);

    // --- Prices by list.
    Currency getPreciosByLista(int ProducID, int IdLista);
    Currency getPreciosByListaConn2(int ProducID, int IdLista);
    void cambiarLista(int intLista);

    // --- Header, other costs, storage.
    void IniciaGrillaOtrosGastos(QTableView* grd);
    void addOtrosGastos(const QString& strdesc, Currency pimporte);
    // Takes the current other cost off talImporteManoObra; the caller removes the row.
    void deleteOtrosGastos();
    // False when no stored job has that id. The other costs are replaced by the stored ones.
    bool load(int pPresId);
    QString getRenglonesToXML();
    QString getRenglonesOtrosToXML();
    int addPresupuesto(int ClienteID, const QDate& prsFecha, const QDate& prsFechaEntrega, const QString& prsNota,
                       Currency prsSubTotal, Currency prsBonif, Currency prsSubTotalTotal, Currency prsTotalIva,
                       Currency prsTotal, int prsLista, int prsVendedor, const QString& pstrLog, const QString& prsNombre,
                       Currency ptalImporteManoObra);
    int updatePresupuesto(int intNotaPedidoId, int ClienteID, const QDate& prsFecha, const QDate& prsFechaEntrega,
                          const QString& prsNota, Currency prsSubTotal, Currency prsBonif, Currency prsSubTotalTotal,
                          Currency prsTotalIva, Currency prsTotal, int prsLista, int prsVendedor, const QString& pstrLog,
                          const QString& prsNombre, Currency ptalImporteManoObra);
    // The job's deletion ("delete" in the documents, a reserved word here): the server's answer,
    // 1 deleted, -1 missing or no longer pending, -2 another branch's job, -20 without the right.
    int deleteTablero(int intNotaPedidoId);
    // What the server answers for a job of another branch: only its own branch changes it.
    static QString mensajeOtraSucursal();
    // Why the stored job's bonus may not be billed (below 0, or 100 or more); empty when it may,
    // or when no job has that id. The saves refuse such a bonus (-6); older jobs may hold one.
    static QString bonificacionInvalida(int pTableroId);
    void setPedido(int intPedidoId, int pListaId);

    // --- Confirmation: one transaction, the invoice stored and the job marked. The marking's
    // answer (the job id) or 0 or less when nothing was stored, after saying why.
    int setPresupuestoToPedido(int pTableroId, int ptpfTipoFacturaId, int pcloCatalogoId);
    // The confirmation's invoice lines (product and net price), one per VAT rate of the job's
    // materials; empty, with *error set, when a rate has no generic product.
    struct LineaConfirmacion {
        int producto = 0;
        Currency precio;
    };
    QList<LineaConfirmacion> lineasConfirmacion(int pTableroId, int pcloCatalogoId, QString* error);
    // What the confirmation's invoice of that type and list will bill (its total, and the IIBB
    // perception within it), built as the confirmation builds it and stored nowhere; false when
    // the job gives no invoice lines.
    bool facturaConfirmacion(int pTableroId, int ptpfTipoFacturaId, int pcloCatalogoId, Currency* total, Currency* percepcion);

    // --- Profitability.
    void IniciaGrillaProductosRentabilidad(QTableView* grd, int ptalTableroId);
    void calcularRentabilidad();
    bool getRentabilidadSuperada() const;
    // A stored sales quote's review, as the quote object gives it: whether lines of it fall short
    // of their profitability, its first authorisation log line, and its cost review table (which
    // replaces rsProductos; an id of 0 binds it empty and asks the server nothing).
    bool getRentSuperadaByPreId(int pPreId);
    QString getLogsAutorizar(int pPreId);
    void IniciaGrillaProdModificarPrecios(QTableView* grd, int pPreId);

    // --- Sales quote and order operations of the class's interface.
    // The quote's lines appended to the job's (its prices and discounts, or the list's prices and
    // none); pQuitar empties the job's lines first.
    void importarPresupuesto(int intId, int ListaId, int CliID, bool pQuitar, bool pImpPrecios, bool pImpDto);
    // rsProdPendientes (IniciaGrillaProdPend) filled with the order's products still to deliver.
    void setProdPend(int intId);
    void anular(int intId);
    void cargarVentaInicial(int intClienteId, int intNotaId);
    QString checkNotaPedidoProductosEnviados(int intId);
    QString checkNotaPedidoImpresa(int intId);
    QString checkNotaPedidoAnulada(int intId);
    QString addPedidoMovil(const QString& strXML, const QString& strFileName, int idCli);
    // The job's lines as a sales-order lines text, with the bonus given on every line.
    QString getRenglonesXMLToPedido(Currency pBon);
    // Discards a pending job with its reason: 1 discarded; -1 no such job or no longer pending;
    // -20 without the right.
    int setPresupuestoToDescartado(int pPresupuestoId, const QString& strNota);

    // --- Material requests of a confirmed job (job view and request view of rsProductos).
    void IniciaGrillaProductosPedido(QTableView* grd, int pTableroId);
    RecordsetPtr getRSProductos() const { return rsProductos; }
    void loadPedidoStock(int pPedidoId);
    // The "ID" of the first line of the product (0 when none); that line becomes current.
    int getExistProducByProdId(int pProductoId);
    // A line id other than 0 sets the quantity asked on the current (job) line, refused with
    // "Cantidad insuficiente" beyond what is left; 0 appends a line outside the job.
    void addProductoPedido(int pLineaId, int pProductoId, const QString& pCodigo, const QString& pDescripcion,
                           double pCantidad, const QString& pMotivo, Currency pPrecio);
    QString getRenglonesPedidoToXML() const;
    int addPedidoProductos(int pTableroId, const QString& pNota, int pAutorizar, const QString& pMotivo);
    bool deletePedidoStock(int pPedidoId);
    double getExistenciaStockTotal(int pProductoId);
    double getExistenciaStock(int pDepositoId, int pProductoId);
    // The value at the job's unit prices of the lines asked for (outside the job: their price).
    Currency getImportePedido() const;
    // A click on the header of "Codigo", "Cod.Prv", "Descripcion" or "Stock" (columns 1 to 4) of
    // the job or request view sorts the lines by it, the other way on a second click.
    void ordenarPedidoPorColumna(int col, QTableView* grd);

    // --- Return of leftovers to a warehouse (an internal delivery note from the returns warehouse).
    QString getRenglonesDevolucionToXML() const;
    int addDevolucionProductos(int pTableroId, int pDepositoDestinoId, const QString& pNota);
    // The warehouse returns leave from: "ID_DEPOSITO_DEVOLUCION_TABLERO", else the workshop 6.
    static int depositoDevolucion();

    // --- Decisions on held request lines ("AutorizarId" 1 authorise, 2 reject).
    void IniciaGrillaProductosAutorizar(QTableView* grd);
    QString getAutorizarToXML() const;
    QVariant setProductosAutorizar();

    // --- Search lists.
    void IniciaListaPresupuesto(QTreeWidget* lst);
    void setGrillaBuscarUltimas(int intCli, int intUltimas, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarFechas(int intId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion,
                               int pFechaCreacion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarPorUsuario(int intClienteId, const QString& strUser, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarPorNumero(int intClienteId, int NroDesde, int NroHasta, int vAccion, int vSucursal,
                                  QTreeWidget* lst);

    // --- The request search: the six columns, and the requests created between two dates.
    void IniciaListaPedidosProductos(QTreeWidget* lst);
    void setGrillaBuscar(QTreeWidget* lst, const QDate& desde, const QDate& hasta, int vAccion);

private:
    // Names the line the server refused (-35) and why.
    void avisarRenglonRechazado() const;
    void searchInto(QTreeWidget* lst, const QString& procedure, const QVariantList& args);
    void armarFacturaConfirmacion(clsAppVentasFactura& fac, const QList<LineaConfirmacion>& lineas, int ptpfTipoFacturaId,
                                  int pcloCatalogoId);
    DocumentGridModel* m_productosModel = nullptr;
    DocumentGridModel* m_otrosModel = nullptr;
};

} // namespace qv
