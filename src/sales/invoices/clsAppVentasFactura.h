#pragma once
#include <optional>
#include "core/Currency.h"
#include "core/Recordset.h"
#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;
class QWidget;

namespace qv {

struct RenglonFacturaCifras;

class clsAppClientesClientes;
class clsAppVentasCobros;

// One sales invoice in memory while it is built, edited, loaded or saved: its header and running
// amounts as public fields, and its sub-records as in-memory tables (lines, taxes per rate, fixed
// charges, package lines, payment lines or applied documents, search rows). It computes taxes,
// perception, fixed charges and totals after every change of lines or charges, writes the XML
// texts its procedures take, and stores, edits, deletes, annuls and loads invoices.
//
// Money: currency fields are qv::Currency; the amounts the document keeps as double are rounded
// through roundAmount exactly where the rules say "rounded by the amount format" (halves away
// from zero to CANT_DECIMALES). Untyped columns of the tables keep what their writer stored;
// the tax bases and the charges' amounts are kept as the amount format's text ("1.234,50").
//
// Each caller makes its own object; nothing is shared between objects unless handed over with
// setRSProductos/setRSImpuesto. Operations that fail on the server or on a table throw qv::Error
// to the caller's handler; the saves and the delete/annul operations show their own refusals.
class clsAppVentasFactura {
public:
    clsAppVentasFactura();
    ~clsAppVentasFactura();
    clsAppVentasFactura(const clsAppVentasFactura&) = delete;
    clsAppVentasFactura& operator=(const clsAppVentasFactura&) = delete;

    // --- Header and running amounts.
    std::shared_ptr<clsAppVentasCobros> objCobro;
    std::shared_ptr<clsAppClientesClientes> objCliente;
    int cliClienteId = 0;
    QDateTime fvtFechaImpresion;
    double fvtMonto = 0;
    int tpfTipoFacturaId = 0;
    double fvtBonif = 0;
    double fvtSubTotal = 0;
    double fvtExento = 0;
    bool fvtIvaEnFactura = false;
    int fvtFacturaVentaId = 0;
    double fvtTotal = 0;
    QString fvtNroFactura;
    int fvtAutorizar = 0;
    int fvtPasoAutorizacion = 0;
    QString tptLetra;
    int pvtPuntoVentaId = 0;
    Currency fvtPercepImporte;
    Currency fvtPercepAlic;
    int fvsFacturaVentaEstadoId = 0;
    int mavMotivoId = 0;
    int fvtTipoAcopio = 0;
    QString venNombre;
    QString fvtNota;
    int fvtTransAfip = 0;
    double dblImpuestos = 0;
    double dblDto = 0;
    double dblCargosFijos = 0;
    double dblImpIvaTotal = 0;
    int inttipodoc = 0;
    int intTipoFactura = 0;
    Currency dblMontoCobro;
    Currency dblMontoCompra;
    Currency dblSumaRent;
    Currency dblPorcRent;

    // --- In-memory tables (each replaced by its creator with a new, empty table).
    RecordsetPtr rsProductos;
    RecordsetPtr rsImpuestos;
    RecordsetPtr rsCargos;
    RecordsetPtr rsDetalleRemito;
    RecordsetPtr rsCobro;
    RecordsetPtr rsFacturas;
    // The names under which the object offers its tables to bound grids.
    QStringList dataMembers;

    // --- Tables and grids.
    void IniciaGrillaProductos(QTableView* grd);
    void IniciaProductosRS();
    void IniciaImpuestosRS();
    void IniciaCargosFijosRS();
    void IniciaDetalleRemitoRS();
    void IniciaGrillaProductosRS();
    void IniciaGrillaImpuestosRS();
    void IniciaGrillaCargosFijosRS();
    RecordsetPtr getRSProductos() const { return rsProductos; }
    void setRSProductos(RecordsetPtr rs) { rsProductos = std::move(rs); }
    RecordsetPtr getRsImpuestos() const { return rsImpuestos; }
    void setRSImpuesto(RecordsetPtr rs) { rsImpuestos = std::move(rs); }
    // The payment lines; an object whose payment table was never created gives an empty one.
    RecordsetPtr getRsPagos();
    // Shows the tables' current contents again in the grids bound to them.
    void refrescarGrillas();

    // --- Lines, re-pricing and profitability.
    void addProducto(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO, Currency TXTBON,
                     Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA, Currency COMISION, double txtCant,
                     Currency TXTSUBTOTAL, Currency TXTTOTAL, Currency prfvPrecioSinIva, int IdRengNP = 0,
                     int intCliID = 0, int inttipodocArg = 0, int intListaId = 0, int prrvRenglonRemVentaId = 0);
    // A line's figures by the invoice line's one rule (core/RenglonFactura.h, the server's own) for
    // the letter `tipoDoc` and the product's taxes it carries; false for a discount or bonus
    // outside 0 to 100 %.
    // `recargo`: a line of a note to be invoiced, whose net price is the note's chain with it.
    bool cifrasRenglon(int tipoDoc, int intProductoId, Currency precio, Currency dto, Currency bon, double cant,
                       RenglonFacturaCifras* out, std::optional<Currency> recargo = std::nullopt);
    // The same from rates and the letter's VAT-per-line flag the caller read once (the roads that
    // price many lines of one invoice).
    static bool cifrasRenglon(const QList<double>& alicuotas, bool netoMasImpuestos, Currency precio, Currency dto,
                              Currency bon, double cant, RenglonFacturaCifras* out,
                              std::optional<Currency> recargo = std::nullopt);
    // addProducto of a line so priced: what every road without a line editor of its own adds.
    bool addProductoCalculado(int intProductoId, const QString& strCod, Currency precio, Currency dto, Currency bon,
                              Currency comision, double cant, int IdRengNP, int intCliID, int inttipodocArg,
                              int intListaId = 0, int prrvRenglonRemVentaId = 0);
    void addProductoCifras(int intProductoId, const QString& strCod, Currency precio, Currency dto, Currency bon,
                           Currency comision, double cant, const RenglonFacturaCifras& c, int IdRengNP, int intCliID,
                           int inttipodocArg, int intListaId = 0, int prrvRenglonRemVentaId = 0);
    // --- Lines added in bulk (invoicing of delivery notes to be invoiced): while set, addProducto
    // only appends the line, reading each product's price, name and taxes once however many
    // lines carry it; recalcularTodo then computes charges, taxes, perception and totals once,
    // as the last addProducto would have, and forgets those reads.
    bool diferirRecalculo = false;
    void recalcularTodo(int intCliID);
    void delProducto(int intCliID = 0);
    bool getExistProducById(int intProductid);
    int getProductosCount() const;
    void getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras, Currency& pRecargo);
    void cambiarLista(int intLista, int inttipodocArg, int intCliID);
    Currency getPreciosByLista(int ProducID, int IdLista);
    bool getRentabilidadSuperada() const;
    void setRenglonEdit(QComboBox* cbo, QLineEdit* txtCant, QLineEdit* txtCod, QLineEdit* TXTPRECIOU,
                        QLineEdit* PRECIOUCONDTO, QLineEdit* PRECIOUCONDTOCONIMP, QLineEdit* txtComision,
                        QLineEdit* TXTDTO, QLineEdit* CantB, QLineEdit* TOTALSINIMP, QLineEdit* TOTALCONIMP,
                        int& intRenglonToEdit);
    void updateRenglon(int intRengId);

    // --- Taxes, perception and totals.
    void setGrillaImpuestosFactura(int intTipoFacId);
    void IniciaGrillaImpuestos(QTableView* grd);
    int getCantidadImpuesto() const;
    void calcularImpuesto();
    void calcularPercep();
    // The customer's stored IIBB perception rate on an invoice of type tipoDoc, as the invoice
    // window takes it from the customer: an invoice built without that window (orders and delivery
    // notes invoiced, stockpile deliveries, switchboard jobs) calls this before its lines, so that
    // recalcular charges it through calcularPercep (same base, minimum and rounding; none on an X).
    void percepcionDelCliente(int intCliID, int tipoDoc);
    // An invoice built without its window, as every such road starts it: empty lines, taxes and
    // fixed charges, its type's taxes, the customer's ticked fixed charges (when a list is given)
    // and the customer's perception.
    void iniciarSinVentana(int tipoDoc, int intCliID, QListWidget* cargosFijos = nullptr);
    void calculaTotales();
    double getTotalImpuesto();
    // One tax's amount as an authorised voucher states it (the import's): its row of the taxes
    // table, and the line that carries that tax alone (an imported invoice has one per rate),
    // take it; the invoice's tax and total follow.
    void fijarImpuestoAutorizado(int impuestoId, Currency importe);
    QString getImpuestosXMLByProdID(int ProdID, int TipoDoc, Currency dblTotBase);
    bool getIvaEnRenglonByTipoDoc(int tipoDoc);
    Currency getPrecioCostoProducto(int tipoDoc, int intProId, Currency precio);
    Currency getPrecioConImpProducto(int tipoDoc, int intProId, Currency& precio);
    Currency getAlicByImpId(int ImpId);

    // --- Fixed charges.
    void setGrillaOtrosCargosFactura(int intCliID, QListWidget* lst);
    void setGrillaOtrosCargosFacturaRemito(int intCliID, QListWidget* lst);
    void setCargoFijo(QListWidget* lst, int intCliID);
    void calcularCargosFijos(int intCliID);
    double getImpuestoCargoFijo(int intCargo, int tipoDoc, double dblBase);
    void IniciaGrillaCargosFijos(QTableView* grd);

    // --- XML texts.
    QString getRengXML(int tipoDoc = 0);
    QString getXMLRenglonesImpuestos();
    QString getXMLRenglonCargoFijo();
    QString getRengDescpXML();
    QString getCuotasXML(const QTreeWidget* lstcuotas) const;
    QString getCuotasXMLRs(Currency total) const;
    QString getRengToDeleteXML(int facturaId);
    QString getXMLOtrosCargos(const QListWidget* lst) const;

    // --- Saving and editing. Both return the new (or edited) invoice's id, or 0 after showing
    // the refusal's message. strXMLCuotas comes back holding the default instalments text when
    // it came empty; for stockpile kinds 3 and 4, strXMLRengFacAcopio holds the goods text.
    int addFactura(int intClienteId, const QDate& dtmFecha, int intVendedorId, int intTipoDocId, Currency dblBonif,
                   int intDepId, int rmvTipo, int fvtTipo, int intTransporteId, int intCantBultos,
                   Currency dblValorDeclarado, Currency intcantpallets, const QString& strpreparo, int intCondVtaId,
                   const QString& strObserva, int intNotaPedidoId, int intRemite, QString& strXMLRengFacAcopio,
                   int pListaId, QString& strXMLCuotas, int intCantCuotas, const QString& strXMLOtrosCargos,
                   const QString& strXMLRengDescrip, const QString& strXMLRengFactura, int pPasoAutorizacion,
                   int pmavMotivoId);
    int updateVentaFactura(int pFacturaId, int intClienteId, const QDate& dtmFecha, int intVendedorId,
                           int intTipoDocId, Currency dblBonif, int intDepId, int rmvTipo, int fvtTipo,
                           int intTransporteId, int intCantBultos, Currency dblValorDeclarado,
                           Currency intcantpallets, const QString& strpreparo, int intCondVtaId,
                           const QString& strObserva, int intNotaPedidoId, int intRemite, int pListaId,
                           QString& strXMLCuotas, int intCantCuotas, const QString& strXMLOtrosCargos,
                           const QString& strXMLRengDescrip, const QString& strXMLRengFactura, int pPasoAutorizacion,
                           int pmavMotivoId);
    void setFormToEdit(int intFacturaId, QLineEdit* cboCliente, QLineEdit* txtCodCliente, QComboBox* cboVendedor,
                       QComboBox* cboTransporte, QComboBox* cboDeposito, QLineEdit* txtBonif, QComboBox* cboTipoDoc,
                       QLineEdit* txtFecha, QWidget* frm, QLineEdit* txtMonto, QLineEdit* txtTotalBonif,
                       QLineEdit* TXTSUBTOTAL, QLineEdit* txtImpuesto, QLineEdit* TXTTOTAL, QListWidget* lst,
                       QComboBox* cboListaPrecio);
    void setFactura(int intFacturaId, int intCliID, int pListaId);
    // What setFormToEdit leaves out of a stored invoice: selects its payment condition, writes its
    // package count and declared value, and fills the package table with its package lines.
    void setFormToEditRemito(int intFacturaId, QComboBox* cboFormaPago, QLineEdit* txtCantBulto,
                             QLineEdit* txtValorDeclarado);
    // The fixed message of a saving procedure's negative result code.
    static QString mensajeGuardar(int code);

    // --- Checks, deletion and annulment.
    QString checkFacturaNotaCredito(int intFacID);
    QString checkFacturaCobro(int intFacID);
    QString checkFacturaImpresaById(int intFacID);
    // The message for an invoice sent to the agency whose code is not stored, empty otherwise.
    QString checkFacturaEnviadaAfip(int intFacID);
    bool validarEdicion(int intFacID);
    bool validarFacturaImpresa(int intFacID);
    bool validarAnulacion(int intFacID);
    bool vericarFacturaExiste(int pFacId);
    // Deletes the invoice (named so because `delete` is a reserved word in C++).
    int deleteFactura(int intFacturaId);
    int anular(int intFacturaId);
    int desanular(int intFacturaId);
    QString getXMLRengRemitoByFacId(int intFacID);

    // --- Loading for issuing.
    void load(int intId, bool sinRenglon = false);
    void setCaeFactura(int intFacID, const QString& Cae, int intnrodoc, const QString& strfechavto);
    void unsetNroFactura(int intFacID, double numNumeroFac, const QString& strTipoDoc);
    void solicitarAutorizacion(int FacID, int pmavMotivoId, const QString& strMotivo = QString());
    int getTipoFacturaById(int intId);
    int getPuntoVentaById(int intFacID, const QString& strDoc);
    // The stored invoice as the firm names it: "A 0001-00000012", or while it has no number its
    // letter, date and total ("A sin número del 28/12/2026 por $ 1.210,00"); empty when there is
    // no such invoice.
    static QString nombreFactura(int intFacID);
    QVariant getVentasGetCaeByFacturaId(int FactId);
    void IniciaGrillaImprimirFacturas(QTableView* grd);

    // --- Invoice searches. The result list has seven columns; each row's key (Qt::UserRole of
    // column 0) is "NP-" followed by the invoice id. inttipodoc, when not 0, keeps only the rows of
    // that invoice type in the date, latest-N and product searches; an invoice returned twice is
    // listed once.
    void IniciaListaFacturas(QTreeWidget* lst);
    void setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion,
                         int pFechaCreacion, QTreeWidget* lst, int vSucursal);
    void setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarByUser(int intClienteId, const QString& txtUsuario, int vAccion, int vSucursal,
                               QTreeWidget* lst);
    void setGrillaBuscarByProducto(int intClienteId, int intProducto, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vAccion, int vSucursal,
                                      QTreeWidget* lst);

    // --- Instalments and package lines.
    void IniciaListViewCuotas(QTreeWidget* ListView1);
    void addCuota(Currency Importe, int CantCuotas, QTreeWidget* lst, const QDate& FechaIni);
    void IniciaGrillaDetalleRemitoRS();
    void IniciaGrillaDetalleRemito(QTableView* grd);
    void addDescripRemito(double dblCantEmpaque, const QString& strDescripEmpaque, int intEmpaqueId,
                          int intUnidadId = 0, double dblCantUnidad = 0, const QString& strDescripUnidad = QString());

    // --- Stockpile sale without invoice.
    void addProductoAcopioSinFactrua(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO,
                                     Currency TXTBON, Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA,
                                     Currency COMISION, double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL,
                                     Currency prfvPrecioSinIva, int IdRengNP = 0, int intCliID = 0,
                                     int inttipodocArg = 0, int intListaId = 0);
    void IniciaGrillaDetalleRecibosNotasCreditos(QTableView* grd);
    void setGrillaDetalleRecibosNotasCreditos(int pCliId, int ptpfTipoFacturaId);
    Currency calcularDetalleRecibosNotasCreditos() const;
    QString getRengCobro();
    int addAcopioSinFactura(int intClienteId, int ptpfTipoFacturaId, const QString& acoDesc, Currency curTotal,
                            int intVendedorId = 0, int intListaId = 0);
    void setFactutaAcopioSinFactura(int pFacId);

    // --- Payment lines taken with an invoice.
    void IniciaGrillaCobros(QTableView* grd);
    void addCobro(int FormaID, int TarjetaID, const QString& strForma, const QString& strTarjeta,
                  const QString& strNroTicket, const QString& strFecha, Currency Monto, int IDTipoBco);
    void delCobro();
    void delCobros();
    bool getPagoContado(int FacturaId);

private:
    struct Grids;
    std::unique_ptr<Grids> m_grids;
    // The server's answers read while diferirRecalculo is set, by procedure and arguments.
    QHash<QString, Recordset> m_lecturasLote;
    Recordset leerLote(const QString& procedure, const QVariantList& args);
    void addDataMember(const QString& name);
    void recalcular(int intCliID);
    void agregarRenglon(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO, Currency TXTBON,
                        Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA, Currency COMISION, double txtCant,
                        Currency TXTSUBTOTAL, Currency TXTTOTAL, Currency prfvPrecioSinIva, int IdRengNP,
                        int tipoDoc, int intListaId, const QVariant& prrvRenglonRemVentaId, bool conImpuestos);
    int guardar(const QString& procedure, int facturaId, int intClienteId, const QDate& dtmFecha, int intVendedorId,
                int intTipoDocId, int intDepId, int rmvTipo, int fvtTipo, int intTransporteId, int intCantBultos,
                Currency dblValorDeclarado, int intCondVtaId, const QString& strObserva, int intRemite,
                QString& strXMLRengFacAcopio, int pListaId, QString& strXMLCuotas, int intCantCuotas,
                const QString& strXMLOtrosCargos, const QString& strXMLRengDescrip,
                const QString& strXMLRengFactura, int pPasoAutorizacion);

public:
    // --- Issuing: the number of an invoice, debit note ("ND") or credit note ("NC"), stored with
    // the collection taken at issue, and the list of every kind of sales document
    // (clsAppVentasFactura_emision.cpp).
    // The number a stored document carries ("NroFac"); an invalid value when it is not found.
    QVariant getNroDoc(int intDocId, int intTipoDoc, const QString& strDoc);
    // The next number of the document's series at the point of sale ("NroFac"); invalid with no row.
    QVariant getNroFactura(int intFacId, int intTipoDoc, const QString& strDoc, int intPtoVta);
    // Stores the number ("setVentasNroFactura") and answers the server's result: the collection's
    // id (above 1), 1 (number stored, no collection) or a failure code (0 or below), whose message
    // it shows itself. The amounts travel as texts with a decimal point ("1234.5").
    int setNroFactura(int intFacId, double dblNroFact, const QString& strDoc, int ptoVta, int intcobra, int CajaId,
                      const QString& RenglonesDetalleXML, Currency monto, Currency MontoRecibo);
    // The message of a failure result of setNroFactura.
    static QString mensajeNroFactura(int code);
    // Held for authorisation (state 1) or rejected (3): such an invoice is never numbered, printed
    // or collected; the server refuses its number (-21) as well.
    bool retenida() const { return fvsFacturaVentaEstadoId == 1 || fvsFacturaVentaEstadoId == 3; }
    static QString mensajeRetenida();
    // An amount as setVentasNroFactura takes it: plain digits, a decimal point, no grouping.
    static QString montoTexto(Currency monto);
    // The all-documents list: its nine columns, and its rows from "getVentasDocsTodos" (keys
    // kind + "-" + id; a row repeated by the server is listed once).
    void IniciaListaDocsTodos(QTreeWidget* lst);
    void setListDocsTodos(QTreeWidget* lst, int intCliId, const QString& strDoc, int intTipoDoc, int intVendedorId,
                          int intUsuarioId, const QDate& fecDesde, const QDate& fecHasta);

    // --- Authorisation desk (clsAppVentasFacturaAutorizar.cpp): the first entry of the invoice's
    // authorisation log as one line ("fecha - usuario - texto" and a carriage return; "" without
    // entries), and whether a goods line still falls short of its wanted profitability.
    QString getLogsAutorizar(int intFacId);
    bool getRentSuperadaByFvId(int intFacId);
};

} // namespace qv
