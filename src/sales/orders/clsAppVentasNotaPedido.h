#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QWidget;

namespace qv {

class clsAppClientesClientes;
class DocumentGridModel;

// The sales order business object: one order in memory while it is entered or edited (its lines
// table, running totals, per-currency totals and profitability verdict), and the members that
// store, load, annul, delete, search, re-price and import orders through the server's procedures.
//
// Money: the columns and fields documented as currency are qv::Currency; odvMonto, odvSubTotal and
// the peso totals are double, summed in currency where the rules say so. "To two decimals" is
// roundAmount (halves away from zero). Tables are in-memory recordsets (never bound to the
// database); the grids are bound to them through DocumentGridModel, so grid edits change the table.
//
// Each caller makes its own object. Procedure failures throw qv::Error to the caller's handler;
// the saves show their own messages and return the server's code unchanged (a negative code is
// a failure, and the order stays in the object).
class clsAppVentasNotaPedido {
public:
    clsAppVentasNotaPedido();
    ~clsAppVentasNotaPedido();
    clsAppVentasNotaPedido(const clsAppVentasNotaPedido&) = delete;
    clsAppVentasNotaPedido& operator=(const clsAppVentasNotaPedido&) = delete;

    // --- Public variables.
    std::shared_ptr<clsAppClientesClientes> objCliente;
    double odvMonto = 0;
    double odvSubTotal = 0;
    Currency dblMontoCompra;
    Currency dblPorcRent;
    Currency dblSumaRent;
    Currency odvBonif;
    int odvOrdenVentaId = 0;
    int cliClienteId = 0;
    int venVendedorId = 0;
    QDate odvFecha;
    int odvAutorizar = 0;
    int odvPasoAutorizacion = 0;
    int mavMotivoId = 0;
    int odvEstadoId = 0;
    int acuAcuerdoId = 0;
    int odvMoneda = 0;
    double odvMontoShow = 0;
    double odvSubTotalShow = 0;
    // False: addNotaPedido shows no message (a caller holding a transaction reports after it ends).
    bool avisos = true;

    // --- Tables (each replaced by its creator with a new, empty one).
    RecordsetPtr rsProductos;      // order lines (or the cost table of a review)
    RecordsetPtr rsTotalesMonedas; // per-currency totals
    RecordsetPtr rsProdPendientes; // pending lines of an earlier order
    // The grid model bound by the last IniciaGrilla* of each table (null when none was bound).
    DocumentGridModel* productosModel() const { return m_productosModel; }

    // --- Lines and totals.
    Currency getPrecioConImpProducto(int inttipodoc, int intProId, Currency precio);
    void initPedido();
    void IniciaGrillaProductos(QTableView* grid, int vMoneda);
    void IniciaGrillaProductosEspecial(QTableView* grid);
    void addProducto(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO, Currency TXTBON,
                     Currency TXTREC, Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA, Currency COMISION,
                     double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL, int ofpOfertaProductoId, int intMonedaId,
                     int IdRengNP, int intCliID, int inttipodoc, int intListaId, Currency pPrecioCompra,
                     Currency pRentDeseada, int pmonMonedasId, const QString& pMoneda, Currency pCotiz);
    void delProducto();
    void updateRenglon(int intRengId, int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO,
                       Currency TXTBON, Currency TXTREC, Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA,
                       Currency COMISION, double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL, int intListaId,
                       int ofpOfertaProductoId, int pmonMonedasId, const QString& pMoneda, Currency pCotiz);
    void setRenglonEdit(QLineEdit* txtDescripcion, QLineEdit* txtCodigo, QLineEdit* txtPrecioU, QLineEdit* txtDto,
                        QLineEdit* txtBon, QLineEdit* txtPrecioDtoImp, QLineEdit* txtPrecioImp, QLineEdit* txtCant,
                        QLineEdit* txtSubTotal, QLineEdit* txtTotal, int& intRenglonToEdit);
    bool getExistProducById(int intProductid);
    void movenext();
    int getProductosCount() const;

    // --- Per-currency totals.
    void IniciaRSTotalesMonedas();
    void IniciaGrillaTotalesMonedas(QTableView* grid);
    void addSubTotalMoneda(int pMonId, const QString& pMoneda, Currency pSUBTOTAL, Currency pIVA, Currency pTotal);
    void delSubTotalMoneda(int pMonId, const QString& pMoneda, Currency pSUBTOTAL, Currency pIVA, Currency pTotal);
    void calcularSubTotalesShow();

    // --- Profitability.
    void getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras, Currency& pRecargo,
                                int pMoneda);
    bool getRentabilidadSuperada() const;
    // The tolerance added to the subtotal for a minimum amount.
    static Currency toleranciaRentabilidad(Currency minimo);

    // --- Storage.
    QString getRenglonesToXML();
    int addNotaPedido(int intVendedorId, int intClienteId, const QDate& dtmFecha, Currency dblBonif, Currency dblSubTotal,
                      int intTransId, const QString& txtNota, int intListaId, int intEstado, const QString& pstrLog,
                      int podvPasoAutorizacion, int intSucursaId, int podvTieneOfertas, int pAcuerdoId, int podvMoneda);
    int updateNotaPedido(int intNotaPedidoId, double dblBonif, double dblSubTotal, const QString& txtNota, int intEstado,
                         const QString& strlog, int intListaId);
    // False when the order was not found.
    bool load(int intId);
    QString getRenglonesToXMLByNotaId(int pNotaId);
    // Answers the server's code: the order id, or a negative code after showing why.
    int anular(int intId);
    QString checkNotaPedidoProductosEnviados(int intId);
    QString checkNotaPedidoImpresa(int intId);
    QString checkNotaPedidoAnulada(int intId);
    bool validateEliminarEditar(int intNotaPedidoId);
    // Deletes the order (named so because `delete` is a reserved word in C++).
    bool deleteNotaPedido(int intNotaPedidoId);
    // False when the server refused the request.
    bool solicitarAutorizacion(int FacID, const QString& strMotivo, int pmavMotivoId);

    // --- Loading into an entry form.
    void setFormToEdit(int intNotaPedidoId, QLineEdit* txtCodigo, QLineEdit* txtCliente, QComboBox* cboVendedor,
                       QComboBox* cboSucursal, QLineEdit* txtDate, QWidget* fraDatosCliente, QLineEdit* txtTotal,
                       QLineEdit* txtBoni, QLineEdit* txtSubTotal, QComboBox* cboTransporte, QComboBox* cboLista,
                       QLineEdit* txtNota, QCheckBox* Check1);
    void setPedido(int intPedidoId, int CliID, int ListaId);

    // --- Imports.
    void setComboHojasExcel(QComboBox* cbo, const QString& strFile);
    // Ids of the stored orders separated by ", "; empty when none was stored.
    QString addNotaPedidoExel(int intVendedorId, int intClienteId, const QDate& dtmFecha, Currency dblBonif,
                              int intTransId, const QString& txtNota, const QString& strFile, int intLista,
                              const QString& strTable);
    // One block of sheet rows from the current row of xlrs (left on the row after the block).
    QString getRenglonesToXMLExcel(Recordset& xlrs, const QStringList& tagForXml, int intRengInit, int intCantProd);
    QString addPedidoMovil(const QString& strXML, const QString& strFileName, int idCli);

    // --- Pending lines and model orders.
    void IniciaGrillaProdPend(QTableView* grd);
    void setProdPend(int intId);
    void importarNotaPedido(int intId, int CliID);
    bool validarListaUsuario(int pNotaPedidoId);
    // False when the server refused the copy.
    bool cargarVentaInicial(int intClienteId, int intNotaId);

    // --- Searches.
    void IniciaListaNotaPedidos(QTreeWidget* lst);
    void setGrillaBuscarFechas(int intId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion,
                               int pFechaCreacion, int vSucursal, QTreeWidget* lst, int pMoneda);
    void setGrillaBuscarUltimas(int intClienteId, int intUltimas, int vAccion, int vSucursal, QTreeWidget* lst,
                                int vMoneda);
    void setGrillaBuscarPorNumero(int intClienteId, int NroDesde, int NroHasta, int vAccion, int vSucursal,
                                  QTreeWidget* lst, int vMoneda);
    void setGrillaBuscarPorUsuario(int intClienteId, const QString& strUser, int vAccion, int vSucursal,
                                   QTreeWidget* lst, int vMoneda);

    // --- Re-pricing.
    // False, after naming them, when products of the order are missing from the new list: then
    // no line changes.
    bool cambiarLista(int intLista);
    Currency getPreciosByLista(int ProducID, int IdLista);
    Currency getCotizByProdId(int ProducID);
    Currency getPrecioCostoProducto(int inttipodoc, int intProId, Currency precio);

    // --- Cost review of a held order.
    bool getRentSuperadaById(int pPreId);
    QString getLogsAutorizar(int PreID);
    void IniciaGrillaProdModificarPrecios(QTableView* grd, int pPreId);
    // The server's answer: the lines changed, or a negative code (-20 without the right).
    int updateRenglonesCostos();
    QString getCostosToXML();
    // "Rent." of a line: 100 x (subtotal - cost) / subtotal, two decimals; 0 for a zero subtotal.
    static Currency rentabilidadRenglon(Currency subTotal, Currency costo);

private:
    void searchInto(QTreeWidget* lst, const QString& procedure, const QVariantList& args);
    int findRow(const Recordset& rs, const QString& field, const QVariant& value) const;
    DocumentGridModel* m_productosModel = nullptr;
    DocumentGridModel* m_totalesModel = nullptr;
    DocumentGridModel* m_pendModel = nullptr;
};

} // namespace qv
