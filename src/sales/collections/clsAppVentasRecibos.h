#pragma once
#include <QDate>
#include <QString>

class QTreeWidget;

namespace qv {

// The receipt search's queries: a customer's sales receipts by one criterion, in the list view
// given (keys "RV-" + receipt id). The action mode goes to the server, which lists in delete
// mode only the receipts that can be deleted on their own. Storing, loading and deleting a
// receipt are members of clsAppVentasCobros, whose payment-line engine holds its lines.
class clsAppVentasRecibos {
public:
    void IniciaListaRecibos(QTreeWidget* lst);
    void setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, QTreeWidget* lst);
    void setGrillaBuscarByUser(int intClienteId, const QString& txtUser, QTreeWidget* lst, int vAccion);
    void setGrillaBuscarByNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vAccion, QTreeWidget* lst);
    void setGrillaBuscarByFechaDesdeHasta(int intClienteId, const QDate& desde, const QDate& hasta, int vAccion, QTreeWidget* lst);
};

} // namespace qv
