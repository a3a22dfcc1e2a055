// The web quotation requests window against loopback peers (an FTP server and an SMTP sink,
// started here) and the shared server: fetching moves the requests, a folder that cannot be
// fetched is reported and skipped, a quotation reaches the customer byte for byte and moves
// its request, a failed send leaves it pending.
#include "MessageRecorder.h"
#include "Peers.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "sales/orders/web/WebQuotationRequest.h"
#include "sales/orders/web/frmVentasImportarPedidosWeb.h"
#include "core/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::Peer;
using qvtest::TestDb;

namespace {

const QString D41 = QString(41, QLatin1Char('-'));
const QString D72 = QString(72, QLatin1Char('-'));

void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
void setParam(const QString& name, const QString& value)
{
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = ?"), {value, name});
}

template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The names of a list, sorted: the FTP server lists a folder in no set order.
QStringList nombres(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; l && i < l->count(); ++i) r << l->item(i)->text();
    r.sort();
    return r;
}

void escribir(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList archivos(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

class CotizacionesWeb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_cw_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        registerAllWindows();
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdCantidad, prdPrecio) "
                            "VALUES (901, 'AB', 12, ' TORNILLO ', 'x 100 ', 12.5), (902, 'CD', 1, 'TUERCA', '', 2)"));
        // Only the account of this suite is listed.
        exec(QStringLiteral("UPDATE vel_cajas SET cajDeshabilitar = 1 WHERE cajTipo = 0"));
        exec(QStringLiteral("INSERT INTO vel_bancos (banNombre) VALUES ('Banco de Prueba')"));
        exec(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, cajBancoId, sucSucursalId, cajTitular, cajLocalidad, "
                            "cajCBU, cajNroCta, cajTipoCuenta, cajProvincia, cajPais) "
                            "SELECT 'Cuenta cotizaciones', 0, banBancoId, 1, 'La Firma SRL', 'Rosario', '0110', '12/3', "
                            "'Cuenta Corriente', 'Santa Fe', 'Argentina' FROM vel_bancos WHERE banNombre = 'Banco de Prueba'"));
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_cw_admin"), QStringLiteral("clave"));
        ASSERT_TRUE(dir.isValid());
        for (const char* d : {"programa", "local/pendientes", "local/procesadas", "ftp/procesar", "ftp/procesadas"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(d)));
        setProgramFolder(dir.filePath(QStringLiteral("programa")));
        TestDb::writeIni(programFolder());
        setParam(QStringLiteral("PATH_COTIZACIONES_WEB_PROCESAR"), pendientes() + QLatin1Char('/'));
        setParam(QStringLiteral("PATH_COTIZACIONES_WEB_PROCEDAS"), procesadas() + QLatin1Char('/'));
        setParam(QStringLiteral("PATH_COTIZACIONES_WEB_PROCESAR_WEB"), QStringLiteral("/procesar/"));
        setParam(QStringLiteral("PATH_COTIZACIONES_WEB_PROCESADAS_WEB"), QStringLiteral("/procesadas/"));
        setParam(QStringLiteral("STR_USER_FTP"), QStringLiteral("tienda"));
        setParam(QStringLiteral("STR_PASS_FTP"), QStringLiteral("s3cr3to-ftp"));
        setParam(QStringLiteral("STR_DIR_EMPRESA_PRESUPUESTO"), QStringLiteral("San Martín 120 "));
        setParam(QStringLiteral("STR_CIUDAD_EMPRESA_PRESUPUESTO"), QStringLiteral("Rosario"));
    }
    void TearDown() override
    {
        if (ventana) ventana->close();
        WindowRegistry::instance().setModalRunner({});
    }
    QString pendientes() const { return dir.filePath(QStringLiteral("local/pendientes")); }
    QString procesadas() const { return dir.filePath(QStringLiteral("local/procesadas")); }
    QString servidor(const char* sub) const { return dir.filePath(QStringLiteral("ftp/") + QLatin1String(sub)); }
    void agregarIni(const QString& text)
    {
        QFile f(QDir(programFolder()).filePath(QStringLiteral("Quelvorant.ini")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(text.toUtf8());
    }
    QWidget* abrir()
    {
        ventana = WindowRegistry::instance().open(QStringLiteral("frmVentasImportarPedidosWeb"), false, {},
                                                  WindowRegistry::Show::Modeless);
        EXPECT_TRUE(ventana);
        return ventana;
    }
    void elegir(const char* lista, const QString& name)
    {
        auto* l = hijo<QListWidget>(ventana, lista);
        const auto found = l->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        l->setCurrentItem(found.first());
    }

    QTemporaryDir dir;
    QPointer<QWidget> ventana;
    qvtest::MessageRecorder messages;
};

TEST_F(CotizacionesWeb, DescargaMueveLosPedidosDelServidorSinMostrarLaClave)
{
    for (const char* n : {"p1.xml", "p2.xml", "p3.xml"}) escribir(servidor("procesar/") + QLatin1String(n), "<pedido/>");
    Peer ftp({QStringLiteral("ftp"), dir.filePath(QStringLiteral("ftp")), QStringLiteral("tienda"), QStringLiteral("s3cr3to-ftp")});
    ASSERT_GT(ftp.port, 0);
    agregarIni(QStringLiteral("[FTP]\nSERVIDOR=127.0.0.1:%1\n").arg(ftp.port));
    QWidget* w = abrir();
    EXPECT_FALSE(hijo<QPushButton>(w, "Command6")->isEnabled());

    hijo<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(nombres(hijo<QListWidget>(w, "lv")), (QStringList{"p1.xml", "p2.xml", "p3.xml"}));
    EXPECT_EQ(hijo<QLabel>(w, "Estado")->text(), QStringLiteral("Conectado.."));
    EXPECT_EQ(hijo<QLabel>(w, "lbUsuario")->text(), QStringLiteral("tienda"));
    EXPECT_FALSE(hijo<QPushButton>(w, "Command1")->isEnabled());
    for (const QLabel* l : w->findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains(QStringLiteral("s3cr3to")));

    hijo<QPushButton>(w, "Command6")->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(hijo<QProgressBar>(w, "ProgressBar1")->value(), 100);
    EXPECT_EQ(hijo<QLabel>(w, "Estado")->text(), QStringLiteral("Descargando.. 100 %"));
    EXPECT_EQ(nombres(hijo<QListWidget>(w, "lstDescargadas")), (QStringList{"p1.xml", "p2.xml", "p3.xml"}));
    EXPECT_EQ(nombres(hijo<QListWidget>(w, "lstEnviar")), (QStringList{"p1.xml", "p2.xml", "p3.xml"}));
    EXPECT_EQ(archivos(pendientes()), (QStringList{"p1.xml", "p2.xml", "p3.xml"}));
    EXPECT_TRUE(archivos(servidor("procesar")).isEmpty());
    EXPECT_EQ(archivos(servidor("procesadas")), (QStringList{"p1.xml", "p2.xml", "p3.xml"}));

    hijo<QPushButton>(w, "Command7")->click();
    EXPECT_EQ(hijo<QListWidget>(w, "lv")->count(), 0);
    EXPECT_EQ(hijo<QLabel>(w, "Estado")->text(), QStringLiteral("Desconectado.."));
    EXPECT_TRUE(hijo<QPushButton>(w, "Command1")->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>(w, "Command6")->isEnabled());
}

TEST_F(CotizacionesWeb, UnaEntradaQueNoSeDescargaSeInformaYSeSigue)
{
    // A folder is listed like a file, and cannot be fetched.
    QDir().mkpath(servidor("procesar/a_carpeta"));
    escribir(servidor("procesar/b.xml"), "<pedido/>");
    Peer ftp({QStringLiteral("ftp"), dir.filePath(QStringLiteral("ftp")), QStringLiteral("tienda"), QStringLiteral("s3cr3to-ftp")});
    ASSERT_GT(ftp.port, 0);
    agregarIni(QStringLiteral("[FTP]\nSERVIDOR=127.0.0.1:%1\n").arg(ftp.port));
    QWidget* w = abrir();
    hijo<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(nombres(hijo<QListWidget>(w, "lv")), (QStringList{"a_carpeta", "b.xml"}));
    hijo<QPushButton>(w, "Command6")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    EXPECT_EQ(archivos(pendientes()), QStringList{"b.xml"});
    EXPECT_EQ(nombres(hijo<QListWidget>(w, "lstDescargadas")), QStringList{"b.xml"});
    EXPECT_EQ(nombres(hijo<QListWidget>(w, "lv")), (QStringList{"a_carpeta", "b.xml"}));
    EXPECT_TRUE(QFileInfo(servidor("procesar/a_carpeta")).isDir());

    // A wrong password: no connection, no message, still disconnected.
    setParam(QStringLiteral("STR_PASS_FTP"), QStringLiteral("otra"));
    hijo<QPushButton>(w, "Command7")->click();
    messages.shown.clear();
    hijo<QPushButton>(w, "Command1")->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(hijo<QPushButton>(w, "Command1")->isEnabled());
    EXPECT_EQ(hijo<QListWidget>(w, "lv")->count(), 0);
}

QByteArray pedido()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedido><cliente><nombre>Ana Pérez</nombre><ciudad>Rosario</ciudad>"
           "<email>ana@ejemplo.com.ar</email><comentario>¿Entregan en Funes?</comentario></cliente><productos>"
           "<producto><id>901</id><cantidad>3</cantidad></producto>"
           "<producto><id>999</id><cantidad>1</cantidad></producto>"
           "<producto><id>902</id><cantidad>2</cantidad></producto></productos></pedido>";
}

// The quotation of pedido(): product 999 does not exist and is left out of text and total.
QString cotizacionEsperada()
{
    return D41 + "\r\nDETALLE\r\n" + D41 + "\r\n" + "Código \tProducto \r\nCantidad \t\tPrecio U \t\tPrecio \r\n" + D72 + "\r\n"
           + "AB0012\tTORNILLO - x 100\r\n3\t\t$ 12,5\t\t$ 37,5\r\n" + D72 + "\r\n" + "CD0001\tTUERCA - \r\n2\t\t$ 2\t\t$ 4\r\n"
           + D72 + "\r\n" + "TOTAL SIN IVA: $ 41,5\r\n" + D41 + "\r\nFORMAS DE PAGO\r\n" + D41
           + "\r\nCONTADO EN OFICINA COMERCIAL: San Martín 120 - Rosario\r\n\r\nDEPÓSITO BANCARIO \r\n"
           + "Banco: Banco de Prueba\r\nTitular: La Firma SRL\r\nCuenta Corriente: 12/3\r\nCBU: 0110\r\nCiudad: Rosario\r\n"
             "Provincia: Santa Fe\r\nPaís: Argentina\r\n\r\n"
           + D41 + "\r\nNOTA: PRESUPUESTO SUJETO A MODIFICACIONES SIN AVISO PREVIO.\r\n" + D41 + "\r\n";
}

TEST_F(CotizacionesWeb, LaCotizacionLlegaByteAByteYElPedidoPasaAProcesados)
{
    QTemporaryDir buzon;
    Peer smtp({QStringLiteral("smtp"), buzon.path()});
    ASSERT_GT(smtp.port, 0);
    agregarIni(QStringLiteral("[Correo]\nSERVIDOR=smtp://127.0.0.1:%1\nREMITENTE=ventas@firma.com.ar\n").arg(smtp.port));
    escribir(QDir(pendientes()).filePath(QStringLiteral("p1.xml")), pedido());
    escribir(QDir(pendientes()).filePath(QStringLiteral("p2.xml")), pedido());
    QWidget* w = abrir();
    ASSERT_EQ(nombres(hijo<QListWidget>(w, "lstEnviar")), (QStringList{"p1.xml", "p2.xml"}));

    const QString encabezado = QString(41, QLatin1Char('*')) + "\r\nCOTIZACIÓN\r\n" + QString(41, QLatin1Char('*'))
                               + "\r\nEnviado a: Ana Pérez\r\n";
    bool abierta = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* p) {
        abierta = true;
        EXPECT_EQ(p->objectName(), QStringLiteral("frmVistaPreviaEnvioCotizacionWeb"));
        EXPECT_EQ(hijo<QLabel>(p, "lbNombre")->text(), QStringLiteral("Ana Pérez"));
        EXPECT_EQ(hijo<QLabel>(p, "lbEmail")->text(), QStringLiteral("ana@ejemplo.com.ar"));
        EXPECT_EQ(hijo<QPlainTextEdit>(p, "txtConsulta")->toPlainText(), QStringLiteral("¿Entregan en Funes?"));
        const QString mostrada = hijo<QPlainTextEdit>(p, "txtCotizacion")->toPlainText();
        EXPECT_TRUE(mostrada.startsWith(QString(41, QLatin1Char('*')))) << mostrada.toStdString();
        EXPECT_TRUE(mostrada.contains(QStringLiteral("Enviado a: Ana Pérez")));
        EXPECT_TRUE(mostrada.contains(QStringLiteral("TOTAL SIN IVA: $ 41,5")));
        // What is typed into the quotation box is not sent.
        hijo<QPlainTextEdit>(p, "txtCotizacion")->setPlainText(QStringLiteral("cambiado"));
        hijo<QPlainTextEdit>(p, "txtRespuesta")->setPlainText(QStringLiteral("Sí, los martes"));
        hijo<QPushButton>(p, "cmdGuardar")->click();
    });
    elegir("lstEnviar", QStringLiteral("p1.xml"));
    hijo<QPushButton>(w, "cmdProcesar")->click();
    ASSERT_TRUE(abierta);
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text.toStdString());

    QFile eml(QDir(buzon.path()).filePath(QStringLiteral("0.eml")));
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    const QByteArray msg = eml.readAll();
    const int corte = msg.indexOf("\r\n\r\n");
    ASSERT_GT(corte, 0);
    const QByteArray cuerpo = msg.mid(corte + 4);
    const QString esperado = encabezado + D41 + "\r\nSu Consulta: ¿Entregan en Funes?\r\nRespuesta: Sí, los martes\r\n"
                             + cotizacionEsperada();
    EXPECT_EQ(cuerpo, esperado.toUtf8());
    EXPECT_TRUE(msg.contains("Subject: =?UTF-8?B?" + QStringLiteral("Cotización Brami-Lon SRL").toUtf8().toBase64() + "?="));
    QFile rcpt(QDir(buzon.path()).filePath(QStringLiteral("0.rcpt")));
    ASSERT_TRUE(rcpt.open(QIODevice::ReadOnly));
    EXPECT_EQ(rcpt.readAll(), QByteArray("ventas@firma.com.ar\nana@ejemplo.com.ar"));

    EXPECT_EQ(archivos(pendientes()), QStringList{"p2.xml"});
    EXPECT_EQ(archivos(procesadas()), QStringList{"p1.xml"});
    EXPECT_EQ(nombres(hijo<QListWidget>(w, "lstEnviado")), QStringList{"p1.xml"});

    // Closed without sending: the request stays pending.
    WindowRegistry::instance().setModalRunner([](QWidget* p) { hijo<QPushButton>(p, "cmdSalir")->click(); });
    elegir("lstEnviar", QStringLiteral("p2.xml"));
    hijo<QPushButton>(w, "cmdProcesar")->click();
    EXPECT_EQ(archivos(pendientes()), QStringList{"p2.xml"});
    EXPECT_FALSE(QFile::exists(QDir(buzon.path()).filePath(QStringLiteral("1.eml"))));

    // "<" and ">" move a chosen request between the folders; nothing chosen, nothing moves.
    hijo<QListWidget>(w, "lstEnviar")->setCurrentItem(nullptr);
    hijo<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(archivos(pendientes()), QStringList{"p2.xml"});
    elegir("lstEnviado", QStringLiteral("p1.xml"));
    hijo<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(archivos(pendientes()), (QStringList{"p1.xml", "p2.xml"}));
    EXPECT_EQ(nombres(hijo<QListWidget>(w, "lstEnviar")), (QStringList{"p1.xml", "p2.xml"}));
}

TEST_F(CotizacionesWeb, UnEnvioFallidoDejaElPedidoPendiente)
{
    // Nobody listens on this port.
    int libre = 0;
    {
        Peer smtp({QStringLiteral("smtp"), dir.path()});
        libre = smtp.port;
    }
    ASSERT_GT(libre, 0);
    agregarIni(QStringLiteral("[Correo]\nSERVIDOR=smtp://127.0.0.1:%1\nREMITENTE=ventas@firma.com.ar\n").arg(libre));
    escribir(QDir(pendientes()).filePath(QStringLiteral("p1.xml")), pedido());
    escribir(QDir(pendientes()).filePath(QStringLiteral("roto.xml")), "<pedido><cliente>");
    QWidget* w = abrir();

    // Nothing chosen.
    hijo<QPushButton>(w, "cmdProcesar")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Debe seleccionar un pedido a generar"));
    EXPECT_EQ(messages.shown[0].icon, vbInformation);

    // A request that does not parse: its reason, and no preview.
    bool abierta = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* p) {
        abierta = true;
        hijo<QPushButton>(p, "cmdGuardar")->click();
    });
    messages.shown.clear();
    elegir("lstEnviar", QStringLiteral("roto.xml"));
    hijo<QPushButton>(w, "cmdProcesar")->click();
    EXPECT_FALSE(abierta);
    ASSERT_EQ(messages.shown.size(), 1u);

    messages.shown.clear();
    elegir("lstEnviar", QStringLiteral("p1.xml"));
    hijo<QPushButton>(w, "cmdProcesar")->click();
    EXPECT_TRUE(abierta);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Error en envio: 7\r\n"))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(archivos(pendientes()), (QStringList{"p1.xml", "roto.xml"}));
    EXPECT_TRUE(archivos(procesadas()).isEmpty());
    EXPECT_FALSE(qobject_cast<frmVentasImportarPedidosWeb*>(w)->boolMailEnviado);
}

} // namespace
