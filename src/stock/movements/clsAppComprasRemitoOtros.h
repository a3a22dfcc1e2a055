#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

namespace qv {

class DocumentGridModel;

// The incoming-note operations of the purchase delivery-note object: stock in-notes (incoming
// notes without a purchase order). It keeps one lines table while a stock in-note is entered
// (bound to the window's grid), the note list of the stock in-note search, and the header of a
// loaded note; it stores new and edited stock in-notes and deletes any incoming note (stock
// in-notes and goods received). The server does the checks: results are handed back as they
// come; mensajeGuardar and mensajeEliminar give the Spanish text of a refusal. The purchase
// delivery-note object of the purchasing module (clsAppComprasRemito) is this object with the
// goods received against purchase orders; the stock windows and the stock adjustment use this
// part alone.
//
// Each window makes its own instance; a table belongs to the object until the operation that
// lays it out replaces it.
class clsAppComprasRemitoOtros {
public:
    clsAppComprasRemitoOtros();
    virtual ~clsAppComprasRemitoOtros();
    clsAppComprasRemitoOtros(const clsAppComprasRemitoOtros&) = delete;
    clsAppComprasRemitoOtros& operator=(const clsAppComprasRemitoOtros&) = delete;

    // --- Header of a loaded note (load).
    int rmcRemitoCompraId = 0;
    QDate rmcFecha;
    QString rmcNota;
    int rmcTipo = 0;
    int proProveedorId = 0;
    int rmcDepositoId = 0;
    QString rmcNro;
    int cliClienteId = 0;
    Currency rmcValor;
    QDate rmcFechaImgreso;
    int rmcNotaCreditoId = 0;

    // --- Tables: the lines of the note being entered ("ID", "Codigo", "Descripcion",
    // "Cantidad") and the search's note list ("Remito", "ID").
    RecordsetPtr rsProductos;
    RecordsetPtr rsRemitos;
    DocumentGridModel* linesModel() const { return m_lines; }

    // --- Lines of a stock in-note.
    void deleteProducto();
    int getProductosCount() const;
    // Fills the window's boxes from a stored note and appends its lines to the lines table;
    // a note the server does not know leaves the window as it was.
    void setFormToEditOtros(int intRemitoId, QLineEdit* txtCliCod, QLineEdit* txtPrvCod, QLineEdit* txtNomCli,
                            QLineEdit* txtNomPrv, QLineEdit* txtFecha, QLineEdit* strNota, QLineEdit* NroRem,
                            QLineEdit* txtValor, QComboBox* cboDeposito, QComboBox* cboMotivo);
    void setGrillaArticulosRemito(int intId);
    // A new empty lines table bound to grd (nullptr: no grid), caption "PRODUCTOS", then the
    // delete button column "B".
    void IniciaGrillaProductosOtros(QTableView* grd);
    // True when a line holds the product; that line is then the current one.
    bool getExistProducById(int intProductid);
    void addProducto(int intId, const QString& strCod, const QString& strDescrip, double dblCant);

    // --- Storing. addOtrosRemitos stores a new note ("addComprasOtrosRemitos"); an empty
    // pstrXML sends the lines table. It joins a transaction the caller holds. Returns the new
    // note's id or the server's code (0 or less).
    int addOtrosRemitos(const QDate& strFecha, const QString& strNota, int TipoID, int ProveedorId, int DepositoId,
                        const QString& NroRem, int ClienteID, Currency ValorDecla, int motMotivoOtrosRemitoId,
                        const QString& pstrXML = QString());
    // Replaces a stored note's lines with the table's ("updateComprasOtrosRemitos"); the window
    // carries nothing to the server. Returns "intOutId".
    int updOtrosRemitos(QWidget* frm, int intId);
    // The lines text: <ROOT><File  ProductoID="12" Cant="2.5" />...</ROOT>.
    static QString getRenglonesOtrosXML(Recordset& rs);

    // --- Stored notes.
    int getQttyRows() const;
    // Deletes a stored incoming note ("deleteComprasRemito" with the note's stored lines);
    // shows the message of -1, -2 and -4 and returns the server's code in every case.
    int deleteRemito(int intRemitoId);
    QString getRenglonesRemitosXML(int RemId);
    // The pre-order lines behind a received line: <Renglones><Renglon .../></Renglones>.
    QString getRengRemPreNotaXMLById(int intId);
    void load(int intId);
    // Kind 1 lists the latest notes ("getComprasRemitosUltimos"); kinds 2 (created between the
    // dates), 3 (entered into stock between them), 4 (stored by this login) and 6 (note numbers
    // in a range) ask "getComprasRemitosBuscar".
    void setGrillaBuscar(int intId, int vTipoBusqueda, bool vIsCliente, int vNroDesde, int vNroHasta,
                         const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vrmvTipo);
    void IniciaGrillaRemitos(QTableView* grd);

    // The Spanish text of a delete, or of a store or change, that the server refused (a code of
    // 0 or less).
    static QString mensajeEliminar(int codigo);
    static QString mensajeGuardar(int codigo);

protected:
    DocumentGridModel* m_lines = nullptr;

private:
    RecordsetModel* m_remitos = nullptr;
};

} // namespace qv
