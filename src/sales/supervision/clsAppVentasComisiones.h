#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>

class QComboBox;
class QLineEdit;
class QTableView;
class QTreeWidget;

namespace qv {

class CobrosGridModel;

// Commissions: the salesman settlements (collected document lines that still owe commission, paid
// in one settlement) and the customer settlements (the commission of the documents issued to a
// customer, paid out of a cash box). On the salesman side the object holds one in-memory table at
// a time (the lines of a settlement, or the list of stored settlements) bound to the window's grid;
// on the customer side it fills the window's list and keeps the totals of the last load.
//
// Saves and deletes answer the server's code: the new id, or a negative code (-1 missing data,
// -2 a payment above what is owed, -3 a document that is not the customer's or the salesman's or
// was settled already, -16 a cash box that is not the user's, -20 no right, -21 the box lacks the
// money); mensajeError gives the message a window shows for it.
class clsAppVentasComisiones {
public:
    clsAppVentasComisiones();
    ~clsAppVentasComisiones();

    // --- Salesman side ---------------------------------------------------------------------------
    // Columns of the settlement lines, in grid order.
    static const QStringList& columnasComisiones();
    void IniciaGrillaComisiones(QTableView* grid);
    void setGrillaComisiones(int vendedorId);
    // Stores a settlement of every row; the new settlement's number or a negative code.
    int addComision(const QDate& fecha, int vendedorId);
    int getQttyRows() const;
    // What a settlement pays: the salesman's lines' "Pago", the customer list's ticked commissions.
    Currency totalPagos() const;
    static Currency totalMarcado(const QTreeWidget* lst);
    void setFormToEdit(int comisionId, QComboBox* cboVendedor, QLineEdit* txtDate);
    void setFormToDelete(int comisionId, QComboBox* cboVendedor, QLineEdit* txtDate, QTableView* grid);
    // "deleteComision": 1, or a negative code.
    int Delete(int comisionId);
    void IniciaGrillaBuscar(QTableView* grid);
    void setGrillaBuscar(int vendedorId, const QDate& desde, const QDate& hasta, int accion);

    // The text of the rows: CobroID, Comision (the payment) and Tipo of every row.
    QString CommissionLinesXml() const;
    RecordsetPtr tabla() const { return m_rs; }
    CobrosGridModel* modelo() const { return m_model; }

    // A payment typed into a line: what the cell keeps. Not a number: the owed commission; an
    // absolute value above the owed one: the owed commission (*supera set); otherwise the typed
    // value, with its sign turned on a credit-note line.
    static Currency pagoEditado(const QString& tipeado, Currency verifica, bool notaCredito, bool* supera);
    // Applies an edit of the "Pago" cell of a row; answers whether the message must be shown.
    bool editarPago(int row, const QString& tipeado);

    // --- Customer side ---------------------------------------------------------------------------
    Currency curTotalCobro;
    Currency curTotalCom;

    void IniciaListComisionClientes(QTreeWidget* lst);
    void setListComisionCliente(QTreeWidget* lst, int clienteId, const QDate& desde, const QDate& hasta);
    void setFacturasComision(int clienteId, const QDate& desde, const QDate& hasta);
    void setComisionListaMinima(int facturaId, int listaId);
    void setComisionDeLista(int facturaId, int listaId);
    int addComisionCliente(int clienteId, int centroId, int cajaId, const QString& nota, QTreeWidget* lst);
    static QString CustomerCommissionLinesXml(const QTreeWidget* lst);
    // "Importe" and "Comisión" of a listed document: the subtotal rounded to two decimals and the
    // subtotal times the rate over 100 rounded to two decimals, both with the sign turned on a
    // credit note.
    static void importeComision(Currency subtotal, Currency tasa, bool notaCredito, Currency* importe, Currency* comision);

    void IniciaListComisionClientesBuscar(QTreeWidget* lst);
    void setListComisionClienteBuscar(QTreeWidget* lst, int clienteId, const QDate& desde, const QDate& hasta);
    void setFormComisionClienteToDelete(int comisionId, QLineEdit* txtCliente, QTreeWidget* lst, QComboBox* cboCaja,
                                        QComboBox* cboCentro);
    int delComisionCliente(int comisionId, int cajaId, int centroId);

    static QString mensajeError(int codigo);
    // An amount as the server's texts take it: a point, no thousands separator, no trailing zeros.
    static QString numeroPlano(Currency v);
    // An amount as the list shows it: the plain number with a decimal comma.
    static QString numeroLista(Currency v);

private:
    void appendLinea(const Recordset& rs, bool almacenado);
    void nuevaTabla(const QStringList& columnas);

    RecordsetPtr m_rs;
    CobrosGridModel* m_model = nullptr;
    bool m_soloLectura = false;
};

} // namespace qv
