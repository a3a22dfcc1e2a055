#pragma once
#include <QString>
#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace qv {

class CajaDeNombre;

// The customer whose code is typed in a window's code box: its id, or -1 when the text is not a
// number or no customer has that code; `nombre` gets its name, trimmed.
int clientePorCodigo(const QString& codigo, QString* nombre = nullptr);

// Whether the code typed in an entry window's customer code box, trimmed, is the number of the
// customer the window already holds (`clienteIdCargado`; 0 or less when it holds none). Leaving
// the box with that code keeps what the clerk chose and typed since the customer loaded (the
// document type, the bonus, the seller); only another code, or one of no customer, reloads.
bool esClienteCargado(const QString& codigo, int clienteIdCargado);

// The customer search that an entry window opens from its customer code box (F1) or its search
// button: a new "Buscar Clientes" in mode `vAccion`, modal. A customer chosen is written into the
// code box and, by its name, into the name box, and handed to `elegido`. A search closed without
// a choice changes nothing: `elegido` is not called, so the window keeps the customer it held (or
// none) and its boxes what they showed.
void buscarClienteDesdeCajas(int vAccion, QLineEdit* codigo, QLineEdit* nombre, const std::function<void(int)>& elegido);

// The customer filter of a search's code box, where 0 means every customer, read when the focus
// leaves the box: 0 when it is empty or holds 0 (the box then shows "0"), otherwise as
// clientePorCodigo. The name box gets the customer's name, or is emptied; a code that finds no
// customer stays as typed.
int filtroClienteDeCajas(QLineEdit* codigo, QLineEdit* nombre);

// Whether a search may run with its customer filter: a filter of -1 (a code of no customer) is
// told to the user instead of listing nothing.
bool filtroClienteValido(int filtro);

// A window's customer name box (CajaDeNombre): the names found by "getClientesNombreLike" from the
// third character; `elegido` takes the entry of the list, `soltado` drops the window's customer
// once its name is typed over.
CajaDeNombre* clienteEnCajas(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista,
                             std::function<void(QListWidgetItem*)> elegido, std::function<void()> soltado,
                             QWidget* trasEnter = nullptr);

} // namespace qv
