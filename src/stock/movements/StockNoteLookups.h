#pragma once
#include "core/WindowAlive.h"
#include <QObject>
#include <QVariant>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;
class QWidget;

namespace qv::stock {

// The lookups the four stock-note windows share, wired to the window's controls by their
// names: the customer lookup (txtCodigo, txtCliente, list cboCliente), the supplier lookup
// (txtCodProv, txtProveedor, list cboProveedor) and, in the two entry windows, the product line
// entry (txtCod with the product picker on F1/F2, txtBarCode, txtCodPrv, txtProd with the list
// cboProd, txtCantidad, the hidden txtPack, txtparcial and txtselec) and the lines grid
// grdProductos (its "B" button and the Delete key remove the current line through onDeleteLine).
// Enter moves on as Tab in the whole window. The lookups show no message: a code not found
// resets the lookup. What the user chose is kept in ClienteID, ProveedorId and ProductoId,
// -1 meaning nothing.
class StockNoteLookups : public QObject {
    Q_OBJECT
public:
    enum class Ventana { IngresoCarga, EgresoCarga, IngresoBusqueda, EgresoBusqueda };
    StockNoteLookups(QWidget* form, Ventana ventana);

    int ClienteID = -1;
    int ProveedorId = -1;
    int ProductoId = -1;
    // Deletes the current line of the window's lines table (the business object's deleteProducto).
    std::function<void()> onDeleteLine;

    // A barcode's product, loaded into the product boxes (also when the name list does not hold
    // it). False when no product has that barcode.
    bool cargarCodigoBarras();
    void cargarCodigo();
    void hideLists();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <class T> T* w(const char* name) const;
    void buscarLista(QListWidget* lst, const QString& proc, const QVariantList& args);
    void elegirCliente(bool copiar);
    void elegirProveedor(bool copiar);
    void productoDeLista();
    void copiarProducto();
    void salirCodigoCliente();
    void salirCodigoProveedor();
    bool teclaLista(QListWidget* lst, int key);

    QWidget* m_form;
    WindowAlive m_alive; // no lookup once the form is being destroyed
    Ventana m_ventana;
};

// The reasons of stock notes are granted to each user (ingreso: those of in-notes, else those of
// out-notes). A reason list the server left empty says, in the list itself, where an
// administrator grants them.
void marcarMotivosDelUsuario(QComboBox* motivos, bool ingreso);
// The reason is chosen (ValidarCbo with `campo`); with no reason granted to the user, the
// message says where an administrator grants them, and the focus goes to the list.
bool validarMotivoDelUsuario(QComboBox* motivos, const QString& campo, bool ingreso);
// That message.
QString mensajeSinMotivos(bool ingreso);

} // namespace qv::stock
