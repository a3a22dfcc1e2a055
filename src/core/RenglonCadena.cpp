#include "core/RenglonCadena.h"

#include "core/Percent.h"

namespace qv {
namespace RenglonCadena {

namespace {
const Currency kCien(100);

// a x 100 / b, worked out exactly and rounded once to the cent (b not 0).
Currency cocienteAlCentavo(Currency a, Currency b)
{
    // In units: a.units x 100 / b.units gives the quotient in units of the whole; x 100 the cents.
    const __int128 num = __int128(a.units()) * 100 * 100;
    const __int128 den = __int128(b.units());
    const bool negativo = (num < 0) != (den < 0);
    const __int128 n = num < 0 ? -num : num;
    const __int128 d = den < 0 ? -den : den;
    const __int128 q = (n + d / 2) / d; // cents
    return Currency::fromUnits(int64_t(negativo ? -q : q) * 100);
}
} // namespace

Currency neto(Currency precio, Currency descuento, Currency bonif, Currency recargo)
{
    const Currency p1 = percentOf(precio, kCien - descuento, 2);
    const Currency p2 = (p1 - percentOf(p1, bonif, 4)).rounded(2);
    return (p2 + percentOf(p2, recargo, 4)).rounded(2);
}

Currency importe(Currency cantidad, Currency precio)
{
    // cantidad x precio = cantidad x (precio x 100) / 100, exact in 128 bits.
    return percentOf(cantidad, Currency::fromUnits(precio.units() * 100), 2);
}

Currency conImpuestos(Currency precio, const QList<Currency>& alicuotas)
{
    if (alicuotas.isEmpty()) return precio;
    if (alicuotas.size() == 1) return percentOf(precio, kCien + alicuotas.front(), 2);
    const Currency base = precio.rounded(2);
    Currency total = base;
    for (const Currency& a : alicuotas) total += percentOf(base, a, 2);
    return total;
}

Currency sinImpuestos(Currency importe, const QList<Currency>& alicuotas)
{
    Currency suma;
    for (const Currency& a : alicuotas) suma += a;
    if (alicuotas.isEmpty() || (kCien + suma).isZero()) return importe.rounded(2);
    return cocienteAlCentavo(importe, kCien + suma);
}

Renglon conRecargo(Currency cantidad, Currency precio, Currency descuento, Currency bonif, Currency recargo,
                   const QList<Currency>& alicuotas)
{
    Renglon r;
    r.neto = neto(precio, descuento, bonif, recargo);
    r.netoConImpuestos = conImpuestos(r.neto, alicuotas).rounded(2);
    r.subTotal = importe(cantidad, r.neto);
    r.total = conImpuestos(r.subTotal, alicuotas).rounded(2);
    return r;
}

Renglon notaCredito(Currency cantidad, Currency precio, Currency descuento, Currency bonif,
                    const QList<Currency>& alicuotas, bool netoEnRenglon)
{
    Renglon r;
    const Currency n = neto(precio, descuento, bonif);
    const Currency conImp = conImpuestos(n, alicuotas).rounded(2);
    if (netoEnRenglon) {
        r.neto = n;
        r.netoConImpuestos = conImp;
        r.subTotal = importe(cantidad, n);
        r.total = conImpuestos(r.subTotal, alicuotas).rounded(2);
        return r;
    }
    r.neto = conImp;
    // The price with taxes before the bonus, then before the discount (neither reaches 100 %
    // on a line that can be stored; such a step is left out rather than divided by zero).
    Currency antes = conImp;
    if (bonif < kCien) antes = cocienteAlCentavo(antes, kCien - bonif);
    if (descuento < kCien) antes = cocienteAlCentavo(antes, kCien - descuento);
    r.netoConImpuestos = antes;
    r.total = importe(cantidad, conImp);
    r.subTotal = sinImpuestos(r.total, alicuotas);
    return r;
}

bool admisible(Currency cantidad, Currency precio, Currency descuento, Currency bonif, Currency recargo)
{
    return cantidad > Currency() && precio >= Currency() && descuento >= Currency() && descuento < kCien
        && bonif >= Currency() && bonif < kCien && recargo >= Currency();
}

} // namespace RenglonCadena
} // namespace qv
