/*
 * Works out the amounts of a stockpile line from price, discount, bonus and quantity. Both
 * functions take the bonus off the already discounted price and round after each cut, then go from
 * net to taxed amounts or from taxed back to net, as the invoice type asks. They keep no state;
 * the product's taxes arrive as two callables.
 */
#include "sales/stockpile/AcopioPrecios.h"

#include "core/Numbers.h"

namespace qv {

namespace {
Currency pct(Currency base, Currency rate) { return base * rate / Currency::fromUnits(100 * Currency::Scale); }
} // namespace

RenglonAcopio calcularRenglonRemitoAcopio(Currency precio, Currency dto, Currency bon, Currency cant, int tipoFactura,
                                          int decimales, const Impuestos& conImp, const Impuestos& sinImp)
{
    RenglonAcopio r;
    Currency neto = roundAmount(precio - pct(precio, dto), decimales);
    neto = roundAmount(neto - pct(neto, bon), decimales);
    r.neto = neto;
    r.precioDtoBonIva = roundAmount(conImp(neto), decimales);
    // The multiplied side is exact and the other is derived from it, so rounding falls on the
    // taxed total here and on the untaxed subtotal below.
    if (tipoFactura == 1) {
        r.subTotal = cant * neto;
        r.total = roundAmount(conImp(r.subTotal), decimales);
    } else {
        r.total = r.precioDtoBonIva * cant;
        r.subTotal = roundAmount(sinImp(r.total), decimales);
    }
    r.precioUIva = r.precioDtoBonIva;
    return r;
}

bool calcularRenglonAcopioSinFactura(Currency precio, Currency dto, Currency bon, Currency cant, bool ivaEnFactura,
                                     int decimales, const Impuestos& conImp, const Impuestos& sinImp, RenglonAcopio* out)
{
    const Currency cien = Currency::fromUnits(100 * Currency::Scale);
    RenglonAcopio r;
    const Currency pd = roundAmount(precio - pct(precio, dto), decimales);
    const Currency pn = roundAmount(pd - pct(pd, bon), decimales);
    r.neto = pn;
    if (ivaEnFactura) {
        r.precioUIva = roundAmount(conImp(pn), decimales);
        r.precioDtoBonIva = r.precioUIva;
        r.subTotal = cant * pn;
        r.total = roundAmount(conImp(r.subTotal), decimales);
    } else {
        // A rate of 100 would make a divisor below zero; `out` stays untouched.
        if (bon >= cien || dto >= cien) return false;
        r.precioDtoBonIva = roundAmount(conImp(pn), decimales);
        // Undone in reverse order: untaxed, 85.50 with bonus 5 gives 90, then discount 10 gives
        // 100.
        Currency u = roundAmount(r.precioDtoBonIva * cien / (cien - bon), decimales);
        r.precioUIva = roundAmount(u * cien / (cien - dto), decimales);
        r.total = r.precioDtoBonIva * cant;
        r.subTotal = roundAmount(sinImp(r.total), decimales);
    }
    *out = r;
    return true;
}

} // namespace qv
