/*
 * Exercises the other stock tools, from bulk states and stock to zero to codes, minimum stocks and
 * dispatches, and one printed report. A test works a window or a class as the clerk's program
 * would and then reads the tables back with SQL, so the screen and the stored value are both
 * checked. SetUp() makes a new world with its login, the message recorder and the recording report
 * opener. Some tests open their window through the menu, where the whole check runs inside the
 * callback while the window is open. The report test at the end has no fixture and makes its own
 * world.
 */
#include "MenuDrive.h"
#include "GridTyping.h"
#include "Controls.h"
#include "ReportCheck.h"
#include "ToolsFixture.h"
#include "app/AllWindows.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/WindowRegistry.h"
#include "products/clsAppStock.h"
#include "products/clsAppStockProducto.h"
#include "stock/tools/StockToolsReports.h"
#include "stock/tools/clsAppStockDeposito.h"
#include "core/GridSort.h"
#include "shell/TaskBoardLists.h"
#include "stock/tools/frmStockDepositoGestion.h"
#include "stock/tools/frmStockModificarProducto.h"
#include "stock/tools/frmStockSetStockCero.h"
#include "stock/tools/frmStockStockExcelAjustar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace qv;
using namespace toolstest;

namespace {

using qvtest::child;
// Picks an item by the id it carries. A missing id throws, because setCurrentIndex(-1) would
// silently clear the combo and the test would go on with nothing chosen.
void choose(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    const int i = c->findData(id);
    if (i < 0) throw std::runtime_error(std::string("no item in ") + combo);
    c->setCurrentIndex(i);
}
int firstInt(const QString& proc, const QVariantList& args)
{
    // Runs with the login of the program, not the admin connection, so the rights of the connected
    // user count. No row at all gives -999, which cannot be mistaken for an answer expected in
    // these tests.
    Recordset rs = CallProcedureRecordset(proc, args);
    return rs.eof() ? -999 : rs.value(0).toInt();
}
int journalRows(int prod, int dep)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE prdProductoId = ? AND depDepositoId = ?"), {prod, dep})
        .toInt();
}

class StockTools : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerAllWindows();
        ProgressDialog::setShowDelay(0);
    }
    void SetUp() override
    {
        w = makeWorld();
        messages = std::make_unique<qvtest::MessageRecorder>();
        // Keeps the requested reports in a list. It points at this fixture and is cleared in
        // TearDown() for that reason.
        stock::setToolsReportOpener([this](const stock::ToolsReport& r) { reports.push_back(r); });
    }
    void TearDown() override
    {
        stock::setToolsReportOpener({});
        messages.reset();
    }
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    World w;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::vector<stock::ToolsReport> reports;
    QTemporaryDir dir;
};

// Every window of the tools and the offers opens from the registry and loads without a message.
TEST_F(StockTools, LasVentanasAbrenYCarganSinMensajes)
{
    // Each window with the settings a caller would hand it. The class names are plain strings, so
    // a renamed or unregistered class shows up here and not at compile time.
    const QList<QPair<const char*, QList<WindowSetting>>> ventanas = {
        {"frmStockModificarProducto", {}}, {"frmStockSetStockCero", {}}, {"frmStockProductoCodigos", {}},
        {"frmStockBarcodes", {{"vProdId", w.p1}}}, {"frmStockDepositoGestion", {}},
        {"frmStockBuscarDeposito", {{"strRptName", QStringLiteral("rptStockStockPorDeposito.rpt")}}},
        {"frmStockStockExcelAjustar", {}}, {"frmStockDepachos", {}}, {"frmHerrOfertas", {{"vAccion", 1}}},
        {"frmHerrOfertasBuscar", {{"vAccion", 2}}}};
    for (const auto& [clase, ajustes] : ventanas) {
        QWidget* v = WindowRegistry::instance().create(QString::fromLatin1(clase));
        ASSERT_NE(v, nullptr) << clase;
        // The settings go in before show(), so that the window has them when it loads.
        WindowRegistry::applySettings(v, ajustes);
        v->show();
        // The list is not cleared between windows: after one has spoken, the windows behind it in
        // the table fail as well, and the first failure names the one to look at.
        EXPECT_TRUE(messages->shown.empty()) << clase << ": " << lastMessage().toStdString();
        v->close();
    }
}

// --- Rights: every store answers -20 to a caller without its menu code --------------------------

TEST_F(StockTools, CadaGuardadoRechazaAQuienNoTieneElPermiso)
{
    // Changes the login of the program after makeWorld() connected it as the administrator; the
    // ids of the world stay valid.
    TestDb::connectAs(QStringLiteral("qvt_sinpermiso"), QStringLiteral("clave"));
    // A list with no rows is enough: the answer must be the refusal even when there is nothing to
    // store.
    const QString xml = QStringLiteral("<ROOT></ROOT>");
    EXPECT_EQ(firstInt(QStringLiteral("updateEstadoProductos"), {xml}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("setStockCeroByCategoria"), {w.rubro, 1}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("setStockCeroBySubCategoria"), {w.sub1, 1}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("updateCodigoProductos"), {xml}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("addStockBarcodes"), {w.p1, xml}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("updateStockProductosByDeposito"), {1, xml}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("addStockDespacho"), {w.p1, QStringLiteral("D1"), 5}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("setStockDespachoById"), {1, QStringLiteral("D1")}), -20);
    EXPECT_EQ(firstInt(QStringLiteral("delStockDespacho"), {1}), -20);
    // Two of the calls above aimed at this very product and warehouse, so the stock shows that the
    // refusal came before any change.
    EXPECT_EQ(stockDe(w.p1, 1), QStringLiteral("10.0000"));
}

// --- Bulk states ---------------------------------------------------------------------------------

TEST_F(StockTools, EstadosConAvisoDeStockYGuardado)
{
    const int estado = insert(QStringLiteral("INSERT INTO vel_estadoproducto (eprDesc) VALUES ('DISCONTINUO')"));
    // Compared as a whole number, 0.4 would pass for no stock and the warning would be missed.
    ponerStock(w.p2, 1, QStringLiteral("0.4")); // a fraction of stock warns too
    auto* f = new frmStockModificarProducto;
    f->show();
    choose(f, "cboCategoria", w.rubro);
    child<QPushButton>(f, "Command2")->click();
    auto* lst = child<QTreeWidget>(f, "lstprod");
    ASSERT_EQ(lst->topLevelItemCount(), 3); // the disabled product is not listed
    // Column 0 shows a numbered label here, not the name of the product, so the rows are told
    // apart by the product id in column 4. Column 3 holds the text of the state and column 5 its
    // id.
    EXPECT_EQ(lst->topLevelItem(0)->text(0), QStringLiteral("Nombre 000"));
    // Marks p1 and p2 and leaves p3 out, so that both a changed and an untouched row can be
    // checked. The id is compared because the order of the list is not assumed.
    for (int i = 0; i < 3; ++i)
        if (lst->topLevelItem(i)->text(4).toInt() != w.p3) lst->topLevelItem(i)->setCheckState(0, Qt::Checked);
    choose(f, "cboEstado", estado);
    // Changes the marked rows in the list; the tables are looked at after cmdGuardar.
    child<QPushButton>(f, "cmdAgrContac")->click();
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        // The unmarked product keeps state 1, the one producto() gives on insert.
        if (it->text(4).toInt() == w.p3) EXPECT_EQ(it->text(5), QStringLiteral("1"));
        else {
            // The warning is joined to the text of the state and names the warehouse. p2 has stock
            // in warehouse 1 alone, so CASA CENTRAL is the name of that warehouse.
            EXPECT_EQ(it->text(3), QStringLiteral("DISCONTINUO - ATENCION!! EL PROPUCTO POSEE STOCK EN CASA CENTRAL"));
            EXPECT_EQ(it->text(5), QString::number(estado));
        }
    }
    child<QPushButton>(f, "cmdGuardar")->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Los productos se actualizaron correctamente"));
    // p2 carries the new state although it was warned about: the stock warning informs and does
    // not prevent the save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT eprEstadoProductoId FROM vel_productos WHERE prdProductoId = ?"), {w.p2}).toInt(), estado);
    EXPECT_EQ(scalar(QStringLiteral("SELECT eprEstadoProductoId FROM vel_productos WHERE prdProductoId = ?"), {w.p3}).toInt(), 1);
    f->close();
}

// --- Stock to zero ------------------------------------------------------------------------------

TEST_F(StockTools, StockACeroConUnaFilaDeDiarioPorProductoCambiado)
{
    auto* f = new frmStockSetStockCero;
    f->show();
    choose(f, "cboCategoria", w.rubro);
    choose(f, "cboSubCategoria", w.sub1);
    choose(f, "cboDeposito", 1);
    // The click asks for confirmation and the recorder gives this answer. First a No, after which
    // the stock must be as it was; then the same click with a Yes.
    messages->answer = vbNo;
    child<QPushButton>(f, "Command3")->click();
    EXPECT_EQ(stockDe(w.p1, 1), QStringLiteral("10.0000"));
    messages->answer = vbYes;
    child<QPushButton>(f, "Command3")->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("STOCK FINALIZADO"));
    EXPECT_EQ(stockDe(w.p1, 1), QStringLiteral("0.0000"));
    EXPECT_EQ(stockDe(w.p2, 1), QStringLiteral("0.0000"));
    EXPECT_EQ(stockDe(w.p3, 1), QStringLiteral("-2.0000")); // another sub-category
    EXPECT_EQ(stockDe(w.p1, 40), QStringLiteral("3.0000"));  // another warehouse
    // The journal keeps the signed change and not the new stock: from 10 to 0 is -10.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(smvCantidad AS CHAR) FROM vel_stockmovimientos WHERE prdProductoId = ? AND depDepositoId = 1"), {w.p1})
                  .toString(),
              QStringLiteral("-10.0000"));
    // The whole rubro: only p3 still has stock to change.
    EXPECT_EQ(firstInt(QStringLiteral("setStockCeroByCategoria"), {w.rubro, 1}), 1);
    EXPECT_EQ(stockDe(w.p3, 1), QStringLiteral("0.0000"));
    // Still the single row of the first run: a product already at zero gets no second one.
    EXPECT_EQ(journalRows(w.p1, 1), 1);
    EXPECT_EQ(journalRows(w.p3, 1), 1);
    f->close();
}

// --- Codes and barcodes ------------------------------------------------------------------------

TEST_F(StockTools, CodigosYBarcodes)
{
    clsAppStock s;
    s.IniciaGrillaProductosCodigos();
    // The two zeros at the end narrow nothing, as both products of the sub-category come back.
    s.setProductsListaByFliaCodigos(w.rubro, w.sub1, 0, 0);
    ASSERT_EQ(s.rsCodigos->RecordCount(), 2);
    EXPECT_EQ(s.rsCodigos->at(0, 1).toString(), QStringLiteral("AB0002")); // name order: DOS, UNO
    // The rows come in name order, which puts TORNILLO UNO second, so the row of p1 is found by
    // its id before it is edited.
    const int fila = s.rsCodigos->at(0, 0).toInt() == w.p1 ? 0 : 1;
    // A supplier code with a dot has to be stored as it was typed, never as the number 12345.
    // Column 2 is that code and column 4 the barcode.
    s.rsCodigos->setAt(fila, 2, QStringLiteral("12.345"));
    s.rsCodigos->setAt(fila, 4, QStringLiteral("7790000000011"));
    EXPECT_EQ(s.updateBarcodeProductos(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prpCodigoProveedor FROM vel_productoproveedor WHERE prdProductoId = ?"), {w.p1}).toString(),
              QStringLiteral("12.345"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdBarcode FROM vel_productos WHERE prdProductoId = ?"), {w.p1}).toString(),
              QStringLiteral("7790000000011"));

    // A barcode another product holds is refused, and nothing changes.
    s.setProductsListaByCodCodigos(QStringLiteral("AB2"));
    ASSERT_EQ(s.rsCodigos->RecordCount(), 1);
    s.rsCodigos->setAt(0, 4, QStringLiteral("7790000000011"));
    // The method answers 0 for a refusal and puts the -2 in its message, unlike saveBarcodes()
    // below, which returns the -2 itself.
    EXPECT_EQ(s.updateBarcodeProductos(), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("ERROR EN LA ACTUALIZACIÓN: -2"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT prdBarcode FROM vel_productos WHERE prdProductoId = ?"), {w.p2}).isNull());

    // Extra barcodes replace the product's list; one held by another product is refused.
    s.IniciaGrillaBarcodes(nullptr, w.p2);
    s.rsBarcodes->appendRow(QVariantList{w.p2, QStringLiteral("A-1")});
    // A row without a product id, as a newly typed one may be, is stored under the id given to
    // saveBarcodes().
    s.rsBarcodes->appendRow(QVariantList{QVariant(), QStringLiteral("A-2")});
    EXPECT_EQ(s.saveBarcodes(w.p2), w.p2);
    // Loaded again from the database, so the 2 counts stored rows and not the ones just appended.
    s.IniciaGrillaBarcodes(nullptr, w.p2);
    EXPECT_EQ(s.rsBarcodes->RecordCount(), 2);
    // Takes the first row out of the recordset and leaves the table alone; A-1 disappears when the
    // next save replaces the whole list.
    s.deleteBarcodes(0);
    EXPECT_EQ(s.saveBarcodes(w.p2), w.p2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(pbcBarcode) FROM vel_productobarcode WHERE prdProductoId = ?"), {w.p2}).toString(),
              QStringLiteral("A-2"));
    // p1 holds this code as its main barcode in vel_productos, not as an extra one, so the check
    // has to look beyond the table of extra barcodes.
    s.rsBarcodes->appendRow(QVariantList{w.p2, QStringLiteral("7790000000011")});
    EXPECT_EQ(s.saveBarcodes(w.p2), -2);
}

// The codes window sorts by a clicked header through the program's shared sort order: a field
// another grid sorted ascending last sorts descending here at the first click.
TEST_F(StockTools, CodigosSortThroughTheSharedOrder)
{
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnProductoGestionCodigos"), [&](QWidget* f) {
        child<QAbstractButton>(f, "optMarca")->click();
        choose(f, "cboMarca", w.marca);
        child<QPushButton>(f, "Command3")->click();
        auto* g = child<QTableView>(f, "grdProd");
        ASSERT_GE(g->model()->rowCount(), 2);
        // Copies a column as the grid shows it, top to bottom, to compare the order before and
        // after a click.
        const auto columna = [g](int c) {
            QStringList v;
            for (int r = 0; r < g->model()->rowCount(); ++r) v << g->model()->index(r, c).data().toString();
            return v;
        };
        auto* header = g->horizontalHeader();
        // The sort state is shared by the whole program, so an earlier test may have left a field
        // in it; it is emptied to make the next click the first one.
        SortRecordsetByColumnState() = {};
        emit header->sectionClicked(3); // "Descripción": ascending
        QStringList asc = columna(3);
        QStringList esperado = asc;
        // Sorting a copy of the same values gives the expected order without writing the names
        // down. Case is ignored in the comparison.
        std::sort(esperado.begin(), esperado.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(asc, esperado);
        EXPECT_TRUE(SortRecordsetByColumnState().Ascending);
        EXPECT_EQ(SortRecordsetByColumnState().LastColumn, QStringLiteral("Descripción"));
        emit header->sectionClicked(3); // the same field again: descending
        std::reverse(esperado.begin(), esperado.end());
        EXPECT_EQ(columna(3), esperado);
        // Another grid sorted by "Código" ascending last: here the first click sorts it descending.
        SortRecordsetByColumnState() = {true, QStringLiteral("Código")};
        emit header->sectionClicked(1);
        QStringList cod = columna(1), desc = cod;
        std::sort(desc.begin(), desc.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
        EXPECT_EQ(cod, desc);
        EXPECT_FALSE(SortRecordsetByColumnState().Ascending);
        emit header->sectionClicked(4); // "Barcode" does not sort
        // The click on "Barcode" must not touch the shared state, or the next click on "Código"
        // would no longer count as a repeat.
        EXPECT_EQ(SortRecordsetByColumnState().LastColumn, QStringLiteral("Código"));
        f->close();
    }));
}

// --- Minimum stock -----------------------------------------------------------------------------

TEST_F(StockTools, StockMinimoSeGuardaParaElDepositoCargado)
{
    auto* f = new frmStockDepositoGestion;
    f->show();
    // Saved before anything was loaded: the window answers with a message and goes on working.
    child<QPushButton>(f, "cmdGuardar")->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("No hay productos a actualizar"));
    choose(f, "cboDeposito", 40);
    choose(f, "cboMarca", w.marca);
    child<QPushButton>(f, "cmdAddProdMarca")->click();
    auto* g = child<QTableView>(f, "grdProducto");
    // The brand has four products, and the disabled one is left out.
    ASSERT_EQ(g->model()->rowCount(), 3);
    // The decimal comma is read as such: "2,5" is stored as 2.5000.
    ASSERT_TRUE(g->model()->setData(g->model()->index(0, 4), QStringLiteral("2,5")));
    // A text that is no number is refused and the cell keeps its value (never read as 0).
    EXPECT_FALSE(g->model()->setData(g->model()->index(1, 4), QStringLiteral("palabra")));
    EXPECT_FALSE(g->model()->setData(g->model()->index(1, 4), QStringLiteral("2x")));
    EXPECT_EQ(g->model()->index(1, 4).data().toString(), QStringLiteral("0,00"));
    choose(f, "cboDeposito", 1); // changed after loading: the rows still belong to 40
    child<QPushButton>(f, "cmdGuardar")->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("El stock mínimo se actualizó exitosamente"));
    // The id is taken from the recordset, whose first row is the one edited above. In name order
    // that is TORNILLO DOS, which has no stock row in warehouse 40, so the save has to create it.
    const int prod = f->deposito()->rsProductos->at(0, 0).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(stoStockMinimo AS CHAR) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 40"), {prod}).toString(),
              QStringLiteral("2.5000"));
    // Warehouse 1 was the one selected at the time of the save, so a minimum stored there would
    // mean that the combo was read again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stock WHERE depDepositoId = 1 AND stoStockMinimo <> 0")).toInt(), 0);
    f->close();
}

// From the menu, typed into the cells as the clerk types: each typed minimum is what the cell
// shows and what is stored; a minus sign is refused with a word and the cell keeps its value.
TEST_F(StockTools, StockMinimoTypedFromTheMenuIsShownAndStored)
{
    // Kept outside the callback because the stored values are checked after the window has closed
    // and its grid can no longer be asked.
    std::vector<int> ids;
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockDepositosGestion"), [&](QWidget* f) {
        choose(f, "cboDeposito", 40);
        child<QAbstractButton>(f, "optMarca")->click();
        choose(f, "cboMarca", w.marca);
        child<QPushButton>(f, "cmdAddProdMarca")->click();
        auto* g = child<QTableView>(f, "grdProducto");
        ASSERT_EQ(g->model()->rowCount(), 3);
        for (int r = 0; r < 3; ++r) ids.push_back(g->model()->index(r, 0).data().toInt());
        // Types into the minimum of a row, confirms with Return and gives back what the cell then
        // shows.
        const auto teclear = [&](int row, const QString& keys) {
            const QModelIndex ix = g->model()->index(row, 4);
            g->setFocus();
            g->setCurrentIndex(ix);
            // Each key goes where the keyboard is: the grid, then the cell's editor it opened;
            // once a key is refused, the keys that follow would go to the message.
            const size_t dichos = messages->shown.size();
            for (const QChar c : keys) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                if (messages->shown.size() > dichos) break;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            qvtest::settle();
            return ix.data().toString();
        };
        // Typed over the current stock: said, and the current stock stays.
        const QString actual = g->model()->index(0, 3).data().toString();
        const QModelIndex enActual = g->model()->index(0, 3);
        g->setFocus();
        g->setCurrentIndex(enActual);
        QTest::keyClicks(g, QStringLiteral("1"));
        qvtest::settle();
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Aquí se carga solo el stock mínimo"))) << lastMessage().toStdString();
        // After the refusal the current cell has moved to the minimum, column 4, where typing is
        // accepted.
        EXPECT_EQ(g->currentIndex().column(), 4);
        EXPECT_EQ(enActual.data().toString(), actual);
        EXPECT_EQ(teclear(0, QStringLiteral("19")), QStringLiteral("19,00"));
        const size_t antes = messages->shown.size();
        // The minus sign is refused and the loop stops before the 5, so the cell still shows 0,00;
        // had the 5 been typed as well, it could have been taken as a minimum of 5.
        EXPECT_EQ(teclear(1, QStringLiteral("-5")), QStringLiteral("0,00"));
        EXPECT_GT(messages->shown.size(), antes) << "the minus sign is refused with a word";
        // A dot typed as the decimal sign is accepted too and shown as a comma.
        EXPECT_EQ(teclear(2, QStringLiteral("2.5")), QStringLiteral("2,50"));
        // Letters among the digits are refused in words and the cell keeps its value.
        const size_t antesLetra = messages->shown.size();
        EXPECT_TRUE(qvtest::typeIntoCell(g, g->model()->index(0, 4), QStringLiteral("2x")));
        qvtest::settle();
        EXPECT_GT(messages->shown.size(), antesLetra);
        // 19,00 is the value typed earlier in this test: a refused edit goes back to the last
        // accepted minimum, not to zero.
        EXPECT_EQ(g->model()->index(0, 4).data().toString(), QStringLiteral("19,00"));
        child<QPushButton>(f, "cmdGuardar")->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("El stock mínimo se actualizó exitosamente"));
        // Everything typed is stored: Salir closes without asking to leave unsaved.
        const size_t guardado = messages->shown.size();
        QTest::mouseClick(child<QPushButton>(f, "cmdSalir"), Qt::LeftButton);
        qvtest::settle();
        EXPECT_EQ(messages->shown.size(), guardado) << lastMessage().toStdString();
        EXPECT_FALSE(f->isVisible());
    }));
    ASSERT_EQ(ids.size(), 3u);
    // In the order of ids, that is of the rows on the screen; the middle one stays at zero because
    // its -5 was refused.
    const char* guardados[] = {"19.0000", "0.0000", "2.5000"};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(stoStockMinimo AS CHAR) FROM vel_stock WHERE depDepositoId = 40 AND prdProductoId = ?"), {ids[r]})
                      .toString(),
                  QString::fromLatin1(guardados[r]))
            << r;
}

// A minimum kept for a warehouse feeds the task board's "STOCK POR DEBAJO DEL MÍNIMO": the
// product is listed, named with the warehouse, with that warehouse's minimum and stock; a stock
// at or over its warehouse's minimum is not.
TEST_F(StockTools, WarehouseMinimumsFeedTheTaskBoardPanel)
{
    // Opens the window from the menu, sets one minimum and closes it again, once per warehouse. An
    // ASSERT that fails inside leaves just the lambda, so the stored minimum is checked again
    // before the panel is read.
    const auto minimo = [&](int dep, int row, const QString& typed) {
        ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockDepositosGestion"), [&](QWidget* f) {
            choose(f, "cboDeposito", dep);
            child<QAbstractButton>(f, "optMarca")->click();
            choose(f, "cboMarca", w.marca);
            child<QPushButton>(f, "cmdAddProdMarca")->click();
            auto* g = child<QTableView>(f, "grdProducto");
            ASSERT_GT(g->model()->rowCount(), row);
            ASSERT_TRUE(g->model()->setData(g->model()->index(row, 4), typed));
            child<QPushButton>(f, "cmdGuardar")->click();
            EXPECT_EQ(lastMessage(), QStringLiteral("El stock mínimo se actualizó exitosamente"));
            f->close();
        }));
    };
    // The grid lists the brand's products by name: TORNILLO DOS, TORNILLO UNO, TUERCA TRES.
    minimo(1, 0, QStringLiteral("15")); // TORNILLO DOS: 4 in warehouse 1
    minimo(40, 1, QStringLiteral("2")); // TORNILLO UNO: 3 in warehouse 40, over its minimum
    ASSERT_EQ(scalar(QStringLiteral("SELECT stoStockMinimo FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"), {w.p2}).toInt(), 15);
    // makeWorld() does not insert warehouse 1, so its name is read from the table.
    const QString deposito = scalar(QStringLiteral("SELECT depNombre FROM vel_depositos WHERE depDepositoId = 1")).toString();

    QTreeWidget list;
    // setList() prepares the list before actualizaLista() fills it, both with the same list
    // number.
    taskboard::setList(2, &list);
    ASSERT_TRUE(taskboard::actualizaLista(2, 1, &list));
    // 4 is under the minimum of 15 and is listed; 3 against a minimum of 2 is not, so one row
    // remains.
    ASSERT_EQ(list.topLevelItemCount(), 1);
    QStringList cells;
    for (int c = 0; c < list.columnCount(); ++c) cells << list.topLevelItem(0)->text(c);
    EXPECT_EQ(cells, (QStringList{QStringLiteral("AB0002"), QStringLiteral("TORNILLO DOS (Depósito: %1)").arg(deposito),
                                  QStringLiteral("15,00"), QStringLiteral("0,00"), QStringLiteral("4,00")}));
}

// --- Dispatches --------------------------------------------------------------------------------

TEST_F(StockTools, DespachosUsadoNoSeElimina)
{
    clsAppStockProducto p;
    const int d1 = p.addNroDespacho(w.p1, QStringLiteral("D-100"), 5);
    const int d2 = p.addNroDespacho(w.p1, QStringLiteral("D-200"), 3);
    ASSERT_GT(d1, 0);
    // A number of "0" is refused with -1 and leaves no row, which the count of 2 below confirms.
    EXPECT_EQ(p.addNroDespacho(w.p1, QStringLiteral("0"), 5), -1);
    // A change answers with the id of the dispatch it changed.
    EXPECT_EQ(p.setNroDespacho(d1, QStringLiteral("D-101")), d1);
    p.IniciaGrillaDespachos();
    p.setGrillaDespachoByProd(w.p1);
    ASSERT_EQ(p.rsDespachos->RecordCount(), 2);
    EXPECT_EQ(p.rsDespachos->at(0, 4).toString(), QStringLiteral("D-101"));
    // Marked as used directly in the table, because a dispatch in use is what the deletion has to
    // refuse.
    exec(QStringLiteral("UPDATE vel_despachos SET dspUsado = 1 WHERE dspDespachoId = ?"), {d2});
    // 0 means not deleted and 1 deleted; the row left at the end is therefore the used one.
    EXPECT_EQ(p.delNroDespacho(d2), 0);
    EXPECT_EQ(p.delNroDespacho(d1), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_despachos WHERE prdProductoId = ?"), {w.p1}).toInt(), 1);
}

} // namespace

// The valued stock of a warehouse prints quantities grouped and has room for a value in the
// hundreds of millions and for its total.
TEST(StockValorizado, CantidadesAgrupadasYValoresEnteros)
{
    // There is no fixture here, so the world is made by the test itself, which also connects the
    // login that the report reads with.
    World w = makeWorld();
    // A stock of 10400 at a price of 10400 is worth 108.160.000, a figure wide enough to test the
    // field.
    ponerStock(w.p1, 1, QStringLiteral("10400"));
    exec(QStringLiteral("UPDATE vel_productos SET prdPrecio = 10400 WHERE prdProductoId = ?"), {w.p1});
    qvtest::ShippedReports shipped;
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes/");
    r.file = QStringLiteral("rptStockStockPorDepositoValorizado.rpt");
    r.parameters = {{QStringLiteral("intPedidoId"), 1}};
    reports::DbReportSource source;
    // The key ties the opened report to a session of its own, which is released at the end with
    // the same key.
    const QString key = reports::newSessionKey();
    std::unique_ptr<reports::ReportDocument> doc = reports::openReport(r, source, key);
    ASSERT_TRUE(doc);
    const QStringList textos = doc->pageTexts(0);
    // The quantity is grouped and printed without decimals, the value grouped with two.
    EXPECT_TRUE(textos.contains(QStringLiteral("10.400"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("108.160.000,00"))) << textos.join(QLatin1Char('|')).toStdString();
    // Each figure fits its field at the report's font: nothing is cut.
    for (const auto& it : doc->page(0).items)
        if (it.text == QStringLiteral("108.160.000,00")) EXPECT_GE(it.rect.width(), 30.0);
    reports::clearSession(key);
}
