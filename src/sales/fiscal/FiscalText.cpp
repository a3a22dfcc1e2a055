#include "sales/fiscal/FiscalText.h"

namespace qv::fiscal {

QString printableText(const QString& text)
{
    static const char16_t from[] = u"ñÑáéíóúÁÉÍÓÚ";
    static const char to[] = "nNaeiouAEIOU";
    QString out = text;
    for (int i = 0; from[i]; ++i)
        out.replace(QChar(from[i]), QLatin1Char(to[i]));
    return out;
}

} // namespace qv::fiscal
