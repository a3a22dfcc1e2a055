#include "sales/orders/entry/OrderLineMath.h"

#include "core/Numbers.h"
#include "products/clsCalculoPrecios.h"

#include <cfenv>
#include <cmath>

namespace qv {

namespace {
Currency cien() { return Currency(100); }
Currency redondeo(double v, int d) { return Currency::fromDouble(roundAmount(v, d)); }
} // namespace

// The price with taxes as the invoice bills it, and back (one computation for every document).
Currency OrderLineMath::conImpuestos(Currency precio, const QList<Currency>& alicuotas, int decimals)
{
    return clsCalculoPrecios::precioConImpuestos(precio, alicuotas, decimals);
}

Currency OrderLineMath::sinImpuestos(Currency precio, const QList<Currency>& alicuotas)
{
    return clsCalculoPrecios::precioSinImpuestos(precio, alicuotas);
}

OrderLineMath::Cadena OrderLineMath::cadena(Currency U, Currency D, Currency B, Currency R, double Q,
                                            const QList<Currency>& alicuotas, int decimals)
{
    Cadena c;
    const double u = U.toDouble();
    c.p1 = redondeo(u - D.toDouble() * u / 100.0, decimals);
    c.p2 = roundAmount(c.p1 - Currency::fromDouble(B.toDouble() * c.p1.toDouble() / 100.0), decimals);
    c.puDto = roundAmount(c.p2 + Currency::fromDouble(R.toDouble() * c.p2.toDouble() / 100.0), decimals);
    c.puImp = roundAmount(conImpuestos(c.puDto, alicuotas, decimals), decimals);
    c.subTotal = Q * c.puDto.toDouble();
    c.total = roundAmount(conImpuestos(Currency::fromDouble(c.subTotal), alicuotas, decimals), decimals);
    return c;
}

Currency OrderLineMath::precioDesdeFinal(Currency finalConImp, Currency D, Currency B, Currency R,
                                         const QList<Currency>& alicuotas, int decimals, Currency precioActual)
{
    // Dividing by (100 - 100) would fail; the unit price stays as it was.
    if (B == cien() || D == cien() || R == -cien()) return precioActual;
    const double neto = roundAmount(sinImpuestos(finalConImp, alicuotas), decimals).toDouble();
    double u = roundAmount(100.0 * neto / (100.0 - B.toDouble()), decimals);
    u = roundAmount(u * 100.0 / (100.0 - D.toDouble()), decimals);
    u = roundAmount(u * 100.0 / (100.0 + R.toDouble()), decimals);
    return Currency::fromDouble(u);
}

OrderLineMath::Renglon OrderLineMath::renglonGrilla(Currency precioU, Currency dto, Currency bon, Currency rec,
                                                    double cantidad, const QList<Currency>& alicuotas, int decimals)
{
    // The entry line's own chain; only "TOTAL" keeps two decimals in the grid.
    const Cadena c = cadena(precioU, dto, bon, rec, cantidad, alicuotas, decimals);
    Renglon r;
    r.puDto = c.puDto;
    r.puImp = c.puImp;
    r.subTotal = c.subTotal;
    r.total = roundAmount(conImpuestos(Currency::fromDouble(c.subTotal), alicuotas, 2), 2);
    return r;
}

double OrderLineMath::cantidadGrilla(double valor, bool enteros)
{
    if (!enteros) return valor > 0 ? valor : 1.0;
    const int prev = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double entero = std::nearbyint(valor);
    std::fesetround(prev);
    return entero <= 0 ? 1.0 : entero;
}

double OrderLineMath::totalConBonif(double monto, Currency bonif)
{
    return monto - bonif.toDouble() * monto / 100.0;
}

bool OrderLineMath::palabrasBusqueda(const QString& texto, QStringList* palabras)
{
    if (texto.trimmed().size() < 4) return false;
    QStringList w = texto.split(QLatin1Char('+'));
    if (w.size() > 3) return false;
    for (QString& s : w) s = s.trimmed();
    while (w.size() < 3) w << QString();
    if (palabras) *palabras = w;
    return true;
}

} // namespace qv
