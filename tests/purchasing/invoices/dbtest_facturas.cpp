// Purchase invoices against the server: an invoice from two receipts' lines and its deletion
// giving them back, the stored bases matching the window's, the totals' rules, refusals (paid,
// credited, over-invoiced, duplicate number from two connections, date change) with their
// codes and messages, the right checked on the server, and the timings.
#include "../PurchasingFixture.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "core/Numbers.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"

#include <QElapsedTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include <thread>

using namespace qv;
using namespace purchasingtest;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
int scalarInt(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args).toInt(); }
QString scalarText(const QString& sql, const QVariantList& args = {}) { return CStr(TestDb::scalar(sql, args)); }

// A received note of supplier 7001 with one line; answers the line's id.
int recibido(const char* nro, int prod, const char* cantidad)
{
    exec(QStringLiteral("INSERT INTO vel_remitocompra (rmcTipo, proProveedorId, rmcDepositoId, rmcNro, rmcFecha, sucSucursalId) "
                        "VALUES (1, 7001, (SELECT MIN(depDepositoId) FROM vel_depositos), ?, '2027-03-01', 1)"),
         {QString::fromLatin1(nro)});
    exec(QStringLiteral("INSERT INTO vel_renglonremcompra (rmcRemitoCompraId, prdProductoId, rrcCantidad) "
                        "VALUES (LAST_INSERT_ID(), ?, ?)"),
         {prod, QString::fromLatin1(cantidad)});
    return scalarInt(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

// A type-A invoice of supplier 7001 ready for its lines.
void cabecera(clsAppComprasFacturas& f, const char* letra = "A", int tipo = 1)
{
    f.IniciaGrillaProductos(nullptr, 7001, QString::fromLatin1(letra));
    f.strLetraDefault = QString::fromLatin1(letra);
    f.setGrillaImpuestosFactura(tipo);
}

void linea(clsAppComprasFacturas& f, int prod, const char* precio, const char* cant, int rrc = 0)
{
    f.addProducto(prod, QStringLiteral("CA%1").arg(prod), QStringLiteral("PRODUCTO"), cur(precio), cur(cant), {}, {}, {}, {},
                  {}, QStringLiteral("0"), cur(precio), rrc);
}

void recalcular(clsAppComprasFacturas& f)
{
    f.calcularImpuestos();
    f.calcularTotales();
}

Currency base(const clsAppComprasFacturas& f, int impId)
{
    for (int r = 0; r < f.rsImpuestos->RecordCount(); ++r)
        if (f.rsImpuestos->at(r, 4).toInt() == impId) return CCur(f.rsImpuestos->at(r, 1));
    return cur("-1");
}

int guardar(clsAppComprasFacturas& f, const QString& nro, int origen = 0, const QDate& libro = QDate(2027, 3, 1))
{
    QTreeWidget cuotas;
    const Currency total = f.fcoSubTotalConDto + Currency::fromDouble(f.dblImpuestos) + f.fcoRecargo + f.fcoOtrosImpuestos;
    f.setListVtoFacturas(total, &cuotas, QDate(2027, 3, 5), 10);
    return f.addFactura(7001, libro, origen, 1, nro, QDate(2027, 3, 5), {}, Currency::fromDouble(f.dblMonto),
                        f.fcoDtoProveedor, f.fcoDtoGeneral, f.fcoSubTotalConDto, Currency::fromDouble(f.dblImpuestos),
                        f.fcoOtrosImpuestos, {}, {}, {}, f.fcoRecargo, total, QStringLiteral("obs"), &cuotas, {}, {}, 1);
}

class ComprasFacturasDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    }
};

} // namespace

TEST_F(ComprasFacturasDb, TotalsChainDiscountsPerBaseAndPlaceSurcharges)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "2");   // 21 %: base 200
    linea(f, 8002, "76,95", "3"); // 10,5 %: 230,85
    EXPECT_EQ(Currency::fromDouble(f.dblMonto), cur("430,85"));
    f.addProveeDescuentos(71, cur("10"));
    f.addProveeDescuentos(72, cur("10"));
    f.addOtrosDescuentos(QStringLiteral("otro"), cur("5"));
    f.addOtrosRecargos(QStringLiteral("flete"), cur("50"), QStringLiteral("IVA 21%"), 1);
    f.addOtrosRecargos(QStringLiteral("sellado"), cur("7"), QStringLiteral("Sin IVA"), 0);
    EXPECT_EQ(f.fcoRecargo, cur("57"));
    f.addOtrosImpuestos(QStringLiteral("percepción"), cur("12,34"));
    recalcular(f);
    // 200 - 20 - 18 = 162, - 8,10 = 153,90, + 50 = 203,90
    EXPECT_EQ(base(f, 1), cur("203,9"));
    // 230,85 - 23,09 = 207,76 - 20,78 = 186,98 - 9,35 = 177,63
    EXPECT_EQ(base(f, 2), cur("177,63"));
    EXPECT_EQ(f.fcoDtoProveedor, cur("81,87"));
    EXPECT_EQ(f.fcoDtoGeneral, cur("17,45"));
    EXPECT_EQ(f.fcoRecargo, cur("7"));
    EXPECT_EQ(f.fcoOtrosImpuestos, cur("12,34"));
    EXPECT_EQ(f.fcoSubTotalConDto, cur("381,53"));
    EXPECT_EQ(Currency::fromDouble(f.dblImpuestos), cur("61,47")); // 42,82 + 18,65

    // A product with none of the type's rates joins no base but is counted apart.
    exec(QStringLiteral("UPDATE vel_productos SET prdIva = 7 WHERE prdProductoId = 8003"));
    linea(f, 8003, "10", "1");
    recalcular(f);
    EXPECT_EQ(f.lineasSinBase(), cur("10"));
    EXPECT_EQ(f.fcoSubTotalConDto, cur("381,53"));

    // Deleting the only other tax brings its total back to zero.
    f.delOtrosImpuestos();
    EXPECT_EQ(f.fcoOtrosImpuestos, cur("0"));
}

TEST_F(ComprasFacturasDb, WithoutRatesDiscountsTakeTheWholeSubtotal)
{
    clsAppComprasFacturas f;
    cabecera(f, "C", 3); // type C carries no rates
    linea(f, 8001, "100", "1");
    f.addProveeDescuentos(71, cur("10"));
    f.addProveeDescuentos(72, cur("10"));
    f.addOtrosRecargos(QStringLiteral("flete"), cur("50"), QStringLiteral("IVA 21%"), 1);
    recalcular(f);
    EXPECT_EQ(f.fcoDtoProveedor, cur("20"));
    EXPECT_EQ(f.fcoRecargo, cur("50"));
    EXPECT_EQ(f.fcoSubTotalConDto, cur("80"));
}

TEST_F(ComprasFacturasDb, LinesMergeOnlyByReceivedLineAndDeleteLeavesZero)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "10", "1", 555);
    linea(f, 8001, "10", "1");
    linea(f, 8001, "10", "1");
    EXPECT_EQ(f.getProductosCount(), 3);
    const int bm = f.rsProductos->at(0, f.rsProductos->fieldIndex(QStringLiteral("Bookmark"))).toInt();
    f.addProducto(8001, QStringLiteral("CA1"), QStringLiteral("X"), cur("12"), cur("2"), {}, {}, {}, {}, {},
                  QStringLiteral("2.5+3+"), cur("12"), 555);
    EXPECT_EQ(f.getProductosCount(), 3);
    EXPECT_EQ(f.rsProductos->at(0, f.rsProductos->fieldIndex(QStringLiteral("Bookmark"))).toInt(), bm);
    EXPECT_EQ(CStr(f.rsProductos->at(0, f.rsProductos->fieldIndex(QStringLiteral("Mas Dtos")))), QStringLiteral("2,5+3+"));
    // The replaced line is priced by its chain: 12 less 2,5 % (11,70) less 3 % (11,35), twice.
    EXPECT_EQ(Currency::fromDouble(f.dblMonto), cur("42.70"));
    // The edited line: quantity and invoiced quantity both change.
    f.updateRenglon(0, {}, {}, cur("10"), cur("5"), {}, {}, {}, {}, {}, QStringLiteral("2.5+"), cur("10"), 0, {}, {}, bm);
    EXPECT_EQ(CCur(f.rsProductos->at(0, f.rsProductos->fieldIndex(QStringLiteral("A")))), cur("5"));
    EXPECT_EQ(CStr(f.rsProductos->at(0, f.rsProductos->fieldIndex(QStringLiteral("Mas Dtos")))), QStringLiteral("2.5+"));
    EXPECT_EQ(Currency::fromDouble(f.dblMonto), cur("68.75"));  // 5 x 9,75 and the two lines of 10
    // A key that names no line changes nothing.
    f.updateRenglon(0, {}, {}, cur("1"), cur("1"), {}, {}, {}, {}, {}, QStringLiteral("0"), cur("1"), 0, {}, {}, 999);
    EXPECT_EQ(Currency::fromDouble(f.dblMonto), cur("68.75"));
    while (f.getProductosCount()) {
        f.rsProductos->MoveFirst();
        f.delProducto();
    }
    EXPECT_EQ(f.dblMonto, 0.0);
    EXPECT_EQ(f.dblImpuestos, 0.0);
}

TEST_F(ComprasFacturasDb, InvoiceFromTwoReceiptsStoresBasesAndDeleteGivesThemBack)
{
    const int r1 = recibido("R-1", 8001, "10");
    const int r2 = recibido("R-2", 8002, "4");
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "10", r1);
    linea(f, 8002, "50", "4", r2);
    linea(f, 8003, "3", "0"); // no quantity: not stored
    f.addProveeDescuentos(71, cur("10"));
    f.addOtrosRecargos(QStringLiteral("flete"), cur("50"), QStringLiteral("IVA 21%"), 1);
    recalcular(f);
    const int id = guardar(f, QStringLiteral("3-1234"), 1, QDate(2027, 3, 28));
    ASSERT_GT(id, 0) << clsAppComprasFacturas::messageForCode(id).toStdString();

    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfaccompra WHERE fcoFacturaCompraId = ?"), {id}), 2);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(GROUP_CONCAT(rrcCantidadFacturada ORDER BY rrcRenglonRemitoCompraId), '|', "
                                        "SUM(rrcCantidadFacturada = rrcCantidad)) FROM vel_renglonremcompra WHERE rrcRenglonRemitoCompraId IN (?, ?)"),
                         {r1, r2}),
              QStringLiteral("10.0000,4.0000|2"));
    // Stored bases are the window's.
    for (int imp : {1, 2})
        EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT ifcBase FROM vel_facturacompraimpuesto WHERE fcoFacturaCompraId = ? "
                                                     "AND impImpuestoId = ?"), {id, imp})),
                  base(f, imp)) << imp;
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(fcoFechaLibroIva, ' ', fcoPtoVtaNum, ' ', fcoNroNum, ' ', fcoOrigen) "
                                        "FROM vel_facturacompra WHERE fcoFacturaCompraId = ?"), {id}),
              QStringLiteral("2027-03-15 3 1234 1"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT GROUP_CONCAT(ajuTipo ORDER BY ajuOrden) FROM vel_compraajuste WHERE fcoFacturaCompraId = ?"),
                         {id}),
              QStringLiteral("DP,RE"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', MIN(cucNroCuota), ' ', MIN(cucFechaVto)) FROM vel_cuotascompra "
                                        "WHERE fcoFacturaCompraId = ?"), {id}),
              QStringLiteral("1 1 2027-03-15"));

    // The same lines again would go beyond what was received.
    clsAppComprasFacturas g;
    cabecera(g);
    linea(g, 8001, "100", "1", r1);
    recalcular(g);
    EXPECT_EQ(guardar(g, QStringLiteral("3-1235"), 1), -3);

    {
        qvtest::ShippedReports shipped;
        qvtest::expectReportOpens(QStringLiteral("rptComprasFactura.rpt"), {{QStringLiteral("intPedidoId"), id}}, {}, 2);
    }

    MessageRecorder msgs;
    EXPECT_EQ(f.deleteFactura(id), id);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(scalarText(QStringLiteral("SELECT SUM(rrcCantidadFacturada) FROM vel_renglonremcompra WHERE rrcRenglonRemitoCompraId IN (?, ?)"),
                         {r1, r2}),
              QStringLiteral("0"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra WHERE fcoFacturaCompraId = ?"), {id}), 0);
}

TEST_F(ComprasFacturasDb, DeleteRefusedWhenPaidOrCredited)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "1");
    recalcular(f);
    const int pagada = guardar(f, QStringLiteral("1-1"));
    const int acreditada = guardar(f, QStringLiteral("1-2"));
    ASSERT_GT(pagada, 0);
    ASSERT_GT(acreditada, 0);
    exec(QStringLiteral("UPDATE vel_cuotascompra SET cucPagado = 10 WHERE fcoFacturaCompraId = ?"), {pagada});
    exec(QStringLiteral("INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, fcoFacturaCompraId, nccNroFactura, "
                        "nccFecha, nccFechaLibroIva, sucSucursalId) VALUES (7001, 1, ?, '1-9', '2027-03-06', '2027-03-15', 1)"),
         {acreditada});

    EXPECT_EQ(f.checkFacturaCobro(pagada),
              QStringLiteral("No se puede anular, modificar ni eliminar la factura\rLa factura posee un cobro"));
    EXPECT_TRUE(f.checkFacturaCobro(acreditada).isEmpty());
    MessageRecorder msgs;
    EXPECT_EQ(f.deleteFactura(pagada), -1);
    EXPECT_EQ(f.deleteFactura(acreditada), -2);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("No se puede eliminar la factura, la factura posee pagos cargados"));
    EXPECT_EQ(msgs.shown[1].text, QStringLiteral("No se puede eliminar la factura, la factura posee una nota de crédito"));
    EXPECT_EQ(msgs.shown[1].icon, vbCritical);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra WHERE fcoFacturaCompraId IN (?, ?)"),
                        {pagada, acreditada}), 2);
}

TEST_F(ComprasFacturasDb, NumbersCompareAsIntegersAndTwoConnectionsCannotBothSave)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "1");
    recalcular(f);
    ASSERT_GT(guardar(f, QStringLiteral("3-1234")), 0);
    EXPECT_EQ(f.checkComprasNroFacturaByFac(QStringLiteral("0003-00001234"), 7001, 1),
              QStringLiteral("No se puede cargar esta factura, \rEl número ya existe"));
    EXPECT_TRUE(f.checkComprasNroFacturaByFac(QStringLiteral("0003-00001234"), 7001, 2).isEmpty());
    EXPECT_EQ(guardar(f, QStringLiteral("0003-00001234")), -2);

    // Two workstations store the same header at once: one gets the invoice, the other -2.
    const QString lineas = f.getRenglonesXML();
    std::vector<int> res(2, 0);
    auto save = [&](int k) {
        Connection c;
        c.open(ConnectionSettings());
        Recordset rs = c.callRecordset(
            QStringLiteral("addCompraFactura"),
            {7001, QStringLiteral("20270301"), 0, 1, QStringLiteral("7-77"), QStringLiteral("20270305"), 0, 100, 0, 0, 100, 21, 0,
             0, 0, 0, 0, 0, 0, 0, 121, lineas, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"),
             QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"21\"/></ROOT>"),
             QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"),
             QStringLiteral("<ROOT><File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"121\" /></ROOT>"), QString(), 1});
        rs.MoveFirst();
        res[size_t(k)] = CLng(rs.value(0));
    };
    TestDb::setConnectionSettings(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    std::thread a(save, 0), b(save, 1);
    a.join();
    b.join();
    EXPECT_EQ(std::min(res[0], res[1]), -2);
    EXPECT_GT(std::max(res[0], res[1]), 0);

    // A tax list naming one tax twice is refused as what it is, not as a number in use.
    Recordset dup = MainConnection().callRecordset(
        QStringLiteral("addCompraFactura"),
        {7001, QStringLiteral("20270301"), 0, 1, QStringLiteral("8-88"), QStringLiteral("20270305"), 0, 100, 0, 0, 100, 21, 0,
         0, 0, 0, 0, 0, 0, 0, 121, lineas, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"),
         QStringLiteral("<ROOT></ROOT>"),
         QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"10.5\"/><File  ImpID =\"1\" Ali=\"21\" Monto=\"10.5\"/></ROOT>"),
         QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"), QString(), 1});
    dup.MoveFirst();
    EXPECT_EQ(CLng(dup.value(0)), -6);
    EXPECT_EQ(clsAppComprasFacturas::messageForCode(-6),
              QStringLiteral("No se puede guardar la factura: un impuesto figura más de una vez en la lista de impuestos."));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra WHERE fcoNro = '8-88'")), 0);
}

TEST_F(ComprasFacturasDb, DateChangeChecksMonthAndNumberOnTheServer)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "1");
    recalcular(f);
    const int a = guardar(f, QStringLiteral("1-10"));
    const int b = guardar(f, QStringLiteral("1-11"));
    ASSERT_GT(b, 0);
    struct Case { QDate libro, fecha; const char* nro; int code; };
    const Case cases[] = {
        {QDate(2027, 2, 15), QDate(2027, 3, 5), "1-11", -4},          // VAT-book month before the invoice's
        {QDate(2027, 3, 1), QDate(2027, 3, 5), "0001-00000010", -2},  // another invoice's number
        {QDate(2027, 12, 31), QDate(2027, 12, 1), "2-11", b},
    };
    for (const Case& c : cases) EXPECT_EQ(f.setFechasFacturas(b, c.libro, c.fecha, QString::fromLatin1(c.nro)), c.code) << c.nro;
    f.load(b);
    EXPECT_EQ(f.fcoNro, QStringLiteral("2-11"));
    EXPECT_EQ(f.fcoFechaLibroIva, QDate(2027, 12, 15));
    EXPECT_EQ(f.fcoFecha, QDate(2027, 12, 1));
    EXPECT_GT(a, 0);
}

TEST_F(ComprasFacturasDb, SavingDeletingAndRedatingNeedTheirMenuCodes)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "1");
    recalcular(f);
    const int id = guardar(f, QStringLiteral("9-1"));
    ASSERT_GT(id, 0);
    TestDb::connectAs(QStringLiteral("qvt_cmp_nada"), QStringLiteral("clave"));
    MessageRecorder msgs;
    EXPECT_EQ(guardar(f, QStringLiteral("9-2")), -20);
    EXPECT_EQ(f.deleteFactura(id), -20);
    EXPECT_EQ(f.setFechasFacturas(id, QDate(2027, 3, 1), QDate(2027, 3, 1), QStringLiteral("9-1")), -20);
}

// A negative untaxed amount, withholding or tax row would lower the supplier's debt with no
// document saying so: the invoice is refused as the purchase notes refuse it, nothing stored.
TEST_F(ComprasFacturasDb, NegativeUntaxedWithholdingOrTaxIsRefused)
{
    struct Caso { const char* que; const char* noGravado; const char* retIva; const char* retIb; };
    const Caso casos[] = {{"no gravado", "-50", "0", "0"}, {"ret. IVA", "0", "-1", "0"}, {"ret. IIBB", "0", "0", "-2"}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        clsAppComprasFacturas f;
        cabecera(f);
        linea(f, 8001, "100", "1");
        recalcular(f);
        QTreeWidget cuotas;
        const Currency total = f.fcoSubTotalConDto + Currency::fromDouble(f.dblImpuestos) + cur(c.noGravado) + cur(c.retIva)
                               + cur(c.retIb);
        f.setListVtoFacturas(total, &cuotas, QDate(2027, 3, 5), 10);
        EXPECT_EQ(f.addFactura(7001, QDate(2027, 3, 1), 0, 1, QStringLiteral("4-%1").arg(++n), QDate(2027, 3, 5), {},
                               Currency::fromDouble(f.dblMonto), {}, {}, f.fcoSubTotalConDto, Currency::fromDouble(f.dblImpuestos),
                               {}, cur(c.noGravado), cur(c.retIva), cur(c.retIb), {}, total, QString(), &cuotas, {}, {}, 1),
                  -8);
    }
    EXPECT_EQ(clsAppComprasFacturas::messageForCode(-8),
              QStringLiteral("No se puede guardar la factura: un importe es negativo, un descuento es del 100 % o más "
                             "o el total no es la suma de sus importes."));
    // A tax row of a negative amount.
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "1");
    Recordset r = MainConnection().callRecordset(
        QStringLiteral("addCompraFactura"),
        {7001, QStringLiteral("20270301"), 0, 1, QStringLiteral("4-9"), QStringLiteral("20270305"), 0, 100, 0, 0, 100, -21, 0,
         0, 0, 0, 0, 0, 0, 0, 79, f.getRenglonesXML(), QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"),
         QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"-21\"/></ROOT>"),
         QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"), QString(), 1});
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(CLng(r.at(0, 0)), -8);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra")), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_cuotascompra")), 0);
}

// Every amount "addCompraFactura" stores goes through one rule: nothing below 0 and the total the
// sum of its parts. One line of 1.000 + 210 is stored as sent; each case changes one field (the
// total following it where the field is a part of it, so that only the field is wrong) and is
// refused with -8, nothing stored and the supplier's debt untouched.
TEST_F(ComprasFacturasDb, EveryAmountOfTheInvoiceIsCheckedByTheServer)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "1000", "1");
    const QString lineas = f.getRenglonesXML(), vacia = QStringLiteral("<ROOT></ROOT>");
    const QString iva = QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"210\"/></ROOT>");
    // The header amounts in the procedure's order, from pfcoBonif (6) to pfcoTotal (20), then the lists.
    enum { Bonif = 6, SubTotal, DtoProv, DtoOtros, SubConDto, Iva, OtrosImp, NoGrabado, RetIva, RetIb, ImpInterno, SobreTasa,
           Recargos, IBrutos, Total, Lineas, ListaDtoProv, ListaDtoOtros, ListaRecargos, ListaIva, ListaOtrosImp, Remito, Cuotas };
    int n = 0;
    const auto llamar = [&](const std::function<void(QVariantList&)>& cambio) {
        QVariantList a{7001, QStringLiteral("20270301"), 0, 1, QStringLiteral("6-%1").arg(++n), QStringLiteral("20270305")};
        for (int i = Bonif; i <= Total; ++i) a << 0;
        a[SubTotal] = 1000;
        a[SubConDto] = 1000;
        a[Iva] = 210;
        a[Total] = 1210;
        a << lineas << vacia << vacia << vacia << iva << vacia << vacia
          << QStringLiteral("<ROOT><File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"1210\" /></ROOT>") << QString() << 1;
        cambio(a);
        Recordset r = MainConnection().callRecordset(QStringLiteral("addCompraFactura"), a);
        return r.RecordCount() == 1 ? CLng(r.at(0, 0)) : 0;
    };
    ASSERT_GT(llamar([](QVariantList&) {}), 0);
    const int guardadas = scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra"));
    const QString deuda = scalarText(QStringLiteral("SELECT SUM(fcoTotal) FROM vel_facturacompra"));
    const auto campo = [](int i, double v, bool enElTotal) {
        return [=](QVariantList& a) {
            a[i] = v;
            if (enElTotal) a[Total] = a[Total].toDouble() + v;
        };
    };
    const auto fila = [](int i, const char* xml) {
        return [=](QVariantList& a) { a[i] = QStringLiteral("<ROOT>%1</ROOT>").arg(QString::fromLatin1(xml)); };
    };
    struct Caso {
        const char* que;
        std::function<void(QVariantList&)> cambio;
    };
    const Caso casos[] = {
        {"bonificación", campo(Bonif, -5, false)},
        {"bonificación sobre 100", campo(Bonif, 150, false)},
        {"subtotal", campo(SubTotal, -1, false)},
        {"descuento del proveedor", campo(DtoProv, -10, false)},
        {"otros descuentos", campo(DtoOtros, -10, false)},
        {"neto", [](QVariantList& a) { a[SubConDto] = -1000; a[Total] = -790; }},
        {"IVA", campo(Iva, -420, true)},
        {"otros impuestos", campo(OtrosImp, -50, true)},
        {"no gravado", campo(NoGrabado, -50, true)},
        {"retención de IVA", campo(RetIva, -1, true)},
        {"retención de IIBB", campo(RetIb, -2, true)},
        {"impuesto interno", campo(ImpInterno, -3, true)},
        {"sobretasa", campo(SobreTasa, -4, true)},
        {"recargos", campo(Recargos, -5, true)},
        {"percepción de IIBB", campo(IBrutos, -50, true)},
        {"total que no suma", campo(Total, 100, false)},
        {"total sin el no gravado", [](QVariantList& a) { a[NoGrabado] = 50; }},
        {"total negativo", [](QVariantList& a) { a[Total] = -1210; }},
        {"fila de otro impuesto", fila(ListaOtrosImp, "<File Impuesto=\"TASA\" Importe=\"-50\" />")},
        {"fila de recargo", fila(ListaRecargos, "<File Motivo=\"FLETE\" Recargo=\"-5\" idIVA=\"0\" />")},
        {"fila de descuento del proveedor", fila(ListaDtoProv, "<File IDDTO=\"71\" Descuento=\"-10\" />")},
        {"fila de otro descuento sobre 100", fila(ListaDtoOtros, "<File Motivo=\"X\" Descuento=\"120\" />")},
        {"cuota", fila(Cuotas, "<File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"-1210\" />")},
        // The case as it was found: an other-tax row of -50 and a perception of -50, summed.
        {"otro impuesto y percepción", [](QVariantList& a) {
             a[ListaOtrosImp] = QStringLiteral("<ROOT><File Impuesto=\"TASA\" Importe=\"-50\" /></ROOT>");
             a[OtrosImp] = -50;
             a[IBrutos] = -50;
             a[Total] = 1110;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(llamar(c.cambio), -8);
    }
    // The header against its lines and instalments (-36), each line against its quantity and
    // price (-35): the cases as they were found, and their neighbours.
    const auto renglon = [](const char* precio, const char* cant, const char* neto, const char* sub, const char* dto1 = "0") {
        return QStringLiteral("<ROOT><File ProductoID=\"8001\" PrecioU=\"%1\" Cantidad=\"%2\" Dto1=\"%5\" Dto2=\"0\" Dto3=\"0\" "
                              "Dto4=\"0\" Dto5=\"0\" MasDtos=\"0\" Precio=\"%3\" SubTotal=\"%4\" idRegRemPedido=\"0\" /></ROOT>")
            .arg(QString::fromLatin1(precio), QString::fromLatin1(cant), QString::fromLatin1(neto), QString::fromLatin1(sub),
                 QString::fromLatin1(dto1));
    };
    // The header against its lines (-36), its tax rows against their bases (-37), its total and
    // instalments (-38): the cases as they were found, and their neighbours.
    struct CasoCodigo {
        const char* que;
        std::function<void(QVariantList&)> cambio;
        int codigo;
    };
    const auto cuota = [](const char* monto) {
        return QStringLiteral("<ROOT><File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"%1\" /></ROOT>").arg(QString::fromLatin1(monto));
    };
    const CasoCodigo contraSusRenglones[] = {
        {"una cuota de 1.000 sobre un total de 1.210", fila(Cuotas, "<File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"1000\" />"), -38},
        {"dos cuotas que suman de más", fila(Cuotas, "<File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"610\" />"
                                                     "<File NROCUOTA=\"2\" VTO=\"20270415\" Monto=\"610\" />"), -38},
        {"cuotas un centavo cortas", [&](QVariantList& a) { a[Cuotas] = cuota("1209.99"); }, -38},
        {"ninguna cuota", [&](QVariantList& a) { a[Cuotas] = vacia; }, -38},
        {"subtotal de 2.000 sobre renglones de 1.000", [](QVariantList& a) { a[SubTotal] = 2000; }, -36},
        {"subtotal de 999,98", [](QVariantList& a) { a[SubTotal] = 999.98; }, -36},
        {"subtotal de 1.000,01 sobre un renglón de 1.000,00", [&](QVariantList& a) {
             a[SubTotal] = 1000.01;
             a[SubConDto] = 1000.01;
             a[Total] = 1210.01;
             a[Cuotas] = cuota("1210.01");
         }, -36},
        {"un neto de 900 sin descuentos que lo den", [&](QVariantList& a) {
             a[SubConDto] = 900;
             a[Total] = 1110;
             a[Cuotas] = cuota("1110");
         }, -36},
        {"recargos sin fila de recargo", [&](QVariantList& a) { a[Recargos] = 5; a[Total] = 1215; a[Cuotas] = cuota("1215"); }, -36},
        {"IVA de 500 sobre una fila de 210", [&](QVariantList& a) { a[Iva] = 500; a[Total] = 1500; a[Cuotas] = cuota("1500"); }, -37},
        {"IVA y fila de 500 sobre una base de 1.000", [&](QVariantList& a) {
             a[Iva] = 500;
             a[ListaIva] = QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"500\"/></ROOT>");
             a[Total] = 1500;
             a[Cuotas] = cuota("1500");
         }, -37},
        {"ninguna fila de IVA y un IVA de 0 sobre un renglón al 21 %", [&](QVariantList& a) {
             a[Iva] = 0;
             a[ListaIva] = vacia;
             a[Total] = 1000;
             a[Cuotas] = cuota("1000");
         }, -37},
        {"bonificación del 100 %", [](QVariantList& a) { a[Bonif] = 100; }, -8},
    };
    for (const CasoCodigo& c : contraSusRenglones) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(llamar(c.cambio), c.codigo);
    }
    struct CasoRenglon {
        const char* que;
        QString lineas;
    };
    const CasoRenglon renglones[] = {
        {"importe del doble", renglon("1000", "1", "1000", "2000")},
        {"importe que no es cantidad por precio", renglon("500", "2", "500", "999.98")},
        {"descuento del 100 %", renglon("1000", "1", "0", "0", "100")},
        {"Dto1 de 10 % al precio entero", renglon("1000", "1", "1000", "1000", "10")},
        {"un renglón de 1.000,005", renglon("1000", "1", "1000", "1000.005")},
    };
    for (const CasoRenglon& c : renglones) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(llamar([&](QVariantList& a) { a[Lineas] = c.lineas; }), -35);
    }
    EXPECT_EQ(clsAppComprasFacturas::messageForCode(-38),
              QStringLiteral("No se puede guardar la factura: el total no es la suma de sus importes, o la factura no tiene cuotas o "
                             "sus cuotas no suman el total."));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra")), guardadas);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_cuotascompra")), guardadas);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT SUM(fcoTotal) FROM vel_facturacompra")), deuda);
    // Sound neighbours are stored: two instalments that add up, a line of 2 x 500 with its
    // discount worked to the cent.
    EXPECT_GT(llamar(fila(Cuotas, "<File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"605\" />"
                                  "<File NROCUOTA=\"2\" VTO=\"20270415\" Monto=\"605\" />")),
              0);
    EXPECT_GT(llamar([&](QVariantList& a) { a[Lineas] = renglon("555.56", "2", "500", "1000", "10"); }), 0);
    // Each part of the total in its place is stored, the total its sum (and its one instalment).
    EXPECT_GT(llamar([](QVariantList& a) {
                  a[OtrosImp] = 50;
                  a[ListaOtrosImp] = QStringLiteral("<ROOT><File Impuesto=\"TASA\" Importe=\"50\" /></ROOT>");
                  a[NoGrabado] = 10;
                  a[RetIva] = 1;
                  a[RetIb] = 2;
                  a[SobreTasa] = 4;
                  a[Recargos] = 5;
                  a[ListaRecargos] = QStringLiteral("<ROOT><File Motivo=\"FLETE\" Recargo=\"5\" idIVA=\"0\" /></ROOT>");
                  a[IBrutos] = 30;
                  a[Total] = 1312;
                  a[Cuotas] = QStringLiteral("<ROOT><File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"1312\" /></ROOT>");
              }),
              0);
}

TEST_F(ComprasFacturasDb, HundredLineInvoiceSavesAndRecomputes)
{
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) "
                        "SELECT 9000 + seq, 'BE', seq, CONCAT('PROD ', seq), 1 + (seq MOD 2) FROM seq_1_to_100"));
    clsAppComprasFacturas f;
    cabecera(f);
    for (int i = 1; i <= 100; ++i) linea(f, 9000 + i, "12,5", "3");
    f.addProveeDescuentos(71, cur("10"));
    recalcular(f);
    const int id = guardar(f, QStringLiteral("5-100"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfaccompra WHERE fcoFacturaCompraId = ?"), {id}), 100);
}

TEST_F(ComprasFacturasDb, InvoiceTypesFollowTheSupplierVatCondition)
{
    struct Case { int cond; const char* letras; };  // 0: no condition
    const Case cases[] = {{1, "A X M"}, {6, "C X"}, {8, "X E"}, {0, "A B C X M E"}};
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE vel_proveedores SET civCondIvaId = NULLIF(?, 0) WHERE proProveedorId = 7001"), {c.cond});
        Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoFacturaByProvID"), {7001});
        QStringList l;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) l << CStr(rs.value(1));
        EXPECT_EQ(l.join(QLatin1Char(' ')), QString::fromLatin1(c.letras)) << c.letras;
    }
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getImpuestoAll")).RecordCount(),
              scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_impuestos WHERE impDeshabilitar = 0")));
}

TEST_F(ComprasFacturasDb, ProjectedDebtReportsGroupWhatIsStillOwed)
{
    clsAppComprasFacturas f;
    cabecera(f);
    linea(f, 8001, "100", "1");
    recalcular(f);
    const int id = guardar(f, QStringLiteral("4-1"));  // falls due on 15/03/2027
    ASSERT_GT(id, 0);
    ASSERT_GT(guardar(f, QStringLiteral("4-2")), 0);
    exec(QStringLiteral("UPDATE vel_cuotascompra SET cucPagado = cucMonto WHERE fcoFacturaCompraId = ?"), {id});  // paid: not owed
    qvtest::ShippedReports shipped;
    for (const char* p : {"Semanal", "Quincenal", "Mensual", "TriMestral", "Semestral", "Anual"})
        qvtest::expectReportOpens(QStringLiteral("rptCompraDeudaProyectada%1.rpt").arg(QString::fromLatin1(p)),
                                  {{QStringLiteral("fechaDesde"), QDate(2027, 3, 1)}, {QStringLiteral("fechaHasta"), QDate(2027, 3, 31)}},
                                  {}, 1);
}
