#pragma once
#include "products/clsAppStockProducto.h"

#include <QString>

class QTreeWidget;

namespace qv {

// The product object with its pending-ordered-products operations: the seven-column list of
// owed order lines (check box in the first column; the line id in the hidden last one), its fills
// by customer, order or product (show-all flag 0/1), and the two writes on the ticked rows.
// Both writes answer the server's result: the lines changed, or below 0 when refused (-20 no
// right). Kept beside the product header so that its many includers are not rebuilt.
class clsAppStockProductoPendientes : public clsAppStockProducto {
public:
    void IniciaListPendientes(QTreeWidget* lst);
    void CargarPendientesByCliID(QTreeWidget* lst, int clienteId, int todos);
    void CargarPendientesByPedID(QTreeWidget* lst, int pedidoId, int todos);
    void CargarPendientesByProdID(QTreeWidget* lst, int productoId, int todos);
    static QString PendingLineReasonsXml(const QTreeWidget* lst, int motivoId);
    static QString PendingLinesToCancelXml(const QTreeWidget* lst);
    int setMotivoProductosPedidosPendientes(QTreeWidget* lst, int motivoId, const QString& motivo);
    int anularRenglonesPedidos(QTreeWidget* lst, int clienteId);
};

} // namespace qv
