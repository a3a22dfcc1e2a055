// The quotation text byte for byte, the request files (shape, and the ones refused), the e-mail's
// body and message, and the names a server listing may hand to the local folder.
#include "sales/orders/web/WebQuotationRequest.h"
#include "core/WebQuotePeers.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::webquote;

namespace {

const QString A41 = QString(41, QLatin1Char('*'));
const QString D41 = QString(41, QLatin1Char('-'));
const QString D72 = QString(72, QLatin1Char('-'));

TEST(TextoCotizacion, PiezasByteAByte)
{
    EXPECT_EQ(encabezadoMensaje(QStringLiteral("Ana Pérez")),
              A41 + "\r\nCOTIZACIÓN\r\n" + A41 + "\r\nEnviado a: Ana Pérez\r\n");
    EXPECT_EQ(encabezadoDetalle(), D41 + "\r\nDETALLE\r\n" + D41 + "\r\n");
    EXPECT_EQ(encabezadoTabla(), "Código \tProducto \r\nCantidad \t\tPrecio U \t\tPrecio \r\n" + D72 + "\r\n");
    // Decimal comma, no thousands points, only the decimals the value needs.
    EXPECT_EQ(detalleProducto(QStringLiteral("AB0012"), QStringLiteral("  TORNILLO "), QStringLiteral(" x 100 "), 3,
                              Currency::fromString(QStringLiteral("12.5"))),
              "AB0012\tTORNILLO - x 100\r\n3\t\t$ 12,5\t\t$ 37,5\r\n" + D72 + "\r\n");
    EXPECT_EQ(detalleProducto(QStringLiteral("CD0001"), QStringLiteral("X"), QString(), 1000, Currency(1500)),
              "CD0001\tX - \r\n1000\t\t$ 1500\t\t$ 1500000\r\n" + D72 + "\r\n");
    EXPECT_EQ(lineaTotal(Currency()), QStringLiteral("TOTAL SIN IVA: $ 0\r\n"));
    EXPECT_EQ(lineaTotal(Currency::fromString(QStringLiteral("1234.75"))), QStringLiteral("TOTAL SIN IVA: $ 1234,75\r\n"));
}

TEST(TextoCotizacion, PieConYSinCuentas)
{
    const QString cierre = D41 + "\r\nNOTA: PRESUPUESTO SUJETO A MODIFICACIONES SIN AVISO PREVIO.\r\n" + D41 + "\r\n";
    const QString inicio = D41 + "\r\nFORMAS DE PAGO\r\n" + D41
                           + "\r\nCONTADO EN OFICINA COMERCIAL: San Martín 120 - Rosario\r\n\r\nDEPÓSITO BANCARIO \r\n";
    EXPECT_EQ(pieMensaje(QStringLiteral(" San Martín 120 "), QStringLiteral("Rosario "), {}), inicio + cierre);
    const CuentaBanco c{QStringLiteral("Banco Nación "), QStringLiteral("La Firma SRL"), QStringLiteral("Cuenta Corriente"),
                        QStringLiteral("123/4"), QStringLiteral("0110000000000000000001"), QStringLiteral("Rosario"),
                        QStringLiteral("Santa Fe"), QStringLiteral("Argentina")};
    EXPECT_EQ(pieMensaje(QStringLiteral("San Martín 120"), QStringLiteral("Rosario"), {c}),
              inicio
                  + "Banco: Banco Nación\r\nTitular: La Firma SRL\r\nCuenta Corriente: 123/4\r\n"
                    "CBU: 0110000000000000000001\r\nCiudad: Rosario\r\nProvincia: Santa Fe\r\nPaís: Argentina\r\n\r\n"
                  + cierre);
}

TEST(TextoCotizacion, CuerpoDelCorreo)
{
    const QString enc = QStringLiteral("ENC\r\n"), cot = QStringLiteral("COT\r\n");
    // The question-and-answer block only when both hold text.
    EXPECT_EQ(cuerpoCorreo(enc, QStringLiteral("¿Hay stock?"), QStringLiteral("Sí"), cot),
              "ENC\r\n" + D41 + "\r\nSu Consulta: ¿Hay stock?\r\nRespuesta: Sí\r\nCOT\r\n");
    EXPECT_EQ(cuerpoCorreo(enc, QStringLiteral("¿Hay stock?"), QString(), cot), enc + cot);
    EXPECT_EQ(cuerpoCorreo(enc, QString(), QStringLiteral("Sí"), cot), enc + cot);
}

QByteArray pedido(const QByteArray& productos)
{
    return "<?xml version=\"1.0\"?><pedido><cliente><nombre>Ana &amp; Cía</nombre><ciudad>Rosario</ciudad>"
           "<email>ana@ejemplo.com.ar</email><comentario>¿Entregan?</comentario></cliente><productos>"
           + productos + "</productos></pedido>";
}

TEST(PedidoWeb, LeeDatosYProductosEnOrden)
{
    Request r;
    QString motivo;
    ASSERT_TRUE(parseRequest(pedido("<producto><id>12</id><cant>3</cant></producto>"
                                    "<producto><a> 7 </a><b>1</b></producto>"),
                             &r, &motivo))
        << motivo.toStdString();
    EXPECT_EQ(r.nombre, QStringLiteral("Ana & Cía"));
    EXPECT_EQ(r.ciudad, QStringLiteral("Rosario"));
    EXPECT_EQ(r.email, QStringLiteral("ana@ejemplo.com.ar"));
    EXPECT_EQ(r.comentario, QStringLiteral("¿Entregan?"));
    ASSERT_EQ(r.productos.size(), 2);
    EXPECT_EQ(r.productos[0].productId, 12);
    EXPECT_EQ(r.productos[0].cantidad, 3);
    EXPECT_EQ(r.productos[1].productId, 7);
    EXPECT_EQ(r.productos[1].cantidad, 1);

    ASSERT_TRUE(parseRequest(pedido(""), &r, &motivo));
    EXPECT_TRUE(r.productos.isEmpty());
}

TEST(PedidoWeb, RechazaLoQueNoEsUnPedidoSeguro)
{
    const QByteArray grande = pedido(QByteArray(int(kMaxRequestBytes), ' '));
    const struct {
        const char* caso;
        QByteArray xml;
        const char* motivo; // part of the reason
    } casos[] = {
        {"entidad externa", "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><p><c><nombre>&x;</nombre></c></p>",
         "tipo de documento"},
        {"entidades en cadena", "<!DOCTYPE p [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><p>&b;</p>", "tipo de documento"},
        {"mal formado", "<pedido><cliente></pedido>", ""},
        {"cantidad no entera", pedido("<producto><id>12</id><cant>1,5</cant></producto>"), "enteros"},
        {"id vacío", pedido("<producto><id></id><cant>1</cant></producto>"), "enteros"},
        {"demasiado grande", grande, "tamaño"},
    };
    for (const auto& c : casos) {
        Request r;
        QString motivo;
        EXPECT_FALSE(parseRequest(c.xml, &r, &motivo)) << c.caso;
        EXPECT_FALSE(motivo.isEmpty()) << c.caso;
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << c.caso << ": " << motivo.toStdString();
    }
}

TEST(CorreoCotizacion, MensajeYDireccionesComprobadas)
{
    MailSettings s;
    s.server = QStringLiteral("smtp://127.0.0.1:1");
    s.sender = QStringLiteral("ventas@firma.com.ar");
    const QuoteMailer m(s);
    // Typed line ends become CR LF; the subject travels encoded.
    const QByteArray msg = m.message(QStringLiteral("ana@ejemplo.com.ar"), QStringLiteral("Cotización Brami-Lon SRL"),
                                     QStringLiteral("a\nb\r\nc"));
    EXPECT_TRUE(msg.contains("\r\nTo: <ana@ejemplo.com.ar>\r\n"));
    EXPECT_TRUE(msg.contains("\r\nFrom: <ventas@firma.com.ar>\r\n"));
    EXPECT_TRUE(msg.contains("Subject: =?UTF-8?B?" + QStringLiteral("Cotización Brami-Lon SRL").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(msg.endsWith("\r\n\r\na\r\nb\r\nc"));

    // A recipient that is not an address (nor one that would add headers) is never sent.
    for (const char* to : {"no-es-correo", "ana@ejemplo.com\r\nBcc: otro@x.com", ""}) {
        int n = 0;
        QString error;
        EXPECT_FALSE(m.send(QString::fromUtf8(to), QStringLiteral("s"), QStringLiteral("b"), &n, &error)) << to;
        EXPECT_EQ(n, -1) << to;
    }
    MailSettings sinRemitente = s;
    sinRemitente.sender.clear();
    int n = 0;
    QString error;
    EXPECT_FALSE(QuoteMailer(sinRemitente).send(QStringLiteral("ana@ejemplo.com.ar"), {}, {}, &n, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("REMITENTE")));
}

TEST(FtpCotizaciones, NombresQuePuedenSerArchivosLocales)
{
    for (const char* bueno : {"pedido_1.xml", "Pedido 2.XML", "a..b.xml"}) EXPECT_TRUE(WebQuoteFtp::isPlainFileName(QString::fromUtf8(bueno))) << bueno;
    for (const char* malo : {"", ".", "..", "../x.xml", "sub/x.xml", "c:\\x.xml", "x\r\nDELE y"})
        EXPECT_FALSE(WebQuoteFtp::isPlainFileName(QString::fromUtf8(malo))) << malo;
}

} // namespace
