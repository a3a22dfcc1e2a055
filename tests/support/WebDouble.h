#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace qvtest {

// A stand-in for the firm's web service on loopback HTTPS: a test authority made at run time
// signs the server's certificate (127.0.0.1). It records every request (its request line and
// headers, one text each) and answers 200, or as its mode says.
class WebDouble {
public:
    enum class Modo {
        Normal,   // 200 with a short body
        Fallar,   // 503
        Colgar,   // reads the request and never answers (until the double goes)
        OtraCa,   // presents a certificate of otraCaFile()'s authority
    };
    WebDouble();
    ~WebDouble();
    WebDouble(const WebDouble&) = delete;
    WebDouble& operator=(const WebDouble&) = delete;

    bool ok() const;
    QString baseUrl() const;      // "https://127.0.0.1:<port>/"
    QString caFile() const;       // the test authority (PEM file)
    QString otraCaFile() const;   // another authority
    void setModo(Modo m);
    QStringList pedidos() const;  // "GET /path?query HTTP/1.1\r\nHeader: value..." per request

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qvtest
