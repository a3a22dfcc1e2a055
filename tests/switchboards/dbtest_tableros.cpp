// The switchboard job object and its procedures against the server: the two list texts byte for
// byte, a job stored and reloaded unchanged, edited, deleted, confirmed into one invoice of
// product 2 (and what a refused confirmation leaves), the menu rights, the profitability table,
// the repricing, and saving and reloading a 200-line job against the clock.
#include "GridTyping.h"
#include "BoxTyping.h"
#include "CustomerCodeSearch.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/RenglonConIva.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "reports/ReportRuntime.h"
#include "switchboards/SwitchboardMath.h"
#include "switchboards/clsAppVentasTablero.h"
#include "switchboards/frmTableroBuscar.h"
#include "switchboards/frmTableroCargar.h"
#include "switchboards/frmTableroAutorizarProductos.h"
#include <QListWidget>
#include "switchboards/frmTableroDevolverProductos.h"
#include "switchboards/frmTableroBuscarPedido.h"
#include "switchboards/frmTableroPedirProductos.h"
#include "reports/frmAppObservacion.h"
#include "switchboards/frmTableroRentabilidad.h"
#include "switchboards/SwitchboardsWindows.h"
#include "reports/ReportsWindows.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <tuple>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
const QString kClave = QStringLiteral("clave");
const int kCliente = 60;

// A line as the entry window hands it over, priced from list 1 with VAT 21 %.
void linea(clsAppVentasTablero& t, int prod, Currency pu, double cant, Currency dto = {}, Currency rec = {})
{
    const auto l = SwitchboardMath::linea(pu, dto, rec, Currency(21), cant);
    t.addProducto(prod, cant, QStringLiteral("ZZ%1").arg(prod), pu, dto, rec, l.puConDto, l.total, Currency(21), l.impIva,
                  l.puConIva, l.sTotalSinIva, l.totalIva, l.total, 1, {}, {}, 0, 0, 0);
}

// The job's VAT and total as the entry window states them: after its bonus (core's rule).
TotalesConIva despuesDeBonif(const clsAppVentasTablero& t, Currency bonif)
{
    return totalesConBonificacion(t.talImporteSinIva, t.talImporteIva, bonif);
}

int guardar(clsAppVentasTablero& t, const QString& nombre = QStringLiteral("Tablero TGBT"), Currency bonif = {})
{
    const TotalesConIva b = despuesDeBonif(t, bonif);
    return t.addPresupuesto(kCliente, QDate::currentDate(), QDate(2026, 12, 30), QStringLiteral("nota"), t.talImporteSinIva, bonif,
                            b.subTotal, b.iva, b.total, 1, 2, QString(), nombre, t.talImporteManoObra);
}

// A job of two lines (product 1: 2 x 100; product 3: 4 x 12,5) and two other costs.
int jobTipico()
{
    clsAppVentasTablero t;
    t.IniciaGrillaProductos(nullptr);
    t.IniciaGrillaOtrosGastos(nullptr);
    linea(t, 1, C("100"), 2);
    linea(t, 3, C("12.5"), 4);
    t.addOtrosGastos(QStringLiteral("Mano de obra"), C("1000"));
    t.addOtrosGastos(QStringLiteral("Flete"), C("250.75"));
    return guardar(t);
}

// The job as the entry window reopens it.
void abrir(clsAppVentasTablero& t, int id)
{
    t.IniciaGrillaProductos(nullptr);
    t.IniciaGrillaOtrosGastos(nullptr);
    ASSERT_TRUE(t.load(id));
    t.setPedido(id, t.cloCatalogoId);
}

// Opens a shipped report as the report window does, from branch 1's folder, and counts its rows.
int filasDelReporte(const QString& file, int id)
{
    QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
    pw.open(QIODevice::ReadOnly);
    reports::setReportPassword(QString::fromUtf8(pw.readAll()).trimmed());
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes1/");
    r.file = file;
    r.parameters = {{QStringLiteral("intPedidoId"), id}};
    reports::DbReportSource source;
    const QString key = reports::newSessionKey();
    auto doc = reports::openReport(r, source, key);
    EXPECT_GE(doc->pageCount(), 1);
    const int rows = doc->rowCount();
    reports::clearSession(key);
    return rows;
}

int estado(int id) { return scalar(QStringLiteral("SELECT tesTableroEstadoId FROM vel_tablero WHERE talTableroId = ?"), {id}).toInt(); }
int facturas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(); }

class Tableros : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int admin = TestDb::createLogin(QStringLiteral("qvt_tab_admin"), kClave, {QStringLiteral("Administrador")});
        // Invoice type 1 for the entry window's confirmation list.
        exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1)"), {admin});
        exec(QStringLiteral("INSERT IGNORE INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId) VALUES (1, 1)"));
        TestDb::createLogin(QStringLiteral("qvt_tab_nadie"), kClave, {});
        // May invoice but not confirm jobs.
        exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('qvt facturador')"));
        exec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                            "WHERE m.menNombreCodigo = 'mnVentasFacturasCargar' AND r.rolNombre = 'qvt facturador'"));
        TestDb::createLogin(QStringLiteral("qvt_tab_fact"), kClave, {QStringLiteral("qvt facturador")});
        // May request materials and open the decisions window, but is no supervisor.
        exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('qvt pañolero')"));
        exec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                            "WHERE m.menNombreCodigo IN ('mnVentasTablerosSolicitarProd', 'mnVentasTablerosAutorizarProd') "
                            "AND r.rolNombre = 'qvt pañolero'"));
        TestDb::createLogin(QStringLiteral("qvt_tab_panol"), kClave, {QStringLiteral("qvt pañolero")});
        exec(QStringLiteral("INSERT IGNORE INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (2, 'Obra', 1)"));
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'ELECTRICIDAD DEL SUR', 1, 80, 1, 1, 2, 1, 1, 3)"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva) VALUES (3, 'TB', 3, '  TERMICA 2X10  ', 1, 1, 1) "
                            "ON DUPLICATE KEY UPDATE prdNombre = VALUES(prdNombre)"));
        // List 1 with a surcharge of 30: product 1 at 100 (margin 30), product 3 at 12,5 (margin 40);
        // list 2: product 1 at 120 (margin 20) only.
        exec(QStringLiteral("UPDATE vel_catalogo SET cloRecargo = 30 WHERE cloCatalogoId = 1"));
        exec(QStringLiteral("INSERT IGNORE INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA DOS')"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 2, 10, 0), (1, 3, 12.5, 40), (2, 1, 120, 20)"));
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_tab_admin"), kClave);
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MinimumProfit = Currency();
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (2, 1, 100) "
                            "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(Tableros, LineAndOtherCostTextsAreWrittenByteForByte)
{
    clsAppVentasTablero t;
    t.IniciaGrillaProductos(nullptr);
    t.IniciaGrillaOtrosGastos(nullptr);
    EXPECT_EQ(t.getRenglonesToXML(), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(t.getRenglonesOtrosToXML(), QStringLiteral("<ROOT></ROOT>"));
    linea(t, 1, C("1234.5"), 2.5, Currency(10), Currency(5));
    t.addOtrosGastos(QStringLiteral("M.O. 3,5 hs & \"extra\""), C("1500.50"));
    t.addOtrosGastos(QStringLiteral("Flete"), C("1500"));
    EXPECT_EQ(t.getRenglonesToXML(),
              QStringLiteral("<ROOT><File  ProductoID=\"1\" Cantidad=\"2.5\" PrecioU=\"1234.5\" Dto=\"10\" PrecioConDto=\"1166.6\" "
                             "IVA=\"21\" ImpIva=\"244.99\" PrecioUConIva=\"1411.59\" STotalSinIVA=\"2916.5\" TotalIva=\"612.47\" "
                             "TOTAL=\"3528.97\" PrecioCompra=\"100\" RentDeseada=\"30\" Rec=\"5\" NroRec=\"1\" "
                             "ofpOfertaProductoId=\"0\"/></ROOT>"));
    // A point in a description is dropped and a comma becomes a point; reserved characters escaped.
    EXPECT_EQ(t.getRenglonesOtrosToXML(),
              QStringLiteral("<ROOT><File  torDesc=\"MO 3.5 hs &amp; &quot;extra&quot;\" torImporte=\"1500.5\"/>"
                             "<File  torDesc=\"Flete\" torImporte=\"1500\"/></ROOT>"));
    EXPECT_EQ(t.talImporteManoObra, C("3000.5"));
}

TEST_F(Tableros, LinesKeepTheirNumbersCostsAndRunningTotals)
{
    clsAppVentasTablero t;
    t.IniciaGrillaProductos(nullptr);
    linea(t, 1, C("100"), 2);
    linea(t, 3, C("12.5"), 4);
    linea(t, 1, C("100"), 1);
    linea(t, 999999, C("5"), 1); // a product that does not exist adds nothing
    ASSERT_EQ(t.getProductosCount(), 3);
    const Recordset& rs = *t.rsProductos;
    EXPECT_EQ(rs.value(QStringLiteral("Nro.")).toInt(), 3);
    EXPECT_EQ(rs.at(1, rs.fieldIndex(QStringLiteral("Descripcion"))).toString(), QStringLiteral("TERMICA 2X10"));
    EXPECT_EQ(rs.at(1, rs.fieldIndex(QStringLiteral("PrecioCompraUnitario"))).value<Currency>(), C("12.5"));
    EXPECT_EQ(rs.at(1, rs.fieldIndex(QStringLiteral("PrecioCompra"))).value<Currency>(), C("50"));
    EXPECT_EQ(t.talImporteSinIva, C("350"));
    EXPECT_EQ(t.talImporteIva, C("73.5"));
    EXPECT_EQ(t.dblMontoCompra, C("350"));
    EXPECT_EQ(t.dblSumaRent, C("100"));
    EXPECT_EQ(t.dblPorcRent, C("33.3333"));
    // Removing the second line (the caller removes the row afterwards).
    t.rsProductos->Move(1);
    t.delProducto();
    t.rsProductos->removeRow(1);
    EXPECT_EQ(t.talImporteSinIva, C("300"));
    EXPECT_EQ(t.dblPorcRent, C("30"));
    // Renumbering after the first line was typed as 5.
    t.rsProductos->setAt(0, t.rsProductos->fieldIndex(QStringLiteral("Nro.")), 5);
    t.reenumerarRenglones(true);
    EXPECT_EQ(t.rsProductos->at(0, t.rsProductos->fieldIndex(QStringLiteral("Cant."))).toDouble(), 1.0);
    EXPECT_EQ(t.rsProductos->at(1, t.rsProductos->fieldIndex(QStringLiteral("Nro."))).toInt(), 2);
    // The salesman's minimum caps the wanted profit of a new line.
    SessionSettings().MinimumProfit = Currency(15);
    linea(t, 3, C("12.5"), 1);
    EXPECT_EQ(t.rsProductos->value(QStringLiteral("RentDeseada")).value<Currency>(), C("15"));
}

TEST_F(Tableros, StoredJobReloadsUnchangedAndEditsReplaceLinesAndCosts)
{
    const int id = jobTipico();
    ASSERT_GT(id, 0);
    EXPECT_EQ(estado(id), 1);
    EXPECT_EQ(filasDelReporte(QStringLiteral("rptTablerosTablero.rpt"), id), 2);
    clsAppVentasTablero t;
    abrir(t, id);
    EXPECT_EQ(t.cliClienteId, kCliente);
    EXPECT_EQ(t.cliNombre, QStringLiteral("ELECTRICIDAD DEL SUR"));
    EXPECT_EQ(t.talNombre, QStringLiteral("Tablero TGBT"));
    EXPECT_EQ(t.talFechaEntrega, QDate(2026, 12, 30));
    EXPECT_EQ(t.cloCatalogoId, 1);
    EXPECT_EQ(t.cloRecargo, C("30"));
    EXPECT_EQ(t.venVendedorId, 2);
    EXPECT_EQ(t.talImporteManoObra, C("1250.75"));
    EXPECT_EQ(t.rsOtrosGastos->RecordCount(), 2);
    EXPECT_EQ(t.getProductosCount(), 2);
    EXPECT_EQ(t.talImporteSinIva, C("250"));
    EXPECT_EQ(t.talImporteTotal, C("302.5"));
    EXPECT_EQ(t.dblMontoCompra, C("250"));
    // A second load does not count the other costs twice.
    t.load(id);
    EXPECT_EQ(t.rsOtrosGastos->RecordCount(), 2);
    EXPECT_EQ(t.talImporteManoObra, C("1250.75"));

    // Reloaded and saved again, the texts are what was first sent.
    clsAppVentasTablero orig;
    orig.IniciaGrillaProductos(nullptr);
    linea(orig, 1, C("100"), 2);
    linea(orig, 3, C("12.5"), 4);
    EXPECT_EQ(t.getRenglonesToXML(), orig.getRenglonesToXML());

    // The edit: one more line, one cost less; the salesman sent 0 keeps the stored one.
    linea(t, 1, C("100"), 1);
    t.rsOtrosGastos->Move(1);
    t.deleteOtrosGastos();
    t.rsOtrosGastos->removeRow(1);
    EXPECT_EQ(t.updatePresupuesto(id, kCliente, QDate::currentDate(), QDate(2026, 12, 30), QStringLiteral("editada"),
                                  t.talImporteSinIva, {}, t.talImporteSinIva, t.talImporteIva, t.talImporteTotal, 1, 0, QString(),
                                  t.talNombre, t.talImporteManoObra),
              id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablerorenglon WHERE talTableroId = ?"), {id}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablerootrosgastos WHERE talTableroId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT talImporteManoObra FROM vel_tablero WHERE talTableroId = ?"), {id}).toString(),
              QStringLiteral("1000.0000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT venVendedorId FROM vel_tablero WHERE talTableroId = ?"), {id}).toInt(), 2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Tableros, ConfirmationIssuesOneInvoiceOfTheJobOnce)
{
    const int id = jobTipico();
    ASSERT_GT(id, 0);
    const int antes = facturas();
    clsAppVentasTablero t;
    abrir(t, id);
    ASSERT_EQ(t.setPresupuestoToPedido(id, 1, 1), id);
    EXPECT_EQ(estado(id), 2);
    EXPECT_EQ(facturas(), antes + 1);
    const int fac = scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_tablero WHERE talTableroId = ?"), {id}).toInt();
    ASSERT_GT(fac, 0);
    // One line, quantity 1, at 250 + 1250,75 raised by 30 % rounded once (1625,98) = 1875,98, of the
    // generic product of the materials' VAT (21 %: product 1).
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdProductoId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 1);
    EXPECT_EQ(C(scalar(QStringLiteral("SELECT rfvPrecioUnitario FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fac})
                    .toString().toLatin1().constData()),
              C("1875.98"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 1);
    EXPECT_TRUE(messages.shown.empty());

    // Confirmed: it cannot be confirmed, edited or deleted again, and nothing more is invoiced.
    EXPECT_EQ(t.setPresupuestoToPedido(id, 1, 1), -2);
    EXPECT_EQ(facturas(), antes + 1);
    EXPECT_EQ(t.updatePresupuesto(id, kCliente, {}, QDate(2026, 12, 30), {}, t.talImporteSinIva, {}, {}, t.talImporteIva,
                                  t.talImporteTotal, 1, 2, {}, t.talNombre, t.talImporteManoObra),
              -4);
    EXPECT_EQ(t.deleteTablero(id), -1);
    EXPECT_EQ(estado(id), 2);
}

// A job is confirmed only by its own invoice: of its customer, with the one line of the job's
// product, held by no other job.
TEST_F(Tableros, ConfirmationTakesOnlyTheJobsOwnInvoice)
{
    const int a = jobTipico();
    const int b = jobTipico();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    clsAppVentasTablero t;
    abrir(t, a);
    ASSERT_EQ(t.setPresupuestoToPedido(a, 1, 1), a);
    const int deA = scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_tablero WHERE talTableroId = ?"), {a}).toInt();
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                        "VALUES (61, 'OTRO CLIENTE', 1, 80, 1, 1, 2, 1, 1, 3)"));
    exec(QStringLiteral("INSERT INTO vel_tablero (cliClienteId, talNombre, talFecha, tesTableroEstadoId, sucSucursalId) "
                        "VALUES (61, 'DE OTRO', CURDATE(), 1, 1)"));
    const int deOtro = scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
    // An invoice of the customer with product 2 and with (or without) a second line, each line at
    // `precio`.
    auto factura = [](std::initializer_list<int> productos, double precio = 0) {
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtListaPreciosId, fvtTotal, fvtTipo, "
                            "sucSucursalId) VALUES (?, CURDATE(), 1, 1, 100, 2, 1)"),
             {kCliente});
        const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
        for (int p : productos)
            exec(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvPrecioUnitario, "
                                "rfvPRECIODTOBONIVA, rfvTotal, rfvPrecioSinIva) VALUES (?, ?, 1, ?, 100, 100, 100)"),
                 {id, p, precio});
        return id;
    };
    auto confirmar = [](int job, int fac) {
        return CLng(CallProcedureRecordset(QStringLiteral("setVentasTableroConfirmado"), {job, fac}).at(0, 0));
    };
    const struct { int job, fac; const char* caso; } casos[] = {
        {b, deA, "another job's invoice"}, {deOtro, factura({2}), "another customer's job"}, {b, factura({1, 2}), "two lines"},
        {b, factura({2}), "not the job's product"}};
    for (const auto& c : casos) {
        EXPECT_EQ(confirmar(c.job, c.fac), -3) << c.caso;
        EXPECT_EQ(estado(c.job), 1) << c.caso;
    }
    // The job's materials carry 21 %: its product is 1, the generic product of that rate, at the
    // job's price: 250 of materials and 1250,75 of other costs raised by the list's 30 % (1625,98);
    // a cent off is refused.
    EXPECT_EQ(confirmar(b, factura({1}, 1875.97)), -6);
    EXPECT_EQ(estado(b), 1);
    EXPECT_EQ(confirmar(b, factura({1}, 1875.98)), b);
    EXPECT_EQ(estado(b), 2);
}

// The job's invoice charges the job's VAT and goes to its salesman; its line stands for the job,
// so no stock moves (the materials left through the requests). A job of 10,5 % goods is invoiced
// as product 2.
TEST_F(Tableros, ConfirmationChargesTheJobsVatToItsSalesmanAndMovesNoStock)
{
    auto job = [](Currency alic, int vendedor) {
        clsAppVentasTablero t;
        t.IniciaGrillaProductos(nullptr);
        t.IniciaGrillaOtrosGastos(nullptr);
        const auto l = SwitchboardMath::linea(C("16000"), {}, {}, alic, 2);
        t.addProducto(3, 2, QStringLiteral("TB3"), C("16000"), {}, {}, l.puConDto, l.total, alic, l.impIva, l.puConIva,
                      l.sTotalSinIva, l.totalIva, l.total, 1, {}, {}, 0, 0, 0);
        return t.addPresupuesto(kCliente, QDate::currentDate(), QDate(2026, 12, 30), QString(), t.talImporteSinIva, {},
                                t.talImporteSinIva, t.talImporteIva, t.talImporteTotal, 1, vendedor, QString(), QStringLiteral("TGBT"),
                                t.talImporteManoObra);
    };
    const double stock2 = scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 2 AND depDepositoId = 1")).toDouble();
    struct Caso { Currency alic; int vendedor; int producto; const char* impuesto; };
    for (const Caso& c : {Caso{Currency(21), 1, 1, "6720.0000"}, Caso{C("10.5"), 1, 2, "3360.0000"}}) {
        const int id = job(c.alic, c.vendedor);
        ASSERT_GT(id, 0);
        clsAppVentasTablero t;
        abrir(t, id);
        const int movs = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos")).toInt();
        ASSERT_EQ(t.setPresupuestoToPedido(id, 1, 1), id) << c.impuesto;
        const int fac = scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_tablero WHERE talTableroId = ?"), {id}).toInt();
        EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(r.prdProductoId, ':', f.fvtSubTotal, ':', f.fvtImpuesto, ':', f.venVendedorId) "
                                        "FROM vel_facturaventa f JOIN vel_renglonfacventa r ON r.fvtFacturaVentaId = f.fvtFacturaVentaId "
                                        "WHERE f.fvtFacturaVentaId = ?"), {fac}).toString(),
                  QStringLiteral("%1:32000.0000:%2:%3").arg(c.producto).arg(QLatin1String(c.impuesto)).arg(c.vendedor));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos")).toInt(), movs);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 2 AND depDepositoId = 1")).toDouble(), stock2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Tableros, RefusedMarkingLeavesNoInvoice)
{
    const int id = jobTipico();
    ASSERT_GT(id, 0);
    const int antes = facturas();
    TestDb::connectAs(QStringLiteral("qvt_tab_fact"), kClave); // may invoice, may not confirm jobs
    clsAppVentasTablero t;
    abrir(t, id);
    EXPECT_EQ(t.setPresupuestoToPedido(id, 1, 1), -20);
    EXPECT_EQ(facturas(), antes);
    EXPECT_EQ(estado(id), 1);
}

TEST_F(Tableros, EveryChangeNeedsItsMenuCode)
{
    const int id = jobTipico();
    ASSERT_GT(id, 0);
    TestDb::connectAs(QStringLiteral("qvt_tab_nadie"), kClave);
    clsAppVentasTablero t;
    abrir(t, id);
    EXPECT_EQ(guardar(t), -20);
    EXPECT_EQ(t.updatePresupuesto(id, kCliente, {}, QDate(2026, 12, 30), {}, {}, {}, {}, {}, {}, 1, 2, {}, t.talNombre, {}), -20);
    EXPECT_EQ(t.deleteTablero(id), -20);
    EXPECT_EQ(estado(id), 1);
    TestDb::connectAs(QStringLiteral("qvt_tab_admin"), kClave);
    EXPECT_EQ(t.deleteTablero(id), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablero WHERE talTableroId = ?"), {id}).toInt(), 0);
}

TEST_F(Tableros, ProfitabilityTableSetsTheUsedQuantityAgainstTheSale)
{
    const int id = jobTipico();
    ASSERT_GT(id, 0);
    // Product 1's line (200) had 2 units requested at cost 30; product 3's line (50) none.
    exec(QStringLiteral("UPDATE vel_tablerorenglon SET talCantPedida = 2, talCosto = 30 WHERE talTableroId = ? AND prdProductoId = 1"),
         {id});
    clsAppVentasTablero t;
    t.IniciaGrillaOtrosGastos(nullptr);
    t.load(id);
    t.IniciaGrillaProductosRentabilidad(nullptr, id);
    const Recordset& rs = *t.rsProductos;
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.fieldCount(), 25);
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("Costo T."))).value<Currency>(), C("60"));
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("Rent."))).toString(), QStringLiteral("70,00"));
    EXPECT_EQ(rs.at(1, rs.fieldIndex(QStringLiteral("Rent."))).toString(), QStringLiteral("100,00"));
    EXPECT_EQ(t.talImporteSinIva, C("250"));
    EXPECT_EQ(t.dblMontoCompra, C("60"));
    EXPECT_EQ(t.dblPorcRent, C("76"));
    EXPECT_EQ(t.dblSumaRent, C("170"));
    EXPECT_TRUE(t.talImporteManoObra.isZero());
    // A corrected unit cost, as the view writes it, then the job figures again.
    t.rsProductos->setAt(0, rs.fieldIndex(QStringLiteral("Costo T.")), QVariant::fromValue(C("160")));
    t.rsProductos->setAt(0, rs.fieldIndex(QStringLiteral("Rent.")), QStringLiteral("20,00"));
    t.calcularRentabilidad();
    EXPECT_EQ(t.dblMontoCompra, C("160"));
    EXPECT_EQ(t.dblPorcRent, C("36"));
    EXPECT_TRUE(t.getRentabilidadSuperada());
}

TEST_F(Tableros, ChangingTheListRepricesEveryLineAndItsUnitCost)
{
    clsAppVentasTablero t;
    t.IniciaGrillaProductos(nullptr);
    linea(t, 1, C("100"), 2, Currency(10), Currency(5));
    t.cambiarLista(2);
    const Recordset& rs = *t.rsProductos;
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("PU"))).value<Currency>(), C("120"));
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("PU Con Dto."))).value<Currency>(), C("108"));
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("PrecioCompraUnitario"))).value<Currency>(), C("120"));
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("PrecioCompra"))).value<Currency>(), C("240"));
    EXPECT_EQ(t.talImporteSinIva, C("216"));
    EXPECT_EQ(t.dblPorcRent, C("20"));
}

// Product 3 has no price in list 2: the change is refused naming it, every line and total as before
// (it used to price the line at 0,00), and the window keeps the old list.
TEST_F(Tableros, AListThatLacksAProductIsRefusedAndTheJobKeepsItsPrices)
{
    clsAppVentasTablero t;
    t.IniciaGrillaProductos(nullptr);
    linea(t, 1, C("100"), 2);
    linea(t, 3, C("12.5"), 4);
    const Currency sinIva = t.talImporteSinIva, total = t.talImporteTotal, compra = t.dblMontoCompra;
    try {
        t.cambiarLista(2);
        ADD_FAILURE() << "the list change was not refused";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("El producto ZZ3 no tiene precio en la lista elegida"));
    }
    const Recordset& rs = *t.rsProductos;
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("PU"))).value<Currency>(), C("100"));
    EXPECT_EQ(rs.at(1, rs.fieldIndex(QStringLiteral("PU"))).value<Currency>(), C("12.5"));
    EXPECT_EQ(t.talImporteSinIva, sinIva);
    EXPECT_EQ(t.talImporteTotal, total);
    EXPECT_EQ(t.dblMontoCompra, compra);
}

TEST_F(Tableros, SearchesListPendingJobsForTheActionsThatChangeThem)
{
    const int pendiente = jobTipico();
    const int confirmado = jobTipico();
    exec(QStringLiteral("UPDATE vel_tablero SET tesTableroEstadoId = 2 WHERE talTableroId = ?"), {confirmado});
    clsAppVentasTablero t;
    QTreeWidget lst;
    t.IniciaListaPresupuesto(&lst);
    auto ids = [&] {
        QList<int> out;
        for (int i = 0; i < lst.topLevelItemCount(); ++i) out << lst.topLevelItem(i)->text(0).toInt();
        return out;
    };
    t.setGrillaBuscarUltimas(kCliente, 300, 7, 0, &lst);
    EXPECT_TRUE(ids().contains(pendiente));
    EXPECT_FALSE(ids().contains(confirmado));
    EXPECT_EQ(lst.topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("NP-%1").arg(ids().first()));
    t.setGrillaBuscarPorNumero(0, confirmado, confirmado, 8, 0, &lst);
    EXPECT_EQ(ids(), QList<int>{confirmado});
    t.setGrillaBuscarPorUsuario(0, QStringLiteral("qvt_tab_admin"), 4, 0, &lst);
    EXPECT_TRUE(ids().contains(pendiente) && ids().contains(confirmado));
    t.setGrillaBuscarFechas(0, QDate::currentDate(), QDate::currentDate(), 2, 0, 0, &lst);
    EXPECT_TRUE(ids().contains(pendiente));
    EXPECT_FALSE(ids().contains(confirmado));
}

TEST_F(Tableros, TwoHundredLineJobSavesAndReloads)
{
    clsAppVentasTablero t;
    t.IniciaGrillaProductos(nullptr);
    t.IniciaGrillaOtrosGastos(nullptr);
    for (int i = 0; i < 200; ++i) linea(t, i % 2 == 0 ? 1 : 3, C("12.5"), 1 + i % 7);
    t.addOtrosGastos(QStringLiteral("Mano de obra"), C("1000"));
    const int id = guardar(t);
    ASSERT_GT(id, 0);
    clsAppVentasTablero r;
    abrir(r, id);
    EXPECT_EQ(r.getProductosCount(), 200);
    EXPECT_EQ(r.talImporteSinIva, t.talImporteSinIva);
}

namespace {

// A confirmed job of two lines: product 1, 2 x 100 (line a) and product 3, 4 x 12,5 (line b).
int jobConfirmado()
{
    const int id = jobTipico();
    exec(QStringLiteral("UPDATE vel_tablero SET tesTableroEstadoId = 2 WHERE talTableroId = ?"), {id});
    return id;
}
int lineaDe(int job, int prod)
{
    return scalar(QStringLiteral("SELECT talTableroRenglonId FROM vel_tablerorenglon WHERE talTableroId = ? AND prdProductoId = ?"),
                  {job, prod}).toInt();
}
Currency pedida(int linea)
{
    return CCur(scalar(QStringLiteral("SELECT talCantPedida FROM vel_tablerorenglon WHERE talTableroRenglonId = ?"), {linea}));
}
// The job view with the given quantities asked of the job's products.
int pedir(clsAppVentasTablero& t, int job, const QList<QPair<int, double>>& cantidades, int autorizar = 0)
{
    t.IniciaGrillaProductosPedido(nullptr, job);
    for (const auto& [prod, cant] : cantidades) {
        const int linea = t.getExistProducByProdId(prod);
        t.addProductoPedido(linea, prod, QString(), QString(), cant, QString(), {});
    }
    return t.addPedidoProductos(job, QStringLiteral("para obra"), autorizar, autorizar ? QStringLiteral("faltó material") : QString());
}
QList<int> decisiones(int pedido)
{
    QList<int> out;
    const Recordset rs = TestDb::admin().query(
        QStringLiteral("SELECT trpAutorizado FROM vel_tableropedidorenglon WHERE tddTableroPedidoId = ? ORDER BY trpTableroRengPedidoId"),
        {pedido});
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.at(r, 0).toInt();
    return out;
}

} // namespace

TEST_F(Tableros, RequestWithinTheJobIsTakenAndRaisesTheRequestedQuantity)
{
    const int job = jobConfirmado();
    const int a = lineaDe(job, 1), b = lineaDe(job, 3);
    clsAppVentasTablero t;
    t.IniciaGrillaProductosPedido(nullptr, job);
    EXPECT_EQ(t.dblSubTotalPresupuestado, C("250"));
    EXPECT_TRUE(t.dblSubTotalParcial.isZero());
    // Asking beyond what is left of a line is refused in the grid; asking again replaces.
    t.getExistProducByProdId(1);
    t.addProductoPedido(a, 1, {}, {}, 3, {}, {});
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Cantidad insuficiente"));
    t.addProductoPedido(a, 1, {}, {}, 1, {}, {});
    t.addProductoPedido(a, 1, {}, {}, 1.5, {}, {});
    EXPECT_EQ(t.getRenglonesPedidoToXML(),
              QStringLiteral("<ROOT><File  pprdProductoId=\"1\" ptalTableroRenglonId=\"%1\" ptrpCant=\"1.5\" ptrpMotivo=\"\"/></ROOT>").arg(a));
    clsAppVentasTablero viejo; // a second workstation's view, read before the first request
    viejo.IniciaGrillaProductosPedido(nullptr, job);
    const int pedido = t.addPedidoProductos(job, QStringLiteral("primera"), 0, QString());
    ASSERT_GT(pedido, 0);
    EXPECT_EQ(pedida(a), C("1.5"));
    EXPECT_TRUE(pedida(b).isZero());
    EXPECT_EQ(decisiones(pedido), QList<int>{1});
    EXPECT_EQ(scalar(QStringLiteral("SELECT tddAutorizar FROM vel_tableropedido WHERE tddTableroPedidoId = ?"), {pedido}).toInt(), 0);

    // The server refuses what the grid would have let through from a stale view.
    viejo.getExistProducByProdId(1);
    viejo.addProductoPedido(a, 1, {}, {}, 1, {}, {});
    EXPECT_EQ(viejo.addPedidoProductos(job, QString(), 0, QString()), -3);
    EXPECT_EQ(pedida(a), C("1.5"));
    // Only for a confirmed job.
    const int pendiente = jobTipico();
    clsAppVentasTablero otro;
    EXPECT_EQ(pedir(otro, pendiente, {{1, 1}}), -1);

    // The request view, and its deletion before anything is delivered gives the quantity back.
    clsAppVentasTablero v;
    v.IniciaGrillaProductosPedido(nullptr, 0);
    v.loadPedidoStock(pedido);
    EXPECT_EQ(v.tddDesc, QStringLiteral("primera"));
    EXPECT_EQ(v.talTableroId, job);
    ASSERT_EQ(v.getRSProductos()->RecordCount(), 1);
    TestDb::connectAs(QStringLiteral("qvt_tab_panol"), kClave);
    EXPECT_FALSE(v.deletePedidoStock(pedido)); // no right to delete requests
    TestDb::connectAs(QStringLiteral("qvt_tab_admin"), kClave);
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 1 WHERE tddTableroPedidoId = ?"), {pedido});
    EXPECT_FALSE(v.deletePedidoStock(pedido)); // delivered: it stays
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 0 WHERE tddTableroPedidoId = ?"), {pedido});
    EXPECT_TRUE(v.deletePedidoStock(pedido));
    EXPECT_TRUE(pedida(a).isZero());
}

TEST_F(Tableros, RequestBeyondTheJobsAmountIsHeldUntilASupervisorDecides)
{
    const int job = jobConfirmado();
    const int b = lineaDe(job, 3);
    // A product outside the job waits for a decision even in a request within the amount.
    clsAppVentasTablero t;
    t.IniciaGrillaProductosPedido(nullptr, job);
    t.getExistProducByProdId(3);
    t.addProductoPedido(b, 3, {}, {}, 2, {}, {});
    t.addProductoPedido(0, 2, QStringLiteral("VARIOS"), QStringLiteral("Varios"), 1, QStringLiteral("faltante"), C("10"));
    const int p1 = t.addPedidoProductos(job, {}, 0, {});
    ASSERT_GT(p1, 0);
    EXPECT_EQ(decisiones(p1), (QList<int>{1, 0}));

    // The whole job's materials again, valued at the job's prices beyond its net amount: held
    // although the window did not ask for it, every line awaiting a decision.
    clsAppVentasTablero u;
    const int p2 = pedir(u, job, {{1, 2}, {3, 2}});
    ASSERT_GT(p2, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tddAutorizar FROM vel_tableropedido WHERE tddTableroPedidoId = ?"), {p2}).toInt(), 1);
    EXPECT_EQ(decisiones(p2), (QList<int>{0, 0}));
    EXPECT_EQ(pedida(b), C("4"));
    EXPECT_EQ(filasDelReporte(QStringLiteral("rptTablerosPedidoProductos.rpt"), p2), 2);

    // A non-supervisor cannot decide, whatever menu code he holds.
    TestDb::connectAs(QStringLiteral("qvt_tab_panol"), kClave);
    clsAppVentasTablero d;
    d.IniciaGrillaProductosAutorizar(nullptr);
    ASSERT_EQ(d.rsProductos->RecordCount(), 3);
    for (int r = 0; r < 3; ++r) d.rsProductos->setAt(r, d.rsProductos->fieldIndex(QStringLiteral("AutorizarId")), r == 2 ? 2 : 1);
    EXPECT_EQ(CLng(d.setProductosAutorizar()), -20);
    EXPECT_EQ(decisiones(p2), (QList<int>{0, 0}));
    // The supervisor authorises the outside product and the first held line and rejects the
    // second, whose quantity goes back to its job line; who decided is kept.
    TestDb::connectAs(QStringLiteral("qvt_tab_admin"), kClave);
    EXPECT_EQ(CLng(d.setProductosAutorizar()), 3);
    EXPECT_EQ(decisiones(p1), (QList<int>{1, 1}));
    EXPECT_EQ(decisiones(p2), (QList<int>{1, 2}));
    EXPECT_EQ(pedida(b), C("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tableropedidorenglon WHERE tddTableroPedidoId = ? AND "
                                    "trpDecidioUsuario = 'qvt_tab_admin'"),
                     {p2}).toInt(),
              2);
    // Decided lines are not decided again.
    EXPECT_EQ(CLng(d.setProductosAutorizar()), 0);
}

TEST_F(Tableros, TwoWorkstationsAskingALinesLastUnitsGetThemOnce)
{
    const int job = jobConfirmado();
    const int a = lineaDe(job, 1);
    TestDb::setConnectionSettings(QStringLiteral("qvt_tab_admin"), kClave);
    const ConnectionSettingsType ajustes = ConnectionSettings();
    const QString xml = QStringLiteral("<ROOT><File  pprdProductoId=\"1\" ptalTableroRenglonId=\"%1\" ptrpCant=\"2\" ptrpMotivo=\"\"/></ROOT>")
                            .arg(a);
    auto intento = [&](int* resultado) {
        try {
            Connection c;
            c.open(ajustes);
            *resultado = c.callRecordset(QStringLiteral("addTableroPedidoStock"), {job, QString(), xml, 0, QString()}).at(0, 0).toInt();
        } catch (...) {
            *resultado = -999;
        }
    };
    int x = 0, y = 0;
    std::thread t1(intento, &x), t2(intento, &y);
    t1.join();
    t2.join();
    EXPECT_TRUE((x > 0 && y == -3) || (y > 0 && x == -3)) << x << " " << y;
    EXPECT_EQ(pedida(a), C("2"));
}

TEST_F(Tableros, ReturnsGiveBackNoMoreThanWasDeliveredForTheLine)
{
    const int job = jobConfirmado();
    const int a = lineaDe(job, 1);
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'ID_DEPOSITO_DEVOLUCION_TABLERO'"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 2, 10), (1, 1, 0) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    clsAppVentasTablero t;
    ASSERT_GT(pedir(t, job, {{1, 2}}), 0);
    // Two units delivered against the request.
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 2 WHERE talTableroRenglonId = ?"), {a});
    // The return window types the quantity into "Pedido" of the job view.
    clsAppVentasTablero d;
    d.IniciaGrillaProductosPedido(nullptr, job);
    Recordset& rs = *d.getRSProductos();
    const int fila = [&] {
        d.getExistProducByProdId(1);
        return rs.AbsolutePosition();
    }();
    auto devolver = [&](const char* cant) { rs.setAt(fila, rs.fieldIndex(QStringLiteral("Pedido")), QVariant::fromValue(C(cant))); };
    devolver("1.5");
    EXPECT_EQ(d.getRenglonesDevolucionToXML(),
              QStringLiteral("<ROOT><File  intId=\"1\" dblCant=\"1.5\" vtalTableroRenglonId=\"%1\"/></ROOT>").arg(a));
    const int nota = d.addDevolucionProductos(job, 1, QStringLiteral("sobrante"));
    ASSERT_GT(nota, 0);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 2"))), C("8.5"));
    // Half a unit is left to return: one more is refused and moves nothing.
    devolver("1");
    EXPECT_EQ(d.addDevolucionProductos(job, 1, QString()), -6);
    devolver("0.5");
    EXPECT_GT(d.addDevolucionProductos(job, 1, QString()), 0);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 2"))), C("8"));
    // From any other warehouse than the returns one it is refused.
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 3 WHERE talTableroRenglonId = ?"), {a});
    const Recordset otra = CallProcedureRecordset(
        QStringLiteral("addStockRemitoInterno"),
        {1, 2, QStringLiteral("20260101"), QStringLiteral("<ROOT><File  intId=\"1\" dblCant=\"1\" vtalTableroRenglonId=\"%1\"/></ROOT>").arg(a),
         QString(), 0, 0});
    EXPECT_EQ(CLng(otra.at(0, 0)), -1);
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '6' WHERE parNombre = 'ID_DEPOSITO_DEVOLUCION_TABLERO'"));
}

TEST_F(Tableros, SearchWindowListsByNumberWhatItsModeMayActOn)
{
    const int id = jobTipico();
    auto* f = new frmTableroBuscar;
    f->vAccion = 7;
    f->show();
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("cmdImport"))->isVisible());
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("cmdEditar"))->isVisible());
    f->findChild<QRadioButton*>(QStringLiteral("Option6"))->click();
    f->findChild<QLineEdit*>(QStringLiteral("txtNroDesde"))->setText(QString::number(id));
    f->findChild<QLineEdit*>(QStringLiteral("txtNroHasta"))->setText(QString::number(id));
    auto* lista = f->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    f->findChild<QPushButton*>(QStringLiteral("cmbBuscar"))->click();
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(5), QStringLiteral("Tablero TGBT"));
    EXPECT_EQ(lista->topLevelItem(0)->text(6), QStringLiteral("PENDIENTE"));
    exec(QStringLiteral("UPDATE vel_tablero SET tesTableroEstadoId = 2 WHERE talTableroId = ?"), {id});
    f->findChild<QPushButton*>(QStringLiteral("cmbBuscar"))->click();
    EXPECT_EQ(lista->topLevelItemCount(), 0); // a confirmed job is not offered for confirmation
    f->close();
}

// Leaving the empty code box, or a 0, keeps the search on every customer; a code that finds no
// customer stays as typed and "Buscar" says so instead of listing every customer's jobs.
TEST_F(Tableros, LeavingTheEmptyCodeBoxKeepsTheSearchOnEveryCustomer)
{
    const int deSur = jobTipico();
    const int deOtro = jobTipico();
    ASSERT_GT(deOtro, deSur);
    exec(QStringLiteral("UPDATE vel_tablero SET cliClienteId = 1 WHERE talTableroId = ?"), {deOtro});
    auto f = std::make_unique<frmTableroBuscar>();
    f->vAccion = 7;
    f->show();
    f->findChild<QRadioButton*>(QStringLiteral("Option6"))->click();
    f->findChild<QLineEdit*>(QStringLiteral("txtNroDesde"))->setText(QString::number(deSur));
    f->findChild<QLineEdit*>(QStringLiteral("txtNroHasta"))->setText(QString::number(deOtro));
    qvtest::expectCustomerCodeFilter({f.get(), qvtest::leaveByFocus, [](QTreeWidgetItem* it) { return it->text(0).toInt(); }, &messages},
                                     kCliente, {deSur}, {deSur, deOtro});
}

TEST_F(Tableros, SearchWindowShowsOneActionButtonPerModeAndPrintsTheJobAsAQuote)
{
    const int id = jobTipico();
    registerReportsWindows();
    registerSwitchboardsWindows();
    QList<QPair<QString, QVariantMap>> abiertas;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        QVariantMap props;
        for (const char* p : {"strReportName", "strFormCaption", "talTableroId"})
            if (w->property(p).isValid()) props[QLatin1String(p)] = w->property(p);
        abiertas << qMakePair(QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1), props);
    });
    struct Caso { int modo; const char* boton; QString ventana; };
    for (const Caso& c : {Caso{4, "cmdImprimir", QStringLiteral("frmAppShowReportById")},
                          Caso{8, "cmdImport", QStringLiteral("frmTableroRentabilidad")}}) {
        SCOPED_TRACE(c.modo);
        auto* f = new frmTableroBuscar;
        f->vAccion = c.modo;
        f->show();
        int visibles = 0;
        for (const char* b : {"cmdEditar", "cmdEliminar", "cmdImprimir", "cmdImport"})
            visibles += f->findChild<QPushButton*>(QLatin1String(b))->isVisible() ? 1 : 0;
        EXPECT_EQ(visibles, 1);
        ASSERT_TRUE(f->findChild<QPushButton*>(QLatin1String(c.boton))->isVisible());
        f->findChild<QRadioButton*>(QStringLiteral("Option6"))->click();
        f->findChild<QLineEdit*>(QStringLiteral("txtNroDesde"))->setText(QString::number(id));
        f->findChild<QLineEdit*>(QStringLiteral("txtNroHasta"))->setText(QString::number(id));
        f->findChild<QPushButton*>(QStringLiteral("cmbBuscar"))->click();
        abiertas.clear();
        f->findChild<QPushButton*>(QLatin1String(c.boton))->click();
        ASSERT_EQ(abiertas.size(), 1);
        EXPECT_EQ(abiertas[0].first, c.ventana);
        if (c.modo == 4) {
            EXPECT_EQ(abiertas[0].second.value(QStringLiteral("strReportName")).toString(), QStringLiteral("rptTablerosTablero.rpt"));
            EXPECT_EQ(abiertas[0].second.value(QStringLiteral("strFormCaption")).toString(), QStringLiteral("Presupuesto"));
        } else {
            EXPECT_EQ(abiertas[0].second.value(QStringLiteral("talTableroId")).toInt(), id);
        }
        f->close();
    }
    WindowRegistry::instance().setModalRunner({});
}

TEST_F(Tableros, ProfitabilityViewRecomputesAfterAnEditAndCancelReadsTheJobAgain)
{
    const int id = jobTipico();
    // Product 1's line (200): 5 units used at 30.
    exec(QStringLiteral("UPDATE vel_tablerorenglon SET talCantPedida = 5, talCosto = 30 WHERE talTableroId = ? AND prdProductoId = 1"),
         {id});
    auto* f = new frmTableroRentabilidad;
    f->talTableroId = id;
    f->show();
    auto* grid = f->findChild<QTableView*>(QStringLiteral("grdProductos"));
    auto* costo = f->findChild<QLineEdit*>(QStringLiteral("txtCosto"));
    auto* renta = f->findChild<QLineEdit*>(QStringLiteral("txtRenta"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("txtNombre"))->text(), QStringLiteral("Tablero TGBT"));
    EXPECT_EQ(costo->text(), QStringLiteral("150,00"));
    EXPECT_EQ(renta->text(), QStringLiteral("40,00"));
    QAbstractItemModel* m = grid->model();
    int usada = -1, rent = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Cant.Usada")) usada = c;
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Rent.")) rent = c;
    }
    ASSERT_GE(usada, 0);
    EXPECT_FALSE(m->setData(m->index(0, usada), QStringLiteral("x"))); // a letter is refused
    EXPECT_EQ(costo->text(), QStringLiteral("150,00"));
    ASSERT_TRUE(m->setData(m->index(0, usada), QStringLiteral("0")));
    EXPECT_EQ(costo->text(), QStringLiteral("0,00"));
    EXPECT_EQ(renta->text(), QStringLiteral("100,00"));
    EXPECT_EQ(m->data(m->index(0, rent)).toString(), QStringLiteral("100,00"));
    f->findChild<QPushButton*>(QStringLiteral("cmdLimpiar"))->click();
    EXPECT_EQ(costo->text(), QStringLiteral("150,00"));
    // Nothing of the edit was stored.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT talCantPedida FROM vel_tablerorenglon WHERE talTableroId = ? AND prdProductoId = 1"),
                          {id})),
              C("5"));
    f->close();
}

// --- The entry window, driven through its controls -------------------------------------------------

namespace {
template <class T> T* hijo(QWidget* f, const char* name)
{
    T* w = f->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
QLineEdit* caja(QWidget* f, const char* name) { return hijo<QLineEdit>(f, name); }
void tipear(QWidget* f, const char* name, const QString& text)
{
    QLineEdit* b = caja(f, name);
    b->setText(text);
    emit b->editingFinished();
}
void clic(QWidget* f, const char* name) { hijo<QPushButton>(f, name)->click(); }
QString codigoDe(int prod)
{
    return CallProcedureRecordset(QStringLiteral("getProductoById"), {prod}).value(QStringLiteral("codigo")).toString().trimmed();
}
int columna(QAbstractItemModel* m, const QString& caption)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
}
bool mostrado(const qvtest::MessageRecorder& r, const QString& text)
{
    return std::any_of(r.shown.begin(), r.shown.end(), [&](const MessageRequest& m) { return m.text == text; });
}
// A new-job window with customer 60's header accepted.
void cabecera(frmTableroCargar& f)
{
    f.vAccion = 1;
    f.show();
    tipear(&f, "txtCodigo", QString::number(kCliente));
    caja(&f, "txtNombreTablero")->setText(QStringLiteral("Tablero obra"));
    clic(&f, "Command4");
}
void agregar(frmTableroCargar& f, int prod, const char* cant, const char* dto = "0")
{
    tipear(&f, "txtCod", codigoDe(prod));
    tipear(&f, "TXTDTO", QLatin1String(dto));
    if (*cant) tipear(&f, "TXTCANT", QLatin1String(cant));
    else caja(&f, "TXTCANT")->clear(); // still in the box: not yet turned into 0
    clic(&f, "cmdAgrContac");
}
// Two clicks on the "Descripcion" header of a window's job lines give two opposite orders.
template <class F> void ordenaPorDescripcion(F& f)
{
    auto* grid = hijo<QTableView>(&f, "grdProductos");
    const Recordset& rs = *f.tablero()->rsProductos;
    auto orden = [&] {
        QStringList o;
        for (int r = 0; r < rs.RecordCount(); ++r) o << rs.at(r, rs.fieldIndex(QStringLiteral("Descripcion"))).toString();
        return o;
    };
    emit grid->horizontalHeader()->sectionClicked(3);
    const QStringList primera = orden();
    emit grid->horizontalHeader()->sectionClicked(3);
    QStringList inversa = orden();
    std::reverse(inversa.begin(), inversa.end());
    ASSERT_EQ(primera.size(), 2);
    EXPECT_NE(primera.first(), primera.last());
    EXPECT_EQ(primera, inversa);
}
} // namespace

TEST_F(Tableros, EntryWindowPricesLinesTotalsAndStoresANewJobThenStartsEmpty)
{
    frmTableroCargar f;
    f.vAccion = 1;
    f.show();
    EXPECT_FALSE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>(&f, "cmdEliminar")->isVisible());
    EXPECT_FALSE(hijo<QPushButton>(&f, "cmdTransformar")->isVisible());
    clic(&f, "Command4"); // no customer: nothing happens, nothing is said
    EXPECT_TRUE(messages.shown.empty());
    tipear(&f, "txtCodigo", QString::number(kCliente));
    EXPECT_EQ(caja(&f, "txtCliente")->text(), QStringLiteral("ELECTRICIDAD DEL SUR"));
    EXPECT_EQ(hijo<QComboBox>(&f, "cboLista")->currentData().toInt(), 1);
    clic(&f, "Command4"); // the job's name is required
    EXPECT_TRUE(mostrado(messages, QStringLiteral("El campo NOMBRE es obligatorio")));
    EXPECT_FALSE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    caja(&f, "txtNombreTablero")->setText(QStringLiteral("Tablero obra"));
    clic(&f, "Command4");
    ASSERT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    EXPECT_FALSE(hijo<QGroupBox>(&f, "fraDatosCliente")->isEnabled());

    // Product 3 at 12,5 x 4, VAT 21: the line shows its amounts before it is added.
    tipear(&f, "txtCod", codigoDe(3));
    EXPECT_EQ(caja(&f, "TXTPRECIOU")->text(), QStringLiteral("12,50"));
    tipear(&f, "TXTCANT", QStringLiteral("4"));
    EXPECT_EQ(caja(&f, "txtTotalReng")->text(), QStringLiteral("60,50"));
    clic(&f, "cmdAgrContac");
    auto* t = f.tablero();
    ASSERT_EQ(t->getProductosCount(), 1);
    EXPECT_EQ(caja(&f, "txtSubTotal")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(caja(&f, "TXTCANT")->text(), QStringLiteral("0")); // the entry is cleared

    // Refusals leave the lines as they were.
    struct Caso { const char* cant; const char* dto; QString mensaje; };
    for (const Caso& c : {Caso{"2", "100", QStringLiteral("El descuento debe ser menor que 100")},
                          Caso{"0", "0", QStringLiteral("Cantidad debe ser mayor que cero")},
                          Caso{"", "0", QStringLiteral("El campo CANTIDAD es obligatorio")}}) {
        messages.shown.clear();
        agregar(f, 1, c.cant, c.dto);
        EXPECT_TRUE(mostrado(messages, c.mensaje)) << c.cant << " " << c.dto;
        EXPECT_EQ(t->getProductosCount(), 1);
    }
    agregar(f, 1, "2");
    ASSERT_EQ(t->getProductosCount(), 2);
    EXPECT_EQ(caja(&f, "txtSubTotal")->text(), QStringLiteral("250,00"));

    // The global discount: net and VAT after 10 %, the total of what is shown.
    tipear(&f, "txtBoni", QStringLiteral("10"));
    EXPECT_EQ(caja(&f, "txtSubTotalTotal")->text(), QStringLiteral("225,00"));
    EXPECT_EQ(caja(&f, "txtTotalIvaTotal")->text(), QStringLiteral("47,25"));
    EXPECT_EQ(caja(&f, "txtTotalTotal")->text(), QStringLiteral("272,25"));

    // A quantity typed in the grid recomputes the line and the job's totals.
    QAbstractItemModel* m = hijo<QTableView>(&f, "grdProductos")->model();
    ASSERT_TRUE(m->setData(m->index(0, columna(m, QStringLiteral("Cant."))), QStringLiteral("8")));
    EXPECT_EQ(m->data(m->index(0, columna(m, QStringLiteral("STotal Sin IVA.")))).toString(), QStringLiteral("100,00"));
    EXPECT_EQ(t->talImporteSinIva, C("300"));
    EXPECT_EQ(t->talImporteIva, C("63"));
    EXPECT_EQ(t->dblMontoCompra, C("300")); // product 3's cost 12,5 x 8 + product 1's 100 x 2
    EXPECT_EQ(caja(&f, "txtSubTotal")->text(), QStringLiteral("300,00"));
    ASSERT_TRUE(m->setData(m->index(1, columna(m, QStringLiteral("Dto."))), QStringLiteral("50")));
    EXPECT_EQ(t->talImporteSinIva, C("200"));
    EXPECT_EQ(caja(&f, "txtTotalTotal")->text(), QStringLiteral("217,80"));
    // A discount of 100 or more typed into the cell is refused at once in words, as the entry's
    // box refuses it: the line and the totals keep their values.
    messages.shown.clear();
    auto* grid = hijo<QTableView>(&f, "grdProductos");
    ASSERT_TRUE(qvtest::typeIntoCell(grid, m->index(1, columna(m, QStringLiteral("Dto."))), QStringLiteral("150")));
    QApplication::processEvents();
    EXPECT_TRUE(mostrado(messages, QStringLiteral("El descuento debe ser menor que 100"))) << messages.said();
    EXPECT_EQ(t->talImporteSinIva, C("200"));
    EXPECT_EQ(caja(&f, "txtTotalTotal")->text(), QStringLiteral("217,80"));

    caja(&f, "txtOtrosDesc")->setText(QStringLiteral("Mano de obra"));
    tipear(&f, "txtManoObra", QStringLiteral("1000"));
    clic(&f, "Command2");
    EXPECT_EQ(caja(&f, "txtOtrosGastos")->text(), QStringLiteral("1.000,00"));

    const int antes = scalar(QStringLiteral("SELECT COALESCE(MAX(talTableroId), 0) FROM vel_tablero")).toInt();
    messages.shown.clear();
    clic(&f, "cmdGuardar");
    const int id = scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
    ASSERT_GT(id, antes);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Tablero Nro %1 guardado correctamente").arg(id));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT talImporteSinIva FROM vel_tablero WHERE talTableroId = ?"), {id})), C("200"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT talImporteManoObra FROM vel_tablero WHERE talTableroId = ?"), {id})), C("1000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablerorenglon WHERE talTableroId = ?"), {id}).toInt(), 2);
    // Ready for the next job.
    EXPECT_EQ(f.tablero()->getProductosCount(), 0);
    EXPECT_TRUE(hijo<QGroupBox>(&f, "fraDatosCliente")->isEnabled());
    EXPECT_FALSE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    EXPECT_EQ(f.property("ClienteID").toInt(), -1);
}

// A line's VAT is worked out exactly and rounded once, as the list price with VAT: 101,19 at
// 10,5 % is 10,62495 of VAT, so 10,62 and 111,81 (rounding to four decimals first gave 10,63 and
// 111,82), shown in the entry, stored on the line and in the job's VAT.
TEST_F(Tableros, EntryWindowLineVatIsRoundedOnceAsTheListPriceWithVat)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                        "eprEstadoProductoId, prdIva) VALUES (4, 'CB', 4, 'CABLE 2,5MM', 1, 1, 2)"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                        "VALUES (1, 4, 101.19, 0)"));
    frmTableroCargar f;
    cabecera(f);
    tipear(&f, "txtCod", codigoDe(4));
    EXPECT_EQ(caja(&f, "TXTPRECIOU")->text(), QStringLiteral("101,19"));
    tipear(&f, "TXTCANT", QStringLiteral("1"));
    EXPECT_EQ(caja(&f, "txtTotalIvaUnitario")->text(), QStringLiteral("10,62"));
    EXPECT_EQ(caja(&f, "txtPrecioUConImp")->text(), QStringLiteral("111,81"));
    EXPECT_EQ(caja(&f, "txtTotalReng")->text(), QStringLiteral("111,81"));
    clic(&f, "cmdAgrContac");
    ASSERT_EQ(f.tablero()->getProductosCount(), 1);
    EXPECT_EQ(caja(&f, "txtTotalIvaTotal")->text(), QStringLiteral("10,62"));
    EXPECT_EQ(caja(&f, "txtTotalTotal")->text(), QStringLiteral("111,81"));
    const int antes = scalar(QStringLiteral("SELECT COALESCE(MAX(talTableroId), 0) FROM vel_tablero")).toInt();
    clic(&f, "cmdGuardar");
    const int id = scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
    ASSERT_GT(id, antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(talImpIva, ' ', talPrecioUConIva, ' ', talTotalIva, ' ', talTotal) "
                                    "FROM vel_tablerorenglon WHERE talTableroId = ?"), {id}).toString(),
              QStringLiteral("10.6200 111.8100 10.6200 111.8100"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(talImporteIva, ' ', talImporteTotal) FROM vel_tablero WHERE talTableroId = ?"),
                     {id}).toString(),
              QStringLiteral("10.6200 111.8100"));
}

// A cable sold by the metre, 2,5 m at 11,05 with VAT 21 %, typed as the clerk types it: the line's
// amount is quantity times price rounded once, 27,63 (it was stored 27,625 / 33,425), its VAT on
// that, shown, stored and summed into the job alike.
TEST_F(Tableros, EntryWindowFractionalLineIsRoundedToTheCent)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                        "eprEstadoProductoId, prdIva, prdBobina) VALUES (5, 'CM', 5, 'CABLE 1MM', 1, 1, 1, 1)"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                        "VALUES (1, 5, 11.05, 0)"));
    frmTableroCargar f;
    cabecera(f);
    tipear(&f, "txtCod", codigoDe(5));
    EXPECT_EQ(caja(&f, "TXTPRECIOU")->text(), QStringLiteral("11,05"));
    qvtest::typeIntoBox(caja(&f, "TXTCANT"), QStringLiteral("2,5"));
    EXPECT_TRUE(messages.shown.empty()) << messages.said();
    EXPECT_EQ(CCur(caja(&f, "txtSubTotalSIva")->text()), Currency::fromString(QStringLiteral("27.63")));
    EXPECT_EQ(CCur(caja(&f, "txtTotalIva")->text()), Currency::fromString(QStringLiteral("5.80")));
    EXPECT_EQ(CCur(caja(&f, "txtTotalReng")->text()), Currency::fromString(QStringLiteral("33.43")));
    clic(&f, "cmdAgrContac");
    ASSERT_EQ(f.tablero()->getProductosCount(), 1) << messages.said();
    EXPECT_EQ(CCur(caja(&f, "txtTotalTotal")->text()), Currency::fromString(QStringLiteral("33.43")));
    const int antes = scalar(QStringLiteral("SELECT COALESCE(MAX(talTableroId), 0) FROM vel_tablero")).toInt();
    clic(&f, "cmdGuardar");
    const int id = scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
    ASSERT_GT(id, antes) << messages.said();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(talCantidad, ' ', talSTotalSinIVA, ' ', talTotalIva, ' ', talTotal) "
                                    "FROM vel_tablerorenglon WHERE talTableroId = ?"), {id}).toString(),
              QStringLiteral("2.5000 27.6300 5.8000 33.4300"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(talImporteIva, ' ', talImporteTotal) FROM vel_tablero WHERE talTableroId = ?"),
                     {id}).toString(),
              QStringLiteral("5.8000 33.4300"));
}

// The job's "Bon." reaches its invoice, so 100 % or more (a job billed at nothing or at a negative
// amount) is refused in words as the invoice window's bonus is: the box gets back the bonus it
// had, the totals and the stored job keep it.
TEST_F(Tableros, EntryWindowRefusesABonusOfAHundredOrMore)
{
    frmTableroCargar f;
    cabecera(f);
    agregar(f, 1, "2");
    ASSERT_EQ(f.tablero()->getProductosCount(), 1);
    auto* boni = caja(&f, "txtBoni");
    qvtest::typeIntoBox(boni, QStringLiteral("10"));
    ASSERT_EQ(caja(&f, "txtSubTotalTotal")->text(), QStringLiteral("180,00"));
    for (const char* t : {"150", "100"}) {
        SCOPED_TRACE(t);
        messages.shown.clear();
        qvtest::typeIntoBox(boni, QLatin1String(t));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("La bonificación debe ser menor que 100"));
        EXPECT_EQ(boni->text(), QStringLiteral("10"));
        EXPECT_EQ(caja(&f, "txtSubTotalTotal")->text(), QStringLiteral("180,00"));
    }
    const int antes = scalar(QStringLiteral("SELECT COALESCE(MAX(talTableroId), 0) FROM vel_tablero")).toInt();
    clic(&f, "cmdGuardar");
    const int id = scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
    ASSERT_GT(id, antes);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT talBonif FROM vel_tablero WHERE talTableroId = ?"), {id})), C("10"));
}

TEST_F(Tableros, EntryWindowKeepsARefusedJobAndPrintsNothing)
{
    frmTableroCargar f;
    cabecera(f);
    clic(&f, "cmdGuardar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("Debe ingresar un artículo al pedido")));
    agregar(f, 1, "1");
    ASSERT_EQ(f.tablero()->getProductosCount(), 1);
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablero")).toInt();
    TestDb::connectAs(QStringLiteral("qvt_tab_nadie"), kClave);
    messages.shown.clear();
    clic(&f, "Command1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablero")).toInt(), antes);
    ASSERT_EQ(messages.shown.size(), 1u); // the refusal, and no report
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No tiene permiso para realizar esta operación"));
    EXPECT_EQ(f.tablero()->getProductosCount(), 1);
    EXPECT_EQ(caja(&f, "txtNombreTablero")->text(), QStringLiteral("Tablero obra"));
    EXPECT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
}

TEST_F(Tableros, EntryWindowEditsTheLoadedLineDeletesAndConfirmsStoredJobs)
{
    const int id = jobTipico();
    {
        frmTableroCargar f;
        f.vAccion = 2;
        f.intNotaPedidoId = id;
        f.show();
        EXPECT_EQ(caja(&f, "txtNombreTablero")->text(), QStringLiteral("Tablero TGBT"));
        EXPECT_EQ(caja(&f, "txtOtrosGastos")->text(), QStringLiteral("1.250,75"));
        EXPECT_FALSE(hijo<QGroupBox>(&f, "fraDatosCliente")->isEnabled());
        EXPECT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
        auto* grid = hijo<QTableView>(&f, "grdProductos");
        ASSERT_EQ(f.tablero()->getProductosCount(), 2);
        // Line 2 (product 3) loaded, the grid then moved to line 1: line 2 is the one replaced.
        emit grid->doubleClicked(grid->model()->index(1, 0));
        tipear(&f, "TXTCANT", QStringLiteral("10"));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        clic(&f, "cmdAgrContac");
        const Recordset& rs = *f.tablero()->rsProductos;
        EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("Cant."))).toDouble(), 2.0);
        EXPECT_EQ(rs.at(1, rs.fieldIndex(QStringLiteral("Cant."))).toDouble(), 10.0);
        EXPECT_EQ(f.tablero()->talImporteSinIva, C("325"));
        clic(&f, "cmdGuardar");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT talImporteSinIva FROM vel_tablero WHERE talTableroId = ?"), {id})), C("325"));
    }
    {
        // Confirmation: an invoice type is required, then one invoice and the job confirmed.
        frmTableroCargar f;
        f.vAccion = 7;
        f.intNotaPedidoId = id;
        f.show();
        EXPECT_FALSE(hijo<QPushButton>(&f, "cmdGuardar")->isVisible());
        EXPECT_TRUE(hijo<QPushButton>(&f, "cmdTransformar")->isVisible());
        messages.answer = vbYes;
        hijo<QComboBox>(&f, "cboTipoFactura")->setCurrentIndex(-1);
        clic(&f, "cmdTransformar");
        EXPECT_TRUE(mostrado(messages, QStringLiteral("El campo TIPO DE FACTURA es obligatorio")));
        EXPECT_EQ(estado(id), 1);
        hijo<QComboBox>(&f, "cboTipoFactura")->setCurrentIndex(hijo<QComboBox>(&f, "cboTipoFactura")->findData(1));
        const int antes = facturas();
        // A customer at 3 % perception: the invoice's total carries it beyond the job's amount.
        exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
        const auto minimo = SessionSettings().MONTO_MIN_PERCEP;
        SessionSettings().MONTO_MIN_PERCEP = C("100");
        clic(&f, "cmdTransformar");
        SessionSettings().MONTO_MIN_PERCEP = minimo;
        exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
        // The confirmation names the job and the invoice it stored: unnumbered until it is printed,
        // by its letter, date and total (not by its record id), and the perception in that total.
        const int factura = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
        auto campo = [&](const char* c) {
            return formatNumber(CCur(scalar(QStringLiteral("SELECT %1 FROM vel_facturaventa WHERE fvtFacturaVentaId = ?").arg(QLatin1String(c)),
                                            {factura})),
                                2, true);
        };
        EXPECT_NE(campo("fvtPercepImporte"), QStringLiteral("0,00"));
        EXPECT_TRUE(mostrado(messages, QStringLiteral("Tablero confirmado correctamente\nTablero Nro %1: factura A sin número del %2 "
                                                      "por $ %3 (incluye percepción IIBB $ %4), pendiente de imprimir")
                                           .arg(id)
                                           .arg(formatDate(QDate::currentDate()), campo("fvtTotal"), campo("fvtPercepImporte"))))
            << messages.shown.back().text.toStdString();
        EXPECT_EQ(estado(id), 2);
        EXPECT_EQ(facturas(), antes + 1);
        EXPECT_FALSE(f.isVisible());
    }
    {
        // A confirmed job cannot be deleted: the window says so and stays open.
        frmTableroCargar f;
        f.vAccion = 3;
        f.intNotaPedidoId = id;
        f.show();
        EXPECT_TRUE(hijo<QPushButton>(&f, "cmdEliminar")->isVisible());
        EXPECT_FALSE(hijo<QPushButton>(&f, "cmdGuardar")->isVisible());
        messages.shown.clear();
        clic(&f, "cmdEliminar");
        EXPECT_FALSE(mostrado(messages, QStringLiteral("Se ha eliminado el tablero")));
        EXPECT_TRUE(f.isVisible());
    }
    const int otro = jobTipico();
    frmTableroCargar f;
    f.vAccion = 3;
    f.intNotaPedidoId = otro;
    f.show();
    clic(&f, "cmdEliminar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("Se ha eliminado el tablero")));
    EXPECT_FALSE(f.isVisible());
    EXPECT_NE(estado(otro), 1);
}

TEST_F(Tableros, EntryWindowLineEntryKeysAndNameSearch)
{
    exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = '7790001', prdPrecio = 15 WHERE prdProductoId = 3"));
    frmTableroCargar f;
    f.vAccion = 1;
    f.show();
    // A product barcode read in the customer frame prices the line entry; an unknown one clears it.
    tipear(&f, "txtCliBarcode", QStringLiteral("7790001"));
    Currency pu;
    ASSERT_TRUE(parseAmount(caja(&f, "TXTPRECIOU")->text(), &pu)) << caja(&f, "TXTPRECIOU")->text().toStdString();
    EXPECT_EQ(pu, C("15"));
    caja(&f, "TXTCANT")->setText(QStringLiteral("5"));
    tipear(&f, "txtCliBarcode", QStringLiteral("0000000"));
    EXPECT_EQ(caja(&f, "TXTPRECIOU")->text(), QStringLiteral("0"));
    EXPECT_EQ(caja(&f, "TXTCANT")->text(), QStringLiteral("0"));
    cabecera(f);
    ASSERT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    // The name box searches from the fourth character on.
    auto* lista = hijo<QListWidget>(&f, "cboProd");
    lista->clear();
    emit caja(&f, "txtProd")->textEdited(QStringLiteral(" TER "));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_FALSE(lista->isVisible());
    emit caja(&f, "txtProd")->textEdited(QStringLiteral("TERM"));
    ASSERT_GT(lista->count(), 0);
    // Entering the list takes its first item, Enter takes it for good; after the line is added
    // the name box shows the words typed again.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(lista, &entra);
    EXPECT_EQ(caja(&f, "TXTPRECIOU")->text(), QStringLiteral("12,50"));
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(lista->isHidden());
    EXPECT_EQ(caja(&f, "txtselec")->text(), QStringLiteral("0"));
    tipear(&f, "TXTCANT", QStringLiteral("1"));
    clic(&f, "cmdAgrContac");
    ASSERT_EQ(f.tablero()->getProductosCount(), 1);
    EXPECT_EQ(caja(&f, "txtProd")->text(), QStringLiteral("TERM"));
    // Esc in the grid clears the entry and keeps the window and its lines.
    agregar(f, 1, "2");
    ASSERT_EQ(f.tablero()->getProductosCount(), 2);
    tipear(&f, "txtCod", codigoDe(3));
    ASSERT_NE(caja(&f, "TXTPRECIOU")->text(), QStringLiteral("0"));
    const QString stock = caja(&f, "txtCantDESC")->text();
    QTest::keyClick(hijo<QTableView>(&f, "grdProductos"), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(caja(&f, "TXTPRECIOU")->text(), QStringLiteral("0"));
    EXPECT_TRUE(caja(&f, "txtCod")->text().isEmpty());
    EXPECT_EQ(caja(&f, "txtCantDESC")->text(), stock);
    QTest::keyClick(caja(&f, "txtCod"), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.tablero()->getProductosCount(), 2);
    // The arrows move between the boxes like Tab and Shift+Tab.
    QApplication::setActiveWindow(&f);
    auto* precio = caja(&f, "TXTPRECIOU");
    precio->setFocus();
    QTest::keyClick(precio, Qt::Key_Right);
    QWidget* siguiente = f.focusWidget();
    EXPECT_NE(siguiente, precio);
    ASSERT_NE(siguiente, nullptr);
    QTest::keyClick(siguiente, Qt::Key_Left);
    EXPECT_EQ(f.focusWidget(), precio);
}

// With no confirmed job there is nothing to take: the window says so instead of naming a blank field.
TEST_F(Tableros, RequestWindowWithNoConfirmedJobSaysSo)
{
    // The suite's confirmed jobs leave the list for this test and come back after it.
    exec(QStringLiteral("CREATE TEMPORARY TABLE tmp_confirmados AS SELECT talTableroId FROM vel_tablero WHERE tesTableroEstadoId = 2"));
    exec(QStringLiteral("UPDATE vel_tablero SET tesTableroEstadoId = 1 WHERE tesTableroEstadoId = 2"));
    struct Devolver {
        ~Devolver()
        {
            exec(QStringLiteral("UPDATE vel_tablero SET tesTableroEstadoId = 2 WHERE talTableroId IN (SELECT talTableroId FROM tmp_confirmados)"));
            exec(QStringLiteral("DROP TEMPORARY TABLE tmp_confirmados"));
        }
    } devolver;
    frmTableroPedirProductos f;
    f.show();
    ASSERT_EQ(hijo<QComboBox>(&f, "cboTableros")->count(), 0);
    clic(&f, "Command4");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("No hay tableros confirmados: confirme un tablero para pedir sus materiales.")));
    EXPECT_FALSE(mostrado(messages, QStringLiteral("El campo ORIGEN es obligatorio")));
    EXPECT_FALSE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
}

TEST_F(Tableros, RequestWindowAsksJobLinesWithinWhatIsLeftAndHoldsARequestBeyondTheAmount)
{
    const int job = jobConfirmado(); // net 250: product 1, 2 x 100; product 3, 4 x 12,5
    QStringList motivos;
    reports::setNoteResponder([&](const reports::NoteRequest& q) {
        motivos << q.message;
        return reports::NoteAnswer{true, QStringLiteral("faltó material")};
    });
    frmTableroPedirProductos f;
    f.show();
    clic(&f, "Command4"); // no job chosen
    EXPECT_TRUE(mostrado(messages, QStringLiteral("El campo ORIGEN es obligatorio")));
    auto* cbo = hijo<QComboBox>(&f, "cboTableros");
    cbo->setCurrentIndex(cbo->findData(job));
    clic(&f, "Command4");
    ASSERT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    EXPECT_EQ(caja(&f, "txtPresupuestado")->text(), QStringLiteral("250,00"));
    auto cargar = [&](int prod, const char* cant) {
        tipear(&f, "txtCod", codigoDe(prod));
        tipear(&f, "txtCantidad", QLatin1String(cant));
        clic(&f, "cmdAgrContac");
    };
    const Recordset& rs = *f.tablero()->rsProductos;
    const int filaB = f.tablero()->getExistProducByProdId(3) ? rs.AbsolutePosition() : -1;
    ASSERT_GE(filaB, 0);
    auto pedidoB = [&] { return rs.at(filaB, rs.fieldIndex(QStringLiteral("Pedido"))).value<Currency>(); };
    cargar(3, "3");
    cargar(3, "2"); // replaces the 3: the value counts 2 x 12,5
    EXPECT_EQ(pedidoB(), C("2"));
    EXPECT_EQ(caja(&f, "txtActual")->text(), QStringLiteral("25,00"));
    cargar(3, "5"); // beyond the 4 of the line: a line outside the job at the list price
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.at(2, rs.fieldIndex(QStringLiteral("ID"))).toInt(), 0);
    EXPECT_EQ(pedidoB(), C("2"));
    EXPECT_EQ(caja(&f, "txtActual")->text(), QStringLiteral("87,50"));
    // Typed in the grid beyond what is left of the line: back to 0, and the value follows.
    QAbstractItemModel* m = hijo<QTableView>(&f, "grdProductos")->model();
    messages.shown.clear();
    ASSERT_TRUE(m->setData(m->index(filaB, columna(m, QStringLiteral("Pedido"))), QStringLiteral("9")));
    EXPECT_TRUE(mostrado(messages, QStringLiteral("Cantidad insuficiente")));
    EXPECT_EQ(pedidoB(), C("0"));
    EXPECT_EQ(caja(&f, "txtActual")->text(), QStringLiteral("62,50"));
    EXPECT_EQ(caja(&f, "txtDisponible")->text(), QStringLiteral("187,50"));
    clic(&f, "cmdGuardar");
    EXPECT_TRUE(motivos.isEmpty());
    const int primero = scalar(QStringLiteral("SELECT MAX(tddTableroPedidoId) FROM vel_tableropedido WHERE talTableroId = ?"), {job}).toInt();
    ASSERT_GT(primero, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tddAutorizar FROM vel_tableropedido WHERE tddTableroPedidoId = ?"), {primero}).toInt(), 0);
    EXPECT_TRUE(hijo<QGroupBox>(&f, "Frame1")->isEnabled()); // ready for another request

    // Beyond the job's amount: the reason is asked and the request is held.
    cbo->setCurrentIndex(cbo->findData(job));
    clic(&f, "Command4");
    cargar(1, "2");
    cargar(3, "30");
    EXPECT_LT(f.tablero()->talImporteSinIva - f.tablero()->dblSubTotalParcial - f.vImporteActual, Currency());
    messages.shown.clear();
    clic(&f, "cmdGuardar");
    ASSERT_EQ(motivos.size(), 1);
    EXPECT_TRUE(motivos[0].contains(QStringLiteral("pendiente de autorización"))) << motivos[0].toStdString();  // the prompt says why
    const int segundo = scalar(QStringLiteral("SELECT MAX(tddTableroPedidoId) FROM vel_tableropedido WHERE talTableroId = ?"), {job}).toInt();
    ASSERT_GT(segundo, primero);
    EXPECT_TRUE(mostrado(messages, QStringLiteral("Pedido de productos Nro %1 guardado: queda pendiente de autorización").arg(segundo)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tddAutorizar FROM vel_tableropedido WHERE tddTableroPedidoId = ?"), {segundo}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tddMotivo FROM vel_tableropedido WHERE tddTableroPedidoId = ?"), {segundo}).toString(),
              QStringLiteral("faltó material"));
    reports::setNoteResponder({});

    // The stored request, shown for deletion.
    frmTableroPedirProductos g;
    g.vAccion = 3;
    g.intRemitoId = segundo;
    g.show();
    EXPECT_FALSE(hijo<QPushButton>(&g, "cmdGuardar")->isVisible());
    EXPECT_FALSE(hijo<QGroupBox>(&g, "frmProductos")->isEnabled());
    EXPECT_EQ(g.tablero()->getProductosCount(), 2);
    clic(&g, "cmdEliminar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("El remito se eliminó correctamente")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tableropedido WHERE tddTableroPedidoId = ?"), {segundo}).toInt(), 0);
}

TEST_F(Tableros, RequestWindowProductBoxesLeaveServicesOutSortAndKeepTheWindowOnEsc)
{
    const int job = jobConfirmado();
    exec(QStringLiteral("INSERT INTO vel_categoria (catCod, catDescripcion, catServicio) VALUES ('SV', 'qvt servicios', 1)"));
    exec(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) SELECT catCategoriaId, 'qvt mano de obra' "
                        "FROM vel_categoria WHERE catDescripcion = 'qvt servicios'"));
    exec(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, eprEstadoProductoId, prdIva, "
                        "scaSubCategoriaId) SELECT 'SV', 1, 'TERMOGRAFIA DE TABLERO', 1, 1, 1, scaSubCategoriaId "
                        "FROM vel_subcategoria WHERE scaDescripcion = 'qvt mano de obra'"));
    exec(QStringLiteral("UPDATE vel_productos SET prdCantidad = 'x 10' WHERE prdProductoId = 3"));
    frmTableroPedirProductos f;
    f.show();
    auto* cbo = hijo<QComboBox>(&f, "cboTableros");
    cbo->setCurrentIndex(cbo->findData(job));
    clic(&f, "Command4");
    ASSERT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    // The name search lists materials only: the service product is left out.
    auto* lista = hijo<QListWidget>(&f, "cboProd");
    emit caja(&f, "txtProd")->textEdited(QStringLiteral("TERM"));
    QStringList nombres;
    for (int i = 0; i < lista->count(); ++i) nombres << lista->item(i)->text().trimmed();
    EXPECT_TRUE(nombres.contains(QStringLiteral("TERMICA 2X10"))) << nombres.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(nombres.contains(QStringLiteral("TERMOGRAFIA DE TABLERO"))) << nombres.join(QLatin1Char('|')).toStdString();
    // Found by its code, the product shows its content beside its name.
    tipear(&f, "txtCod", codigoDe(3));
    EXPECT_EQ(caja(&f, "txtProd")->text(), QStringLiteral("TERMICA 2X10 - x 10"));
    // A click on the description header sorts the lines, a second click the other way.
    ordenaPorDescripcion(f);
    // Esc in the code box keeps the window and what it holds.
    QTest::keyClick(caja(&f, "txtCod"), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.tablero()->getProductosCount(), 2);
}

TEST_F(Tableros, RequestSearchListsThisMonthsRequestsAndHandsThePickedOneBack)
{
    const int job = jobConfirmado();
    clsAppVentasTablero t;
    const int pedido = pedir(t, job, {{3, 1}});
    ASSERT_GT(pedido, 0);
    frmTableroBuscarPedido f;
    f.vAccion = 15;
    f.show();
    EXPECT_TRUE(hijo<QPushButton>(&f, "cmdImport")->isVisible());
    EXPECT_FALSE(hijo<QPushButton>(&f, "cmdEliminar")->isVisible());
    auto* lista = hijo<QTreeWidget>(&f, "ListView1");
    clic(&f, "cmdImport"); // nothing listed yet: nothing picked
    EXPECT_EQ(f.vPedidoId, 0);
    // A range without requests lists nothing.
    caja(&f, "txtFecDesde")->setText(QStringLiteral("01/01/2001"));
    caja(&f, "txtFecHasta")->setText(QStringLiteral("31/01/2001"));
    clic(&f, "cmbBuscar");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    caja(&f, "txtFecDesde")->setText(formatDate(frmTableroBuscar::primerDiaMes(QDate::currentDate())));
    caja(&f, "txtFecHasta")->setText(formatDate(frmTableroBuscar::ultimoDiaMes(QDate::currentDate())));
    clic(&f, "cmbBuscar");
    QTreeWidgetItem* it = nullptr;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->text(0) == QString::number(pedido)) it = lista->topLevelItem(i);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->text(2), QStringLiteral("para obra"));
    EXPECT_EQ(it->text(4), QStringLiteral("Tablero TGBT"));
    lista->setCurrentItem(it);
    clic(&f, "cmdImport");
    EXPECT_EQ(f.vPedidoId, pedido);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Tableros, ReturnWindowCapsEachLineAndKeepsARefusedReturn)
{
    const int job = jobConfirmado();
    const int a = lineaDe(job, 1);
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'ID_DEPOSITO_DEVOLUCION_TABLERO'"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 2, 10), (1, 1, 0) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    clsAppVentasTablero t;
    ASSERT_GT(pedir(t, job, {{1, 2}}), 0);
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 2 WHERE talTableroRenglonId = ?"), {a});
    frmTableroDevolverProductos f;
    f.show();
    auto* tab = hijo<QComboBox>(&f, "cboTableros");
    auto* dep = hijo<QComboBox>(&f, "cboDepositoDestino");
    tab->setCurrentIndex(tab->findData(job));
    dep->setCurrentIndex(-1);
    clic(&f, "Command4");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("El campo DEPOSITO es obligatorio")));
    EXPECT_FALSE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    dep->setCurrentIndex(dep->findData(1));
    auto devolver = [&](const char* cant) {
        clic(&f, "Command4");
        QAbstractItemModel* m = hijo<QTableView>(&f, "grdProductos")->model();
        const int fila = [&] {
            f.tablero()->getExistProducByProdId(1);
            return f.tablero()->rsProductos->AbsolutePosition();
        }();
        m->setData(m->index(fila, columna(m, QStringLiteral("Pedido"))), QLatin1String(cant));
        return m->data(m->index(fila, columna(m, QStringLiteral("Pedido")))).toString();
    };
    messages.shown.clear();
    EXPECT_EQ(devolver("3"), QStringLiteral("0,00")); // more than was requested of the line
    EXPECT_TRUE(mostrado(messages, QStringLiteral("Cantidad insuficiente")));
    EXPECT_EQ(devolver("2"), QStringLiteral("2,00"));
    clic(&f, "cmdGuardar");
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 2"))), C("8"));
    EXPECT_TRUE(hijo<QGroupBox>(&f, "Frame1")->isEnabled()); // stored: ready for another
    // Everything delivered came back already: the server refuses, the window keeps the lines.
    tab->setCurrentIndex(tab->findData(job));
    dep->setCurrentIndex(dep->findData(1));
    devolver("1");
    messages.shown.clear();
    clic(&f, "cmdGuardar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("No se pudo guardar la devolución: Se devuelve más de lo entregado para un "
                                                  "renglón del tablero")));
    EXPECT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 2"))), C("8"));
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '6' WHERE parNombre = 'ID_DEPOSITO_DEVOLUCION_TABLERO'"));
    ordenaPorDescripcion(f);
}

// On a new database returns leave the workshop warehouse 6 that the migrations make; the window
// says why it refuses a return before sending it (no quantity, the workshop as destination) and
// what the server refused.
TEST_F(Tableros, ReturnWindowWorksFromTheSeededWorkshopAndSaysWhyItRefuses)
{
    ASSERT_EQ(clsAppVentasTablero::depositoDevolucion(), 6);
    ASSERT_EQ(scalar(QStringLiteral("SELECT depNombre FROM vel_depositos WHERE depDepositoId = 6")).toString(),
              QStringLiteral("Taller de Tableros"));
    const int job = jobConfirmado();
    const int a = lineaDe(job, 1);
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 6, 2), (1, 1, 0) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    clsAppVentasTablero t;
    ASSERT_GT(pedir(t, job, {{1, 2}}), 0);
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 2 WHERE talTableroRenglonId = ?"), {a});
    const int notas = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitointerno")).toInt();
    frmTableroDevolverProductos f;
    f.show();
    auto* tab = hijo<QComboBox>(&f, "cboTableros");
    auto* dep = hijo<QComboBox>(&f, "cboDepositoDestino");
    auto cargar = [&](int deposito, const char* cant) {
        tab->setCurrentIndex(tab->findData(job));
        dep->setCurrentIndex(dep->findData(deposito));
        clic(&f, "Command4");
        QAbstractItemModel* m = hijo<QTableView>(&f, "grdProductos")->model();
        f.tablero()->getExistProducByProdId(1);
        const int fila = f.tablero()->rsProductos->AbsolutePosition();
        if (cant) m->setData(m->index(fila, columna(m, QStringLiteral("Pedido"))), QLatin1String(cant));
    };
    ASSERT_GE(dep->findData(6), 0);
    messages.shown.clear();
    cargar(1, nullptr);
    clic(&f, "cmdGuardar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("Ingrese en \"Pedido\" la cantidad que se devuelve de al menos un renglón")));
    EXPECT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    clic(&f, "cmdLimpiar");
    cargar(6, "2");
    messages.shown.clear();
    clic(&f, "cmdGuardar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("La devolución sale del depósito \"Taller de Tableros\" (el taller de tableros): "
                                                  "elija otro depósito destino")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitointerno")).toInt(), notas);
    // Only one unit reached the workshop: the server refuses two, and the window says why.
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 1 WHERE talTableroRenglonId = ?"), {a});
    clic(&f, "cmdLimpiar");
    cargar(1, "2");
    messages.shown.clear();
    clic(&f, "cmdGuardar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("No se pudo guardar la devolución: Se devuelve más de lo entregado para un "
                                                  "renglón del tablero")));
    EXPECT_TRUE(hijo<QGroupBox>(&f, "frmProductos")->isEnabled());
    exec(QStringLiteral("UPDATE vel_tableropedidorenglon SET trpCantEntregada = 2 WHERE talTableroRenglonId = ?"), {a});
    messages.shown.clear();
    clic(&f, "cmdGuardar");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitointerno")).toInt(), notas + 1);
    // The stored return names its internal note.
    const int nota = scalar(QStringLiteral("SELECT MAX(rmiRemitoInternoId) FROM vel_remitointerno")).toInt();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Devolución guardada: remito interno Nro %1").arg(nota));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = 1 AND depDepositoId = 6"))), C("0"));
}

TEST_F(Tableros, DecisionsWindowSendsTheLastChoiceAndOnlyASupervisorsCount)
{
    const int job = jobConfirmado();
    clsAppVentasTablero t;
    t.IniciaGrillaProductosPedido(nullptr, job);
    t.addProductoPedido(0, 2, QStringLiteral("VARIOS"), QStringLiteral("Varios"), 1, QStringLiteral("faltante"), C("10"));
    const int pedido = t.addPedidoProductos(job, {}, 0, {});
    ASSERT_GT(pedido, 0);
    const int linea =
        scalar(QStringLiteral("SELECT trpTableroRengPedidoId FROM vel_tableropedidorenglon WHERE tddTableroPedidoId = ?"), {pedido}).toInt();
    auto decidir = [&](frmTableroAutorizarProductos& f, const QStringList& elecciones) {
        const Recordset& rs = *f.tablero()->rsProductos;
        int fila = -1;
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (rs.at(r, rs.fieldIndex(QStringLiteral("trpTableroRengPedidoId"))).toInt() == linea) fila = r;
        if (fila < 0) return false;
        auto* grid = hijo<QTableView>(&f, "DataGrid1");
        auto* lista = hijo<QListWidget>(&f, "List1");
        for (const QString& e : elecciones) {
            emit grid->clicked(grid->model()->index(fila, rs.fieldIndex(QStringLiteral("Autorizar"))));
            EXPECT_TRUE(lista->isVisible());
            QListWidgetItem* it = lista->findItems(e, Qt::MatchExactly).value(0);
            lista->setCurrentItem(it);
            emit lista->itemClicked(it);
            EXPECT_FALSE(lista->isVisible());
        }
        return true;
    };
    TestDb::connectAs(QStringLiteral("qvt_tab_panol"), kClave);
    {
        frmTableroAutorizarProductos f;
        f.show();
        ASSERT_TRUE(decidir(f, {QStringLiteral("RECHAZAR"), QStringLiteral("AUTORIZAR")}));
        EXPECT_EQ(f.tablero()->getAutorizarToXML().count(QStringLiteral("<File ")), 1);
        EXPECT_TRUE(f.tablero()->getAutorizarToXML().contains(QStringLiteral("AutorizarId=\"1\"")));
        clic(&f, "cmdGuardar");
        EXPECT_TRUE(mostrado(messages, QStringLiteral("No tiene permiso para realizar esta operación")));
        EXPECT_EQ(decisiones(pedido), (QList<int>{0}));
        EXPECT_TRUE(decidir(f, {})); // read again: still waiting
    }
    TestDb::connectAs(QStringLiteral("qvt_tab_admin"), kClave);
    frmTableroAutorizarProductos f;
    f.show();
    ASSERT_TRUE(decidir(f, {QStringLiteral("AUTORIZAR"), QStringLiteral("RECHAZAR")}));
    clic(&f, "cmdGuardar");
    EXPECT_TRUE(mostrado(messages, QStringLiteral("Productos Actualizados\nRenglones decididos: 1")));
    EXPECT_EQ(decisiones(pedido), (QList<int>{2}));
    EXPECT_FALSE(decidir(f, {})); // decided: no longer listed
}

// A reopened job shows its stored other costs in the other-costs grid of the entry window and of
// the profitability view, and both product grids carry their caption.
TEST_F(Tableros, ReopenedJobShowsItsStoredOtherCostsAndCaptionedGrids)
{
    const int id = jobTipico();
    frmTableroCargar entrada;
    entrada.vAccion = 2;
    entrada.intNotaPedidoId = id;
    entrada.show();
    auto rentabilidad = std::make_unique<frmTableroRentabilidad>();
    rentabilidad->setAttribute(Qt::WA_DeleteOnClose, false);
    rentabilidad->talTableroId = id;
    rentabilidad->show();
    for (QWidget* w : {static_cast<QWidget*>(&entrada), static_cast<QWidget*>(rentabilidad.get())}) {
        const std::string nombre = w->metaObject()->className();
        QAbstractItemModel* otros = hijo<QTableView>(w, "DataGrid1")->model();
        ASSERT_NE(otros, nullptr) << nombre;
        ASSERT_EQ(otros->rowCount(), 2) << nombre;
        EXPECT_EQ(otros->index(1, columna(otros, QStringLiteral("Descrip"))).data().toString(), QStringLiteral("Flete")) << nombre;
        auto* titulo = hijo<QLabel>(w, "lblGrdProductos");
        EXPECT_EQ(titulo->text(), QStringLiteral("PRODUCTOS")) << nombre;
        EXPECT_TRUE(titulo->isVisible()) << nombre;
    }
}

// "Solicitar Productos": the "Pedido" cell refuses what the quantity box refuses (letters, a minus
// sign), says why, and keeps its value; a number is taken.
TEST_F(Tableros, RequestCellRefusesLettersAndMinusSigns)
{
    const int job = jobConfirmado();
    frmTableroPedirProductos f;
    f.setProperty("vAccion", 1);
    f.show();
    auto* cbo = f.findChild<QComboBox*>(QStringLiteral("cboTableros"));
    ASSERT_NE(cbo, nullptr);
    const int i = cbo->findData(job);
    ASSERT_GE(i, 0);
    cbo->setCurrentIndex(i);
    f.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    auto* grd = f.findChild<QTableView*>(QStringLiteral("grdProductos"));
    ASSERT_NE(grd, nullptr);
    QAbstractItemModel* m = grd->model();
    int col = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Pedido")) col = c;
    ASSERT_GE(col, 0);
    ASSERT_GT(m->rowCount(), 0);
    const QModelIndex celda = m->index(0, col);
    const QString antes = m->data(celda).toString();
    for (const char* malo : {"2a", "-2"}) {
        SCOPED_TRACE(malo);
        messages.shown.clear();
        EXPECT_FALSE(m->setData(celda, QString::fromLatin1(malo)));
        QApplication::processEvents();
        EXPECT_EQ(m->data(celda).toString(), antes);
        EXPECT_FALSE(messages.shown.empty());
        EXPECT_NE(f.findChild<QLineEdit*>(QStringLiteral("txtActual"))->text(), QStringLiteral("-3000"));
    }
    messages.shown.clear();
    EXPECT_TRUE(m->setData(celda, QStringLiteral("1")));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

// A stored quote's review through the job object (its shortfall, its first log line, its cost
// table), its lines imported into a job, the job's lines as an order's text, and the discard,
// which annuls the job itself and leaves the quote that has the job's number alone.
TEST_F(Tableros, QuoteReviewImportOrderTextAndDiscardOfTheJobObject)
{
    const int job = jobTipico();
    ASSERT_GT(job, 0);
    exec(QStringLiteral("INSERT INTO vel_presupuesto (prsPresupuestoId, prsCliente, prsFecha, prsEstadoId, sucSucursalId) "
                        "VALUES (?, ?, CURDATE(), 1, 1)"),
         {job, kCliente});
    // Product 1: 2 units at 50 (subtotal 100) against a cost of 90 with 20 % wanted: limit 108.
    exec(QStringLiteral("INSERT INTO vel_renglonpresupuesto (prsPresupuestoId, rpsNroReng, rpsProductoId, rpsCantidad, rpsPrecio, "
                        "rpsDto, rpsPrecioConDto, rpsSTotalSinIVA, rpsCosto, rpsRentDeseada) VALUES (?, 1, 1, 2, 50, 10, 45, 100, 90, 20)"),
         {job});
    exec(QStringLiteral("INSERT INTO vel_presupuestolog (prsPresupuestoId, plaFecha, plaUsuario, plaNota) VALUES "
                        "(?, '2026-03-01 10:00:00', 'ana', 'vieja'), (?, '2026-03-03 09:30:00', 'luis', 'nueva'), "
                        "(?, '2026-03-02 08:00:00', 'eva', 'media')"),
         {job, job, job});
    clsAppVentasTablero t;
    EXPECT_TRUE(t.getRentSuperadaByPreId(job));
    EXPECT_FALSE(t.getRentSuperadaByPreId(job + 1000));
    const QString log = t.getLogsAutorizar(job);
    EXPECT_TRUE(log.startsWith(QStringLiteral("03/03/2026"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral(" - luis - nueva\r"))) << log.toStdString();
    EXPECT_EQ(t.getLogsAutorizar(job + 1000), QString());

    t.IniciaGrillaProdModificarPrecios(nullptr, 0);
    EXPECT_EQ(t.rsProductos->fieldCount(), 15);
    EXPECT_EQ(t.rsProductos->RecordCount(), 0);
    t.IniciaGrillaProdModificarPrecios(nullptr, job);
    ASSERT_EQ(t.rsProductos->RecordCount(), 1);
    const Recordset& rev = *t.rsProductos;
    EXPECT_EQ(CCur(rev.at(0, rev.fieldIndex(QStringLiteral("Costo U")))), C("45"));
    EXPECT_EQ(CCur(rev.at(0, rev.fieldIndex(QStringLiteral("Diferencia")))), C("8"));

    // Imported with the quote's prices and discounts, in place of the job's lines.
    clsAppVentasTablero j;
    abrir(j, job);
    ASSERT_EQ(j.getProductosCount(), 2);
    j.importarPresupuesto(job, 1, kCliente, true, true, true);
    ASSERT_EQ(j.getProductosCount(), 1);
    const Recordset& l = *j.rsProductos;
    EXPECT_EQ(CCur(l.at(0, l.fieldIndex(QStringLiteral("PU Con Dto.")))), C("45"));
    EXPECT_EQ(j.talImporteSinIva, C("90"));
    const QString pedido = j.getRenglonesXMLToPedido(C("5"));
    EXPECT_TRUE(pedido.startsWith(QStringLiteral("<ROOT><File  ProductoID=\"1\" Cantidad=\"2\" PrecioU=\"50\" Dto=\"10\" Bon=\"5\"")))
        << pedido.toStdString();
    EXPECT_NE(pedido.indexOf(QStringLiteral("SubTotal=\"90\" TOTAL=\"108,9\" Comision=\"0\" idRengNP=\"0\"").replace(QLatin1Char(','), QLatin1Char('.'))), -1)
        << pedido.toStdString();

    // The discard annuls the pending job with its reason, once; the quote is untouched.
    EXPECT_EQ(t.setPresupuestoToDescartado(job, QStringLiteral("el cliente desistió")), 1);
    EXPECT_EQ(estado(job), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT talNotaAnulacion FROM vel_tablero WHERE talTableroId = ?"), {job}).toString(),
              QStringLiteral("el cliente desistió"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsAnulada FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {job}).toInt(), 0);
    EXPECT_EQ(t.setPresupuestoToDescartado(job, QStringLiteral("otra vez")), -1);
    const int otro = jobTipico();
    TestDb::connectAs(QStringLiteral("qvt_tab_nadie"), kClave);
    EXPECT_EQ(t.setPresupuestoToDescartado(otro, QString()), -20);
    EXPECT_EQ(estado(otro), 1);
}

// The request's product-code box: a code's characters only, Escape to Guardar.
TEST_F(Tableros, TheRequestsCodeBoxTakesACodesCharactersAndEscapeGoesToGuardar)
{
    frmTableroPedirProductos f;
    f.show();
    QApplication::setActiveWindow(&f);
    auto* cod = hijo<QLineEdit>(&f, "txtCod");
    for (QWidget* p = cod; p; p = p->parentWidget()) p->setEnabled(true); // as a chosen job leaves it
    cod->setFocus();
    for (const char* t : {"T", "b", "9", ".", "/", "]"}) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(cod, &k);
    }
    EXPECT_EQ(cod->text(), QStringLiteral("Tb9]"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(cod, &esc);
    EXPECT_TRUE(hijo<QPushButton>(&f, "cmdGuardar")->hasFocus());
}

namespace {
// A stored job of customer 60: product 1 (21 %) 2 x 100 and product 2 (10,5 %) 4 x 10, with
// other costs of 100 (list 1: surcharge 30), and the global discount "Bon." `bonif` %.
int jobDosTasas(Currency bonif = {})
{
    clsAppVentasTablero t;
    t.IniciaGrillaProductos(nullptr);
    t.IniciaGrillaOtrosGastos(nullptr);
    for (const auto& [prod, pu, cant, alic] : {std::tuple{1, C("100"), 2.0, Currency(21)}, std::tuple{2, C("10"), 4.0, C("10.5")}}) {
        const auto l = SwitchboardMath::linea(pu, {}, {}, alic, cant);
        t.addProducto(prod, cant, QStringLiteral("ZZ%1").arg(prod), pu, {}, {}, l.puConDto, l.total, alic, l.impIva, l.puConIva,
                      l.sTotalSinIva, l.totalIva, l.total, 1, {}, {}, 0, 0, 0);
    }
    t.addOtrosGastos(QStringLiteral("Armado"), C("100"));
    return guardar(t, QStringLiteral("Tablero dos tasas"), bonif);
}

// The search window by "Número": from `desde` to `hasta` typed into its boxes, then "Buscar".
void buscarPorNumero(frmTableroBuscar& f, int desde, int hasta)
{
    hijo<QRadioButton>(&f, "Option6")->click();
    caja(&f, "txtNroDesde")->selectAll();
    QTest::keyClicks(caja(&f, "txtNroDesde"), QString::number(desde));
    caja(&f, "txtNroHasta")->selectAll();
    QTest::keyClicks(caja(&f, "txtNroHasta"), QString::number(hasta));
    clic(&f, "cmbBuscar");
}

// The search window in mode 7 as a clerk uses it: "Número" with the job's number typed in both
// boxes, "Buscar", the action button; `enVentana` then works the entry window it opens.
void confirmarDesdeBusqueda(int job, const std::function<void(QWidget*)>& enVentana)
{
    registerSwitchboardsWindows();
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        w->show();
        enVentana(w);
        w->close();
    });
    frmTableroBuscar f;
    f.vAccion = 7;
    f.show();
    buscarPorNumero(f, job, job);
    clic(&f, "cmdImport");
    WindowRegistry::instance().setModalRunner({});
}
} // namespace

// Confirming a job whose materials carry 21 % and 10,5 %: one invoice line per rate, each of that
// rate's generic product at the rate's net as the job shows it after the job's "Bon.", the other
// costs with the list's surcharge on the highest rate's line. Every letter gets those net prices:
// A and B add the VAT of each line, C and E (an export) carry none. The question before it names
// the invoice and the total it bills.
TEST_F(Tableros, ConfirmingAJobBillsItsNetAfterItsDiscountAndEachLetterAddsOnlyItsOwnTaxes)
{
    const int admin = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_tab_admin'")).toInt();
    for (int tipo : {2, 3, 6}) {
        exec(QStringLiteral("INSERT IGNORE INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, ?)"), {admin, tipo});
        exec(QStringLiteral("INSERT IGNORE INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId) VALUES (1, ?)"), {tipo});
    }
    // 10 % off: 200 -> 180 and 40 -> 36, the other costs' 130 kept.
    struct Caso { int tipo; const char* bonif; const char* renglones; const char* subtotal; const char* total; const char* dice; };
    const Caso casos[] = {
        {1, "0", "1:330.0000 2:40.0000", "370.0000", "443.5000", "Factura A por $ 443,50"},
        {2, "0", "1:330.0000 2:40.0000", "370.0000", "443.5000", "Factura B por $ 443,50"},
        {3, "0", "1:330.0000 2:40.0000", "370.0000", "370.0000", "Factura C por $ 370,00"},
        {6, "0", "1:330.0000 2:40.0000", "370.0000", "370.0000", "Factura E por $ 370,00"},
        {1, "10", "1:310.0000 2:36.0000", "346.0000", "414.8800", "Factura A por $ 414,88"},
        {3, "10", "1:310.0000 2:36.0000", "346.0000", "346.0000", "Factura C por $ 346,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " bon. " + c.bonif);
        const int id = jobDosTasas(C(c.bonif));
        ASSERT_GT(id, 0);
        messages.answer = vbYes;
        messages.shown.clear();
        QString titulo;
        confirmarDesdeBusqueda(id, [&](QWidget* w) {
            titulo = w->windowTitle();
            auto* tipos = hijo<QComboBox>(w, "cboTipoFactura");
            tipos->setCurrentIndex(tipos->findData(c.tipo));
            ASSERT_GE(tipos->currentIndex(), 0);
            clic(w, "cmdTransformar");
        });
        EXPECT_EQ(titulo, QStringLiteral("Transformar en Pedido"));
        ASSERT_EQ(estado(id), 2) << messages.said();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.front().text,
                  QStringLiteral("Desea confirmar este tablero?\nSe emitirá %1").arg(QLatin1String(c.dice)));
        const int fac = scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_tablero WHERE talTableroId = ?"), {id}).toInt();
        // Each line's net price; its price with taxes is the invoice line's (the letter's own taxes on it).
        EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(prdProductoId, ':', rfvPrecioSinIva ORDER BY prdProductoId SEPARATOR ' ') "
                                        "FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fac}).toString(),
                  QLatin1String(c.renglones));
        EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtSubTotal, ' ', fvtTotal) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"),
                         {fac}).toString(),
                  QStringLiteral("%1 %2").arg(QLatin1String(c.subtotal), QLatin1String(c.total)));
    }
}

// Confirmar with no invoice type chosen says so before any question, so the question the clerk
// answers always names the invoice and its total; nothing is issued.
TEST_F(Tableros, ConfirmingWithoutAnInvoiceTypeSaysSoBeforeAsking)
{
    const int id = jobDosTasas();
    ASSERT_GT(id, 0);
    const int antes = facturas();
    messages.answer = vbYes;
    messages.shown.clear();
    confirmarDesdeBusqueda(id, [&](QWidget* w) {
        hijo<QComboBox>(w, "cboTipoFactura")->setCurrentIndex(-1);
        clic(w, "cmdTransformar");
    });
    ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("El campo TIPO DE FACTURA es obligatorio"));
    EXPECT_EQ(estado(id), 1);
    EXPECT_EQ(facturas(), antes);
}

// A job's "Bon." reaches its invoice, so the server takes only 0 to less than 100 whatever the
// window sends: the save and the edit refuse the rest in words and store nothing of it, and a job
// stored with one before (put there by hand here) is refused by the confirmation before it bills,
// from the window before its question, and by the server's marking if the program did not ask.
TEST_F(Tableros, TheServerTakesABonusFromZeroToLessThanAHundredAndTheConfirmationBillsNoOther)
{
    const QString mensaje = QStringLiteral("La bonificación debe ser mayor o igual que 0 y menor que 100");
    const int id = jobTipico();
    ASSERT_GT(id, 0);
    auto bonif = [](int job) { return CCur(scalar(QStringLiteral("SELECT talBonif FROM vel_tablero WHERE talTableroId = ?"), {job})); };
    struct Caso { const char* bonif; bool tomada; };
    for (const Caso& c : {Caso{"-0.01", false}, Caso{"100", false}, Caso{"150", false}, Caso{"0", true}, Caso{"99.99", true}}) {
        SCOPED_TRACE(c.bonif);
        clsAppVentasTablero t;
        abrir(t, id);
        const int tableros = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablero")).toInt();
        const Currency guardada = bonif(id);
        messages.shown.clear();
        const int nuevo = guardar(t, QStringLiteral("Tablero bonificado"), C(c.bonif));
        const TotalesConIva b = despuesDeBonif(t, C(c.bonif));
        const int editado = t.updatePresupuesto(id, kCliente, {}, QDate(2026, 12, 30), {}, t.talImporteSinIva, C(c.bonif), {},
                                                b.iva, b.total, 1, 2, {}, t.talNombre, t.talImporteManoObra);
        if (c.tomada) {
            ASSERT_GT(nuevo, 0);
            EXPECT_EQ(bonif(nuevo), C(c.bonif));
            EXPECT_EQ(editado, id);
            EXPECT_EQ(bonif(id), C(c.bonif));
            EXPECT_TRUE(messages.shown.empty()) << messages.said();
        } else {
            EXPECT_EQ(nuevo, -6);
            EXPECT_EQ(editado, -6);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tablero")).toInt(), tableros);
            EXPECT_EQ(bonif(id), guardada);
            ASSERT_EQ(messages.shown.size(), 2u) << messages.said();
            EXPECT_EQ(messages.shown[0].text, mensaje);
            EXPECT_EQ(messages.shown[1].text, mensaje);
        }
    }

    // Stored with 150 before the server refused it: nothing is billed, in words.
    exec(QStringLiteral("UPDATE vel_tablero SET talBonif = 150 WHERE talTableroId = ?"), {id});
    const int antes = facturas();
    const QString dicho = QStringLiteral("El tablero tiene una bonificación de 150,00 %: la bonificación debe ser mayor o "
                                         "igual que 0 y menor que 100. Edite el tablero antes de confirmarlo");
    {
        clsAppVentasTablero t;
        abrir(t, id);
        messages.shown.clear();
        EXPECT_LE(t.setPresupuestoToPedido(id, 1, 1), 0);
        ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
        EXPECT_EQ(messages.shown[0].text, dicho);
    }
    messages.answer = vbYes;
    messages.shown.clear();
    const auto conTipo1 = [&](QWidget* w) {
        auto* tipos = hijo<QComboBox>(w, "cboTipoFactura");
        tipos->setCurrentIndex(tipos->findData(1));
        clic(w, "cmdTransformar");
    };
    confirmarDesdeBusqueda(id, conTipo1);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.said(); // said before the question, which is not asked
    EXPECT_EQ(messages.shown[0].text.toStdString(), dicho.toStdString());
    EXPECT_EQ(estado(id), 1);
    EXPECT_EQ(facturas(), antes);
    // The server's marking refuses it too, whatever invoice it is handed (one of another job here).
    const int otro = jobTipico();
    clsAppVentasTablero t;
    abrir(t, otro);
    ASSERT_EQ(t.setPresupuestoToPedido(otro, 1, 1), otro);
    const int factura = scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_tablero WHERE talTableroId = ?"), {otro}).toInt();
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setVentasTableroConfirmado"), {id, factura}).at(0, 0).toInt(), -5);
    EXPECT_EQ(estado(id), 1);
}

// The search names a job's state as it stands: a job confirmed from the search's own window is
// "CONFIRMADO" in the print list, and its "Fecha Creación" is shown whole, not cut.
TEST_F(Tableros, SearchListsAConfirmedJobAsConfirmedWithItsWholeCreationDate)
{
    const int id = jobDosTasas();
    ASSERT_GT(id, 0);
    messages.answer = vbYes;
    confirmarDesdeBusqueda(id, [&](QWidget* w) {
        auto* tipos = hijo<QComboBox>(w, "cboTipoFactura");
        tipos->setCurrentIndex(tipos->findData(1));
        clic(w, "cmdTransformar");
    });
    ASSERT_EQ(estado(id), 2) << messages.said();
    frmTableroBuscar f;
    f.vAccion = 4;
    f.show();
    buscarPorNumero(f, id, id);
    auto* lista = hijo<QTreeWidget>(&f, "ListView1");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    QTreeWidgetItem* it = lista->topLevelItem(0);
    EXPECT_EQ(it->text(6), QStringLiteral("CONFIRMADO"));
    const QString creado = it->text(1);
    EXPECT_TRUE(creado.startsWith(formatDate(QDate::currentDate()))) << creado.toStdString();
    for (int c = 0; c < lista->columnCount(); ++c)
        EXPECT_LT(lista->fontMetrics().horizontalAdvance(it->text(c)), lista->columnWidth(c)) << c << " " << it->text(c).toStdString();
}

// A quantity the box refuses as the clerk types it (keys, left by Tab) leaves no line behind it:
// "Agregar" after it adds nothing, or the quantity the box kept times the price; a valid one typed
// after it is the line, shown, stored and printed as that quantity times the price. The job and
// the material request, each with product 1 (whole units, 100 in the job's list and on its line).
TEST_F(Tableros, ARefusedQuantityLeavesNoLineAndTheNextOneIsQuantityTimesPrice)
{
    const QString nombre =
        CallProcedureRecordset(QStringLiteral("getProductoById"), {1}).value(QStringLiteral("prdNombre")).toString().trimmed();
    qvtest::ShippedReports shipped;
    // A request beyond the job's amount would ask for its reason: none here, and none is given.
    reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{false, QString()}; });
    std::unique_ptr<QWidget> ventana;
    frmTableroCargar* tab = nullptr;
    frmTableroPedirProductos* ped = nullptr;
    auto pedido = [&] {
        const Recordset& rs = *ped->tablero()->rsProductos;
        double q = 0;
        for (int r = 0; r < rs.RecordCount(); ++r) q += rs.at(r, rs.fieldIndex(QStringLiteral("Pedido"))).value<Currency>().toDouble();
        return q;
    };
    struct Ventana {
        const char* nombre;
        const char* cantidad;                   // the quantity box
        std::function<QWidget*()> abrir;        // the window with product 1 in its entry
        std::function<double()> cantidadLinea;  // product 1's quantity in the lines, 0 none
        std::function<Currency()> valor;        // the lines' amount as the window holds it
        std::function<QString()> mostrado;      // the window's amount box
        std::function<int()> guardar;           // stores it: the document's id
        std::function<QString(int)> almacenado; // what is stored of it
        QString guardado;
        const char* informe;
        QString impreso; // how product 1's printed line ends
    };
    const Ventana ventanas[] = {
        {"tablero", "TXTCANT",
         [&] {
             tab = new frmTableroCargar;
             ventana.reset(tab);
             cabecera(*tab);
             tipear(tab, "txtCod", codigoDe(1));
             return tab;
         },
         [&] {
             const Recordset& rs = *tab->tablero()->rsProductos;
             return rs.RecordCount() ? rs.at(0, rs.fieldIndex(QStringLiteral("Cant."))).toDouble() : 0.0;
         },
         [&] { return tab->tablero()->talImporteSinIva; }, [&] { return caja(tab, "txtSubTotal")->text(); },
         [&] {
             clic(tab, "cmdGuardar");
             return scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
         },
         [](int id) {
             return scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', SUM(r.talCantidad), ' ', SUM(r.talSTotalSinIVA), ' ', "
                                          "MAX(t.talImporteSinIva)) FROM vel_tablerorenglon r "
                                          "JOIN vel_tablero t ON t.talTableroId = r.talTableroId WHERE r.talTableroId = ?"),
                           {id}).toString();
         },
         QStringLiteral("1 2.0000 200.0000 200.0000"), "rptTablerosTablero.rpt", QStringLiteral(" 2 100,00 0 100,00 200,00")},
        {"pedido", "txtCantidad",
         [&] {
             const int confirmado = jobConfirmado(); // product 1: 2 x 100 on the job, nothing asked yet
             ped = new frmTableroPedirProductos;
             ventana.reset(ped);
             ped->show();
             auto* cbo = hijo<QComboBox>(ped, "cboTableros");
             cbo->setCurrentIndex(cbo->findData(confirmado));
             clic(ped, "Command4");
             tipear(ped, "txtCod", codigoDe(1));
             return ped;
         },
         pedido, [&] { return ped->tablero()->getImportePedido(); }, [&] { return caja(ped, "txtActual")->text(); },
         [&] {
             clic(ped, "cmdGuardar");
             return scalar(QStringLiteral("SELECT MAX(tddTableroPedidoId) FROM vel_tableropedido")).toInt();
         },
         [](int id) {
             return scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', SUM(trpCant)) FROM vel_tableropedidorenglon "
                                          "WHERE tddTableroPedidoId = ?"), {id}).toString();
         },
         QStringLiteral("1 2.0000"), "rptTablerosPedidoProductos.rpt", QString()},
    };
    struct Caso {
        std::vector<const char*> tecleado; // typed in order, each left by Tab
        const char* sinDejar;              // then typed and, without leaving the box, "Agregar" clicked
        double cantidad;                   // the line's quantity once a valid one is typed (25 of "2,5" never)
        bool guardar;                      // the line must be there, and it is stored and printed
    };
    const Caso casos[] = {{{"2,5"}, nullptr, 2, false}, {{"-1"}, nullptr, 1, false}, {{"2", "2,5"}, nullptr, 2, false},
                          {{}, "2,5", 2, false},        {{"2"}, "-", 2, false},       {{"-5", "2"}, nullptr, 2, true},
                          {{"2,5", "2"}, nullptr, 2, true}};
    for (const Ventana& v : ventanas) {
        for (const Caso& c : casos) {
            std::string traza = v.nombre;
            for (const char* t : c.tecleado) traza += std::string(" ") + t;
            if (c.sinDejar) traza += std::string(" ") + c.sinDejar + " (sin dejar la caja)";
            SCOPED_TRACE(traza);
            QWidget* w = v.abrir();
            auto* cant = caja(w, v.cantidad);
            messages.shown.clear();
            for (const char* t : c.tecleado) qvtest::typeIntoBox(cant, QLatin1String(t));
            double guardada = 0; // what the box kept: its value before a refused entry
            if (c.sinDejar) {
                cant->setFocus();
                cant->selectAll();
                QTest::keyClicks(cant, QLatin1String(c.sinDejar));
                parseNumber(cant->text(), &guardada);
                QTest::mouseClick(hijo<QPushButton>(w, "cmdAgrContac"), Qt::LeftButton);
                QApplication::processEvents();
                clic(w, "cmdAgrContac"); // the clerk clicks again once the message is read
            } else {
                if (c.guardar) EXPECT_EQ(cant->text(), QStringLiteral("2"));
                parseNumber(cant->text(), &guardada);
                clic(w, "cmdAgrContac");
            }
            EXPECT_FALSE(messages.shown.empty()) << "the refusal is said";
            // Nothing, or the quantity the clerk meant times the price: shown and held alike.
            const double q = v.cantidadLinea();
            if (c.guardar) EXPECT_EQ(q, c.cantidad) << messages.said();
            else EXPECT_TRUE(q == 0 || q == guardada) << q << " " << messages.said();
            EXPECT_EQ(v.valor(), Currency::fromDouble(q * 100));
            Currency mostrado;
            EXPECT_TRUE(parseAmount(v.mostrado(), &mostrado)) << v.mostrado().toStdString();
            EXPECT_EQ(mostrado, Currency::fromDouble(q * 100)) << v.mostrado().toStdString();
            if (!c.guardar) continue;
            // The line's cells are shown whole: no code, rate or amount cut.
            auto* grid = hijo<QTableView>(w, "grdProductos");
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                for (int col = 0; col < grid->model()->columnCount(); ++col)
                    if (!grid->isColumnHidden(col))
                        EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->model()->index(r, col).data().toString()),
                                  grid->columnWidth(col))
                            << grid->model()->headerData(col, Qt::Horizontal).toString().toStdString();
            const int id = v.guardar();
            ASSERT_GT(id, 0) << messages.said();
            EXPECT_EQ(v.almacenado(id), v.guardado);
            const QString impreso = qvtest::shippedReportText(QLatin1String(v.informe), {{QStringLiteral("intPedidoId"), id}});
            QString linea;
            for (const QString& l : impreso.split(QLatin1Char('\n')))
                if (l.contains(nombre)) linea = l.simplified();
            EXPECT_FALSE(linea.isEmpty()) << impreso.toStdString();
            EXPECT_TRUE(linea.section(nombre, 1).startsWith(QStringLiteral(" 2"))) << linea.toStdString();
            if (!v.impreso.isEmpty()) EXPECT_TRUE(linea.endsWith(v.impreso)) << linea.toStdString();
        }
    }
    ventana.reset();
    reports::setNoteResponder({});
}

// A job belongs to the branch that stored it: the search sends the user's branch and lists only
// its jobs for editing, deleting and confirming, and the server refuses those changes on another
// branch's job whatever the program sends.
TEST_F(Tableros, AnotherBranchsJobIsNeitherListedNorChangedNorConfirmed)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'SUCURSAL DOS')"));
    const int propio = jobTipico();
    const int ajeno = jobTipico();
    ASSERT_GT(ajeno, propio);
    const int suc = scalar(QStringLiteral("SELECT sucSucursalId FROM vel_tablero WHERE talTableroId = ?"), {propio}).toInt();
    exec(QStringLiteral("UPDATE vel_tablero SET sucSucursalId = ? WHERE talTableroId = ?"), {suc == 1 ? 2 : 1, ajeno});
    CurrentSession().usuSucursal = suc;
    for (int modo : {2, 3, 7}) {
        SCOPED_TRACE(modo);
        frmTableroBuscar f;
        f.vAccion = modo;
        f.show();
        buscarPorNumero(f, propio, ajeno);
        auto* lista = hijo<QTreeWidget>(&f, "ListView1");
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        EXPECT_EQ(lista->topLevelItem(0)->text(0).toInt(), propio);
    }
    // Whatever branch a program sends, the changing modes list the session's own.
    clsAppVentasTablero t;
    QTreeWidget lst;
    t.IniciaListaPresupuesto(&lst);
    t.setGrillaBuscarPorNumero(0, ajeno, ajeno, 2, suc == 1 ? 2 : 1, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 0);
    t.setGrillaBuscarPorNumero(0, ajeno, ajeno, 4, 0, &lst); // printing reads every branch's job
    EXPECT_EQ(lst.topLevelItemCount(), 1);

    abrir(t, ajeno);
    messages.shown.clear();
    EXPECT_EQ(t.updatePresupuesto(ajeno, kCliente, {}, QDate(2026, 12, 30), {}, t.talImporteSinIva, {}, {}, t.talImporteIva,
                                  t.talImporteTotal, 1, 2, {}, t.talNombre, t.talImporteManoObra),
              -5);
    EXPECT_EQ(t.deleteTablero(ajeno), -2);
    EXPECT_EQ(t.setPresupuestoToDescartado(ajeno, QStringLiteral("no va")), -2);
    const int antes = facturas();
    EXPECT_EQ(t.setPresupuestoToPedido(ajeno, 1, 1), -4);
    EXPECT_EQ(facturas(), antes); // the invoice went back with the refusal
    EXPECT_EQ(estado(ajeno), 1);
    EXPECT_TRUE(mostrado(messages, clsAppVentasTablero::mensajeOtraSucursal()));
    {
        frmTableroCargar f;
        f.vAccion = 3;
        f.intNotaPedidoId = ajeno;
        f.show();
        messages.shown.clear();
        clic(&f, "cmdEliminar");
        EXPECT_TRUE(mostrado(messages, clsAppVentasTablero::mensajeOtraSucursal()));
        EXPECT_EQ(estado(ajeno), 1);
    }
    // Its own branch's job is confirmed as ever.
    abrir(t, propio);
    EXPECT_EQ(t.setPresupuestoToPedido(propio, 1, 1), propio);
}

// The confirmation's invoice charges the customer's IIBB perception as the invoice window does:
// 3 % of the 1.000,00 net above the minimum.
TEST_F(Tableros, ConfirmationChargesTheCustomersPerception)
{
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
    const auto minimo = SessionSettings().MONTO_MIN_PERCEP;
    SessionSettings().MONTO_MIN_PERCEP = C("100");
    clsAppVentasTablero j;
    j.IniciaGrillaProductos(nullptr);
    j.IniciaGrillaOtrosGastos(nullptr);
    const auto l = SwitchboardMath::linea(C("500"), {}, {}, Currency(21), 2);
    j.addProducto(3, 2, QStringLiteral("TB3"), C("500"), {}, {}, l.puConDto, l.total, Currency(21), l.impIva, l.puConIva,
                  l.sTotalSinIva, l.totalIva, l.total, 1, {}, {}, 0, 0, 0);
    const int id = j.addPresupuesto(kCliente, QDate::currentDate(), QDate(2026, 12, 30), QString(), j.talImporteSinIva, {},
                                    j.talImporteSinIva, j.talImporteIva, j.talImporteTotal, 1, 1, QString(), QStringLiteral("TGBT"),
                                    j.talImporteManoObra);
    ASSERT_GT(id, 0);
    clsAppVentasTablero t;
    abrir(t, id);
    // What the question before the confirmation tells is what the invoice stores.
    Currency total, percepcion;
    ASSERT_TRUE(t.facturaConfirmacion(id, 1, 1, &total, &percepcion));
    EXPECT_EQ(total, C("1240"));
    EXPECT_EQ(percepcion, C("30"));
    ASSERT_EQ(t.setPresupuestoToPedido(id, 1, 1), id);
    const int fac = scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_tablero WHERE talTableroId = ?"), {id}).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtSubTotal, ':', fvtPercepImporte, ':', fvtTotal) FROM vel_facturaventa "
                                    "WHERE fvtFacturaVentaId = ?"), {fac}).toString(),
              QStringLiteral("1000.0000:30.0000:1240.0000"));
    EXPECT_EQ(t.percepcionConfirmacion, C("30")); // the window's confirmation names it
    SessionSettings().MONTO_MIN_PERCEP = minimo;
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
}

// The search's customer name list as every customer box has it: Down enters it, the arrows move
// through it, Enter takes the customer under the cursor (not only the first match) and the search
// keeps to that customer's jobs.
TEST_F(Tableros, SearchCustomerNameListTakesTheCustomerTheArrowsReach)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                        "VALUES (62, 'ELECTROMECANICA NORTE', 1, 80, 1, 1, 2, 1, 1, 3)"));
    const int deSur = jobTipico();
    const int deNorte = jobTipico();
    exec(QStringLiteral("UPDATE vel_tablero SET cliClienteId = 62 WHERE talTableroId = ?"), {deNorte});
    frmTableroBuscar f;
    f.vAccion = 7;
    f.show();
    QApplication::setActiveWindow(&f);
    auto* nombre = caja(&f, "txtCliente");
    auto* lista = hijo<QListWidget>(&f, "cboCliente");
    nombre->setFocus();
    QTest::keyClicks(nombre, QStringLiteral("ELEC"));
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->count(), 2);
    QTest::keyClick(nombre, Qt::Key_Down);
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(lista->currentRow(), 0);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(lista->currentRow(), 1);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(caja(&f, "txtCodigo")->text(), QStringLiteral("62"));
    EXPECT_EQ(nombre->text(), QStringLiteral("ELECTROMECANICA NORTE"));
    EXPECT_FALSE(lista->isVisible());

    hijo<QRadioButton>(&f, "Option6")->click();
    caja(&f, "txtNroDesde")->setText(QString::number(deSur));
    caja(&f, "txtNroHasta")->setText(QString::number(deNorte));
    clic(&f, "cmbBuscar");
    auto* jobs = hijo<QTreeWidget>(&f, "ListView1");
    ASSERT_EQ(jobs->topLevelItemCount(), 1);
    EXPECT_EQ(jobs->topLevelItem(0)->text(0).toInt(), deNorte);
}

// The entry shows the product as it is: its stock at the clerk's branch beside the line, and its
// supplier's code as the code it is (not an amount) in the lines.
TEST_F(Tableros, EntryWindowShowsTheProductsStockAndSupplierCodeAsTheyAre)
{
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (3, 1, 100) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_proveedores (proProveedorId, proNombre) VALUES (90, 'PROVEEDOR TABLEROS')"));
    exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor) VALUES (3, 90, '0012') "
                        "ON DUPLICATE KEY UPDATE prpCodigoProveedor = '0012'"));
    exec(QStringLiteral("UPDATE vel_productos SET proProveedorId = 90 WHERE prdProductoId = 3"));
    const int sucursal = CurrentUser().usuSucursal;
    CurrentUser().usuSucursal = 1; // the clerk's branch, as the login reads it
    frmTableroCargar f;
    cabecera(f);
    tipear(&f, "txtCod", codigoDe(3));
    EXPECT_EQ(caja(&f, "txtCantDESC")->text(), QStringLiteral("100,00"));
    tipear(&f, "TXTCANT", QStringLiteral("2"));
    clic(&f, "cmdAgrContac");
    ASSERT_EQ(f.tablero()->getProductosCount(), 1);
    auto* grid = hijo<QTableView>(&f, "grdProductos");
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->index(0, columna(m, QStringLiteral("Cod.Prv"))).data().toString(), QStringLiteral("0012"));
    // The line taken back into the entry shows its product's stock again.
    EXPECT_EQ(caja(&f, "txtCantDESC")->text(), QStringLiteral("0"));
    emit grid->doubleClicked(m->index(0, columna(m, QStringLiteral("Descripcion"))));
    EXPECT_EQ(caja(&f, "txtCod")->text(), codigoDe(3));
    EXPECT_EQ(caja(&f, "txtCantDESC")->text(), QStringLiteral("100,00"));
    CurrentUser().usuSucursal = sucursal;
}

// A price typed over the list price survives the code box left with the same product's code
// (typed again, or entered and left by the click on "Agregar"): the line is shown, stored and
// printed at it. Another code loads its own price, and after the line the same code the list's.
TEST_F(Tableros, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedPrice)
{
    qvtest::ShippedReports shipped;
    frmTableroCargar f;
    cabecera(f);
    auto* cod = caja(&f, "txtCod");
    auto* precio = caja(&f, "TXTPRECIOU");
    auto mostrado = [&] {
        Currency p(-1);
        EXPECT_TRUE(parseAmount(precio->text(), &p)) << precio->text().toStdString();
        return p;
    };
    qvtest::typeIntoBox(cod, codigoDe(1));
    qvtest::typeIntoBox(caja(&f, "TXTCANT"), QStringLiteral("2"));
    qvtest::typeIntoBox(precio, QStringLiteral("80"));
    qvtest::typeIntoBox(cod, codigoDe(2));
    EXPECT_EQ(mostrado(), Currency(10));
    qvtest::typeIntoBox(cod, codigoDe(1));
    EXPECT_EQ(mostrado(), Currency(100));
    qvtest::typeIntoBox(precio, QStringLiteral("80"));
    qvtest::typeIntoBox(cod, codigoDe(1));
    EXPECT_EQ(mostrado(), Currency(80)) << messages.said();
    EXPECT_EQ(caja(&f, "txtSubTotalSIva")->text(), formatNumber(Currency(160), 2));
    cod->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(hijo<QPushButton>(&f, "cmdAgrContac"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.tablero()->talImporteSinIva, Currency(160)) << messages.said();
    qvtest::typeIntoBox(cod, codigoDe(1));
    EXPECT_EQ(mostrado(), Currency(100));
    cod->clear();
    clic(&f, "cmdGuardar");
    const int id = scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', SUM(r.talCantidad), ' ', SUM(r.talSTotalSinIVA), ' ', "
                                    "MAX(t.talImporteSinIva)) FROM vel_tablerorenglon r "
                                    "JOIN vel_tablero t ON t.talTableroId = r.talTableroId WHERE r.talTableroId = ?"),
                     {id}).toString(),
              QStringLiteral("1 2.0000 160.0000 160.0000")) << messages.said();
    const QString impreso = qvtest::shippedReportText(QStringLiteral("rptTablerosTablero.rpt"), {{QStringLiteral("intPedidoId"), id}});
    EXPECT_TRUE(impreso.simplified().contains(QStringLiteral(" 2 80,00 0 80,00 160,00"))) << impreso.toStdString();
}
