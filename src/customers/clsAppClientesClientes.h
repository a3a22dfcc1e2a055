#pragma once
#include "core/Currency.h"
#include "core/SubRecordTable.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableView;
class QTextEdit;
class QTreeWidget;
class QWidget;

namespace qv {

// The customer's fields as "addCliente" and "updateCliente" take them; the entry form fills it
// from its controls. Ids of 0 mean none.
struct ClienteDatos {
    QString strNombre, strDireccion;
    int venVendedorId = 1;
    QString cliTelefono, cliTelefono1, cliTelefono2, cliFax, cliCel, strCuit;
    Currency cliBonif;
    int intCondIva = 0, intTransporteId = 0, intZonaId = 0;
    QString txtWeb, txtMail, txtObserva;
    int chkDehabilita = 0, intLista = 0, cboTipoDoc = 0;
    Currency txtLimiteCredito;
    int cboTipoCliId = 0, dblPlazoDias = 0, intTipoSoc = 0;
    QString fecInicioActividad; // "yyyymmdd" or empty
    QString strTomoContrato, strFolioContrato, strNroContrato, strNroIngBrutos;
    QString dtmFechaContrato; // as typed (dd/mm/yyyy); sent as "yyyymmdd", empty stays empty
    QString strHabilitacionMuni;
    int pCiudadId = 0, pIIBBId = 0;
    Currency pcliAlicPercep;
    QString pcliNroIb, pcliNroConvenio;
    int pProvId = 0, pcliListaPreciosPedido = 0, pcliClienteComisionId = 0, pcliComTipoId = 0;
    Currency pcliComPorcent;
    int pcliComListaId = 0, pcliMoroso = 0, pcliAjustaDolar = 0;
    // updateCliente only: the requested credit limit and term.
    Currency pcliDeudaMaximaPedido;
    int pcliPlazoDiasPedido = 0;
};

// The customer business object. Each form that needs it makes its own instance. It holds:
// - while a customer is entered or edited, the seven sub-record tables bound to the entry
//   form's grids, with their add/update/delete/check operations, and their XML texts;
// - the storing (addCliente, updateCliente), loading (setFormToEdit, load, loadAllData),
//   duplicate checks, document counts and deletion of a customer;
// - the upkeep of zones, customer types, salesmen and carriers;
// - one loaded customer in its public variables (load), which the credit control and the
//   sales forms read. Those later uses add members here.
// Negative result codes of the stores are shown here, with their fixed messages.
class clsAppClientesClientes {
public:
    clsAppClientesClientes();
    ~clsAppClientesClientes();

    // --- One loaded customer (load) and its display names (loadAllData).
    int cliClienteId = 0;
    QString cliNombre, cliTelefono, cliCuit = QStringLiteral("0"), cliDireccion;
    Currency cliDeudaMaxima;
    int cliPlazoDias = 0;
    // The customer's commission customer, 0 for none (set by setFormToEdit).
    int cliClienteComisionId = 0;
    QString prvNombre, cddDesc, icoDescrip, cloNombre;

    // --- The header a sales document keeps of its customer (load), beside the fields above.
    int civCondIvaId = 0;
    int venVendedorId = 0;          // 2 when the customer has no salesman
    QString cesDescrip;             // description of the customer's state
    int casHabilitaCueta = 0;       // credit state: 0 cash only, 1 current account, 2 suspended
    int cesClienteEstadoId = 0;
    int cliIndentConpradorId = 0;   // buyer identification type (agency code, 80 = CUIT)
    int traTransporteId = 0;
    Currency cliBonif;              // the customer's discount percentage
    QString civLetraImpFiscal;      // fiscal printer's letter of the VAT condition
    QString icoLetraImpFiscal;      // fiscal printer's letter of the identification type
    QString perDescrip;             // the perception regime's description
    int vTieneAcuerdoMarcos = 0;    // framework agreements in force (non-zero: has agreements)
    // Declared for the master file; load does not fill them (getListaByCliente gives the list).
    int cliListaPrecios = 0;
    QString civNombre;

    // Loads the customer's header. A customer that does not exist leaves every header field
    // as a fresh instance has it, with id 0 and the name "Sin Cliente".
    void load(int id);
    void loadAllData(int id);

    // --- Account figures.
    Currency getDeudaTotal(int id);                       // current debt, 0 when none
    QDate getFechaDeuda(int id);                          // oldest debt's date; today when none
    // The credit state of a customer state; descrip receives its description (unchanged, and
    // the result 0, when the state is unknown).
    int getCuentaAutorizada(int estadoId, QString& descrip);
    int getTieneAcuerdosMarcos(int id);
    Currency getSaldoAFavorTotal(int id, int tipoDoc);    // credit in favour for an invoice type
    QVariant getBonif(int id);                            // invalid QVariant when no such customer
    int getListaByCliente(int id);                        // price list id, 0 when none
    bool chekDeudaTotal() const { return false; }

    // The credit check of a sale. clienteId 0 uses the header already loaded, otherwise loads it.
    // True: the sale may go ahead. False: it is held; mensaje and motivo tell why (motivo is left
    // as passed where no rule sets it). creditoDisponible: limit minus debt when the debt was read,
    // else 0.
    bool validarClienteHabilitado(QString& mensaje, int& motivo, int clienteId, Currency& creditoDisponible);

    // --- Product lookups of the sales lines.
    Currency getStockByProdID(int prodId);
    Currency getStockByProdIdDepId(int prodId, int depositoId);
    Currency getStockByProdIDSucID(int prodId, int sucursalId);
    QString getLetraImpFiscal(int condIvaId);             // empty for an unknown condition
    QString getLetraTipoDocImpFiscal(int identId);        // empty for an unknown type
    // The price with the product's taxes, rounded to CANT_DECIMALES decimals.
    Currency getImpuestoProductoById(int prodId, Currency precio);

    // --- Prices of a sales line.
    Currency getPreciosByLista(int prodId, int listaId);      // 0 when the list has no price
    Currency getComisionByLista(int prodId, int listaId);     // rounded to CANT_DECIMALES
    // The product's row in a framework agreement; every output 0 when it has none. pPrecioCom is
    // the purchase price in pesos (rate times the purchase price), two decimals.
    void getPreciosByAcuerdo(int prodId, int acuerdoId, Currency& pPrecio, int& pMoneda, Currency& pCotiza,
                             int& pAcuerdoMarcoRenglonId, Currency& pPrecioCom);
    Currency getCotizByProdId(int prodId);                    // 1 for an unknown product
    // The salesman's offers: element 0 is always 0, then the product ids on offer.
    void loadOfertas(int vendedorId, std::vector<int>& ofertas);
    bool existeOfertaByProdId(int prodId, const std::vector<int>& ofertas) const;
    void getOfertaByVendIdProdId(int vendedorId, int prodId, Currency& precio, int& ofertaId, int& ofertaLineaId);

    // --- Current account of the loaded customer (cliClienteId), per invoice type.
    void IniciaListClientesCuentaCorriente(QTreeWidget* lst);
    void IniciaListMovimientoCuenta(QTreeWidget* lst);

    // --- Held sales documents. A decision answers 1 when taken, -1 no such document, -2 not held
    // (decided already), -20 the caller may not decide held documents.
    int autorizarFacturaVenta(int id, const QString& nota);
    int rechazarFacturaVenta(int id, const QString& nota);
    int autorizarNotaVenta(int id, const QString& nota);
    int rechazarNotaVenta(int id, const QString& nota);
    int autorizarPresupuestoVenta(int id, const QString& nota);
    int rechazarPresupuestoVenta(int id, const QString& nota);
    // Columns of the lists (added to what the list has); the user id is not consulted.
    void setListFacturasPendienteAutorizar(int usuarioId, QTreeWidget* lst);
    void setListNotaVentaAutorizar(int usuarioId, QTreeWidget* lst);
    void setListMensajesFacturasPendienteAutorizar(int usuarioId, QTreeWidget* lst);
    // Rows of the lists (replaced).
    void actualizaListaFacturaPendienteAutorizar(int clienteId, QTreeWidget* lst);
    void actualizaListaNotaVentaAutorizar(int clienteId, QTreeWidget* lst);
    void actualizaListaLogsMensajesFacturas(int facturaId, QTreeWidget* lst);
    void actualizaListaLogsMensajesNotasVentas(int notaId, QTreeWidget* lst);
    // Columns and rows of the loaded customer's earlier authorisations.
    void IniciaListClientesOtrasAutorizaciones(QTreeWidget* lst);

    // --- Customers whose current account awaits authorisation, and authorised persons.
    void IniciaListClientesAutorizar(QTreeWidget* lst);
    void setBusquedaDatosAutorizarLike(int tipo, QLineEdit* txt, QTreeWidget* lst);
    void setListContactos(int clienteId, QTreeWidget* lst);

    // --- Web-shop accounts.
    void IniciaListEnviarCuentaMail(QTreeWidget* lst);
    int validarExisteCuenta(int clienteId, const QString& mail);  // nonzero: another customer's
    int setDatosWeb(int clienteId, const QString& mail);          // > 0 stored
    void updateCuentaExpress(int clienteId, const QString& password);
    int setPassWeb(int clienteId, const QString& password);
    // The account password; empty when there is none or the caller may not read it. Only the
    // web-account window uses it: it is never shown or logged.
    QString getPassMobil(int clienteId);
    // The account form body posted to the web shop (application/x-www-form-urlencoded).
    QString getDataFormatPost(int clienteId);
    // Runs "getClientesDatosLike" into the grid, its four columns captioned.
    void setBusquedaDatosLike(int filtro, int tipo, const QString& texto, QTableView* grd);

    // --- Sub-record tables.
    SubRecordTable* rsContactos() const { return m_contactos.get(); }
    SubRecordTable* rsCargosFijos() const { return m_cargos.get(); }
    SubRecordTable* rsReferenciasBancarias() const { return m_bancos.get(); }
    SubRecordTable* rsReferenciasProvMatElec() const { return m_matElec.get(); }
    SubRecordTable* rsReferenciasProvOtros() const { return m_otros.get(); }
    SubRecordTable* rsAutorizacion() const { return m_autorizacion.get(); }
    SubRecordTable* rsFormaPago() const { return m_formaPago.get(); }

    void IniciaGrillaContactos(QTableView* grd);
    void IniciaGrillaCargosFijos(QTableView* grd);
    void IniciaGrillaReferenciaBancaria(QTableView* grd);
    void IniciaGrillaProveeMatElectricos(QTableView* grd);
    void IniciaGrillaProveeOtros(QTableView* grd);
    void IniciaGrillaAutorizacion(QTableView* grd);
    void IniciaGrillaFormasPago(QTableView* grd);

    void addContacto(const QString& strNombre, const QString& strCargo, const QString& strTelefono,
                     const QString& strMail, int intEnviaMail, const QString& strFecNac);
    void addCargo(int intId, Currency strTasa, const QString& strdesc);
    void addRefBancaria(int intBancoId, const QString& strbanco, const QString& strSuc, const QString& strNroCta,
                        const QString& strTelefono, const QString& strDomicilio, double dblDesc, int CiudadId);
    void addRefMaterialesElec(const QString& strEmpresa, const QString& strTelefono, const QString& strDomicilio,
                              const QString& strContacto);
    void addRefOtros(const QString& strEmpresa, const QString& strActividad, const QString& strTelefono,
                     const QString& strDomicilio, const QString& strContacto);
    void addAutorizacion(const QString& strNombre, const QString& strDomicilio, const QString& strDNI,
                         const QString& strFirma);
    void addFormaPago(int intId, const QString& strNombre);

    void updateContacto(int IndexId, const QString& strNombre, const QString& strCargo, const QString& strTelefono,
                        const QString& strMail, int intEnviaMail, const QString& strFecNac);
    void udpRefBancaria(int intIndexId, int intBancoId, const QString& strbanco, const QString& strSuc,
                        const QString& strNroCta, const QString& strTelefono, const QString& strDomicilio,
                        double dblDesc, int CiudadId);
    void udtRefMaterialesElec(int IndexId, const QString& strEmpresa, const QString& strTelefono,
                              const QString& strDomicilio, const QString& strContacto);
    void updRefOtros(int IndexId, const QString& strEmpresa, const QString& strActividad, const QString& strTelefono,
                     const QString& strDomicilio, const QString& strContacto);
    void updAutorizacion(int IndexId, const QString& strNombre, const QString& strDomicilio, const QString& strDNI,
                         const QString& strFirma);

    // Each removes its table's current row.
    void deleteContacto();
    void deleteCargoFijo();
    void deleteRefBancaria();
    void deleteRefProvMatElectricos();
    void deleteRefOtrosProv();
    void deleteAutorizado();
    void deleteFormaPago();

    bool getExistCargoById(int intId);
    // True when no payment condition of the table has the id (it may be added).
    bool chekFormaPagoExiste(int intId) const;

    // The seven texts, in the order the stores build them (payment conditions first).
    QString ContactosXML() const;
    QString CargoXML() const;
    QString RefBancariasXML() const;
    QString RefMatElectricosXML() const;
    QString RefOtrosRubrosXML() const;
    QString AutorizadosXML() const;
    QString FormaPagoXML() const;

    // --- Storing. Both return the server's result code after showing the message of a failure.
    int addCliente(const ClienteDatos& d);
    int updateCliente(int intClienteId, const ClienteDatos& d, int intAutoriza = 0, const QString& strMotivoAutoriza = {});

    // Loads a stored customer into the entry form's controls (found by their names) and the
    // sub-record tables; returns the customer's city id. False when no such customer exists.
    bool setFormToEdit(int intClienteId, QWidget* form, int& ciudadId);

    bool chekClienteExisteNombre(int id, const QString& nombre);
    bool chekClienteExisteNroDoc(int id, const QString& nroDoc);
    int getNotaPedidoByClienteId(int id);
    int getFacturaByClienteId(int id);
    int getRemitoByClienteId(int id);
    // Deletes the customer; returns 1, -2 when a document or record uses it, -20 without the right.
    int Delete(int id);
    int validarTipoClienteTipoDoc(int condIvaId);

    // --- Zones and customer types.
    void addZona(const QString& nombre);
    void setZonaToEdit(int id, QLineEdit* txt);
    void updateZona(int id, const QString& nombre);
    int chekZonaToDelete(int id);
    void deleteZona(int id);
    void addTipoCliente(const QString& nombre);
    void setTipoClienteToEdit(int id, QLineEdit* txt);
    void updateTipoCliente(int id, const QString& nombre);
    int chekTipoToDelete(int id);
    void deleteTipoCliente(int id);

    // --- Salesmen and carriers: the fields in the dialogs' order.
    struct Tercero {
        QString nombre, representa, direccion, localidad, cp, telefono1, telefono2;
        int provincia = 0;
        QString observacion, mail;
        int condIva = 0; // carriers only
        QString cuit;    // carriers only
    };
    void addVendedor(const Tercero& t);
    void updateVendedor(int id, const Tercero& t);
    // Fills t from the stored salesman; false when there is none. Null columns leave t's fields.
    bool setVendedorToEdit(int id, Tercero& t);
    int chekVendedoresToDelete(int id);
    void deleteVendedor(int id);
    int addTransporte(const Tercero& t);
    void updateTransporte(int id, const Tercero& t);
    bool setTransporteToEdit(int id, Tercero& t);
    int chekTransporteToDelete(int id);
    void deleteTransporte(int id);

private:
    int countOf(const QString& procedure, const QVariantList& args);
    std::unique_ptr<SubRecordTable> m_contactos, m_cargos, m_bancos, m_matElec, m_otros, m_autorizacion, m_formaPago;
};

// The sale conditions of invoices ("Forma de Pago" dialog): add, load, rename, count and delete.
namespace CondicionVenta {
void addFormaPago(const QString& nombre);
void setFormaPagoToEdit(int id, QLineEdit* txt);
void updateFormaPago(int id, const QString& nombre);
int checkFormaPagoDelete(int id);
void deleteFormaPago(int id);
} // namespace CondicionVenta

} // namespace qv
