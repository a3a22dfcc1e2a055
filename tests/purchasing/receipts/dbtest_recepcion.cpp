// Goods received against the server: the texts the receipt carries, storing over two orders with
// pre-order links and then the rest, refusals that store nothing, deletion giving everything back,
// batch numbers under concurrency, and the timing of a large receipt.
#include "MessageRecorder.h"
#include "RecepcionFixture.h"
#include "core/Numbers.h"
#include "purchasing/clsAppComprasRemito.h"

#include <QElapsedTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace qv;
using namespace purchasingtest;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Amounts are built from decimal text, so the comparisons below are between Currency values and no
// double rounding enters them.
Currency C(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
// Reads one value as text. Tests that check several columns join them with CONCAT in the SQL, so
// that a single comparison covers the row.
QString S(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a).toString(); }
Currency D(const QString& sql, const QVariantList& a = {}) { return CCur(TestDb::scalar(sql, a)); }

// Looks a line up by its order line id, not by product, because product 8002 stands on two lines
// here (9112 and 9121). Gives -1 when the line is not loaded, which callers must check before
// using it as a row.
int fila(const Recordset& t, int roc)
{
    for (int r = 0; r < t.RecordCount(); ++r)
        if (CLng(t.at(r, t.fieldIndex(QStringLiteral("idRegNotaPedido")))) == roc) return r;
    return -1;
}

// Enters a received quantity as the grid would leave it in the recordset. A null despacho leaves
// that cell untouched, while an empty but non-null one would be written.
void recibir(clsAppComprasRemito& o, int roc, const char* cant, const QString& despacho = {})
{
    Recordset& t = *o.getRSProductos();
    const int r = fila(t, roc);
    // A failed ASSERT leaves this helper only; the calling test goes on, with nothing entered for
    // that line.
    ASSERT_GE(r, 0) << roc;
    t.setAt(r, t.fieldIndex(QStringLiteral("Cant. Recibida")), QVariant::fromValue(C(cant)));
    if (!despacho.isNull()) t.setAt(r, t.fieldIndex(QStringLiteral("Despacho")), despacho);
}

// Stores what was entered and returns the new receipt's id, or the negative refusal code. The
// receipt date (5 March) and the waybill date (4 March) differ so that swapping them would show in
// the stored row.
int guardar(clsAppComprasRemito& o, const QString& nro = QStringLiteral("0001-123"))
{
    // The batch rows must exist before addRemito, otherwise a reel product would go without its
    // batches. The result is ignored because receipts with no reel product pass through here too.
    o.getProductosFraccionadoQtty(QStringLiteral("CENTRAL"));
    return o.addRemito(7001, QDate(2024, 3, 5), deposito(), nro, 10, QStringLiteral("G-77"), QDate(2024, 3, 4), 0,
                       QString(), 1, QStringLiteral("nota del remito"));
}

// Sums the product's stock in the fixture's warehouse alone. With no stock row SUM gives NULL,
// which IFNULL turns into 0, so a baseline can be taken before anything is received.
Currency stock(int prod)
{
    return D(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ?"),
             {prod, deposito()});
}
Currency recibida(int roc)
{
    return D(QStringLiteral("SELECT rocContidadRecibida FROM vel_renglonordcompra WHERE rocRenglonOrdenCompraId = ?"), {roc});
}
// Quantity received so far on a pre-order line, which the server fills from the order line linked
// to it.
Currency preRecibida(int rpo)
{
    return D(QStringLiteral("SELECT rpoCantRecibida FROM vel_renglonpreordcompra WHERE rpoRengPreOrdenCompraId = ?"), {rpo});
}

// Each test starts from freshly prepared data and the qvt_cmp login. The login has to be set again
// here because some tests finish connected as another user.
class Recepcion : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareRecepcion();
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    }
    // A new object with both orders' pending lines.
    void cargar(clsAppComprasRemito& o)
    {
        // No grid widget is attached: the tests work on the recordsets directly.
        o.IniciaGrillaProductos(nullptr);
        o.IniciaGrillaProductosLote(nullptr);
        QTreeWidget l;
        o.IniciaListViewNotasCompra(&l);
        o.setListaNotaCompraRemito(&l, 7001, 1, 0);
        // Both orders must still have something pending for the supplier. This also holds for a
        // second call after a partial receipt, as when 9111 has 5 of its 10 left.
        ASSERT_EQ(l.topLevelItemCount(), 2);
        o.setPedido(9101);
        o.setPedido(9102);
    }
};

} // namespace

TEST_F(Recepcion, OpenOrdersAndTheirPendingLines)
{
    clsAppComprasRemito o;
    cargar(o);
    // This reference is used again after setPedido and delPedido, so those calls have to change
    // the recordset in place and not replace it.
    Recordset& t = *o.getRSProductos();
    // Two lines come from order 9101 (9111 and 9112) and one from 9102 (9121).
    ASSERT_EQ(t.RecordCount(), 3);
    const int r = fila(t, 9111);
    EXPECT_EQ(CStr(t.at(r, t.fieldIndex(QStringLiteral("Codigo")))), QStringLiteral("CA0001"));
    EXPECT_EQ(CStr(t.at(r, t.fieldIndex(QStringLiteral("Cod.Prov")))), QStringLiteral("C25"));
    EXPECT_EQ(CLng(t.at(r, t.fieldIndex(QStringLiteral("isFraccionado")))), 1);
    // Ticking again adds no second copy; unticking removes the order's lines only.
    o.setPedido(9101);
    EXPECT_EQ(t.RecordCount(), 3);
    o.delPedido(9101);
    // What remains is 9121 of order 9102.
    EXPECT_EQ(t.RecordCount(), 1);
    // A loaded line with no quantity entered does not count as something to receive.
    EXPECT_FALSE(o.getProductosCountCargar());
}

TEST_F(Recepcion, ReceivedLinesAndBatchTexts)
{
    clsAppComprasRemito o;
    cargar(o);
    // 12.5 is above the 10 pending on this line. Building the texts does not check that; the
    // refusal comes from the server when the receipt is stored.
    recibir(o, 9111, "12.5");
    // The despacho contains the sequence that ends a CDATA section, to prove that typed text
    // cannot break the XML.
    recibir(o, 9121, "1234.5", QStringLiteral("D]]>1"));
    Recordset& t = *o.getRSProductos();
    t.MoveLast();  // the text starts at the first line whatever line is current
    const QString xml = o.getXMLRenglonesGuardar(t);
    // The links to pre-order lines travel as an XML text inside the CDATA of the outer one. They
    // carry 3 and 4, which together stay below the 12.5 received.
    const QString l1 = QStringLiteral(
        "<File><ID><![CDATA[8001]]></ID><CantRecibida><![CDATA[12.5]]></CantRecibida><idRegNotaPedido><![CDATA[9111]]>"
        "</idRegNotaPedido><Despacho><![CDATA[]]></Despacho><XMLRengPreNota><![CDATA[<Renglones><Renglon "
        "RengPreOrdenCompraId=\"9511\" RenglonOrdenCompraId=\"9111\" Cantidad=\"3\"/><Renglon RengPreOrdenCompraId=\"9512\" "
        "RenglonOrdenCompraId=\"9111\" Cantidad=\"4\"/></Renglones>]]></XMLRengPreNota></File>");
    // A line with nothing received is still sent, with quantity 0 and an empty list of links;
    // storing it creates no receipt line.
    const QString l2 = QStringLiteral(
        "<File><ID><![CDATA[8002]]></ID><CantRecibida><![CDATA[0]]></CantRecibida><idRegNotaPedido><![CDATA[9112]]>"
        "</idRegNotaPedido><Despacho><![CDATA[]]></Despacho><XMLRengPreNota><![CDATA[<Renglones/>]]></XMLRengPreNota></File>");
    // The despacho is split over two CDATA sections: the first holds D]] and the second >1, which
    // a parser joins back into the typed text. The expected piece stops before the links, which
    // are not compared for this line.
    const QString l3 = QStringLiteral(
        "<File><ID><![CDATA[8002]]></ID><CantRecibida><![CDATA[1234.5]]></CantRecibida><idRegNotaPedido><![CDATA[9121]]>"
        "</idRegNotaPedido><Despacho><![CDATA[D]]]]><![CDATA[>1]]></Despacho>");
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<ROOT>") + l1 + l2 + l3)) << qPrintable(xml);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</ROOT>")));
    // Building the text walks all the lines and must then put the current one back. It was the
    // last, and positions count from 1, so it equals the number of lines.
    EXPECT_EQ(t.AbsolutePosition(), t.RecordCount());

    // No batches exist until getProductosFraccionadoQtty creates them. Then there is one row, for
    // reel product 8001 with its whole 12.5; product 8002 gets none.
    EXPECT_EQ(o.getXMLLotesGuardar(), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_TRUE(o.getProductosFraccionadoQtty(QStringLiteral("CENTRAL")));
    EXPECT_EQ(o.getQttyProductosLote(), 1);
    EXPECT_TRUE(o.getXMLLotesGuardar().contains(QStringLiteral("ProductoID=\"8001\" Cantidad=\"12.5\" NroLote=\"1\"")))
        << qPrintable(o.getXMLLotesGuardar());
}

TEST_F(Recepcion, StoreOverTwoOrdersWithPreOrdersThenTheRest)
{
    // Stock is compared with its value before the receipt, so the test does not depend on what the
    // fixture put in the warehouse.
    const Currency s1 = stock(8001), s2 = stock(8002);
    clsAppComprasRemito o;
    cargar(o);
    recibir(o, 9111, "5", QStringLiteral("DESP-1"));
    recibir(o, 9121, "2.5");
    ASSERT_TRUE(o.getProductosCountCargar());
    MessageRecorder msgs;
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(stock(8001), s1 + C("5"));
    EXPECT_EQ(stock(8002), s2 + C("2.5"));
    EXPECT_EQ(recibida(9111), C("5"));
    EXPECT_EQ(recibida(9121), C("2.5"));
    EXPECT_EQ(recibida(9112), C("0"));  // nothing received on it: no line stored
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_renglonremcompra WHERE rmcRemitoCompraId = ?"), {id}), QStringLiteral("2"));
    // The pre-order lines take 3 and then 2 of the 5.
    EXPECT_EQ(preRecibida(9511), C("3"));
    EXPECT_EQ(preRecibida(9512), C("2"));
    EXPECT_NE(o.checkPreNotaEnRemito(id), 0);
    // The quantity column keeps four decimals, so 5 reads as 5.0000 in the joined text. The batch
    // query below relies on the same.
    EXPECT_EQ(S(QStringLiteral("SELECT CONCAT(dspNro, '/', dspCantidad) FROM vel_despachos WHERE rmcRemitoCompraId = ?"), {id}),
              QStringLiteral("DESP-1/5.0000"));
    EXPECT_EQ(S(QStringLiteral("SELECT CONCAT(lotNro, '/', lotCantidad) FROM vel_lotes WHERE rmcRemitoCompraId = ?"), {id}),
              QStringLiteral("1/5.0000"));
    EXPECT_EQ(S(QStringLiteral("SELECT CONCAT(rmcTipo, '/', rmcFecha, '/', rmcFechaGuia, '/', traNroGuia) FROM vel_remitocompra "
                               "WHERE rmcRemitoCompraId = ?"),
                {id}),
              QStringLiteral("10/2024-03-05/2024-03-04/G-77"));
    // One stock movement for each of the two lines stored.
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE rmcRemitoCompraId = ?"), {id}), QStringLiteral("2"));
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_legajorecepcion WHERE rmcRemitoCompraId = ?"), {id}), QStringLiteral("1"));

    // The rest: 5 more of 8001 (the last 2 for 9512), and the order line is full.
    clsAppComprasRemito r;
    cargar(r);
    recibir(r, 9111, "5");
    const int id2 = guardar(r, QStringLiteral("0001-124"));
    ASSERT_GT(id2, 0);
    EXPECT_EQ(recibida(9111), C("10"));
    // 9511 was filled by the first receipt, so 2 of these 5 complete 9512 (2 + 2 = 4) and the
    // other 3 belong to no pre-order.
    EXPECT_EQ(preRecibida(9512), C("4"));
    EXPECT_EQ(r.checkPreNotaEnRemito(id2), 1);
    // A second batch of the same reel product: the next number.
    EXPECT_EQ(S(QStringLiteral("SELECT lotNro FROM vel_lotes WHERE rmcRemitoCompraId = ?"), {id2}), QStringLiteral("2"));
}

TEST_F(Recepcion, RefusalsStoreNothing)
{
    const Currency s1 = stock(8001);
    const QString antes = S(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra"));
    struct Caso {
        const char* cant;
        int codigo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"10.5", -4, "Uno o mas productos ya fueron recepcionados"},  // above the 10 pending
        {"-1", -4, "Uno o mas productos ya fueron recepcionados"},
    };
    for (const Caso& c : casos) {
        clsAppComprasRemito o;
        cargar(o);
        recibir(o, 9111, c.cant);
        // A valid line goes with the refused one. That 9121 still shows 0 received afterwards
        // proves that the receipt is refused as a whole, not line by line.
        recibir(o, 9121, "1");
        MessageRecorder msgs;
        EXPECT_EQ(guardar(o), c.codigo) << c.cant;
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(o.getRSProductos()->RecordCount(), 3);  // the entries stay
    }
    EXPECT_EQ(stock(8001), s1);
    EXPECT_EQ(recibida(9121), C("0"));
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")), antes);
    // The batch counter has no row either, so a refused receipt uses up no batch number.
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_lotecontador")), QStringLiteral("0"));

    // An order line of another supplier: -3; a login without the right: -20.
    clsAppComprasRemito o;
    cargar(o);
    recibir(o, 9121, "1");
    // The supplier is changed after cargar, which needs both orders listed under 7001. The object
    // therefore sends a line that was valid when loaded and is not when stored.
    exec(QStringLiteral("UPDATE vel_ordencompra SET proProveedorId = 7002 WHERE odcOrdenCompraId = 9102"));
    MessageRecorder msgs;
    EXPECT_EQ(guardar(o), -3);
    EXPECT_EQ(msgs.shown.at(0).text, QStringLiteral("Error al actualizar la orden de compra"));
    // Put back first, so that the next refusal can come from the login alone.
    exec(QStringLiteral("UPDATE vel_ordencompra SET proProveedorId = 7001 WHERE odcOrdenCompraId = 9102"));
    TestDb::connectAs(QStringLiteral("qvt_cmp_nada"), QStringLiteral("clave"));
    EXPECT_EQ(guardar(o), -20);
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")), antes);
}

TEST_F(Recepcion, DeleteGivesBackStockOrdersAndPreOrders)
{
    const Currency s1 = stock(8001);
    clsAppComprasRemito o;
    cargar(o);
    // 4 units fill 9511 with 3 and give 1 to 9512, so the deletion has something to return on both
    // pre-order lines.
    recibir(o, 9111, "4");
    const int id = guardar(o);
    ASSERT_GT(id, 0);

    // A second object loads the receipt from the database, so nothing entered in the first one can
    // reach these checks.
    clsAppComprasRemito v;
    v.IniciaGrillaProductos(nullptr);
    const auto g = v.setFormToEdit(id);
    ASSERT_TRUE(g.encontrado);
    EXPECT_EQ(g.proveedorId, 7001);
    const Recordset& t = *v.getRSProductos();
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(CStr(t.at(0, t.fieldIndex(QStringLiteral("Codigo")))), QStringLiteral("CA0001"));  // its own code
    EXPECT_EQ(CCur(t.at(0, t.fieldIndex(QStringLiteral("Cant. Recibida")))), C("4"));        // this receipt's

    MessageRecorder msgs;
    // Success is the receipt's own id; refusals are negative codes.
    EXPECT_EQ(v.deleteRemito(id), id);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(stock(8001), s1);
    EXPECT_EQ(recibida(9111), C("0"));
    EXPECT_EQ(preRecibida(9511), C("0"));
    EXPECT_EQ(preRecibida(9512), C("0"));
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_lotes")), QStringLiteral("0"));
    EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_legajorecepcion")), QStringLiteral("0"));
}

TEST_F(Recepcion, DeleteRefusedOnceFileMovedOrLineInvoiced)
{
    // The transfer needs another user as destination, since passing a file to its own holder is
    // refused.
    const int otro = TestDb::createLogin(QStringLiteral("qvt_cmp_otro"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    struct Caso {
        const char* sql;
        int codigo;
        const char* mensaje;
    };
    // Each case blocks deletion in its own way. The one without SQL transfers the reception file
    // through the class itself.
    const Caso casos[] = {
        {"UPDATE vel_renglonremcompra SET rrcCantidadFacturada = 1 WHERE rmcRemitoCompraId = ?", -2,
         "No puede eliminar este remito, El remito fué facturado"},
        {"UPDATE vel_despachos SET dspUsado = 1 WHERE rmcRemitoCompraId = ?", -4,
         "No puede eliminar este remito, Uno de los despacho fue utilizado"},
        {nullptr, -1, "No puede eliminar este remito, El legajo fue transferido"},
    };
    for (const Caso& c : casos) {
        clsAppComprasRemito o;
        cargar(o);
        // The despacho is needed for the second case, whose UPDATE would otherwise find no row.
        // Each pass takes 1 of the 10 pending on 9121, so all three receipts fit.
        recibir(o, 9121, "1", QStringLiteral("D-9"));
        const int id = guardar(o);
        ASSERT_GT(id, 0);
        if (c.sql) {
            exec(QString::fromLatin1(c.sql), {id});
        } else {
            const int legajo = TestDb::scalar(QStringLiteral("SELECT lreLegajoRecepcionId FROM vel_legajorecepcion WHERE "
                                                             "rmcRemitoCompraId = ?"),
                                              {id})
                                   .toInt();
            EXPECT_EQ(o.traspasarLegajo(legajo, otro), legajo);
        }
        MessageRecorder msgs;
        EXPECT_EQ(o.deleteRemito(id), c.codigo);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(S(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra WHERE rmcRemitoCompraId = ?"), {id}), QStringLiteral("1"));
        // The marks are cleared in the whole table, so the next case can be refused for its own
        // reason only.
        exec(QStringLiteral("UPDATE vel_renglonremcompra SET rrcCantidadFacturada = 0"));
        exec(QStringLiteral("UPDATE vel_despachos SET dspUsado = 0"));
    }
}

TEST_F(Recepcion, TwoLinesAndTwoWorkstationsGetDistinctBatchNumbers)
{
    // Two receipts of the reel product stored at the same moment from two connections.
    exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocCantidad = 100 WHERE rocRenglonOrdenCompraId = 9111"));
    // With 7 as the last number used, the next batch is 8.
    exec(QStringLiteral("INSERT INTO vel_lotecontador (prdProductoId, lcoUltimo) VALUES (8001, 7)"));
    clsAppComprasRemito o;
    cargar(o);
    recibir(o, 9111, "1");
    // Asking for the number only proposes it and does not advance the counter: the receipts below
    // still begin at 8.
    EXPECT_EQ(o.getLoteNroSerieByProd(8001), 8);
    o.getProductosFraccionadoQtty(QStringLiteral("CENTRAL"));
    const QString lineas = o.getXMLRenglonesGuardar(*o.getRSProductos());
    // Two batch rows of one product in one receipt.
    const QString lotes = QStringLiteral("<ROOT><File  ProductoID=\"8001\" Cantidad=\"0.5\" NroLote=\"8\" />"
                                         "<File  ProductoID=\"8001\" Cantidad=\"0.5\" NroLote=\"8\" /></ROOT>");
    // Each thread has a connection of its own, and the warehouse id and both texts are prepared
    // beforehand, so the threads share nothing but data they read and the guarded error text.
    Connection a, b;
    a.open(ConnectionSettings());
    b.open(ConnectionSettings());
    int ra = 0, rb = 0;
    const int dep = deposito();
    QString errores;
    std::mutex m;
    // Errors are caught inside the thread because an exception leaving a std::thread ends the
    // whole program. The mutex guards the text both may append to, while each writes its result to
    // its own variable.
    auto guardarEn = [&](Connection* c, int* r) {
        try {
            Recordset rs = c->callRecordset(QStringLiteral("addCompraRemito"),
                                            {7001, QStringLiteral("20240305"), lineas, lotes, dep, QStringLiteral("X"), 10,
                                             QStringLiteral("20240305"), 0, QString(), QStringLiteral("G"), 1, QString()});
            *r = CLng(rs.at(0, 0));
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> g(m);
            errores += QString::fromUtf8(e.what()) + QLatin1Char(' ');
        }
    };
    std::thread ta(guardarEn, &a, &ra), tb(guardarEn, &b, &rb);
    // Both joins must come before ra, rb and errores are read.
    ta.join();
    tb.join();
    EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
    ASSERT_GT(ra, 0);
    ASSERT_GT(rb, 0);
    // All four rows were sent with number 8, so the server assigns the final ones: 8 to 11 with no
    // repeats or gaps. Which receipt got which is not fixed, hence the ORDER BY; 8 before 10 also
    // shows that the numbers sort as numbers.
    EXPECT_EQ(S(QStringLiteral("SELECT GROUP_CONCAT(lotNro ORDER BY lotNro) FROM vel_lotes WHERE prdProductoId = 8001")),
              QStringLiteral("8,9,10,11"));
}

TEST_F(Recepcion, HundredLinesWithTwentyBatchesStore)
{
    // Creates products 8101 to 8200 from MariaDB's sequence table. The condition seq <= 20 yields
    // 1 or 0, which makes the first twenty reel products.
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva, prdBobina) "
                        "SELECT 8100 + seq, 'BM', seq, CONCAT('PRODUCTO ', seq), 1, seq <= 20 FROM seq_1_to_100"));
    exec(QStringLiteral("INSERT INTO vel_ordencompra (odcOrdenCompraId, proProveedorId, odcFecha, sucSucursalId, odcFechaImpresion) "
                        "VALUES (9199, 7001, '2026-12-01', 1, NOW())"));
    exec(QStringLiteral("INSERT INTO vel_renglonordcompra (odcOrdenCompraId, prdProductoId, rocCantidad, rocPrecio, rocPrecioConDto) "
                        "SELECT 9199, 8100 + seq, 10, 5, 5 FROM seq_1_to_100"));
    clsAppComprasRemito o;
    o.IniciaGrillaProductos(nullptr);
    o.IniciaGrillaProductosLote(nullptr);
    o.setPedido(9199);
    Recordset& t = *o.getRSProductos();
    ASSERT_EQ(t.RecordCount(), 100);
    for (int r = 0; r < 100; ++r) t.setAt(r, t.fieldIndex(QStringLiteral("Cant. Recibida")), QVariant::fromValue(C("3")));
    ASSERT_TRUE(o.getProductosFraccionadoQtty(QStringLiteral("CENTRAL")));
    // One batch row for each of the twenty reel products, none for the other eighty.
    ASSERT_EQ(o.getQttyProductosLote(), 20);
    const QString lineas = o.getXMLRenglonesGuardar(t);
    const QString lotes = o.getXMLLotesGuardar();
    // Calls the stored procedure directly with the texts the class built, so the id or refusal
    // code is read from the first column of its single answer row.
    Recordset rs = MainConnection().callRecordset(
        QStringLiteral("addCompraRemito"), {7001, QStringLiteral("20240305"), lineas, lotes, deposito(), QStringLiteral("X"), 10,
                                            QStringLiteral("20240305"), 0, QString(), QStringLiteral("G"), 1, QString()});
    const int id = CLng(rs.at(0, 0));
    ASSERT_GT(id, 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonremcompra WHERE rmcRemitoCompraId = ?"), {id}).toInt(), 100);
}
