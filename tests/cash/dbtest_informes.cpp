/*
 * Runs cash report definitions with the parameters and selection fragments built here, then checks
 * the row counts and the printed text. The suite seeds its world once: three March 2026 movements
 * in cajaA feed the table of reports, while the later tests add their own movements to cajaB.
 * Nothing is rolled back between tests, so a closing or a changed description stays for the tests
 * that follow. The tests therefore depend on running in the order they are declared, and each
 * later one starts its date range on its own day to leave older seeds out.
 */
#include "CashFixture.h"
#include "ReportCheck.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "cash/clsAppCajaBancos.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace qv;
using namespace cashtest;

namespace {

// Every cash report the windows open, run through the report runtime against the test server
// with the parameters its window fills and the selection fragment its filter sends.
class CashReportDefinitions : public ::testing::Test {
protected:
    // Runs once for the whole suite, not once per test. The world comes first because the login
    // needs the treasurer's id and the movements need the ids of the box and of the movement
    // types.
    static void SetUpTestSuite()
    {
        world = makeWorld();
        shipped = std::make_unique<qvtest::ShippedReports>();
        loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
        addMovement(world.cajaA, QStringLiteral("2026-03-01 10:00:00"), QStringLiteral("100"), QStringLiteral("0"), 1, 0, 1, 1, world.tipoIngreso);
        addMovement(world.cajaA, QStringLiteral("2026-03-02 11:00:00"), QStringLiteral("0"), QStringLiteral("40"), 1, 0, 1, 1, world.tipoEgreso);
        // The seventh argument is the cost centre, 2 here and 1 in the two movements above. That
        // difference gives the counts expected below: 3 rows for the whole box, 2 for centre 1 and
        // 1 for centre 2. By type, the 40 and the 5 are the 2 outgoing rows.
        addMovement(world.cajaA, QStringLiteral("2026-03-03 12:00:00"), QStringLiteral("0"), QStringLiteral("5"), 1, 0, 2, 1, world.tipoEgreso);
    }
    // The holder is static, so without this reset it would live until the program ends instead of
    // ending with the suite.
    static void TearDownTestSuite() { shipped.reset(); }
    static World world;
    static inline std::unique_ptr<qvtest::ShippedReports> shipped;
};
World CashReportDefinitions::world;

// Counts the rows of cajaA, so it has to run before the closings further down, which name cajaA as
// their other box.
TEST_F(CashReportDefinitions, EveryCashReportRunsWithItsWindowsParametersAndFragments)
{
    const QDate desde(2026, 3, 1), hasta(2026, 3, 31);
    const QString user = QString::number(world.tesorero);
    const QString caja = QString::number(world.cajaA);
    // Parameters for the reports that take one id and a cost centre. A centre of 0 means no
    // restriction: for rptCajaBancosControlCaja.rpt, 0 gives the 3 seeded rows and 2 gives only
    // the one booked in centre 2.
    auto byId = [&](int id, int centro = 0) {
        return reports::ParameterList{{QStringLiteral("intPedidoId"), id}, {QStringLiteral("CentroId"), centro},
                                      {QStringLiteral("fechaDesde"), desde}, {QStringLiteral("fechaHasta"), hasta}};
    };
    // Parameters for the reports that take a title, a previous balance and a movement type. A
    // `mov` of 0 leaves the type open, while world.tipoEgreso narrows the box's 3 rows to 2.
    auto list = [&](int id, double saldo, int mov) {
        return reports::ParameterList{{QStringLiteral("strTitulo"), QStringLiteral("Informe de Caja")}, {QStringLiteral("fechaDesde"), desde},
                                      {QStringLiteral("fechaHasta"), hasta}, {QStringLiteral("intId"), id},
                                      {QStringLiteral("dblSaldoAnterior"), saldo}, {QStringLiteral("intMovimiento"), mov}};
    };
    // A fragment opens with " and " because it extends a condition. That also lets fragments be
    // joined end to end, as the summary case does with the user and the centre.
    const QString centro = QStringLiteral(" and {vel_centrocostotipofactura.cenCentroCostoId} = 1");
    struct Case {
        const char* file;
        reports::ParameterList params;
        QString fragment;
        int rows; // -1: not checked
    };
    // Some reports appear more than once so that the same definition runs with and without its
    // fragment, or with another parameter. A 0 is a checked count like the others; only -1 leaves
    // the rows open.
    const std::vector<Case> cases = {
        {"rptCajaBancosMovimientos.rpt", list(world.cajaA, 0, 0), centro, 2},
        {"rptCajaBancosMovimientos.rpt", list(world.cajaA, 0, 0), QString(), 3},
        {"rptCajaBancosConstanciaMovimiento.rpt", byId(1), QString(), -1},
        {"rptCajaBancosDisponibilidad.rpt", byId(world.cajaA), QString(), -1},
        {"rptCajaBancosCarteraCheques.rpt", byId(world.cajaA), centro, 0},
        {"rptCajaBancosCarteraChequesTodasLasCajas.rpt", byId(world.tesorero), QString(), 0},
        {"rptCajaBancosControl.rpt", byId(0), QString(), -1},
        {"rptCajaBancosMovimientosPorTipo.rpt", list(world.cajaA, 0, world.tipoEgreso), QString(), 2},
        {"rptCajaBancosMovimientosTotalizadoPorGrupo.rpt", byId(1), QString(), 0},
        {"rptCajaBancosMovimientosTotalizadoPorGrupoIngreso.rpt", byId(1), QString(), 0},
        {"rptCajaBancosMovimientosTotalizadoPorGrupoDetallado.rpt", byId(1), QString(), 0},
        {"rptCajaBancosMovimientosTotalizadoPorGrupoIngresosDetallados.rpt", byId(1), QString(), 0},
        {"rptCajaBancosMovimientosPorGruposCajas.rpt", byId(1), QString(), 0},
        {"rptCajaBancosMovimientoDeCheques.rpt", byId(world.cuenta), QString(), 0},
        {"rptCajaBancosSaldosConciliados.rpt", byId(world.cuenta), QString(), 0},
        {"rptCajaBancosControlCaja.rpt", byId(world.cajaA, 0), QString(), 3},
        {"rptCajaBancosControlCaja.rpt", byId(world.cajaA, 2), QString(), 1},
        {"rptCajaBancosMovimientosResumenGeneral.rpt", byId(world.cajaA, 0), QString(), 3},
        {"rptCajaBancosMovimientosResumidos.rpt", list(0, 0, 0), QStringLiteral(" and {vel_cajausuarios.usuUsuarioId} = ") + user + centro, 2},
        {"rptCajaBancosMovimientosResumidos.rpt", list(0, 0, 0), QStringLiteral(" and {vel_movimientos.cajCajaId} = ") + caja, 3},
        // All boxes: no box clause (the collections and cheques of every box).
        {"rptVentasCobroPeriodo.rpt", byId(0), centro, 0},
        {"rptCajaBancosChequesMovimientos.rpt", byId(1),
         QStringLiteral(" and {view_caja_y_bancos_cheques_movimientos.CAJAINGRESO} = ") + caja +
             QStringLiteral(" and {view_caja_y_bancos_cheques_movimientos.cenCentroCostoId} = 1"),
         0},
        {"rptCajaBancosChequesMovimientos.rpt", byId(0), QString(), 0},
        {"rptComprasInformePagos.rpt", list(0, 0, 0),
         QStringLiteral(" AND {vel_proveedores.proTipoProveedor}  = 1 AND {vel_pago.cajCajaId}  = ") + caja +
             QStringLiteral(" AND {vel_centrocostotipofactura.cenCentroCostoId} = 1"),
         0},
        {"rptComprasInformePagos.rpt", list(0, 0, 0),
         QStringLiteral(" AND {vel_proveedores.proProveedorId}  = 1"), 0},
        {"rptCompraCompraMotivo.rpt", list(0, 0, 0), QStringLiteral(" AND {vel_categoria.catServicio} = 1") + centro, 0},
        {"rptCompraCompraMotivoDetallado.rpt", list(0, 0, 0), QString(), 0},
    };
    for (const Case& c : cases) {
        qvtest::expectReportOpens(QString::fromLatin1(c.file), c.params, c.fragment, c.rows);
    }
}

} // namespace

namespace {
// The closing of a box printed, as pdftotext reads the page: its cash line carries the amount in
// the form every amount prints in, and no empty parts after it.
TEST_F(CashReportDefinitions, PrintedClosingShowsItsLinesAmountAsAmountsPrint)
{
    // One decimal and four whole digits are enough to show the whole print format: 1350.1 has to
    // come out as 1.350,10, with the thousands point, the decimal comma and the padded zero.
    addMovement(world.cajaB, QStringLiteral("2026-03-05 10:00:00"), QStringLiteral("1350.1"), QStringLiteral("0"), 1);
    clsAppCajaBancos o;
    // The three calls share one object and keep this order: the grid is set up, the box's
    // available values are loaded with their sum written into `total`, and then the closing is
    // stored.
    o.IniciaGrillaLiquidacionCaja(nullptr);
    QLineEdit total;
    o.setDisponibilidadCaja(world.cajaB, &total, 1);
    const int tr = o.addLiquidacionCaja(world.cajaB, world.cajaA, Currency::fromString(QStringLiteral("1350.1")), 1);
    // A positive result is the id of the transfer, which the report below takes as its parameter.
    // Other results are codes that textoResultado turns into words, so the test stops here on one.
    ASSERT_GT(tr, 0) << clsAppCajaBancos::textoResultado(tr).toStdString();

    const QString texto =
        qvtest::shippedReportText(QStringLiteral("rptCajaBancosTransferencia.rpt"), {{QStringLiteral("intPedidoId"), tr}});
    EXPECT_TRUE(texto.contains(QStringLiteral("Efectivo - 1.350,10"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("1350.1"))) << texto.toStdString();
    // A dash right after the amount would be the separator of a part that has no text, such as a
    // bank or a cheque number on a cash line.
    EXPECT_FALSE(texto.contains(QStringLiteral("1.350,10 -"))) << texto.toStdString();
}
} // namespace

namespace {
// A closing's movements print their text's amount as every amount prints, in the box reports
// that list movements, beside the amount column; so do movements stored before, once the
// database is brought up to date.
TEST_F(CashReportDefinitions, BoxReportsPrintTheAmountInAMovementsTextAsAmountsPrint)
{
    // Dated one day after the previous test's movement, so that a range starting on 6 March leaves
    // that one out. The box must hold no other cash at this point, because the closing takes the
    // whole total and its text is expected to say 734,31.
    addMovement(world.cajaB, QStringLiteral("2026-03-06 10:00:00"), QStringLiteral("734.31"), QStringLiteral("0"), 1);
    clsAppCajaBancos o;
    o.IniciaGrillaLiquidacionCaja(nullptr);
    QLineEdit total;
    o.setDisponibilidadCaja(world.cajaB, &total, 1);
    // The total is shown with a decimal comma and is turned into the point form passed to
    // fromString elsewhere: 734,31 becomes 734.31. Only commas are replaced, so a grouped 1.350,10
    // would become 1.350.10; keep the seeded amount below a thousand.
    const int tr = o.addLiquidacionCaja(world.cajaB, world.cajaA, Currency::fromString(total.text().replace(QLatin1Char(','), QLatin1Char('.'))), 1);
    ASSERT_GT(tr, 0) << clsAppCajaBancos::textoResultado(tr).toStdString();
    // The movements of a closing share its transfer id, and movHaber > 0 picks the one that takes
    // the money out.
    const QString guardado = adminScalar(QStringLiteral("SELECT movDescripcion FROM vel_movimientos WHERE tfeTransferenciaId = ? AND movHaber > 0"),
                                         {tr}).toString();
    // The stored text keeps a separator after the amount, so this check includes the trailing
    // dash, while the checks on the printed pages stop at the amount.
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("Efectivo - 734,31 - "))) << guardado.toStdString();

    // The closing is given no date of its own, so the range runs up to today to take in its
    // movements.
    const QDate desde(2026, 3, 6), hasta(QDate::currentDate());
    const reports::ParameterList lista{{QStringLiteral("strTitulo"), QStringLiteral("Informe de Caja")}, {QStringLiteral("fechaDesde"), desde},
                                       {QStringLiteral("fechaHasta"), hasta}, {QStringLiteral("intId"), world.cajaB},
                                       {QStringLiteral("dblSaldoAnterior"), 0.0}, {QStringLiteral("intMovimiento"), 0}};
    const reports::ParameterList porCaja{{QStringLiteral("intPedidoId"), world.cajaB}, {QStringLiteral("CentroId"), 0},
                                         {QStringLiteral("fechaDesde"), desde}, {QStringLiteral("fechaHasta"), hasta}};
    // The first report takes the list parameters, the other two the id and centre ones. Each entry
    // must have the same pair type, or the braced list has no type to loop over.
    for (const auto& [file, params] : {std::pair{"rptCajaBancosMovimientos.rpt", lista}, std::pair{"rptCajaBancosControlCaja.rpt", porCaja},
                                       std::pair{"rptCajaBancosMovimientosResumenGeneral.rpt", porCaja}}) {
        const QString texto = qvtest::shippedReportText(QString::fromLatin1(file), params);
        EXPECT_TRUE(texto.contains(QStringLiteral("Efectivo - 734,31"))) << file << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("734.31"))) << file << "\n" << texto.toStdString();
    }

    // A movement stored before: the database's upgrade rewrites its text's amount alone.
    adminExec(QStringLiteral("UPDATE vel_movimientos SET movDescripcion = 'Efectivo - 734.31 - Banco 1.5 - 9001 - Rosario' "
                             "WHERE tfeTransferenciaId = ? AND movHaber > 0"), {tr});
    // The script is read from the source tree named by QV_SOURCE_DIR. If the variable is unset the
    // path starts at /db, and the assertion on open() stops the test.
    QFile migracion(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/db/migrations/1005_detalle_transferencias_importe.sql"));
    ASSERT_TRUE(migracion.open(QIODevice::ReadOnly));
    qvtest::TestDb::admin().executeStatement(QString::fromUtf8(migracion.readAll()));
    // Only 734.31 may change to 734,31. The 1.5 in the bank's name has a decimal point too and has
    // to stay, which shows that the script does not simply replace each point in the text.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT movDescripcion FROM vel_movimientos WHERE tfeTransferenciaId = ? AND movHaber > 0"), {tr})
                  .toString(),
              QStringLiteral("Efectivo - 734,31 - Banco 1.5 - 9001 - Rosario"));
}

// "Control de Caja" on paper: a long description prints whole within its column, never over the
// Debe amount beside it.
TEST_F(CashReportDefinitions, ControlDeCajaPrintsALongDescriptionWithinItsColumn)
{
    const QString larga = QStringLiteral("Pago de carga y descarga de mercaderia del proveedor de la zona norte");
    const int mov = addMovement(world.cajaB, QStringLiteral("2026-03-07 10:00:00"), QStringLiteral("1234.56"), QStringLiteral("0"), 1);
    // The description is set afterwards because the call that adds the movement is not given one.
    // It goes in by id, so the box's other movements keep their text.
    adminExec(QStringLiteral("UPDATE vel_movimientos SET movDescripcion = ? WHERE movMovimientosId = ?"), {larga, mov});
    const reports::ParameterList porCaja{{QStringLiteral("intPedidoId"), world.cajaB}, {QStringLiteral("CentroId"), 0},
                                         {QStringLiteral("fechaDesde"), QDate(2026, 3, 7)},
                                         {QStringLiteral("fechaHasta"), QDate::currentDate()}};
    const QString texto = qvtest::shippedReportText(QStringLiteral("rptCajaBancosControlCaja.rpt"), porCaja);
    // The description whole, and the amounts beside it alone in their columns.
    EXPECT_EQ(qvtest::printedLines(texto, QStringLiteral("descarga")).join(QLatin1Char('|')).toStdString(),
              (QStringLiteral("07/03/2026 Efectivo ") + larga).toStdString());
    // The word and the amount are searched for instead of a fixed position, because closings dated
    // later can print in the same range. The assertion guards first(), which needs a list that is
    // not empty.
    const QStringList lineas = qvtest::printedLines(texto, QStringLiteral("1.234,56"));
    ASSERT_FALSE(lineas.isEmpty()) << texto.toStdString();
    EXPECT_EQ(lineas.first().toStdString(), "1.234,56 0,00") << texto.toStdString();
}
} // namespace
