#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/DocumentGridModel.h"

class QTableView;
class QTreeWidget;

namespace qv {

// The purchase invoice business object: one per window. It holds the invoice being entered as
// in-memory tables that the entry window binds to its grids (lines, taxes per rate, supplier
// discounts, other discounts, surcharges, other taxes), keeps the lines subtotal and the totals,
// writes the XML lists "addCompraFactura" reads, and calls the procedures that store, delete,
// load, re-date and search purchase invoices. Grids are optional (nullptr): the object works
// without windows.
//
// The line table's invoiced-quantity column is named after the invoice letter (strLetraDefault).
// Storing members return the server's answer: an id (1 or more) or a negative code
// (messageForCode gives its Spanish text); a failure is never reported as success.
class clsAppComprasFacturas {
public:
    // An amount as the invoice shows it in its boxes and lists: grouped, with two decimals, and
    // with the third and fourth when it has them (boxes and lists are read back, so nothing of
    // the amount is rounded away).
    static QString importeTexto(Currency c);
    clsAppComprasFacturas();
    ~clsAppComprasFacturas();
    clsAppComprasFacturas(const clsAppComprasFacturas&) = delete;
    clsAppComprasFacturas& operator=(const clsAppComprasFacturas&) = delete;

    // --- Public state ----------------------------------------------------------------------------
    RecordsetPtr rsProductos, rsImpuestos, rsProveDtos, rsOtrosDtos, rsOtrosRecargos, rsOtrosImpuestos;
    double dblMonto = 0;
    double dblImpuestos = 0;
    QString strLetraDefault;
    Currency fcoDtoProveedor, fcoDtoGeneral, fcoSubTotalConDto, fcoRecargo, fcoOtrosImpuestos, fcoTotal;
    // Short load (load).
    QString proNombre, tptLetra, fcoNro;
    QDate fcoFecha, fcoFechaLibroIva;

    // --- Lines -----------------------------------------------------------------------------------
    void IniciaGrillaProductosInical(QTableView* grd);
    void IniciaGrillaProductos(QTableView* grd, int intPrv, const QString& strtipo);
    void addProducto(int prodId, const QString& ProducCod, const QString& ProducDesc, Currency ProducPrecioU,
                     Currency cantidad, Currency dto1, Currency dto2, Currency dto3, Currency dto4, Currency dto5,
                     const QString& MasDtos, Currency ProducPrecioUConDto, int intRengloRemId, Currency bonif = {},
                     Currency subtotal = {}, const QVariant& pCodProveedor = {});
    // Changes the line whose row key is bookMark; a key that names no line changes nothing.
    void updateRenglon(int prodId, const QString& ProducCod, const QString& ProducDesc, Currency ProducPrecioU,
                       Currency cantidad, Currency dto1, Currency dto2, Currency dto3, Currency dto4, Currency dto5,
                       const QString& MasDtos, Currency ProducPrecioUConDto, int intRengloRemId, Currency bonif,
                       Currency subtotal, int bookMark);
    void delProducto();
    void movenext();
    int getProductosCount() const;
    static QStringList explodeDescuentos(const QString& text);
    // The grid model of the lines (nullptr before the first set-up).
    DocumentGridModel* lineModel() const { return m_lineModel.data(); }
    // Row of the table whose "Bookmark" is key; -1 when none.
    int rowOfBookmark(int key) const;

    // --- Discounts, surcharges and other taxes ---------------------------------------------------
    void IniciaRsDtosProveedor();
    void IniciaGrillaOtrosDescuentos(QTableView* grd);
    void IniciaGrillaOtrosRecargos(QTableView* grd);
    void IniciaGrillaOtrosImpuestos(QTableView* grd);
    void addProveeDescuentos(int pIntID, Currency pDto);
    void delProveeDescuentos(int pIntID);
    void addOtrosDescuentos(const QString& strdesc, Currency dblDto);
    void delOtrosDescuentos();
    void addOtrosRecargos(const QString& strdesc, Currency dblDto, const QString& strIva, int intIva);
    void delOtrosRecargos();
    void addOtrosImpuestos(const QString& strdesc, Currency dblDto);
    void delOtrosImpuestos();
    DocumentGridModel* otrosModel() const { return m_otrosModel.data(); }
    DocumentGridModel* recargosModel() const { return m_recModel.data(); }
    DocumentGridModel* otrosImpuestosModel() const { return m_oiModel.data(); }

    // --- Taxes per rate and totals ---------------------------------------------------------------
    void IniciaGrillaImpuestos(QTableView* grd);
    void setGrillaImpuestosFactura(int intTipoFacId);
    void calcularImpuestos();
    void calcularTotales();
    void recalculaImpuesto();
    void setImpuestos(int intFacturaId);
    DocumentGridModel* impuestosModel() const { return m_impModel.data(); }
    // Surcharges that count in no base: without a rate, or naming a rate the type lacks.
    Currency recargosSinBase() const;
    // Subtotals of lines whose product carries none of the type's rates (they join no base).
    Currency lineasSinBase() const { return m_lineasSinBase; }

    // --- XML texts and storage ------------------------------------------------------------------
    QString getRenglonesXML() const;          // PurchaseInvoiceLinesXml
    QString getRenglonesRemitoXML() const;    // InvoiceReceiptLinesXml
    QString getDtoProvXML() const;
    QString getDtoOtrosXML() const;
    QString getRecargosXML() const;
    QString getOtrosImpuestosXML() const;
    QString getRengXMLImpuestos() const;
    // One instalment per row of lst (due date in column 1, amount text in column 2).
    QString getXMLCuotas(const QTreeWidget* lst) const;
    int checkProductosQttyGuardar(const QString& strtipo) const;
    int checkProductosGuardar(const QString& strtipo) const;
    int addFactura(int intProveeid, const QDate& fcoFechaLibroIva, int fcoOrigen, int tipoFactura,
                   const QString& fcoNroFactura, const QDate& fcoFecha, Currency fcoDto, Currency fcoSubTotal,
                   Currency fcoDtoProvee, Currency fcoDtoOtros, Currency fcoSubTotalConDto, Currency fcoImpuestos,
                   Currency fcoOtrosImpuestos, Currency fcoNoGravado, Currency fcoRetIVA, Currency fcoRetIBrutos,
                   Currency fcoRecargos, Currency fcoTotal, const QString& fcoObservacion, const QTreeWidget* lstcuotas,
                   Currency fcoSobreTasa, Currency fcoIBrutos, int intTipoFac);
    QString getRenglonFacturaXML(int intFacturaId) const;
    // Shows the refusal of -1 and -2; returns the server's answer.
    int deleteFactura(int intFacturaId);
    static QString messageForCode(int code);
    // A stored invoice is corrected by deleting it and entering it again: there is no edit save.
    static QString mensajeModificarNoDisponible();

    // --- Due dates ------------------------------------------------------------------------------
    static QDate fechaVencimiento(const QDate& fechaFactura, int dias);
    void setListVtoFacturas(Currency dblTotal, QTreeWidget* lst, const QDate& pfechaFactura, int intDiasVto) const;

    // --- Header and actions on a stored invoice -------------------------------------------------
    QString checkComprasNroFacturaByFac(const QString& strFacNro, int intProvId, int intTipoDoc) const;
    QString checkFacturaCobro(int id) const;
    bool validarEdicion(int id) const;
    void load(int id);
    // The server's answer: the id, or -2 number in use, -4 VAT-book month too early, -20 no right.
    int setFechasFacturas(int id, const QDate& libroIva, const QDate& fecha, const QString& nro);
    void setFactura(int id);

    // --- Searches -------------------------------------------------------------------------------
    void IniciaListaFacturaCompra(QTreeWidget* lst) const;
    void setGrillaBuscarUltimos(int prov, int cant, int vAccion, int suc, QTreeWidget* lst) const;
    void setGrillaBuscarPorUsuario(int prov, const QString& user, int vAccion, int suc, QTreeWidget* lst) const;
    void setGrillaBuscarPorProducto(int prov, int prod, int vAccion, int suc, QTreeWidget* lst) const;
    void setGrillaBuscarPorNro(int prov, const QString& nro, int vAccion, int suc, QTreeWidget* lst) const;
    void setGrillaBuscarPorFecha(int prov, const QDate& desde, const QDate& hasta, int porIngreso, int vAccion,
                                 int suc, QTreeWidget* lst) const;

private:
    int col(const QString& name) const;
    void fillList(const QString& proc, const QVariantList& args, QTreeWidget* lst, bool numbered) const;
    const QVector<int>& impuestosDe(int prodId);

    QPointer<DocumentGridModel> m_lineModel, m_impModel, m_otrosModel, m_recModel, m_oiModel;
    int m_nextBookmark = 1;
    Currency m_lineasSinBase;
    QHash<int, QVector<int>> m_prodImp;   // each product's taxes, read once per invoice
    QHash<int, Currency> m_alicuotas;     // rate of each tax of the type
};

} // namespace qv
