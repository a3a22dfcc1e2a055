#pragma once
#include "core/Currency.h"
#include "core/WindowRegistry.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace qv::acopio {

// Opens a registered window modally with its settings and answers the properties it held when
// it closed (a window opened as a new instance is deleted once closed).
QVariantMap abrirModal(const QString& clase, const QList<WindowSetting>& settings, const QList<QByteArray>& leer);

// Shows a stored note's report in the report window by id, modally.
void imprimir(int id, const QString& reporte, const QString& caption, int tipoDoc = 0, int documento = 0,
              bool imprimirYCerrar = false);

// The customer boxes of the stockpile windows: the code box (a number looked up when it is left;
// F1 opens the customer picker), the name box (three letters or more list the matches) and the
// list of matches; `picker` opens the customer picker with `vAccion`. `elegido` gets the chosen
// customer's id, -1 when the choice was cleared; `desdePicker` tells a choice from the picker (a
// picker closed without a choice calls nothing: the window keeps its customer).
// `cargado` answers the id of the customer the window holds: the code box left with that
// customer's code (esClienteCargado) calls nothing, so that what the clerk chose since it loaded
// stays; without it every code left in the box is handed on.
void conectarCliente(QWidget* form, QLineEdit* txtCodigo, QLineEdit* txtCliente, QListWidget* cboCliente,
                     QPushButton* picker, int vAccion, std::function<void(int id, bool desdePicker)> elegido,
                     std::function<int()> cargado = {});

// The product name search's state: `txtparcial` takes each text the clerk types into the name
// box and `txtselec` is emptied, so that a line added or a list changed puts back the search
// typed, never a product's name that a lookup or a taken item wrote into the box.
void seguirBusquedaTecleada(QLineEdit* txtProd, QLineEdit* txtparcial, QLineEdit* txtselec);

// The regional text of an amount without grouping ("1234,5"), as the amount boxes show it.
QString textoImporte(const QVariant& v);

// A delivery's read-only amounts: the stockpile's total, what earlier notes took, what this note
// takes ("Actual") and the balance left, each in the amount format ("1.234,50"). The balance is
// worked out from the amounts, never read back from the boxes; answers it.
Currency mostrarImportesAcopio(QLineEdit* txtTotal, QLineEdit* txtRemitido, QLineEdit* txtActual, QLineEdit* txtSaldo,
                               Currency total, Currency remitido, Currency actual);

} // namespace qv::acopio

namespace qv::acopio {

// The product boxes of the stockpile windows (code, barcode, supplier code, name and the list of
// matches). A code is looked up without its padding zeros and then shows as the product's own
// code (BuscarProductoPorCodigo); the
// supplier code searches from 2 characters, the name from 3 (up to three words joined by "+").
// `encontrado` gets what was found: the product's id (-1 when a code or barcode matched nothing),
// its code, name, price and commission, and the box it came from.
enum class Origen { Codigo, Barcode, Lista };
struct Producto {
    int id = -1;
    QString codigo, nombre;
    QVariant precio, comision;
    Origen origen = Origen::Codigo;
    bool dobleClick = false; // chosen in the list by a double click
};
// The name box searches from minNombre characters (trimmed) on, through procNombre (0, the whole
// text) when one is given, else through up to three words joined by "+".
// `cargado` answers the id of the product the line holds: a code of that same product left in the
// box (products::esProductoCargado) calls nothing, so that what the clerk typed over its figures
// stays; without it every code found is handed on.
void conectarProducto(QWidget* form, QLineEdit* txtCod, QLineEdit* txtBarCode, QLineEdit* txtCodPrv, QLineEdit* txtProd,
                      QListWidget* cboProd, std::function<void(const Producto&)> encontrado, int minNombre = 3,
                      const QString& procNombre = QString(), std::function<int()> cargado = {});

// The keyboard of a product list of matches, for windows that want it: Down in the name or
// supplier-code box enters the list, which starts at the item after the one taken last (its
// index kept in txtselec) or at the first; moving in the list takes the item as a click does;
// Enter takes it for good (index into txtselec, its text into the name box, the list hidden,
// the focus on `siguiente`, the name box when none); leaving the list with an item does the same
// without moving the focus. Left in the name box hides the list. What is typed in the name box
// is kept in txtparcial (and empties txtselec), so that it can be shown again after a line.
void teclasListaProductos(QWidget* form, QLineEdit* txtCodPrv, QLineEdit* txtProd, QListWidget* cboProd,
                          QLineEdit* txtparcial, QLineEdit* txtselec, QWidget* siguiente = nullptr);

} // namespace qv::acopio
