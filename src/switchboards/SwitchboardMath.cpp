#include "switchboards/SwitchboardMath.h"

#include "core/Numbers.h"
#include "core/Percent.h"

namespace qv::SwitchboardMath {

namespace {
Currency R(Currency c, int dec) { return roundAmount(c, dec); }
const Currency kCien(100);
} // namespace

Linea linea(Currency pu, Currency dto, Currency rec, Currency alicIva, double cant, int dec)
{
    Linea l;
    const Currency d = percentOf(pu, kCien - dto, dec);
    l.puConDto = percentOf(d, kCien + rec, dec);
    l.impIva = percentOf(l.puConDto, alicIva, dec);
    l.puConIva = l.puConDto + l.impIva;
    // The line's amount is quantity times its unit price rounded once, as it is stored and billed:
    // 2,5 m at 11,05 is 27,63 (VAT 5,80, 33,43), never 27,625.
    l.sTotalSinIva = R(Currency::fromDouble(cant * l.puConDto.toDouble()), dec);
    l.totalIva = percentOf(l.sTotalSinIva, alicIva, dec);
    l.total = l.sTotalSinIva + l.totalIva;
    return l;
}

Linea lineaRepreciada(Currency pu, Currency dto, Currency alicIva, double cant)
{
    Linea l;
    l.puConDto = percentOf(pu, kCien - dto, 2);
    l.impIva = percentOf(l.puConDto, alicIva, 2);
    l.puConIva = l.puConDto + l.impIva;
    l.sTotalSinIva = R(Currency::fromDouble(cant * l.puConDto.toDouble()), 2);
    l.totalIva = percentOf(l.sTotalSinIva, alicIva, 2);
    l.total = l.sTotalSinIva + l.totalIva;
    return l;
}

Currency rentDeseada(Currency cprRecargo, Currency minimumProfit)
{
    if (!minimumProfit.isZero() && cprRecargo >= minimumProfit) return minimumProfit;
    return cprRecargo;
}

Currency costoUsado(Currency costoU, double cantUsada) { return Currency::fromDouble(costoU.toDouble() * cantUsada); }

Currency rentLinea(Currency sTotalSinIva, Currency costoT)
{
    if (sTotalSinIva.isZero()) return Currency();
    return Currency::fromDouble(100.0 * (sTotalSinIva - costoT).toDouble() / sTotalSinIva.toDouble());
}

Currency rentJob(Currency sinIva, Currency montoCompra)
{
    if (sinIva.isZero()) return Currency();
    return Currency::fromDouble((sinIva.toDouble() - montoCompra.toDouble()) / sinIva.toDouble() * 100.0);
}

Currency precioConfirmacion(Currency talImporteSinIva, Currency talImporteManoObra, Currency cloRecargo)
{
    const Currency m = Currency::fromDouble((talImporteManoObra * cloRecargo).toDouble() / 100.0);
    return talImporteSinIva + talImporteManoObra + m;
}

QList<Currency> preciosConfirmacion(const QList<Tramo>& tramos, Currency talImporteManoObra, Currency cloRecargo, Currency bonif,
                                    int dec)
{
    QList<Currency> precios;
    for (int i = 0; i < tramos.size(); ++i) {
        const Currency otros = i == 0 ? precioConfirmacion(Currency(), talImporteManoObra, cloRecargo) : Currency();
        precios << conDescuento(tramos[i].sinIva, bonif.toDouble(), dec) + otros;
    }
    return precios;
}

Currency conDescuento(Currency monto, double d, int dec)
{
    return R(monto - Currency::fromDouble(d * monto.toDouble() / 100.0), dec);
}

} // namespace qv::SwitchboardMath
