#include "products/offers/OfferPricing.h"

#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "products/clsCalculoPrecios.h"

#include <QStringList>

namespace qv::ofertas {

double numero(const QString& text)
{
    double d = 0;
    return parseNumber(text, &d) ? d : 0.0;
}

QString texto(double value, int decimals) { return formatNumber(roundAmount(value, decimals), decimals, true); }

QString textoExacto(Currency value)
{
    QString t = formatNumber(value, 4, true);
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.lastIndexOf(QLatin1Char(',')) > 3) t.chop(1);
    return t;
}

QString chequearDescuentos(const QString& dtos, QStringList* items)
{
    if (items) items->clear();
    if (dtos == QLatin1String("0")) return dtos;
    QString t = dtos;
    if (!t.endsWith(QLatin1Char('+'))) t += QLatin1Char('+');
    const QStringList partes = MainFunctions().explodeDescuentos(t);
    if (partes.isEmpty()) return QStringLiteral("0");
    if (items) *items = partes.mid(0, partes.size() - 1);
    return t;
}

namespace {
// A box's text as an amount; 0 when it is not one.
Currency importe(const QString& text)
{
    Currency c;
    return parseAmount(text, &c) ? c : Currency();
}
} // namespace

QString aplicarDescuentos(const QString& precio, const QStringList& items, int decimals)
{
    QString p = precio;
    for (const QString& d : items)
        p = formatNumber(clsCalculoPrecios::menosPorcentaje(importe(p), importe(d), decimals), decimals, true);
    return p;
}

Lista calculaLista(const QString& precio, const QString& dtosLista, const QString& rec)
{
    Lista l;
    QStringList items;
    l.dtos = chequearDescuentos(dtosLista, &items);
    l.pLista = aplicarDescuentos(precio, items, 2);
    l.pVta = formatNumber(clsCalculoPrecios::masPorcentaje(importe(l.pLista), importe(rec)), 2, true);
    return l;
}

Compra calculaCompra(const QString& pLista, const QString& dtosCompra)
{
    Compra c;
    QStringList items;
    c.dtos = chequearDescuentos(dtosCompra, &items);
    c.pCompra = items.isEmpty() ? pLista : aplicarDescuentos(pLista, items, 3);
    return c;
}

std::optional<QString> calculaRent(const QString& pVta, const QString& pCompra)
{
    Currency v, c;
    if (!parseAmount(pVta, &v)) v = Currency();
    if (!parseAmount(pCompra, &c)) c = Currency();
    if (v.isZero()) return std::nullopt;
    return texto((v - c).toDouble() / v.toDouble() * 100.0, 2);
}

QString precioDesdeMoneda(const QString& pMoneda, const QString& cotiz) { return texto(numero(pMoneda) * numero(cotiz), 2); }

QString monedaDesdePrecio(const QString& precio, const QString& cotiz)
{
    double c = numero(cotiz);
    if (c == 0) c = 1;
    return texto(numero(precio) / c, 2);
}

QString descuentosProveedor(const double (&dtos)[5])
{
    QString t;
    for (double d : dtos)
        if (d != 0) t += CStr(d) + QLatin1Char('+');
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace qv::ofertas
