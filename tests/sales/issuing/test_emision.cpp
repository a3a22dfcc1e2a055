// The texts of number storage that need no server: the amounts sent and the refusal messages.
#include "sales/invoices/clsAppVentasFactura.h"

#include <gtest/gtest.h>

using namespace qv;

// Each amount is parsed from text with a decimal comma and must leave with a decimal point, no
// thousands separator and no padded decimals: "1234567,8912" becomes "1234567.8912", 1500 stays
// "1500", and a default Currency gives "0" rather than an empty text.
TEST(EmisionTextos, MontosViajanConPuntoYSinAgrupar)
{
    struct Caso { Currency monto; const char* texto; };
    const Caso casos[] = {
        {Currency::fromString(QStringLiteral("1234,5")), "1234.5"},
        {Currency(1500), "1500"},
        {Currency::fromString(QStringLiteral("1234567,8912")), "1234567.8912"},
        {Currency(), "0"},
        {Currency::fromString(QStringLiteral("0,01")), "0.01"},
    };
    for (const Caso& c : casos) EXPECT_EQ(clsAppVentasFactura::montoTexto(c.monto), QString::fromLatin1(c.texto));
}

TEST(EmisionTextos, MensajesDeResultado)
{
    // The carriage return in the middle is part of the expected text, so the comparison is exact
    // across both lines. Codes 0 and -99, which have no message of their own, must both fall back
    // to it.
    const QString general = QStringLiteral("ATENCIÓN!!! ERROR AL CARGAR EL COBRO! ") + QChar(13)
                            + QStringLiteral("INTENTE NUEVAMENTE LA CARGA");
    struct Caso { int code; QString msg; };
    // From -1 to -15 the listed texts share the collection prefix; -16 and -20 concern the number
    // itself and come without it.
    const Caso casos[] = {
        {-1, QStringLiteral("Error al cargar el cobro: error al cargar el cobro")},
        {-3, QStringLiteral("Error al cargar el cobro: monto de recibo insuficiente para cancelar el cobro")},
        {-10, QStringLiteral("Error al cargar el cobro: Nota de crédito anulada durante la carga del cobro")},
        {-14, QStringLiteral("Error al cargar el cobro: Erro no especificado, vuelva a intentar esta operación")},
        {-15, QStringLiteral("Error al cargar el cobro: Cuota cancelada por otro usuario durante la carga del cobro")},
        {-13, QStringLiteral("Error al cargar el cobro: la factura está retenida o sin autorizar: su cuota no se cobra hasta que se autorice")},
        {-2, QStringLiteral("Error al cargar el cobro: se modificó el importe a cobrar")},
        {0, general},
        {-99, general},
        {-16, QStringLiteral("EL NÚMERO YA FUE ASIGNADO A OTRO DOCUMENTO DEL MISMO PUNTO DE VENTA Y TIPO")},
        {-20, QStringLiteral("NO TIENE PERMISO PARA ASIGNAR NÚMEROS A ESTE DOCUMENTO")},
    };
    // Streaming the code names the failing row, since every row fails on this same line.
    for (const Caso& c : casos) EXPECT_EQ(clsAppVentasFactura::mensajeNroFactura(c.code), c.msg) << c.code;
}
