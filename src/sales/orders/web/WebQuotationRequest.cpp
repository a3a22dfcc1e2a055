#include "sales/orders/web/WebQuotationRequest.h"

#include "core/Numbers.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace qv::webquote {

namespace {

const QString kFin = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

bool wholeNumber(const QString& text, int* out)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok) *out = v;
    return ok;
}

QString childText(const QDomElement& parent, const QString& name)
{
    return parent.firstChildElement(name).text();
}

} // namespace

bool parseRequest(const QByteArray& bytes, Request* out, QString* reason)
{
    auto fail = [&](const QString& r) {
        if (reason) *reason = r;
        return false;
    };
    if (bytes.size() > kMaxRequestBytes) return fail(QStringLiteral("El pedido supera el tamaño admitido (1 MB)."));
    // First pass: well-formed, and no document type declaration.
    QXmlStreamReader xr(bytes);
    while (!xr.atEnd()) {
        xr.readNext();
        if (xr.tokenType() == QXmlStreamReader::DTD)
            return fail(QStringLiteral("El pedido declara un tipo de documento, que no se admite."));
    }
    if (xr.hasError())
        return fail(QStringLiteral("%1 (línea %2, columna %3)").arg(xr.errorString()).arg(xr.lineNumber()).arg(xr.columnNumber()));

    QDomDocument doc;
    QString msg;
    if (!doc.setContent(bytes, &msg)) return fail(msg);
    const QDomElement root = doc.documentElement();
    const QDomElement datos = root.firstChildElement();
    Request r;
    r.nombre = childText(datos, QStringLiteral("nombre"));
    r.ciudad = childText(datos, QStringLiteral("ciudad"));
    r.email = childText(datos, QStringLiteral("email"));
    r.comentario = childText(datos, QStringLiteral("comentario"));
    const QDomElement productos = root.firstChildElement(QStringLiteral("productos"));
    for (QDomElement p = productos.firstChildElement(QStringLiteral("producto")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("producto"))) {
        const QDomElement id = p.firstChildElement();
        const QDomElement cant = id.nextSiblingElement();
        Request::Item it;
        if (!wholeNumber(id.text(), &it.productId) || !wholeNumber(cant.text(), &it.cantidad))
            return fail(QStringLiteral("El producto %1 del pedido no tiene un código y una cantidad enteros.")
                            .arg(r.productos.size() + 1));
        r.productos << it;
    }
    *out = r;
    return true;
}

QString asteriscos() { return QString(41, QLatin1Char('*')); }
QString guiones() { return QString(41, QLatin1Char('-')); }
QString guionesTabla() { return QString(72, QLatin1Char('-')); }

QString numero(Currency v) { return CStr(v.toDouble()); }

QString encabezadoMensaje(const QString& nombre)
{
    return asteriscos() + kFin + QStringLiteral("COTIZACIÓN") + kFin + asteriscos() + kFin + QStringLiteral("Enviado a: ")
           + nombre + kFin;
}

QString encabezadoDetalle() { return guiones() + kFin + QStringLiteral("DETALLE") + kFin + guiones() + kFin; }

QString encabezadoTabla()
{
    return QStringLiteral("Código ") + kTab + QStringLiteral("Producto ") + kFin + QStringLiteral("Cantidad ") + kTab + kTab
           + QStringLiteral("Precio U ") + kTab + kTab + QStringLiteral("Precio ") + kFin + guionesTabla() + kFin;
}

QString detalleProducto(const QString& codigo, const QString& nombre, const QString& presentacion, int cantidad,
                        Currency precio)
{
    return codigo + kTab + nombre.trimmed() + QStringLiteral(" - ") + presentacion.trimmed() + kFin + QString::number(cantidad)
           + kTab + kTab + QStringLiteral("$ ") + numero(precio) + kTab + kTab + QStringLiteral("$ ")
           + numero(precio * Currency(cantidad)) + kFin + guionesTabla() + kFin;
}

QString lineaTotal(Currency total) { return QStringLiteral("TOTAL SIN IVA: $ ") + numero(total) + kFin; }

QString pieMensaje(const QString& direccion, const QString& ciudad, const QList<CuentaBanco>& cuentas)
{
    QString s = guiones() + kFin + QStringLiteral("FORMAS DE PAGO") + kFin + guiones() + kFin
                + QStringLiteral("CONTADO EN OFICINA COMERCIAL: ") + direccion.trimmed() + QStringLiteral(" - ")
                + ciudad.trimmed() + kFin + kFin + QStringLiteral("DEPÓSITO BANCARIO ") + kFin;
    for (const CuentaBanco& c : cuentas) {
        s += QStringLiteral("Banco: ") + c.banco.trimmed() + kFin;
        s += QStringLiteral("Titular: ") + c.titular.trimmed() + kFin;
        s += c.tipo.trimmed() + QStringLiteral(": ") + c.nro.trimmed() + kFin;
        s += QStringLiteral("CBU: ") + c.cbu.trimmed() + kFin;
        s += QStringLiteral("Ciudad: ") + c.ciudad.trimmed() + kFin;
        s += QStringLiteral("Provincia: ") + c.provincia.trimmed() + kFin;
        s += QStringLiteral("País: ") + c.pais.trimmed() + kFin;
        s += kFin;
    }
    s += guiones() + kFin + QStringLiteral("NOTA: PRESUPUESTO SUJETO A MODIFICACIONES SIN AVISO PREVIO.") + kFin + guiones()
         + kFin;
    return s;
}

QString cuerpoCorreo(const QString& encabezado, const QString& consulta, const QString& respuesta,
                     const QString& cotizacion)
{
    QString body = encabezado;
    if (!consulta.isEmpty() && !respuesta.isEmpty())
        body += guiones() + kFin + QStringLiteral("Su Consulta: ") + consulta + kFin + QStringLiteral("Respuesta: ") + respuesta
                + kFin;
    return body + cotizacion;
}

} // namespace qv::webquote
