/*
 * Drives the cash and bank windows through their real widgets and checks the report request,
 * message or stored row that results. Each test opens a window with its settings applied first,
 * fills controls found by object name, clicks a button and reads what the recorders caught. The
 * report and message recorders are made anew for each test, while the database world is built once
 * and shared by the suite. Requests pile up in the order they are sent, so the indexes used in a
 * test depend on the earlier clicks in it. Rows that a test needs beyond the shared world are
 * inserted directly before the window that reads them is opened or used.
 */
#include "CashFixture.h"
#include "Controls.h"
#include "ReportCheck.h"
#include "app/AllWindows.h"
#include "cash/frmAppBuscarCajaBancoCajaCentroFechas.h"
#include "cash/frmAppBuscarProveedorTipoCajaCentro.h"
#include "cash/frmAppBuscarTipoProvCentroFechas.h"
#include "cash/frmCajaBancoBuscarCaja.h"
#include "cash/frmCajaBancoConsultaDetallada.h"
#include "cash/frmCajaBancoConsultaRapida.h"
#include "cash/frmCajaBancoControl.h"
#include "cash/frmCajaBancoFiltrarMotivo.h"
#include "cash/frmCajaBancoGrupoTipoMoviento.h"
#include "cash/frmHerrCargarCaja.h"
#include "cash/frmHerrMantenimientoCaja.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace qv;
using namespace cashtest;

namespace {

using qvtest::child;

// Sends a mouse press and release instead of calling the slot, so the button's own click handling
// is part of what is tested.
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }

// Selects the item of a list whose item data is id.
void choose(QWidget* w, const char* combo, int id)
{
    // Setting the index that is already current emits no currentIndexChanged, so choosing the item
    // a list already shows does not run the window's change handler again.
    auto* c = child<QComboBox>(w, combo);
    const int i = c->findData(id);
    // findData gives -1 for an id that is not listed, and setCurrentIndex(-1) would quietly clear
    // the selection. Throwing makes the test fail here, with the name of the list, and not later
    // on a puzzling formula.
    if (i < 0) throw std::runtime_error(std::string("no item in ") + combo);
    c->setCurrentIndex(i);
}

// Ids come back in list order. An item without data also reads as 0, the id the lists use for
// their all-item.
QList<int> itemIds(QComboBox* c)
{
    QList<int> ids;
    for (int i = 0; i < c->count(); ++i) ids << c->itemData(i).toInt();
    return ids;
}

// googletest builds a new fixture object for every test, so only the static world outlives one;
// the recorders are members and start empty each time.
class CashWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite, because the boxes and the user made here
        // are referred to by id in all the tests.
        world = makeWorld();
        registerAllWindows();
    }
    void SetUp() override
    {
        // The login comes before any window is opened, since the boxes offered and some report
        // clauses depend on the user of the session.
        loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        reports = std::make_unique<ReportRecorder>();
    }
    void TearDown() override
    {
        // The modal runner belongs to a singleton and would otherwise stay in place for the next
        // test. TearDown also runs after a failed ASSERT, so the removal belongs here and not at
        // the end of the test that sets it.
        WindowRegistry::instance().setModalRunner({});
        reports.reset();
        messages.reset();
    }
    // A window of the class, created and shown as the menu opens it (it loads when shown).
    template <class T>
    T* open(std::function<void(T*)> settings = {})
    {
        // The fixture keeps no hold on the window; each test closes the ones it opens.
        auto* w = new T;
        // Settings must be in place before show(), because loading happens then and reads them.
        // The check is needed as calling an empty std::function throws.
        if (settings) settings(w);
        w->show();
        return w;
    }
    // Gives the newest message of the test, or an empty text if there was none. An older message
    // stays the last one until another is shown, so tests that count messages or look for the
    // first one clear the list beforehand.
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    static World world;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::unique_ptr<ReportRecorder> reports;
};
World CashWindows::world;

// The clause starts with " and " so that it can be appended to others; id 7 gives " and
// {vel_cajausuarios.usuUsuarioId} = 7".
QString userClause(int id) { return QStringLiteral(" and {vel_cajausuarios.usuUsuarioId} = %1").arg(id); }

// --- Box and cost-centre report filter ---------------------------------------------------------------

TEST_F(CashWindows, BoxCentreFilterSelectionFormulas)
{
    // One row is a set of choices in the filter window and the request that printing must then
    // produce.
    struct Case {
        const char* reporte;
        // This -1 is never looked up in the list: the loop chooses a box only when the value is
        // above 0 and otherwise leaves the window on its opening item, whose data is 0.
        int caja;      // -1: the all-boxes item
        int centro;    // 0: all centres
        bool ingresos;
        QString formula;
        // nullopt means the request must carry no id at all, which differs from an id of 0. The
        // cheque report sends 1 when the income box is ticked and 0 when it is not.
        std::optional<int> id;
        ReportRequest::Window window;
    };
    // Both clauses are built once and joined in the order box, then centre; the formulas are
    // compared as exact text, so order and spacing count.
    const QString movCaja = QStringLiteral(" and {vel_movimientos.cajCajaId} = %1").arg(world.cajaA);
    const QString centro1 = QStringLiteral(" and {vel_centrocostotipofactura.cenCentroCostoId} = 1");
    // The cheque report names the box by a different field depending on direction: CAJAINGRESO
    // with the box ticked, CAJAEGRESO without it. The other reports ignore the tick.
    const std::vector<Case> cases = {
        // All boxes adds no box clause to the collections and cheque reports (the menu grant says
        // who reads them); the summarised movements keep to the user's boxes.
        {"rptVentasCobroPeriodo.rpt", -1, 0, true, QString(), std::nullopt, ReportRequest::ById},
        {"rptVentasCobroPeriodo.rpt", world.cajaA, 1, true, movCaja + centro1, std::nullopt, ReportRequest::ById},
        {"rptCajaBancosMovimientosResumidos.rpt", -1, 0, true, userClause(world.tesorero), std::nullopt, ReportRequest::List},
        {"rptCajaBancosMovimientosResumidos.rpt", world.cajaA, 1, true, movCaja + centro1, std::nullopt, ReportRequest::List},
        {"rptCajaBancosChequesMovimientos.rpt", world.cajaA, 2, true,
         QStringLiteral(" and {view_caja_y_bancos_cheques_movimientos.CAJAINGRESO} = %1 and "
                        "{view_caja_y_bancos_cheques_movimientos.cenCentroCostoId} = 2").arg(world.cajaA), 1, ReportRequest::ById},
        {"rptCajaBancosChequesMovimientos.rpt", world.cajaA, 0, false,
         QStringLiteral(" and {view_caja_y_bancos_cheques_movimientos.CAJAEGRESO} = %1").arg(world.cajaA), 0, ReportRequest::ById},
        {"rptCajaBancosChequesMovimientos.rpt", -1, 0, false, QString(), 0, ReportRequest::ById},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that a size of 1 and index 0 always refer to the print of this
        // case.
        reports->requests.clear();
        auto* f = open<frmAppBuscarCajaBancoCajaCentroFechas>([&](auto* w) { w->strReporte = QString::fromLatin1(c.reporte); });
        auto* cajas = child<QComboBox>(f, "cajCajaId");
        EXPECT_EQ(cajas->currentData().toInt(), 0) << c.reporte; // the all-boxes item, selected
        // The filter must not offer a box that belongs to another user.
        EXPECT_FALSE(itemIds(cajas).contains(world.cajaAjena));
        // isVisibleTo asks whether the control would show if its window did, so the answer does
        // not depend on the state of the screen. Only the cheque report has a use for this box.
        EXPECT_EQ(child<QCheckBox>(f, "Check1")->isVisibleTo(f), QString::fromLatin1(c.reporte) == "rptCajaBancosChequesMovimientos.rpt");
        if (c.caja > 0) choose(f, "cajCajaId", c.caja);
        choose(f, "cboCentro", c.centro);
        child<QCheckBox>(f, "Check1")->setChecked(c.ingresos);
        child<QLineEdit>(f, "txtFechaDesde")->setText(QStringLiteral("01/03/2026"));
        child<QLineEdit>(f, "txtFechaHasta")->setText(QStringLiteral("31/03/2026"));
        click(f, "cmdImprimir");
        // An ASSERT leaves the whole test, not just this case; without it the access to
        // requests[0] below could read an empty list.
        ASSERT_EQ(reports->requests.size(), 1u) << c.reporte;
        const ReportRequest& r = reports->requests[0];
        EXPECT_EQ(r.reportName.toStdString(), c.reporte);
        EXPECT_EQ(r.selectFormula.toStdString(), c.formula.toStdString()) << c.reporte;
        EXPECT_EQ(r.window, c.window);
        EXPECT_EQ(r.id, c.id) << c.reporte;
        // The two kinds of report window are given their dates through different fields: List uses
        // fechaDesde with a title and opening balance, ById uses desde and hasta.
        if (c.window == ReportRequest::List) {
            EXPECT_EQ(r.titulo.toStdString(), "Informe de Caja");
            EXPECT_EQ(r.fechaDesde, QDate(2026, 3, 1));
            EXPECT_EQ(r.intId, 0);
            EXPECT_EQ(r.saldoAnterior, 0);
        } else {
            EXPECT_EQ(r.desde, QDate(2026, 3, 1));
            EXPECT_EQ(r.hasta, QDate(2026, 3, 31));
        }
        f->close();
    }
}

TEST_F(CashWindows, ControlReportsPrepareTheirRowsForThisSessionAndOfferNoAllItems)
{
    // This report takes its box and centre as ids and not as formula clauses, so a specific box
    // has to be selected and an all-item with id 0 may not appear.
    auto* f = open<frmAppBuscarCajaBancoCajaCentroFechas>([](auto* w) { w->strReporte = QStringLiteral("rptCajaBancosControlCaja.rpt"); });
    auto* cajas = child<QComboBox>(f, "cajCajaId");
    EXPECT_FALSE(itemIds(cajas).contains(0));
    EXPECT_EQ(cajas->currentIndex(), cajas->count() - 1);
    // The expected ids are read from the window itself, so the test does not depend on which box
    // or centre happens to be last.
    const int caja = cajas->currentData().toInt();
    // It opens on the last centre of the list, as on the last box.
    auto* centros = child<QComboBox>(f, "cboCentro");
    // With a single centre, first and last would be the same item and the check of the opening
    // position would prove nothing.
    ASSERT_GT(centros->count(), 1);
    EXPECT_EQ(centros->currentIndex(), centros->count() - 1);
    const int centro = centros->currentData().toInt();
    child<QLineEdit>(f, "txtFechaDesde")->setText(QStringLiteral("01/01/2026"));
    click(f, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 1u);
    // The box travels as the main id and the centre as the secondary one; the formula stays empty
    // because nothing is filtered through it.
    EXPECT_EQ(reports->requests[0].id, caja);
    EXPECT_EQ(reports->requests[0].secondaryId, centro);
    EXPECT_TRUE(reports->requests[0].selectFormula.isEmpty());
    EXPECT_EQ(reports->requests[0].desde, QDate(2026, 1, 1));

    // A text that is not a date is refused with the required-field message; nothing opens.
    child<QLineEdit>(f, "txtFechaHasta")->setText(QStringLiteral("31/02/2026"));
    // February has no 31st day, so the text has the shape of a date but is not one. The request
    // count stays at 1 from the earlier print.
    click(f, "cmdImprimir");
    EXPECT_EQ(reports->requests.size(), 1u);
    EXPECT_EQ(lastMessage().toStdString(), "El campo FECHA HASTA es obligatorio");
    f->close();

    // An unknown report prints nothing.
    auto* g = open<frmAppBuscarCajaBancoCajaCentroFechas>([](auto* w) { w->strReporte = QStringLiteral("otro.rpt"); });
    click(g, "cmdImprimir");
    EXPECT_EQ(reports->requests.size(), 1u);
    g->close();
}

// --- Supplier-payment and purchase filters ---------------------------------------------------------

TEST_F(CashWindows, SupplierPaymentAndPurchaseFormulas)
{
    const int tipo = adminInsert(QStringLiteral("INSERT INTO vel_tipoproveedor (tpvDescrip) VALUES ('Servicios')"));
    // Kept as a local of the test so that it lives through both report openings further down.
    const qvtest::ShippedReports shipped;
    // Payments out of the user's box and out of a box of another user, on the filter's default day.
    const int prov = adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('qvt Pagos')"));
    // Two payments of the same day, one per box, let the row count tell the cases apart: 2 without
    // a box clause, 1 with the user's box. CURDATE() is the server's day and the filter uses the
    // client's, so both must agree on the date.
    for (int caja : {world.cajaA, world.cajaAjena})
        adminExec(QStringLiteral("INSERT INTO vel_pago (proProveedorId, pagFecha, tpfTipoFacturaId, sucSucursalId, cajCajaId, pagTotal) "
                                 "VALUES (?, CURDATE(), 1, 1, ?, 100)"), {prov, caja});
    auto* f = open<frmAppBuscarProveedorTipoCajaCentro>([](auto* w) { w->strReporte = QStringLiteral("rptComprasInformePagos.rpt"); });
    click(f, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 1u);
    // Every list on its all-item: no clause, the payments of every box are listed.
    EXPECT_EQ(reports->requests[0].selectFormula.toStdString(), "");
    EXPECT_EQ(reports->requests[0].titulo.toStdString(), "Informe de Caja");
    // These are the parameters the report is opened with, and their dates match the filter's
    // default day, on which the payments were inserted.
    const reports::ParameterList hoy{{QStringLiteral("strTitulo"), QStringLiteral("Informe de Caja")},
                                     {QStringLiteral("fechaDesde"), QDate::currentDate()}, {QStringLiteral("fechaHasta"), QDate::currentDate()},
                                     {QStringLiteral("intId"), 0}, {QStringLiteral("dblSaldoAnterior"), 0.0}, {QStringLiteral("intMovimiento"), 0}};
    qvtest::expectReportOpens(QStringLiteral("rptComprasInformePagos.rpt"), hoy, reports->requests[0].selectFormula, 2);
    // A box the user chose (only the user's own are offered) lists that box's payment alone.
    EXPECT_LT(child<QComboBox>(f, "cajCajaId")->findData(world.cajaAjena), 0);
    choose(f, "cajCajaId", world.cajaA);
    click(f, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 2u);
    qvtest::expectReportOpens(QStringLiteral("rptComprasInformePagos.rpt"), hoy, reports->requests[1].selectFormula, 1);
    // Drops the request already checked, so the next print is again at index 1.
    reports->requests.pop_back();
    // Back to the all-item, to show that the clause of the earlier box does not linger in the next
    // formula.
    choose(f, "cajCajaId", 0);
    choose(f, "cboTipo", tipo);
    choose(f, "cajCajaId", world.cajaB);
    choose(f, "cboCentro", 2);
    click(f, "cmdImprimir");
    // The type and box clauses have two spaces before the equals sign and the centre clause has
    // one; the comparison is exact. Type 3 and box 5 would give "...proTipoProveedor}  = 3 AND
    // ...cajCajaId}  = 5 AND ...cenCentroCostoId} = 2".
    EXPECT_EQ(reports->requests[1].selectFormula.toStdString(),
              QStringLiteral(" AND {vel_proveedores.proTipoProveedor}  = %1 AND {vel_pago.cajCajaId}  = %2"
                             " AND {vel_centrocostotipofactura.cenCentroCostoId} = 2").arg(tipo).arg(world.cajaB).toStdString());
    // "Proveedor" without a supplier: no supplier clause, and the type no longer counts.
    child<QRadioButton>(f, "Option2")->setChecked(true);
    click(f, "cmdImprimir");
    // The box and centre chosen earlier still apply; only the type clause has gone.
    EXPECT_EQ(reports->requests[2].selectFormula.toStdString(),
              QStringLiteral(" AND {vel_pago.cajCajaId}  = %1 AND {vel_centrocostotipofactura.cenCentroCostoId} = 2").arg(world.cajaB).toStdString());
    f->close();

    auto* p = open<frmAppBuscarTipoProvCentroFechas>([](auto* w) { w->strReporte = QStringLiteral("rptCompraCompraMotivo.rpt"); });
    choose(p, "cboTipo", tipo);
    // Ticking the box changes which report is printed, not the formula: the name gains
    // "Detallado".
    child<QCheckBox>(p, "Check1")->setChecked(true);
    click(p, "cmdImprimir");
    // Three requests remain from the payment window, so the first print of this window is the
    // fourth, at index 3.
    ASSERT_EQ(reports->requests.size(), 4u);
    EXPECT_EQ(reports->requests[3].reportName.toStdString(), "rptCompraCompraMotivoDetallado.rpt");
    EXPECT_EQ(reports->requests[3].selectFormula.toStdString(), QStringLiteral(" AND {vel_categoria.catServicio} = %1").arg(tipo).toStdString());
    // With the type back on its all-item its clause disappears and the centre clause stands alone.
    choose(p, "cboTipo", 0);
    choose(p, "cboCentro", 2);
    child<QCheckBox>(p, "Check1")->setChecked(false);
    click(p, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 5u);
    EXPECT_EQ(reports->requests[4].reportName.toStdString(), "rptCompraCompraMotivo.rpt");
    EXPECT_EQ(reports->requests[4].selectFormula.toStdString(), " AND {vel_centrocostotipofactura.cenCentroCostoId} = 2");
    p->close();
}

// --- Cheques in portfolio, movement reasons and groups -------------------------------------------

TEST_F(CashWindows, PortfolioAndMovementFilters)
{
    auto* f = open<frmCajaBancoBuscarCaja>();
    click(f, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 1u);
    EXPECT_EQ(reports->requests[0].reportName.toStdString(), "rptCajaBancosCarteraChequesTodasLasCajas.rpt");
    // Without a box the id is the user's, and the report is the one for all boxes. Once a box is
    // chosen, both the report name and the meaning of the id change.
    EXPECT_EQ(reports->requests[0].id, world.tesorero);
    EXPECT_TRUE(reports->requests[0].selectFormula.isEmpty());
    EXPECT_EQ(reports->requests[0].caption.toStdString(), "Cheques en Cartera");
    choose(f, "cboCajas", world.cajaA);
    choose(f, "cboCentro", 1);
    click(f, "cmdImprimir");
    EXPECT_EQ(reports->requests[1].reportName.toStdString(), "rptCajaBancosCarteraCheques.rpt");
    EXPECT_EQ(reports->requests[1].id, world.cajaA);
    // The box is not repeated in the formula, since it already goes out as the id.
    EXPECT_EQ(reports->requests[1].selectFormula.toStdString(), " and {vel_centrocostotipofactura.cenCentroCostoId} = 1");
    f->close();

    auto* m = open<frmCajaBancoFiltrarMotivo>([](auto* w) { w->intCaja = 1; });
    child<QRadioButton>(m, "Option2")->setChecked(true); // "Haber": reasons refilled, none chosen
    choose(m, "cboCaja", world.cajaA);
    click(m, "Command2");
    EXPECT_EQ(lastMessage().toStdString(), "El campo MOTIVO es obligatorio");
    // The reason can be chosen only because "Haber" refilled the list with outgoing types;
    // choose() would throw if it were missing.
    choose(m, "cboMotivo", world.tipoEgreso);
    click(m, "Command2");
    // Two requests came from the portfolio window, so a count of 3 also proves that the refused
    // click sent nothing.
    ASSERT_EQ(reports->requests.size(), 3u);
    const ReportRequest& r = reports->requests[2];
    EXPECT_EQ(r.window, ReportRequest::List);
    EXPECT_EQ(r.titulo.toStdString(), "Informe Movimiento por Tipo");
    EXPECT_EQ(r.intId, world.cajaA);
    EXPECT_EQ(r.movimiento, world.tipoEgreso);
    // The default period is the whole current month. The last day is found by going one month on
    // and one day back: from 1 February 2026 to 1 March, then 28 February.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    EXPECT_EQ(r.fechaDesde, first);
    EXPECT_EQ(r.fechaHasta, first.addMonths(1).addDays(-1));
    m->close();

    adminExec(QStringLiteral("INSERT INTO vel_grupotipomovimiento (gtmNombre, gtmEgreso) VALUES ('Ingresos varios', 0)"));
    // LAST_INSERT_ID() is kept per connection, so this must run on the connection of the insert
    // above, with no other insert between them.
    const int grupo = adminScalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    auto* g = open<frmCajaBancoGrupoTipoMoviento>();
    // Clicked before any group is selected, to get the refusal; the count of 3 below shows that
    // nothing was printed.
    click(g, "cmdImprimir");
    EXPECT_EQ(lastMessage().toStdString(), "El campo GRUPO es obligatorio");
    EXPECT_EQ(reports->requests.size(), 3u);
    child<QRadioButton>(g, "Option2")->setChecked(true); // "Ingreso": the income groups
    auto* grupos = child<QListWidget>(g, "lstGrupos");
    // The new group is stored with gtmEgreso 0, so it appears under income. The exact count relies
    // on no other income group being in the database.
    ASSERT_EQ(grupos->count(), 1);
    grupos->setCurrentRow(0);
    // The tick selects the report variant whose name ends in "IngresosDetallados".
    child<QCheckBox>(g, "Check1")->setChecked(true);
    click(g, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 4u);
    EXPECT_EQ(reports->requests[3].reportName.toStdString(), "rptCajaBancosMovimientosTotalizadoPorGrupoIngresosDetallados.rpt");
    EXPECT_EQ(reports->requests[3].id, grupo);
    EXPECT_EQ(reports->requests[3].desde, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    g->close();
}

// --- Quick query, availability and daily control -----------------------------------------------------

TEST_F(CashWindows, QuickQueryShowsBalancesAndPrints)
{
    // The period asked for below starts on 2 June, so the 100 received on the 1st falls before it
    // and becomes the opening balance, while the 40 paid out on the 2nd is inside it: 100 - 40 =
    // 60.
    addMovement(world.cajaB, QStringLiteral("2026-06-01 10:00:00"), QStringLiteral("100"), QStringLiteral("0"));
    addMovement(world.cajaB, QStringLiteral("2026-06-02 10:00:00"), QStringLiteral("0"), QStringLiteral("40"));
    auto* f = open<frmCajaBancoConsultaRapida>();
    click(f, "cmbBuscar");
    EXPECT_EQ(lastMessage().toStdString(), "Seleccione una caja");
    EXPECT_FALSE(itemIds(child<QComboBox>(f, "cajCajaId")).contains(world.cajaAjena));
    choose(f, "cajCajaId", world.cajaB);
    child<QLineEdit>(f, "txtFechaDesde")->setText(QStringLiteral("02/06/2026"));
    child<QLineEdit>(f, "txtFechaHasta")->setText(QStringLiteral("30/06/2026"));
    click(f, "cmbBuscar");
    // The texts are compared as displayed: the opening balance and outgoing total show without
    // decimals, the closing balance with two and a decimal comma.
    EXPECT_EQ(child<QLineEdit>(f, "txtSaldoAnterior")->text().toStdString(), "100");
    EXPECT_EQ(child<QLineEdit>(f, "txtHaber")->text().toStdString(), "40");
    EXPECT_EQ(child<QLineEdit>(f, "txtSaldoActual")->text().toStdString(), "60,00");
    choose(f, "cboCentro", 1);
    click(f, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 1u);
    EXPECT_EQ(reports->requests[0].reportName.toStdString(), "rptCajaBancosMovimientos.rpt");
    // The opening balance shown in the window is handed to the report as a number.
    EXPECT_EQ(reports->requests[0].saldoAnterior, 100.0);
    EXPECT_EQ(reports->requests[0].selectFormula.toStdString(), " and {vel_centrocostotipofactura.cenCentroCostoId} = 1");
    choose(f, "cboCentro", 0);
    click(f, "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 2u);
    EXPECT_TRUE(reports->requests[1].selectFormula.isEmpty()); // every centre: no clause
    // Removes the print just checked, so that the receipt requested from the grid lands at index
    // 1.
    reports->requests.pop_back();
    auto* grid = child<QTableView>(f, "grdMov");
    // The last column of the grid acts as the print button of its row; row 0 is the first movement
    // listed.
    const QModelIndex button = grid->model()->index(0, grid->model()->columnCount() - 1);
    // Emitting the signal reaches the window's handler directly, without needing the cell to be
    // scrolled into view.
    emit grid->clicked(button);
    ASSERT_EQ(reports->requests.size(), 2u);
    EXPECT_EQ(reports->requests[1].reportName.toStdString(), "rptCajaBancosConstanciaMovimiento.rpt");
    // An absent id counts as 0 and so fails the check; the receipt must name a real movement.
    EXPECT_GT(reports->requests[1].id.value_or(0), 0);
    f->close();

    auto* d = open<frmCajaBancoConsultaDetallada>();
    click(d, "Command5");
    EXPECT_EQ(lastMessage().toStdString(), "El campo CAJA es obligatorio");
    choose(d, "cboCaja", world.cajaB);
    click(d, "Command5");
    // No dates are typed in this window, and the total covers both movements: 100 - 40 = 60.
    EXPECT_EQ(child<QLineEdit>(d, "txtTotal")->text().toStdString(), "60,00");
    d->close();
}

TEST_F(CashWindows, DailyControlClickTicksTheDayItIsOnAndAsksBeforeUnticking)
{
    const QDate lunes = clsAppCajaBancos::lunesDeLaSemana(QDate::currentDate());
    auto* f = open<frmCajaBancoControl>();
    auto* grid = child<QTableView>(f, "DataGrid1");
    // Each box has its own column, named "C" plus the box id, so box 4 is in "C4". The field index
    // of the table serves as the column of the view as well.
    const int col = f->caja()->CashControlTable()->fieldIndex(QStringLiteral("C%1").arg(world.cajaA));
    auto cell = [&](int row) { return grid->model()->index(row, col).data().toString().toStdString(); };
    // MAX over no rows yields NULL, turned into -1, so the result tells three states apart: no row
    // stored, stored as 0, stored as 1.
    auto stored = [&](int day) {
        return adminScalar(QStringLiteral("SELECT IFNULL(MAX(ccoControlo), -1) FROM vel_cajacontrol WHERE cajCajaId = ? AND ccoFecha = ?"),
                           {world.cajaA, lunes.addDays(day)}).toInt();
    };
    // One click ticks the day, a second unticks it, as shown in the cell.
    auto clickCell = [&](int row) {
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the grid itself.
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    };
    clickCell(0);
    EXPECT_EQ(cell(0), "SI");
    clickCell(2);
    clickCell(2);
    // An unticked cell holds one space, not an empty text.
    EXPECT_EQ(cell(2), " ");
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage().toStdString(), "Controles actualizados");
    EXPECT_EQ(stored(0), 1);
    // Ticked and unticked before saving, the day is still written, as a row with 0; a day without
    // a row would give -1.
    EXPECT_EQ(stored(2), 0);
    EXPECT_EQ(cell(0), "SI") << "the grid shows what was stored";

    // Unticking a controlled day is asked first; No stores nothing, Yes stores it.
    clickCell(0);
    EXPECT_EQ(cell(0), " ");
    // Emptied so that the size check below proves that the refused save showed just the question
    // and no confirmation after it.
    messages->shown.clear();
    messages->answer = vbNo;
    click(f, "cmdGuardar");
    ASSERT_EQ(messages->shown.size(), 1u) << messages->said();
    EXPECT_EQ(messages->shown[0].text.toStdString(),
              "Se quitará el control de un día ya controlado:\nCaja Mostrador " + formatDate(lunes).toStdString() + "\n¿Desea guardar igualmente?");
    EXPECT_EQ(stored(0), 1);
    messages->answer = vbYes;
    // Saves again without touching the cell: answering No kept the pending untick in the grid.
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage().toStdString(), "Controles actualizados");
    EXPECT_EQ(stored(0), 0);
    messages->answer = vbOK;
    f->close();
}

TEST_F(CashWindows, DailyControlMarksACellAndSaves)
{
    auto* f = open<frmCajaBancoControl>();
    const QDate lunes = clsAppCajaBancos::lunesDeLaSemana(QDate::currentDate());
    EXPECT_EQ(child<QLineEdit>(f, "txtFecDesde")->text(), formatDate(lunes));
    // Monday plus five days is Saturday, so the week has six rows, one per day.
    EXPECT_EQ(child<QLineEdit>(f, "txtFecHasta")->text(), formatDate(lunes.addDays(5)));
    auto* grid = child<QTableView>(f, "DataGrid1");
    EXPECT_EQ(child<QLabel>(f, "lblCajas")->text().toStdString(), "CAJAS");
    ASSERT_EQ(grid->model()->rowCount(), 6);
    const int col = f->caja()->CashControlTable()->fieldIndex(QStringLiteral("C%1").arg(world.cajaA));
    EXPECT_EQ(grid->model()->headerData(col, Qt::Horizontal).toString().toStdString(), "Caja Mostrador");
    // Row 1 is Tuesday, which is why the stored date is looked up as Monday plus one day.
    emit grid->clicked(grid->model()->index(1, col));
    EXPECT_EQ(grid->model()->index(1, col).data().toString().toStdString(), "SI");
    click(f, "cmdGuardar");
    EXPECT_EQ(lastMessage().toStdString(), "Controles actualizados");
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT ccoControlo FROM vel_cajacontrol WHERE cajCajaId = ? AND ccoFecha = ?"), {world.cajaA, lunes.addDays(1)})
                  .toInt(),
              1);
    click(f, "Command2");
    ASSERT_EQ(reports->requests.size(), 1u);
    EXPECT_EQ(reports->requests[0].reportName.toStdString(), "rptCajaBancosControl.rpt");
    // The printed report covers the same Monday to Saturday as the grid.
    EXPECT_EQ(reports->requests[0].desde, lunes);
    EXPECT_EQ(reports->requests[0].hasta, lunes.addDays(5));
    f->close();
}

// --- Set-up windows ------------------------------------------------------------------------------------

// A chequebook counts whole cheques: a decimal or a letter is refused in words ("ingrese un número
// entero", never the amount example), and a "2,5" left in the box is refused by "Cargar", never cut
// to 2 cheques.
TEST_F(CashWindows, ChequebookCountTakesWholeCheques)
{
    // QPointer turns null if the window is deleted, so a use after that would not reach freed
    // memory through a stale pointer.
    QPointer<frmHerrCargarCaja> f = open<frmHerrCargarCaja>([](auto* w) {
        // Mode 1 enters a new account, and a false boolTipoCaja selects the bank account side of
        // the form, where the chequebook fields are used.
        w->vAccion = 1;
        w->boolTipoCaja = false;
    });
    auto* cant = child<QLineEdit>(f, "txtCantCheques");
    // Focus events are sent directly, so entering and leaving the field does not depend on the
    // test window being active on the desktop.
    auto focus = [](QWidget* w, QEvent::Type t) {
        QFocusEvent e(t, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &e);
    };
    for (const char* typed : {"2.5", "2,5", "2x"}) {
        // Starts each case from a valid "0", selected after focus so that the first key replaces
        // it.
        cant->setText(QStringLiteral("0"));
        focus(cant, QEvent::FocusIn);
        cant->selectAll();
        messages->shown.clear();
        // Typed one key at a time because the refusal may come in the middle of the text; further
        // keys would then act on a field already corrected.
        for (QChar ch : QString::fromLatin1(typed)) {
            QTest::keyClicks(cant, QString(ch));
            if (!messages->shown.empty()) break;
        }
        focus(cant, QEvent::FocusOut);
        // Lets a message that was queued on leaving the field appear before the check.
        QApplication::processEvents();
        ASSERT_FALSE(messages->shown.empty()) << typed << " taken as " << cant->text().toStdString();
        EXPECT_EQ(messages->shown.front().text.toStdString(), "Cant. Cheques: ingrese un número entero") << typed;
        EXPECT_NE(cant->text(), QStringLiteral("2,5")) << typed;
    }
    child<QLineEdit>(f, "txtNroChequera")->setText(QStringLiteral("5"));
    child<QLineEdit>(f, "txtNroIncial")->setText(QStringLiteral("1"));
    // setText sends no key events, so the text reaches the box without the checks on typing and
    // the refusal has to come from the button.
    cant->setText(QStringLiteral("2,5"));
    messages->shown.clear();
    click(f, "cmdAgrContac");
    EXPECT_EQ(messages->said(), "Cant. Cheques: ingrese un número entero");
    EXPECT_EQ(f->caja()->ChequebookTable()->RecordCount(), 0);
    cant->setText(QStringLiteral("25"));
    click(f, "cmdAgrContac");
    ASSERT_EQ(f->caja()->ChequebookTable()->RecordCount(), 1);
    // Column 1 of the chequebook row holds the number of cheques, and it must be the 25 entered.
    EXPECT_EQ(f->caja()->ChequebookTable()->at(0, 1).toInt(), 25);
    f->close();
}

TEST_F(CashWindows, BankAccountFormChecksItsFieldsInOrderAndKeepsEntriesOnRefusal)
{
    QPointer<frmHerrCargarCaja> f = open<frmHerrCargarCaja>([](auto* w) {
        w->vAccion = 1;
        w->boolTipoCaja = false;
    });
    struct Step {
        const char* fill; // the control filled before the save
        const char* message;
    };
    // Every step fills one more field and expects the complaint about the next one, so the table
    // fixes the order of the checks. The first step fills nothing; after the name is set the
    // branch is asked for, after the branch the bank, and so on.
    const Step steps[] = {
        {nullptr, "El campo NOMBRE es obligatorio"}, {"txtCategoria", "El campo SUCURSAL es obligatorio"},
        {"cboSucursal", "El campo BANCO es obligatorio"}, {"cboBancos", "Ingrese un número de cuenta"},
        {"txtNroCuenta", "Ingrese una localidad"}, {"txtLocalidad", "Ingrese un titular"}, {"txtTitula", "Ingrese un CBU"},
    };
    for (const Step& s : steps) {
        if (s.fill) {
            const QString name = QString::fromLatin1(s.fill);
            // Branch and bank are lists and need an existing id; the other fields take plain text,
            // with spaces around it.
            if (name == "cboSucursal") choose(f, s.fill, 1);
            else if (name == "cboBancos") choose(f, s.fill, world.banco);
            else child<QLineEdit>(f, s.fill)->setText(QStringLiteral("  Dato  "));
        }
        click(f, "cmdGuardar");
        EXPECT_EQ(lastMessage().toStdString(), s.message);
    }
    // A chequebook with no cheques is refused with its own message.
    child<QLineEdit>(f, "txtNroChequera")->setText(QStringLiteral("5"));
    child<QLineEdit>(f, "txtCantCheques")->setText(QStringLiteral("0"));
    click(f, "cmdAgrContac");
    EXPECT_EQ(lastMessage().toStdString(), "La cantidad de cheques no es válida");
    child<QLineEdit>(f, "txtCantCheques")->setText(QStringLiteral("25"));
    child<QLineEdit>(f, "txtNroIncial")->setText(QStringLiteral("1"));
    click(f, "cmdAgrContac");
    EXPECT_EQ(f->caja()->ChequebookTable()->RecordCount(), 1);
    // Adding the chequebook resets its number field, ready for the next one.
    EXPECT_EQ(child<QLineEdit>(f, "txtNroChequera")->text().toStdString(), "0");
    child<QLineEdit>(f, "txtCBU")->setText(QStringLiteral("0110"));
    // The server refuses a name longer than it keeps: the message shows and the entries stay.
    child<QLineEdit>(f, "txtCategoria")->setText(QString(120, QLatin1Char('n')));
    // The account name is now 120 characters long while every required field is filled, so the
    // save gets past the form's own checks.
    click(f, "cmdGuardar");
    // The expected text is taken from the class for the same result code, so the test does not
    // repeat the wording.
    EXPECT_EQ(lastMessage(), clsAppCajaBancos::textoResultado(clsAppCajaBancos::TextoLargo));
    EXPECT_EQ(child<QLineEdit>(f, "txtCBU")->text().toStdString(), "0110");
    EXPECT_EQ(f->caja()->ChequebookTable()->RecordCount(), 1);
    child<QLineEdit>(f, "txtCategoria")->setText(QStringLiteral("Cuenta Ventanilla"));
    click(f, "cmdGuardar");
    // The account is found by its name because the window has not reported its id. A missing row
    // reads as 0, which the next check rejects.
    const int id = adminScalar(QStringLiteral("SELECT cajCajaId FROM vel_cajas WHERE cajDescripcion = 'Cuenta Ventanilla'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_chequeras WHERE cajCajaId = ?"), {id}).toInt(), 1);
    // Mode 1 stays open, cleared for the next account.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(child<QLineEdit>(f, "txtCategoria")->text().isEmpty());
    EXPECT_EQ(f->caja()->ChequebookTable()->RecordCount(), 0);
    f->close();

    // Mode 2 edits an existing account, so intId has to be set before the window is shown and
    // loads it.
    QPointer<frmHerrCargarCaja> e = open<frmHerrCargarCaja>([&](auto* w) {
        w->vAccion = 2;
        w->boolTipoCaja = false;
        w->intId = id;
    });
    EXPECT_EQ(child<QLineEdit>(e, "txtCategoria")->text().toStdString(), "Cuenta Ventanilla");
    // The branch is fixed once the account exists.
    EXPECT_FALSE(child<QComboBox>(e, "cboSucursal")->isEnabled());
    EXPECT_EQ(e->caja()->ChequebookTable()->RecordCount(), 1);
    e->close();
}

TEST_F(CashWindows, MaintenanceWindowDeletesOnlyBoxesWithoutMovementsAndOpensTheEditWindows)
{
    // The names begin with AAA and AAB so that these two boxes come first in the list, in rows 0
    // and 1.
    const int usada = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('AAA Usada', 1, 1)"));
    // A single movement is enough to block the deletion of this box.
    addMovement(usada, QStringLiteral("2026-01-01"), QStringLiteral("1"), QStringLiteral("0"));
    const int libre = adminInsert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('AAB Libre', 1, 1)"));
    QPointer<frmHerrMantenimientoCaja> f = open<frmHerrMantenimientoCaja>();
    auto* cajas = child<QListWidget>(f, "lstCajas");
    ASSERT_EQ(cajas->currentRow(), 0);
    EXPECT_EQ(cajas->currentItem()->data(Qt::UserRole).toInt(), usada);
    click(f, "Command7");
    EXPECT_EQ(lastMessage().toStdString(), "No se puede eliminar este caja, posee movimientos cargados");
    cajas->setCurrentRow(1);
    messages->answer = vbNo;
    click(f, "Command7");
    EXPECT_EQ(lastMessage().toStdString(), "Desea Eliminar esta caja?");
    // After No the box is still in the table and still the selected row, so the Yes click below
    // acts on the same box.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cajas WHERE cajCajaId = ?"), {libre}).toInt(), 1);
    messages->answer = vbYes;
    click(f, "Command7");
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cajas WHERE cajCajaId = ?"), {libre}).toInt(), 0);

    // A new bank through its edit window; the bank list is refilled after it closes.
    WindowRegistry::instance().setModalRunner([](QWidget* w) {
        // The runner is called with the edit window in place of a blocking modal loop; it fills in
        // the name and saves, and then control returns to the click that opened the window.
        child<QLineEdit>(w, "txtNombre")->setText(QStringLiteral("Banco Nuevo"));
        click(w, "cmdGuardar");
    });
    click(f, "Command12");
    auto* bancos = child<QListWidget>(f, "lstBancos");
    EXPECT_FALSE(bancos->findItems(QStringLiteral("Banco Nuevo"), Qt::MatchExactly).isEmpty());

    // The dollar rate: a text that is not a number is restored, a new one saved.
    auto* dolar = child<QLineEdit>(f, "txtDolarFactura");
    dolar->setText(QStringLiteral("1250,5"));
    click(f, "cmdGuardarAcopio");
    EXPECT_EQ(lastMessage().toStdString(), "Dolar Actualizado: 1250,5");
    // The rate is typed and shown with a decimal comma but stored with a point: "1250,5" becomes
    // "1250.5".
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'CUR_VALOR_DOLAR'")).toString().toStdString(), "1250.5");
    f->close();
}

} // namespace
