#include "stock/StockText.h"

#include <gtest/gtest.h>

using namespace qv::stock;

namespace {

std::vector<int> codes(const QString& s)
{
    std::vector<int> out;
    for (QChar c : s) out.push_back(c.unicode());
    return out;
}

TEST(BarcodeFont, CharacterCodesOfTheFontText)
{
    struct Case {
        const char* digits;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"000000", {40, 48, 48, 48, 41}},
        {"12345678", {40, 60, 82, 198, 220, 41}},
        {"12345", {40, 60, 82, 53, 41}}, // the last digit alone
        {"49", {40, 97, 41}},
        {"50", {40, 192, 41}},
        {"99", {40, 241, 41}},
        {"", {40, 41}},
        {"A1", {40, 48, 41}}, // a piece that begins with no digit counts 0
    };
    for (const Case& c : cases) EXPECT_EQ(codes(barcodeFontText(QString::fromLatin1(c.digits))), c.codes) << c.digits;
}

TEST(BarcodeFont, SymbolDrawnIsTheOneTheFontCodesStandFor)
{
    // Each character is one pair of digits of the Interleaved 2 of 5 symbol.
    EXPECT_EQ(barcodeFontDigits(barcodeFontText(QStringLiteral("12345678"))), QStringLiteral("12345678"));
    EXPECT_EQ(barcodeFontDigits(barcodeFontText(QStringLiteral("12345"))), QStringLiteral("123405"));
    EXPECT_EQ(barcodeFontDigits(barcodeFontText(QStringLiteral("5099"))), QStringLiteral("5099"));
    EXPECT_EQ(barcodeFontDigits(QStringLiteral("()")), QString());
    EXPECT_EQ(barcodeFontDigits(QStringLiteral("(x)")), QString()); // not a character of the font
}

TEST(SearchWords, SplitAtPlusTrimmedUpToThree)
{
    EXPECT_EQ(*splitSearchWords(QStringLiteral("tornillo")), (QStringList{"tornillo", "", ""}));
    EXPECT_EQ(*splitSearchWords(QStringLiteral(" torn + acero ")), (QStringList{"torn", "acero", ""}));
    EXPECT_EQ(*splitSearchWords(QStringLiteral("a+b+c")), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(splitSearchWords(QStringLiteral("a+b+c+d")).has_value());
}

TEST(LabelList, KeysAndTheTextSentToTheServer)
{
    EXPECT_EQ(labelKey(15, 3), QStringLiteral("pr-15-3"));
    EXPECT_EQ(parseLabelKey(QStringLiteral("pr-15-3")), (QPair<int, int>{15, 3}));
    EXPECT_FALSE(parseLabelKey(QStringLiteral("pr-15")).has_value());
    EXPECT_EQ(labelProductsXml({{15, 2}, {7, 1}}),
              QStringLiteral("<ROOT><File ProdID=\"15\" /><File ProdID=\"15\" /><File ProdID=\"7\" /></ROOT>"));
    EXPECT_EQ(labelProductsXml({}), QStringLiteral("<ROOT></ROOT>"));
}

TEST(LabelList, CopiesBoxRoundsHalvesToEvenAndRefusesText)
{
    const std::pair<const char*, const char*> cases[] = {{"2,5", "2"}, {"3,5", "4"}, {"abc", "0"}, {"", "0"}, {"7", "7"}, {"-2", "-2"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(normalizeCopiesText(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(SelectionFormulas, EveryReportFilter)
{
    FilterIds all;
    all.categoria = 3;
    all.subCategoria = 12;
    all.clasificacion = 40;
    all.marcaFlia = 7;
    all.marca = 9;
    all.proveedor = 11;
    FilterIds soloRubro;
    soloRubro.categoria = 3;
    FilterIds rubroYMarca = soloRubro;
    rubroYMarca.marcaFlia = 7;
    struct Case {
        QString formula, expected;
    };
    const Case cases[] = {
        {formulaMovimientoCliente(12, 57), " AND {vel_clientes.cliClienteId} = 12 and {vel_productos.prdProductoId} = 57"},
        // Product listings.
        {formulaInformeProductos(FilterOption::Family, soloRubro), " AND {vel_categoria.catCategoriaId} = 3"},
        {formulaInformeProductos(FilterOption::Family, rubroYMarca), " AND {vel_categoria.catCategoriaId} = 3 AND {vel_marcas.marMarcaId} = 7"},
        {formulaInformeProductos(FilterOption::Brand, all), " AND {vel_marcas.marMarcaId} = 9"},
        {formulaInformeProductos(FilterOption::Supplier, all), " and {vel_productoproveedor.proProveedorId} = 11"},
        // Stock report.
        {formulaStock(FilterOption::Family, FilterIds{}), ""},
        {formulaStock(FilterOption::Family, all),
         " AND {vel_subcategoria.catCategoriaId} = 3 AND {vel_productos.scaSubCategoriaId} = 12"
         " AND {vel_productos.claClasificacionId} = 40 AND {vel_productos.marMarcaId} = 7"},
        {formulaStock(FilterOption::Brand, all), " and {vel_productos.marMarcaId} = 9"},
        {formulaStock(FilterOption::Supplier, all), " and {vel_productoproveedor.proProveedorId} = 11"},
        // Monthly sales: the family clauses the other way round.
        {formulaEstadistica(FilterOption::Family, soloRubro), " AND {vel_subcategoria.catCategoriaId} = 3"},
        {formulaEstadistica(FilterOption::Family, all),
         " AND {vel_productos.marMarcaId} = 7 AND {vel_productos.claClasificacionId} = 40"
         " AND {vel_productos.scaSubCategoriaId} = 12 AND {vel_subcategoria.catCategoriaId} = 3"},
        {formulaEstadistica(FilterOption::Brand, all), " AND {vel_productos.marMarcaId} = 9"},
        {formulaEstadistica(FilterOption::Supplier, all), " AND {vel_productoproveedor.proProveedorId} = 11"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.formula, c.expected);
}

} // namespace
