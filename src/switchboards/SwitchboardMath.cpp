/*
 * Computes the money side of a switchboard job with free functions that keep no state between
 * calls. Core's helpers do the rounding for linea and conDescuento, while preciosConfirmacion
 * combines conDescuento and precioConfirmacion into the net prices that the confirmation bills.
 */
#include "switchboards/SwitchboardMath.h"

#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/RenglonConIva.h"

namespace qv::SwitchboardMath {

namespace {
const Currency kCien(100);
} // namespace

Linea linea(Currency pu, Currency dto, Currency rec, Currency alicIva, double cant)
{
    const RenglonConIva r = renglonConIva(pu, dto, rec, alicIva, cant);
    return {r.neto, r.ivaUnitario, r.conIva, r.subTotal, r.iva, r.total};
}

Linea lineaRepreciada(Currency pu, Currency dto, Currency alicIva, double cant) { return linea(pu, dto, Currency(), alicIva, cant); }

Currency rentDeseada(Currency cprRecargo, Currency minimumProfit)
{
    // A zero minimum means there is no cap: a margin of 40 stays 40 with a minimum of 0 and
    // becomes 30 with a minimum of 30.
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
    return talImporteSinIva + percentOf(talImporteManoObra, kCien + cloRecargo);
}

QList<Currency> preciosConfirmacion(const QList<Tramo>& tramos, Currency talImporteManoObra, Currency cloRecargo, Currency bonif)
{
    QList<Currency> precios;
    for (int i = 0; i < tramos.size(); ++i) {
        // The other costs go into the first price alone, so they are billed once, and they are
        // added after the discount, so `bonif` does not lower them. Costs of 1000 with a surcharge
        // of 10 add 1100.
        const Currency otros = i == 0 ? precioConfirmacion(Currency(), talImporteManoObra, cloRecargo) : Currency();
        precios << conDescuento(tramos[i].sinIva, bonif) + otros;
    }
    return precios;
}

Currency conDescuento(Currency monto, Currency d) { return totalesConBonificacion(monto, Currency(), d).subTotal; }

} // namespace qv::SwitchboardMath
