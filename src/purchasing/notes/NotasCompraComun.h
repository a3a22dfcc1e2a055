#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <initializer_list>

class QComboBox;
class QLineEdit;
class QWidget;

// What the purchase credit and debit note windows share: their numeric and digit-only boxes, the
// VAT-book month and year lists, and printing a stored note through the report window by id.
namespace qv::notascompra {

// Amount boxes under the core's rule of typed numbers (core/InputBoxes.h).
void instalarFiltroNumerico(QWidget* form, std::initializer_list<QLineEdit*> boxes);
// Digits and Backspace only.
void instalarFiltroDigitos(QWidget* form, std::initializer_list<QLineEdit*> boxes);
// A box left blank reads "0" (what is not a number is refused by the box's own rule first).
void ceroSiVacio(QLineEdit* t);
Currency importe(const QLineEdit* t);
// The twelve month names (item data 0 to 11) and the years 2000 to 2100, once each, with the
// current month and year chosen.
void llenarMesesAnos(QComboBox* meses, QComboBox* anos);
// The report window by id for one note (documento 0: none).
void imprimir(QWidget* parent, int id, const QString& reporte, const QString& caption, int documento);
// A stored note that is not printed says what was stored: its kind, letter and number, and the
// internal number ("Nota de crédito de compra A 0002-00000077 guardada correctamente (Nro interno 5)").
void avisarGuardada(const QString& nota, const QString& letra, const QString& numero, int id);

// The notes object's search table by action mode (2 or 5 modify or annul, 3 delete, 4 print):
// `tabla` (made with its columns `columnaTexto` and "ID" when it has none) is emptied and refilled
// from the procedure of the mode, one row per note (its "show" text, its id in `campoId`); any
// other mode leaves it empty.
void buscarPorAccion(RecordsetPtr& tabla, const QString& columnaTexto, const QString& campoId, const QString& procEdicion,
                     const QString& procEliminacion, const QString& procImpresion, int proveedorId, const QDate& desde,
                     const QDate& hasta, int vAccion);

} // namespace qv::notascompra
