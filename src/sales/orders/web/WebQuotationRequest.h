#pragma once
#include "core/Currency.h"
#include "core/WebQuotePeers.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::webquote {

// kMaxRequestBytes (core/WebQuotePeers.h): the largest request file fetched or read.

// A quotation request left by the web shop: the root (any name); its first child holds
// `nombre`, `ciudad`, `email` and `comentario`; its child `productos` holds one `producto` per
// product, whose first child is the product id and second the quantity (whole numbers).
struct Request {
    QString nombre, ciudad, email, comentario;
    struct Item {
        int productId = 0;
        int cantidad = 0;
    };
    QList<Item> productos;
};

// Reads a request. A document type declaration is refused (no entity of it is ever expanded,
// nothing outside the file is read), as are files over kMaxRequestBytes and product ids or
// quantities that are not whole numbers. False with the reason.
bool parseRequest(const QByteArray& bytes, Request* out, QString* reason);

// The pieces of the quotation text; every line ends with CR LF.
QString asteriscos(); // 41 "*"
QString guiones();    // 41 "-"
QString guionesTabla(); // 72 "-"
QString encabezadoMensaje(const QString& nombre);
QString encabezadoDetalle();
QString encabezadoTabla();
// One product's three lines: code tab name " - " pack text; quantity, unit price and amount.
QString detalleProducto(const QString& codigo, const QString& nombre, const QString& presentacion, int cantidad,
                        Currency precio);
QString lineaTotal(Currency total);
struct CuentaBanco {
    QString banco, titular, tipo, nro, cbu, ciudad, provincia, pais;
};
QString pieMensaje(const QString& direccion, const QString& ciudad, const QList<CuentaBanco>& cuentas);
// A number as text: decimal comma, no thousands points, only the decimals it needs.
QString numero(Currency v);

// The e-mail's body: the heading; the question and the answer only when both hold text; the
// quotation.
QString cuerpoCorreo(const QString& encabezado, const QString& consulta, const QString& respuesta,
                     const QString& cotizacion);

} // namespace qv::webquote
