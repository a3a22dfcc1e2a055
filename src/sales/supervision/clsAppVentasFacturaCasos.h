#pragma once
#include "sales/invoices/clsAppVentasFactura.h"

#include <QString>

class QLineEdit;
class QTreeWidget;

namespace qv {

// The invoice object with its overdue-debt case operations: the three list layouts, the overdue
// documents of a customer or a salesman, and a case's creation, header, documents, messages and
// closing. Each runs its own call; none touches the invoice state. Kept beside the invoice
// header so that the many files that include it are not rebuilt for the supervision windows.
class clsAppVentasFacturaCasos : public clsAppVentasFactura {
public:
    void IniciaListSolicitarDeudaVencida(QTreeWidget* lst);
    void IniciaListDeudaVencida(QTreeWidget* lst);
    void IniciaListDeudaMensajes(QTreeWidget* lst);
    void CargarFacturasAdeudadas(QTreeWidget* lst, int intdias, int CliID);
    void CargarFacturasAdeudadasByVend(QTreeWidget* lst, int intdias, int vendid);
    // The ticked rows as <ROOT><File IntID=".." Tipo=".."/>...</ROOT>, in list order.
    static QString DebtCaseDocumentsXml(const QTreeWidget* lsview);
    // The server's answer: the new case's id, or 0 or below (-20 no right, -3 a document that is
    // not the customer's or owes nothing, -1 bad input).
    int addCaso(const QString& strObserva, int CliID, const QTreeWidget* lsview);
    void setCaso(int CasoID, QLineEdit* txtFecha, QLineEdit* txtImporte, QLineEdit* txtMsj);
    void setCasoDeudasByCasoID(int CasoID, QTreeWidget* lstfactura);
    void setCasoMensajesByCasoID(int CasoID, QTreeWidget* lstmsj);
    // The new message's id; 0 when it was refused, after saying why.
    int addMensaje(int CasoID, const QString& strMsj);
    // Whether the server closed the case (a refusal is shown).
    bool cerrarCaso(int CasoID);
    // "Nombre " + the row's ordinal from 0, three digits at least.
    static QString textoFilaCaso(int ordinal);
};

} // namespace qv
