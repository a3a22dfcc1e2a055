// Purchase orders and pre-orders against the server: the proposal from a supplier's products,
// saving with discounts and taxes, reloading for edit and saving unchanged, pre-order lines sent
// never beyond what was confirmed and given back by delete and annulment, refusals with their
// codes and rights, the print stamp the task board reads, the searches, and the timings.
#include "MessageRecorder.h"
#include "PurchasingFixture.h"
#include "ReportCheck.h"
#include "core/Numbers.h"
#include "core/Percent.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "reports/ReportHooks.h"

#include <QElapsedTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
int scalarInt(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args).toInt(); }
QString cell(const Recordset& t, int r, const char* f) { return CStr(t.at(r, t.fieldIndex(QString::fromLatin1(f)))); }
int rowOf(const Recordset& t, int prod)
{
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == prod) return r;
    return -1;
}
int motivo() { return scalarInt(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")); }

// Sets a proposed line's quantity as the grid does.
void comprar(clsAppComprasNotaPedido& o, int prod, const char* cantidad)
{
    Recordset& t = *o.getRSProductos();
    const int r = rowOf(t, prod);
    ASSERT_GE(r, 0);
    t.setAt(r, t.fieldIndex(QStringLiteral("Compra")), QString::fromLatin1(cantidad));
    clsAppComprasNotaPedido::recalcularLinea(t, r, QStringLiteral("Compra"), 2);
}

Currency subtotal(const clsAppComprasNotaPedido& o)
{
    const Recordset& t = *o.getRSProductos();
    Currency s;
    for (int r = 0; r < t.RecordCount(); ++r) s += CCur(t.at(r, t.fieldIndex(QStringLiteral("Sub Total"))));
    return s;
}

int guardar(clsAppComprasNotaPedido& o, int prov = 7001, int pedido = 0)
{
    // The subtotal is the lines less the bonus (3 % on a new order, none on an edit), as the window states it.
    const Currency bonif = pedido ? cur("0") : cur("3");
    o.odcSubTotal = subtotal(o) - percentOf(subtotal(o), bonif);
    o.calcularTotales();
    return pedido ? o.updateNotaPedido(pedido, prov, QDate(2026, 12, 20), bonif, o.odcSubTotal, 0, cur("1"), motivo(),
                                       QStringLiteral("nota"), 1)
                  : o.addNotaPedido(prov, QDate(2026, 12, 20), bonif, o.odcSubTotal, 0, cur("1"), motivo(),
                                    QStringLiteral("nota"), 1);
}

// A pre-order of supplier 7001 for product 8001, confirmed at `confirmada`.
int preOrdenConfirmada(const char* confirmada)
{
    clsAppComprasNotaPedido p;
    p.IniciaGrillaProductos(nullptr);
    p.addProducto(8001, QStringLiteral("CA1"), QStringLiteral("C25"), QStringLiteral("CABLE"), QStringLiteral("CABLES"),
                  cur("10"), 7001, 0, {}, 0);
    const int id = p.addPreNotaPedido(QStringLiteral("obra"), QStringLiteral("nota"), QDate(2026, 12, 17));
    EXPECT_GT(id, 0);
    clsAppComprasNotaPedido c;
    c.IniciaGrillaProductosConfirmar(nullptr);
    c.loadPreNotaCompra(id, true);
    Recordset& t = *c.getRSProductos();
    t.setAt(0, t.fieldIndex(QStringLiteral("Cantidad")), QVariant::fromValue(cur(confirmada)));
    EXPECT_EQ(c.updPreNotaPedido(id, c.pocNotaMotivo, c.pocNotaNota, c.pocFecha, true), id);
    return id;
}

Currency enviada(int pre)
{
    return CCur(TestDb::scalar(QStringLiteral("SELECT rpoCantEnviada FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = ?"), {pre}));
}

class ComprasOrdenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    }
};

} // namespace

TEST_F(ComprasOrdenes, ProposalConvertsPricesAndFiltersBelowMinimum)
{
    clsAppComprasNotaPedido o;
    o.IniciaGrillaNotaCompraConDatos(nullptr, 901);
    o.setGrillaNotaCompraConDatos(7001, 0, 901, cur("40"));
    const Recordset& t = *o.getRSProductos();
    ASSERT_EQ(t.RecordCount(), 2);
    const int a = rowOf(t, 8001), b = rowOf(t, 8002);
    // Priced in the order's currency: the order's rate, the price as it is.
    EXPECT_EQ(cell(t, a, "Cotiz."), QStringLiteral("40"));
    EXPECT_EQ(cell(t, a, "Precio $"), QStringLiteral("12,50"));
    EXPECT_EQ(cell(t, a, "Precio"), QStringLiteral("10,69"));
    EXPECT_EQ(cell(t, a, "Stock Actual"), QStringLiteral("12"));
    EXPECT_EQ(cell(t, a, "CantXB"), QStringLiteral("6"));
    EXPECT_EQ(cell(t, a, "Sub Total"), QStringLiteral(",00"));
    // In pesos: to the order's currency through its rate.
    EXPECT_EQ(cell(t, b, "Cotiz."), QStringLiteral("1"));
    EXPECT_EQ(cell(t, b, "Precio $"), QStringLiteral("25,00"));
    EXPECT_EQ(cell(t, b, "Precio"), QStringLiteral("24,25"));
    // Only the products below their minimum: 8001 (12 of 100), not 8002 (40 of 10).
    o.setGrillaNotaCompraConDatos(7001, 1, 901, cur("40"));
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.at(0, 0).toInt(), 8001);
    Currency stock, minimo, vta;
    o.getDatosCompraByProdID(8002, stock, minimo, vta);
    EXPECT_EQ(stock, cur("40"));
    EXPECT_EQ(minimo, cur("10"));
}

TEST_F(ComprasOrdenes, SaveReloadAndSaveUnchanged)
{
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    o.setGrillaNotaCompraConDatos(7001, 0, 0, cur("1"));
    comprar(o, 8001, "10");  // 12 (packs of 6) x 427,50 (12,50 x 40 less 10 and 5) = 5130
    comprar(o, 8002, "2");   // 2 x 970 = 1940
    o.addProveeDescuentos(71, cur("10"));
    o.addOtrosDescuentos(QStringLiteral("obra, grande"), cur("5"));
    MessageRecorder msgs;
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(msgs.shown.empty());
    // 7070 less the bonus of 3 % (212,10), then 10 % (685,79) and 5 % of what is left (308,61).
    EXPECT_EQ(o.odcSubTotal, cur("6857.90"));
    EXPECT_EQ(o.odcDtoProveedor, cur("685.79"));
    EXPECT_EQ(o.odcDtoGeneral, cur("308.61"));
    // Bases per rate bear the bonus and every discount: 21 % on 5130 x 0,97 x 0,9 x 0,95 (4254,5655),
    // 10,5 % on 1940 x 0,97 x 0,9 x 0,95 (1608,939, VAT 168,94).
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT ociBase FROM vel_ordencompraimpuesto WHERE odcOrdenCompraId = ? "
                                                 "AND impImpuestoId = 1"), {id})), cur("4254.57"));
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT ociMonto FROM vel_ordencompraimpuesto WHERE odcOrdenCompraId = ? "
                                                 "AND impImpuestoId = 2"), {id})), cur("168.94"));
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT odcBonif FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id})), cur("3"));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT ajuDescrip FROM vel_compraajuste WHERE odcOrdenCompraId = ? AND ajuTipo = 'DO'"),
                             {id}).toString(), QStringLiteral("obra. grande"));

    clsAppComprasNotaPedido e;
    e.IniciaGrillaOtrosDescuentos(nullptr);
    ASSERT_TRUE(e.setFormToEdit(id, nullptr));
    // Loaded for editing, the subtotal is its lines' sum again; the window takes the bonus off it.
    EXPECT_EQ(e.odcSubTotal, cur("7070"));
    EXPECT_EQ(e.odcBonif, cur("3"));
    EXPECT_EQ(e.storedSupplierDiscounts(), QList<int>{71});
    EXPECT_EQ(e.otrosDescuentos()->RecordCount(), 1);
    const Recordset& t = *e.getRSProductos();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(cell(t, rowOf(t, 8001), "Compra"), QStringLiteral("12"));
    EXPECT_EQ(e.getObservacionByNotaId(id), QStringLiteral("nota"));
    EXPECT_EQ(guardar(e, 7001, id), id);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?"), {id}), 2);
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT odcDtoGeneral FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id})),
              cur("318.15"));
}

TEST_F(ComprasOrdenes, PreOrderLinesAreNeverSentBeyondConfirmed)
{
    const int pre = preOrdenConfirmada("10");
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT epcPreNotaCompraEstadoId FROM vel_preordencompra WHERE pocOrdenCompraId = ?"), {pre}), 2);
    clsAppComprasNotaPedido a, b;
    for (auto* o : {&a, &b}) {
        o->IniciaRsDtosProveedor();
        o->IniciaGrillaOtrosDescuentos(nullptr);
        o->IniciaGrillaNotaCompraConDatos(nullptr, 0);
        EXPECT_EQ(o->getQttyPreNotasPendientesByProvId(7001), 1);
        Currency total;
        o->setPreNotaCompraComprar(pre, 0, cur("1"), total, 7001);
        ASSERT_EQ(o->getRSProductos()->RecordCount(), 1);
        EXPECT_EQ(total, cur("4275"));  // 10 x 12,50 x 40 less 10 and 5
    }
    MessageRecorder msgs;
    const int primera = guardar(a);
    ASSERT_GT(primera, 0);
    EXPECT_EQ(enviada(pre), cur("10"));
    // The second order was prepared before the first was stored: refused, once, with the object's
    // message, and nothing of it stays (no header without lines).
    const QString ordenes = QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra");
    const int antes = scalarInt(ordenes);
    EXPECT_EQ(guardar(b), -2);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Error al cargar la nota de pedido"));
    EXPECT_EQ(enviada(pre), cur("10"));
    EXPECT_EQ(scalarInt(ordenes), antes);
    EXPECT_EQ(a.getQttyPreNotasPendientesByProvId(7001), 0);

    // Reloading the order brings its pre-order line back as a pre-order line.
    clsAppComprasNotaPedido e;
    e.IniciaGrillaOtrosDescuentos(nullptr);
    ASSERT_TRUE(e.setFormToEdit(primera, nullptr));
    const Recordset& t = *e.getRSProductos();
    int lineasPre = 0;
    for (int r = 0; r < t.RecordCount(); ++r) lineasPre += t.at(r, t.fieldIndex(QStringLiteral("N.P.NC"))).toInt() == pre;
    EXPECT_EQ(lineasPre, 1);
    EXPECT_EQ(guardar(e, 7001, primera), primera);  // unchanged: gives back 10 and takes 10
    EXPECT_EQ(enviada(pre), cur("10"));

    // Edited to send more than was confirmed: refused, and the stored order keeps its line, its
    // pre-order link and its taxes, and the pre-order line what the order took.
    const QString guardado = QStringLiteral(
        "SELECT CONCAT((SELECT GROUP_CONCAT(rocCantidad + 0) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?), '|', "
        "(SELECT COUNT(*) FROM vel_renglonordcompraprenota l JOIN vel_renglonordcompra r "
        "ON r.rocRenglonOrdenCompraId = l.rocRenglonOrdenCompraId WHERE r.odcOrdenCompraId = ?), '|', "
        "(SELECT COUNT(*) FROM vel_ordencompraimpuesto WHERE odcOrdenCompraId = ?))");
    const QString comoEstaba = TestDb::scalar(guardado, {primera, primera, primera}).toString();
    EXPECT_EQ(comoEstaba, QStringLiteral("10.0000|1|1"));
    {
        Recordset& t = *e.getRSProductos();
        int r = 0;
        while (r < t.RecordCount() && t.at(r, t.fieldIndex(QStringLiteral("N.P.NC"))).toInt() != pre) ++r;
        ASSERT_LT(r, t.RecordCount());
        t.setAt(r, t.fieldIndex(QStringLiteral("Compra")), QStringLiteral("11"));
        clsAppComprasNotaPedido::recalcularLinea(t, r, QStringLiteral("Compra"), 2);
    }
    EXPECT_EQ(guardar(e, 7001, primera), -2);
    EXPECT_EQ(TestDb::scalar(guardado, {primera, primera, primera}).toString(), comoEstaba);
    EXPECT_EQ(enviada(pre), cur("10"));

    // Annulment gives the quantity back; so does deletion of another order.
    EXPECT_EQ(a.anular(primera), primera);
    EXPECT_EQ(enviada(pre), cur("0"));
    EXPECT_EQ(a.anular(primera), -5);
    const int segunda = guardar(b);
    ASSERT_GT(segunda, 0);
    EXPECT_EQ(enviada(pre), cur("10"));
    EXPECT_EQ(b.deleteNota(segunda), segunda);
    EXPECT_EQ(enviada(pre), cur("0"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {segunda}), 0);
}

// One user action, one transaction: an order or a pre-order confirmation stored inside a
// transaction the program holds is undone with it (no statement of theirs commits it).
TEST_F(ComprasOrdenes, SavesJoinTheProgramsTransaction)
{
    clsAppComprasNotaPedido p;
    p.IniciaGrillaProductos(nullptr);
    p.addProducto(8001, {}, {}, {}, {}, cur("10"), 7001, 0, {}, 0);
    const int pre = p.addPreNotaPedido(QStringLiteral("obra"), QStringLiteral("nota"), QDate(2026, 12, 17));
    ASSERT_GT(pre, 0);
    const QString ordenes = QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra");
    const int antes = scalarInt(ordenes);
    int pedido = 0, confirmada = 0;
    EXPECT_FALSE(runInTransaction(MainConnection(), [&] {
        clsAppComprasNotaPedido c;
        c.IniciaGrillaProductosConfirmar(nullptr);
        c.loadPreNotaCompra(pre, true);
        confirmada = c.updPreNotaPedido(pre, c.pocNotaMotivo, c.pocNotaNota, c.pocFecha, true);
        clsAppComprasNotaPedido o;
        o.IniciaRsDtosProveedor();
        o.IniciaGrillaOtrosDescuentos(nullptr);
        o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
        o.setGrillaNotaCompraConDatos(7001, 0, 0, cur("1"));
        comprar(o, 8002, "2");
        pedido = guardar(o);
        return false;
    }));
    EXPECT_EQ(confirmada, pre);
    EXPECT_GT(pedido, 0);
    EXPECT_EQ(scalarInt(ordenes), antes);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT epcPreNotaCompraEstadoId FROM vel_preordencompra WHERE pocOrdenCompraId = ?"), {pre}), 0);
}

TEST_F(ComprasOrdenes, ReceivedOrdersRefuseAndRightsAreChecked)
{
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    o.setGrillaNotaCompraConDatos(7001, 0, 0, cur("1"));
    comprar(o, 8002, "2");
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocContidadRecibida = 1 WHERE odcOrdenCompraId = ?"), {id});
    MessageRecorder msgs;
    EXPECT_EQ(guardar(o, 7001, id), -4);
    EXPECT_EQ(o.deleteNota(id), -4);
    EXPECT_EQ(o.anular(id), -4);
    EXPECT_TRUE(msgs.shown.empty());  // -4 is the form's to report
    EXPECT_EQ(clsAppComprasNotaPedido::messageForCode(-4), QStringLiteral("La nota de compra ya tiene mercadería recibida"));

    TestDb::connectAs(QStringLiteral("qvt_cmp_nada"), QStringLiteral("clave"));
    EXPECT_EQ(guardar(o), -20);
    EXPECT_EQ(o.anular(id), -20);
    clsAppComprasNotaPedido p;
    p.IniciaGrillaProductos(nullptr);
    p.addProducto(8001, {}, {}, {}, {}, cur("1"), 7001, 0, {}, 0);
    EXPECT_EQ(p.addPreNotaPedido({}, {}, QDate(2026, 12, 17)), -20);
    TestDb::connectAs(QStringLiteral("qvt_cmp_pre"), QStringLiteral("clave"));
    const int pre = p.addPreNotaPedido({}, {}, QDate(2026, 12, 17));
    EXPECT_GT(pre, 0);
    EXPECT_EQ(p.anularPreNota(pre, QStringLiteral("no")), -20);
    EXPECT_EQ(p.updPreNotaPedido(pre, {}, {}, QDate(2026, 12, 17), true), -20);
}

TEST_F(ComprasOrdenes, PreOrderEditConfirmAnnulAndDelete)
{
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre) VALUES (41, 'OBRAS SA')"));
    clsAppComprasNotaPedido p;
    p.IniciaGrillaProductos(nullptr);
    p.addProducto(8001, {}, {}, {}, {}, cur("2.5"), 7001, 41, QStringLiteral("OBRAS SA"), 0);
    p.addProducto(8003, {}, {}, {}, {}, cur("1"), 7002, -1, {}, 0);
    const int id = p.addPreNotaPedido(QStringLiteral("obra"), QStringLiteral("nota"), QDate(2026, 12, 17));
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(cliClienteId) FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = ?"), {id}), 1);

    clsAppComprasNotaPedido e;
    e.IniciaGrillaProductos(nullptr);
    e.loadPreNotaCompra(id, false);
    EXPECT_EQ(e.pocNotaMotivo, QStringLiteral("obra"));
    EXPECT_EQ(e.pocFecha, QDate(2026, 12, 17));
    ASSERT_EQ(e.getProductosCount(), 2);
    EXPECT_GT(e.getRSProductos()->at(0, 9).toInt(), 0);  // IdRengNP
    EXPECT_EQ(e.getRSProductos()->at(0, 5).toString(), QStringLiteral("OBRAS SA"));
    EXPECT_TRUE(e.getExistProducById(8003));
    EXPECT_EQ(e.validarEditarPreNotaCompra(id), 0);
    e.delProductoPreNotaCompra();  // the current line: 8003
    EXPECT_EQ(e.updPreNotaPedido(id, QStringLiteral("obra"), QStringLiteral("otra"), QDate(2026, 12, 18)), id);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = ?"), {id}), 1);

    // Confirmation keeps each line's customer and makes the quantity the confirmed one.
    clsAppComprasNotaPedido c;
    c.IniciaGrillaProductosConfirmar(nullptr);
    c.loadPreNotaCompra(id, true);
    c.getRSProductos()->setAt(0, 5, QVariant::fromValue(cur("4")));
    EXPECT_EQ(c.updPreNotaPedido(id, c.pocNotaMotivo, c.pocNotaNota, c.pocFecha, true), id);
    EXPECT_EQ(TestDb::admin().query(QStringLiteral("SELECT CONCAT(cliClienteId, '|', rpoCantidad + 0, '|', rpoCantConfirmada + 0) "
                                                   "FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = ?"), {id}).at(0, 0).toString(),
              QStringLiteral("41|2.5000|4.0000"));
    EXPECT_EQ(c.validarEditarPreNotaCompra(id), 1);
    EXPECT_EQ(e.updPreNotaPedido(id, {}, {}, QDate(2026, 12, 18)), -6);

    QTreeWidget lst;
    c.IniciaListaPreNotaPedidos(&lst);
    c.setListaBuscarPreByProvee(7001, &lst);
    ASSERT_EQ(lst.topLevelItemCount(), 1);
    EXPECT_EQ(lst.topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("NP-%1").arg(id));
    c.setGrillaBuscarUltimosPre(10, 2, 1, &lst);  // to modify: pending ones only
    EXPECT_EQ(lst.topLevelItemCount(), 0);
    c.setGrillaBuscarUltimosPre(10, 5, 1, &lst);
    ASSERT_EQ(lst.topLevelItemCount(), 1);
    EXPECT_EQ(lst.topLevelItem(0)->text(5), QStringLiteral("CONFIRMADA"));

    EXPECT_EQ(c.anularPreNota(id, QStringLiteral("sin obra")), id);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(epcPreNotaCompraEstadoId, pocAnulada) FROM vel_preordencompra "
                                            "WHERE pocOrdenCompraId = ?"), {id}).toString(), QStringLiteral("31"));
    EXPECT_EQ(c.anularPreNota(id, QStringLiteral("otra vez")), -5);

    clsAppComprasNotaPedido d;
    d.IniciaGrillaProductos(nullptr);
    d.addProducto(8003, {}, {}, {}, {}, cur("1"), 7002, 0, {}, 0);
    const int otra = d.addPreNotaPedido({}, {}, QDate(2026, 12, 17));
    EXPECT_EQ(d.deletePreNota(otra), otra);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_preordencompra WHERE pocOrdenCompraId = ?"), {otra}), 0);
    clsAppComprasNotaPedido vacia;
    vacia.IniciaGrillaProductos(nullptr);
    EXPECT_EQ(vacia.addPreNotaPedido({}, {}, QDate(2026, 12, 17)), -3);
}

TEST_F(ComprasOrdenes, PrintStampOpensTheOrderAndSearchesFollowTheAction)
{
    registerPurchasingWindows();
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    o.setGrillaNotaCompraConDatos(7001, 0, 0, cur("1"));
    comprar(o, 8002, "1");
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(bool(reports::reportPrintHooks().purchaseOrderBranch));
    EXPECT_EQ(reports::reportPrintHooks().purchaseOrderBranch(id), 1);

    QTreeWidget lst;
    o.IniciaListaNotaPedidos(&lst);
    o.setGrillaBuscarUltimos(7001, 10, 6, 0, &lst);  // reprint: printed ones only
    EXPECT_EQ(lst.topLevelItemCount(), 0);
    const auto abiertas = [] {
        Recordset rs;
        CallProcedureRecordset(rs, QStringLiteral("getTareaComprasAbiertas"), QVariantList{1});
        return rs.RecordCount();
    };
    EXPECT_EQ(abiertas(), 0);
    CallProcedureExecute(QStringLiteral("setCompraFechaImpresionNotaPedido"), QVariantList{id});
    EXPECT_EQ(abiertas(), 1);
    o.setGrillaBuscarUltimos(7001, 10, 6, 0, &lst);
    ASSERT_EQ(lst.topLevelItemCount(), 1);
    EXPECT_EQ(lst.topLevelItem(0)->text(6), QStringLiteral("ABIERTA"));
    EXPECT_FALSE(lst.topLevelItem(0)->text(2).isEmpty());
    o.setGrillaBuscarPorFecha(7001, QDate::currentDate(), QDate::currentDate(), 4, 1, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 1);
    o.setGrillaBuscarPorNro(7001, 8001, 4, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 0);
    // A branch marks the order sent to the head office; a refusal is an error in Spanish.
    CallProcedureExecute(QStringLiteral("setCompraEnviarCasaCentralNotaPedido"), QVariantList{id});
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT odcEnviadaCasaCentral FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id}), 1);
    TestDb::connectAs(QStringLiteral("qvt_cmp_nada"), QStringLiteral("clave"));
    EXPECT_ANY_THROW(CallProcedureExecute(QStringLiteral("setCompraFechaImpresionNotaPedido"), QVariantList{id}));
}

// Proposing 2,000 products of a supplier and saving a 200-line order.
TEST_F(ComprasOrdenes, TwoThousandProductsProposedAndTwoHundredLinesSaved)
{
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva, prdStockMinimo) "
                        "SELECT 100000 + seq, 'BM', seq, CONCAT('PRODUCTO ', seq), 1, 5 FROM seq_1_to_2000"));
    exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecioMoneda, "
                        "prpDto) SELECT 100000 + seq, 7002, CONCAT('B', seq), 10 + seq, 5 FROM seq_1_to_2000"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) SELECT 100000 + seq, 1, 3 FROM seq_1_to_2000"));
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    o.setGrillaNotaCompraConDatos(7002, 0, 0, cur("1"));
    ASSERT_EQ(o.getRSProductos()->RecordCount(), 2001);
    Recordset& r = *o.getRSProductos();
    for (int i = 0; i < 200; ++i) {
        r.setAt(i, r.fieldIndex(QStringLiteral("Compra")), QStringLiteral("3"));
        clsAppComprasNotaPedido::recalcularLinea(r, i, QStringLiteral("Compra"), 2);
    }
    const int id = guardar(o, 7002);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?"), {id}), 200);
}

// The three shipped definitions open for a stored order and pre-order.
TEST_F(ComprasOrdenes, ReportsOpen)
{
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    o.setGrillaNotaCompraConDatos(7001, 0, 0, cur("1"));
    comprar(o, 8001, "6");
    comprar(o, 8002, "2");
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocContidadRecibida = rocCantidad WHERE odcOrdenCompraId = ? "
                        "AND prdProductoId = 8002"), {id});
    clsAppComprasNotaPedido p;
    p.IniciaGrillaProductos(nullptr);
    p.addProducto(8003, {}, {}, {}, {}, cur("1"), 7002, 0, {}, 0);
    const int pre = p.addPreNotaPedido(QStringLiteral("obra"), {}, QDate(2026, 12, 17));
    ASSERT_GT(pre, 0);
    qvtest::ShippedReports shipped;
    qvtest::expectReportOpens(QStringLiteral("rptCompraOrdenDeCompra.rpt"), {{QStringLiteral("intPedidoId"), id}}, {}, 2);
    qvtest::expectReportOpens(QStringLiteral("rptCompraOrdenDeCompraPendiente.rpt"), {{QStringLiteral("intPedidoId"), id}}, {}, 1);
    qvtest::expectReportOpens(QStringLiteral("rptCompraPreOrdenDeCompra.rpt"), {{QStringLiteral("intPedidoId"), pre}}, {}, 1);
}

// The line edits of the order object: removing the current line takes its amount off the total;
// the members that need "Cantidad" and "Dto." fail on the order layout, which has neither.
TEST_F(ComprasOrdenes, LineEditsOfTheOrderObject)
{
    clsAppComprasNotaPedido o;
    proposedOrder(o);
    Recordset& t = *o.getRSProductos();
    ASSERT_EQ(t.RecordCount(), 2);
    comprar(o, 8002, "2");
    const auto filaDe = [&t](int prod) {
        for (int r = 0; r < t.RecordCount(); ++r)
            if (t.at(r, 0).toInt() == prod) return r;
        return -1;
    };
    const int fila = filaDe(8002);
    ASSERT_GE(fila, 0);
    const Currency precio = CCur(t.at(fila, t.fieldIndex(QStringLiteral("Precio"))));
    o.odcTotal = cur("5000");
    t.Move(fila);
    o.delProducto();
    EXPECT_EQ(o.odcTotal, cur("5000") - precio.rounded(2));
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(filaDe(8002), -1);

    t.MoveFirst();
    int id = 0;
    EXPECT_THROW(o.setRenglonEdit(nullptr, nullptr, nullptr, nullptr, id), qv::Error);
    o.updateRenglon(QStringLiteral("X"), 1, QStringLiteral("C"), cur("10"), 999999, 0);  // no such line: nothing
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(o.odcTotal, cur("5000") - precio.rounded(2));
    EXPECT_THROW(o.updateRenglon(QStringLiteral("X"), 1, QStringLiteral("C"), cur("10"), 8001, 0), qv::Error);
}

// A product on the order through a pre-order line, typed again: the typed line is its own, the
// pre-order's line keeps its quantity, and the stored order's subtotal is the sum of its stored
// lines, each quantity counted once.
TEST_F(ComprasOrdenes, AProductTypedBesideItsPreOrderLineIsStoredOnce)
{
    const int pre = preOrdenConfirmada("10");
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    Currency total;
    o.setPreNotaCompraComprar(pre, 0, cur("1"), total, 7001);
    ASSERT_EQ(total, cur("4275"));
    bool tiene = true;
    o.getExistProducConCantidadById(8001, tiene);
    EXPECT_FALSE(tiene) << "no question about the pre-order's line";
    Currency nota = total;
    o.addProductoConDatos(8001, cur("3"), cur("500"), {}, {}, {}, {}, {}, QStringLiteral("0"), cur("500"), cur("1500"), nota,
                          QStringLiteral("CA1"), QStringLiteral("CABLE"));
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    // The window's running total (the pre-order line's, then the typed line's added) is what the
    // stored lines add up to.
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT SUM(rocTotal) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?"), {id})),
              total + cur("1500"));
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT SUM(rocCantidad) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?"), {id})),
              cur("13"));
    EXPECT_EQ(enviada(pre), cur("10"));
}

// The server's table of refusals for the purchase order: a line whose amount is not its quantity
// times its net price or that takes 100 % off (-35), a subtotal that is not its lines' (before or
// after the bonus) or a total that is not the subtotal less its discounts (-36); nothing stored,
// the consistent order beside them stored.
TEST_F(ComprasOrdenes, TheServerRefusesAnOrderThatDoesNotAddUp)
{
    const auto renglon = [](const char* neto, const char* sub, const char* dto1 = "0") {
        return QStringLiteral("<ROOT><File ProductoID=\"8001\" Cantidad=\"2\" PrecioU=\"%1\" Dto1=\"%3\" Dto2=\"0\" Dto3=\"0\" Dto4=\"0\" "
                              "Dto5=\"0\" DtoReng=\"0\" PrecioSinDto=\"500\" SubTotal=\"%2\" prpoRengPreOrdenCompraId=\"0\"/></ROOT>")
            .arg(QString::fromLatin1(neto), QString::fromLatin1(sub), QString::fromLatin1(dto1));
    };
    enum { Lineas = 2, ListaIva = 5, Total = 7, SubTotal, DtoGeneral, DtoProveedor, Iva = 13, Bonif = 17 };
    const auto llamar = [&](const std::function<void(QVariantList&)>& cambio) {
        // 2 x 450 = 900, an other discount of 5 % (45): 855, VAT 21 % on it 179,55.
        QVariantList a{7001, QStringLiteral("20261220"), renglon("450", "900", "10"), QStringLiteral("<ROOT></ROOT>"),
                       QStringLiteral("<ROOT><File Dto=\"5\" Motivo=\"PAGO\" /></ROOT>"),
                       QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"179.55\" Base=\"855\"/></ROOT>"),
                       QStringLiteral("nota"), 855.0, 900.0, 45.0, 0.0, 0, 1.0, 179.55, motivo(), 1, 0, 0.0};
        cambio(a);
        return CLng(CallProcedureRecordset(QStringLiteral("addCompraNotaPedido"), a).at(0, 0));
    };
    const auto con = [](int i, QVariant v) { return [=](QVariantList& a) { a[i] = v; }; };
    struct Caso {
        const char* que;
        std::function<void(QVariantList&)> cambio;
        int codigo;
    };
    const Caso casos[] = {
        {"un importe del doble", con(Lineas, renglon("450", "1800", "10")), -35},
        {"un importe que no es cantidad por neto", con(Lineas, renglon("450", "899.98", "10")), -35},
        {"un descuento del 100 %", con(Lineas, renglon("0", "0", "100")), -35},
        {"un subtotal que no es el de sus líneas", [](QVariantList& a) { a[SubTotal] = 1800.0; a[Total] = 1755.0; }, -36},
        {"un total que no es el subtotal menos sus descuentos", con(Total, 900.0), -36},
        {"un descuento negativo", [](QVariantList& a) { a[DtoGeneral] = -45.0; a[Total] = 945.0; }, -36},
        // "Otros Descuentos" of 100 %, which the window takes: the server refuses the order of 0,00.
        {"otros descuentos del 100 %", [](QVariantList& a) {
             a[4] = QStringLiteral("<ROOT><File Dto=\"100\" Motivo=\"PAGO\" /></ROOT>");
             a[DtoGeneral] = 900.0;
             a[Total] = 0.0;
             a[Iva] = 0.0;
             a[ListaIva] = QStringLiteral("<ROOT></ROOT>");
         }, -37},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(llamar(c.cambio), c.codigo);
    }
    EXPECT_EQ(clsAppComprasNotaPedido::messageForCode(-35),
              QStringLiteral("El precio con descuentos o el importe de una línea no es el que dan su precio, sus descuentos y su "
                             "cantidad, o un descuento es del 100 % o más"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra")), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordcompra")), 0);
    // Stored: as sent, and with the subtotal after a bonus of 10 % as the entry window sends it.
    EXPECT_GT(llamar([](QVariantList&) {}), 0);
    // After a bonus of 10 %: 810, less 5 % (40,50): 769,50; the base 810 less 5 %, 769,50, VAT 161,60.
    EXPECT_GT(llamar([](QVariantList& a) {
                  a[Bonif] = 10.0;
                  a[SubTotal] = 810.0;
                  a[DtoGeneral] = 40.5;
                  a[Total] = 769.5;
                  a[Iva] = 161.6;
                  a[ListaIva] = QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"161.6\" Base=\"769.5\"/></ROOT>");
              }),
              0);
    // The same order stating its subtotal before the bonus is no longer stored.
    EXPECT_EQ(llamar([](QVariantList& a) { a[Bonif] = 10.0; }), -36);
}
