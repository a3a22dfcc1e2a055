// A firm's fifth year against its first days. The new firm: the morning's fixture and a few of
// the firm's days saved through the business objects (every document of the day through its
// procedure). The fifth year: the same database filled from those documents, set-based (their
// rows copied with new ids, customers, products and dates) to 5,000 customers (a few of them the
// firm's best, with thousands of invoices each, the rest about fifty), 20,000 products in
// 300 families, 200 suppliers, 250,000 sales invoices with 1,000,000 lines, their instalments,
// delivery notes and stock movements, 121,000 collections with their cash movements (and the
// box's balance), 20,000 purchase invoices with their lines and instalments. Then every clerk's
// action of the list below and the reports, best of five on a warm connection, in both; and the
// day's saves again on the fifth year (no save may cost more with the history), with the
// collection window's save of one instalment in cash; then every action
// once more after a restart of the server, with the rows each run read, before and after it.
// With QV_BENCH_ANTES naming a source tree (its db/procedures, the sales views' migration and
// reportes/), each figure is also taken with that tree's routines and reports first: the before
// and after of a change, on the same data. Goal: every clerk's action under 100 ms and within
// 1,5 times (or 10 ms of) the new firm's (a list of a customer's whole history, under 100 ms);
// every report under 1 s.
//   qv_bench --benchmark_filter=QuintoAnio
#include "FirmDay.h"
#include "ReportRows.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Session.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "reports/ReportRuntime.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/invoices/frmVentasBuscarFactura.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace qv;
using qvtest::TestDb;

namespace {

// The fifth year's sizes.
constexpr int kClientes = 5000, kProductos = 20000, kFamilias = 300, kProveedores = 200;
constexpr int kFacturas = 250000, kLineasPorFactura = 4, kCobros = 121000, kFacturasCompra = 20000;
constexpr int kDias = 1825;              // five years of dates, up to yesterday
constexpr int kPuntoVentaHistoria = 5799; // the history's own point of sale (the day's stays the agency's)
constexpr int kLoteFilas = 50000;         // rows per copying statement

const QString kLogin = QStringLiteral("qvt_quinto_anio");
const QString kClave = QStringLiteral("clave");

Connection& adm() { return TestDb::admin(); }
QVariant uno(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { adm().query(sql, a); }
int maxId(const QString& tabla, const QString& pk) { return uno(QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(pk, tabla)).toInt(); }

// Copies the rows of `tabla` that `modelo` selects, once for each s.seq of 1..n (and each j.seq
// of `mas`, a further join), each column from the model row (src) unless `cambios` gives its
// expression; in batches. The model rows are read from a table of their own first: an insert
// that selects from its own table would stage every batch in a temporary file.
void copiar(const QString& tabla, const std::map<QString, QString>& cambios, const QString& modelo, int n,
            const QString& mas = QString(), int lote = kLoteFilas)
{
    Recordset cols = adm().query(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                "AND TABLE_NAME = ? AND IS_GENERATED = 'NEVER' ORDER BY ORDINAL_POSITION"),
                                 {tabla});
    QStringList nombres, valores;
    for (int i = 0; i < cols.RecordCount(); ++i) {
        const QString c = cols.at(i, 0).toString();
        nombres << c;
        const auto it = cambios.find(c);
        valores << (it != cambios.end() ? it->second : QStringLiteral("src.") + c);
    }
    adm().executeStatement(QStringLiteral("DROP TABLE IF EXISTS qvb_modelo"));
    adm().executeStatement(QStringLiteral("CREATE TABLE qvb_modelo ENGINE=InnoDB AS SELECT %1 FROM %2 WHERE %3")
                               .arg(nombres.join(QStringLiteral(", ")), tabla, modelo));
    for (int lo = 1; lo <= n; lo += lote) {
        const int hi = std::min(n, lo + lote - 1);
        adm().executeStatement(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM qvb_modelo src JOIN seq_%4_to_%5 s %6")
                                   .arg(tabla, nombres.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")))
                                   .arg(lo)
                                   .arg(hi)
                                   .arg(mas));
    }
    adm().executeStatement(QStringLiteral("DROP TABLE qvb_modelo"));
}

// The routines (and the debt view, and the reports' folder) of a source tree: this one's, or the
// one QV_BENCH_ANTES names.
void cargarRutinas(const QString& raiz)
{
    const QString modo = QStringLiteral("STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_DATE,NO_ZERO_IN_DATE,"
                                        "ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION");
    const QString cmd = QStringLiteral("find '%1/db/procedures' -name '*.sql' -print0 | sort -z | xargs -0 cat | "
                                       "mariadb --no-defaults --socket='%2' -u \"$(id -un)\" --default-character-set=utf8mb4 "
                                       "--init-command=\"SET SESSION sql_mode='%3'\" %4")
                            .arg(raiz, TestDb::socket(), modo, TestDb::database());
    // The debt view: the newest definition of the tree's migrations, before the routines, which
    // define it again where the tree keeps it beside the account's rule.
    QDir mig(raiz + QStringLiteral("/db/migrations"));
    QString vista;
    for (const QString& f : mig.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(mig.filePath(f));
        file.open(QIODevice::ReadOnly);
        const QString t = QString::fromUtf8(file.readAll());
        const int a = t.indexOf(QStringLiteral("CREATE OR REPLACE VIEW view_ventas_deuda_total_por_cliente"));
        if (a >= 0) vista = t.mid(a, t.indexOf(QLatin1Char(';'), a) - a);
    }
    if (!vista.isEmpty()) adm().executeStatement(vista);
    if (QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), cmd}) != 0)
        throw std::runtime_error(("no se cargaron las rutinas de " + raiz).toStdString());
    setProgramFolder(raiz);
}

// Best of five calls after one that warms the connection, in ms.
double mejorDeCinco(const std::function<void()>& accion)
{
    accion();
    double mejor = 1e12;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        accion();
        mejor = std::min(mejor, double(t.nsecsElapsed()) / 1e6);
    }
    return mejor;
}

struct Accion {
    QString nombre;
    bool informe; // a report (goal < 1 s) or a clerk's action (goal < 100 ms)
    std::function<void()> correr;
    bool creceConLaHistoria = false; // lists the customer's whole history: goal < 100 ms alone
};

// What the fixture of each database offers the actions: a customer with its history, a typed
// product code, the framework agreement, the box and the last month.
struct Muestra {
    int cliente = 0;
    int clienteMayor = 0; // the customer with the most invoices
    int tipoMayor = 1;    // the invoice type of its invoices
    QString codigo;
    int acuerdo = 0;
    int marca = 0; // the brand (a family's) of the sales report's window
    QDate desde, hasta;
};

void llamar(const QString& proc, const QVariantList& args) { MainConnection().callRecordset(proc, args); }

// Counts the paints of a widget.
struct Pintadas : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

// The clerk's search of every customer's invoices of a month in the annul window, every branch:
// "Buscar" clicked, the list filled, laid out and painted (a paint the event loop leaves for
// later is made at once, so every figure holds one).
std::function<void()> buscarEnVentana(const QDate& desde, const QDate& hasta, bool porCreacion)
{
    const auto w = std::make_shared<std::unique_ptr<frmVentasBuscarFactura>>();
    const auto pintadas = std::make_shared<Pintadas>();
    return [=] {
        if (!*w) {
            *w = std::make_unique<frmVentasBuscarFactura>();
            frmVentasBuscarFactura& f = **w;
            f.vAccion = 5;
            f.intTipoFactura = -1;
            f.resize(1000, 700);
            f.show();
            f.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
            f.findChild<QRadioButton*>(porCreacion ? QStringLiteral("Option1") : QStringLiteral("Option2"))->setChecked(true);
            f.findChild<QLineEdit*>(QStringLiteral("txtFecDesde"))->setText(formatDate(desde));
            f.findChild<QLineEdit*>(QStringLiteral("txtFecHasta"))->setText(formatDate(hasta));
        }
        QTreeWidget* lista = (*w)->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        lista->viewport()->installEventFilter(pintadas.get()); // once: a filter installed again is moved first
        pintadas->n = 0;
        (*w)->findChild<QPushButton*>(QStringLiteral("cmbBuscar"))->click();
        QCoreApplication::processEvents();
        if (pintadas->n == 0) lista->viewport()->repaint();
        if (lista->topLevelItemCount() == 0) throw std::runtime_error("la búsqueda no listó facturas");
    };
}

std::vector<Accion> acciones(const Muestra& m)
{
    const QString d = m.desde.toString(QStringLiteral("yyyyMMdd")), h = m.hasta.toString(QStringLiteral("yyyyMMdd"));
    const QDate anioDesde = m.hasta.addMonths(-12).addDays(1);
    auto informe = [](const QString& file, const QDate& desde, const QDate& hasta, const QString& fragmento = QString()) {
        return [=] {
            reports::ReportRequest r;
            r.folder = QStringLiteral("reportes/");
            r.file = file;
            r.selectionFragment = fragmento;
            r.parameters = {{QStringLiteral("fechaDesde"), desde}, {QStringLiteral("fechaHasta"), hasta},
                            {QStringLiteral("cant_decimales"), 2}};
            reports::DbReportSource source;
            const QString key = reports::newSessionKey();
            auto doc = reports::openReport(r, source, key);
            if (!doc || doc->pageCount() < 1) throw std::runtime_error("el informe no se armó");
            reports::clearSession(key);
        };
    };
    const QString sesion = reports::newSessionKey();
    // The report account's connection, opened once (the view is read through it).
    const auto lector = std::make_shared<reports::DbReportSource>();
    return {
        {QStringLiteral("producto por código (getProductoByCod)"), false, [=] { llamar(QStringLiteral("getProductoByCod"), {m.codigo}); }},
        {QStringLiteral("producto por código en un acuerdo (getProductoByCodAcuerdoId)"), false,
         [=] { llamar(QStringLiteral("getProductoByCodAcuerdoId"), {m.codigo, m.acuerdo}); }},
        {QStringLiteral("facturas de un mes de un cliente, por creación"), false,
         [=] { llamar(QStringLiteral("getVentasFacturasByDate"), {m.cliente, d, h, 5, 1, 1, 1, 0}); }},
        {QStringLiteral("facturas de un mes de un cliente, por impresión"), false,
         [=] { llamar(QStringLiteral("getVentasFacturasByDate"), {m.cliente, d, h, 5, 1, 1, 0, 0}); }},
        {QStringLiteral("facturas de un mes de todos, por creación"), false,
         [=] { llamar(QStringLiteral("getVentasFacturasByDate"), {0, d, h, 5, 1, 1, 1, 0}); }},
        {QStringLiteral("facturas de un mes de todos, por impresión"), false,
         [=] { llamar(QStringLiteral("getVentasFacturasByDate"), {0, d, h, 5, 1, 1, 0, 0}); }},
        {QStringLiteral("facturas de un mes de todos, por creación, en su ventana"), false, buscarEnVentana(m.desde, m.hasta, true)},
        {QStringLiteral("facturas de un mes de todos, por impresión, en su ventana"), false, buscarEnVentana(m.desde, m.hasta, false)},
        {QStringLiteral("últimas 50 facturas de un cliente"), false,
         [=] { llamar(QStringLiteral("getVentasFacturasUltimas"), {m.cliente, 50, 5, 1, 1, 0}); }},
        {QStringLiteral("últimas 50 facturas del cliente con más facturas"), false,
         [=] { llamar(QStringLiteral("getVentasFacturasUltimas"), {m.clienteMayor, 50, 5, 1, 1, 0}); }},
        {QStringLiteral("cuenta corriente de un cliente (RptCuentaCorrienteCliente)"), false,
         [=] { llamar(QStringLiteral("RptCuentaCorrienteCliente"), {m.cliente}); }},
        {QStringLiteral("movimientos de un cliente (getVentasMovimientoCliente)"), false,
         [=] { llamar(QStringLiteral("getVentasMovimientoCliente"), {m.cliente, 1}); }},
        {QStringLiteral("movimientos del cliente con más facturas (getVentasMovimientoCliente)"), false,
         [=] { llamar(QStringLiteral("getVentasMovimientoCliente"), {m.clienteMayor, m.tipoMayor}); }, true},
        {QStringLiteral("vencidas de compras del tablero (getComprasFacturasVencidas)"), false,
         [=] { llamar(QStringLiteral("getComprasFacturasVencidas"), {}); }},
        {QStringLiteral("saldo de la caja a una fecha (getCajaBancoSaldoHastaFecha)"), false,
         [=] { llamar(QStringLiteral("getCajaBancoSaldoHastaFecha"), {qvtest::firmday::kCaja, m.desde, 0}); }},
        {QStringLiteral("cuentas de todos los clientes (RptCuentaCorrienteClienteTodos)"), true,
         [=] { llamar(QStringLiteral("RptCuentaCorrienteClienteTodos"), {sesion}); }},
        {QStringLiteral("deuda por cliente (view_ventas_deuda_total_por_cliente)"), true,
         [lector] { lector->query(QStringLiteral("SELECT * FROM view_ventas_deuda_total_por_cliente"), {}); }},
        {QStringLiteral("control de caja de un día (RptInformeControlCajas)"), false,
         [=] { llamar(QStringLiteral("RptInformeControlCajas"), {sesion, m.hasta, m.hasta, qvtest::firmday::kCaja}); }},
        {QStringLiteral("control de caja de un mes (RptInformeControlCajas)"), true,
         [=] { llamar(QStringLiteral("RptInformeControlCajas"), {sesion, m.desde, m.hasta, qvtest::firmday::kCaja}); }},
        {QStringLiteral("movimientos de la caja de un mes (getCajaBancoMovimientosByCajaIdByDate)"), false,
         [=] { llamar(QStringLiteral("getCajaBancoMovimientosByCajaIdByDate"), {qvtest::firmday::kCaja, m.desde, m.hasta}); }},
        {QStringLiteral("borrar la sesión de informes (delRptSesion)"), true, [=] { llamar(QStringLiteral("delRptSesion"), {sesion}); }},
        {QStringLiteral("ventas por mes por producto, un mes (informe)"), true,
         informe(QStringLiteral("rptStockEstadisticaVentasPorMes.rpt"), m.desde, m.hasta)},
        {QStringLiteral("ventas por mes por producto, doce meses, una marca (informe)"), true,
         informe(QStringLiteral("rptStockEstadisticaVentasPorMes.rpt"), anioDesde, m.hasta,
                 QStringLiteral(" AND {vel_productos.marMarcaId} = %1").arg(m.marca))},
        {QStringLiteral("ventas por mes por producto, doce meses, todos (informe)"), true,
         informe(QStringLiteral("rptStockEstadisticaVentasPorMes.rpt"), anioDesde, m.hasta)},
        {QStringLiteral("ventas por mes por producto, doce meses, todos (su consulta sola)"), true,
         [=] {
             // As the report reads them (its spans of months at once), on the report connections kept.
             reports::ReportDocument doc(reports::loadDefinition(programFolder() + QStringLiteral("/reportes/rptStockEstadisticaVentasPorMes.rpt")));
             doc.setParameter(QStringLiteral("fechaDesde"), anioDesde);
             doc.setParameter(QStringLiteral("fechaHasta"), m.hasta);
             qvbench::ReportRowsOnly filas(*lector);
             doc.run(filas);
             if (filas.rows.RecordCount() < 1) throw std::runtime_error("el informe no leyó filas");
         }},
    };
}

// The rows the server read (every handler read) since it started; the benchmark is its only client.
double filasLeidas()
{
    Recordset rs = adm().query(QStringLiteral("SELECT SUM(VARIABLE_VALUE) FROM information_schema.GLOBAL_STATUS "
                                              "WHERE VARIABLE_NAME LIKE 'HANDLER\\_READ\\_%'"));
    return rs.RecordCount() ? rs.at(0, 0).toDouble() : 0;
}

// Each action's best of five, by name; with `filas`, also the rows one run of it read.
std::map<QString, double> medir(const Muestra& m, std::map<QString, double>* filas = nullptr)
{
    std::map<QString, double> r;
    for (const Accion& a : acciones(m)) {
        try {
            if (filas) {
                const double antes = filasLeidas();
                a.correr();
                (*filas)[a.nombre] = filasLeidas() - antes;
            }
            r[a.nombre] = mejorDeCinco(a.correr);
        } catch (const Error& e) {
            std::fprintf(stderr, "%s: %s\n", a.nombre.toUtf8().constData(), e.text().toUtf8().constData());
            r[a.nombre] = -1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", a.nombre.toUtf8().constData(), e.what());
            r[a.nombre] = -1;
        }
    }
    return r;
}

// `dias` firm days from day `primero`: each save's best time, by step.
std::map<QString, double> guardar(int primero, int dias)
{
    std::map<QString, double> r;
    const QStringList pasos = qvtest::firmDaySteps();
    for (int dia = primero; dia < primero + dias; ++dia) {
        const qvtest::FirmDayRun run = qvtest::runFirmDay(dia);
        if (!run.error.isEmpty()) throw std::runtime_error(("día " + QString::number(dia) + ": " + run.error).toStdString());
        for (size_t i = 0; i < run.guardadosMs.size() && int(i) < pasos.size(); ++i) {
            auto [it, nuevo] = r.emplace(QStringLiteral("guardar: ") + pasos[int(i)], run.guardadosMs[i]);
            if (!nuevo) it->second = std::min(it->second, run.guardadosMs[i]);
        }
    }
    return r;
}

const QString kCobroUnaCuota = QStringLiteral("guardar: cobro de una cuota en efectivo (addVentaCobro)");

// The collection window's save of one instalment in cash into the day's box, best of five (and
// one before that warms the connection): before each, untimed, an invoice of the customer with one
// instalment due before any other, and the window's lists filled as the clerk leaves them.
double cobrarUnaCuota(int cliente)
{
    double mejor = 1e12;
    for (int i = 0; i < 6; ++i) {
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal) "
                            "VALUES (?, CURDATE(), 1, 1, 263)"),
             {cliente});
        exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto) "
                            "VALUES (LAST_INSERT_ID(), 1, '2000-01-01', 263)"));
        clsAppVentasCobros cobro;
        cobro.IniciaGrillaDetalle(nullptr);
        cobro.IniciaGrillaRecibos(nullptr);
        cobro.IniciaGrillaFacturas(nullptr);
        cobro.setGrillaFacturas(cliente, 1);
        cobro.addDetalleCobro(1, Currency(263), 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0, QString(), 0);
        cobro.setMontosGrillaFacturas();
        cobro.setRecibos();
        QElapsedTimer t;
        t.start();
        const int id = cobro.addCobro(cliente, qvtest::firmday::kCaja, 1, QDate::currentDate());
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (id <= 0) throw std::runtime_error("el cobro de una cuota no se guardó");
        if (uno(QStringLiteral("SELECT COUNT(*) FROM vel_cobrofactura WHERE cobCobroId = ?"), {id}).toInt() != 1)
            throw std::runtime_error("el cobro no pagó una sola cuota");
        if (i > 0) mejor = std::min(mejor, ms);
    }
    return mejor;
}

// The customer of the history's pair of invoices c (and of the collection that pays them): as a
// firm's best customers are, one has a fiftieth of the pairs (about 5,000 invoices), two a
// hundredth each, ten more 1,000 invoices each; the rest are spread over every customer.
QString clienteDelPar(const QString& c, int cli0)
{
    return QStringLiteral("(%1 + CASE WHEN %2 MOD 50 = 0 THEN 1 WHEN %2 MOD 50 = 1 THEN 2 + (%2 DIV 50) MOD 2 "
                          "WHEN %2 MOD 50 IN (2, 3) THEN 4 + (%2 DIV 50) MOD 10 ELSE 1 + (%2 * 7919) MOD %3 END)")
        .arg(cli0)
        .arg(c)
        .arg(kClientes);
}

// The fifth year, copied from the first days' documents.
void llenarQuintoAnio(const qvtest::FirmDayRun& modelo)
{
    QElapsedTimer t;
    t.start();
    auto paso = [&](const char* que) {
        std::printf("  %-42s %6.1f s\n", que, double(t.nsecsElapsed()) / 1e9);
        std::fflush(stdout);
    };
    adm().executeStatement(QStringLiteral("SET SESSION foreign_key_checks = 0, unique_checks = 0"));
    // The commission triggers would run once per copied line; the routines are loaded again after.
    Recordset trg = adm().query(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() "
                                               "AND EVENT_OBJECT_TABLE IN ('vel_renglonfacventa', 'vel_cobrofactura')"));
    for (int i = 0; i < trg.RecordCount(); ++i) adm().executeStatement(QStringLiteral("DROP TRIGGER `%1`").arg(trg.at(i, 0).toString()));

    const int cliModelo = qvtest::firmday::kCliente, proModelo = qvtest::firmday::kProveedor;
    exec(QStringLiteral("INSERT IGNORE INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (?, 99, 'MOSTRADOR DE LA HISTORIA', 1, 1, 1)"),
         {kPuntoVentaHistoria});

    // Customers, suppliers, 300 brands as the families' tell-tale, products.
    const int cli0 = std::max(maxId(QStringLiteral("vel_clientes"), QStringLiteral("cliClienteId")), 100000);
    copiar(QStringLiteral("vel_clientes"),
           {{QStringLiteral("cliClienteId"), QStringLiteral("%1 + s.seq").arg(cli0)},
            {QStringLiteral("cliNombre"), QStringLiteral("CONCAT('CLIENTE DE LA HISTORIA ', s.seq)")}},
           QStringLiteral("cliClienteId = ") + QString::number(cliModelo), kClientes);
    const int pro0 = std::max(maxId(QStringLiteral("vel_proveedores"), QStringLiteral("proProveedorId")), 100000);
    copiar(QStringLiteral("vel_proveedores"),
           {{QStringLiteral("proProveedorId"), QStringLiteral("%1 + s.seq").arg(pro0)},
            {QStringLiteral("proNombre"), QStringLiteral("CONCAT('PROVEEDOR DE LA HISTORIA ', s.seq)")}},
           QStringLiteral("proProveedorId = ") + QString::number(proModelo),
           kProveedores);
    const int mar0 = maxId(QStringLiteral("vel_marcas"), QStringLiteral("marMarcaId"));
    const int marModelo = uno(QStringLiteral("SELECT MIN(marMarcaId) FROM vel_marcas")).toInt();
    copiar(QStringLiteral("vel_marcas"),
           {{QStringLiteral("marMarcaId"), QStringLiteral("%1 + s.seq").arg(mar0)},
            {QStringLiteral("marDescripcion"), QStringLiteral("CONCAT('MARCA ', s.seq)")}},
           QStringLiteral("marMarcaId = ") + QString::number(marModelo), kFamilias);
    const int prd0 = std::max(maxId(QStringLiteral("vel_productos"), QStringLiteral("prdProductoId")), 100000);
    copiar(QStringLiteral("vel_productos"),
           {{QStringLiteral("prdProductoId"), QStringLiteral("%1 + s.seq").arg(prd0)},
            {QStringLiteral("prdCodigo"), QStringLiteral("'H'")},
            {QStringLiteral("prdNroCodigo"), QStringLiteral("s.seq")},
            {QStringLiteral("prdNombre"), QStringLiteral("CONCAT('PRODUCTO DE LA HISTORIA ', s.seq)")},
            {QStringLiteral("marMarcaId"), QStringLiteral("%1 + 1 + s.seq MOD %2").arg(mar0).arg(kFamilias)},
            {QStringLiteral("proProveedorId"), QStringLiteral("%1 + 1 + s.seq MOD %2").arg(pro0).arg(kProveedores)}},
           QStringLiteral("prdProductoId = 1"), kProductos);
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) SELECT prdProductoId, 1 FROM vel_productos "
                        "WHERE prdProductoId > ?"),
         {prd0});
    exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecioMoneda, prpPrecio, "
                        "prpPrecioCosto, prpDto, prpDto1) SELECT prdProductoId, proProveedorId, CONCAT('HP', prdNroCodigo), 60, 60, 60, 0, 0 "
                        "FROM vel_productos WHERE prdProductoId > ?"),
         {prd0});
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) SELECT prdProductoId, 1, 1000 FROM vel_productos "
                        "WHERE prdProductoId > ?"),
         {prd0});
    paso("clientes, proveedores, marcas, productos");

    // Sales invoice k (1..kFacturas) on day k * kDias / kFacturas of the five years; customer by
    // pairs (a collection pays two invoices of one customer); kLineasPorFactura lines.
    const QString dia = QStringLiteral("(CURDATE() - INTERVAL %1 DAY + INTERVAL ((s.seq - 1) * %1 DIV %2) DAY)").arg(kDias).arg(kFacturas);
    const QString cliente = clienteDelPar(QStringLiteral("((s.seq + 1) DIV 2)"), cli0);
    const int fv0 = maxId(QStringLiteral("vel_facturaventa"), QStringLiteral("fvtFacturaVentaId")) + 1000;
    const int rv0 = maxId(QStringLiteral("vel_remitoventa"), QStringLiteral("rmvRemitoVentaId")) + 1000;
    const int cu0 = maxId(QStringLiteral("vel_cuotasventa"), QStringLiteral("cuvCuotaVentaId")) + 1000;
    const QString fac = QString::number(modelo.factura);
    copiar(QStringLiteral("vel_facturaventa"),
           {{QStringLiteral("fvtFacturaVentaId"), QStringLiteral("%1 + s.seq").arg(fv0)},
            {QStringLiteral("cliClienteId"), cliente},
            {QStringLiteral("pvtPuntoVentaId"), QString::number(kPuntoVentaHistoria)},
            {QStringLiteral("fvtNroFactura"), QStringLiteral("s.seq")},
            {QStringLiteral("fvtFecha"), dia},
            {QStringLiteral("fvtFechaImpresion"), dia + QStringLiteral(" + INTERVAL 10 HOUR")},
            {QStringLiteral("audFecCrea"), dia + QStringLiteral(" + INTERVAL 9 HOUR")},
            {QStringLiteral("rmvRemitoVentaId"), QStringLiteral("%1 + s.seq").arg(rv0)}},
           QStringLiteral("fvtFacturaVentaId = ") + fac, kFacturas);
    paso("facturas de venta");
    copiar(QStringLiteral("vel_renglonfacventa"),
           {{QStringLiteral("rfvRenglonFacVentaId"), QStringLiteral("NULL")},
            {QStringLiteral("fvtFacturaVentaId"), QStringLiteral("%1 + s.seq").arg(fv0)},
            {QStringLiteral("prdProductoId"), QStringLiteral("%1 + 1 + (s.seq * 13 + j.seq * 5003 + src.prdProductoId * 7) MOD %2").arg(prd0).arg(kProductos)},
            {QStringLiteral("rrvRenglonRemVentaId"), QStringLiteral("NULL")},
            {QStringLiteral("rovRenglonOrdVentaId"), QStringLiteral("NULL")}},
           QStringLiteral("fvtFacturaVentaId = ") + fac, kFacturas,
           QStringLiteral("JOIN seq_0_to_%1 j").arg(kLineasPorFactura / 2 - 1), kLoteFilas / kLineasPorFactura);
    paso("renglones de venta");
    // Instalments: settled up to the invoices the collections pay, open after.
    copiar(QStringLiteral("vel_cuotasventa"),
           {{QStringLiteral("cuvCuotaVentaId"), QStringLiteral("%1 + s.seq").arg(cu0)},
            {QStringLiteral("fvtFacturaVentaId"), QStringLiteral("%1 + s.seq").arg(fv0)},
            {QStringLiteral("cuvFechaVto"), dia + QStringLiteral(" + INTERVAL 30 DAY")},
            {QStringLiteral("cuvPagado"), QStringLiteral("IF(s.seq <= %1, src.cuvMonto, 0)").arg(2 * kCobros)}},
           QStringLiteral("cuvNroCuota = 1 AND fvtFacturaVentaId = ") + fac,
           kFacturas);
    paso("cuotas de venta");
    const QString rem = QString::number(modelo.remito);
    copiar(QStringLiteral("vel_remitoventa"),
           {{QStringLiteral("rmvRemitoVentaId"), QStringLiteral("%1 + s.seq").arg(rv0)},
            {QStringLiteral("cliClienteId"), cliente},
            {QStringLiteral("fvtFacturaVentaId"), QStringLiteral("%1 + s.seq").arg(fv0)},
            {QStringLiteral("rmvFacturaGeneradaId"), QStringLiteral("NULL")},
            {QStringLiteral("odvOrdenVentaId"), QStringLiteral("NULL")},
            {QStringLiteral("pvtPuntoVentaId"), QString::number(kPuntoVentaHistoria)},
            {QStringLiteral("rmvNroFactura"), QStringLiteral("s.seq")},
            {QStringLiteral("rmvFecha"), dia},
            {QStringLiteral("audFecCrea"), dia + QStringLiteral(" + INTERVAL 9 HOUR")}},
           QStringLiteral("rmvRemitoVentaId = ") + rem, kFacturas);
    copiar(QStringLiteral("vel_stockmovimientos"),
           {{QStringLiteral("smvStockMovimientoId"), QStringLiteral("NULL")},
            {QStringLiteral("rmvRemitoVentaId"), QStringLiteral("%1 + s.seq").arg(rv0)},
            {QStringLiteral("prdProductoId"), QStringLiteral("%1 + 1 + (s.seq * 13 + j.seq * 5003 + src.prdProductoId * 7) MOD %2").arg(prd0).arg(kProductos)},
            {QStringLiteral("smvFecha"), dia + QStringLiteral(" + INTERVAL 9 HOUR")}},
           QStringLiteral("rmvRemitoVentaId = ") + rem, kFacturas,
           QStringLiteral("JOIN seq_0_to_%1 j").arg(kLineasPorFactura / 2 - 1), kLoteFilas / kLineasPorFactura);
    paso("remitos y movimientos de stock");

    // Collection c pays invoices 2c-1 and 2c in cash on the later one's day.
    const int cob = uno(QStringLiteral("SELECT MAX(cobCobroId) FROM vel_cobro WHERE cliClienteId = ?"), {cliModelo}).toInt();
    const int det = uno(QStringLiteral("SELECT MIN(dtcDetalleCobroId) FROM vel_detallecobro WHERE cobCobroId = ? AND cheChequeId IS NULL"), {cob}).toInt();
    const int mov = uno(QStringLiteral("SELECT MIN(movMovimientosId) FROM vel_movimientos WHERE dtcDetalleCobroId = ?"), {det}).toInt();
    const double cuota = uno(QStringLiteral("SELECT cuvMonto FROM vel_cuotasventa WHERE fvtFacturaVentaId = ? AND cuvNroCuota = 1"), {modelo.factura}).toDouble();
    const int co0 = maxId(QStringLiteral("vel_cobro"), QStringLiteral("cobCobroId")) + 1000;
    const int dc0 = maxId(QStringLiteral("vel_detallecobro"), QStringLiteral("dtcDetalleCobroId")) + 1000;
    const int mv0 = maxId(QStringLiteral("vel_movimientos"), QStringLiteral("movMovimientosId")) + 1000;
    const QString diaCobro = QStringLiteral("(CURDATE() - INTERVAL %1 DAY + INTERVAL ((2 * s.seq - 1) * %1 DIV %2) DAY)").arg(kDias).arg(kFacturas);
    const QString monto = QString::number(2 * cuota, 'f', 4);
    copiar(QStringLiteral("vel_cobro"),
           {{QStringLiteral("cobCobroId"), QStringLiteral("%1 + s.seq").arg(co0)},
            {QStringLiteral("cobNro"), QStringLiteral("1000000 + s.seq")},
            {QStringLiteral("cobFecha"), diaCobro},
            {QStringLiteral("cliClienteId"), clienteDelPar(QStringLiteral("s.seq"), cli0)},
            {QStringLiteral("cobMonto"), monto},
            {QStringLiteral("audFecCrea"), diaCobro + QStringLiteral(" + INTERVAL 11 HOUR")}},
           QStringLiteral("cobCobroId = ") + QString::number(cob), kCobros);
    const QVariant tipo = uno(QStringLiteral("SELECT cfaTipo FROM vel_cobrofactura WHERE cobCobroId = ? LIMIT 1"), {cob});
    exec(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, cuvCuotaVentaId, fvtFacturaVentaId, cfaMonto) "
                        "SELECT ? + s.seq, ?, ? + 2 * s.seq - 1 + j.seq, ? + 2 * s.seq - 1 + j.seq, ? "
                        "FROM seq_1_to_%1 s JOIN seq_0_to_1 j")
             .arg(kCobros),
         {co0, tipo, cu0, fv0, cuota});
    copiar(QStringLiteral("vel_detallecobro"),
           {{QStringLiteral("dtcDetalleCobroId"), QStringLiteral("%1 + s.seq").arg(dc0)},
            {QStringLiteral("cobCobroId"), QStringLiteral("%1 + s.seq").arg(co0)},
            {QStringLiteral("dtcMonto"), monto}},
           QStringLiteral("dtcDetalleCobroId = ") + QString::number(det), kCobros);
    copiar(QStringLiteral("vel_movimientos"),
           {{QStringLiteral("movMovimientosId"), QStringLiteral("%1 + s.seq").arg(mv0)},
            {QStringLiteral("dtcDetalleCobroId"), QStringLiteral("%1 + s.seq").arg(dc0)},
            {QStringLiteral("movDebe"), monto},
            {QStringLiteral("movHaber"), QStringLiteral("0")},
            {QStringLiteral("movFecha"), diaCobro + QStringLiteral(" + INTERVAL 11 HOUR")},
            {QStringLiteral("movNroComprobante"), QStringLiteral("CAST(1000000 + s.seq AS CHAR)")},
            {QStringLiteral("movDescripcion"), QStringLiteral("CONCAT('Cobro Nro ', 1000000 + s.seq)")}},
           QStringLiteral("movMovimientosId = ") + QString::number(mov), kCobros);
    // The box's balance row takes the copied movements.
    exec(QStringLiteral("UPDATE vel_saldos s JOIN (SELECT cajCajaId, cenCentroCostoId, fcoFormaCobroId, IFNULL(monMonedasId, 0) AS mon, "
                        "SUM(movDebe - movHaber) AS t FROM vel_movimientos WHERE movMovimientosId > ? GROUP BY 1, 2, 3, 4) x "
                        "ON x.cajCajaId = s.cajCajaId AND x.cenCentroCostoId = s.cenCentroCostoId AND x.fcoFormaCobroId = s.fcoFormaCobroId "
                        "AND x.mon = s.salMoneda SET s.salSaldoActual = s.salSaldoActual + x.t"),
         {mv0});
    paso("cobros y movimientos de caja");

    // Purchase invoices over the five years, two lines each; the last thousand still owed.
    const int fc0 = maxId(QStringLiteral("vel_facturacompra"), QStringLiteral("fcoFacturaCompraId")) + 1000;
    const QString diaCompra = QStringLiteral("(CURDATE() - INTERVAL %1 DAY + INTERVAL ((s.seq - 1) * %1 DIV %2) DAY)").arg(kDias).arg(kFacturasCompra);
    const QString fco = QString::number(modelo.facturaCompra);
    copiar(QStringLiteral("vel_facturacompra"),
           {{QStringLiteral("fcoFacturaCompraId"), QStringLiteral("%1 + s.seq").arg(fc0)},
            {QStringLiteral("proProveedorId"), QStringLiteral("%1 + 1 + s.seq MOD %2").arg(pro0).arg(kProveedores)},
            {QStringLiteral("fcoNro"), QStringLiteral("CONCAT('0009-', LPAD(s.seq, 8, '0'))")},
            {QStringLiteral("fcoPtoVtaNum"), QStringLiteral("9")},
            {QStringLiteral("fcoNroNum"), QStringLiteral("s.seq")},
            {QStringLiteral("fcoFecha"), diaCompra},
            {QStringLiteral("fcoFechaIngreso"), diaCompra},
            {QStringLiteral("audFecCrea"), diaCompra + QStringLiteral(" + INTERVAL 9 HOUR")}},
           QStringLiteral("fcoFacturaCompraId = ") + fco, kFacturasCompra);
    copiar(QStringLiteral("vel_renglonfaccompra"),
           {{QStringLiteral("rfcRenglonFacCompraId"), QStringLiteral("NULL")},
            {QStringLiteral("fcoFacturaCompraId"), QStringLiteral("%1 + s.seq").arg(fc0)},
            {QStringLiteral("rrcRenglonRemitoCompraId"), QStringLiteral("NULL")}},
           QStringLiteral("fcoFacturaCompraId = ") + fco, kFacturasCompra);
    copiar(QStringLiteral("vel_cuotascompra"),
           {{QStringLiteral("cucCuotasCompra"), QStringLiteral("NULL")},
            {QStringLiteral("fcoFacturaCompraId"), QStringLiteral("%1 + s.seq").arg(fc0)},
            {QStringLiteral("cucFechaVto"), diaCompra + QStringLiteral(" + INTERVAL 30 DAY")},
            {QStringLiteral("cucPagado"), QStringLiteral("IF(s.seq <= %1, src.cucMonto, 0)").arg(kFacturasCompra - 1000)}},
           QStringLiteral("fcoFacturaCompraId = ") + fco, kFacturasCompra);
    paso("facturas de compra");
    adm().executeStatement(QStringLiteral("SET SESSION foreign_key_checks = 1, unique_checks = 1"));
    for (const char* t : {"vel_clientes", "vel_productos", "vel_facturaventa", "vel_renglonfacventa", "vel_cuotasventa", "vel_remitoventa",
                          "vel_stockmovimientos", "vel_cobro", "vel_cobrofactura", "vel_detallecobro", "vel_movimientos",
                          "vel_facturacompra", "vel_renglonfaccompra", "vel_cuotascompra"})
        adm().query(QStringLiteral("ANALYZE TABLE %1").arg(QString::fromLatin1(t)));
    paso("estadísticas");
}

// A framework agreement holding the typed product (looked up in it).
int acuerdoCon(const QString& codigo, int cliente)
{
    const int prod = uno(QStringLiteral("SELECT fnProductoIdPorCodigo(?)"), {codigo}).toInt();
    const int id = maxId(QStringLiteral("vel_acuerdomarco"), QStringLiteral("acuAcuerdoId")) + 1;
    exec(QStringLiteral("INSERT INTO vel_acuerdomarco (acuAcuerdoId, proProveedorId, acuDesc, acuFechaInicio, acuFechaFin) "
                        "VALUES (?, ?, 'ACUERDO DE PRUEBA', CURDATE() - INTERVAL 1 YEAR, CURDATE() + INTERVAL 1 YEAR)"),
         {id, qvtest::firmday::kProveedor});
    exec(QStringLiteral("INSERT INTO vel_acuerdomarcocliente (acuAcuerdoId, cliClienteId) VALUES (?, ?)"), {id, cliente});
    exec(QStringLiteral("INSERT INTO vel_acuerdomarcorenglon (acuAcuerdoId, prdProductoId) VALUES (?, ?)"), {id, prod});
    return id;
}

void imprimir(const char* titulo, const std::map<QString, double>& nuevaAntes, const std::map<QString, double>& nueva,
              const std::map<QString, double>& quintoAntes, const std::map<QString, double>& quinto,
              const std::map<QString, bool>& esInforme, const std::map<QString, bool>& crece = {})
{
    auto f = [](const std::map<QString, double>& m, const QString& k) {
        const auto it = m.find(k);
        return it == m.end() ? QStringLiteral("-") : QString::number(it->second, 'f', 1);
    };
    std::printf("\n%s (ms, mejor de cinco)\n%-66s %10s %10s %10s %10s  %s\n", titulo, "acción", "nueva ant.", "nueva", "5º año ant.",
                "5º año", "objetivo");
    for (const auto& [k, v] : quinto) {
        const double n = nueva.count(k) ? nueva.at(k) : 0;
        const bool inf = esInforme.count(k) && esInforme.at(k);
        const bool solo = crece.count(k) && crece.at(k);
        const bool cumple = inf ? v >= 0 && v < 1000 : v >= 0 && v < 100 && (solo || v <= 1.5 * n || v <= n + 10);
        std::printf("%-66s %10s %10s %10s %10s  %s\n", k.toUtf8().constData(), f(nuevaAntes, k).toUtf8().constData(),
                    f(nueva, k).toUtf8().constData(), f(quintoAntes, k).toUtf8().constData(), QString::number(v, 'f', 1).toUtf8().constData(),
                    cumple ? "cumple" : "NO CUMPLE");
    }
    std::fflush(stdout);
}

// Stops the server and starts it again on the same data (fresh statistics, cold caches), then
// opens every connection of the run again.
void reiniciarServidor()
{
    const QString dir = QFileInfo(TestDb::socket()).absolutePath();
    const QString script = QStringLiteral(QV_SOURCE_DIR "/scripts/dbserver");
    if (QProcess::execute(script, {QStringLiteral("stop"), dir}) != 0 || QProcess::execute(script, {QStringLiteral("start"), dir}) != 0)
        throw std::runtime_error("no se pudo reiniciar el servidor");
    // Each connection finds its session lost at its first call and opens a new one at the next.
    for (Connection* c : {&adm(), &MainConnection(), &LookupConnection()}) {
        try {
            c->executeStatement(QStringLiteral("DO 1"));
        } catch (const Error&) {
        }
        c->executeStatement(QStringLiteral("DO 1"));
    }
}

// Time and rows read of each action on the fifth year: before and after the server's restart.
void imprimirReinicio(const std::map<QString, double>& antes, const std::map<QString, double>& filasAntes,
                      const std::map<QString, double>& despues, const std::map<QString, double>& filasDespues,
                      const std::map<QString, bool>& esInforme)
{
    auto f = [](const std::map<QString, double>& m, const QString& k, int dec) {
        const auto it = m.find(k);
        return it == m.end() ? QStringLiteral("-") : QString::number(it->second, 'f', dec);
    };
    std::printf("\nQuinto año recién llenado y tras reiniciar el servidor (ms, mejor de cinco; filas leídas en una corrida)\n"
                "%-66s %10s %12s %10s %12s  %s\n",
                "acción", "llenado", "filas", "reinicio", "filas", "objetivo");
    for (const auto& [k, v] : despues) {
        const bool inf = esInforme.count(k) && esInforme.at(k);
        const double peor = std::max(v, antes.count(k) ? antes.at(k) : 0);
        const bool cumple = v >= 0 && (inf ? peor < 1000 : peor < 100);
        std::printf("%-66s %10s %12s %10s %12s  %s\n", k.toUtf8().constData(), f(antes, k, 1).toUtf8().constData(),
                    f(filasAntes, k, 0).toUtf8().constData(), QString::number(v, 'f', 1).toUtf8().constData(),
                    f(filasDespues, k, 0).toUtf8().constData(), cumple ? "cumple" : "NO CUMPLE");
    }
    std::fflush(stdout);
}

void BM_QuintoAnio(benchmark::State& state)
{
    qvtest::MessageRecorder mensajes;
    const QString antes = qEnvironmentVariable("QV_BENCH_ANTES");
    const QString actual = QStringLiteral(QV_SOURCE_DIR);
    for (auto _ : state) {
        try {
            TestDb::reset();
            std::vector<int> usuarios{TestDb::createLogin(kLogin, kClave, {QStringLiteral("Administrador")})};
            qvtest::setUpFirmDay(20, usuarios);
            TestDb::connectAs(kLogin, kClave);
            CurrentSession().usuUsuarioId = usuarios.front();
            CurrentSession().usuSucursal = 1;
            SessionSettings().CANT_DECIMALES = 2;
            SessionSettings().MinimumProfit = Currency();
            SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
            reports::setReportPassword([] {
                QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
                pw.open(QIODevice::ReadOnly);
                return QString::fromUtf8(pw.readAll()).trimmed();
            }());
            cargarRutinas(actual);
            // The new firm: its first day is the history's model; then five days more.
            const qvtest::FirmDayRun modelo = qvtest::runFirmDay(1);
            if (!modelo.error.isEmpty()) throw std::runtime_error(modelo.error.toStdString());
            std::map<QString, double> gNueva = guardar(2, 5), gNuevaAntes, gQuintoAntes;
            Muestra m;
            m.cliente = qvtest::firmday::kCliente;
            m.clienteMayor = uno(QStringLiteral("SELECT cliClienteId FROM vel_facturaventa GROUP BY cliClienteId ORDER BY COUNT(*) DESC, "
                                                "cliClienteId LIMIT 1")).toInt();
            m.tipoMayor = uno(QStringLiteral("SELECT MIN(tpfTipoFacturaId) FROM vel_facturaventa WHERE cliClienteId = ?"), {m.clienteMayor}).toInt();
            m.codigo = uno(QStringLiteral("SELECT fnProductoCodigo(prdCodigo, prdNroCodigo) FROM vel_productos WHERE prdProductoId = 1")).toString();
            m.acuerdo = acuerdoCon(m.codigo, m.cliente);
            m.marca = uno(QStringLiteral("SELECT IFNULL(marMarcaId, 0) FROM vel_productos WHERE prdProductoId = 1")).toInt();
            m.hasta = QDate::currentDate();
            m.desde = m.hasta.addMonths(-1).addDays(1);
            std::map<QString, double> nuevaAntes, quintoAntes;
            if (!antes.isEmpty()) {
                cargarRutinas(antes);
                nuevaAntes = medir(m);
                gNuevaAntes[kCobroUnaCuota] = cobrarUnaCuota(m.cliente);
                cargarRutinas(actual);
            }
            const std::map<QString, double> nueva = medir(m);
            gNueva[kCobroUnaCuota] = cobrarUnaCuota(m.cliente);

            std::printf("Llenando el quinto año:\n");
            llenarQuintoAnio(modelo);
            cargarRutinas(actual);
            // Rows other report windows left (kept two days): some sessions' accounts of everyone.
            for (int i = 0; i < 15; ++i) llamar(QStringLiteral("RptCuentaCorrienteClienteTodos"), {reports::newSessionKey()});
            // A customer of the history with about the average of its invoices (the newest one's of
            // fewer than 100), the one with the most, and a product of the history.
            Muestra q = m;
            q.cliente = uno(QStringLiteral("SELECT f.cliClienteId FROM vel_facturaventa f WHERE f.pvtPuntoVentaId = ? AND (SELECT COUNT(*) "
                                           "FROM vel_facturaventa g WHERE g.cliClienteId = f.cliClienteId) < 100 "
                                           "ORDER BY f.fvtFacturaVentaId DESC LIMIT 1"),
                            {kPuntoVentaHistoria}).toInt();
            q.clienteMayor = uno(QStringLiteral("SELECT cliClienteId FROM vel_facturaventa GROUP BY cliClienteId ORDER BY COUNT(*) DESC, "
                                                "cliClienteId LIMIT 1")).toInt();
            q.tipoMayor = uno(QStringLiteral("SELECT MIN(tpfTipoFacturaId) FROM vel_facturaventa WHERE cliClienteId = ?"), {q.clienteMayor}).toInt();
            q.codigo = uno(QStringLiteral("SELECT fnProductoCodigo(prdCodigo, prdNroCodigo) FROM vel_productos ORDER BY prdProductoId DESC LIMIT 1")).toString();
            q.acuerdo = acuerdoCon(q.codigo, q.cliente);
            q.marca = uno(QStringLiteral("SELECT marMarcaId FROM vel_productos ORDER BY prdProductoId DESC LIMIT 1")).toInt();
            std::printf("  cliente con más facturas %d: %lld facturas\n", q.clienteMayor,
                        uno(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {q.clienteMayor}).toLongLong());
            std::printf("  cliente %d: %lld facturas; %lld cuotas abiertas de %lld\n", q.cliente,
                        uno(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {q.cliente}).toLongLong(),
                        uno(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE cuvMonto <> cuvPagado")).toLongLong(),
                        uno(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa")).toLongLong());
            int dia = 7;
            if (!antes.isEmpty()) {
                cargarRutinas(antes);
                quintoAntes = medir(q);
                gQuintoAntes = guardar(dia, 3);
                gQuintoAntes[kCobroUnaCuota] = cobrarUnaCuota(q.cliente);
                dia += 3;
                cargarRutinas(actual);
            }
            std::map<QString, double> filasQuinto, filasReinicio;
            const std::map<QString, double> quinto = medir(q, &filasQuinto);
            std::map<QString, double> gQuinto = guardar(dia, 5);
            gQuinto[kCobroUnaCuota] = cobrarUnaCuota(q.cliente);
            reiniciarServidor();
            const std::map<QString, double> reinicio = medir(q, &filasReinicio);

            std::map<QString, bool> esInforme, crece;
            for (const Accion& a : acciones(q)) {
                esInforme[a.nombre] = a.informe;
                crece[a.nombre] = a.creceConLaHistoria;
            }
            imprimir("Consultas e informes", nuevaAntes, nueva, quintoAntes, quinto, esInforme, crece);
            imprimir("Guardados del día (la primera llamada de cada procedimiento en el día 1, fuera de la cuenta)", gNuevaAntes,
                     gNueva, gQuintoAntes, gQuinto, {});
            imprimirReinicio(quinto, filasQuinto, reinicio, filasReinicio, esInforme);
        } catch (const Error& e) {
            state.SkipWithError(e.text().toUtf8().constData());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
    }
    setProgramFolder(QString());
}
BENCHMARK(BM_QuintoAnio)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
