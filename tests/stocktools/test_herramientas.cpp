/*
 * Checks three parts of the stock tools: how a counted amount is compared with the stock, how
 * workbook cells are read by position, and which XML texts come out of the lists and recordsets.
 * The workbook tests open a shared fixture or a file made in a temporary folder, then read a sheet
 * by its listed name, with rows and columns starting at 1. The XML tests fill the tables by hand
 * and compare whole strings, so spacing and attribute order count.
 */
#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/Numbers.h"
#include "products/clsAppStock.h"
#include "stock/tools/clsAppStockDeposito.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include "EscribeConteo.h"

using namespace qv;

namespace {
// The folder comes from the environment at run time; with QV_SOURCE_DIR unset the path starts at
// "/tests" and the fixtures are not found.
QString fixture(const char* name) { return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/data/") + QLatin1String(name); }
// Takes a decimal comma: "2,5" is two and a half.
QVariant cur(const char* t) { return QVariant::fromValue(Currency::fromString(QString::fromLatin1(t))); }
} // namespace

// The comparison of a counted product with its stock.
TEST(AjusteComparacion, Casos)
{
    // Stock and count are QVariant so that one table can hold integers, doubles, Currency, text
    // and a null cell.
    struct Caso {
        const char* nombre;
        bool encontrado, deshabilitado;
        QVariant stock, contado;
        const char* estado;
        const char* ingreso;
        const char* egreso;
    };
    // The difference is the count less the stock: above zero it is an ingreso, below zero an
    // egreso written without sign. Stock -2 and count 3 give ingreso 5; stock 2,5 and count 1.25
    // give egreso 1,25. An empty cell takes out the whole stock, while text that is no number
    // moves nothing.
    const Caso casos[] = {
        {"sobrante", true, false, 5, 8, "ENCONTRADO", "3", "0"},
        {"faltante", true, false, 10, 4, "ENCONTRADO", "0", "6"},
        {"igual", true, false, 7, 7, "ENCONTRADO", "0", "0"},
        {"stock negativo", true, false, -2, 3, "ENCONTRADO", "5", "0"},
        {"decimales", true, false, cur("2,5"), 1.25, "ENCONTRADO", "0", "1,25"},
        {"cuenta como texto numérico", true, false, 1, QStringLiteral("2,5"), "ENCONTRADO", "1,5", "0"},
        {"celda vacía cuenta cero", true, false, 4, QVariant(), "ENCONTRADO", "0", "4"},
        {"texto que no es número", true, false, 4, QStringLiteral("doce"), "ENCONTRADO", "0", "0"},
        {"deshabilitado", true, true, 4, 9, "FINALIZADO", "0", "0"},
        {"no encontrado", false, false, 0, 9, "NO ENCONTRADO", "0", "0"},
    };
    for (const Caso& c : casos) {
        const clsAppStock::AjusteFila f = clsAppStock::compararAjuste(c.encontrado, c.deshabilitado, c.stock, c.contado);
        // EXPECT lets the remaining cases run after a failure, and the name printed tells which
        // one failed.
        EXPECT_EQ(f.estado, QString::fromLatin1(c.estado)) << c.nombre;
        EXPECT_EQ(f.ingreso, Currency::fromString(QString::fromLatin1(c.ingreso))) << c.nombre;
        EXPECT_EQ(f.egreso, Currency::fromString(QString::fromLatin1(c.egreso))) << c.nombre;
    }
}

// Cells read by position on the shared fixtures, in both formats.
class Celdas : public ::testing::TestWithParam<const char*> {};

TEST_P(Celdas, PorPosicion)
{
    ExcelWorkbook libro;
    libro.open(fixture(GetParam()));
    const ExcelWorkbook::Cells h = libro.readCells(QStringLiteral("Hoja1$"));
    EXPECT_EQ(h.text(1, 1), QStringLiteral("Codigo"));
    EXPECT_EQ(h.text(3, 1), QStringLiteral("7790001234567")); // a whole number reads as a code
    // Cell text has a decimal point, unlike the Currency texts above.
    EXPECT_EQ(h.text(2, 2), QStringLiteral("2.5"));
    EXPECT_TRUE(h.cell(4, 1).isNull());                         // the empty row
    EXPECT_EQ(h.text(4, 1), QString());
    EXPECT_EQ(h.cell(2, 2).toDouble(), 2.5);
    // Row 0 lies outside the sheet and answers null instead of throwing.
    EXPECT_TRUE(h.cell(0, 1).isNull());
    // The empty row 4 still counts, so later rows keep their sheet numbers.
    EXPECT_EQ(h.lastRow(), 6);
    // Sheet names as the sheet combo lists them: quotes and a "." written "#".
    EXPECT_EQ(libro.readCells(QStringLiteral("'Lista de precios$'")).text(3, 2), QStringLiteral("P1"));
    EXPECT_EQ(libro.readCells(QStringLiteral("Datos#2024$")).text(1, 1), QStringLiteral("Fecha"));
    // An empty sheet answers zero rows; only a missing one throws, as below.
    EXPECT_EQ(libro.readCells(QStringLiteral("Vacía$")).lastRow(), 0);
    try {
        libro.readCells(QStringLiteral("NoExiste$"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3011);
    }
}
INSTANTIATE_TEST_SUITE_P(Formatos, Celdas, ::testing::Values("libro.xls", "libro.xlsx"));

// The parameterised suite runs as Formatos/Celdas, so this plain test can use the same name.
TEST(Celdas, HojaConApostrofoYPuntoComoLaListaElCombo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conteo.xlsx"));
    ASSERT_TRUE(toolstest::escribirConteo(path, QStringLiteral("Conteo d'Ana.1"), {{123, 2.75}}));
    ExcelWorkbook libro;
    libro.open(path);
    // The apostrophe is doubled, the point becomes "#", "$" closes the name and quotes surround
    // it. ASSERT protects the first() below from an empty list.
    ASSERT_EQ(libro.sheetNames(), QStringList{QStringLiteral("'Conteo d''Ana#1$'")});
    const ExcelWorkbook::Cells c = libro.readCells(libro.sheetNames().first());
    EXPECT_EQ(c.text(1, 1), QStringLiteral("123"));
    EXPECT_EQ(c.text(1, 2), QStringLiteral("2.75"));
    EXPECT_EQ(c.lastRow(), 1);
}

TEST(Celdas, UnArchivoQueNoEsLibroTerminaConElMensajeDelLector)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conteo.xls"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("=cmd|' /C calc'!A0\r\nAB123;5\r\n");
    // Closing writes the buffered text to disk before the reader opens the file.
    f.close();
    ExcelWorkbook libro;
    try {
        libro.open(path);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("no es un libro de Excel"))) << e.description().toStdString();
    }
}

// The list texts, byte for byte.
TEST(TextosHerramientas, EstadosCodigosBarcodesYMinimos)
{
    QTreeWidget lst;
    clsAppStock s;
    s.IniciaListProductos(&lst);
    auto* it = new QTreeWidgetItem(QStringList{QStringLiteral("Nombre 000"), QStringLiteral("AB0001"), QStringLiteral("X"),
                                               QStringLiteral("ACTIVO"), QStringLiteral("12"), QStringLiteral("3")});
    lst.addTopLevelItem(it);
    // Only the last two columns, 12 and 3, reach the XML.
    EXPECT_EQ(clsAppStock::estadosXml(&lst), QStringLiteral("<ROOT><File  prdProductoId=\"12\" eprEstadoProductoId=\"3\"/></ROOT>"));
    // clear() deletes the item the list owns, so "it" must not be used afterwards.
    lst.clear();
    EXPECT_EQ(clsAppStock::estadosXml(&lst), QStringLiteral("<ROOT></ROOT>"));

    s.IniciaGrillaProductosCodigos();
    s.rsCodigos->appendRow(QVariantList{7, QStringLiteral("AB0007"), QStringLiteral("12.345"), QStringLiteral("Tornillo"), QStringLiteral("77,9<1>")});
    // Codes go as typed, escaped: neither a point nor a comma changes.
    EXPECT_EQ(s.codigosXml(), QStringLiteral("<ROOT><File  ID=\"7\" CodProveedor=\"12.345\" Barcode=\"77,9&lt;1&gt;\" /></ROOT>"));

    s.rsBarcodes = std::make_shared<Recordset>();
    s.rsBarcodes->open({QStringLiteral("ID"), QStringLiteral("Barcode")}, {QMetaType(QMetaType::Int), QMetaType(QMetaType::QString)});
    EXPECT_EQ(s.barcodesXml(), QStringLiteral("<ROOT></ROOT>"));
    s.rsBarcodes->appendRow(QVariantList{7, QStringLiteral("779.123")});
    // Its null ID keeps this row out of the XML: two rows, one File element.
    s.rsBarcodes->appendRow(QVariantList{QVariant(), QString()}); // the line for a new one
    EXPECT_EQ(s.barcodesXml(), QStringLiteral("<ROOT><File  ID=\"7\" Barcode=\"779.123\" /></ROOT>"));

    clsAppStockDeposito d;
    d.IniciaGrillaProductos();
    d.rsProductos->appendRow(QVariantList{5, QStringLiteral("AB0005"), QStringLiteral("P"), cur("3"), cur("2,5")});
    d.rsProductos->appendRow(QVariantList{6, QStringLiteral("AB0006"), QStringLiteral("Q"), cur("0"), cur("0")});
    // The fifth value of each row goes out, with a point for the comma; a minimum of zero is still
    // written.
    EXPECT_EQ(d.minimosXml(), QStringLiteral("<ROOT><File  ProductoID=\"5\" StockMinimo=\"2.5\" /><File  ProductoID=\"6\" StockMinimo=\"0\" /></ROOT>"));
}
