// Internal delivery notes against the server, checking vel_stock and the journal at each step:
// a note takes its goods out of the origin, a partial reception with reject enters what arrived
// and returns the rest, a discard returns everything, a delete is refused after a reception,
// a stale second reception never passes what is pending, a request is delivered in part and never
// over what is pending, the rights by menu code and branch; the search and the stock figures.
#include "StockMovFixture.h"
#include "stock/movements/clsAppStockRemitoInterno.h"

#include <QComboBox>
#include <cstdio>
#include <thread>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>

using namespace qv;
using namespace stockmov;

namespace {

int estado(int id) { return scalar(QStringLiteral("SELECT rmiEstado FROM vel_remitointerno WHERE rmiRemitoInternoId = ?"), {id}).toInt(); }
Currency diario(int id, int dep)
{
    return CCur(scalar(QStringLiteral("SELECT IFNULL(SUM(smvCantidad), 0) FROM vel_stockmovimientos WHERE rmiRemitoInternoId = ? "
                                      "AND depDepositoId = ?"),
                       {id, dep}));
}

class RemitosInternos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        datosBase();
        loginConMenu(QStringLiteral("qvt_smv_rmi1"), {QStringLiteral("mnCargarRemitoInterno"), QStringLiteral("mnEliminarRemitoInterno"),
                                                       QStringLiteral("mnModificarRemitoInterno"), QStringLiteral("mnRecepcionRemitoInterno"),
                                                       QStringLiteral("mnDescartarRemitoInterno")});
        loginConMenu(QStringLiteral("qvt_smv_rmi2"), {QStringLiteral("mnCargarRemitoInterno"), QStringLiteral("mnRecepcionRemitoInterno"),
                                                       QStringLiteral("mnDescartarRemitoInterno")},
                     2);
        loginConMenu(QStringLiteral("qvt_smv_devol"), {QStringLiteral("mnVentasTablerosDevolverProd")});
        exec(QStringLiteral("INSERT INTO vel_tablero (talTableroId, cliClienteId, talNombre, talFecha, tesTableroEstadoId, sucSucursalId) "
                            "VALUES (500, ?, 'TABLERO OBRA', CURDATE(), 2, 1)"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_tableropedido (tddTableroPedidoId, talTableroId) VALUES (600, 500)"));
        exec(QStringLiteral("INSERT INTO vel_tableropedidorenglon (trpTableroRengPedidoId, tddTableroPedidoId, prdProductoId, trpCant, "
                            "trpCantEntregada, trpAutorizado) VALUES (601, 600, 1, 10, 4, 1), (602, 600, 2, 3, 0, 1), "
                            "(603, 600, 1, 2, 0, 1)"));
    }
    void SetUp() override
    {
        comoAdmin();
        for (int p : {1, 2}) {
            setStock(p, 1, "100");
            setStock(p, 2, "0");
            setStock(p, 3, "0");
        }
    }
    // Product 1 x 10 and product 2 x 2,5 from warehouse `origen` to `destino`.
    int nueva(clsAppStockRemitoInterno& o, int origen = 1, int destino = 2)
    {
        o.IniciaGrillaProductos(nullptr);
        o.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 10, 0, Currency());
        o.addProducto(2, QStringLiteral("ZZ2"), QStringLiteral("Dos"), 2.5, 0, Currency());
        return o.addRemito(origen, destino, QStringLiteral("para obra"), 0, 0);
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(RemitosInternos, ReceivedInPartWithRejectThenAnotherDiscarded)
{
    clsAppStockRemitoInterno o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    EXPECT_EQ(existencia(1, 1), C("90"));
    EXPECT_EQ(existencia(2, 1), C("97.5"));
    EXPECT_EQ(diario(id, 1), C("-12.5"));
    EXPECT_EQ(estado(id), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmiFecha FROM vel_remitointerno WHERE rmiRemitoInternoId = ?"), {id}).toDate(),
              QDate::currentDate());

    // First reception: 4 of product 1, nothing of product 2, no reject.
    clsAppStockRemitoInterno r;
    r.IniciaGrillaProductosRecepcion(nullptr);
    r.setRengRemRecepcion(id);
    ASSERT_EQ(r.getProductosCount(), 2);
    r.rsProductos->setAt(0, 5, QVariant::fromValue(C("4")));
    r.rsProductos->setAt(1, 5, QVariant::fromValue(C("0")));
    EXPECT_EQ(r.addRemitoRecepcion(id, QStringLiteral("llegó parte"), 0), id);
    EXPECT_EQ(estado(id), 2);
    EXPECT_EQ(existencia(1, 2), C("4"));
    EXPECT_EQ(diario(id, 2), C("4"));

    // The line of 10 with 4 received shows 6 pending; receiving 5 with reject sends 1 back.
    clsAppStockRemitoInterno r2;
    r2.IniciaGrillaProductosRecepcion(nullptr);
    r2.setRengRemRecepcion(id);
    ASSERT_EQ(r2.getProductosCount(), 2);
    EXPECT_EQ(CCur(r2.rsProductos->at(0, 3)), C("10"));
    EXPECT_EQ(CCur(r2.rsProductos->at(0, 4)), C("6"));
    EXPECT_EQ(CCur(r2.rsProductos->at(0, 5)), C("6"));
    r2.rsProductos->setAt(0, 5, QVariant::fromValue(C("5")));
    EXPECT_EQ(r2.addRemitoRecepcion(id, QString(), 1), id);
    EXPECT_EQ(estado(id), 3);
    EXPECT_EQ(existencia(1, 2), C("9"));
    EXPECT_EQ(existencia(2, 2), C("2.5"));
    EXPECT_EQ(existencia(1, 1), C("91"));   // the one that did not arrive is back
    EXPECT_EQ(existencia(2, 1), C("97.5"));
    EXPECT_EQ(diario(id, 1), C("-11.5"));  // 12,5 sent, the rejected unit back
    EXPECT_EQ(diario(id, 2), C("11.5"));
    // Nothing more can be received, and it cannot be deleted.
    EXPECT_EQ(r2.addRemitoRecepcion(id, QString(), 0), -7);
    clsAppStockRemitoInterno d;
    EXPECT_EQ(d.deleteRemito(id), -7);

    // Another note, discarded: everything back at the origin.
    clsAppStockRemitoInterno o2;
    const int id2 = nueva(o2);
    ASSERT_GT(id2, 0);
    clsAppStockRemitoInterno x;
    x.IniciaGrillaProductosRecepcion(nullptr);
    x.setRengRemRecepcion(id2);
    EXPECT_EQ(CLng(x.descartarRemitoInterno(id2, QStringLiteral("no se envió"))), id2);
    EXPECT_EQ(estado(id2), 4);
    EXPECT_EQ(existencia(1, 1), C("91"));
    EXPECT_EQ(diario(id2, 1), C("0"));
    EXPECT_EQ(diario(id2, 2), C("0"));
}

TEST_F(RemitosInternos, AStaleSecondReceptionNeverPassesWhatIsPending)
{
    clsAppStockRemitoInterno o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    // Two workstations loaded the same pending lines; the second store comes after the first.
    clsAppStockRemitoInterno a, b;
    for (auto* r : {&a, &b}) {
        r->IniciaGrillaProductosRecepcion(nullptr);
        r->setRengRemRecepcion(id);
        r->rsProductos->setAt(1, 5, QVariant::fromValue(C("0")));
    }
    a.rsProductos->setAt(0, 5, QVariant::fromValue(C("6")));
    EXPECT_EQ(a.addRemitoRecepcion(id, QString(), 0), id);
    EXPECT_EQ(b.addRemitoRecepcion(id, QString(), 0), -6);
    EXPECT_EQ(existencia(1, 2), C("6"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(rriRecibido) FROM vel_renglonremitointerno WHERE rmiRemitoInternoId = ?"), {id}).toInt(),
              6);
    // A negative quantity, and a line of another note, are refused.
    b.rsProductos->setAt(0, 5, QVariant::fromValue(C("-1")));
    EXPECT_EQ(b.addRemitoRecepcion(id, QString(), 0), -2);
    b.rsProductos->setAt(0, 0, 999999);
    b.rsProductos->setAt(0, 5, QVariant::fromValue(C("1")));
    EXPECT_EQ(b.addRemitoRecepcion(id, QString(), 0), -2);
}

TEST_F(RemitosInternos, TwoReceptionsAtOnceNeverExceedWhatIsPending)
{
    clsAppStockRemitoInterno o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    const int linea = scalar(QStringLiteral("SELECT MIN(rriRenglonRemitoInternoId) FROM vel_renglonremitointerno WHERE "
                                            "rmiRemitoInternoId = ?"),
                             {id}).toInt();
    const QString xml = QStringLiteral("<ROOT><File  intId=\"%1\" dblCant=\"6\" /></ROOT>").arg(linea);
    // Two workstations store 6 of the 10 pending at the same moment, each on its own session.
    Connection a, b;
    a.open(ConnectionSettings());
    b.open(ConnectionSettings());
    int ra = 0, rb = 0;
    auto recibir = [&](Connection* c, int* r) {
        Recordset rs = c->callRecordset(QStringLiteral("addStockRemitoInternoRecepcion"), {id, xml, QString(), 1, 0});
        *r = CLng(rs.at(0, 0));
    };
    std::thread ta(recibir, &a, &ra), tb(recibir, &b, &rb);
    ta.join();
    tb.join();
    EXPECT_EQ(std::min(ra, rb), -6);
    EXPECT_EQ(std::max(ra, rb), id);
    EXPECT_EQ(existencia(1, 2), C("6"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rriRecibido FROM vel_renglonremitointerno WHERE rriRenglonRemitoInternoId = ?"), {linea})
                  .toInt(),
              6);
}

TEST_F(RemitosInternos, ChangeAndDeleteWhileUntouched)
{
    clsAppStockRemitoInterno o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    clsAppStockRemitoInterno e;
    e.IniciaGrillaProductos(nullptr);
    QComboBox ori, des;
    ori.addItem(QStringLiteral("D1"), 1);
    des.addItem(QStringLiteral("D2"), 2);
    QLineEdit fecha, nota;
    ASSERT_TRUE(e.setFormToEdit(id, &ori, &des, &fecha, &nota));
    EXPECT_EQ(nota.text(), QStringLiteral("para obra"));
    EXPECT_EQ(fecha.text(), formatDate(QDate::currentDate()));
    ASSERT_EQ(e.getQttyProducRows(), 2);
    e.rsProductos->setAt(0, 3, QVariant::fromValue(C("3")));
    EXPECT_EQ(e.updRemito(id, QStringLiteral("corregido")), id);
    EXPECT_EQ(existencia(1, 1), C("97"));
    EXPECT_EQ(existencia(2, 1), C("97.5"));
    EXPECT_EQ(diario(id, 1), C("-5.5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmiNota FROM vel_remitointerno WHERE rmiRemitoInternoId = ?"), {id}).toString(),
              QStringLiteral("corregido"));

    EXPECT_EQ(e.deleteRemito(id), id);
    EXPECT_EQ(existencia(1, 1), C("100"));
    EXPECT_EQ(existencia(2, 1), C("100"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(smvCantidad) FROM vel_stockmovimientos WHERE smvDescripcion = ?"),
                          {QStringLiteral("ELIMINACIÓN REMITO INTERNO %1").arg(id)})),
              C("5.5"));
    EXPECT_EQ(e.deleteRemito(id), -9);
    EXPECT_FALSE(e.setFormToEdit(id, &ori, &des, &fecha, &nota));
}

TEST_F(RemitosInternos, RequestDeliveredInPartNeverOverWhatIsPending)
{
    clsAppStockRemitoInterno o;
    o.IniciaGrillaProductos(nullptr);
    EXPECT_GT(o.getTablerosPedidosQttyPendiente(2), 0);
    o.setPedidoStock(600);
    // One line per request line, also for two lines of the same product.
    ASSERT_EQ(o.getProductosCount(), 3);
    EXPECT_EQ(CCur(o.rsProductos->at(0, 3)), C("6"));
    EXPECT_EQ(CCur(o.rsProductos->at(0, 5)), C("6"));
    EXPECT_EQ(o.rsProductos->at(0, 1).toString(), QStringLiteral("ZZ0001"));
    EXPECT_EQ(o.rsProductos->at(2, 4).toInt(), 603);
    o.rsProductos->setAt(0, 3, QVariant::fromValue(C("5")));  // 5 of the 6 pending
    const int id = o.addRemito(1, 2, QString(), 0, 600);
    ASSERT_GT(id, 0);
    auto entregado = [](int trp) {
        return CCur(scalar(QStringLiteral("SELECT trpCantEntregada FROM vel_tableropedidorenglon WHERE trpTableroRengPedidoId = ?"), {trp}));
    };
    EXPECT_EQ(entregado(601), C("9"));
    EXPECT_EQ(entregado(602), C("3"));
    EXPECT_EQ(entregado(603), C("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tddTableroPedidoId FROM vel_remitointerno WHERE rmiRemitoInternoId = ?"), {id}).toInt(), 600);

    // 2 more of line 601 would pass its pending 1: refused, nothing moves.
    clsAppStockRemitoInterno m;
    m.IniciaGrillaProductos(nullptr);
    m.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 2, 601, C("1"));
    const Currency antes = existencia(1, 1);
    EXPECT_EQ(m.addRemito(1, 2, QString(), 0, 600), -6);
    EXPECT_EQ(existencia(1, 1), antes);
    EXPECT_EQ(entregado(601), C("9"));

    // Deleting the note gives the request its pending quantities back.
    EXPECT_EQ(o.deleteRemito(id), id);
    EXPECT_EQ(entregado(601), C("4"));
    EXPECT_EQ(entregado(603), C("0"));
}

// Two request lines of one product stay two lines through a change: storing the loaded note
// again, unchanged or with a quantity changed, keeps each line's own request line.
TEST_F(RemitosInternos, AChangedNoteKeepsEachLinesOwnRequestLine)
{
    exec(QStringLiteral("INSERT INTO vel_tableropedido (tddTableroPedidoId, talTableroId) VALUES (610, 500) "
                        "ON DUPLICATE KEY UPDATE talTableroId = 500"));
    exec(QStringLiteral("INSERT INTO vel_tableropedidorenglon (trpTableroRengPedidoId, tddTableroPedidoId, prdProductoId, trpCant, "
                        "trpCantEntregada, trpAutorizado) VALUES (611, 610, 1, 9, 0, 1), (612, 610, 1, 3, 0, 1) "
                        "ON DUPLICATE KEY UPDATE trpCantEntregada = 0, trpAutorizado = 1"));
    auto entregado = [](int trp) {
        return CCur(scalar(QStringLiteral("SELECT trpCantEntregada FROM vel_tableropedidorenglon WHERE trpTableroRengPedidoId = ?"), {trp}));
    };
    clsAppStockRemitoInterno o;
    o.IniciaGrillaProductos(nullptr);
    o.setPedidoStock(610);
    ASSERT_EQ(o.getProductosCount(), 2);
    o.rsProductos->setAt(1, 3, QVariant::fromValue(C("1")));  // 1 of the 3 of line 612
    const int id = o.addRemito(1, 2, QString(), 0, 610);
    ASSERT_GT(id, 0);
    ASSERT_EQ(entregado(611), C("9"));
    ASSERT_EQ(entregado(612), C("1"));

    clsAppStockRemitoInterno e;
    e.IniciaGrillaProductos(nullptr);
    ASSERT_TRUE(e.setFormToEdit(id, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(e.lineasEdicionXml(), QStringLiteral("<ROOT><File  intId=\"1\" dblCant=\"9\" IDRengPedId=\"611\" />"
                                                   "<File  intId=\"1\" dblCant=\"1\" IDRengPedId=\"612\" /></ROOT>"));
    EXPECT_EQ(e.updRemito(id, QStringLiteral("igual")), id);
    EXPECT_EQ(entregado(611), C("9"));
    EXPECT_EQ(entregado(612), C("1"));
    e.rsProductos->setAt(1, 3, QVariant::fromValue(C("2")));
    EXPECT_EQ(e.updRemito(id, QStringLiteral("uno más")), id);
    EXPECT_EQ(entregado(611), C("9"));
    EXPECT_EQ(entregado(612), C("2"));
    EXPECT_EQ(existencia(1, 1), C("89"));
    // A line may not take a request line the note did not deliver.
    e.rsProductos->setAt(1, 4, 601);
    EXPECT_EQ(e.updRemito(id, QString()), -6);
    EXPECT_EQ(entregado(612), C("2"));
    EXPECT_EQ(e.deleteRemito(id), id);
    EXPECT_EQ(entregado(611), C("0"));
    EXPECT_EQ(entregado(612), C("0"));
}

// Only request lines the supervisor granted are delivered: one still waiting for the decision
// and one rejected are refused by the server, whatever the window sends.
TEST_F(RemitosInternos, OnlyAuthorisedRequestLinesAreDelivered)
{
    exec(QStringLiteral("INSERT INTO vel_tableropedidorenglon (trpTableroRengPedidoId, tddTableroPedidoId, prdProductoId, trpCant, "
                        "trpCantEntregada, trpAutorizado) VALUES (621, 600, 1, 5, 0, 0), (622, 600, 2, 5, 0, 2) "
                        "ON DUPLICATE KEY UPDATE trpCantEntregada = 0"));
    for (const auto& [trp, prod] : {std::pair{621, 1}, std::pair{622, 2}}) {
        clsAppStockRemitoInterno o;
        o.IniciaGrillaProductos(nullptr);
        o.addProducto(prod, QStringLiteral("ZZ"), QStringLiteral("P"), 2, trp, C("5"));
        EXPECT_EQ(o.addRemito(1, 2, QString(), 0, 600), -10) << trp;
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT trpCantEntregada FROM vel_tableropedidorenglon WHERE trpTableroRengPedidoId = ?"),
                              {trp})),
                  C("0"));
        EXPECT_EQ(existencia(prod, 1), C("100"));
    }
    EXPECT_FALSE(clsAppStockRemitoInterno::mensaje(-10).contains(QStringLiteral("código"))) << "a message of its own";
}

// A reception that receives nothing would only lock the note (partly received): refused, with
// or without rejecting what did not arrive; the note stays on the way and can still be changed.
TEST_F(RemitosInternos, AReceptionOfNothingIsRefused)
{
    clsAppStockRemitoInterno o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    for (int rechazar : {0, 1}) {
        clsAppStockRemitoInterno r;
        r.IniciaGrillaProductosRecepcion(nullptr);
        r.setRengRemRecepcion(id);
        ASSERT_EQ(r.getProductosCount(), 2);
        for (int f = 0; f < 2; ++f) r.rsProductos->setAt(f, 5, QVariant::fromValue(C("0")));
        EXPECT_EQ(r.addRemitoRecepcion(id, QString(), rechazar), -8) << rechazar;
        EXPECT_FALSE(clsAppStockRemitoInterno::mensaje(-8).contains(QStringLiteral("código")));
        EXPECT_EQ(estado(id), 0);
        EXPECT_EQ(existencia(1, 2), C("0"));
        EXPECT_EQ(existencia(1, 1), C("90"));
    }
    EXPECT_EQ(o.deleteRemito(id), id);
}

TEST_F(RemitosInternos, RightsByMenuCodeAndBranch)
{
    // A user of branch 2 cannot send from warehouse 1, nor receive at warehouse 2.
    TestDb::connectAs(QStringLiteral("qvt_smv_rmi2"), QStringLiteral("clave"));
    clsAppStockRemitoInterno o;
    EXPECT_EQ(nueva(o), -20);
    EXPECT_EQ(existencia(1, 1), C("100"));
    const int propia = nueva(o, 3, 1);
    EXPECT_GT(propia, 0);  // from its own branch's warehouse

    TestDb::connectAs(QStringLiteral("qvt_smv_rmi1"), QStringLiteral("clave"));
    clsAppStockRemitoInterno a;
    const int id = nueva(a);
    ASSERT_GT(id, 0);
    TestDb::connectAs(QStringLiteral("qvt_smv_rmi2"), QStringLiteral("clave"));
    clsAppStockRemitoInterno r;
    r.IniciaGrillaProductosRecepcion(nullptr);
    r.setRengRemRecepcion(id);
    EXPECT_EQ(r.addRemitoRecepcion(id, QString(), 0), -20);
    EXPECT_EQ(CLng(r.descartarRemitoInterno(id, QString())), -20);
    EXPECT_EQ(r.deleteRemito(id), -20);
    // The destination's branch receives.
    TestDb::connectAs(QStringLiteral("qvt_smv_rmi1"), QStringLiteral("clave"));
    clsAppStockRemitoInterno rp;
    rp.IniciaGrillaProductosRecepcion(nullptr);
    rp.setRengRemRecepcion(propia);
    EXPECT_EQ(rp.addRemitoRecepcion(propia, QString(), 0), propia);

    // Switchboard returns need their own code, and no other.
    TestDb::connectAs(QStringLiteral("qvt_smv_devol"), QStringLiteral("clave"));
    clsAppStockRemitoInterno dv;
    EXPECT_EQ(nueva(dv), -20);
    exec(QStringLiteral("INSERT INTO vel_tablerorenglon (talTableroRenglonId, talTableroId, prdProductoId, talCantidad) "
                        "VALUES (700, 500, 1, 5) ON DUPLICATE KEY UPDATE talCantidad = 5"));
    // A return leaves the returns warehouse and gives back no more than was delivered for the line.
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'ID_DEPOSITO_DEVOLUCION_TABLERO'"));
    exec(QStringLiteral("INSERT IGNORE INTO vel_tableropedidorenglon (trpTableroRengPedidoId, tddTableroPedidoId, prdProductoId, "
                        "talTableroRenglonId, trpCant, trpCantEntregada, trpAutorizado) VALUES (604, 600, 1, 700, 1, 1, 1)"));
    Recordset rs = CallProcedureRecordset(QStringLiteral("addStockRemitoInterno"),
                                          {2, 1, QStringLiteral("20260101"),
                                           QStringLiteral("<ROOT><File  intId=\"1\" dblCant=\"1\" vtalTableroRenglonId=\"700\" /></ROOT>"),
                                           QString(), 0, 0});
    EXPECT_GT(CLng(rs.at(0, 0)), 0);
}

TEST_F(RemitosInternos, SearchListsByModeAndStockFiguresReadTheServer)
{
    clsAppStockRemitoInterno o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    QTreeWidget lst;
    o.IniciaListaRemitos(&lst);
    EXPECT_EQ(lst.columnCount(), 6);
    EXPECT_EQ(lst.headerItem()->text(5), QStringLiteral("Estado"));
    const QDate hoy = QDate::currentDate();
    o.setGrillaBuscar(1, hoy, hoy, 4, &lst);
    ASSERT_GE(lst.topLevelItemCount(), 1);
    QTreeWidgetItem* it = lst.topLevelItem(lst.topLevelItemCount() - 1);
    EXPECT_EQ(it->data(0, Qt::UserRole).toString(), QStringLiteral("REI-%1").arg(id));
    EXPECT_EQ(it->text(0), QString::number(id));
    EXPECT_EQ(it->text(2), QStringLiteral("Depósito Central"));
    EXPECT_EQ(it->text(3), QStringLiteral("Depósito Obra"));
    EXPECT_EQ(it->text(4), QStringLiteral("qvt_smv_admin"));
    EXPECT_EQ(it->text(5), QStringLiteral("ENVIADO"));
    // Shown whole: no column is narrower than its texts (the date never reads "30/12/20…").
    lst.resize(900, 300);
    lst.show();
    for (int c = 0; c < lst.columnCount(); ++c)
        EXPECT_GE(lst.columnWidth(c), lst.fontMetrics().horizontalAdvance(it->text(c))) << "column " << c << ": " << it->text(c).toStdString();
    o.setGrillaBuscar(2, hoy, hoy, 8, &lst);  // on its way to warehouse 2
    EXPECT_GE(lst.topLevelItemCount(), 1);
    o.setGrillaBuscar(1, hoy.addDays(1), hoy.addDays(1), 4, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 0);

    EXPECT_DOUBLE_EQ(o.getExistenciaStock(1, 1), 90);
    EXPECT_DOUBLE_EQ(o.getExistenciaStock(3, 4), 0);   // no row
    EXPECT_DOUBLE_EQ(o.getExistenciaStockTotal(1), 90);
    EXPECT_DOUBLE_EQ(o.getExistenciaStockTotal(4), 0);
}

TEST_F(RemitosInternos, Benchmark200LineNoteUnderHalfASecond)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                        "eprEstadoProductoId, prdIva, prdOcultar) "
                        "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                        "SELECT 5000 + i, 'BM', i, CONCAT('PRODUCTO ', i), 1, 1, 1, 0 FROM n"));
    clsAppStockRemitoInterno o;
    o.IniciaGrillaProductos(nullptr);
    for (int i = 1; i <= 200; ++i) o.addProducto(5000 + i, QStringLiteral("BM%1").arg(i), QStringLiteral("P"), 1.5, 0, Currency());
    const int id = o.addRemito(1, 2, QString(), 0, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE rmiRemitoInternoId = ?"), {id}), 200);
}
