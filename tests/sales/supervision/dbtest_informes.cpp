// The report definitions the supervision windows and the sales report filters open: each renders
// with the values and the selection formula its filter hands it, and two report sessions preparing
// the commission report at once keep their own rows.
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/modConect.h"
#include "sales/supervision/FiltrosVentas.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

// The report files are set up once and shared by the tests, while each test connects anew.
class InformesVentas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_inf_adm"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        shipped = std::make_unique<qvtest::ShippedReports>();
    }
    // Frees the shared object when the suite ends rather than when the program's static objects
    // are destroyed.
    static void TearDownTestSuite() { shipped.reset(); }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_inf_adm"), QStringLiteral("clave")); }
    static inline std::unique_ptr<qvtest::ShippedReports> shipped;
};

// The formulas come mostly from the functions in FiltrosVentas.h and are not written out again
// here, so a change in one of them is tried against the report that receives it.
TEST_F(InformesVentas, EveryFilterReportRendersWithWhatItsFilterHandsIt)
{
    const QDate desde(2026, 3, 1), hasta(2026, 3, 31);
    // Builds the usual parameters: the period and the number of decimals. A given id is added
    // under two names, intPedidoId and IdProvincia, so a report may receive one it does not use.
    // rango(0) is not the same as rango(): the optional then holds a value, and an id of 0 is
    // passed.
    auto rango = [&](std::optional<int> id = std::nullopt) {
        reports::ParameterList p{{QStringLiteral("fechaDesde"), desde}, {QStringLiteral("fechaHasta"), hasta},
                                 {QStringLiteral("cant_decimales"), 2}};
        if (id) {
            p.push_back({QStringLiteral("intPedidoId"), *id});
            p.push_back({QStringLiteral("IdProvincia"), *id});
        }
        return p;
    };
    struct Caso {
        const char* file;
        reports::ParameterList params;
        QString formula;
    };
    // A file may appear more than once when it is opened in different ways:
    // rptVentasComisiones.rpt takes a period, an id and a formula in one row and only an id in
    // another. formulaDeudaVendedor is the one that needs " and " put in front. Add a row here for
    // each new way a filter opens a report.
    const Caso casos[] = {
        {"rptVentasInformeRentabilidadFechaDesdeHasta.rpt", rango(), QString()},
        {"rptVentasFacturasPendientesImprimir.rpt", rango(), QString()},
        {"rptCajaBancosIngresos.rpt", rango(), formulaIngresosCliente(125)},
        {"rptVentaLibroIvaExcel.rpt", rango(), QString()},
        {"rptVentasVentasPorZona.rpt", rango(), formulaZona(7)},
        {"rptVentasVentasPorPeriodoSucursal.rpt", rango(), QString()},
        {"rptVentasVentasPorPeriodoDetalladaSucursal.rpt", rango(), QString()},
        {"rptVentasProyeccionDeudaSucursal.rpt", rango(30), formulaProyeccionVendedor(3)},
        {"rptVentasProyeccionDeudaDetalladoSucursal.rpt", rango(0), QString()},
        {"rptVentaLibroConvenio.rpt", rango(2), QString()},
        {"rptVentaLibroIvaExcelRosario.rpt", rango(), QString()},
        {"rptVentasCtaCteClienteTodos.rpt", rango(), formulaCtaCte({3, 5}, {1}, 7)},
        {"rptClientesListaFiltro.rpt", rango(), formulaCtaCte({}, {1}, 0)},
        {"rptVentasDeudaTotalPorCliente.rpt", rango(), QStringLiteral(" and ") + formulaDeudaVendedor(2)},
        {"rptVentasMovimientoCliente.rpt", rango(1), QString()},
        {"rptVentasInformeRentabilidadCliente.rpt", rango(1), QString()},
        {"rptCajaBancosIngresosCobros.rpt", rango(), planFiltroVendedor(QStringLiteral("rptCajaBancosIngresosCobros.rpt"), 4, false, false).formula},
        {"rptVentasVentasPorVendedor.rpt", rango(), planFiltroVendedor(QStringLiteral("rptVentasVentasPorVendedor.rpt"), 4, false, false).formula},
        {"rptVentasFacturasPorVendedor.rpt", rango(), QString()},
        {"rptVentasComisiones.rpt", rango(1), planFiltroVendedor(QStringLiteral("rptVentasComisiones.rpt"), 4, false, true).formula},
        {"rptVentasComisionesResumido.rpt", rango(0), QString()},
        {"rptVentasComisiones.rpt", reports::ParameterList{{QStringLiteral("intPedidoId"), 1}}, QString()},
        {"rptVentasVentasComisionCliente.rpt", reports::ParameterList{{QStringLiteral("intPedidoId"), 1}}, QString()},
        {"rptVentasInformeRentabilidadZonasFechaDesdeHasta.rpt", rango(1), QString()},
        {"rptVentasFletes.rpt", rango(), formulaFlete(1)},
        {"rptVentasOrdenDeVentaAutorizar.rpt", reports::ParameterList{{QStringLiteral("intPedidoId"), 1}}, QString()},
        {"rptVentasPresupuestoVentaAutorizar.rpt", reports::ParameterList{{QStringLiteral("intPedidoId"), 1}}, QString()},
    };
    // A case that fails an EXPECT does not stop the loop, so the later reports are still tried.
    for (const Caso& c : casos) qvtest::expectReportOpens(QString::fromLatin1(c.file), c.params, c.formula, -1);
}

// The rows are built along their references: salesman, customer, collection and credit note, then
// the two lines that are settled separately. Each settlement is prepared under its own session
// name and then read back by it.
TEST_F(InformesVentas, TwoSessionsPreparingTheCommissionReportKeepTheirOwnRows)
{
    adm().query(QStringLiteral("INSERT INTO vel_vendedores (venNombre) VALUES ('Informe')"));
    const int ven = scalar(QStringLiteral("SELECT MAX(venVendedorId) FROM vel_vendedores")).toInt();
    adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId, venVendedorId) VALUES ('Inf SA', 1, 2, ?)"), {ven});
    const int cli = scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    adm().query(QStringLiteral("INSERT INTO vel_cobro (cobFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, cobMonto) VALUES ('2026-03-05', ?, 1, 1, 10)"), {cli});
    const int cob = scalar(QStringLiteral("SELECT MAX(cobCobroId) FROM vel_cobro")).toInt();
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, ncvVendedorId, tpfTipoFacturaId, sucSucursalId, ncvTotal) "
                               "VALUES ('2026-03-04', ?, ?, 1, 1, 10)"), {cli, ven});
    const int nc = scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
    // Two lines of the same collection and credit note, with commissions of 1 and 2, so that each
    // can go into a settlement of its own.
    adm().query(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, ncvNotaCreditoId, cfaMonto, cfaComision) VALUES "
                               "(?, 'NC', ?, 5, 1), (?, 'NC', ?, 5, 2)"), {cob, nc, cob, nc});
    // The lower of the two ids. The second line is reached as l1 + 1, which counts on one INSERT
    // numbering its rows consecutively.
    const int l1 = scalar(QStringLiteral("SELECT MIN(cfaCobroFacturaId) FROM vel_cobrofactura WHERE cobCobroId = ?"), {cob}).toInt();
    // Settles a single line: its id and amount go into a small XML text, and the id of the new
    // settlement comes back in the first cell. For the first line the text carries Comision="-1",
    // the line's commission of 1 with its sign turned.
    auto liquidar = [&](int linea, const char* pago) {
        const QString xml = QStringLiteral("<ROOT><File CobroID=\"%1\" Comision=\"%2\" Tipo=\"NC\" /></ROOT>").arg(linea).arg(QString::fromLatin1(pago));
        Recordset rs = CallProcedureRecordset(QStringLiteral("addVentaComisiones"), {QStringLiteral("20260310"), ven, xml});
        return rs.at(0, 0).toInt();
    };
    const int a = liquidar(l1, "-1"), b = liquidar(l1 + 1, "-2");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // The zero date of OLE Automation, passed as both ends of the period when the settlement is
    // chosen by its id.
    const QDate cero(1899, 12, 30);
    CallProcedureExecute(QStringLiteral("RPTLiquidarComisiones"), {QStringLiteral("sesion-a"), a, cero, cero});
    // Session b is prepared before a is read. If preparing cleared or shared the rows of other
    // sessions, the checks below would see it.
    CallProcedureExecute(QStringLiteral("RPTLiquidarComisiones"), {QStringLiteral("sesion-b"), b, cero, cero});
    // Preparing b did not touch a's rows: each session reads its own settlement.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(comComisionId) FROM vel_rptliquidarcomisiones WHERE rptSesion = 'sesion-a'")).toInt(), a);
    // GROUP_CONCAT also catches rows that do not belong: if the session held settlements 1 and 2,
    // the text "1,2" would convert to 0 and match neither.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(comComisionId) FROM vel_rptliquidarcomisiones WHERE rptSesion = 'sesion-b'")).toInt(), b);
    // A period gives both.
    CallProcedureExecute(QStringLiteral("RPTLiquidarComisiones"), {QStringLiteral("sesion-a"), 0, QDate(2026, 3, 1), QDate(2026, 3, 31)});
    // Both settlements are dated 2026-03-10, inside the period. The count is 2 and not 3, so
    // preparing the same session again replaced its earlier row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_rptliquidarcomisiones WHERE rptSesion = 'sesion-a'")).toInt(), 2);
    // Session b still has its single row after a was prepared a second time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_rptliquidarcomisiones WHERE rptSesion = 'sesion-b'")).toInt(), 1);
}

} // namespace
