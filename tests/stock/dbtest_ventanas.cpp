#include "Controls.h"
#include "MenuDrive.h"
#include "StockFixture.h"
#include "app/AllWindows.h"
#include "core/UserSettings.h"
#include "core/WindowRegistry.h"
#include "stock/ProductFinderPanel.h"
#include "stock/ProductSearch.h"
#include "stock/StockGrid.h"
#include "stock/StockReports.h"
#include "stock/StockText.h"
#include "stock/frmStockBuscarFliaProductosFechas.h"
#include "stock/frmStockBuscarProducto.h"
#include "stock/frmStockBuscarProductoVenta.h"
#include "stock/frmStockConsultaMovimientoProducto.h"
#include "stock/frmStockConsultaMovimientoProductoCliente.h"
#include "stock/frmStockConsultaRapida.h"
#include "stock/frmStockConsultaRapidaProducto.h"
#include "stock/frmStockInformeProductos.h"
#include "stock/frmStockInformeProductosEtiquetas.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace qv;
using namespace stocktest;

namespace {

using qvtest::child;
void click(QWidget* w, const char* name) { child<QAbstractButton>(w, name)->click(); }
void choose(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    const int i = c->findData(id);
    if (i < 0) throw std::runtime_error(std::string("no item in ") + combo);
    c->setCurrentIndex(i);
}
// The focus leaves a control, as when the user tabs away.
void leave(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
void type(QWidget* w, const char* box, const QString& text)
{
    auto* b = child<QLineEdit>(w, box);
    b->clear();
    QTest::keyClicks(b, text);
}
QList<int> itemIds(QComboBox* c)
{
    QList<int> ids;
    for (int i = 0; i < c->count(); ++i) ids << c->itemData(i).toInt();
    return ids;
}
int gridRows(QWidget* w, const char* grid)
{
    auto* g = child<QTableView>(w, grid);
    return g->model() ? g->model()->rowCount() : -1;
}

class StockWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        w = makeWorld();
        registerAllWindows();
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_stock"), QStringLiteral("clave"));
        DepositList() = {{1, QStringLiteral("Depósito Central")}, {40, QStringLiteral("DEPOSITO NORTE")}};
        messages = std::make_unique<qvtest::MessageRecorder>();
        stock::setStockReportOpener([this](const stock::StockReportRequest& r) { reports.push_back(r); });
    }
    void TearDown() override
    {
        stock::setStockReportOpener({});
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
    }
    template <class T>
    T* open(std::function<void(T*)> settings = {})
    {
        auto* f = new T;
        if (settings) settings(f);
        f->show();
        return f;
    }
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    static World w;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::vector<stock::StockReportRequest> reports;
};
World StockWindows::w;

TEST_F(StockWindows, MenuWindowsAreRegistered)
{
    for (const char* cls : {"frmStockBuscarProductoVenta", "frmStockBuscarProducto", "frmStockConsultaRapidaProducto", "frmStockProductoBuscar",
                            "frmStockConsultaMovimientoProducto", "frmStockConsultaMovimientoProductoCliente", "frmStockInformeProductos",
                            "frmStockConsultaRapida", "frmStockBuscarFliaProductosFechas", "frmStockInformeProductosEtiquetas"})
        EXPECT_TRUE(WindowRegistry::instance().isRegistered(QString::fromLatin1(cls))) << cls;
}

// --- Product search with list prices -----------------------------------------------------------

TEST_F(StockWindows, WordSearchPicksTheCodeAndRemembersTheText)
{
    auto* f = open<frmStockBuscarProductoVenta>([](auto* d) { d->ListaId = 1; });
    type(f, "txtProd", QStringLiteral(" torn + acero "));
    QTest::keyClick(child<QLineEdit>(f, "txtProd"), Qt::Key_Return);
    ASSERT_EQ(gridRows(f, "grdprod"), 1);
    EXPECT_EQ(GetSetting(QStringLiteral("UtimoValor"), QStringLiteral("BuscarProductos")), QStringLiteral(" torn + acero "));
    auto* g = child<QTableView>(f, "grdprod");
    EXPECT_TRUE(g->isColumnHidden(0));
    click(f, "cmdImport"); // no current row: nothing
    EXPECT_TRUE(f->isVisible());
    g->setCurrentIndex(g->model()->index(0, 1));
    click(f, "cmdImport");
    EXPECT_EQ(f->strCod, QStringLiteral("TO0123"));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(StockWindows, ShortOrFourPartTextsRunNoSearch)
{
    SaveSetting(QStringLiteral("UtimoValor"), QStringLiteral("BuscarProductos"), QStringLiteral("antes"));
    auto* f = open<frmStockBuscarProductoVenta>([](auto* d) { d->ListaId = 1; });
    EXPECT_EQ(child<QLineEdit>(f, "txtProd")->text(), QStringLiteral("antes"));
    type(f, "txtProd", QStringLiteral(" ab "));
    QTest::keyClick(child<QLineEdit>(f, "txtProd"), Qt::Key_Return);
    EXPECT_EQ(gridRows(f, "grdprod"), -1);
    EXPECT_EQ(GetSetting(QStringLiteral("UtimoValor"), QStringLiteral("BuscarProductos")), QStringLiteral("antes"));
    type(f, "txtProd", QStringLiteral("a+b+c+d"));
    QTest::keyClick(child<QLineEdit>(f, "txtProd"), Qt::Key_Return);
    EXPECT_EQ(gridRows(f, "grdprod"), -1);
    EXPECT_EQ(GetSetting(QStringLiteral("UtimoValor"), QStringLiteral("BuscarProductos")), QStringLiteral("a+b+c+d"));
    f->close();
}

TEST_F(StockWindows, FilterPanelCascadeOptionsAndRequiredFields)
{
    auto* f = open<frmStockBuscarProductoVenta>([](auto* d) { d->ListaId = 1; });
    EXPECT_TRUE(child<QWidget>(f, "frmProd")->isVisibleTo(f));
    click(f, "optProvee");
    EXPECT_TRUE(child<QWidget>(f, "fraProvee")->isVisibleTo(f));
    EXPECT_FALSE(child<QWidget>(f, "frmProd")->isVisibleTo(f));
    click(f, "Command4");
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo PROVEEDOR es obligatorio"));
    EXPECT_EQ(messages->shown.back().title, QStringLiteral("Campo Obligatorio"));
    choose(f, "cboProveedor", w.proveedor);
    click(f, "Command4");
    EXPECT_EQ(gridRows(f, "grdprod"), 2);

    click(f, "optFlia");
    auto* cat = child<QComboBox>(f, "cboCategoria");
    cat->setEditText(QStringLiteral("ferreteria")); // typed in other letter case
    leave(cat);
    EXPECT_EQ(cat->currentData().toInt(), w.rubro);
    EXPECT_EQ(itemIds(child<QComboBox>(f, "cboSubCategoria")), QList<int>{w.sub});
    choose(f, "cboSubCategoria", w.sub);
    EXPECT_EQ(itemIds(child<QComboBox>(f, "cboClasificacion")), QList<int>{w.clasif});
    EXPECT_EQ(itemIds(child<QComboBox>(f, "cboMarcaFlia")), (QList<int>{w.marcaA, w.marcaB}));
    choose(f, "cboClasificacion", w.clasif);
    EXPECT_EQ(itemIds(child<QComboBox>(f, "cboMarcaFlia")), QList<int>{w.marcaA});
    // A category chosen again: its sub-categories, no classifications, every brand.
    cat->setCurrentIndex(-1);
    choose(f, "cboCategoria", w.rubro);
    EXPECT_EQ(child<QComboBox>(f, "cboSubCategoria")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(f, "cboClasificacion")->count(), 0);
    EXPECT_EQ(child<QComboBox>(f, "cboMarcaFlia")->count(), 2); // both brands
    auto* prov = child<QComboBox>(f, "cboProveedor");
    prov->setEditText(QStringLiteral("nadie"));
    leave(prov);
    EXPECT_EQ(prov->currentIndex(), -1);
    EXPECT_TRUE(prov->currentText().isEmpty());
    f->close();
}

TEST_F(StockWindows, CodeBoxKeepsItsTextWhenTheSearchIsLeftWithoutAChoice)
{
    QLineEdit box;
    box.setText(QStringLiteral("XX"));
    stock::attachProductSearchKeys(&box, [] { return 1; }, 2);
    bool pick = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* d) {
        if (!pick) {
            click(d, "cmdSalir");
            return;
        }
        type(d, "txtProd", QStringLiteral("tornillox"));
        QTest::keyClick(child<QLineEdit>(d, "txtProd"), Qt::Key_Return);
        auto* g = child<QTableView>(d, "grdprod");
        g->setCurrentIndex(g->model()->index(0, 1));
        QTest::keyClick(g, Qt::Key_Return); // the release of Enter picks
    });
    QTest::keyClick(&box, Qt::Key_F2);
    EXPECT_EQ(box.text(), QStringLiteral("XX"));
    pick = true;
    QTest::keyClick(&box, Qt::Key_F1);
    EXPECT_EQ(box.text(), QStringLiteral("TO0125"));
}

// --- Search by family, brand or supplier --------------------------------------------------------

TEST_F(StockWindows, AdvancedSearchWritesTheCodeIntoTheOpenersBoxByOrigin)
{
    QLineEdit target;
    auto* f = open<frmStockBuscarProducto>([&](auto* d) {
        d->vOrigen = 2;
        d->setProperty("qvDestino", QVariant::fromValue(static_cast<QObject*>(&target)));
    });
    click(f, "optMarca");
    click(f, "Command3");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo MARCA es obligatorio"));
    choose(f, "cboMarca", w.marcaA);
    click(f, "Command3");
    ASSERT_EQ(gridRows(f, "grdprod"), 1);
    auto* g = child<QTableView>(f, "grdprod");
    auto* m = stock::gridModel(g);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
    g->setCurrentIndex(m->index(0, 1));
    // Escape moves on; it does not close.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    f->vOrigen = 7;
    click(f, "cmdImport");
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(target.text().isEmpty());
    f->vOrigen = 2;
    click(f, "cmdImport");
    EXPECT_EQ(target.text(), QStringLiteral("TO0123"));
}

// --- Quick product view ------------------------------------------------------------------------

TEST_F(StockWindows, QuickViewOfAnOpenersProduct)
{
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdNota = 'Rosca fina, cabeza hexagonal' WHERE prdProductoId = ?"),
                          {w.acero});
    auto* f = open<frmStockConsultaRapidaProducto>([&](auto* d) { d->intProdId = w.acero; });
    EXPECT_EQ(child<QLineEdit>(f, "txtNombre")->text(), QStringLiteral("TORNILLO ACERO 10%"));
    EXPECT_EQ(child<QPlainTextEdit>(f, "txtDescripLarga")->toPlainText(), QStringLiteral("Rosca fina, cabeza hexagonal"));
    EXPECT_EQ(child<QLineEdit>(f, "txtCodProv")->text(), QStringLiteral("ABC-100"));
    EXPECT_EQ(child<QLabel>(f, "SkinLabel1")->text(), stock::barcodeFontText(QStringLiteral("7791234567890")));
    EXPECT_FALSE(child<QWidget>(f, "frmUbica")->isEnabled());
    EXPECT_EQ(f->intRubro, w.rubro);
    EXPECT_EQ(gridRows(f, "grdProv"), 1);
    f->close();
}

TEST_F(StockWindows, QuickViewLookupNormalisesTheCodeAndClearsWhenNotFound)
{
    auto* f = open<frmStockConsultaRapidaProducto>();
    EXPECT_EQ(child<QLabel>(f, "SkinLabel1")->text(), stock::barcodeFontText(QStringLiteral("000000")));
    EXPECT_EQ(child<QLineEdit>(f, "Text3")->text(), QString());  // no product, no date of entry
    // Keys outside the code's characters are dropped.
    type(f, "txtCod", QStringLiteral("TO 00,123"));
    EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("TO00123"));
    click(f, "Command3"); // looked up as TO123, shown with the product's code
    EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("TO0123"));
    EXPECT_EQ(child<QLineEdit>(f, "txtNombre")->text(), QStringLiteral("TORNILLO ACERO 10%"));
    EXPECT_EQ(child<QLineEdit>(f, "Text2")->text().toDouble(), 12.0);
    child<QLineEdit>(f, "txtCod")->setText(QStringLiteral("ZZ009"));
    click(f, "Command3");
    EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("ZZ009")); // not found: the code stays as typed
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(child<QLineEdit>(f, "txtNombre")->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(f, "Text2")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(f, "SkinLabel1")->text(), QStringLiteral("()"));
    EXPECT_EQ(child<QLineEdit>(f, "Text3")->text(), QString());
    EXPECT_EQ(f->intRubro, 0);
    EXPECT_EQ(gridRows(f, "grdProv"), 0);
    // Words of the name fill the match list (the quick view lists disabled products too).
    type(f, "txtProd", QStringLiteral("ac"));
    EXPECT_FALSE(child<QListWidget>(f, "cboProd")->isVisibleTo(f));
    type(f, "txtProd", QStringLiteral("acero"));
    EXPECT_EQ(child<QListWidget>(f, "cboProd")->count(), 2);
    EXPECT_TRUE(child<QListWidget>(f, "cboProd")->isVisibleTo(f));
    child<QListWidget>(f, "cboProd")->setCurrentRow(0);
    EXPECT_EQ(f->productoId(), child<QListWidget>(f, "cboProd")->item(0)->data(Qt::UserRole).toInt());
    f->close();
}

// The clerk's walk: "Editar Producto" from the menu, a code, "Editar", the product changed in the
// family form, Tab, "Agregar", "Guardar", Escape, then "Salir" of the quick view while its code box
// keeps the focus. The window is destroyed with the focus in that box: its finder looks nothing up
// in the members already gone (the program used to die here).
TEST_F(StockWindows, QuickViewClosedAfterAFamilyEditLooksNothingUpWhileDestroyed)
{
    messages->answer = vbYes;
    bool familia = false, buscoAlCerrar = false, vista = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        win->show();
        qvtest::settle();
        if (auto* q = qobject_cast<frmStockConsultaRapidaProducto*>(win)) {
            vista = true;
            // A lookup that reaches the window once its class is gone is the fault.
            auto* finder = q->finder();
            auto antes = finder->afterLookup;
            finder->afterLookup = [&buscoAlCerrar, q, antes](const Recordset* row) {
                if (!qobject_cast<frmStockConsultaRapidaProducto*>(static_cast<QObject*>(q))) {
                    buscoAlCerrar = true;
                    return;
                }
                antes(row);
            };
            q->activateWindow();
            QTest::qWaitForWindowActive(q);
            auto* cod = child<QLineEdit>(q, "txtCod");
            cod->setFocus();
            QTest::keyClicks(cod, QStringLiteral("TO123"));
            click(q, "Command3");
            qvtest::settle();
            EXPECT_EQ(child<QLineEdit>(q, "txtNombre")->text(), QStringLiteral("TORNILLO ACERO 10%"));
            click(q, "cmdEditar");
            q->activateWindow();
            QTest::qWaitForWindowActive(q);
            cod->setFocus();
            qvtest::settle();
            ASSERT_TRUE(cod->hasFocus());
            // "Salir" on a desktop whose window system tells the program the window lost the
            // focus only after it was destroyed: its destructor clears the focus of the code box
            // (the offscreen test screen tells it at once, so the window is destroyed here as it
            // is there, still holding the focus).
            delete q;
            return;
        }
        // The family form: the product picked, changed, Tab, "Agregar", "Guardar", Escape.
        familia = true;
        auto* grid = child<QTableView>(win, "grdProd");
        ASSERT_GT(gridRows(win, "grdProd"), 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        qvtest::settle();
        auto* desc = child<QLineEdit>(win, "txtDesc");
        desc->setFocus();
        QTest::keyClicks(desc, QStringLiteral(" X"));
        QTest::keyClick(desc, Qt::Key_Tab);
        qvtest::settle();
        click(win, "Command1");
        qvtest::settle();
        click(win, "cmdGuardar");
        qvtest::settle();
        QTest::keyClick(win, Qt::Key_Escape);
        qvtest::settle();
    });
    ExecuteMenuCode(QStringLiteral("mnEditarProducto"));
    WindowRegistry::instance().setModalRunner({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qvtest::settle();
    EXPECT_TRUE(vista);
    EXPECT_TRUE(familia);
    EXPECT_FALSE(buscoAlCerrar);
}

// --- Movement reports ---------------------------------------------------------------------------

TEST_F(StockWindows, MovementReportByCustomerPassesTheCustomerAndNoWarehouse)
{
    const QDate today = QDate::currentDate();
    auto* f = open<frmStockConsultaMovimientoProducto>([](auto* d) {
        d->vAcc = 4;
        d->strReportName = QStringLiteral("rptStockMovimientoDeProducto.rpt");
    });
    EXPECT_TRUE(child<QWidget>(f, "frmCliente")->isVisibleTo(f));
    EXPECT_FALSE(child<QWidget>(f, "cboDeposito")->isVisibleTo(f));
    EXPECT_TRUE(child<QWidget>(f, "lblDeposito")->isVisibleTo(f));
    EXPECT_TRUE(child<QWidget>(f, "cmdImprimir")->isVisibleTo(f));
    EXPECT_EQ(child<QLineEdit>(f, "txtdesde")->text(), QDate(today.year(), today.month(), 1).toString("dd/MM/yyyy"));
    EXPECT_EQ(child<QLineEdit>(f, "txthasta")->text(), QDate(today.year(), today.month(), today.daysInMonth()).toString("dd/MM/yyyy"));
    click(f, "cmdImprimir");
    EXPECT_TRUE(reports.empty()); // no product
    child<QLineEdit>(f, "txtCodigoCli")->setText(QStringLiteral("1"));
    leave(child<QLineEdit>(f, "txtCodigoCli"));
    EXPECT_EQ(f->ClienteID, 1);
    EXPECT_EQ(child<QLineEdit>(f, "txtCliente")->text(), QStringLiteral("SIN CLIENTE"));
    child<QLineEdit>(f, "txtdesde")->setText(QStringLiteral("31/02/2024"));
    leave(child<QLineEdit>(f, "txtdesde"));
    EXPECT_EQ(child<QLineEdit>(f, "txtdesde")->text(), QDate(today.year(), today.month(), 1).toString("dd/MM/yyyy"));
    f->setProductoId(w.acero);
    click(f, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, w.acero);
    EXPECT_EQ(reports[0].secondaryId, 0);
    EXPECT_EQ(reports[0].selectFormula, QStringLiteral(" and {vel_clientes.cliClienteId} = 1"));
    EXPECT_EQ(reports[0].caption, QStringLiteral("Movimiento de Producto"));
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptStockMovimientoDeProducto.rpt"));
    f->close();
}

// "Imprimir" pressed with the focus still in a date box reads it by the date box rule: a date
// that does not exist is refused in words with the focus back in the box and nothing is
// printed; the date typed as its digits alone is the report's date.
TEST_F(StockWindows, MovementReportRefusesADateThatIsNoneWhenPrintedFromTheBox)
{
    auto* f = open<frmStockConsultaMovimientoProducto>([](auto* d) {
        d->vAcc = 4;
        d->strReportName = QStringLiteral("rptStockMovimientoDeProducto.rpt");
    });
    QApplication::setActiveWindow(f);
    f->setProductoId(w.acero);
    for (const char* name : {"txtdesde", "txthasta"}) {
        auto* box = child<QLineEdit>(f, name);
        for (const char* typed : {"31/02/2026", "01132026"}) {
            SCOPED_TRACE(std::string(name) + " " + typed);
            box->setFocus();
            qvtest::settle();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(typed));
            messages->shown.clear();
            click(f, "cmdImprimir");
            qvtest::settle();
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, QStringLiteral("Ingrese una fecha válida"));
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(QApplication::focusWidget(), box);
            box->setText(QStringLiteral("01/12/2026"));
        }
    }
    auto* desde = child<QLineEdit>(f, "txtdesde");
    desde->setFocus();
    desde->selectAll();
    QTest::keyClicks(desde, QStringLiteral("01112026"));
    click(f, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].desde, QDate(2026, 11, 1));
    EXPECT_EQ(reports[0].hasta, QDate(2026, 12, 1));
    f->close();
}

TEST_F(StockWindows, InternalMovementReportPassesTheChosenWarehouse)
{
    auto* f = open<frmStockConsultaMovimientoProducto>([](auto* d) {
        d->vAcc = 4;
        d->strReportName = QStringLiteral("rptStockMovimientoInternoDeProducto.rpt");
    });
    EXPECT_FALSE(child<QWidget>(f, "frmCliente")->isVisibleTo(f));
    EXPECT_TRUE(child<QWidget>(f, "cboDeposito")->isVisibleTo(f));
    // The product from the barcode, when the match list holds it.
    type(f, "txtProd", QStringLiteral("acero"));
    child<QLineEdit>(f, "txtBarCode")->setText(QStringLiteral("7791234567890"));
    leave(child<QLineEdit>(f, "txtBarCode"));
    EXPECT_EQ(f->productoId(), w.acero);
    choose(f, "cboDeposito", 40);
    click(f, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].secondaryId, 40);
    EXPECT_TRUE(reports[0].selectFormula.isEmpty());
    f->close();
}

TEST_F(StockWindows, MovementByCustomerChoosesByIdAndPrintsThePair)
{
    auto* f = open<frmStockConsultaMovimientoProductoCliente>();
    EXPECT_EQ(child<QLineEdit>(f, "txtCodigo")->text(), QStringLiteral("0"));
    child<QLineEdit>(f, "txtCodigo")->setText(QStringLiteral("1"));
    leave(child<QLineEdit>(f, "txtCodigo"));
    EXPECT_EQ(child<QComboBox>(f, "cboCliente")->currentData().toInt(), 1);
    click(f, "cmdImprimir");
    EXPECT_TRUE(reports.empty()); // no product yet
    type(f, "txtCod", QStringLiteral("to-123"));
    EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("to123"));
    leave(child<QLineEdit>(f, "txtCod"));
    EXPECT_EQ(child<QComboBox>(f, "cboProd")->currentData().toInt(), w.acero);
    EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("TO0123"));
    click(f, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].selectFormula, stock::formulaMovimientoCliente(1, w.acero));
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptStockMovimientoProductoCliente.rpt"));
    child<QLineEdit>(f, "txtCodigo")->setText(QStringLiteral("x"));
    leave(child<QLineEdit>(f, "txtCodigo"));
    EXPECT_EQ(child<QLineEdit>(f, "txtCodigo")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QComboBox>(f, "cboCliente")->currentIndex(), -1);
    f->close();
}

// --- Listing, stock and sales reports ----------------------------------------------------------

TEST_F(StockWindows, ReportWindowsCheckTheirFilterAndSendItsFormula)
{
    auto* inf = open<frmStockInformeProductos>([](auto* d) { d->strReporte = QStringLiteral("rptCatalogoProductosConIva.rpt"); });
    click(inf, "optProvee");
    click(inf, "cmdImprimir");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo PROVEEDOR es obligatorio"));
    click(inf, "optFlia");
    choose(inf, "cboCategoria", w.rubro);
    click(inf, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptCatalogoProductosConIva.rpt"));
    EXPECT_EQ(reports[0].selectFormula, QStringLiteral(" AND {vel_categoria.catCategoriaId} = %1").arg(w.rubro));
    EXPECT_EQ(reports[0].caption, QStringLiteral("Imforme de Productos"));
    inf->close();

    auto* est = open<frmStockBuscarFliaProductosFechas>();
    click(est, "optMarca");
    click(est, "Command2"); // any button prints what the option asks
    EXPECT_EQ(lastMessage(), QStringLiteral("Debe seleccionar una marca"));
    choose(est, "cboMarca", w.marcaB);
    click(est, "Command4");
    ASSERT_EQ(reports.size(), 2u);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(reports[1].desde, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(reports[1].hasta, QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(reports[1].selectFormula, QStringLiteral(" AND {vel_productos.marMarcaId} = %1").arg(w.marcaB));
    EXPECT_EQ(reports[1].caption, QStringLiteral("Estadisticas de Venta de Productos"));
    click(est, "cmdFechaDesde");
    EXPECT_TRUE(child<QWidget>(est, "calFecDesde")->isVisibleTo(est));
    click(est, "cmdFechaDesde");
    EXPECT_FALSE(child<QWidget>(est, "calFecDesde")->isVisibleTo(est));
    est->close();
}

TEST_F(StockWindows, StockQueryGridAndPrint)
{
    auto* f = open<frmStockConsultaRapida>();
    click(f, "Command2");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo CATEGORÍA es obligatorio"));
    choose(f, "cboCategoria", w.rubro);
    click(f, "Command2");
    ASSERT_EQ(gridRows(f, "grdProd"), 3);
    auto* m = stock::gridModel(child<QTableView>(f, "grdProd"));
    QStringList captions;
    for (int c = 0; c < m->columnCount(); ++c) captions << m->headerData(c, Qt::Horizontal).toString();
    // Every warehouse, the seeded switchboard workshop among them.
    EXPECT_EQ(captions, (QStringList{"Codigo", "Cod.Prov", "Nombre", "Depósito Central", "Taller de Tableros", "DEPOSITO NORTE", "Total"}));
    click(f, "optMarca");
    click(f, "Command3"); // no brand: every enabled product
    EXPECT_EQ(gridRows(f, "grdProd"), scalar(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE prdDeshabilitar = 0")).toInt());
    click(f, "cmdImprimir");
    EXPECT_EQ(lastMessage(), QStringLiteral("Seleccione una marca"));
    EXPECT_TRUE(reports.empty());
    click(f, "optFlia");
    click(f, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].selectFormula, QStringLiteral(" AND {vel_subcategoria.catCategoriaId} = %1").arg(w.rubro));
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptStockStockProductos.rpt"));
    f->close();
}

// --- Labels ------------------------------------------------------------------------------------

TEST_F(StockWindows, LabelWindowCollectsProductsWithCopiesAndPrintsTheChosenSize)
{
    auto* f = open<frmStockInformeProductosEtiquetas>();
    auto* lista = child<QTreeWidget>(f, "ListView1");
    EXPECT_TRUE(child<QWidget>(f, "fraProd")->isVisibleTo(f));
    click(f, "optProd");
    EXPECT_TRUE(child<QWidget>(f, "frmUbica")->isVisibleTo(f));
    EXPECT_FALSE(child<QWidget>(f, "fraProd")->isVisibleTo(f));
    child<QLineEdit>(f, "txtCod")->setText(QStringLiteral("TO123"));
    leave(child<QLineEdit>(f, "txtCod"));
    EXPECT_EQ(f->productoId(), w.acero);
    EXPECT_EQ(child<QLineEdit>(f, "txtProd")->text(), QStringLiteral("TORNILLO ACERO 10%"));
    // Copies must be 1 to 32767.
    for (const char* copies : {"0", "-2", "40000", "abc"}) {
        child<QLineEdit>(f, "txtCantProd")->setText(QString::fromLatin1(copies));
        click(f, "Command4");
        EXPECT_EQ(lista->topLevelItemCount(), 0) << copies;
    }
    child<QLineEdit>(f, "txtCantProd")->setText(QStringLiteral("2,5"));
    leave(child<QLineEdit>(f, "txtCantProd"));
    EXPECT_EQ(child<QLineEdit>(f, "txtCantProd")->text(), QStringLiteral("2"));
    click(f, "Command4");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("pr-%1-2").arg(w.acero));
    click(f, "optMarca");
    click(f, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo MARCA es obligatorio"));
    click(f, "Option2");
    click(f, "cmdImprimir");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].window, stock::StockReportRequest::List);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptStockEtiquetasMedianas.rpt"));
    EXPECT_EQ(reports[0].caption, QStringLiteral("Etiquetas"));
    const QString key = QStringLiteral("11111111-2222-3333-4444-555555555555");
    CallProcedureExecute(QStringLiteral("RptEtiquetasSesion"), {key});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_rptetiquetas WHERE rptSesion = ?"), {key}).toInt(), 2);
    // Clearing keeps the way and the size.
    click(f, "cmdLimpiar");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_TRUE(child<QRadioButton>(f, "optMarca")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(f, "Option2")->isChecked());
    EXPECT_EQ(f->productoId(), -1);
    click(f, "Command3"); // "Quitar" on an empty list
    f->close();
    exec(QStringLiteral("DELETE FROM vel_rptetiquetas WHERE rptSesion = ?"), {key});
}

} // namespace
