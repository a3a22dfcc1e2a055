#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QTableView;

namespace qv {

class DocumentGridModel;

// The stockpile object: one per stockpile delivery, return or invoice-delivery window, made
// anew each time the window starts over. It holds the stockpile sale being delivered (or the
// ordinary invoice whose goods leave), the header of a stored note when one is loaded, the line
// table bound to the window's product grid and the package table; it writes the XML texts of
// the delivered and returned lines and stores notes through the server. What remains to deliver
// is always read back from the server (Remitido), never kept here.
//
// Every multi-call action runs in one transaction of the main connection and shows its messages
// only after it ended: a kind-4 delivery (its invoice, the note, the settlement), the deletion of
// a note with the invoice it issued, a delivery against an invoice with the note it replaces.
class clsAppVentasAcopio {
public:
    // Result codes of the stockpile procedures that the windows turn into messages.
    enum : int { NoCancelado = -6, CantidadMayor = -7, SaldoInsuficiente = -8, SinAcopio = -9, ConDevolucion = -10, SinPermiso = -20 };

    clsAppVentasAcopio();
    ~clsAppVentasAcopio();
    clsAppVentasAcopio(const clsAppVentasAcopio&) = delete;
    clsAppVentasAcopio& operator=(const clsAppVentasAcopio&) = delete;

    // --- The loaded note's header and the sale's data.
    int rmvRemitoVentaId = 0;
    int cliClienteId = 0;
    QDate rmvFecha;
    int rmvNroAcopio = 0;
    int rmvTipo = 0;
    QString rmvNota;
    Currency rmvCantidadBultos;
    Currency rmvValor;
    int depDepositoId = 0;
    QString rmvNroFactura;
    QDateTime rmvFechaImpresion; // unset while the note was never printed
    int rmvTransporteId = 0;
    int rmvProveedorId = 0;
    int sucSucursalId = 0;
    QString cliNombre;
    int tpfTipoFacturaId = 0;
    int fvtListaPreciosId = 0;
    QString strAcopio;
    QString strRemito;
    int fvtFacturaVentaId = 0;
    int FacturaGeneradaId = 0;
    int fvtTipoAcopio = 0;
    Currency fvtTotal;
    Currency curRemitidoActual; // the note in hand: the sum of its lines' "Imp. Remito"
    // The IIBB perception the invoice of the last kind-4 delivery stored charged (owed by the customer).
    Currency percepcionFactura;
    Currency curRemitidoTotal;  // delivered before on this sale, without the note in hand

    // --- Grids and tables.
    // The line table in delivery (pDev false) or return (pDev true) layout, bound to grd.
    void IniciaGrillaProductosPrevia(QTableView* grd, bool pDev);
    // The line table of a delivery note against an ordinary invoice, bound to grd.
    void IniciaGrillaProductosRemitoFactura(QTableView* grd);
    // The package table (caption "DETALLE"), with its delete button column "E".
    void IniciaGrillaDetalleRemito(QTableView* grd);
    RecordsetPtr rsProductos;
    RecordsetPtr rsDetalleRemito;
    DocumentGridModel* productosModel() const { return m_productos; }
    DocumentGridModel* detalleModel() const { return m_detalle; }
    // Shows the tables again in their grids after a change made outside them.
    void refrescar();

    // --- Loading a stockpile sale and a stored note.
    bool validarPagoAcopio(int FacturaId);
    void setRemitoAcopio(int FacturaId);
    void setRemitoAcopioEditar(int RemitoId);
    Currency getRemitidoAnterior(int pAcoId);
    int getFacturaVentaByRemitoId(int RemitoId);
    void load(int pRemitoId, bool pLoadRenglon);

    // --- Lines.
    void addRenglon(int pProdId, int pRengFacId, const QString& pCod, const QString& pCodigoProveedor,
                    const QString& pNombre, Currency pPrecioUnitario, Currency pDto, Currency pPrecioSinIva,
                    Currency pCantidad, Currency pSUBTOTAL, Currency pTotal, Currency pRemitidos, Currency pRemito);
    void addRenglonAcopio(int pProdId, int pRengFacId, const QString& pCod, const QString& pCodigoProveedor,
                          const QString& pNombre, Currency pPrecioUnitario, Currency pDto, Currency pPrecioSinIva,
                          Currency pCantidad, Currency pSUBTOTAL, Currency pRemitidos, Currency pRemito);
    // Sets the quantity of a line in the column "Remito" (delivery) or "Devolución" (return) and
    // keeps its "Imp. Remito" and curRemitidoActual in step. Returns the line's new amount.
    Currency setCantidadRenglon(int row, const QString& campo, Currency cantidad);
    void movenext();
    int getProductosCount() const;
    int getProductosDevolucionCount() const;

    // --- Prices.
    Currency getPrecioCostoProducto(int inttipodoc, int intProId, Currency precio);
    Currency getPrecioConImpProducto(int inttipodoc, int intProId, Currency& precio);

    // --- Package lines.
    void addDescripRemito(double dblCantEmpaque, const QString& strDescripEmpaque, int intEmpaqueId, int intUnidadId,
                          double dblCantUnidad, const QString& strDescripUnidad);
    void deleteDescrip();

    // --- XML texts.
    QString getRemittedLinesXml() const;     // RemittedLinesXml of the lines with a Remito
    QString getReturnLinesXml() const;       // ReturnLinesXml of the lines with a Devolución
    QString getRengDescpXML() const;         // PackageLinesXml
    QString getRenglonesRemitosXML(int RemId);
    QString getRengFacturaToDeleteXML(int intFacID);

    // --- Storing. Each returns the procedure's result (the note's id when positive) and shows
    // the refusal's message itself unless said otherwise; a database error is shown too and
    // answers 0. prmvValor comes back as the issued invoice's total for a kind-4 delivery.
    int addRemitoAcopio(int pcliClienteId, int prmvTipo, const QString& prmvNota, Currency prmvCantidadBultos,
                        Currency& prmvValor, int pdepDepositoId, int prmvTransporteId, int prmvProveedorId,
                        int ptpfTipoFacturaId, int pfvtFacturaVentaId, int pfvtTipoAcopio, int pcloCatalogoId,
                        int intVendedorId);
    int updRemitoAcopio(int pcliClienteId, int prmvTipo, const QString& prmvNota, Currency prmvCantidadBultos,
                        Currency prmvValor, int pdepDepositoId, int prmvTransporteId, int prmvProveedorId,
                        int ptpfTipoFacturaId, int pfvtFacturaVentaId);
    int addRemitoDevolucionAcopio(const QString& strNota, int TipoID, int DepositoId, const QString& NroRem,
                                  int ClienteID, int motMotivoOtrosRemitoId, int pfvtFacturaVentaId);
    Currency getQttyStockRemitido(int pAcopioId, int pProdId);

    // --- Delivery note against an ordinary invoice.
    void setRemitoFactura(int FacturaId);
    int addRemitoFactura(int pcliClienteId, int prmvTipo, const QString& prmvNota, Currency prmvCantidadBultos,
                         Currency prmvValor, int pdepDepositoId, int prmvTransporteId, int prmvProveedorId,
                         int ptpfTipoFacturaId, int pfvtFacturaVentaId);

    // --- Deletion of a stored stockpile note.
    QString checkFacturaImpresaById(int intFacID);
    int deleteRemito(int intRemitoId, int FacturaGeneradaId);
    int deleteFactura(int intFacturaId);

    // The message of a stockpile procedure's refusal; empty for codes that have none here.
    static QString mensaje(int code);

private:
    DocumentGridModel* m_productos = nullptr;
    DocumentGridModel* m_detalle = nullptr;
    // Runs a multi-call action as one transaction; a database error is shown after it and
    // answers 0. work returns the action's result; a result <= 0 rolls back.
    int enTransaccion(const std::function<int()>& work);
    int llamarRemito(const QString& procedure, int pcliClienteId, int prmvTipo, const QString& prmvNota,
                     Currency prmvCantidadBultos, Currency prmvValor, int pdepDepositoId, int prmvTransporteId,
                     int prmvProveedorId, const QString& lineas, const QString& bultos, int ptpfTipoFacturaId,
                     int pfvtFacturaVentaId, int pfvtFacturaAcoVentaId, bool conGenerada);
    int emitirFacturaAcopio(int pcliClienteId, int ptpfTipoFacturaId, int pdepDepositoId, int prmvTransporteId,
                            int pcloCatalogoId, int intVendedorId, Currency& total);
};

} // namespace qv
