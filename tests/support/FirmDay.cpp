#include "FirmDay.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "cash/clsAppCajaBancos.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace qv;
using namespace qvtest::firmday;

namespace qvtest {

namespace {

void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency cur(const QString& sql, const QVariantList& a = {}) { return CCur(TestDb::scalar(sql, a)); }
const QString kClave = QStringLiteral("clave");

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

} // namespace

void setUpFirmDay(int clientes, const std::vector<int>& usuarios)
{
    exec(QStringLiteral("INSERT INTO vel_bancos (banBancoId, banNombre) VALUES (?, 'BANCO DEL DIA')"), {kBanco});
    exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (?, 'CAJA DEL DIA', 1, 1)"), {kCaja});
    exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, cajBancoId, sucSucursalId, cajTitular, "
                        "cajLocalidad, cajCBU, cajNroCta) VALUES (?, 'CUENTA DEL DIA', 0, ?, 1, 'LA FIRMA', 'ROSARIO', '0110', '57/1')"),
         {kCuenta, kBanco});
    for (int u : usuarios)
        exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?), (?, ?)"), {kCaja, u, kCuenta, u});
    for (int i = 0; i < clientes; ++i) {
        const int c = kCliente + i;
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDireccion) "
                            "VALUES (?, CONCAT('FERRETERIA DEL DIA ', ?), 1, 80, 1, 1, 2, 1, 1, 2, 'MITRE 57')"),
             {c, i + 1});
        exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 1), (?, 2)"), {c, c});
    }
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (?, 57, 'MOSTRADOR DEL DIA', 1, 1, 1)"),
         {kPuntoVenta});
    exec(QStringLiteral("INSERT INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) "
                        "SELECT 5701, 'ROSARIO', '2000', MIN(prvProvinciaId) FROM vel_provincias"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, ?), (2, 1, ?) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"),
         {kStockInicial, kStockInicial});
}

FirmDayRun runFirmDay(int cliente, const std::function<void(FirmDayStep, const FirmDayRun&)>& after)
{
    FirmDayRun r;
    QElapsedTimer t;
    auto guardado = [&] { r.guardadosMs.push_back(double(t.nsecsElapsed()) / 1e6); };
    auto fallo = [&](const QString& e) {
        r.error = e;
        return r;
    };
    auto paso = [&](FirmDayStep s) {
        if (after) after(s, r);
    };

    // The delivery note, priced as the entry window prices a line without discount or bonus.
    struct Linea { int prod; double cant; int precio; };
    const Linea lineas[] = {{1, 2, 100}, {2, 4, 50}};
    clsAppVentasRemitoFacturar nota;
    nota.IniciaGrillaProductos(nullptr);
    for (const Linea& l : lineas) {
        const Currency p(l.precio);
        const Currency sub = p * Currency::fromDouble(l.cant);
        nota.addProducto(l.prod, QStringLiteral("ZZ%1").arg(l.prod), p, {}, {}, {}, p,
                         roundAmount(nota.getPrecioConImpProducto(1, l.prod, p), 2), {}, l.cant, sub,
                         roundAmount(nota.getPrecioConImpProducto(1, l.prod, sub), 2), 0);
    }
    t.start();
    r.remito = nota.addRemitoFacturar(1, cliente, QDate::currentDate(), {}, 2, QStringLiteral("dia"), 1, 0, QString(), 0, 1, 1, 1);
    guardado();
    if (r.remito <= 0) return fallo(QStringLiteral("el remito respondió %1").arg(r.remito));
    paso(FirmDayStep::Remito);

    // The delivery note invoiced: the invoicing worksheet takes the whole note.
    QListWidget notas, cargos;
    QTreeWidget cuotas;
    notas.setSelectionMode(QAbstractItemView::MultiSelection);
    auto* it = new QListWidgetItem(QString::number(r.remito), &notas);
    it->setData(Qt::UserRole, r.remito);
    it->setSelected(true);
    clsAppVentasRemitoFacturar hoja;
    hoja.IniciaGrillaProductosPrevia(nullptr);
    hoja.IniciaGrillaTotales(nullptr);
    const QString letra = hoja.IniciaGrillaProductosFacturar(nullptr, cliente, &cargos, 1);
    hoja.setPedido(cliente, &notas, 1);
    hoja.refrescarTotales(&cargos, cliente);
    QString otros = hoja.getXMLOtrosCargos(&cargos);
    t.start();
    r.factura = hoja.addRemito(cliente, QDate::currentDate(), {}, 1, 2, 0, {}, 1, otros, QStringLiteral("dia"), 5, 1, 1, letra,
                               &cuotas, &cargos);
    guardado();
    if (r.factura <= 0) return fallo(QStringLiteral("la factura respondió %1").arg(r.factura));
    paso(FirmDayStep::Factura);

    // The invoice numbered at the point of sale and collected with it: cash and a cheque of the
    // customer's own number into the day's cash box. A number another workstation took first is
    // proposed again, as the issuing window does.
    const QString nroCheque = QString::number(80000000 + cliente);
    clsAppVentasCobros cobro;
    cobro.IniciaGrillaDetalle(nullptr);
    cobro.addDetalleCobro(1, efectivo(), 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0, QString(), 0);
    cobro.addDetalleCobro(2, cheque(), kBanco, nroCheque, QString(), QDate::currentDate(), QDate::currentDate().addDays(30),
                          QStringLiteral("FERRETERIA DEL DIA"), 0, QStringLiteral("12"), QStringLiteral("3456"), 5701,
                          QStringLiteral("20-12345678-9"), 1);
    if (cobro.getDetallesCount() != 2) return fallo(QStringLiteral("el cobro no tomó sus dos formas de pago"));
    clsAppVentasFactura f;
    for (;;) {
        r.numero = f.getNroFactura(r.factura, 1, QStringLiteral("FV"), kPuntoVenta).toInt();
        t.start();
        const int res = f.setNroFactura(r.factura, r.numero, QStringLiteral("FV"), kPuntoVenta, 1, kCaja, cobro.getXMLDetalles(),
                                        total(), Currency());
        guardado();
        if (res > 0) break;
        if (res != -16 || ++r.numerosRepetidos > 50)
            return fallo(QStringLiteral("el número %1 respondió %2").arg(r.numero).arg(res));
        r.guardadosMs.pop_back(); // only the save that went through counts
    }
    paso(FirmDayStep::Cobro);

    // The cheque deposited into the bank account: out of the box, into the account.
    const int idCheque = TestDb::scalar(QStringLiteral("SELECT cheChequeId FROM vel_cheques WHERE cheClienteId = ? AND cheNroCheque = ?"),
                                        {cliente, nroCheque})
                             .toInt();
    clsAppCajaBancos banco;
    QTreeWidget deposito;
    banco.IniciaListaDepositos(&deposito);
    banco.addCajaBancoRenglonDepositoCuenta(2, QStringLiteral("Cheque"), nroCheque, cheque(), &deposito, idCheque, kCaja, 1);
    t.start();
    r.deposito = banco.addCajaBancoDepositoCuenta(kCuenta, 0, QStringLiteral("DEP-%1").arg(cliente), QDate::currentDate(), &deposito,
                                                  QStringLiteral("deposito del dia"));
    guardado();
    if (r.deposito <= 0) return fallo(QStringLiteral("el depósito: %1").arg(clsAppCajaBancos::textoResultado(r.deposito)));
    paso(FirmDayStep::Deposito);

    // One unit of product 1 returned on a credit note.
    const int renglon = TestDb::scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? "
                                                      "AND prdProductoId = 1"),
                                       {r.factura})
                            .toInt();
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    nc.IniciaGrillaImpuestosRS();
    nc.setGrillaImpuestosFactura(1);
    const Currency cien(100);
    nc.addProducto(renglon, 2, cien, Currency(), Currency(), cien, cien, Currency(), 1, cien, cien, 2, 1, 1,
                   QStringLiteral("DEVOLUCIÓN DE MERCADERÍA"));
    t.start();
    r.notaCredito = nc.addNotaCredito(cliente, 1, 0, 1, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("dia"), Currency(),
                                      Currency(), Currency());
    guardado();
    if (r.notaCredito == -6) {
        // Whether the same note goes through when saved again tells a spurious refusal (a conflict
        // answered as a refusal) from a refusal of the note itself; either fails the day.
        const int otra = nc.addNotaCredito(cliente, 1, 0, 1, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("dia"), Currency(),
                                           Currency(), Currency());
        if (otra > 0) ++r.notasRechazadas;
        return fallo(QStringLiteral("la nota de crédito del renglón %1 respondió -6 y guardada de nuevo %2").arg(renglon).arg(otra));
    }
    if (r.notaCredito <= 0)
        return fallo(QStringLiteral("la nota de crédito del renglón %1 respondió %2").arg(renglon).arg(r.notaCredito));
    paso(FirmDayStep::NotaCredito);
    return r;
}

QStringList checkFirmDays(int clientes)
{
    QStringList faltas;
    auto igual = [&](const QString& que, const Currency& es, const Currency& debe) {
        if (es != debe) faltas << QStringLiteral("%1: %2, se esperaba %3").arg(que, es.toString(), debe.toString());
    };
    const Currency n(clientes);
    // The point of sale's series: 1..clientes, each once, none lost.
    QStringList esperados;
    for (int i = 1; i <= clientes; ++i) esperados << QString::number(i);
    const QString serie = TestDb::scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(fvtNroFactura ORDER BY fvtNroFactura), '') "
                                                        "FROM vel_facturaventa WHERE pvtPuntoVentaId = ?"),
                                         {kPuntoVenta})
                              .toString();
    if (serie != esperados.join(QLatin1Char(',')))
        faltas << QStringLiteral("la serie del punto de venta es «%1», se esperaba «%2»").arg(serie, esperados.join(QLatin1Char(',')));
    for (int i = 0; i < clientes; ++i) {
        const QVariantList c{kCliente + i};
        const QString quien = QStringLiteral("cliente %1: ").arg(kCliente + i);
        igual(quien + QStringLiteral("facturas"),
              cur(QStringLiteral("SELECT IFNULL(SUM(fvtTotal), 0) FROM vel_facturaventa WHERE cliClienteId = ?"), c), total());
        igual(quien + QStringLiteral("impuestos"),
              cur(QStringLiteral("SELECT IFNULL(SUM(fvtImpuesto), 0) FROM vel_facturaventa WHERE cliClienteId = ?"), c), impuestos());
        igual(quien + QStringLiteral("cobrado"),
              cur(QStringLiteral("SELECT IFNULL(SUM(d.dtcMonto), 0) FROM vel_detallecobro d JOIN vel_cobrofactura cf "
                                 "ON cf.cobCobroId = d.cobCobroId JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId "
                                 "WHERE f.cliClienteId = ?"),
                  c),
              total());
        igual(quien + QStringLiteral("cuotas impagas"),
              cur(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa q JOIN vel_facturaventa f ON f.fvtFacturaVentaId = q.fvtFacturaVentaId "
                                 "WHERE f.cliClienteId = ? AND q.cuvPagado = 0"),
                  c),
              Currency());
        igual(quien + QStringLiteral("notas de crédito"),
              cur(QStringLiteral("SELECT IFNULL(SUM(ncvTotal), 0) FROM vel_notacreditoventa WHERE cliClienteId = ?"), c), notaCredito());
    }
    auto saldo = [](int caja, int forma) {
        return cur(QStringLiteral("SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos WHERE cajCajaId = ? AND fcoFormaCobroId = ? "
                                  "AND cenCentroCostoId = 1 AND salMoneda = 0"),
                   {caja, forma});
    };
    igual(QStringLiteral("efectivo de la caja"), saldo(kCaja, 1), efectivo() * n);
    igual(QStringLiteral("cheques de la caja"), saldo(kCaja, 2), Currency());
    igual(QStringLiteral("cheques de la cuenta"), saldo(kCuenta, 2), cheque() * n);
    auto stock = [](int prod) {
        return cur(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"), {prod});
    };
    igual(QStringLiteral("stock del producto 1"), stock(1), Currency::fromDouble(kStockInicial) - n);
    igual(QStringLiteral("stock del producto 2"), stock(2), Currency::fromDouble(kStockInicial) - Currency(4) * n);
    return faltas;
}

QString firmDayLogin(int puesto) { return QStringLiteral("qvt_puesto_dia%1").arg(puesto); }

int createFirmDayLogins(int n, std::vector<int>& usuarios)
{
    for (int i = 1; i <= n; ++i) usuarios.push_back(TestDb::createLogin(firmDayLogin(i), kClave, {QStringLiteral("Administrador")}));
    return usuarios.empty() ? 0 : usuarios.front();
}

int firmDayWorkstationMain(int puesto)
{
    MessageRecorder messages;
    FirmDayRun r;
    try {
        TestDb::connectAs(firmDayLogin(puesto), kClave);
        CurrentSession().usuUsuarioId =
            TestDb::scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = ?"), {firmDayLogin(puesto)}).toInt();
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MinimumProfit = Currency();
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        r = runFirmDay(kCliente + puesto - 1);
    } catch (const std::exception& e) {
        r.error = QString::fromUtf8(e.what());
    }
    if (!r.error.isEmpty() && !messages.shown.empty()) r.error += QStringLiteral(" — ") + messages.shown.back().text;
    // One line for the parent: the number taken, the numbers proposed again, each save's time.
    QStringList ms;
    for (double m : r.guardadosMs) ms << QString::number(m, 'f', 3);
    std::printf("PUESTO_DIA %d %d/%d %d %s\n", r.numero, r.numerosRepetidos, r.notasRechazadas, r.error.isEmpty() ? 1 : 0,
                (ms.join(QLatin1Char(',')) + QLatin1Char(' ') + r.error.simplified()).toUtf8().constData());
    std::fflush(stdout);
    return r.error.isEmpty() ? 0 : 1;
}

QStringList firmDaySteps()
{
    return {QStringLiteral("remito"), QStringLiteral("factura"), QStringLiteral("número y cobro"), QStringLiteral("depósito"),
            QStringLiteral("nota de crédito")};
}

QString FirmDayLoad::porPaso() const
{
    QStringList r;
    const QStringList pasos = firmDaySteps();
    for (size_t k = 0; k < p99PorPasoMs.size(); ++k) r << QStringLiteral("%1 %2").arg(pasos.value(int(k))).arg(p99PorPasoMs[k], 0, 'f', 1);
    return r.join(QStringLiteral(", "));
}

FirmDayLoad runFirmDayWorkstations(int n, const QStringList& args)
{
    FirmDayLoad out;
    out.puestos = n;
    std::vector<std::unique_ptr<QProcess>> procesos;
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= n; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_DIA_PUESTO"), QString::number(i));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(), args);
        procesos.push_back(std::move(p));
    }
    std::vector<double> ms;
    std::vector<std::vector<double>> porPaso(size_t(firmDaySteps().size()));
    for (int i = 0; i < n; ++i) {
        QProcess& p = *procesos[size_t(i)];
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
            out.errores << QStringLiteral("puesto %1: no terminó").arg(i + 1);
            continue;
        }
        bool visto = false;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (!l.startsWith(QStringLiteral("PUESTO_DIA "))) continue;
            visto = true;
            const QStringList c = l.split(QLatin1Char(' '));
            out.numerosRepetidos += c.value(2).section(QLatin1Char('/'), 0, 0).toInt();
            out.notasRechazadas += c.value(2).section(QLatin1Char('/'), 1, 1).toInt();
            if (c.value(3) == QLatin1String("1")) ++out.completos;
            const QStringList tiempos = c.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (int k = 0; k < tiempos.size(); ++k) {
                ms.push_back(tiempos[k].toDouble());
                if (size_t(k) < porPaso.size()) porPaso[size_t(k)].push_back(tiempos[k].toDouble());
            }
            if (c.value(3) != QLatin1String("1")) out.errores << QStringLiteral("puesto %1: %2").arg(i + 1).arg(c.mid(5).join(QLatin1Char(' ')));
        }
        if (!visto)
            out.errores << QStringLiteral("puesto %1 terminó con %2 sin su renglón: %3")
                               .arg(i + 1)
                               .arg(p.exitCode())
                               .arg(QString::fromUtf8(p.readAllStandardError()).right(400));
    }
    out.segundos = double(t.nsecsElapsed()) / 1e9;
    out.p50Ms = percentile(ms, 0.5);
    out.p99Ms = percentile(ms, 0.99);
    out.maxMs = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    for (const auto& v : porPaso) out.p99PorPasoMs.push_back(percentile(v, 0.99));
    return out;
}

} // namespace qvtest
