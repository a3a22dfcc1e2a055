#pragma once
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// The product pickers every sales, purchase and stock form opens. Each opening is a new modal
// window; the chosen product's code comes back to the opener, which loads the product through
// its own code box.
namespace qv::stock {

// Opens the product search with list prices (frmStockBuscarProductoVenta) with the prices of
// list `listaId`; returns the chosen code, or an empty text when the user left without one.
QString buscarProductoVenta(int listaId, int vOrigen);

// Releasing F1 or F2 in the code box opens buscarProductoVenta with the list `listaId` gives
// at that moment (a form that needs a chosen list checks it there and returns -1 to cancel);
// a chosen code replaces the box's text, leaving without one keeps it.
void attachProductSearchKeys(QLineEdit* txtCod, std::function<int()> listaId, int vOrigen);

// The product-code box's key filter of the entry windows: Escape moves the focus to the save
// button; a typed character other than a letter, a digit or one of "[\\]^_" is dropped; keys that
// type nothing (Tab, Enter, arrows, backspace) pass, so Tab leaves the box and loads the code.
void attachProductCodeKeys(QLineEdit* txtCod, QWidget* cmdGuardar);

// Opens the search by family, brand or supplier (frmStockBuscarProducto) with the origin
// number; a pick with origin 2, 3 or 4 writes the code into `target`, origin 1 only closes.
// Returns the chosen code (empty when none).
QString buscarProductoAvanzado(int vOrigen, QLineEdit* target);

// The price list whose prices the purchase, stock and label forms search with: the system
// parameter "ID_LISTA_BUSQUEDA_COMPRAS" (43 as seeded).
int listaBusquedaCompras();

} // namespace qv::stock
