#include "WebDouble.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qvtest {

namespace {

void extension(X509* cert, X509* emisor, int nid, const char* valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emisor, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor)) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

X509* certificado(EVP_PKEY* clave, const char* cn, X509* emisor, EVP_PKEY* claveEmisor)
{
    X509* c = X509_new();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), long(QRandomGenerator::global()->bounded(1, 1 << 30)));
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 2 * 24 * 3600);
    X509_set_pubkey(c, clave);
    X509_NAME* n = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(c, emisor ? X509_get_subject_name(emisor) : n);
    extension(c, emisor ? emisor : c, NID_basic_constraints, emisor ? "CA:FALSE" : "critical,CA:TRUE");
    if (!emisor) extension(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
    else extension(c, emisor, NID_subject_alt_name, "IP:127.0.0.1");
    X509_sign(c, claveEmisor ? claveEmisor : clave, EVP_sha256());
    return c;
}

void escribirPem(const QString& path, X509* c)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c);
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(p, n);
    BIO_free(b);
}

// A server context presenting a certificate for 127.0.0.1 signed by the authority.
SSL_CTX* contexto(X509* ca, EVP_PKEY* caKey, X509** cert, EVP_PKEY** key)
{
    *key = EVP_EC_gen("P-256");
    *cert = certificado(*key, "127.0.0.1", ca, caKey);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, *cert);
    SSL_CTX_use_PrivateKey(ctx, *key);
    return ctx;
}

} // namespace

struct WebDouble::Impl {
    QTemporaryDir dir;
    EVP_PKEY *caKey = nullptr, *otraKey = nullptr, *srvKey = nullptr, *otroSrvKey = nullptr;
    X509 *ca = nullptr, *otra = nullptr, *srv = nullptr, *otroSrv = nullptr;
    SSL_CTX *ctx = nullptr, *otroCtx = nullptr;
    int fd = -1, port = 0;
    std::thread hilo;
    std::atomic<bool> parar{false};
    mutable std::mutex m;
    Modo modo = Modo::Normal;
    QStringList pedidos;

    void servir(int c)
    {
        Modo md;
        {
            std::lock_guard<std::mutex> g(m);
            md = modo;
        }
        timeval tv{5, 0};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL* ssl = SSL_new(md == Modo::OtraCa ? otroCtx : ctx);
        SSL_set_fd(ssl, c);
        if (SSL_accept(ssl) == 1) {
            QByteArray datos;
            char buf[8192];
            int fin = -1;
            while (fin < 0) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                datos.append(buf, n);
                fin = int(datos.indexOf("\r\n\r\n"));
            }
            if (fin >= 0) {
                {
                    std::lock_guard<std::mutex> g(m);
                    pedidos << QString::fromUtf8(datos.left(fin));
                }
                if (md == Modo::Colgar) {
                    // No answer: wait until the client gives up and closes.
                    while (!parar && SSL_read(ssl, buf, sizeof buf) > 0) {
                    }
                } else {
                    const QByteArray cuerpo = "ok";
                    const QByteArray todo = QByteArray(md == Modo::Fallar ? "HTTP/1.1 503 Error" : "HTTP/1.1 200 OK") +
                                            "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(cuerpo.size()) +
                                            "\r\nConnection: close\r\n\r\n" + cuerpo;
                    SSL_write(ssl, todo.constData(), int(todo.size()));
                    SSL_shutdown(ssl);
                }
            }
        }
        SSL_free(ssl);
        ::close(c);
        ERR_clear_error();
    }
};

WebDouble::WebDouble() : d(std::make_unique<Impl>())
{
    std::signal(SIGPIPE, SIG_IGN);
    d->caKey = EVP_EC_gen("P-256");
    d->ca = certificado(d->caKey, "Autoridad de prueba del servicio web", nullptr, nullptr);
    d->otraKey = EVP_EC_gen("P-256");
    d->otra = certificado(d->otraKey, "Otra autoridad", nullptr, nullptr);
    escribirPem(caFile(), d->ca);
    escribirPem(otraCaFile(), d->otra);
    d->ctx = contexto(d->ca, d->caKey, &d->srv, &d->srvKey);
    d->otroCtx = contexto(d->otra, d->otraKey, &d->otroSrv, &d->otroSrvKey);
    d->fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int uno = 1;
    setsockopt(d->fd, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(d->fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(d->fd, 16) != 0) return;
    socklen_t len = sizeof a;
    getsockname(d->fd, reinterpret_cast<sockaddr*>(&a), &len);
    d->port = ntohs(a.sin_port);
    d->hilo = std::thread([this] {
        while (!d->parar) {
            pollfd p{d->fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int c = ::accept(d->fd, nullptr, nullptr);
            if (c >= 0) d->servir(c);
        }
    });
}

WebDouble::~WebDouble()
{
    d->parar = true;
    if (d->hilo.joinable()) d->hilo.join();
    if (d->fd >= 0) ::close(d->fd);
    SSL_CTX_free(d->ctx);
    SSL_CTX_free(d->otroCtx);
    for (X509* c : {d->ca, d->otra, d->srv, d->otroSrv}) X509_free(c);
    for (EVP_PKEY* k : {d->caKey, d->otraKey, d->srvKey, d->otroSrvKey}) EVP_PKEY_free(k);
}

bool WebDouble::ok() const { return d->port > 0; }
QString WebDouble::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1/").arg(d->port); }
QString WebDouble::caFile() const { return d->dir.filePath(QStringLiteral("ca.pem")); }
QString WebDouble::otraCaFile() const { return d->dir.filePath(QStringLiteral("otra.pem")); }

void WebDouble::setModo(Modo m)
{
    std::lock_guard<std::mutex> g(d->m);
    d->modo = m;
}

QStringList WebDouble::pedidos() const
{
    std::lock_guard<std::mutex> g(d->m);
    return d->pedidos;
}

} // namespace qvtest
