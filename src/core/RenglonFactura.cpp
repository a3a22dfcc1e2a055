#include "core/RenglonFactura.h"

#include "core/Percent.h"
#include "core/RenglonCadena.h"

#include <algorithm>

namespace qv {

namespace {
const Currency Cien(100);

// num / den in units of the result's last place (10^-decimales), halves away from zero, as units.
Currency cocienteRedondeado(__int128 num, __int128 den, int decimales)
{
    decimales = std::clamp(decimales, 0, 4);
    int64_t step = 1;
    for (int i = decimales; i < 4; ++i) step *= 10;
    if (den == 0) return Currency();
    const bool negativo = (num < 0) != (den < 0);
    const __int128 n = num < 0 ? -num : num, d = (den < 0 ? -den : den) * step;
    const __int128 q = (n * 2 + d) / (d * 2);
    return Currency::fromUnits(int64_t(negativo ? -q : q) * step);
}
} // namespace

Currency productoRedondeado(Currency a, Currency b, int decimales)
{
    // a.units x b.units is the product in units of 10^-8: over Scale it is in units.
    return cocienteRedondeado(__int128(a.units()) * b.units(), Currency::Scale, decimales);
}

Currency renglonPrecioPesos(Currency precio, Currency cotizacion)
{
    return cotizacion.isZero() ? precio : productoRedondeado(precio, cotizacion, 2);
}

Currency renglonNeto(Currency precio, Currency descuento, Currency bonif, int decimales)
{
    return percentOf(percentOf(precio, Cien - descuento, decimales), Cien - bonif, decimales);
}

Currency renglonConImpuestos(Currency importe, const QList<Currency>& tasas, int decimales)
{
    const Currency base = importe.rounded(decimales);
    Currency r = base;
    for (const Currency& t : tasas) r += percentOf(base, t, decimales);
    return r;
}

Currency renglonSinImpuestos(Currency importe, const QList<Currency>& tasas, int decimales)
{
    Currency suma;
    for (const Currency& t : tasas) suma += t;
    // importe x 100 / (100 + suma): units x 100 x Scale over the divisor's units.
    const __int128 den = (Cien + suma).units();
    if (den == 0) return importe.rounded(decimales);
    return cocienteRedondeado(__int128(importe.units()) * 100 * Currency::Scale, den, decimales);
}

bool calcularRenglonFactura(const RenglonFacturaEntrada& in, RenglonFacturaCifras* out)
{
    if (in.descuento >= Cien || in.bonif >= Cien || in.descuento < Currency() || in.bonif < Currency()) return false;
    if (in.recargo && *in.recargo < Currency()) return false;
    const int dec = in.decimales;
    RenglonFacturaCifras r;
    const Currency pesos = renglonPrecioPesos(in.precio, in.cotizacion);
    r.neto = in.recargo ? RenglonCadena::neto(pesos, in.descuento, in.bonif, *in.recargo)
                        : renglonNeto(pesos, in.descuento, in.bonif, dec);
    r.precioDtoBonIva = renglonConImpuestos(r.neto, in.tasas, dec);
    if (in.netoMasImpuestos) {
        r.precioUIva = r.precioDtoBonIva;
        r.subTotal = productoRedondeado(in.cantidad, r.neto, dec);
        r.total = renglonConImpuestos(r.subTotal, in.tasas, dec);
    } else {
        // x 100 / (100 - B), then x 100 / (100 - D), each to the decimals.
        const Currency sinBon = cocienteRedondeado(__int128(r.precioDtoBonIva.units()) * 100 * Currency::Scale,
                                                   (Cien - in.bonif).units(), dec);
        r.precioUIva = cocienteRedondeado(__int128(sinBon.units()) * 100 * Currency::Scale, (Cien - in.descuento).units(), dec);
        r.total = productoRedondeado(in.cantidad, r.precioDtoBonIva, dec);
        r.subTotal = renglonSinImpuestos(r.total, in.tasas, dec);
    }
    *out = r;
    return true;
}

} // namespace qv
