// Every window the app tests open (through the menus, then every other registered window), as the
// administrator over a firm's day of data, with a customer and a supplier of a number found
// nowhere else: each customer or supplier name box with a quick-pick list goes through the shared
// name box, and in each one the clerk types three letters of that customer's (or supplier's) name,
// takes it with Down and Enter, then types a name of nobody over it. The code box then shows "0",
// and each button of the window is clicked: no statement the window sends the server from then on
// names the customer typed over (the server's general log is read for its number).
#include "AppWindows.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kId = 747474;

void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }

// A key as the keyboard gives it: pressed where the focus is, released where the focus went.
void tecla(int key, const QString& texto = {})
{
    QWidget* f = QApplication::focusWidget();
    if (!f) return;
    QTest::keyPress(f, Qt::Key(key), {}, -1);
    QWidget* g = QApplication::focusWidget() ? QApplication::focusWidget() : f;
    QKeyEvent suelta(QEvent::KeyRelease, key, {}, texto);
    QApplication::sendEvent(g, &suelta);
    qvtest::settleWindows(2);
}

// The box entered as by a click, its text selected, and `texto` typed key by key.
void escribir(QLineEdit* box, const QString& texto)
{
    QApplication::setActiveWindow(box->window());
    box->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    qvtest::settleWindows(1);
    box->selectAll();
    for (QChar c : texto) {
        QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClick(f, c.toLatin1());
        qvtest::settleWindows(1);
    }
}

// The statements sessions sent since the log was emptied that name the customer typed over.
QStringList nombranAlViejo()
{
    const Recordset rs = TestDb::admin().query(QStringLiteral("SELECT argument FROM mysql.general_log WHERE argument REGEXP ?"),
                                               {QStringLiteral("(^|[^0-9.,])%1([^0-9]|$)").arg(kId)});
    QStringList l;
    for (int r = 0; r < rs.RecordCount(); ++r) l << rs.at(r, 0).toString().left(200);
    return l;
}

struct Barrido {
    qvtest::MessageRecorder& msgs;
    QStringList revisadas, omitidas, sinPieza;
    std::vector<std::string> fallas;
    QSet<QString> vistas;
    bool clicando = false;
    int registradas = 0; // boxes whose take the log shows sent with the number

    void falla(const QString& donde, const QString& que) { fallas.push_back((donde + QStringLiteral(": ") + que).toStdString()); }

    void run(QWidget* window)
    {
        if (clicando) return; // a window the clicks opened closes as it opens
        QPointer<QWidget> w = window;
        qvtest::settleWindows();
        if (!w || !w->isVisible()) return;
        const QString cls = qvtest::windowClassName(w);
        // A customer's or supplier's name box with a quick-pick list that is not the shared one.
        for (QListWidget* l : w->findChildren<QListWidget*>()) {
            ListaRapida* r = ListaRapida::de(l);
            if (!r) continue;
            const QString caja = r->caja()->objectName();
            const QString donde = cls + QLatin1Char('/') + caja;
            if (QRegularExpression(QStringLiteral("^txt(Cliente|Proveedor)")).match(caja).hasMatch() && !CajaDeNombre::de(l)
                && !sinPieza.contains(donde))
                sinPieza << donde;
        }
        const QList<QPointer<CajaDeNombre>> cajas = [&] {
            QList<QPointer<CajaDeNombre>> c;
            for (CajaDeNombre* p : w->findChildren<CajaDeNombre*>()) c << p;
            return c;
        }();
        for (const QPointer<CajaDeNombre>& c : cajas) {
            if (!w || !c) return;
            const QString donde = cls + QLatin1Char('/') + c->nombre()->objectName();
            if (vistas.contains(donde)) continue;
            if (!c->nombre()->isVisibleTo(w) || !c->nombre()->isEnabled() || c->nombre()->isReadOnly()) {
                if (!omitidas.contains(donde)) omitidas << donde;
                continue;
            }
            vistas << donde;
            revisadas << donde;
            probar(w, c, donde);
        }
    }

    void probar(QPointer<QWidget> w, QPointer<CajaDeNombre> c, const QString& donde)
    {
        QApplication::setActiveWindow(w->window());
        QLineEdit* nombre = c->nombre();
        QListWidget* lista = c->lista();
        QPointer<QLineEdit> codigo = c->codigo();
        const bool proveedor = nombre->objectName().startsWith(QLatin1String("txtProveedor"));
        exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
        escribir(nombre, QStringLiteral("QQX"));
        if (!lista->isVisible() || lista->count() == 0) return falla(donde, QStringLiteral("three letters listed no name"));
        tecla(Qt::Key_Down);
        const int id = lista->currentItem() ? lista->currentItem()->data(Qt::UserRole).toInt() : 0;
        if (id != kId) return falla(donde, QStringLiteral("Down took %1, not the %2 listed").arg(id).arg(proveedor ? "supplier" : "customer"));
        tecla(Qt::Key_Return, QStringLiteral("\r"));
        if (!w || !c) return;
        if (!c->nombraElegido()) falla(donde, QStringLiteral("the name taken is not the box's"));
        if (codigo && codigo->text().trimmed() != QString::number(kId))
            falla(donde, QStringLiteral("the code box shows \"%1\" for the one taken").arg(codigo->text()));
        // What the window loaded for the one taken names it in the log (the log is read right).
        if (!nombranAlViejo().isEmpty()) ++registradas;
        // Typed over with a name of nobody.
        exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
        escribir(nombre, QStringLiteral("ZZB"));
        if (!w || !c) return;
        if (c->nombraElegido()) falla(donde, QStringLiteral("a name typed over still names the one taken"));
        if (codigo && codigo->text().trimmed() != QLatin1String("0") && !codigo->text().trimmed().isEmpty())
            falla(donde, QStringLiteral("typed over, the code box shows \"%1\"").arg(codigo->text()));
        if (lista->isVisible()) falla(donde, QStringLiteral("typed over, the list still shows names"));
        // Every button of the window, as far as it goes: nothing goes ahead for the one typed over.
        clicando = true;
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [w] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m != w && m != w->window()) m->close();
        });
        guardia.start(500);
        QStringList clicados;
        const QList<QPointer<QAbstractButton>> botones = [&] {
            QList<QPointer<QAbstractButton>> b;
            for (QAbstractButton* x : w->findChildren<QAbstractButton*>()) b << x;
            return b;
        }();
        for (const QPointer<QAbstractButton>& b : botones) {
            if (!w || !w->isVisible()) break;
            if (!b || !qobject_cast<QPushButton*>(b) || !b->isVisibleTo(w) || !b->isEnabled()) continue;
            const QString t = b->text().remove(QLatin1Char('&')).trimmed();
            if (b->objectName() == QLatin1String("cmdSalir") || t == QLatin1String("Salir") || t == QLatin1String("Cancelar")
                || t == QLatin1String("Limpiar") || t == QLatin1String("Cerrar"))
                continue;
            clicados << b->objectName();
            try {
                b->click();
            } catch (...) {
            }
            qvtest::settleWindows(2);
        }
        guardia.stop();
        clicando = false;
        const QStringList viejo = nombranAlViejo();
        if (!viejo.isEmpty())
            falla(donde, QStringLiteral("after the name was typed over (%1 clicked) the window sent: %2")
                             .arg(clicados.join(QLatin1Char(',')), viejo.join(QStringLiteral(" | "))));
    }
};

class NameBoxes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_world = new qvtest::AppWindowsWorld(QStringLiteral("qvt_cajasnom"));
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima, cliBonif) "
                            "VALUES (?, 'QQXBARRIDO CLIENTE', 1, 99, 1, 1, 1, 1, 1, 2, 0, 0)"),
             {kId});
        exec(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre, proCuit) VALUES (?, 'QQXBARRIDO PROVEEDOR', "
                            "'30-71234567-1')"),
             {kId});
        // The server logs what every session sends, but this administrator's own statements.
        exec(QStringLiteral("SET SESSION sql_log_off = 1"));
        exec(QStringLiteral("SET GLOBAL log_output = 'TABLE'"));
        exec(QStringLiteral("SET GLOBAL general_log = 1"));
        s_msgs = new qvtest::MessageRecorder;
        s_barrido = new Barrido{*s_msgs};
        s_windows = qvtest::walkAllWindows(
            s_world->main(), [](QWidget* w, const QString&) { s_barrido->run(w); }, [](const QString&) { return false; });
        exec(QStringLiteral("SET GLOBAL general_log = 0"));
    }
    static void TearDownTestSuite()
    {
        exec(QStringLiteral("SET GLOBAL general_log = 0"));
        delete s_barrido;
        s_barrido = nullptr;
        delete s_msgs;
        s_msgs = nullptr;
        delete s_world;
        s_world = nullptr;
    }
    static inline qvtest::AppWindowsWorld* s_world = nullptr;
    static inline qvtest::MessageRecorder* s_msgs = nullptr;
    static inline Barrido* s_barrido = nullptr;
    static inline int s_windows = 0;
};

} // namespace

TEST_F(NameBoxes, ANameTypedOverLeavesNoCustomerOrSupplierForAnyStepToGoAheadFor)
{
    EXPECT_GT(s_windows, 150);
    // The windows hold some thirty such boxes; a run that checked few checked nothing.
    EXPECT_GT(s_barrido->revisadas.size(), 20);
    // The log shows the number as the windows send it (else nothing below would be seen).
    EXPECT_GT(s_barrido->registradas, 10);
    std::fprintf(stderr, "note: %d windows opened; name boxes checked: %s; not typed into (disabled or hidden): %s\n", s_windows,
                 qPrintable(s_barrido->revisadas.join(QStringLiteral(", "))), qPrintable(s_barrido->omitidas.join(QStringLiteral(", "))));
    for (const QString& s : s_barrido->sinPieza) ADD_FAILURE() << s.toStdString() << ": a name box outside the shared one";
    for (const std::string& f : s_barrido->fallas) ADD_FAILURE() << f;
}
