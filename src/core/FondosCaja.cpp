#include "core/FondosCaja.h"

#include "core/Numbers.h"

namespace qv {

QString mensajeSinFondos(const QString& inicio, const QString& centro, Currency disponible, const QString& forma)
{
    const QString c = centro.trimmed();
    const QString f = forma.trimmed();
    const QString donde = c.isEmpty() ? QStringLiteral("la caja") : QStringLiteral("el centro %1 de la caja").arg(c);
    return inicio + QStringLiteral(": %1 tiene $ %2").arg(donde, formatNumber(disponible, 2))
           + (f.isEmpty() ? QString() : QStringLiteral(" en ") + f);
}

} // namespace qv
