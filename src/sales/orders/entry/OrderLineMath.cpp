#include "sales/orders/entry/OrderLineMath.h"

#include "core/Numbers.h"
#include "core/RenglonCadena.h"
#include "products/clsCalculoPrecios.h"

#include <cfenv>
#include <cmath>

namespace qv {

namespace {
Currency cien() { return Currency(100); }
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
                                            const QList<Currency>& alicuotas)
{
    const RenglonCadena::Renglon r = RenglonCadena::conRecargo(Currency::fromDouble(Q), U, D, B, R, alicuotas);
    return Cadena{r.neto, r.netoConImpuestos, r.subTotal, r.total};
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

OrderLineMath::Cadena OrderLineMath::renglonGrilla(Currency precioU, Currency dto, Currency bon, Currency rec,
                                                   double cantidad, const QList<Currency>& alicuotas)
{
    return cadena(precioU, dto, bon, rec, cantidad, alicuotas);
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
