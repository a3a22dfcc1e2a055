// The mouse wheel over a form: it scrolls the form and leaves alone every combo, spin and date box
// that the clerk did not click, on the customer form as the clerk opens it and in small forms of
// list, spin and date boxes inside a scroll area.
#include "TestDb.h"
#include "core/WheelGuard.h"
#include "customers/frmClientesCargar.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// One notch of the wheel over the middle of w, delivered as the window system delivers it (to
// the widget under the pointer, with Qt's own focus and propagation rules).
void rueda(QWidget* w, int notches)
{
    const QPoint local = w->rect().center();
    QWidget* bajo = w->childAt(local) ? w->childAt(local) : w;
    const QPoint enBajo = bajo->mapFrom(w, local);
    QWheelEvent ev(QPointF(enBajo), QPointF(bajo->mapToGlobal(enBajo)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(bajo, &ev);
}

// Scrolls by one notch towards whichever end the area is not at; answers whether it moved.
bool ruedaDesplaza(QWidget* sobre, QScrollArea* area)
{
    QScrollBar* bar = area->verticalScrollBar();
    const int antes = bar->value();
    rueda(sobre, antes < bar->maximum() ? -1 : 1);
    return bar->value() != antes;
}

TEST(Rueda, LaRuedaNoCambiaLaCondicionDeIvaDelFormularioDeClientes)
{
    TestDb::reset();
    TestDb::createLogin(QStringLiteral("qvt_rueda"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_rueda"), QStringLiteral("clave"));
    frmClientesCargar f;
    f.vAccion = 1;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto* iva = f.findChild<QComboBox*>(QStringLiteral("cboCondIva"));
    auto* nombre = f.findChild<QLineEdit*>(QStringLiteral("txtNombre"));
    ASSERT_TRUE(iva && nombre);
    ASSERT_GE(iva->count(), 3);
    iva->setCurrentIndex(1);
    const QString elegida = iva->currentText();

    // Another box has the focus: the wheel over Cond. IVA leaves it and its focus alone.
    nombre->setFocus();
    for (int i = 0; i < 3; ++i) {
        rueda(iva, i % 2 ? 1 : -1);
        EXPECT_EQ(iva->currentText(), elegida) << i;
        EXPECT_FALSE(iva->hasFocus()) << "the wheel gave the combo the focus";
    }
    // Reached by Tab, not clicked: still not the combo's wheel.
    iva->setFocus(Qt::TabFocusReason);
    rueda(iva, -1);
    EXPECT_EQ(iva->currentText(), elegida);
    // Clicked, a condition picked from its list: the wheel that follows leaves the condition just
    // picked (the list box changes by the wheel only through its open list).
    QTest::mouseClick(iva, Qt::LeftButton);
    iva->hidePopup();
    iva->setCurrentIndex(2);
    const QString picked = iva->currentText();
    ASSERT_TRUE(iva->hasFocus());
    EXPECT_FALSE(wheelMayChange(iva));
    for (int i = 0; i < 3; ++i) {
        rueda(iva, i % 2 ? 1 : -1);
        EXPECT_EQ(iva->currentText(), picked) << i;
    }
}

// List, spin and date boxes inside a scroll area: one the clerk did not click leaves the wheel to
// the area, which scrolls; a list box keeps its choice even clicked, a spin or date box clicked
// takes the wheel itself.
TEST(Rueda, ListasCajasNumericasYDeFechaDentroDeUnDesplazable)
{
    QWidget ventana;
    auto* area = new QScrollArea(&ventana);
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* otro = new QLineEdit;
    auto* cantidad = new QSpinBox;
    cantidad->setRange(0, 100);
    cantidad->setValue(5);
    auto* fecha = new QDateEdit(QDate(2026, 3, 10));
    auto* lista = new QComboBox;
    lista->addItems({QStringLiteral("RESPONSABLE INSCRIPTO"), QStringLiteral("MONOTRIBUTO"), QStringLiteral("CONSUMIDOR FINAL")});
    lista->setCurrentIndex(1);
    l->addWidget(otro);
    l->addSpacing(400);
    l->addWidget(lista);
    l->addSpacing(400);
    l->addWidget(cantidad);
    l->addSpacing(400);
    l->addWidget(fecha);
    l->addSpacing(400);
    area->setWidget(pagina);
    (new QVBoxLayout(&ventana))->addWidget(area);
    ventana.resize(300, 200);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    otro->setFocus();
    for (int i = 0; i < 3; ++i) {
        area->ensureWidgetVisible(lista);
        EXPECT_TRUE(ruedaDesplaza(lista, area)) << i;
        EXPECT_EQ(lista->currentIndex(), 1) << i;
        EXPECT_FALSE(lista->hasFocus());
    }
    struct Caso {
        QAbstractSpinBox* caja;
        std::function<QString()> valor;
    };
    const Caso casos[] = {{cantidad, [&] { return cantidad->text(); }}, {fecha, [&] { return fecha->text(); }}};
    for (const Caso& c : casos) {
        const QString antes = c.valor();
        area->ensureWidgetVisible(c.caja);
        EXPECT_TRUE(ruedaDesplaza(c.caja, area)) << c.caja->metaObject()->className();
        EXPECT_EQ(c.valor(), antes);
        EXPECT_FALSE(c.caja->hasFocus());
        // Clicked, the box takes the wheel itself.
        QTest::mouseClick(c.caja, Qt::LeftButton);
        ASSERT_TRUE(c.caja->hasFocus());
        EXPECT_TRUE(wheelMayChange(c.caja));
        rueda(c.caja, 1);
        EXPECT_NE(c.valor(), antes) << c.caja->metaObject()->className();
        otro->setFocus();
        EXPECT_FALSE(wheelMayChange(c.caja));
    }
}

} // namespace
