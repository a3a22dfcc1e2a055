#include "core/RenglonConIva.h"

#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/Recordset.h"

namespace qv {

namespace {
const Currency kCien(100);
} // namespace

RenglonConIva renglonConIva(Currency precio, Currency descuento, Currency recargo, Currency alicuota, Currency cantidad)
{
    RenglonConIva r;
    r.neto = percentOf(percentOf(precio, kCien - descuento), kCien + recargo);
    r.ivaUnitario = percentOf(r.neto, alicuota);
    r.conIva = r.neto + r.ivaUnitario;
    // quantity x net price: the quantity as a percentage (x 100) keeps the product exact.
    r.subTotal = percentOf(r.neto, cantidad * kCien);
    r.iva = percentOf(r.subTotal, alicuota);
    r.total = r.subTotal + r.iva;
    return r;
}

RenglonConIva renglonConIva(Currency precio, Currency descuento, Currency recargo, Currency alicuota, double cantidad)
{
    return renglonConIva(precio, descuento, recargo, alicuota, Currency::fromDouble(cantidad));
}

QString renglonConIvaProblema(Currency precio, Currency descuento, Currency recargo, Currency alicuota, Currency cantidad)
{
    if (!(cantidad > Currency())) return QStringLiteral("la cantidad debe ser mayor que cero");
    if (precio < Currency()) return QStringLiteral("el precio no puede ser negativo");
    if (descuento < Currency() || descuento >= kCien) return QStringLiteral("el descuento debe ser mayor o igual que 0 y menor que 100");
    if (recargo < Currency()) return QStringLiteral("el recargo no puede ser negativo");
    if (alicuota < Currency()) return QStringLiteral("la alícuota de IVA no puede ser negativa");
    return {};
}

bool renglonConIvaCuadra(const RenglonConIva& d, Currency precio, Currency descuento, Currency recargo, Currency alicuota,
                         Currency cantidad)
{
    if (!renglonConIvaProblema(precio, descuento, recargo, alicuota, cantidad).isEmpty()) return false;
    const RenglonConIva c = renglonConIva(precio, descuento, recargo, alicuota, cantidad);
    return d.neto == c.neto && d.ivaUnitario == c.ivaUnitario && d.conIva == c.conIva && d.subTotal == c.subTotal &&
           d.iva == c.iva && d.total == c.total;
}

TotalesConIva totalesConBonificacion(Currency subTotal, Currency iva, Currency bonificacion)
{
    TotalesConIva t;
    t.subTotal = percentOf(subTotal, kCien - bonificacion);
    t.iva = percentOf(iva, kCien - bonificacion);
    t.total = t.subTotal + t.iva;
    return t;
}

void ponerRenglonConIva(Recordset& rs, int fila, const RenglonConIva& l)
{
    const std::pair<const char*, Currency> campos[] = {{"PU Con Dto.", l.neto},   {"Imp. IVA", l.ivaUnitario},
                                                       {"PU Con IVA.", l.conIva}, {"STotal Sin IVA.", l.subTotal},
                                                       {"Total Iva", l.iva},      {"TOTAL", l.total}};
    for (const auto& [campo, valor] : campos) rs.setAt(fila, rs.fieldIndex(QLatin1String(campo)), QVariant::fromValue(valor));
}

QString renglonConIvaRechazado(const Recordset& rs)
{
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto c = [&](const char* f) { return Currency::fromVariant(rs.at(r, rs.fieldIndex(QLatin1String(f)))); };
        const Currency cant = c("Cant.");
        QString por = renglonConIvaProblema(c("PU"), c("Dto."), c("Rec."), c("IVA"), cant);
        if (por.isEmpty()) {
            const RenglonConIva declarado{c("PU Con Dto."), c("Imp. IVA"), c("PU Con IVA."), c("STotal Sin IVA."), c("Total Iva"),
                                          c("TOTAL")};
            if (!renglonConIvaCuadra(declarado, c("PU"), c("Dto."), c("Rec."), c("IVA"), cant)) {
                const RenglonConIva l = renglonConIva(c("PU"), c("Dto."), c("Rec."), c("IVA"), cant);
                por = QStringLiteral("los importes no son los de su precio, descuento, recargo y cantidad (subtotal %1, IVA %2, "
                                     "total %3)")
                          .arg(formatNumber(l.subTotal, 2), formatNumber(l.iva, 2), formatNumber(l.total, 2));
            }
        }
        if (!por.isEmpty())
            return QStringLiteral("en el renglón %1 (%2) %3")
                .arg(rs.at(r, rs.fieldIndex(QStringLiteral("Nro."))).toString(),
                     rs.at(r, rs.fieldIndex(QStringLiteral("Descripcion"))).toString().trimmed(), por);
    }
    return {};
}

Currency importeEnPesos(Currency importe, Currency cotizacion) { return percentOf(importe, cotizacion * kCien); }

} // namespace qv
