#include "sales/deliverynotes/PrecioPorLetra.h"

#include "core/Numbers.h"
#include "sales/invoices/ImpuestosProducto.h"

namespace qv {

PrecioLetra precioPorLetra(bool netos, Currency conDto, Currency cantidad, const QList<double>& alicuotas, int decimales)
{
    PrecioLetra p;
    p.precioImp = precioConImpuestos(conDto, alicuotas);
    if (netos) {
        p.precioDto = conDto;
        p.sub = roundAmount(conDto * cantidad, decimales);
        p.total = roundAmount(precioConImpuestos(p.sub, alicuotas), decimales);
    } else {
        p.precioDto = p.precioImp;
        p.total = roundAmount(p.precioImp * cantidad, decimales);
        p.sub = roundAmount(precioSinImpuestos(p.total, alicuotas), decimales);
    }
    return p;
}

} // namespace qv
