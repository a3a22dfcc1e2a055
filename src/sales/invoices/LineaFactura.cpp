#include "sales/invoices/LineaFactura.h"

#include "core/Numbers.h"
#include "core/clsMainFunctions.h"

#include <QListWidget>
#include <QSignalBlocker>

#include <QStringList>

namespace qv {

namespace {
// Written rounded with grouping, then read back: the value the next step works on.
Currency formateada(double v, int dec, QString* texto)
{
    const QString t = formatNumber(v, dec);
    if (texto) *texto = t;
    Currency c;
    parseAmount(t, &c);
    return c;
}
Currency formateada(Currency v, int dec, QString* texto)
{
    const QString t = formatNumber(v, dec);
    if (texto) *texto = t;
    Currency c;
    parseAmount(t, &c);
    return c;
}
} // namespace

bool porcentajeValido(double porcentaje) { return porcentaje < 100; }

LineaResultado calcularLinea(const LineaEntrada& in)
{
    LineaResultado out;
    const int dec = in.decimales;
    const double P = in.precio, D = in.descuento, B = in.bonif, Q = in.cantidad;
    const Currency n1 = formateada(P - D * P / 100, dec, nullptr);
    const Currency c = Currency::fromDouble(B * n1.toDouble() / 100);
    const Currency n = formateada((n1 - c).toDouble(), dec, nullptr);
    out.rfvPrecioSinIva = CStr(QVariant::fromValue(n));
    // The line's amount (quantity times unit price) is shown, added and stored to the invoice's
    // decimals: a quantity sold by length (2,5 x 11,05) gives 27,63, never 27,625.
    if (in.ivaEnLinea) {
        formateada(in.conImpuestos(n).toDouble(), dec, &out.TXTPRECIOUIVA);
        out.TXTPRECIODTOBONIVA = out.TXTPRECIOUIVA;
        const Currency sub = formateada(Currency::fromDouble(Q * n.toDouble()), dec, &out.TXTSUBTOTAL);
        formateada(in.conImpuestos(sub).toDouble(), dec, &out.TXTTOTAL);
    } else {
        const Currency pu = formateada(in.conImpuestos(n).toDouble(), dec, &out.TXTPRECIODTOBONIVA);
        const Currency sinBon = formateada(pu.toDouble() * 100 / (100 - B), dec, nullptr);
        formateada(sinBon.toDouble() * 100 / (100 - D), dec, &out.TXTPRECIOUIVA);
        const Currency tot = formateada(Currency::fromDouble(pu.toDouble() * Q), dec, &out.TXTTOTAL);
        formateada(in.sinImpuestos(tot).toDouble(), dec, &out.TXTSUBTOTAL);
    }
    return out;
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
