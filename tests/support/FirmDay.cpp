#include "FirmDay.h"
#include "AfipDouble.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "cash/clsAppCajaBancos.h"
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/orders/clsAppVentasNotaPedido.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMap>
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

// A customer's own CUIT (type 20, check digit computed): the agency's buyer of its invoices.
QString cuitCliente(int i)
{
    static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    for (int dni = 30000000 + i * 10;; ++dni) {
        const QString base = QStringLiteral("20%1").arg(dni);
        int suma = 0;
        for (int k = 0; k < 10; ++k) suma += base.at(k).digitValue() * pesos[k];
        const int dv = 11 - suma % 11;
        if (dv == 10) continue;
        return QStringLiteral("20-%1-%2").arg(dni).arg(dv == 11 ? 0 : dv);
    }
}

} // namespace

AfipDouble& firmDayAgency()
{
    static AfipDouble agencia;
    return agencia;
}

void setUpFirmDay(int clientes, const std::vector<int>& usuarios)
{
    exec(QStringLiteral("INSERT INTO vel_bancos (banBancoId, banNombre) VALUES (?, 'BANCO DEL DIA')"), {kBanco});
    exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (?, 'CAJA DEL DIA', 1, 1)"), {kCaja});
    exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, cajBancoId, sucSucursalId, cajTitular, "
                        "cajLocalidad, cajCBU, cajNroCta) VALUES (?, 'CUENTA DEL DIA', 0, ?, 1, 'LA FIRMA', 'ROSARIO', '0110', '57/1')"),
         {kCuenta, kBanco});
    // The account's opening balance in transfers, on the cost centre of invoices of type A.
    exec(QStringLiteral("INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, salSaldoActual) "
                        "VALUES (?, fnVentasCentroTipoFactura(1), 3, ?)"),
         {kCuenta, (saldoInicialCuenta() * Currency(clientes)).toString()});
    for (int u : usuarios)
        exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?), (?, ?)"), {kCaja, u, kCuenta, u});
    for (int i = 0; i < clientes; ++i) {
        const int c = kCliente + i, p = kProveedor + i;
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDireccion, cliCuit) "
                            "VALUES (?, CONCAT('FERRETERIA DEL DIA ', ?), 1, 80, 1, 1, 2, 1, 1, 2, 'MITRE 57', ?)"),
             {c, i + 1, cuitCliente(i)});
        exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 1), (?, 2)"), {c, c});
        // The supplier sells products 1 and 2 in pesos, at 60 and 30 net, without discounts.
        exec(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre, proCuit) VALUES (?, CONCAT('MAYORISTA DEL DIA ', ?), "
                            "'30-71111111-5')"),
             {p, i + 1});
        exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpMonedaId, "
                            "prpPrecioMoneda, prpPrecio, prpPrecioCosto, prpDto, prpDto1) VALUES "
                            "(1, ?, 'P1', NULL, 60, 60, 60, 0, 0), (2, ?, 'P2', NULL, 30, 30, 30, 0, 0)"),
             {p, p});
    }
    // The electronic point of sale, its certificate row holding a fresh ticket of the agency's
    // stand-in, and the agency's addresses as the system's parameters (every workstation reads them).
    AfipDouble& agencia = firmDayAgency();
    agencia.limpiar();
    QString token, sign;
    agencia.emitirTicket(token, sign);
    exec(QStringLiteral("INSERT INTO vel_wsfecertificando (cerCertificadoId, cerNombre, cerCuit, cerCert, cerKey, cerToken, cerSign) "
                        "VALUES (5701, 'LA FIRMA', ?, ?, ?, ?, ?)"),
         {agencia.cuit(), QString::fromLatin1(agencia.certPem()), QString::fromLatin1(agencia.keyPem()), token, sign});
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId, cerCertificadoId) VALUES (?, 57, 'MOSTRADOR ELECTRONICO DEL DIA', 3, 1, 1, 5701)"),
         {kPuntoVenta});
    auto parametro = [](const char* nombre, const QString& valor) {
        exec(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES (?, ?) ON DUPLICATE KEY UPDATE parValor = VALUES(parValor)"),
             {QString::fromLatin1(nombre), valor});
    };
    for (const char* p : {"WSFEv1_URL", "UltimoAutorizado_URL", "Consultar_URL"}) parametro(p, agencia.wsfeUrl());
    parametro("LoginCms_URL", agencia.wsaaUrl());
    parametro("STR_CA_AFIP", agencia.caFile());
    parametro("CUIT", agencia.cuit());
    exec(QStringLiteral("INSERT INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) "
                        "SELECT 5701, 'ROSARIO', '2000', MIN(prvProvinciaId) FROM vel_provincias"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, ?), (2, 1, ?) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"),
         {kStockInicial, kStockInicial});
}

FirmDayRun runFirmDay(int dia, const std::function<void(FirmDayStep, const FirmDayRun&)>& after)
{
    FirmDayRun r;
    const int cliente = kCliente + dia - 1, proveedor = kProveedor + dia - 1;
    const QDate hoy = QDate::currentDate();
    QElapsedTimer t;
    auto guardado = [&] { r.guardadosMs.push_back(double(t.nsecsElapsed()) / 1e6); };
    auto fallo = [&](const QString& e) {
        r.error = e;
        return r;
    };
    auto paso = [&](FirmDayStep s) {
        if (after) after(s, r);
    };

    // The purchase order, from the supplier's products as the entry window proposes them: 10 of
    // product 1 and 20 of product 2; closed by its print, as the report window does.
    {
        clsAppComprasNotaPedido o;
        o.IniciaRsDtosProveedor();
        o.IniciaGrillaOtrosDescuentos(nullptr);
        o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
        o.setGrillaNotaCompraConDatos(proveedor, 0, 0, Currency(1));
        Recordset& l = *o.getRSProductos();
        const int cCompra = l.fieldIndex(QStringLiteral("Compra")), cSub = l.fieldIndex(QStringLiteral("Sub Total"));
        int comprados = 0;
        for (int i = 0; i < l.RecordCount(); ++i) {
            const int prod = l.at(i, 0).toInt();
            if (prod != 1 && prod != 2) continue;
            l.setAt(i, cCompra, QString::number(prod == 1 ? kCompra1 : kCompra2));
            clsAppComprasNotaPedido::recalcularLinea(l, i, QStringLiteral("Compra"), 2);
            ++comprados;
        }
        if (comprados != 2) return fallo(QStringLiteral("la nota de compra propuso %1 de los 2 productos del proveedor").arg(comprados));
        Currency sub;
        for (int i = 0; i < l.RecordCount(); ++i) sub += CCur(l.at(i, cSub));
        o.odcSubTotal = sub;
        o.calcularTotales();
        const int motivo = TestDb::scalar(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")).toInt();
        t.start();
        r.ordenCompra = o.addNotaPedido(proveedor, hoy, Currency(), o.odcSubTotal, 0, Currency(1), motivo, QStringLiteral("dia"), 1);
        guardado();
        if (r.ordenCompra <= 0)
            return fallo(QStringLiteral("la nota de compra respondió %1 (%2)").arg(r.ordenCompra).arg(clsAppComprasNotaPedido::messageForCode(r.ordenCompra)));
        CallProcedureExecute(QStringLiteral("setCompraFechaImpresionNotaPedido"), {r.ordenCompra});
    }
    paso(FirmDayStep::OrdenCompra);

    // Its goods received whole into warehouse 1.
    {
        clsAppComprasRemito o;
        o.IniciaGrillaProductos(nullptr);
        o.IniciaGrillaProductosLote(nullptr);
        QTreeWidget abiertas;
        o.IniciaListViewNotasCompra(&abiertas);
        o.setListaNotaCompraRemito(&abiertas, proveedor, 1, 0);
        o.setPedido(r.ordenCompra);
        Recordset& l = *o.getRSProductos();
        const int cPend = l.fieldIndex(QStringLiteral("Cantidad")), cRec = l.fieldIndex(QStringLiteral("Cant. Recibida"));
        if (l.RecordCount() != 2 || cRec < 0 || cPend < 0)
            return fallo(QStringLiteral("la recepción tomó %1 renglones de la nota de compra").arg(l.RecordCount()));
        for (int i = 0; i < l.RecordCount(); ++i) l.setAt(i, cRec, l.at(i, cPend));
        o.getProductosFraccionadoQtty(QStringLiteral("CENTRAL"));
        t.start();
        r.recepcion = o.addRemito(proveedor, hoy, 1, QStringLiteral("0001-%1").arg(dia, 8, 10, QLatin1Char('0')), 10, QString(), hoy, 0,
                                  QString(), 1, QStringLiteral("dia"));
        guardado();
        if (r.recepcion <= 0) return fallo(QStringLiteral("la recepción respondió %1").arg(r.recepcion));
    }
    paso(FirmDayStep::Recepcion);

    // The supplier's invoice of type A for the received lines at the order's prices, taken as the
    // import window takes the ticked lines of the supplier's open receipts; due in 30 days.
    {
        clsAppComprasFacturas f;
        f.IniciaGrillaProductos(nullptr, proveedor, QStringLiteral("A"));
        f.strLetraDefault = QStringLiteral("A");
        f.setGrillaImpuestosFactura(1);
        QTreeWidget recibidos;
        clsAppComprasRemito importar;
        importar.IniciaListViewProductosImportarRemito(proveedor, &recibidos, 1);
        auto numero = [](const QString& t) {
            Currency c;
            return parseAmount(t.trimmed(), &c) ? c : Currency();
        };
        int lineas = 0;
        for (int i = 0; i < recibidos.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = recibidos.topLevelItem(i);
            const QStringList k = ListViewItemKey(it).split(QLatin1Char('-'));
            if (k.size() < 3 || k[2].toInt() != r.recepcion || it->checkState(0) != Qt::Checked) continue;
            f.addProducto(k[0].toInt(), it->text(0), it->text(4), numero(it->text(9)), numero(it->text(5)), numero(it->text(10)),
                          numero(it->text(11)), numero(it->text(12)), numero(it->text(13)), numero(it->text(14)), it->text(15),
                          numero(it->text(16)), k[1].toInt(), {}, numero(it->text(17)), it->text(3));
            ++lineas;
        }
        if (lineas != 2) return fallo(QStringLiteral("la factura de compra tomó %1 renglones recibidos").arg(lineas));
        f.calcularImpuestos();
        f.calcularTotales();
        QTreeWidget cuotas;
        const Currency totalF = f.fcoSubTotalConDto + Currency::fromDouble(f.dblImpuestos) + f.fcoRecargo + f.fcoOtrosImpuestos;
        f.setListVtoFacturas(totalF, &cuotas, hoy, 30);
        t.start();
        r.facturaCompra = f.addFactura(proveedor, hoy, 0, 1, QStringLiteral("0003-%1").arg(dia, 8, 10, QLatin1Char('0')), hoy, {},
                                       Currency::fromDouble(f.dblMonto), f.fcoDtoProveedor, f.fcoDtoGeneral, f.fcoSubTotalConDto,
                                       Currency::fromDouble(f.dblImpuestos), f.fcoOtrosImpuestos, {}, {}, {}, f.fcoRecargo, totalF,
                                       QStringLiteral("dia"), &cuotas, {}, {}, 1);
        guardado();
        if (r.facturaCompra <= 0)
            return fallo(QStringLiteral("la factura de compra respondió %1 (%2)").arg(r.facturaCompra).arg(clsAppComprasFacturas::messageForCode(r.facturaCompra)));
    }
    paso(FirmDayStep::FacturaCompra);

    // The customer's sales order, priced as the entry window prices a line without discount or
    // bonus: 2 of product 1 at 100 net, 4 of product 2 at 50 net.
    struct Linea { int prod; double cant; int precio; };
    const Linea lineas[] = {{1, 2, 100}, {2, 4, 50}};
    {
        clsAppVentasNotaPedido o;
        o.IniciaGrillaProductos(nullptr, 0);
        Currency subtotal;
        for (const Linea& l : lineas) {
            const Currency p(l.precio);
            const Currency sub = roundAmount(p * Currency::fromDouble(l.cant), 2);
            subtotal += sub;
            o.addProducto(l.prod, QStringLiteral("ZZ%1").arg(l.prod), p, {}, {}, {}, p, o.getPrecioConImpProducto(1, l.prod, p), {}, l.cant, sub,
                          o.getPrecioConImpProducto(1, l.prod, sub), 0, 0, 0, cliente, 1, 1, {}, {}, 0, QString(), {});
        }
        t.start();
        r.notaPedido = o.addNotaPedido(1, cliente, hoy, {}, subtotal, 2, QStringLiteral("dia"), 1, 0, QString(), 0, 1, 0, 0, 0);
        guardado();
        if (r.notaPedido <= 0) return fallo(QStringLiteral("la nota de pedido respondió %1").arg(r.notaPedido));
    }
    paso(FirmDayStep::NotaPedido);

    // The order delivered and invoiced through the delivery note, as the delivery-note window
    // does: the customer's chosen order loaded under type A, one save for the note and its invoice.
    {
        QListWidget pedidos, cargos;
        QTreeWidget cuotas;
        pedidos.setSelectionMode(QAbstractItemView::MultiSelection);
        cargos.setSelectionMode(QAbstractItemView::MultiSelection);
        auto* it = new QListWidgetItem(QString::number(r.notaPedido), &pedidos);
        it->setData(Qt::UserRole, r.notaPedido);
        it->setSelected(true);
        clsAppVentasRemito o;
        o.IniciaGrillaProductosPrevia(nullptr);
        o.IniciaGrillaDetalleRemito(nullptr);
        o.IniciaGrillaTotales(nullptr);
        o.IniciaGrillaProductos(nullptr, cliente, &cargos, 1);
        int lista = 1;
        o.setPedido(cliente, &pedidos, lista, 1);
        for (int k = 0; k < cargos.count(); ++k)
            o.updateCargosFijos(cargos.item(k)->data(Qt::UserRole).toInt(), cargos.item(k)->isSelected(), cliente);
        o.updateTotalesRemito();
        o.updateTotales();
        QString otros = o.getXMLOtrosCargos(&cargos);
        t.start();
        r.factura = o.addRemito(cliente, hoy, Currency(), 1, 0, 1, Currency(), 1, otros, QStringLiteral("dia"), 0, lista, &cuotas, 0, &cargos)
                        .toInt();
        guardado();
        if (r.factura <= 0) return fallo(QStringLiteral("el remito de la nota de pedido respondió %1").arg(r.factura));
        r.remito = TestDb::scalar(QStringLiteral("SELECT IFNULL(rmvRemitoVentaId, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {r.factura})
                       .toInt();
    }
    paso(FirmDayStep::Remito);

    // The invoice authorised on the electronic point of sale, then its number stored with the
    // collection (cash and a cheque of the customer's own number into the day's cash box), as the
    // issuing dialog's two passes do. A number another workstation took first is refused by the
    // agency and asked again, as pressing the button again does.
    const QString nroCheque = QString::number(80000000 + cliente);
    clsAppVentasCobros cobro;
    cobro.IniciaGrillaDetalle(nullptr);
    cobro.addDetalleCobro(1, efectivo(), 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0, QString(), 0);
    cobro.addDetalleCobro(2, cheque(), kBanco, nroCheque, QString(), hoy, hoy.addDays(30), QStringLiteral("FERRETERIA DEL DIA"), 0,
                          QStringLiteral("12"), QStringLiteral("3456"), 5701, QStringLiteral("20-12345678-9"), 1);
    if (cobro.getDetallesCount() != 2) return fallo(QStringLiteral("el cobro no tomó sus dos formas de pago"));
    clsAppVentasFactura f;
    for (;;) {
        EmisorElectronico emisor;
        const issuing::IssueRequest pedido{nullptr, 1, 1, r.factura, kPuntoVenta, &f, &cobro, true};
        t.start();
        const issuing::IssueResult res = emisor.authorise(pedido);
        guardado();
        if (res.outcome == issuing::IssueResult::Outcome::Number) {
            r.numero = res.number.toInt();
            r.cae = res.cae;
            break;
        }
        if (++r.numerosRepetidos > 200) return fallo(QStringLiteral("la AFIP no autorizó la factura: %1").arg(res.message));
        r.guardadosMs.pop_back(); // only the request that was authorised counts
    }
    paso(FirmDayStep::Autorizacion);
    t.start();
    const int nro = f.setNroFactura(r.factura, r.numero, QStringLiteral("FV"), kPuntoVenta, 1, kCaja, cobro.getXMLDetalles(), total(), Currency());
    guardado();
    if (nro <= 0) {
        // Who holds the number, for the report: the invoices with that number and their codes.
        const QString quien = TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(fvtFacturaVentaId, ' pv ', IFNULL(pvtPuntoVentaId, '-'), "
                                                            "' cae ', IFNULL(fvtCae, '-')) SEPARATOR '; ') FROM vel_facturaventa "
                                                            "WHERE fvtNroFactura = ? AND tpfTipoFacturaId = 1"),
                                             {r.numero})
                                  .toString();
        return fallo(QStringLiteral("el número autorizado %1 (CAE %2, factura %3) respondió %4; con ese número: %5")
                         .arg(r.numero)
                         .arg(r.cae)
                         .arg(r.factura)
                         .arg(nro)
                         .arg(quien));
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

    // The supplier paid with a transfer from the bank account: its invoice's instalment, whole.
    {
        clsAppComprasPagos o;
        o.IniciaGrillaLoteFacturas();
        o.IniciaGrillaDetalle();
        o.IniciaGrillaCheques();
        o.IniciaGrillaRecibos();
        o.setGrillaLoteFactura(proveedor, 1);
        o.addDetalleCobro(3, totalCompra(), QStringLiteral("TRANSFERENCIA"), 0, 1, kCuenta, QStringLiteral("TR-%1").arg(proveedor), hoy, hoy,
                          Currency(), 1, QString());
        o.setMontosGrillaFacturas();
        if (o.dblMontoaCancelar < 0) o.setRecibos(Currency::fromDouble(-o.dblMontoaCancelar));
        else o.delRecibos();
        t.start();
        r.pago = o.addCobroLote(kCaja, 1, proveedor, QStringLiteral("dia"), Currency());
        guardado();
        if (r.pago <= 0) return fallo(QStringLiteral("el pago al proveedor respondió %1").arg(r.pago));
    }
    paso(FirmDayStep::PagoProveedor);

    // One unit of product 1 returned on a credit note.
    const int renglon = TestDb::scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? "
                                                      "AND prdProductoId = 1"),
                                       {r.factura})
                            .toInt();
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    nc.IniciaGrillaImpuestosRS();
    nc.setGrillaImpuestosFactura(1);
    // 100 net (letter A states its lines net of VAT), 121 with it.
    const Currency cien(100), conIva(121);
    nc.addProducto(renglon, 2, cien, Currency(), Currency(), cien, conIva, Currency(), 1, cien, conIva, 2, 1, 1,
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
    igual(QStringLiteral("transferencias de la cuenta"),
          cur(QStringLiteral("SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos WHERE cajCajaId = ? AND fcoFormaCobroId = 3 AND salMoneda = 0"),
              {kCuenta}),
          (saldoInicialCuenta() - totalCompra()) * n);
    // The payment orders' series: 1..clientes, each once (taken under its counter's lock).
    const QString ordenes = TestDb::scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(pagNro ORDER BY pagNro), '') FROM vel_pago")).toString();
    if (ordenes != esperados.join(QLatin1Char(',')))
        faltas << QStringLiteral("la serie de órdenes de pago es «%1», se esperaba «%2»").arg(ordenes, esperados.join(QLatin1Char(',')));
    // Each supplier: its invoice, taxes and payment the hand figures, its account settled.
    for (int i = 0; i < clientes; ++i) {
        const QVariantList p{kProveedor + i};
        const QString quien = QStringLiteral("proveedor %1: ").arg(kProveedor + i);
        igual(quien + QStringLiteral("facturas"),
              cur(QStringLiteral("SELECT IFNULL(SUM(fcoTotal), 0) FROM vel_facturacompra WHERE proProveedorId = ?"), p), totalCompra());
        igual(quien + QStringLiteral("IVA de compras"),
              cur(QStringLiteral("SELECT IFNULL(SUM(fcoImpuestos), 0) FROM vel_facturacompra WHERE proProveedorId = ?"), p), ivaCompra());
        igual(quien + QStringLiteral("pagado"),
              cur(QStringLiteral("SELECT IFNULL(SUM(pagTotal), 0) FROM vel_pago WHERE proProveedorId = ?"), p), totalCompra());
        igual(quien + QStringLiteral("cuenta corriente"),
              cur(QStringLiteral("SELECT IFNULL(SUM(q.cucMonto - q.cucPagado), 0) FROM vel_cuotascompra q JOIN vel_facturacompra f "
                                 "ON f.fcoFacturaCompraId = q.fcoFacturaCompraId WHERE f.proProveedorId = ?"),
                  p),
              Currency());
    }
    // The agency authorised numbers 1..clientes once each, with the code each invoice holds.
    QStringList autorizados;
    QMap<long long, QString> caes;
    for (const AfipDouble::Comprobante& c : firmDayAgency().comprobantes()) {
        if (c.ptoVta != 57) continue;
        autorizados << QString::number(c.nro);
        caes.insert(c.nro, c.cae);
    }
    std::sort(autorizados.begin(), autorizados.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    if (autorizados.join(QLatin1Char(',')) != esperados.join(QLatin1Char(',')))
        faltas << QStringLiteral("la AFIP autorizó «%1», se esperaba «%2»").arg(autorizados.join(QLatin1Char(',')), esperados.join(QLatin1Char(',')));
    Recordset fc = TestDb::admin().query(QStringLiteral("SELECT fvtNroFactura, IFNULL(fvtCae, '') FROM vel_facturaventa WHERE pvtPuntoVentaId = ?"),
                                         {kPuntoVenta});
    for (int i = 0; i < fc.RecordCount(); ++i)
        if (fc.at(i, 1).toString() != caes.value(fc.at(i, 0).toLongLong()))
            faltas << QStringLiteral("la factura %1 guarda el CAE «%2», la AFIP dio «%3»")
                          .arg(fc.at(i, 0).toString(), fc.at(i, 1).toString(), caes.value(fc.at(i, 0).toLongLong()));
    auto stock = [](int prod) {
        return cur(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"), {prod});
    };
    igual(QStringLiteral("stock del producto 1"), stock(1), Currency::fromDouble(kStockInicial) + (Currency::fromDouble(kCompra1) - Currency(1)) * n);
    igual(QStringLiteral("stock del producto 2"), stock(2), Currency::fromDouble(kStockInicial) + (Currency::fromDouble(kCompra2) - Currency(4)) * n);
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
        // Logged in: wait at the start line for the other workstations, so that their work runs
        // at once and not against the program's start-up in the others.
        std::printf("PUESTO_LISTO\n");
        std::fflush(stdout);
        char linea[16];
        (void)std::fgets(linea, sizeof linea, stdin);
        if (const int previo = qEnvironmentVariableIntValue("QV_DIA_PREVIO"); previo > 0) {
            const FirmDayRun antes = runFirmDay(puesto + previo);
            if (!antes.error.isEmpty()) throw std::runtime_error(("día previo: " + antes.error).toStdString());
        }
        r = runFirmDay(puesto);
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
    return {QStringLiteral("nota de compra"),  QStringLiteral("recepción"),       QStringLiteral("factura de compra"),
            QStringLiteral("nota de pedido"),  QStringLiteral("remito y factura"), QStringLiteral("CAE"),
            QStringLiteral("número y cobro"),  QStringLiteral("depósito"),        QStringLiteral("pago al proveedor"),
            QStringLiteral("nota de crédito")};
}

QString FirmDayLoad::porPaso() const
{
    QStringList r;
    const QStringList pasos = firmDaySteps();
    for (size_t k = 0; k < p99PorPasoMs.size(); ++k)
        r << QStringLiteral("%1 %2/%3")
                 .arg(pasos.value(int(k)))
                 .arg(k < p50PorPasoMs.size() ? p50PorPasoMs[k] : 0.0, 0, 'f', 1)
                 .arg(p99PorPasoMs[k], 0, 'f', 1);
    return r.join(QStringLiteral(", "));
}

FirmDayLoad runFirmDayWorkstations(int n, const QStringList& args, bool diaPrevio)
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
        if (diaPrevio) env.insert(QStringLiteral("QV_DIA_PREVIO"), QString::number(n));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(), args);
        procesos.push_back(std::move(p));
    }
    // Every workstation logged in (or finished early with its failure) before any starts its day.
    std::vector<QByteArray> salidas(procesos.size());
    for (size_t i = 0; i < procesos.size(); ++i) {
        QProcess& p = *procesos[i];
        QElapsedTimer espera;
        espera.start();
        while (!salidas[i].contains("PUESTO_LISTO") && p.state() != QProcess::NotRunning && espera.elapsed() < 300000) {
            p.waitForReadyRead(100);
            salidas[i] += p.readAllStandardOutput();
        }
    }
    for (auto& p : procesos) {
        p->write("\n");
        p->waitForBytesWritten(1000);  // now, not when the parent next waits on this process
        p->closeWriteChannel();
    }
    t.restart();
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
        for (const QString& l : QString::fromUtf8(salidas[size_t(i)] + p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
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
    for (const auto& v : porPaso) {
        out.p50PorPasoMs.push_back(percentile(v, 0.5));
        out.p99PorPasoMs.push_back(percentile(v, 0.99));
    }
    return out;
}

} // namespace qvtest
