// The purchase order and the purchase invoice opened from the menu as a clerk goes through them
// on a 1366x768 screen: as they open, in the order's second step, with the invoice's due-date
// list and its calendar open. In each state the window lies within the screen and its buttons
// can be reached (scrolled to where the window scrolls).
#include "../receipts/RecepcionFixture.h"
#include "MessageRecorder.h"
#include "GridTyping.h"
#include "core/GridFit.h"
#include "core/Numbers.h"
#include "core/ShownAmounts.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/notes/frmCompraCargarNotaDebito.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;

namespace {

void settle()
{
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void elegir(QComboBox* cbo, int id)
{
    for (int i = 0; i < cbo->count(); ++i)
        if (cbo->itemData(i).toInt() == id) cbo->setCurrentIndex(i);
}

// The window within the screen's free area, and each named button, once scrolled to, on it.
void dentroDeLaPantalla(QWidget* w, const char* estado, std::initializer_list<const char*> botones)
{
    settle();
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768)) << "the test's screen";
    const QRect marco = w->frameGeometry();
    EXPECT_TRUE(libre.contains(marco)) << estado << ": " << marco.width() << "x" << marco.height() << " at " << marco.x() << ","
                                       << marco.y();
    for (const char* b : botones) {
        auto* boton = child<QWidget>(w, b);
        if (!boton || !boton->isVisibleTo(w)) continue;
        for (QWidget* p = boton->parentWidget(); p && p != w; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(boton);
        settle();
        const QRect r(boton->mapToGlobal(QPoint(0, 0)), boton->size());
        EXPECT_TRUE(libre.contains(r) && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(r))
            << estado << ": " << b << " at " << r.x() << "," << r.y();
    }
}

// Each named control lies on the part of the window the clerk sees (inside the scroll area's
// viewport where the window scrolls), as it is, without scrolling to it.
void enVista(QWidget* w, const char* estado, std::initializer_list<const char*> nombres)
{
    settle();
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* n : nombres) {
        QWidget* c = child<QWidget>(w, n);
        if (!c) continue;
        EXPECT_TRUE(c->isVisible()) << estado << ": " << n;
        QRect visible = QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) & libre;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                visible &= QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
        EXPECT_TRUE(visible.contains(r)) << estado << ": " << n << " at " << r.y() << ".." << r.bottom() << ", visible " << visible.y()
                                         << ".." << visible.bottom();
    }
}

// Every cell and caption on view fits its column, and amounts show grouped with their decimals
// ("5.000,00", never "5000" or "0" beside them).
void celdasEnteras(QWidget* w, const char* estado)
{
    settle();
    static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(,\\d+)?$"));
    for (QTableView* g : w->findChildren<QTableView*>()) {
        if (!g->isVisible() || !g->model()) continue;
        const QFontMetrics fm(g->font());
        const QFontMetrics hfm(g->horizontalHeader()->font());
        const int hmargen = 2 * g->horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
        const int margen = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 4) continue;
            const QString cap = g->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_LE(hfm.horizontalAdvance(cap) + hmargen, g->columnWidth(c)) << estado << ": " << g->objectName().toStdString() << " caption "
                                                                          << cap.toStdString();
            bool montos = false;
            QStringList textos;
            for (int r = 0; r < qMin(g->model()->rowCount(), 30); ++r) {
                const QModelIndex i = g->model()->index(r, c);
                if (g->indexWidget(i) || i.data(Qt::CheckStateRole).isValid()) continue;
                QString t = i.data(Qt::DisplayRole).toString();
                if (auto* d = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForIndex(i))) t = d->displayText(i.data(), g->locale());
                textos << t.trimmed();
                montos = montos || (agrupado.match(t.trimmed()).hasMatch() && t.contains(QLatin1Char('.')));
                EXPECT_LE(fm.horizontalAdvance(t) + margen, g->columnWidth(c))
                    << estado << ": " << g->objectName().toStdString() << " " << cap.toStdString() << " \"" << t.toStdString() << "\"";
            }
            if (montos)
                for (const QString& t : textos)
                    EXPECT_FALSE(numero.match(t).hasMatch() && !agrupado.match(t).hasMatch())
                        << estado << ": " << g->objectName().toStdString() << " " << cap.toStdString() << " \"" << t.toStdString() << "\"";
        }
    }
    for (QTreeWidget* l : w->findChildren<QTreeWidget*>()) {
        if (!l->isVisible()) continue;
        const QFontMetrics fm(l->font());
        for (int c = 0; c < l->columnCount(); ++c) {
            if (l->isColumnHidden(c) || l->columnWidth(c) <= 4) continue;
            if (!l->header()->isHidden() && !(c == l->columnCount() - 1 && l->header()->stretchLastSection()))
                EXPECT_LE(l->header()->sectionSizeHint(c), l->columnWidth(c))
                    << estado << ": " << l->objectName().toStdString() << " caption \"" << l->headerItem()->text(c).toStdString() << "\"";
            for (int r = 0; r < qMin(l->topLevelItemCount(), 30); ++r) {
                const QString t = l->topLevelItem(r)->text(c);
                const int extra = c == 0 && (l->topLevelItem(r)->flags() & Qt::ItemIsUserCheckable) ? 24 : 6;
                EXPECT_LE(fm.horizontalAdvance(t) + extra, l->columnWidth(c))
                    << estado << ": " << l->objectName().toStdString() << " column " << c << " \"" << t.toStdString() << "\"";
            }
        }
    }
}

// Each caption stands over its own box: the caption's middle lies within the box's width, and
// the caption sits above it.
void rotulosSobreSusCajas(QWidget* w, std::initializer_list<std::pair<const char*, const char*>> pares)
{
    settle();
    for (const auto& [rotulo, caja] : pares) {
        auto* l = child<QWidget>(w, rotulo);
        auto* c = child<QWidget>(w, caja);
        if (!l || !c) continue;
        const QRect rl(l->mapTo(w, QPoint(0, 0)), l->size());
        const QRect rc(c->mapTo(w, QPoint(0, 0)), c->size());
        EXPECT_TRUE(rc.left() <= rl.center().x() && rl.center().x() <= rc.right() && rl.bottom() <= rc.top())
            << rotulo << " (" << rl.left() << ".." << rl.right() << ") over " << caja << " (" << rc.left() << ".." << rc.right() << ")";
    }
}

// The order's first step loaded with supplier 7001's products, in pesos.
void productosDelProveedor(QWidget* w)
{
    elegir(child<QComboBox>(w, "cboProveedores"), 7001);
    elegir(child<QComboBox>(w, "cboMoneda"), 0);
    child<QPushButton>(w, "Command1")->click();
    settle();
}

class Pantalla : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program's display helpers, as main() installs them.
        installGridFit(*qApp);
        installAmountGrouping(*qApp);
    }
    void SetUp() override
    {
        prepare();
        asBuyer();
        CurrentModule() = 3;
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        CurrentModule() = 0;
    }
    void menu(const char* code, const std::function<void(QWidget*)>& drive)
    {
        bool opened = false;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (opened) return;
            opened = true;
            settle();
            drive(w);
        });
        ExecuteMenuCode(QString::fromLatin1(code));
        WindowRegistry::instance().setModalRunner({});
        EXPECT_TRUE(opened) << code;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qvtest::MessageRecorder msgs;
};

} // namespace

TEST_F(Pantalla, PurchaseOrderFitsInEachStep)
{
    menu("mnComprasNotaCompraCargarConDatos", [&](QWidget* w) {
        auto* f = qobject_cast<frmCompraCargarNotaPedidoConDatos*>(w);
        ASSERT_NE(f, nullptr);
        dentroDeLaPantalla(w, "as opened", {"cmdGuardar", "cmdSalir"});
        elegir(child<QComboBox>(w, "cboProveedores"), 7001);
        elegir(child<QComboBox>(w, "cboMoneda"), 0);
        child<QPushButton>(w, "Command1")->click();
        settle();
        dentroDeLaPantalla(w, "with the supplier's products", {"cmdGuardar", "cmdSalir"});
        celdasEnteras(w, "with the supplier's products");
        // The pending-deliveries band unfolded by its double click.
        QTest::mouseDClick(child<QWidget>(w, "Frame2"), Qt::LeftButton);
        dentroDeLaPantalla(w, "with the pending band unfolded", {"cmdGuardar", "cmdSalir"});
        // A quantity bought, then the second step.
        auto& t = *f->orden()->getRSProductos();
        const int compra = t.fieldIndex(QStringLiteral("Compra"));
        ASSERT_GT(t.RecordCount(), 0);
        auto* grd = child<QTableView>(w, "grdProductos");
        grd->model()->setData(grd->model()->index(0, compra), QStringLiteral("3"), Qt::EditRole);
        child<QPushButton>(w, "cmdGuardar")->click();
        settle();
        ASSERT_TRUE(child<QWidget>(w, "frmOtrosDatos")->isVisibleTo(w)) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
        // The step is in view as it opens, before anything is scrolled by hand: "Pedido por" and
        // "Guardar e Imprimir" lie on the visible part of the window.
        enVista(w, "in the second step", {"frmOtrosDatos", "cboPedidoPor", "Command3", "Command2"});
        dentroDeLaPantalla(w, "in the second step", {"Command2", "Command3", "Command5", "cmdAgrContac"});
        celdasEnteras(w, "in the second step");
    });
}

// A double click on the order's first "Guardar" opens the second step in view, also where the
// window only starts to scroll as the step opens; back in the first step, the product match
// list drops over the grid without moving it or making the window taller.
TEST_F(Pantalla, PurchaseOrderDoubleClickedGuardarAndMatchListStayOnScreen)
{
    menu("mnComprasNotaCompraCargarConDatos", [&](QWidget* w) {
        auto* f = qobject_cast<frmCompraCargarNotaPedidoConDatos*>(w);
        ASSERT_NE(f, nullptr);
        productosDelProveedor(w);
        auto& t = *f->orden()->getRSProductos();
        auto* grd = child<QTableView>(w, "grdProductos");
        grd->model()->setData(grd->model()->index(0, t.fieldIndex(QStringLiteral("Compra"))), QStringLiteral("3"), Qt::EditRole);
        auto* guardar = child<QPushButton>(w, "cmdGuardar");
        for (QWidget* p = guardar->parentWidget(); p && p != w; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(guardar);
        settle();
        // A double click as the mouse gives it: press, release, the second press, release. (A
        // double click's time long enough for a busy machine.)
        const int intervalo = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(60000);
        QTest::mousePress(guardar, Qt::LeftButton);
        QTest::mouseRelease(guardar, Qt::LeftButton);
        QTest::mouseDClick(guardar, Qt::LeftButton);
        QTest::mouseRelease(guardar, Qt::LeftButton);
        settle();
        ASSERT_TRUE(child<QWidget>(w, "frmOtrosDatos")->isVisibleTo(w)) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
        // The second press landing on the second step's "Guardar", which opened under the pointer,
        // presses nothing: no "El campo MOTIVO es obligatorio".
        msgs.shown.clear();
        auto* guardar2 = child<QPushButton>(w, "Command2");
        QTest::mouseDClick(guardar2, Qt::LeftButton);
        QTest::mouseRelease(guardar2, Qt::LeftButton);
        settle();
        QApplication::setDoubleClickInterval(intervalo);
        EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
        EXPECT_TRUE(child<QWidget>(w, "frmOtrosDatos")->isVisibleTo(w));
        enVista(w, "after a double click on Guardar", {"frmOtrosDatos", "cboPedidoPor", "Command3", "Command2"});
        dentroDeLaPantalla(w, "after a double click on Guardar", {"Command2", "Command3", "Command5"});

        child<QPushButton>(w, "Command5")->click();  // back to the lines
        settle();
        auto* fila = child<QWidget>(w, "frmAddProductos");
        auto* lineas = child<QWidget>(w, "frmProductos");
        const int lineasAntes = lineas->mapTo(w, QPoint(0, 0)).y();
        const int altoAntes = w->frameGeometry().height();
        auto* desc = child<QLineEdit>(w, "txtProd");
        desc->setFocus();
        QTest::keyClicks(desc, QStringLiteral("CABLE"));
        settle();
        auto* lista = child<QWidget>(w, "cboProd");
        ASSERT_TRUE(lista->isVisible());
        EXPECT_EQ(lineas->mapTo(w, QPoint(0, 0)).y(), lineasAntes) << "the list pushed the grid down";
        EXPECT_EQ(w->frameGeometry().height(), altoAntes);
        EXPECT_EQ(lista->mapToGlobal(QPoint(0, 0)).y(), fila->mapToGlobal(QPoint(0, fila->height())).y());
        enVista(w, "with the match list open", {"cboProd"});
        dentroDeLaPantalla(w, "with the match list open", {"cmdGuardar", "cmdSalir"});
        // Taking the second step puts the list away.
        child<QPushButton>(w, "cmdGuardar")->click();
        settle();
        EXPECT_FALSE(lista->isVisible());
    });
}

TEST_F(Pantalla, PurchaseInvoiceFitsWithItsDueDatesAndCalendarsOpen)
{
    menu("mnCompraFacturaCargar", [&](QWidget* w) {
        dentroDeLaPantalla(w, "as opened", {"Command1", "cmdGuardar"});
        child<QPushButton>(w, "cmdFechaHasta")->click();
        dentroDeLaPantalla(w, "with the invoice date's calendar open", {"Command1", "cmdGuardar"});
        child<QPushButton>(w, "cmdFechaHasta")->click();
        auto* prov = child<QComboBox>(w, "proProveedorId");
        elegir(prov, 7001);
        auto* tipo = child<QComboBox>(w, "cboTipoDoc");
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("A")));
        child<QLineEdit>(w, "txtPtoVta")->setText(QStringLiteral("5"));
        child<QLineEdit>(w, "txtNro")->setText(QStringLiteral("91"));
        child<QComboBox>(w, "cboTipo")->setCurrentIndex(0);
        child<QPushButton>(w, "Command1")->click();
        settle();
        dentroDeLaPantalla(w, "with its lines panel open", {"cmdAgrContac", "cmdGuardar"});
        rotulosSobreSusCajas(w, {{"lblCod", "txtCod"}, {"lblBar", "txtBarCode"}, {"lblCodPrv", "txtCodPrv"}, {"lblProd", "txtProd"},
                                 {"lblPrecio", "txtPrecio"}, {"lblD1", "dto1"}, {"lblD2", "dto2"}, {"lblD3", "dto3"},
                                 {"lblD4", "dto4"}, {"lblD5", "dto5"}, {"lblMas", "txtMasDtos"}, {"lblPrecioU", "txtPrecioU"},
                                 {"lblCant", "TXTCANT"}, {"lblTot", "TXTTOTAL"}});
        // Two lines, one of many units, through the strip as the clerk types them.
        for (const char* cod : {"CA0001", "CA0002"}) {
            auto* c = child<QLineEdit>(w, "txtCod");
            c->setText(QString::fromLatin1(cod));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(c, &out);
            child<QLineEdit>(w, "TXTCANT")->setText(QStringLiteral("5000"));
            child<QPushButton>(w, "cmdAgrContac")->click();
            settle();
        }
        celdasEnteras(w, "with two lines");
        // The VAT grid shows its columns whole, without scrolling sideways.
        {
            auto* iva = child<QTableView>(w, "grdImpuesto");
            int ancho = 0;
            for (int c = 0; c < iva->model()->columnCount(); ++c)
                if (!iva->isColumnHidden(c)) ancho += iva->columnWidth(c);
            EXPECT_LE(ancho, iva->viewport()->width()) << "grdImpuesto";
        }
        // The due dates, then the calendar of one of them.
        child<QPushButton>(w, "cmdGuardar")->click();
        settle();
        ASSERT_TRUE(child<QWidget>(w, "frmOtrosDatos")->isVisibleTo(w)) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
        dentroDeLaPantalla(w, "with its due dates", {"Command4", "Command5", "Command6"});
        celdasEnteras(w, "with its due dates");
        auto* cuotas = child<QTreeWidget>(w, "lstCuotas");
        ASSERT_GT(cuotas->topLevelItemCount(), 0);
        cuotas->setCurrentItem(cuotas->topLevelItem(0));
        emit cuotas->itemDoubleClicked(cuotas->topLevelItem(0), 1);
        settle();
        ASSERT_TRUE(child<QCalendarWidget>(w, "calFecha")->isVisibleTo(w));
        dentroDeLaPantalla(w, "with the due date's calendar open", {"Command4", "Command5", "Command6"});
        auto* cal = child<QCalendarWidget>(w, "calFecha");
        for (QWidget* p = cal->parentWidget(); p && p != w; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(cal);
        settle();
        const QRect r(cal->mapToGlobal(QPoint(0, 0)), cal->size());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(r)) << "the calendar at " << r.y() << "+" << r.height();
    });
}

TEST_F(Pantalla, GoodsReceiptShowsItsOrdersAndLinesWhole)
{
    prepareRecepcion();
    asBuyer();
    exec(QStringLiteral("UPDATE vel_ordencompra SET odcTotal = 1234567.5 WHERE odcOrdenCompraId = 9101"));
    menu("mnCompraRemitoAgregar", [&](QWidget* w) {
        dentroDeLaPantalla(w, "as opened", {"Command1", "cmdGuardar", "cmdSalir"});
        celdasEnteras(w, "as opened");
        child<QCheckBox>(w, "Check1")->setChecked(true);
        auto* codigo = child<QLineEdit>(w, "txtCodigo");
        codigo->setText(QStringLiteral("7001"));
        emit codigo->editingFinished();
        settle();
        ASSERT_GT(child<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 0);
        celdasEnteras(w, "with the supplier's orders");
        auto* l = child<QTreeWidget>(w, "ListView1");
        for (int i = 0; i < l->topLevelItemCount(); ++i) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
        settle();
        celdasEnteras(w, "with the orders' lines");
        dentroDeLaPantalla(w, "with the orders' lines", {"Command1", "cmdGuardar", "cmdSalir"});
    });
}

// Salir after "Cancelar" leaves without asking (the entries were dropped on purpose); with an
// entry typed since, it asks, and No keeps the window.
TEST_F(Pantalla, SalirAfterCancelarDoesNotAsk)
{
    menu("mnCompraFacturaCargar", [&](QWidget* w) {
        auto* codigo = child<QLineEdit>(w, "txtCodigo");
        codigo->setFocus();
        QTest::keyClicks(codigo, QStringLiteral("7001"));
        QTest::mouseClick(child<QPushButton>(w, "cmdLimpiar"), Qt::LeftButton);
        settle();
        msgs.shown.clear();
        msgs.answer = vbNo;
        codigo->setFocus();
        // A supplier's code (a code of no supplier goes back to "0", the new invoice's own).
        QTest::keyClicks(codigo, QStringLiteral("7001"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSalir"), Qt::LeftButton);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(child<QPushButton>(w, "cmdLimpiar"), Qt::LeftButton);
        settle();
        msgs.shown.clear();
        QTest::mouseClick(child<QPushButton>(w, "cmdSalir"), Qt::LeftButton);
        EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
        EXPECT_FALSE(w->isVisible());
    });
}

// The debit note's cheque list as the clerk sees it on the 1366x768 screen: every caption and
// every value whole ("Fec. Emisión", "29/12/2026"), the cheques' total in the not-taxed box in
// the amount format.
TEST_F(Pantalla, DebitNoteChequesShowWhole)
{
    exec(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId, proProveedorId, cajCajaId, cheEnCartera, "
                        "cheFachaEmision, cheFechaCobro, cheTitular) VALUES ('11110001', 1250, 1, 7001, "
                        "(SELECT MIN(cajCajaId) FROM vel_cajas), 0, '2026-12-29', '2026-12-30', 'LA FIRMA')"));
    const int cheque = qvtest::TestDb::scalar(QStringLiteral("SELECT MAX(cheChequeId) FROM vel_cheques")).toInt();
    menu("mnComprasNotaDebitoCargar", [&](QWidget* w) {
        auto* f = qobject_cast<frmCompraCargarNotaDebito*>(w);
        ASSERT_NE(f, nullptr);
        celdasEnteras(w, "as opened");
        f->agregarCheques({cheque});
        auto* lista = child<QTreeWidget>(w, "ListView1");
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        EXPECT_EQ(lista->topLevelItem(0)->text(2), QStringLiteral("29/12/2026"));
        celdasEnteras(w, "with a cheque");
        EXPECT_EQ(child<QLineEdit>(w, "txtNoGrab")->text(), QStringLiteral("1.250,00"));
    });
}

// A cell typed in the order's grid leaves the grid where the clerk scrolled it, so that the next
// click lands on the cell it aims at; the second step's Guardar with no "Pedido por" says so in the
// words it is given ("MOTIVO") and puts the focus, in view, on "Pedido por".
TEST_F(Pantalla, PurchaseOrderGridStaysScrolledAndTheMissingReasonIsFocused)
{
    menu("mnComprasNotaCompraCargarConDatos", [&](QWidget* w) {
        auto* f = qobject_cast<frmCompraCargarNotaPedidoConDatos*>(w);
        ASSERT_NE(f, nullptr);
        productosDelProveedor(w);
        auto& t = *f->orden()->getRSProductos();
        ASSERT_GT(t.RecordCount(), 0);
        const int compra = t.fieldIndex(QStringLiteral("Compra"));
        auto* grd = child<QTableView>(w, "grdProductos");
        const QModelIndex celda = grd->model()->index(0, compra);
        grd->scrollTo(celda, QAbstractItemView::PositionAtCenter);
        settle();
        const int h = grd->horizontalScrollBar()->value();
        ASSERT_GT(h, 0) << "the grid is wider than its view";
        for (const char* cantidad : {"3", "4"}) {
            // Typed as the clerk does: the cell opened, the keys, Enter.
            grd->setFocus();
            grd->setCurrentIndex(celda);
            grd->edit(celda);
            settle();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(cantidad));
            QTest::keyClick(editor, Qt::Key_Return);
            settle();
            EXPECT_EQ(grd->horizontalScrollBar()->value(), h) << cantidad;
        }
        EXPECT_FALSE(CCur(t.at(0, compra)).isZero()) << "the typed quantity was taken";

        child<QPushButton>(w, "cmdGuardar")->click();
        settle();
        ASSERT_TRUE(child<QWidget>(w, "frmOtrosDatos")->isVisibleTo(w));
        msgs.shown.clear();
        auto* guardar = child<QPushButton>(w, "Command2");
        guardar->setFocus();
        QTest::keyClick(guardar, Qt::Key_Space);
        settle();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El campo MOTIVO es obligatorio"));
        EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(w, "cboPedidoPor"));
        enVista(w, "after the missing reason", {"cboPedidoPor"});
    });
}
