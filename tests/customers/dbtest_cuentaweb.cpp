// The customers' web-shop accounts against the server and a local https web shop (a test
// authority and certificate made at run time): what is stored, what is posted, and that the
// certificate and the answer's status are checked.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "customers/frmClientesGenerarEnviarCuentaWEB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Drives the account window against the test database and a throwaway https server, then compares
// the messages shown, the rows stored and the posts the server logged. The suite makes two logins
// and one shop that its tests share, so before each test the shop's address and authority go into
// vel_parametros, its status returns to 200 and its log is removed. Tests add customers with adm,
// work the window through Ventana, and read results with scalar, password and posts. Customers are
// not removed between tests, so each test uses names of its own.
Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

// The arguments are the status file, the log, the certificate and its key. Port 0 lets the system
// pick a free port, printed with a flush once the socket is bound and wrapped. A post is logged as
// one JSON line before its answer goes out, so a client that has its answer can already read the
// log. The status file is read again for each post.
const char* const kServidor = R"PY(
import http.server, json, ssl, sys
estado, registro, cert, clave = sys.argv[1:5]
class H(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        n = int(self.headers.get('Content-Length') or 0)
        cuerpo = self.rfile.read(n).decode('utf-8')
        with open(registro, 'a') as f:
            f.write(json.dumps({'path': self.path, 'body': cuerpo, 'ct': self.headers.get('Content-Type'),
                                'cc': self.headers.get('Cache-Control')}) + '\n')
        codigo = int(open(estado).read().strip() or '200')
        self.send_response(codigo)
        self.send_header('Content-Length', '2')
        self.end_headers()
        self.wfile.write(b'ok')
    def log_message(self, *a):
        pass
srv = http.server.ThreadingHTTPServer(('127.0.0.1', 0), H)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, clave)
srv.socket = ctx.wrap_socket(srv.socket, server_side=True)
print(srv.server_address[1], flush=True)
srv.serve_forever()
)PY";

// The local web shop: a test authority, a certificate for 127.0.0.1 signed by it, and a python
// https server that records every post and answers with the status in a file.
class WebShop {
public:
    // Does not throw: the outcome is left in ok, which SetUp asserts. The steps build on each
    // other: the extension file before the signing, the certificate and the status file before the
    // server that reads them.
    WebShop()
    {
        const QString d = dir.path();
        auto openssl = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(d);
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(60000);
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        QFile ext(d + QStringLiteral("/ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
        ext.close();
        // The && chain keeps the order: the authority's key and certificate, then the server's key
        // and request, then the signing that needs them all. With -nodes the keys have no
        // passphrase, so nothing stops to ask for one.
        ok = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                      "-subj", "/CN=Autoridad de prueba"}) &&
             openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj", "/CN=127.0.0.1"}) &&
             openssl({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                      "srv.pem", "-days", "2", "-extfile", "ext.cnf"});
        QFile py(d + QStringLiteral("/tienda.py"));
        py.open(QIODevice::WriteOnly);
        py.write(kServidor);
        py.close();
        setStatus(200);
        server.start(QStringLiteral("python3"), {d + QStringLiteral("/tienda.py"), d + QStringLiteral("/estado"),
                                                 d + QStringLiteral("/registro"), d + QStringLiteral("/srv.pem"),
                                                 d + QStringLiteral("/srv.key")});
        // The port is the server's first output and comes after the socket is ready, so having
        // something to read means that it can accept connections.
        ok = ok && server.waitForStarted() && server.waitForReadyRead(30000);
        // A line such as "43127\n" gives 43127; an empty or non-numeric one gives 0, which the
        // next check turns into a failure.
        port = server.readLine().trimmed().toInt();
        ok = ok && port > 0;
    }
    // serve_forever does not return by itself, so the process is killed, and waited for before the
    // members go.
    ~WebShop()
    {
        server.kill();
        server.waitForFinished();
    }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1/").arg(port); }
    QString ca() const { return dir.path() + QStringLiteral("/ca.pem"); }
    // The file is closed, and so flushed, on return: the next post gets the new status without a
    // restart.
    void setStatus(int s)
    {
        QFile f(dir.path() + QStringLiteral("/estado"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray::number(s));
    }
    // A log that is not there means no post since clearPosts, so the list is empty. json.dumps
    // escapes line breaks inside a body, so one line is one post; the empty piece after the last
    // newline is skipped.
    QList<QJsonObject> posts() const
    {
        QList<QJsonObject> r;
        QFile f(dir.path() + QStringLiteral("/registro"));
        if (!f.open(QIODevice::ReadOnly)) return r;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) r << QJsonDocument::fromJson(l).object();
        return r;
    }
    // The log can go while the server runs, because each post opens it by name in append mode and
    // makes it again.
    void clearPosts() { QFile::remove(dir.path() + QStringLiteral("/registro")); }

    // Declared before the process, so it is destroyed, and its files deleted, after it.
    QTemporaryDir dir;
    QProcess server;
    int port = 0;
    bool ok = false;
};

// An UPDATE only: the parameter's row must exist already, or nothing changes.
void setParam(const QString& name, const QString& value)
{
    adm().query(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = ?"), {value, name});
}

class CuentaWeb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_web_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_web_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        shop = new WebShop;
    }
    static void TearDownTestSuite()
    {
        delete shop;
        shop = nullptr;
    }
    // A failed ASSERT here also skips the test's body. Connecting each time matters because a test
    // may end under the other login.
    void SetUp() override
    {
        ASSERT_TRUE(shop->ok) << "the local https web shop did not start";
        TestDb::connectAs(QStringLiteral("qvt_web_admin"), QStringLiteral("clave"));
        setParam(QStringLiteral("STR_URL_WEB"), shop->base());
        setParam(QStringLiteral("STR_CA_WEB"), shop->ca());
        shop->setStatus(200);
        shop->clearPosts();
    }

    // The NULLIF calls store a blank address as null, and lista false, passed as 0, as a null
    // price list. The id is looked up by name, so the name must not be in the table already.
    static int cliente(const QString& nombre, const QString& mail = QString(), bool lista = true)
    {
        adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliEmail, cliListaPrecios, cliBonif, cliDeudaMaxima, "
                                   "civCondIvaId, cliPlazoDias) VALUES (?, NULLIF(?, ''), NULLIF(?, 0), 12.5, 1500, 1, 30)"),
                    {nombre, mail, lista ? 1 : 0});
        return scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = ?"), {nombre}).toInt();
    }

    // The window with the customer chosen by code, the service and the ticks set.
    struct Ventana {
        frmClientesGenerarEnviarCuentaWEB w;
        QLineEdit* codigo;
        QLineEdit* mail;
        // A cli of zero or less leaves the code box blank, for the case with no customer. servicio
        // is the position in the combo: 1 posts to enviarcuenta and 2 to enviarcuentaexpress.
        Ventana(int cli, int servicio, bool generar, bool enviar)
        {
            w.show();
            codigo = w.findChild<QLineEdit*>(QStringLiteral("txtCodigo"));
            mail = w.findChild<QLineEdit*>(QStringLiteral("txtUsuario"));
            if (cli > 0) {
                codigo->setText(QString::number(cli));
                // Acts as if the user had left the box, without needing real focus offscreen.
                // sendEvent delivers at once, so the customer is loaded before the rest is set.
                QFocusEvent out(QEvent::FocusOut);
                QCoreApplication::sendEvent(codigo, &out);
            }
            w.findChild<QComboBox*>(QStringLiteral("cboServicio"))->setCurrentIndex(servicio);
            w.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(generar);
            w.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(enviar);
        }
        void aceptar() { w.findChild<QPushButton*>(QStringLiteral("cbmBuscar"))->click(); }
        QStringList pasos() const
        {
            QStringList r;
            auto* l = w.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(1);
            return r;
        }
    };

    // Reads the table directly, so it still shows the password under a login to which getPassMobil
    // gives nothing.
    static QString password(int cli)
    {
        return scalar(QStringLiteral("SELECT cliPassMobil FROM vel_clientecuentaweb WHERE cliClienteId = ?"), {cli}).toString();
    }

    // googletest builds a new fixture for each test, so the recorded messages do not carry over.
    qvtest::MessageRecorder messages;
    static WebShop* shop;
};
WebShop* CuentaWeb::shop = nullptr;

TEST_F(CuentaWeb, ExpressAccountIsStoredWithANewPasswordAndPostedWhole)
{
    // The space, &, = and + in the name all have a meaning in a form body, so a field left
    // unencoded would break the checks below.
    const int cli = cliente(QStringLiteral("Luz & Fuerza = Sur+"));
    Ventana v(cli, 2, true, true);
    EXPECT_EQ(v.w.findChild<QLineEdit*>(QStringLiteral("txtCliente"))->text(), QStringLiteral("Luz & Fuerza = Sur+"));
    v.mail->setText(QStringLiteral("compras@luzyfuerza.com.ar"));
    v.aceptar();
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown.front().text.toStdString());
    EXPECT_EQ(v.pasos(), (QStringList{QStringLiteral("CLIENTE ACTUALIZADO"), QStringLiteral("INFORMACIÓN ENVIADA AL CLIENTE...")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cliEmail FROM vel_clientes WHERE cliClienteId = ?"), {cli}).toString(),
              QStringLiteral("compras@luzyfuerza.com.ar"));
    const QString pass = password(cli);
    // The window makes six digits here, unlike the eight letters and digits of generatePassword.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(pass).hasMatch()) << pass.toStdString();

    const QList<QJsonObject> posts = shop->posts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0][QStringLiteral("path")].toString(), QStringLiteral("/exe/cliente/enviarcuentaexpress"));
    EXPECT_EQ(posts[0][QStringLiteral("ct")].toString(), QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(posts[0][QStringLiteral("cc")].toString(), QStringLiteral("no-cache"));
    const QString body = posts[0][QStringLiteral("body")].toString();
    QStringList nombres;
    // Also proves the encoding: a raw & in the customer's name would split it and give 22 pieces
    // instead of 21.
    for (const QString& par : body.split(QLatin1Char('&'))) nombres << par.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(nombres.size(), 21);
    EXPECT_EQ(nombres.last(), QStringLiteral("cliPassMobil"));
    // QUrlQuery does not read + as a space, as form encoding does, so it is rewritten first. A
    // real plus travels as %2B and is not touched: "Sur%2B" still decodes to "Sur+".
    QUrlQuery q(QString(body).replace(QLatin1Char('+'), QStringLiteral("%20")));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("cliNombre"), QUrl::FullyDecoded), QStringLiteral("Luz & Fuerza = Sur+"));
    // Stored as 12.5 and posted with a decimal comma.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("cliBonif"), QUrl::FullyDecoded), QStringLiteral("12,5"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("cliTelefono"), QUrl::FullyDecoded), QString()); // null, still sent
    // The raw body is needed here, since queryItemValue gives the same empty text for a name that
    // is missing.
    EXPECT_TRUE(body.contains(QStringLiteral("&cliTelefono=&")));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("cliPassMobil")), pass);
}

TEST_F(CuentaWeb, WebServicePostsTheIdAndAFailedAnswerIsNotReportedAsSent)
{
    const int cli = cliente(QStringLiteral("Web SRL"), QStringLiteral("web@srl.com"));
    {
        Ventana v(cli, 1, false, true);
        EXPECT_EQ(v.mail->text(), QStringLiteral("web@srl.com"));
        v.aceptar();
        EXPECT_EQ(v.pasos().last(), QStringLiteral("INFORMACIÓN ENVIADA AL CLIENTE..."));
    }
    ASSERT_EQ(shop->posts().size(), 1);
    EXPECT_EQ(shop->posts()[0][QStringLiteral("path")].toString(), QStringLiteral("/exe/cliente/enviarcuenta"));
    EXPECT_EQ(shop->posts()[0][QStringLiteral("body")].toString(), QStringLiteral("cliClienteId=%1").arg(cli));

    // The server still answers in full, so only the status tells the window that the post failed.
    shop->setStatus(500);
    Ventana v(cli, 1, false, true);
    v.aceptar();
    EXPECT_EQ(v.pasos().last(), QStringLiteral("ERROR AL ENVIAR LA INFORMACIÓN AL CLIENTE"));
    // The list was not cleared after the first window, so a total of one also shows that the
    // successful post gave no message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("500")));
}

TEST_F(CuentaWeb, ChecksBeforeAnythingIsStoredOrPosted)
{
    const int conLista = cliente(QStringLiteral("Checks SA"));
    const int sinLista = cliente(QStringLiteral("Sin Lista SA"), QString(), false);
    cliente(QStringLiteral("Dueño SA"), QStringLiteral("tomada@x.com"));
    // Each case departs from a valid request in one point, so the message can be tied to one
    // check.
    struct Caso {
        const char* nombre;
        int cli;
        const char* mail;
        int servicio;
        QString url, ca; // the parameters for this case
        const char* mensaje; // empty: no message
    };
    // Host and port stay the same; only the scheme differs.
    const QString noHttps = QString(shop->base()).replace(QStringLiteral("https"), QStringLiteral("http"));
    const char* inaccesible = "No se puede acceder a los servicios de Electricidad Tolda SRL. Verifique su conexión a Internet";
    const Caso casos[] = {
        {"sin cliente", -1, "a@b.com", 2, shop->base(), shop->ca(), "Debe seleccionar un cliente"},
        {"mail en blanco", conLista, "   ", 2, shop->base(), shop->ca(), "El campo MAIL es obligatorio"},
        {"sin lista de precios", sinLista, "a@b.com", 2, shop->base(), shop->ca(), "EL CLIENTE NO TIENE LISTA DE PRECIOS ASIGNADA"},
        {"certificado de otra autoridad", conLista, "a@b.com", 2, shop->base(), QString(), inaccesible},
        {"sin https", conLista, "a@b.com", 2, noHttps, shop->ca(), inaccesible},
        {"cuenta de otro cliente", conLista, "TOMADA@x.com", 2, shop->base(), shop->ca(),
         "LA CUENTA TOMADA@x.com PERTENECE A OTRO CLIENTE EN EL SISTEMA"},
        {"sin servicio", conLista, "a@b.com", 0, shop->base(), shop->ca(), "Seleccione un servicio"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        setParam(QStringLiteral("STR_URL_WEB"), k.url);
        setParam(QStringLiteral("STR_CA_WEB"), k.ca);
        messages.shown.clear();
        Ventana v(k.cli, k.servicio, true, true);
        v.mail->setText(QString::fromLatin1(k.mail));
        v.aceptar();
        if (*k.mensaje) {
            ASSERT_EQ(messages.shown.size(), 1u);
            // The expected text has an accent ("conexión") in UTF-8, which fromLatin1 would turn
            // into two wrong letters.
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(k.mensaje));
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
        // The case without a customer has no id to look up, so conLista stands in for it.
        EXPECT_TRUE(password(k.cli > 0 ? k.cli : conLista).isEmpty());
        // conLista began with a null address, so one stored by an earlier case would still show in
        // later rounds.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT cliEmail FROM vel_clientes WHERE cliClienteId = ?"), {conLista}).isNull());
    }
    EXPECT_TRUE(shop->posts().isEmpty());
}

TEST_F(CuentaWeb, ExpressWithoutPasswordStoresTheAddressOnlyAndThePasswordIsServedOnlyToThisWindow)
{
    const int cli = cliente(QStringLiteral("Sin Clave SA"));
    Ventana v(cli, 2, false, true);
    v.mail->setText(QStringLiteral("sinclave@x.com"));
    v.aceptar();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("LA CUENTA sinclave@x.com NO TIENE PASSWORD GENERADO"));
    // The address is saved before the missing password stops the sending, so the row changes
    // though nothing is posted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT cliEmail FROM vel_clientes WHERE cliClienteId = ?"), {cli}).toString(),
              QStringLiteral("sinclave@x.com"));
    EXPECT_TRUE(shop->posts().isEmpty());

    clsAppClientesClientes c;
    // Success returns the customer's id; the calls refused below return -20.
    EXPECT_EQ(c.setPassWeb(cli, QStringLiteral("123456")), cli);
    EXPECT_EQ(c.getPassMobil(cli), QStringLiteral("123456"));
    TestDb::connectAs(QStringLiteral("qvt_web_vend"), QStringLiteral("clave"));
    // The same object answers differently after the login changes, so the right is judged at each
    // call and not when it is built.
    EXPECT_EQ(c.getPassMobil(cli), QString());
    EXPECT_EQ(c.setPassWeb(cli, QStringLiteral("999999")), -20);
    EXPECT_EQ(c.setDatosWeb(cli, QStringLiteral("otro@x.com")), -20);
    EXPECT_FALSE(c.getDataFormatPost(cli).contains(QStringLiteral("123456")));
    EXPECT_EQ(password(cli), QStringLiteral("123456"));

    const QString p = frmClientesGenerarEnviarCuentaWEB::generatePassword();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{8}$")).match(p).hasMatch());
}

} // namespace
