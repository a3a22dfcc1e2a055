#pragma once
// A product's taxes on a sales document: the rates its document type applies
// ("getImpuestoByProductoTipoDocID": its VAT rate, then its other taxes that the type carries), and
// a price with them or without them. Every sales document works its line prices out here.
#include "core/Currency.h"

#include <QList>

namespace qv {

QList<double> alicuotasProducto(int intProId, int tipoDoc);

// A price with the taxes as the invoice bills one unit (each rate on the net), and back to the
// net: clsCalculoPrecios::precioConImpuestos and precioSinImpuestos.
Currency precioConImpuestos(Currency precio, const QList<double>& alicuotas);
Currency precioSinImpuestos(Currency precio, const QList<double>& alicuotas);

// The same for a product and document type, read from the server.
Currency precioConImpuestos(int tipoDoc, int intProId, Currency precio);
Currency precioSinImpuestos(int tipoDoc, int intProId, Currency precio);

} // namespace qv
