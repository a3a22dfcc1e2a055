// The product family form driven offscreen against the server: start-up, the header and the
// product name, the supplier cost and price chain, storing rows and the family, editing a
// stored family, grid buttons, the price grid, quick-add, copy and the family picture.
#include "core/ProgressDialog.h"
#include "ProductsFixture.h"
#include "MenuDrive.h"
#include "ReportCheck.h"
#include "stock/prices/frmStockCargarListaProductos.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "products/ProductsWindows.h"
#include "products/clsAppStockProducto.h"
#include "products/frmStockCargarProducto.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "BoxTyping.h"
#include "core/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

using namespace qv;
using qvtest::TestDb;

namespace {

class CargarProducto : public qvtest::ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().CODIGO_MANUAL = false;
        WindowRegistry::instance().clear();
        registerProductsWindows();
        WindowRegistry::instance().setModalRunner([this](QWidget* dlg) {
            opened.push_back(dlg->objectName().toStdString());
            auto it = handlers.find(dlg->objectName().toStdString());
            if (it != handlers.end()) it->second(dlg);
        });
        rub = rubro(QStringLiteral("Electricidad"));
        sub = subcat(rub, QStringLiteral("Cables"), QStringLiteral("Cable"));
        cla = clasif(sub, QStringLiteral("Unipolares"));
        mar = marca(QStringLiteral("Acme"));
        prov = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Proveedor Uno')"));
    }
    void TearDown() override
    {
        WindowRegistry::instance().clear();
        setFileDialogResponder({});
        ProductsTest::TearDown();
    }

    std::unique_ptr<frmStockCargarProducto> open(int vAccion = 1, int linea = 0)
    {
        auto f = std::make_unique<frmStockCargarProducto>();
        f->setProperty("vAccion", vAccion);
        if (vAccion == 2) {
            f->setProperty("intIndexCategoriaId", rub);
            f->setProperty("intIndexSubCategoriaId", sub);
            f->setProperty("intIndexClasificacionId", cla);
            f->setProperty("intIndexMarcaId", mar);
            f->setProperty("intLineaId", linea);
        }
        f->show();
        return f;
    }
    template <class T = QWidget>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c) throw std::runtime_error(std::string("no control ") + name);
        return c;
    }
    static void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }
    static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    // Types into a field and leaves it, as Tab would.
    static void type(QWidget* w, const char* name, const QString& t, bool leave = true)
    {
        auto* e = child<QLineEdit>(w, name);
        e->setText(t);
        if (!leave) return;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
        QCoreApplication::processEvents();
    }
    static void choose(QWidget* w, const char* name, const QString& item)
    {
        auto* c = child<QComboBox>(w, name);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << name << " " << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static int rows(QWidget* w, const char* grid) { return child<QTableView>(w, grid)->model()->rowCount(); }
    static QVariant cell(QWidget* w, const char* grid, int row, const char* column)
    {
        auto* m = child<QTableView>(w, grid)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(column)) return m->index(row, c).data(Qt::EditRole);
        throw std::runtime_error(std::string("no column ") + column);
    }
    static void setCell(QWidget* w, const char* grid, int row, const char* column, const QString& value)
    {
        auto* m = child<QTableView>(w, grid)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(column)) {
                ASSERT_TRUE(m->setData(m->index(row, c), value));
                return;
            }
        FAIL() << "no column " << column;
    }
    static void gridClick(QWidget* w, const char* grid, int row, const char* column, bool twice = false)
    {
        auto* g = child<QTableView>(w, grid);
        auto* m = g->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(column)) {
                g->setCurrentIndex(m->index(row, c));
                if (twice) emit g->doubleClicked(m->index(row, c));
                else emit g->clicked(m->index(row, c));
                return;
            }
        FAIL() << "no column " << column;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : shown()) out.push_back(m.text.toStdString());
        return out;
    }
    // Header chosen, a supplier added and the description typed: ready for the row button.
    void entrada(QWidget* f, const QString& desc)
    {
        // A list chosen again would load the stored family over the rows not yet stored.
        const std::pair<const char*, const char*> header[] = {{"cboCategoria", "Electricidad"}, {"cboSubCategoria", "Cables"},
                                                              {"cboClasificacion", "Unipolares"}, {"cboMarca", "Acme"}};
        for (const auto& [combo, item] : header)
            if (child<QComboBox>(f, combo)->currentText() != QString::fromUtf8(item)) choose(f, combo, QString::fromUtf8(item));
        if (rows(f, "grdProvee") == 0) {
            choose(f, "cboProveedor", QStringLiteral("Proveedor Uno"));
            type(f, "PrvPrecioBruto", QStringLiteral("100"));
            click(f, "cmdAdd");
        }
        type(f, "txtDesc", desc, false);
    }
    int stored(const QString& where = QStringLiteral("1"))
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE scaSubCategoriaId = ? AND ") + where, {sub});
    }

    std::map<std::string, std::function<void(QWidget*)>> handlers;
    std::vector<std::string> opened;
    int rub = 0, sub = 0, cla = 0, mar = 0, prov = 0;
};

TEST_F(CargarProducto, OpenedFromTheMenuStartsEmpty)
{
    auto f = open();
    auto* iva = child<QComboBox>(f.get(), "cboIva");
    EXPECT_EQ(iva->itemText(iva->count() - 1).toStdString(), "-- SIN IVA --");
    EXPECT_EQ(iva->currentIndex(), 0);
    EXPECT_EQ(iva->currentText().toStdString(), "IVA 21%");
    EXPECT_EQ(child<QComboBox>(f.get(), "cboMoneda")->currentText().toStdString(), "PESOS");
    EXPECT_EQ(child<QComboBox>(f.get(), "cboCategoria")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(f.get(), "cboSubCategoria")->count(), 0);
    EXPECT_EQ(text(f.get(), "txtCantVenta").toStdString(), "1");
    EXPECT_EQ(rows(f.get(), "grdProd"), 0);
    EXPECT_EQ(rows(f.get(), "grdProvee"), 0);
    ASSERT_EQ(rows(f.get(), "grdPrecios"), count(QStringLiteral("SELECT COUNT(*) FROM vel_catalogo WHERE cloDeshabilitar = 0")));
    EXPECT_EQ(CCur(cell(f.get(), "grdPrecios", 0, "Precio")), Currency());
    EXPECT_GT(child<QListWidget>(f.get(), "lstAlmacen")->count(), 0);
    EXPECT_TRUE(child<QLineEdit>(f.get(), "txtCodigo")->isReadOnly()); // the server numbers codes
    EXPECT_FALSE(child<QPushButton>(f.get(), "cmdAddFoto")->isEnabled());
    EXPECT_TRUE(shown().empty());
}

TEST_F(CargarProducto, ProductNameFollowsTheHeaderBoxes)
{
    auto f = open();
    choose(f.get(), "cboCategoria", QStringLiteral("Electricidad"));
    choose(f.get(), "cboSubCategoria", QStringLiteral("Cables"));
    choose(f.get(), "cboMarca", QStringLiteral("Acme"));
    type(f.get(), "txtDesc", QStringLiteral(" unipolar 2,5 mm "), false);
    EXPECT_EQ(text(f.get(), "txtProductoNombre").toStdString(), " unipolar 2,5 mm "); // no box: as typed
    click(f.get(), "Check2");
    click(f.get(), "Check3");
    type(f.get(), "txtDesc", QStringLiteral("unipolar 2,5 mm"), false);
    EXPECT_EQ(text(f.get(), "txtProductoNombre").toStdString(), "Cable unipolar 2,5 mm Acme");
    // No classification chosen: its box adds nothing; a quote typed becomes an apostrophe.
    click(f.get(), "Check1");
    type(f.get(), "txtDesc", QStringLiteral("de 3\""), false);
    EXPECT_EQ(text(f.get(), "txtDesc").toStdString(), "de 3'");
    EXPECT_EQ(text(f.get(), "txtProductoNombre").toStdString(), "Cable de 3' Acme");
}

TEST_F(CargarProducto, EntersAProductWithItsSupplierCostAndStoresTheFamily)
{
    auto f = open();
    choose(f.get(), "cboCategoria", QStringLiteral("Electricidad"));
    choose(f.get(), "cboSubCategoria", QStringLiteral("Cables"));
    choose(f.get(), "cboClasificacion", QStringLiteral("Unipolares"));
    choose(f.get(), "cboMarca", QStringLiteral("Acme"));
    click(f.get(), "Check2");
    type(f.get(), "txtDesc", QStringLiteral("rojo"), false);

    // Supplier cost: 1.000 with 10, 5 and 2 gives 837,90, which becomes the purchase price.
    choose(f.get(), "cboProveedor", QStringLiteral("Proveedor Uno"));
    type(f.get(), "txtCodProv", QString());
    EXPECT_EQ(text(f.get(), "txtCodProv").toStdString(), "0");
    type(f.get(), "txtCodProv", QStringLiteral("P-1"));
    type(f.get(), "PrvPrecioBruto", QStringLiteral("1000"));
    EXPECT_EQ(text(f.get(), "txtMoneda").toStdString(), "1.000,00"); // pesos: rate 1
    type(f.get(), "PrvDto1", QStringLiteral("10"));
    type(f.get(), "PrvDto2", QStringLiteral("5"));
    type(f.get(), "PrvDto3", QStringLiteral("2"));
    EXPECT_EQ(text(f.get(), "PrvPrecioFinal").toStdString(), "837,90");
    click(f.get(), "cmdAdd");
    EXPECT_EQ(rows(f.get(), "grdProvee"), 1);
    EXPECT_EQ(text(f.get(), "txtPrecioCompra").toStdString(), "837,90");
    EXPECT_EQ(text(f.get(), "PrvPrecioFinal").toStdString(), "0"); // the entry starts again

    // Margin 35 and VAT 21: sale price 1131,165 (not rounded) and final price 1.368,72, the list
    // row's (1131,17 with its VAT), not the 1.368,71 of the unrounded price.
    type(f.get(), "txtRenta", QStringLiteral("35"));
    EXPECT_EQ(text(f.get(), "txtPrecioProd").toStdString(), "1.131,165");
    EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal").toStdString(), "1.368,72");
    type(f.get(), "txtCantxBulto", QStringLiteral("2,5"));
    EXPECT_EQ(text(f.get(), "txtCantxBulto").toStdString(), "2"); // whole, halves to even
    child<QListWidget>(f.get(), "lstAlmacen")->item(0)->setSelected(true);
    child<QComboBox>(f.get(), "cboUnidad")->setCurrentIndex(child<QComboBox>(f.get(), "cboUnidad")->findText("METRO"));

    click(f.get(), "Command1");
    EXPECT_TRUE(shown().empty()) << texts().front();
    ASSERT_EQ(rows(f.get(), "grdProd"), 1);
    EXPECT_EQ(cell(f.get(), "grdProd", 0, "Descripcion").toString().toStdString(), "Cable rojo");
    // The next product starts with the same supplier and warehouse, prices at 0.
    EXPECT_EQ(text(f.get(), "txtDesc").toStdString(), "");
    EXPECT_EQ(text(f.get(), "txtCantxBulto").toStdString(), "1");
    EXPECT_EQ(text(f.get(), "txtPrecioCompra").toStdString(), "0");
    EXPECT_EQ(rows(f.get(), "grdProvee"), 1);
    EXPECT_TRUE(child<QListWidget>(f.get(), "lstAlmacen")->item(0)->isSelected());

    click(f.get(), "cmdGuardar");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown().front().text.startsWith(QStringLiteral("Se guardaron "))) << texts().front();
    // The save's progress dialog has gone and given the form back.
    EXPECT_FALSE(qv::ProgressDialog::isBusy(f.get()));
    EXPECT_TRUE(f->isEnabled());
    const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdNombre = 'Cable rojo'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prdPrecioCompraConDto FROM vel_productos WHERE prdProductoId = ?"), {id})),
              Currency::fromString(QStringLiteral("837.9")));
    EXPECT_EQ(count(QStringLiteral("SELECT uniUnidadesId FROM vel_productos WHERE prdProductoId = ?"), {id}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT prdCantxBulto FROM vel_productos WHERE prdProductoId = ?"), {id}), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prpCodigoProveedor FROM vel_productoproveedor WHERE prdProductoId = ?"), {id})
                  .toString().toStdString(),
              "P-1");
    const std::pair<const char*, const char*> costo[] = {
        {"prpPrecio", "1000"}, {"prpDto", "10"}, {"prpDto1", "5"}, {"prpDto2", "2"}, {"prpPrecioCosto", "837.9"}};
    for (const auto& [column, value] : costo)
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT %1 FROM vel_productoproveedor WHERE prdProductoId = ?").arg(QLatin1String(column)),
                              {id})),
                  Currency::fromString(QString::fromLatin1(value)))
            << column;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_stock WHERE prdProductoId = ?"), {id}), 1);
    // The form starts again on the same header and shows the stored product.
    EXPECT_EQ(child<QComboBox>(f.get(), "cboSubCategoria")->currentText().toStdString(), "Cables");
    EXPECT_EQ(child<QComboBox>(f.get(), "cboClasificacion")->currentText().toStdString(), "Unipolares");
    EXPECT_EQ(child<QComboBox>(f.get(), "cboLinea")->currentIndex(), -1);
    ASSERT_EQ(rows(f.get(), "grdProd"), 1);
    EXPECT_EQ(cell(f.get(), "grdProd", 0, "prdProductoId").toInt(), id);
    EXPECT_EQ(text(f.get(), "txtCantxBulto").toStdString(), "0");
    EXPECT_TRUE(child<QPushButton>(f.get(), "cmdAddFoto")->isEnabled());
    // Picked for edit, its minimum and maximum stock show grouped as the amounts beside them.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdStockMinimo = 1000, prdStockMaximo = 2500 WHERE prdProductoId = ?"),
                          {id});
    f = open();
    entrada(f.get(), QString());
    ASSERT_EQ(rows(f.get(), "grdProd"), 1);
    gridClick(f.get(), "grdProd", 0, "E");
    qvtest::settle();
    EXPECT_EQ(text(f.get(), "txtStockMin").toStdString(), "1.000,00");
    EXPECT_EQ(text(f.get(), "txtStockMaximo").toStdString(), "2.500,00");
}

// A price typed in the supplier's currency (pesos, chosen from the start) keeps its rate and
// becomes the purchase price; each new product's list prices follow the sale price it is
// stored with, computed from the margin or typed.
TEST_F(CargarProducto, SupplierPriceInPesosAndListPricesOfNewProducts)
{
    auto f = open();
    entrada(f.get(), QString()); // header and the supplier of the fixture's entry
    type(f.get(), "txtMoneda", QStringLiteral("1000"));
    EXPECT_EQ(text(f.get(), "txtCotiz").toStdString(), "1");
    EXPECT_EQ(text(f.get(), "PrvPrecioFinal").toStdString(), "1.000,00");
    choose(f.get(), "cboProveedor", QStringLiteral("Proveedor Uno"));
    click(f.get(), "cmdAdd"); // the supplier again: its row takes the new cost
    EXPECT_EQ(text(f.get(), "txtPrecioCompra").toStdString(), "1.000,00");
    EXPECT_EQ(text(f.get(), "txtCotiz").toStdString(), "1"); // the entry starts again at the currency's rate
    type(f.get(), "txtRenta", QStringLiteral("50"));
    EXPECT_EQ(text(f.get(), "txtPrecioProd").toStdString(), "1.500,00");
    EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal").toStdString(), "1.815,00");
    type(f.get(), "txtDesc", QStringLiteral("rojo"), false);
    click(f.get(), "Command1");
    // The next product: its sale price typed by hand.
    type(f.get(), "txtPrecioProd", QStringLiteral("2000"));
    type(f.get(), "txtDesc", QStringLiteral("azul"), false);
    click(f.get(), "Command1");
    click(f.get(), "cmdGuardar");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown().front().text.startsWith(QStringLiteral("Se guardaron "))) << texts().front();

    const struct {
        const char* nombre;
        const char* precio;
        const char* conIva;
    } productos[] = {{"rojo", "1500", "1815"}, {"azul", "2000", "2420"}};
    for (const auto& p : productos) {
        const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdNombre = ?"), {QString::fromLatin1(p.nombre)});
        ASSERT_GT(id, 0) << p.nombre;
        const QString lista = QStringLiteral("SELECT %1 FROM vel_catalogoproducto WHERE cloCatalogoId = 1 AND prdProductoId = ?");
        EXPECT_EQ(CCur(scalar(lista.arg(QStringLiteral("crpPrecio")), {id})), Currency::fromString(QString::fromLatin1(p.precio))) << p.nombre;
        EXPECT_EQ(CCur(scalar(lista.arg(QStringLiteral("crpPrecioFinal")), {id})), Currency::fromString(QString::fromLatin1(p.conIva)))
            << p.nombre;
        const QString costo = QStringLiteral("SELECT %1 FROM vel_productoproveedor WHERE prdProductoId = ?");
        EXPECT_EQ(CCur(scalar(costo.arg(QStringLiteral("prpPrecioCosto")), {id})), Currency(1000)) << p.nombre;
        EXPECT_EQ(CCur(scalar(costo.arg(QStringLiteral("prpCotiz")), {id})), Currency(1)) << p.nombre;
    }
}

// Whatever box the clerk types (sale price, "P. Final", margin, cost), the final price the form
// shows once the box is left is the one the list row stores and an invoice B bills for one unit:
// one computation, the sale price to the cent and then its VAT. The exact sale price gave 100,00
// shown against 99,99 stored and billed, 111,82 against 111,81, 1,32 against 1,31, 138,64 against
// 138,63.
TEST_F(CargarProducto, TheFinalPriceShownIsTheOneTheListStoresAndAnInvoiceBillsOnEveryRoad)
{
    struct Road {
        const char* desc;
        const char* iva;
        std::vector<std::pair<const char*, const char*>> typed; // box, keys, in order
        const char* final;      // shown, stored with VAT, billed
        const char* precio;     // the list row without VAT
    };
    const Road roads[] = {
        {"venta", "IVA 21%", {{"txtPrecioProd", "114,5745"}}, "138,63", "114.57"},
        {"final", "IVA 21%", {{"txtPrecioVentaFinal", "100"}}, "99,99", "82.64"},
        {"final diez", "IVA 10,5%", {{"txtPrecioVentaFinal", "111,82"}}, "111,81", "101.19"},
        {"margen", "IVA 10,5%", {{"txtPrecioCompra", "1"}, {"txtRenta", "19,46"}}, "1,31", "1.19"},
        {"costo", "IVA 21%", {{"txtRenta", "35"}, {"txtPrecioCompra", "84,87"}}, "138,63", "114.57"},
    };
    const auto C = [](const char* t) { return Currency::fromString(QString::fromLatin1(t).replace(QLatin1Char(','), QLatin1Char('.'))); };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.desc);
        auto f = open();
        entrada(f.get(), QString::fromLatin1(r.desc));
        choose(f.get(), "cboIva", QString::fromLatin1(r.iva));
        for (const auto& [box, keys] : r.typed) qvtest::typeIntoBox(child<QLineEdit>(f.get(), box), QString::fromLatin1(keys));
        qvtest::settle();
        EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal"), QLatin1String(r.final));
        click(f.get(), "Command1");
        click(f.get(), "cmdGuardar");
        const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdDesc = ?"), {QString::fromLatin1(r.desc)});
        ASSERT_GT(id, 0) << (shown().empty() ? std::string() : shown().back().text.toStdString());
        const QString fila = QStringLiteral("SELECT %1 FROM vel_catalogoproducto WHERE cloCatalogoId = 1 AND prdProductoId = ?");
        EXPECT_EQ(CCur(scalar(fila.arg(QStringLiteral("crpPrecio")), {id})), C(r.precio));
        EXPECT_EQ(CCur(scalar(fila.arg(QStringLiteral("crpPrecioFinal")), {id})), C(r.final));
        // A unit on an invoice B of customer 1 at the list's price: the total it bills.
        clsAppVentasFactura fac;
        fac.IniciaGrillaDetalleRemitoRS();
        fac.iniciarSinVentana(2, 1);
        const Currency p = fac.getPreciosByLista(id, 1);
        fac.addProducto(id, QString(), p, {}, {}, p, p, {}, 1.0, p, p, p, 0, 1, 2, 1, 0);
        EXPECT_EQ(Currency::fromDouble(fac.fvtTotal), C(r.final));
    }
}

// A product with VAT 21 % and "IMPUESTOS INTERNOS 8%" is priced as the invoice bills one unit
// of it, each rate on the net: 100,00 is 129,00 in "P. Final", in the list row stored, in the
// printed list and on the invoice, whichever box the clerk typed and whether the tax was ticked
// before or after the price; unticked it is 121,00 again (the form showed 121,00 with the tax).
TEST_F(CargarProducto, AProductWithAnInternalTaxIsListedAtWhatTheInvoiceBills)
{
    struct Road {
        const char* desc;
        std::vector<std::pair<const char*, const char*>> antes;   // typed before the tax is clicked
        int clics;                                                // clicks on the internal tax
        std::vector<std::pair<const char*, const char*>> despues; // typed after
        const char* final;   // shown, stored and billed
        const char* venta;   // the sale price shown (a typed one stays as typed)
    };
    const Road roads[] = {
        {"venta", {}, 1, {{"txtPrecioProd", "100"}}, "129,00", "100"},
        {"final", {}, 1, {{"txtPrecioVentaFinal", "129"}}, "129,00", "100,00"},
        {"margen", {}, 1, {{"txtPrecioCompra", "80"}, {"txtRenta", "25"}}, "129,00", "100,00"},
        {"tildado despues", {{"txtPrecioProd", "100"}}, 1, {}, "129,00", "100"},
        {"destildado", {{"txtPrecioProd", "100"}}, 2, {}, "121,00", "100"},
    };
    const auto C = [](const char* t) { return Currency::fromString(QString::fromLatin1(t).replace(QLatin1Char(','), QLatin1Char('.'))); };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.desc);
        auto f = open();
        entrada(f.get(), QString::fromLatin1(r.desc));
        ASSERT_EQ(child<QComboBox>(f.get(), "cboIva")->currentText().toStdString(), "IVA 21%");
        for (const auto& [box, keys] : r.antes) qvtest::typeIntoBox(child<QLineEdit>(f.get(), box), QString::fromLatin1(keys));
        auto* lst = child<QListWidget>(f.get(), "lstImpuesto");
        const auto items = lst->findItems(QStringLiteral("IMPUESTOS INTERNOS 8%"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        for (int k = 0; k < r.clics; ++k) {
            lst->scrollToItem(items.front());
            QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, lst->visualItemRect(items.front()).center());
        }
        for (const auto& [box, keys] : r.despues) qvtest::typeIntoBox(child<QLineEdit>(f.get(), box), QString::fromLatin1(keys));
        qvtest::settle();
        EXPECT_EQ(text(f.get(), "txtPrecioProd"), QLatin1String(r.venta));
        EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal"), QLatin1String(r.final));
        click(f.get(), "Command1");
        click(f.get(), "cmdGuardar");
        const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdDesc = ?"), {QString::fromLatin1(r.desc)});
        ASSERT_GT(id, 0) << (shown().empty() ? std::string() : shown().back().text.toStdString());
        const QString fila = QStringLiteral("SELECT %1 FROM vel_catalogoproducto WHERE cloCatalogoId = 1 AND prdProductoId = ?");
        EXPECT_EQ(CCur(scalar(fila.arg(QStringLiteral("crpPrecio")), {id})), C("100"));
        EXPECT_EQ(CCur(scalar(fila.arg(QStringLiteral("crpPrecioFinal")), {id})), C(r.final));
        // A unit on an invoice B at the list's price bills the same.
        clsAppVentasFactura fac;
        fac.IniciaGrillaDetalleRemitoRS();
        fac.iniciarSinVentana(2, 1);
        const Currency p = fac.getPreciosByLista(id, 1);
        fac.addProducto(id, QString(), p, {}, {}, p, p, {}, 1.0, p, p, p, 0, 1, 2, 1, 0);
        EXPECT_EQ(Currency::fromDouble(fac.fvtTotal), C(r.final));
    }
    // "Imprimir Lista de Precios": the list's catalogue prints the stored rows.
    qvtest::ShippedReports shipped;
    const QString impreso = qvtest::shippedReportText(QStringLiteral("rptCatalogoProductosCatalogo.rpt"), {{QStringLiteral("intPedidoId"), 1}});
    EXPECT_EQ(impreso.count(QStringLiteral("129,00")), 4) << impreso.toStdString();
    EXPECT_EQ(impreso.count(QStringLiteral("121,00")), 1) << impreso.toStdString();
}

// A list price with VAT is one number on every road that works it out: 101,19 at 10,5 % is
// 111,81495, so 111,81 (1,19 gives 1,31495, so 1,31), rounded once. The form's "P. Final" and
// list row, the row stored, the row of a list without one as the form reopens the product, the
// lists window's selection and its store, the server's repricing, and the printed catalogue.
TEST_F(CargarProducto, AListPriceWithVatIsOneNumberOnEveryRoad)
{
    const int lista2 = insert(QStringLiteral("INSERT INTO vel_catalogo (cloNombre, cloDto, cloRecargo) VALUES ('SEGUNDA', 0, 0)"));
    const struct { const char* desc; const char* tipeado; const char* venta; const char* mostrado; const char* guardado; } casos[] = {
        {"caro", "101,19", "101.19", "111,81", "111.8100"}, {"barato", "1,19", "1.19", "1,31", "1.3100"}};
    const auto final = [](int lista, int id) {
        return scalar(QStringLiteral("SELECT crpPrecioFinal FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?"),
                      {lista, id}).toString();
    };
    const auto C = [](const char* t) { return Currency::fromString(QString::fromLatin1(t)); };
    const auto precioCI = [](QWidget* f, const char* lista) {
        for (int r = 0; r < rows(f, "grdPrecios"); ++r)
            if (cell(f, "grdPrecios", r, "Lista").toString() == QLatin1String(lista)) return CCur(cell(f, "grdPrecios", r, "Precio C/I"));
        return Currency::fromString(QStringLiteral("-1"));
    };
    std::map<std::string, int> ids;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.venta);
        auto f = open();
        entrada(f.get(), QString::fromLatin1(c.desc));
        choose(f.get(), "cboIva", QStringLiteral("IVA 10,5%"));
        auto* venta = child<QLineEdit>(f.get(), "txtPrecioProd");
        venta->selectAll();
        QTest::keyClicks(venta, QString::fromLatin1(c.tipeado));
        type(f.get(), "txtPrecioProd", venta->text()); // and leave it
        EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal"), QLatin1String(c.mostrado));
        click(f.get(), "Command1");
        click(f.get(), "cmdGuardar");
        const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdDesc = ?"), {QString::fromLatin1(c.desc)});
        ASSERT_GT(id, 0) << texts().back();
        ids[c.desc] = id;
        EXPECT_EQ(final(1, id), QLatin1String(c.guardado));
        // Reopened: the stored row, and the row of the list without one worked out on the spot.
        f = open();
        entrada(f.get(), QString());
        for (int r = 0; r < rows(f.get(), "grdProd"); ++r)
            if (cell(f.get(), "grdProd", r, "prdProductoId").toInt() == id) gridClick(f.get(), "grdProd", r, "E");
        qvtest::settle();
        EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal"), QLatin1String(c.mostrado));
        EXPECT_EQ(precioCI(f.get(), "LISTA GENERAL"), C(c.guardado));
        EXPECT_EQ(precioCI(f.get(), "SEGUNDA"), C(c.guardado));
    }

    // The lists window: its selection of the family for the list without rows, shown and stored.
    auto* w = new frmStockCargarListaProductos;
    w->intListaId = lista2;
    w->show();
    auto* cat = child<QComboBox>(w, "cboCategoria");
    cat->setCurrentIndex(cat->findData(rub));
    click(w, "cmdFiltrarFlia");
    auto* grid = child<QTableView>(w, "grdProd");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    const int colId = w->objeto()->tablaLista->columnIndex(QStringLiteral("ID"));
    const int colCI = w->objeto()->tablaLista->columnIndex(QStringLiteral("Precio C/I"));
    for (const auto& c : casos)
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, colId).data(Qt::EditRole).toInt() == ids[c.desc])
                EXPECT_EQ(grid->model()->index(r, colCI).data().toString(), QLatin1String(c.mostrado)) << c.venta;
    click(w, "cmdGuardar");
    for (const auto& c : casos) EXPECT_EQ(final(lista2, ids[c.desc]), QLatin1String(c.guardado)) << c.venta;
    w->close();

    // The server's repricing of the derived rows (the bulk sale-price store, as the supplier
    // price updates use it): from another price back to the same one.
    for (const auto& c : casos) {
        TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdPrecio = 5 WHERE prdProductoId = ?"), {ids[c.desc]});
        const QString fila = QStringLiteral("<ROOT><File Precio=\"%1\" prdProductoId=\"%2\"/></ROOT>").arg(QLatin1String(c.venta)).arg(ids[c.desc]);
        ASSERT_EQ(CLng(CallProcedureRecordset(QStringLiteral("updatePreciosProductos"), {fila}).at(0, 0)), 1) << c.venta;
        EXPECT_EQ(final(1, ids[c.desc]), QLatin1String(c.guardado)) << c.venta;
        EXPECT_EQ(final(lista2, ids[c.desc]), QLatin1String(c.guardado)) << c.venta;
    }

    // The printed catalogue of the list reads the stored rows.
    qvtest::ShippedReports shipped;
    const QString impreso = qvtest::shippedReportText(QStringLiteral("rptCatalogoProductosCatalogo.rpt"), {{QStringLiteral("intPedidoId"), lista2}});
    for (const auto& c : casos) EXPECT_TRUE(impreso.contains(QLatin1String(c.mostrado))) << c.venta << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("111,82")));
}

// A sale price the clerk typed stays when a supplier line brings a new cost; typing the margin
// asks for the price to be worked out again.
TEST_F(CargarProducto, ATypedSalePriceStaysWhenASupplierLineIsAdded)
{
    auto f = open();
    entrada(f.get(), QString());
    const auto teclear = [&](const char* name, const char* keys) {
        auto* e = child<QLineEdit>(f.get(), name);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(keys));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
        QCoreApplication::processEvents();
    };
    teclear("txtPrecioProd", "1500");
    teclear("txtPrecioVentaFinal", "1815");
    type(f.get(), "txtMoneda", QStringLiteral("1000"));
    choose(f.get(), "cboProveedor", QStringLiteral("Proveedor Uno"));
    click(f.get(), "cmdAdd");
    EXPECT_EQ(text(f.get(), "txtPrecioCompra").toStdString(), "1.000,00");
    EXPECT_EQ(text(f.get(), "txtPrecioProd").toStdString(), "1.500,00");
    EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal").toStdString(), "1.815,00");
    EXPECT_EQ(text(f.get(), "txtRenta").toStdString(), "50,00"); // the margin of the kept price over the new cost
    teclear("txtRenta", "20");
    EXPECT_EQ(text(f.get(), "txtPrecioProd").toStdString(), "1.200,00");
    EXPECT_EQ(text(f.get(), "txtPrecioVentaFinal").toStdString(), "1.452,00");
}

// From the menu: a sale price (or a final price) typed by the clerk is followed by the margin
// and the final price, and the product is stored with exactly the figures shown.
TEST_F(CargarProducto, TypedSalePriceGivesTheMarginAndFinalPriceShownAndStored)
{
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCargarProducto"), [&](QWidget* w) {
        const auto teclear = [&](const char* name, const char* keys) {
            auto* e = child<QLineEdit>(w, name);
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(keys));
            QTest::keyClick(e, Qt::Key_Tab);
            qvtest::settle();
        };
        entrada(w, QString());
        const struct {
            const char* caja;
            const char* tecleado;
            const char* venta;
            const char* renta;
            const char* final_;
        } casos[] = {
            // What is worked out shows grouped beside the final price; what was typed, as typed.
            {"txtPrecioCompra", "1000", "1.000,00", "0", "1.210,00"},
            {"txtPrecioProd", "1500", "1500", "50,00", "1.815,00"},
            {"txtPrecioVentaFinal", "1452", "1.200,00", "20,00", "1.452,00"},
            // A final price whose sale price has more decimals: shown to the cent, the final price kept.
            {"txtPrecioVentaFinal", "1000", "826,45", "-17,36", "1.000,00"},
            {"txtRenta", "35", "1.350,00", "35", "1.633,50"},
        };
        for (const auto& k : casos) {
            teclear(k.caja, k.tecleado);
            EXPECT_EQ(text(w, "txtPrecioProd").toStdString(), k.venta) << k.caja;
            EXPECT_EQ(text(w, "txtRenta").toStdString(), k.renta) << k.caja;
            EXPECT_EQ(text(w, "txtPrecioVentaFinal").toStdString(), k.final_) << k.caja;
        }
        // A letter refuses the whole entry: "12a" typed over 100 leaves 100 and the figures of 100,
        // never 12 (walked: a margin of -76 % and a final price of 15,48, the 100 lost); likewise a
        // second comma and a minus sign.
        teclear("txtPrecioProd", "100");
        const std::string renta = text(w, "txtRenta").toStdString(), final100 = text(w, "txtPrecioVentaFinal").toStdString();
        EXPECT_EQ(renta, "-90,00");
        EXPECT_EQ(final100, "121,00");
        for (const char* malo : {"12a", "1,2,3", "-5"}) {
            const size_t antes = shown().size();
            teclear("txtPrecioProd", malo);
            EXPECT_EQ(shown().size(), antes + 1) << malo;
            EXPECT_EQ(text(w, "txtPrecioProd").toStdString(), "100") << malo;
            EXPECT_EQ(text(w, "txtRenta").toStdString(), renta) << malo;
            EXPECT_EQ(text(w, "txtPrecioVentaFinal").toStdString(), final100) << malo;
        }
        // Passing through the final price without typing leaves a typed sale price whole.
        teclear("txtPrecioProd", "1234,5678");
        auto* final_ = child<QLineEdit>(w, "txtPrecioVentaFinal");
        final_->setFocus();
        QTest::keyClick(final_, Qt::Key_Tab);
        qvtest::settle();
        EXPECT_EQ(text(w, "txtPrecioProd").toStdString(), "1234,5678");
        EXPECT_EQ(text(w, "txtPrecioVentaFinal").toStdString(), "1.493,83");
        teclear("txtPrecioProd", "1500");
        type(w, "txtDesc", QStringLiteral("verde"), false);
        click(w, "Command1");
        click(w, "cmdGuardar");
        child<QAbstractButton>(w, "cmdSalir")->click();
    }));
    const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdNombre LIKE '%verde%'"));
    ASSERT_GT(id, 0) << texts().back();
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?"), {id})), Currency(1500));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prdRenta FROM vel_productos WHERE prdProductoId = ?"), {id})), Currency(50));
}

// Left with "Sí" to the question, the kept window opens again from the menu empty: nothing of
// the abandoned product shows. The supplier the product needs is said beside its list until one
// is added.
TEST_F(CargarProducto, ReopenedAfterLeavingUnsavedStartsEmptyAndSaysASupplierIsNeeded)
{
    messages->answer = vbYes;
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCargarProducto"), [&](QWidget* w) {
        auto* aviso = child<QLabel>(w, "lblProveedorRequerido");
        EXPECT_TRUE(aviso->isVisible());
        EXPECT_TRUE(aviso->text().contains(QStringLiteral("necesita al menos un proveedor")));
        entrada(w, QString());
        EXPECT_FALSE(aviso->isVisible());
        auto* desc = child<QLineEdit>(w, "txtDesc");
        desc->setFocus();
        QTest::keyClicks(desc, QStringLiteral("abandonado"));
        EXPECT_EQ(text(w, "txtDesc").toStdString(), "abandonado");
        click(w, "cmdSalir");
        qvtest::settle();
        EXPECT_FALSE(w->isVisible());
    }));
    ASSERT_FALSE(shown().empty());
    EXPECT_TRUE(shown().back().text.startsWith(QStringLiteral("¿Desea salir sin guardar"))) << texts().back();
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCargarProducto"), [&](QWidget* w) {
        EXPECT_EQ(text(w, "txtDesc").toStdString(), "");
        EXPECT_EQ(text(w, "txtProductoNombre").toStdString(), "");
        EXPECT_EQ(rows(w, "grdProvee"), 0);
        EXPECT_EQ(child<QComboBox>(w, "cboCategoria")->currentIndex(), -1);
        EXPECT_TRUE(child<QLabel>(w, "lblProveedorRequerido")->isVisible());
        w->close();
    }));
    EXPECT_EQ(stored(), 0);
}

// A firm without categories: the category list says where one is made, and its "+" makes it.
TEST_F(CargarProducto, CategoryListHasItsPlusAndSaysSoWhenEmpty)
{
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_clasificacion"));
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_subcategoria"));
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_categoria"));
    auto f = open();
    auto* cbo = child<QComboBox>(f.get(), "cboCategoria");
    ASSERT_EQ(cbo->count(), 0);
    EXPECT_EQ(cbo->lineEdit()->placeholderText(), QStringLiteral("No hay categorías: agregue una con +"));
    // Like the brand's, the category's quick-add dialog closes after its save.
    bool abierto = true;
    handlers["frmHerrCargarRubro"] = [&abierto](QWidget* dlg) {
        dlg->show();
        child<QLineEdit>(dlg, "txtNombre")->setText(QStringLiteral("Pinturería"));
        child<QLineEdit>(dlg, "txtCod")->setText(QStringLiteral("PI"));
        click(dlg, "cmdGuardar");
        abierto = dlg->isVisible();
    };
    auto* mas = child<QPushButton>(f.get(), "cmdAddRubro");
    EXPECT_EQ(mas->toolTip(), QStringLiteral("Agregar categoría"));
    click(f.get(), "cmdAddRubro");
    EXPECT_EQ(opened, (std::vector<std::string>{"frmHerrCargarRubro"}));
    EXPECT_EQ(cbo->currentText().toStdString(), "Pinturería");
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(cbo->lineEdit()->placeholderText().isEmpty());
}

TEST_F(CargarProducto, AStoredProductCarriesItsVatAndIsInvoicedWithIt)
{
    auto f = open();
    entrada(f.get(), QStringLiteral("rojo"));
    type(f.get(), "txtRenta", QStringLiteral("35"));
    ASSERT_EQ(child<QComboBox>(f.get(), "cboIva")->currentText().toStdString(), "IVA 21%");
    click(f.get(), "Command1");
    click(f.get(), "cmdGuardar");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown().front().text.startsWith(QStringLiteral("Se guardaron "))) << texts().front();
    const int id = count(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdNombre LIKE '%rojo%'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT GROUP_CONCAT(impImpuestoId) FROM vel_productoimpuesto WHERE prdProductoId = ?"), {id}), 1);

    // Two lines' worth on a type A invoice: the VAT is charged, nothing is exempt.
    clsAppVentasFactura fac;
    fac.IniciaProductosRS();
    fac.IniciaImpuestosRS();
    fac.IniciaCargosFijosRS();
    fac.tpfTipoFacturaId = 1;
    fac.inttipodoc = 1;
    fac.setGrillaImpuestosFactura(1);
    const Currency precio(100), sub(200);
    fac.addProducto(id, QStringLiteral("C"), precio, Currency(), Currency(), precio, precio, Currency(), 2, sub, sub, precio, 0,
                    1, 1, 1, 0);
    EXPECT_DOUBLE_EQ(fac.fvtSubTotal, 200);
    EXPECT_DOUBLE_EQ(fac.dblImpuestos, 42);
    EXPECT_DOUBLE_EQ(fac.fvtExento, 0);
    EXPECT_FALSE(clsAppStockProducto::refuseWithoutTaxes(id, QStringLiteral("Cable rojo")));

    // A product whose tax rows were lost (stored outside the family form) still carries the VAT
    // rate its record names: the invoice charges it, so it is neither sold as exempt nor refused.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_productoimpuesto WHERE prdProductoId = ?"), {id});
    EXPECT_FALSE(clsAppStockProducto::refuseWithoutTaxes(id, QStringLiteral("Cable rojo")));
    EXPECT_EQ(shown().size(), 1u);  // the save's message only
    {
        clsAppVentasFactura otra;
        otra.IniciaProductosRS();
        otra.IniciaImpuestosRS();
        otra.IniciaCargosFijosRS();
        otra.tpfTipoFacturaId = 1;
        otra.inttipodoc = 1;
        otra.setGrillaImpuestosFactura(1);
        otra.addProducto(id, QStringLiteral("C"), precio, Currency(), Currency(), precio, precio, Currency(), 2, sub, sub,
                         precio, 0, 1, 1, 1, 0);
        EXPECT_DOUBLE_EQ(otra.dblImpuestos, 42);
        EXPECT_DOUBLE_EQ(otra.fvtExento, 0);
    }
    // A product stored without VAT is the exempt one: not refused.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdIva = NULL WHERE prdProductoId = ?"), {id});
    EXPECT_FALSE(clsAppStockProducto::refuseWithoutTaxes(id, QStringLiteral("Cable rojo")));
}

TEST_F(CargarProducto, RowAndSaveRefusals)
{
    auto f = open();
    const struct {
        std::function<void()> prepare;
        const char* message;
    } cases[] = {
        {[] {}, "El campo CATEGORIA es obligatorio"},
        {[&] {
             choose(f.get(), "cboCategoria", QStringLiteral("Electricidad"));
             choose(f.get(), "cboSubCategoria", QStringLiteral("Cables"));
             type(f.get(), "txtDesc", QStringLiteral("rojo"), false);
         },
         "Debe ingresar un proveedor para guardar"},
        {[&] {
             entrada(f.get(), QStringLiteral("rojo"));
             click(f.get(), "Command1");
             entrada(f.get(), QStringLiteral(" rojo "));
         },
         "El nombre de producto ya existe"},
    };
    for (const auto& k : cases) {
        messages->shown.clear();
        k.prepare();
        click(f.get(), "Command1");
        ASSERT_FALSE(shown().empty()) << k.message;
        EXPECT_EQ(shown().back().text.toStdString(), k.message);
    }
    EXPECT_EQ(rows(f.get(), "grdProd"), 1);
    // Another letter case is another name.
    entrada(f.get(), QStringLiteral("ROJO"));
    click(f.get(), "Command1");
    EXPECT_EQ(rows(f.get(), "grdProd"), 2);

    // An empty family is not stored; the copy needs rows too.
    click(f.get(), "cmdLimpiar");
    messages->shown.clear();
    click(f.get(), "cmdGuardar");
    click(f.get(), "cmdCopiar");
    click(f.get(), "cmdEliminar");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Debe ingresar un producto para guardar",
                                                 "No hay productos cargados para copiar", "No hay productos a eliminar"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(CargarProducto, FamilyUsedAfterTheCheckIsNotDeletedAndSaysWhy)
{
    const int p = producto(sub, cla, mar);
    auto f = open(2);
    ASSERT_EQ(rows(f.get(), "grdProd"), 1);
    // Between the check and the second question a sales order takes the product.
    std::vector<std::string> said;
    setMessageResponder([&](const MessageRequest& r) {
        said.push_back(r.text.toStdString());
        if (r.text == QLatin1String("Realmente desea eliminar los productos del sistema?")) enOrdenVenta(p);
        return vbYes;
    });
    click(f.get(), "cmdEliminar");
    setMessageResponder({});
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[2], "No puede eliminar los productos porque se encuentran cargados en uno o mas pedidos");
    EXPECT_EQ(stored(), 1);
}

TEST_F(CargarProducto, RefusedSaveKeepsEveryRowTyped)
{
    auto f = open();
    entrada(f.get(), QStringLiteral("rojo"));
    click(f.get(), "Command1");
    entrada(f.get(), QStringLiteral("azul"));
    click(f.get(), "Command1");
    // A login without the right to enter products: the server refuses the save.
    loginWithMenus(QStringLiteral("qvt_sinproductos"), {QStringLiteral("mnOtraCosa")});
    click(f.get(), "cmdGuardar");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "No tiene permiso para cargar productos.");
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(rows(f.get(), "grdProd"), 2);
    EXPECT_EQ(child<QComboBox>(f.get(), "cboClasificacion")->currentText().toStdString(), "Unipolares");
    // The save's progress dialog has gone and given the form back.
    EXPECT_FALSE(qv::ProgressDialog::isBusy(f.get()));
    EXPECT_TRUE(f->isEnabled());
}

// Enter in the products grid goes to the next product row (the grid's own Enter), not to the
// next column as Enter elsewhere moves on.
TEST_F(CargarProducto, EnterInTheProductsGridGoesToTheNextRow)
{
    auto f = open();
    entrada(f.get(), QStringLiteral("rojo"));
    click(f.get(), "Command1");
    entrada(f.get(), QStringLiteral("azul"));
    click(f.get(), "Command1");
    ASSERT_EQ(rows(f.get(), "grdProd"), 2);
    auto* grid = child<QTableView>(f.get(), "grdProd");
    QApplication::setActiveWindow(f.get());
    grid->setFocus();
    const int primera = grid->horizontalHeader()->logicalIndexAt(0);
    grid->setCurrentIndex(grid->model()->index(0, primera));
    f->objProducto->rsProductos->MoveFirst();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), primera) << "Enter moved to the next column";
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(CargarProducto, EditOfAStoredFamilyKeepsUnitAndFlags)
{
    const int p = producto(sub, cla, mar, 0, 2);
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdNombre = 'Cable viejo', prdOcultar = 1, prdDeshabilitar = 1, "
                                         "prdIva = 1 WHERE prdProductoId = ?"), {p});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpPrecio, prpPrecioCosto) "
                                         "VALUES (?, ?, 50, 50)"), {p, prov});
    auto f = open(2);
    EXPECT_FALSE(child<QGroupBox>(f.get(), "fraFamilia")->isEnabled());
    EXPECT_EQ(child<QComboBox>(f.get(), "cboMarca")->currentText().toStdString(), "Acme");
    EXPECT_EQ(child<QComboBox>(f.get(), "cboLinea")->currentIndex(), -1);
    ASSERT_EQ(rows(f.get(), "grdProd"), 1);

    gridClick(f.get(), "grdProd", 0, "Descripcion", true);
    EXPECT_EQ(text(f.get(), "txtDesc").toStdString(), "desc");
    EXPECT_EQ(rows(f.get(), "grdProvee"), 1);
    EXPECT_TRUE(child<QCheckBox>(f.get(), "Check8")->isEnabled());
    EXPECT_EQ(child<QComboBox>(f.get(), "cboUnidad")->currentText().toStdString(), "METRO");
    type(f.get(), "txtDesc", QStringLiteral("Cable nuevo"), false);
    click(f.get(), "Command1");
    ASSERT_EQ(rows(f.get(), "grdProd"), 1); // changed in place, not added
    EXPECT_EQ(cell(f.get(), "grdProd", 0, "Descripcion").toString().toStdString(), "Cable nuevo");
    click(f.get(), "cmdGuardar");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown().front().text.startsWith(QStringLiteral("Se guardaron "))) << texts().front();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS('|', prdNombre, uniUnidadesId, prdOcultar, prdDeshabilitar) FROM vel_productos "
                                    "WHERE prdProductoId = ?"), {p}).toString().toStdString(),
              "Cable nuevo|2|1|1");
    // After the save the same family is loaded again and stays locked.
    EXPECT_FALSE(child<QGroupBox>(f.get(), "fraFamilia")->isEnabled());
    EXPECT_EQ(rows(f.get(), "grdProd"), 1);
}

// The "F" cell (disabled for invoicing) takes 0 or 1: any other text is refused with a message and
// the cell keeps its value, so a product is never left on sale by a mistyped flag.
TEST_F(CargarProducto, InvoicingFlagCellTakesOnlyZeroOrOne)
{
    const int p = producto(sub, cla, mar);
    auto f = open(2);
    ASSERT_EQ(rows(f.get(), "grdProd"), 1);
    auto* m = child<QTableView>(f.get(), "grdProd")->model();
    int col = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("F")) col = c;
    ASSERT_GE(col, 0);
    const struct {
        const char* typed;
        bool taken;
        int after;
    } cases[] = {{"1", true, 1}, {"2", false, 1}, {"x", false, 1}, {"-1", false, 1}, {"0", true, 0}, {"", false, 0}};
    for (const auto& k : cases) {
        const size_t antes = shown().size();
        EXPECT_EQ(m->setData(m->index(0, col), QString::fromLatin1(k.typed)), k.taken) << k.typed;
        EXPECT_EQ(cell(f.get(), "grdProd", 0, "F").toInt(), k.after) << k.typed;
        EXPECT_EQ(shown().size() - antes, k.taken ? 0u : 1u) << k.typed;
    }
    setCell(f.get(), "grdProd", 0, "F", QStringLiteral("1"));
    click(f.get(), "cmdGuardar");
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdDeshabilitar FROM vel_productos WHERE prdProductoId = ?"), {p}).toInt(), 1);
}

TEST_F(CargarProducto, GridButtonsRemoveRowsAndSupplierLinks)
{
    const int usado = producto(sub, cla, mar), libre = producto(sub, cla, mar);
    enOrdenVenta(usado);
    const int prov2 = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Proveedor Dos')"));
    for (int pr : {prov, prov2})
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId) VALUES (?, ?)"),
                              {usado, pr});
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdNombre = CONCAT('Prod ', prdProductoId)"));
    auto f = open(2);
    ASSERT_EQ(rows(f.get(), "grdProd"), 2);

    // The used product stays; the free one leaves the grid and is deleted at save.
    gridClick(f.get(), "grdProd", 0, "B");
    EXPECT_EQ(texts(), (std::vector<std::string>{"No se puede borrar el artículo porque es usado en el sistema"}));
    EXPECT_EQ(rows(f.get(), "grdProd"), 2);
    gridClick(f.get(), "grdProd", 1, "B");
    EXPECT_EQ(rows(f.get(), "grdProd"), 1);

    // A supplier removed and the row confirmed: its link goes at save.
    gridClick(f.get(), "grdProd", 0, "E");
    ASSERT_EQ(rows(f.get(), "grdProvee"), 2);
    gridClick(f.get(), "grdProvee", 1, "B");
    EXPECT_EQ(rows(f.get(), "grdProvee"), 1);
    click(f.get(), "Command1");
    click(f.get(), "cmdGuardar");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE prdProductoId = ?"), {libre}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT GROUP_CONCAT(proProveedorId) FROM vel_productoproveedor WHERE prdProductoId = ?"), {usado}),
              prov);
    // Double-clicking an empty suppliers grid does nothing.
    click(f.get(), "cmdLimpiar");
    emit child<QTableView>(f.get(), "grdProvee")->doubleClicked(QModelIndex());
}

TEST_F(CargarProducto, PriceGridRecomputesRowsNotFixed)
{
    // The general list with its own 10 % discount; VAT 21 %.
    TestDb::admin().query(QStringLiteral("UPDATE vel_catalogo SET cloDto = 10"));
    auto f = open();
    type(f.get(), "txtPrecioProd", QStringLiteral("100"));
    click(f.get(), "Command4"); // the prices frame in place of the suppliers one
    ASSERT_TRUE(child<QGroupBox>(f.get(), "fraPrecios")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(f.get(), "fraProveedores")->isVisible());
    auto* check7 = child<QCheckBox>(f.get(), "Check7");
    gridClick(f.get(), "grdPrecios", 0, "Fijo");
    EXPECT_TRUE(check7->isVisible());
    check7->click(); // fixed
    check7->click(); // and free again: the row now has a value
    EXPECT_EQ(cell(f.get(), "grdPrecios", 0, "Fijo").toString().toStdString(), "0");
    const struct {
        const char* column;
        const char* typed;
        const char* precioCD;
        const char* precio;
        const char* conIva;
    } cases[] = {
        {"DtoP", "0", "90", "90", "108.9"},  // the list's own discount
        {"DtoP", "5", "100", "95", "114.95"}, // the product's discount replaces it
        {"DtoP", "xx", "90", "90", "108.9"}, // not a number: 0
    };
    for (const auto& k : cases) {
        setCell(f.get(), "grdPrecios", 0, k.column, QString::fromLatin1(k.typed));
        EXPECT_EQ(CCur(cell(f.get(), "grdPrecios", 0, "PrecioCD")), Currency::fromString(QString::fromLatin1(k.precioCD))) << k.typed;
        EXPECT_EQ(CCur(cell(f.get(), "grdPrecios", 0, "Precio")), Currency::fromString(QString::fromLatin1(k.precio))) << k.typed;
        EXPECT_EQ(CCur(cell(f.get(), "grdPrecios", 0, "Precio C/I")), Currency::fromString(QString::fromLatin1(k.conIva))) << k.typed;
    }
    // A fixed price stays as typed.
    gridClick(f.get(), "grdPrecios", 0, "Lista");
    EXPECT_FALSE(check7->isVisible());
    gridClick(f.get(), "grdPrecios", 0, "Fijo");
    check7->click();
    setCell(f.get(), "grdPrecios", 0, "Precio", QStringLiteral("80"));
    EXPECT_EQ(CCur(cell(f.get(), "grdPrecios", 0, "Precio")), Currency(80));
}

TEST_F(CargarProducto, QuickAddButtonsAndCopy)
{
    auto f = open();
    click(f.get(), "cmdClasificacion");
    click(f.get(), "Command2"); // no brand: nothing at all
    choose(f.get(), "cboCategoria", QStringLiteral("Electricidad"));
    click(f.get(), "cmdClasificacion");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Seleccione un rubro", "Seleccione una categoria"}));
    EXPECT_TRUE(opened.empty());

    bool abierto = true;
    handlers["frmHerrCargarMarca"] = [&abierto](QWidget* dlg) {
        dlg->show();
        child<QLineEdit>(dlg, "txtCategoria")->setText(QStringLiteral("Zeta"));
        click(dlg, "cmdGuardar");
        abierto = dlg->isVisible();
    };
    click(f.get(), "cmdAddMarca");
    EXPECT_EQ(child<QComboBox>(f.get(), "cboMarca")->currentText().toStdString(), "Zeta");
    EXPECT_FALSE(abierto);

    // Copy: the form gets the family's ids; a move starts this form again.
    producto(sub, cla, mar);
    choose(f.get(), "cboSubCategoria", QStringLiteral("Cables"));
    choose(f.get(), "cboClasificacion", QStringLiteral("Unipolares"));
    choose(f.get(), "cboMarca", QStringLiteral("Acme"));
    ASSERT_EQ(rows(f.get(), "grdProd"), 1);
    std::vector<int> ids;
    handlers["frmStockCopiarFlia"] = [&ids](QWidget* dlg) {
        for (const char* p : {"intcategoria", "intSubCategoria", "intClasificacion", "intMarca", "intLinea"})
            ids.push_back(dlg->property(p).toInt());
    };
    click(f.get(), "cmdCopiar");
    EXPECT_EQ(ids, (std::vector<int>{rub, sub, cla, mar, 0}));
}

// The sub-category "+" with no category chosen (a firm's first product) creates the category
// first; a category code longer than the stored two characters is refused, never cut.
TEST_F(CargarProducto, SubCategoryPlusCreatesTheCategoryFirst)
{
    auto f = open();
    std::vector<std::string> dialogo;
    handlers["frmHerrCargarRubro"] = [&](QWidget* dlg) {
        child<QLineEdit>(dlg, "txtNombre")->setText(QStringLiteral("Ferretería"));
        child<QLineEdit>(dlg, "txtCod")->setText(QStringLiteral("FER"));
        click(dlg, "cmdGuardar");
        dialogo = texts();
        EXPECT_EQ(child<QLineEdit>(dlg, "txtCod")->text().toStdString(), "FER"); // kept for the user to mend
        child<QLineEdit>(dlg, "txtCod")->setText(QStringLiteral("FE"));
        click(dlg, "cmdGuardar");
    };
    handlers["frmHerrCargarCategoria"] = [](QWidget* dlg) {
        child<QLineEdit>(dlg, "txtCategoria")->setText(QStringLiteral("Tornillos"));
        child<QLineEdit>(dlg, "txtNombre")->setText(QStringLiteral("Tornillo"));
        click(dlg, "cmdGuardar");
    };
    click(f.get(), "cmdAddCate");
    EXPECT_EQ(dialogo, (std::vector<std::string>{"El código admite hasta 2 caracteres"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"frmHerrCargarRubro", "frmHerrCargarCategoria"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(catCod) FROM vel_categoria WHERE catDescripcion = 'Ferretería'")).toString().toStdString(),
              "FE");
    EXPECT_EQ(child<QComboBox>(f.get(), "cboCategoria")->currentText().toStdString(), "Ferretería");
    EXPECT_GE(child<QComboBox>(f.get(), "cboSubCategoria")->findText(QStringLiteral("Tornillos")), 0);

    // The rubro dialog closed without storing one: the old message, nothing else opens.
    auto g = open();
    opened.clear();
    handlers["frmHerrCargarRubro"] = [](QWidget*) {};
    click(g.get(), "cmdAddCate");
    EXPECT_EQ(opened, (std::vector<std::string>{"frmHerrCargarRubro"}));
    EXPECT_EQ(texts().back(), "Seleccione un rubro");
}

TEST_F(CargarProducto, FamilyPictureStoredAndRemoved)
{
    producto(sub, cla, mar);
    auto f = open(2);
    ASSERT_TRUE(child<QPushButton>(f.get(), "cmdAddFoto")->isEnabled());
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("foto.png"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    const QString fam = QStringLiteral("SELECT COUNT(*) FROM vel_familiaproducto WHERE scaSubCategoriaId = ?");

    QString answer;
    setFileDialogResponder([&answer](const FileDialogRequest&) { return answer; });
    click(f.get(), "cmdAddFoto"); // closed without a choice
    EXPECT_EQ(count(fam, {sub}), 0);
    answer = png;
    click(f.get(), "cmdAddFoto");
    EXPECT_EQ(count(fam, {sub}), 1);
    EXPECT_FALSE(child<QLabel>(f.get(), "picFoto")->pixmap().isNull());
    answer.clear();
    click(f.get(), "cmdAddFoto"); // an earlier choice does not count
    EXPECT_EQ(count(fam, {sub}), 1);

    messages->answer = vbCancel;
    click(f.get(), "Command3");
    EXPECT_EQ(count(fam, {sub}), 1);
    messages->answer = vbOK;
    click(f.get(), "Command3");
    EXPECT_EQ(count(fam, {sub}), 0);
    EXPECT_TRUE(child<QLabel>(f.get(), "picFoto")->pixmap().isNull());
}

} // namespace
