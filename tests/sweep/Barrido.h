#pragma once
// The amount sweep: from one consistent call of a procedure that stores a document with lines,
// every amount it states is moved and every move must be refused, storing nothing.
//
// To sweep a procedure:
//  1. In a file tests/sweep/sweep_<area>.cpp (compiled into the sweep_db test), register its name
//     at file scope: `const bool registrado = qvsweep::registrarBarridos({"addAlgo"});`.
//  2. In a test, build the consistent call as the program's business object sends it, fill a
//     `Barrido` (procedure, arguments, the document's tables, every stated amount by its argument
//     position or its place in an XML text: "File[0]/SubTotal", "File[0]/Impuestos/Impuesto[1]/Total",
//     a child element's text or CDATA section or an attribute at the last step) and call `barrer`.
//  3. Take the name off `kPendientes` (dbtest_descubrimiento.cpp); the discovery test fails for a
//     procedure that stores lines and is neither registered nor pending.
// `barrer` asserts that the consistent call stores (the first table gains rows) and that each
// amount moved by +0,01 and by +1, each discount or bonus at 100 and below 0 and each price below 0
// is refused (a result that is not a stored id, or the procedure's own words) with the tables'
// row counts unchanged.
#include "core/Recordset.h"
#include "core/modConect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>

namespace qvsweep {

enum class Clase {
    Importe,    // an amount or a tax row: moved by +0,01 and +1
    Porcentaje, // a discount or bonus: moved, and set to 100 and to -1
    Precio,     // a price: moved, and set below 0
};

struct Importe {
    QString nombre;     // shown in the failure's message
    int argumento = -1; // the argument's position (from 0)
    QString ruta;       // empty: the argument itself; else its place in the XML text the argument holds
    Clase clase = Clase::Importe;
};

// A further change of the consistent call that must be refused (a case the moves do not reach).
struct Variante {
    QString nombre;
    std::function<void(QVariantList&)> cambiar;
};

struct Barrido {
    QString procedimiento;
    QVariantList argumentos;
    // The document's tables (header first): the header gains rows on the consistent call and no
    // table changes its row count on a refused one.
    QStringList tablas;
    QList<Importe> importes;
    QList<Variante> variantes;
    // Whether a result stored the document (default: the first value of the first row above 0).
    std::function<bool(const qv::Recordset&)> guardo;
    // A save that replaces a stored document adds no header row: `crece` false, and `estado`
    // gives the stored figures a refused call must leave as they were.
    bool crece = true;
    std::function<QString()> estado;
};

// Runs the consistent call, then each move (gtest failures name the amount and the move).
void barrer(const Barrido& b, qv::Connection& c = qv::MainConnection());

// The text at `ruta` in `xml` (a null string when the place is not there), and `xml` with it
// replaced by `valor`.
QString valorEn(const QString& xml, const QString& ruta);
QString conValor(const QString& xml, const QString& ruta, const QString& valor);
// An amount text moved by `delta`, kept in its own style (decimal comma or point).
QString moverTexto(const QString& texto, double delta);

// Every procedure of the source tree's db/procedures that stores a document with lines: a
// procedure the program calls (not one that runs only under its owner's rights) that takes an XML
// text and, itself or through a procedure it calls, inserts into a lines table an amount column.
QStringList procedimientosConRenglones(const QString& carpetaProcedimientos);

// The procedures the sweep files register as swept.
bool registrarBarridos(std::initializer_list<const char*> nombres);
QStringList procedimientosBarridos();

} // namespace qvsweep
