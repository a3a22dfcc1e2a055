// "Cargar Cliente" opened from its menu in the main window on the clerks' 1366x768 screen: each
// page shows whole in the work area, without scrolling, the button bar under it. "Mantenimiento
// de Clientes" from its menu lies on that screen, its lists and buttons in reach.
#include "AppWindows.h"
#include "MenuDrive.h"
#include "MessageRecorder.h"
#include "customers/frmClientesCargar.h"
#include "shell/MenuDispatcher.h"
#include "core/WindowRegistry.h"
#include "shell/frmMain.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QScreen>
#include <QMdiSubWindow>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace qv;

namespace {

TEST(PantallaCliente, EveryPageShowsWholeWithoutScrolling)
{
    qvtest::AppWindowsWorld world(QStringLiteral("qvt_pant_cli"));
    qvtest::MessageRecorder messages;
    world.main()->findChild<QPushButton*>(QStringLiteral("cmdClinetes"))->click();
    ExecuteMenuCode(QStringLiteral("mnClientesCargar"));
    qvtest::settleWindows();
    frmClientesCargar* w = nullptr;
    for (QMdiSubWindow* s : world.main()->mdiArea()->subWindowList())
        if (auto* f = qobject_cast<frmClientesCargar*>(s->widget())) w = f;
        else if (auto* g = s->widget()->findChild<frmClientesCargar*>()) w = g;
    ASSERT_NE(w, nullptr);
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("TabStrip1"));
    // The window lies inside the work area.
    const QRect area = world.main()->mdiArea()->viewport()->rect();
    const QWidget* marco = w->parentWidget() ? w->parentWidget() : w;
    EXPECT_TRUE(area.contains(QRect(marco->mapTo(world.main()->mdiArea()->viewport(), QPoint(0, 0)), marco->size())))
        << marco->width() << "x" << marco->height() << " in " << area.width() << "x" << area.height();
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        tabs->setCurrentIndex(i);
        emit tabs->tabBarClicked(i);
        qvtest::settleWindows();
        if (!qEnvironmentVariableIsEmpty("QV_PANTALLA"))
            world.main()->grab().save(QStringLiteral("/tmp/qv-cliente-%1.png").arg(i));
        // Nothing around or inside the window scrolls its pages.
        for (QScrollArea* a : world.main()->mdiArea()->findChildren<QScrollArea*>())
            if (a->isAncestorOf(w) || w->isAncestorOf(a)) {
                if (qobject_cast<QAbstractItemView*>(a) || qobject_cast<QPlainTextEdit*>(a)) continue;
                EXPECT_EQ(a->verticalScrollBar()->maximum(), 0) << a->objectName().toStdString();
                EXPECT_EQ(a->horizontalScrollBar()->maximum(), 0) << a->objectName().toStdString();
            }
        // Its fields, grids and buttons show whole.
        for (const char* n : {"txtNombre", "txtObs", "txtCliEstado", "chkAjustar", "grdCargoFijos", "grdFormaPago", "grdCont",
                              "grdrefbancaria", "grdmatelectricos", "grdotrosrubros", "grdautorizacion", "cmdGuardar",
                              "cmdEliminar", "cmdLimpiar", "cmdSalir"}) {
            QWidget* c = w->findChild<QWidget*>(QLatin1String(n));
            ASSERT_NE(c, nullptr) << n;
            if (!c->isVisibleTo(w)) continue;
            EXPECT_EQ(c->visibleRegion().boundingRect(), c->rect()) << n;
        }
    }
    // A second customer form opens inside the work area too, never half out of it.
    ExecuteMenuCode(QStringLiteral("mnClientesCargar"));
    qvtest::settleWindows();
    int dentro = 0;
    for (QMdiSubWindow* s : world.main()->mdiArea()->subWindowList()) {
        if (!qobject_cast<frmClientesCargar*>(s->widget()) && !s->widget()->findChild<frmClientesCargar*>()) continue;
        EXPECT_TRUE(area.contains(s->geometry())) << s->x() << "," << s->y() << " " << s->width() << "x" << s->height()
                                                  << " in " << area.width() << "x" << area.height();
        ++dentro;
    }
    EXPECT_EQ(dentro, 2);
    // One more as a window of its own (an invoice's "new customer"): on the screen, over the work area.
    bool visto = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* f) {
        visto = true;
        qvtest::settleWindows();
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(pantalla.contains(f->frameGeometry()))
            << f->frameGeometry().x() << "," << f->frameGeometry().y() << " " << f->frameGeometry().width() << "x"
            << f->frameGeometry().height() << " on " << pantalla.width() << "x" << pantalla.height();
    });
    WindowRegistry::instance().open(QStringLiteral("frmClientesCargar"), false, {{"vAccion", 9}}, WindowRegistry::Show::Modal);
    WindowRegistry::instance().setModalRunner({});
    EXPECT_TRUE(visto);
}

// The reference tables' window, its lists filled, lies on the screen with its five lists and
// every button in sight: nothing scrolls them out of reach.
TEST(PantallaCliente, ReferenceTablesWindowFitsTheScreen)
{
    qvtest::AppWindowsWorld world(QStringLiteral("qvt_pant_mant"));
    qvtest::MessageRecorder messages;
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(pantalla.size(), QSize(1366, 768));
    bool visto = false;
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnsHerrMantenimientoClientes"), [&](QWidget* w) {
        qvtest::settleWindows();
        visto = true;
        if (!qEnvironmentVariableIsEmpty("QV_PANTALLA")) w->grab().save(QStringLiteral("/tmp/qv-mantenimiento.png"));
        EXPECT_TRUE(pantalla.contains(w->frameGeometry()))
            << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " at " << w->frameGeometry().x() << ","
            << w->frameGeometry().y();
        for (QScrollArea* a : w->findChildren<QScrollArea*>()) {
            if (qobject_cast<QAbstractItemView*>(a)) continue;
            EXPECT_EQ(a->horizontalScrollBar()->maximum(), 0) << a->objectName().toStdString();
            EXPECT_EQ(a->verticalScrollBar()->maximum(), 0) << a->objectName().toStdString();
        }
        const auto listas = w->findChildren<QListWidget*>();
        ASSERT_EQ(listas.size(), 5);
        QList<QWidget*> controles(listas.begin(), listas.end());
        for (QPushButton* b : w->findChildren<QPushButton*>()) controles << b;
        for (QWidget* c : controles)
            EXPECT_EQ(c->visibleRegion().boundingRect(), c->rect()) << c->objectName().toStdString();
    }));
    EXPECT_TRUE(visto);
}

} // namespace
