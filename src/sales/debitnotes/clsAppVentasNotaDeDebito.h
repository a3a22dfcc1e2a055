#pragma once
#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace qv {

class clsAppClientesClientes;

// A sales debit note: one concept line (amount, discount, bonus, commission), the taxes ticked for
// it and the rejected cheques it charges back. The object keeps no tables: it writes the note's
// XML texts and calls the procedures that store, change, delete, annul, issue and find notes.
class clsAppVentasNotaDeDebito {
public:
    clsAppVentasNotaDeDebito();
    ~clsAppVentasNotaDeDebito();

    // --- Public variables (load fills the note's own; the entry form uses the two accumulators).
    std::unique_ptr<clsAppClientesClientes> objCliente;
    double dblMonto = 0;
    double dblImpuestos = 0;
    int inttipodoc = 0;
    double dblImpIvaTotal = 0;
    QDate FechaImpresion;
    double Monto = 0;
    int tpfTipoFacturaId = 0;
    double Bonif = 0;
    double SubTotal = 0;
    double Total = 0;
    QString NroFactura;
    QString tptLetra;
    int rdvCantidad = 0;
    QString ndvConcepto;
    Currency ndvIva;
    int ndvNotaDebitoId = 0;
    int ndvTransAfip = 0;

    // --- The XML texts of a note.
    // DebitNoteLineXml: the line with RengID 0 and CantNC 1; decimal points whatever the locale.
    static QString lineaXml(double monto, double dto, double bonif, double comision);
    // TaxIdsXml ("<File  ImpID=\"1\"  />") and RejectedChequesXml ("<File ChequeId=\"7\"   />").
    static QString impuestosXml(const QList<int>& impuestos);
    static QString chequesXml(const QList<int>& cheques);

    // --- Storing. addNotaDebito: the new id, 0 when the server refused (the code is kept in
    // ultimoCodigo for the caller to show). updateNotaDebito: the output parameter, 0 when null.
    int addNotaDebito(const QDate& dtmFecha, int cliClienteId, int intVendedorId, int intTipoDocId, const QString& XMLCheques,
                      double pndvMonto, double dblComi, double pndvDto, double pndvBonif, Currency pndvSubTotal, Currency pndvIva,
                      Currency pndvTotal, Currency pndvTotalIva, const QString& strdesc, const QString& strImpuesto);
    int updateNotaDebito(int intId, const QDate& dtmFecha, int cliClienteId, int intVendedorId, int intTipoDocId, double dblMonto,
                         double dblComi, double dblDto, double dblBoni, const QString& strdesc, const QString& strImpuesto);
    // The note's reason ("setVentasNotaDebitoMotivo"): 1 stored, 0 or a negative code otherwise.
    int setMotivo(int intId, int motivoId);
    // "delete" of the note: the result when not negative, else 0 after showing the refusal.
    int Delete(int intId);
    int anular(int intFacturaId);
    int ultimoCodigo = 0;  // the last result of addNotaDebito as the server gave it

    // --- The entry form.
    void setFormToEdit(int intNcId, QWidget* cliClienteId, QComboBox* cboMotivo, QComboBox* cboVendedor, QWidget* dtmFecha,
                       QComboBox* intTipoDocId, QWidget* txtBonif, QWidget* dblMonto, QWidget* dblComi, QWidget* dblDto,
                       QWidget* dblBoni, QWidget* strdesc, QWidget* txxSubTotal, QWidget* txtImpuesto, QWidget* TXTTOTAL);
    void setListaImpuestos(int intNcId, QListWidget* lstOtros);
    void IniciaListaFacturas(QTreeWidget* lst);
    void IniciaListaCheques(QTreeWidget* ListView1);

    // --- Issuing.
    // Fills the note's variables, its customer and ivaAfipItems (emptied first); a note that does
    // not exist leaves ndvNotaDebitoId 0.
    void load(int intId);
    QString getVentasGetCaeByNDId(int FactId);   // trimmed, "0" when none
    void setCaeNotaDebito(int intId, const QString& Cae, int intnrodoc, const QString& strfechavto);
    int getTipoNotaDebitoById(int intId);
    bool vericarFacturaExiste(int pFacId);
    // A note the agency authorised, from its FECompConsultar answer: the new id, 0 when nothing
    // was stored (the reason already shown, once).
    int importarFacAfip(int pCliId, const QString& pCbteNro, const QString& pDocXML, int pTipoFac, int pPtoVta);
    // The text of the first element pstrTag of an approved answer; "" otherwise, showing the
    // agency's error or rejection.
    QString getXMLValor(const QString& pXml, const QString& pstrTag);

    // --- Search.
    void setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion, int pFechaCreacion,
                         int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarByUser(int intClienteId, const QString& txtUser, int vAccion, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vAccion, int vSucursal,
                                      QTreeWidget* lst);

    // The refusal message of a save code (the entry form shows it and keeps the note).
    static QString mensajeGuardar(int codigo);

private:
    void llenarLista(QTreeWidget* lst, const QString& procedure, const QVariantList& args);
};

} // namespace qv
