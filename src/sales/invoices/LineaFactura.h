#pragma once
#include "core/Currency.h"
#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;

namespace qv {

// The arithmetic of the invoice line editor, apart from the window so that it can be checked by
// itself. From the unit price, discount, bonus and quantity it gives the texts of the derived
// boxes, in the order and with the roundings the editor uses: "formatted" texts are rounded to
// `decimales` places (halves away from zero) with thousands points; "plain" texts are the value
// as it converts, unrounded (the net unit price only: the line's subtotal and total are amounts
// and are formatted). The window shows, adds and stores a line through this alone. The product's taxes come from the two callbacks (an amount with the
// taxes added, an amount with them removed).
struct LineaEntrada {
    double precio = 0;    // P, the unit price before discount and bonus
    double descuento = 0; // D, percent
    double bonif = 0;     // B, percent
    double cantidad = 1;  // Q
    bool ivaEnLinea = false; // the invoice type adds the taxes to net prices
    int decimales = 2;
    std::function<Currency(Currency)> conImpuestos;
    std::function<Currency(Currency)> sinImpuestos;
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
