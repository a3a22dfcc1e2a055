// A save of each kind whose answer is lost after its commit, pressed again by the clerk through
// the program's own business objects on a workstation whose network dies (the test relay): a
// quantity received, a document, a workbook of orders imported block by block and a mobile file
// through its window.
// The press again answers what the first stored, nothing twice; a later intended repeat stores
// again as it always did.
#include "EscribeConteo.h"
#include "MessageRecorder.h"
#include "Relay.h"
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "products/clsAppStockProducto.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "stock/movements/clsAppStockRemitoInterno.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using qvtest::TestDb;

namespace {

qvtest::SalesLoadSetup s_setup;
constexpr int kDestino = 9802;   // a second warehouse of the login's branch
constexpr int kCliente = 9810;   // priced from list 1
const int kAb12 = 98012, kAb13 = 98013;

QVariant valor(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }

// A row held FOR UPDATE on the admin session until release(): a save that must lock it waits
// there, inside its transaction, with everything it wrote before.
struct FilaRetenida {
    FilaRetenida(const QString& tabla, const QString& donde, const QVariantList& args)
    {
        TestDb::admin().executeStatement(QStringLiteral("START TRANSACTION"));
        TestDb::admin().query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 FOR UPDATE").arg(tabla, donde), args);
    }
    ~FilaRetenida() { release(); }
    void release()
    {
        if (held) TestDb::admin().executeStatement(QStringLiteral("COMMIT"));
        held = false;
    }
    bool held = true;
};

// Until another session has been running one statement for half a second: the save waiting for
// the held row (at most 10 s).
bool esperaUnBloqueo()
{
    for (int i = 0; i < 1000; ++i) {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE ID <> CONNECTION_ID() "
                                 "AND COMMAND IN ('Execute', 'Query') AND TIME_MS > 500")).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// Runs the clerk's press while `fila` is held; once the save waits for it the network dies and the
// row is let go, so the save commits and its answer never arrives. The error the press met.
int respuestaPerdida(qvtest::Relay& red, FilaRetenida& fila, const std::function<void()>& guardar)
{
    int perdida = 0;
    std::thread t([&] {
        try {
            guardar();
        } catch (const qv::DbError& e) {
            perdida = e.number();
        }
    });
    const bool espera = esperaUnBloqueo();
    red.silence();
    fila.release();
    t.join();
    EXPECT_TRUE(espera) << "el guardado no llegó a esperar la fila retenida";
    return perdida;
}

class GuardadoDeCadaClase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        qvtest::prepareSalesLoad(TestDb::admin(), s_setup, 1);
        qv::Connection& a = TestDb::admin();
        a.query(QStringLiteral("INSERT INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (?, 'OBRA', 1)"), {kDestino});
        a.query(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                               "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                               "VALUES (?, 'OBRA NORTE', 1, 80, 2, 1, 2, 1, 1, 3)"),
                {kCliente});
        for (int p : {kAb12, kAb13}) {
            a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                                   "eprEstadoProductoId, prdIva) VALUES (?, 'AB', ?, 'TORNILLO', 1, 1, 1)"),
                    {p, p - 98000});
            a.query(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                   "VALUES (1, ?, 10, 0)"),
                    {p});
        }
    }

    // The program's connections open through the relay, with a short read timeout: a silent
    // network is met in seconds.
    void abrirPorLaRed(const qvtest::Relay& red)
    {
        const qv::ConnectionTimeouts normales = qv::connectionTimeouts();
        qv::ConnectionTimeouts cortos = normales;
        cortos.readSeconds = 3;
        qv::setConnectionTimeouts(cortos);
        qv::ConnectionSettings() = qvtest::salesLoadSettings(s_setup, 1, QStringLiteral("127.0.0.1"), red.port());
        try {
            qv::OpenConnections();
        } catch (...) {
            qv::setConnectionTimeouts(normales);
            throw;
        }
        qv::setConnectionTimeouts(normales);
    }

    int pedidosDe(const QString& nota)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa WHERE cliClienteId = ? AND odvNota = ?"), {kCliente, nota}).toInt();
    }

    qvtest::MessageRecorder messages;
};

// An internal note of 10 received 4 at a time: the answer of the first reception is lost after
// its commit, Guardar again answers that reception (4 received, the destination up by 4); the
// next reception, pressed after an answer, receives 4 more.
TEST_F(GuardadoDeCadaClase, LaRecepcionRepetidaNoSumaDosVeces)
{
    const int prod = s_setup.productos.first();
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, ?, 0) "
                                         "ON DUPLICATE KEY UPDATE stoCantidad = 0"),
                          {prod, kDestino});
    qvtest::Relay red(TestDb::port());
    abrirPorLaRed(red);
    qv::clsAppStockRemitoInterno nota;
    nota.IniciaGrillaProductos(nullptr);
    nota.addProducto(prod, QStringLiteral("MS"), QStringLiteral("PRODUCTO"), 10, 0, qv::Currency());
    const int id = nota.addRemito(s_setup.deposito, kDestino, QStringLiteral("recepción perdida"), 0, 0);
    ASSERT_GT(id, 0);
    const auto recibido = [&] {
        return qv::Currency::fromVariant(valor(QStringLiteral("SELECT SUM(rriRecibido) FROM vel_renglonremitointerno WHERE rmiRemitoInternoId = ?"), {id}));
    };
    const auto destino = [&] {
        return qv::Currency::fromVariant(valor(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ?"),
                                               {prod, kDestino}));
    };

    qv::clsAppStockRemitoInterno r;
    r.IniciaGrillaProductosRecepcion(nullptr);
    r.setRengRemRecepcion(id);
    ASSERT_EQ(r.getProductosCount(), 1);
    r.rsProductos->setAt(0, 5, QVariant::fromValue(qv::Currency(4)));
    int respuesta = 0;
    {
        FilaRetenida stock(QStringLiteral("vel_stock"), QStringLiteral("prdProductoId = ? AND depDepositoId = ?"), {prod, kDestino});
        const int perdida = respuestaPerdida(red, stock, [&] { respuesta = r.addRemitoRecepcion(id, QString(), 0); });
        ASSERT_TRUE(qv::isConnectionLost(perdida)) << perdida << " / respuesta " << respuesta;
    }
    ASSERT_EQ(recibido(), qv::Currency(4));

    EXPECT_EQ(r.addRemitoRecepcion(id, QString(), 0), id);
    EXPECT_EQ(recibido(), qv::Currency(4));
    EXPECT_EQ(destino(), qv::Currency(4));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE rmiRemitoInternoId = ? AND depDepositoId = ?"),
                    {id, kDestino}).toInt(),
              1);

    EXPECT_EQ(r.addRemitoRecepcion(id, QString(), 0), id);
    EXPECT_EQ(recibido(), qv::Currency(8));
    EXPECT_EQ(destino(), qv::Currency(8));
}

// A dispatch added by hand whose answer was lost is one dispatch after the press again.
TEST_F(GuardadoDeCadaClase, ElDespachoRepetidoEsUnoSolo)
{
    const int prod = s_setup.productos.at(1);
    qvtest::Relay red(TestDb::port());
    abrirPorLaRed(red);
    qv::clsAppStockProducto p;
    int respuesta = 0;
    {
        FilaRetenida producto(QStringLiteral("vel_productos"), QStringLiteral("prdProductoId = ?"), {prod});
        const int perdida = respuestaPerdida(red, producto, [&] { respuesta = p.addNroDespacho(prod, QStringLiteral("26001IC04000123X"), 5); });
        ASSERT_TRUE(qv::isConnectionLost(perdida)) << perdida << " / respuesta " << respuesta;
    }
    const auto despachos = [&] { return valor(QStringLiteral("SELECT COUNT(*) FROM vel_despachos WHERE prdProductoId = ?"), {prod}).toInt(); };
    ASSERT_EQ(despachos(), 1);
    const int guardado = valor(QStringLiteral("SELECT dspDespachoId FROM vel_despachos WHERE prdProductoId = ?"), {prod}).toInt();
    EXPECT_EQ(p.addNroDespacho(prod, QStringLiteral("26001IC04000123X"), 5), guardado);
    EXPECT_EQ(despachos(), 1);
    EXPECT_GT(p.addNroDespacho(prod, QStringLiteral("26001IC04000123X"), 5), guardado);
    EXPECT_EQ(despachos(), 2);
}

// A workbook of two blocks (one line per order): the first order is answered, the second's answer
// is lost after its commit. The whole file imported again answers both orders, storing none;
// imported once more, after its answers arrived, it stores two orders more, as it always did.
TEST_F(GuardadoDeCadaClase, ElLibroImportadoOtraVezNoDuplicaSusPedidos)
{
    TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = '1' WHERE parNombre = 'CANT_RENG_PEDIDO'"));
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("pedido.xlsx"));
    ASSERT_TRUE(toolstest::escribirConteo(libro, QStringLiteral("Pedido"),
                                          {{QStringLiteral("Codigo"), QStringLiteral("Cantidad")},
                                           {QStringLiteral("AB12"), 2},
                                           {QStringLiteral("AB13"), 3}}));
    qvtest::Relay red(TestDb::port());
    abrirPorLaRed(red);
    qv::clsAppVentasNotaPedido o;
    const QString nota = QStringLiteral("libro perdido");
    const auto importar = [&] {
        return o.addNotaPedidoExel(2, kCliente, QDate::currentDate(), qv::Currency(), 0, nota, libro, 0, QStringLiteral("Pedido"));
    };
    {
        FilaRetenida segundo(QStringLiteral("vel_productos"), QStringLiteral("prdProductoId = ?"), {kAb13});
        const int perdida = respuestaPerdida(red, segundo, [&] { importar(); });
        ASSERT_TRUE(qv::isConnectionLost(perdida)) << perdida;
    }
    ASSERT_EQ(pedidosDe(nota), 2);
    const QString guardados = valor(QStringLiteral("SELECT GROUP_CONCAT(odvOrdenVentaId ORDER BY odvOrdenVentaId SEPARATOR ', ') "
                                                   "FROM vel_ordenventa WHERE cliClienteId = ? AND odvNota = ?"),
                                    {kCliente, nota}).toString();

    EXPECT_EQ(importar(), guardados);
    EXPECT_EQ(pedidosDe(nota), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordventa r JOIN vel_ordenventa o ON o.odvOrdenVentaId = r.odvOrdenVentaId "
                                   "WHERE o.cliClienteId = ? AND o.odvNota = ?"),
                    {kCliente, nota}).toInt(),
              2);

    const QString otra = importar();
    EXPECT_EQ(otra.split(QStringLiteral(", ")).size(), 2) << otra.toStdString();
    EXPECT_EQ(pedidosDe(nota), 4);
    EXPECT_TRUE(messages.shown.empty());
    TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = '100' WHERE parNombre = 'CANT_RENG_PEDIDO'"));
}

// The mobile import window, its file's answer lost after the commit: the window says the
// connection was lost and leaves the file in its folder; Importar again answers the order the file
// stored and moves the file. A file imported after that is a new order, as always.
TEST_F(GuardadoDeCadaClase, ElArchivoMovilImportadoOtraVezEsUnPedido)
{
    QTemporaryDir programa, origen;
    qv::setProgramFolder(programa.path());
    TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = 'PATH_IMPORT_XML_MOBILE'"),
                          {origen.path()});
    const QString archivo = QStringLiteral("%1_movil.xml").arg(kCliente);
    const auto escribir = [&] {
        QFile f(QDir(origen.path()).filePath(archivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<ROOT><File CodProd=\"AB12\" Cantidad=\"4\"/></ROOT>");
    };
    escribir();
    const auto pedidos = [&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa WHERE cliClienteId = ? AND odvArchivo = ?"), {kCliente, archivo}).toInt();
    };
    qvtest::Relay red(TestDb::port());
    abrirPorLaRed(red);
    qv::CurrentSession().usuSucursal = 1;
    qv::registerAllWindows();
    QPointer<QWidget> w = qv::WindowRegistry::instance().open(QStringLiteral("frmVentasCargarNotaPedidoMovil"), false, {},
                                                             qv::WindowRegistry::Show::Modeless);
    ASSERT_TRUE(w);
    auto* importar = w->findChild<QPushButton*>(QStringLiteral("cmdImport"));
    auto* cargados = w->findChild<QListWidget*>(QStringLiteral("lstCargados"));
    ASSERT_TRUE(importar && cargados);
    {
        // The window runs on this thread; the network dies from another once the save waits.
        FilaRetenida producto(QStringLiteral("vel_productos"), QStringLiteral("prdProductoId = ?"), {kAb12});
        bool espera = false;
        std::thread corte([&] {
            espera = esperaUnBloqueo();
            red.silence();
            producto.release();
        });
        importar->click();
        corte.join();
        ASSERT_TRUE(espera);
    }
    ASSERT_EQ(cargados->count(), 1);
    EXPECT_TRUE(cargados->item(0)->text().contains(QStringLiteral("se perdió la conexión"))) << cargados->item(0)->text().toStdString();
    ASSERT_EQ(pedidos(), 1);
    EXPECT_EQ(QDir(origen.path()).entryList(QDir::Files), QStringList{archivo});
    const int guardado = valor(QStringLiteral("SELECT odvOrdenVentaId FROM vel_ordenventa WHERE cliClienteId = ? AND odvArchivo = ?"),
                               {kCliente, archivo}).toInt();

    QMetaObject::invokeMethod(w, "initForm"); // lists the folder again
    importar->click();
    ASSERT_EQ(cargados->count(), 2);
    EXPECT_EQ(cargados->item(1)->text(), QString::number(guardado));
    EXPECT_EQ(pedidos(), 1);
    EXPECT_TRUE(QDir(origen.path()).entryList(QDir::Files).isEmpty());

    escribir();
    QMetaObject::invokeMethod(w, "initForm");
    importar->click();
    ASSERT_EQ(cargados->count(), 3);
    EXPECT_GT(cargados->item(2)->text().toInt(), guardado);
    EXPECT_EQ(pedidos(), 2);
    w->close();
    qv::setProgramFolder(QString());
}

// A voucher of the agency imported again (after a lost answer, or by mistake) stores no second
// invoice: the invoice and its code are stored together, and a number already held refuses both.
TEST_F(GuardadoDeCadaClase, ElComprobanteDeLaAgenciaImportadoOtraVezNoEsOtraFactura)
{
    TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, "
                                         "sucSucursalId, cenCentroCostoId) VALUES (9807, 2, 'ELECTRONICO', 3, 1, 1)"));
    qv::ConnectionSettings() = qvtest::salesLoadSettings(s_setup, 1, TestDb::socket());
    qv::OpenConnections();
    const QString respuesta = QStringLiteral(
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><FECompConsultarResponse>"
        "<FECompConsultarResult><ResultGet><Concepto>1</Concepto><DocTipo>80</DocTipo><DocNro>30712345678</DocNro>"
        "<CbteDesde>15</CbteDesde><CbteFch>20260305</CbteFch><ImpTotal>1210</ImpTotal><ImpTotConc>0</ImpTotConc>"
        "<ImpNeto>1000</ImpNeto><ImpOpEx>0</ImpOpEx><ImpTrib>0</ImpTrib><ImpIVA>210</ImpIVA><FchVto>20260315</FchVto>"
        "<PtoVta>2</PtoVta><CbteTipo>1</CbteTipo><Iva><AlicIva><Id>5</Id><BaseImp>1000</BaseImp><Importe>210</Importe></AlicIva>"
        "</Iva><Resultado>A</Resultado><CodAutorizacion>76123456789099</CodAutorizacion></ResultGet></FECompConsultarResult>"
        "</FECompConsultarResponse></soap:Body></soap:Envelope>");
    const qv::ImportadorAfip importar = qv::importadorAfip(1);
    ASSERT_TRUE(importar);
    const auto facturas = [] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtNota = 'FACTURA IMPORTADA DE AFIP '")).toInt();
    };
    const int id = importar(kCliente, QStringLiteral("15"), respuesta, 1, 9807);
    ASSERT_GT(id, 0) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(fvtCae, '|', fvtNroFactura) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id})
                  .toString(),
              QStringLiteral("76123456789099|15"));
    messages.shown.clear();
    EXPECT_EQ(importar(kCliente, QStringLiteral("15"), respuesta, 1, 9807), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Otra factura ya tiene ese número: no se importó la factura"));
    EXPECT_EQ(facturas(), 1);
    messages.shown.clear();
}

} // namespace
