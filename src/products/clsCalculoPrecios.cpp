/*
 * Works out prices without keeping any state: callers pass the amounts and get back a value or a
 * filled row. Percentages go through percentOf, which rounds once per step, so the order of the
 * steps is part of the result. The single-rate overloads of calculaFilaLista and precioFinal wrap
 * their rate in a list, and precioFinal runs a blank row through calculaFilaLista, so a lone price
 * and a list row agree. Going back from a final price sums the rates first and divides once.
 */
#include "products/clsCalculoPrecios.h"
#include "core/Percent.h"

namespace qv {

namespace {
const Currency Cien(100);

Currency menosPorc(Currency x, Currency p) { return clsCalculoPrecios::menosPorcentaje(x, p); }
Currency masPorc(Currency x, Currency p) { return clsCalculoPrecios::masPorcentaje(x, p); }
} // namespace

Currency clsCalculoPrecios::menosPorcentaje(Currency x, Currency p, int decimales)
{
    return percentOf(x, Cien - p, decimales);
}

Currency clsCalculoPrecios::masPorcentaje(Currency x, Currency p, int decimales)
{
    return percentOf(x, Cien + p, decimales);
}

Currency clsCalculoPrecios::precioBrutoDesdeMoneda(Currency precioMoneda, Currency cotiz)
{
    return (precioMoneda * cotiz).rounded(2);
}

Currency clsCalculoPrecios::precioMonedaDesdeBruto(Currency bruto, Currency* cotiz)
{
    // The rate is replaced through the pointer, so the caller's own variable changes too; the
    // pointer must not be null.
    if (cotiz->isZero()) *cotiz = Currency(1);
    return (bruto / *cotiz).rounded(2);
}

Currency clsCalculoPrecios::calculaDtoProveedor(Currency bruto, const std::array<Currency, 5>& dtos)
{
    Currency f = bruto;
    // Each discount applies to what the previous one left: 100 with 10 and 5 gives 90, then 85,50.
    // A discount of 0 still rounds to the cent.
    for (const Currency& d : dtos) f = menosPorc(f, d);
    return f;
}

Currency clsCalculoPrecios::precioVenta(Currency compra, Currency margen)
{
    return compra + compra * margen / Cien;
}

Currency clsCalculoPrecios::precioFinal(Currency venta, Currency alicuota)
{
    return precioFinal(venta, QList<Currency>{alicuota});
}

Currency clsCalculoPrecios::precioFinal(Currency venta, const QList<Currency>& alicuotas)
{
    // The flag must be false here: with no value, calculaFilaLista would return at once and leave
    // precioCI unset.
    FilaLista fila{{}, {}, {}, {}, {}, {}, {}, false};
    calculaFilaLista(fila, venta, alicuotas);
    return fila.precioCI;
}

Currency clsCalculoPrecios::margenDesdeVenta(Currency compra, Currency venta)
{
    if (compra.isZero()) return Currency();
    return (venta - compra) * Cien / compra;
}

Currency clsCalculoPrecios::ventaDesdeFinal(Currency final, const QList<Currency>& alicuotas)
{
    Currency suma;
    for (const Currency& a : alicuotas) suma += a;
    return ventaDesdeFinal(final, suma);
}

Currency clsCalculoPrecios::ventaDesdeFinal(Currency final, Currency alicuota)
{
    // Worked out exactly and rounded once to the cent, halves away from zero: F x 100 / (100 + R)
    // in cents is F's units x 100 / (100 + R)'s units.
    const __int128 num = __int128(final.units()) * 100 * 100;
    const __int128 den = __int128((Cien + alicuota).units());
    if (den == 0) return final.rounded(2);
    // Integer division drops the fraction, so the half is added to magnitudes and the sign put
    // back last. For 100,00 at 21 %, n / d is 8264,46, giving 8264 cents.
    const bool negativo = (num < 0) != (den < 0);
    const __int128 n = num < 0 ? -num : num, d = den < 0 ? -den : den;
    const __int128 centavos = (n * 2 + d) / (d * 2);
    return Currency::fromUnits(int64_t(negativo ? -centavos : centavos) * 100);
}

Currency clsCalculoPrecios::precioConIva(Currency precio, Currency alicuota)
{
    return masPorcentaje(precio, alicuota);
}

Currency clsCalculoPrecios::precioConImpuestos(Currency precio, const QList<Currency>& alicuotas, int decimales)
{
    if (alicuotas.isEmpty()) return precio;
    if (alicuotas.size() == 1) return masPorcentaje(precio, alicuotas.front(), decimales);
    // Each tax on the net, as the invoice's tax rows charge it (VAT's base holds no internal tax).
    const Currency neto = precio.rounded(decimales);
    Currency total = neto;
    // Rounding tax by tax can differ from using the summed rate: 1,02 at 21 % and 8 % is 1,02 +
    // 0,21 + 0,08 = 1,31, while 29 % at once would give 1,32.
    for (const Currency& a : alicuotas) total += percentOf(neto, a, decimales);
    return total;
}

Currency clsCalculoPrecios::precioSinImpuestos(Currency precio, const QList<Currency>& alicuotas)
{
    if (alicuotas.isEmpty()) return precio;
    Currency suma;
    for (const Currency& a : alicuotas) suma += a;
    const double base = (Cien + suma).toDouble();
    if (base == 0) return precio;
    return Currency::fromDouble(precio.toDouble() * 100.0 / base);
}

void clsCalculoPrecios::calculaFilaLista(FilaLista& fila, Currency base, Currency alicuota)
{
    calculaFilaLista(fila, base, QList<Currency>{alicuota});
}

void clsCalculoPrecios::calculaFilaLista(FilaLista& fila, Currency base, const QList<Currency>& alicuotas)
{
    if (!fila.fijo.has_value() || *fila.fijo) return;
    Currency p = base;
    // Either product value being non-zero drops both list values. Base 100 with dtoL 10 and recL 5
    // gives 90, then 94,50; with dtoP 20 as well, precioCD stays 100 and precio is 80.
    if (fila.dtoP.isZero() && fila.recP.isZero()) p = masPorc(menosPorc(p, fila.dtoL), fila.recL);
    fila.precioCD = p;
    fila.precio = masPorc(menosPorc(p, fila.dtoP), fila.recP);
    // No rate at all: the price to the cent, as one rate of 0 gives it.
    fila.precioCI = alicuotas.isEmpty() ? fila.precio.rounded(2) : precioConImpuestos(fila.precio, alicuotas);
}

} // namespace qv
