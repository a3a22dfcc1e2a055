#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QWidget;

namespace qv {

class DocumentGridModel;

// The sales delivery-note object's notes without an order: outgoing notes that do not come from a
// sales order (stock out-notes, the outgoing part of a stock adjustment), with their product and
// package lines, the delete of a stored delivery note, and the latest notes of a customer or a
// supplier. The sales delivery-note object of the sales module (clsAppVentasRemito) is this
// object with the notes made from sales orders and their invoices; the stock windows and the
// stock adjustment use this part alone.
//
// Each window or object that works on a note makes its own instance; the tables belong to it
// and are replaced by the operation that lays each one out.
class clsAppVentasRemitoOtros {
public:
    clsAppVentasRemitoOtros();
    virtual ~clsAppVentasRemitoOtros();
    clsAppVentasRemitoOtros(const clsAppVentasRemitoOtros&) = delete;
    clsAppVentasRemitoOtros& operator=(const clsAppVentasRemitoOtros&) = delete;

    // --- The product lines and the package lines of the note being entered.
    RecordsetPtr DeliveryLinesTable;
    RecordsetPtr PackageLinesTable;
    // The grid models of the bound tables (null when the table is not bound).
    DocumentGridModel* linesModel() const { return m_lines; }
    DocumentGridModel* packagesModel() const { return m_packages; }

    int getProductosCount() const;

    // --- Package lines.
    void IniciaGrillaDetalleRemito(QTableView* grd);
    void addDescripRemito(double dblCantEmpaque, const QString& strDescripEmpaque, int intEmpaqueId, int intUnidadId = 0,
                          double dblCantUnidad = 0, const QString& strDescripUnidad = QString());
    void deleteDescrip();
    void setGrillaDescripcion(int intId);
    QString getRengDescpXML() const;
    int getQttyRengDesc(int intRemId);

    // --- Outgoing notes without an order. Their lines use a short layout of
    // DeliveryLinesTable: "ID" (product), "Codigo", "Descripcion", "Cant.".
    void IniciaGrillaProductosOtrosRemitos(QTableView* grd);
    // True when a line has that product; the current row is then that line (past the last row
    // otherwise).
    bool getExistProducById(int intProductoId);
    void addProducto(int intProductoId, const QString& strCodigo, const QString& strDescripcion, double dblCantidad);
    void deleteProducto();
    // Stores a new note dated today; with a lines text of its own the caller sends no package
    // lines. Returns what "addVentasOtrosRemitos" answers (the note's id, or its negative code).
    int addOtrosRemitos(int intClienteId, int intMotivo, const QString& strNota, Currency curCantBultos,
                        Currency curValorDeclarado, int intDepositoId, int intTransporteId, int intProveedorId,
                        int intTipoFacturaId, const QString& strRenglonesXML = QString());
    // Shows a stored note in its window: customer or supplier (the customer-or-supplier list
    // carries 1 for a supplier and 2 for a customer), warehouse, reason, carrier, declared value,
    // date, lines and package lines; then disables the header frame. The lines are appended to
    // a table already laid out by IniciaGrillaProductosOtrosRemitos.
    void setFormToEditOtros(int intRemitoId, QLineEdit* txtCliente, QLineEdit* txtProveedor, QLineEdit* txtFecha,
                            QWidget* frame, QLineEdit* txtValorDeclarado, QComboBox* cboDeposito, QComboBox* cboMotivo,
                            QComboBox* cboTransporte, QComboBox* cboCliProv);
    void setGrillaArticulosRemito(int intRemitoId);
    // Stores the edited note from the window's fields, the lines and the package lines; returns
    // "intOutId". A text longer than the procedure takes is refused here (0, nothing sent).
    int updOtrosRemitos(QWidget* frm, int intRemitoId);
    // The lines text of a note without order: <ROOT><File  ProductoID="12" Cant="2.5" />...</ROOT>.
    static QString getRenglonesOtrosRemitosXML(const Recordset& rs);
    // The most each text of "updateVentasOtrosRemitos" may hold.
    static constexpr int kMaxTextoOtrosRemitos = 10000;

    // --- Stored notes.
    int deleteRemito(int intRemitoId, int pNoValidaFactura);
    QString getRenglonesRemitosXML(int intRemitoId);

    // --- The latest notes of a customer or a supplier (the delivery-note search and the stock
    // out-note search). The list's item keys are "NP-<note id>-<invoice type id>".
    void IniciaListaRemitos(QTreeWidget* lst);
    void setGrillaBuscarClienteUltimo(int intClienteId, int intCant, int intMotivo, int intAccion, int intSucursal,
                                      QTreeWidget* lst);
    void setGrillaBuscarProveedorUltimo(int intProveedorId, int intCant, int intMotivo, int intFlag, QTreeWidget* lst);
    // The motive that asks those searches for the stock out-notes of every reason a clerk may
    // give one (0 and 1 ask for the notes of order invoicing, which the sales search shares).
    static constexpr int kMotivoEgresosStock = -2;

protected:
    // Fills a search list with the rows of a latest-notes search ("Estado" only with conEstado).
    static void llenarLista(QTreeWidget* lst, const Recordset& rs, bool conEstado);

    DocumentGridModel* m_lines = nullptr;
    DocumentGridModel* m_packages = nullptr;
};

} // namespace qv
