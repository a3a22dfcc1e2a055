#include "customers/WebShopClient.h"

#include "core/Https.h"

#include <curl/curl.h>

namespace qv {

namespace {

size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

} // namespace

bool WebShopClient::isHttps(const QString& url) { return isHttpsUrl(url); }

bool WebShopClient::checkConnection(const QString& url, QString* error) const
{
    if (!isHttps(url)) {
        if (error) *error = QStringLiteral("la dirección no es https");
        return false;
    }
    const QByteArray u = url.trimmed().toUtf8(), ca = m_caFile.toLocal8Bit();
    CURL* h = openHttpsHandle(u, ca, m_timeout, m_timeout);
    if (!h) return false;
    curl_easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode rc = curl_easy_perform(h);
    curl_easy_cleanup(h);
    if (rc != CURLE_OK && error) *error = QString::fromUtf8(curl_easy_strerror(rc));
    return rc == CURLE_OK;
}

WebShopAnswer WebShopClient::post(const QString& url, const QByteArray& body) const
{
    WebShopAnswer a;
    if (!isHttps(url)) {
        a.error = QStringLiteral("la dirección no es https");
        return a;
    }
    const QByteArray u = url.trimmed().toUtf8(), ca = m_caFile.toLocal8Bit();
    CURL* h = openHttpsHandle(u, ca, m_timeout, m_timeout);
    if (!h) {
        a.error = QStringLiteral("no se pudo iniciar la conexión");
        return a;
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_OK) {
        a.sent = true;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
        if (!a.ok()) a.error = QStringLiteral("el servidor respondió %1").arg(a.status);
    } else {
        a.error = QString::fromUtf8(curl_easy_strerror(rc));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);
    return a;
}

WebShopAnswer WebShopClient::get(const QString& url) const
{
    WebShopAnswer a;
    if (!isHttps(url)) {
        a.error = QStringLiteral("la dirección no es https");
        return a;
    }
    const QByteArray u = url.trimmed().toUtf8(), ca = m_caFile.toLocal8Bit();
    CURL* h = openHttpsHandle(u, ca, m_timeout, m_timeout);
    if (!h) {
        a.error = QStringLiteral("no se pudo iniciar la conexión");
        return a;
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_OK) {
        a.sent = true;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
        if (!a.ok()) a.error = QStringLiteral("el servidor respondió %1").arg(a.status);
    } else {
        a.error = QString::fromUtf8(curl_easy_strerror(rc));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);
    return a;
}

} // namespace qv
