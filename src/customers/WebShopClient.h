#pragma once
#include <QByteArray>
#include <QString>

namespace qv {

// The exchange with the firm's web shop: form posts over https only, the server's certificate
// verified against the authority in caFile (the system's trusted authorities when empty), no
// redirects followed. Blocks the caller until the answer or the time-out.
struct WebShopAnswer {
    bool sent = false;  // an answer arrived
    long status = 0;    // its HTTP status
    QString error;      // why nothing arrived, or why the answer is a failure
    bool ok() const { return sent && status >= 200 && status < 300; }
};

class WebShopClient {
public:
    explicit WebShopClient(QString caFile, int timeoutSeconds = 30)
        : m_caFile(std::move(caFile)), m_timeout(timeoutSeconds) {}

    static bool isHttps(const QString& url);
    // Opens a connection to the address (and its TLS session); false with the reason otherwise.
    bool checkConnection(const QString& url, QString* error) const;
    // POSTs the body as application/x-www-form-urlencoded with "Cache-Control: no-cache".
    WebShopAnswer post(const QString& url, const QByteArray& body) const;
    // GETs the address with the same two headers and no body, within the whole-request time-out.
    WebShopAnswer get(const QString& url) const;

private:
    QString m_caFile;
    int m_timeout;
};

} // namespace qv
