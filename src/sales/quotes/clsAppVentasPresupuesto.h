#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTreeWidget;

namespace qv {

class DocumentGridModel;

// The sales quote business object: one quote in memory while a window works on it (its header,
// its lines in rsProductos with their running totals, the totals per currency of a quote priced
// in foreign currencies, the profitability verdict) and the members that store, load, delete,
// discard, search, import and convert stored quotes through the server's procedures.
//
// The object computes no line prices: the windows work them out (QuoteLineMath) and hand them
// over; the object keeps each line's cost and wanted profit and the running totals, which change
// only through its line operations, the repricing and the windows' grid edits.
//
// Tables are in-memory recordsets shown through DocumentGridModel (grid edits write into them).
// Procedure failures throw qv::Error to the caller's handler; the saves show their own messages
// and return the server's code unchanged (a negative code is a failure; the quote stays).
class clsAppVentasPresupuesto {
public:
    clsAppVentasPresupuesto();
    ~clsAppVentasPresupuesto();
    clsAppVentasPresupuesto(const clsAppVentasPresupuesto&) = delete;
    clsAppVentasPresupuesto& operator=(const clsAppVentasPresupuesto&) = delete;

    // --- Public variables.
    Currency dblMonto;       // sum of the lines' "STotal Sin IVA."
    Currency dblMontoOferta; // nothing reads it
    Currency prsMontoIva;    // sum of "Total Iva"
    Currency dblMontoCompra; // sum of "PrecioCompra"
    Currency dblPorcRent;    // dblSumaRent / lines
    Currency dblSumaRent;    // sum of "RentDeseada"
    int prsPresupuestoId = 0;
    QDate prsFecha;
    Currency prsMonto;
    QDate prsFechaEntrega;
    QString prsNota;
    Currency prsBonif;
    Currency prsSubTotal;
    int prsCliente = 0;
    int prsEstadoId = 0; // QuoteState sent by the saves
    int prsVendedorId = 0;
    int prsLista = 0;
    Currency prsTotal;
    int prsPasoAutorizacion = 0;
    int mavMotivoId = 0; // AuthorisationMotive sent by the saves, 0 none
    int acuAcuerdoId = 0;
    int prsMoneda = 0; // 1: lines priced in foreign currencies
    Currency prsSubTotalShow;
    Currency prsTotalShow;
    Currency prsMontoIvaShow;
    int sucSucursalId = 0;
    QDateTime prsFechaCierre;

    // --- Tables (each replaced by its creator with a new, empty one).
    RecordsetPtr rsProductos;      // QuoteLinesTable (the cost review's table during a review)
    RecordsetPtr rsRengSinProd;    // stored lines without product being given products
    RecordsetPtr rsNotasPedido;    // unused by the windows (searches fill list views)
    RecordsetPtr rsProdPendientes; // pending products of a sales order
    RecordsetPtr rsNPImportadas;   // unused
    RecordsetPtr rsTotalMonedas;   // QuoteCurrencyTotalsTable
    DocumentGridModel* productosModel() const { return m_productosModel; }
    DocumentGridModel* totalesModel() const { return m_totalesModel; }

    // --- Lines.
    void IniciaGrillaProductos(QTableView* grd, bool vMoneda);
    // A line with its prices (a line without product: code "0" and product 0). vCotiz 0 becomes 1
    // and is written back; pPrecioCompra is the agreement's unit cost of an agreement line.
    void addProducto(int intProductoId, double dblCantidad, const QString& strCod, Currency curPU, Currency curDto,
                     Currency curRec, Currency curPUConDto, Currency curTotal, Currency curAlicIva, Currency curImpIva,
                     Currency curPUConIva, Currency curSTotalSinIva, Currency curTotalIva, Currency curTotalConIva,
                     int intListaId, Currency& pPrecioCompra, Currency pRentDeseada, int pOrden, int pofpOfertaProductoId,
                     int vTVenta, const QString& vNombreProd, int vMonedaId, const QString& vMoneda, Currency& vCotiz);
    // Replaces the first line numbered pNroId. txtRec, when given, is the surcharge typed in the
    // entry row, stored in "Rec." (its price after discount already includes it).
    void updateRenglon(int pNroId, int ProductoId, double txtCant, Currency TXTPRECIOU, Currency TXTDTO, Currency curPUConDto,
                       Currency curTotal, Currency curAlicIva, Currency curImpIva, Currency curPUConIva,
                       Currency curSTotalSinIva, Currency curTotalIva, Currency curTotalConIva, int intListaId,
                       Currency pPrecioCompra, Currency pRentDeseada, int ListaId, int pofpOfertaProductoId,
                       const QString& vNombreProd, int vMonedaId, const QString& vMoneda, Currency vCotiz,
                       std::optional<Currency> txtRec = std::nullopt);
    // Takes the current line out of the running totals (the caller removes it).
    void delProducto();
    void reenumerarRenglones(bool boolReenumerar);
    void setRenglonEdit(QLineEdit* txtNombre, QLineEdit* txtCod, QLineEdit* txtCant, QLineEdit* TXTDTO, QLineEdit* TXTPRECIOU,
                        QLineEdit* txtPrecioUConDto, QLineEdit* txtIvaAlic, QLineEdit* txtImpIva, QLineEdit* txtPUConIva,
                        QLineEdit* txtSTotalSinIVA, QLineEdit* txtTotalIva, QLineEdit* TXTTOTAL, int& intRenglonToEdit,
                        int& OfertaRenglonId);
    int getProductosCount() const;
    // Ordinal position (1 the first row) of the current line, and back.
    int getBookMark() const;
    void setBookMark(int pB);

    // --- Prices and totals per currency.
    Currency getPreciosByLista(int ProducID, int IdLista);
    Currency getPreciosByListaConn2(int ProducID, int IdLista);
    Currency getCotizByProdId(int ProducID);
    Currency getImpuestoByProdID(int ProdID);
    // Reprices every line from the list. A product the list lacks keeps its line as it was; the
    // answer names those products (empty when every line was repriced).
    QStringList cambiarLista(int intLista);
    void IniciaRSTotalesMonedas();
    void IniciaGrillaTotalesMonedas(QTableView* grid);
    void addSubTotalMoneda(int pMonId, const QString& pMoneda, Currency pSUBTOTAL, Currency pIVA, Currency pTotal);
    void delSubTotalMoneda(int pMonId, const QString& pMoneda, Currency pSUBTOTAL, Currency pIVA, Currency pTotal);
    void calcularSubTotalesShow();
    // Each currency's official rate read again (the rate the server converts the lines at when
    // the quote is stored), then the totals in pesos.
    void actualizarCotizaciones();

    // --- Profitability and cost review.
    bool getRentabilidadSuperada() const;
    void getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras, Currency& pRecargo,
                                int pMoneda);
    bool getRentSuperadaByPreId(int pPreId);
    QString getLogsAutorizar(int pPreId);
    void IniciaGrillaProdModificarPrecios(QTableView* grd, int pPreId);
    QString getCostosToXML();
    // The server's answer (lines changed, -20 without the right); empty after a failed call.
    QVariant updateRenglonesCostos();

    // --- Storage.
    QString getRenglonesToXML();
    int addPresupuesto(int ClienteID, const QDate& prsFecha, const QDate& prsFechaEntrega, const QString& prsNota,
                       Currency prsSubTotal, Currency prsBonif, Currency prsSubTotalTotal, Currency prsTotalIva,
                       Currency prsTotal, int prsLista, int prsVendedor, const QString& pstrLog, const QString& prsNombre,
                       int pAcuerdoId, int pTieneOfertas, int prsMoneda);
    int updatePresupuesto(int intNotaPedidoId, const QString& prsNota, Currency prsSubTotal, Currency prsBonif,
                          Currency prsSubTotalTotal, Currency prsTotalIva, Currency prsTotal, int prsLista, int prsVendedor,
                          const QString& pstrLog, const QString& prsNombre, int pAcuerdoId);
    // False when no stored quote has that id (nothing changes then).
    bool load(int pPresId);
    // False when the quote was not found (nothing is filled).
    bool setFormToEdit(int intNotaPedidoId, QLineEdit* CodCli, QLineEdit* Clientes, QLineEdit* txtFecha,
                       QLineEdit* txtFechaEntrega, QLineEdit* TXTSUBTOTAL, QLineEdit* txtBonif, QLineEdit* TXTTOTAL,
                       QPlainTextEdit* txtNota, QComboBox* cboLista, QComboBox* cboVendedor, int& ClienteID,
                       QCheckBox* TieneOferta);
    void setPedido(int intPedidoId, int pListaId);
    // Deletes the stored quote: 1 deleted, -1 not found or already converted, -20 without the right.
    int deletePresupuesto(int intNotaPedidoId);

    // --- Lines without product.
    void IniciaGrillaRengloSinProductos(QTableView* grd, int pPresuId);
    void addRenglonSinProducto(const QString& strCod);
    int setRenglonesSinProductos(int pCataId, Currency pCUR_RENTA_MINIMA);

    // --- Conversion, discard, import.
    bool getQttyRenglonesSinProductos(int pPreId);
    // One transaction: the order built from the lines and stored, then the quote linked to it.
    // The new order's id; 0 or less when nothing was stored (after saying why).
    int setPresupuestoToPedido(int pClienteId, int pPresupuestoId, const QDate& prsFecha, int pVendId, Currency vBonif,
                               const QString& prsNota, int prsLista, int VendedorId, int pSucId, int pTieneOferta);
    // The server's answer: 1 discarded; -1 not found, already discarded or converted; -20.
    int setPresupuestoToDescartado(int pPresupuestoId, const QString& strNota);
    void importarPresupuesto(int intId, int ListaId, int CliID, bool pQuitar, bool pImpPrecios, bool pImpDto);

    // --- Search lists.
    void IniciaListaPresupuesto(QTreeWidget* lst);
    void setGrillaBuscarFechas(int intId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion, int pFechaCreacion,
                               int vSucursal, int vMonId, QTreeWidget* lst);
    void setGrillaBuscarUltimas(int intCli, int intUltimas, int vAccion, int vSucursal, int vMoneda, QTreeWidget* lst);
    void setGrillaBuscarPorNumero(int intClienteId, int NroDesde, int NroHasta, int vAccion, int vSucursal, int vMonId,
                                  QTreeWidget* lst);
    void setGrillaBuscarPorUsuario(int intClienteId, const QString& strUser, int vAccion, int vSucursal, int vMoneda,
                                   QTreeWidget* lst);

    // --- Sales-order operations.
    void IniciaGrillaProdPend(QTableView* grd);
    void setProdPend(int intId);
    void anular(int intId);
    void cargarVentaInicial(int intClienteId, int intNotaId);
    QString checkNotaPedidoProductosEnviados(int intId);
    QString checkNotaPedidoImpresa(int intId);
    QString checkNotaPedidoAnulada(int intId);
    QString addPedidoMovil(const QString& strXML, const QString& strFileName, int idCli);

private:
    // Says in words why the server refused the amounts (-35 a line, named; -36 the totals).
    void avisarRechazoImportes(int rta) const;
    void sumarTotales(Currency sub, Currency iva, Currency total);
    void searchInto(QTreeWidget* lst, const QString& procedure, const QVariantList& args);
    DocumentGridModel* m_productosModel = nullptr;
    DocumentGridModel* m_totalesModel = nullptr;
    DocumentGridModel* m_sinProdModel = nullptr;
};

} // namespace qv
