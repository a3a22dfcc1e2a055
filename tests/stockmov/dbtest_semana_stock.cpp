// A clerk's stock notes opened from the menus as the clerk opens them: the in-note and the internal
// note typed, their quantities shown in one grouped form, Escape with typed data asking before the
// window closes, and each save naming the note it stored; the line grids and lookup grids showing
// amounts and quantities alike ("10.400,00").
#include "StockMovFixture.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "shell/MenuDispatcher.h"
#include "stock/StockGrid.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/clsAppComprasRemitoOtros.h"
#include "stock/movements/clsAppStockRemitoInterno.h"
#include "stock/movements/clsAppVentasRemitoOtros.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace qv;
using namespace stockmov;

namespace {

// Looks a control up by object name and by type. A wrong name or a different class throws with the
// name in the message, so a renamed control ends the test there instead of crashing on a null
// pointer.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return c;
}
void settle()
{
    // Several passes, because handling one event can post another, and a single pass may leave the
    // later ones waiting.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
void click(QWidget* w, const char* name)
{
    // Found as QAbstractButton, so push buttons, tool buttons and check boxes all match.
    child<QAbstractButton>(w, name)->click();
    settle();
}
void choose(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    // Selects by the item's stored id, not its position. An id missing from the combo gives -1
    // from findData, which leaves nothing selected.
    c->setCurrentIndex(c->findData(id));
}
// Types into a box and leaves it, as the clerk does.
void tipear(QWidget* w, const char* box, const QString& text)
{
    auto* b = child<QLineEdit>(w, box);
    b->setFocus();
    // Selecting first makes the typed keys replace what the box already holds instead of adding to
    // it.
    b->selectAll();
    QTest::keyClicks(b, text);
    // The focus-out is sent by hand, since no other control takes the focus here; without it, work
    // the window does on leaving the box, such as on editingFinished, would not run.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(b, &out);
    settle();
}
// Finds the column by its caption, so a change in column order does not break the tests, and
// returns the text as displayed. A caption that is not there returns a marker naming it, which
// then shows up in the failed comparison.
QString celda(QWidget* w, const char* grid, int row, const QString& caption)
{
    QAbstractItemModel* m = child<QTableView>(w, grid)->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return m->index(row, c).data().toString();
    return QStringLiteral("<no column %1>").arg(caption);
}
// The same lookup for a grid that stands alone, without a window to search in.
QString celda(QAbstractItemModel* m, int row, const QString& caption)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return m->index(row, c).data().toString();
    return QStringLiteral("<no column %1>").arg(caption);
}

class SemanaStock : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        datosBase();
        // The join has no ON clause; the WHERE narrows it to two motives and one user, which gives
        // one row for each motive.
        exec(QStringLiteral("INSERT INTO vel_motivosremitosusuarios (motMotivoOtrosRemitoId, usuUsuarioId) "
                            "SELECT m.motMotivoOtrosRemitoId, u.usuUsuarioId FROM vel_motivosotrosremitos m, vel_usuarios u "
                            "WHERE m.motMotivoOtrosRemitoId IN (?, ?) AND u.usuUserName = 'qvt_smv_admin'"),
             {kMotivoIngreso, kMotivoEgreso});
        registerAllWindows();
    }
    // The registry is shared by the whole process, so what SetUpTestSuite registered is taken out
    // again.
    static void TearDownTestSuite() { WindowRegistry::instance().clear(); }
    void SetUp() override
    {
        comoAdmin();
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuUsuarioId =
            scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_smv_admin'")).toInt();
        SessionSettings().DefaultDeposit = 1;
        // Five digits, so the thousands point has to appear wherever this stock is shown.
        setStock(1, 1, "10400");
        setStock(2, 1, "0");
        // An opener that does nothing keeps a save from bringing up a report during the test;
        // TearDown removes it because the setting outlives the fixture.
        stock::setMovementReportOpener([](const stock::MovementReport&) {});
    }
    void TearDown() override { stock::setMovementReportOpener({}); }
    // Runs a menu code; the modal window it opens is shown and handed to `drive`.
    void menu(const char* code, const std::function<void(QWidget*)>& drive)
    {
        // Only the first modal window is driven. A further one opened from inside it returns at
        // once, so `drive` is not run a second time on the wrong window.
        bool opened = false;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (opened) return;
            opened = true;
            w->show();
            settle();
            drive(w);
        });
        ExecuteMenuCode(QString::fromLatin1(code));
        // The runner holds references to this function's locals, so it must be replaced before
        // returning.
        WindowRegistry::instance().setModalRunner({});
        EXPECT_TRUE(opened) << code;
        // Windows released with deleteLater are destroyed here, as processEvents alone does not
        // ensure it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(SemanaStock, InNoteFromTheMenuGroupsItsQuantityAsksOnEscapeAndNamesWhatItStored)
{
    menu("mnStockRemitoIngresoAgregar", [&](QWidget* f) {
        tipear(f, "txtCodProv", QString::number(kProveedor));
        choose(f, "rmcTipo", kMotivoIngreso);
        tipear(f, "rmcNro", QStringLiteral("R-7"));
        click(f, "Command4");
        tipear(f, "txtCod", QStringLiteral("ZZ0001"));
        tipear(f, "txtCantidad", QStringLiteral("10400"));
        click(f, "Command2");
        EXPECT_EQ(celda(f, "grdProductos", 0, QStringLiteral("Cantidad")), QStringLiteral("10.400,00"));
        // Escape with a line typed asks; No keeps the window and its line.
        messages.answer = vbNo;
        QTest::keyClick(f, Qt::Key_Escape);
        settle();
        // An ASSERT inside the lambda leaves only the lambda, but that is enough to keep back()
        // from being called on an empty list.
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(child<QTableView>(f, "grdProductos")->model()->rowCount(), 1);
        // The recorder keeps its answer, so the earlier No would otherwise also be given to any
        // question asked while saving.
        messages.answer = vbOK;
        click(f, "cmdGuardar");
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("Remito de ingreso Nro R-7 guardado correctamente"));
        // Stored: Escape on the emptied window closes it without asking.
        const size_t antes = messages.shown.size();
        QTest::keyClick(f, Qt::Key_Escape);
        settle();
        // An unchanged count shows that closing asked nothing.
        EXPECT_EQ(messages.shown.size(), antes);
        EXPECT_FALSE(f->isVisible());
    });
    // 10400 from SetUp plus the 10400 typed.
    EXPECT_EQ(existencia(1, 1), C("20800"));
}

TEST_F(SemanaStock, InternalNoteFromTheMenuShowsGroupedStockAndNamesItsNumber)
{
    menu("mnCargarRemitoInterno", [&](QWidget* f) {
        choose(f, "cboDepositoOrigen", 1);
        choose(f, "cboDepositoDestino", 2);
        click(f, "Command4");
        tipear(f, "txtCod", QStringLiteral("ZZ0001"));
        // Leaving the code box has filled both figures. They agree only while product 1 has no
        // stock outside warehouse 1, which is the one SetUp sets.
        EXPECT_EQ(child<QLineEdit>(f, "txtStockOrigen")->text(), QStringLiteral("10.400,00"));
        EXPECT_EQ(child<QLineEdit>(f, "txtStockTotal")->text(), QStringLiteral("10.400,00"));
        tipear(f, "txtCantidad", QStringLiteral("10400"));
        click(f, "cmdAgrContac");
        EXPECT_EQ(celda(f, "grdProductos", 0, QStringLiteral("Cant.")), QStringLiteral("10.400,00"));
        click(f, "cmdGuardar");
        // The highest id is the note just saved, provided nothing else stores notes meanwhile.
        const int id = scalar(QStringLiteral("SELECT MAX(rmiRemitoInternoId) FROM vel_remitointerno")).toInt();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("Remito interno Nro %1 guardado correctamente").arg(id));
        child<QAbstractButton>(f, "cmdSalir")->click();
    });
    // The note sends the full 10400, so the origin ends at exactly zero.
    EXPECT_EQ(existencia(1, 1), C("0"));
}

TEST_F(SemanaStock, LineAndLookupGridsShowAmountsAndQuantitiesInOneGroupedForm)
{
    QTableView grd;
    clsAppComprasRemitoOtros entrada;
    entrada.IniciaGrillaProductosOtros(&grd);
    entrada.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("UNO"), 10400);
    entrada.addProducto(2, QStringLiteral("ZZ0002"), QStringLiteral("DOS"), 2.125);
    EXPECT_EQ(celda(grd.model(), 0, QStringLiteral("Cantidad")), QStringLiteral("10.400,00"));
    // Two decimals are a minimum, not a rounding: 2.125 keeps its third.
    EXPECT_EQ(celda(grd.model(), 1, QStringLiteral("Cantidad")), QStringLiteral("2,125"));

    QTableView grdSalida;
    clsAppVentasRemitoOtros salida;
    salida.IniciaGrillaProductosOtrosRemitos(&grdSalida);
    salida.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("UNO"), 10400);
    EXPECT_EQ(celda(grdSalida.model(), 0, QStringLiteral("Cant.")), QStringLiteral("10.400,00"));

    QTableView grdInterno;
    clsAppStockRemitoInterno interno;
    interno.IniciaGrillaProductos(&grdInterno);
    interno.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("UNO"), 10400, 0, Currency());
    EXPECT_EQ(celda(grdInterno.model(), 0, QStringLiteral("Cant.")), QStringLiteral("10.400,00"));

    // A lookup grid: decimals and doubles alike; ids and codes stay as they are.
    auto rs = std::make_shared<Recordset>();
    // The column types decide the format: the same 10400 stays plain as an int and is grouped as a
    // double.
    rs->open({QStringLiteral("Id"), QStringLiteral("Stock"), QStringLiteral("Valor")},
             {QMetaType::fromType<int>(), QMetaType::fromType<double>(), QMetaType::fromType<Currency>()});
    rs->appendRow(QVariantList{10400, 10400.0, QVariant::fromValue(C("12584.5"))});
    QTableView lookup;
    stock::bindGrid(&lookup, rs);
    EXPECT_EQ(celda(lookup.model(), 0, QStringLiteral("Id")), QStringLiteral("10400"));
    EXPECT_EQ(celda(lookup.model(), 0, QStringLiteral("Stock")), QStringLiteral("10.400,00"));
    EXPECT_EQ(celda(lookup.model(), 0, QStringLiteral("Valor")), QStringLiteral("12.584,50"));
}
