/*
 * Works out the amounts of a quote line, its conversion into an order and its profit figures from
 * plain values, with no state between calls. renglon is the base that grilla and importado reuse,
 * so the entry row, the grid and an import agree on a line.
 */
#include "sales/quotes/QuoteLineMath.h"

#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/RenglonConIva.h"

#include <cmath>

namespace qv {

namespace {
Currency cien() { return Currency(100); }
Currency dec(Currency v, int d) { return roundAmount(v, d); }
Currency dec(double v, int d) { return Currency::fromDouble(roundAmount(v, d)); }
} // namespace

QuoteLineMath::Renglon QuoteLineMath::renglon(Currency PU, Currency D, Currency R, double Q, Currency A)
{
    const RenglonConIva l = renglonConIva(PU, D, R, A, Q);
    Renglon r;
    r.p1 = percentOf(PU, cien() - D);
    r.puDto = l.neto;
    r.impIva = l.ivaUnitario;
    r.puConIva = l.conIva;
    r.subTotal = l.subTotal;
    r.totalIva = l.iva;
    r.total = l.total;
    return r;
}

QuoteLineMath::Grilla QuoteLineMath::grilla(Currency PU, Currency D, Currency R, double Q, Currency A, Currency costoUnitario,
                                            int decimals)
{
    Grilla g;
    static_cast<Renglon&>(g) = renglon(PU, D, R, Q, A);
    g.precioCompra = dec(costoUnitario.toDouble() * Q, decimals);
    return g;
}

QuoteLineMath::Renglon QuoteLineMath::importado(Currency PU, Currency D, Currency R, double Q, Currency A)
{
    return renglon(PU, D, R, Q, A);
}

double QuoteLineMath::cantidadGrilla(double valor, bool enteros)
{
    // Written as a negation so that NaN, which fails every comparison, also ends as 1.
    if (!(valor > 0)) return 1;
    if (valor >= 32767) return 32767;
    if (!enteros) return valor;
    const double q = std::nearbyint(valor); // the default rounding mode: halves to the even number
    // In whole units 0,4 rounds to 0 and is raised to 1, while 2,5 gives 2 and 3,5 gives 4.
    return q < 1 ? 1 : q;
}

QuoteLineMath::Conversion QuoteLineMath::conversion(Currency PU, Currency D, Currency bonif, Currency R, double Q)
{
    Conversion c;
    c.p1 = percentOf(PU, cien() - D);
    c.p2 = percentOf(c.p1, cien() - bonif);
    c.p3 = percentOf(c.p2, cien() + R);
    // The quantity goes in as a percentage: 2,5 units are 250 percent of p3.
    c.subTotal = percentOf(c.p3, Currency::fromDouble(Q) * cien());
    return c;
}

Currency QuoteLineMath::tolerancia(Currency minimo)
{
    if (minimo < Currency()) return Currency(10);
    // Each band includes its upper bound: a minimum of 1000 is granted 2, one of 1000,01 is
    // granted 10.
    if (minimo <= Currency(1000)) return Currency(2);
    if (minimo <= Currency(10000)) return Currency(10);
    if (minimo <= Currency(100000)) return Currency(20);
    if (minimo <= Currency(200000)) return Currency(30);
    if (minimo <= Currency(300000)) return Currency(50);
    return Currency(10);
}

bool QuoteLineMath::rentabilidadSuficiente(Currency subTotal, Currency costo, Currency porcRent, bool activo)
{
    if (!activo) return true;
    // Cost 1000 with 20 percent gives a minimum of 1200, whose tolerance is 10, so a subtotal of
    // 1190 still passes.
    const Currency minimo = costo + costo * porcRent / cien();
    return subTotal + tolerancia(minimo) >= minimo;
}

Currency QuoteLineMath::rentDeseada(Currency recargoLista, Currency minimo)
{
    if (minimo.isZero()) return recargoLista;
    return recargoLista < minimo ? recargoLista : minimo;
}

Currency QuoteLineMath::costoOferta(Currency subTotal, Currency r)
{
    const double base = 100.0 + r.toDouble();
    if (base == 0) return subTotal;
    // A subtotal of 120 at 20 percent gives 12000 / 120, a cost of 100.
    return dec(100.0 * subTotal.toDouble() / base, 2);
}

Currency QuoteLineMath::rentAcuerdo(Currency subTotal, Currency costo)
{
    if (costo.isZero()) return Currency();
    return dec(cien() * subTotal / costo - cien(), 2);
}

Currency QuoteLineMath::costoUnitario(Currency costo, double cantidad)
{
    if (cantidad == 0) return Currency();
    return dec(costo.toDouble() / cantidad, 2);
}

Currency QuoteLineMath::margen(Currency subTotal, Currency costo)
{
    if (subTotal.isZero()) return Currency();
    // Measured over the subtotal, not over the cost as in rentAcuerdo: 120 sold at cost 100 is
    // 16,67 here and 20 there.
    return dec(cien() * (subTotal - costo) / subTotal, 2);
}

QuoteLineMath::Totales QuoteLineMath::totales(Currency monto, Currency iva, Currency bonif)
{
    const TotalesConIva c = totalesConBonificacion(monto, iva, bonif);
    return {c.subTotal, c.iva, c.total};
}

} // namespace qv
