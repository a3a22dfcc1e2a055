#include "sales/deliverynotes/PrecioPorLetra.h"

#include "sales/invoices/ImpuestosProducto.h"

namespace qv {

PrecioLetra precioPorLetra(bool netos, Currency conDto, Currency cantidad, const QList<double>& alicuotas)
{
    PrecioLetra p;
    p.precioImp = precioConImpuestos(conDto, alicuotas);
    if (netos) {
        p.precioDto = conDto;
        p.sub = conDto * cantidad;
        p.total = precioConImpuestos(p.sub, alicuotas);
    } else {
        p.precioDto = p.precioImp;
        p.total = p.precioImp * cantidad;
        p.sub = precioSinImpuestos(p.total, alicuotas);
    }
    return p;
}

} // namespace qv
