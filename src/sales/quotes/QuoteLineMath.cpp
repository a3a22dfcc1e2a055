#include "sales/quotes/QuoteLineMath.h"

#include "core/Numbers.h"

#include <cmath>

namespace qv {

namespace {
Currency cien() { return Currency(100); }
Currency dec(Currency v, int d) { return roundAmount(v, d); }
Currency dec(double v, int d) { return Currency::fromDouble(roundAmount(v, d)); }
} // namespace

QuoteLineMath::Renglon QuoteLineMath::renglon(Currency PU, Currency D, Currency R, double Q, Currency A, int decimals)
{
    Renglon r;
    r.p1 = dec(PU - D * PU / cien(), decimals);
    r.puDto = dec(r.p1 + R * r.p1 / cien(), decimals);
    r.impIva = dec(A * r.puDto / cien(), decimals);
    r.puConIva = r.puDto + r.impIva;
    r.subTotal = Q * r.puDto.toDouble();
    r.totalIva = dec(A.toDouble() * r.subTotal / 100.0, decimals);
    r.total = Currency::fromDouble(r.subTotal) + r.totalIva;
    return r;
}

QuoteLineMath::Grilla QuoteLineMath::grilla(Currency PU, Currency D, Currency R, double Q, Currency A, Currency costoUnitario,
                                            int decimals)
{
    Grilla g;
    const Currency t = dec(PU - D * PU / cien(), decimals);
    g.puDto = dec(t + R * t / cien(), decimals);
    g.impIva = dec(A * g.puDto / cien(), decimals);
    g.puConIva = g.impIva + g.puDto;
    g.subTotal = dec(Q * g.puDto.toDouble(), decimals);
    g.totalIva = dec(A * g.subTotal / cien(), decimals);
    g.total = g.totalIva + g.subTotal;
    g.precioCompra = dec(costoUnitario.toDouble() * Q, decimals);
    return g;
}

QuoteLineMath::Renglon QuoteLineMath::importado(Currency PU, Currency D, Currency R, double Q, Currency A, int decimals)
{
    return renglon(PU, D, R, Q, A, decimals);
}

double QuoteLineMath::cantidadGrilla(double valor, bool enteros)
{
    if (!(valor > 0)) return 1;
    if (valor >= 32767) return 32767;
    if (!enteros) return valor;
    const double q = std::nearbyint(valor); // the default rounding mode: halves to the even number
    return q < 1 ? 1 : q;
}

QuoteLineMath::Conversion QuoteLineMath::conversion(Currency PU, Currency D, Currency bonif, Currency R, double Q, int decimals)
{
    Conversion c;
    c.p1 = dec(PU - D * PU / cien(), decimals);
    c.p2 = dec(c.p1 - c.p1 * bonif / cien(), decimals);
    c.p3 = dec(c.p2 + R * c.p2 / cien(), decimals);
    c.subTotal = c.p3 * Currency::fromDouble(Q);
    return c;
}

Currency QuoteLineMath::tolerancia(Currency minimo)
{
    if (minimo < Currency()) return Currency(10);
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
    return dec(cien() * (subTotal - costo) / subTotal, 2);
}

QuoteLineMath::Totales QuoteLineMath::totales(Currency monto, Currency iva, Currency bonif, int decimals)
{
    Totales t;
    t.subTotal = dec(monto - Currency::fromDouble(bonif.toDouble() * monto.toDouble() / 100.0), decimals);
    t.iva = dec(iva - Currency::fromDouble(bonif.toDouble() * iva.toDouble() / 100.0), decimals);
    t.total = t.subTotal + t.iva;
    return t;
}

} // namespace qv
