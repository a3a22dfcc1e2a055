/*
 * Builds and reads the small texts the stock windows exchange: search words, bar-code font text,
 * label keys, the label XML and report selection formulas. The functions share no state. Two pairs
 * must change together: barcodeFontText with barcodeFontDigits, and labelKey with parseLabelKey.
 * The formula functions return fragments that begin with "AND", to be appended to a condition that
 * already exists.
 */
#include "stock/StockText.h"

#include "core/Numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace qv::stock {

std::optional<QStringList> splitSearchWords(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('+'));
    if (parts.size() > 3) return std::nullopt;
    QStringList words;
    // The result has three entries whatever the input: "a + b" gives "a", "b" and "", and an empty
    // text gives three empty words.
    for (int i = 0; i < 3; ++i) words << (i < parts.size() ? parts[i].trimmed() : QString());
    return words;
}

namespace {
int leadingNumber(const QString& piece)
{
    int v = 0, n = 0;
    for (QChar c : piece) {
        // isDigit also accepts digits of other scripts, whose codes lie above '9'; the second test
        // stops at them. "7x" gives 7 and "x7" gives 0.
        if (!c.isDigit() || c.unicode() > '9') break;
        v = v * 10 + (c.unicode() - '0');
        ++n;
    }
    return n ? v : 0;
}
} // namespace

QString barcodeFontText(const QString& digits)
{
    QString out(QLatin1Char('('));
    for (int i = 0; i < digits.size(); i += 2) {
        const int v = leadingNumber(digits.mid(i, 2));
        // 12 becomes code 60 and 34 becomes 82, so "1234" gives "(<R)"; 50 jumps to 192 and 99
        // ends at 241. The brackets, codes 40 and 41, lie outside both ranges. A last digit left
        // alone counts as its own number, so "123" reads back as "1203".
        out += QChar(v <= 49 ? v + 48 : v + 142);
    }
    out += QLatin1Char(')');
    return out;
}

QString barcodeFontDigits(const QString& fontText)
{
    QString out;
    QString body = fontText;
    if (body.startsWith(QLatin1Char('('))) body.remove(0, 1);
    if (body.endsWith(QLatin1Char(')'))) body.chop(1);
    for (QChar c : body) {
        const int code = c.unicode();
        int v = -1;
        if (code >= 48 && code <= 97) v = code - 48;
        else if (code >= 192 && code <= 241) v = code - 142;
        // One character outside 48 to 97 and 192 to 241 empties the whole result, so a partial
        // number is not returned.
        if (v < 0) return {};
        // Padded to two digits, since 5 must come back as "05" to keep the pairs aligned.
        out += QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    }
    return out;
}

QString labelKey(int productId, int copies)
{
    return QStringLiteral("pr-%1-%2").arg(productId).arg(copies);
}

std::optional<QPair<int, int>> parseLabelKey(const QString& key)
{
    const QStringList parts = key.split(QLatin1Char('-'));
    // A minus sign adds a part: the key of product -1, "pr--1-2", splits into four and gives
    // nullopt.
    if (parts.size() != 3) return std::nullopt;
    bool ok1 = false, ok2 = false;
    const int id = parts[1].toInt(&ok1);
    const int copies = parts[2].toInt(&ok2);
    if (!ok1 || !ok2) return std::nullopt;
    return QPair<int, int>{id, copies};
}

QString labelProductsXml(const QList<QPair<int, int>>& lines)
{
    QString xml = QStringLiteral("<ROOT>");
    for (const auto& [id, copies] : lines)
        for (int i = 0; i < copies; ++i) xml += QStringLiteral("<File ProdID=\"%1\" />").arg(id);
    xml += QStringLiteral("</ROOT>");
    return xml;
}

QString normalizeCopiesText(const QString& text)
{
    if (!IsNumeric(text)) return QStringLiteral("0");
    const double v = CDbl(text);
    // Checked before the cast, because converting a double that long long cannot hold is
    // undefined. Negative numbers pass, and the limit of kMaxLabelCopies is not applied here.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return QStringLiteral("0");
    return QString::number(static_cast<long long>(std::nearbyint(v))); // default rounding: halves to even
}

namespace {
// The id is appended directly, so `text` has to end with "= ".
QString clause(const char* text, int id) { return QString::fromUtf8(text) + QString::number(id); }
} // namespace

QString formulaMovimientoCliente(int clienteId, int productoId)
{
    return clause(" AND {vel_clientes.cliClienteId} = ", clienteId) + clause(" and {vel_productos.prdProductoId} = ", productoId);
}

QString formulaInformeProductos(FilterOption option, const FilterIds& ids)
{
    QString f;
    switch (option) {
    case FilterOption::Family:
        // The family filters combine, and those left at 0 add no clause; with all four at 0 the
        // formula is empty.
        if (ids.categoria) f += clause(" AND {vel_categoria.catCategoriaId} = ", ids.categoria);
        if (ids.subCategoria) f += clause(" AND {vel_subcategoria.scaSubCategoriaId} = ", ids.subCategoria);
        if (ids.clasificacion) f += clause(" AND {vel_clasificacion.claClasificacionId} = ", ids.clasificacion);
        if (ids.marcaFlia) f += clause(" AND {vel_marcas.marMarcaId} = ", ids.marcaFlia);
        break;
    case FilterOption::Brand: f = clause(" AND {vel_marcas.marMarcaId} = ", ids.marca); break;
    case FilterOption::Supplier: f = clause(" and {vel_productoproveedor.proProveedorId} = ", ids.proveedor); break;
    }
    return f;
}

// Tests the ids on the product and subcategory tables, unlike formulaInformeProductos, so the two
// are not interchangeable. With categoria 3 and marcaFlia 8 it gives " AND
// {vel_subcategoria.catCategoriaId} = 3 AND {vel_productos.marMarcaId} = 8".
QString formulaStock(FilterOption option, const FilterIds& ids)
{
    QString f;
    switch (option) {
    case FilterOption::Family:
        if (ids.categoria) f += clause(" AND {vel_subcategoria.catCategoriaId} = ", ids.categoria);
        if (ids.subCategoria) f += clause(" AND {vel_productos.scaSubCategoriaId} = ", ids.subCategoria);
        if (ids.clasificacion) f += clause(" AND {vel_productos.claClasificacionId} = ", ids.clasificacion);
        if (ids.marcaFlia) f += clause(" AND {vel_productos.marMarcaId} = ", ids.marcaFlia);
        break;
    case FilterOption::Brand: f = clause(" and {vel_productos.marMarcaId} = ", ids.marca); break;
    case FilterOption::Supplier: f = clause(" and {vel_productoproveedor.proProveedorId} = ", ids.proveedor); break;
    }
    return f;
}

// Uses the same fields as formulaStock but writes the family clauses in reverse, brand first and
// category last. The order does not change which rows match, only the text.
QString formulaEstadistica(FilterOption option, const FilterIds& ids)
{
    QString f;
    switch (option) {
    case FilterOption::Family:
        if (ids.marcaFlia) f += clause(" AND {vel_productos.marMarcaId} = ", ids.marcaFlia);
        if (ids.clasificacion) f += clause(" AND {vel_productos.claClasificacionId} = ", ids.clasificacion);
        if (ids.subCategoria) f += clause(" AND {vel_productos.scaSubCategoriaId} = ", ids.subCategoria);
        if (ids.categoria) f += clause(" AND {vel_subcategoria.catCategoriaId} = ", ids.categoria);
        break;
    case FilterOption::Brand: f = clause(" AND {vel_productos.marMarcaId} = ", ids.marca); break;
    case FilterOption::Supplier: f = clause(" AND {vel_productoproveedor.proProveedorId} = ", ids.proveedor); break;
    }
    return f;
}

} // namespace qv::stock
