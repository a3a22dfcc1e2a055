#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;

namespace qv {

// A supplier's credit note being entered or read back: its lines (goods returned against one of
// the supplier's invoices, or concepts), the taxes per VAT rate of its document type, other
// discounts, surcharges and other taxes, with their totals; its XML texts and the procedures that
// store, delete, read and re-date it. Tables are in-memory recordsets whose cursor is the current
// row; every table change is followed by a rebuild of the taxes and then one calcularTotales.
class clsAppComprasNotaDeCredito {
public:
    // Columns of rsProductos.
    enum ColProd { pID, pCodigo, pDescripcion, pPrecioU, pCantidad, pDto1, pDto2, pDto3, pDto4, pDto5, pMasDtos, pPrecio,
                   pSubTotal, pIdRegRemPedido, pIva };
    enum ColImp { iIVA, iBase, iAlicuota, iTotal, iID };

    clsAppComprasNotaDeCredito();

    double dblImpuestos = 0;
    int inttipodoc = 0;
    double dblMonto = 0;
    Currency nccDtoGeneral;
    Currency nccRecargo;
    Currency nccSubTotalConDto;
    // Sub-total of the lines whose product carries none of the type's rates (set by the tax
    // computation; counted in nccSubTotalConDto when the type has rates).
    Currency lineasSinBase;
    Currency nccOtrosImpuestos;
    Currency nccTotal;
    int tpfTipoFacturaId = 0;
    QString proNombre;
    QString tptLetra;
    QString nccNroFactura;
    QDate nccFecha;
    QDate nccFechaLibroIva;

    RecordsetPtr rsNotaCredito;
    RecordsetPtr rsProductos;
    RecordsetPtr rsImpuestos;
    RecordsetPtr rsOtrosImpuestos;
    RecordsetPtr rsOtrosDtos;
    RecordsetPtr rsOtrosRecargos;

    // Decimals of the amount format ("CANT_DECIMALES"), read when the object is made.
    int decimales = 2;

    // --- Tables (a grid, when given, is bound to the new table).
    void IniciaGrillaProductos(QTableView* grd = nullptr);
    void IniciaGrillaImpuestos(QTableView* grd = nullptr);
    void IniciaGrillaOtrosImpuestos(QTableView* grd = nullptr);
    void IniciaGrillaOtrosDescuentos(QTableView* grd = nullptr);
    void IniciaGrillaOtrosRecargos(QTableView* grd = nullptr);
    int getQttyProd() const;
    int getQttyRows() const;
    bool getExistProducById(int id);
    void setGrillaImpuestosFactura(int tipoDocId);

    // --- Lines and adjustments.
    void addProducto(int prodId, const QString& codigo, const QString& descripcion, Currency precioU, Currency cantidad,
                     Currency dto1, Currency dto2, Currency dto3, Currency dto4, Currency dto5, const QString& masDtos,
                     Currency precio, int idRengFactura, int ivaId);
    // Appends a stored goods line of a note (its credit-note line id) for changing it: the invoice
    // line it credits in ID and idRegRemPedido, "name - invoiced quantity", the credited quantity.
    void addProductoEditar(int rengNotaId, double cantidad);
    void delProducto();
    void addOtrosDescuentos(const QString& motivo, Currency descuento);
    void delOtrosDescuentos();
    void addOtrosRecargos(const QString& motivo, Currency recargo, const QString& iva, int idIva);
    void delOtrosRecargos();
    void addOtrosImpuestos(const QString& impuesto, Currency importe);
    void delOtrosImpuestos();

    // --- Taxes and totals.
    void calcularImpuestos();
    void calcularImpuestosOtros();
    void calcularTotales();
    static QStringList explodeDescuentos(const QString& texto);

    // --- Texts of a new note.
    QString lineasXml() const;
    QString vinculosFacturaXml() const;
    QString descuentosXml() const;
    QString recargosXml() const;
    QString getRengXMLImpuestos() const;
    QString otrosImpuestosXml() const;
    // The credited quantities of the lines for a change of a stored note ("RengID", "CantNC").
    QString getRengXML() const;
    // The ticked payment discounts: (row key "PA-<id>", "Importe" text).
    static QString pagosDescuentosXml(const QList<QPair<QString, QString>>& ticked);

    // --- Storage. addNotaCredito answers the new id, or a negative code whose message it shows.
    int addNotaCredito(int proveedorId, const QDate& fechaLibroIva, int tipoFactura, const QString& nro, const QDate& fecha,
                       Currency bonif, Currency subTotal, Currency dtoProveedor, Currency dtoOtros, Currency subTotalConDto,
                       Currency iva, Currency otrosImpuestos, Currency noGrabado, Currency retIva, Currency retIBrutos,
                       Currency recargos, Currency total, const QString& observacion, Currency sobreTasa, Currency iBrutos,
                       int motivoId, int premioId, const QString& pagosDescuentosXml);
    // 1 deleted; -1 (shown) a payment uses it; 0 no such note.
    int Delete(int id);
    void load(int id);
    // Changes a stored note: the note's id, or an empty answer after a refusal (its message shown).
    // For a motive that shows the invoice the amount becomes dblMonto and the lines and taxes go
    // from the tables; otherwise the selected taxes of lst are charged on the discounted amount.
    QVariant updateNotaCredito(int id, const QDate& fecha, int proveedorId, const QString& nroDoc, const QDate& fechaIva, int motivoId,
                               const QString& concepto, int cancelada, double noGrabado, double retIva, double retIBrutos,
                               double& monto, double dtoPorcentaje, QListWidget* lst);
    // The stored goods lines of a note into rsProductos (addProductoEditar for each).
    void setNotaDeCredito(int id);
    // Annuls a note; the server refuses with an error one that a payment uses.
    void anular(int id);
    // The search table (rsNotaCredito) refilled with the supplier's notes of the date range that the
    // action mode applies to (2 or 5 modify or annul, 3 delete, 4 print).
    void setGrillaBuscar(int proveedorId, const QDate& desde, const QDate& hasta, int vAccion);
    // 1 stored, or a negative code whose message it shows.
    int setFechas(int id, const QDate& fechaLibroIva, const QDate& fecha, const QString& nro);
    Currency getCantidadDisponibleByRengFactId(int rengFacturaId);
    int getTipoNotaCredito(int motivoId);
    bool getTipoMotivo(int motivoId);
    // Fills the line entry's boxes from one purchase invoice line (Error when the line is unknown).
    void setRenglonNotaCredito(int rengFacturaId, QLineEdit* cod, QLineEdit* codPrv, QLineEdit* precio, QLineEdit* dto1, QLineEdit* dto2,
                               QLineEdit* dto3, QLineEdit* dto4, QLineEdit* dto5, QLineEdit* masDtos, QLineEdit* precioU, QLineEdit* cant,
                               QLineEdit* total, int& prodId);
    // Selects in the list the taxes stored with a note and sums them into dblImpuestos.
    void setCalcularImpuesto(QListWidget* lst, int notaId);
    // The two pick lists: payment discounts (ticked rows, keys "PA-<id>") and awards ("PRE-<id>").
    static void IniciaListaPagosOtrosDescuentos(QTreeWidget* lst);
    static void serListaPagosOtrosDescuentos(QTreeWidget* lst, int proveedorId, int tipoDocId);
    static void IniciaListaPremios(QTreeWidget* lst);
    static void serListaListaPremios(QTreeWidget* lst, int proveedorId);
    // The message of a refused change of a stored note.
    static QString mensajeUpdate(int codigo);
    // The message of a negative answer of a save ("" for none).
    static QString mensajeError(int codigo);
    // Why a stored note is not opened for modifying: no save stores a changed note.
    static QString mensajeModificarNoDisponible();

private:
    double redondeoFormato(double v) const;
};

} // namespace qv
