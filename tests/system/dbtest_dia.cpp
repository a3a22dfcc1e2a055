// A firm's day through the business objects, on the test server, against figures worked out by
// hand: a customer's delivery note invoiced, the invoice numbered at a point of sale and
// collected with cash and a cheque, the cheque deposited, one unit returned on a credit note;
// then stock per warehouse, the invoice's amounts and taxes,
// the customer's debt, the collection, the box and bank balances and the numbering series.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "cash/clsAppCajaBancos.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
Currency cur(const QString& sql, const QVariantList& a = {}) { return CCur(scalar(sql, a)); }

constexpr int kCliente = 5701;  // registered VAT payer: invoices of type 1 (A)
constexpr int kPuntoVenta = 5701; // pre-printed point of sale of branch 1
constexpr int kCaja = 5701, kBanco = 5701, kCuenta = 5702; // cash box, bank, bank account

class DiaDeLaFirma : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        userId = TestDb::createLogin(QStringLiteral("qvt_dia"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_dia"), QStringLiteral("clave"));
        CurrentSession().usuUsuarioId = userId;
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MinimumProfit = Currency();
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
    }
    static inline int userId = 0;
    qvtest::MessageRecorder messages;
};

// The morning's set-up, as fixture rows: the cash box and bank of branch 1, the customer, the
// point of sale, and the goods received into warehouse 1 (1000 units of products 1 and 2; the
// goods-received document itself is stored by its own module).
void setUpTheFirm(int user)
{
    exec(QStringLiteral("INSERT INTO vel_bancos (banBancoId, banNombre) VALUES (?, 'BANCO DEL DIA')"), {kBanco});
    exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (?, 'CAJA DEL DIA', 1, 1)"), {kCaja});
    exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, cajBancoId, sucSucursalId, cajTitular, "
                        "cajLocalidad, cajCBU, cajNroCta) VALUES (?, 'CUENTA DEL DIA', 0, ?, 1, 'LA FIRMA', 'ROSARIO', '0110', '57/1')"),
         {kCuenta, kBanco});
    exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?), (?, ?)"), {kCaja, user, kCuenta, user});
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDireccion) "
                        "VALUES (?, 'FERRETERIA DEL DIA', 1, 80, 1, 1, 2, 1, 1, 2, 'MITRE 57')"),
         {kCliente});
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (?, 57, 'MOSTRADOR DEL DIA', 1, 1, 1)"),
         {kPuntoVenta});
    exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 1), (?, 2)"), {kCliente, kCliente});
    exec(QStringLiteral("INSERT INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) "
                        "SELECT 5701, 'ROSARIO', '2000', MIN(prvProvinciaId) FROM vel_provincias"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 1000), (2, 1, 1000) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
}

// A box's or account's balance in one payment form (1 cash, 2 cheques), cost centre 1, pesos.
Currency saldo(int caja, int forma)
{
    return cur(QStringLiteral("SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos WHERE cajCajaId = ? AND fcoFormaCobroId = ? "
                              "AND cenCentroCostoId = 1 AND salMoneda = 0"),
               {caja, forma});
}

Currency stock(int prod, int dep)
{
    return cur(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ?"), {prod, dep});
}

TEST_F(DiaDeLaFirma, TheDayBalancesToTheCent)
{
    setUpTheFirm(userId);

    // The figures by hand. Product 1: 2 units at 100 net, VAT 21% = 42. Product 2: 4 units at
    // 50 net, VAT 10.5% = 21. Net 400, taxes 63, total 463.
    struct Linea { int prod; double cant; const char* precio; };
    const Linea lineas[] = {{1, 2, "100"}, {2, 4, "50"}};
    const Currency neto = C("400"), impuestos = C("63"), total = C("463");

    // The delivery note, priced as the entry window prices a line without discount or bonus.
    clsAppVentasRemitoFacturar nota;
    nota.IniciaGrillaProductos(nullptr);
    for (const Linea& l : lineas) {
        const Currency p = C(l.precio);
        const Currency sub = p * Currency::fromDouble(l.cant);
        nota.addProducto(l.prod, QStringLiteral("ZZ%1").arg(l.prod), p, {}, {}, {}, p,
                         roundAmount(nota.getPrecioConImpProducto(1, l.prod, p), 2), {}, l.cant, sub,
                         roundAmount(nota.getPrecioConImpProducto(1, l.prod, sub), 2), 0);
    }
    const int remito = nota.addRemitoFacturar(1, kCliente, QDate::currentDate(), {}, 2, QStringLiteral("dia"), 1, 0, QString(), 0, 1, 1, 1);
    ASSERT_GT(remito, 0);
    EXPECT_EQ(stock(1, 1), C("998"));
    EXPECT_EQ(stock(2, 1), C("996"));

    // The delivery note invoiced: the invoicing worksheet takes the whole note.
    QListWidget notas, cargos;
    QTreeWidget cuotas;
    notas.setSelectionMode(QAbstractItemView::MultiSelection);
    auto* it = new QListWidgetItem(QString::number(remito), &notas);
    it->setData(Qt::UserRole, remito);
    it->setSelected(true);
    clsAppVentasRemitoFacturar hoja;
    hoja.IniciaGrillaProductosPrevia(nullptr);
    hoja.IniciaGrillaTotales(nullptr);
    const QString letra = hoja.IniciaGrillaProductosFacturar(nullptr, kCliente, &cargos, 1);
    hoja.setPedido(kCliente, &notas, 1);
    hoja.refrescarTotales(&cargos, kCliente);
    QString otros = hoja.getXMLOtrosCargos(&cargos);
    const int factura = hoja.addRemito(kCliente, QDate::currentDate(), {}, 1, 2, 0, {}, 1, otros, QStringLiteral("dia"), 5, 1, 1,
                                       letra, &cuotas, &cargos);
    ASSERT_GT(factura, 0) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    // Invoicing a delivered note takes no stock a second time.
    EXPECT_EQ(stock(1, 1), C("998"));
    EXPECT_EQ(stock(2, 1), C("996"));

    // The invoice numbered at the point of sale, the first of its series, and collected with it:
    // 263 in cash and a cheque of 200 into the day's cash box.
    clsAppVentasCobros cobro;
    cobro.IniciaGrillaDetalle(nullptr);
    cobro.addDetalleCobro(1, C("263"), 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0, QString(), 0);
    cobro.addDetalleCobro(2, C("200"), kBanco, QStringLiteral("80012345"), QString(), QDate::currentDate(),
                          QDate::currentDate().addDays(30), QStringLiteral("FERRETERIA DEL DIA"), 0, QStringLiteral("12"),
                          QStringLiteral("3456"), 5701, QStringLiteral("20-12345678-9"), 1);
    ASSERT_EQ(cobro.getDetallesCount(), 2) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    clsAppVentasFactura f;
    EXPECT_EQ(f.getNroFactura(factura, 1, QStringLiteral("FV"), kPuntoVenta).toInt(), 1);
    ASSERT_GT(f.setNroFactura(factura, 1, QStringLiteral("FV"), kPuntoVenta, 1, kCaja, cobro.getXMLDetalles(), total, Currency()), 0)
        << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());

    // The evening's checks.
    const QVariantList id{factura};
    EXPECT_EQ(cur(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), total);
    EXPECT_EQ(cur(QStringLiteral("SELECT fvtImpuesto FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), impuestos);
    EXPECT_EQ(cur(QStringLiteral("SELECT fvtMonto FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), neto);
    // The customer owes the invoice, in its instalments.
    EXPECT_EQ(cur(QStringLiteral("SELECT IFNULL(SUM(cuvMonto), 0) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), id), total);
    // Collected in full: the cash and the cheque in the collection, the cheque in the box's wallet.
    EXPECT_EQ(cur(QStringLiteral("SELECT IFNULL(SUM(d.dtcMonto), 0) FROM vel_detallecobro d JOIN vel_cobrofactura c "
                                 "ON c.cobCobroId = d.cobCobroId WHERE c.fvtFacturaVentaId = ?"), id),
              total);
    EXPECT_EQ(cur(QStringLiteral("SELECT IFNULL(SUM(cheMonto), 0) FROM vel_cheques WHERE cheClienteId = ? AND cheEnCartera = 1 "
                                 "AND cajCajaId = ?"), {kCliente, kCaja}),
              C("200"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ? AND cuvPagado = 0"), id).toInt(), 0);
    EXPECT_EQ(saldo(kCaja, 1), C("263"));
    EXPECT_EQ(saldo(kCaja, 2), C("200"));

    // The cheque deposited into the bank account: out of the box, into the account.
    const int cheque = scalar(QStringLiteral("SELECT cheChequeId FROM vel_cheques WHERE cheClienteId = ?"), {kCliente}).toInt();
    clsAppCajaBancos banco;
    QTreeWidget deposito;
    banco.IniciaListaDepositos(&deposito);
    banco.addCajaBancoRenglonDepositoCuenta(2, QStringLiteral("Cheque"), QStringLiteral("80012345"), C("200"), &deposito, cheque, kCaja, 1);
    const int dep = banco.addCajaBancoDepositoCuenta(kCuenta, 0, QStringLiteral("DEP-57"), QDate::currentDate(), &deposito,
                                                     QStringLiteral("deposito del dia"));
    ASSERT_GT(dep, 0) << clsAppCajaBancos::textoResultado(dep).toStdString();
    EXPECT_EQ(saldo(kCaja, 1), C("263"));
    EXPECT_EQ(saldo(kCaja, 2), C("0"));
    EXPECT_EQ(saldo(kCuenta, 2), C("200"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cajCajaId FROM vel_cheques WHERE cheChequeId = ?"), {cheque}).toInt(), kCuenta);

    // One unit of product 1 returned: a credit note of 100 net, 21 VAT, 121, the unit back in
    // warehouse 1.
    const int renglon = scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? "
                                              "AND prdProductoId = 1"),
                               id).toInt();
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    nc.IniciaGrillaImpuestosRS();
    nc.setGrillaImpuestosFactura(1);
    nc.addProducto(renglon, 2, C("100"), Currency(), Currency(), C("100"), C("100"), Currency(), 1, C("100"), C("100"), 2, 1, 1,
                   QStringLiteral("DEVOLUCIÓN DE MERCADERÍA"));
    const int notaCredito = nc.addNotaCredito(kCliente, 1, 0, 1, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("dia"), Currency(),
                                        Currency(), Currency());
    ASSERT_GT(notaCredito, 0) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    EXPECT_EQ(cur(QStringLiteral("SELECT ncvTotal FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {notaCredito}), C("121"));
    EXPECT_EQ(cur(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {notaCredito}),
              Currency(factura));
    EXPECT_EQ(stock(1, 1), C("999"));
    EXPECT_EQ(stock(2, 1), C("996"));
    // The series of the point of sale: one number, the first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(fvtNroFactura) FROM vel_facturaventa WHERE pvtPuntoVentaId = ?"), {kPuntoVenta})
                  .toString(),
              QStringLiteral("1"));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

// LANDING GUARD (remove the skip when goods received, purchase invoices and supplier payments
// are on main): the purchasing side of the day, the purchase order received, the supplier's
// invoice and the supplier paid by transfer, with the supplier's current account and the bank
// balance against the hand figures. Until then the goods received are the fixture stock rows
// of setUpTheFirm. Still to write on main's modules: the electronic authorisation through the
// tax agency's double and the month's VAT books.
TEST_F(DiaDeLaFirma, PurchasingAndMoneySideOfTheDay)
{
    GTEST_SKIP() << "goods received, purchase invoices and supplier payments are not on main yet";
}

} // namespace
