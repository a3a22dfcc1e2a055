// The quote windows driven offscreen against the server: each mode's buttons, a new quote held
// by its global discount with the typed reason, a prospect's quote, lines without product only
// for users who may edit lines, the offer and agreement locks, a failed save that keeps the
// entry and prints nothing, an edit deciding the state anew, delete and discard answering the
// server's word, the conversion after mapping the lines without product, and the search window.
#include "BoxTyping.h"
#include "CustomerCodeSearch.h"
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/RenglonConIva.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "reports/frmAppObservacion.h"
#include "core/DocumentGridModel.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"
#include "sales/quotes/frmVentasBuscarPresupuesto.h"
#include "sales/quotes/frmVentasCargarPresupuesto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Reads straight from the database, so an expectation checks what the server holds and not what a
// window shows.
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Goes through TestDb::admin() and not through the login that conectar() gave the windows, so rows
// can still be prepared while that login has no rights.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

// Looks the child up by object name and by type, where T may be a base class (Option8 is fetched
// as a QAbstractButton). A child that is not found records a failure with its name, but the null
// still goes back to the caller, so a wrong name or type ends the test at the first call on the
// result.
template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Hands the box a focus-out event directly, so its leave handling runs before this returns. The
// box needs no real focus, which matters with windows driven offscreen.
void salir(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Sets the text first and leaves the box afterwards, because the windows look up customers and
// products and recompute on leaving. Where a test calls setText() alone, that leave step is
// skipped on purpose.
void tipear(QWidget* w, const char* name, const QString& text)
{
    auto* box = hijo<QLineEdit>(w, name);
    box->setText(text);
    salir(box);
}

// QPushButton::click() does nothing on a disabled button, so a press without effect can mean that
// the button was locked. Enable it first if the test is not about the lock.
void click(QWidget* w, const char* name) { hijo<QPushButton>(w, name)->click(); }
// Takes the amount as text with a decimal point, not the comma typed on screen, and so keeps a
// rate such as 262.3357 from passing through a double.
Currency C2(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
// MAX over an empty table is NULL, which IFNULL turns into 0. Tests take this id before and after
// a save: the same id means that nothing was stored, a greater one that a quote was.
int ultimo() { return scalar(QStringLiteral("SELECT IFNULL(MAX(prsPresupuestoId), 0) FROM vel_presupuesto")).toInt(); }

// Stand-in for the framework-agreement picker (another module builds the real one).
class AcuerdoStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vCliId MEMBER vCliId)
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vAcuerdoId MEMBER vAcuerdoId)
    Q_PROPERTY(qv::Currency vCotizDolar MEMBER vCotizDolar)
public:
    // The test's modal runner reads vCliId and vAccion to see what the quote window passed, and
    // writes vAcuerdoId as the choice. Left at 0, vAcuerdoId means that no agreement was chosen.
    int vCliId = 0, vAccion = 0, vAcuerdoId = 0;
    qv::Currency vCotizDolar;
};

// The database is built once for the suite, while login, settings and hooks are set again for each
// test. Quotes stored by one test therefore stay for the next: compare ids with an earlier
// ultimo() instead of expecting fixed numbers, and put back changes to shared products, rates or
// users.
class VentanasPresupuesto : public ::testing::Test {
protected:
    // Runs once, before the first test. The reset comes first because it would wipe the rows
    // below, and the logins come before the UPDATE that gives one of them the right to edit lines.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_vp_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        // A login without roles, used to have the server refuse a save.
        TestDb::createLogin(QStringLiteral("qvt_vp_nadie"), QStringLiteral("clave"), {});
        exec(QStringLiteral("UPDATE vel_usuarios SET usuRegEditable = 1 WHERE usuUserName = 'qvt_vp_admin'"));
        registerAllWindows();
        // Registered under the name the quote window asks for, after registerAllWindows(), so that
        // the agreement test can open a picker and choose in it without the other module.
        registerWindowClass<AcuerdoStandIn>(QStringLiteral("frmProveedorAcuerdoMarcoListar"));
        // Customer 50 has no bonus (cliBonif 0) and uses price list 1, so expected totals come
        // from the list price and VAT alone: two units at 100 are 200, and 242 with 21 %.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliBonif) "
                            "VALUES (50, 'FERRETERIA SUR', 1, 80, 1, 1, 1, 1, 1, 2, 0)"));
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 50 WHERE prdProductoId = 1"));
        // Product 12 is priced in currency 1 and is typed as "AB12", its prdCodigo followed by its
        // prdNroCodigo.
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva, monMonedasId, prdPrecioCompraConDto) "
                            "VALUES (12, 'AB', 12, 'TORNILLO DOLAR', 1, 1, 1, 1, 1)"));
        // At 250 the list price of 1000 for product 12 becomes 4 in its own currency. Tests that
        // alter the rate must return it to 250, since the row is shared.
        exec(QStringLiteral("UPDATE vel_monedas SET monCotiza = 250, monCotizaOficial = 250 WHERE monMonedasId = 1"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 12, 1000, 0)"));
    }
    // Sets again whatever a test may have changed in the session: the login, the settings, the
    // right to edit lines and both hooks.
    void SetUp() override
    {
        conectar(QStringLiteral("qvt_vp_admin"));
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().BOOL_AUTORIZACION = true;
        SessionSettings().MinimumProfit = Currency();
        CurrentUser().usuRegEditable = 1;
        // Answers the request for a reason without a dialog. The origin goes into notas and also
        // into the text, so a stored "motivo 12" can be traced to the request that produced it.
        reports::setNoteResponder([this](const reports::NoteRequest& r) {
            notas << r.origin;
            return reports::NoteAnswer{true, QStringLiteral("motivo %1").arg(r.origin)};
        });
        // Records a modal window instead of showing it, as class name, colon and report name. A
        // window without a strReportName leaves nothing after the colon, hence expected values
        // such as "qv::frmVentasCargarPresupuesto:".
        WindowRegistry::instance().setModalRunner([this](QWidget* w) {
            abiertos << w->metaObject()->className() + QStringLiteral(":") + w->property("strReportName").toString();
        });
    }
    // Both hooks are cleared before the fixture goes away, because their lambdas capture it, and
    // some tests install lambdas that capture their own locals. The list holds QPointers, so a
    // window that was already deleted reads as null and is skipped.
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        reports::setNoteResponder({});
        for (QWidget* w : m_abiertas)
            if (w) w->close();
    }
    // Can also be called halfway through a test, with windows open, to change whose rights the
    // server applies. The logins of this suite share one password; branch and salesman are set by
    // hand to 1.
    void conectar(const QString& login)
    {
        TestDb::connectAs(login, QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuVendedor = 1;
        CurrentSession().usuNomUsuario = login;
    }
    // Opens the window modeless, so that control returns to the test, and passes the mode and the
    // quote's id as properties. The modes used here are 1 new, 2 edit, 3 delete, 5 discard and 7
    // convert. The foreign-currency window comes back through the same type, and a window of an
    // unrelated class would come back as null.
    frmVentasCargarPresupuesto* abrir(const char* clase, int accion, int id = 0)
    {
        QPointer<QWidget> w = WindowRegistry::instance().open(QLatin1String(clase), false,
                                                             {{"vAccion", accion}, {"intNotaPedidoId", id}},
                                                             WindowRegistry::Show::Modeless);
        m_abiertas << w;
        return qobject_cast<frmVentasCargarPresupuesto*>(w.data());
    }
    // Leaving the code box loads the customer, and "Command4" then accepts the header and opens
    // the lines frame. Call it before renglon() on a new quote.
    void cabecera(QWidget* w, int cliente)
    {
        tipear(w, "txtCodigo", QString::number(cliente));
        click(w, "Command4");
    }
    // The code goes first because leaving its box finds the product and its price; the quantity
    // then completes the line that the button adds.
    void renglon(QWidget* w, const QString& codigo, const QString& cant)
    {
        tipear(w, "txtCod", codigo);
        tipear(w, "txtCant", cant);
        click(w, "cmdAgrContac");
    }
    // A stored quote of customer 50 with one line of product 1 (and a line without product).
    int guardado(bool conLibre = false)
    {
        // The window is not closed here: a save in mode 1 empties it for the next quote, and
        // TearDown closes it.
        frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
        cabecera(w, 50);
        renglon(w, QStringLiteral("ZZ1"), QStringLiteral("2"));
        if (conLibre) {
            // Code "0" starts a line without product, which in this window needs usuRegEditable at
            // 1, as SetUp leaves it. Description and price are then typed by hand, since there is
            // no product to supply them.
            tipear(w, "txtCod", QStringLiteral("0"));
            hijo<QLineEdit>(w, "txtProd")->setText(QStringLiteral("FLETE"));
            tipear(w, "TXTPRECIOU", QStringLiteral("500"));
            tipear(w, "txtCant", QStringLiteral("1"));
            click(w, "cmdAgrContac");
        }
        click(w, "cmdGuardar");
        // The highest id is the new quote only if the save went through. After a refused save it
        // would be an earlier quote's id, or 0, so the entry above has to stay acceptable.
        return ultimo();
    }
    // Gives the messages in the order shown, from the start of the test or the last
    // messages.shown.clear(). Clear before the step under test when the whole list is compared, or
    // earlier save notices will be in it.
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : messages.shown) t << m.text;
        return t;
    }
    // Collects the messages in shown and replies to questions with answer, so that no box waits
    // for a person.
    qvtest::MessageRecorder messages;
    // QPointers, because some windows close themselves on saving, deleting or converting and may
    // be gone before TearDown.
    QList<QPointer<QWidget>> m_abiertas;
    // Origins of the reasons asked for, in order: 12 when a save is held, 13 on a discard.
    QList<int> notas;
    QStringList abiertos;
};

// Opens one stored quote in each mode of both windows and compares the visible buttons, then which
// of the two frames can be edited.
TEST_F(VentanasPresupuesto, EachModeShowsItsButtons)
{
    const int id = guardado();
    ASSERT_GT(id, 0);
    struct Caso {
        const char* clase;
        int modo;
        QStringList visibles;
    } casos[] = {
        {"frmVentasCargarPresupuesto", 1, {"cmdGuardar", "cmdGuarSali", "Command1", "cmdLimpiar"}},
        {"frmVentasCargarPresupuesto", 2, {"cmdGuardar", "Command1", "cmdLimpiar"}},
        {"frmVentasCargarPresupuesto", 3, {"cmdEliminar"}},
        {"frmVentasCargarPresupuesto", 5, {"cmdDescartar"}},
        {"frmVentasCargarPresupuesto", 7, {"cmdTransformar", "Frame4"}},
        {"frmVentasCargarPresupuestoMoneda", 1, {"cmdGuardar", "Command1", "cmdLimpiar"}},
        {"frmVentasCargarPresupuestoMoneda", 7, {"cmdTransformar", "Frame4"}},
    };
    for (const Caso& c : casos) {
        frmVentasCargarPresupuesto* w = abrir(c.clase, c.modo, id);
        ASSERT_NE(w, nullptr);
        QStringList visibles;
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents. The names are collected in this order, so the lists in casos must follow it
        // too.
        for (const char* b : {"cmdGuardar", "cmdGuarSali", "Command1", "cmdLimpiar", "cmdEliminar", "cmdDescartar", "cmdTransformar", "Frame4"})
            if (!hijo<QWidget>(w, b)->isHidden()) visibles << QLatin1String(b);
        EXPECT_EQ(visibles, c.visibles) << c.clase << " " << c.modo;
        // The lines are open at once only in an edit, whose header is already settled. A new quote
        // keeps them closed until its header is accepted, and the other modes only show the quote.
        EXPECT_EQ(hijo<QWidget>(w, "frmProductos")->isEnabled(), c.modo == 2) << c.modo;
        EXPECT_EQ(hijo<QWidget>(w, "fraDatosCliente")->isEnabled(), c.modo == 1) << c.modo;
        if (c.modo != 1) {
            EXPECT_EQ(w->presupuesto()->getProductosCount(), 1);
        }
        w->close();
    }
    // Only the save notices of the quotes stored on the way, each with its number.
    for (const QString& t : textos()) EXPECT_TRUE(t.startsWith(QStringLiteral("Se guardó el presupuesto número "))) << t.toStdString();
}

// The header's document box is labelled with the kind of document the customer is stored with:
// a DNI was labelled "CUIT".
TEST_F(VentanasPresupuesto, TheHeaderNamesTheCustomersDocument)
{
    // IGNORE lets the row be there already. The customer is stored with document type 96, expected
    // as "DNI", against type 80 of customer 50, expected as "CUIT".
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, cliCuit, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliBonif) "
                        "VALUES (51, 'ANA PEREZ', 5, 96, '28123456', 1, 1, 1, 1, 1, 2, 0)"));
    const struct {
        int cliente;
        const char* etiqueta;
        const char* documento;
    } casos[] = {{51, "DNI", "28123456"}, {50, "CUIT", ""}};
    for (const auto& c : casos) {
        frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
        ASSERT_NE(w, nullptr);
        tipear(w, "txtCodigo", QString::number(c.cliente));
        // Leaving the code box is enough for the label to change; the header has not been accepted
        // yet.
        EXPECT_EQ(hijo<QLabel>(w, "w_lblCuit")->text(), QLatin1String(c.etiqueta)) << c.cliente;
        // Customer 50 was stored without a document number, so the empty text in its case means
        // that only the label is checked.
        if (*c.documento) {
            EXPECT_EQ(hijo<QLineEdit>(w, "txtCuit")->text(), QLatin1String(c.documento));
        }
        w->close();
    }
    // A stored quote opened to be converted (and to be deleted or discarded) shows its customer's
    // document by its kind too.
    frmVentasCargarPresupuesto* nuevo = abrir("frmVentasCargarPresupuesto", 1);
    cabecera(nuevo, 51);
    renglon(nuevo, QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(nuevo, "cmdGuardar");
    const int id = ultimo();
    // Stops here if the save was refused, because ultimo() would then point to a quote of another
    // customer and the modes below would check the wrong document.
    ASSERT_EQ(scalar(QStringLiteral("SELECT prsCliente FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 51)
        << textos().join(QLatin1Char('|')).toStdString();
    for (int modo : {7, 3, 5}) {
        frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", modo, id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(hijo<QLabel>(w, "w_lblCuit")->text(), QStringLiteral("DNI")) << modo;
        EXPECT_EQ(hijo<QLineEdit>(w, "txtCuit")->text(), QStringLiteral("28123456")) << modo;
        w->close();
    }
}

// Follows one new quote from its default dates through a save without lines, the hold caused by
// the discount, two refused reasons and the save that succeeds, checking after each refusal that
// nothing was stored.
TEST_F(VentanasPresupuesto, GlobalDiscountHoldsANewQuoteWithTheTypedReason)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtFechaVto")->text(), formatDate(QDate::currentDate().addDays(15)));
    EXPECT_EQ(hijo<QComboBox>(w, "cboVendedor")->currentData().toInt(), 2);
    // Going on from the delivery date leads to "Aceptar", past the calendar button.
    tipear(w, "txtDate", formatDate(QDate::currentDate().addDays(3)));
    // Lets queued events run before the focus is read. focusWidget() gives the window's own focus
    // child, even when the window is not the active one.
    QApplication::processEvents();
    EXPECT_EQ(w->focusWidget(), hijo<QWidget>(w, "Command4"));
    click(w, "cmdGuardar");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Debe ingresar un artículo al pedido")});
    cabecera(w, 50);
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("2"));
    // 200 plus 21 %: 242.
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalTotal")->text(), QStringLiteral("242,00"));
    EXPECT_TRUE(hijo<QLabel>(w, "lbMenRent")->text().isEmpty());
    // The smallest discount with two decimals is enough to make the quote subject to
    // authorisation; just before it the label was empty.
    tipear(w, "txtBoni", QStringLiteral("0,01"));
    EXPECT_EQ(hijo<QLabel>(w, "lbMenRent")->text(),
              QStringLiteral("Presupuesto con rentabilidad insuficiente - Presupuesto sujeto a autorización"));
    // Both refusals below must leave this id as the highest, and the accepted save must raise it.
    const int antes = ultimo();
    // The reason's prompt says what it asks; leaving it, or an empty reason, stores nothing and
    // says so, the quote staying as entered.
    const struct {
        reports::NoteAnswer respuesta;
        const char* dicho;
    } sinMotivo[] = {
        {{true, QStringLiteral("   ")}, "Ingrese el motivo por el que el presupuesto queda pendiente de autorización: no se guardó"},
        {{false, QString()}, "No se guardó el presupuesto: queda pendiente de autorización y requiere un motivo"},
    };
    // The first case accepts the prompt with only spaces, which counts as no reason; the second
    // cancels it. Each has its own message, and in both the line stays in the window.
    for (const auto& k : sinMotivo) {
        QString pedido;
        // Captures pedido and k by reference, both local to this pass of the loop, so the
        // responder must be replaced before a later save asks for a reason.
        reports::setNoteResponder([&](const reports::NoteRequest& r) {
            pedido = r.message;
            return k.respuesta;
        });
        messages.shown.clear();
        click(w, "cmdGuardar");
        EXPECT_EQ(pedido, QStringLiteral("El presupuesto queda pendiente de autorización: escriba el motivo"));
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(k.dicho)});
        EXPECT_EQ(ultimo(), antes);
        EXPECT_EQ(w->presupuesto()->getProductosCount(), 1);
    }
    // Puts back the recording responder. The refused attempts did not pass through it, which is
    // why notas holds a single 12 after the save.
    reports::setNoteResponder([this](const reports::NoteRequest& r) {
        notas << r.origin;
        return reports::NoteAnswer{true, QStringLiteral("motivo %1").arg(r.origin)};
    });
    click(w, "cmdGuardar");
    const int id = ultimo();
    ASSERT_GT(id, antes);
    EXPECT_EQ(notas, QList<int>{12});
    // State 1 is the one that the search window shows as pending authorisation. It is stored
    // together with reason 5, while the typed text goes to vel_presupuestolog.
    const Recordset r = TestDb::admin().query(
        QStringLiteral("SELECT prsEstadoId, mavMotivoId, prsCliente, prsBonif FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id});
    EXPECT_EQ(r.at(0, 0).toInt(), 1);
    EXPECT_EQ(r.at(0, 1).toInt(), 5);
    EXPECT_EQ(r.at(0, 2).toInt(), 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT plaNota FROM vel_presupuestolog WHERE prsPresupuestoId = ?"), {id}).toString(),
              QStringLiteral("motivo 12"));
    // The window is ready for the next quote.
    EXPECT_FALSE(hijo<QWidget>(w, "frmProductos")->isEnabled());
    EXPECT_EQ(w->presupuesto()->getProductosCount(), 0);
    // The window is emptied after the save but keeps the new quote's id in this property, where it
    // can still be read.
    EXPECT_EQ(w->property("intNotaPedidoId").toInt(), id);
}

// Quotes without a registered customer share customer row 1, so the typed name in prsNombre is
// what tells them apart.
TEST_F(VentanasPresupuesto, ProspectQuoteIsStoredUnderCustomerOneWithItsName)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
    auto* sin = hijo<QCheckBox>(w, "chkSinCliente");
    sin->click();
    EXPECT_EQ(w->ClienteID(), 1);
    EXPECT_FALSE(hijo<QWidget>(w, "txtPreNombre")->isHidden());
    EXPECT_TRUE(hijo<QWidget>(w, "txtCodigo")->isHidden());
    EXPECT_FALSE(hijo<QWidget>(w, "cboLista")->isEnabled());
    // Without a name the header is refused. The lines frame opens only after the second press,
    // once the name is there.
    click(w, "Command4");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El campo CLIENTE es obligatorio")});
    hijo<QLineEdit>(w, "txtPreNombre")->setText(QStringLiteral("JUAN PEREZ"));
    click(w, "Command4");
    ASSERT_TRUE(hijo<QWidget>(w, "frmProductos")->isEnabled());
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("1"));
    click(w, "cmdGuardar");
    const int id = ultimo();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(prsCliente, '|', prsNombre) FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id})
                  .toString(),
              QStringLiteral("1|JUAN PEREZ"));
    // Unticking brings the customer boxes back.
    sin->click();
    // Two clicks bring the box back to the state in which the save left it. The customer boxes are
    // expected to show, so the save itself must have unticked it: the first click ticks it and the
    // second unticks it.
    sin->click();
    EXPECT_FALSE(hijo<QWidget>(w, "txtCodigo")->isHidden());
    EXPECT_TRUE(hijo<QWidget>(w, "txtPreNombre")->isHidden());
}

TEST_F(VentanasPresupuesto, LinesWithoutProductOnlyForUsersWhoMayEditLines)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
    cabecera(w, 50);
    // Taken away with the window already open, which shows that the right is read when the code
    // box is left and not when the window opens.
    CurrentUser().usuRegEditable = 0;
    tipear(w, "txtCod", QStringLiteral("0"));
    // ProductoId() tells two cases apart: -1 is no product chosen, 0 is a line deliberately made
    // without product. Do not treat them alike.
    EXPECT_EQ(w->ProductoId(), -1);
    EXPECT_TRUE(hijo<QLineEdit>(w, "txtAlicIva")->isReadOnly());
    CurrentUser().usuRegEditable = 1;
    tipear(w, "txtCod", QStringLiteral("0"));
    EXPECT_EQ(w->ProductoId(), 0);
    EXPECT_FALSE(hijo<QLineEdit>(w, "txtAlicIva")->isReadOnly());
    hijo<QLineEdit>(w, "txtProd")->setText(QStringLiteral("MANO DE OBRA"));
    tipear(w, "TXTPRECIOU", QStringLiteral("100"));
    tipear(w, "txtAlicIva", QStringLiteral("10,5"));
    tipear(w, "txtCant", QStringLiteral("2"));
    // Two units at 100 are 200, and 10,5 % VAT adds 21. This box shows the bare "221", unlike the
    // quote's totals, which carry two decimals.
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalReng")->text(), QStringLiteral("221"));
    click(w, "cmdAgrContac");
    ASSERT_EQ(w->presupuesto()->getProductosCount(), 1);
    const Recordset& t = *w->presupuesto()->rsProductos;
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Descripcion"))).toString(), QStringLiteral("MANO DE OBRA"));
    // In the window's table a line without product has ID 0; in the database it is stored with a
    // NULL product, as the foreign-currency test checks.
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("ID"))).toInt(), 0);
}

// In a foreign-currency quote the code "0" makes a line without product for anyone (the right to
// edit lines belongs to the quote in pesos), and the server stores it.
TEST_F(VentanasPresupuesto, ForeignCurrencyQuoteTakesALineWithoutProductFromAnyUser)
{
    // The right is removed in the database as well as in the session, so that neither the server
    // nor the window finds it when the line is added and saved.
    exec(QStringLiteral("UPDATE vel_usuarios SET usuRegEditable = 0 WHERE usuUserName = 'qvt_vp_admin'"));
    CurrentUser().usuRegEditable = 0;
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuestoMoneda", 1);
    cabecera(w, 50);
    tipear(w, "txtCod", QStringLiteral("0"));
    EXPECT_EQ(w->ProductoId(), 0);
    EXPECT_FALSE(hijo<QLineEdit>(w, "txtAlicIva")->isReadOnly());
    hijo<QLineEdit>(w, "txtProd")->setText(QStringLiteral("FLETE"));
    tipear(w, "TXTPRECIOU", QStringLiteral("100"));
    tipear(w, "txtAlicIva", QStringLiteral("21"));
    tipear(w, "txtCant", QStringLiteral("1"));
    click(w, "cmdAgrContac");
    ASSERT_EQ(w->presupuesto()->getProductosCount(), 1) << textos().join(QLatin1Char('|')).toStdString();
    const int antes = ultimo();
    click(w, "cmdGuardar");
    const int id = ultimo();
    // Put back before the next ASSERT, because the user row outlives this test and a failing
    // ASSERT would leave the function at that point.
    exec(QStringLiteral("UPDATE vel_usuarios SET usuRegEditable = 1 WHERE usuUserName = 'qvt_vp_admin'"));
    ASSERT_GT(id, antes) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsMoneda FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 1);
    // The line must be stored with a NULL product rather than 0 and must keep its typed
    // description, the only thing that names it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonpresupuesto WHERE prsPresupuestoId = ? AND rpsProductoId IS NULL "
                                    "AND rpsDescrip = 'FLETE'"),
                     {id})
                  .toInt(),
              1);
}

// Goes through the locks in order: cells of an ordinary line, cells of a line priced by an offer,
// then choosing an agreement, adding a line under it and leaving it again.
TEST_F(VentanasPresupuesto, OfferAndAgreementLinesCannotBeRetypedAndAnAgreementDropsTheLines)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
    cabecera(w, 50);
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("2"));
    // Calling setData() on the model stands for an edit in the grid, and its return value tells
    // whether the edit was taken.
    DocumentGridModel* m = w->presupuesto()->productosModel();
    const int cCant = w->presupuesto()->rsProductos->fieldIndex(QStringLiteral("Cant."));
    // A letter in a cell is refused; a number recomputes the line.
    EXPECT_FALSE(m->setData(m->index(0, cCant), QStringLiteral("x")));
    EXPECT_TRUE(m->setData(m->index(0, cCant), QStringLiteral("3")));
    // The new quantity gives 3 x 100 = 300, and 363,00 with 21 % VAT, so the totals followed the
    // cell without a further step.
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalTotal")->text(), QStringLiteral("363,00"));
    // A line priced by an offer keeps its cells.
    w->presupuesto()->rsProductos->setAt(0, w->presupuesto()->rsProductos->fieldIndex(QStringLiteral("ofpOfertaProductoId")), 9);
    EXPECT_FALSE(m->setData(m->index(0, cCant), QStringLiteral("4")));

    // The agreement picker chose agreement 7: the lines go, prices are locked, no import.
    WindowRegistry::instance().setModalRunner([](QWidget* p) {
        // The picker must be told the action and the customer of the accepted header before it
        // runs.
        EXPECT_EQ(p->property("vAccion").toInt(), 15);
        EXPECT_EQ(p->property("vCliId").toInt(), 50);
        // Stands for the user's choice. When the runner returns, the modal window counts as
        // finished and the quote window reads the property.
        p->setProperty("vAcuerdoId", 7);
    });
    // Agrees to the question that warns of the loss of the lines. The answer stays in force for
    // the second press of the button further down.
    messages.answer = vbYes;
    // Enabled by hand, since click() on a disabled button would do nothing and the picker would
    // not open.
    hijo<QPushButton>(w, "Command6")->setEnabled(true);
    click(w, "Command6");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Desea cargar un acuerdo marco?\rEsta accion reestablecera el presupuesto a cero")});
    EXPECT_EQ(w->presupuesto()->getProductosCount(), 0);
    EXPECT_EQ(w->vAcuerdoId, 7);
    // Sale type 2 goes with the agreement. It has to survive adding a line, which is why it is
    // checked again below.
    EXPECT_EQ(w->vvTipoVta, 2);
    EXPECT_TRUE(hijo<QLineEdit>(w, "TXTPRECIOU")->isReadOnly());
    EXPECT_FALSE(hijo<QWidget>(w, "cboLista")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>(w, "Command3")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>(w, "frmAcuerdo")->isHidden());
    // A line of the agreement is priced by it, and the price boxes stay locked after "Cargar",
    // for the next line too (they were unlocked).
    exec(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('ACUERDO PRESUPUESTO')"));
    // Until now the agreement was only an id in the window; pricing a line needs the row. It takes
    // the supplier just inserted through MAX and runs from today for 30 days, so it is in force
    // when the line is added.
    exec(QStringLiteral("INSERT IGNORE INTO vel_acuerdomarco (acuAcuerdoId, proProveedorId, acuDesc, acuFechaInicio, acuFechaFin) "
                        "SELECT 7, MAX(proProveedorId), 'ACUERDO 7', CURDATE(), CURDATE() + INTERVAL 30 DAY FROM vel_proveedores"));
    // The agreed price of 90 differs from the list price of 100, so the unit price of the line
    // shows which one was used.
    exec(QStringLiteral("INSERT IGNORE INTO vel_acuerdomarcorenglon (acuAcuerdoId, prdProductoId, amrPrecioVenta, amrPrecioCompra) "
                        "VALUES (7, 1, 90, 60)"));
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("1"));
    ASSERT_EQ(w->presupuesto()->getProductosCount(), 1) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Currency::fromVariant(w->presupuesto()->rsProductos->at(0, w->presupuesto()->rsProductos->fieldIndex(QStringLiteral("PU")))),
              Currency(90));
    for (const char* caja : {"TXTPRECIOU", "TXTDTO", "txtRec"}) EXPECT_TRUE(hijo<QLineEdit>(w, caja)->isReadOnly()) << caja;
    EXPECT_EQ(w->vvTipoVta, 2);
    // Closing the picker without a choice leaves the agreement sale.
    WindowRegistry::instance().setModalRunner([](QWidget*) {});
    // This time the runner chooses nothing, so the agreement id goes back to 0 and the price box
    // can be typed in again.
    click(w, "Command6");
    EXPECT_EQ(w->vAcuerdoId, 0);
    EXPECT_FALSE(hijo<QLineEdit>(w, "TXTPRECIOU")->isReadOnly());
}

// A discount of 100 or more, typed into the lines grid's "Dto." cell, is refused at once in words
// as the entry row's box refuses it: the cell, the line and the totals keep their values (150 once
// showed totals of -19,34 until the save). A sound discount recomputes the line. A line the server
// still refuses is named by the save's message.
TEST_F(VentanasPresupuesto, ADiscountOfAHundredOrMoreIsRefusedAtOnceInTheGridAndTheRow)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
    cabecera(w, 50);
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("2"));
    ASSERT_EQ(w->presupuesto()->getProductosCount(), 1);
    // The discount is typed through the view and not set on the model, so the refusal is tested
    // along the way a clerk's entry takes.
    auto* grd = hijo<QTableView>(w, "grdProductos");
    Recordset& rs = *w->presupuesto()->rsProductos;
    const QModelIndex dto = grd->model()->index(0, rs.fieldIndex(QStringLiteral("Dto.")));
    const QString total = hijo<QLineEdit>(w, "txtTotalTotal")->text();
    EXPECT_EQ(total, QStringLiteral("242,00"));
    // One value beyond the limit and the limit itself: 100 is refused too, since a discount must
    // be below it.
    for (const char* typed : {"150", "100"}) {
        messages.shown.clear();
        ASSERT_TRUE(qvtest::typeIntoCell(grd, dto, QString::fromLatin1(typed)));
        QApplication::processEvents();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("El descuento debe ser menor que 100")}) << typed;
        EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("Dto.")))), Currency()) << typed;
        EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("TOTAL")))), Currency(242)) << typed;
        EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalTotal")->text(), total) << typed;
    }
    messages.shown.clear();
    ASSERT_TRUE(qvtest::typeIntoCell(grd, dto, QStringLiteral("10")));
    QApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty()) << textos().join(QLatin1Char('|')).toStdString();
    // 200 less 10 % is 180, and 21 % VAT adds 37,80, which gives the 217,80 expected in the
    // totals.
    EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("STotal Sin IVA.")))), Currency(180));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalTotal")->text(), QStringLiteral("217,80"));

    // The entry row's box refuses the same and keeps what it had.
    messages.shown.clear();
    qvtest::typeIntoBox(hijo<QLineEdit>(w, "TXTDTO"), QStringLiteral("150"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El descuento debe ser menor que 100")});
    EXPECT_EQ(hijo<QLineEdit>(w, "TXTDTO")->text(), QStringLiteral("0"));

    // A line left wrong by no window (written into the table itself): the save names it and why,
    // and stores nothing.
    rs.setAt(0, rs.fieldIndex(QStringLiteral("STotal Sin IVA.")), QVariant::fromValue(C2("180.01")));
    const int antes = ultimo();
    messages.shown.clear();
    click(w, "cmdGuardar");
    EXPECT_EQ(ultimo(), antes);
    ASSERT_EQ(messages.shown.size(), 1u) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos().at(0).startsWith(QStringLiteral("No se puede guardar el presupuesto: en el renglón 1 (")))
        << textos().at(0).toStdString();
    // The message gives the subtotal that the line's own figures lead to, 2 x 100 less 10 % =
    // 180,00, against the 180.01 forced into the table. A difference of one cent is enough for the
    // refusal.
    EXPECT_TRUE(textos().at(0).contains(QStringLiteral("subtotal 180,00"))) << textos().at(0).toStdString();
}

TEST_F(VentanasPresupuesto, AFailedSaveKeepsTheEntryAndPrintsNothing)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
    cabecera(w, 50);
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("1"));
    // The quote was entered with full rights and only the login changes, so the refusal comes from
    // the save and not from opening the window or adding the line.
    conectar(QStringLiteral("qvt_vp_nadie"));
    const int antes = ultimo();
    messages.shown.clear();
    // "Command1" saves and then prints. When the save fails the print must not follow, which the
    // empty abiertos shows.
    click(w, "Command1");
    EXPECT_EQ(ultimo(), antes);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No tiene permiso para realizar esta operación")});
    EXPECT_EQ(w->presupuesto()->getProductosCount(), 1);
    EXPECT_TRUE(hijo<QWidget>(w, "frmProductos")->isEnabled());
    conectar(QStringLiteral("qvt_vp_admin"));
    hijo<QAbstractButton>(w, "Option8")->setChecked(true);
    // The same entry is saved again without retyping it, now with the rights restored. "Option8"
    // selected the summarised print, hence the report name expected below.
    click(w, "Command1");
    EXPECT_GT(ultimo(), antes);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("qv::frmAppShowReportById:rptVentasPresupuestoVentaResumido.rpt")});
}

TEST_F(VentanasPresupuesto, AnEditDecidesTheStateAnew)
{
    const int id = guardado();
    // Writes the held state and its reason directly, so the edit starts from a quote that was
    // waiting for authorisation.
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 1, mavMotivoId = 5 WHERE prsPresupuestoId = ?"), {id});
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 2, id);
    ASSERT_EQ(w->presupuesto()->getProductosCount(), 1);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCodigo")->text(), QStringLiteral("50"));
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("1"));
    // A save in edit mode closes the window and may delete it, so its state is checked through a
    // QPointer and not through w.
    QPointer<QWidget> vivo(w);
    click(w, "cmdGuardar");
    EXPECT_TRUE(notas.isEmpty());
    EXPECT_FALSE(vivo && vivo->isVisible());
    // The edited quote has no discount that would hold it, so it goes to state 0 without asking
    // for a reason. The earlier hold is not carried over.
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonpresupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 2);
}

TEST_F(VentanasPresupuesto, DeleteAtOnceAndDiscardReportsTheServersAnswer)
{
    // The delete mode's button deletes at once in both windows (a "No" would stop a question).
    messages.answer = vbNo;
    for (const char* clase : {"frmVentasCargarPresupuesto", "frmVentasCargarPresupuestoMoneda"}) {
        // Each pass needs a quote of its own, because the pass before it deleted its one.
        const int id = guardado();
        frmVentasCargarPresupuesto* w = abrir(clase, 3, id);
        // Cleared after guardado(), whose save notice would otherwise stand before the deletion
        // message in the exact list.
        messages.shown.clear();
        QPointer<QWidget> vivo(w);
        click(w, "cmdEliminar");
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 0) << clase;
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Se ha eliminado el presupuesto")}) << clase;
        EXPECT_FALSE(vivo && vivo->isVisible()) << clase;
    }
    messages.answer = vbYes;

    const int otro = guardado();
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 5, otro);
    // Changes the quote behind the open window, as if someone else had dealt with it meanwhile.
    // The window cannot know it, so the outcome depends on what the server answers.
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 4, prsAnulada = 1 WHERE prsPresupuestoId = ?"), {otro});
    messages.shown.clear();
    click(w, "cmdDescartar");
    EXPECT_EQ(notas, QList<int>{13});
    // Only the last message is compared, since others may come before it. The reason was asked for
    // first (origin 13), and the window stays open because nothing was discarded.
    EXPECT_EQ(textos().last(), QStringLiteral("No se pudo descartar el presupuesto: ya fue transformado o descartado"));
    EXPECT_TRUE(w->isVisible());
}

// A product found by its code or by its barcode in a foreign-currency quote gives the line its
// own currency and its price in it, as one picked from the name list does (these two roads left
// the line in the currency chosen before, with a price in pesos).
TEST_F(VentanasPresupuesto, ForeignCurrencyCodeAndBarcodeTakeTheProductsCurrency)
{
    // The barcode exists only for this test and is set back to NULL at the end, as product 12 is
    // shared by the suite.
    exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = '7790000000012' WHERE prdProductoId = 12"));
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuestoMoneda", 1);
    cabecera(w, 50);
    auto* moneda = hijo<QComboBox>(w, "cboMoneda");
    const struct {
        const char* caja;
        const char* texto;
    } caminos[] = {{"txtCod", "AB12"}, {"txtBarCode", "7790000000012"}};
    for (const auto& k : caminos) {
        // Back to pesos before each way of finding the product; otherwise the currency left by the
        // first would let the second pass without doing anything.
        moneda->setCurrentIndex(moneda->findData(0)); // PESOS
        ASSERT_GE(moneda->currentIndex(), 0);
        tipear(w, k.caja, QString::fromLatin1(k.texto));
        EXPECT_EQ(w->ProductoId(), 12) << k.caja;
        EXPECT_EQ(moneda->currentData().toInt(), 1) << k.caja;
        // 1.000 pesos in the list at 250 pesos a dollar: 4 dollars.
        Currency precio;
        // Compares the parsed amount and not the text, so the number of decimals shown does not
        // matter.
        EXPECT_TRUE(parseAmount(hijo<QLineEdit>(w, "TXTPRECIOU")->text(), &precio)) << k.caja;
        EXPECT_EQ(precio, Currency(4)) << k.caja << " " << hijo<QLineEdit>(w, "TXTPRECIOU")->text().toStdString();
        hijo<QLineEdit>(w, "txtBarCode")->clear();
        hijo<QLineEdit>(w, "txtCod")->clear();
    }
    exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = NULL WHERE prdProductoId = 12"));
}

TEST_F(VentanasPresupuesto, ForeignCurrencyWindowHeaderGridAndCustomerFile)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuestoMoneda", 1);
    // The customer barcode box: a text naming no product clears the line entry; "Sin Cliente" hides it.
    auto* barra = hijo<QLineEdit>(w, "txtCliBarcode");
    EXPECT_FALSE(barra->isHidden());
    hijo<QLineEdit>(w, "txtCant")->setText(QStringLiteral("5"));
    hijo<QLineEdit>(w, "txtCod")->setText(QStringLiteral("ZZ1"));
    tipear(w, "txtCliBarcode", QStringLiteral("NOEXISTE"));
    // Leaving the box with an unknown text resets the line being entered: the quantity goes from 5
    // to 0 and the code is emptied.
    EXPECT_EQ(hijo<QLineEdit>(w, "txtCant")->text(), QStringLiteral("0"));
    EXPECT_TRUE(hijo<QLineEdit>(w, "txtCod")->text().isEmpty());
    hijo<QCheckBox>(w, "chkSinCliente")->click();
    EXPECT_TRUE(barra->isHidden());
    EXPECT_EQ(barra->text(), QStringLiteral("0"));
    hijo<QCheckBox>(w, "chkSinCliente")->click();
    EXPECT_FALSE(barra->isHidden());

    // A grid quantity is taken as typed under the product's rule (ZZ1 sold by the metre here);
    // none or less than none is refused.
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
    cabecera(w, 50);
    renglon(w, QStringLiteral("ZZ1"), QStringLiteral("2"));
    DocumentGridModel* m = w->presupuesto()->productosModel();
    const Recordset& t = *w->presupuesto()->rsProductos;
    const int cCant = t.fieldIndex(QStringLiteral("Cant."));
    // The decimal is accepted because prdBobina was set to 1 above: 2,5 x 100 = 250, and 302,50
    // with 21 % VAT.
    EXPECT_TRUE(m->setData(m->index(0, cCant), QStringLiteral("2,5")));
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("STotal Sin IVA.")))), Currency(250));
    const Recordset& mon = *w->presupuesto()->rsTotalMonedas;
    // This table has a row for each currency used in the lines. The only line here is in one
    // currency, so its single row equals the quote's subtotal.
    ASSERT_EQ(mon.RecordCount(), 1);
    EXPECT_EQ(Currency::fromVariant(mon.at(0, mon.fieldIndex(QStringLiteral("Sub Total")))), Currency(250));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtTotalTotal")->text(), QStringLiteral("302,50"));
    // A refused quantity must leave the cell and the currency sums as they were, which the next
    // check confirms with the same 250.
    for (const char* malo : {"0", "-1"}) EXPECT_FALSE(m->setData(m->index(0, cCant), QLatin1String(malo))) << malo;
    EXPECT_EQ(Currency::fromVariant(mon.at(0, mon.fieldIndex(QStringLiteral("Sub Total")))), Currency(250));
    click(w, "cmdGuardar");
    const int id = ultimo();
    EXPECT_EQ(scalar(QStringLiteral("SELECT rpsCantidad FROM vel_renglonpresupuesto WHERE prsPresupuestoId = ?"), {id}).toDouble(), 2.5);
    // Returns product 1 to whole units, which other tests of the suite use.
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));

    // A quote opened for editing reaches the customer's file from the lines frame.
    w = abrir("frmVentasCargarPresupuestoMoneda", 2, id);
    // The first window is still kept in m_abiertas, so reusing w does not keep TearDown from
    // closing it.
    ASSERT_FALSE(hijo<QWidget>(w, "cmdVerCliente")->isHidden());
    click(w, "cmdVerCliente");
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("qv::frmAppShowReportById:rptClientesFicha.rpt")});
}

// A foreign-currency quote's totals are each currency's sums in pesos at the official rate, each
// rounded once: a rate changed while the quote was being entered is read again by the save, which
// shows and stores the totals at it (the server converts at the rate of now).
TEST_F(VentanasPresupuesto, ForeignCurrencyTotalsAreStoredAtTheRateOfTheSave)
{
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuestoMoneda", 1);
    cabecera(w, 50);
    // The dollar product: 1.000 pesos in the list at 250 a dollar, 4 dollars a unit.
    renglon(w, QStringLiteral("AB12"), QStringLiteral("3"));
    const Recordset& mon = *w->presupuesto()->rsTotalMonedas;
    ASSERT_EQ(mon.RecordCount(), 1);
    ASSERT_EQ(mon.at(0, mon.fieldIndex(QStringLiteral("MonId"))).toInt(), 1);
    // Copied as values before the save, because a successful save empties the window's tables. The
    // amounts are in the quote's own currency, so the new rate does not alter them.
    const Currency sub = Currency::fromVariant(mon.at(0, mon.fieldIndex(QStringLiteral("Sub Total"))));
    const Currency total = Currency::fromVariant(mon.at(0, mon.fieldIndex(QStringLiteral("TOTAL"))));
    ASSERT_GT(sub, Currency());
    // Only the official rate changes; monCotiza stays at 250, so the stored totals show which of
    // the two is used. Three units at 4 are 12: at 250 that is 3000 pesos, at the new rate
    // 3148.0284 before rounding.
    exec(QStringLiteral("UPDATE vel_monedas SET monCotizaOficial = 262.3357 WHERE monMonedasId = 1"));
    messages.shown.clear();
    click(w, "cmdGuardar");
    // Restored right after the save and before the checks, since other tests count on 250.
    exec(QStringLiteral("UPDATE vel_monedas SET monCotizaOficial = 250 WHERE monMonedasId = 1"));
    const int id = ultimo();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Se guardó el presupuesto número %1").arg(id)});
    const Currency tasa = C2("262.3357");
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prsSubTotal FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id})),
              importeEnPesos(sub, tasa));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT prsTotal FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id})),
              importeEnPesos(total, tasa));
}

// The conversion takes two steps when a line has no product: the first press asks for the
// products, and only the second button creates the order.
TEST_F(VentanasPresupuesto, ConversionMapsLinesWithoutProductThenStoresAndPrintsTheOrder)
{
    // With true, the quote also gets the line "FLETE", which has no product and must be given one
    // before it can go into an order.
    const int id = guardado(true);
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 7, id);
    ASSERT_NE(w, nullptr);
    // The branch offered at first is the one conectar() gave the session.
    EXPECT_EQ(hijo<QComboBox>(w, "cboSucursal")->currentData().toInt(), 1);
    messages.answer = vbYes;
    click(w, "cmdTransformar");
    ASSERT_FALSE(hijo<QWidget>(w, "frmCompletar")->isHidden());
    EXPECT_EQ(w->presupuesto()->rsRengSinProd->RecordCount(), 1);
    // The first press must store nothing: an order may not exist while a line still lacks its
    // product.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa WHERE prsPresupuestoId = ?"), {id}).toInt(), 0);
    // The table has to stand on the line to complete, because addRenglonSinProducto() is given
    // only a product code and not a line.
    w->presupuesto()->rsRengSinProd->Move(0);
    w->presupuesto()->addRenglonSinProducto(QStringLiteral("ZZ1"));
    messages.shown.clear();
    QPointer<QWidget> vivo(w);
    click(w, "Command7");
    // (The report window itself then finds no report folder in this test.)
    EXPECT_EQ(textos().mid(0, 2), (QStringList{QStringLiteral("Desea convertir este presupuesto en una nota de venta?"),
                                     QStringLiteral("Presupuesto transformado correctamente")}))
        << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa WHERE prsPresupuestoId = ?"), {id}).toInt(), 1);
    // State 5 marks the quote as converted; it is stored along with the single order that refers
    // to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 5);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("qv::frmAppShowReportById:rptVentasOrdenDeVenta.rpt")});
    EXPECT_FALSE(vivo && vivo->isVisible());
}

TEST_F(VentanasPresupuesto, SearchWindowActsOnTheChosenQuote)
{
    struct Caso {
        bool moneda, vendedor, resumido, usd;
        const char* reporte;
    } casos[] = {
        {true, true, false, false, "rptVentasPresupuestoVentaDetalladoMoneda.rpt"},
        {false, true, false, false, "rptVentasPresupuestoVenta.rpt"},
        {false, false, true, false, "rptVentasPresupuestoVentaResumido.rpt"},
        {false, false, false, true, "rptVentasPresupuestoVentaDetalladoDolar.rpt"},
        {false, false, false, false, "rptVentasPresupuestoVentaDetallado.rpt"},
    };
    // The order of the choices matters: the first case has both moneda and vendedor set and takes
    // the currency report, so the currency goes before the salesman. With no flag set, the
    // detailed report is used.
    for (const Caso& c : casos)
        EXPECT_EQ(frmVentasBuscarPresupuesto::reporteImpresion(c.moneda, c.vendedor, c.resumido, c.usd), QLatin1String(c.reporte));

    const int id = guardado();
    QPointer<QWidget> b = WindowRegistry::instance().open(QStringLiteral("frmVentasBuscarPresupuesto"), false, {{"vAccion", 2}},
                                                         WindowRegistry::Show::Modeless);
    ASSERT_TRUE(b);
    m_abiertas << b;
    QStringList visibles;
    for (const char* n : {"cmdEditar", "cmdEliminar", "cmdImprimir", "cmdAnular", "cmdImport", "fraImprimir", "frmImportar"})
        if (!hijo<QWidget>(b, n)->isHidden()) visibles << QLatin1String(n);
    EXPECT_EQ(visibles, QStringList{QStringLiteral("cmdEditar")});
    EXPECT_EQ(hijo<QTreeWidget>(b, "ListView1")->topLevelItemCount(), 0); // nothing searched at opening
    // Every caption of the result list shows whole ("Fecha Creación" was cut).
    {
        auto* lv = hijo<QTreeWidget>(b, "ListView1");
        const QHeaderView* h = lv->header();
        // The header's margin counts on both sides of the caption, so it is added twice to the
        // text's width.
        const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int col = 0; col < lv->columnCount(); ++col) {
            const QString caption = lv->headerItem()->text(col);
            EXPECT_LE(QFontMetrics(h->font()).horizontalAdvance(caption) + margen, lv->columnWidth(col)) << caption.toStdString();
        }
    }
    // Entering the customer list chooses its first customer; entering a customer box selects its text.
    QLineEdit* nombre = hijo<QLineEdit>(b, "txtCliente");
    nombre->clear();
    // Typed key by key, because setText() does not emit textEdited and a list filled on typing
    // would stay empty.
    QTest::keyClicks(nombre, QStringLiteral("FERRETERIA"));
    auto* clientes = hijo<QListWidget>(b, "cboCliente");
    ASSERT_GT(clientes->count(), 0);
    QFocusEvent entra(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(clientes, &entra);
    const int primero = clientes->item(0)->data(Qt::UserRole).toInt();
    EXPECT_EQ(b->property("ClienteID").toInt(), primero);
    EXPECT_EQ(hijo<QLineEdit>(b, "txtCodigo")->text(), QString::number(primero));
    QLineEdit* codigo = hijo<QLineEdit>(b, "txtCodigo");
    codigo->setText(QStringLiteral("123"));
    codigo->deselect();
    QFocusEvent clic(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(codigo, &clic);
    // The selection is checked only after queued events have run, so it may also be made through
    // the event loop.
    QApplication::processEvents();
    EXPECT_EQ(codigo->selectedText(), QStringLiteral("123"));
    b->setProperty("ClienteID", 0);  // every customer's quotes again
    click(b, "cmbBuscar");
    ASSERT_GT(hijo<QTreeWidget>(b, "ListView1")->topLevelItemCount(), 0);
    // The quote just stored has the highest id, so finding it in the first row also shows that the
    // newest come first.
    EXPECT_EQ(hijo<QTreeWidget>(b, "ListView1")->topLevelItem(0)->text(0), QString::number(id));
    click(b, "cmdEditar");
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("qv::frmVentasCargarPresupuesto:")});
    // A double click on the quote does the same.
    abiertos.clear();
    auto* lista = hijo<QTreeWidget>(b, "ListView1");
    // Made current before the signal is emitted, as a real double click would do, because the
    // signal alone does not move the selection.
    lista->setCurrentItem(lista->topLevelItem(0));
    emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("qv::frmVentasCargarPresupuesto:")});
    b->close();

    // As the import picker: the choice and the three boxes go back to the opener.
    frmVentasCargarPresupuesto* w = abrir("frmVentasCargarPresupuesto", 1);
    cabecera(w, 50);
    // The runner plays the whole dialogue of the picker: it prepares the form, ticks a box,
    // searches and takes the choice. Its return stands for the window closing, and the opener then
    // imports the quote.
    WindowRegistry::instance().setModalRunner([&](QWidget* p) {
        auto* s = qobject_cast<frmVentasBuscarPresupuesto*>(p);
        ASSERT_NE(s, nullptr);
        s->initForm();
        EXPECT_FALSE(hijo<QWidget>(s, "frmImportar")->isHidden());
        hijo<QCheckBox>(s, "Check4")->setChecked(true);
        s->buscar();
        s->btnAccion();
    });
    click(w, "Command3");
    // The quote stored above brings its one line along, at the list price of 100.
    EXPECT_EQ(w->presupuesto()->getProductosCount(), 1);
    EXPECT_EQ(Currency::fromVariant(w->presupuesto()->rsProductos->at(0, w->presupuesto()->rsProductos->fieldIndex(QStringLiteral("PU")))),
              Currency(100));
}

// "Transformar en Pedido" lists a held or rejected quote with its state, and picking it says why it
// does not become an order instead of opening the conversion; once authorised it converts.
TEST_F(VentanasPresupuesto, AHeldQuoteIsListedForConversionAndSaysWhyItWaits)
{
    const int id = guardado();
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 1 WHERE prsPresupuestoId = ?"), {id});
    QPointer<QWidget> b = WindowRegistry::instance().open(QStringLiteral("frmVentasBuscarPresupuesto"), false, {{"vAccion", 7}},
                                                         WindowRegistry::Show::Modeless);
    ASSERT_TRUE(b);
    m_abiertas << b;
    b->setProperty("ClienteID", 0);
    auto* lista = hijo<QTreeWidget>(b, "ListView1");
    struct Caso { int estado; const char* mostrado; const char* dicho; };
    const Caso casos[] = {
        {1, "PENDIENTE DE AUTORIZACIÓN",
         "El presupuesto %1 está pendiente de autorización: un supervisor debe autorizarlo antes de transformarlo en pedido"},
        {3, "RECHAZADO", "El presupuesto %1 fue rechazado por el supervisor: no se puede transformar en pedido"},
    };
    for (const Caso& c : casos) {
        // The state is changed in the database and searched again, because the list shows what the
        // last search read.
        exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = ? WHERE prsPresupuestoId = ?"), {c.estado, id});
        click(b, "cmbBuscar");
        ASSERT_GT(lista->topLevelItemCount(), 0);
        ASSERT_EQ(lista->topLevelItem(0)->text(0), QString::number(id));
        // Column 6 holds the state as text, so the user can see in the list why the quote will not
        // convert.
        EXPECT_EQ(lista->topLevelItem(0)->text(6), QString::fromUtf8(c.mostrado));
        lista->setCurrentItem(lista->topLevelItem(0));
        messages.shown.clear();
        abiertos.clear();
        emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
        EXPECT_TRUE(abiertos.isEmpty()) << abiertos.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.dicho).arg(id)});
        // The refusal only informs: the quote keeps its state and can still be converted once
        // authorised.
        EXPECT_EQ(scalar(QStringLiteral("SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), c.estado);
    }
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 2 WHERE prsPresupuestoId = ?"), {id});
    click(b, "cmbBuscar");
    lista->setCurrentItem(lista->topLevelItem(0));
    messages.shown.clear();
    abiertos.clear();
    // Goes through the button this time, whereas the refusals used the double click, so both ways
    // into the conversion are covered.
    click(b, "cmdImport");
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("qv::frmVentasCargarPresupuesto:")});
    EXPECT_TRUE(messages.shown.empty());
}

// Leaving the empty code box, or a 0, keeps the search on every customer; a code that finds no
// customer stays as typed and "Buscar" says so instead of listing every customer's quotes.
TEST_F(VentanasPresupuesto, LeavingTheEmptyCodeBoxKeepsTheSearchOnEveryCustomer)
{
    const int deSur = guardado();
    const int deOtro = guardado();
    ASSERT_GT(deOtro, deSur);
    // Moves the second quote to customer 1, so the pair tells a search for customer 50 from one
    // for every customer.
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsCliente = 1 WHERE prsPresupuestoId = ?"), {deOtro});
    QPointer<QWidget> b = WindowRegistry::instance().open(QStringLiteral("frmVentasBuscarPresupuesto"), false, {{"vAccion", 2}},
                                                         WindowRegistry::Show::Modeless);
    ASSERT_TRUE(b);
    m_abiertas << b;
    hijo<QRadioButton>(b, "Option6")->click();
    // The range from deSur to deOtro keeps out quotes left by earlier tests, so the result lists
    // can be compared exactly.
    hijo<QLineEdit>(b, "txtNroDesde")->setText(QString::number(deSur));
    hijo<QLineEdit>(b, "txtNroHasta")->setText(QString::number(deOtro));
    // With customer 50 the search must give only deSur; without a customer it must give both. The
    // function passed in reads a quote's id from the first column of its row.
    qvtest::expectCustomerCodeFilter({b, qvtest::leaveByFocus, [](QTreeWidgetItem* it) { return it->text(0).toInt(); }, &messages},
                                     50, {deSur}, {deSur, deOtro});
}

} // namespace

#include "dbtest_ventanas.moc"
