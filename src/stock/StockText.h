#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The texts the product lookup windows build without the server: search words, the bar-code
// font text and the symbol it stands for, label keys and the label list sent to the server,
// and the report selection formulas of the stock reports.
namespace qv::stock {

// A search text split at "+" into three trimmed words (missing ones empty); nullopt for four
// or more parts.
std::optional<QStringList> splitSearchWords(const QString& text);

// The text an Interleaved 2 of 5 bar-code font draws as the symbol of `digits`: "(", one
// character per two characters of the text (the number v their leading digits form, 0 without
// one: code v + 48 up to 49, v + 142 from 50), ")". No check digit.
QString barcodeFontText(const QString& digits);
// The digits of the symbol that a text of barcodeFontText draws: two digits per character
// between the brackets ("(<R)" gives "1234"). Empty when there is nothing to draw.
QString barcodeFontDigits(const QString& fontText);

// Label lines: the key "pr-<product>-<copies>" and its two numbers back (nullopt for a key of
// another shape).
QString labelKey(int productId, int copies);
std::optional<QPair<int, int>> parseLabelKey(const QString& key);
// The labels to print: "<ROOT>", one <File ProdID="id" /> per copy in line order, "</ROOT>".
QString labelProductsXml(const QList<QPair<int, int>>& lines);
// Labels a line may print: 1 to 32767 copies.
constexpr int kMaxLabelCopies = 32767;
// A copies box left by the user: a number rounded to a whole one (halves to the even
// neighbour), anything else "0".
QString normalizeCopiesText(const QString& text);

// Selection formulas of the stock reports. Each id of 0 stands for a filter not chosen.
enum class FilterOption { Family, Brand, Supplier };
struct FilterIds {
    int categoria = 0, subCategoria = 0, clasificacion = 0, marcaFlia = 0, marca = 0, proveedor = 0;
};
// Product movement by customer.
QString formulaMovimientoCliente(int clienteId, int productoId);
// Product listings and catalogues.
QString formulaInformeProductos(FilterOption option, const FilterIds& ids);
// Stock report.
QString formulaStock(FilterOption option, const FilterIds& ids);
// Monthly sales statistics.
QString formulaEstadistica(FilterOption option, const FilterIds& ids);

} // namespace qv::stock
