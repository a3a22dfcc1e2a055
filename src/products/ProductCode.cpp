/*
 * Builds the product code text, filters the keys typed into a code box and compares the product
 * found with the one already loaded.
 */
#include "ProductCode.h"

#include "core/Recordset.h"

#include <QKeyEvent>

namespace qv::products {

QString productCode(const QVariant& letters, const QVariant& number)
{
    const QString l = letters.isNull() ? QString() : letters.toString().trimmed();
    const QString n = number.isNull() ? QString() : number.toString().trimmed();
    bool ok = false;
    const qlonglong v = n.toLongLong(&ok);
    // An empty, negative or non-integer number is joined unpadded. Padding never cuts: 12345 keeps
    // its five digits.
    if (!ok || v < 0) return l + n;
    return l + QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
}

bool teclaDeCodigo(const QKeyEvent* k)
{
    const QString t = k->text();
    if (t.isEmpty()) return true;
    const ushort c = t.at(0).unicode();
    if (c < 32 || c == 127) return true;
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= '_') || (c >= 'a' && c <= 'z');
}

bool esProductoCargado(int hallado, int cargado)
{
    // The test above 0 keeps two "no product" ids, such as -1 and -1, from counting as a match.
    return hallado > 0 && hallado == cargado;
}

bool esProductoCargado(const Recordset& hallado, int cargado)
{
    const int c = hallado.fieldIndex(QStringLiteral("prdProductoId"));
    if (hallado.RecordCount() == 0 || c < 0) return false;
    return esProductoCargado(hallado.at(0, c).toInt(), cargado);
}

} // namespace qv::products
