// A price list's discounts stay between 0 and 100: the list's own, the one applied to every row
// and a row's, in the window opened from the menu as a clerk does and on the server, so that no
// list price turns negative.
#include "MenuDrive.h"
#include "MessageRecorder.h"
#include "PricesFixture.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/modConect.h"
#include "products/clsAppStockProducto.h"
#include "stock/prices/frmStockCargarListaProductos.h"

#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace qv;
using namespace pricestest;

namespace {

// Wording for a discount above 100; a negative one typed in a row gets a different text, so the
// tests can tell which limit was hit.
const QString kMaximo = QStringLiteral("El descuento no puede superar el 100 %");

// GoogleTest builds a new fixture object for each test, so every test starts with its own World
// and an empty message list.
class Descuentos : public ::testing::Test {
protected:
    // Runs once for the suite, before any test opens a window from its menu code.
    static void SetUpTestSuite() { registerAllWindows(); }
    void SetUp() override
    {
        w = makeWorld();
        ProgressDialog::setShowDelay(0);
    }
    // An empty list gives an empty text, because back() on an empty container is undefined.
    // Clearing the list before a step makes sure the text read afterwards comes from that step.
    QString ultimo() const { return mensajes.shown.empty() ? QString() : mensajes.shown.back().text; }
    World w;
    qvtest::MessageRecorder mensajes;
};

} // namespace

TEST_F(Descuentos, TheListWindowRefusesADiscountAbove100AndStoresNoNegativePrice)
{
    // At 150 % off, 500 would become -250 and 605 would become -302,50: the prices that must not
    // reach the table.
    const int a = producto(w, "DS", 1, "DISCO A", "500", w.marcaA, w.prov1);
    const int b = producto(w, "DS", 2, "DISCO B", "605", w.marcaA, w.prov1);
    // An ASSERT that fails inside the lambda leaves the lambda, not the test, so the checks after
    // it still run and must hold up by themselves.
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnNuevaListasCatalogo"), [&](QWidget* f) {
        auto* lista = qobject_cast<frmStockCargarListaProductos*>(f);
        ASSERT_NE(lista, nullptr);
        auto* boni = f->findChild<QLineEdit*>(QStringLiteral("txtBoni"));
        f->findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("LISTA 150"));
        boni->setText(QStringLiteral("150"));
        f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        EXPECT_EQ(ultimo(), kMaximo);
        // The id stays 0 until the header is stored, and the box stays open so that the figure can
        // be corrected in place.
        EXPECT_EQ(lista->intListaId, 0);
        EXPECT_TRUE(boni->isEnabled());
        // 100 is the most: the header is stored.
        boni->setText(QStringLiteral("100"));
        f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        ASSERT_GT(lista->intListaId, 0) << ultimo().toStdString();
        auto* cat = f->findChild<QComboBox*>(QStringLiteral("cboCategoria"));
        cat->setCurrentIndex(cat->findData(w.rubro));
        f->findChild<QPushButton*>(QStringLiteral("cmdFiltrarFlia"))->click();
        auto* grid = f->findChild<QTableView*>(QStringLiteral("grdProd"));
        // Both products share the one family path, so the filter brings both; the edits below rely
        // on rows 0 and 1 being there.
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // The discount for every row, and a row's own.
        mensajes.shown.clear();
        f->findChild<QLineEdit*>(QStringLiteral("txtDtoFlia"))->setText(QStringLiteral("150"));
        f->findChild<QPushButton*>(QStringLiteral("cmdAddProdFlia"))->click();
        EXPECT_EQ(ultimo(), kMaximo);
        // The refused figure is taken out of the box before the row edits, which test a row's own
        // discount.
        f->findChild<QLineEdit*>(QStringLiteral("txtDtoFlia"))->setText(QStringLiteral("0"));
        mensajes.shown.clear();
        PriceTable& t = *lista->objeto()->tablaLista;
        // setData answers true even though the discount is refused, so its result proves nothing:
        // the message and the 0 left in the cell do.
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, t.columnIndex(QStringLiteral("Dto."))), QStringLiteral("150")));
        EXPECT_EQ(ultimo(), kMaximo);
        EXPECT_EQ(CStr(t.at(t.rowAt(1), QStringLiteral("Dto."))), QStringLiteral("0"));
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, t.columnIndex(QStringLiteral("Dto."))), QStringLiteral("-5")));
        EXPECT_EQ(ultimo(), QStringLiteral("El descuento debe estar entre 0 y 100 %"));
        EXPECT_EQ(CStr(t.at(t.rowAt(0), QStringLiteral("Dto."))), QStringLiteral("0"));
        mensajes.shown.clear();
        f->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
        // Refused entries don't block the window: the rows went back to a valid discount and the
        // list can be saved.
        EXPECT_EQ(ultimo(), QStringLiteral("El catálogo se actualizó correctamente"));
    }));
    const int id = scalar(QStringLiteral("SELECT cloCatalogoId FROM vel_catalogo WHERE cloNombre = 'LISTA 150'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(money("SELECT cloDto FROM vel_catalogo WHERE cloCatalogoId = ?", {id}), QStringLiteral("100.0000"));
    // Counting the good rows and expecting 2 also catches a row that was not stored; a count of
    // bad rows would be 0 for an empty list too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId IN (?, ?) "
                                    "AND crpPrecio >= 0 AND cprDescuento BETWEEN 0 AND 100"),
                     {id, a, b})
                  .toInt(),
              2);
}

TEST_F(Descuentos, TheServerRefusesADiscountOutside0To100AndChangesNothing)
{
    const int a = producto(w, "DS", 1, "DISCO A", "500", w.marcaA, w.prov1);
    // The procedures answer in the first column of the first row: a positive list id when stored,
    // a negative code when refused.
    const auto resultado = [](const QString& proc, const QVariantList& args) {
        return CLng(CallProcedureRecordset(proc, args).at(0, 0));
    };
    // The leading 0 asks for a new list and the third argument is its discount. Both limits give
    // the same code, -4.
    EXPECT_EQ(resultado(QStringLiteral("updateCatalogoHeader"), {0, QStringLiteral("LISTA X"), 150, 0, 0, 0}), -4);
    EXPECT_EQ(resultado(QStringLiteral("updateCatalogoHeader"), {0, QStringLiteral("LISTA X"), -5, 0, 0, 0}), -4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_catalogo WHERE cloNombre = 'LISTA X'")).toInt(), 0);
    // The list is really created with a valid 10, so the refusals below can't come from a list
    // that doesn't exist.
    const int id = resultado(QStringLiteral("updateCatalogoHeader"), {0, QStringLiteral("LISTA X"), 10, 0, 0, 0});
    ASSERT_GT(id, 0);
    // The row carries the figures that 150 % off would give: 500 - 750 = -250, and -302.5 with 21
    // % VAT.
    const QString fila = QStringLiteral("<ROOT><File pId=\"%1\" Dto=\"150\" Rec=\"0\" Com=\"0\" Precio=\"-250\" PrecioCI=\"-302.5\" "
                                        "PrecioBasePrecio=\"500\" PrecioDTO=\"-250\" Fijo=\"0\"/></ROOT>")
                             .arg(a);
    // The list's own discount is valid here, so the row's 150 alone can cause the refusal. The
    // next call turns it round, with no rows and 150 on the list.
    EXPECT_EQ(resultado(QStringLiteral("updateCatalogo"), {id, QStringLiteral("LISTA X"), 10, 0, 0, fila, QStringLiteral("<ROOT></ROOT>"), 0}), -4);
    EXPECT_EQ(resultado(QStringLiteral("updateCatalogo"), {id, QStringLiteral("LISTA X"), 150, 0, 0, QStringLiteral("<ROOT></ROOT>"),
                                                           QStringLiteral("<ROOT></ROOT>"), 0}),
              -4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_catalogoproducto WHERE cloCatalogoId = ?"), {id}).toInt(), 0);
    // Still the 10 it was created with: the refused call did not store its 150.
    EXPECT_EQ(money("SELECT cloDto FROM vel_catalogo WHERE cloCatalogoId = ?", {id}), QStringLiteral("10.0000"));
    EXPECT_EQ(clsAppStockProducto::mensajeCatalogo(-4), QStringLiteral("El descuento debe estar entre 0 y 100 %"));
}

namespace {

// A percentage typed with its sign lowers the prices from the menu's window to the stored price;
// the fixed price refuses the sign, alone, and keeps what it had.
TEST_F(Descuentos, ANegativePercentageTypedInTheWindowLowersTheStoredPrices)
{
    const int a = producto(w, "PX", 1, "PLACA A", "100", w.marcaA, w.prov1);
    const int b = producto(w, "PX", 2, "PLACA B", "250", w.marcaA, w.prov1);
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnActualizarPrecio"), [&](QWidget* f) {
        auto* marca = f->findChild<QComboBox*>(QStringLiteral("cboMarca"));
        marca->setCurrentIndex(marca->findData(w.marcaA));
        f->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        auto* porc = f->findChild<QLineEdit*>(QStringLiteral("txtPorc"));
        porc->setFocus();
        porc->selectAll();
        mensajes.shown.clear();
        // Typed key by key instead of with setText, so the box sees a lone "-" first, which is not
        // a number yet and has to pass without a message. The selection made before lets the keys
        // replace the old text.
        QTest::keyClicks(porc, QStringLiteral("-10"));
        EXPECT_TRUE(mensajes.shown.empty()) << ultimo().toStdString();
        EXPECT_EQ(porc->text(), QStringLiteral("-10"));
        f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        auto* grid = f->findChild<QTableView*>(QStringLiteral("grdProd"));
        ASSERT_EQ(grid->model()->rowCount(), 2);
        QStringList shown;
        // Column 4 shows the new price. Row order is not assumed, so the texts are sorted, and as
        // texts: "225,00" comes before "90,00".
        for (int r = 0; r < 2; ++r) shown << grid->model()->index(r, 4).data().toString();
        shown.sort();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("225,00"), QStringLiteral("90,00")}));

        // Below -100 the prices would turn negative: refused, the rows keep what they showed.
        porc->setFocus();
        porc->selectAll();
        QTest::keyClicks(porc, QStringLiteral("-150"));
        f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // At -150 a price of 100 would become -50. At -100 it would be 0, which is not negative.
        EXPECT_EQ(ultimo(), QStringLiteral("El porcentaje no puede ser menor que -100: los precios quedarían negativos"));
        QStringList igual;
        for (int r = 0; r < 2; ++r) igual << grid->model()->index(r, 4).data().toString();
        igual.sort();
        EXPECT_EQ(igual, shown);

        auto* fijo = f->findChild<QLineEdit*>(QStringLiteral("txtValorFijo"));
        fijo->setFocus();
        fijo->selectAll();
        QTest::keyClicks(fijo, QStringLiteral("-"));
        // Here the first key is already refused, unlike in the percentage box. The box returns to
        // "0" although its text was selected and the key would have replaced it.
        EXPECT_NE(ultimo().indexOf(QStringLiteral("negativ")), -1) << ultimo().toStdString();
        EXPECT_EQ(fijo->text(), QStringLiteral("0"));

        // What gets saved is the result of the -10 step: 100 gives 90 and 250 gives 225. The
        // refused -150 and "-" leave no trace in the stored prices.
        f->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
        EXPECT_EQ(ultimo(), QStringLiteral("Los precios se actualizaron correctamente"));
        // What was typed is stored: Salir closes without asking.
        const size_t dichos = mensajes.shown.size();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
        qvtest::settle();
        // The same count of messages as before the click means that closing asked nothing;
        // settle() comes first so that pending events are handled before the checks.
        EXPECT_EQ(mensajes.shown.size(), dichos) << ultimo().toStdString();
        EXPECT_FALSE(f->isVisible());
    }));
    // Read from the table and not from the grid, so the test covers the whole way from the typed
    // key to the stored price.
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "90.0000");
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {b}), "225.0000");
}

} // namespace
