#include "core/WebQuotePeers.h"

#include "core/Https.h"
#include "core/modFunciones.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>

namespace qv {

namespace {

// One exchange: the shared checks of openHttpsHandle (peer verified, no redirects, no signals,
// time-outs), then the protocol of this peer.
CURL* openHandle(const QByteArray& url, const QString& caFile, const char* protocols, int connectSeconds,
                 int totalSeconds)
{
    CURL* h = openHttpsHandle(url, caFile.toLocal8Bit(), connectSeconds, totalSeconds);
    if (!h) return nullptr;
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    return h;
}

struct Sink {
    QByteArray* buffer = nullptr;
    QSaveFile* file = nullptr;
    qint64 limit = 0;
    qint64 written = 0;
};

size_t writeSink(char* data, size_t size, size_t n, void* userp)
{
    auto* s = static_cast<Sink*>(userp);
    const qint64 len = qint64(size * n);
    s->written += len;
    if (s->limit > 0 && s->written > s->limit) return 0; // too large: the transfer stops
    if (s->buffer) s->buffer->append(data, len);
    if (s->file && s->file->write(data, len) != len) return 0;
    return size_t(len);
}

struct Source {
    QByteArray data;
    qint64 pos = 0;
    QFile* file = nullptr;
};

size_t readSource(char* out, size_t size, size_t n, void* userp)
{
    auto* s = static_cast<Source*>(userp);
    const qint64 room = qint64(size * n);
    if (s->file) {
        const qint64 got = s->file->read(out, room);
        return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
    }
    const qint64 len = std::min(room, qint64(s->data.size()) - s->pos);
    memcpy(out, s->data.constData() + s->pos, size_t(len));
    s->pos += len;
    return size_t(len);
}

QString curlError(CURLcode rc, const char* detail)
{
    QString text = QString::fromUtf8(curl_easy_strerror(rc));
    if (detail && *detail) text += QStringLiteral(": ") + QString::fromUtf8(detail).trimmed();
    return text;
}

bool hasControl(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

} // namespace

// --- FTP --------------------------------------------------------------------------------------

WebQuoteFtp::WebQuoteFtp(QString host, QString caFile, int timeoutSeconds)
    : m_host(std::move(host).trimmed()), m_caFile(std::move(caFile)), m_timeout(timeoutSeconds)
{
}

bool WebQuoteFtp::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !hasControl(name);
}

namespace {

// ftp://host/ followed by the path, each part percent-encoded; a path from the root starts with
// "%2F" so that the server does not take it from the login folder.
QByteArray ftpUrl(const QString& host, const QString& path)
{
    QByteArray url = "ftp://" + QUrl::toAce(host.section(QLatin1Char(':'), 0, 0));
    const QString port = host.section(QLatin1Char(':'), 1);
    if (!port.isEmpty()) url += ':' + port.toLatin1();
    url += '/';
    QString p = path;
    if (p.startsWith(QLatin1Char('/'))) {
        url += "%2F";
        p.remove(0, 1);
    }
    const QStringList parts = p.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i) url += '/';
        url += QUrl::toPercentEncoding(parts.at(i));
    }
    return url;
}

bool validHost(const QString& host)
{
    if (host.isEmpty() || hasControl(host)) return false;
    for (const QChar c : host)
        if (c == QLatin1Char('/') || c == QLatin1Char('@') || c == QLatin1Char('\\') || c.isSpace()) return false;
    const QString port = host.section(QLatin1Char(':'), 1);
    bool ok = true;
    if (!port.isEmpty()) port.toUShort(&ok);
    return ok && !host.section(QLatin1Char(':'), 0, 0).isEmpty();
}

} // namespace

namespace {

struct FtpCall {
    CURL* h = nullptr;
    char detail[CURL_ERROR_SIZE] = {0};
    ~FtpCall()
    {
        if (h) curl_easy_cleanup(h);
    }
};

} // namespace

#define QV_FTP_OPEN(call, path, total)                                                                          \
    if (!validHost(m_host)) {                                                                                   \
        m_error = QStringLiteral("El servidor FTP \"%1\" no es válido").arg(m_host);                           \
        return false;                                                                                           \
    }                                                                                                           \
    FtpCall call;                                                                                               \
    call.h = openHandle(ftpUrl(m_host, path), m_caFile, "ftp", m_timeout, total);                              \
    if (!call.h) {                                                                                              \
        m_error = QStringLiteral("No se pudo iniciar la conexión FTP");                                         \
        return false;                                                                                           \
    }                                                                                                           \
    curl_easy_setopt(call.h, CURLOPT_ERRORBUFFER, call.detail);                                                 \
    curl_easy_setopt(call.h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));                                            \
    curl_easy_setopt(call.h, CURLOPT_FTPPORT, "-");                                                             \
    curl_easy_setopt(call.h, CURLOPT_USERNAME, m_user.toUtf8().constData());                                    \
    curl_easy_setopt(call.h, CURLOPT_PASSWORD, m_password.toUtf8().constData());

bool WebQuoteFtp::open(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
    m_open = false;
    QV_FTP_OPEN(c, QString(), m_timeout)
    curl_easy_setopt(c.h, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(c.h);
    if (rc != CURLE_OK) {
        m_error = curlError(rc, c.detail);
        m_password.clear();
        return false;
    }
    m_open = true;
    m_error.clear();
    return true;
}

void WebQuoteFtp::close()
{
    m_open = false;
    m_password.fill(QLatin1Char(' '));
    m_password.clear();
}

QStringList WebQuoteFtp::list(bool* okOut)
{
    QStringList names;
    auto run = [&]() -> bool {
        if (!m_open) {
            m_error = QStringLiteral("No hay conexión con el servidor FTP");
            return false;
        }
        QString folder = m_folder;
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        QV_FTP_OPEN(c, folder, m_timeout)
        QByteArray out;
        Sink sink{&out, nullptr, 4 * 1024 * 1024};
        curl_easy_setopt(c.h, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, &writeSink);
        curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &sink);
        const CURLcode rc = curl_easy_perform(c.h);
        if (rc != CURLE_OK) {
            m_error = curlError(rc, c.detail);
            return false;
        }
        for (QByteArray line : out.split('\n')) {
            line = line.trimmed();
            if (!line.isEmpty()) names << QString::fromUtf8(line);
        }
        return true;
    };
    const bool ok = run();
    if (okOut) *okOut = ok;
    return names;
}

bool WebQuoteFtp::getFile(const QString& name, const QString& localPath)
{
    if (!m_open) {
        m_error = QStringLiteral("No hay conexión con el servidor FTP");
        return false;
    }
    if (!isPlainFileName(name)) {
        m_error = QStringLiteral("El nombre de archivo \"%1\" no es válido").arg(name);
        return false;
    }
    QString folder = m_folder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    QV_FTP_OPEN(c, folder + name, m_timeout * 10)
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("No se puede escribir %1: %2").arg(localPath, file.errorString());
        return false;
    }
    Sink sink{nullptr, &file, webquote::kMaxRequestBytes};
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, &writeSink);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c.h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(webquote::kMaxRequestBytes));
    const CURLcode rc = curl_easy_perform(c.h);
    if (rc != CURLE_OK) {
        file.cancelWriting();
        m_error = sink.written > webquote::kMaxRequestBytes || rc == CURLE_FILESIZE_EXCEEDED
                      ? QStringLiteral("El archivo %1 supera el tamaño admitido").arg(name)
                      : curlError(rc, c.detail);
        return false;
    }
    if (!file.commit()) {
        m_error = QStringLiteral("No se puede escribir %1: %2").arg(localPath, file.errorString());
        return false;
    }
    return true;
}

bool WebQuoteFtp::deleteFile(const QString& serverPath)
{
    if (!m_open || hasControl(serverPath)) {
        m_error = QStringLiteral("No se puede borrar %1").arg(serverPath);
        return false;
    }
    QV_FTP_OPEN(c, QString(), m_timeout)
    curl_slist* cmds = curl_slist_append(nullptr, QByteArray("DELE " + serverPath.toUtf8()).constData());
    curl_easy_setopt(c.h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c.h, CURLOPT_QUOTE, cmds);
    const CURLcode rc = curl_easy_perform(c.h);
    curl_slist_free_all(cmds);
    if (rc != CURLE_OK) {
        m_error = curlError(rc, c.detail);
        return false;
    }
    return true;
}

bool WebQuoteFtp::putFile(const QString& localPath, const QString& serverPath)
{
    if (!m_open || hasControl(serverPath)) {
        m_error = QStringLiteral("No se puede enviar %1").arg(serverPath);
        return false;
    }
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("No se puede leer %1: %2").arg(localPath, file.errorString());
        return false;
    }
    QV_FTP_OPEN(c, serverPath, m_timeout * 10)
    Source src;
    src.file = &file;
    curl_easy_setopt(c.h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.h, CURLOPT_READFUNCTION, &readSource);
    curl_easy_setopt(c.h, CURLOPT_READDATA, &src);
    curl_easy_setopt(c.h, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    const CURLcode rc = curl_easy_perform(c.h);
    if (rc != CURLE_OK) {
        m_error = curlError(rc, c.detail);
        return false;
    }
    return true;
}

#undef QV_FTP_OPEN

// --- Mail -------------------------------------------------------------------------------------

MailSettings MailSettings::fromIni(const QString& iniFile)
{
    const QString s = QStringLiteral("Correo");
    MailSettings m;
    m.server = ReadIniValue(iniFile, s, QStringLiteral("SERVIDOR"), QString());
    m.user = ReadIniValue(iniFile, s, QStringLiteral("USUARIO"), QString());
    m.password = ReadIniValue(iniFile, s, QStringLiteral("CLAVE"), QString());
    m.sender = ReadIniValue(iniFile, s, QStringLiteral("REMITENTE"), QString());
    m.caFile = ReadIniValue(iniFile, s, QStringLiteral("CA"), QString());
    return m;
}

namespace {

// Lone line feeds (typed text) become CR LF; CR LF stays.
QByteArray crlf(const QString& text)
{
    QByteArray in = text.toUtf8(), out;
    out.reserve(in.size() + 64);
    for (int i = 0; i < in.size(); ++i) {
        if (in.at(i) == '\n' && (i == 0 || in.at(i - 1) != '\r')) out += '\r';
        out += in.at(i);
    }
    return out;
}

} // namespace

QByteArray QuoteMailer::message(const QString& to, const QString& subject, const QString& body) const
{
    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: <" + m_settings.sender.trimmed().toUtf8() + ">\r\n";
    m += "To: <" + to.trimmed().toUtf8() + ">\r\n";
    m += "Subject: =?UTF-8?B?" + subject.toUtf8().toBase64() + "?=\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: 8bit\r\n";
    m += "\r\n";
    m += crlf(body);
    return m;
}

bool QuoteMailer::send(const QString& to, const QString& subject, const QString& body, int* errorNumber,
                       QString* error) const
{
    auto fail = [&](int n, const QString& text) {
        if (errorNumber) *errorNumber = n;
        if (error) *error = text;
        return false;
    };
    if (!IsValidEmail(to.trimmed())) return fail(-1, QStringLiteral("La dirección de correo \"%1\" no es válida").arg(to));
    if (!IsValidEmail(m_settings.sender.trimmed()))
        return fail(-1, QStringLiteral("Falta la dirección del remitente (REMITENTE, sección [Correo] de Quelvorant.ini)"));
    const QUrl url(m_settings.server.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps")))
        return fail(-1, QStringLiteral("Falta el servidor de correo (SERVIDOR, sección [Correo] de Quelvorant.ini)"));

    CURL* h = openHandle(m_settings.server.trimmed().toUtf8(), m_settings.caFile, "smtp,smtps", m_timeout, m_timeout);
    if (!h) return fail(-1, QStringLiteral("No se pudo iniciar la conexión con el servidor de correo"));
    char detail[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    // An account's password never travels in the clear.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(m_settings.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!m_settings.user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, m_settings.user.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_settings.password.toUtf8().constData());
    }
    const QByteArray from = "<" + m_settings.sender.trimmed().toUtf8() + ">";
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* rcpt = curl_slist_append(nullptr, QByteArray("<" + to.trimmed().toUtf8() + ">").constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    Source src;
    src.data = message(to, subject, body);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &readSource);
    curl_easy_setopt(h, CURLOPT_READDATA, &src);
    const CURLcode rc = curl_easy_perform(h);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(h);
    if (rc != CURLE_OK) return fail(int(rc), curlError(rc, detail));
    if (errorNumber) *errorNumber = 0;
    return true;
}

} // namespace qv
