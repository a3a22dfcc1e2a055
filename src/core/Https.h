#pragma once
#include <QByteArray>
#include <QString>
#include <curl/curl.h>

namespace qv {

// Whether `url` is an https address with a host: the only kind the program posts to.
bool isHttpsUrl(const QString& url);

// A libcurl handle for one exchange with an https peer, with the checks every peer gets: https
// only, the peer's certificate and host name verified (against `caFile` when given, else the
// system's store), no redirects, no signals, and the time-outs in seconds. nullptr when libcurl
// cannot make one; the caller frees it with curl_easy_cleanup.
CURL* openHttpsHandle(const QByteArray& url, const QByteArray& caFile, int connectSeconds, int totalSeconds);

} // namespace qv
