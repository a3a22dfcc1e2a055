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
    if (cotiz->isZero()) *cotiz = Currency(1);
    return (bruto / *cotiz).rounded(2);
}

Currency clsCalculoPrecios::calculaDtoProveedor(Currency bruto, const std::array<Currency, 5>& dtos)
{
    Currency f = bruto;
    for (const Currency& d : dtos) f = menosPorc(f, d);
    return f;
}

Currency clsCalculoPrecios::precioVenta(Currency compra, Currency margen)
{
    return compra + compra * margen / Cien;
}

Currency clsCalculoPrecios::precioFinal(Currency venta, Currency alicuota, int decimales)
{
    return masPorcentaje(venta, alicuota, decimales);
}

Currency clsCalculoPrecios::margenDesdeVenta(Currency compra, Currency venta)
{
    if (compra.isZero()) return Currency();
    return (venta - compra) * Cien / compra;
}

Currency clsCalculoPrecios::ventaDesdeFinal(Currency final, Currency alicuota)
{
    return final * Cien / (Cien + alicuota);
}

Currency clsCalculoPrecios::precioConIva(Currency precio, Currency alicuota)
{
    return masPorcentaje(precio, alicuota);
}

Currency clsCalculoPrecios::precioConImpuestos(Currency precio, const QList<Currency>& alicuotas)
{
    for (const Currency& a : alicuotas) precio = masPorcentaje(precio, a);
    return precio;
}

void clsCalculoPrecios::calculaFilaLista(FilaLista& fila, Currency base, Currency alicuota)
{
    if (!fila.fijo.has_value() || *fila.fijo) return;
    Currency p = base;
    if (fila.dtoP.isZero() && fila.recP.isZero()) p = masPorc(menosPorc(p, fila.dtoL), fila.recL);
    fila.precioCD = p;
    fila.precio = masPorc(menosPorc(p, fila.dtoP), fila.recP);
    fila.precioCI = precioConIva(fila.precio, alicuota);
}

} // namespace qv
