// "Cargar Producto" opened from its menu in the main window on the clerks' 1366x768 screen: as
// opened, with a product added and after the family's "Guardar", its bottom buttons are on the
// screen whole, never cut to a strip.
#include "AppWindows.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/WindowRegistry.h"
#include "shell/MenuDispatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Whether a button shows whole: its full size hint tall and every pixel of it inside the
// window's own area and inside the screen.
std::string cortado(QWidget* w, const char* nombre)
{
    auto* b = w->findChild<QPushButton*>(QLatin1String(nombre));
    if (!b) return std::string("no control ") + nombre;
    const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
    const QRect ventana(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    if (b->height() < b->sizeHint().height() || !ventana.contains(global) || !pantalla.contains(global) ||
        b->visibleRegion().boundingRect() != b->rect())
        return std::string(nombre) + " cut: " + std::to_string(b->visibleRegion().boundingRect().height()) + " of " +
               std::to_string(b->sizeHint().height()) + " px tall, at " + std::to_string(global.y()) + " in a window of " +
               std::to_string(ventana.height()) + " px from " + std::to_string(ventana.y());
    return {};
}

void elegirPrimero(QWidget* w, const char* combo)
{
    auto* c = w->findChild<QComboBox*>(QLatin1String(combo));
    ASSERT_NE(c, nullptr) << combo;
    ASSERT_GT(c->count(), 0) << combo;
    c->setCurrentIndex(0);
    emit c->activated(0);
    qvtest::settleWindows();
}

TEST(PantallaCargarProducto, BottomButtonsShowWholeAfterAFamilySave)
{
    qvtest::AppWindowsWorld world(QStringLiteral("qvt_pant_prod"));
    qvtest::MessageRecorder messages;
    // A family to store the product in.
    using qvtest::TestDb;
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES ('PANTALLAS', 'PA')"));
    const int cat = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'LED')"), {cat});
    const int sub = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, 'CHICAS')"), {sub});
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('AAA PANTALLA')"));
    bool abierta = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        if (abierta) return;
        abierta = true;
        const auto revisar = [&](const char* estado) {
            SCOPED_TRACE(estado);
            qvtest::settleWindows();
            for (const char* n : {"cmdGuardar", "cmdEliminar", "cmdLimpiar", "cmdSalir"}) {
                const std::string problema = cortado(w, n);
                EXPECT_TRUE(problema.empty()) << problema;
            }
        };
        revisar("abierta");
        for (const char* c : {"cboCategoria", "cboSubCategoria", "cboClasificacion", "cboMarca"}) elegirPrimero(w, c);
        auto* desc = w->findChild<QLineEdit*>(QStringLiteral("txtDesc"));
        desc->setText(QStringLiteral("PANTALLA"));
        elegirPrimero(w, "cboProveedor");
        auto* bruto = w->findChild<QLineEdit*>(QStringLiteral("PrvPrecioBruto"));
        bruto->setText(QStringLiteral("100"));
        w->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
        w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        revisar("con un producto");
        const size_t antes = messages.shown.size();
        w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
        ASSERT_GT(messages.shown.size(), antes);
        EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("Se guardaron"))) << messages.shown.back().text.toStdString();
        revisar("guardada");
    });
    ExecuteMenuCode(QStringLiteral("mnCargarProducto"));
    WindowRegistry::instance().setModalRunner({});
    qvtest::settleWindows();
    EXPECT_TRUE(abierta);
}

} // namespace
