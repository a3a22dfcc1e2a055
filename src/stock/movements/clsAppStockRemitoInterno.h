#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QTableView;
class QTreeWidget;

namespace qv {

class DocumentGridModel;

// An internal delivery note (goods from a warehouse of the firm to another, listed and printed
// as "REI-" and its id) while it is composed, changed or received: its lines in rsProductos,
// bound to the window's grid, the stock figures the entry window shows, and the calls that
// store, change, load, delete, receive and discard a note. The server checks and answers: the
// object hands every result back as it comes, and mensaje gives the Spanish text of a refusal.
//
// Lines of a note being composed: "ID" (product), "Codigo", "Descripcion", "Cant.",
// "IDRengPedId" (the switchboard request line the line delivers, 0 for none) and "CantPedido"
// (what was pending on it). A reception lays the table out again: "ID" (the note's line),
// "Codigo", "Descripcion", "Cant.", "Disponible", "Recibido".
class clsAppStockRemitoInterno {
public:
    clsAppStockRemitoInterno();
    ~clsAppStockRemitoInterno();
    clsAppStockRemitoInterno(const clsAppStockRemitoInterno&) = delete;
    clsAppStockRemitoInterno& operator=(const clsAppStockRemitoInterno&) = delete;

    RecordsetPtr rsProductos;
    DocumentGridModel* linesModel() const { return m_lines; }

    // True when a line holds the product (and, when reqLineId is given, delivers that request
    // line); that line is then the current one.
    bool getExistProducById(int productId, int reqLineId = -1);
    void deleteProducto();
    void IniciaGrillaProductos(QTableView* grid);
    // Adds to the line of the same product and request line, or appends one; the line's request
    // line and pending quantity become the given ones. Lines of different request lines stay
    // apart, so each request line gets its own delivery.
    void addProducto(int productId, const QString& code, const QString& description, double quantity, int requestLineId,
                     Currency pendingQuantity);
    // Stores a new note dated today ("addStockRemitoInterno"): the note's id or the server's code.
    int addRemito(int originWarehouseId, int destinationWarehouseId, const QString& note, int entryFlag, int stockRequestId);
    // Stores the changed lines and remark ("updateStockRemitoInterno"): the note's id or the code.
    int updRemito(int noteId, const QString& note);
    double getExistenciaStock(int warehouseId, int productId);
    double getExistenciaStockTotal(int productId);
    int getProductosCount() const;
    // Loads a stored note into the entry window; false when the server does not know it.
    bool setFormToEdit(int noteId, QComboBox* originCombo, QComboBox* destinationCombo, QLineEdit* dateBox,
                       QLineEdit* noteBox);
    void setRengRemRecepcion(int noteId);
    void setRengRemToEdit(int noteId);
    // Deletes a stored note ("deleteStockRemitoInterno"): the note's id or the server's code.
    int deleteRemito(int noteId);
    void IniciaListaRemitos(QTreeWidget* listView);
    void setGrillaBuscar(int warehouseId, const QDate& fromDate, const QDate& toDate, int actionMode, QTreeWidget* listView);
    int getQttyProducRows() const;
    void IniciaGrillaProductosRecepcion(QTableView* grid);
    int addRemitoRecepcion(int noteId, const QString& note, int reject);
    QVariant descartarRemitoInterno(int noteId, const QString& note);
    void limpiarPedidoStock();
    void setPedidoStock(int stockRequestId);
    int getTablerosPedidosQttyPendiente(int warehouseId);

    // The lines texts: InternalNoteLinesXml (intId, dblCant, IDRengPedId, CantPedido), its short
    // form (intId, dblCant), the change's (intId, dblCant and each line's own request line, so
    // that two request lines of one product stay apart) and the reception's (intId from the note
    // line, dblCant from Recibido).
    QString lineasXml();
    QString lineasCortasXml();
    QString lineasEdicionXml();
    QString recepcionXml();

    // The Spanish text of a refusal (a result of 0 or less).
    static QString mensaje(int codigo);

private:
    DocumentGridModel* m_lines = nullptr;
    bool m_recepcion = false;
};

} // namespace qv
