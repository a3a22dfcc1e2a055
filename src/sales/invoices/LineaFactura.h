#pragma once
#include "core/Currency.h"
#include <QString>
#include <QStringList>
#include <QList>

class QListWidget;

namespace qv {

// The texts of the invoice line editor's derived boxes, from the unit price, discount, bonus and
// quantity, computed by the invoice line's one rule (core/RenglonFactura.h, the server's own):
// "formatted" texts are rounded to `decimales` places with thousands points; the net unit price
// is "plain", as it converts. The window shows, adds and stores a line through this alone.
struct LineaEntrada {
    double precio = 0;    // P, the unit price before discount and bonus
    double descuento = 0; // D, percent
    double bonif = 0;     // B, percent
    double cantidad = 1;  // Q
    bool ivaEnLinea = false; // the invoice type adds the taxes to net prices
    int decimales = 2;
    QList<Currency> tasas; // the product's taxes that the invoice type carries
};

struct LineaResultado {
    QString rfvPrecioSinIva;    // plain
    QString TXTPRECIODTOBONIVA; // formatted
    QString TXTPRECIOUIVA;      // formatted
    QString TXTSUBTOTAL;
    QString TXTTOTAL;
};

// A discount or bonus of 100 or more would make the price zero or divide by zero: such a line is
// refused (porcentajeValido) before it is computed.
bool porcentajeValido(double porcentaje);

LineaResultado calcularLinea(const LineaEntrada& in);

// How many decimals a typed amount carries (the digits after its decimal comma; 0 without one).
int decimalesEscritos(const QString& texto);

// Words of the product name search: the text split at every "+", each part trimmed; an empty list
// when it has four parts or more (no search then).
QStringList palabrasBusqueda(const QString& texto);

// The product pickers of the entry windows: the list under the product boxes, filled from the
// supplier code typed (two characters or more) or from the name's words (four characters or
// more), shown when it has items. No item is current after a fill.
void listarProductosPorCodigoProveedor(const QString& codigo, QListWidget* lista);
void listarProductosPorNombre(const QString& nombre, QListWidget* lista);

// The invoice report file by invoice type id: A (1), B (2) and X (4) on their own layouts,
// another type by its VAT-per-line flag.
QString reporteFacturaPorTipo(int tipoFacturaId);

} // namespace qv
