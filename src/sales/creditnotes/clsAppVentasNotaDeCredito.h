#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"
#include "core/RenglonCadena.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QCheckBox;
class QListWidget;
class QTableView;
class QTreeWidget;

namespace qv {

class clsAppClientesClientes;

// One sales credit note in memory: its lines (credited invoice lines, or bare products for a
// note imported from the tax agency), its taxes per rate and its running sums, the texts its
// procedures take, and its storage, loading for the entry window and for issuing, the import
// of a voucher the agency authorised, and the credit-note searches.
//
// Money: currency fields are qv::Currency; the sums kept as double are rounded with roundAmount
// to CANT_DECIMALES exactly where the rules say "rounded". Every line change rebuilds the whole
// tax table and the sums from the lines. A product's taxes are read once per object and cached.
//
// Failures of the server or of a table throw qv::Error to the caller's handler; deleteNotaCredito
// and anular show their own refusals; addNotaCredito and updateNotaCredito return the refusal
// code for the caller to show (mensajeGuardar).
class clsAppVentasNotaDeCredito {
public:
    clsAppVentasNotaDeCredito();
    ~clsAppVentasNotaDeCredito();
    clsAppVentasNotaDeCredito(const clsAppVentasNotaDeCredito&) = delete;
    clsAppVentasNotaDeCredito& operator=(const clsAppVentasNotaDeCredito&) = delete;

    // --- Running sums and the loaded note's header.
    Currency ncvMonto;
    Currency ncvSubTotal;
    Currency ncvCargosFijos;
    double ncvExento = 0;
    double dblImpuestos = 0;
    Currency ncvTotal;
    bool fvtIvaEnFactura = false;

    std::shared_ptr<clsAppClientesClientes> objCliente;
    int ncvNotaCreditoId = 0;
    int tpfTipoFacturaId = 0;
    QString ncvNroFactura;
    int ncvTransAfip = 0;
    QDateTime ncvFechaImpresion;
    QString tptLetra;
    QString ncvNota;
    int fvtFacturaVentaId = 0;   // the invoice the note credits (0 for a concept note)
    int pvtPuntoVentaId = 0;

    // --- In-memory tables ("Productos" and "Impuestos").
    RecordsetPtr rsProductos;
    RecordsetPtr rsImpuestos;
    QStringList dataMembers;

    // Whether `column` of the lines grid is its removal button column "B".
    static bool esColumnaBoton(const QTableView* grd, int column);
    void IniciaGrillaProductos(QTableView* grd);
    void IniciaGrillaImpuestos(QTableView* grd);
    void IniciaGrillaProductosRS();
    void IniciaGrillaImpuestosRS();
    // Shows the tables' current contents again in the grids bound to them.
    void refrescarGrillas();

    // --- Taxes, lines and totals.
    void setGrillaImpuestosFactura(int intTipoFacId);
    void addProducto(int intRengId, double cantFv, Currency precioU, Currency dto, Currency bon, Currency precioDto,
                     Currency precioImp, Currency comision, double cantidad, Currency subTotal, Currency total,
                     int intCliID, int tipoDoc, int motivoId, const QString& motivo);
    void addProductoById(int intProdId, double cantFv, Currency precioU, Currency dto, Currency bon, Currency precioDto,
                         Currency precioImp, Currency comision, double cantidad, Currency subTotal, Currency total,
                         int intCliID, int tipoDoc, int motivoId, const QString& motivo);
    // Removes the current line of rsProductos (its cursor position).
    void delProducto();
    void calcularImpuesto();
    void calculaTotales();

    // --- Lookups and prices.
    Currency getCargoFijoByRengId(int intRengId, Currency base);
    Currency getPrecioConImpProducto(int tipoDoc, int intProdId, Currency& precio);
    // The price without the product's taxes: every rate is undone in turn.
    Currency getPrecioCostoProducto(int tipoDoc, int intProdId, Currency precio);
    bool getIvaEnRenglonByTipoDoc(int tipoDoc);
    // A credited line's figures as the server computes and checks them: the price less the
    // discount and the bonus, with the product's taxes of the note's type, by that type's
    // VAT-per-line flag (RenglonCadena::notaCredito). The entry window's one computation.
    RenglonCadena::Renglon lineaAcreditada(int tipoDoc, int intProdId, Currency cantidad, Currency precio, Currency dto,
                                           Currency bon);
    // One value of the agency's consultation answer; shows the agency's error or rejection.
    static QString getXMLValor(const QString& answer, const QString& tag);

    // --- Texts.
    QString getRengXML(int tipoDoc = 0) const;
    QString getXMLRenglonesImpuestos() const;
    QString getXMLRenglonesToDelete(int intNotaCreditoId);
    // The single line of a concept note.
    QString getRengXMLConcepto(Currency comision, Currency dto, Currency bon) const;
    // The tax rows of a concept note for the ticked tax ids (updates dblImpuestos).
    QString getXMLImpuestosConcepto(const QList<int>& impuestos);
    static QString getTaxIdsXml(const QList<int>& impuestos);
    static QList<int> impuestosTildados(const QListWidget* lst);

    // One tax's amount as an authorised voucher states it (the import's): its row of the taxes
    // table takes it, and the note's tax and total follow.
    void fijarImpuestoAutorizado(int impuestoId, Currency importe);
    // --- Storage. addNotaCredito: the new id, or the procedure's negative code (0 when empty).
    int addNotaCredito(int cliId, int vendedorId, int motivoId, int tipoFacturaId, const QString& concepto,
                       bool pboolTipo, int depositoId, const QString& nota, Currency comision, Currency dto,
                       Currency bon, const QList<int>& impuestos = {});
    int updateNotaCredito(int intNotaCreditoId, const QDate& fecha, int cliId, int vendedorId, int tipoFacturaId,
                          int motivoId, double monto, double comision, double dto, double bon,
                          const QString& concepto, const QString& taxIdsXml);
    // Deletes the note (named so because `delete` is a reserved word in C++).
    int deleteNotaCredito(int intNotaCreditoId);
    int anular(int intNotaCreditoId);
    // The quantity is the one typed, a cable's fraction of a metre included (never cut to a whole).
    short chkRenglonEnNotaCredito(int intRengId, double cantidad);
    short chkNotaCreditoAnuladaByRengID(int intRengId);
    // The fixed message of a saving or updating procedure's negative result code.
    static QString mensajeGuardar(int code);
    // A credited invoice of another letter than the note's (the server's -31, the window's check).
    static constexpr int kNotaCreditoOtraLetra = -31;
    static QString mensajeNotaCreditoOtraLetra(const QString& factura = QString(), const QString& letraNota = QString());
    static QString mensajeEliminar(int code);
    static QString mensajeAnular(int code);

    // --- Loading into the entry window.
    void setFormToEdit(int intNotaCreditoId, QLineEdit* txtCliente, QComboBox* cboVendedor, QComboBox* cboTipoDoc,
                       QLineEdit* txtDate, QLineEdit* txtBoniNC, QWidget* txtConcepto, QCheckBox* chkSinProductos,
                       QLineEdit* txtMonto, QLineEdit* txtCom, QLineEdit* txtBoni, QLineEdit* txtBonifFinal,
                       QWidget* txtDescripcion, QListWidget* lstOtros, QLineEdit* txtSubTotal,
                       QLineEdit* txtImpuestos, QLineEdit* txtCargosFijos, QLineEdit* txtTotal);
    void setNotaDeCredito(int intNotaCreditoId);

    // --- Issuing support.
    void load(int intNotaCreditoId);
    void setCaeNotaCredito(int intNotaCreditoId, const QString& cae, int nro, const QString& fechaVto);
    QVariant getVentasGetCaeByNCId(int intNotaCreditoId);
    bool vericarFacturaExiste(int intNotaCreditoId);
    // The import of a credit note the agency authorised (0 when nothing was stored; the reason
    // already shown).
    static int importarFacAfip(int cliId, const QString& nro, const QString& answer, int tipoFactura, int ptoVtaId);

    // --- Searches (the list's rows are keyed "NP-" + id under Qt::UserRole of column 0).
    void IniciaListaFacturas(QTreeWidget* lst);
    void setGrillaBuscarUltimas(int cliId, int cantidad, int vAccion, int sucursal, QTreeWidget* lst);
    void setGrillaBuscarByUser(int cliId, const QString& usuario, int vAccion, int sucursal, QTreeWidget* lst);
    void setGrillaBuscarNroDesdeHasta(int cliId, int desde, int hasta, int vAccion, int sucursal, QTreeWidget* lst);
    void setGrillaBuscar(int cliId, const QDate& desde, const QDate& hasta, int vAccion, int porCreacion,
                         int sucursal, QTreeWidget* lst);
    int getTipoNotaCreditoById(int intNotaCreditoId);

private:
    void agregarLinea(const Recordset& origen, int rengId, int prodId, const QString& nombre, double cantFv,
                      Currency precioU, Currency dto, Currency bon, Currency precioDto, Currency precioImp,
                      Currency comision, double cantidad, Currency subTotal, Currency total, int motivoId,
                      const QString& motivo, Currency cargos);
    const std::vector<int>& impuestosProducto(int prodId);
    void llenarLista(QTreeWidget* lst, Recordset& rs);

    std::map<int, std::vector<int>> m_impuestosProducto;
    struct Grids;
    std::unique_ptr<Grids> m_grids;
};

} // namespace qv
