// The sales order object against the server: lines priced from the list and saved, loaded and
// edited; pending quantities taken over, given back and refused; the guards in their order on
// the program and again on the server; searches; workbook and mobile imports; the cost review.
#include "MessageRecorder.h"
#include "reports/ReportRuntime.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/orders/clsAppVentasNotaPedido.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

// A line as the entry forms add it: price, quantity, subtotal and total given.
void agregar(clsAppVentasNotaPedido& o, int prod, Currency precio, double cant, int idRengNP = 0, int oferta = 0,
             Currency costo = {}, Currency rent = {})
{
    const Currency sub = roundAmount(precio * Currency::fromDouble(cant), 2);
    const Currency total = o.getPrecioConImpProducto(1, prod, sub);
    o.addProducto(prod, QStringLiteral("ZZ%1").arg(prod), precio, {}, {}, {}, precio, o.getPrecioConImpProducto(1, prod, precio),
                  {}, cant, sub, total, oferta, 0, idRengNP, 1, 1, 1, costo, rent, 0, QString(), {});
}

int guardar(clsAppVentasNotaPedido& o, int estado = 0, int moneda = 0, int cliente = 1)
{
    return o.addNotaPedido(2, cliente, QDate(2026, 12, 20), {}, {}, 2, QStringLiteral("nota <1>"), 1, estado, QString(), 0, 1, 0, 0,
                           moneda);
}

Currency pendiente(int renglon)
{
    return Currency::fromVariant(scalar(QStringLiteral("SELECT rovCantidad - rovCantidadEnvio - rovCantidadPendiente "
                                                       "FROM vel_renglonordventa WHERE rovRenglonOrdVentaId = ?"),
                                        {renglon}));
}
// Opens a shipped report as the report window does, from branch 1's folder, and counts its rows.
int filasDelReporte(const QString& file, int pedido)
{
    QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
    pw.open(QIODevice::ReadOnly);
    reports::setReportPassword(QString::fromUtf8(pw.readAll()).trimmed());
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes1/");
    r.file = file;
    r.parameters = {{QStringLiteral("intPedidoId"), pedido}};
    reports::DbReportSource source;
    const QString key = reports::newSessionKey();
    auto doc = reports::openReport(r, source, key);
    EXPECT_GE(doc->pageCount(), 1);
    const int rows = doc->rowCount();
    reports::clearSession(key);
    return rows;
}

int primerRenglon(int orden)
{
    return scalar(QStringLiteral("SELECT MIN(rovRenglonOrdVentaId) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {orden}).toInt();
}

class NotasPedido : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_np_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_np_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        // List 1: product 1 at 100 (wanted profit 30, cost 50), product 2 at 200 (10, cost 150);
        // product 3 is not in the list.
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 50 WHERE prdProductoId = 1"));
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 150 WHERE prdProductoId = 2"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 2, 200, 10)"));
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva) VALUES (12, 'AB', 12, '  TORNILLO  ', 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 12, 10, 0)"));
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_np_admin"), QStringLiteral("clave"));
        SessionSettings().MinimumProfit = Currency();
        SessionSettings().BOOL_AUTORIZACION = true;
    }
    qvtest::MessageRecorder messages;
};

TEST_F(NotasPedido, LinesTakeCostAndProfitFromTheListAndTaxesCompound)
{
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    EXPECT_EQ(o.getPrecioConImpProducto(1, 1, Currency(100)), Currency(121));
    EXPECT_EQ(o.getPrecioConImpProducto(1, 3, Currency(100)), Currency(121));
    EXPECT_EQ(o.getPrecioCostoProducto(1, 1, Currency(121)), Currency(100));

    agregar(o, 1, Currency(100), 2);                                          // cost 50 x 2, profit 30
    o.addProducto(2, QStringLiteral("ZZ2"), Currency(110), {}, {}, {}, Currency(110), Currency(121), {}, 1, Currency(110),
                  C("121.55"), 5, 0, 0, 1, 1, 1, {}, {}, 0, QString(), {});   // offer: 110 / 1.10 = 100
    o.addProducto(3, QStringLiteral("ZZ3"), Currency(10), {}, {}, {}, Currency(10), C("12.1"), {}, 1, Currency(10), C("12.1"),
                  0, 0, 0, 1, 1, 1, Currency(7), Currency(20), 0, QString(), {}); // not in the list: explicit values
    o.addProducto(999, QStringLiteral("NO"), Currency(1), {}, {}, {}, {}, {}, {}, 1, Currency(1), Currency(1), 0, 0, 0, 1, 1, 1,
                  {}, {}, 0, QString(), {});                                    // unknown product: no line
    const Recordset& rs = *o.rsProductos;
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("Descripcion"))).toString(), QStringLiteral("VARIOS IVA 21%"));
    EXPECT_EQ(Currency::fromVariant(rs.at(1, rs.fieldIndex(QStringLiteral("PrecioCompra")))), Currency(100));
    EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("monCotiza")))), Currency(1)); // rate 0 counts 1
    EXPECT_EQ(o.dblMontoCompra, Currency(100 + 100 + 7));
    EXPECT_EQ(o.dblSumaRent, Currency(30 + 10 + 20));
    EXPECT_EQ(o.dblPorcRent, Currency(20));
    EXPECT_DOUBLE_EQ(o.odvSubTotal, 320);
    EXPECT_DOUBLE_EQ(o.odvMonto, 242 + 121.55 + 12.1);

    // The salesman's minimum caps the list's profit.
    SessionSettings().MinimumProfit = Currency(15);
    Currency p, c, r;
    o.getRentProductoByLista(1, 1, p, c, r, 0);
    EXPECT_EQ(r, Currency(15));
    o.getRentProductoByLista(2, 1, p, c, r, 0);
    EXPECT_EQ(r, Currency(10));

    // Changing the first line's quantity from 2 to 3 moves the cost by one unit of 50.
    ASSERT_TRUE(o.getExistProducById(1));
    o.updateRenglon(1, 1, QStringLiteral("ZZ1"), Currency(100), {}, {}, {}, Currency(100), Currency(121), {}, 3, Currency(300),
                    Currency(363), 1, 0, 0, QString(), {});
    EXPECT_EQ(o.dblMontoCompra, Currency(150 + 100 + 7));
    EXPECT_DOUBLE_EQ(o.odvSubTotal, 420);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NotasPedido, SaveLoadEditKeepLinesCommissionAndTheServerStoresOnlyStatesZeroToTwo)
{
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    agregar(o, 1, Currency(100), 2);
    agregar(o, 2, Currency(200), 1.5);
    Recordset& rs = *o.rsProductos;
    rs.setAt(0, rs.fieldIndex(QStringLiteral("Comision")), QVariant::fromValue(C("3.5")));
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvNota FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toString(),
              QStringLiteral("nota <1>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvFechaEntrega FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toDate(),
              QDate(2026, 12, 20));

    clsAppVentasNotaPedido h;
    ASSERT_TRUE(h.load(id));
    EXPECT_EQ(h.cliClienteId, 1);
    EXPECT_EQ(h.odvOrdenVentaId, id);
    EXPECT_DOUBLE_EQ(h.odvMonto, o.odvMonto);
    EXPECT_EQ(h.objCliente->cliClienteId, 1);
    h.mavMotivoId = 4;
    ASSERT_TRUE(h.load(id));
    EXPECT_EQ(h.mavMotivoId, 4); // an empty motive keeps the previous one
    EXPECT_FALSE(clsAppVentasNotaPedido().load(999999));

    clsAppVentasNotaPedido e;
    e.IniciaGrillaProductos(nullptr, 0);
    e.setPedido(id, 1, 1);
    ASSERT_EQ(e.getProductosCount(), 2);
    EXPECT_DOUBLE_EQ(e.odvSubTotal, o.odvSubTotal);
    EXPECT_EQ(e.dblMontoCompra, o.dblMontoCompra);
    EXPECT_EQ(Currency::fromVariant(e.rsProductos->at(0, e.rsProductos->fieldIndex(QStringLiteral("Comision")))), C("3.5"));
    EXPECT_EQ(e.rsProductos->at(0, e.rsProductos->fieldIndex(QStringLiteral("Codigo"))).toString(), QStringLiteral("ZZ0001"));
    ASSERT_TRUE(e.getExistProducById(2));
    e.delProducto();
    e.rsProductos->removeRow(e.rsProductos->AbsolutePosition());
    EXPECT_EQ(e.updateNotaPedido(id, 5, 0, QStringLiteral("editada"), 0, QStringLiteral("motivo"), 1), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovComision FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {id})),
              C("3.5"));
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT odvSubTotal FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id})),
              Currency(200));
    EXPECT_EQ(e.getLogsAutorizar(id).count(QChar(13)), 1);
    EXPECT_TRUE(messages.shown.empty());

    // A state outside 0 to 2 is refused, reported, and the order stays in the object.
    EXPECT_EQ(guardar(o, 3), -3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Error al cargar la nota de pedido"));
    EXPECT_EQ(o.getProductosCount(), 2);
}

// A line's quantity changed in the grid, its amounts with it (the server refuses a line whose
// amount is not its quantity times its price).
static void cambiarCantidad(Recordset& t, int fila, double cantidad)
{
    const double antes = t.at(fila, t.fieldIndex(QStringLiteral("Cantidad"))).toDouble();
    for (const char* col : {"Sub. Total", "TOTAL"}) {
        const int c = t.fieldIndex(QLatin1String(col));
        t.setAt(fila, c, QVariant::fromValue(Currency::fromDouble(Currency::fromVariant(t.at(fila, c)).toDouble() * cantidad / antes)));
    }
    t.setAt(fila, t.fieldIndex(QStringLiteral("Cantidad")), cantidad);
}

TEST_F(NotasPedido, PendingQuantityIsTakenOverGivenBackOnEditAnnulDeleteAndNeverTwice)
{
    clsAppVentasNotaPedido a;
    a.IniciaGrillaProductos(nullptr, 0);
    agregar(a, 1, Currency(100), 5);
    const int ordenA = guardar(a);
    ASSERT_GT(ordenA, 0);
    const int rA = primerRenglon(ordenA);

    clsAppVentasNotaPedido b;
    b.IniciaGrillaProductos(nullptr, 0);
    agregar(b, 2, Currency(200), 1);
    ASSERT_TRUE(b.validarListaUsuario(ordenA));
    b.importarNotaPedido(ordenA, 1);
    ASSERT_EQ(b.getProductosCount(), 2);
    cambiarCantidad(*b.rsProductos, 1, 3);  // three of the five pending
    const int ordenB = guardar(b);
    ASSERT_GT(ordenB, 0);
    EXPECT_EQ(pendiente(rA), Currency(2));

    // The pending-lines grid shows the code followed by the product id.
    clsAppVentasNotaPedido d;
    d.IniciaGrillaProdPend(nullptr);
    d.setProdPend(ordenA);
    ASSERT_EQ(d.rsProdPendientes->RecordCount(), 1);
    EXPECT_EQ(d.rsProdPendientes->at(0, 1).toString(), QStringLiteral("ZZ1"));

    // Editing B gives back and takes again; its loaded lines keep their link.
    clsAppVentasNotaPedido e;
    e.IniciaGrillaProductos(nullptr, 0);
    e.setPedido(ordenB, 1, 1);
    EXPECT_EQ(e.rsProductos->at(1, e.rsProductos->fieldIndex(QStringLiteral("IdRengNP"))).toInt(), rA);
    cambiarCantidad(*e.rsProductos, 1, 4);
    ASSERT_EQ(e.updateNotaPedido(ordenB, 0, 0, QString(), 0, QString(), 1), ordenB);
    EXPECT_EQ(pendiente(rA), Currency(1));

    // A third order cannot take more than is left, nor anything once it is gone.
    clsAppVentasNotaPedido c;
    c.IniciaGrillaProductos(nullptr, 0);
    agregar(c, 1, Currency(100), 9, rA);
    const int ordenC = guardar(c);
    ASSERT_GT(ordenC, 0);
    EXPECT_EQ(pendiente(rA), Currency(0));
    clsAppVentasNotaPedido x;
    x.IniciaGrillaProductos(nullptr, 0);
    agregar(x, 1, Currency(100), 1, rA);
    EXPECT_EQ(guardar(x), -3);
    messages.shown.clear();

    EXPECT_EQ(c.anular(ordenC), ordenC);
    EXPECT_EQ(pendiente(rA), Currency(1));
    EXPECT_EQ(c.anular(ordenC), -3); // annulled already: said so
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();
    EXPECT_TRUE(b.deleteNotaPedido(ordenB));
    EXPECT_EQ(pendiente(rA), Currency(5));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NotasPedido, GuardsRefuseInTheirOrderHereAndAgainOnTheServer)
{
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    agregar(o, 1, Currency(100), 1);
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(o.validateEliminarEditar(id));
    exec(QStringLiteral("UPDATE vel_ordenventa SET odvFechaImpresion = NOW() WHERE odvOrdenVentaId = ?"), {id});
    exec(QStringLiteral("UPDATE vel_renglonordventa SET rovCantidadEnvio = 1 WHERE odvOrdenVentaId = ?"), {id});
    EXPECT_FALSE(o.deleteNotaPedido(id));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Este pedido no se puede eliminar ni modificar\rParte del pedido ya fue facturado"));
    EXPECT_EQ(messages.shown[0].icon, vbInformation);
    // The server checks again whatever the program asked first.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getVentasEliminarNotasDePedidos"), {id}).at(0, 0).toInt(), -1);
    exec(QStringLiteral("UPDATE vel_renglonordventa SET rovCantidadEnvio = 0 WHERE odvOrdenVentaId = ?"), {id});
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getVentasEliminarNotasDePedidos"), {id}).at(0, 0).toInt(), -2);
    EXPECT_EQ(o.updateNotaPedido(id, 0, 0, QString(), 0, QString(), 1), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id}).toInt(), 1);

    // Without the menu right nothing changes.
    TestDb::connectAs(QStringLiteral("qvt_np_vend"), QStringLiteral("clave"));
    clsAppVentasNotaPedido v;
    v.IniciaRSTotalesMonedas();
    v.IniciaGrillaProdModificarPrecios(nullptr, id);
    ASSERT_EQ(v.rsProductos->RecordCount(), 1);
    EXPECT_EQ(v.updateRenglonesCostos(), -20);
}

TEST_F(NotasPedido, SearchesFilterByCustomerBranchCurrencyAndMode)
{
    exec(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId, cliListaPrecios) "
                        "VALUES ('Buscado SA', 1, 2, 1)"));
    const int cli = scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = 'Buscado SA'")).toInt();
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    agregar(o, 1, C("1234.5"), 1);
    const int peso = guardar(o, 0, 0, cli);
    const int dolar = guardar(o, 0, 1, cli);
    const int impresa = guardar(o, 0, 0, cli);
    exec(QStringLiteral("UPDATE vel_ordenventa SET odvFechaImpresion = NOW() WHERE odvOrdenVentaId = ?"), {impresa});
    QTreeWidget lst;
    o.IniciaListaNotaPedidos(&lst);
    ASSERT_EQ(lst.columnCount(), 7);
    auto ids = [&] {
        QStringList r;
        for (int i = 0; i < lst.topLevelItemCount(); ++i) r << lst.topLevelItem(i)->data(0, Qt::UserRole).toString();
        return r;
    };
    o.setGrillaBuscarUltimas(cli, 10, 2, 0, &lst, 0);
    EXPECT_EQ(ids(), QStringList{QStringLiteral("NP-%1").arg(peso)});
    EXPECT_EQ(lst.topLevelItem(0)->text(2), QString()); // never printed
    o.setGrillaBuscarUltimas(cli, 10, 2, 0, &lst, 1);
    EXPECT_EQ(ids(), QStringList{QStringLiteral("NP-%1").arg(dolar)});
    o.setGrillaBuscarUltimas(cli, 10, 6, 0, &lst, 0);
    EXPECT_EQ(ids(), QStringList{QStringLiteral("NP-%1").arg(impresa)});
    EXPECT_FALSE(lst.topLevelItem(0)->text(2).isEmpty());
    o.setGrillaBuscarPorNumero(cli, peso, impresa, 5, 0, &lst, 0);
    EXPECT_EQ(ids().size(), 2);
    o.setGrillaBuscarFechas(cli, QDate::currentDate(), QDate::currentDate(), 5, 1, 0, &lst, 0);
    EXPECT_EQ(ids().size(), 2);
    o.setGrillaBuscarFechas(cli, QDate::currentDate(), QDate::currentDate(), 5, 0, 0, &lst, 0);
    EXPECT_EQ(ids(), QStringList{QStringLiteral("NP-%1").arg(impresa)});
    o.setGrillaBuscarPorUsuario(cli, QStringLiteral("qvt_np_admin"), 5, 1, &lst, 0);
    EXPECT_EQ(ids().size(), 2);
    o.setGrillaBuscarPorUsuario(cli, QStringLiteral("otro"), 5, 0, &lst, 0);
    EXPECT_TRUE(ids().isEmpty());
    o.setGrillaBuscarUltimas(cli, 10, 5, 99, &lst, 0); // another branch
    EXPECT_TRUE(ids().isEmpty());
}

class ImportacionExcel : public NotasPedido, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportacionExcel, EachBlockIsAnOrderAndAnUnknownCodeRefusesOnlyItsBlock)
{
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '1' WHERE parNombre = 'CANT_RENG_PEDIDO'"));
    const QString file = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/data/") + QLatin1String(GetParam());
    clsAppVentasNotaPedido o;
    QComboBox cbo;
    o.setComboHojasExcel(&cbo, file);
    ASSERT_GE(cbo.count(), 1);
    EXPECT_EQ(cbo.itemData(0).toInt(), 1);
    // Hoja1: "AB 12 " 2,5 with 7,5 % (AB12 at 10), then a code that names no product, then a
    // blank row, which ends the import.
    const QString ids = o.addNotaPedidoExel(2, 1, QDate(2026, 12, 24), {}, 0, QStringLiteral("x"), file, 0, cbo.itemText(0));
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '100' WHERE parNombre = 'CANT_RENG_PEDIDO'"));
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_FALSE(ids.contains(QLatin1Char(',')));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Error al cargar la nota de pedido"));
    const int id = ids.toInt();
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovPRECIODTOBONIVA FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {id})),
              C("9.25"));
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT odvSubTotal FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id})),
              C("23.13"));
    // With its 21 % the line and the order are stored to the cent, as the order window stores
    // them: 9,25 x 1,21 = 11,1925 and 23,13 x 1,21 = 27,9873.
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovPRECIOUIVA FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {id})),
              C("11.19"));
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT odvMonto FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id})),
              C("27.99"));
    messages.shown.clear();
    EXPECT_TRUE(o.addNotaPedidoExel(2, 1, QDate(2026, 12, 24), {}, 0, QString(), file + QStringLiteral(".no"), 0,
                                    cbo.itemText(0)).isEmpty());
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();
}

INSTANTIATE_TEST_SUITE_P(Formatos, ImportacionExcel, ::testing::Values("libro.xls", "libro.xlsx"));

TEST_F(NotasPedido, MobileFilesArePricedOnTheServerAndFailuresNameTheFile)
{
    clsAppVentasNotaPedido o;
    const QString id = o.addPedidoMovil(QStringLiteral("<ROOT><File CodProd=\"AB12\" Cantidad=\"3\"/></ROOT>"),
                                        QStringLiteral("1_pedido.xml"), 1);
    ASSERT_GT(id.toInt(), 0) << id.toStdString();
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT odvSubTotal FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {id.toInt()})),
              Currency(30));
    // A discount that leaves tenths of a cent: 3 x 9,25 = 27,75, with 21 % 33,5775, stored 33,58.
    const QString conDto = o.addPedidoMovil(QStringLiteral("<ROOT><File CodProd=\"AB12\" Cantidad=\"3\" Dto=\"7.5\"/></ROOT>"),
                                            QStringLiteral("1_descuento.xml"), 1);
    ASSERT_GT(conDto.toInt(), 0) << conDto.toStdString();
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT odvMonto FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {conDto.toInt()})),
              C("33.58"));
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT SUM(rovTotal) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"),
                                           {conDto.toInt()})),
              C("33.58"));
    const QString mal = o.addPedidoMovil(QStringLiteral("<ROOT><File CodProd=\"QQ1\" Cantidad=\"3\"/></ROOT>"),
                                         QStringLiteral("1_otro.xml"), 1);
    EXPECT_TRUE(mal.startsWith(QStringLiteral("Error al procesar el archivo: 1_otro.xml"))) << mal.toStdString();
}

TEST_F(NotasPedido, RepricingRefusesMissingProductsAndRebuildsTotals)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA DOS')"));
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (2, 1, 200, 20)"));
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    agregar(o, 1, Currency(100), 2);
    Recordset& rs = *o.rsProductos;
    rs.setAt(0, rs.fieldIndex(QStringLiteral("Dto.")), QVariant::fromValue(Currency(10)));
    rs.setAt(0, rs.fieldIndex(QStringLiteral("Bon.")), QVariant::fromValue(Currency(5)));
    rs.setAt(0, rs.fieldIndex(QStringLiteral("Rec.")), QVariant::fromValue(Currency(3)));
    agregar(o, 2, Currency(200), 1);
    const double antes = o.odvSubTotal;
    EXPECT_FALSE(o.cambiarLista(2)); // product 2 is not in list 2
    EXPECT_DOUBLE_EQ(o.odvSubTotal, antes);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("ZZ2")));
    messages.shown.clear();
    o.getExistProducById(2);
    o.delProducto();
    rs.removeRow(1);
    ASSERT_TRUE(o.cambiarLista(2));
    // The new price takes the discount and the bonus; the surcharge no longer applies and shows 0.
    EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("PU C/Dto.")))), Currency(171));
    EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("Rec.")))), Currency(0));
    EXPECT_DOUBLE_EQ(o.odvSubTotal, 342);
    EXPECT_DOUBLE_EQ(o.odvMonto, 413.82);
    EXPECT_EQ(o.dblMontoCompra, Currency(100));
    EXPECT_EQ(o.dblPorcRent, Currency(20));
}

TEST_F(NotasPedido, CostReviewShowsLimitsAndASupervisorCorrectsCosts)
{
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    agregar(o, 1, Currency(60), 2); // cost 50 x 2, wanted 30 %: limit 130 above subtotal 120
    const int id = guardar(o, 2);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(o.getRentSuperadaById(id));
    clsAppVentasNotaPedido r;
    r.IniciaGrillaProdModificarPrecios(nullptr, 0);
    EXPECT_EQ(r.rsProductos->fieldCount(), 15);
    EXPECT_EQ(r.rsProductos->RecordCount(), 0);
    r.IniciaGrillaProdModificarPrecios(nullptr, id);
    const Recordset& t = *r.rsProductos;
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Costo U"))).toString(), QStringLiteral("50,00"));
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Límite"))).toString(), QStringLiteral("130,00"));
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("Diferencia")))), Currency(10));
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Rent."))).toString(), QStringLiteral("16,67"));
    r.rsProductos->setAt(0, t.fieldIndex(QStringLiteral("Costo U")), QStringLiteral("1.012,5"));
    EXPECT_EQ(r.getCostosToXML(), QStringLiteral("<ROOT><File  RengID=\"%1\" vCosto=\"1012.5\"/></ROOT>").arg(primerRenglon(id)));
    EXPECT_EQ(r.updateRenglonesCostos(), 1);
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovCosto FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {id})),
              C("1012.5"));
    EXPECT_TRUE(o.solicitarAutorizacion(id, QStringLiteral("pedido"), 5));
    EXPECT_TRUE(o.getLogsAutorizar(id).contains(QStringLiteral("pedido")));
}

TEST_F(NotasPedido, OrderReportsOpenForTheirOrder)
{
    clsAppVentasNotaPedido o;
    o.IniciaGrillaProductos(nullptr, 0);
    agregar(o, 1, Currency(100), 2);
    agregar(o, 2, Currency(200), 1);
    const int id = guardar(o);
    ASSERT_GT(id, 0);
    exec(QStringLiteral("UPDATE vel_renglonordventa SET rovCantidadEnvio = rovCantidad WHERE odvOrdenVentaId = ? AND prdProductoId = 2"), {id});
    EXPECT_EQ(filasDelReporte(QStringLiteral("rptVentasOrdenDeVenta.rpt"), id), 2);
    EXPECT_EQ(filasDelReporte(QStringLiteral("rptVentasOrdenDeVentaPendientes.rpt"), id), 1);
}

} // namespace
