// The order windows driven offscreen against the server: the search by mode (annul, print with
// the report per "Solo pendiente", a refused modify), and the list of held orders with its
// authorisation, confirmed only when the server agreed.
#include "CustomerCodeSearch.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "ReportCheck.h"
#include "reports/ReportViewer.h"
#include "reports/frmAppObservacion.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "core/WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

int nuevaOrden(int estado = 0)
{
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    o.addProducto(1, QStringLiteral("ZZ1"), Currency(10), {}, {}, {}, Currency(10), Currency(12), {}, 1, Currency(10),
                  Currency(12), 0, 0, 0, 1, 1, 1, Currency(5), Currency(10), 0, QString(), {});
    return o.addNotaPedido(2, 1, QDate::currentDate(), {}, {}, 2, QString(), 1, estado, QString(), 0, 1, 0, 0, 0);
}

template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class VentanasPedido : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_npw_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        registerAllWindows();
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_npw_admin"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuNomUsuario = QStringLiteral("qvt_npw_admin");
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        reports::setNoteResponder({});
    }
    QWidget* abrirBuscar(int accion)
    {
        QPointer<QWidget> w = WindowRegistry::instance().open(QStringLiteral("frmVentasBuscarNotaPedido"), false,
                                                             {{"vAccion", accion}}, WindowRegistry::Show::Modeless);
        EXPECT_TRUE(w);
        hijo<QCheckBox>(w, "chkSinCliente")->click(); // every customer's orders
        return w;
    }
    qvtest::MessageRecorder messages;
};

TEST_F(VentanasPedido, AnnulModeAnnulsTheSelectedOrderAfterAskingAndSearchesAgain)
{
    const int id = nuevaOrden();
    QWidget* w = abrirBuscar(5);
    EXPECT_TRUE(hijo<QPushButton>(w, "cmdAnular")->isVisibleTo(w));
    EXPECT_FALSE(hijo<QPushButton>(w, "cmdEditar")->isVisibleTo(w));
    auto* lista = hijo<QTreeWidget>(w, "ListView1");
    hijo<QPushButton>(w, "cmbBuscar")->click();
    ASSERT_GE(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("NP-%1").arg(id));

    messages.answer = vbCancel;
    lista->setCurrentItem(lista->topLevelItem(0));
    hijo<QPushButton>(w, "cmdAnular")->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvAnulada FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 0);
    messages.answer = vbOK;
    lista->setCurrentItem(lista->topLevelItem(0));
    hijo<QPushButton>(w, "cmdAnular")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Desea anular esta nota de pedido?"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvAnulada FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 1);
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        EXPECT_NE(lista->topLevelItem(i)->text(0), QString::number(id)); // annulled orders leave the list
    w->close();
}

// Leaving the empty code box, or a 0, keeps the search on every customer; a code that finds no
// customer stays as typed and "Buscar" says so instead of listing nothing.
TEST_F(VentanasPedido, LeavingTheEmptyCodeBoxKeepsTheSearchOnEveryCustomer)
{
    TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, "
                                         "venVendedorId, zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, "
                                         "cesClienteEstadoId) VALUES (7001, 'OTRO CLIENTE', 1, 80, 2, 1, 2, 1, 1, 3)"));
    const int deUno = nuevaOrden();
    const int deOtro = nuevaOrden();
    ASSERT_GT(deUno, 0);
    ASSERT_GT(deOtro, deUno);
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordenventa SET cliClienteId = IF(odvOrdenVentaId = ?, 1, 7001) "
                                         "WHERE odvOrdenVentaId IN (?, ?)"),
                          {deUno, deUno, deOtro});
    QPointer<QWidget> w = WindowRegistry::instance().open(QStringLiteral("frmVentasBuscarNotaPedido"), false, {{"vAccion", 5}},
                                                         WindowRegistry::Show::Modeless);
    ASSERT_TRUE(w);
    hijo<QRadioButton>(w, "Option6")->click();
    hijo<QLineEdit>(w, "txtNroDesde")->setText(QString::number(deUno));
    hijo<QLineEdit>(w, "txtNroHasta")->setText(QString::number(deOtro));
    qvtest::expectCustomerCodeFilter({w, qvtest::leaveByFocus, [](QTreeWidgetItem* it) { return it->text(0).toInt(); }, &messages},
                                     7001, {deOtro}, {deUno, deOtro});
    w->close();
}

TEST_F(VentanasPedido, PrintModeOpensTheReportOfTheChosenKindAndModifyRunsTheGuards)
{
    const int id = nuevaOrden();
    QStringList informes;
    WindowRegistry::instance().setModalRunner([&](QWidget* r) { informes << r->property("strReportName").toString(); });
    QWidget* w = abrirBuscar(4);
    auto* lista = hijo<QTreeWidget>(w, "ListView1");
    hijo<QPushButton>(w, "cmbBuscar")->click();
    ASSERT_GE(lista->topLevelItemCount(), 1);
    hijo<QPushButton>(w, "cmdImprimir")->click();
    hijo<QCheckBox>(w, "chkPend")->setChecked(true);
    hijo<QPushButton>(w, "cmdImprimir")->click();
    EXPECT_EQ(informes, (QStringList{QStringLiteral("rptVentasOrdenDeVenta.rpt"), QStringLiteral("rptVentasOrdenDeVentaPendientes.rpt")}));
    w->close();

    // Modify: a printed order is refused by its guard and nothing opens.
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordenventa SET odvFechaImpresion = NOW() WHERE odvOrdenVentaId = ?"), {id});
    QWidget* m = abrirBuscar(2);
    hijo<QRadioButton>(m, "Option6")->click();
    hijo<QLineEdit>(m, "txtNroDesde")->setText(QString::number(id));
    hijo<QLineEdit>(m, "txtNroHasta")->setText(QString::number(id));
    auto* l2 = hijo<QTreeWidget>(m, "ListView1");
    hijo<QPushButton>(m, "cmbBuscar")->click();
    EXPECT_EQ(l2->topLevelItemCount(), 0); // printed orders are not offered for modification
    m->close();
    messages.shown.clear();
    clsAppVentasNotaPedido o;
    EXPECT_FALSE(o.validateEliminarEditar(id));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("El pedido ya fue impreso")));
}

TEST_F(VentanasPedido, HeldOrdersListAuthorisesWithTheNoteAndConfirmsOnlyWhenTheServerAgreed)
{
    const int id = nuevaOrden(2);
    reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{true, QStringLiteral("visto")}; });
    QPointer<QWidget> w = WindowRegistry::instance().open(QStringLiteral("frmVentasCargarNotaPedidoAutorizar"), false,
                                                         {{"ClienteID", 1}}, WindowRegistry::Show::Modeless);
    ASSERT_TRUE(w);
    auto* lista = hijo<QTreeWidget>(w, "lvFacturas");
    ASSERT_GE(lista->topLevelItemCount(), 1);
    messages.answer = vbNo;
    hijo<QPushButton>(w, "cmdAutorizar")->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 2);
    messages.answer = vbYes;
    messages.shown.clear();
    hijo<QPushButton>(w, "cmdAutorizar")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Desea autorizar la nota de venta nro %1 ?").arg(id));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Nota de venta autorizada"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 3);
    // The order stays listed; authorising it again is refused by the server, and the window says why.
    messages.shown.clear();
    hijo<QPushButton>(w, "cmdAutorizar")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("El documento ya fue autorizado o rechazado"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 3);
    w->close();
}

// Printing an order from its report window, with the hooks the program's own registration sets
// (no stand-ins): the customer's account is checked, then the order is stamped and printed, or
// held with the check's reason.
TEST_F(VentanasPedido, OrderPrintsThroughTheProgramsOwnHooksAfterTheCustomersCreditCheck)
{
    qvtest::ShippedReports shipped;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    SessionSettings().BOOL_AUTORIZACION = true;
    int printed = 0;
    // The order goes to the printer (a file here): only a printed order is stamped.
    QTemporaryDir salida;
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(salida.filePath(QStringLiteral("orden.pdf")));
        return ++printed, true;
    });
    std::vector<reports::NoteRequest> notes;
    reports::setNoteResponder([&](const reports::NoteRequest& r) {
        notes.push_back(r);
        return reports::NoteAnswer{false, QString()};
    });
    WindowRegistry::instance().setModalRunner([](QWidget* w) {
        auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmdImprimir"));
        ASSERT_NE(b, nullptr);
        b->setVisible(true);
        b->click();
    });
    auto imprimir = [](int id) {
        WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                        {{"strReportName", QStringLiteral("rptVentasOrdenDeVenta.rpt")},
                                         {"pasarParametros", id},
                                         {"strDocumento", 4},
                                         {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                                        WindowRegistry::Show::Modal);
    };
    auto estado = [](int estadoId) {
        TestDb::admin().query(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = ?, cliDeudaMaxima = 100000, "
                                             "cliPlazoDias = 30 WHERE cliClienteId = 1"),
                              {estadoId});
    };
    auto impresa = [](int id) {
        return !scalar(QStringLiteral("SELECT odvFechaImpresion FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).isNull();
    };

    estado(2); // current account authorised, no debt: within its limit
    const int enCredito = nuevaOrden();
    imprimir(enCredito);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(impresa(enCredito));
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();

    estado(3); // cash only: the order asks for an authorisation instead of printing
    const int alContado = nuevaOrden();
    imprimir(alContado);
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(impresa(alContado));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message, QStringLiteral("SOLO CONTADO"));
    EXPECT_EQ(notes[0].motive, 4);
    EXPECT_EQ(notes[0].facturaId, alContado);

    TestDb::admin().query(QStringLiteral("UPDATE vel_clientes SET cesClienteEstadoId = 3, cliDeudaMaxima = 0, "
                                         "cliPlazoDias = 0 WHERE cliClienteId = 1"));
    SessionSettings().BOOL_AUTORIZACION = false;
    reports::ReportViewer::setPrintResponder({});
}

} // namespace

// An order held for its profitability is printed and stamped from no preview: the search in
// print mode leaves only the window's "Imprimir" (the viewer's own print is off), and the
// viewer's print pressed all the same asks for the authorisation and prints nothing; so does the
// reprint mode (where it stays on) for a printed order held again; the server refuses the stamp.
TEST_F(VentanasPedido, AHeldOrdersPreviewNeitherPrintsNorStampsIt)
{
    qvtest::ShippedReports shipped;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    const int id = nuevaOrden(2);
    int printed = 0;
    reports::ReportViewer::setPrintResponder([&](QPrinter&) { return ++printed, false; });
    int notas = 0;
    reports::setNoteResponder([&](const reports::NoteRequest&) { return ++notas, reports::NoteAnswer{false, QString()}; });
    bool botonDelVisor = true;
    WindowRegistry::instance().setModalRunner([&](QWidget* r) {
        auto* visor = r->findChild<reports::ReportViewer*>(QStringLiteral("crViewer"));
        ASSERT_NE(visor, nullptr);
        r->show();
        botonDelVisor = visor->EnablePrintButton();
        auto* imprimir = visor->findChild<QAbstractButton*>(QStringLiteral("cmdVisorImprimir"));
        ASSERT_NE(imprimir, nullptr);
        imprimir->click(); // hidden or not, the clerk's click reaches it here
        r->close();
    });
    auto fechaImpresion = [&] {
        return scalar(QStringLiteral("SELECT odvFechaImpresion FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id});
    };
    const QString noSePuede = QStringLiteral("NO SE PUEDE IMPRIMIR ESTA NOTA DE VENTA\rLA NOTA DE VENTA REQUIERE AUTORIZACION");
    for (int modo : {4, 6}) {
        SCOPED_TRACE(modo);
        if (modo == 6) // printed before it was held again
            TestDb::admin().query(QStringLiteral("UPDATE vel_ordenventa SET odvFechaImpresion = '2026-12-01 10:00:00' "
                                                 "WHERE odvOrdenVentaId = ?"), {id});
        messages.shown.clear();
        QWidget* w = abrirBuscar(modo);
        hijo<QRadioButton>(w, "Option6")->click();
        hijo<QLineEdit>(w, "txtNroDesde")->setText(QString::number(id));
        hijo<QLineEdit>(w, "txtNroHasta")->setText(QString::number(id));
        hijo<QPushButton>(w, "cmbBuscar")->click();
        ASSERT_EQ(hijo<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 1);
        hijo<QPushButton>(w, "cmdImprimir")->click();
        EXPECT_EQ(botonDelVisor, modo == 6);
        EXPECT_EQ(printed, 0);
        if (modo == 4) EXPECT_TRUE(fechaImpresion().isNull());
        else EXPECT_EQ(fechaImpresion().toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, noSePuede);
        w->close();
    }
    EXPECT_EQ(notas, 2);
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordenventa SET odvFechaImpresion = NULL WHERE odvOrdenVentaId = ?"), {id});
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setFechaImpresionNotaPedido"), {id}).at(0, 0).toInt(), -2);
    EXPECT_TRUE(fechaImpresion().isNull());
    // Decided, it is stamped.
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordenventa SET odvEstadoId = 3, odvPasoAutorizacion = 1 WHERE odvOrdenVentaId = ?"), {id});
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setFechaImpresionNotaPedido"), {id}).at(0, 0).toInt(), id);
    EXPECT_FALSE(fechaImpresion().isNull());
    reports::ReportViewer::setPrintResponder({});
}

// The customer lists of the order search and of the switchboard search take the customer the
// arrows reach: Down from the name box enters the list and takes its first customer, Down again
// the next one, which "Buscar" then searches; a letter typed in the list goes back to the name
// box and takes nothing; refilling the list takes nothing either. The code and name boxes select
// their whole text on a click as on Tab.
TEST_F(VentanasPedido, CustomerListsTakeTheCustomerTheArrowsReach)
{
    TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, "
                                         "venVendedorId, zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, "
                                         "cesClienteEstadoId) VALUES (7101, 'ARROYO ALFA', 1, 80, 2, 1, 2, 1, 1, 3), "
                                         "(7102, 'ARROYO BETA', 1, 80, 2, 1, 2, 1, 1, 3)"));
    const int deBeta = nuevaOrden();
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordenventa SET cliClienteId = 7102 WHERE odvOrdenVentaId = ?"), {deBeta});
    for (const char* clase : {"frmVentasBuscarNotaPedido", "frmTableroBuscar"}) {
        SCOPED_TRACE(clase);
        QPointer<QWidget> w = WindowRegistry::instance().open(QLatin1String(clase), false, {{"vAccion", clase[3] == 'V' ? 5 : 2}},
                                                             WindowRegistry::Show::Modeless);
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w->window());
        QApplication::processEvents();
        auto* codigo = hijo<QLineEdit>(w, "txtCodigo");
        auto* nombre = hijo<QLineEdit>(w, "txtCliente");
        auto* lista = hijo<QListWidget>(w, "cboCliente");
        nombre->setFocus();
        QTest::keyClicks(nombre, QStringLiteral("ARROYO"));
        ASSERT_EQ(lista->count(), 2);
        const int primero = lista->item(0)->data(Qt::UserRole).toInt();
        const int segundo = lista->item(1)->data(Qt::UserRole).toInt();
        EXPECT_EQ(w->property("ClienteID").toInt(), clase[3] == 'V' ? -1 : 0); // typing takes nothing
        QTest::keyClick(nombre, Qt::Key_Down);
        EXPECT_TRUE(lista->hasFocus());
        EXPECT_EQ(w->property("ClienteID").toInt(), primero);
        EXPECT_EQ(codigo->text(), QString::number(primero));
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(w->property("ClienteID").toInt(), segundo);
        EXPECT_EQ(codigo->text(), QString::number(segundo));
        EXPECT_EQ(nombre->text(), lista->item(1)->text());
        EXPECT_TRUE(lista->isVisible());
        // A letter typed in the list goes on the name: a name of nobody, no customer until one is
        // taken again.
        const QString beta = nombre->text();
        QTest::keyClick(lista, Qt::Key_X);
        EXPECT_TRUE(nombre->hasFocus());
        EXPECT_EQ(nombre->text(), beta + QLatin1Char('x'));
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(w->property("ClienteID").toInt(), -1);
        EXPECT_EQ(codigo->text(), QStringLiteral("0"));
        QTest::keyClick(nombre, Qt::Key_Backspace);
        ASSERT_EQ(lista->count(), 1);
        EXPECT_EQ(w->property("ClienteID").toInt(), -1);
        QTest::keyClick(nombre, Qt::Key_Down);
        EXPECT_EQ(w->property("ClienteID").toInt(), segundo);
        hijo<QPushButton>(w, "cmbBuscar")->click();
        if (clase[3] == 'V') {
            auto* filas = hijo<QTreeWidget>(w, "ListView1");
            ASSERT_EQ(filas->topLevelItemCount(), 1);
            EXPECT_EQ(filas->topLevelItem(0)->text(0), QString::number(deBeta));
        }
        // The clerk clicks into the code box, then into the name box: each selects its whole text.
        for (QLineEdit* box : {codigo, nombre}) {
            SCOPED_TRACE(box->objectName().toStdString());
            hijo<QPushButton>(w, "cmbBuscar")->setFocus();
            QApplication::processEvents();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
            QApplication::processEvents();
            EXPECT_TRUE(box->hasFocus());
            EXPECT_FALSE(box->text().isEmpty());
            EXPECT_EQ(box->selectedText(), box->text());
        }
        w->close();
        QApplication::processEvents();
    }
}
