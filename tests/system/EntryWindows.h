#pragma once
// The entry windows with a customer code box, opened from their menus on a clerk's workstation and
// driven through their controls' names: two customers to load (kCliente, kOtro, the other with a
// bonus of 5), a product with a price and stock, and a table of windows with the header the clerk
// changes once the customer has loaded.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "Workstation.h"
#include "core/EscapeGuard.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTableView>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace entrywindows {

inline void settle()
{
    for (int i = 0; i < 6; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <class T = QWidget> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

inline void exec(const QString& sql, const QVariantList& args = {}) { qvtest::TestDb::admin().query(sql, args); }
inline QVariant scalar(const QString& sql, const QVariantList& args = {}) { return qvtest::TestDb::scalar(sql, args); }

// The clerk picks an item of a combo by the mouse.
inline void elegir(QWidget* w, const char* combo, int id)
{
    auto* cbo = child<QComboBox>(w, combo);
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << combo << " has no item " << id;
    cbo->setCurrentIndex(i);
    emit cbo->activated(i);
    settle();
}

inline QString dato(QWidget* w, const char* combo)
{
    auto* cbo = child<QComboBox>(w, combo);
    return cbo->currentIndex() < 0 ? QString() : cbo->currentData().toString();
}

// A box's figure as a number, so that "10" and "10,00" read alike.
inline QString cifra(QWidget* w, const char* box)
{
    double n = 0;
    const QString t = child<QLineEdit>(w, box)->text();
    return qv::parseNumber(t, &n) ? QString::number(n) : t;
}

// The box clicked into and then the focus clicked elsewhere, nothing typed.
inline void entrarYSalir(QLineEdit* box)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);
    settle();
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &out);
    settle();
}

constexpr int kCliente = 2, kOtro = 3;

// One entry window: how the clerk changes its header after the customer loaded, and what that
// header shows (`figura`).
struct Ventana {
    const char* menu;
    const char* clase;
    std::function<void(QWidget*)> elegir;
    std::function<QString(QWidget*)> figura;
    QString delCliente; // the header as customer kCliente loads it
    QString elegida;    // ... as the clerk left it
    QString delOtro;    // ... as customer kOtro loads it
    const char* codigo = "txtCodigo"; // the customer code box
};

// A window whose header the clerk changes by picking item `id` of one combo, and shows as that
// combo's choice.
inline Ventana porCombo(const char* menu, const char* clase, const char* combo, int id, const QString& delCliente,
                        const QString& elegida, const QString& delOtro, const char* codigo = "txtCodigo")
{
    return Ventana{menu,
                   clase,
                   [combo, id](QWidget* w) { elegir(w, combo, id); },
                   [combo](QWidget* w) { return dato(w, combo); },
                   delCliente,
                   elegida,
                   delOtro,
                   codigo};
}

// "Nueva Factura" with its header accepted: one line of product "ZZ1", then "Guardar".
inline void lineaYGuardar(QWidget* f)
{
    qvtest::typeIntoBox(child<QLineEdit>(f, "txtCod"), QStringLiteral("ZZ1"));
    qvtest::typeIntoBox(child<QLineEdit>(f, "TXTCANT"), QStringLiteral("1"));
    QTest::mouseClick(child<QPushButton>(f, "cmdAgrContac"), Qt::LeftButton);
    settle();
    QTest::mouseClick(child<QPushButton>(f, "cmdGuardar"), Qt::LeftButton);
    settle();
}

// The invoice's type and bonus, "tipo|bonus".
inline const Ventana kFactura{"mnVentasFacturasCargar", "qv::frmVentasCargarFactura",
                              [](QWidget* w) {
                                  elegir(w, "cboTipoDoc", 1);
                                  qvtest::typeIntoBox(child<QLineEdit>(w, "txtBoni"), QStringLiteral("10"));
                              },
                              [](QWidget* w) { return dato(w, "cboTipoDoc") + QLatin1Char('|') + cifra(w, "txtBoni"); },
                              QStringLiteral("|0"), QStringLiteral("1|10"), QStringLiteral("|5")};

// The debit note's letter; its seller follows the customer and is not the clerk's to choose.
inline const Ventana kNotaDebito{"mnVentasCargarND", "qv::frmVentasCargarNotaDebito", [](QWidget* w) { elegir(w, "cboTipoDoc", 1); },
                                 [](QWidget* w) { return dato(w, "cboTipoDoc"); }, QString(), QStringLiteral("1"), QString()};

// The workstation and its firm, once per test program; each test closes the windows it opened.
class VentanasDeEntrada : public ::testing::Test {
protected:
    static void abrirPuesto(const QString& login)
    {
        using qv::CurrentSession;
        using qv::CurrentUser;
        using qv::SessionSettings;
        s_puesto = std::make_unique<qvtest::Workstation>(login);
        s_main = s_puesto->main();
        const int u = s_puesto->userId();
        CurrentUser().usuSucursal = 1;
        CurrentUser().usuDeposito = 1;
        CurrentUser().usuVendedor = 1;
        CurrentSession().usuVendedor = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().DefaultDeposit = 1;
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 2), (?, 4)"), {u, u, u});
        // Two registered VAT payers on current account, list 1 and the own transport; the other
        // one has a bonus of 5. The salesman also sells from a second list.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima, cliBonif) "
                            "VALUES (?, 'FERRETERIA NORTE', 1, 99, 1, 1, 1, 1, 1, 2, 0, 0), (?, 'CORRALON SUR', 1, 99, 1, 1, 1, 1, 1, 2, 0, 5)"),
             {kCliente, kOtro});
        exec(QStringLiteral("INSERT INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA MAYORISTA')"));
        exec(QStringLiteral("INSERT INTO vel_vendedorcatalogo (venVendedorId, cloCatalogoId) VALUES (1, 2)"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 100, 30), "
                            "(2, 1, 90, 30)"));
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 1000)"));
    }
    static void TearDownTestSuite()
    {
        s_puesto.reset();
        s_main = nullptr;
    }
    void TearDown() override
    {
        otroModal = {};
        alAbrir = {};
        qv::WindowRegistry::instance().setModalRunner({});
        cerrarVentanas();
    }
    static void cerrarVentanas()
    {
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList()) {
            if (s->widget()) qv::markEscapeGuardClean(s->widget());
            s->close();
        }
        settle();
    }

    // Opens the customer search from `w` (F1 in the code box `codigo`, or the button `boton`) and
    // closes it with "Salir" or, given a name, types it, clicks the customer's row and takes it.
    void buscar(QWidget* w, const char* codigo, const char* boton = nullptr, const QString& nombre = {})
    {
        int abiertas = 0;
        otroModal = [&](QWidget* s) {
            ++abiertas;
            ASSERT_EQ(QLatin1String(s->metaObject()->className()), QLatin1String("qv::frmClientesBuscar"));
            if (nombre.isEmpty()) {
                QTest::mouseClick(child<QPushButton>(s, "cmdSalir"), Qt::LeftButton);
                return;
            }
            QTest::keyClicks(child<QLineEdit>(s, "txtBuscar"), nombre);
            auto* grid = child<QTableView>(s, "grdProd");
            ASSERT_EQ(grid->model()->rowCount(), 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            QTest::mouseClick(child<QPushButton>(s, "cmdImport"), Qt::LeftButton);
        };
        if (boton) QTest::mouseClick(child<QPushButton>(w, boton), Qt::LeftButton);
        else QTest::keyClick(child<QLineEdit>(w, codigo), Qt::Key_F1);
        settle();
        otroModal = {};
        EXPECT_EQ(abiertas, 1) << "no customer search opened";
    }

    // Opens the menu code and hands its window of class `clase` to `drive`, modal or in the
    // work area. Every other modal window opened meanwhile (the customer search) goes to
    // `otroModal`, shown, when it is set; otherwise it closes as soon as it opens. `alAbrir`, when
    // set, sees it first, as its opener handed it over (a report window may close on its own).
    void conVentana(const char* menu, const char* clase, const std::function<void(QWidget*)>& drive)
    {
        bool conducida = false;
        qv::WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (conducida || QLatin1String(w->metaObject()->className()) != QLatin1String(clase)) {
                if (alAbrir) alAbrir(w);
                if (otroModal) {
                    settle();
                    otroModal(w);
                }
                return;
            }
            conducida = true;
            w->show();
            settle();
            drive(w);
            qv::markEscapeGuardClean(w);
        });
        qv::CurrentModule() = 0;
        qv::ExecuteMenuCode(QLatin1String(menu));
        settle();
        if (!conducida)
            for (QMdiSubWindow* sub : s_main->mdiArea()->subWindowList())
                if (!conducida && sub->widget() && sub->widget()->isVisible()
                    && QLatin1String(sub->widget()->metaObject()->className()) == QLatin1String(clase)) {
                    conducida = true;
                    drive(sub->widget());
                }
        // A dialog opened modeless stands over the main window.
        if (!conducida)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!conducida && t->isVisible() && QLatin1String(t->metaObject()->className()) == QLatin1String(clase)) {
                    conducida = true;
                    QPointer<QWidget> w = t;
                    drive(w);
                    if (w) {
                        qv::markEscapeGuardClean(w);
                        w->close();
                    }
                }
        EXPECT_TRUE(conducida) << "the menu opened no " << clase;
        qv::WindowRegistry::instance().setModalRunner({});
        cerrarVentanas();
    }

    static inline std::unique_ptr<qvtest::Workstation> s_puesto;
    static inline qv::frmMain* s_main = nullptr;
    std::function<void(QWidget*)> otroModal;
    std::function<void(QWidget*)> alAbrir;
    qvtest::MessageRecorder messages;
};

} // namespace entrywindows
