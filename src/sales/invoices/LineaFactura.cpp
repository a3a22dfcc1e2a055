#include "sales/invoices/LineaFactura.h"

#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/RenglonFactura.h"
#include "core/clsMainFunctions.h"

#include <QListWidget>
#include <QSignalBlocker>

#include <QStringList>

namespace qv {

bool porcentajeValido(double porcentaje) { return porcentaje < 100; }

LineaResultado calcularLinea(const LineaEntrada& in)
{
    LineaResultado out;
    RenglonFacturaEntrada e;
    e.precio = Currency::fromDouble(in.precio);
    e.descuento = Currency::fromDouble(in.descuento);
    e.bonif = Currency::fromDouble(in.bonif);
    e.cantidad = Currency::fromDouble(in.cantidad);
    e.tasas = in.tasas;
    e.netoMasImpuestos = in.ivaEnLinea;
    e.decimales = in.decimales;
    RenglonFacturaCifras r;
    if (!calcularRenglonFactura(e, &r)) return out;
    out.rfvPrecioSinIva = CStr(QVariant::fromValue(r.neto));
    out.TXTPRECIODTOBONIVA = formatNumber(r.precioDtoBonIva, in.decimales);
    out.TXTPRECIOUIVA = formatNumber(r.precioUIva, in.decimales);
    out.TXTSUBTOTAL = formatNumber(r.subTotal, in.decimales);
    out.TXTTOTAL = formatNumber(r.total, in.decimales);
    return out;
}

int decimalesEscritos(const QString& texto)
{
    const QString t = dotAsComma(texto.trimmed());
    const int coma = t.lastIndexOf(QLatin1Char(','));
    return coma < 0 ? 0 : int(t.size()) - coma - 1;
}

QStringList palabrasBusqueda(const QString& texto)
{
    QStringList partes = texto.split(QLatin1Char('+'));
    if (partes.size() > 3) return {};
    for (QString& p : partes) p = p.trimmed();
    return partes;
}

void listarProductosPorCodigoProveedor(const QString& codigo, QListWidget* lista)
{
    if (codigo.size() < 2) return;
    {
        const QSignalBlocker block(lista);
        MainFunctions().llenaLst(lista, QStringLiteral("getProductoByCodPrvLike"), QVariantList{codigo});
        lista->setCurrentRow(-1);
    }
    lista->setVisible(lista->count() > 0);
}

void listarProductosPorNombre(const QString& nombre, QListWidget* lista)
{
    if (nombre.trimmed().size() < 4) return;
    const QStringList p = palabrasBusqueda(nombre);
    if (!p.isEmpty()) {
        const QSignalBlocker block(lista);
        MainFunctions().llenaLst(lista, QStringLiteral("getProductosNombreLikeTres"), QVariantList{0, p.value(0), p.value(1), p.value(2)});
        lista->setCurrentRow(-1);
    }
    lista->setVisible(lista->count() > 0);
}

QString reporteFacturaPorTipo(int tipoFacturaId)
{
    switch (tipoFacturaId) {
    case 1: return QStringLiteral("rptVentasFactura.rpt");
    case 2: return QStringLiteral("rptVentasFacturaB.rpt");
    case 4: return QStringLiteral("rptVentasFacturaX.rpt");
    default:
        // C, M, E and any type the firm adds: by the type's VAT-per-line flag, net prices on the
        // A layout, prices with their taxes on the B one.
        return MainFunctions().getIvaEnFactura(tipoFacturaId) ? QStringLiteral("rptVentasFactura.rpt")
                                                               : QStringLiteral("rptVentasFacturaB.rpt");
    }
}

} // namespace qv
