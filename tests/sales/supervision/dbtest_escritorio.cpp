// The authorisation desk against the server: the log line and the profitability verdict of a held
// invoice, the decision shown as the server answered it (no right, decided, decided already), and
// the line-cost step of a held order or quote before the question.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "reports/frmAppObservacion.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/orders/OrdersWindows.h"
#include "sales/supervision/frmVentasAutorizar.h"
#include "sales/supervision/frmVentasCargarFacturaAutorizar.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// The tests seed their rows through this connection and not through the login under test. The
// rejection test even creates its invoice before its first connectAs.
Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

// The suite shares one reset database, one product and one customer, while each test adds the
// documents it works on and finds them again by their ids. Rows from earlier tests stay in place,
// so a new test must look for its own id and not count everything the customer has.
class Escritorio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        // The two logins differ in their group alone, and that decides the outcome further down:
        // the first is refused a decision, the second may take it.
        TestDb::createLogin(QStringLiteral("qvt_esc_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        TestDb::createLogin(QStringLiteral("qvt_esc_super"), QStringLiteral("clave"), {QStringLiteral("Supervisor de Ventas")});
        // The product id is fixed so that the document lines in the tests can name 95501 without
        // looking it up.
        adm().query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre) VALUES (95501, 'ESC', 1, 'Cable')"));
        adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId) VALUES ('Escritorio SA', 1, 2)"));
        // The insert leaves the customer's id to the server, so it is read back by name for the
        // documents the tests create.
        cliente = scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = 'Escritorio SA'")).toInt();
    }
    void SetUp() override
    {
        // A request for a note is answered on the spot with "revisado". The rejection test finds
        // this text again in the invoice's log.
        reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{true, QStringLiteral("revisado")}; });
        // Yes lets a click on the desk's buttons run on to the server. The line-cost tests install
        // their own responder, which answers No to the question.
        messages.answer = vbYes;
    }
    void TearDown() override
    {
        reports::setNoteResponder({});
        // The runners installed by the tests write to local variables of the test body through
        // references, so none may stay in place once that body has returned.
        WindowRegistry::instance().setModalRunner({});
    }
    // Returns an invoice in state 1, the held state, without lines, so a test that needs a
    // shortfall has to add one. The id is read as the highest in the table, which holds as long as
    // nothing else inserts invoices in between.
    static int facturaRetenida()
    {
        adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                                   "fvsFacturaVentaEstadoId) VALUES (?, '2026-03-01', 1, 1, 121, 1)"),
                    {cliente});
        return scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    }
    // Static because SetUpTestSuite fills it before the first fixture object exists.
    static inline int cliente = 0;
    // Each test has its own fixture object and with it its own recorder.
    qvtest::MessageRecorder messages;
};

// The log line and the verdict are each read twice on the same invoice, before and after the rows
// they depend on are added.
TEST_F(Escritorio, TheInvoiceLogLineAndProfitabilityVerdict)
{
    TestDb::connectAs(QStringLiteral("qvt_esc_super"), QStringLiteral("clave"));
    const int fv = facturaRetenida();
    clsAppVentasFactura f;
    // QString() compares equal to an empty string, so an invoice without log rows must simply give
    // no text.
    EXPECT_EQ(f.getLogsAutorizar(fv), QString());
    adm().query(QStringLiteral("INSERT INTO vel_facturaventalogautoriza (fvtFacturaVentaId, fvlUsuario, fvlFecha, fvlDesc) VALUES "
                               "(?, 'ana', '2026-03-01 10:00:00', 'sin margen'), (?, 'juan', '2026-03-02 10:00:00', 'otra')"),
                {fv, fv});
    // Two rows were stored but one line comes back: ana's, which is both the earlier by date and
    // the first inserted. The text joins date, user and reason with " - ", turns 2026-03-01 into
    // 01/03/2026 and ends in a carriage return.
    EXPECT_EQ(f.getLogsAutorizar(fv), QStringLiteral("01/03/2026 10:00:00 - ana - sin margen\r"));
    // With no lines there is nothing to fall short, so the verdict is false.
    EXPECT_FALSE(f.getRentSuperadaByFvId(fv));
    // 100 of cost at 20 % wanted is 120: a subtotal of 110 falls short.
    adm().query(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvSubTotal, "
                               "rfvPrecioCosto, rfvRentDeseada) VALUES (?, 95501, 1, 110, 100, 20)"),
                {fv});
    EXPECT_TRUE(f.getRentSuperadaByFvId(fv));
}

// One invoice passes through three attempts whose order matters: the refused one must leave it in
// state 1, the rejection takes it to 3, and the last attempt needs it already decided.
TEST_F(Escritorio, TheDeskShowsWhatTheServerAnsweredAndStoresAnInvoiceRejection)
{
    const int fv = facturaRetenida();
    // Runs one decision from login to closed window and returns the texts it showed. The list of
    // messages is emptied before the desk is built, so a text from an earlier attempt cannot
    // satisfy a later check, and the texts are copied before close().
    auto decidir = [&](const char* login, const char* boton) {
        TestDb::connectAs(QString::fromLatin1(login), QStringLiteral("clave"));
        messages.shown.clear();
        auto* w = new frmVentasAutorizar;
        // The kind and the id of the document are set before show(), an order kept wherever a desk
        // is opened in these tests.
        w->vDoc = QStringLiteral("FV");
        w->vDocumentoID = fv;
        w->show();
        w->findChild<QPushButton*>(QString::fromLatin1(boton))->click();
        QStringList textos;
        for (const auto& m : messages.shown) textos << m.text;
        w->close();
        return textos;
    };
    // This login is still asked the question. The refusal comes as a further message after a Yes,
    // and the state read below shows that nothing was stored.
    QStringList t = decidir("qvt_esc_vend", "cmdRechazar");
    EXPECT_TRUE(t.contains(QStringLiteral("Desea rechazar la factura?")));
    EXPECT_TRUE(t.contains(QStringLiteral("No tiene permiso para autorizar o rechazar documentos retenidos")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fv}).toInt(), 1);

    t = decidir("qvt_esc_super", "cmdRechazar");
    EXPECT_TRUE(t.contains(QStringLiteral("Factura RECHAZADA")));
    // State 3 is a rejected invoice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fv}).toInt(), 3);
    // The newest log row is taken by its id. Its text is the prefix "RECHAZADA: " followed by the
    // note from the responder in SetUp.
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvlDesc FROM vel_facturaventalogautoriza WHERE fvtFacturaVentaId = ? "
                                    "ORDER BY fvlFacturaventalogautorizaId DESC LIMIT 1"),
                     {fv})
                  .toString(),
              QStringLiteral("RECHAZADA: revisado"));

    // The other button under the login that has the right: the refusal now comes from the
    // invoice's state, 3, and its text covers both earlier outcomes.
    t = decidir("qvt_esc_super", "cmdAutorizar");
    EXPECT_TRUE(t.contains(QStringLiteral("El documento ya fue autorizado o rechazado")));
}

// The line added here costs 100 with 20 % wanted, so it should bring 120 and brings 110. That
// shortfall of 10 is what puts the line-cost window ahead of the question.
TEST_F(Escritorio, AHeldInvoiceShortOfProfitabilityOffersItsLineCostsAsType1)
{
    TestDb::connectAs(QStringLiteral("qvt_esc_super"), QStringLiteral("clave"));
    const int fv = facturaRetenida();
    adm().query(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvSubTotal, "
                               "rfvPrecioCosto, rfvRentDeseada) VALUES (?, 95501, 1, 110, 100, 20)"),
                {fv});
    // This has to precede the click, since the desk reaches the line-cost window through the
    // registry.
    registerOrdersWindows();
    QStringList pasos;
    int tipo = 0;
    // Takes the place of running the modal window: it notes the window's name and type and returns
    // at once, so the click does not wait for a user.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        pasos << w->objectName();
        tipo = w->property("vTipoDoc").toInt();
        // With this property false the desk goes on to its question, as the second step below
        // shows.
        w->setProperty("vBoolActualizar", false);
    });
    // Questions are recognised by their opening word "Desea" and get No; other messages get OK.
    // Both hooks append to the same list, so it holds windows and messages in the order they came.
    setMessageResponder([&](const MessageRequest& r) {
        pasos << r.text;
        return r.text.startsWith(QStringLiteral("Desea")) ? int(vbNo) : int(vbOK);
    });
    auto* w = new frmVentasAutorizar;
    w->vDoc = QStringLiteral("FV");
    w->vDocumentoID = fv;
    w->show();
    // Drops whatever was noted while the desk opened, leaving only the steps the click causes.
    pasos.clear();
    w->findChild<QPushButton*>(QStringLiteral("cmdAutorizar"))->click();
    // Exactly two steps: after the No, no further message follows. Being an ASSERT, it also keeps
    // at() below from reading past the end of a shorter list.
    ASSERT_EQ(pasos.size(), 2);
    EXPECT_EQ(pasos.at(0), QStringLiteral("frmVentasModificarRentabilidad"));
    // An invoice's lines go to the window as type 1, a quote's as type 12.
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(pasos.at(1), QStringLiteral("Desea autorizar la factura?"));
    w->close();
}

TEST_F(Escritorio, AHeldOrderShortOfProfitabilityOffersItsLineCostsBeforeTheQuestion)
{
    TestDb::connectAs(QStringLiteral("qvt_esc_super"), QStringLiteral("clave"));
    // The held state of an order is 2, while invoices and quotes are held in state 1.
    adm().query(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvEstadoId, odvSucCrea) VALUES (?, CURDATE(), 2, 1)"),
                {cliente});
    const int nv = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    // The same figures as for the invoice, in the order's columns: 100 plus 20 % is 120, and the
    // subtotal is 110.
    adm().query(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovCosto, rovSubTotal, "
                               "rovRentDeseada) VALUES (?, 95501, 1, 100, 110, 20)"),
                {nv});
    registerOrdersWindows(); // the line-cost window, by class name
    QStringList pasos;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        pasos << w->objectName();
        w->setProperty("vBoolActualizar", false);
    });
    setMessageResponder([&](const MessageRequest& r) {
        pasos << r.text;
        return r.text.startsWith(QStringLiteral("Desea")) ? int(vbNo) : int(vbOK);
    });
    auto* w = new frmVentasAutorizar;
    w->vDoc = QStringLiteral("NV");
    w->vDocumentoID = nv;
    w->show();
    pasos.clear();
    w->findChild<QPushButton*>(QStringLiteral("cmdAutorizar"))->click();
    ASSERT_EQ(pasos.size(), 2);
    EXPECT_EQ(pasos.at(0), QStringLiteral("frmVentasModificarRentabilidad"));
    EXPECT_EQ(pasos.at(1), QStringLiteral("Desea autorizar la nota de venta?"));
    // "No": nothing stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {nv}).toInt(), 2);
    w->close();
}

// Besides the order of the steps, this checks what the line-cost window is handed: the type that
// tells a quote from an invoice, and the quote's own id.
TEST_F(Escritorio, AHeldQuoteShortOfProfitabilityOffersItsLineCostsAsType12)
{
    TestDb::connectAs(QStringLiteral("qvt_esc_super"), QStringLiteral("clave"));
    adm().query(QStringLiteral("INSERT INTO vel_presupuesto (prsCliente, prsFecha, sucSucursalId, prsEstadoId) VALUES (?, CURDATE(), 1, 1)"),
                {cliente});
    const int pv = scalar(QStringLiteral("SELECT MAX(prsPresupuestoId) FROM vel_presupuesto")).toInt();
    // The quote's line repeats the shortfall with its own column names: cost 100 at 20 % asks for
    // 120 against 110.
    adm().query(QStringLiteral("INSERT INTO vel_renglonpresupuesto (prsPresupuestoId, rpsNroReng, rpsProductoId, rpsCantidad, "
                               "rpsSTotalSinIVA, rpsCosto, rpsRentDeseada) VALUES (?, 1, 95501, 1, 110, 100, 20)"),
                {pv});
    registerOrdersWindows();
    QStringList pasos;
    int tipo = 0;
    int doc = 0;
    // The properties are copied out inside the runner, as the test keeps no pointer to the window
    // once the click has returned.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        pasos << w->objectName();
        tipo = w->property("vTipoDoc").toInt();
        doc = w->property("vDocId").toInt();
        w->setProperty("vBoolActualizar", false);
    });
    setMessageResponder([&](const MessageRequest& r) {
        pasos << r.text;
        return r.text.startsWith(QStringLiteral("Desea")) ? int(vbNo) : int(vbOK);
    });
    auto* w = new frmVentasAutorizar;
    w->vDoc = QStringLiteral("PV");
    w->vDocumentoID = pv;
    w->show();
    pasos.clear();
    w->findChild<QPushButton*>(QStringLiteral("cmdAutorizar"))->click();
    ASSERT_EQ(pasos.size(), 2);
    EXPECT_EQ(pasos.at(0), QStringLiteral("frmVentasModificarRentabilidad"));
    EXPECT_EQ(tipo, 12);
    EXPECT_EQ(doc, pv);
    EXPECT_EQ(pasos.at(1), QStringLiteral("Desea autorizar el presupuesto?"));
    // The No leaves the quote held in state 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {pv}).toInt(), 1);
    w->close();
}

// The desk and the held-invoice view hold their frames under their names and captions, one per
// tab of "tbFicha": choosing a tab shows its frame and hides the others; the desk's account frame
// lists the customer's account.
TEST_F(Escritorio, EachTabShowsItsNamedFrameAndHidesTheOthers)
{
    TestDb::connectAs(QStringLiteral("qvt_esc_super"), QStringLiteral("clave"));
    const int fv = facturaRetenida();
    // Takes pairs of frame name and caption and works for both windows. An ASSERT inside a lambda
    // leaves the lambda alone, so after a failure here the test itself carries on.
    auto revisar = [](QWidget* w, const std::vector<std::pair<const char*, const char*>>& marcos) {
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tbFicha"));
        ASSERT_NE(tabs, nullptr);
        for (const auto& [nombre, titulo] : marcos) {
            auto* marco = w->findChild<QGroupBox*>(QString::fromLatin1(nombre));
            ASSERT_NE(marco, nullptr) << nombre;
            EXPECT_EQ(marco->title(), QString::fromUtf8(titulo)) << nombre;
            // The page is found by ancestry, so a frame may lie at any depth inside it. If no page
            // contains the frame the value stays at -1 and the ASSERT below names it.
            int pagina = -1;
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(marco)) pagina = i;
            ASSERT_GE(pagina, 0) << nombre << " lies on no tab";
            tabs->setCurrentIndex(pagina);
            // Every frame is checked for every tab chosen, nine checks for three frames and
            // sixteen for four. isVisible() also needs the parents to be visible, so the window
            // must be shown before this runs.
            for (const auto& [otro, t] : marcos)
                EXPECT_EQ(w->findChild<QGroupBox*>(QString::fromLatin1(otro))->isVisible(), QLatin1String(otro) == QLatin1String(nombre))
                    << "tab of " << nombre << ", frame " << otro;
        }
    };
    auto* desk = new frmVentasAutorizar;
    desk->vDoc = QStringLiteral("FV");
    desk->vDocumentoID = fv;
    desk->show();
    revisar(desk, {{"frmCtaCte", "Cuenta Corriente"}, {"frmMovimiento", "Movimiento"},
                   {"frmOtrasAutorizaciones", "Otras Autorizaciones"}});
    auto* cuenta = desk->findChild<QTreeWidget*>(QStringLiteral("lvCtaCte"));
    ASSERT_NE(cuenta, nullptr);
    // Searching again from inside the frame must give the same tree, which proves that the list
    // lies in that frame and not just somewhere in the desk.
    EXPECT_EQ(desk->findChild<QGroupBox*>(QStringLiteral("frmCtaCte"))->findChild<QTreeWidget*>(QStringLiteral("lvCtaCte")), cuenta);
    EXPECT_GT(cuenta->topLevelItemCount(), 0);
    desk->close();

    // This window lives on the stack and is destroyed at the end of the test, while the desk is
    // created with new and only closed here.
    frmVentasCargarFacturaAutorizar retenidas;
    retenidas.ClienteID = cliente;
    retenidas.show();
    revisar(&retenidas, {{"frmCuentaCorriente", "Cuenta Corriente de Cliente"}, {"frmMovimientoCuenta", "Movimiento de cuenta"},
                         {"frmOtrasAutorizaciones", "Otras Autorizaciones"}, {"frmLogs", "Registros de comportamiento"}});
    retenidas.close();
}

// A held invoice's log shows its reason whole: the user and the date as wide as they are, the
// reason wrapped over the lines it needs (and as the row's tip), never clipped.
TEST_F(Escritorio, AHeldInvoicesReasonShowsWhole)
{
    TestDb::connectAs(QStringLiteral("qvt_esc_super"), QStringLiteral("clave"));
    const int fv = facturaRetenida();
    // facturaRetenida does not fill these two columns. They are set before the window opens
    // because this test looks the invoice up among its rows.
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtAutorizar = 1, mavMotivoId = 1 WHERE fvtFacturaVentaId = ?"), {fv});
    const QString motivo = QStringLiteral("El cliente retira hoy y paga el saldo con cheque de terceros a treinta dias; el "
                                          "vendedor responde por la cobranza y pide que se autorice antes del mediodia");
    adm().query(QStringLiteral("INSERT INTO vel_facturaventalogautoriza (fvtFacturaVentaId, fvlUsuario, fvlFecha, fvlDesc) VALUES "
                               "(?, 'ana', '2026-03-01 10:00:00', ?)"),
                {fv, motivo});
    frmVentasCargarFacturaAutorizar retenidas;
    retenidas.ClienteID = cliente;
    retenidas.show();
    // Lets pending layout and paint events run, since positions and widths are read below.
    QApplication::processEvents();
    auto* facturas = retenidas.findChild<QTreeWidget*>(QStringLiteral("lvFacturas"));
    auto* log = retenidas.findChild<QTreeWidget*>(QStringLiteral("lvMensajes"));
    QTreeWidgetItem* fila = nullptr;
    // The key stored in the row holds the invoice id between hyphens. Searching with both hyphens
    // keeps invoice 12 from matching 112 or 120, which matters because earlier tests left invoices
    // for the same customer.
    for (int i = 0; i < facturas->topLevelItemCount(); ++i)
        if (facturas->topLevelItem(i)->data(0, Qt::UserRole).toString().contains(QStringLiteral("-%1-").arg(fv)))
            fila = facturas->topLevelItem(i);
    ASSERT_NE(fila, nullptr);
    // The row must be inside the viewport, or the centre of its rectangle would be a point the
    // click cannot hit.
    facturas->scrollToItem(fila);
    // The click goes to the viewport because visualItemRect gives viewport coordinates.
    QTest::mouseClick(facturas->viewport(), Qt::LeftButton, {}, facturas->visualItemRect(fila).center());
    QApplication::processEvents();
    // Other invoices have log rows too, so a single row shows that the log belongs to the invoice
    // clicked.
    ASSERT_EQ(log->topLevelItemCount(), 1);
    QTreeWidgetItem* it = log->topLevelItem(0);
    EXPECT_EQ(it->text(2), motivo);
    EXPECT_EQ(it->toolTip(2), motivo);
    const QFontMetrics fm(log->font());
    for (int c : {0, 1}) EXPECT_LE(fm.horizontalAdvance(it->text(c)), log->columnWidth(c)) << it->text(c).toStdString();
    // The width left for the text: the column less the focus margin on both sides and 4 pixels
    // more. A column of 300 with a margin of 2 leaves 292.
    const int ancho = log->columnWidth(2) - 2 * log->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, log) - 4;
    // The reason is measured with word wrap in that width. The height of 100000 is only a bound
    // too large to limit the result.
    const int alto = fm.boundingRect(QRect(0, 0, ancho, 100000), Qt::TextWordWrap, motivo).height();
    // Guards the next check: if the reason fitted on one line, an ordinary row would pass without
    // any wrapping.
    EXPECT_GT(alto, fm.height()) << "the reason takes more than one line";
    EXPECT_GE(log->visualItemRect(it).height(), alto) << "the reason wraps over its lines";
    // The account movement's "Fecha Desde" shows its whole date.
    auto* desde = retenidas.findChild<QLineEdit*>(QStringLiteral("txtFecDesde"));
    desde->setText(QStringLiteral("01/12/2026"));
    // The tab is brought forward and events are run before the box is measured, as a page not yet
    // shown may not have its final layout.
    retenidas.findChild<QTabWidget*>(QStringLiteral("tbFicha"))->setCurrentWidget(retenidas.findChild<QWidget*>(QStringLiteral("tabMO")));
    QApplication::processEvents();
    // The date must fit with 6 pixels to spare beyond the width of its text.
    EXPECT_LE(desde->fontMetrics().horizontalAdvance(desde->text()) + 6, desde->width()) << desde->width();
    retenidas.close();
}

} // namespace
