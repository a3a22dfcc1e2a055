/*
 * Computes a purchase line's net price and amount in Currency arithmetic; netoRenglon() reads the
 * further discounts through masDescuentos() and passes on its failure as std::nullopt.
 */
#include "purchasing/RenglonCompra.h"

#include "core/Numbers.h"
#include "core/Percent.h"

#include <QRegularExpression>

namespace qv::compras {

std::optional<QList<Currency>> masDescuentos(const QString& masDtos)
{
    QString t = masDtos.trimmed();
    QList<Currency> out;
    if (t.isEmpty() || t == QLatin1String("0")) return out;
    // Only one closing "+" is dropped: "10+5+" gives 10 and 5, while "10++" leaves an empty part
    // and is refused.
    if (t.endsWith(QLatin1Char('+'))) t.chop(1);
    static const QRegularExpression numero(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    for (QString parte : t.split(QLatin1Char('+'))) {
        parte = parte.trimmed();
        if (!numero.match(parte).hasMatch()) return std::nullopt;
        parte.replace(QLatin1Char('.'), QLatin1Char(','));
        Currency d;
        if (!parseAmount(parte, &d)) return std::nullopt;
        out << d;
    }
    return out;
}

std::optional<Currency> netoRenglon(Currency precio, const std::array<Currency, 5>& dtos, const QString& masDtos)
{
    if (precio < Currency()) return std::nullopt;
    const auto mas = masDescuentos(masDtos);
    if (!mas) return std::nullopt;
    Currency neto = precio.rounded(2);
    auto aplicar = [&neto](Currency d) {
        if (d < Currency() || d >= Currency(100)) return false;
        // Each discount applies to what the previous one left, already rounded: 100.00 with 10 and
        // 5 goes to 90.00, then 85.50, not 85.00.
        neto -= percentOf(neto, d);
        return true;
    };
    for (const Currency& d : dtos)
        if (!aplicar(d)) return std::nullopt;
    for (const Currency& d : *mas)
        if (!aplicar(d)) return std::nullopt;
    return neto;
}

Currency importeRenglon(Currency cantidad, Currency neto)
{
    // quantity x net price in units is q.units x n.units / Scale; rounded to the cent, halves
    // away from zero, from the exact 128-bit product.
    const __int128 num = __int128(cantidad.units()) * neto.units();
    const __int128 den = __int128(Currency::Scale) * 100;  // units of a cent, times Scale
    // Adding half the divisor to the magnitude makes the truncating division round halves away
    // from zero: 3 x 0.335 = 1.005 gives 1.01, and -3 gives -1.01.
    const __int128 mag = (num < 0 ? -num : num) + den / 2;
    const __int128 q = mag / den;
    return Currency::fromUnits(int64_t(num < 0 ? -q : q) * 100);
}

} // namespace qv::compras
